#include "weighing/weighing_forms.h"

#include "weighing/DongLoadForm.h"
#include "weighing/GiDongForm.h"
#include "weighing/WconForm.h"

namespace vmz::weighing {

void installWeighingForms()
{
    registerDongLoadForms();
    registerGiDongForm();
    registerWconForm();
}

}  // namespace vmz::weighing
