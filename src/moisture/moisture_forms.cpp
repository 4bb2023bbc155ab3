#include "moisture/moisture_forms.h"

#include "documents/form_factory.h"
#include "moisture/MoisturePages.h"
#include "moisture/PanelPages.h"
#include "moisture/Pyo1Form.h"
#include "moisture/PycnometerPage.h"
#include "moisture/PyoForm.h"

namespace vmz::moisture {

void installMoistureForms()
{
    registerMoisturePages();
    registerPanelPages();
    documents::registerTestForm<Pyo1Form>(QStringLiteral("pyo1"));
    registerPycnometerPages();
    documents::registerTestForm<PyoForm>(QStringLiteral("pyo"));
}

}  // namespace vmz::moisture
