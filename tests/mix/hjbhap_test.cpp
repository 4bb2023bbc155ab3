// The field-mix correction over the session (the document of slot 1, its mix among MDESIGN of
// slot 50) and the field mix table hjbhap driven offscreen: moisture and fractions typed into
// the boxes and the pages, both rows following, refusals, a code the series lacks and a save
// refused by another connection's lock.
#include "documents/FieldMixHost.h"
#include "documents/FramedTestForm.h"
#include "documents/ShipmentGrid.h"
#include "documents/ShipmentPage.h"
#include "documents/document_prompts.h"
#include "documents/field_mix.h"
#include "mix/HjbhapForm.h"
#include "mix/MixDesignForm.h"
#include "moisture/Pyo1Form.h"
#include "moisture/SurfaceMoisturePage.h"
#include "mix/NhjbhapForm.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "../documents/shipment_fixtures.h"
#include "form_steps.h"
#include "modal_driver.h"
#include "mix_fixture.h"
#include "program_folder.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/report_driver.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "shell/db_open.h"
#include "shell/group_forms.h"

#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

// The number starts with the date, 2026-03-05, and ends with the count within that day.
const QString kDoc = QStringLiteral("2026030501");

// A program folder with the mix tables in slots 50 to 69 and ZNQC_KDBF holding hjbhap.
class FieldMix : public ::testing::Test {
protected:
    // The order matters: the program folder exists before the session is pointed at it, and the
    // mix tables are open before mixes() writes into them.
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(dir.path());
        useProgramFolder(dir.path());
        openMixTables(dir.path());
        documents::FramedTestForm::ensureTable(program->kdbf(), mix::hjbhapTableDef());
        documents::registerPlantPages();
        program->kdbf().createTable(moisture::pyo1TableDef());
        // Series 1 stored as "001", its codes out of code order; code 1 is the worked pair.
        mixes({{{"msx", "001"}, {"code", 3}, {"sand", 700}, {"g25", 1100}, {"water", 160}},
               {{"msx", "001"}, {"code", 1}, {"sand", 800}, {"g25", 1000}, {"water", 160}, {"water2", 15},
                {"cement", 300}, {"adm", 3.0}, {"wc", 50}, {"sa", 44}},
               {{"msx", "001"}, {"code", 5}, {"sand", 600}, {"g25", 900}, {"water", 170}}});
    }
    // The form is closed while its tables still exist, then the program folder goes, and the
    // ribbon settings are dropped so that none reach the next test.
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
        program.reset();
        ui::RibbonSettings::destroy();
    }

    // Writes through a cursor of its own and then refreshes slot 50, so that the session's cursor
    // sees the new mixes.
    void mixes(const QList<QVariantMap> &rows)
    {
        store::Cursor c(session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        for (const QVariantMap &row : rows) {
            c.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                c.setValue(it.key(), it.value());
        }
        c.commit();
        session().slot(50).refresh();
    }
    // Stores a document directly, committed and without any computation, as if it had been written
    // earlier. Its totals therefore stay 0 until a driver or a form computes them.
    void document(const QVariantMap &fields, const QString &docuno = kDoc)
    {
        store::Cursor c(session().databasePtr(u"ZNQC_KDBF"), QStringLiteral("HJBHAP"));
        c.append();
        c.setValue(u"docuno", docuno);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
    }
    // The document in slot 1 as a host holds it.
    store::Cursor &slot1()
    {
        // Buffered, so what the driver writes stays pending until someone commits. The last row is
        // the document stored most recently.
        store::Cursor &c =
            session().open(1, program->kdbf(), QStringLiteral("HJBHAP"), QStringLiteral("HJBHAP"), store::Buffering::Table);
        c.last();
        return c;
    }
    // A field of the stored document, read through a connection of its own.
    QVariant stored(const QString &field, const QString &docuno = kDoc)
    {
        auto db = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
        store::Cursor c(db, QStringLiteral("HJBHAP"));
        for (c.first(); c.onRow(); c.next())
            if (c.text(u"docuno").trimmed() == docuno)
                return c.value(field);
        return {};
    }
    // Opens the form on the documents already stored, so document() has to be called first. The
    // active window is needed for the typing that follows.
    mix::HjbhapForm &open()
    {
        form = std::make_unique<mix::HjbhapForm>(session());
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    QString shown(const QString &box) { return boxText(*form, box); }
    void type(const QString &box, const QString &text) { typeAndEnter(*form, box, text); }

    // The order of the members is their lifetime in reverse: the form is destroyed first, then the
    // guard that points to the prompter, then the prompter, the program and last the folder.
    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<mix::HjbhapForm> form;
};

// Runs the driver without a form. It writes its results into the buffer of slot 1, leaves the
// commit to its caller and keeps slot 1 selected.
TEST_F(FieldMix, TheDriverFindsTheMixAndWritesBackIntoTheBuffer)
{
    struct Case {
        const char *name;
        const char *msx;
        double sno;
        double ssno;     // the mix used
        double sand;     // its specified sand
        const char *msxAfter;
    } cases[] = {
        {"\"1\" finds the mixes of \"001\"", "1", 1, 1, 800, "1"},
        {"a blank series is series 1", "", 5, 5, 600, "1"},
        {"code 7 of 1, 3, 5 takes the lowest code, not the first stored", "1", 7, 1, 800, "1"},
    };
    int i = 0;
    for (const Case &c : cases) {
        // A number for each case, so that stored() finds this case's document and not an earlier
        // one.
        const QString number = QStringLiteral("202603050") + QString::number(++i);
        // g2s1 and pg2 belong to a second gravel that none of the mixes contains; the driver has
        // to clear them.
        document({{"msx", QString::fromUtf8(c.msx)}, {"sno", c.sno}, {"g1s1", 3.0}, {"s1g1", 5.0}, {"ps1", 4.0},
                  {"pg1", 1.0}, {"g2s1", 2.0}, {"pg2", 1.5}},
                 number);
        store::Cursor &doc = slot1();
        pv().H_양식 = 1;
        const auto r = documents::hsujung(session());
        EXPECT_EQ(pv().ssno.number(), c.ssno) << c.name;
        EXPECT_EQ(r.o_sibang[5], c.sand) << c.name;
        EXPECT_EQ(doc.number(u"sno"), c.sno) << c.name << ": the document keeps its code";
        EXPECT_EQ(doc.text(u"msx").trimmed(), QString::fromUtf8(c.msxAfter)) << c.name;
        EXPECT_EQ(doc.number(u"g2s1"), 0) << c.name << ": a gravel the mix lacks loses its fractions";
        EXPECT_EQ(doc.number(u"pg2"), 0) << c.name;
        EXPECT_EQ(doc.number(u"utw"), r.uutw) << c.name;
        // The row is pending and the other connection still reads a total of 0, so the results are
        // in the buffer alone.
        EXPECT_TRUE(doc.isPending(doc.recno())) << c.name << ": nothing is committed by the driver";
        EXPECT_EQ(stored(QStringLiteral("utw"), number).toDouble(), 0) << c.name;
        EXPECT_EQ(session().selected(), 1) << c.name;
    }
}

// With the flag set, the driver uses the host's copies of the cross fractions in place of the
// document's fields and does not write them back.
TEST_F(FieldMix, AHostsOwnCopiesLeaveTheStoredFractions)
{
    document({{"msx", "1"}, {"sno", 1}, {"g1s1", 3.0}, {"s1g1", 5.0}});
    store::Cursor &doc = slot1();
    pv().H_양식 = 1;
    pv().입도계산안함 = 1;
    // The name of a copy is the field name with its first letter doubled, so g1s1 is held in
    // gg1s1.
    for (const QString &f : documents::crossFractionFields())
        pv().var(f.at(0) + f) = 0.0;
    const auto r = documents::hsujung(session());
    EXPECT_EQ(r.sujung_s[0], 800) << "no fraction was used";
    EXPECT_EQ(doc.number(u"g1s1"), 3.0);
    EXPECT_EQ(doc.number(u"s1g1"), 5.0);
    // The flag counts for one run; the driver resets it, so the next run uses the stored fractions
    // again unless the host sets it anew.
    EXPECT_EQ(pv().입도계산안함.integer(), 0);
}

// Stops after the linear grading correction: the gravel is (100 x 1000 - 3 x 1800) / (100 - 8) =
// 94600 / 92 = 1028.26, kept at one decimal.
TEST_F(FieldMix, TheLinearStageLeavesItsTrace)
{
    document({{"msx", "1"}, {"sno", 1}, {"g1s1", 3.0}, {"s1g1", 5.0}});
    slot1();
    pv().H_양식 = 1;
    pv().declare(QStringLiteral("p_sujung_g1"));  // as a host declares its report variables
    const auto r = documents::hsujung(session(), documents::fieldmix::Stage::Linear);
    EXPECT_EQ(r.sujung_g[0], 1028.3);
    EXPECT_EQ(pv().var(QStringLiteral("p_sujung_g1")).number(), 1028.3);
    EXPECT_EQ(pv().var(QStringLiteral("G_입도보정_분모")).text(), r.g_grading_den) << "a global of the start-up";
    EXPECT_FALSE(r.g_grading_den.isEmpty());
    // The trace file goes into the program folder and holds seven lines for this stage.
    QFile trace(dir.file(QStringLiteral("REPORT1.txt")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(trace.readAll()).count(u'\n'), 7);
}

// Follows one document through the form: each entry recomputes both rows and saves, so the boxes
// and the stored fields can be checked side by side.
TEST_F(FieldMix, TheFormsRowsFollowMoistureFractionsAndRecycledWater)
{
    // The date is deliberately wrong for the number, to show that opening the form takes the date
    // from the number.
    document({{"msx", "1"}, {"sno", 1}, {"tdate", QDate(2020, 1, 1)}});
    mix::HjbhapForm &f = open();
    EXPECT_EQ(f.styleList()->currentText(), QStringLiteral("양식1"));
    EXPECT_EQ(shown("시방s1"), QStringLiteral("800"));
    EXPECT_EQ(shown("시방w1"), QStringLiteral("160"));
    EXPECT_EQ(shown("시방a1"), QStringLiteral("3.00"));
    EXPECT_EQ(stored(QStringLiteral("jdate")).toDate(), QDate(2026, 3, 5)) << "the dates follow the number";
    EXPECT_EQ(stored(QStringLiteral("wc")).toDouble(), 50) << "the save commits the driver's write-backs";

    type("s1표면수", "4.0");
    type("g1표면수", "1.0");
    auto *grading = f.gradingFrame();
    // The fraction boxes are on two tabs, gravel in sand on the first and sand in gravel on the
    // second. A tab has to be in front before its box can take the keys.
    grading->setCurrentIndex(0);
    type("S1속G1", "3.0");
    grading->setCurrentIndex(1);
    type("G1속S1", "5.0");
    EXPECT_EQ(stored(QStringLiteral("s1g1")).toDouble(), 5.0);
    // The grading gives 71000 / 92 = 772 of sand, and 4 % moisture makes it 803. The gravel of
    // 1028 with 1 % becomes 1038.
    EXPECT_EQ(shown("현장s1"), QStringLiteral("803"));
    EXPECT_EQ(shown("현장g1"), QStringLiteral("1038"));
    EXPECT_EQ(pv().var(QStringLiteral("S11_FOM_BJ")).text(), QStringLiteral("100 x  800 -  5.0 x ( 800 + 1000)"));

    // 30 % recycled water: 175 splits 122/53; the admixture's factor 0 counts as 1 (no dilution
    // water), so with J 41 the field water is 134: W1 94, W2 40; the sludge at 5 % adds 2.
    type("회수수사용비율", "30");
    EXPECT_EQ(shown("시방w1"), QStringLiteral("122"));
    EXPECT_EQ(shown("시방w2"), QStringLiteral("53"));
    EXPECT_EQ(shown("현장w1"), QStringLiteral("94"));
    EXPECT_EQ(shown("현장w2"), QStringLiteral("40"));
    type("슬러지농도", "5.0");
    EXPECT_EQ(shown("현장w1"), QStringLiteral("96"));
    EXPECT_EQ(pv().var(QStringLiteral("P_AT1")).text(), QStringLiteral("AD1"));
    EXPECT_EQ(pv().var(QStringLiteral("P_AT2")).text(), QStringLiteral("AD"));
    EXPECT_EQ(shown("현장w3"), QStringLiteral("0"));

    // A fraction of a gravel the mix does not use is cleared again: none, shown blank.
    grading->setCurrentIndex(1);
    type("G2속S1", "4.0");
    EXPECT_EQ(shown("G2속S1"), QString());
    EXPECT_EQ(stored(QStringLiteral("s1g2")).toDouble(), 0);
}

// A refused entry gives a message and leaves the stored value as it was. The limits differ by box:
// a fraction lies between 0 and 100, a sludge content is not negative, and a moisture may be
// negative but not -100.
TEST_F(FieldMix, TheFormRefusesWhatCannotBeAReading)
{
    document({{"msx", "1"}, {"sno", 1}, {"ps1", 2.0}, {"s1g1", 1.0}});
    mix::HjbhapForm &f = open();
    struct Case {
        const char *box;
        // The moisture factor is (p + 100) / 100, so a moisture of -100 would make it 0 and the
        // material would vanish.
        int tab;  // grading tab, -1 none
        const char *typed;
        const char *field;
        double kept;
    } cases[] = {
        {"s1표면수", -1, "-100", "ps1", 2.0},
        {"G1속S1", 1, "101", "s1g1", 1.0},
        {"G1속S1", 1, "-1", "s1g1", 1.0},
        {"슬러지농도", -1, "-2", "slug", 0},
    };
    for (const Case &c : cases) {
        // The box has to be on the front tab to be typed into; -1 marks a box outside the grading
        // tabs.
        if (c.tab >= 0)
            f.gradingFrame()->setCurrentIndex(c.tab);
        const qsizetype told = prompter.messages.size();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_GT(prompter.messages.size(), told) << c.box << " " << c.typed;
        EXPECT_EQ(stored(QString::fromUtf8(c.field)).toDouble(), c.kept) << c.box << " " << c.typed;
    }
    type("s1표면수", "-5.5");
    EXPECT_EQ(stored(QStringLiteral("ps1")).toDouble(), -5.5) << "a dry sand's moisture may be negative";
}

// The driver called alone falls back to the lowest code of the series, as tested above. On the
// form a code that is not there leaves both rows blank and the total at 0.
TEST_F(FieldMix, ACodeTheSeriesLacksComputesNothing)
{
    document({{"msx", "1"}, {"sno", 9}});
    open();
    EXPECT_EQ(shown("시방s1"), QString());
    EXPECT_EQ(shown("현장g1"), QString());
    EXPECT_EQ(stored(QStringLiteral("utw")).toDouble(), 0);
}

// While another connection holds the write lock nothing can be saved, and the form keeps the edits
// pending with a notice. The first entry after the lock is gone saves them all together.
TEST_F(FieldMix, ASaveRefusedByTheLockKeepsEveryWriteBackPending)
{
    document({{"msx", "1"}, {"sno", 1}});
    mix::HjbhapForm &f = open();
    auto holder = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
    // The whole test rests on this lock, hence an assertion that stops it if the lock is not
    // granted.
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    type("s1표면수", "4.0");
    type("순번", "3");  // mix 3: S1 700, G1 1100, W 160, no s/a
    auto *notice = f.findChild<QLabel *>(QStringLiteral("저장대기"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden());
    // The total of mix 1 from the save at opening. Neither the new moisture nor mix 3 has reached
    // the table.
    EXPECT_EQ(stored(QStringLiteral("utw")).toDouble(), 800 + 1000 + 300 + 175) << "nothing was committed";
    holder->backend().rollback();
    // Any accepted entry starts the next save, which carries the earlier moisture and the new code
    // along with it.
    type("g1표면수", "1.0");
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(stored(QStringLiteral("ps1")).toDouble(), 4.0);
    EXPECT_EQ(stored(QStringLiteral("sno")).toDouble(), 3);
    // Mix 3 has no s/a, so the 44 of mix 1 must have been overwritten with 0 and not left behind.
    EXPECT_EQ(stored(QStringLiteral("sa")).toDouble(), 0);
    // 1960, the sum of mix 3 without cement or recycled water.
    EXPECT_EQ(stored(QStringLiteral("utw")).toDouble(), 700 + 1100 + 160);
}

// The new document is written behind the form's back. Refreshing goes to the last document and
// shows it, but computes nothing, so its total is still 0 in the table.
TEST_F(FieldMix, RefreshShowsTheLastDocumentWithoutRecomputing)
{
    document({{"msx", "1"}, {"sno", 1}});
    mix::HjbhapForm &f = open();
    document({{"msx", "1"}, {"sno", 5}}, QStringLiteral("2026030502"));  // from another workstation
    f.findChild<QPushButton *>(QStringLiteral("새로고침"))->click();
    EXPECT_EQ(shown("서류번호"), QStringLiteral("2026030502"));
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026030502"));
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);
    EXPECT_EQ(stored(QStringLiteral("utw"), QStringLiteral("2026030502")).toDouble(), 0) << "no recompute, no save";
}

// The tabs come from pages found by name, and their captions carry the access keys. The choice of
// the style also sets the two variables that the driver and the prints read.
TEST_F(FieldMix, TheFramesCarryTheirPagesAndTheMoisturePageByName)
{
    document({{"msx", "1"}, {"sno", 1}});
    mix::HjbhapForm &f = open();
    QTabWidget *plant = f.plantFrame();
    ASSERT_EQ(plant->count(), 2);
    EXPECT_EQ(plant->tabText(0), QStringLiteral("&P:출하현황"));
    EXPECT_EQ(plant->tabText(1), QStringLiteral("&Q:표 면 수"));
    EXPECT_EQ(plant->currentIndex(), 0);
    EXPECT_NE(f.page(QStringLiteral("표면수")), nullptr) << "an empty tab until the page class is registered";
    EXPECT_EQ(f.gradingFrame()->tabText(0), QStringLiteral("&A:모래 입도"));
    EXPECT_EQ(f.gradingFrame()->currentIndex(), 0);
    EXPECT_EQ(session().slot(20).alias(), QStringLiteral("PYO1")) << "where the database holds the log";
    f.styleList()->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test sends the signal itself.
    emit f.styleList()->activated(1);
    EXPECT_EQ(pv().H_양식.integer(), 2);
    EXPECT_EQ(pv().특별양식.integer(), 1);
}

// A user of the field-mix form on a document mixed at 09:30 goes to the tab of the surface
// moisture, picks the day's first log (runs at 08:00 and 10:30; the day's second log is
// picked at first) and presses "표면수입력": the stored document and its boxes hold run 1's
// settings; G3 and G4 become 0. With the mixing time typed as 10:45 the next press takes run 2.
TEST_F(FieldMix, SurfaceMoistureOfTheDaysLogAtTheMixingTime)
{
    const QDate day(2026, 3, 5);
    store::Cursor log(session().databasePtr(u"ZNQC_KDBF"), QStringLiteral("PYO1"));
    // The log of the day before and the second log of the day carry other moistures, 7.7 and 3.3,
    // so that a wrong choice of log shows in the result.
    for (const QVariantMap &row : QList<QVariantMap>{
             {{"docuno", "2026030401"}, {"tdate", day.addDays(-1)}, {"time1", "08:00"}, {"p1", 7.7}},
             {{"docuno", "2026030501"}, {"tdate", day},         {"time1", "08:00"},  {"p1", 4.1},
              {"time2", "10:30"},       {"p2", 4.6},           {"gtime1", "08:00"}, {"gp1", 1.1},
              {"gtime2", "10:30"},      {"gp2", 1.4},          {"jtime1", "08:00"}, {"jp1", 5.5},
              {"jtime2", "10:30"},      {"jp2", 6.5},          {"jtime5", "08:00"}, {"jp5", 2.0},
              {"jtime6", "10:30"},      {"jp6", 2.5}},
             {{"docuno", "2026030502"}, {"tdate", day}, {"time1", "08:00"}, {"p1", 3.3}}}) {
        log.append();
        for (auto it = row.begin(); it != row.end(); ++it)
            log.setValue(it.key(), it.value());
    }
    ASSERT_TRUE(log.commit().ok());
    // Registered before the form opens, because the form's frame takes the page by its name.
    moisture::registerSurfaceMoisturePage();
    // The 9.0 in each field is an old setting that must be replaced. For G3 the log has no
    // reading, so pg3 and s1g3 must go to 0 and not keep the 9.0.
    document({{"msx", "1"}, {"sno", 1}, {"tdate", day}, {"t_hh", "09"}, {"t_mm", "30"}, {"ps1", 9.0},
              {"pg1", 9.0}, {"pg3", 9.0}, {"s1g3", 9.0}});
    mix::HjbhapForm &f = open();

    QTabWidget *plant = f.plantFrame();
    QTest::mouseClick(plant->tabBar(), Qt::LeftButton, {}, plant->tabBar()->tabRect(1).center());
    ASSERT_EQ(plant->currentIndex(), 1);
    auto *page = qobject_cast<moisture::SurfaceMoisturePage *>(f.page(QStringLiteral("표면수")));
    ASSERT_NE(page, nullptr);
    auto *logs = page->grid();
    ASSERT_EQ(logs->model()->rowCount(), 2) << "the logs of the document's day";
    // The last log of the day is the current one at first, so the test has to click the first to
    // choose it.
    EXPECT_EQ(logs->currentIndex().row(), 1);
    QTest::mouseClick(logs->viewport(), Qt::LeftButton, {}, logs->visualRect(logs->model()->index(0, 0)).center());
    ASSERT_EQ(logs->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("2026030501"));
    auto *enter = page->findChild<QPushButton *>(QStringLiteral("표면수입력"));
    QTest::mouseClick(enter, Qt::LeftButton);

    struct Setting {
        const char *field, *box;
        double run1, run2;
    };
    // The log's jp1 goes to g1s1 and its jp5 to s1g1, while p1 and gp1 are the moistures of the
    // first sand and gravel. run2 holds the readings of 10:30.
    const Setting settings[] = {{"ps1", "s1표면수", 4.1, 4.6}, {"pg1", "g1표면수", 1.1, 1.4},
                                {"g1s1", "S1속G1", 5.5, 6.5},  {"s1g1", "G1속S1", 2.0, 2.5},
                                {"pg3", "g3표면수", 0, 0},       {"s1g3", "G3속S1", 0, 0}};
    // Compares the stored field and the box on the form, because the button has to save and to
    // refresh the form.
    const auto check = [&](bool second) {
        for (const Setting &s : settings) {
            const double value = second ? s.run2 : s.run1;
            EXPECT_EQ(stored(QString::fromUtf8(s.field)).toDouble(), value) << s.field;
            // A cross fraction of none shows blank; a moisture of 0 is a reading.
            const bool fraction = QString::fromUtf8(s.box).contains(u'속');
            EXPECT_EQ(shown(QString::fromUtf8(s.box)), fraction && value == 0 ? QString() : QString::number(value, 'f', 1))
                << s.box;
        }
    };
    // The mixing time 09:30 lies between the runs of 08:00 and 10:30, and the earlier one counts.
    // At 10:45 below, the run of 10:30 has been reached.
    check(false);
    EXPECT_TRUE(prompter.messages.isEmpty());

    type("혼합시", "10");
    type("혼합분", "45");
    QTest::mouseClick(enter, Qt::LeftButton);
    check(true);

    // Another workstation adds the next day's log and document: after 새로고침 the page lists
    // that day's log.
    auto theirs = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
    store::Cursor theirLog(theirs, QStringLiteral("PYO1"));
    theirLog.append();
    theirLog.setValue(u"docuno", QStringLiteral("2026030601"));
    theirLog.setValue(u"tdate", day.addDays(1));
    ASSERT_TRUE(theirLog.commit().ok());
    document({{"msx", "1"}, {"sno", 1}, {"tdate", day.addDays(1)}}, QStringLiteral("2026030601"));
    f.findChild<QPushButton *>(QStringLiteral("새로고침"))->click();
    ASSERT_EQ(shown("서류번호"), QStringLiteral("2026030601"));
    ASSERT_EQ(logs->model()->rowCount(), 1);
    EXPECT_EQ(logs->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("2026030601"));
}

// Every run of a print: the document numbers it printed, in order.
class RunRecorder : public PdfOutput {
public:
    using PdfOutput::PdfOutput;
    // Lets the base class collect the texts first, then keeps the last two digits of the last text
    // that looks like a document number. A blank form has no such text and adds an empty entry, so
    // the list has one entry per run.
    void show(const report::RenderedDocument &document, const printing::RunRequest &request) override
    {
        PdfOutput::show(document, request);
        QString number;
        for (const QString &t : texts)
            if (t.startsWith(u"202603"))
                number = t;
        printed << number.right(2);
    }
    QStringList printed;
};

class FieldMixPrint : public FieldMix {
protected:
    // Adds the four layouts, the printing and three documents, two of 5 March and one of 6 March,
    // so that a range can include some and leave one out.
    void SetUp() override
    {
        FieldMix::SetUp();
        for (const char *name : {"HJBHAP.json", "HJBHAP1.json", "HJBHAP2.json", "HJBHAP3.json"})
            ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QString::fromUtf8(name)));
        printing::installPrinting();
        document({{"msx", "1"}, {"sno", 1}, {"g1s1", 3.0}, {"s1g1", 5.0}, {"ps1", 4.0}, {"pg1", 1.0}},
                 QStringLiteral("2026030501"));
        document({{"msx", "1"}, {"sno", 5}}, QStringLiteral("2026030502"));
        document({{"msx", "1"}, {"sno", 3}}, QStringLiteral("2026030601"));
    }
    // The print dialog's preview over `from` to `to`.
    void preview(const QString &from, const QString &to, int copies = 1, int blank = 0)
    {
        pv().인쇄양식 = 1;
        pv().빈양식인쇄매수 = blank;
        const printing::PrintDialogChoice choice{from, to, copies, blank};
        printing::print_docu(&choice, 1);
    }
};

// A range is printed document by document in ascending order, all copies of one before the next,
// whichever bound was given first. A bound that is just a date covers the documents of that day.
TEST_F(FieldMixPrint, EachDocumentOfTheRangePrintsItsCopiesInTurn)
{
    open();
    const QString before = pv().ddocuno.text();
    struct Case {
        const char *name;
        const char *from, *to;
        int copies;
        QStringList printed;
    } cases[] = {
        {"three copies of two documents", "2026030501", "2026030502", 3, {"01", "01", "01", "02", "02", "02"}},
        {"bounds given the other way round", "2026030502", "2026030501", 1, {"01", "02"}},
        {"a day at both ends", "20260305", "20260305", 1, {"01", "02"}},
    };
    for (const Case &c : cases) {
        // A new recorder for each case, so that the runs of one case do not mix with those of the
        // next.
        RunRecorder out(dir.file(QStringLiteral("runs.pdf")));
        preview(QString::fromUtf8(c.from), QString::fromUtf8(c.to), c.copies);
        EXPECT_EQ(out.printed, c.printed) << c.name;
        EXPECT_EQ(pv().finame.text(), QStringLiteral("HJBHAP")) << c.name;
        // Printing moves through the documents, so the form has to return to the one it showed
        // before.
        EXPECT_EQ(pv().ddocuno.text(), before) << c.name << ": the form shows its own document again";
        EXPECT_EQ(shown("서류번호"), before) << c.name;
    }
}

TEST_F(FieldMixPrint, BlankFormsAndAMissingLayout)
{
    open();
    {
        // The recorder ends with this block, before a second one is created for the missing
        // layout.
        RunRecorder out(dir.file(QStringLiteral("blank.pdf")));
        preview(QStringLiteral("20260305"), QStringLiteral("20260305"), 1, 1);
        // The day has two documents, and each gives one blank form.
        EXPECT_EQ(out.runs, 2);
        EXPECT_EQ(out.printed, (QStringList{QString(), QString()})) << "no number on a blank form";
        EXPECT_TRUE(out.texts.contains(QStringLiteral("현 장 배 합 표"))) << "the form itself stays";
        EXPECT_FALSE(out.texts.contains(QStringLiteral("803"))) << "no result on a blank form";
    }
    // Without the layout file nothing is printed. The user gets one message that names the layout,
    // and the layout variable goes back to the form's own.
    QFile::remove(program->path(QStringLiteral("print/HJBHAP3.json")));
    RunRecorder out(dir.file(QStringLiteral("none.pdf")));
    pv().finame = QStringLiteral("HJBHAP3");
    pv().foldername = QStringLiteral("print");
    printing::global(QStringLiteral("ss_docu")) = QStringLiteral("2026030501");
    printing::global(QStringLiteral("ll_docu")) = QStringLiteral("2026030501");
    printing::prt_hjb(printing::kPreview);
    EXPECT_EQ(out.runs, 0);
    ASSERT_EQ(out.messages.size(), 1);
    EXPECT_TRUE(out.messages.first().contains(QStringLiteral("HJBHAP3"))) << out.messages.first().toStdString();
    EXPECT_EQ(pv().finame.text(), QStringLiteral("HJBHAP"));
}

// The daily table may hold several rows with one number, and a print goes by the number and not by
// the row.
TEST_F(FieldMixPrint, ADailyDocumentOfThreeRowsPrintsOnce)
{
    // The daily table is made here from the definition of hjbhap under another name, which is
    // enough for the print driver to find its rows.
    store::TableDef daily = mix::hjbhapTableDef();
    daily.name = QStringLiteral("NHJBHAP");
    program->kdbf().createTable(daily);
    {
        store::Cursor c(session().databasePtr(u"ZNQC_KDBF"), QStringLiteral("NHJBHAP"));
        for (int i = 0; i < 3; ++i) {
            c.append();
            c.setValue(u"docuno", QStringLiteral("2026030501"));
        }
        c.commit();
    }
    store::Cursor &rows = session().open(1, program->kdbf(), QStringLiteral("NHJBHAP"), QStringLiteral("NHJBHAP"));
    rows.setOrder(store::Order::byFields({QStringLiteral("docuno")}, true));
    rows.first();
    QWidget daily_form;
    // The object name tells the driver which form is printing, and with it the daily table. The
    // layout variable is expected to be NHJBHAP afterwards although it was set to HJBHAP.
    daily_form.setObjectName(QStringLiteral("nhjbhap"));
    pv().form_name = &daily_form;
    pv().finame = QStringLiteral("HJBHAP");
    pv().foldername = QStringLiteral("print");
    printing::global(QStringLiteral("ss_docu")) = QStringLiteral("2026030501");
    printing::global(QStringLiteral("ll_docu")) = QStringLiteral("2026030501");
    RunRecorder out(dir.file(QStringLiteral("daily.pdf")));
    printing::prt_hjb(printing::kPreview);
    EXPECT_EQ(out.runs, 1);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NHJBHAP"));
}

// The four layouts print different steps of one calculation, so the numbers must agree: 100 x 800
// - 5.0 x 1800 divided by 92 gives 772, and 772 x 1.04 gives the 803 of the first layout.
TEST_F(FieldMixPrint, EachLayoutPrintsItsPartOfTheDerivation)
{
    open();
    struct Case {
        const char *layout;
        QStringList shown;  // without blanks
    } cases[] = {
        {"HJBHAP", {"현장배합표", "2026030501", "W/C(%)50.0", "S1표면수4.0", "G1속S15.0", "803", "1038", "AD1"}},
        {"HJBHAP3", {"W1=(175.0-(31.0+0.0+0.0+10.0+0.0+0.0+0.0)-0.0)x160/175", "W2=134-121.0", "=119"}},
        {"HJBHAP1", {"100x800-5.0x(800+1000)", "100-(3.0+5.0)", "772", "1028"}},
        {"HJBHAP2", {"S1=772.0x(4.0%+100)/100", "G1=1028x(1.0%+100)/100"}},
    };
    // The sand brings 803 - 772 = 31 of water and the gravel 1038 - 1028 = 10, which leaves 175 -
    // 41 = 134 to be split over the two waters in HJBHAP3.
    for (const Case &c : cases) {
        // One file per layout, so that the text read back belongs to this layout alone.
        const QString file = dir.file(QString::fromUtf8(c.layout) + QStringLiteral(".pdf"));
        PdfOutput out(file);
        pv().finame = QString::fromUtf8(c.layout);
        pv().foldername = QStringLiteral("print");
        pv().빈양식인쇄매수 = 0;
        printing::global(QStringLiteral("p_copy")) = 1;
        printing::global(QStringLiteral("ss_docu")) = QStringLiteral("2026030501");
        printing::global(QStringLiteral("ll_docu")) = QStringLiteral("2026030501");
        printing::prt_hjb(printing::kPreview);
        ASSERT_TRUE(out.ok) << c.layout << " " << out.error.toStdString();
        const QString text = densePdfText(file);
        for (const QString &t : c.shown)
            EXPECT_TRUE(text.contains(t)) << c.layout << ": " << t.toStdString() << "\n" << text.toStdString();
    }
}

// Goes the user's whole way: the group form opens the field mix, a new document is made and
// filled, and each of the three styles is printed from it.
TEST_F(FieldMixPrint, ANewUserMakesAFieldMixFromTheGroupFormAndPreviewsEachStyle)
{
    mix::registerHjbhapForm();
    // Opening the form must set the style back to the first, whatever an earlier form left in the
    // variable.
    pv().H_양식 = 3;  // what an earlier opening left
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("대외서류1"));
    ASSERT_TRUE(group);
    // The button is found by its caption, and the form it opens is then taken from form_name,
    // where the session keeps the current form.
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("현장 배합표1"))
            b->click();
    QPointer<mix::HjbhapForm> f = qobject_cast<mix::HjbhapForm *>(pv().form_name.object());
    ASSERT_TRUE(f);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.data()));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("HJBHAP"));
    EXPECT_EQ(f->styleList()->currentText(), QStringLiteral("양식1"));
    EXPECT_EQ(boxText(*f, "서류번호"), QStringLiteral("2026030601")) << "the last document shows";

    // A fixed day gives the new document a known number, 2026030701, whatever the day of the run.
    f->setToday([] { return QDate(2026, 3, 7); });
    f->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(boxText(*f, "서류번호"), QStringLiteral("2026030701"));
    typeAndEnter(*f, "순번", "1");
    typeAndEnter(*f, "s1표면수", "4.0");
    typeAndEnter(*f, "g1표면수", "1.0");
    f->gradingFrame()->setCurrentIndex(0);
    typeAndEnter(*f, "S1속G1", "3.0");
    f->gradingFrame()->setCurrentIndex(1);
    typeAndEnter(*f, "G1속S1", "5.0");
    EXPECT_EQ(boxText(*f, "시방s1"), QStringLiteral("800"));
    EXPECT_EQ(boxText(*f, "현장s1"), QStringLiteral("803"));
    EXPECT_EQ(boxText(*f, "현장g1"), QStringLiteral("1038"));

    // One text per style, in the order of the list: the result, the grading formula and the water
    // formula.
    const char *expected[] = {"S1표면수4.0", "100x800-5.0x(800+1000)", "W1=(175.0-"};
    for (int style = 0; style < 3; ++style) {
        f->styleList()->setCurrentIndex(style);
        emit f->styleList()->activated(style);
        const QString file = dir.file(QStringLiteral("style%1.pdf").arg(style + 1));
        PdfOutput out(file);
        QString failure;
        ASSERT_TRUE(quickPrintInto(*f, out, &failure)) << failure.toStdString();
        const QString text = densePdfText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("2026030701"))) << style;
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected[style]))) << style << "\n" << text.toStdString();
        // The style chooses its layout for the print only; afterwards the variable names the
        // form's main layout again.
        EXPECT_EQ(pv().finame.text(), QStringLiteral("HJBHAP"));
    }
    // These forms were opened through the program and are not the fixture's, so the test deletes
    // them itself before the tables are closed.
    f->close();
    delete f.data();
    delete group.data();
}

// The daily field mix table nhjbhap on the same program folder and mixes.
class DailyFieldMix : public FieldMix {
protected:
    void SetUp() override
    {
        FieldMix::SetUp();
        // The daily table is made by the definition its own form brings, on top of the tables of
        // the base fixture.
        documents::FramedTestForm::ensureTable(program->kdbf(), mix::nhjbhapTableDef());
        // The series list of the header, which the mix-code lookup reads.
        store::Cursor series(session().databasePtr(tables::kMixDb), QStringLiteral("MDATA"));
        series.append();
        series.setValue(u"msx", QStringLiteral("001"));
        series.setValue(u"mname", QStringLiteral("일반"));
        series.commit();
    }
    // The daily form is closed first, since the base class then removes the program folder it
    // works on.
    void TearDown() override
    {
        if (daily)
            daily->close();
        daily.reset();
        FieldMix::TearDown();
    }
    // Stores a daily row as it is given. Calls with the same number build a document of several
    // rows, in the order of the calls.
    void row(const QVariantMap &fields, const QString &docuno = kDoc)
    {
        store::Cursor c(session().databasePtr(u"ZNQC_KDBF"), QStringLiteral("NHJBHAP"));
        c.append();
        c.setValue(u"docuno", docuno);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
    }
    // The stored rows of the daily table in record order, each as the listed fields joined by "|".
    QStringList rows(const QStringList &fields)
    {
        auto db = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
        store::Cursor c(db, QStringLiteral("NHJBHAP"));
        QStringList out;
        for (c.first(); c.onRow(); c.next()) {
            QStringList values;
            for (const QString &f : fields)
                values << text::trimBoth(text::textOf(c.value(f)));
            out << values.join(u'|');
        }
        return out;
    }
    mix::NhjbhapForm &openDaily()
    {
        daily = std::make_unique<mix::NhjbhapForm>(session());
        daily->open();
        daily->show();
        daily->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(daily.get()));
        return *daily;
    }
    // Trims the text, because a quantity may be padded with blanks on the left.
    QString cell(const QString &box) { return boxText(*daily, box).trimmed(); }
    void typeDaily(const QString &box, const QString &text) { typeAndEnter(*daily, box, text); }

    std::unique_ptr<mix::NhjbhapForm> daily;
};

// A bound is the field quantity changed by the tolerance in per cent and rounded as the quantity
// is printed: whole numbers for the aggregates and binders, two decimals for the admixtures.
TEST_F(DailyFieldMix, TolerancesGiveTheBoundsAroundThePrintedQuantities)
{
    row({{"msx", "1"}, {"sno", 1}, {"tdate", QDate(2026, 3, 5)}, {"time", "08:30"}});
    mix::NhjbhapForm &f = openDaily();
    for (const char *name : {"시방23", "현장1", "오차18", "상한10", "하한13"})
        EXPECT_NE(f.findChild<QWidget *>(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(f.findChild<QWidget *>(QStringLiteral("시방19")), nullptr) << "AD7 to AD10 have no cells";
    // These boxes exist on the form but must be neither seen nor usable.
    for (const char *name : {"표준제", "혼화제1", "혼화제6"}) {
        QWidget *box = f.findChild<QWidget *>(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isHidden() && !box->isEnabled()) << name;
    }
    auto *batch = f.findChild<QPushButton *>(QStringLiteral("Command1"));
    ASSERT_NE(batch, nullptr);
    // Visibility is asked relative to the page, so the result does not depend on which tab is in
    // front.
    EXPECT_TRUE(batch->isVisibleTo(f.page(QStringLiteral("출하현황")))) << "일괄등록 on this form";

    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u',').toStdString();
    EXPECT_EQ(cell("시방1"), QStringLiteral("1000"));
    EXPECT_EQ(cell("상한1"), QStringLiteral("1000")) << "tolerance 0: both bounds are the field quantity";
    EXPECT_EQ(cell("하한1"), QStringLiteral("1000"));
    typeDaily("오차1", "2");
    typeDaily("오차8", "3");
    typeDaily("오차13", "5");
    // 1000 at 2 % gives 1020 and 980. Cell 8 is the cement, 300 at 3 %, and cell 13 the first
    // admixture, 3.00 at 5 %.
    EXPECT_EQ(cell("상한1"), QStringLiteral("1020"));
    EXPECT_EQ(cell("하한1"), QStringLiteral("980"));
    EXPECT_EQ(cell("현장8"), QStringLiteral("300")) << "a binder is batched as specified";
    EXPECT_EQ(cell("상한8"), QStringLiteral("309"));
    EXPECT_EQ(cell("하한8"), QStringLiteral("291"));
    EXPECT_EQ(cell("현장13"), QStringLiteral("3.00"));
    EXPECT_EQ(cell("상한13"), QStringLiteral("3.15"));
    EXPECT_EQ(cell("하한13"), QStringLiteral("2.85"));
    // The texts of the cells are stored with the row, so a print can use them without a new
    // calculation. The empty end belongs to ad_chk2, as the mix has one admixture.
    EXPECT_EQ(rows({"si1", "hj8", "ad_chk1", "p_si1", "p_hj1", "p_ar1", "ad_chk2"}),
              QStringList{QStringLiteral("1000|300|1|3.00|3.00|5|")});
    EXPECT_EQ(pv().var(QStringLiteral("SAN")).textAt(13), QStringLiteral("3.15"));
    EXPECT_EQ(pv().var(QStringLiteral("P_AT1")).text(), QStringLiteral("AD1"));
    EXPECT_EQ(pv().var(QStringLiteral("ttime")).text(), QStringLiteral("08:30"));

    // The sludge concentration starts nothing; the next recompute raises W1 by its share of W2.
    typeDaily("회수수사용비율", "30");
    // The waters before the sludge is typed; they are the base of the expected value below.
    const double w1 = cell("현장11").toDouble(), w2 = cell("현장12").toDouble();
    ASSERT_GT(w2, 0);
    typeDaily("슬러지농도", "3.5");
    EXPECT_EQ(cell("현장11").toDouble(), w1);
    // Typing the tolerance it already has changes nothing by itself and serves to start the
    // recompute.
    typeDaily("오차1", "2");
    // The share is rounded to one decimal before it is added and the sum to a whole number after
    // it. A W2 of 40 at 3.5 % would add 1.4.
    EXPECT_EQ(cell("현장11").toDouble(), text::roundHalfAway(w1 + text::roundHalfAway(w2 * 0.035, 1), 0));
}

// Opening looks the code up and also computes the row, yet the user must be told once. The
// specification stays, because there is no mix to take another from.
TEST_F(DailyFieldMix, ACodeTheSeriesLacksIsToldAndKeepsItsSpecification)
{
    row({{"msx", "1"}, {"sno", 9}, {"type", "25-  24-150"}});
    openDaily();
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("해당 규격이 없습니다")}) << "once: the lookup alone";
    EXPECT_EQ(rows({"type"}), QStringList{QStringLiteral("25-  24-150")});
}

// A row without a usable mix code shows blanks and not zeros. The same holds after a code has been
// replaced by one the series lacks: the quantities of the former mix must not stay.
TEST_F(DailyFieldMix, ARowWithoutItsMixHasNoQuantities)
{
    mix::NhjbhapForm &f = openDaily();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u',').toStdString();
    const QStringList fields{"sno", "si1", "hj1", "si5", "hj5", "wc", "sa", "utw", "ad_chk1"};
    // The quantities are texts and stay empty, while wc, sa and utw are numbers and read 0.
    EXPECT_EQ(rows(fields), QStringList{QStringLiteral("0|||||0|0|0|")});
    for (const char *box : {"시방1", "현장5", "상한1", "하한13"})
        EXPECT_EQ(cell(QString::fromUtf8(box)), QString()) << box;
    // The mix code typed (it is taken as the focus leaves its box), the row takes its mix.
    const auto pickCode = [&](const char *code) {
        typeDaily("순번", QString::fromLatin1(code));
        QTest::keyClick(f.findChild<QLineEdit *>(QStringLiteral("순번")), Qt::Key_Tab);
    };
    pickCode("1");
    EXPECT_EQ(cell("시방1"), QStringLiteral("1000"));
    EXPECT_EQ(rows({"sno", "si1"}), QStringList{QStringLiteral("1|1000")});
    // A code the series lacks is told and leaves the row without quantities again.
    pickCode("9");
    EXPECT_EQ(prompter.messages.count(QStringLiteral("해당 규격이 없습니다")), 1);
    EXPECT_EQ(cell("시방1"), QString());
    // The code that was refused remains in the row, but without the quantities and the W/C of code
    // 1.
    EXPECT_EQ(rows({"sno", "si1", "wc"}), QStringList{QStringLiteral("9||0")});
}

// A tolerance or a share below 0 and a time that is not a time of day are refused with a message,
// and the stored value stays.
TEST_F(DailyFieldMix, SignsAndBadTimesAreRefused)
{
    row({{"msx", "1"}, {"sno", 1}, {"ar1", 2.0}, {"susu1", 10.0}, {"time", "08:30"}});
    openDaily();
    struct Case {
        const char *box, *typed, *field, *kept;
    } cases[] = {
        {"오차1", "-2", "ar1", "2"},
        {"회수수사용비율", "-5", "susu1", "10"},
        {"시간", "25:00", "time", "08:30"},
        {"시간", "8시", "time", "08:30"},
    };
    for (const Case &c : cases) {
        const qsizetype told = prompter.messages.size();
        typeDaily(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_GT(prompter.messages.size(), told) << c.box << " " << c.typed;
        EXPECT_EQ(rows({QString::fromUtf8(c.field)}), QStringList{QString::fromUtf8(c.kept)}) << c.box << " " << c.typed;
    }
    typeDaily("시간", "13:05");
    // Read from the form's own table and not from the stored rows, because a typed time does not
    // save by itself.
    EXPECT_EQ(daily->table().text(u"time"), QStringLiteral("13:05")) << "kept for the next save";
}

// The import replaces the day's daily rows by the documents of hjbhap for that day. It asks first,
// and another day's rows stay as they are.
TEST_F(DailyFieldMix, ImportRebuildsTheDayFromTheFieldMixTableAfterAsking)
{
    const QDate day(2026, 3, 5);
    // The documents are stored out of mixing order. By hour, minute and code they come out as
    // codes 1, 3 and 5, the first two sharing 08:30.
    document({{"tdate", day}, {"t_hh", "10"}, {"t_mm", "15"}, {"msx", "1"}, {"sno", 5}, {"ps1", 2.0}}, "2026030501");
    document({{"tdate", day}, {"t_hh", "08"}, {"t_mm", "30"}, {"msx", "1"}, {"sno", 3}}, "2026030502");
    document({{"tdate", day}, {"t_hh", "08"}, {"t_mm", "30"}, {"msx", "1"}, {"sno", 1}, {"nap", "한빛건설"}}, "2026030503");
    document({{"tdate", QDate(2026, 3, 4)}, {"t_hh", "07"}, {"t_mm", "00"}, {"msx", "1"}, {"sno", 1}}, "2026030401");
    row({{"msx", "1"}, {"sno", 1}, {"tdate", QDate(2026, 3, 4)}}, "2026030401");
    row({{"msx", "1"}, {"sno", 1}, {"tdate", day}}, "2026030501");
    row({{"msx", "1"}, {"sno", 5}, {"tdate", day}}, "2026030502");
    mix::NhjbhapForm &f = openDaily();
    // The state that must be found again after the answer No.
    const QStringList before = rows({"docuno", "sno", "time"});

    prompter.answer = documents::Answer::No;
    f.findChild<QPushButton *>(QStringLiteral("불러오기"))->click();
    ASSERT_EQ(prompter.messages.size(), 1) << prompter.messages.join(u',').toStdString();
    // The two rows counted are those of 5 March; the one of 4 March is not part of the question.
    EXPECT_EQ(prompter.messages.first(), QStringLiteral("해당 일자의 자료 2행을 지우고 현장배합표1에서 다시 불러옵니까?"));
    EXPECT_EQ(rows({"docuno", "sno", "time"}), before) << "No changes nothing";
    EXPECT_FALSE(f.table().hasPending());

    prompter.answer = documents::Answer::Yes;
    f.findChild<QPushButton *>(QStringLiteral("불러오기"))->click();
    EXPECT_EQ(rows({"docuno", "sno", "time", "nap", "ps1"}),
              (QStringList{QStringLiteral("2026030401|1|||0"), QStringLiteral("2026030501|1|08:30|한빛건설|0"),
                           QStringLiteral("2026030501|3|08:30||0"), QStringLiteral("2026030501|5|10:15||2")}))
        << "the day's 02 is gone too; batch order t_hh, t_mm, sno";
    // Only the last row was recomputed; the others get their texts when they become current.
    EXPECT_EQ(rows({"si5"}), (QStringList{QString(), QString(), QString(), QStringLiteral("600")}));
    EXPECT_FALSE(f.table().hasPending()) << "one save took the deletions, the rows and the recompute";
    EXPECT_EQ(cell("서류번호"), QStringLiteral("2026030501"));
}

// Takes the other route to the print, through the dispatch for the daily table. The three rows
// have different codes, and still one document is one run.
TEST_F(DailyFieldMix, ADailyDocumentOfThreeRowsPrintsOnceOnTheFieldMixRoute)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("HJBHAP.json")));
    printing::installPrinting();
    for (double sno : {1.0, 3.0, 5.0})
        row({{"msx", "1"}, {"sno", sno}}, kDoc);
    openDaily();
    pv().인쇄양식 = 2;
    pv().foldername = QStringLiteral("print");
    printing::global(QStringLiteral("p_copy")) = 1;
    printing::global(QStringLiteral("ss_docu")) = kDoc;
    printing::global(QStringLiteral("ll_docu")) = kDoc;
    RunRecorder out(dir.file(QStringLiteral("daily.pdf")));
    printing::runDriver(printing::dispatchFor(u"NHJBHAP", 2, 1), printing::kPreview);
    EXPECT_EQ(out.runs, 1);
    EXPECT_EQ(out.printed, QStringList{QStringLiteral("01")});
}

// A page has room for five rows, so the times 08:10 to 08:14 are on the first page and 08:15 and
// 08:16 on the second.
TEST_F(DailyFieldMix, ASevenRowDocumentPrintsOnTwoPagesOfFive)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("NHJBHAP.json")));
    printing::installPrinting();
    for (int i = 0; i < 7; ++i)
        row({{"msx", "1"}, {"sno", i % 2 ? 3.0 : 1.0}, {"time", QStringLiteral("08:%1").arg(10 + i)}, {"ar1", 2.0}}, kDoc);
    mix::NhjbhapForm &f = openDaily();
    const QString file = dir.file(QStringLiteral("daily7.pdf"));
    PdfOutput out(file);
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, out, &failure)) << failure.toStdString();
    EXPECT_EQ(out.pages, 2);
    const QString first = densePdfText(file, 1), second = densePdfText(file, 2);
    for (const char *t : {"현장배합설계표", "2026030501", "08:10", "08:14", "S-F", "AD6"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(t))) << t << "\n" << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("08:15")));
    EXPECT_TRUE(second.contains(QStringLiteral("08:15")) && second.contains(QStringLiteral("08:16")))
        << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("현장배합설계표"))) << "each page carries the header";
}

// The batch registration adds rows and replaces none, so a second run lists the plant's two orders
// again.
TEST_F(DailyFieldMix, BatchRegistrationTwiceAddsTheDaysSpecificationsTwice)
{
    const QDate day(2026, 3, 5);
    // Stands in for the plant's database with two orders of the day. The session variables below
    // hand its connection and the company code to the form.
    PlantServer server{dir.file(QStringLiteral("plant.db"))};
    server.order("139", day, "01", "가건설", "A현장", "12", "25-24-150", 100, 400);
    server.order("139", day, "02", "나건설", "B현장", "15", "25-30-150", 50, 50);
    pv().nhnd = server.handle();
    pv().V_법인코드 = "139";
    store::Cursor &gorae = openCustomers(session(), dir.path());
    addCustomer(gorae, "0001", "", "");
    row({{"msx", "1"}, {"sno", 1}, {"tdate", day}, {"ps1", 2.5}});
    mix::NhjbhapForm &f = openDaily();
    auto *batch = f.findChild<QPushButton *>(QStringLiteral("Command1"));
    ASSERT_NE(batch, nullptr);
    for (int run = 0; run < 2; ++run) {
        int closed = 0;
        // Arranged before the click, because the click does not return until the dialog has been
        // closed.
        whenModal([&closed](QDialog *d) {
            ++closed;
            d->accept();
        });
        batch->click();
        EXPECT_EQ(closed, 1) << "the day's specifications were shown";
        session().select(documents::kWorkSlot);
    }
    EXPECT_EQ(rows({"docuno", "nap", "ps1"}),
              (QStringList{QStringLiteral("2026030501||2.5"), QStringLiteral("2026030501|가건설|2.5"),
                           QStringLiteral("2026030501|나건설|2.5"), QStringLiteral("2026030501|가건설|2.5"),
                           QStringLiteral("2026030501|나건설|2.5")}))
        << "each run joins the day's document with the moisture of the row it started from";
}

// The daily counterpart of the user's way: open from the group form, make a document, gather the
// day's field mixes into it, set a tolerance and print.
TEST_F(DailyFieldMix, ANewUserGathersTheDayFromTheGroupFormAndPrintsIt)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("NHJBHAP.json")));
    printing::installPrinting();
    mix::registerNhjbhapForm();
    const QDate day(2026, 3, 5);
    // The later batch is stored first, so the order of the rows after the import shows that they
    // were sorted by time.
    document({{"tdate", day}, {"t_hh", "09"}, {"t_mm", "40"}, {"msx", "1"}, {"sno", 5}}, "2026030501");
    document({{"tdate", day}, {"t_hh", "08"}, {"t_mm", "10"}, {"msx", "1"}, {"sno", 1}}, "2026030502");
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("대외서류1"));
    ASSERT_TRUE(group);
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("현장 배합표2"))
            b->click();
    QPointer<mix::NhjbhapForm> f = qobject_cast<mix::NhjbhapForm *>(pv().form_name.object());
    ASSERT_TRUE(f);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.data()));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NHJBHAP"));

    f->setToday([day] { return day; });
    f->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(boxText(*f, "서류번호"), QStringLiteral("2026030501"));
    f->findChild<QPushButton *>(QStringLiteral("불러오기"))->click();
    // A new document has no mix code yet: the lookup says so before the question.
    EXPECT_TRUE(prompter.messages.contains(QStringLiteral("해당 일자의 자료 1행을 지우고 현장배합표1에서 다시 불러옵니까?")))
        << prompter.messages.join(u',').toStdString();
    // The empty row made by 입력 has been replaced by the day's two batches.
    EXPECT_EQ(f->grid()->model()->rowCount(), 2);
    EXPECT_EQ(boxText(*f, "시간"), QStringLiteral("09:40")) << "the last of the batch order";
    typeAndEnter(*f, "오차1", "2");
    // Code 5 has 900 of gravel; 2 % is 18, so the bounds are 918 and 882.
    EXPECT_EQ(boxText(*f, "현장1").trimmed(), QStringLiteral("900"));
    EXPECT_EQ(boxText(*f, "상한1").trimmed(), QStringLiteral("918"));
    EXPECT_EQ(boxText(*f, "하한1").trimmed(), QStringLiteral("882"));

    const QString file = dir.file(QStringLiteral("day.pdf"));
    PdfOutput out(file);
    QString failure;
    ASSERT_TRUE(quickPrintInto(*f, out, &failure)) << failure.toStdString();
    const QString text = densePdfText(file);
    for (const char *t : {"2026030501", "08:10", "09:40", "1000", "900"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    f->close();
    delete f.data();
    delete group.data();
}


// Each printed row carries the bounds around its own field quantities, as the screen shows
// them for the row it shows; a row not yet computed prints none.
TEST_F(DailyFieldMix, EachPrintedRowCarriesItsBounds)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("NHJBHAP.json")));
    printing::installPrinting();
    // The first row is recomputed by the print, the second keeps the texts of its last
    // recompute, the third was never computed, the last is the one the screen shows.
    mix::registerNhjbhapForm();  // with the rows' bounds of its print
    row({{"msx", "1"}, {"sno", 1}, {"time", "08:10"}, {"ar1", 2.0}, {"ar8", 3.0}});
    // Code 3 would have 1100 of gravel, so the stored 812 shows whether the print uses the row's
    // own texts. Its bounds are 828.24 and 795.76, printed as 828 and 796.
    row({{"msx", "1"}, {"sno", 3}, {"time", "08:20"}, {"hj1", " 812"}, {"ar1", 2.0}, {"hj13", "3.25"}, {"ar13", 5.0}});
    row({{"msx", "1"}, {"sno", 3}, {"time", "08:30"}});
    row({{"msx", "1"}, {"sno", 1}, {"time", "08:40"}, {"ar1", 4.0}});
    mix::NhjbhapForm &f = openDaily();
    // The row on the screen is the last one, 1000 at 4 %, and its bounds must not be repeated on
    // the other rows of the print.
    ASSERT_EQ(cell("상한1"), QStringLiteral("1040"));
    ASSERT_EQ(cell("하한1"), QStringLiteral("960"));
    const QString file = dir.file(QStringLiteral("bounds.pdf"));
    PdfOutput out(file);
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, out, &failure)) << failure.toStdString();
    // The lines of each row's bounds, in row order, each as its words.
    QList<QStringList> upper, lower;
    // Sorts the lines by their first word, so that upper[n] and lower[n] belong to the row n of
    // the page.
    for (const QString &line : pdfText(file).split(u'\n')) {
        // The extraction may keep or drop the blank inside the caption "상 한".
        QString plain = line.simplified();
        plain.replace(QStringLiteral("상 한"), QStringLiteral("상한")).replace(QStringLiteral("하 한"), QStringLiteral("하한"));
        const QStringList words = plain.split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty() && (words.first() == QStringLiteral("상한") || words.first() == QStringLiteral("하한")))
            (words.first() == QStringLiteral("상한") ? upper : lower) << words.mid(1);
    }
    ASSERT_EQ(upper.size(), 5) << pdfText(file).toStdString();  // four rows and a blank one
    ASSERT_EQ(lower.size(), 5);
    // Row 2 is left out here, because it was never computed and is checked for empty bounds below.
    const struct {
        int row;
        const char *upper, *lower;  // slot 1 (G1)
    } g1[] = {{0, "1020", "980"}, {1, "828", "796"}, {3, "1040", "960"}};
    for (const auto &c : g1) {
        // An assertion, because first() on an empty list would end the program.
        ASSERT_FALSE(upper[c.row].isEmpty() || lower[c.row].isEmpty()) << c.row;
        EXPECT_EQ(upper[c.row].first(), QString::fromLatin1(c.upper)) << c.row;
        EXPECT_EQ(lower[c.row].first(), QString::fromLatin1(c.lower)) << c.row;
    }
    EXPECT_TRUE(upper[0].contains(QStringLiteral("309")) && lower[0].contains(QStringLiteral("291"))) << "C1 300 at 3 %";
    EXPECT_TRUE(upper[1].contains(QStringLiteral("3.41")) && lower[1].contains(QStringLiteral("3.09"))) << "AD1 3.25 at 5 %";
    EXPECT_EQ(upper[2], QStringList()) << "a row not computed prints no bound, not 0";
    EXPECT_EQ(lower[2], QStringList());
    EXPECT_EQ(upper[4], QStringList());
}

}  // namespace
}  // namespace vmz::test
