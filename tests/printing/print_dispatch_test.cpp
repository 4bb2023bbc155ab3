// The dispatch of print_docu, the quick print from the controls of the open form,
// printpreview with the approval boxes of the settings row, the quick print of a real test
// form read back from PDF, and pdf_print.
#include "documents/TestForm.h"
#include "documents/document_hooks.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "platform/text/number_text.h"
#include "printing_test_util.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;

namespace {

// Turns the chosen driver into text, so that a mismatch in the table below is reported by name
// rather than as an enum number. The "?" after the switch is reached by a value outside the named
// enumerators. It matches no expected name, so such a value fails the comparison.
const char *driverName(PrintDriver d)
{
    switch (d) {
    case PrintDriver::Jaje: return "prt_jaje";
    case PrintDriver::Mdes: return "prt_mdes";
    case PrintDriver::Xrsd: return "prt_xrsd";
    case PrintDriver::Hjb: return "prt_hjb";
    case PrintDriver::Pyun: return "prt_pyun";
    case PrintDriver::AcceptanceBundle: return "bundle";
    case PrintDriver::Docu: return "prt_docu";
    }
    return "?";
}

TEST(Dispatch, TypeStyleAndFieldMixFormChooseDriverAndLayout)
{
    // name, style and hForm are the input; driver and finame are the expected choice. finame is
    // the name the driver goes on with and can differ from the input: HJBHAP in style 1 becomes
    // HJBHAP3, HJBHAP1 or HJBHAP2 for hForm 1, 2 or 3. Lower case chooses the same driver as upper
    // case. An unmapped name keeps its spelling (jajem), while a mapped one takes that of the
    // mapping (hjbhap with 3 gives HJBHAP2).
    const struct {
        const char *name;
        int style;
        int hForm;
        const char *driver;
        const char *finame;
    } cases[] = {
        {"JAJE1", 1, 1, "prt_jaje", "JAJE1"},
        {"jajem", 2, 1, "prt_jaje", "jajem"},
        {"MDESIGN", 1, 1, "prt_mdes", "MDESIGN"},
        {"mdesign2", 3, 1, "prt_mdes", "mdesign2"},
        {"XRSCHART", 1, 1, "prt_xrsd", "XRSCHART"},
        {"HJBHAP", 2, 1, "prt_hjb", "HJBHAP"},     // styles 2 and 3 take every HJBHAP type
        {"HJBHAP", 3, 2, "prt_hjb", "HJBHAP"},
        {"XHJBHAP", 3, 1, "prt_hjb", "HJBHAP"},
        {"NHJBHAP", 3, 1, "prt_hjb", "HJBHAP"},    // as the print dialog prints it
        {"NHJBHAP", 2, 1, "prt_hjb", "HJBHAP"},
        {"NHJBHAP", 1, 2, "prt_docu", "NHJBHAP"},  // style 1: its own layout
        {"HJBHAP", 1, 1, "prt_hjb", "HJBHAP3"},    // style 1 by H_양식, as printed
        {"HJBHAP", 1, 2, "prt_hjb", "HJBHAP1"},
        {"hjbhap", 1, 3, "prt_hjb", "HJBHAP2"},
        {"HJBHAP", 1, 0, "prt_docu", "HJBHAP"},    // no H_양식 line matches
        {"PYUN", 1, 1, "prt_pyun", "PYUN"},
        {"pyun2", 3, 1, "prt_pyun", "pyun2"},
        {"GRADE5", 1, 1, "bundle", "GRADE5"},
        {"grade25", 2, 1, "bundle", "grade25"},
        {"NEWGRADE", 1, 1, "bundle", "NEWGRADE"},  // contains GRADE
        {"NEWGR5", 1, 1, "prt_docu", "NEWGR5"},
        {"DONG", 3, 1, "prt_docu", "DONG"},
        {"jumto", 1, 1, "prt_docu", "jumto"},
    };
    for (const auto &c : cases) {
        const DispatchChoice d = dispatchFor(QString::fromUtf8(c.name), c.style, c.hForm);
        // Non-fatal checks, with the input in the message: a wrong row names itself and the
        // remaining rows still run.
        EXPECT_STREQ(driverName(d.driver), c.driver) << c.name << " style " << c.style << " H " << c.hForm;
        EXPECT_EQ(d.finame, QString::fromUtf8(c.finame)) << c.name << " style " << c.style << " H " << c.hForm;
    }

    // The layout prt_docu then copies.
    const struct {
        // Two steps are chained here: dispatchFor gives finame, and layoutNameFor turns it into
        // the layout to copy. STREP in style 1 ends as STREP3 and in style 2 stays STREP; GULPYO2
        // with the coarse flag gets a 1 appended and becomes GULPYO21.
        const char *name;
        int style;
        int coarse;
        const char *layout;
    } layouts[] = {
        {"STREP", 1, 0, "STREP3"},     {"STREP", 2, 0, "STREP"},    {"GULPYO2", 1, 1, "GULPYO21"},
        {"GULPYO2", 2, 0, "GULPYO2"},  {"NHJBHAP", 1, 0, "NHJBHAP"}, {"GRADE25", 1, 0, "GRADE25"},
    };
    for (const auto &c : layouts) {
        const DispatchChoice d = dispatchFor(QString::fromUtf8(c.name), c.style, 1);
        // The bundle is accepted beside Docu because its summaries are also printed by prt_docu,
        // so their layout name goes the same way.
        EXPECT_TRUE(d.driver == PrintDriver::Docu || d.driver == PrintDriver::AcceptanceBundle) << c.name;
        EXPECT_EQ(layoutNameFor(d.finame, c.style, c.coarse), QString::fromUtf8(c.layout)) << c.name;
    }
}

TEST(DefaultOutput, MultiRowPreviewOpensMaximisedAndModal)
{
    ProgramFolder program;
    StandInForm form;
    pv().finame = QStringLiteral("DONG");
    pv().prt_jong = 2;
    program.workTable(store::TableDef(QStringLiteral("DONG"), {C("docuno", 10)}), {{{"docuno", "2016010101"}}});
    program.writeLayout(QStringLiteral("print"), QStringLiteral("DONG"), documentLayout({}, {QStringLiteral("docuno")}));
    // prt_docu takes its range from these two globals, the first and the last number. The same
    // number in both prints one document.
    global(QStringLiteral("ss_docu")) = QStringLiteral("2016010101");
    global(QStringLiteral("ll_docu")) = QStringLiteral("2016010101");

    // Filled in by the timer while the preview is open and checked after prt_docu has returned,
    // when the window is already closed.
    bool maximised = false;
    QString title;
    // The modal preview holds prt_docu in its own event loop, so the window has to be inspected
    // and closed from inside that loop. The timer repeats because no modal widget may exist yet at
    // the first ticks. Without the close the call would not return and the test would hang.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *preview = QApplication::activeModalWidget()) {
            maximised = preview->windowState().testFlag(Qt::WindowMaximized);
            title = preview->windowTitle();
            preview->close();
        }
    });
    poll.start(5);
    prt_docu(kPreview);
    EXPECT_TRUE(maximised);
    EXPECT_FALSE(title.isEmpty());
}

// A stand-in form with the quick-print controls, over one-record documents.
class QuickPrintTest : public ::testing::Test {
protected:
    // Gives the form the controls of the quick print under their object names: the two range
    // boxes, the blank form count and the copy type. They are children of the form, which deletes
    // them. The blank count starts at 0, so a test prints filled documents unless it sets another
    // count.
    void SetUp() override
    {
        for (const char *name : {"부터", "까지", "빈양식"}) {
            auto *box = new QLineEdit(&form);
            box->setObjectName(QString::fromUtf8(name));
        }
        auto *copyType = new QComboBox(&form);
        copyType->setObjectName(QStringLiteral("BalSong"));
        // The order counts, since the tests choose by index: 0 is the approval copy, 1 the sending
        // copy.
        copyType->addItems({QStringLiteral("결재용 양식"), QStringLiteral("발송용 양식")});
        set("빈양식", "0");
    }

    void set(const char *control, const char *value)
    {
        // The control must be one of the line edits made in SetUp: the result of findChild is used
        // without a null check.
        form.findChild<QLineEdit *>(QString::fromUtf8(control))->setText(QString::fromUtf8(value));
    }
    QString shown(const char *control) { return form.findChild<QLineEdit *>(QString::fromUtf8(control))->text(); }

    // Makes the type current through finame and creates its table with the document number as the
    // single field. The layouts are written separately, so a test can leave them out.
    void documents(const QString &type, const QStringList &numbers)
    {
        QList<QVariantMap> rows;
        for (const QString &n : numbers)
            rows << QVariantMap{{"docuno", n}};
        pv().finame = type;
        program.workTable(store::TableDef(type, {C("docuno", 10)}), rows);
    }

    // The label is text printed on the page. With a different label in each layout, a test can
    // tell from the captured texts which one was used.
    void layout(const QString &style, const QString &name, const QString &label)
    {
        program.writeLayout(style, name, labelledLayout(label));
    }

    QStringList printed() const { return output.printedNumbers(); }

    // Members are destroyed in reverse order, so the form goes first, while the output and the
    // program folder it works with still exist. Keep the form last.
    ProgramFolder program;
    CapturingOutput output;
    StandInForm form;
};

TEST_F(QuickPrintTest, ReversedRangePrintsTheSameDocumentsAscending)
{
    documents(QStringLiteral("jumto"), {"2016010101", "2016010102", "2016010103"});
    layout(QStringLiteral("print"), QStringLiteral("jumto"), QStringLiteral("기본"));
    set("부터", "2016010103");
    set("까지", "2016010102");
    // Without a dialog the range comes from the boxes of the form. 2016010103 to 2016010102 is
    // turned round before it reaches the globals, so ss_docu holds the lower number; 2016010101
    // lies outside and must not appear.
    print_docu(nullptr, 0);
    EXPECT_EQ(printed(), QStringList({"2016010102", "2016010103"}));
    EXPECT_EQ(global(QStringLiteral("ss_docu")).text(), QStringLiteral("2016010102"));
    EXPECT_EQ(global(QStringLiteral("ll_docu")).text(), QStringLiteral("2016010103"));
    for (const PrintRun &r : output.runs)
        EXPECT_EQ(r.request.prtView, kPreview) << "the quick print always previews";
}

// A range box left empty is no "from the first document of the table": the other number is
// the whole range, and with both empty nothing prints (every document would otherwise be
// recomputed, saved and previewed).
TEST_F(QuickPrintTest, EmptyRangeBoxTakesTheOtherNumber)
{
    documents(QStringLiteral("jumto"), {"2016010101", "2016010102", "2016010103", "2016010104"});
    layout(QStringLiteral("print"), QStringLiteral("jumto"), QStringLiteral("기본"));
    const struct {
        const char *from;
        const char *to;
        QStringList printed;
    } cases[] = {
        {"2016010103", "", {"2016010103"}},
        {"", "2016010102", {"2016010102"}},
        {"  ", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.to);
        // The captured runs pile up over the loop and are cleared for each case. form.recomputed
        // is left to grow, because the check after the loop needs the record of all three cases.
        output.runs.clear();
        set("부터", c.from);
        set("까지", c.to);
        print_docu(nullptr, 0);
        EXPECT_EQ(printed(), c.printed);
    }
    // One recompute for each of the two printed documents, in the order of the cases. The case
    // with blanks in one box and nothing in the other adds none, which shows that it stops before
    // documents are touched and not just before the output.
    EXPECT_EQ(form.recomputed, QStringList({"2016010103", "2016010102"}));
}

TEST_F(QuickPrintTest, BlankFormCountGivesOneBlankPreviewPerDocument)
{
    documents(QStringLiteral("jumto"), {"2016010101", "2016010102"});
    layout(QStringLiteral("print"), QStringLiteral("jumto"), QStringLiteral("기본"));
    set("부터", "2016010101");
    set("까지", "2016010102");
    set("빈양식", "3");
    print_docu(nullptr, 0);
    // Two documents and a count of 3 give two runs, not six: the count is kept in the print
    // globals and does not multiply the previews. The size is checked first because the loop below
    // would pass without a single check on an empty list.
    ASSERT_EQ(output.runs.size(), 2u);
    EXPECT_EQ(pv().빈양식인쇄매수.integer(), 3);
    for (const PrintRun &r : output.runs)
        EXPECT_FALSE(r.allTexts().contains(r.p_docu)) << "blank: the number is not printed";
}

TEST_F(QuickPrintTest, StyleByTheLayoutsPresent)
{
    // The folders print, print_j and print_k stand for styles 1, 2 and 3. The cases fix which one
    // wins when two hold a layout: print_k goes before print, but print goes before print_j.
    const struct {
        std::vector<const char *> folders;
        int style;
        const char *label;
    } cases[] = {
        {{"print", "print_k"}, 3, "print_k"},
        {{"print_j"}, 2, "print_j"},
        {{"print", "print_j"}, 1, "print"},
    };
    for (const auto &c : cases) {
        // Folder, output and form are made anew for each case, so a layout written for one case
        // cannot decide the style of the next. The runs are therefore read from the local out, not
        // from the output of the fixture.
        ProgramFolder folder;
        CapturingOutput out;
        StandInForm f;
        for (const char *name : {"부터", "까지"}) {
            auto *box = new QLineEdit(QStringLiteral("2016010101"), &f);
            box->setObjectName(QString::fromUtf8(name));
        }
        pv().finame = QStringLiteral("jumto");
        folder.workTable(store::TableDef(QStringLiteral("jumto"), {C("docuno", 10)}), {{{"docuno", "2016010101"}}});
        for (const char *style : c.folders) {
            // The record is built by hand with the folder name as its text, so the printed page
            // itself says which folder the layout came from.
            report::Layout l = documentLayout({}, {});
            report::Record r;
            r.objtype = report::kLabel;
            r.expr = QString::fromUtf8(style);
            r.vpos = 8000;
            r.height = 700;
            r.width = 8000;
            l.records.push_back(r);
            // The layout is written as JUMTO while the type is jumto: the search must find it
            // whatever the case of the letters.
            folder.writeLayout(QString::fromUtf8(style), QStringLiteral("JUMTO"), l);
        }
        print_docu(nullptr, 0);
        EXPECT_EQ(pv().인쇄양식.integer(), c.style);
        EXPECT_EQ(pv().foldername.text(), QString::fromUtf8(c.label));
        ASSERT_EQ(out.runs.size(), 1u);
        EXPECT_TRUE(out.runs[0].allTexts().contains(QString::fromUtf8(c.label)));
    }
}

TEST_F(QuickPrintTest, TypeWithoutLayoutsKeepsItsStyleAndTheCopyFails)
{
    documents(QStringLiteral("jumto"), {"2016010101"});
    set("부터", "2016010101");
    set("까지", "2016010101");
    // Style 2 is set beforehand so that the checks can tell a kept style from a default of 1. With
    // no layout to choose by, the style stays 2 and the folder follows it to print_j. Both are
    // already set when the missing layout raises the error.
    pv().인쇄양식 = 2;
    EXPECT_THROW(print_docu(nullptr, 0), shell::AppError);
    EXPECT_EQ(pv().인쇄양식.integer(), 2);
    EXPECT_EQ(pv().foldername.text(), QStringLiteral("print_j"));
}

TEST_F(QuickPrintTest, RefusedStyleStopsEveryPrint)
{
    documents(QStringLiteral("jumto"), {"2016010101"});
    layout(QStringLiteral("print"), QStringLiteral("jumto"), QStringLiteral("기본"));
    set("부터", "2016010101");
    set("까지", "2016010101");
    // print_ok at 0 stops both entry points. The same print with print_ok at 1 then gives one run,
    // which proves that documents, layout and range were in order and that the flag alone held the
    // print back.
    pv().print_ok = 0;
    print_docu(nullptr, 0);
    printpreview();
    EXPECT_TRUE(output.runs.empty());
    pv().print_ok = 1;
    print_docu(nullptr, 0);
    EXPECT_EQ(output.runs.size(), 1u);
}

TEST_F(QuickPrintTest, SurfaceWaterSheetPrintsTheCoarsePageWhenChosen)
{
    documents(QStringLiteral("GULPYO2"), {"2016010101"});
    layout(QStringLiteral("print"), QStringLiteral("GULPYO2"), QStringLiteral("잔골재면"));
    layout(QStringLiteral("print"), QStringLiteral("GULPYO21"), QStringLiteral("굵은골재면"));
    // The box belongs to this type alone and is therefore added here and not in SetUp. Index 0
    // prints the layout GULPYO2, index 1 the layout GULPYO21.
    auto *choice = new QComboBox(&form);
    choice->setObjectName(QStringLiteral("GulJan"));
    choice->addItems({QStringLiteral("잔골재 표면수"), QStringLiteral("굵은골재 표면수")});
    set("부터", "2016010101");
    set("까지", "2016010101");

    print_docu(nullptr, 0);
    EXPECT_EQ(pv().잔골재인쇄.integer(), 1);
    EXPECT_EQ(pv().굵은골재인쇄.integer(), 0);
    choice->setCurrentIndex(1);
    // The type is named again so that the second print starts from GULPYO2, whatever name the
    // first one left in finame.
    pv().finame = QStringLiteral("GULPYO2");
    print_docu(nullptr, 0);
    EXPECT_EQ(pv().굵은골재인쇄.integer(), 1);
    ASSERT_EQ(output.runs.size(), 2u);
    EXPECT_TRUE(output.runs[0].allTexts().contains(QStringLiteral("잔골재면")));
    EXPECT_TRUE(output.runs[1].allTexts().contains(QStringLiteral("굵은골재면")));
}

TEST_F(QuickPrintTest, DriversOfOtherFamiliesAreReachedThroughTheDispatch)
{
    QStringList calls;
    PrintDrivers &d = printDrivers();
    // d refers to the shared driver table, so the replacements below hold for the whole process.
    // The copy is put back at the end of the test, because the lambdas refer to the local list
    // calls and must not outlive it. A fatal assertion in between would return before that, so use
    // the EXPECT forms here.
    const PrintDrivers saved = d;
    d.prt_hjb = [&](int view) { calls << QStringLiteral("hjb %1 %2").arg(pv().finame.text()).arg(view); };
    d.prt_mdes = [&](int view) { calls << QStringLiteral("mdes %1 %2").arg(pv().finame.text()).arg(view); };
    d.prt_jaje = [&](int) { calls << QStringLiteral("jaje"); };
    // Both numbers are joined without a separator: the range 2016010101 to 2016010102 is logged as
    // "data5 20160101012016010102".
    d.prt_data5 = [&](const QString &from, const QString &to) { calls << QStringLiteral("data5 ") + from + to; };
    d.prt_data25 = [&](const QString &, const QString &) { calls << QStringLiteral("data25"); };
    d.insu_backprt = [&](const QString &type, int view) {
        calls << QStringLiteral("back %1 %2 %3").arg(type, pv().o_finame.text()).arg(view);
    };

    set("부터", "2016010101");
    set("까지", "2016010101");
    pv().finame = QStringLiteral("HJBHAP");
    // The driver must already see the mapped name: HJBHAP with form 2 is logged as HJBHAP1,
    // followed by the view 2.
    pv().H_양식 = 2;
    print_docu(nullptr, 0);
    EXPECT_EQ(calls.takeFirst(), QStringLiteral("hjb HJBHAP1 2"));

    // MDESIGN7 reaches its driver as MDESIGN, and the boxes are set to 00000 and 99999. The
    // globals were filled before that and keep the real number. A later print that needs a range
    // has to fill the boxes again, as the bundle below does.
    pv().finame = QStringLiteral("MDESIGN7");
    print_docu(nullptr, 0);
    EXPECT_EQ(calls.takeFirst(), QStringLiteral("mdes MDESIGN 2"));
    EXPECT_EQ(shown("부터"), QStringLiteral("00000"));
    EXPECT_EQ(shown("까지"), QStringLiteral("99999"));
    EXPECT_EQ(global(QStringLiteral("ss_docu")).text(), QStringLiteral("2016010101"))
        << "the range already taken stays";

    pv().finame = QStringLiteral("JAJEM");
    print_docu(nullptr, 0);
    EXPECT_EQ(calls.takeFirst(), QStringLiteral("jaje"));

    // The acceptance bundle: the summaries through prt_docu, then their attached tests.
    set("부터", "2016010101");
    set("까지", "2016010102");
    documents(QStringLiteral("GRADE5"), {"2016010101", "2016010102"});
    layout(QStringLiteral("print"), QStringLiteral("GRADE5"), QStringLiteral("잔골재 인수"));
    print_docu(nullptr, 0);
    EXPECT_EQ(printed(), QStringList({"2016010101", "2016010102"}));
    // The earlier entries were taken out one by one, so the list holds the bundle's calls alone.
    // Comparing it whole also fixes the order, data5 before insu_backprt, and shows that data25 is
    // not called for GRADE5.
    EXPECT_EQ(calls, QStringList({"data5 20160101012016010102", "back GRADE5 GRADE5 2"}));
    d = saved;
}

TEST_F(QuickPrintTest, FromThePrintDialogCopiesOrBlankForms)
{
    documents(QStringLiteral("jumto"), {"2016010101", "2016010102"});
    layout(QStringLiteral("print"), QStringLiteral("jumto"), QStringLiteral("기본"));
    // The range is given backwards, with two copies and no blank forms. The expected list shows it
    // turned round and the copies kept together by document: 01, 01, 02, 02 and not 01, 02, 01,
    // 02.
    PrintDialogChoice dialog{QStringLiteral("2016010102"), QStringLiteral("2016010101"), 2, 0};
    print_docu(&dialog, 1);
    EXPECT_EQ(printed(), QStringList({"2016010101", "2016010101", "2016010102", "2016010102"}));

    output.runs.clear();
    // With blank forms the count of 3 takes the place of the two copies: 2 documents times 3 make
    // 6 runs, not 12. This differs from the quick print, where a count of 3 still gives one run
    // per document. The count is set both in the dialog choice and in the print globals.
    dialog.blankForms = 3;
    pv().빈양식인쇄매수 = 3;
    pv().finame = QStringLiteral("jumto");
    print_docu(&dialog, 1);
    EXPECT_EQ(output.runs.size(), 6u) << "the dialog makes as many blank copies as its count says";
}

TEST_F(QuickPrintTest, PrintPreviewTakesCopyTypeAndOffsetsFromTheSettingsRow)
{
    documents(QStringLiteral("jumto"), {"2016010101"});
    layout(QStringLiteral("print"), QStringLiteral("jumto"), QStringLiteral("기본"));
    // The settings row is appended to slot 40 and found by seo, again without regard to case
    // (JUMTO for jumto). no1 is the number of approval boxes, and man1 and man2 are their
    // captions.
    store::Cursor &seo = shell::session().slot(40);
    seo.append();
    seo.setValue(u"seo", QStringLiteral("JUMTO"));
    seo.setValue(u"no1", 2);
    seo.setValue(u"man1", QStringLiteral("작성"));
    seo.setValue(u"man2", QStringLiteral("승인"));
    seo.setValue(u"prt_type", 1);
    seo.setValue(u"t1_margin", 400);
    seo.setValue(u"t2_margin", 100);
    // The horizontal offset comes from this text field, leading blanks ignored, and gives 150.
    // t2_margin is set to a different number, 100, so that a mix-up of the two would show.
    seo.setValue(u"prtmodel", QStringLiteral("  150"));
    set("부터", "2016010101");
    set("까지", "2016010101");
    pv().finame = QStringLiteral("jumto");

    printpreview();
    EXPECT_EQ(pv().결재용.integer(), 1);
    EXPECT_EQ(pv().결재칸수.integer(), 2);
    EXPECT_EQ(pv().top_margin.number(), 400);
    EXPECT_EQ(pv().hor_margin.number(), 150);
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_TRUE(output.runs[0].allTexts().contains(QStringLiteral("작성")));

    // The settings row still asks for two boxes, yet the sending copy must set the number to 0. A
    // count left over from the approval copy before would print the boxes.
    form.findChild<QComboBox *>(QStringLiteral("BalSong"))->setCurrentIndex(1);
    pv().finame = QStringLiteral("jumto");
    printpreview();
    EXPECT_EQ(pv().결재용.integer(), 0);
    EXPECT_EQ(pv().발송용.integer(), 1);
    EXPECT_EQ(pv().결재칸수.integer(), 0);
    ASSERT_EQ(output.runs.size(), 2u);
    EXPECT_FALSE(output.runs[1].allTexts().contains(QStringLiteral("작성"))) << "a sending copy has no boxes";
}

TEST_F(QuickPrintTest, PdfOfTheWorkingLayoutGoesOnWithThePageNumbers)
{
    // Must come first, while neither a working layout nor a located one exists; the print further
    // down creates the working layout that pdf_print uses.
    EXPECT_EQ(pdf_print(), QString()) << "no working layout and none located: nothing";

    documents(QStringLiteral("jumto"), {"2016010101", "2016010102"});
    report::Layout l = documentLayout({QStringLiteral("_PAGENO")}, {QStringLiteral("docuno")});
    program.writeLayout(QStringLiteral("print"), QStringLiteral("jumto"), l);
    set("부터", "2016010101");
    set("까지", "2016010101");
    print_docu(nullptr, 0);
    ASSERT_EQ(output.runs.size(), 1u);

    // pdf_print takes the rows of the selected table and not the printed range. The quick print
    // covered 2016010101 alone, so finding 2016010102 in the PDF shows the difference.
    shell::session().select(1);
    const QString file = pdf_print();
    ASSERT_EQ(file, program.folder.file(QStringLiteral("PdbfFile/Test.pdf")));
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2016010101")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2016010102"))) << "every row of the selected table";
    // Matches a 2 standing by itself between blanks or at the ends of the text. A plain search for
    // "2" would already be satisfied by the document numbers. The print before was page 1, so the
    // PDF has to go on with 2.
    const QRegularExpression pageTwo(QStringLiteral("(^|\\s)2(\\s|$)"));
    EXPECT_TRUE(pages[0].contains(pageTwo)) << "the page after the last run's page: " << pages[0].toStdString();

    // The working layout gone: the layout the user locates prints instead.
    QFile::rename(workingLayoutPath(), program.folder.file(QStringLiteral("elsewhere.json")));
    // Stands for the user's answer when asked for a layout. It is the same layout under another
    // path, so the result must again hold the documents and go to the same file.
    output.located = program.folder.file(QStringLiteral("elsewhere.json"));
    EXPECT_EQ(pdf_print(), file);
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("2016010102")));
}

// --- the quick print of a real test form ----------------------------------------------

documents::FormSpec printSpec()
{
    documents::FormSpec spec;
    // This name ties the parts together: the table, the settings row and the layout in SetUp are
    // all stored under prttest.
    spec.name = QStringLiteral("prttest");
    spec.caption = QStringLiteral("인쇄시험");
    spec.title = QStringLiteral("인쇄 시험");
    return spec;
}

// total = a + b; the report prints it through the print value v_total, and the form shows it
// in a box of its own ("합계표시", bound to no field), as the forms show their results.
class PrintTestForm : public documents::TestForm {
public:
    explicit PrintTestForm(store::Session &session) : TestForm(printSpec(), session)
    {
        bind(documents::BoxBinding::input(QStringLiteral("a"), QStringLiteral("시료1")));
        bind(documents::BoxBinding::input(QStringLiteral("b"), QStringLiteral("시료2")));
        bind(documents::BoxBinding::result(QStringLiteral("total"), QStringLiteral("합계")));
        // Without a field behind it, showing a record does not fill this box; its text comes from
        // compute alone. It would keep the result of the last printed document if the form were
        // not recomputed afterwards.
        bind(documents::BoxBinding::result(QString()).named(QStringLiteral("합계표시")));
    }

protected:
    void declareReportVariables() override { declareReportVariable(QStringLiteral("v_total")); }
    // Sends the sum to three places: the stored field, the print value and the unbound box. For 1
    // and 2 these are total 3, the text "합계=3" and "3". The tests check each of them, since each
    // could be left behind by itself after a print.
    void compute() override
    {
        const double total = table().number(u"a") + table().number(u"b");
        setField(u"total", total);
        pv().var(QStringLiteral("v_total")) = QStringLiteral("합계=%1").arg(total);
        showText(QStringLiteral("합계표시"), QString::number(total));
    }
};

// Three documents (1 + 2, 3 + 4, 5 + 6) of the print test form, its print-settings row and
// its layout; the form open on the last document.
class QuickPrintOfATestForm : public ::testing::Test {
protected:
    // The order matters: printing is installed and the table, settings row and layout are in place
    // before the form opens, as the form and its Qprint button work with them.
    void SetUp() override
    {
        installPrinting();
        program.kdbf->createTable(store::TableDef(
            QStringLiteral("prttest"), {C("docuno", 10), store::FieldDef::date("tdate"), store::FieldDef::date("cdate"),
                                        C("tno", 20), N("a", 6, 1), N("b", 6, 1), N("total", 7, 1)}));
        {
            // Slot 1 is used just to write the records and closed before the form opens. total is
            // left unset on purpose of the later check: a stored 3 or 7 can come only from a
            // recompute.
            store::Cursor &c = shell::session().open(1, *program.kdbf, QStringLiteral("prttest"));
            const double values[][2] = {{1, 2}, {3, 4}, {5, 6}};
            for (int i = 0; i < 3; ++i) {
                c.append();
                c.setValue(u"docuno", QStringLiteral("201601010%1").arg(i + 1));
                c.setValue(u"a", values[i][0]);
                c.setValue(u"b", values[i][1]);
            }
            shell::session().close(1);
        }
        store::Cursor &seo = shell::session().slot(40);
        seo.append();
        // The key has a trailing blank and must still be found for prttest. The row is committed
        // below, so that a later check for pending changes in this slot sees what printing did and
        // not this setup.
        seo.setValue(u"seo", QStringLiteral("prttest "));
        seo.setValue(u"no1", 3);
        seo.setValue(u"man1", QStringLiteral("담  당"));
        seo.setValue(u"man2", QStringLiteral("과  장"));
        seo.setValue(u"man3", QStringLiteral("공장장"));
        seo.setValue(u"seono", QStringLiteral("QC-PRT-01"));
        ASSERT_TRUE(seo.commit().ok());
        pv().tform7 = QStringLiteral("   (주)시험레미콘");
        pv().tform8 = QStringLiteral("A4 (210 X 297)");
        program.writeLayout(QStringLiteral("print"), QStringLiteral("prttest"),
                            documentLayout({QStringLiteral("p_docu"), QStringLiteral("v_total")}, {}));
        form = std::make_unique<PrintTestForm>(shell::session());
        form->open();
    }
    void TearDown() override
    {
        // The form is released and destroyed while its tables are still there. The hooks are
        // cleared last, so that a following test does not start with the printing of this one.
        form->release();
        form.reset();
        documents::documentHooks().quickPrint = nullptr;
        documents::documentHooks().printDialog = nullptr;
    }

    QString shown(const QString &box) const { return form->findChild<QLineEdit *>(box)->text(); }

    ProgramFolder program;
    CapturingOutput output;
    std::unique_ptr<PrintTestForm> form;
};

TEST_F(QuickPrintOfATestForm, TwoDocumentsPreviewWithApprovalBoxesAndPrintValues)
{
    form->findChild<QLineEdit *>(QStringLiteral("부터"))->setText(QStringLiteral("2016010101"));
    form->findChild<QLineEdit *>(QStringLiteral("까지"))->setText(QStringLiteral("2016010102"));
    form->findChild<QPushButton *>(QStringLiteral("Qprint"))->click();

    ASSERT_EQ(output.runs.size(), 2u);
    // The captured runs are written to a real PDF and read back, so the checks see the text as
    // laid out on the page and not just the values handed to the output.
    const QStringList pages = pdfPages(writeRuns(output.runs, program.folder.file(QStringLiteral("quick.pdf"))));
    ASSERT_EQ(pages.size(), 2);
    const char *numbers[] = {"2016010101", "2016010102"};
    const char *totals[] = {"합계=3", "합계=7"};
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(pages[p].toStdString());
        EXPECT_TRUE(pages[p].contains(QString::fromUtf8(numbers[p])));
        EXPECT_TRUE(pages[p].contains(QString::fromUtf8(totals[p]))) << "the form's print value of that document";
        // pdftotext gives the two blanks of a caption as one.
        for (const char *text : {"QC-PRT-01", "(주)시험레미콘", "A4 (210 X 297)", "담 당", "과 장", "공장장", "결"})
            EXPECT_TRUE(pages[p].contains(QString::fromUtf8(text))) << text;
    }
    EXPECT_FALSE(pages[0].contains(QStringLiteral("2016010103")));

    // Printing recomputed and saved each document, and the form stands on the document that
    // was current before, recomputed; the range follows it, as after every recompute.
    const store::QueryRows stored =
        shell::session().fetch(QStringLiteral("SELECT total FROM prttest ORDER BY docuno"));
    EXPECT_EQ(stored.rows[0][0].toDouble(), 3);
    EXPECT_EQ(stored.rows[1][0].toDouble(), 7);
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("까지"))->text(), QStringLiteral("2016010103"));
    EXPECT_EQ(text::trimBoth(form->table().text(u"docuno")), QStringLiteral("2016010103"));
    EXPECT_EQ(text::leadingNumber(shown(QStringLiteral("a"))), 5)
        << "the boxes show the current record again, not the last printed one";
    EXPECT_FALSE(shell::session().slot(40).hasPending());
}

// After a range print, by the quick print or through the print dialog's driver, the form shows
// its own document's readings beside its own results: the box it fills itself and the print
// values are recomputed, not left with those of the last document printed.
TEST_F(QuickPrintOfATestForm, AfterARangePrintTheShownDocumentIsRecomputed)
{
    // Two ways to the same range. The first goes through the boxes and the button; the second
    // fills the globals itself and calls prt_docu directly, so it shows that the form is restored
    // without the help of the quick print.
    const struct {
        const char *how;
        std::function<void()> print;
    } runs[] = {
        {"quick print",
         [this] {
             form->findChild<QLineEdit *>(QStringLiteral("부터"))->setText(QStringLiteral("2016010101"));
             form->findChild<QLineEdit *>(QStringLiteral("까지"))->setText(QStringLiteral("2016010102"));
             form->findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
         }},
        {"range print",
         [] {
             global(QStringLiteral("ss_docu")) = QStringLiteral("2016010101");
             global(QStringLiteral("ll_docu")) = QStringLiteral("2016010102");
             pv().finame = QStringLiteral("prttest");
             prt_docu(kPreview);
         }},
    };
    for (const auto &r : runs) {
        SCOPED_TRACE(r.how);
        output.runs.clear();
        // The starting point for each way: 5 + 6 = 11 of the last document. For the second it also
        // confirms that the first left the form in order; otherwise the checks below would prove
        // nothing.
        ASSERT_EQ(shown(QStringLiteral("합계표시")), QStringLiteral("11"));
        r.print();
        ASSERT_EQ(output.printedNumbers(), QStringList({"2016010101", "2016010102"}));
        EXPECT_EQ(text::trimBoth(form->table().text(u"docuno")), QStringLiteral("2016010103"));
        // The bound boxes show the one decimal of their fields, "5.0" and "6.0", while the unbound
        // box shows the plain number, "11". Readings and result must belong to the same document:
        // 5.0 and 6.0 beside a 7 would be the values of two.
        EXPECT_EQ(shown(QStringLiteral("a")), QStringLiteral("5.0"));
        EXPECT_EQ(shown(QStringLiteral("b")), QStringLiteral("6.0"));
        EXPECT_EQ(shown(QStringLiteral("합계표시")), QStringLiteral("11")) << "not the 7 of the last printed";
        EXPECT_EQ(pv().var(QStringLiteral("v_total")).text(), QStringLiteral("합계=11"));
    }
}

}  // namespace
