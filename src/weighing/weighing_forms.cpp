#include "weighing/weighing_forms.h"

#include "weighing/DongLoadForm.h"
#include "weighing/DongsinForm.h"
#include "weighing/GiDongForm.h"
#include "weighing/JungForm.h"
#include "weighing/WconForm.h"
#include "weighing/batch_import.h"

namespace vmz::weighing {

void installWeighingForms()
{
    registerDongLoadForms();
    registerGiDongForm();
    registerWconForm();
    registerJungForm();
    registerDongsinForm();
    installBatchImport();
}

}  // namespace vmz::weighing
