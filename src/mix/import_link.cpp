#include "mix/import_link.h"

#include "mix/mix_data.h"
#include "platform/net/odbc_link.h"
#include "platform/store/cursor.h"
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

// Commits the import's pending rows; anything but Done drops them, so that nothing of the
// import is stored and the cursor shows the table as it is.
ImportWrite::Status commitImport(store::Cursor &c, QString *error)
{
    const store::CommitResult r = c.commit();
    if (r.ok())
        return ImportWrite::Status::Done;
    c.revert();
    c.refresh();
    if (r.status == store::CommitStatus::LockRefused)
        return ImportWrite::Status::LockRefused;
    *error = r.status == store::CommitStatus::Conflict
                 ? QStringLiteral("다른 곳에서 먼저 고친 배합이 있습니다.")
                 : r.error;
    return ImportWrite::Status::Failed;
}

// Runs `edit` on `c` under table buffering (the cursor's own pending edits committed first)
// and commits it; the cursor's buffering comes back afterwards.
template <typename EditFn>
ImportWrite::Status inOneCommit(store::Cursor &c, QString *error, EditFn &&edit)
{
    const store::Buffering buffering = c.buffering();
    if (c.hasPending()) {
        const CommitOutcome before = commitMixTable(c);
        if (before == CommitOutcome::Waiting)
            return ImportWrite::Status::LockRefused;
    }
    c.setBuffering(store::Buffering::Table);
    edit();
    const ImportWrite::Status status = commitImport(c, error);
    c.setBuffering(buffering);
    return status;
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
    setSeriesFilter(mdesign, mmsx);
    if (!rows.isEmpty()) {
        out.status = inOneCommit(mdesign, &out.error, [&] {
            removeAll(mdesign);
            QHash<double, qint64> made;  // code -> the row this import made for it
            for (const QVariantMap &source : rows) {
                const QVariantMap values = customerMixRow(source, mmsx, listNumber, import);
                const double code = values.value(QStringLiteral("code")).toDouble();
                if (import == CustomerImport::OneMix && made.contains(code) && mdesign.go(made.value(code))) {
                    write(mdesign, values);
                    continue;
                }
                made.insert(code, mdesign.append());
                write(mdesign, values);
            }
        });
        if (out.status != ImportWrite::Status::Done)
            return out;
        out.rows = mdesign.count();
    }
    setSeriesFilter(mdata, mmsx);
    const ImportWrite::Status named = inOneCommit(mdata, &out.error, [&] {
        removeAll(mdata);
        mdata.append();
        mdata.setValue(u"msx", seriesKey(mmsx));
        mdata.setValue(u"mname", importedSeriesName(import, kind, mmsx));
    });
    if (named == ImportWrite::Status::Done)
        out.status = ImportWrite::Status::Done;
    else if (!rows.isEmpty())
        out.status = ImportWrite::Status::NameNotStored;
    else
        out.status = named;
    if (out.status == ImportWrite::Status::NameNotStored && out.error.isEmpty())
        out.error = QStringLiteral("다른 작업자가 표를 쓰고 있습니다.");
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
