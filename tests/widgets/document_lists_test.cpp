// The older library's document lists: their columns by table name (a table of cases), and
// data_show2 / data_show on the host's own grid, moved by clicks as a user moves them.
#include "documents/LotList.h"
#include "documents/DocumentGridModel.h"
#include "library_host.h"
#include "widgets/DocumentList.h"
#include "widgets/document_list_columns.h"

#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;

namespace {

QStringList shown(const QList<documents::GridColumn> &columns)
{
    QStringList out;
    for (const auto &c : columns)
        out << c.header + u':' + c.field;
    return out;
}

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromUtf8(i);
    return out;
}

}  // namespace

TEST(DocumentListColumns, ByTableName)
{
    const QStringList base = list({"docuno", "tdate", "nap"});
    struct Case {
        const char *name;
        ListKind kind;
        const char *finame;
        QStringList fields;
        QStringList expected;
    };
    const Case cases[] = {
        {"control chart, busy list", ListKind::Busy, "XRSCHART1", base,
         list({"구분:USE_CHK", "서류번호:docuno", "품질특성:pj", "검사특성:gy", "기간(시작일):gg1", "기간(종료일):gg2"})},
        {"control chart, plain list", ListKind::Plain, "XRSCHART1", base,
         list({"서류번호:docuno", "품질특성:pj", "검사특성:gy", "기간(시작일):gg1", "기간(종료일):gg2"})},
        {"NASATEST inside the name, plain list", ListKind::Plain, "ANASATEST", list({"docuno", "type"}),
         list({"서류번호:docuno", "시험일자:tdate", "규격명:type"})},
        {"NASATEST inside the name, busy list", ListKind::Busy, "ANASATEST", list({"docuno", "type"}),
         list({"구분:USE_CHK", "서류번호:docuno", "납 품 처:nap", "규  격:type", "시험일자:tdate"})},
        {"JUNG shows the test date twice", ListKind::Busy, "JUNG", base,
         list({"구분:USE_CHK", "서류번호:docuno", "시험일자:tdate", "시험자:man", "시험일자:tdate"})},
        {"IPTEST's customer column has no field", ListKind::Busy, "IPTEST", base,
         list({"구분:USE_CHK", "서류번호:docuno", "시험일자:tdate", "규 격 명:", "납 품 처:"})},
        {"DONG, busy list", ListKind::Busy, "DONGJ", base,
         list({"구분:USE_CHK", "서류번호:docuno", "로트번호:tno", "규 격 명:type", "시험자:man"})},
        {"DONG, plain list", ListKind::Plain, "DONGJ", list({"docuno", "AGG", "TYPE"}),
         list({"서류번호:docuno", "납 품 처:nap", "시험일자:tdate", "규  격:type"})},
        {"agg first on a listed name", ListKind::Busy, "WASH", list({"docuno", "agg", "type"}),
         list({"구분:USE_CHK", "서류번호:docuno", "납 품 처:nap", "규  격:type", "시험일자:tdate"})},
        {"agg first elsewhere", ListKind::Busy, "GRADE5", list({"docuno", "agg", "type"}),
         list({"구분:USE_CHK", "서류번호:docuno", "납 품 처:nap", "규  격:agg", "시험일자:tdate"})},
        {"BAEHAP's agg is type only in the busy list", ListKind::Plain, "BAEHAP", list({"agg"}),
         list({"서류번호:docuno", "납 품 처:nap", "시험일자:tdate", "규  격:agg"})},
        {"BAEHAPSU, plain list", ListKind::Plain, "BAEHAPSU", list({"agg"}),
         list({"서류번호:docuno", "납 품 처:nap", "작성일자:jdate", "규  격:type"})},
        {"type first", ListKind::Plain, "GRADE5", list({"type", "agg"}),
         list({"서류번호:docuno", "납 품 처:nap", "시험일자:tdate", "규  격:type"})},
        {"neither type nor agg", ListKind::Plain, "GRADE5", base,
         list({"서류번호:docuno", "납 품 처:nap", "시험일자:tdate", "규 격 명:"})},
        {"RCHK, plain list", ListKind::Plain, "RCHK2", base,
         list({"서류번호:docuno", "납 품 처:nap", "채취일자:cdate", "규 격 명:"})},
        {"MTRUCK, plain list", ListKind::Plain, "MTRUCK", base,
         list({"서류번호:docuno", "차 번 호:t", "시험일자:tdate", "규 격 명:"})},
        {"CMPT's date captions differ", ListKind::Plain, "CMPT", base,
         list({"서류번호:docuno", "종    류:jong", "로트번호:tno", "공시체제작일:tdate"})},
        {"GONGJUNG, plain list", ListKind::Plain, "GONGJUNG", base,
         list({"서류번호:docuno", "시험일자:tdate", "납 품 처:nap1", "규 격 명:"})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown(documentListColumns(c.kind, QString::fromUtf8(c.finame), c.fields)), c.expected) << c.name;
}

namespace {

QVariantMap numbered(const char *number, int busy = 0)
{
    return {{QStringLiteral("docuno"), QString::fromUtf8(number)}, {QStringLiteral("USE_CHK"), busy},
            {QStringLiteral("nap"), QStringLiteral("가나건설")}};
}

class DocumentListTest : public LibraryTest {
protected:
    QTableView *grid() { return host->grid(); }

    // The user clicks a cell of the grid.
    void clickCell(int row, int column)
    {
        const QModelIndex at = grid()->model()->index(row, column);
        grid()->scrollTo(at);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(at).center());
        QApplication::processEvents();
    }

    // The user types into a cell and presses Enter.
    void typeIntoCell(int row, int column, const QString &text)
    {
        clickCell(row, column);
        QTest::keyClick(grid(), Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    QString cell(int row, int column) { return grid()->model()->index(row, column).data().toString(); }
};

}  // namespace

// data_show2: its creation goes to the last document; a move leaves the row it came from
// free and recomputes and saves the row reached; a busy row stops the move with a message.
TEST_F(DocumentListTest, BusyListMovesAndStopsOnABusyRow)
{
    openHost({numbered("2026122601", 1), numbered("2026122701", 1), numbered("2026122801")});
    host->table().first();
    auto *shows = new DocumentList(ListKind::Busy, *host);
    EXPECT_EQ(grid()->objectName(), QStringLiteral("LIBHOST"));
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026122801"));
    EXPECT_EQ(shell::pv().ddocuno.text(), QStringLiteral("2026122801"));
    EXPECT_EQ(shell::pv().현레코드위치.integer(), 3);
    EXPECT_EQ(grid()->model()->columnCount(), 6);  // five and the delete marks
    EXPECT_EQ(cell(0, 0), QStringLiteral("작업중"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("      "));
    EXPECT_EQ(grid()->model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 157, 255));

    int before = host->computed;
    clickCell(1, 1);  // busy
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("다른 사람이 작업하고 있습니다!!")});
    EXPECT_EQ(shell::pv().ddocuno.text(), QStringLiteral("2026122701"));
    EXPECT_EQ(shell::pv().현레코드위치.integer(), 3);
    EXPECT_EQ(host->computed, before);

    clickCell(0, 2);  // leaving the busy row clears its mark; the row reached is busy too
    EXPECT_EQ(shell::pv().현레코드위치.integer(), 3);
    clickCell(2, 2);
    EXPECT_GT(host->computed, before);
    EXPECT_EQ(shell::pv().현레코드위치.integer(), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT docuno, USE_CHK FROM libhost ORDER BY docuno")),
              list({"2026122601|0", "2026122701|0", "2026122801|0"}));
    EXPECT_FALSE(host->table().hasPending());

    before = host->computed;
    clickCell(2, 3);  // another column of the same row recomputes again
    EXPECT_GT(host->computed, before);

    host->table().first();
    shows->create();  // the creation again returns to the last document
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026122801"));
    EXPECT_EQ(shell::pv().현레코드위치.integer(), 3);
}

// A number typed into the document-number column renumbers only when it is a valid number no
// other document holds; it sets tdate from its date.
TEST_F(DocumentListTest, TypedNumberIsCheckedAndSetsTheDate)
{
    openHost({numbered("2026122601"), numbered("2026122801")});
    new DocumentList(ListKind::Busy, *host);
    struct Case {
        const char *typed;
        bool told;
        const char *number;
    };
    const Case cases[] = {
        {"2026122601", true, "2026122801"},
        {"2026023001", true, "2026122801"},
        {"2026120305", false, "2026120305"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.messages.clear();
        typeIntoCell(1, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(!prompter.messages.isEmpty(), c.told);
        EXPECT_EQ(cell(1, 1), QString::fromUtf8(c.number));
    }
    host->table().goPosition(1);
    EXPECT_EQ(host->table().date(u"tdate"), QDate(2026, 12, 3));
}

// On a table without USE_CHK the busy column shows blanks and a move clears nothing.
TEST_F(DocumentListTest, TableWithoutBusyMark)
{
    openHost({{{QStringLiteral("docuno"), QStringLiteral("2026122601")}},
              {{QStringLiteral("docuno"), QStringLiteral("2026122801")}}},
             QStringLiteral("nobusy"), false);
    new DocumentList(ListKind::Busy, *host);
    EXPECT_EQ(cell(0, 0), QStringLiteral("      "));
    const int before = host->computed;
    clickCell(0, 1);
    EXPECT_GT(host->computed, before);
    EXPECT_EQ(doc("docuno"), QStringLiteral("2026122601"));
}

// A delete mark is asked about after the next move (how many, default No) and deleted on Yes.
TEST_F(DocumentListTest, DeleteMarksAreAskedAboutAndDeleted)
{
    openHost({numbered("2026122601"), numbered("2026122701"), numbered("2026122801")});
    new DocumentList(ListKind::Busy, *host);
    const int marks = 5;
    for (auto [answer, left] : {std::pair{documents::Answer::No, 3}, std::pair{documents::Answer::Yes, 2}}) {
        prompter.answer = answer;
        clickCell(0, marks);
        grid()->model()->setData(grid()->model()->index(0, marks), Qt::Checked, Qt::CheckStateRole);
        clickCell(2, 1);
        QApplication::processEvents();
        EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("1건(2026122601)")));
        EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM libhost")), QStringList{QString::number(left)});
    }
}

// data_show: a move recomputes; the first column's header orders the list by docuno and
// tells "1", except on PYO1.
TEST_F(DocumentListTest, PlainListOrdersByNumberOnItsHeader)
{
    for (const char *table : {"libhost", "pyo1"}) {
        SCOPED_TRACE(table);
        TearDown();
        SetUp();
        openHost({numbered("2026122801"), numbered("2026122601"), numbered("2026122701")}, QString::fromUtf8(table));
        host->table().setOrder(store::Order::recordOrder());
        new DocumentList(ListKind::Plain, *host);
        EXPECT_EQ(grid()->model()->columnCount(), 4);
        const int before = host->computed;
        clickCell(0, 1);
        EXPECT_GT(host->computed, before);
        QTest::mouseClick(grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grid()->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
        const bool orders = QByteArray(table) != "pyo1";
        EXPECT_EQ(prompter.messages, orders ? QStringList{QStringLiteral("1")} : QStringList{});
        EXPECT_EQ(cell(0, 0), orders ? QStringLiteral("2026122601") : QStringLiteral("2026122801"));
    }
}

// The lot grid of the older library over the table selected when it is made: twelve
// columns, the first four take typing into that table's buffer, the others only show their
// field (none for a field the table lacks); a row chosen moves the table's record.
TEST_F(DocumentListTest, LotGridOverTheSelectedTable)
{
    openHost({{{QStringLiteral("docuno"), QStringLiteral("2026122601")}, {QStringLiteral("tno"), QStringLiteral("L-1")},
               {QStringLiteral("man"), QStringLiteral("홍길동")}},
              {{QStringLiteral("docuno"), QStringLiteral("2026122801")}, {QStringLiteral("tno"), QStringLiteral("L-2")}}});
    session->select(1);
    documents::LotList lots(documents::LotListKind::Library, *session, host.get());
    lots.show();
    QTableWidget *g = lots.grid();
    ASSERT_EQ(g->columnCount(), 12);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral("로트번호"));
    EXPECT_EQ(g->horizontalHeaderItem(11)->text(), QStringLiteral("채취장소"));
    EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("홍길동"));
    EXPECT_FALSE(g->item(0, 8)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(g->item(0, 11)->text(), QString());  // no jangso in the table
    EXPECT_TRUE(g->item(0, 0)->flags() & Qt::ItemIsEditable);
    g->setCurrentCell(1, 2);
    EXPECT_EQ(host->table().text(u"tno").trimmed(), QStringLiteral("L-2"));
    g->item(1, 2)->setText(QStringLiteral("다라산업"));
    EXPECT_EQ(host->table().text(u"nap").trimmed(), QStringLiteral("다라산업"));
    EXPECT_TRUE(host->table().hasPending());
}
