// The sieve analysis printed as its users print it: "출력" on the form, a range previewed in
// the print dialog, printed into a PDF file, the top margin moved with its spinner, and the
// next print shifted by it.
#include "aggregate/Newgr5Form.h"
#include "newgr5_fixture.h"
#include "platform/report/sinks.h"
#include "printing/PrintDialog.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

constexpr std::array<double, 8> kWorked{0, 20, 130, 230, 240, 230, 110, 40};

// Previews are kept as documents; printer runs go where the dialog sends them.
class UserOutput : public printing::ReportOutput {
public:
    UserOutput() { printing::setReportOutput(this); }
    ~UserOutput() override { printing::setReportOutput(nullptr); }
    void show(const report::RenderedDocument &document, const printing::RunRequest &request) override
    {
        if (request.prtView == printing::kPreview) {
            previews.push_back(document);
            return;
        }
        ReportOutput::show(document, request);
    }
    void pause(int) override {}
    void inform(const QString &, const QString &text) override { messages << text; }
    QString choosePdfFile(QWidget *, const QString &) override { return pdfFile; }

    std::vector<report::RenderedDocument> previews;
    QStringList messages;
    QString pdfFile;
};

// Where on its page (points from the top) the first word holding `text` stands.
double wordTop(const QString &pdf, const QString &text)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression word(QStringLiteral("<word [^>]*yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2).contains(text))
            return m.captured(1).toDouble();
    }
    return -1;
}

TEST(Newgr5PrintDialog, PreviewARangePrintItToPdfAndMoveTheTopMargin)
{
    vmz::test::TempFolder folder;
    Newgr5Folder fx(folder.path());
    QDir().mkpath(folder.file(QStringLiteral("print")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/NEWGR5.json"),
                            folder.file(QStringLiteral("print/NEWGR5.json"))));
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    for (const char *n : {"2026122601", "2026122602", "2026122603"})
        fx.addDocument(QString::fromUtf8(n), QStringLiteral("0001"), QStringLiteral("잔골재"), kWorked);
    Newgr5Form &form = fx.openForm();
    printing::installPrinting();
    UserOutput output;

    form.findChild<QPushButton *>(QStringLiteral("출력"))->click();
    auto *dialog = form.findChild<printing::PrintDialog *>(QStringLiteral("인쇄대화상자"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->findChild<QLineEdit *>(QStringLiteral("로트규격"))->isVisible());

    // The range, typed as a user types it: the first number, then the second.
    auto *from = dialog->findChild<QComboBox *>(QStringLiteral("몇번부터"));
    auto *to = dialog->findChild<QComboBox *>(QStringLiteral("몇번까지"));
    from->lineEdit()->selectAll();
    QTest::keyClicks(from->lineEdit(), QStringLiteral("2026122601"));
    to->lineEdit()->selectAll();
    QTest::keyClicks(to->lineEdit(), QStringLiteral("2026122602"));

    dialog->findChild<QPushButton *>(QStringLiteral("미리보기"))->click();
    ASSERT_EQ(output.previews.size(), 2u) << output.messages.join(QLatin1Char('\n')).toStdString();
    const QString previewed = folder.file(QStringLiteral("preview.pdf"));
    {
        report::PdfFile pdf(previewed);
        for (const auto &d : output.previews)
            pdf.add(d);
        ASSERT_TRUE(pdf.finish());
    }
    EXPECT_TRUE(pdfText(previewed).contains(QStringLiteral("2026122602")));

    // Printed into a PDF file: the two documents of the range.
    dialog->findChild<QCheckBox *>(QStringLiteral("PDF저장"))->setChecked(true);
    output.pdfFile = folder.file(QStringLiteral("first.pdf"));
    dialog->findChild<QPushButton *>(QStringLiteral("인쇄"))->click();
    const QString first = pdfText(output.pdfFile);
    const QStringList pages = first.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << first.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2026122601")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2026122602")));
    EXPECT_FALSE(first.contains(QStringLiteral("2026122603")));
    const double before = wordTop(output.pdfFile, QStringLiteral("2026122601"));
    ASSERT_GT(before, 0);

    // The top margin of the printer type in force (ink-jet for a type printed the first
    // time) up by one step: 1000 units, half a centimetre.
    auto *spinner = dialog->findChild<QAbstractSpinBox *>(QStringLiteral("잉크젯여백스핀"));
    ASSERT_NE(spinner, nullptr);
    spinner->setFocus();
    QTest::keyClick(spinner, Qt::Key_Up);
    EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("잉크젯여백"))->text(), QStringLiteral("1000"));

    output.pdfFile = folder.file(QStringLiteral("second.pdf"));
    dialog->findChild<QPushButton *>(QStringLiteral("인쇄"))->click();
    const double after = wordTop(output.pdfFile, QStringLiteral("2026122601"));
    EXPECT_NEAR(before - after, 0.5 / 2.54 * 72, 0.5) << "moved up by half a centimetre";

    // The margin is kept for the next opening, and the form is itself again.
    dialog->findChild<QPushButton *>(QStringLiteral("종료"))->click();
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NEWGR5"));
    const auto stored = shell::session()
                            .fetch(QStringLiteral("SELECT t2_margin FROM SEO WHERE trim(seo) = ?"),
                                   {QStringLiteral("NEWGR505")})
                            .rows;
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().first().toInt(), 1000);
}

}  // namespace
