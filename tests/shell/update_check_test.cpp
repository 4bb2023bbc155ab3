#include "platform/text/cp949.h"
#include "platform/text/date_text.h"
#include "shell/error_trap.h"
#include "shell/installation.h"
#include "shell/startup.h"
#include "shell/update_check.h"
#include "shell_fixtures.h"
#include "loopback_server.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QThread>

namespace {

using namespace vmz;
using shell::UpdateResult;

const QString kUpdateBox = QStringLiteral("프로그램 업데이트가 있습니다.");

// A program folder with a stand-in updater that leaves a marker, and a loopback HTTP server
// publishing the version numbers of the fixture folder "pub".
class UpdateCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        published_ = new test::TempFolder;
        for (const auto &[file, text] : {std::pair{"v1401.txt", "14.01\n"}, std::pair{"v35.txt", "3.5"},
                                         std::pair{"v13.txt", "  13\r\n"}, std::pair{"v14012.txt", "14.012"},
                                         std::pair{"words.txt", "version 15"}}) {
            QFile f(published_->file(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        http_ = new test::LoopbackServer;
        ASSERT_TRUE(http_->start({QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("{port}"),
                                  QStringLiteral("--bind"), QStringLiteral("127.0.0.1")},
                                 published_->path()))
            << http_->output();
    }
    static void TearDownTestSuite()
    {
        delete http_;
        delete published_;
    }
    void SetUp() override
    {
        shell::InstallationSettings s;
        s.updateTimeoutSeconds = 2;
        shell::setInstallation(s);
    }
    void TearDown() override { shell::setInstallation(shell::InstallationSettings{}); }

    static QString url(const char *file)
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(http_->port()).arg(QString::fromLatin1(file));
    }
    void writeUpdater() const
    {
        folder.write(QStringLiteral("appupdate"), "#!/bin/sh\n[ $# -eq 0 ] && touch updated.marker\n");
        QFile::setPermissions(folder.file(QStringLiteral("appupdate")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Whether the updater left its marker within a few seconds (it runs detached).
    bool updaterRan() const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            if (QFile::exists(folder.file(QStringLiteral("updated.marker"))))
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    QSettings ini() const { return QSettings(shell::updateSettingsFile(folder.path()), QSettings::IniFormat); }

    static inline test::TempFolder *published_ = nullptr;
    static inline test::LoopbackServer *http_ = nullptr;
    test::ProgramFolderScope folder;
    test::PrompterScope prompts;
};

TEST_F(UpdateCheck, APublishedNumberThatDiffersFromTheStoredOneStartsTheUpdaterOnce)
{
    const int closed = test::LoopbackServer::freePort();
    const struct Case {
        const char *name;
        QString url;
        const char *stored;  // nullptr: no Version key
        bool updater;        // a stand-in updater lies in the program folder
        UpdateResult result;
        QString version;     // Version afterwards
        QStringList boxes;
    } cases[] = {
        {"same number", url("v1401.txt"), "14.01", true, UpdateResult::GoOn, "14.01", {}},
        {"nothing stored", url("v1401.txt"), nullptr, true, UpdateResult::EndProgram, "14.01", {kUpdateBox}},
        {"stored with two decimals", url("v35.txt"), "", true, UpdateResult::EndProgram, "3.50", {kUpdateBox}},
        {"a lower number rolls back", url("v13.txt"), "14.01", true, UpdateResult::EndProgram, "13.00", {kUpdateBox}},
        {"more decimals than stored", url("v14012.txt"), "14.01", true, UpdateResult::GoOn, "14.01", {}},
        {"no number", url("words.txt"), "14.01", true, UpdateResult::GoOn, "14.01", {}},
        {"missing file", url("none.txt"), "14.01", true, UpdateResult::GoOn, "14.01", {}},
        {"unreachable", QStringLiteral("http://127.0.0.1:%1/v.txt").arg(closed), "14.01", true, UpdateResult::GoOn,
         "14.01", {}},
        {"empty address", QString(), "1.00", true, UpdateResult::GoOn, "1.00", {}},
        {"not http", QStringLiteral("file:///etc/hostname"), "1.00", true, UpdateResult::GoOn, "1.00", {}},
        {"no updater", url("v1401.txt"), "1.00", false, UpdateResult::GoOn, "14.01",
         {kUpdateBox, QStringLiteral("업데이트 프로그램을 시작할 수 없습니다.")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->shown.clear();
        folder.remove(QStringLiteral("updated.marker"));
        folder.remove(QStringLiteral("appupdate"));
        folder.remove(QStringLiteral("SampleApp.ini"));
        if (c.updater)
            writeUpdater();
        {
            QSettings s = ini();
            s.setValue(QStringLiteral("Main/VersionUpdateUrl"), c.url);
            if (c.stored)
                s.setValue(QStringLiteral("Main/Version"), QString::fromLatin1(c.stored));
        }

        EXPECT_EQ(shell::checkfornewversion(folder.path()), c.result);

        QStringList boxes;
        for (const auto &b : prompts->shown)
            boxes << b.text;
        EXPECT_EQ(boxes, c.boxes);
        QSettings after = ini();
        EXPECT_EQ(after.value(QStringLiteral("Main/Version")).toString(), c.version);
        EXPECT_EQ(after.value(QStringLiteral("Main/LastVersionCheck")).toString(),
                  text::dateText(QDate::currentDate()));
        if (c.result == UpdateResult::EndProgram)
            EXPECT_TRUE(updaterRan());
        else
            EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("updated.marker"))));
    }
}

TEST_F(UpdateCheck, WithoutSettingsFileTheCheckWritesItsDateAndGoesOn)
{
    EXPECT_EQ(shell::sampleappmain(), UpdateResult::GoOn);
    EXPECT_TRUE(prompts->shown.empty());
    QSettings after = ini();
    EXPECT_EQ(after.value(QStringLiteral("Main/LastVersionCheck")).toString(), text::dateText(QDate::currentDate()));
    EXPECT_FALSE(after.contains(QStringLiteral("Main/Version")));
}

TEST_F(UpdateCheck, TheNoticeIsShownOnceThenErased)
{
    const QString text = QStringLiteral("14.01 판: 배합 보고서가 바뀌었습니다.");
    const struct Case {
        const char *name;
        QByteArray bytes;
        int boxes;
    } cases[] = {{"a notice", text::toCp949(text), 1}, {"an empty file", QByteArray(), 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompts->shown.clear();
        folder.write(QStringLiteral("update.dat"), c.bytes);
        for (int run = 0; run < 2; ++run)
            EXPECT_EQ(shell::sampleappmain(), UpdateResult::GoOn);
        ASSERT_EQ(static_cast<int>(prompts->shown.size()), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(prompts->shown[0].title, QStringLiteral("Qorvsoft"));
            EXPECT_EQ(prompts->shown[0].text, text + QLatin1Char('\r'));
        }
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("update.dat"))));
    }
}

TEST_F(UpdateCheck, InTestModeTheStartUpLeavesTheSettingsFileAlone)
{
    folder.write(QStringLiteral("test.txt"), "");
    const QByteArray settings = "[Main]\nVersion=1.00\nVersionUpdateUrl=" + url("v1401.txt").toUtf8() + "\n";
    folder.write(QStringLiteral("SampleApp.ini"), settings);
    shell::StartupCalls calls;
    calls.updateCheck = shell::sampleappmain;
    shell::menu(calls);
    shell::uninstallErrorTrap();
    QFile f(folder.file(QStringLiteral("SampleApp.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), settings);
    for (const auto &b : prompts->shown)
        EXPECT_NE(b.text, kUpdateBox);
}

}  // namespace
