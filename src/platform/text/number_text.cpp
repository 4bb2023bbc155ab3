#include "platform/text/number_text.h"
#include "platform/text/utf8_number.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace vmz::text {
namespace {

// Decimal digits of a finite, non-negative value in its shortest round-trip form:
// value == 0.digits * 10^exponent10, digits without leading zeros ("" for zero).
struct Decimal {
    std::string digits;
    int exponent10 = 0;
};

Decimal shortestDecimal(double magnitude)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const std::string sci(buf, res.ptr);  // "d.ddde±xx"
    const auto ePos = sci.find('e');
    std::string mantissa = sci.substr(0, ePos);
    const int exp = std::stoi(sci.substr(ePos + 1));
    Decimal d;
    for (char c : mantissa)
        if (c != '.')
            d.digits.push_back(c);
    d.exponent10 = exp + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent10 = 0;
    return d;
}

// Rounds the decimal half away from zero so that it keeps `decimals` places after the
// point; returns the result as integer digits (the value times 10^decimals).
std::string roundedScaledDigits(const Decimal &d, int decimals)
{
    // Number of digits that stay in front of the cut.
    const long keep = static_cast<long>(d.exponent10) + decimals;
    if (d.digits.empty() || keep < 0)
        return "0";
    std::string kept;
    bool roundUp = false;
    if (keep >= static_cast<long>(d.digits.size())) {
        kept = d.digits;
        kept.append(static_cast<size_t>(keep) - d.digits.size(), '0');
    } else {
        kept = d.digits.substr(0, static_cast<size_t>(keep));
        roundUp = d.digits[static_cast<size_t>(keep)] >= '5';
    }
    if (kept.empty())
        kept = "0";
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<size_t>(i)];
    }
    const auto nz = kept.find_first_not_of('0');
    return nz == std::string::npos ? std::string("0") : kept.substr(nz);
}

// Places the point into scaled integer digits: ("314", 2) -> "3.14", ("5", 2) -> "0.05".
std::string withPoint(const std::string &scaled, int decimals)
{
    if (decimals <= 0)
        return scaled == "0" ? scaled : scaled + std::string(static_cast<size_t>(-decimals), '0');
    std::string s = scaled;
    if (s.size() <= static_cast<size_t>(decimals))
        s.insert(0, static_cast<size_t>(decimals) + 1 - s.size(), '0');
    s.insert(s.size() - static_cast<size_t>(decimals), 1, '.');
    return s;
}

}  // namespace

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (value == 0.0)
        return 0.0;
    // Beyond 17 significant digits a double carries no further decimals to round.
    if (decimals > 300)
        return value;
    // A whole number well inside the exact range has no decimals to round; bulk writes of
    // whole quantities skip the decimal text.
    if (decimals >= 0 && std::fabs(value) < 9007199254740992.0 && value == std::trunc(value))
        return value;
    // A value that is already the nearest double of a decimal with at most `decimals` places
    // (a stored value written again) rounds to itself: the quotient of two exact doubles is
    // correctly rounded, so the check is exact.
    if (decimals > 0 && decimals <= 15) {
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double scaled = std::nearbyint(value * kPowers[decimals]);
        if (std::fabs(scaled) < 9007199254740992.0 && scaled / kPowers[decimals] == value)
            return value;
    }
    const Decimal d = shortestDecimal(std::fabs(value));
    const std::string scaled = roundedScaledDigits(d, decimals);
    if (scaled == "0")
        return 0.0;
    std::string text = scaled;
    text += "e" + std::to_string(-decimals);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return value < 0 ? -result : result;
}

double meanHalfAway(std::initializer_list<double> values, int decimals)
{
    if (values.size() == 0)
        return 0.0;
    const auto binaryMean = [&] {
        double sum = 0;
        for (double v : values)
            sum += v;
        return roundHalfAway(sum / static_cast<double>(values.size()), decimals);
    };
    // Every value as an integer count of the finest decimal place among them; where that
    // would not fit 64 bits the binary mean is as good as any.
    constexpr long long kLimit = 1'000'000'000'000'000'000LL;  // 1e18, well inside 64 bits
    if (decimals < 0 || values.size() > 1000)
        return binaryMean();
    int places = 0;
    for (double v : values) {
        if (!std::isfinite(v))
            return binaryMean();
        const Decimal d = shortestDecimal(std::fabs(v));
        places = std::max(places, static_cast<int>(d.digits.size()) - d.exponent10);
    }
    long long sum = 0;
    for (double v : values) {
        const Decimal d = shortestDecimal(std::fabs(v));
        if (d.exponent10 + places > 15)
            return binaryMean();
        const std::string scaled = roundedScaledDigits(d, places);
        const long long n = std::stoll(scaled);
        sum += v < 0 ? -n : n;
    }
    // mean = sum / (count x 10^places), rounded to 10^-decimals: q = num / den, half away.
    long long num = sum < 0 ? -sum : sum;
    long long den = static_cast<long long>(values.size());
    for (int i = places; i < decimals; ++i) {
        if (num > kLimit / 10)
            return binaryMean();
        num *= 10;
    }
    for (int i = decimals; i < places; ++i) {
        if (den > kLimit / 10)
            return binaryMean();
        den *= 10;
    }
    const long long q = num / den + (2 * (num % den) >= den ? 1 : 0);
    if (q == 0)
        return 0.0;
    const std::string text = std::to_string(q) + "e" + std::to_string(-decimals);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return sum < 0 ? -result : result;
}

QString fixedNumber(double value, int width, int decimals)
{
    if (width < 1)
        return QString();
    if (!std::isfinite(value))
        return QString(width, QLatin1Char('*'));
    decimals = std::max(decimals, 0);
    const bool negative = value < 0;
    const Decimal d = shortestDecimal(std::fabs(value));
    for (int places = decimals; places >= 0; --places) {
        const std::string scaled = roundedScaledDigits(d, places);
        std::string text = withPoint(scaled, places);
        if (negative && scaled != "0")
            text.insert(text.begin(), '-');
        if (static_cast<int>(text.size()) <= width)
            return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
                .rightJustified(width, QLatin1Char(' '));
    }
    return QString(width, QLatin1Char('*'));
}

namespace {

// leadingNumber over the units of a text: UTF-16 code units or UTF-8 bytes (the characters
// it reads are ASCII, which neither encoding uses inside another character).
template <typename Text>
double leadingNumberOf(const Text &text)
{
    const auto at = [&text](qsizetype k) -> char16_t {
        if constexpr (std::is_same_v<Text, QStringView>)
            return text[k].unicode();
        else
            return static_cast<unsigned char>(text[size_t(k)]);
    };
    qsizetype i = 0;
    const qsizetype n = qsizetype(text.size());
    while (i < n && (at(i) == u' ' || at(i) == u'\t'))
        ++i;
    std::string s;
    if (i < n && (at(i) == u'-' || at(i) == u'+'))
        s.push_back(static_cast<char>(at(i++)));
    bool digits = false;
    bool point = false;
    while (i < n) {
        const char16_t c = at(i);
        if (c >= u'0' && c <= u'9') {
            digits = true;
            s.push_back(static_cast<char>(c));
        } else if (c == u'.' && !point) {
            point = true;
            s.push_back('.');
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0.0;
    if (i < n && (at(i) == u'e' || at(i) == u'E')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < n && (at(j) == u'-' || at(j) == u'+'))
            exp.push_back(static_cast<char>(at(j++)));
        const qsizetype expStart = j;
        while (j < n && at(j) >= u'0' && at(j) <= u'9' && j - expStart < 4)
            exp.push_back(static_cast<char>(at(j++)));
        if (j > expStart)
            s += exp;
    }
    const char *begin = s.data();
    if (*begin == '+')
        ++begin;
    double result = 0.0;
    const auto res = std::from_chars(begin, s.data() + s.size(), result);
    if (res.ec != std::errc())
        return 0.0;  // out of range of a double: no number a form could use
    return result == 0.0 ? 0.0 : result;
}

}  // namespace

double leadingNumber(QStringView text)
{
    return leadingNumberOf(text);
}

double leadingNumberOfUtf8(std::string_view utf8)
{
    return leadingNumberOf(utf8);
}

QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0.0)
        return QStringLiteral("0");
    const Decimal d = shortestDecimal(std::fabs(value));
    std::string text;
    if (d.exponent10 <= 0) {
        text = "0." + std::string(static_cast<size_t>(-d.exponent10), '0') + d.digits;
    } else if (d.exponent10 >= static_cast<int>(d.digits.size())) {
        text = d.digits + std::string(static_cast<size_t>(d.exponent10) - d.digits.size(), '0');
    } else {
        text = d.digits.substr(0, static_cast<size_t>(d.exponent10)) + "." +
               d.digits.substr(static_cast<size_t>(d.exponent10));
    }
    if (value < 0)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString numberEntryProblem(const QString &typed, const QString &name, int intDigits, int decimals, bool sign,
                           bool grouped)
{
    // Quoted as typed ("1,500" with its comma), read without the thousands commas.
    const QString shown = typed.trimmed();
    QString t = shown;
    if (t.isEmpty())
        return {};
    if (grouped)
        t.remove(QLatin1Char(','));
    static const QRegularExpression number(QStringLiteral("^([-+]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return QStringLiteral("%1: 숫자만 입력할 수 있습니다 (입력한 값 %2).").arg(name, shown);
    if (m.captured(1) == QLatin1String("-") && !sign)
        return QStringLiteral("%1: 음수는 입력할 수 없습니다 (입력한 값 %2).").arg(name, shown);
    QString whole = m.captured(2);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    QString fraction = m.captured(3);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    const int before = std::max(intDigits, 1);
    // The reason told is the one that holds: a whole part too wide, else decimals where the
    // entry takes none or more of them than it keeps.
    if (whole.size() > before) {
        const QString picture = QString(before, QLatin1Char('9')) +
                                (decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('9')) : QString());
        return QStringLiteral("%1: %2 은(는) 입력할 수 있는 자리수(%3)를 넘습니다.").arg(name, shown, picture);
    }
    if (fraction.size() > decimals && decimals <= 0)
        return QStringLiteral("%1: 소수 없이 정수로 입력하십시오 (입력한 값 %2).").arg(name, shown);
    if (fraction.size() > decimals)
        return QStringLiteral("%1: 소수점 아래는 %2자리까지 입력할 수 있습니다 (입력한 값 %3).").arg(name).arg(decimals).arg(shown);
    return {};
}

}  // namespace vmz::text
