#include "platform/report/PreviewDialog.h"
#include "platform/report/sinks.h"
#include "report_test_util.h"
#include "test_support.h"

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace vmz::report;
using namespace vmz::report::testing;

namespace {

RenderedDocument sieveDocument(int rowCount, const QString &site = QString())
{
    std::vector<QVariantMap> rows;
    for (int i = 1; i <= rowCount; ++i)
        rows.push_back({{QStringLiteral("no"), i}, {QStringLiteral("verdict"), QStringLiteral("합격")}});
    ListRowSource source(rows);
    MapScope variables({{QStringLiteral("현장명"), site}});
    ReportData data;
    data.rows = &source;
    data.variables = &variables;
    return renderReport(loadLayout(fixture(QStringLiteral("certificate.json"))), data);
}

int pdfPageCount(const QString &pdf)
{
    const ProcessResult r = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : r.out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

}  // namespace

// Documents follow one another in one file (the drivers' runs of a range), in order.
TEST(ReportSinks, SeveralDocumentsGoIntoOnePdf)
{
    vmz::test::TempFolder dir;
    const QString path = dir.file(QStringLiteral("all.pdf"));
    {
        PdfFile file(path);
        EXPECT_TRUE(file.add(sieveDocument(1, QStringLiteral("첫째 현장"))));
        EXPECT_TRUE(file.add(sieveDocument(50, QStringLiteral("둘째 현장"))));
        EXPECT_TRUE(file.add(sieveDocument(1, QStringLiteral("셋째 현장"))));
        EXPECT_EQ(file.pageCount(), 4);
        QString error;
        EXPECT_TRUE(file.finish(&error)) << error.toStdString();
    }
    EXPECT_EQ(pdfPageCount(path), 4);
    const QStringList pages = pdfPages(path);
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("첫째 현장")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("둘째 현장")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("둘째 현장")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("셋째 현장")));
}

TEST(ReportSinks, UnwritablePdfIsReportedNotPretended)
{
    vmz::test::TempFolder dir;
    QString error;
    EXPECT_FALSE(writePdf(sieveDocument(1), dir.file(QStringLiteral("missing/folder/x.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
    PdfFile empty(dir.file(QStringLiteral("empty.pdf")));
    EXPECT_FALSE(empty.finish(&error));
}

// A landscape layout prints on landscape paper of the layout's size.
TEST(ReportSinks, PrinterGetsThePagesInTheLayoutsPaper)
{
    vmz::test::TempFolder dir;
    Layout layout = loadLayout(fixture(QStringLiteral("certificate.json")));
    layout.settings().landscape = true;
    MapScope variables({{QStringLiteral("현장명"), QStringLiteral("가로 현장")}});
    ReportData data;
    data.variables = &variables;
    const RenderedDocument doc = renderReport(layout, data);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file(QStringLiteral("printed.pdf")));
    QString error;
    ASSERT_TRUE(printDocument(doc, printer, &error)) << error.toStdString();
    EXPECT_TRUE(pdfText(printer.outputFileName()).contains(QStringLiteral("가로 현장")));
    const ProcessResult info = run(QStringLiteral("pdfinfo"), {printer.outputFileName()});
    EXPECT_TRUE(info.out.contains(QStringLiteral("842 x 595 pts"))) << info.out.toStdString();
}

TEST(ReportSinks, ChosenPrinterIsThePrinterOfTheRun)
{
    const QString before = currentPrinterName();
    setCurrentPrinterName(QStringLiteral("LQ-1550"));
    EXPECT_EQ(currentPrinterName(), QStringLiteral("LQ-1550"));
    setCurrentPrinterName(before);
}

TEST(ReportSinks, PreviewPagesThroughAndZooms)
{
    PreviewDialog preview(sieveDocument(100, QStringLiteral("미리보기 현장")));
    preview.resize(800, 900);
    preview.show();
    auto *label = preview.findChild<QLabel *>(QStringLiteral("pageLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("1 / 3"));
    auto click = [&](const char *name) {
        auto *b = preview.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    click("nextPageButton");
    EXPECT_EQ(label->text(), QStringLiteral("2 / 3"));
    click("lastPageButton");
    click("nextPageButton");
    EXPECT_EQ(label->text(), QStringLiteral("3 / 3"));
    click("prevPageButton");
    EXPECT_EQ(preview.currentPage(), 1);
    click("firstPageButton");
    click("prevPageButton");
    EXPECT_EQ(label->text(), QStringLiteral("1 / 3"));

    const double zoom = preview.zoom();
    click("zoomInButton");
    EXPECT_GT(preview.zoom(), zoom);
    click("zoomOutButton");
    click("zoomOutButton");
    EXPECT_LT(preview.zoom(), zoom);
    click("fitButton");
    auto *scroll = preview.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_LE(scroll->widget()->height(), scroll->viewport()->height() + 1);

    // The page is painted: something dark on the white paper.
    const QImage shot = scroll->widget()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);

    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QTest::keyClick(&preview, Qt::Key_F10, Qt::ControlModifier);
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    click("closeButton");
    EXPECT_EQ(preview.result(), QDialog::Accepted);
}

// "프린터변경" cancelled leaves the printer of the run as it was.
// A workstation without a printer still gets its print: as a PDF file, from the preview's
// own button and from "인쇄" itself.
TEST(ReportSinks, PreviewSavesThePrintAsAPdfFile)
{
    vmz::test::TempFolder folder;
    // The program folder is the current folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    QStringList asked;
    QString answer;
    PreviewDialog::setPdfPathChooser([&](QWidget *, const QString &suggested) {
        asked << suggested;
        return answer;
    });
    PreviewDialog preview(sieveDocument(100, QStringLiteral("저장 현장")));
    preview.setWindowTitle(QStringLiteral("NEWGR5/성적서"));
    preview.show();
    auto click = [&](const char *name) {
        auto *b = preview.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    };

    answer = QString();  // cancelled: nothing is written
    click("pdfButton");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QDir::current().filePath(QStringLiteral("PdbfFile/NEWGR5_성적서.pdf")))
        << "proposed in the program folder's PdbfFile, as the print dialog does";
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("PdbfFile"))).exists()) << "the proposed folder is there to choose";

    answer = folder.file(QStringLiteral("certificate"));  // ".pdf" is added
    click("pdfButton");
    const QString text = pdfText(folder.file(QStringLiteral("certificate.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("저장 현장"))) << text.toStdString();

    if (installedPrinters().isEmpty() && currentPrinterName().isEmpty()) {
        answer = folder.file(QStringLiteral("printed.pdf"));
        click("printButton");
        EXPECT_EQ(asked.size(), 3);
        EXPECT_TRUE(pdfText(answer).contains(QStringLiteral("저장 현장")));
    }
    PreviewDialog::setPdfPathChooser(nullptr);
}

TEST(ReportSinks, CancelledPrinterChoiceChangesNothing)
{
    setCurrentPrinterName(QStringLiteral("before"));
    bool dialogSeen = false;
    QTimer::singleShot(0, [&dialogSeen] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            dialogSeen = true;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        }
    });
    EXPECT_FALSE(choosePrinter(nullptr));
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(currentPrinterName(), QStringLiteral("before"));
    setCurrentPrinterName(QString());
}
