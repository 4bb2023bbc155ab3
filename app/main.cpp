#include "shell/application.h"

int main(int argc, char **argv)
{
    return vmz::shell::runApplication(argc, argv);
}
