#pragma once

#include <QString>

#include <array>

// The compressive-strength certificate (`strep`) and the specimen register's certificate
// import (`gcre`): set means, windows and verdicts. Pure functions over the readings.
namespace vmz::concrete {

// The certificate's verdict words: "합   격" (three blanks) and "불합격".
inline const QString kCertificatePass = QStringLiteral("합   격");
inline const QString kCertificateFail = QStringLiteral("불합격");

// The windows the certificate judges by when its criterion boxes are left blank (report
// values hu_sl1, gi_air, gi_air1, gi_yum).
inline constexpr double kSlumpWindow = 25;
inline constexpr double kNominalAir = 4.5;
inline constexpr double kAirWindow = 1.5;
inline constexpr double kChlorideLimit = 0.3;

// The windows of one certificate: slump tolerance (mm), nominal air and its tolerance (%),
// chloride limit (kg/m3).
struct CertificateLimits {
    double slumpWindow = kSlumpWindow;
    double air = kNominalAir;
    double airWindow = kAirWindow;
    double chloride = kChlorideLimit;
};
// The windows typed into the certificate (gi_sl1, gi_a, gi_a1, gi_y); each one left at 0 takes
// its default above: typed 2.0 and 0.5 judge air from 1.5 to 2.5 %.
CertificateLimits certificateLimits(double gi_sl1, double gi_a, double gi_a1, double gi_y);

// A specification text "25-24-150": maximum aggregate size, nominal strength (a lower-case
// "h" before it, as in "25-h4.5-150", is read as a blank) and nominal slump. Each part is
// read as the number it begins with; `judgeable` is false for a text with fewer than two
// "-", which then gives no nominal strength nor slump to judge against.
struct CertificateSpec {
    QString agg;          // the text before the first "-" (the whole text without one)
    double strength = 0;  // gi_k
    double slump = 0;     // gi_sl
    bool judgeable = false;
};
CertificateSpec certificateSpec(const QString &type);

// The caption of the slump criterion: the nominal slump as a whole number right-aligned
// in 10 characters, then "± ", the tolerance and " ㎜" ("       150± 25 ㎜"); empty when the
// nominal slump is not given (a blank limit shows and prints nothing).
QString slumpCriterionText(double nominalSlump, double window = kSlumpWindow);

// One certificate's readings; 0 stands for a measurement not made.
struct CertificateReadings {
    std::array<double, 3> sl{}, air{}, yum{};
    std::array<std::array<double, 3>, 3> s7{};   // [set][specimen] early age
    std::array<std::array<double, 3>, 3> s28{};  // [set][specimen] 28 days
};

struct CertificateResult {
    CertificateSpec spec;
    QString slumpCriterion;
    std::array<double, 3> str7{}, str28{};  // set means over the readings that are not 0
    double total = 0;                       // 강도총평균: mean of the 28-day set means that are not 0
    // Item verdicts: empty when the item has no reading; kNoLimitWord for readings without a
    // window (a slump or 28-day strength while `type` gives no nominal slump or strength).
    QString slpan, airpan, yumpan;
    QString gang_pan;
    // "불합격" as soon as an item failed; "합   격" only when slump, air, chloride and strength
    // were all measured and passed; empty otherwise.
    QString jong_pan;
};

// The certificate's means and verdicts. Strength is compared in whole tenths of MPa, air
// in tenths of a percent, chloride in thousandths, so binary noise never turns a bound.
// Not measured is not judged, and the overall verdict waits for every item.
CertificateResult judgeCertificate(const QString &type, const CertificateReadings &readings,
                                   const CertificateLimits &limits = {});

// Mean of a set over its readings that are not 0, 1 decimal half away from zero; 0 when
// all are 0.
double meanOfMeasured(const std::array<double, 3> &set);

// The register's mean of a certificate set: the mean of the specimens tested, as
// meanOfMeasured (a 0 is no specimen), 1 decimal.
double registerSetMean(const std::array<double, 3> &set);

// The register's lot text of a shipped volume: 2 decimals in 5 characters (fewer decimals
// when it does not fit, "*****" when the whole part does not), trimmed: 45.5 -> "45.50",
// 123.4 -> "123.4".
QString registerLotText(double volume);

// The register's lot text of "출하량입력": 2 decimals in 7 characters, leading blanks kept.
QString shipmentLotText(double volume);

}  // namespace vmz::concrete
