#include "shell/single_instance.h"

#include "shell/close_steps.h"
#include "shell/error_trap.h"
#include "shell/prompts.h"

#include <QDir>
#include <QLockFile>

#include <memory>

namespace vmz::shell {

namespace {

std::unique_ptr<QLockFile> &held()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

}  // namespace

bool anotherCopyRunning(const QString &programFolder)
{
    const QString path = QDir(programFolder).absoluteFilePath(QStringLiteral("Vmz.lock"));
    if (held() && held()->fileName() == path)
        return false;
    auto lock = std::make_unique<QLockFile>(path);
    // A running copy's lock never grows stale with age; only a dead owner's is taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError;
    held() = std::move(lock);
    return false;
}

void releaseInstanceLock()
{
    held().reset();
}

void dubstart()
{
    if (!anotherCopyRunning(QDir::currentPath()))
        return;
    prompter().inform(QString(), QStringLiteral("이미 품질프로그램이 실행중 입니다 "), Prompter::Icon::None);
    closeInOrder();
    endProgram(0);
}

}  // namespace vmz::shell
