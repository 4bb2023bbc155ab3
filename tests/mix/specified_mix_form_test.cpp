// The specified-mix lookup form 원재료조회, the browser `browse` and the mix selector's browser
// 원재료조회1, offscreen, driven through their controls; the transfers against SQLite ODBC peers.
#include "mix/SpecifiedMixForm.h"
#include "documents/MixSelector.h"
#include "documents/TestForm.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "mix/transfer_formats.h"
#include "printing/SpecialPrintDialog.h"

#include "mix_fixture.h"
#include "shell/installation.h"
#include "shell/prompts.h"
#include "transfer_peers.h"
#include "xbase_writer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <deque>
#include <tuple>
#include <memory>

namespace vmz::test {
namespace {

using mix::SpecifiedMixForm;
using shell::pv;
using shell::session;

// Answers the form's questions from a script, so no modal box stops a case, and keeps what was
// asked and told. Titles of questions and of notices share one list in call order, so
// titles.last() belongs to whichever came last.
class Answers final : public shell::Prompter {
public:
    std::deque<bool> answers;  // Yes once they run out
    QStringList asked, told, titles;
    QStringList askedDefaultNo;  // the questions with No preselected
    bool askYesNoDefaultNo(const QString &title, const QString &text) override
    {
        // Recorded here and again in askYesNo, so a case can compare the last entries of both
        // lists to prove that No was preselected.
        askedDefaultNo << text;
        return askYesNo(title, text);
    }
    bool askYesNo(const QString &title, const QString &text) override
    {
        asked << text;
        titles << title;
        if (answers.empty())
            return true;
        // Answers are taken from the front: with {true, false} the first question gets Yes and the
        // second No.
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void inform(const QString &title, const QString &text, Icon) override
    {
        told << text;
        titles << title;
    }
};

// Holds one form at a time over the mix tables. Cases seed first and open afterwards, then compare
// the grid, which shows buffered edits, with storedMixes(), which shows committed rows.
class SpecifiedMixForms : public MixTables {
protected:
    void SetUp() override
    {
        MixTables::SetUp();
        auto owned = std::make_unique<Answers>();
        // Ownership passes to the shell on the next line; `prompts` is a borrowed pointer for
        // reading the lists and scripting answers.
        prompts = owned.get();
        previousPrompter = shell::setPrompter(std::move(owned));
        previousSettings = shell::installation();
        rows("MDATA", {{{"msx", "001"}, {"mname", "보통"}}, {{"msx", "002"}, {"mname", "고강도"}}});
        // The lookup and the picker open on the series held here, so a case that wants another one
        // sets it before open().
        pv().mmsx = "001";
    }
    void TearDown() override
    {
        // The form must end before the settings, the prompter and the tables are taken away
        // beneath it.
        form.reset();
        shell::setInstallation(previousSettings);
        shell::setPrompter(std::move(previousPrompter));
        MixTables::TearDown();
    }

    SpecifiedMixForm *open(SpecifiedMixForm::Variant variant = SpecifiedMixForm::Variant::Lookup)
    {
        // The new form is constructed before the assignment destroys the old one. A case that
        // needs the old form gone first calls form.reset() before open().
        form = std::make_unique<SpecifiedMixForm>(variant);
        form->open();
        form->show();
        return form.get();
    }
    template <typename T = QWidget>
    T *child(const QString &name)
    {
        T *w = form->findChild<T *>(name);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // a wrong name is reported together with the name sought.
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    void click(const QString &name) { child<QPushButton>(name)->click(); }
    void rightClick(const QString &name)
    {
        QWidget *w = child(name);
        // The event is built with a position inside the widget and sent straight to it, so the
        // context menu handler has run when rightClick() returns.
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &e);
    }
    // Asked of the grid on each call and not kept, so a form opened anew is not read through the
    // model of the one before.
    QAbstractItemModel *model() { return form->grid()->model(); }
    // The grid's column of a header.
    int column(const QString &header)
    {
        // Columns are sought by header because their positions differ: the lookup has a tick
        // column in front which the picker lacks. An unknown header fails the case and gives -1.
        for (int c = 0; c < model()->columnCount(); ++c)
            if (model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == header)
                return c;
        ADD_FAILURE() << header.toStdString();
        return -1;
    }
    QString cell(int row, const QString &header) { return model()->index(row, column(header)).data().toString(); }
    QStringList codes()
    {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << cell(r, "CODE");
        return out;
    }
    // Sets the check state through the model, as the view does for a click on the box; it works on
    // the lookup, whose column 0 is the tick column.
    void tick(int row) { model()->setData(model()->index(row, 0), Qt::Checked, Qt::CheckStateRole); }
    void mixes(const QString &msx, std::initializer_list<int> codeList, QVariantMap more = {})
    {
        QList<QVariantMap> list;
        for (int code : codeList) {
            QVariantMap m{{"msx", msx}, {"code", code}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150},
                          {"type", "25-24.0-150"}};
            // Entries of `more` are inserted last and so replace a default of the same name; the
            // same extras go into each code of the list.
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                m.insert(it.key(), it.value());
            list << m;
        }
        rows("MDESIGN", list);
    }
    // Stored (committed) values of MDESIGN by a query past every buffer.
    QList<QVariantList> storedMixes(const QString &fields, double series = 1)
    {
        // Sorted by code, so first() is the lowest code and last() the highest. The series is
        // compared as a number: 5 finds msx "005".
        return stored(QStringLiteral("SELECT %1 FROM MDESIGN WHERE _deleted = 0 AND vmz_val(msx) = ? ORDER BY code")
                          .arg(fields),
                      {series});
    }
    // A panel file with table B for the line, in this run's installation settings.
    QString panelOfLine(int line)
    {
        const QString file = folder.file(QStringLiteral("panel%1.db").arg(line));
        {
            // The peer is confined to this block so that it is gone before the form is directed to
            // the file.
            OdbcPeer panel(file);
            createPanelTable(panel);
        }
        shell::InstallationSettings settings = shell::installation();
        // The array starts at 0 while the lines start at 1: panelOfLine(2) fills panels[1].
        settings.panels[line - 1].driver = "SQLite3";
        settings.panels[line - 1].file = file;
        shell::setInstallation(settings);
        return file;
    }
    // Leaves `w` by moving the focus on.
    void leave(QWidget *w)
    {
        w->setFocus();
        // Sent directly, so the handler runs at once and does not depend on the window being
        // active or on another widget taking the focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(w, &out);
    }

    Answers *prompts = nullptr;
    std::unique_ptr<shell::Prompter> previousPrompter;
    shell::InstallationSettings previousSettings;
    std::unique_ptr<SpecifiedMixForm> form;
};

// The seeds test the series filter too: msx "1" counts as 001, so code 2 is shown among its mixes,
// while code 9 of 002 stays out until the list switches to it.
TEST_F(SpecifiedMixForms, LookupShowsItsSeriesWithTickColumnTitleAndOrders)
{
    rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 27}, {"slmp", 150}},
                     {{"msx", "1"}, {"code", 2}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}, {"gol4", 1}},
                     {{"msx", "001"}, {"code", 3}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 80}},
                     {{"msx", "002"}, {"code", 9}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 80}}});
    open();
    EXPECT_EQ(form->titleText(), "시방배합재료량 조회");
    EXPECT_EQ(form->windowTitle(), "시방배합조회");
    EXPECT_EQ(child<QLabel>("배합명")->text(), "배합종류:001번, 배합명:보통");
    EXPECT_EQ(model()->columnCount(), 32);
    EXPECT_EQ(model()->headerData(31, Qt::Horizontal, Qt::DisplayRole).toString(), "수/자동");
    EXPECT_EQ(model()->headerData(14, Qt::Horizontal, Qt::DisplayRole).toString(), "C1");
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(model()->flags(model()->index(0, 0)) & Qt::ItemIsUserCheckable);
    // Row 1 holds code 2, the one seeded with gol4 = 1, which marks it as entered by hand.
    EXPECT_EQ(model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));  // manual row

    child<QCheckBox>("규격순")->click();
    EXPECT_FALSE(child<QCheckBox>("코드순")->isChecked());
    EXPECT_EQ(codes(), (QStringList{"3", "2", "1"}));  // 24 before 27, slump 80 before 150
    child<QCheckBox>("코드순")->click();
    EXPECT_FALSE(child<QCheckBox>("규격순")->isChecked());
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));

    auto *list = child<QComboBox>("배합종류선택");
    ASSERT_EQ(list->count(), 2);
    list->setCurrentIndex(1);
    // Qt emits activated() for a choice made by the user, not for setCurrentIndex(), so the case
    // emits it to make the form change the series.
    emit list->activated(1);
    EXPECT_EQ(pv().mmsx.text(), "002");
    EXPECT_EQ(codes(), QStringList{"9"});
}

TEST_F(SpecifiedMixForms, AddTakesTheNextCodeOfTheSeriesAndDeleteIsImmediate)
{
    // The next code is one above the highest of the series, whatever the row order: 12 gives 13.
    // The 40 of series 002 must not count.
    mixes("001", {3, 12, 7});
    mixes("002", {40});
    open();
    click("규격추가");
    EXPECT_EQ(prompts->asked.last(), "데이타를 추가 합니까?");
    EXPECT_EQ(prompts->titles.last(), "추가 확인");  // titled by the act it asks about, not by closing
    EXPECT_EQ(storedMixes("msx, code").last(), (QVariantList{"001", 13}));
    EXPECT_EQ(child<QLineEdit>("코드찾기")->text(), "13");

    // This single No is used up by the next click; the list is empty afterwards, so the add in
    // series 005 further down gets Yes.
    prompts->answers = {false};
    click("규격추가");
    EXPECT_EQ(storedMixes("code").size(), 4);

    // Deleting the last row: no question, the new last row current.
    const int asked = int(prompts->asked.size());
    click("규격삭제");
    EXPECT_EQ(prompts->asked.size(), asked);
    EXPECT_EQ(storedMixes("code").size(), 3);
    EXPECT_EQ(child<QLineEdit>("코드찾기")->text(), "12");

    // An empty series starts at code 1 with its three digits.
    rows("MDATA", {{{"msx", "5"}, {"mname", "새"}}});
    pv().mmsx = "5";
    // The old form is destroyed before the new one is constructed, so that the two never work on
    // the mix table together.
    form.reset();
    open();
    click("규격추가");
    EXPECT_EQ(storedMixes("msx, code", 5), (QList<QVariantList>{{"005", 1}}));
}

TEST_F(SpecifiedMixForms, FindFlagAndUnitMass)
{
    // Codes 1 and 2 carry the masses for the unit mass sums, code 3 the manual flag;
    // storedMixes().first() therefore reads a sum and last() the flag.
    mixes("001", {1, 2}, {{"g25", 800}, {"sand", 900}, {"cement", 300}, {"water", 170}, {"water3", 20}, {"adm", 3.0}});
    rows("MDESIGN", {{{"msx", "001"}, {"code", 3}, {"gol4", 1}}});
    open();
    auto *code = child<QLineEdit>("코드찾기");
    code->setText("3");
    // Leaving the code box makes the row with that code current, and the flag box and the list
    // then follow that row.
    leave(code);
    EXPECT_EQ(child<QLineEdit>("수동자동표시")->text(), "1");
    EXPECT_EQ(child<QComboBox>("수동자동")->currentText(), "1:수동입력");  // follows the row
    // Leaving the list unchanged writes the row's own flag: the manual row stays manual.
    leave(child<QComboBox>("수동자동"));
    EXPECT_EQ(storedMixes("gol4").last().first().toInt(), 1);
    // Index 0 stands for flag 0 and index 1 for the manual 1; the choice reaches the table when
    // the list is left, not when it changes.
    child<QComboBox>("수동자동")->setCurrentIndex(0);
    leave(child<QComboBox>("수동자동"));
    EXPECT_EQ(storedMixes("gol4").last().first().toInt(), 0);

    click("중량계산");
    EXPECT_EQ(prompts->told.last(), "단위중량 재계산 완료");
    EXPECT_EQ(storedMixes("utw").first().first().toDouble(), 2170);  // water3 and adm left out
    click("중량계산_숨김");
    // The hidden button counts adm as well: 800 + 900 + 300 + 170 + 3 = 2173. The 20 of water3
    // stays out of both sums.
    EXPECT_EQ(storedMixes("utw").first().first().toDouble(), 2173);

    // A sand by mass keeps its decimals, the sum is stored unrounded, the grid shows both
    // at one decimal, and a cell's editor left unchanged writes back what was stored.
    rows("MDESIGN", {{{"msx", "001"}, {"code", 4}, {"sand", 397.9625}, {"sand2", 265.043025}, {"g25", 1000},
                      {"cement", 330}, {"water", 170.74}, {"water2", 43}}});
    form.reset();
    open();
    click("중량계산");
    // 397.9625 + 265.043025 + 1000 + 330 + 170.74 + 43 = 2206.745525, so water2 belongs to the
    // sum. Rounding either sand to the one decimal shown would change the last digits.
    EXPECT_EQ(storedMixes("sand, utw").last(), (QVariantList{397.9625, 2206.745525}));
    const int row = int(codes().indexOf("4"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(row, "S1"), "398.0");
    EXPECT_EQ(cell(row, "S2"), "265.0");
    EXPECT_EQ(cell(row, "단위중량"), "2206.7");
    const QModelIndex sand = model()->index(row, column("S1"));
    // Writes back what the editor would be given. If the edit role returned the displayed "398.0",
    // this step alone would turn 397.9625 into 398.
    EXPECT_TRUE(model()->setData(sand, sand.data(Qt::EditRole), Qt::EditRole));
    // Slot 50 holds the form's buffered mix table; without the commit the query below would still
    // see the old row and prove nothing.
    session().slot(50).commit();
    EXPECT_EQ(storedMixes("sand").last().first().toDouble(), 397.9625);

    pv().mmsx = "002";
    form.reset();
    open();
    // Series 002 has a name in MDATA but no mixes, so the calculation ends with a notice.
    click("중량계산");
    EXPECT_EQ(prompts->told.last(), "계산할 배합이 없습니다.");
}

// The user types into cells of the lookup grid and presses Enter: a sign, letters or a strength
// beyond the strength bands' 99.9 are refused with a message naming the column, nothing stored;
// after a save the columns stand where they stood, so the next cell typed is the one aimed at.
TEST_F(SpecifiedMixForms, TypedCellsAreCheckedAndTheColumnsStayAfterASave)
{
    mixes("001", {1, 2}, {{"g25", 1000}, {"sand", 800}, {"cement", 350}, {"water", 170}, {"adm", 1.75}});
    open();
    QTableView *grid = form->grid();
    // Types as a user does, through the grid's real editor, so the check on entry is part of what
    // is tested. Setting the value through the model would bypass the editor.
    const auto typeCell = [&](int row, const QString &header, const QString &text) {
        const QModelIndex at = model()->index(row, column(header));
        grid->setFocus();
        grid->setCurrentIndex(at);
        grid->edit(at);
        // The editor of an earlier cell waits for its deferred deletion.
        QWidget *editor = nullptr;
        for (QWidget *w : grid->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                editor = w;
        // A failed ASSERT leaves the lambda and not the case; the checks after the call then run
        // on an unchanged cell.
        ASSERT_TRUE(editor) << header.toStdString();
        // Ctrl+A selects the old content, so that the typed text replaces it and is not appended.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's standard delegates commit the editor on Return through a queued call, so the value
        // has not arrived until events are processed.
        QApplication::processEvents();
    };
    // Commits before it reads, so a refused value that had slipped into the buffer would reach the
    // table and be noticed. It reads the lowest code, which is row 0 here.
    const auto committed = [&](const QString &field) {
        session().slot(50).commit();
        return storedMixes(field).first().first().toDouble();
    };
    // Each entry breaks one rule: a minus sign, a letter among digits, letters alone, or a
    // strength above 99.9, where 100 is the value just past the limit.
    for (const auto &[header, field, typed] :
         {std::tuple{"G1", "g25", "-5"}, {"G1", "g25", "1o00"}, {"S1", "sand", "abc"}, {"강도", "hcgd", "1010"},
          {"강도", "hcgd", "100"}, {"WC", "wc", "-48"}}) {
        SCOPED_TRACE(typed);
        // Cleared in each round so that the size check proves one notice per refused cell. The
        // cell notices arrive in `prompter`, not in `prompts`.
        prompter.told.clear();
        const double before = committed(QString::fromUtf8(field));
        typeCell(0, QString::fromUtf8(header), QString::fromUtf8(typed));
        EXPECT_EQ(committed(QString::fromUtf8(field)), before);
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_TRUE(prompter.told.first().startsWith(QStringLiteral("CODE 1 ") + QString::fromUtf8(header) + u':'))
            << prompter.told.first().toStdString();
    }
    prompter.told.clear();
    typeCell(0, "강도", "27");
    // 1010 was refused as a strength above and is accepted as a mass here: the upper limit belongs
    // to the column, not to the grid.
    typeCell(0, "G1", "1010");
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(u'|').toStdString();
    EXPECT_EQ(committed("hcgd"), 27);
    EXPECT_EQ(committed("g25"), 1010);

    // The user has widened G1 and scrolled right; a save re-reads the grid.
    grid->setColumnWidth(column("G1"), 90);
    grid->horizontalScrollBar()->setValue(2);
    ASSERT_GE(grid->columnViewportPosition(column("G1")), 0) << "G1 in sight";
    // Position, width and scroll value are each compared after the save, because the re-read could
    // reset one and leave the others; the same cell must stay under the user's hand.
    const int g1At = grid->columnViewportPosition(column("G1"));
    const int scrolled = grid->horizontalScrollBar()->value();
    click("규격저장");
    EXPECT_EQ(grid->columnWidth(column("G1")), 90);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), scrolled);
    EXPECT_EQ(grid->columnViewportPosition(column("G1")), g1At);
    EXPECT_EQ(grid->currentIndex().column(), column("G1"));
}

TEST_F(SpecifiedMixForms, AnUnsavedCellWaitsForTheNextCommitAndOpeningAddsNoTickColumn)
{
    mixes("001", {1});
    // Checked before opening too, so that the check after open() shows the form itself adds no
    // such field to the slot.
    ASSERT_FALSE(session().slot(50).hasField(u"chk"));
    open();
    EXPECT_FALSE(session().slot(50).hasField(u"chk"));
    ASSERT_TRUE(model()->setData(model()->index(0, column("G1")), 555, Qt::EditRole));
    // The answer No refuses the save but does not discard the edit: the table still has 0 and the
    // buffer keeps 555.
    prompts->answers = {false};
    click("규격저장");
    EXPECT_EQ(prompts->asked.last(), "데이타를 저장 합니까?");
    EXPECT_EQ(prompts->titles.last(), "저장 확인");
    EXPECT_EQ(storedMixes("g25").first().first().toDouble(), 0);
    // Closing commits what is pending without a further question, which is how the refused 555
    // gets into the table after all.
    form->close();
    EXPECT_EQ(storedMixes("g25").first().first().toDouble(), 555);
}

// Ticks live in the chk field of the shared table, not in the grid, so other workstations see them
// and a rebuild must clear them there.
TEST_F(SpecifiedMixForms, TicksAreSharedAndEveryRebuildClearsThem)
{
    mixes("001", {1, 2, 3});
    open();
    tick(0);
    tick(2);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{1}, {0}, {1}}));  // committed at once
    // Another workstation ticks a row of the same series: one rebuild clears every tick.
    {
        // A cursor of its own writes past the form's buffer, as another workstation would; the
        // form learns of this tick just by clearing the whole series.
        store::Cursor other(session().databasePtr(tables::kMixDb), "MDESIGN");
        other.setFilter("code = 2");
        other.first();
        other.setValue(u"chk", true);
    }
    // Index 0 is the series already in view. Choosing it again still rebuilds the grid, and that
    // clears the two own ticks and the foreign one.
    emit child<QComboBox>("배합종류선택")->activated(0);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));

    // The header of the tick column ticks the whole series, then clears it.
    model()->headerData(0, Qt::Horizontal);
    // The signal is emitted by hand in place of a mouse click. With no row ticked the first click
    // ticks all three, and with all ticked the second clears them.
    emit form->grid()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{1}, {1}, {1}}));
    emit form->grid()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));
}

// Adds the two databases the server transfer writes to. The peers are members, so they are built
// before SetUp and destroyed after TearDown; the handles put into pv() therefore outlast the form
// that uses them.
class LookupTransfers : public SpecifiedMixForms {
protected:
    OdbcPeer sales{folder.file("sales.db")};
    OdbcPeer quality{folder.file("quality.db")};
    void SetUp() override
    {
        // The base comes first: it prepares the tables that mixes() below fills and the prompter
        // the cases script.
        SpecifiedMixForms::SetUp();
        createPlantTables(sales, quality);
        pv().nhnd2 = sales.handle();
        pv().nhnd1 = quality.handle();
        mixes("001", {12, 13, 14}, {{"g25", 800}});
    }
};

TEST_F(LookupTransfers, TheServerTransferSendsTheTickedRowsAndClearsTheTicks)
{
    open();
    // With no row ticked the transfer ends with a notice before it asks anything.
    click("출하전송");
    EXPECT_EQ(prompts->told.last(), "체크된 배합이 없습니다.");
    tick(0);
    tick(2);
    prompts->answers = {false};
    click("출하전송");
    // The count is padded to four places, hence the three blanks before the 2; it gives the ticked
    // rows, not the three mixes of the series.
    EXPECT_EQ(prompts->asked.last(), "001번 배합의 선택한 규격 및 재료량을 출하로 전송합니다.(   2개)");
    EXPECT_TRUE(sales.rows("SELECT * FROM ksms140").isEmpty());
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{1}, {0}, {1}}));  // No keeps the ticks

    // The ticks kept by the No are used here. The hidden button also sends just the ticked codes
    // 12 and 14, and success clears their ticks.
    click("출하전송_숨김");
    EXPECT_EQ(prompts->told.last(), "배합전송 완료");
    const QList<QVariantMap> names = sales.rows("SELECT d14_code FROM ksms140 ORDER BY d14_code");
    ASSERT_EQ(names.size(), 2);
    // The names are ordered by code, so index 1 is mix 14, written with leading zeros to four
    // digits.
    EXPECT_EQ(names[1]["d14_code"].toString(), "0014");
    EXPECT_EQ(quality.rows("SELECT code FROM mdesign").size(), 2);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));
}

TEST_F(LookupTransfers, AFailedStatementShowsItsDetailsAndKeepsTheTicks)
{
    // Without this table the query for the existing specifications fails, which is the first thing
    // the transfer needs from the sales side.
    sales.exec("DROP TABLE ksms140");
    open();
    tick(1);
    click("출하전송");
    ASSERT_GE(prompts->told.size(), 2);
    // Two notices come in order: what failed, then the details under their own title in six lines.
    // The next to last entry is therefore the general one.
    EXPECT_EQ(prompts->told[prompts->told.size() - 2], "기존 규격을 불러오는데 실패했습니다. 작업을 중지합니다.");
    EXPECT_EQ(prompts->titles.last(), "기존규격 조회 실패");
    EXPECT_EQ(prompts->told.last().split('\n').size(), 6);
    // A failed transfer keeps the tick, so the user can repeat it without choosing the rows again.
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {1}, {0}}));
}

TEST_F(LookupTransfers, ThePanelTransferWritesTheTickedMixesIntoTheLinesPanelFile)
{
    const QString panelFile = panelOfLine(1);
    open();
    EXPECT_TRUE(child("op")->isHidden());  // without main.txt: always line 1
    tick(0);
    tick(1);
    click("판넬전송");
    EXPECT_EQ(prompts->asked.last(), "1번 판넬로 001번 배합을 전송합니다.(   2개)");
    EXPECT_EQ(prompts->told.last(), "전송작업종료");
    EXPECT_EQ(child<QLabel>("ribbonlabel5")->text(), "1호기 완료");
    EXPECT_EQ(pv().cdb_name.text(), panelFile);
    EXPECT_EQ(pv().v_bp.integer(), 1);
    // A separate connection reads the file, so these checks see what the transfer really left in
    // it and not what the form holds.
    OdbcPeer panel(panelFile);
    const QList<QVariantMap> b = panel.rows("SELECT Sn, Na FROM B ORDER BY Sn");
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[0]["Sn"].toInt(), 12);
    EXPECT_EQ(b[1]["Na"].toString(), "25-24.0-150");
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));

    // A failed write shows its details, then what the panel holds.
    panel.exec("CREATE TRIGGER refuse BEFORE UPDATE ON B BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // Mix 12 is in B since the first transfer, so sending it again has to update its row, and the
    // trigger just created refuses any update of B.
    tick(0);
    click("판넬전송");
    EXPECT_EQ(prompts->titles.last(), "배합업데이트 실패");
    QWidget *list = nullptr;
    // The list of what the panel holds is a window of its own, not a child of the form, so it is
    // sought among the top-level widgets; the visibility test passes over one already closed.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "판넬배합목록" && w->isVisible())
            list = w;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->findChild<QTableWidget *>()->rowCount(), 2);
    list->close();

    // A missing file of line 1 names it; the ticks are cleared whatever the outcome.
    shell::InstallationSettings settings = shell::installation();
    settings.panels[0].file = folder.file("gone.mdb");
    shell::setInstallation(settings);
    tick(2);
    click("판넬전송");
    EXPECT_EQ(prompts->told.last(), "생산판넬 연결실패 : 파일없음. " + folder.file("gone.mdb"));
    // Here the ticks go even though the transfer failed, unlike the server transfer, which keeps
    // them after a failed statement.
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));
}

TEST_F(LookupTransfers, TheCopyReplacesTheTargetSeriesThenOffersTheTransfer)
{
    // Series 005 starts with codes 1 and 99, which the source lacks, so their absence afterwards
    // proves a replacement and not a merge. Mix 15 carries a flag and a name to show that these
    // are copied too.
    rows("MDESIGN", {{{"msx", "005"}, {"code", 1}, {"type", "old"}}, {{"msx", "005"}, {"code", 99}}});
    rows("MDESIGN", {{{"msx", "001"}, {"code", 15}, {"gol4", 1}, {"mname", "손배합"}}});
    open();
    click("배합복사_버튼");
    EXPECT_EQ(prompts->told.last(), "체크된 배합이 없습니다.");
    // One tick lets the copy start but does not limit it: all four mixes are copied. The transfer
    // offered afterwards does go by the tick and counts 1.
    tick(0);
    auto *target = child<QLineEdit>("배합복사");
    click("배합복사_버튼");
    EXPECT_EQ(prompts->told.last(), "같은 배합 번호로 복사할 수 없습니다.");  // target 0
    // The target is compared by number, so "1" is the same series as the 001 in view, and both
    // copy buttons refuse it.
    target->setText("1");
    click("배합저장");
    EXPECT_EQ(prompts->told.last(), "같은 배합 번호로 복사할 수 없습니다.");

    target->setText("5");
    // Enter on the question about the target's two mixes keeps them: No is preselected.
    prompts->answers = {false};
    click("배합복사_버튼");
    EXPECT_EQ(prompts->asked.last(), "005 배합을 001 배합으로 바꿉니다.\n(지워지는 배합: 2개)");
    EXPECT_EQ(prompts->askedDefaultNo.last(), prompts->asked.last());
    EXPECT_EQ(storedMixes("code", 5), (QList<QVariantList>{{1}, {99}}));
    prompts->answers = {true, false};  // the copy, then the transfer question that follows
    click("배합복사_버튼");
    EXPECT_TRUE(prompts->told.contains("복사완료"));
    EXPECT_EQ(prompts->asked.last(), "001번 배합의 선택한 규격 및 재료량을 출하로 전송합니다.(   1개)");
    EXPECT_TRUE(sales.rows("SELECT * FROM ksms140").isEmpty());
    // Codes 1 and 99 are gone and mix 15 kept its flag and name, but chk is 0 throughout: the tick
    // on mix 12 did not travel with the copy.
    EXPECT_EQ(storedMixes("msx, code, g25, gol4, mname, chk", 5),
              (QList<QVariantList>{{"005", 12, 800, 0, "", 0}, {"005", 13, 800, 0, "", 0}, {"005", 14, 800, 0, "", 0},
                                   {"005", 15, 0, 1, "손배합", 0}}));
    EXPECT_EQ(codes(), (QStringList{"12", "13", "14", "15"}));  // still the series in view

    // The hidden copy copies alone.
    target->setText("7");
    const int asked = int(prompts->asked.size());
    // Runs without the confirmation and without the transfer offer, so the question count stays.
    // The empty series 7 is filled and stored with three digits as "007".
    click("배합복사_숨김");
    EXPECT_EQ(prompts->asked.size(), asked);
    EXPECT_EQ(storedMixes("msx", 7).size(), 4);
    EXPECT_EQ(storedMixes("msx", 7).first().first().toString(), "007");
}

// The restore takes slumps from a dBASE file in the data folder and matches them to the grid by
// code; it is started by a right click on the target box of the copy.
TEST_F(LookupTransfers, TheSlumpRestoreReadsTempslmpsAsEdits)
{
    XbaseWriter w(0x03, {{"CODE", 'N', 4}, {"SLMP", 'N', 5, 1}});
    w.add({false, {"  13", "  180"}});
    // No mix has code 77, so this record finds no row; mix 12 in turn has no record and keeps its
    // 150.
    w.add({false, {"  77", "  210"}});
    w.write(folder.file("tempslmps"));
    open();
    rightClick("배합복사");
    EXPECT_EQ(cell(1, "슬럼"), "180.0");
    EXPECT_EQ(cell(0, "슬럼"), "150.0");
    EXPECT_EQ(storedMixes("slmp")[1].first().toDouble(), 150);  // an edit, stored by the next commit
    // The right click changed the buffer alone, and closing is the commit that brings the 180 into
    // the table.
    form->close();
    EXPECT_EQ(storedMixes("slmp")[1].first().toDouble(), 180);

    // Without the file the restore has to tell the user and leave the slumps alone, so mix 13
    // keeps the 180 stored before.
    QFile::remove(folder.file("tempslmps.dbf"));
    open();
    rightClick("배합복사");
    EXPECT_FALSE(prompts->told.isEmpty());
    EXPECT_EQ(storedMixes("slmp")[1].first().toDouble(), 180);
}

TEST_F(SpecifiedMixForms, TheHiddenImportButtonsAndThePanelRightClickCallOut)
{
    open();
    int called = 0;
    // Adds up the mix number the form hands over, not the number of calls, so the 1 expected below
    // also shows which mix was selected.
    SpecifiedMixForm::setImportHook(SpecifiedMixForm::ImportAction::One,
                                    [&](SpecifiedMixForm &f) { called += f.importMixNumber(); });
    click("배합저장_숨김");
    EXPECT_EQ(called, 1);
    // The hook is static and its lambda refers to the local `called`; left set, it would outlive
    // this case and refer to a variable that is gone.
    SpecifiedMixForm::setImportHook(SpecifiedMixForm::ImportAction::One, nullptr);
    EXPECT_FALSE(child<QPushButton>("일괄저장")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("일괄저장")->isHidden());
    EXPECT_EQ(child<QPushButton>("배합저장_숨김")->toolTip(),
              "케스트린배합 1~15중 현재 선택한 배합을 현재배합으로 저장합니다.");
    rightClick("판넬전송");  // panShow: not registered here, nothing opens
    EXPECT_TRUE(form->isVisible());
}

// The buttons' captions and tooltips as the users know them, hidden buttons included.
TEST_F(SpecifiedMixForms, ButtonsCarryTheirCaptionsAndTooltips)
{
    struct Case {
        SpecifiedMixForm::Variant variant;
        const char *name;
        const char *caption;
        const char *tip;
    };
    using V = SpecifiedMixForm::Variant;
    // Texts are compared letter by letter, blanks and spelling included. Buttons whose tooltip
    // must stay empty are listed with "".
    const Case cases[] = {
        {V::Lookup, "일괄삭제_숨김", "일괄삭제", "현재 배합을 전체 삭제합니다."},
        {V::Lookup, "중량계산_숨김", "중량계산", "중량을 재계산합니다"},
        {V::Lookup, "출하전송_숨김", "출하전송", "현재 배합 전체를 판넬로 보냅니다"},
        {V::Lookup, "판넬전송_숨김", "판넬전송", "현재 배합 전체를 판넬로 보냅니다"},
        {V::Lookup, "배합복사_숨김", "배합복사", "중량을 재계산합니다"},
        {V::Lookup, "일괄저장", "일괄저장", "케스트린 배합 1~15를 현재 배햅으로 일괄저장합니다"},
        {V::Lookup, "P:규격인쇄_숨김", "P:규격인쇄", ""},
        {V::Lookup, "배합복사_버튼", "배합복사", ""},
        {V::Browser, "규격추가", "A:규격추가", "시방배합에 규격을 추가 합니다"},
        {V::Browser, "규격삭제", "D:규격삭제", "규격을 삭제 합니다"},
        {V::Browser, "규격저장", "S:규격저장", "재료량을 저장 합니다"},
        {V::Browser, "메인화면규격입력", "메인화면규격입력", "이화면을 띄운 작업화면에 규격코드,규격명을 입력 합니다"},
    };
    // One form is opened per variant and the table is filtered by it, because the variants do not
    // share the same buttons; the form is closed before the next one opens.
    for (V variant : {V::Lookup, V::Browser}) {
        open(variant);
        for (const Case &c : cases) {
            if (c.variant != variant)
                continue;
            // Uses findChild directly and not child(), so that ASSERT can stop the case at a
            // missing button, before its text is read.
            auto *b = form->findChild<QPushButton *>(QString::fromUtf8(c.name));
            ASSERT_TRUE(b) << c.name;
            EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip)) << c.name;
        }
        form->close();
    }
}

TEST_F(SpecifiedMixForms, BrowserAddsDeletesSavesAndCopiesIntoTheWorkForm)
{
    // The codes are seeded out of order, so the new code 28 shows that the highest code counts and
    // not the last row entered.
    mixes("001", {5, 27, 4}, {{"g25", 800}, {"water3", 20}, {"cement5", 9}, {"cement4", 1}});
    open(SpecifiedMixForm::Variant::Browser);
    EXPECT_EQ(model()->columnCount(), 25);
    EXPECT_EQ(form->windowTitle(), "시방배합 조회");
    EXPECT_EQ(child<QLineEdit>("코드찾기")->text(), "0");  // nothing sought yet
    // Switches to the specification order first, so that the check after the add proves the form
    // went back to the code order by itself.
    child<QCheckBox>("check2")->click();
    click("규격추가");
    EXPECT_EQ(storedMixes("code").last().first().toInt(), 28);
    EXPECT_TRUE(child<QCheckBox>("check1")->isChecked());

    // Deleting code 5 and answering No still makes code 4 current.
    auto *code = child<QLineEdit>("코드찾기");
    code->setText("5");
    leave(code);
    prompts->answers = {false};
    // Mix 5 is the current row; the code in the question is padded to four places. The move to
    // code 4 happens whether the answer is Yes or No.
    click("규격삭제");
    EXPECT_EQ(prompts->asked.last(), "   5를 데이타를 삭제 합니까?");
    EXPECT_EQ(code->text(), "4");

    // Saving sets the unit mass of the current row only.
    code->setText("27");
    leave(code);
    click("규격저장");
    const QList<QVariantList> utw = storedMixes("code, utw");
    // Sorted by code the rows are 4, 5, 27 and 28, so index 0 is mix 4 and index 2 mix 27. Mix 4
    // has masses too but was not current, so it keeps 0.
    EXPECT_EQ(utw[0], (QVariantList{4, 0}));
    EXPECT_EQ(utw[2], (QVariantList{27, 801}));  // cement4 in, water3 and cement5 out

    // Copy into the open work form's current record.
    store::Database &db = session().openDatabase(folder.path(), "WORK", store::OpenMode::CreateIfMissing);
    // Slot 1 plays the open document: the copy writes the specification into type and the code
    // into sno of its current record.
    db.createTable(store::TableDef("work", {store::FieldDef::character("msx", 3), store::FieldDef::numeric("sno", 4),
                                            store::FieldDef::character("type", 20)}));
    store::Cursor &doc = session().open(1, db, "work", {}, store::Buffering::Row);
    // The copy fills an existing record, so one is added and committed beforehand.
    doc.append();
    doc.commit();
    QObject workForm;
    pv().form_name = &workForm;
    pv().mde_use = 0;
    rows("MDESIGN", {{{"msx", "001"}, {"code", 30}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 80}}});
    // Mix 30 was put into the table behind the grid; the save re-reads the table, and after that
    // the code box can find it.
    click("규격저장");
    code->setText("30");
    leave(code);
    click("메인화면규격입력");
    EXPECT_EQ(prompts->asked.last(), "  30를 메인화면에 입력합니까?");
    // Built from gmax, strength and slump: the strength has one decimal and the slump takes three
    // places, so 80 gets a leading blank.
    EXPECT_EQ(doc.text(u"type"), "25-24.0- 80");
    EXPECT_EQ(doc.number(u"sno"), 30);
    EXPECT_TRUE(child("메인화면규격입력")->isHidden());
}

TEST_F(SpecifiedMixForms, MainTxtShowsTheLineChoiceAndClosingClearsTheTicks)
{
    mixes("001", {1, 2});
    mixes("002", {1});
    {
        // The file stays empty: its presence in the folder is enough to show the choice of lines.
        QFile marker(folder.file("main.txt"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    const QString panelFile = panelOfLine(2);
    open();
    EXPECT_FALSE(child("op")->isHidden());
    EXPECT_TRUE(prompts->told.isEmpty());  // the note is for test mode only
    child<QRadioButton>("2호기")->click();
    tick(1);
    click("판넬전송_숨김");
    EXPECT_EQ(prompts->asked.last(), "2번 판넬로 001번 배합을 전송합니다.(   1개)");
    EXPECT_EQ(child<QLabel>("ribbonlabel5")->text(), "2호기 완료");
    EXPECT_EQ(pv().v_bp.integer(), 2);
    {
        OdbcPeer panel(panelFile);
        EXPECT_EQ(panel.rows("SELECT Na FROM B").value(0)["Na"].toString(), "25-24.0-150");
    }

    // Ticked again after the transfer cleared it, so that closing has a tick of its own series to
    // remove besides the foreign one.
    tick(0);
    // Another workstation ticks a mix of series 002 meanwhile; closing clears that tick too.
    {
        store::Cursor other(session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        other.setFilter(QStringLiteral("msx = '002'"));
        ASSERT_TRUE(other.first());
        other.setValue(u"chk", true);
    }
    // Makes sure the foreign tick is really stored; otherwise the check after closing would pass
    // without anything having been cleared.
    ASSERT_EQ(storedMixes("chk", 2), (QList<QVariantList>{{1}}));
    form->close();
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}}));
    EXPECT_EQ(storedMixes("chk", 2), (QList<QVariantList>{{0}}));
    EXPECT_TRUE(pv().finame.text().isEmpty());
}

TEST_F(SpecifiedMixForms, DeleteAllMarksTheSeriesDeletedAsEdits)
{
    mixes("001", {1, 2, 3});
    mixes("002", {1});
    open();
    // The No must leave all three rows in the grid. The second click finds the list empty and gets
    // Yes.
    prompts->answers = {false};
    click("일괄삭제_숨김");
    EXPECT_EQ(prompts->asked.last(), "001 배합을 전체 삭제 합니다. \n(지워지는 배합: 3개)");
    // Compares the whole list, so this was the one question so far and it had No preselected.
    EXPECT_EQ(prompts->askedDefaultNo, QStringList{prompts->asked.last()});
    EXPECT_EQ(prompts->titles.last(), "삭제 확인");
    EXPECT_EQ(model()->rowCount(), 3);
    click("일괄삭제_숨김");
    EXPECT_EQ(prompts->told.last(), "삭제완료");
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(storedMixes("code").size(), 3);  // pending until the next commit
    // Closing commits the three deletions; series 002 must come through it untouched.
    form->close();
    EXPECT_TRUE(storedMixes("code").isEmpty());
    EXPECT_EQ(storedMixes("code", 2).size(), 1);
}

TEST_F(SpecifiedMixForms, UnderARefusedLockADeleteAndAFlagWaitWithTheNoticeAndGoOutWithTheNextCommit)
{
    mixes("001", {1, 2, 3});
    open();
    auto *waiting = child<QLabel>("저장대기");
    EXPECT_TRUE(waiting->isHidden());
    // A second session takes the write lock on the same folder, as another workstation would.
    // Until its rollback the form's commits are refused and its changes stay in the buffer.
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);

    // Row 1 is mix 2, so the deletion leaves mixes 1 and 3 in the grid and mix 3 moves up to row
    // 1.
    form->grid()->setCurrentIndex(model()->index(1, 1));
    click("규격삭제");
    EXPECT_EQ(codes(), (QStringList{"1", "3"}));  // gone from the grid, waiting for the lock
    EXPECT_EQ(storedMixes("code").size(), 3);
    EXPECT_FALSE(waiting->isHidden());

    auto *code = child<QLineEdit>("코드찾기");
    code->setText("3");
    leave(code);
    child<QComboBox>("수동자동")->setCurrentIndex(1);
    leave(child<QComboBox>("수동자동"));
    EXPECT_EQ(cell(1, "수/자동"), "1");
    // Three rows are still stored here: the deletion of mix 2 waits along with the flag of mix 3,
    // which the grid already shows.
    EXPECT_EQ(storedMixes("gol4"), (QList<QVariantList>{{0}, {0}, {0}}));
    EXPECT_FALSE(waiting->isHidden());
    // A new code is handed out only inside the lock that stores it: refused, and said so.
    click("규격추가");
    EXPECT_EQ(prompts->told.last(), "다른 작업자가 표를 쓰고 있어 규격을 추가하지 못했습니다.\n잠시 후 다시 누르십시오.");
    EXPECT_EQ(codes(), (QStringList{"1", "3"}));

    // Gives the lock back. The save that follows stores both waiting changes at once, and the
    // waiting label disappears.
    db.backend().rollback();
    click("규격저장");
    EXPECT_EQ(storedMixes("code, gol4"), (QList<QVariantList>{{1, 0}, {3, 1}}));
    EXPECT_TRUE(waiting->isHidden());
}

TEST_F(SpecifiedMixForms, AMixStoredElsewhereAfterTheGridReadItIsAConflictNotOverwritten)
{
    mixes("001", {1, 2});
    open();
    {
        // Another workstation stores the first mix after this grid showed it.
        store::Session other({.retries = 0, .retrySleepMs = 1});
        other.openDatabase(folder.path(), tables::kMixDb);
        store::Cursor c(other.databasePtr(tables::kMixDb), "MDESIGN");
        ASSERT_TRUE(c.locate("code = 1"));
        // Written through a session of its own after the grid was read, so the form still holds
        // the old G1 of mix 1 when it edits that row.
        c.setValue("g25", 700);
    }
    // Row 0 meets the foreign change and row 1 does not, so a single save shows both outcomes.
    ASSERT_TRUE(model()->setData(model()->index(0, column("G1")), 555, Qt::EditRole));
    ASSERT_TRUE(model()->setData(model()->index(1, column("G1")), 556, Qt::EditRole));
    click("규격저장");
    EXPECT_TRUE(prompter.told.join(u'|').contains("다른 곳에서 먼저 고친 자료")) << prompter.told.join(u'|').toStdString();
    // The conflict is settled row by row: mix 1 keeps the 700 stored elsewhere while mix 2 gets
    // its 556. The grid then shows 700, so the user sees what is stored.
    EXPECT_EQ(storedMixes("code, g25"), (QList<QVariantList>{{1, 700}, {2, 556}}));
    EXPECT_EQ(cell(0, "G1"), "700.0");
}

TEST_F(SpecifiedMixForms, SpecificationPrintLoadsTheSeriesAndOpensTheMixPrintDialog)
{
    mixes("002", {1});
    // The dialog has to be registered before the print button can open it.
    printing::registerSpecialPrintDialogs();
    open();
    auto *list = child<QComboBox>("배합종류선택");
    list->setCurrentIndex(1);  // chosen in the list, not yet shown
    // The list was set without activated(), so the grid still shows 001; the button has to load
    // the chosen 002 itself before it opens the dialog.
    click("P:규격인쇄_숨김");
    EXPECT_EQ(pv().mmsx.text(), "002");
    EXPECT_EQ(pv().finame.text(), "원재료조회");
    QWidget *dialog = nullptr;
    // The dialog is a top-level window, so it is sought by its object name and closed here to keep
    // it out of later cases.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "인쇄_시방")
            dialog = w;
    ASSERT_TRUE(dialog);
    dialog->close();
}

TEST_F(SpecifiedMixForms, BrowserOrdersByWholeStrengthAndSlumpAndWritesTheFlagOfTheCodeBox)
{
    pv().mmsx = "002";  // the browser opens on 001 whatever the series was
    rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 24.4}, {"slmp", 150}},
                     {{"msx", "001"}, {"code", 2}, {"gmax", "25"}, {"hcgd", 21}, {"slmp", 180}},
                     {{"msx", "001"}, {"code", 3}, {"gmax", "20"}, {"hcgd", 30}, {"slmp", 80}, {"gol4", 1}},
                     {{"msx", "001"}, {"code", 4}, {"gmax", "25"}, {"hcgd", 23.6}, {"slmp", 120}}});
    open(SpecifiedMixForm::Variant::Browser);
    EXPECT_EQ(pv().mmsx.text(), "001");
    EXPECT_EQ(child<QLabel>("배합명")->text(), "배합종류:001번, 배합명:보통");
    child<QCheckBox>("check2")->click();
    EXPECT_FALSE(child<QCheckBox>("check1")->isChecked());
    // The aggregate size leads, so mix 3 with 20 comes first despite its strength of 30. Then
    // strength 21 comes before the two counted as 24, and these follow their slumps, 120 before
    // 150.
    EXPECT_EQ(codes(), (QStringList{"3", "2", "4", "1"}));  // 23.6 and 24.4 both count as 24
    EXPECT_EQ(model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));

    auto *code = child<QLineEdit>("코드찾기");
    code->setText("3");
    leave(code);
    EXPECT_EQ(child<QComboBox>("수동자동")->currentText(), "1:수동입력");
    child<QComboBox>("수동자동")->setCurrentIndex(0);
    leave(child<QComboBox>("수동자동"));
    // Index 2 is mix 3 in code order, not its place in the grid, where the specification order
    // puts it first.
    EXPECT_EQ(storedMixes("gol4")[2].first().toInt(), 0);
    EXPECT_EQ(code->text(), "3");  // the same row again
}

// --- the mix selector's browser 원재료조회1 ------------------------------------------------

QColor background(QAbstractItemModel *m, int row)
{
    // Column 2 is read for the row's colour.
    return m->index(row, 2).data(Qt::BackgroundRole).value<QColor>();
}

TEST_F(SpecifiedMixForms, PickerShowsThirtyColumnsColoursTicksAndItsButtons)
{
    mixes("001", {1, 3});
    // Written as "1", this mix still counts to series 001 and shows up between 1 and 3; its flag
    // makes it the yellow row.
    mixes("1", {2}, {{"gol4", 1}});
    mixes("002", {9});
    // An arbitrary name that must survive the opening: the picker works on behalf of another form
    // and may not overwrite that form's entry.
    pv().finame = "picktest";
    open(SpecifiedMixForm::Variant::Picker);
    EXPECT_EQ(form->objectName(), "원재료조회1");
    EXPECT_EQ(form->windowTitle(), "시방배합조회");
    EXPECT_EQ(form->titleText(), "시방배합재료량 조회");
    EXPECT_EQ(child<QLabel>("배합명")->text(), "배합종류:001번, 배합명:보통");
    EXPECT_EQ(pv().finame.text(), "picktest");  // the calling form's globals stay
    QStringList headers;
    for (int c = 0; c < model()->columnCount(); ++c)
        headers << model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{"CODE", "골재", "강도", "슬럼", "WC", "S/a", "G1", "G2", "G3", "S1",
                                    "S2", "S3", "S4", "C1", "C2", "C3", "S-F", "C5",
                                    "W1", "W2", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "회수수사용율",
                                    "단위중량", "수/자동"}));
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(model()->flags(model()->index(0, 0)) & Qt::ItemIsUserCheckable);  // no tick column
    // Yellow for the hand-entered mix, current or not; pink the current row, white the others.
    EXPECT_EQ(background(model(), 0), QColor(255, 157, 255));
    EXPECT_EQ(background(model(), 1), QColor(255, 255, 0));
    EXPECT_EQ(background(model(), 2), QColor(255, 255, 255));
    // Moving to the manual row must not turn it pink, and the row left behind must go back to
    // white.
    form->grid()->setCurrentIndex(model()->index(1, 0));
    EXPECT_EQ(background(model(), 1), QColor(255, 255, 0));
    EXPECT_EQ(background(model(), 0), QColor(255, 255, 255));
    EXPECT_EQ(child<QLineEdit>("코드찾기")->text(), "2");

    // A click on the ticked 코드순 turns the order to the specification's.
    ASSERT_TRUE(child<QCheckBox>("코드순")->isChecked());
    child<QCheckBox>("코드순")->click();
    EXPECT_TRUE(child<QCheckBox>("규격순")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("코드순")->isChecked());

    const struct {
        const char *name;
        const char *caption;
        int key;
    } buttons[] = {{"규격추가", "A:규격추가", Qt::Key_A}, {"규격삭제", "D:규격삭제", Qt::Key_D},
                   {"규격저장", "S:규격저장", Qt::Key_S}, {"배합입력", "E:배합입력", Qt::Key_E},
                   {"중량계산", "F:중량계산", Qt::Key_F}};
    for (const auto &b : buttons) {
        auto *button = child<QPushButton>(QString::fromUtf8(b.name));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(button->shortcut(), QKeySequence(Qt::ALT | b.key));
        EXPECT_FALSE(button->isHidden());
    }
    EXPECT_TRUE(child("중량계산_숨김")->isHidden());
    EXPECT_TRUE(child("배합입력_숨김")->isHidden());
    EXPECT_EQ(child<QLabel>("중량계산설명")->text(), "단위용적중량을 재걔산 합니다");
    EXPECT_TRUE(child("mda_cbo")->isHidden());  // the series is the selector's
}

TEST_F(SpecifiedMixForms, PickerAddsCodeOneAsSeries001AndDeleteMovesToTheCodeBelow)
{
    // The series may be held short or with three digits; in both forms the first mix has to be
    // stored as "001" with code 1.
    for (const char *held : {"1", "001"}) {
        SCOPED_TRACE(held);
        // The round before emptied the table through another cursor, so slot 50 is refreshed
        // before the picker opens on it.
        session().slot(50).refresh();
        pv().mmsx = QString::fromLatin1(held);
        open(SpecifiedMixForm::Variant::Picker);
        click("규격추가");
        EXPECT_EQ(prompts->asked.last(), "데이타를 추가 합니까?");
        EXPECT_EQ(stored("SELECT msx, code FROM MDESIGN WHERE _deleted = 0"), (QList<QVariantList>{{"001", 1}}));
        EXPECT_EQ(codes(), QStringList{"1"});
        EXPECT_EQ(session().slot(50).buffering(), store::Buffering::Table);  // never row-buffered
        form.reset();
        store::Cursor all(session().databasePtr(tables::kMixDb), "MDESIGN");
        // The loop has no step of its own: it goes on because remove() leaves the deleted row, and
        // it ends when no row is left.
        for (all.first(); all.onRow();)
            all.remove();
    }

    mixes("001", {3, 5, 6});
    open(SpecifiedMixForm::Variant::Picker);
    auto *code = child<QLineEdit>("코드찾기");
    // Code 6 is chosen because it has a neighbour directly below; the picker seeks code minus one,
    // not the previous row.
    code->setText("6");
    leave(code);
    prompts->answers = {false};
    click("규격삭제");
    EXPECT_EQ(prompts->asked.last(), "   6를 데이타를 삭제 합니까?");
    EXPECT_EQ(code->text(), "5");  // No, and still one code down
    EXPECT_EQ(storedMixes("code").size(), 3);

    // Code 5 goes; there is no code 4: no row is current.
    click("규격삭제");
    EXPECT_EQ(codes(), (QStringList{"3", "6"}));
    EXPECT_EQ(storedMixes("code"), (QList<QVariantList>{{3}, {6}}));
    // After deleting 5 the picker seeks 4, which does not exist, and it does not fall back to 3 or
    // 6.
    EXPECT_FALSE(form->grid()->currentIndex().isValid());
    // Without a current row the mix input does nothing.
    const int asked = int(prompts->asked.size());
    click("배합입력");
    EXPECT_EQ(prompts->asked.size(), asked);
}

TEST_F(SpecifiedMixForms, PickerPutsTheMixIntoTheDocumentAndSumsTheUnitMasses)
{
    open(SpecifiedMixForm::Variant::Picker);
    click("중량계산");
    EXPECT_EQ(prompts->told.last(), "계산할 배합이 없습니다.");
    form.reset();

    // Each mass differs, so the sum shows which fields count: 1.25 + 2 + 8 + 32 = 43.25, without
    // the 64 of adm6 and the 5 of water3.
    mixes("001", {1, 2}, {{"g13", 1.25}, {"sand4", 2}, {"cement5", 8}, {"adm5", 32}, {"adm6", 64}, {"water3", 5}});
    // These two have no masses and get 0; they serve the type text further down, with one strength
    // above ten and one below.
    rows("MDESIGN", {{{"msx", "001"}, {"code", 3}, {"gmax", "25"}, {"hcgd", 22.5}, {"slmp", 80}, {"gol4", 1}},
                     {{"msx", "001"}, {"code", 4}, {"gmax", "25"}, {"hcgd", 4.5}, {"slmp", 150}}});
    store::Database &db = session().openDatabase(folder.path(), "WORK", store::OpenMode::CreateIfMissing);
    db.createTable(store::TableDef("work", {store::FieldDef::character("msx", 3), store::FieldDef::numeric("sno", 4),
                                            store::FieldDef::character("type", 20)}));
    store::Cursor &doc = session().open(1, db, "work", {}, store::Buffering::Table);
    // The picker writes into the current record of slot 1, so the record is added and committed
    // before it opens.
    doc.append();
    doc.setValue(u"msx", "001");
    ASSERT_TRUE(doc.commit().ok());
    open(SpecifiedMixForm::Variant::Picker);

    // The hidden twin sums as the visible button: g13 in, adm6 and water3 out, manual mixes too.
    click("중량계산_숨김");
    EXPECT_EQ(prompts->told.last(), "단위중량 재계산 완료");
    EXPECT_EQ(storedMixes("code, utw"), (QList<QVariantList>{{1, 43.25}, {2, 43.25}, {3, 0}, {4, 0}}));

    // The strength takes four places in the type text: 22.5 comes out as "  23", while 4.5 keeps
    // its decimal as " 4.5".
    struct Case {
        int code;
        const char *type;
    } cases[] = {{3, "25-  23- 80"}, {4, "25- 4.5-150"}};
    for (const Case &c : cases) {
        auto *code = child<QLineEdit>("코드찾기");
        code->setText(QString::number(c.code));
        leave(code);
        const double before = doc.number(u"sno");
        // Covers one question, so the visible button is refused and the hidden twin right after it
        // gets Yes on the same mix.
        prompts->answers = {false};
        click("배합입력");
        EXPECT_EQ(doc.number(u"sno"), before);  // No: nothing happens
        click("배합입력_숨김");
        EXPECT_EQ(prompts->asked.last(), QStringLiteral("   %1를 입력 합니까?").arg(c.code));
        EXPECT_EQ(doc.number(u"sno"), c.code);
        EXPECT_EQ(doc.text(u"type"), QString::fromUtf8(c.type));
        EXPECT_EQ(doc.text(u"msx"), "001");
        EXPECT_EQ(pv().ssno.number(), c.code);
        EXPECT_TRUE(form->isVisible());  // stays open for the next input
    }
}

TEST_F(SpecifiedMixForms, PickerUnderARefusedLockAddsNothingKeepsTheDeletionAndAsksOnClosing)
{
    mixes("001", {1, 2, 3});
    open(SpecifiedMixForm::Variant::Picker);
    auto *waiting = child<QLabel>("저장대기");
    // This session holds the write lock on the mix table's database until the rollback below, so
    // nothing the picker does can be stored before then.
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);

    click("규격추가");
    EXPECT_EQ(prompts->told.last(), "다른 작업자가 표를 쓰고 있어 규격을 추가하지 못했습니다.\n잠시 후 다시 누르십시오.");
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));

    // Makes mix 2 current. Its deletion is kept in the buffer, so the grid loses the row while the
    // table still has three.
    form->grid()->setCurrentIndex(model()->index(1, 0));
    click("규격삭제");
    EXPECT_EQ(codes(), (QStringList{"1", "3"}));
    EXPECT_EQ(storedMixes("code").size(), 3);
    EXPECT_FALSE(waiting->isHidden());

    // Closing tries once more and asks; No keeps the browser open with its edits.
    prompts->answers = {false};
    EXPECT_FALSE(form->close());
    EXPECT_EQ(prompts->asked.last(), "저장하지 못한 시방배합 변경이 있습니다.\n저장 대기로 두고 닫습니까?");
    EXPECT_TRUE(form->isVisible());

    db.backend().rollback();
    const int asked = int(prompts->asked.size());
    // The lock is free now, so the store attempted on closing succeeds and the question about
    // waiting changes is not needed.
    EXPECT_TRUE(form->close());
    EXPECT_EQ(prompts->asked.size(), asked);  // stored at the try: nothing to ask
    EXPECT_EQ(storedMixes("code"), (QList<QVariantList>{{1}, {3}}));
    // The picker works with table buffering while it is open and has to return slot 50 to row
    // buffering on closing.
    EXPECT_EQ(session().slot(50).buffering(), store::Buffering::Row);
}

// A test form with the mix selector, as the test families place it.
class SelectorForm : public documents::TestForm {
public:
    explicit SelectorForm(store::Session &s) : TestForm(spec(), s) { selector = new documents::MixSelector(*this); }
    static documents::FormSpec spec()
    {
        documents::FormSpec f;
        f.name = QStringLiteral("mixpick");
        f.caption = QStringLiteral("배합선택");
        // Neither dates nor a lot are derived from the document number, so the record needs no
        // more than the four fields created for it below.
        f.datesFromNumber = false;
        f.lotFromNumber = false;
        return f;
    }
    documents::MixSelector *selector = nullptr;
    int computed = 0;

protected:
    // Does nothing but count, so that the case can see whether the form recomputed.
    void compute() override { ++computed; }
};

TEST_F(SpecifiedMixForms, TheSelectorsBrowserAddsSavesAndPutsTheMixIntoTheDocument)
{
    // The browse button opens the picker by its registered name, so the registration has to come
    // first.
    mix::registerSpecifiedMixForms();
    mixes("001", {1});
    store::Database &kdb = session().openDatabase(folder.path(), "ZNQC_KDBF", store::OpenMode::CreateIfMissing);
    kdb.createTable(store::TableDef("mixpick", {store::FieldDef::character("docuno", 10),
                                                store::FieldDef::character("msx", 3),
                                                store::FieldDef::numeric("sno", 4),
                                                store::FieldDef::character("type", 20)}));
    {
        // The document is stored before the form opens, so that the form has a record for the mix
        // to go into; the scope ends the cursor by then.
        store::Cursor c(session().databasePtr("ZNQC_KDBF"), "mixpick");
        c.append();
        c.setValue(u"docuno", "2026122601");
        c.setValue(u"msx", "001");
    }
    SelectorForm work(session());
    work.open();
    work.show();
    pv().mmsx = "001";

    QString opened;
    // Queued ahead of the click on the browse button, because that click runs an event loop while
    // the picker is open; the steps inside run in that loop and end by closing the picker.
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<SpecifiedMixForm *>(shell::openFormNamed("원재료조회1"));
        ASSERT_TRUE(picker);
        opened = picker->windowTitle();
        picker->findChild<QPushButton *>("규격추가")->click();
        auto *grid = picker->grid();
        const int last = grid->model()->rowCount() - 1;
        // Columns 1 to 3 are aggregate, strength and slump, since the picker has no tick column.
        // They fill the new mix, code 2, in the last row.
        grid->model()->setData(grid->model()->index(last, 1), "25");
        grid->model()->setData(grid->model()->index(last, 2), "30");
        grid->model()->setData(grid->model()->index(last, 3), "150");
        picker->findChild<QPushButton *>("규격저장")->click();
        // The save re-reads the grid, so the last row is made current again before its mix is put
        // into the document.
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 0));
        picker->findChild<QPushButton *>("배합입력")->click();
        picker->close();
    });
    // Taken just before the click, because opening the form may have computed already; the
    // comparison then covers the browser alone.
    const int before = work.computed;
    work.selector->browseButton()->click();
    EXPECT_EQ(opened, "시방배합조회");
    EXPECT_EQ(storedMixes("code, gmax, hcgd, slmp"),
              (QList<QVariantList>{{1, "25", 24, 150}, {2, "25", 30, 150}}));
    EXPECT_EQ(work.table().number(u"sno"), 2);
    EXPECT_EQ(work.table().text(u"type"), "25-  30-150");
    EXPECT_GT(work.computed, before);  // the form recomputes (and saves) on the browser's closing
    EXPECT_EQ(stored("SELECT sno, type FROM mixpick"), (QList<QVariantList>{{2, "25-  30-150"}}));
    EXPECT_EQ(shell::openFormNamed("원재료조회1"), nullptr);
    // Slot 1, the document's, has to be the selected one again after the picker worked on slot 50.
    EXPECT_EQ(session().selected(), 1);
}

}  // namespace
}  // namespace vmz::test
