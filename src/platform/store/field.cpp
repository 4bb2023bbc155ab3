#include "platform/store/field.h"

#include "platform/store/store_error.h"
#include "platform/text/compare_text.h"
#include "platform/text/cp949.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"

#include <QDateTime>
#include <QSet>
#include <cmath>

namespace vmz::store {

QChar typeLetter(FieldType type)
{
    switch (type) {
    case FieldType::Character: return u'C';
    case FieldType::Numeric: return u'N';
    case FieldType::Date: return u'D';
    case FieldType::Logical: return u'L';
    case FieldType::Memo: return u'M';
    case FieldType::Integer: return u'I';
    }
    return u'C';
}

bool typeFromLetter(QChar letter, FieldType *type)
{
    static const FieldType all[] = {FieldType::Character, FieldType::Numeric, FieldType::Date,
                                    FieldType::Logical, FieldType::Memo, FieldType::Integer};
    for (FieldType t : all) {
        if (typeLetter(t) == letter.toUpper()) {
            *type = t;
            return true;
        }
    }
    return false;
}

bool isValidName(QStringView name)
{
    if (name.isEmpty() || name.size() > 64 || !name.front().isLetter())
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
        // Letters only of ASCII and Hangul, the scripts the program's names use: no
        // look-alike or control characters reach SQL text, and SQLite's case-blind
        // comparison of names (ASCII only) covers every letter that has a case.
        if (c.isLetter() && c.unicode() > 0x7f && c.script() != QChar::Script_Hangul)
            return false;
        if (c.isNumber() && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

bool mentionsName(const QString &sql, const QString &name)
{
    qsizetype from = 0;
    while ((from = sql.indexOf(name, from, Qt::CaseInsensitive)) >= 0) {
        const qsizetype end = from + name.size();
        const bool startOk = from == 0 || !(sql[from - 1].isLetterOrNumber() || sql[from - 1] == u'_');
        const bool endOk = end >= sql.size() || !(sql[end].isLetterOrNumber() || sql[end] == u'_');
        if (startOk && endOk)
            return true;
        from = end;
    }
    return false;
}

FieldDef FieldDef::character(const QString &name, int width, int since)
{
    return FieldDef{name, FieldType::Character, width, 0, since};
}

FieldDef FieldDef::numeric(const QString &name, int width, int decimals, int since)
{
    return FieldDef{name, FieldType::Numeric, width, decimals, since};
}

FieldDef FieldDef::date(const QString &name, int since)
{
    return FieldDef{name, FieldType::Date, 8, 0, since};
}

FieldDef FieldDef::logical(const QString &name, int since)
{
    return FieldDef{name, FieldType::Logical, 1, 0, since};
}

FieldDef FieldDef::memo(const QString &name, int since)
{
    return FieldDef{name, FieldType::Memo, 10, 0, since};
}

FieldDef FieldDef::integer(const QString &name, int since)
{
    return FieldDef{name, FieldType::Integer, 11, 0, since};
}

namespace {

double numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return text::leadingNumber(value.toString());
    case QMetaType::QByteArray:
        return text::leadingNumber(QString::fromUtf8(value.toByteArray()));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value.toDouble();
    }
}

QString textOfValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return text::dateText(value.toDate());
    case QMetaType::QDateTime:
        return text::dateText(value.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
        return text::plainNumber(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    default:
        return text::textOf(value);
    }
}

}  // namespace

QVariant FieldDef::normalize(const QVariant &value) const
{
    if (!value.isValid() || value.isNull()) {
        // A null QDate is the empty date and stays one; other nulls are blank.
        return blank();
    }
    switch (type) {
    case FieldType::Character:
        // A text of at most half the width fits whatever its characters (none takes more
        // than two bytes): kept as it is, without a copy.
        if (value.typeId() == QMetaType::QString
            && static_cast<const QString *>(value.constData())->size() * 2 <= width)
            return value;
        return text::leftBytes(textOfValue(value), width);
    case FieldType::Memo:
        return textOfValue(value);
    case FieldType::Numeric: {
        const double d = numberOf(value);
        if (!std::isfinite(d))
            return 0.0;
        return text::roundHalfAway(d, decimals);
    }
    case FieldType::Integer: {
        const double d = numberOf(value);
        if (!std::isfinite(d))
            return qlonglong(0);
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int
            || value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::UInt)
            return value.toLongLong();
        return static_cast<qlonglong>(text::roundHalfAway(d, 0));
    }
    case FieldType::Date:
        switch (value.typeId()) {
        case QMetaType::QDate:
            return value.toDate();
        case QMetaType::QDateTime:
            return value.toDateTime().date();
        default:
            return text::dateFromText(text::textOf(value));
        }
    case FieldType::Logical:
        switch (value.typeId()) {
        case QMetaType::QString: {
            const QString s = text::trimBoth(value.toString()).toUpper();
            return s == u"T" || s == u"Y" || s == u".T." || s == u"1" || s == u"TRUE";
        }
        default:
            return value.toBool();
        }
    }
    return value;
}

QVariant FieldDef::blank() const
{
    switch (type) {
    case FieldType::Character:
    case FieldType::Memo:
        return QString();
    case FieldType::Numeric:
        return 0.0;
    case FieldType::Integer:
        return qlonglong(0);
    case FieldType::Date:
        return QDate();
    case FieldType::Logical:
        return false;
    }
    return {};
}

Order Order::recordOrder()
{
    return {};
}

Order Order::byFields(const QStringList &fields, bool trimmed, const QString &name)
{
    Order o;
    o.name = name;
    for (const QString &f : fields) {
        if (!isValidName(f))
            throw StoreError(QStringLiteral("invalid field name '%1' in an order").arg(f));
        o.keys << (trimmed ? QStringLiteral("trim(\"%1\")").arg(f) : QStringLiteral("\"%1\"").arg(f));
    }
    return o;
}

Order Order::byExpression(const QStringList &keys, const QString &name)
{
    Order o;
    o.name = name;
    o.keys = keys;
    return o;
}

TableDef::TableDef(QString name_, QList<FieldDef> fields_, QList<Order> orders_)
    : name(std::move(name_)), fields(std::move(fields_)), orders(std::move(orders_))
{
}

const FieldDef *TableDef::field(QAnyStringView n) const
{
    const int i = indexOf(n);
    return i < 0 ? nullptr : &fields[i];
}

int TableDef::indexOf(QAnyStringView n) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (QAnyStringView::compare(fields[i].name, n, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const Order *TableDef::order(QAnyStringView n) const
{
    for (const Order &o : orders) {
        if (QAnyStringView::compare(o.name, n, Qt::CaseInsensitive) == 0)
            return &o;
    }
    return nullptr;
}

int TableDef::version() const
{
    int v = 1;
    for (const FieldDef &f : fields)
        v = std::max(v, f.since);
    return v;
}

QStringList TableDef::fieldNames() const
{
    QStringList names;
    names.reserve(fields.size());
    for (const FieldDef &f : fields)
        names << f.name;
    return names;
}

QString TableDef::problem() const
{
    if (!isValidName(name))
        return QStringLiteral("invalid table name '%1'").arg(name);
    if (fields.isEmpty())
        return QStringLiteral("table %1 has no fields").arg(name);
    QSet<QString> seen;
    for (const FieldDef &f : fields) {
        if (!isValidName(f.name))
            return QStringLiteral("invalid field name '%1' in %2").arg(f.name, name);
        const QString key = f.name.toUpper();
        if (seen.contains(key))
            return QStringLiteral("field %1 twice in %2").arg(f.name, name);
        seen.insert(key);
        if (f.width < 1 || f.width > 65535)
            return QStringLiteral("field %1 of %2 has width %3").arg(f.name, name).arg(f.width);
        if (f.type == FieldType::Numeric && (f.decimals < 0 || f.decimals > 15))
            return QStringLiteral("field %1 of %2 has %3 decimals").arg(f.name, name).arg(f.decimals);
        if (f.since < 1)
            return QStringLiteral("field %1 of %2 has version %3").arg(f.name, name).arg(f.since);
    }
    QSet<QString> orderNames;
    for (const Order &o : orders) {
        if (!isValidName(o.name))
            return QStringLiteral("invalid order name '%1' in %2").arg(o.name, name);
        if (orderNames.contains(o.name.toUpper()))
            return QStringLiteral("order %1 twice in %2").arg(o.name, name);
        orderNames.insert(o.name.toUpper());
        if (o.keys.isEmpty())
            return QStringLiteral("order %1 of %2 has no keys").arg(o.name, name);
    }
    return {};
}

}  // namespace vmz::store
