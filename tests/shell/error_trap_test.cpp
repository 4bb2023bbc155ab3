#include "shell/app_error.h"
#include "shell/close_steps.h"
#include "shell/error_trap.h"
#include "shell/installation.h"
#include "shell/pub_var.h"
#include "shell_fixtures.h"

#include "platform/text/cp949.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

using namespace vmz::shell;

QByteArray fixture(const QString &name)
{
    QFile f(QStringLiteral(VMZ_FIXTURES "/shell/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The trap installed, a recording prompter, a recording program end, a program folder.
class ErrorTrap : public ::testing::Test {
protected:
    void SetUp() override
    {
        pub_var();
        clearCloseSteps();
        installErrorTrap();
        setProgramEnder([this](int code) { endedWith.push_back(code); });
    }
    void TearDown() override
    {
        setProgramEnder(nullptr);
        uninstallErrorTrap();
        clearCloseSteps();
        setInstallation(InstallationSettings());
    }

    vmz::test::ProgramFolderScope folder;
    vmz::test::PrompterScope prompts;
    std::vector<int> endedWith;
};

// Stands for a table's transaction: rolled back unless committed.
struct Transaction {
    std::vector<QString> &journal;
    bool committed = false;
    explicit Transaction(std::vector<QString> &j) : journal(j) { journal.push_back("begin"); }
    void commit()
    {
        committed = true;
        journal.push_back("commit");
    }
    ~Transaction()
    {
        if (!committed)
            journal.push_back("rollback");
    }
};

TEST_F(ErrorTrap, TheBoxShowsTheErrorInItsSevenLines)
{
    ErrorFacts f;
    f.number = 1098;
    f.message = QStringLiteral("테이블을 열 수 없습니다");
    f.sourceLine = QStringLiteral("   db_open.cpp:120 void vmz::shell::DB_OPEN() const   ");
    f.lineNo = 120;
    f.program = QStringLiteral("DB_OPEN");
    EXPECT_EQ(errorTrapTitle(), QStringLiteral("에러 발생"));
    EXPECT_EQ(errorTrapMessage(f),
              QStringLiteral("이 상  번 호: 1098\n"
                             "이 상  내 용: 테이블을 열 수 없습니다\n"
                             "발 생  라 인: db_open.cpp:120 void vmz::shell::DB_OPEN\n"
                             "행   번   호: 120\n"
                             "프로그램이름: DB_OPEN\n"
                             "\n"
                             "계속 하시겠습니까?"));
}

TEST_F(ErrorTrap, YesAbandonsTheFailedActionAsAWholeAndTheNextOneRuns)
{
    std::vector<QString> journal;
    const bool done = guardAction(QStringLiteral("저장"), [&] {
        Transaction t(journal);
        journal.push_back("write row 1");
        throw AppError(1098, QStringLiteral("잠금 실패"));
    });
    EXPECT_FALSE(done);
    const bool next = guardAction(QStringLiteral("다음"), [&] { journal.push_back("next action"); });
    EXPECT_TRUE(next);

    // The transaction had rolled back before the user was asked; nothing of it remains.
    EXPECT_EQ(journal, (std::vector<QString>{"begin", "write row 1", "rollback", "next action"}));
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, QStringLiteral("ask"));
    EXPECT_EQ(prompts->shown[0].title, QStringLiteral("에러 발생"));
    const QStringList lines = prompts->shown[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QStringLiteral("이 상  번 호: 1098"));
    EXPECT_EQ(lines[1], QStringLiteral("이 상  내 용: 잠금 실패"));
    // The place of the throw stands in for the failing line: this file and its line.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("발 생  라 인: error_trap_test.cpp:"))) << lines[2];
    EXPECT_LE(lines[2].size(), QStringLiteral("발 생  라 인: ").size() + 40);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^행   번   호: [1-9][0-9]*$")).match(lines[3]).hasMatch())
        << lines[3];
    EXPECT_EQ(lines[4], QStringLiteral("프로그램이름: 저장"));
    EXPECT_TRUE(endedWith.empty());
}

TEST_F(ErrorTrap, NoClosesInOrderAndEndsTheProgram)
{
    std::vector<QString> closed;
    addCloseStep(QStringLiteral("databases"), [&] { closed.push_back("databases"); });
    addCloseStep(QStringLiteral("server connections"), [&] { closed.push_back("connections"); });
    pv().finame = "GRADE5";
    prompts->answers = {false};

    guardAction(QStringLiteral("출력"), [] { throw std::runtime_error("printer gone"); });

    EXPECT_EQ(closed, (std::vector<QString>{"databases", "connections"}));
    EXPECT_FALSE(pv().finame.isSet()) << "the state is released last";
    EXPECT_EQ(endedWith, std::vector<int>{EXIT_FAILURE});
    ASSERT_EQ(prompts->shown.size(), 1u) << "nothing further is asked";
}

TEST_F(ErrorTrap, BeforeItIsInstalledAnErrorReachesTheCaller)
{
    uninstallErrorTrap();
    EXPECT_THROW(guardAction(QStringLiteral("pub_var"), [] { throw AppError(12, QStringLiteral("x")); }),
                 AppError);
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(ErrorTrap, ThePasswordNeverReachesTheBox)
{
    InstallationSettings s;
    s.sqlPassword = QStringLiteral("Pl@nt#7");
    setInstallation(s);
    guardAction(QStringLiteral("sql_연결"), [] {
        throw AppError(1526, QStringLiteral("login failed: PWD=Pl@nt#7;UID=qc"),
                       QStringLiteral("PWD=Pl@nt#7"));
    });
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_FALSE(prompts->shown[0].text.contains(QStringLiteral("Pl@nt#7")));
    EXPECT_TRUE(prompts->shown[0].text.contains(QStringLiteral("PWD=****")));
}

TEST_F(ErrorTrap, ThePhotoArchiveAndDataServerPasswordsNeverReachTheBox)
{
    InstallationSettings s;
    s.ftpPassword = QStringLiteral("ftp-S3cret");
    s.zipPassword = QStringLiteral("zip-S3cret");
    s.dataPassword = QStringLiteral("pg-S3cret");
    setInstallation(s);
    guardAction(QStringLiteral("ftp_file"), [] {
        throw AppError(1526, QStringLiteral("login ftp-S3cret refused"),
                       QStringLiteral("archive zip-S3cret; host=10.0.0.5 password=pg-S3cret"));
    });
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_FALSE(prompts->shown[0].text.contains(QStringLiteral("S3cret"))) << prompts->shown[0].text.toStdString();
    EXPECT_TRUE(prompts->shown[0].text.contains(QStringLiteral("login **** refused")));
}

TEST_F(ErrorTrap, TheCentralAndCustomerServerPasswordsNeverReachTheBox)
{
    InstallationSettings s;
    s.centralPassword = QStringLiteral("central-S3cret");
    s.centralUploadPassword = QStringLiteral("upload-S3cret");
    s.customerPassword = QStringLiteral("customer-S3cret");
    setInstallation(s);
    guardAction(QStringLiteral("sql_연결"), [] {
        throw AppError(1526, QStringLiteral("login failed: PWD=central-S3cret;UID=qc"),
                       QStringLiteral("second login upload-S3cret; customer PWD={customer-S3cret}"));
    });
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_FALSE(prompts->shown[0].text.contains(QStringLiteral("S3cret"))) << prompts->shown[0].text.toStdString();
}

TEST_F(ErrorTrap, ABracedPasswordNeverReachesTheBoxEither)
{
    // The connection text carries a password with "}" and ";" braced, "}" doubled; a
    // driver may echo it braced, unbraced, or as another PWD= attribute.
    InstallationSettings s;
    s.sqlPassword = QStringLiteral("ab}c;9");
    setInstallation(s);
    guardAction(QStringLiteral("sql_연결"), [] {
        throw AppError(1526, QStringLiteral("login failed: DRIVER={FreeTDS};PWD={ab}}c;9};UID=qc"),
                       QStringLiteral("echo {ab}}c;9} / ab}}c;9 / ab}c;9 / pwd={other}}one}"));
    });
    ASSERT_EQ(prompts->shown.size(), 1u);
    const QString shown = prompts->shown[0].text;
    for (const char *leak : {"ab}c;9", "ab}}c;9", "c;9", "other"})
        EXPECT_FALSE(shown.contains(QString::fromUtf8(leak))) << leak << " in " << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("PWD=****;UID=qc"))) << shown.toStdString();
}

TEST_F(ErrorTrap, TheErrorLogMatchesTheFixtureByteForByte)
{
    ErrorFacts f;
    f.number = 1098;
    f.lineNo = 42;
    f.message = QStringLiteral("0으로 나눌 수 없습니다");
    f.procedure = QStringLiteral("void vmz::aggregate::yugiCalc()");
    f.details = QStringLiteral("흡광도 없음");
    f.stackLevel = 2;
    f.sourceLine = QStringLiteral("yugi_calc.cpp:42 void vmz::aggregate::yugiCalc()");
    EXPECT_EQ(errorLogText(f, QStringLiteral("YUGI")), fixture(QStringLiteral("YUGI_20260102030405.err")));
    EXPECT_EQ(errorLogName(QStringLiteral("YUGI"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
              QStringLiteral("YUGI_20260102030405.err"));
    EXPECT_EQ(errorLogName(QString(), QDateTime(QDate(2026, 1, 2), QTime(15, 4, 5))),
              QStringLiteral("_20260102150405.err"));
}

TEST_F(ErrorTrap, ARecomputeErrorIsLoggedSilentlyAndTheSaveStillRuns)
{
    folder.makeFolder(QStringLiteral("edbf"));
    pv().finame = "YUGI";
    bool saved = false;
    const bool computed = guardRecompute([] { throw AppError(1098, QStringLiteral("흡광도 없음")); });
    saved = true;  // the save after the guarded calculation

    EXPECT_FALSE(computed);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(prompts->shown.empty());
    const QStringList logs = QDir(folder.file(QStringLiteral("edbf"))).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^YUGI_[0-9]{14}\\.err$")).match(logs[0]).hasMatch())
        << logs[0];
    QFile log(folder.file(QStringLiteral("edbf/") + logs[0]));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = vmz::text::fromCp949(log.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("폼이름:YUGI"));
    EXPECT_EQ(lines[4], QStringLiteral("  Error:       1098"));
    EXPECT_EQ(lines[6], QStringLiteral("  Message: 흡광도 없음"));
    EXPECT_EQ(lines[9], QStringLiteral("  StackLevel:          1"));
    EXPECT_TRUE(lines[13].startsWith(QStringLiteral("error_trap_test.cpp:"))) << lines[13];
}

TEST_F(ErrorTrap, OnlyTheNewestErrorLogsStay)
{
    folder.makeFolder(QStringLiteral("edbf"));
    const QDir edbf(folder.file(QStringLiteral("edbf")));
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < kKeptErrorLogs + 5; ++i) {
        QFile old(edbf.filePath(QStringLiteral("OLD_%1.err").arg(i, 3, 10, QLatin1Char('0'))));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("x");
        old.flush();
        old.setFileTime(start.addSecs(i), QFileDevice::FileModificationTime);
    }
    QFile other(edbf.filePath(QStringLiteral("readme.txt")));  // not a log: left alone
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    pv().finame = "NEWGR5";
    guardRecompute([] { throw AppError(1098, QStringLiteral("입도곡선")); });
    const QStringList logs = edbf.entryList({QStringLiteral("*.err")}, QDir::Files, QDir::Name);
    EXPECT_EQ(logs.size(), kKeptErrorLogs);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const QString &n) { return n.startsWith(QStringLiteral("NEWGR5_")); }));
    // The six oldest went: 205 old ones and the new one, 200 kept.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(logs.contains(QStringLiteral("OLD_%1.err").arg(i, 3, 10, QLatin1Char('0')))) << i;
    EXPECT_TRUE(logs.contains(QStringLiteral("OLD_006.err")));
    EXPECT_TRUE(edbf.exists(QStringLiteral("readme.txt")));
}

TEST_F(ErrorTrap, WithoutTheLogFolderTheLogErrorGoesToTheTrap)
{
    pv().finame = "YUGI";
    bool saved = false;
    guardAction(QStringLiteral("화면계산표시"), [&] {
        guardRecompute([] { throw AppError(1098, QStringLiteral("흡광도 없음")); });
        saved = true;
    });
    EXPECT_FALSE(saved);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_TRUE(prompts->shown[0].text.contains(QStringLiteral("이 상  번 호: 1102"))) << prompts->shown[0].text;
}

}  // namespace
