#include "moisture/moisture_forms.h"

#include "documents/form_factory.h"
#include "moisture/LibraryPages.h"
#include "moisture/MoisturePages.h"
#include "moisture/SurfaceMoisturePage.h"
#include "moisture/Gulpyo2Form.h"
#include "moisture/GulpyoForm.h"
#include "moisture/Jno4Form.h"
#include "moisture/PanelPages.h"
#include "moisture/PyochkForm.h"
#include "moisture/Pyo1Form.h"
#include "moisture/PycnometerPage.h"
#include "moisture/PyoForm.h"

namespace vmz::moisture {

void installMoistureForms()
{
    registerMoisturePages();
    registerPanelPages();
    registerSurfaceMoisturePage();
    registerLibraryPages();
    documents::registerTestForm<Pyo1Form>(QStringLiteral("pyo1"));
    registerPycnometerPages();
    documents::registerTestForm<PyoForm>(QStringLiteral("pyo"));
    documents::registerTestForm<Jno4Form>(QStringLiteral("jno4"));
    documents::registerTestForm<GulpyoForm>(QStringLiteral("gulpyo"));
    documents::registerTestForm<PyochkForm>(QStringLiteral("pyochk"));
    documents::registerTestForm<Gulpyo2Form>(QStringLiteral("gulpyo2"));
}

}  // namespace vmz::moisture
