#include "mix/error_details.h"

#include "platform/net/odbc_link.h"

#include <QRegularExpression>
#include <QSqlError>

namespace vmz::mix {

namespace {

constexpr int kOdbcFailure = 1526;

// The unixODBC driver manager writes diagnostics as "[vendor][driver]text"; the state is
// the five-character code Qt's ODBC driver reports with them, when it is one.
QString stateOf(const QString &nativeCode, const QString &text)
{
    static const QRegularExpression state(QStringLiteral("^[0-9A-Z]{5}$"));
    if (state.match(nativeCode).hasMatch())
        return nativeCode;
    static const QRegularExpression inText(QStringLiteral("\\b([0-9A-Z]{2}[0-9A-Z]{3})\\b(?=\\s*[:\\]])"));
    const QRegularExpressionMatch m = inText.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QStringList ErrorDetails::lines() const
{
    return {QString::number(number), message, driverMessage, sqlState, nativeError, QString::number(handle)};
}

ErrorDetails errorDetails(const QSqlError &error, int handle, const QString &secret)
{
    ErrorDetails d;
    d.number = kOdbcFailure;
    d.message = net::scrubSecret(error.driverText().isEmpty() ? error.text() : error.driverText(), secret);
    d.driverMessage = net::scrubSecret(error.databaseText(), secret);
    d.nativeError = net::scrubSecret(error.nativeErrorCode(), secret);
    d.sqlState = stateOf(error.nativeErrorCode(), d.driverMessage);
    d.handle = handle;
    return d;
}

}  // namespace vmz::mix
