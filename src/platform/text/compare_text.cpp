#include "platform/text/compare_text.h"

namespace vmz::text {
namespace {

QStringView chopBlanks(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.first(n);
}

}  // namespace

bool prefixEquals(QStringView text, QStringView other)
{
    return text.startsWith(other);
}

bool exactEquals(QStringView text, QStringView other)
{
    return chopBlanks(text) == chopBlanks(other);
}

QString trimRight(QStringView text)
{
    return chopBlanks(text).toString();
}

QString trimBoth(QStringView text)
{
    qsizetype b = 0;
    const QStringView right = chopBlanks(text);
    while (b < right.size() && right[b] == u' ')
        ++b;
    return right.sliced(b).toString();
}

bool containsText(QStringView list, QStringView item)
{
    return item.isEmpty() || list.contains(item);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString textOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    return value.toString();
}

}  // namespace vmz::text
