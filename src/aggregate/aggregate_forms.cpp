#include "aggregate/aggregate_forms.h"

#include "aggregate/DensityForm.h"
#include "aggregate/Newgr5Form.h"
#include "aggregate/SoundnessForm.h"
#include "documents/form_factory.h"

namespace vmz::aggregate {

void installAggregateForms()
{
    using documents::registerTestForm;
    registerTestForm<Newgr5Form>(QStringLiteral("newgr5"));
    // density and absorption
    registerTestForm<DensityForm>(QStringLiteral("agg40"), DensityMethod::Coarse);
    registerTestForm<DensityForm>(QStringLiteral("sand"), DensityMethod::Fine);
    // soundness, coarse and fine
    registerTestForm<SoundnessForm>(QStringLiteral("anjung"), SoundKind::Coarse);
    registerTestForm<SoundnessForm>(QStringLiteral("anjung2"), SoundKind::Fine);
}

}  // namespace vmz::aggregate
