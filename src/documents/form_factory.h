#pragma once

#include "shell/form_registry.h"
#include "shell/run_session.h"

#include <QString>
#include <QWidget>

namespace vmz::documents {

namespace detail {
// Opens the form `build` makes; one whose opening fails is deleted before the error goes on.
template <typename Build>
QWidget *openedForm(Build build)
{
    auto *form = build();
    try {
        form->open();
    } catch (...) {
        delete form;
        throw;
    }
    return form;
}
}  // namespace detail

// Registers `Form` as the factory of the named form: the form is built over the run's
// session with `args` before it (`Form(args..., session, parent)`) and opened; one whose
// opening fails is deleted before the error goes on to the caller, so no half-opened
// window stays behind. Returns setFormFactory's answer.
template <typename Form, typename... Args>
bool registerTestForm(const QString &name, Args... args)
{
    return shell::setFormFactory(name, [args...](QWidget *parent) -> QWidget * {
        return detail::openedForm([&] { return new Form(args..., shell::session(), parent); });
    });
}

// The same for a form built without the session (`Form(args..., parent)`).
template <typename Form, typename... Args>
bool registerForm(const QString &name, Args... args)
{
    return shell::setFormFactory(name, [args...](QWidget *parent) -> QWidget * {
        return detail::openedForm([&] { return new Form(args..., parent); });
    });
}

}  // namespace vmz::documents
