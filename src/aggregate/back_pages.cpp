/*
 * Computes the values printed on the back page of an attached test. A page function reads one row
 * of the test's table through a cursor, passes the readings to the calculation of that test and
 * files the results under the print names of the layout. backPageProgram looks a test up in a
 * table, built on first use, that pairs its page function with the names to declare for it. The
 * grading sheets have no entry there: gradingPrintNames and gradingBackPage serve them, because
 * they also need a specification row and curve rows. The row is read and not changed, and a page
 * keeps nothing for the next one, so rows may be printed in any order.
 */
#include "aggregate/back_pages.h"

#include "aggregate/BusunipForm.h"
#include "aggregate/DensityForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/IptestForm.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/busunip_calc.h"
#include "aggregate/density_calc.h"
#include "aggregate/gunit_calc.h"
#include "aggregate/impurity_calc.h"
#include "aggregate/iptest_calc.h"
#include "aggregate/lot_tests_calc.h"
#include "aggregate/soundness_calc.h"
#include "platform/store/cursor.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::aggregate {
namespace {

using text::fixedNumber;
using text::roundHalfAway;

// Plain decimal without padding, since the result is joined to field and print names: "v_g" and 10
// must give v_g10.
QString n(int i)
{
    return QString::number(i);
}

// `prefix` numbered from `from` to `to`: ("v_g", 1, 3) -> v_g1, v_g2, v_g3.
QStringList numbered(const QString &prefix, int from, int to)
{
    // Both ends are included, and a `to` below `from` gives an empty list.
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + n(i);
    return out;
}

// A field of the row that the table may lack (an extract of an older table): 0 / "".
double number(const store::Cursor &row, const QString &field)
{
    // A missing field and a stored zero give the same result, so the pages that test for "not
    // measured" with != 0 treat an older table like an empty reading.
    return row.hasField(field) ? row.number(field) : 0.0;
}
QString textOf(const store::Cursor &row, const QString &field)
{
    return row.hasField(field) ? row.text(field) : QString();
}

// Tells whether a test was carried out at all: one non-zero field among those named is enough, a
// negative one too. Fields the table lacks count as zero. The pages use it to blank the verdict of
// a row without readings, for which the calculation would still hand back its result.
bool anyReading(const store::Cursor &row, std::initializer_list<const char *> fields)
{
    for (const char *f : fields)
        if (number(row, QString::fromUtf8(f)) != 0)
            return true;
    return false;
}

// --- density and absorption ------------------------------------------------------------------

QStringList densityNames(DensityMethod method)
{
    QStringList names = numbered(QStringLiteral("v_g"), 1, 6);
    names << QStringLiteral("g11") << QStringLiteral("g22") << QStringLiteral("g31") << QStringLiteral("g32")
          << QStringLiteral("g51") << QStringLiteral("g61") << numbered(QStringLiteral("p"), 1, 4)
          << QStringLiteral("pan") << QStringLiteral("pan1") << QStringLiteral("pan11") << QStringLiteral("pan2");
    // The fine list includes its overall verdict, jong_pan1. The coarse list holds the two wt_suju
    // values instead and leaves out its overall verdict jong_pan, which densityPage therefore has
    // to handle apart from this list.
    if (method == DensityMethod::Fine)
        names << QStringLiteral("jong_pan1");
    else
        names << QStringLiteral("wt_suju1") << QStringLiteral("wt_suju2");
    return names;
}

// Both density tests share this page; `method` selects the calculation, the name of the overall
// verdict and the extra wt_suju values. The result has three levels of blanking: nothing
// computable blanks all but wt_suju, an unweighed specimen blanks its own column and the
// differences, and a row without readings blanks the verdicts.
BackPageValues densityPage(DensityMethod method, const store::Cursor &row)
{
    BackPageValues out;
    QVariantMap &v = out.values;
    const std::array<DensitySpecimen, 2> readings = densityReadings(row);
    // Set before the calculation because these are plain differences of two readings and stay
    // printable when computeDensity fails. With dswt 1250 and cwt 250, the value is 1000.
    if (method == DensityMethod::Coarse)
        for (int i = 0; i < 2; ++i)
            v.insert(QStringLiteral("wt_suju") + n(i + 1), readings[size_t(i)].dswt - readings[size_t(i)].cwt);
    // An empty optional means that the readings cannot be computed; r must not be dereferenced
    // before the check below.
    const std::optional<DensityResult> r = computeDensity(method, readings, densityLimits(row));
    const QString overall = method == DensityMethod::Fine ? QStringLiteral("jong_pan1") : QStringLiteral("jong_pan");
    if (!r) {
        // A specimen that cannot be computed prints nothing of this document, as on its form.
        for (const QString &name : densityNames(method))
            if (!name.startsWith(QLatin1String("wt_suju")))
                v.insert(name, QString());
        // Needed for the coarse method, whose jong_pan is not in densityNames and so is missed by
        // the loop. For the fine method it sets jong_pan1 to the same empty text again.
        v.insert(overall, QString());
        return out;
    }
    const SpecimenDensity &s1 = r->specimen[0];
    const SpecimenDensity &s2 = r->specimen[1];
    // A specimen not weighed prints no result, and a difference needs both, as on the form.
    const auto shown = [](bool weighed, double value) { return weighed ? QVariant(value) : QVariant(QString()); };
    // The numbers of the print names do not follow one scheme: v_g1 and v_g2 are the oven-dry
    // values of specimens 1 and 2, v_g3 and v_g4 their absorption, g11 and g22 the saturated
    // surface-dry values, g31 and g32 the apparent ones. Check the pair before reusing a name.
    const bool one = r->weighed[0], two = r->weighed[1], both = one && two;
    v.insert(QStringLiteral("v_g1"), shown(one, s1.ovenDry));
    v.insert(QStringLiteral("v_g2"), shown(two, s2.ovenDry));
    v.insert(QStringLiteral("g11"), shown(one, s1.ssd));
    v.insert(QStringLiteral("g22"), shown(two, s2.ssd));
    v.insert(QStringLiteral("g31"), shown(one, s1.apparent));
    v.insert(QStringLiteral("g32"), shown(two, s2.apparent));
    v.insert(QStringLiteral("v_g3"), shown(one, s1.absorption));
    v.insert(QStringLiteral("v_g4"), shown(two, s2.absorption));
    v.insert(QStringLiteral("v_g5"), shown(both, r->diffOvenDry));
    v.insert(QStringLiteral("v_g6"), shown(both, r->diffAbsorption));
    v.insert(QStringLiteral("g51"), shown(both, r->diffSsd));
    v.insert(QStringLiteral("g61"), shown(both, r->diffApparent));
    // The means take computeDensity's values without a look at the weighed flags, unlike the
    // differences above. Their order differs from the specimen names too: p1 is the saturated
    // surface-dry mean and p2 the oven-dry one.
    v.insert(QStringLiteral("p1"), r->meanSsd);
    v.insert(QStringLiteral("p2"), r->meanOvenDry);
    v.insert(QStringLiteral("p3"), r->meanApparent);
    v.insert(QStringLiteral("p4"), r->meanAbsorption);
    // One non-zero mass in either specimen makes the document count as tested; the four fields are
    // the raw masses, not computed values, so a result of zero does not hide a verdict.
    bool judged = false;
    for (const DensitySpecimen &s : readings)
        judged = judged || s.gswt != 0 || s.gcsw != 0 || s.dswt != 0 || s.cwt != 0;
    // A document without readings prints no verdict, as its certificate.
    const auto verdict = [judged](const QString &word) { return judged ? word : QString(); };
    // The verdicts do not share the numbers of their means: pan belongs to p2, pan1 to p4, pan11
    // to p1 and pan2 to p3.
    v.insert(QStringLiteral("pan2"), verdict(r->panApparent));
    v.insert(QStringLiteral("pan11"), verdict(r->panSsd));
    v.insert(QStringLiteral("pan1"), verdict(r->panAbsorption));
    v.insert(QStringLiteral("pan"), verdict(r->panOvenDry));
    // The fine overall verdict needs r->overall besides the readings and prints empty without it.
    // The coarse one goes through the same blanking as the single verdicts.
    if (method == DensityMethod::Fine)
        v.insert(overall, judged && r->overall ? QVariant(r->jong_pan1) : QVariant(QString()));
    else
        v.insert(overall, verdict(r->jong_pan));
    return out;
}

// --- soundness -----------------------------------------------------------------------------

QStringList soundNames(int fractions)
{
    QStringList names{QStringLiteral("a14"), QStringLiteral("b14"), QStringLiteral("f14"), QStringLiteral("pf"),
                      QStringLiteral("ssiyak"), QStringLiteral("hhapbu"), QStringLiteral("isang"), QStringLiteral("son")};
    // The fraction names start at 7, so a test with 5 fractions declares b7 to b11, cc7 to cc11
    // and so on. soundPage uses the same offset of 7 on its zero-based index.
    for (const char *prefix : {"b", "cc", "dd", "e", "f"})
        names << numbered(QString::fromUtf8(prefix), 7, 6 + fractions);
    return names;
}

// Coarse and fine soundness differ in the number of fractions and in the calculation; the rest is
// shared. The map starts as soundPrintValues builds it, and the masses and the row's own texts are
// inserted afterwards, so an equal name would be replaced by the later value.
BackPageValues soundPage(bool coarse, const store::Cursor &row)
{
    const int fractions = coarse ? kCoarseFractions : kFineFractions;
    // The record is filled through a callback that reads fields by name. Going through number()
    // lets a row of an older table pass, with its missing fields as 0.
    const SoundRecord record = soundRecordFrom(fractions, [&row](const QString &f) { return number(row, f); });
    const SoundResult r = coarse ? coarseSoundness(record) : fineSoundness(record);
    BackPageValues out;
    out.values = soundPrintValues(r);
    for (int k = 0; k < fractions; ++k) {
        const SoundFraction &f = record.fractions[k];
        // The fine test leaves its two finest fractions untested.
        const bool blank = f.before == 0 || (!coarse && k < 2);
        // Both columns depend on the mass before the test: without it the mass after prints as
        // kNoLoss too, even if one was entered. In the fine test k 0 and 1, thus cc7, cc8, dd7 and
        // dd8, are blanked whatever the row holds.
        out.values.insert(QStringLiteral("cc") + n(k + 7), blank ? kNoLoss : lossText(f.before));
        out.values.insert(QStringLiteral("dd") + n(k + 7), blank ? kNoLoss : lossText(f.after));
    }
    out.values.insert(QStringLiteral("ssiyak"), textOf(row, QStringLiteral("siyak")));
    out.values.insert(QStringLiteral("hhapbu"), record.hapbu);
    return out;
}

// --- the other tests -----------------------------------------------------------------------

BackPageValues yuhaePage(const store::Cursor &row)
{
    // One row carries two tests. Readings 1 and 2 with the limit nhub go to the washing test,
    // readings 3 and 4 with gihub to the clay lumps. Their print names are kept apart by a doubled
    // letter: v_gg, pp and ppan for washing, v_g, p and pan for clay.
    const auto m = [&row](const char *f) { return number(row, QString::fromUtf8(f)); };
    // The braces fill the readings by position, first mass then second mass of run 1, then of run
    // 2. Swapping two of them still compiles and gives wrong losses.
    const WashResult w = judgeWashing({m("gswt1"), m("gcsw1"), m("gswt2"), m("gcsw2")}, m("nhub"));
    const ClayResult k = judgeClay({m("gswt3"), m("gcsw3"), m("gswt4"), m("gcsw4")}, m("gihub"));
    BackPageValues out;
    QVariantMap &v = out.values;
    v.insert(QStringLiteral("v_gg1"), w.L1);
    v.insert(QStringLiteral("v_gg2"), w.L2);
    v.insert(QStringLiteral("v_gg3"), w.R1);
    v.insert(QStringLiteral("v_gg4"), w.R2);
    v.insert(QStringLiteral("pp1"), w.P1);
    v.insert(QStringLiteral("pp2"), w.P2);
    v.insert(QStringLiteral("pp3"), w.P3);
    v.insert(QStringLiteral("pp4"), w.P4);
    v.insert(QStringLiteral("ppan"), w.verdict);
    v.insert(QStringLiteral("v_g1"), k.K1);
    v.insert(QStringLiteral("v_g2"), k.K2);
    v.insert(QStringLiteral("jum1"), k.C1);
    v.insert(QStringLiteral("jum2"), k.C2);
    v.insert(QStringLiteral("p1"), k.meanBefore);
    v.insert(QStringLiteral("p2"), k.meanAfter);
    v.insert(QStringLiteral("p3"), k.meanK);
    v.insert(QStringLiteral("pan"), k.verdict);
    return out;
}

// The same clay calculation as in yuhaePage, but on a table of its own, where the readings are
// numbered 1 and 2 and the limit is jbi. The names come from jumtoPrintValues, which makePrograms
// also calls for the list to declare, so the two cannot drift apart.
BackPageValues jumtoPage(const store::Cursor &row)
{
    const auto m = [&row](const char *f) { return number(row, QString::fromUtf8(f)); };
    BackPageValues out;
    out.values = jumtoPrintValues(judgeClay({m("gswt1"), m("gcsw1"), m("gswt2"), m("gcsw2")}, m("jbi")));
    return out;
}

// The readings are texts, not masses. A run's text goes to rowFields under the table's field name,
// not to the print values, and a run without one leaves its entry out of the map instead of
// setting it empty. pan3 is set in both cases.
BackPageValues yugiPage(const store::Cursor &row)
{
    const YugiResult r = judgeYugi(textOf(row, QStringLiteral("yugi1")), textOf(row, QStringLiteral("yugi2")));
    BackPageValues out;
    if (r.run1.text)
        out.rowFields.insert(QStringLiteral("YUPAN1"), *r.run1.text);
    if (r.run2.text)
        out.rowFields.insert(QStringLiteral("YUPAN2"), *r.run2.text);
    out.values.insert(QStringLiteral("pan3"), r.pan3);
    return out;
}

// The chloride page combines two titration runs with five ion readings. Both sets are read
// whichever method was used, since the choice of the method printed is made from them near the
// end.
BackPageValues yumPage(const store::Cursor &row)
{
    // Builds a run from the fields ending in its number: run(2) reads wtest2, ctest2, dtest2,
    // atest2 and btest2, in the order ChlorideRun expects them.
    const auto run = [&row](int k) {
        const QString s = n(k);
        return ChlorideRun{number(row, QStringLiteral("wtest") + s), number(row, QStringLiteral("ctest") + s),
                           number(row, QStringLiteral("dtest") + s), number(row, QStringLiteral("atest") + s),
                           number(row, QStringLiteral("btest") + s)};
    };
    const ChlorideResult r = judgeChloride(run(1), run(2), number(row, QStringLiteral("KIJUN")));
    // Ion readings are numbered from 1 in the table and from 0 in the array. tion is their plain
    // sum, in which an empty reading adds 0; the mean printed in p7 comes from ionMeanText
    // instead.
    std::array<double, 5> ion{};
    double tion = 0;
    for (int i = 1; i <= 5; ++i) {
        ion[size_t(i - 1)] = number(row, QStringLiteral("ion") + n(i));
        tion += ion[size_t(i - 1)];
    }
    BackPageValues out;
    QVariantMap &v = out.values;
    v.insert(QStringLiteral("yum10"), r.r1);
    v.insert(QStringLiteral("yum11"), r.r2);
    v.insert(QStringLiteral("ave10"), r.mean);
    v.insert(QStringLiteral("hapbu"), r.HAPBU);
    v.insert(QStringLiteral("YUMAVE1"), r.r1Text);
    v.insert(QStringLiteral("YUMAVE2"), r.r2Text);
    const QString texts[] = {r.p1, r.p2, r.p3, r.p4, r.p5, r.p6};
    for (int i = 0; i < 6; ++i)
        v.insert(QStringLiteral("p") + n(i + 1), texts[i]);
    v.insert(QStringLiteral("p7"), ionMeanText(ion));
    v.insert(QStringLiteral("tion"), tion);
    // The chloride layout prints the method this decides, as the form's own print does.
    v.insert(QStringLiteral("use_titr"), chlorideCertificateIsTitration(row.flag(u"use_chk"), run(1), run(2), ion) ? 1 : 0);
    return out;
}

// Prints the two runs of computeGunit, next to values the layout needs about the aggregate: its
// kind, its size and the container volume that belongs to the size. These three come from the text
// in agg, not from a number field.
BackPageValues gunitPage(const store::Cursor &row)
{
    const std::array<GunitRun, 2> runs = gunitReadings(row);
    const GunitResult r = computeGunit(runs, number(row, QStringLiteral("gibiju")), number(row, QStringLiteral("gihub")));
    BackPageValues out;
    QVariantMap &v = out.values;
    const QString agg = textOf(row, QStringLiteral("agg"));
    v.insert(QStringLiteral("jjong"), agg.contains(QStringLiteral("잔")) ? 1 : 0);
    // The size is the number in the first two characters of the trimmed text: "25mm" is cut to
    // "25" and gives 25.
    const double size = text::leadingNumber(text::trimBoth(agg).left(2));
    v.insert(QStringLiteral("gol_size"), size);
    // The container volume steps up with the size, and an upper bound belongs to the smaller
    // container: 25 gives 10, 40 gives 15. A size up to 12.5 keeps the starting value 3.
    int volume = 3;
    if (size > 12.5 && size <= 25)
        volume = 10;
    else if (size > 25 && size <= 40)
        volume = 15;
    else if (size > 40 && size <= 100)
        volume = 30;
    v.insert(QStringLiteral("yo_vol"), volume);
    // Results are numbered in pairs, odd for run 1 and even for run 2: the first pass sets v_g1,
    // v_g3, v_g5, v_g7 and v_g9, the second v_g2 to v_g10.
    for (int i = 0; i < 2; ++i) {
        const GunitRunResult &x = r.run[size_t(i)];
        const QString k = n(i + 1);
        v.insert(QStringLiteral("v_g") + n(1 + i), x.B);
        v.insert(QStringLiteral("v_g") + n(3 + i), x.M);
        v.insert(QStringLiteral("v_g") + n(5 + i), x.Ms);
        v.insert(QStringLiteral("v_g") + n(7 + i), x.solid);
        v.insert(QStringLiteral("v_g") + n(9 + i), x.voids);
        v.insert(QStringLiteral("f") + k, x.F);
        // gg2 becomes 0 when the calculation does not count two runs, while uunit_wt2 below keeps
        // the value as read. The two names agree for run 1.
        v.insert(QStringLiteral("gg") + k, i == 0 || r.twoRuns ? runs[size_t(i)].wunit : 0.0);
        v.insert(QStringLiteral("uunit_wt") + k, runs[size_t(i)].wunit);
        v.insert(QStringLiteral("wwat_on") + k, runs[size_t(i)].wat_on);
    }
    v.insert(QStringLiteral("ccwwt2"), runs[1].cwwt);
    for (int i = 0; i < 14; ++i)
        v.insert(QStringLiteral("p") + n(i + 1), r.P[size_t(i)]);
    // Decided on the entered masses of both runs. The numbers and the p texts above are printed
    // either way; the flag affects just the two verdicts.
    const bool judged = anyReading(row, {"cwwt1", "cwt1", "gcsw1", "cwwt2", "cwt2", "gcsw2"});
    v.insert(QStringLiteral("pan"), judged ? r.PAN : QString());
    v.insert(QStringLiteral("pan1"), judged ? r.PAN1 : QString());
    return out;
}

// Prints the two specimens of computeIptest and a factor that is worked out here from the fields
// t2 and t5. The specimens are copied first, because one of their masses is rounded before the
// calculation sees it.
BackPageValues iptestPage(const store::Cursor &row)
{
    std::array<IptestSpecimen, 2> specimens = iptestReadings(row);
    // The container mass is stored at two decimals; the form rounds it so before computing.
    for (IptestSpecimen &s : specimens)
        s.syong = roundHalfAway(s.syong, 2);
    const IptestResult r = computeIptest(specimens, number(row, QStringLiteral("ip")));
    BackPageValues out;
    QVariantMap &v = out.values;
    // Position matters: t2 belongs to specimen 1 and t5 to specimen 2, as the loop index picks
    // them.
    const double factorMass[] = {number(row, QStringLiteral("t2")), number(row, QStringLiteral("t5"))};
    for (int i = 0; i < 2; ++i) {
        const IptestSpecimenResult &s = r.specimen[size_t(i)];
        const QString k = n(i + 1);
        v.insert(QStringLiteral("waterkg") + k, s.m);
        // A specimen without water mass prints the factor 0, which also avoids the division by
        // zero. Otherwise the quotient is rounded half away from zero: 10.5 / 4 = 2.625 prints as
        // 2.63.
        v.insert(QStringLiteral("potfactor") + k, s.m == 0 ? 0.0 : roundHalfAway(factorMass[i] / s.m, 2));
        v.insert(QStringLiteral("wouv") + k, s.T);
        v.insert(QStringLiteral("dogs") + k, s.percent);
    }
    // Six fields decide whether the verdict shows; t2 and t5 are not among them, so a row holding
    // nothing but those prints an empty ttp.
    const bool judged = anyReading(row, {"ondo", "ondo1", "syong1", "syong2", "yong1", "yong2"});
    v.insert(QStringLiteral("ttp"), judged ? r.verdict : QString());
    return out;
}

// ubi and sbi serve twice: they are arguments of the calculation and are printed unchanged as the
// two remarks. Both are read through textOf, so a table without these fields gives empty texts.
BackPageValues busunipPage(const store::Cursor &row)
{
    const QString ubi = textOf(row, QStringLiteral("ubi"));
    const QString sbi = textOf(row, QStringLiteral("sbi"));
    const BusunipResult r = computeBusunip(busunipReadings(row), ubi, sbi);
    BackPageValues out;
    QVariantMap &v = out.values;
    v.insert(QStringLiteral("V_단위중량비고"), ubi);
    v.insert(QStringLiteral("V_실적비고"), sbi);
    // Numbered in pairs as on the unit-weight page: run 1 sets v_g1, v_g3, v_g5 and v_g7, run 2
    // the even numbers up to v_g8.
    for (int i = 0; i < 2; ++i) {
        const BusunipSpecimenResult &s = r.specimen[size_t(i)];
        v.insert(QStringLiteral("v_g") + n(1 + i), s.water);
        v.insert(QStringLiteral("v_g") + n(3 + i), s.factor);
        v.insert(QStringLiteral("v_g") + n(5 + i), s.unit);
        v.insert(QStringLiteral("v_g") + n(7 + i), s.solid);
    }
    for (int i = 0; i < 10; ++i)
        v.insert(QStringLiteral("p") + n(i + 1), r.p[size_t(i)]);
    // The verdicts p_u and p_s print when one of the six masses is not zero; the values above do
    // not depend on it.
    const bool judged = anyReading(row, {"cwwt1", "cwt1", "gcsw1", "cwwt2", "cwt2", "gcsw2"});
    v.insert(QStringLiteral("p_u"), judged ? r.P_U : QString());
    v.insert(QStringLiteral("p_s"), judged ? r.P_S : QString());
    return out;
}

// Soft stone: field prefixes of the two runs (before, tested, soft) and the fixed numbers
// their field names end in.
struct SoftRunFields {
    // Prefixes of table fields, completed by an entry of kSoftSuffix: for run 1, n40, nn40 and w40
    // are the masses of the first fraction.
    const char *before, *tested, *soft;
    int base;  // print names: 1 for run 1 (a1, h1 ...), 11 for run 2 (a11, h11 ...)
};
// The bases 1 and 11 keep the print names of the runs apart as long as a run has at most ten
// fractions; an eleventh of run 1 would land on a11.
const SoftRunFields kSoftRuns[] = {{"n", "nn", "w", 1}, {"c", "cc", "l", 11}};
// The order sets which fraction an index means, and through it the printed row: index 0 is 40 and
// goes to a1 or a11. yunsukPage indexes this array up to kSoftFractions, so that count must not
// exceed the entries here.
const char *const kSoftSuffix[] = {"40", "25", "19", "10", "4"};

QStringList yunsukNames()
{
    // The single names of a run follow no common rule (t1 and t11, but f and f1), so they are
    // spelled out; the numbered ones follow from the base. yunsukPage makes the same choice by
    // base, and a name changed here must change there.
    QStringList names;
    for (const SoftRunFields &run : kSoftRuns) {
        const bool first = run.base == 1;
        names << (first ? QStringLiteral("t1") : QStringLiteral("t11")) << (first ? QStringLiteral("tt1") : QStringLiteral("tt11"))
              << (first ? QStringLiteral("tot_wt") : QStringLiteral("tot_wt1")) << (first ? QStringLiteral("f") : QStringLiteral("f1"))
              << (first ? QStringLiteral("pf") : QStringLiteral("pf1"))
              << (first ? QStringLiteral("시험실시") : QStringLiteral("시험실시1"));
        for (const char *prefix : {"a", "b", "v_g", "h"})
            names << numbered(QString::fromUtf8(prefix), run.base, run.base + kSoftFractions - 1);
    }
    return names;
}

BackPageValues yunsukPage(const store::Cursor &row)
{
    BackPageValues out;
    QVariantMap &v = out.values;
    // One limit from the row judges both runs.
    const double limit = number(row, QStringLiteral("gijun"));
    for (const SoftRunFields &fields : kSoftRuns) {
        // A fresh run per pass, so no mass of run 1 can remain in run 2. Missing fields are read
        // as 0.
        SoftStoneRun run;
        for (int k = 0; k < kSoftFractions; ++k) {
            const QString suffix = QString::fromUtf8(kSoftSuffix[k]);
            run.before[size_t(k)] = number(row, QString::fromUtf8(fields.before) + suffix);
            run.tested[size_t(k)] = number(row, QString::fromUtf8(fields.tested) + suffix);
            run.soft[size_t(k)] = number(row, QString::fromUtf8(fields.soft) + suffix);
        }
        const SoftStoneResult r = computeSoftStone(run, limit);
        const bool first = fields.base == 1;
        // A run not made prints no table, as on its form.
        const auto sum = [&r](double value) { return r.made ? QVariant(value) : QVariant(QString()); };
        v.insert(first ? QStringLiteral("t1") : QStringLiteral("t11"), sum(r.T));
        v.insert(first ? QStringLiteral("tt1") : QStringLiteral("tt11"), sum(r.TT));
        v.insert(first ? QStringLiteral("tot_wt") : QStringLiteral("tot_wt1"), sum(r.shareSum));
        v.insert(first ? QStringLiteral("시험실시") : QStringLiteral("시험실시1"), r.made ? QStringLiteral("1") : QString());
        // The text and the verdict are inserted as computeSoftStone returns them, without the
        // r.made test that blanks the sums.
        v.insert(first ? QStringLiteral("f") : QStringLiteral("f1"), r.FText);
        v.insert(first ? QStringLiteral("pf") : QStringLiteral("pf1"), r.verdict);
        // The zero-based index is added to the base: k = 2 gives a3, b3, v_g3 and h3 for run 1 and
        // a13, b13, v_g13 and h13 for run 2.
        for (int k = 0; k < kSoftFractions; ++k) {
            const QString place = n(fields.base + k);
            v.insert(QStringLiteral("a") + place, r.shareText[size_t(k)]);
            v.insert(QStringLiteral("b") + place, r.softText[size_t(k)]);
            v.insert(QStringLiteral("v_g") + place, r.ratioText[size_t(k)]);
            v.insert(QStringLiteral("h") + place, r.contribText[size_t(k)]);
        }
    }
    return out;
}

// Collects the row into a LosRecord and leaves the judging to judgeLos. The test has masses before
// it per fraction but a single mass after it, so the record holds a list for the one and a number
// for the other.
BackPageValues losPage(const store::Cursor &row)
{
    LosRecord record;
    record.dung = textOf(row, QStringLiteral("DUNG"));
    // Field numbers start at 1 and array places at 0. The names for the mass before carry a fixed
    // zero, so k = 3 reads WEA3, W_O3 and GSWT03.
    for (int k = 1; k <= kLosFractions; ++k) {
        record.fractions[size_t(k - 1)] = {number(row, QStringLiteral("WEA") + n(k)),
                                           number(row, QStringLiteral("W_O") + n(k))};
        record.before[size_t(k - 1)] = number(row, QStringLiteral("GSWT0") + n(k));
    }
    record.after = number(row, QStringLiteral("GCSW1"));
    record.limit = number(row, QStringLiteral("GIBIJU"));
    record.agg = textOf(row, QStringLiteral("agg"));
    const LosResult r = judgeLos(record);

    BackPageValues out;
    QVariantMap &v = out.values;
    // A missing date field and an empty date both end as an invalid QDate, and the three date
    // values then print empty.
    const QDate date = row.hasField(u"tdate") ? row.date(u"tdate") : QDate();
    v.insert(QStringLiteral("cal1"), date.isValid() ? fixedNumber(date.year(), 5, 0) : QString());
    v.insert(QStringLiteral("cal2"), date.isValid() ? fixedNumber(date.month(), 2, 0) : QString());
    v.insert(QStringLiteral("cal3"), date.isValid() ? fixedNumber(date.day(), 2, 0) : QString());
    v.insert(QStringLiteral("w_10"), r.W_10);
    v.insert(QStringLiteral("wea10"), r.wea10);
    v.insert(QStringLiteral("ggswt1"), r.ggswt1);
    v.insert(QStringLiteral("v_g1"), r.v_G1);
    v.insert(QStringLiteral("v_g6"), r.v_G6);
    // A row without before-test masses prints no verdict and no class texts, never those of
    // the row printed before it.
    v.insert(QStringLiteral("pan"), r.judged ? r.verdict : QString());
    v.insert(QStringLiteral("printdung"), r.judged ? r.printdung : QString());
    v.insert(QStringLiteral("printspin"), r.judged ? r.printspin : QString());
    for (int k = 1; k <= kLosFractions; ++k)
        v.insert(QStringLiteral("손실") + n(k), r.shares[size_t(k - 1)]);
    // The place after the last fraction holds share10, which is why makePrograms declares one 손실
    // name more than there are fractions.
    v.insert(QStringLiteral("손실") + n(kLosFractions + 1), r.share10);
    return out;
}

// The washing calculation of yuhaePage with two further readings, JAN1 and JAN2, and the limit
// GIBIJU. Here all six values and texts are printed, under v_g and p instead of v_gg and pp.
BackPageValues no200Page(const store::Cursor &row)
{
    const auto m = [&row](const char *f) { return number(row, QString::fromUtf8(f)); };
    const WashResult r =
        judgeWashing({m("GSWT1"), m("GCSW1"), m("GSWT2"), m("GCSW2"), m("JAN1"), m("JAN2")}, m("GIBIJU"));
    BackPageValues out;
    // Pairs of run 1 and run 2; the place in these two arrays is the print number, so L1 becomes
    // v_g1 and S2 becomes v_g6, with P1 to P6 beside them.
    const double runs[] = {r.L1, r.L2, r.R1, r.R2, r.S1, r.S2};
    const QString texts[] = {r.P1, r.P2, r.P3, r.P4, r.P5, r.P6};
    for (int i = 0; i < 6; ++i) {
        out.values.insert(QStringLiteral("v_g") + n(i + 1), runs[i]);
        out.values.insert(QStringLiteral("p") + n(i + 1), texts[i]);
    }
    out.values.insert(QStringLiteral("pan"), r.verdict);
    return out;
}

// Builds the table that backPageProgram searches. The lists name what is declared for a page, so a
// print name added to a page function belongs in its list here as well.
QList<BackPageProgram> makePrograms()
{
    const QStringList yuhae = QStringList{QStringLiteral("ppan"), QStringLiteral("jum1"), QStringLiteral("jum2"),
                                          QStringLiteral("pan"), QStringLiteral("v_g1"), QStringLiteral("v_g2")}
                              + numbered(QStringLiteral("v_gg"), 1, 4) + numbered(QStringLiteral("pp"), 1, 4)
                              + numbered(QStringLiteral("p"), 1, 3);
    const QStringList yum = QStringList{QStringLiteral("yum10"), QStringLiteral("yum11"), QStringLiteral("ave10"),
                                        QStringLiteral("hapbu"), QStringLiteral("tion"), QStringLiteral("use_titr"),
                                        QStringLiteral("YUMAVE1"), QStringLiteral("YUMAVE2")}
                            + numbered(QStringLiteral("p"), 1, 7);
    QStringList gunit{QStringLiteral("jjong"), QStringLiteral("gol_size"), QStringLiteral("yo_vol"), QStringLiteral("gg1"),
                      QStringLiteral("gg2"), QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("pan"),
                      QStringLiteral("pan1"), QStringLiteral("uunit_wt1"), QStringLiteral("uunit_wt2"),
                      QStringLiteral("wwat_on1"), QStringLiteral("wwat_on2"), QStringLiteral("ccwwt2")};
    gunit << numbered(QStringLiteral("v_g"), 1, 10) << numbered(QStringLiteral("p"), 1, 14);
    QStringList iptest{QStringLiteral("ttp"), QStringLiteral("tp")};
    for (const char *name : {"waterkg", "potfactor", "wouv", "dogs"})
        iptest << numbered(QString::fromUtf8(name), 1, 2);
    iptest << numbered(QStringLiteral("q"), 1, 6);
    QStringList busunip{QStringLiteral("V_단위중량비고"), QStringLiteral("V_실적비고"), QStringLiteral("p_u"),
                        QStringLiteral("p_s")};
    busunip << numbered(QStringLiteral("v_g"), 1, 8) << numbered(QStringLiteral("p"), 1, 10);
    QStringList los{QStringLiteral("w_10"), QStringLiteral("wea10"), QStringLiteral("ggswt1"), QStringLiteral("v_g1"),
                    QStringLiteral("v_g6"), QStringLiteral("pan"), QStringLiteral("printdung"), QStringLiteral("printspin")};
    los << numbered(QStringLiteral("cal"), 1, 3) << numbered(QStringLiteral("손실"), 1, kLosFractions + 1);
    const QStringList no200 =
        numbered(QStringLiteral("v_g"), 1, 6) + numbered(QStringLiteral("p"), 1, 6) + QStringList{QStringLiteral("pan")};

    // An entry holds the program's name, its test, the names to declare and the function. A new
    // test needs its entry here to be found; the lookup takes the first match, so a test name
    // should occur once.
    return {
        {QStringLiteral("prt_sand"), QStringLiteral("SAND"), densityNames(DensityMethod::Fine), prt_sand},
        {QStringLiteral("prt_agg40"), QStringLiteral("AGG40"), densityNames(DensityMethod::Coarse), prt_agg40},
        {QStringLiteral("prt_yuhae"), QStringLiteral("yuhae"), yuhae, prt_yuhae},
        {QStringLiteral("prt_jumto"), QStringLiteral("JUMTO"), jumtoPrintValues(ClayResult{}).keys(), prt_jumto},
        {QStringLiteral("prt_yugi"), QStringLiteral("yugi"),
         {QStringLiteral("pan3"), QStringLiteral("yyugi"), QStringLiteral("yupan")}, prt_yugi},
        {QStringLiteral("prt_yum"), QStringLiteral("YUM"), yum, prt_yum},
        {QStringLiteral("prt_anjung"), QStringLiteral("ANJUNG"), soundNames(kCoarseFractions), prt_anjung},
        {QStringLiteral("prt_anjung2"), QStringLiteral("ANJUNG2"), soundNames(kFineFractions), prt_anjung2},
        {QStringLiteral("prt_gunit"), QStringLiteral("GUNIT"), gunit, prt_gunit},
        {QStringLiteral("prt_iptest"), QStringLiteral("IPTEST"), iptest, prt_iptest},
        {QStringLiteral("prt_busunip"), QStringLiteral("BUSUNIP"), busunip, prt_busunip},
        {QStringLiteral("prt_yunsuk"), QStringLiteral("YUNSUK"), yunsukNames(), prt_yunsuk},
        {QStringLiteral("prt_los"), QStringLiteral("LOS"), los, prt_los},
        {QStringLiteral("prt_no200"), QStringLiteral("NO200"), no200, prt_no200},
    };
}

}  // namespace

// These functions give the table one signature, a row in and values out. Where two tests share a
// page function, the wrapper fixes the variant: Fine for prt_sand, Coarse for prt_agg40.
BackPageValues prt_sand(const store::Cursor &row) { return densityPage(DensityMethod::Fine, row); }
BackPageValues prt_agg40(const store::Cursor &row) { return densityPage(DensityMethod::Coarse, row); }
BackPageValues prt_yuhae(const store::Cursor &row) { return yuhaePage(row); }
BackPageValues prt_yugi(const store::Cursor &row) { return yugiPage(row); }
BackPageValues prt_yum(const store::Cursor &row) { return yumPage(row); }
// The flag is `coarse`: prt_anjung passes true and prt_anjung2 false, matching the fraction counts
// given to soundNames in the table.
BackPageValues prt_anjung(const store::Cursor &row) { return soundPage(true, row); }
BackPageValues prt_anjung2(const store::Cursor &row) { return soundPage(false, row); }
BackPageValues prt_gunit(const store::Cursor &row) { return gunitPage(row); }
BackPageValues prt_iptest(const store::Cursor &row) { return iptestPage(row); }
BackPageValues prt_busunip(const store::Cursor &row) { return busunipPage(row); }
BackPageValues prt_yunsuk(const store::Cursor &row) { return yunsukPage(row); }
BackPageValues prt_los(const store::Cursor &row) { return losPage(row); }
BackPageValues prt_no200(const store::Cursor &row) { return no200Page(row); }
BackPageValues prt_jumto(const store::Cursor &row) { return jumtoPage(row); }

// Returns nullptr for a test without an entry, which includes the grading sheets, so the caller
// has to check. The list is built at the first call and stays unchanged until the program ends, so
// the returned pointer remains valid and is not the caller's to delete.
const BackPageProgram *backPageProgram(QStringView test)
{
    static const QList<BackPageProgram> programs = makePrograms();
    for (const BackPageProgram &p : programs)
        if (text::sameName(p.test, test))
            return &p;
    return nullptr;
}

// Names of a grading sheet: nine sieves for the coarse one, seven for the fine one, in five
// numbered columns. The spelling of JJong and jjong differs between the sheets and has to match
// the one gradingBackPage passes on.
QStringList gradingPrintNames(bool coarse)
{
    const int sieves = coarse ? 9 : 7;
    QStringList names;
    for (const char *prefix : {"t", "j", "p", "UPP", "LOW"})
        names << numbered(QString::fromUtf8(prefix), 1, sieves);
    names << QStringLiteral("시료량") << QStringLiteral("fm") << QStringLiteral("ptot") << QStringLiteral("체개수")
          << (coarse ? QStringLiteral("JJong") : QStringLiteral("jjong")) << QStringLiteral("ch_d") << QStringLiteral("ch_t")
          << QStringLiteral("ch_u") << QStringLiteral("ch_l");
    if (coarse)
        names << QStringLiteral("AAGG") << QStringLiteral("체크기3") << QStringLiteral("label19");
    return names;
}

// Grades the row and returns the result along with the page, so the caller has both from one
// calculation. An empty `spec` is handed on to gradeSieves as it is.
GradingPage gradingBackPage(bool coarse, const store::Cursor &row, const std::optional<SpecRow> &spec,
                            const QList<CurveRow> &curve)
{
    GradingInput in;
    in.sheet = coarse ? GradingSheet::Newgr25 : GradingSheet::Newgr5;
    // One mass more than the sheet has sieves: 10 against 9 for coarse, 8 against 7 for fine. They
    // are appended in field order, JR1 to JR10 or jr1 to jr8, and a missing field still adds a 0,
    // so the later masses keep their places.
    const int masses = coarse ? 10 : 8;
    for (int i = 1; i <= masses; ++i)
        in.jr << number(row, (coarse ? QStringLiteral("JR") : QStringLiteral("jr")) + n(i));
    in.agg = textOf(row, QStringLiteral("agg"));
    in.spec = spec;
    in.curve = curve;
    GradingPage out;
    out.result = gradeSieves(in);
    out.page.values =
        gradingPrintValues(out.result, coarse ? 9 : 7, coarse ? QStringLiteral("JJong") : QStringLiteral("jjong"));
    if (coarse) {
        out.page.values.insert(QStringLiteral("AAGG"), in.agg);
        const QString caption = coarseRow3Caption(in.agg);
        out.page.values.insert(QStringLiteral("체크기3"), caption);
        // remove() changes the string it is called on, so it works on a copy and 체크기3 keeps its
        // unit: a caption "20mm" would give the label "20".
        out.page.values.insert(QStringLiteral("label19"), QString(caption).remove(QStringLiteral("mm")));
    }
    return out;
}

}  // namespace vmz::aggregate
