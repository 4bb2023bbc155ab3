#pragma once

#include <QString>
#include <QStringList>

class QSqlError;

// The items of the last error of a statement on a plant server or a panel database, as the
// error details box lists them.
namespace vmz::mix {

struct ErrorDetails {
    int number = 0;         // 1526: an ODBC failure
    QString message;        // what failed
    QString driverMessage;  // the driver's own text
    QString sqlState;       // five characters, empty when the driver gave none
    QString nativeError;    // the driver's error number
    int handle = 0;         // the connection handle the statement ran on

    // One item a line, in the order above.
    QStringList lines() const;
};

// The items of `error` raised on connection `handle`; `secret` (the login's password) and
// every PWD=... value are masked in every text.
ErrorDetails errorDetails(const QSqlError &error, int handle, const QString &secret);

}  // namespace vmz::mix
