#pragma once

#include "aggregate/impurity_calc.h"
#include "documents/FramedTestForm.h"

class QRadioButton;

namespace vmz::aggregate {

// The table `YUGI` of ZNQC_KDBF: the frame's common fields, the codes of the two runs yugi1,
// yugi2 ("1" lighter than the standard colour, "2" darker, blank not recorded) and their
// texts YUPAN1, YUPAN2.
store::TableDef yugiTableDef();

// The form `yugi` ("유기불순물"): the colour comparison of a fine aggregate in two runs. The
// option groups optiongroup1 and optiongroup2 (buttons Option1 "연   함", Option2 "진   함")
// are the only readings: a click writes the run's code and recomputes, whose save commits
// it. The verdict pan3 passes only when both runs are lighter and waits while a run is not
// recorded; the label 판정 shows it as the certificate prints it.
//
// Print values: pan3; yyugi and yupan are declared for the layout and never set.
class YugiForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    explicit YugiForm(store::Session &session, QWidget *parent = nullptr);

    // The button `Option1` or `Option2` of run 1 or 2.
    QRadioButton *option(int run, int code) const;

protected:
    void compute() override;

private:
    void optionClicked(int run, int code);
};

}  // namespace vmz::aggregate
