#include "shell/app_error.h"
#include "shell/application.h"
#include "shell/close_steps.h"
#include "shell/error_trap.h"
#include "shell/installation.h"
#include "shell/pub_var.h"
#include "shell/startup.h"
#include "shell_fixtures.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace {

using namespace vmz::shell;

// Runs the start-up in a fresh program folder with recording stand-ins for the steps of
// other parts; every step name and every call lands in one journal.
class Startup : public ::testing::Test {
protected:
    // The hooks capture this and read update and databasesFail only when called, so a test can
    // still change those after SetUp and before menu().
    void SetUp() override
    {
        setStepObserver([this](const QString &s) { journal.push_back(s); });
        // Stands in for ending the process: the code is noted and control returns, so the test can
        // go on to examine the journal.
        setProgramEnder([this](int code) { journal.push_back(QStringLiteral("ended %1").arg(code)); });
        calls.updateCheck = [this] {
            journal.push_back("call update check");
            return update;
        };
        calls.serverConnections = [this] { journal.push_back("call server connections"); };
        calls.databases = [this] {
            journal.push_back("call databases");
            // Thrown before the close step is added, so a failed opening leaves no "close
            // databases" entry behind.
            if (databasesFail)
                throw AppError(1, QStringLiteral("ZNQC_SDBF 를 열 수 없습니다"));
            // What the databases leave behind for the close.
            addCloseStep(QStringLiteral("databases"), [this] { journal.push_back("close databases"); });
        };
        calls.ribbonSettings = [this] { journal.push_back("call ribbon settings"); };
        calls.mainWindow = [this] {
            journal.push_back("call main window");
            // Copied while the main window is "open", because the values are released again by the
            // close inside menu().
            seen.sha_d = pv().sha_d.text();
            seen.p_dir = pv().p_dir.text();
            // An arbitrary value that the tests look for as menu()'s own result.
            return 7;
        };
        // The 36 blanks put the drive letter at byte offset 36 of the record. The globals test
        // expects "C:" in sha_c.
        folder.write(QStringLiteral("config.Vmz"), QByteArray(36, ' ') + "C  ");
    }
    // The observer, the ender and any close step left over hold a pointer to this fixture, so they
    // must be gone before it is destroyed.
    void TearDown() override
    {
        setStepObserver(nullptr);
        setProgramEnder(nullptr);
        uninstallErrorTrap();
        clearCloseSteps();
        setInstallation(InstallationSettings());
    }

    vmz::test::ProgramFolderScope folder;
    vmz::test::PrompterScope prompts;
    StartupCalls calls;
    std::vector<QString> journal;
    UpdateResult update = UpdateResult::GoOn;
    bool databasesFail = false;
    struct {
        QString sha_d, p_dir;
    } seen;
};

// Steps that come before the place of the update check. The check's two entries go between this
// list and kMenuTail.
const std::vector<QString> kMenuHead = {
    "run environment", "clean state", "search path", "pub_var", "title", "err_chk", "Com_Ini", "p_dir",
};
const std::vector<QString> kMenuTail = {
    "path1",        "sha_d",      "sql_연결",    "call server connections",
    "DB_OPEN",      "call databases", "start values", "tform",
    "main",         "bell and hours", "ribbon settings", "call ribbon settings",
    "MAIN",         "call main window", "close",     "close databases",
};

// Appends the lists in the order given, duplicates included, so that an expected journal can be
// put together from its sections.
std::vector<QString> joined(std::initializer_list<std::vector<QString>> parts)
{
    std::vector<QString> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// With test.txt present both "sampleappmain" and the update call are absent, and the shared data
// folder is the relative one.
TEST_F(Startup, InTestModeTheStepsRunInTheirOrderWithoutTheUpdateCheck)
{
    folder.write(QStringLiteral("test.txt"), {});
    EXPECT_EQ(menu(calls), 7);
    EXPECT_EQ(journal, joined({kMenuHead, kMenuTail}));
    EXPECT_EQ(seen.sha_d, QStringLiteral("../sever_data"));
    EXPECT_EQ(seen.p_dir, QDir::currentPath() + QLatin1Char('/'));
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(Startup, OutsideTestModeTheUpdateCheckRunsAfterTheProgramFolderIsKnown)
{
    EXPECT_EQ(menu(calls), 7);
    // The check follows p_dir, so the program folder is known, and precedes path1 and everything
    // that connects or opens.
    EXPECT_EQ(journal, joined({kMenuHead, {"sampleappmain", "call update check"}, kMenuTail}));
    // Drive C with the program on the local disk: the folder beside the program.
    EXPECT_EQ(seen.sha_d, QFileInfo(folder.path()).absolutePath() + QStringLiteral("/SEVER_DATA"));
}

// The journal stops right after the check: no tail step runs, not even a close entry, and menu()
// returns 0 where the main window would have given 7.
TEST_F(Startup, AnUpdateEndsTheProgramBeforeAnyConnectionOrDatabase)
{
    update = UpdateResult::EndProgram;
    EXPECT_EQ(menu(calls), 0);
    EXPECT_EQ(journal, joined({kMenuHead, {"sampleappmain", "call update check"}}));
}

TEST_F(Startup, AFailingStepShowsTheTrapOnceAndStartUpGoesOn)
{
    folder.write(QStringLiteral("test.txt"), {});
    databasesFail = true;
    EXPECT_EQ(menu(calls), 7);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("에러 발생"));
    EXPECT_TRUE(prompts->shown[0].text.contains(QStringLiteral("프로그램이름: DB_OPEN")));
    std::vector<QString> expected = joined({kMenuHead, kMenuTail});
    expected.pop_back();  // the databases never opened, so nothing closes them
    EXPECT_EQ(journal, expected);
}

// The same failure as above, with the one prompt answered by No.
TEST_F(Startup, NoAtTheTrapEndsTheStartUpInOrder)
{
    folder.write(QStringLiteral("test.txt"), {});
    databasesFail = true;
    prompts->answers = {false};
    // The stand-in end returns, so the sequence goes on afterwards; what matters is that
    // the program is told to end at the failing step, after the close.
    menu(calls);
    // Only the entry directly behind the failing call is compared, because the steps journalled
    // after it are of no interest here.
    const auto failed = std::find(journal.begin(), journal.end(), QStringLiteral("call databases"));
    ASSERT_NE(failed, journal.end());
    EXPECT_EQ(*(failed + 1), QStringLiteral("ended 1"));
}

TEST_F(Startup, TheStartUpLeavesItsGlobalsSet)
{
    folder.write(QStringLiteral("test.txt"), {});
    // Looked at while the main window is open: the close releases the state.
    calls.mainWindow = [] {
        PubVar &g = pv();
        EXPECT_EQ(g.sha_c.text(), QStringLiteral("C:"));
        EXPECT_EQ(g.path1.text(), g.p_dir.text());
        EXPECT_EQ(g.gong_prt.value(), QVariant(QString()));
        EXPECT_EQ(g.nmm.value(), QVariant(1));
        EXPECT_EQ(g.특별양식.value(), QVariant(0));
        // Cells count from 1, here and in amsx below.
        EXPECT_EQ(g.보정방법.textAt(1), QStringLiteral("1"));
        EXPECT_EQ(g.보정방법.textAt(2), QStringLiteral("2"));
        // Of 90 cells the first 50 hold their own number as three digits and the rest stay false.
        // Both edges are checked: 1 gives "001", 50 gives "050", 51 and 90 give false.
        EXPECT_EQ(g.amsx.size(), 90);
        EXPECT_EQ(g.amsx.textAt(1), QStringLiteral("001"));
        EXPECT_EQ(g.amsx.textAt(50), QStringLiteral("050"));
        EXPECT_EQ(g.amsx.at(51), QVariant(false));
        EXPECT_EQ(g.amsx.at(90), QVariant(false));
        EXPECT_EQ(g.tform7.text(), QStringLiteral("   (주)할벡레미콘"));
        EXPECT_EQ(g.tform8.text(), QStringLiteral("A4 (210 X 297)"));
        EXPECT_EQ(g.tform9.text(), QStringLiteral("   (주)할벡레미콘"));
        EXPECT_EQ(g.tform10.text(), QStringLiteral("  "));
        EXPECT_EQ(g.tform11.text(), QStringLiteral(" TEL: "));
        EXPECT_EQ(g.tform12.text(), QStringLiteral(" FAX: "));
        EXPECT_EQ(g.pcfolderstyle.text(), QStringLiteral("Styles"));
        EXPECT_EQ(g.V_법인코드.text(), QStringLiteral("139"));
        EXPECT_EQ(g.finame.text(), QString());
        return 0;
    };
    menu(calls);
    // The test wrote no installation file, so the start-up must have created it.
    EXPECT_TRUE(QFile::exists(installationFile(folder.path())));
    EXPECT_FALSE(pv().finame.isSet()) << "the orderly close releases the state";
}

TEST_F(Startup, TheInstallationsCodesReplaceTheDefaults)
{
    folder.write(QStringLiteral("test.txt"), {});
    // The codes are text, not numbers: "007" has to keep its leading zeros.
    folder.write(QStringLiteral("installation.ini"),
                 "[plant]\ncorporation_code=201\nplant_code=007\n");
    calls.mainWindow = [] {
        EXPECT_EQ(pv().V_법인코드.text(), QStringLiteral("201"));
        EXPECT_EQ(pv().V_공장코드.text(), QStringLiteral("007"));
        return 0;
    };
    menu(calls);
}

}  // namespace

namespace {

// The program speaks Korean in Qt's own dialogs too: message-box buttons, the calendar's
// month and day names, the file dialog of "다른 이름".
TEST(KoreanDialogs, QtsOwnTextsAreKorean)
{
    // Keeps the default locale, which speakKorean changes for the whole process, so that it can be
    // put back at the end.
    const QLocale before;
    QTranslator *translator = vmz::shell::speakKorean(*static_cast<QApplication *>(QCoreApplication::instance()));
    ASSERT_NE(translator, nullptr) << "Qt's Korean translations (qt6-translations-l10n) are missing";
    EXPECT_EQ(QLocale().language(), QLocale::Korean);

    // Built after the translator is in place, since the standard buttons take their captions when
    // they are created.
    QMessageBox box(QMessageBox::Information, QStringLiteral("제목"), QStringLiteral("본문"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("확인"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("취소"));

    QCalendarWidget calendar;
    // The calendar is given no locale of its own and follows the default one. Day 1 is Monday in
    // QLocale's counting.
    EXPECT_EQ(calendar.locale().standaloneMonthName(12), QStringLiteral("12월"));
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("월"));

    QFileDialog files;
    // A native dialog would bring the platform's captions; only Qt's own dialog shows the
    // translated ones.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(files.labelText(QFileDialog::Accept), QStringLiteral("저장(&S)"));
    EXPECT_EQ(files.labelText(QFileDialog::Reject), QStringLiteral("취소"));

    // The test owns the translator, so it takes it out of the application and deletes it, then
    // restores the locale for the tests that follow.
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(before);
}

}  // namespace

