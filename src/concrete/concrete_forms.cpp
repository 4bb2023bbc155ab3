#include "concrete/concrete_forms.h"

#include "concrete/BltestForm.h"
#include "concrete/ConjilForm.h"
#include "concrete/CunitForm.h"
#include "concrete/WashForm.h"
#include "documents/form_factory.h"

namespace vmz::concrete {

void installConcreteForms()
{
    using documents::registerTestForm;
    // Unit weight, chloride, wash-out, bleeding.
    registerTestForm<CunitForm>(QStringLiteral("cunit"));
    registerTestForm<ConjilForm>(QStringLiteral("conjil"));
    registerTestForm<WashForm>(QStringLiteral("wash"));
    registerTestForm<BltestForm>(QStringLiteral("bltest"));
}

}  // namespace vmz::concrete
