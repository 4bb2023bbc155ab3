// A second running copy of the program for the two-copies test: the program's own start-up
// and main window in the current folder, with its forms, but without the plant servers,
// which this machine does not have (their connection failure would wait for an answer).
#include "aggregate/aggregate_forms.h"
#include "printing/print_dispatch.h"
#include "shell/application.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
    vmz::printing::installPrinting();
    vmz::aggregate::installAggregateForms();
    vmz::shell::StartupCalls calls = vmz::shell::defaultStartupCalls();
    calls.serverConnections = {};
    return vmz::shell::runApplication(argc, argv, calls);
}
