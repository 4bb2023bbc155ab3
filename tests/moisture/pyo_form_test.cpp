// The rapid moisture log `pyo` driven offscreen: both pycnometer pages filled at opening, runs
// and meter readings typed, a test back-calculated from a typed mean and spread (drawn masses,
// their marks, refusals), a move in the grid, the plant line, and a range of two documents
// printed, each with its own values of both sands.
#include "moisture_fixture.h"

#include "form_steps.h"
#include "report_capture.h"
#include "moisture/PycnometerPage.h"
#include "moisture/PyoForm.h"
#include "shell/pub_var.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

using namespace vmz;
using namespace vmz::moisture;

namespace {

const QString kDoc = QStringLiteral("2026122801");
// The second document sorts after the first and is appended after it, so tests with both start on
// this one.
const QString kDoc2 = QStringLiteral("2026122802");

// The worked test on S1 test 1 (and S2 test 1 with the second run drier).
QVariantMap workedDocument(const QString &docuno)
{
    // Box D on the page is A + B - C: 600 + 200 - 717.2 = 82.8 for S1 run 1 and 83.2 for run 2
    // with C 716.8. S2's fields carry a 2 before the run number, and both its runs weigh 717.2, so
    // its spread is 0.0. No time is set, which matters to the back-calculation.
    return {{"docuno", docuno}, {"ku", "1"},    {"gs1", 2.60},   {"ax1", 600.0}, {"bx1", 200.0},
            {"cx1", 717.2},     {"ax2", 600.0}, {"bx2", 200.0},  {"cx2", 716.8}, {"gs2", 2.60},
            {"ax21", 600.0},    {"bx21", 200.0}, {"cx21", 717.2}, {"ax22", 600.0}, {"bx22", 200.0},
            {"cx22", 717.2},    {"ex1", 5.30},  {"ex2", 5.10}};
}

// Every print run written to a PDF file of its own.
class RunsToPdf : public printing::ReportOutput {
public:
    // Registers itself as the output of all printing until it is destroyed, so it must be alive
    // before the print button is clicked and until the run ends.
    explicit RunsToPdf(QString folder) : folder_(std::move(folder)) { printing::setReportOutput(this); }
    ~RunsToPdf() override { printing::setReportOutput(nullptr); }
    void show(const report::RenderedDocument &document, const printing::RunRequest &) override
    {
        // The name is built from the size before the append, so the first run is run1.pdf. The
        // path is listed before the write is tried: a failed write still counts in paths, and its
        // reason is found in messages.
        paths << folder_ + QStringLiteral("/run%1.pdf").arg(paths.size() + 1);
        QString error;
        if (!report::writePdf(document, paths.last(), &error))
            messages << error;
    }
    void pause(int) override {}
    // Notices are kept instead of shown, so a print that stops early can be explained by the
    // assertion on the number of paths.
    void inform(const QString &, const QString &text) override { messages << text; }

    QStringList paths;
    QStringList messages;

private:
    QString folder_;
};

// Adds the `pyo` table and form to the shared folder fixture. Documents go in with addPyo before
// openPyo, since the tests check what the form makes of them at opening.
class PyoFolder : public moisture::test::MoistureFolder {
public:
    explicit PyoFolder(const QString &folder) : MoistureFolder(folder)
    {
        // Both the table and the page registration have to be there before a PyoForm is opened on
        // this folder.
        documents::FramedTestForm::ensureTable(kdbf(), pyoTableDef());
        registerPycnometerPages();
    }
    ~PyoFolder() { pyo.reset(); }

    void addPyo(const QVariantMap &fields)
    {
        store::Session &s = shell::session();
        // Slot 30 of the shared session is borrowed for the append and given back below, so the
        // function can be called once for each document.
        store::Cursor &c = s.open(30, kdbf(), QStringLiteral("PYO"), QStringLiteral("fixture_pyo"));
        c.append();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
        s.close(30);
    }
    QVariant storedPyo(const QString &docuno, const QString &field)
    {
        // A connection of its own reads the table, so a test sees what was really saved and not
        // just what the form holds. Compare field(), which asks the form's own table.
        auto db = store::Database::open(path(), QStringLiteral("ZNQC_KDBF"));
        store::Cursor c(db, QStringLiteral("PYO"));
        for (c.first(); c.onRow(); c.next())
            if (c.text(u"docuno").trimmed() == docuno)
                return c.value(field);
        return {};
    }
    PyoForm &openPyo()
    {
        pyo = std::make_unique<PyoForm>(shell::session());
        pyo->open();
        pyo->show();
        pyo->activateWindow();
        // The helpers set focus and send keys, and focus changes only take effect in an active
        // window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(pyo.get()));
        return *pyo;
    }

    std::unique_ptr<PyoForm> pyo;
};

class PyoFormTest : public ::testing::Test {
protected:
    PyoFormTest() : fx(folder.path()) {}

    // Sand 0 is S1 and 1 is S2. This and the helpers below dereference the open form, so openPyo
    // has to come first.
    PycnometerPage &page(int sand) { return *fx.pyo->page(sand); }
    void type(int sand, const QString &box, const QString &text)
    {
        // The box is looked up on one page because both pages use the same names for their result
        // boxes, such as Text4 and Text36.
        QLineEdit *e = page(sand).edit(box);
        // A failed ASSERT leaves only this helper; the test that called it goes on with its next
        // line.
        ASSERT_NE(e, nullptr) << box.toStdString();
        vmz::test::typeInto(e, text);
    }
    QString shown(int sand, const QString &box)
    {
        QLineEdit *e = page(sand).edit(box);
        // The placeholder keeps a misspelt box from passing as an empty one in the tests that
        // expect no result.
        return e ? e->text() : QStringLiteral("<no box>");
    }
    QString label(int sand, const char *name)
    {
        auto *l = page(sand).findChild<QLabel *>(QString::fromUtf8(name));
        return l ? l->text() : QStringLiteral("<no label>");
    }
    // Reads the public variables the report prints from, which hold padded text: 82.8 is stored as
    // six characters.
    QString value(const char *name) { return shell::pv().var(QString::fromUtf8(name)).text(); }
    double field(const char *name) { return fx.pyo->table().number(QString::fromUtf8(name)); }
    bool marked(const QString &box)
    {
        auto *mark = fx.pyo->findChild<QLabel *>(QStringLiteral("생성값") + box);
        // isHidden() looks at the label's own state, so a mark on the page that is not in front
        // still counts. A label that does not exist gives false too, so an EXPECT_FALSE needs the
        // right box name.
        return mark && !mark->isHidden();
    }
    // The user leaves the box without typing.
    void passThrough(int sand, const QString &box)
    {
        QLineEdit *e = page(sand).edit(box);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
    }

    // Declared before fx, which is built from its path and is destroyed first, while the folder
    // still exists.
    vmz::test::TempFolder folder;
    PyoFolder fx;
};

TEST_F(PyoFormTest, BothPagesShowTheirSandAtOpening)
{
    // For S1 run 1, E = 200 / 2.60 = 76.92. The moisture on the dry side is (82.8 - 76.92) / (200
    // - 82.8) x 100 = 5.0, and on the wet side (82.8 - 76.92) / (200 - 76.92) x 100 = 4.8. Run 2
    // gives 5.4 and 5.1, hence the spread 0.4 and the mean 5.2.
    fx.addPyo(workedDocument(kDoc));
    fx.openPyo();
    ASSERT_NE(fx.pyo->page(0), nullptr);
    ASSERT_NE(fx.pyo->page(1), nullptr);
    const struct {
        int sand;
        const char *box, *text;
    } cases[] = {
        {0, "Text4", "82.8"}, {0, "Text5", "83.2"}, {0, "Text12", "76.92"}, {0, "Text20", "5.0"},
        {0, "Text21", "5.4"}, {0, "Text28", "4.8"}, {0, "Text29", "5.1"},   {0, "Text44", "5.0"},
        {0, "Text40", "0.4"}, {0, "Text36", "5.2"},
        // test 2 was not entered: no D, E or moistures, no spread or mean
        {0, "Text6", ""},     {0, "Text14", ""},     {0, "Text22", ""},     {0, "Text41", ""},
        {0, "Text37", ""},
        // S2 test 1: both runs 5.0
        {1, "Text4", "82.8"}, {1, "Text5", "82.8"}, {1, "Text40", "0.0"},   {1, "Text36", "5.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(c.sand, QString::fromUtf8(c.box)), QString::fromUtf8(c.text)) << c.sand << " " << c.box;
    // The meter readings 5.30 and 5.10 give these two. The leading space is part of the fixed
    // width and is compared as well.
    EXPECT_EQ(label(0, "오차5"), QStringLiteral(" 0.20"));
    EXPECT_EQ(label(0, "평균5"), QStringLiteral(" 5.20"));
    // the second half-day and S2's meter were not read
    EXPECT_EQ(label(0, "오차6"), QString());
    EXPECT_EQ(label(1, "평균25"), QString());
    // the print values of both sands, S2's named with a final 1
    EXPECT_EQ(value("cdx1"), QStringLiteral("  82.8"));
    EXPECT_EQ(value("cfx2"), QStringLiteral("   5.4"));
    EXPECT_EQ(value("cgx2"), QStringLiteral("   5.1"));
    EXPECT_EQ(value("cav1"), QStringLiteral("   5.2"));
    EXPECT_EQ(value("cdx21"), QStringLiteral("  82.8"));
    EXPECT_EQ(value("crr11"), QStringLiteral("   0.0"));
    EXPECT_EQ(value("crr41"), QString());
    EXPECT_EQ(value("clx1"), QStringLiteral(" 0.20"));
    EXPECT_EQ(value("clx21"), QString());
    EXPECT_EQ(value("ss1"), QStringLiteral("2.600"));
    EXPECT_EQ(value("ss2"), QStringLiteral("2.600"));
    EXPECT_EQ(value("ss3"), QString());
}

TEST_F(PyoFormTest, TypedReadingsRecomputeTheirPage)
{
    // The density of S2 is stored beforehand; without it the typed masses would give D but no E
    // and no moisture.
    fx.addPyo({{"docuno", kDoc}, {"ku", "1"}, {"gs2", 2.60}});
    fx.openPyo();
    // Run 3 is the first run of test 2. A single weighed run is enough for its own D and moisture.
    type(1, QStringLiteral("용기물23"), QStringLiteral("600"));
    type(1, QStringLiteral("시료23"), QStringLiteral("200"));
    type(1, QStringLiteral("용기시료23"), QStringLiteral("717.2"));
    EXPECT_EQ(shown(1, QStringLiteral("Text6")), QStringLiteral("82.8"));
    EXPECT_EQ(shown(1, QStringLiteral("Text22")), QStringLiteral("5.0"));
    // The same box on S1's page stays empty, so the typed masses reached only their own sand.
    EXPECT_EQ(shown(0, QStringLiteral("Text6")), QString());
    EXPECT_EQ(fx.storedPyo(kDoc, QStringLiteral("cx23")).toDouble(), 717.2);
    // The two readings of S2's second half-day sit in boxes named 측정3 and 측정24; the first is
    // stored in ex23, as checked below. 4.9 and 5.3 give the spread 0.40 and the mean 5.10.
    type(1, QStringLiteral("측정3"), QStringLiteral("4.9"));
    type(1, QStringLiteral("측정24"), QStringLiteral("5.3"));
    EXPECT_EQ(label(1, "오차26"), QStringLiteral(" 0.40"));
    EXPECT_EQ(label(1, "평균26"), QStringLiteral(" 5.10"));
    EXPECT_EQ(fx.storedPyo(kDoc, QStringLiteral("ex23")).toDouble(), 4.9);
    // A sign in a mass, a reading or a time is refused, nothing written.
    for (const char *box : {"시료24", "측정22", "시간24"}) {
        fx.prompter.messages.clear();
        type(1, QString::fromUtf8(box), QStringLiteral("-5"));
        EXPECT_FALSE(fx.prompter.messages.isEmpty()) << box;
    }
    EXPECT_EQ(field("bx24"), 0.0);
    EXPECT_EQ(field("ex22"), 0.0);
    EXPECT_EQ(fx.pyo->table().text(u"time24").trimmed(), QString());
}

// The density typed last and left with Tab: the volumes and moistures follow at once, as the
// print has them, without a print in between.
TEST_F(PyoFormTest, ADensityLeftWithTabRecomputesThePageAsThePrintHasIt)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print_k"), QStringLiteral("PYO.json")));
    fx.addPyo({{"docuno", kDoc}, {"ku", "1"}});
    PyoForm &f = fx.openPyo();
    // Return is not pressed here: leaving the box by the focus change alone has to store the value
    // and recompute.
    const auto typeWithTab = [&](const QString &box, const QString &text) {
        QLineEdit *e = page(0).edit(box);
        ASSERT_NE(e, nullptr) << box.toStdString();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    typeWithTab(QStringLiteral("용기물1"), QStringLiteral("600"));
    typeWithTab(QStringLiteral("시료1"), QStringLiteral("500"));
    typeWithTab(QStringLiteral("용기시료1"), QStringLiteral("910"));
    // D needs only the three masses, 600 + 500 - 910 = 190.0, so it shows before the density is
    // known.
    EXPECT_EQ(shown(0, QStringLiteral("Text4")), QStringLiteral("190.0"));
    typeWithTab(QStringLiteral("Text1"), QStringLiteral("2.60"));
    const QStringList results{QStringLiteral("Text12"), QStringLiteral("Text20"), QStringLiteral("Text28"),
                              QStringLiteral("Text44")};
    QStringList before;
    for (const QString &box : results)
        before << shown(0, box);
    // E = 500 / 2.60 = 192.31 is larger than D, so the moistures are negative and are shown as
    // such: -2.31 / 310 x 100 = -0.7 and -2.31 / 307.69 x 100 = -0.8. They are read before the
    // print, so a recompute made by the print cannot stand in for a missing one on the screen.
    EXPECT_EQ(before, (QStringList{QStringLiteral("192.31"), QStringLiteral("-0.7"), QStringLiteral("-0.8"),
                                   QStringLiteral("-0.7")}));
    RunsToPdf pdf(folder.path());
    printing::installPrinting();
    f.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    ASSERT_EQ(pdf.paths.size(), 1) << pdf.messages.join(u'\n').toStdString();
    const QString text = vmz::test::pdfText(pdf.paths[0]);
    for (const char *want : {"192.31", "-0.7", "-0.8"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    QStringList after;
    for (const QString &box : results)
        after << shown(0, box);
    EXPECT_EQ(after, before) << "the print changed the screen";
}

TEST_F(PyoFormTest, ATypedMeanAndSpreadRedrawTheTestsMasses)
{
    QVariantMap doc{{"docuno", kDoc}, {"ku", "1"}, {"gs1", 2.60}};
    // Test n consists of runs 2n - 1 and 2n, so runs 1 to 8 fill all four tests. With C at 717.0,
    // D is 83.0 and the moisture (83.0 - 76.92) / 117.0 x 100 = 5.2.
    for (int run = 1; run <= 8; ++run) {
        doc.insert(QStringLiteral("ax%1").arg(run), 600.0);
        doc.insert(QStringLiteral("bx%1").arg(run), 200.0);
        doc.insert(QStringLiteral("cx%1").arg(run), 717.0);
    }
    // Only the runs of test 2 get a time. It decides whether the back-calculation draws a new B or
    // keeps the stored one.
    doc.insert(QStringLiteral("time3"), QStringLiteral("09:30"));
    doc.insert(QStringLiteral("time4"), QStringLiteral("09:40"));
    fx.addPyo(doc);
    fx.openPyo();
    // tests 3 and 4 as stored: D 83.0, P1 5.2 in all four runs
    ASSERT_EQ(shown(0, QStringLiteral("Text38")), QStringLiteral("5.2"));
    ASSERT_EQ(shown(0, QStringLiteral("Text39")), QStringLiteral("5.2"));

    // Test 1, times blank: the worked example.
    type(0, QStringLiteral("Text40"), QStringLiteral("0.4"));
    // The typed mean is the target of the first run, and mean plus spread that of the second: 5.0
    // and 5.4. Solving for D gives (0.05 x 200 + 76.92) / 1.05 = 82.8, so C = 800 - 82.8 = 717.2;
    // the second run gives 83.2 and 716.8.
    type(0, QStringLiteral("Text36"), QStringLiteral("5.0"));
    EXPECT_EQ(field("bx1"), 200.0);
    EXPECT_EQ(field("cx1"), 717.2);
    EXPECT_EQ(field("cx2"), 716.8);
    EXPECT_EQ(shown(0, QStringLiteral("Text20")), QStringLiteral("5.0"));
    EXPECT_EQ(shown(0, QStringLiteral("Text21")), QStringLiteral("5.4"));
    // The box then shows the true mean of 5.0 and 5.4, not the 5.0 that was typed.
    EXPECT_EQ(shown(0, QStringLiteral("Text36")), QStringLiteral("5.2"));
    EXPECT_EQ(fx.storedPyo(kDoc, QStringLiteral("cx2")).toDouble(), 716.8);
    EXPECT_TRUE(marked(QStringLiteral("시료1")));
    EXPECT_TRUE(marked(QStringLiteral("용기시료2")));
    EXPECT_FALSE(marked(QStringLiteral("시료3")));

    // Leaving the mean again without typing rewrites nothing.
    passThrough(0, QStringLiteral("Text36"));
    // Had the shown 5.2 been taken as a new target, run 1 would now have D 83.0 and C 717.0.
    EXPECT_EQ(field("cx1"), 717.2);
    EXPECT_EQ(field("cx2"), 716.8);

    // Test 2, both runs timed: each B grows by its draw, the targets hold; tests 1, 3, 4 stay.
    fx.draws = {0.5, 0.999};
    type(0, QStringLiteral("Text41"), QStringLiteral("0.4"));
    type(0, QStringLiteral("Text37"), QStringLiteral("5.0"));
    // The draw 0.5 raises B from 200 to 215, and 0.999 raises it to 230. C is solved for the new
    // B, so the moistures below still come out at 5.0 and 5.4.
    EXPECT_EQ(field("bx3"), 215.0);
    EXPECT_EQ(field("bx4"), 230.0);
    EXPECT_EQ(shown(0, QStringLiteral("Text22")), QStringLiteral("5.0"));
    EXPECT_EQ(shown(0, QStringLiteral("Text23")), QStringLiteral("5.4"));
    EXPECT_EQ(shown(0, QStringLiteral("Text36")), QStringLiteral("5.2"));
    EXPECT_EQ(shown(0, QStringLiteral("Text38")), QStringLiteral("5.2"));
    EXPECT_EQ(shown(0, QStringLiteral("Text39")), QStringLiteral("5.2"));
    // Run 5 belongs to test 3, the neighbour of the redrawn test, and keeps its stored masses.
    EXPECT_EQ(field("bx5"), 200.0);
    EXPECT_EQ(field("cx5"), 717.0);

    // Only a typed spread, then the mean left: the spread counts.
    type(0, QStringLiteral("Text42"), QStringLiteral("0"));
    passThrough(0, QStringLiteral("Text38"));
    // With a spread of 0 both runs get the same target, so their moistures must agree.
    EXPECT_EQ(shown(0, QStringLiteral("Text24")), shown(0, QStringLiteral("Text25")));
    EXPECT_EQ(shown(0, QStringLiteral("Text42")), QStringLiteral("0.0"));
}

TEST_F(PyoFormTest, ABackCalculationWithoutWhatItNeedsWritesNothing)
{
    // S2 test 1 is fully weighed but has no density, so there is no E to solve the masses from.
    fx.addPyo({{"docuno", kDoc}, {"ku", "1"}, {"ax21", 600.0}, {"bx21", 200.0}, {"cx21", 717.0},
               {"ax22", 600.0}, {"bx22", 200.0}, {"cx22", 717.0}});
    fx.openPyo();
    // no density on S2
    type(1, QStringLiteral("Text36"), QStringLiteral("5.0"));
    ASSERT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_TRUE(fx.prompter.messages.first().contains(QStringLiteral("S2(1회)")));
    // The stored C is the witness throughout this test: each refusal has to leave it at 717.0.
    EXPECT_EQ(field("cx21"), 717.0);
    // letters are no mean
    fx.prompter.messages.clear();
    type(1, QStringLiteral("Text36"), QStringLiteral("abc"));
    ASSERT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_EQ(field("cx21"), 717.0);
    // an emptied mean does nothing
    fx.prompter.messages.clear();
    QLineEdit *mean = page(1).edit(QStringLiteral("Text36"));
    mean->setFocus();
    mean->selectAll();
    QTest::keyClick(mean, Qt::Key_Delete);
    QTest::keyClick(mean, Qt::Key_Return);
    // Clearing the box is neither an error nor a target of 0.
    EXPECT_TRUE(fx.prompter.messages.isEmpty());
    EXPECT_EQ(field("cx21"), 717.0);
    // a target of -100 %
    type(1, QStringLiteral("Text2"), QStringLiteral("2.6"));
    type(1, QStringLiteral("Text40"), QStringLiteral("0"));
    // Solving for D divides by 1 + P / 100, which is zero at -100, so no masses can give this
    // moisture.
    type(1, QStringLiteral("Text36"), QStringLiteral("-100"));
    // The messages were last cleared before the emptied mean, so this also shows that the density
    // and the spread were accepted without one.
    ASSERT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_TRUE(fx.prompter.messages.first().contains(QStringLiteral("-100"))) << fx.prompter.messages.first().toStdString();
    EXPECT_EQ(field("cx21"), 717.0);
    // A refused back-calculation leaves no mark of drawn masses in the saved document either.
    EXPECT_EQ(fx.storedPyo(kDoc, QStringLiteral("gen_mask")).toDouble(), 0);
}

TEST_F(PyoFormTest, AGridMoveShowsTheOtherDocumentOnBothPagesAndThePlantLineIsChosen)
{
    QVariantMap second = workedDocument(kDoc2);
    // S2's second run becomes 5.4 and its mean 5.2, against 5.0 in the first document. S1 is the
    // same in both, so only S2's page can show that the move took place.
    second.insert(QStringLiteral("cx22"), 716.8);
    second.insert(QStringLiteral("ku"), QString());
    fx.addPyo(workedDocument(kDoc));
    fx.addPyo(second);
    PyoForm &f = fx.openPyo();
    // the last document, whose empty line became 1
    EXPECT_EQ(f.plantLine()->currentText(), QStringLiteral("1호기"));
    EXPECT_EQ(fx.storedPyo(kDoc2, QStringLiteral("ku")).toString().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(shown(1, QStringLiteral("Text36")), QStringLiteral("5.2"));
    f.plantLine()->activated(1);
    f.plantLine()->setCurrentIndex(1);
    EXPECT_EQ(fx.storedPyo(kDoc2, QStringLiteral("ku")).toString().trimmed(), QStringLiteral("2"));

    f.grid()->selectRow(0);
    // Lets any work queued by the selection run before the pages are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), kDoc);
    EXPECT_EQ(shown(1, QStringLiteral("Text36")), QStringLiteral("5.0"));
    EXPECT_EQ(shown(0, QStringLiteral("Text36")), QStringLiteral("5.2"));
    // the combo follows the document's line
    EXPECT_EQ(f.plantLine()->currentText(), QStringLiteral("1호기"));
}

TEST_F(PyoFormTest, EachPrintedDocumentCarriesItsOwnValuesOfBothSands)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print_k"), QStringLiteral("PYO.json")));
    QVariantMap second = workedDocument(kDoc2);
    second.insert(QStringLiteral("cx22"), 716.8);  // S2 test 1: 5.0 and 5.4, mean 5.2
    fx.addPyo(workedDocument(kDoc));              // S2 test 1: 5.0 and 5.0, mean 5.0
    fx.addPyo(second);
    PyoForm &f = fx.openPyo();
    fx.draws = {0.5};
    // The ends of the print range are set through the text property, so the test does not depend
    // on the class of these boxes.
    f.findChild<QObject *>(QStringLiteral("부터"))->setProperty("text", kDoc);
    f.findChild<QObject *>(QStringLiteral("까지"))->setProperty("text", kDoc2);
    RunsToPdf pdf(folder.path());
    printing::installPrinting();
    f.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    // One print run is expected for each document of the range, in the order of their numbers.
    ASSERT_EQ(pdf.paths.size(), 2) << pdf.messages.join(u'\n').toStdString();
    // Takes the page counted from 1 and narrows its text to S2's part, then to the rest of the
    // line after the mean's label. Only test 1 was weighed, so a single number is left.
    const auto s2Means = [&](int page) {
        const QString text = vmz::test::pdfText(pdf.paths[page - 1]);
        EXPECT_TRUE(text.contains(QStringLiteral("표면수 및 신속수분 측정"))) << text.toStdString();
        return text.section(QStringLiteral("S2 잔골재"), 1, 1)
            .section(QStringLiteral("(X)"), 1, 1)
            .section(u'\n', 0, 0)
            .simplified();
    };
    EXPECT_EQ(s2Means(1), QStringLiteral("5.0"));
    EXPECT_EQ(s2Means(2), QStringLiteral("5.2"));
    const QString first = vmz::test::pdfText(pdf.paths[0]);
    const QStringList s1 = first.section(QStringLiteral("S1 잔골재"), 1, 1)
                               .section(QStringLiteral("P1=(D-E)/(B-D)x100(%)"), 1, 1)
                               .section(u'\n', 0, 0)
                               .simplified()
                               .split(u' ');
    // Exactly two values are expected: the six runs that were not weighed must print nothing on
    // this line, not even a 0.0.
    EXPECT_EQ(s1, (QStringList{QStringLiteral("5.0"), QStringLiteral("5.4")}));
    EXPECT_TRUE(first.contains(QStringLiteral("2.600")));
    // The masses were all entered as readings, so the notice about generated values has to be
    // absent.
    EXPECT_FALSE(first.contains(documents::kGeneratedNotice));
}

// A document with nothing weighed or read shows and prints no result: no D, E, moisture,
// spread or mean of 0, no density.
TEST_F(PyoFormTest, AnEmptyDocumentShowsAndPrintsNoResult)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print_k"), QStringLiteral("PYO.json")));
    fx.addPyo({{"docuno", kDoc}, {"ku", "1"}});
    PyoForm &f = fx.openPyo();
    for (int sand = 0; sand < 2; ++sand) {
        for (const char *box : {"Text4", "Text12", "Text20", "Text28", "Text44", "Text40", "Text36"})
            EXPECT_EQ(shown(sand, QString::fromUtf8(box)), QString()) << sand << " " << box;
    }
    for (const char *l : {"오차5", "평균5", "오차6", "평균6"})
        EXPECT_EQ(label(0, l), QString()) << l;
    for (const char *v : {"cdx1", "cex1", "cmx1", "clx2", "cdx21", "cmx21", "ss1", "ss2"})
        EXPECT_EQ(value(v), QString()) << v;
    vmz::test::PdfOutput pdf(folder.file(QStringLiteral("empty.pdf")));
    QString failure;
    ASSERT_TRUE(vmz::test::quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    const QString text = vmz::test::pdfText(pdf.path());
    // Matches a zero that stands alone, such as 0.0 or 0.00, but not the end of a number such as
    // 5.0.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)0\\.0+(\\s|$)")))) << text.toStdString();

    // One reading of a half-day is its own mean, without a spread.
    type(0, QStringLiteral("측정1"), QStringLiteral("5.3"));
    EXPECT_EQ(label(0, "평균5"), QStringLiteral(" 5.30"));
    // A spread needs two readings; with one it stays empty and does not show 0.00.
    EXPECT_EQ(label(0, "오차5"), QString());
}

TEST_F(PyoFormTest, APrintOfDrawnMassesSaysSo)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print_k"), QStringLiteral("PYO.json")));
    fx.addPyo(workedDocument(kDoc));
    PyoForm &f = fx.openPyo();
    // Without times B is not redrawn, but the masses are still calculated back from the typed
    // mean, and that is enough for the notice.
    type(0, QStringLiteral("Text36"), QStringLiteral("5.0"));
    vmz::test::PdfOutput pdf(folder.file(QStringLiteral("drawn.pdf")));
    QString failure;
    ASSERT_TRUE(vmz::test::quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    EXPECT_TRUE(vmz::test::pdfText(pdf.path()).contains(documents::kGeneratedNotice));
}

}  // namespace

namespace {

TEST_F(PyoFormTest, TheFieldMixAndWeighingTablesAreHeldWhileTheLogIsOpen)
{
    // The table has to exist before the form opens, which is when the form takes it into slot 20
    // of the session.
    fx.kdbf().createTable(store::TableDef(QStringLiteral("HJBHAP"), {store::FieldDef::date("jdate")}));
    fx.addPyo(workedDocument(kDoc));
    store::Session &s = shell::session();
    fx.openPyo();
    ASSERT_TRUE(s.isOpen(20));
    EXPECT_EQ(s.slotOf(QStringLiteral("HJBHAP")), 20);
    // no DONG in this folder: slot 21 stays empty
    EXPECT_FALSE(s.isOpen(21));
    fx.pyo->close();
    fx.pyo.reset();
    // Slots belong to the shared session and not to the form, so one left open would outlast it.
    EXPECT_FALSE(s.isOpen(20));
}

}  // namespace
