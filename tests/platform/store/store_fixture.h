#pragma once

#include "platform/store/store.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDate>
#include <memory>
#include <optional>

namespace vmz::store::test {

// A document table with one field of every type, as the test forms' tables have.
inline TableDef docsTable(const QString &name = QStringLiteral("DOCS"))
{
    return TableDef(name,
                    {FieldDef::character("docuno", 10), FieldDef::character("name", 10),
                     FieldDef::numeric("qty", 8, 2), FieldDef::date("tdate"), FieldDef::logical("ok"),
                     FieldDef::memo("note"), FieldDef::integer("cnt")},
                    {Order::byFields({"docuno"}, true, "docno"), Order::byFields({"name", "docuno"}, false, "byname")});
}

// A database `<folder>/<name>.db` as an earlier program may have written it, with texts
// holding control characters that no field holds: DOCS record 1's name "a<U+0000>b",
// record 2's note "<U+0001>x<U+001B>" (beside its name "a<tab>"), and the name "c<U+0002>"
// of record 3, which is deleted.
inline void writeControlCharacters(const QString &folder, const QString &name)
{
    auto db = Database::open(folder, name, OpenMode::CreateIfMissing);
    db->createTable(docsTable());
    Cursor c(db, "DOCS", {}, Buffering::Table);
    for (int i = 1; i <= 3; ++i) {
        c.append();
        c.setValue(u"docuno", QString::number(i));
    }
    c.commit();
    c.go(3);
    c.remove();
    c.commit();
    // Written as SQL text, as no road of this program writes them.
    db->backend().execute("UPDATE DOCS SET name = 'a' || char(0) || 'b' WHERE _recno = 1");
    db->backend().execute("UPDATE DOCS SET note = char(1) || 'x' || char(27), name = 'a' || char(9) WHERE _recno = 2");
    db->backend().execute("UPDATE DOCS SET name = 'c' || char(2) WHERE _recno = 3");
}

// Where the fixture's databases live: SQLite files in a temporary folder, or schemas of
// the PostgreSQL server that VMZ_PG_CONNINFO names (scripts/test starts one); without
// that variable the server's cases are skipped.
enum class StoreKind { Sqlite, Server };

inline std::string storeKindName(const ::testing::TestParamInfo<StoreKind> &info)
{
    return info.param == StoreKind::Sqlite ? "sqlite" : "postgresql";
}

// Every suite of the fixture runs on both backends.
#define VMZ_STORE_BACKENDS(suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::Values(StoreKind::Sqlite, StoreKind::Server), \
                             storeKindName)

// The test server's settings, with a schema prefix of this test's own (so that tests
// running at the same time keep apart); nullopt when no server is configured.
inline std::optional<ServerSettings> testServer()
{
    const QByteArray conninfo = qgetenv("VMZ_PG_CONNINFO");
    if (conninfo.isEmpty())
        return std::nullopt;
    static int serial = 0;
    ServerSettings s = ServerSettings::fromConnInfo(QString::fromUtf8(conninfo));
    s.schemaPrefix = QStringLiteral("t%1_%2_").arg(QCoreApplication::applicationPid()).arg(++serial);
    return s;
}

// Drops every schema of the prefix.
inline void dropServerSchemas(const ServerSettings &server)
{
    auto conn = openPostgresConnection(server);
    QStringList names;
    auto st = conn->prepare("SELECT nspname FROM pg_namespace WHERE starts_with(nspname, ?)");
    st->bind(1, server.schemaPrefix.toLower());
    while (st->step())
        names << st->column(0).toString();
    st.reset();
    for (const QString &n : names)
        conn->execute(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(n));
}

// A temporary data folder (or server schema) with one database holding DOCS; short lock
// waits so that a refused lock shows quickly.
class StoreFixture : public ::testing::TestWithParam<StoreKind> {
protected:
    static LockSettings quickLocks() { return LockSettings{5, 1}; }

    void SetUp() override
    {
        if (GetParam() == StoreKind::Server) {
            server = testServer();
            if (!server)
                GTEST_SKIP() << "VMZ_PG_CONNINFO is not set: no PostgreSQL server to test on";
        }
        db = openDb("ZNQC_KDBF", OpenMode::CreateIfMissing);
        db->createTable(docsTable());
    }

    void TearDown() override
    {
        db.reset();
        if (server)
            dropServerSchemas(*server);
    }

    bool onServer() const { return GetParam() == StoreKind::Server; }

    // Opens the database `name` of the fixture's folder or server.
    std::shared_ptr<Database> openDb(const QString &name, OpenMode mode = OpenMode::Existing,
                                     const LockSettings &locks = quickLocks())
    {
        if (server)
            return Database::openServer(*server, name, mode, locks);
        return Database::open(folder.path(), name, mode, locks);
    }

    // Opens it in a session.
    Database &openIn(Session &session, const QString &name, OpenMode mode = OpenMode::Existing)
    {
        if (server)
            return session.openServerDatabase(*server, name, mode);
        return session.openDatabase(folder.path(), name, mode);
    }

    // Where the test helper finds ZNQC_KDBF: the folder, or "server:<schema prefix>" (the
    // helper reads the connection from VMZ_PG_CONNINFO).
    QString helperPlace() const
    {
        return server ? QStringLiteral("server:") + server->schemaPrefix : folder.path();
    }

    // A second workstation: another connection to the same database.
    std::shared_ptr<Database> otherConnection() { return openDb("ZNQC_KDBF"); }

    // Appends committed rows (docuno, name, qty) through a connection of its own.
    void addRows(const QList<std::tuple<QString, QString, double>> &rows)
    {
        auto conn = otherConnection();
        Cursor c(conn, "DOCS", {}, Buffering::Table);
        for (const auto &[docuno, name, qty] : rows) {
            c.append();
            c.setValue(u"docuno", docuno);
            c.setValue(u"name", name);
            c.setValue(u"qty", qty);
        }
        ASSERT_EQ(c.commit().status, CommitStatus::Done);
    }

    vmz::test::TempFolder folder;
    std::optional<ServerSettings> server;
    std::shared_ptr<Database> db;
};

}  // namespace vmz::store::test
