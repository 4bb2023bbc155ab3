/*
 * Drives the mix calculation against real tables and checks what it stores, logs and tells the
 * user. A typical case fills rule and mix rows, loads the series with db_mix, which sets the named
 * conditions and the slot filters, then computes the whole series with gaesan or a single mix with
 * gaesan1. The cases share the session's numbered slots, the pv() variables and the prompter, so
 * the series must be loaded before a run that is to use its conditions. Results are read back
 * through stored(), apart from the slot's own pending edits, which is how a commit is told from a
 * change still waiting.
 */
#include "mix/mix_data.h"

#include "documents/specified_mix.h"
#include "mix_fixture.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"
#include "shell/status_notice.h"

#include <QFile>

namespace vmz::test {
namespace {

using mix::CommitOutcome;
using mix::RunOutcome;
using shell::pv;
using shell::session;

// Holds only what a user would enter for a mix. Result fields and the gol4 mark stay unset, so a
// case that needs them inserts them into the returned map.
QVariantMap mixRow(const QString &msx, int code, double hcgd, double slmp, const QString &gmax = "25")
{
    return {{"msx", msx}, {"code", code}, {"gmax", gmax}, {"hcgd", hcgd}, {"slmp", slmp}};
}

// A missing file and an empty one both give an empty array; a case that must tell them apart also
// asks QFile::exists.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList logLines()
{
    const QString text = text::fromCp949(fileBytes(mix::seriesLogPath()));
    // The log ends each line with byte 10 and then 13, the reverse of the usual order, so an
    // ordinary line split would not do. "a\n\rb\n\r" splits into "a", "b" and an empty tail, which
    // is dropped to leave two lines; an empty log gives an empty list.
    QStringList lines = text.split(QStringLiteral("\n\r"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

using MixData = MixTables;

TEST_F(MixData, WorkedSeriesIsComputedAndStoredInOneCommit)
{
    workedSeries();
    rows("MDESIGN", {mixRow("001", 1, 24, 150)});
    mix::db_mix("001");
    const mix::RunResult r = mix::gaesan(nullptr, {}, "001", 1);
    EXPECT_EQ(r.outcome, RunOutcome::Clean);
    EXPECT_EQ(r.commit, CommitOutcome::Done);
    EXPECT_EQ(prompter.told, QStringList{mix::cleanRunMessage()});
    EXPECT_EQ(fileBytes(mix::seriesLogPath()), QByteArray());
    // Nothing may wait in the mix table's slot once the run reports Done.
    EXPECT_FALSE(session().slot(50).hasPending());

    // The column order must match the expected list below, which is compared by position. The
    // figures check each other: 548 + 235 + 473.916 + 318.393 + 341 + 85 + 205.74 + 4.26 =
    // 2211.309, the unit mass, and (205.74 + 4.26) / (341 + 85) = 49.3 %, the stored wc.
    const auto row = stored("SELECT g25, g40, g19, g13, sand, sand2, cement, cement2, water, water2, adm, adm1, "
                            "utw, wc, sa, psa, bdgs, hhsy, mmult, mmult1, type FROM MDESIGN");
    ASSERT_EQ(row.size(), 1);
    // Stored as computed: the sands by volume at three decimals, the batch water less the
    // dilution water, the unit mass their sum.
    const QVariantList expected{548.0, 0.0,   235.0,    0.0,  473.916, 318.393, 341.0, 85.0, 205.74, 0.0, 3.41,
                                4.26,  2211.309, 49.3, 50.4, 45.0, 1.15, 20.0, 0.8, 0.5, QStringLiteral("25-24.0-150")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(row[0][i], expected[i]) << i;
    // The results are readable by name afterwards, case-blind.
    EXPECT_EQ(pv().var("WCP").number(), 49.3);
    EXPECT_EQ(pv().var("bgado").number(), 28.7);
    EXPECT_EQ(pv().var("ttype").text(), QStringLiteral("25-24.0-150"));
}

TEST_F(MixData, TheRowHoldsTheMassesAsComputed)
{
    // Sands by volume are rounded to three decimals; by mass they are a 3-decimal total
    // times a 1-decimal share / 100, up to six; the unit mass sums them. The row keeps them
    // all, as the engine left them.
    const struct {
        // The shares of each case add up to 100. The 55.5 share is what brings out the long
        // decimals by mass: a total of 800.123, for example, would give 800.123 x 55.5 / 100 =
        // 444.068265.
        const char *msx;
        double yj, s1pro, s2pro;
    } cases[] = {{"001", 1, 60, 40}, {"002", 2, 55.5, 44.5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.msx);
        workedSeries(c.msx);
        {
            // The inner block ends this cursor before the series is loaded, so the run works from
            // the edited conditions.
            store::Cursor mdata(session().databasePtr(tables::kMixDb), "MDATA");
            // On the second pass MDATA holds both series; without the filter, first() could land
            // on the row of 001.
            mix::setSeriesFilter(mdata, c.msx);
            ASSERT_TRUE(mdata.first());
            mdata.setValue("yj", c.yj);
            mdata.setValue("s1pro", c.s1pro);
            mdata.setValue("s2pro", c.s2pro);
        }
        rows("MDESIGN", {mixRow(c.msx, 1, 24, 150)});
        mix::db_mix(c.msx);
        ASSERT_EQ(mix::gaesan(nullptr, {}, c.msx, 1).outcome, RunOutcome::Clean);

        const auto row = stored("SELECT sand, sand2, water, utw FROM MDESIGN WHERE msx = ?", {c.msx}).first();
        const char *results[] = {"s1", "s2", "bowat1", "utw1"};
        // Guards the comparison itself: if every mass happened to have one decimal at most, a
        // store that rounded to one decimal would pass unnoticed.
        bool finer = false;
        for (int i = 0; i < 4; ++i) {
            const double computed = pv().var(results[i]).number();
            EXPECT_EQ(row[i].toDouble(), text::roundHalfAway(computed, 6)) << results[i];
            finer = finer || row[i].toDouble() != text::roundHalfAway(computed, 1);
        }
        EXPECT_TRUE(finer) << "no mass of this case has more than one decimal";
        if (c.yj == 2)
            EXPECT_EQ(row[0].toDouble(), text::roundHalfAway(pv().var("ts").number() * c.s1pro / 100, 6));
    }
}

TEST_F(MixData, MissingRulesAddFallbackRowsAndASecondRunFindsThem)
{
    rows("MDATA", {{{"msx", "001"}, {"yj", 1}}});
    rows("MDESIGN", {mixRow("001", 1, 24, 150)});
    // The rows carry 001 while the series is named 1: both mean the same series, and the fallback
    // rows are stored under the short form.
    mix::db_mix("1");
    mix::RunResult r = mix::gaesan(nullptr, {}, "1", 1);
    EXPECT_EQ(r.outcome, RunOutcome::WithErrors);
    EXPECT_EQ(prompter.told.last(), mix::failedRunMessage());
    const QStringList first = logLines();
    ASSERT_EQ(first.size(), 10) << first.join('|').toStdString();
    EXPECT_EQ(first[0], QStringLiteral("1번 설계기본데이타(S/A,물 입력)에25mm 강도 24.0에 해당하는 데이타 없음(25- 24.0-150)"));
    // Each line is followed by the bytes 10 and 13, in the Korean code page.
    EXPECT_TRUE(fileBytes(mix::seriesLogPath()).startsWith(text::toCp949(first[0]) + "\n\r1"));

    // Four rows here and one in each of the six tables below make ten, as many as the lines of the
    // first log.
    EXPECT_EQ(countOf("MIXDATA", "1"), 4);
    for (const char *table : {"BDGS", "FLY", "DESLW2", "TESLW2", "DEAIRON", "TEAIRON"})
        EXPECT_EQ(countOf(table, "1"), 1) << table;
    EXPECT_EQ(countOf("DEWCIP", "1"), 0);  // the formula flags are off: no lookup
    // The fallback split covers strengths from 0 to 50 and gives all the gravel to the first
    // share.
    EXPECT_EQ(stored("SELECT msx, size, ihgd, mhgd, aa FROM TESLW2").first(),
              (QVariantList{QStringLiteral("1"), 25.0, 0.0, 50.0, 100.0}));
    const auto mixed = stored("SELECT wc, sa, g25, cement FROM MDESIGN").first();
    EXPECT_EQ(mixed, (QVariantList{60.0, 49.0, mixed[2], 313.0}));

    prompter.told.clear();
    r = mix::gaesan(nullptr, {}, "1", 1);
    // Only three lines, not thirteen: each run starts its log afresh. The rows added by the first
    // run are now found, but their zero base values are reported in turn.
    const QStringList second = logLines();
    ASSERT_EQ(second.size(), 3);
    EXPECT_TRUE(second[0].contains(QStringLiteral("WC비가 0임")));
    EXPECT_TRUE(second[1].contains(QStringLiteral("S/A 기준값없슴!")));
    EXPECT_TRUE(second[2].contains(QStringLiteral("물 기준값없슴!")));
    EXPECT_EQ(countOf("MIXDATA", "1"), 4);
}

// A strength of 24 finds the fallback rows of an earlier run, but 50 does not, so nothing stops
// the adding: the counts go from 4 and 1 after the first call to 8 and 2 after the second.
TEST_F(MixData, StrengthsOfFiftyAndMoreAddFallbackRowsAtEveryCall)
{
    rows("MDATA", {{{"msx", "001"}}});
    mix::db_mix("001");
    studyRecord();  // mode 0 computes from a study's record
    for (int call = 1; call <= 2; ++call) {
        // The values after the mode are the gravel size, strength and slump. No log is passed, yet
        // the lines are still returned in the result.
        const mix::MixResult r = mix::gaesan1("001", 0, "25", 50, 150, 0, nullptr);
        EXPECT_EQ(r.err_flag, 1);
        EXPECT_TRUE(r.log.first().contains(QStringLiteral("설계기본데이타")));
        EXPECT_EQ(countOf("MIXDATA", "1"), 4 * call);
        EXPECT_EQ(countOf("BDGS", "1"), call);
    }
}

TEST_F(MixData, RefusedLockOnAFallbackAddsNothingAndTheValuesReadZero)
{
    rows("MDATA", {{{"msx", "001"}}});
    mix::db_mix("001");
    studyRecord();  // mode 0 computes from a study's record
    // A second session on the same database file plays another user. It holds the write lock
    // during the calculation, so every attempt to add a fallback row is refused.
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);
    const mix::MixResult r = mix::gaesan1("001", 0, "25", 24, 150, 0, nullptr);
    // The lock is given up before the checks, so the counts below show what the call itself left
    // behind.
    db.backend().rollback();
    EXPECT_EQ(r.err_flag, 1);
    EXPECT_TRUE(r.log.first().contains(QStringLiteral("설계기본데이타")));
    // The same cement as when the fallback rows could be stored: the refusal costs the rows, not
    // the result.
    EXPECT_EQ(r.num("tcem"), 313);
    EXPECT_EQ(countOf("MIXDATA", "1"), 0);
    EXPECT_EQ(countOf("TESLW2", "1"), 0);
    // A refused fallback row is dropped, not kept for a later commit; only the notice tells of it.
    EXPECT_FALSE(session().slot(55).hasPending());
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("저장 대기"));
}

TEST_F(MixData, RecomputeRules)
{
    workedSeries();
    struct Row {
        int code;
        double hcgd, slmp, gol4;
        double storedHcgd, storedSlmp;
        bool computed;
    } cases[] = {
        {1, 240, 15, 0, 24, 150, true},   // tenfold strength and slump are stored as meant
        {2, 240, 150, 1, 24, 150, false},  // hand-entered: only the strength is stored anew
        {3, 0, 150, 0, 0, 150, false},     // no strength: not computed
    };
    for (const Row &c : cases) {
        QVariantMap m = mixRow("001", c.code, c.hcgd, c.slmp);
        m.insert("gol4", c.gol4);
        // A marker no calculation here yields: a mix that still holds 999 afterwards was passed
        // over.
        m.insert("cement", 999);
        rows("MDESIGN", {m});
    }
    mix::db_mix("001");
    std::vector<int> progress;
    // Packs both callback values into one number: 33100 is step 33 of 100. Three mixes report 0,
    // 33 and 67, that is 0/3, 1/3 and 2/3 rounded, so the mixes that are not computed count too
    // and 100 is not reported.
    mix::gaesan(nullptr, [&](int v, int max) { progress.push_back(v * 1000 + max); }, "001", 1);
    EXPECT_EQ(progress, (std::vector<int>{100, 33100, 67100}));
    for (const Row &c : cases) {
        SCOPED_TRACE(c.code);
        const auto r = stored("SELECT hcgd, slmp, cement FROM MDESIGN WHERE code = ?", {c.code}).first();
        EXPECT_EQ(r[0].toDouble(), c.storedHcgd);
        EXPECT_EQ(r[1].toDouble(), c.storedSlmp);
        EXPECT_EQ(r[2].toDouble() != 999, c.computed);
    }
}

TEST_F(MixData, AnEmptyGravelSplitFoundInARunIsFilledOnceAndServesEveryMix)
{
    workedSeries();
    {
        // Empties the worked split before the series is loaded; the run has to notice this by
        // itself.
        store::Cursor split(session().databasePtr(tables::kMixDb), "TESLW2");
        ASSERT_TRUE(split.first());
        split.setValue("aa", 0);
        split.setValue("cc", 0);
    }
    // Two mixes of different strength and slump, so the second shows that the split filled for the
    // first serves it as well.
    rows("MDESIGN", {mixRow("001", 1, 24, 150), mixRow("001", 2, 27, 180)});
    mix::db_mix("001");
    ASSERT_EQ(mix::gaesan(nullptr, {}, "001", 1).outcome, RunOutcome::Clean);
    EXPECT_EQ(stored("SELECT aa, bb, cc, dd FROM TESLW2").first(), (QVariantList{100.0, 0.0, 0.0, 0.0}));
    const auto mixes = stored("SELECT g25, g19 FROM MDESIGN ORDER BY code");
    ASSERT_EQ(mixes.size(), 2);
    // With aa at 100 and the other shares at 0, all the gravel falls to g25 and none to g19.
    for (const auto &m : mixes) {
        EXPECT_GT(m[0].toDouble(), 0);
        EXPECT_EQ(m[1].toDouble(), 0);
    }
    EXPECT_FALSE(session().slot(57).hasPending());
}

TEST_F(MixData, SeriesOfHandEnteredAndZeroStrengthMixesRunsClean)
{
    rows("MDATA", {{{"msx", "001"}}});  // no rule rows: a computed mix would log
    QVariantMap hand = mixRow("001", 1, 24, 150);
    hand.insert("gol4", 1);
    rows("MDESIGN", {hand, mixRow("001", 2, 0, 150)});
    mix::db_mix("001");
    const mix::RunResult r = mix::gaesan(nullptr, {}, "001", 1);
    EXPECT_EQ(r.outcome, RunOutcome::Clean);
    EXPECT_EQ(prompter.told, QStringList{mix::cleanRunMessage()});
    // The log is made even when there is nothing to write, unlike in a series without mixes.
    EXPECT_TRUE(QFile::exists(mix::seriesLogPath()));
    EXPECT_EQ(fileBytes(mix::seriesLogPath()), QByteArray());
    EXPECT_EQ(countOf("MIXDATA", "1"), 0);
}

TEST_F(MixData, SeriesWithoutMixesShowsTheMessageAndMakesNoLog)
{
    workedSeries();
    // The only mix belongs to another series, so the run must look at its own series and not at
    // whether the table is empty.
    rows("MDESIGN", {mixRow("002", 1, 24, 150)});
    const mix::RunResult r = mix::gaesan(nullptr, {}, "001", 1);
    EXPECT_EQ(r.outcome, RunOutcome::NoMixes);
    EXPECT_EQ(prompter.told, QStringList{QStringLiteral(" 먼저 규격명을 등록 하십시요!!!")});
    // The run stops before it makes the log file.
    EXPECT_FALSE(QFile::exists(mix::seriesLogPath()));
}

TEST_F(MixData, RunTimeErrorDropsTheWholeRun)
{
    workedSeries();
    rows("MDESIGN", {mixRow("001", 1, 240, 150), mixRow("001", 2, 240, 150)});
    mix::db_mix("001");
    session().close(57);  // the gravel split cannot be read: the run fails on its first mix
    EXPECT_ANY_THROW(mix::gaesan(nullptr, {}, "001", 1));
    EXPECT_FALSE(session().slot(50).hasPending());
    // The buffering mode must be back to Row even when the run ends by an exception, or later
    // edits of the table would be held back differently.
    EXPECT_EQ(session().slot(50).buffering(), store::Buffering::Row);
    // The run would store 240 as 24, so an untouched 240 shows that not even this correction got
    // through.
    EXPECT_EQ(stored("SELECT hcgd FROM MDESIGN WHERE code = 1").first().first().toDouble(), 240);
}

TEST_F(MixData, RefusedFinalCommitLeavesTheRunPending)
{
    workedSeries();
    rows("MDESIGN", {mixRow("001", 1, 24, 150)});
    mix::db_mix("001");
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
    // The other session takes the lock before the run, so the calculation itself succeeds and only
    // its commit is refused.
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);
    const mix::RunResult r = mix::gaesan(nullptr, {}, "001", 1);
    db.backend().rollback();
    EXPECT_EQ(r.commit, CommitOutcome::Waiting);
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("저장 대기"));
    // Unlike a refused fallback row, the computed mixes stay in the slot; the table still reads 0
    // until they are committed.
    EXPECT_TRUE(session().slot(50).hasPending());
    EXPECT_EQ(stored("SELECT cement FROM MDESIGN").first().first().toDouble(), 0);
    // With the lock released, a plain commit stores the waiting results without computing them
    // again.
    EXPECT_EQ(mix::commitMixTable(session().slot(50)), CommitOutcome::Done);
    EXPECT_EQ(stored("SELECT cement FROM MDESIGN").first().first().toDouble(), 341);
}

TEST_F(MixData, ConflictIsToldAndReReadNeverOverwritten)
{
    rows("FLY", {{{"msx", "001"}, {"size", 25}, {"flyc2", 10}}, {{"msx", "001"}, {"size", 40}, {"flyc2", 10}}});
    store::Cursor &fly = session().slot(56);
    mix::setSeriesFilter(fly, "001");
    fly.first();
    // Both edits wait in the slot, since moving to the next row does not store the first one. That
    // is what lets the change made elsewhere collide with it.
    fly.setValue("flyc2", 30);
    fly.next();
    fly.setValue("flyc2", 35);
    {
        // Changes the row of size 25 behind the slot's back, after it was edited there and before
        // the commit.
        store::Cursor elsewhere(session().databasePtr(tables::kMixDb), "FLY");
        elsewhere.first();
        elsewhere.setValue("flyc2", 15);
    }
    EXPECT_EQ(mix::commitMixTable(fly), CommitOutcome::Conflict);
    EXPECT_EQ(prompter.told.size(), 1);
    // The row changed by both keeps the other user's 15 and loses the 30; the row without a
    // conflict is still stored as 35.
    const auto values = stored("SELECT flyc2 FROM FLY ORDER BY size");
    EXPECT_EQ(values[0][0].toDouble(), 15);
    EXPECT_EQ(values[1][0].toDouble(), 35);
    EXPECT_FALSE(fly.hasPending());
}

TEST_F(MixData, ModeZeroWritesOnlyAairIntoTheDocument)
{
    workedSeries();
    rows("MDESIGN", {mixRow("001", 1, 24, 150)});
    store::Cursor &doc = studyRecord(55, 45, 175);
    pv().declare("pjpc1") = 0;
    mix::db_mix("001");
    session().slot(50).first();
    const mix::MixResult r = mix::gaesan1("001", 0, "25", 24, 150, 0, nullptr);
    // 24 x 1.15 = 27.6, with the bdgs that the worked series stores for this mix.
    EXPECT_EQ(r.num("bgado"), 27.6);
    EXPECT_EQ(r.num("wcp"), 50.7);
    EXPECT_EQ(doc.number("aair"), 3);
    // Mode 0 computes for the document alone, so the mix table's slot must hold no change although
    // it stands on a mix.
    EXPECT_FALSE(session().slot(50).hasPending());
    EXPECT_EQ(session().selected(), 61);
}

TEST_F(MixData, ModeZeroWithoutAStudysRecordIsRefusedAndStoresNothing)
{
    workedSeries();
    mix::db_mix("001");
    mix::MixLog log(mix::seriesLogPath());
    const mix::MixResult r = mix::gaesan1("001", 0, "25", 24, 150, 0, &log);
    // The log is closed first so that its text is in the file when logLines reads it.
    log.close();
    ASSERT_TRUE(r.refused());
    EXPECT_TRUE(r.refusal.contains(QStringLiteral("기준값 없음: 기준 W/C(giwc), 기준 S/a(gisa), 기준 단위수량(giwa)")));
    // The refusal is the log's single line, in the same words as the result carries.
    EXPECT_EQ(logLines(), QStringList{r.refusal});
    // No rule row was looked up, so none was added; no result reads as a mix's.
    EXPECT_EQ(countOf("MIXDATA", "1"), 1);
    EXPECT_EQ(countOf("BDGS", "1"), 1);
    EXPECT_EQ(pv().var("wcp").text(), QString());
    EXPECT_EQ(pv().var("pysa").number(), 0);
    // The series conditions stay for the next mix.
    EXPECT_EQ(pv().var("ssbiju").number(), 2.58);
    EXPECT_EQ(pv().var("ccbij").number(), 3.15);
    EXPECT_EQ(session().selected(), 61);
}

TEST_F(MixData, SeriesLoadSetsTheConditionsAndFilters)
{
    workedSeries("001");
    workedSeries("002");
    mix::db_mix("1");
    EXPECT_EQ(pv().var("ssdate").date(), QDate(2026, 3, 5));
    // Year and month are padded with blanks in front, to five and two characters.
    EXPECT_EQ(pv().var("cal1").text(), QStringLiteral(" 2026"));
    EXPECT_EQ(pv().var("cal2").text(), QStringLiteral(" 3"));
    EXPECT_EQ(pv().var("ss_man").text(), QStringLiteral("김설계"));
    EXPECT_EQ(pv().var("mmult1").number(), 2);
    EXPECT_EQ(pv().var("v_vv").number(), 4.5);
    EXPECT_EQ(pv().msx.text(), QStringLiteral("1"));
    EXPECT_TRUE(pv().exists("bunja"));
    EXPECT_EQ(session().selected(), 61);
    for (int slot : {50, 52, 55, 56, 57, 58, 59, 60, 61})
        EXPECT_FALSE(session().slot(slot).filter().isEmpty()) << slot;
    // Both series have their rows in the tables, so a count of one shows that the filter lets
    // through only the loaded series.
    EXPECT_EQ(session().slot(55).count(), 1);

    // Loading another series must overwrite every condition; otherwise the values of series 1
    // would slip into its mixes.
    mix::db_mix("009");  // no design conditions: zeros and blanks
    EXPECT_EQ(pv().var("ggbiju1").number(), 0);
    EXPECT_EQ(pv().var("ss_man").text(), QString());
    mix::releaseMixNames();
    EXPECT_FALSE(pv().exists("bunja"));
    EXPECT_FALSE(pv().exists("ggbiju1"));
}

TEST_F(MixData, FormulaOptionChangesOnlyTheFirstRows)
{
    rows("DEWCIP", {{{"msx", "001"}, {"size", 25}, {"gun", 0}}, {{"msx", "001"}, {"size", 40}, {"gun", 0}}});
    rows("TEWCIP", {{{"msx", "001"}, {"size", 25}, {"tom", 1}}});
    // Building sets gun to 1 and tom to 0, each in the first row of its table; the row of size 40
    // keeps its 0.
    mix::setFormula("001", mix::Formula::Building);
    EXPECT_EQ(stored("SELECT gun FROM DEWCIP ORDER BY size"), (QList<QVariantList>{{1.0}, {0.0}}));
    EXPECT_EQ(stored("SELECT tom FROM TEWCIP"), (QList<QVariantList>{{0.0}}));
    const mix::FormulaFlags f = mix::formulaFlags("1");
    EXPECT_TRUE(f.hasBuildingRow);
    EXPECT_EQ(f.gun, 1);
    EXPECT_EQ(f.tom, 0);
    mix::setFormula("002", mix::Formula::Civil);  // a series without rows changes nothing
    EXPECT_EQ(stored("SELECT count(*) FROM TEWCIP").first().first().toInt(), 1);
}

TEST_F(MixData, SpecifiedMixLookup)
{
    // The three mixes share code 7 and differ in strength, so the strength read back tells which
    // series was matched. A blank series is one of its own, not a wildcard: it must find 18, not
    // 24.
    rows("MDESIGN", {mixRow("001", 7, 24, 150), mixRow("002", 7, 30, 180), mixRow("", 7, 18, 80)});
    struct {
        const char *msx;
        double sno;
        bool found;
        double hcgd;
    } cases[] = {{"1", 7, true, 24}, {"002", 7, true, 30}, {"", 7, true, 18}, {"1", 8, false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.msx);
        EXPECT_EQ(documents::findSpecifiedMix(session(), c.msx, c.sno), c.found);
        // When nothing is found the strength reads 0 rather than that of the mix found before.
        EXPECT_EQ(documents::specifiedMixes(session()).number("hcgd"), c.hcgd);
        EXPECT_EQ(session().selected(), 50);
        EXPECT_FALSE(session().slot(50).filter().isEmpty());
    }
}

TEST_F(MixData, NetconnDoesNothing)
{
    pv().v_date = QDate(2026, 1, 2);
    const auto open = session().openSlots().size();
    mix::netconn();
    EXPECT_EQ(session().openSlots().size(), open);
    EXPECT_EQ(pv().v_date.date(), QDate(2026, 1, 2));

    store::Cursor &records = mix::batchRecords();
    EXPECT_EQ(records.count(), 0);
    EXPECT_TRUE(records.hasField(QStringLiteral("sms1")));
    // Callers share this cursor by reference, so a second call must return the same object and not
    // a fresh, empty one.
    EXPECT_EQ(&mix::batchRecords(), &records);  // one cursor of the run
}

TEST_F(MixData, SpecificationPartsArePublishedAndEmptiedAtEveryCall)
{
    const QStringList names = {"STYPE_골재크기", "STYPE_강도", "STYPE_N강도", "STYPE_슬럼프"};
    auto published = [&] {
        QStringList out;
        for (const QString &n : names)
            out << pv().var(n).text();
        return out;
    };
    // The text is cut at its hyphens. The strength is published twice, as written and as its
    // number alone, and the blank before the slump is removed.
    mix::con_type(QStringLiteral("25-휨4.5- 80"));
    EXPECT_EQ(published(), (QStringList{"25", "휨4.5", "4.5", "80"}));
    // One hyphen: the size only; the earlier strength and slump do not linger.
    mix::con_type(QStringLiteral("40-"));
    EXPECT_EQ(published(), (QStringList{"40", "", "", ""}));
    mix::con_type(QStringLiteral("25"));
    // Without any hyphen the text is not taken as a specification at all, so even the size is
    // blank.
    EXPECT_EQ(published(), (QStringList{"", "", "", ""}));
}

}  // namespace
}  // namespace vmz::test
