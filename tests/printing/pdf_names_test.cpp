// The PDF file a print proposes, for its print to PDF and for its preview's "PDF 저장": a plain
// name made from what is printed, whichever window prints it.
#include "platform/report/sinks.h"
#include "printing/SpecialPrintDialog.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "dialog_test_util.h"
#include "printing_test_util.h"
#include "shell/form_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;

namespace {

// Checks the naming rule by itself, then follows it through the windows that print. The fixture
// PdfNamesTest fills a program folder with layouts, tables and the shared print values in pv(),
// and DialogOutput records what a print would have done: the file names suggested to the user and
// the runs with their pdfName. Both window tests also check that PreviewPdfName::current() is
// empty afterwards, since a name left there would outlive its print.
TEST(PdfNames, APlainNameFromWhatIsPrintedAndWhatIdentifiesIt)
{
    const struct {
        const char *what, *which, *name;
    } cases[] = {
        {"GRADE5", "2016010102", "GRADE5_2016010102.pdf"},
        {"GRADE5", "../뒤/2016", "GRADE5_.._뒤_2016.pdf"},  // no folder comes from the number
        {"XRS_GRAPH", "C:\\x*?\"<>|", "XRS_GRAPH_C__x______.pdf"},
        {"NEWGR5/성적서", "", "NEWGR5_성적서.pdf"},           // a title alone
        {"", "2016010102", "2016010102.pdf"},
        {" WASH ", " 2016010101 ", "WASH_2016010101.pdf"},
        {"mdesign", "1\n2\t3", "mdesign_1_2_3.pdf"},        // control characters from data
        {"", " ", "report.pdf"},
        {"WASH_2016010101.pdf", "", "WASH_2016010101.pdf"}, // a name made here stays as it is
    };
    for (const auto &c : cases)
        EXPECT_EQ(report::plainPdfName(QString::fromUtf8(c.what), QString::fromUtf8(c.which)), QString::fromUtf8(c.name))
            << c.what << " / " << c.which;
}

// Sets up what the dialogs print from. The shared values set here are defaults; the tests
// overwrite finame, and ddocuno where a case needs another number.
class PdfNamesTest : public ::testing::Test {
protected:
    PdfNamesTest()
    {
        installPrinting();
        for (const char *l : {"mdesign", "xrschart", "ga_xrs", "XRS_GRAPH", "XRS_HISTO", "dong1_graph", "sl_graph"}) {
            const QString name = QString::fromUtf8(l);
            QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/") + name + QStringLiteral(".json"),
                        program.folder.file(QStringLiteral("print/") + name + QStringLiteral(".json")));
        }
        program.kdbf->createTable(store::TableDef(QStringLiteral("MDESIGN"), {C("msx", 3), N("code", 4), C("type", 20)}));
        // With table buffering the nine appended rows wait in the cursor until the commit below
        // writes them. Their codes 1 to 9 enclose the range 3 to 7 that one case prints.
        store::Cursor &mixes =
            shell::session().open(50, *program.kdbf, QStringLiteral("MDESIGN"), {}, store::Buffering::Table);
        for (int code = 1; code <= 9; ++code) {
            mixes.append();
            mixes.setValue(u"msx", QStringLiteral("1"));
            mixes.setValue(u"code", code);
        }
        EXPECT_TRUE(mixes.commit().ok());
        program.workTable(store::TableDef(QStringLiteral("XRSCHART"), {C("docuno", 12)}),
                          {{{"docuno", QStringLiteral("X1")}}, {{"docuno", QStringLiteral("X2")}}});
        program.kdbf->createTable(
            store::TableDef(QStringLiteral("XBAR"), {C("docuno", 12), store::FieldDef::date(QStringLiteral("tdate"))}));
        shell::session().open(8, *program.kdbf, QStringLiteral("XBAR"));
        pv().mmsx = QStringLiteral("1");
        // These two dates come back in the proposed names as 20261201-20261231.
        pv().start_date = QVariant(QDate(2026, 12, 1));
        pv().end_date = QVariant(QDate(2026, 12, 31));
        pv().ddocuno = QStringLiteral("X2");
    }
    ~PdfNamesTest() override
    {
        // The dialogs are gathered first and deleted afterwards. Should deleting one take another
        // with it, its QPointer turns null, and deleting null does nothing. All this happens while
        // program and output still exist.
        QList<QPointer<SpecialPrintDialog>> open;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<SpecialPrintDialog *>(w))
                open << d;
        for (const QPointer<SpecialPrintDialog> &d : open)
            delete d.data();
    }

    // Opens the dialog through the form registry. It gets no parent, so no other widget deletes
    // it: it goes by its own closing or in the fixture's destructor.
    SpecialPrintDialog &open(const char *name)
    {
        const shell::FormInfo *info = shell::findForm(QString::fromUtf8(name));
        EXPECT_TRUE(info && info->factory) << name;
        auto *dialog = qobject_cast<SpecialPrintDialog *>(info->factory(nullptr));
        EXPECT_NE(dialog, nullptr);
        dialog->show();
        return *dialog;
    }
    void click(QWidget &d, const char *button) { controlOf<QAbstractButton>(d, button)->click(); }

    ProgramFolder program;
    DialogOutput output;
};

// Each small print dialog proposes the same plain name for its print to PDF and for its
// preview's "PDF 저장", made from the layout it prints and what identifies the print.
TEST_F(PdfNamesTest, EachSmallPrintDialogNamesItsPdfAfterWhatItPrints)
{
    // The name follows the layout printed, which can differ from finame: 동하중인쇄 with "slump"
    // proposes sl_graph, and 인쇄_gxrs with XRSCHART proposes ga_xrs. An empty codes field leaves
    // the code boxes untouched.
    const struct {
        const char *dialog, *finame, *ddocuno, *codes, *name;
        int hisGra;
    } cases[] = {
        {"인쇄_시방", "mdesign", "X2", "", "mdesign_1.pdf", 1},
        {"인쇄_시방", "mdesign", "X2", "3", "mdesign_1_3-7.pdf", 1},  // the code range printed
        {"인쇄_시방", "XRSCHART", "X2", "", "xrschart_20261201-20261231.pdf", 1},
        {"인쇄_gxrs", "XRSCHART", "X2", "", "ga_xrs_20261201-20261231.pdf", 1},
        {"인쇄_gxgr", "XRSCHART", "X2", "", "XRS_GRAPH_X2.pdf", 1},
        {"인쇄_gxgr", "XRSCHART", "../뒤/2016", "", "XRS_GRAPH_.._뒤_2016.pdf", 1},
        {"인쇄_XGRA", "XRSCHART", "X2", "", "XRS_HISTO_X2.pdf", 1},
        {"동하중인쇄", "dong1_graph", "X2", "", "dong1_graph_20261201-20261231.pdf", 1},
        {"동하중인쇄", "slump", "X2", "", "sl_graph_20261201-20261231.pdf", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.finame + " " + c.ddocuno);
        pv().finame = QString::fromUtf8(c.finame);
        pv().ddocuno = QString::fromUtf8(c.ddocuno);
        global(QStringLiteral("his_gra")) = c.hisGra;
        // Cleared for each case, so the counts below belong to this case alone.
        output.suggestions.clear();
        output.runs.clear();

        // The print to PDF, its choice cancelled: the proposal only, and no folder made.
        QPointer<SpecialPrintDialog> d(&open(c.dialog));
        // The end code is always 7 here, so a start code of "3" gives the "3-7" in the expected
        // name.
        if (*c.codes) {
            typeAndConfirm(controlOf<QLineEdit>(*d, "시작코드"), QString::fromUtf8(c.codes));
            typeAndConfirm(controlOf<QLineEdit>(*d, "종료코드"), QStringLiteral("7"));
        }
        controlOf<QCheckBox>(*d, "PDF저장")->setChecked(true);
        // The empty file name plays the cancelled choice. It must add no run either: runs is not
        // cleared again before the preview, which then expects exactly one.
        output.pdfFile.clear();
        click(*d, "인쇄");
        ASSERT_EQ(output.suggestions.size(), 1);
        const QFileInfo proposed(output.suggestions.first());
        EXPECT_EQ(proposed.fileName(), QString::fromUtf8(c.name));
        // Both paths are cleaned, so a difference in spelling alone does not fail the comparison.
        EXPECT_EQ(QDir::cleanPath(proposed.absolutePath()), QDir::cleanPath(program.folder.file(QStringLiteral("PdbfFile"))));
        // The fixed folder is made before the chooser opens, so the file lands there.
        EXPECT_TRUE(QFileInfo(program.folder.file(QStringLiteral("PdbfFile"))).isDir());

        // The preview of the same print (the dialogs that close after a print are opened again).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!d || !d->isVisible())
            d = &open(c.dialog);
        click(*d, "미리보기");
        ASSERT_EQ(output.runs.size(), 1u);
        EXPECT_EQ(output.runs[0].pdfName, QString::fromUtf8(c.name));
        EXPECT_TRUE(PreviewPdfName::current().isEmpty()) << "the name goes with the print";
        if (d)
            d->close();
        // Finishes the deletion of a closed dialog before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The quick print's preview proposes what the print dialog proposes for the same range: the
// type and the range's first number.
TEST_F(PdfNamesTest, TheQuickPrintsPreviewNamesItsPdfAfterTheTypeAndTheFirstNumber)
{
    StandInForm form;
    // The form owns the boxes and deletes them with itself.
    for (const char *name : {"부터", "까지", "빈양식"})
        (new QLineEdit(&form))->setObjectName(QString::fromUtf8(name));
    // The lower number names the file even when the range is typed backwards: from 2016010103 to
    // 2016010102 gives jumto_2016010102. With the first box empty, the number in the second is
    // used.
    const struct {
        const char *from, *to, *name;
    } cases[] = {
        {"2016010103", "2016010102", "jumto_2016010102.pdf"},
        {"", "2016010103", "jumto_2016010103.pdf"},
        {"../뒤/2016", "../뒤/2016", "jumto_.._뒤_2016.pdf"},
    };
    // Each number the cases name has its row, so every range finds something to print.
    program.workTable(store::TableDef(QStringLiteral("jumto"), {C("docuno", 10)}),
                      {{{"docuno", QStringLiteral("2016010102")}},
                       {{"docuno", QStringLiteral("2016010103")}},
                       {{"docuno", QStringLiteral("../뒤/2016")}}});
    program.writeLayout(QStringLiteral("print"), QStringLiteral("jumto"), labelledLayout(QStringLiteral("점토")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        output.runs.clear();
        pv().finame = QStringLiteral("jumto");
        form.findChild<QLineEdit *>(QStringLiteral("부터"))->setText(QString::fromUtf8(c.from));
        form.findChild<QLineEdit *>(QStringLiteral("까지"))->setText(QString::fromUtf8(c.to));
        // The arguments carry no range or type: those come from the boxes and pv().finame, which
        // is why both are set first.
        print_docu(nullptr, 0);
        // Stops the test here when nothing was printed, because the next line reads the first run.
        ASSERT_FALSE(output.runs.empty());
        EXPECT_EQ(output.runs[0].pdfName, QString::fromUtf8(c.name));
    }
    EXPECT_TRUE(PreviewPdfName::current().isEmpty());
}

}  // namespace
