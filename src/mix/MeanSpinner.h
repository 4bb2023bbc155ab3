#pragma once

#include <QDoubleSpinBox>
#include <QLineEdit>

#include <functional>

namespace vmz::mix {

// The mean spinner of a trial batch's strengths: its arrows re-draw the batch (`stepped`
// with the number of steps) instead of stepping its own value.
class MeanSpinner final : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    std::function<void(int steps)> stepped;
    void stepBy(int steps) override
    {
        if (stepped)
            stepped(steps);
    }
    QLineEdit *edit() const { return lineEdit(); }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

}  // namespace vmz::mix
