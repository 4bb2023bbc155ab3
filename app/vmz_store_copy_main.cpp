// vmz-store-copy [--leave-out-control-characters] FOLDER CONNINFO: copies the databases
// of an SQLite data folder (every FOLDER/<name>.db) into an empty PostgreSQL server
// database, one transaction per database, and prints what each held.
//
// A text holding control characters that no field holds (other than tab, CR and LF; files
// of earlier programs may hold them) is named by its table, record and field; its database
// is not copied unless the flag is given, which copies it without them and lists each
// change.
#include "platform/store/store.h"
#include "platform/store/written_text.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace vmz::store;

namespace {

constexpr auto kLeaveOut = "--leave-out-control-characters";

// "GORAE, record 12, field goname: control characters U+0000 at 3, U+0001 at 7"
QString describe(const Database::RefusedText &t)
{
    QStringList found;
    for (qsizetype i = 0; i < t.text.size(); ++i) {
        if (detail::refusedCharacter(QStringView(t.text).mid(i, 1)) == 0)
            found << QStringLiteral("U+%1 at %2").arg(int(t.text[i].unicode()), 4, 16, QChar(u'0')).arg(i + 1);
    }
    return QStringLiteral("%1, record %2%3, field %4: control character%5 %6")
        .arg(t.table)
        .arg(t.recno)
        .arg(t.deleted ? QStringLiteral(" (deleted)") : QString(), t.field,
             found.size() > 1 ? QStringLiteral("s") : QString(), found.join(QStringLiteral(", ")));
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool leaveOut = args.removeAll(QString::fromLatin1(kLeaveOut)) > 0;
    if (args.size() != 3) {
        std::fputs("usage: vmz-store-copy [--leave-out-control-characters] FOLDER CONNINFO\n"
                   "  CONNINFO: \"host=... port=... dbname=... user=...\" (the password from PGPASSWORD or ~/.pgpass)\n"
                   "  --leave-out-control-characters: copy texts holding control characters (other than tab, CR\n"
                   "    and LF) without them, listing each; without it such a database is not copied\n",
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
            qint64 refusedTexts = 0;
            try {
                auto source = Database::open(folder.path(), name, OpenMode::Existing);
                auto target = Database::openServer(server, name, OpenMode::CreateIfMissing);
                const Database::CopyCount n = target->copyFrom(*source, leaveOut, [&](const Database::RefusedText &t) {
                    if (leaveOut)
                        std::printf("%s: %s left out\n", qPrintable(file), qPrintable(describe(t)));
                    else
                        std::fprintf(stderr, "%s: %s refused\n", qPrintable(file), qPrintable(describe(t)));
                    ++refusedTexts;
                });
                std::printf("%s: %d tables, %lld rows", qPrintable(file), n.tables, static_cast<long long>(n.rows));
                if (n.changed > 0)
                    std::printf(", %lld texts without control characters", static_cast<long long>(n.changed));
                std::printf("\n");
            } catch (const StoreError &e) {
                std::fprintf(stderr, "%s: not copied: %s\n", qPrintable(file), qPrintable(e.message()));
                if (!leaveOut && refusedTexts > 0)
                    std::fprintf(stderr, "%s: give %s to copy them without those characters\n", qPrintable(file),
                                 kLeaveOut);
                ++failed;
            }
        }
    } catch (const StoreError &e) {
        std::fprintf(stderr, "vmz-store-copy: %s\n", qPrintable(e.message()));
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
