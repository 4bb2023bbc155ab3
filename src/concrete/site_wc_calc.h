#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <optional>
#include <vector>

// The site water-cement analysis of sampled truck loads: the water correction and the errors
// of one load, the strength statistics and the strength-C/W line of a period, the points and
// axes of its chart, and the document a load's ticked plant batches make.
namespace vmz::concrete {

// Material slots of a load, in this order: G1, G2, S1, S2, S3, C1, C2, C3, W1, W2, AD1, AD2,
// AD3 (index 0 to 12). Quantities in kg.
inline constexpr int kSiteSlots = 13;
using SiteSlots = std::array<double, kSiteSlots>;

enum class WaterCorrection {
    BySlump,     // 1.2 % of the base water per cm of slump above the nominal one
    ByMoisture,  // the sands' measured surface moisture against the one the panel applied
};

// What the recompute reads of one document (fields of WSACHK).
struct SiteLoad {
    QString type;       // specification text; its last three characters give the nominal slump
    double m3 = 0;      // volume of the load
    double sl = 0;      // measured slump, mm
    double pyo = 0, ipa = 0;  // S1, S2 surface moisture the panel applied, %
    double ps1 = 0, ps2 = 0;  // S1, S2 surface moisture measured, %
    SiteSlots su{};     // weighed sums su1 to su13
    SiteSlots si{};     // set sums si1 to si13
};

// One slot's row of the first page.
struct SiteSlotRow {
    double set = 0;      // merged set quantity S(k)
    double weighed = 0;  // merged weighed quantity W(k)
    // With S(k) 0 all three are 0. Otherwise A(k); S(k) − A(k) at whole kg; (S(k) − A(k)) /
    // S(k) × 100 at 2 decimals (stored as PA1 to PA13): positive when less went in than set.
    double actual = 0, error = 0, errorPercent = 0;
};

struct SiteRecompute {
    double nominalSlump = 0;  // mm
    double correction = 0;    // q, kg of water moved from the sand slot to the water slot
    std::array<SiteSlotRow, kSiteSlots> rows{};
    SiteSlots actual{};       // A(1) to A(13) whatever S(k) is: the public array H2_SIBANG
    std::optional<double> setWc;     // S(9) / S(6) × 100 unrounded; empty when S(6) is 0
    std::optional<double> actualWc;  // A(9) / W(6) × 100 unrounded; empty when W(6) is 0
    double wc1 = 0;  // actualWc at 1 decimal, 0 without it
    double sa1 = 0;  // the specified s/a at 1 decimal
};

// The nominal slump of a specification: the number in the last three characters of the
// trimmed text ("25-24-150" -> 150, "25-24- 80" -> 80).
double nominalSlump(const QString &type);

// The recompute of a document with the specified mix's W/C and s/a (%); empty when m3 is 0
// (nothing is then computed). Examples: type 25-24-150, sl 180, su9 150, pyo 5 by slump give
// q = 3 × 0.012 × 142.857 = 5.143; su3 800, ps1 6, pyo 4 by moisture give q = 16.
std::optional<SiteRecompute> siteRecompute(const SiteLoad &load, WaterCorrection mode, double specifiedSa);

// One row of MDESIGN as the recompute looks it up.
struct SpecifiedMix {
    double msx = 0;
    QString code;
    double wc = 0, sa = 0;
};
// The row of series `msx` whose code is `sno`, else the series' first row; nullptr when the
// series has none.
const SpecifiedMix *specifiedMix(const QList<SpecifiedMix> &mixes, double msx, const QString &sno);

// xave of a document: the mean of s281, s282, s283 over those tested (not 0) at 1 decimal;
// 0 when none is.
double siteStrengthMean(double s281, double s282, double s283);

// --- the period ------------------------------------------------------------------------

struct SitePeriodRow {
    double wc1 = 0;   // field W/C, %
    double xave = 0;  // 28-day mean strength, MPa
};

struct SiteFit {
    int n = 0;        // rows with wc1 and xave above 0
    double slope = 0;     // B at 3 decimals
    double meanX = 0, meanY = 0;  // x̄ and ȳ at 3 decimals
    double intercept = 0;         // A = ȳ − x̄·B, unrounded
};

struct SiteAnalysis {
    int n = 0;        // rows of the period
    double avr = 0;   // mean of xave over every row
    double stDev = 0; // its standard deviation, divisor n
    // V = ST_DEV / AVR × 100; HAL2 = 1 / (1 − 1.732·V/100); HAL1 the larger of 0.85 / (1 −
    // 3·V/100) and HAL2. All empty when AVR is 0; a factor is empty when its denominator is
    // not above 0 (HAL1 so when its first term is).
    std::optional<double> variation, hal1, hal2;
    // The fit of xave on x = 100 / wc1 (3 decimals), x², x·y rounded to 3 decimals before
    // adding; empty with fewer than two rows or Sxx of 0.
    std::optional<SiteFit> fit;
    QString formula;  // v_wc1, empty without a fit
};

// The analysis of a period's rows in table order; empty without rows (nothing changes).
// Strengths 20 and 30: AVR 25, ST_DEV 5, V 20, HAL2 1.530, HAL1 2.125.
std::optional<SiteAnalysis> siteAnalysis(const QList<SitePeriodRow> &rows);

// "W/C비공식:F28=" B in 5 characters with 1 decimal "x C/W +" A in 6 with 1 decimal:
// B 20, A −15 -> "W/C비공식:F28= 20.0x C/W + -15.0".
QString siteFormula(double slope, double intercept);

// --- the chart -------------------------------------------------------------------------

struct SiteChartPoint {
    double wc = 0;  // x: W/C, %
    double rr = 0;  // y: strength, MPa
};

struct SiteChartAxis {
    double min = 0, max = 0;
    double major = 5, minor = 1;
};

struct SiteChart {
    QList<SiteChartPoint> points;  // every row of the period, by W/C ascending (ties keep their order)
    SiteChartAxis x, y;
    // TAB + W/C in 5 characters with 2 decimals per point, CR LF; TAB + strength in 5 with 1
    // decimal per point, CR LF.
    QByteArray dataText;
};

// The chart of a period's rows (zeros included). x from the integer part of the first W/C
// − 5 to that of the last + 5; y from the last point's strength lowered to a multiple of 5
// − 5 to the first point's lowered strength + 5: (40, 35) and (50, 25) give 35–55 and 20–40.
// Empty without rows.
std::optional<SiteChart> siteChart(const QList<SitePeriodRow> &rows);

// The straight trend line y = slope·x + intercept over the points by least squares;
// empty with fewer than two points or all at one x.
struct SiteTrend {
    double slope = 0, intercept = 0;
};
std::optional<SiteTrend> siteTrend(const QList<SiteChartPoint> &points);

// --- the plant batch import -------------------------------------------------------------

// The register time HHMM, with or without a colon ("0930", "9:30"), as minutes after
// midnight: the number in its first two characters × 60 + the number in its last two.
int registerMinutes(const QString &time);
// The batches that may belong to the load: the register time ± 5 minutes (565 to 575 for
// 9:30).
struct MinuteWindow {
    int from = 0, to = 0;
};
MinuteWindow registerWindow(const QString &time);

// What the import takes of the chosen register row.
struct RegisterRow {
    QString hyun, cman;
    double slump = 0;
    double str281 = 0, str282 = 0, str283 = 0;
};

// The fields of a new WSACHK document (docuno aside) from the batch rows of one plant line as
// the work tables hold them (lower-cased columns, `chk` the tick), in list order, the set
// rows joined to the weighed ones by `bno` (none for plant line 2). The first ticked row
// gives msx, sno, type, cno, time, cdate and the panel's settings (pyo, ipa, ps1, ps2 from
// sms1, sms2; pg1, pg2 from smg1, smg2) and the crossed 5 mm values (g1s1, g2s2 from the
// sands' residues s1g1, s2g2; s1g1, s2g2 from the gravels' passings g1s1, g2s2); every
// ticked row adds its m3 and quantities to su1 to su13 (S3 0) and its set row to si1 to
// si13. Empty when no row is ticked.
std::optional<QVariantMap> siteImport(const QList<QVariantMap> &weighed, const QList<QVariantMap> &set,
                                      const RegisterRow &reg);

}  // namespace vmz::concrete
