#include "shell/photo_download.h"

#include "platform/net/ftp_fetch.h"
#include "shell/installation.h"
#include "shell/pub_var.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QWidget>

#include <optional>

namespace vmz::shell {

namespace {

Q_LOGGING_CATEGORY(lcPhoto, "vmz.photo")

void setMessage(QWidget *form, const QString &text)
{
    QObject *msg = form ? form->findChild<QObject *>(QStringLiteral("msg")) : nullptr;
    if (auto *edit = qobject_cast<QLineEdit *>(msg))
        edit->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(msg))
        label->setText(text);
    else if (msg)
        msg->setProperty("text", text);
}

void setPicture(QWidget *form, const QString &path)
{
    QObject *image = form ? form->findChild<QObject *>(QStringLiteral("image2")) : nullptr;
    if (auto *label = qobject_cast<QLabel *>(image))
        label->setPixmap(QPixmap(path));
    else if (image)
        image->setProperty("picture", path);
}

}  // namespace

QString plainPhotoName(const QString &name)
{
    const QString plain = name.trimmed();
    if (plain.isEmpty() || plain.contains(QLatin1Char('/')) || plain.contains(QLatin1Char('\\'))
        || plain.contains(QStringLiteral("..")) || plain.contains(QLatin1Char(':')))
        return {};
    for (QChar c : plain) {
        if (c.category() == QChar::Other_Control)
            return {};
    }
    return plain;
}

namespace {

// What a download needs, gathered on the UI thread: the worker reads no global.
struct PhotoJob {
    net::FtpLogin login;
    QString remote;
    PhotoFetch fetch;
};

std::optional<PhotoJob> photoJob(const QString &name)
{
    const QString file = plainPhotoName(name);
    if (file.isEmpty()) {
        if (!name.trimmed().isEmpty())
            qCWarning(lcPhoto) << "photo name refused:" << name;
        return std::nullopt;
    }
    const QString code = pv().V_법인코드.text().trimmed();
    if (code.isEmpty() || !file.contains(code))
        return std::nullopt;
    const InstallationSettings &s = installation();
    if (s.ftpServer.trimmed().isEmpty())
        return std::nullopt;
    const QDir program(QDir::currentPath());
    program.mkpath(QStringLiteral("img"));
    PhotoJob job;
    job.login.host = s.ftpServer;
    job.login.port = s.ftpPort;
    job.login.account = s.ftpAccount;
    job.login.password = s.ftpPassword;
    job.login.timeoutSeconds = qMax(1, s.loginTimeoutSeconds);
    job.remote = QStringLiteral("품질사진/") + file;
    job.fetch.name = file;
    job.fetch.localPath = program.filePath(QStringLiteral("img/") + file);
    return job;
}

// Runs on any thread: the download alone.
PhotoFetch runPhotoJob(PhotoJob job)
{
    QString error;
    switch (net::fetchFtpFile(job.login, job.remote, job.fetch.localPath, &error)) {
    case net::FtpOutcome::Fetched:
        job.fetch.outcome = PhotoFetch::Outcome::Fetched;
        break;
    case net::FtpOutcome::NotFetched:
        qCInfo(lcPhoto) << "photo not fetched:" << job.fetch.name << error;
        job.fetch.outcome = PhotoFetch::Outcome::NotFetched;
        break;
    case net::FtpOutcome::NoConnection:
        qCInfo(lcPhoto) << "photo server not reached:" << error;
        job.fetch.outcome = PhotoFetch::Outcome::NoConnection;
        break;
    }
    return job.fetch;
}

}  // namespace

void showPhotoFetch(const PhotoFetch &fetch, QWidget *form)
{
    switch (fetch.outcome) {
    case PhotoFetch::Outcome::Fetched:
        setMessage(form, QStringLiteral("사진 다운로드 완료"));
        setPicture(form, fetch.localPath);
        break;
    case PhotoFetch::Outcome::NotFetched:
        setMessage(form, QStringLiteral("사진 다운로드 미완료"));
        break;
    case PhotoFetch::Outcome::NoConnection:
        break;
    }
}

void ftp_file(const QString &name, QWidget *form)
{
    if (std::optional<PhotoJob> job = photoJob(name))
        showPhotoFetch(runPhotoJob(*job), form);
}

bool requestPhoto(const QString &name, QWidget *form, std::function<void(const PhotoFetch &)> done)
{
    std::optional<PhotoJob> job = photoJob(name);
    if (!job)
        return false;
    // One run asks the server for a photo once: a recompute that finds it still missing
    // (not there yet, or not on the server) asks nothing more.
    static QSet<QString> asked;
    if (asked.contains(job->fetch.name))
        return false;
    asked.insert(job->fetch.name);
    QPointer<QWidget> target(form);
    QThreadPool::globalInstance()->start([job = std::move(*job), target, done = std::move(done)] {
        const PhotoFetch fetch = runPhotoJob(job);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [fetch, target, done] {
                if (target && done)
                    done(fetch);
            },
            Qt::QueuedConnection);
    });
    return true;
}

}  // namespace vmz::shell
