#pragma once

#include <QString>
#include <array>
#include <optional>

// The judgement of the cement acceptance report: eleven items of an incoming cement lot
// against the limits of its kind (the setting times against fixed limits).
namespace vmz::binder {

// A final set typed "hh:mm": hours before the colon and minutes after it; without a colon
// the text is hours. "10:01" -> 10.0167, "5:30" -> 5.5, "9" -> 9, "" -> 0.
double setHours(const QString &text);

// The measured values as the record holds them.
struct CereportReadings {
    QString cho;    // initial set, minutes (text)
    QString jong;   // final set "hh:mm"
    QString str31;  // 3, 7 and 28-day strengths (text)
    QString str71;
    QString str281;
    QString bipyo;  // specific surface (text)
    QString ot;     // autoclave expansion (text)
    double m = 0;   // MgO
    double c = 0;   // SO3
    double a = 0;   // Le Chatelier
    double k = 0;   // loss on ignition
};

// The numeric limits of the kind's row; none where the row leaves a limit blank (or no row
// matched): that item is not judged.
struct CereportLimits {
    std::optional<double> str3, str7, str28, 비표면적, 안정도, MGO, So3, 르샤틀리에, 강열감량;
    bool found = true;  // the kind has a row
};

struct CereportResult {
    QString str3, str7, str28;          // strengths as width 4 with 1 decimal ("25.0"); "" when not measured
    // Items 1 to 11: kGood, kNoGood, documents::kNoLimitWord (measured against a blank
    // limit) or kBlankVerdict (not measured).
    std::array<QString, 11> verdicts;
    // kNoGood once an item failed, kGood once every item with a limit passed, else "".
    QString overall;
};

// The blank verdict of the report: a text of spaces.
inline const QString kBlankVerdict = QStringLiteral("    ");

CereportResult judgeCereport(const CereportReadings &readings, const CereportLimits &limits);

}  // namespace vmz::binder
