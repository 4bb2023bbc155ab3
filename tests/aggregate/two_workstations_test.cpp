// Two workstations on one PostgreSQL server: a data folder made by the program is copied onto
// the server with vmz-store-copy, then two copies of the program, each from its own program
// folder with [data_server] backend = postgresql, work at once in "잔골재 입도시험" (newgr5):
// every document each one numbers and saves is on the server once, under its own number, with
// the mass typed into it, and each form comes to show the other's documents.
#include "platform/store/store.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>

#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

using namespace vmz;

constexpr int kEach = 6;  // documents made by each workstation

// Runs a statement outside any transaction (CREATE and DROP DATABASE refuse to run inside
// one, and the engine's connections put every write into one).
void administer(const store::ServerSettings &server, const QString &sql)
{
    const QString conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                 .arg(server.host)
                                 .arg(server.port)
                                 .arg(server.database, server.user, server.password);
    PGconn *conn = PQconnectdb(conninfo.toUtf8().constData());
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    PGresult *result = PQexec(conn, sql.toUtf8().constData());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << sql.toStdString() << ": " << PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
}

struct Worked {
    QStringList made;  // "docuno mass"
    QString saw;
};

QProcessEnvironment offscreen()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

Worked parse(const QString &output)
{
    Worked run;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("made ")))
            run.made << line.mid(5).trimmed();
        else if (line.startsWith(QLatin1String("saw ")))
            run.saw = line.mid(4).trimmed();
    }
    return run;
}

class TwoWorkstations : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QByteArray conninfo = qgetenv("VMZ_PG_CONNINFO");
        if (conninfo.isEmpty())
            GTEST_SKIP() << "VMZ_PG_CONNINFO is not set: no PostgreSQL server to test on";
        server_ = store::ServerSettings::fromConnInfo(QString::fromUtf8(conninfo));
        // A server database of this test alone: the workstations use the schemas of the
        // installation, which other tests on the same server use as well.
        const QString own = QStringLiteral("vmz_ws_%1").arg(QCoreApplication::applicationPid());
        admin_ = server_;
        administer(admin_, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(own));
        administer(admin_, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8'").arg(own));
        server_.database = own;
        created_ = true;
    }

    void TearDown() override
    {
        if (created_)
            administer(admin_, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(server_.database));
    }

    QString prog(int n) const { return root_.file(QStringLiteral("ws%1/prog").arg(n)); }

    // A program folder with its configuration record and installation settings.
    void makeProgramFolder(int n, bool onServer)
    {
        ASSERT_TRUE(QDir().mkpath(prog(n)));
        ASSERT_TRUE(QDir(prog(n)).mkpath(QStringLiteral("edbf")));  // the error logs, as installed
        touch(QDir(prog(n)).filePath(QStringLiteral("config.Vmz")));
        QSettings ini(QDir(prog(n)).filePath(QStringLiteral("installation.ini")), QSettings::IniFormat);
        // The shared folder of every workstation is the one the data was made in.
        ini.setValue(QStringLiteral("data_server/mount_point"), root_.file(QStringLiteral("ws1")));
        if (onServer) {
            ini.setValue(QStringLiteral("data_server/backend"), QStringLiteral("postgresql"));
            ini.setValue(QStringLiteral("data_server/host"), server_.host);
            ini.setValue(QStringLiteral("data_server/port"), server_.port);
            ini.setValue(QStringLiteral("data_server/database"), server_.database);
            ini.setValue(QStringLiteral("data_server/user"), server_.user);
            ini.setValue(QStringLiteral("data_server/password"), server_.password);
        }
        ini.sync();
    }

    void start(QProcess &p, int n, const QStringList &args)
    {
        p.setWorkingDirectory(prog(n));
        p.setProcessEnvironment(offscreen());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(VMZ_WORKSTATION), args);
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    static bool waitForLine(QProcess &p, const QByteArray &line, QByteArray &seen)
    {
        while (!seen.contains(line + '\n')) {
            if (!p.waitForReadyRead(30000))
                return false;
            seen += p.readAll();
        }
        return true;
    }

    vmz::test::TempFolder root_;
    store::ServerSettings server_;
    store::ServerSettings admin_;  // the run's server database, from which this one is made
    bool created_ = false;
};

TEST_F(TwoWorkstations, NumberAndSaveIntoOneTableWithoutLossesOrDuplicatesAndSeeEachOther)
{
    // The data folder: a workstation in test mode makes it, with one document, on files.
    makeProgramFolder(1, false);
    touch(QDir(prog(1)).filePath(QStringLiteral("test.txt")));
    {
        QProcess first;
        start(first, 1, {QStringLiteral("0")});
        ASSERT_TRUE(first.waitForFinished(60000));
        EXPECT_EQ(first.exitCode(), 0) << first.readAll().toStdString();
    }
    const QString data = root_.file(QStringLiteral("ws1/sever_data"));
    ASSERT_TRUE(QFile::exists(QDir(data).filePath(QStringLiteral("ZNQC_KDBF.db"))));
    ASSERT_TRUE(QFile::remove(QDir(prog(1)).filePath(QStringLiteral("test.txt"))));

    {
        QProcess copy;
        QProcessEnvironment env = offscreen();
        env.insert(QStringLiteral("PGPASSWORD"), server_.password);
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QStringLiteral(VMZ_STORE_COPY),
                   {data, QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                              .arg(server_.host)
                              .arg(server_.port)
                              .arg(server_.database, server_.user)});
        ASSERT_TRUE(copy.waitForFinished(60000));
        ASSERT_EQ(copy.exitCode(), 0) << copy.readAll().toStdString();
    }

    // Two workstations, each with its own program folder, on the copied data.
    makeProgramFolder(1, true);
    makeProgramFolder(2, true);
    const int total = 1 + 2 * kEach;
    QProcess ws[2];
    QByteArray out[2];
    for (int i = 0; i < 2; ++i)
        start(ws[i], i + 1, {QString::number(kEach), QString::number(i + 1), QString::number(total)});
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(waitForLine(ws[i], "ready", out[i])) << out[i].toStdString();
    for (QProcess &p : ws) {
        p.write("go\n");
        ASSERT_TRUE(p.waitForBytesWritten(10000));
    }
    Worked runs[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ws[i].waitForFinished(60000)) << out[i].toStdString();
        out[i] += ws[i].readAll();
        runs[i] = parse(QString::fromUtf8(out[i]));
        EXPECT_EQ(ws[i].exitCode(), 0) << out[i].toStdString();
        EXPECT_EQ(runs[i].made.size(), kEach) << out[i].toStdString();
        EXPECT_EQ(runs[i].saw, QString::number(total)) << out[i].toStdString();
    }

    // On the server: every document once, each under the number its workstation was given,
    // with the mass typed into it.
    auto conn = store::openPostgresConnection(server_);
    auto rows = conn->prepare(QStringLiteral("SELECT vmz_trim(docuno), jr1 FROM %1.newgr5 WHERE _deleted = 0")
                                  .arg(store::serverSchema(server_, QStringLiteral("ZNQC_KDBF"))));
    QStringList stored;
    QSet<QString> numbers;
    while (rows->step()) {
        numbers.insert(rows->column(0).toString());
        stored << QStringLiteral("%1 %2").arg(rows->column(0).toString()).arg(rows->column(1).toDouble());
    }
    EXPECT_EQ(stored.size(), total) << stored.join(u',').toStdString();
    EXPECT_EQ(numbers.size(), stored.size()) << stored.join(u',').toStdString();
    for (const Worked &run : runs)
        for (const QString &made : run.made)
            EXPECT_TRUE(stored.contains(made)) << made.toStdString() << " not among " << stored.join(u',').toStdString();
}

}  // namespace
