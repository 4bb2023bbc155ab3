#include "printing/print_globals.h"

namespace vmz::printing {

shell::Var &global(const QString &name)
{
    if (shell::Var *var = shell::pv().find(name))
        return *var;
    return shell::pv().declare(name);
}

int copies()
{
    shell::Var *var = shell::pv().find(QStringLiteral("p_copy"));
    if (!var || !var->isSet() || var->value().userType() == QMetaType::Bool)
        return 1;
    return var->integer();
}

}  // namespace vmz::printing
