// The static-load test jung driven offscreen: loads and readings typed on the entry pages, the
// results on all three pages, the grid, "입력" and the certificate printed to PDF.
#include "documents/document_prompts.h"
#include "form_steps.h"
#include "mix_fixture.h"
#include "modal_driver.h"
#include "platform/store/store.h"
#include "printing/print_dispatch.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "shell/form_registry.h"
#include "shell/group_forms.h"
#include "shell/shortcut_menu.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "test_support.h"
#include "weighing/JungForm.h"
#include "weighing/StaticLoadPage.h"
#include "weighing/scale_check_calc.h"
#include "weighing/weighing_forms.h"

#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::weighing;
using shell::pv;

namespace {

const QDate kDay(2026, 12, 26);

class JungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(dir.path());
        useProgramFolder(dir.path());
        installWeighingForms();
    }
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
        program.reset();
        ui::RibbonSettings::destroy();
    }
    JungForm &open()
    {
        form = std::make_unique<JungForm>(shell::session());
        form->setToday([] { return kDay; });
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // A document holding the given fields, made by "입력" and typed on the pages.
    void newDocument()
    {
        form->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    }
    QString shown(int page, const char *box)
    {
        auto *e = form->page(page)->findChild<QLineEdit *>(QString::fromUtf8(box));
        return e ? e->text() : QStringLiteral("<no box>");
    }
    QLineEdit *entry(const char *name) { return form->findChild<QLineEdit *>(QString::fromUtf8(name)); }
    void type(const char *box, const char *text)
    {
        QLineEdit *e = entry(box);
        ASSERT_NE(e, nullptr) << box;
        // The box's page is shown first, as a user clicks its tab.
        for (int i = 0; i < form->pages()->count(); ++i)
            if (form->pages()->widget(i)->isAncestorOf(e))
                form->pages()->setCurrentIndex(i);
        typeInto(e, QString::fromLatin1(text));
    }

    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<JungForm> form;
};

}  // namespace

// The three pages with their blocks, every step and the header.
TEST_F(JungTest, ThePagesCarryEveryBlock)
{
    JungForm &f = open();
    QStringList tabs;
    for (int i = 0; i < f.pages()->count(); ++i)
        tabs << f.pages()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"&G:골재/잔골재", "&C:시멘트/물", "&H:혼화제"}));
    EXPECT_EQ(f.pages()->currentIndex(), 0);
    const struct {
        int page;
        const char *set, *error, *verdict, *limit;
    } blocks[] = {{0, "SG11", "Text1", "Text7", "GIG1"},   {0, "SS31", "Text37", "Text43", "GIS3"},
                  {0, "SS21", "Text61", "Text67", "GIS2"}, {1, "SG41", "C4오차1", "C4PA1", "GIC4"},
                  {1, "SW21", "Text49", "Text55", "GIW2"}, {2, "SA61", "Text61", "Text67", "GIA6"}};
    for (const auto &b : blocks) {
        StaticLoadPage *page = f.page(b.page);
        for (const char *name : {b.set, b.error, b.verdict, b.limit})
            EXPECT_NE(page->findChild<QLineEdit *>(QString::fromUtf8(name)), nullptr) << name;
    }
    // Step 6 shows as step 5 does: the certificate prints and judges it.
    EXPECT_TRUE(entry("SG16")->isVisibleTo(&f));
    EXPECT_TRUE(f.page(0)->findChild<QLineEdit *>(QStringLiteral("Text6"))->isVisibleTo(f.page(0)));
    EXPECT_TRUE(f.page(0)->findChild<QLineEdit *>(QStringLiteral("Text12"))->isVisibleTo(f.page(0)));
    EXPECT_TRUE(entry("SG15")->isVisibleTo(&f));
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("확인자"))->isVisibleTo(&f), true);
}

// A reading typed on j_ha fills the results of all three pages and is committed; the arrays
// and the plain globals hold the step; typed result text vanishes at the next recompute.
TEST_F(JungTest, AnEditFillsEveryPageAndCommits)
{
    JungForm &f = open();
    newDocument();
    type("SG11", "1000");
    type("GIG1", "0.5");
    type("SG41", "500");
    type("G41", "510");
    type("GIC4", "1.5");
    type("SA61", "10");
    type("A61", "9.95");
    type("GIA6", "0.5");
    type("G11", "1005");
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(f.table().number(u"G11"), 1005);
    EXPECT_EQ(shown(0, "Text1"), QStringLiteral(" 0.50"));
    EXPECT_EQ(shown(0, "Text7"), QStringLiteral("합격"));
    EXPECT_EQ(shown(1, "C4오차1"), QStringLiteral(" 2.00"));
    EXPECT_EQ(shown(1, "C4PA1"), QStringLiteral("불합"));
    EXPECT_EQ(shown(2, "Text61"), QStringLiteral("-0.50"));
    EXPECT_EQ(shown(2, "Text67"), QStringLiteral("합격"));
    EXPECT_EQ(shown(0, "Text2"), QString());  // a step not loaded: no error, no verdict
    EXPECT_EQ(shown(0, "Text8"), QString());
    EXPECT_EQ(pv().var(QStringLiteral("og")).at(19).toString(), QStringLiteral(" 2.00"));  // row 4, step 1
    EXPECT_EQ(pv().var(QStringLiteral("pg41")).text(), QStringLiteral("불합"));
    EXPECT_EQ(pv().var(QStringLiteral("pa61")).text(), QStringLiteral("합격"));

    // Every page has a Text7: the one of j_ha.
    typeInto(f.page(0)->findChild<QLineEdit *>(QStringLiteral("Text7")), QStringLiteral("xx"));
    EXPECT_EQ(shown(0, "Text7"), QStringLiteral("xx"));
    type("G11", "1006");
    EXPECT_EQ(shown(0, "Text7"), QStringLiteral("불합"));
    EXPECT_EQ(shown(0, "Text1"), QStringLiteral(" 0.60"));

    // The arrays and their elements live while the form is open.
    f.close();
    for (const char *name : {"og", "pg", "om", "ps", "oc", "pc", "ow", "pw", "oa", "pa", "og46", "pa66"})
        EXPECT_FALSE(pv().exists(QString::fromLatin1(name))) << name;
}

// A scale whose permitted error was not entered is not judged, on screen or on paper.
TEST_F(JungTest, AScaleWithoutPermittedErrorIsNotJudged)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("JUNG.json")));
    JungForm &f = open();
    newDocument();
    type("SG11", "1000");
    type("G11", "1003");
    EXPECT_EQ(shown(0, "Text1"), QStringLiteral(" 0.30"));
    EXPECT_EQ(shown(0, "Text7"), QStringLiteral("기준없음"));
    PdfOutput pdf(dir.file(QStringLiteral("jung.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    EXPECT_TRUE(pdf.texts.contains(QStringLiteral("기준없음"))) << pdf.texts.join(u'|').toStdString();
    EXPECT_FALSE(pdf.texts.contains(QStringLiteral("불합")));
    type("GIG1", "0.2");
    EXPECT_EQ(shown(0, "Text7"), QStringLiteral("불합"));
}

// A new document with one step loaded and every permitted error left blank: the limit boxes
// of all 18 scales show blank (not "0.00"), the steps never loaded show no error, and the
// certificate prints neither a limit nor an error for them: its only figures are the one
// step's load, reading and error.
TEST_F(JungTest, BlankLimitsAndStepsNotLoadedShowAndPrintNothing)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("JUNG.json")));
    JungForm &f = open();
    newDocument();
    type("SG11", "1000");
    type("G11", "1003");
    for (const StaticScale &s : staticScales()) {
        EXPECT_EQ(entry(s.limitField.toUtf8().constData())->text(), QString()) << s.limitField.toStdString();
        for (int k = 1; k <= kStaticSteps; ++k) {
            if (s.code == u"G1" && k == 1)
                continue;
            for (int page = 0; page < 3; ++page) {
                if (QLineEdit *box = f.page(page)->errorBox(s.code, k)) {
                    EXPECT_EQ(box->text(), QString()) << s.code.toStdString() << " step " << k;
                }
            }
            EXPECT_EQ(entry((s.setPrefix + QString::number(k)).toUtf8().constData())->text(), QString());
        }
    }
    EXPECT_EQ(shown(0, "Text1"), QStringLiteral(" 0.30"));
    EXPECT_EQ(pv().var(QStringLiteral("og12")).text(), QString());
    EXPECT_EQ(pv().var(QStringLiteral("pa66")).text(), QString());
    PdfOutput pdf(dir.file(QStringLiteral("jung-blank.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    // Every figure of the page (a decimal number; dates and the document number are none).
    const QRegularExpression figure(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    QStringList figures;
    for (const QString &t : std::as_const(pdf.texts))
        if (figure.match(t.trimmed()).hasMatch())
            figures << t.trimmed();
    figures.sort();
    EXPECT_EQ(figures, (QStringList{"0.30", "1000.00", "1003.00"})) << pdf.texts.join(u'|').toStdString();
}

// Deleting the only document clears the results of every page.
TEST_F(JungTest, DeletingTheDocumentClearsEveryPage)
{
    JungForm &f = open();
    newDocument();
    type("SG11", "1000");
    type("G11", "1003");
    type("GIG1", "0.5");
    type("SW11", "100");
    type("W11", "100.3");
    type("GIW1", "0.5");
    ASSERT_EQ(shown(0, "Text7"), QStringLiteral("합격"));
    ASSERT_FALSE(shown(1, "Text43").trimmed().isEmpty());
    prompter.answer = documents::Answer::Yes;
    whenModal([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click(); });
    f.findChild<QPushButton *>(QStringLiteral("삭제"))->click();
    ASSERT_EQ(f.table().count(), 0);
    for (int page = 0; page < 3; ++page)
        for (QLineEdit *e : f.page(page)->findChildren<QLineEdit *>())
            if (e->isReadOnly())
                EXPECT_EQ(e->text().trimmed(), QString()) << page << " " << e->objectName().toStdString();
}

// "입력" carries loads, readings and limits over; a move in the grid shows the other
// document's values and results; a signed load is refused and nothing is written.
TEST_F(JungTest, NewDocumentsGridAndRefusals)
{
    JungForm &f = open();
    newDocument();
    type("SW11", "100");
    type("W11", "101");
    type("GIW1", "0.5");
    EXPECT_EQ(shown(1, "Text43"), QStringLiteral("불합격"));
    const QString first = f.table().text(u"docuno").trimmed();
    newDocument();
    EXPECT_NE(f.table().text(u"docuno").trimmed(), first);
    EXPECT_EQ(f.table().number(u"SW11"), 100);
    EXPECT_EQ(f.table().number(u"GIW1"), 0.5);
    type("W11", "100.3");
    EXPECT_EQ(shown(1, "Text43"), QStringLiteral("합  격"));

    QTableView *grid = f.grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), first);
    EXPECT_EQ(entry("W11")->text(), QStringLiteral("101.00"));
    EXPECT_EQ(shown(1, "Text37"), QStringLiteral(" 1.00"));
    EXPECT_EQ(shown(1, "Text43"), QStringLiteral("불합격"));

    prompter.messages.clear();
    type("SW11", "-100");
    EXPECT_EQ(f.table().number(u"SW11"), 100);
    EXPECT_EQ(entry("SW11")->text(), QStringLiteral("100.00"));
    EXPECT_FALSE(prompter.messages.isEmpty());
    EXPECT_FALSE(f.table().hasPending());

    // The confirmer is a plain name of up to ten characters, kept by the next save.
    typeInto(entry("확인자"), QStringLiteral("가나다라마바사아자차카"));
    EXPECT_EQ(f.table().text(u"gumman").trimmed(), QString());
    typeInto(entry("확인자"), QStringLiteral("가나다라마바사아자차"));
    EXPECT_EQ(f.table().text(u"gumman").trimmed(), QStringLiteral("가나다라마바사아자차"));
}

// The group form 공정관리1 and the shortcut menu's group "11.재 료 계 량" name both forms, and
// the registry opens each of those names.
TEST_F(JungTest, TheLaunchersOpenBothForms)
{
    const struct {
        const char *button, *item, *form, *caption;
    } launchers[] = {{"정하중 검사", "11.3.정하중 검사", "jung", "정하중검사"},
                     {"계량 신뢰도", "11.4.계량신뢰도", "dongsin", "계량신뢰도"}};
    const shell::GroupFormInfo *group = shell::findGroupForm(QStringLiteral("공정관리1"));
    ASSERT_NE(group, nullptr);
    for (const auto &l : launchers) {
        const auto button = std::find_if(group->buttons.begin(), group->buttons.end(),
                                         [&](const shell::GroupButton &b) { return b.caption == QString::fromUtf8(l.button); });
        ASSERT_NE(button, group->buttons.end()) << l.button;
        EXPECT_EQ(button->form, QString::fromUtf8(l.form));
        bool listed = false;
        for (const shell::ShortcutGroup &g : shell::shortcutGroups())
            for (const shell::ShortcutEntry &e : g.entries)
                listed = listed || (e.caption == QString::fromUtf8(l.item) && e.form == QString::fromUtf8(l.form));
        EXPECT_TRUE(listed) << l.item;
        const shell::FormInfo *info = shell::findForm(QString::fromUtf8(l.form));
        ASSERT_TRUE(info && info->factory) << l.form;
        EXPECT_EQ(info->caption, QString::fromUtf8(l.caption));
        std::unique_ptr<QWidget> opened(info->factory(nullptr));
        ASSERT_NE(qobject_cast<documents::TestForm *>(opened.get()), nullptr) << l.form;
        EXPECT_EQ(qobject_cast<documents::TestForm *>(opened.get())->spec().name, QString::fromUtf8(l.form));
        opened->close();
    }
}

// The certificate: the document's header, each scale's loads, readings, errors and verdicts
// (step 6 too) and its limit.
TEST_F(JungTest, TheCertificatePrintsEveryScale)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("JUNG.json")));
    JungForm &f = open();
    newDocument();
    type("SG41", "500");
    type("G41", "510");
    type("GIC4", "1.5");
    type("SW11", "100");
    type("W11", "100.3");
    type("GIW1", "0.5");
    // A sixth step carried over in the document.
    f.table().setValue(u"SA66", 10.0);
    f.table().setValue(u"A66", 9.0);
    f.table().setValue(u"GIA6", 5.0);
    f.화면계산표시();
    PdfOutput pdf(dir.file(QStringLiteral("jung.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(pdf.texts.contains(QStringLiteral("정 하 중 검 사 성 적 서")));
    EXPECT_TRUE(pdf.texts.contains(f.table().text(u"docuno").trimmed()));
    for (const char *text : {"시멘트4 [C4]", " 2.00", "불합", "물1 [W1]", " 0.30", "합  격", "-10.0", "510.00", "1.50"})
        EXPECT_TRUE(pdf.texts.contains(QString::fromUtf8(text))) << text << "\n" << pdf.texts.join(u'|').toStdString();
    const QString page = densePdfText(pdf.path(), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("혼화제6[AD6]"))) << page.toStdString();
}

// A sixth step carried over by a new document stands on its page with its error and verdict,
// and the certificate says what the pages say: the same verdict words, as many of each.
TEST_F(JungTest, TheSixthStepShowsAsItPrints)
{
    ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("JUNG.json")));
    JungForm &f = open();
    newDocument();
    type("SG11", "500");
    type("G11", "502");
    type("GIG1", "1");
    f.table().setValue(u"SA66", 10.0);
    f.table().setValue(u"A66", 9.0);
    f.table().setValue(u"GIA6", 5.0);
    f.화면계산표시();
    QLineEdit *error = f.page(2)->findChild<QLineEdit *>(QStringLiteral("Text66"));
    QLineEdit *verdict = f.page(2)->findChild<QLineEdit *>(QStringLiteral("Text72"));
    ASSERT_TRUE(error && verdict);
    EXPECT_TRUE(entry("SA66")->isVisibleTo(f.page(2)));
    EXPECT_TRUE(verdict->isVisibleTo(f.page(2)));
    EXPECT_EQ(error->text(), QStringLiteral("-10.0"));
    EXPECT_EQ(verdict->text(), QStringLiteral("불합"));
    PdfOutput pdf(dir.file(QStringLiteral("jung6.pdf")));
    QString failure;
    ASSERT_TRUE(quickPrintInto(f, pdf, &failure)) << failure.toStdString();
    const QString page = densePdfText(pdf.path(), 1);
    for (const QString &word : {QStringLiteral("합격"), QStringLiteral("불합")}) {
        int onScreen = 0;
        for (int i = 0; i < f.pages()->count(); ++i)
            for (const QLineEdit *box : f.page(i)->findChildren<QLineEdit *>())
                onScreen += box->isVisibleTo(f.page(i)) && box->text() == word;
        EXPECT_EQ(page.count(word), onScreen) << word.toStdString() << "\n" << page.toStdString();
    }
}

// The permitted error stands in the error-rate row under "기준"/"오차": a refusal names it by its
// scale's block, never by the error-rate row ("오 차 율 오차").
TEST_F(JungTest, APermittedErrorIsNamedByItsScale)
{
    JungForm &f = open();
    newDocument();
    type("GIG1", "0.5");
    type("GIW1", "0.5");
    const struct {
        const char *box, *typed, *said;
    } cases[] = {
        {"GIG1", "-5", "골재1 [G1] 기준 오차: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"GIG1", "abc", "골재1 [G1] 기준 오차: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"GIW1", "-1", "물1 [W1] 기준 오차: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        prompter.messages.clear();
        type(c.box, c.typed);
        ASSERT_FALSE(prompter.messages.isEmpty());
        EXPECT_EQ(prompter.messages.last(), QString::fromUtf8(c.said));
        f.s_save();
        EXPECT_EQ(f.table().number(QString::fromLatin1(c.box)), 0.5);
        EXPECT_FALSE(f.table().hasPending());
    }
}
