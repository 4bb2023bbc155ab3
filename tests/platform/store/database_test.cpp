// Databases as files named after them, the field catalog, and structure changes that keep
// the rows.
#include "store_fixture.h"

#include "platform/store/bulk_read.h"

#include "platform/text/number_text.h"

#include <QFileInfo>

#include <stdexcept>

namespace vmz::store::test {
namespace {

using DatabaseTest = StoreFixture;

// Runs against a backend that keeps one file for each database and against one on a server, so the
// checks on files depend on onServer().
TEST_P(DatabaseTest, IsOneFileNamedAfterTheDatabase)
{
    if (onServer()) {
        EXPECT_TRUE(db->filePath().isEmpty());
        EXPECT_TRUE(db->label().startsWith("ZNQC_KDBF (server ")) << db->label().toStdString();
    } else {
        EXPECT_TRUE(QFileInfo::exists(folder.file("ZNQC_KDBF.db")));
    }
    // Opening without CreateIfMissing must fail for a missing database and leave no file behind,
    // or a mistyped name would turn into an empty database.
    EXPECT_THROW(openDb("ZNQC_SDBF"), StoreError);
    EXPECT_FALSE(QFileInfo::exists(folder.file("ZNQC_SDBF.db")));
    // A name that would lead out of the folder is refused even when creation is allowed, because
    // the name becomes part of a file path.
    EXPECT_THROW(openDb("../escape", OpenMode::CreateIfMissing), StoreError);
    EXPECT_THROW(openDb("ZNQC_SDBF"), StoreError);  // the refused open made nothing

    // A second connection has to read the definition from storage, so these checks cover what was
    // written and not what db holds in memory.
    auto again = otherConnection();
    EXPECT_EQ(again->tableNames(), QStringList{"DOCS"});
    const TableDef stored = again->definition(u"docs");
    EXPECT_EQ(stored.fields, docsTable().fields);
    EXPECT_EQ(stored.orders, docsTable().orders);
    EXPECT_THROW(again->definition(u"NOPE"), StoreError);
    EXPECT_THROW(db->createTable(docsTable()), StoreError);
}

TEST_P(DatabaseTest, AddedFieldIsEmptyInOldRowsAndStays)
{
    // The rows go in before the fields are added, so that the new columns have old rows to show
    // their empty values in.
    addRows({{"2016010101", "A", 1.5}, {"2016010102", "B", 2}});
    // The trailing 2 is the structure version that brings the field in. The definition read back
    // below reports version 2 because of it.
    db->addField(u"DOCS", FieldDef::numeric("extra", 6, 1, 2));
    db->addField(u"DOCS", FieldDef::date("ndate", 2));
    // Field names are compared without regard to case, so EXTRA collides with the extra just
    // added.
    EXPECT_THROW(db->addField(u"DOCS", FieldDef::numeric("EXTRA", 6, 1)), StoreError);

    auto conn = otherConnection();
    EXPECT_EQ(conn->definition(u"DOCS").version(), 2);
    Cursor c(conn, "DOCS");
    ASSERT_TRUE(c.first());
    // A row older than the field reads as the empty value of the field's type: 0.0 for a number
    // and a null QDate for a date, not an untyped null.
    EXPECT_EQ(c.value(u"extra"), QVariant(0.0));
    EXPECT_EQ(c.value(u"ndate"), QVariant(QDate()));
    EXPECT_EQ(c.text(u"name"), "A");
    c.setValue(u"extra", 3.25);
    // The field keeps one decimal and halves round away from zero: 3.25 becomes 3.3, where
    // rounding to even would give 3.2.
    EXPECT_EQ(c.value(u"extra"), QVariant(3.3));
}

TEST_P(DatabaseTest, WideningKeepsValuesAndTakesLongerOnes)
{
    addRows({{"2016010101", "ABCDEFGHIJ", 1}});
    db->widenField(u"DOCS", u"name", 20);
    // widenField takes text fields. Asking it to widen the numeric qty is an error, unlike
    // narrowing a text, which passes without one.
    EXPECT_THROW(db->widenField(u"DOCS", u"qty", 20), StoreError);
    Cursor c(db, "DOCS");
    ASSERT_TRUE(c.first());
    EXPECT_EQ(c.text(u"name"), "ABCDEFGHIJ");
    c.setValue(u"name", QStringLiteral("가나다라마바사아자차카"));  // 22 bytes
    // Width counts bytes, two for each Hangul syllable: eleven syllables need 22 bytes, so 20
    // bytes hold the first ten.
    EXPECT_EQ(c.text(u"name"), QStringLiteral("가나다라마바사아자차"));
    db->widenField(u"DOCS", u"name", 5);  // narrowing is refused silently
    EXPECT_EQ(db->definition(u"DOCS").field(u"name")->width, 20);
}

TEST_P(DatabaseTest, StructureReplacementKeepsRowsByName)
{
    addRows({{"2016010101", "가나다라", 1.25}, {"2016010102", "B", 2}, {"2016010103", "C", 3}});
    {
        // Record 2 is marked as deleted before the change, to show that a replacement carries over
        // live rows only. The inner scope ends this cursor before the table is rebuilt under it.
        Cursor c(db, "DOCS");
        ASSERT_TRUE(c.go(2));
        c.remove();
    }
    // New structure: name narrowed, qty to one decimal, cnt dropped, tno added; fields
    // in another order.
    TableDef next("DOCS",
                  {FieldDef::character("tno", 20, 2), FieldDef::numeric("QTY", 6, 1), FieldDef::character("docuno", 10),
                   FieldDef::character("name", 5), FieldDef::date("tdate"), FieldDef::logical("ok"), FieldDef::memo("note")},
                  {Order::byFields({"docuno"}, true, "docno")});
    // Values move by field name and not by position, so the new order of fields must not mix them
    // up, and QTY still finds the old qty.
    db->replaceStructure(next);

    const TableDef stored = db->definition(u"DOCS");
    EXPECT_EQ(stored.fieldNames(), next.fieldNames());
    EXPECT_EQ(db->count(u"DOCS"), 2);
    Cursor c(db, "DOCS");
    ASSERT_TRUE(c.go(1));
    EXPECT_EQ(c.text(u"docuno"), "2016010101");
    // Five bytes hold two syllables (4 bytes). The third would need bytes 5 and 6, so the cut
    // falls before it and no half character is stored.
    EXPECT_EQ(c.text(u"name"), QStringLiteral("가나"));
    // 1.25 is rounded to the new single decimal, half away from zero, giving 1.3.
    EXPECT_EQ(c.value(u"qty"), QVariant(1.3));
    EXPECT_EQ(c.text(u"tno"), "");
    EXPECT_FALSE(c.hasField(u"cnt"));
    // Record 3 keeps its number although record 2 before it is gone. Rows are not renumbered, so a
    // record number held elsewhere still means the same row.
    ASSERT_TRUE(c.go(3));
    EXPECT_EQ(c.text(u"docuno"), "2016010103");
    EXPECT_FALSE(c.go(2));
    // Record numbers stay unused once given, also the dropped row's.
    EXPECT_EQ(c.append(), 4);
}

TEST_P(DatabaseTest, EnsureTableAddsAndWidensButNeverDrops)
{
    addRows({{"2016010101", "A", 1}});
    TableDef v2 = docsTable();
    // Removing index 6 first leaves index 1 in place, so the next line still reaches name.
    v2.fields.removeAt(6);  // cnt missing from the new definition
    v2.fields[1].width = 30;
    v2.fields << FieldDef::character("tno", 20, 2);
    // The result says whether anything had to change: true for the first call, false for the
    // second, which finds the table already in line. A program can therefore call it at each
    // start.
    EXPECT_TRUE(db->ensureTable(v2));
    EXPECT_FALSE(db->ensureTable(v2));
    const TableDef stored = db->definition(u"DOCS");
    EXPECT_EQ(stored.field(u"name")->width, 30);
    // cnt is missing from v2 but stays in the stored table, so an older definition or a shorter
    // one cannot destroy data.
    EXPECT_NE(stored.field(u"cnt"), nullptr);
    EXPECT_NE(stored.field(u"tno"), nullptr);
    EXPECT_EQ(db->count(u"DOCS"), 1);

    // For a table that does not exist, ensureTable creates it and reports that as a change.
    EXPECT_TRUE(db->ensureTable(docsTable("NEWONE")));
    EXPECT_TRUE(db->hasTable(u"NEWONE"));
}

TEST_P(DatabaseTest, EnsureTableGivesNumbersTheDeclaredDigitsAndKeepsTheStoredValues)
{
    // A file of an earlier version: a unit mass at one decimal, a slump whole.
    db->createTable(TableDef("OLDMIX", {FieldDef::numeric("utw", 7, 1), FieldDef::numeric("sl", 3),
                                        FieldDef::numeric("qty", 8, 2), FieldDef::numeric("cnt", 3)}));
    {
        Cursor c(db, "OLDMIX", {}, Buffering::Table);
        c.append();
        // Each value is rounded to its field's decimals when stored: 2206.925 becomes 2206.9,
        // 150.3 becomes 150 and 12.345 becomes 12.35.
        c.setValue(u"utw", 2206.925);
        c.setValue(u"sl", 150.3);
        c.setValue(u"qty", 12.345);
        c.setValue(u"cnt", 123);
        ASSERT_EQ(c.commit().status, CommitStatus::Done);
    }
    // The change is made through one connection and its definition read through a fresh one, so
    // the new digits must have reached the stored catalog.
    auto later = otherConnection();
    const TableDef now("OLDMIX", {FieldDef::numeric("utw", 12, 4), FieldDef::numeric("sl", 5, 1),
                                  FieldDef::numeric("qty", 6, 1), FieldDef::numeric("cnt", 4, 1)});
    EXPECT_TRUE(later->ensureTable(now));
    EXPECT_FALSE(later->ensureTable(now));

    const TableDef stored = otherConnection()->definition(u"OLDMIX");
    // Whole digits and decimals are each kept at the larger of stored and declared. For cnt,
    // stored (3, 0) has three whole digits and declared (4, 1) has two, so the result is 3 + 1 for
    // the point + 1 decimal = width 5. For qty, stored (8, 2) exceeds declared (6, 1) in both, so
    // it stays.
    const struct {
        const char *field;
        int width, decimals;
    } expected[] = {
        {"utw", 12, 4},
        {"sl", 5, 1},
        {"qty", 8, 2},  // declared narrower: kept
        {"cnt", 5, 1},  // one decimal more, its three whole digits kept
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.field);
        ASSERT_NE(stored.field(e.field), nullptr);
        EXPECT_EQ(stored.field(e.field)->width, e.width);
        EXPECT_EQ(stored.field(e.field)->decimals, e.decimals);
    }

    Cursor c(later, "OLDMIX");
    ASSERT_TRUE(c.first());
    // More decimals do not bring back digits lost earlier: the value stays 2206.9 until it is
    // written again.
    EXPECT_EQ(c.value(u"utw"), QVariant(2206.9));
    EXPECT_EQ(c.value(u"sl"), QVariant(150.0));
    EXPECT_EQ(c.value(u"qty"), QVariant(12.35));
    // The same inputs as at the start now fit the declared decimals, so another connection reads
    // them back unrounded.
    c.setValue(u"utw", 2206.925);
    c.setValue(u"sl", 150.3);
    ASSERT_EQ(c.commit().status, CommitStatus::Done);
    Cursor again(otherConnection(), "OLDMIX");
    ASSERT_TRUE(again.first());
    EXPECT_EQ(again.value(u"utw"), QVariant(2206.925));
    EXPECT_EQ(again.value(u"sl"), QVariant(150.3));
}

TEST_P(DatabaseTest, PackRemovesOnlyDeletedRows)
{
    addRows({{"1", "A", 1}, {"2", "B", 2}, {"3", "C", 3}});
    Cursor c(db, "DOCS");
    ASSERT_TRUE(c.go(1));
    c.remove();
    // count() already leaves out deleted rows, so it is 2 both before and after pack. What pack
    // returns is the number of rows it physically removed: 1, then 0.
    EXPECT_EQ(db->count(u"DOCS"), 2);
    EXPECT_EQ(db->pack(u"DOCS"), 1);
    EXPECT_EQ(db->pack(u"DOCS"), 0);
    EXPECT_EQ(db->count(u"DOCS"), 2);
    // Unlike pack, emptyTable takes live rows as well.
    db->emptyTable(u"DOCS");
    EXPECT_EQ(db->count(u"DOCS"), 0);
}

TEST_P(DatabaseTest, AppendFromCopiesLiveRowsByFieldName)
{
    addRows({{"2016010101", "가나다라마바", 1.234}, {"2016010102", "B", 2}});
    {
        Cursor c(db, "DOCS");
        ASSERT_TRUE(c.go(2));
        c.remove();
    }
    auto scratch = openDb("SCRATCH", OpenMode::CreateIfMissing);
    scratch->createTable(TableDef("T", {FieldDef::character("NAME", 4), FieldDef::numeric("qty", 5, 1),
                                        FieldDef::character("other", 3)}));
    // The receiver is the target. The result counts the rows copied, which is 1 because record 2
    // of the source is deleted.
    EXPECT_EQ(scratch->appendFrom(u"T", *db, u"DOCS"), 1);
    Cursor t(scratch, "T");
    ASSERT_TRUE(t.first());
    // The text is cut twice: twelve bytes to the source's ten when stored, then to the target's
    // four, leaving two syllables. In the same way qty goes from 1.234 to 1.23 to 1.2.
    EXPECT_EQ(t.text(u"name"), QStringLiteral("가나"));
    EXPECT_EQ(t.value(u"qty"), QVariant(1.2));
    // A target field that the source lacks is left empty and does not stop the copy.
    EXPECT_EQ(t.text(u"other"), "");
    EXPECT_EQ(t.count(), 1);
}

TEST_P(DatabaseTest, HangulNamesWorkForDatabasesTablesFieldsAndOrders)
{
    auto local = openDb(QStringLiteral("Qorv출하"), OpenMode::CreateIfMissing);
    EXPECT_EQ(QFileInfo::exists(folder.file(QStringLiteral("Qorv출하.db"))), !onServer());
    local->createTable(TableDef(QStringLiteral("공시체대장"),
                                {FieldDef::character("docuno", 10), FieldDef::date(QStringLiteral("최초사용일자"))},
                                {Order::byFields({"docuno"}, true, QStringLiteral("서류별"))}));
    Cursor c(local, QStringLiteral("공시체대장"), "gcre", Buffering::Row);
    c.setOrder(u"서류별");
    c.append();
    c.setValue(u"최초사용일자", QDate(2016, 3, 1));
    c.setValue(u"docuno", QStringLiteral("2016030101"));
    // next() returns false because there is no second row, yet the step off the row still has to
    // commit the append. A false result therefore does not mean that nothing was written.
    EXPECT_FALSE(c.next());  // leaving the row commits it
    EXPECT_EQ(c.lastCommit().written, 1);
    EXPECT_FALSE(c.hasPending());

    Session s;
    openIn(s, QStringLiteral("Qorv출하"));
    // The Hangul names stand unquoted in the SQL, and the date column must still come back as a
    // QDate and not as its stored form.
    const QueryRows r = s.fetch(QStringLiteral("SELECT 최초사용일자 FROM 공시체대장 WHERE docuno = ?"), {QStringLiteral("2016030101")});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0][0], QVariant(QDate(2016, 3, 1)));
}

TEST_P(DatabaseTest, StructureChangeUnderAForeignLockChangesNothing)
{
    auto other = otherConnection();
    // The other connection holds the write lock, so the structure change cannot start and must
    // throw.
    ASSERT_EQ(other->backend().beginWrite(), LockResult::Granted);
    EXPECT_THROW(db->addField(u"DOCS", FieldDef::character("x", 3)), StoreError);
    other->backend().rollback();
    // Read through db itself, this shows that the failed call left no trace in the definition this
    // connection uses. If it had, the retry below would be refused as a duplicate field.
    EXPECT_EQ(db->definition(u"DOCS").field(u"x"), nullptr);
    db->addField(u"DOCS", FieldDef::character("x", 3));
    EXPECT_NE(db->definition(u"DOCS").field(u"x"), nullptr);
}

TEST_P(DatabaseTest, NamesAreCaseBlindWhateverCaseTheCallerWrites)
{
    db->createTable(TableDef("MixedCase", {FieldDef::character("FieldOne", 6), FieldDef::numeric("Qty", 6, 1)},
                             {Order::byFields({"FieldOne"}, false, "ByField")}));
    EXPECT_TRUE(db->hasTable(u"MIXEDCASE"));
    // Lookup ignores case, but the name is kept as it was written when the table was created.
    EXPECT_EQ(db->definition(u"mixedcase").name, "MixedCase");
    Cursor c(db, "mixedCASE", {}, Buffering::Table);
    c.setOrder(u"ByField");
    c.append();
    c.setValue(u"FIELDONE", QStringLiteral("b"));
    c.append();
    c.setValue(u"fieldone", QStringLiteral("a"));
    c.setValue(u"qty", 1.25);
    ASSERT_EQ(c.commit().status, CommitStatus::Done);
    // Both rows were appended in the buffer as b, then a. After the commit and refresh the order
    // ByField decides, so first() gives a.
    c.refresh();
    ASSERT_TRUE(c.first());
    EXPECT_EQ(c.text(u"FieldOne"), "a");
    EXPECT_EQ(c.number(u"QTY"), 1.3);

    // SQL of the callers: quoted names in any case, and plain ones.
    auto st = db->backend().prepare(QStringLiteral("SELECT %1, Qty FROM %2 WHERE fieldone = ?")
                                        .arg(quoted(u"FIELDONE"), quoted(u"MIXEDCASE")));
    st->bind(1, QStringLiteral("a"));
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->column(0).toString(), "a");
    EXPECT_EQ(st->column(1).toDouble(), 1.3);
    db->addField(u"MIXEDCASE", FieldDef::character("Later", 2));
    EXPECT_NE(Cursor(db, "MixedCase").definition().field(u"LATER"), nullptr);
}

TEST_P(DatabaseTest, AFillReplacesEveryRowInOrderKeepingCountsOrdersAndRecordNumbers)
{
    addRows({{"9", "old", 1}, {"8", "old", 2}, {"7", "old", 3}});
    {
        Cursor c(db, "DOCS");
        ASSERT_TRUE(c.go(2));
        c.remove();  // a deleted row goes too
    }
    Cursor watching(db, "DOCS");
    watching.setOrder(u"docno");
    ASSERT_TRUE(watching.first());
    // Records 1 and 3 are left with docuno 9 and 7, and the docno order puts 7 first.
    EXPECT_EQ(watching.text(u"docuno"), "7");

    // More rows than one statement's group; fields by name in another order and case, one the
    // table lacks, and the memo and count left out; values cut and rounded as the fields keep them.
    const QList<FieldDef> fields{FieldDef::numeric("QTY", 8, 3), FieldDef::character("extra", 3),
                                 FieldDef::character("DOCUNO", 20), FieldDef::character("name", 20),
                                 FieldDef::date("tdate")};
    const int total = 150;
    int given = 0;
    // fillTable calls the source once for each row: true means that row was filled, with values in
    // the order of fields, and false ends the fill. It returns the number of rows taken.
    EXPECT_EQ(db->fillTable(u"DOCS", fields,
                            [&](QVariantList &row) {
                                if (given == total)
                                    return false;
                                // Record order 1000, 999, ...: the docno order runs the other way.
                                row = {given + 0.125, QStringLiteral("x"), QString::number(1000 - given),
                                       QStringLiteral("가나다라마바사"), QDate(2016, 3, 1).addDays(given)};
                                ++given;
                                return true;
                            }),
              total);
    EXPECT_EQ(db->count(u"DOCS"), total);

    Cursor inOrder(db, "DOCS");
    ASSERT_TRUE(inOrder.first());
    // Replacing the rows must not start the numbering again, so the first new record number has to
    // be above 3, the highest one used so far.
    qint64 last = 3;  // record numbers given before are never given again
    for (int i = 0; i < total; ++i, inOrder.next()) {
        ASSERT_FALSE(inOrder.eof()) << i;
        EXPECT_GT(inOrder.recno(), last) << i;
        last = inOrder.recno();
        EXPECT_EQ(inOrder.text(u"docuno"), QString::number(1000 - i)) << i;
        // The table keeps two decimals of qty, so 0.125 is stored as 0.13. The expected value goes
        // through the same half-away rounding to avoid comparing binary leftovers.
        EXPECT_EQ(inOrder.value(u"qty"), QVariant(text::roundHalfAway(i + 0.125, 2))) << i;
        EXPECT_EQ(inOrder.value(u"tdate"), QVariant(QDate(2016, 3, 1).addDays(i))) << i;
    }
    EXPECT_TRUE(inOrder.eof());
    ASSERT_TRUE(inOrder.first());
    EXPECT_EQ(inOrder.text(u"name"), QStringLiteral("가나다라마"));
    // Fields that the fill does not name get their empty value in the new rows: an empty text for
    // note and 0 for cnt.
    EXPECT_EQ(inOrder.text(u"note"), "");
    EXPECT_EQ(inOrder.value(u"cnt"), QVariant(qlonglong(0)));

    // A cursor open before the fill reads the new rows in its order.
    watching.refresh();
    ASSERT_TRUE(watching.first());
    // The texts run from 1000 down to 851, and as texts 1000 sorts before 851 because '1' comes
    // before '8'.
    EXPECT_EQ(watching.text(u"docuno"), "1000");
    EXPECT_EQ(watching.position(), 0);
    EXPECT_EQ(watching.count(), total);
    ASSERT_TRUE(watching.last());
    EXPECT_EQ(watching.text(u"docuno"), "999");  // compared as texts
    EXPECT_EQ(watching.position(), total - 1);

    // The counter's triggers are back: an append and a deletion are counted.
    auto live = [&] {
        auto st = db->backend().prepare(QStringLiteral("SELECT live FROM _counts WHERE name = ?"));
        st->bind(1, QStringLiteral("DOCS"));
        return st->step() ? st->column(0).toLongLong() : -1;
    };
    EXPECT_EQ(live(), total);
    addRows({{"0001", "new", 1}});
    EXPECT_EQ(live(), total + 1);
    {
        Cursor c(db, "DOCS");
        ASSERT_TRUE(c.first());
        // This cursor has no order set, so it removes the first record of the fill, docuno 1000,
        // and 0001 is still there to be first in the watching cursor.
        c.remove();
    }
    EXPECT_EQ(live(), total);
    watching.refresh();
    ASSERT_TRUE(watching.first());
    EXPECT_EQ(watching.text(u"docuno"), "0001");
    EXPECT_EQ(watching.count(), total);

    // A fill of no rows empties the table; the next row still gets a number never given.
    const qint64 highest = last + 1;
    EXPECT_EQ(db->fillTable(u"DOCS", fields, [](QVariantList &) { return false; }), 0);
    EXPECT_EQ(db->count(u"DOCS"), 0);
    EXPECT_EQ(live(), 0);
    addRows({{"0002", "after", 1}});
    Cursor after(db, "DOCS");
    ASSERT_TRUE(after.first());
    EXPECT_GT(after.recno(), highest);
}

TEST_P(DatabaseTest, AFillThatFailsMidwayOrFindsTheLockTakenLeavesTheTableAsItWas)
{
    addRows({{"1", "A", 1}, {"2", "B", 2}});
    const QList<FieldDef> fields{FieldDef::character("docuno", 10)};
    // Lists the live rows as record number and docuno, such as 1:1 and 2:2, so a comparison also
    // notices rows that were put back under other numbers.
    auto rowsNow = [&] {
        QStringList out;
        Cursor c(db, "DOCS");
        for (bool at = c.first(); at; at = c.next())
            out << QStringLiteral("%1:%2").arg(c.recno()).arg(c.text(u"docuno"));
        return out;
    };
    const QStringList before = rowsNow();

    // The rows' source fails after more than a statement's group of rows went in.
    int given = 0;
    EXPECT_THROW(db->fillTable(u"DOCS", fields,
                               [&](QVariantList &row) {
                                   if (given == 200)
                                       throw std::runtime_error("the server went away");
                                   row = {QString::number(++given)};
                                   return true;
                               }),
                 std::runtime_error);
    EXPECT_EQ(rowsNow(), before);
    EXPECT_EQ(db->count(u"DOCS"), 2);

    auto other = otherConnection();
    ASSERT_EQ(other->backend().beginWrite(), LockResult::Granted);
    bool asked = false;
    EXPECT_THROW(db->fillTable(u"DOCS", fields,
                               [&](QVariantList &) {
                                   asked = true;
                                   return false;
                               }),
                 StoreError);
    other->backend().rollback();
    // The lock is taken before the source is asked for its first row, so a fill that cannot start
    // consumes nothing from it.
    EXPECT_FALSE(asked);
    EXPECT_EQ(rowsNow(), before);

    // The counter still counts, and the numbers of the rolled-back rows are not skipped to.
    addRows({{"3", "C", 3}});
    Cursor c(db, "DOCS");
    // Two old rows and one new one: neither failed fill may leave the counter switched off or
    // changed.
    EXPECT_EQ(c.count(), 3);
    ASSERT_TRUE(c.last());
    EXPECT_EQ(c.text(u"docuno"), "3");
}

TEST_P(DatabaseTest, ACopyHoldsEveryRowWithItsIndexesAndCountsAndCountsOnAfterwards)
{
    // More rows than one statement's group, some deleted, in a file of another folder.
    vmz::test::TempFolder other;
    auto source = Database::open(other.path(), "ZNQC_KDBF", OpenMode::CreateIfMissing);
    source->createTable(docsTable());
    {
        Cursor c(source, "DOCS", {}, Buffering::Table);
        for (int i = 0; i < 150; ++i) {
            c.append();
            // Padding to four digits makes the text order equal to the numeric order: record 1 is
            // 1000, record 149 is 0852 and record 150 is 0851.
            c.setValue(u"docuno", QStringLiteral("%1").arg(1000 - i, 4, 10, QChar(u'0')));
            c.setValue(u"qty", i + 0.25);
        }
        // The appends are committed before the deletions, so that records 3, 77 and 150 are stored
        // rows to go to.
        ASSERT_TRUE(c.commit().ok());
        for (int recno : {3, 77, 150}) {
            ASSERT_TRUE(c.go(recno));
            c.remove();
        }
        ASSERT_TRUE(c.commit().ok());
    }
    auto target = openDb("ZNQC_COPY", OpenMode::CreateIfMissing);
    const Database::CopyCount n = target->copyFrom(*source);
    EXPECT_EQ(n.tables, 1);
    EXPECT_EQ(n.rows, 150);  // the deleted rows go too, still deleted
    EXPECT_FALSE(target->ensureTable(docsTable()));  // the orders' indexes and the counter are there

    Cursor c(target, "DOCS", {}, Buffering::Table);
    // 150 rows copied less the 3 that are still marked as deleted.
    EXPECT_EQ(c.count(), 147);
    c.setOrder(u"docno");
    ASSERT_TRUE(c.first());
    EXPECT_EQ(c.text(u"docuno"), "0852");  // 0851 is deleted
    // The copy keeps record numbers: 0852 is 1000 - 148, the row appended at i = 148, which is
    // record 149.
    EXPECT_EQ(c.recno(), 149);
    ASSERT_TRUE(c.last());
    EXPECT_EQ(c.text(u"docuno"), "1000");
    EXPECT_DOUBLE_EQ(c.value(u"qty").toDouble(), 0.25);

    // The counter counts what follows, from another workstation too.
    c.append();
    c.setValue(u"docuno", "0");
    const CommitResult r = c.commit();
    ASSERT_TRUE(r.ok());
    // Record 150 was deleted in the source but its number counts as used, so the copy goes on at
    // 151.
    EXPECT_EQ(r.assigned.begin().value(), 151);
    // 147 live rows and the one just appended make 148, read through a separate connection.
    Cursor elsewhere(openDb("ZNQC_COPY"), "DOCS");
    EXPECT_EQ(elsewhere.count(), 148);
}

// A file written by an earlier program may hold texts with control characters that no field
// holds. The copy names each by table, record and field, deleted rows too; it copies them
// without those characters only when asked, and otherwise writes nothing.
TEST_P(DatabaseTest, ACopyNamesEachTextHoldingAControlCharacterAndLeavesThemOutOnlyWhenAsked)
{
    vmz::test::TempFolder other;
    writeControlCharacters(other.path(), "ZNQC_KDBF");
    auto source = Database::open(other.path(), "ZNQC_KDBF");
    const QStringList named{"DOCS 1 name", "DOCS 2 note", "DOCS 3 (deleted) name"};

    for (const bool leaveOut : {false, true}) {
        SCOPED_TRACE(leaveOut ? "left out" : "refused");
        // Each pass has its own target, so the second one starts from an empty database whatever
        // the first did.
        auto target = openDb(leaveOut ? "ZNQC_COPY2" : "ZNQC_COPY", OpenMode::CreateIfMissing);
        QStringList seen;
        // The callback is told of each refused text, and its entries are built to match the
        // strings in named.
        const auto note = [&](const Database::RefusedText &t) {
            seen << QStringLiteral("%1 %2%3 %4").arg(t.table).arg(t.recno).arg(t.deleted ? " (deleted)" : "", t.field);
        };
        if (!leaveOut) {
            try {
                target->copyFrom(*source, false, note);
                ADD_FAILURE() << "copied";
            } catch (const StoreError &e) {
                // The message ends with the number of refused texts. All three are reported before
                // the throw, so a user sees the whole list and not just the first.
                EXPECT_TRUE(e.message().endsWith(": 3")) << e.message().toStdString();
            }
            // Not even the table itself may be created when the copy is refused.
            EXPECT_TRUE(target->tableNames().isEmpty());
        } else {
            const Database::CopyCount n = target->copyFrom(*source, true, note);
            EXPECT_EQ(n.rows, 3);
            // changed counts the texts that lost characters, here one in each of the three rows,
            // the deleted one included.
            EXPECT_EQ(n.changed, 3);
            Cursor c(target, "DOCS");
            EXPECT_EQ(c.count(), 2);
            ASSERT_TRUE(c.go(1));
            EXPECT_EQ(c.text(u"name"), "ab");
            ASSERT_TRUE(c.go(2));
            EXPECT_EQ(c.text(u"note"), "x");
            // A tab is kept, and record 2 is named for its note alone: a tab is not one of the
            // characters refused.
            EXPECT_EQ(c.text(u"name"), "a\t");
        }
        EXPECT_EQ(seen, named);
    }
}

// Grouped writes in one transaction: marks, appends and updates together or not at all.
TEST_P(DatabaseTest, WritesInOneTransactionGoTogetherOrNotAtAll)
{
    addRows({{"1", "A", 1}, {" 2 ", "B", 2}, {"3", "C", 3}});
    const QList<FieldDef> fields{FieldDef::character("docuno", 20), FieldDef::numeric("qty", 8, 3)};
    // Each call returns a new source with its own counter, hence the mutable lambda, so the second
    // transaction below starts again from its first row.
    const auto appendOf = [&](int count) {
        return [count, given = 0](QVariantList &row) mutable {
            if (given == count)
                return false;
            row = {QStringLiteral("가나다라마바사아자차카"), given + 0.125};  // cut to 10 bytes, rounded to 2
            ++given;
            return true;
        };
    };
    qint64 appended = 0, updated = 0;
    int removed = 0;
    db->writeTransaction([&] {
        // The stored text is " 2 " with blanks around it. Comparing it trimmed is what lets the
        // bound 2 find the row.
        removed = db->removeWhere(u"DOCS", "vmz_trim(docuno) = ?", {"2"});
        appended = db->appendRows(u"DOCS", fields, appendOf(70));  // more than one group
        const QList<qint64> recnos{1, 2, 3};
        qsizetype next = 0;
        // The source sets the record number and the new values, in the order of the named fields,
        // and ends with false.
        updated = db->updateRows(u"DOCS", {"name", "qty"}, [&](qint64 &recno, QVariantList &values) {
            if (next == recnos.size())
                return false;
            recno = recnos[next++];
            values = {QStringLiteral("고침"), 9.999};
            return true;
        });
    });
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(appended, 70);
    EXPECT_EQ(updated, 2);  // record 2 is deleted
    Cursor c(otherConnection(), "DOCS");
    // Three rows less one removed plus 70 appended make 72, seen from another connection after the
    // commit.
    EXPECT_EQ(c.count(), 72);
    ASSERT_TRUE(c.go(3));
    EXPECT_EQ(c.text(u"name"), QStringLiteral("고침"));
    // 9.999 rounded to two decimals is 10.00, so a bulk update rounds as a write through a cursor
    // does.
    EXPECT_DOUBLE_EQ(c.number(u"qty"), 10.0);
    auto rev = db->backend().prepare("SELECT _rev FROM DOCS WHERE _recno = 3");
    ASSERT_TRUE(rev->step());
    // The row stands at revision 2 after its append and one update, so a bulk update also advances
    // _rev.
    EXPECT_EQ(rev->column(0).toLongLong(), 2);
    // Dropping the statement ends its read on db before the next write transaction begins.
    rev.reset();
    ASSERT_TRUE(c.last());
    EXPECT_EQ(c.text(u"docuno"), QStringLiteral("가나다라마"));
    // The last appended row has given = 69, and 69.125 is kept as 69.13.
    EXPECT_DOUBLE_EQ(c.number(u"qty"), 69.13);

    // A failure inside leaves everything as it was.
    EXPECT_THROW(db->writeTransaction([&] {
        db->removeWhere(u"DOCS", "1 = 1");
        db->appendRows(u"DOCS", fields, appendOf(5));
        throw StoreError("stopped");
    }),
                 StoreError);
    Cursor after(otherConnection(), "DOCS");
    // The marks on all rows and the five appends are both undone, and the exception still reaches
    // the caller.
    EXPECT_EQ(after.count(), 72);
}

// Thousands of rows written at once are counted once, not row by row through the counter;
// what is written afterwards, by a statement prepared before as well, is counted as ever.
TEST_P(DatabaseTest, BulkWritesCountOnceAndRowsWrittenAfterAreCountedAgain)
{
    addRows({{"1", "A", 1}, {"2", "B", 2}, {"3", "C", 3}});
    // Counts the rows themselves, so that the count a cursor gives can be held against the real
    // number after each step.
    const auto live = [this] {
        auto st = otherConnection()->backend().prepare("SELECT count(*) FROM DOCS WHERE _deleted = 0");
        return st->step() ? st->column(0).toLongLong() : -1;
    };
    // Prepared before the bulk writes on purpose: it runs after them and must still be counted,
    // although the counting was suspended in between.
    auto preparedBefore = db->backend().prepare("INSERT INTO DOCS(docuno) VALUES('9')");
    const QList<FieldDef> fields{FieldDef::character("docuno", 20)};
    int given = 0;
    db->writeTransaction([&] {
        EXPECT_EQ(db->removeWhere(u"DOCS", "docuno <> ?", {"2"}), 2);
        db->appendRows(u"DOCS", fields, [&given](QVariantList &row) {
            if (given == 70)
                return false;
            row = {QString::number(given++)};
            return true;
        });
    });
    // Record 2 is left of the three, and with the 70 appended rows that makes 71.
    EXPECT_EQ(Cursor(otherConnection(), "DOCS").count(), 71);
    EXPECT_EQ(live(), 71);

    ASSERT_EQ(db->backend().beginWrite(), LockResult::Granted);
    preparedBefore->run();
    preparedBefore.reset();
    // The new docuno 0 and 1 are marked, which gives 71 + 1 - 2 = 70. The first docuno 1, removed
    // earlier, matches as well but is already deleted and must not be taken off a second time.
    db->backend().execute("UPDATE DOCS SET _deleted = 1 WHERE docuno IN ('0', '1')");
    ASSERT_EQ(db->backend().commit(), LockResult::Granted);
    EXPECT_EQ(Cursor(otherConnection(), "DOCS").count(), 70);
    EXPECT_EQ(live(), 70);
    Cursor mine(db, "DOCS");
    ASSERT_TRUE(mine.first());
    mine.remove();
    mine.append();
    mine.setValue(u"docuno", "10");
    mine.commit();
    // One removal and one append through a cursor cancel out, so the count stays at 70.
    EXPECT_EQ(Cursor(otherConnection(), "DOCS").count(), 70);
    EXPECT_EQ(live(), 70);
}

// A bulk read gives the rows not deleted that the condition takes, in record order, each
// value as a cursor gives it (a date a QDate, a number a double, an empty date a null QDate).
TEST_P(DatabaseTest, ABulkReadGivesTheTakenRowsInRecordOrderTypedAsTheirFields)
{
    addRows({{"1", "A", 1.5}, {"2", "B", 2}, {"3", "C", 3}, {"4", "D", 4}});
    {
        Cursor c(db, "DOCS", {}, Buffering::Table);
        ASSERT_TRUE(c.go(1));
        c.setValue(u"tdate", QDate(2026, 3, 1));
        ASSERT_TRUE(c.go(3));
        c.remove();
        ASSERT_EQ(c.commit().status, CommitStatus::Done);
    }
    // An empty condition stands for all live rows, and recnos is the expected result in record
    // order.
    struct Case {
        const char *name;
        QString condition;
        QVariantList params;
        QList<qint64> recnos;
    };
    const Case cases[] = {
        {"every row", {}, {}, {1, 2, 4}},
        {"bound values", QStringLiteral("qty BETWEEN ? AND ?"), {1.0, 2.0}, {1, 2}},
        {"a deleted row is never read", QStringLiteral("docuno = ?"), {QStringLiteral("3")}, {}},
    };
    for (const Case &k : cases) {
        QList<qint64> recnos;
        // StoredRow::value counts along the list of fields asked for, not along the table: 0 is
        // tdate, 1 is qty whatever the case of its name, and 2 is name.
        readRows(*db, u"DOCS", {"tdate", "QTY", "name"}, k.condition, k.params, [&](const StoredRow &row) {
            recnos << row.recno();
            if (row.recno() == 1) {
                EXPECT_EQ(row.value(0), QVariant(QDate(2026, 3, 1)));
                EXPECT_EQ(row.value(1), QVariant(1.5));
                EXPECT_EQ(row.value(2), QVariant(QStringLiteral("A")));
            } else {
                EXPECT_EQ(row.value(0), QVariant(QDate()));
            }
        });
        EXPECT_EQ(recnos, k.recnos) << k.name;
    }
    // A field the table does not have is an error, not a column of empty values.
    EXPECT_THROW(readRows(*db, u"DOCS", {"nothing"}, {}, {}, [](const StoredRow &) {}), StoreError);
}

// TEST_P only defines the test bodies. This line creates them for the store backends, and without
// it none of the tests above would run.
VMZ_STORE_BACKENDS(DatabaseTest);

}  // namespace
}  // namespace vmz::store::test
