#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <utility>
#include <vector>

// The report texts of the W/C estimation: the design part (title, sections 1 to 5), the
// decided mix (section 10 and the quantities its first tab shows) and the trial batches with
// the W/C series (sections 6 and 7, the series fields and the print copy). Pure: numbers come
// in through lookups by name, texts go out by the names the page layouts print.
//
// Lookups: `document` reads a numeric field of the W/C estimation record, `engine` a value
// of the mix engine or the series conditions (0 when absent). (w.d) values are
// text::fixedNumber texts; "as shown" values are mix::shownNumber of them.
namespace vmz::mix {

using NumberLookup = std::function<double(const QString &name)>;

// The specified mix of the document (MDESIGN row of the series with code = sno).
struct SpecifiedMixRow {
    QString gmax;  // size text
    double fck = 0, slump = 0, water2 = 0;
    double adm = 0, adm1 = 0, adm2 = 0;  // non-zero: the admixture is used
};

struct DesignInput {
    NumberLookup document;
    NumberLookup engine;
    SpecifiedMixRow mix;
    QString type, tno;     // the document's specification and lot texts
    QDate ssdate;          // design date of the series
    QString ssMan;         // designer of the series
    double ggun = 0;       // the building-formula flag as the chart step left it
    double sslmp1 = 0;     // slump of the document's specification text
    double ft1 = 1.34, ft2 = 3.5, ft3 = 2.33;
};

struct DesignTexts {
    QMap<QString, QString> texts;  // PRT101.., TITLE, APR, APR1, APR2, LWC1, LWC2
    double bgado = 0, hjs = 0;     // as step 8 of section 1 leaves them
    QString ttype;                 // G-Fck-slump of the mix
    double sso = 0;                // specification slump − mix slump
    double wwater2 = 0;
};
// prbogo, sections 1 to 5. With a deviation and Fck 0, hjs stays the engine's.
DesignTexts designTexts(const DesignInput &in);

struct DecidedMix {
    QMap<QString, QString> texts;       // PRT501, PRT502, PRT503
    QMap<QString, QString> printLines;  // prt504 .. prt517 of the print table
    QMap<QString, double> quantities;   // INW1, INW2, FCEM, FLY1..3, INS1..3, ING1..4, INA1..4, UTW
    // The first tab's boxes and the quantity each shows.
    static const std::vector<std::pair<QString, QString>> &boxes();
};
// prbogo1, section 10. A binder density of 0 gives its volume 0.
DecidedMix decidedMix(const NumberLookup &document, const NumberLookup &engine);

struct BatchTexts {
    QMap<QString, QString> texts;                  // PRT3011, PRT3021.., PRT4011.., PRT4041..
    std::vector<std::pair<QString, double>> series; // guwc1..3, gusa1..3, guwa1..3, guce1..3
    QVariantMap printCopy;                          // the first row of the print copy
    std::array<double, 3> air{};                    // the drawn air of the W/C series
};
// prbogo, sections 6 and 7; `remarks` are bi1..bi3 as stored. `draw` gives the three air draws of the W/C series. A zero W/C or
// binder density leaves the values it would divide blank in the texts and 0 further on.
// guce is the series batch's own binder per m³.
BatchTexts batchTexts(const NumberLookup &document, const NumberLookup &engine, const QString &docuno,
                      const std::array<QString, 3> &remarks, double sslmp, const std::function<double()> &draw);

// The texts of batch `k`'s stems named as the layouts print them: PRT + stem + k.
QString batchTextName(int stem, int k);

}  // namespace vmz::mix
