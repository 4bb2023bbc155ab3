#pragma once

#include "documents/shipment_source.h"

#include <QTabWidget>

#include <functional>

class QTableView;

namespace vmz::documents {
class TestForm;
}

// The settings frame of the rapid moisture log: four lists of what the plant did on the test
// day or month, each a copy in a local work table rewritten at every fill, filled when the
// form is built and again on a click of its tab, for the current document then (a move in the
// document grid keeps them).
//
//   0 "판넬계량데이타"  the batch records of readBatchRecords on nhnd1 for the document's tdate
//       and ku (v_date, v_bp) into kdbf/tbp1_data; "선택" ticks (a ticked box stays ticked;
//       nothing reads them), "일자", "시간", "규격", "PS1" sms1, "PS2" sms2, "PG1" smg1, "PG2" smg2.
//   1 "출하현황"  the day's invoices of readInvoices on nhnd (chek 1 and 5 left out, by time)
//       into kdbf/t1_chul: "일자", "차번", "시간", "코드", "규격", "루베", "납품", "현장".
//   2 "현장배합"  the month's field mixes of HJBHAP by jdate into kdbf/t_hjb (time = t_hh t_mm):
//       "일자", "거래", "현장", "규격", "시간", "PS1", "PS2", "PG1", "PG2".
//   3 "동하중"  the month's weighing documents of DONG by tdate into pdbf/t_dong: a blank narrow
//       column, "일자", "시간", "규격", "PS1", "PS2", "PG1", "PG2".
// A server not connected or refusing, or a missing table, leaves an empty list with its notice.
// The current row of each list is marked (현레코드위치1, 2, 4, 3).
//
// Customer entry: a right click on the "일자" cell of an invoice or field mix asks "현장명을 입력
// 합니까?" ("현장명 입력"); on Yes the row's customer is looked up in GORAE (slot 2) by name
// prefix, or appended with the next code (CustomerRule::NameKept), and nap_code, nap and (from
// an invoice only) hjang go into the document, saved by s_save. A blank customer name is
// refused ("거래처명이 없습니다."); a refused GORAE lock writes nothing and is told.
namespace vmz::moisture {

class PlantSettingsFrame : public QTabWidget {
    Q_OBJECT
public:
    enum List { Batches, Invoices, FieldMixes, Weighings };

    PlantSettingsFrame(documents::TestForm &host, QWidget *parent);

    // The program folder holding kdbf and pdbf (default: the current folder).
    void setProgramFolder(const QString &folder) { programFolder_ = folder; }

    void fill(List list);
    void fillAll();
    // Lets the batch list's work table go (the form's release).
    void release();
    void enterCustomer(List list, int row);

    QTableView *list(List list) const;
    // Writes the customer fields into the current document and saves it (the host's s_save).
    std::function<void(const QVariantMap &)> writeDocument;
    QString notice(List list) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(List list, const QList<QVariantMap> &rows, const QString &notice);

    documents::TestForm &host_;
    QString programFolder_;
};

}  // namespace vmz::moisture
