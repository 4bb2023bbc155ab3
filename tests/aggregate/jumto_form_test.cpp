// The clay-lump form `jumto` driven offscreen, and with it the frame the impurity forms
// stand on: the header's date and lot block, the quick-print range, grid moves, result
// boxes that back-calculate only what was typed, and the certificate.
#include "aggregate/JumtoForm.h"
#include "aggregate/aggregate_forms.h"
#include "impurity_fixture.h"
#include "shell/form_registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableView>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

// The first eight digits are the document's date: the frame tests below expect 2026-12-26 in the
// date fields and 20261226 at the head of the lot number.
const QString kDoc = QStringLiteral("2026122601");

// Arguments go run by run, before-test mass then after-test mass, with the limit last. A 0 stands
// for a mass not weighed or a limit left blank. A run's result is the loss over its before-test
// mass, so 500 and 490 give (500 - 490) / 500 = 2 %.
QVariantMap masses(double b1, double a1, double b2, double a2, double limit)
{
    return {{"gswt1", b1}, {"gcsw1", a1}, {"gswt2", b2}, {"gcsw2", a2}, {"jbi", limit}};
}

using JumtoFormTest = ImpurityFormTest<JumtoForm>;

TEST_F(JumtoFormTest, EachDocumentIsJudgedOnTheUnroundedMeanOfItsRoundedRuns)
{
    // The texts are what the screen shows; jumto1 and jumto2 are what the table keeps, and the two
    // differ on purpose. A run weighed only before the test stores (400 - 0) / 400 = 100 but shows
    // blank and holds back mean and verdict. 990 against 995.5 stores -0.56 and shows -0.6. The
    // pass verdict has two spaces inside it and is compared exactly.
    const struct {
        const char *name;
        QVariantMap values;
        const char *text1, *text2, *text5, *text6, *mean, *verdict;
        double jumto1, jumto2;
    } cases[] = {
        // A run not weighed shows no result; the summary still reads its 0. The clay masses
        // show the masses' two decimals, as the certificate prints them.
        {"run 2 not done", masses(500, 490, 0, 30, 2), "2.00", "", "10.00", "", "2.00", "합  격", 2, 0},
        {"run 1 without a mass: no mean, no verdict", masses(0, 0, 500, 490, 1), "", "2.00", "", "10.00", "", "", 0, 2},
        {"1.25 and 1.30 give 1.275 against 1.27", masses(400, 395, 500, 493.5, 1.27), "1.25", "1.30", "5.00", "6.50",
         "1.28", "불합격", 1.25, 1.3},
        {"no masses: nothing to judge", masses(0, 0, 0, 0, 2), "", "", "", "", "", "", 0, 0},
        {"run 2 weighed before the test only waits", masses(500, 490, 400, 0, 2), "2.00", "", "10.00", "", "", "", 2, 100},
        {"a blank limit judges nothing", masses(500, 490, 0, 0, 0), "2.00", "", "10.00", "", "2.00", "기준없음", 2, 0},
        // An older document stored with an after-test mass above the before-test one.
        {"after above before gives no verdict", masses(990, 995.5, 0, 0, 2), "-0.6", "", "-5.50", "", "-0.6", "", -0.56, 0},
    };
    // Documents are numbered from 1 in the order of the cases, so grid row 0 is case 0. The
    // pattern has room for one digit: a tenth case would make an eleven-digit number.
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(jumtoTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    JumtoForm &form = open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        // Moving onto the row computes the results and stores them, so the stored values read
        // further down exist only after this call.
        chooseRow(row);
        EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QString::fromUtf8(c.text1)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text2")), QString::fromUtf8(c.text2)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text5")), QString::fromUtf8(c.text5)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text6")), QString::fromUtf8(c.text6)) << c.name;
        // The mean of 1.25 and 1.30 is shown as 1.28 but judged as 1.275. With a run not done, the
        // mean is the other run's result alone.
        EXPECT_EQ(form.labelText(QStringLiteral("점토평")), QString::fromUtf8(c.mean)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QString::fromUtf8(c.verdict)) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("PAN")).text(), QString::fromUtf8(c.verdict)) << c.name;
        // The acceptance summary reads the stored run percentages.
        const QString docuno = QStringLiteral("202612260%1").arg(row + 1);
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("JUMTO1")).toDouble(), c.jumto1) << c.name;
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("JUMTO2")).toDouble(), c.jumto2) << c.name;
        // Compares only whether both are empty: the certificate's mean has to be blank exactly
        // when the label on screen is.
        EXPECT_EQ(pv().var(QStringLiteral("P3")).text().isEmpty(), QString::fromUtf8(c.mean).isEmpty()) << c.name;
    }
}

// A typed percentage is turned back into a mass from the run's before-test mass, which is itself
// left alone: 500 x (1 - 0.015) = 492.5.
TEST_F(JumtoFormTest, TypedPercentagesRewriteOnlyTheAfterTestMasses)
{
    fx.addDocument(jumtoTableDef(), kDoc, masses(500, 490, 0, 0, 2));
    open();
    fx.type(QStringLiteral("Text1"), QStringLiteral("1.50"));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw1")).toDouble(), 492.5);
    EXPECT_EQ(fx.value(QStringLiteral("gswt1")).toDouble(), 500.0);
    EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QStringLiteral("1.50"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gcsw1")).toDouble(), 492.5);  // the recompute saved it

    // Run 2 was not done: its percentage typed gives back 0 and no after-test mass.
    fx.type(QStringLiteral("후무게2"), QStringLiteral("30"));
    // The after-test mass is worked out from a before-test mass of 0, so 0 x 0.96 = 0 replaces the
    // 30 typed just before, and the result box goes blank again.
    fx.type(QStringLiteral("Text2"), QStringLiteral("4"));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw2")).toDouble(), 0.0);
    EXPECT_EQ(fx.value(QStringLiteral("JUMTO2")).toDouble(), 0.0);
    EXPECT_EQ(fx.shown(QStringLiteral("Text2")), QString());
}

TEST_F(JumtoFormTest, APercentageTypedForOneRunLeavesTheOtherRunsMeasuredMass)
{
    // Run 2's 390.01 g gives 2.50 %, which would give back 390.0 g.
    fx.addDocument(jumtoTableDef(), kDoc, masses(500, 488.33, 400, 390.01, 3));
    open();
    // 500 x 0.98 = 490 for run 1. Recalculating both runs here would turn run 2's weighed 390.01
    // into 390.0, which the check on gcsw2 would catch.
    fx.type(QStringLiteral("Text1"), QStringLiteral("2"));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw1")).toDouble(), 490.0);
    EXPECT_EQ(fx.value(QStringLiteral("gcsw2")).toDouble(), 390.01);
    // The same from the other side: 400 x 0.97 = 388 for run 2, while run 1 keeps the mass its own
    // typed percentage gave it.
    fx.type(QStringLiteral("Text2"), QStringLiteral("3"));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw1")).toDouble(), 490.0);
    EXPECT_EQ(fx.value(QStringLiteral("gcsw2")).toDouble(), 388.0);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gcsw2")).toDouble(), 388.0);
}

TEST_F(JumtoFormTest, TheLimitVerdictAndClayMassBoxesRejudgeAndRewriteNoReading)
{
    // Both after-test masses are picked so that a trip through the rounded percentage changes
    // them: 488.33 gives 2.33 %, which gives back 488.35, and 390.01 gives 2.50 %, which gives
    // back 390.0. An unwanted rewrite therefore shows.
    fx.addDocument(jumtoTableDef(), kDoc, masses(500, 488.33, 400, 390.01, 3));
    open();
    ASSERT_EQ(fx.shown(QStringLiteral("Text1")), QStringLiteral("2.33"));
    // The boxes are passed through with nothing typed, so no back-calculation may run even though
    // the result boxes hold rounded values.
    for (const char *box : {"Text5", "Text6", "Text1", "Text2", "Text3", "Text4"})
        fx.passThrough(QString::fromUtf8(box));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw1")).toDouble(), 488.33);
    EXPECT_EQ(fx.value(QStringLiteral("gcsw2")).toDouble(), 390.01);

    // A new limit re-judges the runs as they were weighed: mean (2.33 + 2.50) / 2 = 2.415.
    fx.type(QStringLiteral("Text3"), QStringLiteral("2.4"));
    // The limit is saved as typed, and the verdict follows it at once: 2.415 is above 2.4 and
    // fails, then below 2.5 and passes.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("jbi")).toDouble(), 2.4);
    EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QStringLiteral("불합격"));
    fx.type(QStringLiteral("Text3"), QStringLiteral("2.5"));
    EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QStringLiteral("합  격"));
    // The verdict and the clay masses only show: what is typed there is not taken.
    fx.type(QStringLiteral("Text4"), QStringLiteral("X"));
    fx.type(QStringLiteral("Text5"), QStringLiteral("20"));
    EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QStringLiteral("합  격"));
    // The clay mass stays 500 - 488.33 = 11.67. Had the typed 20 been taken, the after-test mass
    // would have become 480.
    EXPECT_EQ(fx.shown(QStringLiteral("Text5")), QStringLiteral("11.67"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gcsw1")).toDouble(), 488.33);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gcsw2")).toDouble(), 390.01);
}

TEST_F(JumtoFormTest, AnAfterTestMassAboveItsBeforeTestMassIsRefusedNamingBothBoxes)
{
    fx.addDocument(jumtoTableDef(), kDoc, masses(990, 980, 400, 392, 2));
    open();
    NoticeLog notices;
    // The pair can be put out of order from either side, by raising the after-test mass or by
    // lowering the before-test one, and both are refused. The notice quotes the typed mass as it
    // was typed and the stored one with two decimals, in the order after then before.
    const struct {
        const char *box, *typed, *field;
        double kept;
        const char *told;
    } cases[] = {
        {"후무게1", "995.5", "gcsw1", 980, "시험후 시료건조질량 1 995.5 g 이 시험전 시료건조질량 1 990.00 g 보다 큽니다."},
        {"전무게2", "5", "gswt2", 400, "시험후 시료건조질량 2 392.00 g 이 시험전 시료건조질량 2 5 g 보다 큽니다."},
    };
    for (const auto &c : cases) {
        // Emptied for each case so that the comparison with a one-entry list also proves that a
        // refusal is told once.
        notices.told.clear();
        fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(fx.stored(kDoc, QString::fromUtf8(c.field)).toDouble(), c.kept) << c.box;
        EXPECT_EQ(notices.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
    }
    EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QStringLiteral("합  격"));  // (1.01 + 2.00) / 2
    // A before-test mass cleared to 0 marks the run not done, whatever its after-test mass.
    notices.told.clear();
    // 0 is below the stored 392 g too, but it is exempt from the comparison. Without that
    // exemption a run could not be marked as not done while its after-test mass is still there.
    fx.type(QStringLiteral("전무게2"), QStringLiteral("0"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gswt2")).toDouble(), 0.0);
    EXPECT_EQ(notices.told, QStringList());
}

TEST_F(JumtoFormTest, ALimitAbove100PercentOrNegativeIsRefusedAndTheStoredLimitStays)
{
    fx.addDocument(jumtoTableDef(), kDoc, masses(500, 490, 0, 0, 2));
    open();
    NoticeLog notices;
    // One value beyond each end of the 0 to 100 range. After a refusal the box goes back to the
    // stored limit with two decimals, 2.00, and exactly one notice is given.
    for (const char *typed : {"120", "-1"}) {
        notices.told.clear();
        fx.type(QStringLiteral("Text3"), QString::fromUtf8(typed));
        EXPECT_EQ(fx.stored(kDoc, QStringLiteral("jbi")).toDouble(), 2.0) << typed;
        EXPECT_EQ(fx.shown(QStringLiteral("Text3")), QStringLiteral("2.00")) << typed;
        EXPECT_EQ(notices.told.size(), 1) << typed;
    }
}

TEST_F(JumtoFormTest, ABlankLimitShowsAndPrintsThatNothingWasJudged)
{
    // The 0 limit is the blank one. The run itself is complete, so the missing limit is the only
    // thing that keeps a pass or fail from being given.
    fx.addDocument(jumtoTableDef(), kDoc, masses(500, 490, 0, 0, 0));
    open();
    EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QStringLiteral("기준없음"));
    const QString text = fx.printedText(QStringLiteral("JUMTO"), folder.file(QStringLiteral("blank.pdf")));
    EXPECT_TRUE(text.contains(dense("판정 기준없음"))) << text.toStdString();
}

TEST_F(JumtoFormTest, ReadingsRefuseASignAndANegativeMassIsNeverWritten)
{
    fx.addDocument(jumtoTableDef(), kDoc, masses(500, 490, 400, 392, 2));
    open();
    NoticeLog notices;
    // A sign is refused, naming the box: the stored mass stays.
    fx.type(QStringLiteral("후무게1"), QStringLiteral("-480"));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw1")).toDouble(), 490.0);
    EXPECT_EQ(fx.shown(QStringLiteral("후무게1")), QStringLiteral("490.00"));
    // A signed percentage is refused as well. Taken at its word, -3 % would put 400 x 1.03 = 412 g
    // after the test, more than before it.
    fx.type(QStringLiteral("Text2"), QStringLiteral("-3"));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw2")).toDouble(), 392.0);
    // The log is not cleared in this test, so the count runs on: two refused signs here, three
    // once the 150 % is refused. The assertion also guards the indexing below it.
    ASSERT_EQ(notices.told.size(), 2);
    // Named by its row's caption and its run's heading, as the screen shows them.
    EXPECT_TRUE(notices.told[0].startsWith(QStringLiteral("2. 시험후 시료건조질량 (g) 측정치1:"))) << notices.told[0].toStdString();

    // 150 % would leave -250 g after the test: nothing is written and the user is told.
    fx.type(QStringLiteral("Text1"), QStringLiteral("150"));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw1")).toDouble(), 490.0);
    EXPECT_EQ(fx.value(QStringLiteral("gcsw2")).toDouble(), 392.0);
    EXPECT_EQ(fx.value(QStringLiteral("JUMTO1")).toDouble(), 2.0);
    // The refused 150 does not stay in the box: it shows the result of the unchanged masses again.
    EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QStringLiteral("2.00"));
    ASSERT_EQ(notices.told.size(), 3);
    EXPECT_TRUE(notices.told.last().contains(QStringLiteral("바꾸지 않았습니다")));
}

TEST_F(JumtoFormTest, AMissingTableIsCreatedEmptyAndNothingIsWrittenIntoIt)
{
    // No document is added first, so opening the form has to create the table itself and then
    // stands on no row.
    JumtoForm &form = open();
    ASSERT_TRUE(shell::session().database(QStringLiteral("ZNQC_KDBF"))->hasTable(u"JUMTO"));
    EXPECT_FALSE(form.table().onRow());
    // Typing with no current row must neither add a row nor leave a pending change; otherwise a
    // later save would write a document nobody created.
    fx.type(QStringLiteral("전무게1"), QStringLiteral("500"));
    fx.type(QStringLiteral("Text1"), QStringLiteral("2"));
    EXPECT_EQ(form.table().count(), 0);
    EXPECT_FALSE(form.table().hasPending());
    EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QString());
}

TEST_F(JumtoFormTest, LaunchersOpenTheFormByName)
{
    fx.addDocument(jumtoTableDef(), kDoc, masses(500, 490, 0, 0, 2));
    // Has to run before the lookup, which finds the form by the name registered here.
    installAggregateForms();
    const shell::FormInfo *info = shell::findForm(QStringLiteral("JUMTO"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(bool(info->factory));
    // Built with no parent, so the unique_ptr is the owner and destroys the form at the end of the
    // test.
    std::unique_ptr<QWidget> opened(info->factory(nullptr));
    auto *form = dynamic_cast<JumtoForm *>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("JUMTO"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("점토함유량"));
    // The results are there on opening, without a row being chosen: 500 and 490 give 2.00.
    EXPECT_EQ(form->edit(QStringLiteral("Text1"))->text(), QStringLiteral("2.00"));
    EXPECT_EQ(form->edit(QStringLiteral("전무게2"))->toolTip(), documents::FramedTestForm::kRunTwoTip);
    // The limit box runs no back-calculation and does not say it does.
    EXPECT_EQ(form->edit(QStringLiteral("Text3"))->toolTip(), QString());
    form->close();
}

TEST_F(JumtoFormTest, TheCertificatePrintsRunsMeanAndVerdict)
{
    fx.addDocument(jumtoTableDef(), kDoc, masses(400, 395, 500, 493.5, 1.27));
    open();
    ImpurityPdf output(folder.file(QStringLiteral("jumto.pdf")));
    // Prints the quick-print range, left here as opening the form set it, with the single document
    // in it.
    fx.quickPrint(output, QStringLiteral("JUMTO"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // The rows read run 1, run 2, mean: (400 + 500) / 2 = 450.00, and 1.28 for the mean of 1.25
    // and 1.30. The verdict is a fail, since 1.275 is above the limit of 1.27. The expected texts
    // go through dense() to match the form of the extracted text.
    for (const char *expected : {"점토덩어리 함유량 시험 성적서", "2026122601", "20261226-A", "한빛건설", "25mm 부순자갈",
                                 "시험전 시료건조질량 (g) 400.00 500.00 450.00", "점토 덩어리 (%) 1.25 1.30 1.28",
                                 "기 준 1.27", "불합격", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(JumtoFormTest, AfterPrintingAnotherDocumentTheFormShowsItsOwnResults)
{
    fx.addDocument(jumtoTableDef(), kDoc, masses(400, 395, 500, 493.5, 1.27));
    // Unlike the first document in every value checked at the end: run 2 blank instead of 1.30, a
    // mean of 2.00 instead of 1.28 and a pass instead of a fail. Anything left over from printing
    // would show.
    fx.addDocument(jumtoTableDef(), QStringLiteral("2026122602"), masses(500, 490, 0, 0, 3));
    JumtoForm &form = open();
    ImpurityPdf output(folder.file(QStringLiteral("first.pdf")));
    // Both ends of the range are set to the first document, while the form itself stays on the
    // second.
    form.findChild<QLineEdit *>(QStringLiteral("부터"))->setText(kDoc);
    form.findChild<QLineEdit *>(QStringLiteral("까지"))->setText(kDoc);
    fx.quickPrint(output, QStringLiteral("JUMTO"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(output.denseText().contains(dense("1.28")));

    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122602"));
    EXPECT_EQ(form.labelText(QStringLiteral("점토평")), QStringLiteral("2.00"));
    EXPECT_EQ(fx.shown(QStringLiteral("Text2")), QString());
    EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QStringLiteral("합  격"));
    // The certificate variables are shared between form and printing, so P3 must hold the form's
    // own mean again and not the printed 1.28.
    EXPECT_EQ(pv().var(QStringLiteral("P3")).number(), 2.0);
}

// --- the frame, through its first form -----------------------------------------------------

TEST_F(JumtoFormTest, FrameTheLotNumberFollowsTheDocumentNumber)
{
    fx.addDocument(jumtoTableDef(), kDoc, masses(500, 490, 0, 0, 2));
    open();
    // The lot keeps what is typed from the first hyphen on and takes its head from the document
    // number. X-7 keeps -7, B12 has no hyphen and keeps nothing, and 20250101-2-3 loses its
    // foreign date but keeps -2-3.
    const struct {
        const char *typed, *kept;
    } cases[] = {{"X-7", "20261226-7"}, {"B12", "20261226"}, {"20250101-2-3", "20261226-2-3"}, {"", "20261226"}};
    for (const auto &c : cases) {
        fx.type(QStringLiteral("Ribbontextbox1"), QString::fromUtf8(c.typed));
        EXPECT_EQ(fx.value(QStringLiteral("tno")).toString().trimmed(), QString::fromUtf8(c.kept)) << c.typed;
    }
    // A new number moves the dates and the lot's date part with it at the recompute.
    fx.type(QStringLiteral("Ribbontextbox1"), QStringLiteral("-A"));
    // This changes the document's own number, so the stored lot is looked up under the new one
    // below.
    fx.type(QStringLiteral("서류번호"), QStringLiteral("2026123005"));
    EXPECT_EQ(fx.value(QStringLiteral("tno")).toString().trimmed(), QStringLiteral("20261230-A"));
    EXPECT_EQ(fx.value(QStringLiteral("tdate")).toDate(), QDate(2026, 12, 30));
    EXPECT_EQ(fx.value(QStringLiteral("cdate")).toDate(), QDate(2026, 12, 30));
    EXPECT_EQ(fx.stored(QStringLiteral("2026123005"), QStringLiteral("tno")).toString().trimmed(),
              QStringLiteral("20261230-A"));
}

TEST_F(JumtoFormTest, FrameGridMovesRecomputeCommitAndMoveTheQuickPrintRange)
{
    fx.addDocument(jumtoTableDef(), QStringLiteral("2026122501"), masses(500, 490, 0, 0, 2));
    fx.addDocument(jumtoTableDef(), QStringLiteral("2026122502"), masses(500, 495, 0, 0, 2));
    fx.addDocument(jumtoTableDef(), kDoc, masses(500, 480, 0, 0, 2));
    JumtoForm &form = open();
    auto *from = form.findChild<QLineEdit *>(QStringLiteral("부터"));
    auto *to = form.findChild<QLineEdit *>(QStringLiteral("까지"));
    auto *chosen = form.findChild<QCheckBox *>(QStringLiteral("CHK"));
    ASSERT_TRUE(from && to && chosen);
    // Stored without results: moving onto a document computes and commits them.
    EXPECT_EQ(fx.stored(QStringLiteral("2026122501"), QStringLiteral("JUMTO1")).toDouble(), 0.0);

    // Unticked, a move puts both ends of the range on the chosen document; ticked, it moves only
    // the upper end, so the lower one stays on 2026122501 for two moves. The last move, unticked
    // again, draws the range back to one document. The results follow from the masses: 490, 495
    // and 480 out of 500 give 2, 1 and 4 %.
    const struct {
        int row;
        bool ticked;
        const char *from, *to;
        double jumto1;
    } moves[] = {{0, false, "2026122501", "2026122501", 2.0},
                 {1, true, "2026122501", "2026122502", 1.0},
                 {2, true, "2026122501", "2026122601", 4.0},
                 {1, false, "2026122502", "2026122502", 1.0}};
    for (const auto &m : moves) {
        // Set before the move, because the move is what reads it to decide whether the lower end
        // follows.
        chosen->setChecked(m.ticked);
        chooseRow(m.row);
        EXPECT_EQ(from->text(), QString::fromUtf8(m.from)) << m.row;
        EXPECT_EQ(to->text(), QString::fromUtf8(m.to)) << m.row;
        EXPECT_EQ(fx.stored(pv().ddocuno.text(), QStringLiteral("JUMTO1")).toDouble(), m.jumto1) << m.row;
        // The documents were added without a date by this test's masses; the date expected in the
        // table is the one in the number's first eight digits.
        EXPECT_EQ(fx.stored(pv().ddocuno.text(), QStringLiteral("tdate")).toDate(),
                  QDate::fromString(pv().ddocuno.text().left(8), QStringLiteral("yyyyMMdd")))
            << m.row;
        // Nothing may be left pending after a move: the recomputed values are already committed,
        // not waiting for the next one.
        EXPECT_FALSE(form.table().hasPending()) << m.row;
    }
}

}  // namespace
