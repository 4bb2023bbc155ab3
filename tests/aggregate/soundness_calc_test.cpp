// The soundness computations of both forms as tables of cases: each row names the worked
// example or the rule its numbers come from; results are compared at their one decimal, the
// loss texts character for character.
#include "aggregate/reading_checks.h"
#include "aggregate/soundness_calc.h"
#include "test_support.h"

#include <optional>

using namespace vmz::aggregate;

namespace {

// Marks a row that has no loss to show. It must stay distinct from t(0), a computed loss of zero,
// whose text carries digits; both kinds appear side by side in the expected lists below.
const QString B = kNoLoss;  // six blanks

// Expected texts are built with lossText itself, so the case tables check which value is shown and
// not how it is padded. The padding is pinned by the literal strings in
// RecordByFieldNameAndPrintValues.
QString t(double v)
{
    return lossText(v);
}

// The masses alone decide how many fractions the record has: five for the coarse cases, seven for
// the fine ones. The other two lists may be shorter or empty, because QList::value gives 0 past
// the end, and a row with 0 before and after counts as untested. Damage counts and the rock sample
// keep their defaults.
SoundRecord record(const QList<double> &masses, const QList<double> &before, const QList<double> &after,
                   double hapbu = 10.0)
{
    SoundRecord r;
    for (int i = 0; i < masses.size(); ++i)
        r.fractions << SoundFraction{masses[i], before.value(i), after.value(i)};
    r.hapbu = hapbu;
    return r;
}

// The coarse worked example.
const QList<double> kCoarseMasses{1400, 1150, 1050, 900, 500};
// The fifth portion is 300 g, not 1000 g, so a loss must be taken relative to its own portion:
// (300 - 283.9) / 300 gives 5.4 percent.
const QList<double> kCoarseBefore{1000.0, 1000.0, 1000.0, 1000.0, 300.0};
const QList<double> kCoarseAfter{976.3, 964.8, 951.7, 938.2, 283.9};

// The fine worked example: rows 3 to 6 tested, row 7 (share 2.0) not.
const QList<double> kFineMasses{20, 60, 120, 150, 100, 40, 10};
// Zeros in rows 1, 2 and 7 mean no portion was weighed. Row 7 still gets a loss, because its share
// of 2.0 is below 5 and it takes over the 10.0 of row 6.
const QList<double> kFineBefore{0, 0, 100, 100, 100, 100, 0};
const QList<double> kFineAfter{0, 0, 96, 95, 92, 90, 0};

// One table row: the input record, then everything expected from it. The tables fill it by
// position, so a reordered or inserted field shifts the values of every row.
struct Case {
    const char *name;
    SoundRecord record;
    QList<double> shares;
    // Sum of the rounded shares. It is 100.0 on the coarse form when there is any mass, since the
    // fifth share is the remainder, but can be 99.9 on the fine one.
    double b14;
    // Kept as texts because a number could not tell an untested row from a loss of 0.0.
    QStringList losses;
    QStringList weighted;
    double total;
    // Empty when there is nothing to judge or the readings contradict each other; this takes
    // precedence over the word for a blank limit, as the fine case with all masses and the limit
    // at 0 shows.
    QString verdict;
};

// The doubles are compared exactly. That works because the results are rounded to one decimal and
// so equal the literal; a raw sum such as 0.7 + 0.8 + 1.0 + 1.1 + 0.5 could differ from 4.1 in its
// last bits.
void expectCase(const Case &c, const SoundResult &r)
{
    // All cases fail on the same source lines, so the name in the trace is what identifies the
    // table row.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.shares, c.shares);
    EXPECT_EQ(r.b14, c.b14);
    EXPECT_EQ(r.losses, c.losses);
    EXPECT_EQ(r.weighted, c.weighted);
    EXPECT_EQ(r.f14, c.total);
    EXPECT_EQ(r.pf, c.verdict);
}

// Each weighted loss is share times loss over 100, rounded, and the total adds the rounded values.
// The small-fraction case proves the order: 0.5 four times plus 0.25 rounded to 0.3 gives 2.3,
// while adding first (1.5 + 0.49 + 0.25 = 2.24) would give 2.2.
TEST(CoarseSoundness, Cases)
{
    // First fraction: (1000 - 976.3) / 1000 is 2.37 percent, shown as 2.4.
    const QStringList workedLosses{t(2.4), t(3.5), t(4.8), t(6.2), t(5.4)};
    // First fraction: 28.0 times 2.4 over 100 is 0.67, shown as 0.7. The five values add up to the
    // 4.1 that the limits 4.1 and 4.0 are set against.
    const QStringList workedWeighted{t(0.7), t(0.8), t(1.0), t(1.1), t(0.5)};
    const QList<double> workedShares{28.0, 23.0, 21.0, 18.0, 10.0};
    // In the remainder case 2/7 rounds to 28.6 three times and 1/7 to 14.3, together 100.1, which
    // leaves -0.1 for the fifth. In the two contradictory or incomplete cases the totals 2.6 and
    // 26.3 lie on either side of the limit 4.1, yet neither yields a pass or a fail.
    const Case cases[] = {
        {"worked example, limit 4.1 (a total equal to the limit passes)",
         record(kCoarseMasses, kCoarseBefore, kCoarseAfter, 4.1), workedShares, 100.0, workedLosses, workedWeighted,
         4.1, kSoundPass},
        {"worked example, limit 4.0", record(kCoarseMasses, kCoarseBefore, kCoarseAfter, 4.0), workedShares, 100.0,
         workedLosses, workedWeighted, 4.1, kSoundFail},
        // Nothing tested, nothing judged.
        {"the fifth share absorbs the rounding of the other four", record({2, 2, 2, 1, 0}, {}, {}),
         {28.6, 28.6, 28.6, 14.3, -0.1}, 100.0, {B, B, B, B, B}, {B, B, B, B, B}, 0.0, QString()},
        {"a blank limit judges nothing", record(kCoarseMasses, kCoarseBefore, kCoarseAfter, 0.0), workedShares, 100.0,
         workedLosses, workedWeighted, 4.1, vmz::documents::kNoLimitWord},
        {"nothing tested: nothing to judge, even against a limit", record(kCoarseMasses, {}, {}, 4.1), workedShares,
         100.0, {B, B, B, B, B}, {B, B, B, B, B}, 0.0, QString()},
        // An older document: the computation shows the negative loss and gives no verdict.
        {"an after-test mass above the before-test mass gives no verdict",
         record(kCoarseMasses, kCoarseBefore, {976.3, 964.8, 951.7, 938.2, 330.0}, 4.1), workedShares, 100.0,
         {t(2.4), t(3.5), t(4.8), t(6.2), t(-10.0)}, {t(0.7), t(0.8), t(1.0), t(1.1), t(-1.0)}, 2.6, QString()},
        {"a fraction tested before but not yet weighed after waits", record(kCoarseMasses, kCoarseBefore,
         {976.3, 0, 951.7, 938.2, 283.9}, 4.1), workedShares, 100.0, {t(2.4), t(100.0), t(4.8), t(6.2), t(5.4)},
         {t(0.7), t(23.0), t(1.0), t(1.1), t(0.5)}, 26.3, QString()},
        {"an untested fraction has blank texts and adds nothing; its share still counts",
         record(kCoarseMasses, {1000.0, 0, 1000.0, 1000.0, 300.0}, {976.3, 0, 951.7, 938.2, 283.9}, 4.1), workedShares,
         100.0, {t(2.4), B, t(4.8), t(6.2), t(5.4)}, {t(0.7), B, t(1.0), t(1.1), t(0.5)}, 3.3, kSoundPass},
        {"no rule moves a loss: a small fraction is tested with its own masses",
         record({1000, 1000, 1000, 980, 20}, {100, 100, 100, 100, 100}, {98, 98, 98, 98, 50}, 10.0),
         {25.0, 25.0, 25.0, 24.5, 0.5}, 100.0, {t(2.0), t(2.0), t(2.0), t(2.0), t(50.0)},
         {t(0.5), t(0.5), t(0.5), t(0.5), t(0.3)}, 2.3, kSoundPass},
        {"masses adding up to 0: every share 0.0, nothing divides by the sum; not graded, not judged",
         record({0, 0, 0, 0, 0}, {1000, 0, 0, 0, 0}, {950, 0, 0, 0, 0}, 1.0), {0.0, 0.0, 0.0, 0.0, 0.0}, 0.0,
         {t(5.0), B, B, B, B}, {t(0.0), B, B, B, B}, 0.0, QString()},
    };
    for (const Case &c : cases)
        expectCase(c, coarseSoundness(c.record));

    // The mass total has no column in the table, so it is checked here: 1400 + 1150 + 1050 + 900 +
    // 500.
    const SoundResult worked = coarseSoundness(record(kCoarseMasses, kCoarseBefore, kCoarseAfter, 4.1));
    EXPECT_EQ(worked.a14, 5000);
    // The boxes show the numbers of the texts; a blank text shows 0.
    const SoundResult untested = coarseSoundness(record(kCoarseMasses, {}, {}));
    // The index counts from 0, so shownLoss(3) below is the fourth fraction. A blank text has to
    // come back as the number 0 and not as a failed conversion.
    EXPECT_EQ(untested.shownLoss(0), 0.0);
    EXPECT_EQ(worked.shownLoss(3), 6.2);
    EXPECT_EQ(worked.shownWeighted(4), 0.5);
}

// Here each share is rounded from its own mass with no remainder row. Rows 4 to 7 with a nonzero
// share below 5 take the loss of the row before, after that row's own replacement, so one loss can
// pass down: with shares 3.0 and 2.0, rows 6 and 7 both show the 8.0 of row 5. Row 3 is exempt and
// rows 1 and 2 are not counted.
TEST(FineSoundness, Cases)
{
    const QList<double> workedShares{4.0, 12.0, 24.0, 30.0, 20.0, 8.0, 2.0};
    // The last 10.0 is borrowed from row 6; row 7 has no portion of its own.
    const QStringList workedLosses{B, B, t(4.0), t(5.0), t(8.0), t(10.0), t(10.0)};
    // Row 3: 24.0 times 4.0 over 100 is 0.96, shown as 1.0. The borrowed loss counts in the total,
    // adding 2.0 times 10.0 over 100, or 0.2, to reach 5.1.
    const QStringList workedWeighted{B, B, t(1.0), t(1.5), t(1.6), t(0.8), t(0.2)};
    // Masses of 1000 g giving a row 4 share of 4.9 or 5.0; every row from 3 on tested.
    const QList<double> tested{0, 0, 100, 100, 100, 100, 100};
    // Gives rows 3 to 7 the losses 4, 10, 8, 5 and 20, all different, so a borrowed loss cannot be
    // mistaken for an own one. At a share of 4.9 row 4 shows 4.0 and weighs 0.2; at 5.0 it shows
    // its own 10.0 and weighs 0.5.
    const QList<double> testedAfter{0, 0, 96, 90, 92, 95, 80};
    const Case cases[] = {
        {"worked example, limit 10.0", record(kFineMasses, kFineBefore, kFineAfter, 10.0), workedShares, 100.0,
         workedLosses, workedWeighted, 5.1, kSoundPass},
        {"worked example, limit 5.1 (equal passes)", record(kFineMasses, kFineBefore, kFineAfter, 5.1),
         workedShares, 100.0, workedLosses, workedWeighted, 5.1, kSoundPass},
        {"worked example, limit 5.0", record(kFineMasses, kFineBefore, kFineAfter, 5.0), workedShares, 100.0,
         workedLosses, workedWeighted, 5.1, kSoundFail},
        {"after the spread of a typed 6.0: row 7 again borrows, the total is 6.2",
         record(kFineMasses, kFineBefore, {0, 0, 94.9, 93.9, 90.2, 87.8, 0}, 10.0), workedShares, 100.0,
         {B, B, t(5.1), t(6.1), t(9.8), t(12.2), t(12.2)}, {B, B, t(1.2), t(1.8), t(2.0), t(1.0), t(0.2)}, 6.2,
         kSoundPass},
        {"row 4 with a share of 4.9 takes row 3's loss although it was tested",
         record({100, 200, 300, 49, 200, 100, 51}, tested, testedAfter), {10.0, 20.0, 30.0, 4.9, 20.0, 10.0, 5.1},
         100.0, {B, B, t(4.0), t(4.0), t(8.0), t(5.0), t(20.0)}, {B, B, t(1.2), t(0.2), t(1.6), t(0.5), t(1.0)}, 4.5,
         kSoundPass},
        {"a share of exactly 5.0 is tested with its own masses",
         record({100, 200, 300, 50, 200, 100, 50}, tested, testedAfter), {10.0, 20.0, 30.0, 5.0, 20.0, 10.0, 5.0},
         100.0, {B, B, t(4.0), t(10.0), t(8.0), t(5.0), t(20.0)}, {B, B, t(1.2), t(0.5), t(1.6), t(0.5), t(1.0)},
         4.8, kSoundPass},
        {"rows 6 and 7 with 3.0 and 2.0 both take row 5's loss",
         record({100, 200, 300, 200, 150, 30, 20}, tested, {0, 0, 96, 95, 92, 50, 50}),
         {10.0, 20.0, 30.0, 20.0, 15.0, 3.0, 2.0}, 100.0, {B, B, t(4.0), t(5.0), t(8.0), t(8.0), t(8.0)},
         {B, B, t(1.2), t(1.0), t(1.2), t(0.2), t(0.2)}, 3.8, kSoundPass},
        {"row 3 with a share of 3.0 still uses its own masses",
         record({100, 200, 30, 370, 200, 50, 50}, tested, {0, 0, 96, 95, 92, 90, 90}),
         {10.0, 20.0, 3.0, 37.0, 20.0, 5.0, 5.0}, 100.0, {B, B, t(4.0), t(5.0), t(8.0), t(10.0), t(10.0)},
         {B, B, t(0.1), t(1.9), t(1.6), t(0.5), t(0.5)}, 4.6, kSoundPass},
        {"a zero-mass row weighed before and after shows its own loss; the small row after it takes it",
         record({100, 200, 300, 370, 0, 30, 0}, tested, {0, 0, 96, 95, 90, 50, 50}),
         {10.0, 20.0, 30.0, 37.0, 0.0, 3.0, 0.0}, 100.0, {B, B, t(4.0), t(5.0), t(10.0), t(10.0), t(50.0)},
         {B, B, t(1.2), t(1.9), t(0.0), t(0.3), t(0.0)}, 3.4, kSoundPass},
        {"a zero-mass row without test masses leaves the small row after it blank",
         record({100, 200, 300, 370, 0, 30, 0}, {0, 0, 100, 100, 0, 100, 0}, {0, 0, 96, 95, 0, 50, 0}),
         {10.0, 20.0, 30.0, 37.0, 0.0, 3.0, 0.0}, 100.0, {B, B, t(4.0), t(5.0), t(0.0), B, t(0.0)},
         {B, B, t(1.2), t(1.9), t(0.0), t(0.0), t(0.0)}, 3.1, kSoundPass},
        // After-test masses without their before-test masses contradict them: no verdict.
        {"a tested row without a before-test mass: blank loss, weighted blank in row 3 and 0.0 in rows 4 to 7",
         record(kFineMasses, {0, 0, 0, 0, 100, 100, 0}, kFineAfter), workedShares, 100.0,
         {B, B, B, B, t(8.0), t(10.0), t(10.0)}, {B, B, B, t(0.0), t(1.6), t(0.8), t(0.2)}, 2.6, QString()},
        {"row 1 with mass 0 gets the loss 0.0, its weighted loss stays blank",
         record({0, 80, 120, 150, 100, 40, 10}, kFineBefore, kFineAfter), {0.0, 16.0, 24.0, 30.0, 20.0, 8.0, 2.0},
         100.0, {t(0.0), B, t(4.0), t(5.0), t(8.0), t(10.0), t(10.0)},
         {B, B, t(1.0), t(1.5), t(1.6), t(0.8), t(0.2)}, 5.1, kSoundPass},
        {"the shares are not forced to 100", record({1, 1, 1, 0, 0, 0, 0}, {}, {}), {33.3, 33.3, 33.3, 0, 0, 0, 0},
         99.9, {B, B, B, t(0), t(0), t(0), t(0)}, {B, B, B, t(0), t(0), t(0), t(0)}, 0.0, QString()},
        {"masses adding up to 0: every share and the total 0.0", record({0, 0, 0, 0, 0, 0, 0}, {}, {}, 0.0),
         {0, 0, 0, 0, 0, 0, 0}, 0.0, {t(0), t(0), t(0), t(0), t(0), t(0), t(0)}, {B, B, B, t(0), t(0), t(0), t(0)},
         0.0, QString()},
        {"a blank limit judges nothing", record(kFineMasses, kFineBefore, kFineAfter, 0.0), workedShares, 100.0,
         workedLosses, workedWeighted, 5.1, vmz::documents::kNoLimitWord},
    };
    for (const Case &c : cases)
        expectCase(c, fineSoundness(c.record));
    EXPECT_EQ(fineSoundness(record(kFineMasses, kFineBefore, kFineAfter)).a14, 500);
}

// A row weighed before and after the test is never shown without its loss: the untested rows
// 1 and 2 and a row without fraction mass show their own loss, listed as not counted, and the
// total stays the sum of the counted rows.
TEST(FineSoundness, AWeighedRowThatIsNotCountedShowsItsLoss)
{
    // 0.30-0.15 mm (row 2) taken from 100 to 97 g.
    const SoundResult r = fineSoundness(record(kFineMasses, {0, 100, 100, 100, 100, 100, 0}, {0, 97, 96, 95, 92, 90, 0}));
    EXPECT_EQ(r.losses[1], t(3.0));
    EXPECT_EQ(r.weighted[1], B);
    // Row indexes count from 0, so row 2 is listed as 1.
    EXPECT_EQ(r.uncounted, QList<int>{1});
    // Counting row 2 would add 12.0 times 3.0 over 100, about 0.4, and move the total to 5.5.
    EXPECT_DOUBLE_EQ(r.f14, 5.1);
    // Not weighed after the test, or heavier after it: no loss is made up.
    EXPECT_EQ(fineSoundness(record(kFineMasses, {0, 100, 100, 100, 100, 100, 0}, kFineAfter)).losses[1], B);
    // A gain from 100 to 101 g would be a negative loss, so the row is not listed either.
    EXPECT_EQ(fineSoundness(record(kFineMasses, {0, 100, 100, 100, 100, 100, 0}, {0, 101, 96, 95, 92, 90, 0}))
                  .uncounted,
              QList<int>{});
    // Row 7 shows a loss without having been weighed, but it is borrowed and counted, so it does
    // not belong in this list.
    EXPECT_EQ(fineSoundness(record(kFineMasses, kFineBefore, kFineAfter)).uncounted, QList<int>{});
}

// Damage counts and rock soundness are formed alike on both forms.
TEST(Soundness, DamageTotalAndRockLoss)
{
    const struct {
        const char *name;
        std::array<double, 5> damage;
        // The rock loss is naro over siro in percent: 12.5 of 500.0 gives 2.5. With siro at 0 the
        // loss must be 0.0 even when naro is 12.5, so the division is skipped.
        double siro, naro;
        double isang;
        // Two characters wide at most. Only the text turns into asterisks above 99; the number
        // beside it keeps the real count, 100 in that case.
        const char *isangText;
        double son;
    } cases[] = {
        {"first-row counts 1, 0, 2, 0, 1", {1, 0, 2, 0, 1}, 500.0, 12.5, 4, " 4", 2.5},
        {"99 still fits two characters", {90, 9, 0, 0, 0}, 0, 0, 99, "99", 0.0},
        {"above 99 shows two asterisks", {50, 30, 20, 0, 0}, 0, 12.5, 100, "**", 0.0},
        {"no particle counted shows no total", {0, 0, 0, 0, 0}, 0, 0, 0, "", 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No test portions are given, so these results are shown to depend on the counts and the
        // rock sample alone.
        SoundRecord coarse = record(kCoarseMasses, {}, {});
        coarse.damage = c.damage;
        coarse.siro = c.siro;
        coarse.naro = c.naro;
        SoundRecord fine = record(kFineMasses, {}, {});
        fine.damage = c.damage;
        fine.siro = c.siro;
        fine.naro = c.naro;
        for (const SoundResult &r : {coarseSoundness(coarse), fineSoundness(fine)}) {
            EXPECT_EQ(r.isang, c.isang);
            EXPECT_EQ(r.isangText, QString::fromUtf8(c.isangText));
            EXPECT_EQ(r.son, c.son);
        }
    }
}

// A mass is total times share over 100, and an after-test mass is the before-test mass less its
// loss. On the coarse form the fifth mass is what remains: 5000 - 1500 - 1150 - 1050 - 900 = 400,
// whatever its box says. Shares of 60, 30 and 20 would leave -500, so nothing is returned but a
// refusal.
TEST(SoundnessBackCalc, SharesAndLossesToMasses)
{
    const struct {
        const char *name;
        bool fine;
        double total;
        QList<double> shares, losses, before;
        // Both lists are empty after a refusal, even if only one of them could not be formed, so a
        // caller has no half result to write.
        QList<double> masses, after;
        bool refused;
    } cases[] = {
        {"coarse: 30.0 typed over 23.0, 21.0, 18.0; the fifth box is not read", false, 5000,
         {30.0, 23.0, 21.0, 18.0, 99.0}, {2.4, 3.5, 4.8, 6.2, 5.4}, kCoarseBefore,
         {1500.0, 1150.0, 1050.0, 900.0, 400.0}, {976.0, 965.0, 952.0, 938.0, 283.8}, false},
        {"coarse: shares above 100 would need a negative fifth mass", false, 5000, {60.0, 30.0, 20.0, 0.0, 0.0},
         {0, 0, 0, 0, 0}, kCoarseBefore, {}, {}, true},
        {"coarse: a loss above 100 would need a negative after-test mass", false, 5000,
         {28.0, 23.0, 21.0, 18.0, 10.0}, {2.4, 3.5, 4.8, 120.0, 5.4}, kCoarseBefore, {}, {}, true},
        {"fine: every row its own share, at a typed total of 600", true, 600, {4.0, 12.0, 24.0, 30.0, 20.0, 8.0, 2.0},
         {0, 0, 4.0, 5.0, 8.0, 10.0, 10.0}, kFineBefore, {24.0, 72.0, 144.0, 180.0, 120.0, 48.0, 12.0},
         {0, 0, 96.0, 95.0, 92.0, 90.0, 0}, false},
        {"fine: a rounded share rewrites its mass (123.4 of 500 shows 24.7)", true, 500,
         {4.0, 12.0, 24.7, 30.0, 20.0, 8.0, 2.0}, {}, {}, {20.0, 60.0, 123.5, 150.0, 100.0, 40.0, 10.0},
         {0, 0, 0, 0, 0, 0, 0}, false},
        {"fine: the shares are not forced to 100", true, 1000, {50, 50, 50, 0, 0, 0, 0}, {}, {},
         {500.0, 500.0, 500.0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ShareBackCalc r = c.fine ? fineShareBackCalc(c.total, c.shares, c.losses, c.before)
                                       : coarseShareBackCalc(c.total, c.shares, c.losses, c.before);
        EXPECT_EQ(r.masses, c.masses);
        EXPECT_EQ(r.after, c.after);
        // Only the presence of a refusal text is checked; its wording can change without touching
        // this table.
        EXPECT_EQ(!r.refusal.isEmpty(), c.refused);
    }
}

using Afters = QList<std::optional<double>>;

// The typed total is spread in proportion to the weighted losses shown, then turned back into
// masses. For 8.2 over a shown 4.1 the factor is 2: the first fraction goes from 0.7 to 1.4, which
// at a share of 28.0 is a loss of 5.0 percent, so 1000 g becomes 950 g. Coarse masses come out in
// whole grams, fine ones at one decimal.
TEST(SoundnessBackCalc, TypedTotalToAfterTestMasses)
{
    const auto fractions = [](const QList<double> &m, const QList<double> &c, const QList<double> &d) {
        return record(m, c, d).fractions;
    };
    const std::nullopt_t u = std::nullopt;
    const struct {
        const char *name;
        bool fine;
        QList<SoundFraction> fractions;
        // Passed in as the boxes show them and not derived from the fractions, so a case can give
        // zeros next to fractions that do have losses. Zeros throughout leave nothing to spread
        // over.
        QList<double> weighted;
        double typed;
        // Unlike in coarseSoundness, the fifth coarse share is not the remainder: masses 2, 2, 2,
        // 1, 0 give 0.0 here and -0.1 there.
        QList<double> shares;
        // An entry without a value means the stored after-test mass stays as it is, which differs
        // from 0.0, a mass to be written. Refused cases have no value in any row.
        Afters after;
        bool refused;
    } cases[] = {
        {"coarse: a typed 0 gives the before-test masses in whole grams", false,
         fractions(kCoarseMasses, {1000.4, 1000.0, 1000.0, 1000.0, 300.0}, kCoarseAfter), {0.7, 0.8, 1.0, 1.1, 0.5},
         0.0, {28.0, 23.0, 21.0, 18.0, 10.0}, {1000.0, 1000.0, 1000.0, 1000.0, 300.0}, false},
        {"coarse: twice the shown total doubles each weighted loss", false,
         fractions(kCoarseMasses, kCoarseBefore, kCoarseAfter), {0.7, 0.8, 1.0, 1.1, 0.5}, 8.2,
         {28.0, 23.0, 21.0, 18.0, 10.0}, {950.0, 930.0, 905.0, 878.0, 270.0}, false},
        {"coarse: the fifth share is rounded from its own mass here", false,
         fractions({2, 2, 2, 1, 0}, {10, 10, 10, 10, 10}, {9, 9, 9, 9, 9}), {1.0, 1.0, 1.0, 1.0, 0.0}, 4.0,
         {28.6, 28.6, 28.6, 14.3, 0.0}, {10.0, 10.0, 10.0, 9.0, u}, false},
        {"coarse: weights adding up to 0 change nothing", false, fractions(kCoarseMasses, kCoarseBefore, kCoarseAfter),
         {0, 0, 0, 0, 0}, 5.0, {28.0, 23.0, 21.0, 18.0, 10.0}, {u, u, u, u, u}, false},
        {"coarse: a total that needs more than the whole portion is refused", false,
         fractions(kCoarseMasses, kCoarseBefore, kCoarseAfter), {0.7, 0.8, 1.0, 1.1, 0.5}, 200.0,
         {28.0, 23.0, 21.0, 18.0, 10.0}, {u, u, u, u, u}, true},
        {"fine: 6.0 spread over rows 3 to 6; row 2 shows 0, row 7 is not above 5", true,
         fractions(kFineMasses, kFineBefore, kFineAfter), {0, 0, 1.0, 1.5, 1.6, 0.8, 0.2}, 6.0,
         {4.0, 12.0, 24.0, 30.0, 20.0, 8.0, 2.0}, {0.0, 0.0, 94.9, 93.9, 90.2, 87.8, 0.0}, false},
        {"fine: a share of exactly 5 weighs 0, row 1 always weighs", true,
         fractions({100, 200, 300, 50, 200, 100, 50}, {100, 0, 100, 100, 100, 100, 100}, {}),
         {1.0, 0, 1.2, 0.5, 1.6, 0.5, 1.0}, 4.3, {10.0, 20.0, 30.0, 5.0, 20.0, 10.0, 5.0},
         {90.0, 0.0, 96.0, 100.0, 92.0, 95.0, 100.0}, false},
        {"fine: a row of share 0 keeps its after-test mass", true,
         fractions({0, 60, 120, 150, 100, 40, 10}, {50, 0, 100, 100, 100, 100, 0}, {45, 0, 96, 95, 92, 90, 0}),
         {0, 0, 1.0, 1.5, 1.6, 0.8, 0.2}, 4.9, {0.0, 12.5, 25.0, 31.3, 20.8, 8.3, 2.1},
         {u, 0.0, 96.0, 95.2, 92.3, 90.4, 0.0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // For the fine 6.0 the weights are 1.0, 1.5, 1.6 and 0.8, together 4.9, since row 7 is
        // left out. Row 3 gets 6.0 / 4.9 = 1.22, a loss of 5.1 percent at a share of 24.0, hence
        // 94.9 g.
        const TotalBackCalc r = c.fine ? fineTotalBackCalc(c.fractions, c.weighted, c.typed)
                                       : coarseTotalBackCalc(c.fractions, c.weighted, c.typed);
        EXPECT_EQ(r.shares, c.shares);
        EXPECT_EQ(r.after, c.after);
        EXPECT_EQ(!r.refusal.isEmpty(), c.refused);
    }

    // The spread of the fine worked example, recomputed, gives 6.2, not the 6.0 typed: the
    // small fraction's borrowed loss is outside the spread.
    const TotalBackCalc spread =
        fineTotalBackCalc(fractions(kFineMasses, kFineBefore, kFineAfter), {0, 0, 1.0, 1.5, 1.6, 0.8, 0.2}, 6.0);
    QList<double> after;
    // Each row has a value in this case, so value_or only unwraps it; in general a missing value
    // would mean keeping the old mass, not 0.
    for (const auto &d : spread.after)
        after << d.value_or(0);
    // Rows 3 to 6 give 1.2 + 1.8 + 2.0 + 1.0 = 6.0, and row 7 with the borrowed 12.2 adds 0.2.
    EXPECT_EQ(fineSoundness(record(kFineMasses, kFineBefore, after)).f14, 6.2);
}

TEST(SoundnessBackCalc, RockLossToSplitMass)
{
    const struct {
        const char *name;
        double siro, typed;
        double naro, son;
        bool refused;
    } cases[] = {
        {"siro 500.0, 3.7 typed", 500.0, 3.7, 18.5, 3.7, false},
        {"siro 500.0, 3.0 typed", 500.0, 3.0, 15.00, 3.0, false},
        {"two decimals are kept", 333.3, 3.71, 12.37, 3.7, false},
        {"no sample: nothing to split", 0.0, 3.0, 0.0, 0.0, false},
        {"a negative loss would need a negative mass", 500.0, -2.0, 0.0, 0.0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RockBackCalc r = rockBackCalc(c.siro, c.typed);
        EXPECT_EQ(r.naro, c.naro);
        EXPECT_EQ(r.son, c.son);
        EXPECT_EQ(!r.refusal.isEmpty(), c.refused);
    }
}

// The back pages read an extract row by field name and print the same values as the form.
TEST(Soundness, RecordByFieldNameAndPrintValues)
{
    // Field numbers are the row plus 6, so a7 to a11 are the five fractions. Fields left out of
    // the map read as 0, and bu2 is set to 50 so that reading the second row of counts would show
    // up in the damage totals.
    const QMap<QString, double> row{{"a7", 1400},  {"a8", 1150},  {"a9", 1050},  {"a10", 900},  {"a11", 500},
                                    {"c7", 1000},  {"c8", 1000},  {"c9", 1000},  {"c10", 1000}, {"c11", 300},
                                    {"d7", 976.3}, {"d8", 964.8}, {"d9", 951.7}, {"d10", 938.2}, {"d11", 283.9},
                                    {"hapbu", 4.0}, {"bu1", 1},   {"ki1", 3},    {"bu2", 50},   {"siro", 500.0},
                                    {"naro", 12.5}};
    const SoundRecord r = soundRecordFrom(kCoarseFractions, [&](const QString &field) { return row.value(field); });
    // Stops the test here if the count is wrong, because the checks below index into the list.
    ASSERT_EQ(r.fractions.size(), kCoarseFractions);
    EXPECT_EQ(r.fractions[3].mass, 900);
    EXPECT_EQ(r.fractions[4].before, 300);
    EXPECT_EQ(r.fractions[0].after, 976.3);
    EXPECT_EQ(r.hapbu, 4.0);
    EXPECT_EQ(r.damage, (std::array<double, 5>{1, 0, 0, 0, 3}));  // the second row is not read
    EXPECT_EQ(r.naro, 12.5);

    const QVariantMap values = soundPrintValues(coarseSoundness(r));
    EXPECT_EQ(values.value("b7").toDouble(), 28.0);
    EXPECT_EQ(values.value("b11").toDouble(), 10.0);
    // Written out in full to fix the layout: right-aligned in six characters. Shares and totals
    // are numbers in this map, losses and weighted losses are texts.
    EXPECT_EQ(values.value("e10").toString(), QStringLiteral("   6.2"));
    EXPECT_EQ(values.value("f8").toString(), QStringLiteral("   0.8"));
    EXPECT_EQ(values.value("a14").toDouble(), 5000.0);
    EXPECT_EQ(values.value("b14").toDouble(), 100.0);
    EXPECT_EQ(values.value("f14").toDouble(), 4.1);
    // The limit in the row is 4.0, just under the total of 4.1.
    EXPECT_EQ(values.value("pf").toString(), kSoundFail);
    EXPECT_EQ(values.value("isang").toDouble(), 4.0);
    EXPECT_EQ(values.value("son").toDouble(), 2.5);
    // Tests for the key itself, since reading a missing key would give 0 and look like a share.
    EXPECT_FALSE(values.contains("b12"));  // five fractions: places 7 to 11

    const SoundRecord fine = soundRecordFrom(kFineFractions, [](const QString &) { return 0.0; });
    // Seven fractions reach place 13. The entry must exist even for a record in which every field
    // is 0.
    EXPECT_TRUE(soundPrintValues(fineSoundness(fine)).contains("f13"));
}

}  // namespace
