#pragma once

#include <QString>
#include <stdexcept>

namespace vmz::store {

// Thrown for what the caller cannot go on from: a missing database, table or field, a
// name that is not valid, a bad SQL text of the program, a file the backend cannot read.
// Commits never throw; they return their outcome (CommitResult).
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The database named is not open in the session (its file could not be opened).
class DatabaseNotOpen : public StoreError {
public:
    explicit DatabaseNotOpen(const QString &database)
        : StoreError(QStringLiteral("database %1 is not open").arg(database)), database_(database)
    {
    }
    const QString &database() const { return database_; }

private:
    QString database_;
};

// How a workstation waits for the write lock another workstation holds.
struct LockSettings {
    int retries = 1000;    // tries after the first refusal before giving up
    int retrySleepMs = 2;  // pause between two tries, in milliseconds
};

}  // namespace vmz::store
