// The product inspection `rchk`, the mortar strength `cpkt` and the two process logs
// `gongjung` and `rchk2` driven offscreen as a user would: readings typed and judged, the
// imports into a product row (with a list, without one, cancelled, refused by the lock),
// renumbering a process log, and each document printed into a PDF file read back.
#include "../documents/shipment_fixtures.h"
#include "concrete/concrete_forms.h"
#include "documents/ShipmentGrid.h"
#include "documents/ShipmentPage.h"
#include "platform/ui/form_methods.h"
#include "printing/print_globals.h"
#include "printing/report_driver.h"
#include "product_check_fixture.h"
#include "shell/form_registry.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

// The first eight digits of the document numbers below spell this day. Dates counted from it run
// past the year's end: 28 days later is 2027-01-23.
const QDate kDay(2026, 12, 26);

// A row that passes as it stands. The type 25-24-150 gives a nominal slump of 150 and a strength
// of 24; sh1 and sh2 are the tolerances, so 150 ± 25 and 4.5 ± 1.5 are accepted, and z3 is the
// chloride limit. A test spoils one value to get one failure. The truck argument tells rows of one
// document apart: truck 1 prints as 7001.
QVariantMap productRow(const QString &docuno, int truck)
{
    return {{"docuno", docuno}, {"tdate", kDay},   {"cdate", kDay},  {"type", "25-24-150"}, {"nap", "한빛건설"},
            {"cno", QString::number(7000 + truck)}, {"ctime", "0930"}, {"sl", 150},
            {"air", 4.5},       {"yum", 0.05},    {"ondo", 18.0},   {"sh1", 25},          {"z2", 4.5},
            {"sh2", 1.5},       {"z3", 0.3},      {"s281", 25.0},   {"s282", 25.0},       {"s283", 25.0},
            {"man", "김시험"}};
}

// Each test gets its own temporary folder with a fresh set of tables, so rows and document numbers
// never carry over from one test to the next.
class ProductCheckFormsTest : public ::testing::Test {
protected:
    ProductCheckFormsTest() : fx(folder.path()) {}

    QString label(const QString &name) const { return fx.labelText(name); }
    QStringList storedTexts(const QString &table, const QString &field) const { return fx.storedTexts(table, field); }
    // Clicks a box of the form opened last. The click runs the import before it returns, pick
    // window included, so pickRow must be queued before this call whenever a list is expected. The
    // assertion leaves only this helper: after a missing box the calling test still runs on.
    void tick(const char *name)
    {
        auto *box = fx.form->findChild<QCheckBox *>(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr) << name;
        box->click();
    }
    QString pdfPath(const char *name) const { return QDir(fx.path()).filePath(QString::fromUtf8(name)); }

    // Declared before fx, because members are built in this order and the tables are created
    // inside this folder. It is also destroyed after fx, once the fixture is done with the files.
    vmz::test::TempFolder folder;
    ProductCheckFolder fx;
};

TEST_F(ProductCheckFormsTest, TheFormsOpenByNameAndTheLogWithThreeSamplesHasNoQuickPrint)
{
    // The registry must hold the forms before findForm is asked for them by name.
    installConcreteForms();
    for (const char *name : {"rchk", "cpkt", "gongjung", "rchk2"}) {
        const shell::FormInfo *info = shell::findForm(QString::fromUtf8(name));
        ASSERT_NE(info, nullptr) << name;
        ASSERT_TRUE(bool(info->factory)) << name;
        // Opened without a parent, so the pointer owns the widget and deletes it at the end of the
        // pass.
        std::unique_ptr<QWidget> opened(info->factory(nullptr));
        // Opening a form through its factory leaves its name in capitals in the shared state: rchk
        // becomes RCHK.
        EXPECT_EQ(pv().finame.text(), QString::fromUtf8(name).toUpper());
        // True for all but rchk2. The three lookups below compare presence with this flag, so they
        // check that the quick print controls exist on the other forms as well as that they are
        // absent here.
        const bool quick = qstrcmp(name, "rchk2") != 0;
        EXPECT_EQ(opened->findChild<QWidget *>(QStringLiteral("Qprint")) != nullptr, quick) << name;
        EXPECT_EQ(opened->findChild<QWidget *>(QStringLiteral("Qmenu")) != nullptr, quick) << name;
        EXPECT_EQ(opened->findChild<QWidget *>(QStringLiteral("부터")) != nullptr, quick) << name;
        opened->close();
    }
}

// --- product inspection ------------------------------------------------------------------------

TEST_F(ProductCheckFormsTest, ARowIsJudgedWhenItsReadingsAreLeft)
{
    // The row has to be in the table before the form opens, since the verdicts below are expected
    // straight after opening, with nothing typed.
    fx.addRows(QStringLiteral("RCHK"), {productRow(QStringLiteral("2026122601"), 1)});
    RchkForm &form = fx.open<RchkForm>();
    EXPECT_EQ(label(QStringLiteral("Label15")), QStringLiteral("합 격"));
    // The overall verdict is the same word set wider: its one space becomes three. The stored
    // verdict further down has this wide form too.
    EXPECT_EQ(label(QStringLiteral("Label23")), QStringLiteral("합 격").replace(u' ', QStringLiteral("   ")));
    EXPECT_EQ(fx.shown(form, QStringLiteral("슬럼프1")), QStringLiteral("150"));

    // One above the upper limit: 150 nominal plus 25 tolerance is 175. A single failed item is
    // enough to turn the stored overall verdict.
    fx.type(form, QStringLiteral("슬럼"), QStringLiteral("176"));
    EXPECT_EQ(label(QStringLiteral("Label15")), QStringLiteral("불합격"));
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK"), QStringLiteral("pan")), QStringList{QStringLiteral("불합격")});
    // The nominal slump, the means and the test dates are the recompute's: they take no typing.
    for (const char *computed : {"슬럼프1", "강도평균7", "강도평균", "시험7", "시험28"})
        EXPECT_TRUE(form.findChild<QLineEdit *>(QString::fromUtf8(computed))->isReadOnly()) << computed;
    // The 28-day strengths: a mean text of 23.9 fails, three empty specimens are not judged.
    fx.type(form, QStringLiteral("슬럼"), QStringLiteral("150"));
    // Typing goes box by box, and the means on the way still include the old 25s: after the first
    // box it is (23.9 + 25 + 25) / 3 = 24.6. So the verdict is looked at only after the third.
    for (const char *box : {"강도281", "강도282", "강도283"})
        fx.type(form, QString::fromUtf8(box), QStringLiteral("23.9"));
    EXPECT_EQ(label(QStringLiteral("Label13")), QStringLiteral("불합격"));
    // The mean is padded to five characters, hence the leading space.
    EXPECT_EQ(fx.shown(form, QStringLiteral("강도평균")), QStringLiteral(" 23.9"));
    // A strength of 0 stands for a specimen not yet broken. With all three at 0 the verdict is
    // blank, not a failure.
    for (const char *box : {"강도281", "강도282", "강도283"})
        fx.type(form, QString::fromUtf8(box), QStringLiteral("0"));
    EXPECT_EQ(label(QStringLiteral("Label13")), QString());
    // The overall verdict waits for the strength.
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK"), QStringLiteral("pan")), QStringList{QString()});
    EXPECT_EQ(label(QStringLiteral("Label23")), QString());
    // Exactly the nominal strength of 24, which passes: the limit itself is accepted.
    for (const char *box : {"강도281", "강도282", "강도283"})
        fx.type(form, QString::fromUtf8(box), QStringLiteral("24"));
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK"), QStringLiteral("pan")), QStringList{QStringLiteral("합   격")});
    // Nothing put this date in the row beforehand; it was computed from the sampling date and
    // saved along with the verdicts.
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("date28")).first().toDate(), kDay.addDays(28));

    // The plant line: the choice is written and saved with the recompute.
    auto *bp = form.findChild<QComboBox *>(QStringLiteral("Combo4"));
    ASSERT_NE(bp, nullptr);
    EXPECT_EQ(bp->currentText(), QStringLiteral("1호기"));
    // Setting the index from code does not emit activated, which Qt sends only for a user's
    // choice. The signal is therefore emitted by hand on the next line.
    bp->setCurrentIndex(1);
    emit bp->activated(1);
    // The stored plant line counts from one, the combo box from zero: index 1 is saved as 2.
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("bp")).first().toInt(), 2);
}

TEST_F(ProductCheckFormsTest, AClickOnATestDateTakesTheTestOrTheSamplingDate)
{
    fx.addRows(QStringLiteral("RCHK"), {productRow(QStringLiteral("2026122601"), 1)});
    RchkForm &form = fx.open<RchkForm>();
    // A date picker wrote another test date; no recompute has run since.
    form.table().setValue(u"tdate", kDay.addDays(2));
    // 시험7 counts from the test date, 시험28 from the sampling date.
    QTest::mouseClick(form.findChild<QLineEdit *>(QStringLiteral("시험7")), Qt::LeftButton);
    // Test date kDay + 2, plus 7 and plus 28. A click on either box rewrites both dates from its
    // own base date, so the 28-day date moves here too.
    EXPECT_EQ(form.table().date(u"date7"), kDay.addDays(9));
    EXPECT_EQ(form.table().date(u"date28"), kDay.addDays(30));
    QTest::mouseClick(form.findChild<QLineEdit *>(QStringLiteral("시험28")), Qt::LeftButton);
    // The sampling date is still kDay, so both dates come back by the two days the test date was
    // ahead.
    EXPECT_EQ(form.table().date(u"date7"), kDay.addDays(7));
    EXPECT_EQ(form.table().date(u"date28"), kDay.addDays(28));
    // Five days are left in December after the 26th, and the other 23 fall in January of the next
    // year.
    EXPECT_EQ(fx.shown(form, QStringLiteral("시험28")), QStringLiteral("2027.01.23"));
}

TEST_F(ProductCheckFormsTest, TheUnitWeightDocumentOfTheSameNumberIsTakenWithoutAList)
{
    // The document with the other number is put first on purpose: an import that just took the
    // day's first row would bring 170 instead of 160.
    fx.addRows(QStringLiteral("CUNIT"),
               {{{"docuno", "2026122602"}, {"tdate", kDay}, {"sl", "170"}, {"air", 5.1}, {"ave", 0.02}, {"on", 21.0}},
                {{"docuno", "2026122601"}, {"tdate", kDay}, {"sl", "160"}, {"air", 4.8}, {"ave", 0.04}, {"on", 19.5}}});
    fx.addRows(QStringLiteral("RCHK"), {productRow(QStringLiteral("2026122601"), 1)});
    RchkForm &form = fx.open<RchkForm>();
    const QString verdict = label(QStringLiteral("Label15"));
    // No pick is queued, because a document with exactly this number exists and no list should
    // open.
    tick("Check8");
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("데이타 입력완료!")});
    EXPECT_EQ(fx.shown(form, QStringLiteral("슬럼")), QStringLiteral("160"));
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("air")).first().toDouble(), 4.8);
    // The source columns have other names: ave goes to yum, and on goes to ondo.
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("yum")).first().toDouble(), 0.04);
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("ondo")).first().toDouble(), 19.5);
    EXPECT_EQ(label(QStringLiteral("Label15")), verdict) << "no recompute after an import";

    // Another number: the day's documents are listed and the chosen one is taken.
    fx.type(form, QStringLiteral("서류번호"), QStringLiteral("2026122605"));
    // The recompute brings the row in line with the typed number before the import uses it. Number
    // 05 has no unit weight document but is still on the 26th, so the list opens with that day's
    // documents.
    form.화면계산표시();
    pickRow(0);
    tick("Check8");
    // The first row listed is document 2026122602, whose slump is 170.
    EXPECT_EQ(fx.shown(form, QStringLiteral("슬럼")), QStringLiteral("170"));
}

TEST_F(ProductCheckFormsTest, AChartImportTakesTheChosenRowOfTheProductsDay)
{
    // One chart whose rows carry several dates: the second row is the product's day.
    fx.addRows(QStringLiteral("XBAR"),
               {{{"docuno", "X1"}, {"tdate", kDay.addDays(-1)}, {"g", "25-24-150"}, {"a1", 3.0}, {"a2", 3.0}, {"a3", 3.0},
                 {"s281", 20.0}},
                {{"docuno", "X1"}, {"tdate", kDay}, {"g", "25-24-150"}, {"a1", 4.4}, {"a2", 4.5}, {"a3", 4.7},
                 {"s1", 150}, {"s2", 160}, {"s3", 165}, {"s281", 27.15}, {"s282", 26.94}, {"s283", 28.0}}});
    fx.addRows(QStringLiteral("RCHK"), {productRow(QStringLiteral("2026122601"), 1)});
    installConcreteForms();
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("RCHK.json")));
    RchkForm &form = fx.open<RchkForm>();
    // Each of the three imports opens its own window, so a pick is queued before each tick. Row 0
    // of the window is the second chart row, as the list holds the product's day only; the row of
    // the day before would have given an air of 3.0.
    pickRow(0);
    tick("Check6");
    pickRow(0);
    tick("Check7");
    pickRow(0);
    tick("Check3");
    // One completion message for each import. The count is used because other messages may stand
    // beside them.
    EXPECT_EQ(fx.prompter.messages.count(QStringLiteral("데이타 입력완료!")), 3)
        << fx.prompter.messages.join(u'|').toStdString();
    // The row keeps what the chart gives (the means of three at one decimal, the strengths
    // at two); the screen and the print round them at the boxes' and the layout's places.
    const QString pdf = pdfPath("rchk-chart.pdf");
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    const QString printed = pdfText(pdf, 1);
    const struct {
        const char *field, *box;
        // What the row must hold, as against the text that the screen and the print must show. For
        // example (150 + 160 + 165) / 3 = 158.33 is stored as 158.3 and shown as 158, while 27.15
        // is stored unchanged and shown as 27.2.
        double stored;
        const char *shown;
    } cases[] = {
        {"air", "공기량", 4.5, "4.5"},     // 4.53
        {"sl", "슬럼", 158.3, "158"},      // 158.33
        {"s281", "강도281", 27.15, "27.2"},
        {"s282", "강도282", 26.94, "26.9"},
        {"s283", "강도283", 28.0, "28.0"},
    };
    for (const auto &c : cases) {
        // Names the field in a failure message, as the same three checks run for every case.
        SCOPED_TRACE(c.field);
        EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QString::fromUtf8(c.field)).first().toDouble(), c.stored);
        EXPECT_EQ(fx.shown(form, QString::fromUtf8(c.box)), QString::fromUtf8(c.shown));
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.shown))) << printed.toStdString();
    }
    // The checks in the loop cannot prove the rounding, since a printed 158.3 also contains 158.
    // These two make sure the stored digits do not reach the page.
    EXPECT_FALSE(printed.contains(QStringLiteral("158.3"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("27.15"))) << printed.toStdString();

    // A day without chart rows: told, nothing written.
    fx.type(form, QStringLiteral("서류번호"), QStringLiteral("2026122001"));
    // The day is read from the number, so the row now belongs to 20 December, for which the chart
    // has nothing.
    form.화면계산표시();
    fx.prompter.messages.clear();
    // No pick is queued: without rows there is only the message and no window.
    tick("Check6");
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("해당일자 데이타가 없습니다!")});
    // Still the mean from the earlier import, so the failed one did not blank the field.
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("air")).first().toDouble(), 4.5);
}

TEST_F(ProductCheckFormsTest, TheRegisterImportFillsTheRowAndEscWritesNothing)
{
    // The customer's name here is longer than the register's 한빛건설, so the import has to find the
    // customer by a part of the name.
    fx.addCustomer(QStringLiteral("0007"), QStringLiteral("한빛건설(주)"));
    fx.addRegisterRows({{{"docuno", "2026122601"}, {"cdate", kDay}, {"saho", "한빛건설"}, {"msx", "1"}, {"sno", 12},
                         {"type", "25-27-180"}, {"cno", "8123"}, {"time", "10:45"}, {"slump", 175.0}, {"cair", 4.9},
                         {"condo", 16.5}, {"yum", 0.03}, {"cman", "박채취"}, {"str71", 19.0}, {"str72", 19.5},
                         {"str73", 20.0}, {"str281", 29.0}, {"str282", 30.0}, {"str283", 31.0}},
                        {{"docuno", "2026122602"}, {"cdate", kDay}, {"saho", "새고객"}, {"cno", "9001"}, {"time", "11:00"}}});
    fx.addRows(QStringLiteral("RCHK"), {productRow(QStringLiteral("2026122601"), 1)});
    RchkForm &form = fx.open<RchkForm>();

    // The cancelled import comes first, while the row still has its own values, so that any write
    // would show: the truck number must stay 7001, not become 8123.
    pickRow(0, Qt::Key_Escape);
    tick("Check1");
    EXPECT_TRUE(fx.prompter.messages.isEmpty());
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK"), QStringLiteral("cno")), QStringList{QStringLiteral("7001")});

    pickRow(0);
    tick("Check1");
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("데이타 입력완료!")});
    // Reads the table again at every call, so the checks after the second import see the row as it
    // is then.
    const auto stored = [this](const char *field) {
        return fx.stored(QStringLiteral("RCHK"), QString::fromUtf8(field)).first();
    };
    // The row takes the full name from the customers, not the shorter one written in the register,
    // and the customer's code with it.
    EXPECT_EQ(stored("nap").toString().trimmed(), QStringLiteral("한빛건설(주)"));
    EXPECT_EQ(stored("nap_code").toString().trimmed(), QStringLiteral("0007"));
    EXPECT_EQ(stored("man").toString().trimmed(), QStringLiteral("박채취"));
    EXPECT_EQ(stored("type").toString().trimmed(), QStringLiteral("25-27-180"));
    // The register writes 10:45; the product row keeps four digits without the colon.
    EXPECT_EQ(stored("ctime").toString().trimmed(), QStringLiteral("1045"));
    EXPECT_EQ(stored("sl").toDouble(), 175);
    EXPECT_EQ(stored("s283").toDouble(), 31);
    // The dates follow the imported sampling date, counted as they are in a recompute.
    EXPECT_EQ(stored("date7").toDate(), kDay.addDays(7));
    EXPECT_EQ(fx.shown(form, QStringLiteral("Embossedfield5")), QStringLiteral("8123"));

    // A customer the customers do not know keeps the row's code under the new name.
    pickRow(1);
    // The code 0007 checked below was left by the first import, since productRow sets none. The
    // second register row has a name that matches no customer.
    tick("Check1");
    EXPECT_EQ(stored("nap").toString().trimmed(), QStringLiteral("새고객"));
    EXPECT_EQ(stored("nap_code").toString().trimmed(), QStringLiteral("0007"));

    // A day without register rows.
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("서류번호"), QStringLiteral("2026122001"));
    form.화면계산표시();
    tick("Check1");
    // The message shows the day taken from the typed number: 2026122001 gives 2026.12.20.
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("2026.12.20출하 일자 공시체 서류 없음")});
}

TEST_F(ProductCheckFormsTest, TheRegisterImportFindsARowWhoseSamplingDateCarriesATime)
{
    // The phone application writes the sampling date with its time of day.
    shell::session().database(tables::kShippingDb)->backend().execute(
        QStringLiteral("INSERT INTO 공시체대장 (docuno, cdate, saho, cno, slump) VALUES (?, ?, ?, ?, ?)"),
        {QStringLiteral("2026122601"), QStringLiteral("2026-12-26 09:40:00"), QStringLiteral("현장고객"),
         QStringLiteral("5511"), 165.0});
    fx.addRows(QStringLiteral("RCHK"), {productRow(QStringLiteral("2026122601"), 1)});
    fx.open<RchkForm>();

    // The pick relies on the row being listed at all. A plain comparison of the stored text with
    // 2026-12-26 would miss it because of the time behind the date.
    pickRow(0);
    tick("Check1");
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("데이타 입력완료!")});
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK"), QStringLiteral("cno")), QStringList{QStringLiteral("5511")});
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("sl")).first().toDouble(), 165);
    // The time of day does not shift the result: the 28 days are counted from the date part.
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("date28")).first().toDate(), kDay.addDays(28));
}

TEST_F(ProductCheckFormsTest, AnImportRefusedByTheLockShowsNoCompletion)
{
    fx.addRows(QStringLiteral("CUNIT"),
               {{{"docuno", "2026122601"}, {"tdate", kDay}, {"sl", "160"}, {"air", 4.8}, {"ave", 0.04}, {"on", 19.5}}});
    fx.addRows(QStringLiteral("RCHK"), {productRow(QStringLiteral("2026122601"), 1)});
    RchkForm &form = fx.open<RchkForm>();
    {
        // The second connection takes the write lock before the import tries to save, and the
        // row's old slump of 150 can still be read while the lock is held.
        auto other = fx.holdTestDatabase();
        tick("Check8");
        // The completion message would be false here, as nothing has reached the table yet.
        EXPECT_TRUE(fx.prompter.messages.isEmpty()) << fx.prompter.messages.join(u'\n').toStdString();
        // The imported values are kept in the form as a pending save, while the table below still
        // has the old ones.
        EXPECT_EQ(form.saveState(), documents::SaveState::Waiting);
        EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("sl")).first().toDouble(), 150);
        // Gives the lock back. It has to happen before the save that follows, or that save would
        // be refused as well.
        other->backend().rollback();
    }
    // The waiting values are saved by the next save.
    form.s_save();
    // No second import was needed: the 160 comes from the values the form had kept.
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK"), QStringLiteral("sl")).first().toDouble(), 160);
}

TEST_F(ProductCheckFormsTest, ADocumentOfSevenRowsPrintsTenLinesEachRowJudged)
{
    installConcreteForms();
    QList<QVariantMap> rows;
    // Seven rows with one document number, trucks 7001 to 7007. At five lines a page this makes
    // two pages, the second with two rows and three filler lines.
    for (int n = 1; n <= 7; ++n)
        rows << productRow(QStringLiteral("2026122601"), n);
    // Above the upper limit of 175. The form opens on one row only, so this failure can appear
    // only if printing judges the rows itself.
    rows[1][QStringLiteral("sl")] = 190;   // truck 7002: slump fails, never recomputed on screen
    // Above 4.5 + 1.5 = 6.0.
    rows[6][QStringLiteral("air")] = 7.0;  // truck 7007, on page 2: air fails
    rows[6][QStringLiteral("z3")] = 0;     // and its chloride has no limit: not judged, said so
    // Its readings all pass, so the word printed for this row shows whether the stored verdict was
    // used or judged again.
    rows[0][QStringLiteral("pan")] = QStringLiteral("불합격");  // a stale verdict of the first row
    fx.addRows(QStringLiteral("RCHK"), rows);
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("RCHK.json")));
    RchkForm &form = fx.open<RchkForm>();
    const QString pdf = pdfPath("rchk.pdf");
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    EXPECT_EQ(output.pages, 2);
    const QString one = pdfText(pdf, 1), two = pdfText(pdf, 2);
    EXPECT_TRUE(one.contains(QStringLiteral("제품검사성적서"))) << one.toStdString();
    // The text read back from a PDF has no gaps between cells: truck 7001 and time 0930 come out
    // as one run of digits. Other checks in these tests rely on the same joining.
    EXPECT_TRUE(one.contains(QStringLiteral("70010930"))) << one.toStdString();
    for (const char *truck : {"7002", "7005"})
        EXPECT_TRUE(one.contains(QString::fromUtf8(truck))) << truck;
    // The sixth row must start the second page, so its number may not show on the first.
    EXPECT_FALSE(one.contains(QStringLiteral("7006")));
    EXPECT_TRUE(one.contains(QStringLiteral("190")));
    EXPECT_TRUE(two.contains(QStringLiteral("7006")));
    EXPECT_TRUE(two.contains(QStringLiteral("7007")));
    // Row 7007's air and overall verdicts fail on page 2; the filler lines print empty:
    // neither their time nor their truck number shows.
    EXPECT_EQ(two.count(QStringLiteral("불합격")), 2) << two.toStdString();
    EXPECT_EQ(two.count(QStringLiteral("기준없음")), 1) << two.toStdString();
    EXPECT_FALSE(two.contains(QStringLiteral("2459")));
    EXPECT_FALSE(two.contains(QStringLiteral("9999")));
    // Row 7002's slump and overall verdicts fail; the first row's stale verdict is judged
    // again and passes.
    EXPECT_EQ(one.count(QStringLiteral("불합격")), 2) << one.toStdString();
}

TEST_F(ProductCheckFormsTest, AContinuationRowJoinsTheDocumentAndAShipmentMakesOneDocumentPerLot)
{
    fx.addRows(QStringLiteral("RCHK"), {productRow(QStringLiteral("2026122601"), 1)});
    RchkForm &form = fx.open<RchkForm>();
    // The new row keeps the current number instead of taking the next one, so one document now has
    // two rows.
    form.findChild<QPushButton *>(QStringLiteral("연속입력"))->click();
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK"), QStringLiteral("docuno")),
              (QStringList{QStringLiteral("2026122601"), QStringLiteral("2026122601")}));

    // A plant database of the test's own, filled with one order. It stays alive to the end of the
    // test, as the shared state uses its handle.
    vmz::test::PlantServer server(folder.file(QStringLiteral("plant.db")));
    server.order("139", vmz::test::kShipDay, "01", "가건설", "A현장", "12", "25-30-180", 100, 160);
    pv().nhnd = server.handle();
    // The same code the order was entered under. Handle and code are set before the refresh and
    // the reload, so the page reads this order.
    pv().V_법인코드 = "139";
    form.새로고침();
    auto *page = form.findChild<documents::ShipmentPage *>();
    ASSERT_NE(page, nullptr);
    page->reload();
    QAbstractItemModel *m = page->grid()->model();
    ASSERT_EQ(m->rowCount(), 1);
    // The entry button works on the current row of the grid, so the order is selected first.
    page->grid()->setCurrentIndex(m->index(0, 0));
    page->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // 160 m³: a lot of 150 and one of 10, each its own document of the day, numbered one
    // above the day's rows (the two rows of document 01 count twice).
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK"), QStringLiteral("docuno")),
              (QStringList{QStringLiteral("2026122601"), QStringLiteral("2026122601"), QStringLiteral("2026122603"),
                           QStringLiteral("2026122604")}));
    // The first two rows are those of document 01, which did not come from the shipment. The
    // volume of 160 is cut at 150, leaving 10 for the second lot.
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK"), QStringLiteral("lot")).mid(2), (QStringList{"150", "10"}));
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK"), QStringLiteral("nap")).mid(2), (QStringList{"가건설", "가건설"}));
}

// --- mortar strength ------------------------------------------------------------------------------

TEST_F(ProductCheckFormsTest, MortarLoadsGiveStrengthsMeansAndTestDates)
{
    installConcreteForms();
    fx.addRows(QStringLiteral("CPKT"), {{{"docuno", "2024050501"}, {"gguy1", 5.0}, {"gguy2", 10.0}, {"h1", 40000},
                                         {"h2", 41000}, {"k1", "4.2"}, {"k2", "4.5"}, {"k3", "4.8"}, {"type", "25-24-150"},
                                         {"nap", "한빛건설"}}});
    CpktForm &form = fx.open<CpktForm>();
    // The load over the area of the specimen: 5.0 cm across is 1963.5 mm², and 40000 N / 1963.5 =
    // 20.37, shown as 20.4 in six characters.
    EXPECT_EQ(label(QStringLiteral("강도1")), QStringLiteral("  20.4"));
    EXPECT_EQ(label(QStringLiteral("강도3")), QString());  // not broken: no strength
    // The mean of the strengths already rounded: (20.4 + 20.9) / 2 = 20.65, giving 20.7. From the
    // unrounded 20.37 and 20.88 it would be 20.6.
    EXPECT_EQ(pv().var(QStringLiteral("ave1")).number(), 20.7);
    EXPECT_EQ(pv().var(QStringLiteral("h8")).text(), QStringLiteral("40500.0"));  // over the two broken
    EXPECT_EQ(pv().var(QStringLiteral("k8")).text(), QStringLiteral("4.5"));
    // The month of the later test date, padded to two characters: 5 May plus 28 days is 2 June.
    EXPECT_EQ(pv().var(QStringLiteral("ccl2")).text(), QStringLiteral(" 6"));
    // The row was added without this date; it comes from the first eight digits of the number.
    EXPECT_EQ(fx.stored(QStringLiteral("CPKT"), QStringLiteral("cdate")).first().toDate(), QDate(2024, 5, 5));

    // 42000 / 1963.5 = 21.39. With the third specimen broken, the means are taken over three
    // instead of two.
    fx.type(form, QStringLiteral("하중3"), QStringLiteral("42000"));
    EXPECT_EQ(label(QStringLiteral("강도3")), QStringLiteral("  21.4"));
    EXPECT_EQ(pv().var(QStringLiteral("ave1")).number(), 20.9);  // (20.4 + 20.9 + 21.4) / 3
    // A diameter of 0 would mean dividing by an area of 0, so the strength is left blank instead.
    fx.type(form, QStringLiteral("공시체1"), QStringLiteral("0"));
    EXPECT_EQ(label(QStringLiteral("강도1")), QString());  // no diameter: no strength

    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("CPKT.json")));
    // The diameter is put back before printing, or the first strength would be missing from the
    // line checked below.
    fx.type(form, QStringLiteral("공시체1"), QStringLiteral("5"));
    const QString pdf = pdfPath("cpkt.pdf");
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("몰탈압축강도시험")));
    // The three strengths and their mean, run together as the PDF text has no gaps.
    EXPECT_TRUE(text.contains(QStringLiteral("20.420.921.420.9"))) << text.toStdString();
    // The mean load over all three: (40000 + 41000 + 42000) / 3.
    EXPECT_TRUE(text.contains(QStringLiteral("41000.0")));
    EXPECT_TRUE(text.contains(QStringLiteral("2024년6월2일")));
}

// The mean strength prints at the strengths' decimal, and the mean load beside it is over the
// same specimens: 25.5 and 26.7 MPa make 26.1 (never "26"), over 51247 N (never a third of
// the sum).
TEST_F(ProductCheckFormsTest, MortarMeansPrintOverTheSpecimensBroken)
{
    installConcreteForms();
    // Only two loads and no third. Over the area of 1963.5 mm² they give 25.50 and 26.70, so the
    // strengths need no real rounding and the mean is clearly 26.1.
    fx.addRows(QStringLiteral("CPKT"), {{{"docuno", "2024050501"}, {"gguy1", 5.0}, {"h1", 50069}, {"h2", 52425}}});
    CpktForm &form = fx.open<CpktForm>();
    EXPECT_EQ(label(QStringLiteral("강도1")), QStringLiteral("  25.5"));
    EXPECT_EQ(label(QStringLiteral("강도2")), QStringLiteral("  26.7"));
    EXPECT_EQ(label(QStringLiteral("강도3")), QString());
    EXPECT_EQ(vmz::test::boxText(form, QStringLiteral("하중3")), QString());  // not broken: blank, as printed
    // The sheet shows the means the report prints beside the specimens.
    EXPECT_EQ(label(QStringLiteral("평균강도1")).trimmed(), QStringLiteral("26.1"));
    // (50069 + 52425) / 2 = 51247. Dividing by three would give the 34164.7 that the last check
    // rules out.
    EXPECT_EQ(label(QStringLiteral("평균하중1")).trimmed(), QStringLiteral("51247.0"));
    // The second set has no loads and the row has no air readings, so these means are blank rather
    // than 0.
    EXPECT_EQ(label(QStringLiteral("평균강도2")), QString());
    EXPECT_EQ(label(QStringLiteral("평균공기량1")), QString());
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("CPKT.json")));
    const QString pdf = pdfPath("cpkt_means.pdf");
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    const QString text = pdfText(pdf);
    // The loads 50069 and 52425, nothing for the third, then the mean 51247.0. The join without a
    // 0 in between also shows that the unbroken specimen prints empty.
    EXPECT_TRUE(text.contains(QStringLiteral("500695242551247.0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("25.526.726.1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("34164.7"))) << text.toStdString();
}

// --- process log with binder use ------------------------------------------------------------------

TEST_F(ProductCheckFormsTest, TheBinderLogKeepsItsDateAndLotAndPrintsItsUse)
{
    installConcreteForms();
    // The date differs from the day in the number on purpose, so a recompute that took the date
    // from the number would be noticed.
    fx.addRows(QStringLiteral("GONGJUNG"), {{{"docuno", "2026122601"}, {"tdate", QDate(2026, 12, 20)}, {"tno", "L-7"},
                                             {"nap", "한빛건설"}, {"type", "25-24-150"}}});
    GongjungForm &form = fx.open<GongjungForm>();
    fx.type(form, QStringLiteral("플라이애시"), QStringLiteral("1250.5"));
    fx.type(form, QStringLiteral("고로슬래그"), QStringLiteral("830"));
    EXPECT_EQ(fx.stored(QStringLiteral("GONGJUNG"), QStringLiteral("susu1")).first().toDouble(), 1250.5);
    fx.type(form, QStringLiteral("서류번호"), QStringLiteral("2026122502"));
    // Stores the new number. Unlike the log with three samples, this one must leave its date
    // alone, as checked below.
    form.화면계산표시();
    EXPECT_EQ(fx.stored(QStringLiteral("GONGJUNG"), QStringLiteral("docuno")).first().toString().trimmed(),
              QStringLiteral("2026122502"));
    EXPECT_EQ(fx.stored(QStringLiteral("GONGJUNG"), QStringLiteral("tdate")).first().toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(storedTexts(QStringLiteral("GONGJUNG"), QStringLiteral("tno")), QStringList{QStringLiteral("L-7")});
    // A new document copies the binder use under the next number of the day.
    form.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // The renumbering left no document on the 26th, so the new one starts again at 01. It is the
    // second row in the table, though its number is higher.
    EXPECT_EQ(storedTexts(QStringLiteral("GONGJUNG"), QStringLiteral("docuno")),
              (QStringList{QStringLiteral("2026122502"), QStringLiteral("2026122601")}));
    // The copy is the second row. Asking with value gives an empty result, and so a failed check
    // instead of a crash, if the copy was never made.
    EXPECT_EQ(fx.stored(QStringLiteral("GONGJUNG"), QStringLiteral("susu2")).value(1).toDouble(), 830);

    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("GONGJUNG.json")));
    const QString pdf = pdfPath("gongjung.pdf");
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("공정관리일지")));
    // Both amounts print at one decimal, 1250.5 and 830.0, one right after the other.
    EXPECT_TRUE(text.contains(QStringLiteral("1250.5830.0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("L-7")));
}

// --- process log with three daily samples ---------------------------------------------------------

QVariantMap logRow(const QString &docuno)
{
    // Every item of the three samples measured: the overall verdict has nothing to wait for.
    QVariantMap row{{"docuno", docuno}, {"type", "25-24-150"}, {"sh1", 25}, {"z2", 4.5}, {"sh2", 1.5}, {"z3", 0.3},
                    {"sl", 150},        {"sl2", 150},          {"sl3", 150}, {"air", 4.5}, {"air2", 4.5}, {"air3", 4.5},
                    {"yum", 0.1},       {"yum2", 0.1},         {"yum3", 0.1}, {"s71", 16.8}, {"s72", 16.8}, {"s73", 16.8},
                    {"nap", "한빛건설"}};
    // Fills the nine fields s2811 to s2833, first digit the sample and second the specimen, with
    // exactly the nominal 24, which just passes.
    for (int set = 1; set <= 3; ++set)
        for (int x = 1; x <= 3; ++x)
            row.insert(QStringLiteral("s28%1%2").arg(set).arg(x), 24);
    return row;
}

TEST_F(ProductCheckFormsTest, TheThreeSampleLogJudgesEachSampleAndPrints)
{
    installConcreteForms();
    fx.addRows(QStringLiteral("RCHK2"), {logRow(QStringLiteral("2026122601"))});
    Rchk2Form &form = fx.open<Rchk2Form>();
    EXPECT_EQ(label(QStringLiteral("pan3")), QStringLiteral("합격"));
    EXPECT_EQ(label(QStringLiteral("jpan")), QStringLiteral("합  격"));
    // The nominal slump, taken from the last part of the type 25-24-150.
    EXPECT_EQ(fx.shown(form, QStringLiteral("z1")), QStringLiteral("150"));

    // Above 150 + 25 = 175. Only the second sample's verdict may change, while the overall one
    // fails as soon as one sample does.
    fx.type(form, QStringLiteral("슬럼프2"), QStringLiteral("180"));
    EXPECT_EQ(label(QStringLiteral("pan11")), QStringLiteral("합 격"));
    EXPECT_EQ(label(QStringLiteral("pan12")), QStringLiteral("불합격"));
    EXPECT_EQ(label(QStringLiteral("jpan")), QStringLiteral("불합격"));
    fx.type(form, QStringLiteral("슬럼프2"), QStringLiteral("150"));
    // The temperature bounds, judged only where above 0.
    fx.type(form, QStringLiteral("온도1"), QStringLiteral("36"));
    // No upper bound is set yet, so 36 is not judged and the overall verdict stands.
    EXPECT_EQ(label(QStringLiteral("jpan")), QStringLiteral("합  격"));
    // Now 36 lies above the upper bound, and the verdict turns without the reading being typed
    // again.
    fx.type(form, QStringLiteral("z4"), QStringLiteral("35"));
    EXPECT_EQ(label(QStringLiteral("jpan")), QStringLiteral("불합격"));
    // Equal to the bound, so no longer a failure. The verdict goes blank because samples two and
    // three have no temperature yet.
    fx.type(form, QStringLiteral("온도1"), QStringLiteral("35"));
    // With a bound given, the overall verdict waits for the other samples' temperatures.
    EXPECT_EQ(label(QStringLiteral("jpan")), QString());
    fx.type(form, QStringLiteral("온도2"), QStringLiteral("20"));
    fx.type(form, QStringLiteral("온도3"), QStringLiteral("30"));
    EXPECT_EQ(label(QStringLiteral("jpan")), QStringLiteral("합  격"));
    fx.type(form, QStringLiteral("s71"), QStringLiteral("16.7"));
    // (16.7 + 16.8 + 16.8) / 3 = 16.77, which rounds back to 16.8.
    EXPECT_EQ(fx.shown(form, QStringLiteral("강도평균7")), QStringLiteral(" 16.8"));  // 16.77
    fx.type(form, QStringLiteral("s72"), QStringLiteral("16.7"));
    // (16.7 + 16.7 + 16.8) / 3 = 16.73, now 16.7 after rounding, which is below what passes.
    EXPECT_EQ(label(QStringLiteral("pan3")), QStringLiteral("불합격"));

    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("RCHK2.json")));
    printing::installPrinting();
    const QString pdf = pdfPath("rchk2.pdf");
    // Must exist before the print call, which is not handed an output; the number of runs is then
    // read from this object.
    PdfOutput output(pdf);
    // No quick print on this form: the print dialog's range of the one document.
    printing::global(QStringLiteral("ss_docu")) = QStringLiteral("2026122601");
    // First and last number are the same, which limits the range to this one document.
    printing::global(QStringLiteral("ll_docu")) = QStringLiteral("2026122601");
    printing::global(QStringLiteral("p_copy")) = 1;
    printing::prt_docu(2);
    ASSERT_EQ(output.runs, 1) << output.messages.join(u'\n').toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("공정관리일지")));
    // Slump and verdict of the three samples side by side. The second is back at 150, so all three
    // pass.
    EXPECT_TRUE(text.contains(QStringLiteral("150합격150합격150합격"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("16.716.716.816.7불합격")));
    // Only the upper bound was given, so one side of the window is empty. Either order is accepted
    // for the text read back.
    EXPECT_TRUE(text.contains(QStringLiteral("35.0~")) || text.contains(QStringLiteral("~35.0")));
}

// The log's limits: a temperature window whose lower bound lies above its upper one is refused
// naming both boxes, and nothing is written.
TEST_F(ProductCheckFormsTest, TheThreeSampleLogRefusesACrossingTemperatureWindow)
{
    // Starts from a valid window of 5 to 35, so each refusal below has a proper value to fall back
    // to.
    QVariantMap row = logRow(QStringLiteral("2026122601"));
    row.insert(QStringLiteral("sh4"), 5.0);
    row.insert(QStringLiteral("z4"), 35.0);
    fx.addRows(QStringLiteral("RCHK2"), {row});
    Rchk2Form &form = fx.open<Rchk2Form>();
    fx.prompter.messages.clear();
    // Only the lower bound is typed, and it is compared with the upper bound already in the row,
    // 35.
    fx.type(form, QStringLiteral("sh4"), QStringLiteral("36"));
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("기준치 온도 하한 36 이(가) 온도 상한 35 보다 큽니다.")});
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("z4"), QStringLiteral("4"));
    // The lower bound named here is 5, not 36, so the first refused value was not kept.
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("기준치 온도 상한 4 이(가) 온도 하한 5 보다 작습니다.")});
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK2"), QStringLiteral("sh4")).first().toDouble(), 5.0);
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK2"), QStringLiteral("z4")).first().toDouble(), 35.0);
}

TEST_F(ProductCheckFormsTest, RenumberingTheThreeSampleLogIsSavedAndRefusesATakenNumber)
{
    // The form stands on the last row, number 02, so typing 01 collides with the other document.
    fx.addRows(QStringLiteral("RCHK2"), {logRow(QStringLiteral("2026122601")), logRow(QStringLiteral("2026122602"))});
    Rchk2Form &form = fx.open<Rchk2Form>();
    fx.type(form, QStringLiteral("서류번호"), QStringLiteral("2026122601"));
    EXPECT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_TRUE(fx.prompter.messages.value(0).contains(QStringLiteral("2026122601")));
    // After the refusal the box shows the row's own number again, not the one typed.
    EXPECT_EQ(fx.shown(form, QStringLiteral("서류번호")), QStringLiteral("2026122602"));

    auto *box = form.findChild<QLineEdit *>(QStringLiteral("서류번호"));
    QTest::mouseClick(box, Qt::LeftButton);
    fx.type(form, QStringLiteral("서류번호"), QStringLiteral("2026122503"));
    // The row keeps its place in the table and only its number changes; the first row is
    // untouched.
    EXPECT_EQ(storedTexts(QStringLiteral("RCHK2"), QStringLiteral("docuno")),
              (QStringList{QStringLiteral("2026122601"), QStringLiteral("2026122503")}));
    // No save is called by the test: leaving the box with a free number is enough.
    EXPECT_EQ(form.saveState(), documents::SaveState::Saved);
    EXPECT_TRUE(form.grid()->hasFocus());
    // The next recompute takes the dates from the new number.
    form.화면계산표시();
    // Taken from the digits 20261225. The second entry is the renumbered row.
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK2"), QStringLiteral("cdate")).value(1).toDate(), QDate(2026, 12, 25));
}

TEST_F(ProductCheckFormsTest, TheThreeSampleLogTakesTheChartAirIntoTheFirstSample)
{
    // (4.4 + 4.5 + 4.8) / 3 = 4.57, stored as 4.6. The logged 4.5 differs from it, so the import
    // is visible.
    fx.addRows(QStringLiteral("XBAR"), {{{"docuno", "X1"}, {"tdate", kDay}, {"a1", 4.4}, {"a2", 4.5}, {"a3", 4.8}}});
    fx.addRows(QStringLiteral("RCHK2"), {logRow(QStringLiteral("2026122601"))});
    Rchk2Form &form = fx.open<Rchk2Form>();
    pickRow(0);
    tick("관리도공기량");
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("데이타 입력완료!")});
    // The column air belongs to the first sample; those of the other two are air2 and air3.
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK2"), QStringLiteral("air")).first().toDouble(), 4.6);
    EXPECT_EQ(fx.shown(form, QStringLiteral("공기량1")), QStringLiteral("4.6"));

    // The unit-weight import, run by name: the document whose number begins with this one's.
    fx.addRows(QStringLiteral("CUNIT"),
               {{{"docuno", "2026122601"}, {"tdate", kDay}, {"sl", "165"}, {"air", 4.2}, {"ave", 0.02}, {"on", 17.5}}});
    fx.prompter.messages.clear();
    // Returns true if the form has a method of this name. No pick is queued, as the unit weight
    // document has exactly the log's number and no list should open.
    EXPECT_TRUE(ui::callFormMethod(&form, QStringLiteral("data_load")));
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("데이타 입력완료!")});
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK2"), QStringLiteral("sl")).first().toDouble(), 165);
    EXPECT_EQ(fx.stored(QStringLiteral("RCHK2"), QStringLiteral("ondo")).first().toDouble(), 17.5);
}

}  // namespace
