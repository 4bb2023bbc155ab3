#include "weighing/weighing_forms.h"

#include "weighing/DongLoadForm.h"
#include "weighing/GiDongForm.h"
#include "weighing/JungForm.h"
#include "weighing/WconForm.h"

namespace vmz::weighing {

void installWeighingForms()
{
    registerDongLoadForms();
    registerGiDongForm();
    registerWconForm();
    registerJungForm();
}

}  // namespace vmz::weighing
