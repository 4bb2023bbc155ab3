// The document grid over a table larger than the cursor's window: the row count and the
// painted cells are those of the whole order, wherever the grid looks, and follow the
// change notice. The editable grid's delete-mark column: marks stay on their records.
#include "documents/DocumentGridModel.h"
#include "documents/EditableGridModel.h"
#include "platform/store/store.h"
#include "test_support.h"

#include <QColor>

using namespace vmz;
using store::Buffering;
using store::Cursor;
using store::FieldDef;

namespace {

class GridModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousWindow_ = Cursor::windowRows();
        Cursor::setWindowRows(4);
        db = store::Database::open(folder.path(), "ZNQC_KDBF", store::OpenMode::CreateIfMissing);
        db->createTable(store::TableDef("DOCS", {FieldDef::character("docuno", 10), FieldDef::numeric("qty", 6, 1)},
                                        {store::Order::byFields({"docuno"}, true, "docno")}));
        add(db, 30);
    }
    void TearDown() override { Cursor::setWindowRows(previousWindow_); }

    // Rows numbered down from the end, so that record order and document order differ.
    static void add(const std::shared_ptr<store::Database> &to, int n, int from = 0)
    {
        Cursor c(to, "DOCS", {}, Buffering::Table);
        for (int i = from; i < from + n; ++i) {
            c.append();
            c.setValue(u"docuno", QStringLiteral("20160101%1").arg(99 - i, 2, 10, QChar(u'0')));
            c.setValue(u"qty", i + 0.5);
        }
        ASSERT_TRUE(c.commit().ok());
    }

    QString cell(documents::DocumentGridModel &m, int row, int column)
    {
        return m.data(m.index(row, column), Qt::DisplayRole).toString();
    }

    vmz::test::TempFolder folder;
    std::shared_ptr<store::Database> db;
    int previousWindow_ = 0;
};

TEST_F(GridModel, CountsAndPaintsTheWholeOrderThroughSmallWindows)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    c.setOrder(u"docno");
    c.last();
    documents::DocumentGridModel m;
    m.bind(&c, {{QStringLiteral("번호"), QStringLiteral("docuno")}, {QStringLiteral("양"), QStringLiteral("qty")}});
    ASSERT_EQ(m.rowCount(), 30);
    // Painted from the bottom (where the form stands), then the top, then the middle.
    for (int row : {29, 28, 25, 0, 1, 2, 14, 15, 13, 29}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(m, row, 0), QStringLiteral("20160101%1").arg(70 + row));
        EXPECT_EQ(cell(m, row, 1), QString::number(29 - row + 0.5, 'f', 1));
    }
    EXPECT_EQ(cell(m, 30, 0), QString());

    // Another workstation adds rows; after the change notice the grid shows them.
    add(store::Database::open(folder.path(), "ZNQC_KDBF"), 5, 30);
    EXPECT_EQ(m.rowCount(), 30);
    ASSERT_TRUE(c.refreshIfChanged());
    m.rowsReread();
    ASSERT_EQ(m.rowCount(), 35);
    EXPECT_EQ(cell(m, 0, 0), QStringLiteral("2016010165"));
    EXPECT_EQ(cell(m, 34, 0), QStringLiteral("2016010199"));

    // A pending new row is painted last, pale yellow.
    c.append();
    ASSERT_EQ(m.rowCount(), 36);
    EXPECT_EQ(cell(m, 35, 0), QString());
    EXPECT_EQ(m.data(m.index(35, 0), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
}

TEST_F(GridModel, DeleteMarksStayOnTheirRecordsAndOnlyMark)
{
    Cursor c(db, "DOCS", {}, Buffering::Table);
    c.setOrder(u"docno");
    documents::EditableGridModel m;
    m.bind(&c, {{QStringLiteral("번호"), QStringLiteral("docuno")}, {QStringLiteral("양"), QStringLiteral("qty")}});
    ASSERT_EQ(m.columnCount(), 2);
    m.setDeleteMarkColumn(true);
    ASSERT_EQ(m.columnCount(), 3);
    const QModelIndex mark = m.index(3, 2);
    EXPECT_TRUE(m.flags(mark) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.flags(mark) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(3, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(m.data(mark, Qt::DisplayRole), QVariant());
    EXPECT_EQ(m.data(mark, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Only the check role toggles a mark; typed text in the mark column writes nothing.
    EXPECT_FALSE(m.setData(mark, QStringLiteral("x"), Qt::EditRole));

    // Rows beyond the cursor's first window are marked as well; the list is ascending.
    for (int row : {20, 3, 29})
        ASSERT_TRUE(m.setData(m.index(row, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(m.markedRows(), (QList<int>{3, 20, 29}));
    ASSERT_TRUE(m.setData(m.index(29, 2), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(m.markedRows(), (QList<int>{3, 20}));
    EXPECT_FALSE(c.hasPending());

    // A row above a marked one goes: the mark stays on its record, one place higher.
    const QString marked = cell(m, 20, 0);
    ASSERT_TRUE(c.goPosition(0));
    c.remove();
    m.rowsReread();
    EXPECT_EQ(m.markedRows(), (QList<int>{2, 19}));
    EXPECT_EQ(cell(m, 19, 0), marked);
    EXPECT_EQ(m.data(m.index(19, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));

    m.clearMarks();
    EXPECT_TRUE(m.markedRows().isEmpty());

    // Another cursor's record numbers mean other rows: binding it drops the marks.
    ASSERT_TRUE(m.setData(m.index(5, 2), Qt::Checked, Qt::CheckStateRole));
    Cursor other(db, "DOCS", {}, Buffering::Table);
    m.bind(&other, {{QStringLiteral("번호"), QStringLiteral("docuno")}});
    EXPECT_TRUE(m.markedRows().isEmpty());

    m.setDeleteMarkColumn(false);
    EXPECT_EQ(m.columnCount(), 1);
    EXPECT_FALSE(m.setData(m.index(5, 1), Qt::Checked, Qt::CheckStateRole));
}

}  // namespace
