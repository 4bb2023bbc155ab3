#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The configuration file config.Vmz, the marker files of the program folder and the choice
// of the shared data folder sha_d.
//
// Drive letters and shares are mapped to this system so: the local file system counts as
// drive C (an absolute path such as /opt/LZNQC/ lies on drive C; a path given with another
// drive letter, "D:/LZNQC/", does not); the data server's share is a folder sever_data
// under the mount point named in the installation settings; the test-mode folder is
// ../sever_data, relative to the program folder (the current folder).
namespace vmz::shell {

// Marker files of the program folder (the current folder). Each call looks at the file
// system anew; nothing remembers the answer.
bool markerFile(const QString &name);
bool testMode();  // test.txt

// The settings of one config.Vmz record, by position (1-based bytes). Only the data drive
// letter takes part in the behaviour of the system; config_hok and ram_d go into globals
// that nothing reads.
struct ConfigRecord {
    QString config_hok;   // byte 1
    int config_com = 0;   // byte 2, a digit
    int lpt = 0;          // byte 3, a digit
    QString drv;          // byte 4
    QString bpan;         // byte 5
    QString com1_port;    // byte 9
    QString com1_speed;   // bytes 10-14
    QString com1_chk;     // byte 15
    QString com1_data;    // byte 16
    QString com1_stop;    // byte 17
    QString com2_port;    // byte 21
    QString com2_speed;   // bytes 22-26
    QString com2_chk;     // byte 27
    QString com2_data;    // byte 28
    QString com2_stop;    // byte 29
    QString ram_d;        // byte 30
    int company = 0;      // byte 31, a digit
    QString field32;      // bytes 32-35
    QString field36;      // byte 36
    QString dataDrive;    // byte 37; empty when the record is shorter
    int t_majin = 0;      // bytes 38-39, two digits
};

// Takes the fields of the first 40 bytes of `record`; a shorter record leaves the missing
// fields empty (numbers 0).
ConfigRecord parseConfigRecord(const QByteArray &record);

// The data drive of a configuration: the letter of byte 37 followed by ":" ("C:", "c:",
// "G:"); "G:" when the file was not read (nullopt), the record is shorter than 37 bytes or
// byte 37 is blank.
QString configuredDrive(const std::optional<QByteArray> &record);

// Whether a data-folder text lies on drive C: it begins with "C:" (upper case), or it is
// an absolute path of the local file system.
bool onDriveC(const QString &folder);

// The folder SEVER_DATA beside `programFolder` (which may end with a separator):
// "/opt/LZNQC/" gives "/opt/SEVER_DATA", "D:/LZNQC/" gives "D:/SEVER_DATA".
QString siblingDataFolder(const QString &programFolder);

// The shared data folder as the start-up fixes it before the databases open: "C:" becomes
// the folder SEVER_DATA beside the program folder; then in test mode the folder is
// "../sever_data" whatever the drive; any other drive text stays as it is.
QString dataFolderAtStart(const QString &drive, const QString &programFolder, bool testMode);

// The shared data folder as the opening of the databases finishes it: outside test mode,
// a folder that does not lie on drive C is replaced by the server share.
QString dataFolderWithShare(const QString &folder, bool testMode, const QString &serverShare);

// Reads config.Vmz of the program folder (the current folder): sets sha_d to the
// configured drive ("G:" by default) and, when the file could be read, config_hok and
// ram_d. A file that cannot be opened shows " 환경 화일 열기 실패 " (OK box) and
// start-up goes on.
void Com_Ini();

// Start-up step that fixes sha_d from the configured drive, the program folder p_dir and
// test mode (dataFolderAtStart).
void fixDataFolder();

// Replaces sha_d by the server share of the installation outside test mode, unless it lies
// on drive C (dataFolderWithShare). The opening of the databases calls it first.
void forceServerShare();

}  // namespace vmz::shell
