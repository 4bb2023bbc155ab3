#include "shell_fixtures.h"

#include <QProcess>

namespace {

struct ProbeRun {
    int exitCode = -1;
    QString out;
};

ProbeRun runProbe(const QString &answer)
{
    QProcess probe;
    probe.start(QStringLiteral(VMZ_TRAP_PROBE), {answer});
    EXPECT_TRUE(probe.waitForFinished(20000));
    return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput())};
}

TEST(TrappingApplication, AnExceptionOfAnEventHandlerGoesToTheTrapAndYesGoesOn)
{
    const ProbeRun run = runProbe(QStringLiteral("yes"));
    EXPECT_EQ(run.exitCode, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out;
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ASK 에러 발생|이 상  번 호: 1098|이 상  내 용: 처리 중 오류|")))
        << lines[0];
    EXPECT_EQ(lines[1], QStringLiteral("NEXT"));
}

TEST(TrappingApplication, NoClosesInOrderAndEndsTheProgramAtOnce)
{
    const ProbeRun run = runProbe(QStringLiteral("no"));
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out;
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ASK 에러 발생|"))) << lines[0];
    EXPECT_EQ(lines[1], QStringLiteral("CLOSED"));
}

}  // namespace
