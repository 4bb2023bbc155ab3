#include "platform/ui/ribbon_settings.h"
#include "shell/MainWindow.h"
#include "shell/application.h"
#include "test_support.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace {

TEST(Smoke, MainWindowOpensAndTheEventLoopEndsWhenItCloses)
{
    // The window builds its menu table in the program folder: a fresh one, not the test's.
    vmz::test::TempFolder prog;
    vmz::ui::RibbonSettings::Options options;
    options.programFolder = prog.path();
    vmz::ui::RibbonSettings::create(options);
    vmz::shell::MainWindow window;
    window.show();
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("레미콘 품질관리:Ver 14.01 ,")));
    EXPECT_TRUE(window.isVisible());
    QTimer::singleShot(0, &window, &QWidget::close);
    QApplication::setQuitOnLastWindowClosed(true);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(QFile::exists(prog.file(QStringLiteral("kdbf/info_treemenu.db"))));
}

TEST(Smoke, ProgramStartsOffscreenInItsProgramFolder)
{
    vmz::test::TempFolder prog;
    // A program folder in test mode with its configuration file, as scripts/run prepares it.
    for (const char *name : {"test.txt", "config.Vmz"}) {
        QFile marker(prog.file(QString::fromLatin1(name)));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    QProcess vmz;
    vmz.setWorkingDirectory(prog.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    vmz.setProcessEnvironment(env);
    vmz.start(QStringLiteral(VMZ_PROGRAM), {});
    ASSERT_TRUE(vmz.waitForStarted(10000));
    // Still running after a while means start-up got through to the event loop.
    EXPECT_FALSE(vmz.waitForFinished(1500)) << vmz.readAllStandardError().toStdString();
    vmz.terminate();
    EXPECT_TRUE(vmz.waitForFinished(10000));
}

}  // namespace
