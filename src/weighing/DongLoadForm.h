#pragma once

#include "mix/mix_data.h"
#include "platform/ui/ribbon_window.h"
#include "weighing/dong_load_calc.h"

#include <QString>

#include <vector>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vmz::documents {
class DateBox;
}

// The daily dynamic-load error-rate screens 동하중관리 (batching line 1, top edge vtop + 80) and
// 동하중관리2 (line 2, top edge vtop): the period's batch records of the line read from the
// quality server (nhnd1), one row per day in im_dong1 (table slot 1), the water and cement
// chart data in the chart tables (slot 14 holding the cement one after a display), their
// statistics in the boxes and in the globals wavr_val … cmin_val (unrounded; the boxes show two
// decimals, the counts whole), and both daily series drawn in the form's coordinates. finame is
// "dong1_graph" while the screen is open and empty after it.
//
// Controls by object name: the date boxes 시작일자 and 종료일자, the grid `grid`, the
// statistics boxes W평균오차율, w데이타개수, W표준편차, W최대오차율, W최소오차율 and their C twins,
// the buttons 그래프표시, 그래프인쇄 and 닫기, the chart area `charts`.
namespace vmz::weighing {

class DongLoadCharts;

class DongLoadForm : public ui::RibbonWindow {
    Q_OBJECT
public:
    // `line` 1 or 2: the batching line the screen reads.
    explicit DongLoadForm(int line, QWidget *parent = nullptr);
    ~DongLoadForm() override;

    int line() const { return line_; }
    // "그래프표시": reads, computes, fills the grid, the chart tables and the boxes, and draws.
    void display();
    // "그래프 인쇄": the chart print dialog 동하중인쇄 once a display found days.
    void printCharts();

    // The screen's operations that no control runs; each is a form method by its name.
    // 그래프작성: the X-R charts of the displayed water and cement rates (moving ranges, 2.66).
    void 그래프작성();
    // 그래프인쇄표시: those charts' first page into the chart tables (X of water into the water
    // chart table, R into RGRAPH, X of cement into XRGRAPH1), then the chart print dialog;
    // "데이타가 없습니다!" before a display that found days.
    void 그래프인쇄표시();
    // w2오차표시, c2오차표시: the other drawing of the water or the cement rates on its band,
    // their moving ranges against their mean R̄.
    void w2오차표시();
    void c2오차표시();
    // 화면계산표시: the specified mix of the highlighted day (현레코드위치) recomputed as the
    // calculation basis recomputes its document's mix, with the log tdbf/CON_GAESAN.TXT; it
    // shows nothing. A day row names no mix: its code is the sno of the day's first batch
    // record in ipg1_data, its series the current one (mmsx, blank meaning "1"), as the batch
    // records carry none. Before a display, and for a code 0, nothing is looked up; a code the
    // series lacks runs no engine. Returns what was found and computed.
    mix::SpecifiedMixRun 화면계산표시();
    const XrChart &waterXr() const { return xr_[0]; }
    const XrChart &cementXr() const { return xr_[1]; }

    // What the last display found (empty before one or after one that found nothing).
    const std::vector<DayRate> &days() const { return days_; }
    // The screen charts as drawn.
    const ScreenChart &waterChart() const;
    const ScreenChart &cementChart() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void clearDisplay();
    void showStats(const char *prefix, const SeriesStats &s);
    void highlightRow(int row);
    void tell(const QString &text);

    int line_;
    documents::DateBox *start_ = nullptr;
    documents::DateBox *end_ = nullptr;
    QTableView *grid_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    DongLoadCharts *charts_ = nullptr;
    std::vector<DayRate> days_;
    XrChart xr_[2];  // water, cement
    bool closed_ = false;
};

// The tables of the screens: the period's batch rows, the day rows, the folder they live in
// (this copy's PDBF) and where the water series goes (XRGRAPH unless dong_prin is 0, slGRAPH
// then; the cement series to XRGRAPH1).
inline const QString kBatchTable = QStringLiteral("ipg1_data");
inline const QString kDayTable = QStringLiteral("im_dong1");
QString waterChartTable();

// Registers the two screens with the shell, the chart tables with the printing and the X-R
// chart pages as prt_xgra's graph printer.
void registerDongLoadForms();

}  // namespace vmz::weighing
