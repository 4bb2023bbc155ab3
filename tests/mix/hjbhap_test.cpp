// The field-mix correction over the session (the document of slot 1, its mix among MDESIGN of
// slot 50) and the field mix table hjbhap driven offscreen: moisture and fractions typed into
// the boxes and the pages, both rows following, refusals, a code the series lacks and a save
// refused by another connection's lock.
#include "documents/FieldMixHost.h"
#include "documents/FramedTestForm.h"
#include "documents/ShipmentPage.h"
#include "documents/document_prompts.h"
#include "documents/field_mix.h"
#include "mix/HjbhapForm.h"
#include "mix/MixDesignForm.h"
#include "form_steps.h"
#include "mix_fixture.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "shell/db_open.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

const QString kDoc = QStringLiteral("2026030501");

// A program folder with the mix tables in slots 50 to 69 and ZNQC_KDBF holding hjbhap.
class FieldMix : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(dir.path());
        useProgramFolder(dir.path());
        store::Database &db = session().openDatabase(dir.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            db.createTable(spec.def);
        shell::mdbf_open();
        const QStringList columns = session().slot(50).definition().fieldNames();
        pv().chg1 = int(columns.indexOf("g25")) + 1;
        pv().chg2 = int(columns.indexOf("g40")) + 1;
        pv().chg3 = int(columns.indexOf("g19")) + 1;
        pv().chg4 = int(columns.indexOf("g13")) + 1;
        documents::FramedTestForm::ensureTable(program->kdbf(), mix::hjbhapTableDef());
        documents::registerPlantPages();
        program->kdbf().createTable(store::TableDef(
            QStringLiteral("PYO1"), {store::FieldDef::character("docuno", 10), store::FieldDef::date("tdate")}));
        // Series 1 stored as "001", its codes out of code order; code 1 is the worked pair.
        mixes({{{"msx", "001"}, {"code", 3}, {"sand", 700}, {"g25", 1100}, {"water", 160}},
               {{"msx", "001"}, {"code", 1}, {"sand", 800}, {"g25", 1000}, {"water", 160}, {"water2", 15},
                {"cement", 300}, {"adm", 3.0}, {"wc", 50}, {"sa", 44}},
               {{"msx", "001"}, {"code", 5}, {"sand", 600}, {"g25", 900}, {"water", 170}}});
    }
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
        program.reset();
        ui::RibbonSettings::destroy();
    }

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

    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<mix::HjbhapForm> form;
};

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
        const QString number = QStringLiteral("202603050") + QString::number(++i);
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
        EXPECT_TRUE(doc.isPending(doc.recno())) << c.name << ": nothing is committed by the driver";
        EXPECT_EQ(stored(QStringLiteral("utw"), number).toDouble(), 0) << c.name;
        EXPECT_EQ(session().selected(), 1) << c.name;
    }
}

TEST_F(FieldMix, AHostsOwnCopiesLeaveTheStoredFractions)
{
    document({{"msx", "1"}, {"sno", 1}, {"g1s1", 3.0}, {"s1g1", 5.0}});
    store::Cursor &doc = slot1();
    pv().H_양식 = 1;
    pv().입도계산안함 = 1;
    for (const QString &f : documents::crossFractionFields())
        pv().var(f.at(0) + f) = 0.0;
    const auto r = documents::hsujung(session());
    EXPECT_EQ(r.sujung_s[0], 800) << "no fraction was used";
    EXPECT_EQ(doc.number(u"g1s1"), 3.0);
    EXPECT_EQ(doc.number(u"s1g1"), 5.0);
    EXPECT_EQ(pv().입도계산안함.integer(), 0);
}

TEST_F(FieldMix, TheFormsRowsFollowMoistureFractionsAndRecycledWater)
{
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
    grading->setCurrentIndex(0);
    type("S1속G1", "3.0");
    grading->setCurrentIndex(1);
    type("G1속S1", "5.0");
    EXPECT_EQ(stored(QStringLiteral("s1g1")).toDouble(), 5.0);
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

    // A fraction of a gravel the mix does not use is cleared again.
    grading->setCurrentIndex(1);
    type("G2속S1", "4.0");
    EXPECT_EQ(shown("G2속S1"), QStringLiteral("0.0"));
    EXPECT_EQ(stored(QStringLiteral("s1g2")).toDouble(), 0);
}

TEST_F(FieldMix, TheFormRefusesWhatCannotBeAReading)
{
    document({{"msx", "1"}, {"sno", 1}, {"ps1", 2.0}, {"s1g1", 1.0}});
    mix::HjbhapForm &f = open();
    struct Case {
        const char *box;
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

TEST_F(FieldMix, ACodeTheSeriesLacksComputesNothing)
{
    document({{"msx", "1"}, {"sno", 9}});
    open();
    EXPECT_EQ(shown("시방s1"), QString());
    EXPECT_EQ(shown("현장g1"), QString());
    EXPECT_EQ(stored(QStringLiteral("utw")).toDouble(), 0);
}

TEST_F(FieldMix, ASaveRefusedByTheLockKeepsEveryWriteBackPending)
{
    document({{"msx", "1"}, {"sno", 1}});
    mix::HjbhapForm &f = open();
    auto holder = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    type("s1표면수", "4.0");
    type("순번", "3");  // mix 3: S1 700, G1 1100, W 160, no s/a
    auto *notice = f.findChild<QLabel *>(QStringLiteral("저장대기"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(stored(QStringLiteral("utw")).toDouble(), 800 + 1000 + 300 + 175) << "nothing was committed";
    holder->backend().rollback();
    type("g1표면수", "1.0");
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(stored(QStringLiteral("ps1")).toDouble(), 4.0);
    EXPECT_EQ(stored(QStringLiteral("sno")).toDouble(), 3);
    EXPECT_EQ(stored(QStringLiteral("sa")).toDouble(), 0);
    EXPECT_EQ(stored(QStringLiteral("utw")).toDouble(), 700 + 1100 + 160);
}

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
    emit f.styleList()->activated(1);
    EXPECT_EQ(pv().H_양식.integer(), 2);
    EXPECT_EQ(pv().특별양식.integer(), 1);
}

}  // namespace
}  // namespace vmz::test
