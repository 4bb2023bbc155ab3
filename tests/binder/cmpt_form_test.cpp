// The mortar compressive strength form `cmpt` offscreen: opened from the cement group form,
// loads typed, strengths and means following, the plain boxes, and the certificate.
#include "binder/CmptForm.h"
#include "binder/binder_forms.h"
#include "binder_fixture.h"

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using shell::pv;

namespace {

// Made on 2018.01.30 (the date in the document number).
const QString kDoc = QStringLiteral("2018013001");

using CmptFormTest = BinderFormTest<CmptForm>;

TEST_F(CmptFormTest, LoadsTypedGiveTheStrengthsMeansAndTestDates)
{
    fx.addDocument(cmptTableDef(), kDoc, {});
    installBinderForms();
    CmptForm *form = openThroughGroup(QStringLiteral("시멘트인수검사"), QStringLiteral("압축강도 시험"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("CMPT"));
    EXPECT_EQ(label(QStringLiteral("강도31")), QString());  // no cube broken: no strength
    fx.type(QStringLiteral("하중31"), QStringLiteral("50000"));
    EXPECT_EQ(label(QStringLiteral("강도31")), QStringLiteral("20.0"));
    EXPECT_EQ(pv().var(QStringLiteral("ave1")).number(), 20.0);
    fx.type(QStringLiteral("하중32"), QStringLiteral("55000"));
    EXPECT_EQ(label(QStringLiteral("강도32")), QStringLiteral("22.0"));
    EXPECT_EQ(pv().var(QStringLiteral("ave1")).number(), 21.0);
    EXPECT_DOUBLE_EQ(pv().var(QStringLiteral("h10")).number(), 52500.0);  // over the cubes broken
    // The sheet shows both means of the age as the certificate prints them.
    EXPECT_EQ(label(QStringLiteral("평균하중1")).trimmed(), QStringLiteral("52500"));
    EXPECT_EQ(label(QStringLiteral("평균강도1")), QStringLiteral("21.0"));
    EXPECT_EQ(label(QStringLiteral("평균강도2")), QString());
    EXPECT_EQ(label(QStringLiteral("강도33")), QString());
    EXPECT_EQ(fx.shown(QStringLiteral("하중33")), QString());  // not broken: blank, as printed
    fx.type(QStringLiteral("하중283"), QStringLiteral("106250"));
    EXPECT_EQ(label(QStringLiteral("강도283")), QStringLiteral("42.5"));
    EXPECT_EQ(pv().var(QStringLiteral("kk9")).number(), 42.5);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("k9")).toDouble(), 42.5);
    const struct {
        const char *name, *value;
    } dates[] = {{"cal1", " 2018"}, {"cal3", "30"}, {"cbl2", " 2"}, {"cbl3", " 2"},
                 {"ccl3", " 6"},    {"cdl2", " 2"}, {"cdl3", "27"}};
    for (const auto &d : dates)
        EXPECT_EQ(pv().var(QString::fromUtf8(d.name)).text(), QString::fromUtf8(d.value)) << d.name;
}

TEST_F(CmptFormTest, KindAndFlowAreKeptUntilTheNextSave)
{
    fx.addDocument(cmptTableDef(), kDoc, {});
    CmptForm &form = open();
    fx.type(QStringLiteral("종류"), QStringLiteral("OPC 1"));
    fx.type(QStringLiteral("후로우값"), QStringLiteral("185"));
    EXPECT_TRUE(form.table().hasPending());
    EXPECT_EQ(fx.value(QStringLiteral("hu")).toDouble(), 185.0);
    fx.type(QStringLiteral("비고1"), QStringLiteral("ok"));
    EXPECT_FALSE(form.table().hasPending());
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("jong")).toString().trimmed(), QStringLiteral("OPC 1"));
}

TEST_F(CmptFormTest, TheCertificatePrintsEveryCubeTheMeansAndTheDates)
{
    fx.addDocument(cmptTableDef(), kDoc,
                   {{"jong", "보통 포틀랜드"}, {"hu", 185}, {"h1", 50000}, {"h2", 55000}, {"h4", 38000}, {"h5", 39000},
                    {"h7", 106250}, {"h8", 105000}, {"h9", 110000}});
    open();
    ImpurityPdf output(folder.file(QStringLiteral("cmpt.pdf")));
    fx.quickPrint(output, QStringLiteral("CMPT"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    for (const char *expected :
         {"시멘트 압축강도 시험 성적서", "2018013001", "보통 포틀랜드", "185", "X 1 50000 20.0 X 2 55000 22.0",
          // The cubes not broken print nothing; the means are over the cubes broken.
          "X 3 평 균 52500 21.0", "X 1 38000 15.2 X 2 39000 15.6",
          "X 3 평 균 38500 15.4",
          "X 1 106250 42.5", "평 균 107083 42.8",
          "2018. 2. 2", "2018. 2. 6", "2018. 2.27", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace
