// The certificate's means and verdicts and the register's import texts, as tables of cases.
#include "concrete/strength_calc.h"
#include "documents/item_verdict.h"

#include <gtest/gtest.h>

using namespace vmz::concrete;

namespace {

// Checks the certificate and register arithmetic on plain values, with no form or database
// involved. Specification texts are split into nominal values, readings are judged against limits,
// and set means are formed and rounded. Tables of cases feed these functions, and their rows carry
// the expected results. Verdicts stand in the tables as single letters that a small lambda turns
// into the real words, an empty string meaning that no verdict is given. A reading of 0 counts as
// not measured, so short brace lists can leave the remaining readings at zero.
const QString P = kCertificatePass;
const QString F = kCertificateFail;

// The text is cut at its "-" signs into aggregate, strength and slump. The rows with two signs are
// judgeable even when the last part is empty: "40-18-" gives a slump of 0 and still counts. A
// letter or blank before the strength is skipped, so "h4.5" reads as 4.5.
TEST(CertificateSpecTest, PartsOfTheSpecification)
{
    const struct {
        const char *type;
        const char *agg;
        double strength, slump;
        bool judgeable;
    } cases[] = {
        {"25-24-150", "25", 24, 150, true},
        {"25-h4.5-150", "25", 4.5, 150, true},
        {"25- 13.5-120", "25", 13.5, 120, true},
        {"25-24", "25", 0, 0, false},   // one "-": nothing to judge against
        {"", "", 0, 0, false},
        {"40-18-", "40", 18, 0, true},
    };
    for (const auto &c : cases) {
        const CertificateSpec s = certificateSpec(QString::fromUtf8(c.type));
        EXPECT_EQ(s.agg, QString::fromUtf8(c.agg)) << c.type;
        EXPECT_EQ(s.strength, c.strength) << c.type;
        EXPECT_EQ(s.slump, c.slump) << c.type;
        EXPECT_EQ(s.judgeable, c.judgeable) << c.type;
    }
    // Without a second argument the tolerance is 25. The leading blanks are part of the text and
    // are compared too.
    EXPECT_EQ(slumpCriterionText(150), QStringLiteral("       150± 25 ㎜"));
    EXPECT_EQ(slumpCriterionText(0), QString()) << "no nominal slump, no criterion";
}

// A blank limit is replaced on its own, not as a group: a nominal air of 6.0 with a blank
// tolerance keeps 1.5, so 7.5 still passes. Bounds are inclusive: a slump tolerance of 15 allows
// 135 to 165, which passes 135 and fails 166. Chloride has an upper limit alone, so 0.019 passes
// under 0.02.
TEST(CertificateJudgementTest, TypedWindowsJudgeAndBlankOnesTakeTheDefaults)
{
    // gi_sl1, gi_a, gi_a1, gi_y as typed (0: left blank).
    const struct {
        const char *name;
        double gi_sl1, gi_a, gi_a1, gi_y;
        double sl, air, yum;
        const char *slpan, *airpan, *yumpan;
    } cases[] = {
        {"all blank: 25 mm, 4.5 +- 1.5 %, 0.3", 0, 0, 0, 0, 175, 4.5, 0.050, "P", "P", "P"},
        {"air 2.0 +- 0.5 and chloride 0.02 typed", 0, 2.0, 0.5, 0.02, 150, 4.5, 0.050, "P", "F", "F"},
        {"inside the typed windows", 0, 2.0, 0.5, 0.02, 150, 2.5, 0.020, "P", "P", "P"},
        {"air below the typed window", 0, 2.0, 0.5, 0.02, 150, 1.4, 0.019, "P", "F", "P"},
        {"a typed nominal air keeps the default tolerance", 0, 6.0, 0, 0, 150, 7.5, 0.1, "P", "P", "P"},
        {"a typed slump tolerance of 15", 15, 0, 0, 0, 166, 4.5, 0.1, "F", "P", "P"},
        {"a slump on the typed tolerance", 15, 0, 0, 0, 135, 4.5, 0.1, "P", "P", "P"},
    };
    // For an empty string w[0] is the terminating zero, which falls through to the empty QString.
    const auto word = [](const char *w) { return w[0] == 'P' ? P : w[0] == 'F' ? F : QString(); };
    for (const auto &c : cases) {
        const CertificateLimits limits = certificateLimits(c.gi_sl1, c.gi_a, c.gi_a1, c.gi_y);
        CertificateReadings r;
        r.sl = {c.sl, 0, 0};
        r.air = {c.air, 0, 0};
        r.yum = {c.yum, 0, 0};
        const CertificateResult out = judgeCertificate(QStringLiteral("25-24-150"), r, limits);
        EXPECT_EQ(out.slpan, word(c.slpan)) << c.name;
        EXPECT_EQ(out.airpan, word(c.airpan)) << c.name;
        EXPECT_EQ(out.yumpan, word(c.yumpan)) << c.name;
    }
    // The defaults are also read directly, because the verdicts above would not notice a wider
    // window: a slump of 175 passes at 25 and at 26 alike.
    const CertificateLimits blank = certificateLimits(0, 0, 0, 0);
    EXPECT_EQ(blank.slumpWindow, 25.0);
    EXPECT_EQ(blank.air, 4.5);
    EXPECT_EQ(blank.airWindow, 1.5);
    EXPECT_EQ(blank.chloride, 0.3);
    EXPECT_EQ(slumpCriterionText(150, 15), QStringLiteral("       150± 15 ㎜"));
}

// Readings are judged one by one, not by their mean: 176, 150 and 150 average 158.7, inside 125 to
// 175, yet the slump fails on the first value. Zeros are skipped rather than compared, or the
// first row would fail on its third slump and air readings.
TEST(CertificateJudgementTest, ItemsAtTheirBounds)
{
    const struct {
        std::array<double, 3> sl, air, yum;
        const char *slpan, *airpan, *yumpan;
    } cases[] = {
        {{125, 175, 0}, {3.0, 6.0, 0}, {0.3, 0, 0}, "P", "P", "P"},
        {{124, 0, 0}, {2.9, 0, 0}, {0.301, 0, 0}, "F", "F", "F"},
        {{176, 150, 150}, {6.1, 4.5, 4.5}, {0.1, 0.2, 0.305}, "F", "F", "F"},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, "", "", ""},  // not measured: not judged
        {{150, 0, 0}, {0, 0, 0}, {0.2, 0, 0}, "P", "", "P"},
    };
    const auto word = [](const char *w) { return w[0] == 'P' ? P : w[0] == 'F' ? F : QString(); };
    for (const auto &c : cases) {
        CertificateReadings r;
        r.sl = c.sl;
        r.air = c.air;
        r.yum = c.yum;
        // With no limits passed the default windows apply: slump 125 to 175, air 3.0 to 6.0,
        // chloride up to 0.3.
        const CertificateResult out = judgeCertificate(QStringLiteral("25-24-150"), r);
        EXPECT_EQ(out.slpan, word(c.slpan)) << c.sl[0];
        EXPECT_EQ(out.airpan, word(c.airpan)) << c.air[0];
        EXPECT_EQ(out.yumpan, word(c.yumpan)) << c.yum[0];
    }
}

// The total is the mean of the rounded means of the sets that have readings: 74/3 gives 24.7,
// 52.2/2 gives 26.1, and (24.7 + 26.1)/2 is 25.4. Averaging the five specimens directly would give
// 25.2, so these rows tell the two ways apart. A total equal to the nominal strength passes.
TEST(CertificateJudgementTest, MeansTotalAndVerdicts)
{
    using Sets = std::array<std::array<double, 3>, 3>;
    using Three = std::array<double, 3>;
    const Three none{};
    const struct {
        const char *type;
        Sets s28;
        Three sl, air, yum;
        Three means;
        double total;
        // gang is the expected strength verdict and jong the overall one. An empty gang means
        // there were no 28-day readings, while N means there were some but no nominal strength to
        // hold them against.
        const char *gang, *jong;
    } cases[] = {
        {"25-25.4-150", {{{24, 25, 25}, {0, 0, 0}, {26, 26.2, 0}}}, {150}, {4.5}, {0.2}, {24.7, 0, 26.1}, 25.4, "P", "P"},
        {"25-25.5-150", {{{24, 25, 25}, {0, 0, 0}, {26, 26.2, 0}}}, {150}, {4.5}, {0.2}, {24.7, 0, 26.1}, 25.4, "F", "F"},
        // 0.7 x 24 is 16.799... in binary: the tenths compare 16.8 as passing
        {"25-16.8-150", {{{16.8, 16.8, 16.8}}}, {150}, {4.5}, {0.2}, {16.8, 0, 0}, 16.8, "P", "P"},
        // the overall verdict waits for every item: a passing strength alone is no pass
        {"25-25.4-150", {{{24, 25, 25}, {0, 0, 0}, {26, 26.2, 0}}}, none, none, none, {24.7, 0, 26.1}, 25.4, "P", ""},
        {"25-24-150", {{{25, 25, 25}}}, {150}, {4.5}, none, {25, 0, 0}, 25, "P", ""},
        // no 28-day readings: strength not judged, and the certificate, named for its
        // strength, cannot pass however its other items came out; a failed item fails it
        {"25-24-150", {}, none, none, none, {0, 0, 0}, 0, "", ""},
        {"25-24-150", {}, {190}, none, none, {0, 0, 0}, 0, "", "F"},
        {"25-24-150", {}, {150}, {7.5}, none, {0, 0, 0}, 0, "", "F"},
        {"25-24-150", {}, {150}, {4.5}, {0.2}, {0, 0, 0}, 0, "", ""},
        // two specimens of 45 against a nominal 42.5: the mean of the two tested passes
        {"25-42.5-150", {{{45, 45, 0}}}, {150}, {4.5}, {0.2}, {45, 0, 0}, 45, "P", "P"},
        // fewer than two "-", or a nominal strength of 0: the strength is measured against no
        // limit and says so; the air and chloride items passing give no overall verdict, the
        // chloride failing fails it
        {"25-24", {{{30, 30, 30}}}, {150}, {4.5}, {0.2}, {30, 0, 0}, 30, "N", ""},
        {"25-0-150", {{{30, 30, 30}}}, {150}, {4.5}, {0.4}, {30, 0, 0}, 30, "N", "F"},
        {"25-30-150", {{{30, 29.9, 29.9}}}, {150}, none, none, {29.9, 0, 0}, 29.9, "F", "F"},
    };
    // Without the branch for N the letter would turn into an empty verdict, and "no limit" could
    // not be told from "not judged".
    const auto word = [](const char *w) {
        return w[0] == 'P' ? P : w[0] == 'F' ? F : w[0] == 'N' ? vmz::documents::kNoLimitWord : QString();
    };
    for (const auto &c : cases) {
        CertificateReadings r;
        r.s28 = c.s28;
        r.sl = c.sl;
        r.air = c.air;
        r.yum = c.yum;
        const CertificateResult out = judgeCertificate(QString::fromUtf8(c.type), r);
        EXPECT_EQ(out.str28, c.means) << c.type;
        EXPECT_EQ(out.total, c.total) << c.type;
        EXPECT_EQ(out.gang_pan, word(c.gang)) << c.type << " " << c.total;
        EXPECT_EQ(out.jong_pan, word(c.jong)) << c.type << " " << c.sl[0] << " " << c.air[0];
    }
}

// The divisor is the number of readings that are not zero: 21.0 alone stays 21.0 instead of
// becoming 7.0, two readings of 20.05 give 20.1 after rounding, and an empty set gives 0.
TEST(CertificateJudgementTest, EarlyAgeMeansLeaveZerosOut)
{
    CertificateReadings r;
    r.s7 = {{{21.0, 0, 0}, {20.05, 20.05, 0}, {0, 0, 0}}};
    const CertificateResult out = judgeCertificate(QStringLiteral("25-24-150"), r);
    EXPECT_EQ(out.str7, (std::array<double, 3>{21.0, 20.1, 0}));
    EXPECT_EQ(out.gang_pan, QString());  // early-age means judge nothing
}

// The place of the missing specimen does not matter: 45, 0, 45 gives 45.0, where dividing by three
// would give 30. Lot texts keep within five characters by giving up decimals as the volume grows,
// from 45.50 to 123.4 to 1235; 123456 does not fit and becomes five asterisks.
TEST(RegisterImportTest, SetMeansOverTheSpecimensTestedAndLotTexts)
{
    const struct {
        std::array<double, 3> set;
        double mean;
    } means[] = {{{30, 30, 0}, 30.0}, {{45, 0, 45}, 45.0}, {{24, 25, 25}, 24.7}, {{0, 0, 0}, 0}, {{21.05, 21.05, 21.05}, 21.1}};
    for (const auto &c : means)
        EXPECT_EQ(registerSetMean(c.set), c.mean) << c.set[0];
    const struct {
        double volume;
        const char *lot;
    } lots[] = {{45.5, "45.50"}, {123.4, "123.4"}, {6, "6.00"}, {1234.5, "1235"}, {0, "0.00"}, {123456, "*****"}};
    for (const auto &c : lots)
        EXPECT_EQ(registerLotText(c.volume), QString::fromUtf8(c.lot)) << c.volume;
    // Here the same figure is padded on the left to seven characters.
    EXPECT_EQ(shipmentLotText(45.5), QStringLiteral("  45.50"));
}

}  // namespace
