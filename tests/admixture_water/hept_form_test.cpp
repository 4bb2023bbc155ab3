// The strength form `hept` driven offscreen: loads typed into both series, strengths and means
// stored and shown, the plain boxes that wait for the next recompute, the document-number box,
// and the certificate printed through the quick print.
#include "family_form_test.h"
#include "admixture_water/admixture_water_forms.h"
#include "platform/report/sinks.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"
#include "shell/form_registry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace vmz;
using namespace vmz::admixture_water;
using namespace vmz::admixture_water::test;
using shell::pv;

namespace {

// The key under which stored() and storedText() look up their record. Tests needing other
// documents use 2026122602 and 2026122603 and read those through fx.stored() with the number
// given.
const QString kDoc = QStringLiteral("2026122601");

// A diameter of 10 cm gives an area of π·50² = 7853.98 mm², which stands behind most strengths
// expected below: 200000 N over it is 25.46. No load is set here, so a test that wants broken
// specimens types the loads or adds them to its own copy.
QVariantMap document()
{
    return {{"docuno", kDoc}, {"gu1", "10"}, {"gu2", "20"}, {"jong", "AE감수제 표준형"}, {"nap", "한빛건설"},
            {"adate", QDate(2024, 1, 30)}, {"ondo", "20"}, {"yangsang1", "20"}, {"yangsang2", "2"}};
}

// label() reads the form held in fx.hept, so call it after fx.openHept(); before that it returns
// the marker for a missing label. The two stored readers go to the saved record, not to the form,
// which lets a test tell a value merely shown from one saved.
class HeptFormTest : public FamilyFormTest {
protected:
    QString label(const QString &name) { return labelText(fx.hept.get(), name); }
    // A field that is empty or not found also reads as 0 here, so an expected 0 means "no strength
    // stored" and not a zero that was written.
    double stored(const QString &field) { return fx.stored(QStringLiteral("hept"), kDoc, field).toDouble(); }
    QString storedText(const QString &field) { return fx.stored(QStringLiteral("hept"), kDoc, field).toString(); }
};

// One form is kept through the whole test, so each typed load adds to the ones before it and the
// order of the steps matters for the means.
TEST_F(HeptFormTest, TypedLoadsGiveStoredStrengthsMeansAndTestDates)
{
    fx.addDocument(QStringLiteral("hept"), document());
    HeptForm &form = fx.openHept();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("혼화제압축"));

    fx.type(form, QStringLiteral("하중31"), QStringLiteral("200000"));
    // 200000 / 7853.98 = 25.4648, stored with two decimals; the label then shows one, 25.5.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ka1")), 25.46);
    EXPECT_EQ(label(QStringLiteral("강도31")), QStringLiteral("25.5"));
    fx.type(form, QStringLiteral("하중32"), QStringLiteral("190000"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ka2")), 24.19);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ka3")), 0);
    EXPECT_EQ(label(QStringLiteral("강도33")), QString());  // not broken: no strength
    EXPECT_EQ(fx.shown(form, QStringLiteral("하중33")), QString());  // and no load, as printed
    // The mean is taken from the stored two-decimal strengths: (25.46 + 24.19) / 2 = 24.825. The
    // third specimen has no load and is left out of the divisor.
    EXPECT_DOUBLE_EQ(value("ave1"), 24.825);
    // (200000 + 190000) / 2; dividing by all three specimens would give 130000.
    EXPECT_DOUBLE_EQ(value("ha4"), 195000);  // over the specimens broken
    // The screen shows both means as the certificate prints them.
    EXPECT_EQ(label(QStringLiteral("평균ha4")).trimmed(), QStringLiteral("195000"));
    EXPECT_EQ(label(QStringLiteral("평균ave1")), QStringLiteral("24.8"));
    EXPECT_EQ(label(QStringLiteral("평균ave2")), QString());  // no specimen broken: no mean
    // A set without loads; the air-entrained series keeps its own names.
    EXPECT_DOUBLE_EQ(value("ave2"), 0);
    EXPECT_DOUBLE_EQ(value("ha5"), 0);
    fx.type(form, QStringLiteral("AE하중283"), QStringLiteral("210000"));
    // 210000 / 7853.98 = 26.74. With a single specimen broken, the means below equal its own
    // strength and load.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ak3_3")), 26.74);
    EXPECT_EQ(label(QStringLiteral("AE강도283")), QStringLiteral("26.7"));
    EXPECT_DOUBLE_EQ(value("ave6"), 26.74);
    EXPECT_DOUBLE_EQ(value("ah6"), 210000);
    // Read again to show that a load typed in the air-entrained series leaves the mean of the
    // other one alone.
    EXPECT_DOUBLE_EQ(value("ave1"), 24.825);

    // Casting 2024.01.30: tests on 02.02, 02.06 and 02.27.
    const struct {
        // The casting date and the dates 3, 7 and 28 days after it, each split into year, month
        // and day. Month and day are padded with a blank to two characters and the year has a
        // blank before it, so these texts are compared untrimmed.
        const char *prefix, *year, *month, *day;
    } dates[] = {{"cal", " 2024", " 1", "30"}, {"cbl", " 2024", " 2", " 2"}, {"ccl", " 2024", " 2", " 6"},
                 {"cdl", " 2024", " 2", "27"}};
    for (const auto &d : dates) {
        const QString p = QString::fromUtf8(d.prefix);
        EXPECT_EQ(pv().var(p + u'1').text(), QString::fromUtf8(d.year)) << d.prefix;
        EXPECT_EQ(pv().var(p + u'2').text(), QString::fromUtf8(d.month)) << d.prefix;
        EXPECT_EQ(pv().var(p + u'3').text(), QString::fromUtf8(d.day)) << d.prefix;
    }
    // A load box refuses a sign, naming the box, and keeps what it held.
    fx.type(form, QStringLiteral("하중33"), QStringLiteral("-5000"));
    // The third load was never given, so what the box held reads as 0; had the sign been accepted,
    // -5000 would be stored.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ha3")), 0);
    ASSERT_FALSE(fx.prompter.messages.isEmpty());
    EXPECT_TRUE(fx.prompter.messages.last().startsWith(QStringLiteral("3 일 하 중 (N) X 3:"))) << fx.prompter.messages.last().toStdString();
}

// Neither document is added with strengths, so any strength found in the records was computed and
// saved by the form itself, on opening or on a change of row.
TEST_F(HeptFormTest, ALoadedDocumentShowsItsStrengthsAndMeans)
{
    QVariantMap doc = document();
    doc[QStringLiteral("ha2_1")] = 200000.0;
    doc[QStringLiteral("ha2_2")] = 190000.0;
    doc[QStringLiteral("ah1")] = 100000.0;
    fx.addDocument(QStringLiteral("hept"), doc);
    QVariantMap other = document();
    other[QStringLiteral("docuno")] = QStringLiteral("2026122602");
    // Without a diameter there is no area to divide by. The strength must then come out as 0 with
    // an empty label, while the mean load, which needs no area, is still 200000.
    other[QStringLiteral("gu1")] = QString();
    other[QStringLiteral("adate")] = QDate();
    other[QStringLiteral("ha1")] = 200000.0;
    fx.addDocument(QStringLiteral("hept"), other);
    HeptForm &form = fx.openHept();

    // The last document: no diameter, no casting date.
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122602"));
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("hept"), QStringLiteral("2026122602"), QStringLiteral("ka1")).toDouble(), 0);
    EXPECT_EQ(label(QStringLiteral("강도31")), QString());
    EXPECT_DOUBLE_EQ(value("ave1"), 0);
    EXPECT_DOUBLE_EQ(value("ha4"), 200000);
    for (const char *name : {"cal1", "cbl2", "cdl3"})
        EXPECT_TRUE(text(name).trimmed().isEmpty()) << name;

    // The first document, chosen in the grid.
    form.grid()->selectRow(0);
    // Choosing the row has to move the shared document number too, and the results left by the
    // other document must all be replaced.
    EXPECT_EQ(pv().ddocuno.text(), kDoc);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ka2_1")), 25.46);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ka2_2")), 24.19);
    EXPECT_DOUBLE_EQ(value("ave2"), 24.825);
    EXPECT_DOUBLE_EQ(value("ha5"), 195000);
    // 100000 / 7853.98 = 12.73, and ave4 is the mean of this one specimen.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ak1")), 12.73);
    EXPECT_DOUBLE_EQ(value("ave4"), 12.73);
    EXPECT_EQ(label(QStringLiteral("강도72")), QStringLiteral("24.2"));
    EXPECT_EQ(label(QStringLiteral("AE강도31")), QStringLiteral("12.7"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("하중71")), QStringLiteral("200000"));
}

TEST_F(HeptFormTest, PlainBoxesWaitForTheNextRecompute)
{
    QVariantMap doc = document();
    doc[QStringLiteral("ha1")] = 200000.0;
    fx.addDocument(QStringLiteral("hept"), doc);
    HeptForm &form = fx.openHept();
    // The starting point for the checks below: computed with the 10 cm diameter when the form
    // opened.
    ASSERT_DOUBLE_EQ(stored(QStringLiteral("ka1")), 25.46);

    // A new diameter is written into the document but changes nothing until a recompute.
    fx.type(form, QStringLiteral("공시체규격1"), QStringLiteral("15"));
    // form.table() holds the record being edited, while storedText() reads the saved one. Between
    // two recomputes they may differ, here 15 against 10.
    EXPECT_EQ(form.table().text(u"gu1").trimmed(), QStringLiteral("15"));
    EXPECT_EQ(storedText(QStringLiteral("gu1")).trimmed(), QStringLiteral("10"));
    EXPECT_EQ(label(QStringLiteral("강도31")), QStringLiteral("25.5"));
    fx.type(form, QStringLiteral("종류"), QStringLiteral("고성능 AE감수제"));
    EXPECT_EQ(storedText(QStringLiteral("jong")).trimmed(), QStringLiteral("AE감수제 표준형"));
    // The next recompute (a load typed) uses it and saves everything: 200 kN over 17671.46 mm².
    fx.type(form, QStringLiteral("하중32"), QStringLiteral("100000"));
    EXPECT_EQ(storedText(QStringLiteral("gu1")).trimmed(), QStringLiteral("15"));
    EXPECT_EQ(storedText(QStringLiteral("jong")).trimmed(), QStringLiteral("고성능 AE감수제"));
    // The load of the first specimen was not touched, yet its strength falls from 25.46 to 11.32:
    // a recompute goes over every load with the current diameter, not just over the box typed in.
    // The second is 100000 / 17671.46 = 5.66.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ka1")), 11.32);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ka2")), 5.66);

    // The air temperature recomputes, and its box keeps its colour with the focus.
    auto *air = form.findChild<QLineEdit *>(QStringLiteral("대기온도"));
    ASSERT_NE(air, nullptr);
    // Taken before the focus arrives, so the comparison holds whatever style the box starts with.
    const QString white = air->styleSheet();
    air->setFocus();
    EXPECT_EQ(air->styleSheet(), white);
    fx.type(form, QStringLiteral("대기온도"), QStringLiteral("23"));
    EXPECT_EQ(storedText(QStringLiteral("ondo")).trimmed(), QStringLiteral("23"));
    // The curing temperature is a common entry box: cyan with the focus.
    auto *curing = form.findChild<QLineEdit *>(QStringLiteral("수중"));
    curing->setFocus();
    EXPECT_TRUE(curing->styleSheet().contains(QStringLiteral("128, 255, 255")));
}

TEST_F(HeptFormTest, TheDocumentNumberBox)
{
    fx.addDocument(QStringLiteral("hept"), document());
    QVariantMap other = document();
    other[QStringLiteral("docuno")] = QStringLiteral("2026122602");
    fx.addDocument(QStringLiteral("hept"), other);
    HeptForm &form = fx.openHept();
    auto *number = form.findChild<QLineEdit *>(QStringLiteral("서류번호"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->toolTip(), QStringLiteral("신규 입력은 입력단추를 눌려야만 가능 합니다!!."));
    EXPECT_EQ(number->text(), QStringLiteral("2026122602"));

    // Emptied first, so that the number found after the click can only have been put there by the
    // click.
    pv().ddocuno = QString();
    QTest::mouseClick(number, Qt::LeftButton);
    EXPECT_TRUE(number->styleSheet().contains(QStringLiteral("218, 251, 168")));
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2026122602"));

    // A typed number becomes the document's; stored with the next save, not at once.
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("2026122603"));
    // Leaving the box ends the entry: its colour goes back to white and the number passes into the
    // edited record.
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_TRUE(number->styleSheet().contains(QStringLiteral("255, 255, 255")));
    EXPECT_EQ(form.table().text(u"docuno").trimmed(), QStringLiteral("2026122603"));
    // No record answers to the new number yet; a null value, unlike 0 or an empty text, shows that
    // nothing was found.
    EXPECT_TRUE(fx.stored(QStringLiteral("hept"), QStringLiteral("2026122603"), QStringLiteral("docuno")).isNull());
    fx.type(form, QStringLiteral("하중31"), QStringLiteral("100000"));
    // The strength, 100000 / 7853.98, is found under the new number, so the save that follows a
    // typed load carried the number with it.
    EXPECT_DOUBLE_EQ(fx.stored(QStringLiteral("hept"), QStringLiteral("2026122603"), QStringLiteral("ka1")).toDouble(),
                     12.73);
}

TEST_F(HeptFormTest, WithoutADocumentNoResultsOfTheLastOneStay)
{
    QVariantMap doc = document();
    doc[QStringLiteral("ha1")] = 200000.0;
    fx.addDocument(QStringLiteral("hept"), doc);
    HeptForm &form = fx.openHept();
    ASSERT_EQ(label(QStringLiteral("강도31")), QStringLiteral("25.5"));

    // The only document is deleted, which leaves the table on no row; the display is then
    // refreshed by hand, and that refresh is what has to empty the results.
    form.table().remove();
    form.화면계산표시();
    ASSERT_FALSE(form.table().onRow());
    EXPECT_EQ(label(QStringLiteral("강도31")), QString());
    // Empty texts are expected, not "0": a zero would look like a result.
    for (const char *name : {"ave1", "ha4", "cbl1"})
        EXPECT_EQ(text(name), QString()) << name;
}

TEST_F(HeptFormTest, TheLaunchersOpenTheFormByName)
{
    fx.addDocument(QStringLiteral("hept"), document());
    // The forms must be registered before findForm() can know the name.
    installAdmixtureWaterForms();
    const shell::FormInfo *info = shell::findForm(QStringLiteral("hept"));
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(bool(info->factory));
    // The form is created without a parent, so the unique_ptr owns it and deletes it at the end of
    // the test.
    std::unique_ptr<QWidget> opened(info->factory(nullptr));
    ASSERT_NE(dynamic_cast<HeptForm *>(opened.get()), nullptr);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("HEPT"));
    opened->close();
}

TEST_F(HeptFormTest, TheCertificatePrintsLoadsStrengthsMeansAndDates)
{
    // The layout has to be in the program folder before printing starts.
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("HEPT.json")));
    QVariantMap doc = document();
    doc[QStringLiteral("ha1")] = 200000.0;
    doc[QStringLiteral("ha2")] = 190000.0;
    doc[QStringLiteral("ah3_1")] = 210000.0;
    fx.addDocument(QStringLiteral("hept"), doc);
    HeptForm &form = fx.openHept();
    QString failure;
    const QString text = fx.quickPrint(form, folder.file(QStringLiteral("hept.pdf")), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // Each expected text is a run of neighbouring cells. The 3-day one reads 3일, 2024.2.2, loads
    // 200000 and 190000, their mean 195000, strengths 25.5 and 24.2, and their mean 24.8. Because
    // the cells must adjoin, the unbroken third specimen has to print as blank, not as 0. In the
    // 28-day run the single load and strength each appear twice, as value and as mean.
    expectPrinted(text,
                  {"혼화제인수검사및압축강도성적서", "서류번호2026122601", "한빛건설", "AE감수제표준형", "10φ×20cm",
                   "2024년1월30일", "작성", "3일2024.2.220000019000019500025.524.224.8", "7일2024.2.6",
                   "28일2024.2.2721000021000026.726.7"});
}

}  // namespace
