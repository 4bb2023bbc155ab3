#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

// The global error trap err_chk and the error log of a guarded recompute.
//
// The trap catches what no form catches. Actions are run through guardAction(); an
// exception that leaves the action is reported in a Yes/No box titled "에러 발생". Yes
// abandons the failed action as a whole (callers run their transaction inside the action,
// so the exception has rolled it back) and the program goes on with the next user action
// or start-up step; No closes the program in order and ends it. Once installed, the trap
// also guards the delivery of every Qt event (see TrappingApplication).
//
// A C++ program has no source line: the place of the throw stands in for it. For an
// AppError that is "<file>:<line> <function>" with the line number of the throw; other
// exceptions have no place (empty line text, line number 0).
namespace vmz::shell {

// What the trap and the log say about one error.
struct ErrorFacts {
    int number = 0;
    QString message;
    QString sourceLine;  // the place of the throw
    QString program;     // the action or program that was running
    int lineNo = 0;
    QString procedure;   // the function in which the error arose
    QString details;
    int stackLevel = 0;  // number of guarded actions running at the error
};

// Facts of a caught exception (std::current_exception() in a catch block). Any text equal
// to the installation's or the global state's SQL password is replaced by "****".
ErrorFacts factsOf(std::exception_ptr error, const QString &program);

// Title and lines of the trap's box.
QString errorTrapTitle();  // "에러 발생"
QString errorTrapMessage(const ErrorFacts &facts);

// Installs the trap for the rest of the run. Before it is installed, guardAction() lets an
// error pass to the caller (the platform reports it).
void installErrorTrap();
bool errorTrapInstalled();
// For tests: back to the state before installErrorTrap().
void uninstallErrorTrap();

// Ends the program after the orderly close; the default exits the process with `code`.
// Tests replace it; setProgramEnder(nullptr) restores the default.
using ProgramEnder = std::function<void(int code)>;
void setProgramEnder(ProgramEnder ender);
// Ends the program through the ender; the caller has run the orderly close first.
void endProgram(int code);

// The trap: shows the box for `facts`. Returns true for Yes. For No it runs the orderly
// close (closeInOrder) and ends the program; it returns false only when a test's ender
// returns.
bool err_chk(const ErrorFacts &facts);

// Runs `action`; an exception that leaves it goes to the trap. Returns true when the action
// ran to its end, false when it failed and was abandoned. `name` is the program name shown.
bool guardAction(const QString &name, const std::function<void()> &action);

// The error log of a recompute: the file name "<finame>_<yyyyMMddhhmmss>.err" and its
// bytes (CP949, lines ended by CR LF, the last line without an ending).
QString errorLogName(const QString &finame, const QDateTime &when);
// The lines every error report holds, from ": Nested Catch! ..." through the line of 81
// asterisks and the place of the throw (numbers right-aligned in 10 characters).
QStringList errorReportLines(const ErrorFacts &facts);
QByteArray errorLogText(const ErrorFacts &facts, const QString &finame);

// Writes the error log of the caught exception `error` into the folder edbf of the program
// folder (the current folder), named from finame and the time now, replacing a file of the
// same name; shows nothing. Only the newest kKeptErrorLogs logs (*.err, by time written)
// stay in the folder. Returns the file's path. A file that cannot be written raises
// AppError (which the trap then reports).
inline constexpr int kKeptErrorLogs = 200;
QString catch_(std::exception_ptr error = std::current_exception());

// Runs a recompute's calculation; an exception that leaves it is written to the error log
// by catch_ and nothing is shown. Returns true when the calculation ran to its end. The
// caller saves afterwards either way.
bool guardRecompute(const std::function<void()> &calculation);

}  // namespace vmz::shell
