// The plain-window editors of the mix reference data, offscreen over the mix tables: the rule
// tables editor new_pmda driven through its series boxes, grids, Insert and delete marks; the
// civil formula reference list over its own table.
#include "mix/CivilFormulaList.h"
#include "mix/MixDesignForm.h"
#include "mix/MixReferenceForms.h"
#include "mix/RuleTablesEditor.h"

#include "mix_fixture.h"
#include "shell/form_switch.h"
#include "shell/prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <deque>
#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

class Answers final : public shell::Prompter {
public:
    std::deque<bool> answers;  // Yes once they run out
    QStringList asked, told;
    bool askYesNo(const QString &, const QString &text) override
    {
        asked << text;
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void inform(const QString &, const QString &text, Icon) override { told << text; }
};

class MixEditors : public MixTables {
protected:
    void SetUp() override
    {
        MixTables::SetUp();
        auto owned = std::make_unique<Answers>();
        prompts = owned.get();
        previousPrompter = shell::setPrompter(std::move(owned));
        pv().amsx.dimension(90);
        for (int i = 1; i <= 50; ++i)
            pv().amsx.setAt(i, QString::number(i).rightJustified(3, QLatin1Char('0')));
    }
    void TearDown() override
    {
        editor.reset();
        shell::setPrompter(std::move(previousPrompter));
        MixTables::TearDown();
    }

    mix::RuleTablesEditor *openEditor()
    {
        editor = std::make_unique<mix::RuleTablesEditor>();
        editor->open();
        editor->show();
        return editor.get();
    }
    mix::RuleEditorPage *page(const char *table) { return editor->page(QString::fromLatin1(table)); }
    QAbstractItemModel *model(const char *table) { return page(table)->grid()->model(); }
    QStringList headers(const char *table)
    {
        QStringList out;
        QAbstractItemModel *m = model(table);
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
    // Rows of a table as stored, by a query past every buffer.
    QList<QVariantList> storedRows(const char *table, const char *fields = "msx, size, ihgd, mhgd")
    {
        return stored(QStringLiteral("SELECT %1 FROM %2 WHERE _deleted = 0 ORDER BY _recno")
                          .arg(QString::fromLatin1(fields), QString::fromLatin1(table)));
    }
    void choose(const char *table, int position)
    {
        QComboBox *box = page(table)->seriesBox();
        box->setCurrentIndex(position - 1);
        emit box->activated(position - 1);
    }
    // The user moves the cell cursor of the page's grid.
    void moveTo(const char *table, int row, int column)
    {
        QTableView *g = page(table)->grid();
        g->setCurrentIndex(g->model()->index(row, column));
    }
    bool type(const char *table, int row, int column, const QString &text)
    {
        return model(table)->setData(model(table)->index(row, column), text, Qt::EditRole);
    }
    void pressInsert(const char *table)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(page(table)->grid(), &press);
    }

    Answers *prompts = nullptr;
    std::unique_ptr<shell::Prompter> previousPrompter;
    std::unique_ptr<mix::RuleTablesEditor> editor;
};

TEST_F(MixEditors, RuleEditorOpensSeriesOneWithItsStartRowsOnceAndShowsItsPages)
{
    rows("DESLW2", {{{"msx", "001"}, {"size", 20}, {"ihgd", 0}, {"mhgd", 40}, {"aa", 1.5}}});
    openEditor();
    EXPECT_EQ(editor->windowTitle(), "배합설계데이타입력");
    EXPECT_EQ(pv().mmsx.text(), "1");
    const QList<QVariantList> band{{"1", 25, 0, 50}};
    const QList<QVariantList> seriesOnly{{"1", 0, 0, 0}};
    EXPECT_EQ(storedRows("WCWA"), band);
    EXPECT_EQ(storedRows("DEWCIP"), band);
    EXPECT_EQ(storedRows("TEWCIP"), band);
    EXPECT_EQ(storedRows("BDGS"), seriesOnly);
    EXPECT_EQ(storedRows("TEAIRON"), seriesOnly);
    EXPECT_EQ(storedRows("DESLW2"), (QList<QVariantList>{{"001", 20, 0, 40}}));  // series 1 had a row
    EXPECT_EQ(model("DESLW2")->index(0, 3).data().toString(), "1.5");

    editor->close();
    editor.reset();
    openEditor();
    EXPECT_EQ(storedRows("WCWA"), band);
    EXPECT_EQ(storedRows("BDGS"), seriesOnly);

    ASSERT_EQ(editor->frame(1)->count(), 4);
    ASSERT_EQ(editor->frame(2)->count(), 5);
    EXPECT_EQ(editor->frame(1)->tabText(0), " W/C비공식입력:건축");
    EXPECT_EQ(editor->frame(2)->tabText(4), "WC에의한 물값보정");
    EXPECT_EQ(page("TEWCIP")->findChild<QLabel *>("title")->text(), "W/C비공식(토목)");
    EXPECT_EQ(headers("DEWCIP"), (QStringList{"골재", "이상", "미만", "K강도", "분모", "분자", ""}));
    EXPECT_EQ(headers("TEWCIP"), (QStringList{"골재", "이상", "미만", "-A", "BxC/W", ""}));
    // The delete mark is the last column.
    QAbstractItemModel *m = model("DEWCIP");
    EXPECT_TRUE(m->flags(m->index(0, 6)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "여기서 Insert 키 혹은 마우스  오른쪽을 누르면 공란이 추가 됩니다.!!!");
    EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), "시멘트 강도를 입력함!!!");
    EXPECT_TRUE(model("BDGS")->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
    EXPECT_EQ(model("WCWA")->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(),
              "여기는 호칭 슬럼프에다 슬럼프보정을 더하여 배합 슬럼프를 결정함!!!");
    // The current row pink, the others white.
    EXPECT_EQ(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 157, 255));
    EXPECT_EQ(page("DEWCIP")->seriesBox()->count(), 50);
    EXPECT_EQ(page("DEWCIP")->seriesBox()->lineEdit()->maxLength(), 3);
    EXPECT_FALSE(page("TEWCIP")->seriesBox()->lineEdit()->maxLength() == 3);
    // Every page's own look: Arial on the pages' grids and titles.
    EXPECT_EQ(page("FLY")->grid()->font().family(), "Arial");
    EXPECT_GT(editor->frameGeometry().height(), 0);
    EXPECT_LE(editor->frameGeometry().height(), 880);
    EXPECT_LE(230 + editor->frameGeometry().width(), 1681);
}

TEST_F(MixEditors, RuleEditorSeriesChoicesAddTheirStartRowsAndInsertTakesThePagesSeries)
{
    openEditor();
    // From the list on 온도보정: series 3 without a row gets the full start row.
    choose("TEAIRON", 3);
    EXPECT_EQ(pv().mmsx.text(), " 3");
    EXPECT_EQ(page("TEAIRON")->seriesBox()->currentText(), " 3");
    EXPECT_EQ(storedRows("TEAIRON"), (QList<QVariantList>{{"1", 0, 0, 0}, {" 3", 25, 0, 50}}));
    // On the building formula page a choice gives the series only, and the box keeps the entry.
    choose("DEWCIP", 12);
    EXPECT_EQ(storedRows("DEWCIP").last(), (QVariantList{"12", 0, 0, 0}));
    EXPECT_EQ(page("DEWCIP")->seriesBox()->currentText(), "012");
    // A typed series that is no entry counts as position 0, with the series only.
    QLineEdit *typed = page("DESLW2")->seriesBox()->lineEdit();
    typed->setText("7");
    typed->setModified(true);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(typed, &out);
    EXPECT_EQ(pv().mmsx.text(), " 0");
    EXPECT_EQ(storedRows("DESLW2").last(), (QVariantList{" 0", 0, 0, 0}));

    // After a choice on the gravel page: the seven columns in order, then the delete mark.
    choose("TESLW2", 2);
    EXPECT_EQ(headers("TESLW2"), (QStringList{"골재", "이상", "미만", "G1", "G2", "G3", "G4", ""}));

    // 표준편차 chooses series 3; 슬럼프보정 (reset to series 1) adds with Insert: the row is series 1's.
    choose("DESLW2", 1);
    choose("BDGS", 3);
    EXPECT_EQ(pv().mmsx.text(), " 3");
    moveTo("DESLW2", 0, 0);
    pressInsert("DESLW2");
    EXPECT_EQ(model("DESLW2")->rowCount(), 2);
    EXPECT_EQ(storedRows("DESLW2").size(), 2);  // pending until the next row or column change
    ASSERT_TRUE(type("DESLW2", 1, 0, "40"));
    moveTo("DESLW2", 1, 1);
    EXPECT_EQ(storedRows("DESLW2").last(), (QVariantList{" 1", 40, 0, 0}));
    // Insert outside "골재" adds nothing.
    pressInsert("DESLW2");
    EXPECT_EQ(model("DESLW2")->rowCount(), 2);

    // A row's delete mark deletes it; the next row change stores the deletion.
    QAbstractItemModel *m = model("DESLW2");
    ASSERT_TRUE(m->setData(m->index(1, m->columnCount() - 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(storedRows("DESLW2").size(), 3);
    moveTo("DESLW2", 0, 2);
    EXPECT_EQ(storedRows("DESLW2").size(), 2);
    EXPECT_EQ(storedRows("DESLW2").last(), (QVariantList{" 0", 0, 0, 0}));
}

TEST_F(MixEditors, RuleEditorRefusesWhatItsColumnsCannotHoldAndWritesNothing)
{
    openEditor();
    ASSERT_TRUE(type("DEWCIP", 0, 2, "40"));
    // Told as every grid tells a refused cell: its row and its column heading.
    const struct {
        const char *table;
        int column;
        const char *typed;
        const char *told;
    } cases[] = {
        {"DEWCIP", 1, "45", "1행 이상: 이상 값이 미만 값(40)보다 클 수 없습니다."},
        {"DEWCIP", 2, "-3", "1행 미만: 음수는 입력할 수 없습니다 (입력한 값 -3)."},  // no sign in a band
        {"TESLW2", 3, "1000", "1행 G1: 1000 은(는) 입력할 수 있는 자리수(999.9)를 넘습니다."},  // the picture
        {"TESLW2", 4, "12.34", "1행 G2: 소수점 아래는 1자리까지 입력할 수 있습니다 (입력한 값 12.34)."},
        {"TESLW2", 5, "101", "1행 G3: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 101)."},  // a share
        {"FLY", 3, "-1", "1행 C2: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
        {"BDGS", 3, "abc", "1행 할증: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"DEWCIP", 0, "-25", "1행 골재: 음수는 입력할 수 없습니다 (입력한 값 -25)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = model(c.table)->index(0, c.column).data().toString();
        EXPECT_FALSE(type(c.table, 0, c.column, QString::fromUtf8(c.typed)));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(model(c.table)->index(0, c.column).data().toString(), before);
        prompter.told.clear();
    }
    EXPECT_TRUE(prompts->told.isEmpty());  // nothing told another way
    // What fits goes in; a band of equal bounds and a correction with a sign too.
    EXPECT_TRUE(type("TESLW2", 0, 3, "100.0"));
    EXPECT_TRUE(type("DEWCIP", 0, 1, "40"));
    EXPECT_TRUE(type("DESLW2", 0, 3, "-2.5"));
    EXPECT_TRUE(prompts->told.isEmpty());
    EXPECT_TRUE(prompter.told.isEmpty());
}

TEST_F(MixEditors, RuleEditorUnderARefusedLockKeepsEditsPendingAndAsksOnClosing)
{
    openEditor();
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);

    // A choice of a series without rows: its start row waits.
    choose("FLY", 4);
    EXPECT_EQ(model("FLY")->rowCount(), 1);
    EXPECT_EQ(countOf("FLY", "4"), 0);
    // An added row and a deletion wait too.
    moveTo("DESLW2", 0, 0);
    pressInsert("DESLW2");
    moveTo("DESLW2", 1, 1);
    QAbstractItemModel *m = model("WCWA");
    ASSERT_TRUE(m->setData(m->index(0, m->columnCount() - 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(storedRows("DESLW2").size(), 1);
    EXPECT_EQ(storedRows("WCWA").size(), 1);

    prompts->answers = {false};
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(prompts->asked.last(), "저장하지 못한 변경이 있습니다.\n저장 대기로 두고 닫습니까?");

    db.backend().rollback();
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(countOf("FLY", "4"), 1);
    EXPECT_EQ(storedRows("DESLW2").size(), 2);
    EXPECT_TRUE(storedRows("WCWA").isEmpty());
}

TEST_F(MixEditors, CivilListShowsOnlyCivilFormulasAndCopiesTheCurrentOneEachTime)
{
    {
        auto ref = mix::CivilFormulaList::referenceTable();
        store::Cursor c(ref, "mdesignwcref");
        const struct {
            int kind;
            double a, b;
            const char *formula, *ref1;
        } stock[] = {{1, 0.34, 0.61, "건축", "건축 참고"}, {2, 21.8, 17.85, "  토목 1", "첫 참고"},
                     {2, 7.5, 16.2, "토목 2", "둘째 참고"}};
        for (const auto &r : stock) {
            c.append();
            c.setValue(u"WC종류", r.kind);
            c.setValue(u"WC1", r.a);
            c.setValue(u"WC2", r.b);
            c.setValue(u"WC표시식", QString::fromUtf8(r.formula));
            c.setValue(u"참조1", QString::fromUtf8(r.ref1));
        }
    }
    pv().mmsx = " 4";
    mix::CivilFormulaList list;
    list.open();
    list.show();
    QAbstractItemModel *m = list.grid()->model();
    ASSERT_EQ(m->rowCount(), 2);  // kind 1 stays out
    EXPECT_EQ(m->index(0, 2).data().toString(), "토목 1");
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "토목식A");
    auto *ref1 = list.findChild<QPlainTextEdit *>("참조1");
    EXPECT_EQ(ref1->toPlainText(), "첫 참고");
    list.grid()->setCurrentIndex(m->index(1, 1));
    EXPECT_EQ(ref1->toPlainText(), "둘째 참고");

    list.findChild<QPushButton *>("자료입력")->click();
    list.findChild<QPushButton *>("자료입력")->click();
    EXPECT_EQ(prompts->asked, (QStringList{"데이타를 입력 합니까?", "데이타를 입력 합니까?"}));
    const QList<QVariantList> copy{{" 4", 25, 0, 50, 7.5, 16.2}};
    EXPECT_EQ(stored("SELECT msx, size, ihgd, mhgd, aa, bb FROM TEWCIP WHERE _deleted = 0"), copy + copy);
    prompts->answers = {false};
    list.findChild<QPushButton *>("자료입력")->click();
    EXPECT_EQ(countOf("TEWCIP", "4"), 2);

    // Under a refused lock the copy waits for the table's next commit.
    store::Session other({.retries = 0, .retrySleepMs = 1});
    store::Database &db = other.openDatabase(folder.path(), tables::kMixDb);
    ASSERT_EQ(db.backend().beginWrite(), store::LockResult::Granted);
    list.findChild<QPushButton *>("자료입력")->click();
    EXPECT_EQ(countOf("TEWCIP", "4"), 2);
    EXPECT_TRUE(session().slot(52).hasPending());
    db.backend().rollback();
    ASSERT_TRUE(session().slot(52).commit().ok());
    EXPECT_EQ(countOf("TEWCIP", "4"), 3);
}

TEST_F(MixEditors, CivilListOnAMissingTableOpensEmptyAndCopiesZeros)
{
    pv().mmsx = "1";
    mix::CivilFormulaList list;
    list.open();
    EXPECT_EQ(list.grid()->model()->rowCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder.file("Data/mdesignwcref.db")));
    list.findChild<QPushButton *>("자료입력")->click();
    EXPECT_EQ(stored("SELECT msx, size, ihgd, mhgd, aa, bb FROM TEWCIP WHERE _deleted = 0"),
              (QList<QVariantList>{{"1", 25, 0, 50, 0, 0}}));
}

}  // namespace
}  // namespace vmz::test

namespace vmz::test {
namespace {

class ReferenceForms : public MixEditors {
protected:
    void leave(QWidget *w)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    void typeInto(QLineEdit *box, const QString &text)
    {
        box->setText(text);
        emit box->textEdited(text);
        emit box->editingFinished();
    }
    void pick(QComboBox *box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};

TEST_F(ReferenceForms, MaterialEditorEditsTheSeriesRowAndAddsOneOnLeavingAnEmptySeries)
{
    rows("MDATA", {{{"msx", "001"}, {"mname", "보통"}, {"adq", 0.8}, {"yj", 0}},
                   {{"msx", "003"}, {"mname", "고강도"}, {"yj", 2}, {"vol_wtname", "중량비율"}}});
    pv().msx = "001";
    session().slot(54).setFilter(QStringLiteral("vmz_val(msx) = ?"), {1.0});
    mix::MaterialDataForm form;
    form.open();
    form.show();
    EXPECT_EQ(form.windowTitle(), "배합설계자료 입력");
    EXPECT_EQ(form.seriesBox()->currentText(), "1");  // series 1 shows as "1", not "001"
    EXPECT_EQ(form.box("mname")->text(), "보통");
    EXPECT_EQ(form.box("adq")->text(), "0.8");
    EXPECT_EQ(form.basisBox()->currentText(), "체적비율");
    EXPECT_EQ(session().slot(54).number(u"yj"), 1);  // pending until the next commit

    // Boxes take what their picture holds; admixture 10 sits in adq9 and mult9.
    typeInto(form.box("adq9"), "1.25");
    typeInto(form.box("mult9"), "2.5");
    typeInto(form.box("s1pro"), "-40");
    EXPECT_TRUE(prompts->told.last().contains("S1 사용량%"));
    EXPECT_EQ(form.box("s1pro")->text(), "0");
    typeInto(form.box("sdate"), "2026.02.30");
    EXPECT_TRUE(prompts->told.last().contains("설계년월일"));
    EXPECT_EQ(stored("SELECT adq9 FROM MDATA WHERE msx = '001'"), (QList<QVariantList>{{0}}));

    // Series 3 from the list: its row; the basis list keeps what it showed, and leaving it
    // writes that entry into series 3's row, committed with everything pending.
    pick(form.seriesBox(), 2);
    EXPECT_EQ(form.seriesBox()->currentText(), "003");
    EXPECT_EQ(pv().msx1.text(), " 3");
    EXPECT_EQ(form.box("mname")->text(), "고강도");
    EXPECT_EQ(form.basisBox()->currentText(), "체적비율");
    leave(form.basisBox()->lineEdit());
    EXPECT_EQ(stored("SELECT msx, yj, vol_wtname, adq9, mult9 FROM MDATA ORDER BY msx"),
              (QList<QVariantList>{{"001", 1, "", 1.25, 2.5}, {"003", 1, "체적비율", 0, 0}}));

    // Series 7 has no row: empty boxes, and leaving the series box appends one as the list says.
    pick(form.seriesBox(), 6);
    EXPECT_EQ(form.box("mname")->text(), "");
    for (const char *number : {"vv", "gbiju1", "s1pro", "adq9", "water2"})
        EXPECT_EQ(form.box(number)->text(), "") << number;
    leave(form.seriesBox()->lineEdit());
    EXPECT_EQ(session().slot(54).text(u"msx"), "007");
    for (const char *number : {"vv", "gbiju1", "s1pro", "adq9", "water2"})
        EXPECT_EQ(form.box(number)->text(), "") << number;
    // A typed series without a choice: the filter stays; leaving adds nothing where a row shows.
    form.seriesBox()->setEditText("9");
    leave(form.seriesBox()->lineEdit());
    EXPECT_EQ(session().slot(54).count(), 1);
    // A typed basis that is neither entry: yj 0 and the typed text.
    form.basisBox()->setEditText("반반");
    leave(form.basisBox()->lineEdit());
    EXPECT_EQ(stored("SELECT yj, vol_wtname FROM MDATA WHERE msx = '007'"), (QList<QVariantList>{{0, "반반"}}));

    // Closing commits the edits typed since, without the basis list.
    typeInto(form.box("mname"), "시험");
    form.close();
    EXPECT_EQ(stored("SELECT mname FROM MDATA WHERE msx = '007'"), (QList<QVariantList>{{"시험"}}));
    EXPECT_EQ(pv().msx.text(), "001");  // mda leaves msx and mmsx
}

TEST_F(ReferenceForms, BaseTableEditorShowsFourLinesConvertsTheShownSeriesAndSavesTheCurrentRow)
{
    rows("MIXDATA", {{{"msx", "1"}, {"size", 25}, {"ihgd", 0}, {"mhgd", 240}, {"pwc", 45}, {"mfm", 0.5}},
                     {{"msx", "001"}, {"size", 25}, {"ihgd", 61}, {"mhgd", 60}, {"pwc", 50}, {"pwa", 180}, {"mfm", 0.7}},
                     {{"msx", "10"}, {"size", 25}, {"ihgd", 0}, {"mhgd", 240}}});
    mix::BaseTableForm form;
    form.open();
    form.show();
    EXPECT_EQ(form.windowTitle(), "단위수량S/A입력");
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(pv().mmsx.text(), "1");
    // Rows 3 and 4 copy row 2's base values; the boxes show the values as read.
    EXPECT_EQ(stored("SELECT msx, ihgd, mhgd, pwc, pwa, mfm FROM MIXDATA WHERE vmz_val(msx) = 1 ORDER BY _recno"),
              (QList<QVariantList>{{"1", 0, 240, 45, 0, 0.5}, {"001", 61, 60, 50, 180, 0.7},
                                   {"1", 61, 60, 50, 180, 0}, {"1", 61, 60, 50, 180, 0}}));
    EXPECT_EQ(form.box("미만1")->text(), "24");  // converted at opening, stored by the next save
    EXPECT_EQ(form.box("이상2")->text(), "6.1");
    EXPECT_EQ(form.box("미만2")->text(), "60");
    EXPECT_EQ(form.box("wa4")->text(), "180");
    EXPECT_EQ(form.currentRow(), 4);
    EXPECT_EQ(form.box("fmsa")->text(), "0");  // row 4's rates
    EXPECT_EQ(form.seriesBox()->currentText(), "1");

    // A click on line 2 makes it current and shows its rates; leaving its box stores the line,
    // with the bounds the opening converted in the shown series only.
    form.clickLine(2);
    EXPECT_EQ(form.box("fmsa")->text(), "0.7");
    typeInto(form.box("wc2"), "52.5");
    EXPECT_EQ(stored("SELECT ihgd, mhgd, pwc FROM MIXDATA WHERE vmz_val(msx) = 1 ORDER BY _recno").mid(0, 2),
              (QList<QVariantList>{{0, 24, 45}, {6.1, 60, 52.5}}));
    EXPECT_EQ(stored("SELECT mhgd FROM MIXDATA WHERE vmz_val(msx) = 10"), (QList<QVariantList>{{240}}));

    // A value typed into line 3 without a click is not line 3's: leaving saves the current line.
    typeInto(form.box("wa3"), "170");
    EXPECT_EQ(stored("SELECT pwa FROM MIXDATA WHERE vmz_val(msx) = 1 ORDER BY _recno").at(2), (QVariantList{180}));
    form.clickLine(3);
    typeInto(form.box("wa3"), "170");
    EXPECT_EQ(stored("SELECT pwa FROM MIXDATA WHERE vmz_val(msx) = 1 ORDER BY _recno").at(2), (QVariantList{170}));
    typeInto(form.box("cswa"), "12.5");
    EXPECT_EQ(stored("SELECT sc FROM MIXDATA WHERE vmz_val(msx) = 1 ORDER BY _recno").at(2), (QVariantList{12.5}));

    // Refused: wider than the picture, a sign, a band turned round; nothing is written.
    for (auto [name, typed] : {std::pair{"wa3", "1000.0"}, {"sl3", "-5"}, {"이상3", "70.0"}, {"cswa", "123"}}) {
        typeInto(form.box(name), typed);
        EXPECT_FALSE(prompts->told.isEmpty()) << name;
        prompts->told.clear();
    }
    EXPECT_EQ(stored("SELECT ihgd, pwa, psl, sc FROM MIXDATA WHERE vmz_val(msx) = 1 ORDER BY _recno").at(2),
              (QVariantList{6.1, 170, 0, 12.5}));

    // Series 7 from the list: four rows of " 7", band 0 to 50, size 25; rates 0; row 1 current.
    pick(form.seriesBox(), 6);
    EXPECT_EQ(form.seriesBox()->currentText(), " 7");
    EXPECT_EQ(pv().msx1.text(), " 7");
    EXPECT_EQ(stored("SELECT msx, size, ihgd, mhgd, pwc, mfm FROM MIXDATA WHERE vmz_val(msx) = 7"),
              (QList<QVariantList>(4, QVariantList{" 7", 25, 0, 50, 0, 0})));
    EXPECT_EQ(form.currentRow(), 1);
    // A typed series is written as typed.
    form.seriesBox()->setEditText("12");
    leave(form.seriesBox()->lineEdit());
    EXPECT_EQ(pv().mmsx.text(), "12");
    EXPECT_EQ(countOf("MIXDATA", "12"), 4);
    EXPECT_EQ(stored("SELECT DISTINCT msx FROM MIXDATA WHERE vmz_val(msx) = 12"), (QList<QVariantList>{{"12"}}));

    // A series of five rows: only the first four shown, the fifth left as it is.
    rows("MIXDATA", {{{"msx", "12"}, {"size", 40}, {"pwc", 99}}});
    form.seriesBox()->setEditText("12");
    leave(form.seriesBox()->lineEdit());
    EXPECT_EQ(countOf("MIXDATA", "12"), 5);
    EXPECT_EQ(form.box("골재4")->text(), "25");
}

TEST_F(ReferenceForms, TheEditorsOpenByNameOnSeries001)
{
    rows("MDATA", {{{"msx", "001"}, {"mname", "보통"}}});
    rows("MIXDATA", {{{"msx", "001"}, {"size", 25}, {"ihgd", 0}, {"mhgd", 50}, {"pwc", 47}}});
    rows("BDGS", {{{"msx", "001"}, {"size", 25}, {"ihgd", 0}, {"mhgd", 50}, {"hjgs", 1.1}}});
    mix::installMixForms();
    const struct {
        const char *name, *caption;
    } forms[] = {{"new_pmda", "배합설계데이타입력"}, {"mda", "배합설계자료 입력"}, {"pmda", "단위수량S/A입력"},
                 {"wb토목참고", "W/b(토목)공식참고자료"}};
    for (const auto &f : forms) {
        SCOPED_TRACE(f.name);
        QPointer<QWidget> w = shell::openForm(QString::fromUtf8(f.name));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(f.caption));
        EXPECT_EQ(w->objectName(), QString::fromUtf8(f.name));
        if (auto *e = qobject_cast<mix::RuleTablesEditor *>(w.data()))
            EXPECT_EQ(e->page("BDGS")->grid()->model()->index(0, 3).data().toString(), "1.100");
        if (auto *m = qobject_cast<mix::MaterialDataForm *>(w.data()))
            EXPECT_EQ(m->box("mname")->text(), "보통");
        if (auto *p = qobject_cast<mix::BaseTableForm *>(w.data()))
            EXPECT_EQ(p->box("wc1")->text(), "47");
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w);
    }
}

}  // namespace
}  // namespace vmz::test
