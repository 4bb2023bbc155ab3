#pragma once

#include <QString>

// The update check at start (outside test mode), over the settings file SampleApp.ini of
// the program folder, section Main: LastVersionCheck (date of the last check, written at
// every check), VersionUpdateUrl (the address publishing the current version number, a
// setting of the installation) and Version (the number last seen, "99.99" form).
namespace vmz::shell {

enum class UpdateResult {
    GoOn,        // no update started: start-up goes on
    EndProgram,  // the updater was started: the program ends before any database opens
};

// The settings file of a program folder ("<folder>/SampleApp.ini").
QString updateSettingsFile(const QString &programFolder);

// A version number as Version stores it: rounded half away from zero to two decimals,
// without leading blanks ("3.50" for 3.5, "14.01").
QString versionText(double version);

// The comparison: writes today's date into LastVersionCheck, asks VersionUpdateUrl for the
// published number (0: none, start-up goes on), and when it differs from Version at two
// decimals (a lower number too) stores it into Version first, shows
// "프로그램 업데이트가 있습니다." and starts the updater appupdate of the program folder
// detached, without arguments: EndProgram. An updater that cannot be started is told
// ("업데이트 프로그램을 시작할 수 없습니다.") and start-up goes on; the number stays stored,
// so that version is not offered again.
UpdateResult checkfornewversion(const QString &programFolder);

// Shows the notice update.dat of the program folder (CP949 text) once, in a box titled
// "Qorvsoft" with the information icon, and erases it; an empty file shows nothing and is
// erased as well.
void showUpdateNotice(const QString &programFolder);

// checkfornewversion, then (when the program goes on) the notice, for the program folder
// (the current folder). Start-up runs it outside test mode only.
UpdateResult sampleappmain();

}  // namespace vmz::shell
