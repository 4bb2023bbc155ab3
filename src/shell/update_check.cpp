#include "shell/update_check.h"

namespace vmz::shell {

UpdateResult sampleappmain()
{
    return UpdateResult::GoOn;
}

}  // namespace vmz::shell
