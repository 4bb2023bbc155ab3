// The design-basis sheet nasa_data beside the W/C estimation form over series 001: what it
// shows, what its boxes refuse, the series choice, and what its closing stores and recomputes.
#include "mix/NasaDataForm.h"

#include "form_steps.h"
#include "nasatest_fixture.h"
#include "shell/form_switch.h"
#include "shell/status_notice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace vmz::test {
namespace {

// Adds the design-basis sheet to the estimation form's fixture. Tests add a document, open the
// estimation form with open(), then the sheet with openSheet(); the helpers tell what is stored in
// the tables from what still waits in the slots.
class NasaDataTest : public NasatestFormTest {
protected:
    void SetUp() override
    {
        NasatestFormTest::SetUp();
        // The array is sized before it is filled; positions 1 to 50 get the series codes 001 to
        // 050, and the remaining ones stay unfilled.
        pv().amsx.dimension(90);  // as the start-up fills it
        for (int i = 1; i <= 50; ++i)
            pv().amsx.setAt(i, QString::number(i).rightJustified(3, QLatin1Char('0')));
    }
    void TearDown() override
    {
        // The sheet goes first, since closing it stores its edits and recomputes the report of the
        // form that the base fixture then takes down.
        if (sheet)
            sheet->close();
        NasatestFormTest::TearDown();
    }
    mix::NasaDataForm &openSheet()
    {
        // The cast gives null both when the form is refused and when another type comes back, so
        // the expectation catches either.
        sheet = qobject_cast<mix::NasaDataForm *>(shell::openForm(QStringLiteral("nasa_data")));
        EXPECT_TRUE(sheet);
        return *sheet;
    }
    QString shown(const QString &box) { return sheet->box(box)->text(); }
    double storedRule(const QString &table, const QString &field)
    {
        // Reads the committed value of series 001 from the table; an edit still pending in a slot
        // does not show here. The code is compared as a number, so 001 matches 1.
        return stored(QStringLiteral("SELECT %1 FROM %2 WHERE vmz_val(msx) = 1").arg(field, table)).first().first().toDouble();
    }
    bool anyPending()
    {
        // Slots are checked for being open first, and one pending slot is enough to answer true.
        for (int slot : {1, 51, 52, 54, 55, 56, 58})
            if (session().isOpen(slot) && session().slot(slot).hasPending())
                return true;
        return false;
    }

    // Becomes null by itself if the sheet is deleted on closing, so TearDown can test it after a
    // test has closed the sheet.
    QPointer<mix::NasaDataForm> sheet;
};

TEST_F(NasaDataTest, NotWithoutTheEstimationForm)
{
    EXPECT_EQ(shell::openForm(QStringLiteral("nasa_data")), nullptr);
    EXPECT_EQ(prompter.told, QStringList{mix::nasaDataNeedsFormMessage()});
}

TEST_F(NasaDataTest, ShowsTheBasisAndWritesNothingOnOpening)
{
    addDocument(design());
    open();
    // Set before the sheet opens, because its first binder share is worked out from them: 100 − 20
    // − 10 = 70.
    pv().var(QStringLiteral("hhsy1")) = 20;
    pv().var(QStringLiteral("hhsy2")) = 10;
    mix::NasaDataForm &d = openSheet();
    EXPECT_EQ(shown(QStringLiteral("규격명")), QStringLiteral("25-24-150"));
    EXPECT_EQ(shown(QStringLiteral("골재최대치수")), QStringLiteral("25mm"));
    EXPECT_EQ(shown(QStringLiteral("골재최대치수2")), QStringLiteral("25mm"));
    EXPECT_EQ(shown(QStringLiteral("슬럼프")), QStringLiteral("150mm"));
    EXPECT_EQ(shown(QStringLiteral("C1사용량")), QStringLiteral("70"));
    EXPECT_EQ(shown(QStringLiteral("MIXDATA_pwc")), QStringLiteral("55"));
    EXPECT_EQ(shown(QStringLiteral("TEWCIP_aa")), QStringLiteral("-7.4"));
    EXPECT_EQ(shown(QStringLiteral("DEWCIP_cc")), QStringLiteral("32"));
    EXPECT_EQ(shown(QStringLiteral("MDATA_vv")), QStringLiteral("4.5"));
    EXPECT_EQ(shown(QStringLiteral("설계공기량")), QStringLiteral("4.5"));
    EXPECT_EQ(shown(QStringLiteral("nasatest_giwa")), QStringLiteral("175"));
    // Filling the boxes must not count as editing, or merely opening the sheet would write to the
    // tables.
    EXPECT_FALSE(anyPending());

    typeAndEnter(d, QStringLiteral("FLY_flyc2"), QStringLiteral("25"));
    // After the edit the share is 100 − 25 = 75; the 20 and 10 set above no longer enter into it.
    EXPECT_EQ(shown(QStringLiteral("C1사용량")), QStringLiteral("75"));
}

TEST_F(NasaDataTest, BoxesRefuseWhatDoesNotFitTheirPicture)
{
    addDocument(design());
    open();
    mix::NasaDataForm &d = openSheet();
    const struct {
        const char *box, *typed, *kept;
    } cases[] = {{"MIXDATA_jan", "-1.5", "1.5"},  // a quantity takes no sign
                 {"MIXDATA_mfm", "12.5", "0.5"},  // one digit before the point
                 {"MIXDATA_ssj", "0.25", "0.2"},  // one decimal
                 {"nasatest_giwa", "1750", "175"},
                 {"MDATA_sdate", "2026.13.40", "2026.03.05"}};
    for (const auto &c : cases) {
        // Cleared for each case, so the count of one proves a single message per refused entry.
        prompter.told.clear();
        typeAndEnter(d, QString::fromLatin1(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(prompter.told.size(), 1) << c.box;
        EXPECT_EQ(shown(QString::fromLatin1(c.box)), QString::fromLatin1(c.kept)) << c.box;
    }
    // The refused entries must not have reached the slots either, not just vanished from the
    // boxes.
    EXPECT_FALSE(anyPending());
    // A formula term may be negative.
    prompter.told.clear();
    typeAndEnter(d, QStringLiteral("TEWCIP_aa"), QStringLiteral("-8.1"));
    EXPECT_TRUE(prompter.told.isEmpty());
    // Read from the slot, since the accepted value is pending there until the sheet closes.
    EXPECT_DOUBLE_EQ(session().slot(52).number(u"aa"), -8.1);
}

// The sands' and the second binder's shares take 100 at most; above it they are refused naming
// the box, which shows its value again; 100 is taken.
TEST_F(NasaDataTest, SharesOfAWholeTakeAHundredAtMost)
{
    addDocument(design());
    open();
    mix::NasaDataForm &d = openSheet();
    const struct {
        const char *box, *typed, *said;
    } cases[] = {
        {"MDATA_s1pro", "150", "잔골재(S1) 사용량: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150)."},
        {"FLY_flyc2", "100.5", "시멘트(C2) 사용량: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 100.5)."},
        {"MDATA_s2pro", "100", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        // Taken before typing, as a refused entry must bring back exactly this text.
        const QString before = shown(QString::fromLatin1(c.box));
        prompter.told.clear();
        typeAndEnter(d, QString::fromLatin1(c.box), QString::fromLatin1(c.typed));
        // A case with a message expects that one message and the earlier value; a case without
        // expects silence and the typed value. So 100.5 is refused while 100 passes.
        EXPECT_EQ(prompter.told, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
        EXPECT_EQ(shown(QString::fromLatin1(c.box)), *c.said ? before : QString::fromLatin1(c.typed));
    }
}

TEST_F(NasaDataTest, ClosingStoresTheEditsAndTheNextRecomputeUsesThem)
{
    addDocument(design());
    open();
    // Fixes the starting value, so the 180 found after closing proves a recompute.
    ASSERT_DOUBLE_EQ(pv().var(QStringLiteral("ppwa")).number(), 175);
    mix::NasaDataForm &d = openSheet();
    typeAndEnter(d, QStringLiteral("nasatest_giwa"), QStringLiteral("180"));
    typeAndEnter(d, QStringLiteral("MIXDATA_jan"), QStringLiteral("2.5"));
    typeAndEnter(d, QStringLiteral("MDATA_s_man"), QStringLiteral("박설계"));
    // Closing commits the edits and then recomputes, so both the tables and the report variables
    // are checked after it.
    d.close();
    EXPECT_DOUBLE_EQ(saved("giwa").toDouble(), 180);
    EXPECT_DOUBLE_EQ(storedRule(QStringLiteral("MIXDATA"), QStringLiteral("jan")), 2.5);
    EXPECT_EQ(stored(QStringLiteral("SELECT s_man FROM MDATA")).first().first().toString().trimmed(), QStringLiteral("박설계"));
    // The report stands on the edited basis.
    EXPECT_DOUBLE_EQ(pv().var(QStringLiteral("ppwa")).number(), 180);
    EXPECT_DOUBLE_EQ(pv().var(QStringLiteral("jjan")).number(), 2.5);
}

TEST_F(NasaDataTest, AHeldLockKeepsTheEditsWaiting)
{
    addDocument(design());
    open();
    mix::NasaDataForm &d = openSheet();
    typeAndEnter(d, QStringLiteral("MIXDATA_pwc"), QStringLiteral("52"));
    auto holder = store::Database::open(folder.path(), tables::kMixDb);
    // A second connection holds the write lock while the sheet closes, so its commit cannot go
    // through.
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    d.close();
    // Released only after the closing; the table still has 55 while the slot keeps the edit
    // pending for a later commit.
    holder->backend().rollback();
    EXPECT_DOUBLE_EQ(storedRule(QStringLiteral("MIXDATA"), QStringLiteral("pwc")), 55);
    EXPECT_TRUE(session().slot(55).hasPending());
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("저장 대기"));
}

TEST_F(NasaDataTest, ASeriesChoiceRestrictsTheMixTables)
{
    addDocument(design());
    open();
    mix::NasaDataForm &d = openSheet();
    // The choice below counts from 0, so index 11 is the twelfth series and the list needs at
    // least twelve entries.
    ASSERT_GE(d.seriesBox()->count(), 12);
    d.chooseSeries(11);
    // The shared variable holds the series as a plain number, 12, while the list shows it padded
    // as 012.
    EXPECT_EQ(pv().msx1.text(), QStringLiteral("12"));
    EXPECT_EQ(d.seriesBox()->currentText(), QStringLiteral("012"));
    for (int slot : {50, 51, 52, 53, 55, 56, 57, 58})
        EXPECT_EQ(session().slot(slot).count(), 0) << slot;  // series 12 has no rows
    EXPECT_TRUE(shown(QStringLiteral("MIXDATA_pwc")).isEmpty());
    // With no row behind it a box is emptied and disabled, so nothing can be typed that has
    // nowhere to go.
    EXPECT_FALSE(d.box(QStringLiteral("MIXDATA_pwc"))->isEnabled());
    d.chooseSeries(0);
    // Going back to 001 shows its value again, so the restriction only hid the rows.
    EXPECT_EQ(shown(QStringLiteral("MIXDATA_pwc")), QStringLiteral("55"));
}

TEST_F(NasaDataTest, TheChosenSeriesDesignConditionsAreItsOwn)
{
    // Added before the form opens, so series 002 has design conditions of its own beside those of
    // 001.
    rows("MDATA", {{{"msx", "002"}, {"s_man", "이설계"}, {"vv", 5.5}}});
    addDocument(design());
    open();
    mix::NasaDataForm &d = openSheet();
    EXPECT_EQ(shown(QStringLiteral("MDATA_s_man")), QStringLiteral("김설계"));
    d.chooseSeries(1);
    EXPECT_EQ(shown(QStringLiteral("MDATA_s_man")), QStringLiteral("이설계"));
    EXPECT_EQ(shown(QStringLiteral("MDATA_vv")), QStringLiteral("5.5"));
    // Typed while series 002 is chosen; the edit must survive the move to another series before
    // the sheet closes.
    typeAndEnter(d, QStringLiteral("MDATA_s_man"), QStringLiteral("박설계"));
    // A series without design conditions offers none to edit.
    d.chooseSeries(11);
    EXPECT_TRUE(shown(QStringLiteral("MDATA_s_man")).isEmpty());
    EXPECT_FALSE(d.box(QStringLiteral("MDATA_s_man"))->isEnabled());
    d.close();
    // Only 002 has changed, so the edit followed its own row and neither 001 nor the series chosen
    // last took it.
    EXPECT_EQ(stored(QStringLiteral("SELECT msx, s_man FROM MDATA ORDER BY msx")),
              (QList<QVariantList>{{"001", "김설계"}, {"002", "박설계"}}));
}

}  // namespace
}  // namespace vmz::test
