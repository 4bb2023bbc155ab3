#include "shell/sql_connect.h"

#include "shell/pub_var.h"

namespace vmz::shell {

void sql_연결()
{
    PubVar &g = pv();
    g.nhnd = 0;
    g.nhnd1 = 0;
    g.nhnd2 = 0;
}

}  // namespace vmz::shell
