#include "aggregate/water_density_table.h"

#include "documents/limit_tables.h"
#include "platform/text/number_text.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vmz::aggregate {
namespace {

const QString kTable = QStringLiteral("GUNI_MIL");
const QString kSeedFile = QStringLiteral("water_density.json");

}  // namespace

store::TableDef guniMilTableDef()
{
    return store::TableDef(kTable, {store::FieldDef::numeric(QStringLiteral("ondo"), 5, 1),
                                    store::FieldDef::numeric(QStringLiteral("unit_wt"), 7, 5)});
}

QList<WaterDensityRow> readWaterDensitySeed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw store::StoreError(QStringLiteral("%1: 물의 밀도 자료 파일을 열 수 없습니다").arg(path));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw store::StoreError(QStringLiteral("%1: %2").arg(path, error.errorString()));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("table")).toString() != kTable)
        throw store::StoreError(QStringLiteral("%1: %2 의 자료가 아닙니다").arg(path, kTable));
    QList<WaterDensityRow> rows;
    for (const QJsonValue &row : root.value(QStringLiteral("rows")).toArray()) {
        const QJsonObject o = row.toObject();
        rows.push_back({text::leadingNumber(o.value(QStringLiteral("ondo")).toString()),
                        text::leadingNumber(o.value(QStringLiteral("unit_wt")).toString())});
    }
    return rows;
}

bool ensureGuniMilTable(store::Session &session, const QString &database, const QString &seedFolder)
{
    const std::shared_ptr<store::Database> db = session.databasePtr(database);
    if (!db)
        throw store::StoreError(QStringLiteral("%1: 열린 데이터베이스가 아닙니다").arg(database));
    if (db->hasTable(kTable))
        return false;
    const QList<WaterDensityRow> rows = readWaterDensitySeed(QDir(seedFolder).filePath(kSeedFile));
    try {
        db->createTable(guniMilTableDef());
    } catch (const store::StoreError &) {
        if (db->hasTable(kTable))  // another workstation created it meanwhile
            return false;
        throw;
    }
    store::Cursor seed(db, kTable, QStringLiteral("GUNI_MIL_SEED"), store::Buffering::Table);
    for (const WaterDensityRow &row : rows) {
        seed.append();
        seed.setValue(u"ondo", row.ondo);
        seed.setValue(u"unit_wt", row.unit_wt);
    }
    const store::CommitResult done = seed.commit();
    if (!done.ok())
        throw store::StoreError(QStringLiteral("%1: 물의 밀도 자료를 저장하지 못했습니다 %2").arg(kTable, done.error));
    return true;
}

QList<WaterDensityRow> openGuniMil(store::Session &session)
{
    const QString database = QStringLiteral("ZNQC_KDBF");
    ensureGuniMilTable(session, database, documents::limitSeedFolder());
    closeGuniMil(session);
    store::Cursor &c = session.open(kWaterDensitySlot, database, kTable, kTable, store::Buffering::None);
    c.first();
    return waterDensityRows(c);
}

void closeGuniMil(store::Session &session)
{
    if (session.isOpen(kWaterDensitySlot))
        session.close(kWaterDensitySlot);
}

QList<qint64> guniMilRecnos(store::Session &session)
{
    const store::Cursor &c = session.slot(kWaterDensitySlot);
    QList<qint64> recnos;
    for (int pos = 0; pos < c.count(); ++pos)
        recnos << c.recnoAt(pos);
    return recnos;
}

QList<WaterDensityRow> waterDensityRows(const store::Cursor &table)
{
    QList<WaterDensityRow> rows;
    for (int pos = 0; pos < table.count(); ++pos) {
        const qint64 r = table.recnoAt(pos);
        rows.push_back({table.valueOf(r, u"ondo").toDouble(), table.valueOf(r, u"unit_wt").toDouble()});
    }
    return rows;
}

}  // namespace vmz::aggregate
