// The older past-results list over small tables made in the test: which title gives which
// query, the customer column by CP949 bytes, the window browse2 driven offscreen, the re-sort
// of the open table and the web-address opener with a recording opener in its place.
#include "documents/list_data.h"
#include "drafts/past_results_drafts.h"
#include "modal_driver.h"
#include "platform/store/store.h"
#include "recording_prompter.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>

namespace vmz::test {
namespace {

using documents::PastResultsTitles;
using shell::pv;
using store::FieldDef;

// Titles match by the text they contain, so words around a known title do no harm, but blanks
// inside it count: the fine-aggregate grading title finds its query only with its trailing blank.
TEST(DraftPastResults, TitlesChooseTheirQuery)
{
    const auto older = [](const char *title) {
        return documents::pastResultsQuery(QString::fromUtf8(title), PastResultsTitles::Older);
    };
    // Gives the fields of columns four and five as one string. An unknown title gives an empty
    // string, while a slash with nothing after it means a fifth column that is absent or has no
    // field. The sand chloride query is of the second kind: yumave1 is followed by a column whose
    // source is Zero. A query must have at least four columns for this to be read.
    const auto firstResult = [](const documents::PastResultsQuery *q) {
        if (!q)
            return QString();
        return q->columns[3].field + u'/' + (q->columns.size() > 4 ? q->columns[4].field : QString());
    };
    const struct {
        const char *title;
        const char *columns;  // the fourth and fifth column's fields, "" for no query
    } cases[] = {
        {"잔 골 재 안 정 성 시 험", "hapbu/anjung"},  // holds "골 재 안 정 성 시 험"
        {"골 재 안 정 성 시 험", "hapbu/anjung"},
        {"잔 골 재 입 도 시 험", ""},  // without its last blank
        {"잔 골 재 입 도 시 험 ", "nap/"},
        {"2026년 굵은골재입도시험 성적", "nap/"},
        {"모 래 염 화 물 시 험", "yumave1/"},
        {"중간검사 성적서", "air/sl"},
        {"관리도 압축강도 데이타", "s281/s282"},
        {"시험 아님", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(firstResult(older(c.title)), QString::fromUtf8(c.columns)) << c.title;
    EXPECT_EQ(documents::pastResultsQuery(QStringLiteral("모 래 염 화 물 시 험")), nullptr)
        << "the popup does not know the sand chloride test";
    const documents::PastResultsQuery *yum = older("모 래 염 화 물 시 험");
    ASSERT_TRUE(yum);
    EXPECT_EQ(yum->columns.last().source, documents::PastResultsColumn::Source::CustomerBytes);
    EXPECT_EQ(yum->columns[4].source, documents::PastResultsColumn::Source::Zero);
}

// CP949 stores a Hangul syllable in two bytes and an ASCII letter in one, and every result is 20
// bytes wide. Short names are padded on the left and long ones keep their end. In the fourth case
// 21 bytes are one too many; dropping 가 whole leaves 19, so one blank is put in front.
TEST(DraftPastResults, CustomerInTwentyBytes)
{
    const struct {
        const char *nap;
        const char *shown;
    } cases[] = {
        {"대 한 건 설", "            대한건설"},          // blanks removed, 8 bytes behind 12 blanks
        {"가나다라마바사아자차", "가나다라마바사아자차"},   // exactly 20 bytes
        {"가나다라마바사아자차카", "나다라마바사아자차카"}, // 22 bytes lose the first 2
        {"가나다라마바사아자차a", " 나다라마바사아자차a"}, // the cut would halve 가: it goes whole
        {"ABC", "                 ABC"},
        {"", "                    "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(documents::customerSourceText(QString::fromUtf8(c.nap)), QString::fromUtf8(c.shown)) << c.nap;
}

// The session and the public variables outlive a test, so SetUp resets the variables and TearDown
// closes the session. YUM stays open in slot 1 as the work table, while CUNIT is filled through a
// local cursor and left for the query to read.
class DraftList : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::Session &s = shell::session();
        pv().reset();
        db = &s.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        db->createTable(store::TableDef(QStringLiteral("YUM"),
                                        {FieldDef::character("docuno", 10), FieldDef::character("tno", 20),
                                         FieldDef::date("tdate"), FieldDef::numeric("yumave1", 6, 3),
                                         FieldDef::character("nap", 40)}));
        db->createTable(store::TableDef(
            QStringLiteral("CUNIT"), {FieldDef::character("docuno", 10), FieldDef::character("tno", 20), FieldDef::date("tdate"),
                                      FieldDef::numeric("air", 5, 1), FieldDef::numeric("sl", 5, 1),
                                      FieldDef::numeric("ave", 6, 3), FieldDef::numeric("on", 5, 1)}));
        store::Cursor &yum = s.open(1, *db, QStringLiteral("YUM"), QStringLiteral("YUM"), store::Buffering::Table);
        // Stored in the order 3, 1, 2 by the last digit, which is neither number nor customer
        // order, so an unsorted list can be told from a sorted one. The second row is dated the
        // 21st although its number reads as the 20th.
        const struct {
            const char *docuno, *nap;
            QDate date;
        } rows[] = {{"2026122003", "한국 레미콘", QDate(2026, 12, 20)},
                    {"2026122001", "가나건설", QDate(2026, 12, 21)},
                    {"2026122002", "다라", QDate(2026, 12, 20)}};
        for (const auto &r : rows) {
            yum.append();
            yum.setValue(u"docuno", QString::fromUtf8(r.docuno));
            yum.setValue(u"nap", QString::fromUtf8(r.nap));
            yum.setValue(u"tdate", r.date);
            yum.setValue(u"yumave1", 0.012);
        }
        ASSERT_TRUE(yum.commit().ok());
        store::Cursor cunit(s.databasePtr(u"ZNQC_KDBF"), QStringLiteral("CUNIT"));
        // Two rows dated the 20th and one dated the 21st give a different count for each test date
        // the work table can stand on.
        for (const auto &[number, date, air] : {std::tuple{"2026122001", QDate(2026, 12, 20), 4.5},
                                                std::tuple{"2026122101", QDate(2026, 12, 21), 5.0},
                                                std::tuple{"2026122002", QDate(2026, 12, 20), 4.0}}) {
            cunit.append();
            cunit.setValue(u"docuno", QString::fromUtf8(number));
            cunit.setValue(u"tdate", date);
            cunit.setValue(u"air", air);
        }
        ASSERT_TRUE(cunit.commit().ok());
        // Leaves the work table selected and on its first stored row, 2026122003, which is the
        // starting position for the tests.
        s.select(1);
        yum.first();
        pv().finame = QStringLiteral("YUM");
    }
    void TearDown() override
    {
        // Closes the tables before the folder member that holds their files is destroyed.
        shell::closeSession();
        pv().reset();
    }
    store::Cursor &work() { return shell::session().slot(1); }

    // Runs list_data1 with the window's grid read and closed by its 종료.
    QList<QStringList> listed(const QString &title)
    {
        QList<QStringList> out;
        // The handler has to be in place before list_data1 is called, because that call returns
        // only after the modal window closes. It reads the whole grid first and closes the window
        // last.
        whenModal([&out](QDialog *window) {
            EXPECT_EQ(window->objectName(), QStringLiteral("browse2"));
            EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
            EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            auto *grid = window->findChild<QTableView *>(QStringLiteral("_grid1"));
            QStringList header;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                header << grid->model()->headerData(c, Qt::Horizontal).toString();
            // The header is entry 0, so a list of n rows gives n + 1 entries and the first data
            // row is entry 1.
            out << header;
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                QStringList row;
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    row << grid->model()->index(r, c).data().toString();
                out << row;
            }
            // The window must survive this button. If it closed here, the click on Command2 below
            // would no longer be what ends the modal call.
            window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();  // does nothing
            EXPECT_TRUE(window->isVisible());
            window->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        });
        drafts::list_data1(shell::session(), title);
        return out;
    }

    TempFolder folder;
    store::Database *db = nullptr;
    // Declared before prompts, which holds its address, so that it is destroyed after it.
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
};

// The empty-window check is made only while lisaData holds no columns. Its content outlives a
// single call, which the check on the unknown title further down relies on, so a test run earlier
// in the same process may already have filled it.
TEST_F(DraftList, TheWindowListsTheQueryAndReturnsToTheDocument)
{
    // Before any query the window is empty.
    if (drafts::lisaData().columns.isEmpty())
        EXPECT_EQ(listed(QStringLiteral("시험 아님")), QList<QStringList>{QStringList{}});

    // The work table stands on 2026122003 at this point, so ending on 2026122002 shows that
    // closing the window moved it.
    pv().ddocuno = QStringLiteral("2026122002");
    const QList<QStringList> yum = listed(QStringLiteral("모 래 염 화 물 시 험"));
    ASSERT_EQ(yum.size(), 4);
    EXPECT_EQ(yum[0], QStringList({"서류번호", "로트번호", "검사일자", "결과값1", "결과값2", "납품처"}));
    EXPECT_EQ(yum[1][0], QStringLiteral("2026122003")) << "no order: as stored";
    // The blank inside the name is removed, leaving five syllables or 10 bytes, so 10 blanks stand
    // in front to reach 20.
    EXPECT_EQ(yum[1][5], QString(10, u' ') + QStringLiteral("한국레미콘"));
    EXPECT_EQ(yum[1][4], QStringLiteral("0"));
    EXPECT_EQ(work().text(u"docuno").trimmed(), QStringLiteral("2026122002")) << "종료 goes to ddocuno";
    EXPECT_EQ(shell::session().selected(), 1);
    EXPECT_TRUE(shell::session().isOpen(1)) << "it closes no table";

    // A title no query knows keeps the last rows.
    EXPECT_EQ(listed(QStringLiteral("시험 아님")).size(), 4);

    // The fresh-concrete rows of the work form's test date only.
    for (const auto &[at, rows] : {std::pair{"2026122003", 2}, std::pair{"2026122001", 1}}) {
        // The query takes its date from the row the work table stands on. 2026122003 is dated the
        // 20th and finds two rows; 2026122001 is dated the 21st and finds one, although its number
        // begins with 20261220. So the tdate field decides and not the digits of the number.
        work().locateWhere([&](const store::Cursor &c) { return c.text(u"docuno").trimmed() == QLatin1String(at); });
        // Kept equal to the located row, because closing the window goes to ddocuno.
        pv().ddocuno = QString::fromUtf8(at);
        const QList<QStringList> cunit = listed(QStringLiteral("중간검사 성적서"));
        EXPECT_EQ(cunit.size() - 1, rows) << at;
        EXPECT_EQ(cunit[0].size(), 7);
    }
}

TEST_F(DraftList, SortByNumberOrCustomer)
{
    pv().ddocuno = QStringLiteral("2026122003");
    drafts::sort_doc(shell::session(), QStringLiteral("nap"));
    // The document was first in stored order and is last by customer, so sort_doc has to find it
    // again after the rows have moved.
    EXPECT_EQ(work().text(u"docuno").trimmed(), QStringLiteral("2026122003")) << "back on the current document";
    QStringList order;
    for (bool on = work().first(); on; on = work().next())
        order << work().text(u"nap").trimmed();
    EXPECT_EQ(order, QStringList({"가나건설", "다라", "한국 레미콘"}));

    drafts::sort_doc(shell::session(), QStringLiteral("docuno"));
    order.clear();
    for (bool on = work().first(); on; on = work().next())
        order << work().text(u"docuno").trimmed();
    EXPECT_EQ(order, QStringList({"2026122001", "2026122002", "2026122003"}));

    pv().finame = QStringLiteral("pyo1");
    drafts::sort_doc(shell::session(), QStringLiteral("nap"));
    work().first();
    EXPECT_EQ(work().text(u"docuno").trimmed(), QStringLiteral("2026122001")) << "PYO1 keeps its order";
}

TEST_F(DraftList, WebAddresses)
{
    QList<QUrl> opened;
    // The opener is shared state behind a reference. The old one is kept and put back at the end,
    // because the recording opener refers to the local list and must not be called after that list
    // is gone.
    const auto previous = drafts::urlOpener();
    drafts::urlOpener() = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    const struct {
        const char *typed;
        const char *opened;  // nullptr: refused
    } cases[] = {
        {"  naver.com ", "http://www.naver.com/"},
        {"kr.yahoo.com", "http://kr.yahoo.com/"},
        {"KR.yahoo.com", "http://www.KR.yahoo.com/"},
        {"naver com", nullptr},
        {"a<b>c", nullptr},
    };
    for (const auto &c : cases) {
        opened.clear();
        prompter.messages.clear();
        EXPECT_EQ(drafts::intnet(QString::fromUtf8(c.typed)), c.opened != nullptr) << c.typed;
        if (c.opened) {
            ASSERT_EQ(opened.size(), 1) << c.typed;
            EXPECT_EQ(opened[0].toString(), QString::fromUtf8(c.opened).toLower()) << c.typed;
            EXPECT_TRUE(prompter.messages.isEmpty());
        } else {
            // A refusal must leave the opener uncalled and show exactly one message; both lists
            // are cleared for each case, so the counts belong to this address alone.
            EXPECT_TRUE(opened.isEmpty()) << c.typed;
            EXPECT_EQ(prompter.messages.size(), 1) << c.typed;
        }
    }
    // intnetAddress only builds the text and refuses nothing, so an empty entry still gets its
    // prefix and closing slash.
    EXPECT_EQ(drafts::intnetAddress(QString()), QStringLiteral("http://www./"));
    drafts::urlOpener() = previous;
}

}  // namespace
}  // namespace vmz::test
