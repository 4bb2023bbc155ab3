#pragma once

#include "documents/form_fields.h"
#include "documents/shipment_source.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vmz::store {
class Session;
}

// The ribbon page `출하현황` of the forms that turn a shipment into a document (tab
// "P:출하현황"): the day's shipping plan of the plant beside the current document.
//
// Members by object name: the grid `출하` (PlantGrid), the date box `출하일자1` bound to
// the document's cdate, the buttons `입력` ("현장명입력") and `Command1` ("일괄등록", shown
// only when finame contains NHJBHAP at creation or when the page is shown), the labels "출하일자" and "출하현황".
//
// It works on the work form in form_name and on table slot 1 of `session`:
//   start()        the plan of the document's cdate into t1_chul (v_date), the first row
//                  chosen (현레코드위치4). Runs once, on the first show, unless run before.
//   row change     현레코드위치4 follows the chosen order.
//   date box       shows the current document's cdate (its tdate on a document without a
//                  cdate) whenever the form shows a document
//                  (refresh, as every field placed on a form); a date typed or picked goes
//                  into cdate (buffered). Entering the box: its date becomes v_date and, when
//                  it holds one, the document's tdate, committed under the table lock
//                  (refused: nothing committed, no message); the plan of that date is read
//                  again. A box without a date writes nothing.
//   "현장명입력"   data_입력4 on a form whose finame contains RCHK, data_입력1 otherwise, then
//                  the focus goes to the document grid.
//   "일괄등록"     the day (the document's tdate) grouped by specification into t1x_chul,
//                  shown in a table window until the user closes it, then data_입력2.
// When the shipping server is not connected the grid is empty and shows a short notice.
namespace vmz::documents {

class DateBox;

class PlantGrid;

class ShipmentPage : public QWidget, public FormField {
    Q_OBJECT
public:
    explicit ShipmentPage(store::Session &session, QWidget *parent = nullptr);

    // record -> box: the date box shows the current document's cdate (empty without one).
    void refresh() override;

    void start();
    // Reads the plan of v_date again into t1_chul and the grid.
    PlantRead reload();
    // The buttons' actions.
    void 현장명입력();
    void 일괄등록();
    // Entering the date box.
    void dateBoxEntered();

    PlantGrid *grid() const { return grid_; }
    DateBox *dateBox() const { return date_; }
    QString notice() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showBatchButton();
    void dateEdited();
    void showDocumentDate();
    QWidget *workForm() const;

    store::Session &session_;
    PlantGrid *grid_ = nullptr;
    DateBox *date_ = nullptr;
    QPushButton *input_ = nullptr;
    QPushButton *batch_ = nullptr;
    QLabel *title_ = nullptr;
    bool started_ = false;
    bool filling_ = false;
};

// A modal window listing `rows` (t1x_chul) until the user closes it. Named "t1x_chul".
void showGroupedShipments(QWidget *parent, const QList<ShipmentRow> &rows);

// Registers the page classes 출하현황 and 계량데이타 with the ribbon's page registry; their
// pages work on the run's session. The cross-fraction pages of the field-mix hosts go with
// them (registerCrossFractionPages).
void registerPlantPages();

}  // namespace vmz::documents
