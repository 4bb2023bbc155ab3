#pragma once

#include "shell/form_registry.h"
#include "shell/run_session.h"

#include <QString>
#include <QWidget>

namespace vmz::documents {

// Registers `Form` as the factory of the named form: the form is built over the run's
// session with `args` before it (`Form(args..., session, parent)`) and opened; one whose
// opening fails is deleted before the error goes on to the caller, so no half-opened
// window stays behind. Returns setFormFactory's answer.
template <typename Form, typename... Args>
bool registerTestForm(const QString &name, Args... args)
{
    return shell::setFormFactory(name, [args...](QWidget *parent) -> QWidget * {
        auto *form = new Form(args..., shell::session(), parent);
        try {
            form->open();
        } catch (...) {
            delete form;
            throw;
        }
        return form;
    });
}

}  // namespace vmz::documents
