#include "weighing/weighing_calc.h"

#include <QDate>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace vmz::weighing;

namespace {

// Every tolerance ±2 % unless a case says otherwise.
Tolerances tolerances(double upper = 2, double lower = 2)
{
    Tolerances t;
    t.present = true;
    t.upper.fill(upper);
    t.lower.fill(lower);
    return t;
}

}  // namespace

// The item table: slots, labels and both hosts' weighed fields (the weighing item order).
TEST(WeighingItems, OrderLabelsAndFields)
{
    struct Case {
        int item;
        const char *label, *vge, *wcon;
        bool corrected;
    };
    const Case cases[] = {
        {1, "G1", "GO1", "g1", true},    {5, "S1", "SA1", "s", true},     {7, "S3", "SA3", "s3", true},
        {8, "C1", "CE1", "c", false},    {9, "C2", "CE2", "fly", false},  {11, "W1", "WA1", "w1", true},
        {12, "W2", "WA2", "w2", true},   {13, "AD1", "AE1", "ad", false}, {14, "AD2", "AE2", "ad1", false},
        {22, "AD10", "AE10", "ad9", false}, {23, "C4", "CE4", "c4", false},
    };
    for (const Case &c : cases) {
        const WeighingItem &i = weighingItem(c.item);
        EXPECT_EQ(i.label, QString::fromUtf8(c.label)) << c.item;
        EXPECT_EQ(i.vge, QString::fromUtf8(c.vge)) << c.item;
        EXPECT_EQ(i.wconField, QString::fromUtf8(c.wcon)) << c.item;
        EXPECT_EQ(i.corrected, c.corrected) << c.item;
        EXPECT_EQ(dongWeighedFields().at(c.item - 1), QString::fromUtf8(c.vge)) << c.item;
        EXPECT_EQ(wconWeighedFields().at(c.item - 1), QString::fromUtf8(c.wcon).toUpper()) << c.item;
    }
}

// The result grid both ways: W2 under W2 and W3, C4 between C3 and W1, AD7 under W, no
// column for AD6 and AD8-AD10; a "계량" cell under W, W2 or W3 writes W2.
TEST(WeighingGrid, ItemsAndColumnsBothWays)
{
    EXPECT_EQ(gridHeaders().size(), kGridColumns);
    const std::pair<int, QList<int>> toColumns[] = {
        {1, {2}}, {10, {11}}, {11, {13}}, {12, {14, 15}}, {13, {17}}, {17, {21}}, {18, {}}, {19, {16}},
        {20, {}}, {22, {}},   {23, {12}},
    };
    for (const auto &[item, columns] : toColumns)
        EXPECT_EQ(gridColumnsOf(item), columns) << item;
    const std::pair<int, int> toItem[] = {{1, 0},   {2, 1},   {11, 10}, {12, 23}, {13, 11}, {14, 12},
                                          {15, 12}, {16, 12}, {17, 13}, {18, 14}, {21, 17}, {22, 0}};
    for (const auto &[column, item] : toItem)
        EXPECT_EQ(itemOfGridColumn(column), item) << column;
    // The A2 cell writes the second admixture of each host's table.
    EXPECT_EQ(dongWeighedFields().at(itemOfGridColumn(18) - 1), QStringLiteral("AE2"));
    EXPECT_EQ(wconWeighedFields().at(itemOfGridColumn(18) - 1), QStringLiteral("AD1"));
    EXPECT_EQ(gridHeaders().at(12 - 1), QStringLiteral("C4"));
    EXPECT_EQ(gridHeaders().at(16 - 1), QStringLiteral("W"));
}

// The editor's columns: C4 edits item 23, W2 and W3 the same item 12, AD1-AD7 items 13-19.
TEST(WeighingEditor, ColumnsToItems)
{
    EXPECT_EQ(editorHeaders().size(), kEditorColumns);
    const std::tuple<int, const char *, int> cases[] = {
        {1, "G1", 1}, {10, "C3", 10}, {11, "C4", 23}, {12, "W1", 11}, {13, "W2", 12},
        {14, "W3", 12}, {15, "AD1", 13}, {21, "AD7", 19},
    };
    for (const auto &[column, header, item] : cases) {
        EXPECT_EQ(editorHeaders().at(column - 1), QString::fromLatin1(header)) << column;
        EXPECT_EQ(itemOfEditorColumn(column), item) << column;
    }
}

// The value a text shows: decimals dropped as the text drops them; asterisks as the value.
TEST(WeighingTexts, ShownValue)
{
    EXPECT_EQ(shownValue(612.4, 4, 0), 612);
    EXPECT_EQ(shownValue(1234.56, 6, 2), 1234.6);
    EXPECT_EQ(shownValue(1234.56, 5, 2), 1235);
    EXPECT_EQ(shownValue(12000, 4, 0), 12000);  // "****"
    EXPECT_EQ(shownValue(-2.5, 4, 0), -3);
}

// One item against its tolerance: an error equal to a limit passes, rounding decides.
TEST(WeighingLog, ItemErrorsAndVerdicts)
{
    struct Case {
        const char *name;
        double target, weighed, upper, lower;
        const char *er, *oc, *pa;
    };
    const Case cases[] = {
        {"2 % within an upper limit of 2", 600, 612, 2, 2, "   2", "   12", "합격"},
        {"2.5 % rounds to 3 and fails", 600, 615, 2, 2, "   3", "   15", "불합"},
        {"-2.5 % rounds to -3 and fails", 600, 585, 2, 2, "  -3", "  -15", "불합"},
        {"a unit above the limit fails", 600, 618, 2, 2, "   3", "   18", "불합"},
        {"a limit of 0 fails every error on its side", 600, 606, 0, 2, "   1", "    6", "불합"},
        // nobody weighed it: no error amount (no -600), no rate, no verdict
        {"nothing weighed: not judged", 600, 0, 2, 2, "", "", ""},
        {"no target: not judged", 0, 600, 2, 2, "", "  600", ""},
        {"a band of two blank bounds judges nothing", 600, 612, 0, 0, "   2", "   12", "기준없음"},
    };
    for (const Case &c : cases) {
        LoadInput in;
        in.m3 = 1;
        in.field[0] = c.target;
        in.weighed[0] = c.weighed;
        const ItemResult r = judgeLoad(in, tolerances(c.upper, c.lower)).items[0];
        EXPECT_EQ(r.er, QString::fromUtf8(c.er)) << c.name;
        EXPECT_EQ(r.oc, QString::fromUtf8(c.oc)) << c.name;
        EXPECT_EQ(r.pa, QString::fromUtf8(c.pa)) << c.name;
    }
}

// Targets: per m³ times m3; W1 raised by slug % of itself; admixtures times their dilution,
// a dilution of 0 counting as 1; binders at their specified quantities.
TEST(WeighingLog, Targets)
{
    LoadInput in;
    in.m3 = 6;
    in.slug = 4;
    in.field[10] = 150;      // W1
    in.specified[10] = 999;  // the specified water is not the target
    in.specified[12] = 2.5;  // AD1
    in.dilution[0] = 1.2;
    in.specified[13] = 2.5;  // AD2, dilution 0
    in.specified[7] = 300;   // C1
    in.field[7] = 999;
    const LoadResult r = judgeLoad(in, tolerances());
    EXPECT_EQ(r.items[10].su, QStringLiteral("   936"));
    EXPECT_EQ(r.items[12].su, QStringLiteral("18.00"));
    EXPECT_EQ(r.items[13].su, QStringLiteral("15.00"));
    EXPECT_EQ(r.items[7].su, QStringLiteral("  1800"));
    EXPECT_EQ(r.items[0].su, QString(6, u' '));  // a zero target shows blanks
    EXPECT_EQ(r.totalTarget, 936 + 18 + 15 + 1800);
}

// The load: totals, the verdict waiting for every item with a target, the mixing time.
TEST(WeighingLog, LoadTotalsAndVerdicts)
{
    struct Case {
        const char *name;
        double gravel, sand;  // weighed, against targets of 3000 and 3000 (m3 6)
        const char *errText, *tpa;
    };
    const Case cases[] = {
        {"both within", 3030, 3030, " 1.0", "합격"},
        {"one fails", 3030, 3300, " 5.5", "불합격"},
        {"one not weighed yet", 3030, 0, " -50", ""},
        // 12,000 kg does not fit the four places of its text and is still summed and judged.
        {"a load too wide for its texts", 12000, 3000, " 150", "불합격"},
    };
    for (const Case &c : cases) {
        LoadInput in;
        in.m3 = 6;
        in.field[0] = 500;
        in.field[4] = 500;
        in.weighed[0] = c.gravel;
        in.weighed[4] = c.sand;
        const LoadResult r = judgeLoad(in, tolerances(3, 3));
        EXPECT_EQ(r.totalTarget, 6000) << c.name;
        EXPECT_EQ(r.giut, c.gravel + c.sand) << c.name;
        EXPECT_EQ(r.errText, QString::fromUtf8(c.errText)) << c.name;
        EXPECT_EQ(r.tpa, QString::fromUtf8(c.tpa)) << c.name;
    }
    // No volume: no target, nothing judged, no verdict and no total error.
    const LoadResult empty = judgeLoad(LoadInput{}, tolerances());
    EXPECT_EQ(empty.tpa, QString());
    EXPECT_EQ(empty.errText, QString());
    // No tolerance row: measured items say so instead of passing.
    LoadInput in;
    in.m3 = 1;
    in.field[0] = 100;
    in.weighed[0] = 100;
    EXPECT_EQ(judgeLoad(in, Tolerances{}).items[0].pa, QStringLiteral("기준없음"));
    EXPECT_EQ(judgeLoad(in, Tolerances{}).tpa, QString());
}

TEST(WeighingLog, MixingTime)
{
    const std::tuple<double, double, double, const char *> cases[] = {
        {75, 60, 90, "합격"}, {95, 60, 90, "불합"}, {60, 60, 90, "합격"}, {0, 60, 90, "     "},
        {0, 0, 0, "     "},   {30, 0, 0, "     "},  {0, 0, 90, "     "},  {30, 0, 90, "합격"},
    };
    for (const auto &[t, ut, jt, verdict] : cases)
        EXPECT_EQ(mixingTimeVerdict(t, ut, jt), QString::fromUtf8(verdict)) << t << " " << ut << " " << jt;
}

// Five admixtures with targets: the first four in item order take the print places.
TEST(WeighingLog, AdmixturePrintPlaces)
{
    LoadInput in;
    in.m3 = 1;
    for (int k : {1, 3, 4, 6, 9}) {
        in.specified[size_t(k + 11)] = k;
        in.weighed[size_t(k + 11)] = k;
        in.notes[size_t(k - 1)] = QStringLiteral("n%1").arg(k);
    }
    const LoadResult r = judgeLoad(in, tolerances());
    const char *expected[] = {"1", "3", "4", "6"};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(r.print[size_t(j)].ad_chk, QString::fromLatin1(expected[j]));
        EXPECT_EQ(r.print[size_t(j)].p_o, QStringLiteral("n") + QString::fromLatin1(expected[j]));
        EXPECT_EQ(r.print[size_t(j)].p_pan, QStringLiteral("합격"));
    }
    EXPECT_EQ(r.print[3].p_ge, 6);
}

// The batch-record input's sums: times, sums, the crossed 5 mm names.
TEST(WeighingInput, SummedLoadOfATruck)
{
    const auto record = [](const char *date, const char *time, double m3, double s1) {
        return QVariantMap{{"date", QDate::fromString(QString::fromLatin1(date), Qt::ISODate)},
                           {"time", QString::fromLatin1(time)}, {"sno", "12"}, {"type", " 25-24-150 "},
                           {"m3", m3}, {"s1", s1}, {"ad1", 1.5}, {"ad4", 0.5}, {"s1g1", 2.5}, {"g1s1", 1.0},
                           {"sms1", 4.5}, {"smg2", 0.5}};
    };
    const QVariantMap load = summedLoad({record("2026-12-26", "930", 2.0, 1000), record("2026-12-27", "1010", 2.0, 1010),
                                         record("2026-12-26", "1100", 2.0, 990)});
    EXPECT_EQ(load.value("m3").toDouble(), 6.0);
    EXPECT_EQ(load.value("s").toDouble(), 3000.0);
    EXPECT_EQ(load.value("time").toString(), QStringLiteral("09:30"));
    EXPECT_EQ(load.value("tdate").toDate(), QDate(2026, 12, 26));  // the first record's date
    EXPECT_EQ(load.value("type").toString(), QStringLiteral("25-24-150"));
    EXPECT_EQ(load.value("g1s1").toDouble(), 2.5);
    EXPECT_EQ(load.value("s1g1").toDouble(), 1.0);
    EXPECT_EQ(load.value("ad").toDouble(), 4.5);   // the record's ad1
    EXPECT_EQ(load.value("ad3").toDouble(), 1.5);  // the record's ad4
    EXPECT_EQ(load.value("ps1").toDouble(), 4.5);
    EXPECT_EQ(load.value("pg2").toDouble(), 0.5);
    EXPECT_EQ(load.value("hon").toDouble(), 1.0);
    EXPECT_EQ(load.value("gi20").toDouble(), 0.0);
    EXPECT_TRUE(summedLoad({}).isEmpty());
    for (const auto &[typed, shown] : {std::pair{"0930", "09:30"}, {"930", "09:30"}, {" 1405 ", "14:05"}})
        EXPECT_EQ(batchingTime(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;
}
