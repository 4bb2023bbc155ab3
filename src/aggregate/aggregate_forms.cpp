#include "aggregate/aggregate_forms.h"

#include "aggregate/DensityForm.h"
#include "aggregate/BusunipForm.h"
#include "aggregate/GulgaeForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/IptestForm.h"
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
    // density and absorption
    const auto density = [](DensityMethod method) {
        return [method](QWidget *parent) -> QWidget * {
            auto *form = new DensityForm(method, shell::session(), parent);
            try {
                form->open();
            } catch (...) {
                delete form;
                throw;
            }
            return form;
        };
    };
    shell::setFormFactory(QStringLiteral("agg40"), density(DensityMethod::Coarse));
    shell::setFormFactory(QStringLiteral("sand"), density(DensityMethod::Fine));
    // unit volume mass, particle shape, correction factor
    const auto opened = []<class Form>(Form *form) -> QWidget * {
        try {
            form->open();
        } catch (...) {
            delete form;
            throw;
        }
        return form;
    };
    shell::setFormFactory(QStringLiteral("gunit"),
                          [opened](QWidget *parent) { return opened(new GunitForm(shell::session(), parent)); });
    shell::setFormFactory(QStringLiteral("iptest"),
                          [opened](QWidget *parent) { return opened(new IptestForm(shell::session(), parent)); });
    shell::setFormFactory(QStringLiteral("busunip"),
                          [opened](QWidget *parent) { return opened(new BusunipForm(shell::session(), parent)); });
    shell::setFormFactory(QStringLiteral("gulgae"),
                          [opened](QWidget *parent) { return opened(new GulgaeForm(shell::session(), parent)); });
}

}  // namespace vmz::aggregate
