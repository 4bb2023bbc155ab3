#pragma once

#include <QWidget>

namespace vmz::aggregate {
class BlendGrid;
}

namespace vmz::drafts {

// The sand blending pages 잔골재합성1 (the first sand, hapsung.jr1-jr8) and 잔골재합성2 (the
// second, hapsung.jan1-jan8): the sieve panel of the blend form (BlendGrid hap / hap1) as a
// page placed on a host form, which keeps HAPSUNG in table slot 1 and registers 화면계산표시1,
// GA_HAP and GA_HAP1 (as the blend form does). The page computes nothing; the host fills
// 시료량, 잔류율n, 통과량n, 통과율n and the caption of 조립율 by name.
//
// Differences from the blend form's panel: the first page labels the rows "10mm", "5 mm" ...
// "PAN" under "체크기", the second has no labels; the mass column is headed "잔류량g"; 시료량
// takes the focus colour and runs nothing when left; a passing box 통과율n (the pan's too)
// takes no focus colour, and only a typed change runs the back-calculation (GA_HAP on the
// first page, GA_HAP1 on the second) once, on leaving: a click, or leaving it unchanged,
// runs nothing. Beside the panel stand empty containers Container1 ... (three on the first
// page, two on the second).
class SandBlendPage : public QWidget {
    Q_OBJECT
public:
    // `second`: 잔골재합성2. `parent` sits on the host form.
    SandBlendPage(bool second, QWidget *parent);

    aggregate::BlendGrid *grid() const { return grid_; }

private:
    aggregate::BlendGrid *grid_ = nullptr;
};

// Registers 잔골재합성1 and 잔골재합성2 with the ribbon's page registry.
void registerSandBlendPages();

}  // namespace vmz::drafts
