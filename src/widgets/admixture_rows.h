#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;

namespace vmz::documents {
class TestForm;
}

// The older library's rows of the higher admixtures on the weighing documents: eight plain
// containers, a pair per document, made from one table of columns per document. The row of
// admixture n is row n + 12 (AD6 row 18, AD7 row 19, AD11 row 23, AD15 row 27); each row
// has the label "ADn" and one box per column. The rows compute, judge and save nothing: the
// host's recompute does, and the host fills the unbound boxes (errors, error rates, limits)
// by member name inside the placed container (AdmixtureRows::member), so that boxes of the
// host's own with the same names never clash.
//
//   dong_ad  (19-22), dong_ad1  (23-27)  the dynamic-load check on DONG
//   gong_ad  (19-22), gong_ad1  (23-27)  the process-control log on GONGJUNG
//   wcon_ad  (19-22), wcon_ad1  (23-27)  the material weighing log on WCON
//   nhj_ad   (18-22), nhj_ad1   (23-27)  the field-mix check on the host's table
//
// A field written "dong.ae", "gongjung.gi", "wcon.ss" is a column of the host's document in
// table slot 1 (the alias names that table); "dong1.ar"/"dong1.al" are limit boxes on the
// current row of the tolerance table dong1 (slot 8): a typed tolerance is checked (a
// percentage 0 to 100, no sign; the tolerances are magnitudes on either side of the set
// quantity, so no lower one is ever above an upper one) and written into that row at once,
// a refused one is reverted with a message and nothing is written or recomputed.
namespace vmz::widgets {

// What a box does (the handler sets of the library). Leaving a bound box always writes a typed
// value first; a recompute is the host's 화면계산표시, which works on table slot 1.
enum class RowHandlers {
    Convention,  // cyan with the focus, text selected; leaving recomputes, changed or not
    NoFocus,     // no focus colour or selection; leaving recomputes, changed or not
    NoRecompute, // no focus colour or selection; leaving only writes
    FocusOnly,   // cyan with the focus, text selected; leaving only writes
    None,        // a plain box: no focus colour or selection; leaving only writes (unbound: nothing)
};

struct RowColumn {
    QString stem;          // member name: stem + row number ("설정" -> 설정19)
    QStringList names;     // or the members by place in the container, first row first
    QString field;         // "" unbound; the column's name without its number ("SU", "dong.ae")
    int offset = 0;        // the column's number is the row plus this (dong.ae: n = row - 12)
    QString mask;          // what may be typed ("99.99": two digits, point, two digits); "" free
    QList<int> maskRows;   // the rows the mask holds in; empty: every row
    bool embossed = false;
    RowHandlers handlers = RowHandlers::None;
    bool reading = false;  // a quantity weighed or set: no sign, a number
    bool firstOnly = false;  // only in the first container of the document

    QString memberAt(int row, int place) const;
    QString fieldAt(int row) const;  // with its alias, "" unbound
};

struct AdmixtureRowsSpec {
    QString className;
    int firstRow = 0;
    int lastRow = 0;
    bool first = true;  // the first container of its document
    QList<RowColumn> columns;
};

// The eight containers, in the order above.
const QList<AdmixtureRowsSpec> &admixtureRowsSpecs();
const AdmixtureRowsSpec *admixtureRowsSpec(const QString &className);

class AdmixtureRows : public QFrame {
    Q_OBJECT
public:
    AdmixtureRows(const AdmixtureRowsSpec &spec, documents::TestForm &host, QWidget *parent);
    // The box `name` of this container, nullptr when it has none.
    QLineEdit *member(const QString &name) const;
};

// Makes the container `className` on the host's body (or `parent`), named className + "1",
// its boxes showing the host's current document. nullptr for another name.
AdmixtureRows *createAdmixtureRows(const QString &className, documents::TestForm &host, QWidget *parent = nullptr);

}  // namespace vmz::widgets
