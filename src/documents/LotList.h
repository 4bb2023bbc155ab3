#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QTableWidget;

namespace vmz::store {
class Session;
}

namespace vmz::documents {

// The lot register pick lists over `L_CONTROL` (table slot 6): `수입로트리스트검사` (incoming
// inspection: lot, specification, supplier, receipt dates, lot size, sampling and test
// dates, persons, sampling place) and `로트리스트_검사` (general inspection: lot, aggregate,
// site, mix series and code, specification text, sampling date, the concrete test values).
// Modal; the lot under the pointer when the list closes is the current row of slot 6, which
// the caller copies with lot_input().
//
// In the lot-number cell a double-click or the down arrow appends a copy of the lot's 18
// fields (tno, agg, tdate, cdate, nap, ndate, ndate1, lot, man, cman, hman, sanji, nap_code,
// sa_code, j_code, m_code, c_code, h_code) under the next lot row number `RNO`; the general
// list's double-click at the register's end appends a blank row. The code columns offer the
// master rows (JONG, GORAE, MAN, SANJI) and write the code and the trimmed name. The
// register's changes are committed when the list closes, under its table lock; a refusal is
// told and the changes stay pending.
//
// LotListKind::Library, `수입검사로트번호` of the older library (named 수입검사로트번호1, not
// modal): the table selected when it is made, in its own order, as twelve columns: lot,
// specification, customer and first receipt date take typing (into the table's buffer); the
// second receipt date, lot size, test and sampling dates, the three persons and the sampling
// place only show their field (a field the table lacks shows nothing). Choosing a row moves
// that table's current record and nothing else.
enum class LotListKind { Incoming, General, Library };

class LotList : public QDialog {
    Q_OBJECT
public:
    LotList(LotListKind kind, store::Session &session, QWidget *parent = nullptr);

    QTableWidget *grid() const { return grid_; }
    // The row of slot 6 shown in grid row `row`, and back.
    int gridRowOfCurrent() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Column {
        QString field;
        QString heading;
        QString master;  // "JONG", "GORAE", "MAN", "SANJI"; empty: a plain cell
        QString nameField;
        bool readOnly = false;
    };
    void fill();
    void copyAndAppend();
    void appendBlank();
    void cellEdited(int row, int column);
    void codeChosen(int row, int column, const QString &code);
    void mixLookUp();
    void seriesFilter();
    void commitRegister();
    void moveTo(int row);
    bool atEnd() const;

    LotListKind kind_;
    store::Session &session_;
    int slot_ = 6;  // the lot register
    QList<Column> columns_;
    QList<qint64> recnos_;
    QTableWidget *grid_ = nullptr;
    bool filling_ = false;
    bool committed_ = false;
};

// `lot_input`: copies the current lot row of slot 6 into the current record of slot 1, field
// by field for every field of equal name and type (never `RNO`), sets 현레코드위치 and
// saves the document (the open work form's s_save; without one, a commit of slot 1).
void lot_input(store::Session &session);

}  // namespace vmz::documents
