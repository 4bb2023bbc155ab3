#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The drivers of the document types that do not print one test document at a time:
//   prt_mdes   the specified mixes of the series mmsx (optionally the codes st_mde to
//              ed_mde) on the layout mdesign of the folder print, once, blank-form patch
//              only; clears st_mde and ed_mde afterwards;
//   prt_jaje   the material usage period s_tdate to e_tdate: JAJE1 the daily list filled
//              with blank rows to whole pages of 5, JAJEM the monthly summary row with the
//              differences ocha1-5, the errors er1-5 and the verdicts pa1-5 and j_pa; the
//              layout finame of the style folder, patched and shifted; finame is JAJE after;
//   prt_pyun   the strength sets of the current document (table slot 7) on PYUN of the
//              folder print, filled with blank rows to 30, 60 or 90 in the run only; the
//              page footer grows by top_margin before the margin shift;
//   prt_xrsd   the chart rows of table slot 8 of the period start_date to end_date, in date
//              order, on xrschart of the folder print;
//   prt_gxrsd  the same rows in stored order on ga_xrs, patched and shifted;
//   prt_gxgr   the chart documents of table slot 1 whose number begins with ddocuno on
//              XRS_GRAPH, patched and shifted;
//   prt_xgra   the X-R chart (XRS_GRAPH, page by page through the chart work's 그래프인쇄)
//              while his_gra is 0, else the histogram XRS_HISTO of the first chart document;
//              blank-form patch only; finame is XRSCHART after;
//   prt_dong1  the dynamic-load chart dong1_graph while dong_prin is 1 (or was never set),
//              else sl_graph, from the folder print whatever the style, patched and shifted,
//              for the first row of table slot 1, p_copy times.
// Working tables (IM_JAJE, JAJE_M, the chosen mixes) are query results of the run's own
// session: no other workstation or running copy sees them. Rows are chosen with bound
// values only.
namespace vmz::printing {

// JAJE1: rows a daily list prints, 5 at least, else the smallest multiple of 5 not below
// `rows` (7 -> 10, 10 -> 10, 11 -> 15, 0 -> 5).
int jajeFilledRows(int rows);

// PYUN: rows the standard-deviation sheet prints: 30, 60 or 90, the first not below
// `rows`; above 90 the rows themselves.
int pyunFilledRows(int rows);

// The judgement of one material of the material usage form (1 to 5), for a month or a day.
// While the counted stock `sce` is 0: difference and error 0 and the verdict six blanks.
// Otherwise ocha = ice - ce - sce and er = ocha / ice * 100 at 1 decimal (0.0 when ice is
// 0); material 1 fails on a negative error beyond gi1 or a non-negative one beyond gi2,
// materials 2 to 5 likewise with gi3 and gi4; an error on the side of a bound still 0 (both
// for an error of 0) gets six blanks too. `gi` holds gi1 to gi4.
struct MaterialJudgement {
    double ocha = 0;
    double er = 0;
    QString pa;
};
MaterialJudgement judgeMaterial(int material, double ice, double ce, double sce, const std::array<double, 4> &gi);

inline constexpr int kMaterials = 5;
using Materials = std::array<double, kMaterials>;

// One day of the material usage table JAJE.
struct JajeDay {
    double m3 = 0;
    QString man;
    std::array<double, 4> gi{};
    Materials jce{}, ice{}, ce{}, jance{}, sce{};
};

// The monthly summary JAJE_M of a period (its days in date order): m3, ice and ce summed;
// jce of the first day, jance and sce of the last; man and gi1-gi4 of the last day; each
// material judged (not against a bound still 0); j_pa "불합격" when any material fails, "합  격"
// when one passed and none failed, else "".
struct JajeMonth {
    double m3 = 0;
    QString man;
    std::array<double, 4> gi{};
    Materials jce{}, ice{}, ce{}, jance{}, sce{};
    std::array<MaterialJudgement, kMaterials> materials;
    QString j_pa;
};
JajeMonth jajeMonth(const std::vector<JajeDay> &days);

// The mix codes a mix table prints: every code of the series while st + ed is not above 0,
// else st to ed inclusive (5..0 chooses none, 0..12 the codes up to 12).
struct MixRange {
    double from = 0;
    double to = 0;
};
std::optional<MixRange> mixRange(double st, double ed);

void prt_mdes(int prt_view);
// prt_mdes with its preview zoomed (the live program) or not.
void prt_mdes(int prt_view, bool zoomPreview);
void prt_jaje(int prt_view);
void prt_pyun(int prt_view);
void prt_xrsd(int prt_view);
void prt_gxrsd(int prt_view);
void prt_gxgr(int prt_view);
void prt_xgra(int prt_view);
void prt_dong1(int prt_view);

// The chart work's 그래프인쇄 for prt_xgra: builds the X and R series of table slot 10 and
// runs the working layout once a page, in mode prt_view. Empty until that family installs
// it; prt_xgra then prints nothing and logs it.
std::function<void(int prtView)> &chartGraphPrinter();

// Puts prt_jaje, prt_mdes, prt_xrsd, prt_pyun and prt_hjb (report_driver.h) into printDrivers().
void installSpecialDrivers();

}  // namespace vmz::printing
