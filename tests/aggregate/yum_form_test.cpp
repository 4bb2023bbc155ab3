// The chloride form `yum` driven offscreen: the titration runs chosen by their masses and
// judged strictly below KIJUN, the ion mean, the labels that recompute on a click, the tick
// box that chooses the printed method, and the certificate by each method.
#include "aggregate/YumForm.h"
#include "aggregate/impurity_calc.h"
#include "aggregate/reading_checks.h"
#include "impurity_fixture.h"
#include "platform/text/number_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

// W, C, D, A, B of both runs and the limit.
QVariantMap titration(std::array<double, 5> run1, std::array<double, 5> run2, double limit, bool method = true)
{
    QVariantMap v{{"KIJUN", limit}, {"use_chk", method}};
    const char *const names[] = {"wtest", "ctest", "dtest", "atest", "btest"};
    for (int i = 0; i < 5; ++i) {
        v.insert(QString::fromUtf8(names[i]) + QStringLiteral("1"), run1[size_t(i)]);
        v.insert(QString::fromUtf8(names[i]) + QStringLiteral("2"), run2[size_t(i)]);
    }
    return v;
}

// 500 g, 500 of 100 mL titrated, 4.28 mL: 0.0250 %.
const std::array<double, 5> kRun{500, 500, 100, 4.28, 0};

class YumFormTest : public ImpurityFormTest<YumForm> {};

TEST_F(YumFormTest, EachDocumentIsComputedJudgedAndStored)
{
    const struct {
        const char *name;
        QVariantMap values;
        const char *p6, *p4;
        QString verdict;
        double yumave1, yumave2;  // at 5 decimals
    } cases[] = {
        // No readings, no result and no verdict.
        {"blank document, limit above 0", titration({}, {}, 0.04), "", " 0.00", QString(), 0, 0},
        {"blank document, limit 0", titration({}, {}, 0), "", " 0.00", QString(), 0, 0},
        {"two runs of 0.05004 against 0.050 fail", titration({100, 100, 100, 8.56, 0}, {100, 100, 100, 8.56, 0}, 0.05),
         "0.0500", " 8.56", kImpurityFail, 0.05004, 0.05004},
        {"only run 2", titration({}, kRun, 0.04), "0.0125", " 2.14", kImpurityPass, 0, 0.02502},
        // A counted run not yet titrated: the mean waits for it.
        {"W2 with D2 still 0", titration(kRun, {500, 500, 0, 4.28, 0}, 0.0126), "", " 4.28", QString(), 0.02502, 0},
        {"a blank limit", titration(kRun, {}, 0), "0.0250", " 4.28", documents::kNoLimitWord, 0.02502, 0},
        {"an older document titrating more water than was added", titration({500, 100, 120, 4.28, 0}, {}, 0.04), "",
         " 4.28", QString(), 0.00417, 0},
        // The mean of A is rounded once to the 2 decimals its boxes show: 12.275 -> 12.28.
        {"A1 12.25, A2 12.30", titration({500, 500, 100, 12.25, 0}, {500, 500, 100, 12.30, 0}, 1), "0.0718", "12.28",
         kImpurityPass, 0.07161, 0.07191},
        {"A1 12.25, A2 0", titration({500, 500, 100, 12.25, 0}, {}, 1), "0.0716", "12.25", kImpurityPass, 0.07161, 0},
        {"A 0.85 and 0.90", titration({500, 500, 100, 0.85, 0}, {500, 500, 100, 0.90, 0}, 1), "0.0051", " 0.88",
         kImpurityPass, 0.00497, 0.00526},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(yumTableDef(), QStringLiteral("20261226%1").arg(++n, 2, 10, QLatin1Char('0')), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        EXPECT_EQ(label("평균6"), QString::fromUtf8(c.p6)) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("p6")).text(), QString::fromUtf8(c.p6)) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("p4")).text(), QString::fromUtf8(c.p4)) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("HAPBU")).text(), c.verdict) << c.name;
        EXPECT_EQ(label("판정"), c.verdict) << c.name;  // the screen shows what the print prints
        const QString docuno = QStringLiteral("20261226%1").arg(row + 1, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(text::roundHalfAway(fx.stored(docuno, QStringLiteral("YUMAVE1")).toDouble(), 5), c.yumave1) << c.name;
        EXPECT_EQ(text::roundHalfAway(fx.stored(docuno, QStringLiteral("YUMAVE2")).toDouble(), 5), c.yumave2) << c.name;
    }
    EXPECT_EQ(pv().mde_use.number(), 1);
    EXPECT_EQ(pv().var(QStringLiteral("type")).text(), QString());
}

TEST_F(YumFormTest, TypedReadingsRecomputeAndTheResultsTakeNoTyping)
{
    fx.addDocument(yumTableDef(), kDoc, titration({}, {}, 0.04, false));
    YumForm &form = open();
    form.pages()->setCurrentIndex(0);
    const char *const run1[][2] = {{"절건무게1", "500"}, {"가한물량1", "500"}, {"적정물량1", "100"}, {"질산은소비량1", "4.28"}};
    for (const auto &[box, value] : run1)
        fx.type(QString::fromUtf8(box), QString::fromUtf8(value));
    EXPECT_EQ(label("평균6"), QStringLiteral("0.0250"));
    EXPECT_EQ(fx.shown(QStringLiteral("염화물량1")), QStringLiteral("0.0250"));
    // The chloride contents are the titration's results: read-only and passed by Tab, so
    // nothing typed there is dropped by the next recompute.
    for (const char *box : {"염화물량1", "염화물량2"}) {
        EXPECT_TRUE(fx.edit(QString::fromUtf8(box))->isReadOnly()) << box;
        EXPECT_FALSE(fx.edit(QString::fromUtf8(box))->focusPolicy() & Qt::TabFocus) << box;
    }
    fx.type(QStringLiteral("염화물량1"), QStringLiteral("0.0999"));
    EXPECT_EQ(fx.shown(QStringLiteral("염화물량1")), QStringLiteral("0.0250"));
    EXPECT_EQ(text::roundHalfAway(fx.stored(kDoc, QStringLiteral("YUMAVE1")).toDouble(), 5), 0.02502);
    // The result boxes take no focus colouring.
    fx.edit(QStringLiteral("염화물량2"))->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(fx.edit(QStringLiteral("염화물량2"))->styleSheet().contains(QStringLiteral("128, 255, 255")));
    fx.type(QStringLiteral("Embossedfield3"), QStringLiteral("0.025"));
    EXPECT_EQ(pv().var(QStringLiteral("HAPBU")).text(), kImpurityFail);

    // The electrode page: 0.010, blank, 0.020 average over the two readings taken.
    form.pages()->setCurrentIndex(1);
    EXPECT_EQ(label("측정값평균"), QString());  // no reading, no mean
    fx.type(QStringLiteral("측정값1"), QStringLiteral("0.010"));
    fx.type(QStringLiteral("측정값3"), QStringLiteral("0.020"));
    EXPECT_EQ(label("측정값평균"), QStringLiteral("0.0150"));
    fx.type(QStringLiteral("측정자1"), QStringLiteral("KIMLEE9"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("cm1")).toString().trimmed(), QStringLiteral("KIMLEE"));
    // A time that is none is refused with a word, never cut to what fits.
    NoticeLog notices;
    fx.type(QStringLiteral("시간1"), QStringLiteral("10:30x"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("ti1")).toString().trimmed(), QString());
    ASSERT_EQ(notices.told.size(), 1);
    EXPECT_TRUE(notices.told[0].endsWith(QStringLiteral(": 시간은 시:분(예 05:30)으로 입력하세요 (입력한 값 10:30x).")))
        << notices.told[0].toStdString();
    fx.type(QStringLiteral("시간1"), QStringLiteral("10:30"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("ti1")).toString().trimmed(), QStringLiteral("10:30"));
}

TEST_F(YumFormTest, ABlankTitrationAboveTheTestsIsRefusedNamingBothBoxes)
{
    fx.addDocument(yumTableDef(), kDoc, titration({}, {}, 0.04, false));
    open().pages()->setCurrentIndex(0);
    NoticeLog notices;
    fx.type(QStringLiteral("질산은소비량1"), QStringLiteral("4.28"));
    fx.type(QStringLiteral("바탕질산은소비1"), QStringLiteral("0.2"));
    ASSERT_TRUE(notices.told.isEmpty()) << notices.told.join(u'\n').toStdString();
    const struct {
        const char *box, *typed, *field;
        double kept;
    } cases[] = {{"바탕질산은소비1", "5", "btest1", 0.2}, {"질산은소비량1", "0.1", "atest1", 4.28}};
    for (const auto &c : cases) {
        notices.told.clear();
        fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(fx.stored(kDoc, QString::fromUtf8(c.field)).toDouble(), c.kept) << c.box;
        ASSERT_EQ(notices.told.size(), 1) << c.box;
        EXPECT_TRUE(notices.told[0].contains(QStringLiteral("바탕시험에 사용된 질산은용액소비량 1")) &&
                    notices.told[0].contains(QStringLiteral("시험에 사용된 질산은용액소비량 1")))
            << notices.told[0].toStdString();
    }
}

TEST_F(YumFormTest, AClickOnEitherAverageLabelRecomputes)
{
    fx.addDocument(yumTableDef(), kDoc, titration(kRun, {}, 0.04));
    YumForm &form = open();
    const struct {
        const char *label;
        const char *field;
        double value;
        const char *shown;
    } cases[] = {{"평균6", "atest1", 8.56, "0.0500"}, {"측정값평균", "ion5", 0.020, "0.0200"}};
    for (const auto &c : cases) {
        form.pages()->setCurrentIndex(QString::fromUtf8(c.label) == QStringLiteral("평균6") ? 0 : 1);
        form.table().setValue(QString::fromUtf8(c.field), c.value);
        auto *l = form.findChild<QLabel *>(QString::fromUtf8(c.label));
        ASSERT_NE(l, nullptr);
        QTest::mouseClick(l, Qt::LeftButton);
        EXPECT_EQ(l->text(), QString::fromUtf8(c.shown)) << c.label;
        EXPECT_FALSE(form.table().hasPending()) << c.label;
    }
}

TEST_F(YumFormTest, TheTickBoxFollowsTheOpeningDocumentOnlyAndWritesWithoutSaving)
{
    fx.addDocument(yumTableDef(), QStringLiteral("2026122601"), titration(kRun, kRun, 0.04, false));
    fx.addDocument(yumTableDef(), QStringLiteral("2026122602"), titration(kRun, kRun, 0.04, true));
    YumForm &form = open();
    QCheckBox *check = form.methodBox();
    EXPECT_EQ(check->objectName(), QStringLiteral("Check1"));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->text(), QStringLiteral("질산은시험인쇄"));
    EXPECT_EQ(form.pages()->currentIndex(), 0);
    EXPECT_EQ(form.pages()->tabText(0), QStringLiteral("질산은적정법시험"));
    EXPECT_EQ(form.pages()->tabText(1), QStringLiteral("이온전극측정시험"));

    // Another document in the grid leaves the box and the page as they were.
    chooseRow(0);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(form.pages()->currentIndex(), 0);

    // A click writes use_chk of the current document, and waits for the next save.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));  // on its tick
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(check->text(), QStringLiteral("이온전극측정시험인쇄"));
    EXPECT_EQ(form.pages()->currentIndex(), 1);
    EXPECT_FALSE(fx.value(QStringLiteral("use_chk")).toBool());  // document 1 held false already
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    EXPECT_TRUE(fx.value(QStringLiteral("use_chk")).toBool());
    EXPECT_EQ(form.pages()->currentIndex(), 0);
    EXPECT_TRUE(form.table().hasPending());
    EXPECT_FALSE(fx.stored(QStringLiteral("2026122601"), QStringLiteral("use_chk")).toBool());

    // Choosing a page tab changes neither.
    form.pages()->setCurrentIndex(1);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(fx.value(QStringLiteral("use_chk")).toBool());
    // The next edit saves it.
    fx.type(QStringLiteral("측정값1"), QStringLiteral("0.01"));
    EXPECT_TRUE(fx.stored(QStringLiteral("2026122601"), QStringLiteral("use_chk")).toBool());
    EXPECT_FALSE(form.table().hasPending());
}

TEST_F(YumFormTest, TheCertificatePrintsTheChosenMethod)
{
    QVariantMap doc = titration({500, 500, 100, 12.25, 0.15}, {500, 500, 100, 12.30, 0.2}, 0.04);
    for (int i = 1; i <= 5; ++i)
        doc.insert(QStringLiteral("ion%1").arg(i), i == 5 ? 0.0 : 0.012);
    doc.insert(QStringLiteral("cm1"), QStringLiteral("박측정"));
    doc.insert(QStringLiteral("gigi"), QStringLiteral("CL-200"));
    const struct {
        bool titration;
        QStringList present, absent;
    } cases[] = {
        {true,
         {"잔골재 염화물 함유량 시험 성적서", "2026122601", "1.시료의 절대건조질량 (g) 500.0 500.0 500.0",
          "4.시험에 사용된 질산은용액소비량 (mL) 12.25 12.30 12.28", "5.바탕시험에 사용된 질산은용액소비량 (mL) 0.15 0.20 0.18",
          "6.염화물량 (%) 0.0707 0.0707 0.0707", "기 준 (%) 0.040", "판 정 불합격", "작 성"},
         {"이온전극", "CL-200"}},
        {false,
         {"잔골재 염화물 함유량 시험 성적서", "2026122602", "이온전극 측정 시험", "1 회 박측정 0.0120", "평 균 0.0120",
          "시험기기명 CL-200"},
         {"질산은소비량", "불합격"}},
    };
    int n = 0;
    for (const auto &c : cases) {
        doc.insert(QStringLiteral("use_chk"), c.titration);
        fx.addDocument(yumTableDef(), QStringLiteral("202612260%1").arg(++n), doc);
    }
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        expectPrinted(fx.printedText(QStringLiteral("YUM"), folder.file(QStringLiteral("yum%1.pdf").arg(row))),
                      c.present, c.absent);
    }
}

// A blank limit shows and prints blank beside its "기준없음", never "0.000".
TEST_F(YumFormTest, ABlankLimitShowsAndPrintsBlank)
{
    fx.addDocument(yumTableDef(), kDoc, titration(kRun, {}, 0));
    open();
    EXPECT_DOUBLE_EQ(fx.stored(kDoc, QStringLiteral("KIJUN")).toDouble(), 0.0);
    EXPECT_EQ(fx.shown(QStringLiteral("Embossedfield3")), QString());
    EXPECT_EQ(label("판정"), documents::kNoLimitWord);
    const QString text = fx.printedText(QStringLiteral("YUM"), folder.file(QStringLiteral("yum_blank.pdf")));
    expectPrinted(text, {"판 정 기준없음"}, {"기 준 (%) 0.000"});
    EXPECT_TRUE(text.contains(dense("기 준 (%)판 정"))) << text.toStdString();
}

// A run not made shows and prints no result; a run made whose titration equals its blank
// test has a result of 0, shown and printed.
TEST_F(YumFormTest, ARunNotMadeShowsAndPrintsNoResult)
{
    const struct {
        const char *name;
        QVariantMap values;
        const char *r1, *r2, *printed;  // the result boxes; the printed row of results with its mean
    } cases[] = {
        {"run 1 alone", titration(kRun, {}, 0.04), "0.0250", "", "6.염화물량 (%) 0.0250 0.0250 기 준"},
        {"run 2 alone", titration({}, kRun, 0.04), "", "0.0250", "6.염화물량 (%) 0.0250 0.0125 기 준"},
        {"run 2 begun, not titrated", titration(kRun, {500, 500, 0, 0, 0}, 0.04), "0.0250", "",
         "6.염화물량 (%) 0.0250 기 준"},
        {"run 2 titrating as its blank", titration(kRun, {500, 500, 100, 1.5, 1.5}, 0.04), "0.0250", "0.0000",
         "6.염화물량 (%) 0.0250 0.0000 0.0250 기 준"},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(yumTableDef(), QStringLiteral("20261226%1").arg(++n, 2, 10, QLatin1Char('0')), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        EXPECT_EQ(fx.shown(QStringLiteral("염화물량1")), QString::fromUtf8(c.r1)) << c.name;
        EXPECT_EQ(fx.shown(QStringLiteral("염화물량2")), QString::fromUtf8(c.r2)) << c.name;
        SCOPED_TRACE(c.name);
        expectPrinted(fx.printedText(QStringLiteral("YUM"), folder.file(QStringLiteral("yum_run%1.pdf").arg(row))),
                      {QString::fromUtf8(c.printed)});
    }
}

TEST_F(YumFormTest, ATitrationEnteredWithTheElectrodeMethodLeftTickedPrintsTheTitration)
{
    // A new document on an empty table holds use_chk false: the tester types the titration
    // on its page and never touches the tick box.
    fx.addDocument(yumTableDef(), kDoc, titration({}, {}, 0.04, false));
    YumForm &form = open();
    EXPECT_FALSE(form.methodBox()->isChecked());
    form.pages()->setCurrentIndex(0);
    const char *const typed[][2] = {{"절건무게1", "500"}, {"가한물량1", "500"}, {"적정물량1", "100"},
                                    {"질산은소비량1", "0.85"}, {"절건무게2", "500"}, {"가한물량2", "500"},
                                    {"적정물량2", "100"}, {"질산은소비량2", "0.90"}, {"Embossedfield3", "0.040"}};
    for (const auto &[box, value] : typed)
        fx.type(QString::fromUtf8(box), QString::fromUtf8(value));
    EXPECT_FALSE(fx.stored(kDoc, QStringLiteral("use_chk")).toBool());
    EXPECT_EQ(text::roundHalfAway(fx.stored(kDoc, QStringLiteral("YUMAVE2")).toDouble(), 5), 0.00526);
    expectPrinted(fx.printedText(QStringLiteral("YUM"), folder.file(QStringLiteral("yum_titration.pdf"))),
                  {"질산은 적정법", "4.시험에 사용된 질산은용액소비량 (mL) 0.85 0.90 0.88", "6.염화물량 (%) 0.0050 0.0053 0.0051",
                   "기 준 (%) 0.040", "판 정 합 격"},
                  {"이온전극", "0.0000"});
}

}  // namespace
