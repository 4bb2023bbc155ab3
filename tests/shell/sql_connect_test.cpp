/*
 * Exercises connecting to the plant's three database links, shipping, quality and sales, and what
 * the user is told when one is down or not set up. One test hands a login straight to
 * connectPlantServers and works with real SQLite files through ODBC. The others go through
 * setInstallation and sql_연결, then read the outcome from the recorded boxes, the standing notice
 * and the globals behind pv(). Settings, globals and open connections outlive a single call, so
 * each round sets its own state first and the fixture undoes links and settings at the end.
 */
#include "shell/sql_connect.h"

#include "platform/net/odbc_link.h"
#include "shell/installation.h"
#include "shell/status_notice.h"
#include "shell_db_fixture.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTcpServer>

using namespace vmz;

namespace {

// Binding to port 0 lets the system pick a free port. Once the probe is closed nothing listens
// there, so a connection attempt fails without any real server.
int closedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    // Read before close(), since a QTcpServer that no longer listens reports port 0.
    const int port = probe.serverPort();
    probe.close();
    return port;
}

const QString kTitle = QStringLiteral("Server Connect Error");
const QString kShipping = QStringLiteral("출하 서버에 연결할 수 없습니다.");
const QString kQuality = QStringLiteral("품질 서버에 연결할 수 없습니다.");
const QString kSales = QStringLiteral("영업 서버에 연결할 수 없습니다.");

class ServerLinks : public test::ShellFolders {
protected:
    // Connections and installation settings are process-wide, so both are undone here, before the
    // base fixture's own teardown runs.
    void TearDown() override
    {
        net::closeAllOdbc();
        shell::setInstallation(shell::InstallationSettings{});
        test::ShellFolders::TearDown();
    }
};

}  // namespace

TEST_F(ServerLinks, OnlyTheMissingDatabaseIsReported)
{
    // The SQLite ODBC driver stands in for the plant server: each database is a file, and
    // NoCreat keeps the driver from making up a missing one.
    shell::PlantServerLogin login;
    login.driver = QStringLiteral("SQLite3");
    login.extra = QStringLiteral("NoCreat=1");
    // The order is shipping, quality, sales. The loop below makes only the first two files, which
    // leaves sales as the missing one.
    login.databases = {root_.file(QStringLiteral("shipping.db")), root_.file(QStringLiteral("quality.db")),
                       root_.file(QStringLiteral("sales.db"))};
    login.login = QStringLiteral("qc");
    login.password = QStringLiteral("pw-S3cret");
    login.loginTimeoutSeconds = 2;
    // Indexes 0 and 1 create shipping.db and quality.db. This login leaves NoCreat out, so the
    // driver may make a new file, and CREATE TABLE puts something in it to be found later.
    for (int i = 0; i < 2; ++i) {
        net::OdbcLogin maker;
        maker.driver = login.driver;
        maker.database = login.databases[static_cast<size_t>(i)];
        const int h = net::openOdbc(maker);
        ASSERT_GT(h, 0);
        QSqlQuery q(net::odbcConnection(h));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE yejung (code TEXT)")));
        q.finish();
        net::closeOdbc(h);
    }

    const shell::PlantServerHandles h = shell::connectPlantServers(login);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, kTitle);
    EXPECT_EQ(boxes_[0].text, kSales);
    EXPECT_EQ(h.sales, 0);
    // A handle above 0 is an open link and 0 means none. These are asserts because the loop below
    // runs queries on both handles.
    ASSERT_GT(h.shipping, 0);
    ASSERT_GT(h.quality, 0);
    // Finding the yejung table shows that each handle leads to a file prepared above and not to a
    // new, empty database.
    for (int handle : {h.shipping, h.quality}) {
        QSqlQuery q(net::odbcConnection(handle));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM yejung")));
    }
}

TEST_F(ServerLinks, UnreachableServerGivesThreeMessagesInOrder)
{
    shell::InstallationSettings s;
    // SQL Server takes the port after a comma. Normal and test server each get an address from
    // their own closedPort() call, so that server_name can tell below which one was chosen.
    s.sqlServer = QStringLiteral("127.0.0.1,%1").arg(closedPort());
    s.sqlTestServer = QStringLiteral("127.0.0.1,%1").arg(closedPort());
    s.sqlLogin = QStringLiteral("sa");
    s.sqlPassword = QStringLiteral("pw-S3cret");
    s.loginTimeoutSeconds = 1;
    shell::setInstallation(s);

    // Each row pairs the mode with the server address that must end up in the globals.
    const struct {
        bool testMode;
        QString server;
    } cases[] = {{true, s.sqlTestServer}, {false, s.sqlServer}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.testMode);
        boxes_.clear();
        // The presence of test.txt in the program folder is what switches test mode on, so the
        // second round has to remove the file the first one made.
        if (c.testMode)
            touch(QStringLiteral("test.txt"));
        else
            QFile::remove(QDir(prog()).filePath(QStringLiteral("test.txt")));

        QElapsedTimer clock;
        clock.start();
        shell::sql_연결();
        // Three links at a one-second login timeout should take a few seconds at most; the bound
        // of 10 seconds leaves room for a slow machine.
        EXPECT_LT(clock.elapsed(), 10000);

        ASSERT_EQ(boxes_.size(), 3u);
        EXPECT_EQ(shownTexts(), (QStringList{kShipping, kQuality, kSales}));
        for (const auto &b : boxes_) {
            EXPECT_EQ(b.title, kTitle);
            // The password belongs to the login but must not turn up in a text shown to the user.
            EXPECT_FALSE(b.text.contains(s.sqlPassword));
        }
        shell::PubVar &g = shell::pv();
        // All three handles stay 0 after the failure, yet server, database and login names are
        // still filled in.
        EXPECT_EQ(g.nhnd.integer(), 0);
        EXPECT_EQ(g.nhnd1.integer(), 0);
        EXPECT_EQ(g.nhnd2.integer(), 0);
        EXPECT_EQ(g.server_name.text(), c.server);
        // The test never sets shippingDatabase, so this compares with the default in
        // InstallationSettings.
        EXPECT_EQ(g.cdb_name.text(), s.shippingDatabase);
        EXPECT_EQ(g.uid.text(), s.sqlLogin);
    }
}

TEST_F(ServerLinks, UnsetLinksAreNotTriedAndNamedInTheStatusBar)
{
    const QString closed = QStringLiteral("127.0.0.1,%1").arg(closedPort());
    // In the second row sqlServer is filled, but test mode looks at the empty sqlTestServer, so
    // all three links count as unset. In the third the sales name is two blanks, which counts as
    // unset too: shipping and quality are tried and get boxes, sales only appears in the notice.
    const struct Case {
        const char *name;
        bool testMode;
        QString server, testServer, salesDatabase;
        QStringList boxes;
        QString notice;  // the standing notice; "" none
    } cases[] = {
        {"fresh installation", false, {}, {}, QStringLiteral("Qorv영업_할벡펠가르"), {},
         QStringLiteral("서버 연결 설정 없음: 출하, 품질, 영업")},
        {"test mode without its server", true, closed, {}, QStringLiteral("Qorv영업_할벡펠가르"), {},
         QStringLiteral("서버 연결 설정 없음: 출하, 품질, 영업")},
        {"no sales database", false, closed, {}, QStringLiteral("  "), {kShipping, kQuality},
         QStringLiteral("서버 연결 설정 없음: 영업")},
        {"all set", false, closed, {}, QStringLiteral("Qorv영업_할벡펠가르"), {kShipping, kQuality, kSales},
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        if (c.testMode)
            touch(QStringLiteral("test.txt"));
        else
            QFile::remove(QDir(prog()).filePath(QStringLiteral("test.txt")));
        shell::InstallationSettings s;
        s.sqlServer = c.server;
        s.sqlTestServer = c.testServer;
        s.salesDatabase = c.salesDatabase;
        s.loginTimeoutSeconds = 1;
        shell::setInstallation(s);
        shell::statusNotice(QStringLiteral("-"));

        shell::sql_연결();

        EXPECT_EQ(shownTexts(), c.boxes);
        EXPECT_EQ(shell::lastStandingNotice(), c.notice);
        if (c.boxes.isEmpty()) {  // nothing was tried: no connection was ever made up
            // The list covers the whole process, so a connection left open by an earlier test
            // would show up here as well.
            EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
        }
        EXPECT_EQ(shell::pv().nhnd.integer(), 0);
        EXPECT_EQ(shell::pv().nhnd2.integer(), 0);
    }
}
