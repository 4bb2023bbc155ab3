#include "shell/scratch_tables.h"

#include <QFileInfo>
#include <QLockFile>

#include <map>
#include <memory>

namespace vmz::shell {
namespace {

struct HeldCopy {
    int number = 0;
    std::unique_ptr<QLockFile> lock;
};

std::map<QString, HeldCopy> &heldCopies()
{
    static std::map<QString, HeldCopy> held;
    return held;
}

QString canonical(const QString &folder)
{
    const QFileInfo info(folder);
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? info.absoluteFilePath() : path;
}

}  // namespace

int runningCopy(const QString &programFolder)
{
    const QString key = canonical(programFolder);
    auto &held = heldCopies();
    if (auto it = held.find(key); it != held.end())
        return it->second.number;
    HeldCopy copy;
    const QDir grdbf(QDir(key).filePath(QStringLiteral("GRDBF")));
    if (QDir().mkpath(grdbf.path())) {
        for (int n = 1; n <= 99; ++n) {
            auto lock = std::make_unique<QLockFile>(grdbf.filePath(QStringLiteral("copy%1.lock").arg(n)));
            // A running copy holds its lock however long it runs; only a lock whose process
            // has gone is stale.
            lock->setStaleLockTime(0);
            if (lock->tryLock(0)) {
                copy = {n, std::move(lock)};
                break;
            }
            if (lock->error() != QLockFile::LockFailedError)
                break;  // the folder takes no lock file: no copy can hold one
        }
    }
    const int number = copy.number;
    held.emplace(key, std::move(copy));
    return number;
}

QString scratchFolder(const QString &kind, const QString &programFolder)
{
    const QString folder = QDir(programFolder).filePath(kind);
    const int copy = runningCopy(programFolder);
    return copy > 1 ? QDir(folder).filePath(QStringLiteral("copy%1").arg(copy)) : folder;
}

}  // namespace vmz::shell
