#include "documents/document_hooks.h"

namespace vmz::documents {

DocumentHooks &documentHooks()
{
    static DocumentHooks hooks;
    return hooks;
}

}  // namespace vmz::documents
