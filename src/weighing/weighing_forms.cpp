/*
 * Calls the registration routines of the weighing forms and the installer of the batch import one
 * after another, so that a single call makes the whole family available to the shell.
 */
#include "weighing/weighing_forms.h"

#include "weighing/DongForm.h"
#include "weighing/DongjForm.h"
#include "weighing/DongLoadForm.h"
#include "weighing/DongsinForm.h"
#include "weighing/GiDongForm.h"
#include "weighing/JajeForm.h"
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
    registerDongForm();
    registerDongjForm();
    registerJajeForm();
}

}  // namespace vmz::weighing
