/*
 * Packs a folder tree into an AES-256 archive and unpacks such an archive again through libzip.
 * Both procedures get a handle from openArchive(), carry on while the flag ok holds, and then give
 * the handle back. Packing queues its files and leaves the writing to zip_close(), while unpacking
 * writes one file at a time and passes entry names through safeEntryPath() first. libzip's error
 * texts must be read before the handle is released.
 */
#include "shell/zipit.h"

#include "platform/net/odbc_link.h"
#include "shell/installation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <zip.h>

namespace vmz::shell {

namespace {

Q_LOGGING_CATEGORY(lcZip, "vmz.zip")

// libzip's text for `error`, without the password should it ever echo it.
QString zipError(zip_error_t *error)
{
    return net::scrubSecret(QString::fromUtf8(zip_error_strerror(error)), installation().zipPassword);
}

QString archiveError(zip_t *za)
{
    return zipError(zip_get_error(za));
}

// Opens `archive` with libzip's `flags`; nullptr (and a log line) when it cannot be.
zip_t *openArchive(const QString &archive, int flags)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), flags, &code);
    if (!za) {
        zip_error_t error;
        // A failed zip_open() leaves no handle to ask, so its bare code is wrapped in an error
        // object to get a text. The object is finalised after the text has been used.
        zip_error_init_with_code(&error, code);
        qCWarning(lcZip) << "archive" << archive << "cannot be opened:" << zipError(&error);
        zip_error_fini(&error);
    }
    return za;
}

// The relative path an entry may be unpacked to, or "" when its name would leave the target.
QString safeEntryPath(QString name)
{
    // Backslashes become slashes before the tests, so "a\..\b" is refused just as "a/../b" is.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':')))
        return {};
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == u".." || part == u".")
            return {};
        for (QChar c : part) {
            if (c.unicode() < 0x20)
                return {};
        }
    }
    // A trailing slash is kept, because unzipfiles() recognises a folder entry by it.
    return name;
}

}  // namespace

int zipfiles(const QString &archive, const QString &sourceFolder)
{
    const QByteArray password = installation().zipPassword.toUtf8();
    if (password.isEmpty() || !zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
        qCWarning(lcZip) << "no encrypted archive can be made (password or AES-256 missing)";
        return -1;
    }
    // libzip writes the file only at its close: a folder that is missing fails here already.
    zip_t *za = QFileInfo(archive).dir().exists() ? openArchive(archive, ZIP_CREATE | ZIP_TRUNCATE) : nullptr;
    if (!za)
        return -1;

    const QDir source(sourceFolder);
    bool ok = source.exists();
    QDirIterator files(sourceFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (ok && files.hasNext()) {
        const QString path = files.next();
        const QByteArray name = source.relativeFilePath(path).toUtf8();
        // The source names the file, but libzip reads it during zip_close(), so the file must stay
        // in place until then.
        zip_source_t *src = zip_source_file(za, QFile::encodeName(path).constData(), 0, -1);
        const zip_int64_t index = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // zip_file_add() takes over the source when it succeeds; after a failure the source
            // still belongs to this function.
            if (src)
                zip_source_free(src);
            ok = false;
        } else if (zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password.constData())
                   < 0) {
            ok = false;
        }
    }
    if (!ok) {
        qCWarning(lcZip) << "archive" << archive << "not made:" << archiveError(za);
        zip_discard(za);
        return 0;
    }
    // A failed zip_close() leaves the handle alive, so it still has to be discarded.
    if (zip_close(za) < 0) {
        qCWarning(lcZip) << "archive" << archive << "not written:" << archiveError(za);
        zip_discard(za);
        return 0;
    }
    return 1;
}

int unzipfiles(const QString &archive, const QString &targetFolder)
{
    zip_t *za = openArchive(archive, ZIP_RDONLY);
    if (!za)
        return -1;
    const QByteArray password = installation().zipPassword.toUtf8();
    if (!password.isEmpty())
        zip_set_default_password(za, password.constData());

    const QDir target(targetFolder);
    bool ok = QDir().mkpath(targetFolder);
    const zip_int64_t entries = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; ok && i < entries; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const QString name = safeEntryPath(QString::fromUtf8(zip_get_name(za, index, ZIP_FL_ENC_GUESS)));
        if (name.isEmpty()) {
            qCWarning(lcZip) << "archive" << archive << "entry" << i << "has a name outside the target";
            ok = false;
            break;
        }
        const QString path = target.filePath(name);
        if (name.endsWith(QLatin1Char('/'))) {
            ok = QDir().mkpath(path);
            continue;
        }
        // zipfiles() stores files without folder entries, so the folders are made from the file's
        // own path.
        ok = QDir().mkpath(QFileInfo(path).path());
        zip_file_t *entry = ok ? zip_fopen_index(za, index, 0) : nullptr;
        if (!entry) {
            qCWarning(lcZip) << "archive" << archive << "entry" << name << "cannot be read:" << archiveError(za);
            ok = false;
            break;
        }
        // QSaveFile replaces the target at commit(), so a damaged entry leaves an earlier file of
        // that name as it was. Entries committed before it stay unpacked.
        QSaveFile out(path);
        ok = out.open(QIODevice::WriteOnly);
        char buffer[64 * 1024];
        zip_int64_t n = 0;
        // The loop ends with n at 0 when the entry is finished, below 0 on a read error, or above
        // 0 when a write fell short.
        while (ok && (n = zip_fread(entry, buffer, sizeof buffer)) > 0)
            ok = out.write(buffer, n) == n;
        if (n < 0) {
            qCWarning(lcZip) << "archive" << archive << "entry" << name << "is damaged:" << zipError(zip_file_get_error(entry));
            ok = false;
        }
        zip_fclose(entry);
        ok = ok && out.commit();
    }
    zip_discard(za);
    return ok ? 1 : 0;
}

}  // namespace vmz::shell
