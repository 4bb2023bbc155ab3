#pragma once

#include "documents/EditableGridModel.h"

#include <functional>

namespace vmz::store {
class Session;
}

namespace vmz::concrete {

// The grid of an X-Rs chart's work copy (slot 10), in the chart document form and in its work
// window: "번호", "시험번호", "시험일자", the specification, "데이타1" to "데이타3" and "평  균".
// The point number, the values and the mean take no sign. The mean is the row's values' own:
// it is not typed, and follows a value typed at once (followValues, by the chart kind `kind`
// gives), after which `typed` runs (the other grid of the same work copy reads it again).
class WorkCopyGridModel : public documents::EditableGridModel {
public:
    WorkCopyGridModel(std::function<int()> kind, std::function<void()> typed, QObject *parent);

    // Binds the work copy, its specification column headed `specification`; nothing when
    // the chart tables are not open.
    void bindWorkCopy(store::Session &session, const QString &specification);
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    std::function<int()> kind_;
    std::function<void()> typed_;
};

}  // namespace vmz::concrete
