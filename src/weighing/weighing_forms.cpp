#include "weighing/weighing_forms.h"

#include "weighing/DongLoadForm.h"
#include "weighing/GiDongForm.h"

namespace vmz::weighing {

void installWeighingForms()
{
    registerDongLoadForms();
    registerGiDongForm();
}

}  // namespace vmz::weighing
