#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QLineEdit;

namespace vmz::documents {
class TestForm;
}

// The pycnometer entry pages of the rapid moisture log, placed by class name on a test form
// whose table in slot 1 is `PYO` (documents/page_host.h): `s1표면수` for the first fine
// aggregate, `s2표면수` for the second. A page keeps no data: its entry boxes are bound to the
// runs' fields of the form's current document, and leaving an A, B or C box, a meter time or a
// meter reading runs the form's recompute for the page's sand, which fills the boxes below by
// name (on both pages alike) and saves.
//
// Boxes: 시간<r> (time), 용기물<r> (A), 시료<r> (B), 용기시료<r> (C) for run r (1-8 on S1,
// 21-28 on S2); the meter times and readings (PycnoPageMember); the density box; Text4-Text11
// D, Text12-Text19 E, Text20-Text27 P1, Text28-Text35 P2, Text44-Text51 P1 again, Text36-Text39
// the tests' means, Text40-Text43 their spreads; labels of the meter's spreads and means.
//
// The back-calculation of test k (rapid_moisture_calc.h) runs when its mean or spread box was
// typed into and its mean box is left: an empty mean does nothing, an empty spread counts as 0;
// a density of 0, a target of -100 % or a mass out of its box's range draws nothing and tells
// the user. The two runs' B and C are written and marked as drawn, then the recompute saves.
namespace vmz::moisture {

struct PycnoPageMember {
    const char *className;
    const char *material;  // "S1"
    int runBase;           // run n's fields and boxes end in runBase + n
    const char *density;   // field
    const char *densityBox;
    std::array<const char *, 2> meterTimes;      // fields, morning and afternoon
    std::array<const char *, 2> meterTimeBoxes;
    std::array<const char *, 4> readings;        // fields: two morning, two afternoon
    std::array<const char *, 4> readingBoxes;
    std::array<const char *, 4> meterLabels;     // spread morning, afternoon; mean morning, afternoon
    const char *recompute;  // the form's method for this sand
    int firstBit;           // bit of run 1 in the generated-readings mask
};
inline constexpr std::array<PycnoPageMember, 2> kPycnoPages = {{
    {"s1표면수", "S1", 0, "gs1", "Text1", {"dx1", "dx2"}, {"시간9", "시간10"}, {"ex1", "ex2", "ex3", "ex4"},
     {"측정1", "측정2", "측정3", "측정4"}, {"오차5", "오차6", "평균5", "평균6"}, "화면계산표시", 0},
    {"s2표면수", "S2", 20, "gs2", "Text2", {"dx21", "dx22"}, {"시간29", "시간210"},
     {"ex21", "ex22", "ex23", "ex24"}, {"측정21", "측정22", "측정3", "측정24"}, {"오차25", "오차26", "평균25", "평균26"},
     "화면계산표시2", 8},
}};

// The generated-readings mask of PYO: bit firstBit + n - 1 for run n of a page (B and C drawn).
inline const QString kPyoGeneratedMask = QStringLiteral("gen_mask");

// Names of the display boxes (the same on both pages).
QString pycnoDisplacedBox(int run);  // Text<run + 3>
QString pycnoVolumeBox(int run);     // Text<run + 11>
QString pycnoP1Box(int run);         // Text<run + 19>
QString pycnoP2Box(int run);         // Text<run + 27>
QString pycnoSummaryBox(int run);    // Text<run + 43>
QString pycnoMeanBox(int test);      // Text<test + 35>
QString pycnoSpreadBox(int test);    // Text<test + 39>

class PycnometerPage : public QWidget {
    Q_OBJECT
public:
    PycnometerPage(const PycnoPageMember &member, QWidget *parent);

    const PycnoPageMember &member() const { return member_; }
    QLineEdit *edit(const QString &name) const;
    void backCalculate(int test);

private:
    void measured(int run);

    const PycnoPageMember &member_;
    QPointer<documents::TestForm> host_;
};

// Registers both page classes with the ribbon's page registry.
void registerPycnometerPages();

}  // namespace vmz::moisture
