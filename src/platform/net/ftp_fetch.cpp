/*
 * Downloads one file over FTP with a libcurl handle made for that call. libcurl passes the data
 * piece by piece to a callback that writes into a QSaveFile, and the target changes only at the
 * commit. A failed result code is sorted into no connection or no transfer, and libcurl's error
 * text goes through scrubSecret before the caller gets it.
 */
#include "platform/net/ftp_fetch.h"

#include "platform/net/odbc_link.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vmz::net {

namespace {

// Returning fewer bytes than were given makes libcurl stop with CURLE_WRITE_ERROR, which outcomeOf
// turns into NotFetched; a full disk ends the transfer this way.
size_t writeTo(char *data, size_t size, size_t count, void *file)
{
    auto *out = static_cast<QSaveFile *>(file);
    const qint64 n = static_cast<qint64>(size * count);
    return out->write(data, n) == n ? size * count : 0;
}

FtpOutcome outcomeOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return FtpOutcome::Fetched;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    // libcurl reports a stall in the middle of a transfer with this same code, so that also counts
    // as NoConnection.
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_LOGIN_DENIED:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return FtpOutcome::NoConnection;
    default:
        return FtpOutcome::NotFetched;
    }
}

}  // namespace

FtpOutcome fetchFtpFile(const FtpLogin &login, const QString &remotePath, const QString &localPath, QString *error)
{
    static std::once_flag global;
    // libcurl's global setup has to precede the first easy handle, and call_once keeps it to one
    // run when several threads fetch at once.
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(login.host.trimmed());
    url.setPort(login.port > 0 ? login.port : 21);
    // The path is set in decoded form, so toEncoded escapes characters such as # or a blank; the
    // single leading slash keeps it relative to the login folder.
    url.setPath(QLatin1Char('/') + remotePath);
    if (!url.isValid() || url.host().isEmpty()) {
        if (error)
            *error = QStringLiteral("no valid FTP server address");
        return FtpOutcome::NoConnection;
    }

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        if (error)
            *error = QStringLiteral("the FTP client could not be loaded");
        return FtpOutcome::NoConnection;
    }
    QSaveFile out(localPath);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("%1 cannot be written").arg(localPath);
        return FtpOutcome::NotFetched;
    }
    const QByteArray address = url.toEncoded();
    const QByteArray account = login.account.toUtf8();
    const QByteArray password = login.password.toUtf8();
    const long timeout = qMax(1, login.timeoutSeconds);
    char reason[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, account.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // With the default 5 s, a transfer below 1 byte per second is given up after 30 s.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeout * 6);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeTo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &out);

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK && out.commit())
        return FtpOutcome::Fetched;
    out.cancelWriting();
    if (error) {
        const QString text = reason[0] ? QString::fromUtf8(reason) : QString::fromUtf8(curl_easy_strerror(code));
        *error = scrubSecret(text, login.password);
    }
    return code == CURLE_OK ? FtpOutcome::NotFetched : outcomeOf(code);
}

}  // namespace vmz::net
