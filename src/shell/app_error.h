#pragma once

#include <QString>

#include <source_location>
#include <stdexcept>

namespace vmz::shell {

// An error of the program's own, thrown where a step cannot go on. It carries what the
// error trap and the error log show: a number, a message, optional further details and
// the place of the throw (function, file and line), which stands in for the failing line.
class AppError : public std::runtime_error {
public:
    AppError(int number, const QString &message, const QString &details = {},
             std::source_location where = std::source_location::current());

    int number() const { return number_; }
    const QString &message() const { return message_; }
    const QString &details() const { return details_; }
    const std::source_location &where() const { return where_; }

private:
    int number_;
    QString message_;
    QString details_;
    std::source_location where_;
};

// Error numbers the program raises itself.
namespace error_number {
inline constexpr int kFileAccess = 1102;      // a file could not be created or written
inline constexpr int kBadSubscript = 31;      // an array place outside the array
inline constexpr int kUnknownVariable = 12;   // a global that was never declared
inline constexpr int kNotAnArray = 232;       // an array place of a plain global
inline constexpr int kOther = 1098;           // any other failure of the program's own
inline constexpr int kUnexpected = 1;         // an exception that is not one of ours
}  // namespace error_number

}  // namespace vmz::shell
