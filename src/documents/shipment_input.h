#pragma once

#include "documents/shipment_source.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class QObject;

namespace vmz::store {
class Cursor;
class Session;
}  // namespace vmz::store

// Documents made from a shipment or a batch record: the customer looked up or added in
// GORAE (table slot 2), then the document of the open work form (table slot 1) filled,
// renumbered or added. Each table is written in a transaction of its own that holds the
// table's write lock from its start, never both at once; numbers and new customer codes are
// formed inside that transaction, so two workstations never obtain the same one. A refused
// lock writes nothing and shows nothing.
//
// The core functions work on the cursors they are given and touch no widget; the
// functions without cursor arguments (data_입력1() ...) are the programs the pages call:
// they read the current order of t1_chul, finame, mmsx and the work form in form_name, work
// on slots 1 and 2 of `session`, and run the form's steps by name afterwards.
namespace vmz::documents {

// --- computations ---------------------------------------------------------------------

// The volumes of the product-inspection documents of one shipped volume (m³): up to 150 one
// document of that volume; above, 150 and then one per further 150 and one for the rest,
// never one of 0. 400 -> 150, 150, 100; 300 -> 150, 150; 151 -> 150, 1; 150 -> 150.
QList<double> lotVolumes(double shipped);
// `lot` as stored: the volume rounded half away from zero to a whole number ("100", "1").
QString lotText(double volume);

// The slump of a specification text: the leading number of the part after its second "-"
// ("25-24-150" -> 150, "25-  24- 80" -> 80); 0 without a second "-".
double slumpOfType(const QString &type);

// The number a renumbered document takes (data_입력1): `dateKey` (YYYYMMDD) and the serial
// `count`, the number of documents of that date, the renumbered one included. A document
// that holds that number already keeps it. When another document holds it (a count after
// deletions or a number given by hand), a document already numbered on that date keeps its
// number, and one from another date takes the day's highest serial plus 1. Nothing
// (the number stays) when the serial would pass 99.
// `others`: the trimmed numbers of the other documents that begin with `dateKey`.
std::optional<QString> renumberedDocuno(const QString &current, const QString &dateKey, int count,
                                        const QStringList &others);

// The number of a document added for `dateKey` (data_입력3, data_입력4): the serial one
// above `count`, or, when that number is taken, one above the day's highest serial.
// Nothing when the day holds 99 already. `taken`: trimmed numbers beginning with `dateKey`.
std::optional<QString> addedDocuno(const QString &dateKey, int count, const QStringList &taken);

// --- customer lookup --------------------------------------------------------------------

enum class CustomerRule {
    NameAndSite,  // data_입력1, data_입력2: customer and site must match
    NameOnly,     // data_입력4
    Older,        // data_입력: customer only; the found row takes the source's site; no free row
    NameKept,     // a list's customer entry: customer only; the found row unchanged; no free row
};

struct CustomerResult {
    enum class Status {
        Found,        // a row matched: its code
        FreeRowUsed,  // the first row with a blank customer took the names: its code
        Added,        // a new row with the next code
        LockRefused,  // GORAE unchanged; `code` is a matching row's code or blank
        Full,         // no free row and the codes reach 9999: nothing added, code blank
    };
    Status status = Status::Found;
    QString code;
    qint64 recno = 0;  // the row of the code; 0 when none
};

// Looks the customer `nap` (and site `hjang`) up in `gorae`, in its order (by customer
// name), names trimmed, a stored name matching when it begins with the one sought (so a
// blank name matches every row). Under the lock: the matching row's code; otherwise (not
// Older) the first row with a blank customer name, which takes customer and site; otherwise
// a new row whose code is one above the highest, four digits with leading zeros. With the
// lock refused the matching row is looked for without writing: its code, or a blank code.
// `gorae` is read again afterwards and stands on the row of the code. Throws StoreError
// when the database fails (the transaction is rolled back).
CustomerResult 거래처등록(store::Cursor &gorae, const QString &nap, const QString &hjang, CustomerRule rule);

// --- the inputs ------------------------------------------------------------------------

struct InputResult {
    enum class Status {
        Done,
        NoOrder,      // no current order or no source row: nothing done
        NoDocument,   // table slot 1 has no current row
        LockRefused,  // table slot 1 unchanged
        DayFull,      // the date holds 99 documents: nothing added
    };
    Status status = Status::Done;
    CustomerResult customer;
    QStringList numbers;   // numbers written, in order
    qint64 recno = 0;      // the row the work table stands on afterwards
    bool ok() const { return status == Status::Done; }
};

// The input of a document built elsewhere (the weighing inputs): one row of `values`
// appended to `work` under a number formed inside the write lock by addedDocuno for `date`
// (the rows of that date counted there). Pending edits of `work` are saved first; when
// they cannot be, or the lock is refused, nothing is added (LockRefused); a full day adds
// nothing (DayFull). Done: the cursor, 현레코드위치 and ddocuno on the new row.
InputResult addNumberedRow(store::Cursor &work, const QDate &date, const QVariantMap &values);

// data_입력1 on the current row of `work` for `order`. `finame` chooses the fields:
// nap_code and nap are left out on BLTEST, hjang on AIR and BLTEST, 출하량 (the shipped
// volume) is written on STREP only; sno takes the numeric value of the mix code. The row is
// renumbered by its cdate (tdate on BAEHAPSU and STREP) as renumberedDocuno says, counted
// over the stored rows of that date. The cursor stays on the row; 현레코드위치 and ddocuno
// follow it. Pending edits of `work` are saved first; when they cannot be, nothing is done.
InputResult fillFromShipment(store::Cursor &work, store::Cursor &gorae, const ShipmentRow &order,
                             const QString &finame);

// data_입력4: product-inspection documents for `order`, one per lot of lotVolumes(ch), in
// one transaction: each numbered by addedDocuno for the order's date, with tdate and cdate
// the order's date, nap_code, nap, hjang, sno, type, msx (`mmsx`), tno the date as YYYYMMDD
// and lot. The cursor stands on the last one.
InputResult addInspections(store::Cursor &work, store::Cursor &gorae, const ShipmentRow &order,
                           const QString &mmsx);

// The 24 moisture values a field-mix document hands to the rows of a batch registration:
// g1s1 to g3s3, s1g1 to s3g3, ps1 to ps3 and pg1 to pg3.
QStringList carriedMoistureFields();

// data_입력2: for each row of `groups` (t1x_chul) the customer (name and site), then, in a
// transaction of its own, a row numbered the date as YYYYMMDD followed by "01", with
// nap_code, nap, hjang, sno, type, the date in tdate, cdate, ndate, ndate1 and bdate and the
// carried values of the row `work` stood on at the start; `recompute` runs on each new row.
// A refused lock skips that row. `numbers` lists the rows added.
InputResult registerBySpecification(store::Cursor &work, store::Cursor &gorae, const QList<ShipmentRow> &groups,
                                    const std::function<void()> &recompute);

// data_입력3: a specimen-register row for `order`: numbered by addedDocuno over the rows
// whose cdate is the order's date, with slump (slumpOfType), hyun (site), saho (customer),
// sno, type, tdate and cdate. GORAE is not touched.
InputResult addRegisterRow(store::Cursor &work, const ShipmentRow &order);

// A document of `day` made from imported values (the site water-cement analysis' batch
// import): numbered by addedDocuno over the rows whose trimmed docuno begins with the day,
// inside the locked transaction that appends it with `values` (field -> value). The cursor
// stands on it afterwards.
InputResult addImportedDocument(store::Cursor &work, const QDate &day, const QVariantMap &values);

// data_입력 (the older input). Mode 0 takes a row of the site list (납품처, 현장명, msx,
// code, type, 일자), mode 1 a batch record (date, time, sno, type, g1, g2, s1, s2, c1 to c3,
// w1, w2, ad1 to ad5, m3, sms1, sms2, smg1, smg2). Appends a copy of the last row numbered
// by the date of the source as a new document of that day; the customer (Older rule) into
// nap_code and nap (mode 0; on HJBHAP and NHJBHAP also hjang and sno), or msx, type and sno
// (mode 1). Mode 1 copies the weights into go1, go2, sa1, sa2, ce1 to ce3, wa1, wa2, ae1 to
// ae5 and m3 of DONG and WCON documents and the moistures into ps1, ps2, pg1, pg2 (p1 to p4
// of PYO1); a DONG document of mode 0 gets m3 6.
InputResult addFromOlderSource(store::Cursor &work, store::Cursor &gorae, int mode, const QVariantMap &source,
                               const QString &finame);

// --- the programs the pages call ------------------------------------------------------------

// Runs `init` of the code box 납품처번호 of the customer picker `pickerName` on `form`, so
// that its list shows customers just added. Nothing when the form has no such picker.
void refreshCustomerPicker(QObject *form, const QString &pickerName);
// Runs `valid` of the mix-code box 순번 of 배합명1 on `form`; false when the form has none.
bool validateMixCode(QObject *form);

InputResult data_입력1(store::Session &session);
InputResult data_입력2(store::Session &session, QObject *form);
InputResult data_입력3(store::Session &session);
InputResult data_입력4(store::Session &session);
// The older input: returns at once (NoOrder) when `kdbf/HYUN` (mode 0) or `kdbf/GUBUN1` and
// `kdbf/GUBUN2` (mode 1) are missing in `programFolder` (files <name>.db) or `source` is empty.
InputResult data_입력(store::Session &session, int mode, const QVariantMap &source, const QString &programFolder);

}  // namespace vmz::documents
