#include "platform/ui/form_methods.h"

#include <QHash>
#include <QObject>

namespace vmz::ui {

namespace {

using Methods = QHash<QString, std::function<void()>>;

QHash<const QObject *, Methods> &table()
{
    static QHash<const QObject *, Methods> t;
    return t;
}

}  // namespace

void setFormMethod(QObject *form, const QString &name, std::function<void()> method)
{
    if (!form)
        return;
    auto &t = table();
    if (!t.contains(form))
        QObject::connect(form, &QObject::destroyed, [form] { table().remove(form); });
    t[form].insert(name.toLower(), std::move(method));
}

bool hasFormMethod(const QObject *form, const QString &name)
{
    const auto it = table().constFind(form);
    return it != table().constEnd() && it->contains(name.toLower());
}

bool callFormMethod(QObject *form, const QString &name)
{
    const auto it = table().constFind(form);
    if (it == table().constEnd())
        return false;
    const auto m = it->constFind(name.toLower());
    if (m == it->constEnd() || !*m)
        return false;
    const std::function<void()> method = *m;  // the call may replace or remove the entry
    method();
    return true;
}

}  // namespace vmz::ui
