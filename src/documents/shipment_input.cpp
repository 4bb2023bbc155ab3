#include "documents/shipment_input.h"

#include "documents/document_life.h"
#include "documents/document_number.h"
#include "documents/master_codes.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vmz::documents {

using shell::pv;
using store::Backend;
using store::Cursor;
using store::LockResult;

namespace {

constexpr int kCustomerSlot = 2;
constexpr int kCustomerCodeWidth = 4;

bool beginsWith(const QString &finame, QLatin1StringView prefix)
{
    return finame.startsWith(prefix, Qt::CaseInsensitive);
}

QString serialText(int serial)
{
    return QStringLiteral("%1").arg(serial, 2, 10, QLatin1Char('0'));
}

int serialOf(const QString &number)
{
    return int(text::leadingNumber(QStringView(number).mid(8, 2)));
}

QStringList textsOf(Backend &b, const QString &sql, const QVariantList &params)
{
    auto st = b.prepare(sql);
    st->bindAll(params);
    QStringList out;
    while (st->step())
        out << text::textOf(st->column(0));
    return out;
}

qint64 countOf(Backend &b, const QString &sql, const QVariantList &params)
{
    auto st = b.prepare(sql);
    st->bindAll(params);
    return st->step() ? st->column(0).toLongLong() : 0;
}

// The values of `values` that `def` has a field for, normalized, keyed by the field's name.
QVariantMap ownFields(const store::TableDef &def, const QVariantMap &values)
{
    QVariantMap out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (const store::FieldDef *f = def.field(it.key()))
            out.insert(f->name, f->normalize(it.value()));
    return out;
}

// Inserts one row with every field of `def` (blank where `values` has none). Returns its
// record number.
qint64 insertRow(Backend &b, const QString &table, const store::TableDef &def, const QVariantMap &values)
{
    const QVariantMap own = ownFields(def, values);
    QStringList cols, marks;
    QVariantList params;
    for (const store::FieldDef &f : def.fields) {
        cols << store::quoted(f.name);
        marks << QStringLiteral("?");
        params << (own.contains(f.name) ? own.value(f.name) : f.blank());
    }
    b.execute(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(store::quoted(table), cols.join(u','), marks.join(u',')),
              params);
    return b.lastInsertId();
}

void updateRow(Backend &b, const QString &table, const store::TableDef &def, qint64 recno, const QVariantMap &values)
{
    const QVariantMap own = ownFields(def, values);
    if (own.isEmpty())
        return;
    QStringList sets;
    QVariantList params;
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        sets << QStringLiteral("%1 = ?").arg(store::quoted(it.key()));
        params << it.value();
    }
    params << recno;
    b.execute(QStringLiteral("UPDATE %1 SET %2, _rev = _rev + 1 WHERE _recno = ?")
                  .arg(store::quoted(table), sets.join(u',')),
              params);
}

// Saves what the work table holds pending, so that the input's own transaction starts from
// stored rows. False when something stays pending (lock refused, conflict kept, failure).
bool nothingPending(Cursor &work)
{
    if (!work.hasPending())
        return true;
    return !saveTable(work).pendingLeft;
}

// Runs `body` inside a write transaction of the cursor's database. Returns false when the
// lock was refused (nothing written). A StoreError rolls back and passes on.
template <typename Fn>
bool inLockedTransaction(Cursor &cursor, Fn &&body)
{
    Backend &b = cursor.database().backend();
    if (b.beginWrite() == LockResult::Refused)
        return false;
    try {
        if (!body(b)) {
            b.rollback();
            return true;
        }
        if (b.commit() == LockResult::Refused)
            return false;
    } catch (...) {
        b.rollback();
        throw;
    }
    cursor.database().noteLocalWrite();
    return true;
}

void standOn(Cursor &work, qint64 recno)
{
    work.refresh();
    work.go(recno);
    pv().현레코드위치 = double(work.recno());
    pv().ddocuno = text::trimBoth(work.text(u"docuno"));
}

// The outcome of a locked insert: the day already full, the lock refused, or the cursor on
// the row `recno` with the numbers given.
InputResult insertOutcome(InputResult out, bool full, bool granted, Cursor &work, qint64 recno,
                          const QStringList &numbers)
{
    if (full) {
        out.status = InputResult::Status::DayFull;
        return out;
    }
    if (!granted) {
        out.status = InputResult::Status::LockRefused;
        return out;
    }
    standOn(work, recno);
    out.recno = work.recno();
    out.numbers = numbers;
    return out;
}

QString customerMatchSql(CustomerRule rule)
{
    QString sql = QStringLiteral("SELECT code, _recno FROM %1 WHERE _deleted = 0 AND vmz_prefix(vmz_trim(goname), ?)");
    if (rule == CustomerRule::NameAndSite)
        sql += QStringLiteral(" AND vmz_prefix(vmz_trim(hyname), ?)");
    return sql + QStringLiteral(" ORDER BY goname, _recno LIMIT 1");
}

bool findCustomer(Backend &b, const QString &table, CustomerRule rule, const QString &nap, const QString &hjang,
                  CustomerResult *out)
{
    QVariantList params{text::trimBoth(nap)};
    if (rule == CustomerRule::NameAndSite)
        params << text::trimBoth(hjang);
    auto st = b.prepare(customerMatchSql(rule).arg(store::quoted(table)));
    st->bindAll(params);
    if (!st->step())
        return false;
    out->code = text::trimRight(text::textOf(st->column(0)));
    out->recno = st->column(1).toLongLong();
    return true;
}

}  // namespace

// --- computations -------------------------------------------------------------------------

QList<double> lotVolumes(double shipped)
{
    if (shipped <= 150)
        return {shipped};
    QList<double> lots{150};
    for (double rest = shipped - 150; rest > 0; rest -= 150)
        lots << std::min(rest, 150.0);
    return lots;
}

QString lotText(double volume)
{
    return text::plainNumber(text::roundHalfAway(volume, 0));
}

double slumpOfType(const QString &type)
{
    const qsizetype first = type.indexOf(u'-');
    const qsizetype second = first < 0 ? -1 : type.indexOf(u'-', first + 1);
    return second < 0 ? 0 : text::leadingNumber(QStringView(type).mid(second + 1));
}

std::optional<QString> renumberedDocuno(const QString &current, const QString &dateKey, int count,
                                        const QStringList &others)
{
    const QString own = text::trimBoth(current);
    if (count >= 1 && count <= kMaxSerial) {
        const QString candidate = dateKey + serialText(count);
        if (own == candidate || !others.contains(candidate))
            return candidate;
    }
    if (own.size() == kDocunoWidth && own.startsWith(dateKey) && !others.contains(own))
        return own;
    int highest = 0;
    for (const QString &n : others)
        highest = std::max(highest, serialOf(n));
    if (highest + 1 > kMaxSerial)
        return std::nullopt;
    return dateKey + serialText(highest + 1);
}

std::optional<QString> addedDocuno(const QString &dateKey, int count, const QStringList &taken)
{
    if (count + 1 <= kMaxSerial) {
        const QString candidate = dateKey + serialText(count + 1);
        if (!taken.contains(candidate))
            return candidate;
    }
    int highest = 0;
    for (const QString &n : taken)
        highest = std::max(highest, serialOf(n));
    if (highest + 1 > kMaxSerial)
        return std::nullopt;
    return dateKey + serialText(highest + 1);
}

// --- customer lookup ------------------------------------------------------------------------

CustomerResult 거래처등록(Cursor &gorae, const QString &nap, const QString &hjang, CustomerRule rule)
{
    const QString table = gorae.tableName();
    const store::TableDef &def = gorae.definition();
    CustomerResult out;
    const bool granted = inLockedTransaction(gorae, [&](Backend &b) {
        if (findCustomer(b, table, rule, nap, hjang, &out)) {
            out.status = CustomerResult::Status::Found;
            if (rule == CustomerRule::Older)
                updateRow(b, table, def, out.recno, {{QStringLiteral("hyname"), hjang}});
            return true;
        }
        const QVariantMap names{{QStringLiteral("goname"), text::trimBoth(nap)},
                                {QStringLiteral("hyname"), text::trimBoth(hjang)}};
        if (rule != CustomerRule::Older && rule != CustomerRule::NameKept) {
            auto st = b.prepare(QStringLiteral("SELECT code, _recno FROM %1 WHERE _deleted = 0 AND vmz_trim(goname) = '' "
                                               "ORDER BY goname, _recno LIMIT 1")
                                    .arg(store::quoted(table)));
            if (st->step()) {
                out.status = CustomerResult::Status::FreeRowUsed;
                out.code = text::trimRight(text::textOf(st->column(0)));
                out.recno = st->column(1).toLongLong();
                st.reset();
                updateRow(b, table, def, out.recno, names);
                return true;
            }
        }
        const std::optional<QString> code = nextCode(
            textsOf(b, QStringLiteral("SELECT code FROM %1 WHERE _deleted = 0").arg(store::quoted(table)), {}),
            kCustomerCodeWidth);
        if (!code) {
            out.status = CustomerResult::Status::Full;
            out.code.clear();
            return false;
        }
        QVariantMap row = names;
        out.code = *code;
        row.insert(QStringLiteral("code"), out.code);
        out.recno = insertRow(b, table, def, row);
        out.status = CustomerResult::Status::Added;
        return true;
    });
    if (!granted) {
        out = CustomerResult{};
        out.status = CustomerResult::Status::LockRefused;
        findCustomer(gorae.database().backend(), table, rule, nap, hjang, &out);
    }
    gorae.refresh();
    if (out.recno > 0)
        gorae.go(out.recno);
    return out;
}

// --- the inputs -------------------------------------------------------------------------------

InputResult fillFromShipment(Cursor &work, Cursor &gorae, const ShipmentRow &order, const QString &finame)
{
    InputResult out;
    out.customer = 거래처등록(gorae, order.nap, order.hjang, CustomerRule::NameAndSite);
    if (!work.onRow()) {
        out.status = InputResult::Status::NoDocument;
        return out;
    }
    const qint64 recno = work.recno();
    if (!nothingPending(work) || !work.go(recno)) {
        out.status = InputResult::Status::LockRefused;
        return out;
    }
    const bool bltest = beginsWith(finame, QLatin1StringView("BLTEST"));
    QVariantMap values;
    if (!bltest) {
        values.insert(QStringLiteral("nap_code"), out.customer.code);
        values.insert(QStringLiteral("nap"), order.nap);
    }
    if (!bltest && !beginsWith(finame, QLatin1StringView("AIR")))
        values.insert(QStringLiteral("hjang"), order.hjang);
    values.insert(QStringLiteral("sno"), text::leadingNumber(order.sno));
    values.insert(QStringLiteral("type"), order.type);
    if (beginsWith(finame, QLatin1StringView("STREP")))
        values.insert(QStringLiteral("출하량"), order.ch);

    const QString dateField = beginsWith(finame, QLatin1StringView("BAEHAPSU")) || beginsWith(finame, QLatin1StringView("STREP"))
                                  ? QStringLiteral("tdate")
                                  : QStringLiteral("cdate");
    const QString table = store::quoted(work.tableName());
    const store::TableDef &def = work.definition();
    const QString current = work.text(u"docuno");
    const QDate day = work.hasField(dateField) ? work.date(dateField) : QDate();
    const bool granted = inLockedTransaction(work, [&](Backend &b) {
        if (day.isValid()) {
            const QString key = text::dateKey(day);
            const int count = int(countOf(
                b, QStringLiteral("SELECT count(*) FROM %1 WHERE _deleted = 0 AND %2 = ?").arg(table, store::quoted(dateField)),
                {day}));
            const QStringList others = textsOf(
                b,
                QStringLiteral("SELECT vmz_trim(docuno) FROM %1 WHERE _deleted = 0 AND _recno <> ? "
                               "AND substr(vmz_trim(docuno), 1, 8) = ?")
                    .arg(table),
                {recno, key});
            if (const auto number = renumberedDocuno(current, key, count, others))
                values.insert(QStringLiteral("docuno"), *number);
        }
        updateRow(b, work.tableName(), def, recno, values);
        return true;
    });
    if (!granted) {
        out.status = InputResult::Status::LockRefused;
        return out;
    }
    standOn(work, recno);
    out.recno = work.recno();
    out.numbers << text::trimBoth(work.text(u"docuno"));
    return out;
}

InputResult addInspections(Cursor &work, Cursor &gorae, const ShipmentRow &order, const QString &mmsx)
{
    InputResult out;
    out.customer = 거래처등록(gorae, order.nap, QString(), CustomerRule::NameOnly);
    if (!nothingPending(work)) {
        out.status = InputResult::Status::LockRefused;
        return out;
    }
    const QString key = text::dateKey(order.date);
    const QString table = store::quoted(work.tableName());
    const store::TableDef &def = work.definition();
    QStringList numbers;
    qint64 last = 0;
    bool full = false;
    const bool granted = inLockedTransaction(work, [&](Backend &b) {
        const QString takenSql = QStringLiteral("SELECT vmz_trim(docuno) FROM %1 WHERE _deleted = 0 "
                                                "AND substr(vmz_trim(docuno), 1, 8) = ?")
                                     .arg(table);
        for (double lot : lotVolumes(order.ch)) {
            const QStringList taken = textsOf(b, takenSql, {key});
            const auto number = addedDocuno(key, int(taken.size()), taken);
            if (!number) {
                full = true;
                return false;
            }
            const QVariantMap row{{QStringLiteral("docuno"), *number},
                                  {QStringLiteral("tdate"), order.date},
                                  {QStringLiteral("cdate"), order.date},
                                  {QStringLiteral("nap_code"), out.customer.code},
                                  {QStringLiteral("nap"), order.nap},
                                  {QStringLiteral("hjang"), order.hjang},
                                  {QStringLiteral("sno"), text::leadingNumber(order.sno)},
                                  {QStringLiteral("type"), order.type},
                                  {QStringLiteral("msx"), mmsx},
                                  {QStringLiteral("tno"), key},
                                  {QStringLiteral("lot"), lotText(lot)}};
            last = insertRow(b, work.tableName(), def, row);
            numbers << *number;
        }
        return true;
    });
    return insertOutcome(std::move(out), full, granted, work, last, numbers);
}

InputResult addNumberedRow(Cursor &work, const QDate &date, const QVariantMap &values)
{
    InputResult out;
    if (!nothingPending(work)) {
        out.status = InputResult::Status::LockRefused;
        return out;
    }
    const QString key = text::dateKey(date);
    const store::TableDef &def = work.definition();
    QString number;
    qint64 recno = 0;
    bool full = false;
    const bool granted = inLockedTransaction(work, [&](Backend &b) {
        const QStringList taken = textsOf(b,
                                          QStringLiteral("SELECT vmz_trim(docuno) FROM %1 WHERE _deleted = 0 "
                                                         "AND substr(vmz_trim(docuno), 1, 8) = ?")
                                              .arg(store::quoted(work.tableName())),
                                          {key});
        const auto n = addedDocuno(key, int(taken.size()), taken);
        if (!n) {
            full = true;
            return false;
        }
        number = *n;
        QVariantMap row = values;
        row.insert(QStringLiteral("docuno"), number);
        recno = insertRow(b, work.tableName(), def, row);
        return true;
    });
    return insertOutcome(std::move(out), full, granted, work, recno, {number});
}

QStringList carriedMoistureFields()
{
    QStringList f;
    for (int g = 1; g <= 3; ++g)
        for (int s = 1; s <= 3; ++s)
            f << QStringLiteral("g%1s%2").arg(g).arg(s);
    for (int s = 1; s <= 3; ++s)
        for (int g = 1; g <= 3; ++g)
            f << QStringLiteral("s%1g%2").arg(s).arg(g);
    for (int i = 1; i <= 3; ++i)
        f << QStringLiteral("ps%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        f << QStringLiteral("pg%1").arg(i);
    return f;
}

InputResult registerBySpecification(Cursor &work, Cursor &gorae, const QList<ShipmentRow> &groups,
                                    const std::function<void()> &recompute)
{
    InputResult out;
    QVariantMap carried;
    if (work.onRow())
        for (const QString &f : carriedMoistureFields())
            if (work.hasField(f))
                carried.insert(f, work.value(f));
    const store::TableDef &def = work.definition();
    for (const ShipmentRow &g : groups) {
        const CustomerResult customer = 거래처등록(gorae, g.nap, g.hjang, CustomerRule::NameAndSite);
        out.customer = customer;
        if (!nothingPending(work))
            continue;
        QVariantMap row = carried;
        row.insert(QStringLiteral("docuno"), text::dateKey(g.date) + QStringLiteral("01"));
        row.insert(QStringLiteral("nap_code"), customer.code);
        row.insert(QStringLiteral("nap"), g.nap);
        row.insert(QStringLiteral("hjang"), g.hjang);
        row.insert(QStringLiteral("sno"), text::leadingNumber(g.sno));
        row.insert(QStringLiteral("type"), g.type);
        for (const QString &d : newDocumentDateFields())
            row.insert(d, g.date);
        qint64 recno = 0;
        const bool granted = inLockedTransaction(work, [&](Backend &b) {
            recno = insertRow(b, work.tableName(), def, row);
            return true;
        });
        if (!granted)
            continue;
        standOn(work, recno);
        out.recno = work.recno();
        out.numbers << row.value(QStringLiteral("docuno")).toString();
        if (recompute)
            recompute();
    }
    return out;
}

InputResult addImportedDocument(Cursor &work, const QDate &day, const QVariantMap &values)
{
    InputResult out;
    if (!nothingPending(work)) {
        out.status = InputResult::Status::LockRefused;
        return out;
    }
    const QString key = text::dateKey(day);
    const QString table = store::quoted(work.tableName());
    const store::TableDef &def = work.definition();
    qint64 recno = 0;
    QString number;
    bool full = false;
    const bool granted = inLockedTransaction(work, [&](Backend &b) {
        const QStringList taken = textsOf(b,
                                          QStringLiteral("SELECT vmz_trim(docuno) FROM %1 WHERE _deleted = 0 "
                                                         "AND substr(vmz_trim(docuno), 1, 8) = ?")
                                              .arg(table),
                                          {key});
        const auto n = addedDocuno(key, int(taken.size()), taken);
        if (!n) {
            full = true;
            return false;
        }
        number = *n;
        QVariantMap row = values;
        row.insert(QStringLiteral("docuno"), number);
        recno = insertRow(b, work.tableName(), def, row);
        return true;
    });
    return insertOutcome(std::move(out), full, granted, work, recno, {number});
}

InputResult addRegisterRow(Cursor &work, const ShipmentRow &order)
{
    InputResult out;
    if (!nothingPending(work)) {
        out.status = InputResult::Status::LockRefused;
        return out;
    }
    const QString key = text::dateKey(order.date);
    const QString table = store::quoted(work.tableName());
    const store::TableDef &def = work.definition();
    qint64 recno = 0;
    QString number;
    bool full = false;
    const bool granted = inLockedTransaction(work, [&](Backend &b) {
        const int count = int(countOf(b, QStringLiteral("SELECT count(*) FROM %1 WHERE _deleted = 0 AND cdate = ?").arg(table),
                                      {order.date}));
        const QStringList taken = textsOf(b,
                                          QStringLiteral("SELECT vmz_trim(docuno) FROM %1 WHERE _deleted = 0 "
                                                         "AND substr(vmz_trim(docuno), 1, 8) = ?")
                                              .arg(table),
                                          {key});
        const auto n = addedDocuno(key, count, taken);
        if (!n) {
            full = true;
            return false;
        }
        number = *n;
        recno = insertRow(b, work.tableName(), def,
                          {{QStringLiteral("docuno"), number},
                           {QStringLiteral("slump"), slumpOfType(order.type)},
                           {QStringLiteral("hyun"), order.hjang},
                           {QStringLiteral("saho"), order.nap},
                           {QStringLiteral("sno"), text::leadingNumber(order.sno)},
                           {QStringLiteral("type"), order.type},
                           {QStringLiteral("tdate"), order.date},
                           {QStringLiteral("cdate"), order.date}});
        return true;
    });
    return insertOutcome(std::move(out), full, granted, work, recno, {number});
}

InputResult addFromOlderSource(Cursor &work, Cursor &gorae, int mode, const QVariantMap &source, const QString &finame)
{
    InputResult out;
    if (source.isEmpty()) {
        out.status = InputResult::Status::NoOrder;
        return out;
    }
    auto src = [&source](const char *name) { return source.value(QString::fromUtf8(name)); };
    const QVariant dateValue = src(mode == 0 ? "일자" : "date");
    const QDate when = dateValue.typeId() == QMetaType::QDate ? dateValue.toDate()
                                                               : text::dateFromText(text::textOf(dateValue));
    if (!when.isValid()) {
        out.status = InputResult::Status::NoOrder;
        return out;
    }
    QVariantMap copy;
    if (work.last())
        copy = rowValues(work);
    copy.remove(QStringLiteral("docuno"));
    const NewDocument made = addDocument(work, when, copy);
    switch (made.status) {
    case NewDocument::Status::Added:
        break;
    case NewDocument::Status::DayFull:
        out.status = InputResult::Status::DayFull;
        return out;
    default:
        out.status = InputResult::Status::LockRefused;
        return out;
    }
    const qint64 recno = made.recno;
    QVariantMap values;
    const bool fieldMix = beginsWith(finame, QLatin1StringView("HJBHAP")) || beginsWith(finame, QLatin1StringView("NHJBHAP"));
    if (mode == 0) {
        const QString nap = text::textOf(src("납품처"));
        const QString site = text::textOf(src("현장명"));
        out.customer = 거래처등록(gorae, nap, site, CustomerRule::Older);
        values.insert(QStringLiteral("nap"), nap);
        values.insert(QStringLiteral("nap_code"), out.customer.code);
        if (fieldMix) {
            values.insert(QStringLiteral("hjang"), site);
            values.insert(QStringLiteral("sno"), text::leadingNumber(text::textOf(src("code"))));
        }
        if (beginsWith(finame, QLatin1StringView("DONG")) && !beginsWith(finame, QLatin1StringView("DONGJ")))
            values.insert(QStringLiteral("m3"), 6);
    } else {
        values.insert(QStringLiteral("msx"), pv().mmsx.text());
        values.insert(QStringLiteral("type"), src("type"));
        values.insert(QStringLiteral("sno"), text::leadingNumber(text::textOf(src("sno"))));
        if (beginsWith(finame, QLatin1StringView("DONG")) || beginsWith(finame, QLatin1StringView("WCON"))) {
            const char *pairs[][2] = {{"go1", "g1"}, {"go2", "g2"}, {"sa1", "s1"}, {"sa2", "s2"}, {"ce1", "c1"},
                                      {"ce2", "c2"}, {"ce3", "c3"}, {"wa1", "w1"}, {"wa2", "w2"}, {"ae1", "ad1"},
                                      {"ae2", "ad2"}, {"ae3", "ad3"}, {"ae4", "ad4"}, {"ae5", "ad5"}, {"m3", "m3"}};
            for (const auto &p : pairs)
                values.insert(QString::fromLatin1(p[0]), src(p[1]));
        }
        const char *moisture[] = {"sms1", "sms2", "smg1", "smg2"};
        const char *into[] = {"ps1", "ps2", "pg1", "pg2"};
        const bool pyo1 = beginsWith(finame, QLatin1StringView("PYO1"));
        for (int i = 0; i < 4; ++i)
            values.insert(pyo1 ? QStringLiteral("p%1").arg(i + 1) : QString::fromLatin1(into[i]), src(moisture[i]));
    }
    const bool granted = inLockedTransaction(work, [&](Backend &b) {
        updateRow(b, work.tableName(), work.definition(), recno, values);
        return true;
    });
    standOn(work, recno);
    out.recno = work.recno();
    out.numbers << made.docuno;
    if (!granted)
        out.status = InputResult::Status::LockRefused;
    return out;
}

// --- the programs the pages call ------------------------------------------------------------------

namespace {

bool callOn(QObject *form, const QString &holder, const QString &member, const QString &method)
{
    if (!form)
        return false;
    QObject *h = form->objectName() == holder ? form : form->findChild<QObject *>(holder);
    if (!h)
        return false;
    if (QObject *m = h->findChild<QObject *>(member); m && ui::callFormMethod(m, method))
        return true;
    return ui::callFormMethod(h, method) || ui::callFormMethod(h, member + QLatin1Char('.') + method);
}

QString customerPickerOf(const QString &finame)
{
    return beginsWith(finame, QLatin1StringView("STREP")) || beginsWith(finame, QLatin1StringView("HJBHAP"))
               ? QStringLiteral("현장명11")
               : QStringLiteral("현장명1");
}

QObject *workForm()
{
    return pv().form_name.object();
}

}  // namespace

void refreshCustomerPicker(QObject *form, const QString &pickerName)
{
    callOn(form, pickerName, QStringLiteral("납품처번호"), QStringLiteral("init"));
}

bool validateMixCode(QObject *form)
{
    return callOn(form, QStringLiteral("배합명1"), QStringLiteral("순번"), QStringLiteral("valid"));
}

InputResult data_입력1(store::Session &session)
{
    const ShipmentRow *order = t1_chul().current();
    if (!order || !session.isOpen(kWorkSlot) || !session.isOpen(kCustomerSlot))
        return InputResult{InputResult::Status::NoOrder, {}, {}, 0};
    const QString finame = pv().finame.text();
    const ShipmentRow chosen = *order;
    InputResult out = fillFromShipment(session.slot(kWorkSlot), session.slot(kCustomerSlot), chosen, finame);
    session.select(kWorkSlot);
    QObject *form = workForm();
    if (!beginsWith(finame, QLatin1StringView("BLTEST")) && !beginsWith(finame, QLatin1StringView("NHJBHAP")))
        refreshCustomerPicker(form, customerPickerOf(finame));
    if (out.ok() && form) {
        ui::callFormMethod(form, QStringLiteral("initGrid"));
        ui::callFormMethod(form, QStringLiteral("화면계산표시"));
    }
    return out;
}

InputResult data_입력2(store::Session &session, QObject *form)
{
    if (!session.isOpen(kWorkSlot) || !session.isOpen(kCustomerSlot))
        return InputResult{InputResult::Status::NoOrder, {}, {}, 0};
    InputResult out = registerBySpecification(session.slot(kWorkSlot), session.slot(kCustomerSlot), t1x_chul().rows(),
                                              [form, &session] {
                                                  session.select(kWorkSlot);
                                                  ui::callFormMethod(form, QStringLiteral("initGrid"));
                                                  ui::callFormMethod(form, QStringLiteral("화면계산표시"));
                                              });
    session.select(kWorkSlot);
    return out;
}

InputResult data_입력3(store::Session &session)
{
    const ShipmentRow *order = t1_chul().current();
    if (!order || !session.isOpen(kWorkSlot))
        return InputResult{InputResult::Status::NoOrder, {}, {}, 0};
    const ShipmentRow chosen = *order;
    InputResult out = addRegisterRow(session.slot(kWorkSlot), chosen);
    session.select(kWorkSlot);
    if (out.ok())
        ui::callFormMethod(workForm(), QStringLiteral("initGrid"));
    return out;
}

InputResult data_입력4(store::Session &session)
{
    const ShipmentRow *order = t1_chul().current();
    if (!order || !session.isOpen(kWorkSlot) || !session.isOpen(kCustomerSlot))
        return InputResult{InputResult::Status::NoOrder, {}, {}, 0};
    const ShipmentRow chosen = *order;
    InputResult out = addInspections(session.slot(kWorkSlot), session.slot(kCustomerSlot), chosen, pv().mmsx.text());
    session.select(kWorkSlot);
    QObject *form = workForm();
    refreshCustomerPicker(form, QStringLiteral("현장명1"));
    if (out.ok() && form) {
        ui::callFormMethod(form, QStringLiteral("initGrid"));
        if (!validateMixCode(form))
            ui::callFormMethod(form, QStringLiteral("화면계산표시"));
    }
    return out;
}

InputResult data_입력(store::Session &session, int mode, const QVariantMap &source, const QString &programFolder)
{
    const QDir kdbf(QDir(programFolder).filePath(QStringLiteral("kdbf")));
    auto present = [&kdbf](const char *name) { return QFileInfo::exists(kdbf.filePath(QString::fromLatin1(name) + QStringLiteral(".db"))); };
    const bool filesPresent = mode == 0 ? present("HYUN") : present("GUBUN1") && present("GUBUN2");
    if (!filesPresent || source.isEmpty() || !session.isOpen(kWorkSlot) || !session.isOpen(kCustomerSlot))
        return InputResult{InputResult::Status::NoOrder, {}, {}, 0};
    InputResult out = addFromOlderSource(session.slot(kWorkSlot), session.slot(kCustomerSlot), mode, source,
                                         pv().finame.text());
    session.select(kWorkSlot);
    if (QObject *form = workForm()) {
        ui::callFormMethod(form, QStringLiteral("init"));
        ui::callFormMethod(form, QStringLiteral("initGrid"));
    }
    return out;
}

}  // namespace vmz::documents
