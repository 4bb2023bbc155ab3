// The attached tests behind an acceptance summary, end to end on a program folder: the
// save's search and its found-list, the extracts, the quick print and the print dialog
// printing the summary pages and then each test's pages on the tests' shipped layouts, read
// back from PDF page by page. The summaries stand in as a small form of the summary type
// over a table of their numbers.
#include "../printing/dialog_test_util.h"
#include "../printing/printing_test_util.h"
#include "aggregate/AcceptanceForm.h"
#include "aggregate/DensityForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/IptestForm.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/No200Form.h"
#include "aggregate/YugiForm.h"
#include "aggregate/impurity_calc.h"
#include "aggregate/LosForm.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/YuhaeForm.h"
#include "aggregate/back_page_print.h"
#include "documents/TestForm.h"
#include "documents/limit_tables.h"
#include "newgr5_fixture.h"
#include "printing/PrintDialog.h"
#include "printing/print_dispatch.h"
#include "printing/report_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>

using namespace vmz;
using namespace vmz::aggregate;
using shell::pv;

namespace {

const QString kLot1 = QStringLiteral("2016010101");
const QString kLot2 = QStringLiteral("2016010102");
const QString kLot3 = QStringLiteral("2016010103");

const char *const kSummaryTitle = "양식GRADE";
const char *const kFineCertificate = "잔골재인수검사성적서";
const char *const kDensityTitle = "잔골재밀도및흡수율시험성적서";
const char *const kClayTitle = "점토덩어리함유량및0.08mm체통과량시험성적서";
const char *const kGradingTitle = "잔골재입도시험성적서";
const char *const kAbrasionTitle = "굵은골재마모감량시험성적서";
const char *const kLumpsTitle = "점토덩어리함유량시험성적서";
const char *const kWashingTitle = "0.08mm체통과량시험성적서";

// A summary stands in as a test form of the summary type over a table of its numbers: the
// base's boxes, among them the found-list PMess of the summary types.
using SummaryForm = printing::testing::SmallForm;

class BackPagePrintTest : public ::testing::Test {
protected:
    BackPagePrintTest() : fx(folder.path())
    {
        QDir().mkpath(folder.file(QStringLiteral("print")));
        for (const char *layout : {"SAND", "YUHAE", "NEWGR5", "NEWGR25", "LOS", "YUGI", "GUNIT", "NO200", "JUMTO"})
            EXPECT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/%1.json").arg(QString::fromUtf8(layout)),
                                    folder.file(QStringLiteral("print/%1.json").arg(QString::fromUtf8(layout)))));
        for (const char *type : {"GRADE5", "GRADE25"}) {
            const QString name = QString::fromUtf8(type);
            EXPECT_TRUE(printing::testing::labelledLayout(QStringLiteral("양식 ") + name)
                            .save(folder.file(QStringLiteral("print/%1.json").arg(name))));
        }
        printing::installPrinting();
        installBackPages();
        fx.addSpec(QStringLiteral("S1"), QStringLiteral("잔골재"), aggregate::test::kSandBand);
    }
    ~BackPagePrintTest() override { fx.form.reset(); }

    store::Database &kdbf() { return *shell::session().database(u"ZNQC_KDBF"); }

    // A stored document of a test table (the table made as its form makes it).
    void addTest(const store::TableDef &def, const QVariantMap &values)
    {
        kdbf().ensureTable(def);
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, kdbf(), def.name, QStringLiteral("fixture_test"));
        c.append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            c.setValue(it.key(), it.value());
        s.close(30);
    }
    void addDensity(const QString &docuno)
    {
        addTest(densityTableDef(DensityMethod::Fine),
                {{"docuno", docuno}, {"agg", QStringLiteral("잔골재")}, {"gswt1", 490.0}, {"dswt1", 500.0},
                 {"gcsw1", 660.0}, {"cwt1", 970.0}, {"wmil1", 0.99821}, {"gibiju", 2.5}, {"hubiju", 0.02},
                 {"gihub", 3.0}, {"huhub", 0.5}});
    }
    void addClay(const QString &docuno)
    {
        addTest(yuhaeTableDef(), {{"docuno", docuno}, {"gswt1", 500.0}, {"gcsw1", 480.0}, {"gswt3", 200.0},
                                  {"gcsw3", 198.0}, {"nhub", 5.0}, {"gihub", 1.2}});
    }
    void addAbrasion(const QString &docuno, double after)
    {
        addTest(losTableDef(), {{"docuno", docuno}, {"DUNG", QStringLiteral("E")}, {"GSWT01", 5000.0},
                                {"GCSW1", after}, {"GIBIJU", 40.0}, {"agg", QStringLiteral("40mm 굵은골재")}});
    }

    // The summary form of `type` open over documents `numbers`, on the last one.
    SummaryForm &openSummary(const QString &type, const QStringList &numbers)
    {
        kdbf().createTable(store::TableDef(type, {store::FieldDef::character("docuno", 10),
                                                  store::FieldDef::character("agg", 40)}));
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, kdbf(), type, QStringLiteral("fixture_summary"));
        for (const QString &n : numbers) {
            c.append();
            c.setValue(u"docuno", n);
        }
        s.close(30);
        return fx.open<SummaryForm>(type);
    }

    // The quick print of the range, every run read back as PDF pages without blanks.
    QStringList quickPrint(documents::TestForm &form, const QString &from, const QString &to, const QString &copy = {})
    {
        form.findChild<QObject *>(QStringLiteral("부터"))->setProperty("text", from);
        form.findChild<QObject *>(QStringLiteral("까지"))->setProperty("text", to);
        if (!copy.isEmpty())
            form.findChild<QComboBox *>(QStringLiteral("BalSong"))->setCurrentText(copy);
        printing::testing::CapturingOutput output;
        form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        return pagesOf(output);
    }

    QStringList pagesOf(const printing::testing::CapturingOutput &output)
    {
        if (output.runs.empty())
            return {};
        QStringList pages = printing::testing::pdfPages(
            printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("pages%1.pdf").arg(++pdfs))));
        for (QString &p : pages)
            p.remove(QRegularExpression(QStringLiteral("\\s")));
        return pages;
    }

    // What each page is: the title it prints, and the number on it.
    static QStringList kinds(const QStringList &pages)
    {
        QStringList out;
        for (const QString &page : pages) {
            QString kind = QStringLiteral("?");
            // The last title found names the page: the clay-and-washing title holds the washing one.
            for (const char *title : {kSummaryTitle, kFineCertificate, kDensityTitle, kWashingTitle, kClayTitle,
                                      kGradingTitle, kAbrasionTitle, kLumpsTitle})
                if (page.contains(QString::fromUtf8(title)))
                    kind = QString::fromUtf8(title);
            const QRegularExpressionMatch number = QRegularExpression(QStringLiteral("20160101\\d\\d")).match(page);
            out << kind + QLatin1Char(' ') + (number.hasMatch() ? number.captured() : QString());
        }
        return out;
    }

    // The document numbers of an extract, in its order (deleted rows not seen).
    QStringList extract(const QString &table)
    {
        store::Session &s = shell::session();
        const QString name = extractName(table);
        store::Database &db = s.openDatabase(extractFolder(), name);
        QStringList out;
        const store::QueryRows rows = s.fetch(QStringLiteral("SELECT docuno FROM %1 ORDER BY _recno").arg(name));
        for (const QVariantList &r : rows.rows)
            out << r.value(0).toString();
        Q_UNUSED(db);
        s.closeDatabase(name);
        return out;
    }

    static QString page(const char *title, const QString &number)
    {
        return QString::fromUtf8(title) + QLatin1Char(' ') + number;
    }

    vmz::test::TempFolder folder;
    aggregate::test::Newgr5Folder fx;
    int pdfs = 0;
};

TEST_F(BackPagePrintTest, AFineSummarysSaveListsItsTestsAndItsPrintFollowsItWithTheirPages)
{
    addDensity(kLot1);
    addClay(kLot1);
    fx.addDocument(kLot1, QStringLiteral("S1"), QStringLiteral("잔골재"), {0, 20, 130, 230, 240, 230, 110, 40});
    fx.addDocument(kLot2, QStringLiteral("S1"), QStringLiteral("잔골재"), {0, 20, 130, 230, 240, 230, 110, 40});
    SummaryForm &form = openSummary(QStringLiteral("GRADE5"), {kLot1});
    form.s_save();

    auto *list = form.findChild<QComboBox *>(QStringLiteral("PMess"));
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    EXPECT_EQ(items, QStringList({QStringLiteral("1.밀도/흡수율"), QStringLiteral("2.점토덩어리"),
                                  QStringLiteral("3.입도시험"), QStringLiteral("인쇄매수:3")}));
    EXPECT_EQ(list->currentText(), QStringLiteral("인쇄매수:3"));
    // The extracts of the search hold the lot's documents alone; a table never made here
    // (the chloride test) gives an empty extract and stays unmade.
    store::Session &s = shell::session();
    store::Database &newgr5 = s.openDatabase(extractFolder(), extractName(QStringLiteral("NEWGR5")));
    EXPECT_EQ(newgr5.count(u"in_NEWGR5"), 1);
    s.closeDatabase(u"in_NEWGR5");
    store::Database &yum = s.openDatabase(extractFolder(), extractName(QStringLiteral("YUM")));
    EXPECT_EQ(yum.count(u"in_YUM"), 0);
    s.closeDatabase(u"in_YUM");
    EXPECT_FALSE(kdbf().hasTable(u"YUM"));

    form.findChild<QWidget *>(QStringLiteral("부터"))->setFocus();
    const QStringList pages = quickPrint(form, kLot1, kLot1);
    EXPECT_EQ(kinds(pages), QStringList({page(kSummaryTitle, kLot1), page(kDensityTitle, kLot1),
                                         page(kClayTitle, kLot1), page(kGradingTitle, kLot1)}));
    // Each back page shows its test's own results and verdicts.
    ASSERT_EQ(pages.size(), 4);
    // SSD: specimen 2 not weighed prints no result and no difference.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2.632.63합격"))) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("4.00"))) << pages[2].toStdString();
    EXPECT_TRUE(pages[3].contains(QStringLiteral("2.98"))) << pages[3].toStdString();  // FM
    EXPECT_TRUE(pages[3].contains(QStringLiteral("합격"))) << pages[3].toStdString();

    // The summary is current again.
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));
    EXPECT_EQ(form.focusWidget(), form.grid()) << "its document grid has the focus";
    EXPECT_EQ(s.selected(), 1);
    EXPECT_FALSE(s.isOpen(printing::kExtractSlot));
}

TEST_F(BackPagePrintTest, ThreeCoarseSummariesPrintTheirPagesThenTheAbrasionPagesInNumberOrder)
{
    // Stored out of order: the pages follow the numbers.
    addAbrasion(kLot3, 3500.0);
    addAbrasion(kLot1, 3000.0);
    addAbrasion(kLot2, 4000.0);
    SummaryForm &form = openSummary(QStringLiteral("GRADE25"), {kLot1, kLot2, kLot3});
    const QStringList pages = quickPrint(form, kLot1, kLot3);
    EXPECT_EQ(kinds(pages), QStringList({page(kSummaryTitle, kLot1), page(kSummaryTitle, kLot2),
                                         page(kSummaryTitle, kLot3), page(kAbrasionTitle, kLot1),
                                         page(kAbrasionTitle, kLot2), page(kAbrasionTitle, kLot3)}));
    ASSERT_EQ(pages.size(), 6);
    EXPECT_TRUE(pages[3].contains(QStringLiteral("40.0"))) << "5000 -> 3000 g";
    EXPECT_TRUE(pages[4].contains(QStringLiteral("20.0"))) << "5000 -> 4000 g";
    EXPECT_TRUE(pages[3].contains(QStringLiteral("작성"))) << "approval boxes of the abrasion test";

    // The sending copy prints the back pages without approval boxes.
    const QStringList sent = quickPrint(form, kLot2, kLot2, QStringLiteral("발송용 양식"));
    ASSERT_EQ(kinds(sent), QStringList({page(kSummaryTitle, kLot2), page(kAbrasionTitle, kLot2)}));
    EXPECT_FALSE(sent[1].contains(QStringLiteral("작성"))) << sent[1].toStdString();
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE25"));
}

// The coarse sieve analysis behind its summary: its page captions the third row, the class
// and the curve's sieve lines as the form's screen does, and judges with the form's words.
TEST_F(BackPagePrintTest, TheCoarseGradingPageCaptionsAndJudgesAsItsForm)
{
    // 5000 g of a crushed 32 mm gravel inside an open band: FM 0 + 15 + 55 + 95 + 98 + 99 + 300.
    aggregate::test::CoarseLimits open{};
    for (int i = 0; i < 9; ++i)
        open[size_t(i)] = {100, 0};
    fx.addCoarseSpec(QStringLiteral("G1"), QStringLiteral("부순 32mm"), open);
    addTest(newgr25TableDef(), {{"docuno", kLot1}, {"j_code", QStringLiteral("G1")}, {"agg", QStringLiteral("부순 32mm")},
                                {"JR3", 150.0}, {"JR4", 600.0}, {"JR5", 1000.0}, {"JR6", 1000.0}, {"JR7", 2000.0},
                                {"JR8", 150.0}, {"JR9", 50.0}, {"JR10", 50.0}});
    SummaryForm &form = openSummary(QStringLiteral("GRADE25"), {kLot1});
    const QStringList pages = quickPrint(form, kLot1, kLot1);
    ASSERT_EQ(pages.size(), 2);
    const QString &grading = pages[1];
    EXPECT_TRUE(grading.contains(QStringLiteral("굵은골재조립율시험성적서"))) << grading.toStdString();
    for (const char *expected : {"30mm150.0", "골재구분굵은골재", "조립율6.62", "판정합격", "5040302013105.02.51.25"})
        EXPECT_TRUE(grading.contains(QString::fromUtf8(expected))) << expected << "\n" << grading.toStdString();
    EXPECT_FALSE(grading.contains(QStringLiteral("25mm150.0")));
    EXPECT_FALSE(grading.contains(QStringLiteral("부순32mm굵은")));
}

TEST_F(BackPagePrintTest, AQuickPrintPrintsTheTestOfAnEarlierSummaryOfTheRangeToo)
{
    addDensity(kLot1);
    addTest(no200TableDef(), {{"docuno", kLot1}, {"GSWT1", 500.0}, {"GCSW1", 490.0}});
    SummaryForm &form = openSummary(QStringLiteral("GRADE5"), {kLot1, kLot2});
    form.s_save();  // the last summary, without a density document: its search flags nothing
    EXPECT_EQ(pv().인수.numberAt(1), 0);
    const QStringList pages = quickPrint(form, kLot1, kLot2);
    // The first lot has no YUHAE document: its own 0.08 mm test prints in the 0.08 mm slot.
    EXPECT_EQ(kinds(pages), QStringList({page(kSummaryTitle, kLot1), page(kSummaryTitle, kLot2),
                                         page(kDensityTitle, kLot1), page(kWashingTitle, kLot1)}));
    EXPECT_EQ(extract(QStringLiteral("NO200")), QStringList({kLot1}));
}

// The fine group's buttons enter clay lumps into JUMTO and the washing into NO200: a lot
// without a YUHAE document prints those pages in the clay-lump and 0.08 mm slots; a lot with
// one prints its YUHAE page alone.
TEST_F(BackPagePrintTest, AFineLotWithoutAYuhaeDocumentPrintsItsClayAndWashingTestsInTheirPlace)
{
    addTest(jumtoTableDef(), {{"docuno", kLot1}, {"gswt1", 200.0}, {"gcsw1", 199.1}, {"jbi", 1.0}});
    addTest(no200TableDef(), {{"docuno", kLot1}, {"GSWT1", 500.0}, {"GCSW1", 493.5}, {"GIBIJU", 3.0}});
    addClay(kLot2);
    addTest(jumtoTableDef(), {{"docuno", kLot2}, {"gswt1", 100.0}, {"gcsw1", 90.0}});
    addTest(no200TableDef(), {{"docuno", kLot2}, {"GSWT1", 100.0}, {"GCSW1", 90.0}});
    SummaryForm &form = openSummary(QStringLiteral("GRADE5"), {kLot1, kLot2});

    // The search of each lot.
    pv().ddocuno = kLot1;
    make_insudbf(&form, 0);
    EXPECT_EQ(extract(QStringLiteral("YUHAE")), QStringList());
    EXPECT_EQ(extract(QStringLiteral("JUMTO")), QStringList({kLot1}));
    EXPECT_EQ(extract(QStringLiteral("NO200")), QStringList({kLot1}));
    EXPECT_EQ(pv().인수.numberAt(2), 1);
    EXPECT_EQ(pv().인수.numberAt(10), 1);
    pv().ddocuno = kLot2;
    make_insudbf(&form, 0);
    EXPECT_EQ(extract(QStringLiteral("YUHAE")), QStringList({kLot2}));
    EXPECT_EQ(extract(QStringLiteral("JUMTO")), QStringList()) << "YUHAE wins";
    EXPECT_EQ(pv().인수.numberAt(10), 0);

    // One lot printed: its pages, the clay-lump test's results read back.
    const QStringList one = quickPrint(form, kLot1, kLot1);
    ASSERT_EQ(kinds(one), QStringList({page(kSummaryTitle, kLot1), page(kLumpsTitle, kLot1), page(kWashingTitle, kLot1)}));
    EXPECT_TRUE(one[1].contains(QStringLiteral("0.45"))) << "200 -> 199.1 g: " << one[1].toStdString();
    EXPECT_TRUE(one[1].contains(QStringLiteral("합격"))) << one[1].toStdString();
    EXPECT_TRUE(one[2].contains(QStringLiteral("1.30"))) << "500 -> 493.5 g: " << one[2].toStdString();
    // Both lots: the second lot's clay lumps come from its YUHAE document alone.
    const QStringList both = quickPrint(form, kLot1, kLot2);
    EXPECT_EQ(kinds(both), QStringList({page(kSummaryTitle, kLot1), page(kSummaryTitle, kLot2), page(kClayTitle, kLot2),
                                        page(kLumpsTitle, kLot1), page(kWashingTitle, kLot1),
                                        page(kWashingTitle, kLot2)}))
        << "the 0.08 mm slot prints the range's washings, as when ticked";
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));
}

TEST_F(BackPagePrintTest, TheRefillTakesTheRangeInNumberOrderAndRewritesEveryExtractOfItsKind)
{
    for (const QString &n : {kLot3, kLot1, kLot2, QStringLiteral("2016010104")})
        addDensity(n);
    addDensity(kLot2);  // a second document of one number: after the first, in the table's order
    addTest(no200TableDef(), {{"docuno", kLot2}});
    addAbrasion(kLot2, 3000.0);
    prt_data25(kLot1, kLot3);
    ASSERT_EQ(extract(QStringLiteral("LOS")), QStringList({kLot2}));

    prt_data5(QStringLiteral(" 2016010102 "), QStringLiteral("2016010103  "));
    EXPECT_EQ(extract(QStringLiteral("SAND")), QStringList({kLot2, kLot2, kLot3}));
    EXPECT_EQ(extract(QStringLiteral("NO200")), QStringList({kLot2})) << "the fine refill takes NO200 too";
    EXPECT_EQ(extract(QStringLiteral("YUM")), QStringList()) << "a table never made here: an empty extract";
    EXPECT_FALSE(kdbf().hasTable(u"YUM")) << "and the table stays unmade";
    EXPECT_EQ(extract(QStringLiteral("LOS")), QStringList({kLot2})) << "the coarse extracts are left";

    prt_data5(QStringLiteral("2016020101"), QStringLiteral("2016020101"));
    EXPECT_EQ(extract(QStringLiteral("SAND")), QStringList()) << "rewritten also when nothing matches";
}

TEST_F(BackPagePrintTest, TheSearchMatchesTheShorterNumberAsAPrefixOfTheLonger)
{
    addDensity(kLot1);
    addDensity(QStringLiteral("201601"));
    addDensity(kLot2);
    pv().finame = QStringLiteral("GRADE5");
    pv().ddocuno = QStringLiteral(" 2016010101 ");
    make_insudbf(nullptr, 0);
    EXPECT_EQ(extract(QStringLiteral("SAND")), QStringList({kLot1, QStringLiteral("201601")}));
    EXPECT_EQ(pv().인수.numberAt(1), 1);

    pv().ddocuno = QStringLiteral("20160101");
    make_insudbf(nullptr, 0);
    EXPECT_EQ(extract(QStringLiteral("SAND")), QStringList({kLot1, QStringLiteral("201601"), kLot2}));

    pv().ddocuno = QStringLiteral("  ");
    make_insudbf(nullptr, 0);
    EXPECT_EQ(extract(QStringLiteral("SAND")), QStringList()) << "an empty number belongs to no summary";
    EXPECT_EQ(pv().인수.numberAt(1), 0);
}

TEST_F(BackPagePrintTest, TheFrameSkipsRowsWithoutANumberAndASlotWithoutATestOfTheKindPrintsNothing)
{
    addTest(yugiTableDef(), {{"docuno", kLot1}, {"yugi1", "1"}, {"yugi2", "2"}});
    addTest(gunitTableDef(), {{"docuno", kLot1}});
    openSummary(QStringLiteral("GRADE5"), {kLot1});
    // A coarse search leaves rows in the unit-mass extract, which the fine kind has no slot for.
    pv().finame = QStringLiteral("GRADE25");
    make_insudbf(nullptr, 0);
    ASSERT_EQ(extract(QStringLiteral("GUNIT")), QStringList({kLot1}));
    pv().finame = QStringLiteral("GRADE5");
    prt_data5(kLot1, kLot1);
    // A row without a number in the extract, as another program may leave one.
    {
        store::Session &s = shell::session();
        store::Database &db = s.openDatabase(extractFolder(), extractName(QStringLiteral("YUGI")));
        store::Cursor &c = s.open(30, db, QStringLiteral("in_YUGI"));
        c.append();
        c.setValue(u"yugi1", QStringLiteral("2"));
        s.closeDatabase(u"in_YUGI");
    }
    for (int slot = 1; slot <= 11; ++slot)
        pv().인수.setAt(slot, slot == 3 || slot == 6 ? 1 : 0);
    printing::testing::CapturingOutput output;
    insu_backprt(QStringLiteral("GRADE5"), printing::kPreview);
    const QStringList pages = pagesOf(output);
    ASSERT_EQ(pages.size(), 1) << "the organic impurities alone";
    EXPECT_TRUE(pages[0].contains(QStringLiteral("잔골재유기불순물시험성적서")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("표준색보다(연함)표준색보다(진함)"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("불합격")));
    // The texts went into the extract row, not into the test table.
    store::Session &s = shell::session();
    store::Database &db = s.openDatabase(extractFolder(), extractName(QStringLiteral("YUGI")));
    const store::QueryRows rows = s.fetch(QStringLiteral("SELECT docuno, YUPAN1, YUPAN2 FROM in_YUGI"));
    s.closeDatabase(u"in_YUGI");
    Q_UNUSED(db);
    ASSERT_EQ(rows.rows.size(), 1) << "the row without a number is deleted";
    EXPECT_EQ(rows.rows[0].value(1).toString(), kLighter);
    EXPECT_EQ(rows.rows[0].value(2).toString(), kDarker);
    const store::QueryRows stored = s.fetch(QStringLiteral("SELECT YUPAN1 FROM YUGI"));
    EXPECT_EQ(stored.rows.value(0).value(0).toString(), QString());
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));
}

TEST_F(BackPagePrintTest, ThePrintDialogTicksTheFoundTestsAndPrintsTheTickedOnesAsBlankForms)
{
    addClay(kLot1);
    addDensity(kLot2);
    fx.addDocument(kLot2, QStringLiteral("S1"), QStringLiteral("잔골재"), {0, 20, 130, 230, 240, 230, 110, 40});
    SummaryForm &form = openSummary(QStringLiteral("GRADE5"), {kLot1, kLot2});
    form.findChild<QPushButton *>(QStringLiteral("출력"))->click();
    auto *dialog = form.findChild<printing::PrintDialog *>(QStringLiteral("인쇄대화상자"));
    ASSERT_NE(dialog, nullptr);
    const auto ticked = [dialog] {
        QString out;
        for (int i = 1; i <= 11; ++i) {
            auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("인수%1").arg(i));
            out += box && box->isVisible() ? (box->isChecked() ? QLatin1Char('1') : QLatin1Char('0')) : QLatin1Char('-');
        }
        return out;
    };
    EXPECT_EQ(ticked(), QStringLiteral("10000000001")) << "the current document's density and grading";
    EXPECT_TRUE(dialog->findChild<QWidget *>(QStringLiteral("인수"))->isVisible());
    auto *grid = dialog->findChild<QTableView *>(QStringLiteral("_grid1"));
    ASSERT_NE(grid, nullptr);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(ticked(), QStringLiteral("01000000000")) << "the first lot's clay lumps";
    grid->setCurrentIndex(grid->model()->index(1, 0));
    ASSERT_EQ(ticked(), QStringLiteral("10000000001"));

    // Three blank forms of the density test, the grading box unticked by the user.
    dialog->findChild<QCheckBox *>(QStringLiteral("인수11"))->setChecked(false);
    dialog->findChild<QCheckBox *>(QStringLiteral("PDF저장"))->setChecked(false);
    auto *blank = dialog->findChild<QLineEdit *>(QStringLiteral("빈양식매수"));
    ASSERT_NE(blank, nullptr);
    printing::testing::typeAndConfirm(blank, QStringLiteral("3"));
    printing::testing::CapturingOutput output;
    dialog->findChild<QAbstractButton *>(QStringLiteral("인쇄"))->click();
    const QStringList pages = pagesOf(output);
    ASSERT_EQ(pages.size(), 6) << "the summary and its density page, three blank forms each";
    const QStringList backPages = pages.mid(3);
    for (const QString &p : backPages) {
        EXPECT_TRUE(p.contains(QString::fromUtf8(kDensityTitle))) << p.toStdString();
        EXPECT_FALSE(p.contains(QStringLiteral("2.63"))) << "a blank form: " << p.toStdString();
    }
    for (const QString &p : pages)
        EXPECT_FALSE(p.contains(QString::fromUtf8(kGradingTitle))) << "unticked";
    dialog->close();
}

// What the user does: the fine summary form with its own certificate, its attached tests
// printed behind it from the print dialog and by the quick print alike.
TEST_F(BackPagePrintTest, TheFineSummaryFormPrintsItsCertificateAndThenItsTestsByBothRoads)
{
    documents::setLimitSeedFolder(QStringLiteral(VMZ_SOURCE_DIR "/data/seed"));
    const auto seeds = qScopeGuard([] { documents::setLimitSeedFolder({}); });
    QFile::remove(folder.file(QStringLiteral("print/GRADE5.json")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/GRADE5.json"), folder.file(QStringLiteral("print/GRADE5.json"))));
    ensureAcceptanceTable(kdbf(), SummaryKind::Fine);
    QVariantMap summary{{"docuno", kLot1}, {"j_code", QStringLiteral("S1")}, {"agg", QStringLiteral("잔골재")}};
    const double masses[] = {0, 20, 130, 230, 240, 230, 110, 40};
    for (int i = 0; i < 8; ++i)
        summary.insert(QStringLiteral("JR%1").arg(i + 1), masses[i]);
    addTest(acceptanceTableDef(SummaryKind::Fine), summary);
    addDensity(kLot1);
    addClay(kLot1);
    fx.addDocument(kLot1, QStringLiteral("S1"), QStringLiteral("잔골재"), {0, 20, 130, 230, 240, 230, 110, 40});
    auto &form = fx.open<AcceptanceForm>(SummaryKind::Fine);
    form.s_save();
    EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("PMess"))->currentText(), QStringLiteral("인쇄매수:3"));
    const QStringList expected{page(kFineCertificate, kLot1), page(kDensityTitle, kLot1), page(kClayTitle, kLot1),
                               page(kGradingTitle, kLot1)};

    form.findChild<QPushButton *>(QStringLiteral("출력"))->click();
    auto *dialog = form.findChild<printing::PrintDialog *>(QStringLiteral("인쇄대화상자"));
    ASSERT_NE(dialog, nullptr);
    for (int slot : {1, 2, 11})
        EXPECT_TRUE(dialog->findChild<QCheckBox *>(QStringLiteral("인수%1").arg(slot))->isChecked()) << slot;
    dialog->findChild<QCheckBox *>(QStringLiteral("PDF저장"))->setChecked(false);
    {
        printing::testing::CapturingOutput output;
        dialog->findChild<QAbstractButton *>(QStringLiteral("인쇄"))->click();
        EXPECT_EQ(kinds(pagesOf(output)), expected) << "from the print dialog";
    }
    dialog->close();
    EXPECT_EQ(kinds(quickPrint(form, kLot1, kLot1)), expected) << "the quick print";
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE5"));
    // The summary's own print values stand declared again, its series as arrays: it grades
    // and prints again as before.
    EXPECT_TRUE(pv().var(QStringLiteral("CH_D")).isArray());
    form.골재그래프표시();
    EXPECT_EQ(pv().var(QStringLiteral("fm")).text(), QStringLiteral("2.98"));
}

// A coarse lot whose kind's row gives particle shape no limit, with a particle-shape test
// whose limit was left blank: the certificate shows the item unjudged and the test's page
// behind it prints no "0.0" before "이상", as the test's screen shows its box blank.
TEST_F(BackPagePrintTest, ACoarseLotsParticleShapePagePrintsABlankLimitBlank)
{
    documents::setLimitSeedFolder(QStringLiteral(VMZ_SOURCE_DIR "/data/seed"));
    const auto seeds = qScopeGuard([] { documents::setLimitSeedFolder({}); });
    for (const QString layout : {QStringLiteral("GRADE25"), QStringLiteral("IPTEST")}) {
        QFile::remove(folder.file(QStringLiteral("print/%1.json").arg(layout)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/%1.json").arg(layout),
                                folder.file(QStringLiteral("print/%1.json").arg(layout))));
    }
    ensureAcceptanceTable(kdbf(), SummaryKind::Coarse);
    fx.addCoarseSpec(QStringLiteral("S2"), QStringLiteral("25mm 자갈"),
                     {{{0, 0}, {100, 100}, {100, 95}, {0, 0}, {60, 25}, {0, 0}, {10, 0}, {5, 0}, {0, 0}, {0, 0}}});
    QVariantMap summary{{"docuno", kLot1}, {"j_code", QStringLiteral("S2")}, {"agg", QStringLiteral("25mm 자갈")}};
    const double masses[] = {0, 0, 300, 0, 5200, 0, 3800, 500, 0, 200};
    for (int i = 0; i < 10; ++i)
        summary.insert(QStringLiteral("JR%1").arg(i + 1), masses[i]);
    addTest(acceptanceTableDef(SummaryKind::Coarse), summary);
    addTest(iptestTableDef(), {{"docuno", kLot1}, {"ondo", 10.0}, {"ondo1", 10.0}, {"syong1", 18.0}, {"yong1", 2.0},
                               {"syong2", 18.2}, {"yong2", 2.0}, {"t3", 2.65}, {"t6", 2.65}, {"SILJUK1", 1600.0},
                               {"SILJUK2", 1620.0}, {"SILPAN", 1610.0}, {"IPAN1", 60.4}, {"IPAN2", 61.1}, {"IPAN", 60.8}});
    auto &form = fx.open<AcceptanceForm>(SummaryKind::Coarse);
    form.findChild<QCheckBox *>(QStringLiteral("Check1"))->click();  // the gathering takes the test's results
    form.s_save();
    const QStringList pages = quickPrint(form, kLot1, kLot1);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("입형판정실적률(%)60.461.160.8기준없음"))) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("3)기준치(%)이상판정기준없음"))) << pages[1].toStdString();
    EXPECT_FALSE(pages[1].contains(QStringLiteral("0.0이상"))) << pages[1].toStdString();
}

}  // namespace


// A second copy of the program started from the same program folder writes its extracts into
// a folder of its own, so that it never rewrites what the first copy's print dialog shows.
TEST(BackPageExtracts, ASecondRunningCopyHasAFolderOfItsOwn)
{
    QTemporaryDir program;
    const QString previous = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
    ASSERT_TRUE(QDir::setCurrent(program.path()));
    QDir().mkpath(QStringLiteral("GRDBF"));
    QLockFile firstCopy(QDir(program.path()).filePath(QStringLiteral("GRDBF/copy1.lock")));
    ASSERT_TRUE(firstCopy.tryLock(0));
    EXPECT_EQ(QFileInfo(extractFolder()).absoluteFilePath(),
              QFileInfo(QDir(program.path()).filePath(QStringLiteral("kdbf/copy2"))).absoluteFilePath());
}
