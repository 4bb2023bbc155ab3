#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The computations of the X-Rs control charts: the chart kinds and groupings, the normalised
// specification and the matching rules of the import, the preparation of a chart row, the
// statistics of the subgroup means (moving ranges, classes, Cp, limits), the pixel mapping of
// the work form's drawing and its inverse, the moving of a point, and the generator of chart
// data to a target. Pure functions; random numbers come from the `Uniform` handed in (the
// forms pass documents::uniformSource(), tests a seeded sequence).
namespace vmz::concrete {

// A uniform random number in [0, 1), drawn afresh at each call.
using Uniform = std::function<double()>;

// Chart kinds (nnum1): 1 slump, 2 air content, 3 fineness modulus, 4 compressive strength.
enum ChartKind { kSlumpChart = 1, kAirChart = 2, kFinenessChart = 3, kStrengthChart = 4 };

struct ChartKindInfo {
    QString status;  // "슬럼프 관리도" ...
    QString name;    // pj: "슬럼프", "공기량", "조립율", "압축강도"
    QString unit;    // cj: "mm", "%", " ", "MPa"
    QString title;   // the work form's title label ("압축강도관리도")
};
// Kinds 1 to 4; empty otherwise.
std::optional<ChartKindInfo> chartKindInfo(int kind);

struct GroupingInfo {
    QString status;   // the document form's status text ("규격별")
    QString column;   // its column button ("2.규격별")
    QString example;  // the item a choice writes ("25-21-120")
    QString mask;     // the item box's input mask ("xx-xx-xxx"; "" for grouping 1)
    QString title;    // the work form's title label ("골재/스럼프별" for 5)
};
// Groupings 1 to 7; empty otherwise.
std::optional<GroupingInfo> groupingInfo(int grouping);

// Barred pairs: kinds 1 to 3 with grouping 1, and fineness modulus with any grouping but 3.
bool chartPairBarred(int kind, int grouping);

// Decimals d of a chart kind's values and subgroup means: 2 for fineness modulus, else 1.
int chartDecimals(int kind);
// Decimals of the class width and the class midpoints: 3 for fineness modulus, else 2.
int classDecimals(int kind);

// The normalised specification of a result's specification `type` (maximum aggregate size,
// strength, slump joined by hyphens): size (first two characters), "-", strength (the two
// characters ending before the second hyphen, leading blanks removed, right-aligned in 4),
// "-", slump (at most three characters after the second hyphen; a value below 25 is
// centimetres and becomes value × 10 right-aligned in 3; 25 or more stays as written).
// "25-21-120" -> "25-  21-120", "25-24-8" -> "25-  24- 80", "25-24-80" -> "25-  24-80".
// A text without a second hyphen keeps its size and strength and has no slump part.
QString normalisedSpecification(const QString &type);

// The seven matching rules of the import, one per grouping, over a result's trimmed
// normalised specification G, its first 28-day strength and the trimmed inspection item I
// (for the specification rule I normalised as G is). Texts are compared as prefixes (G
// begins with I).
enum class MatchRule {
    FirstStrength,  // 1: s281 > 0
    Specification,  // 2: G equals I
    AggregateSize,  // 3: G[0..2) equals I[0..2)
    Slump,          // 4: value of G's last 3 characters = value of I's first 3
    SizeSlump,      // 5: G[0..2) + G's last 3 without leading blanks equals I
    SizeStrength,   // 6: G[0..2) + G[3..7) without leading blanks equals I
    Strength,       // 7: G[3..7) trimmed equals I
};
std::optional<MatchRule> matchRuleOf(int grouping);
// Whether a result belongs to the chart. `item` is the inspection item as the chart holds it
// (for MatchRule::Specification already normalised).
bool resultMatches(MatchRule rule, const QString &g, double s281, const QString &item);

// The fields of a chart row the preparation reads.
struct ChartRowReadings {
    QString g;
    double s281 = 0, s282 = 0, s283 = 0;
    double sl = 0, s1 = 0, s2 = 0, s3 = 0;
    double air = 0, a1 = 0, a2 = 0, a3 = 0;
    double fm1 = 0, fm2 = 0, fm3 = 0;
};

// What the preparation writes into a chart row: xave always; the charted values and their
// mean only when one of the three is above 0 (otherwise the row keeps its former ones).
struct PreparedChartRow {
    double xave = 0;
    std::optional<std::array<double, 3>> charted;
    double xxave = 0;
};
// xave = (s281 + s282 + s283)/3 at 1 decimal when s282 is not 0, else s281. The charted
// values by kind and grouping: strength by grouping 1 each as a percentage of the nominal
// strength (characters 4 to 7 of g; 0 charts nothing), strength otherwise s281-s283,
// fineness modulus fm1-fm3, air air (a1 when air is 0), a2, a3, slump sl (s1 when sl is 0),
// s2, s3; a barred pair charts nothing. xxave = their sum / the count above 0, to d.
// Example: 25.5, 26.1, 0 of "25-  24-150" by grouping 1 -> 106.25, 108.75, 0, xxave 107.5.
PreparedChartRow prepareChartRow(int kind, int grouping, const ChartRowReadings &row);

// The subgroup mean the drawing takes: the mean of the values above 0 at d decimals; empty
// when none is above 0 (the row keeps its mean).
std::optional<double> drawnMean(int kind, const std::array<double, 3> &values);

// The Cp verdict texts, each 20 bytes in CP949, trailing blanks included.
QString cpVerdictText(double cp);

// What the statistics take besides the means.
struct ChartLimits {
    double upper = 0;  // specification limits (0: not given)
    double lower = 0;
    double coefficient1 = 0;  // 계수1 (X chart)
    double coefficient2 = 0;  // 계수2 (moving-range chart)
};

struct ChartStatistics {
    int n = 0;
    std::vector<double> ranges;  // moving ranges, one per mean, unrounded; the first is 0
    double mean = 0, maximum = 0, minimum = 0;
    double deviation = 0;  // population form, divisor n, unrounded
    double rBar = 0;       // Σ ranges / (n − 1) at d decimals; 0 for n < 2
    int classes = 1;
    double classWidth = 0;   // at classDecimals; 0 with one class
    double firstLower = 0;   // lower bound of class 1
    std::vector<int> counts; // one per class; their sum is n (every mean is counted)
    std::optional<double> cp;       // 2 decimals; empty without a limit or with s1 0
    QString cpText;                 // "" when cp is empty
    std::optional<double> variation;  // V %, unrounded; empty when the mean is 0
    std::optional<double> premium;    // empty with V or a denominator not above 0
    double ucl = 0, lcl = 0, rUcl = 0;            // kept: mean at 1 decimal ± 계수1·R̄; 계수2·R̄
    double shownUcl = 0, shownLcl = 0;            // shown: unrounded mean ± 계수1·R̄
};
// The statistics of subgroup means in point order. `typedClasses` (above 0) replaces the class
// count √n (the "구간수" the user typed, at most 30). Fewer than two classes, or all means
// equal, give one class holding every mean. A mean not above the first class's lower bound
// counts in class 1, one above the last class's upper bound in the last. An empty list gives
// n 0 and nothing else.
ChartStatistics chartStatistics(int kind, const std::vector<double> &means, const ChartLimits &limits,
                                int typedClasses = 0);

// The work form's drawing, in form pixels: the plot box x 10..790, y 10..150, centre line
// y 80. step = 780 / (N − 1) (0 for one point), scale = 140 / (2 (max − min)) pixels per unit
// (70 when all means are equal, so the points lie on the centre line).
struct ChartGeometry {
    int points = 0;
    double step = 0;
    double scale = 0;
    double mean = 0;
};
// The drawing's scale: 70 pixels (half the box) for the larger of the means' range
// (maximum − minimum) and 1.1 × 계수1 × R̄, so that every mean and both control limits lie
// inside the box; 70 when both are 0 (a flat chart).
ChartGeometry chartGeometry(const ChartStatistics &stats, double coefficient1 = 0);
// The values of the vertical scale at the box's top, quarter, centre, three-quarter and
// bottom lines (y 10, 45, 80, 115, 150), at the kind's class decimals.
struct ScaleMark {
    double y = 0;
    QString value;
};
std::vector<ScaleMark> scaleMarks(const ChartGeometry &geometry, int kind);
// Point k (1..N) of `value`: (10 + (k − 1)·step, 80 − (value − mean)·scale).
QPointF chartPixel(const ChartGeometry &geometry, int k, double value);
// The y of the control-limit lines: 80 ∓ 계수1·R̄·scale.
double limitOffset(const ChartGeometry &geometry, double coefficient1, double rBar);
// A histogram class of the drawing: its label row y = 300 + 15·q, midpoint text (5 wide),
// the count text "(c)" and the bar length (700 / (N − 1))·count + 5 (0 for an empty class;
// with one point the bar is 5 + 700·count).
struct HistogramRow {
    int y = 0;
    QString midpoint;
    QString count;
    double barLength = 0;
};
std::vector<HistogramRow> histogramRows(int kind, const ChartStatistics &stats);

// The inverse of chartPixel for a press on the surface: point number ((x − 10)/step rounded)
// + 1 (1 with one point) and new mean (80 − y)/scale + mean at 1 decimal. Empty before any
// chart was drawn (no points).
struct PressedPoint {
    int point = 0;
    double mean = 0;
};
std::optional<PressedPoint> pressedPoint(const ChartGeometry &geometry, QPointF pixel);

// New values of a moved point around its new mean X, and the row's mean: slump values lowered
// to multiples of 0.5, strength values whole numbers; the mean at 0 decimals (strength),
// lowered to a multiple of 0.5 (slump) or at d.
struct ChartValues {
    std::array<double, 3> values{};
    double mean = 0;
};
ChartValues movedPointValues(int kind, double x, const Uniform &random);

// The generator: deviations from the target mean M for n subgroups with variation coefficient
// b %, every third positive, balanced to sum 0 (to d decimals each before balancing).
std::vector<double> generatorDeviations(int kind, double m, int n, double b, const Uniform &random);
// The three values of a generated subgroup X = M + D (each case sums to 3X before rounding;
// more than 3 from X: X − f + 1, X − 2, X + f + 1 with f = random + 2), mean at d; strength
// values snapped to a load reading (snappedStrength) with their mean at 1 decimal.
ChartValues generatedSubgroup(int kind, double x, double d, const Uniform &random);
// A strength s as a load on a 10 cm cylinder (π as 3.14159) read to 0.1 gives back:
// 24.0 -> 23.9, 23.9 -> 23.9, 24.1 -> 24.1.
double snappedStrength(double s);
// One generated set: the subgroups in point order; `deviations`, when given, takes the
// balanced deviations of the subgroups.
std::vector<ChartValues> generatedSet(int kind, double m, int n, double b, const Uniform &random,
                                      std::vector<double> *deviations = nullptr);

// The generator's test: target ≤ deviation ≤ target + 0.2 (compared at 2 decimals) and Cp at
// least the target Cp; a set without Cp fails.
bool generatedSetAccepted(const ChartStatistics &stats, double targetDeviation, double targetCp);

// Up to `tries` sets until one passes generatedSetAccepted with the statistics of its means;
// the last set stays when none passes.
struct GeneratedChart {
    std::vector<ChartValues> set;
    std::vector<double> deviations;  // of the set kept
    int tries = 0;
    bool accepted = false;
};
GeneratedChart generateChart(int kind, double m, int n, double b, const ChartLimits &limits, double targetDeviation,
                             double targetCp, const Uniform &random, int tries = 999);

}  // namespace vmz::concrete
