// vmz-store-copy FOLDER CONNINFO: copies the databases of an SQLite data folder (every
// FOLDER/<name>.db) into an empty PostgreSQL server database, one transaction per
// database, and prints what each held.
#include "platform/store/store.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace vmz::store;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: vmz-store-copy FOLDER CONNINFO\n"
                   "  CONNINFO: \"host=... port=... dbname=... user=...\" (the password from PGPASSWORD or ~/.pgpass)\n",
                   stderr);
        return 2;
    }
    const QDir folder(args[1]);
    if (!folder.exists()) {
        std::fprintf(stderr, "vmz-store-copy: no folder %s\n", qPrintable(args[1]));
        return 1;
    }
    int failed = 0;
    try {
        const ServerSettings server = ServerSettings::fromConnInfo(args[2]);
        const QStringList files = folder.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            std::fprintf(stderr, "vmz-store-copy: no databases in %s\n", qPrintable(folder.path()));
        for (const QString &file : files) {
            const QString name = file.chopped(3);
            if (!isValidName(name)) {
                std::fprintf(stderr, "%s: skipped (not a database name)\n", qPrintable(file));
                continue;
            }
            try {
                auto source = Database::open(folder.path(), name, OpenMode::Existing);
                auto target = Database::openServer(server, name, OpenMode::CreateIfMissing);
                const Database::CopyCount n = target->copyFrom(*source);
                std::printf("%s: %d tables, %lld rows\n", qPrintable(file), n.tables, static_cast<long long>(n.rows));
            } catch (const StoreError &e) {
                std::fprintf(stderr, "%s: not copied: %s\n", qPrintable(file), qPrintable(e.message()));
                ++failed;
            }
        }
    } catch (const StoreError &e) {
        std::fprintf(stderr, "vmz-store-copy: %s\n", qPrintable(e.message()));
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
