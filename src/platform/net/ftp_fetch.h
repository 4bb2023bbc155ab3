#pragma once

#include <QString>

// Fetching one file from an FTP server (libcurl). TLS is used when the server offers it;
// the password is never logged, shown or put into an error text.
namespace vmz::net {

struct FtpLogin {
    QString host;
    int port = 21;
    QString account;
    QString password;
    int timeoutSeconds = 5;  // the longest wait for the connection and for a stalled transfer
};

enum class FtpOutcome {
    Fetched,       // the file was written whole
    NotFetched,    // connected, but the file was not transferred (missing, refused, cut off)
    NoConnection,  // server unreachable, not an FTP server, or the login refused
};

// Fetches `remotePath` (relative to the account's folder, e.g. "품질사진/a.jpg", sent as
// UTF-8) into `localPath`. The local file is replaced only when the whole file arrived;
// otherwise it is left as it was. `error` (when given) receives the reason of a failure,
// without the password.
FtpOutcome fetchFtpFile(const FtpLogin &login, const QString &remotePath, const QString &localPath,
                        QString *error = nullptr);

}  // namespace vmz::net
