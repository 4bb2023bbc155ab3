#pragma once

#include "aggregate/grading_calc.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace vmz::store {
class Cursor;
}

// The values a back page of an acceptance summary prints for one row of an attached test's
// extract: the test's certificate layout reads them by name. Each program recomputes the row
// through the test family's own functions, fed from the stored readings (water densities as
// stored, no temperature look-up), so the page behind the summary shows the values and
// verdicts of the test's own certificate. Nothing is written back to the test tables.
namespace vmz::aggregate {

struct BackPageValues {
    // Name -> value for the layout (a QVariantList is an array, place 1 first).
    QVariantMap values;
    // Fields of the extract row the program writes (the organic-impurity texts).
    QVariantMap rowFields;
};

using BackPageCompute = std::function<BackPageValues(const store::Cursor &row)>;

struct BackPageProgram {
    QString name;          // prt_sand ...
    QString test;          // the test's table and layout name as the dispatcher sets finame
    QStringList printNames;  // declared before the test's pages, removed after them
    BackPageCompute compute;
};

// The programs of the attached tests (the grading sheets apart, they need the
// specification and the curve table): prt_sand, prt_agg40, prt_yuhae, prt_yugi, prt_yum,
// prt_anjung, prt_anjung2, prt_gunit, prt_iptest, prt_busunip, prt_yunsuk, prt_los,
// prt_no200, and prt_jumto (clay lumps of JUMTO, printed behind a fine summary whose lot
// has no YUHAE document). Programs by test name (case-blind: "yuhae" finds YUHAE's); nullptr for another.
const BackPageProgram *backPageProgram(QStringView test);

// The programs one by one over the extract row the cursor stands on.
BackPageValues prt_sand(const store::Cursor &row);
BackPageValues prt_agg40(const store::Cursor &row);
BackPageValues prt_yuhae(const store::Cursor &row);
BackPageValues prt_yugi(const store::Cursor &row);
BackPageValues prt_yum(const store::Cursor &row);
BackPageValues prt_anjung(const store::Cursor &row);
BackPageValues prt_anjung2(const store::Cursor &row);
BackPageValues prt_gunit(const store::Cursor &row);
BackPageValues prt_iptest(const store::Cursor &row);
BackPageValues prt_busunip(const store::Cursor &row);
BackPageValues prt_yunsuk(const store::Cursor &row);
BackPageValues prt_los(const store::Cursor &row);
BackPageValues prt_no200(const store::Cursor &row);
BackPageValues prt_jumto(const store::Cursor &row);

// The grading sheets prt_newgr5 (fine, NEWGR5) and prt_newgr25 (coarse, NEWGR25): the row
// graded as its sieve analysis grades it (gradeSieves) against `spec` over the curve table
// `curve` as it stands. The values are those of the sieve analysis's certificate: t, j, p,
// UPP, LOW per sieve, 시료량, fm, ptot, the heading jjong (JJong on the coarse sheet), 체개수
// and the series ch_d, ch_t, ch_u, ch_l of the walked curve rows.
struct GradingPage {
    BackPageValues page;
    GradingResult result;  // its curve and chart data go into the summary's curve table
};
GradingPage gradingBackPage(bool coarse, const store::Cursor &row, const std::optional<SpecRow> &spec,
                            const QList<CurveRow> &curve);
// The names a grading sheet declares.
QStringList gradingPrintNames(bool coarse);

}  // namespace vmz::aggregate
