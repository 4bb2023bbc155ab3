// The particle-shape form `iptest` driven offscreen: results stored for the acceptance
// summary, syong rounded and stored, the verdict on both specimens, the group form's button
// and the certificate.
//
// Fixture (worked in iptest_calc_test.cpp): specimen 1 V 10, 16.25 - 1.3 -> 14.95 kg, T 1495,
// P 2.60 -> 57.5 %; specimen 2 V 10, 16.6 - 1.3 -> 15.3 kg, T 1530, P 2.65 -> 57.7 %.
#include "aggregate/IptestForm.h"
#include "aggregate/aggregate_forms.h"
#include "property_fixture.h"
#include "shell/group_forms.h"

#include <QPointer>

using namespace vmz;
using namespace vmz::aggregate;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

class IptestFormTest : public aggregate::test::PropertyFormTest {
protected:
    IptestFormTest() { ensureIptestTable(fx.kdbf()); }

    void addIptest(const QString &docuno, double ip = 55.0)
    {
        addRow(QStringLiteral("IPTEST"),
               {{"docuno", docuno}, {"agg", QStringLiteral("굵은골재 25mm")}, {"nap", QStringLiteral("한빛건설")},
                {"ondo", 10.0}, {"syong1", 16.25}, {"yong1", 1.3}, {"t3", 2.60},
                {"ondo1", 10.0}, {"syong2", 16.6}, {"yong2", 1.3}, {"t6", 2.65}, {"ip", ip}, {"t2", 1.5}});
    }
    QVariant stored(const char *field) const { return PropertyFormTest::stored(QStringLiteral("IPTEST"), field, kDoc); }
};

TEST_F(IptestFormTest, OpensOnTheLastDocumentWithItsResultsStored)
{
    addIptest(QStringLiteral("2026122501"));
    addIptest(kDoc);
    IptestForm &f = openForm<IptestForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("입자모양판정"));
    EXPECT_EQ(f.titleText(), QStringLiteral("골재 실적률 및 모양 판정"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("IPTEST"));
    EXPECT_EQ(pv().검사종류.number(), 2.0);

    const struct {
        const char *name, *text;
    } labels[] = {{"시료질량1", "14.950"}, {"시료질량2", "15.300"}, {"단위용적1", "  1495"}, {"단위용적2", "  1530"},
                  {"단위용적평균", "  1513"}, {"실적율1", "  57.5"}, {"실적율2", "  57.7"}, {"실적율평균", "  57.6"},
                  {"판정", "합  격"}};
    for (const auto &l : labels)
        EXPECT_EQ(labelText(QString::fromUtf8(l.name)), QString::fromUtf8(l.text)) << l.name;
    const struct {
        const char *field;
        double value;
    } results[] = {{"SILJUK1", 1495}, {"SILJUK2", 1530}, {"SILPAN", 1513}, {"IPAN1", 57.5}, {"IPAN2", 57.7},
                   {"IPAN", 57.6},    {"t2", 1.5}};
    for (const auto &r : results)
        EXPECT_EQ(stored(r.field).toDouble(), r.value) << r.field;
    EXPECT_EQ(pv().var(QStringLiteral("WOUV2")).number(), 1530.0);
    EXPECT_EQ(pv().var(QStringLiteral("DOGS1")).number(), 57.5);
    EXPECT_EQ(pv().var(QStringLiteral("TTP")).text(), QStringLiteral("합  격"));
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(errorLogs(), 0);
}

TEST_F(IptestFormTest, TypedReadingsAreStoredAsTypedAndJudged)
{
    addIptest(kDoc);
    IptestForm &f = openForm<IptestForm>();
    const struct {
        const char *box, *typed;
        const char *field;
        double stored;
        const char *verdict;
    } steps[] = {
        {"ip", "57.5", "ip", 57.5, "합  격"},   // specimen 1 exactly at the limit
        {"ip", "57.6", "ip", 57.6, "불합격"},   // 0.1 above specimen 1, below specimen 2 and the mean
        {"ip", "50", "ip", 50.0, "합  격"},
        // m 11.08, T 1108, 42.6 %
        {"syong1", "12.38", "syong1", 12.38, "불합격"},
        // Specimen 2 weighed empty is no measurement: the verdict is specimen 1's, 42.6 below 50.
        {"syong2", "1.3", "syong2", 1.3, "불합격"},
    };
    for (const auto &s : steps) {
        type(QString::fromUtf8(s.box), QString::fromUtf8(s.typed));
        EXPECT_EQ(stored(s.field).toDouble(), s.stored) << s.box << " " << s.typed;
        EXPECT_EQ(labelText(QStringLiteral("판정")), QString::fromUtf8(s.verdict)) << s.box << " " << s.typed;
    }
    // The mass keeps two decimals: a third is refused, never rounded into the document.
    prompter.told.clear();
    type(QStringLiteral("syong1"), QStringLiteral("12.375"));
    EXPECT_EQ(stored("syong1").toDouble(), 12.38);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("소수점 아래는 2자리까지 입력할 수 있습니다 (입력한 값 12.375)")))
        << prompter.told.first().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("시료질량1")), QStringLiteral("11.080"));
    // Specimen 2 holds no sample: it shows no results, and the means are specimen 1's (not
    // halved by the specimen not measured), on the screen, in the store the coarse summary
    // reads, and on the certificate.
    EXPECT_EQ(labelText(QStringLiteral("시료질량2")), QString());
    EXPECT_EQ(labelText(QStringLiteral("실적율평균")), QStringLiteral("  42.6"));
    EXPECT_EQ(labelText(QStringLiteral("단위용적평균")), QStringLiteral("  1108"));
    EXPECT_EQ(stored("SILJUK1").toDouble(), 1108.0);
    EXPECT_EQ(stored("SILJUK2").toDouble(), 0.0);
    EXPECT_EQ(stored("SILPAN").toDouble(), 1108.0);
    EXPECT_EQ(stored("IPAN").toDouble(), 42.6);
    EXPECT_FALSE(f.table().hasPending());
    const QString text = printedCertificate(QStringLiteral("IPTEST.json"));
    for (const char *want : {"= m / V X 1000 1108 1108", "* 100 42.6 42.6"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();

    // A mass takes no sign, and the empty container is never heavier than the filled one: both
    // are refused and the stored mass stays.
    for (const char *typed : {"-2", "13"}) {
        prompter.told.clear();
        type(QStringLiteral("yong1"), QString::fromUtf8(typed));
        EXPECT_EQ(stored("yong1").toDouble(), 1.3) << typed;
        EXPECT_EQ(prompter.told.size(), 1) << typed;
    }
    EXPECT_EQ(prompter.told.first(), QStringLiteral("용기의 질량 X1 13 kg 이 시료 + 용기 질량 X1 12.38 kg 보다 큽니다."));
}

TEST_F(IptestFormTest, ANewDocumentWithoutReadingsShowsNoVerdict)
{
    IptestForm &f = openForm<IptestForm>();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    ASSERT_TRUE(f.table().onRow());
    EXPECT_EQ(labelText(QStringLiteral("판정")), QString());
    EXPECT_TRUE(pv().var(QStringLiteral("TTP")).text().isEmpty());
    // One reading is no measurement: the verdict waits for both specimens, and then a blank
    // limit judges nothing.
    type(QStringLiteral("ondo"), QStringLiteral("10"));
    EXPECT_EQ(labelText(QStringLiteral("판정")), QString());
    for (const auto &[box, typed] : {std::pair{"syong1", "16.25"}, {"yong1", "1.3"}, {"t3", "2.60"}, {"ondo1", "10"},
                                     {"syong2", "16.6"}, {"yong2", "1.3"}, {"t6", "2.65"}})
        type(QString::fromUtf8(box), QString::fromUtf8(typed));
    EXPECT_EQ(labelText(QStringLiteral("판정")), QStringLiteral("기준없음"));
    type(QStringLiteral("ip"), QStringLiteral("55"));
    EXPECT_EQ(labelText(QStringLiteral("판정")), QStringLiteral("합  격"));
}

// A document without a limit shows its box blank and "기준없음", and its certificate (also
// the page behind the coarse summary) prints no "0.0" before "이상".
TEST_F(IptestFormTest, ABlankLimitShowsAndPrintsBlank)
{
    addIptest(kDoc, 0.0);
    openForm<IptestForm>();
    EXPECT_EQ(shown(QStringLiteral("ip")), QString());
    EXPECT_EQ(labelText(QStringLiteral("판정")), QStringLiteral("기준없음"));
    const QString text = printedCertificate(QStringLiteral("IPTEST.json"));
    EXPECT_TRUE(text.contains(dense("* 100 57.5 57.7 57.6 3) 기 준 치 (%) 이상 판 정 기준없음"))) << text.toStdString();
    EXPECT_FALSE(text.contains(dense("0.0 이상"))) << text.toStdString();
}

TEST_F(IptestFormTest, TheCoarseGroupFormOpensItAndTheCertificatePrints)
{
    addIptest(kDoc);
    installAggregateForms();
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("인수검사1"));
    ASSERT_TRUE(group);
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("실적율"))
            b->click();
    QPointer<IptestForm> opened = qobject_cast<IptestForm *>(pv().form_name.object());
    ASSERT_TRUE(opened);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("IPTEST"));
    opened->close();
    delete opened.data();
    delete group.data();

    openForm<IptestForm>();
    const QString text = printedCertificate(QStringLiteral("IPTEST.json"));
    for (const char *want :
         {"굵은골재 입자모양 판정 실적률 시험 성적서", "2026122601", "한빛건설", "ⓐ 용기의 용적 (L) 10.000 10.000",
          "ⓓ 용기 안의 시료의 질량 (m) = ⓑ - ⓒ 14.950 15.300", "= m / V X 1000 1495 1530 1513",
          "1) 시료의 절대건조밀도 (P) 2.60 2.65", "* 100 57.5 57.7 57.6", "3) 기 준 치 (%) 55.0 이상", "판 정 합 격"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
}

}  // namespace
