#include "aggregate/aggregate_forms.h"

#include "aggregate/BlendForm.h"
#include "aggregate/DensityForm.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/LosForm.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/Newgr5Form.h"
#include "aggregate/No200Form.h"
#include "aggregate/SoundnessForm.h"
#include "aggregate/YuhaeForm.h"
#include "aggregate/YugiForm.h"
#include "documents/form_factory.h"

namespace vmz::aggregate {

void installAggregateForms()
{
    using documents::registerTestForm;
    registerTestForm<Newgr5Form>(QStringLiteral("newgr5"));
    // coarse grading and the blends of two aggregates
    registerTestForm<Newgr25Form>(QStringLiteral("newgr25"));
    registerTestForm<BlendForm>(QStringLiteral("hapsung"), BlendKind::Sand);
    registerTestForm<BlendForm>(QStringLiteral("hapsun25"), BlendKind::Gravel);
    // density and absorption
    registerTestForm<DensityForm>(QStringLiteral("agg40"), DensityMethod::Coarse);
    registerTestForm<DensityForm>(QStringLiteral("sand"), DensityMethod::Fine);
    // soundness, coarse and fine
    registerTestForm<SoundnessForm>(QStringLiteral("anjung"), SoundKind::Coarse);
    registerTestForm<SoundnessForm>(QStringLiteral("anjung2"), SoundKind::Fine);
    // impurity and durability tests
    registerTestForm<JumtoForm>(QStringLiteral("jumto"));
    registerTestForm<No200Form>(QStringLiteral("no200"));
    registerTestForm<YuhaeForm>(QStringLiteral("yuhae"));
    registerTestForm<YugiForm>(QStringLiteral("yugi"));
    registerTestForm<LosForm>(QStringLiteral("los"));
}

}  // namespace vmz::aggregate
