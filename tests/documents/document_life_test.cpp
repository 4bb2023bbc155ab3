// The document life on a real table without widgets: deletion of a range, new documents
// and register rows, with a second workstation on the same file.
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "test_support.h"

using namespace vmz;
using namespace vmz::documents;
using store::FieldDef;

namespace {

const QDate kDay(2026, 12, 26);

class DocumentLifeTest : public ::testing::Test {
protected:
    static store::LockSettings quickLocks() { return {.retries = 3, .retrySleepMs = 1}; }

    void SetUp() override
    {
        db = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing,
                                   quickLocks());
        db->createTable(store::TableDef(QStringLiteral("doc"),
                                        {FieldDef::character("docuno", 10), FieldDef::date("cdate"),
                                         FieldDef::numeric("a", 8, 2)}));
        addStored({"2026122601", "2026122602", "2026122603"});
    }

    // A second workstation: another connection to the same file.
    std::shared_ptr<store::Database> other()
    {
        return store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::Existing,
                                     quickLocks());
    }

    void addStored(const QStringList &numbers)
    {
        store::Cursor c(other(), QStringLiteral("doc"), {}, store::Buffering::Table);
        for (const QString &n : numbers) {
            c.append();
            c.setValue(u"docuno", n);
        }
        ASSERT_TRUE(c.commit().ok());
    }

    std::unique_ptr<store::Cursor> workTable(store::Buffering buffering = store::Buffering::Table)
    {
        auto c = std::make_unique<store::Cursor>(db, QStringLiteral("doc"), QStringLiteral("DOC"), buffering);
        c->setOrder(documentOrder(QStringLiteral("doc")));
        c->last();
        return c;
    }

    QStringList storedNumbers()
    {
        QStringList out;
        auto st = other()->backend().prepare(
            QStringLiteral("SELECT docuno FROM doc WHERE _deleted = 0 ORDER BY docuno, _recno"));
        while (st->step())
            out << st->column(0).toString();
        return out;
    }

    double storedA(const QString &docuno)
    {
        auto st = other()->backend().prepare(QStringLiteral("SELECT a FROM doc WHERE _deleted = 0 AND docuno = ?"));
        st->bind(1, docuno);
        return st->step() ? st->column(0).toDouble() : -1;
    }

    test::TempFolder folder;
    std::shared_ptr<store::Database> db;
};

TEST_F(DocumentLifeTest, ARefusedDeletionKeepsTheEarlierEditsOfItsRows)
{
    auto c = workTable();
    ASSERT_TRUE(c->locate(QStringLiteral("docuno = ?"), {QStringLiteral("2026122602")}));
    const qint64 second = c->recno();
    c->setValue(u"a", 5.0);  // waiting for a save that gets the lock

    auto holder = other();
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    EXPECT_FALSE(deleteTextRange(*c, {QStringLiteral("2026122602"), QStringLiteral("2026122603")}).has_value());
    holder->backend().rollback();

    EXPECT_EQ(c->count(), 3);
    EXPECT_TRUE(c->isPending(second));
    ASSERT_TRUE(c->go(second));
    EXPECT_EQ(c->number(u"a"), 5.0);
    ASSERT_TRUE(saveTable(*c).saved());
    EXPECT_EQ(storedA(QStringLiteral("2026122602")), 5.0);
    EXPECT_EQ(storedNumbers().size(), 3);
}

TEST_F(DocumentLifeTest, ARangeTakesRowsAnotherWorkstationAddedMeanwhile)
{
    auto c = workTable();
    ASSERT_EQ(c->count(), 3);
    addStored({"2026122604", "2026122605"});
    const std::optional<int> deleted =
        deleteTextRange(*c, {QStringLiteral("2026122602"), QStringLiteral("2026122604")});
    ASSERT_TRUE(deleted.has_value());
    EXPECT_EQ(*deleted, 3);
    EXPECT_EQ(storedNumbers(), QStringList({"2026122601", "2026122605"}));
    EXPECT_FALSE(c->hasPending());
}

TEST_F(DocumentLifeTest, ARowBufferedTableLosesItsRangeInOneCommit)
{
    auto c = workTable(store::Buffering::Row);
    const std::optional<int> deleted =
        deleteTextRange(*c, {QStringLiteral("2026122601"), QStringLiteral("2026122603")});
    ASSERT_TRUE(deleted.has_value());
    EXPECT_EQ(*deleted, 3);
    // All or nothing: the whole range went in the one commit, not row by row.
    EXPECT_EQ(c->lastCommit().written, 3);
    EXPECT_EQ(c->buffering(), store::Buffering::Row);
    EXPECT_TRUE(storedNumbers().isEmpty());
}


// The save went through; the re-read after it meets the file locked by another workstation.
// The save says saved, nothing stays pending, and saving again adds no second row.
TEST_F(DocumentLifeTest, ASaveWhoseReReadIsRefusedIsSavedOnce)
{
    auto c = workTable();
    c->append();
    c->setValue(u"docuno", QStringLiteral("2026122604"));
    auto holder = other();
    db->backend().setCommitObserver([&] {
        db->backend().setCommitObserver({});
        holder->backend().execute(QStringLiteral("BEGIN EXCLUSIVE"));
    });
    const SaveResult saved = saveTable(*c);
    holder->backend().rollback();
    EXPECT_TRUE(saved.saved()) << saved.error.toStdString();
    EXPECT_FALSE(c->hasPending());
    EXPECT_TRUE(saveTable(*c).saved());
    EXPECT_EQ(storedNumbers(), (QStringList{"2026122601", "2026122602", "2026122603", "2026122604"}));
    ASSERT_TRUE(c->last());
    EXPECT_EQ(c->text(u"docuno"), QStringLiteral("2026122604"));
}

}  // namespace

namespace {

// The record copies on a table of the mix kind: a series field, a document number and a value.
class RecordCopyTest : public DocumentLifeTest {
protected:
    std::unique_ptr<store::Cursor> seriesTable()
    {
        auto c = std::make_unique<store::Cursor>(db, QStringLiteral("doc"), QString(), store::Buffering::Table);
        c->setFilter(QStringLiteral("docuno <> ?"), {QStringLiteral("2026122603")});
        return c;
    }
};

TEST_F(RecordCopyTest, TheExactCopyIsStoredAndLastInRecordOrderOrTheIndexOrdersLastRow)
{
    struct Case {
        const char *name;
        bool byIndexDescending;  // docuno descending: the copy of the first row sorts last
        const char *source;
        const char *currentAfter;
    };
    const Case cases[] = {
        {"filtered, record order: the copy", false, "2026122602", "2026122602"},
        {"filtered, descending index: the order's last row", true, "2026122602", "2026122601"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        auto c = seriesTable();
        if (k.byIndexDescending)
            c->setOrder(store::Order::byExpression({QStringLiteral("docuno DESC")}));
        ASSERT_TRUE(c->locate(QStringLiteral("docuno = ?"), {QString::fromLatin1(k.source)}));
        c->setValue(u"a", 7.25);
        // Another row's edit waits too; the copy's commit takes it along.
        ASSERT_TRUE(c->locate(QStringLiteral("docuno = ?"), {QStringLiteral("2026122601")}));
        c->setValue(u"cdate", kDay);
        ASSERT_TRUE(c->locate(QStringLiteral("docuno = ?"), {QString::fromLatin1(k.source)}));

        const qint64 copy = yun_input1(*c);
        EXPECT_GT(copy, 0);
        EXPECT_FALSE(c->hasPending());
        EXPECT_EQ(c->text(u"docuno"), QString::fromLatin1(k.currentAfter));
        EXPECT_EQ(storedNumbers().count(QString::fromLatin1(k.source)), 2);
        EXPECT_EQ(storedA(QString::fromLatin1(k.source)), 7.25);
        ASSERT_TRUE(c->go(copy));
        EXPECT_EQ(c->number(u"a"), 7.25);
        ASSERT_TRUE(c->locate(QStringLiteral("docuno = ?"), {QStringLiteral("2026122601")}));
        EXPECT_EQ(c->date(u"cdate"), kDay);

        // Back to the three rows for the next case.
        ASSERT_TRUE(c->go(copy));
        c->remove();
        ASSERT_TRUE(c->commit().ok());
    }
}

TEST_F(RecordCopyTest, ARefusedCommitLeavesTheCopyPendingAndCurrent)
{
    auto c = seriesTable();
    ASSERT_TRUE(c->first());
    int commits = 0;
    auto holder = other();
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    const qint64 copy = yun_input1(*c, [&commits](store::Cursor &t) {
        ++commits;
        t.commit();
    });
    holder->backend().rollback();
    EXPECT_EQ(commits, 1);
    EXPECT_LT(copy, 0);
    EXPECT_TRUE(c->isPending(copy));
    EXPECT_EQ(c->recno(), copy);
    EXPECT_EQ(storedNumbers().size(), 3);
}

TEST_F(RecordCopyTest, TheCopyWithoutDocumentNumberWaitsAndGoesWithARevert)
{
    auto c = seriesTable();
    c->last();
    c->next();
    EXPECT_EQ(yun_input2(*c), 0);  // past the last row there is nothing to copy
    EXPECT_EQ(yun_input1(*c), 0);
    EXPECT_EQ(c->count(), 2);
    ASSERT_TRUE(c->first());
    c->setValue(u"a", 3.5);
    const qint64 copy = yun_input2(*c);
    ASSERT_LT(copy, 0);
    EXPECT_EQ(c->recno(), copy);
    EXPECT_EQ(c->text(u"docuno"), QString());
    EXPECT_EQ(c->number(u"a"), 3.5);
    EXPECT_EQ(storedNumbers().size(), 3);
    c->revert();
    EXPECT_EQ(c->count(), 2);
    EXPECT_EQ(storedNumbers().size(), 3);
}

}  // namespace
