#pragma once

#include "shell/update_check.h"

#include <QString>

#include <functional>

// The start-up program menu, which runs first, and the main program main, which menu runs
// last. The order of their steps is fixed:
//
// menu:  run environment; clean state; search path; global state (pub_var) with the
//        installation's plant codes; window title and icon; error trap (err_chk); from here
//        on every step runs guarded — configuration (Com_Ini); p_dir; update check outside
//        test mode (it may end the program here); sha_c and path1; shared data folder
//        (sha_d); server connections (sql_연결); databases (DB_OPEN); the start values
//        menu owns; report header texts tform7..tform12; main.
// main:  bell off and 24-hour times; ribbon settings; the main window MAIN, until it
//        closes; the orderly close.
//
// A step whose error the user lets pass (Yes) is abandoned and the next step runs.
namespace vmz::shell {

// The steps carried out by other parts of the program, in their fixed places. Tests put
// recording stand-ins here.
struct StartupCalls {
    std::function<UpdateResult()> updateCheck;     // default sampleappmain
    std::function<void()> serverConnections;       // default sql_연결
    std::function<void()> databases;               // default DB_OPEN
    std::function<void()> ribbonSettings;          // default createRibbonSettings
    std::function<int()> mainWindow;               // default openMainWindow
};

// The calls of a normal run.
StartupCalls defaultStartupCalls();

// Receives the name of each step of menu and main as it begins (for tests and
// diagnostics); nullptr to stop.
using StepObserver = std::function<void(const QString &step)>;
void setStepObserver(StepObserver observer);

// Runs the start-up from the program folder (the current folder) and then main. Returns the
// process exit code: main's, or 0 when the update check ended the program.
int menu(const StartupCalls &calls = defaultStartupCalls());

// The main program; returns the main window's exit code after the orderly close.
int main(const StartupCalls &calls = defaultStartupCalls());

// Times are shown in 24-hour form: the format of a time of day, "HH:mm:ss".
QString timeFormat();

}  // namespace vmz::shell
