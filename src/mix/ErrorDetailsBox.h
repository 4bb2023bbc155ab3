#pragma once

#include "mix/error_details.h"

#include <QString>

// The error details box of the transfers: the last error's items one per line under a title
// naming the failed step, with an OK button (through the shell's prompter).
namespace vmz::mix {

void showErrorDetails(const QString &title, const ErrorDetails &details);

}  // namespace vmz::mix
