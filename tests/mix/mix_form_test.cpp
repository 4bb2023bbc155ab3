/*
 * Drives the mix design window as a user would, with clicks, typed text and picked rows, then
 * checks the stored rows, the run's shared variables and the messages shown. The fixture stores
 * its start data before a test opens the window, and a prompter answers the questions and records
 * the messages, so no box blocks a test. Stored values are read back with queries, which tells
 * them apart from what an edit box merely displays. What the window should show at opening must be
 * stored before open(), and the window must be closed before the session ends.
 */
#include "documents/DocumentGridModel.h"
#include "mix/BasicDataPage.h"
#include "mix/MixDesignForm.h"
#include "printing/SpecialPrintDialog.h"
#include "shell/calc_log_page.h"
#include "mix/mix_data.h"

#include "../printing/printing_test_util.h"
#include "mix_fixture.h"
#include "platform/report/sinks.h"
#include "platform/text/number_text.h"
#include "platform/ui/ribbon_bar.h"
#include "printing/print_output.h"
#include "shell/status_notice.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <algorithm>

#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

// Holds two series that behave differently: 001 has design conditions and rule rows, 002 has a
// name and a mode but no rule rows. Each has one mix row for the same 25-24-150 concrete, so a
// test picks a clean run or a run on fallback values just by choosing the list row.
class MixForm : public MixTables {
protected:
    void SetUp() override
    {
        // The base opens the session and its tables, which the rows below are written to.
        MixTables::SetUp();
        mix::installMixForms();
        workedSeries("001");
        rows("MDATA", {{{"msx", "002"}, {"mname", "조강"}, {"yj", 1}}});
        rows("MDESIGN", {{{"msx", "001"}, {"code", 5}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}},
                         {{"msx", "002"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}}});
    }
    void TearDown() override
    {
        // The window goes first, while the session its pages read from still exists. A test that
        // never opened it leaves the pointer null.
        if (form)
            form->close();
        form.reset();
        MixTables::TearDown();
    }

    // Can be called again after a close; the new window then replaces the old one. Waiting for
    // activation matters because the tests depend on keyboard focus: Tab has to leave a box for
    // its value to be checked.
    mix::MixDesignForm &open()
    {
        form = std::make_unique<mix::MixDesignForm>();
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Records a failure with the object name and returns null when nothing matches. ASSERT_TRUE
    // cannot be used here, since it needs a function that returns void.
    template <typename T>
    T *child(const QString &name)
    {
        T *w = form->findChild<T *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // The user types `text` into the page's box `box` over what it shows and leaves it with Tab.
    void typeAndTab(const char *box, const QString &text)
    {
        auto *edit = child<QLineEdit>(box);
        edit->setFocus();
        // Without the selection the keys would be added to the old text instead of replacing it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Rows count from 0 in list order: 0 is series 001, 1 is 002. Making the row current is what
    // switches the window to that series.
    void pickSeries(int row)
    {
        QTableView *list = child<QTableView>("mdesign");
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    // Gives an empty text both when the page does not exist and when its log is empty.
    QString logPageText()
    {
        auto *page = form->findChild<shell::CalcLogPage *>() ? form->findChild<shell::CalcLogPage *>()->textBox() : nullptr;
        return page ? page->toPlainText() : QString();
    }

    std::unique_ptr<mix::MixDesignForm> form;
};

TEST_F(MixForm, OpensOnTheFirstSeriesWithItsConditionsAndStartCode)
{
    mix::MixDesignForm &f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("배합설계"));
    EXPECT_EQ(f.titleText(), QStringLiteral("레미콘 배합설계"));
    QTableView *list = child<QTableView>("mdesign");
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("배합번호"));
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("001"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("mdesign"));
    EXPECT_EQ(child<QLineEdit>("배합설계자")->text(), QStringLiteral("김설계"));
    EXPECT_EQ(child<QLineEdit>("S1밀도")->text(), QStringLiteral("2.58"));
    // The start code is the code of the series' mix row, 5. The box is filled at opening but stays
    // hidden until the calculation button is pressed.
    EXPECT_EQ(child<QLineEdit>("start")->text(), QStringLiteral("5"));
    EXPECT_FALSE(child<QLineEdit>("start")->isVisible());
    // The civil button is checked although the stored rows hold gun 1 and tom 0, so the state at
    // opening does not mirror those flags.
    EXPECT_TRUE(child<QRadioButton>("토목공식")->isChecked());
    EXPECT_FALSE(child<QPushButton>("Qprint")->isVisible());
    EXPECT_FALSE(child<QPushButton>("Qmenu")->isVisible());
    EXPECT_EQ(f.ribbon()->tabNames(), (QStringList{"N", "Q", "R", "U", "E"}));

    pickSeries(1);
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("002"));
    EXPECT_EQ(child<QLineEdit>("배합명")->text(), QStringLiteral("조강"));
}

TEST_F(MixForm, RunComputesThePickedSeriesAndShowsItsLogOnE)
{
    open();
    pickSeries(1);  // series 002 has no rule rows
    QTest::mouseClick(child<QPushButton>("배합계산"), Qt::LeftButton);
    EXPECT_TRUE(child<QLineEdit>("start")->isVisible());
    EXPECT_EQ(prompter.told.last(), QStringLiteral("시방배합 시작코드를 입력 하고 엔터를 치세요!"));

    // Pressing Return asks first. With No, the log stays empty and the box stays open for another
    // try.
    prompter.answer = documents::Answer::No;
    QTest::keyClick(child<QLineEdit>("start"), Qt::Key_Return);
    EXPECT_EQ(prompter.asked.last(), QStringLiteral("002번 시방배합 계산을 합니까?"));
    EXPECT_EQ(QFileInfo(mix::seriesLogPath()).size(), 0);  // only the page's empty log: nothing ran
    EXPECT_TRUE(child<QLineEdit>("start")->isVisible());

    prompter.answer = documents::Answer::Yes;
    QTest::keyClick(child<QLineEdit>("start"), Qt::Key_Return);
    // Series 002 has no rule rows, so the run works on fallback values and reports that, yet it
    // still stores a mix.
    EXPECT_EQ(prompter.told.last(), mix::failedRunMessage());
    EXPECT_FALSE(child<QLineEdit>("start")->isVisible());
    // The log of this test's program folder, whatever tests ran before in this process.
    EXPECT_EQ(QFileInfo(mix::seriesLogPath()).absoluteFilePath(), QDir(folder.path()).absoluteFilePath("tdbf/gaesan.txt"));
    EXPECT_TRUE(logPageText().startsWith(QStringLiteral("002번 설계기본데이타(S/A,물 입력)에25mm 강도 24.0")));
    // Fallback water 188 at a W/C of 60 % gives 313 of binder, all of it cement. The other series
    // still reads 0, so the run touched only the picked one.
    EXPECT_EQ(stored("SELECT cement FROM MDESIGN WHERE msx = '002'").first().first().toDouble(), 313);
    EXPECT_EQ(stored("SELECT cement FROM MDESIGN WHERE msx = '001'").first().first().toDouble(), 0);

    pickSeries(0);
    // The first run hid the start box, so the button has to bring it back. It already holds the
    // code of 001, and Return alone is enough.
    QTest::mouseClick(child<QPushButton>("배합계산"), Qt::LeftButton);
    QTest::keyClick(child<QLineEdit>("start"), Qt::Key_Return);
    EXPECT_EQ(prompter.told.last(), mix::cleanRunMessage());
    EXPECT_EQ(logPageText(), QString());  // the log page reads the new run's empty log
    // 426 of binder less 85 of C2, the building formula's result, as switched on by gun 1 in the
    // stored row.
    EXPECT_EQ(stored("SELECT cement FROM MDESIGN WHERE msx = '001'").first().first().toDouble(), 341);
}

TEST_F(MixForm, RunTimeErrorWritesTheErrorFileAndKeepsTheBox)
{
    open();
    // Closing one of the mix table slots behind the window's back makes the run throw.
    session().close(57);
    QTest::mouseClick(child<QPushButton>("배합계산"), Qt::LeftButton);
    // Counted after the click, because the click itself shows the prompt for the start code.
    const int toldBefore = prompter.told.size();
    QTest::keyClick(child<QLineEdit>("start"), Qt::Key_Return);
    EXPECT_EQ(prompter.told.size(), toldBefore);  // no message
    EXPECT_TRUE(child<QLineEdit>("start")->isVisible());
    // The relative path works because the fixture makes the test's own folder the current one, so
    // errors of other tests cannot be counted here.
    const QStringList files = QDir(QStringLiteral("edbf")).entryList({QStringLiteral("MyERR_*.err")});
    ASSERT_EQ(files.size(), 1);
    // The name carries the time of the error, so only its length is compared.
    EXPECT_EQ(files.first().size(), QStringLiteral("MyERR_20261227015900.err").size());
    QFile f(QStringLiteral("edbf/") + files.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith(": Nested Catch! (Unhandled: Throw oErr Object Up) \r  Inner Exception Object: \r"));
    EXPECT_EQ(stored("SELECT cement FROM MDESIGN WHERE msx = '001'").first().first().toDouble(), 0);
}

TEST_F(MixForm, FormulaOptionStoresTheFlagsOfTheFirstRows)
{
    open();
    // The click stores at once, without the save button. The rows start with gun 1 and tom 0, so
    // it is the second click, to the civil formula, that proves both flags really change.
    child<QRadioButton>("건축공식")->click();
    EXPECT_EQ(stored("SELECT gun FROM DEWCIP").first().first().toDouble(), 1);
    EXPECT_EQ(stored("SELECT tom FROM TEWCIP").first().first().toDouble(), 0);
    child<QRadioButton>("토목공식")->click();
    EXPECT_EQ(stored("SELECT gun FROM DEWCIP").first().first().toDouble(), 0);
    EXPECT_EQ(stored("SELECT tom FROM TEWCIP").first().first().toDouble(), 1);
}

TEST_F(MixForm, ConditionsSheetPrintsTheRuleRowsOfTheListsSeries)
{
    // QFile::copy does not create folders, so the target folder must exist before the form
    // description is copied in.
    QDir().mkpath(folder.file(QStringLiteral("print")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/설계조건.json"),
                            folder.file(QStringLiteral("print/설계조건.json"))));
    // A second row for 001 with a value in flyc3. With blanks removed, its 15 and 7.50 stand side
    // by side in the sheet's text as 157.50.
    rows("FLY", {{{"msx", "001"}, {"size", 40}, {"ihgd", 0}, {"mhgd", 50}, {"flyc2", 15}, {"flyc3", 7.5}}});
    open();
    // Another series shown on a page first: the sheet still prints the list's series.
    mix::setSeriesFilter(session().slot(56), QStringLiteral("002"));
    const QString pdf = folder.file(QStringLiteral("sheet.pdf"));
    // Collects the print runs, so the test can inspect the request and render the PDF itself.
    printing::testing::CapturingOutput output;
    QTest::mouseClick(child<QPushButton>("조건 인쇄"), Qt::LeftButton);
    ASSERT_EQ(output.runs.size(), 1u);
    EXPECT_EQ(output.runs[0].request.prtView, printing::kPreview);
    EXPECT_EQ(output.runs[0].pdfName, QStringLiteral("설계조건_001.pdf")) << "the sheet and its series";
    ASSERT_TRUE(report::writePdf(output.runs[0].document, pdf));
    // Compared without blanks: the layout spaces its titles out.
    const QString text = printing::testing::pdfText(pdf).remove(QLatin1Char(' '));
    for (const char *expected : {"배합설계조건", "작성", "검토", "승인", "김설계", "2026.03.05", "건축공식",
                                 "W/C(건축)=분자B/(F/K+분모A)×100"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The two FLY rows, then the zero entries of the missing ones (G4 is then 100).
    EXPECT_TRUE(text.contains(QStringLiteral("157.50")));
    EXPECT_EQ(text.count(QStringLiteral("000000000000000100")), 3);
    EXPECT_EQ(countOf("FLY", "1"), 2);  // no row added

    report::MapScope values;
    mix::MixDesignForm::fillConditionValues(QStringLiteral("001"), values);
    // The last digit is the row's position: FLY12 is flyc2 of the second row and FLY22 is flyc3 of
    // it. Positions without a row give 0, except the fourth gravel share, which is 100 there while
    // the real first row gives 0.
    struct {
        const char *name;
        double value;
    } entries[] = {{"FLY11", 20}, {"FLY12", 15}, {"FLY22", 7.5}, {"FLY13", 0}, {"FLY15", 0}, {"PPWC1", 55},
                   {"PPWC2", 0},  {"G4PRO1", 0}, {"G4PRO2", 100}, {"GUNWCK1", 32}, {"GGUN", 1}, {"TTOM", 0}};
    for (const auto &e : entries)
        EXPECT_EQ(values.find(QString::fromLatin1(e.name)).value_or(QVariant()).toDouble(), e.value) << e.name;
    // The assignment runs while the arguments are evaluated, so the call fills the same object
    // after it has been emptied; otherwise the entries of 001 would still be found.
    mix::MixDesignForm::fillConditionValues(QStringLiteral("002"), values = report::MapScope());
    EXPECT_FALSE(values.find(QStringLiteral("FLY11")).has_value());  // no rows: the lists stay unset
}

TEST_F(MixForm, BasicDataPageStoresAddsAndDeletesSeries)
{
    open();
    auto *designer = child<QLineEdit>("배합설계자");
    designer->setFocus();
    designer->selectAll();
    QTest::keyClicks(designer, QStringLiteral("Park"));
    QTest::keyClick(designer, Qt::Key_Tab);
    // Leaving the box keeps the edit pending; the stored name is still the old one.
    EXPECT_EQ(stored("SELECT s_man FROM MDATA WHERE msx = '001'").first().first().toString(), QStringLiteral("김설계"));

    // "추가" copies the stored row: the pending edit stays on series 001 only.
    child<QPushButton>("추가")->click();
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("003"));
    EXPECT_EQ(stored("SELECT s_man, sbiju1 FROM MDATA WHERE msx = '003'").first(),
              (QVariantList{QStringLiteral("김설계"), 2.58}));
    // The new series appears in the list at once, as the third row.
    EXPECT_EQ(child<QTableView>("mdesign")->model()->rowCount(), 3);

    // Going back to 001 must find the pending edit still there, so that saving now stores it.
    pickSeries(0);
    child<QPushButton>("저장")->click();
    EXPECT_EQ(stored("SELECT s_man FROM MDATA WHERE msx = '001'").first().first().toString(), QStringLiteral("Park"));
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("001"));

    auto *mode = child<QComboBox>("용적구분");
    mode->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the test
    // emits it. The choice is stored without the save button: index 1 becomes yj 2 together with
    // its name.
    emit mode->activated(1);
    EXPECT_EQ(stored("SELECT yj, vol_wtname FROM MDATA WHERE msx = '001'").first(),
              (QVariantList{2.0, QStringLiteral("중량비율")}));

    pickSeries(2);  // 003
    prompter.answer = documents::Answer::No;
    child<QPushButton>("삭제")->click();
    EXPECT_EQ(prompter.asked.last(), QStringLiteral("데이타를 삭제가 합니까?"));
    EXPECT_EQ(countOf("MDATA", "3"), 1);
    prompter.answer = documents::Answer::Yes;
    child<QPushButton>("삭제")->click();
    EXPECT_EQ(countOf("MDATA", "3"), 0);
    // After a deletion the window moves to the series numbered one lower.
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("002"));

    pickSeries(0);
    child<QPushButton>("삭제")->click();
    EXPECT_EQ(pv().mmsx.text(), QString());  // no series 000: no row current
    EXPECT_EQ(countOf("MDESIGN", "1"), 1);    // the mixes stay
}

// A new series as a user makes one: design conditions without the combined fineness modulus,
// the S/a,W page's start row added with "추가". Its mix cannot be proportioned (the fineness
// term makes the s/a negative): "배합계산" keeps the row's earlier quantities and says why.
TEST_F(MixForm, AFailedCalculationLeavesTheMixRowAsItWasAndSaysWhy)
{
    rows("MDATA", {{{"msx", "003"}, {"mname", "신규"}, {"gbiju1", 2.6}, {"sbiju1", 2.58}, {"s1pro", 100},
                    {"cbij", 3.15}, {"yj", 1}}});
    rows("MDESIGN", {{{"msx", "003"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}, {"sa", 47},
                      {"water", 170}, {"cement", 300}, {"g25", 900}, {"type", "25-24.0-150"}}});
    // Reads the row afresh on each call. `before` is taken ahead of opening the window, so it also
    // catches a change made by merely opening it.
    auto row = [&] { return stored("SELECT sa, water, cement, g25, sand, type FROM MDESIGN WHERE msx = '003'"); };
    const QList<QVariantList> before = row();
    open();
    pickSeries(2);
    form->ribbon()->activateTab("Q");
    QWidget *page = form->ribbon()->page("Q");
    ASSERT_TRUE(page);
    // Searched inside the page of tab Q, which is activated first; the button adds the start row
    // for the picked series.
    page->findChild<QPushButton *>("MIXDATA추가")->click();
    ASSERT_EQ(countOf("MIXDATA", "3"), 1);

    QTest::mouseClick(child<QPushButton>("배합계산"), Qt::LeftButton);
    QTest::keyClick(child<QLineEdit>("start"), Qt::Key_Return);
    const QString told = prompter.told.last();
    // The message names the number of mixes not stored and then quotes the engine's refusal line
    // for the mix.
    EXPECT_TRUE(told.startsWith(mix::failedRunMessage() + "\n계산하지 못한 배합 1개는 저장하지 않았습니다(에러내용 참조).\n"
                                "003번 25mm 강도 24.0에 해당하는  S/a가 0 이하임("))
        << told.toStdString();
    EXPECT_TRUE(told.contains("조립율 -168.0")) << told.toStdString();
    EXPECT_TRUE(told.contains("모래합성조립율 없음")) << told.toStdString();
    EXPECT_EQ(row(), before);
    // The refused run must not leave a buffered change on the mix table, since a later save would
    // then write it.
    EXPECT_FALSE(session().slot(50).hasPending());
    EXPECT_TRUE(logPageText().contains("S/a가 0 이하임"));

    // With the fineness typed and stored, the same mix is computed and stored.
    form->ribbon()->activateTab("N");
    auto *fineness = child<QLineEdit>("모래합성조립율");
    fineness->setFocus();
    fineness->selectAll();
    // 2.8 equals the start row's pfm, so the fineness term falls from -168 to 0 and the s/a
    // becomes positive.
    QTest::keyClicks(fineness, "2.8");
    QTest::keyClick(fineness, Qt::Key_Tab);
    child<QPushButton>("저장")->click();
    QTest::mouseClick(child<QPushButton>("배합계산"), Qt::LeftButton);
    QTest::keyClick(child<QLineEdit>("start"), Qt::Key_Return);
    // The other rule tables still have no row for 003, so the run may report fallback values. The
    // check is just that no mix was left unstored.
    EXPECT_FALSE(prompter.told.last().contains("저장하지 않았습니다")) << prompter.told.last().toStdString();
    EXPECT_NE(row(), before);
    EXPECT_GT(row().first().at(0).toDouble(), 0);
}

TEST_F(MixForm, DesignConditionsStoredElsewhereAfterThePageReadThemAreAConflict)
{
    open();
    {
        // Another workstation stores the designer of series 001 after the page showed it.
        store::Session other({.retries = 0, .retrySleepMs = 1});
        other.openDatabase(folder.path(), tables::kMixDb);
        store::Cursor c(other.databasePtr(tables::kMixDb), "MDATA");
        ASSERT_TRUE(c.locate("msx = '001'"));
        c.setValue("s_man", "이설계");
    }
    auto *designer = child<QLineEdit>("배합설계자");
    designer->setFocus();
    designer->selectAll();
    QTest::keyClicks(designer, QStringLiteral("Park"));
    QTest::keyClick(designer, Qt::Key_Tab);
    child<QPushButton>("저장")->click();
    // Searches the joined messages, because the place of the conflict message among them is not
    // fixed.
    EXPECT_TRUE(prompter.told.join(u'|').contains("다른 곳에서 먼저 고친 자료")) << prompter.told.join(u'|').toStdString();
    EXPECT_EQ(stored("SELECT s_man FROM MDATA WHERE msx = '001'").first().first().toString(), QStringLiteral("이설계"));
    // The user's text is dropped and the box shows the value stored by the other workstation, so a
    // second save cannot overwrite it unnoticed.
    EXPECT_EQ(designer->text(), QStringLiteral("이설계"));
}

TEST_F(MixForm, AddOnASeriesWithoutDesignConditionsIsRefused)
{
    open();
    pickSeries(1);  // 002 holds a name and nothing else
    child<QPushButton>("추가")->click();
    EXPECT_EQ(prompter.told.last(),
              QStringLiteral("배합 002에 저장된 기본DATA(밀도, 사용량, 조립율 등)가 없어 새 배합을 추가하지 않았습니다.\n"
                             "먼저 기본DATA를 입력하고 저장하십시오."));
    // Rows flagged as deleted are left out; the two that count are 001 and 002.
    EXPECT_EQ(stored("SELECT count(*) FROM MDATA WHERE _deleted = 0").first().first().toInt(), 2);
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("002"));
}

// A density or a share that is no number, that carries a sign or that needs more digits than
// its column keeps is refused naming its box; nothing reaches the series' row.
TEST_F(MixForm, BasicDataPageRefusesWhatItsColumnCannotHold)
{
    open();
    const double before = stored("SELECT gbiju1 FROM MDATA WHERE msx = '001'").first().first().toDouble();
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"골재25밀도", "2,6", "25mm 밀도: 숫자만 입력할 수 있습니다 (입력한 값 2,6)."},
        {"골재25밀도", "-2.6", "25mm 밀도: 음수는 입력할 수 없습니다 (입력한 값 -2.6)."},
        {"S1사용량", "-40", "S1 사용량(%): 음수는 입력할 수 없습니다 (입력한 값 -40)."},
        // A text longer than its column is refused, not cut; the series number has no caption.
        {"배합종류", "12345678901234", "배합종류 번호: 3자까지 입력할 수 있습니다 (입력한 값 12345678901234)."},
    };
    for (const auto &c : cases) {
        prompter.told.clear();
        typeAndTab(c.box, QString::fromUtf8(c.typed));
        // Comparing the whole list also proves that one wrong entry gives exactly one message.
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
    }
    // Saving after the refusals checks that no refused text stayed pending; the boxes are back at
    // the stored values.
    child<QPushButton>("저장")->click();
    EXPECT_EQ(stored("SELECT gbiju1 FROM MDATA WHERE msx = '001'").first().first().toDouble(), before);
    EXPECT_EQ(child<QLineEdit>("골재25밀도")->text(), QString::number(before));
    EXPECT_EQ(child<QLineEdit>("배합종류")->text(), QStringLiteral("001"));
    // 123 is what the long series number would become if it were cut to three characters.
    EXPECT_EQ(stored("SELECT count(*) FROM MDATA WHERE msx = '123'").first().first().toInt(), 0);
}

// The sands' shares of the fine aggregate and the second water's share are shares of a whole:
// above 100 they are refused naming the box, and the stored row keeps its value, on the page
// and after the workspace is opened again.
TEST_F(MixForm, BasicDataPageRefusesAShareAboveAHundred)
{
    open();
    const QString query = QStringLiteral("SELECT s1pro, s2pro, water2 FROM MDATA WHERE msx = '001'");
    const QVariantList before = stored(query).first();
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"S1사용량", "150", "S1 사용량(%): 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150)."},
        {"S2사용량", "100.5", "S2 사용량(%): 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 100.5)."},
        {"W2사용량", "101", "W2 사용량%: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 101)."},
    };
    for (const auto &c : cases) {
        prompter.told.clear();
        typeAndTab(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
    }
    child<QPushButton>("저장")->click();
    EXPECT_EQ(stored(query).first(), before);
    // The page is built again from the database, which rules out that only the old window's box
    // had been reset.
    form->close();
    open();
    EXPECT_EQ(child<QLineEdit>("S1사용량")->text(), text::plainNumber(before.value(0).toDouble()));
    // A whole is a share still.
    typeAndTab("S1사용량", QStringLiteral("100"));
    child<QPushButton>("저장")->click();
    EXPECT_EQ(stored(query).first().value(0).toDouble(), 100.0);
}

TEST_F(MixForm, AddTakesTheNumberAboveTheHighestSeries)
{
    // The highest number must be found by value: 12 + 1 = 13. Compared as text, "1" would sort
    // after "012" and lead to 002. The row without leading zeros counts as 1.
    rows("MDATA", {{{"msx", "012"}}, {{"msx", "1"}}});
    open();
    child<QPushButton>("추가")->click();
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("013"));
}

TEST_F(MixForm, ClosingReleasesTheEngineNames)
{
    open();
    mix::db_mix("001");
    studyRecord();  // mode 0 computes from a study's record
    mix::gaesan1("001", 0, "25", 24, 150, 0, nullptr);
    // Shows that the run had set the name, so its absence after closing is the work of the close.
    EXPECT_TRUE(pv().exists("wcp"));
    form->close();
    EXPECT_FALSE(pv().exists("wcp"));
    EXPECT_FALSE(pv().exists("ggbiju1"));
    EXPECT_EQ(pv().finame.text(), QString());
}

// A closed window is deleted later, maybe after the session (and every cursor) is gone: its
// page grids are empty by then, so a repaint or a new look reads nothing stale.
TEST_F(MixForm, ClosedWindowOutlivesTheSession)
{
    open();
    const QList<documents::DocumentGridModel *> grids = form->findChildren<documents::DocumentGridModel *>();
    ASSERT_FALSE(grids.isEmpty());
    // At least one grid must hold rows now, or the empty grids checked later would prove nothing.
    ASSERT_TRUE(std::any_of(grids.begin(), grids.end(), [](auto *g) { return g->rowCount() > 0; }));
    // The window object stays alive in `form` after both closes. TearDown then closes the window
    // and the session again, so both have to accept a second close.
    form->close();
    shell::closeSession();
    for (documents::DocumentGridModel *grid : grids) {
        EXPECT_EQ(grid->cursor(), nullptr);
        EXPECT_EQ(grid->rowCount(), 0);
    }
    // grab() paints at once, so a model that still pointed at a closed cursor would be read right
    // here.
    for (QTableView *view : form->findChildren<QTableView *>())
        view->grab();  // paints what the models hold
}

TEST_F(MixForm, DataPrintOpensTheMixTablePrintDialogOnTheChosenSeries)
{
    // The print dialogs have to be registered before the button can open one.
    printing::registerSpecialPrintDialogs();
    open();
    pickSeries(1);
    QTest::mouseClick(child<QPushButton>("자료인쇄"), Qt::LeftButton);
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("002"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("mdesign"));
    QWidget *dialog = nullptr;
    // The dialog is not reachable through the form, so it is looked up by object name among the
    // visible top-level windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("인쇄_시방") && w->isVisible())
            dialog = w;
    ASSERT_NE(dialog, nullptr);
    // Closed here because the fixture's TearDown does not look after this dialog.
    dialog->close();
}

}  // namespace
}  // namespace vmz::test
