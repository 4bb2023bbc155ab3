#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <functional>

namespace vmz::store {
class Cursor;
}
namespace vmz::documents {
class TestForm;
}

// The steps the product inspection and the process log share when they take values from
// other tests into the current row of table slot 1.
namespace vmz::concrete {

inline constexpr int kChartSlot = 9;
// The tooltip of the tick boxes that take values from the chart rows.
inline const QString kChartImportTip = QStringLiteral("이곳을 클릭 하면 관리도 데이타를 불러 옵니다!!!");
inline constexpr int kUnitWeightSlot = 20;

// The chart row the user picks among the chart rows (XBAR, opened shared in table slot 9
// when it is not open there) whose tdate is the current row's: the list `title` of
// list_data. No row of that date: "해당일자 데이타가 없습니다!" and nullptr. Returns slot 9
// standing on the chosen row; slot 1 is selected again.
store::Cursor *pickChartRow(documents::TestForm &form, const QString &title);

// How an import writes a field of the current row (the form's setField).
using FieldWriter = std::function<void(QStringView field, const QVariant &value)>;

// The unit-weight import: the document (CUNIT, opened shared in table slot 20 when it is not
// open there) whose trimmed number is the trimmed ddocuno (`prefix`: begins with it), else
// the one the user picks among those of the current row's tdate (list_data "중간검사
// 성적서"); its slump (the number of its text sl), air, chloride ave and temperature on go
// into sl, air, yum and ondo through `write`, and finishImport ends it. An empty list
// writes nothing.
void importUnitWeight(documents::TestForm &form, bool prefix, const FieldWriter &write);

// The mean of `prefix`1 to `prefix`3 of the current row over those that are not 0, rounded
// to one decimal (0 when none is): the mean slump ("s") or air content ("a") of a chart row.
double chartMean(const store::Cursor &row, const char *prefix);

// The end of an import: one save, "데이타 입력완료!" only when it went through (a refused lock
// shows "저장 대기" on the form instead), and the boxes show the row. No recompute.
void finishImport(documents::TestForm &form);

}  // namespace vmz::concrete
