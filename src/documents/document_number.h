#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

// Document numbers: "YYYYMMDD" of the day the document was made followed by a two-digit
// serial of that day ("2026122601"), and the lot number and date text derived from them.
// Plain functions, no table access; the documents layer calls them inside its locked
// transactions.
namespace vmz::documents {

// Width of the document-number field in characters.
inline constexpr int kDocunoWidth = 10;
// Highest serial of one day; the serial has two digits.
inline constexpr int kMaxSerial = 99;

// The first number of a day: "YYYYMMDD01".
QString firstDocuno(const QDate &today);

// The number that follows `last` (the highest stored number, as stored) on `today`:
//  - serial: the last two characters of `last`; when they are "-" and a digit, the value
//    of that digit; otherwise the leading number of the two characters, blanks trimmed
//    (unreadable characters count 0); plus 1.
//  - month and day of `last` are its characters 5-6 and 7-8 once every "-" is removed.
//  - when that month or day differs from today's (as numbers) the result is today's first
//    number; otherwise today's date and the serial. The year is not compared.
// Examples on 2026-12-26: "2026122607" -> "2026122608", "2026122512" -> "2026122601",
// "2025122607" -> "2026122608", "20261226-3" -> "2026122604", "" -> "2026122601".
// Returns nothing when the serial would pass 99: a day holds at most 99 documents, and a
// three-digit serial cut to the field's width would repeat an earlier number.
std::optional<QString> nextDocuno(QStringView last, const QDate &today);

// Whether `typed` (blanks around it ignored) is a document number the user may give a
// document: eight digits of a real date (YYYYMMDD) followed by a two-digit serial from 01.
// Returns the message that tells why not; nothing when it is one.
// "2026122601" -> nothing; "abc", "2026133101" (no 13th month), "20261226", "2026122600",
// "20261226-3" -> a message.
std::optional<QString> documentNumberProblem(QStringView typed);

// The lot number of a document: the first 8 characters of `docuno` followed by the part
// of the trimmed old lot number from its first "-" to its end (nothing without "-").
// ("2026122601", "x-A1 ") -> "20261226-A1"; ("2026122601", "A1") -> "20261226".
QString lotNumber(QStringView docuno, QStringView oldLot);

}  // namespace vmz::documents
