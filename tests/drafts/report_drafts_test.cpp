// The older report driver beside prt_docu over tables made in the test: its rows a page, the
// register's whole table, the row judgement of the dynamic-load printout in its own words,
// fillers, layout variants by the starting record, no margin shift, the lot pass without a
// recompute and the blank form, and a seven-row DONG document printed to two PDF pages.
#include "../printing/printing_test_util.h"
#include "drafts/report_drafts.h"
#include "printing/print_globals.h"
#include "printing/print_settings.h"
#include "report_capture.h"

namespace vmz::test {
namespace {

using namespace printing;
using namespace printing::testing;
using shell::pv;

const QString kDoc = QStringLiteral("2016010101");

// The older count goes by how the type begins, so RCHK3 has the 8 of RCHK and DONGSIN the 5 of
// DONG, while the live count gives 0 and 4. A longer name may have a count of its own: NHJBHAP1
// has 17 where NHJBHAP has 5. Zero means that the type has no fixed number of rows, as with JUMTO.
TEST(DraftDriverRows, RowsAPageByBeginning)
{
    const struct {
        const char *type;
        int older, live;
    } cases[] = {
        {"NHJBHAP", 5, 5}, {"NHJBHAP1", 17, 0}, {"DONG", 5, 5},     {"DONGSIN", 5, 4}, {"RCHK", 8, 5},
        {"RCHK3", 8, 0},   {"GCRE2", 20, 0},    {"STREP2", 7, 0},   {"KANGDO", 7, 0},  {"SENGSAN", 7, 0},
        {"GANG", 14, 0},   {"MTRUCK", 18, 18},  {"JUMTO", 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(drafts::olderRowsPerPage(QString::fromUtf8(c.type), 1), c.older) << c.type;
        EXPECT_EQ(rowsPerPage(QString::fromUtf8(c.type), 1), c.live) << c.type;
    }
    EXPECT_EQ(drafts::olderRowsPerPage(u"NHJBHAP", 3), 5) << "no print style of its own";
}

// The helpers build a table, a layout and a number range by hand, so each test controls what the
// driver can find. The driver takes the type from finame, which table sets, and the range from the
// two globals that range sets.
class OlderDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        pv().인쇄양식 = 1;
        // The tests on multi-row tables run with prt_jong 2; those that print YUM, CONJIL, STREP
        // and NEWGR25 set it to 1 themselves.
        pv().prt_jong = 2;
        range(kDoc, kDoc);
    }
    void range(const QString &from, const QString &to)
    {
        global(QStringLiteral("ss_docu")) = from;
        global(QStringLiteral("ll_docu")) = to;
    }
    // A multi-row table of `type` whose rows are `rows` (each: docuno and pa2).
    store::Cursor &table(const QString &type, const QList<std::pair<QString, QString>> &rows, bool withVerdict = true)
    {
        // Without withVerdict the table lacks s_pa and cntnum, so a printed verdict can only come
        // from columns the driver adds to its working copy.
        QList<store::FieldDef> fields{C("docuno", 10), C("pa1", 8), C("pa2", 8), C("bp", 2), C("ctime", 4), C("cno", 4)};
        if (withVerdict)
            fields << C("s_pa", 8) << N("cntnum", 3);
        QList<QVariantMap> data;
        // Gives the rows a, b, c and so on in bp, so a printed letter tells which stored row it
        // came from.
        int i = 0;
        for (const auto &[number, pa2] : rows)
            data << QVariantMap{{"docuno", number}, {"pa1", kGood}, {"pa2", pa2}, {"bp", QString(QChar(u'a' + i++))},
                                {"ctime", "0700"}};
        pv().finame = type;
        return program.workTable(store::TableDef(type, fields), data);
    }
    QList<std::pair<QString, QString>> rowsOf(int n, int failing = 0, const QString &number = kDoc)
    {
        // failing counts from 1, and the default 0 matches no row, so all rows pass. The failing
        // row takes its word from nogood1.
        QList<std::pair<QString, QString>> out;
        for (int i = 1; i <= n; ++i)
            out << std::pair{number, i == failing ? pv().nogood1.text() : kGood};
        return out;
    }
    // A layout of `type` in `folder` naming itself, the document verdict and the row's number,
    // verdict, plant line and filler fields; `detail` high rows.
    void layout(const QString &type, int detail = 2000, const QString &folder = QStringLiteral("print"))
    {
        // j_pan belongs to the document, the other four fields to the row, so in the printed texts
        // the document's verdict can be told from those of its rows.
        report::Layout l = documentLayout({QStringLiteral("j_pan")}, {QStringLiteral("cntnum"), QStringLiteral("s_pa"),
                                                                      QStringLiteral("bp"), QStringLiteral("ctime")});
        // Only the detail band is changed, since its height decides how many rows fit on a page.
        for (report::Record &r : l.records)
            if (r.isBand() && r.objcode == report::kDetail)
                r.height = detail;
        // The label prints the folder and name the layout was written under, so the output itself
        // shows which file the driver chose.
        report::Record label;
        label.objtype = report::kLabel;
        label.expr = QStringLiteral("양식 ") + folder + u'/' + type;
        label.vpos = 8000;
        label.height = 700;
        label.width = 8000;
        // Stays the last record: the layout variants test compares the position of records.back()
        // to see whether the margins moved anything.
        l.records.push_back(label);
        program.writeLayout(folder, type, l);
    }
    QStringList texts() const
    {
        QStringList out;
        for (const PrintRun &r : output.runs)
            out << r.allTexts();
        return out;
    }

    const QString kGood = QStringLiteral("적  합");
    ProgramFolder program;
    CapturingOutput output;
    StandInForm form;
};

// The rows are filled up to whole pages: 3 on a page of 17 become 17, and 7 on a page of 5 become
// 10. An exactly full page gets no filler, as DONG shows with 5, and MWONGA keeps its 6 rows as
// they are.
TEST_F(OlderDriver, RowsFillersAndTheRegister)
{
    const struct {
        const char *type;
        int stored, printed;
    } cases[] = {{"NHJBHAP1", 3, 17}, {"NHJBHAP", 7, 10}, {"DONGSIN", 7, 10}, {"RCHK", 3, 8},
                 {"MWONGA", 6, 6},    {"DONG", 5, 5}};
    for (const auto &c : cases) {
        const QString type = QString::fromUtf8(c.type);
        output.runs.clear();
        // DONGSIN alone is made without the verdict columns.
        table(type, rowsOf(c.stored, 2), type != u"DONGSIN");
        layout(type);
        drafts::prt_docu_org(kPreview);
        ASSERT_EQ(output.runs.size(), 1u) << c.type;
        EXPECT_EQ(output.runs[0].workingCopyRows, c.printed) << c.type;
        // The table goes before the next case, so its name is free again; DONGSIN is made a second
        // time right after the loop.
        program.kdbf->dropTable(type);
    }
    // DONGSIN was judged in a working copy that carries the verdict columns its table lacks.
    table(QStringLiteral("DONGSIN"), rowsOf(7, 2), false);
    layout(QStringLiteral("DONGSIN"));
    output.runs.clear();
    drafts::prt_docu_org(kPreview);
    const QStringList dongsin = texts();
    // count compares whole texts, so 불합격, the document's verdict, is counted neither as 불합 nor as
    // 합격. One failing row of seven leaves six that pass, and the three fillers get no verdict.
    EXPECT_EQ(dongsin.count(QStringLiteral("불합")), 1);
    EXPECT_EQ(dongsin.count(QStringLiteral("합격")), 6);
    EXPECT_TRUE(dongsin.contains(QStringLiteral("불합격"))) << "seven rows: the document is judged";
    program.kdbf->dropTable(u"DONGSIN");

    // RCHK's fillers.
    table(QStringLiteral("RCHK3"), rowsOf(3));
    layout(QStringLiteral("RCHK3"));
    output.runs.clear();
    drafts::prt_docu_org(kPreview);
    // Three stored rows on a page of eight leave five fillers, which carry 2459 as their time,
    // while the stored rows keep 0700.
    EXPECT_EQ(texts().count(QStringLiteral("2459")), 5) << "on a type beginning with RCHK";
    EXPECT_EQ(texts().count(QStringLiteral("0700")), 3);

    // The register prints every row of its open table, each with its own number.
    table(QStringLiteral("GCRE"), rowsOf(2) + rowsOf(3, 0, QStringLiteral("2016020101")));
    layout(QStringLiteral("GCRE"));
    output.runs.clear();
    drafts::prt_docu_org(kPreview);
    ASSERT_EQ(output.runs.size(), 1u);
    // The range names only kDoc with its two rows, yet the older driver takes all five rows of the
    // table and fills them up to 20.
    EXPECT_EQ(output.runs[0].workingCopyRows, 20);
    EXPECT_EQ(shell::session().slot(7).count(), 20);
    output.runs.clear();
    prt_docu(kPreview);
    // The live working copy has 20 rows too, so the count alone does not separate the drivers; the
    // loop below looks for rows of the other number.
    EXPECT_EQ(shell::session().slot(7).count(), 20) << "live: the range's rows, filled";
    int ofRange = 0;
    for (bool on = shell::session().slot(7).first(); on; on = shell::session().slot(7).next())
        ofRange += shell::session().slot(7).text(u"docuno").trimmed() == QLatin1String("2016020101") ? 1 : 0;
    EXPECT_EQ(ofRange, 0) << "live: only the range";
}

// The judgement in the older words, beside prt_docu on the same document.
TEST_F(OlderDriver, DongRowsInTheOlderWords)
{
    // The third of five rows fails. Both drivers print the same table and layout, so the
    // differences in the texts come from the drivers.
    table(QStringLiteral("DONG"), rowsOf(5, 3));
    layout(QStringLiteral("DONG"));
    prt_docu(kPreview);
    EXPECT_TRUE(texts().join(u'|').contains(pv().nogood1.text().trimmed())) << "live: the stored fail word";
    EXPECT_EQ(texts().count(QStringLiteral("a")), 5) << "live: the first row's plant line on every row";
    EXPECT_EQ(output.runs[0].request.zoom, true);
    EXPECT_TRUE(output.pauses.empty()) << "live: no pause after a multi-row preview";

    output.runs.clear();
    drafts::prt_docu_org(kPreview);
    const QStringList older = texts();
    // Whole texts are compared here as well, so the document's 불합격 does not disturb the row counts
    // of one and four.
    EXPECT_EQ(older.count(QStringLiteral("불합")), 1) << "a failing row prints 불합, never as passed";
    EXPECT_EQ(older.count(QStringLiteral("합격")), 4);
    EXPECT_TRUE(older.contains(QStringLiteral("불합격")));
    EXPECT_EQ(global(QStringLiteral("v_cnt")).integer(), 5);
    // The letter c belongs to the third row; the live print shows a on all five.
    EXPECT_TRUE(older.contains(QStringLiteral("c"))) << "each row keeps its own plant line";
    EXPECT_EQ(output.runs[0].request.zoom, false);
    EXPECT_EQ(output.pauses, std::vector<int>{500}) << "half a second after the preview";

    // Fewer than five rows: no document verdict, even with a failing row.
    program.kdbf->dropTable(u"DONG");
    // One row fewer than the five the document verdict needs. The failing row still prints its own
    // 불합, but j_pan stays empty.
    table(QStringLiteral("DONG"), rowsOf(4, 1));
    output.runs.clear();
    drafts::prt_docu_org(kPreview);
    EXPECT_TRUE(texts().contains(QStringLiteral("불합")));
    EXPECT_EQ(global(QStringLiteral("j_pan")).text(), QString());
    program.kdbf->dropTable(u"DONG");
    // Six passing rows are filled up to ten. The verdict is still a pass, so the four fillers do
    // not count as failures. Its word has two blanks inside, unlike the 합격 of a row.
    table(QStringLiteral("DONG"), rowsOf(6));
    drafts::prt_docu_org(kPreview);
    EXPECT_EQ(global(QStringLiteral("j_pan")).text(), QStringLiteral("합  격"));
}

// A seven-row DONG document on five rows a page: two pages, the rows, their verdicts, the
// blank fillers and the document's verdict on each.
TEST_F(OlderDriver, SevenDongRowsPrintTwoPages)
{
    // Seven rows and three fillers make ten, two pages of five. The failing row is the sixth, so
    // the first page holds passing rows only and must still show the failed verdict of the whole
    // document.
    table(QStringLiteral("DONG"), rowsOf(7, 6));
    layout(QStringLiteral("DONG"), 9000);  // five rows fill a page
    PdfOutput pdf(program.folder.file(QStringLiteral("dong.pdf")));
    drafts::prt_docu_org(kPrinter);
    ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, 2);
    const QString first = densePdfText(pdf.path(), 1);
    const QString second = densePdfText(pdf.path(), 2);
    EXPECT_TRUE(first.contains(QStringLiteral("불합격"))) << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("불합격")));
    // 불합격 contains 합격, so each document verdict is also counted as a pass. Taking those away
    // leaves the five row verdicts.
    EXPECT_EQ(first.count(QStringLiteral("합격")) - first.count(QStringLiteral("불합격")), 5) << first.toStdString();
    // The text is read without gaps, so one row appears as its number, verdict, plant line and
    // time run together: row 6 is 6, 불합, f and 0700.
    EXPECT_TRUE(second.contains(QStringLiteral("6불합f0700"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("7합격g0700")));
    // Two stored rows fall on this page. A third 0700 would mean that a filler had printed a time.
    EXPECT_EQ(second.count(QStringLiteral("0700")), 2) << "the fillers print no row of their own";
}

TEST_F(OlderDriver, LayoutVariantsFromTheStartingRecordWithoutMargins)
{
    pv().prt_jong = 1;
    // YUM and CONJIL choose their variant by use_chk, 1 for true and 2 for false, and take it from
    // print even under style 2 or 3. STREP goes by style: style 1 gives STREP3 in print, style 2
    // the plain STREP in print_j.
    const struct {
        const char *type;
        bool useChk;
        int style;
        const char *layout;
    } cases[] = {{"YUM", true, 1, "print/YUM1"},       {"YUM", false, 2, "print/YUM2"},
                 {"CONJIL", true, 3, "print/CONJIL1"}, {"CONJIL", false, 1, "print/CONJIL2"},
                 {"STREP", false, 1, "print/STREP3"},  {"STREP", false, 2, "print_j/STREP"}};
    for (const auto &c : cases) {
        const QString type = QString::fromUtf8(c.type);
        pv().finame = type;
        pv().인쇄양식 = c.style;
        // The second document has the opposite use_chk. Both runs are still expected on the first
        // one's layout, which shows that the choice is made once, from the starting record, and
        // not for each document.
        QList<QVariantMap> docs{{{"docuno", kDoc}, {"use_chk", c.useChk}},
                                {{"docuno", "2016010102"}, {"use_chk", !c.useChk}}};
        store::Cursor &docsTable =
            program.workTable(store::TableDef(type, {C("docuno", 10), store::FieldDef::logical("use_chk")}), docs);
        // The table is put on the first document, since the variant depends on the record the run
        // starts from.
        docsTable.first();
        // The plain name and three variants are written both to the style's folder and to print,
        // so a wrong choice finds a file too and is betrayed by its label instead of ending in a
        // load error.
        for (const QString &name : {type, type + u'1', type + u'2', type + u'3'}) {
            layout(name, 2000, styleFolder(c.style));
            layout(name);
        }
        range(kDoc, QStringLiteral("2016010102"));
        output.runs.clear();
        // A margin is set so that a shift would show: the last record of the working layout must
        // keep the position it has in the source file.
        pv().top_margin = 300;
        drafts::prt_docu_org(kPreview);
        ASSERT_EQ(output.runs.size(), 2u) << c.type;
        for (const PrintRun &run : output.runs)
            EXPECT_TRUE(run.allTexts().contains(QStringLiteral("양식 ") + QString::fromUtf8(c.layout)))
                << c.type << " " << c.style;
        const report::Layout source =
            *report::Layout::load(program.folder.file(QString::fromUtf8(c.layout) + QStringLiteral(".json")));
        const report::Layout working = *report::Layout::load(workingLayoutPath());
        EXPECT_EQ(working.records.back().vpos, source.records.back().vpos) << "no margin shift";
        program.kdbf->dropTable(type);
    }
}

TEST_F(OlderDriver, LotPassWithoutRecomputeAndTheBlankForm)
{
    pv().prt_jong = 1;
    pv().finame = QStringLiteral("NEWGR25");
    // The lot S3 is looked for inside the field, so "A S3" and "S3" both belong to it and "B" does
    // not. The range covers all three documents, which leaves the lot as the only reason to skip
    // the middle one.
    program.workTable(store::TableDef(QStringLiteral("NEWGR25"), {C("docuno", 10), C("lot", 20), C("agg", 20)}),
                      {{{"docuno", kDoc}, {"lot", "A S3"}, {"agg", "25mm"}},
                       {{"docuno", "2016010102"}, {"lot", "B"}, {"agg", "40mm"}},
                       {{"docuno", "2016010103"}, {"lot", "S3"}, {"agg", "25mm"}}});
    program.writeLayout(QStringLiteral("print"), QStringLiteral("NEWGR25"),
                        documentLayout({QStringLiteral("YANG1"), QStringLiteral("agg")}, {QStringLiteral("docuno")}));
    range(kDoc, QStringLiteral("2016010103"));
    pv().lotprint = QStringLiteral("S3");
    // Three copies are asked for, yet each document of the lot is expected only once in this pass.
    global(QStringLiteral("p_copy")) = 3;
    pv().yang1 = QStringLiteral("QF-01");
    // One blank form is asked for besides the lot's documents; it is not among the printed numbers
    // checked below.
    pv().빈양식인쇄매수 = 1;
    drafts::prt_docu_org(kPreview);
    EXPECT_EQ(output.printedNumbers(), QStringList({kDoc, "2016010103"})) << "each document of the lot once";
    EXPECT_TRUE(form.recomputed.isEmpty()) << "no recompute in the lot pass";
    const QStringList blank = texts();
    EXPECT_TRUE(blank.contains(QStringLiteral("25mm"))) << "the blank form keeps the grade";
    EXPECT_TRUE(blank.contains(QStringLiteral("QF-01")));
    EXPECT_FALSE(blank.contains(kDoc)) << "every other field prints empty";

    output.runs.clear();
    // The same range and lot again. The recompute list was still empty after the older run, so its
    // two entries come from the live driver.
    prt_docu(kPreview);
    EXPECT_EQ(form.recomputed, QStringList({kDoc, "2016010103"})) << "live: each lot document recomputed";
}

TEST_F(OlderDriver, AStartWithoutADocumentOrAMissingVariantPrintsNothing)
{
    table(QStringLiteral("WCON"), rowsOf(1, 0, QStringLiteral("20160102")) + rowsOf(1, 0, QStringLiteral("20160103")));
    layout(QStringLiteral("WCON"));
    // The range starts one number before the first stored document. The driver does not move on to
    // the next number present, although two documents lie inside the range.
    range(QStringLiteral("20160101"), QStringLiteral("20160103"));
    drafts::prt_docu_org(kPreview);
    EXPECT_TRUE(output.runs.empty()) << "the first number of the range belongs to no document";

    pv().prt_jong = 1;
    pv().finame = QStringLiteral("YUM");
    program.workTable(store::TableDef(QStringLiteral("YUM"), {C("docuno", 10), store::FieldDef::logical("use_chk")}),
                      {{{"docuno", kDoc}, {"use_chk", true}}});
    // use_chk is true, so YUM1 is wanted, and only the plain YUM is written. The driver must raise
    // an error and not fall back to the plain layout.
    layout(QStringLiteral("YUM"));  // YUM1 is missing
    range(kDoc, kDoc);
    EXPECT_THROW(drafts::prt_docu_org(kPreview), shell::AppError);
    EXPECT_TRUE(output.runs.empty());
    // The error comes before any document is recomputed as well as before any page is printed.
    EXPECT_TRUE(form.recomputed.isEmpty());
}

TEST_F(OlderDriver, ADashEndsTheRun)
{
    // "20160102-1" stands after "20160102": the run ends there, before "20160103".
    table(QStringLiteral("WCON"), rowsOf(1, 0, QStringLiteral("20160101")) + rowsOf(1, 0, QStringLiteral("20160102")) +
                                      rowsOf(1, 0, QStringLiteral("20160102-1")) + rowsOf(1, 0, QStringLiteral("20160103")));
    layout(QStringLiteral("WCON"));
    range(QStringLiteral("20160101"), QStringLiteral("20160103"));
    drafts::prt_docu_org(kPreview);
    // The range reaches to 20160103 and a document with that number is stored, so its absence is
    // due to the dash and not to the end of the range. The dashed number itself is not printed
    // either.
    EXPECT_EQ(output.printedNumbers(), QStringList({"20160101", "20160102"}));
}

}  // namespace
}  // namespace vmz::test
