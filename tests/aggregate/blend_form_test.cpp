// The blend forms `hapsung` (two sands) and `hapsun25` (two gravels) driven offscreen: both
// aggregates and the blend graded as the form opens, masses and passing percentages typed
// into the sieve panels, limits edited, a fine sieve analysis imported, the certificates
// printed with their three charts.
#include "aggregate/BlendForm.h"
#include "aggregate/GradingCurve.h"
#include "documents/RecordBrowser.h"
#include "aggregate/aggregate_forms.h"
#include "documents/document_prompts.h"
#include "form_capture.h"
#include "form_steps.h"
#include "newgr5_fixture.h"
#include "platform/report/sinks.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "shell/form_registry.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::documents;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

// Sorts after 2026122501, so where a test adds both documents this one stands on the second grid
// row and is the one shown when the form opens.
const QString kDoc = QStringLiteral("2026122601");
// Compared as a whole string with "S2: " put in front, so a changed word or space in the notice
// breaks the test.
const QString kZeroSample = QStringLiteral("시료량 또는 잔류량을 입력 하세요! 삭제에 들어가서 이 데이타 삭제 하세요!");

// S1 (500 g): passing 100, 98, 85, 65, 40, 18, 5. S2 (500 g): 100, 90, 70, 50, 30, 12, 3.
const QList<double> kSand1{0, 10, 65, 100, 125, 110, 65, 25};
// The eighth value in both sand lists is the pan, so eight masses give seven passing percentages.
// Each list adds up to 500 g, and a passing is the sample less the masses retained so far: for S2
// on row 3, (500 - 0 - 50 - 100) / 500 = 70 %.
const QList<double> kSand2{0, 50, 100, 100, 100, 90, 45, 15};
// G1 (5000 g): passing 100, 100, 95, 75, 45, 25, 5, 1, 1. G2: 100, 100, 100, 90, 30, 10, 2, 0, 0.
const QList<double> kGravel1{0, 0, 250, 1000, 1500, 1000, 1000, 200, 0, 50};
// Ten masses, nine sieves and the pan, adding up to 5000 g. Row 5 passes (5000 - 500 - 3000) /
// 5000 = 30 %. Keep the totals when changing a mass, because the expected percentages, fineness
// moduli and blends are worked out by hand from them.
const QList<double> kGravel2{0, 0, 0, 500, 3000, 1000, 400, 100, 0, 0};

// Each pair is upper limit, then lower limit. 0 to 100 on all seven sieves lets every grading
// through, so a failed verdict under this specification comes from the fineness modulus alone.
constexpr FineLimits kOpenSand{{{100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}}};
// Limits 100-100 on 40 mm, 95-100 on 25 mm, 25-60 on 13 mm, 0-10 on 5 mm, 0-5 on 2.5 mm.
constexpr CoarseLimits kGravelBand{
    {{0, 0}, {100, 100}, {100, 95}, {0, 0}, {60, 25}, {0, 0}, {10, 0}, {5, 0}, {0, 0}, {0, 0}}};

// Shared setup for the tests of both blends. A test first adds its specification and documents
// through fx, then calls open(), because the form grades what is in the tables while it opens.
// After that it types into the boxes and compares three places: the screen, the stored table
// values and the print variables in pv().
class BlendFormTest : public ::testing::Test {
protected:
    // The prompter is installed before any form exists, so messages raised while a form opens are
    // recorded too instead of waiting for a click that no one makes.
    BlendFormTest() : fx(folder.path()) { scoped_.emplace(&prompter); }
    // Members are destroyed in reverse order, scoped_ and prompter before fx. Closing the form
    // here, in the destructor body, means whatever it still does on closing finds the prompter
    // installed and the folder in place.
    ~BlendFormTest() override { fx.form.reset(); }

    BlendForm &open(BlendKind kind) { return fx.open<BlendForm>(kind); }
    // Unchecked cast: valid only after open(), since fx.form is empty until then.
    BlendForm &form() { return static_cast<BlendForm &>(*fx.form); }
    // Reads one column of a sieve panel as shown, rows counted from 1. The members are found by
    // name, prefix plus row number without a leading zero, so `rows` must not go past the rows the
    // panel has.
    QStringList column(BlendGrid *grid, const QString &prefix, int rows)
    {
        QStringList out;
        for (int i = 1; i <= rows; ++i)
            out << grid->member(prefix + QString::number(i))->text();
        return out;
    }
    // The same reading for the blend's own panel, whose boxes belong to the form and not to either
    // grid.
    QStringList blendColumn(const QString &prefix, int rows)
    {
        QStringList out;
        for (int i = 1; i <= rows; ++i)
            out << form().blendBox(prefix + QString::number(i))->text();
        return out;
    }
    // Reads what was committed for kDoc, not what the screen shows; the numbered columns start at
    // 1. Comparing both sides is what tells a refused entry from one that was merely redrawn.
    QList<double> stored(const QString &table, const QString &prefix, int count)
    {
        QList<double> out;
        for (int i = 1; i <= count; ++i)
            out << fx.stored(kDoc, prefix + QString::number(i), table).toDouble();
        return out;
    }
    // Types as a user does, with key events. The old text is selected first so that the new text
    // replaces it, and Return commits the entry. A plain setText() would not send the keystrokes
    // the form's checks react to.
    void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Prints the current form to a PDF and returns its text in the dense form, so an expected text
    // with spaces must go through dense() before it is looked for. What the output captured is
    // copied into the members because `output` ends with this call; a second print overwrites both
    // the copies and the file.
    QString printed(const QString &layout)
    {
        PdfOutput output(folder.file(QStringLiteral("blend.pdf")));
        const QString text = quickPrintDense(form(), folder.path(), layout, output, folder.file(QStringLiteral("blend.pdf")));
        charts = output.charts;  // charts with data
        texts = output.texts;
        ticks = output.ticks;
        return text;
    }

    vmz::test::TempFolder folder;
    // Declared after folder because it is built from the folder's path; swapping the two would
    // read a path from an object not yet constructed.
    Newgr5Folder fx;
    // Collects each message in `told`. Tests clear the list between entries when they need the
    // message of one entry alone.
    TellingPrompter prompter;
    // Optional so that it can be filled in the constructor body; it points at prompter, which must
    // therefore be declared before it.
    std::optional<documents::ScopedDocumentPrompter> scoped_;
    // This and the next two fields hold the last print's results and mean nothing before printed()
    // has run.
    int charts = 0;
    QStringList texts;
    // One list of axis labels for each chart.
    QList<QStringList> ticks;
};


}  // namespace

// The boxes are reached by object name throughout these tests, so the names are checked first,
// including the differing capitals of the two panels. Rows 1 to 8 are the seven sieves and the
// pan.
TEST_F(BlendFormTest, TheSandPanelsCarryTheirMembersByRowName)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kOpenSand);
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand1, kSand2,
                        60, 40);
    BlendForm &f = open(BlendKind::Sand);
    EXPECT_EQ(f.firstGrid()->objectName(), QStringLiteral("hap1"));
    EXPECT_EQ(f.secondGrid()->objectName(), QStringLiteral("Hap11"));
    // Each row must carry all four members in both panels; the streamed member and row tell which
    // one is absent.
    for (BlendGrid *grid : {f.firstGrid(), f.secondGrid()})
        for (int i = 1; i <= 8; ++i)
            for (const char *member : {"남은량", "잔류율", "통과량", "통과율"})
                EXPECT_NE(grid->member(QString::fromUtf8(member) + QString::number(i)), nullptr) << member << i;
    EXPECT_NE(f.firstGrid()->sample(), nullptr);
    // The same object name is used again inside the blend's result frame, so a search for it has
    // to start from the right parent and not from the form.
    EXPECT_NE(f.firstGrid()->findChild<QLabel *>(QStringLiteral("조립율")), nullptr);
}

// The two panels stand under the same sizes and headings: a refused box is named by its sand,
// as the print heads the panels, and each share by its own sand.
TEST_F(BlendFormTest, ARefusedBoxIsNamedByItsSand)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kOpenSand);
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand1, kSand2,
                        60, 40);
    BlendForm &f = open(BlendKind::Sand);
    // Each case gives the box, the text typed and the full message expected. The first two type
    // the same value on the same row of both panels, so only the S1 or S2 at the front tells the
    // messages apart.
    const struct {
        QLineEdit *box;
        const char *typed, *told;
    } cases[] = {
        {f.firstGrid()->mass(1), "-5", "S1 10mm 잔류량: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {f.secondGrid()->mass(1), "-5", "S2 10mm 잔류량: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {f.secondGrid()->sample(), "-500", "S2 시료량: 음수는 입력할 수 없습니다 (입력한 값 -500)."},
        {f.findChild<QLineEdit *>(QStringLiteral("BI")), "abc", "합성비율입력 (S1 : S2) S1: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {f.findChild<QLineEdit *>(QStringLiteral("BI1")), "abc", "합성비율입력 (S1 : S2) S2: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
    };
    for (const auto &c : cases) {
        // Stops here on a missing box, since typeInto() would dereference the null pointer.
        ASSERT_NE(c.box, nullptr) << c.told;
        // Cleared for each case, so the comparison below also proves that one entry gives exactly
        // one message.
        prompter.told.clear();
        typeInto(c.box, QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)});
    }
}

TEST_F(BlendFormTest, TwoSandsAreGradedAndBlendedAsTheFormOpens)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kOpenSand);
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand1, kSand2,
                        60, 40);
    BlendForm &f = open(BlendKind::Sand);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("잔골재합성"));
    // 500.0 is the sum of the eight masses.
    EXPECT_EQ(f.firstGrid()->sample()->text(), QStringLiteral("500.0"));
    EXPECT_EQ(column(f.firstGrid(), QStringLiteral("통과율"), 7),
              (QStringList{"100.0", "98.0", "85.0", "65.0", "40.0", "18.0", "5.0"}));
    // The sample less what is retained down to that row: 500 - 10 = 490, then 490 - 65 = 425.
    EXPECT_EQ(column(f.firstGrid(), QStringLiteral("통과량"), 7),
              (QStringList{"500.0", "490.0", "425.0", "325.0", "200.0", "90.0", "25.0"}));
    // The fineness modulus is the sum of the retained percentages on the seven sieves divided by
    // 100: 0 + 2 + 15 + 35 + 60 + 82 + 95 = 289, so 2.89.
    EXPECT_EQ(f.firstGrid()->fmLabel()->text(), QStringLiteral("2.89"));
    EXPECT_EQ(column(f.secondGrid(), QStringLiteral("통과율"), 7),
              (QStringList{"100.0", "90.0", "70.0", "50.0", "30.0", "12.0", "3.0"}));
    // Each blended passing is 60 % of S1 plus 40 % of S2. On row 2 that is 0.6 x 98 + 0.4 x 90 =
    // 94.8, on row 7 0.6 x 5 + 0.4 x 3 = 4.2.
    EXPECT_EQ(blendColumn(QStringLiteral("통과율"), 7),
              (QStringList{"100.0", "94.8", "79.0", "59.0", "36.0", "15.6", "4.2"}));
    // Blending the two moduli gives the same as summing the blended sieves: 0.6 x 2.89 + 0.4 x
    // 3.45 = 3.114, shown as 3.11. The search goes through the result frame because both sand
    // panels have a label of this name as well.
    EXPECT_EQ(f.findChild<QFrame *>(QStringLiteral("합성입도결과치"))->findChild<QLabel *>(QStringLiteral("조립율"))->text(),
              QStringLiteral("3.11"));
    EXPECT_EQ(pv().var(QStringLiteral("FM2")).text(), QStringLiteral("3.11"));
    // 3.11 lies just above the upper bound of 3.10, so the blend fails although every sieve is
    // within its open limits.
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kFail);
    // The verdict the certificate prints, and the FM range it is judged by, stand on the screen.
    EXPECT_EQ(f.findChild<QFrame *>(QStringLiteral("합성입도결과치"))->findChild<QLabel *>(QStringLiteral("판정"))->text(), kFail);
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("조립율기준"))->text(), QStringLiteral("합성 조립율 판정기준: 2.30 이상 3.10 이하"));
    EXPECT_EQ(pv().var(QStringLiteral("JT2")).number(), 94.8);
    EXPECT_EQ(pv().var(QStringLiteral("JJ3")).number(), 70.0);
    // Compared with its leading blanks: the number text is padded to seven characters. 450.0 is
    // S2's 500 g less the 50 g on row 2.
    EXPECT_EQ(pv().var(QStringLiteral("TT2")).text(), QStringLiteral("  450.0"));
    EXPECT_EQ(pv().var(QStringLiteral("FM1")).text(), QStringLiteral("3.45"));
    // The pan is not counted as a sieve.
    EXPECT_EQ(pv().var(QStringLiteral("체개수")).number(), 7.0);
    EXPECT_TRUE(f.curve()->hasDrawing());
    EXPECT_TRUE(prompter.told.isEmpty());
    // Grading on opening fills boxes and variables but must leave no uncommitted change in the
    // table; merely looking at a document is not an edit.
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(BlendFormTest, ASecondSandWithoutMassesIsToldInTheStatusBarAndLeavesTheFirstAlone)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kOpenSand);
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), QStringLiteral("2026122501"), QStringLiteral("0001"),
                        QStringLiteral("잔골재"), kSand1, kSand2, 60, 40);
    // Eight zero masses add up to a sample of zero, on which no percentage can be based.
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand1,
                        {0, 0, 0, 0, 0, 0, 0, 0}, 60, 40);
    // Empties the status bar first, so that a notice found afterwards was put there by this form.
    shell::statusNotice(QString());
    BlendForm &f = open(BlendKind::Sand);
    // Said once, in the status bar: no message box takes the focus and the typing.
    EXPECT_TRUE(prompter.told.isEmpty());
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("S2: ") + kZeroSample);
    EXPECT_EQ(f.firstGrid()->fmLabel()->text(), QStringLiteral("2.89"));
    // Left blank rather than "0.0", so an ungraded sand does not look like a measured one.
    EXPECT_EQ(f.secondGrid()->sample()->text(), QString());
    EXPECT_EQ(f.blendBox(QStringLiteral("통과율2"))->text(), QString());  // no blend of one sand
    // Without a blend there is no verdict: neither pass nor fail may be shown.
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), QString());
    EXPECT_EQ(stored(QStringLiteral("HAPSUNG"), QStringLiteral("JR"), 8), kSand1);

    // Edits and Tab while the second sand is empty: nothing is popped, the typing stays.
    typeInto(f.firstGrid()->mass(2), QStringLiteral("11"));
    // Tab leaves a box without typing, a second way of moving on that must not raise a message
    // either.
    QTest::keyClick(f.firstGrid()->mass(3), Qt::Key_Tab);
    EXPECT_TRUE(prompter.told.isEmpty());
    // The edit of the first sand is stored even though the document as a whole cannot be blended.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("JR2"), QStringLiteral("HAPSUNG")).toDouble(), 11.0);

    // Onto the other document: blended, the notice goes; back: told again.
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    EXPECT_EQ(f.blendBox(QStringLiteral("통과율2"))->text(), QStringLiteral("94.8"));
    // The notice belongs to the document shown, so it has to go once a complete one is selected,
    // or it would be read as a remark on the wrong document.
    EXPECT_EQ(shell::lastStatusNotice(), QString());
    f.grid()->setCurrentIndex(f.grid()->model()->index(1, 0));
    EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("S2: ") + kZeroSample);

    // A print of it prints the document without a message box.
    const QString text = printed(QStringLiteral("HAPSUNG"));
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026122601"))) << text.toStdString();
}

// The shares of a blend: two non-negative parts that add up to 100. A new document's 0 : 0
// blends nothing; a share that would pass 100 is refused naming both boxes; a typed share
// blends at once.
TEST_F(BlendFormTest, TheSharesAreCheckedAndATypedShareBlendsAtOnce)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kOpenSand);
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand1, kSand2,
                        0, 0);
    shell::statusNotice(QString());
    BlendForm &f = open(BlendKind::Sand);
    // Looks a share box up by name at each use.
    const auto box = [&f](const char *name) { return f.findChild<QLineEdit *>(QString::fromUtf8(name)); };
    EXPECT_EQ(f.blendBox(QStringLiteral("통과율1"))->text(), QString());
    EXPECT_EQ(f.findChild<QFrame *>(QStringLiteral("합성입도결과치"))->findChild<QLabel *>(QStringLiteral("조립율"))->text(),
              QString());
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), QString());
    // Checks only part of the notice, that the sum is not 100.
    EXPECT_TRUE(shell::lastStatusNotice().contains(QStringLiteral("합이 100 이 아니어서")));
    const QString unblended = printed(QStringLiteral("HAPSUNG"));
    // The word for a fail contains the word for a pass, so this one check rules out both verdicts.
    EXPECT_FALSE(unblended.contains(QStringLiteral("합격"))) << unblended.toStdString();
    // 7.00 is what 0 : 0 would give if it were blended regardless: every passing 0, so 100 %
    // retained on seven sieves, 700 / 100.
    EXPECT_FALSE(unblended.contains(dense("합성 조립율 7.00"))) << unblended.toStdString();

    typeInto(box("BI"), QStringLiteral("60"));
    EXPECT_EQ(f.blendBox(QStringLiteral("통과율2"))->text(), QString());  // 60 : 0 is not yet a ratio
    // The second share completes 60 : 40, and the blend appears without any further step.
    typeInto(box("BI1"), QStringLiteral("40"));
    EXPECT_EQ(f.blendBox(QStringLiteral("통과율2"))->text(), QStringLiteral("94.8"));
    EXPECT_EQ(pv().var(QStringLiteral("FM2")).text(), QStringLiteral("3.11"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("BI1"), QStringLiteral("HAPSUNG")).toDouble(), 40.0);
    EXPECT_TRUE(prompter.told.isEmpty());

    // Starting from 60 : 40, the first entry would make 130 in all, the second is negative, the
    // third passes 100 by itself, and the last is the digit 4 followed by the letter O.
    const struct {
        const char *box, *typed;
        const char *told;
    } refused[] = {
        {"BI1", "70", "S1 60.0 : S2 70.0"},
        {"BI", "-5", "합성비율입력 (S1 : S2)"},  // named as the screen shows the box
        {"BI", "101", "S1"},
        {"BI1", "4O", "합성비율입력 (S1 : S2)"},
    };
    for (const auto &r : refused) {
        prompter.told.clear();
        typeInto(box(r.box), QString::fromUtf8(r.typed));
        // Must stop the test when nothing was told, because first() on an empty list is not
        // allowed.
        ASSERT_EQ(prompter.told.size(), 1) << r.box << " " << r.typed;
        EXPECT_TRUE(prompter.told.first().contains(QString::fromUtf8(r.told))) << prompter.told.first().toStdString();
        // Both shares are checked after each refusal, so the valid 60 : 40 stands as the starting
        // point of the next case.
        EXPECT_EQ(fx.stored(kDoc, QStringLiteral("BI"), QStringLiteral("HAPSUNG")).toDouble(), 60.0);
        EXPECT_EQ(fx.stored(kDoc, QStringLiteral("BI1"), QStringLiteral("HAPSUNG")).toDouble(), 40.0);
        EXPECT_EQ(f.blendBox(QStringLiteral("통과율2"))->text(), QStringLiteral("94.8"));
    }
    // The refused text does not stay in the box; the stored share is shown again.
    EXPECT_EQ(box("BI1")->text(), QStringLiteral("40.0"));
}

TEST_F(BlendFormTest, TypedPassingRewritesTheSandInWholeGramsAndCommitsTheZeroedLimits)
{
    // 2.5 mm upper 100 above 5 mm upper 90: the back-calculation zeroes the 5 mm one.
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"),
               {{{100, 100}, {90, 90}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {10, 2}}});
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand1, kSand2,
                        60, 40);
    BlendForm &f = open(BlendKind::Sand);
    BlendGrid *s1 = f.firstGrid();

    // A click into a passing box hands over nothing untyped.
    QTest::mouseClick(s1->passing(3), Qt::LeftButton);
    // Row 8 is the pan, whose passing box is clicked as well. Neither click may recalculate masses
    // from the rounded percentages on the screen.
    QTest::mouseClick(s1->passing(8), Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("HAPSUNG"), QStringLiteral("JR"), 8), kSand1);

    const QStringList typed{"95", "80", "60", "35", "15", "5"};
    // Row 1 keeps its 100 %, so the list starts at row 2 and is read with an offset of two.
    for (int row = 2; row <= 7; ++row)
        typeInto(s1->passing(row), typed[row - 2]);
    // Each mass is the drop in passing times the 500 g sample: from 100 to 95 gives 25 g, from 95
    // to 80 gives 75 g. The last 5 % goes in the pan as 25 g.
    EXPECT_EQ(stored(QStringLiteral("HAPSUNG"), QStringLiteral("JR"), 8), (QList<double>{0, 25, 75, 100, 125, 100, 50, 25}));
    // S2 keeps its masses; the back-calculation writes to the sand typed into and no other.
    EXPECT_EQ(stored(QStringLiteral("HAPSUNG"), QStringLiteral("JAN"), 8), kSand2);
    // Retained 0 + 5 + 20 + 40 + 65 + 85 + 95 = 310, so 3.10.
    EXPECT_EQ(s1->fmLabel()->text(), QStringLiteral("3.10"));
    // The zeroed limit is read back from the specification, not the document, since that is where
    // limits are kept.
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA2")).toDouble(), 0.0);
    EXPECT_EQ(f.blendBox(QStringLiteral("상한2"))->text(), QStringLiteral("0.0"));
}

TEST_F(BlendFormTest, LimitEditsCommitTheSpecificationAndAreChecked)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kOpenSand);
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand1, kSand2,
                        60, 40);
    BlendForm &f = open(BlendKind::Sand);
    // Raising the lower limit to 80 first gives the next entry something to conflict with: with
    // the original 0, an upper limit of 70 would be valid.
    typeInto(f.blendBox(QStringLiteral("하한3")), QStringLiteral("80"));
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("HA3")).toDouble(), 80.0);
    typeInto(f.blendBox(QStringLiteral("상한3")), QStringLiteral("70"));  // below the lower limit
    EXPECT_EQ(prompter.told.size(), 1);
    // The refused 70 reaches neither the specification nor the box, which goes back to 100.0.
    EXPECT_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA3")).toDouble(), 100.0);
    EXPECT_EQ(f.blendBox(QStringLiteral("상한3"))->text(), QStringLiteral("100.0"));
}

TEST_F(BlendFormTest, EachImportTakesAFineSieveAnalysisIntoItsOwnSand)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kOpenSand);
    // Record order 2026122603, 2026122602; by receipt date the other way round.
    fx.addDocument(QStringLiteral("2026122603"), QStringLiteral("0001"), QStringLiteral("잔골재"), {0, 20, 130, 230, 240, 230, 110, 40});
    fx.addDocument(QStringLiteral("2026122602"), QStringLiteral("0001"), QStringLiteral("잔골재"), {0, 10, 65, 100, 125, 110, 65, 25});
    {
        // The receipt dates are set straight in the table so that date order is the reverse of
        // record order; with both orders alike the two imports could not be told apart.
        store::Cursor &c = shell::session().open(30, fx.kdbf(), QStringLiteral("NEWGR5"), QStringLiteral("fixture_ndate"));
        for (const auto &[docuno, day] : {std::pair{"2026122603", 20}, std::pair{"2026122602", 10}}) {
            c.locateWhere([docuno](const store::Cursor &r) { return r.text(u"docuno").trimmed() == QString::fromUtf8(docuno); });
            c.setValue(u"ndate", QDate(2026, 12, day));
        }
        // The slot is released before the form opens and uses the same table.
        shell::session().close(30);
    }
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand1, kSand2,
                        60, 40);
    BlendForm &f = open(BlendKind::Sand);
    const QList<double> kFine{0, 20, 130, 230, 240, 230, 110, 40};  // 2026122603

    // The browse window: its title and listed numbers; the row picked is closed on.
    const auto importWith = [&f](const char *button, int pick, QString *title) {
        QStringList listed;
        QTimer::singleShot(0, [&] {
            auto *browser = qobject_cast<RecordBrowser *>(QApplication::activeModalWidget());
            // ASSERT leaves only the timer's lambda, not the whole test, so the checks on the
            // returned list follow in any case.
            ASSERT_NE(browser, nullptr);
            *title = browser->windowTitle();
            for (int r = 0; r < browser->table()->rowCount(); ++r)
                listed << browser->table()->item(r, 0)->text();
            // There is no confirm step: the row that is current when the window closes is the one
            // imported.
            browser->table()->setCurrentCell(pick, 0);
            browser->close();
        });
        f.findChild<QPushButton *>(QString::fromUtf8(button))->click();
        return listed;
    };
    QString title;
    // "1회입도": the table's own order, into the first sand only.
    EXPECT_EQ(importWith("1회입도", 0, &title), (QStringList{"2026122603", "2026122602"}));
    EXPECT_EQ(title, QStringLiteral(" >   잔골재 입도시험     < "));
    EXPECT_EQ(stored(QStringLiteral("HAPSUNG"), QStringLiteral("JR"), 8), kFine);
    EXPECT_EQ(stored(QStringLiteral("HAPSUNG"), QStringLiteral("JAN"), 8), kSand2);
    // The imported sample is 1000 g, with passing 100, 98, 85, 62, 38, 15 and 4. That leaves 298 %
    // retained in all, so 2.98.
    EXPECT_EQ(f.firstGrid()->fmLabel()->text(), QStringLiteral("2.98"));
    // "2회입도": by receipt date, into the second sand only.
    EXPECT_EQ(importWith("2회입도", 1, &title), (QStringList{"2026122602", "2026122603"}));
    EXPECT_EQ(stored(QStringLiteral("HAPSUNG"), QStringLiteral("JAN"), 8), kFine);
    EXPECT_EQ(stored(QStringLiteral("HAPSUNG"), QStringLiteral("JR"), 8), kFine);
    EXPECT_EQ(f.secondGrid()->fmLabel()->text(), QStringLiteral("2.98"));
    // The imports must not leave this work area open behind them.
    EXPECT_FALSE(shell::session().isOpen(26));
}

TEST_F(BlendFormTest, TheSandCertificatePrintsTheBlendWithThreeCharts)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kOpenSand);
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand1, kSand2,
                        60, 40);
    open(BlendKind::Sand);
    // The two names are entered on the form and looked for on the certificate below, side by side.
    vmz::test::typeAndEnter(form(), QStringLiteral("s1_name"), QStringLiteral("강모래"));
    vmz::test::typeAndEnter(form(), QStringLiteral("s2_name"), QStringLiteral("부순모래"));
    const QString text = printed(QStringLiteral("HAPSUNG"));
    // The 2.5 mm row reads across as S1's mass and passing, S2's mass and passing, the blended
    // passing, and the blended retained share, 100 - 79.0 = 21.0.
    for (const char *expected : {"잔골재 합성입도 성적서", "2026122601", "한빛건설", "2.5mm 65.0 85.0 100.0 70.0 79.0 21.0",
                                 "0.60mm", "합성 조립율 3.11", "판    정 불합격", "60.0 : 40.0", "골재구분 잔골재",
                                 "합성잔골재명 강모래 부순모래"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
    // One chart for each sand and one for the blend.
    EXPECT_EQ(charts, 3);
    // "S1" and "S2" stand alone only over their curves, as the names stand beside their
    // caption on the screen; each curve's axis reads the screen's sieve labels.
    EXPECT_EQ(texts.count(QStringLiteral("S1")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("S2")), 1);
    // Seven sieves from coarse to fine, without the pan.
    const QStringList axis{"10", "5", "2.5", "1.25", "0.6", "0.3", "0.15"};
    EXPECT_EQ(ticks, (QList<QStringList>{axis, axis, axis}));
    for (const QString &label : axis) {
        bool onScreen = false;
        // The labels are compared by text alone, wherever they stand in the curve widget.
        for (const QLabel *l : form().curve()->findChildren<QLabel *>())
            onScreen = onScreen || l->text() == label;
        EXPECT_TRUE(onScreen) << label.toStdString();
    }
    // Read back from the written file, so the check covers what is drawn on the page and not just
    // the texts the output recorded.
    const QString page = pdfText(folder.file(QStringLiteral("blend.pdf")));
    EXPECT_FALSE(page.contains(QStringLiteral("-0.5"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("-1.0"))) << page.toStdString();
}

TEST_F(BlendFormTest, TwoGravelsAreBlendedOnTheirLimitBearingSieves)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    fx.addBlendDocument(QStringLiteral("HAPSUN25"), kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravel1,
                        kGravel2, 60, 40);
    BlendForm &f = open(BlendKind::Gravel);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("굵은골재합성"));
    EXPECT_EQ(f.firstGrid()->objectName(), QStringLiteral("GOLHAP1"));
    EXPECT_EQ(f.secondGrid()->objectName(), QStringLiteral("Golhap11"));
    // The tenth row exists and is named with a plain 10, while row 1 has no zero in front; a
    // lookup by padded number finds nothing.
    EXPECT_NE(f.firstGrid()->member(QStringLiteral("통과율10")), nullptr);
    EXPECT_EQ(f.firstGrid()->member(QStringLiteral("통과율01")), nullptr);
    // Each gravel shows the passing of every row, as the certificate prints it.
    EXPECT_EQ(column(f.firstGrid(), QStringLiteral("통과율"), 9),
              (QStringList{"100.0", "100.0", "95.0", "75.0", "45.0", "25.0", "5.0", "1.0", "1.0"}));
    EXPECT_EQ(column(f.firstGrid(), QStringLiteral("통과량"), 9),
              (QStringList{"5000.0", "5000.0", "4750.0", "3750.0", "2250.0", "1250.0", "250.0", "50.0", "50.0"}));
    // Retained on 20, 10, 5 and 2.5 mm and on row 9: 25 + 75 + 95 + 99 + 99 = 393. Three finer
    // sieves counted as fully retained add 300, and 693 / 100 is 6.93. The 25 and 13 mm rows do
    // not enter the sum.
    EXPECT_EQ(f.firstGrid()->fmLabel()->text(), QStringLiteral("6.93"));
    // The blend shows every sieve's passing too, as each gravel and the sieve analyses do.
    EXPECT_EQ(blendColumn(QStringLiteral("통과율"), 9),
              (QStringList{"100.0", "100.0", "97.0", "81.0", "39.0", "19.0", "3.8", "0.6", "0.6"}));
    // G2 alone comes to 6.98, and 0.6 x 6.93 + 0.4 x 6.98 = 6.95.
    EXPECT_EQ(pv().var(QStringLiteral("FM2")).text(), QStringLiteral("6.95"));
    // Passes on both counts: 6.95 lies between 6.00 and 8.00, and the limited sieves hold, for
    // instance 97.0 on 25 mm within 95 to 100 and 39.0 on 13 mm within 25 to 60.
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kBlendPass);
    EXPECT_EQ(f.findChild<QFrame *>(QStringLiteral("합성입도결과치"))->findChild<QLabel *>(QStringLiteral("판정"))->text(),
              kBlendPass);
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("조립율기준"))->text(), QStringLiteral("합성 조립율 판정기준: 6.00 이상 8.00 이하"));
    EXPECT_EQ(pv().var(QStringLiteral("jT4")).number(), 90.0);  // G2 keeps every row's values
    // 0.6 x 95 + 0.4 x 100 = 97.
    EXPECT_EQ(pv().var(QStringLiteral("jJ3")).number(), 97.0);
    EXPECT_EQ(pv().var(QStringLiteral("AAGG")).text().trimmed(), QStringLiteral("25mm 자갈"));
    EXPECT_TRUE(f.curve()->hasDrawing());
    // Both gravels' masses show one number text, on the screen as on the certificate.
    EXPECT_EQ(f.secondGrid()->mass(5)->text(), QStringLiteral("3000.0"));
    EXPECT_EQ(f.firstGrid()->mass(5)->text(), QStringLiteral("1500.0"));
    // Changed before printing, so the certificate checks below also show that the print uses the
    // new mass.
    typeInto(f.secondGrid()->mass(5), QStringLiteral("2900"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("JAN5"), QStringLiteral("HAPSUN25")).toDouble(), 2900.0);

    const QString text = printed(QStringLiteral("HAPSUN25"));
    for (const char *expected : {"굵은골재 합성입도 성적서", "합성 조립율", "골재구분 굵은골재",
                                 "13mm 1500.0 45.0 2900.0"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
    // A mass of 2900 printed with a thousands separator would contain "2,9".
    EXPECT_FALSE(text.contains(QStringLiteral("2,9"))) << text.toStdString();
    EXPECT_EQ(charts, 3);
}

TEST_F(BlendFormTest, AGravelDocumentWithoutSpecificationHasItsFmButNoVerdict)
{
    // No specification is added in this test, so number 0009 finds none.
    fx.addBlendDocument(QStringLiteral("HAPSUN25"), kDoc, QStringLiteral("0009"), QStringLiteral("25mm 자갈"), kGravel1,
                        kGravel2, 60, 40);
    BlendForm &f = open(BlendKind::Gravel);
    // The FM of the masses stands (the standard sieves need no limits).
    EXPECT_EQ(f.firstGrid()->fmLabel()->text(), QStringLiteral("6.93"));
    EXPECT_EQ(f.firstGrid()->passing(3)->text(), QStringLiteral("95.0"));  // the passing stands
    EXPECT_FALSE(pv().var(QStringLiteral("FM2")).text().isEmpty());
    // The modulus can be calculated without limits, but a verdict cannot be given without them.
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), QString());
    // No limit is printed: the certificate's limit places stay blank, never "0.0".
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(pv().var(QStringLiteral("UPP%1").arg(i)).text(), QString()) << i;
        EXPECT_EQ(pv().var(QStringLiteral("LOW%1").arg(i)).text(), QString()) << i;
    }
    // The blend's passing stands on every sieve and is drawn, without limit lines.
    EXPECT_EQ(blendColumn(QStringLiteral("통과율"), 9),
              (QStringList{"100.0", "100.0", "97.0", "81.0", "39.0", "19.0", "3.8", "0.6", "0.6"}));
    EXPECT_TRUE(f.curve()->hasDrawing());
    EXPECT_EQ(f.curve()->pointX().size(), 8);
    // Called directly, without a print, to fill the chart data that the following lines read from
    // slot 7 and from the print variable.
    f.그래프인쇄();
    store::Cursor &g1 = shell::session().slot(7);
    g1.first();
    // Four line breaks with nothing between them: the rows are kept in place but hold no values.
    EXPECT_EQ(g1.text(u"gen1"), QStringLiteral("\r\n\r\n\r\n\r\n"));  // a gravel alone: its limit rows only
    const QStringList lines = pv().var(QStringLiteral("gen3")).text().split(QStringLiteral("\r\n"));
    // Guards the indexing of lines[3] below.
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\t 1.7\t 1.6"))) << lines[0].toStdString();
    // A limit row of nine tabs, one for each sieve, with no number after any of them.
    EXPECT_EQ(lines[1], QStringLiteral("\t\t\t\t\t\t\t\t\t"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\t100.0"))) << lines[3].toStdString();
}

// A click on a share box gives it the focus (no curve lies over it), so what is typed next
// goes there and nowhere else.
TEST_F(BlendFormTest, AClickOnAShareBoxTakesTheTyping)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    fx.addBlendDocument(QStringLiteral("HAPSUN25"), kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravel1,
                        kGravel2, 60, 40);
    BlendForm &f = open(BlendKind::Gravel);
    f.activateWindow();
    // Focus can only be checked in an active window, so the test waits for it before the first
    // click.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.secondGrid()->passing(10)->setFocus();  // the G2 pan's passing box had the focus
    for (const char *name : {"BI1", "BI"}) {
        auto *share = f.findChild<QLineEdit *>(QString::fromUtf8(name));
        // childAt() takes coordinates of the form and gives the topmost widget there, so the
        // centre of the box is mapped first. Any other widget lying over the box would be returned
        // in its place.
        QWidget *hit = f.childAt(share->mapTo(&f, share->rect().center()));
        EXPECT_EQ(hit, share) << name;
        QTest::mouseClick(share, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), share) << name;
    }
    QTest::keyClick(f.findChild<QLineEdit *>(QStringLiteral("BI")), Qt::Key_A, Qt::ControlModifier);
    // No Return follows: moving on to the other box has to commit this one. The order matters,
    // too. 50 : 40 stays below 100, while raising the second share first would make 60 : 50 and be
    // refused.
    QTest::keyClicks(f.findChild<QLineEdit *>(QStringLiteral("BI")), QStringLiteral("50"));
    typeInto(f.findChild<QLineEdit *>(QStringLiteral("BI1")), QStringLiteral("50"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("BI"), QStringLiteral("HAPSUN25")).toDouble(), 50.0);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("BI1"), QStringLiteral("HAPSUN25")).toDouble(), 50.0);
    // G2's masses are as they were, so no keystroke landed in the pan row that had the focus
    // before.
    EXPECT_EQ(stored(QStringLiteral("HAPSUN25"), QStringLiteral("JAN"), 10), kGravel2);
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(u'|').toStdString();
}

TEST_F(BlendFormTest, TypedGravelPassingGivesWholeGramsOnTheLimitBearingSieves)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    // 10.4 g and 39.6 g are chosen so that the masses are not whole grams while the sample is
    // still 5000 g. Row 2 then passes 4989.6 / 5000 = 99.792 %, shown as 99.8.
    fx.addBlendDocument(QStringLiteral("HAPSUN25"), kDoc, QStringLiteral("0001"), QStringLiteral("25mm 자갈"),
                        {0, 10.4, 250, 1000, 1500, 1000, 1000, 200, 0, 39.6}, kGravel2, 60, 40);
    BlendForm &f = open(BlendKind::Gravel);
    BlendGrid *g1 = f.firstGrid();
    // Typed into the pan row's passing box and clicked: that runs the back-calculation too,
    // from the percentages shown (99.8, 94.8, 44.8, 4.8, 0.8 on the limit-bearing sieves):
    // whole grams there; the 20 and 10 mm sieves, without limits, keep their masses; the rest
    // goes in the pan.
    QLineEdit *pan = g1->passing(10);
    pan->setFocus();
    QTest::keyClicks(pan, QStringLiteral("1"));
    QTest::mouseClick(pan, Qt::LeftButton);
    // From 99.8 % row 2 gets 10 g. Between 25 and 13 mm the passing falls from 94.8 to 44.8, which
    // is 2500 g; the 20 mm sieve keeps its 1000, leaving 1500 for 13 mm. The pan takes 5000 - 4960
    // = 40 g, so the typed 1 does not enter the result.
    EXPECT_EQ(stored(QStringLiteral("HAPSUN25"), QStringLiteral("JR"), 10),
              (QList<double>{0, 10, 250, 1000, 1500, 1000, 1000, 200, 0, 40}));
    // Up from the 6.93 of the plain kGravel1 because the 10 g on 40 mm adds 0.2 % to what is
    // retained on each sieve down to row 9.
    EXPECT_EQ(g1->fmLabel()->text(), QStringLiteral("6.94"));
    EXPECT_EQ(stored(QStringLiteral("HAPSUN25"), QStringLiteral("JAN"), 10), kGravel2);
}

TEST_F(BlendFormTest, TheLaunchersOpenBothBlendsByName)
{
    // Registers the forms; findForm() is asked only afterwards.
    installAggregateForms();
    for (const char *name : {"hapsung", "hapsun25"}) {
        const shell::FormInfo *info = shell::findForm(QString::fromUtf8(name));
        ASSERT_NE(info, nullptr) << name;
        // Checked before the call, since calling an empty std::function throws.
        ASSERT_TRUE(bool(info->factory)) << name;
        // Created without a parent, so the unique_ptr is the sole owner and deletes the window at
        // the end of each round.
        std::unique_ptr<QWidget> opened(info->factory(nullptr));
        EXPECT_NE(dynamic_cast<BlendForm *>(opened.get()), nullptr) << name;
        opened->close();
    }
}

TEST_F(BlendFormTest, AfterPrintingARangeTheFormShowsItsOwnDocumentsBlend)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kOpenSand);
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), QStringLiteral("2026122501"), QStringLiteral("0001"),
                        QStringLiteral("잔골재"), kSand1, kSand2, 60, 40);
    // The same two sands exchanged, so the documents differ in their blend: row 2 gives 0.6 x 90 +
    // 0.4 x 98 = 93.2 here against 94.8 in the first.
    fx.addBlendDocument(QStringLiteral("HAPSUNG"), kDoc, QStringLiteral("0001"), QStringLiteral("잔골재"), kSand2, kSand1,
                        60, 40);
    BlendForm &f = open(BlendKind::Sand);
    EXPECT_EQ(f.blendBox(QStringLiteral("통과율2"))->text(), QStringLiteral("93.2"));
    // Moves to the first document, so that the one shown differs from the one printed last.
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    EXPECT_EQ(f.blendBox(QStringLiteral("통과율2"))->text(), QStringLiteral("94.8"));
    // The range runs from the first document to the second, both included.
    f.findChild<QLineEdit *>(QStringLiteral("부터"))->setText(QStringLiteral("2026122501"));
    f.findChild<QLineEdit *>(QStringLiteral("까지"))->setText(kDoc);
    const QString text = printed(QStringLiteral("HAPSUNG"));
    EXPECT_TRUE(text.contains(QStringLiteral("93.2"))) << text.toStdString();  // the second document printed last
    // Printing steps through the range and grades each document in turn. Afterwards the current
    // document number, the blend on the screen and the print variable must all be those of the
    // selected document again, not of the last one printed.
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122501"));
    EXPECT_EQ(f.blendBox(QStringLiteral("통과율2"))->text(), QStringLiteral("94.8"));
    EXPECT_EQ(pv().var(QStringLiteral("JT2")).number(), 94.8);
}
