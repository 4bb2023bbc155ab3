#include "aggregate/aggregate_forms.h"

#include "aggregate/Newgr5Form.h"
#include "shell/form_registry.h"
#include "shell/run_session.h"

namespace vmz::aggregate {

void installAggregateForms()
{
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
