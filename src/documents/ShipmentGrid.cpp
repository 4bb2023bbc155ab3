/*
 * Fills the two plant grids beside a document and keeps them in step with its date box. Rows
 * travel as field-to-value maps: a program reads them into a list that outlives the call, hands
 * them to PlantGrid::showRows, and the model looks up each cell by its column's field name. A move
 * to another row comes back through rowChosen, which sets the record position of the orders. The
 * programs share the pv() globals and table slot 1, and the focus watch must save the document's
 * date before the inspection rows are read, because their query takes the date from the document.
 */
#include "documents/ShipmentGrid.h"

#include "documents/DateField.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QDateEdit>
#include <QEvent>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace vmz::documents {

using shell::pv;

// The field names have to match the keys made by shipmentFields(), apart from case; a name without
// a matching key finds no value.
QList<PlantColumn> shipmentColumns()
{
    return {{QStringLiteral("일자"), QStringLiteral("date"), 65},  {QStringLiteral("No."), QStringLiteral("code"), 25},
            {QStringLiteral("거래처"), QStringLiteral("nap"), 75}, {QStringLiteral("현장"), QStringLiteral("hjang"), 70},
            {QStringLiteral("코드"), QStringLiteral("sno"), 35},   {QStringLiteral("규격"), QStringLiteral("type"), 60},
            {QStringLiteral("예정"), QStringLiteral("ye"), 50},    {QStringLiteral("출하"), QStringLiteral("ch"), 50}};
}

QList<PlantColumn> inspectionColumns()
{
    QList<PlantColumn> c{{QStringLiteral("일자"), QStringLiteral("tdate"), 70},
                         {QStringLiteral("슬럼"), QStringLiteral("sl"), 50},
                         {QStringLiteral("공기"), QStringLiteral("air"), 50},
                         {QStringLiteral("염화"), QStringLiteral("yum"), 50}};
    // For these six the heading is the field name itself; the model lowercases it for the look-up,
    // so "S71" finds the value stored under "s71".
    for (const char *s : {"S71", "S72", "S73", "S281", "S282", "S283"})
        c.push_back({QString::fromLatin1(s), QString::fromLatin1(s), 50});
    return c;
}

// --- model ---------------------------------------------------------------------------------

PlantRowsModel::PlantRowsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void PlantRowsModel::setColumns(const QList<PlantColumn> &columns)
{
    // A full reset, since the number of columns may change; attached views lose their current row
    // with it, which is why showRows() sets the current row last.
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

void PlantRowsModel::setRows(const QList<QVariantMap> &rows)
{
    beginResetModel();
    rows_.clear();
    for (const QVariantMap &r : rows) {
        QVariantMap lower;
        // Keys are lowered here and the field name is lowered in data(), so the two meet whatever
        // case the source used. Two keys differing only in case would collapse into one.
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            lower.insert(it.key().toLower(), it.value());
        rows_.push_back(lower);
    }
    // A mark past the new end is dropped: with row 4 marked and three new rows it becomes -1. A
    // mark still in range stays at its place, though another record may now stand there.
    if (marked_ >= rows_.size())
        marked_ = -1;
    endResetModel();
}

void PlantRowsModel::setMarked(int row)
{
    const int old = marked_;
    marked_ = row >= 0 && row < rows_.size() ? row : -1;
    // Both the row that loses the mark and the one that gains it need repainting; either may be
    // -1, and the old one is checked against the present row count.
    for (int r : {old, marked_})
        if (r >= 0 && r < rows_.size())
            emit dataChanged(index(r, 0), index(r, columnCount() - 1), {Qt::BackgroundRole});
}

int PlantRowsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent, meaning a cell, has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int PlantRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant PlantRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    if (role == Qt::BackgroundRole)
        return index.row() == marked_ ? markedRowColour() : QColor(Qt::white);
    if (role != Qt::DisplayRole)
        return {};
    // The type of the stored value, not the column, decides the format, so one column may mix
    // dates, numbers and text.
    const QVariant v = rows_[index.row()].value(columns_[index.column()].field.toLower());
    switch (v.typeId()) {
    case QMetaType::QDate:
        return text::dateText(v.toDate());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return text::plainNumber(v.toDouble());
    default:
        return text::trimRight(text::textOf(v));
    }
}

QVariant PlantRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section].header;
    return {};
}

QVariantMap shipmentFields(const ShipmentRow &row)
{
    return {{QStringLiteral("date"), row.date}, {QStringLiteral("code"), row.code}, {QStringLiteral("nap"), row.nap},
            {QStringLiteral("hjang"), row.hjang}, {QStringLiteral("sno"), row.sno}, {QStringLiteral("type"), row.type},
            {QStringLiteral("ye"), row.ye},     {QStringLiteral("ch"), row.ch}};
}

// --- grid ----------------------------------------------------------------------------------

PlantGrid::PlantGrid(const QString &name, QWidget *parent)
    : QTableView(parent)
    , model_(new PlantRowsModel(this))
    , notice_(new QLabel(this))
{
    setObjectName(name);
    setModel(model_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();  // no delete mark
    notice_->setObjectName(name + QStringLiteral("_notice"));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->hide();
    // Connected after setModel(), which gives the view a new selection model; a connection made
    // earlier would stay on the old one. The filling_ test keeps changes made by the program from
    // counting as a choice of the user.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (filling_ || !current.isValid())
            return;
        model_->setMarked(current.row());
        if (rowChosen)
            rowChosen(current.row());
    });
}

void PlantGrid::showRows(const QList<PlantColumn> &columns, const QList<QVariantMap> &rows, int current)
{
    // While this is set, setCurrentIndex() below does not run rowChosen. The mark is therefore set
    // directly through setMarked().
    filling_ = true;
    model_->setColumns(columns);
    model_->setRows(rows);
    model_->setMarked(current);
    // Needs the columns already in the model, because widths are set on existing header sections.
    applyGridLook(this, columns);
    if (current >= 0 && current < rows.size())
        selectionModel()->setCurrentIndex(model_->index(current, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    filling_ = false;
    viewport()->update();
}

void PlantGrid::detach()
{
    // With no rows left the model also drops its mark; the columns remain for the next filling.
    filling_ = true;
    model_->setRows({});
    filling_ = false;
}

void PlantGrid::setNotice(const QString &text)
{
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
    // The label is a child of the grid, not of the viewport, so it is laid over the viewport's
    // rectangle and raised above it. resizeEvent() repeats the placing.
    notice_->setGeometry(viewport()->geometry());
    notice_->raise();
}

QString PlantGrid::notice() const
{
    // isHidden() rather than isVisible(): a notice set before the window is shown is reported too.
    return notice_->isHidden() ? QString() : notice_->text();
}

void PlantGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    notice_->setGeometry(viewport()->geometry());
}

void applyGridLook(QTableView *grid, const QList<PlantColumn> &columns)
{
    // A missing or negative ratio counts as 1. Widths are cut to whole pixels: 35 at a ratio of
    // 1.5 gives 52.
    const double ratio = pv().v_gridratio.number() > 0 ? pv().v_gridratio.number() : 1.0;
    for (int i = 0; i < columns.size(); ++i)
        grid->setColumnWidth(i, int(columns[i].width * ratio));
    QFont font = grid->font();
    if (!pv().v_font.text().isEmpty())
        font.setFamily(pv().v_font.text());
    if (pv().v_fontsize.number() > 0)
        font.setPointSizeF(pv().v_fontsize.number());
    // Set before the headings are measured below, as the header takes its font from the grid
    // unless it has its own.
    grid->setFont(font);
    if (pv().v_rowheight.integer() > 0)
        grid->verticalHeader()->setDefaultSectionSize(pv().v_rowheight.integer());
    // A column narrower than its heading showed "선택" as "선틱": it takes the heading's width.
    for (int i = 0; i < columns.size(); ++i)
        if (const int width = grid->columnWidth(i); width > 0)
            grid->setColumnWidth(i, std::max(width, grid->horizontalHeader()->sectionSizeHint(i)));
}

QDate dateBoxValue(const QObject *box)
{
    // The first type that fits decides, and the "date" property is the last resort for other
    // boxes. Without a box the result is an invalid date, which callers must expect.
    if (!box)
        return {};
    if (auto *d = qobject_cast<const DateBox *>(box))
        return d->dateValue();
    if (auto *d = qobject_cast<const QDateEdit *>(box))
        return d->date();
    if (auto *e = qobject_cast<const QLineEdit *>(box))
        return text::dateFromText(e->text());
    const QVariant v = box->property("date");
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate();
}

// --- programs --------------------------------------------------------------------------------

PlantRead 출하현황(QWidget *form, store::Session &session)
{
    session.select(kWorkSlot);
    const QDate day = dateBoxValue(form ? form->findChild<QObject *>(QStringLiteral("출하일자1")) : nullptr);
    pv().v_date = day;
    auto *grid = form ? form->findChild<PlantGrid *>(QStringLiteral("_grid1")) : nullptr;
    // The old day's rows leave the grid before t1_chul, which they mirror, is replaced.
    if (grid)
        grid->detach();
    QList<ShipmentRow> rows;
    const PlantRead read = readShipments(pv().nhnd.integer(), pv().V_법인코드.text(), day, &rows);
    t1_chul().replace(rows);
    pv().현레코드위치4 = double(t1_chul().recno());
    if (grid) {
        QList<QVariantMap> shown;
        for (const ShipmentRow &r : rows)
            shown << shipmentFields(r);
        // Record numbers count from 1 and grid rows from 0: record 1 is row 0, and a record number
        // of 0 would give -1, no mark.
        grid->showRows(shipmentColumns(), shown, int(t1_chul().recno()) - 1);
        grid->setNotice(read.notice);
        // Set after the filling and without captures, so it may outlive this call; grid row 2
        // moves t1_chul to record 3.
        grid->rowChosen = [](int row) {
            t1_chul().go(row + 1);
            pv().현레코드위치4 = double(t1_chul().recno());
        };
    }
    return read;
}

namespace {

QList<QVariantMap> &rchkRows()
{
    // One list for the whole program, shared by all forms: each run of 제품검사현황 replaces what
    // t_rchk() shows, so a caller who needs the rows longer has to copy them.
    static QList<QVariantMap> rows;
    return rows;
}

}  // namespace

const QList<QVariantMap> &t_rchk()
{
    return rchkRows();
}

int 제품검사현황(QWidget *form, store::Session &session)
{
    session.select(kWorkSlot);
    QList<QVariantMap> &rows = rchkRows();
    rows.clear();
    // Without an open document, a tdate field or a valid date the list stays empty; the grid is
    // then cleared and 0 returned.
    if (session.isOpen(kWorkSlot)) {
        const QDate day = session.slot(kWorkSlot).hasField(u"tdate") ? session.slot(kWorkSlot).date(u"tdate") : QDate();
        store::QueryRows found;
        if (day.isValid()) {
            try {
                found = session.fetch(QStringLiteral("SELECT * FROM RCHK WHERE tdate = ? ORDER BY _recno"), {day});
            } catch (const store::StoreError &) {
                // No product-inspection table in this installation yet: nothing to list.
            }
            for (const QVariantList &r : found.rows) {
                QVariantMap row;
                for (int i = 0; i < found.columns.size() && i < r.size(); ++i)
                    row.insert(found.columns[i].toLower(), r[i]);
                rows << row;
            }
        }
    }
    // Position 1 stands for the first row, 0 for an empty list, while the grid below takes 0 and
    // -1 for the same cases.
    pv().현레코드위치5 = rows.isEmpty() ? 0.0 : 1.0;
    if (auto *grid = form ? form->findChild<PlantGrid *>(QStringLiteral("_grid2")) : nullptr)
        grid->showRows(inspectionColumns(), rows, rows.isEmpty() ? -1 : 0);
    return int(rows.size());
}

namespace {

class ShipmentDateWatch final : public QObject {
public:
    // The box owns the watch. The form is held by a QPointer and may go first, but the session is
    // a plain reference and must outlive the box.
    ShipmentDateWatch(QWidget *form, store::Session &session, QObject *box)
        : QObject(box)
        , form_(form)
        , session_(session)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && form_) {
            const bool strep = pv().finame.text().startsWith(QLatin1String("STREP"), Qt::CaseInsensitive);
            if (strep && session_.isOpen(kWorkSlot)) {
                store::Cursor &c = session_.slot(kWorkSlot);
                if (c.onRow() && c.hasField(u"tdate")) {
                    // Written before the grids are filled: 제품검사현황 queries by the document's tdate,
                    // whereas 출하현황 reads the box itself.
                    setIfChanged(c, u"tdate", dateBoxValue(watched));
                    saveTable(c);
                }
            }
            출하현황(form_, session_);
            if (strep)
                제품검사현황(form_, session_);
        }
        // The event is passed on, so the box still takes the focus after the filling.
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> form_;
    store::Session &session_;
};

}  // namespace

void watchShipmentDate(QWidget *form, store::Session &session)
{
    QObject *box = form ? form->findChild<QObject *>(QStringLiteral("출하일자1")) : nullptr;
    // Call once per form: each call adds another watch, and every one of them would refill the
    // grids on each focus.
    if (box)
        box->installEventFilter(new ShipmentDateWatch(form, session, box));
}

}  // namespace vmz::documents
