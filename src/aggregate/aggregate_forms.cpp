#include "aggregate/aggregate_forms.h"

#include "aggregate/AcceptanceForm.h"
#include "aggregate/BlendForm.h"
#include "aggregate/BusunipForm.h"
#include "aggregate/DensityForm.h"
#include "aggregate/GulgaeForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/GyongForm.h"
#include "aggregate/IptestForm.h"
#include "aggregate/JumtoForm.h"
#include "documents/LotList.h"
#include "aggregate/LosForm.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/Newgr5Form.h"
#include "aggregate/No200Form.h"
#include "aggregate/SoundnessForm.h"
#include "aggregate/SuktanForm.h"
#include "aggregate/YuhaeForm.h"
#include "aggregate/YugiForm.h"
#include "aggregate/YumForm.h"
#include "aggregate/YunsukForm.h"
#include "documents/form_factory.h"
#include "shell/form_registry.h"
#include "shell/run_session.h"

namespace vmz::aggregate {

void installAggregateForms()
{
    using documents::registerTestForm;
    registerTestForm<Newgr5Form>(QStringLiteral("newgr5"));
    // coarse grading and the blends of two aggregates
    registerTestForm<Newgr25Form>(QStringLiteral("newgr25"));
    registerTestForm<BlendForm>(QStringLiteral("hapsung"), BlendKind::Sand);
    registerTestForm<BlendForm>(QStringLiteral("hapsun25"), BlendKind::Gravel);
    // the lot register pick lists the batch-weighing form opens over its document
    using documents::LotList;
    using documents::LotListKind;
    for (const LotListKind kind : {LotListKind::Incoming, LotListKind::General})
        shell::setFormFactory(kind == LotListKind::Incoming ? QStringLiteral("수입로트리스트검사")
                                                            : QStringLiteral("로트리스트_검사"),
                              [kind](QWidget *parent) -> QWidget * { return new LotList(kind, shell::session(), parent); });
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
    // unit volume mass, particle shape, correction factor
    registerTestForm<GunitForm>(QStringLiteral("gunit"));
    registerTestForm<IptestForm>(QStringLiteral("iptest"));
    registerTestForm<BusunipForm>(QStringLiteral("busunip"));
    registerTestForm<GulgaeForm>(QStringLiteral("gulgae"));
    // chloride, coal and lignite, soft stone, lightweight pieces
    registerTestForm<YumForm>(QStringLiteral("yum"));
    registerTestForm<SuktanForm>(QStringLiteral("suktan"));
    registerTestForm<YunsukForm>(QStringLiteral("yunsuk"));
    registerTestForm<GyongForm>(QStringLiteral("gyong"));
    // the acceptance summaries of a lot of fine and of coarse aggregate
    registerTestForm<AcceptanceForm>(QStringLiteral("grade5"), SummaryKind::Fine);
    registerTestForm<AcceptanceForm>(QStringLiteral("grade25"), SummaryKind::Coarse);
}

}  // namespace vmz::aggregate
