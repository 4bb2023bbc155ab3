#pragma once

// The plant's sales and quality databases and a batching panel's database on this machine:
// SQLite files reached through the SQLite ODBC driver, as the transfers reach the real ones.
#include "mix/transfer_formats.h"
#include "odbc_peer.h"

#include <QDate>

namespace vmz::test {

class OdbcPeer : public SqliteOdbcPeer {
public:
    using SqliteOdbcPeer::SqliteOdbcPeer;

    // A table with the columns of `columns`, numbers NUMERIC and texts TEXT; `extra` is
    // appended inside the parentheses (constraints).
    void createTable(const QString &name, const mix::ColumnValues &columns, const QString &extra = {})
    {
        QStringList defs;
        for (const auto &c : columns)
            defs << c.first + (c.second.typeId() == QMetaType::QString ? QStringLiteral(" TEXT")
                               : c.second.typeId() == QMetaType::QDate ? QStringLiteral(" DATE")
                                                                       : QStringLiteral(" NUMERIC"));
        if (!extra.isEmpty())
            defs << extra;
        exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, defs.join(QStringLiteral(", "))));
    }
};

// The sales database with ksms140 and the quality database with mdesign, every column the
// transfer writes.
inline void createPlantTables(OdbcPeer &sales, OdbcPeer &quality, const QString &qualityExtra = {})
{
    sales.createTable(QStringLiteral("ksms140"), mix::salesRow({}, QDate(2026, 1, 1)));
    quality.createTable(QStringLiteral("mdesign"), mix::qualityRow({}, {}), qualityExtra);
}

// A panel database: table B with the columns the panel program keeps (and one the system
// never touches).
inline void createPanelTable(OdbcPeer &panel)
{
    panel.exec(QStringLiteral("CREATE TABLE B (Sn INTEGER, Na TEXT, Tp TEXT, MTm TEXT, SoJa TEXT, Tm TEXT, "
                              "Dam TEXT, Wr TEXT, Own TEXT)"));
}

}  // namespace vmz::test
