/*
 * Opens the table of weighing limits, filling it from a JSON seed when it has to be made, and
 * turns its current row into a Tolerances value. The table definition and the seed reader both
 * take their field names from limitFields(), so a new table has a column for each seeded value.
 * readTolerances() builds the same names itself and has to stay in step with that list.
 */
#include "weighing/weighing_tolerances.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vmz::weighing {
namespace {

QStringList limitFields()
{
    QStringList f;
    for (const char *side : {"ar", "al"})
        for (int i = 1; i <= kItemCount; ++i)
            f << QString::fromLatin1(side) + QString::number(i);
    return f;
}

QVariantMap seedRow(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(QStringLiteral("%1: 기준치 자료 파일을 열 수 없습니다").arg(path));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()
        || doc.object().value(QStringLiteral("table")).toString() != kToleranceTable)
        throw store::StoreError(QStringLiteral("%1: %2 의 자료가 아닙니다").arg(path, kToleranceTable));
    const QJsonObject row = doc.object().value(QStringLiteral("rows")).toArray().at(0).toObject();
    QVariantMap values;
    // The seed keeps its numbers as JSON strings: a field that is missing, or is a bare JSON
    // number, reads as an empty string and so becomes 0.
    for (const QString &field : limitFields())
        values.insert(field, row.value(field).toString().toDouble());
    return values;
}

}  // namespace

store::TableDef toleranceTableDef()
{
    QList<store::FieldDef> fields;
    for (const QString &name : limitFields())
        fields << store::FieldDef::numeric(name, 5, 1);
    // The upper tolerances of the admixture rows 24 to 27 of the older library, beyond the
    // weighing items; nothing here reads them.
    for (int i = kItemCount + 1; i <= 27; ++i)
        fields << store::FieldDef::numeric(QStringLiteral("ar%1").arg(i), 5, 1);
    return store::TableDef(kToleranceTable, fields);
}

store::Cursor &openTolerances(store::Session &session, const QString &programFolder, const QString &seedFolder)
{
    const QString folder = QDir(programFolder).filePath(QStringLiteral("kdbf"));
    QDir().mkpath(folder);
    store::Database &db = session.openDatabase(folder, kToleranceTable, store::OpenMode::CreateIfMissing);
    if (!db.hasTable(kToleranceTable)) {
        // Read before the table is made: if the seed is unreadable this throws while the table is
        // still absent, so a later call tries again instead of finding an empty table.
        const QVariantMap seed = seedRow(QDir(seedFolder).filePath(kToleranceSeed));
        db.ensureTable(toleranceTableDef());
        store::Cursor fill(session.databasePtr(kToleranceTable), kToleranceTable, {}, store::Buffering::Table);
        fill.append();
        for (auto it = seed.cbegin(); it != seed.cend(); ++it)
            fill.setValue(it.key(), it.value());
        if (fill.commit().status != store::CommitStatus::Done)
            throw store::StoreError(QStringLiteral("%1: lock refused").arg(kToleranceTable));
    } else {
        db.ensureTable(toleranceTableDef());
    }
    // The caller's selected slot is remembered here and put back once the limits are open.
    const int selected = session.selected();
    store::Cursor &c = session.open(kToleranceSlot, db, kToleranceTable, kToleranceAlias, store::Buffering::Table);
    c.first();
    session.select(selected);
    return c;
}

Tolerances readTolerances(const store::Cursor &dong1)
{
    Tolerances t;
    if (!dong1.onRow())
        return t;
    t.present = true;
    for (int i = 1; i <= kItemCount; ++i) {
        // Fields count from 1, the arrays from 0: ar1 goes to upper[0], al23 to lower[22].
        t.upper[size_t(i - 1)] = dong1.number(QStringLiteral("ar%1").arg(i));
        t.lower[size_t(i - 1)] = dong1.number(QStringLiteral("al%1").arg(i));
    }
    return t;
}

}  // namespace vmz::weighing
