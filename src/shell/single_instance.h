#pragma once

#include <QString>

// Whether another copy of the program runs from the same program folder: a lock file
// Vmz.lock in the program folder, held by the running copy for its whole run. A lock left
// by a copy that ended without releasing it (killed, crashed) is taken over. Nothing in
// the start-up calls it: several copies may run at once.
namespace vmz::shell {

// Takes the lock of `programFolder` for this run (once taken, later calls keep it). Returns
// true when another running copy holds it.
bool anotherCopyRunning(const QString &programFolder);

// Releases this run's lock, if it holds one.
void releaseInstanceLock();

// dubstart: when another copy runs from the program folder (the current folder), shows
// "이미 품질프로그램이 실행중 입니다 " (with its trailing blank; a plain box with an OK
// button) and ends the program in order; otherwise returns.
void dubstart();

}  // namespace vmz::shell
