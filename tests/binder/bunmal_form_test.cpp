// The cement fineness form `bunmal` offscreen: opened from the cement group form, the readings
// typed, the computed boxes, the typed kind, the limit box on the shared cement row, the dates
// kept as typed, and the certificate.
#include "binder/BunmalForm.h"
#include "binder/binder_forms.h"
#include "binder_fixture.h"

#include <QComboBox>

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
const QString kOrdinary = QStringLiteral("보통 포틀랜드 1종");

// Only run 1 of the bed, without mercury density or fall times, so a test decides when the volume
// and the surfaces become computable. The surface of the standard, 3320, is the base of the
// expected figures.
QVariantMap bed()
{
    return {{"agg", kOrdinary}, {"cell1", 50.0},  {"su1", 200.0},    {"cime1", 60.0},  {"scime1", 150.0},
            {"pmil", 3.15},     {"smil", 3.05},   {"pgigon", 0.5},   {"sgigon", 0.53}, {"ppyo", 3320.0}};
}

using BunmalFormTest = BinderFormTest<BunmalForm>;

TEST_F(BunmalFormTest, ReadingsTypedGiveTheSurfaceAndTheVerdict)
{
    // The document is stored before the form is opened, and the binder forms are installed before
    // the group form needs to open one from its button.
    fx.addDocument(bunmalTableDef(), kDoc, bed());
    installBinderForms();
    BunmalForm *form = openThroughGroup(QStringLiteral("시멘트인수검사"), QStringLiteral("분말도 시험"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("BUNMAL"));
    // The limit comes from the shipped seeds, in the row of the document's kind.
    EXPECT_EQ(fx.shown(QStringLiteral("기준치")), QStringLiteral("2800"));
    // Subtracting the masses needs no density, so 200 - 50 = 150 shows at once while the volume
    // stays blank.
    EXPECT_EQ(fx.shown(QStringLiteral("수은무게1")), QStringLiteral("150"));
    EXPECT_EQ(fx.shown(QStringLiteral("베드부피1")), QString());  // no mercury density yet: no volume
    EXPECT_EQ(label(QStringLiteral("평균0")), QString());
    fx.type(QStringLiteral("수은밀도"), QStringLiteral("13.534"));
    // (150 - 90) / 13.534 = 4.4333. With run 2 not made, the mean is that same volume, shown with
    // three decimals.
    EXPECT_EQ(fx.shown(QStringLiteral("베드부피1")), QStringLiteral("4.4333"));
    EXPECT_EQ(label(QStringLiteral("평균0")), QStringLiteral("4.433"));
    // 3.15 x 4.4333 x (1 - 0.5) = 6.9824, which differs from a document with two bed runs because
    // the mean volume does.
    EXPECT_EQ(fx.value(QStringLiteral("wei1")).toDouble(), 6.9824);
    fx.type(QStringLiteral("표준낙하"), QStringLiteral("50"));
    fx.type(QStringLiteral("시험낙하"), QStringLiteral("52"));
    // 3320 x sqrt(52 / 50) rounds to 3386. One run is enough for a mean and a verdict: 3386 is
    // over 2800.
    EXPECT_EQ(fx.shown(QStringLiteral("시험비표면")), QStringLiteral("3386"));
    EXPECT_EQ(label(QStringLiteral("평균")), QStringLiteral("3386"));
    EXPECT_EQ(fx.shown(QStringLiteral("종합판정")), QStringLiteral("합  격"));
    fx.type(QStringLiteral("시험낙하1"), QStringLiteral("53.5"));
    // The second run gives 3434, and (3386 + 3434) / 2 = 3410. The same run is then checked as
    // print value and in the store.
    EXPECT_EQ(label(QStringLiteral("평균")), QStringLiteral("3410"));
    EXPECT_EQ(pv().var(QStringLiteral("SSPYO1")).number(), 3434.0);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("spyo1")).toDouble(), 3434.0);
    // A computed value typed over goes when the box is left.
    fx.type(QStringLiteral("시험비표면"), QStringLiteral("9999"));
    EXPECT_EQ(fx.shown(QStringLiteral("시험비표면")), QStringLiteral("3386"));

    // The limit typed into its box goes into the shared cement row and rejudges.
    fx.type(QStringLiteral("기준치"), QStringLiteral("3500"));
    // Read over a second connection, so the new limit must really have reached the shared table.
    // The mean of 3410 is now below 3500 and the verdict turns.
    EXPECT_EQ(storedLimit(QStringLiteral("시멘트기준치"), kOrdinary, QStringLiteral("비표면적")), QStringLiteral("3500"));
    EXPECT_EQ(fx.shown(QStringLiteral("종합판정")), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var(QStringLiteral("pan")).text(), QStringLiteral("불합격"));
}

// The test date of 20 December and the lot C-7 do not match the document number on purpose:
// opening this form must leave both alone.
TEST_F(BunmalFormTest, ATypedKindChoosesTheFormulaAndTheDatesStayAsTyped)
{
    QVariantMap values = bed();
    values.insert(QStringLiteral("s_mil1"), 13.534);
    values.insert(QStringLiteral("pnak"), 50.0);
    values.insert(QStringLiteral("snak"), 52.0);
    values.insert(QStringLiteral("tdate"), QDate(2026, 12, 20));
    values.insert(QStringLiteral("tno"), QStringLiteral("C-7"));
    fx.addDocument(bunmalTableDef(), kDoc, values);
    BunmalForm &form = open();
    EXPECT_EQ(fx.shown(QStringLiteral("시험비표면")), QStringLiteral("3386"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("tdate")).toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("tno")).toString().trimmed(), QStringLiteral("C-7"));

    auto *kinds = form.findChild<QComboBox *>(QStringLiteral("시멘트규격"));
    ASSERT_NE(kinds, nullptr);
    ASSERT_TRUE(kinds->isEditable());
    kinds->setFocus();
    kinds->lineEdit()->selectAll();
    // The kind is typed into the editable combo box instead of picked, and Return completes the
    // entry. "slag" lacks 포틀, so the other formula applies: 3385.75 x 3.31 / 3.05 = 3674.
    QTest::keyClicks(kinds->lineEdit(), QStringLiteral("slag"));
    QTest::keyClick(kinds->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("agg")).toString().trimmed(), QStringLiteral("slag"));
    EXPECT_EQ(fx.shown(QStringLiteral("시험비표면")), QStringLiteral("3674"));
    EXPECT_EQ(fx.shown(QStringLiteral("기준치")), QString());  // no row for that kind
    // With no row for the kind there is nowhere to keep a limit, so the box is not only blank but
    // closed to typing.
    EXPECT_FALSE(fx.edit(QStringLiteral("기준치"))->isEnabled());
}

// A verdict worked out earlier must not stay beside readings it was not judged on.
TEST_F(BunmalFormTest, AFailingStepLeavesTheVerdictEmpty)
{
    QVariantMap values = bed();
    values.insert(QStringLiteral("s_mil1"), 13.534);
    values.insert(QStringLiteral("pnak"), 40.0);
    values.insert(QStringLiteral("snak"), 52.0);
    fx.addDocument(bunmalTableDef(), kDoc, values);
    open();
    // 3320 x sqrt(52 / 40) is about 3785, over the limit of 2800. This proves there is a verdict
    // to lose.
    ASSERT_EQ(fx.shown(QStringLiteral("종합판정")), QStringLiteral("합  격"));
    // Taking the limit table away makes the next judging fail. With 50 typed, the surface would be
    // 3386 and still pass, so an empty verdict can come only from the failure.
    documents::closeLimitTable(shell::session(), u"C기준치");
    fx.type(QStringLiteral("표준낙하"), QStringLiteral("50"));
    EXPECT_EQ(fx.shown(QStringLiteral("종합판정")), QString());
    EXPECT_EQ(pv().var(QStringLiteral("pan")).text(), QString());
    // The reading itself is kept: the failure costs the verdict, not what the user typed.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("pnak")).toDouble(), 50.0);
}

TEST_F(BunmalFormTest, TheCertificatePrintsTheBedTheSurfacesAndTheVerdict)
{
    QVariantMap values = bed();
    values.insert(QStringLiteral("s_mil1"), 13.534);
    values.insert(QStringLiteral("pnak"), 50.0);
    values.insert(QStringLiteral("snak"), 52.0);
    // The second time makes the print carry both surfaces and their mean, 3410, beside the
    // standard's 3320.
    values.insert(QStringLiteral("snak1"), 53.5);
    fx.addDocument(bunmalTableDef(), kDoc, values);
    open();
    ImpurityPdf output(folder.file(QStringLiteral("bunmal.pdf")));
    fx.quickPrint(output, QStringLiteral("BUNMAL"));
    // One run and no error are settled first, with the collected messages shown, before the text
    // is read.
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // The expected lines pass through dense() like the page text, so their spacing need not match
    // the layout.
    for (const char *expected :
         {"시멘트 분말도 검사성적서", "2026122601", "보통 포틀랜드 1종", "시멘트베드의 부피 (V) (③-⑥)/D 4.4333", "수은의 밀도 (D) 13.5340",
          "비표면적 3320 3386 3434", "평균 비표면적 3410", "비표면적 기준치 2800 이상", "종합판정 합 격", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace
