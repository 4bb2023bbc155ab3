#include "weighing/weighing_forms.h"

#include "weighing/DongLoadForm.h"

namespace vmz::weighing {

void installWeighingForms()
{
    registerDongLoadForms();
}

}  // namespace vmz::weighing
