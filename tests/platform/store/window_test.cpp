// The cursor reads its order in windows of a few rows: every move, place and count must be
// what SQLite's own ORDER BY over the whole table gives, across the windows' edges, with
// other workstations' changes, pending rows and filters. The window is three rows here so
// that a table of twenty crosses many edges.
#include "store_fixture.h"

namespace vmz::store::test {
namespace {

class WindowTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        if (IsSkipped())
            return;
        previousWindow_ = Cursor::windowRows();
        Cursor::setWindowRows(3);
        db->widenField(u"DOCS", u"docuno", 12);
        // Names repeat, some numbers carry a leading blank, dates are missing on some rows.
        QList<std::tuple<QString, QString, double>> rows;
        const QString names[] = {QStringLiteral("나"), QStringLiteral("가"), QStringLiteral("다"), QStringLiteral("가")};
        for (int i = 0; i < 20; ++i) {
            const int doc = (i * 7) % 20;
            rows.append({(i % 5 == 0 ? QStringLiteral(" ") : QString()) + QStringLiteral("20160101%1").arg(doc, 2, 10, QChar(u'0')),
                         names[i % 4], double(i % 6)});
        }
        addRows(rows);
        auto conn = otherConnection();
        Cursor c(conn, "DOCS", {}, Buffering::Table);
        for (bool on = c.first(); on; on = c.next()) {
            if (c.recno() % 3 != 0)
                c.setValue(u"tdate", QDate(2016, 1, 1).addDays(int(c.recno() % 4)));
            c.setValue(u"cnt", c.recno());
        }
        ASSERT_TRUE(c.commit().ok());
    }
    void TearDown() override { Cursor::setWindowRows(previousWindow_); }

    // The record numbers in the order SQLite's own ORDER BY gives, read afresh (a server is
    // told to put NULLs where SQLite does: first going up).
    QList<qint64> reference(QString orderSql, const QString &filter = {}, const QVariantList &params = {})
    {
        if (onServer() && !orderSql.isEmpty()) {
            QStringList terms = orderSql.split(u',');
            for (QString &t : terms)
                t += t.trimmed().endsWith(QLatin1String(" DESC")) ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
            orderSql = terms.join(u',');
        }
        auto conn = otherConnection();
        auto st = conn->backend().prepare(
            QStringLiteral("SELECT _recno FROM DOCS WHERE _deleted = 0%1 ORDER BY %2")
                .arg(filter.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(filter),
                     orderSql.isEmpty() ? QStringLiteral("_recno") : orderSql + QStringLiteral(", _recno")));
        st->bindAll(params);
        QList<qint64> out;
        while (st->step())
            out << st->column(0).toLongLong();
        return out;
    }

    static QList<qint64> forward(Cursor &c)
    {
        QList<qint64> seen;
        for (bool on = c.first(); on; on = c.next())
            seen << c.recno();
        return seen;
    }
    static QList<qint64> backward(Cursor &c)
    {
        QList<qint64> seen;
        for (bool on = c.last(); on; on = c.previous())
            seen.prepend(c.recno());
        return seen;
    }

    int previousWindow_ = 0;
};

struct OrderCase {
    const char *what;
    Order order;
    QString orderSql;  // the same order for the reference
    QString filter;
    QVariantList params;
};

QList<OrderCase> orderCases()
{
    return {
        {"record order", Order::recordOrder(), {}, {}, {}},
        {"declared, trimmed number", Order::byFields({"docuno"}, true, "docno"), "trim(\"docuno\")", {}, {}},
        {"declared, repeated first key", Order::byFields({"name", "docuno"}, false, "byname"), "\"name\",\"docuno\"", {}, {}},
        // Runs of one name, the rows beyond a key found by the row value of the leading terms:
        // with missing dates in the key and in the rows, going up and going down.
        {"repeated first key, missing dates second", Order::byExpression({"name", "tdate"}), "name, tdate", {}, {}},
        {"both descending, missing dates second", Order::byExpression({"name DESC", "tdate DESC"}),
         "name DESC, tdate DESC", {}, {}},
        {"repeated first key, then descending", Order::byExpression({"name", "tdate DESC", "qty"}),
         "name, tdate DESC, qty", {}, {}},
        {"descending with missing dates", Order::byExpression({"tdate DESC"}), "tdate DESC", {}, {}},
        {"missing dates first, then descending", Order::byExpression({"tdate", "qty DESC"}), "tdate, qty DESC", {}, {}},
        {"engine function, not indexed", Order::byExpression({"-vmz_val(vmz_trim(docuno))"}), "-vmz_val(vmz_trim(docuno))", {}, {}},
        {"filtered", Order::byFields({"docuno"}, true), "trim(\"docuno\")", "name = ?", {QStringLiteral("가")}},
        {"filter keeping one row", Order::byFields({"name", "docuno"}), "\"name\",\"docuno\"", "cnt = ?", {7}},
        {"filter keeping none", Order::byFields({"docuno"}, true), "trim(\"docuno\")", "cnt < 0", {}},
    };
}

TEST_P(WindowTest, EveryMoveAndPlaceIsTheOrderOfTheWholeTable)
{
    for (const OrderCase &k : orderCases()) {
        SCOPED_TRACE(k.what);
        const QList<qint64> want = reference(k.orderSql, k.filter, k.params);
        Cursor c(db, "DOCS");
        c.setOrder(k.order);
        c.setFilter(k.filter, k.params);
        EXPECT_EQ(c.count(), want.size());
        EXPECT_EQ(forward(c), want);
        EXPECT_TRUE(c.eof());
        EXPECT_EQ(backward(c), want);
        EXPECT_TRUE(c.bof() || want.isEmpty());

        // Places asked for out of turn, as a grid scrolling both ways does.
        Cursor g(db, "DOCS");
        g.setOrder(k.order);
        g.setFilter(k.filter, k.params);
        QList<qint64> at(want.size(), 0);
        for (int i = int(want.size()) - 1; i >= 0; i -= 2)
            at[i] = g.recnoAt(i);
        for (int i = 0; i < want.size(); i += 2)
            at[i] = g.recnoAt(i);
        EXPECT_EQ(at, want);
        EXPECT_EQ(g.recnoAt(int(want.size())), 0);
        EXPECT_EQ(g.recnoAt(-1), 0);

        for (int i : {int(want.size()) / 2, 0, int(want.size()) - 1}) {
            if (i < 0 || i >= want.size())
                continue;
            ASSERT_TRUE(g.go(want[i])) << i;
            EXPECT_EQ(g.position(), i);
            ASSERT_TRUE(g.goPosition(i));
            EXPECT_EQ(g.recno(), want[i]);
            EXPECT_EQ(g.number(u"cnt"), double(want[i]));  // the values are the row's
        }
        EXPECT_FALSE(g.goPosition(int(want.size())));
    }
}

TEST_P(WindowTest, SkipsCrossWindowsAndStopAtTheEnds)
{
    const QList<qint64> want = reference("trim(\"docuno\")");
    ASSERT_EQ(want.size(), 20);
    Cursor c(db, "DOCS");
    c.setOrder(u"docno");
    struct Step {
        int skip;       // 0: first()
        int at;         // expected place, -1 eof
        bool onRow;
        bool bof;
    };
    const Step steps[] = {
        {0, 0, true, false},    {2, 2, true, false},   {1, 3, true, false},  {7, 10, true, false},
        {-4, 6, true, false},   {-1, 5, true, false},  {13, 18, true, false}, {1, 19, true, false},
        {1, -1, false, false},  {-1, 19, true, false}, {-19, 0, true, false}, {-1, 0, false, true},
        {19, 19, true, false},  {-25, 0, false, true}, {40, -1, false, false}, {-3, 17, true, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.skip);
        const bool on = s.skip == 0 ? c.first() : c.skip(s.skip);
        EXPECT_EQ(on, s.onRow);
        EXPECT_EQ(c.bof(), s.bof);
        if (s.at < 0) {
            EXPECT_TRUE(c.eof());
            EXPECT_EQ(c.position(), 20);
        } else {
            EXPECT_EQ(c.recno(), want[s.at]);
            EXPECT_EQ(c.position(), s.at);
        }
    }
}

TEST_P(WindowTest, OthersChangesInsideAndOutsideTheWindowShowAtTheReRead)
{
    Cursor c(db, "DOCS");
    c.setOrder(u"docno");
    const QList<qint64> before = reference("trim(\"docuno\")");
    ASSERT_TRUE(c.go(before[10]));
    ASSERT_EQ(c.position(), 10);
    {
        // Another workstation deletes the row after this one (inside the window) and one far
        // off (outside it), and adds a row that sorts first.
        auto conn = otherConnection();
        Cursor theirs(conn, "DOCS");
        ASSERT_TRUE(theirs.go(before[11]));
        theirs.remove();
        ASSERT_TRUE(theirs.go(before[1]));
        theirs.remove();
    }
    addRows({{"2015123199", "new", 9}});
    const QList<qint64> after = reference("trim(\"docuno\")");
    ASSERT_EQ(after.size(), 19);
    const qint64 added = after.first();

    // Until the re-read the cursor keeps the rows it counted; the new row stays out of sight.
    EXPECT_EQ(c.count(), 20);
    EXPECT_FALSE(forward(c).contains(added));
    ASSERT_TRUE(c.go(before[10]));

    EXPECT_TRUE(c.refreshIfChanged());
    EXPECT_EQ(c.recno(), before[10]);  // the pointer stays on its record
    EXPECT_EQ(c.position(), after.indexOf(before[10]));
    EXPECT_EQ(c.count(), 19);
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.recno(), before[12]);  // past the row deleted beside it
    EXPECT_EQ(forward(c), after);
    EXPECT_EQ(backward(c), after);
    EXPECT_EQ(c.recnoAt(0), added);

    // The row under the pointer deleted elsewhere: the re-read puts it on the first row.
    ASSERT_TRUE(c.go(before[15]));
    {
        Cursor theirs(otherConnection(), "DOCS");
        ASSERT_TRUE(theirs.go(before[15]));
        theirs.remove();
    }
    EXPECT_TRUE(c.refreshIfChanged());
    EXPECT_EQ(c.recno(), added);
    EXPECT_EQ(c.count(), 18);
}

// The pointer's place is kept over a re-read from the rows committed since; what that cannot
// see (a deletion, a row moved in the order) has it counted again. Either way it is the
// place in the whole order, and the rows around it are the order's.
TEST_P(WindowTest, ThePlaceAfterAReReadIsThePlaceInTheWholeOrder)
{
    Cursor c(db, "DOCS");
    c.setOrder(u"docno");
    ASSERT_TRUE(c.last());
    ASSERT_TRUE(c.skip(-9));  // a place known from the end, by moves
    const qint64 mine = c.recno();
    auto theirs = [&](const std::function<void(Cursor &)> &change) {
        Cursor other(otherConnection(), "DOCS", {}, Buffering::Table);
        other.setOrder(u"docno");
        change(other);
        ASSERT_EQ(other.commit().status, CommitStatus::Done);
    };
    const std::pair<const char *, std::function<void(Cursor &)>> cases[] = {
        {"rows added before and after it",
         [](Cursor &o) {
             for (const char *d : {"2015123101", "2015123102", "2016123101"}) {
                 o.append();
                 o.setValue(u"docuno", QString::fromLatin1(d));
             }
         }},
        {"a value that is no key changed", [](Cursor &o) { o.first(); o.setValue(u"qty", 77); }},
        {"a row before it deleted", [](Cursor &o) { o.first(); o.remove(); }},
        {"a row after it moved before it", [](Cursor &o) { o.last(); o.setValue(u"docuno", QStringLiteral("2015010101")); }},
        {"a row before it moved after it", [](Cursor &o) { o.first(); o.setValue(u"docuno", QStringLiteral("2017010101")); }},
        {"rows added while its own row changed", [&](Cursor &o) {
             o.append();
             o.setValue(u"docuno", QStringLiteral("2015123103"));
             o.go(mine);
             o.setValue(u"name", QStringLiteral("바뀜"));
         }},
    };
    for (const auto &[what, change] : cases) {
        SCOPED_TRACE(what);
        ASSERT_EQ(c.recno(), mine);
        theirs(change);
        EXPECT_TRUE(c.refreshIfChanged());
        const QList<qint64> order = reference("trim(\"docuno\")");
        ASSERT_EQ(c.recno(), mine);
        EXPECT_EQ(c.count(), order.size());
        const int at = static_cast<int>(order.indexOf(mine));
        EXPECT_EQ(c.position(), at);
        for (int p = std::max(0, at - 4); p < std::min<int>(order.size(), at + 5); ++p)
            EXPECT_EQ(c.recnoAt(p), order[p]) << p;
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.position(), at + 1);
        ASSERT_TRUE(c.previous());
    }
}

TEST_P(WindowTest, PendingRowsStandAtTheEndAndDeletedOnesAreGone)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    c.setOrder(u"docno");
    const QList<qint64> stored = reference("trim(\"docuno\")");
    ASSERT_TRUE(c.go(stored[4]));
    c.remove();  // pending deletion
    EXPECT_EQ(c.recno(), stored[5]);
    const qint64 first = c.append();
    c.setValue(u"docuno", QStringLiteral("2015000000"));  // would sort first once stored
    const qint64 second = c.append();
    ASSERT_LT(first, 0);
    ASSERT_LT(second, 0);

    QList<qint64> want = stored;
    want.removeAt(4);
    want << first << second;
    EXPECT_EQ(c.count(), 21);
    EXPECT_EQ(forward(c), want);
    EXPECT_EQ(backward(c), want);
    EXPECT_EQ(c.recnoAt(4), stored[5]);
    EXPECT_EQ(c.recnoAt(19), first);
    ASSERT_TRUE(c.last());
    EXPECT_EQ(c.recno(), second);
    EXPECT_EQ(c.position(), 20);
    EXPECT_TRUE(c.previous());
    EXPECT_EQ(c.recno(), first);
    EXPECT_TRUE(c.previous());
    EXPECT_EQ(c.recno(), stored.last());
    EXPECT_TRUE(c.skip(2));
    EXPECT_EQ(c.recno(), second);
    EXPECT_FALSE(c.next());
    EXPECT_TRUE(c.go(first));
    EXPECT_EQ(c.position(), 19);
    EXPECT_FALSE(c.go(stored[4]));
    EXPECT_FALSE(c.locate("cnt = ?", {stored[4]}));
    EXPECT_TRUE(c.locate("docuno = ?", {QStringLiteral("2015000000")}));
    EXPECT_EQ(c.recno(), first);

    // Committed, the appended rows take their places in the order.
    const CommitResult r = c.commit();
    ASSERT_EQ(r.status, CommitStatus::Done);
    EXPECT_EQ(c.recno(), r.assigned.value(first));
    EXPECT_EQ(c.position(), 1);  // after the other appended row, whose number is blank
    EXPECT_EQ(forward(c), reference("trim(\"docuno\")"));
}

TEST_P(WindowTest, RowsDeletedHereAreSkippedWhereverTheyStandUntilTheCommit)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    c.setOrder(u"byname");
    const QList<qint64> stored = reference("\"name\",\"docuno\"");
    ASSERT_EQ(stored.size(), 20);
    // A run in the middle, then one from the start: the first row after it lies past more
    // deleted rows than a window holds.
    ASSERT_TRUE(c.go(stored[9]));
    for (int i = 0; i < 6; ++i)
        c.remove();
    EXPECT_EQ(c.recno(), stored[15]);
    ASSERT_TRUE(c.first());
    for (int i = 0; i < 7; ++i)
        c.remove();
    EXPECT_EQ(c.recno(), stored[7]);
    c.setValue(u"qty", 99);  // an edit beside them stays an edit
    QList<qint64> want = stored.mid(7, 2) + stored.mid(15);
    EXPECT_EQ(c.count(), want.size());
    EXPECT_EQ(forward(c), want);
    EXPECT_EQ(backward(c), want);
    for (int i = 0; i < want.size(); ++i)
        EXPECT_EQ(c.recnoAt(i), want[i]) << i;
    EXPECT_FALSE(c.go(stored[3]));
    ASSERT_TRUE(c.seek(QStringLiteral("가")));
    EXPECT_EQ(c.recno(), stored[7]);
    EXPECT_FALSE(c.seek(QStringLiteral("나")));  // every row of that name is deleted
    ASSERT_TRUE(c.go(want[3]));
    EXPECT_EQ(c.position(), 3);
    ASSERT_TRUE(c.first());
    EXPECT_EQ(c.recno(), stored[7]);
    EXPECT_EQ(c.number(u"qty"), 99.0);

    // Deletions taken back show again in their places, the others stay skipped.
    c.undelete({stored[11]});
    c.revert(stored[2]);
    want = QList<qint64>{stored[2]} + stored.mid(7, 2) + QList<qint64>{stored[11]} + stored.mid(15);
    EXPECT_EQ(c.count(), want.size());
    EXPECT_EQ(forward(c), want);
    EXPECT_EQ(backward(c), want);

    ASSERT_EQ(c.commit().status, CommitStatus::Done);
    EXPECT_EQ(reference("\"name\",\"docuno\""), want);
    EXPECT_EQ(forward(c), want);
    EXPECT_EQ(c.count(), want.size());
}

TEST_P(WindowTest, AFilterKeepingOneRowInManyStandsAloneAtBothEnds)
{
    {
        auto conn = otherConnection();
        Cursor w(conn, "DOCS", {}, Buffering::Table);
        for (int i = 0; i < 300; ++i) {
            w.append();
            w.setValue(u"docuno", QStringLiteral("2017%1").arg(i, 6, 10, QChar(u'0')));
            w.setValue(u"cnt", 1000 + i);
        }
        ASSERT_TRUE(w.commit().ok());
    }
    Cursor c(db, "DOCS");
    c.setOrder(u"docno");
    c.setFilter("cnt = ?", {1157});
    EXPECT_EQ(c.count(), 1);
    ASSERT_TRUE(c.last());
    const qint64 only = c.recno();
    EXPECT_EQ(c.text(u"docuno"), "2017000157");
    EXPECT_EQ(c.position(), 0);
    EXPECT_FALSE(c.previous());
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.recno(), only);
    EXPECT_FALSE(c.next());
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.first());
    EXPECT_EQ(c.recno(), only);
    EXPECT_TRUE(c.seek(QStringLiteral("2017")));
    EXPECT_EQ(c.recno(), only);
    EXPECT_FALSE(c.seek(QStringLiteral("2017000158")));
}

TEST_P(WindowTest, PlacesFarFromBothEndsAreCountedRight)
{
    // More rows than a place is counted over from the end (32 windows of three).
    {
        auto conn = otherConnection();
        Cursor w(conn, "DOCS", {}, Buffering::Table);
        for (int i = 0; i < 300; ++i) {
            w.append();
            w.setValue(u"docuno", QStringLiteral("2016%1").arg((i * 37) % 300, 6, 10, QChar(u'0')));
            w.setValue(u"name", i % 3 == 0 ? QStringLiteral("가") : QStringLiteral("나"));
            if (i % 4 != 0)
                w.setValue(u"tdate", QDate(2016, 2, 1).addDays(i % 9));
            w.setValue(u"cnt", 1000 + i);
        }
        ASSERT_TRUE(w.commit().ok());
    }
    const struct {
        const char *what;
        Order order;
        QString orderSql;
        QString filter;
    } cases[] = {
        {"trimmed number", Order::byFields({"docuno"}, true), "trim(\"docuno\")", {}},
        {"repeated first key", Order::byFields({"name", "docuno"}), "\"name\",\"docuno\"", {}},
        {"descending, missing dates last", Order::byExpression({"tdate DESC"}), "tdate DESC", {}},
        {"missing dates first", Order::byExpression({"tdate"}), "tdate", {}},
        {"filtered", Order::byFields({"docuno"}, true), "trim(\"docuno\")", "cnt >= 1000"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Cursor c(db, "DOCS", {}, Buffering::Table);
        c.setOrder(k.order);
        c.setFilter(k.filter);
        QList<qint64> want = reference(k.orderSql, k.filter);
        ASSERT_GT(want.size(), 250);
        // A pending deletion before the places asked for, and a row committed elsewhere
        // after the read, which stays out of sight until the re-read.
        ASSERT_TRUE(c.go(want[5]));
        c.remove();
        want.removeAt(5);
        addRows({{"2015000001", "가", 1}});
        for (int i : {120, 200, 7, int(want.size()) - 130}) {
            ASSERT_TRUE(c.go(want[i])) << i;
            EXPECT_EQ(c.position(), i);
        }
        c.revert();
    }
}

TEST_P(WindowTest, AWriteOfTheValueReadIsAnEditWhenTheRowChangedElsewhere)
{
    const qint64 row = reference({}).at(2);
    Cursor c(db, "DOCS", {}, Buffering::Table);
    ASSERT_TRUE(c.go(row));
    const double read = c.number(u"qty");

    // Moving through rows and recomputing writes nothing while nothing changed elsewhere,
    // and still nothing after another row changed.
    c.setValue(u"qty", read);
    EXPECT_FALSE(c.hasPending());
    {
        Cursor theirs(otherConnection(), "DOCS");
        ASSERT_TRUE(theirs.go(reference({}).at(5)));
        theirs.setValue(u"qty", 77);
    }
    c.setValue(u"qty", read);
    EXPECT_FALSE(c.hasPending());
    EXPECT_EQ(c.commit().written, 0);

    // This row changed elsewhere: writing what was read is the user's value, in conflict.
    {
        Cursor theirs(otherConnection(), "DOCS");
        ASSERT_TRUE(theirs.go(row));
        theirs.setValue(u"qty", read + 10);
    }
    c.setValue(u"qty", read);
    EXPECT_TRUE(c.isPending(row));
    const CommitResult r = c.commit();
    EXPECT_EQ(r.status, CommitStatus::Conflict);
    EXPECT_EQ(r.conflicts, QList<qint64>{row});
    Cursor check(otherConnection(), "DOCS");
    ASSERT_TRUE(check.go(row));
    EXPECT_EQ(check.number(u"qty"), read + 10);

    // Without buffering the last writer wins: the value read is stored again.
    Cursor now(db, "DOCS");
    ASSERT_TRUE(now.go(row));
    const double seen = now.number(u"qty");
    {
        Cursor theirs(otherConnection(), "DOCS");
        ASSERT_TRUE(theirs.go(row));
        theirs.setValue(u"qty", seen + 1);
    }
    now.setValue(u"qty", seen);
    Cursor after(otherConnection(), "DOCS");
    ASSERT_TRUE(after.go(row));
    EXPECT_EQ(after.number(u"qty"), seen);
}

VMZ_STORE_BACKENDS(WindowTest);

}  // namespace
}  // namespace vmz::store::test
