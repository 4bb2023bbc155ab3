#pragma once

#include <QDir>
#include <QString>

// The workstation's scratch tables (the curve and chart tables in GRDBF and PDBF of the
// program folder, print working copies) belong to one running copy of the program. Several
// copies may run from one program folder (two users of one terminal server, a second start
// by mistake): each copy takes a number, held by a lock file for as long as it runs, and
// keeps its scratch tables in a folder of its own, so that no copy deletes, replaces or
// locks the files of another.
namespace vmz::shell {

// This process's copy number among the copies running from `programFolder` (1 the first):
// the lowest n whose lock file GRDBF/copy<n>.lock it can take (a lock left by a copy that
// no longer runs is taken over). Taken at the first call for a folder and held until the
// process ends. 0 when no lock file can be written (a read-only folder): the copy then uses
// the first copy's folders, as a single copy would.
int runningCopy(const QString &programFolder = QDir::currentPath());

// The folder of this copy's scratch tables `kind` ("GRDBF" or "PDBF") in `programFolder`:
// <programFolder>/<kind> for the first copy, <programFolder>/<kind>/copy<n> for copy n.
// Not created here.
QString scratchFolder(const QString &kind, const QString &programFolder = QDir::currentPath());

}  // namespace vmz::shell
