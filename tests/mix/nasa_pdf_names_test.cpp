// The PDF file the W/C estimation report proposes, for its print to PDF and for its preview's
// "PDF 저장": the page (or the whole report) and the document printed, as a plain name.
#include "mix/NasaPrintForms.h"

#include "../printing/printing_test_util.h"
#include "nasatest_fixture.h"
#include "platform/report/sinks.h"
#include "shell/form_switch.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace vmz::test {
namespace {

// Checks the file name proposed when the report goes to PDF, from a preview as well as from a
// print to file. The estimation form's output button opens the page chooser, the chooser opens one
// page's dialog, and a DialogOutput records the runs and the suggested paths. Windows are looked
// up by form name, so they have to be gone before the next case opens its own.
class NasaPdfNamesTest : public NasatestFormTest {
protected:
    void SetUp() override
    {
        NasatestFormTest::SetUp();
        for (int page = 1; page <= mix::kNasaPages; ++page)
            ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("NASATEST%1.json").arg(page)));
    }
    void TearDown() override
    {
        // The page's dialog is opened from the chooser, so it is closed before it.
        for (const char *name : {"nasa_set", "인쇄_NASA"})
            if (QWidget *w = shell::openFormNamed(QString::fromUtf8(name)))
                w->close();
        // No event loop runs at this point, so deferred deletions happen only when sent by hand;
        // the windows must be destroyed before the base fixture takes the form away.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        NasatestFormTest::TearDown();
    }
    QWidget &chooser()
    {
        child<QPushButton>(QStringLiteral("출력"))->click();
        QWidget *c = shell::openFormNamed(QStringLiteral("인쇄_NASA"));
        EXPECT_TRUE(c);
        return *c;
    }
    QWidget &pageDialog(QWidget &chooser, int page)
    {
        chooser.findChild<QPushButton *>(QStringLiteral("페이지%1").arg(page))->click();
        QWidget *d = shell::openFormNamed(QStringLiteral("nasa_set"));
        EXPECT_TRUE(d);
        return *d;
    }
    // Deferred deletions are flushed right after the click, so a dialog that closes itself on it
    // is already destroyed on return. The caller may use the window again only if the button
    // leaves it open, as the chooser's do.
    void press(QWidget &window, const char *button)
    {
        window.findChild<QPushButton *>(QString::fromUtf8(button))->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(NasaPdfNamesTest, ThePagesAndTheWholeReportAreNamedAfterTheDocument)
{
    addDocument(design());
    open();
    printing::testing::DialogOutput output;
    QWidget &c = chooser();

    press(c, "모두보기");
    ASSERT_EQ(output.runs.size(), std::size_t(mix::kNasaPages));
    for (const printing::testing::PrintRun &run : output.runs)
        EXPECT_EQ(run.pdfName, QStringLiteral("NASATEST_2026122801.pdf"));
    if (report::installedPrinters().isEmpty()) {  // without a printer "모두인쇄" is a PDF file
        press(c, "모두인쇄");
        ASSERT_EQ(output.suggestions.size(), 1);
        // Taking the suggestion out empties the list, so the count of one further down holds with
        // or without an installed printer.
        EXPECT_EQ(QFileInfo(output.suggestions.takeFirst()).fileName(), QStringLiteral("NASATEST_2026122801.pdf"));
    }

    // Drops the runs of the whole report, so that the single page's run is the only one counted.
    output.runs.clear();
    press(pageDialog(c, 7), "미리보기");
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_EQ(output.runs[0].pdfName, QStringLiteral("NASATEST7_2026122801.pdf"));

    QWidget &page = pageDialog(c, 7);
    page.findChild<QCheckBox *>(QStringLiteral("PDF저장"))->setChecked(true);
    output.pdfFile.clear();  // the proposal only: the choice is cancelled
    press(page, "인쇄");
    ASSERT_EQ(output.suggestions.size(), 1);
    const QFileInfo proposed(output.suggestions.first());
    EXPECT_EQ(proposed.fileName(), QStringLiteral("NASATEST7_2026122801.pdf"));
    // Both sides are normalised, because the proposal may spell the same folder with other
    // separators or dots.
    EXPECT_EQ(QDir::cleanPath(proposed.absolutePath()), QDir::cleanPath(program->path(QStringLiteral("PdbfFile"))));
    EXPECT_TRUE(printing::PreviewPdfName::current().isEmpty()) << "the name goes with the print";
}

}  // namespace
}  // namespace vmz::test
