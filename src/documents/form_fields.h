#pragma once

// The fields of this library that a test form places beside its bound boxes (pickers, date
// fields, the mix selector). Each shows fields of the form's current document and refreshes
// itself from it when asked; refreshing writes nothing.
namespace vmz::documents {

class TestForm;

class FormField {
public:
    virtual ~FormField() = default;
    // record -> boxes.
    virtual void refresh() = 0;
};

// Refreshes every FormField placed on `form` and the form's grid: "the form is refreshed".
void refreshFormFields(TestForm &form);

}  // namespace vmz::documents
