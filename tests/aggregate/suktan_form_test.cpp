// The coal and lignite form `suktan` driven offscreen: plain mass boxes, the mean of the
// rounded percentages against 0.5 %, blanks for a document that cannot be computed, the
// two-column grid and the certificate.
#include "aggregate/SuktanForm.h"
#include "aggregate/impurity_calc.h"
#include "impurity_fixture.h"

#include <QAbstractItemModel>
#include <QPlainTextEdit>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

// Each run is a dry mass and the remaining sample's mass. The last two arguments preset the stored
// percentages, so a test can tell a result the form wrote from one that was already there.
QVariantMap coal(double f1, double r1, double f2, double r2, double stored1 = 0, double stored2 = 0)
{
    return {{"건조질량1", f1}, {"남은시료1", r1}, {"건조질량2", f2}, {"남은시료2", r2}, {"백분율1", stored1}, {"백분율2", stored2}};
}

using SuktanFormTest = ImpurityFormTest<SuktanForm>;

TEST_F(SuktanFormTest, EachDocumentShowsItsOwnResultsOrBlanks)
{
    // pct1, pct2 and mean are the texts expected on screen, while stored1 and stored2 are the
    // numbers expected in the table once the document has been visited.
    const struct {
        const char *name;
        QVariantMap values;
        const char *pct1, *pct2, *mean;
        QString verdict;
        double stored1, stored2;
    } cases[] = {
        {"0.3 and 0.7 give 0.50, which passes", coal(0.6, 200.0, 1.4, 200.0), "0.3", "0.7", "0.50", kImpurityPass, 0.3, 0.7},
        {"1.08 g of 200.0 twice: 0.5 each, passes", coal(1.08, 200.0, 1.08, 200.0), "0.5", "0.5", "0.50", kImpurityPass,
         0.5, 0.5},
        {"0.3 and 0.8 give 0.55, which fails", coal(0.6, 200.0, 1.6, 200.0), "0.3", "0.8", "0.55", kImpurityFail, 0.3, 0.8},
        // The earlier percentages go: kept, they would print beside the blank screen.
        {"run 1 only: blanks, earlier percentages cleared", coal(0.6, 200.0, 0, 0, 9.9, 8.8), "", "", "", QString(), 0, 0},
    };
    int n = 0;
    // Documents are numbered from 1 in case order, so row r of the grid is document r + 1; the
    // docuno built in the loop below relies on that.
    for (const auto &c : cases)
        fx.addDocument(suktanTableDef(), QStringLiteral("202612260%1").arg(++n), c.values);
    open();
    for (int row = 0; row < n; ++row) {
        const auto &c = cases[row];
        // Each document is reached from the computed one before it.
        chooseRow(row);
        // Trimmed because the label pads the percentage on the left; the exact padding is checked
        // once, at the end of the test.
        EXPECT_EQ(label("백분율1").trimmed(), QString::fromUtf8(c.pct1)) << c.name;
        EXPECT_EQ(label("백분율2").trimmed(), QString::fromUtf8(c.pct2)) << c.name;
        EXPECT_EQ(label("평균치"), QString::fromUtf8(c.mean)) << c.name;
        EXPECT_EQ(label("판정"), c.verdict) << c.name;
        // The public variables kk and pan1 must follow the screen, going blank with it as well.
        EXPECT_EQ(pv().var(QStringLiteral("kk")).text(), QString::fromUtf8(c.mean)) << c.name;
        EXPECT_EQ(pv().var(QStringLiteral("pan1")).text(), c.verdict) << c.name;
        const QString docuno = QStringLiteral("202612260%1").arg(row + 1);
        // Computed cases start with 0 stored, so a match proves that visiting the document wrote
        // the rounded percentage. The last case starts with 9.9 and 8.8 and must come back as 0.
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("백분율1")).toDouble(), c.stored1) << c.name;
        EXPECT_EQ(fx.stored(docuno, QStringLiteral("백분율2")).toDouble(), c.stored2) << c.name;
    }
    // The loop ends on the blank document. The trimmed comparison above would also accept a label
    // of spaces, so the length is checked here.
    EXPECT_EQ(label("백분율1").size(), 0);
    // Returning from the blank document to a computed one must bring the result back, padded to
    // five characters.
    chooseRow(0);
    EXPECT_EQ(label("백분율1"), QStringLiteral("  0.3"));
}

// Run 1 gives 0.6 / 200 = 0.3 and run 2 gives 1.6 / 200 = 0.8, so the mean is 0.55 and fails. No
// verdict may appear until the fourth mass is in.
TEST_F(SuktanFormTest, PlainMassBoxesRecomputeOnLeavingWithoutColourOrSelection)
{
    fx.addDocument(suktanTableDef(), kDoc, coal(0, 0, 0, 0));
    SuktanForm &form = open();
    fx.type(QStringLiteral("건조질량1"), QStringLiteral("0.6"));
    fx.type(QStringLiteral("남은시료1"), QStringLiteral("200"));
    EXPECT_EQ(label("판정"), QString());  // run 2 still empty
    fx.type(QStringLiteral("건조질량2"), QStringLiteral("1.6"));
    fx.type(QStringLiteral("남은시료2"), QStringLiteral("200"));
    EXPECT_EQ(label("평균치"), QStringLiteral("0.55"));
    EXPECT_EQ(label("판정"), kImpurityFail);
    // Both the derived percentage and the typed mass must have reached the table, with nothing
    // left pending on the form's cursor.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("백분율2")).toDouble(), 0.8);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("건조질량2")).toDouble(), 1.6);
    EXPECT_FALSE(form.table().hasPending());

    // Entering a mass box by Tab neither colours it nor selects its text.
    QLineEdit *first = fx.edit(QStringLiteral("건조질량1"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QLineEdit *next = fx.edit(QStringLiteral("남은시료1"));
    ASSERT_TRUE(next->hasFocus());
    // Lets queued events run first; colouring or selection done by a posted event would otherwise
    // come after the two checks and go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(next->styleSheet().contains(QStringLiteral("128, 255, 255")));
    EXPECT_TRUE(next->selectedText().isEmpty());
    // A sign is refused, naming the box: a mass cannot be negative.
    {
        // Collects the notices told from here to the end of the block.
        NoticeLog notices;
        // With the cursor at the start, an accepted sign would give -200.0, a well-formed negative
        // number, so it is the sign itself that is tested.
        next->setCursorPosition(0);
        QTest::keyClicks(next, QStringLiteral("-"));
        QTest::keyClick(next, Qt::Key_Return);
        EXPECT_EQ(next->text(), QStringLiteral("200.0"));
        EXPECT_EQ(notices.told.size(), 1);
        EXPECT_EQ(fx.stored(kDoc, QStringLiteral("남은시료1")).toDouble(), 200.0);
    }

    // Notes beside 비고 are not stored anywhere.
    auto *notes = form.findChild<QPlainTextEdit *>(QStringLiteral("비고"));
    ASSERT_NE(notes, nullptr);
    notes->setPlainText(QStringLiteral("memo"));
    // Run 1 becomes 0.4 / 200 = 0.2; with 0.8 from run 2 the mean is 0.50, so the verdict turns
    // from fail to pass while the notes box holds text.
    fx.type(QStringLiteral("건조질량1"), QStringLiteral("0.4"));
    EXPECT_EQ(label("평균치"), QStringLiteral("0.50"));
    EXPECT_EQ(label("판정"), kImpurityPass);
}

TEST_F(SuktanFormTest, TheGridHasOnlyNumberAndDate)
{
    fx.addDocument(suktanTableDef(), kDoc, coal(0.6, 200, 1.4, 200));
    SuktanForm &form = open();
    const QAbstractItemModel *model = form.grid()->model();
    // Stops the test here if the count differs, since the header and width checks below address
    // columns 0 and 1.
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("서류번호"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("시험일자"));
    EXPECT_GT(form.grid()->columnWidth(1), form.grid()->columnWidth(0));
}

TEST_F(SuktanFormTest, TheCertificatePrintsRunsMeanLimitAndVerdict)
{
    fx.addDocument(suktanTableDef(), kDoc, coal(0.6, 200.0, 1.4, 200.0));
    open();
    // The expected lines also fix the decimals on paper: two for the dry masses and the mean, one
    // for the remaining masses and the single percentages.
    expectPrinted(fx.printedText(QStringLiteral("SUKTAN"), folder.file(QStringLiteral("suktan.pdf"))),
                  {"석탄 및 갈탄 시험 성적서", "2026122601", "ⓐ뜬 골재의 건조중량 (g) 0.60 1.40",
                   "ⓑ0.3mm 체에 남은 시료의 건조 중량 (g) 200.0 200.0", "ⓒ경량 골재편의 백분율 (%) 0.3 0.7 0.50",
                   "0.5 % 이 하", "합 격", "작 성"});
}

}  // namespace
