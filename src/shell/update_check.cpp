#include "shell/update_check.h"

#include "platform/net/version_fetch.h"
#include "platform/text/cp949.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "shell/installation.h"
#include "shell/prompts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QStringList>

namespace vmz::shell {

namespace {

Q_LOGGING_CATEGORY(lcUpdate, "vmz.update")

// A key of section Main; a value that the INI reader splits at its commas is joined again.
QString mainKey(QSettings &ini, const char *key)
{
    const QVariant v = ini.value(QStringLiteral("Main/") + QLatin1String(key));
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

}  // namespace

QString updateSettingsFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("SampleApp.ini"));
}

QString versionText(double version)
{
    return QString::number(text::roundHalfAway(version, 2), 'f', 2);
}

UpdateResult checkfornewversion(const QString &programFolder)
{
    QSettings ini(updateSettingsFile(programFolder), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Main/LastVersionCheck"), text::dateText(QDate::currentDate()));
    ini.sync();

    const double published =
        net::publishedVersion(mainKey(ini, "VersionUpdateUrl"), installation().updateTimeoutSeconds);
    if (published == 0)
        return UpdateResult::GoOn;
    // Compared at the two decimals Version keeps: a number published with more decimals is
    // offered once, not at every start.
    const QString seen = versionText(published);
    if (versionText(text::leadingNumber(mainKey(ini, "Version"))) == seen)
        return UpdateResult::GoOn;

    ini.setValue(QStringLiteral("Main/Version"), seen);
    ini.sync();
    prompter().inform(QString(), QStringLiteral("프로그램 업데이트가 있습니다."), Prompter::Icon::None);
    const QString updater = QDir(programFolder).filePath(QStringLiteral("appupdate"));
    if (!QProcess::startDetached(updater, {}, programFolder)) {
        qCWarning(lcUpdate) << "the updater could not be started:" << updater;
        prompter().inform(QString(), QStringLiteral("업데이트 프로그램을 시작할 수 없습니다."), Prompter::Icon::Warning);
        return UpdateResult::GoOn;
    }
    return UpdateResult::EndProgram;
}

void showUpdateNotice(const QString &programFolder)
{
    const QString path = QDir(programFolder).filePath(QStringLiteral("update.dat"));
    QFile notice(path);
    if (!notice.exists())
        return;
    QByteArray bytes;
    if (notice.open(QIODevice::ReadOnly)) {
        bytes = notice.readAll();
        notice.close();
    }
    if (!bytes.isEmpty())
        prompter().inform(QStringLiteral("Qorvsoft"), text::fromCp949(bytes) + QLatin1Char('\r'),
                          Prompter::Icon::Information);
    if (!QFile::remove(path))
        qCWarning(lcUpdate) << "update.dat could not be erased";
}

UpdateResult sampleappmain()
{
    const QString folder = QDir::currentPath();
    if (checkfornewversion(folder) == UpdateResult::EndProgram)
        return UpdateResult::EndProgram;
    showUpdateNotice(folder);
    return UpdateResult::GoOn;
}

}  // namespace vmz::shell
