#include "platform/net/odbc_link.h"
#include "loopback_port.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTcpServer>
#include <QVariant>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace vmz::net;

namespace {

// A loopback TCP port that nothing listens on.
int closedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const int port = probe.serverPort();
    probe.close();
    return port;
}

// A server that takes connections into its backlog and never says a word, like a SQL
// Server host whose service hangs.
class SilentServer {
public:
    SilentServer() { fd_ = vmz::test::listenOnLoopback(&port_); }
    ~SilentServer() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A SQL Browser on a loopback UDP port that answers one single-instance request.
class FakeBrowser {
public:
    explicit FakeBrowser(QByteArray answerText)
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr *>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr *>(&a), &len);
        port_ = ntohs(a.sin_port);
        timeval tv{2, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        worker_ = std::thread([this, answerText] {
            char buf[512];
            sockaddr_in peer{};
            socklen_t plen = sizeof peer;
            const ssize_t n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&peer), &plen);
            if (n <= 0)
                return;
            request_ = QByteArray(buf, static_cast<int>(n));
            QByteArray answer(1, '\x05');
            answer += char(answerText.size() & 0xff);
            answer += char((answerText.size() >> 8) & 0xff);
            answer += answerText;
            ::sendto(fd_, answer.constData(), answer.size(), 0, reinterpret_cast<sockaddr *>(&peer), plen);
        });
    }
    ~FakeBrowser()
    {
        if (worker_.joinable())
            worker_.join();
        ::close(fd_);
    }
    quint16 port() const { return static_cast<quint16>(port_); }
    QByteArray request()
    {
        if (worker_.joinable())
            worker_.join();
        return request_;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread worker_;
    QByteArray request_;
};

OdbcLogin sqliteLogin(const QString &file, bool create)
{
    OdbcLogin login;
    login.driver = QStringLiteral("SQLite3");
    login.database = file;
    login.uid = QStringLiteral("qc");
    login.pwd = QStringLiteral("S3cr3t-pw");
    login.extra = create ? QString() : QStringLiteral("NoCreat=1");
    login.loginTimeoutSeconds = 2;
    return login;
}

OdbcLogin freeTdsLogin(const QString &server, int port)
{
    OdbcLogin login;
    login.driver = QStringLiteral("FreeTDS");
    login.server = server;
    login.port = port;
    login.database = QStringLiteral("Qorv출하_test");
    login.uid = QStringLiteral("sa");
    login.pwd = QStringLiteral("S3cr3t-pw");
    login.extra = QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8");
    login.loginTimeoutSeconds = 1;
    return login;
}

}  // namespace

TEST(OdbcText, ValuesAreBracedOnlyWhenTheyMustBe)
{
    const struct {
        const char *value;
        const char *expected;
    } cases[] = {
        {"plain", "plain"},
        {"/tmp/a b/x.db", "/tmp/a b/x.db"},
        {"a;b", "{a;b}"},
        {"x}y", "{x}}y}"},
        {"{open", "{{open}"},
        {" lead", "{ lead}"},
        {"trail ", "{trail }"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(odbcValue(QString::fromUtf8(c.value)), QString::fromUtf8(c.expected)) << c.value;
}

TEST(OdbcText, ServerNamesSplitIntoHostInstanceAndPort)
{
    const struct {
        const char *server;
        const char *host;
        const char *instance;
        int port;
    } cases[] = {
        {"10.0.0.5\\sqlexpress", "10.0.0.5", "sqlexpress", 0},
        {"plant-db,1533", "plant-db", "", 1533},
        {"plant-db\\inst,1533", "plant-db", "inst", 1533},
        {" host ", "host", "", 0},
        {"", "", "", 0},
    };
    for (const auto &c : cases) {
        const ServerAddress a = parseServerName(QString::fromUtf8(c.server));
        EXPECT_EQ(a.host, QString::fromUtf8(c.host)) << c.server;
        EXPECT_EQ(a.instance, QString::fromUtf8(c.instance)) << c.server;
        EXPECT_EQ(a.port, c.port) << c.server;
    }
}

TEST(OdbcText, ConnectionStringNamesPortInsteadOfInstanceOnceKnown)
{
    OdbcLogin login = freeTdsLogin(QStringLiteral("10.0.0.5\\sqlexpress"), 0);
    login.pwd = QStringLiteral("p;w");
    EXPECT_EQ(connectionString(login, 0),
              QStringLiteral("DRIVER={FreeTDS};SERVER=10.0.0.5\\sqlexpress;DATABASE=Qorv출하_test;UID=sa;"
                             "PWD={p;w};TDS_Version=7.4;ClientCharset=UTF-8"));
    EXPECT_EQ(connectionString(login, 49172),
              QStringLiteral("DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=49172;DATABASE=Qorv출하_test;UID=sa;"
                             "PWD={p;w};TDS_Version=7.4;ClientCharset=UTF-8"));
}

TEST(OdbcText, ScrubRemovesPasswordsFromDriverTexts)
{
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"login failed for sa with S3cr3t", "login failed for sa with ***"},
        {"DRIVER={FreeTDS};UID=sa;PWD=other;DATABASE=x", "DRIVER={FreeTDS};UID=sa;PWD=***;DATABASE=x"},
        {"pwd = {a;b}};c};UID=sa", "pwd=***;UID=sa"},
        {"Password=zz", "Password=***"},
        {"nothing to hide", "nothing to hide"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scrubSecret(QString::fromUtf8(c.text), QStringLiteral("S3cr3t")), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(OdbcText, ScrubFindsABracedPasswordInEveryForm)
{
    // A password with "}" and ";" goes into a connection string braced, "}" doubled.
    const QString secret = QStringLiteral("ab}c;9");
    ASSERT_EQ(odbcValue(secret), QStringLiteral("{ab}}c;9}"));
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"DRIVER={FreeTDS};UID=sa;PWD={ab}}c;9};DATABASE=x", "DRIVER={FreeTDS};UID=sa;PWD=***;DATABASE=x"},
        {"PWD={ab}}c;9}", "PWD=***"},
        {"bad value {ab}}c;9} in the connection string", "bad value *** in the connection string"},
        {"the driver echoed ab}}c;9 unbraced", "the driver echoed *** unbraced"},
        {"plain ab}c;9 in a message", "plain *** in a message"},
        {"Password = {x}};y}; next", "Password=***; next"},
        {"ab}c and 9 apart", "ab}c and 9 apart"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scrubSecret(QString::fromUtf8(c.text), secret), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_EQ(scrubSecret(QStringLiteral("PWD={ab}}c;9}"), secret, QStringLiteral("****")), QStringLiteral("PWD=****"));
}

TEST(OdbcLink, SqliteDriverServesQueriesThroughTheHandle)
{
    vmz::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("출하.db"));
    const int maker = openOdbc(sqliteLogin(file, true));
    ASSERT_GT(maker, 0);
    {
        QSqlQuery q(odbcConnection(maker));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE yejung (code TEXT, nap TEXT)")));
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO yejung VALUES (?, ?)")));
        q.addBindValue(QStringLiteral("0001"));
        q.addBindValue(QStringLiteral("할벡건설"));
        ASSERT_TRUE(q.exec());
    }
    closeOdbc(maker);
    EXPECT_FALSE(isOdbcOpen(maker));

    QString error;
    const int handle = openOdbc(sqliteLogin(file, false), &error);
    ASSERT_GT(handle, 0) << error.toStdString();
    EXPECT_NE(handle, maker);
    EXPECT_TRUE(isOdbcOpen(handle));
    QSqlQuery q(odbcConnection(handle));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT nap FROM yejung WHERE code = '0001'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("할벡건설"));
    q.finish();
    closeAllOdbc();
    EXPECT_FALSE(isOdbcOpen(handle));
    EXPECT_FALSE(odbcConnection(0).isValid());
}

TEST(OdbcText, DataSourceNameTakesThePlaceOfTheDriver)
{
    OdbcLogin login;
    login.dsn = QStringLiteral("Kestrin_Vmz");
    login.uid = QStringLiteral("user_print");
    login.pwd = QStringLiteral("pw");
    EXPECT_EQ(connectionString(login, 0), QStringLiteral("DSN=Kestrin_Vmz;UID=user_print;PWD=pw"));
    login.database = QStringLiteral("kestrin");
    EXPECT_EQ(connectionString(login, 0), QStringLiteral("DSN=Kestrin_Vmz;DATABASE=kestrin;UID=user_print;PWD=pw"));
}

TEST(OdbcLink, UserDataSourceOfTheOdbcIniFile)
{
    vmz::test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("kestrin.db"));
    // unixODBC reads the user data sources from the file ODBCINI names, once per process.
    QFile ini(folder.file(QStringLiteral("odbc.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Kestrin_Vmz]\nDriver=SQLite3\nDatabase=%1\n").arg(file).toUtf8());
    ini.close();
    qputenv("ODBCINI", ini.fileName().toLocal8Bit());
    OdbcLogin login;
    login.dsn = QStringLiteral("Kestrin_Vmz");
    login.uid = QStringLiteral("user_print");
    login.pwd = QStringLiteral("S3cr3t-pw");
    QString error;
    const int handle = openOdbc(login, &error);
    ASSERT_GT(handle, 0) << error.toStdString();
    EXPECT_TRUE(QSqlQuery(odbcConnection(handle)).exec(QStringLiteral("CREATE TABLE md_raw_materials (mix_no INTEGER)")));
    EXPECT_TRUE(QFile::exists(file));  // the data source's own file
    closeOdbc(handle);
    login.dsn = QStringLiteral("Kestrin_Other");
    EXPECT_EQ(openOdbc(login, &error), 0);
    EXPECT_FALSE(error.contains(QStringLiteral("S3cr3t-pw")));
    qunsetenv("ODBCINI");
}

TEST(OdbcLink, FailuresGiveNoHandleAndNoPassword)
{
    vmz::test::TempFolder folder;
    const int port = closedPort();
    const struct {
        const char *name;
        OdbcLogin login;
    } cases[] = {
        {"missing SQLite file", sqliteLogin(folder.file(QStringLiteral("none.db")), false)},
        {"closed FreeTDS port", freeTdsLogin(QStringLiteral("127.0.0.1"), port)},
        {"FreeTDS instance without browser", freeTdsLogin(QStringLiteral("127.0.0.1\\sqlexpress"), 0)},
    };
    for (const auto &c : cases) {
        QString error;
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(openOdbc(c.login, &error), 0) << c.name;
        // Bounded by the login timeout of 1 s (twice with the browser), not the driver's own waits.
        EXPECT_LT(clock.elapsed(), 5000) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_FALSE(error.contains(QStringLiteral("S3cr3t"))) << c.name << ": " << error.toStdString();
    }
}

TEST(OdbcLink, LoginTimeoutEndsTheWaitForASilentServer)
{
    SilentServer server;
    QString error;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(openOdbc(freeTdsLogin(QStringLiteral("127.0.0.1"), server.port()), &error), 0);
    // Without the timeout FreeTDS waits well over half a minute here.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(error.contains(QStringLiteral("S3cr3t")));
}

TEST(OdbcLink, BrowserAnswerGivesTheInstancePort)
{
    FakeBrowser browser("ServerName;PLANT;InstanceName;SQLEXPRESS;IsClustered;No;Version;15.0.2000.5;tcp;49172;;");
    EXPECT_EQ(lookupInstancePort(QStringLiteral("127.0.0.1"), QStringLiteral("sqlexpress"), 2000, browser.port()),
              49172);
    EXPECT_EQ(browser.request(), QByteArray("\x04sqlexpress\0", 12));
}

TEST(OdbcLink, BrowserAnswerWithoutTcpGivesNoPort)
{
    FakeBrowser browser("ServerName;PLANT;InstanceName;SQLEXPRESS;np;\\\\PLANT\\pipe\\sql\\query;;");
    EXPECT_EQ(lookupInstancePort(QStringLiteral("127.0.0.1"), QStringLiteral("sqlexpress"), 500, browser.port()), 0);
}
