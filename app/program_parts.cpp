#include "program_parts.h"

#include "admixture_water/admixture_water_forms.h"
#include "aggregate/aggregate_forms.h"
#include "aggregate/back_page_print.h"
#include "binder/binder_forms.h"
#include "concrete/concrete_forms.h"
#include "documents/LimitEditor.h"
#include "documents/ShipmentPage.h"
#include "mix/MixDesignForm.h"
#include "moisture/moisture_forms.h"
#include "printing/print_dispatch.h"
#include "weighing/weighing_forms.h"

namespace vmz::app {

void installProgramParts()
{
    printing::installPrinting();
    documents::installLimitEditorHook();
    documents::registerPlantPages();
    aggregate::installAggregateForms();
    aggregate::installBackPages();
    mix::installMixForms();
    binder::installBinderForms();
    admixture_water::installAdmixtureWaterForms();
    concrete::installConcreteForms();
    moisture::installMoistureForms();
    weighing::installWeighingForms();
}

}  // namespace vmz::app
