/*
 * Keeps the program's settings in an INI file in the program folder and in one copy shared by the
 * whole process. loadInstallation reads the file, completes it with defaults and returns the
 * result, but does not make it current: setInstallation has to be called with it before
 * installation() shows the loaded values. saveWorkstationPrinter changes a single value in both
 * the file and the shared copy. Because the file holds passwords, its permissions are narrowed to
 * the owner again after a successful write.
 */
#include "shell/installation.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace vmz::shell {

namespace {

// Read and write for the owner, with no group or other bits. setPermissions replaces the whole
// set, so wider rights the file had before are dropped.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Reads `key`, writing the default when the key is missing.
template <typename T>
void bind(QSettings &file, const QString &key, T &value)
{
    // A key that is present but empty counts as present and overrides the default. Text that
    // cannot be converted to T gives a default-constructed T, not the default that value held on
    // entry.
    if (file.contains(key))
        value = file.value(key).template value<T>();
    else
        file.setValue(key, value);
}

}  // namespace

QString InstallationSettings::serverShare() const
{
    // Trailing slashes are cut from a copy so that the join adds exactly one: "/mnt/data//"
    // becomes "/mnt/data" and the result is "/mnt/data/sever_data". The size test ends the loop
    // before the last character is removed.
    QString mount = dataServerMount;
    while (mount.size() > 1 && mount.endsWith(QLatin1Char('/')))
        mount.chop(1);
    return mount + QStringLiteral("/sever_data");
}

QString InstallationSettings::panelFile(int line, bool testMode) const
{
    const PanelLine &panel = panels[line == 2 ? 1 : 0];
    return testMode ? panel.testFile : panel.file;
}

bool InstallationSettings::dataOnServer() const
{
    // Spaces around the value and letter case do not matter, so " PostgreSQL " matches. Any other
    // text, an empty one included, means false.
    return dataBackend.trimmed().compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0;
}

// These build ready-padded text from the stored fields. The padding and labels stay when a field
// is empty: without a telephone number tform11 gives " TEL: ".
QString InstallationSettings::tform7() const { return QStringLiteral("   ") + firmName; }
QString InstallationSettings::tform8() const { return paperLabel; }
QString InstallationSettings::tform9() const { return tform7(); }
QString InstallationSettings::tform10() const { return QLatin1Char(' ') + address + QLatin1Char(' '); }
QString InstallationSettings::tform11() const { return QStringLiteral(" TEL:") + telephone + QLatin1Char(' '); }
QString InstallationSettings::tform12() const { return QStringLiteral(" FAX:") + fax + QLatin1Char(' '); }

// Only composes the path and does not check that the file exists. Loading and saving both use it,
// so they work on the same file.
QString installationFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("installation.ini"));
}

// Reading also writes: each key missing from the file is added with its default. A first run thus
// produces a complete file, and a key introduced later appears in an existing file at the next
// load, while values already there are kept.
InstallationSettings loadInstallation(const QString &programFolder)
{
    const QString path = installationFile(programFolder);
    // Create the file owner-only before anything is written into it, so that the password
    // is never readable by others, not even for a moment.
    if (!QFile::exists(path)) {
        QFile created(path);
        if (created.open(QIODevice::WriteOnly))
            created.close();
    }
    // Runs for a file that already existed too, so one with wider rights is narrowed before its
    // contents are read or extended.
    QFile::setPermissions(path, kOwnerOnly);

    // The member values of a fresh object serve as the defaults that bind keeps or writes, except
    // for the panel names and paths set in the loop below.
    InstallationSettings s;
    QSettings file(path, QSettings::IniFormat);
    bind(file, QStringLiteral("report/firm_name"), s.firmName);
    bind(file, QStringLiteral("report/paper_label"), s.paperLabel);
    bind(file, QStringLiteral("report/address"), s.address);
    bind(file, QStringLiteral("report/telephone"), s.telephone);
    bind(file, QStringLiteral("report/fax"), s.fax);
    bind(file, QStringLiteral("supplier/telephone"), s.supplierTelephone);
    bind(file, QStringLiteral("supplier/web_address"), s.supplierWebAddress);
    bind(file, QStringLiteral("plant/corporation_code"), s.corporationCode);
    bind(file, QStringLiteral("plant/plant_code"), s.plantCode);
    bind(file, QStringLiteral("data_server/mount_point"), s.dataServerMount);
    bind(file, QStringLiteral("data_server/backend"), s.dataBackend);
    bind(file, QStringLiteral("data_server/host"), s.dataHost);
    bind(file, QStringLiteral("data_server/port"), s.dataPort);
    bind(file, QStringLiteral("data_server/database"), s.dataDatabase);
    bind(file, QStringLiteral("data_server/user"), s.dataUser);
    bind(file, QStringLiteral("data_server/password"), s.dataPassword);
    bind(file, QStringLiteral("data_server/sslmode"), s.dataSslMode);
    bind(file, QStringLiteral("data_server/connect_timeout_seconds"), s.dataConnectTimeoutSeconds);
    bind(file, QStringLiteral("sql_server/server"), s.sqlServer);
    bind(file, QStringLiteral("sql_server/test_server"), s.sqlTestServer);
    bind(file, QStringLiteral("sql_server/shipping_database"), s.shippingDatabase);
    bind(file, QStringLiteral("sql_server/quality_database"), s.qualityDatabase);
    bind(file, QStringLiteral("sql_server/sales_database"), s.salesDatabase);
    bind(file, QStringLiteral("sql_server/login"), s.sqlLogin);
    bind(file, QStringLiteral("sql_server/password"), s.sqlPassword);
    bind(file, QStringLiteral("sql_server/login_timeout_seconds"), s.loginTimeoutSeconds);
    bind(file, QStringLiteral("update/timeout_seconds"), s.updateTimeoutSeconds);
    bind(file, QStringLiteral("update/zip_password"), s.zipPassword);
    bind(file, QStringLiteral("photo_ftp/server"), s.ftpServer);
    bind(file, QStringLiteral("photo_ftp/port"), s.ftpPort);
    bind(file, QStringLiteral("photo_ftp/account"), s.ftpAccount);
    bind(file, QStringLiteral("photo_ftp/password"), s.ftpPassword);
    bind(file, QStringLiteral("mix/path2"), s.path2);
    bind(file, QStringLiteral("workstation/keyboard"), s.keyboardProgram);
    bind(file, QStringLiteral("printer/name"), s.printer);
    for (int line = 1; line <= 2; ++line) {
        InstallationSettings::PanelLine &panel = s.panels[line - 1];
        const QString group = QStringLiteral("panel%1/").arg(line);
        panel.pcName = QStringLiteral("panel%1").arg(line);
        bind(file, group + QStringLiteral("pc_name"), panel.pcName);
        panel.file = QStringLiteral("/mnt/%1/%2/QXBhp.mdb")
                         .arg(panel.pcName, line == 1 ? QStringLiteral("QXpanelp") : QStringLiteral("QXpanel"));
        panel.testFile = QStringLiteral("panel/QXBhp%1.mdb").arg(line);
        bind(file, group + QStringLiteral("driver"), panel.driver);
        bind(file, group + QStringLiteral("file"), panel.file);
        bind(file, group + QStringLiteral("test_file"), panel.testFile);
    }
    bind(file, QStringLiteral("central_server/server"), s.centralServer);
    bind(file, QStringLiteral("central_server/database"), s.centralDatabase);
    bind(file, QStringLiteral("central_server/driver"), s.centralDriver);
    bind(file, QStringLiteral("central_server/driver_attributes"), s.centralExtra);
    bind(file, QStringLiteral("central_server/login"), s.centralLogin);
    bind(file, QStringLiteral("central_server/password"), s.centralPassword);
    bind(file, QStringLiteral("central_server/upload_login"), s.centralUploadLogin);
    bind(file, QStringLiteral("central_server/upload_password"), s.centralUploadPassword);
    bind(file, QStringLiteral("customer_mixes/data_source"), s.customerDataSource);
    bind(file, QStringLiteral("customer_mixes/login"), s.customerLogin);
    bind(file, QStringLiteral("customer_mixes/password"), s.customerPassword);
    // Forces the pending values out now. Otherwise they could be written when the QSettings object
    // is destroyed, after the permissions below were set.
    file.sync();
    // Writing replaces the file; keep the new one owner-only as well.
    QFile::setPermissions(path, kOwnerOnly);
    return s;
}

namespace {
// The single shared copy, built on first use and holding the struct's own defaults until
// setInstallation is called.
InstallationSettings &current()
{
    static InstallationSettings settings;
    return settings;
}
}  // namespace

// Returns a reference to the shared object, so a caller that keeps it sees later changes, while
// one that needs a stable snapshot has to copy it.
const InstallationSettings &installation()
{
    return current();
}

// Assigns into the existing object instead of replacing it, so references handed out earlier
// remain valid.
void setInstallation(const InstallationSettings &settings)
{
    current() = settings;
}

// Writes just the printer key and leaves the other entries of the file as they are. When the write
// fails it returns false and the shared copy keeps its old printer.
bool saveWorkstationPrinter(const QString &programFolder, const QString &printer)
{
    const QString path = installationFile(programFolder);
    // Called for its effect on the disk only; the returned settings are dropped and the shared
    // copy is not touched.
    if (!QFile::exists(path))
        loadInstallation(programFolder);  // created owner-only with its defaults first
    {
        // The inner block destroys the QSettings object before the permissions are set, so it
        // cannot write the file again afterwards.
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("printer/name"), printer);
        file.sync();
        if (file.status() != QSettings::NoError)
            return false;
    }
    // The write may have put a new file in place of the old one, so the rights are set again.
    QFile::setPermissions(path, kOwnerOnly);
    // Reached only after a successful write, which keeps the shared copy and the file in agreement
    // on the printer.
    current().printer = printer;
    return true;
}

}  // namespace vmz::shell
