// The loss-on-ignition form `gang` offscreen: opened from its group form, masses typed as a
// tester does (each after-ignition mass carried into the next starting mass), the limit box
// on the shared fly-ash row, and the certificate.
#include "binder/GangForm.h"
#include "binder/binder_forms.h"
#include "binder_fixture.h"

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
// The seed's row for this kind holds the loss limit 3.0, just below the 3.1 that the masses in
// these tests give.
const QString kFirst = QStringLiteral("플라이애시 1종");

using GangFormTest = BinderFormTest<GangForm>;

TEST_F(GangFormTest, TypedMassesCarryOverAndTheLossIsJudgedAndStored)
{
    // The two moisture masses are already in the record and are not typed below; they give the
    // SUB1 checked further down.
    fx.addDocument(gangTableDef(), kDoc, {{"agg", kFirst}, {"WEI1", 50.0}, {"CWEI1", 49.8}});
    installBinderForms();
    GangForm *form = openThroughGroup(QStringLiteral("혼화재인수검사"), QStringLiteral("강열감량 시험"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GANG"));
    EXPECT_EQ(fx.shown(QStringLiteral("기준2")), QStringLiteral("3.0"));
    EXPECT_EQ(label(QStringLiteral("판정2")), QString());  // no masses, no verdict
    fx.type(QStringLiteral("강열무게1"), QStringLiteral("1.0000"));
    fx.type(QStringLiteral("방랭무게1"), QStringLiteral("0.9700"));
    // Nothing was typed into the second starting mass: the 0.97 comes from the first
    // after-ignition box.
    EXPECT_EQ(fx.value(QStringLiteral("GWEI2")).toDouble(), 0.97);
    fx.type(QStringLiteral("방랭무게2"), QStringLiteral("0.9695"));
    EXPECT_EQ(fx.value(QStringLiteral("GWEI3")).toDouble(), 0.9695);
    // The third starting mass is already carried over, but without its after-ignition mass the
    // difference stays blank instead of showing the whole 0.9695 as lost.
    EXPECT_EQ(fx.shown(QStringLiteral("질량차3")), QString());  // no third mass yet
    EXPECT_EQ(label(QStringLiteral("판정2")), QString());
    fx.type(QStringLiteral("방랭무게3"), QStringLiteral("0.9694"));
    const struct {
        const char *box, *shown;
    } shown[] = {{"질량차1", "30.0"}, {"질량차2", "0.5"}, {"질량차3", "0.1"}, {"강열감량", "3.1"}};
    for (const auto &s : shown)
        EXPECT_EQ(fx.shown(QString::fromUtf8(s.box)), QString::fromUtf8(s.shown)) << s.box;
    // (1.0000 - 0.9694) / 1.0000 x 100 = 3.06, rounded to 3.1 and so above the limit of 3.0.
    EXPECT_EQ(label(QStringLiteral("판정2")), QStringLiteral("불합격"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("GANG1")).toDouble(), 3.1);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("pan2")).toString().trimmed(), QStringLiteral("불합격"));
    // The differences are kept in thousandths of the mass unit: 1.0000 - 0.9700 = 0.0300 is stored
    // as 30.0.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("GHWEI1")).toDouble(), 30.0);
    // (50.0 - 49.8) / 50.0 x 100 = 0.4, computed along with the loss although only ignition masses
    // were typed.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("SUB1")).toDouble(), 0.4);

    // A starting mass typed by hand stays when the focus passes through the box before it;
    // a mass typed there again is carried over.
    fx.type(QStringLiteral("강열무게2"), QStringLiteral("0.9800"));
    EXPECT_EQ(fx.value(QStringLiteral("GWEI2")).toDouble(), 0.98);
    fx.passThrough(QStringLiteral("방랭무게1"));
    EXPECT_EQ(fx.value(QStringLiteral("GWEI2")).toDouble(), 0.98);
    // A new entry in the box before it wins even over the 0.98 typed by hand.
    fx.type(QStringLiteral("방랭무게1"), QStringLiteral("0.9710"));
    EXPECT_EQ(fx.value(QStringLiteral("GWEI2")).toDouble(), 0.971);
}

TEST_F(GangFormTest, TheLimitBoxWritesTheSharedFlyAshRowAndRejudges)
{
    // The first starting mass and the last after-ignition mass are enough for a loss of 3.1; the
    // four masses between may stay empty.
    fx.addDocument(gangTableDef(), kDoc, {{"agg", kFirst}, {"GWEI1", 1.0}, {"BWEI3", 0.9694}});
    open();
    // The starting verdict has to be a failure, or the pass expected after the new limit would
    // prove nothing.
    ASSERT_EQ(label(QStringLiteral("판정2")), QStringLiteral("불합격"));
    fx.type(QStringLiteral("기준2"), QStringLiteral("3.5"));
    EXPECT_EQ(storedLimit(QStringLiteral("플라이애시기준치"), kFirst, QStringLiteral("강열감량")), QStringLiteral("3.5"));
    // The masses are unchanged: the same 3.1 now lies under 3.5, and the new verdict is also
    // written to the document.
    EXPECT_EQ(label(QStringLiteral("판정2")), QStringLiteral("합  격"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("pan2")).toString().trimmed(), QStringLiteral("합  격"));
    // The result box keeps nothing typed: the next recompute puts the loss back.
    fx.type(QStringLiteral("강열감량"), QStringLiteral("9.9"));
    fx.passThrough(QStringLiteral("강열무게1"));
    // 3.1 again, because the masses it is worked out from were not touched.
    EXPECT_EQ(fx.shown(QStringLiteral("강열감량")), QStringLiteral("3.1"));
}

// What the limit check refuses never reaches the fly-ash row every workstation judges by.
TEST_F(GangFormTest, ARefusedLimitIsToldAndTheSharedFlyAshRowKeepsItsValue)
{
    NoticeLog notices;
    fx.addDocument(gangTableDef(), kDoc, {{"agg", kFirst}, {"GWEI1", 1.0}, {"BWEI3", 0.9694}});
    open();
    // One case for each reason of refusal: negative, not a number, above 100 %. The last shows
    // that a valid number at the start does not save an entry with a letter after it.
    const struct {
        const char *typed, *told;
    } cases[] = {{"-1", "음수"}, {"abc", "숫자"}, {"101", "백분율"}, {"3.0x", "숫자"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case so that the count of one below covers this entry alone.
        notices.told.clear();
        fx.type(QStringLiteral("기준2"), QString::fromUtf8(c.typed));
        EXPECT_EQ(storedLimit(QStringLiteral("플라이애시기준치"), kFirst, QStringLiteral("강열감량")), QStringLiteral("3.0"));
        // The box is put back to the stored limit too, so the refused text does not stay on the
        // screen.
        EXPECT_EQ(fx.shown(QStringLiteral("기준2")), QStringLiteral("3.0"));
        ASSERT_EQ(notices.told.size(), 1);
        EXPECT_TRUE(notices.told[0].contains(QStringLiteral("강 열 감 량(%)"))) << notices.told[0].toStdString();
        EXPECT_TRUE(notices.told[0].contains(QString::fromUtf8(c.told))) << notices.told[0].toStdString();
        // Had 101 been accepted, the loss of 3.1 would pass here.
        EXPECT_EQ(label(QStringLiteral("판정2")), QStringLiteral("불합격")) << "still judged against 3.0";
    }
}

TEST_F(GangFormTest, TheCertificatePrintsTheMassesTheLossAndTheVerdict)
{
    // All six masses are given because the document is filled directly, without the typing that
    // carries a mass over.
    fx.addDocument(gangTableDef(), kDoc,
                   {{"agg", kFirst}, {"GWEI1", 1.0}, {"GWEI2", 0.97}, {"GWEI3", 0.9695}, {"BWEI1", 0.97},
                    {"BWEI2", 0.9695}, {"BWEI3", 0.9694}});
    open();
    ImpurityPdf output(folder.file(QStringLiteral("gang.pdf")));
    fx.quickPrint(output, QStringLiteral("GANG"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // Masses print with four decimals and differences with one; the loss is followed by its limit,
    // the sense word and the verdict on the same row.
    for (const char *expected :
         {"플라이애시 수분 및 강열감량 시험 성적서", "2026122601", "플라이애시 1종",
          "강열 전 시료의 질량 (E) 1.0000 0.9700 0.9695", "강열 후 시료의 질량 (F) 0.9700 0.9695 0.9694",
          "강열 후 질량 차 (G) (E-F) 30.0 0.5 0.1", "강 열 감 량 (H) ( G/E X 100 ) 3.1 3.0 이하 불합격", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

// Ignitions not made: their masses show and print blank, never 0.0000.
TEST_F(GangFormTest, MassesNotWeighedShowAndPrintBlank)
{
    // Only the first ignition is complete. The second starting mass stays blank although the 0.97
    // before it is known: opening a document carries nothing over, typing does.
    fx.addDocument(gangTableDef(), kDoc, {{"agg", kFirst}, {"GWEI1", 1.0}, {"BWEI1", 0.97}});
    open();
    for (const char *box : {"강열무게2", "방랭무게2", "강열무게3", "방랭무게3"})
        EXPECT_EQ(fx.shown(QString::fromUtf8(box)), QString()) << box;
    ImpurityPdf output(folder.file(QStringLiteral("gang_blank.pdf")));
    fx.quickPrint(output, QStringLiteral("GANG"));
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // Each row must end after the value of the first ignition, whose difference of 30.0 is still
    // printed.
    expectNothingPrintedAfter(text, {"강열 전 시료의 질량 (E) 1.0000", "강열 후 시료의 질량 (F) 0.9700",
                                     "강열 후 질량 차 (G) (E-F) 30.0"});
}

}  // namespace
