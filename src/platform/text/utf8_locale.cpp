#include "platform/text/utf8_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace vmz::text {
namespace {

bool currentIsUtf8()
{
    const char *cs = nl_langinfo(CODESET);
    return cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
}

}  // namespace

bool ensureUtf8Locale()
{
    if (std::setlocale(LC_ALL, "") && currentIsUtf8())
        return true;
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    return currentIsUtf8();
}

}  // namespace vmz::text
