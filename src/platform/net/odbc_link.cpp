/*
 * Opens ODBC connections through Qt SQL and keeps each one's Qt connection name in a table under a
 * handle number. openOdbc splits the server text, settles the port, asking the SQL Browser if an
 * instance is named without one, then builds the connection string and opens it; only a successful
 * open enters the table. Later calls go from handle to name to Qt's own connection, and closing
 * takes the entry out of both. Driver error texts go through scrubSecret, since they can repeat
 * the password.
 */
#include "platform/net/odbc_link.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUdpSocket>

#include <map>

namespace vmz::net {

namespace {

std::map<int, QString> &openLinks()
{
    static std::map<int, QString> links;
    return links;
}

// Counts up from 1, so 0 is free to mean failure, and a number is not given out again after its
// connection closes.
int nextHandle()
{
    static int last = 0;
    return ++last;
}

// A literal address is taken without a name lookup. Otherwise an IPv4 result is preferred, then
// whatever came first; a failed lookup gives a null address, which the caller tests.
QHostAddress resolve(const QString &host)
{
    QHostAddress address;
    if (address.setAddress(host))
        return address;
    const QHostInfo info = QHostInfo::fromName(host);
    for (const QHostAddress &a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a;
    }
    return info.addresses().isEmpty() ? QHostAddress() : info.addresses().first();
}

// The port of the "tcp" entry of a browser answer
// "ServerName;H;InstanceName;I;IsClustered;No;Version;v;tcp;1433;;".
int tcpPortOf(const QByteArray &answer)
{
    if (answer.size() < 3 || static_cast<unsigned char>(answer[0]) != 0x05)
        return 0;
    const int size = static_cast<unsigned char>(answer[1]) | (static_cast<unsigned char>(answer[2]) << 8);
    const QList<QByteArray> parts = answer.mid(3, size).split(';');
    // Names sit at even positions, so stepping by two keeps a server or instance called "tcp" from
    // being read as the key.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].compare("tcp", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int port = parts[i + 1].toInt(&ok);
            return ok && port > 0 && port < 65536 ? port : 0;
        }
    }
    return 0;
}

}  // namespace

// The comma is split off before the backslash, so "db1\LAB,1440" gives host db1, instance LAB and
// port 1440. A port that is not a number becomes 0, the same as none.
ServerAddress parseServerName(const QString &server)
{
    ServerAddress address;
    QString rest = server.trimmed();
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        address.port = rest.mid(comma + 1).trimmed().toInt();
        rest = rest.left(comma);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('\\'));
    if (slash >= 0) {
        address.instance = rest.mid(slash + 1).trimmed();
        rest = rest.left(slash);
    }
    address.host = rest.trimmed();
    return address;
}

QString odbcValue(const QString &value)
{
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{'))
                             || value.contains(QLatin1Char('}'))
                             || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsBraces)
        return value;
    QString braced = value;
    braced.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + braced + QLatin1Char('}');
}

// The DSN or driver part must stay first, because openOdbc cuts the leading "DSN=" by position.
// The extra attributes are appended as written, without odbcValue.
QString connectionString(const OdbcLogin &login, int port)
{
    QStringList parts;
    if (!login.dsn.isEmpty())
        parts << QStringLiteral("DSN=") + odbcValue(login.dsn);
    else
        parts << QStringLiteral("DRIVER={%1}").arg(login.driver);
    const ServerAddress address = parseServerName(login.server);
    if (!address.host.isEmpty()) {
        // With a known port the instance name is left out, so that the driver asks no browser.
        QString server = address.host;
        if (port <= 0 && !address.instance.isEmpty())
            server += QLatin1Char('\\') + address.instance;
        parts << QStringLiteral("SERVER=") + odbcValue(server);
        if (port > 0)
            parts << QStringLiteral("PORT=%1").arg(port);
    }
    if (login.dsn.isEmpty() || !login.database.isEmpty())
        parts << QStringLiteral("DATABASE=") + odbcValue(login.database);
    if (!login.uid.isEmpty())
        parts << QStringLiteral("UID=") + odbcValue(login.uid);
    if (!login.pwd.isEmpty())
        parts << QStringLiteral("PWD=") + odbcValue(login.pwd);
    if (!login.extra.trimmed().isEmpty())
        parts << login.extra.trimmed();
    return parts.join(QLatin1Char(';'));
}

QString scrubSecret(QString text, const QString &secret, const QString &mask)
{
    // The braced alternative comes first, so "PWD={x;y};UID=u" becomes "PWD=***;UID=u" and the
    // inner semicolon does not end the value.
    static const QRegularExpression pwdAttribute(QStringLiteral("(PWD|PASSWORD)\\s*=\\s*(\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // Attribute values first, while their braces still delimit them; then the secret in
    // its longer forms before the plain one, so that no brace of it is left standing.
    text.replace(pwdAttribute, QStringLiteral("\\1=") + mask);
    // An empty secret would match between all characters and fill the text with masks.
    if (!secret.isEmpty()) {
        QString doubled = secret;
        doubled.replace(QLatin1String("}"), QLatin1String("}}"));
        text.replace(QLatin1Char('{') + doubled + QLatin1Char('}'), mask);
        text.replace(doubled, mask);
        text.replace(secret, mask);
    }
    return text;
}

int lookupInstancePort(const QString &host, const QString &instance, int timeoutMs, quint16 browserPort)
{
    const QHostAddress address = resolve(host);
    if (address.isNull() || instance.isEmpty())
        return 0;
    QUdpSocket socket;
    QByteArray request(1, '\x04');
    request += instance.toLocal8Bit();
    request += '\0';
    if (socket.writeDatagram(request, address, browserPort) != request.size())
        return 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        // At least 1 ms is passed, because the remaining time can run out between the two clock
        // readings and Qt takes -1 as waiting without limit.
        if (!socket.hasPendingDatagrams()
            && !socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, timeoutMs - clock.elapsed()))))
            return 0;  // silence, or the port refused (ICMP) and the socket reports an error
        while (socket.hasPendingDatagrams()) {
            QByteArray answer(static_cast<int>(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(answer.data(), answer.size());
            if (const int port = tcpPortOf(answer))
                return port;
        }
    }
    return 0;
}

int openOdbc(const OdbcLogin &login, QString *error)
{
    const int timeout = qMax(1, login.loginTimeoutSeconds);
    int port = login.port;
    const ServerAddress address = parseServerName(login.server);
    // A port in login wins over one in the server text; the Browser is asked only when neither
    // gives one.
    if (port <= 0)
        port = address.port;
    if (port <= 0 && !address.instance.isEmpty() && !address.host.isEmpty()) {
        port = lookupInstancePort(address.host, address.instance, timeout * 1000);
        if (port <= 0) {
            if (error)
                *error = QStringLiteral("SQL Browser of %1 gave no port for instance %2")
                             .arg(address.host, address.instance);
            return 0;
        }
    }

    const int handle = nextHandle();
    const QString name = QStringLiteral("vmz_odbc_%1").arg(handle);
    bool opened = false;
    {
        // db lives in its own scope because removeDatabase must not run while a QSqlDatabase
        // object still refers to the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        // Qt's driver puts "DSN=" before a text that names no driver or server itself.
        QString text = connectionString(login, port);
        // The first four characters are "DSN=", which Qt adds again: "DSN=Kestrin_Vmz;UID=u" is
        // handed over as "Kestrin_Vmz;UID=u".
        if (!login.dsn.isEmpty() && login.server.isEmpty())
            text.remove(0, 4);
        db.setDatabaseName(text);
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(timeout));
        opened = db.open();
        if (!opened && error)
            *error = scrubSecret(db.lastError().text(), login.pwd);
        // The connection string holds the password; keep it no longer than needed.
        db.setDatabaseName(QString());
    }
    if (!opened) {
        QSqlDatabase::removeDatabase(name);
        return 0;
    }
    openLinks()[handle] = name;
    return handle;
}

QSqlDatabase odbcConnection(int handle)
{
    const auto it = openLinks().find(handle);
    if (it == openLinks().end())
        return QSqlDatabase();
    // Passing false keeps Qt from reopening a closed connection as a side effect of looking it up.
    return QSqlDatabase::database(it->second, false);
}

bool isOdbcOpen(int handle)
{
    return odbcConnection(handle).isOpen();
}

void closeOdbc(int handle)
{
    const auto it = openLinks().find(handle);
    if (it == openLinks().end())
        return;
    const QString name = it->second;
    openLinks().erase(it);
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void closeAllOdbc()
{
    // closeOdbc erases the entry it closes, so the loop takes the first one afresh each time
    // instead of stepping an iterator.
    while (!openLinks().empty())
        closeOdbc(openLinks().begin()->first);
}

}  // namespace vmz::net
