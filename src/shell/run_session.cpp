#include "shell/run_session.h"

namespace vmz::shell {

QList<int> fixedSlots()
{
    QList<int> out{1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 26, 40, 80, 88, 99};
    for (int slot = 50; slot <= 64; ++slot)
        out << slot;
    return out;
}

store::Session &session()
{
    static store::Session run;
    static const bool fixed = (run.setFixedSlots(fixedSlots()), true);
    Q_UNUSED(fixed);
    return run;
}

void closeSession()
{
    store::Session &s = session();
    s.closeAll();
    for (const QString &name : s.databaseNames())
        s.closeDatabase(name);
}

}  // namespace vmz::shell
