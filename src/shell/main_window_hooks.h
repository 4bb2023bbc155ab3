#pragma once

// The steps of the main program that belong to the main window.
namespace vmz::shell {

// Creates the run's ribbon settings object (style file Styles/default.ini, language,
// progress boxes, first day of the week, holidays), replacing one left from before.
void createRibbonSettings();

// Opens the main window MAIN and returns when it has closed; the run's work happens in
// its event loop. Returns the event loop's exit code.
int openMainWindow();

}  // namespace vmz::shell
