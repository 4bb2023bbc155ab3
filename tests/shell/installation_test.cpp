/*
 * Checks how loadInstallation() turns the ini file of a program folder into InstallationSettings.
 * Each test takes a temporary folder of its own, loads it once and then looks at two results: the
 * values returned, and the file left on disk. The second matters because loading also writes:
 * defaults for missing keys go back into the file, and its permissions are narrowed to the owner.
 * The tests differ in what the file holds beforehand, from no file at all to one with only some
 * keys set.
 */
#include "shell/installation.h"
#include "test_support.h"

#include <QFile>
#include <QSettings>

namespace {

using namespace vmz::shell;

// Compared for equality, so one extra bit for group or others, or an execute bit, fails the test.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Keeps the nine classic mode bits so that the result can be compared with ==. A file of mode
// 0644, for example, gives ReadOwner, WriteOwner, ReadGroup and ReadOther, which differs from
// kOwnerOnly.
QFileDevice::Permissions permissionsOf(const QString &path)
{
    // The user's own bits only; Qt reports ReadUser/WriteUser alongside the owner's.
    return QFile::permissions(path)
           & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

TEST(InstallationSettings, AMissingFileIsCreatedWithTheDefaultsForTheOwnerOnly)
{
    vmz::test::TempFolder prog;
    const InstallationSettings s = loadInstallation(prog.path());
    const QString path = installationFile(prog.path());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(permissionsOf(path), kOwnerOnly);

    // The three leading spaces are added by tform7(); the value stored under report/firm_name,
    // read back below, has none.
    EXPECT_EQ(s.tform7(), QStringLiteral("   (주)할벡레미콘"));
    EXPECT_EQ(s.tform8(), QStringLiteral("A4 (210 X 297)"));
    EXPECT_EQ(s.tform9(), s.tform7());
    EXPECT_EQ(s.corporationCode, QStringLiteral("139"));
    EXPECT_EQ(s.plantCode, QStringLiteral("001"));
    EXPECT_EQ(s.serverShare(), QStringLiteral("/mnt/data_server/sever_data"));
    EXPECT_EQ(s.shippingDatabase, QStringLiteral("Qorv출하_할벡펠가르"));
    EXPECT_TRUE(s.sqlPassword.isEmpty());
    EXPECT_EQ(s.updateTimeoutSeconds, 5);
    EXPECT_EQ(s.ftpPort, 21);
    EXPECT_TRUE(s.ftpServer.isEmpty());
    EXPECT_TRUE(s.ftpPassword.isEmpty());
    EXPECT_TRUE(s.zipPassword.isEmpty());

    // Reads the file through a separate QSettings, to show that the defaults were written and not
    // just returned.
    QSettings written(path, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("report/firm_name")).toString(), QStringLiteral("(주)할벡레미콘"));
    EXPECT_EQ(written.value(QStringLiteral("plant/corporation_code")).toString(), QStringLiteral("139"));
}

TEST(InstallationSettings, TheInstallationsOwnValuesAreReadAndTheFileIsKeptPrivate)
{
    vmz::test::TempFolder prog;
    const QString path = installationFile(prog.path());
    {
        // The inner block matters: QSettings may hold changes in memory, and its destructor at the
        // closing brace writes them out before the permissions are changed and the file is loaded.
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("report/firm_name"), QStringLiteral("(주)북부레미콘"));
        file.setValue(QStringLiteral("report/address"), QStringLiteral("경기도 어딘가 1"));
        file.setValue(QStringLiteral("report/telephone"), QStringLiteral("031-000-0000"));
        file.setValue(QStringLiteral("report/fax"), QStringLiteral("031-000-0001"));
        file.setValue(QStringLiteral("plant/corporation_code"), QStringLiteral("201"));
        file.setValue(QStringLiteral("data_server/mount_point"), QStringLiteral("/srv/plant/"));
        file.setValue(QStringLiteral("sql_server/password"), QStringLiteral("s3cret"));
        file.setValue(QStringLiteral("photo_ftp/server"), QStringLiteral("ftp.example.net"));
        file.setValue(QStringLiteral("photo_ftp/port"), 2121);
        file.setValue(QStringLiteral("photo_ftp/password"), QStringLiteral("ftp-s3cret"));
        file.setValue(QStringLiteral("update/zip_password"), QStringLiteral("zip-s3cret"));
    }
    // Opens the file to group and others once it exists on disk, so the check after loading can
    // pass only if loadInstallation() narrows an existing file too.
    QFile::setPermissions(path, kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    const InstallationSettings s = loadInstallation(prog.path());
    EXPECT_EQ(permissionsOf(path), kOwnerOnly);
    EXPECT_EQ(s.tform7(), QStringLiteral("   (주)북부레미콘"));
    // The form lines are built from the bare ini values: one space on either side, and for
    // telephone and fax a TEL: or FAX: label in front of the number.
    EXPECT_EQ(s.tform10(), QStringLiteral(" 경기도 어딘가 1 "));
    EXPECT_EQ(s.tform11(), QStringLiteral(" TEL:031-000-0000 "));
    EXPECT_EQ(s.tform12(), QStringLiteral(" FAX:031-000-0001 "));
    EXPECT_EQ(s.corporationCode, QStringLiteral("201"));
    EXPECT_EQ(s.plantCode, QStringLiteral("001"));  // missing key: default, and now written
    // The mount point was given with a trailing slash, yet the joined path has a single one:
    // "/srv/plant/" becomes "/srv/plant/sever_data".
    EXPECT_EQ(s.serverShare(), QStringLiteral("/srv/plant/sever_data"));
    EXPECT_EQ(s.sqlPassword, QStringLiteral("s3cret"));
    EXPECT_EQ(s.ftpServer, QStringLiteral("ftp.example.net"));
    EXPECT_EQ(s.ftpPort, 2121);
    EXPECT_EQ(s.ftpPassword, QStringLiteral("ftp-s3cret"));
    EXPECT_EQ(s.zipPassword, QStringLiteral("zip-s3cret"));
    // The test never set this key, so finding it shows that loading fills the gaps of a partial
    // file while keeping the values already there.
    EXPECT_TRUE(QSettings(path, QSettings::IniFormat).contains(QStringLiteral("plant/plant_code")));
}

}  // namespace

namespace {

using namespace vmz::shell;

TEST(InstallationSettings, EachPanelLineHasItsDriverFilesAndPc)
{
    vmz::test::TempFolder prog;
    const QString path = installationFile(prog.path());
    {
        QSettings file(path, QSettings::IniFormat);
        // Only two keys of panel 2 are set. Panel 1 therefore shows the plain defaults, and panel
        // 2 shows a default path derived from a configured name.
        file.setValue(QStringLiteral("panel2/pc_name"), QStringLiteral("bp2"));
        file.setValue(QStringLiteral("panel2/driver"), QStringLiteral("SQLite3"));
    }
    const InstallationSettings s = loadInstallation(prog.path());
    EXPECT_EQ(s.panels[0].driver, QStringLiteral("Microsoft Access Driver (*.mdb, *.accdb)"));
    // panelFile() counts panel lines from 1, while the panels array counts from 0, so panelFile(2,
    // ...) belongs with panels[1]. The second argument selects the test file instead of the live
    // one.
    EXPECT_EQ(s.panelFile(1, false), QStringLiteral("/mnt/panel1/QXpanelp/QXBhp.mdb"));
    EXPECT_EQ(s.panelFile(1, true), QStringLiteral("panel/QXBhp1.mdb"));
    // The default file follows the PC the installation names.
    EXPECT_EQ(s.panelFile(2, false), QStringLiteral("/mnt/bp2/QXpanel/QXBhp.mdb"));
    EXPECT_EQ(s.panels[1].driver, QStringLiteral("SQLite3"));
    EXPECT_EQ(s.panels[1].pcName, QStringLiteral("bp2"));

    QSettings written(path, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("panel1/test_file")).toString(), QStringLiteral("panel/QXBhp1.mdb"));
    // The default written back is the derived one, with bp2 already in the path.
    EXPECT_EQ(written.value(QStringLiteral("panel2/file")).toString(), QStringLiteral("/mnt/bp2/QXpanel/QXBhp.mdb"));
}

}  // namespace

namespace {

using namespace vmz::shell;

TEST(InstallationSettings, CentralServerAndCustomerDatabaseKeepTheirOwnLogins)
{
    vmz::test::TempFolder prog;
    const QString path = installationFile(prog.path());
    {
        QSettings file(path, QSettings::IniFormat);
        // Sets a plant login but no central one. If the central login fell back on the plant's,
        // centralLogin below would read "plant" instead of its own default.
        file.setValue(QStringLiteral("sql_server/login"), QStringLiteral("plant"));
        // QSettings quotes a value with a comma when it writes it. Typed into an ini file by hand
        // without quotes, the same text would be read as a list of two strings.
        file.setValue(QStringLiteral("central_server/server"), QStringLiteral("central,1433"));
        file.setValue(QStringLiteral("central_server/upload_password"), QStringLiteral("up-pw"));
    }
    const InstallationSettings s = loadInstallation(prog.path());
    EXPECT_EQ(s.centralServer, QStringLiteral("central,1433"));
    EXPECT_EQ(s.centralDatabase, QStringLiteral("Qorv품질_trna"));
    EXPECT_EQ(s.centralDriver, QStringLiteral("FreeTDS"));
    EXPECT_EQ(s.centralLogin, QStringLiteral("vornel"));
    EXPECT_EQ(s.centralUploadPassword, QStringLiteral("up-pw"));
    EXPECT_EQ(s.sqlLogin, QStringLiteral("plant"));  // the plant's own login stays apart
    EXPECT_EQ(s.customerDataSource, QStringLiteral("Kestrin_Vmz"));
    EXPECT_EQ(s.customerLogin, QStringLiteral("user_print"));
    QSettings written(path, QSettings::IniFormat);
    // contains() is true for an empty value as well, so this checks that the password keys are
    // present in the file, not what they hold.
    EXPECT_TRUE(written.contains(QStringLiteral("central_server/password")));
    EXPECT_TRUE(written.contains(QStringLiteral("customer_mixes/password")));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{});
}

}  // namespace
