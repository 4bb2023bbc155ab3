#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

// The check of shared database files that costs the user nothing: every page of every
// table is read on a connection of its own, off the UI thread, in short read transactions
// (a few hundred rows each, with a pause between them), so that no other workstation's
// commit waits behind it for more than moments. A file SQLite finds damaged is marked as
// such for the run (no more writes, the damage notice; see backend.h).
namespace vmz::store {

// Reads the file at `path` as above. Returns "" when every page read well (or the file is
// gone, busy past the waits, or `stop` was raised), else SQLite's account of the damage.
QString checkDatabaseFile(const QString &path, const std::atomic<bool> *stop = nullptr, int pauseMs = 2);

// Checks the files one after the other on a thread of its own; stops and waits for it
// when destroyed.
class FileCheck {
public:
    explicit FileCheck(QStringList paths, int pauseMs = 2);
    ~FileCheck();
    FileCheck(const FileCheck &) = delete;
    FileCheck &operator=(const FileCheck &) = delete;

    // Waits until every file is checked.
    void wait();
    // Files found damaged, when done.
    QStringList damaged() const;

private:
    std::atomic<bool> stop_{false};
    QStringList damaged_;
    std::thread thread_;
};

}  // namespace vmz::store
