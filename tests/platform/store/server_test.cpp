// What only a database server has: the engine's SQL functions made on it with SQLite's
// results, and a server that cannot be reached.
#include "store_fixture.h"

#include "loopback_port.h"

#include <QElapsedTimer>
#include <QProcess>

namespace vmz::store::test {
namespace {

// The rows one statement gives, every column as its text (NULL as "<null>").
QList<QStringList> rowsOf(Backend &b, const QString &sql, const QVariantList &params = {})
{
    auto st = b.prepare(sql);
    st->bindAll(params);
    QList<QStringList> out;
    while (st->step()) {
        QStringList row;
        for (int c = 0; c < st->columnCount(); ++c) {
            const QVariant v = st->column(c);
            row << (!v.isValid() ? QStringLiteral("<null>")
                    : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                      : v.toString());
        }
        out << row;
    }
    return out;
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = testServer();
        if (!server)
            GTEST_SKIP() << "VMZ_PG_CONNINFO is not set: no PostgreSQL server to test on";
        pg = openPostgresConnection(*server);
        lite = Database::openMemory("F");
    }

    std::optional<ServerSettings> server;
    std::unique_ptr<Backend> pg;
    std::shared_ptr<Database> lite;
};

TEST_F(ServerTest, TheFiveFunctionsGiveSqlitesResults)
{
    const QVariant null;
    const QVariantList texts{QStringLiteral("  가 나  "), QStringLiteral(" a  "), QString(""), null,
                             QStringLiteral("12.5kg"), QStringLiteral(" -3.5e2x"), QStringLiteral("+.5"),
                             QStringLiteral("."), QStringLiteral("1e"), QStringLiteral("1e12345"),
                             QStringLiteral("abc"), QStringLiteral("\t7"), QStringLiteral("00012"),
                             QStringLiteral("-0"), QStringLiteral("1.2.3"), QStringLiteral("5."),
                             QStringLiteral("2E+3 m"), QStringLiteral("\u3000 1")};
    for (const QVariant &t : texts) {
        SCOPED_TRACE(t.isValid() ? t.toString().toStdString() : std::string("NULL"));
        const QString sql = "SELECT vmz_trim(?), vmz_rtrim(?), vmz_val(?)";
        EXPECT_EQ(rowsOf(*pg, sql, {t, t, t}), rowsOf(lite->backend(), sql, {t, t, t}));
    }
    const QList<std::pair<QVariant, QVariant>> pairs{
        {QStringLiteral("GRADE5A"), QStringLiteral("GRADE5")}, {QStringLiteral("AB"), QStringLiteral("ABC")},
        {QString(""), QString("")},                            {null, QString("")},
        {QStringLiteral("a "), QStringLiteral("a")},           {QStringLiteral("가나"), QStringLiteral("가")},
        {QStringLiteral("a"), null},                           {QStringLiteral("Ab"), QStringLiteral("a")}};
    for (const auto &[a, b] : pairs) {
        const QString sql = "SELECT vmz_prefix(?, ?)";
        EXPECT_EQ(rowsOf(*pg, sql, {a, b}), rowsOf(lite->backend(), sql, {a, b})) << a.toString().toStdString();
    }
    // Numbers as the columns hold them.
    const QString numbers = "SELECT vmz_val(column1), vmz_val(column2) FROM (VALUES (2.5, 7), (-0.125, 0)) AS v";
    EXPECT_EQ(rowsOf(*pg, numbers), rowsOf(lite->backend(), numbers));

    // The last record of each group, whatever order the rows come in; an equal record
    // number replaces the one before; NULL values are values.
    const QString last =
        "SELECT column1, vmz_last(column2, column3), vmz_last(column4, column3) FROM (VALUES"
        " ('a', 'x1', 1, 1.5), ('a', 'x2', 3, 2.5), ('a', 'x3', 2, 3.5), ('b', NULL, 5, 4.5), ('b', 'y', 4, 5.5),"
        " ('c', 'z1', 7, 6.5), ('c', 'z2', 7, 7.5)) AS v GROUP BY column1 ORDER BY column1";
    const QList<QStringList> want{{"a", "x2", "2.5"}, {"b", "<null>", "4.5"}, {"c", "z2", "7.5"}};
    EXPECT_EQ(rowsOf(lite->backend(), last), want);
    EXPECT_EQ(rowsOf(*pg, last), want);
}

// A table of each backend with one row per number.
std::shared_ptr<Database> numbersOn(std::shared_ptr<Database> db, const QVariantList &numbers)
{
    db->createTable(TableDef("NUMS", {FieldDef::numeric("qty", 20, 10), FieldDef::integer("cnt")}));
    Cursor c(db, "NUMS", {}, Buffering::Table);
    for (const QVariant &n : numbers) {
        c.append();
        c.setValue(u"qty", n);
        c.setValue(u"cnt", 7);
    }
    EXPECT_EQ(c.commit().status, CommitStatus::Done);
    return db;
}

TEST_F(ServerTest, ResultsAndColumnNamesAreSqlites)
{
    const QVariantList numbers{2.0,  2.5,  -3.25, 0.1 + 0.2, 1.0 / 3, 1e15,       1e20, 1.5e-7,
                               0.0, 123456.0, -7.0, 1e100,     -2e-300, 99999.99, 1234567.125};
    auto server = numbersOn(Database::openServer(*this->server, "ZNQC_KDBF", OpenMode::CreateIfMissing), numbers);
    numbersOn(lite, numbers);
    // A number field's text, as a key term or a result trims it.
    const QString trimmed = "SELECT vmz_trim(qty), vmz_trim(cnt) FROM NUMS ORDER BY _recno";
    EXPECT_EQ(rowsOf(server->backend(), trimmed), rowsOf(lite->backend(), trimmed));
    EXPECT_EQ(rowsOf(lite->backend(), trimmed).value(0), (QStringList{"2.0", "7"}));

    // Unaliased computed columns are named by their text, aliases as written.
    for (const QString sql : {"SELECT count(*) FROM NUMS", "SELECT count(*) AS N, max(qty), min(cnt) FROM NUMS", "SELECT qty, cnt + 1 FROM NUMS",
                              "SELECT DISTINCT qty * 2, vmz_trim(qty) AS \"Trimmed\", 1 FROM NUMS WHERE qty > 0",
                              "SELECT sum(CASE WHEN qty > 0 THEN 1 ELSE 0 END), cast(cnt AS TEXT) FROM NUMS GROUP BY cnt"}) {
        auto a = server->backend().prepare(sql);
        auto b = lite->backend().prepare(sql);
        ASSERT_TRUE(a->step());
        ASSERT_TRUE(b->step());
        ASSERT_EQ(a->columnCount(), b->columnCount()) << sql.toStdString();
        for (int c = 0; c < a->columnCount(); ++c)
            EXPECT_EQ(a->columnName(c), b->columnName(c)) << sql.toStdString();
    }
    server.reset();
    dropServerSchemas(*this->server);
}

TEST_F(ServerTest, TwoStatementsInOneTextAreRefusedWhenPrepared)
{
    for (Backend *b : {pg.get(), &lite->backend()}) {
        EXPECT_THROW(b->prepare("SELECT 1; SELECT 2"), StoreError);
        EXPECT_THROW(b->prepare("SELECT 1;\n  DROP TABLE x"), StoreError);
        EXPECT_EQ(rowsOf(*b, "SELECT 1;"), (QList<QStringList>{{"1"}}));
        EXPECT_EQ(rowsOf(*b, "SELECT ';x' -- a; b\n"), (QList<QStringList>{{";x"}}));
    }
}

// The server keeps 63 bytes of a name; 21 Hangul letters fill them. Two longer names that
// begin alike are two tables; a name that fits is the server's name as it was.
TEST_F(ServerTest, LongHangulNamesThatBeginAlikeAreTwoTables)
{
    const QString head = QString(21, QChar(0xAC00));  // 가 ×21: 63 bytes
    const QString first = head + QStringLiteral("나"), second = head + QStringLiteral("다");
    auto db = Database::openServer(*server, "ZNQC_KDBF", OpenMode::CreateIfMissing);
    db->createTable(TableDef(first, {FieldDef::character(head + QStringLiteral("코드"), 10)}));
    db->createTable(TableDef(second, {FieldDef::character(head + QStringLiteral("코드"), 10),
                                      FieldDef::character(head + QStringLiteral("이름"), 10)}));
    db->createTable(TableDef(head, {FieldDef::character("docuno", 10)}));
    db->backend().execute(QStringLiteral("INSERT INTO \"%1\"(\"%2코드\") VALUES('a')").arg(first, head));
    EXPECT_EQ(db->count(first), 1);
    EXPECT_EQ(db->count(second), 0);
    EXPECT_EQ(db->count(head), 0);
    EXPECT_EQ(db->definition(second).fields.size(), 2);
    EXPECT_EQ(rowsOf(*pg, "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                          " WHERE n.nspname = ? AND c.relname = ?",
                     {serverSchema(*server, "ZNQC_KDBF"), head}),
              (QList<QStringList>{{"1"}}));
    db.reset();
    dropServerSchemas(*server);
}

TEST_F(ServerTest, AnOrderOnTheTrimmedNumberHasAnIndexOnTheServer)
{
    auto db = Database::openServer(*server, "ZNQC_KDBF", OpenMode::CreateIfMissing);
    db->createTable(TableDef("DOCS", {FieldDef::character("docuno", 10)},
                             {Order::byExpression({"vmz_trim(docuno)"}, "trimmed")}));
    EXPECT_TRUE(db->ensureIndex(u"DOCS", {"vmz_trim(docuno)"}));
    const auto plan = rowsOf(db->backend(), "EXPLAIN SELECT _recno FROM DOCS WHERE _deleted = 0"
                                            " ORDER BY vmz_trim(docuno) NULLS FIRST, _recno LIMIT 5");
    QString text;
    for (const QStringList &row : plan)
        text += row.join(u' ') + u'\n';
    EXPECT_TRUE(text.contains("Index")) << text.toStdString();
    db.reset();
    dropServerSchemas(*server);
}

// The server drops a shared database's connection (a restart, an idle timeout): the statement
// that finds it lost fails and says so, the next one runs on a new connection, which is told
// of other workstations' commits again; what was committed meanwhile counts as a change.
TEST_F(ServerTest, AConnectionTheServerDroppedIsMadeAgainAtTheNextStatement)
{
    auto db = Database::openServer(*server, "ZNQC_KDBF", OpenMode::CreateIfMissing);
    db->createTable(TableDef("DOCS", {FieldDef::character("docuno", 10)}));
    auto other = Database::openServer(*server, "ZNQC_KDBF", OpenMode::Existing);
    const QString pid = rowsOf(db->backend(), "SELECT pg_backend_pid()").value(0).value(0);
    const qint64 before = db->dataVersion();
    EXPECT_EQ(rowsOf(*pg, "SELECT pg_terminate_backend(?::int, 10000)", {pid}), (QList<QStringList>{{"1"}}));
    other->backend().execute("INSERT INTO DOCS(docuno) VALUES(?)", {"b"});

    try {
        rowsOf(db->backend(), "SELECT count(*) FROM DOCS");
        ADD_FAILURE() << "a statement on the dropped connection ran";
    } catch (const StoreError &e) {
        EXPECT_TRUE(e.message().contains("ZNQC_KDBF")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(server->password)) << e.message().toStdString();
    }
    EXPECT_EQ(rowsOf(db->backend(), "SELECT count(*) FROM DOCS"), (QList<QStringList>{{"1"}}));
    EXPECT_GT(db->dataVersion(), before);

    // Both ways the notices flow again; our own commit is still not counted as another's.
    const qint64 mine = db->dataVersion(), theirs = other->dataVersion();
    db->backend().execute("INSERT INTO DOCS(docuno) VALUES(?)", {"c"});
    EXPECT_EQ(db->dataVersion(), mine);
    EXPECT_EQ(other->dataVersion(), theirs + 1);
    other->backend().execute("INSERT INTO DOCS(docuno) VALUES(?)", {"d"});
    EXPECT_EQ(db->dataVersion(), mine + 1);
    db.reset();
    other.reset();
    dropServerSchemas(*server);
}

// A value goes to the server as a string ending at its first NUL: a text holding one is
// refused at the bind instead of being stored cut.
TEST_F(ServerTest, ATextHoldingANulIsRefusedNotCut)
{
    auto st = pg->prepare("SELECT length(?)");
    EXPECT_THROW(st->bind(1, QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd")), StoreError);
    st->bind(1, QStringLiteral("ab\tcd"));
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->column(0).toLongLong(), 5);
}

TEST_F(ServerTest, TheCopyToolMovesADataFolderWithRecordNumbersRevisionsAndDeletions)
{
    vmz::test::TempFolder data;
    const QString name = QStringLiteral("CP%1").arg(QCoreApplication::applicationPid());
    {
        auto src = Database::open(data.path(), name, OpenMode::CreateIfMissing);
        src->createTable(docsTable());
        src->createTable(TableDef(QStringLiteral("회수수"), {FieldDef::character(QStringLiteral("품명"), 8)}));
        Cursor c(src, "DOCS", {}, Buffering::Table);
        for (int i = 1; i <= 6; ++i) {
            c.append();
            c.setValue(u"docuno", QStringLiteral("20160101%1").arg(i, 2, 10, QChar(u'0')));
            c.setValue(u"qty", i * 1.5);
            c.setValue(u"tdate", i % 2 ? QDate(2016, 1, i) : QDate());
            c.setValue(u"ok", i % 3 == 0);
        }
        ASSERT_TRUE(c.commit().ok());
        ASSERT_TRUE(c.go(2));
        c.setValue(u"name", QStringLiteral("고침"));
        ASSERT_TRUE(c.go(6));
        c.remove();
        ASSERT_TRUE(c.commit().ok());
        src->pack(u"DOCS");  // record 6 was the highest given: it stays given
        c.refresh();
        ASSERT_TRUE(c.go(3));
        c.remove();  // a deleted row, kept until the next pack
        ASSERT_TRUE(c.commit().ok());
        Cursor k(src, QStringLiteral("회수수"));
        k.append();
        k.setValue(u"품명", QStringLiteral("회수수1"));
    }
    const QString fields = "_recno, _deleted, _rev, docuno, name, qty, tdate, ok, note, cnt";
    const QString all = QStringLiteral("SELECT %1 FROM DOCS ORDER BY _recno").arg(fields);
    const QList<QStringList> before = rowsOf(Database::open(data.path(), name)->backend(), all);
    ASSERT_EQ(before.size(), 5);

    QProcess tool;
    tool.start(QStringLiteral(STORE_COPY_TOOL), {data.path(), QString::fromUtf8(qgetenv("VMZ_PG_CONNINFO"))});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()).trimmed(),
              QStringLiteral("%1.db: 2 tables, 6 rows").arg(name));

    ServerSettings plain = *server;
    plain.schemaPrefix.clear();
    {
        auto copy = Database::openServer(plain, name);
        EXPECT_EQ(rowsOf(copy->backend(), all), before);
        EXPECT_EQ(copy->definition(u"DOCS").fields, docsTable().fields);
        EXPECT_EQ(copy->definition(u"DOCS").orders, docsTable().orders);
        Cursor k(copy, QStringLiteral("회수수"));
        ASSERT_TRUE(k.first());
        EXPECT_EQ(k.text(u"품명"), QStringLiteral("회수수1"));
        Cursor c(copy, "DOCS", {}, Buffering::Table);
        c.append();
        const CommitResult r = c.commit();
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.assigned.begin().value(), 7);  // no record number is given twice

        // A second copy into the same database is refused and writes nothing.
        tool.start(QStringLiteral(STORE_COPY_TOOL), {data.path(), QString::fromUtf8(qgetenv("VMZ_PG_CONNINFO"))});
        ASSERT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 1);
        EXPECT_EQ(copy->count(u"DOCS"), 5);  // four copied and the one appended
    }
    plain.schemaPrefix = name.toLower();
    dropServerSchemas(plain);
}

// A data folder whose file an earlier program wrote texts with control characters into: the
// tool names each by table, record and field and copies nothing of that database; asked to,
// it copies them without those characters and lists each change.
TEST_F(ServerTest, TheCopyToolNamesEachTextHoldingAControlCharacter)
{
    vmz::test::TempFolder data;
    const QString name = QStringLiteral("CN%1").arg(QCoreApplication::applicationPid());
    writeControlCharacters(data.path(), name);
    const QString file = name + QStringLiteral(".db");
    const QString conninfo = QString::fromUtf8(qgetenv("VMZ_PG_CONNINFO"));
    const auto run = [&](const QStringList &args, QString *out, QString *err) {
        QProcess tool;
        tool.start(QStringLiteral(STORE_COPY_TOOL), args);
        EXPECT_TRUE(tool.waitForFinished(30000));
        *out = QString::fromUtf8(tool.readAllStandardOutput());
        *err = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitCode();
    };
    ServerSettings plain = *server;
    plain.schemaPrefix.clear();

    QString out, err;
    EXPECT_EQ(run({data.path(), conninfo}, &out, &err), 1);
    EXPECT_EQ(err.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{file + ": DOCS, record 1, field name: control character U+0000 at 2 refused",
                           file + ": DOCS, record 2, field note: control characters U+0001 at 1, U+001b at 3 refused",
                           file + ": DOCS, record 3 (deleted), field name: control character U+0002 at 2 refused",
                           file + ": not copied: " + file + ": texts holding control characters that no field holds: 3",
                           file + ": give --leave-out-control-characters to copy them without those characters"}));
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    EXPECT_TRUE(Database::openServer(plain, name)->tableNames().isEmpty());

    EXPECT_EQ(run({"--leave-out-control-characters", data.path(), conninfo}, &out, &err), 0) << err.toStdString();
    EXPECT_EQ(out.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{file + ": DOCS, record 1, field name: control character U+0000 at 2 left out",
                           file + ": DOCS, record 2, field note: control characters U+0001 at 1, U+001b at 3 left out",
                           file + ": DOCS, record 3 (deleted), field name: control character U+0002 at 2 left out",
                           file + ": 1 tables, 3 rows, 3 texts without control characters"}));
    {
        auto copy = Database::openServer(plain, name);
        EXPECT_EQ(rowsOf(copy->backend(), "SELECT _recno, _deleted, docuno, name, note FROM DOCS ORDER BY _recno"),
                  (QList<QStringList>{{"1", "0", "1", "ab", ""}, {"2", "0", "2", "a\t", "x"}, {"3", "1", "3", "c", ""}}));
    }
    plain.schemaPrefix = name.toLower();
    dropServerSchemas(plain);
}

// A port that takes the connection and never answers, as a server hanging behind a
// firewall does.
class SilentPort {
public:
    SilentPort() { fd_ = vmz::test::listenOnLoopback(&port_); }
    ~SilentPort() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(ServerReach, AnUnreachableServerFailsWithinTheTimeoutWithoutThePassword)
{
    SilentPort silent;
    ServerSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = silent.port();
    s.database = QStringLiteral("vmz");
    s.user = QStringLiteral("vmz");
    s.password = QStringLiteral("pw-Never-Shown-42");
    s.connectTimeoutSeconds = 1;
    QElapsedTimer t;
    t.start();
    try {
        Database::openServer(s, "ZNQC_KDBF");
        ADD_FAILURE() << "opened";
    } catch (const StoreError &e) {
        EXPECT_FALSE(e.message().contains(s.password)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("127.0.0.1:%1").arg(s.port))) << e.message().toStdString();
    }
    EXPECT_LT(t.elapsed(), 4000);

    // A closed port fails at once; the password is not in the text either.
    s.port = 1;
    try {
        Database::openServer(s, "ZNQC_KDBF");
        ADD_FAILURE() << "opened";
    } catch (const StoreError &e) {
        EXPECT_FALSE(e.message().contains(s.password)) << e.message().toStdString();
    }
}

TEST(ServerReach, AWrongPasswordIsRefusedWithoutShowingIt)
{
    std::optional<ServerSettings> s = testServer();
    if (!s)
        GTEST_SKIP() << "VMZ_PG_CONNINFO is not set";
    s->password = QStringLiteral("wrong-") + s->password;
    try {
        Database::openServer(*s, "ZNQC_KDBF");
        ADD_FAILURE() << "opened";
    } catch (const StoreError &e) {
        EXPECT_FALSE(e.message().contains(s->password)) << e.message().toStdString();
    }
}

}  // namespace
}  // namespace vmz::store::test
