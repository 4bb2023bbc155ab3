// The unit volume mass form `gunit` driven offscreen: the two-run and the one-run document,
// the temperature fall-back and the water look-up stored with the document, a typed Ms
// rewriting the sample masses, the import from the density test of the same number (with
// the past-results list when there is none), the group form's button and the certificate.
//
// Fixture document (both runs at 20.0 °C, water 0.99821), worked in gunit_calc_test.cpp:
//   run 1: cwwt 12.345, cwt 2.345, gcsw 17.5, hubsu 1.2, biju 2.65 -> F 0.0998, M 1.512, Ms 1.530, 57.7 %
//   run 2: cwwt 12.4, cwt 2.4, gcsw 17.6, hubsu 1.3, biju 2.66 -> F 0.0998, M 1.517, Ms 1.537, 57.8 %
#include "aggregate/DensityForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/aggregate_forms.h"
#include "aggregate/form_parts.h"
#include "aggregate/water_density_table.h"
#include "platform/text/number_text.h"
#include "documents/document_life.h"
#include "property_fixture.h"
#include "shell/group_forms.h"

#include <QCheckBox>
#include <QPointer>
#include <QTableView>

using namespace vmz;
using namespace vmz::aggregate;
using shell::pv;

namespace {

// The default document number of stored(). Tests that need an earlier or later document pass
// another number.
const QString kDoc = QStringLiteral("2026122601");
const QString kTable = QStringLiteral("GUNIT");

// Each test starts with an empty GUNIT table. It adds a document with addGunit, opens the form and
// works the boxes as a user would, then compares the boxes and labels with the stored row and the
// print variables.
class GunitFormTest : public aggregate::test::PropertyFormTest {
protected:
    GunitFormTest() { ensureGunitTable(fx.kdbf()); }

    // Adds a document with the readings of both runs. twoRuns decides only cwwt2: a one-run
    // document still carries every other reading of run 2, which shows that cwwt2 alone decides
    // whether run 2 counts.
    void addGunit(const QString &docuno, bool twoRuns, const QString &agg = QStringLiteral("굵은골재 25mm"),
                  QList<QPair<QString, QVariant>> more = {})
    {
        QList<QPair<QString, QVariant>> v = {
            {"docuno", docuno}, {"agg", agg},       {"nap", QStringLiteral("한빛건설")},
            {"cwwt1", 12.345},  {"cwt1", 2.345},    {"wat_on1", 20.0},
            {"gcsw1", 17.5},    {"hubsu1", 1.2},    {"biju1", 2.65},
            {"cwwt2", twoRuns ? 12.4 : 0.0}, {"cwt2", 2.4}, {"wat_on2", 20.0},
            {"gcsw2", 17.6},    {"hubsu2", 1.3},    {"biju2", 2.66},
            {"gibiju", 1.5},    {"gihub", 57.0},
        };
        // Added last so that a test can replace a value from the list above, such as gibiju 0.0
        // for a blank limit.
        v += more;
        addRow(kTable, v);
    }
    // Fixes the table name. The base method of the same name is hidden by this one and needs the
    // qualified call.
    QVariant stored(const QString &field, const QString &docuno = kDoc) const
    {
        return PropertyFormTest::stored(kTable, field, docuno);
    }
    // The sum of _rev over all rows of GUNIT. Compared before and after an action, it tells
    // whether a row was written, even where the values come out the same.
    qint64 revisions() const
    {
        return shell::session().fetch(QStringLiteral("SELECT sum(_rev) FROM GUNIT")).rows[0][0].toLongLong();
    }
};

// Two documents are stored and the form has to come up on the later one. The water values are not
// in the added row, so wunit and wmil prove that the look-up by temperature ran and was stored.
TEST_F(GunitFormTest, ATwoRunDocumentShowsStoresAndJudgesItsResults)
{
    addGunit(QStringLiteral("2026122501"), false);
    addGunit(kDoc, true);
    GunitForm &f = openForm<GunitForm>();

    EXPECT_EQ(f.windowTitle(), QStringLiteral("골재단위용적"));
    EXPECT_EQ(f.titleText(), QStringLiteral("단위용적 질량시험"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GUNIT"));
    EXPECT_EQ(pv().ddocuno.text(), kDoc);
    EXPECT_EQ(edit(QStringLiteral("cwwt2"))->toolTip(), QStringLiteral("0을 입력 하면 1회 시험값만 계산 됩니다!!!"));

    // The means come from the rounded runs: Ms (1.530 + 1.537) / 2 = 1.5335 -> 1.534, solid volume
    // 57.75 -> 57.8, voids 42.25 -> 42.3. Both halves round up, so the two percentages add up to
    // 100.1 here.
    const struct {
        const char *name, *text;
    } labels[] = {{"물질량1", "10.000"}, {"물질량2", "10.000"}, {"용기계수1", "  0.0998"}, {"실적율1", "57.7"},
                  {"실적율2", "57.8"},   {"공극율1", "42.3"},   {"공극율2", "42.2"},       {"P8", " 1.515"},
                  {"P10", " 1.534"},     {"P13", "57.8"},       {"P14", "42.3"}};
    for (const auto &l : labels)
        EXPECT_EQ(labelText(QString::fromUtf8(l.name)), QString::fromUtf8(l.text)) << l.name;
    EXPECT_EQ(shown(QStringLiteral("M1")), QStringLiteral("1.512"));
    EXPECT_EQ(shown(QStringLiteral("gunit2")), QStringLiteral("1.537"));
    EXPECT_EQ(shown(QStringLiteral("wunit1")), QStringLiteral("0.99821"));
    // Both means reach their limits: 1.534 against 1.5 and 57.8 against 57.0.
    EXPECT_EQ(shown(QStringLiteral("판정1")), QStringLiteral("합  격"));
    EXPECT_EQ(shown(QStringLiteral("판정2")), QStringLiteral("합  격"));

    // Stored for the acceptance summary and the back pages.
    EXPECT_EQ(stored("gunit1").toDouble(), 1.53);
    EXPECT_EQ(stored("gunit2").toDouble(), 1.537);
    EXPECT_EQ(stored("wunit2").toDouble(), 0.99821);
    EXPECT_EQ(stored("wmil2").toDouble(), 0.99821);

    // The print variable holds the factor as a number, 0.99821 / 10 = 0.0998, while P5 and the
    // verdict are held as text.
    EXPECT_EQ(pv().var(QStringLiteral("F1")).number(), 0.0998);
    EXPECT_EQ(pv().var(QStringLiteral("v_G6")).number(), 1.537);
    EXPECT_EQ(pv().var(QStringLiteral("P5")).text(), QStringLiteral("0.99821"));
    EXPECT_EQ(pv().var(QStringLiteral("PAN1")).text(), QStringLiteral("합  격"));
    // 0 for a document of two runs; the one-run test below expects 1.
    EXPECT_EQ(pv().var(QStringLiteral("jjong")).number(), 0.0);
    EXPECT_EQ(f.waterGrid()->rowCount(), 401);
    // The results computed while opening are already written, so just looking at a document leaves
    // no unsaved change behind.
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(errorLogs(), 0);

    // A limit typed judges at once: 57.8 is below 58.
    type(QStringLiteral("gihub"), QStringLiteral("58"));
    EXPECT_EQ(shown(QStringLiteral("판정2")), QStringLiteral("불합격"));
    EXPECT_EQ(stored("gihub").toDouble(), 58.0);

    // Closing releases the print values and the water table.
    f.close();
    EXPECT_FALSE(pv().var(QStringLiteral("P10")).isSet());
    EXPECT_TRUE(pv().finame.text().isEmpty());
    // The form opened this slot for its water table and has to give it back when it closes.
    EXPECT_FALSE(shell::session().isOpen(kWaterDensitySlot));
}

// The row starts with leftovers in run 2: water values 0.5 and 0.6 and a temperature of 35,
// outside the range. Typing 0 for cwwt2 must clear the results of run 2, yet set its temperature
// to 20.0 and its water density to the value for 20.0.
TEST_F(GunitFormTest, AZeroSecondWaterMassMakesAOneRunDocument)
{
    addGunit(kDoc, false, QStringLiteral("잔골재"), {{"wunit2", 0.5}, {"wmil2", 0.6}, {"wat_on2", 35.0}});
    GunitForm &f = openForm<GunitForm>();
    type(QStringLiteral("cwwt2"), QStringLiteral("0"));

    for (const char *field : {"gunit2"})
        EXPECT_EQ(stored(field).toDouble(), 0.0) << field;
    // Run 2's water density follows its temperature, as run 1's does: never 0.00000 beside
    // a temperature of 20.0.
    EXPECT_EQ(stored("wunit2").toDouble(), 0.99821);
    EXPECT_EQ(stored("wmil2").toDouble(), 0.99821);
    EXPECT_EQ(stored("wat_on2").toDouble(), 20.0) << "the fall-back holds for run 2 too";
    // Reads the label as a number, so the check does not depend on how wide the zero is written.
    for (const char *name : {"물질량2", "용기계수2", "실적율2", "공극율2"})
        EXPECT_EQ(text::leadingNumber(labelText(QString::fromUtf8(name))), 0.0) << name;
    // One-run widths: Ms 1.530 at one decimal.
    EXPECT_EQ(labelText(QStringLiteral("P10")), QStringLiteral("   1.5"));
    // The same Ms is held at 1.530 and shown here as 1.5: in a one-run document P8 and P10 have
    // one decimal, with two runs three.
    EXPECT_EQ(labelText(QStringLiteral("P8")), QStringLiteral("   1.5"));
    EXPECT_EQ(pv().var(QStringLiteral("P5")).text(), QStringLiteral("  1.00"));
    EXPECT_EQ(pv().var(QStringLiteral("jjong")).number(), 1.0);
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(GunitFormTest, TemperaturesOutsideFourToThirtyAreRefusedNotReplaced)
{
    addGunit(kDoc, true);
    openForm<GunitForm>();
    const struct {
        const char *typed;
        double stored;
        const char *water;
        bool refused;
    } cases[] = {{"4", 4.0, "0.99997", false},
                 {"30", 30.0, "0.99565", false},
                 {"3.9", 30.0, "0.99565", true},
                 {"30.1", 30.0, "0.99565", true}};
    for (const auto &c : cases) {
        // The messages pile up from case to case, so they are cleared for the count to mean this
        // case only.
        prompter.told.clear();
        type(QStringLiteral("wat_on1"), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.told.size(), c.refused ? 1 : 0) << c.typed;
        EXPECT_EQ(stored("wat_on1").toDouble(), c.stored) << c.typed;
        EXPECT_EQ(shown(QStringLiteral("wunit1")), QString::fromUtf8(c.water)) << c.typed;
        EXPECT_EQ(shown(QStringLiteral("wmil1")), QString::fromUtf8(c.water)) << c.typed;
    }
    // The water's unit mass is the table's for the temperature: its box takes no typing
    // and Tab passes it by, so nothing typed there is lost to the next recompute.
    for (const char *box : {"wunit1", "wunit2"}) {
        EXPECT_TRUE(edit(QString::fromUtf8(box))->isReadOnly()) << box;
        EXPECT_FALSE(edit(QString::fromUtf8(box))->focusPolicy() & Qt::TabFocus) << box;
    }
    type(QStringLiteral("wunit1"), QStringLiteral("0.9"));
    // 0.99565 belongs to the 30.0 that the loop above left in the temperature box.
    EXPECT_EQ(stored("wunit1").toDouble(), 0.99565);
    EXPECT_EQ(shown(QStringLiteral("wunit1")), QStringLiteral("0.99565"));
}

// A typed Ms is turned back into the sample mass that gives it, and the form then computes Ms from
// that mass. Only the run typed into may change, because the other still holds a weighed mass.
TEST_F(GunitFormTest, ATypedMsRewritesTheSampleMassesAndComesBack)
{
    struct Case {
        const char *name;
        bool twoRuns;
        const char *box, *typed;
        double gcsw1, gcsw2;  // stored afterwards, at the field's 4 decimals
        const char *shown1, *shown2;
    } cases[] = {
        // 1.6 / 1.012 / 0.0998 + 2.345 = 18.18696; run 2 keeps its weighed 17.6 (its shown Ms
        // 1.537 would give back 17.60316)
        {"two runs, run 1 typed", true, "gunit1", "1.6", 18.187, 17.6, "1.600", "1.537"},
        // 1.45 / 1.013 / 0.0998 + 2.4 = 16.74260; run 1 keeps its weighed 17.5
        {"two runs, run 2 typed", true, "gunit2", "1.45", 17.5, 16.7426, "1.530", "1.450"},
        {"one run, run 1 typed", false, "gunit1", "1.6", 18.187, 17.6, "1.600", "0.000"},
        {"one run, run 2 typed: nothing to rewrite", false, "gunit2", "1.6", 17.5, 17.6, "1.530", "0.000"},
    };
    // Added once for all the cases, so each case has to put back what it changed before the next
    // one opens the document.
    addGunit(kDoc, true);
    for (const Case &c : cases) {
        GunitForm &f = openForm<GunitForm>();
        if (!c.twoRuns)
            type(QStringLiteral("cwwt2"), QStringLiteral("0"));
        // Passing through the box rewrites nothing.
        const qint64 revision = revisions();
        // The box shows a rounded Ms, so working back from it without a real change would spoil
        // the weighing: 1.530 / 1.012 / 0.0998 + 2.345 = 17.4939 instead of 17.5.
        QLineEdit *box = edit(QString::fromUtf8(c.box));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        edit(QStringLiteral("gibiju"))->setFocus();
        // The sum was taken after cwwt2 was typed, so the only write it could catch is one made by
        // passing through the box.
        EXPECT_EQ(revisions(), revision) << c.name;

        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        // The tolerance is half of the last stored decimal: 18.18696 is kept as 18.1870.
        EXPECT_NEAR(stored("gcsw1").toDouble(), c.gcsw1, 5e-5) << c.name;
        EXPECT_NEAR(stored("gcsw2").toDouble(), c.gcsw2, 5e-5) << c.name;
        // The rounded mass still gives the typed value: 15.842 x 0.0998 -> 1.581, x 1.012 =
        // 1.59997 -> 1.600.
        EXPECT_EQ(shown(QStringLiteral("gunit1")), QString::fromUtf8(c.shown1)) << c.name;
        // In a one-run document the 1.6 typed for run 2 is not kept: the box returns to 0.000.
        EXPECT_EQ(shown(QStringLiteral("gunit2")), QString::fromUtf8(c.shown2)) << c.name;
        EXPECT_TRUE(prompter.told.isEmpty()) << c.name;
        EXPECT_FALSE(f.table().hasPending()) << c.name;

        // Back to the fixture for the next case.
        for (const auto &[field, value] : QList<QPair<QString, double>>{{"gcsw1", 17.5}, {"gcsw2", 17.6}, {"cwwt2", 12.4}})
            f.table().setValue(field, value);
        // The three values were set in the table and not typed into boxes, so the computation is
        // started by hand before the form closes.
        f.화면계산표시();
        closeForm();
    }
}

// The filled container weighs as much as the empty one, 2.345, so the water mass is 0. No factor
// can be formed and no sample mass worked back from a typed Ms; the form has to keep the mass and
// tell the user.
TEST_F(GunitFormTest, AMsWithoutAWaterMassLeavesTheSampleMassAndSaysWhy)
{
    addGunit(kDoc, false, QStringLiteral("굵은골재 25mm"), {{"cwwt1", 2.345}});
    openForm<GunitForm>();
    // No water mass, no calibrated container: no voids of 100 and no verdict show.
    EXPECT_EQ(labelText(QStringLiteral("공극율1")), QString());
    EXPECT_EQ(labelText(QStringLiteral("용기계수1")), QString());
    EXPECT_EQ(shown(QStringLiteral("판정1")), QString());
    type(QStringLiteral("gunit1"), QStringLiteral("1.5"));
    EXPECT_EQ(stored("gcsw1").toDouble(), 17.5);
    // Stops the test if there is no message, because first() on an empty list is not allowed.
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("0")));
    EXPECT_EQ(shown(QStringLiteral("gunit1")), QStringLiteral("0.000")) << "the computed value again";
}

// The aggregate name picks the table, SAND for fine and crushed sand and AGG40 for coarse, and the
// document number picks the row. Without a row of that number a list opens and the user chooses.
// Slots and the selected work area must afterwards be as they were.
TEST_F(GunitFormTest, TheImportTakesTheDensityTestOfTheSameNumber)
{
    ensureDensityTable(fx.kdbf(), DensityMethod::Coarse);
    ensureDensityTable(fx.kdbf(), DensityMethod::Fine);
    // Stores one density test. The two densities are expected back in biju1 and biju2, the two
    // absorptions in hubsu1 and hubsu2.
    const auto density = [&](const char *table, const char *docuno, double ssd1, double ssd2, double abs1, double abs2) {
        addRow(QString::fromUtf8(table), {{"docuno", QString::fromUtf8(docuno)}, {"bijung1", ssd1}, {"bijung2", ssd2},
                                          {"hubsu1", abs1}, {"hubsu2", abs2}});
    };
    // Every row has its own values, so the numbers imported tell which table and which row they
    // came from.
    density("AGG40", "2026122501", 2.61, 2.62, 0.81, 0.82);
    density("AGG40", "2026122601", 2.63, 2.64, 0.83, 0.84);
    density("SAND", "2026122401", 2.55, 2.56, 1.91, 1.92);
    density("SAND", "2026122501", 2.57, 2.58, 1.93, 1.94);
    density("SAND", "2026122601", 2.59, 2.60, 1.95, 1.96);

    // Number 2026122701 is in neither table and so brings up the list. Row 1 of SAND is
    // 2026122501, giving 2.57 and 2.58; row 0 of AGG40 is 2026122501, giving 2.61 and 2.62.
    struct Case {
        const char *name;
        const char *agg;
        const char *docuno;
        int listRow;  // -1: no list expected; else the row the user stands on
        std::array<double, 4> want;  // biju1, biju2, hubsu1, hubsu2
    } cases[] = {
        {"fine", "잔골재", "2026122601", -1, {2.59, 2.60, 1.95, 1.96}},
        {"crushed sand", "부순모래", "2026122601", -1, {2.59, 2.60, 1.95, 1.96}},
        {"coarse", "25mm 쇄석", "2026122601", -1, {2.63, 2.64, 0.83, 0.84}},
        {"fine, no match: the row chosen", "잔골재", "2026122701", 1, {2.57, 2.58, 1.93, 1.94}},
        {"coarse, no match: the first row", "굵은골재", "2026122701", 0, {2.61, 2.62, 0.81, 0.82}},
    };
    // Table slot 20 stays the day's surface-moisture log's.
    shell::session().open(20, fx.kdbf(), QStringLiteral("NEWGR5"), QStringLiteral("PYO1"));
    for (const Case &c : cases) {
        // Leaves only the document of this case, since several cases use the same number.
        clearTable(kTable);
        addGunit(QString::fromUtf8(c.docuno), true, QString::fromUtf8(c.agg));
        GunitForm &f = openForm<GunitForm>();
        const QList<int> before = shell::session().openSlots();
        QString title;
        // Set up before the click: the click does not return while the modal list is open, so the
        // answer to the list has to be waiting already.
        if (c.listRow >= 0)
            aggregate::test::whenModal([&title, row = c.listRow](QDialog *popup) {
                title = popup->windowTitle();
                auto *grid = popup->findChild<QTableView *>(QStringLiteral("결과"));
                grid->setCurrentIndex(grid->model()->index(row, 0));
                // Closing the list with reject still imports: the row the cursor stands on is what
                // counts.
                popup->reject();
            });
        // Drops any message from opening the form, so that the check below sees those of the
        // import alone.
        prompter.told.clear();
        QTest::mouseClick(f.importBox(), Qt::LeftButton);
        const QString docuno = QString::fromUtf8(c.docuno);
        const char *fields[] = {"biju1", "biju2", "hubsu1", "hubsu2"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(stored(fields[i], docuno).toDouble(), c.want[size_t(i)]) << c.name << " " << fields[i];
        EXPECT_EQ(prompter.told, QStringList{QStringLiteral("데이타 입력 완료!")}) << c.name;
        // The title stays empty if no list opened, so this also proves that a matching number asks
        // nothing.
        EXPECT_EQ(title, c.listRow >= 0 ? QStringLiteral("골 재 밀 도 시 험 ") : QString()) << c.name;
        EXPECT_EQ(shell::session().openSlots(), before) << c.name << ": the import's slot is closed";
        // The import must work in a slot of its own and leave the log in slot 20 open.
        EXPECT_EQ(shell::session().slot(20).alias(), QStringLiteral("PYO1")) << c.name;
        EXPECT_EQ(shell::session().selected(), documents::kWorkSlot) << c.name;
        // The recompute ran on the imported densities.
        EXPECT_EQ(shown(QStringLiteral("biju1")), QString::number(c.want[0], 'f', 2)) << c.name;
        EXPECT_FALSE(f.table().hasPending()) << c.name;
        closeForm();
    }
}

// Opens the form by the button of the group form and checks that it comes up with its results
// computed, 1.530 for run 1.
TEST_F(GunitFormTest, TheCoarseGroupFormOpensIt)
{
    addGunit(kDoc, true);
    installAggregateForms();
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("인수검사1"));
    ASSERT_TRUE(group);
    QPushButton *button = nullptr;
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("단위용적질량"))
            button = b;
    // Ends the test here if no button has this caption; the click below would otherwise go through
    // a null pointer.
    ASSERT_NE(button, nullptr);
    button->click();
    QPointer<GunitForm> f = qobject_cast<GunitForm *>(pv().form_name.object());
    ASSERT_TRUE(f);
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GUNIT"));
    EXPECT_EQ(f->edit(QStringLiteral("gunit1"))->text(), QStringLiteral("1.530"));
    f->close();
    // The pointer is null by now if closing deleted the form, and the delete then does nothing.
    delete f.data();
    delete group.data();
}

// Two cases of nothing to judge. A new document has no readings and must show blanks, although the
// calculation gives voids of 100 without a water mass. A measured document without a limit says
// that there was none.
TEST_F(GunitFormTest, ANewDocumentShowsNoResultAndABlankLimitPrintsThatNothingWasJudged)
{
    GunitForm &f = openForm<GunitForm>();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // Makes sure that the button really put the form on a row; the blank labels below would prove
    // nothing without one.
    ASSERT_TRUE(f.table().onRow());
    for (const char *name : {"물질량1", "용기계수1", "실적율1", "공극율1", "P8", "P10", "P13", "P14"})
        EXPECT_EQ(labelText(QString::fromUtf8(name)), QString()) << name;
    EXPECT_EQ(shown(QStringLiteral("판정1")), QString());
    EXPECT_EQ(pv().var(QStringLiteral("P14")).text(), QString());  // no voids of 100 printed either
    closeForm();

    // A later document whose limit box for Ms is blank.
    addGunit(QStringLiteral("2030010101"), false, QStringLiteral("굵은골재 25mm"), {{"gibiju", 0.0}});
    openForm<GunitForm>();
    EXPECT_EQ(shown(QStringLiteral("판정1")), QStringLiteral("기준없음"));
    // The other limit is still 57.0 and run 1 gives 57.7, so a blank limit affects only its own
    // verdict.
    EXPECT_EQ(shown(QStringLiteral("판정2")), QStringLiteral("합  격"));
    // The blank limit shows and prints blank, not 0.000.
    EXPECT_EQ(shown(QStringLiteral("gibiju")), QString());
    const QString text = printedCertificate(QStringLiteral("GUNIT.json"));
    // In this one-run document Ms prints as 1.530 for the run and 1.5 as the result, with nothing
    // between it and the verdict where the limit would stand.
    EXPECT_TRUE(text.contains(dense("2.표건상태 단위용적질량(Ms)(kg/L) 1.530 1.5 기준없음"))) << text.toStdString();
}

TEST_F(GunitFormTest, AnEmptyContainerHeavierThanTheFilledOneIsRefusedNamingBothBoxes)
{
    addGunit(kDoc, false);
    openForm<GunitForm>();
    const struct {
        const char *box, *typed;
        double kept;
        const char *told;
    } cases[] = {
        {"cwt1", "12.5", 2.345, "용기의 질량 1회 12.5 kg 이 용기를 채운 물의 질량 1회 12.345 kg 보다 큽니다."},
        {"gcsw1", "2", 17.5, "용기의 질량 1회 2.345 kg 이 용기를 포함한 시료질량 1회 2 kg 보다 큽니다."},
    };
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(stored(QString::fromUtf8(c.box)).toDouble(), c.kept) << c.box;
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
    }
    // The verdict still rests on the values kept, not on those refused.
    EXPECT_EQ(shown(QStringLiteral("판정1")), QStringLiteral("합  격"));
}

// Covers the two-run print: both runs, their mean, the limit and the verdict on one row.
TEST_F(GunitFormTest, TheCertificatePrintsResultsMeansAndVerdicts)
{
    addGunit(kDoc, true);
    openForm<GunitForm>();
    const QString text = printedCertificate(QStringLiteral("GUNIT.json"));
    // Three decimals are printed even where fewer were entered, 12.4 as 12.400 and the limit 1.5
    // as 1.500. The texts are compared through dense, so the two blanks inside the verdict do not
    // matter.
    for (const char *want : {"골재의 단위용적질량 및 실적률 시험 성적서", "2026122601", "한빛건설", "굵은골재 25mm",
                             "1.용기를 채운 물의 질량(A)(kg) 12.345 12.400", "3.물의 질량(B)(kg) 10.000 10.000",
                             "6.용기의 계수(F) 0.0998 0.0998", "2.습윤상태 단위용적질량(M)(kg/L) 1.512 1.517 1.515",
                             "2.표건상태 단위용적질량(Ms)(kg/L) 1.530 1.537 1.534 1.500 합 격",
                             "3.실 적 율(%) 57.7 57.8 57.8 57.0 합 격", "1. 공 극 율 계 산(%) 42.3 42.2 42.3", "작 성"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
}

}  // namespace
