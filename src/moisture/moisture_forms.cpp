#include "moisture/moisture_forms.h"

namespace vmz::moisture {

void installMoistureForms()
{
}

}  // namespace vmz::moisture
