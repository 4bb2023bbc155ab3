// The record pointer over orders and filters, seek and locate, values by field name, and
// what other workstations' changes do to an open cursor.
#include "store_fixture.h"

namespace vmz::store::test {
namespace {

class CursorTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        if (IsSkipped())
            return;
        // Record order differs from document-number order on purpose; one number has a
        // leading blank, as hand-typed numbers do (the field is widened to hold it).
        db->widenField(u"DOCS", u"docuno", 12);
        addRows({{"2016010203", "나", 3}, {"2016010101", "가", 1}, {" 2016010102", "다", 2},
                 {"2016020101", "가", 4}});
    }

    static QStringList walk(Cursor &c, QStringView field)
    {
        QStringList seen;
        for (bool ok = c.first(); ok; ok = c.next())
            seen << c.text(field);
        return seen;
    }
};

TEST_P(CursorTest, WalksInRecordOrderByDefaultAndInAnyOrderSet)
{
    Cursor c(db, "DOCS");
    EXPECT_EQ(walk(c, u"docuno"), (QStringList{"2016010203", "2016010101", " 2016010102", "2016020101"}));

    c.setOrder(u"docno");  // declared: trimmed document number
    EXPECT_EQ(walk(c, u"qty"), (QStringList{"1", "2", "3", "4"}));

    c.setOrder(Order::byFields({"name", "docuno"}));
    EXPECT_EQ(walk(c, u"qty"), (QStringList{"1", "4", "3", "2"}));

    c.setOrder(Order::byExpression({"-vmz_val(vmz_trim(docuno))", "_recno"}));
    EXPECT_EQ(walk(c, u"qty"), (QStringList{"4", "3", "2", "1"}));

    c.setOrder(Order::recordOrder());
    EXPECT_EQ(walk(c, u"qty"), (QStringList{"3", "1", "2", "4"}));

    EXPECT_THROW(c.setOrder(u"nosuch"), StoreError);
    EXPECT_THROW(c.setOrder(Order::byExpression({"nosuchfield"})), StoreError);
    // A failed order leaves the one before in force.
    EXPECT_EQ(walk(c, u"qty"), (QStringList{"3", "1", "2", "4"}));
}

TEST_P(CursorTest, PointerEndsAndRecordNumbers)
{
    Cursor c(db, "DOCS");
    c.setOrder(u"docno");
    ASSERT_TRUE(c.last());
    EXPECT_EQ(c.recno(), 4);
    EXPECT_FALSE(c.next());
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.recno(), 0);
    EXPECT_EQ(c.text(u"docuno"), "");  // blank at eof
    EXPECT_EQ(c.value(u"qty"), QVariant(0.0));
    EXPECT_THROW(c.setValue(u"qty", 1), StoreError);
    EXPECT_TRUE(c.previous());
    EXPECT_EQ(c.recno(), 4);

    ASSERT_TRUE(c.first());
    EXPECT_FALSE(c.previous());
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.recno(), 2);  // stays on the first row

    EXPECT_TRUE(c.go(1));
    EXPECT_EQ(c.position(), 2);
    EXPECT_FALSE(c.go(99));
    EXPECT_EQ(c.recno(), 1);
    EXPECT_FALSE(c.skip(-5));
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.recnoAt(3), 4);
    EXPECT_THROW(c.value(u"nosuch"), StoreError);
}

TEST_P(CursorTest, ValuesComeTypedAsTheirFields)
{
    Cursor c(db, "DOCS");
    ASSERT_TRUE(c.go(2));
    c.setValue(u"tdate", QStringLiteral("2016.01.01"));
    c.setValue(u"ok", true);
    c.setValue(u"note", QStringLiteral("비고 1"));
    c.setValue(u"cnt", 7);

    Cursor d(otherConnection(), "DOCS");
    ASSERT_TRUE(d.go(2));
    EXPECT_EQ(d.value(u"docuno").typeId(), QMetaType::QString);
    EXPECT_EQ(d.value(u"qty"), QVariant(1.0));
    EXPECT_EQ(d.value(u"tdate"), QVariant(QDate(2016, 1, 1)));
    EXPECT_EQ(d.text(u"tdate"), "2016.01.01");
    EXPECT_EQ(d.value(u"ok"), QVariant(true));
    EXPECT_EQ(d.text(u"note"), QStringLiteral("비고 1"));
    EXPECT_EQ(d.value(u"cnt"), QVariant(qlonglong(7)));
    ASSERT_TRUE(d.go(1));
    EXPECT_EQ(d.value(u"tdate"), QVariant(QDate()));  // empty date, not a sentinel day
    EXPECT_EQ(d["NAME"], QVariant(QStringLiteral("나")));
}

TEST_P(CursorTest, SeekFindsTheFirstKeyThatBeginsWithTheText)
{
    Cursor c(db, "DOCS");
    c.setOrder(u"docno");
    struct Case {
        QString key;
        qint64 recno;  // 0: not found
    };
    const Case cases[] = {
        {"2016010102", 3},  // found through the trimmed key despite the stored blank
        {"201601", 2},      // prefix: first in order
        {"20160201", 4},
        {"2016010104", 0},
        {"2017", 0},
        {"", 2},  // every text begins with the empty text
    };
    for (const auto &k : cases) {
        EXPECT_EQ(c.seek(k.key), k.recno != 0) << k.key.toStdString();
        EXPECT_EQ(c.recno(), k.recno) << k.key.toStdString();
        EXPECT_EQ(c.eof(), k.recno == 0);
    }
    c.setOrder(u"byname");
    EXPECT_TRUE(c.seek(QVariantList{QStringLiteral("가"), QStringLiteral("201602")}));
    EXPECT_EQ(c.recno(), 4);
    c.setOrder(Order::recordOrder());
    EXPECT_THROW(c.seek(QStringLiteral("x")), StoreError);
}

TEST_P(CursorTest, FilterAndLocateSeeOnlyWhatTheyAskFor)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    c.setOrder(u"docno");
    c.setFilter("name = ?", {QStringLiteral("가")});
    EXPECT_EQ(c.count(), 2);
    EXPECT_EQ(walk(c, u"qty"), (QStringList{"1", "4"}));

    c.setFilter({});
    EXPECT_TRUE(c.locate("qty > ?", {2.5}));
    EXPECT_EQ(c.recno(), 1);  // first in order, not in record order
    EXPECT_FALSE(c.locate("qty > ?", {100}));
    EXPECT_TRUE(c.eof());

    // A pending edit is located by its pending value, not the stored one.
    ASSERT_TRUE(c.go(4));
    c.setValue(u"qty", 500);
    EXPECT_TRUE(c.locate("qty > ?", {100}));
    EXPECT_EQ(c.recno(), 4);
    EXPECT_FALSE(c.locate("qty = ?", {4}));
    EXPECT_TRUE(c.locateWhere([](const Cursor &x) { return x.number(u"qty") == 2; }));
    EXPECT_EQ(c.recno(), 3);
}

TEST_P(CursorTest, ConditionsAreSqlitesOnEitherBackend)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(c.go(2));
    c.setValue(u"tdate", QDate(2016, 1, 1));
    ASSERT_TRUE(c.commit().ok());
    c.setFilter("tdate IS ?", {QDate()});
    EXPECT_EQ(c.count(), 3);
    c.setFilter("tdate IS ?", {QDate(2016, 1, 1)});
    EXPECT_EQ(c.count(), 1);
    c.setFilter("tdate is not ?", {QDate()});
    EXPECT_EQ(c.count(), 1);
    // A number for a truth value, as SQLite takes it.
    c.setFilter("vmz_prefix(docuno, ?)", {QStringLiteral("201601")});
    EXPECT_EQ(c.count(), 2);  // not the number with a leading blank
    c.setFilter({});
    EXPECT_FALSE(c.locate("0"));
    EXPECT_TRUE(c.eof());
    // Pending values are tested the same way.
    ASSERT_TRUE(c.go(3));
    c.setValue(u"tdate", QDate(2016, 2, 2));
    EXPECT_TRUE(c.locate("tdate IS ?", {QDate(2016, 2, 2)}));
    EXPECT_EQ(c.recno(), 3);
}

TEST_P(CursorTest, DeletedRowsAreInvisibleEverywhere)
{
    {
        Cursor c(db, "DOCS");
        ASSERT_TRUE(c.go(3));
        c.remove();
        EXPECT_EQ(c.count(), 3);
        EXPECT_EQ(c.recno(), 4);  // the pointer moves on
    }
    auto other = otherConnection();
    Cursor d(other, "DOCS");
    d.setOrder(u"docno");
    EXPECT_EQ(d.count(), 3);
    EXPECT_EQ(other->count(u"DOCS"), 3);
    EXPECT_FALSE(d.go(3));
    EXPECT_FALSE(d.seek(QStringLiteral("2016010102")));
    EXPECT_FALSE(d.locate("qty = 2"));
    for (bool ok = d.first(); ok; ok = d.next())
        EXPECT_NE(d.recno(), 3);

    Session s;
    openIn(s, "ZNQC_KDBF");
    EXPECT_EQ(s.fetch("SELECT count(*) FROM DOCS").rows[0][0].toInt(), 3);
    EXPECT_EQ(s.query(7, "Q", "SELECT docuno FROM DOCS WHERE qty = 2").count(), 0);
}

TEST_P(CursorTest, WithoutBufferingAWriteIsStoredAtOnce)
{
    Cursor c(db, "DOCS");
    ASSERT_TRUE(c.go(1));
    c.setValue(u"qty", 3.456);
    EXPECT_FALSE(c.hasPending());
    const qint64 r = c.append();
    EXPECT_GT(r, 0);
    c.setValue(u"docuno", QStringLiteral("2016030101"));

    Cursor d(otherConnection(), "DOCS");
    ASSERT_TRUE(d.go(1));
    EXPECT_EQ(d.value(u"qty"), QVariant(3.46));
    ASSERT_TRUE(d.go(r));
    EXPECT_EQ(d.text(u"docuno"), "2016030101");
}

TEST_P(CursorTest, WithoutBufferingAWriteToARowDeletedElsewhereFails)
{
    Cursor c(db, "DOCS");
    ASSERT_TRUE(c.go(2));
    EXPECT_EQ(c.text(u"name"), QStringLiteral("가"));
    {
        Cursor theirs(otherConnection(), "DOCS");
        ASSERT_TRUE(theirs.go(2));
        theirs.remove();
    }
    EXPECT_THROW(c.setValue(u"name", QStringLiteral("late")), StoreError);
    EXPECT_FALSE(db->backend().inTransaction());
    // The edit did not go into the deleted row either.
    auto st = otherConnection()->backend().prepare("SELECT name, _rev FROM DOCS WHERE _recno = 2");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->column(0).toString(), QStringLiteral("가"));
    EXPECT_EQ(st->column(1).toLongLong(), 2);  // raised once, by the deletion
}

TEST_P(CursorTest, ChangesElsewhereShowAfterTheChangeNotice)
{
    Cursor c(db, "DOCS");
    c.setOrder(u"docno");
    ASSERT_TRUE(c.go(3));
    EXPECT_FALSE(c.refreshIfChanged());
    const qint64 seen = db->dataVersion();

    // Own writes do not raise the notice.
    c.setValue(u"qty", 9);
    EXPECT_EQ(db->dataVersion(), seen);
    EXPECT_FALSE(c.refreshIfChanged());

    addRows({{"2016010100", "new", 0}});
    EXPECT_NE(db->dataVersion(), seen);
    EXPECT_EQ(c.count(), 4);
    EXPECT_TRUE(c.refreshIfChanged());
    EXPECT_EQ(c.count(), 5);
    EXPECT_EQ(c.recno(), 3);  // the pointer stays on its record
    EXPECT_TRUE(c.first());
    EXPECT_EQ(c.text(u"docuno"), "2016010100");
    EXPECT_FALSE(c.refreshIfChanged());
}

// A text holding a control character is refused when it is set, buffered or not, on either
// backend alike (a server would cut it at a NUL); tab, CR and LF are text and kept whole.
TEST_P(CursorTest, ATextWithAControlCharacterIsRefusedWhenSet)
{
    const QList<QString> refused{QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), QStringLiteral("a\x01"),
                                 QStringLiteral("\x1f"), QStringLiteral("줄\x0b바꿈")};
    for (Buffering buffering : {Buffering::None, Buffering::Table}) {
        Cursor c(db, "DOCS", {}, buffering);
        ASSERT_TRUE(c.go(3));
        for (const QString &text : refused) {
            for (QStringView field : {u"name", u"note"}) {
                SCOPED_TRACE(QStringLiteral("%1 %2").arg(field).arg(text.toUtf8().toHex()).toStdString());
                EXPECT_THROW(c.setValue(field, text), StoreError);
                EXPECT_FALSE(c.hasPending());
            }
        }
    }
    Cursor c(db, "DOCS");
    ASSERT_TRUE(c.go(3));
    const QString kept = QStringLiteral("가\t나\r\n다");
    c.setValue(u"note", kept);
    c.setValue(u"name", QStringLiteral("a\tb"));
    Cursor d(otherConnection(), "DOCS");
    ASSERT_TRUE(d.go(3));
    EXPECT_EQ(d.text(u"note"), kept);
    EXPECT_EQ(d.text(u"name"), QStringLiteral("a\tb"));
    EXPECT_EQ(d.text(u"docuno"), QStringLiteral(" 2016010102"));
}

// Every statement that writes a text into a field refuses what the cursor refuses, with the
// same message naming the table and field, on either backend alike: an appended row (one or
// one of a group), an update, an upsert's update. Nothing is written. A text in a condition is
// only looked for.
TEST_P(CursorTest, EveryStatementWritingATextRefusesWhatTheCursorRefuses)
{
    const QString docs = db->backend().tableRef(quoted(u"DOCS"));
    struct Road {
        const char *what;
        QString sql;
        QVariantList params;  // the text goes in at `textAt`
        int textAt;
        const char *field;
    };
    const QList<Road> roads{
        {"an appended row", QStringLiteral("INSERT INTO %1(docuno, name) VALUES(?, ?)").arg(docs), {"2016019999", {}}, 2,
         "name"},
        {"the second of a group of rows",
         QStringLiteral("INSERT INTO %1(docuno, note) VALUES(?, ?), (?, coalesce(?, ''))").arg(docs),
         {"2016019998", "a", "2016019997", {}}, 4, "note"},
        {"an update", QStringLiteral("UPDATE %1 SET qty = ?, note = ?, _rev = _rev + 1 WHERE _recno = ?").arg(docs),
         {5, {}, 3}, 2, "note"},
        {"an upsert's update",
         QStringLiteral("INSERT INTO %1(_recno, docuno) VALUES(?, ?) ON CONFLICT(_recno) DO UPDATE SET name = ?").arg(docs),
         {3, "x", {}}, 3, "name"},
    };
    const QList<QString> refused{QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), QStringLiteral("a\x01"),
                                 QStringLiteral("\x1f"), QStringLiteral("줄\x0b바꿈")};
    const auto rows = [this] {
        auto st = db->backend().prepare("SELECT count(*), max(_rev) FROM DOCS");
        st->step();
        return QStringList{st->column(0).toString(), st->column(1).toString()};
    };
    const QStringList before = rows();
    Cursor c(db, "DOCS");
    ASSERT_TRUE(c.go(3));
    for (const Road &road : roads) {
        for (const QString &text : refused) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(road.what, text.toUtf8().toHex()).toStdString());
            QString cursorSays;
            try {
                c.setValue(QString::fromLatin1(road.field), text);
            } catch (const StoreError &e) {
                cursorSays = e.message();
            }
            ASSERT_FALSE(cursorSays.isEmpty());
            QVariantList params = road.params;
            params[road.textAt - 1] = text;
            try {
                db->backend().execute(road.sql, params);
                ADD_FAILURE() << "written";
            } catch (const StoreError &e) {
                EXPECT_EQ(e.message(), cursorSays);
            }
        }
    }
    EXPECT_EQ(rows(), before);

    // Tab, CR and LF are text; a control character in a condition finds nothing.
    for (const Road &road : roads) {
        QVariantList params = road.params;
        params[road.textAt - 1] = QStringLiteral("가\t나\r\n다");
        EXPECT_NO_THROW(db->backend().execute(road.sql, params)) << road.what;
    }
    Cursor d(otherConnection(), "DOCS");
    ASSERT_TRUE(d.go(3));
    EXPECT_EQ(d.text(u"name"), QStringLiteral("가\t나\r\n다"));
    auto st = db->backend().prepare("SELECT count(*) FROM DOCS WHERE name = ? OR note = ?");
    st->bindAll({QStringLiteral("a\x01"), QStringLiteral("\x1f")});
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->column(0).toLongLong(), 0);
}

VMZ_STORE_BACKENDS(CursorTest);

}  // namespace
}  // namespace vmz::store::test
