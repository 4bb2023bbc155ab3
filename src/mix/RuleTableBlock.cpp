/*
 * Edits the rule tables of one mix series as small grids, each with buttons to save, delete, add
 * and delete all. A spec gives a block its table, slot, columns and start values, and a page lays
 * out one block per spec. Typed changes wait in the table's buffer in the shared session until a
 * step commits them, and read_, taken by refresh(), goes along with each commit. Other pages may
 * use the same tables, so the steps fetch the cursor through seriesRuleTable(), which sets the
 * series filter again. A block shows no rows until refresh() has bound its model.
 */
#include "mix/RuleTableBlock.h"

#include "documents/EditableGridModel.h"
#include "documents/ShipmentGrid.h"
#include "documents/document_prompts.h"
#include "mix/mix_data.h"
#include "mix/page_rows.h"
#include "platform/store/store.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QPointer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace vmz::mix {

using shell::pv;

namespace {

// Only the Workspace look is scaled. A ratio of 0 or less counts as 1, so an unset variable cannot
// shrink the grid to nothing.
double gridRatio(GridLook look)
{
    const double ratio = pv().v_gridratio.number();
    return look == GridLook::Workspace && ratio > 0 ? ratio : 1.0;
}

// Any answer other than Yes counts as a refusal.
bool confirmed(QWidget *window, const QString &title, const QString &question)
{
    return documents::documentPrompter().ask(window, title, question, documents::Answer::Yes)
           == documents::Answer::Yes;
}

}  // namespace

// --- steps ------------------------------------------------------------------------------------

store::Cursor &seriesRuleTable(int slot, const QString &table)
{
    // An open slot is taken to hold the wanted table without a check, so a slot number must belong
    // to one table only.
    store::Session &s = shell::session();
    if (!s.isOpen(slot))
        s.open(slot, tables::kMixDb, table, table, store::Buffering::Table);
    s.select(slot);
    store::Cursor &c = s.slot(slot);
    // Set on every call, because the series in mmsx may have changed since the table was opened.
    setSeriesFilter(c, pv().mmsx.text());
    // Set again for a table that was already open: the blocks rely on edits staying pending until
    // a commit.
    c.setBuffering(store::Buffering::Table);
    return c;
}

void appendRuleRow(store::Cursor &table, const QVariantMap &start, const QStringList &fields, QWidget *window,
                   ReadRows *read)
{
    std::optional<QVariantMap> last;
    // The last row has to be read before append() moves the pointer to the new one. In an empty
    // series `last` stays without a value, which tells addedRuleRow() that there is no row to go
    // on from.
    if (table.last()) {
        QVariantMap row;
        for (const QString &f : fields)
            row.insert(f, table.value(f));
        last = row;
    }
    const QVariantMap values = addedRuleRow(last, start, fields);
    const qint64 recno = table.append();
    // msx is not among the block's columns, so it is set here, to the same value the series filter
    // is given.
    table.setValue(QStringLiteral("msx"), pv().mmsx.text());
    for (auto it = values.begin(); it != values.end(); ++it)
        table.setValue(it.key(), it.value());
    const CommitOutcome outcome = commitMixTable(table, window, read);
    if (outcome == CommitOutcome::Done)
        table.last();  // the stored row took its record number
    else
        table.go(recno);
}

void deleteCurrentRuleRow(store::Cursor &table, QWidget *window, ReadRows *read)
{
    // Without a current row nothing is committed either, so other pending edits stay pending.
    if (!table.onRow())
        return;
    table.remove();
    commitMixTable(table, window, read);
}

void replaceSeriesRows(store::Cursor &table, const QVariantMap &start, const QStringList &fields, QWidget *window,
                       ReadRows *read)
{
    table.first();
    // The pointer is never advanced here: the loop relies on remove() leaving it on the next row,
    // or on no row after the last.
    while (table.onRow())
        table.remove();
    // The removals are still pending at this point and go out in the same commit as the new row,
    // so the series is not stored empty in between. As no row is left, the new one is built
    // without a predecessor.
    appendRuleRow(table, start, fields, window, read);
}

bool confirmDeleteAll(QWidget *window, const QString &what, int rows)
{
    // The two texts are filled in by one call, so a percent sign with a digit in the first is not
    // taken for a place marker; the row count then takes the remaining %3.
    const QString question = QStringLiteral("배합 %1의 %2 %3 행을 모두 삭제합니까?\n(삭제한 자리에 기본값 1 행을 넣습니다)")
                                 .arg(pv().mmsx.text(), what)
                                 .arg(rows);
    return documents::documentPrompter().ask(window, QStringLiteral("삭제 확인"), question, documents::Answer::No)
           == documents::Answer::Yes;
}

void applyGridLook(QTableView *grid, GridLook look, const QList<int> &widths)
{
    const int fallback = grid->horizontalHeader()->defaultSectionSize();
    if (look == GridLook::Workspace) {
        // The run's grid look: font, size, row height and widths × the grid ratio.
        QList<documents::PlantColumn> columns;
        for (int w : widths)
            columns << documents::PlantColumn{{}, {}, w};
        documents::applyGridLook(grid, columns);
    } else {
        grid->verticalHeader()->setDefaultSectionSize(19);
        for (int i = 0; i < widths.size(); ++i)
            grid->setColumnWidth(i, widths[i]);
    }
    // A width of 0 means that none was given. Left at 0 the column would be invisible, so it gets
    // the header's default width, as G3 and G4 do in the Estimation look.
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] <= 0)
            grid->setColumnWidth(i, fallback);
}

// Steps and captions are matched by index, so the steps must come in the order save, delete, add,
// delete all. Each lambda holds its own copy of its step but only a pointer to the grid, which
// must live as long as the buttons.
QList<QPushButton *> addBlockButtons(QWidget *owner, QBoxLayout *row, const QString &table, QTableView *grid,
                                     const std::array<std::function<void()>, 4> &steps)
{
    const QString captions[] = {QStringLiteral("저장"), QStringLiteral("삭제"), QStringLiteral("추가"),
                                QStringLiteral("일괄삭제")};
    QList<QPushButton *> out;
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(captions[i], owner);
        b->setObjectName(table + captions[i]);
        row->addWidget(b);
        QObject::connect(b, &QPushButton::clicked, owner, [step = steps[i], grid] {
            step();
            scrollUp(grid);
        });
        out << b;
    }
    return out;
}

void refreshHost(QWidget *page)
{
    // The host window is tried first. When the page is itself the window, or the host does not
    // answer to `refresh`, the page's own method is called.
    QWidget *host = page->window();
    if (host == page || !ui::callFormMethod(host, QStringLiteral("refresh")))
        ui::callFormMethod(page, QStringLiteral("refresh"));
}

void scrollUp(QTableView *grid)
{
    // One line and then one page up, so a long table may stop short of its first row.
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
}

// --- block ------------------------------------------------------------------------------------

RuleTableBlock::RuleTableBlock(const RuleBlockSpec &spec, GridLook look, QWidget *parent)
    : QWidget(parent), spec_(spec), look_(look)
{
    setObjectName(spec.table);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto *title = new QLabel(spec.title, this);
    title->setObjectName(QStringLiteral("title"));
    column->addWidget(title);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    model_ = new documents::EditableGridModel(grid_);
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();  // no delete mark
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    const double ratio = gridRatio(look);
    // int() cuts off the fraction: a height of 230 at a ratio of 1.25 is 287.5 and becomes 287.
    grid_->setFixedSize(int(spec.width * ratio), int(spec.height * ratio));
    column->addWidget(grid_);
    // Keeps the table's pointer on the row chosen in the grid. The cursor is null until refresh()
    // binds one, hence the second test.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                if (now.isValid() && model_->cursor())
                    model_->cursor()->goPosition(now.row());
            });

    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    addBlockButtons(this, buttons, spec.table, grid_,
                    {[this] { save(); }, [this] { remove(); }, [this] { add(); }, [this] { removeAll(); }});
    column->addStretch(1);
}

QStringList RuleTableBlock::fields() const
{
    QStringList out;
    for (const RuleColumn &c : spec_.columns)
        out << c.field;
    return out;
}

store::Cursor &RuleTableBlock::table()
{
    return seriesRuleTable(spec_.slot, spec_.table);
}

void RuleTableBlock::refresh()
{
    store::Cursor &c = table();
    // Taken right after table() has set the filter, so it covers the series now on show; first()
    // then puts the pointer on a known row.
    read_.take(c);
    c.first();
    QList<documents::DocumentGridModel::Column> columns;
    QList<int> widths;
    for (const RuleColumn &rc : spec_.columns) {
        columns << documents::DocumentGridModel::Column{rc.caption, rc.field};
        widths << rc.width;
        // Both rules are set for false as well as true, so a refresh leaves no older setting
        // behind for these fields.
        model_->setSignAllowed(rc.field, rc.sign);
        model_->setShareOfWhole(rc.field, rc.share);
    }
    model_->bind(&c, columns);
    applyGridLook(grid_, look_, widths);
    showCurrentRow();
}

// The grid's row is the table's current row (another page may have moved the pointer).
void RuleTableBlock::syncCurrentRow()
{
    // Goes from grid to table, the opposite way to showCurrentRow(). With no current cell the
    // pointer goes to the first row.
    store::Cursor &c = table();
    const QModelIndex at = grid_->currentIndex();
    if (at.isValid())
        c.goPosition(at.row());
    else
        c.first();
}

void RuleTableBlock::showCurrentRow()
{
    store::Cursor *c = model_->cursor();
    const int row = c && c->onRow() ? c->position() : -1;
    // The column is kept so that the user stays in it after a step; without a current cell the
    // column is -1 and becomes 0.
    const int col = std::max(0, grid_->currentIndex().column());
    if (row >= 0)
        grid_->setCurrentIndex(model_->index(row, col));
    else
        grid_->selectionModel()->clearCurrentIndex();
}

void RuleTableBlock::save()
{
    store::Cursor &c = table();
    // The outcome is not passed on. A caller that must know whether the rows were stored asks
    // unsaved() afterwards, as settleUnsavedRules() does.
    commitMixTable(c, window(), &read_);
    model_->rowsReread();
    showCurrentRow();
}

bool RuleTableBlock::unsaved() const
{
    // Looks at the slot directly and not through table(), so that asking neither opens the table
    // nor sets its filter. The alias is compared in case the slot holds another table, whose
    // pending rows are not this block's.
    store::Session &s = shell::session();
    return s.isOpen(spec_.slot) && s.slot(spec_.slot).alias().compare(spec_.table, Qt::CaseInsensitive) == 0
           && s.slot(spec_.slot).hasPending();
}

void RuleTableBlock::revert()
{
    if (!unsaved())
        return;
    shell::session().slot(spec_.slot).revert();
    // The model has to be told, or the grid would go on showing the dropped values.
    model_->rowsReread();
}

// Returns true when the window may go on: nothing was pending, or the changes were stored or
// dropped. Cancel and a refused save return false.
bool settleUnsavedRules(QWidget *window)
{
    // The blocks are collected first, so the user is asked once for the whole window and not once
    // per table.
    QList<RuleTableBlock *> unsaved;
    for (RuleTableBlock *block : window->findChildren<RuleTableBlock *>())
        if (block->unsaved())
            unsaved << block;
    if (unsaved.isEmpty())
        return true;
    // Rows typed and not saved are not dropped unasked, as the tolerance editor asks.
    const documents::Answer answer = documents::documentPrompter().ask(
        window, window->windowTitle(), QStringLiteral("변경한 기준치를 저장하시겠습니까?"), documents::Answer::Yes);
    if (answer == documents::Answer::Cancel)
        return false;
    for (RuleTableBlock *block : std::as_const(unsaved)) {
        if (answer == documents::Answer::No) {
            block->revert();
            continue;
        }
        block->save();
        // Blocks stored earlier in the loop stay stored. If the second of three is refused, the
        // first is saved and the third has not been tried.
        if (block->unsaved())
            return false;  // the lock refused it: "저장 대기", the window stays
    }
    return true;
}

void RuleTableBlock::remove()
{
    if (!confirmed(window(), QStringLiteral("삭제"), spec_.deleteQuestion))
        return;
    // Done after the question, so that the row deleted is the one the grid marks at that moment.
    syncCurrentRow();
    deleteCurrentRuleRow(table(), window(), &read_);
    model_->rowsReread();
    showCurrentRow();
}

void RuleTableBlock::add()
{
    store::Cursor &c = table();
    appendRuleRow(c, spec_.start, fields(), window(), &read_);
    model_->rowsReread();
    showCurrentRow();
}

void RuleTableBlock::removeAll()
{
    store::Cursor &c = table();
    // The cursor already carries the series filter, so the count in the question is meant for this
    // series and not the whole table.
    if (!confirmDeleteAll(window(), spec_.title, c.count()))
        return;
    replaceSeriesRows(c, spec_.start, fields(), window(), &read_);
    model_->rowsReread();
    showCurrentRow();
}

// --- pages --------------------------------------------------------------------------------

RuleTablesPage::RuleTablesPage(const QString &className, const QList<RuleBlockSpec> &blocks, GridLook look,
                               bool referenceButtons, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(className);
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < blocks.size(); ++i) {
        auto *block = new RuleTableBlock(blocks[i], look, this);
        blocks_ << block;
        // Two blocks to a line: block 2 goes to row 1, column 0, and block 3 beside it.
        grid->addWidget(block, i / 2, i % 2);
    }
    if (referenceButtons) {
        // The building and the civil formula's reference forms, opened by name (a form that is
        // not registered opens nothing).
        const std::pair<const char *, const char *> refs[] = {{"참고자료1", "wb건축참고"}, {"참고자료2", "wb토목참고"}};
        // Uses the first two blocks, so a page with reference buttons needs at least two, the
        // building formula first and the civil one second.
        for (int i = 0; i < 2; ++i) {
            auto *b = new QPushButton(QStringLiteral("참고자료"), blocks_[i]);
            b->setObjectName(QString::fromUtf8(refs[i].first));
            // Index 3 lies behind the title, the grid and the button row and before the stretch,
            // so the button sits directly under the others.
            static_cast<QVBoxLayout *>(blocks_[i]->layout())->insertWidget(3, b);
            const QString form = QString::fromUtf8(refs[i].second);
            // The reference form is modal: the page waits for it and then shows the rows it added.
            connect(b, &QPushButton::clicked, this, [this, form] {
                QPointer<QWidget> opened = shell::openFormOver(form, window());
                if (!opened)
                    return;
                QEventLoop wait;
                // The wait ends when the form is destroyed, so the form must delete itself on
                // closing; merely hiding it would leave the loop running.
                connect(opened, &QObject::destroyed, &wait, &QEventLoop::quit);
                if (opened)
                    wait.exec();
                refreshHost(this);
            });
        }
    }
    // Row 2 and column 2 lie outside the two by two blocks and take up the spare room, which keeps
    // the blocks at the top left.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    // Registered by name because refreshHost() calls it that way, without knowing the page's type.
    ui::setFormMethod(this, QStringLiteral("refresh"), [this] { refresh(); });
}

void RuleTablesPage::refresh()
{
    for (RuleTableBlock *b : blocks_)
        b->refresh();
}

RuleTableBlock *RuleTablesPage::block(const QString &table) const
{
    for (RuleTableBlock *b : blocks_)
        if (b->spec().table == table)
            return b;
    return nullptr;
}

namespace {

// insert() replaces an existing key, so a block's own values win over the three defaults. For
// Dewcip the row gets size 25, ihgd 0 and mhgd 50 together with aa 0.34, bb 0.61 and cc 32.
QVariantMap startRow(const QVariantMap &values)
{
    QVariantMap row{{QStringLiteral("size"), 25}, {QStringLiteral("ihgd"), 0}, {QStringLiteral("mhgd"), 50}};
    for (auto it = values.begin(); it != values.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// "골재", "이상", "미만" with their widths, then the block's own columns.
QList<RuleColumn> bandColumns(int size, int low, int high, const QList<RuleColumn> &values)
{
    QList<RuleColumn> out{{QStringLiteral("골재"), QStringLiteral("size"), size},
                          {QStringLiteral("이상"), QStringLiteral("ihgd"), low},
                          {QStringLiteral("미만"), QStringLiteral("mhgd"), high}};
    out << values;
    return out;
}

// Name and slot come from the same RuleTable value, which keeps the pairing that seriesRuleTable()
// relies on.
RuleBlockSpec blockOf(RuleTable table, const char *title, QList<RuleColumn> columns, const QVariantMap &start,
                      const QString &question, int width, int height)
{
    return {ruleTableName(table), ruleTableSlot(table), QString::fromUtf8(title), std::move(columns),
            startRow(start), question, width, height};
}

}  // namespace

QList<RuleBlockSpec> wcDeviationBlocks(GridLook look)
{
    const bool ws = look == GridLook::Workspace;
    const QString question = ws ? QStringLiteral("데이타를 삭제 합니까?") : QStringLiteral("데이타를 삭제가 합니까?");
    const RuleColumn k{QStringLiteral("K강도"), QStringLiteral("cc"), ws ? 55 : 35};
    // The last value allows a sign. Formula terms need it, as the civil block's start value of
    // -7.4 for aa shows.
    const RuleColumn numerator{QStringLiteral("분자"), QStringLiteral("bb"), ws ? 60 : 40, true};
    const RuleColumn denominator{QStringLiteral("분모"), QStringLiteral("aa"), ws ? 60 : 40, true};
    const int w1 = ws ? 380 : 250, w3 = ws ? 300 : 230, h = ws ? 230 : 150;
    const int b1 = ws ? 55 : 30, b1high = ws ? 55 : 35, b2 = ws ? 60 : 35, b3 = ws ? 55 : 35;
    const int v2 = ws ? 75 : 50, v3 = ws ? 60 : 40;
    // The order is also the layout, and the reference buttons depend on it. The Estimation look
    // shows 분모 before 분자, but the fields stay the same: aa for 분모 and bb for 분자.
    return {
        blockOf(RuleTable::Dewcip, "W/C비 공식(건축)",
                bandColumns(b1, b1, b1high, ws ? QList<RuleColumn>{k, numerator, denominator}
                                               : QList<RuleColumn>{k, denominator, numerator}),
                {{"aa", 0.34}, {"bb", 0.61}, {"cc", 32}}, question, w1, h),
        blockOf(RuleTable::Tewcip, "W/C비 공식(토목)",
                bandColumns(b2, b2, b2, {{"A", "aa", v2, true}, {"B", "bb", v2, true}}), {{"aa", -7.4}, {"bb", 16.2}}, question,
                w1, h),
        blockOf(RuleTable::Bdgs, "표준편차",
                bandColumns(b3, b3, b3, {{QStringLiteral("할증"), "hjgs", v3}, {QStringLiteral("편차"), "hvgs", v3}}),
                {{"hjgs", 1.15}, {"hvgs", 3}}, question, w3, h),
        blockOf(RuleTable::Deairon, "공기량보정",
                bandColumns(b3, b3, b3, {{"W/SA", "aa", v3}, {QStringLiteral("체적"), "bb", v3}}),
                {{"aa", 4.5}, {"bb", 4}}, question, w3, h),
    };
}

QList<RuleBlockSpec> aggregateUseBlocks(GridLook look)
{
    const bool ws = look == GridLook::Workspace;
    const QString question = QStringLiteral("데이타를 삭제가 합니까?");
    const int h = ws ? 230 : 150;
    const int fb = ws ? 45 : 30, fv = ws ? 55 : 40;
    const int db = ws ? 75 : 35, dv = ws ? 80 : 50;
    // In the Estimation look G3 and G4 get width 0, which applyGridLook() turns into the default
    // width.
    const int tb = ws ? 45 : 35, tv = 40, tlate = ws ? 40 : 0;
    const int ab = ws ? 70 : 35, av = ws ? 95 : 40;
    // The amount columns pass false and true, so they take no sign and are held to a share of the
    // whole. The 보정 columns pass only the sign, since a correction may go either way.
    return {
        blockOf(RuleTable::Fly, "C2,C3,C4사용량",
                bandColumns(fb, fb, fb, {{"C2", "flyc2", fv, false, true}, {"C3", "flyc3", fv, false, true},
                                         {"C4", "flyc4", fv, false, true}}),
                {{"flyc2", 0}, {"flyc3", 0}, {"flyc4", 0}}, question, ws ? 325 : 250, h),
        blockOf(RuleTable::Deslw2, "슬럼프보정", bandColumns(db, db, db, {{QStringLiteral("보정"), "aa", dv, true}}),
                {{"aa", 0}}, question, ws ? 325 : 250, h),
        blockOf(RuleTable::Teslw2, "G1,G2,G3사용량",
                bandColumns(tb, tb, tb,
                            {{"G1", "aa", tv, false, true}, {"G2", "bb", tv, false, true},
                             {"G3", "cc", tlate, false, true}, {"G4", "dd", tlate, false, true}}),
                {{"aa", 0}, {"bb", 0}, {"cc", 0}, {"dd", 0}}, question, ws ? 320 : 230, h),
        blockOf(RuleTable::Teairon, "온도보정", bandColumns(ab, ab, ab, {{QStringLiteral("보정"), "aa", av, true}}),
                {{"aa", 0}}, question, ws ? 320 : 230, h),
    };
}

void registerRuleTablePages()
{
    // The first flag picks the W/C and deviation blocks over the aggregate ones, and the second
    // adds the reference buttons, which fit only the first set because they open the building and
    // civil formula forms.
    const std::tuple<const char *, bool, GridLook, bool> pages[] = {
        {"page3", true, GridLook::Workspace, true},
        {"nasa_page5", true, GridLook::Estimation, false},
        {"page4", false, GridLook::Workspace, false},
        {"nasa_page6", false, GridLook::Estimation, false},
    };
    for (const auto &[name, wc, look, refs] : pages) {
        const QString className = QString::fromLatin1(name);
        // The lambda copies its values because it runs later, when the page is opened; the blocks
        // are built then and not at registration.
        ui::RibbonPageRegistry::registerClass(className, [=](QWidget *parent) -> QWidget * {
            return new RuleTablesPage(className, wc ? wcDeviationBlocks(look) : aggregateUseBlocks(look), look, refs,
                                      parent);
        });
    }
}

}  // namespace vmz::mix
