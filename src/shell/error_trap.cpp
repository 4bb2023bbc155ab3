#include "shell/error_trap.h"

#include "platform/net/odbc_link.h"
#include "platform/store/store_error.h"
#include "platform/text/compare_text.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"
#include "shell/app_error.h"
#include "shell/close_steps.h"
#include "shell/db_open.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace vmz::shell {

namespace {

bool g_installed = false;
int g_depth = 0;  // guarded actions running now

ProgramEnder &ender()
{
    static ProgramEnder e;
    return e;
}

// Counts the guarded actions running, for the call depth of the log.
struct DepthScope {
    DepthScope() { ++g_depth; }
    ~DepthScope() { --g_depth; }
    DepthScope(const DepthScope &) = delete;
    DepthScope &operator=(const DepthScope &) = delete;
};

// Through the one scrubber of the ODBC layer: every form a connection text gives the
// password (plain, braced, PWD= attributes of any password) is masked.
QString redacted(QString text)
{
    const InstallationSettings &i = installation();
    for (const QString &secret : {i.sqlPassword, i.dataPassword, i.ftpPassword, i.zipPassword, i.centralPassword,
                                  i.centralUploadPassword, i.customerPassword, pv().pwd.text()})
        text = net::scrubSecret(text, secret, QStringLiteral("****"));
    return text;
}

QString number10(int n)
{
    return text::fixedNumber(n, 10, 0);
}

}  // namespace

ErrorFacts factsOf(std::exception_ptr error, const QString &program)
{
    ErrorFacts f;
    f.program = program;
    f.stackLevel = g_depth;
    try {
        if (error)
            std::rethrow_exception(error);
        f.number = error_number::kUnexpected;
        f.message = QStringLiteral("알 수 없는 오류");
    } catch (const AppError &e) {
        f.number = e.number();
        f.message = e.message();
        f.details = e.details();
        const std::source_location &at = e.where();
        f.lineNo = static_cast<int>(at.line());
        f.procedure = QString::fromUtf8(at.function_name());
        f.sourceLine = QStringLiteral("%1:%2 %3")
                           .arg(QFileInfo(QString::fromUtf8(at.file_name())).fileName())
                           .arg(at.line())
                           .arg(f.procedure);
    } catch (const std::exception &e) {
        f.number = error_number::kUnexpected;
        f.message = QString::fromUtf8(e.what());
    } catch (...) {
        f.number = error_number::kUnexpected;
        f.message = QStringLiteral("알 수 없는 오류");
    }
    f.message = redacted(f.message);
    f.details = redacted(f.details);
    return f;
}

QString errorTrapTitle()
{
    return QStringLiteral("에러 발생");
}

QString errorTrapMessage(const ErrorFacts &f)
{
    const QStringList lines{
        QStringLiteral("이 상  번 호: ") + QString::number(f.number),
        QStringLiteral("이 상  내 용: ") + f.message,
        QStringLiteral("발 생  라 인: ") + text::trimBoth(f.sourceLine).left(40),
        QStringLiteral("행   번   호: ") + QString::number(f.lineNo),
        QStringLiteral("프로그램이름: ") + f.program,
        QString(),
        QStringLiteral("계속 하시겠습니까?"),
    };
    return lines.join(QLatin1Char('\n'));
}

void installErrorTrap()
{
    g_installed = true;
}

bool errorTrapInstalled()
{
    return g_installed;
}

void uninstallErrorTrap()
{
    g_installed = false;
}

void endProgram(int code)
{
    if (ender()) {
        ender()(code);
        return;
    }
    std::fflush(nullptr);
    std::exit(code);
}

void setProgramEnder(ProgramEnder e)
{
    ender() = std::move(e);
}

bool err_chk(const ErrorFacts &facts)
{
    if (prompter().askYesNo(errorTrapTitle(), errorTrapMessage(facts)))
        return true;
    closeInOrder();
    endProgram(EXIT_FAILURE);
    return false;
}

bool guardAction(const QString &name, const std::function<void()> &action)
{
    if (!g_installed) {
        action();
        return true;
    }
    ErrorFacts facts;
    {
        DepthScope depth;
        try {
            action();
            return true;
        } catch (const store::DatabaseNotOpen &e) {
            // The box at the start named the file; a second box would only name the state.
            if (failedToOpenAtStart(e.database())) {
                statusNotice(QStringLiteral("데이터베이스 %1 을(를) 열 수 없어 이 작업을 하지 않았습니다.").arg(e.database()));
                return false;
            }
            facts = factsOf(std::current_exception(), name);
        } catch (...) {
            facts = factsOf(std::current_exception(), name);
        }
    }
    // The box is shown after the failed action has unwound, so its transaction and
    // anything else it held are released before the user is asked.
    err_chk(facts);
    return false;
}

QString errorLogName(const QString &finame, const QDateTime &when)
{
    return finame + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMddHHmmss"))
           + QStringLiteral(".err");
}

QStringList errorReportLines(const ErrorFacts &f)
{
    return {
        QStringLiteral(": Nested Catch! (Unhandled: Throw oErr Object Up) "),
        QStringLiteral("  Inner Exception Object: "),
        QStringLiteral("  Error: ") + number10(f.number),
        QStringLiteral("  LineNo: ") + number10(f.lineNo),
        QStringLiteral("  Message: ") + f.message,
        QStringLiteral("  Procedure: ") + f.procedure,
        QStringLiteral("  Details: ") + f.details,
        QStringLiteral("  StackLevel: ") + number10(f.stackLevel),
        QStringLiteral("  LineContents: ") + f.sourceLine,
        QStringLiteral("  UserValue: ") + f.message,
        QString(81, QLatin1Char('*')),
        f.sourceLine,
    };
}

QByteArray errorLogText(const ErrorFacts &f, const QString &finame)
{
    const QStringList lines = QStringList{QStringLiteral("폼이름:") + finame, QString()} + errorReportLines(f);
    return text::toCp949(lines.join(QStringLiteral("\r\n")));
}

namespace {

// The error logs a recompute writes at every run of a failing form would otherwise fill
// the folder: only the newest kKeptErrorLogs stay.
void pruneErrorLogs(const QDir &folder)
{
    QFileInfoList logs = folder.entryInfoList({QStringLiteral("*.err")}, QDir::Files, QDir::Time);
    for (qsizetype i = kKeptErrorLogs; i < logs.size(); ++i)
        QFile::remove(logs[i].absoluteFilePath());
}

}  // namespace

QString catch_(std::exception_ptr error)
{
    const QString finame = pv().finame.text();
    const ErrorFacts facts = factsOf(error, finame);
    const QString path = QDir::current().filePath(
        QStringLiteral("edbf/") + errorLogName(finame, QDateTime::currentDateTime()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw AppError(error_number::kFileAccess,
                       QStringLiteral("에러 기록 파일을 만들 수 없습니다: ") + path, file.errorString());
    const QByteArray bytes = errorLogText(facts, finame);
    if (file.write(bytes) != bytes.size())
        throw AppError(error_number::kFileAccess,
                       QStringLiteral("에러 기록 파일을 쓸 수 없습니다: ") + path, file.errorString());
    file.close();
    pruneErrorLogs(QFileInfo(path).dir());
    return path;
}

bool guardRecompute(const std::function<void()> &calculation)
{
    DepthScope depth;
    try {
        calculation();
        return true;
    } catch (...) {
        catch_(std::current_exception());
        return false;
    }
}

}  // namespace vmz::shell
