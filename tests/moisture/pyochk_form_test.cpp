// The moisture calibration `pyochk` opened from its ribbon button as a user does: a first
// document by "추가" on an empty table, the four masses and the chart drawn from this running
// copy's chart table, refusals, and the print through "출력" with its chart.
#include "moisture/PyochkForm.h"
#include "moisture/moisture_forms.h"
#include "moisture_fixture.h"

#include "form_steps.h"
#include "report_capture.h"
#include "printing/PrintDialog.h"
#include "shell/db_open.h"
#include "shell/pub_var.h"
#include "shell/ribbon_pages.h"
#include "platform/ui/ribbon_bar.h"

#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

using namespace vmz;
using namespace vmz::moisture;

namespace {

class PyochkFormTest : public ::testing::Test {
protected:
    PyochkFormTest() : fx(folder.path()) {}
    ~PyochkFormTest() override
    {
        if (form) {
            form->close();
            delete form.data();
        }
    }

    // Opens the form by "간편표면수측정" of the ribbon page 배합분석.
    PyochkForm &open()
    {
        installMoistureForms();
        shell::registerRibbonPages();
        page.reset(ui::RibbonPageRegistry::create(QStringLiteral("배합분석"), nullptr));
        for (shell::LaunchButton *b : page->findChildren<shell::LaunchButton *>())
            if (b->text() == QStringLiteral("간편표면수측정"))
                b->click();
        form = qobject_cast<PyochkForm *>(shell::pv().form_name.object());
        EXPECT_TRUE(form);
        return *form;
    }
    QList<double> chartMasses()
    {
        QList<double> out;
        const auto *series = qobject_cast<QLineSeries *>(form->chartView()->chart()->series().value(0));
        for (const QPointF &p : series->points())
            out << p.y();
        return out;
    }
    QString chartRow(const char *field) { return shell::session().slot(7).text(QString::fromUtf8(field)); }
    void type(const char *box, const char *text)
    {
        vmz::test::typeAndEnter(*form, QString::fromUtf8(box), QString::fromUtf8(text));
    }

    vmz::test::TempFolder folder;
    moisture::test::MoistureFolder fx;
    std::unique_ptr<QWidget> page;
    QPointer<PyochkForm> form;
};

TEST_F(PyochkFormTest, AFirstDocumentByAddAndItsChart)
{
    PyochkForm &f = open();
    EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("Qprint")), nullptr);
    EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("Qmenu")), nullptr);
    auto *add = f.findChild<QPushButton *>(QStringLiteral("입력"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text().remove(u'&'), QStringLiteral("추가"));
    add->click();
    const QDate today = QDate::currentDate();
    store::Cursor &c = f.table();
    ASSERT_TRUE(c.onRow());
    EXPECT_EQ(c.text(u"docuno").trimmed(), today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("01"));
    for (const char *date : {"tdate", "cdate", "ndate", "ndate1"})
        EXPECT_EQ(c.value(QString::fromUtf8(date)).toDate(), today) << date;
    EXPECT_EQ(chartMasses(), (QList<double>{0, 0, 0, 0}));
    EXPECT_EQ(chartRow("docuno").trimmed(), c.text(u"docuno").trimmed());

    type("표면수3", "500");
    type("표면수6", "510.5");
    type("표면수9", "521.25");
    type("표면수12", "532");
    EXPECT_EQ(chartMasses(), (QList<double>{500, 510.5, 521.25, 532}));
    const QString text = QStringLiteral("\t 3\t 6\t 9\t12\r\n\t 500.00\t 510.50\t 521.25\t 532.00\r\n");
    EXPECT_EQ(chartRow("gen1"), text);
    EXPECT_EQ(chartRow("gen2"), text);
    EXPECT_EQ(shell::pv().var(QStringLiteral("gen1")).text(), text);
    EXPECT_EQ(c.number(u"ss3"), 521.25);
    EXPECT_FALSE(c.hasPending());

    // A new document copies the masses, and so the chart.
    type("Ribbontextbox1", "LOT-7");
    add->click();
    EXPECT_EQ(c.text(u"docuno").trimmed(), today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("02"));
    EXPECT_EQ(chartMasses(), (QList<double>{500, 510.5, 521.25, 532}));
    // The lot number does not follow the document number.
    EXPECT_EQ(c.text(u"tno").trimmed(), QStringLiteral("LOT-7"));
}

TEST_F(PyochkFormTest, AMassTakesNoSignAndNoMoreThanItsPicture)
{
    PyochkForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    type("표면수3", "500");
    for (const char *bad : {"-500", "10000", "12.345"}) {
        fx.prompter.messages.clear();
        type("표면수3", bad);
        EXPECT_EQ(fx.prompter.messages.size(), 1) << bad;
        EXPECT_EQ(f.table().number(u"ss3"), 0.0);
        EXPECT_EQ(f.table().number(u"ss1"), 500.0) << bad;
    }
    EXPECT_EQ(chartMasses().value(0), 500.0);
}

TEST_F(PyochkFormTest, ThePrintCarriesTheMassesAndTheChart)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("PYOCHK.json")));
    PyochkForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    type("표면수3", "500");
    type("표면수12", "532");
    printing::installPrinting();
    vmz::test::PdfOutput pdf(folder.file(QStringLiteral("pyochk.pdf")));
    f.findChild<QPushButton *>(QStringLiteral("출력"))->click();
    auto *dialog = f.findChild<printing::PrintDialog *>(QStringLiteral("인쇄대화상자"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton *>(QStringLiteral("미리보기"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("종료"))->click();
    ASSERT_EQ(pdf.runs, 1) << pdf.messages.join(u'\n').toStdString();
    const QString text = vmz::test::pdfText(pdf.path());
    EXPECT_TRUE(text.contains(QStringLiteral("간편 잔골재 표면수 측정"))) << text.toStdString();
    EXPECT_EQ(text.section(QStringLiteral("질 량 (g)"), 1, 1).section(u'\n', 0, 0).simplified(),
              QStringLiteral("500.00 0.00 0.00 532.00"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("표 면 수(%)"))) << text.toStdString();
}

// A second copy of the program started from the same program folder makes its own chart
// table and leaves this copy's alone: the chart here goes on showing this copy's document.
TEST_F(PyochkFormTest, ASecondRunningCopyKeepsItsOwnChartTable)
{
    shell::resetChartTables(folder.path());  // this copy's start
    for (const char *name : {"test.txt", "config.Vmz"}) {
        QFile marker(folder.file(QString::fromLatin1(name)));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    PyochkForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    type("표면수3", "500");
    const QString ours = folder.file(QStringLiteral("GRDBF/PYOCHK1.db"));
    EXPECT_EQ(QFileInfo(shell::session().database(QStringLiteral("PYOCHK1"))->filePath()).canonicalFilePath(),
              QFileInfo(ours).canonicalFilePath());

    QProcess second;
    second.setWorkingDirectory(folder.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(VMZ_SECOND_COPY), {});
    ASSERT_TRUE(second.waitForStarted(10000));
    const QString theirs = folder.file(QStringLiteral("GRDBF/copy2/PYOCHK1.db"));
    for (int waited = 0; waited < 15000 && !QFileInfo::exists(theirs); waited += 50)
        QTest::qWait(50);
    EXPECT_TRUE(QFileInfo::exists(theirs)) << second.readAllStandardError().toStdString();

    type("표면수6", "510.5");
    EXPECT_EQ(chartMasses(), (QList<double>{500, 510.5, 0, 0}));
    EXPECT_FALSE(f.findChild<QLabel *>(QStringLiteral("계산실패"))->isVisible());
    {
        auto db = store::Database::open(folder.file(QStringLiteral("GRDBF")), QStringLiteral("PYOCHK1"));
        store::Cursor c(db, QStringLiteral("PYOCHK1"));
        c.first();
        EXPECT_EQ(c.text(u"gen1"), chartRow("gen1"));
        EXPECT_EQ(c.text(u"docuno").trimmed(), f.table().text(u"docuno").trimmed());
    }
    second.terminate();
    EXPECT_TRUE(second.waitForFinished(10000));
}

}  // namespace
