/*
 * Presents the rows of one store table as a grid in which a lot can be picked, copied or edited,
 * and carries the picked lot into a test document. fill() rebuilds the grid from the cursor and
 * notes in recnos_ which record stands in which grid row; user actions come back through moveTo(),
 * which puts the cursor on that record before it is read or written. Changes wait in the cursor
 * until commitRegister() saves them on closing. filling_ keeps the signals of a rebuild from being
 * taken for typing. lot_input() works apart from the dialog and relies on the cursor still
 * standing on the chosen lot.
 */
#include "documents/LotList.h"

#include "documents/RecordBrowser.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vmz::documents {
namespace {

using shell::pv;

// Used by lot_input() alone; the dialog goes through slot_, which the Library kind points at
// another table.
constexpr int kLotSlot = 6;
// The mix table is optional here: both methods that use this slot return at once when it is not
// open.
constexpr int kMixSlot = 50;
constexpr int kRowHeight = 25;

// The fields a copy of a lot carries.
const QStringList kCopied = {"tno",  "agg",  "tdate", "cdate",    "nap",     "ndate",  "ndate1", "lot",    "man",
                             "cman", "hman", "sanji", "nap_code", "sa_code", "j_code", "m_code", "c_code", "h_code"};

// Slot of the master table a column takes its codes from. An unlisted name, the empty one
// included, falls through to 5, so callers must rule out plain columns first; fill() does so by
// testing master.isEmpty().
int masterSlot(const QString &master)
{
    if (master == u"JONG")
        return 4;
    if (master == u"GORAE")
        return 2;
    if (master == u"MAN")
        return 3;
    return 5;  // SANJI
}

// GORAE keeps its name in another field than the other masters, so both the combo labels and the
// name lookup ask here.
QString masterName(const QString &master)
{
    return master == u"GORAE" ? QStringLiteral("goname") : QStringLiteral("name");
}

// Text of a stored value as the grid shows it. Dates and doubles get the program's own formats;
// other values lose only trailing blanks, so leading ones stay visible. cellEdited() has to turn
// this text back into the field's type.
QString cellText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return text::dateText(v.toDate());
    if (v.typeId() == QMetaType::Double)
        return text::plainNumber(v.toDouble());
    return text::trimRight(v.toString());
}

}  // namespace

// Picks the column set for the kind, fills the grid, then connects the signals. The order matters:
// slot_ and columns_ must be settled before fill(), and the first fill takes place before a
// handler is attached.
LotList::LotList(LotListKind kind, store::Session &session, QWidget *parent)
    : QDialog(parent), kind_(kind), session_(session)
{
    setObjectName(kind == LotListKind::Incoming  ? QStringLiteral("수입로트리스트검사")
                  : kind == LotListKind::Library ? QStringLiteral("수입검사로트번호1")
                                                 : QStringLiteral("로트리스트_검사"));
    setWindowTitle(QStringLiteral("Form1"));
    setModal(true);
    if (kind == LotListKind::Incoming) {
        // An entry is field, heading, master, name field. With {"j_code", "규 격", "JONG", "agg"}
        // the cell shows j_code and offers the JONG rows; a choice writes the code to j_code and
        // the name to agg. An empty master gives a plain text cell.
        columns_ = {{"tno", "로트번호", {}, {}},        {"j_code", "규 격", "JONG", "agg"},
                    {"nap_code", "납품처", "GORAE", "nap"}, {"ndate", "입고일자1", {}, {}},
                    {"ndate1", "입고일자2", {}, {}},    {"lot", "로트크기", {}, {}},
                    {"cdate", "채취일자", {}, {}},      {"tdate", "시험일자", {}, {}},
                    {"c_code", "채취자", "MAN", "cman"}, {"m_code", "시험자", "MAN", "man"},
                    {"h_code", "확인자", "MAN", "hman"}, {"sa_code", "채취장소", "SANJI", "sanji"}};
    } else if (kind == LotListKind::Library) {
        // The older library's lot grid over the table selected when it is made: the first four
        // columns take typing, the others show their field only.
        slot_ = session.selected();
        columns_ = {{"tno", "로트번호", {}, {}},       {"agg", "종류", {}, {}},
                    {"nap", "납품처", {}, {}},         {"ndate", "입고일자1", {}, {}},
                    {"ndate1", "입고일자2", {}, {}, true}, {"lot", "로트크기", {}, {}, true},
                    {"tdate", "시험일자", {}, {}, true},   {"cdate", "채취일자", {}, {}, true},
                    {"man", "시험자", {}, {}, true},       {"cman", "채취자", {}, {}, true},
                    {"hman", "확인자", {}, {}, true},      {"jangso", "채취장소", {}, {}, true}};
        // Undoes the setModal(true) above for this kind only.
        setModal(false);
    } else {
        // Unlike the incoming list, this one has the msx and sno columns, and leaving one of their
        // cells triggers seriesFilter() or mixLookUp().
        columns_ = {{"tno", "로트번호", {}, {}},  {"j_code", "골재", "JONG", "agg"}, {"nap_code", "현장명", "GORAE", "nap"},
                    {"msx", "종류", {}, {}},      {"sno", "S.NO", {}, {}},        {"type", "규격", {}, {}},
                    {"lot", "출하량", {}, {}},    {"cdate", "채취일자", {}, {}},  {"GONGNO", "공시체번호", {}, {}},
                    {"sl", "슬럼프", {}, {}},     {"yum", "염화물", {}, {}},      {"air", "공기량", {}, {}},
                    {"s71", "7일", {}, {}},       {"s72", "7일", {}, {}},         {"s73", "7일", {}, {}},
                    {"s21", "28일", {}, {}},      {"s22", "28일", {}, {}},        {"s23", "28일", {}, {}},
                    {"ondo", "온 도", {}, {}},    {"cno", "차량No", {}, {}},      {"ctime", "시  간", {}, {}}};
    }
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setColumnCount(int(columns_.size()));
    for (int c = 0; c < columns_.size(); ++c)
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(columns_[c].heading));
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // A double-click is the copy of a lot, not an edit: typing edits a cell.
    grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Two filters are needed because Qt delivers key presses to the grid itself but mouse events
    // to its viewport; eventFilter() tells them apart by the watched object.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    resize(1100, 520);

    // 1 means the masters are searched in code order, 0 in name order. The value is global, so
    // opening a list resets what an earlier list had toggled.
    pv().R_마우스 = 1;
    store::Cursor &lots = session_.slot(slot_);
    // Ordered by code and placed on the last row, so the list opens at the end of the register.
    // The Library kind leaves the order and the current row of the table as it found them.
    if (kind_ != LotListKind::Library) {
        lots.setOrder(QStringLiteral("코드별"));
        lots.last();
    }
    fill();
    connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) { cellEdited(row, column); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column, int oldRow, int oldColumn) {
        if (filling_)
            return;
        // Leaving the mix code or the series cell looks the mix up / filters the mixes.
        if (oldRow == row || oldRow >= 0) {
            // Both look-ups read the lot under the cursor, so the cursor must first return to the
            // row being left; the moveTo(row) further down then takes it to the new row.
            if (oldColumn >= 0 && oldColumn < columns_.size() && kind_ == LotListKind::General) {
                moveTo(oldRow);
                if (columns_[oldColumn].field == u"sno")
                    mixLookUp();
                else if (columns_[oldColumn].field == u"msx")
                    seriesFilter();
            }
        }
        // Keeps the cursor in step with the grid. A row of -1, which Qt reports when no cell is
        // current, leaves the cursor where it was.
        if (row >= 0)
            moveTo(row);
        (void)column;
    });
    // Only the lot-number column adds a lot. On a master column the double-click flips R_마우스
    // between 1 and 0, which codeChosen() reads at the next choice.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        moveTo(row);
        if (kind_ == LotListKind::Library)
            return;
        if (columns_[column].field != u"tno") {
            // A double-click on a list column toggles the master order, but the site list
            // of the general inspection always looks the customers up by name.
            if (!columns_[column].master.isEmpty() &&
                !(kind_ == LotListKind::General && columns_[column].master == u"GORAE"))
                pv().R_마우스 = pv().R_마우스.number() == 1 ? 0 : 1;
            return;
        }
        // In the general list a double-click on the last lot starts an empty one, while on an
        // earlier lot it copies that lot. The incoming list copies in both cases.
        if (kind_ == LotListKind::General && atEnd())
            appendBlank();
        else
            copyAndAppend();
    });
}

// True on the last row and also when there is no current row, as in an empty register. Positions
// count from 0, so with 5 lots the last is position 4.
bool LotList::atEnd() const
{
    const store::Cursor &lots = session_.slot(slot_);
    return !lots.onRow() || lots.position() == lots.count() - 1;
}

// Rebuilds the grid from the cursor and leaves the cursor on the record it had. It must run after
// a change that adds rows or writes fields behind the grid's back, because the cells hold copies
// of the values.
void LotList::fill()
{
    // setItem() and setCurrentCell() raise the same signals as the user does. While this is true
    // cellEdited() and the current-cell handler return at once, so filling neither writes values
    // back nor moves the cursor. The guard restores the former value on leaving the method.
    const QScopedValueRollback guard(filling_, true);
    store::Cursor &lots = session_.slot(slot_);
    const qint64 current = lots.recno();
    // Grid row n belongs to record recnos_[n]. The list is rebuilt together with the rows; if the
    // two got out of step, moveTo() would send an edit to another lot.
    recnos_.clear();
    grid_->clearContents();
    grid_->setRowCount(lots.count());
    for (int pos = 0; pos < lots.count(); ++pos) {
        const qint64 recno = lots.recnoAt(pos);
        recnos_ << recno;
        for (int c = 0; c < columns_.size(); ++c) {
            const Column &col = columns_[c];
            // A column whose field the table lacks is still shown, but empty and, as a plain cell,
            // closed to typing.
            const QString shown = lots.hasField(col.field) ? cellText(lots.valueOf(recno, col.field)) : QString();
            if (col.master.isEmpty()) {
                auto *item = new QTableWidgetItem(shown);
                if (col.readOnly || !lots.hasField(col.field))
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (col.field == u"tno" && kind_ != LotListKind::Library)
                    item->setToolTip(
                        QStringLiteral("여기를 더블클릭 하거나 아래방향 화살키를 누르면 추가로 입력 할 수 있습니다!!!"));
                grid_->setItem(pos, c, item);
                continue;
            }
            // Master columns get a widget instead of an item, which is why item() is null for them
            // in cellEdited().
            auto *combo = new QComboBox(grid_);
            combo->setObjectName(col.field);
            combo->setEditable(true);
            const store::Cursor &master = session_.slot(masterSlot(col.master));
            for (int m = 0; m < master.count(); ++m) {
                const qint64 r = master.recnoAt(m);
                // The entry reads as code, two blanks, name, while the bare code travels as item
                // data, so a choice never has to be parsed out of the label.
                const QString code = text::trimBoth(master.valueOf(r, u"code").toString());
                combo->addItem(code + QStringLiteral("  ") + text::trimBoth(master.valueOf(r, masterName(col.master)).toString()),
                               code);
            }
            // Qt selects the first entry added to an empty combo box. Clearing the index and
            // setting the text shows what the lot really holds, even a code the master does not
            // have.
            combo->setCurrentIndex(-1);
            combo->setEditText(shown);
            // activated fires only for a choice by the user, not for the index set above. The row
            // is worked out from the combo's place in the viewport when the choice is made; the
            // column is fixed when the combo is built.
            connect(combo, &QComboBox::activated, this, [this, combo, c](int index) {
                const int row = grid_->indexAt(combo->pos()).row();
                codeChosen(row, c, combo->itemData(index).toString());
            });
            grid_->setCellWidget(pos, c, combo);
        }
    }
    // Found again by record number, since a lot's position may have shifted. If the record is no
    // longer listed, indexOf gives -1 and no cell is made current.
    const int at = int(recnos_.indexOf(current));
    if (at >= 0)
        grid_->setCurrentCell(at, 0);
    lots.go(current);
}

// Returns -1 when the cursor's record is not among the rows last filled.
int LotList::gridRowOfCurrent() const
{
    return int(recnos_.indexOf(session_.slot(slot_).recno()));
}

// Puts the cursor on the lot shown in this grid row. A row outside the grid is ignored, so the
// cursor then keeps its place.
void LotList::moveTo(int row)
{
    if (row >= 0 && row < recnos_.size())
        session_.slot(slot_).go(recnos_[row]);
}

// Appends a new lot carrying the kCopied fields of the current one, or a blank lot when there is
// no current row to copy.
void LotList::copyAndAppend()
{
    store::Cursor &lots = session_.slot(slot_);
    if (!lots.onRow()) {
        appendBlank();
        return;
    }
    // The values are gathered before the append, because afterwards the cursor stands on the new
    // row and the source could no longer be read through value().
    QVariantMap copy;
    for (const QString &field : kCopied)
        copy.insert(field, lots.value(field));
    // This also sets the new RNO. As RNO is not in kCopied, the loop below does not overwrite it
    // with the source's number.
    appendBlank();
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        lots.setValue(it.key(), it.value());
    // appendBlank() already filled the grid, but before the copied values were set, so it has to
    // be filled again.
    fill();
}

// Appends an empty lot, numbers it and shows it as the current row.
void LotList::appendBlank()
{
    store::Cursor &lots = session_.slot(slot_);
    // The next lot row number, so the new lot stands last in the register's order.
    double last = 0;
    // The highest RNO is searched rather than the rows counted, so gaps do no harm: with 1, 2 and
    // 7 the new lot gets 8, and with no rows it gets 1.
    for (int pos = 0; pos < lots.count(); ++pos)
        last = std::max(last, lots.valueOf(lots.recnoAt(pos), u"RNO").toDouble());
    lots.append();
    lots.setValue(u"RNO", last + 1);
    fill();
}

// Writes a typed cell into its lot. The grid is not refilled here, so the cell keeps the text as
// typed until the next fill().
void LotList::cellEdited(int row, int column)
{
    if (filling_ || row < 0 || column >= columns_.size())
        return;
    // Cells with a combo have no item; their choices are written by codeChosen().
    QTableWidgetItem *item = grid_->item(row, column);
    if (!item)
        return;
    moveTo(row);
    store::Cursor &lots = session_.slot(slot_);
    const store::FieldDef *def = lots.definition().field(columns_[column].field);
    if (!def || !lots.onRow())
        return;
    // The text is turned into the type the table defines for the field; a type not named below
    // receives the plain text.
    QVariant value = item->text();
    if (def->type == store::FieldType::Date)
        value = text::dateFromText(item->text());
    else if (def->type == store::FieldType::Numeric || def->type == store::FieldType::Integer)
        value = text::leadingNumber(item->text());
    documents::setIfChanged(lots, columns_[column].field, value);
}

// Writes a code chosen in a master column, and the name belonging to it, into the lot of that row.
void LotList::codeChosen(int row, int column, const QString &code)
{
    moveTo(row);
    const Column &col = columns_[column];
    store::Cursor &master = session_.slot(masterSlot(col.master));
    // With R_마우스 at 1 the incoming list searches by code, at 0 by name. The GORAE column of the
    // general list goes by name whatever the flag says.
    const bool byCode = pv().R_마우스.number() == 1 && !(kind_ == LotListKind::General && col.master == u"GORAE");
    master.setOrder(byCode ? QStringLiteral("코드별")
                           : (col.master == u"GORAE" ? QStringLiteral("거래처별") : QStringLiteral("이름별")));
    QString name;
    // The match is by prefix and the first hit counts, so the order set above can decide which row
    // supplies the name. Without a hit the name stays empty, and the lot's name field is then
    // emptied along with the new code.
    if (master.locateWhere([&code](const store::Cursor &c) { return text::prefixEquals(c.text(u"code"), code); }))
        name = text::trimBoth(master.text(masterName(col.master)));
    store::Cursor &lots = session_.slot(slot_);
    if (lots.onRow()) {
        documents::setIfChanged(lots, col.field, code);
        documents::setIfChanged(lots, col.nameField, name);
    }
    // The name went into a field that has no column of its own to be typed in here, and the code
    // cell must show the stored code in place of the entry's label, hence the refill.
    fill();
}

// Completes the lot from the mix its sno names: the code, and a specification text joined from
// gmax, hcgd and slmp with hyphens. If no mix has that code the user picks one in a browser;
// cancelling leaves the lot untouched.
void LotList::mixLookUp()
{
    if (!session_.isOpen(kMixSlot))
        return;
    store::Cursor &lots = session_.slot(slot_);
    store::Cursor &mixes = session_.slot(kMixSlot);
    const double sno = lots.number(u"sno");
    // Searches only the mixes the cursor currently lists, so a filter left by seriesFilter()
    // narrows the look-up to that series.
    if (!mixes.locateWhere([sno](const store::Cursor &c) { return c.number(u"code") == sno; })) {
        QList<RecordBrowser::Column> all;
        for (const QString &field : mixes.fieldNames())
            all.append({field, 10, field});
        RecordBrowser browser(mixes, all, QStringLiteral("MDESIGN"), this);
        if (!browser.browse())
            return;
    }
    // Matters after the browser: the lot takes over the code of the mix that is now current, in
    // place of the one that was not found.
    documents::setIfChanged(lots, u"sno", mixes.number(u"code"));
    documents::setIfChanged(lots, u"type",
                            text::trimBoth(mixes.text(u"gmax")) + QStringLiteral("-") +
                                text::fixedNumber(mixes.number(u"hcgd"), 3, 0) + QStringLiteral("-") +
                                text::fixedNumber(mixes.number(u"slmp"), 3, 0));
    // The browser and the look-up worked on another table, so slot 1 is selected again and the
    // global position is set to its record.
    session_.select(1);
    if (session_.isOpen(1))
        pv().현레코드위치 = double(session_.slot(1).recno());
    fill();
}

// Limits the mix table to the series typed in the lot. The filter is not lifted here, so later
// look-ups in slot 50 see this series only.
void LotList::seriesFilter()
{
    if (!session_.isOpen(kMixSlot))
        return;
    store::Cursor &mixes = session_.slot(kMixSlot);
    const double series = text::leadingNumber(session_.slot(slot_).text(u"msx"));
    // Compared as numbers on both sides, so a series matches regardless of how its digits are
    // padded.
    mixes.setFilter(QStringLiteral("vmz_val(msx) = ?"), {series});
    mixes.first();
    session_.select(1);
    if (session_.isOpen(1))
        pv().현레코드위치 = double(session_.slot(1).recno());
}

// Handles the two ways of adding a lot that have no grid signal: the down arrow in the lot-number
// cell and a double-click outside the cells.
bool LotList::eventFilter(QObject *watched, QEvent *event)
{
    if (kind_ == LotListKind::Library)  // it handles no event of its own
        return QDialog::eventFilter(watched, event);
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The down arrow in the lot-number cell adds a copy, as its tooltip says.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && grid_->currentColumn() == 0) {
            // The copy is taken from the cursor, so it is first placed on the row the user sees as
            // current. Returning true keeps the grid from also moving down.
            moveTo(grid_->currentRow());
            copyAndAppend();
            return true;
        }
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Outside the cells: a blank row at the register's end.
        if (!grid_->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid()) {
            if (atEnd())
                appendBlank();
            // Consumed even when nothing was appended. A double-click on a cell gets past this
            // block and arrives as cellDoubleClicked.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Saves the pending changes once per dialog. The flag is set before the attempt, so a refusal is
// told a single time, and the cursor is put back on the chosen lot because the caller reads it
// after closing.
void LotList::commitRegister()
{
    if (committed_)
        return;
    committed_ = true;
    store::Cursor &lots = session_.slot(slot_);
    const qint64 current = lots.recno();
    if (!lots.hasPending())
        return;
    const documents::SaveResult result = documents::saveTable(lots);
    if (result.status == documents::SaveResult::Status::Pending)
        documents::documentPrompter().inform(this, QStringLiteral("로트"),
                                             QStringLiteral("로트 대장을 저장하지 못했습니다. 다른 곳에서 쓰고 있습니다."));
    lots.go(current);
}

// Qt's own closeEvent rejects the dialog, which leads on to done(); a dialog ended by a key
// reaches done() directly. Both therefore call commitRegister(), and committed_ makes the second
// call do nothing.
void LotList::closeEvent(QCloseEvent *event)
{
    commitRegister();
    QDialog::closeEvent(event);
}

void LotList::done(int result)
{
    commitRegister();
    QDialog::done(result);
}

// Does nothing unless both the document table and the register are open.
void lot_input(store::Session &session)
{
    if (!session.isOpen(1) || !session.isOpen(kLotSlot))
        return;
    store::Cursor &lots = session.slot(kLotSlot);
    store::Cursor &work = session.slot(1);
    if (work.onRow()) {
        for (const store::FieldDef &lotField : lots.definition().fields) {
            if (lotField.name.compare(QLatin1String("RNO"), Qt::CaseInsensitive) == 0)
                continue;
            // A field is taken over only if the document has one of the same name and type; others
            // are passed over silently.
            const store::FieldDef *testField = work.definition().field(lotField.name);
            if (!testField || testField->type != lotField.type)
                continue;
            // With no current lot a null value is passed, so the matching fields of the document
            // are emptied rather than left with an earlier lot's values.
            documents::setIfChanged(work, testField->name, lots.onRow() ? lots.value(lotField.name) : QVariant());
        }
    }
    session.select(1);
    pv().현레코드위치 = double(work.recno());
    // The form's own s_save goes first; the table is saved directly only when no object offers
    // that method.
    if (!ui::callFormMethod(pv().form_name.object(), QStringLiteral("s_save")))
        documents::saveTable(work);
}

}  // namespace vmz::documents
