// The combined clay-lump and 0.08 mm form `yuhae` driven offscreen: two tests in one
// document, each judged on its own limit and back-calculated by its own result boxes.
#include "aggregate/YuhaeForm.h"
#include "aggregate/aggregate_forms.h"
#include "impurity_fixture.h"
#include "shell/form_registry.h"

#include <QLabel>
#include <QTableView>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

// Each array holds before and after masses in turn: before 1, after 1, before 2, after 2. Washing
// fills runs 1 and 2 of the fields and clay runs 3 and 4; nhub is the limit for washing and gihub
// the one for clay.
QVariantMap yuhae(std::array<double, 4> washing, std::array<double, 4> clay, double nhub, double gihub)
{
    return {{"gswt1", washing[0]}, {"gcsw1", washing[1]}, {"gswt2", washing[2]}, {"gcsw2", washing[3]},
            {"gswt3", clay[0]},    {"gcsw3", clay[1]},    {"gswt4", clay[2]},    {"gcsw4", clay[3]},
            {"nhub", nhub},        {"gihub", gihub}};
}

using YuhaeFormTest = ImpurityFormTest<YuhaeForm>;

TEST_F(YuhaeFormTest, EachPartIsJudgedOnItsOwnLimit)
{
    // The rules for incomplete data: a run without a mass before the test is left out, a part
    // whose first run is missing has no mean even if its second run has a result, a limit of 0
    // reads "기준 없음", and a negative mean is shown with one decimal but not judged.
    const struct {
        const char *name;
        QVariantMap values;
        const char *washMean, *washVerdict, *text12, *text7, *clayMean, *clayVerdict, *text2, *text6;
    } cases[] = {
        // A run not weighed shows no result.
        {"1.004 passes 1.00 while 1.275 fails 1.27", yuhae({1000, 989.96, 0, 0}, {400, 395, 500, 493.5}, 1, 1.27),
         "1.00", "합  격", "", "", "1.28", "불합격", "1.30", "6.5"},
        {"1.006 fails 1.00; a clay mean on its limit passes", yuhae({1000, 989.94, 0, 0}, {400, 395, 500, 493.5}, 1, 1.275),
         "1.01", "불합격", "", "", "1.28", "합  격", "1.30", "6.5"},
        {"second runs not done", yuhae({500, 495, 0, 40}, {500, 490, 0, 30}, 1, 2), "1.00", "합  격", "", "", "2.00",
         "합  격", "", ""},
        {"first runs without a mass: no means, no verdicts", yuhae({0, 0, 500, 490}, {0, 0, 500, 490}, 1, 1), "", "",
         "10.0", "2.00", "", "", "2.00", "10"},
        {"no masses: nothing to judge", yuhae({0, 0, 0, 0}, {0, 0, 0, 0}, 1, 1), "", "", "", "", "", "", "", ""},
        {"blank limits judge nothing", yuhae({1000, 989.96, 0, 0}, {400, 395, 500, 493.5}, 0, 0), "1.00", "기준 없음", "",
         "", "1.28", "기준 없음", "1.30", "6.5"},
        {"after-test masses above before-test ones give no verdict", yuhae({1000, 1010, 0, 0}, {400, 405, 0, 0}, 1, 1),
         "-1.0", "", "", "", "-1.3", "", "", ""},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(yuhaeTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        EXPECT_EQ(label("통과평균"), QString::fromUtf8(c.washMean)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text8")), QString::fromUtf8(c.washVerdict)) << c.name;
        // PPAN carries the washing verdict and PAN, checked below, the clay one; each must agree
        // with its own box.
        EXPECT_EQ(pv().var(QStringLiteral("PPAN")).text(), QString::fromUtf8(c.washVerdict)) << c.name;
        // Text12 and Text7 are the loss in grams and the percentage of the second washing run: 500
        // to 490 g gives 10.0 and 2.00. For clay the percentage is in Text2 and the loss in Text6.
        EXPECT_EQ(fx.shown(QStringLiteral("Text12")), QString::fromUtf8(c.text12)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text7")), QString::fromUtf8(c.text7)) << c.name;
        EXPECT_EQ(label("점토평"), QString::fromUtf8(c.clayMean)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text4")), QString::fromUtf8(c.clayVerdict)) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("PAN")).text(), QString::fromUtf8(c.clayVerdict)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text2")), QString::fromUtf8(c.text2)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text6")), QString::fromUtf8(c.text6)) << c.name;
    }
}

TEST_F(YuhaeFormTest, ATypedPercentageRewritesItsOwnRunsMassAndALimitRewritesNone)
{
    // Washing run 1 passes 2.004 % (shown 2.00), clay run 3 holds 2.334 % (shown 2.33).
    fx.addDocument(yuhaeTableDef(), kDoc, yuhae({1000, 979.96, 0, 0}, {500, 488.33, 0, 0}, 3, 3));
    open();
    // Passing through a box without typing must not back-calculate. The boxes show rounded values:
    // 2.00 % of 1000 g would turn 979.96 into 980, and 2.33 % of 500 g would turn 488.33 into
    // 488.35.
    for (const char *box : {"Text11", "Text12", "Text9", "Text7", "Text10", "Text8", "Text5", "Text6", "Text1", "Text2",
                            "Text3", "Text4"})
        fx.passThrough(QString::fromUtf8(box));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw1")).toDouble(), 979.96);
    EXPECT_EQ(fx.value(QStringLiteral("gcsw3")).toDouble(), 488.33);

    // The steps run on one document and add up: 991.5 from the Text9 step is still expected after
    // the Text1 step. A typed percentage gives after = before x (1 - p / 100), so 1000 g at 0.85 %
    // is 991.5 and 500 g at 1.50 % is 492.5.
    const struct {
        const char *box, *typed;
        double gcsw1, gcsw3;
    } steps[] = {{"Text3", "2.5", 979.96, 488.33},   // the clay limit re-judges
                 {"Text10", "2.5", 979.96, 488.33},  // the 0.08 mm limit re-judges
                 {"Text8", "X", 979.96, 488.33},     // the verdicts only show
                 {"Text4", "X", 979.96, 488.33},
                 {"Text9", "0.85", 991.5, 488.33},   // 0.85 % of 1000
                 {"Text1", "1.50", 991.5, 492.5}};   // 1.50 % of 500
    for (const auto &s : steps) {
        fx.type(QString::fromUtf8(s.box), QString::fromUtf8(s.typed));
        EXPECT_EQ(fx.value(QStringLiteral("gcsw1")).toDouble(), s.gcsw1) << s.box;
        EXPECT_EQ(fx.value(QStringLiteral("gcsw3")).toDouble(), s.gcsw3) << s.box;
        // Only the mass after the test may be rewritten; the one before it is the base of the
        // calculation and has to stay.
        EXPECT_EQ(fx.value(QStringLiteral("gswt1")).toDouble(), 1000.0) << s.box;
        EXPECT_EQ(fx.value(QStringLiteral("gswt3")).toDouble(), 500.0) << s.box;
    }
    // The typed limits did reach their fields, so the unchanged masses above are not due to
    // ignored input.
    EXPECT_EQ(fx.value(QStringLiteral("nhub")).toDouble(), 2.5);
    EXPECT_EQ(fx.value(QStringLiteral("gihub")).toDouble(), 2.5);
    // After the back-calculation the percentage found from the new mass must come out as the one
    // typed.
    EXPECT_EQ(fx.shown(QStringLiteral("Text9")), QStringLiteral("0.85"));
    EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QStringLiteral("1.50"));

    // 0.85 typed with 500 before washing: 495.75 after (the after-washing mass cleared first,
    // as 991.5 g is no mass after washing 500 g).
    fx.type(QStringLiteral("Embossedfield1"), QStringLiteral("0"));
    fx.type(QStringLiteral("Embossedfield4"), QStringLiteral("500"));
    // The new base must be used: 0.85 % of 500 g is 4.25 g, leaving 495.75, not the 991.5 reached
    // from 1000 g earlier.
    fx.type(QStringLiteral("Text9"), QStringLiteral("0.85"));
    EXPECT_EQ(fx.value(QStringLiteral("gcsw1")).toDouble(), 495.75);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("gcsw1")).toDouble(), 495.75);
}

// The rule is tried from both sides: washing raises the after mass to 1010 over 1000, clay lowers
// the before mass to 480 under 490. Either way the box just typed is refused and its field keeps
// the old value.
TEST_F(YuhaeFormTest, AnAfterTestMassAboveItsBeforeTestMassIsRefusedInBothTests)
{
    fx.addDocument(yuhaeTableDef(), kDoc, yuhae({1000, 980, 0, 0}, {500, 490, 0, 0}, 1, 2));
    open();
    NoticeLog notices;
    const struct {
        const char *box, *typed, *field;
        double kept;
        const char *told;
    } cases[] = {
        {"Embossedfield1", "1010", "gcsw1", 980, "씻은후의 시료건조질량 1 1010.0 g 이 씻기전의 시료건조질량 1 1000.0 g 보다 큽니다."},
        {"전무게1", "480", "gswt3", 500, "시험후 시료건조질량 1 490.00 g 이 시험전 시료건조질량 1 480.00 g 보다 큽니다."},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so the comparison below allows exactly one notice and none
        // carried over from the case before.
        notices.told.clear();
        fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(fx.stored(kDoc, QString::fromUtf8(c.field)).toDouble(), c.kept) << c.box;
        EXPECT_EQ(notices.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
    }
}

TEST_F(YuhaeFormTest, OnlyTheFormRegistryOpensIt)
{
    fx.addDocument(yuhaeTableDef(), kDoc, yuhae({500, 495, 0, 0}, {500, 490, 0, 0}, 1, 2));
    // The registry is filled by this call, so it has to come before findForm.
    installAggregateForms();
    const shell::FormInfo *info = shell::findForm(QStringLiteral("yuhae"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(bool(info->factory));
    // The factory gets no parent, so no other widget owns the form and the unique_ptr deletes it.
    std::unique_ptr<QWidget> opened(info->factory(nullptr));
    // Gives null if the registered factory makes some other form, which the next check then
    // reports.
    auto *form = dynamic_cast<YuhaeForm *>(opened.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("YUHAE"));
    // (500 - 495) / 500 is 1.00 %, so a form opened this way has also loaded the document and
    // computed it.
    EXPECT_EQ(form->edit(QStringLiteral("Text9"))->text(), QStringLiteral("1.00"));
    QStringList captions;
    for (const QLabel *label : form->findChildren<QLabel *>())
        captions << label->text();
    // This form labels the party "납 품 처"; the other caption, "수 신 처", must not appear on it.
    EXPECT_TRUE(captions.contains(QStringLiteral("납 품 처")));
    EXPECT_FALSE(captions.contains(QStringLiteral("수 신 처")));
    form->close();
}

// The parts get opposite verdicts, so a swap on paper would show. Washing has one run, 1.006 %,
// printed as 1.01 for both run and mean and failing 1.00; clay has 1.25 and 1.30, mean 1.28, and
// passes 1.50.
TEST_F(YuhaeFormTest, TheCertificatePrintsBothTests)
{
    fx.addDocument(yuhaeTableDef(), kDoc, yuhae({1000, 989.94, 0, 0}, {400, 395, 500, 493.5}, 1, 1.5));
    open();
    ImpurityPdf output(folder.file(QStringLiteral("yuhae.pdf")));
    fx.quickPrint(output, QStringLiteral("YUHAE"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // Each expected string joins a caption with its values, so a right number printed beside the
    // wrong caption fails too. A missing one does not stop the loop, and the whole text is given
    // with it.
    for (const char *expected : {"점토덩어리 함유량 및 0.08mm체 통과량 시험 성적서", "납 품 처 한빛건설",
                                 "0.08mm체통과잔입자율(%) 1.01 1.01", "기 준 1.00 판 정 불합격",
                                 "점토 덩어리 (%) 1.25 1.30 1.28", "기 준 1.50 판 정 합 격", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace
