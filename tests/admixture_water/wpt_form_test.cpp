// The strength comparison `wpt` driven offscreen: loads of 50 mm cubes typed into both waters,
// strengths stored and shown, means, the test dates counted from the casting date, the plain
// boxes, and the certificate.
#include "family_form_test.h"
#include "documents/DateField.h"

#include <QLabel>

using namespace vmz;
using namespace vmz::admixture_water;
using namespace vmz::admixture_water::test;
using shell::pv;

namespace {

// Its first eight digits are a date, 20261226, which the lot number test below expects to find
// again in the reshaped lot number.
const QString kDoc = QStringLiteral("2026122601");

class WptFormTest : public FamilyFormTest {
protected:
    // The document is added before the form is opened, so the form starts on it. The fields given
    // are laid over the defaults, which hold no loads; a test names just what it needs.
    WptForm &open(const QVariantMap &fields = {})
    {
        QVariantMap doc{{"docuno", kDoc}, {"sugu", "지하.농업용수"}, {"kdate", QDate(2024, 2, 20)}, {"hu", 185},
                        {"man", "김시험"}};
        fx.addDocument(QStringLiteral("wpt"), overlaid(doc, fields));
        return fx.openWater<WptForm>();
    }
    QString label(const QString &name) { return labelText(fx.water.get(), name); }
    // Reads the record as it was saved, not what the form holds at the moment. The tests compare
    // the two to tell a typed value from a stored one.
    double stored(const char *field) { return fx.stored(QStringLiteral("wpt"), kDoc, QString::fromUtf8(field)).toDouble(); }
    // Joins the three shell variables of one date, for instance cal1, cal2 and cal3, with dots.
    // The parts keep their padding, so 20 February 2024 reads " 2024. 2.20" and a blank date is
    // blanks between the dots.
    QString date(const char *prefix)
    {
        const QString p = QString::fromUtf8(prefix);
        return pv().var(p + u'1').text() + u'.' + pv().var(p + u'2').text() + u'.' + pv().var(p + u'3').text();
    }
};

TEST_F(WptFormTest, TypedLoadsGiveStrengthsAndMeansOfEachSet)
{
    WptForm &form = open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("사용수비교"));
    fx.type(form, QStringLiteral("지하수71"), QStringLiteral("62500"));
    // Strength is the load over the 50 mm by 50 mm face: 62500 N / 2500 mm² = 25.00 MPa.
    EXPECT_DOUBLE_EQ(stored("k1"), 25.00);
    EXPECT_EQ(label(QStringLiteral("지하수강도71")), QStringLiteral("25.0"));
    // With one cube broken the mean is that cube's strength, not a third of it.
    EXPECT_DOUBLE_EQ(value("ave1"), 25.0);
    fx.type(form, QStringLiteral("지하수72"), QStringLiteral("70000"));
    EXPECT_DOUBLE_EQ(stored("k2"), 28.00);
    EXPECT_DOUBLE_EQ(stored("k3"), 0);
    EXPECT_EQ(label(QStringLiteral("지하수강도73")), QString());  // not broken: no strength
    // (25 + 28) / 2 = 26.5; the third cube has no load and stays out of the divisor.
    EXPECT_DOUBLE_EQ(value("ave1"), 26.5);
    // (62500 + 70000) / 2 = 66250, where dividing by three would give about 44167.
    EXPECT_DOUBLE_EQ(value("h7"), 66250);  // over the cubes broken
    EXPECT_EQ(label(QStringLiteral("평균h7")).trimmed(), QStringLiteral("66250"));
    EXPECT_EQ(label(QStringLiteral("평균ave1")), QStringLiteral("26.5"));
    EXPECT_EQ(label(QStringLiteral("평균ave2")), QString());
    EXPECT_DOUBLE_EQ(value("k2"), 28.0);
    // Each water and age is a set of its own; its names follow the test water first.
    fx.type(form, QStringLiteral("증류수283"), QStringLiteral("81250"));
    // Box 증류수283 is distilled water, 28 days, cube 3, which is stored as the sixth strength of
    // that water: 81250 / 2500 = 32.5.
    EXPECT_DOUBLE_EQ(stored("ka6"), 32.5);
    EXPECT_EQ(label(QStringLiteral("증류수강도283")), QStringLiteral("32.5"));
    EXPECT_DOUBLE_EQ(value("ave4"), 32.5);
    EXPECT_DOUBLE_EQ(value("ha8"), 81250);
    for (const char *empty : {"ave2", "ave3", "h8", "ha7"})
        EXPECT_DOUBLE_EQ(value(empty), 0) << empty;
    // The set typed first keeps its mean while another set is recomputed.
    EXPECT_DOUBLE_EQ(value("ave1"), 26.5);
}

TEST_F(WptFormTest, TestDatesFollowTheCastingDateAtTheNextRecompute)
{
    WptForm &form = open();
    // Casting day, then 7 and 28 days later. 2024 is a leap year, so 20 February plus 28 days is
    // 19 March; in a common year it would be the 20th.
    EXPECT_EQ(date("cal"), QStringLiteral(" 2024. 2.20"));
    EXPECT_EQ(date("cbl"), QStringLiteral(" 2024. 2.27"));
    EXPECT_EQ(date("ccl"), QStringLiteral(" 2024. 3.19"));

    auto *cast = form.findChild<documents::DateField *>(QStringLiteral("공시체제조일"));
    ASSERT_NE(cast, nullptr);
    // Clears the date and then calls dateLeft directly, standing in for the user leaving the box.
    cast->setDateValue(QDate());
    cast->dateLeft();
    EXPECT_EQ(date("cbl"), QStringLiteral(" 2024. 2.27"));  // no recompute yet
    // Any load will do here: typing one is what sets off the recompute, and only then do the three
    // dates go blank.
    fx.type(form, QStringLiteral("증류수71"), QStringLiteral("50000"));
    for (const char *prefix : {"cal", "cbl", "ccl"})
        EXPECT_EQ(date(prefix), QStringLiteral("     .  .  ")) << prefix;
    // The cleared casting date has reached the record as a null date, not as the old one.
    EXPECT_TRUE(fx.stored(QStringLiteral("wpt"), kDoc, QStringLiteral("kdate")).toDate().isNull());
}

TEST_F(WptFormTest, PlainBoxesWaitForTheNextRecompute)
{
    WptForm &form = open();
    // A plain box changes the form's table at once but not the record, which is why this test
    // looks at both.
    fx.type(form, QStringLiteral("로트번호"), QStringLiteral("X-7"));
    EXPECT_EQ(form.table().text(u"tno").trimmed(), QStringLiteral("X-7"));
    // Four digits do not fit its three: refused naming the box, never cut to 210.
    fx.type(form, QStringLiteral("후로우값"), QStringLiteral("2105"));
    // The refused entry leaves the earlier value in place.
    EXPECT_DOUBLE_EQ(form.table().number(u"hu"), 185);
    EXPECT_TRUE(fx.prompter.messages.last().contains(QStringLiteral("후로우값"))) << fx.prompter.messages.last().toStdString();
    fx.type(form, QStringLiteral("후로우값"), QStringLiteral("210"));
    EXPECT_DOUBLE_EQ(form.table().number(u"hu"), 210);
    // Accepted into the form's table, yet the record still has the old flow until something
    // recomputes.
    EXPECT_DOUBLE_EQ(stored("hu"), 185);
    // The next recompute stores the flow and reshapes the lot number: the document number's
    // date, then what followed the "-".
    fx.type(form, QStringLiteral("지하수281"), QStringLiteral("100000"));
    // Typing a load stored the waiting flow along with it. The lot number X-7 becomes 20261226-7:
    // X is dropped, the date taken from the document number, and 7 kept.
    EXPECT_DOUBLE_EQ(stored("hu"), 210);
    EXPECT_EQ(fx.stored(QStringLiteral("wpt"), kDoc, QStringLiteral("tno")).toString().trimmed(),
              QStringLiteral("20261226-7"));
    // 100000 / 2500 = 40 for the first 28-day cube of the test water.
    EXPECT_DOUBLE_EQ(stored("k4"), 40);
}

TEST_F(WptFormTest, TheCertificatePrintsStrengthsMeansAndDates)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("WPT.json")));
    // One 7-day cube of the test water is left unbroken and its 28-day set is empty, so the
    // certificate has to cope with gaps. The distilled water has the opposite set full: 75000,
    // 80000 and 85000 N give 30, 32 and 34 MPa, mean 32.
    WptForm &form = open({{"h1", 62500.0}, {"h2", 70000.0}, {"ha4", 75000.0}, {"ha5", 80000.0}, {"ha6", 85000.0}});
    QString failure;
    const QString text = fx.quickPrint(form, folder.file(QStringLiteral("wpt.pdf")), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    // Neighbouring cells are run together in these strings. In the 7-day row 62500, 70000 and the
    // mean 66250 follow each other directly, so the unbroken cube prints nothing, not a 0. The
    // empty 28-day set still prints its date.
    expectPrinted(text,
                  {"사용수비교시험성적서", "서류번호2026122601", "지하.농업용수", "김시험", "2024.2.20", "185",
                   "보통포틀랜드1종", "하중(N)7일2024.2.27625007000066250", "강도(MPa)7일25.028.026.5",
                   "하중(N)28일2024.3.19", "하중(N)28일2024.3.1975000800008500080000",
                   "강도(MPa)28일30.032.034.032.0", "작성"});
}

TEST_F(WptFormTest, TheLaunchersOpenTheFormByName)
{
    // The document has nothing but its number; no casting date or load is needed for the form to
    // open.
    fx.addDocument(QStringLiteral("wpt"), {{"docuno", kDoc}});
    AdmixtureFolder::expectOpensByName<WptForm>(QStringLiteral("wpt"), QStringLiteral("WPT"), false);
}

}  // namespace
