#pragma once

#include <QWidget>

namespace vmz::admixture_water {

// The entry pages of the admixture acceptance form. They hold boxes bound to the form's
// document (and its limit and computed boxes, which the form's recompute fills by name),
// through the form they sit on (documents/page_host.h), and no logic of their own: an edit
// runs the form's recompute.

// `혼화제인수1`: the six further items, each with its limits (filled by the recompute from the
// limit row; they take no typing), its measured box and its disabled verdict box.
//   공기량1 ± 공기량2  공기량기준 (공기량값)        판정공기량
//   길이변화비         길이변화비측정 (길이변화값)  판정길이변
//   동결융해           저항성측정 (동결융해값)      판정융해
//   슬럼프손실         슬럼프측정 (슬럼프손실)      판정슬럼프
//   공기량변화         공기량변화측정 (공기량변화)  판정공기변
//   전체알칼리량       알칼리측정 (알칼리량값)      판정알칼리
class AdrepPage1 : public QWidget {
    Q_OBJECT
public:
    explicit AdrepPage1(QWidget *parent);
};

// `혼화제인수2`: the reference and the test concrete: maximum size ggm/ggm1, slump s2/s1, air
// 기준공기량 (a1)/시험공기량 (a2), W/B 기준wb/시험wb and s/a 기준sa/시험sa (computed), unit
// water wat2/wat1, the densities of the s/a 잔골재밀도 (ss) and 굵은골재밀도 (gden), and the unit
// materials c1 ... ad4.
class AdrepPage2 : public QWidget {
    Q_OBJECT
public:
    explicit AdrepPage2(QWidget *parent);
};

}  // namespace vmz::admixture_water
