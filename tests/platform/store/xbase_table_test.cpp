#include "platform/store/store_error.h"
#include "platform/store/table_refill.h"
#include "platform/store/xbase_table.h"
#include "platform/text/cp949.h"
#include "test_support.h"
#include "store_fixture.h"
#include "xbase_writer.h"

#include <QDate>
#include <QFile>

namespace {

using namespace vmz;
using store::FieldType;
using test::MemoKind;
using test::XbaseField;
using test::XbaseRecord;
using test::XbaseWriter;

QByteArray cp(const char *utf8)
{
    return text::toCp949(QString::fromUtf8(utf8));
}

// Fields of every type the older installations stored, in the three memo layouts: a kept
// row, a deleted row, and a row of blanks.
TEST(XbaseTable, EveryFieldTypeIsReadInEachMemoLayout)
{
    const struct Case {
        const char *name;
        unsigned char version;
        MemoKind kind;
        int memoLength;  // FoxPro: 4 binary bytes; dBASE: 10 digits
    } cases[] = {{"FoxPro .fpt", 0xF5, MemoKind::FoxPro, 4},
                 {"dBASE III .dbt", 0x83, MemoKind::DBase3, 10},
                 {"dBASE IV .dbt", 0x8B, MemoKind::DBase4, 10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        XbaseWriter w(c.version, {{cp("현장명"), 'C', 12},
                                  {"QTY", 'N', 8, 2},
                                  {"RATE", 'F', 6, 1},
                                  {"DAY", 'D', 8},
                                  {"OK", 'L', 1},
                                  {"NOTE", 'M', c.memoLength},
                                  {"CNT", 'I', 4},
                                  {"PIC", 'G', 10}});
        auto memoRef = [&](quint32 block) {
            return c.memoLength == 4 ? XbaseWriter::le32(block) : QByteArray::number(block);
        };
        const QString longMemo = QStringLiteral("첫 줄\r\n") + QString(700, QLatin1Char('x'));
        const quint32 first = w.memo(QStringLiteral("배합 메모"), c.kind);
        const quint32 second = w.memo(longMemo, c.kind);
        w.add({false, {cp("북부현장"), "123.45", "-2.5", "20160131", "T", memoRef(first), XbaseWriter::le32(0xFFFFFFFE),
                       "ignored"}});
        w.add({true, {cp("지운행"), "1", "1", "20160101", "T", memoRef(second), XbaseWriter::le32(1), ""}});
        w.add({false, {"", "", "", "", "?", c.memoLength == 4 ? XbaseWriter::le32(0) : QByteArray(), XbaseWriter::le32(7),
                       ""}});
        w.add({false, {"x", "1", "1", "", "y", memoRef(second), XbaseWriter::le32(0), ""}});
        w.write(folder.file(QStringLiteral("MIX")));

        const store::XbaseTable t = store::readXbaseTable(folder.file(QStringLiteral("MIX.dbf")));
        ASSERT_EQ(t.fields.size(), 7);  // the picture field is not read
        EXPECT_EQ(t.fields[0], store::FieldDef::character(QStringLiteral("현장명"), 12));
        EXPECT_EQ(t.fields[1], store::FieldDef::numeric(QStringLiteral("QTY"), 8, 2));
        EXPECT_EQ(t.fields[2], store::FieldDef::numeric(QStringLiteral("RATE"), 6, 1));
        EXPECT_EQ(t.fields[3].type, FieldType::Date);
        EXPECT_EQ(t.fields[4].type, FieldType::Logical);
        EXPECT_EQ(t.fields[5].type, FieldType::Memo);
        EXPECT_EQ(t.fields[6].type, FieldType::Integer);
        EXPECT_EQ(t.deletedRows, 1);
        ASSERT_EQ(t.rows.size(), 3);
        EXPECT_EQ(t.rows[0], (QVariantList{QStringLiteral("북부현장"), 123.45, -2.5, QDate(2016, 1, 31), true,
                                           QStringLiteral("배합 메모"), qlonglong(-2)}));
        EXPECT_EQ(t.rows[1], (QVariantList{QString(), 0.0, 0.0, QDate(), false, QString(), qlonglong(7)}));
        EXPECT_EQ(t.rows[2][4], true);
        EXPECT_EQ(t.rows[2][5], longMemo);
    }
}

TEST(XbaseTable, BrokenFilesAreRefusedAndACutFileKeepsItsWholeRecords)
{
    test::TempFolder folder;
    XbaseWriter memoTable(0xF5, {{"NOTE", 'M', 4}});
    memoTable.memo(QStringLiteral("x"), MemoKind::FoxPro);
    memoTable.add({false, {XbaseWriter::le32(8)}});
    memoTable.write(folder.file(QStringLiteral("A")));
    QFile::remove(folder.file(QStringLiteral("A.fpt")));
    EXPECT_THROW(store::readXbaseTable(folder.file(QStringLiteral("A.dbf"))), store::StoreError);

    QFile notTable(folder.file(QStringLiteral("B.dbf")));
    ASSERT_TRUE(notTable.open(QIODevice::WriteOnly));
    notTable.write("not an xBase table");
    notTable.close();
    EXPECT_THROW(store::readXbaseTable(folder.file(QStringLiteral("B.dbf"))), store::StoreError);
    EXPECT_THROW(store::readXbaseTable(folder.file(QStringLiteral("none.dbf"))), store::StoreError);

    XbaseWriter plain(0x03, {{"CODE", 'C', 4}});
    for (const char *code : {"0001", "0002", "0003"})
        plain.add({false, {code}});
    plain.write(folder.file(QStringLiteral("C")), QStringLiteral(".DBF"));
    QFile cut(folder.file(QStringLiteral("C.DBF")));
    ASSERT_TRUE(cut.resize(cut.size() - 4));  // the end mark and part of the last record
    const store::XbaseTable t = store::readXbaseTable(cut.fileName());
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[1][0], QStringLiteral("0002"));
}

TEST(XbaseTable, TheMemoFileIsFoundInAnyLetterCase)
{
    test::TempFolder folder;
    for (const char *name : {"a.FPT", "b.dbt", "c.txt"}) {
        QFile f(folder.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(store::xbaseMemoFile(folder.file(QStringLiteral("a.dbf"))), folder.file(QStringLiteral("a.FPT")));
    EXPECT_EQ(store::xbaseMemoFile(folder.file(QStringLiteral("b.DBF"))), folder.file(QStringLiteral("b.dbt")));
    EXPECT_EQ(store::xbaseMemoFile(folder.file(QStringLiteral("c.dbf"))), QString());
}

// The refill of several tables in one transaction: rows by field name, all or nothing; into
// a file or a server's database, from an old installation's file.
class Refill : public store::test::StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        if (IsSkipped())
            return;
        db = openDb(QStringLiteral("ZNQC_SDBF"), store::OpenMode::CreateIfMissing, store::LockSettings{3, 1});
        db->createTable({QStringLiteral("GORAE"),
                         {store::FieldDef::character(QStringLiteral("code"), 4),
                          store::FieldDef::character(QStringLiteral("goname"), 6),
                          store::FieldDef::numeric(QStringLiteral("amt"), 6, 1),
                          store::FieldDef::date(QStringLiteral("day"))}});
        db->createTable({QStringLiteral("MAN"), {store::FieldDef::character(QStringLiteral("name"), 10)}});
        old = store::Database::open(folder.path(), QStringLiteral("OLD"), store::OpenMode::CreateIfMissing);
        old->createTable({QStringLiteral("MAN"), {store::FieldDef::character(QStringLiteral("name"), 10)}});
        for (const QString &name : {QStringLiteral("김"), QStringLiteral("이")})
            old->backend().execute(QStringLiteral("INSERT INTO \"MAN\"(name) VALUES(?)"), {name});
        old->backend().execute(QStringLiteral("INSERT INTO \"MAN\"(name, _deleted) VALUES('지운', 1)"));
        db->backend().execute(QStringLiteral("INSERT INTO \"MAN\"(name) VALUES('원래')"));
    }
    QStringList column(const QString &table, const QString &field) const
    {
        const int at = db->definition(table).indexOf(field);
        QStringList out;
        for (const QVariantList &r : store::readRows(*db, table).rows)
            out << r[at].toString();
        return out;
    }

    std::shared_ptr<store::Database> old;
};

TEST_P(Refill, EveryTableGetsTheOldRowsByFieldName)
{
    store::RowSet gorae;
    gorae.fields = {store::FieldDef::character(QStringLiteral("CODE"), 10),
                    store::FieldDef::character(QStringLiteral("GONAME"), 20),
                    store::FieldDef::character(QStringLiteral("dropped"), 5),
                    store::FieldDef::numeric(QStringLiteral("AMT"), 8, 3)};
    gorae.rows = {{QStringLiteral("0001"), QStringLiteral("가나다라"), QStringLiteral("x"), 2.25},
                  {QStringLiteral("000299"), QString(), QString(), 1.0}};
    bool lockedCalled = false;
    store::refillTables(*db, {{QStringLiteral("GORAE"), gorae}, {QStringLiteral("MAN"), store::readRows(*old, u"MAN")}},
                        [&] { lockedCalled = true; });
    EXPECT_TRUE(lockedCalled);
    const store::RowSet after = store::readRows(*db, u"GORAE");
    ASSERT_EQ(after.rows.size(), 2);
    // Cut to the new widths, rounded half away to the new decimals, new fields empty.
    EXPECT_EQ(after.rows[0], (QVariantList{QStringLiteral("0001"), QStringLiteral("가나다"), 2.3, QDate()}));
    EXPECT_EQ(after.rows[1], (QVariantList{QStringLiteral("0002"), QString(), 1.0, QDate()}));
    EXPECT_EQ(column(QStringLiteral("MAN"), QStringLiteral("name")), (QStringList{QStringLiteral("김"), QStringLiteral("이")}));
}

TEST_P(Refill, AFailureLeavesEveryTableAsItWas)
{
    const store::RowSet man = store::readRows(*old, u"MAN");
    // An error while the lock is held, a missing table, a lock held by another workstation.
    EXPECT_THROW(store::refillTables(*db, {{QStringLiteral("MAN"), man}}, [] { throw store::StoreError("disk full"); }),
                 store::StoreError);
    EXPECT_THROW(store::refillTables(*db, {{QStringLiteral("MAN"), man}, {QStringLiteral("NONE"), man}}),
                 store::StoreError);
    auto other = openDb(QStringLiteral("ZNQC_SDBF"));
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    EXPECT_THROW(store::refillTables(*db, {{QStringLiteral("MAN"), man}}), store::StoreError);
    other->backend().rollback();
    EXPECT_EQ(column(QStringLiteral("MAN"), QStringLiteral("name")), QStringList{QStringLiteral("원래")});
    EXPECT_FALSE(db->backend().inTransaction());
}

using store::test::StoreKind;
using store::test::storeKindName;
VMZ_STORE_BACKENDS(Refill);

}  // namespace
