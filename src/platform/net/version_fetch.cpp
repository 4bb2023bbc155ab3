#include "platform/net/version_fetch.h"

#include "platform/text/number_text.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace vmz::net {

double publishedVersion(const QString &url, int timeoutSeconds)
{
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return 0;

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(qMax(1, timeoutSeconds) * 1000);
    QNetworkReply *reply = manager.get(request);

    QEventLoop wait;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    limit.start(qMax(1, timeoutSeconds) * 1000);
    if (!reply->isFinished())
        wait.exec(QEventLoop::ExcludeUserInputEvents);

    double version = 0;
    if (reply->error() == QNetworkReply::NoError)
        version = text::leadingNumber(QString::fromUtf8(reply->read(4096)));
    reply->deleteLater();
    return std::isfinite(version) && version > 0 ? version : 0;
}

}  // namespace vmz::net
