#pragma once

#include "documents/TestForm.h"
#include "documents/form_fields.h"

#include <QWidget>

#include <functional>

namespace vmz::admixture_water {

// Runs `cleared` whenever the form shows its record again and stands on none (the last
// document deleted): its results must not stay on the screen or go to a print.
class NoDocumentWatch : public QWidget, public documents::FormField {
public:
    NoDocumentWatch(std::function<void()> cleared, documents::TestForm &form)
        : QWidget(form.body()), cleared_(std::move(cleared)), form_(form)
    {
        hide();
    }
    void refresh() override
    {
        if (!form_.session().isOpen(documents::kWorkSlot) || !form_.table().onRow())
            cleared_();
    }

private:
    std::function<void()> cleared_;
    documents::TestForm &form_;
};

}  // namespace vmz::admixture_water
