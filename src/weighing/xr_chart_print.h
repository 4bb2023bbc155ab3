#pragma once

// 그래프인쇄, the X-R chart pages of the control-chart work, for prt_xgra (which has copied
// XRS_GRAPH into the working layout): the points of table slot 10 (xxave, rr) in pages of 31;
// for each page the X chart into gen1 of the first row of slot 14 (XRGRAPH) and the R chart
// into that of slot 16 (RGRAPH), each table cut to that one row, then one run of the working
// layout over the page's points (their docuno and tdate under the charts) in mode `prtView`
// (2 preview, else the printer). The limits use the global 계수1 (0 when it was never set).
// Without points the page prints with empty charts and the global XRS_NODATA saying so (it
// is empty otherwise); a chart table not open prints nothing; slot 16 is left selected and
// both tables hold the last page.
namespace vmz::weighing {

void printXrChartPages(int prtView);

}  // namespace vmz::weighing
