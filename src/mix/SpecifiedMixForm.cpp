/*
 * One window in three variants (lookup with ticks and sending, browser, picker) edits the mixes of
 * one series in the shared table cursor of slot 50. The constructor builds the widgets, then
 * open() loads the series list and calls rebuildGrid(), which filters, orders and binds the table.
 * User actions write into the cursor's buffer, go through commit(), and those that change the rows
 * or the view rebuild the grid and find their place again by code. The cursor's row, the series in
 * mmsx and the record number in 현레코드위치 are session state shared beyond this window.
 */
#include "mix/SpecifiedMixForm.h"

#include "documents/EditableGridModel.h"
#include "documents/MixSelector.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/form_factory.h"
#include "mix/ErrorDetailsBox.h"
#include "mix/PanelSend.h"
#include "mix/mix_import.h"
#include "mix/RuleTableBlock.h"
#include "mix/mix_data.h"
#include "mix/mix_transfer.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_settings.h"
#include "printing/SpecialPrintDialog.h"
#include "shell/config.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <map>

namespace vmz::mix {

using shell::pv;

namespace {

// The session slot behind table(). ensureTickColumn() reopens MDESIGN in this same slot, so both
// places must use the one constant.
constexpr int kMixSlot = 50;
// Appended to the object names of hidden buttons, which share their captions with visible ones:
// 중량계산 is the visible button, 중량계산_숨김 its twin.
const QString kHidden = QStringLiteral("_숨김");

// A function-local static is built at its first use, so a hook may be registered during static
// initialisation. The map is one for all windows of the class.
std::map<SpecifiedMixForm::ImportAction, SpecifiedMixForm::ImportHook> &importHooks()
{
    static std::map<SpecifiedMixForm::ImportAction, SpecifiedMixForm::ImportHook> hooks;
    return hooks;
}

bool ask(const QString &title, const QString &text)
{
    return shell::prompter().askYesNo(title, text);
}

void tell(const QString &text, shell::Prompter::Icon icon = shell::Prompter::Icon::Information)
{
    shell::prompter().inform(QString(), text, icon);
}

// Pads with blanks on the left to four places, 12 giving two blanks and "12"; a longer number is
// not cut.
QString count4(int n)
{
    return QString::number(n).rightJustified(4, QLatin1Char(' '));
}

// Builds the columns in display order. The lookup's tick column has to stay first, because the
// model, the header click and rebuildGrid() all identify it by position 0.
QList<documents::DocumentGridModel::Column> gridColumns(SpecifiedMixForm::Variant variant)
{
    using C = documents::DocumentGridModel::Column;
    const bool lookup = variant == SpecifiedMixForm::Variant::Lookup;
    const bool picker = variant == SpecifiedMixForm::Variant::Picker;
    const bool full = lookup || picker;  // every gravel, sand, binder and admixture shown
    QList<C> c;
    if (lookup)
        c << C{QString(), QStringLiteral("chk")};
    c << C{"CODE", "code"} << C{"골재", "gmax"} << C{"강도", "hcgd"} << C{"슬럼", "slmp"} << C{"WC", "wc"}
      << C{"S/a", "sa"} << C{"G1", "g25"} << C{"G2", "g40"};
    if (full)
        c << C{"G3", "g19"};
    c << C{"S1", "sand"} << C{"S2", "sand2"} << C{"S3", "sand3"};
    if (full)
        c << C{"S4", "sand4"};
    c << C{"C1", "cement"} << C{"C2", "cement2"} << C{"C3", "cement3"}
      << C{picker ? QStringLiteral("S-F") : QStringLiteral("C4"), QStringLiteral("cement4")};
    if (full)
        c << C{"C5", "cement5"};
    c << C{"W1", "water"} << C{"W2", "water2"};
    if (!picker)
        c << C{"W3", "water3"};
    // The field numbers run one behind the captions: A1 is adm, A2 is adm1, and A7, shown in the
    // full variants, is adm6.
    const int admixtures = full ? 7 : 4;
    for (int i = 0; i < admixtures; ++i)
        c << C{QStringLiteral("A%1").arg(i + 1), i == 0 ? QStringLiteral("adm") : QStringLiteral("adm%1").arg(i)};
    c << C{"회수수사용율", "gol1"} << C{"단위중량", "utw"} << C{"수/자동", "gol4"};
    return c;
}

// The masses and the unit mass are stored as computed; the grid shows them at one decimal.
bool shownAtOneDecimal(const QString &field)
{
    static const QStringList fields = {"g25",    "g40",    "g19",     "g13",     "sand",    "sand2", "sand3",
                                       "sand4",  "cement", "cement2", "cement3", "cement4", "cement5", "water",
                                       "water2", "water3", "utw"};
    return fields.contains(field, Qt::CaseInsensitive);
}

}  // namespace

// The grid of the forms: the tick column (lookup form) as a tick box committed at once,
// yellow rows for hand-entered mixes, the manual flag centred; the picker paints the current
// row pink and the others white.
class MixGridModel : public documents::EditableGridModel {
    Q_OBJECT
public:
    using EditableGridModel::EditableGridModel;
    // Turns column 0 into the tick box. With it off, column 0 is an ordinary cell such as the
    // code.
    bool ticks = false;
    // Picker colouring; it relies on setHighlight() being kept up to date by the form's
    // currentRowChanged().
    bool pinkCurrent = false;

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The tick column is checkable but not editable, so no text editor opens over the box.
        if (ticks && index.column() == 0)
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        return EditableGridModel::flags(index);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // A row beyond the cursor's count yields nothing, so a repaint does not ask for the number
        // of a record that has gone.
        if (!cursor() || !index.isValid() || index.row() >= cursor()->count())
            return {};
        const qint64 recno = cursor()->recnoAt(index.row());
        if (ticks && index.column() == 0) {
            // Before the chk field exists the boxes are drawn unticked instead of reading a
            // missing field.
            if (role == Qt::CheckStateRole)
                return cursor()->hasField(u"chk") && cursor()->valueOf(recno, u"chk").toBool() ? Qt::Checked
                                                                                               : Qt::Unchecked;
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return {};
        }
        // Tested before the picker's colours, so a hand-entered mix stays yellow even as the
        // current row.
        if (role == Qt::BackgroundRole && cursor()->valueOf(recno, u"gol4").toDouble() == 1)
            return QColor(255, 255, 0);
        // Rows with pending edits are left out here and get whatever background the base model
        // gives them.
        if (role == Qt::BackgroundRole && pinkCurrent && !cursor()->isPending(recno))
            return recno == highlight() ? QColor(255, 157, 255) : QColor(255, 255, 255);
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && index.column() < columns().size()) {
            const QString &field = columns()[index.column()].field;
            // A stored 350.26 is shown as 350.3, while its editor opens on 350.26.
            if (shownAtOneDecimal(field)) {
                const double v = cursor()->valueOf(recno, field).toDouble();
                // The cell's editor starts from the stored value, so that leaving it unchanged
                // writes back what was there.
                return role == Qt::EditRole ? text::plainNumber(v)
                                            : QString::number(text::roundHalfAway(v, 1), 'f', 1);
            }
        }
        return EditableGridModel::data(index, role);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // A tick is not written here: the signal hands it to the form, which may first have to add
        // the chk field and rebind this very model.
        if (ticks && index.column() == 0) {
            if (role != Qt::CheckStateRole)
                return false;
            emit tickToggled(index.row(), value.toInt() == Qt::Checked);
            return true;
        }
        return EditableGridModel::setData(index, value, role);
    }
    // A row is named by its code, the column the user reads it by.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical && role == Qt::DisplayRole && cursor() && section >= 0
            && section < cursor()->count())
            return QStringLiteral("CODE %1").arg(
                text::plainNumber(cursor()->valueOf(cursor()->recnoAt(section), u"code").toDouble()));
        return EditableGridModel::headerData(section, orientation, role);
    }

signals:
    // The row is the position in the filtered and ordered cursor, not a record number, so it must
    // be used before the order or filter changes.
    void tickToggled(int row, bool on);

protected:
    // Quantities, ratios and the slump cannot be negative; the nominal strength takes what
    // the strength bands of the rule tables take (99.9).
    std::optional<NumberEntry> numberEntry(const QModelIndex &cell) const override
    {
        // No entry rule from the base model stays no rule; otherwise the sign is taken away from
        // whatever digits the field allows.
        std::optional<NumberEntry> entry = EditableGridModel::numberEntry(cell);
        if (!entry)
            return entry;
        entry->sign = false;
        // Two digits before the point and one after, without a sign: 27.5 fits, 100 does not.
        if (fieldOf(cell) == QLatin1String("hcgd"))
            *entry = NumberEntry{2, 1, false};
        return entry;
    }
};

// The object names chosen here are the names the variants are registered under in
// registerSpecifiedMixForms(). No rows are read yet; that waits for open().
SpecifiedMixForm::SpecifiedMixForm(Variant variant, QWidget *parent) : ui::RibbonWindow(parent), variant_(variant)
{
    const bool lookup = variant_ == Variant::Lookup;
    if (variant_ == Variant::Picker) {
        setObjectName(QStringLiteral("원재료조회1"));
        setWindowTitle(QStringLiteral("시방배합조회"));
        setTitleText(QStringLiteral("시방배합재료량 조회"));
        setClosedByEscape(true);  // a form's look-up
    } else {
        setObjectName(lookup ? QStringLiteral("원재료조회") : QStringLiteral("browse"));
        setWindowTitle(lookup ? ui::uiText(QStringLiteral("OPEFIL01"), QStringLiteral("시방배합조회"))
                              : QStringLiteral("시방배합 조회"));
        setTitleText(lookup ? QStringLiteral("시방배합재료량 조회") : QStringLiteral("시방배합 조회"));
        setClosedByEscape(lookup);  // the mix design form's look-up
    }
    setWindowFlag(Qt::WindowStaysOnTopHint);
    build();
}

SpecifiedMixForm::~SpecifiedMixForm() = default;

// Asked of the session on each call instead of being kept in a member, since ensureTickColumn()
// reopens the slot while the window is open.
store::Cursor &SpecifiedMixForm::table() const
{
    return shell::session().slot(kMixSlot);
}

QPushButton *SpecifiedMixForm::button(const QString &caption, const QString &name, bool visible)
{
    auto *b = new QPushButton(caption, body());
    b->setObjectName(name);
    b->setVisible(visible);
    return b;
}

// Undoes the table buffering that rebuildGrid() switches on. The picker keeps it, so its edits can
// stay pending until closeEvent() asks about them.
void SpecifiedMixForm::backToRowMode()
{
    if (variant_ != Variant::Picker)
        table().setBuffering(store::Buffering::Row);
}

// Creates the common widgets first, then returns early for the picker and the browser. What
// follows the second return exists in the lookup alone, which is why importMixNumber(),
// importStandard() and panelLine() test their widgets for null.
void SpecifiedMixForm::build()
{
    const bool lookup = variant_ == Variant::Lookup;
    const bool picker = variant_ == Variant::Picker;
    auto *layout = new QVBoxLayout(body());
    title_ = new QLabel(body());
    title_->setObjectName(QStringLiteral("배합명"));
    layout->addWidget(title_);
    // Shown while edits wait for the table lock (the mix layer's commit step shows and hides it).
    auto *waiting = new QLabel(QStringLiteral("저장 대기"), body());
    waiting->setObjectName(QStringLiteral("저장대기"));
    waiting->setStyleSheet(QStringLiteral("color: red;"));
    waiting->hide();
    layout->addWidget(waiting);

    auto *top = new QHBoxLayout;
    auto *seriesLabel = new QLabel(QStringLiteral("배합종류선택"), body());
    seriesList_ = new QComboBox(body());
    seriesList_->setObjectName(lookup ? QStringLiteral("배합종류선택") : QStringLiteral("mda_cbo"));
    seriesList_->setMaxVisibleItems(20);
    // activated comes from a choice by the user, not from setCurrentIndex(), so filling the list
    // does not change the series.
    connect(seriesList_, &QComboBox::activated, this, &SpecifiedMixForm::chooseSeries);
    byCode_ = new QCheckBox(QStringLiteral("코드순"), body());
    byCode_->setObjectName(lookup || picker ? QStringLiteral("코드순") : QStringLiteral("check1"));
    byCode_->setChecked(true);
    bySpec_ = new QCheckBox(QStringLiteral("규격순"), body());
    bySpec_->setObjectName(lookup || picker ? QStringLiteral("규격순") : QStringLiteral("check2"));
    // The two boxes act as one switch. clicked is not sent by setChecked(), so chooseOrder() can
    // set both without being called again, and clicking the box that is already on turns the other
    // one on.
    connect(byCode_, &QCheckBox::clicked, this, [this](bool on) { chooseOrder(on); });
    connect(bySpec_, &QCheckBox::clicked, this, [this](bool on) { chooseOrder(!on); });
    auto *codeLabel = new QLabel(QStringLiteral("코드찾기"), body());
    codeBox_ = new QLineEdit(QStringLiteral("0"), body());
    codeBox_->setObjectName(QStringLiteral("코드찾기"));
    codeBox_->setValidator(new QIntValidator(0, 9999, codeBox_));
    codeBox_->setMaxLength(4);
    // Leaving the box starts the search, in eventFilter(); there is no separate search button.
    codeBox_->installEventFilter(this);
    auto *flagLabel = new QLabel(QStringLiteral("수동/자동계산:1=수동입력 ,0=자동계산"), body());
    flagList_ = new QComboBox(body());
    flagList_->setObjectName(QStringLiteral("수동자동"));
    flagList_->addItems({QStringLiteral("0:자동계산"), QStringLiteral("1:수동입력")});
    flagList_->installEventFilter(this);
    flagBox_ = new QLineEdit(body());
    flagBox_->setObjectName(QStringLiteral("수동자동표시"));
    flagBox_->setValidator(new QIntValidator(0, 9999, flagBox_));
    flagBox_->setMaxLength(4);
    // textEdited reports typing alone, so the setText() in currentRowChanged() does not write a
    // flag back. Emptied text counts as 0. The value stays in the buffer until a later commit().
    connect(flagBox_, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (table().onRow()) {
            table().setValue(u"gol4", text.toInt());
            // The repaint is needed because the yellow background depends on gol4.
            model_->rowChanged(table().position());
        }
    });
    for (QWidget *w : std::initializer_list<QWidget *>{seriesLabel, seriesList_, byCode_, bySpec_, codeLabel, codeBox_,
                                                        flagLabel, flagList_, flagBox_})
        top->addWidget(w);
    top->addStretch(1);
    layout->addLayout(top);
    auto *note = new QLabel(QStringLiteral("시방계산시 수동입력(노란색)은 계산 하지 않습니다"), body());
    note->setObjectName(QStringLiteral("note"));
    layout->addWidget(note);
    if (picker) {
        // The picker shows the selector's series and has no manual-flag entry.
        for (QWidget *w : std::initializer_list<QWidget *>{seriesLabel, seriesList_, flagLabel, flagList_, flagBox_, note})
            w->hide();
    }

    model_ = new MixGridModel(this);
    model_->ticks = lookup;
    model_->pinkCurrent = picker;
    grid_ = new QTableView(body());
    grid_->setObjectName(QStringLiteral("o_grid1"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    layout->addWidget(grid_, 1);
    // Connected after setModel(), which gives the view a new selection model; an earlier
    // connection would be to the old one.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) { currentRowChanged(now.row()); });
    // ensureTickColumn() may rebuild the grid and leave the cursor on the first row, so the cursor
    // is placed on the ticked row after it. The tick is committed at once.
    connect(model_, &MixGridModel::tickToggled, this, [this](int row, bool on) {
        ensureTickColumn();
        if (!table().goPosition(row))
            return;
        table().setValue(u"chk", on);
        commit();
        model_->rowChanged(row);
    });
    if (lookup)
        connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
            if (section == 0)
                tickAll();
        });

    auto *buttons = new QHBoxLayout;
    // The object name is the caption after its last colon: "A:규격추가" becomes 규격추가, and a caption
    // without a colon is used whole.
    auto add = [&](const QString &caption, auto slot) {
        QPushButton *b = button(caption, caption.section(QLatin1Char(':'), -1), true);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *addButton = add(QStringLiteral("A:규격추가"), &SpecifiedMixForm::규격추가);
    QPushButton *deleteButton = add(QStringLiteral("D:규격삭제"), &SpecifiedMixForm::규격삭제);
    QPushButton *saveButton = add(QStringLiteral("S:규격저장"), &SpecifiedMixForm::규격저장);
    addButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    deleteButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    saveButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    if (picker) {
        QPushButton *input = add(QStringLiteral("E:배합입력"), &SpecifiedMixForm::배합입력);
        // Passing true selects the unit mass with admixtures, as the hidden twin below does.
        QPushButton *mass = add(QStringLiteral("F:중량계산"), [this] { 중량계산(true); });
        input->setShortcut(QKeySequence(Qt::ALT | Qt::Key_E));
        mass->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
        auto *massNote = new QLabel(QStringLiteral("단위용적중량을 재걔산 합니다"), body());
        massNote->setObjectName(QStringLiteral("중량계산설명"));
        buttons->addWidget(massNote);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        // The hidden plain twins of the two.
        connect(button(QStringLiteral("중량계산"), QStringLiteral("중량계산") + kHidden, false), &QPushButton::clicked,
                this, [this] { 중량계산(true); });
        connect(button(QStringLiteral("배합입력"), QStringLiteral("배합입력") + kHidden, false), &QPushButton::clicked,
                this, &SpecifiedMixForm::배합입력);
        return;
    }
    if (!lookup) {
        addButton->setToolTip(QStringLiteral("시방배합에 규격을 추가 합니다"));
        deleteButton->setToolTip(QStringLiteral("규격을 삭제 합니다"));
        saveButton->setToolTip(QStringLiteral("재료량을 저장 합니다"));
        toWorkForm_ = add(QStringLiteral("메인화면규격입력"), &SpecifiedMixForm::메인화면규격입력);
        toWorkForm_->setToolTip(QStringLiteral("이화면을 띄운 작업화면에 규격코드,규격명을 입력 합니다"));
        buttons->addStretch(1);
        layout->addLayout(buttons);
        return;
    }
    // The visible button passes false and so uses lookupUnitMass(); the hidden twin of the same
    // caption further down passes true.
    add(QStringLiteral("중량계산"), [this] { 중량계산(false); });
    add(QStringLiteral("출하전송"), &SpecifiedMixForm::출하전송);
    panelButton_ = add(QStringLiteral("판넬전송"), &SpecifiedMixForm::판넬전송);
    // The box of the target series is the one named 배합복사.
    add(QStringLiteral("배합복사"), [this] { 배합복사(true); })->setObjectName(QStringLiteral("배합복사_버튼"));
    add(QStringLiteral("배합저장"), [this] { 배합복사(true); });
    // Holds the number of the series copied to. It starts on 0, which 배합복사() does not ask about
    // but hands on to copySeries().
    copyTarget_ = new QLineEdit(QStringLiteral("0"), body());
    copyTarget_->setObjectName(QStringLiteral("배합복사"));
    copyTarget_->setValidator(new QIntValidator(0, 999, copyTarget_));
    copyTarget_->setMaxLength(3);
    copyTarget_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(copyTarget_, &QWidget::customContextMenuRequested, this, &SpecifiedMixForm::restoreSlumps);
    buttons->addWidget(copyTarget_);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto *bottom = new QHBoxLayout;
    mixNumber_ = new QComboBox(body());
    mixNumber_->setObjectName(QStringLiteral("배합번호"));
    // importMixNumber() reads the shown text, not the index, so the entries must remain plain
    // numbers.
    for (int i = 1; i <= 15; ++i)
        mixNumber_->addItem(QString::number(i));
    auto *vendorLabel = new QLabel(QStringLiteral("케스트린배합"), body());
    vendorLabel->setEnabled(false);
    auto *kind = new QWidget(body());
    kind->setObjectName(QStringLiteral("배합구분"));
    auto *kindLayout = new QHBoxLayout(kind);
    standard_ = new QRadioButton(QStringLiteral("표준"), kind);
    standard_->setObjectName(QStringLiteral("표준"));
    auto *simple = new QRadioButton(QStringLiteral("간편"), kind);
    simple->setObjectName(QStringLiteral("간편"));
    standard_->setChecked(true);
    kindLayout->addWidget(standard_);
    kindLayout->addWidget(simple);
    const LineChoice lines = makeLineChoice(body());
    lineGroup_ = lines.group;
    line2_ = lines.line2;
    // Stays hidden until open() finds the marker file or test mode; while it is hidden panelLine()
    // answers 1 whatever the buttons say.
    lineGroup_->hide();
    status_ = new QLabel(body());
    status_->setObjectName(QStringLiteral("ribbonlabel5"));
    for (QWidget *w : std::initializer_list<QWidget *>{vendorLabel, mixNumber_, kind, lineGroup_, status_})
        bottom->addWidget(w);
    bottom->addStretch(1);
    layout->addLayout(bottom);

    // The hidden buttons: nothing shows them; the import code and the tests press them.
    auto hidden = [&](const QString &caption, const QString &tip, auto slot) {
        QPushButton *b = button(caption, caption + kHidden, false);
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    hidden(QStringLiteral("P:규격인쇄"), QString(), &SpecifiedMixForm::규격인쇄);
    hidden(QStringLiteral("일괄삭제"), QStringLiteral("현재 배합을 전체 삭제합니다."), &SpecifiedMixForm::일괄삭제);
    hidden(QStringLiteral("중량계산"), QStringLiteral("중량을 재계산합니다"), [this] { 중량계산(true); });
    hidden(QStringLiteral("출하전송"), QStringLiteral("현재 배합 전체를 판넬로 보냅니다"), &SpecifiedMixForm::출하전송);
    panelTwin_ = hidden(QStringLiteral("판넬전송"), QStringLiteral("현재 배합 전체를 판넬로 보냅니다"),
                        &SpecifiedMixForm::판넬전송);
    hidden(QStringLiteral("배합복사"), QStringLiteral("중량을 재계산합니다"), [this] { 배합복사(false); });
    // The hook is looked up when the button is pressed, so one registered after the window was
    // built still runs. With none registered the press does nothing.
    auto runHook = [this](ImportAction action) {
        const auto it = importHooks().find(action);
        if (it != importHooks().end() && it->second)
            it->second(*this);
    };
    importOne_ = hidden(QStringLiteral("배합저장"),
                        QStringLiteral("케스트린배합 1~15중 현재 선택한 배합을 현재배합으로 저장합니다."),
                        [runHook] { runHook(ImportAction::One); });
    // A left press runs the One hook, a right click the hook for the other vendor.
    importOne_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(importOne_, &QWidget::customContextMenuRequested, this,
            [runHook] { runHook(ImportAction::OneFromOtherVendor); });
    QPushButton *all = hidden(QStringLiteral("일괄저장"), QStringLiteral("케스트린 배합 1~15를 현재 배햅으로 일괄저장합니다"),
                              [runHook] { runHook(ImportAction::All); });
    all->setObjectName(QStringLiteral("일괄저장"));
    all->setEnabled(false);
    // A right click on either 판넬전송 opens the central-server mix form; the grid follows it.
    for (QPushButton *panel : {panelButton_, panelTwin_}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this, [this] {
            QPointer<QWidget> central = shell::openFormOver(QStringLiteral("panShow"), window());
            if (!central)
                return;
            // Waits here until the opened form is destroyed; hiding it would not end the loop. The
            // pointer is tested again after connecting, because a form already gone would send no
            // further signal and the loop would not end.
            QEventLoop wait;
            connect(central, &QObject::destroyed, &wait, &QEventLoop::quit);
            if (central)
                wait.exec();
            rebuildGrid();
        });
    }
}

// Replaces an earlier hook for the same action, for all windows, open ones included.
void SpecifiedMixForm::setImportHook(ImportAction action, ImportHook hook)
{
    importHooks()[action] = std::move(hook);
}

// The series is the global mmsx, not the entry of the list box; a change of mmsx elsewhere takes
// effect here at the next rebuildGrid().
QString SpecifiedMixForm::series() const
{
    return pv().mmsx.text();
}

int SpecifiedMixForm::importMixNumber() const
{
    return mixNumber_ ? mixNumber_->currentText().toInt() : 1;
}

bool SpecifiedMixForm::importStandard() const
{
    return !standard_ || standard_->isChecked();
}

// isHidden() asks whether the group itself was hidden, so the answer does not depend on the window
// being on screen, as isVisible() would.
int SpecifiedMixForm::panelLine() const
{
    return lineGroup_ && !lineGroup_->isHidden() && line2_->isChecked() ? 2 : 1;
}

// Answers 0 for an index outside the list, such as the -1 of an empty list box.
int SpecifiedMixForm::seriesNumberOf(int index) const
{
    return index >= 0 && index < seriesRows_.size() ? int(seriesNumber(seriesRows_[index].first)) : 0;
}

// The order counts: mmsx must be set before loadSeriesList() selects its entry, and the list must
// be loaded before rebuildGrid() takes the series name for the title from it. The browser starts
// on 001, the lookup keeps the series it finds in mmsx.
void SpecifiedMixForm::open()
{
    shell::PubVar &g = pv();
    // The picker shows the series the mix selector holds and leaves the calling form's globals.
    if (variant_ == Variant::Browser)
        g.mmsx = QStringLiteral("001");
    else if (variant_ == Variant::Lookup)
        g.finame = QStringLiteral("원재료조회");
    loadSeriesList();

    move(g.vleft.integer(), g.vtop.integer());
    if (variant_ == Variant::Lookup && (shell::markerFile(QStringLiteral("main.txt")) || shell::testMode())) {
        if (shell::testMode())
            tell(QStringLiteral("main.txt가 있을 경우 전송관련 버튼이 표시됩니다."));
        lineGroup_->show();
    }
    // The grid is built before its look is applied, so the columns are there to receive the
    // widths. Later rebuilds keep the widths the user has set.
    rebuildGrid();
    // The workspace's grid look; widths by the kind of column.
    QList<int> widths;
    for (const auto &c : gridColumns(variant_))
        widths << (c.field == QLatin1String("chk")    ? 24
                   : c.field == QLatin1String("gol1") ? 80
                   : c.field == QLatin1String("utw")  ? 64
                                                      : 50);
    applyGridLook(grid_, GridLook::Workspace, widths);
    // The code box opens on 0: nothing sought yet, whichever row the grid starts on.
    codeBox_->setText(QStringLiteral("0"));
}

void SpecifiedMixForm::loadSeriesList()
{
    // The series list t_mdata: msx and mname of every MDATA row, by msx.
    seriesRows_.clear();
    {
        // A cursor of its own, gone at the end of the block, so the mix table's slot and position
        // are not disturbed.
        store::Cursor mdata(table().databasePtr(), QStringLiteral("MDATA"));
        for (bool on = mdata.first(); on && !mdata.eof(); on = mdata.next())
            seriesRows_.append({mdata.text(u"msx"), mdata.text(u"mname")});
        // Sorted by number, so that series 10 comes after 2, which a text order would reverse. The
        // stable sort keeps equal numbers in file order.
        std::stable_sort(seriesRows_.begin(), seriesRows_.end(),
                         [](const auto &a, const auto &b) { return seriesNumber(a.first) < seriesNumber(b.first); });
    }
    // While set, chooseSeries() and the focus handling in eventFilter() do nothing, so the
    // half-filled list cannot trigger a change.
    filling_ = true;
    seriesList_->clear();
    for (const auto &[msx, mname] : seriesRows_)
        seriesList_->addItem(variant_ == Variant::Lookup ? msx + QStringLiteral("  ") + mname : msx);
    // Compared as numbers, because mmsx may be written with zeros or blanks; "001" finds the entry
    // of series 1. With duplicates the last one is selected.
    for (int i = 0; i < seriesRows_.size(); ++i)
        if (seriesNumber(seriesRows_[i].first) == seriesNumber(series()))
            seriesList_->setCurrentIndex(i);
    filling_ = false;
}

// For use after MDATA has changed: the list comes first because the grid's title takes the name
// from it.
void SpecifiedMixForm::refreshSeries()
{
    loadSeriesList();
    rebuildGrid();
}

// Hands over read_, which rebuildGrid() takes from the rows in view, along with the pending edits.
void SpecifiedMixForm::commit()
{
    commitMixTable(table(), this, &read_);
}

// The one way to a fresh view: detach, commit, order, filter, buffer, snapshot, bind. It ends on
// the first row, so callers that want to stay on a mix note its code beforehand and call goCode()
// afterwards.
void SpecifiedMixForm::rebuildGrid()
{
    store::Cursor &t = table();
    const QString msx = series();
    QString mname;
    for (const auto &row : seriesRows_)
        if (seriesNumber(row.first) == seriesNumber(msx))
            mname = row.second;
    title_->setText(QStringLiteral("배합종류:") + msx + QStringLiteral("번, 배합명:") + mname);

    // The columns stay where the user saw them: their widths, the sideways scroll and the
    // current column outlive the re-read, so the next click lands where it was aimed.
    QList<int> widths;
    for (int c = 0; c < model_->columnCount(); ++c)
        widths << grid_->columnWidth(c);
    const int scrolled = grid_->horizontalScrollBar()->value();
    const int column = grid_->currentIndex().column();
    // The view is detached first, so it cannot read the cursor while rows, order and filter change
    // under it.
    model_->bind(nullptr, {});
    // Pending edits are tried while the cursor still has the old order and filter.
    commit();
    if (variant_ == Variant::Lookup)
        clearEveryTick();  // ticks live only on the series in view: every rebuild starts without any
    // The lookup sorts on the exact values, the others on rounded ones. Strength 24.1 with slump
    // 15 precedes 24.4 with slump 12 in the lookup; elsewhere both strengths count as 24 and the
    // slump of 12 comes first.
    if (byCode_->isChecked())
        t.setOrder(store::Order::byFields({QStringLiteral("code")}));
    else if (variant_ == Variant::Lookup)
        t.setOrder(store::Order::byFields({QStringLiteral("gmax"), QStringLiteral("hcgd"), QStringLiteral("slmp")}));
    else
        t.setOrder(store::Order::byExpression(
            {QStringLiteral("gmax"), QStringLiteral("round(hcgd)"), QStringLiteral("round(slmp)")}));
    // The filter precedes read_.take(), so the snapshot handed to later commits is that of the
    // series in view.
    setSeriesFilter(t, msx);
    t.setBuffering(store::Buffering::Table);
    read_.take(t);
    QList<documents::DocumentGridModel::Column> columns = gridColumns(variant_);
    // Until the first tick adds chk the tick column stands on the code, of which it shows nothing.
    if (variant_ == Variant::Lookup && !t.hasField(u"chk"))
        columns.first().field = QStringLiteral("code");
    model_->bind(&t, columns);
    // On the first build no columns existed and the sizes differ; open() sets the widths then.
    if (widths.size() == model_->columnCount())
        for (int c = 0; c < widths.size(); ++c)
            grid_->setColumnWidth(c, widths[c]);
    t.first();
    // Record 0 stands for a series without rows. The later go() calls return to the number kept
    // here.
    pv().현레코드위치 = double(t.onRow() ? t.recno() : 0);
    // Without a current column the lookup starts on column 1, past the tick box.
    if (t.onRow())
        grid_->setCurrentIndex(model_->index(0, column >= 0 ? column : variant_ == Variant::Lookup ? 1 : 0));
    grid_->horizontalScrollBar()->setValue(scrolled);
    // Called directly as well, since an empty series sets no current index and so sends no signal;
    // the -1 clears the highlight.
    currentRowChanged(t.onRow() ? 0 : -1);
}

// Makes sure chk exists before a tick is written. When it has to add the field it ends in
// rebuildGrid(), so the caller's row position and any reference from table() must be taken again.
void SpecifiedMixForm::ensureTickColumn()
{
    if (table().hasField(u"chk"))
        return;
    // A table without the tick column gets it at the first tick (what testx.txt does at a
    // start): opening the form changes no shared table.
    model_->bind(nullptr, {});
    // The guard rebinds the grid however the function is left, also by an exception from adding
    // the field or reopening the table.
    const auto rebind = qScopeGuard([this] { rebuildGrid(); });
    store::Database &db = table().database();
    // Copied before the slot is reopened, so the table comes back under the same alias.
    const QString alias = table().alias();
    db.addField(table().tableName(), store::FieldDef::logical(QStringLiteral("chk")));
    // Reopened so that the slot's cursor knows the field just added.
    shell::session().open(kMixSlot, db, QStringLiteral("MDESIGN"), alias, store::Buffering::Row);
}

// Works through a second, unfiltered cursor because the slot's own shows one series. The refresh
// at the end lets the slot's cursor see the ticks go.
void SpecifiedMixForm::clearEveryTick()
{
    store::Cursor &t = table();
    if (!t.hasField(u"chk"))
        return;
    store::Cursor all(t.databasePtr(), t.tableName(), {}, store::Buffering::Table);
    all.setFilter(QStringLiteral("chk = 1"));
    clearTicks(all);
    commitMixTable(all, this);
    t.refresh();
}

// Brings the cursor, the remembered record number, the code box and the flag widgets onto the
// grid's row. writeFlag() and 규격저장() take their code from that box, so it has to follow here.
void SpecifiedMixForm::currentRowChanged(int row)
{
    store::Cursor &t = table();
    // A negative row, or one the cursor cannot reach, clears the highlight and leaves the boxes as
    // they were.
    if (row < 0 || !t.goPosition(row)) {
        model_->setHighlight(0);
        return;
    }
    pv().현레코드위치 = double(t.recno());
    codeBox_->setText(QString::number(qint64(t.number(u"code"))));
    flagBox_->setText(QString::number(qint64(t.number(u"gol4"))));
    // The flag list follows the row, so leaving it unchanged writes the row's own flag.
    flagList_->setCurrentIndex(t.number(u"gol4") == 1 ? 1 : 0);
    // In the browser and the picker a change of row stores pending edits; the lookup leaves them
    // to its explicit actions and to the next rebuild.
    if (variant_ != Variant::Lookup)
        commit();
    model_->setHighlight(t.recno());
}

// Walks the rows in grid order and stops at the first with this code. The search covers the
// filtered series alone; a code not in it leaves the grid without a current row.
void SpecifiedMixForm::goCode(double code)
{
    store::Cursor &t = table();
    for (int row = 0; row < t.count(); ++row) {
        if (t.goPosition(row) && t.number(u"code") == code) {
            const QModelIndex now = grid_->currentIndex();
            grid_->setCurrentIndex(model_->index(row, now.isValid() ? now.column() : variant_ == Variant::Lookup ? 1 : 0));
            // Called directly too, because setting the index to the row that is already current
            // sends no signal.
            currentRowChanged(row);
            grid_->setFocus();
            return;
        }
    }
    grid_->setCurrentIndex({});
    grid_->clearSelection();
    model_->setHighlight(0);
}

// Both boxes act on losing the focus. The filling_ test keeps writeFlag() from starting again
// while it rebuilds the grid and moves the focus; the event itself still goes on to the base
// class.
bool SpecifiedMixForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !filling_) {
        if (watched == codeBox_)
            findCode();
        else if (watched == flagList_)
            writeFlag();
    }
    return ui::RibbonWindow::eventFilter(watched, event);
}

// Writes the choice into the global mmsx, from which rebuildGrid() and the send and copy actions
// read the series.
void SpecifiedMixForm::chooseSeries(int index)
{
    if (filling_ || index < 0 || index >= seriesRows_.size())
        return;
    pv().mmsx = seriesRows_[index].first;
    rebuildGrid();
}

// Sets both boxes itself, so exactly one is ticked whichever was clicked.
void SpecifiedMixForm::chooseOrder(bool byCode)
{
    byCode_->setChecked(byCode);
    bySpec_->setChecked(!byCode);
    rebuildGrid();
}

void SpecifiedMixForm::findCode()
{
    goCode(codeBox_->text().toDouble());
}

void SpecifiedMixForm::writeFlag()
{
    // Held to the end, since goCode() moves the focus to the grid and rebuildGrid() refills the
    // boxes this function reads.
    filling_ = true;
    const double code = codeBox_->text().toDouble();
    // The digit in front of the colon is the value: "1:수동입력" gives 1.
    const int flag = flagList_->currentText().left(1).toInt();
    store::Cursor &t = table();
    // The row is located by the code in the box, not taken from the cursor's present position;
    // with no such code nothing is written.
    if (t.locateWhere([code](const store::Cursor &c) { return c.number(u"code") == code; })) {
        t.setValue(u"gol4", flag);
        commit();  // a refused lock leaves the flag pending, shown as 저장 대기
    }
    rebuildGrid();
    goCode(code);
    filling_ = false;
}

// Stores pending edits, adds the row through addMix(), then rebuilds in code order so the new mix
// is in view before goCode() looks for it.
void SpecifiedMixForm::규격추가()
{
    if (!ask(QStringLiteral("추가 확인"), QStringLiteral("데이타를 추가 합니까?")))
        return;
    commit();
    // Set directly instead of through chooseOrder(), which would rebuild the grid before the row
    // is added.
    byCode_->setChecked(true);
    bySpec_->setChecked(false);
    const NewMix added = addMix(table(), series());
    if (added.status != NewMix::Status::Added) {
        // The code is taken inside the lock that stores the row: without the lock there is no
        // row to keep waiting, so the user is told to press again.
        tell(added.status == NewMix::Status::Failed
                 ? added.error
                 : QStringLiteral("다른 작업자가 표를 쓰고 있어 규격을 추가하지 못했습니다.\n잠시 후 다시 누르십시오."),
             shell::Prompter::Icon::Warning);
        backToRowMode();
        return;
    }
    rebuildGrid();
    goCode(added.code);
    grid_->setFocus();
    commit();
    backToRowMode();
}

// The browser and the picker ask first and take one path; the lookup deletes at once and moves on
// to the mix that followed.
void SpecifiedMixForm::규격삭제()
{
    store::Cursor &t = table();
    if (!t.onRow())
        return;
    const double code = t.number(u"code");
    if (variant_ != Variant::Lookup) {
        const QString text = QString::number(qint64(code)).rightJustified(4, QLatin1Char(' '))
                             + QStringLiteral("를 데이타를 삭제 합니까?");
        if (ask(QStringLiteral("삭제"), text)) {
            // The position is noted before the removal, because the rebuild returns to the first
            // row. Deleting at position 3 leads to the mix at position 2.
            const int row = t.position();
            t.remove();
            commit();
            rebuildGrid();
            if (row > 0)
                goCode(t.goPosition(row - 1) ? t.number(u"code") : 0);
        }
        if (code > 1)
            goCode(code - 1);
        return;
    }
    const int row = t.position();
    // The following mix is remembered by its code, which survives the rebuild; -1 means the
    // deleted row was the last one.
    const double following = row + 1 < t.count() && t.goPosition(row + 1) ? t.number(u"code") : -1;
    // Looking ahead moved the cursor, so it must come back here; otherwise remove() would delete
    // the following mix.
    t.goPosition(row);
    t.remove();
    commit();  // a refused lock leaves the deletion pending, shown as 저장 대기
    rebuildGrid();
    // With no following mix the grid goes to the new last row, if the series still has rows.
    if (following >= 0)
        goCode(following);
    else if (t.count() > 0)
        goCode(t.goPosition(t.count() - 1) ? t.number(u"code") : 0);
    commit();
    t.setBuffering(store::Buffering::Row);
}

void SpecifiedMixForm::규격저장()
{
    // Read before anything else, because rebuildGrid() fills the box with the code of the first
    // row.
    const double code = codeBox_->text().toDouble();
    if (!ask(QStringLiteral("저장 확인"), QStringLiteral("데이타를 저장 합니까?")))
        return;
    store::Cursor &t = table();
    byCode_->setChecked(true);
    bySpec_->setChecked(false);
    // In the browser a save also recomputes the unit mass of the cursor's row. The values are
    // copied into a MixRow, the form browserUnitMass() takes.
    if (variant_ == Variant::Browser && t.onRow()) {
        MixRow row;
        for (const QString &f : t.fieldNames())
            row.insert(f, t.value(f));
        t.setValue(u"utw", browserUnitMass(row));
    }
    commit();
    rebuildGrid();
    if (variant_ != Variant::Lookup)
        goCode(code);
    if (t.count() > 0) {
        t.goPosition(t.count() - 1);
        goCode(t.number(u"code"));
    }
    commit();
    if (variant_ == Variant::Lookup)
        t.setBuffering(store::Buffering::Row);
}

// Recomputes utw for all rows of the series in view and writes no other field; a gol4 of 1 does
// not exempt a row here.
void SpecifiedMixForm::중량계산(bool withAdmixtures)
{
    store::Cursor &t = table();
    if (t.count() == 0) {
        tell(QStringLiteral("계산할 배합이 없습니다."));
        return;
    }
    // Earlier edits are tried on their own before the recomputed masses are added to the buffer.
    commit();
    const QStringList fields = t.fieldNames();
    for (int row = 0; row < t.count(); ++row) {
        if (!t.goPosition(row))
            break;
        MixRow values;
        for (const QString &f : fields)
            values.insert(f, t.value(f));
        t.setValue(u"utw", withAdmixtures ? lookupUnitMassWithAdmixtures(values) : lookupUnitMass(values));
    }
    commit();
    model_->rowsReread();
    // The loop left the cursor on the last row; this returns it to the record the grid shows as
    // current.
    t.go(qint64(pv().현레코드위치.number()));
    tell(QStringLiteral("단위중량 재계산 완료"));
    backToRowMode();
}

// Rows that already have the wanted tick are skipped, so they do not become pending without a
// change.
void SpecifiedMixForm::setTicks(bool on)
{
    store::Cursor &t = table();
    if (!t.hasField(u"chk"))
        return;  // nothing was ticked
    for (int row = 0; row < t.count(); ++row)
        if (t.goPosition(row) && t.flag(u"chk") != on)
            t.setValue(u"chk", on);
}

void SpecifiedMixForm::tickAll()
{
    ensureTickColumn();
    // Taken after ensureTickColumn(), which may have reopened the slot.
    store::Cursor &t = table();
    if (!t.go(qint64(pv().현레코드위치.number())) || !t.onRow())
        return;
    // The current row decides for the whole series: if it is ticked all ticks go, if not all rows
    // get one.
    setTicks(!t.flag(u"chk"));
    commit();
    t.go(qint64(pv().현레코드위치.number()));
    model_->rowsReread();
}

// Removes the ticks of the series in view, so the next transfer starts from a new selection.
void SpecifiedMixForm::afterTransfer()
{
    setTicks(false);
    commit();
    table().go(qint64(pv().현레코드위치.number()));
    model_->rowsReread();
}

void SpecifiedMixForm::출하전송()
{
    const QList<MixRow> rows = tickedRows(table());
    if (rows.isEmpty()) {
        tell(QStringLiteral("체크된 배합이 없습니다."));
        return;
    }
    sendToServers(rows);
}

// Works on copied rows, not on the cursor, so 배합복사() can pass ticks collected before its rebuild
// cleared them.
void SpecifiedMixForm::sendToServers(const QList<MixRow> &rows)
{
    const QString msx = series();
    if (!ask(QStringLiteral("전송 확인"), msx + QStringLiteral("번 배합의 선택한 규격 및 재료량을 출하로 전송합니다.(")
                                               + count4(int(rows.size())) + QStringLiteral("개)")))
        return;
    if (msx.trimmed().isEmpty()) {
        tell(QStringLiteral("전송할 배합을 선택해주세요"));
        seriesList_->setFocus();
        return;
    }
    const shell::PubVar &g = pv();
    // The series goes through its number into the text form of seriesText(), so blanks or zeros
    // typed into mmsx do not reach the link.
    const ServerLink link{g.nhnd2.integer(), g.nhnd1.integer(),
                          {g.V_법인코드.text(), g.V_공장코드.text(), seriesText(int(seriesNumber(msx)))},
                          shell::installation().sqlPassword};
    const TransferOutcome out = mix::sendToServers(rows, link, QDate::currentDate());
    if (!out.ok) {
        if (!out.notice.isEmpty())
            tell(out.notice, shell::Prompter::Icon::Warning);
        showErrorDetails(out.errorTitle, out.error);
        return;  // the ticks stay, so the user can send again
    }
    tell(QStringLiteral("배합전송 완료"));
    afterTransfer();
}

void SpecifiedMixForm::판넬전송()
{
    const QList<MixRow> rows = tickedRows(table());
    if (rows.isEmpty()) {
        tell(QStringLiteral("체크된 배합이 없습니다."));
        return;
    }
    const int line = panelLine();
    // value() gives an empty series for an index of -1, where plain indexing would run outside the
    // list.
    const QString msx = seriesRows_.value(seriesList_->currentIndex()).first;
    if (!ask(QStringLiteral("전송 확인"), QString::number(line) + QStringLiteral("번 판넬로 ") + msx
                                               + QStringLiteral("번 배합을 전송합니다.(") + count4(int(rows.size()))
                                               + QStringLiteral("개)")))
        return;
    // The line decides the global line number, the panel file and the send routine together; the
    // three must stay in step.
    pv().v_bp = line;
    pv().cdb_name = shell::installation().panelFile(line, shell::testMode());
    if (line == 2)
        bp2_mdeSend(this, rows);
    else
        bp1_mdeSend(this, rows);
    afterTransfer();
}

void SpecifiedMixForm::배합복사(bool thenTransfer)
{
    QList<MixRow> rows;
    if (thenTransfer) {
        // Collected before the copy, because the rebuildGrid() after it clears the ticks.
        rows = tickedRows(table());
        if (rows.isEmpty()) {
            tell(QStringLiteral("체크된 배합이 없습니다."));
            return;
        }
    }
    commit();
    // The copy replaces the target's mixes: a target that holds some is asked about first,
    // naming how many go, with No preselected.
    const int target = copyTarget_->text().toInt();
    // Target 0 and the series itself are not asked about; copySeries() judges them and its status
    // is reported below.
    if (target > 0 && target != int(seriesNumber(series()))) {
        const QList<QVariantList> held = shell::session().fetch(
            QStringLiteral("SELECT count(*) FROM MDESIGN WHERE _deleted = 0 AND ") + seriesCondition(),
            {double(target)}).rows;
        // A query without a result row counts as nothing to replace, and no question is asked.
        const int replaced = held.isEmpty() ? 0 : held.first().first().toInt();
        if (replaced > 0
            && !shell::prompter().askYesNoDefaultNo(QStringLiteral("복사 확인"),
                                                    seriesText(target) + QStringLiteral(" 배합을 ") + series()
                                                        + QStringLiteral(" 배합으로 바꿉니다.")
                                                        + replacedRowsLine(replaced)))
            return;
    }
    const CopyOutcome out = copySeries(table(), series(), target, this);
    switch (out.status) {
    case CopyOutcome::Status::SameTarget:
        tell(QStringLiteral("같은 배합 번호로 복사할 수 없습니다."));
        return;
    case CopyOutcome::Status::NotStored:
        tell(QStringLiteral("다른 곳에서 배합을 쓰고 있어 복사하지 못했습니다. 잠시 후 다시 하십시오."),
             shell::Prompter::Icon::Warning);
        return;
    case CopyOutcome::Status::Copied:
        break;
    }
    tell(QStringLiteral("복사완료"));
    rebuildGrid();
    // Reached after a successful copy alone. The rows are sent under series(), which is still the
    // source, not the target.
    if (thenTransfer)
        sendToServers(rows);
}

// Reads tempslmps.dbf from the current working directory, not from the program's folder. On
// success the rows are the same ones with new values, so a re-read does instead of a rebuild.
void SpecifiedMixForm::restoreSlumps()
{
    const RestoreOutcome out = mix::restoreSlumps(table(), QDir::current().filePath(QStringLiteral("tempslmps.dbf")));
    if (!out.ok) {
        tell(out.error, shell::Prompter::Icon::Stop);
        return;
    }
    model_->rowsReread();
}

void SpecifiedMixForm::규격인쇄()
{
    shell::PubVar &g = pv();
    g.mmsx = seriesRows_.value(seriesList_->currentIndex()).first;
    db_mix(g.mmsx.text());
    // finame holds MDESIGN during the print call and is set back afterwards to the value open()
    // gave it.
    if (g.finame.text().contains(QStringLiteral("원재료조회")))
        g.finame = QStringLiteral("MDESIGN");
    printing::open인쇄_시방(this);
    g.finame = QStringLiteral("원재료조회");
}

void SpecifiedMixForm::일괄삭제()
{
    // A whole series of shared rows: the question says how many, and No is preselected.
    store::Cursor &t = table();
    if (!shell::prompter().askYesNoDefaultNo(QStringLiteral("삭제 확인"), series()
                                                 + QStringLiteral(" 배합을 전체 삭제 합니다. ")
                                                 + replacedRowsLine(int(t.count()))))
        return;
    t.first();
    // There is no step to the next row: the loop counts on remove() leaving the cursor on a
    // remaining row until none is left.
    while (t.onRow())
        t.remove();
    model_->rowsReread();
    tell(QStringLiteral("삭제완료"));
}

// Copies the current mix into the document in slot 1 and has the calling form recompute. A missing
// calling form or a closed slot ends it without a change to any document.
void SpecifiedMixForm::메인화면규격입력()
{
    store::Cursor &t = table();
    if (!t.onRow())
        return;
    const double code = t.number(u"code");
    if (!ask(QStringLiteral("입력"), QString::number(qint64(code)).rightJustified(4, QLatin1Char(' '))
                                               + QStringLiteral("를 메인화면에 입력합니까?")))
        return;
    shell::PubVar &g = pv();
    if (g.mde_use.number() == 0)
        toWorkForm_->hide();
    QObject *work = g.form_name.object();
    if (!work || !shell::session().isOpen(1))
        return;
    // Holds the three fields the specification text is built from.
    MixRow row;
    for (const char *f : {"gmax", "hcgd", "slmp"})
        row.insert(QString::fromLatin1(f), t.value(QString::fromLatin1(f)));
    store::Cursor &doc = shell::session().slot(1);
    if (!doc.onRow())
        return;
    doc.setValue(u"msx", g.mmsx.text());
    doc.setValue(u"sno", code);
    doc.setValue(u"type", panelSpecText(row, 1));
    // An unbuffered cursor has nothing waiting, so the commit is left out for it.
    if (doc.buffering() != store::Buffering::None)
        doc.commit();
    // Called last, by name, so the form finds the new series, code and specification in its row.
    ui::callFormMethod(work, QStringLiteral("화면계산표시"));
}

// Goes by the grid's current row rather than the cursor's, so after a code search without a match
// there is nothing to enter.
void SpecifiedMixForm::배합입력()
{
    store::Cursor &t = table();
    const int row = grid_->currentIndex().row();
    if (row < 0 || !t.goPosition(row))
        return;
    const double code = t.number(u"code");
    if (!ask(QStringLiteral("입력"), count4(int(code)) + QStringLiteral("를 입력 합니까?")))
        return;
    MixRow mix;
    for (const char *f : {"gmax", "hcgd", "slmp"})
        mix.insert(QString::fromLatin1(f), t.value(QString::fromLatin1(f)));
    const QString spec = browserSpecText(mix);
    // The code is left in ssno even when no work document is open to receive it.
    pv().ssno = code;
    commit();
    // The series stays the selector's; the document is saved by its form's recompute on closing.
    if (!shell::session().isOpen(documents::kWorkSlot))
        return;
    store::Cursor &doc = shell::session().slot(documents::kWorkSlot);
    if (!doc.onRow())
        return;
    // The two fields are tested one by one, so a document that has just one of them still gets
    // that one.
    if (doc.hasField(u"sno"))
        doc.setValue(u"sno", code);
    if (doc.hasField(u"type"))
        doc.setValue(u"type", spec);
}

// closed_ lets the closing steps run once, even if a second close event arrives. The picker can
// refuse to close; the other variants commit once and go.
void SpecifiedMixForm::closeEvent(QCloseEvent *event)
{
    if (!closed_ && variant_ == Variant::Picker && shell::session().isOpen(kMixSlot)) {
        // Pending edits are tried once more; when they still cannot be stored the user decides.
        if (table().hasPending())
            commit();
        if (table().hasPending()
            && !ask(QStringLiteral("종료 확인"),
                    QStringLiteral("저장하지 못한 시방배합 변경이 있습니다.\n저장 대기로 두고 닫습니까?"))) {
            // The user chose to stay: the window remains, with its edits still pending and closed_
            // unset, so the next close asks again.
            event->ignore();
            return;
        }
        closed_ = true;
        table().setBuffering(store::Buffering::Row);
        model_->bind(nullptr, {});
    }
    if (!closed_) {
        closed_ = true;
        // The slot may already be closed, in which case there is nothing left to store and table()
        // must not be asked.
        if (shell::session().isOpen(kMixSlot)) {
            if (variant_ == Variant::Lookup)
                clearTicks(table());
            commit();
            // Every tick of the table, those another workstation set on another series too.
            if (variant_ == Variant::Lookup)
                clearEveryTick();
        }
        // Takes back the name that open() put into the global.
        if (variant_ == Variant::Lookup)
            pv().finame = QString();
        // The window is deleted later; its grid must not read a cursor that may be gone by then.
        model_->bind(nullptr, {});
    }
    ui::RibbonWindow::closeEvent(event);
}

// Registers the variants under the object names their constructor sets, and installs the hook
// through which a test form opens the picker and waits for it.
void registerSpecifiedMixForms()
{
    documents::registerForm<SpecifiedMixForm>(QStringLiteral("원재료조회"), SpecifiedMixForm::Variant::Lookup);
    documents::registerForm<SpecifiedMixForm>(QStringLiteral("browse"), SpecifiedMixForm::Variant::Browser);
    documents::registerForm<SpecifiedMixForm>(QStringLiteral("원재료조회1"), SpecifiedMixForm::Variant::Picker);
    documents::mixBrowserHook() = [](documents::TestForm &form) {
        // Looked up when the hook runs; without a registered factory the hook returns and the
        // calling form is unchanged.
        const shell::FormInfo *info = shell::findForm(QStringLiteral("원재료조회1"));
        if (!info || !info->factory)
            return;
        QPointer<QWidget> picker = info->factory(form.window());
        if (!picker)
            return;
        // Needed by the wait below, which ends on destruction: without it closing would merely
        // hide the picker and the loop would go on.
        picker->setAttribute(Qt::WA_DeleteOnClose);
        picker->setWindowModality(Qt::WindowModal);
        picker->show();
        QEventLoop wait;
        QObject::connect(picker, &QObject::destroyed, &wait, &QEventLoop::quit);
        // Tested again because the picker may be gone by now; its signal would then have passed
        // before the loop began.
        if (picker)
            wait.exec();
        // The closing's first step; the selector then runs the form's recompute and focuses its grid.
        if (shell::session().isOpen(documents::kWorkSlot))
            shell::session().select(documents::kWorkSlot);
    };
}

}  // namespace vmz::mix

#include "SpecifiedMixForm.moc"
