// The cement acceptance report `cereport` driven offscreen: opened from its group form, the
// limit row of the document's kind in the limit boxes, the verdicts following every entry,
// the lot boxes that only keep what was typed, and the certificate.
#include "binder/CereportForm.h"
#include "binder/binder_forms.h"
#include "binder_fixture.h"
#include "documents/DateField.h"
#include "documents/limit_boxes.h"

#include <QComboBox>
#include <QLabel>

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
const QString kOrdinary = QStringLiteral("보통 포틀랜드 1종");

QVariantMap cement(const QString &kind, QVariantMap values = {})
{
    return withKind(QStringLiteral("cy"), kind, std::move(values));
}

// Every item measured and passing the ordinary cement's row (whose Le Chatelier limit the
// seed leaves blank: that item is not judged).
QVariantMap passing()
{
    return {{"cho", "185"},   {"jong", "05:30"}, {"str31", "24.1"}, {"str71", "31.2"}, {"str281", "45.0"},
            {"bipyo", "3350"}, {"ot", "0.05"},   {"m", 2.5},        {"c", 2.1},        {"a", 0.5},
            {"k", 1.8}};
}

using CereportFormTest = BinderFormTest<CereportForm>;

TEST_F(CereportFormTest, OpenedFromTheGroupFormItJudgesEveryEntryAndCommitsIt)
{
    fx.addDocument(cereportTableDef(), kDoc, cement(kOrdinary, passing()));
    installBinderForms();
    CereportForm *form = openThroughGroup(QStringLiteral("시멘트인수검사"), QStringLiteral("인수검사성적서"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("CEREPORT"));
    EXPECT_EQ(label(QStringLiteral("종합판정")), QStringLiteral("합  격"));
    EXPECT_EQ(fx.shown(QStringLiteral("강도28일기준치")), QStringLiteral("42.5"));
    EXPECT_EQ(fx.shown(QStringLiteral("초결기준치")), QStringLiteral("60"));

    typeEntries(
        {
            {"응결시간초결", "59", 1, "불합격", "불합격"},
            {"응결시간초결", "60", 1, "합  격", "합  격"},
            {"응결시간종결", "10:01", 2, "불합격", "불합격"},
            {"응결시간종결", "09:59", 2, "합  격", "합  격"},
            {"압축강도281", "42.44", 5, "불합격", "불합격"},
            {"압축강도281", "42.46", 5, "합  격", "합  격"},
            {"mgo", "5.01", 8, "불합격", "불합격"},
            // No MgO: the item was not measured and the report waits for it.
            {"mgo", "0", 8, "    ", ""},
            {"mgo", "2.5", 8, "합  격", "합  격"},
        },
        QStringLiteral("p"), QStringLiteral("종합판정"));
    EXPECT_EQ(pv().var(QStringLiteral("str28")).text(), QStringLiteral("42.5"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("str281")).toString().trimmed(), QStringLiteral("42.46"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("jong")).toString().trimmed(), QStringLiteral("09:59"));
    EXPECT_FALSE(form->table().hasPending());
}

TEST_F(CereportFormTest, TheKindChoosesTheLimitRowByItsBeginningAndTypedLimitsAreNotKept)
{
    const struct {
        const char *kind;
        const char *strength28;  // the limit box of the 28-day strength
        const char *verdict;     // of a 28-day strength of 40.0
    } cases[] = {
        {"보통 포틀랜드 1종", "42.5", "불합격"},
        {"  중용열", "32.5", "합  격"},  // trimmed, and the beginning of a kind is enough
        {"", "42.5", "불합격"},          // the first row
        {"없는 시멘트", "", "기준없음"},  // no row: empty boxes and no limit to judge by
    };
    int n = 0;
    for (const auto &c : cases)
        fx.addDocument(cereportTableDef(), QStringLiteral("202612260%1").arg(++n),
                       cement(QString::fromUtf8(c.kind), {{"str281", "40.0"}}));
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        chooseRow(row);
        EXPECT_EQ(fx.shown(QStringLiteral("강도28일기준치")), QString::fromUtf8(c.strength28)) << c.kind;
        EXPECT_EQ(verdict(5), QString::fromUtf8(c.verdict)) << c.kind;
        EXPECT_EQ(pv().var(QStringLiteral("v_str28")).text(), QString::fromUtf8(c.strength28)) << c.kind;
    }
    chooseRow(0);
    // A limit box takes no typing (limits change in the limit editor): nothing is put back unsaid.
    EXPECT_TRUE(fx.edit(QStringLiteral("강도28일기준치"))->isReadOnly());
    fx.type(QStringLiteral("강도28일기준치"), QStringLiteral("30"));
    EXPECT_EQ(fx.shown(QStringLiteral("강도28일기준치")), QStringLiteral("42.5"));
    EXPECT_EQ(verdict(5), QStringLiteral("불합격"));
    EXPECT_EQ(storedLimit(QStringLiteral("시멘트기준치"), kOrdinary, QStringLiteral("강도28일")), QStringLiteral("42.5"));
}

TEST_F(CereportFormTest, AChoiceInTheKindListWritesTheKindAndRejudges)
{
    fx.addDocument(cereportTableDef(), kDoc, cement(kOrdinary, {{"str281", "40.0"}}));
    open();
    auto *kinds = form().findChild<QComboBox *>(QStringLiteral("시멘트규격"));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->currentText(), kOrdinary);
    ASSERT_GT(kinds->count(), 2);
    EXPECT_EQ(kinds->itemText(0), kOrdinary);  // table order
    const int moderate = kinds->findText(QStringLiteral("중용열 포틀랜드 2종"));
    ASSERT_GE(moderate, 0);
    kinds->setFocus();
    kinds->setCurrentIndex(moderate);
    emit kinds->activated(moderate);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("cy")).toString().trimmed(), QStringLiteral("중용열 포틀랜드 2종"));
    EXPECT_EQ(fx.shown(QStringLiteral("강도28일기준치")), QStringLiteral("32.5"));
    EXPECT_EQ(verdict(5), QStringLiteral("합  격"));
}

TEST_F(CereportFormTest, ALimitChangedElsewhereShowsAtTheNextRecompute)
{
    fx.addDocument(cereportTableDef(), kDoc, cement(kOrdinary, {{"a", 1.5}}));
    open();
    // The seed leaves the Le Chatelier limit empty: the item is not judged and says so.
    EXPECT_EQ(fx.shown(QStringLiteral("르샤들리기준치")), QString());
    EXPECT_EQ(verdict(10), QStringLiteral("기준없음"));
    EXPECT_EQ(pv().var(QStringLiteral("p10")).text(), QStringLiteral("기준없음"));
    setLimit(QStringLiteral("시멘트기준치"), kOrdinary, QStringLiteral("르샤틀리에"), QStringLiteral("10"));
    EXPECT_EQ(verdict(10), QStringLiteral("기준없음"));  // not before the next recompute
    fx.passThrough(QStringLiteral("so32"));
    EXPECT_EQ(fx.shown(QStringLiteral("르샤들리기준치")), QStringLiteral("10"));
    EXPECT_EQ(verdict(10), QStringLiteral("합  격"));
    EXPECT_EQ(pv().var(QStringLiteral("v_르샤틀리에")).number(), 10.0);
}

TEST_F(CereportFormTest, AFailingRecomputeLeavesEveryVerdictEmpty)
{
    fx.addDocument(cereportTableDef(), kDoc, cement(kOrdinary, {{"cho", "59"}}));
    open();
    ASSERT_EQ(verdict(1), QStringLiteral("불합격"));
    documents::closeLimitTable(shell::session(), u"C기준치");
    fx.type(QStringLiteral("응결시간초결"), QStringLiteral("75"));
    for (int item = 1; item <= 11; ++item) {
        EXPECT_EQ(verdict(item), QString()) << item;
        EXPECT_EQ(pv().var(QStringLiteral("p%1").arg(item)).text(), QString()) << item;
    }
    EXPECT_EQ(label(QStringLiteral("종합판정")), QString());
    EXPECT_EQ(pv().var(QStringLiteral("jp")).text(), QString());
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("cho")).toString().trimmed(), QStringLiteral("75"));  // the save still ran
}

TEST_F(CereportFormTest, LotBoxesKeepWhatWasTypedUntilTheNextSave)
{
    fx.addDocument(cereportTableDef(), kDoc, cement(kOrdinary));
    CereportForm &form = open();
    const struct {
        const char *box, *typed, *field;
        QVariant kept;
    } boxes[] = {
        {"Ribbontextbox6", "L-204", "lno", QStringLiteral("L-204")},
        {"Ribbontextbox2", "S95", "슬래그종류", QStringLiteral("S95")},
        {"Ribbontextbox3", "4.5", "고로첨가량", 4.5},
        {"Ribbontextbox4", "3.2", "탄산칼슘함", 3.2},
        {"Ribbontextbox5", "1.5", "탄산첨가량", 1.5},
    };
    for (const auto &b : boxes) {
        fx.type(QString::fromUtf8(b.box), QString::fromUtf8(b.typed));
        EXPECT_EQ(fx.value(QString::fromUtf8(b.field)), b.kept) << b.box;
    }
    EXPECT_TRUE(form.table().hasPending());  // nothing recomputed, nothing saved yet
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("lno")).toString().trimmed(), QString());
    fx.type(QStringLiteral("분말도"), QStringLiteral("3400"));
    EXPECT_FALSE(form.table().hasPending());
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("lno")).toString().trimmed(), QStringLiteral("L-204"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("고로첨가량")).toDouble(), 4.5);
}

TEST_F(CereportFormTest, TheFirstReceivingDateIsCopiedIntoTheSecondWhenLeft)
{
    fx.addDocument(cereportTableDef(), kDoc, cement(kOrdinary));
    open();
    auto *first = form().findChild<documents::DateField *>(QStringLiteral("입고일자1"));
    auto *second = form().findChild<documents::DateField *>(QStringLiteral("입고일자2"));
    ASSERT_TRUE(first && second);
    // Tab moves between the date's sections: the user leaves the box for another one.
    const auto pick = [this](documents::DateField *box, const QDate &date) {
        box->setFocus();
        box->setDate(date);
        fx.edit(QStringLiteral("Ribbontextbox6"))->setFocus();
    };
    pick(first, QDate(2026, 12, 20));
    EXPECT_EQ(fx.value(QStringLiteral("ndate")).toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(fx.value(QStringLiteral("ndate1")).toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(second->date(), QDate(2026, 12, 20));
    pick(second, QDate(2026, 12, 22));
    EXPECT_EQ(fx.value(QStringLiteral("ndate1")).toDate(), QDate(2026, 12, 22));
    EXPECT_EQ(fx.value(QStringLiteral("ndate")).toDate(), QDate(2026, 12, 20));
}

TEST_F(CereportFormTest, TheCertificatePrintsEveryItemItsLimitAndTheOverallVerdict)
{
    fx.addDocument(cereportTableDef(), kDoc,
                   cement(kOrdinary, {{"cho", "185"}, {"jong", "05:30"}, {"str31", "24.1"}, {"str71", "31.26"},
                                      {"str281", "42.44"}, {"bipyo", "3350"}, {"ot", "0.05"}, {"m", 2.5},
                                      {"c", 2.1}, {"a", 0.5}, {"k", 1.8}}));
    open();
    ImpurityPdf output(folder.file(QStringLiteral("cereport.pdf")));
    fx.quickPrint(output, QStringLiteral("CEREPORT"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    for (const char *expected :
         {"시멘트 인수검사 성적서", "2026122601", "한빛건설", "보통 포틀랜드 1종", "초결 (분) 60 이상 185 합 격",
          "종결 (시간) 10 이하 05:30 합 격", "3 일 12.5 이상 24.1 합 격", "7 일 22.5 이상 31.3 합 격",
          "28 일 42.5 이상 42.4 불합격", "비표면적 (㎠/g) 2800 이상 3350 합 격", "MgO (%) 5.0 이하 2.50 합 격",
          "르샤틀리에 (mm) 이하 0.50 기준없음", "종합판정 불합격", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

// A reading not made shows and prints blank beside its limit, never 0.0 or 0.00: the screen
// and the certificate agree item by item.
TEST_F(CereportFormTest, ReadingsNotMadeShowAndPrintBlank)
{
    fx.addDocument(cereportTableDef(), kDoc, cement(kOrdinary, {{"cho", "120"}, {"str31", "25"}, {"c", 2.1}}));
    open();
    for (const char *box : {"압축강도71", "압축강도281", "mgo", "so32", "감열감량"})
        EXPECT_EQ(fx.shown(QString::fromUtf8(box)), QString()) << box;
    EXPECT_EQ(fx.shown(QStringLiteral("so31")), QStringLiteral("2.10"));
    ImpurityPdf output(folder.file(QStringLiteral("cereport_blank.pdf")));
    fx.quickPrint(output, QStringLiteral("CEREPORT"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // An item not measured prints its limit and no number after it; a measured one carries its
    // reading and verdict.
    expectNothingPrintedAfter(text, {"압축강도 (MPa) 7 일 22.5 이상", "압축강도 (MPa) 28 일 42.5 이상", "MgO (%) 5.0 이하",
                                     "안정도 오토클레브 (%) 0.80 이하", "르샤틀리에 (mm) 이하", "강열감량 (%) 이하"});
    for (const char *measured : {"압축강도 (MPa) 3 일 12.5 이상 25.0 합 격", "SO₃ (%) 이하 2.10 기준없음"})
        EXPECT_TRUE(text.contains(dense(measured))) << measured << "\n" << text.toStdString();
}

}  // namespace
