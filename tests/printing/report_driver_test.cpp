// The report driver over real tables in a program folder: the range walk with the recompute
// of each document, multi-row documents filled to whole pages, the DONG verdicts, the lot
// filter, the working layout with its variants, blank-form patch and margin shift, and the
// back-page twin prt_docu1.
#include "printing/print_globals.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "printing_test_util.h"
#include "shell/app_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QImage>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;

namespace {

// The pass verdict, spelled with two blanks between its syllables. multiRowTable puts it in pan1
// of every row it fills, in the same spelling that the DongVerdict cases write out in full.
const QString kGood = QStringLiteral("적  합");

// Prints through prt_docu and prt_docu1 and checks what reached the output. Member order matters:
// the program folder comes first because its constructor resets the globals, and the form
// registers itself in form_name after that. On the way out the form goes first, then the output
// unregisters itself, and the folder closes the session last.
class DriverTest : public ::testing::Test {
protected:
    // Runs after the members are built, so these values are not wiped by the reset in the
    // ProgramFolder constructor. Style 1 takes layouts from print/, and prt_jong 1 is the setting
    // for documents of one record; MultiRowTest overrides it with 2.
    void SetUp() override
    {
        pv().인쇄양식 = 1;
        pv().prt_jong = 1;
    }

    // Layout `name` in print/ with a label naming it, the document being printed, the form's
    // print value v_total and one detail row of `detail`.
    void layout(const QString &name, const QStringList &detail = {QStringLiteral("docuno")},
                const QString &style = QStringLiteral("print"))
    {
        // documentLayout stacks the header fields from 6000 down in steps of 800, so p_docu lands
        // at 6000 and v_total at 6800. The label at 8000 is below both and still inside the
        // header, which ends at 10000.
        report::Layout l = documentLayout({QStringLiteral("p_docu"), QStringLiteral("v_total")}, detail);
        report::Record label;
        label.objtype = report::kLabel;
        // The label carries the layout's own name, so a test can tell from the printed text which
        // layout file was used, as LayoutVariantsByStyle does with "양식 STREP3".
        label.expr = QStringLiteral("양식 ") + name;
        label.vpos = 8000;
        label.hpos = 1000;
        label.height = 700;
        label.width = 8000;
        l.records.push_back(label);
        program.writeLayout(style, name, l);
    }

    // prt_docu takes only the view as argument, so the range reaches it through these two globals.
    // Both ends belong to the range, and they keep their values until the next call.
    void range(const QString &from, const QString &to)
    {
        global(QStringLiteral("ss_docu")) = from;
        global(QStringLiteral("ll_docu")) = to;
    }

    // A one-record-per-document table of `numbers`, each with a total.
    store::Cursor &singleDocuments(const QString &type, const QStringList &numbers)
    {
        // Totals are 10, 20, 30 and so on in the order of `numbers`, so a printed "합계 20" can only
        // come from a recompute made on the second document. The lots start empty; the lot test
        // fills them in afterwards.
        QList<QVariantMap> rows;
        for (int i = 0; i < numbers.size(); ++i)
            rows << QVariantMap{{"docuno", numbers[i]}, {"total", 10 * (i + 1)}, {"lot", QString()}};
        // finame names both the table and the layout to print, so a test must also write a layout
        // under `type`, in the same spelling, before it prints.
        pv().finame = type;
        return program.workTable(
            store::TableDef(type, {C("docuno", 10), N("total", 6, 1), C("lot", 20), C("agg", 20)}), rows);
    }

    // One entry per run, not per document: two copies of a number appear as two equal neighbours,
    // which lets a test check copies and order in one comparison.
    QStringList printedDocuments() const
    {
        QStringList out;
        for (const PrintRun &r : output.runs)
            out << r.p_docu;
        return out;
    }

    ProgramFolder program;
    CapturingOutput output;
    // The open form: its recompute publishes the document's total as the print value
    // v_total, as a test form's recompute refreshes its print globals.
    StandInForm form{[] {
        // Reads whatever record slot 1 stands on, so the total is right only if the driver has
        // moved to the document before it calls the recompute. Tables made by multiRowTable have
        // no total field, and for them v_total is left alone.
        store::Cursor &c = shell::session().slot(1);
        if (c.hasField(u"total"))
            global(QStringLiteral("v_total")) = QStringLiteral("합계 ") + QString::number(c.number(u"total"));
    }};
};

TEST_F(DriverTest, EachDocumentOfTheRangeIsRecomputedThenPrintedItsCopies)
{
    // Five documents with totals 10 to 50. The form stands on the fourth while the second and
    // third are printed, so the current document lies outside the range and any failure to return
    // to it shows.
    store::Cursor &work = singleDocuments(
        QStringLiteral("jumto"), {"2016010101", "2016010102", "2016010103", "2016010104", "2016010201"});
    layout(QStringLiteral("jumto"));
    // Positions count from 0 in document number order, so 3 is 2016010104.
    work.goPosition(3);
    const qint64 current = work.recno();
    global(QStringLiteral("p_copy")) = 2;
    range(QStringLiteral("2016010102"), QStringLiteral("2016010103"));

    prt_docu(kPreview);

    // Two documents at two copies each give four runs but only two recomputes: the recompute
    // belongs to the document, not to the copy.
    EXPECT_EQ(form.recomputed, QStringList({"2016010102", "2016010103"}));
    ASSERT_EQ(output.runs.size(), 4u);
    EXPECT_EQ(printedDocuments(), QStringList({"2016010102", "2016010102", "2016010103", "2016010103"}));
    const QStringList first = output.runs[0].allTexts();
    EXPECT_TRUE(first.contains(QStringLiteral("합계 20"))) << "the print value of its own recompute";
    EXPECT_TRUE(first.contains(QStringLiteral("2016010102")));
    EXPECT_FALSE(first.contains(QStringLiteral("2016010103"))) << "only the rows of the document";
    EXPECT_TRUE(output.runs[3].allTexts().contains(QStringLiteral("합계 30")));
    // With prt_jong 1 the driver pauses 500 ms after each run even in a preview. Multi-row
    // documents differ: RowsAreFilledToWholePages expects no pause there.
    EXPECT_EQ(output.pauses, std::vector<int>(4, 500));
    for (const PrintRun &r : output.runs)
        EXPECT_EQ(r.request.prtView, kPreview);

    EXPECT_EQ(work.recno(), current) << "slot 1 goes back to the record that was current";
    EXPECT_EQ(shell::session().selected(), 1);
    // The form's current document is the one it stands on again: its next recompute, delete
    // or row change starts from there, not from the last document printed.
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2016010104"));
    EXPECT_EQ(qint64(pv().현레코드위치.number()), current);
    EXPECT_EQ(global(QStringLiteral("p_docu")).text(), QStringLiteral("2016010103")) << "the last printed document";
    // finame was set as "jumto" and reads back in capitals after the run. A test that prints twice
    // has to set it again, as RangeStartingAtADayStartsAtItsFirstDocument does.
    EXPECT_EQ(pv().finame.text(), QStringLiteral("JUMTO"));
    EXPECT_EQ(pv().foldername.text(), QStringLiteral("print"));
    EXPECT_TRUE(QFile::exists(workingLayoutPath()));
}

// A second copy of the program started from the same program folder prints through a
// working layout of its own: the first copy's, in the middle of its own run, stays as it is.
TEST_F(DriverTest, ASecondRunningCopyPrintsThroughItsOwnWorkingLayout)
{
    QDir().mkpath(program.folder.file(QStringLiteral("GRDBF")));
    // Holding this lock is what makes the test look like a second running copy. tryLock(0) does
    // not wait, and the lock is held until the end of the test body, so it covers the whole run.
    QLockFile firstCopy(program.folder.file(QStringLiteral("GRDBF/copy1.lock")));
    ASSERT_TRUE(firstCopy.tryLock(0));
    const QString theirs = program.folder.file(QStringLiteral("print/PRT_DOCU.json"));
    QDir().mkpath(QFileInfo(theirs).absolutePath());
    {
        // The inner block closes the file before the run, so the text is on disk by then. It is
        // not a layout at all, so any write by the second copy would show in the byte comparison
        // at the end.
        QFile f(theirs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the first copy's working layout");
    }
    singleDocuments(QStringLiteral("jumto"), {"2016010101", "2016010102"});
    layout(QStringLiteral("jumto"));
    global(QStringLiteral("p_copy")) = 1;
    range(QStringLiteral("2016010101"), QStringLiteral("2016010102"));

    prt_docu(kPreview);

    EXPECT_EQ(printedDocuments(), QStringList({"2016010101", "2016010102"}));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which would make two names of the same file differ as plain text.
    EXPECT_EQ(QFileInfo(workingLayoutPath()).canonicalFilePath(),
              QFileInfo(program.folder.file(QStringLiteral("print/copy2/PRT_DOCU.json"))).canonicalFilePath());
    QFile f(theirs);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the first copy's working layout"));
}

// A printer that fails in the middle of a range: the error goes to the trap, and the form is
// still back on its own document, not on the one that failed.
// A one-record document given a second row under its number ("연속입력") prints once.
TEST_F(DriverTest, ADocumentOfTwoRowsPrintsOnce)
{
    // The two rows of 2016010101 must end up as detail rows of a single run. Printing once per
    // record would give three runs instead of two.
    singleDocuments(QStringLiteral("DONGJ"), {"2016010101", "2016010101", "2016010102"});
    layout(QStringLiteral("DONGJ"));
    range(QStringLiteral("2016010101"), QStringLiteral("2016010102"));
    prt_docu(kPreview);
    EXPECT_EQ(printedDocuments(), QStringList({"2016010101", "2016010102"}));
    ASSERT_FALSE(output.runs.empty());
    EXPECT_EQ(output.runs[0].allTexts().count(QStringLiteral("2016010101")), 3) << "p_docu and both rows, on one run";
}

TEST_F(DriverTest, FailedRunStillReturnsToTheCurrentDocument)
{
    // Building this object makes it the report output in place of the fixture's. Its destructor
    // sets the output to null and does not put the fixture's back, so nothing may be printed after
    // it has gone out of scope.
    struct FailingOutput : CapturingOutput {
        void show(const report::RenderedDocument &document, const RunRequest &request) override
        {
            CapturingOutput::show(document, request);
            // The base class has already stored the run, so the size counts the current one: the
            // first document prints and the second fails. The failed run is therefore in `runs`
            // too, which is why two are expected below.
            if (runs.size() == 2)
                throw shell::AppError(shell::error_number::kOther, QStringLiteral("프린터 오류"));
        }
    } failing;
    int refreshed = 0;
    // Counts how often the form is told to show its record again. The one expected call has to
    // happen although the run ends with an exception.
    ui::setFormMethod(&form, QStringLiteral("refreshForm"), [&] { ++refreshed; });
    store::Cursor &work =
        singleDocuments(QStringLiteral("jumto"), {"2016010101", "2016010102", "2016010103", "2016010104"});
    layout(QStringLiteral("jumto"));
    work.goPosition(3);
    const qint64 current = work.recno();
    // The range ends before 2016010104, where the form stands, so neither the failed document nor
    // the last of the range can be mistaken for the record to return to.
    range(QStringLiteral("2016010101"), QStringLiteral("2016010103"));

    EXPECT_THROW(prt_docu(kPrinter), shell::AppError);

    EXPECT_EQ(failing.runs.size(), 2u);
    EXPECT_EQ(shell::session().selected(), 1);
    EXPECT_EQ(work.recno(), current) << "slot 1 goes back to the record that was current";
    EXPECT_EQ(refreshed, 1) << "the form shows it again";
}

TEST_F(DriverTest, RangeStartingAtADayStartsAtItsFirstDocument)
{
    singleDocuments(QStringLiteral("jumto"), {"2016010101", "2016010201", "2016010202", "2016010301"});
    layout(QStringLiteral("jumto"));
    // The table has one number on the first day, two on the second and one on the third.
    // "20160102" is a prefix: as a start it finds 2016010201, and as an end it still takes in
    // 2016010202. A full number has to match exactly, so 2016010105 prints nothing although later
    // numbers lie within the range.
    const struct {
        const char *from;
        const char *to;
        QStringList printed;
    } cases[] = {
        {"20160102", "2016010202", {"2016010201", "2016010202"}},
        {"20160102", "20160102", {"2016010201", "2016010202"}},  // the day as the end takes the day
        {"2016010201", "2016010201", {"2016010201"}},
        {"2016010105", "2016010301", {}},  // a start that matches no number prints nothing
    };
    for (const auto &c : cases) {
        output.runs.clear();
        // Put back before every case because a run leaves finame in capitals, while the table and
        // its layout were made as "jumto".
        pv().finame = QStringLiteral("jumto");
        range(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        prt_docu(kPreview);
        EXPECT_EQ(printedDocuments(), c.printed) << c.from << " - " << c.to;
    }
}

TEST_F(DriverTest, MissingLayoutFailsBeforeAnythingPrints)
{
    // No layout is written here. Besides the empty output, the untouched recompute list shows that
    // the layout is looked up before the walk begins, so the form's globals do not change for a
    // print that cannot happen.
    singleDocuments(QStringLiteral("jumto"), {"2016010101"});
    range(QStringLiteral("2016010101"), QStringLiteral("2016010101"));
    EXPECT_THROW(prt_docu(kPreview), shell::AppError);
    EXPECT_TRUE(output.runs.empty());
    EXPECT_TRUE(form.recomputed.isEmpty());
}

TEST_F(DriverTest, LayoutVariantsByStyle)
{
    // STREP becomes STREP3 in style 1 alone. GULPYO2 gets a 1 at its end when the coarse flag is
    // set, in style 1 as in style 3. DONG keeps its name even with the flag set.
    const struct {
        const char *finame;
        int style;
        int coarse;
        const char *layout;
    } cases[] = {
        {"STREP", 1, 0, "STREP3"}, {"STREP", 2, 0, "STREP"},     {"STREP", 3, 0, "STREP"},
        {"GULPYO2", 1, 1, "GULPYO21"}, {"GULPYO2", 3, 1, "GULPYO21"}, {"GULPYO2", 1, 0, "GULPYO2"},
        {"DONG", 1, 1, "DONG"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(layoutNameFor(QString::fromUtf8(c.finame), c.style, c.coarse), QString::fromUtf8(c.layout))
            << c.finame << " style " << c.style;

    singleDocuments(QStringLiteral("STREP"), {"2016010101"});
    // Both layouts are written, so a wrong choice would still print and be caught by its label,
    // rather than end in an error that says less.
    layout(QStringLiteral("STREP"));
    layout(QStringLiteral("STREP3"));
    range(QStringLiteral("2016010101"), QStringLiteral("2016010101"));
    prt_docu(kPreview);
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_TRUE(output.runs[0].allTexts().contains(QStringLiteral("양식 STREP3")));
}

TEST(BlankForm, KeepsHeaderAndCaptionsAndForCoarseDocumentsTheSpecification)
{
    for (const char *type : {"GRADE25", "DONG"}) {
        SCOPED_TRACE(type);
        // The loop body owns its folder, output and form, so each pass ends with the session
        // closed and the globals reset. Slot 1 and the blank-form settings of GRADE25 do not carry
        // over to DONG.
        ProgramFolder folder;  // a fresh program folder per type
        CapturingOutput out;
        StandInForm f;
        pv().인쇄양식 = 1;
        pv().prt_jong = 1;
        const QString name = QString::fromUtf8(type);
        pv().finame = name;
        folder.workTable(store::TableDef(name, {C("docuno", 10), C("agg", 20)}),
                         {{{"docuno", "2016010101"}, {"agg", "25-24-150"}}});
        // The same field is written as agg and as AGG, so the test can see that the spelling in
        // the layout decides: GRADE25 prints the value once, not twice, and DONG not at all.
        folder.writeLayout(QStringLiteral("print"), name,
                           documentLayout({QStringLiteral("agg"), QStringLiteral("AGG"), QStringLiteral("docuno")}, {}));
        const report::Layout source = *report::Layout::load(folder.folder.file("print/" + name + ".json"));
        // A value above zero turns the run into a blank form. The 3 does not multiply the runs
        // here: one is expected.
        pv().빈양식인쇄매수 = 3;
        // None of the fields this layout adds names these globals; they print through the shipped
        // header block and approval boxes. The leading blanks of tform7 are part of the value and
        // have to survive into the printed text.
        pv().yang1 = QStringLiteral("KS F 2502");
        pv().tform7 = QStringLiteral("   (주)시험레미콘");
        pv().결재칸수 = 3;
        pv().결재33 = QStringLiteral("작  성");
        global(QStringLiteral("ss_docu")) = QStringLiteral("2016010101");
        global(QStringLiteral("ll_docu")) = QStringLiteral("2016010101");

        prt_docu(kPreview);

        ASSERT_EQ(out.runs.size(), 1u);
        const QStringList texts = out.runs[0].allTexts();
        EXPECT_TRUE(texts.contains(QStringLiteral("KS F 2502")));
        EXPECT_TRUE(texts.contains(QStringLiteral("   (주)시험레미콘")));
        EXPECT_TRUE(texts.contains(QStringLiteral("작  성")));
        EXPECT_FALSE(texts.contains(QStringLiteral("2016010101"))) << "data fields print blank";
        EXPECT_EQ(int(texts.count(QStringLiteral("25-24-150"))), name == u"GRADE25" ? 1 : 0)
            << "only the lower-case agg of the coarse documents stays";
        // The data fields are emptied in the working copy only. If the patch reached the file in
        // print/, every later print of this type would come out blank.
        EXPECT_TRUE(report::Layout::load(folder.folder.file("print/" + name + ".json"))->records == source.records)
            << "the source layout is not changed";
    }
}

TEST_F(DriverTest, MarginShiftMovesTheWorkingLayoutUpAndLeft)
{
    singleDocuments(QStringLiteral("jumto"), {"2016010101"});
    layout(QStringLiteral("jumto"));
    // A positive margin moves up or left and a negative one the other way, so 300 and -100 move
    // the contents up by 300 and right by 100. The p_docu field goes from 6000 to 5700 and from
    // 1000 to 1100.
    pv().top_margin = 300;
    pv().hor_margin = -100;
    range(QStringLiteral("2016010101"), QStringLiteral("2016010101"));
    prt_docu(kPreview);

    const report::Layout source = *report::Layout::load(program.folder.file("print/jumto.json"));
    const report::Layout working = *report::Layout::load(workingLayoutPath());
    // The loop pairs records by index, so the sizes must agree before it starts, and the driver
    // must keep the record order when it shifts them.
    ASSERT_EQ(working.records.size(), source.records.size());
    for (std::size_t i = 0; i < source.records.size(); ++i) {
        const report::Record &s = source.records[i];
        const report::Record &w = working.records[i];
        // The page header stays at its place and shrinks instead: from 10000 to 9700 high. The
        // detail band moves from 10000 to 9700, so it still begins where the header ends.
        if (s.objcode == report::kPageHeader) {
            EXPECT_EQ(w.height, s.height - 300);
            EXPECT_EQ(w.width, s.width + 100);
            EXPECT_EQ(w.vpos, s.vpos);
        } else {
            EXPECT_EQ(w.vpos, s.vpos - 300);
            EXPECT_EQ(w.hpos, s.hpos + 100);
        }
    }
}

// The working copy lies in print/, but its pictures are those of the style folder it came from.
TEST_F(DriverTest, PicturesOfTheLayoutComeFromItsStyleFolder)
{
    singleDocuments(QStringLiteral("jumto"), {"2016010101"});
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The picture is saved in print_k alone. A driver that looked beside the working layout would
    // find no file, and the item's image would be null.
    ASSERT_TRUE(logo.save(program.folder.file(QStringLiteral("print_k/logo_k.png"))));
    report::Layout l = documentLayout({QStringLiteral("docuno")}, {});
    report::Record picture;
    picture.objtype = report::kPicture;
    picture.expr = QStringLiteral("logo_k.png");
    picture.vpos = 500;
    picture.width = 2000;
    picture.height = 1000;
    l.records.push_back(picture);
    program.writeLayout(QStringLiteral("print_k"), QStringLiteral("jumto"), l);
    pv().인쇄양식 = 3;
    range(QStringLiteral("2016010101"), QStringLiteral("2016010101"));

    prt_docu(kPreview);

    ASSERT_EQ(output.runs.size(), 1u);
    // Counted so that the test cannot pass without a picture: with none on the page, the null
    // check in the loop would never run.
    int pictures = 0;
    for (const auto &item : output.runs[0].document.pages[0].items)
        if (item.kind == report::DrawItem::Picture) {
            ++pictures;
            EXPECT_FALSE(item.image.isNull());
        }
    EXPECT_EQ(pictures, 1);
}

// A global that was declared but never given a value (a form's print value it does not set,
// the company header of an installation that has none) prints nothing, not a logical "N".
TEST_F(DriverTest, GlobalsWithoutAValuePrintNothing)
{
    singleDocuments(QStringLiteral("jumto"), {"2016010101"});
    // Two kinds of empty global are covered: one declared here and never set, and tform7, which
    // the reset in ProgramFolder left without a value.
    pv().declare(QStringLiteral("v_never_set"));
    program.writeLayout(QStringLiteral("print"), QStringLiteral("jumto"),
                        documentLayout({QStringLiteral("v_never_set"), QStringLiteral("tform7"), QStringLiteral("docuno")}, {}));
    range(QStringLiteral("2016010101"), QStringLiteral("2016010101"));

    prt_docu(kPreview);

    ASSERT_EQ(output.runs.size(), 1u);
    const QStringList texts = output.runs[0].allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("2016010101")));
    // The list is searched for an item that is exactly "N", so an N inside a longer text does not
    // count. On failure the message shows all printed texts.
    EXPECT_FALSE(texts.contains(QStringLiteral("N"))) << texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(DriverTest, LotFilterPrintsOnlyTheDocumentsOfTheLotOnceEach)
{
    store::Cursor &work = singleDocuments(QStringLiteral("NEWGR25"),
                                          {"2016010101", "2016010102", "2016010103", "2016010104", "2016010105"});
    // The filter looks for S3 anywhere in the lot. S3-1 and xS3 match, A does not, and s3 differs
    // in case. The fifth lot matches, but its document 2016010105 lies after the end of the range.
    const char *lots[] = {"S3-1", "A", "xS3", "s3", "S3"};
    for (int i = 0; i < 5; ++i) {
        work.goPosition(i);
        work.setValue(u"lot", QString::fromUtf8(lots[i]));
    }
    ASSERT_TRUE(work.commit().ok());
    layout(QStringLiteral("NEWGR25"));
    pv().lotprint = QStringLiteral("S3");
    // Three copies are asked for on purpose: with a lot filter each matching document is still
    // expected only once.
    global(QStringLiteral("p_copy")) = 3;
    range(QStringLiteral("2016010101"), QStringLiteral("2016010104"));

    prt_docu(kPreview);

    EXPECT_EQ(output.messages, QStringList{QStringLiteral("로트에 S3(이)가 포함된 항목만 인쇄합니다.")});
    EXPECT_EQ(printedDocuments(), QStringList({"2016010101", "2016010103"})) << "case-sensitive, one copy each";
    EXPECT_EQ(form.recomputed, QStringList({"2016010101", "2016010103"}));
    EXPECT_TRUE(output.runs[1].allTexts().contains(QStringLiteral("합계 30")));
}

TEST_F(DriverTest, HapsungAlsoRunsItsSecondRecomputeAndGraph)
{
    // The two names are recorded as they are called, so the comparison checks the order as well:
    // the second recompute comes before the graph, and each is called once.
    QStringList called;
    ui::setFormMethod(&form, QStringLiteral("화면계산표시1"), [&] { called << QStringLiteral("1"); });
    ui::setFormMethod(&form, QStringLiteral("그래프인쇄"), [&] { called << QStringLiteral("graph"); });
    singleDocuments(QStringLiteral("hapsung"), {"2016010101"});
    layout(QStringLiteral("hapsung"));
    range(QStringLiteral("2016010101"), QStringLiteral("2016010101"));
    prt_docu(kPreview);
    EXPECT_EQ(called, QStringList({"1", "graph"}));
    EXPECT_EQ(output.runs.size(), 1u);
}

// --- multi-row documents ----------------------------------------------------------------

class MultiRowTest : public DriverTest {
protected:
    // The base SetUp has to come first, since it sets prt_jong to 1 and would undo the 2 that
    // selects multi-row printing.
    void SetUp() override
    {
        DriverTest::SetUp();
        pv().prt_jong = 2;
    }

    // Table `type` with `rows` rows of document 2016010101 (or, for GCRE, one row per number
    // from 2016010101), two rows of the next document and `extra` fields.
    store::Cursor &multiRowTable(const QString &type, int rows, QList<store::FieldDef> extra = {})
    {
        // One set of fields serves all types: ctime and cno for the fillers of RCHK, and bigo, man
        // and the two dates for those of MTRUCK. A test needs `extra` only for something beyond
        // these.
        QList<store::FieldDef> fields{C("docuno", 10), C("bp", 2), C("s_pa", 8), N("cntnum", 3), C("pan1", 8),
                                      C("ctime", 4), C("cno", 4), C("bigo", 20), C("man", 10),
                                      store::FieldDef::date("ndate"), store::FieldDef::date("ndate1")};
        fields << extra;
        QList<QVariantMap> data;
        for (int i = 0; i < rows; ++i) {
            // GCRE takes one number per row because its whole range is one report. With i = 0 the
            // padding gives 2016010101 and with i = 11 it gives 2016010112; two digits limit this
            // to 99 rows.
            const QString number = type == u"GCRE" ? QStringLiteral("20160101%1").arg(i + 1, 2, 10, QLatin1Char('0'))
                                                   : QStringLiteral("2016010101");
            data << QVariantMap{{"docuno", number}, {"bp", i == 0 ? "2" : "9"}, {"pan1", kGood},
                                {"ctime", "0930"}, {"cno", QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'))},
                                {"bigo", "비고"}, {"man", "시험자"}, {"ndate", QDate(2016, 1, 1)},
                                {"ndate1", QDate(2016, 1, 2)}};
        }
        // Two rows of a later number follow, outside the ranges the tests use, so a run that
        // gathers too much shows in the row count. They also count as stored rows: two rows of the
        // first document make four in the table.
        data << QVariantMap{{"docuno", "2016013101"}} << QVariantMap{{"docuno", "2016013101"}};
        pv().finame = type;
        store::Cursor &c = program.workTable(store::TableDef(type, fields), data);
        layout(type);
        return c;
    }

    // The rows gathered by the last run, fillers included. The slot is still open after prt_docu
    // returns, so read it then; before the first run there is nothing in it.
    store::Cursor &copy() { return shell::session().slot(kWorkingCopySlot); }
};

TEST(MultiRowFill, RowsAreFilledToWholePages)
{
    // `printed` is `rows` rounded up to whole pages. DONG has 5 rows to a page, so 6 rows become
    // 10. NHJBHAP depends on the style: 13 rows become 24 at 12 a page in style 3, but 15 at 5 a
    // page in style 1. A full page, such as GCRE with 40, gets no fillers.
    const struct {
        const char *type;
        int style;
        int rows;
        int printed;
    } cases[] = {
        {"DONG", 1, 1, 5},     {"DONG", 1, 5, 5},     {"DONG", 1, 6, 10},   {"DONG", 1, 11, 15},
        {"NHJBHAP", 3, 13, 24}, {"NHJBHAP", 1, 13, 15}, {"GCRE", 1, 23, 40}, {"GCRE", 1, 40, 40},
        {"GCRE", 1, 41, 60},   {"WCON", 1, 3, 4},     {"AIR", 1, 26, 50},   {"DONGSIN", 1, 4, 4},
        {"MWONGA", 1, 7, 12},  {"WSACHK", 1, 3, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " style " + std::to_string(c.style) + ", " + std::to_string(c.rows) +
                     " rows");
        ProgramFolder folder;
        CapturingOutput out;
        StandInForm f;
        pv().인쇄양식 = c.style;
        pv().prt_jong = 2;
        const QString type = QString::fromUtf8(c.type);
        // WSACHK gathers the rows of its analysis period, January.
        pv().start_date = QStringLiteral("2016.01.01");
        pv().end_date = QStringLiteral("2016.01.31");
        QList<QVariantMap> data;
        // For GCRE, 101 + i gives the numbers 2016010101, 2016010102 and on to 2016010141 in the
        // longest case, so all are ten digits long and sort in row order.
        for (int i = 0; i < c.rows; ++i)
            data << QVariantMap{{"docuno", type == u"GCRE" ? QStringLiteral("2016010%1").arg(101 + i)
                                                           : QStringLiteral("2016010101")},
                                {"cdate", QDate(2016, 1, 5)}};
        // One row that must never be gathered: its number lies after both range ends used below,
        // and its March date lies outside the January period of WSACHK.
        data << QVariantMap{{"docuno", "2016020101"}, {"cdate", QDate(2016, 3, 1)}};
        pv().finame = type;
        folder.workTable(store::TableDef(type, {C("docuno", 10), store::FieldDef::date("cdate")}), data);
        folder.writeLayout(styleFolder(c.style), type, documentLayout({}, {QStringLiteral("docuno")}));
        global(QStringLiteral("ss_docu")) = QStringLiteral("2016010101");
        global(QStringLiteral("ll_docu")) = type == u"GCRE" ? QStringLiteral("2016019999") : QStringLiteral("2016010101");

        prt_docu(kPreview);

        ASSERT_EQ(out.runs.size(), 1u) << "one report per document; GCRE prints its range as one";
        // Counted while the report was being shown, so it is the number of rows the report really
        // had, not what was left in the slot afterwards.
        EXPECT_EQ(out.runs[0].workingCopyRows, c.printed);
        EXPECT_TRUE(out.runs[0].request.zoom) << "the preview opens maximised";
        EXPECT_TRUE(out.pauses.empty()) << "no pause after a preview";
    }
}

TEST_F(MultiRowTest, EachDocumentOfTheRangePrintsItsOwnRowsUnderItsNumber)
{
    // Rows of 2, 3 and 1 for three numbers, with the range ending at the second. The uneven counts
    // make it visible if rows of one document slip into another.
    QList<QVariantMap> data;
    for (const char *n : {"2016010101", "2016010101", "2016010102", "2016010102", "2016010102", "2016010103"})
        data << QVariantMap{{"docuno", n}, {"ctime", "0800"}};
    pv().finame = QStringLiteral("RCHK");
    program.workTable(store::TableDef(QStringLiteral("RCHK"), {C("docuno", 10), C("ctime", 4), C("cno", 4)}), data);
    layout(QStringLiteral("RCHK"), {QStringLiteral("docuno"), QStringLiteral("ctime")});
    global(QStringLiteral("p_copy")) = 2;
    range(QStringLiteral("2016010101"), QStringLiteral("2016010102"));

    prt_docu(kPrinter);

    EXPECT_EQ(form.recomputed, QStringList({"2016010101", "2016010102"}));
    EXPECT_EQ(printedDocuments(), QStringList({"2016010101", "2016010101", "2016010102", "2016010102"}));
    EXPECT_EQ(output.pauses, std::vector<int>(4, 500)) << "a pause after each printer run";
    EXPECT_FALSE(output.runs[0].request.zoom);
    // With two copies each, runs 0 and 1 are the first document and run 2 is the first copy of the
    // second. Its 3 rows are filled to a page of 5, hence two fillers.
    const QStringList second = output.runs[2].allTexts();
    EXPECT_EQ(second.count(QStringLiteral("0800")), 3) << "the three rows of the second document";
    EXPECT_EQ(second.count(QStringLiteral("2459")), 2) << "and two filler rows";
}

TEST_F(MultiRowTest, FillerRowsOfRchkAndMtruck)
{
    multiRowTable(QStringLiteral("RCHK"), 2);
    range(QStringLiteral("2016010101"), QStringLiteral("2016010101"));
    prt_docu(kPreview);
    ASSERT_EQ(copy().count(), 5);
    // Rows 0 and 1 keep their own time and number; rows 2 to 4 are fillers with fixed values,
    // which in this type also sort after the real rows.
    for (int i = 0; i < 5; ++i) {
        copy().goPosition(i);
        EXPECT_EQ(copy().text(u"ctime"), i < 2 ? QStringLiteral("0930") : QStringLiteral("2459")) << i;
        EXPECT_EQ(copy().text(u"cno"), i < 2 ? QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0'))
                                             : QStringLiteral("9999"))
            << i;
    }

    output.runs.clear();
    // Slot 1 and the working copy are closed before RCHK is dropped, and the second half then
    // opens both again for MTRUCK.
    shell::session().close(1);
    shell::session().close(kWorkingCopySlot);
    program.kdbf->dropTable(u"RCHK");
    multiRowTable(QStringLiteral("MTRUCK"), 3);
    range(QStringLiteral("2016010101"), QStringLiteral("2016010101"));
    prt_docu(kPreview);
    ASSERT_EQ(copy().count(), 18);
    // Three rows fill a page of 18, so the last row is a filler. It repeats the remark, tester and
    // two dates of the document, while its cno stays empty.
    copy().last();
    EXPECT_EQ(copy().text(u"bigo"), QStringLiteral("비고"));
    EXPECT_EQ(copy().text(u"man"), QStringLiteral("시험자"));
    EXPECT_EQ(copy().date(u"ndate"), QDate(2016, 1, 1));
    EXPECT_EQ(copy().date(u"ndate1"), QDate(2016, 1, 2));
    EXPECT_EQ(copy().text(u"cno"), QString()) << "only the four fields are carried";
}

TEST_F(MultiRowTest, FillerRowsNeverReachTheStoredTable)
{
    multiRowTable(QStringLiteral("DONG"), 2);
    range(QStringLiteral("2016010101"), QStringLiteral("2016010101"));
    prt_docu(kPreview);
    EXPECT_EQ(copy().count(), 5);
    // The copy has grown to five rows, but the table still has two of each document. Fillers
    // written to the table would be gathered as real rows by the next print.
    EXPECT_EQ(program.kdbf->count(u"DONG"), 4) << "two rows of each document, as stored";
}

// The walk goes on after the rows the document has in slot 1, whatever the stored table held
// when it was gathered: rows whose save still waits for the lock, or a row another
// workstation added, neither print a document twice nor skip the next one.
TEST_F(MultiRowTest, EveryDocumentOfTheRangePrintsOnceWhateverItsStoredRows)
{
    QList<QVariantMap> data;
    for (const char *n : {"2016010101", "2016010101", "2016010102", "2016010103", "2016010103"})
        data << QVariantMap{{"docuno", n}, {"ctime", "0800"}};
    pv().finame = QStringLiteral("RCHK");
    store::Cursor &work =
        program.workTable(store::TableDef(QStringLiteral("RCHK"), {C("docuno", 10), C("ctime", 4), C("cno", 4)}), data);
    layout(QStringLiteral("RCHK"), {QStringLiteral("docuno"), QStringLiteral("ctime")});
    // Another workstation adds a row to the first document; this one has a row of the third
    // waiting to be saved.
    store::Cursor &other = shell::session().open(20, *program.kdbf, QStringLiteral("RCHK"), QStringLiteral("other"));
    other.append();
    other.setValue(u"docuno", QStringLiteral("2016010101"));
    // Now stored rows and slot 1 disagree both ways. The first document has three rows stored but
    // two in slot 1, so stepping by the stored count would skip 2016010102. The third has one more
    // row in slot 1 than stored, so stepping by the stored count would print it twice.
    work.append();
    work.setValue(u"docuno", QStringLiteral("2016010103"));
    shell::session().select(1);
    range(QStringLiteral("2016010101"), QStringLiteral("2016010103"));

    prt_docu(kPreview);

    EXPECT_EQ(printedDocuments(), QStringList({"2016010101", "2016010102", "2016010103"}));
}

TEST(DongVerdict, RowsAndDocument)
{
    // In the cases with a document verdict five rows are judged; in the two without one only four
    // are. So "four rows" has no j_pan in spite of its 부적합, while the row itself still shows the
    // failure. The failing word is expected with a blank at its end, in j_pan as in s_pa.
    const struct {
        const char *name;
        std::vector<const char *> pa19;  // one item verdict per row
        const char *man;                 // the tester of every row
        const char *j_pan;
        std::vector<const char *> s_pa;
    } cases[] = {
        {"all pass", {"적  합", "적  합", "적  합", "적  합", "적  합"}, "", "적  합",
         {"적  합", "적  합", "적  합", "적  합", "적  합"}},
        {"one 부적합", {"적  합", "부적합", "적  합", "적  합", "", "적  합"}, "", "부적합 ",
         {"적  합", "부적합 ", "적  합", "적  합", "", "적  합"}},
        // A batch nothing of which was judged has no verdict, and the document waits for it.
        {"a row not judged", {"적  합", "적  합", "", "적  합", "적  합"}, "", "", {"적  합", "적  합", "", "적  합", "적  합"}},
        // Only the item verdicts count: a tester called 합 lies inside the word and fails nothing.
        {"a tester named 합", {"적  합", "적  합", "적  합", "적  합", "적  합"}, "합", "적  합",
         {"적  합", "적  합", "적  합", "적  합", "적  합"}},
        {"four rows", {"적  합", "부적합", "적  합", "적  합"}, "", "", {"적  합", "부적합 ", "적  합", "적  합"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        CapturingOutput out;
        StandInForm f;
        pv().인쇄양식 = 1;
        pv().prt_jong = 2;
        pv().finame = QStringLiteral("DONG");
        QList<QVariantMap> data;
        // Only the first row gets a plant line, so a 2 in the later rows of the working copy must
        // have been carried down from it.
        for (std::size_t i = 0; i < c.pa19.size(); ++i)
            data << QVariantMap{{"docuno", "2016010101"}, {"bp", i == 0 ? "2" : ""}, {"pa19", QString::fromUtf8(c.pa19[i])},
                                {"man", QString::fromUtf8(c.man)}};
        folder.workTable(store::TableDef(QStringLiteral("DONG"), {C("docuno", 10), C("bp", 2), C("s_pa", 8),
                                                                  N("cntnum", 3), C("pa19", 8), C("man", 20)}),
                         data);
        folder.writeLayout(QStringLiteral("print"), QStringLiteral("DONG"),
                           documentLayout({QStringLiteral("j_pan")}, {QStringLiteral("s_pa")}));
        global(QStringLiteral("ss_docu")) = QStringLiteral("2016010101");
        global(QStringLiteral("ll_docu")) = QStringLiteral("2016010101");

        prt_docu(kPreview);

        EXPECT_EQ(global(QStringLiteral("j_pan")).text(), QString::fromUtf8(c.j_pan));
        store::Cursor &rows = shell::session().slot(kWorkingCopySlot);
        // Goes through the rows given in the case only. With four rows the page is still filled to
        // five, and that filler is not checked here.
        for (std::size_t i = 0; i < c.s_pa.size(); ++i) {
            rows.goPosition(int(i));
            EXPECT_EQ(rows.text(u"s_pa"), QString::fromUtf8(c.s_pa[i])) << "row " << i;
            EXPECT_EQ(rows.text(u"bp"), QStringLiteral("2")) << "the plant line of the first row";
            EXPECT_EQ(rows.number(u"cntnum"), double(i + 1));
        }
        ASSERT_EQ(out.runs.size(), 1u);
        if (*c.j_pan) {
            EXPECT_TRUE(out.runs[0].allTexts().contains(QString::fromUtf8(c.j_pan))) << "the layout prints j_pan";
        }
    }
}

TEST_F(MultiRowTest, NumberWithADashEndsTheWalk)
{
    // The dashed number sorts between the other two. 2016010103 is within the range but is not
    // printed, so the walk stops at the dash rather than stepping over it. The field is 14 wide to
    // hold the longer number.
    QList<QVariantMap> data{{{"docuno", "2016010101"}}, {{"docuno", "2016010102-1"}}, {{"docuno", "2016010103"}}};
    pv().finame = QStringLiteral("DONG");
    program.workTable(store::TableDef(QStringLiteral("DONG"), {C("docuno", 14)}), data);
    layout(QStringLiteral("DONG"));
    range(QStringLiteral("2016010101"), QStringLiteral("2016010103"));
    prt_docu(kPreview);
    EXPECT_EQ(printedDocuments(), QStringList{QStringLiteral("2016010101")});
}

// --- back pages ---------------------------------------------------------------------------

TEST_F(DriverTest, BackPageTwinPrintsTheExtractRowsOfOneNumber)
{
    store::Database &kdbf = *program.kdbf;
    kdbf.createTable(store::TableDef(QStringLiteral("in_yuhae"), {C("docuno", 10), C("agg", 20)}));
    store::Cursor &extract = shell::session().open(kExtractSlot, kdbf, QStringLiteral("in_yuhae"));
    // The two rows of 2016010101 are kept apart by another number, so the rows have to be picked
    // by number; reading on until the number changes would find only one.
    for (const char *n : {"2016010101", "2016010102", "2016010101"}) {
        extract.append();
        extract.setValue(u"docuno", QString::fromUtf8(n));
    }
    layout(QStringLiteral("yuhae"));
    pv().finame = QStringLiteral("yuhae");
    pv().top_margin = 500;  // no margin shift on back pages

    prt_docu1(kPreview, QString());
    EXPECT_TRUE(output.runs.empty()) << "an empty number prints nothing";

    global(QStringLiteral("p_copy")) = 2;
    // The blanks around the number are deliberate: it has to be trimmed before it is compared and
    // printed, or p_docu would not count among the three texts below.
    prt_docu1(kPreview, QStringLiteral(" 2016010101 "));
    ASSERT_EQ(output.runs.size(), 2u);
    EXPECT_EQ(output.runs[0].allTexts().count(QStringLiteral("2016010101")), 3) << "p_docu and its two rows";
    EXPECT_FALSE(output.runs[0].allTexts().contains(QStringLiteral("2016010102")));
    EXPECT_TRUE(output.runs[0].request.zoom);
    EXPECT_EQ(output.pauses, std::vector<int>({500, 500}));
    // The working layout equals its source record for record although top_margin is 500, so back
    // pages take no shift.
    EXPECT_TRUE(report::Layout::load(workingLayoutPath())->records ==
                report::Layout::load(program.folder.file("print/yuhae.json"))->records);

    output.pauses.clear();
    global(QStringLiteral("p_copy")) = 1;
    pv().인쇄양식 = 3;
    layout(QStringLiteral("yuhae"), {QStringLiteral("docuno")}, QStringLiteral("print_k"));
    prt_docu1(kPrinter, QStringLiteral("2016010102"));
    // A back page sent to the printer is followed by a pause of 1500 ms, against 500 after a
    // preview.
    EXPECT_EQ(output.pauses, std::vector<int>({1500}));
    EXPECT_EQ(pv().foldername.text(), QStringLiteral("print_k"));
}

TEST(FilledRowCount, WholePages)
{
    // The count goes up to the next multiple of perPage: 13 at 12 a page gives 24, and 41 at 20
    // gives 60. No rows still give one full page, and a perPage of 0 means no filling, so 7 stays
    // 7.
    const struct {
        int rows, perPage, filled;
    } cases[] = {{0, 5, 5}, {1, 5, 5}, {5, 5, 5}, {6, 5, 10}, {11, 5, 15}, {13, 12, 24}, {41, 20, 60}, {7, 0, 7}};
    for (const auto &c : cases)
        EXPECT_EQ(filledRowCount(c.rows, c.perPage), c.filled) << c.rows << " / " << c.perPage;
    // The type is found whatever its case. DONG1 has no count of its own and gets 0, so it is not
    // taken for DONG, which it begins with.
    EXPECT_EQ(rowsPerPage(u"nhjbhap", 3), 12);
    EXPECT_EQ(rowsPerPage(u"DONG1", 1), 0) << "each type takes the count of its own line";
}

}  // namespace
