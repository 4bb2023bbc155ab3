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

// Runs every close step once, in order, then releases the global state. An error in one
// step does not stop the others: the program is ending. Calling it again while it runs, or
// after it ran, does nothing until a new close step is added.
void closeInOrder();

// Forgets every close step (a fresh start of the sequence).
void clearCloseSteps();

}  // namespace vmz::shell
