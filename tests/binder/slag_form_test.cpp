// The slag powder acceptance test `slag` offscreen: opened from its group form, the limit
// boxes on the shared row (shown whole, like the 10000 of the first kind), verdicts that
// follow every entry, the maker's certificate boxes and the certificate.
#include "binder/SlagForm.h"
#include "binder/binder_forms.h"
#include "binder_fixture.h"

#include <QComboBox>

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
// The kind does double duty: it is stored in the document and it is the key of the row in the
// limit table, so both must be spelled alike.
const QString kFirst = QStringLiteral("1종");
const QString kTable = QStringLiteral("고로미분말");

// Puts the kind into the `agg` column beside the given values. Without that column's match in the
// limit table a document has no limits to be judged by.
QVariantMap slag(const QString &kind, QVariantMap values = {})
{
    return withKind(QStringLiteral("agg"), kind, std::move(values));
}

// Every item measured and passing the first kind's row.
QVariantMap passing()
{
    // The keys are columns of the document, not names of boxes: `pyom1` is typed in the box 표면1
    // and `bij1` in 비중1. The values lie inside their limits, so a test can push one item over and
    // see the overall verdict turn on that item alone.
    return {{"bij1", 2.9},   {"pyom1", 9000}, {"st71", 96}, {"st281", 110}, {"st911", 110},  {"flow1", 100},
            {"mgo1", 5.0},   {"so31", 2.0},   {"gam1", 1.0}, {"yum1", 0.01}, {"염기도", 1.7}};
}

using SlagFormTest = BinderFormTest<SlagForm>;

TEST_F(SlagFormTest, OpenedFromTheGroupFormItJudgesEveryEntry)
{
    fx.addDocument(slagTableDef(), kDoc, slag(kFirst, passing()));
    installBinderForms();
    SlagForm *form = openThroughGroup(QStringLiteral("혼화재인수검사"), QStringLiteral("고로슬래그 미분말"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("SLAG"));
    EXPECT_EQ(fx.shown(QStringLiteral("비표면적2기준")), QStringLiteral("10000"));  // wider than its format
    // An entry gives the box, the text typed, the item number, that item's verdict and the overall
    // one. The entries build on each other: 8000 has to repair the failing 10001 before density is
    // tried, and 2.80 has to refill the density before basicity is, or the overall verdicts
    // expected further down would not hold. Both ends of the surface range count as passing.
    typeEntries(
        {
            {"표면1", "10000", 2, "합  격", "합  격"},  {"표면1", "10001", 2, "불합격", "불합격"},
            {"표면1", "8000", 2, "합  격", "합  격"},
            // A density of 0 was not measured: no verdict, and the document waits for it.
            {"비중1", "0", 1, "", ""},                  {"비중1", "2.80", 1, "합  격", "합  격"},
            {"염기도", "1.59", 11, "불합격", "불합격"}, {"염기도", "0", 11, "", ""},
            {"염기도", "1.6", 11, "합  격", "합  격"},  {"염화물1", "0.02", 10, "합  격", "합  격"},
        },
        QStringLiteral("PAN"), QStringLiteral("종합판정"));
    EXPECT_EQ(pv().var(QStringLiteral("P11")).number(), 1.6);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("pyom1")).toDouble(), 8000.0);
    // Every entry above was saved as it was made, so leaving the form now would lose nothing.
    EXPECT_FALSE(form->table().hasPending());
}

TEST_F(SlagFormTest, ALimitTypedIsStoredAtOnceAndRejudgesEveryDocumentOfTheKind)
{
    // 90 and 80 both fail the original 95. A limit of 85 lies between them, so one verdict must
    // turn and the other must stay.
    fx.addDocument(slagTableDef(), kDoc, slag(kFirst, {{"bij1", 2.9}, {"st71", 90}}));
    fx.addDocument(slagTableDef(), QStringLiteral("2026122602"), slag(kFirst, {{"bij1", 2.9}, {"st71", 80}}));
    fx.addDocument(slagTableDef(), QStringLiteral("2026122603"), slag(QStringLiteral("없는 종류"), {{"bij1", 2.9}}));
    open();
    chooseRow(0);
    ASSERT_EQ(verdict(3), QStringLiteral("불합격"));
    fx.type(QStringLiteral("활성7일기준"), QStringLiteral("85"));
    // Read from the limit table itself, before another row is chosen, to prove that the store does
    // not wait for a move or a save.
    EXPECT_EQ(storedLimit(kTable, kFirst, QStringLiteral("활성7일")), QStringLiteral("85"));
    EXPECT_EQ(verdict(3), QStringLiteral("합  격"));
    // The second document was not touched, yet shows 85 because the limit belongs to the kind. Its
    // 80 still fails.
    chooseRow(1);
    EXPECT_EQ(fx.shown(QStringLiteral("활성7일기준")), QStringLiteral("85"));
    EXPECT_EQ(verdict(3), QStringLiteral("불합격"));
    // No row: the limit boxes are empty and take nothing.
    chooseRow(2);
    EXPECT_EQ(fx.shown(QStringLiteral("밀도기준")), QString());
    EXPECT_FALSE(fx.edit(QStringLiteral("밀도기준"))->isEnabled());
    // The density of 2.9 was measured, so the item says that a limit is missing instead of staying
    // blank.
    EXPECT_EQ(verdict(1), QStringLiteral("기준없음"));
}

// The surface-area limits are a pair: neither bound may cross the other in the shared row.
TEST_F(SlagFormTest, TheSurfaceAreaBoundsCannotCrossEachOther)
{
    NoticeLog notices;
    const QString third = QStringLiteral("3종");  // 4000 ~ 6000 ㎠/g
    fx.addDocument(slagTableDef(), kDoc, slag(third, {{"pyom1", 4500}}));
    SlagForm &form = open();
    // Lowering the upper bound from 6000 to 5000 is allowed and gives no notice. It also prepares
    // the first case below: 6000 as lower bound would merely equal the old upper bound, but
    // crosses the new one.
    fx.type(QStringLiteral("비표면적2기준"), QStringLiteral("5000"));
    ASSERT_EQ(storedLimit(kTable, third, QStringLiteral("비표면적2")), QStringLiteral("5000"));
    ASSERT_TRUE(notices.told.isEmpty()) << notices.told.join(u'\n').toStdString();

    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"비표면적1기준", "6000", "비표면적 하한 6000 이(가) 비표면적 상한 5000 보다 큽니다"},
        {"비표면적2기준", "3000", "비표면적 상한 3000 이(가) 비표면적 하한 4000 보다 작습니다"},
        {"비표면적1기준", "-4000", "음수"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case, so the count of one below proves that this entry gave exactly one
        // notice.
        notices.told.clear();
        fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        // Both columns are read after every refusal, whichever box was typed in: the pair has to
        // stay 4000 and 5000.
        EXPECT_EQ(storedLimit(kTable, third, QStringLiteral("비표면적1")), QStringLiteral("4000"));
        EXPECT_EQ(storedLimit(kTable, third, QStringLiteral("비표면적2")), QStringLiteral("5000"));
        ASSERT_EQ(notices.told.size(), 1);
        EXPECT_TRUE(notices.told[0].contains(QString::fromUtf8(c.told))) << notices.told[0].toStdString();
    }
    // The refused text does not stay in the box, which goes back to the stored bound. The reading
    // of 4500 therefore still passes.
    EXPECT_EQ(fx.shown(QStringLiteral("비표면적1기준")), QStringLiteral("4000"));
    EXPECT_EQ(verdict(2), QStringLiteral("합  격"));
    // The box tells which column bounds it, for a check that types a crossing value.
    const documents::BoxBinding *lower = nullptr;
    for (const documents::TestForm::BoundBox &b : form.boundBoxes())
        if (b.edit->objectName() == QStringLiteral("비표면적1기준"))
            lower = b.binding;
    // `lower` stays null if no bound box has that name, so this must stop the test before the rule
    // is read.
    ASSERT_TRUE(lower && lower->limitRule);
    EXPECT_EQ(lower->limitRule->partner, QStringLiteral("비표면적2"));
}

TEST_F(SlagFormTest, TheMakersLotIsKeptUntilTheNextSaveAndAFailingStepEmptiesTheVerdicts)
{
    fx.addDocument(slagTableDef(), kDoc, slag(kFirst, {{"bij1", 2.0}}));
    SlagForm &form = open();
    // Unlike a reading, the lot is not saved when its box is left: it waits as a pending change.
    fx.type(QStringLiteral("제조회사로트"), QStringLiteral("M-77"));
    EXPECT_TRUE(form.table().hasPending());
    ASSERT_EQ(verdict(1), QStringLiteral("불합격"));
    // With the limit table closed the judgement cannot run. The surface reading typed next still
    // saves the document and takes the waiting lot along, but the old failing verdict must go,
    // from the labels and from `JP`, and not stay as if it were current.
    documents::closeLimitTable(shell::session(), u"S기준치");
    fx.type(QStringLiteral("표면1"), QStringLiteral("9000"));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("lno")).toString().trimmed(), QStringLiteral("M-77"));
    EXPECT_EQ(verdict(1), QString());
    EXPECT_EQ(label(QStringLiteral("종합판정")), QString());
    EXPECT_EQ(pv().var(QStringLiteral("JP")).text(), QString());
}

TEST_F(SlagFormTest, TheCertificatePrintsEveryItemWithTheBasicity)
{
    // Basicity 1.55 is under 1.60 and fails the document, although the 91-day strength, flow and
    // other items have no reading: one failure is enough.
    fx.addDocument(slagTableDef(), kDoc,
                   slag(kFirst, {{"bij1", 2.91}, {"pyom1", 8500}, {"st71", 96}, {"st281", 110}, {"mgo1", 5.2},
                                 {"염기도", 1.55}}));
    open();
    ImpurityPdf output(folder.file(QStringLiteral("slag.pdf")));
    fx.quickPrint(output, QStringLiteral("SLAG"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // The page text and the expected text are both taken in dense form, so wrap a new entry in
    // dense() too. Decimals do count: 5.2 prints as 5.20 and the limit as 10.0.
    for (const char *expected :
         {"고로슬래그 미분말 인수검사 성적서", "2026122601", "한빛건설", "1종", "밀 도 2.80 이상 2.91 합 격",
          "비표면적 (㎠/g) 8000 ~ 10000 8500 합 격", "재령 7 일 (%) 95 이상 96 합 격",
          "산화마그네슘 (MgO) (%) 10.0 이하 5.20 합 격", "염기도 시험값 1.60 이상 1.55 불합격", "종합판정 불합격",
          "KS F 2563", "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

// A reading not made (its box left blank) shows blank and prints blank after its limit, never
// 0 or 0.00, and is not judged.
TEST_F(SlagFormTest, ReadingsNotMadeShowAndPrintBlank)
{
    fx.addDocument(slagTableDef(), kDoc, slag(kFirst, {{"bij1", 2.91}}));
    open();
    for (const char *box : {"재령71", "플로우1", "삼산화1", "감열감량1", "염화물1"})
        EXPECT_EQ(fx.shown(QString::fromUtf8(box)), QString()) << box;
    // The one reading made still shows, so the blanks above are not those of a form that failed to
    // load.
    EXPECT_EQ(fx.shown(QStringLiteral("비중1")), QStringLiteral("2.91"));
    ImpurityPdf output(folder.file(QStringLiteral("slag_blank.pdf")));
    fx.quickPrint(output, QStringLiteral("SLAG"));
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    EXPECT_TRUE(text.contains(dense("밀 도 2.80 이상 2.91 합 격"))) << text.toStdString();
    expectNothingPrintedAfter(text, {"재령 7 일 (%) 95 이상", "산화마그네슘 (MgO) (%) 10.0 이하"});
}

}  // namespace
