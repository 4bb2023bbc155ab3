// The mix cost form driven offscreen over the mix tables: a mix chosen by its code, by the
// series list or through "조회" gives the line costs and the total, "연속입력" adds a row of
// the same number, a signed price is refused, and the cost sheet prints six rows a page.
#include "documents/DateField.h"
#include "documents/MixSelector.h"
#include "documents/document_prompts.h"
#include "mix/MixDesignForm.h"
#include "mix/MwongaForm.h"
#include "mix/SpecifiedMixForm.h"
#include "form_steps.h"
#include "mix_fixture.h"
#include "printing/print_globals.h"
#include "printing/report_driver.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "shell/db_open.h"
#include "shell/form_switch.h"
#include "shell/group_forms.h"
#include "shell/prompts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

// Each test gets a temporary program folder holding two series and three mixes, so the expected
// costs can be worked out by hand from the rows below. SetUp fills the tables, open() shows the
// form and priceFirstMix() brings it to a priced row, which is the starting point for most tests.
class MixCostForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(dir.path());
        useProgramFolder(dir.path());
        // The temporary folder starts empty, so the mix database is created here, and its tables
        // must exist before mdbf_open() and the cursors below use them.
        store::Database &db = session().openDatabase(dir.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            db.createTable(spec.def);
        shell::mdbf_open();
        store::Cursor series(session().databasePtr(tables::kMixDb), QStringLiteral("MDATA"));
        for (const char *msx : {"001", "002"}) {
            series.append();
            series.setValue(u"msx", msx);
        }
        series.commit();
        store::Cursor mixes(session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        // The quantities are picked for the cost checks: 350.04 and 2.346 carry more decimals than
        // the form keeps, and code 1 stands in both series, so a code alone does not identify a
        // mix.
        for (const QVariantMap &row :
             {QVariantMap{{"msx", "001"}, {"code", 1}, {"g25", 950.0}, {"sand", 820.0}, {"cement", 330.0}, {"adm", 2.31}},
              QVariantMap{{"msx", "001"}, {"code", 2}, {"g25", 1000.0}, {"cement", 350.04}, {"adm", 2.346}},
              QVariantMap{{"msx", "002"}, {"code", 1}, {"g25", 1100.0}, {"cement", 400.0}}}) {
            mixes.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                mixes.setValue(it.key(), it.value());
        }
        mixes.commit();
        // The rows were written through separate cursors after the slots had been opened, so each
        // open slot is refreshed to see them.
        for (int slot = 50; slot <= 69; ++slot)
            if (session().isOpen(slot))
                session().slot(slot).refresh();
    }
    void TearDown() override
    {
        // The form is closed and destroyed before the program folder it works in is released. In
        // tests that never call open() the pointer is null.
        if (form)
            form->close();
        form.reset();
        program.reset();
        ui::RibbonSettings::destroy();
    }
    mix::MwongaForm &open()
    {
        form = std::make_unique<mix::MwongaForm>(session());
        // The fixed day makes the document number predictable: 2026-12-28 gives 2026122801, the
        // date followed by 01.
        form->setToday([] { return QDate(2026, 12, 28); });
        form->open();
        form->show();
        form->activateWindow();
        // Taking a code depends on the focus leaving its box, so the window has to be active
        // before any key is sent.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    void type(const QString &box, const QString &text) { typeAndEnter(*form, box, text); }
    // The mix code is taken as the focus leaves its box.
    void pickCode(const QString &code)
    {
        // Entering the code is not enough by itself; the Tab moves the focus on, and that makes
        // the form look up the mix.
        type(QStringLiteral("순번"), code);
        QTest::keyClick(form->findChild<QLineEdit *>(QStringLiteral("순번")), Qt::Key_Tab);
    }
    QString shown(const QString &box) { return boxText(*form, box); }
    // A row of the first mix priced: G1 at 15,000 won (unit mass 1,600), S1 at 18,000, C1 at
    // 85 and AD1 at 1,200 won per kg.
    void priceFirstMix()
    {
        // The row has to exist and hold its mix before prices are typed. Only G1 gets a unit mass;
        // S1's stays 0, which is what the san4 check relies on.
        form->findChild<QPushButton *>(QStringLiteral("입력"))->click();
        pickCode(QStringLiteral("1"));
        for (const auto &[box, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"골재1", "1600"}, {"g1g", "15000"}, {"s1g", "18000"}, {"c1g", "85"}, {"ag1", "1200"}})
            type(QString::fromUtf8(box), QString::fromUtf8(value));
    }

    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    RecordingPrompter prompter;
    // Points at the prompter above, so it must be declared after it: members are destroyed in
    // reverse order, and the prompter outlives its use.
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<mix::MwongaForm> form;
};

TEST_F(MixCostForm, ChosenMixGivesLineCostsAndTotal)
{
    auto &f = open();
    EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("Qprint")));
    EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("연속입력")));
    priceFirstMix();
    ASSERT_TRUE(f.table().onRow());
    // The new document starts on the workstation's series, as its series box shows it.
    EXPECT_EQ(f.table().text(u"msx").trimmed(), QStringLiteral("001"));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(pv().ssno.number(), 1);
    // The new document is written on the day of its number.
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), QStringLiteral("2026122801"));
    EXPECT_EQ(f.table().date(u"jdate"), QDate(2026, 12, 28));
    EXPECT_EQ(f.findChild<documents::DateBox *>(QStringLiteral("작성일자1"))->dateValue(), QDate(2026, 12, 28));
    EXPECT_EQ(f.table().text(u"s1"), QStringLiteral(" 950.0"));
    // Aggregates are priced by volume: 950.0 ÷ 1,600 × 15,000 = 8,906.25, kept in the row as
    // padded text without decimals.
    EXPECT_EQ(f.table().text(u"san1"), QStringLiteral("  8,906"));
    // 820.0 ÷ 1,500 × 18,000 = 9,840.
    EXPECT_EQ(f.table().text(u"san4"), QStringLiteral("  9,840"));  // unit mass 0: at 1500, shown
    // Binder and admixture are priced by mass alone: 330.0 × 85 = 28,050, and below 2.31 × 1,200 =
    // 2,772.
    EXPECT_EQ(f.table().text(u"san7"), QStringLiteral(" 28,050"));
    EXPECT_EQ(f.table().text(u"san11"), QStringLiteral("  2,772"));
    // The total adds the unrounded costs: 8,906.25 + 9,840 + 28,050 + 2,772 = 49,568.25. Adding
    // the printed texts would lose the .25; only the box shows whole won.
    EXPECT_EQ(f.table().number(u"t_wonga"), 49568.25);
    EXPECT_EQ(shown(QStringLiteral("원가")).trimmed(), QStringLiteral("49,568"));
    // The results are also published as shared variables, counted from 1, with the same texts and
    // numbers as the row; position 7 is the first cement line.
    EXPECT_EQ(pv().var(QStringLiteral("SAN")).textAt(1), QStringLiteral("  8,906"));
    EXPECT_EQ(pv().var(QStringLiteral("dan")).numberAt(7), 85);
    EXPECT_EQ(pv().var(QStringLiteral("T_WONGA")).number(), 49568.25);

    // A signed price is refused; nothing is written.
    prompter.messages.clear();
    type(QStringLiteral("c1g"), QStringLiteral("-85"));
    EXPECT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(f.table().number(u"c1g"), 85);

    // "연속입력": a second row of the same number; another mix changes only that row.
    const QString number = f.table().text(u"docuno").trimmed();
    const qint64 firstRow = f.table().recno();
    f.findChild<QPushButton *>(QStringLiteral("연속입력"))->click();
    // Without a new record the remaining checks would compare the first row with itself, so the
    // test stops here.
    ASSERT_NE(f.table().recno(), firstRow);
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), number);
    // The new row takes over the prices along with the number, which is why choosing another mix
    // can be costed at once.
    EXPECT_EQ(f.table().number(u"c1g"), 85);
    pickCode(QStringLiteral("2"));
    EXPECT_EQ(f.table().number(u"sno"), 2) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(f.table().text(u"s7"), QStringLiteral(" 350.0"));
    // The cost follows the rounded quantity: 350.0 × 85 = 29,750, whereas the stored 350.04 would
    // give 29,753.
    EXPECT_EQ(f.table().text(u"san7"), QStringLiteral(" 29,750"));  // 350.0 × 85
    // 2.346 is kept to two decimals, unlike the one decimal of the cement quantity.
    EXPECT_EQ(f.table().text(u"s11"), QStringLiteral(" 2.35"));
    // Read by record number, so the table stays on the second row while the first is shown to be
    // unchanged.
    EXPECT_EQ(f.table().valueOf(firstRow, u"san7").toString(), QStringLiteral(" 28,050"));
}

// Answers the picker's question Yes.
class YesPrompter final : public shell::Prompter {
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
    void inform(const QString &, const QString &, Icon) override {}
};

TEST_F(MixCostForm, SeriesListAndTheBrowserChooseTheRowsMix)
{
    auto &f = open();
    priceFirstMix();
    ASSERT_EQ(f.table().text(u"san1"), QStringLiteral("  8,906"));

    // The series list: the same code in series 002 is another mix.
    auto *series = f.findChild<QComboBox *>(QStringLiteral("mda_cbo"));
    ASSERT_TRUE(series);
    ASSERT_EQ(series->count(), 2);
    series->setFocus();
    // One step down moves from 001 to 002. The row keeps code 1 and its prices, but the quantities
    // now come from the other series: cement 400.0 × 85 = 34,000.
    QTest::keyClick(series, Qt::Key_Down);
    EXPECT_EQ(f.table().text(u"msx").trimmed(), QStringLiteral("002"));
    EXPECT_EQ(pv().mmsx.text().trimmed(), QStringLiteral("002"));
    EXPECT_EQ(f.table().text(u"s1"), QStringLiteral("1100.0"));
    EXPECT_EQ(f.table().text(u"san1"), QStringLiteral(" 10,313"));  // 1100.0 × 15,000 ÷ 1,600 = 10,312.5
    EXPECT_EQ(f.table().text(u"san7"), QStringLiteral(" 34,000"));

    // "조회": the browser's chosen mix (code 2 of series 001) goes into the row, which is costed.
    QTest::keyClick(series, Qt::Key_Up);
    // The row must be back on series 001 first, since code 2 exists only there.
    ASSERT_EQ(f.table().text(u"msx").trimmed(), QStringLiteral("001"));
    auto previous = shell::setPrompter(std::make_unique<YesPrompter>());
    mix::registerSpecifiedMixForms();
    QString opened;
    // Queued before the click further down, because that click does not return until the picker is
    // closed. The lambda runs inside that wait, chooses the mix and closes the picker.
    QTimer::singleShot(0, [&] {
        auto *picker = qobject_cast<mix::SpecifiedMixForm *>(shell::openFormNamed(QStringLiteral("원재료조회1")));
        // A failed assertion leaves only this lambda, not the test, so the picker could stay open;
        // the guard timer below covers that.
        ASSERT_TRUE(picker);
        opened = picker->windowTitle();
        QTableView *grid = picker->grid();
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString().trimmed() == u"2")
                grid->setCurrentIndex(grid->model()->index(row, 0));
        picker->findChild<QPushButton *>(QStringLiteral("배합입력"))->click();
        picker->close();
    });
    // Whatever fails above, the picker does not stay open.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *picker = shell::openFormNamed(QStringLiteral("원재료조회1")))
            picker->close();
    });
    // Ten seconds is far longer than the queued steps need, so the guard acts only when they
    // failed, and it is stopped as soon as the click returns.
    guard.start(10000);
    f.findChild<documents::MixSelector *>(QStringLiteral("배합명1"))->browseButton()->click();
    guard.stop();
    // The earlier prompter is put back before the checks, so a failing one cannot leave the Yes
    // answers in force for later tests.
    shell::setPrompter(std::move(previous));
    EXPECT_EQ(opened, QStringLiteral("시방배합조회"));
    EXPECT_EQ(f.table().number(u"sno"), 2);
    EXPECT_EQ(f.table().text(u"s7"), QStringLiteral(" 350.0"));
    EXPECT_EQ(f.table().text(u"san7"), QStringLiteral(" 29,750"));
    EXPECT_EQ(pv().ssno.number(), 2);
}

// "배합원가계산" on the group form "배합분석" opens the cost form, whose chosen mix is costed.
TEST_F(MixCostForm, OpensFromTheMixAnalysisGroupForm)
{
    mix::installMixForms();
    // Guarded pointers are used because closing may delete these forms, and the clean-up below
    // must not touch a dead one.
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("배합설계1"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->windowTitle(), QStringLiteral("배합분석"));
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("배합원가계산"))
            b->click();
    // The form was created by the group's button, so it is reached through the shared variable.
    // The fixture's own pointer stays null and TearDown will not close it.
    QPointer<mix::MwongaForm> f = qobject_cast<mix::MwongaForm *>(pv().form_name.object());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("배합원가"));
    EXPECT_EQ(f->pos(), QPoint(pv().vleft.integer(), pv().vtop.integer() + 80));
    // Set only now because the form is already open, but still before the new document takes its
    // number.
    f->setToday([] { return QDate(2026, 12, 28); });
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    typeAndEnter(*f, QStringLiteral("순번"), QStringLiteral("1"));
    QTest::keyClick(f->findChild<QLineEdit *>(QStringLiteral("순번")), Qt::Key_Tab);
    typeAndEnter(*f, QStringLiteral("c1g"), QStringLiteral("85"));
    EXPECT_EQ(f->table().text(u"san7"), QStringLiteral(" 28,050"));
    // With no other price typed the remaining lines add nothing, so the total equals the cement
    // cost, 330.0 × 85.
    EXPECT_EQ(boxText(*f, QStringLiteral("원가")).trimmed(), QStringLiteral("28,050"));
    f->close();
    if (group)
        group->close();
    // Qt does not run deferred deletions from processEvents() alone, so they are sent explicitly;
    // several rounds catch deletions posted by earlier ones.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

TEST_F(MixCostForm, SevenRowsPrintTwelveSixAPage)
{
    auto &f = open();
    priceFirstMix();
    // Six more rows on top of the priced one make seven, one beyond a full page.
    for (int i = 0; i < 6; ++i)
        f.findChild<QPushButton *>(QStringLiteral("연속입력"))->click();
    const QString number = f.table().text(u"docuno").trimmed();
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("MWONGA.json")));
    printing::installPrinting();
    PdfOutput output(dir.file(QStringLiteral("mwonga.pdf")));
    // First and last number are the same, so one document prints, and a single copy keeps the
    // counts below at one per row.
    printing::global(QStringLiteral("ss_docu")) = number;
    printing::global(QStringLiteral("ll_docu")) = number;
    printing::global(QStringLiteral("p_copy")) = 1;
    printing::prt_docu(2);
    ASSERT_EQ(output.runs, 1) << output.messages.join(u'\n').toStdString();
    EXPECT_EQ(output.pages, 2);
    EXPECT_EQ(output.texts.count(QStringLiteral("  8,906")), 7);
    // The total of every row, none of the filler, with its thousands apart as the screen shows it.
    EXPECT_EQ(output.texts.count(QStringLiteral("49,568")), 7);
    const QString first = densePdfText(output.path(), 1), second = densePdfText(output.path(), 2);
    EXPECT_TRUE(first.contains(QStringLiteral("배합원가계산서"))) << first.toStdString();
    EXPECT_TRUE(first.contains(number));
    EXPECT_TRUE(first.contains(QStringLiteral("2026.12.28"))) << "the writing date";
    // The seven equal rows split six and one, so a row lost or repeated at the page break shows up
    // in these counts.
    EXPECT_EQ(first.count(QStringLiteral("8,906")), 6);
    EXPECT_EQ(first.count(QStringLiteral("28,050")), 6);
    EXPECT_EQ(second.count(QStringLiteral("8,906")), 1);
    EXPECT_EQ(second.count(QStringLiteral("2,772")), 1);
    EXPECT_EQ(second.count(QStringLiteral("950.0")), 1);
    // The unit prices typed on the screen print beside each row's quantities and costs.
    for (const char *price : {"15,000", "18,000", "1,200"}) {
        EXPECT_EQ(output.texts.count(QString::fromUtf8(price)), 7) << price;
        EXPECT_EQ(second.count(QString::fromUtf8(price)), 1) << price;
    }
}

}  // namespace
}  // namespace vmz::test
