// The organic impurities form `yugi` driven offscreen: option clicks record the runs, the
// recompute writes their texts and judges, grid moves show each document's codes.
#include "aggregate/YugiForm.h"
#include "impurity_fixture.h"

#include <QRadioButton>
#include <QTableView>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

// A code is "1" for lighter, "2" for darker and empty for a run not recorded. The texts default to
// empty, so a text found later on such a document was written by the form.
QVariantMap codes(const char *code1, const char *code2, const char *text1 = "", const char *text2 = "")
{
    return {{"yugi1", QString::fromUtf8(code1)},
            {"yugi2", QString::fromUtf8(code2)},
            {"YUPAN1", QString::fromUtf8(text1)},
            {"YUPAN2", QString::fromUtf8(text2)}};
}

class YugiFormTest : public ImpurityFormTest<YugiForm> {
protected:
    // Which button of a run is set: 1, 2, 0 for none (3 for both).
    int setButton(int run) const
    {
        // The two buttons are added with weights 1 and 2, so a group with both set gives 3 and
        // fails the comparison instead of passing for one of them.
        return (form().option(run, 1)->isChecked() ? 1 : 0) + (form().option(run, 2)->isChecked() ? 2 : 0);
    }
};

// A recorded code rewrites its run's text, while a blank code leaves the stored text alone. The
// third case has both at once: YUPAN1 goes from empty to the lighter text and YUPAN2 keeps what it
// had.
TEST_F(YugiFormTest, EachDocumentShowsItsRunsAndIsJudged)
{
    const struct {
        const char *name;
        QVariantMap values;
        int run1, run2;
        QString text1, text2;
        QString pan3;
    } cases[] = {
        {"both lighter", codes("1", "1"), 1, 1, kLighter, kLighter, kImpurityPass},
        {"run 2 darker", codes("1", "2"), 1, 2, kLighter, kDarker, kImpurityFail},
        // The verdict waits for both runs: one not recorded is not a darker one.
        {"run 2 blank keeps its text", codes("1", "", "", "옛 글"), 1, 0, kLighter, QStringLiteral("옛 글"), QString()},
        {"both blank", codes("", "", "가", "나"), 0, 0, QStringLiteral("가"), QStringLiteral("나"), QString()},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(yugiTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    // The form opens on the last document: both groups clear.
    EXPECT_EQ(setButton(1), 0);
    EXPECT_EQ(setButton(2), 0);
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        // Moving to the row shows the codes and also recomputes, so the stored texts read below
        // are the result of the move alone.
        chooseRow(row);
        EXPECT_EQ(setButton(1), c.run1) << c.name;
        EXPECT_EQ(setButton(2), c.run2) << c.name;
        const QString docuno = QStringLiteral("202612260%1").arg(row + 1);
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("YUPAN1")).toString().trimmed(), c.text1) << c.name;
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("YUPAN2")).toString().trimmed(), c.text2) << c.name;
        // The verdict has to be cleared as well as set: the third case follows a failed document
        // and must leave pan3 empty.
        EXPECT_EQ(pv().var(QStringLiteral("pan3")).text(), c.pan3) << c.name;
    }
    // Back onto the first document, then onto the blank one: the groups follow.
    chooseRow(0);
    // Here both groups go from set to clear in a single move. Qt ignores unchecking the checked
    // button of an exclusive group, so clearing a group takes more than setChecked(false), and
    // this catches a button left over from the previous document.
    chooseRow(3);
    EXPECT_EQ(setButton(1), 0);
    EXPECT_EQ(setButton(2), 0);
}

// The clicks build on each other: run 1 lighter gives no verdict yet, run 2 lighter passes, run 2
// darker fails, and run 1 darker still fails. Reordering the rows changes what each one must
// expect.
TEST_F(YugiFormTest, AClickRecordsTheRunAndCommits)
{
    fx.addDocument(yugiTableDef(), kDoc, codes("", ""));
    YugiForm &form = open();
    // The starting state: with neither run recorded there is no verdict, so the ones seen later
    // come from the clicks.
    ASSERT_EQ(pv().var(QStringLiteral("pan3")).text(), QString());
    const struct {
        int run, code;
        const char *yugi1, *yugi2;
        int shown1, shown2;
        QString pan3;
    } clicks[] = {{1, 1, "1", "", 1, 0, QString()},
                  {2, 1, "1", "1", 1, 1, kImpurityPass},
                  {2, 2, "1", "2", 1, 2, kImpurityFail},
                  {1, 2, "2", "2", 2, 2, kImpurityFail}};
    for (const auto &c : clicks) {
        QTest::mouseClick(form.option(c.run, c.code), Qt::LeftButton);
        // Both codes are read after each click, so a click that also changed the other run would
        // show.
        EXPECT_EQ(fx.stored(kDoc, QStringLiteral("yugi1")).toString().trimmed(), QString::fromUtf8(c.yugi1));
        EXPECT_EQ(fx.stored(kDoc, QStringLiteral("yugi2")).toString().trimmed(), QString::fromUtf8(c.yugi2));
        EXPECT_EQ(setButton(1), c.shown1);
        EXPECT_EQ(setButton(2), c.shown2);
        EXPECT_EQ(pv().var(QStringLiteral("pan3")).text(), c.pan3);
        // The click itself must commit; no save is called in this test.
        EXPECT_FALSE(form.table().hasPending());
    }
    // Run 1 was first clicked lighter and last darker, so its text must have been replaced, not
    // just filled in once.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("YUPAN1")).toString().trimmed(), kDarker);
}

TEST_F(YugiFormTest, TheCertificatePrintsBothRunsAndTheVerdict)
{
    fx.addDocument(yugiTableDef(), kDoc, codes("1", "1"));
    open();
    ImpurityPdf output(folder.file(QStringLiteral("yugi.pdf")));
    fx.quickPrint(output, QStringLiteral("YUGI"));
    // Stops with the collected messages if the report did not run exactly once, since the text
    // checks below would say nothing useful then.
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // The expected strings go through dense() too, so both sides are compared in the same form.
    for (const char *expected : {"잔골재 유기불순물 시험 성적서", "2026122601", "시험액색도 표준색보다 (연함) 표준색보다 (연함)",
                                 "판 정 합 격", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace
