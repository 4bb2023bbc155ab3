// The shipment and batch-weighing pages and the report forms' shipment grid, driven as real
// widgets on small test forms against the SQLite ODBC plant server.
#include "documents/BatchPage.h"
#include "documents/DateField.h"
#include "documents/ShipmentGrid.h"
#include "documents/ShipmentPage.h"
#include "documents/TestForm.h"
#include "documents/shipment_input.h"
#include "platform/text/date_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shipment_fixtures.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>

using namespace vmz;
using namespace vmz::documents;
using shell::pv;
using test::kShipDay;

namespace {

// Builds small forms around the shipment and weighing pages, feeds them from a plant server seeded
// with four orders, and compares what the grids show with what reaches the local work tables. The
// fixture resets the shared variables pv() and stores the server's handles there, where single
// tests zero them to play a lost connection. host() lays down the table and its document, opens
// the form and then adds the page; tests then start the page or click a button. Results are read
// back by SQL through stored(), so an edit that was never saved would show. Forms must go before
// the session closes.
FormSpec specOf(const QString &name)
{
    FormSpec spec;
    spec.name = name;
    spec.caption = name;
    spec.title = name;
    spec.datesFromNumber = false;  // the tests set the dates themselves
    return spec;
}

// A test form hosting one page.
template <typename Page>
class HostForm : public TestForm {
public:
    HostForm(const QString &name, store::Session &session)
        : TestForm(specOf(name), session)
    {
    }
    // Set by host() after open(), so it is null while the form itself is opening.
    Page *page = nullptr;
};

// A report form with the shipment grid, the inspection grid, the shipment date box and the
// button "현장명입력", as the mix proportion report and the strength report carry them.
class ReportForm : public TestForm {
public:
    // The functions under test receive the form and the session but none of these widgets, so the
    // object names given here are the link to them. Renaming one breaks the tests even though the
    // members still compile.
    explicit ReportForm(store::Session &session)
        : TestForm(specOf(QStringLiteral("strep")), session)
    {
        date = new QDateEdit(body());
        date->setObjectName(QStringLiteral("출하일자1"));
        date->setGeometry(10, 400, 110, 22);
        grid1 = new PlantGrid(QStringLiteral("_grid1"), body());
        grid1->setGeometry(10, 430, 480, 160);
        grid2 = new PlantGrid(QStringLiteral("_grid2"), body());
        grid2->setGeometry(500, 430, 480, 160);
        input = new QPushButton(QStringLiteral("현장명입력"), body());
        input->setObjectName(QStringLiteral("현장명입력"));
        // The lambda holds the session by reference, so the session must outlive the form. In the
        // tests the form is a local and the session a fixture member, which gives that order.
        QObject::connect(input, &QPushButton::clicked, [&session] { data_입력1(session); });
    }
    QDateEdit *date = nullptr;
    PlantGrid *grid1 = nullptr;
    PlantGrid *grid2 = nullptr;
    QPushButton *input = nullptr;
};

// Stands in for the program's question boxes. Each question is kept as "title/text", and the reply
// is yes until a test sets answer to false.
class YesPrompter final : public shell::Prompter {
public:
    QStringList asked;
    bool answer = true;
    bool askYesNo(const QString &title, const QString &text) override
    {
        asked << title + QLatin1Char('/') + text;
        return answer;
    }
    void inform(const QString &, const QString &, Icon) override {}
};

// Closes the next modal window once it is up; counts the windows closed.
void closeNextModal(int *closed)
{
    // A modal window blocks the click that opens it, so this has to be armed before the click. The
    // timer fires inside the window's own event loop, and it keeps polling every 5 ms until a
    // modal window exists.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, closed] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped before the close, so no later tick can count or close another window.
            // deleteLater() is needed because the timer is still emitting the signal that runs
            // this lambda.
            timer->stop();
            timer->deleteLater();
            ++*closed;
            w->close();
        }
    });
    timer->start();
}

}  // namespace

class PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // pv() is shared by the whole process; without the reset, positions and handles of an
        // earlier test would carry over.
        pv().reset();
        QDir::setCurrent(folder.path());
        session.setLockSettings({.retries = 2, .retrySleepMs = 1});
        gorae = &test::openCustomers(session, folder.path());
        // The code 0001 is the nap_code the input tests expect in the filled document.
        test::addCustomer(*gorae, "0001", "", "");
        kdbf = &session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        // The orders go in as 02, 01, 03, so a grid reading 01, 02, 03 proves sorting and not
        // insertion order. The fourth belongs to the next day and must stay out of the list for
        // kShipDay. The last argument is the shipped quantity: order 03 later stores 20, and order
        // 01's 400 is split into lots.
        server.order("139", kShipDay, "02", "나건설", "B현장", "15", "25-30-150", 50, 50);
        server.order("139", kShipDay, "01", "가건설", "A현장", "12", "25-24-150", 100, 400);
        server.order("139", kShipDay, "03", "다건설", "C현장", "11", "25-24-150", 30, 20);
        server.order("139", kShipDay.addDays(1), "01", "내일건설", "D현장", "9", "25-21-120", 10, 0);
        // One server plays both roles: tests cut off shipping by zeroing nhnd and the quality
        // server by zeroing nhnd1.
        pv().nhnd = server.handle();
        pv().nhnd1 = server.handle();
        pv().V_법인코드 = "139";
        pv().v_gridratio = 1.5;
        // setPrompter() takes ownership and returns the prompter installed before. The raw pointer
        // remains for reading the questions and is valid until TearDown() puts the earlier one
        // back.
        previousPrompter = shell::setPrompter(std::unique_ptr<shell::Prompter>(prompter = new YesPrompter));
    }

    void TearDown() override
    {
        // The forms work on cursors of the session, so they are destroyed before closeAll().
        forms.clear();
        shell::setPrompter(std::move(previousPrompter));
        session.closeAll();
    }

    // Creates the work table when it is missing and appends one document. A second call for the
    // same name adds another row and replaces nothing.
    void table(const QString &name, const char *docuno = "2026122601")
    {
        if (!kdbf->hasTable(name))
            kdbf->createTable(test::workTableDef(name));
        // Table buffering holds the new row back until commit(), which is why the commit below is
        // checked: without it the form would open on an empty table.
        store::Cursor c(session.databasePtr(u"ZNQC_KDBF"), name, {}, store::Buffering::Table);
        c.append();
        c.setValue(u"docuno", QString::fromUtf8(docuno));
        c.setValue(u"tdate", kShipDay);
        c.setValue(u"cdate", kShipDay);
        c.setValue(u"bp", 1);
        ASSERT_TRUE(c.commit().ok());
    }

    template <typename Page>
    HostForm<Page> &host(const QString &name)
    {
        // The order matters: the document has to be stored before open() so that the form has a
        // current row, and the page is built on the body of an open form.
        table(name);
        auto form = std::make_unique<HostForm<Page>>(name, session);
        form->open();
        form->page = new Page(session, form->body());
        form->page->move(0, 400);
        // Taken before the pointer moves into the vector. The form itself stays where it is on the
        // heap, so the reference holds while forms grows.
        auto &ref = *form;
        forms.push_back(std::move(form));
        return ref;
    }

    // Names are spliced into the SQL as plain text, so pass literals. Rows sharing a document
    // number come in _recno order, that is, in the order they were added.
    QStringList stored(const QString &table, const QString &columns)
    {
        QStringList out;
        for (const auto &r : session.fetch(QStringLiteral("SELECT %1 FROM %2 ORDER BY docuno, _recno").arg(columns, table)).rows) {
            QStringList cells;
            // Dates become keys such as 20261227, and an empty value leaves nothing between the
            // bars: a document with a number alone reads "2026122601||".
            for (const QVariant &v : r)
                cells << (v.typeId() == QMetaType::QDate ? text::dateKey(v.toDate()) : v.toString());
            out << cells.join(u'|');
        }
        return out;
    }

    static QStringList column(QAbstractItemModel *m, int col)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, col).data().toString();
        return out;
    }

    // Declared ahead of session and server. The server's file is named through folder, and
    // destruction in reverse order keeps the directory until both are gone.
    test::TempFolder folder;
    store::Session session;
    store::Cursor *gorae = nullptr;
    store::Database *kdbf = nullptr;
    test::PlantServer server{folder.file(QStringLiteral("plant.db"))};
    YesPrompter *prompter = nullptr;
    std::unique_ptr<shell::Prompter> previousPrompter;
    std::vector<std::unique_ptr<TestForm>> forms;
};

TEST_F(PageTest, ShipmentPageShowsThePlanOfTheDocumentsDay)
{
    auto &form = host<ShipmentPage>(QStringLiteral("cunit"));
    ShipmentPage &page = *form.page;
    page.start();
    QAbstractItemModel *m = page.grid()->model();
    EXPECT_EQ(page.grid()->objectName(), QStringLiteral("출하"));
    EXPECT_EQ(column(m, 1), QStringList({"01", "02", "03"}));
    EXPECT_EQ(column(m, 0).value(0), QStringLiteral("2026.12.26"));
    // The position counts from one: grid row 0 gives 1 here, and row 2 gives 3 below.
    EXPECT_EQ(pv().현레코드위치4.integer(), 1);
    EXPECT_EQ(pv().v_date.date(), kShipDay);
    EXPECT_EQ(m->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), markedRowColour());
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_TRUE(page.notice().isEmpty());
    // The form is not shown in this test, so isVisible() would be false for any button.
    // isVisibleTo() tells whether the button would appear along with the page.
    EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("Command1"))->isVisibleTo(&page));

    // Moving in the grid: the marker follows.
    page.grid()->setCurrentIndex(m->index(2, 0));
    EXPECT_EQ(pv().현레코드위치4.integer(), 3);
    EXPECT_EQ(t1_chul().current()->nap, QStringLiteral("다건설"));
    EXPECT_EQ(m->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), markedRowColour());
}

TEST_F(PageTest, ShipmentInputFillsTheDocumentFromTheChosenOrder)
{
    auto &form = host<ShipmentPage>(QStringLiteral("cunit"));
    form.page->start();
    // Row 1 is order 02. Choosing a row other than the first shows that the input follows the
    // selection.
    form.page->grid()->setCurrentIndex(form.page->grid()->model()->index(1, 0));
    form.page->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(stored("cunit", "docuno, nap_code, nap, hjang, sno, type"),
              QStringList{QStringLiteral("2026122601|0001|나건설|B현장|15|25-30-150")});
    EXPECT_FALSE(form.table().hasPending());
    EXPECT_EQ(form.table().text(u"nap"), QStringLiteral("나건설"));
}

TEST_F(PageTest, NoShippingServerGivesAnEmptyListAndANotice)
{
    // Zeroed before host(), so the page finds no connection from its construction on.
    pv().nhnd = 0;
    auto &form = host<ShipmentPage>(QStringLiteral("cunit"));
    form.page->start();
    EXPECT_EQ(form.page->grid()->model()->rowCount(), 0);
    EXPECT_EQ(form.page->notice(), QStringLiteral("출하 서버에 연결되어 있지 않습니다."));
    EXPECT_EQ(t1_chul().count(), 0);
    // "현장명입력" with no order does nothing.
    form.page->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // One row with a blank customer: the document from table() is still there, and the click
    // changed nothing in it.
    EXPECT_EQ(stored("cunit", "nap"), QStringList{QString()});
}

TEST_F(PageTest, EnteringTheDateBoxCommitsTheTestDateAndReadsThatDay)
{
    auto &form = host<ShipmentPage>(QStringLiteral("cunit"));
    form.page->start();
    DateBox *box = form.page->dateBox();
    EXPECT_EQ(box->objectName(), QStringLiteral("출하일자1"));
    box->setDateValue(kShipDay.addDays(1));  // picked in the calendar: into cdate, not yet saved
    EXPECT_TRUE(form.table().hasPending());
    // Sent by hand, since a widget on a form that is not shown does not take real focus.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box, &in);
    // specOf() turns datesFromNumber off, so the picked 27th stands although the document number
    // still begins with 20261226.
    EXPECT_EQ(stored("cunit", "tdate, cdate"), QStringList{QStringLiteral("20261227|20261227")});
    EXPECT_EQ(column(form.page->grid()->model(), 2), QStringList{QStringLiteral("내일건설")});
}

TEST_F(PageTest, BatchRegistrationOnlyOnTheFieldMixForm)
{
    auto &form = host<ShipmentPage>(QStringLiteral("nhjbhap"));
    QPushButton *button = form.page->findChild<QPushButton *>(QStringLiteral("Command1"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisibleTo(form.page));
    EXPECT_EQ(button->text(), QStringLiteral("일괄등록"));
    form.page->start();
    int closed = 0;
    // Armed first, because click() returns only after the modal window has closed.
    closeNextModal(&closed);
    button->click();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(t1x_chul().count(), 2);
    // The document's own row stays blank, and orders 03 and 02 are appended in that order under
    // the same number. Order 01 is not among them.
    EXPECT_EQ(stored("nhjbhap", "docuno, nap, type"),
              QStringList({"2026122601||", "2026122601|다건설|25-24-150", "2026122601|나건설|25-30-150"}));
}

TEST_F(PageTest, ProductInspectionFormGetsOneDocumentPerLot)
{
    auto &form = host<ShipmentPage>(QStringLiteral("rchk"));
    form.page->start();
    form.page->findChild<QPushButton *>(QStringLiteral("입력"))->click();  // order 01: 400 m³
    // The 400 is cut into 150, 150 and the remaining 100. Each part gets a document of its own,
    // numbered 02 to 04 after the existing 01, and the form ends on the last one.
    EXPECT_EQ(stored("rchk", "docuno, lot, nap"),
              QStringList({"2026122601||", "2026122602|150|가건설", "2026122603|150|가건설", "2026122604|100|가건설"}));
    EXPECT_EQ(form.table().text(u"docuno"), QStringLiteral("2026122604"));
}

TEST_F(PageTest, ReportFormGridFillsADocumentFromAChosenShipment)
{
    table(QStringLiteral("strep"));
    kdbf->createTable(test::workTableDef(QStringLiteral("RCHK")));
    {
        store::Cursor r(session.databasePtr(u"ZNQC_KDBF"), QStringLiteral("RCHK"), {}, store::Buffering::Table);
        // Two rows on the shipping day and one the day before, so the inspection grid shows two
        // rows at first and one after the date is moved back.
        for (const QDate &d : {kShipDay, kShipDay, kShipDay.addDays(-1)}) {
            r.append();
            r.setValue(u"tdate", d);
            r.setValue(u"sl", 150);
            r.setValue(u"S281", 27.5);
        }
        ASSERT_TRUE(r.commit().ok());
    }
    auto form = std::make_unique<ReportForm>(session);
    form->open();
    form->date->setDate(kShipDay);
    ASSERT_TRUE(출하현황(form.get(), session).ok());
    PlantGrid *g = form->grid1;
    QStringList headers;
    QList<int> widths;
    for (int i = 0; i < g->model()->columnCount(); ++i) {
        headers << g->model()->headerData(i, Qt::Horizontal).toString();
        widths << g->columnWidth(i);
    }
    EXPECT_EQ(headers, QStringList({"일자", "No.", "거래처", "현장", "코드", "규격", "예정", "출하"}));
    // Fractions are cut off, not rounded: 65 times 1.5 is 97.5 and gives 97, and 25 gives 37.
    EXPECT_EQ(widths, QList<int>({97, 37, 112, 105, 52, 90, 75, 75}));  // 65 25 75 70 35 60 50 50 times 1.5
    EXPECT_EQ(column(g->model(), 2), QStringList({"가건설", "나건설", "다건설"}));

    EXPECT_EQ(제품검사현황(form.get(), session), 2);
    QAbstractItemModel *m2 = form->grid2->model();
    EXPECT_EQ(m2->columnCount(), 10);
    EXPECT_EQ(m2->headerData(7, Qt::Horizontal).toString(), QStringLiteral("S281"));
    EXPECT_EQ(form->grid2->columnWidth(0), 105);
    EXPECT_EQ(column(m2, 7), QStringList({"27.5", "27.5"}));
    EXPECT_EQ(pv().현레코드위치5.integer(), 1);

    // Row 2 is order 03, with 30 planned and 20 shipped. The stored 출하량 of 20 shows which of the
    // two quantities is taken over.
    g->setCurrentIndex(g->model()->index(2, 0));
    form->input->click();
    EXPECT_EQ(stored("strep", "docuno, nap_code, nap, hjang, sno, type, 출하량"),
              QStringList{QStringLiteral("2026122601|0001|다건설|C현장|11|25-24-150|20")});
    EXPECT_EQ(form->table().text(u"nap"), QStringLiteral("다건설"));

    // Entering the date box with another day: the test date is committed, both grids follow.
    watchShipmentDate(form.get(), session);
    form->date->setDate(kShipDay.addDays(-1));
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(form->date, &in);
    EXPECT_EQ(stored("strep", "tdate"), QStringList{QStringLiteral("20261225")});
    // No order was seeded for the 25th, so the shipment grid empties, while the third RCHK row now
    // appears in the other grid.
    EXPECT_EQ(g->model()->rowCount(), 0);
    EXPECT_EQ(column(m2, 0), QStringList{QStringLiteral("2026.12.25")});
}

TEST_F(PageTest, BatchPageLoadsTicksAndHandsTheDayToTheWeighingInput)
{
    // The later time is inserted first, so 0905 ahead of 1010 in the grid proves sorting by time.
    server.batch("139", kShipDay, "1010", 1, 1, "12", 3, 1500);
    server.batch("139", kShipDay, "0905", 1, 1, "34", 3, 1400);
    QDate weighed, dynamic;
    // The hooks are global and these lambdas refer to local variables, so they are cleared at the
    // end of the test before the locals go out of scope.
    batchInputHooks().계량데이타입력 = [&](const QDate &d) { weighed = d; };
    batchInputHooks().동하중데이타입력 = [&](const QDate &d) { dynamic = d; };

    auto &form = host<BatchPage>(QStringLiteral("wcon"));
    BatchPage &page = *form.page;
    page.setProgramFolder(folder.path());
    QAbstractItemModel *m = page.grid()->model();
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("선택"));
    EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), QStringLiteral("루베"));

    page.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(column(m, 2), QStringList({"0905", "1010"}));
    // This position holds a record number of the batch work table, unlike the shipment grid's
    // count from one.
    EXPECT_EQ(pv().현레코드위치3.integer(), session.slot(kBatchWorkSlot).recnoAt(0));
    EXPECT_EQ(pv().v_bp.integer(), 1);
    // Ticking goes through the model's check state and must reach chk in tbp1_data at once. Row 1
    // is the batch of 1010.
    ASSERT_TRUE(m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(session.fetch(QStringLiteral("SELECT time FROM tbp1_data WHERE chk = 1")).rows.value(0).value(0).toString(),
              QStringLiteral("1010"));

    page.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(prompter->asked, QStringList{QStringLiteral("입력/재료량을 입력 합니까?")});
    EXPECT_EQ(weighed, kShipDay);
    // A default QDate is invalid, so this proves that the other hook was not called.
    EXPECT_FALSE(dynamic.isValid());

    // A plant line with no records of the day, and no quality server: the grid stays empty.
    pv().nhnd1 = 0;
    page.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(page.notice(), QStringLiteral("품질 서버에 연결되어 있지 않습니다."));
    batchInputHooks() = {};
}

TEST_F(PageTest, DynamicLoadFormsUseTheirOwnInput)
{
    QDate weighed, dynamic;
    batchInputHooks().계량데이타입력 = [&](const QDate &d) { weighed = d; };
    batchInputHooks().동하중데이타입력 = [&](const QDate &d) { dynamic = d; };
    auto &form = host<BatchPage>(QStringLiteral("dong"));
    // Declining comes first: with a no, neither hook may run. The same call with a yes then
    // reaches the dynamic hook, where the form "wcon" reaches the weighing one.
    prompter->answer = false;
    form.page->계량값입력();
    EXPECT_FALSE(dynamic.isValid());
    prompter->answer = true;
    form.page->계량값입력();
    EXPECT_EQ(dynamic, kShipDay);
    EXPECT_FALSE(weighed.isValid());
    batchInputHooks() = {};
}

TEST_F(PageTest, InputsRefreshTheCustomerPickerAndCheckTheMixCode)
{
    // Stand-ins for the pickers, reached the way the real ones register their steps: init on
    // the code box 납품처번호 of 현장명1, valid on the mix selector 배합명1.
    const auto placePickers = [](TestForm &form, int *inits, int *valids) {
        auto *picker = new QWidget(form.body());
        picker->setObjectName(QStringLiteral("현장명1"));
        auto *code = new QWidget(picker);
        code->setObjectName(QStringLiteral("납품처번호"));
        ui::setFormMethod(code, QStringLiteral("init"), [inits] { ++*inits; });
        auto *mix = new QWidget(form.body());
        mix->setObjectName(QStringLiteral("배합명1"));
        ui::setFormMethod(mix, QStringLiteral("valid"), [valids] { ++*valids; });
    };
    // Declared before the forms are hosted; the registered steps keep pointers to these counters.
    int inits = 0, valids = 0;
    auto &rchk = host<ShipmentPage>(QStringLiteral("rchk"));
    placePickers(rchk, &inits, &valids);
    rchk.page->start();
    rchk.page->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // In rchk the same click writes three lot documents for order 01, yet each picker step runs
    // once for the whole input.
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(valids, 1);

    int bltestInits = 0, bltestValids = 0;
    auto &bltest = host<ShipmentPage>(QStringLiteral("bltest"));
    placePickers(bltest, &bltestInits, &bltestValids);
    bltest.page->start();
    bltest.page->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    EXPECT_EQ(bltestInits, 0);  // bltest writes no customer into its document
    EXPECT_EQ(bltestValids, 0);
    EXPECT_EQ(stored("bltest", "nap, sno, type"), QStringList{QStringLiteral("|12|25-24-150")});
}

TEST_F(PageTest, ReportGridWithoutShippingServer)
{
    table(QStringLiteral("strep"));
    pv().nhnd = 0;
    auto form = std::make_unique<ReportForm>(session);
    form->open();
    form->date->setDate(kShipDay);
    EXPECT_EQ(출하현황(form.get(), session).status, PlantRead::Status::NotConnected);
    EXPECT_EQ(form->grid1->model()->rowCount(), 0);
    // The eight columns are set up even without a connection, so the grid keeps its headings above
    // the notice.
    EXPECT_EQ(form->grid1->model()->columnCount(), 8);
    EXPECT_EQ(form->grid1->notice(), QStringLiteral("출하 서버에 연결되어 있지 않습니다."));
    EXPECT_EQ(제품검사현황(form.get(), session), 0);  // no RCHK table in this installation
}

TEST_F(PageTest, PageClassesAreRegisteredByName)
{
    registerPlantPages();
    // The registry gets no session here, just a name and a parent. The cast also fails if a name
    // yields the wrong page class.
    QWidget parent;
    EXPECT_NE(qobject_cast<ShipmentPage *>(ui::RibbonPageRegistry::create(QStringLiteral("출하현황"), &parent)), nullptr);
    EXPECT_NE(qobject_cast<BatchPage *>(ui::RibbonPageRegistry::create(QStringLiteral("계량데이타"), &parent)), nullptr);
}
