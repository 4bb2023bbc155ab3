// The sludge concentration test `susu` driven offscreen: the worked example typed run by run,
// runs that cannot be divided, the hidden runs 3 and 4, and the certificate.
#include "family_form_test.h"
#include "documents/FieldChoice.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace vmz;
using namespace vmz::admixture_water;
using namespace vmz::admixture_water::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

// The worked example: W₁ 160 and B 350 in both runs.
QVariantMap example()
{
    return {{"docuno", kDoc},  {"pot1", 100.0}, {"sl1", 600.0},  {"sl2", 130.0},    {"pot2", 102.3},
            {"ssl1", 612.8},   {"ssl2", 133.9}, {"water1", 160.0}, {"water2", 160.0}, {"cem1", 350.0},
            {"cem2", 350.0},   {"gijun", 3.0},  {"jong", "회 수 수"}, {"bp1", "1호기"}, {"man", "김시험"}};
}

class SusuFormTest : public FamilyFormTest {
protected:
    SusuForm &open(const QVariantMap &doc)
    {
        fx.addDocument(QStringLiteral("susu"), doc);
        return fx.openWater<SusuForm>();
    }
    QString label(const QString &name) { return labelText(fx.water.get(), name).trimmed(); }
    // Every result label, in screen order.
    QStringList shown()
    {
        QStringList out;
        for (const char *name : {"건조후무게1", "슬러지수질량1", "농도", "고형량", "고형", "건조후무게2", "슬러지수질량2",
                                 "농도1", "고형량1", "고형1", "농평1", "고평1", "판정1"})
            out << label(QString::fromUtf8(name));
        return out;
    }
};

TEST_F(SusuFormTest, TheWorkedExampleTypedRunByRun)
{
    QVariantMap doc = example();
    for (const char *typed : {"pot2", "ssl1", "ssl2", "water2", "cem2"})
        doc.remove(QString::fromUtf8(typed));
    SusuForm &form = open(doc);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("회수수농도"));
    // Run 2 blank: nothing of it is shown; the means are run 1's alone, and judged.
    EXPECT_EQ(shown(), (QStringList{"30.0", "500.0", "5.8", "9.3", "2.7", "", "", "", "", "", "5.8", "2.7", "합  격"}));
    EXPECT_EQ(pv().var(QStringLiteral("s_pan1")).text(), QStringLiteral("합  격"));

    fx.type(form, QStringLiteral("pot2"), QStringLiteral("102.3"));
    fx.type(form, QStringLiteral("슬러지수무게1"), QStringLiteral("612.8"));
    fx.type(form, QStringLiteral("건조무게1"), QStringLiteral("133.9"));
    fx.type(form, QStringLiteral("water2"), QStringLiteral("160"));
    // No binder in run 2 yet: its P stays empty and the mean ratio is run 1's.
    EXPECT_EQ(shown(), (QStringList{"30.0", "500.0", "5.8", "9.3", "2.7", "31.6", "510.5", "6.0", "9.6", "", "5.9", "2.7",
                                    "합  격"}));
    fx.type(form, QStringLiteral("cem2"), QStringLiteral("350"));
    EXPECT_EQ(shown(), (QStringList{"30.0", "500.0", "5.8", "9.3", "2.7", "31.6", "510.5", "6.0", "9.6", "2.7", "5.9",
                                    "2.7", "합  격"}));
    EXPECT_DOUBLE_EQ(pv().var(QStringLiteral("GOP")).number(), 2.7);
    EXPECT_DOUBLE_EQ(pv().var(QStringLiteral("GOP1")).number(), 2.7);
    // A mean equal to the limit fails.
    fx.type(form, QStringLiteral("gijun"), QStringLiteral("2.7"));
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var(QStringLiteral("s_pan1")).text(), QStringLiteral("불합격"));
    // Nothing computed is stored.
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("susu"), kDoc, QStringLiteral("ssl2")).toDouble(), 133.9);
    EXPECT_EQ(form.table().definition().field(u"gop"), nullptr);
}

// The limit is a percentage of solids ("% 미만"): above 100 it is refused, the stored limit kept.
TEST_F(SusuFormTest, ALimitAboveAHundredPerCentIsRefused)
{
    SusuForm &form = open(example());
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("gijun"), QStringLiteral("150"));
    ASSERT_FALSE(fx.prompter.messages.isEmpty());
    EXPECT_EQ(fx.prompter.messages.last(),
              QStringLiteral("기준치 판정기준: 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150)."));
    form.s_save();
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("susu"), kDoc, QStringLiteral("gijun")).toDouble(), 3.0);
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("합  격")) << "judged against the stored limit";
    fx.type(form, QStringLiteral("gijun"), QStringLiteral("100"));
    form.s_save();
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("susu"), kDoc, QStringLiteral("gijun")).toDouble(), 100.0);
}

TEST_F(SusuFormTest, TheHiddenRunsChangeNothingShown)
{
    SusuForm &form = open(example());
    const QStringList before = shown();
    ASSERT_EQ(before.last(), QStringLiteral("합  격"));
    // Runs 3 and 4 have boxes nobody sees; their pair is judged on its own.
    auto *hidden = form.findChild<QLineEdit *>(QStringLiteral("pot3"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(pv().var(QStringLiteral("s_pan2")).text(), QStringLiteral("      "));
    form.table().setValue(u"pot3", 100.0);
    form.table().setValue(u"sl11", 600.0);
    form.table().setValue(u"sl22", 160.0);
    form.table().setValue(u"water3", 160.0);
    form.table().setValue(u"cem11", 350.0);
    form.table().setValue(u"pot4", 100.0);
    form.table().setValue(u"ssl11", 600.0);
    form.table().setValue(u"ssl22", 160.0);
    form.table().setValue(u"water4", 160.0);
    form.table().setValue(u"cem22", 350.0);
    form.화면계산표시();
    EXPECT_EQ(shown(), before);
    // 60 g in 500 g: 11.8 %, 18.9 kg, 5.4 % in both runs, above the limit.
    EXPECT_EQ(pv().var(QStringLiteral("s_pan2")).text(), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var(QStringLiteral("s_pan1")).text(), QStringLiteral("합  격"));
    // Kind and plant line recompute and store, changing no result.
    form.findChild<documents::FieldListBox *>(QStringLiteral("BP호기"))->choose(2);
    EXPECT_EQ(fx.stored(QStringLiteral("susu"), kDoc, QStringLiteral("bp1")).toString().trimmed(), QStringLiteral("1,2호기"));
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("susu"), kDoc, QStringLiteral("pot3")).toDouble(), 100.0);
    EXPECT_EQ(shown(), before);
}

TEST_F(SusuFormTest, NegativeConcentrationsAndABlankLimit)
{
    QVariantMap doc = example();
    doc[QStringLiteral("sl1")] = 1100.0;  // 30 g in 1000 g: 3.0 - 0.2
    doc[QStringLiteral("sl2")] = 101.0;   // 1 g in 1000 g: 0.1 - 0.2 = -0.1
    doc[QStringLiteral("gijun")] = 0.0;
    SusuForm &form = open(doc);
    // No limit typed: the mean is shown, the verdict says there is no limit.
    EXPECT_EQ(shown(), (QStringList{"1.0", "1000.0", "-0.1", "-0.2", "-0.1", "31.6", "510.5", "6.0", "9.6", "2.7", "3.0",
                                    "1.3", "기준없음"}));
    fx.type(form, QStringLiteral("cem1"), QStringLiteral("0"));
    EXPECT_EQ(label(QStringLiteral("고형")), QString());
    EXPECT_EQ(label(QStringLiteral("고형량")), QStringLiteral("-0.2"));
    // Run 1 has no solids ratio now: the mean is run 2's alone, judged as any mean.
    EXPECT_EQ(label(QStringLiteral("고평1")), QStringLiteral("2.7"));
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("기준없음"));
}

TEST_F(SusuFormTest, WeighingsThatContradictEachOtherAreRefusedNamingBothBoxes)
{
    const struct {
        const char *name;
        QVariantMap document;
        const char *box, *typed, *field;
        QStringList named;
    } cases[] = {
        {"dried container below the empty one", {{"pot1", 251.0}}, "건조무게", "240", "sl2",
         {"ⓐ 용기의 질량 (1회) 251.0 g", "ⓒ 건조 후 용기 + 슬러지 질량 (1회) 240 g"}},
        {"a container heavier than the dried one", {{"sl2", 240.0}}, "pot1", "251", "pot1",
         {"ⓐ 용기의 질량 (1회) 251 g", "ⓒ 건조 후 용기 + 슬러지 질량 (1회) 240.0 g"}},
        {"sludge water lighter than its container", {{"pot2", 102.3}}, "슬러지수무게1", "100", "ssl1",
         {"ⓐ 용기의 질량 (2회) 102.3 g", "ⓑ 용기 + 슬러지수 질량 (2회) 100 g"}},
        {"more left after drying than went in", {{"pot1", 100.0}, {"sl1", 600.0}}, "건조무게", "610", "sl2",
         {"ⓒ 건조 후 용기 + 슬러지 질량 (1회) 610 g", "ⓑ 용기 + 슬러지수 질량 (1회) 600.0 g"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap doc = c.document;
        doc.insert(QStringLiteral("docuno"), kDoc);
        doc.insert(QStringLiteral("gijun"), 3.0);
        fx.water.reset();
        SusuForm &form = open(doc);
        const QVariant before = fx.stored(QStringLiteral("susu"), kDoc, QString::fromUtf8(c.field));
        fx.type(form, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(fx.stored(QStringLiteral("susu"), kDoc, QString::fromUtf8(c.field)), before);
        EXPECT_FALSE(form.table().hasPending());
        ASSERT_FALSE(fx.prompter.messages.isEmpty());
        for (const QString &named : c.named)
            EXPECT_TRUE(fx.prompter.messages.last().contains(named))
                << named.toStdString() << " in: " << fx.prompter.messages.last().toStdString();
        // Nothing is judged on readings that cannot be.
        EXPECT_EQ(label(QStringLiteral("판정1")), QString());
        form.table().remove();
        form.s_save();
    }
}

TEST_F(SusuFormTest, AfterARangePrintTheFormShowsItsOwnDocumentsResults)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("SUSU.json")));
    fx.addDocument(QStringLiteral("susu"), example());
    // A second document whose runs give other results and fail a lower limit.
    QVariantMap other = example();
    other[QStringLiteral("docuno")] = QStringLiteral("2026122602");
    other[QStringLiteral("sl2")] = 160.0;
    other[QStringLiteral("gijun")] = 2.0;
    SusuForm &form = open(other);
    const QStringList second = shown();
    form.grid()->selectRow(0);
    ASSERT_EQ(pv().ddocuno.text(), kDoc);
    const QStringList first = shown();
    ASSERT_NE(first, second);

    // The user prints both documents from the quick-print range.
    form.findChild<QLineEdit *>(QStringLiteral("부터"))->setText(kDoc);
    form.findChild<QLineEdit *>(QStringLiteral("까지"))->setText(QStringLiteral("2026122602"));
    PdfOutput output(folder.file(QStringLiteral("range.pdf")));
    printing::installPrinting();
    form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    EXPECT_EQ(output.runs * output.pages, 2) << output.runs << " runs";
    // Back on the first document, its own results and verdict show, not the second's.
    EXPECT_EQ(pv().ddocuno.text(), kDoc);
    EXPECT_EQ(shown(), first);
    EXPECT_EQ(pv().var(QStringLiteral("s_pan1")).text(), kPass);
}

TEST_F(SusuFormTest, TheCertificatePrintsBothRunsMeansAndTheLimit)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("SUSU.json")));
    QVariantMap doc = example();
    doc[QStringLiteral("bigo1")] = QStringLiteral("월간 정기 측정");
    doc[QStringLiteral("time1")] = QStringLiteral("10:30");
    SusuForm &form = open(doc);
    QString failure;
    const QString text = fx.quickPrint(form, folder.file(QStringLiteral("susu.pdf")), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    expectPrinted(text,
                  {"슬러지농도및고형분율시험성적서", "서류번호2026122601", "회수수", "1호기", "10:30", "김시험",
                   "2026.12.26", "100.0102.3", "600.0612.8", "30.031.6", "500.0510.5", "5.86.0", "5.9", "9.39.6",
                   "350.0350.0", "2.72.7", "판정기준3.0%미만", "판정합격", "월간정기측정"});
}

TEST_F(SusuFormTest, TheMeanRoundsHalfAwayFromZeroOnScreenAndOnPaper)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("SUSU.json")));
    // S₁ 9.3 in both runs: over B 332 P is 2.8 (2.801), over B 321 2.9 (2.897); their mean
    // 2.85 is 2.9, and a limit of 2.9 fails it.
    QVariantMap doc = example();
    doc[QStringLiteral("pot2")] = 100.0;
    doc[QStringLiteral("ssl1")] = 600.0;
    doc[QStringLiteral("ssl2")] = 130.0;
    doc[QStringLiteral("cem2")] = 321.0;
    doc[QStringLiteral("gijun")] = 2.9;
    SusuForm &form = open(doc);
    fx.type(form, QStringLiteral("cem1"), QStringLiteral("332"));
    EXPECT_EQ(label(QStringLiteral("고형")), QStringLiteral("2.8"));
    EXPECT_EQ(label(QStringLiteral("고형1")), QStringLiteral("2.9"));
    EXPECT_EQ(label(QStringLiteral("고평1")), QStringLiteral("2.9"));
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("불합격"));
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("susu"), kDoc, QStringLiteral("cem1")).toDouble(), 332.0);
    QString failure;
    const QString text = fx.quickPrint(form, folder.file(QStringLiteral("susu_mean.pdf")), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    expectPrinted(text, {"ⓚ단위슬러지고형분율[P]=S₁/B*100(%)2.82.9", "평균2.9", "판정기준2.9%미만", "판정불합격"});
}

TEST_F(SusuFormTest, TheLaunchersOpenTheFormByName)
{
    fx.addDocument(QStringLiteral("susu"), {{"docuno", kDoc}});
    AdmixtureFolder::expectOpensByName<SusuForm>(QStringLiteral("susu"), QStringLiteral("SUSU"), false);
}

}  // namespace
