// The central-server mix form panShow and the imports behind the lookup form's hidden
// buttons, offscreen, driven through their controls, against SQLite ODBC peers: the central
// server, the panel databases, the customer's data source (a user data source of a test
// ODBCINI file) and the other vendor's database.
#include "mix/MixImports.h"
#include "mix/PanShowForm.h"
#include "mix/SpecifiedMixForm.h"
#include "mix/central_link.h"
#include "mix/mix_data.h"

#include "../shell/shell_fixtures.h"
#include "central_peer.h"
#include "mix_fixture.h"
#include "shell/form_switch.h"
#include "shell/installation.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace vmz::test {
namespace {

using mix::PanShowForm;
using shell::pv;

// Sets up the databases and program-wide settings that the tests below work against. The central
// table starts with five mixes, four of corporation 139 and one of 140; code 12 occurs in three of
// them, so a statement that leaves out part of the key would hit too many rows. SetUp changes
// state that outlives a test (installation settings, pv() and ODBCINI), and TearDown puts back the
// settings and clears the variable.
class CentralForm : public MixTables {
protected:
    // The ini file is written and ODBCINI set before MixTables::SetUp, so that the data source is
    // known before anything connects. The settings must name the peers' files before a form opens,
    // as the tests open forms right after this.
    void SetUp() override
    {
        // unixODBC reads the user data sources once per process, before the first connection.
        QFile ini(folder.file("odbc.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Kestrin_Vmz]\nDriver=SQLite3\nDatabase=%1\n").arg(folder.file("kestrin.db")).toUtf8());
        ini.close();
        qputenv("ODBCINI", ini.fileName().toLocal8Bit());
        MixTables::SetUp();
        central = std::make_unique<CentralPeer>(folder.file("central.db"));
        central->create();
        // Arguments in order: corporation, plant, series, code, strength. The last row for 139
        // differs from the first in its series, the second in its plant.
        central->mix("139", "001", "001", 12, 24);
        central->mix("139", "002", "001", 12, 27);
        central->mix("140", "001", "001", 12, 30);
        central->mix("139", "001", "001", 3, 21);
        central->mix("139", "001", "002", 7, 18);
        // Lines count from 1 as in the form, the arrays from 0, hence line - 1 here and in the
        // settings below.
        for (int line = 1; line <= 2; ++line) {
            panels[line - 1] = std::make_unique<OdbcPeer>(folder.file(QStringLiteral("panel%1.db").arg(line)));
            createPanelTable(*panels[line - 1]);
        }
        // Kept for TearDown, because the installation settings are shared by the whole process.
        previousSettings = shell::installation();
        shell::InstallationSettings s = previousSettings;
        s.centralDriver = "SQLite3";
        s.centralServer.clear();
        s.centralDatabase = central->file();
        // Keeps the SQLite driver from creating a database file that does not exist. Without it
        // the login to a missing file would succeed on a new, empty database and the refused-login
        // test could not work.
        s.centralExtra = "NoCreat=1";
        // The two passwords are distinct marker texts, so the tests can check that neither turns
        // up in an error box.
        s.centralPassword = "central-S3cret";
        s.centralUploadLogin = "uploader";
        s.centralUploadPassword = "upload-S3cret";
        for (int line = 1; line <= 2; ++line) {
            s.panels[line - 1].driver = "SQLite3";
            s.panels[line - 1].file = panels[line - 1]->file();
        }
        shell::setInstallation(s);
        // The form takes its corporation, plant and series from these shared variables; they must
        // match the central rows above.
        pv().V_법인코드 = "139";
        pv().V_공장코드 = "001";
        pv().mmsx = "001";
        // Registers the form by name; without it openForm("panShow") in open() would have nothing
        // to create.
        mix::installPanShowForm();
        mix::installMixImports();
    }
    // The forms go first, while the tables they were opened on still stand; then the settings are
    // put back and the base fixture cleans up.
    void TearDown() override
    {
        // Deleted directly, since closing a form with WA_DeleteOnClose frees it only when a later
        // event is processed.
        if (QWidget *open = shell::openFormNamed("panShow"))
            delete open;
        lookup.reset();
        shell::setInstallation(previousSettings);
        MixTables::TearDown();
        qunsetenv("ODBCINI");
    }

    // Opens the form through the shell, as the program does, and checks its type. A refusal is
    // recorded but does not end the test, so callers follow with ASSERT_TRUE before using the
    // pointer.
    PanShowForm *open()
    {
        auto *form = dynamic_cast<PanShowForm *>(shell::openForm("panShow"));
        EXPECT_TRUE(form);
        return form;
    }
    // Finds a control at any depth by its object name. A wrong name is reported with the name
    // itself, which makes a renamed control easy to spot.
    template <typename T = QWidget>
    T *child(QWidget *form, const QString &name)
    {
        T *w = form->findChild<T *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // The grid row of the central row with this plant and code.
    int rowOf(PanShowForm *form, const char *plant, int code)
    {
        // Plant and code identify a row here only because no plant of the sample data has the same
        // code in two series. The row is searched anew each time, so tests do not rely on the
        // grid's sort order.
        for (int r = 0; r < form->model()->rowCount(); ++r)
            if (form->model()->row(r).value("공장코드").toString() == plant
                && form->model()->row(r).value("code").toInt() == code)
                return r;
        ADD_FAILURE() << plant << " " << code;
        return -1;
    }
    // Needs at least one box shown so far, since back() on an empty list is undefined.
    const RecordingPrompter::Shown &last() { return prompts->shown.back(); }

    std::unique_ptr<CentralPeer> central;
    std::unique_ptr<OdbcPeer> panels[2];
    // Filled only by the lookup tests, but kept here so that the shared TearDown releases it in
    // the right order.
    std::unique_ptr<mix::SpecifiedMixForm> lookup;
    // Answers questions in place of the user and records what was shown. Replies listed in answers
    // are used up first; after that a question counts as confirmed, which the tests use by
    // clicking a second time.
    PrompterScope prompts;
    shell::InstallationSettings previousSettings;
};

TEST_F(CentralForm, OpensOnTheCorporationsRows)
{
    PanShowForm *form = open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "서버 배합 조회");
    EXPECT_EQ(child<QLabel>(form, "타이틀")->text(), "수치입력 후 엔터를 치면 자동 저장됩니다.");
    QTableView *grid = child<QTableView>(form, "_grid1");
    EXPECT_EQ(grid->model()->columnCount(), 29);
    // The fifth central row belongs to corporation 140 and must not appear.
    EXPECT_EQ(grid->model()->rowCount(), 4);  // every series and plant of corporation 139
    EXPECT_EQ(grid->model()->headerData(28, Qt::Horizontal).toString(), "A7");
    EXPECT_TRUE(child<QRadioButton>(form, "1호기")->isChecked());
    // All four buttons share one hint text, whatever they do.
    for (const char *b : {"판넬전송", "품질읽기", "배합추가", "배합삭제"})
        EXPECT_EQ(child<QPushButton>(form, b)->toolTip(), "현재 배합 전체를 판넬로 보냅니다") << b;
    EXPECT_EQ(child<QLabel>(form, "ribbonlabel5")->text(), "");
    EXPECT_TRUE(form->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(CentralForm, RefusedLoginShowsTheErrorBoxAndOpensNothing)
{
    shell::InstallationSettings s = shell::installation();
    // The file does not exist and the driver may not create it, so the login fails.
    s.centralDatabase = folder.file("missing.db");
    shell::setInstallation(s);
    EXPECT_EQ(shell::openForm("panShow"), nullptr);
    // A form that failed to load must not stay registered, or the next opening would find a dead
    // one.
    EXPECT_EQ(shell::openFormNamed("panShow"), nullptr);
    ASSERT_FALSE(prompts->shown.empty());
    EXPECT_EQ(last().title, "연결 실패 ");
    EXPECT_FALSE(last().text.contains("central-S3cret"));
    // The program goes on: the next opening with a reachable server works.
    s.centralDatabase = central->file();
    shell::setInstallation(s);
    EXPECT_TRUE(open());
}

// Types into the strength cell the way a user does and then reads the central table, not the grid.
// Three stored rows have code 12; only the one with this corporation, plant and series may change
// from 24 to 25.5.
TEST_F(CentralForm, TypedCellIsStoredOnTheKeyedRowOnly)
{
    PanShowForm *form = open();
    ASSERT_TRUE(form);
    QTableView *grid = form->grid();
    const QModelIndex strength = grid->model()->index(rowOf(form, "001", 12), 4);
    grid->setFocus();
    grid->setCurrentIndex(strength);
    grid->edit(strength);
    // Qt places the cell editor inside the grid's viewport, so it is looked for there and not on
    // the form.
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "25.5");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits the typed text queued
    // The shared record position counts from 1, the grid's rows from 0.
    EXPECT_EQ(pv().현레코드위치.integer(), strength.row() + 1);
    EXPECT_EQ(central->keys(),
              (QList<QVariantList>{{"139", "001", "001", 3, 21.0},
                                   {"139", "001", "001", 12, 25.5},
                                   {"139", "001", "002", 7, 18.0},
                                   {"139", "002", "001", 12, 27.0},
                                   {"140", "001", "001", 12, 30.0}}));
}

TEST_F(CentralForm, DeleteAsksAndRemovesOnlyTheKeyedRow)
{
    PanShowForm *form = open();
    ASSERT_TRUE(form);
    // The row of plant 002 is chosen although the program runs as plant 001: deleting goes by the
    // current row's own key.
    form->grid()->setCurrentIndex(form->model()->index(rowOf(form, "002", 12), 3));
    prompts->answers = {false};
    child<QPushButton>(form, "배합삭제")->click();
    EXPECT_EQ(last().title, "삭제 확인");
    // The code is padded to five characters, which gives the three blanks before 12.
    EXPECT_EQ(last().text, "판넬서버   12배합 삭제?");
    EXPECT_EQ(central->keys().size(), 5);
    // The one prepared No is used up, so this click is confirmed.
    child<QPushButton>(form, "배합삭제")->click();
    EXPECT_EQ(form->model()->rowCount(), 3);
    // Plant 001's code 12 and corporation 140's code 12 remain; the grid shows three rows and the
    // table four, as 140 is not listed.
    EXPECT_EQ(central->keys(),
              (QList<QVariantList>{{"139", "001", "001", 3, 21.0},
                                   {"139", "001", "001", 12, 24.0},
                                   {"139", "001", "002", 7, 18.0},
                                   {"140", "001", "001", 12, 30.0}}));
}

TEST_F(CentralForm, AddCreatesACentralRowOfThisPlant)
{
    PanShowForm *form = open();
    ASSERT_TRUE(form);
    child<QPushButton>(form, "배합추가")->click();
    EXPECT_TRUE(prompts->shown.empty());  // no question
    EXPECT_EQ(form->model()->rowCount(), 5);
    // The new row has code 0 until the user types one, and the cursor is put on it at once.
    EXPECT_EQ(form->grid()->currentIndex().row(), rowOf(form, "001", 0));
    EXPECT_EQ(central->rows("SELECT msx FROM mdesign WHERE code = 0 AND 공장코드 = '001' AND 법인코드 = '139'").size(), 1);
}

TEST_F(CentralForm, PanelTransferSendsTheTickedRowsToTheChosenLine)
{
    PanShowForm *form = open();
    ASSERT_TRUE(form);
    // With nothing ticked the form only reports this, without asking or writing to a panel.
    child<QPushButton>(form, "판넬전송")->click();
    EXPECT_EQ(last().text, "체크된 배합이 없습니다.");
    EXPECT_TRUE(panels[1]->rows("SELECT Sn FROM B").isEmpty());

    // The tick column's header ticks every row; one row unticked leaves three.
    form->grid()->setCurrentIndex(form->model()->index(0, 1));
    // Emits the header's signal directly in place of a mouse click on the column title.
    form->grid()->horizontalHeader()->sectionClicked(0);
    ASSERT_EQ(form->model()->tickedRows().size(), 4);
    // Code 7 is left out, so codes 3 and 12 of plant 001 and code 12 of plant 002 are sent.
    form->model()->setData(form->model()->index(rowOf(form, "001", 7), 0), Qt::Unchecked, Qt::CheckStateRole);
    child<QRadioButton>(form, "2호기")->setChecked(true);
    // Cleared so that front() below is the question of this transfer and not the earlier message.
    prompts->shown.clear();
    child<QPushButton>(form, "판넬전송")->click();
    ASSERT_FALSE(prompts->shown.empty());
    EXPECT_EQ(prompts->shown.front().title, "전송 확인");
    EXPECT_EQ(prompts->shown.front().text, "2번 판넬서버로    3개 배합을 전송합니다.");
    const QList<QVariantMap> sent = panels[1]->rows("SELECT Sn, Na FROM B ORDER BY Sn");
    ASSERT_EQ(sent.size(), 2);  // codes 3 and 12 (12 twice, of two plants: inserted, then updated)
    // Ordered by Sn, so the first row is code 3 with strength 21.
    EXPECT_EQ(sent[0]["Na"].toString(), "25-21.0-150");
    EXPECT_TRUE(panels[0]->rows("SELECT Sn FROM B").isEmpty());
    EXPECT_EQ(pv().v_bp.integer(), 2);
    EXPECT_EQ(child<QLabel>(form, "ribbonlabel5")->text(), "2호기 완료");
    // The ticks are cleared after a transfer, so another click would not send the same mixes
    // again.
    EXPECT_TRUE(form->model()->tickedRows().isEmpty());
}

class QualityRead : public CentralForm {
protected:
    // Local mixes to send up: code 1 has an empty type, code 2 is a mortar with size " 1" and
    // strength 0, code 4 has both texts filled. Code 9 belongs to another series and must not
    // travel with them.
    void SetUp() override
    {
        CentralForm::SetUp();
        rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 22.5}, {"slmp", 150}, {"type", ""},
                          {"mname", "보통"}, {"g25", 800}, {"sand4", 120}},
                         {{"msx", "001"}, {"code", 2}, {"gmax", " 1"}, {"hcgd", 0}, {"slmp", 150}},
                         {{"msx", "001"}, {"code", 4}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 120},
                          {"type", "25-24-120"}, {"mname", "특"}},
                         {{"msx", "002"}, {"code", 9}, {"type", "other series"}, {"mname", "x"}}});
        // The form reads the local mixes through this session slot, so the slot has to be filtered
        // first; no lookup form is open here to do it.
        mix::setSeriesFilter(shell::session().slot(50), "001");  // as the lookup form leaves it
    }
};

TEST_F(QualityRead, ReplacesThisPlantsRowsByTheLocalSeries)
{
    PanShowForm *form = open();
    ASSERT_TRUE(form);
    // Becomes null when the form is destroyed, so its end can be checked without touching a freed
    // pointer.
    QPointer<QWidget> guard(form);
    child<QPushButton>(form, "품질읽기")->click();
    // Three rows are to go: codes 3, 7 and 12 of plant 001. The count covers both series of the
    // plant, not only the one being sent.
    EXPECT_EQ(prompts->shown.front().text,
              "판넬서버로 현재 배합을 전송합니다.\n서버의 배합은 삭제됩니다.\n(지워지는 배합: 3개)");
    EXPECT_EQ(last().text, "작업완료\n창을 닫았다 다시 열어주세요.");
    // Rows of plant 002 and of corporation 140 survive; the plant's former series 002 does not.
    EXPECT_EQ(central->keys(),
              (QList<QVariantList>{{"139", "001", "001", 1, 22.5},
                                   {"139", "001", "001", 2, 0.0},
                                   {"139", "001", "001", 4, 24.0},
                                   {"139", "002", "001", 12, 27.0},
                                   {"140", "001", "001", 12, 30.0}}));
    const QList<QVariantMap> texts = central->rows("SELECT code, type, mname, g13, gmax FROM mdesign "
                                                   "WHERE 공장코드 = '001' AND 법인코드 = '139' ORDER BY code");
    ASSERT_EQ(texts.size(), 3);
    // The text is built from size, strength with one decimal and slump. The name 보통 is replaced by
    // it too, while code 4, which has its own type, keeps the name 특.
    EXPECT_EQ(texts[0]["type"].toString(), "25-22.5-150");
    EXPECT_EQ(texts[0]["mname"].toString(), "25-22.5-150");
    EXPECT_EQ(texts[0]["g13"].toDouble(), 0);  // sand4 is not sent
    // A mortar's text is made of size and slump only; the blank in front of the size is dropped,
    // in the text and in the stored column.
    EXPECT_EQ(texts[1]["type"].toString(), "몰탈1:150");
    EXPECT_EQ(texts[1]["gmax"].toString(), "1");
    EXPECT_EQ(texts[2]["mname"].toString(), "특");
    // The built texts went into the local rows as well.
    EXPECT_EQ(stored("SELECT type, mname FROM MDESIGN WHERE code IN (1, 2) ORDER BY code"),
              (QList<QVariantList>{{"25-22.5-150", "25-22.5-150"}, {"몰탈1:150", "몰탈1:150"}}));
    // A form closed with WA_DeleteOnClose is deleted through a queued event, so events must run
    // once before the check.
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull());  // the form closed itself
}

TEST_F(QualityRead, AFailingInsertKeepsTheFormerRows)
{
    // Makes the central database refuse one of the three mixes. The delete and the inserts have to
    // stand or fall together, or the plant would be left with half a series.
    central->exec("CREATE TRIGGER refuse BEFORE INSERT ON mdesign WHEN NEW.code = 4 "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QList<QVariantList> before = central->keys();
    PanShowForm *form = open();
    ASSERT_TRUE(form);
    child<QPushButton>(form, "품질읽기")->click();
    EXPECT_EQ(last().title, "서버배합전송에러");
    EXPECT_FALSE(last().text.contains("upload-S3cret"));
    EXPECT_EQ(central->keys(), before);
    // The texts built for the local rows are not kept either: code 1 still has its empty type.
    EXPECT_EQ(stored("SELECT type FROM MDESIGN WHERE code = 1"), (QList<QVariantList>{{""}}));
    // Unlike after a success, the form stays open.
    EXPECT_TRUE(shell::openFormNamed("panShow"));
}

TEST_F(QualityRead, AnEmptySeriesLeavesTheCentralRows)
{
    // Series 007 has no local mixes. Without the early stop the replacement would delete the
    // plant's central rows and send nothing in their place.
    pv().mmsx = "007";
    mix::setSeriesFilter(shell::session().slot(50), "007");
    const QList<QVariantList> before = central->keys();
    PanShowForm *form = open();
    ASSERT_TRUE(form);
    child<QPushButton>(form, "품질읽기")->click();
    EXPECT_EQ(last().text, "전송할 배합이 없습니다.");
    EXPECT_EQ(central->keys(), before);
    prompts->answers = {false};
    child<QPushButton>(form, "품질읽기")->click();  // No: nothing at all
    // The question is the last thing shown: after No there is no message either.
    EXPECT_EQ(last().kind, "ask");
}

// --- through the lookup form --------------------------------------------------------------

class LookupForm : public CentralForm {
protected:
    // The rows are stored before the form opens, since it loads them then. The single local mix,
    // code 1, is what the imports below announce as to be deleted.
    void SetUp() override
    {
        CentralForm::SetUp();
        rows("MDATA", {{{"msx", "001"}, {"mname", "보통"}}});
        rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"type", "old"}}});
        lookup = std::make_unique<mix::SpecifiedMixForm>(mix::SpecifiedMixForm::Variant::Lookup);
        lookup->setObjectName("원재료조회");
        lookup->open();
        lookup->show();
    }
    // Sends the context menu event straight to the control, as hidden buttons and offscreen runs
    // cannot rely on real mouse input.
    void rightClick(const QString &name)
    {
        QWidget *w = child(lookup.get(), name);
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &e);
    }
    // Reads the codes as the grid displays them, from column 1, so a test sees whether the grid
    // was refreshed and not only the table.
    QStringList gridCodes()
    {
        QStringList codes;
        QAbstractItemModel *m = lookup->grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            codes << m->index(r, 1).data().toString();
        return codes;
    }
};

TEST_F(LookupForm, RightClickOnPanelTransferOpensTheCentralForm)
{
    QString seen;
    int rows = -1;
    // The right click returns only after the modal form is closed, so the checks are queued
    // beforehand and run while it is open. They copy what is needed into local variables, because
    // the form is gone afterwards, and must close it or the test would never go on.
    QTimer::singleShot(0, [&] {
        auto *form = dynamic_cast<PanShowForm *>(shell::openFormNamed("panShow"));
        ASSERT_TRUE(form);
        seen = form->windowTitle();
        rows = form->model()->rowCount();
        EXPECT_EQ(form->parentWidget(), lookup.get());
        EXPECT_EQ(form->windowModality(), Qt::WindowModal);
        form->close();
    });
    rightClick("판넬전송");
    EXPECT_EQ(seen, "서버 배합 조회");
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(shell::openFormNamed("panShow"), nullptr);
}

TEST_F(LookupForm, OneCustomerMixThroughTheDataSource)
{
    // The same file that the data source in the test's ini file names, so the import finds this
    // table through the data source.
    OdbcPeer customer(folder.file("kestrin.db"));
    customer.exec("CREATE TABLE md_raw_materials (mix_no INTEGER, SCODE INTEGER, spec_completed TEXT, spec_size NUMERIC, "
                  "spec_fck TEXT, spec_slump NUMERIC, Wb NUMERIC, sa NUMERIC, g40 NUMERIC, g25 NUMERIC, g20 NUMERIC, "
                  "s1 NUMERIC, s2 NUMERIC, s3 NUMERIC, c1 NUMERIC, c2 NUMERIC, c3 NUMERIC, c4 NUMERIC, w1 NUMERIC, "
                  "w2 NUMERIC, w3 NUMERIC, AD1 NUMERIC, AD2 NUMERIC, AD1NO TEXT, AD2NO TEXT)");
    // Two mixes under the customer's number 3; the number picks the source, the codes 5 and 6
    // become the local codes.
    for (int code : {5, 6})
        customer.exec("INSERT INTO md_raw_materials VALUES (3, ?, '25-24-150', 25, '24', 150, 48, 47, 400, 500, 300, "
                      "800, 0, 0, 320, 0, 0, 0, 160, 0, 0, 1.5, 3.0, '2', '1')",
                      {code});
    child<QComboBox>(lookup.get(), "배합번호")->setCurrentText("3");
    // This choice decides the series name given below, 간편배합 001.
    child<QRadioButton>(lookup.get(), "간편")->setChecked(true);
    prompts->answers = {false};
    child<QPushButton>(lookup.get(), "배합저장_숨김")->click();
    // Source number and target series are named, with the number of local mixes that will be lost.
    // After No the grid still shows code 1.
    EXPECT_EQ(last().text, "3 → 001로 복사합니다.\n(지워지는 배합: 1개)");
    EXPECT_EQ(gridCodes(), QStringList{"1"});
    child<QPushButton>(lookup.get(), "배합저장_숨김")->click();
    EXPECT_EQ(last().text, "복사완료");
    EXPECT_EQ(gridCodes(), (QStringList{"5", "6"}));
    // Rows marked as deleted are left out, so exactly one name for the series is in force.
    EXPECT_EQ(stored("SELECT mname FROM MDATA WHERE msx = '001' AND _deleted = 0"),
              (QList<QVariantList>{{"간편배합 001"}}));
    // The title and the series list name the series anew, without reopening the form.
    EXPECT_EQ(child<QLabel>(lookup.get(), "배합명")->text(), "배합종류:001번, 배합명:간편배합 001");
    auto *series = lookup->findChild<QComboBox *>("배합종류선택");
    ASSERT_TRUE(series);
    EXPECT_EQ(series->currentText(), "001  간편배합 001");
    EXPECT_EQ(series->count(), 1);
    EXPECT_EQ(pv().kestrinHandle.integer(), 0);  // closed after the import
    EXPECT_EQ(pv().kestchk.integer(), 0);
}

TEST_F(LookupForm, UnreachableCustomerDatabaseChangesNothing)
{
    shell::InstallationSettings s = shell::installation();
    // No such data source stands in the test's ini file, so connecting fails before any local row
    // is touched.
    s.customerDataSource = "Kestrin_Elsewhere";
    shell::setInstallation(s);
    child<QPushButton>(lookup.get(), "배합저장_숨김")->click();
    EXPECT_EQ(last().text, "케스트린 배합 DB 연결 실패");
    // The shared flag is 1 after a failed connection and 0 after a successful import.
    EXPECT_EQ(pv().kestchk.integer(), 1);
    EXPECT_EQ(gridCodes(), QStringList{"1"});
    // The import of all mixes reports the same failure when called directly, with nothing given to
    // refresh.
    mix::importAllCustomerMixes(1, {});
    EXPECT_EQ(last().text, "케스트린 배합 DB 연결 실패");
}

TEST_F(LookupForm, OtherVendorsMixes)
{
    OdbcPeer misr(folder.file("misr.db"));
    misr.exec("CREATE TABLE 시방배합 (코드 TEXT, 배합구분 INTEGER, g1 NUMERIC, g2 NUMERIC, g3 NUMERIC, s1 NUMERIC, "
              "s2 NUMERIC, s3 NUMERIC, c1 NUMERIC, hn1 NUMERIC, hn2 NUMERIC, w1 NUMERIC, w2 NUMERIC, ad1 NUMERIC, "
              "ad2 NUMERIC, ad3 NUMERIC)");
    misr.exec("CREATE TABLE 규격 (코드 TEXT, 규격 TEXT)");
    net::OdbcLogin login;
    login.driver = "SQLite3";
    login.database = misr.file();
    // Counts the calls of the refresh callback, which is how the importer tells the form to reload
    // its grid.
    int refreshed = 0;
    const auto refresh = [&] {
        ++refreshed;
        lookup->rebuildGrid();
    };
    mix::importMisrMixes(refresh, login);
    EXPECT_EQ(prompts->shown.front().text, "001로 엘무트 출하배합 복사합니다.\n(지워지는 배합: 1개)");
    // The question is confirmed, but an empty source ends the import before the local mixes are
    // deleted, and no refresh is asked for.
    EXPECT_EQ(last().text, "불러올 수 있는 엘무트 배합이 없습니다.");
    EXPECT_EQ(refreshed, 0);
    misr.exec("INSERT INTO 시방배합 VALUES ('12', 1, 500, 400, 300, 800, 0, 0, 300, 40, 30, 20, 160, 1.5, 0, 0)");
    // The specification is joined by the code '12'. Its slump 15 is stored as 150, ten times the
    // value, and the type text is rewritten to match.
    misr.exec("INSERT INTO 규격 VALUES ('12', '25-24-15')");
    mix::importMisrMixes(refresh, login);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(gridCodes(), QStringList{"12"});
    EXPECT_EQ(stored("SELECT type, slmp FROM MDESIGN WHERE msx = '001' AND _deleted = 0"),
              (QList<QVariantList>{{"25-24-150", 150.0}}));
    prompts->answers = {false};
    mix::importMisrMixes(refresh, login);  // No: only the refresh
    EXPECT_EQ(refreshed, 2);
    // The folder does not exist, so SQLite can neither open nor create the file. The prepared No
    // is already used up, and the import gets as far as connecting.
    login.database = folder.file("none/misr.db");
    mix::importMisrMixes(refresh, login);
    EXPECT_EQ(last().title, "Server Connect Error");
    EXPECT_EQ(last().text, "MISR 연결할 수 없습니다.");
}

}  // namespace
}  // namespace vmz::test
