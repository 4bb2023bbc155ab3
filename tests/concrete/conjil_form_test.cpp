// The chloride form `conjil` driven offscreen: the usual limit at opening, the mix's unit
// water and slump (a typed slump kept), both methods and their verdicts as the user types,
// the print-method tick with its page and caption, and the certificate of each method.
#include "concrete/ConjilForm.h"
#include "concrete_fixture.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTableView>

using namespace vmz;
using namespace vmz::concrete;
using shell::pv;

namespace {

// Checks one recompute from three sides: the fields stored in the `conjil` row, the print
// variables in `pv()` and the labels on the screen. The fixture lays down the table and a mix with
// 175 of unit water. Each test then adds its rows, opens the form and types into named boxes. Rows
// have to be added before `openForm`, because opening already fills in limit and slump and
// computes the first results.
const QString kDoc = QStringLiteral("2026122602");
const char *const kPass = "합  격";

// Shared ground of the tests: one mix, a row builder whose defaults give a complete first
// titration run, and short readers for stored fields and print variables.
class ConjilFormTest : public concrete::test::ConcreteFormTest {
protected:
    // The table has to exist before `addConjil` can append to it. The mix is number 5, the `sno`
    // of the default row; its third water of 30 would make 205 if it were counted, so a result
    // based on 175 shows that it is left out.
    ConjilFormTest()
    {
        ensureConjilTable(fx.kdbf());
        // W = 170 + 5 (the third water is not counted)
        addMix("1", 5, {{"water", 170.0}, {"water2", 5.0}, {"water3", 30.0}, {"slmp", 150.0}});
    }

    // The defaults fill only the first titration run (chk1 to chk5) and leave the limit, the
    // slump, the second run and the ion readings empty, so a test adds just what it is about.
    void addConjil(const QString &docuno, QList<QPair<QString, QVariant>> more = {})
    {
        QList<QPair<QString, QVariant>> v = {{"docuno", docuno},
                                             {"nap", QStringLiteral("한빛건설")},
                                             {"msx", QStringLiteral("001")},
                                             {"sno", 5.0},
                                             {"type", QStringLiteral("25-  24-150")},
                                             {"chk1", 5.2},
                                             {"chk2", 0.2},
                                             {"chk3", 1.0},
                                             {"chk4", 10.0},
                                             {"chk5", 0.5},
                                             {"use_chk", true}};
        // An override such as `use_chk` false comes as a second pair after the default of the same
        // field, so it wins only while the pairs are written in list order.
        v += more;
        addRow(QStringLiteral("conjil"), v);
    }
    // Reads the saved row, not the form's buffer, so a change still waiting for a save does not
    // show here. The base method needs its qualifier because this one hides it by name.
    QVariant stored(const QString &field, const QString &docuno = kDoc) const
    {
        return PropertyFormTest::stored(QStringLiteral("conjil"), field, docuno);
    }
    QString var(const char *name) const { return pv().var(QString::fromUtf8(name)).text(); }
};

// Two documents are added so that the opening can be seen to touch only the last one, which is the
// one the form shows.
TEST_F(ConjilFormTest, OpeningTakesTheUsualLimitAndTheMixsWaterAndSlump)
{
    addConjil(QStringLiteral("2026122601"));
    addConjil(kDoc);
    ConjilForm &f = openForm<ConjilForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("conc염화"));
    EXPECT_EQ(f.titleText(), QStringLiteral("콘크리트염화물시험"));
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("001"));
    EXPECT_EQ(pv().ssno.number(), 5.0);
    EXPECT_EQ(stored("gicl").toDouble(), 0.3);
    EXPECT_EQ(stored("gicl", QStringLiteral("2026122601")).toDouble(), 0.0) << "only the document shown at opening";
    EXPECT_EQ(labelText(QStringLiteral("단위수량")), QStringLiteral("175.0"));
    EXPECT_EQ(pv().var(QStringLiteral("wat")).number(), 175.0);
    // The row was added without a slump, so the 150 can only come from the mix's `slmp`.
    EXPECT_EQ(stored("csl").toDouble(), 150.0);
    // Q 250, C = 250 x 175 / 10^6 = 0.04375
    EXPECT_EQ(pv().var(QStringLiteral("yum1")).number(), 250.0);
    // Run one: (5.2 - 0.2) x 1.0 x 0.5 / 10 gives 0.25, held as 250, and 0.04375 is stored rounded
    // to 0.044. With no second run the mean equals it.
    EXPECT_EQ(stored("chk6").toDouble(), 0.044);
    EXPECT_EQ(stored("ave").toDouble(), 0.044);
    EXPECT_EQ(var("pa1"), QString::fromUtf8(kPass));
    EXPECT_EQ(var("pa2").trimmed(), QString()) << "no ion reading: no verdict";
    // The screen shows the verdicts the report prints.
    EXPECT_EQ(labelText(QStringLiteral("적정판정")), QString::fromUtf8(kPass));
    EXPECT_EQ(labelText(QStringLiteral("이온판정")), QString());
    EXPECT_EQ(errorLogs(), 0);

    // A typed measured slump stays through the next recompute.
    type(QStringLiteral("슬럼프"), QStringLiteral("180"));
    // The value is the one already there; typing it only sets off another recompute, which must
    // not put the mix's 150 back over the typed 180.
    type(QStringLiteral("chk5"), QStringLiteral("0.5"));
    EXPECT_EQ(stored("csl").toDouble(), 180.0);
}

// The steps build on each other: every line types one box on top of what the lines before it left,
// so their order is part of the expected numbers.
TEST_F(ConjilFormTest, BothMethodsAsTheUserTypes)
{
    addConjil(kDoc, {{"gicl", 0.3}});
    openForm<ConjilForm>();
    const struct {
        const char *box, *typed;
        // Expected `chk12`, `ave` and `ave1`. The titration mean is taken from the rounded runs:
        // (0.044 + 0.053) / 2 = 0.0485, stored as 0.049. From the unrounded 0.04375 and 0.0525 it
        // would be 0.048, and the step with limit 0.048 would pass instead of failing.
        double c2, ave, ave1;
        // The ion verdict does not follow the limit box: 0.175 still passes while that box holds
        // 0.048. A mean of 0.263 passes and 0.35 fails, in line with the 0.3 the certificate
        // prints.
        const char *pa1, *pa2;
    } steps[] = {
        {"chk7", "6.2", 0, 0.044, 0, kPass, ""},
        {"chk8", "0.2", 0, 0.044, 0, kPass, ""},
        {"chk9", "1", 0, 0.044, 0, kPass, ""},  // V still 0: the first run alone
        {"chk10", "10", 0, 0.022, 0, kPass, ""},  // complete with a factor of 0: a run of 0
        {"chk11", "0.5", 0.053, 0.049, 0, kPass, ""},
        {"CI기준치", "0.048", 0.053, 0.049, 0, "불합격", ""},
        {"cl1", "0.1", 0.053, 0.049, 0.175, "불합격", kPass},
        {"cl3", "0.2", 0.053, 0.049, 0.263, "불합격", kPass},  // (0.175 + 0.35) / 2
        {"cl3", "0", 0.053, 0.049, 0.175, "불합격", kPass},
        {"cl2", "0.2", 0.053, 0.049, 0.263, "불합격", kPass},
        {"cl4", "0.3", 0.053, 0.049, 0.35, "불합격", "불합격"},  // 1.05 over 3
    };
    // An ion reading of 0 counts as not taken. After cl3 goes back to 0 the mean is 0.175 again,
    // not half of it.
    for (const auto &s : steps) {
        type(QString::fromUtf8(s.box), QString::fromUtf8(s.typed));
        const std::string at = std::string(s.box) + " " + s.typed;
        EXPECT_EQ(stored("chk12").toDouble(), s.c2) << at;
        EXPECT_EQ(stored("ave").toDouble(), s.ave) << at;
        EXPECT_EQ(stored("ave1").toDouble(), s.ave1) << at;
        EXPECT_EQ(var("pa1"), QString::fromUtf8(s.pa1)) << at;
        EXPECT_EQ(var("pa2").trimmed(), QString::fromUtf8(s.pa2)) << at;
        EXPECT_EQ(labelText(QStringLiteral("적정판정")), QString::fromUtf8(s.pa1)) << at;
        EXPECT_EQ(labelText(QStringLiteral("이온판정")), QString::fromUtf8(s.pa2)) << at;
    }
    // Reading 0.3 % of 175 water: 0.3 x 175 / 100 = 0.525.
    EXPECT_EQ(shown(QStringLiteral("cl14")), QStringLiteral("0.525"));
    // Run two: (6.2 - 0.2) x 1 x 0.5 / 10 gives 0.3, held as 300.
    EXPECT_EQ(pv().var(QStringLiteral("yum2")).number(), 300.0);
    // The computed boxes are the recompute's: they take no typing.
    for (const char *computed : {"chk6", "chk12", "ave", "cl11", "cl14", "ave1"})
        EXPECT_TRUE(edit(QString::fromUtf8(computed))->isReadOnly()) << computed;
    EXPECT_EQ(errorLogs(), 0);

    // A blank limit judges nothing and says so.
    type(QStringLiteral("CI기준치"), QStringLiteral("0"));
    // A limit of 0 means that none is set, so the verdict becomes its own word rather than a fail
    // of 0.049 against 0.
    EXPECT_EQ(labelText(QStringLiteral("적정판정")), QStringLiteral("기준없음"));
    EXPECT_EQ(var("pa1"), QStringLiteral("기준없음"));
}

// What a reading cannot be is refused naming its box, and a blank-test volume above the
// titration's own is refused naming both; nothing refused is written.
TEST_F(ConjilFormTest, ASignedReadingAndABlankAboveItsTitrationAreRefused)
{
    // The row starts with a fourth ion reading so that the refused -0.3 has a stored 0.3 to leave
    // in place.
    addConjil(kDoc, {{"gicl", 0.3}, {"cl4", 0.3}});
    openForm<ConjilForm>();
    // `told` is the whole message. The volume pair is tried from both sides, 6 over 5.2 and 0.1
    // under 0.2, and the message begins with the box that was typed.
    const struct {
        const char *box, *typed, *field;
        double stored;
        const char *told;
    } cases[] = {
        {"cl4", "-0.3", "cl4", 0.3, "염화물 이온량 (%) 4 회: 음수는 입력할 수 없습니다 (입력한 값 -0.3)."},
        {"chk2", "6", "chk2", 0.2, "B 바탕시험 적정량 측정치1 6.0000 ㎖ 이 A 적정 소비량 측정치1 5.2000 ㎖ 보다 큽니다."},
        {"chk1", "0.1", "chk1", 5.2, "A 적정 소비량 측정치1 0.1000 ㎖ 이 B 바탕시험 적정량 측정치1 0.2000 ㎖ 보다 작습니다."},
        {"chk3", "-1", "chk3", 1.0, "F:0.0141N 질산은 용액의 농도계수 측정치1: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
    };
    for (const auto &c : cases) {
        // Emptied for each case, so that comparing with a list of one also proves that no second
        // message came.
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
        EXPECT_EQ(stored(QString::fromUtf8(c.field)).toDouble(), c.stored) << c.box;
    }
    // The refused values must not have reached the computation either: the verdict is still that
    // of 0.044 against 0.3.
    EXPECT_EQ(labelText(QStringLiteral("적정판정")), QString::fromUtf8(kPass));
    const QString text = printedCertificate(QStringLiteral("CONJIL.json"));
    for (const char *want : {"5.2000", "0.2000", "0.044"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(dense("6.0000")));
}

TEST_F(ConjilFormTest, ThePrintMethodTickSwitchesPageCaptionAndDocument)
{
    addConjil(QStringLiteral("2026122601"), {{"use_chk", false}});
    addConjil(kDoc);
    ConjilForm &f = openForm<ConjilForm>();
    auto *tick = f.findChild<QCheckBox *>(QStringLiteral("인쇄방법"));
    auto *pages = f.findChild<QTabWidget *>(QStringLiteral("페이지"));
    // Both pointers are used without a check below, so a missing widget has to end the test here.
    ASSERT_NE(tick, nullptr);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("질산은적정법시험"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("이온전극법시험"));
    EXPECT_TRUE(tick->isChecked());
    EXPECT_EQ(tick->text(), QStringLiteral("질산은시험인쇄"));
    EXPECT_EQ(pages->currentIndex(), 0);

    tick->click();
    EXPECT_EQ(tick->text(), QStringLiteral("이온전극측정시험인쇄"));
    EXPECT_EQ(pages->currentIndex(), 1);
    // The click changes only the form's buffer; the database keeps the old value until something
    // saves, here the typing into `gigi`.
    EXPECT_FALSE(f.table().value(u"use_chk").toBool());
    EXPECT_TRUE(stored("use_chk").toBool()) << "saved with the next save";
    type(QStringLiteral("gigi"), QStringLiteral("CL-200"));
    EXPECT_FALSE(stored("use_chk").toBool());

    tick->click();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(tick->text(), QStringLiteral("질산은시험인쇄"));
    // Another document shows its own method.
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    // Moving to row 0 has to save the tick changed just before and then set tick, caption and page
    // from the row arrived at, which was added with `use_chk` false.
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), QStringLiteral("2026122601"));
    EXPECT_FALSE(tick->isChecked());
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(tick->text(), QStringLiteral("이온전극측정시험인쇄"));
    EXPECT_TRUE(stored("use_chk").toBool()) << "the changed document was saved before leaving it";
}

TEST_F(ConjilFormTest, TheGroupFormOpensItAndEachMethodPrintsItsBlock)
{
    // Both methods have readings, so a block absent from the print is left out because of the tick
    // and not for want of data.
    addConjil(kDoc, {{"gicl", 0.3}, {"man", QStringLiteral("김시험")}, {"gigi", QStringLiteral("CL-200")},
                     {"cl1", 0.1}, {"cl2", 0.2}, {"ti1", QStringLiteral("10:05")}});
    opensFromGroupForm<ConjilForm>("중간검사", "콘크리트염화물함유량", "CONJIL");

    ConjilForm &f = openForm<ConjilForm>();
    const QString titration = printedCertificate(QStringLiteral("CONJIL.json"));
    for (const char *want : {"콘크리트 염화물 함유량 시험성적서", "2026122602", "25-24-150", "김시험", "175.0", "150",
                             "질산은 적정법 시험", "5.2000", "0.2000", "250.000", "0.044", "0.30", "합 격"})
        EXPECT_TRUE(titration.contains(dense(want))) << want << "\n" << titration.toStdString();
    for (const char *absent : {"이온 전극법 시험", "CL-200", "10:05"})
        EXPECT_FALSE(titration.contains(dense(absent))) << absent;

    // Printed straight after the click with no typing between, so the print has to follow the tick
    // as it stands on the screen.
    f.findChild<QCheckBox *>(QStringLiteral("인쇄방법"))->click();
    const QString ion = printedCertificate(QStringLiteral("CONJIL.json"));
    // 0.175 and 0.35: the mean 0.263
    for (const char *want : {"이온 전극법 시험", "CL-200", "10:05", "0.100", "0.175", "0.350", "0.263", "0.3 ㎏/㎥ 이하", "합 격"})
        EXPECT_TRUE(ion.contains(dense(want))) << want << "\n" << ion.toStdString();
    for (const char *absent : {"질산은 적정법 시험", "5.2000", "250.000"})
        EXPECT_FALSE(ion.contains(dense(absent))) << absent;
}

}  // namespace
