#pragma once

#include <QString>

#include <functional>

// The orderly close of the program: the steps that release what the run holds (class
// objects, databases, tables and files, server connections, the global state). Each layer
// that opens something at start registers its step; the end of the main program and the
// "No" of the error trap run them.
namespace vmz::shell {

// Adds a close step. Steps run in the order they were added; one added under a name that
// is already present replaces the earlier step in its place.
void addCloseStep(const QString &name, std::function<void()> step);

// Runs every close step in order and forgets it, then releases the global state. An error
// in one step does not stop the others: the program is ending. A call while the close runs
// does nothing; a later call runs only the steps added since.
void closeInOrder();

// Forgets every close step (a fresh start of the sequence).
void clearCloseSteps();

}  // namespace vmz::shell
