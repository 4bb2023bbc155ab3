// The program's start-up on a program folder whose shared files are not what they should be:
// the user is told once, by the file, and the program goes on.
#include "form_probe.h"
#include "program_parts.h"
#include "test_support.h"

#include "shell/application.h"
#include "shell/error_trap.h"
#include "shell/form_registry.h"
#include "shell/status_notice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace vmz;

namespace {

TEST(StartupFiles, AnEmptyDatabaseFileIsToldOnceByItsName)
{
    shell::configureApplication(*qApp);
    app::installProgramParts();
    test::FreshProgram program;
    {
        QFile empty(QDir(program.data()).filePath(QStringLiteral("ZNQC_KDBF.db")));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    // The main window's first second, as the program's event loop runs it, then a form on the
    // file opened as its button opens it: the status bar says why it does not open.
    EXPECT_TRUE(program.run([] {
        QTest::qWait(1500);
        shell::guardAction(QStringLiteral("cmd1"), [] {
            std::unique_ptr<QWidget> form(shell::findForm(QStringLiteral("jumto"))->factory(nullptr));
        });
    }));
    const QStringList said = program.prompter.messages;
    ASSERT_EQ(said.size(), 1) << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.first().contains(QStringLiteral("ZNQC_KDBF.db"))) << said.first().toStdString();
    EXPECT_TRUE(shell::lastStatusNotice().contains(QStringLiteral("ZNQC_KDBF"))) << shell::lastStatusNotice().toStdString();
}

}  // namespace
