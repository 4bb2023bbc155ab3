#pragma once

#include <QString>

#include <functional>

class QObject;

// Methods of a form that shared programs call by name (the recompute method 화면계산표시 and
// the like). A form registers each such method once, as a callable; a caller asks for it by
// name. Only callables a form registered can be reached: a name from data never reaches
// arbitrary code. Names compare without regard to letter case. A form's methods go when the
// form is destroyed.
namespace vmz::ui {

void setFormMethod(QObject *form, const QString &name, std::function<void()> method);
bool hasFormMethod(const QObject *form, const QString &name);
// Runs the method; false (and nothing runs) when the form has none of that name.
bool callFormMethod(QObject *form, const QString &name);

}  // namespace vmz::ui
