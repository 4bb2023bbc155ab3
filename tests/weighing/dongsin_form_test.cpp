// The weighing reliability check dongsin driven offscreen: typed values judged, the plant
// line, "연속입력", the day's batch records from a plant server on this machine (SQLite through
// its ODBC driver) ticked into a new row, a refused lock, and the four-row page printed.
#include "documents/BatchPage.h"
#include "documents/FieldChoice.h"
#include "documents/ShipmentPage.h"
#include "documents/DateField.h"
#include "documents/document_prompts.h"
#include "form_steps.h"
#include "mix_fixture.h"
#include "platform/store/store.h"
#include "printing/print_dispatch.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "shell/db_open.h"
#include "shell/form_registry.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"
#include "shipment_fixtures.h"
#include "test_support.h"
#include "weighing_fixture.h"
#include "weighing/DongsinForm.h"
#include "weighing/weighing_forms.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::weighing;
using shell::pv;

namespace {

class DongsinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(dir.path());
        useProgramFolder(dir.path());
        openMixTables(dir.path());
        previous = shell::setPrompter(std::unique_ptr<shell::Prompter>(answers = new Answers));
        pv().nhnd1 = server.handle();
        pv().V_법인코드 = QStringLiteral("139");
        installWeighingForms();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
        shell::setPrompter(std::move(previous));
        program.reset();
        ui::RibbonSettings::destroy();
    }
    DongsinForm &open()
    {
        form = std::make_unique<DongsinForm>(shell::session());
        form->setToday([] { return kShipDay; });
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    void newDocument() { form->findChild<QPushButton *>(QStringLiteral("입력"))->click(); }
    QString diff(int item) { return form->findChild<QLabel *>(QStringLiteral("수치오차%1").arg(item))->text(); }
    QString verdict(int item) { return form->table().text(QStringLiteral("pa%1").arg(item)).trimmed(); }
    int rowsOf(const QString &docuno)
    {
        int n = 0;
        store::Cursor &c = form->table();
        for (int i = 0; i < c.count(); ++i)
            n += c.valueOf(c.recnoAt(i), u"docuno").toString().trimmed() == docuno;
        return n;
    }
    // The day's records read on the batch page and the given rows ticked.
    void loadTicked(std::initializer_list<int> rows)
    {
        documents::BatchPage &page = *form->batchPage();
        page.dateBox()->setDateValue(kShipDay);
        page.dateBoxLeft();
        page.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QAbstractItemModel *m = page.grid()->model();
        for (int r : rows)
            ASSERT_TRUE(m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole));
    }

    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    PlantServer server{dir.file(QStringLiteral("plant.db"))};
    Answers *answers = nullptr;
    std::unique_ptr<shell::Prompter> previous;
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<DongsinForm> form;
};

}  // namespace

// Typed values are judged when left, an allowed error too; a sign and a value wider than the
// monitor's four digits are refused; the difference follows the plant line.
TEST_F(DongsinTest, TypedValuesAreJudgedByLine)
{
    DongsinForm &f = open();
    EXPECT_EQ(pv().var(QStringLiteral("X")).number(), 1);
    newDocument();
    typeAndEnter(f, QStringLiteral("su1"), QStringLiteral("1234"));
    typeAndEnter(f, QStringLiteral("go1"), QStringLiteral("1230"));
    typeAndEnter(f, QStringLiteral("ar1"), QStringLiteral("5"));
    EXPECT_EQ(diff(1).trimmed(), QStringLiteral("4"));
    EXPECT_EQ(verdict(1), QStringLiteral("합 격"));
    typeAndEnter(f, QStringLiteral("ar1"), QStringLiteral("3"));  // the allowed error recomputes
    EXPECT_EQ(verdict(1), QStringLiteral("불 합"));
    EXPECT_FALSE(f.table().hasPending());

    typeAndEnter(f, QStringLiteral("su8"), QStringLiteral("350.4"));
    typeAndEnter(f, QStringLiteral("ce1"), QStringLiteral("349.8"));
    EXPECT_EQ(diff(8).trimmed(), QStringLiteral("0.6"));
    EXPECT_EQ(verdict(8), QStringLiteral("기준없음"));  // no allowed error yet
    typeAndEnter(f, QStringLiteral("ar8"), QStringLiteral("0.5"));
    EXPECT_EQ(verdict(8), QStringLiteral("불 합"));
    EXPECT_EQ(pv().var(QStringLiteral("JPAN")).text(), QStringLiteral("불합격"));
    f.lineBox()->choose(1);
    EXPECT_EQ(f.table().number(u"bp"), 2);
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(diff(8).trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f.lineBox()->currentText(), QStringLiteral("2호기"));

    prompter.messages.clear();
    typeAndEnter(f, QStringLiteral("su1"), QStringLiteral("-5"));
    typeAndEnter(f, QStringLiteral("su1"), QStringLiteral("12345"));
    typeAndEnter(f, QStringLiteral("혼합량"), QStringLiteral("12.5"));
    EXPECT_EQ(f.table().number(u"su1"), 1234);
    EXPECT_EQ(f.table().number(u"m3"), 0);
    EXPECT_EQ(prompter.messages.size(), 3) << prompter.messages.join(u'|').toStdString();
    // A weighed record is whole: its decimals are refused as such, not as a wider number.
    prompter.messages.clear();
    typeAndEnter(f, QStringLiteral("su1"), QStringLiteral("12.5"));
    EXPECT_EQ(f.table().number(u"su1"), 1234);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("소수 없이 정수로 입력하십시오 (입력한 값 12.5).")))
        << prompter.messages[0].toStdString();
    EXPECT_EQ(boxText(f, QStringLiteral("su1")), QStringLiteral("1234.00"));
}

// A row stored without a line (bp 0) is read as line 2: the list shows "2호기" and the
// differences take line 2's form.
TEST_F(DongsinTest, ARowWithoutALineShowsTheSecond)
{
    DongsinForm &f = open();
    newDocument();
    f.table().setValue(u"bp", 0);
    ASSERT_TRUE(f.table().commit().ok());
    typeAndEnter(f, QStringLiteral("su8"), QStringLiteral("350.4"));
    typeAndEnter(f, QStringLiteral("ce1"), QStringLiteral("349.8"));
    EXPECT_EQ(f.table().number(u"bp"), 0);
    EXPECT_EQ(f.lineBox()->currentText(), QStringLiteral("2호기"));
    EXPECT_EQ(diff(8).trimmed(), QStringLiteral("1"));
}

// "연속입력" adds a row under the same number, copying the line and the limits; the grid
// takes the focus.
TEST_F(DongsinTest, ContinuousInputAddsARowOfTheDocument)
{
    DongsinForm &f = open();
    newDocument();
    f.lineBox()->choose(1);
    typeAndEnter(f, QStringLiteral("ar8"), QStringLiteral("2"));
    const QString docuno = f.table().text(u"docuno").trimmed();
    f.findChild<QPushButton *>(QStringLiteral("연속입력"))->click();
    EXPECT_EQ(rowsOf(docuno), 2);
    EXPECT_EQ(f.table().number(u"bp"), 2);
    EXPECT_EQ(f.table().number(u"ar8"), 2);
    EXPECT_TRUE(f.grid()->hasFocus());
    EXPECT_NE(f.findChild<QLabel *>(QStringLiteral("연속입력안내")), nullptr);
}

// The road of the day: records read from the plant server, two batches ticked, "계량값입력":
// a new row numbered by the batch date, monitors equal to the records, recomputed.
TEST_F(DongsinTest, TickedBatchesBecomeARecomputedRow)
{
    server.batch("139", kShipDay, "0930", 1, 1, "12", 3, 3000);
    server.batch("139", kShipDay, "1010", 1, 1, "12", 3, 2990);
    DongsinForm &f = open();
    newDocument();
    typeAndEnter(f, QStringLiteral("ar1"), QStringLiteral("1"));
    loadTicked({0, 1});
    const int before = f.table().count();
    f.batchPage()->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_TRUE(answers->told.contains(QStringLiteral(" 데이타 입력 완료!"))) << answers->told.join(u'|').toStdString();
    ASSERT_EQ(f.table().count(), before + 1);
    store::Cursor &c = f.table();
    EXPECT_EQ(c.text(u"docuno").trimmed(), QStringLiteral("2026122602"));
    EXPECT_EQ(c.text(u"ti"), QStringLiteral("09:30"));
    EXPECT_EQ(c.number(u"go1"), 5990);
    EXPECT_EQ(c.number(u"su1"), 5990);
    EXPECT_EQ(c.number(u"ce1"), 600);
    EXPECT_EQ(c.number(u"su8"), 600);
    EXPECT_EQ(c.number(u"ar1"), 1);  // the limits of the current row carry over
    EXPECT_EQ(verdict(1), QStringLiteral("합 격"));
    EXPECT_EQ(diff(1).trimmed(), QStringLiteral("0"));
    QAbstractItemModel *m = f.batchPage()->grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_EQ(m->index(r, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked)) << r;
}

// Another workstation holding the write lock: nothing is added, "저장 대기" is told.
TEST_F(DongsinTest, ARefusedLockIsTold)
{
    server.batch("139", kShipDay, "0930", 1, 1, "12", 3, 3000);
    DongsinForm &f = open();
    newDocument();
    loadTicked({0});
    const int before = f.table().count();
    auto other = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    documents::batchInputHooks().동하중데이타입력(kShipDay);
    other->backend().rollback();
    EXPECT_EQ(f.table().count(), before);
    EXPECT_TRUE(answers->told.last().startsWith(QStringLiteral("저장 대기")));
}

// Two rows of one document on the four-row page, each with its own differences and 13-item
// verdict: the first row's values never stand for the second's.
TEST_F(DongsinTest, EachPrintedRowCarriesItsOwnVerdict)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print_k"), QStringLiteral("DONGSIN.json")));
    DongsinForm &f = open();
    newDocument();
    typeAndEnter(f, QStringLiteral("su1"), QStringLiteral("1234"));
    typeAndEnter(f, QStringLiteral("go1"), QStringLiteral("1230"));
    typeAndEnter(f, QStringLiteral("ar1"), QStringLiteral("5"));
    f.yun_input();
    typeAndEnter(f, QStringLiteral("go1"), QStringLiteral("1220"));
    EXPECT_EQ(verdict(1), QStringLiteral("불 합"));
    const QString docuno = f.table().text(u"docuno").trimmed();
    ASSERT_EQ(rowsOf(docuno), 2);
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));  // the first row shown
    EXPECT_EQ(verdict(1), QStringLiteral("합 격"));
    PdfOutput pdf(dir.file(QStringLiteral("dongsin.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(pdf.texts.contains(QStringLiteral("계 량 기 신 뢰 도 검 사")));
    EXPECT_EQ(pdf.texts.count(QStringLiteral("합 격")), 2) << pdf.texts.join(u'|').toStdString();  // row 1: G1 and its verdict
    EXPECT_EQ(pdf.texts.count(QStringLiteral("불 합")), 1);
    EXPECT_EQ(pdf.texts.count(QStringLiteral("불합격")), 1);
    EXPECT_TRUE(pdf.texts.contains(QStringLiteral("   4")));
    EXPECT_TRUE(pdf.texts.contains(QStringLiteral("  14")));
    EXPECT_EQ(pdf.texts.count(QStringLiteral("계량기종류")), 4) << pdf.texts.join(u'|').toStdString();  // four row blocks, two blank
}

// Three scales measured and no allowed error ever given: each says it has no limit, the
// check has no overall verdict, and neither the screen nor the paper shows a fail or a 0 for
// the allowed errors.
TEST_F(DongsinTest, WithoutAllowedErrorsNothingIsJudged)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print_k"), QStringLiteral("DONGSIN.json")));
    DongsinForm &f = open();
    newDocument();
    const struct {
        int item;
        const char *monitor, *recordedBox, *recorded;
    } scales[] = {{1, "1234", "go1", "1200"}, {5, "800", "sa1", "790"}, {8, "350.4", "ce1", "340.0"}};
    for (const auto &sc : scales) {
        typeAndEnter(f, QStringLiteral("su%1").arg(sc.item), QString::fromLatin1(sc.monitor));
        typeAndEnter(f, QString::fromLatin1(sc.recordedBox), QString::fromLatin1(sc.recorded));
    }
    for (const auto &sc : scales) {
        EXPECT_EQ(verdict(sc.item), QStringLiteral("기준없음")) << sc.item;
        EXPECT_EQ(boxText(f, QStringLiteral("ar%1").arg(sc.item)), QString()) << sc.item;
        EXPECT_EQ(f.table().text(QStringLiteral("pa%1").arg(sc.item)).trimmed(), QStringLiteral("기준없음"));
    }
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("종합판정"))->text(), QString());
    EXPECT_EQ(pv().var(QStringLiteral("JPAN")).text(), QString());
    PdfOutput pdf(dir.file(QStringLiteral("dongsin-blank.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    const QString all = pdf.texts.join(u'|');
    EXPECT_EQ(pdf.texts.count(QStringLiteral("기준없음")), 3) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("불 합"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("불합격"))) << all.toStdString();
    EXPECT_FALSE(pdf.texts.contains(QStringLiteral("0.00"))) << all.toStdString();
}

// An allowed error given and then emptied as a user empties a box (all of it selected,
// deleted, Enter) is a blank limit again: the scale is no longer judged, the row keeps no
// verdict of the limit it had, and the paper prints neither the verdict nor a 0 for the limit.
TEST_F(DongsinTest, AnAllowedErrorEmptiedJudgesNothingAgain)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print_k"), QStringLiteral("DONGSIN.json")));
    DongsinForm &f = open();
    newDocument();
    typeAndEnter(f, QStringLiteral("su1"), QStringLiteral("1234"));
    typeAndEnter(f, QStringLiteral("go1"), QStringLiteral("1230"));
    typeAndEnter(f, QStringLiteral("ar1"), QStringLiteral("15"));
    ASSERT_EQ(verdict(1), QStringLiteral("합 격"));
    auto *allowed = f.findChild<QLineEdit *>(QStringLiteral("ar1"));
    ASSERT_NE(allowed, nullptr);
    allowed->setFocus();
    allowed->selectAll();
    QTest::keyClick(allowed, Qt::Key_Delete);
    QTest::keyClick(allowed, Qt::Key_Return);
    EXPECT_EQ(f.table().number(u"ar1"), 0);
    EXPECT_EQ(f.table().text(u"pa1").trimmed(), QStringLiteral("기준없음"));
    EXPECT_EQ(verdict(1), QStringLiteral("기준없음"));
    EXPECT_EQ(boxText(f, QStringLiteral("ar1")), QString());
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("종합판정"))->text(), QString());
    PdfOutput pdf(dir.file(QStringLiteral("dongsin-emptied.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    const QString all = pdf.texts.join(u'|');
    EXPECT_EQ(pdf.texts.count(QStringLiteral("기준없음")), 1) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("합 격"))) << all.toStdString();
    EXPECT_FALSE(pdf.texts.contains(QStringLiteral("15"))) << all.toStdString();
}

// The weighing forms' moisture method presses "표면수입력" of a page 표면수 the form holds;
// this form places none, so by itself it writes nothing.
TEST_F(DongsinTest, TheMoistureMethodRunsOnlyThroughAMoisturePage)
{
    DongsinForm &f = open();
    newDocument();
    f.표면수();
    EXPECT_FALSE(f.table().hasPending());

    auto *page = new QWidget(&f);
    page->setObjectName(QStringLiteral("표면수"));
    auto *apply = new QPushButton(QStringLiteral("표면수입력"), page);
    apply->setObjectName(QStringLiteral("표면수입력"));
    int presses = 0;
    QObject::connect(apply, &QPushButton::clicked, page, [&presses] { ++presses; });
    f.표면수();
    EXPECT_EQ(presses, 1);
}
