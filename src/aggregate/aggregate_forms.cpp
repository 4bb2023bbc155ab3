#include "aggregate/aggregate_forms.h"

#include "aggregate/Newgr5Form.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/No200Form.h"
#include "aggregate/YuhaeForm.h"
#include "aggregate/YugiForm.h"
#include "aggregate/LosForm.h"
#include "shell/form_registry.h"
#include "shell/run_session.h"

namespace vmz::aggregate {
namespace {

// Impurity and durability tests: each form is built over the run's session and opened.
template <class Form>
shell::FormFactory impurityFactory()
{
    return [](QWidget *parent) -> QWidget * {
        auto *form = new Form(shell::session(), parent);
        try {
            form->open();
        } catch (...) {
            delete form;
            throw;
        }
        return form;
    };
}

void installImpurityForms()
{
    shell::setFormFactory(QStringLiteral("jumto"), impurityFactory<JumtoForm>());
    shell::setFormFactory(QStringLiteral("no200"), impurityFactory<No200Form>());
    shell::setFormFactory(QStringLiteral("yuhae"), impurityFactory<YuhaeForm>());
    shell::setFormFactory(QStringLiteral("yugi"), impurityFactory<YugiForm>());
    shell::setFormFactory(QStringLiteral("los"), impurityFactory<LosForm>());
}

}  // namespace

void installAggregateForms()
{
    installImpurityForms();
    shell::setFormFactory(QStringLiteral("newgr5"), [](QWidget *parent) -> QWidget * {
        auto *form = new Newgr5Form(shell::session(), parent);
        try {
            form->open();
        } catch (...) {
            delete form;
            throw;
        }
        return form;
    });
}

}  // namespace vmz::aggregate
