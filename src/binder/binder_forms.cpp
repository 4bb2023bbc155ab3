#include "binder/binder_forms.h"

#include "binder/BunmalForm.h"
#include "binder/CemetimeForm.h"
#include "binder/CereportForm.h"
#include "binder/CmptForm.h"
#include "binder/FlyasForm.h"
#include "binder/GangForm.h"
#include "binder/GorocmntForm.h"
#include "binder/Slag1Form.h"
#include "binder/SlagForm.h"
#include "documents/form_factory.h"

namespace vmz::binder {

void installBinderForms()
{
    using documents::registerTestForm;
    // cement acceptance
    registerTestForm<CereportForm>(QStringLiteral("cereport"));
    registerTestForm<CmptForm>(QStringLiteral("cmpt"));
    registerTestForm<CemetimeForm>(QStringLiteral("cemetime"));
    registerTestForm<BunmalForm>(QStringLiteral("bunmal"));
    registerTestForm<GorocmntForm>(QStringLiteral("gorocmnt"));
    // mineral admixtures
    registerTestForm<FlyasForm>(QStringLiteral("flyas"));
    registerTestForm<SlagForm>(QStringLiteral("slag"));
    registerTestForm<GangForm>(QStringLiteral("gang"));
    registerTestForm<Slag1Form>(QStringLiteral("slag1"));
}

}  // namespace vmz::binder
