// The setting-time record `cemetime` offscreen: opened from the cement group form, readings
// that stay pending until the next save, the dates and lot that follow the document number,
// and the certificate.
#include "binder/CemetimeForm.h"
#include "binder/binder_forms.h"
#include "binder_fixture.h"

using namespace vmz;
using namespace vmz::binder;
using namespace vmz::binder::test;
using shell::pv;

namespace {

// The first eight digits are the day, 26 December 2026, which the form copies into the dates and
// the lot.
const QString kDoc = QStringLiteral("2026122601");

using CemetimeFormTest = BinderFormTest<CemetimeForm>;

// Here a typed reading reaches the form's row at once but the store only with a later save, and
// choosing a row in the grid is such a save.
TEST_F(CemetimeFormTest, ReadingsStayPendingUntilTheNextSave)
{
    // A second document beside the one under test, so that the grid has more than one row to
    // choose from.
    fx.addDocument(cemetimeTableDef(), QStringLiteral("2026122501"), {});
    fx.addDocument(cemetimeTableDef(), kDoc, {});
    installBinderForms();
    CemetimeForm *form = openThroughGroup(QStringLiteral("시멘트인수검사"), QStringLiteral("응결시험 성적서"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("CEMETIME"));
    // Masses and temperatures are kept as numbers, clock times as the text typed; kept holds the
    // value in the type expected for each field. Boxes of both runs are included.
    const struct {
        const char *box, *typed, *field;
        QVariant kept;
    } readings[] = {{"실온", "20.5", "실온", 20.5},       {"시료질량1", "500", "시료질량1", 500.0},
                    {"물의양2", "131.5", "물의양2", 131.5}, {"주수시간1", "09:10", "주수시간1", QStringLiteral("09:10")},
                    {"종결시간2", "15:40", "종결시간2", QStringLiteral("15:40")}};
    for (const auto &r : readings) {
        fx.type(QString::fromUtf8(r.box), QString::fromUtf8(r.typed));
        EXPECT_EQ(fx.value(QString::fromUtf8(r.field)), r.kept) << r.box;
    }
    EXPECT_TRUE(form->table().hasPending());
    // The row held 500 just now, yet the store still gives 0: this is what makes the change
    // pending and not saved.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("시료질량1")).toDouble(), 0.0);
    // Nothing but this choice lies between the two reads of the store, so it is what wrote the
    // readings.
    chooseRow(0);
    EXPECT_FALSE(form->table().hasPending());
    // One number and one time are read back by document number, so it does not matter which row is
    // current after the move.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("시료질량1")).toDouble(), 500.0);
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("주수시간1")).toString().trimmed(), QStringLiteral("09:10"));
    EXPECT_EQ(form->grid()->model()->columnCount(), 2);
}

// Opening alone rewrites the stored dates and lot; nothing is typed here. The values start out
// deliberately different from the number 2026122601.
TEST_F(CemetimeFormTest, DatesAndLotFollowTheDocumentNumber)
{
    fx.addDocument(cemetimeTableDef(), kDoc,
                   {{"tdate", QDate(2026, 1, 5)}, {"cdate", QDate(2026, 1, 4)}, {"tno", QStringLiteral("X-12")}});
    open();
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("tdate")).toDate(), QDate(2026, 12, 26));
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("cdate")).toDate(), QDate(2026, 12, 26));
    // X-12 becomes 20261226-12: the part before the hyphen gives way to the day in the document
    // number, and the 12 after it is kept.
    EXPECT_EQ(fx.stored(kDoc, QStringLiteral("tno")).toString().trimmed(), QStringLiteral("20261226-12"));
}

TEST_F(CemetimeFormTest, TheCertificatePrintsTheConditionsAndBothRuns)
{
    // Run 2 has masses and a final time but no other times, so the print must cope with rows
    // holding two values and rows holding one.
    fx.addDocument(cemetimeTableDef(), kDoc,
                   {{"실온", 20.5}, {"습도", 65.0}, {"혼합수온도", 20.0}, {"습기함온도", 21.0}, {"시료질량1", 500.0},
                    {"시료질량2", 500.0}, {"물의양1", 130.0}, {"물의양2", 131.5}, {"주수시간1", "09:10"},
                    {"시발시간1", "09:12"}, {"초결시간1", "12:05"}, {"종결시간1", "15:30"}, {"종결시간2", "15:40"}});
    open();
    ImpurityPdf output(folder.file(QStringLiteral("cemetime.pdf")));
    fx.quickPrint(output, QStringLiteral("CEMETIME"));
    ASSERT_EQ(output.runs, 1) << output.messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // Both runs stand on one line, run 1 first: 130.0 131.5 for the water. Masses print with one
    // decimal, so a stored 500 reads 500.0.
    for (const char *expected :
         {"시멘트 응결시험 성적서", "2026122601", "실 온 (℃) 20.5", "습 도 (%) 65.0", "ⓐ시료의 질량 (g) 500.0 500.0",
          "ⓑ물의 양 (g) 130.0 131.5", "ⓒ주수시간 (h/m) 09:10", "ⓔ초결시간 (h/m) 12:05", "ⓕ종료시간 (h/m) 15:30 15:40",
          "작 성"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
}

// Run X2 not made: its masses show and print blank, never 0.0 beside run X1's.
TEST_F(CemetimeFormTest, ARunNotMadeShowsAndPrintsBlank)
{
    fx.addDocument(cemetimeTableDef(), kDoc, {{"실온", 20.5}, {"시료질량1", 500.0}, {"물의양1", 130.0}});
    open();
    // The humidity is left out too: it has a single value, so the blank must hold for a box
    // outside the two runs as well.
    for (const char *box : {"시료질량2", "물의양2", "습도"})
        EXPECT_EQ(fx.shown(QString::fromUtf8(box)), QString()) << box;
    ImpurityPdf output(folder.file(QStringLiteral("cemetime_blank.pdf")));
    fx.quickPrint(output, QStringLiteral("CEMETIME"));
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = output.denseText();
    // The first two rows are looked up with run 1's value included, so the place right after it is
    // where run 2 would print. A 0.0 there would begin with a digit and fail.
    expectNothingPrintedAfter(text, {"ⓐ시료의 질량 (g) 500.0", "ⓑ물의 양 (g) 130.0", "습 도 (%)"});
}

}  // namespace
