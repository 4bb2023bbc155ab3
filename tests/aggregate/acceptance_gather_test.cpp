// The gathering of the attached tests over a lot held in a real test database: some tests
// present, some missing, some with two documents of one number.
#include "aggregate/BusunipForm.h"
#include "aggregate/DensityForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/IptestForm.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/LosForm.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/Newgr5Form.h"
#include "aggregate/No200Form.h"
#include "aggregate/SoundnessForm.h"
#include "aggregate/SuktanForm.h"
#include "aggregate/YugiForm.h"
#include "aggregate/YuhaeForm.h"
#include "aggregate/YumForm.h"
#include "aggregate/YunsukForm.h"
#include "aggregate/acceptance_gather.h"
#include "platform/store/store.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::aggregate;

namespace {

class Gathering : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        db_ = &session_.openDatabase(folder_.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
    }

    void create(const store::TableDef &def) { db_->ensureTable(def); }
    void add(const QString &table, const QString &docuno, const QVariantMap &values)
    {
        store::Cursor &c = session_.open(60, *db_, table);
        c.append();
        c.setValue(u"docuno", docuno);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
        session_.close(60);
    }
    QVariantMap gather(SummaryKind kind, const QString &number)
    {
        QVariantMap out;
        missing.clear();
        for (const GatheredField &f : gatherAttachedTests(session_, *db_, kind, number, &missing)) {
            EXPECT_FALSE(out.contains(f.field.toUpper())) << f.field.toStdString();
            out[f.field.toUpper()] = f.value;
        }
        return out;
    }

    QStringList missing;  // the tables the last gathering found no document of the lot in
    QTemporaryDir folder_;
    store::Session session_;
    store::Database *db_ = nullptr;
};

TEST_F(Gathering, FineLotTakesTheFirstDocumentOfEachTestAndNothingOfTestsNotFound)
{
    create(densityTableDef(DensityMethod::Fine));
    create(yuhaeTableDef());
    create(yumTableDef());
    create(yugiTableDef());
    create(iptestTableDef());
    create(suktanTableDef());
    create(newgr5TableDef());
    // ANJUNG2 never opened here: its table does not exist.
    const QString lot = QStringLiteral("2026122701");
    add("SAND", "2026122700", {{"bijung1", 9.0}});
    add("SAND", lot, {{"bijung1", 2.61}, {"bijung2", 2.63}, {"bijung11", 2.55}, {"bijung12", 2.57},
                      {"hubsu1", 1.21}, {"hubsu2", 1.25}, {"gibiju", 2.5}, {"gihub", 3.0}});
    add("SAND", lot, {{"bijung1", 1.11}});  // a second document of the number: not read
    add("YUHAE", lot, {{"GSWT1", 500.0}, {"GCSW1", 490.3}, {"GSWT2", 0.0}, {"GCSW2", 10.0},
                       {"GSWT3", 200.0}, {"GCSW3", 199.0}, {"GSWT4", 300.0}, {"GCSW4", 298.77}});
    add("YUM", lot, {{"ion1", 0.021}, {"ion2", 0.0235}, {"KIJUN", 0.04}});
    add("YUGI", lot, {{"yugi1", "2"}});
    add("IPTEST", lot, {{"IPAN1", 52.1}, {"IPAN2", 53.4}, {"ip", 55.0}});
    add("SUKTAN", lot, {{"건조질량1", 0.9}, {"남은시료1", 300.0}, {"건조질량2", 1.0}, {"남은시료2", 0.0}});
    // No grading document of the lot.
    add("NEWGR5", "2026122702", {{"jr1", 5.0}});

    const QVariantMap g = gather(SummaryKind::Fine, lot);
    const QVariantMap expected = {
        {"PYOGUN1", 2.61}, {"PYOGUN2", 2.63}, {"JULGUN1", 2.55}, {"JULGUN2", 2.57}, {"HUBSU1", 1.21},
        {"HUBSU2", 1.25},  {"G_PGUN", 2.5},   {"G_HUB", 3.0},
        {"TONG1", 1.9},    {"TONG2", 0.0},    {"JUMTO1", 0.5},   {"JUMTO2", 0.41},
        // ANJUNG2 (no table) and NEWGR5 (no document of the lot) give nothing: the masses
        // and the soundness the summary holds stay.
        {"YUM1", 0.021},   {"YUM2", 0.0235},  {"G_YUM", 0.04},
        {"YUPAN", "진함 "},
        {"IBPAN1", 52.1},  {"IBPAN2", 53.4},  // fine: G_IP not gathered
        {"YUNSUK1", 0.3},  {"YUNSUK2", 0.0},
    };
    EXPECT_EQ(g.keys(), expected.keys());
    EXPECT_EQ(missing, (QStringList{"ANJUNG2", "NEWGR5"}));
    EXPECT_EQ(gatheredTestName(u"NEWGR5"), QStringLiteral("입도"));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (it.value().typeId() == QMetaType::QString)
            EXPECT_EQ(g.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        else
            EXPECT_NEAR(g.value(it.key()).toDouble(), it.value().toDouble(), 1e-9) << it.key().toStdString();
    }
    EXPECT_FALSE(db_->hasTable(u"ANJUNG2"));  // never created
    // Twice in a row: the same values.
    EXPECT_EQ(gather(SummaryKind::Fine, lot), g);
}

TEST_F(Gathering, OrganicResultsAndAShortNumber)
{
    create(yugiTableDef());
    // No document of the lot: the summary's organic result stays as it is.
    EXPECT_FALSE(gather(SummaryKind::Fine, "2026122701").contains("YUPAN"));
    EXPECT_TRUE(missing.contains(QStringLiteral("YUGI")));
    add("YUGI", "2026122705", {{"yugi1", "1"}});
    add("YUGI", "2026122701", {{"yugi1", ""}});
    // A short number takes the first document beginning with it, in the table's order.
    EXPECT_EQ(gather(SummaryKind::Fine, "20261227").value("YUPAN").toString(), QStringLiteral("연함"));
    // A document saved before its colour was chosen: not measured.
    EXPECT_EQ(gather(SummaryKind::Fine, " 2026122701 ").value("YUPAN").toString(), QStringLiteral("측정 안함 "));
    EXPECT_EQ(organicResultOf(u"2"), QStringLiteral("진함 "));
    // A summary without a number takes no lot's document: nothing.
    EXPECT_FALSE(gather(SummaryKind::Fine, "  ").contains("YUPAN"));
}

TEST_F(Gathering, CoarseLotMapsItsTablesAndKeepsWhatMissingTestsWouldGive)
{
    create(densityTableDef(DensityMethod::Coarse));
    create(gunitTableDef());
    create(jumtoTableDef());
    create(no200TableDef());
    create(soundnessTableDef(SoundKind::Coarse));
    create(losTableDef());
    create(yunsukTableDef());
    create(iptestTableDef());
    create(newgr25TableDef());
    const QString lot = QStringLiteral("2026122703");
    add("AGG40", lot, {{"bijung1", 2.65}, {"bijung2", 2.66}, {"bijung11", 2.6}, {"bijung12", 2.62},
                              {"hubsu1", 0.8}, {"hubsu2", 0.9}, {"gibiju", 2.5}, {"gihub", 3.0}});
    add("GUNIT", lot, {{"gunit1", 1.55}, {"gunit2", 1.56}, {"gibiju", 1.5}});
    add("JUMTO", lot, {{"JUMTO1", 0.1}, {"JUMTO2", 0.2}, {"JBI", 0.25}});
    add("NO200", lot, {{"NO2001", 0.6}, {"NO2002", 0.7}, {"GIBIJU", 1.0}});
    add("LOS", lot, {{"LOS1", 25.3}, {"GIBIJU", 40.0}});
    add("YUNSUK", lot, {{"YUNSUK", 2.1}, {"YUNSUK1", 9.0}, {"gijun", 5.0}});
    add("IPTEST", lot, {{"IPAN1", 57.0}, {"IPAN2", 58.0}, {"ip", 55.0}});
    QVariantMap masses;
    for (int i = 1; i <= 10; ++i)
        masses[QStringLiteral("JR%1").arg(i)] = double(i * 10);
    add("NEWGR25", lot, masses);
    // ANJUNG holds another lot only.
    add("ANJUNG", "2026122799", {{"ANJUNG", 4.0}, {"HAPBU", 12.0}});

    const QVariantMap g = gather(SummaryKind::Coarse, lot);
    const QVariantMap expected = {
        {"PYOGUN1", 2.65}, {"PYOGUN2", 2.66}, {"JULGUN1", 2.6}, {"JULGUN2", 2.62}, {"HUBSU1", 0.8}, {"HUBSU2", 0.9},
        {"G_JGUN", 2.5},   {"G_PGUN", 2.5},   {"G_HUB", 3.0},
        {"DANWI1", 1.55},  {"DANWI2", 1.56},  {"G_DAN", 1.5},
        {"JUMTO1", 0.1},   {"JUMTO2", 0.2},   {"G_JUM", 0.25},
        {"TONG1", 0.6},    {"TONG2", 0.7},    {"G_TONG", 1.0},
        // ANJUNG holds no document of the lot: its runs and limit stay.
        {"MAMO1", 25.3},   {"MAMO2", 0.0},    {"G_MA", 40.0},
        {"YUNSUK1", 2.1},  {"YUNSUK2", 0.0},  {"G_YUN", 5.0},
        {"IBPAN1", 57.0},  {"IBPAN2", 58.0},  {"G_IP", 55.0},
        {"JR1", 10.0}, {"JR2", 20.0}, {"JR3", 30.0}, {"JR4", 40.0}, {"JR5", 50.0},
        {"JR6", 60.0}, {"JR7", 70.0}, {"JR8", 80.0}, {"JR9", 90.0}, {"JR10", 100.0},
    };
    EXPECT_EQ(g.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_NEAR(g.value(it.key()).toDouble(), it.value().toDouble(), 1e-9) << it.key().toStdString();
}

// The fine group's buttons enter clay lumps into JUMTO and the 0.08 mm washing into NO200:
// a lot without a YUHAE document takes them from there; a YUHAE document wins.
TEST_F(Gathering, FineClayAndWashingComeFromJumtoAndNo200WithoutAYuhaeDocument)
{
    const QString lot = QStringLiteral("2026122801");
    const struct {
        const char *name;
        bool yuhae, jumto, no200;
        QVariantMap expected;  // JUMTO1, JUMTO2, TONG1, TONG2 gathered; absent: not gathered
        QStringList missing;   // of the three tables
    } cases[] = {
        // YUHAE: clay 1.0 / 0.5 %, washing 2.0 % (run 2 not made).
        {"YUHAE present wins", true, true, true,
         {{"JUMTO1", 1.0}, {"JUMTO2", 0.5}, {"TONG1", 2.0}, {"TONG2", 0.0}}, {}},
        {"YUHAE missing: JUMTO and NO200", false, true, true,
         {{"JUMTO1", 0.45}, {"JUMTO2", 0.41}, {"TONG1", 1.3}, {"TONG2", 1.2}}, {}},
        {"clay only", false, true, false, {{"JUMTO1", 0.45}, {"JUMTO2", 0.41}}, {"NO200"}},
        {"washing only", false, false, true, {{"TONG1", 1.3}, {"TONG2", 1.2}}, {"JUMTO"}},
        {"none: the summary's values stay", false, false, false, {}, {"YUHAE"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        for (const store::TableDef &def : {yuhaeTableDef(), jumtoTableDef(), no200TableDef()})
            if (db_->hasTable(def.name))
                db_->dropTable(def.name);
        create(yuhaeTableDef());
        create(jumtoTableDef());
        create(no200TableDef());
        // Another lot's documents in every table.
        add("YUHAE", "2026122899", {{"GSWT3", 100.0}, {"GCSW3", 50.0}});
        add("JUMTO", "2026122899", {{"JUMTO1", 9.0}});
        add("NO200", "2026122899", {{"NO2001", 9.0}});
        if (k.yuhae)
            add("YUHAE", lot, {{"GSWT1", 500.0}, {"GCSW1", 490.0}, {"GSWT3", 200.0}, {"GCSW3", 198.0},
                               {"GSWT4", 200.0}, {"GCSW4", 199.0}});
        if (k.jumto)
            add("JUMTO", lot, {{"JUMTO1", 0.45}, {"JUMTO2", 0.41}, {"jbi", 1.0}});
        if (k.no200)  // stored unrounded: 1.25 and 1.2345 %
            add("NO200", lot, {{"NO2001", 1.25}, {"NO2002", 1.2345}, {"GIBIJU", 3.0}});
        QVariantMap g = gather(SummaryKind::Fine, lot);
        QVariantMap got;
        for (const char *f : {"JUMTO1", "JUMTO2", "TONG1", "TONG2", "G_JUM", "G_TONG"})
            if (g.contains(QString::fromUtf8(f)))
                got[QString::fromUtf8(f)] = g.value(QString::fromUtf8(f));
        EXPECT_EQ(got.keys(), k.expected.keys());  // the fine summary takes no limit of them
        for (auto it = k.expected.cbegin(); it != k.expected.cend(); ++it)
            EXPECT_DOUBLE_EQ(got.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
        QStringList ours;
        for (const QString &t : std::as_const(missing))
            if (t == u"YUHAE" || t == u"JUMTO" || t == u"NO200")
                ours << t;
        EXPECT_EQ(ours, k.missing);
    }
    EXPECT_EQ(gatheredTestName(u"JUMTO"), QStringLiteral("점토덩어리"));
}

TEST_F(Gathering, FixedSlotsKeepTheirTablesAndTheSelectedSlotStays)
{
    create(newgr25TableDef());
    create(iptestTableDef());
    add("IPTEST", "2026122703", {{"IPAN1", 57.0}});
    // Tables the forms hold open: the work table in slot 1, a mix table in a fixed slot,
    // and IPTEST itself open under its own name.
    session_.open(1, *db_, QStringLiteral("NEWGR25"));
    session_.open(3, *db_, QStringLiteral("IPTEST"));
    session_.select(3);
    const QVariantMap g = gather(SummaryKind::Coarse, "2026122703");
    EXPECT_DOUBLE_EQ(g.value("IBPAN1").toDouble(), 57.0);
    EXPECT_EQ(session_.openSlots(), QList<int>({1, 3}));
    EXPECT_EQ(session_.slot(1).tableName().toUpper(), QStringLiteral("NEWGR25"));
    EXPECT_EQ(session_.slot(3).alias(), QStringLiteral("IPTEST"));
    EXPECT_EQ(session_.selected(), 3);
}

TEST_F(Gathering, FirstDocumentFollowsPhysicalOrderAndTrimming)
{
    create(no200TableDef());
    add("NO200", "2026122710", {{"NO2001", 1.0}});
    add("NO200", " 20261228", {{"NO2001", 2.0}});  // a blank before the number
    add("NO200", "20261228", {{"NO2001", 3.0}});
    store::Cursor &c = session_.open(5, *db_, QStringLiteral("NO200"));
    const struct {
        const char *number;
        double found;  // NO2001 of the document found, 0 when none
    } cases[] = {
        {"20261228", 2.0}, {" 20261228  ", 2.0}, {"202612271", 1.0}, {"2026122712", 0},
        {"", 0}, {"   ", 0},  // a summary without a number takes no lot's documents
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.number);
        const qint64 recno = firstDocumentOf(c, QString::fromUtf8(k.number));
        EXPECT_EQ(recno != 0, k.found != 0);
        if (recno != 0) {
            EXPECT_DOUBLE_EQ(c.number(u"NO2001"), k.found);
        }
    }
}

}  // namespace
