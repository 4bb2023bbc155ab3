/*
 * Builds the definition of the chart-row table, its fields and one order, and has a database
 * create the table from it.
 */
#include "concrete/chart_rows.h"

#include "platform/store/store.h"

namespace vmz::concrete {

store::TableDef xbarTableDef()
{
    using store::FieldDef;
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::character("g", 20)};
    // Appends numbered fields to f, so the sequence of calls sets the field order: stem "s28" from
    // 1 to 3 gives s281, s282, s283.
    const auto values = [&f](const char *stem, int from, int to, int width) {
        for (int i = from; i <= to; ++i)
            f << FieldDef::numeric(QString::fromUtf8(stem) + QString::number(i), width, 2);
    };
    values("s28", 1, 3, 7);
    f << FieldDef::numeric("sl", 7, 2);
    values("s", 1, 3, 7);
    f << FieldDef::numeric("air", 6, 2);
    values("a", 1, 3, 6);
    values("fm", 1, 3, 6);
    f << FieldDef::numeric("xave", 7, 2);
    values("ss28", 1, 3, 8);
    f << FieldDef::numeric("xxave", 8, 2);
    // The print buffer in chart_work.cpp starts from this definition and drops its orders, so a
    // field changed here changes there too.
    return store::TableDef(QStringLiteral("XBAR"), f,
                           {store::Order::byFields({QStringLiteral("docuno"), QStringLiteral("tdate"), QStringLiteral("g")},
                                                   false, QStringLiteral("XRS_IDX"))});
}

void ensureXbarTable(store::Database &database)
{
    database.ensureTable(xbarTableDef());
}

}  // namespace vmz::concrete
