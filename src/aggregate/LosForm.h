#pragma once

#include "aggregate/impurity_calc.h"
#include "documents/FramedTestForm.h"

namespace vmz::aggregate {

// The table `LOS` of ZNQC_KDBF: the frame's common fields, the grading class DUNG (one
// letter), per fraction 1-9 the standard mass WEA1-9 and tolerance W_O1-9 (g, whole) and the
// before-test mass GSWT01-09 (g, 2 decimals), their total GSWT1, the mass retained on
// 1.7 mm after the test GCSW1, the loss LOS1 (%, 1 decimal), the limit GIBIJU (%), and
// gen_mask: bit k - 1 set while fraction k holds a generated before-test mass.
store::TableDef losTableDef();

// The form `los` ("마모감량시험"): the abrasion loss of a coarse aggregate by grading class.
//
// Text4 (DUNG): a class typed fills every fraction from the class and generates the
// before-test masses; passing through it only recomputes. A click on a standard-mass box
// 시료무게k whose fraction does not hold its class's standard mass and tolerance fills that
// fraction from the class (box 1 also clears fractions 2-9, box 2 fractions 1 and 4-9) and
// generates again; on a fraction that holds them the click changes nothing. The masses
// generated are marked "※" beside their box 전무게k and make the document print "※ 생성값
// 포함", until a mass is typed over them. 시료무게k, Ok, 전무게k, 후무게10 (GCSW1) and Text2
// (GIBIJU) recompute on leaving; an after-test mass above the before-test total is refused,
// naming both. A loss typed into Text1 runs ctrla, which rewrites the after-test mass. Labels
// 손실1-10 (shares), 시료무게, Label50, 시험전무게 (totals); Text3 the verdict, none until the
// after-test mass is weighed.
//
// The fraction rows stand coarsest on top: fraction 9 (80-65 mm) down to fraction 1 (5-2.5 mm).
//
// Print values: v_G1 (loss), v_G6, wea10, ggswt1, W_10, PAN, printdung, printspin, the shares
// 손실1-손실10 as their labels show them, 생성값; v_G2-v_G5, G11, G22, G31, G32, G51, G61
// declared for the layout only.
class LosForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit LosForm(store::Session &session, QWidget *parent = nullptr);

    // A class typed into its box.
    void classFill();
    // A click on 시료무게`box`.
    void boxFill(int box);
    void ctrla();

protected:
    void compute() override;
    // Also takes the marks of generated masses away.
    void clearResults() override;

private:
    LosFractions storedFractions();
    // Writes the fractions, generates every before-test mass and recomputes.
    void fillAndGenerate(const LosFractions &fractions);
    void massTyped(int fraction);
    // The refusal of a mass typed into 전무게`fraction` (1-9) or, for 0, into 후무게10 that
    // would put the after-test mass above the before-test total; "" when it does not.
    QString afterAboveBefore(int fraction, double typed);
};

}  // namespace vmz::aggregate
