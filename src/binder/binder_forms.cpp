#include "binder/binder_forms.h"

#include "binder/CereportForm.h"
#include "documents/form_factory.h"

namespace vmz::binder {

void installBinderForms()
{
    using documents::registerTestForm;
    // cement acceptance
    registerTestForm<CereportForm>(QStringLiteral("cereport"));
}

}  // namespace vmz::binder
