#include "mix/import_link.h"

#include "mix/mix_data.h"
#include "platform/net/odbc_link.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "platform/text/number_text.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace vmz::mix {

namespace {

const QStringList &customerColumns()
{
    static const QStringList columns{
        QStringLiteral("mix_no"), QStringLiteral("SCODE"),      QStringLiteral("spec_completed"),
        QStringLiteral("spec_size"), QStringLiteral("spec_fck"), QStringLiteral("spec_slump"),
        QStringLiteral("Wb"),     QStringLiteral("sa"),         QStringLiteral("g40"),
        QStringLiteral("g25"),    QStringLiteral("g20"),        QStringLiteral("s1"),
        QStringLiteral("s2"),     QStringLiteral("s3"),         QStringLiteral("c1"),
        QStringLiteral("c2"),     QStringLiteral("c3"),         QStringLiteral("c4"),
        QStringLiteral("w1"),     QStringLiteral("w2"),         QStringLiteral("w3"),
        QStringLiteral("AD1"),    QStringLiteral("AD2"),        QStringLiteral("AD1NO"),
        QStringLiteral("AD2NO")};
    return columns;
}

const QStringList &misrColumns()
{
    static const QStringList columns{
        QStringLiteral("코드"), QStringLiteral("배합구분"), QStringLiteral("g1"),  QStringLiteral("g2"),
        QStringLiteral("g3"),   QStringLiteral("s1"),       QStringLiteral("s2"),  QStringLiteral("s3"),
        QStringLiteral("c1"),   QStringLiteral("hn1"),      QStringLiteral("hn2"), QStringLiteral("w1"),
        QStringLiteral("w2"),   QStringLiteral("ad1"),      QStringLiteral("ad2"), QStringLiteral("ad3")};
    return columns;
}

// Runs a read and maps each row's values to `names`, in the select list's order.
bool readRows(int handle, const QString &sql, const QVariantList &params, const QStringList &names,
              QList<QVariantMap> *rows, QSqlError *error)
{
    QSqlQuery q(net::odbcConnection(handle));
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant &p : params)
            q.addBindValue(p);
        ok = q.exec();
    }
    if (!ok) {
        if (error)
            *error = q.lastError();
        return false;
    }
    QList<QVariantMap> read;
    while (q.next()) {
        QVariantMap row;
        for (qsizetype i = 0; i < names.size(); ++i)
            row.insert(names[i], q.value(static_cast<int>(i)));
        read << row;
    }
    *rows = read;
    return true;
}

void write(store::Cursor &c, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (c.hasField(it.key()))
            c.setValue(it.key(), it.value());
    }
}

// Marks every row of the cursor's filter deleted.
void removeAll(store::Cursor &c)
{
    c.first();
    while (c.onRow())
        c.remove();
}

// Inserts `values` (MDESIGN or MDATA field names; others are passed over) as a new row of
// the table `def` describes, inside the caller's transaction.
void insertRow(store::Backend &b, const store::TableDef &def, const QVariantMap &values)
{
    QStringList cols, marks;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const store::FieldDef *f = def.field(it.key());
        if (!f)
            continue;
        cols << store::quoted(f->name);
        marks << QStringLiteral("?");
        params << f->normalize(it.value());
    }
    b.execute(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                  .arg(store::quoted(def.name), cols.join(u','), marks.join(u',')),
              params);
}

void deleteSeries(store::Backend &b, const QString &table, const QString &mmsx)
{
    b.execute(QStringLiteral("UPDATE %1 SET _deleted = 1, _rev = _rev + 1 WHERE _deleted = 0 AND %2")
                  .arg(store::quoted(table), seriesCondition()),
              {seriesNumber(mmsx)});
}

}  // namespace

bool readCustomerRows(int handle, std::optional<int> mixNo, QList<QVariantMap> *rows, QSqlError *error)
{
    const QString columns = customerColumns().join(QStringLiteral(", "));
    if (mixNo)
        return readRows(handle,
                        QStringLiteral("SELECT %1 FROM md_raw_materials WHERE mix_no = ? AND SCODE < 10000 "
                                       "ORDER BY SCODE")
                            .arg(columns),
                        {*mixNo}, customerColumns(), rows, error);
    return readRows(handle, QStringLiteral("SELECT %1 FROM md_raw_materials ORDER BY SCODE").arg(columns), {},
                    customerColumns(), rows, error);
}

bool readMisrRows(int handle, QList<QVariantMap> *rows, QSqlError *error)
{
    QStringList select;
    for (const QString &c : misrColumns())
        select << QStringLiteral("s.") + c;
    select << QStringLiteral("k.규격");
    const QString sql = QStringLiteral("SELECT %1 FROM 시방배합 s LEFT JOIN 규격 k ON k.코드 = s.코드 "
                                       "WHERE s.배합구분 = 1")
                            .arg(select.join(QStringLiteral(", ")));
    if (!readRows(handle, sql, {}, misrColumns() + QStringList{QStringLiteral("규격")}, rows, error))
        return false;
    // 코드 is a text: ordered by its value, not as text ("9" before "10").
    std::stable_sort(rows->begin(), rows->end(), [](const QVariantMap &a, const QVariantMap &b) {
        return text::roundHalfAway(text::leadingNumber(a.value(QStringLiteral("코드")).toString()), 0)
               < text::roundHalfAway(text::leadingNumber(b.value(QStringLiteral("코드")).toString()), 0);
    });
    return true;
}

ImportWrite storeCustomerMixes(store::Cursor &mdesign, store::Cursor &mdata, const QList<QVariantMap> &rows,
                               const QString &mmsx, int listNumber, CustomerMixKind kind, CustomerImport import)
{
    ImportWrite out;
    // What the user typed is stored first, on its own; the import starts only on a clean table.
    for (store::Cursor *c : {&mdesign, &mdata}) {
        if (c->hasPending() && commitMixTable(*c) != CommitOutcome::Done && c->hasPending()) {
            out.status = ImportWrite::Status::LockRefused;
            return out;
        }
    }
    if (&mdesign.database() != &mdata.database()) {
        out.status = ImportWrite::Status::Failed;
        out.error = QStringLiteral("배합표와 배합명 표가 한 데이타베이스에 있지 않습니다.");
        return out;
    }
    // The mixes in source order; one mix: a repeated SCODE overwrites the row it made.
    QList<QVariantMap> mixes;
    QHash<double, qsizetype> made;  // code -> its place in `mixes`
    for (const QVariantMap &source : rows) {
        const QVariantMap values = customerMixRow(source, mmsx, listNumber, import);
        const double code = values.value(QStringLiteral("code")).toDouble();
        if (import == CustomerImport::OneMix && made.contains(code)) {
            QVariantMap &earlier = mixes[made.value(code)];
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                earlier.insert(it.key(), it.value());
            continue;
        }
        made.insert(code, mixes.size());
        mixes << values;
    }

    // One transaction: the series' mixes and its MDATA row are replaced together or not at all.
    store::Database &db = mdesign.database();
    store::Backend &b = db.backend();
    try {
        if (b.inTransaction() || b.beginWrite() == store::LockResult::Refused) {
            out.status = ImportWrite::Status::LockRefused;
            return out;
        }
        if (!mixes.isEmpty()) {
            deleteSeries(b, mdesign.tableName(), mmsx);
            for (const QVariantMap &values : mixes)
                insertRow(b, mdesign.definition(), values);
        }
        deleteSeries(b, mdata.tableName(), mmsx);
        insertRow(b, mdata.definition(),
                  {{QStringLiteral("msx"), seriesKey(mmsx)},
                   {QStringLiteral("mname"), importedSeriesName(import, kind, mmsx)}});
        if (b.commit() == store::LockResult::Refused) {
            out.status = ImportWrite::Status::LockRefused;
            return out;
        }
    } catch (const store::StoreError &e) {
        b.rollback();
        out.status = ImportWrite::Status::Failed;
        out.error = e.message();
        return out;
    }
    db.noteLocalWrite();
    setSeriesFilter(mdesign, mmsx);
    mdesign.refresh();
    mdata.refresh();
    out.rows = int(mixes.size());
    return out;
}

int storeMisrMixes(store::Cursor &mdesign, const QList<QVariantMap> &rows, const QString &mmsx)
{
    setSeriesFilter(mdesign, mmsx);
    removeAll(mdesign);
    int appended = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        mdesign.append();
        write(mdesign, misrMixRow(rows[i], mmsx));
        ++appended;
        if (i + 1 < rows.size()
            && rows[i + 1].value(QStringLiteral("코드")).toString() == rows[i].value(QStringLiteral("코드")).toString())
            ++i;
    }
    return appended;
}

}  // namespace vmz::mix
