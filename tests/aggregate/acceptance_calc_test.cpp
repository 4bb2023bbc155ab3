// The acceptance summaries' judgement as tables of cases, compared at their rounding.
#include "aggregate/acceptance_calc.h"
#include "aggregate/grading_calc.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::aggregate;

namespace {

// A document as the judgement reads it: every number field 0 unless set.
struct Doc {
    // Keys are kept in upper case, because the field names are written in mixed case, such as
    // ibpan1 and G_yun.
    QHash<QString, double> values;
    // Folds the name the same way as set, so a lookup succeeds whatever case the judgement asks
    // in. A field never set reads as 0, the same as one set to 0.
    double operator()(const QString &field) const { return values.value(field.toUpper(), 0.0); }
    // Returns the document itself so that calls can be chained. The tables write
    // Doc(measured).set(...), which changes a copy and leaves the shared base as it was for the
    // next case.
    Doc &set(const char *field, double v)
    {
        values[QString::fromUtf8(field).toUpper()] = v;
        return *this;
    }
};

// Judges a document with no list of given limits, so a limit counts as present when it is not 0.
// An empty yupan means that no organic result has been chosen.
SummaryJudgement judge(SummaryKind kind, const Doc &doc, const QString &agg = QStringLiteral("잔골재"),
                       const QString &yupan = QString())
{
    SummaryInput in;
    in.kind = kind;
    in.agg = agg;
    in.yupan = yupan;
    // The function captures the document by value, so the input does not depend on the caller's
    // copy.
    in.number = [doc](const QString &f) { return doc(f); };
    return judgeSummary(in);
}

// Finds an item by its print value. Outcomes stand in the same order as summaryItems, so the
// position found here also indexes the items of a judgement. A name that is not in the list gives
// -1, which is no valid index, so callers must use names of the same kind.
int indexOf(SummaryKind kind, const char *printValue)
{
    const auto &items = summaryItems(kind);
    for (int i = 0; i < items.size(); ++i)
        if (items[i].printValue == QString::fromUtf8(printValue))
            return i;
    return -1;
}

TEST(AcceptanceCalc, TheAggregateKindFollowsTheGradeName)
{
    // Both the word for crushed and the word for fine aggregate matter: together they give crushed
    // sand, crushed alone gives crushed coarse aggregate, fine alone gives fine. A name with
    // neither, the empty one included, is taken as coarse. The space and the bracketed addition in
    // the second name change nothing.
    const struct {
        const char *agg, *kind;
    } cases[] = {
        {"잔골재", "잔골재"},
        {"부순 잔골재(세척)", "부순모래"},
        {"25mm부순골재", "부순굵은골재"},
        {"25-19", "굵은골재"},
        {"", "굵은골재"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(aggregateKind(QString::fromUtf8(c.agg)), QString::fromUtf8(c.kind)) << c.agg;
}

TEST(AcceptanceCalc, TheCopiedLimitsAreNineFineAndEightCoarse)
{
    QStringList fine, coarse;
    // Each pair is written as summary field, equals sign, field of the limits row, so the
    // comparison below covers the pairing and the order as well as the number of entries.
    for (const CopiedLimit &l : copiedLimits(SummaryKind::Fine))
        fine << l.field + QLatin1Char('=') + l.limitField;
    for (const CopiedLimit &l : copiedLimits(SummaryKind::Coarse))
        coarse << l.field + QLatin1Char('=') + l.limitField;
    // G_yun here and G_YUN in the coarse list differ only in case but take different limits: coal
    // and lignite for sand, soft stone for coarse aggregate. Keep the spelling when editing either
    // list.
    EXPECT_EQ(fine, QStringList({"G_JGUN=절건밀도", "G_PGUN=표건밀도", "G_HUB=흡수율", "G_TONG=체008미리", "G_AN=안정성",
                                 "G_IP=입자모양", "G_yun=석탄갈탄", "G_JUM=점토함유량", "G_YUM=염화물"}));
    EXPECT_EQ(coarse, QStringList({"G_JGUN=절건밀도", "G_PGUN=표건밀도", "G_HUB=흡수율", "G_TONG=체008미리",
                                   "G_AN=안정성", "G_IP=입자모양", "G_MA=마모율", "G_YUN=연한석편"}));
    // Limits are texts that may carry words. The number at the front is taken, so " 0.04 이하" gives
    // 0.04, and an empty text gives 0, which is then treated as a blank limit.
    EXPECT_DOUBLE_EQ(limitValue(u"2.50"), 2.5);
    EXPECT_DOUBLE_EQ(limitValue(u" 0.04 이하"), 0.04);
    EXPECT_DOUBLE_EQ(limitValue(u""), 0);
}

// Each run that was made must meet the limit by itself; the mean is only for printing. Runs of
// 2.62 and 2.40 against at least 2.50 fail although their mean, 2.51, would pass.
TEST(AcceptanceCalc, TheRunRuleAndThePrintableMean)
{
    // A run of 0 was not made and a limit of 0 was left blank: neither is judged.
    const std::optional<bool> none;
    const struct {
        const char *name;
        double r1, r2, limit;
        Bound bound;
        // Total width and decimals of the printed mean. The last number is a separate width for
        // when run 1 stands alone, with 0 meaning no special width: 0.3 alone is printed six wide
        // as "  0.30", while 0.3 and 0.5 give " 0.40", five wide.
        int w, d, alone;
        // Three outcomes: passes, fails, or empty when there is nothing to judge. Comparing the
        // optionals keeps an unjudged item from being mistaken for a failed one.
        std::optional<bool> passes;
        const char *mean;
    } cases[] = {
        {"density 2.60 and 0 against 2.65 fails on run 1", 2.60, 0, 2.65, Bound::AtLeast, 5, 2, 0, false, " 2.60"},
        {"no run made: no verdict, nothing printed", 0, 0, 2.65, Bound::AtLeast, 5, 2, 0, none, ""},
        {"0 and 2.60 against 2.50: run 2 alone passes", 0, 2.60, 2.50, Bound::AtLeast, 5, 2, 0, true, " 2.60"},
        {"a blank limit: no verdict, the mean printed", 1.2, 1.4, 0, Bound::AtMost, 5, 2, 0, none, " 1.30"},
        {"both meet", 2.62, 2.66, 2.50, Bound::AtLeast, 5, 2, 0, true, " 2.64"},
        {"run 2 fails", 2.62, 2.40, 2.50, Bound::AtLeast, 5, 2, 0, false, " 2.51"},
        {"equal meets at least", 2.50, 2.50, 2.50, Bound::AtLeast, 5, 2, 0, true, " 2.50"},
        {"equal meets at most", 3.0, 3.0, 3.0, Bound::AtMost, 5, 1, 0, true, "  3.0"},
        {"run 1 above an upper limit, run 2 0", 3.5, 0, 3.0, Bound::AtMost, 5, 2, 0, false, " 3.50"},
        {"chloride 0.020 and 0.030", 0.020, 0.030, 0.04, Bound::AtMost, 6, 3, 0, true, " 0.025"},
        {"coal run 1 alone is 6 wide", 0.3, 0, 0.5, Bound::AtMost, 5, 2, 6, true, "  0.30"},
        {"coal mean stays 5 wide", 0.3, 0.5, 0.5, Bound::AtMost, 5, 2, 6, true, " 0.40"},
        {"mean rounds half away", 1.0, 1.25, 9, Bound::AtMost, 5, 1, 0, true, "  1.1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fifth argument a limit of 0 counts as blank. The test on given zero limits
        // further down passes that argument.
        EXPECT_EQ(runsMeet(c.r1, c.r2, c.limit, c.bound), c.passes);
        // The mean is taken over the runs made, so 0 and 2.60 print 2.60 and not 1.30. With no run
        // the text is empty rather than a formatted 0.
        EXPECT_EQ(printableMean(c.r1, c.r2, c.w, c.d, c.alone), QString::fromUtf8(c.mean));
    }
}

// A new summary: nothing measured, nothing judged, no lot verdict.
TEST(AcceptanceCalc, ANewSummaryShowsNoVerdict)
{
    // Limits are present but no runs, so the missing verdicts below come from missing measurements
    // and not from blank limits.
    const Doc limits = Doc().set("G_JGUN", 2.5).set("G_PGUN", 2.5).set("G_HUB", 3.0);
    for (const SummaryKind kind : {SummaryKind::Fine, SummaryKind::Coarse}) {
        const SummaryJudgement j = judge(kind, limits, QStringLiteral("잔골재"), kOrganicNotMeasured);
        for (const ItemOutcome &o : j.items) {
            EXPECT_EQ(o.verdict, QString());
            EXPECT_EQ(o.mean, QString());
        }
        EXPECT_EQ(j.organicVerdict, QString());
        EXPECT_EQ(j.alkaliMean, QString());
        EXPECT_EQ(j.alkaliVerdict, QString());
        EXPECT_EQ(j.PTOT_PAN, 0);
        // Nothing has failed, but counted items are still unmeasured. That state is waiting, and
        // the lot text stays empty rather than reading as a pass.
        EXPECT_EQ(j.itemsState, documents::ItemState::Waiting);
        EXPECT_EQ(j.ptot, QString());
    }
}

TEST(AcceptanceCalc, NoRowForTheKindGivesItsItemsNoVerdictAndSaysSo)
{
    // Limits all 0 (blank): measured results are printed and not judged, and say why.
    const SummaryJudgement j = judge(SummaryKind::Fine, Doc().set("HUBSU1", 1.2).set("PYOGUN1", 2.6));
    // A measured item without a limit says so in words, while an unmeasured one, checked below,
    // stays empty. The reader can thus tell a missing limit from a missing test.
    EXPECT_EQ(j.items[indexOf(SummaryKind::Fine, "hub_pun")].verdict, documents::kNoLimitWord);
    EXPECT_EQ(j.items[indexOf(SummaryKind::Fine, "hub_pun")].mean, QStringLiteral(" 1.20"));
    EXPECT_EQ(j.items[indexOf(SummaryKind::Fine, "pyo_pun")].verdict, documents::kNoLimitWord);
    EXPECT_EQ(j.items[indexOf(SummaryKind::Fine, "jul_pun")].verdict, QString());  // not measured
    // An item that cannot be judged adds nothing to the count of failures.
    EXPECT_EQ(j.PTOT_PAN, 0);
    EXPECT_EQ(j.ptot, QString());  // the organic result is still to be chosen
}

// A limit of 0 that its row gives is a limit: at most 0 admits only 0, at least 0 admits
// every run; the same 0 not given leaves the item unjudged, and the lot waits on neither.
TEST(AcceptanceCalc, AGivenZeroLimitIsJudgedAndABlankOneIsNot)
{
    const std::optional<bool> none;
    // The limit is 0 in each case, so the outcome turns on whether it was given and whether a run
    // was made. A missing run wins: even a given limit judges nothing without one.
    const struct {
        const char *name;
        double r1, r2;
        Bound bound;
        bool given;
        std::optional<bool> passes;
    } cases[] = {
        {"at most 0: a run above fails", 0.5, 0, Bound::AtMost, true, false},
        {"at least 0: any run passes", 2.6, 2.5, Bound::AtLeast, true, true},
        {"at most 0, not given: not judged", 0.5, 0, Bound::AtMost, false, none},
        {"given, but no run made: not judged", 0, 0, Bound::AtMost, true, none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runsMeet(c.r1, c.r2, 0, c.bound, c.given), c.passes);
    }
    // The judgement asks which limits are given: G_TONG's 0 is, G_HUB's is not.
    SummaryInput in;
    in.kind = SummaryKind::Fine;
    in.agg = QStringLiteral("잔골재");
    in.yupan = kOrganicLighter;
    // Both limits read as 0 through number, since neither is set. Only the given function below
    // tells the two items apart.
    const Doc doc = Doc().set("TONG1", 0.5).set("HUBSU1", 1.2);
    in.number = [doc](const QString &f) { return doc(f); };
    // Says yes to G_TONG alone. Its limit of 0 is then an upper bound that 0.5 exceeds, while the
    // absorption of 1.2 has no limit to be held against.
    in.given = [](const QString &f) { return f == u"G_TONG"; };
    const SummaryJudgement j = judgeSummary(in);
    const ItemOutcome &tong = j.items[indexOf(SummaryKind::Fine, "ton_pun")];
    const ItemOutcome &hub = j.items[indexOf(SummaryKind::Fine, "hub_pun")];
    EXPECT_EQ(tong.verdict, kFail);
    EXPECT_TRUE(tong.limitGiven);
    EXPECT_EQ(hub.verdict, documents::kNoLimitWord);
    EXPECT_FALSE(hub.limitGiven);
    // The word beside a limit, here "at most", is written only if the limit was given, so a blank
    // limit does not show a bound without a number.
    EXPECT_EQ(limitWord(summaryItems(SummaryKind::Fine)[indexOf(SummaryKind::Fine, "ton_pun")], tong.limitGiven),
              QStringLiteral("이하"));
    EXPECT_EQ(limitWord(summaryItems(SummaryKind::Fine)[indexOf(SummaryKind::Fine, "hub_pun")], hub.limitGiven), QString());
    // One counted failure settles the lot at once, although most of the other items have no runs
    // yet.
    EXPECT_EQ(j.PTOT_PAN, 1);
    EXPECT_EQ(j.ptot, kLotFail);
}

TEST(AcceptanceCalc, FineLotVerdictCountsItsItemsOnceEachIsJudged)
{
    // Every counted item measured inside its limit; oven-dry density and particle shape too.
    const Doc measured = Doc()
                             .set("G_JGUN", 2.5)
                             .set("G_PGUN", 2.5)
                             .set("G_HUB", 3.0)
                             .set("G_TONG", 3.0)
                             .set("G_AN", 10)
                             .set("G_JUM", 1.0)
                             .set("G_YUM", 0.04)
                             .set("G_IP", 53)
                             .set("G_yun", 0.5)
                             .set("JULGUN1", 2.55)
                             .set("PYOGUN1", 2.6)
                             .set("HUBSU1", 1.5)
                             .set("TONG1", 1.2)
                             .set("ANJUNG1", 4)
                             .set("JUMTO1", 0.4)
                             .set("YUM1", 0.01)
                             .set("ibpan1", 55)
                             .set("yunsuk1", 0.2);
    // The base case has each item inside its limit, and the others change one or two things. Two
    // separate answers are checked: what the item's own row shows, and whether the lot counts it.
    // Oven-dry density and particle shape can fail on their rows while the lot still passes.
    const struct {
        const char *name;
        Doc doc;
        QString yupan;
        const char *ptot;     // "" while the verdict waits
        // Number of counted failures: a row that fails without counting leaves it at 0.
        int PTOT_PAN;
        const char *failing;  // print value of the item shown failing, or ""
    } cases[] = {
        {"all measured and inside, lighter organic", measured, kOrganicLighter, "합    격", 0, ""},
        {"no organic result chosen: the lot waits", measured, QString(), "", 0, ""},
        {"organic \"not measured\" is left out", measured, kOrganicNotMeasured, "합    격", 0, ""},
        {"a blank limit leaves its item out", Doc(measured).set("G_JUM", 0), kOrganicLighter, "합    격", 0, ""},
        {"chloride not measured: the lot waits", Doc(measured).set("YUM1", 0), kOrganicLighter, "", 0, ""},
        {"a failing item fails the lot whatever is still to come", Doc(measured).set("YUM1", 0.05).set("TONG1", 0),
         kOrganicLighter, "불 합 격", 1, "yum_pun"},
        {"oven-dry density fails on its row only", Doc(measured).set("JULGUN1", 2.4), kOrganicLighter, "합    격", 0,
         "jul_pun"},
        {"particle shape fails on its row only", Doc(measured).set("ibpan1", 50), kOrganicLighter, "합    격", 0,
         "ibpan_pun"},
        {"coal and lignite counts", Doc(measured).set("yunsuk1", 0.8), kOrganicLighter, "불 합 격", 1, "yun_pun"},
        {"clay lumps count", Doc(measured).set("JUMTO1", 1.5), kOrganicLighter, "불 합 격", 1, "jum_pun"},
        {"surface-dry density counts", Doc(measured).set("PYOGUN1", 2.4), kOrganicLighter, "불 합 격", 1, "pyo_pun"},
        {"darker organic fails", measured, QStringLiteral("진함"), "불 합 격", 1, ""},
        {"darker with its blank fails", measured, QStringLiteral("진함 "), "불 합 격", 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SummaryJudgement j = judge(SummaryKind::Fine, c.doc, QStringLiteral("잔골재"), c.yupan);
        EXPECT_EQ(j.PTOT_PAN, c.PTOT_PAN);
        EXPECT_EQ(j.ptot, QString::fromUtf8(c.ptot));
        // A chosen organic result may carry a trailing blank, so both spellings of "darker" must
        // give the same verdict. "Not measured" gets no verdict, like an empty choice, but unlike
        // that choice it does not hold the lot back.
        const QString organic = c.yupan.trimmed();
        EXPECT_EQ(j.organicVerdict, organic == QStringLiteral("진함") ? kFail
                                    : organic == kOrganicLighter   ? kPass
                                                                   : QString());
        for (int i = 0; i < j.items.size(); ++i) {
            const SummaryItem &item = summaryItems(SummaryKind::Fine)[i];
            // Looking at run 1 is enough because no case sets a second run.
            const bool measured = c.doc(item.run1) != 0, limited = c.doc(item.limit) != 0;
            // The order matters: an item without a run shows nothing even if its limit is blank
            // too, and the missing limit is named only for a measured one.
            const QString expected = !measured                                          ? QString()
                                     : !limited                                         ? documents::kNoLimitWord
                                     : item.printValue == QString::fromUtf8(c.failing) ? kFail
                                                                                       : kPass;
            EXPECT_EQ(j.items[i].verdict, expected) << item.printValue.toStdString();
            // An item counts as judged only with both a run and a limit, whether it passed or
            // failed.
            EXPECT_EQ(j.items[i].judged, measured && limited) << item.printValue.toStdString();
        }
        // These two flags stay 0 in each of the cases, also where oven-dry density or particle
        // shape fails on its row.
        EXPECT_EQ(j.flags[1], 0);
        EXPECT_EQ(j.flags[3], 0);
    }
    // Alkali is never judged: "무  해" and "합   격" beside a reading only.
    SummaryInput in;
    // No function for reading numbers is set, so judgeSummary has to manage without one. Sand
    // takes its alkali reading from alkal1; the coarse test below sets alkal2.
    in.kind = SummaryKind::Fine;
    in.alkal1 = QStringLiteral("무해");
    const SummaryJudgement alkali = judgeSummary(in);
    EXPECT_EQ(alkali.alkaliMean, QStringLiteral("무  해"));
    EXPECT_EQ(alkali.alkaliPrint, QStringLiteral("무  해"));
    EXPECT_EQ(alkali.alkaliVerdict, kPass);
}

TEST(AcceptanceCalc, FineParticleShapeRowFollowsCrushedGrades)
{
    // The document is empty, so the row is shown or hidden by the grade name alone, whatever has
    // been measured.
    EXPECT_TRUE(judge(SummaryKind::Fine, Doc(), QStringLiteral("부순잔골재")).particleShown);
    EXPECT_FALSE(judge(SummaryKind::Fine, Doc(), QStringLiteral("잔골재")).particleShown);
}

TEST(AcceptanceCalc, CoarseLotVerdictIgnoresDensityParticleShapeClayAndUnitMass)
{
    // The counted items measured inside their limits: surface-dry density, absorption,
    // 0.08 mm, soundness, abrasion and soft stone.
    const Doc measured = Doc()
                             .set("G_JGUN", 2.5)
                             .set("G_PGUN", 2.5)
                             .set("G_HUB", 3)
                             .set("G_TONG", 1)
                             .set("G_AN", 12)
                             .set("G_IP", 55)
                             .set("G_MA", 40)
                             .set("G_YUN", 5)
                             .set("PYOGUN1", 2.62)
                             .set("HUBSU1", 0.8)
                             .set("TONG1", 0.5)
                             .set("ANJUNG1", 3)
                             .set("MAMO1", 20)
                             .set("YUNSUK1", 1);
    // The base case leaves oven-dry density and particle shape unmeasured and the lot still
    // passes: items that do not count are not waited for either. For one that counts, a blank
    // limit takes abrasion out of the lot, but a missing run makes the lot wait.
    const struct {
        const char *name;
        Doc doc;
        int PTOT_PAN;
        const char *failing;
        const char *ptot;
    } cases[] = {
        {"all counted items inside", measured, 0, "", "합    격"},
        {"oven-dry density below its limit", Doc(measured).set("JULGUN1", 2.4), 0, "jul_pun", "합    격"},
        {"particle shape below its limit", Doc(measured).set("ibpan1", 50).set("ibpan2", 52), 0, "ibpan_pun",
         "합    격"},
        {"clay lumps and unit mass never judged",
         Doc(measured).set("JUMTO1", 9).set("G_JUM", 0.25).set("DANWI1", 1).set("G_DAN", 1600), 0, "", "합    격"},
        {"abrasion with a blank limit is left out", Doc(measured).set("G_MA", 0), 0, "", "합    격"},
        {"abrasion not measured: the lot waits", Doc(measured).set("MAMO1", 0), 0, "", ""},
        {"soft stone counts", Doc(measured).set("YUNSUK1", 6), 1, "yun_pun", "불 합 격"},
        {"surface-dry density counts", Doc(measured).set("PYOGUN1", 2.40), 1, "pyo_pun", "불 합 격"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No organic result is passed and the lot can still pass, whereas a sand with none chosen
        // waits.
        const SummaryJudgement j = judge(SummaryKind::Coarse, c.doc, QStringLiteral("25mm"));
        EXPECT_EQ(j.PTOT_PAN, c.PTOT_PAN);
        EXPECT_EQ(j.ptot, QString::fromUtf8(c.ptot));
        // Walks the coarse list of items and works out each expected verdict from the inputs, so a
        // case has to name only the row that fails.
        for (int i = 0; i < j.items.size(); ++i) {
            const SummaryItem &item = summaryItems(SummaryKind::Coarse)[i];
            const bool measured = c.doc(item.run1) != 0, limited = c.doc(item.limit) != 0;
            const QString expected = !measured                                          ? QString()
                                     : !limited                                         ? documents::kNoLimitWord
                                     : item.printValue == QString::fromUtf8(c.failing) ? kFail
                                                                                       : kPass;
            EXPECT_EQ(j.items[i].verdict, expected) << item.printValue.toStdString();
        }
        EXPECT_EQ(j.alkaliMean, QString());  // no alkali reading
    }
    SummaryInput in;
    in.kind = SummaryKind::Coarse;
    in.alkal2 = QStringLiteral("무해");
    // The mean cell has three blanks between the syllables here, while the printed text has two;
    // for sand both have two.
    EXPECT_EQ(judgeSummary(in).alkaliMean, QStringLiteral("무   해"));
    EXPECT_EQ(judgeSummary(in).alkaliPrint, QStringLiteral("무  해"));
}

TEST(AcceptanceCalc, TheGradingAddsItsShareAndWritesTheFinalVerdict)
{
    // A fine summary whose items fail once: the grading of a sand inside its band keeps the
    // count and turns the interim words into the final ones.
    SpecRow spec;
    spec.code = QStringLiteral("S1");
    // SA holds the upper bounds of the band and HA the lower ones, sieve by sieve from the
    // coarsest, in percent passing.
    spec.SA = {100, 100, 100, 85, 60, 30, 10};
    spec.HA = {100, 90, 80, 50, 25, 10, 2};
    GradingInput in;
    in.sheet = GradingSheet::Grade5;
    // The retained amounts add up to 1000, so the shares passing are 100, 98, 85, 62, 38, 15 and 4
    // percent. Each lies within its bounds, for instance 62 between 50 and 85, so the grading adds
    // no failure of its own. The final 40 is what passed the last sieve.
    in.jr = {0, 20, 130, 230, 240, 230, 110, 40};
    in.spec = spec;
    in.curve = fineCurveTemplate();
    // Carries over the failures counted by the summary. The count and the state in items describe
    // the same result and must be changed together, as is done for the second run below.
    in.itemFlags = 1;
    in.items = documents::ItemState::Failed;
    const GradingResult failed = gradeSieves(in);
    // The 1 is the summary's failure alone; a sand outside its band would have to raise it.
    EXPECT_EQ(failed.PTOT_PAN, 1);
    // The grading passes its band, but the earlier failure still decides the final word.
    EXPECT_EQ(failed.ptot, kFail);
    in.itemFlags = 0;
    in.items = documents::ItemState::Passed;
    const GradingResult passed = gradeSieves(in);
    EXPECT_EQ(passed.PTOT_PAN, 0);
    EXPECT_EQ(passed.ptot, kPass);
}

TEST(AcceptanceCalc, TheOrganicListPosition)
{
    // Positions start at 1, and 0 stands for no choice: an empty text and an unknown one both give
    // it. Trailing blanks are ignored, so "not measured" is found with or without its blank.
    EXPECT_EQ(organicPosition(u"연함"), 1);
    EXPECT_EQ(organicPosition(u"진함 "), 2);
    EXPECT_EQ(organicPosition(u"측정 안함 "), 3);
    EXPECT_EQ(organicPosition(u"측정 안함"), 3);
    EXPECT_EQ(organicPosition(u""), 0);
    EXPECT_EQ(organicPosition(u"x"), 0);
}

}  // namespace
