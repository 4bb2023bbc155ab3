// The weighing result grid over the workstation's 공정관리기초.
#include "platform/store/store.h"
#include "program_folder.h"
#include "shell/run_session.h"
#include "test_support.h"
#include "weighing/ResultGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::weighing;

namespace {

class ResultGridTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::ProgramFolder folder{dir.path()};
    store::Session &session = shell::session();

    static Tolerances limits()
    {
        Tolerances t;
        t.present = true;
        for (int i = 1; i <= kItemCount; ++i) {
            t.upper[size_t(i - 1)] = i;
            t.lower[size_t(i - 1)] = i / 10.0;
        }
        return t;
    }
    static std::array<ItemTexts, kItemCount> texts()
    {
        std::array<ItemTexts, kItemCount> t;
        for (int i = 1; i <= kItemCount; ++i)
            t[size_t(i - 1)] = {QStringLiteral("su%1").arg(i), QStringLiteral("er%1").arg(i), QStringLiteral("oc%1").arg(i),
                                QStringLiteral("ge%1").arg(i), QStringLiteral("pa%1").arg(i)};
        return t;
    }
    // The cell of the row labelled `label` under `field`, read from the file.
    QString stored(store::Session &s, const QString &label, const QString &field)
    {
        store::Cursor c(s.databasePtr(kResultTable), kResultTable);
        for (bool on = c.first(); on; on = c.next())
            if (c.text(u"항목").trimmed() == label)
                return c.text(field);
        return QStringLiteral("<no row>");
    }
};

}  // namespace

// Each column shows its item: C4 between C3 and W1, W2 twice, AD7 under W with its own
// tolerances; the weighing log's rows 판정 and 보정.
TEST_F(ResultGridTest, WeighingLogFillsEveryLabelRow)
{
    store::Cursor &grid = openResultTable(session, dir.path(), 21, false);
    EXPECT_EQ(grid.count(), 8);
    fillResultGrid(grid, texts(), limits(), GridHost::Wcon);
    EXPECT_FALSE(grid.hasPending());
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"설정", "C4", "su23"},   {"계량", "W1", "ge11"},   {"오차", "W2", "oc12"},  {"ER(%)", "W3", "er12"},
        {"판정", "A5", "pa17"},   {"보정", "G1", "양호"},   {"상한", "W", " 19.0"},  {"하한", "W", "  1.9"},
        {"상한", "C4", " 23.0"},  {"설정", "G1", "su1"},    {"판정", "S3", "pa7"},
    };
    for (const auto &[label, field, value] : cases)
        EXPECT_EQ(stored(session, QString::fromUtf8(label), QString::fromUtf8(field)).trimmed(),
                  QString::fromUtf8(value).trimmed())
            << label << " " << field;
    EXPECT_EQ(stored(session, QStringLiteral("상한"), QStringLiteral("W")), QStringLiteral(" 19.0"));
}

// The inspection report sees only the tagged rows and leaves 보정 alone.
TEST_F(ResultGridTest, InspectionReportWritesTaggedRowsOnly)
{
    store::Cursor &grid = openResultTable(session, dir.path(), 10, true);
    EXPECT_EQ(grid.count(), 7);
    fillResultGrid(grid, texts(), limits(), GridHost::Dong);
    EXPECT_EQ(stored(session, QStringLiteral("보정"), QStringLiteral("G1")).trimmed(), QString());
    EXPECT_EQ(stored(session, QStringLiteral("판정"), QStringLiteral("G1")).trimmed(), QStringLiteral("pa1"));
}

// A "계량" cell writes the host's own field of the column's item.
TEST_F(ResultGridTest, WeighedCellWritesTheHostsField)
{
    const std::tuple<int, const char *, const char *> cases[] = {
        {1, "", ""}, {2, "G1", "GO1"}, {12, "C4", "CE4"}, {14, "W2", "WA2"}, {15, "W2", "WA2"},
        {16, "W2", "WA2"}, {18, "AD1", "AE2"}, {22, "", ""},
    };
    for (const auto &[column, wcon, dong] : cases) {
        EXPECT_EQ(donggridvalid(QStringLiteral("612"), column, wconWeighedFields()).field, QString::fromUtf8(wcon)) << column;
        EXPECT_EQ(donggridvalid(QStringLiteral("612"), column, dongWeighedFields()).field, QString::fromUtf8(dong)) << column;
    }
    EXPECT_EQ(donggridvalid(QStringLiteral("12.5kg"), 2, wconWeighedFields()).value, 12.5);
    EXPECT_EQ(donggridvalid(QStringLiteral("abc"), 2, wconWeighedFields()).value, 0);
}

// Two workstations, each with its own program folder: each keeps its own results.
TEST_F(ResultGridTest, TwoWorkstationsKeepTheirOwnRows)
{
    QTemporaryDir otherDir;
    store::Session other;
    store::Cursor &mine = openResultTable(session, dir.path(), 21, false);
    store::Cursor &theirs = openResultTable(other, otherDir.path(), 21, false);
    auto a = texts();
    auto b = texts();
    b[0].su = QStringLiteral("theirs");
    fillResultGrid(mine, a, limits(), GridHost::Wcon);
    fillResultGrid(theirs, b, limits(), GridHost::Wcon);
    EXPECT_EQ(stored(session, QStringLiteral("설정"), QStringLiteral("G1")).trimmed(), QStringLiteral("su1"));
    EXPECT_EQ(stored(other, QStringLiteral("설정"), QStringLiteral("G1")).trimmed(), QStringLiteral("theirs"));
}

// A second copy of the program started from the same program folder keeps its results in a
// table of its own: the first copy's, which its open form shows, stays as it was.
TEST_F(ResultGridTest, ASecondRunningCopyKeepsItsOwnTable)
{
    QDir().mkpath(dir.filePath(QStringLiteral("GRDBF")));
    QLockFile firstCopy(dir.filePath(QStringLiteral("GRDBF/copy1.lock")));
    ASSERT_TRUE(firstCopy.tryLock(0));
    const QString theirs = dir.filePath(QStringLiteral("kdbf/공정관리기초.db"));
    QDir().mkpath(QFileInfo(theirs).absolutePath());
    {
        QFile f(theirs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the first copy's results");
    }
    store::Cursor &mine = openResultTable(session, dir.path(), 21, false);
    fillResultGrid(mine, texts(), limits(), GridHost::Wcon);
    EXPECT_EQ(stored(session, QStringLiteral("설정"), QStringLiteral("G1")).trimmed(), QStringLiteral("su1"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("kdbf/copy2/공정관리기초.db"))));
    QFile f(theirs);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the first copy's results"));
}
