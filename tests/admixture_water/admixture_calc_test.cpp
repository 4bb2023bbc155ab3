// The admixture judgement and acceptance computations as tables of cases; verdicts and
// printed texts compared character for character.
#include "admixture_water/admixture_calc.h"
#include "test_support.h"

using namespace vmz::admixture_water;

namespace {

// Short forms that keep the case tables readable. An empty QString() in those tables means no
// verdict yet, which differs from N: there a value was measured but no limit exists to judge it
// by.
const QString P = kPass;
const QString F = kFail;
const QString N = vmz::documents::kNoLimitWord;
// Five blanks serve both as an empty limit given to the sx fields and as the printed text of a
// value that is not there.
const QString B5 = QStringLiteral("     ");
// Six blanks are the 28-day verdict when that item is not ticked; it is not the empty string.
const QString B6 = QStringLiteral("      ");

// A document that passes every main item against the limits below.
JudgementInput passing()
{
    // Each value lies clearly on the passing side of its limit, for example 12 against at least 10
    // and a bleeding of 60 against at most 70. A case can therefore change one field and see only
    // the verdict of that item move.
    JudgementInput in;
    in.gs1 = QStringLiteral("12");
    in.bl1 = 60;
    in.ch1 = QStringLiteral("70");
    in.jh1 = QStringLiteral("70");
    in.as3 = QStringLiteral("130");
    in.as7 = QStringLiteral("125");
    in.as28 = QStringLiteral("120");
    // Switches the 28-day judgement on; an empty text or "0" switches it off and leaves p7 blank.
    in.bs28 = QStringLiteral("1");
    in.a1 = 3.0;
    in.a2 = 4.5;
    in.응결시간1 = QStringLiteral("-60");
    in.응결시간2 = QStringLiteral("+90");
    // 응결시간3 and 응결시간4 are the lower and upper limit for jh1, whose verdict is p4.
    in.응결시간3 = QStringLiteral("-60");
    in.응결시간4 = QStringLiteral("+90");
    in.sx1 = QStringLiteral("10");
    in.sx2 = QStringLiteral("70");
    in.sx5 = QStringLiteral("115");
    in.sx6 = QStringLiteral("110");
    in.sx7 = QStringLiteral("110");
    return in;
}

}  // namespace

// Checks that a limit text in minutes becomes seconds without its sign, so "-60" gives 60 * 60 =
// 3600. Value and presence are separate answers: "60+" has the value 0 but counts as present,
// while "0" and "-0" count as no limit. Of "+12345" only "+1234" is read, giving 1234 * 60 =
// 74040.
TEST(AdmixtureSettingLimit, ValueAndPresence)
{
    struct Case {
        const char *limit;
        double seconds;
        bool present;
    } cases[] = {
        {"-60", 3600, true},  {"+90", 5400, true}, {"60+", 0, true},   {"  -30 ", 1800, true},
        {"", 0, false},       {"abc", 0, false},   {"90", 5400, true}, {"+12345", 1234 * 60, true},
        {"0", 0, false},      {"-0", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.limit);
        EXPECT_DOUBLE_EQ(settingLimitSeconds(QString::fromUtf8(c.limit)), c.seconds);
        EXPECT_EQ(settingLimitPresent(QString::fromUtf8(c.limit)), c.present);
    }
}

// Judges an otherwise empty input, so the printed texts must not depend on limits or on the other
// measurements. A typed sign is kept, surrounding blanks are dropped and an empty text stays
// empty.
TEST(AdmixtureJudgement, PrintedSettingTimesAreTheTextsTheBoxesShow)
{
    // Minutes typed as 30 and 45 print as 30 and 45, never as "30:00" minutes and seconds.
    struct Case {
        const char *minutes;
        const char *text;
    } cases[] = {{"30", "30"}, {"45", "45"}, {"-30", "-30"}, {"+125", "+125"}, {" 60 ", "60"}, {"", ""}};
    for (const Case &c : cases) {
        JudgementInput in;
        // Both differences get the same text because k3 and k4 must be formed by the same rule.
        in.ch1 = QString::fromUtf8(c.minutes);
        in.jh1 = QString::fromUtf8(c.minutes);
        const JudgementResult r = judgeAdmixture(in);
        EXPECT_EQ(r.k3, QString::fromUtf8(c.text)) << c.minutes;
        EXPECT_EQ(r.k4, QString::fromUtf8(c.text)) << c.minutes;
    }
}

// Uses the limits -60 and +90 that passing() sets. Both ends are exclusive: 70 lies inside and
// passes, while 60 and 90 equal a limit and fail. A typed "0" is a measurement and fails, unlike
// an empty text.
TEST(AdmixtureJudgement, SettingTimeWindowOfMinusSixtyToPlusNinety)
{
    // Only magnitudes strictly between 60 and 90 minutes pass, whatever the signs.
    struct Case {
        const char *ch1;
        QString p3;
    } cases[] = {{"-70", P}, {"70", P}, {"+70", P}, {"0", F}, {"60", F}, {"+60", F}, {"-60", F},
                 {"90", F},  {"+90", F}, {"100", F}, {"", QString()}};  // a difference not typed: no verdict
    for (const Case &c : cases) {
        JudgementInput in = passing();
        in.ch1 = QString::fromUtf8(c.ch1);
        // The same difference goes into both setting times, so one expected verdict serves p3 and
        // p4.
        in.jh1 = QString::fromUtf8(c.ch1);
        const JudgementResult r = judgeAdmixture(in);
        EXPECT_EQ(r.p3, c.p3) << c.ch1;
        EXPECT_EQ(r.p4, c.p3) << c.ch1;
    }
}

// Covers a window with one end or both ends missing. A missing end is not tested, so "-30" alone
// accepts 45 and rejects 20, and "+90" alone accepts even a typed 0. The sign of the measured
// difference plays no part.
TEST(AdmixtureJudgement, SettingTimeLimitsPresentOrNot)
{
    struct Case {
        const char *lower, *upper, *measured;
        // Empty braces stand for an empty text, meaning no verdict, as opposed to N.
        QString verdict;
    } cases[] = {
        {"-30", "", "45", P},   // only a lower limit of 30 minutes
        {"-30", "", "-45", P},
        {"-30", "", "20", F},
        {"-30", "", "30", F},   // equal to a limit fails
        {"-30", "", "", {}},    // no difference typed: no verdict against any limit
        {"", "+90", "", {}},
        {"-30", "", "0", F},    // a difference of 0 typed is measured
        {"", "+90", "0", P},
        {"", "+90", "90", F},
        {"", "+90", "-89", P},
        {"", "", "45", N},      // no limit: no verdict, and it says so
        {"", "", "", {}},
        {"60+", "", "1", P},    // present (60) with the value 0 seconds: any difference above 0
        {"60+", "", "0", F},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(c.lower, c.upper, c.measured).toStdString());
        JudgementInput in = passing();
        // Only the limits and the value behind p4 are replaced, so p4 is the one verdict compared
        // here.
        in.응결시간3 = QString::fromUtf8(c.lower);
        in.응결시간4 = QString::fromUtf8(c.upper);
        in.jh1 = QString::fromUtf8(c.measured);
        EXPECT_EQ(judgeAdmixture(in).p4, c.verdict);
    }
}

// Pins the direction and the boundary of each main item. gs1 and the strengths must reach their
// limit and bleeding must not exceed it; equality passes in all of them, unlike the setting times.
// The setting verdicts p3 and p4 have tests of their own above.
TEST(AdmixtureJudgement, MainItemsAgainstTheirLimits)
{
    struct Case {
        const char *name;
        // Works on a fresh passing() input for each case, so cases do not influence one another
        // and their order is free.
        std::function<void(JudgementInput &)> change;
        // Bleeding is compared as it is printed, with one decimal: 70.04 reads 70.0 and passes at
        // 70, while 70.1 fails. A bleeding of 0 counts as not measured, and a gs1 of 0 gives way
        // to gs2.
        QString p1, p2, p5, p6, p7;
    } cases[] = {
        {"all pass", [](JudgementInput &) {}, P, P, P, P, P},
        // Nothing measured: no verdict, whatever the limit.
        {"gs1 and gs2 empty, limit 10", [](JudgementInput &in) { in.gs1.clear(); }, {}, P, P, P, P},
        {"gs1 empty, no limit", [](JudgementInput &in) { in.gs1.clear(); in.sx1 = B5; }, {}, P, P, P, P},
        {"gs1 typed, no limit", [](JudgementInput &in) { in.sx1 = B5; }, N, P, P, P, P},
        {"gs1 0 judged by gs2", [](JudgementInput &in) { in.gs1 = QStringLiteral("0"); in.gs2 = QStringLiteral("10"); },
         P, P, P, P, P},
        {"gs1 below", [](JudgementInput &in) { in.gs1 = QStringLiteral("9.9"); }, F, P, P, P, P},
        {"gs1 equal", [](JudgementInput &in) { in.gs1 = QStringLiteral("10"); }, P, P, P, P, P},
        {"bleeding 70.0 at 70", [](JudgementInput &in) { in.bl1 = 70.0; }, P, P, P, P, P},
        {"bleeding 70.1 at 70", [](JudgementInput &in) { in.bl1 = 70.1; }, P, F, P, P, P},
        {"bleeding 70.04 reads 70.0", [](JudgementInput &in) { in.bl1 = 70.04; }, P, P, P, P, P},
        {"bleeding 0, no limit", [](JudgementInput &in) { in.bl1 = 0; in.sx2 = B5; }, P, {}, P, P, P},
        {"bleeding positive, no limit", [](JudgementInput &in) { in.sx2 = B5; }, P, N, P, P, P},
        {"bleeding 0 against a limit", [](JudgementInput &in) { in.bl1 = 0; }, P, {}, P, P, P},
        {"strengths equal", [](JudgementInput &in) {
             // Exactly the limits 115, 110 and 110, which still pass.
             in.as3 = QStringLiteral("115"); in.as7 = QStringLiteral("110"); in.as28 = QStringLiteral("110"); },
         P, P, P, P, P},
        {"strengths below", [](JudgementInput &in) {
             // One below each limit, so all three strengths fail together.
             in.as3 = QStringLiteral("114"); in.as7 = QStringLiteral("109"); in.as28 = QStringLiteral("109"); },
         P, P, F, F, F},
        {"strengths empty limits", [](JudgementInput &in) {
             // Separates the two reasons for not judging: as3 is 0 and so gets no verdict, while
             // as7 and as28 are measured but have no limit and get N.
             in.sx5 = in.sx6 = in.sx7 = B5; in.as3 = QStringLiteral("0"); },
         P, P, {}, N, N},
        {"28 days below, not judged", [](JudgementInput &in) { in.as28 = QStringLiteral("50"); in.bs28.clear(); },
         P, P, P, P, B6},
        {"28 days guard 0", [](JudgementInput &in) { in.bs28 = QStringLiteral("0"); }, P, P, P, P, B6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected texts hold only with the limits that passing() fills in, so a change to
        // those numbers has to be carried into the table.
        JudgementInput in = passing();
        c.change(in);
        const JudgementResult r = judgeAdmixture(in);
        EXPECT_EQ(r.p1, c.p1);
        EXPECT_EQ(r.p2, c.p2);
        EXPECT_EQ(r.p5, c.p5);
        EXPECT_EQ(r.p6, c.p6);
        EXPECT_EQ(r.p7, c.p7);
    }
}

// Follows one input through the printed fields, then edits the same input for the blank and
// unticked forms, so the order of the steps matters.
TEST(AdmixtureJudgement, PrintedTextsAndReferenceAir)
{
    JudgementInput in = passing();
    // Only this one of the four seconds fields is typed; it must survive while the other three are
    // filled with "00".
    in.chsec1 = QStringLiteral("15");
    // 5.26 is rounded to one decimal and padded to five characters, which gives "  5.3" below.
    in.bl1 = 5.26;
    JudgementResult r = judgeAdmixture(in);
    EXPECT_EQ(r.gi, QStringLiteral("기준 (3+/-0.5)"));
    EXPECT_EQ(r.k1, QStringLiteral("12"));
    EXPECT_EQ(r.k2, QStringLiteral("  5.3"));
    EXPECT_EQ(r.k3, QStringLiteral("70"));
    EXPECT_EQ(r.k5, QStringLiteral("130"));
    EXPECT_EQ(r.k7, QStringLiteral("120"));
    EXPECT_EQ(r.a3, QStringLiteral("3.0"));
    EXPECT_EQ(r.b3, QStringLiteral("4.5"));
    EXPECT_DOUBLE_EQ(r.a12, 3.0);
    EXPECT_TRUE(r.judged28);
    EXPECT_EQ(r.chsec1, QStringLiteral("15"));
    for (const QString &s : {r.chsec2, r.jhsec1, r.jhsec2})
        EXPECT_EQ(s, QStringLiteral("00"));

    // gs2 is empty as well, so there is no value to fall back on and k1 prints as five blanks.
    in.gs1 = QStringLiteral("0");
    in.bs28.clear();
    r = judgeAdmixture(in);
    EXPECT_EQ(r.k1, B5);
    // Unticked: no 28-day verdict, while the typed ratio still prints.
    EXPECT_EQ(r.k7, QStringLiteral("120"));
    EXPECT_EQ(r.p7, QStringLiteral("      "));
    EXPECT_FALSE(r.judged28);

    // The reference air is held to 3 plus or minus 0.5, ends included, as the text in gi says: 2.5
    // and 3.5 pass, 2.4 and 3.6 fail. An air of 0 counts as not measured.
    struct Air {
        double a1;
        QString p9;
    } air[] = {{2.5, P}, {3.5, P}, {2.4, F}, {3.6, F}, {0, QString()}};
    for (const Air &a : air) {
        in.a1 = a.a1;
        EXPECT_EQ(judgeAdmixture(in).p9, a.p9) << a.a1;
    }
}

// --- the acceptance document ---------------------------------------------------------------

namespace {

// Holds the same main limits as passing(), so the main items judge alike here, and adds those of
// the further items. The cases below replace or clear single texts.
AdmixtureLimits fullLimits()
{
    AdmixtureLimits l;
    l.감수율 = QStringLiteral("10");
    l.블리딩량비 = QStringLiteral("70");
    l.응결시간1 = QStringLiteral("-60");
    l.응결시간2 = QStringLiteral("+90");
    l.응결시간3 = QStringLiteral("-60");
    l.응결시간4 = QStringLiteral("+90");
    l.재령3일 = QStringLiteral("115");
    l.재령7일 = QStringLiteral("110");
    l.재령28일 = QStringLiteral("110");
    // 공기량1 is the middle and 공기량2 the tolerance: 4.5 and 1.5 accept 3.0 to 6.0, ends included.
    // Without the tolerance the air is not judged.
    l.공기량1 = QStringLiteral("4.5");
    l.공기량2 = QStringLiteral("1.5");
    // An upper limit: 120 passes and 120.1 fails. A limit of "0" means that the item is not judged
    // and its box is disabled.
    l.길이변화비 = QStringLiteral("120");
    // A lower limit: 80 passes and 79.9 fails.
    l.저항성 = QStringLiteral("80");
    l.경시슬럼프 = QStringLiteral("60");
    l.경시공기량 = QStringLiteral("1.5");
    l.전체알칼리 = QStringLiteral("0.30");
    return l;
}

// Together with fullLimits() this record passes as a whole, which the total cases rely on: each
// starts from a pass and spoils one thing.
AdmixtureRecord goodRecord()
{
    AdmixtureRecord r;
    r.type = QStringLiteral("25-24-150");
    r.msx = QStringLiteral("1");
    r.jo = QStringLiteral("2");
    r.jo1 = QStringLiteral("2");
    // The density, judged against the fixed range 1.01 to 1.07 and not against the limit row.
    r.gb25 = 1.04;
    // The pH, judged against the fixed range 3 to 7.
    r.gb40 = 5.0;
    // The limit texts inside passing() do not decide here: computeAdmixture judges by the
    // AdmixtureLimits it is given, and with an empty one these items read N.
    r.judgement = passing();
    r.공기량값 = 4.5;
    r.길이변화값 = 100;
    r.동결융해값 = 90;
    r.슬럼프손실 = 40;
    r.공기량변화 = 1.0;
    r.알칼리량값 = 0.2;
    // The mix figures are chosen to give easy ratios: 165 / 330 is exactly 50.0 %. The second mix
    // holds some of its figures as text, so its ratios also cover the reading of typed numbers.
    r.wat1 = 165;
    r.c1 = 330;
    r.m1 = 780;
    r.j1 = 1000;
    r.wat2 = QStringLiteral("180");
    r.c2 = 330;
    r.m2 = QStringLiteral("770");
    r.j2 = QStringLiteral("990");
    r.ss = 2.60;
    r.gden = 2.65;
    return r;
}

}  // namespace

// Feeds each value to both functions, so a density in range is also a pH out of range. Both ranges
// include their ends and take the value unrounded: 1.009 fails although it would round to 1.01. A
// value of 0 gives no verdict.
TEST(AdmixtureAcceptance, DensityAndPh)
{
    struct Case {
        double value;
        QString density, ph;
    } cases[] = {{1.01, P, F}, {1.07, P, F}, {1.009, F, F}, {1.071, F, F}, {0, {}, {}},
                 {3, F, P},    {7, F, P},    {2.99, F, F},  {7.01, F, F}};
    for (const Case &c : cases) {
        EXPECT_EQ(densityVerdict(c.value), c.density) << c.value;
        EXPECT_EQ(phVerdict(c.value), c.ph) << c.value;
    }
}

// Checks how single verdicts make up the total. One failure fails the document; a measurement
// still missing under an existing limit leaves the total empty; an item without a limit neither
// fails it nor holds it back. Without a limit row the total cannot become a pass, yet a failed
// density still fails it.
TEST(AdmixtureAcceptance, FurtherItemsAndTotal)
{
    struct Case {
        const char *name;
        std::function<void(AdmixtureRecord &, AdmixtureLimits &)> change;
        // nullopt means that the item has neither a limit nor a value and so says nothing, which
        // is different from holding the word N.
        std::optional<QString> air, length, freezing;
        // False when the length limit is empty or "0", whether or not a value was measured.
        bool lengthEnabled;
        QString total;
    } cases[] = {
        {"all pass", [](AdmixtureRecord &, AdmixtureLimits &) {}, P, P, P, true, P},
        {"air 3.0 at 4.5 ± 1.5", [](AdmixtureRecord &r, AdmixtureLimits &) { r.공기량값 = 3.0; }, P, P, P, true, P},
        {"air 6.0", [](AdmixtureRecord &r, AdmixtureLimits &) { r.공기량값 = 6.0; }, P, P, P, true, P},
        {"air 2.9", [](AdmixtureRecord &r, AdmixtureLimits &) { r.공기량값 = 2.9; }, F, P, P, true, F},
        {"air tolerance empty: not judged",
         [](AdmixtureRecord &r, AdmixtureLimits &l) { r.공기량값 = 2.9; l.공기량2.clear(); }, N, P, P, true, P},
        {"length equal", [](AdmixtureRecord &r, AdmixtureLimits &) { r.길이변화값 = 120; }, P, P, P, true, P},
        {"length above", [](AdmixtureRecord &r, AdmixtureLimits &) { r.길이변화값 = 120.1; }, P, F, P, true, F},
        {"length limit 0: not judged, box disabled",
         [](AdmixtureRecord &r, AdmixtureLimits &l) { r.길이변화값 = 500; l.길이변화비 = QStringLiteral("0"); },
         P, N, P, false, P},
        {"length limit 0 and no value",
         [](AdmixtureRecord &r, AdmixtureLimits &l) { r.길이변화값 = 0; l.길이변화비 = QStringLiteral("0"); },
         P, std::nullopt, P, false, P},
        {"resistance equal", [](AdmixtureRecord &r, AdmixtureLimits &) { r.동결융해값 = 80; }, P, P, P, true, P},
        {"resistance below", [](AdmixtureRecord &r, AdmixtureLimits &) { r.동결융해값 = 79.9; }, P, P, F, true, F},
        {"density fails the document", [](AdmixtureRecord &r, AdmixtureLimits &) { r.gb25 = 1.2; }, P, P, P, true, F},
        {"no density yet: the document waits", [](AdmixtureRecord &r, AdmixtureLimits &) { r.gb25 = 0; }, P, P, P, true,
         QString()},
        {"a further item not measured yet: the document waits",
         [](AdmixtureRecord &r, AdmixtureLimits &) { r.슬럼프손실 = 0; }, P, P, P, true, QString()},
        {"pH fails the document", [](AdmixtureRecord &r, AdmixtureLimits &) { r.gb40 = 7.5; }, P, P, P, true, F},
        {"a setting time fails the document",
         [](AdmixtureRecord &r, AdmixtureLimits &) { r.judgement.ch1 = QStringLiteral("60"); }, P, P, P, true, F},
        {"reference air never counts", [](AdmixtureRecord &r, AdmixtureLimits &) { r.judgement.a1 = 9; }, P, P, P, true, P},
        {"28 days not judged does not count",
         [](AdmixtureRecord &r, AdmixtureLimits &) { r.judgement.as28 = QStringLiteral("1"); r.judgement.bs28.clear(); },
         P, P, P, true, P},
        // A kind without a row: every limit empty, and the document is never passed.
        {"no limit row", [](AdmixtureRecord &, AdmixtureLimits &l) { l = AdmixtureLimits{}; l.found = false; }, N, N, N,
         false, QString()},
        {"no limit row, the density failed",
         [](AdmixtureRecord &r, AdmixtureLimits &l) { l = AdmixtureLimits{}; l.found = false; r.gb25 = 1.2; }, N, N, N,
         false, F},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AdmixtureRecord r = goodRecord();
        AdmixtureLimits l = fullLimits();
        // The change gets the record and the limits, since some cases need both, such as a length
        // of 500 with its limit taken away.
        c.change(r, l);
        const AdmixtureResult out = computeAdmixture(r, l);
        EXPECT_EQ(out.air.verdict, c.air);
        EXPECT_EQ(out.length.verdict, c.length);
        EXPECT_EQ(out.length.enabled, c.lengthEnabled);
        EXPECT_EQ(out.freezing.verdict, c.freezing);
        EXPECT_EQ(out.total, c.total);
    }
}

// The record is complete, so the missing limits are the only cause of what is checked here.
TEST(AdmixtureAcceptance, NoLimitRowJudgesOnlyTheFixedCriteria)
{
    AdmixtureRecord r = goodRecord();
    AdmixtureLimits none;
    none.found = false;
    const AdmixtureResult out = computeAdmixture(r, none);
    EXPECT_EQ(out.sx1, B5);
    // With no limits the two window texts differ: sx3 becomes a dash padded to five characters,
    // sx4 just the joining mark with nothing on either side.
    EXPECT_EQ(out.sx3, QStringLiteral("   - "));
    EXPECT_EQ(out.sx4, QStringLiteral(" ~ "));
    // Every measured item says it has no limit; density and pH keep their fixed criteria.
    for (const QString *p : {&out.judgement.p1, &out.judgement.p2, &out.judgement.p3, &out.judgement.p4,
                             &out.judgement.p5, &out.judgement.p6, &out.judgement.p7})
        EXPECT_EQ(*p, N);
    EXPECT_EQ(out.p10, P);
    EXPECT_EQ(out.p11, P);
    // Their values 40, 1.0 and 0.2 are measured, so they get N and not an absent verdict, and
    // their boxes are disabled.
    for (const FurtherItem *item : {&out.slump, &out.airChange, &out.alkali}) {
        EXPECT_EQ(item->verdict, N);
        EXPECT_FALSE(item->enabled);
    }
    // Density and pH pass, but that alone must not pass the document.
    EXPECT_EQ(out.total, QString());
}

// Gives an empty record the full limits, so that a limit on its own can produce neither a verdict
// nor a failure.
TEST(AdmixtureAcceptance, ANewDocumentHasNoVerdictAtAll)
{
    const AdmixtureResult out = computeAdmixture(AdmixtureRecord{}, fullLimits());
    // The 28-day verdict p7 is left out because its unticked form is six blanks and is checked
    // below.
    for (const QString *p : {&out.judgement.p1, &out.judgement.p2, &out.judgement.p3, &out.judgement.p4,
                             &out.judgement.p5, &out.judgement.p6, &out.judgement.p9, &out.p10, &out.p11})
        EXPECT_EQ(*p, QString());
    EXPECT_EQ(out.judgement.p7, B6);  // the 28-day item is not ticked
    // Tests that the optional is empty, not that its text is: the items must hold no verdict at
    // all.
    for (const FurtherItem *item : {&out.air, &out.length, &out.freezing, &out.slump, &out.airChange, &out.alkali})
        EXPECT_FALSE(item->verdict);
    EXPECT_EQ(out.total, QString());
    // no mix typed: no ratios, air or unit mass of 0; no bleeding of 0
    for (const QString *mix : {&out.a5, &out.b5, &out.a6, &out.b6, &out.f1, &out.f2, &out.judgement.a3, &out.judgement.b3})
        EXPECT_EQ(*mix, QString());
    // Trimmed because k2 is padded to a width, so blanks are accepted as well as an empty text.
    EXPECT_EQ(out.judgement.k2.trimmed(), QString());
}

// Checks the printed limits, ratios and unit masses of one full record, then removes one divisor
// at a time.
TEST(AdmixtureAcceptance, LimitTextsMixesAndTotals)
{
    AdmixtureLimits l = fullLimits();
    // Blanks around a limit must not reach the printed text; sx1 is expected as "10".
    l.감수율 = QStringLiteral("  10 ");
    AdmixtureResult out = computeAdmixture(goodRecord(), l);
    EXPECT_EQ(out.sx1, QStringLiteral("10"));
    EXPECT_EQ(out.sx3, QStringLiteral("-60 ~ +90"));
    EXPECT_EQ(out.sx7, QStringLiteral("110"));
    EXPECT_EQ(out.a5, QStringLiteral("50.0"));   // 165 / 330
    EXPECT_EQ(out.b5, QStringLiteral("54.5"));   // 180 / 330 = 54.545
    // (780 / 2.60) / (780 / 2.60 + 1000 / 2.65) = 300 / 677.358 = 44.29 %
    EXPECT_EQ(out.a6, QStringLiteral("44.3"));
    // (770 / 2.60) / (770 / 2.60 + 990 / 2.65) = 296.154 / 669.739 = 44.22 %
    EXPECT_EQ(out.b6, QStringLiteral("44.2"));
    // The sum of the first mix: 165 + 330 + 780 + 1000 = 2275.
    EXPECT_EQ(out.f1, QStringLiteral("2275"));
    // The second mix likewise: 180 + 330 + 770 + 990 = 2270.
    EXPECT_EQ(out.f2, QStringLiteral("2270"));

    // A zero divisor empties just the ratios that need it. c1 and c2 touch one mix each, while the
    // sand and gravel densities are shared and empty a6 and b6 together. Clearing m1 and j1 leaves
    // the second mix alone.
    struct Case {
        const char *name;
        std::function<void(AdmixtureRecord &)> change;
        QString a5, b5, a6, b6;
    } cases[] = {
        {"c1 0", [](AdmixtureRecord &r) { r.c1 = 0; }, {}, QStringLiteral("54.5"), QStringLiteral("44.3"), QStringLiteral("44.2")},
        {"c2 0", [](AdmixtureRecord &r) { r.c2 = 0; }, QStringLiteral("50.0"), {}, QStringLiteral("44.3"), QStringLiteral("44.2")},
        {"sand density 0", [](AdmixtureRecord &r) { r.ss = 0; }, QStringLiteral("50.0"), QStringLiteral("54.5"), {}, {}},
        {"gravel density 0", [](AdmixtureRecord &r) { r.gden = 0; }, QStringLiteral("50.0"), QStringLiteral("54.5"), {}, {}},
        {"no aggregate", [](AdmixtureRecord &r) { r.m1 = r.j1 = 0; }, QStringLiteral("50.0"), QStringLiteral("54.5"), {},
         QStringLiteral("44.2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AdmixtureRecord r = goodRecord();
        c.change(r);
        out = computeAdmixture(r, fullLimits());
        EXPECT_EQ(out.a5, c.a5);
        EXPECT_EQ(out.b5, c.b5);
        EXPECT_EQ(out.a6, c.a6);
        EXPECT_EQ(out.b6, c.b6);
    }
}

TEST(AdmixtureAcceptance, MixPartAndDefaults)
{
    // The middle part of the mix type: for "25-24-150" an msx of "1" gives the three characters
    // "24-", and "0" or an empty msx gives "24-1". A type too short to have a middle part gives an
    // empty text.
    struct Gm {
        const char *type, *msx, *gm;
    } gms[] = {{"25-24-150", "1", "24-"}, {"25-24-150", "0", "24-1"}, {"25-24-150", "", "24-1"}, {"25", "1", ""}};
    for (const Gm &g : gms)
        EXPECT_EQ(mixPart(QString::fromUtf8(g.type), QString::fromUtf8(g.msx)), QString::fromUtf8(g.gm)) << g.type << g.msx;

    // Values outside the list fall back to "1": a jo of 5 and a jo1 of 4 are replaced, while 4 and
    // 3 are kept. Empty and "0" count as outside too.
    struct Defaults {
        const char *jo, *jo1, *wantJo, *wantJo1;
    } defaults[] = {{"", "", "1", "1"}, {"0", "0", "1", "1"}, {"5", "4", "1", "1"}, {"4", "3", "4", "3"}, {"2", "2", "2", "2"}};
    for (const Defaults &d : defaults) {
        AdmixtureRecord r = goodRecord();
        r.jo = QString::fromUtf8(d.jo);
        r.jo1 = QString::fromUtf8(d.jo1);
        const AdmixtureResult out = computeAdmixture(r, fullLimits());
        EXPECT_EQ(out.jo, QString::fromUtf8(d.wantJo)) << d.jo;
        EXPECT_EQ(out.jo1, QString::fromUtf8(d.wantJo1)) << d.jo1;
    }
}

// Separates what the list position decides from what the type word in the kind decides. Positions
// 1 to 4 set jo, while 6 and a hand-typed kind at 0 keep the old one. The words 표준형, 지연형 and 촉진형
// set jo1 to 1, 2 and 3, and jong1 to the word itself. Position 4 without a type word still sets
// jo1 to 1 but leaves jong1.
TEST(AdmixtureKindList, PositionAndTypeWords)
{
    struct Case {
        int position;
        const char *kind;
        const char *jo, *jo1, *jong1;
        // Tells that the kind named a type, not that the value differs: for position 6 it is true
        // although jong1 was 촉진형 before.
        bool typeChanged;
    } cases[] = {
        {1, "AE제", "1", "3", "촉진형", false},
        {2, "감수제 표준형", "2", "1", "표준형", true},
        {3, "감수제 지연형", "3", "2", "지연형", true},
        {4, "AE감수제", "4", "1", "촉진형", false},
        {4, "AE감수제 지연형", "4", "2", "지연형", true},
        {6, "AE감수제 촉진형", "9", "3", "촉진형", true},
        {0, "손으로 쓴 종류", "9", "3", "촉진형", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The last three arguments are the values held before the choice. "9" is not a result of
        // any position in the table, so a jo of "9" shows that the old value was kept.
        const KindChoice k = chooseAdmixtureKind(c.position, QString::fromUtf8(c.kind), QStringLiteral("9"),
                                                 QStringLiteral("3"), QStringLiteral("촉진형"));
        EXPECT_EQ(k.jo, QString::fromUtf8(c.jo));
        EXPECT_EQ(k.jo1, QString::fromUtf8(c.jo1));
        EXPECT_EQ(k.jong1, QString::fromUtf8(c.jong1));
        EXPECT_EQ(k.typeChanged, c.typeChanged);
    }
}
