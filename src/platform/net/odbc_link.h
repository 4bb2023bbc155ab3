#pragma once

#include <QSqlDatabase>
#include <QString>

// Connections to database servers over ODBC (Qt SQL's QODBC driver on unixODBC), each kept
// under a handle number for the whole run. A plant SQL Server is reached through FreeTDS;
// tests use the SQLite ODBC driver with the same code.
namespace vmz::net {

// What one DSN-less connection needs. No field has a built-in value except the timeout:
// every one of them comes from the installation settings.
struct OdbcLogin {
    // A data source set up on the workstation ("Kestrin_Vmz"): when given, the connection
    // names it instead of a driver, and server and database come from its definition
    // unless they are given here too.
    QString dsn;
    QString driver;    // driver name as registered with unixODBC: "FreeTDS", "SQLite3"
    QString server;    // "host", "host\\instance" or "host,port"; empty for file drivers
    int port = 0;      // TCP port; 0: from `server`, or asked of the SQL Browser for an instance
    QString database;  // database name (a file path for file drivers)
    QString uid;
    QString pwd;
    QString extra;     // further attributes as written, e.g. "TDS_Version=7.4;ClientCharset=UTF-8"
    int loginTimeoutSeconds = 5;  // 1 or more: the longest wait for a server that does not answer
};

// Server part of `OdbcLogin::server`: "host\\inst" gives host and instance, "host,port" host
// and port; a plain text is the host.
struct ServerAddress {
    QString host;
    QString instance;
    int port = 0;
};
ServerAddress parseServerName(const QString &server);

// One attribute value as an ODBC connection string carries it: braced, with "}" doubled,
// when it contains ";", "{" or "}" or starts or ends with a blank; else unchanged (some
// drivers, the SQLite one among them, do not read braces).
// Example: "a;b" gives "{a;b}", "x}y" gives "{x}}y}".
QString odbcValue(const QString &value);

// The connection string for `login`, with the given TCP port (0: none named). Holds the
// password in clear: never log or show it; use `scrubSecret` on anything that may echo it.
QString connectionString(const OdbcLogin &login, int port);

// `text` with every occurrence of `secret` and every PWD=... attribute value replaced by
// `mask`, for error texts of drivers that echo what they were given. The secret is found in
// each form a connection string carries it: plain, braced with "}" doubled ("{ab}}c;9}"),
// and the doubled text without its braces.
QString scrubSecret(QString text, const QString &secret, const QString &mask = QStringLiteral("***"));

// Asks the SQL Browser service of `host` (UDP, [MC-SQLR] single-instance request) for the
// TCP port of `instance`. Returns the port, or 0 when no usable answer came within
// `timeoutMs` milliseconds. FreeTDS would ask on its own but waits about 16 s for a host
// that does not answer, whatever the login timeout says.
int lookupInstancePort(const QString &host, const QString &instance, int timeoutMs,
                       quint16 browserPort = 1434);

// Opens a connection. Returns its handle (1 or more), or 0 when it failed; then `error`
// (when given) receives the driver's text without the password. Blocks at most about the
// login timeout (twice for an instance whose port is asked of the SQL Browser).
int openOdbc(const OdbcLogin &login, QString *error = nullptr);

// The open connection of `handle`; an invalid database for 0, a closed or unknown handle.
QSqlDatabase odbcConnection(int handle);

// Whether `handle` names an open connection.
bool isOdbcOpen(int handle);

// Closes the connection of `handle`; unknown handles are ignored.
void closeOdbc(int handle);

// Closes every connection opened by `openOdbc` (at the end of the run).
void closeAllOdbc();

}  // namespace vmz::net
