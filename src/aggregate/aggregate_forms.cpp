#include "aggregate/aggregate_forms.h"

#include "aggregate/Newgr5Form.h"
#include "aggregate/SoundnessForm.h"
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
    // Soundness, coarse and fine: one form class over two tables.
    for (const auto &[name, kind] : {std::pair{"anjung", SoundKind::Coarse}, std::pair{"anjung2", SoundKind::Fine}}) {
        shell::setFormFactory(QString::fromUtf8(name), [kind](QWidget *parent) -> QWidget * {
            auto *form = new SoundnessForm(kind, shell::session(), parent);
            try {
                form->open();
            } catch (...) {
                delete form;
                throw;
            }
            return form;
        });
    }
}

}  // namespace vmz::aggregate
