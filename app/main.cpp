#include "admixture_water/admixture_water_forms.h"
#include "aggregate/aggregate_forms.h"
#include "aggregate/back_page_print.h"
#include "binder/binder_forms.h"
#include "concrete/concrete_forms.h"
#include "documents/LimitEditor.h"
#include "documents/ShipmentPage.h"
#include "mix/MixDesignForm.h"
#include "printing/print_dispatch.h"
#include "shell/application.h"

int main(int argc, char **argv)
{
    // The layers above the shell plug their steps, pages and forms into it before start-up.
    vmz::printing::installPrinting();
    vmz::documents::installLimitEditorHook();
    vmz::documents::registerPlantPages();
    vmz::aggregate::installAggregateForms();
    vmz::aggregate::installBackPages();
    vmz::mix::installMixForms();
    vmz::binder::installBinderForms();
    vmz::admixture_water::installAdmixtureWaterForms();
    vmz::concrete::installConcreteForms();
    return vmz::shell::runApplication(argc, argv);
}
