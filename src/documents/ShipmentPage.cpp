/*
 * Shows the shipping plan of one day beside the document in the work slot and starts the entry of
 * shipments into that document. The day travels through v_date: start and dateBoxEntered set it,
 * then reload reads the plan for it into t1_chul and the grid. The chosen row is shared as the
 * position of t1_chul and as 현레코드위치4, so the entry calls get only the session and, for the batch,
 * the form. The batch action reads its own rows into t1x_chul and leaves t1_chul alone.
 * registerPlantPages ties the page classes to their names in the ribbon registry.
 */
#include "documents/ShipmentPage.h"

#include "documents/BatchPage.h"
#include "documents/FieldMixHost.h"
#include "documents/ShipmentGrid.h"
#include "documents/document_life.h"
#include "documents/shipment_input.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include "documents/DateField.h"

#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vmz::documents {


namespace {

// The shipping day of the document: its cdate; a document without one (the daily moisture
// log) is dated by its test date.
QString dateFieldOf(const store::Cursor &c)
{
    return c.hasField(u"cdate") ? QStringLiteral("cdate") : QStringLiteral("tdate");
}

}  // namespace

using shell::pv;

ShipmentPage::ShipmentPage(store::Session &session, QWidget *parent)
    : QWidget(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("출하현황"));
    auto *dateLabel = new QLabel(QStringLiteral("출하일자"), this);
    dateLabel->setGeometry(8, 8, 60, 22);
    date_ = new DateBox(this);
    date_->setObjectName(QStringLiteral("출하일자1"));
    date_->setGeometry(70, 8, 110, 22);
    date_->installEventFilter(this);
    connect(date_, &QDateEdit::dateChanged, this, [this] { dateEdited(); });

    input_ = new QPushButton(QStringLiteral("현장명입력"), this);
    input_->setObjectName(QStringLiteral("입력"));
    input_->setGeometry(190, 6, 90, 26);
    connect(input_, &QPushButton::clicked, this, [this] { 현장명입력(); });

    batch_ = new QPushButton(QStringLiteral("일괄등록"), this);
    batch_->setObjectName(QStringLiteral("Command1"));
    batch_->setGeometry(285, 6, 80, 26);
    showBatchButton();
    connect(batch_, &QPushButton::clicked, this, [this] { 일괄등록(); });

    title_ = new QLabel(QStringLiteral("출하현황"), this);
    title_->setGeometry(375, 8, 80, 22);

    grid_ = new PlantGrid(QStringLiteral("출하"), this);
    grid_->setGeometry(8, 38, 470, 200);
    grid_->showRows(shipmentColumns(), {}, -1);
    // Grid rows count from 0 and t1_chul records from 1, so a click on the third row (2) goes to
    // record 3.
    grid_->rowChosen = [](int row) {
        t1_chul().go(row + 1);
        pv().현레코드위치4 = double(t1_chul().recno());
    };
}

// Gives null when form_name holds no widget, as after TestForm::release has emptied it; both
// button actions test for that before they work.
QWidget *ShipmentPage::workForm() const
{
    return qobject_cast<QWidget *>(pv().form_name.object());
}

QString ShipmentPage::notice() const
{
    return grid_->notice();
}

void ShipmentPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list takes the page below its controls, whatever room the form gives the page.
    grid_->setGeometry(8, 38, std::max(width() - 16, 100), std::max(height() - 46, 60));
    // The title keeps x = 375 while it fits and otherwise moves left to stay 8 pixels inside the
    // edge: an 80 pixel title on a page 400 wide goes to 312.
    title_->move(std::min(375, width() - 8 - title_->width()), title_->y());
}

void ShipmentPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A form builds its pages before its load names it in finame: the first show decides too.
    showBatchButton();
    if (!started_)
        start();
}

void ShipmentPage::showBatchButton()
{
    batch_->setVisible(pv().finame.text().contains(QLatin1String("NHJBHAP"), Qt::CaseInsensitive));
}

void ShipmentPage::showDocumentDate()
{
    // While filling_ is set, dateEdited ignores the box's change signal; without it, showing a
    // document's date would count as an edit of that document.
    filling_ = true;
    QDate d;
    if (session_.isOpen(kWorkSlot)) {
        const store::Cursor &c = session_.slot(kWorkSlot);
        if (c.onRow() && c.hasField(dateFieldOf(c)))
            d = c.date(dateFieldOf(c));
    }
    date_->setDateValue(d);
    filling_ = false;
}

// TestForm::refreshBoxes calls this through FormField. Only the date box follows the document
// here; the plan in the grid stays that of v_date until the next reload.
void ShipmentPage::refresh()
{
    showDocumentDate();
}

void ShipmentPage::start()
{
    started_ = true;
    showDocumentDate();
    QDate day;
    if (session_.isOpen(kWorkSlot) && session_.slot(kWorkSlot).hasField(dateFieldOf(session_.slot(kWorkSlot))))
        day = session_.slot(kWorkSlot).date(dateFieldOf(session_.slot(kWorkSlot)));
    pv().v_date = day;
    reload();
}

// Rows go to t1_chul first, because the position stored in 현레코드위치4 and the row marked in the grid
// are both taken from it afterwards.
PlantRead ShipmentPage::reload()
{
    const QDate day = pv().v_date.date();
    QList<ShipmentRow> rows;
    grid_->detach();
    const PlantRead read = readShipments(pv().nhnd.integer(), pv().V_법인코드.text(), day, &rows);
    t1_chul().replace(rows);
    pv().현레코드위치4 = double(t1_chul().recno());
    QList<QVariantMap> shown;
    for (const ShipmentRow &r : rows)
        shown << shipmentFields(r);
    // Back from record number to grid row: record 1 marks row 0, and a record number of 0 would
    // give -1, the value passed with the empty list at construction.
    grid_->showRows(shipmentColumns(), shown, int(t1_chul().recno()) - 1);
    grid_->setNotice(read.notice);
    return read;
}

void ShipmentPage::dateEdited()
{
    if (filling_ || !session_.isOpen(kWorkSlot))
        return;
    store::Cursor &c = session_.slot(kWorkSlot);
    // Writes to the same field the box displays, cdate or else tdate, and does not save;
    // dateBoxEntered writes tdate and saves at once.
    if (c.onRow() && c.hasField(dateFieldOf(c)))
        setIfChanged(c, dateFieldOf(c), date_->dateValue());
}

void ShipmentPage::dateBoxEntered()
{
    // The box may be showing cdate, yet its day goes into tdate: with cdate 3 May and tdate 1 May,
    // merely entering the box makes tdate 3 May.
    const QDate day = date_->dateValue();
    pv().v_date = day;
    // An empty box (no document, or one without a date) has no date to give the document.
    if (day.isValid() && session_.isOpen(kWorkSlot)) {
        store::Cursor &c = session_.slot(kWorkSlot);
        if (c.onRow() && c.hasField(u"tdate")) {
            setIfChanged(c, u"tdate", day);
            saveTable(c);  // a refused lock leaves the edit pending for the next save
        }
    }
    reload();
    update();
}

bool ShipmentPage::eventFilter(QObject *watched, QEvent *event)
{
    // The plan is read again on each focus entry, even if the date is unchanged. The event is then
    // passed on, so the box still handles its own focus.
    if (watched == date_ && event->type() == QEvent::FocusIn)
        dateBoxEntered();
    return QWidget::eventFilter(watched, event);
}

void ShipmentPage::현장명입력()
{
    QWidget *form = workForm();
    if (!form)
        return;
    if (pv().finame.text().contains(QLatin1String("RCHK"), Qt::CaseInsensitive)) {
        data_입력4(session_);
        return;
    }
    data_입력1(session_);
    // The document grid is found by finame because TestForm gives the grid that same text as its
    // object name; the two must change together.
    if (QWidget *grid = form->findChild<QWidget *>(pv().finame.text()))
        grid->setFocus();
}

void ShipmentPage::일괄등록()
{
    QWidget *form = workForm();
    if (!form || !session_.isOpen(kWorkSlot))
        return;
    store::Cursor &c = session_.slot(kWorkSlot);
    // The batch goes by tdate alone, not by the date shown in the box; a document without that
    // field passes a null date to the read.
    const QDate day = c.hasField(u"tdate") ? c.date(u"tdate") : QDate();
    pv().v_date = day;
    QList<ShipmentRow> rows;
    const PlantRead read = readShipments(pv().nhnd.integer(), pv().V_법인코드.text(), day, &rows);
    t1x_chul().replace(groupBySpecification(rows));
    grid_->setNotice(read.notice);
    // Blocks until the window closes. Its result is not looked at, so closing it in whatever way
    // leads on to data_입력2 and is no cancel.
    showGroupedShipments(this, t1x_chul().rows());
    data_입력2(session_, form);
    if (QWidget *grid = form->findChild<QWidget *>(pv().finame.text()))
        grid->setFocus();
}

void showGroupedShipments(QWidget *parent, const QList<ShipmentRow> &rows)
{
    QDialog window(parent);
    window.setObjectName(QStringLiteral("t1x_chul"));
    window.setWindowTitle(QStringLiteral("t1x_chul"));
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new PlantGrid(QStringLiteral("t1x_chul_grid"), &window);
    QList<QVariantMap> shown;
    for (const ShipmentRow &r : rows)
        shown << shipmentFields(r);
    QList<PlantColumn> columns = shipmentColumns();
    // Removal is by position: a change in the order of shipmentColumns has to be matched here, or
    // a different column disappears.
    columns.removeAt(1);  // the grouped rows carry no order number
    grid->showRows(columns, shown, shown.isEmpty() ? -1 : 0);
    layout->addWidget(grid);
    window.resize(520, 300);
    window.exec();
}

void registerPlantPages()
{
    registerCrossFractionPages();
    // The session is fetched when a page is created, not at registration, and the new page belongs
    // to the parent handed in.
    ui::RibbonPageRegistry::registerClass(QStringLiteral("출하현황"), [](QWidget *parent) -> QWidget * {
        return new ShipmentPage(shell::session(), parent);
    });
    ui::RibbonPageRegistry::registerClass(QStringLiteral("계량데이타"), [](QWidget *parent) -> QWidget * {
        return new BatchPage(shell::session(), parent);
    });
}

}  // namespace vmz::documents
