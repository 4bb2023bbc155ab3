/*
 * Builds a window of two tab groups in which rule tables are edited, one page per table and one
 * series of rows at a time. A page takes the cursor from its session slot, filters it to the
 * chosen series, binds it to the grid model and passes buffered edits to commitMixTable, along
 * with the rows it last read. Moving to another cell triggers that commit, so the pages have no
 * save button. The filling_ flag is raised around the page's own changes to grid, box and cursor,
 * so that the signals they raise are not taken for user input. All pages write the shared
 * pv().mmsx, while shown_ remembers a page's own series.
 */
#include "mix/RuleTablesEditor.h"

#include "documents/EditableGridModel.h"
#include "documents/form_factory.h"
#include "mix/page_rows.h"
#include "platform/store/store.h"
#include "platform/ui/classic_style.h"
#include "platform/ui/pictures.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vmz::mix {

using shell::pv;

namespace {

// Header help texts. This one promises that Insert or a right click adds a blank row;
// eventFilter() and the context menu handler keep that promise for column 0, so text and handlers
// have to change together.
const QString kAddTip = QStringLiteral("여기서 Insert 키 혹은 마우스  오른쪽을 누르면 공란이 추가 됩니다.!!!");
const QString kBandTip = QStringLiteral("해당값을 할증계수처럼 골재별,강도별로 다르게 입력 할수 있음!!!");
const QString kSlumpTip = QStringLiteral("여기는 호칭 슬럼프에다 슬럼프보정을 더하여 배합 슬럼프를 결정함!!!");

// Makes a square label of the given side, owned by the parent. The same relative path goes into
// the picture property and the pixmap call, so both must name the same file.
QLabel *pictureLabel(const QString &file, int side, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(file);
    label->setProperty(ui::kPictureProperty, QStringLiteral("bmpico/") + file);
    label->setFixedSize(side, side);
    label->setPixmap(ui::picture(QStringLiteral("bmpico/") + file, side, QStringLiteral("?")));
    return label;
}

}  // namespace

// The page's grid: the delete mark last, the current row pink and the others white (rows
// waiting for the lock pale yellow), the columns' help as header tooltips, typed values
// checked against their column's picture, share and band before they reach the table.
class RulePageModel : public documents::EditableGridModel {
public:
    // The columns must come in the order bindGrid() uses, because cells are matched to them by
    // position. The delete mark column lies behind them, at index columns_.size(), and the
    // overrides below check for that index before they look a column up.
    RulePageModel(QList<RuleEditorPage::Column> columns, QObject *parent)
        : EditableGridModel(parent), columns_(std::move(columns))
    {
        setDeleteMarkColumn(true);
        for (const RuleEditorPage::Column &c : columns_)
            setShareOfWhole(c.field, c.percent);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && cursor() && index.isValid() && index.row() < cursor()->count()) {
            const qint64 recno = cursor()->recnoAt(index.row());
            // Pending rows fall through to the base class, which supplies their colour; settled
            // rows get pink or white here. The bounds check above comes first because recnoAt() is
            // asked by row position.
            if (!cursor()->isPending(recno))
                return recno == highlight() ? QColor(255, 157, 255) : QColor(255, 255, 255);
        }
        return EditableGridModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section >= 0 && section < columns_.size()
            && !columns_[section].tooltip.isEmpty())
            return columns_[section].tooltip;
        return EditableGridModel::headerData(section, orientation, role);
    }

protected:
    // The column's picture where it is narrower than its field, and its sign.
    std::optional<NumberEntry> numberEntry(const QModelIndex &cell) const override
    {
        std::optional<NumberEntry> entry = EditableGridModel::numberEntry(cell);
        if (!entry || cell.column() >= columns_.size())
            return entry;
        const RuleEditorPage::Column &c = columns_[cell.column()];
        // Zero means no narrower picture, so the width found by the base class stays. The sign, in
        // contrast, is always taken from the page's column.
        if (c.intDigits > 0)
            entry->intDigits = c.intDigits;
        entry->sign = c.sign;
        return entry;
    }

    // Checks a typed bound against the other bound already in the same row and returns a message,
    // or empty text when there is no objection. With an upper bound of 300, a lower bound of 350
    // is refused and 300 is accepted. With an upper bound of 0, any lower bound passes.
    QString valueProblem(const QModelIndex &cell, double v, const QString &box) const override
    {
        if (cell.column() >= columns_.size())
            return {};
        const RuleEditorPage::Column &c = columns_[cell.column()];
        // A band whose lower bound lies above its upper one holds no strength; a bound not yet
        // entered (0) is not compared.
        const qint64 recno = cursor()->recnoAt(cell.row());
        if (c.field == QLatin1String("ihgd")) {
            const double upper = cursor()->valueOf(recno, u"mhgd").toDouble();
            if (upper > 0 && v > upper)
                return box + QStringLiteral(": 이상 값이 미만 값(%1)보다 클 수 없습니다.").arg(upper);
        } else if (c.field == QLatin1String("mhgd")) {
            // The mirror case: with a lower bound of 240, an upper bound of 200 is refused, while
            // 240 or 0 passes. A lower bound of 0 needs no test of its own, since a positive value
            // cannot be below it.
            const double lower = cursor()->valueOf(recno, u"ihgd").toDouble();
            if (v > 0 && v < lower)
                return box + QStringLiteral(": 미만 값이 이상 값(%1)보다 작을 수 없습니다.").arg(lower);
        }
        return {};
    }

private:
    QList<RuleEditorPage::Column> columns_;
};

// --- page ---------------------------------------------------------------------------------

RuleEditorPage::RuleEditorPage(const Spec &spec, QWidget *parent) : QWidget(parent), spec_(spec)
{
    setObjectName(spec.table);
    auto *row = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *title = new QLabel(spec.title, this);
    title->setObjectName(QStringLiteral("title"));
    series_ = new QComboBox(this);
    series_->setObjectName(QStringLiteral("series"));
    series_->setEditable(true);
    series_->setInsertPolicy(QComboBox::NoInsert);
    // This page's box is also the one showSeries() leaves as typed instead of replacing its text
    // with the series.
    if (spec.frame == 1 && spec.page == 1)
        series_->lineEdit()->setMaxLength(3);
    // Typed text is picked up when the box loses focus, in eventFilter(). A choice from the list
    // arrives through the activated signal instead, which Qt does not emit for index changes made
    // by code.
    series_->lineEdit()->installEventFilter(this);
    connect(series_, &QComboBox::activated, this, [this](int index) {
        // The combo box counts from 0 and series positions from 1, so the first entry is passed on
        // as position 1.
        if (!filling_)
            chooseFromList(index + 1);
    });
    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addWidget(series_);
    top->addStretch(1);
    left->addLayout(top);

    QList<Column> columns{{QStringLiteral("골재"), QStringLiteral("size"), kAddTip},
                          {QStringLiteral("이상"), QStringLiteral("ihgd"),
                           spec.table == QLatin1String("BDGS") ? QString() : kBandTip},
                          {QStringLiteral("미만"), QStringLiteral("mhgd"),
                           spec.table == QLatin1String("BDGS") ? QString() : kBandTip}};
    columns << spec.values;
    model_ = new RulePageModel(columns, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setDefaultSectionSize(62);
    grid_->installEventFilter(this);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex at = grid_->indexAt(pos);
        // A click on a cell counts by that cell's column; a click on empty grid space counts by
        // the current cell's. Without a current cell the column is -1, so no row is added.
        if (at.isValid() ? at.column() == 0 : grid_->currentIndex().column() == 0)
            addBlankRow();
    });
    // The selection model exists only once setModel() has run, and a later setModel() would
    // replace it and lose this connection.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now) {
                if (filling_ || !now.isValid())
                    return;
                // Runs on a move to another cell, even within the same row. save() sets the
                // current cell itself, so without the filling_ test it would call itself again.
                save();
            });
    // A delete mark set by the user deletes the row; the deletion goes with the next commit.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &, const QList<int> &roles) {
                // Reacts only to a tick set in the last column, which is the delete mark; clearing
                // a tick or editing a value passes by.
                if (filling_ || !roles.contains(Qt::CheckStateRole) || from.column() != model_->columnCount() - 1
                    || from.data(Qt::CheckStateRole).toInt() != Qt::Checked)
                    return;
                store::Cursor &t = table();
                // remove() works on the cursor's current row, so the cursor must first be moved to
                // the ticked grid row.
                if (!t.goPosition(from.row()))
                    return;
                filling_ = true;
                t.remove();
                // After the removal the row positions may have shifted, so the marks are cleared
                // and the rows read again. The guard keeps the resulting signals from starting
                // another deletion or a save.
                model_->clearMarks();
                model_->rowsReread();
                filling_ = false;
            });
    left->addWidget(grid_, 1);
    row->addLayout(left, 1);
    row->addWidget(pictureLabel(spec.picture, 180, this), 0, Qt::AlignTop);
}

// Looks the cursor up in the session at each call; the page neither owns it nor keeps a pointer to
// it.
store::Cursor &RuleEditorPage::table() const
{
    return shell::session().slot(spec_.slot);
}

// Loads the series names and shows series "1". The box is not rewritten, so it keeps showing the
// name of the first entry rather than the number. Elements that are blank or not strings get no
// entry.
void RuleEditorPage::open()
{
    filling_ = true;
    series_->clear();
    const shell::Var &list = pv().amsx;
    for (const QVariant &v : list.value().toList())
        if (v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty())
            series_->addItem(v.toString());
    series_->setCurrentIndex(0);
    filling_ = false;
    showSeries(QStringLiteral("1"), RuleStart::Opening, false);
}

void RuleEditorPage::chooseFromList(int position)
{
    showSeries(listPositionText(position), RuleStart::ListChoice, true);
}

// Turns the typed text into a list position by comparing it with the entries now in the box, then
// follows the same path as a list choice, but with its own kind of start row.
void RuleEditorPage::chooseTyped(const QString &typed)
{
    QStringList entries;
    for (int i = 0; i < series_->count(); ++i)
        entries << series_->itemText(i);
    showSeries(listPositionText(typedSeriesPosition(typed, entries)), RuleStart::TypedChoice, true);
}

// Switches the page to a series: release the grid, filter the cursor, give an empty series its
// start row, commit, then bind the grid again. The start row depends on the frame, the page and
// the way the series was chosen.
void RuleEditorPage::showSeries(const QString &series, RuleStart when, bool rewriteBox)
{
    filling_ = true;
    pv().mmsx = series;
    shown_ = series;
    // The grid lets go of the cursor before the filter changes, so it does not paint rows while
    // the set is being exchanged.
    model_->bind(nullptr, {});
    store::Cursor &t = table();
    shell::session().select(spec_.slot);
    t.setBuffering(store::Buffering::Table);
    setSeriesFilter(t, series);
    if (t.count() == 0) {
        const QVariantMap start = ruleStartRow(spec_.frame, spec_.page, when, series);
        t.append();
        for (auto it = start.cbegin(); it != start.cend(); ++it)
            t.setValue(it.key(), it.value());
    }
    // Must come before bindGrid(), which replaces read_: the commit has to compare against the
    // rows as they were read before, not against a fresh copy.
    commitMixTable(t, window(), &read_);
    bindGrid();
    if (rewriteBox && !(spec_.frame == 1 && spec_.page == 1))
        series_->setEditText(series);
    // Where the box was not rewritten the typed text still counts as modified, and the next loss
    // of focus would choose the same series a second time.
    series_->lineEdit()->setModified(false);
    filling_ = false;
}

// Takes a new snapshot of the rows for later commits and attaches the cursor to the grid. Call it
// with filling_ set, because setting the current cell would otherwise trigger save(). The column
// order must match the list given to the model in the constructor.
void RuleEditorPage::bindGrid()
{
    store::Cursor &t = table();
    read_.take(t);
    QList<documents::DocumentGridModel::Column> columns{{QStringLiteral("골재"), QStringLiteral("size")},
                                                        {QStringLiteral("이상"), QStringLiteral("ihgd")},
                                                        {QStringLiteral("미만"), QStringLiteral("mhgd")}};
    for (const Column &c : spec_.values)
        columns << documents::DocumentGridModel::Column{c.caption, c.field};
    model_->bind(&t, columns);
    if (t.first()) {
        model_->setHighlight(t.recno());
        grid_->setCurrentIndex(model_->index(0, 0));
    } else {
        // No rows: 0 stands for no highlighted record.
        model_->setHighlight(0);
    }
}

// Appends a row that stays in the table buffer; nothing is committed here. The commit follows when
// the user moves to another cell, switches series or closes the window.
void RuleEditorPage::addBlankRow()
{
    store::Cursor &t = table();
    filling_ = true;
    t.append();
    // The series the page shows, whatever another page chose last.
    t.setValue(QStringLiteral("msx"), shown_);
    model_->rowsReread();
    // The new row is taken to be the last one, so the row count is asked after the reread.
    const int last = model_->rowCount() - 1;
    grid_->setCurrentIndex(model_->index(last, 0));
    model_->setHighlight(t.recnoAt(last));
    filling_ = false;
}

// Commits the table and puts the user back on the same cell. The position is noted first, because
// the reread may change the rows under it.
void RuleEditorPage::save()
{
    store::Cursor &t = table();
    shell::session().select(spec_.slot);
    const QModelIndex at = grid_->currentIndex();
    filling_ = true;
    commitMixTable(t, window(), &read_);
    model_->rowsReread();
    // Clamps to the last row left: with the current row at index 4 and four rows remaining, it
    // becomes 3. An empty grid or a missing current cell gives -1, and then neither cell nor
    // highlight is set.
    const int row = qMin(at.row(), model_->rowCount() - 1);
    if (row >= 0) {
        grid_->setCurrentIndex(model_->index(row, at.column()));
        model_->setHighlight(t.recnoAt(row));
    }
    filling_ = false;
}

// Tries to commit what is still buffered and returns true when nothing is left pending. The second
// look at hasPending() is what reveals a refused commit.
bool RuleEditorPage::storePending()
{
    store::Cursor &t = table();
    if (t.hasPending())
        commitMixTable(t, window(), &read_);
    return !t.hasPending();
}

bool RuleEditorPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && grid_->currentIndex().column() == 0) {
        // The key is consumed here, so the grid does not process it as well.
        addBlankRow();
        return true;
    }
    // Only text the user changed counts, so merely passing through the box does not reload the
    // series. The event is passed on, as the line edit needs it for its own focus handling.
    if (watched == series_->lineEdit() && event->type() == QEvent::FocusOut && !filling_
        && series_->lineEdit()->isModified())
        chooseTyped(series_->currentText());
    return QWidget::eventFilter(watched, event);
}

// --- editor ---------------------------------------------------------------------------------

QList<RuleEditorPage::Spec> RuleTablesEditor::pageSpecs()
{
    using C = RuleEditorPage::Column;
    // In this formula F/K = 0.66 gives 0.61 / 1.00 = 0.61. The 0.34 belongs in field aa and the
    // 0.61 in bb, as the captions of the first page below say.
    const QString buildingA = QStringLiteral(
        "건축식 W/C = 0.61 / (F/K + 0.34) 에서 0.34는 분모에, 0.61은 분자에 입력함!!!");
    // The minus belongs to the formula and not to the entry: with C/W = 2, F = 178 × 2 - 218 =
    // 138, from 218 in aa and 178 in bb.
    const QString civilA = QStringLiteral(
        "토목식 28일강도 F = -218 + 178 C/W 에서 218은 마이너스 없이 -A에, 178은 BxC/W에 입력함!!!");
    // The initialiser is positional, so the order caption, field, tooltip, sign must follow the
    // declaration of Column.
    auto value = [](const char *caption, const char *field, QString tip = {}, bool sign = false) {
        return C{QString::fromUtf8(caption), QString::fromUtf8(field), std::move(tip), sign};
    };
    // Marks the column as a percentage, which the model hands to setShareOfWhole(). With intDigits
    // 3 a full 100 can be typed but not 1000; with 0 the field's own width applies.
    auto share = [](const char *caption, const char *field, QString tip = {}, int intDigits = 0) {
        C c{QString::fromUtf8(caption), QString::fromUtf8(field), std::move(tip)};
        c.percent = true;
        c.intDigits = intDigits;
        return c;
    };
    // Tabs appear in list order, while the page number picks the start row and the special cases
    // of frame 1, page 1, so a moved entry should keep its number. The slots all differ, which
    // gives every page a cursor and a buffer of its own.
    return {
        {1, 1, QStringLiteral(" W/C비공식입력:건축"), QStringLiteral(" W/C비공식(건축)"), QStringLiteral("DEWCIP"), 51,
         QStringLiteral("wc건축.jpg"),
         {value("K강도", "cc", QStringLiteral("시멘트 강도를 입력함!!!")), value("분모", "aa", buildingA, true),
          value("분자", "bb", {}, true)}},
        {1, 2, QStringLiteral("W/C비공식입력:토목"), QStringLiteral("W/C비공식(토목)"), QStringLiteral("TEWCIP"), 52,
         QStringLiteral("wc토목.jpg"), {value("-A", "aa", civilA, true), value("BxC/W", "bb", {}, true)}},
        {1, 3, QStringLiteral("표준편차"), QStringLiteral("표준편차"), QStringLiteral("BDGS"), 53,
         QStringLiteral("할증계수.jpg"),
         {value("할증", "hjgs"), value("편차", "hvgs", QStringLiteral("편차값을 입력하면 편차값으로 계산 합니다"))}},
        {1, 4, QStringLiteral("슬럼프보정"), QStringLiteral("슬럼프보정"), QStringLiteral("DESLW2"), 60,
         QStringLiteral("슬럼프.jpg"), {value("보정", "aa", kSlumpTip, true)}},
        {2, 1, QStringLiteral("G1,G2,G3사용량"), QStringLiteral("G1,G2,G3사용량"), QStringLiteral("TESLW2"), 57,
         QStringLiteral("g1g2사용량.jpg"),
         {share("G1", "aa", QStringLiteral("여기는 G1,G2,G3,G4사용량을 %로 입력!!!"), 3), share("G2", "bb", {}, 3),
          share("G3", "cc", {}, 3), share("G4", "dd", {}, 3)}},
        {2, 2, QStringLiteral("공기량보정"), QStringLiteral("공기량보정"), QStringLiteral("DEAIRON"), 58,
         QStringLiteral("공기량.jpg"),
         {value("W/SA", "aa", QStringLiteral("여기는 공기량 1%당 W및 S/A보정하는 공기량을 입력!!!")),
          value("체적", "bb", QStringLiteral("여기는 체적보정용 공기량을 입력함!!!"))}},
        {2, 3, QStringLiteral("C2,C3,C4사용량"), QStringLiteral("C2,C3,C4사용량"), QStringLiteral("FLY"), 56,
         QStringLiteral("온도.jpg"),
         {share("C2", "flyc2", QStringLiteral("여기는 C1,C2 사용량을 %로 입력!!!")), share("C3", "flyc3"),
          share("C4", "flyc4")}},
        {2, 4, QStringLiteral("온도보정"), QStringLiteral("온도보정"), QStringLiteral("TEAIRON"), 59,
         QStringLiteral("온도.jpg"), {value("보정", "aa", {}, true)}},
        {2, 5, QStringLiteral("WC에의한 물값보정"), QStringLiteral("WC에의한 물값보정"), QStringLiteral("WCWA"), 62,
         QStringLiteral("물시멘트비.jpg"), {value("보정", "aa", kSlumpTip, true)}},
    };
}

// Builds the widgets without touching any cursor; open() has to follow before the grids show rows.
// Qt::Window makes it a separate window even when it has a parent.
RuleTablesEditor::RuleTablesEditor(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("new_pmda"));
    setWindowTitle(QStringLiteral("배합설계데이타입력"));
    auto *layout = new QVBoxLayout(this);
    auto *frames = new QHBoxLayout;
    frame1_ = new QTabWidget(this);
    frame1_->setObjectName(QStringLiteral("pageframe1"));
    frame2_ = new QTabWidget(this);
    frame2_->setObjectName(QStringLiteral("pageframe2"));
    for (const RuleEditorPage::Spec &spec : pageSpecs()) {
        QTabWidget *frame = spec.frame == 1 ? frame1_ : frame2_;
        auto *page = new RuleEditorPage(spec, frame);
        frame->addTab(page, spec.tab);
        pages_ << page;
    }
    frames->addWidget(frame1_);
    frames->addWidget(frame2_);
    layout->addLayout(frames, 1);
    auto *help = new QHBoxLayout;
    auto *helpLabel = new QLabel(QStringLiteral("사용법 설명"), this);
    helpLabel->setObjectName(QStringLiteral("사용법설명"));
    help->addWidget(helpLabel, 0, Qt::AlignTop);
    help->addWidget(pictureLabel(QStringLiteral("pmda_help_s5.jpg"), 120, this));
    help->addWidget(pictureLabel(QStringLiteral("pmda_help_s6.jpg"), 120, this));
    help->addStretch(1);
    layout->addLayout(help);
    resize(1400, 800);
}

// Finds a page by its exact table name; null when no page edits that table, so callers must check.
RuleEditorPage *RuleTablesEditor::page(const QString &table) const
{
    for (RuleEditorPage *p : pages_)
        if (p->spec().table == table)
            return p;
    return nullptr;
}

void RuleTablesEditor::open()
{
    for (RuleEditorPage *p : pages_)
        p->open();
    // The series is shared by all pages, so it is left at "1", the series each page has just
    // opened with.
    pv().mmsx = QStringLiteral("1");
    ui::text_backcol(this);
}

void RuleTablesEditor::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        bool stored = true;
        // storePending() stands on the left of && so that it runs for every page. The other way
        // round, a refused commit on the first page would keep the remaining ones from being
        // tried.
        for (RuleEditorPage *p : pages_)
            stored = p->storePending() && stored;
        if (!stored
            && !shell::prompter().askYesNo(QStringLiteral("종료 확인"),
                                           QStringLiteral("저장하지 못한 변경이 있습니다.\n저장 대기로 두고 닫습니까?"))) {
            // Answering no keeps the window open with the changes still buffered. Answering yes
            // closes it without discarding them, so they stay pending on their cursors.
            event->ignore();
            return;
        }
        // A further close event skips the commits and the question, as the grids have been
        // released by then.
        closed_ = true;
        // The window is deleted later; its grids must not read cursors that may be gone by then.
        for (RuleEditorPage *p : pages_)
            if (auto *m = qobject_cast<documents::DocumentGridModel *>(p->grid()->model()))
                m->bind(nullptr, {});
    }
    QWidget::closeEvent(event);
}

// Makes the window available to the form factory under the same name it carries as object name; it
// has to run before the form is requested by that name.
void registerRuleTablesEditor()
{
    documents::registerForm<RuleTablesEditor>(QStringLiteral("new_pmda"));
}

}  // namespace vmz::mix
