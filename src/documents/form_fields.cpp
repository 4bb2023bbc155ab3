#include "documents/form_fields.h"

#include "documents/TestForm.h"

namespace vmz::documents {

void refreshFormFields(TestForm &form)
{
    form.initGrid();
    for (QWidget *w : form.findChildren<QWidget *>())
        if (auto *field = dynamic_cast<FormField *>(w))
            field->refresh();
}

}  // namespace vmz::documents
