// The drivers of the mix table, the material usage reports, the standard-deviation sheet and
// the control charts, over fixture tables and the shipped layouts: the rows each chooses,
// the fillers, the monthly judgement, the working layout's patches, and the printed text.
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "printing/special_drivers.h"
#include "printing_test_util.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;

namespace {

// Copies a shipped layout from the source tree's data/print folder into print/ under the working
// directory, the relative path the tests themselves load layouts from. The name is used as it
// stands in both paths, so its case must match the file's on a case-sensitive file system. A
// failed ASSERT returns from this helper alone; the calling SetUp or test carries on.
void shipLayout(const QString &name)
{
    const QString target = QStringLiteral("print/") + name + QStringLiteral(".json");
    // QFile::copy refuses to overwrite, so a copy left by an earlier test has to go first. The
    // result is ignored because the file may simply not be there.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/") + name + QStringLiteral(".json"), target))
        << name.toStdString();
}

// Counts the drawn boxes over the pages of one run. The tests use the count to compare numbers of
// printed rows: filler rows carry no text to search for, but their cells still draw boxes. Only
// comparisons between runs of the same layout mean anything, since the count also takes in boxes
// that belong to no row.
int boxesOf(const PrintRun &run)
{
    int n = 0;
    for (const auto &page : run.document.pages)
        for (const auto &item : page.items)
            n += item.kind == report::DrawItem::Box ? 1 : 0;
    return n;
}

// The text of the runs written to PDF and read back, without blanks (the titles are
// letter-spaced).
QString pdfOf(const std::vector<PrintRun> &runs, const test::TempFolder &folder)
{
    // The file name is fixed, so a second call in the same test writes to the same out.pdf; the
    // text is read back at once and does not depend on the file afterwards.
    QString text = pdfText(writeRuns(runs, folder.file(QStringLiteral("out.pdf"))));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The part is taken by value because remove() changes it in place. Its spaces must go since pdfOf
// has already stripped the blanks from the text: "시 방 배 합 표" is looked up as "시방배합표".
bool has(const QString &text, QString part)
{
    return text.contains(part.remove(QLatin1Char(' ')));
}

}  // namespace

TEST(SpecialDriverCounts, JajeAndPyunFillers)
{
    struct Case {
        int rows, jaje, pyun;
    };
    // The first count rises to the next multiple of five and is at least five: 0 gives 5, 7 gives
    // 10, 11 gives 15. The second rises to the next multiple of thirty, at least thirty, but only
    // up to ninety: 31 gives 60, while 91 stays 91 without fillers.
    for (const Case c : {Case{0, 5, 30}, Case{7, 10, 30}, Case{10, 10, 30}, Case{11, 15, 30}, Case{30, 30, 30},
                         Case{31, 35, 60}, Case{90, 90, 90}, Case{91, 95, 91}}) {
        EXPECT_EQ(jajeFilledRows(c.rows), c.jaje) << c.rows;
        EXPECT_EQ(pyunFilledRows(c.rows), c.pyun) << c.rows;
    }
}

TEST(SpecialDriverCounts, MaterialJudgement)
{
    // Input and expected result of one judgement. The difference ocha is ice - ce - sce, and er is
    // that difference as a percentage of ice, rounded to one decimal. In the first case 100 - 40 -
    // 50 = 10, so er is 10.0, which is beyond the last bound of 5 and fails.
    struct Case {
        int material;
        double ice, ce, sce;
        std::array<double, 4> gi;
        double ocha, er;
        const char *pa;
    };
    // The bound used depends on the material and the sign of the error: material 1 takes gi[0]
    // when short and gi[1] when over, while materials 2, 4 and 5 take gi[3] when over. An error
    // equal to its bound passes, as 10.0 against 10 does, and a bound of zero counts as blank and
    // yields six spaces instead of a verdict.
    const Case cases[] = {
        {2, 100, 40, 50, {0, 0, 0, 5}, 10, 10.0, "불합격"},
        {2, 100, 40, 50, {0, 0, 0, 10}, 10, 10.0, "합  격"},
        {2, 100, 40, 0, {0, 0, 0, 10}, 0, 0, "      "},       // nothing counted: no verdict
        {1, 100, 40, 65, {4, 0, 0, 0}, -5, -5.0, "불합격"},   // below, beyond gi1
        {1, 100, 40, 65, {5, 0, 9, 9}, -5, -5.0, "합  격"},
        {1, 300, 100, 199, {0, 0.3, 0, 0}, 1, 0.3, "합  격"}, // 0.333.. at 1 decimal
        {3, 0, 0, 5, {0, 0, 1, 1}, -5, 0.0, "합  격"},        // nothing received: no error
        {5, 30, 10, 19.9, {0, 0, 1, 0.3}, 0.1, 0.3, "합  격"},
        {4, 2000, 0, 1999, {0, 0, 1, 0.05}, 1, 0.1, "불합격"},   // 0.05 rounds away from zero
        {1, 100, 40, 65, {0, 5, 0, 0}, -5, -5.0, "      "},   // short, but gi1 blank: not judged
        {2, 100, 40, 50, {0, 0, 5, 0}, 10, 10.0, "      "},   // over, but gi4 blank
        {2, 100, 40, 60, {0, 0, 0, 0}, 0, 0.0, "      "},     // no bound at all
    };
    for (const Case &c : cases) {
        const MaterialJudgement j = judgeMaterial(c.material, c.ice, c.ce, c.sce, c.gi);
        // The difference needs a tolerance because 30 - 10 - 19.9 is not exactly 0.1 in binary.
        // The error is already rounded to one decimal, so it can be compared closely.
        EXPECT_NEAR(j.ocha, c.ocha, 1e-9) << c.material << " " << c.ice;
        EXPECT_DOUBLE_EQ(j.er, c.er) << c.material << " " << c.ice;
        EXPECT_EQ(j.pa, QString::fromUtf8(c.pa)) << c.material << " " << c.ice;
    }
}

// The two days get different values in the fields under test, so each result shows where it came
// from: m3, ice and ce are summed, jce is taken from the first day, and man, jance, sce and the
// bounds come from the last.
TEST(SpecialDriverCounts, MonthTakesFirstAndLastDaysAndOneFailingMaterialFailsTheMonth)
{
    JajeDay first;
    first.m3 = 10;
    first.man = QStringLiteral("갑");
    first.jce = {1, 2, 3, 4, 5};
    first.ice = {50, 50, 50, 0, 0};
    first.ce = {10, 20, 30, 0, 0};
    first.jance = {9, 9, 9, 9, 9};
    first.sce = {7, 7, 7, 7, 7};
    // Copying the first day keeps the fields alike until they are overwritten below; a field to be
    // tested for its day must therefore be set again here.
    JajeDay last = first;
    last.m3 = 5;
    last.man = QStringLiteral("을");
    last.gi = {5, 5, 5, 5};
    last.jce = {11, 12, 13, 14, 15};
    last.jance = {21, 22, 23, 24, 25};
    // Material 1: 100 in, 30 used, 69 counted: 1.0 %; material 2: 100, 30, 69 too;
    // material 3: 100 in, 50 used, 20 counted: 30 % over; 4 and 5 counted nothing.
    last.ice = {50, 50, 50, 0, 0};
    // With the first day's 10, 20 and 30 these add up to 30, 30 and 50, the amounts used in the
    // month.
    last.ce = {20, 10, 20, 0, 0};
    last.sce = {69, 69, 20, 0, 0};

    const JajeMonth m = jajeMonth({first, last});
    EXPECT_DOUBLE_EQ(m.m3, 15);
    EXPECT_EQ(m.man, QStringLiteral("을"));
    EXPECT_EQ(m.jce, (Materials{1, 2, 3, 4, 5}));
    EXPECT_EQ(m.jance, (Materials{21, 22, 23, 24, 25}));
    EXPECT_EQ(m.sce, (Materials{69, 69, 20, 0, 0}));
    EXPECT_EQ(m.ice, (Materials{100, 100, 100, 0, 0}));
    EXPECT_EQ(m.ce, (Materials{30, 30, 50, 0, 0}));
    const char *verdicts[] = {"합  격", "합  격", "불합격", "      ", "      "};
    for (int i = 0; i < kMaterials; ++i)
        EXPECT_EQ(m.materials[std::size_t(i)].pa, QString::fromUtf8(verdicts[i])) << i;
    // Index 2 is material 3: 100 - 50 - 20 leaves 30, or 30.0 % of the 100 received, against a
    // bound of 5. That single failure decides j_pa although materials 1 and 2 pass.
    EXPECT_DOUBLE_EQ(m.materials[2].er, 30.0);
    EXPECT_EQ(m.j_pa, QStringLiteral("불합격"));

    last.sce[2] = 0;  // material 3 not counted: nothing fails
    EXPECT_EQ(jajeMonth({first, last}).j_pa, QStringLiteral("합  격"));
    // Nothing judged: no period, or bounds left blank, give no verdict.
    EXPECT_EQ(jajeMonth({}).j_pa, QString());
    last.gi = {0, 0, 0, 0};
    EXPECT_EQ(jajeMonth({first, last}).j_pa, QString());
}

// Two zeros mean no restriction, so no range comes back. A start without an end is still a range,
// 5 to 0, whose start lies above its end and which therefore matches no code; an end without a
// start runs from zero. The driver test below prints the same combinations.
TEST(SpecialDriverCounts, MixRange)
{
    EXPECT_FALSE(mixRange(0, 0).has_value());
    const auto empty = mixRange(5, 0);
    ASSERT_TRUE(empty);
    EXPECT_GT(empty->from, empty->to);
    const auto upTo = mixRange(0, 12);
    ASSERT_TRUE(upTo);
    EXPECT_EQ(upTo->from, 0);
    EXPECT_EQ(upTo->to, 12);
}

// Common ground of the driver tests: a program folder with its kdbf database, and an output that
// collects the print runs in output.runs. The runs add up from one driver call to the next, so a
// test that prints more than once clears them in between.
class SpecialDriverTest : public ::testing::Test {
protected:
    void SetUp() override { pv().인쇄양식 = 1; }

    ProgramFolder program;
    CapturingOutput output;
};

TEST_F(SpecialDriverTest, MixTableChoosesTheSeriesByValueAndTheCodeRangeThenClearsIt)
{
    shipLayout(QStringLiteral("mdesign"));
    program.kdbf->createTable(store::TableDef(QStringLiteral("MDESIGN"),
                                              {C("msx", 5), N("code", 5), C("type", 10), C("gmax", 5), C("hcgd", 5),
                                               C("slmp", 5), N("wc", 5, 1), N("sa", 5, 1)}));
    // Opened with table buffering, so the appended rows stay pending until the commit below, which
    // has to come before the driver is run.
    store::Cursor &mixes =
        shell::session().open(50, *program.kdbf, QStringLiteral("MDESIGN"), {}, store::Buffering::Table);
    // "001" and "1" must count as the same series when mmsx is "1", while "2" must stay out. The
    // codes are stored out of order so that the expected lists also prove the sorting by code: 3,
    // 7, 12, 13.
    const struct {
        const char *msx;
        int code;
        const char *type;
    } rows[] = {{"001", 12, "보통12"}, {"1", 3, "보통3"}, {"001", 7, "보통7"}, {"2", 5, "고강도5"}, {"001", 13, "보통13"}};
    for (const auto &r : rows) {
        mixes.append();
        mixes.setValue(u"msx", QString::fromUtf8(r.msx));
        mixes.setValue(u"code", r.code);
        mixes.setValue(u"type", QString::fromUtf8(r.type));
        mixes.setValue(u"wc", 45.5);
    }
    ASSERT_TRUE(mixes.commit().ok());
    pv().mmsx = QStringLiteral("1");

    struct Case {
        double st, ed;
        QStringList printed;
    };
    // Both ends of the range are included: 3 to 7 prints the mixes 3 and 7. The range 5 to 0
    // chooses nothing, yet the driver still delivers one run.
    const Case cases[] = {
        {0, 0, {"보통3", "보통7", "보통12", "보통13"}},
        {5, 0, {}},
        {0, 12, {"보통3", "보통7", "보통12"}},
        {3, 7, {"보통3", "보통7"}},
    };
    for (const Case &c : cases) {
        output.runs.clear();
        pv().st_mde = c.st;
        pv().ed_mde = c.ed;
        prt_mdes(kPreview);
        ASSERT_EQ(output.runs.size(), 1u);
        QStringList types;
        // The page also holds titles and headings, so the mixes are picked out by how their type
        // text begins. "고강도" is looked for too, so that a mix of the other series would show up as
        // a mismatch.
        for (const QString &t : output.runs[0].allTexts())
            if (t.startsWith(QStringLiteral("보통")) || t.startsWith(QStringLiteral("고강도")))
                types << t;
        EXPECT_EQ(types, c.printed) << c.st << ".." << c.ed;
        EXPECT_TRUE(output.runs[0].request.zoom);
        // The driver sets the range back to zero after each run. A caller must set it anew every
        // time, or the next run covers the whole series.
        EXPECT_EQ(pv().st_mde.number(), 0);
        EXPECT_EQ(pv().ed_mde.number(), 0);
    }
    // These are the runs of the last case, codes 3 to 7; 45.5 is the wc value given to every mix
    // above.
    const QString text = pdfOf(output.runs, program.folder);
    EXPECT_TRUE(has(text, QStringLiteral("시 방 배 합 표"))) << text.toStdString();
    EXPECT_TRUE(has(text, QStringLiteral("45.5")));
    // The working table of the chosen mixes is gone with the run; the mix table is untouched.
    EXPECT_EQ(shell::session().slotOf(u"p_mdesign"), 0);
    EXPECT_EQ(mixes.count(), 5);
}

// With 빈양식인쇄매수 set the driver prints the form without data: the stored mix must not show, while
// the column heading and the tform7 text still do. Although p_copy is 3, a single run is handed to
// the output.
TEST_F(SpecialDriverTest, BlankMixTablePrintsOneTableOfNoValues)
{
    shipLayout(QStringLiteral("mdesign"));
    program.kdbf->createTable(store::TableDef(QStringLiteral("MDESIGN"), {C("msx", 5), N("code", 5), C("type", 10)}));
    store::Cursor &mixes = shell::session().open(50, *program.kdbf, QStringLiteral("MDESIGN"));
    mixes.append();
    mixes.setValue(u"msx", QStringLiteral("1"));
    mixes.setValue(u"type", QStringLiteral("보통3"));
    pv().mmsx = 1;
    pv().빈양식인쇄매수 = 3;
    global(QStringLiteral("p_copy")) = 3;
    pv().tform7 = QStringLiteral("시험회사");
    prt_mdes(kPrinter);
    ASSERT_EQ(output.runs.size(), 1u);
    const QStringList texts = output.runs[0].allTexts();
    EXPECT_FALSE(texts.contains(QStringLiteral("보통3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("시험회사")));
    EXPECT_TRUE(texts.contains(QStringLiteral("코드")));
}

// Adds the stored JAJE table in slot 2, with the layouts of both the daily list and the monthly
// summary. The finame a test sets, JAJE1 or JAJEM, selects which of the two prt_jaje prints.
class JajeTest : public SpecialDriverTest {
protected:
    void SetUp() override
    {
        SpecialDriverTest::SetUp();
        shipLayout(QStringLiteral("JAJE1"));
        shipLayout(QStringLiteral("JAJEM"));
        QList<store::FieldDef> fields{store::FieldDef::date(QStringLiteral("tdate")), N("m3", 8, 1), C("man", 10)};
        for (int i = 1; i <= 4; ++i)
            fields << N(qPrintable(QStringLiteral("gi%1").arg(i)), 5, 1);
        // Builds five numbered fields for each name, jce1 to jce5 through sce1 to sce5, one for
        // each material; the gi fields above number only four because they are bounds, not
        // materials.
        for (const char *f : {"jce", "ice", "ce", "jance", "sce"})
            for (int i = 1; i <= 5; ++i)
                fields << N(qPrintable(QString::fromUtf8(f) + QString::number(i)), 8, 1);
        for (int i = 1; i <= 5; ++i)
            fields << C(qPrintable(QStringLiteral("pa%1").arg(i)), 6);
        program.kdbf->createTable(store::TableDef(QStringLiteral("JAJE"), fields));
        jaje = &shell::session().open(2, *program.kdbf, QStringLiteral("JAJE"), {}, store::Buffering::Table);
        // The material usage form in slot 1: the driver comes back to its record.
        program.workTable(store::TableDef(QStringLiteral("JAJEDOC"), {C("docuno", 10)}),
                          {{{"docuno", "A"}}, {{"docuno", "B"}}, {{"docuno", "C"}}});
    }

    // Appends n consecutive days of March 2016 and commits them, since the table is buffered. Only
    // the date and m3 are filled. The last day, fromDay + n - 1, must not pass 31, or QDate yields
    // an invalid date.
    void addDays(int n, int fromDay = 1)
    {
        for (int d = 0; d < n; ++d) {
            jaje->append();
            jaje->setValue(u"tdate", QDate(2016, 3, fromDay + d));
            jaje->setValue(u"m3", 10.0);
        }
        ASSERT_TRUE(jaje->commit().ok());
    }

    // Sets the period the driver reads from the globals. Both days belong to it: period(1, 11)
    // prints the row of 11 March.
    void period(int fromDay, int toDay)
    {
        global(QStringLiteral("s_tdate")) = QDate(2016, 3, fromDay);
        global(QStringLiteral("e_tdate")) = QDate(2016, 3, toDay);
    }

    store::Cursor *jaje = nullptr;
};

TEST_F(JajeTest, DailyListFillsToWholePagesOfFiveAndComesBackAsJaje)
{
    addDays(11);
    addDays(3, 20);  // outside the period
    int boxes[3] = {};
    const int counts[] = {7, 10, 11};
    for (int i = 0; i < 3; ++i) {
        // Each pass needs a fresh start: the runs are cleared, and finame is set to JAJE1 again
        // because the driver leaves it at JAJE.
        output.runs.clear();
        period(1, counts[i]);
        pv().finame = QStringLiteral("JAJE1");
        // The record the driver must return to. The check on slot 1 below expects record 2 there,
        // and slot 1 selected, whatever tables the driver worked on meanwhile.
        pv().현레코드위치 = 2;
        prt_jaje(kPreview);
        ASSERT_EQ(output.runs.size(), 1u);
        boxes[i] = boxesOf(output.runs[0]);
        EXPECT_EQ(pv().finame.text(), QStringLiteral("JAJE"));
        EXPECT_EQ(shell::session().selected(), 1);
        EXPECT_EQ(shell::session().slot(1).recno(), 2);
    }
    EXPECT_EQ(boxes[0], boxes[1]);  // 7 rows print 10
    EXPECT_LT(boxes[1], boxes[2]);  // 11 rows print 15
    // Text of the last pass, whose period runs from 1 to 11 March; the days stored from the 20th
    // on must not appear in it.
    const QString text = pdfOf(output.runs, program.folder);
    EXPECT_TRUE(has(text, QStringLiteral("일 자 별 자 재 일 보")));
    EXPECT_TRUE(has(text, QStringLiteral("2016.03.11")));
    EXPECT_FALSE(has(text, QStringLiteral("2016.03.20")));
    EXPECT_EQ(jaje->count(), 14);  // the stored table got no filler rows
}

// One stored day and no day at all both fill to five rows, so their box counts must agree. The
// one-day run is measured first as the yardstick.
TEST_F(JajeTest, EmptyPeriodPrintsOnePageOfFiveBlankRowsAndEachCopyRuns)
{
    addDays(1);
    period(1, 1);
    pv().finame = QStringLiteral("JAJE1");
    prt_jaje(kPreview);
    const int oneRow = boxesOf(output.runs.at(0));
    output.runs.clear();
    period(5, 6);
    pv().finame = QStringLiteral("JAJE1");
    // Two copies to the printer arrive as two runs, unlike the blank mix table, which gives one
    // run whatever p_copy says.
    global(QStringLiteral("p_copy")) = 2;
    prt_jaje(kPrinter);
    ASSERT_EQ(output.runs.size(), 2u);
    EXPECT_EQ(boxesOf(output.runs[0]), oneRow);
}

// Follows material 2 through the month: 60 + 40 received, 20 + 20 used and 50 counted on the last
// day leave 100 - 40 - 50 = 10, an error of 10.0 %. The last day's gi4 of 5 is exceeded, so the
// material and with it the month fail.
TEST_F(JajeTest, MonthlySummaryPrintsTheDifferencesErrorsAndVerdict)
{
    jaje->append();
    jaje->setValue(u"tdate", QDate(2016, 3, 1));
    jaje->setValue(u"m3", 30.0);
    jaje->setValue(u"jce2", 7.0);
    jaje->setValue(u"ice2", 60.0);
    jaje->setValue(u"ce2", 20.0);
    jaje->append();
    jaje->setValue(u"tdate", QDate(2016, 3, 2));
    jaje->setValue(u"m3", 12.0);
    jaje->setValue(u"man", QStringLiteral("김시험"));
    jaje->setValue(u"gi4", 5.0);
    jaje->setValue(u"ice2", 40.0);
    jaje->setValue(u"ce2", 20.0);
    jaje->setValue(u"sce2", 50.0);
    jaje->setValue(u"jance2", 33.0);
    ASSERT_TRUE(jaje->commit().ok());
    period(1, 31);
    pv().finame = QStringLiteral("JAJEM");
    prt_jaje(kPreview);
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_TRUE(output.runs[0].request.zoom);
    // The driver leaves its results in globals named by material number, such as ocha2 and er2;
    // they can still be read after the run.
    EXPECT_DOUBLE_EQ(global(QStringLiteral("ocha2")).number(), 10);
    EXPECT_DOUBLE_EQ(global(QStringLiteral("er2")).number(), 10.0);
    EXPECT_EQ(global(QStringLiteral("j_pa")).text(), QStringLiteral("불합격"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("JAJE"));
    const QString text = pdfOf(output.runs, program.folder);
    EXPECT_TRUE(has(text, QStringLiteral("자 재 월 보"))) << text.toStdString();
    EXPECT_TRUE(has(text, QStringLiteral("10.0")));
    EXPECT_TRUE(has(text, QStringLiteral("불합격")));
    EXPECT_TRUE(has(text, QStringLiteral("김시험")));
    EXPECT_TRUE(has(text, QStringLiteral("42")));  // m3 summed over the period
    EXPECT_EQ(jaje->count(), 2);
}

// Three documents in slot 1 and forty sets in slot 7, of which the first two belong to P2 and the
// other 38 to P1. ddocuno names P2 while slot 1 stands on P1, so a driver that merely stayed on
// the current record would be caught.
class PyunTest : public SpecialDriverTest {
protected:
    void SetUp() override
    {
        SpecialDriverTest::SetUp();
        shipLayout(QStringLiteral("PYUN"));
        program.workTable(store::TableDef(QStringLiteral("PYUN"), {C("docuno", 10)}),
                          {{{"docuno", "P1"}}, {{"docuno", "P2"}}, {{"docuno", "P3"}}});
        program.kdbf->createTable(store::TableDef(
            QStringLiteral("IM_PYUN"), {C("docuno", 10), N("no", 4), N("x1", 6, 1), N("x2", 6, 1), N("x3", 6, 1),
                                        N("xave", 6, 1)}));
        sets = &shell::session().open(7, *program.kdbf, QStringLiteral("IM_PYUN"), {}, store::Buffering::Table);
        for (int i = 1; i <= 40; ++i) {
            sets->append();
            sets->setValue(u"docuno", i <= 2 ? QStringLiteral("P2") : QStringLiteral("P1"));
            sets->setValue(u"no", i);
            sets->setValue(u"x1", 20.0 + i);
        }
        ASSERT_TRUE(sets->commit().ok());
        // The filter stays on the cursor after SetUp, so a test sees the two sets of P2 until it
        // changes the filter itself.
        sets->setFilter(QStringLiteral("docuno = ?"), {QStringLiteral("P2")});
        pv().finame = QStringLiteral("PYUN");
        pv().ddocuno = QStringLiteral("P2");
        shell::session().slot(1).first();
    }
    store::Cursor *sets = nullptr;
};

// Compares the shipped layout with the working copy the driver patched. A top margin of 300 moves
// the objects up by 300 and a horizontal one of 100 moves them left by 100. The page header band
// loses 300 in height and the footer gains the same, so the two changes cancel out in the page
// height.
TEST_F(PyunTest, TopOffsetLiftsEveryObjectAndGrowsTheFooterAndTheSetTableStays)
{
    pv().top_margin = 300;
    pv().hor_margin = 100;
    prt_pyun(kPreview);
    ASSERT_EQ(output.runs.size(), 1u);
    const auto source = report::Layout::load(QStringLiteral("print/PYUN.json"));
    const auto working = report::Layout::load(workingLayoutPath());
    ASSERT_TRUE(source && working);
    ASSERT_EQ(source->records.size(), working->records.size());
    // Starts at the second record; record 0 is not compared. The page header band is checked by
    // its height alone, the remaining records by their positions.
    for (std::size_t i = 1; i < source->records.size(); ++i) {
        const report::Record &a = source->records[i];
        const report::Record &b = working->records[i];
        if (a.objcode == report::kPageHeader && a.isBand()) {
            EXPECT_EQ(b.height, a.height - 300);
            continue;
        }
        EXPECT_EQ(b.vpos, a.vpos - 300) << i;
        EXPECT_EQ(b.hpos, a.hpos - 100) << i;
    }
    EXPECT_EQ(working->pageFooterHeight().value(), source->pageFooterHeight().value() + 300);
    // The filler rows must not reach the stored table: two sets under the filter as before, no
    // pending changes, and forty once the filter is lifted.
    EXPECT_EQ(sets->count(), 2);
    EXPECT_FALSE(sets->hasPending());
    sets->setFilter({});
    EXPECT_EQ(sets->count(), 40);
    // Back on the document printed.
    EXPECT_EQ(shell::session().slot(1).text(u"docuno").trimmed(), QStringLiteral("P2"));
    EXPECT_EQ(shell::session().selected(), 1);
}

// The driver prints the sets visible through the cursor's filter. Two sets fill to thirty rows,
// forty fill to sixty and must draw more boxes, and with the filter back the count has to return
// to its first value.
TEST_F(PyunTest, SheetPrintsTheDocumentsSetsFilledToThirtyRows)
{
    // The layout takes these two figures from globals, not from a table; 2.37 is looked for in the
    // printed text below.
    global(QStringLiteral("AAVE")) = 23.0;
    global(QStringLiteral("PPYUN")) = 2.37;
    prt_pyun(kPreview);
    const int two = boxesOf(output.runs.at(0));
    sets->setFilter({});  // 40 sets: sixty rows
    output.runs.clear();
    prt_pyun(kPreview);
    EXPECT_GT(boxesOf(output.runs.at(0)), two);
    sets->setFilter(QStringLiteral("docuno = ?"), {QStringLiteral("P2")});
    output.runs.clear();
    prt_pyun(kPreview);
    EXPECT_EQ(boxesOf(output.runs.at(0)), two);
    const QString text = pdfOf(output.runs, program.folder);
    EXPECT_TRUE(has(text, QStringLiteral("표 준 편 차 분 석")));
    // The x1 value of the first set, 20 + 1.
    EXPECT_TRUE(has(text, QStringLiteral("21.0")));
    EXPECT_TRUE(has(text, QStringLiteral("2.37")));
    EXPECT_FALSE(has(text, QStringLiteral("생성값")));  // not a generated document
}

// Chart documents in slot 1 and their data rows in slot 8. The rows are stored as days 12, 3, 7
// and 28 against a period of 3 to 12 January: three fall inside, two of them exactly on its ends,
// and the stored order differs from the date order.
class ChartDriverTest : public SpecialDriverTest {
protected:
    void SetUp() override
    {
        SpecialDriverTest::SetUp();
        for (const char *l : {"xrschart", "ga_xrs", "XRS_GRAPH", "XRS_HISTO"})
            shipLayout(QString::fromUtf8(l));
        program.workTable(store::TableDef(QStringLiteral("XRSCHART"), {C("docuno", 12), store::FieldDef::date(QStringLiteral("tdate"))}),
                          {{{"docuno", "X201601"}, {"tdate", QDate(2016, 1, 5)}},
                           {{"docuno", "X201602"}, {"tdate", QDate(2016, 2, 5)}},
                           {{"docuno", "Y201601"}, {"tdate", QDate(2016, 1, 9)}}});
        program.kdbf->createTable(store::TableDef(
            QStringLiteral("XBAR"), {C("docuno", 12), store::FieldDef::date(QStringLiteral("tdate")), C("g", 6),
                                     N("ss281", 6, 1), N("ss282", 6, 1), N("ss283", 6, 1), N("xxave", 6, 1),
                                     N("rr", 6, 1)}));
        store::Cursor &rows = shell::session().open(8, *program.kdbf, QStringLiteral("XBAR"));
        const int days[] = {12, 3, 7, 28};
        for (int d : days) {
            rows.append();
            rows.setValue(u"docuno", QStringLiteral("X201601"));
            rows.setValue(u"tdate", QDate(2016, 1, d));
            rows.setValue(u"xxave", 20.0 + d);
        }
        pv().finame = QStringLiteral("XRSCHART");
        pv().start_date = QDate(2016, 1, 3);
        global(QStringLiteral("end_date")) = QDate(2016, 1, 12);
    }

    // Collects the texts beginning with the prefix from every captured run, in printing order and
    // with repeats kept, so the expected lists check order and number at once.
    QStringList printed(const char *prefix) const
    {
        QStringList out;
        for (const PrintRun &r : output.runs)
            for (const QString &t : r.allTexts())
                if (t.startsWith(QString::fromUtf8(prefix)))
                    out << t;
        return out;
    }
};

TEST_F(ChartDriverTest, ChartRowsOfThePeriodInDateOrderOrStoredOrder)
{
    // The period heads the page, then the rows.
    prt_xrsd(kPreview);
    // The first two dates are the period in the page heading, the other three are the rows.
    // prt_xrsd sorts them by date, while prt_gxrsd below keeps the stored order 12, 3, 7.
    EXPECT_EQ(printed("2016.01"), (QStringList{"2016.01.03", "2016.01.12", "2016.01.03", "2016.01.07", "2016.01.12"}));
    output.runs.clear();
    pv().top_margin = 200;
    prt_gxrsd(kPreview);
    EXPECT_EQ(printed("2016.01"), (QStringList{"2016.01.03", "2016.01.12", "2016.01.12", "2016.01.03", "2016.01.07"}));
    EXPECT_EQ(shell::session().selected(), 1);
    const QString text = pdfOf(output.runs, program.folder);
    EXPECT_TRUE(has(text, QStringLiteral("관 리 도 데 이 터")));
    EXPECT_TRUE(has(text, QStringLiteral("※ 생성값 포함")));
    // The xxave value of day 7, 20 + 7.
    EXPECT_TRUE(has(text, QStringLiteral("27.0")));

    output.runs.clear();
    // A reversed period is no error: one run still comes out, with the two dates of its heading
    // and no rows.
    global(QStringLiteral("end_date")) = QDate(2016, 1, 2);  // the period ends before it starts
    prt_gxrsd(kPreview);
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_EQ(printed("2016.01"), (QStringList{"2016.01.03", "2016.01.02"}));
}

// ddocuno acts as a prefix here: "X2016" takes both X documents, an empty one takes all three, and
// "Z" takes none but still prints a page.
TEST_F(ChartDriverTest, GraphOfTheChartDocumentsBeginningWithTheNumber)
{
    struct Case {
        const char *ddocuno;
        QStringList printed;
    };
    const Case cases[] = {{"X2016", {"X201601", "X201602"}}, {"", {"X201601", "X201602", "Y201601"}}, {"Z", {}}};
    for (const Case &c : cases) {
        output.runs.clear();
        pv().ddocuno = QString::fromUtf8(c.ddocuno);
        prt_gxgr(kPreview);
        ASSERT_EQ(output.runs.size(), 1u);
        // The page header prints ddocuno; the rows follow.
        QStringList numbers = printed("X2");
        numbers << printed("Y2");
        // For "X2016" the heading itself begins with "X2" and is collected along with the rows, so
        // one occurrence is taken out. For the empty number and for "Z" there is nothing to
        // remove.
        numbers.removeOne(QString::fromUtf8(c.ddocuno));
        EXPECT_EQ(numbers, c.printed) << c.ddocuno;
    }
    // The last case chose no documents, so this also shows that the title prints without rows.
    EXPECT_TRUE(has(pdfOf(output.runs, program.folder), QStringLiteral("X - R 관 리 도 그 래 프")));
}

TEST_F(ChartDriverTest, XgraPrintsTheGraphThroughTheChartWorkOrTheHistogramAndEndsOnXrschart)
{
    // Without the chart work's graph print nothing prints.
    pv().finame = QStringLiteral("OTHER");
    prt_xgra(kPreview);
    EXPECT_TRUE(output.runs.empty());
    EXPECT_EQ(pv().finame.text(), QStringLiteral("XRSCHART"));

    int graphRuns = 0;
    // Stands in for the chart work's graph print. It must be handed the view unchanged and be
    // called while finame is still XRS_HISTO; the driver switches to XRSCHART only afterwards.
    chartGraphPrinter() = [&](int view) {
        ++graphRuns;
        EXPECT_EQ(view, kPrinter);
        EXPECT_EQ(pv().finame.text(), QStringLiteral("XRS_HISTO"));
    };
    // The printer is shared beyond this test, and the lambda refers to the local graphRuns, so it
    // must be taken out however the test ends.
    const auto restore = qScopeGuard([] { chartGraphPrinter() = nullptr; });
    prt_xgra(kPrinter);
    EXPECT_EQ(graphRuns, 1);
    EXPECT_TRUE(output.runs.empty());

    // With his_gra set the driver prints the histogram layout itself instead of calling the chart
    // work, so graphRuns stays at 1 and a captured run appears.
    global(QStringLiteral("his_gra")) = 1;
    pv().top_margin = 4000;  // ignored: no margin shift
    prt_xgra(kPreview);
    EXPECT_EQ(graphRuns, 1);
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_EQ(printed("X2"), QStringList{"X201601"});
    const auto source = report::Layout::load(QStringLiteral("print/XRS_HISTO.json"));
    const auto working = report::Layout::load(workingLayoutPath());
    // Equal positions of the last record in both layouts show that the top margin set above was
    // not applied.
    EXPECT_EQ(source->records.back().vpos, working->records.back().vpos);
    EXPECT_TRUE(has(pdfOf(output.runs, program.folder), QStringLiteral("히 스 토 그 램")));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("XRSCHART"));
}

TEST_F(SpecialDriverTest, InstalledIntoTheDispatch)
{
    // Emptied first, so that the drivers found afterwards can only come from installPrinting and
    // not from an earlier installation in the same process.
    printDrivers() = {};
    installPrinting();
    const PrintDrivers &d = printDrivers();
    EXPECT_TRUE(d.prt_jaje && d.prt_mdes && d.prt_xrsd && d.prt_pyun);
}

// Two chart tables open at once print their own charts by their aliases; a table not
// registered as a chart table (a curve table) does not answer, so its plain name prints.
TEST_F(SpecialDriverTest, RegisteredChartTablesAnswerTheirQualifiedChartNames)
{
    store::Session &s = shell::session();
    // The three tables are built alike, each with its own text in gen1, so an answer tells which
    // table it came from; the third is left unregistered on purpose.
    for (const char *name : {"XRGRAPH", "RGRAPH", "SA_CURVE"}) {
        program.kdbf->createTable(store::TableDef(QString::fromUtf8(name), {store::FieldDef::memo(QStringLiteral("gen1"))}));
        store::Cursor &c = s.open(s.freeSlot(), *program.kdbf, QString::fromUtf8(name));
        c.append();
        c.setValue(u"gen1", QStringLiteral("chart of ") + QString::fromUtf8(name));
    }
    registerChartTable(QStringLiteral("XRGRAPH"));
    // Registered in lower case while the table is named in upper case, and looked up below in the
    // other case each time: neither registration nor lookup may depend on case.
    registerChartTable(QStringLiteral("rgraph"));
    const report::NameScope &charts = chartTableScope();
    EXPECT_EQ(charts.find(QStringLiteral("xrgraph.gen1")).value_or(QVariant()).toString(), QStringLiteral("chart of XRGRAPH"));
    EXPECT_EQ(charts.find(QStringLiteral("RGRAPH.gen1")).value_or(QVariant()).toString(), QStringLiteral("chart of RGRAPH"));
    // Four ways to get no answer: an open table that is not registered, a field the chart table
    // does not have, a field name without its table, and an alias that merely begins like a
    // registered one.
    for (const char *none : {"sa_curve.gen1", "xrgraph.docuno", "gen1", "xrgraph1.gen1"})
        EXPECT_FALSE(charts.find(QString::fromUtf8(none)).has_value()) << none;
}
