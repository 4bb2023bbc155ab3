// The batch-record input 동하중데이타입력 over fixture weighing tables shaped as DONG and DONGJ
// and a tbp1_data written by the batch page's own writer: the new row, its number by the day's
// rows, the ticks, a refused lock and a full day.
#include "documents/BatchPage.h"
#include "documents/document_life.h"
#include "documents/shipment_source.h"
#include "platform/store/store.h"
#include "program_folder.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "test_support.h"
#include "weighing/batch_import.h"

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::test;
using shell::pv;
using store::FieldDef;

namespace {

// The day of the batch rows, and the first eight digits, 20261226, of the document numbers the
// tests expect. It must stay in step with the number strings written out in the cases below.
const QDate kDay(2026, 12, 26);

// Answers yes to every question and keeps each informing text in order, so a test can check both
// what was told and that nothing was told.
class Told final : public shell::Prompter {
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
    void inform(const QString &, const QString &text, Icon) override { told << text; }
    QStringList told;
};

// The fields the input writes and those it must keep, as the weighing documents have them;
// DONGJ without the sludge field.
store::TableDef weighingTable(const QString &name, bool slug)
{
    // docuno takes ten characters: eight for the date and two for the number within the day, as in
    // 2026122603.
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),      FieldDef::character("msx", 3),
                      FieldDef::numeric("sno", 4),       FieldDef::character("type", 30), FieldDef::character("cno", 10),
                      FieldDef::character("ti", 5),      FieldDef::numeric("hon", 1),    FieldDef::numeric("bp", 1),
                      FieldDef::character("man", 20),    FieldDef::numeric("m3", 6, 2),  FieldDef::numeric("go4", 8, 1),
                      FieldDef::numeric("ae5", 7, 2)};
    // Left out for the DONGJ shape, so that the input also runs against a table that lacks the
    // field.
    if (slug)
        f << FieldDef::numeric("slug", 4, 1);
    for (const char *p : {"ps", "pg"})
        for (int i = 1; i <= 3; ++i)
            f << FieldDef::numeric(QStringLiteral("%1%2").arg(QLatin1String(p)).arg(i), 5, 1);
    // Gives both directions of each pair, s1g1 to s3g3 and g1s1 to g3s3, eighteen fields in all.
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            f << FieldDef::numeric(QStringLiteral("s%1g%2").arg(a).arg(b), 5, 1)
              << FieldDef::numeric(QStringLiteral("g%1s%2").arg(a).arg(b), 5, 1);
    for (const char *w : {"go1", "go2", "go3", "sa1", "sa2", "sa3", "ce1", "ce2", "ce3", "ce4", "wa1", "wa2", "ae1", "ae2",
                          "ae3", "ae4"})
        f << FieldDef::numeric(w, 8, 2);
    return documents::testTable(name, f);
}

// One batch record. Only time, truck, c1 and sms4 vary, so a test can tell a value taken from the
// first row, a sum, and a value taken from the last row apart.
QVariantMap batchRow(const char *time, const char *cno, double c1, double sms4)
{
    // The blanks around type and cno are deliberate, as the weighing row is compared after
    // trimming. g1 of 3000 in two rows gives go1 6000, while g3 of 1 in each is expected to end as
    // go3 0, not 2.
    return {{"date", kDay}, {"time", time}, {"sno", "12"},  {"type", " 25-24-150"}, {"cno", cno},
            {"m3", 3},      {"g1", 3000},   {"g2", 1000},   {"g3", 1},              {"s1", 700},
            {"s2", 100},    {"c1", c1},     {"c4", 30},     {"w1", 160},            {"w2", 10},
            {"ad1", 2.5},   {"ad4", 0.1},   {"sms1", 4.5},  {"smg1", 1.5},          {"s1g1", 2.0},
            {"g1s1", 8.0},  {"sms4", sms4}};
}

class BatchImportFixture : public ::testing::Test {
protected:
    // The shell takes ownership of the new prompter; told is only a borrowed pointer for reading
    // the texts, and previous keeps the one that was replaced.
    void SetUp() override { previous = shell::setPrompter(std::unique_ptr<shell::Prompter>(told = new Told)); }
    void TearDown() override
    {
        // The earlier prompter goes back first, so later tests do not talk to this fixture's one;
        // told must not be used after this.
        shell::setPrompter(std::move(previous));
        program.reset();
    }

    // Opens `name` in slot 1 with rows numbered `numbers` (the last current, holding msx 003,
    // bp 2, the tester and go4), and the day's batch records with rows `ticked` ticked.
    store::Cursor &prepare(const QString &name, bool slug, const QStringList &numbers, std::initializer_list<int> ticked)
    {
        store::Session &s = shell::session();
        store::Database &kdbf = s.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        kdbf.ensureTable(weighingTable(name, slug));
        store::Cursor &work = s.open(documents::kWorkSlot, kdbf, name, name, store::Buffering::Table);
        for (const QString &n : numbers) {
            work.append();
            work.setValue(u"docuno", n);
            work.setValue(u"tdate", kDay);
            work.setValue(u"msx", QStringLiteral("003"));
            work.setValue(u"bp", 2);
            work.setValue(u"man", QStringLiteral("김시험"));
            work.setValue(u"go4", 55.0);
            work.setValue(u"ae5", 1.25);
        }
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(work.commit().ok());
        work.refresh();
        // The input copies the current row, so the cursor has to stand on the last one. With no
        // numbers given the table stays empty and there is no row to copy.
        work.last();
        // A test may call prepare more than once; the slot is released before the batch table is
        // written anew.
        if (s.isOpen(documents::kBatchWorkSlot))
            s.close(documents::kBatchWorkSlot);
        // Written out of time order on purpose: 0822, 0815, 0900. Ordered by time, position 0 is
        // 0815 with c1 1050, position 1 is 0822 with 1049.5, and position 2 is 0900.
        documents::writeBatchWorkTable(s, dir.path(),
                                       {batchRow("0822", " 77 ", 1049.5, 2.5), batchRow("0815", " 12 ", 1050, 1.0),
                                        batchRow("0900", "34", 900, 3.0)});
        store::Cursor &batches =
            s.open(documents::kBatchWorkSlot, documents::kBatchWorkTable, documents::kBatchWorkTable, documents::kBatchWorkTable);
        batches.setOrder(store::Order::byFields({QStringLiteral("time")}));
        // The numbers in ticked are positions in time order, not the order of writing, so {0, 1}
        // ticks 0815 and 0822.
        int row = 0;
        for (bool on = batches.first(); on; on = batches.next(), ++row)
            if (std::find(ticked.begin(), ticked.end(), row) != ticked.end())
                batches.setValue(u"chk", true);
        documents::saveTable(batches);
        pv().현레코드위치3 = double(batches.recnoAt(0));
        // Opening the batch table comes after the work table, so the work slot is selected again
        // before the input runs.
        s.select(documents::kWorkSlot);
        pv().finame = name;
        return work;
    }
    // Counts by walking the open batch cursor, which leaves it past the last row.
    int ticks()
    {
        store::Cursor &b = shell::session().slot(documents::kBatchWorkSlot);
        int n = 0;
        for (bool on = b.first(); on; on = b.next())
            n += b.value(u"chk").toBool();
        return n;
    }

    // Declared before program, which is built from its path; members are destroyed in reverse, so
    // the folder outlives it.
    TempFolder dir;
    std::unique_ptr<ProgramFolder> program = std::make_unique<ProgramFolder>(dir.path());
    Told *told = nullptr;
    std::unique_ptr<shell::Prompter> previous;
};

}  // namespace

// The example: two ticked rows at 0815 and 0822 on a day holding two rows: number 03, the
// first row's time, truck and settings, the sums, the last row's sludge; the copied row's
// series, line, tester, go4 and ae5 kept.
TEST_F(BatchImportFixture, TwoTrucksBecomeTheDaysThirdRow)
{
    store::Cursor &work = prepare(QStringLiteral("DONG"), true, {"2026122601", "2026122602"}, {0, 1});
    const int before = work.count();
    // The date passed is the first of the month, while the row is expected under the 26th: the day
    // must come from the batch rows, not from this argument.
    weighing::동하중데이타입력(shell::session(), QDate(2026, 12, 1));
    ASSERT_EQ(work.count(), before + 1);
    EXPECT_EQ(told->told, QStringList{QStringLiteral(" 데이타 입력 완료!")});
    EXPECT_EQ(work.text(u"docuno").trimmed(), QStringLiteral("2026122603"));
    EXPECT_EQ(qint64(pv().현레코드위치.number()), work.recno());
    EXPECT_EQ(work.date(u"tdate"), kDay);
    EXPECT_EQ(work.text(u"ti"), QStringLiteral("08:15"));
    EXPECT_EQ(work.text(u"cno").trimmed(), QStringLiteral("12"));
    EXPECT_EQ(work.text(u"type").trimmed(), QStringLiteral("25-24-150"));
    // 1050 from 0815 plus 1049.5 from 0822.
    EXPECT_EQ(work.number(u"ce1"), 2099.5);
    EXPECT_EQ(work.number(u"m3"), 6);
    EXPECT_EQ(work.number(u"go1"), 6000);
    EXPECT_EQ(work.number(u"go3"), 0);
    EXPECT_EQ(work.number(u"ae4"), 0.2);
    EXPECT_EQ(work.number(u"hon"), 1);
    // The 0822 row's sms4; the 0815 row has 1.0, and a sum would give 3.5.
    EXPECT_EQ(work.number(u"slug"), 2.5);
    EXPECT_EQ(pv().sslug.number(), 2.5);
    EXPECT_EQ(work.number(u"ps1"), 4.5);
    EXPECT_EQ(work.number(u"pg1"), 1.5);
    // The batch field s1g1 arrives in s2g3, and g1s1 in g3s1; the indices are not carried over
    // unchanged.
    EXPECT_EQ(work.number(u"s2g3"), 2.0);
    EXPECT_EQ(work.number(u"g3s1"), 8.0);
    EXPECT_EQ(work.text(u"msx").trimmed(), QStringLiteral("003"));
    EXPECT_EQ(work.number(u"bp"), 2);
    EXPECT_EQ(work.text(u"man").trimmed(), QStringLiteral("김시험"));
    EXPECT_EQ(work.number(u"go4"), 55);
    EXPECT_EQ(work.number(u"ae5"), 1.25);
    EXPECT_EQ(ticks(), 0);
    // A second run without new ticks adds nothing.
    weighing::동하중데이타입력(shell::session(), kDay);
    EXPECT_EQ(work.count(), before + 1);
}

// The number of the new row by the day's rows: a deleted document, a multi-row document.
TEST_F(BatchImportFixture, NumberAboveTheDaysRows)
{
    // A null deleted means that no row is removed before the input runs.
    const struct {
        const char *name;
        QStringList rows;
        const char *deleted;
        const char *expected;
    } cases[] = {
        {"first of the day", {}, nullptr, "2026122601"},
        {"after 02 was deleted the count names 03, which is held", {"2026122601", "2026122602", "2026122603"},
         "2026122602", "2026122604"},
        {"a document of two rows counts twice", {"2026122601", "2026122601"}, nullptr, "2026122603"},
        {"another day's rows do not count", {"2026122501", "2026122502"}, nullptr, "2026122601"},
    };
    int i = 0;
    for (const auto &c : cases) {
        // Each case gets its own table, since the database folder is shared within the test and
        // rows of an earlier case would change the count.
        const QString table = QStringLiteral("DONGJ%1").arg(i++);
        store::Cursor &work = prepare(table, false, c.rows, {1});
        if (c.deleted) {
            for (int r = 0; r < work.count(); ++r)
                if (work.valueOf(work.recnoAt(r), u"docuno").toString().trimmed() == QLatin1String(c.deleted)) {
                    // remove works on the current row, so the cursor moves there first; the loop
                    // then stops, as the positions may have shifted.
                    work.go(work.recnoAt(r));
                    work.remove();
                    break;
                }
            // The work table is buffered, so the deletion is committed and reread before the input
            // counts the day's rows.
            ASSERT_TRUE(work.commit().ok());
            work.refresh();
            work.last();
        }
        weighing::동하중데이타입력(shell::session(), kDay);
        EXPECT_EQ(work.text(u"docuno").trimmed(), QString::fromLatin1(c.expected)) << c.name;
        EXPECT_FALSE(work.hasField(u"slug"));
        // Only position 1, the 0822 row, is ticked, so the sum is its c1 alone.
        EXPECT_EQ(work.number(u"ce1"), 1049.5) << c.name;
    }
}

TEST_F(BatchImportFixture, AFullDayOrARefusedLockAddsNothing)
{
    // Numbers 01 to 99, zero-padded, use up the two digits left for the day.
    QStringList full;
    for (int i = 1; i <= 99; ++i)
        full << QStringLiteral("20261226%1").arg(i, 2, 10, QLatin1Char('0'));
    store::Cursor &work = prepare(QStringLiteral("DONG"), true, full, {0});
    weighing::동하중데이타입력(shell::session(), kDay);
    EXPECT_EQ(work.count(), 99);
    ASSERT_EQ(told->told.size(), 1);
    EXPECT_TRUE(told->told.last().contains(QStringLiteral("99")));
    // The tick is cleared even though no row was added, so a retry needs the row ticked again.
    EXPECT_EQ(ticks(), 0);

    store::Cursor &day = prepare(QStringLiteral("DONGJ"), false, {"2026122601"}, {0, 2});
    // A second handle on the same database holds the write lock, so the input's own write is
    // refused.
    auto other = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    weighing::동하중데이타입력(shell::session(), kDay);
    // Frees the lock, so the last run below adds nothing for want of ticks and not because of the
    // lock.
    other->backend().rollback();
    EXPECT_EQ(day.count(), 1);
    EXPECT_TRUE(told->told.last().startsWith(QStringLiteral("저장 대기")));
    EXPECT_EQ(ticks(), 0);
    // The cursor is back on the existing row, with no half-made new row left in the buffer.
    EXPECT_EQ(day.text(u"docuno").trimmed(), QStringLiteral("2026122601"));

    told->told.clear();
    weighing::동하중데이타입력(shell::session(), kDay);  // no tick: nothing, nothing told
    EXPECT_EQ(day.count(), 1);
    EXPECT_TRUE(told->told.isEmpty());
}
