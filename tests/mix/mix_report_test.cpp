// The mix proportion report baehapsu driven offscreen over a program folder with the mix
// tables: the mix found by series and code, the unit mass filled once, the designated items
// and the tick, the pages and their boxes, the print with and without the designated items,
// and the older form baehapsu_or.
#include "documents/FramedTestForm.h"
#include "documents/MaterialBlockPage.h"
#include "mix/MixDesignForm.h"
#include "mix/MixReportForm.h"
#include "documents/mix_spec_text.h"
#include "moisture/LibraryPages.h"
#include "../documents/shipment_fixtures.h"
#include "documents/DateField.h"
#include "documents/ShipmentGrid.h"
#include "form_steps.h"
#include "mix_fixture.h"
#include "printing/PrintDialog.h"
#include "printing/print_dispatch.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "shell/form_registry.h"
#include "shell/group_forms.h"
#include "shell/form_switch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

// A document number is the day as yyyymmdd followed by a two-digit count within that day, so this
// is the first report of 5 March 2026.
const QString kDoc = QStringLiteral("2026030501");

// Each test gets its own temporary program folder with both databases, seeds reports with
// report(), opens the form with open() and then drives its boxes. Results are checked in two
// places: shown() reads the screen, while stored() and storedUtw() read what reached the database.
// A test that expects a stored value must therefore first do something that makes the form save.
class MixReport : public ::testing::Test {
protected:
    // The order matters: the program folder must be in use before the databases are opened, the
    // tables must exist before the cursors append to them, and the forms must be registered before
    // open() can run one by name.
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(dir.path());
        useProgramFolder(dir.path());
        store::Database &db = session().openDatabase(dir.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            db.createTable(spec.def);
        shell::mdbf_open();
        documents::FramedTestForm::ensureTable(program->kdbf(), mix::baehapsuTableDef());
        mix::registerMixReportForms();
        moisture::registerLibraryPages();
        // The series is stored as "001" while most reports below hold "1", so every mix lookup
        // from such a report also checks that the two spellings meet.
        store::Cursor series(session().databasePtr(tables::kMixDb), QStringLiteral("MDATA"));
        series.append();
        series.setValue(u"msx", QStringLiteral("001"));
        series.commit();
        // Code 1: the worked example (C1 300, C2 60, W1 150, W2 30); 2 without C1; 3 without
        // binders; 4 stored without a unit mass.
        mixes({{{"msx", "001"}, {"code", 1}, {"cement", 300}, {"cement2", 60}, {"water", 150}, {"water2", 30},
                {"sand", 800}, {"g25", 1000}, {"utw", 2340}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}, {"wc", 50}},
               {{"msx", "001"}, {"code", 2}, {"cement2", 200}, {"cement3", 100}, {"water", 150}, {"utw", 2300}},
               {{"msx", "001"}, {"code", 3}, {"water", 150}, {"utw", 2300}},
               {{"msx", "001"}, {"code", 4}, {"cement", 300}, {"water", 160}, {"water3", 9}, {"sand", 800},
                {"sand4", 7}, {"g25", 1000}, {"adm", 3}}});
    }
    void TearDown() override
    {
        // The pointer is null if no form was opened or if it is already destroyed, and deleting
        // null does nothing. The form goes before the program folder it works on.
        if (form)
            form->close();
        delete form.data();
        program.reset();
        ui::RibbonSettings::destroy();
    }
    // Appends the rows to the mix table in a single commit. With an empty list nothing is appended
    // and only the commit and the refresh remain.
    void mixes(const QList<QVariantMap> &rows)
    {
        store::Cursor c(session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        for (const QVariantMap &row : rows) {
            c.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                c.setValue(it.key(), it.value());
        }
        c.commit();
        // The rows were written through a cursor of their own, so the session's slot 50 is
        // refreshed to bring it in line with them. Code that edits MDESIGN directly has to do the
        // same.
        session().slot(50).refresh();
    }
    // Reports are appended in the order of the calls, and the tests rely on that when they pick
    // grid rows by index. Seed them before open(), so that the form finds them when it loads.
    void report(const QVariantMap &fields, const QString &docuno = kDoc)
    {
        store::Cursor c(session().databasePtr(u"ZNQC_KDBF"), QStringLiteral("BAEHAPSU"));
        c.append();
        c.setValue(u"docuno", docuno);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
    }
    // Reads through a database object opened for this call, not through the form's table, so an
    // edit the form still holds unsaved does not show here. An unknown document number gives an
    // invalid QVariant, which converts to 0 or to an empty string.
    QVariant stored(const QString &field, const QString &docuno = kDoc)
    {
        auto db = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
        store::Cursor c(db, QStringLiteral("BAEHAPSU"));
        for (c.first(); c.onRow(); c.next())
            if (c.text(u"docuno").trimmed() == docuno)
                return c.value(field);
        return {};
    }
    // Finds the mix by code alone, so codes must stay unique across the series used in the tests.
    // The -1 tells a missing mix from one whose unit mass is still 0.
    double storedUtw(double code)
    {
        auto db = store::Database::open(dir.path(), tables::kMixDb);
        store::Cursor c(db, QStringLiteral("MDESIGN"));
        return c.locate(QStringLiteral("code = ?"), {code}) ? c.number(u"utw") : -1;
    }
    // Running the form by name leaves it in pv().form_name, where it is picked up; the cast gives
    // null if another kind of form is there. The checks are EXPECT because the ASSERT macros of
    // GoogleTest only work in functions returning void. The window must be active before keyboard
    // focus and typed keys can reach its boxes.
    mix::MixReportForm &open(const QString &name = QStringLiteral("baehapsu"))
    {
        shell::FormExec(name);
        form = qobject_cast<mix::MixReportForm *>(pv().form_name.object());
        EXPECT_TRUE(form);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.data()));
        return *form;
    }
    QString shown(const QString &box) { return boxText(*form, box); }
    void type(const QString &box, const QString &text) { typeAndEnter(*form, box, text); }
    QTabWidget *tabs() { return form->findChild<QTabWidget *>(QStringLiteral("배합탭")); }
    // Widgets on a page that is not current are hidden, so a test turns to the page of a box
    // before typing into it.
    void page(int tab) { tabs()->setCurrentIndex(tab); }

    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    RecordingPrompter prompter;
    // Declared after the prompter it points to, so it is destroyed first and never outlives it.
    // From here on the form's messages are collected in prompter.messages.
    documents::ScopedDocumentPrompter prompts{&prompter};
    // A QPointer turns null by itself when the form is destroyed, which TearDown relies on.
    QPointer<mix::MixReportForm> form;
};

// "입력" on an empty table: the new report shows and holds the workstation's series, and the
// code typed is sought there, its specification in the name box and the stored row.
TEST_F(MixReport, ANewReportStartsOnTheWorkstationsSeries)
{
    pv().mmsx = QStringLiteral("1");  // the start's series
    mix::MixReportForm &f = open();
    ASSERT_FALSE(f.table().onRow());
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    ASSERT_TRUE(f.table().onRow());
    auto *series = f.findChild<QComboBox *>(QStringLiteral("mda_cbo"));
    ASSERT_TRUE(series);
    EXPECT_EQ(series->currentText(), QStringLiteral("001"));
    EXPECT_EQ(f.table().text(u"msx").trimmed(), QStringLiteral("001"));
    // Drops whatever the new report's own steps said, so the check below sees only messages caused
    // by the typed code.
    prompter.messages.clear();
    auto *code = f.findChild<QLineEdit *>(QStringLiteral("순번"));
    ASSERT_TRUE(code);
    code->setFocus();
    // Selecting the content makes the typed 1 replace the number already in the box instead of
    // joining it. Tab then leaves the box, which sets off the search for the mix.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("1"));
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_FALSE(prompter.messages.contains(QStringLiteral("해당 규격이 없습니다"))) << prompter.messages.join(u'|').toStdString();
    // Mix 1 holds gmax 25, hcgd 24 and slmp 150, and the expected text is built from these by the
    // shared function, so the test does not fix the spacing itself.
    const QString spec = documents::mixSpecificationText(QStringLiteral("25"), 24, 150);
    EXPECT_EQ(boxText(f, QStringLiteral("규격명")).trimmed(), spec);
    // The save has to come before the check, because stored() does not see the row the form is
    // still holding.
    f.s_save();
    EXPECT_EQ(stored(QStringLiteral("type"), f.table().text(u"docuno").trimmed()).toString().trimmed(), spec);
}

// Checks the figures derived from a mix. For code 1 the binders are 300 + 60 = 360 and the water
// 150 + 30 = 180, so water to binder is 180 / 360 = 50 %, and 150 / 300 on C1 alone gives 50 %
// too. Code 2 has no C1, so sangwc and sangce are 0, while 150 / (200 + 100) still gives 50 %.
// Code 3 has nothing to divide by, and both ratios are 0.
TEST_F(MixReport, DesignatedItemsFollowTheMix)
{
    struct Case {
        const char *name;
        double sno;
        double uwet, sangwc, sangwc_1, sangwc1, sangwc_2, sangce, sangce1;
    } cases[] = {
        {"worked example", 1, 2340, 50, 50, 50, 50, 300, 360},
        {"no cement C1: sangwc 0, its copy kept", 2, 2300, 0, 7, 50, 50, 0, 300},
        {"no binders: both copies kept", 3, 2300, 0, 7, 0, 8, 0, 0},
    };
    int i = 0;
    // The copies start at 7 and 8, values no mix here produces, so a copy left alone can be told
    // from one that was written. In the second case sangwc_1 stays 7 while sangwc_2 becomes 50.
    for (const Case &c : cases)
        report({{"msx", "1"}, {"sno", c.sno}, {"sangwc_1", 7.0}, {"sangwc_2", 8.0}},
               QStringLiteral("202603050") + QString::number(++i));
    mix::MixReportForm &f = open();
    i = 0;
    for (const Case &c : cases) {
        const QString number = QStringLiteral("202603050") + QString::number(++i);
        // Moving to the report is all it takes to have it recomputed and saved: the values are
        // read from the database straight afterwards, with no edit between.
        f.grid()->selectRow(i - 1);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown("서류번호"), number);
        EXPECT_EQ(stored("uwet", number).toDouble(), c.uwet);
        EXPECT_EQ(stored("sangwc", number).toDouble(), c.sangwc);
        EXPECT_EQ(stored("sangwc_1", number).toDouble(), c.sangwc_1);
        EXPECT_EQ(stored("sangwc1", number).toDouble(), c.sangwc1);
        EXPECT_EQ(stored("sangwc_2", number).toDouble(), c.sangwc_2);
        EXPECT_EQ(stored("sangce", number).toDouble(), c.sangce);
        EXPECT_EQ(stored("sangce1", number).toDouble(), c.sangce1);
    }
    EXPECT_TRUE(prompter.messages.isEmpty()) << "series \"1\" finds the mixes of \"001\"";
}

// Follows mix 4, stored without a unit mass, through three states: filled from the sum of its
// quantities, left alone once it is stored, and taken over when it is changed elsewhere.
TEST_F(MixReport, TheQuantityBlockAndTheUnitMassFilledOnce)
{
    report({{"msx", "1"}, {"sno", 4}});
    open();
    // Fourteen columns: sand4 and water3 and the admixture do not count.
    EXPECT_EQ(storedUtw(4), 1000 + 800 + 300 + 160);
    EXPECT_EQ(stored("uwet").toDouble(), 2260);
    // The sum also goes to the program variable UUTW, which the test with the held lock uses to
    // see it when the mix row cannot be written.
    EXPECT_EQ(pv().var(QStringLiteral("UUTW")).number(), 2260);
    EXPECT_EQ(shown("C1"), QStringLiteral("300"));
    EXPECT_EQ(shown("A1"), QStringLiteral("3.00"));
    // The mix row holds 9 in water3, yet this box shows 0, in keeping with the sum above, which
    // leaves that column out.
    EXPECT_EQ(shown("W3"), QStringLiteral("0"));
    page(1);
    EXPECT_EQ(shown("단위용적질량"), QStringLiteral("2260"));
    // Stored now, so a later recompute takes it as it is.
    mixes({});
    type("비고", "두 번째");
    EXPECT_EQ(storedUtw(4), 2260);

    // A row of the design form changes the mix's utw; the report follows and writes nothing.
    {
        // Changes the mix behind the form's back. The inner block ends the cursor before the form
        // is used again, and the refresh lets the next recompute find 2270.
        store::Cursor c(session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        ASSERT_TRUE(c.locate(QStringLiteral("code = ?"), {4}));
        c.setValue(u"utw", 2270);
        c.commit();
        session().slot(50).refresh();
    }
    // An edit of this box makes the form recompute. The report shows 2270 and the mix keeps it,
    // where adding up the quantities again would have given 2260.
    type("비고", "세 번째");
    EXPECT_EQ(shown("단위용적질량"), QStringLiteral("2270"));
    EXPECT_EQ(storedUtw(4), 2270);
}

// The unit mass is written to the mix database and the report to ZNQC_KDBF, so a lock on the first
// holds back only that one write. The sum is still computed, shown and saved with the report, and
// the mix row is filled by a later recompute.
TEST_F(MixReport, AHeldMixLockLeavesTheUnitMassWaiting)
{
    report({{"msx", "1"}, {"sno", 4}});
    auto holder = store::Database::open(dir.path(), tables::kMixDb);
    // A second database object on the same folder plays another workstation. Its write lock is
    // taken before the form opens, so the form's very first attempt to fill the unit mass meets
    // it.
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    mix::MixReportForm &f = open();
    EXPECT_EQ(storedUtw(4), 0) << "nothing written past the lock";
    EXPECT_EQ(pv().var(QStringLiteral("UUTW")).number(), 2260) << "the report shows the sum either way";
    auto *notice = f.findChild<QLabel *>(QStringLiteral("저장대기"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isHidden()) << "저장 대기";
    EXPECT_EQ(stored("uwet").toDouble(), 2260) << "the report itself is saved";
    // Rolling back frees the lock without changing anything. The edit that follows recomputes, the
    // waiting unit mass is written and the notice goes away.
    holder->backend().rollback();
    type("비고", "다시");
    EXPECT_EQ(storedUtw(4), 2260);
    EXPECT_TRUE(notice->isHidden());
}

// Told once for its document, not at every recompute (an edit recomputes).
TEST_F(MixReport, AMissingMixIsToldOnceForItsDocument)
{
    // Code 9 is in none of the seeded mixes. The 7 shows that the copy is kept when no mix is
    // found, while the derived figures fall to 0.
    report({{"msx", "1"}, {"sno", 9}, {"sangwc_1", 7.0}});
    open();
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("해당 배합자료가 없습니다!")});
    EXPECT_EQ(shown("C1"), QStringLiteral("0"));
    EXPECT_EQ(stored("sangce1").toDouble(), 0);
    EXPECT_EQ(stored("sangwc_1").toDouble(), 7);
    type("비고", "메모");
    EXPECT_EQ(prompter.messages.size(), 1);
}

// The tick decides who owns the designated items. Unticked, they come from the mix and are written
// over at each recompute; ticked, they are cleared once and then belong to the user. The first
// report carries a sangce of 111, which mix 1 would never give, to show whether it gets touched.
TEST_F(MixReport, TheTickKeepsTypedDesignatedItems)
{
    report({{"msx", "1"}, {"sno", 1}, {"sangce", 111.0}}, QStringLiteral("2026030501"));
    report({{"msx", "1"}, {"sno", 1}}, QStringLiteral("2026030502"));
    // The form opens on the last document, so the edits below go to 2026030502 until another grid
    // row is selected.
    mix::MixReportForm &f = open();
    page(1);
    // Unticked, the designated items are the mix's figures: their boxes take no typing and
    // Tab passes them by, so nothing typed there is dropped by the recompute.
    const auto typable = [&](bool ticked) {
        for (const char *name : {"sangwc1", "sangce", "sangce1"}) {
            auto *box = f.findChild<QLineEdit *>(QString::fromLatin1(name));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_EQ(box->isReadOnly(), !ticked) << name;
            EXPECT_EQ(bool(box->focusPolicy() & Qt::TabFocus), ticked) << name;
        }
    };
    typable(false);
    // The box is read-only here, so the keys change nothing and the 300 of mix 1 stays both on
    // screen and in the table.
    type("sangce", "280");
    EXPECT_EQ(stored("sangce", "2026030502").toDouble(), 300) << "unticked: the mix's value stands";
    EXPECT_EQ(shown(QStringLiteral("sangce")), QStringLiteral("300.0"));
    type("wc1", "55");
    EXPECT_EQ(stored("wc1", "2026030502").toString().trimmed(), QStringLiteral("55")) << "wc1 is the user's";

    // Ticking clears the items at once and saves, without waiting for an edit. The copy sangwc_1
    // still has the 50 from the recompute done while unticked.
    f.designatedTick()->click();
    typable(true);
    EXPECT_EQ(stored("uwet", "2026030502").toDouble(), 0);
    EXPECT_EQ(stored("sangce", "2026030502").toDouble(), 0);
    EXPECT_EQ(stored("sangwc_1", "2026030502").toDouble(), 50) << "the copies keep their values";
    type("sangce", "280");
    EXPECT_EQ(stored("sangce", "2026030502").toDouble(), 280) << "ticked: the typed value stays";
    // The tick is still on when the first report comes up. Its 111 survives, so arriving at a
    // report clears nothing, and being ticked keeps the mix from replacing the value with 300.
    f.grid()->selectRow(0);
    EXPECT_EQ(stored("sangce", "2026030501").toDouble(), 111) << "another report: neither zeroed nor recomputed";
    // Back on the second report, removing the tick recomputes at once: the typed 280 gives way to
    // the mix's 300.
    f.grid()->selectRow(1);
    f.designatedTick()->click();
    typable(false);
    EXPECT_EQ(stored("sangce", "2026030502").toDouble(), 300) << "unticked: recomputed from the mix";
}

TEST_F(MixReport, PagesBindTheirFieldsAndOnlyPageBRecomputes)
{
    report({{"msx", "1"}, {"sno", 1}, {"ON1", 30.0}});
    mix::MixReportForm &f = open();
    QTabWidget *t = tabs();
    // ASSERT rather than EXPECT, because the loop below calls widget(i) for seven pages and would
    // dereference null if there were fewer.
    ASSERT_EQ(t->count(), 7);
    const char *captions[] = {"&A:공사", "&B:배합", "&C:시멘", "&D:모래", "&E:골재", "&F:혼화", "&G:AD"};
    const char *classes[] = {"배합0", "배합1", "배합시멘", "배합잔골", "배합골재", "배합혼화", "배합ad"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t->tabText(i), QString::fromUtf8(captions[i]));
        EXPECT_EQ(t->widget(i)->objectName(), QString::fromUtf8(classes[i]));
    }
    EXPECT_EQ(t->currentIndex(), 0);

    // Boxes of each page: visible or hidden as listed, each on its field.
    struct Box {
        int tab;
        const char *name;
        bool visible;
    } boxes[] = {
        {0, "gmc", true}, {0, "nDATE", false}, {0, "hsusu", true}, {2, "c_mil3", true}, {2, "c_yum1", false},
        {3, "s_fm4", true}, {3, "s_jep4", true}, {3, "s_bi4", true}, {4, "g_sil3", true}, {4, "g_yum2", false},
        {5, "f_mil4", true}, {5, "f_bi4", true}, {5, "f_jep4", false}, {5, "f_yum3", false}, {6, "a_jep5", true},
        {6, "a_jm5", false}, {6, "a_pm1", false}, {6, "a_yum3", false},
    };
    for (const Box &b : boxes) {
        // isVisible() is false for everything on a page that is not current, so the page is turned
        // first; otherwise each box listed as visible would fail.
        page(b.tab);
        QWidget *w = f.findChild<QWidget *>(QString::fromUtf8(b.name));
        ASSERT_NE(w, nullptr) << b.name;
        EXPECT_EQ(w->isVisible(), b.visible) << b.name;
    }
    // The fourth sand column edits the third sand's product; s_fm4 its own field.
    page(3);
    type("s_jep4", "부순모래");
    type("s_fm4", "2.85");
    page(0);
    type("gmc", "새 공사");  // runs nothing: the next save commits it
    // Read before anything on page B is edited, to show that the typed site name is so far held
    // only by the form.
    EXPECT_EQ(stored("gmc").toString().trimmed(), QString());
    page(1);
    // The save writes the whole row, so the edits waiting from the other pages are stored along
    // with this one. The value 32 is also the highest temperature that the first refusal below
    // runs into.
    type("ON1", "32");  // recomputes and saves
    EXPECT_EQ(stored("s_jep3").toString().trimmed(), QStringLiteral("부순모래"));
    EXPECT_EQ(stored("s_fm4").toDouble(), 2.85);
    EXPECT_EQ(stored("gmc").toString().trimmed(), QStringLiteral("새 공사"));

    // Boxes the mix fills are the mix's; bad input is refused naming the box.
    EXPECT_EQ(shown("골재치수"), QStringLiteral("25"));
    EXPECT_EQ(shown("호칭강도"), QStringLiteral("24"));
    EXPECT_EQ(shown("슬럼프"), QStringLiteral("150"));
    struct Refusal {
        const char *box, *typed, *field;
        double kept;
    } refusals[] = {
        {"ON2", "35", "ON2", 0},        // the lowest above the highest
        {"pyair", "-4.5", "pyair", 0},  // no sign
        {"hsusu", "100", "hsusu", 0},   // two digits
    };
    for (const Refusal &r : refusals) {
        page(QLatin1String(r.box) == QLatin1String("hsusu") ? 0 : 1);
        // The count is taken before typing, so each refusal has to add a message of its own and
        // cannot pass on an earlier one.
        const qsizetype told = prompter.messages.size();
        type(QString::fromUtf8(r.box), QString::fromUtf8(r.typed));
        EXPECT_GT(prompter.messages.size(), told) << r.box;
        EXPECT_EQ(f.table().number(QString::fromUtf8(r.field)), r.kept) << r.box;
    }
    // The hsusu case runs last, so the last message is about that box. It may name it by its
    // caption or by its field name.
    EXPECT_TRUE(prompter.messages.last().contains(QStringLiteral("회수수사용비율")) ||
                prompter.messages.last().contains(QStringLiteral("hsusu")));
}

// A row's second box stands after a word of its own ("최고", "최저", "±"): a refusal names the
// box by the row and that word, the "±" box as the row's tolerance, never by the row alone.
TEST_F(MixReport, ARowsBoxesAreNamedByTheWordBeforeThem)
{
    report({{"msx", "1"}, {"sno", 1}, {"ON1", 30.0}, {"PYAIR1", 1.5}});
    open();
    page(1);
    const struct {
        const char *box, *typed, *said;
        double kept;
    } cases[] = {
        {"PYAIR1", "-1", "공 기 량 허용차: 음수는 입력할 수 없습니다 (입력한 값 -1).", 1.5},
        {"ON1", "abc", "콘크리트 온도 최고: 숫자만 입력할 수 있습니다 (입력한 값 abc).", 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        // Cleared for each case, because the comparison below wants exactly one message with
        // exactly this text.
        prompter.messages.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.messages, QStringList{QString::fromUtf8(c.said)});
        EXPECT_EQ(stored(QString::fromUtf8(c.box)).toDouble(), c.kept);
    }
}

// Prints the same report twice, first with the designated items and then without them. The tick
// stays on once clicked, so the unticked pass has to come first.
TEST_F(MixReport, ThePrintWithAndWithoutTheDesignatedItems)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("BAEHAPSU.json")));
    printing::installPrinting();
    report({{"msx", "1"}, {"sno", 1}, {"type", "25-  24-150"}, {"gmc", "행복주택"}, {"c_jep1", "보통시멘트"}});
    mix::MixReportForm &f = open();
    for (bool ticked : {false, true}) {
        if (ticked) {
            f.designatedTick()->click();
            EXPECT_EQ(shown(QStringLiteral("sangwc1")), QString()) << "cleared: blank, as printed";
        }
        const QString file = dir.file(ticked ? QStringLiteral("without.pdf") : QStringLiteral("with.pdf"));
        PdfOutput out(file);
        QString failure;
        ASSERT_TRUE(quickPrintInto(f, out, &failure)) << failure.toStdString();
        // The text is compared without its spaces: the type was stored as "25-  24-150" and is
        // looked for as "25-24-150".
        const QString text = densePdfText(file);
        for (const char *t : {"배합보고서", "2026030501", "행복주택", "보통시멘트", "25-24-150", "2340"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
        // 360 is the binder sum 300 + 60 of mix 1. Ticked, it must be missing from the whole page,
        // so no other seeded value may contain those digits.
        EXPECT_EQ(text.contains(QStringLiteral("360")), !ticked) << "the unit binder content";
    }
}

// Pins down where baehapsu_or differs from baehapsu while sharing its class and table: fewer
// controls, other captions, another position, and edits that neither recompute nor save. The
// second half closes it while the report database is locked.
TEST_F(MixReport, TheOlderFormOpensByNameAndAsksWhenItsSaveIsRefused)
{
    report({{"msx", "1"}, {"sno", 1}, {"tdate", QDate(2020, 1, 2)}});
    // Set to 1 beforehand so that the check further down can tell a form that leaves the value
    // alone from one that resets it.
    pv().mde_use = 1;  // what the last form left
    mix::MixReportForm &f = open(QStringLiteral("baehapsu_or"));
    EXPECT_EQ(f.spec().name, QStringLiteral("baehapsu"));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("BAEHAPSU"));
    ASSERT_NE(shell::findForm(QStringLiteral("baehapsu_or")), nullptr);
    EXPECT_FALSE(shell::findForm(QStringLiteral("baehapsu_or"))->modeless);
    EXPECT_EQ(shell::findForm(QStringLiteral("baehapsu_or"))->title, QStringLiteral("배 합 보 고 서"));
    EXPECT_EQ(shell::findForm(QStringLiteral("baehapsu"))->title, QStringLiteral("배 합 보 고 서"));
    EXPECT_EQ(f.findChild<QWidget *>(QStringLiteral("Qprint")), nullptr);
    EXPECT_EQ(f.findChild<QWidget *>(QStringLiteral("_grid1")), nullptr);
    EXPECT_EQ(f.findChild<QWidget *>(QStringLiteral("A4")), nullptr);
    EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("입력"))->text(), QStringLiteral("추가"));
    EXPECT_EQ(f.grid()->objectName(), QStringLiteral("BAEHAPSU"));
    EXPECT_EQ(f.grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("납품처"));
    EXPECT_EQ(f.grid()->font().family(), QStringLiteral("맑은 고딕"));
    EXPECT_EQ(pv().mde_use.integer(), 1) << "the older form leaves mde_use alone";
    EXPECT_EQ(f.pos(), QPoint(pv().vleft.integer(), pv().vtop.integer())) << "at (vleft, vtop), not 80 below";
    EXPECT_EQ(pv().prt_jong.integer(), 1);
    EXPECT_EQ(stored("sangce1").toDouble(), 360);

    // The stored date is 2 January 2020 while the number says 5 March 2026; opening the form must
    // not bring the two into line.
    EXPECT_EQ(stored("tdate").toDate(), QDate(2020, 1, 2)) << "no date step: the date stays apart from the number";
    type("비고", "메모");  // plain here: no recompute
    // In baehapsu the same edit would recompute and save. Here the note stays pending, which gives
    // the close below something to save.
    EXPECT_EQ(stored("bigo").toString().trimmed(), QString());

    auto holder = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
    ASSERT_EQ(holder->backend().beginWrite(), store::LockResult::Granted);
    // With the lock held, closing cannot save and asks instead. The answer No leaves the form open
    // with its edit intact, and this is the only message of the whole test.
    prompter.answer = documents::Answer::No;
    f.close();
    EXPECT_TRUE(f.isVisible()) << "No keeps it open";
    EXPECT_EQ(prompter.messages.size(), 1);
    holder->backend().rollback();
    // The lock is gone, so this close saves the note and asks nothing. The form is only hidden,
    // not destroyed, which is why it can still be examined here and is deleted in TearDown.
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(stored("bigo").toString().trimmed(), QStringLiteral("메모"));
    EXPECT_EQ(pv().finame.text(), QString());
    EXPECT_FALSE(pv().form_name.object());
}

// Choosing an order for a day that already has reports 01 and 02 adds a report numbered 03, filled
// with the customer, site and mix number of the order. The report of 6 March is there to show that
// only the numbers of the chosen day are counted.
TEST_F(MixReport, AnOrderOfADayWithTwoReportsNumbersTheThird)
{
    const QDate day(2026, 3, 5);
    PlantServer server{dir.file(QStringLiteral("plant.db"))};
    server.order("139", day, "01", "가건설", "A현장", "12", "25-24-150", 100, 400);
    pv().nhnd = server.handle();
    pv().V_법인코드 = "139";
    store::Cursor &gorae = openCustomers(session(), dir.path());
    addCustomer(gorae, "0001", "", "");
    report({{"msx", "1"}, {"sno", 1}, {"tdate", day}}, QStringLiteral("2026030501"));
    report({{"msx", "1"}, {"sno", 1}, {"tdate", day}}, QStringLiteral("2026030502"));
    report({{"msx", "1"}, {"sno", 1}}, QStringLiteral("2026030601"));
    mix::MixReportForm &f = open();
    auto *shipDate = f.findChild<documents::DateField *>(QStringLiteral("출하일자1"));
    ASSERT_NE(shipDate, nullptr);
    shipDate->setFocus();
    shipDate->setDate(day);
    // Setting the date in code is not the same as a user leaving the box, so the leave step is
    // called by hand before the shipment list is opened.
    shipDate->dateLeft();
    ASSERT_TRUE(documents::출하현황(&f, session()).ok());
    f.findChild<QPushButton *>(QStringLiteral("현장명입력"))->click();
    EXPECT_EQ(stored("nap", QStringLiteral("2026030503")).toString().trimmed(), QStringLiteral("가건설"));
    EXPECT_EQ(stored("hjang", QStringLiteral("2026030503")).toString().trimmed(), QStringLiteral("A현장"));
    EXPECT_EQ(stored("sno", QStringLiteral("2026030503")).toDouble(), 12);
}

// Choosing the entry of the older form's list goes to the last document and recomputes it, and
// adds no row.
TEST_F(MixReport, TheOlderFormsInvoiceListFindsNoSiteListAndRecomputes)
{
    report({{"msx", "1"}, {"sno", 1}}, QStringLiteral("2026030501"));
    report({{"msx", "1"}, {"sno", 2}}, QStringLiteral("2026030502"));
    mix::MixReportForm &f = open(QStringLiteral("baehapsu_or"));
    // Starts on the first report, since the move to the last one could not be seen if the form
    // were already there.
    f.grid()->selectRow(0);
    EXPECT_EQ(shown("서류번호"), QStringLiteral("2026030501"));
    auto *list = f.findChild<QComboBox *>(QStringLiteral("송장입력"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->itemText(0), QStringLiteral("송  장 입력"));
    emit list->activated(0);
    EXPECT_EQ(shown("서류번호"), QStringLiteral("2026030502")) << "the last document, recomputed";
    EXPECT_EQ(f.grid()->model()->rowCount(), 2) << "no site list: nothing added";
    // Report 02 uses mix 2, whose binders are 200 + 100 = 300. Mix 1 of the first report would
    // give 360.
    EXPECT_EQ(stored("sangce1", QStringLiteral("2026030502")).toDouble(), 300);
}

// A first report on an empty table, of the mix G1 1000, S1 800, C1 350, W1 170, A1 1.75 (unit
// mass 2321.75): its designated items print as the screen shows them, the typed 물-시멘트비
// 상한 with them; ticked, none. (The empty table's first recompute clears the results; the tick's
// state is none of them.)
TEST_F(MixReport, TheDesignatedItemsPrintAsShown)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("BAEHAPSU.json")));
    printing::installPrinting();
    mixes({{{"msx", "001"}, {"code", 5}, {"g25", 1000}, {"sand", 800}, {"cement", 350}, {"water", 170}, {"adm", 1.75},
             {"utw", 2321.75}}});
    mix::MixReportForm &f = open();
    f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // Series and mix number go straight into the row, which by itself computes nothing. Typing wc1
    // below sets off the recompute that the checks read.
    f.table().setValue(u"msx", QStringLiteral("1"));
    f.table().setValue(u"sno", 5);
    page(1);
    type("wc1", "55");
    const QString doc = f.table().text(u"docuno").trimmed();
    EXPECT_NEAR(stored("uwet", doc).toDouble(), 2321.8, 0.001) << "at the field's one decimal";
    // 170 / 350 is 48.571 %, kept and shown with two decimals.
    EXPECT_NEAR(stored("sangwc1", doc).toDouble(), 48.57, 0.005);
    EXPECT_EQ(shown(QStringLiteral("sangwc1")), QStringLiteral("48.57"));
    EXPECT_EQ(stored("sangce1", doc).toDouble(), 350);
    EXPECT_EQ(stored("wc1", doc).toString().trimmed(), QStringLiteral("55"));
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "unticked");
        if (ticked) {
            f.designatedTick()->click();
            EXPECT_EQ(shown(QStringLiteral("sangwc1")), QString()) << "cleared: blank, as printed";
        }
        const QString file = dir.file(ticked ? QStringLiteral("none.pdf") : QStringLiteral("designated.pdf"));
        PdfOutput out(file);
        f.findChild<QPushButton *>(QStringLiteral("출력"))->click();
        auto *dialog = f.findChild<printing::PrintDialog *>(QStringLiteral("인쇄대화상자"));
        ASSERT_NE(dialog, nullptr);
        // The preview does the printing and the dialog stays open after it, so it is closed
        // explicitly before the run count and the file are checked.
        dialog->findChild<QPushButton *>(QStringLiteral("미리보기"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("종료"))->click();
        ASSERT_EQ(out.runs, 1) << out.messages.join(u'\n').toStdString();
        const QString text = pdfText(file);
        // The line of each caption of the designated block, as printed.
        const auto line = [&text](const QString &caption) {
            // Takes what follows the first occurrence of the caption, up to the end of that line,
            // and folds runs of spaces into one. A caption that is not printed gives an empty
            // string.
            return text.section(caption, 1, 1).section(u'\n', 0, 0).simplified();
        };
        // The figure the screen shows, never another rounding of it.
        EXPECT_EQ(line(QStringLiteral("물-결합재비 상한 (%)")).startsWith(QStringLiteral("48.57")), !ticked) << text.toStdString();
        // Two captions share this printed line, so the text after the first holds its own figure,
        // the second caption and that one's figure. Ticked, only the second caption is left.
        EXPECT_EQ(line(QStringLiteral("단위 시멘트량 (kg/m³)")),
                  ticked ? QStringLiteral("단위 결합재량") : QStringLiteral("350 단위 결합재량 350"));
        // The field holds 2321.8, and the layout prints it without decimals as 2322.
        EXPECT_EQ(line(QStringLiteral("단위용적질량 (kg/m³)")).startsWith(QStringLiteral("2322")), !ticked);
        EXPECT_EQ(line(QStringLiteral("물-시멘트비 상한 (%)")), QStringLiteral("55")) << "a typed limit, no designated item";
    }
}

// Walks the whole path of a user: from the group form into the report, an order taken from the
// shipment list, boxes filled on several pages, and the print. The report starts on mix 2 and the
// order names mix 1, so a binder content of 360 instead of 300 proves that the order's mix took
// over.
TEST_F(MixReport, ANewUserTakesAnOrderFillsThePagesAndPrints)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("BAEHAPSU.json")));
    printing::installPrinting();
    const QDate day(2026, 3, 5);
    PlantServer server{dir.file(QStringLiteral("plant.db"))};
    server.order("139", day, "01", "가건설", "A현장", "1", "25-24-150", 100, 400);
    pv().nhnd = server.handle();
    pv().V_법인코드 = "139";
    store::Cursor &gorae = openCustomers(session(), dir.path());
    addCustomer(gorae, "0001", "", "");
    report({{"msx", "1"}, {"sno", 2}, {"tdate", day}}, QStringLiteral("2026030501"));

    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("대외서류1"));
    ASSERT_TRUE(group);
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("배합 보고서"))
            b->click();
    // The form was opened by the group's button and not by open(), so it is put into the fixture's
    // pointer here; shown(), type() and TearDown all work through it.
    form = qobject_cast<mix::MixReportForm *>(pv().form_name.object());
    ASSERT_TRUE(form);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));

    // The shipment list of the report's day is up; the first order is chosen.
    form->findChild<QPushButton *>(QStringLiteral("현장명입력"))->click();
    // The number is unchanged: the order fills the report that is already open and does not start
    // a new one.
    EXPECT_EQ(shown("서류번호"), QStringLiteral("2026030501"));
    EXPECT_EQ(form->table().text(u"nap").trimmed(), QStringLiteral("가건설"));
    page(0);
    type("gmc", "행복주택 신축공사");
    page(2);
    type("c_jep1", "보통포틀랜드");
    page(3);
    type("s_jep1", "세척사");
    page(1);
    // The highest goes in before the lowest, as a lowest above the highest is refused.
    type("ON1", "30");
    type("ON2", "10");
    EXPECT_EQ(stored("sangce1").toDouble(), 360) << "mix 1 of the order";

    const QString file = dir.file(QStringLiteral("report.pdf"));
    PdfOutput out(file);
    QString failure;
    ASSERT_TRUE(quickPrintInto(*form, out, &failure)) << failure.toStdString();
    const QString text = densePdfText(file);
    for (const char *t : {"배합보고서", "가건설", "A현장", "행복주택신축공사", "보통포틀랜드", "세척사", "30.0", "10.0", "360"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    // The report is closed before the group form it was opened from is deleted.
    form->close();
    delete group.data();
}

}  // namespace
}  // namespace vmz::test
