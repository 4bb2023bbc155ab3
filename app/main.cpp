#include "program_parts.h"
#include "shell/application.h"

int main(int argc, char **argv)
{
    // The layers above the shell plug their steps, pages and forms into it before start-up.
    vmz::app::installProgramParts();
    return vmz::shell::runApplication(argc, argv);
}
