#include "documents/approval_key.h"

#include "platform/text/compare_text.h"

namespace vmz::documents {
namespace {

bool startsWithAny(QStringView name, std::initializer_list<const char *> prefixes)
{
    for (const char *p : prefixes)
        if (name.startsWith(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

QString approvalKey(QStringView finame, QStringView agg)
{
    const QString name = text::trimBoth(finame).toUpper();
    const QString size = agg.left(2).toString();
    if (startsWithAny(name, {"GRADE25", "NEWGR25"}))
        return name.left(5) + size;
    if (startsWithAny(name, {"AGG40"}))
        return name.left(3) + size;
    if (startsWithAny(name, {"GRADE5", "NEWGR5", "GUNIT", "NO200", "JUMTO", "SAND", "LOS", "JNO", "ANJUNG",
                             "YUNSUK", "YUHAE", "IPTEST"})) {
        if (agg.startsWith(u'잔'))
            return name + QStringLiteral("05");
        if (agg.startsWith(u'부'))
            return name + QStringLiteral("051");
        return name + size;
    }
    return name;
}

bool sameApprovalKey(QStringView stored, QStringView key)
{
    return text::sameName(text::trimBoth(stored), text::trimBoth(key));
}

QString defaultApprovalCaption(int box)
{
    switch (box) {
    case 1: return QStringLiteral("작  성");
    case 2: return QStringLiteral("검  토");
    case 3: return QStringLiteral("승  인");
    default: return QString();
    }
}

}  // namespace vmz::documents
