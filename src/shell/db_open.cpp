#include "shell/db_open.h"

#include "shell/config.h"

namespace vmz::shell {

void DB_OPEN()
{
    forceServerShare();
}

}  // namespace vmz::shell
