#include "documents/document_number.h"

#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"

#include <QRegularExpression>

#include <cmath>

namespace vmz::documents {

QString firstDocuno(const QDate &today)
{
    return text::dateKey(today) + QStringLiteral("01");
}

std::optional<QString> nextDocuno(QStringView last, const QDate &today)
{
    const QStringView lastTwo = last.size() >= 2 ? last.last(2) : last;
    double value = 0;
    if (lastTwo.size() == 2 && lastTwo[0] == u'-' && lastTwo[1].isDigit())
        value = text::leadingNumber(last.last(1));
    else
        value = text::leadingNumber(text::trimBoth(lastTwo));
    const double serial = std::floor(value) + 1;

    QString plain = last.toString();
    plain.remove(QLatin1Char('-'));
    const int month = int(text::leadingNumber(QStringView(plain).mid(4, 2)));
    const int day = int(text::leadingNumber(QStringView(plain).mid(6, 2)));
    if (month != today.month() || day != today.day())
        return firstDocuno(today);
    if (serial < 1)
        return firstDocuno(today);
    if (serial > kMaxSerial)
        return std::nullopt;
    return text::dateKey(today) + QStringLiteral("%1").arg(int(serial), 2, 10, QLatin1Char('0'));
}

QString lotNumber(QStringView docuno, QStringView oldLot)
{
    const QString lot = text::trimBoth(oldLot);
    const qsizetype dash = lot.indexOf(QLatin1Char('-'));
    QString result = docuno.left(8).toString();
    if (dash >= 0)
        result += lot.mid(dash);
    return result;
}

std::optional<QString> documentNumberProblem(QStringView typed)
{
    const QString number = typed.trimmed().toString();
    static const QRegularExpression digits(QStringLiteral("^\\d{10}$"));
    const QDate date = QDate::fromString(number.left(8), QStringLiteral("yyyyMMdd"));
    if (!digits.match(number).hasMatch() || !date.isValid() || number.right(2) == QLatin1String("00"))
        return QStringLiteral("서류번호는 시험한 날짜 8자리(년월일)와 일련번호 2자리입니다 (예: %1).")
            .arg(firstDocuno(date.isValid() ? date : QDate::currentDate()));
    return std::nullopt;
}

}  // namespace vmz::documents
