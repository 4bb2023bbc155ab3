#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>

// Numbers as the forms and the stored tables see them: decimal rounding, fixed-width number
// text and the leading-number parse of a text.
namespace vmz::text {

// Rounds half away from zero to `decimals` places (negative `decimals` rounds to tens,
// hundreds, ...). The value is rounded as its shortest decimal form reads, so 2.675 gives
// 2.68 and 1.005 gives 1.01 although neither is exact in binary. NaN and infinities come
// back unchanged; a result of minus zero is returned as zero.
double roundHalfAway(double value, int decimals);

// The mean of `values` rounded once, half away from zero, to `decimals` places, taken on the
// values as their shortest decimal forms read: 2.8 and 2.9 give 2.9 (2.85), where their
// binary mean 2.8499999... would round to 2.8. An empty list gives 0.
double meanHalfAway(std::initializer_list<double> values, int decimals);

// Right-aligned number text of exactly `width` characters with `decimals` places, rounded
// half away from zero. When the number does not fit with all its decimals, it keeps as
// many as fit (dropping the point when none do); when even the integer part does not fit,
// the result is `width` asterisks. Examples: (3.14159, 6, 2) -> "  3.14",
// (1234.567, 6, 2) -> "1234.6", (123456, 5, 0) -> "*****". A width below 1 gives "".
QString fixedNumber(double value, int width = 10, int decimals = 0);

// The number a text begins with: leading blanks are skipped, then an optional sign,
// digits with at most one decimal point, and an optional exponent ("1.5E2"). Whatever
// follows is ignored; a text that does not begin with a number gives 0.
// Examples: " 12.5kg" -> 12.5, "-3" -> -3, ".5" -> 0.5, "abc" -> 0, "" -> 0.
double leadingNumber(QStringView text);

// The shortest text that reads back as `value`, without exponent and without trailing
// zeros ("2.5", "-0.001", "120"); the form stored numbers are compared and logged in.
QString plainNumber(double value);

// What is wrong with `typed` for a number entry of `intDigits` digits before the point and
// `decimals` after it, told as the entry `name`; "" when it may be taken (an empty text may).
// Letters, a sign where `sign` is false and more digits than the picture are refused, never
// cut: a reading shortened unseen is a wrong reading. The message tells the reason that
// holds: too many digits before the point ("자리수(999.9)를 넘습니다"), decimals where the
// entry takes whole numbers only ("소수 없이 정수로"), or more decimals than it keeps
// ("소수점 아래는 1자리까지"). Leading zeros and trailing zeros after
// the point are no digits ("12.50" fits 99.9); with `grouped` the whole part may set its
// thousands apart by commas.
QString numberEntryProblem(const QString &typed, const QString &name, int intDigits, int decimals, bool sign,
                           bool grouped = false);

}  // namespace vmz::text
