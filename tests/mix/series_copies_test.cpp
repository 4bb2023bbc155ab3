// The per-series copies of the mix tables and their loader db_mix1 over real files of a
// program folder and a shared folder: path2 empty, set, a shared copy missing, a series that
// cannot name a file, and the older engine storing its fallback rows in the copies.
#include "mix/series_copies.h"

#include "mix_fixture.h"
#include "shell/installation.h"
#include "shell/status_notice.h"

#include <QFileInfo>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

// Each test writes series copies under the local folder, the shared one or both, runs `db_mix1`,
// then reads back the session slots, the `pv()` variables and the files themselves. The
// installation settings are process-wide state, so the fixture has to put them back after each
// test.
class SeriesCopies : public MixTables {
protected:
    void TearDown() override
    {
        // Drops the `path2` set by `usePath2`; otherwise the next test would start with a shared
        // folder configured.
        shell::setInstallation({});
        MixTables::TearDown();
    }
    // A copy file under `folder` holding `rows`.
    void copy(const QString &folder, const QString &table, const QString &msx, const QList<QVariantMap> &rowsOf)
    {
        // The copy name serves as both file name and table name: MDATA with series 001 gives
        // MDATA001 for each.
        const QString name = mix::seriesCopyName(table, msx);
        QDir(folder).mkpath("MDBF");
        auto db = store::Database::open(QDir(folder).filePath("MDBF"), name, store::OpenMode::CreateIfMissing);
        // The field list comes from the mix table of the same name, so a copy has the same columns
        // as its source. A name matching no table creates nothing, and the cursor below would then
        // have no table to open.
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            if (spec.def.name.compare(table, Qt::CaseInsensitive) == 0)
                db->createTable(store::TableDef(name, spec.def.fields));
        store::Cursor c(db, name);
        for (const QVariantMap &row : rowsOf) {
            c.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                c.setValue(it.key(), it.value());
        }
        c.commit();
    }
    void usePath2(const QString &path)
    {
        // Starts from default settings, so every setting other than `path2` goes back to its
        // default too.
        shell::InstallationSettings s;
        s.path2 = path;
        shell::setInstallation(s);
    }
    double condition(const char *name) { return pv().var(QString::fromLatin1(name)).number(); }
    TempFolder shared;
};

TEST_F(SeriesCopies, WithoutPath2TheLocalCopiesOpenAsTheyAreAndMissingOnesAreMadeEmpty)
{
    // Only MDATA gets a copy, so the loop below expects one row in its slot and none in the
    // others, which the load has to create.
    copy(folder.path(), "MDATA", "001", {{{"sbiju", 2.58}, {"gjong1", 25}}});
    const mix::SeriesLoad load = mix::db_mix1("001");
    EXPECT_FALSE(load.refused);
    EXPECT_TRUE(load.missingShared.isEmpty());
    EXPECT_DOUBLE_EQ(condition("ssbiju"), 2.58);
    for (const mix::SeriesCopyTable &t : mix::seriesCopyTables()) {
        SCOPED_TRACE(t.table.toStdString());
        EXPECT_TRUE(QFileInfo::exists(mix::seriesCopyFile(folder.path(), t.table, "001")));
        ASSERT_TRUE(session().isOpen(t.slot));
        EXPECT_EQ(session().slot(t.slot).count(), t.table == u"MDATA" ? 1 : 0);
    }
    EXPECT_EQ(pv().msx.text(), QStringLiteral("001"));
    // "1" names other files than "001".
    mix::db_mix1("1");
    // Series 1 has no copy yet, so an empty MDATA1 is made and `ssbiju` falls to 0 instead of
    // keeping the 2.58 of series 001.
    EXPECT_TRUE(QFileInfo::exists(mix::seriesCopyFile(folder.path(), "MDATA", "1")));
    EXPECT_DOUBLE_EQ(condition("ssbiju"), 0);
}

TEST_F(SeriesCopies, WithPath2EachSharedCopyReplacesTheLocalFileAndAMissingOneLeavesIt)
{
    // The values differ by folder to show which copy was read: 2.50 is local, 2.70 is the first
    // shared row. Adding instead of replacing would leave three rows in slot 11, not two.
    copy(folder.path(), "MDATA", "001", {{{"sbiju", 2.50}}});
    copy(folder.path(), "BDGS", "001", {{{"size", 25}, {"hjgs", 3}}});
    copy(shared.path(), "MDATA", "001", {{{"sbiju", 2.70}}, {{"sbiju", 2.71}}});
    usePath2(shared.path());
    const mix::SeriesLoad load = mix::db_mix1("001");
    EXPECT_DOUBLE_EQ(condition("ssbiju"), 2.70);
    EXPECT_EQ(session().slot(11).count(), 2) << "replaced whole, not added to";
    EXPECT_EQ(session().slot(13).count(), 1) << "a shared copy missing leaves the local one";
    // The shared folder holds MDATA alone, so the 11 reported files are the other tables' copies.
    EXPECT_EQ(load.missingShared.size(), 11);
    EXPECT_TRUE(load.missingShared.contains(mix::seriesCopyFile(shared.path(), "BDGS", "001")));
    EXPECT_TRUE(shell::lastStatusNotice().contains(QStringLiteral("BDGS001")));
}

TEST_F(SeriesCopies, ASeriesThatCannotNameAFileIsRefused)
{
    for (const QString &series : {QStringLiteral("../x"), QStringLiteral(""), QStringLiteral("1a")}) {
        SCOPED_TRACE(series.toStdString());
        // Cleared on every pass so that the count of one message belongs to this series alone.
        prompter.told.clear();
        const mix::SeriesLoad load = mix::db_mix1(series);
        EXPECT_TRUE(load.refused);
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_TRUE(prompter.told.first().contains(series.isEmpty() ? QStringLiteral("\"\"") : series));
        // A refusal must leave no file behind: the MDBF folder is either absent or empty.
        EXPECT_FALSE(QDir(folder.file("MDBF")).exists() && !QDir(folder.file("MDBF")).isEmpty());
    }
    // A leading space is accepted and becomes an underscore in the file name.
    EXPECT_TRUE(mix::seriesNamesFiles(QStringLiteral(" 1")));
    EXPECT_EQ(mix::seriesCopyName("MDATA", QStringLiteral(" 1")), QStringLiteral("MDATA_1"));
}

// Both formula flags 0 in the copies: the first DEWCIP row is switched to the architectural
// formula for good, and the missing rule rows stay added in their copies.
TEST_F(SeriesCopies, TheOlderEngineStoresItsFallbacksInTheCopies)
{
    // BDGS is left out on purpose: the load makes it empty, and the engine then has to add the
    // fallback row checked below.
    copy(folder.path(), "MDATA", "001", {{{"gjong1", 25}, {"gbiju1", 2.6}, {"sbiju", 2.58}, {"s1pro", 100}}});
    copy(folder.path(), "DEWCIP", "001", {{{"size", 25}, {"ihgd", 0}, {"mhgd", 50}, {"gun", 0}, {"aa", 0.34}, {"bb", 0.61}, {"cc", 32}}});
    copy(folder.path(), "TESLW2", "001", {{{"size", 25}, {"ihgd", 0}, {"mhgd", 50}, {"aa", 100}}});
    copy(folder.path(), "MDESIGN", "001", {{{"code", 1}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}}});
    const mix::SeriesLoad load = mix::db_mix1("001");
    // The engine stores its results in the current row of slot 15, MDESIGN, so that row must be
    // selected before the run.
    session().slot(15).first();
    const mix::OlderResult r = mix::runGaesan11(load, "25", 24, 150);
    EXPECT_TRUE(r.formulaSwitched);
    EXPECT_DOUBLE_EQ(r.result.num("kkgd1"), 32) << "the row's own terms where it has them";
    // Opens the file afresh instead of asking the session, so it sees what was really stored. An
    // empty table gives an invalid value that reads as 0 and fails the checks below.
    auto stored = [&](const char *table, const char *field) {
        auto db = store::Database::open(folder.file("MDBF"), mix::seriesCopyName(table, "001"));
        store::Cursor c(db, mix::seriesCopyName(table, "001"));
        return c.first() ? c.value(QString::fromLatin1(field)) : QVariant();
    };
    EXPECT_DOUBLE_EQ(stored("DEWCIP", "gun").toDouble(), 1);
    EXPECT_DOUBLE_EQ(stored("BDGS", "mhgd").toDouble(), 50) << "the fallback row of an empty table";
    EXPECT_DOUBLE_EQ(stored("MDESIGN", "wc").toDouble(), r.result.num("wcp"));
    EXPECT_GT(stored("MDESIGN", "gol1").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored("MDESIGN", "g25").toDouble(), stored("MDESIGN", "gol1").toDouble());
    // The same ratio must appear in three places: the result, the `wcp` variable and the stored
    // `wc`.
    EXPECT_EQ(pv().var("wcp").number(), r.result.num("wcp"));
    // The next mix finds the series switched.
    const mix::OlderResult next = mix::runGaesan11(load, "25", 24, 150);
    // The first run stored `gun` as 1, so this one has nothing to switch and reports `ggun` 1.
    EXPECT_FALSE(next.formulaSwitched);
    EXPECT_DOUBLE_EQ(next.result.num("ggun"), 1);
}

// The prompted variant over the copies: its prompts on the status bar, the last one staying,
// and no mix row written.
TEST_F(SeriesCopies, ThePromptedEngineTellsTheStatusBarAndWritesNoRow)
{
    copy(folder.path(), "MDATA", "001", {{{"gjong1", 25}, {"gbiju1", 2.6}, {"sbiju", 2.58}, {"cbij", 3.15}}});
    copy(folder.path(), "MDESIGN", "001", {{{"code", 1}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}}});
    mix::db_mix1("001");
    // `runGaesan2` is not passed these two; they reach it through `pv()`, and the 25 and 24 show
    // up in the expected notice.
    pv().declare("ggm") = QStringLiteral("25");
    pv().declare("hc") = 24;
    session().slot(15).first();
    const mix::OlderResult r = mix::runGaesan2(185, 45, 150);
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral(" 25골재-강도 24의 온도보정을 확인 하싶시요 "));
    EXPECT_DOUBLE_EQ(r.result.num("pwa"), 185);
    EXPECT_EQ(session().slot(13).count(), 1) << "the fallback row stays in the copy";
    auto db = store::Database::open(folder.file("MDBF"), "MDESIGN001");
    store::Cursor row(db, "MDESIGN001");
    ASSERT_TRUE(row.first());
    // `wc` was not set in the copied row, so 0 shows that no result was written to it, unlike in
    // the test above.
    EXPECT_DOUBLE_EQ(row.number(u"wc"), 0);
    EXPECT_EQ(session().selected(), 15);
}

}  // namespace
}  // namespace vmz::test
