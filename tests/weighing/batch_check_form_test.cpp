// The batch inspection report dong and the production mix check dongj driven offscreen over a
// program folder with one specified mix and the workstation's tolerance seed: weighed cells
// typed in the result grid, the total water, limit boxes on dong1 and the prints read back.
#include "documents/BatchPage.h"
#include "documents/FieldMixHost.h"
#include "documents/LimitEditor.h"
#include "documents/ShipmentPage.h"
#include "documents/document_prompts.h"
#include "documents/limit_tables.h"
#include "documents/mix_spec_text.h"
#include "documents/page_host.h"
#include "form_steps.h"
#include "mix_fixture.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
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
#include "test_support.h"
#include "weighing_fixture.h"
#include "weighing/DongForm.h"
#include "weighing/DongjForm.h"
#include "weighing/GiDongForm.h"
#include "weighing/WconForm.h"
#include "weighing/weighing_forms.h"
#include "weighing/weighing_tolerances.h"
#include "platform/ui/ribbon_bar.h"

#include <QApplication>
#include <QComboBox>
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

const QDate kDay(2026, 12, 26);

// A program folder with one specified mix of series 001, code 12: G1 1000, S1 800, W 160,
// C1 300, C2 50, AD1 2.5 kg/m³ (no moisture: the field quantities are the specified ones).
class BatchFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(dir.path());
        useProgramFolder(dir.path());
        documents::setLimitSeedFolder(QStringLiteral(VMZ_SOURCE_DIR "/data/seed"));
        openMixTables(dir.path());
        addMixTwelve();
        if (HasFatalFailure())
            return;
        documents::registerPlantPages();
        documents::registerCrossFractionPages();
        previous = shell::setPrompter(std::unique_ptr<shell::Prompter>(answers = new Answers));
        installWeighingForms();
        documents::installLimitEditorHook();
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

    template <class Form>
    Form &open()
    {
        auto *f = new Form(session());
        form.reset(f);
        f->setToday([] { return kDay; });
        f->open();
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return *f;
    }
    // A new document of mix 001/12 with the volume typed.
    void newBatch(const QString &m3)
    {
        form->findChild<QPushButton *>(QStringLiteral("입력"))->click();
        documents::TestForm &f = *form;
        f.table().setValue(u"msx", QStringLiteral("001"));
        f.table().setValue(u"sno", 12);
        typeAndEnter(f, QStringLiteral("용량"), m3);
    }
    store::Session &session() { return shell::session(); }

    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    Answers *answers = nullptr;
    std::unique_ptr<shell::Prompter> previous;
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<documents::TestForm> form;
};

class DongTest : public BatchFormTest {
protected:
    DongForm &dong() { return *static_cast<DongForm *>(form.get()); }
    // The cell of the result grid's row labelled `label` under `header`.
    QString cell(const QString &label, const QString &header)
    {
        QAbstractItemModel *m = dong().resultGrid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString().trimmed() == label)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (m->headerData(c, Qt::Horizontal).toString() == header)
                        return m->index(r, c).data().toString().trimmed();
        return QStringLiteral("<none>");
    }
    // The user types into the cell of the row labelled `label` (the weighed row unless told)
    // under `header` and presses Enter.
    void typeCell(const QString &header, const QString &text, const QString &label = QStringLiteral("계량"))
    {
        QTableView *grid = dong().resultGrid();
        QAbstractItemModel *m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString().trimmed() == label)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (m->headerData(c, Qt::Horizontal).toString() == header) {
                        typeIntoCell(grid, m->index(r, c), text);
                        return;
                    }
        FAIL() << "no cell " << label.toStdString() << " " << header.toStdString();
    }
};

class DongjTest : public BatchFormTest {
protected:
    QString shown(const QString &box) { return boxText(*form, box).trimmed(); }
};

}  // namespace

// A batch of 2 m³: the weighed quantities typed into the grid are judged against the targets
// for the volume; the W column holds the total water, W1 and W2 no verdict of their own.
TEST_F(DongTest, WeighedCellsAndTheTotalWater)
{
    DongForm &f = open<DongForm>();
    newBatch(QStringLiteral("2"));
    EXPECT_EQ(f.resultGrid()->model()->columnCount(), 20);
    EXPECT_EQ(cell(QStringLiteral("설정"), QStringLiteral("C1")), QStringLiteral("600"));
    EXPECT_EQ(cell(QStringLiteral("판정"), QStringLiteral("C1")), QString()) << "nothing weighed yet";

    typeCell(QStringLiteral("C1"), QStringLiteral("609"));  // 1.5 %, written 2
    EXPECT_EQ(f.table().number(u"ce1"), 609);
    EXPECT_EQ(cell(QStringLiteral("ER(%)"), QStringLiteral("C1")), QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("판정"), QStringLiteral("C1")), QStringLiteral("적  합"));
    EXPECT_EQ(f.table().text(u"pa8").trimmed(), QStringLiteral("적  합"));

    // Without recycled water all 320 kg are W1's: W1 300 is 6 % short and W2 25 has no target,
    // but only their total is judged, 325 against 320: 1.6 %, written 2, failing the seed's W1
    // tolerance of 1 (the seventh admixture's 3 would pass it).
    typeCell(QStringLiteral("W1"), QStringLiteral("300"));
    typeCell(QStringLiteral("W2"), QStringLiteral("25"));
    EXPECT_EQ(f.table().number(u"wa1"), 300);
    EXPECT_EQ(f.table().number(u"wa2"), 25);
    EXPECT_EQ(cell(QStringLiteral("설정"), QStringLiteral("W")), QStringLiteral("320.0"));
    EXPECT_EQ(cell(QStringLiteral("계량"), QStringLiteral("W")), QStringLiteral("325.0"));
    EXPECT_EQ(cell(QStringLiteral("ER(%)"), QStringLiteral("W")), QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("판정"), QStringLiteral("W")), kDongFailed.trimmed());
    EXPECT_EQ(cell(QStringLiteral("판정"), QStringLiteral("W1")), QString());
    EXPECT_EQ(f.table().text(u"pa11").trimmed(), QString());
    EXPECT_EQ(f.table().text(u"pa19"), kDongFailed);
    typeCell(QStringLiteral("W2"), QStringLiteral("22"));  // 322: 0.6 %, written 1
    EXPECT_EQ(f.table().text(u"pa19").trimmed(), QStringLiteral("적  합"));
    // The W cell is the sum of two readings: a number typed there is no reading of either.
    prompter.messages.clear();
    typeCell(QStringLiteral("W"), QStringLiteral("1500"));
    EXPECT_EQ(f.table().number(u"wa1"), 300);
    EXPECT_EQ(f.table().number(u"wa2"), 22) << "nobody weighed W2 at 1500 or at 1200";
    EXPECT_EQ(cell(QStringLiteral("계량"), QStringLiteral("W")), QStringLiteral("322.0"));
    ASSERT_EQ(prompter.messages.size(), 1) << prompter.messages.join(u"|").toStdString();
    EXPECT_TRUE(prompter.messages.first().startsWith(QStringLiteral("계량 W:"))) << prompter.messages.first().toStdString();
    typeCell(QStringLiteral("W3"), QStringLiteral("23"));  // W2 shown again under W3
    EXPECT_EQ(f.table().number(u"wa2"), 23);
    typeCell(QStringLiteral("W2"), QStringLiteral("22"));
    typeCell(QStringLiteral("C1"), QStringLiteral("-5"));
    EXPECT_EQ(f.table().number(u"ce1"), 609) << "a sign is refused";
    // The seed's W1 tolerance stands in the W column.
    const Tolerances seed = readTolerances(*session().find(kToleranceAlias));
    EXPECT_EQ(cell(QStringLiteral("상한"), QStringLiteral("W")), vmz::text::fixedNumber(seed.upper[10], 5, 1).trimmed());

    // The admixture's print slot carries its dong1 tolerance.
    EXPECT_EQ(f.table().text(u"ad_chk1").trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f.table().number(u"p_ar1"), seed.upper[12]);
    EXPECT_EQ(pv().var(QStringLiteral("P_ADCHK1")).text(), QStringLiteral("AD1"));
}

// The user types into the result grid: a weighed cell takes a mass only, the set row a
// number only; letters, an exponent or a sign are refused with a message naming the cell by
// its row and column, and the document and the grid keep their values. A cleared weighed
// cell is an item not weighed.
TEST_F(DongTest, GridCellsRefuseWhatIsNoNumberNamingTheCell)
{
    DongForm &f = open<DongForm>();
    newBatch(QStringLiteral("2"));
    typeCell(QStringLiteral("C1"), QStringLiteral("609"));
    struct Case {
        const char *row;
        const char *typed;
        double ce1;         // C1 weighed, stored in the document
        const char *shown;  // the C1 cell of the row afterwards
        const char *said;   // "" for none
    } cases[] = {
        {"계량", "abc", 609, "609", "계량 C1: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"계량", "1e3", 609, "609", "계량 C1: 숫자만 입력할 수 있습니다 (입력한 값 1e3)."},
        {"계량", "-5", 609, "609", "계량 C1: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"계량", "612", 612, "612", ""},
        {"계량", "", 0, "0", ""},
        {"설정", "abc", 0, "600", "설정 C1: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"설정", "-5", 0, "600", "설정 C1: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.typed);
        prompter.messages.clear();
        typeCell(QStringLiteral("C1"), QString::fromUtf8(c.typed), QString::fromUtf8(c.row));
        f.s_save();
        EXPECT_EQ(f.table().number(u"ce1"), c.ce1);
        EXPECT_EQ(cell(QString::fromUtf8(c.row), QStringLiteral("C1")), QString::fromUtf8(c.shown));
        EXPECT_EQ(prompter.messages, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    }
}

// In the program's font every cell of the result grid shows its figures whole, the widest
// of a large batch weighed over and under, and the grid lies inside the form.
TEST_F(DongTest, ResultFiguresShowWhole)
{
    const ProgramFont font;
    if (!font.installed)
        GTEST_SKIP() << "NanumBarunGothic (fonts-nanum) is not installed";
    DongForm &f = open<DongForm>();
    newBatch(QStringLiteral("9.99"));
    QTableView *grid = f.resultGrid();
    ASSERT_EQ(grid->font().family(), QStringLiteral("NanumBarunGothic"));
    const struct {
        const char *batch, *mass, *admixture;  // weighed in every column but the total W
    } batches[] = {{"over", "99999", "99.99"}, {"under", "1", "0.01"}};
    for (const auto &b : batches) {
        SCOPED_TRACE(b.batch);
        QAbstractItemModel *m = grid->model();
        for (int c = 1; c < m->columnCount(); ++c) {
            const QString header = m->headerData(c, Qt::Horizontal).toString();
            if (header != u"W")
                typeCell(header, QString::fromUtf8(header.startsWith(u'A') ? b.admixture : b.mass));
        }
        EXPECT_EQ(cutCells(grid), QStringList());
    }
    EXPECT_LE(grid->geometry().right(), grid->parentWidget()->width()) << "the grid inside the form";
}

// An admixture's weighed cell takes a number as people write it, within its picture 99.99;
// a wider one, letters or a sign are refused naming the cell, and the batch keeps its reading.
TEST_F(DongTest, AdmixtureCellsTakeNumbersAsWritten)
{
    DongForm &f = open<DongForm>();
    newBatch(QStringLiteral("2"));
    for (const auto &c : test::kAdmixtureEntries) {
        SCOPED_TRACE(c.typed);
        f.table().setValue(u"ae1", 9);
        f.화면계산표시();
        prompter.messages.clear();
        typeCell(QStringLiteral("A1"), QString::fromUtf8(c.typed));
        f.s_save();
        EXPECT_EQ(f.table().number(u"ae1"), c.stored);
        EXPECT_EQ(cell(QStringLiteral("계량"), QStringLiteral("A1")), QString::fromUtf8(c.shown));
        EXPECT_EQ(prompter.messages, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    }
}

// The batch's weighed cells hold what their item's weighed text shows, as on the log: a wider
// number is refused naming the cell, and the batch keeps its reading.
TEST_F(DongTest, WeighedCellsTakeWhatTheirItemShows)
{
    DongForm &f = open<DongForm>();
    newBatch(QStringLiteral("2"));
    const struct {
        const char *column, *field, *typed;
        double stored;
        const char *said;  // "" for no message
    } cases[] = {
        {"G1", "go1", "9999", 9999, ""},
        {"G1", "go1", "99999", 9, "계량 G1: 99999 은(는) 입력할 수 있는 자리수(9999)를 넘습니다."},
        {"G1", "go1", "47.5", 9, "계량 G1: 소수 없이 정수로 입력하십시오 (입력한 값 47.5)."},  // whole kg
        {"C1", "ce1", "99999", 99999, ""},
        {"W1", "wa1", "1598", 1598, ""},
        {"W1", "wa1", "1598.5", 9,
         "계량 W1: 1598.5 은(는) 입력할 수 있는 자리수(999.9)를 넘습니다. 1000 이상은 소수 없이 입력하십시오."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const QString field = QString::fromLatin1(c.field);
        f.table().setValue(field, 9);
        f.화면계산표시();
        prompter.messages.clear();
        typeCell(QString::fromLatin1(c.column), QString::fromUtf8(c.typed));
        f.s_save();
        EXPECT_EQ(f.table().number(field), c.stored);
        EXPECT_EQ(prompter.messages, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    }
}

// The result rows are the workstation's, shared with the weighing log: dong opened after the
// log with no document of its own shows none of the log's figures, verdicts or tolerances.
TEST_F(DongTest, NoDocumentShowsNoneOfTheLogsResults)
{
    {
        WconForm &log = open<WconForm>();
        newBatch(QStringLiteral("2"));
        QTableView *grid = log.resultGrid();
        QAbstractItemModel *m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString().trimmed() == QStringLiteral("계량"))
                typeIntoCell(grid, m->index(r, 1), QStringLiteral("2010"));  // G1
        ASSERT_EQ(log.table().number(u"g1"), 2010);
        form->close();
        form.reset();
    }
    DongForm &f = open<DongForm>();
    ASSERT_EQ(f.table().count(), 0);
    QAbstractItemModel *m = f.resultGrid()->model();
    ASSERT_GT(m->rowCount(), 0);
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 1; c < m->columnCount(); ++c)
            EXPECT_EQ(m->index(r, c).data().toString().trimmed(), QString())
                << m->index(r, 0).data().toString().toStdString() << " " << c;
}

// A new document names no mix: it shows and stores no target. With the mix named, the water
// cells are wide enough for a batch's water to one decimal.
TEST_F(DongTest, NoTargetsBeforeAMixAndWaterCellsWideEnough)
{
    const ProgramFont font;
    DongForm &f = open<DongForm>();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    typeAndEnter(f, QStringLiteral("용량"), QStringLiteral("6"));
    for (const char *item : {"su1", "su5", "su8", "su11", "su13"})
        EXPECT_EQ(vmz::text::leadingNumber(f.table().text(QString::fromLatin1(item))), 0) << item;
    EXPECT_EQ(vmz::text::leadingNumber(cell(QStringLiteral("설정"), QStringLiteral("C1"))), 0);

    f.table().setValue(u"msx", QStringLiteral("001"));
    f.table().setValue(u"sno", 12);
    typeAndEnter(f, QStringLiteral("용량"), QStringLiteral("6.5"));
    EXPECT_EQ(cell(QStringLiteral("설정"), QStringLiteral("W1")), QStringLiteral("1040.0"));
    QTableView *grid = f.resultGrid();
    EXPECT_EQ(cutCells(grid), QStringList());
    EXPECT_LE(grid->geometry().right(), grid->parentWidget()->width()) << "the grid inside the form";
}

// A batch whose admixture has a target but was not weighed has no row verdict on the print,
// as on the screen; weighed, the row passes.
TEST_F(DongTest, ABatchWaitsForEveryItemWithATargetOnThePrint)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("DONG.json")));
    printing::installPrinting();
    DongForm &f = open<DongForm>();
    newBatch(QStringLiteral("1"));
    for (const auto &[column, weighed] : {std::pair{"G1", "1000"}, {"S1", "800"}, {"C1", "300"}, {"C2", "50"},
                                          {"W1", "160"}})
        typeCell(QString::fromLatin1(column), QString::fromLatin1(weighed));
    EXPECT_EQ(cell(QStringLiteral("판정"), QStringLiteral("A1")), QString()) << "AD1 not weighed";
    const QString passed = QStringLiteral("적  합");
    {
        PdfOutput out(dir.file(QStringLiteral("waiting.pdf")));
        QString failure;
        ASSERT_TRUE(quickPrintInto(f, out, &failure)) << failure.toStdString();
        EXPECT_EQ(out.texts.count(passed), 5) << "G1, S1, C1, C2 and the water; no row verdict\n"
                                             << out.texts.join(u'|').toStdString();
    }
    typeCell(QStringLiteral("A1"), QStringLiteral("2.5"));
    PdfOutput out(dir.file(QStringLiteral("judged.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, out, &failure)) << failure.toStdString();
    EXPECT_EQ(out.texts.count(passed), 7) << "AD1's slot and the row\n" << out.texts.join(u'|').toStdString();
}

// The W column prints what the screen shows: the total water's target and weighed total
// beside its verdict, not a verdict under a blank target and weighing.
TEST_F(DongTest, TheWaterColumnPrintsItsTargetAndWeighedTotal)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("DONG.json")));
    printing::installPrinting();
    DongForm &f = open<DongForm>();
    newBatch(QStringLiteral("2"));
    typeCell(QStringLiteral("W1"), QStringLiteral("300"));
    typeCell(QStringLiteral("W2"), QStringLiteral("22"));
    ASSERT_EQ(cell(QStringLiteral("설정"), QStringLiteral("W")), QStringLiteral("320.0"));
    ASSERT_EQ(cell(QStringLiteral("계량"), QStringLiteral("W")), QStringLiteral("322.0"));
    ASSERT_EQ(f.table().text(u"pa19").trimmed(), QStringLiteral("적  합"));
    PdfOutput out(dir.file(QStringLiteral("water.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, out, &failure)) << failure.toStdString();
    const auto count = [&out](const char *text) {
        int n = 0;
        for (const QString &t : std::as_const(out.texts))
            n += t.trimmed() == QString::fromLatin1(text);
        return n;
    };
    // 320.0 is W1's target and the total's; 322.0 the total weighed alone.
    EXPECT_EQ(count("320.0"), 2) << out.texts.join(u'|').toStdString();
    EXPECT_EQ(count("322.0"), 1) << out.texts.join(u'|').toStdString();
}

// After "입력" the series box shows the workstation's series and the new document holds it; a
// code typed is sought in that series, and its specification comes with its targets: in the
// name box, the stored row and the print. A series chosen for a document with a code looks the
// code up there too.
TEST_F(BatchFormTest, ANewDocumentStartsOnTheWorkstationsSeriesAndItsCodeBringsItsSpecification)
{
    {
        store::Cursor series(session().databasePtr(tables::kMixDb), QStringLiteral("MDATA"));
        series.append();
        series.setValue(u"msx", QStringLiteral("001"));
        series.setValue(u"mname", QStringLiteral("보통"));
        ASSERT_TRUE(series.commit().ok());
        store::Cursor mix(session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        ASSERT_TRUE(mix.first());
        mix.setValue(u"gmax", QStringLiteral("25"));
        mix.setValue(u"hcgd", 24);
        mix.setValue(u"slmp", 150);
        ASSERT_TRUE(mix.commit().ok());
        for (int slot : {50, 54})
            if (session().isOpen(slot))
                session().slot(slot).refresh();
    }
    const QString spec = documents::mixSpecificationText(QStringLiteral("25"), 24, 150);
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("DONG.json")));
    printing::installPrinting();
    const auto storedType = [&](documents::TestForm &f) {
        const QString docuno = f.table().text(u"docuno").trimmed();
        store::Cursor c(session().databasePtr(tables::kTestDb), f.table().tableName());
        for (c.first(); c.onRow(); c.next())
            if (c.text(u"docuno").trimmed() == docuno)
                return c.text(u"type").trimmed();
        return QStringLiteral("<no row>");
    };
    for (const char *name : {"dong", "dongj"}) {
        SCOPED_TRACE(name);
        pv().mmsx = QStringLiteral("1");  // the start's series
        documents::TestForm &f = name == std::string_view("dong") ? static_cast<documents::TestForm &>(open<DongForm>())
                                                                 : open<DongjForm>();
        prompter.messages.clear();
        f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        // The new document asks nothing: its volume starts as a zero volume would become.
        EXPECT_EQ(prompter.messages, QStringList());
        EXPECT_EQ(boxText(f, QStringLiteral("용량")), QStringLiteral("6.00"));
        auto *series = f.findChild<QComboBox *>(QStringLiteral("mda_cbo"));
        ASSERT_TRUE(series);
        EXPECT_EQ(series->currentText(), QStringLiteral("001"));
        EXPECT_EQ(f.table().text(u"msx").trimmed(), QStringLiteral("001"));
        typeAndEnter(f, QStringLiteral("용량"), QStringLiteral("3"));
        prompter.messages.clear();
        auto *code = f.findChild<QLineEdit *>(QStringLiteral("순번"));
        ASSERT_TRUE(code);
        code->setFocus();
        code->selectAll();
        QTest::keyClicks(code, QStringLiteral("12"));
        QTest::keyClick(code, Qt::Key_Tab);
        EXPECT_FALSE(prompter.messages.contains(QStringLiteral("해당 규격이 없습니다")))
            << prompter.messages.join(u'|').toStdString();
        EXPECT_EQ(f.table().text(u"type").trimmed(), spec);
        EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("규격명"))->text().trimmed(), spec);
        EXPECT_EQ(f.table().number(u"m3"), 3.0);
        f.s_save();
        EXPECT_EQ(storedType(f), spec);
        if (name == std::string_view("dong")) {
            PdfOutput out(dir.file(QStringLiteral("series.pdf")));
            QString failure;
            ASSERT_TRUE(quickPrintInto(f, out, &failure)) << failure.toStdString();
            EXPECT_TRUE(densePdfText(out.path()).contains(withoutBlanks(spec))) << densePdfText(out.path()).toStdString();
        }

        // A document without a series: the series chosen looks its code up.
        f.table().setValue(u"msx", QString());
        f.table().setValue(u"type", QString());
        f.s_save();
        f.화면계산표시();
        const int at = series->findText(QStringLiteral("001"));
        ASSERT_GE(at, 0);
        series->setCurrentIndex(at);
        emit series->activated(at);
        EXPECT_EQ(f.table().text(u"type").trimmed(), spec);
        EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("규격명"))->text().trimmed(), spec);
        f.close();
        form.reset();
    }
}

// A volume of 0 is told and stored as 6.
TEST_F(DongTest, AZeroVolumeBecomesSix)
{
    DongForm &f = open<DongForm>();
    newBatch(QStringLiteral("0"));
    EXPECT_EQ(f.table().number(u"m3"), 6);
    EXPECT_TRUE(prompter.messages.contains(QStringLiteral("m3값이 0입니다!"))) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(cell(QStringLiteral("설정"), QStringLiteral("C1")), QStringLiteral("1800"));
}

// "기준치" opens the tolerance editor over dong1; the form is on the registry's name.
TEST_F(DongTest, TheLimitButtonOpensTheEditor)
{
    DongForm &f = open<DongForm>();
    f.findChild<QPushButton *>(QStringLiteral("기준치"))->click();
    GiDongForm *editor = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<GiDongForm *>(w))
            editor = e;
    ASSERT_NE(editor, nullptr);
    editor->close();
    const shell::FormInfo *info = shell::findForm(QStringLiteral("dong"));
    ASSERT_TRUE(info && info->factory);
    EXPECT_EQ(info->caption, QStringLiteral("동하중검사"));
}

// Five rows a page: four rows leave the document's verdict blank; five with one failing row
// print "부적합 " on that row and for the document; a tester called 합 fails nothing.
TEST_F(DongTest, FiveRowsAPageWithTheirVerdicts)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("DONG.json")));
    printing::installPrinting();
    DongForm &f = open<DongForm>();
    newBatch(QStringLiteral("1"));
    f.table().setValue(u"man", QStringLiteral("합"));
    typeCell(QStringLiteral("C1"), QStringLiteral("300"));
    for (int i = 0; i < 3; ++i)
        f.yun_input();
    const QString docuno = f.table().text(u"docuno").trimmed();

    PdfOutput four(dir.file(QStringLiteral("dong4.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, four, &failure)) << failure.toStdString();
    EXPECT_EQ(four.pages, 1);
    QString text = densePdfText(four.path());
    EXPECT_TRUE(text.contains(QStringLiteral("동하중검사성적서"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("부적합")), 0) << text.toStdString();
    EXPECT_TRUE(pv().var(QStringLiteral("j_pan")).text().isEmpty());

    f.yun_input();
    typeCell(QStringLiteral("C1"), QStringLiteral("330"));  // the fifth batch 10 % over
    PdfOutput five(dir.file(QStringLiteral("dong5.pdf")));
    ASSERT_TRUE(quickPrintInto(f, five, &failure)) << failure.toStdString();
    EXPECT_EQ(five.pages, 1);
    text = densePdfText(five.path());
    // The fifth row's C1 verdict, its row verdict and the document's.
    EXPECT_EQ(text.count(QStringLiteral("부적합")), 3) << text.toStdString();
    EXPECT_EQ(text.count(docuno), 1) << text.toStdString();
    EXPECT_EQ(pv().var(QStringLiteral("j_pan")).text(), kDongFailed);

    f.yun_input();
    PdfOutput six(dir.file(QStringLiteral("dong6.pdf")));
    ASSERT_TRUE(quickPrintInto(f, six, &failure)) << failure.toStdString();
    EXPECT_EQ(six.pages, 2) << "five rows a page";
}

// A batch of 6 m³ per m³: G1 6000 kg is 1000 against 1000; C1 1830 kg is 305.0 against 300
// (1.7 %, written 2, equal to its limit); W1 900 and W2 66 kg are 161 against 160 and judged
// only as their total. The batch waits for the sand and the admixture, then fails on C1.
TEST_F(DongjTest, PerCubicMetreAgainstSpecifiedAndField)
{
    DongjForm &f = open<DongjForm>();
    newBatch(QStringLiteral("6"));
    typeAndEnter(f, QStringLiteral("배치계량1"), QStringLiteral("6000"));
    EXPECT_EQ(shown(QStringLiteral("시방1")), QStringLiteral("1000"));
    EXPECT_EQ(shown(QStringLiteral("설정1")), QStringLiteral("1000"));
    EXPECT_EQ(shown(QStringLiteral("계량1")), QStringLiteral("1000"));
    EXPECT_EQ(shown(QStringLiteral("오차율1")), QStringLiteral("0"));
    EXPECT_EQ(shown(QStringLiteral("판정1")), QStringLiteral("합  격"));
    typeAndEnter(f, QStringLiteral("배치계량8"), QStringLiteral("1830"));
    EXPECT_EQ(shown(QStringLiteral("계량8")), QStringLiteral("305.0"));
    EXPECT_EQ(shown(QStringLiteral("오차율8")), QStringLiteral("2"));
    EXPECT_EQ(shown(QStringLiteral("판정8")), QStringLiteral("합  격"));
    typeAndEnter(f, QStringLiteral("배치계량11"), QStringLiteral("900"));
    typeAndEnter(f, QStringLiteral("배치계량12"), QStringLiteral("66"));
    EXPECT_EQ(shown(QStringLiteral("배치계량19")), QStringLiteral("966.0"));
    EXPECT_EQ(shown(QStringLiteral("계량19")), QStringLiteral("161.0"));
    EXPECT_EQ(shown(QStringLiteral("설정19")), QStringLiteral("160"));
    EXPECT_EQ(shown(QStringLiteral("판정19")), QStringLiteral("합  격"));
    EXPECT_EQ(shown(QStringLiteral("판정11")), QString());
    EXPECT_EQ(f.table().text(u"hm19").trimmed(), QStringLiteral("161.0"));
    EXPECT_EQ(pv().var(QStringLiteral("j_pan")).text(), QString()) << "S1, C2 and AD1 are not weighed yet";

    typeAndEnter(f, QStringLiteral("배치계량8"), QStringLiteral("-1830"));
    EXPECT_EQ(f.table().number(u"ce1"), 1830) << "a sign is refused";
    typeAndEnter(f, QStringLiteral("배치계량8"), QStringLiteral("1900"));
    EXPECT_EQ(shown(QStringLiteral("판정8")), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var(QStringLiteral("j_pan")).text(), kMixFailed);
    EXPECT_EQ(f.table().text(u"tno").trimmed(), QString()) << "the batch number is the user's";
}

// A band left blank (both bounds 0 in the tolerance row) shows blank bounds and judges
// nothing; a bound of 0 in a band given shows 0. An item not weighed has no quantity per m³,
// on screen or in the row the print reads.
TEST_F(DongjTest, ABlankBandShowsBlankBoundsAndAnItemNotWeighedNoQuantity)
{
    DongjForm &f = open<DongjForm>();
    newBatch(QStringLiteral("6"));
    store::Cursor &dong1 = *session().find(kToleranceAlias);
    dong1.setValue(u"ar1", 0);
    dong1.setValue(u"al1", 0);
    dong1.setValue(u"ar8", 0);
    dong1.setValue(u"al8", 2);
    dong1.commit();
    typeAndEnter(f, QStringLiteral("배치계량1"), QStringLiteral("6060"));
    typeAndEnter(f, QStringLiteral("배치계량8"), QStringLiteral("1800"));
    EXPECT_EQ(shown(QStringLiteral("상한1")), QString());
    EXPECT_EQ(shown(QStringLiteral("하한1")), QString());
    EXPECT_EQ(shown(QStringLiteral("판정1")), QStringLiteral("기준없음"));
    EXPECT_EQ(shown(QStringLiteral("상한8")), QStringLiteral("0"));
    EXPECT_EQ(shown(QStringLiteral("하한8")), QStringLiteral("2"));
    EXPECT_EQ(shown(QStringLiteral("계량1")), QStringLiteral("1010"));
    for (const char *item : {"5", "9", "11", "19"}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(shown(QStringLiteral("계량") + QString::fromLatin1(item)), QString());
        EXPECT_EQ(f.table().text(QStringLiteral("hm") + QString::fromLatin1(item)).trimmed(), QString());
    }
    EXPECT_EQ(shown(QStringLiteral("배치계량19")), QString());
}

// A limit box writes dong1's row at once, committed, and re-judges the batch; a
// limit outside 0-100 or with a sign is refused. The lower tolerance is a magnitude (-al), so
// an upper one below it is a band like any other.
TEST_F(DongjTest, LimitBoxesEditDong1)
{
    DongjForm &f = open<DongjForm>();
    newBatch(QStringLiteral("6"));
    typeAndEnter(f, QStringLiteral("배치계량1"), QStringLiteral("6060"));  // 1 %
    EXPECT_EQ(shown(QStringLiteral("판정1")), QStringLiteral("합  격"));
    store::Cursor &dong1 = *session().find(kToleranceAlias);
    typeAndEnter(f, QStringLiteral("상한1"), QStringLiteral("0.5"));
    EXPECT_EQ(dong1.number(u"ar1"), 0.5);
    EXPECT_FALSE(dong1.hasPending()) << "committed under its lock";
    EXPECT_EQ(shown(QStringLiteral("판정1")), QStringLiteral("불합격")) << "the typed limit re-judges";
    EXPECT_EQ(f.table().text(u"pa1").trimmed(), QStringLiteral("불합격"));
    EXPECT_EQ(f.table().number(u"go1"), 6060) << "the reading stays as typed";
    typeAndEnter(f, QStringLiteral("상한1"), QStringLiteral("1"));
    EXPECT_EQ(shown(QStringLiteral("판정1")), QStringLiteral("합  격"));
    typeAndEnter(f, QStringLiteral("상한1"), QStringLiteral("0.5"));

    const qsizetype told = prompter.messages.size();
    typeAndEnter(f, QStringLiteral("상한1"), QStringLiteral("150"));
    EXPECT_EQ(dong1.number(u"ar1"), 0.5);
    typeAndEnter(f, QStringLiteral("하한1"), QStringLiteral("-1"));
    EXPECT_EQ(dong1.number(u"al1"), 3);
    EXPECT_EQ(prompter.messages.size(), told + 2) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(shown(QStringLiteral("상한1")), QStringLiteral("0.5"));
}

// A limit box writes the tolerance row the weighing log's editor also edits: it takes what the
// row's one decimal holds as typed and refuses a second decimal with the reason, never
// rounding "2.65" to 2.7 or "0.02" to 0 into the shared row.
TEST_F(DongjTest, LimitBoxesStoreWhatTheToleranceRowHoldsAndRefuseTheRest)
{
    DongjForm &f = open<DongjForm>();
    newBatch(QStringLiteral("6"));
    // The weighed amount is whole kilograms: decimals are refused as such.
    typeAndEnter(f, QStringLiteral("배치계량1"), QStringLiteral("6060"));
    prompter.messages.clear();
    typeAndEnter(f, QStringLiteral("배치계량1"), QStringLiteral("47.5"));
    EXPECT_EQ(f.table().number(u"go1"), 6060);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("소수 없이 정수로 입력하십시오 (입력한 값 47.5)."))) << prompter.messages[0].toStdString();
    store::Cursor &dong1 = *session().find(kToleranceAlias);
    const struct {
        const char *typed;
        double stored;
        const char *said;  // a part of the message; "" for none
    } cases[] = {
        {"2.6", 2.6, ""},
        {"2.65", 2.6, "소수점 아래는 1자리까지 입력할 수 있습니다 (입력한 값 2.65)."},
        {"0.02", 2.6, "소수점 아래는 1자리까지 입력할 수 있습니다 (입력한 값 0.02)."},
        {".5", 0.5, ""},
        {"47.5", 47.5, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.messages.clear();
        typeAndEnter(f, QStringLiteral("상한1"), QString::fromLatin1(c.typed));
        EXPECT_EQ(dong1.number(u"ar1"), c.stored);
        EXPECT_FALSE(dong1.hasPending()) << "committed under its lock";
        EXPECT_EQ(shown(QStringLiteral("상한1")), QString::number(c.stored, 'f', 1));
        if (*c.said) {
            ASSERT_EQ(prompter.messages.size(), 1);
            EXPECT_TRUE(prompter.messages[0].contains(QString::fromUtf8(c.said))) << prompter.messages[0].toStdString();
        } else {
            EXPECT_EQ(prompter.messages, QStringList());
        }
    }
}

// A weighed box is named by its item's row and the column "계량", never by the moisture box's
// caption that stands over the item table ("G1 G3표면수 계량").
TEST_F(DongjTest, AWeighedBoxIsNamedByItsRowAndColumn)
{
    DongjForm &f = open<DongjForm>();
    newBatch(QStringLiteral("6"));
    typeAndEnter(f, QStringLiteral("배치계량1"), QStringLiteral("6000"));
    const struct {
        const char *box, *field, *typed, *said;
    } cases[] = {
        {"배치계량1", "go1", "-6000", "G1 계량: 음수는 입력할 수 없습니다 (입력한 값 -6000)."},
        {"배치계량1", "go1", "abc", "G1 계량: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.messages.clear();
        typeAndEnter(f, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.said)});
        f.s_save();
        EXPECT_EQ(f.table().number(QString::fromLatin1(c.field)), 6000);
        EXPECT_EQ(shown(QString::fromUtf8(c.box)), QStringLiteral("6000.00"));
    }
}

// "연속입력" adds a batch under the same number: the document prints once, each batch with
// its own per-m³ values and verdicts.
TEST_F(DongjTest, ADocumentOfTwoBatchesPrintsOnce)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("DONGJ.json")));
    printing::installPrinting();
    DongjForm &f = open<DongjForm>();
    newBatch(QStringLiteral("6"));
    typeAndEnter(f, QStringLiteral("배치계량1"), QStringLiteral("6000"));
    f.yun_input();
    typeAndEnter(f, QStringLiteral("배치계량1"), QStringLiteral("6600"));  // 1100: 10 % over
    const QString docuno = f.table().text(u"docuno").trimmed();
    PdfOutput pdf(dir.file(QStringLiteral("dongj.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    EXPECT_EQ(pdf.runs, 1);
    const QString text = densePdfText(pdf.path());
    EXPECT_TRUE(text.contains(QStringLiteral("제품배합생산량검사"))) << text.toStdString();
    EXPECT_EQ(text.count(docuno), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1100"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("불합격"))) << text.toStdString();
}

// The method 표면수 of both forms writes what the page 표면수 writes: here a stand-in page
// whose "표면수입력" sets the first sand's moisture, as the day's log would.
TEST_F(DongjTest, TheMoistureMethodsApplyTheDaysLogThroughItsPage)
{
    ui::RibbonPageRegistry::registerClass(QStringLiteral("표면수"), [](QWidget *parent) -> QWidget * {
        auto *page = new QWidget(parent);
        page->setObjectName(QStringLiteral("표면수"));
        auto *apply = new QPushButton(QStringLiteral("표면수입력"), page);
        apply->setObjectName(QStringLiteral("표면수입력"));
        QObject::connect(apply, &QPushButton::clicked, page, [page] {
            auto *host = documents::hostForm(page);
            host->table().setValue(u"ps1", 4.5);
            host->화면계산표시();
        });
        return page;
    });
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "dong" : "dongj");
        BatchCheckForm &f = which == 0 ? static_cast<BatchCheckForm &>(open<DongForm>())
                                       : static_cast<BatchCheckForm &>(open<DongjForm>());
        newBatch(QStringLiteral("1"));
        f.표면수();
        EXPECT_EQ(f.table().number(u"ps1"), 4.5);
        EXPECT_FALSE(f.table().hasPending());
        form->close();
        form.reset();
    }
}
