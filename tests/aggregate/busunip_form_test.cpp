// The crushed-sand particle-shape form `busunip` driven offscreen: the worked specimen, the
// temperature fall-back and the water look-up stored with the document, the optional second
// specimen, the limit texts, clicks on the computed labels, the group form's button and
// the certificate.
//
// Worked specimen (busunip_calc_test.cpp): 2.000 - 1.000 = 1.000 kg of water at 20.0 °C
// (0.99821) -> factor 0.9982, (2.650 - 1.000) x 0.9982 = 1.647, / 2.60 x 100 = 63.346.
#include "aggregate/BusunipForm.h"
#include "aggregate/aggregate_forms.h"
#include "aggregate/water_density_table.h"
#include "platform/text/number_text.h"
#include "property_fixture.h"
#include "shell/group_forms.h"

#include <QPointer>

using namespace vmz;
using namespace vmz::aggregate;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

class BusunipFormTest : public aggregate::test::PropertyFormTest {
protected:
    BusunipFormTest() { ensureBusunipTable(fx.kdbf()); }

    void addBusunip(const QString &docuno, QList<QPair<QString, QVariant>> more = {})
    {
        QList<QPair<QString, QVariant>> v = {
            {"docuno", docuno}, {"agg", QStringLiteral("부순모래")}, {"nap", QStringLiteral("한빛건설")},
            {"chae", QStringLiteral("제2공장")}, {"cwwt1", 2.0}, {"cwt1", 1.0}, {"w_on1", 20.0}, {"gcsw1", 2.65},
            {"aa2", 2.60}, {"wunit2", 0.5}, {"ubi", QStringLiteral("1.60")}, {"sbi", QStringLiteral("53")},
            {"fbi", QStringLiteral("검정 2026.12")}};
        v += more;
        addRow(QStringLiteral("busunip"), v);
    }
    QVariant stored(const char *field) const { return PropertyFormTest::stored(QStringLiteral("busunip"), field, kDoc); }
};

TEST_F(BusunipFormTest, TheWorkedSpecimenWithoutASecondOne)
{
    addBusunip(kDoc);
    BusunipForm &f = openForm<BusunipForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("입자모양판정"));
    EXPECT_EQ(f.titleText(), QStringLiteral("부순모래입자모양실적율"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("BUSUNIP"));

    const struct {
        const char *name, *text;
    } labels[] = {{"물무게1", " 1.000"}, {"용기계수1", " 0.9982"}, {"단위중량1", " 1.647"}, {"실적율1", "63.3"},
                  // The second specimen was not weighed: it shows no result.
                  {"물무게2", ""}, {"용기계수2", ""}, {"단위중량2", ""}, {"실적율2", ""},
                  {"단위중량평균", " 1.647"}, {"실적평균", "63.3"},
                  // The verdicts show as the certificate prints them.
                  {"단위중량판정", "합  격"}, {"실적판정", "합  격"}};
    for (const auto &l : labels)
        EXPECT_EQ(labelText(QString::fromUtf8(l.name)), QString::fromUtf8(l.text)) << l.name;
    EXPECT_EQ(shown(QStringLiteral("물단위1")), QStringLiteral("0.99821"));
    EXPECT_EQ(shown(QStringLiteral("용기계수비고")), QStringLiteral("검정 2026.12"));

    EXPECT_EQ(pv().var(QStringLiteral("p8")).number(), 1.647);
    EXPECT_EQ(text::roundHalfAway(pv().var(QStringLiteral("p10")).number(), 3), 63.346);
    EXPECT_EQ(pv().var(QStringLiteral("v_G3")).number(), 0.9982);
    // No second specimen: its temperature became 20 and its water unit mass follows it, as
    // the first one's does (the screen shows both side by side); p4 is the mean of 20 and 20.
    EXPECT_EQ(stored("w_on2").toDouble(), 20.0);
    EXPECT_EQ(stored("wunit2").toDouble(), 0.99821);
    EXPECT_EQ(stored("wunit1").toDouble(), 0.99821);
    EXPECT_EQ(shown(QStringLiteral("물단위2")), QStringLiteral("0.99821"));
    EXPECT_EQ(pv().var(QStringLiteral("p4")).number(), 20.0);
    EXPECT_DOUBLE_EQ(pv().var(QStringLiteral("p5")).number(), 0.99821);
    EXPECT_EQ(pv().var(QStringLiteral("P_U")).text(), QStringLiteral("합  격"));
    EXPECT_EQ(pv().var(QStringLiteral("P_S")).text(), QStringLiteral("합  격"));
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(errorLogs(), 0);

    // The limits are kept as texts and take a number (the solid volume's at most 100): a
    // word typed with it, a sign or a share above 100 is refused and the stored limit stays.
    for (const char *refused : {"63.4 이상", "-53", "120"}) {
        prompter.told.clear();
        type(QStringLiteral("실적비고"), QString::fromUtf8(refused));
        EXPECT_EQ(stored("sbi").toString().trimmed(), QStringLiteral("53")) << refused;
        EXPECT_EQ(prompter.told.size(), 1) << refused;
    }
    type(QStringLiteral("실적비고"), QStringLiteral("63.4"));
    EXPECT_EQ(stored("sbi").toString().trimmed(), QStringLiteral("63.4"));
    EXPECT_EQ(pv().var(QStringLiteral("P_S")).text(), QStringLiteral("불합격"));
    EXPECT_EQ(labelText(QStringLiteral("실적판정")), QStringLiteral("불합격"));
    type(QStringLiteral("단위중량비고"), QStringLiteral("1.647"));
    EXPECT_EQ(pv().var(QStringLiteral("P_U")).text(), QStringLiteral("합  격")) << "equal passes";

    // Closing releases the print values and the water table.
    f.close();
    EXPECT_FALSE(pv().var(QStringLiteral("p10")).isSet());
    EXPECT_FALSE(shell::session().isOpen(kWaterDensitySlot));
}

TEST_F(BusunipFormTest, TemperaturesOutsideTheTableAreRefusedAndTheWaterIsLookedUpAgain)
{
    addBusunip(kDoc, {{"cwwt2", 2.1}, {"cwt2", 1.1}, {"w_on2", 21.0}, {"gcsw2", 2.7}, {"bb2", 2.58}});
    openForm<BusunipForm>();
    const struct {
        const char *box, *typed;
        const char *field;
        double temperature;
        const char *waterBox, *water;
        const char *told;  // the refusal, "" for a temperature taken
    } cases[] = {
        {"물온도1", "4", "w_on1", 4.0, "물단위1", "0.99997", ""},
        {"물온도1", "30", "w_on1", 30.0, "물단위1", "0.99565", ""},
        // A temperature the water density table does not hold is the user's mistake to
        // mend: refused, and the stored one stays.
        {"물온도1", "3.9", "w_on1", 30.0, "물단위1", "0.99565",
         "물의 온도 1회: 물의 온도 3.9 ℃ 은(는) 물의 밀도표 범위(4 ~ 30 ℃) 밖입니다."},
        {"물온도1", "30.1", "w_on1", 30.0, "물단위1", "0.99565",
         "물의 온도 1회: 물의 온도 30.1 ℃ 은(는) 물의 밀도표 범위(4 ~ 30 ℃) 밖입니다."},
        {"물온도2", "4", "w_on2", 4.0, "물단위2", "0.99997", ""},
        {"물온도2", "47.5", "w_on2", 4.0, "물단위2", "0.99997",
         "물의 온도 2회: 물의 온도 47.5 ℃ 은(는) 물의 밀도표 범위(4 ~ 30 ℃) 밖입니다."},
        // An emptied temperature is the table's 20 ℃.
        {"물온도1", "", "w_on1", 20.0, "물단위1", "0.99821", ""},
    };
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(stored(c.field).toDouble(), c.temperature) << c.box << " " << c.typed;
        EXPECT_EQ(shown(QString::fromUtf8(c.waterBox)), QString::fromUtf8(c.water)) << c.box << " " << c.typed;
        EXPECT_EQ(prompter.told, *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList()) << c.box << " " << c.typed;
    }
    // The water's unit mass is the table's for the temperature: its box takes no typing and
    // Tab passes it by.
    for (const char *box : {"물단위1", "물단위2"}) {
        EXPECT_TRUE(edit(QString::fromUtf8(box))->isReadOnly()) << box;
        EXPECT_FALSE(edit(QString::fromUtf8(box))->focusPolicy() & Qt::TabFocus) << box;
    }
    type(QStringLiteral("물단위2"), QStringLiteral("0.9"));
    EXPECT_EQ(stored("wunit2").toDouble(), 0.99997);
    // Two specimens: each mean is the plain mean of its pair. Specimen 2: 1.000 kg of water
    // at 0.99997 -> 1.0000, (2.7 - 1.1) x 1 = 1.600, / 2.58 x 100 = 62.0.
    EXPECT_EQ(labelText(QStringLiteral("단위중량2")), QStringLiteral(" 1.600"));
    EXPECT_EQ(labelText(QStringLiteral("단위중량평균")), QStringLiteral(" 1.624"));  // (1.647 + 1.600) / 2 = 1.6235
    EXPECT_EQ(labelText(QStringLiteral("실적율2")), QStringLiteral("62.0"));
}

TEST_F(BusunipFormTest, AClickOnAComputedLabelRecomputes)
{
    addBusunip(kDoc);
    BusunipForm &f = openForm<BusunipForm>();
    f.table().setValue(u"gcsw1", 2.7);  // a reading changed without a recompute
    QTest::mouseClick(f.label(QStringLiteral("실적평균")), Qt::LeftButton);
    // (2.7 - 1.0) x 0.9982 = 1.69694 -> 1.697
    EXPECT_EQ(labelText(QStringLiteral("단위중량1")), QStringLiteral(" 1.697"));
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(stored("gcsw1").toDouble(), 2.7);
}

TEST_F(BusunipFormTest, MassesAreInKilogramsAndGramsOrAContainerHeavierEmptyAreRefused)
{
    addBusunip(kDoc);
    openForm<BusunipForm>();
    QStringList captions;
    for (const QLabel *l : form->findChildren<QLabel *>())
        captions << l->text();
    for (const char *caption : {"1.용기를 채운 물의질량 (kg)", "2.용기의 질량 (kg)", "1.용기를 포함한 시료의 질량 (kg)"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;

    const struct {
        const char *box, *typed, *field;
        double kept;
        const char *told;  // "" for a refusal by the box's picture, which names the box itself
    } cases[] = {
        {"용기물무게1", "2000", "cwwt1", 2.0, ""},  // grams typed: wider than the picture 99.999
        {"시료무게1", "2650", "gcsw1", 2.65, ""},
        {"용기무게1", "2.5", "cwt1", 1.0, "용기의 질량 1회 2.5 kg 이 용기를 채운 물의질량 1회 2.000 kg 보다 큽니다."},
        {"시료무게1", "0.8", "gcsw1", 2.65, "용기의 질량 1회 1.000 kg 이 용기를 포함한 시료의 질량 1회 0.8 kg 보다 큽니다."},
    };
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(stored(c.field).toDouble(), c.kept) << c.box << " " << c.typed;
        ASSERT_EQ(prompter.told.size(), 1) << c.box << " " << c.typed;
        if (*c.told)
            EXPECT_EQ(prompter.told.first(), QString::fromUtf8(c.told));
    }
    EXPECT_EQ(labelText(QStringLiteral("실적평균")), QStringLiteral("63.3"));  // the 실적률 of 2.65 kg, not of grams
}

TEST_F(BusunipFormTest, TheFineGroupFormOpensItAndTheCertificatePrints)
{
    addBusunip(kDoc);
    installAggregateForms();
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("인수검사"));
    ASSERT_TRUE(group);
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("입자모양판정"))
            b->click();
    QPointer<BusunipForm> opened = qobject_cast<BusunipForm *>(pv().form_name.object());
    ASSERT_TRUE(opened);
    opened->close();
    delete opened.data();
    delete group.data();

    openForm<BusunipForm>();
    const QString text = printedCertificate(QStringLiteral("BUSUNIP.json"));
    for (const char *want : {"부순모래 입자모양 판정 실적율 시험 성적서", "2026122601", "한빛건설", "제2공장",
                             "1.용기를 채운 물의질량 (kg) 2.000", "3.물의 질량 (kg) 1.000 1.000",
                             "6.용기의 계수 (1/L) 0.9982 0.9982 검정 2026.12", "2.단위용적질량 (kg/L) 1.647 1.647 1.60",
                             "2.입자모양판정 실적율 (%) 63.3 63.3 53",
                             "단위용적질량 판정 합 격", "입자모양판정 실적율 판정 합 격"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
}

}  // namespace
