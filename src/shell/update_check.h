#pragma once

// The update check at start.
namespace vmz::shell {

enum class UpdateResult {
    GoOn,        // no update started: start-up goes on
    EndProgram,  // the updater was started: the program ends before any database opens
};

// Checks for a newer version of the program; start-up runs it outside test mode only.
UpdateResult sampleappmain();

}  // namespace vmz::shell
