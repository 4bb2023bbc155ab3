// The fly-ash acceptance test `flyas` offscreen: the limit row of the kind, the limit boxes on
// the shared row (the form's and pages A and C recompute, page B only writes), the pages made
// at start, the verdicts following every entry and the certificate.
#include "binder/FlyasForm.h"
#include "binder/binder_forms.h"
#include "binder_fixture.h"

#include <QComboBox>
#include <QTabWidget>

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
const QString kFirst = QStringLiteral("플라이애시 1종");
const QString kTable = QStringLiteral("플라이애시기준치");

QVariantMap flyash(const QString &kind, QVariantMap values = {})
{
    return withKind(QStringLiteral("agg"), kind, std::move(values));
}

// The nine physical items, all passing the first kind's row (the seed leaves the chemical
// limits of pages A to C blank: those items are not judged).
QVariantMap physical()
{
    return {{"bij1", 2.20}, {"bun1", 8.0},  {"bun3", 4600}, {"danwi1", 106}, {"str1", 91},
            {"str3", 101},  {"isan1", 52.3}, {"sub1", 0.2},  {"kang1", 2.8}};
}

using FlyasFormTest = BinderFormTest<FlyasForm>;

TEST_F(FlyasFormTest, OpenedFromTheGroupFormItJudgesEveryEntryAndStoresTheOverallVerdict)
{
    fx.addDocument(flyasTableDef(), kDoc, flyash(kFirst, physical()));
    installBinderForms();
    FlyasForm *form = openThroughGroup(QStringLiteral("혼화재인수검사"), QStringLiteral("플라이애시 인수검사"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("FLYAS"));
    EXPECT_EQ(fx.shown(QStringLiteral("밀도기준")), QStringLiteral("1.95"));
    EXPECT_EQ(fx.shown(QStringLiteral("종합판정")), QStringLiteral("합  격"));
    typeEntries(
        {
            {"밀도", "1.95", 1, "합  격", "합  격"},         {"밀도", "1.94", 1, "불합격", "불합격"},
            {"밀도", "2.20", 1, "합  격", "합  격"},         {"수분", "1.01", 8, "불합격", "불합격"},
            // No moisture: not measured, and the overall verdict waits for it.
            {"수분", "0", 8, "", ""},                        {"수분", "0.2", 8, "합  격", "합  격"},
            {"강열감량", "3", 9, "합  격", "합  격"},
            // A blank limit: the item says so and does not count.
            {"수용인산염", "5", 15, "기준없음", "합  격"}, {"수용인산염", "0", 15, "", "합  격"},
        },
        QStringLiteral("PAN"), QStringLiteral("종합판정"));
    EXPECT_EQ(pv().var(QStringLiteral("JP")).text(), QStringLiteral("합  격"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("bij1")).toDouble(), 2.2);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("종합판정")).toString().trimmed(), QStringLiteral("합  격"));
    EXPECT_FALSE(form->table().hasPending());
}

TEST_F(FlyasFormTest, ThePagesAreMadeAtStartAndReachedByNameWhicheverIsInView)
{
    fx.addDocument(flyasTableDef(), kDoc, flyash(kFirst, {{"르샤들리값", 12.0}}));
    fx.addDocument(flyasTableDef(), QStringLiteral("2026122602"), flyash(kFirst));
    FlyasForm &form = open();
    auto *tabs = form.findChild<QTabWidget *>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("&B:혼화제인수2"));
    for (const char *name : {"혼화재인수1", "혼화재인수2", "혼화재인수3"})
        EXPECT_NE(form.findChild<QWidget *>(QString::fromUtf8(name)), nullptr) << name;
    // Item 19 on page C, out of view, is shown against its blank limit and emptied on a
    // document without it.
    chooseRow(0);
    EXPECT_EQ(verdict(19), QStringLiteral("기준없음"));
    chooseRow(1);
    EXPECT_EQ(verdict(19), QString());
    // A box on a page is typed into like any other.
    tabs->setCurrentIndex(2);
    fx.type(QStringLiteral("르샤들리"), QStringLiteral("8"));
    EXPECT_EQ(fx.value(QStringLiteral("르샤들리값")).toDouble(), 8.0);
    EXPECT_EQ(verdict(19), QStringLiteral("기준없음"));
}

TEST_F(FlyasFormTest, ALimitBoxWritesTheSharedRowAndPageBRecomputesOnlyLater)
{
    fx.addDocument(flyasTableDef(), kDoc, flyash(kFirst, {{"르샤들리값", 8.0}, {"염화물", 0.05}}));
    FlyasForm &form = open();
    auto *tabs = form.findChild<QTabWidget *>();
    tabs->setCurrentIndex(2);
    fx.type(QStringLiteral("르샤틀리에기준"), QStringLiteral("10"));
    // Stored at once, before any save of the document, as another workstation reads it.
    EXPECT_EQ(storedLimit(kTable, kFirst, QStringLiteral("르샤틀리에")), QStringLiteral("10"));
    EXPECT_EQ(verdict(19), QStringLiteral("합  격"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("기준르샤들")).toDouble(), 10.0);

    tabs->setCurrentIndex(1);
    fx.type(QStringLiteral("염화물기준"), QStringLiteral("0.10"));
    EXPECT_EQ(storedLimit(kTable, kFirst, QStringLiteral("염화물")), QStringLiteral("0.10"));
    EXPECT_EQ(verdict(16), QStringLiteral("기준없음"));  // not before the next recompute
    fx.passThrough(QStringLiteral("염화물"));
    EXPECT_EQ(verdict(16), QStringLiteral("합  격"));
}

// Every limit box of the form, on the form or on a page, whether it recomputes or not, goes
// through the limit check: a share above 100 % or letters are refused, a ratio above 100 is not.
TEST_F(FlyasFormTest, LimitBoxesOnTheFormAndItsPagesRefuseWhatTheCheckRefuses)
{
    NoticeLog notices;
    fx.addDocument(flyasTableDef(), kDoc, flyash(kFirst));
    FlyasForm &form = open();
    auto *tabs = form.findChild<QTabWidget *>();
    const struct {
        int page;  // -1: on the form
        const char *box, *column, *typed, *stored, *told;
    } cases[] = {
        {-1, "밀도기준", "밀도", "abc", "1.95", "숫자"},
        {-1, "수분기준", "수분", "101", "1.0", "백분율"},
        {-1, "플로값기준", "플로우값", "110", "110", ""},  // a flow ratio may exceed 100
        {1, "염화물기준", "염화물", "-0.1", "", "음수"},      // page B only writes
        {2, "르샤틀리에기준", "르샤틀리에", "1O", "", "숫자"},  // a letter O for a zero
        {0, "유리기준", "유리", "abc", "", "기준치 유 리 CaO(%): 숫자만"},  // page A names its limit
        {0, "유리기준", "유리", "-5", "", "기준치 유 리 CaO(%): 음수는"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        if (c.page >= 0)
            tabs->setCurrentIndex(c.page);
        notices.told.clear();
        fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(storedLimit(kTable, kFirst, QString::fromUtf8(c.column)), QString::fromUtf8(c.stored));
        if (*c.told == 0) {
            EXPECT_TRUE(notices.told.isEmpty()) << notices.told.join(u'\n').toStdString();
            continue;
        }
        ASSERT_EQ(notices.told.size(), 1);
        EXPECT_TRUE(notices.told[0].contains(QString::fromUtf8(c.told))) << notices.told[0].toStdString();
        EXPECT_EQ(fx.shown(QString::fromUtf8(c.box)), QString::fromUtf8(c.stored));
    }
}

TEST_F(FlyasFormTest, TheKindChoosesItsRowAndAKindWithoutOneLeavesTheLimitBoxesEmptyAndDisabled)
{
    const struct {
        const char *kind;
        const char *density;  // the limit box of item 1
        const char *verdict1, *verdict8;  // density 1.0, moisture 0.1
    } cases[] = {
        {"플라이애시 1종", "1.95", "불합격", "합  격"},
        {"플라이애시", "1.95", "불합격", "합  격"},  // the first row whose kind begins so
        {"", "1.95", "불합격", "합  격"},
        {"없는 종류", "", "기준없음", "기준없음"},
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(flyasTableDef(), QStringLiteral("202612260%1").arg(++n),
                       flyash(QString::fromUtf8(c.kind), {{"bij1", 1.0}, {"sub1", 0.1}}));
    FlyasForm &form = open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        EXPECT_EQ(fx.shown(QStringLiteral("밀도기준")), QString::fromUtf8(c.density)) << c.kind;
        EXPECT_EQ(fx.edit(QStringLiteral("밀도기준"))->isEnabled(), row < 3) << c.kind;
        EXPECT_EQ(verdict(1), QString::fromUtf8(c.verdict1)) << c.kind;
        EXPECT_EQ(verdict(8), QString::fromUtf8(c.verdict8)) << c.kind;
    }
    // The kind list lists the kinds in table order; a choice writes agg and rejudges.
    auto *kinds = form.findChild<QComboBox *>(QStringLiteral("시료종류"));
    ASSERT_NE(kinds, nullptr);
    ASSERT_EQ(kinds->count(), 2);
    EXPECT_EQ(kinds->itemText(1), QStringLiteral("플라이애시 2종"));
    kinds->setCurrentIndex(1);
    emit kinds->activated(1);
    EXPECT_EQ(fx.stored(QStringLiteral("2026122604"), QStringLiteral("agg")).toString().trimmed(),
              QStringLiteral("플라이애시 2종"));
    EXPECT_EQ(fx.shown(QStringLiteral("체잔분기준")), QStringLiteral("40"));
}

TEST_F(FlyasFormTest, AFailingRecomputeLeavesEveryVerdictEmpty)
{
    fx.addDocument(flyasTableDef(), kDoc, flyash(kFirst, {{"bij1", 1.0}}));
    open();
    ASSERT_EQ(verdict(1), QStringLiteral("불합격"));
    documents::closeLimitTable(shell::session(), u"F기준치");
    fx.type(QStringLiteral("수분"), QStringLiteral("0.5"));
    EXPECT_EQ(verdict(1), QString());
    EXPECT_EQ(pv().var(QStringLiteral("PAN1")).text(), QString());
    EXPECT_EQ(pv().var(QStringLiteral("JP")).text(), QString());
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("sub1")).toDouble(), 0.5);
}

TEST_F(FlyasFormTest, TheCertificatePrintsEveryItemItsLimitAndTheOverallVerdict)
{
    fx.addDocument(flyasTableDef(), kDoc,
                   flyash(kFirst, {{"bij1", 2.21}, {"bun1", 12.0}, {"bun3", 4600}, {"danwi1", 106}, {"str1", 91},
                                   {"str3", 101}, {"isan1", 52.3}, {"sub1", 0.2}, {"kang1", 2.8}, {"염화물", 0.01}}));
    open();
    ImpurityPdf output(folder.file(QStringLiteral("flyas.pdf")));
    fx.quickPrint(output, QStringLiteral("FLYAS"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    for (const char *expected :
         {"플라이애시 인수검사 성적서", "2026122601", "한빛건설", "플라이애시 1종", "밀 도 (g/㎤) 1.95 이상 2.21 합 격",
          "45㎛체 체잔분(망체방법) (%) 10 이하 12.0 불합격", "비표면적(브레인방법) (㎠/g) 4500 이상 4600 합 격",
          "재령 28 일 (%) 90 이상 91 합 격", "강 열 감 량 (%) 3.0 이하 2.80 합 격", "염화물(Cl) % 이하 0.01 기준없음",
          "종합판정 불합격", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

// The seed leaves the chemical limits blank: the record's copies of them hold 0, yet the
// certificate prints no limit there ("이하" with no number before it), an item measured
// against one is "기준없음", and a reading not made shows and prints blank, never 0.
TEST_F(FlyasFormTest, BlankChemicalLimitsAndReadingsNotMadePrintBlank)
{
    fx.addDocument(flyasTableDef(), kDoc, flyash(kFirst, {{"bij1", 2.21}, {"유리측정값", 1.2}, {"mgo값", 2.5}}));
    open();
    for (const char *box : {"유리기준", "반응성기준", "삼산화황기준", "MGO기준", "안정도기준", "르샤틀리에기준"})
        EXPECT_EQ(fx.shown(QString::fromUtf8(box)), QString()) << box;
    for (const char *box : {"체잔분", "반응성", "클레이브"})
        EXPECT_EQ(fx.shown(QString::fromUtf8(box)), QString()) << box;
    EXPECT_EQ(verdict(10), documents::kNoLimitWord);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("기준유리")).toDouble(), 0.0);
    ImpurityPdf output(folder.file(QStringLiteral("flyas_blank.pdf")));
    fx.quickPrint(output, QStringLiteral("FLYAS"));
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    for (const char *measured : {"유리 (CaO) (%) 이하 1.2 기준없음", "산화마그네슘 (MgO) (%) 이하 2.5 기준없음"})
        EXPECT_TRUE(text.contains(dense(measured))) << measured << "\n" << text.toStdString();
    // Not measured, no limit: the row ends with its sense word.
    expectNothingPrintedAfter(text, {"반응성 (CaO) (%) 이하", "삼산화황 (SO3) (%) 이하", "오토클레이브 팽창도 (%) 이하",
                                     "르샤틀리에 (%) 이하", "45㎛체 체잔분(망체방법) (%) 10 이하"});
}

}  // namespace
