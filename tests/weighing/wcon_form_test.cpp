// The material weighing log wcon driven offscreen: the day's batch records from a plant
// server on this machine (SQLite through its ODBC driver), ticked into a new load, judged
// against the workstation's tolerances, typed weighed cells and the print two loads a page.
#include "documents/BatchPage.h"
#include "documents/DateField.h"
#include "documents/FieldMixHost.h"
#include "documents/LimitEditor.h"
#include "documents/ShipmentPage.h"
#include "documents/document_prompts.h"
#include "documents/limit_tables.h"
#include "form_steps.h"
#include "ink_rows.h"
#include "mix_fixture.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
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
#include "weighing/GiDongForm.h"
#include "weighing/WconForm.h"
#include "weighing/weighing_forms.h"
#include "weighing/weighing_tolerances.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::weighing;
using shell::pv;

namespace {

// A program folder with one specified mix (series 001, code 12: the plant's batches), the
// plant server's batch records of the day and the tolerance seed.
class WconTest : public ::testing::Test {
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
        pv().nhnd1 = server.handle();
        pv().V_법인코드 = QStringLiteral("139");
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

    WconForm &open()
    {
        form = std::make_unique<WconForm>(session());
        form->setToday([] { return kShipDay; });
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    store::Session &session() { return shell::session(); }
    documents::BatchPage &page() { return *qobject_cast<documents::BatchPage *>(form->page(QStringLiteral("계량데이타"))); }
    // A first document of the day, then the day's records read and the given rows ticked.
    void loadTicked(std::initializer_list<int> rows)
    {
        form->findChild<QPushButton *>(QStringLiteral("입력"))->click();
        page().dateBox()->setDateValue(kShipDay);
        page().dateBoxLeft();
        page().findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QAbstractItemModel *m = page().grid()->model();
        for (int r : rows)
            ASSERT_TRUE(m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole));
    }
    // The cell of the result grid's row labelled `label` under `header`.
    QString cell(const QString &label, const QString &header)
    {
        QAbstractItemModel *m = form->resultGrid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString().trimmed() == label)
                for (int c = 0; c < m->columnCount(); ++c)
                    if (m->headerData(c, Qt::Horizontal).toString() == header)
                        return m->index(r, c).data().toString().trimmed();
        return QStringLiteral("<none>");
    }
    void typeCell(const QString &label, const QString &header, const QString &text)
    {
        QTableView *grid = form->resultGrid();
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
    // A new load of 1 m³ of the mix of which only C1 is weighed, 306 kg against 300.
    void oneLoadWithC1Weighed()
    {
        form->findChild<QPushButton *>(QStringLiteral("입력"))->click();
        typeAndEnter(*form, QStringLiteral("용량"), QStringLiteral("1"));
        typeCell(QStringLiteral("계량"), QStringLiteral("C1"), QStringLiteral("306"));
    }
    int rowsOf(const QString &docuno)
    {
        int n = 0;
        store::Cursor &c = form->table();
        for (int i = 0; i < c.count(); ++i)
            n += c.valueOf(c.recnoAt(i), u"docuno").toString().trimmed() == docuno;
        return n;
    }

    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    PlantServer server{dir.file(QStringLiteral("plant.db"))};
    Answers *answers = nullptr;
    std::unique_ptr<shell::Prompter> previous;
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<WconForm> form;
};

}  // namespace

// The road of one truck: the day's records, two batches of truck 12 ticked, "계량값입력".
TEST_F(WconTest, TickedBatchesOfATruckBecomeAJudgedLoad)
{
    server.batch("139", kShipDay, "0930", 1, 1, "12", 3, 3000);
    server.batch("139", kShipDay, "1010", 1, 1, "12", 3, 3000);
    server.batch("139", kShipDay, "1100", 1, 1, "34", 3, 2000);
    WconForm &f = open();
    loadTicked({0, 1});
    const int before = f.table().count();
    page().findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_TRUE(answers->told.contains(QStringLiteral(" 데이타 입력 완료!"))) << answers->told.join(u'|').toStdString();
    ASSERT_EQ(f.table().count(), before + 1);
    store::Cursor &c = f.table();
    EXPECT_EQ(c.text(u"docuno").trimmed(), QStringLiteral("2026122602"));
    EXPECT_EQ(c.text(u"time"), QStringLiteral("09:30"));
    EXPECT_EQ(c.number(u"m3"), 6);
    EXPECT_EQ(c.number(u"g1"), 6000);
    EXPECT_EQ(c.number(u"s"), 1400);  // 700 a batch
    EXPECT_EQ(c.number(u"c"), 600);
    EXPECT_EQ(c.number(u"fly"), 100);
    EXPECT_EQ(c.number(u"ad"), 5);
    EXPECT_EQ(c.number(u"g1s1"), 2.0);  // the record's s1g1
    EXPECT_EQ(c.number(u"s1g1"), 6.0);  // the record's g1s1
    EXPECT_EQ(c.number(u"ps1"), 4.5);
    // Binders at their specified quantities times the load: C1 1800 against 600 weighed.
    EXPECT_EQ(cell(QStringLiteral("설정"), QStringLiteral("C1")), QStringLiteral("1800"));
    EXPECT_EQ(cell(QStringLiteral("계량"), QStringLiteral("C1")), QStringLiteral("600"));
    EXPECT_EQ(cell(QStringLiteral("ER(%)"), QStringLiteral("C1")), QStringLiteral("-67"));
    EXPECT_EQ(cell(QStringLiteral("판정"), QStringLiteral("C1")), QStringLiteral("불합"));
    EXPECT_EQ(cell(QStringLiteral("상한"), QStringLiteral("C1")), QStringLiteral("2.0"));
    EXPECT_EQ(cell(QStringLiteral("보정"), QStringLiteral("C1")), QStringLiteral("양호"));
    EXPECT_EQ(c.text(u"tpa").trimmed(), QStringLiteral("불합격"));
    // Every tick is cleared.
    QAbstractItemModel *m = page().grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_EQ(m->index(r, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked)) << r;
}

TEST_F(WconTest, NoTickAddsNothingAndSaysSo)
{
    server.batch("139", kShipDay, "0930", 1, 1, "12", 3, 3000);
    WconForm &f = open();
    loadTicked({});
    const int before = f.table().count();
    page().findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(f.table().count(), before);
    EXPECT_TRUE(answers->told.contains(QStringLiteral("선택된 계량 자료가 없습니다.")));
}

// Another workstation holding the lock of WCON: nothing is added, no success is told.
TEST_F(WconTest, ARefusedLockAddsNothing)
{
    server.batch("139", kShipDay, "0930", 1, 1, "12", 3, 3000);
    WconForm &f = open();
    loadTicked({0});
    const int before = f.table().count();
    auto other = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    계량데이타입력(session(), kShipDay);
    other->backend().rollback();
    EXPECT_EQ(f.table().count(), before);
    EXPECT_FALSE(answers->told.contains(QStringLiteral(" 데이타 입력 완료!")));
    EXPECT_TRUE(answers->told.last().startsWith(QStringLiteral("저장 대기")));
    EXPECT_FALSE(session().slot(documents::kBatchWorkSlot).value(u"chk").toBool());
}

// After a deletion the count of the day's rows can name a number in use: the next one above
// the day's highest is taken.
TEST_F(WconTest, SerialAfterADeletionIsAboveTheDaysHighest)
{
    server.batch("139", kShipDay, "0930", 1, 1, "12", 3, 3000);
    WconForm &f = open();
    for (const char *n : {"2026122601", "2026122602", "2026122603"}) {
        f.table().append();
        f.table().setValue(u"docuno", QString::fromLatin1(n));
        f.table().setValue(u"tdate", kShipDay);
    }
    ASSERT_TRUE(f.table().commit().ok());
    for (int i = 0; i < f.table().count(); ++i)
        if (f.table().valueOf(f.table().recnoAt(i), u"docuno").toString().trimmed() == u"2026122602") {
            f.table().go(f.table().recnoAt(i));
            f.table().remove();
        }
    ASSERT_TRUE(f.table().commit().ok());
    f.table().refresh();
    f.table().last();
    page().findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QAbstractItemModel *m = page().grid()->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    계량데이타입력(session(), kShipDay);
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), QStringLiteral("2026122604"));
}

// A "계량" cell under C2 writes fly; a sign is refused; a limit typed under 기준치 counts at
// the next recompute.
TEST_F(WconTest, TypedWeighedCellsAndLimitsCount)
{
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // Nothing weighed yet: no item is judged, so none reads "양호".
    for (const char *column : {"G1", "S1", "C1", "C2", "W1", "A1"})
        EXPECT_EQ(cell(QStringLiteral("보정"), QString::fromLatin1(column)), QString()) << column;
    typeAndEnter(f, QStringLiteral("용량"), QStringLiteral("1"));
    typeCell(QStringLiteral("계량"), QStringLiteral("C2"), QStringLiteral("51"));
    EXPECT_EQ(f.table().number(u"fly"), 51);
    EXPECT_EQ(cell(QStringLiteral("ER(%)"), QStringLiteral("C2")), QStringLiteral("2"));
    EXPECT_EQ(cell(QStringLiteral("판정"), QStringLiteral("C2")), QStringLiteral("합격"));
    EXPECT_EQ(cell(QStringLiteral("보정"), QStringLiteral("C2")), QStringLiteral("양호"));
    typeCell(QStringLiteral("계량"), QStringLiteral("C2"), QStringLiteral("-5"));
    EXPECT_EQ(f.table().number(u"fly"), 51);

    f.findChild<QPushButton *>(QStringLiteral("기준치"))->click();
    GiDongForm *editor = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<GiDongForm *>(w))
            editor = e;
    ASSERT_NE(editor, nullptr);
    QAbstractItemModel *upper = editor->upperGrid()->model();
    ASSERT_TRUE(upper->setData(upper->index(0, 8), QStringLiteral("1.0"), Qt::EditRole));  // C2
    EXPECT_EQ(cell(QStringLiteral("판정"), QStringLiteral("C2")), QStringLiteral("합격"));  // not until the recompute
    f.화면계산표시();
    EXPECT_EQ(cell(QStringLiteral("상한"), QStringLiteral("C2")), QStringLiteral("1.0"));
    EXPECT_EQ(cell(QStringLiteral("판정"), QStringLiteral("C2")), QStringLiteral("불합"));
    editor->close();
}

// The mixing time's bounds read "혼합시간 기준치 [ ] 이상 [ ] 이하": a refusal names each bound by
// its side, never by the sense word beside it ("이상: 숫자만 …").
TEST_F(WconTest, TheMixingTimesBoundsAreNamedBySide)
{
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    typeAndEnter(f, QStringLiteral("혼합기준1"), QStringLiteral("30"));
    typeAndEnter(f, QStringLiteral("혼합기준2"), QStringLiteral("90"));
    const struct {
        const char *box, *field, *typed, *said;
        double stored;
    } cases[] = {
        {"혼합기준1", "ut", "-5", "혼합시간 기준치 하한: 음수는 입력할 수 없습니다 (입력한 값 -5).", 30},
        {"혼합기준2", "jt", "abc", "혼합시간 기준치 상한: 숫자만 입력할 수 있습니다 (입력한 값 abc).", 90},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        prompter.messages.clear();
        typeAndEnter(f, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.said)});
        f.s_save();
        EXPECT_EQ(f.table().number(QString::fromLatin1(c.field)), c.stored);
    }
}

// An admixture's weighed cell (picture 99.99) takes a number as people write it; one wider
// than the picture, letters or a sign are refused naming the cell, and the load keeps its
// reading.
TEST_F(WconTest, AdmixtureCellsTakeNumbersAsWritten)
{
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    typeAndEnter(f, QStringLiteral("용량"), QStringLiteral("1"));
    for (const auto &c : test::kAdmixtureEntries) {
        SCOPED_TRACE(c.typed);
        f.table().setValue(u"ad", 9);
        f.화면계산표시();
        prompter.messages.clear();
        typeCell(QStringLiteral("계량"), QStringLiteral("A1"), QString::fromUtf8(c.typed));
        EXPECT_EQ(f.table().number(u"ad"), c.stored);
        EXPECT_EQ(cell(QStringLiteral("계량"), QStringLiteral("A1")), QString::fromUtf8(c.shown));
        EXPECT_EQ(prompter.messages, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    }
}

// The mixing time is hours and minutes or nothing: what is no time is refused naming the
// box, and the document keeps the time it had.
TEST_F(WconTest, TheMixingTimeTakesHoursAndMinutesOnly)
{
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    const struct {
        const char *typed, *stored, *said;
    } cases[] = {
        {"09:05", "09:05", ""},
        {"0900", "09:05", "혼합시각: 시간은 시:분(예 05:30)으로 입력하세요 (입력한 값 0900)."},
        {"25:99", "09:05", "혼합시각: 시간은 시:분(예 05:30)으로 입력하세요 (입력한 값 25:99)."},
        {"ab", "09:05", "혼합시각: 시간은 시:분(예 05:30)으로 입력하세요 (입력한 값 ab)."},
        {"23:59", "23:59", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.messages.clear();
        typeAndEnter(f, QStringLiteral("혼합시각"), QString::fromLatin1(c.typed));
        f.s_save();
        EXPECT_EQ(f.table().text(u"time").trimmed(), QString::fromLatin1(c.stored));
        const auto rows = f.session().fetch(QStringLiteral("SELECT time FROM %1 WHERE _recno = ?").arg(f.table().tableName()),
                                            {f.table().recno()});
        ASSERT_EQ(rows.rows.size(), 1);
        EXPECT_EQ(rows.rows.first().first().toString().trimmed(), QString::fromLatin1(c.stored));  // the stored row
        EXPECT_EQ(boxText(f, QStringLiteral("혼합시각")), QString::fromLatin1(c.stored));
        EXPECT_EQ(prompter.messages, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    }
}

// A surface moisture is the user's for a material the mix uses; for one it does not use the
// correction clears it, so the box refuses it instead of dropping it without a word (mix 12
// holds S1 and G1 only).
TEST_F(WconTest, AMoistureIsKeptOrRefusedForAMaterialTheMixDoesNotUse)
{
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    const struct {
        const char *box, *field, *typed;
        double stored;
        const char *said;
    } cases[] = {
        {"s1표면수", "ps1", "4.5", 4.5, ""},
        {"g1표면수", "pg1", "0.2", 0.2, ""},
        {"s2표면수", "ps2", "4.5", 0, "S2표면수: 이 배합에는 S2 이(가) 없어 표면수를 입력할 수 없습니다."},
        {"s3표면수", "ps3", "2.5", 0, "S3표면수: 이 배합에는 S3 이(가) 없어 표면수를 입력할 수 없습니다."},
        {"g2표면수", "pg2", "1", 0, "G2표면수: 이 배합에는 G2 이(가) 없어 표면수를 입력할 수 없습니다."},
        {"g3표면수", "pg3", "47.5", 0, "G3표면수: 이 배합에는 G3 이(가) 없어 표면수를 입력할 수 없습니다."},
        {"g3표면수", "pg3", "0", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        prompter.messages.clear();
        typeAndEnter(f, QString::fromUtf8(c.box), QString::fromLatin1(c.typed));
        f.s_save();
        const auto rows = f.session().fetch(QStringLiteral("SELECT %1 FROM %2 WHERE _recno = ?").arg(QString::fromLatin1(c.field), f.table().tableName()),
                                            {f.table().recno()});
        ASSERT_EQ(rows.rows.size(), 1);
        EXPECT_EQ(rows.rows.first().first().toDouble(), c.stored);  // the stored row
        EXPECT_EQ(text::leadingNumber(boxText(f, QString::fromUtf8(c.box))), c.stored);
        EXPECT_EQ(prompter.messages, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    }
}

// A weighed cell takes what its item's weighed text shows: four places under G and S, five
// under C1, one decimal under C2 and the waters, whose five places hold a load's water to the
// kilogram without its decimal. A wider number is refused naming the cell (it would read as
// asterisks, that is 0), and the load keeps its reading.
TEST_F(WconTest, WeighedCellsTakeWhatTheirItemShows)
{
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    typeAndEnter(f, QStringLiteral("용량"), QStringLiteral("1"));
    const struct {
        const char *column, *field, *typed;
        double stored;
        const char *shown, *said;  // the cell afterwards; "" for no message
    } cases[] = {
        {"G1", "g1", "9999", 9999, "9999", ""},
        {"G1", "g1", "99999", 9, "9", "계량 G1: 99999 은(는) 입력할 수 있는 자리수(9999)를 넘습니다."},
        {"G1", "g1", "12.5", 9, "9", "계량 G1: 소수 없이 정수로 입력하십시오 (입력한 값 12.5)."},  // whole kg
        {"S2", "s2", "10000", 9, "9", "계량 S2: 10000 은(는) 입력할 수 있는 자리수(9999)를 넘습니다."},
        {"C1", "c", "99999", 99999, "99999", ""},
        {"C1", "c", "100000", 9, "9", "계량 C1: 100000 은(는) 입력할 수 있는 자리수(99999)를 넘습니다."},
        {"C2", "fly", "9999.9", 9999.9, "9999.9", ""},
        {"C2", "fly", "12345", 12345, "12345", ""},
        {"C2", "fly", "12345.6", 9, "9.0",
         "계량 C2: 12345.6 은(는) 입력할 수 있는 자리수(9999.9)를 넘습니다. 10000 이상은 소수 없이 입력하십시오."},
        {"W1", "w1", "170.5", 170.5, "170.5", ""},
        {"W1", "w1", "1598", 1598, "1598", ""},
        {"W1", "w1", "1598.5", 9, "9.0",
         "계량 W1: 1598.5 은(는) 입력할 수 있는 자리수(999.9)를 넘습니다. 1000 이상은 소수 없이 입력하십시오."},
        {"W1", "w1", "100000", 9, "9.0", "계량 W1: 100000 은(는) 입력할 수 있는 자리수(9999.9)를 넘습니다."},
        {"W2", "w2", "1598", 1598, "1598", ""},
        {"W3", "w2", "2000.5", 9, "9.0",
         "계량 W3: 2000.5 은(는) 입력할 수 있는 자리수(999.9)를 넘습니다. 1000 이상은 소수 없이 입력하십시오."},
        {"C4", "c4", "1200", 1200, "1200", ""},
        {"G1", "g1", "-1", 9, "9", "계량 G1: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const QString field = QString::fromLatin1(c.field);
        f.table().setValue(field, 9);
        f.화면계산표시();
        prompter.messages.clear();
        typeCell(QStringLiteral("계량"), QString::fromLatin1(c.column), QString::fromUtf8(c.typed));
        EXPECT_EQ(f.table().number(field), c.stored);
        EXPECT_EQ(cell(QStringLiteral("계량"), QString::fromLatin1(c.column)), QString::fromUtf8(c.shown));
        EXPECT_EQ(prompter.messages, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    }
}

// In the program's font a grid cell draws its decimal point on the line of the digits whatever
// hinting the desktop asks for, as the boxes do: a point below them reads as a comma ("2,50").
TEST_F(WconTest, TheDecimalPointOfAGridCellStandsOnTheLineOfTheDigits)
{
    const ProgramFont font;
    if (!font.installed)
        GTEST_SKIP() << "NanumBarunGothic (fonts-nanum) is not installed";
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    ResultGrid *grid = f.resultGrid();
    QAbstractItemModel *m = grid->model();
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString().trimmed() == QStringLiteral("보정"))
            row = r;
    ASSERT_GE(row, 0);
    const QModelIndex c2 = m->index(row, 9);
    ASSERT_EQ(m->headerData(9, Qt::Horizontal).toString(), QStringLiteral("C2"));
    grid->setCurrentIndex(m->index(0, 1));
    grid->clearSelection();
    store::Cursor *rows = session().find(kResultAlias);
    ASSERT_NE(rows, nullptr);
    // The first and last pixel row with ink in the cell showing `text`.
    const auto ink = [&](const QString &text) {
        for (bool on = rows->first(); on; on = rows->next())
            if (rows->text(u"항목").trimmed() == QStringLiteral("보정"))
                rows->setValue(u"C2", text);
        grid->refresh();
        return inkRows(grid->viewport()->grab(grid->visualRect(c2).adjusted(2, 2, -2, -2)).toImage(), 160);
    };
    expectPointOnTheLine(*grid, ink);
}

// In the program's font every cell of the result grid shows its figures whole, the widest
// targets of a large load and the widest errors either way, and the grid lies inside the form.
TEST_F(WconTest, ResultFiguresShowWhole)
{
    const ProgramFont font;
    if (!font.installed)
        GTEST_SKIP() << "NanumBarunGothic (fonts-nanum) is not installed";
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    typeAndEnter(f, QStringLiteral("용량"), QStringLiteral("9.99"));
    QTableView *grid = f.resultGrid();
    ASSERT_EQ(grid->font().family(), QStringLiteral("NanumBarunGothic"));
    const struct {
        const char *load, *mass, *admixture;  // weighed in every column
    } loads[] = {{"over", "99999", "99.99"}, {"under", "1", "0.01"}};
    for (const auto &l : loads) {
        SCOPED_TRACE(l.load);
        QAbstractItemModel *m = grid->model();
        for (int c = 1; c < m->columnCount(); ++c) {
            const QString header = m->headerData(c, Qt::Horizontal).toString();
            typeCell(QStringLiteral("계량"), header, QString::fromUtf8(header.startsWith(u'A') ? l.admixture : l.mass));
        }
        EXPECT_EQ(cutCells(grid), QStringList());
    }
    EXPECT_LE(grid->geometry().right(), grid->parentWidget()->width()) << "the grid inside the form";
}

// Every label row of the result grid shows in the room the form gives it, with no scroll bar.
TEST_F(WconTest, TheResultGridShowsEveryRow)
{
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    f.show();
    QApplication::processEvents();
    QTableView *grid = f.resultGrid();
    const int rows = grid->model()->rowCount();
    ASSERT_EQ(rows, 8);
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    const QRect last = grid->visualRect(grid->model()->index(rows - 1, 0));
    EXPECT_LE(last.bottom(), grid->viewport()->height()) << "the last row is cut off";
}

// Three loads of one document print on two pages, two loads a page.
TEST_F(WconTest, ThreeLoadsPrintOnTwoPages)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("WCON.json")));
    printing::installPrinting();
    WconForm &f = open();
    oneLoadWithC1Weighed();
    f.yun_input();
    f.yun_input();
    const QString docuno = f.table().text(u"docuno").trimmed();
    ASSERT_EQ(rowsOf(docuno), 3);
    PdfOutput pdf(dir.file(QStringLiteral("wcon.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    EXPECT_EQ(pdf.pages, 2);
    const QString first = densePdfText(pdf.path(), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("재료계량공정관리일지"))) << first.toStdString();
    EXPECT_EQ(first.count(docuno), 2) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("300"))) << first.toStdString();
    EXPECT_EQ(densePdfText(pdf.path(), 2).count(docuno), 1);
}

// The line combo writes bp and follows the document shown; a lower mixing-time limit above the
// upper one is refused naming the item.
TEST_F(WconTest, LineAndMixingTimeLimits)
{
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    QComboBox *line = f.lineBox();
    line->setCurrentIndex(1);
    emit line->activated(1);
    EXPECT_EQ(f.table().number(u"bp"), 2);
    EXPECT_FALSE(f.table().hasPending());  // the recompute's save is the one commit
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(line->currentText(), QStringLiteral("2호기"));  // the copy keeps its line

    typeAndEnter(f, QStringLiteral("혼합기준2"), QStringLiteral("90"));
    typeAndEnter(f, QStringLiteral("혼합기준1"), QStringLiteral("95"));
    EXPECT_EQ(f.table().number(u"ut"), 0);
    EXPECT_TRUE(prompter.messages.join(u'|').contains(QStringLiteral("혼합시간"))) << prompter.messages.join(u'|').toStdString();
    typeAndEnter(f, QStringLiteral("혼합기준1"), QStringLiteral("60"));
    typeAndEnter(f, QStringLiteral("혼합시간"), QStringLiteral("75"));
    EXPECT_EQ(f.table().text(u"jopa").trimmed(), QStringLiteral("합격"));
    typeAndEnter(f, QStringLiteral("혼합시간"), QStringLiteral("95"));
    EXPECT_EQ(f.table().text(u"jopa").trimmed(), QStringLiteral("불합"));
}

// A day holding 99 documents takes no more: nothing is added and the user is told.
TEST_F(WconTest, AFullDayAddsNothing)
{
    server.batch("139", kShipDay, "0930", 1, 1, "12", 3, 3000);
    WconForm &f = open();
    for (int i = 1; i <= 99; ++i) {
        f.table().append();
        f.table().setValue(u"docuno", QStringLiteral("20261226%1").arg(i, 2, 10, QLatin1Char('0')));
        f.table().setValue(u"tdate", kShipDay);
    }
    ASSERT_TRUE(f.table().commit().ok());
    f.table().refresh();
    f.table().last();
    page().findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QAbstractItemModel *m = page().grid()->model();
    ASSERT_TRUE(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    const int before = f.table().count();
    계량데이타입력(session(), kShipDay);
    EXPECT_EQ(f.table().count(), before);
    EXPECT_TRUE(answers->told.last().contains(QStringLiteral("99"))) << answers->told.join(u'|').toStdString();
}

// The group button's name opens the log through the registry, with its pages and buttons.
TEST_F(WconTest, TheRegistryOpensTheLogWithItsPages)
{
    const shell::FormInfo *info = shell::findForm(QStringLiteral("wcon"));
    ASSERT_TRUE(info && info->factory);
    std::unique_ptr<QWidget> opened(info->factory(nullptr));
    auto *log = qobject_cast<WconForm *>(opened.get());
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->windowTitle(), QStringLiteral("재료계량공정"));
    QStringList tabs;
    for (int i = 0; i < log->plantFrame()->count(); ++i)
        tabs << log->plantFrame()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("&P:출하현황"), QStringLiteral("&Q:표 면 수"), QStringLiteral("&G:계량데이타")}));
    EXPECT_NE(log->page(QStringLiteral("계량데이타")), nullptr);
    for (const char *button : {"기준치", "연속입력", "입력", "출력", "삭제"})
        EXPECT_NE(log->findChild<QPushButton *>(QString::fromUtf8(button)), nullptr) << button;
    const shell::FormInfo *editor = shell::findForm(QStringLiteral("GiDong"));
    ASSERT_TRUE(editor && editor->factory);
    EXPECT_EQ(editor->caption, QStringLiteral("동하중 오차율 기준치"));
    opened->close();
}

// The screen shows the verdicts the print carries: the mixing time's beside its limits, the
// load's as 종합판정, and the print of the load says the same words.
TEST_F(WconTest, TheScreenShowsTheVerdictsThePrintCarries)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("WCON.json")));
    printing::installPrinting();
    server.batch("139", kShipDay, "0930", 1, 1, "12", 3, 3000);
    WconForm &f = open();
    loadTicked({0});
    page().findChild<QPushButton *>(QStringLiteral("입력"))->click();
    ASSERT_EQ(f.table().text(u"tpa").trimmed(), QStringLiteral("불합격"));
    typeAndEnter(f, QStringLiteral("혼합기준2"), QStringLiteral("90"));
    typeAndEnter(f, QStringLiteral("혼합기준1"), QStringLiteral("60"));
    const struct {
        const char *t;
        const char *verdict;
    } cases[] = {{"75", "합격"}, {"95", "불합"}, {"0", ""}};
    for (const auto &c : cases) {
        typeAndEnter(f, QStringLiteral("혼합시간"), QString::fromUtf8(c.t));
        const QString verdict = QString::fromUtf8(c.verdict);
        auto *time = f.findChild<QLabel *>(QStringLiteral("시간판정"));
        auto *overall = f.findChild<QLabel *>(QStringLiteral("종합판정"));
        ASSERT_TRUE(time && overall);
        EXPECT_EQ(time->text().trimmed(), verdict) << c.t;
        EXPECT_EQ(overall->text().trimmed(), QStringLiteral("불합격")) << c.t;
        PdfOutput pdf(dir.file(QStringLiteral("wcon-%1.pdf").arg(QString::fromUtf8(c.t))));
        QString failure;
        ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
        const QString text = densePdfText(pdf.path());
        EXPECT_TRUE(text.contains(QStringLiteral("종합판정불합격"))) << c.t << text.toStdString();
        if (verdict.isEmpty())
            EXPECT_FALSE(text.contains(QStringLiteral("시간판정합격")) || text.contains(QStringLiteral("시간판정불합")))
                << text.toStdString();
        else
            EXPECT_TRUE(text.contains(QStringLiteral("시간판정") + verdict)) << c.t << text.toStdString();
    }
}

// A load with targets of which only C1 was weighed: the items nobody weighed show and print
// no error amount (no -1000 for G1) and no error rate, and the mixing time and its limits,
// never given, show blank as the print leaves them.
TEST_F(WconTest, ItemsNobodyWeighedShowAndPrintNoError)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("WCON.json")));
    printing::installPrinting();
    WconForm &f = open();
    oneLoadWithC1Weighed();
    ASSERT_FALSE(cell(QStringLiteral("설정"), QStringLiteral("G1")).isEmpty());
    for (const char *item : {"G1", "S1", "W1", "A1"}) {
        const QString header = QString::fromLatin1(item);
        EXPECT_EQ(cell(QStringLiteral("오차"), header), QString()) << item;
        EXPECT_EQ(cell(QStringLiteral("ER(%)"), header), QString()) << item;
        EXPECT_EQ(cell(QStringLiteral("판정"), header), QString()) << item;
    }
    EXPECT_EQ(f.table().text(u"er1").trimmed(), QString());
    EXPECT_EQ(cell(QStringLiteral("오차"), QStringLiteral("C1")), QStringLiteral("6"));
    EXPECT_EQ(cell(QStringLiteral("ER(%)"), QStringLiteral("C1")), QStringLiteral("2"));
    for (const char *box : {"혼합시간", "혼합기준1", "혼합기준2"})
        EXPECT_EQ(boxText(f, QString::fromUtf8(box)), QString()) << box;
    PdfOutput pdf(dir.file(QStringLiteral("wcon-unweighed.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    // The row of error rates, from its caption to the verdicts' caption: C1's rate alone.
    const QString text = densePdfText(pdf.path());
    EXPECT_EQ(text.section(QStringLiteral("오차(%)"), 1, 1).section(QStringLiteral("판정"), 0, 0), QStringLiteral("2"))
        << text.toStdString();
}

// The load's totals stand on the screen as the print gives them: the weighed sum blank while
// nothing is weighed, its error blank while the load has no target and 0.0 on target.
TEST_F(WconTest, TheTotalsShowAsTheyPrint)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("WCON.json")));
    printing::installPrinting();
    WconForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    const auto weighEveryTarget = [&] {
        QAbstractItemModel *m = f.resultGrid()->model();
        for (int c = 1; c < m->columnCount(); ++c) {
            const QString header = m->headerData(c, Qt::Horizontal).toString();
            const QString target = cell(QStringLiteral("설정"), header);
            if (!target.isEmpty())
                typeCell(QStringLiteral("계량"), header, target.rightJustified(5, u'0'));
        }
    };
    const struct {
        const char *step;
        std::function<void()> act;
        const char *giut, *err;
    } steps[] = {
        {"nothing weighed, no load", [] {}, "", ""},
        {"C1 weighed, no load", [&] { typeCell(QStringLiteral("계량"), QStringLiteral("C1"), QStringLiteral("306")); }, "306.0", ""},
        {"one m3", [&] { typeAndEnter(f, QStringLiteral("용량"), QStringLiteral("1")); }, "306.0", "-87.0"},  // the error text keeps four places: -87
        {"every item on target", weighEveryTarget, "2312.5", "0.0"},
    };
    for (const auto &s : steps) {
        s.act();
        auto *sum = f.findChild<QLineEdit *>(QStringLiteral("계량합계"));
        auto *error = f.findChild<QLineEdit *>(QStringLiteral("오차"));
        auto *mass = f.findChild<QLineEdit *>(QStringLiteral("Text37"));
        ASSERT_TRUE(sum && error && mass);
        EXPECT_TRUE(sum->isReadOnly() && error->isReadOnly());
        EXPECT_EQ(sum->text(), QString::fromUtf8(s.giut)) << s.step;
        EXPECT_EQ(error->text(), QString::fromUtf8(s.err)) << s.step;
        PdfOutput pdf(dir.file(QStringLiteral("totals.pdf")));
        QString failure;
        ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
        const QString text = densePdfText(pdf.path());
        const QString line = QStringLiteral("계량합계%1혼합질량%2오차(%)%3종합판정")
                                 .arg(QString::fromUtf8(s.giut), mass->text(), QString::fromUtf8(s.err));
        EXPECT_TRUE(text.contains(line)) << s.step << "\n" << line.toStdString() << "\n" << text.toStdString();
    }
}
