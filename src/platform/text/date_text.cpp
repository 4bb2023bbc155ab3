#include "platform/text/date_text.h"

namespace vmz::text {
namespace {

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace

QString dateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1.%2.%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate dateFromText(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    if (t.size() == 8 && allDigits(t))
        return dateFromKey(t);
    QChar sep;
    for (QChar c : t) {
        if (c == u'.' || c == u'-' || c == u'/') {
            sep = c;
            break;
        }
    }
    if (sep.isNull())
        return QDate();
    const auto parts = t.split(sep);
    if (parts.size() != 3)
        return QDate();
    for (const auto &p : parts)
        if (!allDigits(p) || p.size() > 4)
            return QDate();
    if (parts[0].size() != 4)
        return QDate();  // two-digit years are never accepted
    const QDate d(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    return d.isValid() ? d : QDate();
}

QString dateKey(const QDate &date)
{
    if (!date.isValid())
        return QString(8, QLatin1Char(' '));
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate dateFromKey(QStringView key)
{
    if (key.size() < 8)
        return QDate();
    const QStringView k = key.first(8);
    if (!allDigits(k))
        return QDate();
    const QDate d(k.first(4).toInt(), k.sliced(4, 2).toInt(), k.sliced(6, 2).toInt());
    return d.isValid() ? d : QDate();
}

QDate docunoDate(QStringView docuno)
{
    return dateFromKey(docuno);
}

QString docunoDateText(QStringView docuno)
{
    auto part = [&](qsizetype from, qsizetype len) {
        return from < docuno.size() ? docuno.sliced(from, std::min(len, docuno.size() - from)).toString()
                                    : QString();
    };
    return part(0, 4) + u'.' + part(4, 2) + u'.' + part(6, 2);
}

}  // namespace vmz::text
