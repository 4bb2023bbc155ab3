#include "admixture_water/admixture_water_forms.h"

#include "admixture_water/AdrepForm.h"
#include "admixture_water/HeptForm.h"
#include "admixture_water/RecycledWaterForm.h"
#include "admixture_water/SusuForm.h"
#include "admixture_water/UwatForm.h"
#include "admixture_water/WptForm.h"
#include "documents/form_factory.h"

namespace vmz::admixture_water {

void installAdmixtureWaterForms()
{
    using documents::registerTestForm;
    registerTestForm<AdrepForm>(QStringLiteral("adrep"));
    registerTestForm<HeptForm>(QStringLiteral("hept"));
    registerTestForm<UwatForm>(QStringLiteral("uwat"));
    registerTestForm<RecycledWaterForm>(QStringLiteral("회수수"));
    registerTestForm<SusuForm>(QStringLiteral("susu"));
    registerTestForm<WptForm>(QStringLiteral("wpt"));
}

}  // namespace vmz::admixture_water
