#include "shell/config.h"

#include "platform/text/number_text.h"
#include "shell/application.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vmz::shell {

bool markerFile(const QString &name)
{
    return QFileInfo::exists(QDir::current().filePath(name));
}

bool testMode()
{
    return markerFile(QStringLiteral("test.txt"));
}

namespace {

// Bytes `from`..`from + length - 1` (1-based) of the record, as text; shorter when the
// record ends earlier. The settings are one-character ASCII codes.
QString field(const QByteArray &record, int from, int length)
{
    if (from > record.size())
        return {};
    return QString::fromLatin1(record.mid(from - 1, length));
}

int digits(const QByteArray &record, int from, int length)
{
    return static_cast<int>(text::leadingNumber(field(record, from, length)));
}

bool isBlank(const QString &s)
{
    for (QChar c : s)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r')
            && c != QLatin1Char('\n') && c != QChar(0))
            return false;
    return true;
}

}  // namespace

ConfigRecord parseConfigRecord(const QByteArray &whole)
{
    const QByteArray record = whole.left(40);
    ConfigRecord r;
    r.config_hok = field(record, 1, 1);
    r.config_com = digits(record, 2, 1);
    r.lpt = digits(record, 3, 1);
    r.drv = field(record, 4, 1);
    r.bpan = field(record, 5, 1);
    r.com1_port = field(record, 9, 1);
    r.com1_speed = field(record, 10, 5);
    r.com1_chk = field(record, 15, 1);
    r.com1_data = field(record, 16, 1);
    r.com1_stop = field(record, 17, 1);
    r.com2_port = field(record, 21, 1);
    r.com2_speed = field(record, 22, 5);
    r.com2_chk = field(record, 27, 1);
    r.com2_data = field(record, 28, 1);
    r.com2_stop = field(record, 29, 1);
    r.ram_d = field(record, 30, 1);
    r.company = digits(record, 31, 1);
    r.field32 = field(record, 32, 4);
    r.field36 = field(record, 36, 1);
    r.dataDrive = field(record, 37, 1);
    r.t_majin = digits(record, 38, 2);
    return r;
}

QString configuredDrive(const std::optional<QByteArray> &record)
{
    if (!record)
        return QStringLiteral("G:");
    const QString letter = parseConfigRecord(*record).dataDrive;
    if (letter.isEmpty() || isBlank(letter))
        return QStringLiteral("G:");
    return letter + QLatin1Char(':');
}

bool onDriveC(const QString &folder)
{
    return folder.startsWith(QLatin1String("C:")) || folder.startsWith(QLatin1Char('/'));
}

QString siblingDataFolder(const QString &programFolder)
{
    QString folder = programFolder;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    const qsizetype cut = std::max(folder.lastIndexOf(QLatin1Char('/')), folder.lastIndexOf(QLatin1Char('\\')));
    const QString parent = cut >= 0 ? folder.left(cut + 1) : QString();
    return parent + QStringLiteral("SEVER_DATA");
}

QString dataFolderAtStart(const QString &drive, const QString &programFolder, bool testMode)
{
    QString folder = drive;
    if (folder == QLatin1String("C:"))
        folder = siblingDataFolder(programFolder);
    if (testMode)
        folder = QStringLiteral("../sever_data");
    return folder;
}

QString dataFolderWithShare(const QString &folder, bool testMode, const QString &serverShare)
{
    if (!testMode && !onDriveC(folder))
        return serverShare;
    return folder;
}

void Com_Ini()
{
    QFile file(QDir::current().filePath(QStringLiteral("config.Vmz")));
    std::optional<QByteArray> record;
    if (file.open(QIODevice::ReadOnly)) {
        record = file.read(40);
        file.close();
    } else {
        prompter().inform(applicationTitle(), QStringLiteral(" 환경 화일 열기 실패 "),
                          Prompter::Icon::None);
    }
    PubVar &g = pv();
    g.sha_d = configuredDrive(record);
    if (record) {
        const ConfigRecord r = parseConfigRecord(*record);
        g.config_hok = r.config_hok;
        g.ram_d = r.ram_d;
    }
}

void fixDataFolder()
{
    PubVar &g = pv();
    g.sha_d = dataFolderAtStart(g.sha_d.text(), g.p_dir.text(), testMode());
}

void forceServerShare()
{
    PubVar &g = pv();
    g.sha_d = dataFolderWithShare(g.sha_d.text(), testMode(), installation().serverShare());
}

}  // namespace vmz::shell
