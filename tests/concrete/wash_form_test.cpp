// The wash-out form `wash` driven offscreen: the worked example against its mix with the
// reference cells, the click preview at 1 decimal and the next recompute at 2, the
// back-calculation from a typed deviation (and none from a deviation only passed through,
// none without the mix, none that needs a negative reading), the batching line list, the
// group form's button and the certificate.
#include "concrete/WashForm.h"
#include "concrete_fixture.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableView>

using namespace vmz;
using namespace vmz::concrete;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

class WashFormTest : public concrete::test::ConcreteFormTest {
protected:
    WashFormTest()
    {
        ensureWashTable(fx.kdbf());
        // Cement 300, sand 800, gravel 1000, water 170; the fourth sand and cement, the third
        // water and the stored unit mass enter no reference.
        addMix("1", 4, {{"cement", 250.0}, {"cement3", 50.0}, {"cement4", 40.0}, {"sand", 780.0}, {"sand3", 20.0},
                        {"sand4", 99.0}, {"g25", 900.0}, {"g13", 100.0}, {"water", 165.0}, {"water2", 5.0},
                        {"water3", 30.0}, {"adm", 2.4}, {"adm9", 0.35}, {"sa", 44.45}, {"wc", 56.66},
                        {"gmax", QStringLiteral("25")}, {"utw", 2400.0}});
    }

    void addWash(const QString &docuno, QList<QPair<QString, QVariant>> more = {})
    {
        QList<QPair<QString, QVariant>> v = {
            {"docuno", docuno},     {"nap", QStringLiteral("한빛건설")}, {"msx", QStringLiteral("001")}, {"sno", 4.0},
            {"type", QStringLiteral("25-  24-150")}, {"m1", 3.15}, {"m2", 2.60},  {"m3", 7.0},
            {"m4", 15.834},         {"m6", 7.035},       {"m9", 5000.0},      {"m10", 2200.0},
            {"m12", 1535.0},        {"m13", 1080.0},     {"ma", 4.5}};
        v += more;
        addRow(QStringLiteral("wash"), v);
    }
    QVariant stored(const QString &field, const QString &docuno = kDoc) const
    {
        return PropertyFormTest::stored(QStringLiteral("wash"), field, docuno);
    }
    QStringList storedValues(const QStringList &fields) const
    {
        QStringList out;
        for (const QString &f : fields)
            out << QString::number(stored(f).toDouble());
        return out;
    }
    QStringList shownTexts(const QStringList &boxes) const
    {
        QStringList out;
        for (const QString &b : boxes)
            out << shown(b);
        return out;
    }
    const QStringList derived{"m5", "m7", "m8", "m11", "m14", "m15", "m16", "mc", "ms", "mg", "mw", "mwc", "msa",
                              "oc", "os", "og", "ow", "od"};
};

TEST_F(WashFormTest, TheWorkedExampleAgainstItsMix)
{
    addWash(kDoc);
    WashForm &f = openForm<WashForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("물씻기시험"));
    EXPECT_EQ(f.titleText(), QStringLiteral("콘크리트 물씻기시험"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("WASH"));
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("001"));
    EXPECT_EQ(pv().ssno.number(), 4.0);
    EXPECT_EQ(storedValues(derived), (QStringList{"2262", "1005", "1257", "2800", "667", "1755", "378", "299", "788",
                                                  "1005", "170", "56.7", "43.9", "-0.33", "-1.5", "0.5", "0", "-8"}));
    EXPECT_EQ(shownTexts({"oc", "os", "og", "ow", "od", "결과mc", "mwc", "비교m5", "비교ma"}),
              (QStringList{"-0.33", "-1.50", "0.50", "0.00", "-8", "299", "56.7", "2262", "4.5"}));
    EXPECT_EQ(labelText(QStringLiteral("기준C")), QStringLiteral(" 300"));
    EXPECT_EQ(labelText(QStringLiteral("기준S")), QStringLiteral(" 800"));
    EXPECT_EQ(labelText(QStringLiteral("기준G")), QStringLiteral("1000"));
    EXPECT_EQ(labelText(QStringLiteral("기준W")), QStringLiteral(" 170"));
    EXPECT_EQ(labelText(QStringLiteral("기준단위질량")), QStringLiteral(" 2270"));
    EXPECT_EQ(labelText(QStringLiteral("기준SA")), QStringLiteral("44.5"));
    EXPECT_EQ(labelText(QStringLiteral("기준혼화제")), QStringLiteral(" 2.75"));
    EXPECT_EQ(pv().var(QStringLiteral("wwc")).text(), QStringLiteral("56.7"));
    EXPECT_EQ(pv().t1.text(), QStringLiteral("800"));
    EXPECT_EQ(pv().t2.text(), QStringLiteral(" 900"));
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(errorLogs(), 0);

    // The batching line.
    auto *line = f.findChild<QComboBox *>(QStringLiteral("BP구분"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->currentText(), QStringLiteral("1호기"));
    line->setCurrentIndex(1);
    emit line->activated(1);
    EXPECT_EQ(stored("bp").toDouble(), 2.0);

    f.close();
    EXPECT_EQ(pv().t1.text(), QStringLiteral("800")) << "a global of the run, kept after closing";
    EXPECT_FALSE(pv().var(QStringLiteral("UUTW")).isSet());
}

TEST_F(WashFormTest, TheClickPreviewShowsOneDecimalAndTheRecomputeTwo)
{
    addWash(QStringLiteral("2026122600"));
    addWash(kDoc);
    WashForm &f = openForm<WashForm>();
    // The readings of the back-calculation's example, typed: each one left recomputes at once,
    // at 2 decimals.
    type(QStringLiteral("m4"), QStringLiteral("15.925"));
    EXPECT_EQ(shown(QStringLiteral("m5")), QStringLiteral("2275"));
    type(QStringLiteral("m6"), QStringLiteral("7.07"));
    type(QStringLiteral("m12"), QStringLiteral("1541"));
    type(QStringLiteral("m13"), QStringLiteral("1079"));
    EXPECT_EQ(shownTexts({"oc", "os", "og", "ow", "od"}), (QStringList{"2.00", "-1.00", "1.00", "-1.76", "5"}));

    // A click previews what the boxes show at 1 decimal.
    QTest::mouseClick(edit(QStringLiteral("m9")), Qt::LeftButton);
    EXPECT_EQ(shownTexts({"m5", "m7", "m8", "m14", "m15", "m16", "mc", "결과mc", "ms", "mg", "mw", "mwc", "msa"}),
              (QStringList{"2275", "1010", "1265", "677", "1753", "370", "306", "306", "792", "1010", "167", "54.7",
                           "44.0"}));
    EXPECT_EQ(shownTexts({"oc", "os", "og", "ow", "od"}), (QStringList{"2.0", "-1.0", "1.0", "-1.8", "5"}));

    // The next recompute (another document and back) derives everything at 2 decimals.
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    f.grid()->setCurrentIndex(f.grid()->model()->index(1, 0));
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), kDoc);
    EXPECT_EQ(shownTexts({"oc", "os", "og", "ow", "od"}), (QStringList{"2.00", "-1.00", "1.00", "-1.76", "5"}));
    EXPECT_EQ(stored("ow").toDouble(), -1.76);
    EXPECT_EQ(stored("m5").toDouble(), 2275.0);
    EXPECT_EQ(errorLogs(), 0);
}

// A reading typed and left with Tab shows what follows from it at once, as the print has it,
// without a print in between.
TEST_F(WashFormTest, AReadingLeftWithTabRecomputesAtOnceAsThePrintHasIt)
{
    addWash(kDoc, {{"m9", 0.0}, {"m10", 0.0}});
    WashForm &f = openForm<WashForm>();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QLineEdit *sample = edit(QStringLiteral("m9"));
    ASSERT_NE(sample, nullptr);
    sample->setFocus();
    sample->selectAll();
    QTest::keyClicks(sample, QStringLiteral("5000"));
    QTest::keyClick(sample, Qt::Key_Tab);
    EXPECT_EQ(shown(QStringLiteral("m11")), QStringLiteral("5000.0"));
    const QString text = printedCertificate(QStringLiteral("WASH.json"));
    EXPECT_TRUE(text.contains(dense("5000.0"))) << text.toStdString();
    EXPECT_EQ(shown(QStringLiteral("m11")), QStringLiteral("5000.0")) << "the print changed the screen";
}

TEST_F(WashFormTest, ATypedDeviationRebuildsTheReadings)
{
    addWash(kDoc);
    openForm<WashForm>();
    // Passing through the deviation boxes rebuilds nothing.
    for (const char *box : {"oc", "os", "og", "ow", "od"}) {
        edit(QString::fromUtf8(box))->setFocus();
        QTest::keyClick(edit(QString::fromUtf8(box)), Qt::Key_Return);
    }
    EXPECT_EQ(storedValues({"m4", "m6", "m12", "m13"}), (QStringList{"15.834", "7.035", "1535", "1080"}));

    // Cement +2 % with the others as shown: targets 306, 788, 1005, 170.
    type(QStringLiteral("oc"), QStringLiteral("2"));
    EXPECT_EQ(storedValues({"m4", "m6", "m12", "m13"}), (QStringList{"15.883", "7.035", "1537", "1074"}));
    EXPECT_EQ(storedValues({"m5", "mc", "ms", "mg", "mw", "oc", "os", "og", "ow", "od"}),
              (QStringList{"2269", "306", "788", "1005", "170", "2", "-1.5", "0.5", "0", "-1"}));
    EXPECT_EQ(storedValues({"m1", "m2", "m3", "m9", "m10"}), (QStringList{"3.15", "2.6", "7", "5000", "2200"}));
    EXPECT_TRUE(prompter.told.isEmpty());

    // A deviation below -100 % rebuilds nothing and says why.
    type(QStringLiteral("os"), QStringLiteral("-150"));
    EXPECT_EQ(prompter.told, QStringList{QStringLiteral("역산하면 음수가 되는 값이 있어 측정치를 바꾸지 않았습니다.")});
    EXPECT_EQ(storedValues({"m4", "m6", "m12", "m13"}), (QStringList{"15.883", "7.035", "1537", "1074"}));
    EXPECT_EQ(stored("os").toDouble(), -1.5) << "the recompute shows the deviation of the readings";
    EXPECT_EQ(errorLogs(), 0);
}

// A back-calculation that lacks what it needs writes nothing and says what is missing: it
// never moves the rebuilt readings to 0.
TEST_F(WashFormTest, ABackCalculationThatLacksWhatItNeedsRebuildsNothingAndSaysWhat)
{
    const struct {
        const char *why;
        QList<QPair<QString, QVariant>> document;
        const char *missing;
    } cases[] = {
        {"no mix", {{"sno", 8.0}}, "규격명(배합)"},
        {"no container volume", {{"m3", 0.0}}, "CONC단위용적질량시험용기내용적"},
        {"no densities", {{"m1", 0.0}, {"m2", 1.0}}, "시멘트밀도, 모래 밀도"},
        {"no wash sample", {{"m9", 0.0}}, "씻기분석용 콘크리트 시료질량"},
    };
    for (const auto &c : cases) {
        clearTable(QStringLiteral("wash"));
        addWash(kDoc, c.document);
        openForm<WashForm>();
        const QStringList before = storedValues({"m4", "m6", "m12", "m13"});
        prompter.told.clear();
        type(QStringLiteral("oc"), QStringLiteral("5"));
        EXPECT_EQ(storedValues({"m4", "m6", "m12", "m13"}), before) << c.why;
        ASSERT_EQ(prompter.told.size(), 1) << c.why;
        EXPECT_EQ(prompter.told.first(), QStringLiteral("역산할 수 없어 측정치를 바꾸지 않았습니다. 없는 값: %1").arg(QString::fromUtf8(c.missing)))
            << c.why;
        EXPECT_EQ(errorLogs(), 0) << c.why;
        closeForm();
    }
}

// A part typed heavier than what it was taken from is refused naming both boxes, and the
// stored readings, the results and the print keep the document's own values.
TEST_F(WashFormTest, APartHeavierThanItsWholeIsRefusedNamingBothBoxes)
{
    addWash(kDoc);
    openForm<WashForm>();
    const struct {
        const char *box, *typed, *field, *told;
    } cases[] = {
        {"m6", "16.000", "m6", "굵은골재의 표면건조상태질량 16.000 ㎏ 이 단위용적 측정시료의 질량 15.834 ㎏ 보다 큽니다."},
        {"m4", "7", "m4", "단위용적 측정시료의 질량 7.000 ㎏ 이 굵은골재의 표면건조상태질량 7.035 ㎏ 보다 작습니다."},
        {"m10", "5100", "m10", "5mm체 잔류굵은골재표건질량 5100.0 g 이 씻기분석용 콘크리트 시료질량 5000.0 g 보다 큽니다."},
        {"m9", "2000", "m9", "씻기분석용 콘크리트 시료질량 2000.0 g 이 5mm체 잔류굵은골재표건질량 2200.0 g 보다 작습니다."},
        {"m13", "1600", "m13", "몰탈 시료중 잔골재수중질량 1600.0 g 이 몰탈 시료의 수중질량 1535.0 g 보다 큽니다."},
        {"m12", "1000", "m12", "몰탈 시료의 수중질량 1000.0 g 이 몰탈 시료중 잔골재수중질량 1080.0 g 보다 작습니다."},
    };
    const QStringList readings{"m4", "m6", "m9", "m10", "m12", "m13"};
    const QStringList before = storedValues(readings);
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
        EXPECT_EQ(storedValues(readings), before) << c.box;
    }
    // A part within its whole is taken (into the document, saved with the next recompute).
    prompter.told.clear();
    type(QStringLiteral("m10"), QStringLiteral("2300"));
    EXPECT_TRUE(prompter.told.isEmpty());
    EXPECT_EQ(form->table().number(u"m10"), 2300.0);
    // The computed boxes show and take no typing.
    for (const char *computed : {"m5", "m7", "m8", "m11", "m14", "m15", "m16", "결과mc", "mwc", "mc", "비교m5", "msa"})
        EXPECT_TRUE(edit(QString::fromUtf8(computed))->isReadOnly()) << computed;
    const QString text = printedCertificate(QStringLiteral("WASH.json"));
    for (const char *want : {"15.834", "7.035", "5000.0", "2300.0", "1535.0", "1080.0"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(dense("16.000")));
    EXPECT_EQ(stored("m10").toDouble(), 2300.0);
    EXPECT_EQ(stored("m6").toDouble(), 7.035);
}

// A document whose container and mortar were not weighed yet (densities and volume only)
// has no result: the row keeps 0, the screen shows blank boxes and the certificate prints
// none of the -100 % deviations and the unit mass against nothing the 0s gave.
TEST_F(WashFormTest, ResultsOfReadingsNotTypedShowAndPrintBlank)
{
    addWash(kDoc, {{"m4", 0.0}, {"m6", 0.0}, {"m9", 0.0}, {"m10", 0.0}, {"m12", 0.0}, {"m13", 0.0}});
    openForm<WashForm>();
    EXPECT_EQ(storedValues(derived), QStringList(derived.size(), QStringLiteral("0")));
    EXPECT_EQ(shownTexts({"m5", "m7", "m15", "m16", "oc", "od", "결과mg", "mwc", "msa", "비교m5"}), QStringList(10, QString()));
    EXPECT_EQ(labelText(QStringLiteral("기준단위질량")), QStringLiteral(" 2270"));  // the mix is there
    const QString text = printedCertificate(QStringLiteral("WASH.json"));
    for (const char *none : {"-100", "-2270", "-100.00"})
        EXPECT_FALSE(text.contains(dense(none))) << none << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(dense("7.00"))) << text.toStdString();  // the volume typed
}

TEST_F(WashFormTest, TheGroupFormOpensItAndTheCertificatePrints)
{
    addWash(kDoc, {{"man", QStringLiteral("김시험")}, {"susin", QStringLiteral("한빛건설 귀중")},
                   {"chae", QStringLiteral("제1공장")}});
    opensFromGroupForm<WashForm>("중간검사", "물씻기 시험", "WASH", [](WashForm &opened) {
        auto *frame = opened.findChild<QTabWidget *>(QStringLiteral("PageFrame"));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->tabText(0), QStringLiteral("&P:출하현황"));
    });

    openForm<WashForm>();
    const QString text = printedCertificate(QStringLiteral("WASH.json"));
    for (const char *want : {"콘크리트 물씻기 시험성적서", "2026122601", "한빛건설 귀중", "제1공장", "25-24-150", "김시험",
                             "3.15", "2.60", "15.834", "2262", "7.035", "1005", "1257", "5000.0", "2800.0", "1535.0",
                             "667", "1755", "378", "299", "788", "170", "56.7", "43.9", "300", "800", "1000", "2270",
                             "44.5", "2.75", "-0.33", "-1.50", "0.50", "0.00", "-8", "± 1", "± 3"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
}

}  // namespace
