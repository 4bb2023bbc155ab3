// The density and absorption forms `agg40` (coarse) and `sand` (fine) driven offscreen on a
// program folder with the shipped water-density seed: masses typed, temperatures replaced
// by their fall-backs, results stored and committed, labels clicked, typed results
// back-calculated, the water grid clicked, the certificates printed through the quick print.
//
// Fixture documents (both specimens at 20.0 °C, water 0.99821 g/cm3), worked by hand:
//   coarse 1: gswt 1980.0, gcsw 2010.0, dswt 1762.0, cwt 500.0 -> 2.64 / 2.68 / 2.75, 1.52 %
//   coarse 2: gswt 1975.0, gcsw 2006.0, dswt 1757.0, cwt 500.0 -> 2.63 / 2.67 / 2.75, 1.57 %
//   fine 1: A 490.5, m 500.0, B 680.2, C 990.0 -> 2.57 / 2.62 / 2.71, 1.94 %
//   fine 2: A 491.0, m 500.0, B 680.0, C 989.5 -> 2.57 / 2.62 / 2.70, 1.83 %
// (oven-dry / SSD / apparent density, absorption).
#include "aggregate/DensityForm.h"
#include "aggregate/aggregate_forms.h"
#include "aggregate/water_density_table.h"
#include "documents/document_prompts.h"
#include "../printing/printing_test_util.h"
#include "newgr5_fixture.h"
#include "printing/print_dispatch.h"
#include "shell/form_registry.h"
#include "shell/group_forms.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

using namespace vmz;
using namespace vmz::aggregate;
using shell::pv;

namespace {

// The default number for stored(), and a text the certificate test looks for in the PDF. Where a
// test adds the earlier 2026122501 as well, it adds that one first, so this one is the last
// document on opening.
const QString kDoc = QStringLiteral("2026122601");

// The members carry the column names, and their meaning depends on the method. Coarse: gswt is the
// oven-dry mass, gcsw the SSD mass, dswt the basket with sample in water, cwt the basket in water.
// Fine: gswt is A, gcsw is B, dswt is the SSD mass m, cwt is C. won is the water temperature in
// both. A value-initialised Readings is five zeros, which stands for a specimen not weighed.
struct Readings {
    double gswt, gcsw, dswt, cwt, won;
};
// Worked: the volume term is 2010 - (1762 - 500) = 748, so SSD is 2010 / 748 x 0.99821 = 2.68 and
// oven-dry 1980 / 748 x 0.99821 = 2.64. Apparent is 1980 / (1980 - 1262) x 0.99821 = 2.75, and
// absorption 30 / 1980 = 1.52 %.
const Readings kCoarse1{1980.0, 2010.0, 1762.0, 500.0, 20.0};
const Readings kCoarse2{1975.0, 2006.0, 1757.0, 500.0, 20.0};
const Readings kFine1{490.5, 680.2, 500.0, 990.0, 20.0};
const Readings kFine2{491.0, 680.0, 500.0, 989.5, 20.0};

// Stands in for the dialogs, so no test waits for a user. Questions and notices go into the same
// list in the order they come, so a count of `told` covers both kinds.
class Prompter final : public documents::DocumentPrompter {
public:
    QStringList told;
    documents::Answer ask(QWidget *, const QString &, const QString &text, documents::Answer) override
    {
        // The default answer the form proposes is ignored: any question gets No, and its text is
        // kept for the test to inspect.
        told << text;
        return documents::Answer::No;
    }
    void inform(QWidget *, const QString &, const QString &text) override { told << text; }
};

// Each test gets its own program folder and prompter. The usual path is addDocument(), openForm(),
// type() or a click, then a comparison of what the form shows (shown, labels) with what the table
// holds (stored).
class DensityFormTest : public ::testing::Test {
protected:
    DensityFormTest() : fx(folder.path())
    {
        // QFile::copy creates no directories, so the seed folder has to exist first. The check is
        // an EXPECT because the ASSERT macros return from the function, which a constructor does
        // not allow.
        QDir().mkpath(folder.file(QStringLiteral("seed")));
        EXPECT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/seed/water_density.json"),
                                folder.file(QStringLiteral("seed/water_density.json"))));
    }
    // The form goes first, while the prompter, the session folder and the files it works on are
    // still there.
    ~DensityFormTest() override { form.reset(); }

    QString table(DensityMethod method) const { return method == DensityMethod::Coarse ? "AGG40" : "SAND"; }

    // A stored document with both specimens (an empty Readings leaves a specimen out).
    void addDocument(DensityMethod method, const QString &docuno, const Readings &one, const Readings &two,
                     std::array<double, 4> limits = {2.5, 0.02, 3.0, 0.03})
    {
        // A test may add a document before any form has been opened, so the table is provided here
        // and not left to the form.
        ensureDensityTable(fx.kdbf(), method);
        store::Session &s = shell::session();
        // Slot 30 is held only inside this helper. The close at the end pairs with this open, so
        // two documents can be added in a row and the form never meets the fixture's cursor.
        store::Cursor &c = s.open(30, fx.kdbf(), table(method), QStringLiteral("fixture_density"));
        c.append();
        c.setValue(u"docuno", docuno);
        c.setValue(u"agg", method == DensityMethod::Coarse ? QStringLiteral("굵은골재 25mm") : QStringLiteral("잔골재"));
        c.setValue(u"nap", QStringLiteral("한빛건설"));
        c.setValue(u"man", QStringLiteral("김시험"));
        int i = 1;
        // The first Readings fills gswt1 to won1, the second gswt2 to won2. An empty one writes
        // zeros and does not skip the columns, so its temperature is 0 too and takes the 20 degree
        // fall-back.
        for (const Readings *r : {&one, &two}) {
            c.setValue(QStringLiteral("gswt%1").arg(i), r->gswt);
            c.setValue(QStringLiteral("gcsw%1").arg(i), r->gcsw);
            c.setValue(QStringLiteral("dswt%1").arg(i), r->dswt);
            c.setValue(QStringLiteral("cwt%1").arg(i), r->cwt);
            c.setValue(QStringLiteral("won%1").arg(i), r->won);
            ++i;
        }
        // The order of `limits`: least density, density difference, greatest absorption,
        // absorption difference. The difference limits are doubled when judging: with 0.03 the
        // coarse absorptions, 0.05 apart, pass against 0.06, while the fine ones, 0.11 apart,
        // fail.
        const char *fields[] = {"gibiju", "hubiju", "gihub", "huhub"};
        for (int k = 0; k < 4; ++k)
            c.setValue(QString::fromUtf8(fields[k]), limits[size_t(k)]);
        s.close(30);
    }

    DensityForm &openForm(DensityMethod method)
    {
        // The new form is built before the assignment destroys the old one. Loops that open
        // several forms therefore reset `form` themselves, so that two never exist side by side.
        form = std::make_unique<DensityForm>(method, shell::session());
        form->open();
        // A hidden widget does not take the focus until it is shown, and the typing and clicking
        // helpers depend on focus and on laid-out positions.
        form->show();
        return *form;
    }

    QLineEdit *edit(const QString &name) const { return form->edit(name); }
    QString shown(const QString &name) const
    {
        // A missing box yields a marker text and not an empty string, so a check that a box is
        // blank cannot pass because the name is wrong.
        QLineEdit *e = edit(name);
        return e ? e->text() : QStringLiteral("<no box %1>").arg(name);
    }
    QString labelText(const QString &name) const
    {
        QLabel *l = form->label(name);
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    // The user types into a box and leaves it.
    void type(const QString &box, const QString &text) const
    {
        // The ASSERT below leaves only this helper, not the calling test, which goes on to its
        // next statement.
        QLineEdit *e = edit(box);
        ASSERT_NE(e, nullptr) << box.toStdString();
        e->setFocus();
        // With the old text selected, the first key replaces it. Without this the new digits would
        // be added to the old value.
        e->selectAll();
        // keyClicks with an empty string sends no key at all and would leave the old text
        // standing, so clearing a box takes a Delete on the selection.
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
        // Return ends the entry: the tests read the stored value right after this call.
        QTest::keyClick(e, Qt::Key_Return);
    }
    QVariant stored(DensityMethod method, const QString &field, const QString &docuno = kDoc) const
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT %1 FROM %2 WHERE docuno = ?").arg(field, table(method)), {docuno})
                              .rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }
    // Sums over the whole table, so a write to any of its rows shows as a changed sum, not just
    // one to the current document.
    qint64 revisions(DensityMethod method) const
    {
        return shell::session().fetch(QStringLiteral("SELECT sum(_rev) FROM %1").arg(table(method))).rows[0][0].toLongLong();
    }
    // Counts the files in the edbf folder. If the folder does not exist, the list is empty and the
    // count 0.
    int errorLogs() const { return int(QDir(folder.file(QStringLiteral("edbf"))).entryList(QDir::Files).size()); }
    // The four items come in the order SSD density, oven-dry density, apparent density,
    // absorption. The suffix picks the column: mean, difference or verdict. This order differs
    // from the numbering of the Text boxes on the coarse form.
    QStringList labels(const char *suffix) const
    {
        QStringList out;
        for (const char *row : {"표건", "절건", "겉보기", "흡수"})
            out << labelText(QString::fromUtf8(row) + QString::fromUtf8(suffix));
        return out;
    }

    // The declaration order matters: `fx` is built from the path of `folder`, and `scoped` takes
    // the address of `prompter`. Destruction runs the other way round, so neither outlives what it
    // refers to.
    vmz::test::TempFolder folder;
    aggregate::test::Newgr5Folder fx;
    Prompter prompter;
    documents::ScopedDocumentPrompter scoped{&prompter};
    std::unique_ptr<DensityForm> form;
};

TEST_F(DensityFormTest, CoarseOpensOnTheLastDocumentWithItsResultsStored)
{
    // The earlier document is empty, so opening on the wrong one would show blanks in place of the
    // results checked below.
    addDocument(DensityMethod::Coarse, QStringLiteral("2026122501"), {}, {});
    addDocument(DensityMethod::Coarse, kDoc, kCoarse1, kCoarse2);
    DensityForm &f = openForm(DensityMethod::Coarse);

    EXPECT_EQ(f.windowTitle(), QStringLiteral("골재밀도흡수"));
    EXPECT_EQ(f.titleText(), QStringLiteral("굵은골재                밀도/흡수율시험"));
    EXPECT_EQ(shell::findForm(QStringLiteral("agg40"))->title, f.titleText()) << "the registry names the title shown";
    EXPECT_EQ(pv().finame.text(), QStringLiteral("AGG40"));
    EXPECT_EQ(pv().ddocuno.text(), kDoc);
    EXPECT_EQ(shown(QStringLiteral("Text9")), QStringLiteral("0.99821"));
    // Odd Text boxes belong to specimen 1, even ones to specimen 2. On the coarse form the pairs
    // run oven-dry, SSD, apparent, absorption.
    EXPECT_EQ((QStringList{shown("Text1"), shown("Text3"), shown("Text5"), shown("Text7")}),
              (QStringList{"2.64", "2.68", "2.75", "1.52"}));
    EXPECT_EQ((QStringList{shown("Text2"), shown("Text4"), shown("Text6"), shown("Text8")}),
              (QStringList{"2.63", "2.67", "2.75", "1.57"}));
    // Means of the rounded values (2.675, 2.635, 2.75, 1.545), differences, verdicts.
    EXPECT_EQ(labels("평균"), (QStringList{"2.68", "2.64", "2.75", "1.55"}));
    // Differences are taken from the two-decimal results: 2.68 - 2.67 = 0.01 and 1.57 - 1.52 =
    // 0.05.
    EXPECT_EQ(labels("오차"), (QStringList{"0.01", "0.01", "0.00", "0.05"}));
    // The absorption difference of 0.05 lies above the stored limit 0.03 but below twice that,
    // 0.06, so the item passes.
    EXPECT_EQ(labels("판정"), (QStringList{"합  격", "합  격", "합  격", "합  격"}));

    // Stored for the acceptance summary and the back pages.
    EXPECT_EQ(stored(DensityMethod::Coarse, "bijung1").toDouble(), 2.68);
    // How the result columns are named: bijung1 and bijung2 hold the SSD densities, bijung11 and
    // bijung12 the oven-dry ones, bijung21 and bijung22 the apparent ones, hubsu1 and hubsu2 the
    // absorptions. The last digit is the specimen.
    EXPECT_EQ(stored(DensityMethod::Coarse, "bijung12").toDouble(), 2.63);
    EXPECT_EQ(stored(DensityMethod::Coarse, "bijung21").toDouble(), 2.75);
    EXPECT_EQ(stored(DensityMethod::Coarse, "hubsu2").toDouble(), 1.57);
    EXPECT_EQ(stored(DensityMethod::Coarse, "wmil2").toDouble(), 0.99821);

    // Print values.
    EXPECT_EQ(pv().var(QStringLiteral("v_G1")).number(), 2.64);
    EXPECT_EQ(pv().var(QStringLiteral("G22")).number(), 2.67);
    EXPECT_EQ(pv().var(QStringLiteral("v_G4")).number(), 1.57);
    EXPECT_EQ(pv().var(QStringLiteral("v_G6")).number(), 0.05);
    EXPECT_EQ(pv().var(QStringLiteral("P1")).text(), QStringLiteral("2.68"));
    EXPECT_EQ(pv().var(QStringLiteral("pan11")).text(), QStringLiteral("합  격"));
    // The overall verdict has one blank between its syllables where the item verdicts have two, so
    // the two texts are not interchangeable in a comparison.
    EXPECT_EQ(pv().jong_pan.text(), QStringLiteral("합 격"));

    // The water grid lists the table read-only.
    QTableWidget *water = f.waterGrid();
    ASSERT_EQ(f.findChild<QTableWidget *>(QStringLiteral("_grid1")), water);
    // With 20.0 on row 200 of 401, the rows fit steps of 0.1 degree from 0.0 to 40.0.
    EXPECT_EQ(water->rowCount(), 401);
    EXPECT_EQ(water->horizontalHeaderItem(0)->text(), QStringLiteral("온도"));
    EXPECT_EQ(water->item(200, 0)->text(), QStringLiteral("20.0"));
    EXPECT_EQ(water->item(200, 1)->text(), QStringLiteral("0.99821"));

    // Tab runs down the readings of specimen 1, then those of specimen 2, then the limits.
    EXPECT_EQ(edit(QStringLiteral("건조시료중량1"))->nextInFocusChain(), edit(QStringLiteral("공기시료중량1")));
    EXPECT_EQ(edit(QStringLiteral("물온도1"))->nextInFocusChain(), edit(QStringLiteral("건조시료중량2")));
    EXPECT_EQ(edit(QStringLiteral("물온도2"))->nextInFocusChain(), edit(QStringLiteral("기준1")));

    // Opening computes the results and stores them. None of that may be left uncommitted, or just
    // looking at a document would leave an edit behind.
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(errorLogs(), 0);
}

// What counts here is the range the coarse form accepts, 4 to 30 degrees, which is narrower than
// the grid: 35 has a row there and is refused all the same.
TEST_F(DensityFormTest, AWaterTemperatureOutsideTheDensityTableIsRefusedNotReplaced)
{
    ensureDensityTable(fx.kdbf(), DensityMethod::Coarse);
    DensityForm &f = openForm(DensityMethod::Coarse);
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    const QString docuno = pv().ddocuno.text();
    // A good value goes in first. The refusals below then have something to fall back to that is
    // neither 0 nor the default 20, so a silent replacement would be noticed.
    type(QStringLiteral("물온도1"), QStringLiteral("17.5"));
    EXPECT_EQ(stored(DensityMethod::Coarse, "won1", docuno).toDouble(), 17.5);
    ASSERT_TRUE(prompter.told.isEmpty());
    // 35 would be replaced by 20 at the next recompute: refused, naming the box; 150 is
    // wider than the box.
    for (const char *outside : {"35", "3.9", "150"}) {
        // Cleared for each value, so that the count of one below belongs to this refusal alone.
        prompter.told.clear();
        type(QStringLiteral("물온도1"), QString::fromUtf8(outside));
        EXPECT_EQ(stored(DensityMethod::Coarse, "won1", docuno).toDouble(), 17.5) << outside;
        // The box has to return to the stored value. If the refused text stayed, screen and table
        // would disagree.
        EXPECT_EQ(shown(QStringLiteral("물온도1")), QStringLiteral("17.5")) << outside;
        ASSERT_EQ(prompter.told.size(), 1) << outside;
        EXPECT_TRUE(prompter.told[0].startsWith(QStringLiteral("물 의 온 도 (℃) 측정치1:"))) << prompter.told[0].toStdString();
    }
}

TEST_F(DensityFormTest, TypedMassesOfANewDocumentAreComputedAndCommitted)
{
    ensureDensityTable(fx.kdbf(), DensityMethod::Coarse);
    DensityForm &f = openForm(DensityMethod::Coarse);
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // The rest needs a current record: the number read next is the one under which all stored
    // values are looked up.
    ASSERT_TRUE(f.table().onRow());
    const QString docuno = pv().ddocuno.text();
    // A new document without masses: no verdict, temperatures fall back to 20.
    EXPECT_EQ(labels("판정"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(shown(QStringLiteral("물온도1")), QStringLiteral("20.0"));

    // Only the SSD mass typed: the apparent density divides by 0; nothing is shown as a result.
    type(QStringLiteral("공기시료중량1"), QStringLiteral("2010"));
    // With 2010 alone, the apparent density has 0 - (0 - 0) below the line. The whole item column
    // stays blank, even where a quotient could be formed.
    EXPECT_EQ(labels("평균"), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(pv().var(QStringLiteral("G11")).text().isEmpty());
    // The reading itself is kept although no result can be computed yet, so masses can be entered
    // one after another.
    EXPECT_EQ(stored(DensityMethod::Coarse, "gcsw1", docuno).toDouble(), 2010.0);

    // A mass takes no sign: refused, naming the box, nothing stored.
    type(QStringLiteral("건조시료중량1"), QStringLiteral("-1980"));
    EXPECT_EQ(stored(DensityMethod::Coarse, "gswt1", docuno).toDouble(), 0.0);
    ASSERT_EQ(prompter.told.size(), 1);
    prompter.told.clear();
    // In each pair the larger mass goes in first, 2010 before 1980 and 1762 before 500, so no
    // half-typed state contradicts itself.
    type(QStringLiteral("건조시료중량1"), QStringLiteral("1980"));
    type(QStringLiteral("수중철망태1"), QStringLiteral("1762"));
    type(QStringLiteral("물속철망태1"), QStringLiteral("500"));
    EXPECT_EQ(shown(QStringLiteral("Text3")), QStringLiteral("2.68"));
    // With one specimen the mean is that specimen's own value. It is not halved by counting the
    // empty one as zero.
    EXPECT_EQ(labels("평균"), (QStringList{"2.68", "2.64", "2.75", "1.52"}));
    // Specimen 2 not weighed: no difference stands, and none of its results shows.
    EXPECT_EQ(labels("오차"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(shown(QStringLiteral("Text4")), QString());
    // The first document of an empty table has all limits blank: nothing is judged against
    // them, and the overall verdict waits.
    EXPECT_EQ(labels("판정"), (QStringList{"기준없음", "기준없음", "기준없음", "기준없음"}));
    EXPECT_EQ(pv().jong_pan.text(), QString());
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(stored(DensityMethod::Coarse, "bijung11", docuno).toDouble(), 2.64);
    EXPECT_EQ(stored(DensityMethod::Coarse, "hubsu1", docuno).toDouble(), 1.52);
    EXPECT_EQ(errorLogs(), 0);

    // A limit typed judges its item at once and is kept with the document; one with a sign or
    // more digits than its mask is refused.
    for (const char *refused : {"-3", "3.00055"}) {
        // Both values are tried on a blank limit, so the 0.0 expected below means nothing was
        // stored.
        prompter.told.clear();
        type(QStringLiteral("기준3"), QString::fromUtf8(refused));
        EXPECT_EQ(stored(DensityMethod::Coarse, "gihub", docuno).toDouble(), 0.0) << refused;
        EXPECT_EQ(prompter.told.size(), 1) << refused;
    }
    type(QStringLiteral("기준3"), QStringLiteral("3"));
    // 1.52 is judged against 3.0 alone: the difference limit is still blank, and there is no
    // second specimen to differ from.
    EXPECT_EQ(labelText(QStringLiteral("흡수판정")), QStringLiteral("합  격"));
    EXPECT_EQ(stored(DensityMethod::Coarse, "gihub", docuno).toDouble(), 3.0);
}

// Two rules are tried: the oven-dry mass may not exceed the SSD mass, and the basket in water may
// not exceed the basket with sample. The check works from either side of a pair, whichever box was
// typed last.
TEST_F(DensityFormTest, AMassThatContradictsItsPairIsRefusedNamingBothBoxes)
{
    const struct {
        DensityMethod method;
        Readings readings;
        const char *box, *typed, *field;
        double kept;
        // The message puts the mass that is too large first, whichever box was typed. The typed
        // value appears as typed (400), the one already stored with one decimal (500.0).
        const char *told;
    } cases[] = {
        {DensityMethod::Coarse, kCoarse1, "건조시료중량1", "2076.9", "gswt1", 1980.0,
         "절대건조상태 시료의 질량 1 2076.9 g 이 표면건조포화상태 시료의질량 1 2010.0 g 보다 큽니다."},
        {DensityMethod::Coarse, kCoarse1, "수중철망태1", "400", "dswt1", 1762.0,
         "물속철망태 질량 1 500.0 g 이 수중철망태+시료질량 1 400 g 보다 큽니다."},
        {DensityMethod::Fine, kFine1, "Embossedfield1", "480", "dswt1", 500.0,
         "절대건조상태 시료의 질량 1 490.5 g 이 표면건조포화상태 시료의질량 1 480 g 보다 큽니다."},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        form.reset();
        // The numbers rise from 2026122601, so the form opens on the document just added even
        // though the second case shares its table with the first.
        const QString docuno = QStringLiteral("202612260%1").arg(++n);
        addDocument(c.method, docuno, c.readings, {});
        openForm(c.method);
        // The verdict is taken before typing and must be the same afterwards: a refused mass must
        // not have gone through a recompute.
        const QString before = labelText(QStringLiteral("흡수판정"));
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(stored(c.method, c.field, docuno).toDouble(), c.kept);
        // Comparing the whole list checks the wording and also that the user was told exactly
        // once.
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(labelText(QStringLiteral("흡수판정")), before);
    }
}

TEST_F(DensityFormTest, TemperaturesFallBackOnlyWhereNothingWasTakenOrTheFineTestSaysSo)
{
    // A typed temperature the basket's fall-back would replace is refused instead (the user
    // is told and the stored one stays); an untaken one (0) takes 20.
    struct Case {
        DensityMethod method;
        const char *typed;
        // What won2 holds after the entry. For a refused value that is the result of the row
        // before, so the order of the cases matters: 3.9 and 30.1 are expected to leave the 30.0
        // typed just earlier.
        double stored;
        // The water density shown for specimen 2. The fine form looks it up for 3.9 and 35 as
        // typed, while the coarse form never gets that far with 3.9.
        const char *water;
        bool refused;
    } cases[] = {
        {DensityMethod::Coarse, "4", 4.0, "0.99997", false},    {DensityMethod::Coarse, "30", 30.0, "0.99565", false},
        {DensityMethod::Coarse, "3.9", 30.0, "0.99565", true},  {DensityMethod::Coarse, "30.1", 30.0, "0.99565", true},
        {DensityMethod::Coarse, "0", 20.0, "0.99821", false},   {DensityMethod::Fine, "0", 20.0, "0.99821", false},
        {DensityMethod::Fine, "3.9", 3.9, "0.99997", false},    {DensityMethod::Fine, "35", 35.0, "0.99403", false},
    };
    addDocument(DensityMethod::Coarse, kDoc, kCoarse1, kCoarse2);
    // The same number can be used twice because each method has a table of its own.
    addDocument(DensityMethod::Fine, kDoc, kFine1, kFine2);
    for (const Case &c : cases) {
        const char *name = c.method == DensityMethod::Coarse ? "coarse " : "fine ";
        openForm(c.method);
        prompter.told.clear();
        type(QStringLiteral("물온도2"), QString::fromUtf8(c.typed));
        EXPECT_EQ(stored(c.method, "won2").toDouble(), c.stored) << name << c.typed;
        EXPECT_EQ(shown(QStringLiteral("Text10")), QString::fromUtf8(c.water)) << name << c.typed;
        EXPECT_EQ(prompter.told.size(), c.refused ? 1 : 0) << name << c.typed;
        form->close();
        form.reset();
    }
}

// Results are stored and print values are shared, so a temperature without a density could leave
// older figures standing beside the new reading. The test checks that they are blanked on screen
// and in print while the table keeps its values.
TEST_F(DensityFormTest, ATemperatureInNoBandBlanksWhatWouldBeAnotherDocumentsResults)
{
    // Both documents carry the same readings, so an old 2.62 left on screen would look right for
    // either. That is why the blanks are checked before the move to the other row.
    addDocument(DensityMethod::Fine, QStringLiteral("2026122501"), kFine1, kFine2);
    addDocument(DensityMethod::Fine, kDoc, kFine1, kFine2);
    DensityForm &f = openForm(DensityMethod::Fine);
    ASSERT_EQ(pv().var(QStringLiteral("p1")).text(), QStringLiteral("2.62"));

    type(QStringLiteral("물온도1"), QStringLiteral("45"));  // above the table's last row
    EXPECT_EQ(stored(DensityMethod::Fine, "won1").toDouble(), 45.0) << "committed as typed";
    EXPECT_FALSE(f.table().hasPending());
    // The stored results stay this document's; nothing shown or printed comes from them.
    EXPECT_EQ(stored(DensityMethod::Fine, "bijung1").toDouble(), 2.62);
    // 0.99821 is the density for 20 degrees. It stays beside the stored 45 because no new density
    // was found to replace it.
    EXPECT_EQ(stored(DensityMethod::Fine, "wmil1").toDouble(), 0.99821);
    EXPECT_EQ(labels("평균"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(labels("판정"), (QStringList{"", "", "", ""}));
    for (const char *name : {"p1", "G11", "v_g2", "pan", "jong_pan1"})
        EXPECT_TRUE(pv().var(QString::fromUtf8(name)).text().isEmpty()) << name;
    EXPECT_GE(errorLogs(), 1);

    // The other document, recomputed, shows its own.
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    EXPECT_EQ(labelText(QStringLiteral("표건평균")), QStringLiteral("2.62"));
    // 1.94 - 1.83 = 0.11 is above twice the default limit 0.03, so the overall flag is 1, which
    // stands for a failure.
    EXPECT_EQ(pv().var(QStringLiteral("jong_pan1")).text(), QStringLiteral("1")) << "absorptions 0.11 apart";
}

TEST_F(DensityFormTest, AClickOnAResultLabelRecomputes)
{
    addDocument(DensityMethod::Coarse, kDoc, kCoarse1, {});
    DensityForm &f = openForm(DensityMethod::Coarse);
    EXPECT_EQ(labelText(QStringLiteral("절건평균")), QStringLiteral("2.64"));
    // Specimen 2 empty: it shows no result, the means are specimen 1's, no difference stands.
    EXPECT_EQ(shown(QStringLiteral("Text2")), QString());
    EXPECT_EQ(labels("오차"), (QStringList{"", "", "", ""}));

    // Set on the table and not through the box, so none of the work that follows an entry has run
    // and the shown results are out of date until the click.
    f.table().setValue(u"gswt1", 1990.0);  // a reading changed without a recompute
    QTest::mouseClick(f.label(QStringLiteral("절건판정")), Qt::LeftButton);
    // 1990 / 748 x 0.99821 = 2.6556
    EXPECT_EQ(labelText(QStringLiteral("절건평균")), QStringLiteral("2.66"));
    EXPECT_EQ(stored(DensityMethod::Coarse, "bijung11").toDouble(), 2.66);
    // The click commits the changed reading together with the results computed from it.
    EXPECT_FALSE(f.table().hasPending());
}

// Typing a density or an absorption works backwards to one mass. On the coarse form the SSD
// density gives dswt and the absorption gives gswt, on the fine form cwt and gswt. The SSD mass is
// the fixed point in each formula and is not rewritten.
TEST_F(DensityFormTest, TypedResultsRewriteOnlyTheMassBehindTheirBox)
{
    struct Case {
        const char *name;
        DensityMethod method;
        const char *box;
        const char *typed;
        const char *field;  // the mass rewritten
        // Masses are rounded to one decimal, and the figures in the notes below are rounded too:
        // 100 x 2010 / 101.40 is 1982.2485, hence 1982.2 and not 1982.3. A cleared result sets its
        // mass to 0.
        double mass;
        // Null for the cleared cases, where the content of the box afterwards is not checked.
        const char *shownAfter;
    } cases[] = {
        // 500 + 2010 x (1 - 0.99821 / 2.70) = 1766.89
        {"coarse SSD density", DensityMethod::Coarse, "Text3", "2.70", "dswt1", 1766.9, "2.70"},
        // 100 x 2010 / 101.40 = 1982.25
        {"coarse absorption", DensityMethod::Coarse, "Text7", "1.40", "gswt1", 1982.2, "1.40"},
        // (500 + 680.2) - 500 x 0.99821 / 2.60 = 988.24
        {"fine SSD density", DensityMethod::Fine, "Text1", "2.60", "cwt1", 988.2, "2.60"},
        // 100 x 500 / 102.10 = 489.72
        {"fine absorption", DensityMethod::Fine, "Text7", "2.10", "gswt1", 489.7, "2.10"},
        {"coarse specimen 2 SSD cleared", DensityMethod::Coarse, "Text4", "", "dswt2", 0, nullptr},
        {"coarse specimen 2 absorption cleared", DensityMethod::Coarse, "Text8", "", "gswt2", 0, nullptr},
        {"fine specimen 2 SSD cleared", DensityMethod::Fine, "Text2", "", "cwt2", 0, nullptr},
        {"fine specimen 2 absorption cleared", DensityMethod::Fine, "Text8", "", "gswt2", 0, nullptr},
    };
    addDocument(DensityMethod::Coarse, kDoc, kCoarse1, kCoarse2);
    addDocument(DensityMethod::Fine, kDoc, kFine1, kFine2);
    const QStringList masses = {"gswt1", "gcsw1", "dswt1", "cwt1", "gswt2", "gcsw2", "dswt2", "cwt2"};
    for (const Case &c : cases) {
        DensityForm &f = openForm(c.method);
        QMap<QString, double> before;
        for (const QString &m : masses)
            before[m] = stored(c.method, m).toDouble();

        // Passing through the box, or typing what it shows, rewrites nothing.
        const qint64 revision = revisions(c.method);
        QLineEdit *box = edit(QString::fromUtf8(c.box));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        type(QString::fromUtf8(c.box), box->text());
        // The focus moves to a box that has nothing to do with the masses, so the result box is
        // also left by a plain change of focus and not just by Return.
        edit(QStringLiteral("기준1"))->setFocus();
        EXPECT_EQ(revisions(c.method), revision) << c.name;

        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        for (const QString &m : masses) {
            // One mass of the eight changes and the other seven must keep their value, those of
            // the other specimen included.
            const double want = m == QString::fromUtf8(c.field) ? c.mass : before[m];
            EXPECT_EQ(stored(c.method, m).toDouble(), want) << c.name << " " << m.toStdString();
        }
        if (c.shownAfter) {
            EXPECT_EQ(shown(QString::fromUtf8(c.box)), QString::fromUtf8(c.shownAfter)) << c.name;
        }
        EXPECT_FALSE(f.table().hasPending()) << c.name;
        EXPECT_TRUE(prompter.told.isEmpty()) << c.name;

        // Back to the fixture for the next case.
        for (const QString &m : masses)
            f.table().setValue(m, before[m]);
        // Runs after the loop, when all eight masses are back, so it works on the complete fixture
        // and not on a mix with the case just tried.
        f.화면계산표시();
        form->close();
        form.reset();
    }
}

TEST_F(DensityFormTest, ABackCalculationGivingANegativeMassWritesNothingAndSaysWhy)
{
    addDocument(DensityMethod::Coarse, kDoc, kCoarse1, kCoarse2);
    DensityForm &f = openForm(DensityMethod::Coarse);
    // 500 + 2010 x (1 - 0.99821 / 0.5) is about -1502.8, a mass that cannot exist.
    type(QStringLiteral("Text3"), QStringLiteral("0.5"));
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("음수")));
    EXPECT_EQ(stored(DensityMethod::Coarse, "dswt1").toDouble(), 1762.0);
    EXPECT_EQ(shown(QStringLiteral("Text3")), QStringLiteral("2.68")) << "the computed value again";
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(DensityFormTest, TheByNameBackCalculationRewritesBothSpecimensFromTheStoredResults)
{
    addDocument(DensityMethod::Coarse, kDoc, kCoarse1, kCoarse2);
    DensityForm &f = openForm(DensityMethod::Coarse);
    // The input is the stored two-decimal results, not the masses, so some masses move by the
    // rounding: 500 + 2010 x (1 - 0.99821 / 2.68) = 1761.3 where 1762.0 was weighed.
    f.ctrla();
    // From 2.68 / 1.52 and 2.67 / 1.57 at 0.99821: 1761.3, 1979.9 and 1756.0, 1975.0.
    EXPECT_EQ(stored(DensityMethod::Coarse, "dswt1").toDouble(), 1761.3);
    EXPECT_EQ(stored(DensityMethod::Coarse, "gswt1").toDouble(), 1979.9);
    EXPECT_EQ(stored(DensityMethod::Coarse, "dswt2").toDouble(), 1756.0);
    EXPECT_EQ(stored(DensityMethod::Coarse, "gswt2").toDouble(), 1975.0);
    // The SSD mass is what both back-calculations start from, so it has to come out unchanged.
    EXPECT_EQ(stored(DensityMethod::Coarse, "gcsw1").toDouble(), 2010.0);
    // The rewritten masses give the same shown values.
    EXPECT_EQ(shown(QStringLiteral("Text3")), QStringLiteral("2.68"));
    EXPECT_EQ(shown(QStringLiteral("Text8")), QStringLiteral("1.57"));
}

TEST_F(DensityFormTest, FineFormBoxesPrintValuesAndOverallFlag)
{
    // The absorption difference limit is raised from 0.03 to 0.05, and 0.11 is still above 0.10.
    addDocument(DensityMethod::Fine, kDoc, kFine1, kFine2, {2.5, 0.02, 3.0, 0.05});
    DensityForm &f = openForm(DensityMethod::Fine);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("잔골재밀도"));
    EXPECT_EQ(f.titleText(), QStringLiteral("잔골재 밀도/흡수율"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("SAND"));
    // The box names do not fix the column. Here Embossedfield1 shows dswt, the SSD mass, and
    // 수중철망태1 shows gcsw, while on the coarse form 수중철망태1 belongs to dswt.
    EXPECT_EQ(shown(QStringLiteral("Embossedfield1")), QStringLiteral("500.0"));
    EXPECT_EQ(shown(QStringLiteral("수중철망태1")), QStringLiteral("680.2"));
    // SSD comes first on the fine form and oven-dry second, the reverse of the coarse form. Code
    // that addresses Text1 or Text3 has to know the method.
    EXPECT_EQ((QStringList{shown("Text1"), shown("Text3"), shown("Text5"), shown("Text7")}),
              (QStringList{"2.62", "2.57", "2.71", "1.94"}));
    // Halves are rounded up: (2.71 + 2.70) / 2 = 2.705 gives 2.71, and (1.94 + 1.83) / 2 = 1.885
    // gives 1.89.
    EXPECT_EQ(labels("평균"), (QStringList{"2.62", "2.57", "2.71", "1.89"}));
    EXPECT_EQ(labels("오차"), (QStringList{"0.00", "0.00", "0.01", "0.11"}));
    // The absorptions differ by 0.11, above twice 0.05.
    EXPECT_EQ(labels("판정"), (QStringList{"합  격", "합  격", "합  격", "불합격"}));
    EXPECT_EQ(pv().var(QStringLiteral("jong_pan1")).number(), 1.0);
    EXPECT_EQ(pv().var(QStringLiteral("v_g4")).number(), 1.83);
    EXPECT_EQ(pv().var(QStringLiteral("p3")).text(), QStringLiteral("2.71"));
    EXPECT_EQ(pv().var(QStringLiteral("pan1")).text(), QStringLiteral("불합격"));
    EXPECT_EQ(stored(DensityMethod::Fine, "bijung22").toDouble(), 2.70);

    // Closing releases the print values and the current form.
    f.close();
    // The variable must be gone, not merely empty, so a later print cannot pick up values of a
    // closed form.
    EXPECT_FALSE(pv().var(QStringLiteral("p1")).isSet());
    EXPECT_TRUE(pv().finame.text().isEmpty());
    // The form has the water table open in a slot of its own and has to give it back on closing.
    EXPECT_FALSE(shell::session().isOpen(kWaterDensitySlot));
}

TEST_F(DensityFormTest, AClickedWaterRowTurnsCyanAndBecomesTheCurrentOne)
{
    addDocument(DensityMethod::Fine, kDoc, kFine1, kFine2);
    DensityForm &f = openForm(DensityMethod::Fine);
    QTableWidget *water = f.waterGrid();
    // A row outside the visible part has no place to click, so it is scrolled into view before its
    // rectangle is taken. The rectangle is in viewport coordinates, which is why the click goes to
    // the viewport and not to the table.
    const auto clickRow = [&](int row) {
        water->scrollToItem(water->item(row, 0));
        QTest::mouseClick(water->viewport(), Qt::LeftButton, {}, water->visualItemRect(water->item(row, 1)).center());
    };
    clickRow(3);
    EXPECT_EQ(water->item(3, 0)->background().color(), QColor(0, 255, 255));
    // The click landed on column 1, yet both cells of the row must be coloured.
    EXPECT_EQ(water->item(3, 1)->background().color(), QColor(0, 255, 255));
    const double third = pv().현레코드위치1.number();
    EXPECT_GT(third, 0.0);
    clickRow(5);
    EXPECT_EQ(water->item(3, 0)->background().color(), QColor(255, 255, 255));
    EXPECT_EQ(water->item(5, 0)->background().color(), QColor(0, 255, 255));
    // Positions follow the row order, so from row 3 to row 5 the position rises by 2. Comparing
    // with the first click keeps the test free of the absolute number.
    EXPECT_EQ(pv().현레코드위치1.number(), third + 2);
    EXPECT_FALSE(f.table().hasPending());
}

TEST_F(DensityFormTest, TheGroupFormButtonsOpenBothForms)
{
    addDocument(DensityMethod::Coarse, kDoc, kCoarse1, kCoarse2);
    addDocument(DensityMethod::Fine, kDoc, kFine1, kFine2);
    // Makes the forms known to the shell. The group buttons open them from there and not through
    // openForm(), so the fixture's `form` stays empty in this test.
    installAggregateForms();
    const struct {
        const char *group;
        const char *finame;
        DensityMethod method;
        const char *ssdBox;
        const char *ssd;
    } launchers[] = {{"인수검사1", "AGG40", DensityMethod::Coarse, "Text3", "2.68"},
                     {"인수검사", "SAND", DensityMethod::Fine, "Text1", "2.62"}};
    for (const auto &l : launchers) {
        QPointer<shell::GroupForm> group = shell::openGroupForm(QString::fromUtf8(l.group));
        ASSERT_TRUE(group) << l.group;
        // The button is found by its caption, which is the same in both groups. What tells the two
        // forms apart is the group it sits in.
        QPushButton *button = nullptr;
        for (QPushButton *b : group->buttons())
            if (b->text() == QStringLiteral("밀도/흡수율"))
                button = b;
        ASSERT_NE(button, nullptr) << l.group;
        button->click();
        // The launcher hands nothing back, so the opened form is taken from the shared
        // current-form variable. The cast gives null if some other form is current.
        QPointer<DensityForm> f = qobject_cast<DensityForm *>(pv().form_name.object());
        ASSERT_TRUE(f) << l.group;
        EXPECT_EQ(pv().finame.text(), QString::fromUtf8(l.finame));
        EXPECT_EQ(f->method(), l.method);
        EXPECT_EQ(f->edit(QString::fromUtf8(l.ssdBox))->text(), QString::fromUtf8(l.ssd));
        f->close();
        // A QPointer turns null when its object is destroyed, so this delete does nothing if
        // closing has already removed the form.
        delete f.data();
        delete group.data();
    }
}

TEST_F(DensityFormTest, BothCertificatesPrintTheirDensitiesMeansAndVerdicts)
{
    // The layouts are read from the program folder, which starts without them, and QFile::copy
    // needs the target folder to exist.
    QDir().mkpath(folder.file(QStringLiteral("print")));
    for (const char *layout : {"AGG40.json", "SAND.json"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/") + QString::fromUtf8(layout),
                                folder.file(QStringLiteral("print/") + QString::fromUtf8(layout))));
    addDocument(DensityMethod::Coarse, kDoc, kCoarse1, kCoarse2);
    addDocument(DensityMethod::Fine, kDoc, kFine1, kFine2, {2.5, 0.02, 3.0, 0.05});
    printing::installPrinting();
    const struct {
        DensityMethod method;
        // A result row reads: caption, specimen 1, specimen 2, mean, difference, verdict. Checking
        // the row as one piece also proves that the values stand in the right columns.
        std::vector<const char *> expected;
    } certificates[] = {
        {DensityMethod::Coarse,
         {"굵은골재 밀도 및 흡수율 시험 성적서", "2026122601", "한빛건설", "굵은골재 25mm",
          "절대건조상태 시료의 질량(g) 1980.0 1975.0", "물 의 밀 도 (g/㎤) 0.99821 0.99821",
          "표면건조포화상태 밀도(g/㎤) 2.68 2.67 2.68 0.01 합 격", "절대건조상태 밀도(g/㎤) 2.64 2.63 2.64 0.01 합 격",
          "겉보기 밀도(g/㎤) 2.75 2.75 2.75 0.00 합 격", "흡 수 율(%) 1.52 1.57 1.55 0.05 합 격", "종합판정 합 격",
          "작 성"}},
        {DensityMethod::Fine,
         {"잔골재 밀도 및 흡수율 시험 성적서", "2026122601", "잔골재", "프라스크+물질량(g) 680.2 680.0",
          "표면건조포화상태 밀도(g/㎤) 2.62 2.62 2.62 0.00 합 격", "절대건조상태 밀도(g/㎤) 2.57 2.57 2.57 0.00",
          "겉보기 밀도(g/㎤) 2.71 2.70 2.71 0.01 합 격", "흡 수 율(%) 1.94 1.83 1.89 0.11 불합격", "종합판정 불합격"}},
    };
    for (const auto &c : certificates) {
        DensityForm &f = openForm(c.method);
        // The overall verdict the certificate prints stands on the screen too.
        EXPECT_EQ(labelText(QStringLiteral("종합판정")),
                  c.method == DensityMethod::Fine ? QStringLiteral("불합격") : QStringLiteral("합 격"));
        // Made anew for each certificate, so its runs start empty and the count of one below
        // covers this print alone.
        printing::testing::CapturingOutput output;
        f.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        ASSERT_EQ(output.runs.size(), 1u) << output.messages.join(QLatin1Char('\n')).toStdString();
        // The text extraction does not keep the blanks inside words: compare without blanks.
        const QString text =
            printing::testing::pdfText(printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("certificate.pdf"))));
        QString dense = text;
        dense.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const char *expected : c.expected) {
            QString want = QString::fromUtf8(expected);
            // Blanks go from both sides, so "합 격" and "합  격" compare equal. A failed item still
            // cannot pass for a good one: the digits before the verdict must touch it, and
            // "0.11불합격" does not contain "0.11합격".
            want.remove(QLatin1Char(' '));
            EXPECT_TRUE(dense.contains(want)) << expected << "\n" << text.toStdString();
        }
        form->close();
        form.reset();
    }
}

}  // namespace

// The fine test with only 측정치1 and every limit blank: 측정치2 and the differences show and
// print nothing (no 0.00), the limit boxes are blank and print no "0.000 (g/㎤) 이상", every
// item says "기준없음", and nothing is stored for the specimen not weighed.
TEST_F(DensityFormTest, ASpecimenNotWeighedAndBlankLimitsShowAndPrintNothing)
{
    QDir().mkpath(folder.file(QStringLiteral("print")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/SAND.json"), folder.file(QStringLiteral("print/SAND.json"))));
    // Four zero limits and a second specimen of zeros: 0 means not given in both places, and the
    // test follows that from the boxes to the printed page.
    addDocument(DensityMethod::Fine, kDoc, kFine1, {}, {0, 0, 0, 0});
    DensityForm &f = openForm(DensityMethod::Fine);
    for (const char *box : {"Text2", "Text4", "Text6", "Text8", "기준1", "기준2", "기준3", "기준4"})
        EXPECT_EQ(shown(QString::fromUtf8(box)), QString()) << box;
    EXPECT_EQ(labels("오차"), (QStringList{"", "", "", ""}));
    EXPECT_EQ(labelText(QStringLiteral("표건판정")), QStringLiteral("기준없음"));
    // With no item judged there is no overall verdict either, so the label stays blank and shows
    // neither a pass nor a failure.
    EXPECT_EQ(labelText(QStringLiteral("종합판정")), QString());
    // The column holds 0 and not a density worked out from zero masses.
    EXPECT_EQ(stored(DensityMethod::Fine, "bijung2", kDoc).toDouble(), 0.0);
    printing::installPrinting();
    printing::testing::CapturingOutput output;
    f.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    ASSERT_EQ(output.runs.size(), 1u) << output.messages.join(QLatin1Char('\n')).toStdString();
    const QString text =
        printing::testing::pdfText(printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("certificate.pdf"))));
    QString dense = text;
    dense.remove(QRegularExpression(QStringLiteral("\\s")));
    // The texts are written without blanks because `dense` has none. In "2.622.62기준없음" the first
    // 2.62 is specimen 1 and the second the mean: any figure printed for specimen 2 or the
    // difference would break the match. In the last text, a printed limit would stand before "이상".
    for (const char *row : {"표면건조포화상태밀도(g/㎤)2.622.62기준없음", "흡수율(%)1.941.94기준없음", "표건밀도기준(g/㎤)이상"})
        EXPECT_TRUE(dense.contains(QString::fromUtf8(row))) << row << "\n" << text.toStdString();
}
