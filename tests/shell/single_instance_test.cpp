#include "shell/single_instance.h"
#include "shell/yesno.h"
#include "shell_fixtures.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

using namespace vmz;

const QString kBox = QStringLiteral("box:이미 품질프로그램이 실행중 입니다 |");

// Another copy of the program, run by the probe in `folder`; returns its output so far
// once it said "running" or ended.
QString startCopy(QProcess &copy, const QString &folder)
{
    copy.start(QStringLiteral(VMZ_INSTANCE_PROBE), {folder});
    EXPECT_TRUE(copy.waitForStarted(10000));
    QString out;
    while (!out.contains(QStringLiteral("running")) && copy.state() == QProcess::Running && copy.waitForReadyRead(10000))
        out += QString::fromUtf8(copy.readAllStandardOutput());
    if (copy.state() != QProcess::Running)
        copy.waitForFinished(10000);
    return out + QString::fromUtf8(copy.readAllStandardOutput());
}

TEST(SingleInstance, ASecondCopyIsToldAndEndsAndADeadCopysLockIsTakenOver)
{
    test::TempFolder folder;
    QProcess first;
    EXPECT_EQ(startCopy(first, folder.path()), QStringLiteral("running\n"));
    EXPECT_TRUE(shell::anotherCopyRunning(folder.path()));

    QProcess second;
    EXPECT_EQ(startCopy(second, folder.path()), kBox + QLatin1Char('\n'));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    first.kill();  // a copy that ends without releasing its lock
    first.waitForFinished(10000);
    EXPECT_FALSE(shell::anotherCopyRunning(folder.path()));
    EXPECT_FALSE(shell::anotherCopyRunning(folder.path()));  // this run keeps it
    QProcess third;
    EXPECT_EQ(startCopy(third, folder.path()), kBox + QLatin1Char('\n'));

    shell::releaseInstanceLock();
    QProcess fourth;
    EXPECT_EQ(startCopy(fourth, folder.path()), QStringLiteral("running\n"));
    fourth.closeWriteChannel();
    fourth.waitForFinished(10000);
}

TEST(SingleInstance, WithNoOtherCopyDubstartReturnsSilently)
{
    test::ProgramFolderScope folder;
    test::PrompterScope prompts;
    shell::dubstart();
    EXPECT_TRUE(prompts->shown.empty());
    shell::releaseInstanceLock();
}

const QString kOptions = QStringLiteral("3,6,1.예  2.아니3.취소");

TEST(YesNo, TheOptionListGivesOptionsOfItsByteWidth)
{
    EXPECT_EQ(shell::parseOptionList(kOptions),
              (QStringList{QStringLiteral("1.예  "), QStringLiteral("2.아니"), QStringLiteral("3.취소")}));
    EXPECT_EQ(shell::parseOptionList(QStringLiteral("3,6,1.예  2.아니")).size(), 2);
    EXPECT_TRUE(shell::parseOptionList(QStringLiteral("예아니오")).isEmpty());
    EXPECT_EQ(shell::yesno(QStringLiteral("[?]"), QStringLiteral("예아니오"), 1, 12), 0);
}

TEST(YesNo, TheChosenOptionShowsWholeTheOthersWithoutTheirMarker)
{
    shell::YesNoDialog dialog(QStringLiteral("[계속 할까요?]"), shell::parseOptionList(kOptions), 2);
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("message"))->text(), QStringLiteral("계속 할까요?"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("option1"))->text(), QStringLiteral(" 예   "));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("option2"))->text(), QStringLiteral("2.아니"));
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("option3"))->text(), QStringLiteral(" 취소 "));
}

TEST(YesNo, KeysAndClicksChooseOrCancel)
{
    enum class Act { Keys, LeftClick3, RightClick };
    const struct Case {
        const char *name;
        int first;
        Act act;
        QList<int> keys;
        int result;
    } cases[] = {
        {"right twice wraps", 2, Act::Keys, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, 1},
        {"left wraps", 1, Act::Keys, {Qt::Key_Left, Qt::Key_Enter}, 3},
        {"escape cancels", 2, Act::Keys, {Qt::Key_Right, Qt::Key_Escape}, 0},
        {"other keys are ignored", 2, Act::Keys, {Qt::Key_X, Qt::Key_Up, Qt::Key_Return}, 2},
        {"no first choice starts at the first", 0, Act::Keys, {Qt::Key_Return}, 1},
        {"a first choice beyond the options too", 5, Act::Keys, {Qt::Key_Right, Qt::Key_Return}, 2},
        {"a click takes its option", 1, Act::LeftClick3, {}, 3},
        {"a right click cancels", 1, Act::RightClick, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTimer::singleShot(0, [&c] {
            auto *dialog = qobject_cast<shell::YesNoDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto *third = dialog->findChild<QLabel *>(QStringLiteral("option3"));
            switch (c.act) {
            case Act::Keys:
                for (int key : c.keys)
                    QTest::keyClick(dialog, static_cast<Qt::Key>(key));
                break;
            case Act::LeftClick3:
                QTest::mouseClick(third, Qt::LeftButton);
                break;
            case Act::RightClick:
                QTest::mouseClick(dialog, Qt::RightButton);
                break;
            }
        });
        EXPECT_EQ(shell::yesno(QStringLiteral("[계속 할까요?]"), kOptions, c.first, 12), c.result);
    }
}

}  // namespace
