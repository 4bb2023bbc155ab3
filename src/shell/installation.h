#pragma once

#include <QString>

#include <array>

// Settings of the installation: what differs from one customer plant to the next and must
// not be part of the program — the company's report header lines, the corporation and
// plant codes, where the data server's share is mounted, the plant's SQL Server and its
// login, the update check and the photo server. They live in the file installation.ini in
// the program folder, which the program creates with the defaults below when it is missing
// and keeps readable by its owner only (it holds passwords). The passwords are never
// logged, shown or written elsewhere.
namespace vmz::shell {

struct InstallationSettings {
    // [report] Report header lines of the customer plant.
    QString firmName = QStringLiteral("(주)할벡레미콘");
    QString paperLabel = QStringLiteral("A4 (210 X 297)");
    QString address;
    QString telephone;
    QString fax;

    // [supplier] The supplier's telephone number and web address in the main window's caption.
    QString supplierTelephone;
    QString supplierWebAddress;

    // [plant] Codes that key every row and query on the plant's servers.
    QString corporationCode = QStringLiteral("139");
    QString plantCode = QStringLiteral("001");

    // [data_server] The folder where the data server PC's disk is mounted; its share
    // sever_data lies inside it.
    QString dataServerMount = QStringLiteral("/mnt/data_server");
    // Where the shared databases live: "sqlite" (files in the share, the default) or
    // "postgresql" (schemas of one database on a PostgreSQL server, for plants with many
    // workstations), with the server's address, database, login (the password is never
    // logged or shown), TLS mode and the longest wait in seconds for a connection. Test
    // mode always uses the files.
    QString dataBackend = QStringLiteral("sqlite");
    QString dataHost = QStringLiteral("127.0.0.1");
    int dataPort = 5432;
    QString dataDatabase = QStringLiteral("vmz");
    QString dataUser = QStringLiteral("vmz");
    QString dataPassword;
    QString dataSslMode = QStringLiteral("prefer");
    int dataConnectTimeoutSeconds = 5;

    // [sql_server] The plant's SQL Server: address of the instance outside and in test
    // mode, the three databases on it, one login for all three, the login timeout in
    // seconds.
    QString sqlServer;
    QString sqlTestServer;
    QString shippingDatabase = QStringLiteral("Qorv출하_할벡펠가르");
    QString qualityDatabase = QStringLiteral("Qorv품질_할벡펠가르");
    QString salesDatabase = QStringLiteral("Qorv영업_할벡펠가르");
    QString sqlLogin;
    QString sqlPassword;
    int loginTimeoutSeconds = 5;

    // [update] The longest wait in seconds for the published version number, and the
    // password of the update code's encrypted archives (never logged or shown).
    int updateTimeoutSeconds = 5;
    QString zipPassword;

    // [photo_ftp] The FTP server of the quality photos: address, port, account, password
    // (never logged or shown). The photo download alone uses them.
    QString ftpServer;
    int ftpPort = 21;
    QString ftpAccount;
    QString ftpPassword;

    // [mix] The folder of the shared per-series mix copies (its MDBF) and of the shared column
    // map (its SDBF/PP). Empty: the program folder's copies are used as they are.
    QString path2;

    // [workstation] The on-screen keyboard program the style page's "키보드" starts.
    QString keyboardProgram = QStringLiteral("onboard");

    // [printer] The printer of this workstation as "프린터변경" of the print dialog last
    // chose it; start-up takes it as lq1551 before the print settings' first row.
    QString printer;

    // [panel1], [panel2] The batching panel of each line: the ODBC driver its mix database
    // needs, the database file, the local copy used in test mode and the panel PC's name.
    // The file defaults to the panel's share QXpanelp (line 1) or QXpanel (line 2) of the
    // PC, mounted under /mnt/<PC name>.
    struct PanelLine {
        QString driver = QStringLiteral("Microsoft Access Driver (*.mdb, *.accdb)");
        QString file;
        QString testFile;
        QString pcName;
    };
    std::array<PanelLine, 2> panels;

    // [central_server] The maker's central SQL Server of the central-server mix form: its
    // address ("host", "host\\instance" or "host,port"), the database, the ODBC driver and
    // its further attributes, the form's login and password, and the second login and
    // password of "품질읽기" (passwords never logged or shown).
    QString centralServer;
    QString centralDatabase = QStringLiteral("Qorv품질_trna");
    QString centralDriver = QStringLiteral("FreeTDS");
    QString centralExtra = QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8");
    QString centralLogin = QStringLiteral("vornel");
    QString centralPassword;
    QString centralUploadLogin;
    QString centralUploadPassword;

    // [customer_mixes] The customer's mix database: the ODBC data source set up on the
    // workstation, its login and password (never logged or shown).
    QString customerDataSource = QStringLiteral("Kestrin_Vmz");
    QString customerLogin = QStringLiteral("user_print");
    QString customerPassword;

    // The panel file of line 1 or 2, the test-mode copy when `testMode`.
    QString panelFile(int line, bool testMode) const;

    // Whether the shared databases live on the PostgreSQL server.
    bool dataOnServer() const;

    // The data server's share: dataServerMount followed by "/sever_data".
    QString serverShare() const;

    // Report header texts as the layouts print them.
    QString tform7() const;   // three spaces and the firm's name: "   (주)할벡레미콘"
    QString tform8() const;   // the paper label
    QString tform9() const;   // as tform7
    QString tform10() const;  // " " address " "
    QString tform11() const;  // " TEL:" telephone " "
    QString tform12() const;  // " FAX:" fax " "
};

// The settings file of a program folder ("<folder>/installation.ini").
QString installationFile(const QString &programFolder);

// Reads the settings file of `programFolder`. A missing file is created, and missing keys
// are added, with the defaults; the file is left readable and writable by its owner only.
// A file that cannot be written is still read where it can be; the defaults fill the rest.
InstallationSettings loadInstallation(const QString &programFolder);

// Keeps `printer` as the workstation's printer in the settings file of `programFolder`
// (and in the settings of this run). False when the file cannot be written.
bool saveWorkstationPrinter(const QString &programFolder, const QString &printer);

// The settings of this run (the defaults until the start-up loads the file).
const InstallationSettings &installation();
void setInstallation(const InstallationSettings &settings);

}  // namespace vmz::shell
