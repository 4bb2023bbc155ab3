/*
 * Joins the lines of an ErrorDetails with newlines and shows them through the shell's prompter.
 */
#include "mix/ErrorDetailsBox.h"

#include "shell/prompts.h"

namespace vmz::mix {

void showErrorDetails(const QString &title, const ErrorDetails &details)
{
    shell::prompter().inform(title, details.lines().join(QLatin1Char('\n')), shell::Prompter::Icon::None);
}

}  // namespace vmz::mix
