#include "shell/photo_download.h"

#include "platform/net/ftp_fetch.h"
#include "shell/installation.h"
#include "shell/pub_var.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPixmap>
#include <QWidget>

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

void ftp_file(const QString &name, QWidget *form)
{
    const QString file = plainPhotoName(name);
    if (file.isEmpty()) {
        if (!name.trimmed().isEmpty())
            qCWarning(lcPhoto) << "photo name refused:" << name;
        return;
    }
    const QString code = pv().V_법인코드.text().trimmed();
    if (code.isEmpty() || !file.contains(code))
        return;
    const InstallationSettings &s = installation();
    if (s.ftpServer.trimmed().isEmpty())
        return;

    const QDir program(QDir::currentPath());
    program.mkpath(QStringLiteral("img"));
    const QString local = program.filePath(QStringLiteral("img/") + file);
    net::FtpLogin login;
    login.host = s.ftpServer;
    login.port = s.ftpPort;
    login.account = s.ftpAccount;
    login.password = s.ftpPassword;
    login.timeoutSeconds = qMax(1, s.loginTimeoutSeconds);
    QString error;
    switch (net::fetchFtpFile(login, QStringLiteral("품질사진/") + file, local, &error)) {
    case net::FtpOutcome::Fetched:
        setMessage(form, QStringLiteral("사진 다운로드 완료"));
        setPicture(form, local);
        break;
    case net::FtpOutcome::NotFetched:
        qCInfo(lcPhoto) << "photo not fetched:" << file << error;
        setMessage(form, QStringLiteral("사진 다운로드 미완료"));
        break;
    case net::FtpOutcome::NoConnection:
        // The caller asks again at its next recompute: the photo is still missing.
        qCInfo(lcPhoto) << "photo server not reached:" << error;
        break;
    }
}

}  // namespace vmz::shell
