#include "shell/installation.h"
#include "shell/zipit.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

using namespace vmz;

class Zipit : public ::testing::Test {
protected:
    void TearDown() override { shell::setInstallation(shell::InstallationSettings{}); }
    void usePassword(const QString &password)
    {
        shell::InstallationSettings s;
        s.zipPassword = password;
        shell::setInstallation(s);
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Python's zipfile reads the archive's directory: every entry's name and whether it is
    // encrypted, one "name flag" line each.
    static QString listing(const QString &archive)
    {
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, zipfile\n"
                                 "for i in sorted(zipfile.ZipFile(sys.argv[1]).infolist(), key=lambda i: i.filename):\n"
                                 "    print(i.filename, i.flag_bits & 1)"),
                  archive});
        py.waitForFinished(10000);
        return QString::fromUtf8(py.readAllStandardOutput());
    }

    test::TempFolder root;
};

TEST_F(Zipit, AnEncryptedArchiveComesBackWholeWithItsPassword)
{
    usePassword(QStringLiteral("zip-S3cret"));
    const QString source = root.file(QStringLiteral("src"));
    write(source + QStringLiteral("/Vmz.exe"), QByteArray(70000, 'x') + "end");
    write(source + QStringLiteral("/print/배합.json"), "{\"a\": 1}");
    const QString archive = root.file(QStringLiteral("update.zip"));
    write(archive, "an older archive that must be replaced");

    ASSERT_EQ(shell::zipfiles(archive, source), 1);
    EXPECT_EQ(listing(archive), QStringLiteral("Vmz.exe 1\nprint/배합.json 1\n"));

    const QString target = root.file(QStringLiteral("out"));
    ASSERT_EQ(shell::unzipfiles(archive, target), 1);
    EXPECT_EQ(read(target + QStringLiteral("/Vmz.exe")), QByteArray(70000, 'x') + "end");
    EXPECT_EQ(read(target + QStringLiteral("/print/배합.json")), QByteArray("{\"a\": 1}"));

    usePassword(QStringLiteral("wrong"));
    EXPECT_EQ(shell::unzipfiles(archive, root.file(QStringLiteral("out2"))), 0);
}

TEST_F(Zipit, WhatCannotBeMadeOrOpenedGivesMinusOne)
{
    usePassword(QString());
    write(root.file(QStringLiteral("src/a.txt")), "a");
    EXPECT_EQ(shell::zipfiles(root.file(QStringLiteral("a.zip")), root.file(QStringLiteral("src"))), -1);
    usePassword(QStringLiteral("pw"));
    EXPECT_EQ(shell::zipfiles(root.file(QStringLiteral("no/such/folder/a.zip")), root.file(QStringLiteral("src"))), -1);
    EXPECT_EQ(shell::unzipfiles(root.file(QStringLiteral("missing.zip")), root.file(QStringLiteral("out"))), -1);
}

TEST_F(Zipit, AnEntryNamedOutsideTheTargetIsNotUnpacked)
{
    usePassword(QStringLiteral("pw"));
    const QString archive = root.file(QStringLiteral("slip.zip"));
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, zipfile\n"
                             "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                             "z.writestr('../evil.txt', 'x')\n"
                             "z.close()"),
              archive});
    ASSERT_TRUE(py.waitForFinished(10000));
    ASSERT_EQ(py.exitCode(), 0);
    EXPECT_EQ(shell::unzipfiles(archive, root.file(QStringLiteral("out"))), 0);
    EXPECT_FALSE(QFile::exists(root.file(QStringLiteral("evil.txt"))));
}

}  // namespace
