#pragma once

#include "mix/mix_engine.h"

#include <QString>
#include <QVariant>

#include <array>
#include <utility>
#include <vector>

// The calculation basis of one specified mix: every text and value the basis form shows and
// its report prints, made from one engine result (either engine) and the series conditions.
// Pure: no tables, no globals. A value the result lacks reads 0 and an engine text it lacks
// reads empty, so a result of the older engine prints the texts that engine sets and leaves
// the others empty.
//
// Numbers in texts are written as numberText(value, w, d): rounded half away, right-aligned
// in w characters, fewer decimals when they do not fit, w asterisks when the whole part does
// not. Units as in mix_engine.h.
namespace vmz::mix {

struct BasisInput {
    QString ggm;       // maximum aggregate size as text
    double hc = 0;     // nominal strength Fck, MPa
    double sslmp = 0;  // slump, mm
    SeriesConditions series;
    std::array<double, 4> ggjong{};  // sizes of gravel kinds 1..4, mm
    std::array<double, 4> ggbiju{};  // densities of gravel kinds 1..4
    double ft1 = 1.34, ft2 = 3.5, ft3 = 2.33;
};

// One row of the sand-ratio or unit-water table: the caption on the screen, the box beside
// it and the report line (empty where the row has none).
struct BasisRow {
    QString caption;
    QString box;
    QString report;
};

struct MixBasis {
    // Design conditions: 설계공기량, 설계 강도, 시멘트 강도, 시멘트밀도, 잔골재밀도, 골재 밀도,
    // 잔골재 조립율, in that order.
    std::array<QString, 7> conditions;
    double ggbiju = 0;  // GGBIJU, the coarse-aggregate density of the mix's size

    // Required strength.
    double bgado = 0;                      // BGADO, MPa
    QString ss1, ss2, ms;                  // SS1, SS2, MS; empty without a standard deviation
    std::array<QString, 3> strengthLines;  // the screen's three lines
    QString kk, kk1;

    QString wcLine, kkk;  // W/C: screen line, report line KKK
    QString slumpLine;

    // Sand ratio: base, slump (KKK1), W/C (KKK2), fineness modulus (KKK3), crushed stone,
    // crushed sand, workability, air (KKK4).
    std::array<BasisRow, 8> sandRows;
    // Unit water: base, slump (KKK5), crushed stone, sand ratio (KKK6), crushed sand,
    // air (KKK7).
    std::array<BasisRow, 6> waterRows;
    double wc_wa = 0;  // the sand-ratio correction of the water, as its box holds it

    std::array<QString, 4> ccv;          // CCV1..CCV4, binder volumes in litres
    QString kkk8;                        // the binder total
    std::array<QString, 4> binderLines;  // kkk15, kkk16, kkk17, kkk171
    std::array<QString, 4> gravelLines;  // KKK9..KKK12, empty for a gravel of mass 0
    std::array<QString, 3> sandLines;    // KKK13, KKK14, KKK18

    // Result row: report name -> text, in the order CTW, CTS, D2..D5, DN, DC, DC1, CT, TH, TN,
    // TN1, WT, WT1, WAD..WAD3.
    std::vector<std::pair<QString, QString>> results;
    QString result(const QString &name) const;

    // Admixture slots A1..A4: P_AT1..P_AT4 and P_AD1..P_AD4 (kg/m³, 2 decimals).
    std::array<QString, 4> slotNames{"AD", "AD", "AD", "AD"};
    std::array<double, 4> slotQuantities{};

    // Every report name of the basis with its value (texts QString, numbers double): kk, kk1,
    // KKK, KKK1..KKK14, KKK18, kkk15..kkk171, SS1, SS2, MS, CCV1..CCV4, the result row,
    // P_AT1..P_AT4, P_AD1..P_AD4, GGBIJU, BGADO, wc_wa.
    std::vector<std::pair<QString, QVariant>> reportValues() const;
};

// The density of the gravel kind, in the order 1 to 4, whose size equals the numeric value of
// `ggm`; kind 1's when none does.
double gravelDensity(const QString &ggm, const std::array<double, 4> &ggjong, const std::array<double, 4> &ggbiju);

MixBasis basisCalc(const MixResult &result, const BasisInput &in);

// The report names reportValues() gives, for declaring and releasing them.
const QStringList &basisNames();

}  // namespace vmz::mix
