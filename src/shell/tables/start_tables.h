#pragma once

#include "platform/store/field.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Definitions of the tables the start-up opens: the masters and the column map PP of
// ZNQC_SDBF, the print settings SEO of ZNQC_TDBF, the mix tables of ZNQC_MDBF, the
// specimen register of the local shipping database Qorv출하, and the chart scratch tables
// of the program folder. Each comes with the rows a new installation starts with.
//
// Widths and decimals are this system's choice where the data they hold does not fix them:
// codes as wide as their digits, names 40 bytes (20 for persons), kg/m³ quantities with one
// decimal, admixtures with two.
namespace vmz::tables {

struct TableSpec {
    store::TableDef def;
    QList<QVariantMap> seedRows;  // field name -> value, written when the table is created
};

// Database names.
inline const QString kMasterDb = QStringLiteral("ZNQC_SDBF");
inline const QString kTestDb = QStringLiteral("ZNQC_KDBF");
inline const QString kMixDb = QStringLiteral("ZNQC_MDBF");
inline const QString kPrintDb = QStringLiteral("ZNQC_TDBF");
inline const QString kShippingDb = QStringLiteral("Qorv출하");

// The tables a database of the start-up holds, in creation order (empty for others,
// ZNQC_KDBF among them: its tables belong to the test forms).
QList<TableSpec> databaseTables(const QString &database);

// One table by name (case-blind) among all of the start-up's tables, the chart scratch
// tables included; nullptr when none.
const TableSpec *tableSpec(QStringView table);

// The order a test form's table is read in: the trimmed document number ("idx_<table>"),
// ties by record number.
store::Order documentOrder(const QString &table);
// `def` with documentOrder declared when it has a docuno field and no order of those keys:
// declared orders get their index with the table's structure, not at a form's first open.
store::TableDef withDocumentOrder(store::TableDef def);

// The mix tables of table slots 50 to 69, in slot order ("MDESIGN" first).
QStringList mixSlotTables();

// Chart scratch tables, each a database file of the same name holding that one table:
// the templates lie in GRDBF/IMSI of the program folder; GR_CURVE, SA_CURVE, XRGRAPH and
// xrgraph1 are copied into GRDBF, im_xbar into PDBF.
QList<TableSpec> chartTemplates();

// The MDESIGN columns whose positions the column map PP keeps, with the PP column that
// keeps each: "SAND" -> "SAND", "ADM3" -> "ADM3", "G25" -> "g1". Empty for any other
// column, "SAND4" among them. `column` is compared in capitals.
QString columnMapField(QStringView column);

}  // namespace vmz::tables
