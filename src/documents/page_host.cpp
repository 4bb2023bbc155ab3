#include "documents/page_host.h"

#include "documents/TestForm.h"
#include "platform/ui/form_methods.h"

#include <QWidget>

#include <stdexcept>

namespace vmz::documents {

TestForm *hostForm(const QWidget *page)
{
    for (QWidget *w = const_cast<QWidget *>(page); w; w = w->parentWidget())
        if (auto *form = qobject_cast<TestForm *>(w))
            return form;
    return nullptr;
}

QWidget *bindOnHost(QWidget *page, const BoxBinding &binding)
{
    TestForm *form = hostForm(page);
    if (!form)
        throw std::logic_error("a bound page box outside a test form");
    return form->bindOnPage(page, binding);
}

bool runOnHost(const QWidget *page, const QString &name)
{
    TestForm *form = hostForm(page);
    return form && ui::callFormMethod(form, name);
}

}  // namespace vmz::documents
