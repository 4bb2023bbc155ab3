#include "documents/approval_key.h"

#include "platform/store/cursor.h"
#include "platform/text/compare_text.h"
#include "platform/text/cp949.h"

namespace vmz::documents {

const QStringList &aggregateDocumentTypes()
{
    static const QStringList types{
        QStringLiteral("GRADE25"), QStringLiteral("NEWGR25"), QStringLiteral("GRADE5"), QStringLiteral("NEWGR5"),
        QStringLiteral("AGG40"),   QStringLiteral("GUNIT"),   QStringLiteral("NO200"),  QStringLiteral("JUMTO"),
        QStringLiteral("SAND"),    QStringLiteral("LOS"),     QStringLiteral("JNO"),    QStringLiteral("ANJUNG"),
        QStringLiteral("YUNSUK"),  QStringLiteral("YUHAE"),   QStringLiteral("IPTEST")};
    return types;
}

bool isAggregateDocumentType(QStringView finame)
{
    for (const QString &type : aggregateDocumentTypes())
        if (finame == type)
            return true;
    return false;
}

QString printSettingsKey(QStringView finame, QStringView agg)
{
    const QString type = finame.toString();
    if (!isAggregateDocumentType(finame))
        return type;
    const QString firstTwoBytes = text::leftBytes(agg, 2);
    if (type == u"GRADE25" || type == u"NEWGR25")
        return type.left(5) + firstTwoBytes;
    if (type == u"AGG40")
        return QStringLiteral("AGG") + firstTwoBytes;
    const QString leading = text::trimBoth(agg);
    if (leading.startsWith(u'잔'))
        return type + QStringLiteral("05");
    if (leading.startsWith(u'부'))
        return type + QStringLiteral("051");
    return type + firstTwoBytes;
}

bool settingsKeyMatches(QStringView stored, QStringView key)
{
    return text::trimBoth(stored).toUpper() == text::trimBoth(key).toUpper();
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

bool locateSettingsRow(store::Cursor &seo, const QString &key)
{
    // One row per document type: a plain scan in table order, rows appended and not yet
    // committed included, finds the first matching row as the search from the top does.
    const int rows = seo.count();
    for (int pos = 0; pos < rows; ++pos) {
        if (settingsKeyMatches(seo.valueOf(seo.recnoAt(pos), u"seo").toString(), key)) {
            seo.goPosition(pos);
            return false;
        }
    }
    seo.append();
    seo.setValue(u"seo", key);
    seo.setValue(u"no1", kDefaultApprovalBoxes);
    for (int box = 1; box <= kDefaultApprovalBoxes; ++box)
        seo.setValue(QStringLiteral("man%1").arg(box), defaultApprovalCaption(box));
    return true;
}

}  // namespace vmz::documents
