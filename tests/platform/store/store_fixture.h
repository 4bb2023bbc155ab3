#pragma once

#include "platform/store/store.h"
#include "test_support.h"

#include <QDate>
#include <memory>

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

// A temporary data folder with one database holding DOCS; short lock waits so that a
// refused lock shows quickly.
class StoreFixture : public ::testing::Test {
protected:
    static LockSettings quickLocks() { return LockSettings{5, 1}; }

    void SetUp() override
    {
        db = Database::open(folder.path(), "ZNQC_KDBF", OpenMode::CreateIfMissing, quickLocks());
        db->createTable(docsTable());
    }

    // A second workstation: another connection to the same file.
    std::shared_ptr<Database> otherConnection()
    {
        return Database::open(folder.path(), "ZNQC_KDBF", OpenMode::Existing, quickLocks());
    }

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
    std::shared_ptr<Database> db;
};

}  // namespace vmz::store::test
