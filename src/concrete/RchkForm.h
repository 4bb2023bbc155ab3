#pragma once

#include "documents/TestForm.h"

#include <QStringList>

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::concrete {

// The table `RCHK` of ZNQC_KDBF, one row per sampled delivery, the rows of a document
// sharing docuno: the header (tdate, cdate, tno, lot, mix msx/sno/type and its copy g,
// customer nap_code/nap, site hjang, tester and confirmer), plant line bp, truck cno, time
// ctime, the readings ondo, sl, air, yum, the row's limits z1 (from type), sh1, z2, sh2, z3,
// the strengths s71-s73 and s281-s283 with their mean texts av7 and av28, the test dates
// date7 and date28, the verdict pan, the remark bigo and the lot quantity gumlot.
store::TableDef rchkTableDef();
void ensureRchkTable(store::Database &database);

// What a printed row carries beside its fields: the item verdicts of slump, air, 28-day
// strength and chloride, and row_on, "1" on the document's own rows (blank on the rows
// that fill the page, whose time "2459" and truck "9999" the layout does not print).
inline const QStringList kRchkPrintColumns = {QStringLiteral("pan_sl"), QStringLiteral("pan_air"),
                                              QStringLiteral("pan_str"), QStringLiteral("pan_yum"),
                                              QStringLiteral("row_on")};
// Judges one gathered row of the print's working copy as the recompute judges the current
// row: z1, av7, av28, date7, date28, pan and the columns of kRchkPrintColumns.
void judgeRchkPrintRow(store::Cursor &row);

// The product inspection report `rchk` ("제품검사성적", title "제품검사 성적서"), a multi-row
// document: each row is judged on its own when it is recomputed (labels Label15 slump,
// Label19 air, Label13 28-day strength, Label22 chloride, Label23 overall; pan stored), and
// every row of a document is judged again when it prints (the working copy's columns
// pan_sl, pan_air, pan_str, pan_yum beside pan).
//
// Imports into the current row, each ending in one save and "데이타 입력완료!" only when the
// save went through (no recompute): Check8 the unit-weight document of the same number
// (else one picked from the day's), Check7 / Check6 the mean slump / air of a chart row of
// the day, Check3 its three 28-day strengths, Check1 a row of the specimen register of the
// day (a pick window that Esc cancels). "연속입력" adds a row to the document; the tab
// "P:출하현황" makes documents from a shipment, one per lot of at most 150 m³.
class RchkForm : public documents::TestForm {
    Q_OBJECT
public:
    explicit RchkForm(store::Session &session, QWidget *parent = nullptr);

    // The imports, as their tick boxes run them.
    void data_load();
    enum class ChartValue { Slump, Air, Strengths };  // Check7, Check6, Check3
    void chartImport(ChartValue value);
    void registerImport();
    // "새로고침": the table read again, the last row current.
    void 새로고침();

protected:
    void compute() override;
    void clearResults() override;
    void openAuxiliaryTables() override;

private:
    void buildHeader();
    void buildReadings(int top);
};

}  // namespace vmz::concrete
