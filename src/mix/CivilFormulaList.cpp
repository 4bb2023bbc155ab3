/*
 * Edits the formula rows of one kind in the table mdesignwcref and copies a chosen formula's two
 * constants into the rule table of that kind. open() has to run before the grid is of use: it
 * opens the table, filters it by kind and binds one cursor that the model, the two panes and the
 * copy step share. Because the cursor is shared, code that wants the grid's row first moves the
 * cursor there. Edits gather in the cursor's table buffer and are committed when the current cell
 * changes or the window closes.
 */
#include "mix/CivilFormulaList.h"

#include "documents/EditableGridModel.h"
#include "documents/form_factory.h"
#include "mix/page_rows.h"
#include "platform/store/store.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vmz::mix {

using shell::pv;

namespace {

const QString kKind = QStringLiteral("WC종류");

// What tells the two lists apart: names, captions, the rule table and its row.
struct KindInfo {
    // These are UTF-8 literals, so readers convert them with fromUtf8; a and b caption the grid
    // columns for WC1 and WC2.
    const char *name, *caption, *a, *b;
    int slot;  // DEWCIP 51, TEWCIP 52
    // Builds the new rule row as a map from field name to value, out of the series and the two
    // constants.
    QVariantMap (*row)(const QString &mmsx, double a, double b);
};
const KindInfo &info(FormulaKind kind)
{
    // The infos are static because callers keep a reference to them; a kind other than Building
    // gets the civil one.
    static const KindInfo building{"wb건축참고", "W/b(건축)공식참고자료", "건축식분자", "건축식분모", 51, buildingFormulaRow};
    static const KindInfo civil{"wb토목참고", "W/b(토목)공식참고자료", "토목식A", "토목식B", 52, civilFormulaRow};
    return kind == FormulaKind::Building ? building : civil;
}

store::TableDef referenceDef()
{
    using store::FieldDef;
    return store::TableDef(QStringLiteral("mdesignwcref"),
                           {FieldDef::numeric(kKind, 2), FieldDef::numeric(QStringLiteral("WC1"), 6, 1),
                            FieldDef::numeric(QStringLiteral("WC2"), 6, 2),
                            FieldDef::character(QStringLiteral("WC표시식"), 30), FieldDef::memo(QStringLiteral("참조1")),
                            FieldDef::memo(QStringLiteral("참조2")), FieldDef::numeric(QStringLiteral("NO"), 3),
                            FieldDef::character(QStringLiteral("사용"), 2)});
}

}  // namespace

// The formula column shows its text trimmed.
class FormulaModel : public documents::EditableGridModel {
public:
    using EditableGridModel::EditableGridModel;
    // Column 2 is the formula text by the order of the bind list in open(), so the two must change
    // together. Trimming the edit role as well lets the cell editor start from the same text that
    // is displayed.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant v = EditableGridModel::data(index, role);
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && index.column() == 2)
            return v.toString().trimmed();
        return v;
    }
};

std::shared_ptr<store::Database> CivilFormulaList::referenceTable()
{
    // The path hangs on the process's current folder, and the Data folder is made first because a
    // file can't be created in a folder that doesn't exist.
    const QString folder = QDir::current().filePath(QStringLiteral("Data"));
    QDir().mkpath(folder);
    auto db = store::Database::open(folder, QStringLiteral("mdesignwcref"), store::OpenMode::CreateIfMissing);
    db->ensureTable(referenceDef());
    return db;
}

CivilFormulaList::CivilFormulaList(FormulaKind kind, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), kind_(kind)
{
    setObjectName(QString::fromUtf8(info(kind).name));
    setWindowTitle(QString::fromUtf8(info(kind).caption));
    auto *layout = new QVBoxLayout(this);
    model_ = new FormulaModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid1"));
    grid_->setModel(model_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // Key presses go to the focused grid and not to this window, so Insert has to be caught by a
    // filter.
    grid_->installEventFilter(this);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &CivilFormulaList::addFormula);
    layout->addWidget(grid_, 1);
    auto *panes = new QHBoxLayout;
    reference1_ = new QPlainTextEdit(this);
    reference1_->setObjectName(QStringLiteral("참조1"));
    reference2_ = new QPlainTextEdit(this);
    reference2_->setObjectName(QStringLiteral("참조2"));
    panes->addWidget(reference1_);
    panes->addWidget(reference2_);
    layout->addLayout(panes, 1);
    auto *buttons = new QHBoxLayout;
    auto *input = new QPushButton(QStringLiteral("자료입력"), this);
    input->setObjectName(QStringLiteral("자료입력"));
    connect(input, &QPushButton::clicked, this, &CivilFormulaList::자료입력);
    auto *quit = new QPushButton(QStringLiteral("종 료"), this);
    quit->setObjectName(QStringLiteral("종료"));
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    buttons->addStretch(1);
    buttons->addWidget(input);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    resize(760, 560);
}

CivilFormulaList::~CivilFormulaList()
{
    // The model is a child object and is deleted only by the QWidget base, after the member
    // formulas_ is gone. Unbinding it here keeps it from holding a destroyed cursor.
    model_->bind(nullptr, {});
}

void CivilFormulaList::open()
{
    db_ = referenceTable();
    formulas_ = std::make_unique<store::Cursor>(db_, QStringLiteral("mdesignwcref"), QString(), store::Buffering::Table);
    // The enum values are the stored kinds: Building filters on 1 and Civil on 2.
    formulas_->setFilter(kKind + QStringLiteral(" = ?"), {int(kind_)});
    model_->bind(formulas_.get(), {{QString::fromUtf8(info(kind_).a), QStringLiteral("WC1")},
                                   {QString::fromUtf8(info(kind_).b), QStringLiteral("WC2")},
                                   {QStringLiteral("W/C식"), QStringLiteral("WC표시식")}});
    grid_->setColumnWidth(2, 420);
    // The order matters: pending edits are committed before showReferences() moves the cursor to
    // the new row.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        storeFormulas();
        showReferences();
    });
    if (formulas_->first())
        grid_->setCurrentIndex(model_->index(0, 0));
    // With no rows no current index is set and the signal above doesn't fire, so this call is what
    // empties the panes.
    showReferences();
    grid_->setFocus();
}

void CivilFormulaList::showReferences()
{
    // The grid row serves directly as the cursor position; without a current cell it is -1 and
    // both panes are cleared.
    const int row = grid_->currentIndex().row();
    const bool on = row >= 0 && formulas_->goPosition(row);
    reference1_->setPlainText(on ? formulas_->text(u"참조1") : QString());
    reference2_->setPlainText(on ? formulas_->text(u"참조2") : QString());
}

void CivilFormulaList::storeFormulas()
{
    // The cursor is null until open() has run, and closing can come earlier. Rows that could not
    // be committed stay pending, which closeEvent() checks afterwards.
    if (formulas_ && formulas_->hasPending())
        commitMixTable(*formulas_, this);
}

void CivilFormulaList::addFormula()
{
    formulas_->append();
    // The kind is set at once, since a row without it would not match the list's filter.
    formulas_->setValue(kKind, int(kind_));
    model_->rowsReread();
    // Moving to the new row would otherwise fire currentChanged and commit the row while it is
    // still blank. With the signal blocked, the panes have to be refreshed by hand below.
    const QSignalBlocker quiet(grid_->selectionModel());
    grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
    showReferences();
}

void CivilFormulaList::자료입력()
{
    if (!shell::prompter().askYesNo(QStringLiteral("입력"), QStringLiteral("데이타를 입력 합니까?")))
        return;
    const int row = grid_->currentIndex().row();
    // Moves the shared cursor to the grid's row before the constants are read; with no current
    // formula both count as 0.
    const bool on = row >= 0 && formulas_->goPosition(row);
    const double a = on ? formulas_->number(u"WC1") : 0;
    const double b = on ? formulas_->number(u"WC2") : 0;
    // Building appends to slot 51 and Civil to slot 52, in both cases for the current series mmsx.
    store::Cursor &rules = shell::session().slot(info(kind_).slot);
    const QVariantMap values = info(kind_).row(pv().mmsx.text(), a, b);
    rules.append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        rules.setValue(it.key(), it.value());
    commitMixTable(rules, this);
}

bool CivilFormulaList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        addFormula();
        // Returning true ends the key press here, so the grid doesn't handle Insert as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CivilFormulaList::closeEvent(QCloseEvent *event)
{
    // Once a close has been accepted, a further close event skips the commit and the question.
    if (!closed_) {
        storeFormulas();
        if (formulas_ && formulas_->hasPending()
            && !shell::prompter().askYesNo(QStringLiteral("종료 확인"),
                                           QStringLiteral("저장하지 못한 공식이 있습니다.\n저장하지 않고 닫습니까?"))) {
            // Ignoring the event keeps the window open with its uncommitted rows, so the user can
            // try again.
            event->ignore();
            return;
        }
        closed_ = true;
    }
    QWidget::closeEvent(event);
}

void registerCivilFormulaList()
{
    // Each form name is paired with the kind whose info() carries the same object name.
    documents::registerForm<CivilFormulaList>(QStringLiteral("wb토목참고"), FormulaKind::Civil);
    documents::registerForm<CivilFormulaList>(QStringLiteral("wb건축참고"), FormulaKind::Building);
}

}  // namespace vmz::mix
