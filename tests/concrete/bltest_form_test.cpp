// The bleeding form `bltest` driven offscreen: the worked example with the mix block, the
// missing-mix notice in the status bar, refusals of what a box cannot hold and of a container
// heavier than its sample, boxes that run no recompute, a document filled from the day's shipments, the group form's button and the
// certificate.
#include "../documents/shipment_fixtures.h"
#include "concrete/BltestForm.h"
#include "concrete_fixture.h"
#include "documents/ShipmentGrid.h"
#include "documents/ShipmentPage.h"
#include "shell/status_notice.h"


using namespace vmz;
using namespace vmz::concrete;
using shell::pv;

namespace {

// The number a row gets when addBltest() is given no other docuno, and the one stored() below
// looks for.
const QString kDoc = QStringLiteral("2026122601");
const QString kNoMix = QStringLiteral("해당 배합자료가 없습니다!");

// Sets up one bleeding row and one mix for the tests. The mix goes in with the constructor, the
// row through addBltest(), so that a test can change fields of the row before the form opens on
// it.
class BltestFormTest : public concrete::test::ConcreteFormTest {
protected:
    // The table has to exist before addBltest() can put a row in it. The row's sno of 3 finds this
    // mix. Water, cement and sand are split over several columns here so that the mix block's sums
    // can be told from any single column.
    BltestFormTest()
    {
        ensureBltestTable(fx.kdbf());
        addMix("1", 3, {{"wc", 48.25}, {"sa", 46.0}, {"water", 170.0}, {"water2", 5.0}, {"cement", 300.0},
                        {"cement2", 40.0}, {"cement5", 10.0}, {"sand", 500.0}, {"sand2", 300.0}, {"sand3", 20.0},
                        {"g25", 950.0}, {"g40", 12.0}, {"adm", 2.4}, {"adm1", 1.25}});
    }

    // The fields in `more` go after the defaults, so a field named again stands twice in the list
    // and the later value has to win. The test with sno 8 depends on that to miss the mix.
    void addBltest(QList<QPair<QString, QVariant>> more = {})
    {
        // The three readings add up to 47.5. Over l4 that is 47.5 / 490.9 = 0.0968, shown as
        // 0.097, and the masses give l3 = 35.60 − 9.25 = 26.35.
        QList<QPair<QString, QVariant>> v = {{"docuno", kDoc},
                                             {"msx", QStringLiteral("001")},
                                             {"sno", 3.0},
                                             {"type", QStringLiteral("25-24-150")},
                                             {"o1", QStringLiteral("12.0")},
                                             {"o2", QStringLiteral("15.5")},
                                             {"o3", QStringLiteral("20.0")},
                                             {"l4", 490.9},
                                             {"l1", 35.60},
                                             {"l2", 9.25}};
        v += more;
        addRow(QStringLiteral("bltest"), v);
    }
    // This one-argument form hides the base class's stored(), so the base has to be named here and
    // wherever another call passes the table itself.
    QVariant stored(const QString &field) const { return PropertyFormTest::stored(QStringLiteral("bltest"), field, kDoc); }
    // The texts g1 to g12 come back untrimmed, so comparisons also cover the leading blanks, as in
    // " 175".
    QStringList mixTexts() const
    {
        QStringList out;
        for (int i = 1; i <= 12; ++i)
            out << stored(QStringLiteral("g%1").arg(i)).toString();
        return out;
    }
};

TEST_F(BltestFormTest, TheWorkedExampleWithTheMixBlock)
{
    addBltest();
    BltestForm &f = openForm<BltestForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("블리딩시험"));
    EXPECT_EQ(f.titleText(), QStringLiteral("콘크리트 블리딩시험"));
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("001"));
    EXPECT_EQ(pv().ssno.number(), 3.0);
    EXPECT_TRUE(prompter.told.isEmpty());
    // v1 is the sum of the accumulated readings, 12.0 + 15.5 + 20.0.
    EXPECT_EQ(pv().var(QStringLiteral("v1")).number(), 47.5);
    EXPECT_EQ(labelText(QStringLiteral("블리딩양")), QStringLiteral(" 0.097"));
    EXPECT_EQ(pv().var(QStringLiteral("ll7")).text(), QStringLiteral(" 0.097"));
    EXPECT_EQ(labelText(QStringLiteral("시료중량")), QStringLiteral("26.35"));
    EXPECT_EQ(pv().var(QStringLiteral("ll3")).text(), QStringLiteral("26.35"));
    EXPECT_EQ(stored("l3").toDouble(), 26.35);
    EXPECT_EQ(labelText(QStringLiteral("블리딩양1")), QString());  // no reference given: no figure
    EXPECT_EQ(shown(QStringLiteral("기준누가량")), QString());     // nor a 0.00 for it
    // g1 and g2 are the first and last parts of the type 25-24-150. The sums are water 170 + 5 =
    // 175, cement 300 + 40 + 10 = 350 and sand 500 + 300 + 20 = 820; 48.25 is kept at one decimal
    // as 48.3.
    EXPECT_EQ(mixTexts(), (QStringList{"25", "150", " 4.5", "48.3", "46.0", " 175", " 350", " 820", " 950", "  12",
                                       "2.40", "1.25"}));
    // The boxes S, G1, G2, 혼화제1, 혼화제2 show the quantities their captions name.
    EXPECT_EQ(shown(QStringLiteral("s")), QStringLiteral(" 820"));
    EXPECT_EQ(shown(QStringLiteral("g1")), QStringLiteral(" 950"));
    EXPECT_EQ(shown(QStringLiteral("g2")), QStringLiteral("  12"));
    EXPECT_EQ(shown(QStringLiteral("ad1")), QStringLiteral("2.40"));
    EXPECT_EQ(shown(QStringLiteral("ad2")), QStringLiteral("1.25"));
    EXPECT_EQ(errorLogs(), 0);

    // The steps run in order on one open form, each starting from what the earlier ones left. The
    // reading 2.5 makes 50.0 / 490.9 = 0.102, the reference gives 49.09 / 490.9 = 0.100, and l2
    // 10.6 gives 35.60 − 10.6 = 25.00. A refused entry leaves all three figures as they were, and
    // an l4 of 0 blanks both quotients but not the sample mass.
    const struct {
        const char *box, *typed;
        const char *l7, *l71, *l3;
        const char *told;  // nullptr: taken
    } steps[] = {
        {"누가량16", "-2.5", " 0.097", "", "26.35", "누가량 360분: 음수는 입력할 수 없습니다 (입력한 값 -2.5)."},
        {"누가량16", "2.5", " 0.102", "", "26.35", nullptr},
        {"기준누가량", "49.09", " 0.102", " 0.100", "26.35", nullptr},
        {"l2", "40", " 0.102", " 0.100", "26.35", "용기의 질량 1회 40.00 ㎏ 이 시료와 용기의 질량 1회 35.60 ㎏ 보다 큽니다."},
        {"l1", "9", " 0.102", " 0.100", "26.35", "시료와 용기의 질량 1회 9.00 ㎏ 이 용기의 질량 1회 9.25 ㎏ 보다 작습니다."},
        {"l2", "10.6", " 0.102", " 0.100", "25.00", nullptr},
        {"l4", "0", "", "", "25.00", nullptr},
    };
    for (const auto &s : steps) {
        // Messages pile up in the prompter, so it is emptied before each step to tie a refusal to
        // the entry that caused it.
        prompter.told.clear();
        type(QString::fromUtf8(s.box), QString::fromUtf8(s.typed));
        const std::string at = std::string(s.box) + " " + s.typed;
        // The whole list is compared: a refusal has to give exactly one message and an accepted
        // entry none.
        EXPECT_EQ(prompter.told, s.told ? QStringList{QString::fromUtf8(s.told)} : QStringList()) << at;
        EXPECT_EQ(labelText(QStringLiteral("블리딩양")), QString::fromUtf8(s.l7)) << at;
        EXPECT_EQ(labelText(QStringLiteral("블리딩양1")), QString::fromUtf8(s.l71)) << at;
        EXPECT_EQ(labelText(QStringLiteral("시료중량")), QString::fromUtf8(s.l3)) << at;
    }
    // With l4 at 0 the label is blank, while the stored figure is 0.
    EXPECT_EQ(stored("l7").toDouble(), 0.0);
    // The last accepted value is stored; the refused 40 left no trace.
    EXPECT_EQ(stored("l2").toDouble(), 10.6);
    EXPECT_EQ(stored("o16").toString().trimmed(), QStringLiteral("2.5"));
    // The mix block is the mix's: shown, never typed.
    EXPECT_TRUE(edit(QStringLiteral("s"))->isReadOnly());
    EXPECT_EQ(stored("g8").toString(), QStringLiteral(" 820"));

    // The sample, the affiliation and the lot size wait for the next save.
    type(QStringLiteral("시료"), QStringLiteral("보통 25-24-150"));
    type(QStringLiteral("소속"), QStringLiteral("품질관리팀"));
    // Neither text has reached the table yet, which the empty stored si confirms. Typing the
    // temperature afterwards saves at once and carries both waiting texts with it.
    EXPECT_TRUE(f.table().hasPending());
    EXPECT_EQ(stored("si").toString().trimmed(), QString());
    type(QStringLiteral("기온"), QStringLiteral("21"));
    EXPECT_EQ(stored("si").toString().trimmed(), QStringLiteral("보통 25-24-150"));
    EXPECT_EQ(stored("so").toString().trimmed(), QStringLiteral("품질관리팀"));
    EXPECT_EQ(stored("t1").toDouble(), 21.0);
}

// A mix not found is said in the status bar, never in a box that every Tab would bring up.
TEST_F(BltestFormTest, AMixNotFoundIsSaidInTheStatusBar)
{
    // No mix has number 8, and the type has a blank-led slump that must come through as " 80".
    addBltest({{"sno", 8.0}, {"type", QStringLiteral("25-24- 80")}});
    // The notice is emptied first, so that the text found afterwards can only have been set while
    // the form opened.
    shell::statusNotice(QString());
    openForm<BltestForm>();
    EXPECT_EQ(shell::lastStatusNotice(), kNoMix);
    EXPECT_TRUE(prompter.told.isEmpty());
    // The first three texts do not need the mix and stay filled. The quantities fall to zeros,
    // each in its own width and decimals.
    EXPECT_EQ(mixTexts(), (QStringList{"25", " 80", " 4.5", " 0.0", " 0.0", "   0", "   0", "   0", "   0", "   0",
                                       "0.00", "0.00"}));
    EXPECT_EQ(labelText(QStringLiteral("블리딩양")), QStringLiteral(" 0.097")) << "the readings need no mix";
    // Emptied again to show that the recompute after a typed reading repeats the notice, not just
    // the opening of the form.
    shell::statusNotice(QString());
    type(QStringLiteral("누가량4"), QStringLiteral("1"));
    EXPECT_EQ(shell::lastStatusNotice(), kNoMix);
    EXPECT_TRUE(prompter.told.isEmpty());
    EXPECT_EQ(errorLogs(), 0);
}

TEST_F(BltestFormTest, TheShipmentPageWritesTheMixAndTheNumberOnly)
{
    vmz::test::PlantServer server{folder.file(QStringLiteral("plant.db"))};
    server.order("139", vmz::test::kShipDay, "01", "가건설", "A현장", "3", "25-24-150", 100, 400);
    // The server handle and the company code are set before the form opens, because the shipment
    // page is expected to hold its row by then.
    pv().nhnd = server.handle();
    pv().V_법인코드 = "139";
    // The row starts with another number, sno 0 and no type, so the values checked after the click
    // can only have come from the shipment.
    addBltest({{"docuno", QStringLiteral("2026122607")}, {"sno", 0.0}, {"type", QString()}});
    BltestForm &f = openForm<BltestForm>();
    auto *page = f.findChild<documents::ShipmentPage *>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->grid()->model()->rowCount(), 1);
    page->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    const auto rows = shell::session().fetch(QStringLiteral("SELECT docuno, sno, type, msx FROM bltest")).rows;
    // The click rewrites the open document, number included, and adds no second row.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString().trimmed(), QStringLiteral("2026122601"));
    EXPECT_EQ(rows[0][1].toDouble(), 3.0);
    EXPECT_EQ(rows[0][2].toString().trimmed(), QStringLiteral("25-24-150"));
    // The mix block follows at the next recompute.
    type(QStringLiteral("누가량4"), QStringLiteral("1"));
    EXPECT_EQ(PropertyFormTest::stored(QStringLiteral("bltest"), QStringLiteral("g9"), kDoc).toString(), QStringLiteral(" 950"));
}

TEST_F(BltestFormTest, TheGroupFormOpensItAndTheCertificatePrints)
{
    // gi_o supplies the reference: the certificate prints it at one decimal as 49.1 and its
    // quotient 49.09 / 490.9 as 0.100.
    addBltest({{"man", QStringLiteral("김시험")}, {"sanji", QStringLiteral("출하장")}, {"g13", 15.0},
               {"gi_o", 49.09}, {"t5", 21.5}});
    opensFromGroupForm<BltestForm>("중간검사", "블리딩 시험", "BLTEST");

    openForm<BltestForm>();
    const QString text = printedCertificate(QStringLiteral("BLTEST.json"));
    // Each text is looked for anywhere in the print, so the check covers presence, not position.
    // The sums 175, 350 and 820 show that the mix block was filled before printing.
    for (const char *want : {"콘크리트 블리딩 시험성적서", "2026122601", "25-24-150", "김시험", "출하장", "48.3", "46.0",
                             "175", "350", "820", "950", "2.40", "1.25", "15", "12.0", "15.5", "20.0", "360", "47.5",
                             "49.1", "35.60", "9.25", "26.35", "490.90", "0.097", "0.100", "21.5"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
}

}  // namespace
