#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <utility>
#include <vector>

// The field-mix correction as pure computation: a specified mix (kg per m³) and a document's
// cross fractions, surface moisture, dilution factors and recycled-water share in, the
// specified and field quantities by slot and every value and text the field-mix reports print
// out. No table, no global: the driver (field_mix.h) reads the document and the mix and
// publishes the result under its names.
//
// Materials: gravels q = 1..4 (G1-G4, the mix columns g25, g40, g19, g13), sands r = 1..3
// (S1-S3, sand, sand2, sand3). Slots 1-24: 1-4 G1-G4, 5-7 S1-S3, 8-10 binders 1-3, 11 W1,
// 12 W2, 13-22 admixtures 1-10, 23-24 binders 4-5. Arrays below are indexed by slot (index 0
// unused). Rounding is half away from zero throughout; texts are fixed-width number texts.
namespace vmz::documents::fieldmix {

inline constexpr int kSlots = 25;  // slots 1..24
using Slots = std::array<double, kSlots>;

// One specified-mix row.
struct SpecifiedMix {
    std::array<double, 4> gravel{};   // g25, g40, g19, g13
    std::array<double, 3> sand{};     // sand, sand2, sand3
    std::array<double, 5> binder{};   // cement, cement2 ... cement5
    double water = 0, water2 = 0, water3 = 0;
    std::array<double, 10> admixture{};  // adm, adm1 ... adm9
    double wc = 0, sa = 0;
};

// The document's field-mix settings. a[q][r] the 5 mm residue of sand r counted against gravel
// q (field g<q>s<r>), b[q][r] the 5 mm passing of gravel q counted against sand r (s<r>g<q>),
// moisture percent ps (sands) and pg (gravels), dilution factors m of the ten admixtures.
struct Settings {
    double a[4][3]{};
    double b[4][3]{};
    std::array<double, 3> ps{};
    std::array<double, 4> pg{};
    std::array<double, 10> hmult{};
};

enum class Stage {
    ClosedForm,  // each sand-gravel pair corrected alone, the changes added (the one in use)
    Linear,      // every overlap solved at once as one linear system
};

// How a run differs from the correction in use; the default is the correction in use. The
// older copies of the driver and of the linear stage kept in the drafts pass their
// differences here instead of carrying a second copy of the computation.
struct Variant {
    // The driver's slots.
    bool waterAsStored = false;  // W1, W2 the mix's water and water2 as stored: no water3, no recycled-water split
    bool noS3WithG3 = false;     // the S3 slot is 0 whenever the mix has G3 (g19)
    // The linear stage's.
    bool labelledTrace = false;          // trace lines "전   i :  before,  후 :  after" (15 wide, 8 decimals)
    bool wholeWetGravels = false;        // p_sujung_g in whole kg, g_fom_py without decimals
    bool balanceInGText = false;         // G_골재보정식 balances S1, S2 and G1; G1_/G2_골재보정식 empty
    bool sandGradingWithoutRatio = false;  // the single-gravel sand grading texts carry no sand ratio
    bool exactW1Share = false;           // basis 2 with both waters: the W1 share unrounded (else to 0.1)
    // Without sand or without G1-G3 the grading texts stay empty (else their shares read 0).
    bool noGradingTextsWithoutShares = false;
};

struct Input {
    SpecifiedMix mix;
    Settings settings;
    double hoysu = 0;  // recycled-water percent of the mixing water
    int layout = 1;    // H_양식, 1 to 3; any other value runs no formula stage
    Stage stage = Stage::ClosedForm;
    // Moisture basis (hhon): 1 per surface-dry mass (wet = dry × (1 + p/100)), anything else per
    // wet mass (wet = dry / (1 − p/100)). Only the linear stage reads it; the driver always
    // runs basis 1. On basis 2 a moisture of 100 % or more corrects that aggregate for no
    // moisture and leaves its moisture text empty.
    int basis = 1;
    Variant variant;
};

struct Result {
    Slots o_sibang{};   // specified quantities after the recycled-water split
    Slots h1_sibang{};  // field quantities: slots 1-7, 11, 12 (when the stage ran)
    std::array<double, 10> sano{};  // closed form: 8, 9 field W1, W2; linear also 1-7 corrected
    bool stageRan = false;
    double uutw = 0;
    int gol_no = 0, sand_no = 0, 특별양식 = 0, gr = 0;
    double wc = 0, sa = 0;
    // The settings after absent materials were cleared (the document keeps these) and the
    // dilution factors after a 0 became 1.
    Settings used;

    // Pair values and texts, [q][r].
    double S[4][3]{}, G[4][3]{};
    QString S_BJ[4][3], S_BM[4][3], G_BJ[4][3], G_BM[4][3];
    std::array<double, 3> sujung_s{}, p_sujung_s{};
    std::array<double, 4> sujung_g{}, p_sujung_g{};
    std::array<QString, 3> s_fom_py;
    std::array<QString, 4> g_fom_py;
    std::array<QString, 8> d;  // d1..d7 (index 1..7); the closed form fills d4-d7 only

    double aw1 = 0, aw2 = 0;  // W1s, W2s
    double boad = 0;          // dilution water D
    double J = 0;             // surface water
    std::array<double, 4> pp_ad{}, pp_adm{};  // the first four admixtures in use and their factors
    QString im1, im2, im3, note1, note2;      // IM_물_특기사항1-3, 물_특기사항1-2
    QString w1_fom1, w1_fom2, w1_fom3, w2_fom1;
    QString gol31_ip_disp, gol32_ip_disp;  // linear stage only
    // Linear stage, empty after a zero pivot: the row equation of each sand and gravel worked
    // back from the solved masses (two lines each: its own class, then what the others bring).
    std::array<QString, 3> s_chk1, s_chk2;  // S1_CHK_DISP1 ... S3_CHK_DISP2
    std::array<QString, 4> g_chk1, g_chk2;  // G1_CHK_DISP1 ... G4_CHK_DISP2
    // The grading correction of the sands against the paired gravel (G1, or G2 in a mix with
    // G2 and no G1) and of the gravels against the sand shares of the total sand:
    // S1_입도보정_분자 ... S3_입도보정_분모, G_입도보정_분자, G_입도보정_분모.
    std::array<QString, 3> s_grading_num, s_grading_den;
    QString g_grading_num, g_grading_den;
    // Aggregate balances: G_골재보정식 "0"; G1_골재보정식 (G1 without G2) and G2_골재보정식
    // (G2 without G1) set S1, S2 and that gravel against the corrected S1 and S2, else "0".
    QString g_balance, g1_balance, g2_balance;
    // Linear stage: the trace of the seven solved masses (before and after rounding); empty
    // after a zero pivot.
    QStringList trace;
    bool zeroPivot = false;
};

// The driver's steps over one mix: the specified slots, the recycled-water split (hoysu > 0:
// W2 = rnd(w0 × hoysu / 100, 0), W1 = rnd(w0 − W2, 1)), the unit mass, the clearing of absent
// materials, the gravel count by layout, then the formula stage. A pair whose a + b reaches
// 100 makes no correction: S = rnd(Sr, 0), G = rnd(Gq, 0).
Result compute(const Input &input);

// The field mix tables' sludge step: field W1 grows by the sludge share of field W2,
// rnd(rnd(W1 + rnd(W2 × slug / 100, 1), 0)), when slug and susu1 are both above 0.
double withSludge(double w1, double w2, double slug, double susu1);

// The four admixture print slots: the admixtures 1-10 (o_sibang 13-22) that are not 0, in
// order, each as its label "AD<k>" and its quantity; the slots left over read "AD" and 0.
struct AdmixturePrintSlot {
    QString label = QStringLiteral("AD");
    double quantity = 0;
};
std::array<AdmixturePrintSlot, 4> admixturePrintSlots(const Slots &o_sibang);

// Every published value of `r` under its report name ("S11BO", "s1_fom_py", "w1_fom1",
// "IM_물_특기사항2", "uutw" ...), arrays excluded. Names follow the pair order gravel first.
std::vector<std::pair<QString, QVariant>> namedValues(const Result &r);

}  // namespace vmz::documents::fieldmix
