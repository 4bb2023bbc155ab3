#include "weighing/weighing_forms.h"

#include "weighing/DongForm.h"
#include "weighing/DongjForm.h"
#include "weighing/DongLoadForm.h"
#include "weighing/GiDongForm.h"
#include "weighing/JajeForm.h"
#include "weighing/WconForm.h"

namespace vmz::weighing {

void installWeighingForms()
{
    registerDongLoadForms();
    registerGiDongForm();
    registerWconForm();
    registerDongForm();
    registerDongjForm();
    registerJajeForm();
}

}  // namespace vmz::weighing
