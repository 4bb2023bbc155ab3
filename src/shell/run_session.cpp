#include "shell/run_session.h"

namespace vmz::shell {

store::Session &session()
{
    static store::Session run;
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
