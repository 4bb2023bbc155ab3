#pragma once

// A program folder over the run's session, as the family fixtures set it up: the working
// folder moved into it, its error-log folder, the masters in slots 2 to 5, the print settings
// in slot 40 and the test database open (its tables are the family's to make). Teardown
// closes every slot and database and restores the working folder; a family fixture drops its
// forms first (its own destructor runs before this one).
#include "platform/store/store.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"

#include <QDir>
#include <QFile>

namespace vmz::test {

class ProgramFolder {
public:
    explicit ProgramFolder(const QString &folder) : folder_(folder)
    {
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_);
        // A program folder has its error-log folder, as the installed one does.
        QDir(folder_).mkpath(QStringLiteral("edbf"));
        shell::pv().reset();
        store::Session &s = shell::session();
        s.closeAll();
        s.setLockSettings({.retries = 3, .retrySleepMs = 1});

        store::Database &sdbf = s.openDatabase(folder_, tables::kMasterDb, store::OpenMode::CreateIfMissing);
        createTables(sdbf, tables::databaseTables(tables::kMasterDb));
        s.open(2, sdbf, QStringLiteral("GORAE"), {}, store::Buffering::Table).setOrder(QStringLiteral("거래처별"));
        s.open(3, sdbf, QStringLiteral("MAN"), {}, store::Buffering::Table).setOrder(QStringLiteral("이름별"));
        s.open(4, sdbf, QStringLiteral("JONG"), {}, store::Buffering::Table).setOrder(QStringLiteral("이름별"));
        s.open(5, sdbf, QStringLiteral("SANJI"), {}, store::Buffering::Table).setOrder(QStringLiteral("이름별"));

        store::Database &tdbf = s.openDatabase(folder_, tables::kPrintDb, store::OpenMode::CreateIfMissing);
        createTables(tdbf, tables::databaseTables(tables::kPrintDb));
        s.open(40, tdbf, QStringLiteral("SEO"), {}, store::Buffering::Table);

        kdbf_ = &s.openDatabase(folder_, tables::kTestDb, store::OpenMode::CreateIfMissing);
    }

    ~ProgramFolder()
    {
        shell::session().closeAll();
        for (const QString &db : shell::session().databaseNames())
            shell::session().closeDatabase(db);
        shell::pv().reset();
        QDir::setCurrent(previous_);
    }

    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    // Copies a shipped layout (data/<style>/<file>) into the program folder's style folder.
    bool installLayout(const QString &style, const QString &file) const
    {
        QDir(folder_).mkpath(style);
        return QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/") + style + u'/' + file,
                           QDir(folder_).filePath(style + u'/' + file));
    }

    store::Database &kdbf() { return *kdbf_; }
    const QString &path() const { return folder_; }
    QString path(const QString &inside) const { return QDir(folder_).filePath(inside); }

protected:
    static void createTables(store::Database &db, const QList<tables::TableSpec> &specs)
    {
        for (const tables::TableSpec &spec : specs)
            if (!db.hasTable(spec.def.name))
                db.createTable(spec.def);
    }

    QString folder_;
    store::Database *kdbf_ = nullptr;

private:
    QString previous_;
};

}  // namespace vmz::test
