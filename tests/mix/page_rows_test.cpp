/*
 * Checks the plain functions behind the rule pages and the trial-batch redraw: new rows and
 * numbers, redrawn strengths, typed-number checks, splitting of specification texts and the lines
 * of the base table. They take values and return values, so each test is a table of inputs and
 * wanted outputs without database or window. Random numbers are passed in as r1 and r2, which
 * makes the redraw repeatable. Rows travel as QVariantMap, where an absent key differs from a key
 * holding 0, and several tests depend on that difference.
 */
#include "mix/page_rows.h"
#include "mix/mix_reference_rows.h"

#include <gtest/gtest.h>

namespace vmz::test {
namespace {

using mix::RedrawTrigger;

// With no last row the start values come back unchanged, even though bb is among the fields and
// has no start value. With a last row only the listed fields are copied and the start values play
// no part.
TEST(PageRows, AddedRowCopiesTheLastRowsFieldsOrTakesTheStartValues)
{
    const QVariantMap start{{"size", 25}, {"ihgd", 0}, {"mhgd", 50}, {"aa", 0.34}};
    const QStringList fields{"size", "ihgd", "mhgd", "aa", "bb"};
    EXPECT_EQ(mix::addedRuleRow(std::nullopt, start, fields), start);
    const QVariantMap last{{"size", 25}, {"ihgd", 18}, {"mhgd", 24}, {"aa", 1.5}, {"bb", 2}, {"gun", 1}};
    const QVariantMap copy = mix::addedRuleRow(last, start, fields);
    EXPECT_EQ(copy, (QVariantMap{{"size", 25}, {"ihgd", 18}, {"mhgd", 24}, {"aa", 1.5}, {"bb", 2}}));
    EXPECT_FALSE(copy.contains("gun"));  // a new row never carries the formula flag
}

// The new number is the highest value plus one, padded to three digits; gaps are not filled, so
// "1", "012", "3" gives "013". Entries that are no number count for nothing, a blank in front is
// ignored, and an empty list starts at "001".
TEST(PageRows, NextSeriesNumberIsAboveTheHighestStored)
{
    const struct {
        QStringList stored;
        QString next;
    } cases[] = {
        {{}, "001"},
        {{"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012"}, "013"},
        {{"1", "012", "3"}, "013"},  // compared by value, not as text
        {{"", " 7", "abc"}, "008"},
        {{"099"}, "100"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mix::nextSeriesNumber(c.stored), c.next) << c.stored.join(',').toStdString();
}

TEST(PageRows, DirectionOfTheFirstStrengthByTriggerAndBatch)
{
    const struct {
        RedrawTrigger trigger;
        // Indexed by batch - 1, since batches count from 1. Only the down arrow depends on the
        // batch: batches 1 and 2 begin below the mean, batch 3 above it.
        bool above[3];
    } cases[] = {
        {RedrawTrigger::UpArrow, {true, true, true}},
        {RedrawTrigger::DownArrow, {false, false, true}},
        {RedrawTrigger::Entry, {true, true, true}},
    };
    for (const auto &c : cases)
        for (int batch = 1; batch <= 3; ++batch)
            EXPECT_EQ(mix::firstAbove(c.trigger, batch), c.above[batch - 1]) << batch;
}

TEST(PageRows, RedrawAroundTheMeanAtEachRounding)
{
    const struct {
        double v;
        int rw;
        double r1, r2;
        bool above;
        // Wanted values in the order first, second, third, mean.
        mix::Redraw want;
    } cases[] = {
        {30, 0, 0.4, 0.6, true, {30, 29, 31, 30}},
        {30, 0, 0.5, 0.5, true, {31, 30, 29, 30}},  // halves away from zero
        {30, 0, 0.0, 0.0, false, {30, 30, 30, 30}},
        {30, 0, 0.99, 0.2, false, {29, 30, 31, 30}},
        {25.5, 1, 0.26, 0.74, false, {25.2, 26.2, 25.1, 25.5}},
        {30.05, 2, 0.123, 0.456, true, {30.17, 29.59, 30.39, 30.05}},
        {30.05, 2, 0.005, 0.995, true, {30.06, 29.06, 31.03, 30.05}},
    };
    for (const auto &c : cases) {
        // Exact comparison is intended: a plain 3 x v - first - second would keep binary residue,
        // so the third value and the mean must come back rounded to the same decimals.
        const mix::Redraw r = mix::redrawBatch(c.v, c.rw, c.r1, c.r2, c.above);
        EXPECT_EQ(r.first, c.want.first) << c.v << ' ' << c.r1;
        EXPECT_EQ(r.second, c.want.second) << c.v << ' ' << c.r2;
        EXPECT_EQ(r.third, c.want.third) << c.v;
        EXPECT_EQ(r.mean, c.want.mean) << c.v;
    }
}

TEST(PageRows, RedrawSumsToThreeMeansAndStaysWithinOne)
{
    // Steps of 1/16 are exact in binary, so the loops hit 0 and 0.9375 without drift and never
    // reach 1, which a random draw below 1 cannot give either.
    for (int rw = 0; rw <= 2; ++rw)
        for (double r1 = 0; r1 < 1; r1 += 0.0625)
            for (double r2 = 0; r2 < 1; r2 += 0.0625)
                for (bool above : {true, false}) {
                    // v must already have no more than rw decimals, or the rounded strengths could
                    // not add up to three times v.
                    const double v = rw == 0 ? 30 : rw == 1 ? 30.5 : 30.05;
                    const mix::Redraw r = mix::redrawBatch(v, rw, r1, r2, above);
                    EXPECT_NEAR(r.first + r.second + r.third, 3 * v, 1e-9);
                    for (double s : {r.first, r.second, r.third}) {
                        // The limit of one is really reached: v 30 with r1 0 and r2 0.9375 above
                        // gives 30, 29 and 31. The 1e-9 only absorbs binary error.
                        EXPECT_GE(s, v - 1 - 1e-9);
                        EXPECT_LE(s, v + 1 + 1e-9);
                    }
                    EXPECT_NEAR(r.mean, v, 1e-9);
                }
}

// The decimals are just enough to write the step: 0.5 needs one, 0.05 needs two.
TEST(PageRows, UnitsStepAndDecimals)
{
    const struct {
        int unit;
        double step;
        int decimals;
    } cases[] = {{1, 1.0, 0}, {2, 0.5, 1}, {3, 0.05, 2}};
    for (const auto &c : cases) {
        EXPECT_EQ(mix::unitStep(c.unit), c.step);
        EXPECT_EQ(mix::unitDecimals(c.unit), c.decimals);
    }
}

// A page's box on a number column: what is no number, a sign where none may be and more digits
// than the column keeps are refused, never cut; a blank may be written.
TEST(PageRows, ABoxRefusesWhatItsColumnCannotHold)
{
    // An empty answer means the text is accepted, otherwise it is the message to show. intDigits
    // and decimals describe the column: 2 and 3 allow up to 99.999, so 123.4 is too large and
    // 2.6789 has one decimal too many. A comma is not taken as a decimal point, and a lone point
    // is no number. Blanks around the number do not matter.
    const struct {
        const char *typed;
        int intDigits, decimals;
        bool sign;
        const char *refused;  // "" taken
    } cases[] = {
        {"2.6", 2, 3, false, ""},
        {"", 2, 3, false, ""},
        {" 2.600 ", 2, 3, false, ""},
        {"2,6", 2, 3, false, "밀도: 숫자만 입력할 수 있습니다 (입력한 값 2,6)."},
        {"-2.6", 2, 3, false, "밀도: 음수는 입력할 수 없습니다 (입력한 값 -2.6)."},
        {"-7.4", 4, 2, true, ""},
        {"123.4", 2, 3, false, "밀도: 123.4 은(는) 입력할 수 있는 자리수(99.999)를 넘습니다."},
        {"2.6789", 2, 3, false, "밀도: 소수점 아래는 3자리까지 입력할 수 있습니다 (입력한 값 2.6789)."},
        {".", 2, 3, false, "밀도: 숫자만 입력할 수 있습니다 (입력한 값 .)."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mix::pageNumberProblem(QStringLiteral("밀도"), QString::fromUtf8(c.typed), c.intDigits, c.decimals, c.sign),
                  QString::fromUtf8(c.refused))
            << c.typed;
}

// The size needs one hyphen after it, strength and slump need the second one as well: "25-24"
// yields only the size and "25" nothing. Later hyphens stay in the slump. Each part loses its
// outer blanks. plainStrength is the strength without any 휨, wherever it stands, so "휨4휨.5"
// becomes "4.5"; other letters such as h remain.
TEST(PageRows, SpecificationSplitsAtTheFirstTwoHyphens)
{
    const struct {
        QString spec;
        mix::SpecParts want;
    } cases[] = {
        {"25-24-150", {"25", "24", "24", "150"}},
        {" 25 - 휨4.5 - 150 ", {"25", "휨4.5", "4.5", "150"}},
        {"25-24-150-x", {"25", "24", "24", "150-x"}},
        {"25-24", {"25", "", "", ""}},
        {"25", {"", "", "", ""}},
        {"", {"", "", "", ""}},
        {"--", {"", "", "", ""}},
        {"-24-150", {"", "24", "24", "150"}},
        // The fixed widths of the browser's text: strength in 4 characters, slump in 3.
        {"25-  24- 80", {"25", "24", "24", "80"}},
        {"25-휨 4.5-150", {"25", "휨 4.5", "4.5", "150"}},
        {"25-h4.5-150", {"25", "h4.5", "h4.5", "150"}},
        {"25-휨4휨.5-150", {"25", "휨4휨.5", "4.5", "150"}},
    };
    for (const auto &c : cases) {
        const mix::SpecParts p = mix::conType(c.spec);
        EXPECT_EQ(p.size, c.want.size) << c.spec.toStdString();
        EXPECT_EQ(p.strength, c.want.strength) << c.spec.toStdString();
        EXPECT_EQ(p.plainStrength, c.want.plainStrength) << c.spec.toStdString();
        EXPECT_EQ(p.slump, c.want.slump) << c.spec.toStdString();
    }
}

// Positions count from 1 and 0 means no match. The typed text is trimmed but compared as text, so
// "3" does not find "003", unlike the numbering of new series, which goes by value.
TEST(PageRows, RuleEditorSeriesTextsAndStartRows)
{
    EXPECT_EQ(mix::listPositionText(7), " 7");
    EXPECT_EQ(mix::listPositionText(12), "12");
    EXPECT_EQ(mix::listPositionText(0), " 0");
    const QStringList list{"001", "002", "003"};
    EXPECT_EQ(mix::typedSeriesPosition(" 003", list), 3);
    EXPECT_EQ(mix::typedSeriesPosition("3", list), 0);  // matches no entry
    EXPECT_EQ(mix::typedSeriesPosition("", list), 0);

    using R = mix::RuleStart;
    // The two possible start rows: the series number alone, or with size 25 and the band 0 to 50.
    // Which one a page gets depends on how the series was chosen, and opening a page and choosing
    // from the list give opposite answers for pages 1, 2 and 3 of frame 1 and page 4 of frame 2.
    const QVariantMap seriesOnly{{"msx", "1"}};
    const QVariantMap band{{"msx", "1"}, {"size", 25}, {"ihgd", 0}, {"mhgd", 50}};
    const struct {
        int frame, page;
        R when;
        QVariantMap want;
    } cases[] = {
        {1, 1, R::Opening, band},        {1, 2, R::Opening, band},        {2, 5, R::Opening, band},
        {1, 3, R::Opening, seriesOnly},  {2, 4, R::Opening, seriesOnly},  {1, 1, R::ListChoice, seriesOnly},
        {1, 2, R::ListChoice, seriesOnly}, {2, 4, R::ListChoice, band},   {1, 3, R::ListChoice, band},
        {2, 5, R::TypedChoice, seriesOnly}, {2, 4, R::TypedChoice, seriesOnly},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mix::ruleStartRow(c.frame, c.page, c.when, "1"), c.want) << c.frame << "," << c.page << " " << int(c.when);
}

// A is stored as its five-character text reads: one decimal while that fits, none otherwise.
// 999.94 becomes 999.9, but 999.96 rounds to 1000.0, six characters, and is kept as 1000. Halves
// go away from zero, as 12.35 to 12.4 and -7.45 to -7.5 show. B is not passed through text and
// keeps 17.85.
TEST(PageRows, CivilFormulaRowCopiesAThroughItsFiveCharacterText)
{
    const struct {
        double a;
        double aa;
    } cases[] = {{21.8, 21.8}, {12.34, 12.3}, {12.35, 12.4}, {999.94, 999.9}, {999.96, 1000},
                 {1000.4, 1000}, {1234.5, 1235}, {0, 0}, {-7.45, -7.5}};
    for (const auto &c : cases) {
        const QVariantMap row = mix::civilFormulaRow(" 3", c.a, 17.85);
        EXPECT_EQ(row.value("aa").toDouble(), c.aa) << c.a;
        EXPECT_EQ(row.value("bb").toDouble(), 17.85);
        EXPECT_EQ(row.value("msx").toString(), " 3");
        EXPECT_EQ(row.value("size").toInt(), 25);
        EXPECT_EQ(row.value("ihgd").toInt(), 0);
        EXPECT_EQ(row.value("mhgd").toInt(), 50);
    }
}

// The base table editor's lines over a series' stored rows.
TEST(PageRows, BaseTableLinesRowsToAddCorrectionsAndBounds)
{
    // Starts from firstBaseRow so that all base columns exist. kc is twice mfm, so a mix-up of the
    // two rates would show.
    auto row = [](double ihgd, double wc, double rate = 0) {
        QVariantMap r = mix::firstBaseRow();
        r["ihgd"] = ihgd;
        r["pwc"] = wc;
        r["mfm"] = rate;
        r["kc"] = rate * 2;
        return r;
    };
    const QVariantMap first = mix::firstBaseRow();
    EXPECT_EQ(first.value("mhgd").toDouble(), 50);
    EXPECT_EQ(first.value("size").toDouble(), 25);
    EXPECT_EQ(first.value("pwa").toDouble(), 0);

    // No rows: the first row and three copies of it.
    mix::BaseLines none = mix::baseLines({});
    // appended holds the rows still to be stored, lines what the editor shows. An empty series
    // needs all four stored, since its first line does not exist either.
    EXPECT_EQ(none.appended.size(), 4);
    EXPECT_EQ(none.lines, (QList<QVariantMap>{first, first, first, first}));
    // Two rows: lines 3 and 4 copy row 2's base values, without its rates.
    mix::BaseLines two = mix::baseLines({row(0, 45, 1), row(24, 50, 3)});
    ASSERT_EQ(two.appended.size(), 2);
    EXPECT_EQ(two.appended[0].value("pwc").toDouble(), 50);
    EXPECT_EQ(two.appended[1].value("ihgd").toDouble(), 24);
    // The key must be absent, not 0: a rate belongs to the row it was entered on, and the copies
    // carry base values only.
    EXPECT_FALSE(two.appended[0].contains("mfm"));
    EXPECT_EQ(two.lines[3].value("pwc").toDouble(), 50);
    // Four and more: nothing added, only the first four shown.
    mix::BaseLines five = mix::baseLines({row(0, 1), row(0, 2), row(0, 3), row(0, 4), row(0, 5)});
    EXPECT_TRUE(five.appended.isEmpty());
    EXPECT_EQ(five.lines.size(), 4);
    EXPECT_EQ(five.lines[3].value("pwc").toDouble(), 4);

    const QList<QVariantMap> rows{row(0, 45, 1.5), row(24, 50, 3)};
    // The row number counts from 1, so 2 is the second row with rates 3 and 6. A number past the
    // end still gives the full set of 13 entries, not an empty map.
    EXPECT_EQ(mix::correctionRates(rows, 2).value("mfm").toDouble(), 3);
    EXPECT_EQ(mix::correctionRates(rows, 2).value("kc").toDouble(), 6);
    EXPECT_EQ(mix::correctionRates(rows, 3).value("mfm").toDouble(), 0);  // a row not there yet
    EXPECT_EQ(mix::correctionRates(rows, 3).size(), 13);

    // Values above 60 are divided by ten, 60 itself is left alone: 61 becomes 6.1 and 600 becomes
    // 60.
    const struct {
        double in, out;
    } bounds[] = {{240, 24}, {61, 6.1}, {60, 60}, {50, 50}, {0, 0}, {600, 60}};
    for (const auto &b : bounds)
        EXPECT_DOUBLE_EQ(mix::openingBound(b.in), b.out) << b.in;
}

}  // namespace
}  // namespace vmz::test
