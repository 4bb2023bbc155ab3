// The abrasion form `los` driven offscreen: class fills and box fills with generated masses
// from a known source, their marks, the loss and its verdict, the back-calculation from a
// typed loss only, and the certificate with its notice of generated values.
#include "aggregate/LosForm.h"
#include "impurity_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTableView>

#include <cmath>
#include <vector>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

class LosFormTest : public ImpurityFormTest<LosForm> {
protected:
    LosFormTest()
    {
        // Every number 0.5: digit 5 (odd, above), distance 1.005 x 0.8 tolerances.
        documents::setUniformSource([this] {
            ++draws;
            return next;
        });
    }
    QList<double> standard() const { return column(QStringLiteral("WEA%1")); }
    QList<double> tolerance() const { return column(QStringLiteral("W_O%1")); }
    QList<double> before() const { return column(QStringLiteral("GSWT0%1")); }
    QList<double> column(const QString &pattern) const
    {
        QList<double> out;
        for (int k = 1; k <= kLosFractions; ++k)
            out << fx.value(pattern.arg(k)).toDouble();
        return out;
    }
    bool marked(int k) const
    {
        auto *mark = fx.form->findChild<QLabel *>(QStringLiteral("생성값전무게%1").arg(k));
        return mark && mark->isVisibleTo(fx.form.get());
    }
    void clickStandardBox(int k) const { QTest::mouseClick(fx.edit(QStringLiteral("시료무게%1").arg(k)), Qt::LeftButton); }

    double next = 0.5;
    int draws = 0;
};

TEST_F(LosFormTest, TheClassFillsItsFractionsAndGeneratesMarkedMasses)
{
    fx.addDocument(losTableDef(), kDoc, {{"GCSW1", 4000.0}, {"GIBIJU", 40.0}});
    LosForm &form = open();
    EXPECT_EQ(fx.shown(QStringLiteral("Text3")), QString());  // no before-test masses: not judged

    fx.type(QStringLiteral("Text4"), QStringLiteral("a"));  // lower case acts as A
    EXPECT_EQ(standard(), (QList<double>{0, 0, 1250, 1250, 1250, 1250, 0, 0, 0}));
    EXPECT_EQ(tolerance(), (QList<double>{0, 0, 10, 10, 25, 25, 0, 0, 0}));
    EXPECT_EQ(before(), (QList<double>{0, 0, 1258.04, 1258.04, 1270.1, 1270.1, 0, 0, 0}));
    EXPECT_EQ(draws, 13);  // a digit for each of the nine, a distance for the four used
    for (int k = 1; k <= kLosFractions; ++k)
        EXPECT_EQ(marked(k), k >= 3 && k <= 6) << k;
    EXPECT_EQ(label(QStringLiteral("손실3")), QStringLiteral("  25.0"));
    EXPECT_EQ(label(QStringLiteral("손실1")), QString());
    EXPECT_EQ(label(QStringLiteral("손실10")), QStringLiteral(" 100.0"));
    EXPECT_EQ(label(QStringLiteral("시료무게")), QStringLiteral(" 5000"));
    EXPECT_EQ(label(QStringLiteral("Label50")), QStringLiteral("10"));
    EXPECT_EQ(label(QStringLiteral("시험전무게")), QStringLiteral("5056.3"));
    EXPECT_EQ(pv().var(QStringLiteral("printdung")).text(), QStringLiteral("12"));
    EXPECT_EQ(pv().var(QStringLiteral("printspin")).text(), QStringLiteral("500"));
    EXPECT_EQ(pv().var(QStringLiteral("생성값")).text(), documents::kGeneratedNotice);
    EXPECT_TRUE(form.findChild<QLabel *>(QStringLiteral("생성값표시"))->isVisibleTo(&form));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("GSWT03")).toDouble(), 1258.04);

    // Class E: three fractions of 10000 in all, tolerance 100, 1000 revolutions.
    fx.type(QStringLiteral("Text4"), QStringLiteral("E"));
    EXPECT_EQ(standard(), (QList<double>{0, 0, 0, 0, 0, 0, 5000, 2500, 2500}));
    EXPECT_EQ(label(QStringLiteral("시료무게")), QStringLiteral("10000"));
    EXPECT_EQ(label(QStringLiteral("Label50")), QStringLiteral("100"));
    EXPECT_EQ(pv().var(QStringLiteral("printspin")).text(), QStringLiteral("1000"));
    EXPECT_FALSE(marked(3));

    // Class D: 8.00 up to 8.08 g below 5000 for an even digit.
    next = 0.25;
    fx.type(QStringLiteral("Text4"), QStringLiteral("D"));
    EXPECT_EQ(before()[0], 4991.98);
    const double off = 5000 - before()[0];
    EXPECT_TRUE(off >= 8.0 && off < 8.08) << off;

    // Passing through the class box keeps the masses there are: nothing is drawn again.
    next = 0.5;
    const int drawn = draws;
    fx.passThrough(QStringLiteral("Text4"));
    EXPECT_EQ(before()[0], 4991.98);
    EXPECT_EQ(draws, drawn);
}

TEST_F(LosFormTest, NoClassZeroesEveryFractionAndLeavesTheDocumentUnjudged)
{
    fx.addDocument(losTableDef(), kDoc, {{"GCSW1", 4000.0}, {"GIBIJU", 20.0}});
    open();
    fx.type(QStringLiteral("Text4"), QStringLiteral("B"));
    ASSERT_EQ(fx.shown(QStringLiteral("Text3")), QStringLiteral("불합격"));  // 5016.08 before, 4000 after: 20.3
    for (const char *letter : {"H", ""}) {
        fx.type(QStringLiteral("Text4"), QString::fromUtf8(letter));
        EXPECT_EQ(standard(), (QList<double>(kLosFractions, 0))) << letter;
        EXPECT_EQ(before(), (QList<double>(kLosFractions, 0))) << letter;
        EXPECT_EQ(fx.shown(QStringLiteral("Text3")), QString()) << letter;
        EXPECT_EQ(pv().var(QStringLiteral("PAN")).text(), QString()) << letter;
        EXPECT_EQ(fx.value(QStringLiteral("LOS1")).toDouble(), 0.0) << letter;
        EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QStringLiteral("0.0")) << letter;
        EXPECT_EQ(pv().var(QStringLiteral("printdung")).text(), QString()) << letter;
        EXPECT_EQ(pv().var(QStringLiteral("생성값")).text(), QString()) << letter;
    }
}

TEST_F(LosFormTest, AClickRefillsOnlyAFractionThatNoLongerHoldsItsClass)
{
    fx.addDocument(losTableDef(), kDoc, {{"GCSW1", 4000.0}, {"GIBIJU", 40.0}});
    open();
    fx.type(QStringLiteral("Text4"), QStringLiteral("A"));
    fx.type(QStringLiteral("전무게3"), QStringLiteral("1251"));  // a measured mass
    // Fractions holding their class's mass and tolerance, used or not: the click that enters
    // the box changes nothing.
    const int drawn = draws;
    for (int k : {1, 2, 3, 5})
        clickStandardBox(k);
    EXPECT_EQ(draws, drawn);
    EXPECT_EQ(standard(), (QList<double>{0, 0, 1250, 1250, 1250, 1250, 0, 0, 0}));
    EXPECT_EQ(before(), (QList<double>{0, 0, 1251, 1258.04, 1270.1, 1270.1, 0, 0, 0}));

    // A standard mass typed off its class comes back with a click, and the masses are drawn
    // again; box 2 also clears fractions 3 to 9 and keeps fraction 1, class C's other one.
    fx.type(QStringLiteral("Text4"), QStringLiteral("C"));
    fx.type(QStringLiteral("시료무게2"), QStringLiteral("900"));
    fx.type(QStringLiteral("시료무게5"), QStringLiteral("900"));
    clickStandardBox(2);
    EXPECT_EQ(standard(), (QList<double>{2500, 2500, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tolerance(), (QList<double>{10, 10, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(before(), (QList<double>{2508.04, 2508.04, 0, 0, 0, 0, 0, 0, 0}));
    // Box 1, class D's only fraction, clears every other one.
    fx.type(QStringLiteral("시료무게1"), QStringLiteral("900"));
    clickStandardBox(1);
    EXPECT_EQ(standard(), (QList<double>{2500, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(before(), (QList<double>{2508.04, 0, 0, 0, 0, 0, 0, 0, 0}));
    // With no entry of the class there, box 1 leaves nothing.
    fx.type(QStringLiteral("Text4"), QStringLiteral("A"));
    fx.type(QStringLiteral("시료무게1"), QStringLiteral("900"));
    clickStandardBox(1);
    EXPECT_EQ(standard(), (QList<double>(kLosFractions, 0)));
    EXPECT_EQ(before(), (QList<double>(kLosFractions, 0)));
    EXPECT_EQ(fx.shown(QStringLiteral("Text3")), QString());
}

TEST_F(LosFormTest, TheLossIsJudgedOnlyOnWeighedConsistentMassesAgainstATypedLimit)
{
    const auto doc = [](double gcsw, double limit) {
        return QVariantMap{{"DUNG", "D"}, {"WEA1", 5000}, {"W_O1", 10}, {"GSWT01", 5002.5}, {"GCSW1", gcsw}, {"GIBIJU", limit}};
    };
    const struct {
        const char *name;
        QVariantMap values;
        const char *verdict;
    } cases[] = {{"after-test mass not weighed", doc(0, 40), ""},
                 {"an older document's 6000 g after 5002.5 g before", doc(6000, 40), ""},
                 {"a blank limit", doc(4000, 0), "기준없음"},
                 {"weighed and limited", doc(4000, 40), "합  격"}};
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(losTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        chooseRow(row);
        EXPECT_EQ(fx.shown(QStringLiteral("Text3")), QString::fromUtf8(cases[row].verdict)) << cases[row].name;
        EXPECT_EQ(pv().var(QStringLiteral("PAN")).text(), QString::fromUtf8(cases[row].verdict)) << cases[row].name;
    }

    // Typed now, 6000 g after the test is refused, naming both; so is a fraction mass that
    // would bring the before-test total below the after-test mass.
    NoticeLog notices;
    fx.type(QStringLiteral("후무게10"), QStringLiteral("6000"));
    EXPECT_EQ(fx.stored(pv().ddocuno.text(), QStringLiteral("GCSW1")).toDouble(), 4000.0);
    fx.type(QStringLiteral("전무게1"), QStringLiteral("3000"));
    EXPECT_EQ(fx.stored(pv().ddocuno.text(), QStringLiteral("GSWT01")).toDouble(), 5002.5);
    EXPECT_EQ(notices.told,
              (QStringList{QStringLiteral("시험후 1.7 ㎜체 남은질량 6000.00 g 이 시험전 질량 합계 5002.50 g 보다 큽니다."),
                           QStringLiteral("시험후 1.7 ㎜체 남은질량 4000.00 g 이 시험전 질량 합계 3000.00 g 보다 큽니다.")}));
}

TEST_F(LosFormTest, LossVerdictAndTypedMasses)
{
    const auto doc = [](double gswt, double gcsw) {
        return QVariantMap{{"DUNG", "D"}, {"WEA1", 5000}, {"W_O1", 10}, {"GSWT01", gswt}, {"GCSW1", gcsw}, {"GIBIJU", 40.0}};
    };
    const struct {
        const char *name;
        QVariantMap values;
        const char *loss, *verdict;
    } cases[] = {{"5000.0 and 4000.0 give 20.0", doc(5000, 4000), "20.0", "합  격"},
                 {"40.04 is 40.0 and passes 40", doc(5000, 2998), "40.0", "합  격"},
                 {"40.06 is 40.1 and fails 40", doc(5000, 2997), "40.1", "불합격"}};
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(losTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        chooseRow(row);
        EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QString::fromUtf8(cases[row].loss)) << cases[row].name;
        EXPECT_EQ(fx.shown(QStringLiteral("Text3")), QString::fromUtf8(cases[row].verdict)) << cases[row].name;
        EXPECT_EQ(fx.stored(QStringLiteral("202612260%1").arg(row + 1), QStringLiteral("LOS1")).toDouble(),
                  QString::fromUtf8(cases[row].loss).toDouble())
            << cases[row].name;
    }
    // Stored masses are measured: no mark, no notice.
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(pv().var(QStringLiteral("생성값")).text(), QString());

    // Passing through the loss box keeps the after-test mass; 25 typed makes it 3750.0.
    fx.passThrough(QStringLiteral("Text1"));
    EXPECT_EQ(fx.value(QStringLiteral("GCSW1")).toDouble(), 2997.0);
    fx.type(QStringLiteral("Text1"), QStringLiteral("25"));
    EXPECT_EQ(fx.value(QStringLiteral("GCSW1")).toDouble(), 3750.0);
    EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QStringLiteral("25.0"));
    EXPECT_EQ(fx.value(QStringLiteral("GSWT01")).toDouble(), 5000.0);

    // A loss above 100 % would need a negative mass: refused with a notice.
    {
        NoticeLog notices;
        fx.type(QStringLiteral("Text1"), QStringLiteral("150"));
        EXPECT_EQ(fx.value(QStringLiteral("GCSW1")).toDouble(), 3750.0);
        EXPECT_EQ(fx.shown(QStringLiteral("Text1")), QStringLiteral("25.0"));
        EXPECT_EQ(notices.told.size(), 1);
    }

    // A generated mass typed over is measured again.
    fx.type(QStringLiteral("Text4"), QStringLiteral("E"));
    fx.type(QStringLiteral("Text4"), QStringLiteral("D"));
    ASSERT_TRUE(marked(1));
    fx.type(QStringLiteral("전무게1"), QStringLiteral("5003.5"));
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(pv().var(QStringLiteral("생성값")).text(), QString());
    EXPECT_EQ(fx.stored(pv().ddocuno.text(), QStringLiteral("gen_mask")).toInt(), 0);
}

TEST_F(LosFormTest, TheCertificateSaysWhenItCarriesGeneratedMasses)
{
    fx.addDocument(losTableDef(), kDoc, {{"GCSW1", 4000.0}, {"GIBIJU", 40.0}});
    open();
    fx.type(QStringLiteral("Text4"), QStringLiteral("A"));
    ImpurityPdf output(folder.file(QStringLiteral("los.pdf")));
    fx.quickPrint(output, QStringLiteral("LOS"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    QString text = output.denseText();
    for (const char *expected : {"굵은골재 마모 감량 시험 성적서", "2026122601", "40 25 1250 ± 25 25.0 1270.10",
                                 "13 10 1250 ± 10 25.0 1258.04", "합 계 5000 ± 10 100.0 5056.3",
                                 "시료등급 A 강 구 수 12 회 전 수 500", "시험후 1.7 ㎜체 남은질량 4000.00 마모감량(%) 20.9",
                                 "기 준 40.0 판 정 합 격", "※ 생성값 포함", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();

    // Measured masses typed over all four: the notice goes.
    for (int k = 3; k <= 6; ++k)
        fx.type(QStringLiteral("전무게%1").arg(k), QStringLiteral("1250"));
    fx.quickPrint(output, QStringLiteral("LOS"));
    ASSERT_EQ(output.runs, 2);
    text = output.denseText();
    EXPECT_FALSE(text.contains(dense("※ 생성값 포함"))) << text.toStdString();
    EXPECT_TRUE(text.contains(dense("마모감량(%) 20.0"))) << text.toStdString();
}

// Each class of the standard (KS F 2508) by the sieves of the row its masses stand on: the
// screen's row captions and the certificate's rows carry the same masses.
TEST_F(LosFormTest, EveryClassFillsTheRowsItsSievesCaption)
{
    struct Mass {
        const char *sieves;  // passing-retained, mm
        int standard, tolerance;
    };
    const struct {
        const char *dung;
        std::vector<Mass> rows;
    } classes[] = {
        {"A", {{"40-25", 1250, 25}, {"25-20", 1250, 25}, {"20-13", 1250, 10}, {"13-10", 1250, 10}}},
        {"B", {{"20-13", 2500, 10}, {"13-10", 2500, 10}}},
        {"C", {{"10-5", 2500, 10}, {"5-2.5", 2500, 10}}},
        {"D", {{"5-2.5", 5000, 10}}},
        {"E", {{"80-65", 2500, 50}, {"65-50", 2500, 50}, {"50-40", 5000, 50}}},
        {"F", {{"50-40", 5000, 50}, {"40-25", 5000, 25}}},
        {"G", {{"40-25", 5000, 25}, {"25-20", 5000, 25}}},
    };
    fx.addDocument(losTableDef(), kDoc, {{"GCSW1", 4000.0}, {"GIBIJU", 40.0}});
    LosForm &form = open();
    // The sieve captions standing left of standard-mass box k, on its row.
    const auto rowCaption = [&form, this](int k) {
        const QLineEdit *box = fx.edit(QStringLiteral("시료무게%1").arg(k));
        const QPoint at = box->mapTo(&form, QPoint(0, 0));
        QMap<int, QString> captions;
        for (const QLabel *l : form.findChildren<QLabel *>()) {
            const QPoint p = l->mapTo(&form, QPoint(0, 0));
            if (p.y() == at.y() && p.x() < at.x() && l->isVisibleTo(&form) && !l->text().isEmpty())
                captions.insert(p.x(), l->text());
        }
        return QStringList(captions.values()).join(u'-');
    };
    ImpurityPdf output(folder.file(QStringLiteral("los.pdf")));
    for (const auto &c : classes) {
        fx.type(QStringLiteral("Text4"), QString::fromUtf8(c.dung));
        QMap<QString, QString> onScreen;
        for (int k = 1; k <= kLosFractions; ++k)
            if (standard()[k - 1] > 0)
                onScreen.insert(rowCaption(k), QStringLiteral("%1 ± %2").arg(standard()[k - 1]).arg(tolerance()[k - 1]));
        QMap<QString, QString> expected;
        for (const Mass &m : c.rows)
            expected.insert(QString::fromUtf8(m.sieves), QStringLiteral("%1 ± %2").arg(m.standard).arg(m.tolerance));
        EXPECT_EQ(onScreen, expected) << c.dung;

        // The certificate: each row of the class with its sieves, mass, share and the
        // before-test mass generated 1.005 x 0.8 tolerances above its standard mass.
        fx.quickPrint(output, QStringLiteral("LOS"));
        ASSERT_TRUE(output.ok) << output.error.toStdString();
        QStringList lines = vmz::test::pdfText(output.path()).split(u'\n');
        for (QString &line : lines)
            line = line.simplified();
        const int total = c.dung[0] >= 'E' ? 10000 : 5000;
        for (const Mass &m : c.rows) {
            const QString row = QStringLiteral("%1 %2 ± %3 %4 %5")
                                    .arg(QString::fromUtf8(m.sieves).replace(u'-', u' '))
                                    .arg(m.standard)
                                    .arg(m.tolerance)
                                    .arg(m.standard * 100.0 / total, 0, 'f', 1)
                                    .arg(m.standard + 1.005 * 0.8 * m.tolerance, 0, 'f', 2);
            EXPECT_TRUE(lines.contains(row)) << c.dung << ": " << row.toStdString() << "\n"
                                             << lines.join(u'\n').toStdString();
        }
    }
}

// Each row holds its two sieves, and a sieve of one row is the other sieve of the next (80-65,
// 65-50): a refusal names the row by both, never by the one sieve the next row shows too.
TEST_F(LosFormTest, ARefusedMassNamesItsRowByBothSieves)
{
    NoticeLog notices;
    fx.addDocument(losTableDef(), kDoc, {{"GCSW1", 4000.0}, {"GIBIJU", 40.0}});
    open();
    const struct {
        const char *box, *typed, *field, *said;
    } cases[] = {
        {"전무게9", "-5", "GSWT09", "80 65 시험전 질량: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"전무게8", "abc", "GSWT08", "65 50 시험전 질량: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        notices.told.clear();
        fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        ASSERT_EQ(notices.told.size(), 1) << notices.told.join(u'\n').toStdString();
        EXPECT_EQ(notices.told.last(), QString::fromUtf8(c.said));
        fx.form->s_save();
        EXPECT_EQ(fx.stored(kDoc, QString::fromUtf8(c.field)).toDouble(), 0.0);
    }
}

}  // namespace
