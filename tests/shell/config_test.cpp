#include "shell/config.h"
#include "shell/installation.h"
#include "shell/pub_var.h"
#include "shell_fixtures.h"

namespace {

using namespace vmz::shell;

// A config.Vmz record whose byte 37 is `drive` (40 bytes in all).
QByteArray recordWithDrive(char drive)
{
    QByteArray r("1" "2" "1" "D" "N" "   " "1" "09600" "N" "8" "1" "   " "2" "19200" "E" "7" "2"
                 "R" "3" "ABCD" "X");
    EXPECT_EQ(r.size(), 36);
    r.append(drive);
    r.append("15");
    r.append(' ');
    return r;
}

TEST(ConfigFile, FieldsAreTakenByPosition)
{
    const ConfigRecord r = parseConfigRecord(recordWithDrive('C'));
    EXPECT_EQ(r.config_hok, QStringLiteral("1"));
    EXPECT_EQ(r.config_com, 2);
    EXPECT_EQ(r.lpt, 1);
    EXPECT_EQ(r.drv, QStringLiteral("D"));
    EXPECT_EQ(r.com1_speed, QStringLiteral("09600"));
    EXPECT_EQ(r.com2_port, QStringLiteral("2"));
    EXPECT_EQ(r.com2_stop, QStringLiteral("2"));
    EXPECT_EQ(r.ram_d, QStringLiteral("R"));
    EXPECT_EQ(r.company, 3);
    EXPECT_EQ(r.dataDrive, QStringLiteral("C"));
    EXPECT_EQ(r.t_majin, 15);
}

// The choice of the shared data folder, one row per case. The local file system is drive C;
// "D:/LZNQC/" is a program folder on another drive.
TEST(DataFolder, DecisionTable)
{
    const QString share = QStringLiteral("/mnt/data_server/sever_data");
    struct Case {
        const char *what;
        std::optional<QByteArray> record;
        const char *programFolder;
        bool testMode;
        const char *drive;       // after reading the configuration
        const char *atStart;     // after the start-up fixes it
        const char *finalFolder; // after the databases force the share
    } cases[] = {
        {"no file", std::nullopt, "/opt/LZNQC/", false, "G:", "G:", "/mnt/data_server/sever_data"},
        {"empty file", QByteArray(), "/opt/LZNQC/", false, "G:", "G:", "/mnt/data_server/sever_data"},
        {"record shorter than 37 bytes", recordWithDrive('C').left(36), "/opt/LZNQC/", false, "G:",
         "G:", "/mnt/data_server/sever_data"},
        {"blank drive", recordWithDrive(' '), "/opt/LZNQC/", false, "G:", "G:",
         "/mnt/data_server/sever_data"},
        {"drive C, program on C", recordWithDrive('C'), "/opt/LZNQC/", false, "C:",
         "/opt/SEVER_DATA", "/opt/SEVER_DATA"},
        {"drive C, program at the root", recordWithDrive('C'), "/LZNQC/", false, "C:", "/SEVER_DATA",
         "/SEVER_DATA"},
        {"drive C, program folder not five letters", recordWithDrive('C'), "/work/run/prog/", false,
         "C:", "/work/run/SEVER_DATA", "/work/run/SEVER_DATA"},
        {"drive C, program on D", recordWithDrive('C'), "D:/LZNQC/", false, "C:", "D:/SEVER_DATA",
         "/mnt/data_server/sever_data"},
        {"drive c (lower case)", recordWithDrive('c'), "/opt/LZNQC/", false, "c:", "c:",
         "/mnt/data_server/sever_data"},
        {"drive G", recordWithDrive('G'), "/opt/LZNQC/", false, "G:", "G:",
         "/mnt/data_server/sever_data"},
        {"test mode, drive C", recordWithDrive('C'), "/opt/LZNQC/", true, "C:", "../sever_data",
         "../sever_data"},
        {"test mode, drive G", recordWithDrive('G'), "/opt/LZNQC/", true, "G:", "../sever_data",
         "../sever_data"},
        {"test mode, no file", std::nullopt, "/opt/LZNQC/", true, "G:", "../sever_data",
         "../sever_data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString drive = configuredDrive(c.record);
        EXPECT_EQ(drive, QString::fromUtf8(c.drive));
        const QString atStart = dataFolderAtStart(drive, QString::fromUtf8(c.programFolder), c.testMode);
        EXPECT_EQ(atStart, QString::fromUtf8(c.atStart));
        EXPECT_EQ(dataFolderWithShare(atStart, c.testMode, share), QString::fromUtf8(c.finalFolder));
    }
}

// The same choice made by the start-up's own steps in a real program folder.
class DataFolderAtStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        pub_var();
        InstallationSettings s;
        s.dataServerMount = QStringLiteral("/srv/plant");
        setInstallation(s);
        pv().p_dir = folder.path() + QLatin1Char('/');
    }
    void TearDown() override { setInstallation(InstallationSettings()); }

    // Runs the configuration, the start-up's data-folder step and the databases' share step.
    QString run()
    {
        Com_Ini();
        fixDataFolder();
        forceServerShare();
        return pv().sha_d.text();
    }

    vmz::test::ProgramFolderScope folder;
    vmz::test::PrompterScope prompts;
};

TEST_F(DataFolderAtStart, AMissingConfigurationFileIsReportedAndMeansDriveG)
{
    Com_Ini();
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, QStringLiteral("inform"));
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral(" 환경 화일 열기 실패 "));
    EXPECT_EQ(pv().sha_d.text(), QStringLiteral("G:"));
    // Nothing was read, so the globals of the file keep their start value.
    EXPECT_EQ(pv().config_hok.value(), QVariant(false));
    EXPECT_EQ(pv().ram_d.value(), QVariant(false));
    fixDataFolder();
    forceServerShare();
    EXPECT_EQ(pv().sha_d.text(), QStringLiteral("/srv/plant/sever_data"));
}

TEST_F(DataFolderAtStart, DriveCUsesTheLocalFolderBesideTheProgram)
{
    folder.write(QStringLiteral("config.Vmz"), recordWithDrive('C'));
    const QString parent = QFileInfo(folder.path()).absolutePath();
    EXPECT_EQ(run(), parent + QStringLiteral("/SEVER_DATA"));
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_EQ(pv().config_hok.text(), QStringLiteral("1"));
    EXPECT_EQ(pv().ram_d.text(), QStringLiteral("R"));
}

TEST_F(DataFolderAtStart, OtherDrivesUseTheServerShare)
{
    for (char drive : {'c', 'G', ' '}) {
        folder.write(QStringLiteral("config.Vmz"), recordWithDrive(drive));
        EXPECT_EQ(run(), QStringLiteral("/srv/plant/sever_data")) << drive;
    }
}

TEST_F(DataFolderAtStart, TestModeUsesTheTestFolderWhateverTheDrive)
{
    folder.write(QStringLiteral("test.txt"), {});
    for (char drive : {'C', 'G'}) {
        folder.write(QStringLiteral("config.Vmz"), recordWithDrive(drive));
        EXPECT_EQ(run(), QStringLiteral("../sever_data")) << drive;
    }
}

TEST_F(DataFolderAtStart, MarkerFilesAreLookedAtEveryTime)
{
    EXPECT_FALSE(testMode());
    folder.write(QStringLiteral("test.txt"), {});
    EXPECT_TRUE(testMode());
    EXPECT_TRUE(markerFile(QStringLiteral("test.txt")));
    folder.remove(QStringLiteral("test.txt"));
    EXPECT_FALSE(testMode());
    folder.write(QStringLiteral("main.txt"), {});
    EXPECT_TRUE(markerFile(QStringLiteral("main.txt")));
}

}  // namespace
