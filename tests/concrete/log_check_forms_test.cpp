// The mixer uniformity form `misung` and the delivered-volume form `reconju` driven
// offscreen as a user would: readings typed, the carried texts and verdicts on the screen,
// the boxes that wait for the next recompute, the mixing-time window, and both certificates
// printed through the quick print into PDF files read back.
#include "log_check_fixture.h"

#include <QLabel>
#include <QTableView>

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

QVariantMap uniformityDocument()
{
    // The worked samples of the computation: L 2395 / 2405, O 886 / 900.
    return {{"docuno", kDoc}, {"type", "25-24-150"}, {"man", "김시험"}, {"h", "3.0 m3"}, {"t", 60},
            {"v1", 7.0},      {"a1", 4.5},           {"c1", 16.5},      {"b1", 6.2},      {"sl", 150},
            {"v2", 7.0},      {"a2", 4.5},           {"c2", 16.55},     {"b2", 6.3},      {"sl2", 145},
            {"s", 2.6}};
}

class CheckFormsTest : public ::testing::Test {
protected:
    CheckFormsTest() : fx(folder.path()) {}

    QString label(const QString &name)
    {
        auto *l = fx.form->findChild<QLabel *>(name);
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    QString text(const char *name) { return pv().var(QString::fromUtf8(name)).text(); }
    // The quick print of the open form on `layout` into `file`, read back without blanks; ""
    // (and a failure) when it did not print.
    QString printed(const char *layout, const char *file)
    {
        EXPECT_TRUE(fx.installLayout(QStringLiteral("print"), QString::fromUtf8(layout)));
        const QString pdf = QDir(fx.path()).filePath(QString::fromUtf8(file));
        PdfOutput output(pdf);
        QString failure;
        if (!fx.quickPrint(*fx.form, output, &failure)) {
            ADD_FAILURE() << failure.toStdString();
            return QString();
        }
        return pdfText(pdf);
    }

    vmz::test::TempFolder folder;
    ConcreteFolder fx;
};

TEST_F(CheckFormsTest, UniformityShowsEachCarriedStepAndTheVerdict)
{
    fx.addRows(QStringLiteral("misung"), {uniformityDocument()});
    MisungForm &form = fx.open<MisungForm>();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("믹서혼합성능"));

    const struct {
        const char *label, *text, *value;
    } shown[] = {
        {"공기용적", "0.315", "A3"},      {"남은골재용적", "2.385", "J1"}, {"몰탈중량", "10.30", "E11"},
        {"몰탈용적", "4.300", "K1"},      {"용적", "6.685", "T_Y1"},     {"단위용적중량", " 2395", "L1"},
        {"굵은골재량", "  886", "O1"},    {"남은골재용적1", "2.423", "J2"}, {"몰탈중량1", "10.25", "E12"},
        {"단위용적중량1", " 2405", "L2"}, {"굵은골재량1", "  900", "O2"}, {"중량차", "0.21", "P1"},
        {"골재량차", "0.78", "P2"},       {"판정", "합  격", "P"},
    };
    for (const auto &s : shown) {
        EXPECT_EQ(label(QString::fromUtf8(s.label)), QString::fromUtf8(s.text)) << s.label;
        EXPECT_EQ(text(s.value), QString::fromUtf8(s.text)) << s.value;
    }

    // Only the first sample: nothing to compare it with, no difference and no verdict.
    for (const char *box : {"용기용적1", "공기중량1", "남은골재량1", "CA제외용적1"})
        fx.type(form, QString::fromUtf8(box), QStringLiteral("0"));
    EXPECT_EQ(label(QStringLiteral("단위용적중량1")), QString());
    EXPECT_EQ(label(QStringLiteral("중량차")), QString());
    EXPECT_EQ(label(QStringLiteral("판정")), QString());
    // The readings themselves are stored; no result is.
    EXPECT_EQ(fx.stored(QStringLiteral("misung"), QStringLiteral("b2")).first().toDouble(), 0);
    EXPECT_FALSE(form.table().hasField(u"P1"));

    // A sign is refused in a reading, with a message naming its box; nothing is written.
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("CA제외용적1"), QStringLiteral("-16.55"));
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("ⓓ질량과 공기량 제외용적: 음수는 입력할 수 없습니다 (입력한 값 -16.55).")});
    EXPECT_EQ(form.table().number(u"c2"), 0);

    // The aggregate retained on the sieve may not outweigh its concrete: refused naming both.
    fx.type(form, QStringLiteral("CA제외용적1"), QStringLiteral("16.55"));
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("남은골재량1"), QStringLiteral("17"));
    EXPECT_EQ(fx.prompter.messages,
              QStringList{QStringLiteral("마지막 5㎜ 잔류 골재 질량 17.000 kg 이 마지막 콘크리트 질량 16.550 kg 보다 큽니다.")});
    EXPECT_EQ(form.table().number(u"b2"), 0);
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("남은골재량"), QStringLiteral("6.2"));
    fx.type(form, QStringLiteral("CA제외용적"), QStringLiteral("6"));
    EXPECT_EQ(fx.prompter.messages,
              QStringList{QStringLiteral("처음 콘크리트 질량 6.000 kg 이 처음 5㎜ 잔류 골재 질량 6.200 kg 보다 작습니다.")});
    EXPECT_EQ(form.table().number(u"c1"), 16.5);
}

// The mixing time's window stt ± st1 has no negative end: a tolerance above the standard time
// is refused naming both boxes.
TEST_F(CheckFormsTest, AMixingToleranceAboveItsStandardTimeIsRefused)
{
    fx.addRows(QStringLiteral("misung"), {{{"docuno", kDoc}, {"stt", 60}, {"st1", 10}}});
    MisungForm &form = fx.open<MisungForm>();
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("허용차"), QStringLiteral("70"));
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("허용차 ± 70 이 표준혼합시간 60 보다 큽니다.")});
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("표준혼합시간"), QStringLiteral("5"));
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("표준혼합시간 5 이 허용차 ± 10 보다 작습니다.")});
    EXPECT_EQ(fx.stored(QStringLiteral("misung"), QStringLiteral("st1")).first().toDouble(), 10);
    EXPECT_EQ(fx.stored(QStringLiteral("misung"), QStringLiteral("stt")).first().toDouble(), 60);
}

TEST_F(CheckFormsTest, NothingToCompareGivesNoVerdict)
{
    fx.addRows(QStringLiteral("misung"), {{{"docuno", kDoc}}});
    fx.open<MisungForm>();
    EXPECT_EQ(label(QStringLiteral("중량차")), QString());
    EXPECT_EQ(label(QStringLiteral("골재량차")), QString());
    EXPECT_EQ(label(QStringLiteral("판정")), QString());
    EXPECT_EQ(text("P"), QString());
}

// A sample not taken (its container, air and masses blank) has no volumes and no mortar
// mass on screen or in what the certificate prints; the sample taken keeps its own.
TEST_F(CheckFormsTest, ASampleNotTakenShowsAndPrintsNoVolumes)
{
    QVariantMap row = uniformityDocument();
    for (const char *second : {"v2", "a2", "c2", "b2"})
        row.remove(QString::fromLatin1(second));
    fx.addRows(QStringLiteral("misung"), {row});
    fx.open<MisungForm>();
    for (const char *name : {"공기용적", "용적", "몰탈용적", "몰탈중량"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(label(QString::fromUtf8(name)).trimmed(), QString());
        EXPECT_EQ(label(QString::fromUtf8(name) + u'1').trimmed(), QString());
    }
    for (const char *name : {"A4", "K2", "T_Y2", "E12"})
        EXPECT_EQ(text(name), QString()) << name;
    EXPECT_EQ(text("A3"), QStringLiteral("0.315"));
    const QString printedText = printed("MISUNG.json", "misung-one.pdf");
    EXPECT_EQ(printedText.count(QStringLiteral("0.315")), 1) << printedText.toStdString();
    // Of sample 2 only its retained volume, nothing retained over the density, reads 0.000.
    EXPECT_EQ(printedText.count(QStringLiteral("0.000")), 1) << printedText.toStdString();
}

TEST_F(CheckFormsTest, DensityAndSlumpWaitForTheNextRecompute)
{
    fx.addRows(QStringLiteral("misung"), {uniformityDocument()});
    MisungForm &form = fx.open<MisungForm>();
    fx.type(form, QStringLiteral("밀도2"), QStringLiteral("0"));
    EXPECT_EQ(form.table().number(u"s"), 0);
    EXPECT_EQ(label(QStringLiteral("남은골재용적")), QStringLiteral("2.385"));
    fx.type(form, QStringLiteral("슬럼프"), QStringLiteral("160"));
    EXPECT_EQ(fx.stored(QStringLiteral("misung"), QStringLiteral("sl")).first().toDouble(), 150);

    // The next recompute takes both: no retained volume, the mortar the whole air-free volume.
    fx.type(form, QStringLiteral("용기용적"), QStringLiteral("7"));
    EXPECT_EQ(label(QStringLiteral("남은골재용적")), QString());
    EXPECT_EQ(label(QStringLiteral("몰탈용적")), QStringLiteral("6.685"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("밀도")), fx.shown(form, QStringLiteral("밀도2")));
    EXPECT_EQ(fx.stored(QStringLiteral("misung"), QStringLiteral("sl")).first().toDouble(), 160);
    EXPECT_EQ(fx.stored(QStringLiteral("misung"), QStringLiteral("s")).first().toDouble(), 0);
}

TEST_F(CheckFormsTest, TheMixingTimeWindowTypedInTheHeader)
{
    fx.addRows(QStringLiteral("misung"), {uniformityDocument()});
    MisungForm &form = fx.open<MisungForm>();
    fx.type(form, QStringLiteral("표준혼합시간"), QStringLiteral("60"));
    fx.type(form, QStringLiteral("허용차"), QStringLiteral("10"));
    EXPECT_EQ(fx.stored(QStringLiteral("misung"), QStringLiteral("stt")).first().toDouble(), 60);
    const struct {
        const char *time, *verdict;
    } cases[] = {{"49", "불합격"}, {"50", "합  격"}, {"70", "합  격"}, {"71", "불합격"}};
    for (const auto &c : cases) {
        fx.type(form, QStringLiteral("혼합시간"), QString::fromUtf8(c.time));
        EXPECT_EQ(label(QStringLiteral("판정")), QString::fromUtf8(c.verdict)) << c.time;
    }
    // Without a window the time is not judged.
    fx.type(form, QStringLiteral("표준혼합시간"), QStringLiteral("0"));
    EXPECT_EQ(label(QStringLiteral("판정")), QStringLiteral("합  격"));
}

TEST_F(CheckFormsTest, UniformityCertificatePrintsReadingsDerivedValuesAndVerdict)
{
    fx.addRows(QStringLiteral("misung"), {uniformityDocument()});
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("MISUNG.json")));
    MisungForm &form = fx.open<MisungForm>();
    const QString pdf = QDir(fx.path()).filePath(QStringLiteral("misung.pdf"));
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    const QString text = pdfText(pdf);
    for (const char *expected : {"믹서혼합성능시험성적서", "2026122601", "25-24-150", "김시험", "16.550", "0.315", "2.385",
                                 "2395", "2405", "886", "900", "0.21", "0.78", "0.8이하", "5.0이하", "합격"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("불합격")));
}

// --- delivered volume -------------------------------------------------------------------------

TEST_F(CheckFormsTest, DeliveredVolumeOfTwoTrials)
{
    fx.addRows(QStringLiteral("reconju"), {{{"docuno", kDoc}}});
    ReconjuForm &form = fx.open<ReconjuForm>();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("conc단위용적"));
    // Loaded 30,000.0 kg, empty 16,200.0 kg, 6 m³ at 2,290 kg/m³.
    fx.type(form, QStringLiteral("단위용적중량"), QStringLiteral("2290"));
    fx.type(form, QStringLiteral("적재량"), QStringLiteral("6"));
    fx.type(form, QStringLiteral("적재총중량"), QStringLiteral("30000.0"));
    fx.type(form, QStringLiteral("공차중량"), QStringLiteral("16200.0"));
    const struct {
        const char *label, *text;
    } trial1[] = {{"실중량", "13,800"}, {"기준콘크리트중량", "13,740"}, {"과부족", "   60"}, {"과부족율", " 0.4"},
                  {"판정", "합  격"},
                  // The second trial is empty: nothing weighed, nothing to compare, no verdict.
                  {"실중량1", ""}, {"기준콘크리트중량1", ""}, {"과부족율1", ""}, {"판정1", ""}};
    for (const auto &s : trial1)
        EXPECT_EQ(label(QString::fromUtf8(s.label)), QString::fromUtf8(s.text)) << s.label;
    EXPECT_EQ(pv().var(QStringLiteral("sil")).number(), 13800);
    EXPECT_EQ(pv().var(QStringLiteral("buul")).number(), 0.4);
    EXPECT_EQ(text("yn1"), QStringLiteral("합  격"));
    EXPECT_EQ(text("cal1"), QStringLiteral(" 2026"));
    EXPECT_EQ(text("cal2"), QStringLiteral("12"));
    EXPECT_EQ(text("cal3"), QStringLiteral("26"));

    // The second trial with its own load volume; an empty truck heavier than the loaded one is
    // refused naming both boxes.
    fx.type(form, QStringLiteral("적재량1"), QStringLiteral("5"));
    fx.type(form, QStringLiteral("적재총질량1"), QStringLiteral("14000"));
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("공차질량1"), QStringLiteral("14500"));
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("2회 공차질량 14500.0 kg 이 2회 적재총질량 14000.0 kg 보다 큽니다.")});
    EXPECT_EQ(form.table().number(u"gong1"), 0);
    EXPECT_EQ(label(QStringLiteral("판정1")), QString());
    fx.type(form, QStringLiteral("공차질량1"), QStringLiteral("4000"));
    EXPECT_EQ(label(QStringLiteral("실중량1")), QStringLiteral("10,000"));
    EXPECT_EQ(label(QStringLiteral("기준콘크리트중량1")), QStringLiteral("11,450"));
    EXPECT_EQ(label(QStringLiteral("과부족1")), QStringLiteral("-1450"));
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("불합격"));
    EXPECT_EQ(label(QStringLiteral("판정")), QStringLiteral("합  격"));

    // Equal masses fail; no unit mass leaves both weighed trials without a verdict, and says so.
    fx.type(form, QStringLiteral("단위용적중량"), QStringLiteral("2300"));
    EXPECT_EQ(label(QStringLiteral("판정")), QStringLiteral("불합격"));
    fx.type(form, QStringLiteral("단위용적중량"), QStringLiteral("0"));
    EXPECT_EQ(label(QStringLiteral("판정")), QStringLiteral("기준없음"));
    EXPECT_EQ(label(QStringLiteral("판정1")), QStringLiteral("기준없음"));
    EXPECT_EQ(label(QStringLiteral("과부족율")), QString());
    // The readings are stored; the results are not.
    EXPECT_EQ(fx.stored(QStringLiteral("reconju"), QStringLiteral("juktot")).first().toDouble(), 30000);
    EXPECT_FALSE(form.table().hasField(u"sil"));
}

TEST_F(CheckFormsTest, DeliveredVolumeCertificatePrintsBothTrialsAndVerdicts)
{
    fx.addRows(QStringLiteral("reconju"),
               {{{"docuno", kDoc}, {"yong", 2290.0}, {"guk", 6.0}, {"juktot", 30000.0}, {"gong", 16200.0}, {"cno", "7788"},
                 {"guk1", 5.0}, {"juktot1", 25000.0}, {"gong1", 14000.0}, {"cno1", "1234"}, {"nap", "한빛건설"}}});
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("RECONJU.json")));
    ReconjuForm &form = fx.open<ReconjuForm>();
    const QString pdf = QDir(fx.path()).filePath(QStringLiteral("reconju.pdf"));
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    const QString text = pdfText(pdf);
    // Trial 2: 11,000 against 11,450, short by 450 (-3.9 %).
    for (const char *expected : {"콘크리트단위용적질량시험성적서", "한빛건설", "7788", "1234", "13800", "13740", "60", "0.4",
                                 "11000", "11450", "-450", "-3.9", "합격", "불합격", "2026년12월26일"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// A trial not made prints no figure: trial 1 weighed, trial 2 left empty, each row of results
// ends after trial 1's figure with its unit (no "0 kg" for trial 2).
TEST_F(CheckFormsTest, DeliveredVolumeCertificatePrintsNothingForATrialNotMade)
{
    fx.addRows(QStringLiteral("reconju"),
               {{{"docuno", kDoc}, {"yong", 2290.0}, {"guk", 6.0}, {"juktot", 30000.0}, {"gong", 16200.0}}});
    fx.open<ReconjuForm>();
    const QString text = printed("RECONJU.json", "reconju-one.pdf");
    for (const char *expected : {"실질량13800kg", "기준콘크리트질량13740kg", "과부족60kg", "과부족율0.4%"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace
