// The laboratory studies driven offscreen: the trial batches of satest computed from typed
// values, the chain to sttest under one document number (only once the trial document is
// committed), its copied references and step figures, the grid, "새로고침", refusals, and
// each study's sheet printed with its figures.
#include "documents/FramedTestForm.h"
#include "documents/document_prompts.h"
#include "mix/LabStudyForms.h"
#include "mix/MixDesignForm.h"
#include "form_steps.h"
#include "mix_fixture.h"
#include "printing/print_globals.h"
#include "printing/report_driver.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "shell/form_switch.h"
#include "shell/tree_menu.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace vmz::test {
namespace {

using shell::pv;
using shell::session;

const QString kNoTrial = QStringLiteral("W/b 공식산출시험에 동일한 서류번호가 없습니다!");
const QString kNoOwn = QStringLiteral("W/b 비 강도시험에 동일한 서류번호가 없습니다!");

class LabStudies : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(dir.path());
        useProgramFolder(dir.path());
    }
    void TearDown() override
    {
        closeForm();
        program.reset();
        ui::RibbonSettings::destroy();
    }
    void closeForm()
    {
        if (form)
            form->close();
        form.reset();
    }
    template <typename Form>
    Form &open()
    {
        closeForm();
        auto *f = new Form(session());
        form.reset(f);
        f->setToday([] { return QDate(2026, 12, 28); });
        f->open();
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return *f;
    }
    void click(const char *button)
    {
        auto *b = form->findChild<QPushButton *>(QString::fromUtf8(button));
        ASSERT_TRUE(b) << button;
        b->click();
    }
    void type(const QString &box, const QString &text) { typeAndEnter(*form, box, text); }
    QString shown(const QString &box) { return boxText(*form, box).trimmed(); }
    // A document of `table` stored past every slot's buffer.
    void store(const QString &table, const QVariantMap &fields)
    {
        documents::FramedTestForm::ensureTable(program->kdbf(),
                                               table == u"sttest" ? mix::sttestTableDef() : mix::satestTableDef());
        store::Cursor c(session().databasePtr(u"ZNQC_KDBF"), table);
        c.append();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
    }

    // Document `number` printed on the form's sheet by the report driver, as "출력" prints it;
    // the texts printed, without their surrounding blanks.
    QStringList print(const QString &number, PdfOutput &output) { return print(*form, number, output); }
    QStringList print(documents::TestForm &shown, const QString &number, PdfOutput &output)
    {
        const QString layout = shown.spec().name + QStringLiteral(".json");
        if (!QFile::exists(program->path(QStringLiteral("print/") + layout)))
            EXPECT_TRUE(program->installLayout(QStringLiteral("print"), layout));
        printing::installPrinting();
        printing::global(QStringLiteral("ss_docu")) = number;
        printing::global(QStringLiteral("ll_docu")) = number;
        printing::global(QStringLiteral("p_copy")) = 1;
        printing::prt_docu(2);
        EXPECT_EQ(output.runs, 1) << output.messages.join(u'\n').toStdString();
        EXPECT_TRUE(output.ok) << output.error.toStdString();
        EXPECT_EQ(output.pages, 1);
        QStringList texts;
        for (const QString &t : std::as_const(output.texts))
            texts << t.trimmed();
        return texts;
    }
    // Every one of `expected` is among `texts`.
    static void expectPrinted(const QStringList &texts, std::initializer_list<const char *> expected)
    {
        for (const char *t : expected)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " not in " << texts.join(u'|').toStdString();
    }

    TempFolder dir;
    std::unique_ptr<ProgramFolder> program;
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter prompts{&prompter};
    std::unique_ptr<documents::TestForm> form;
};

TEST_F(LabStudies, TrialBatchesFromTypedValues)
{
    auto &f = open<mix::SatestForm>();
    EXPECT_TRUE(prompter.messages.isEmpty());  // an empty table holds no document to look for
    for (const char *q : {"Qprint", "Qmenu", "새로고침", "기준치"})
        EXPECT_FALSE(f.findChild<QWidget *>(QString::fromUtf8(q))) << q;
    EXPECT_EQ(f.pos(), QPoint(pv().vleft.integer(), pv().vtop.integer()));

    click("입력");
    ASSERT_TRUE(f.table().onRow());
    const QString docuno = f.table().text(u"docuno").trimmed();
    prompter.messages.clear();
    for (const auto &[box, value] : std::initializer_list<std::pair<const char *, const char *>>{
             {"cbij", "3.15"}, {"sbij", "2.60"}, {"gbij", "2.65"}, {"hon", "1.0"}, {"spyo", "3"}, {"gpyo", "1"},
             {"su0", "955"}, {"mi0", "20"}, {"wc0", "50"}, {"sa0", "45"}, {"wa0", "175"}})
        type(QString::fromUtf8(box), QString::fromUtf8(value));
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    const std::pair<const char *, const char *> expected[] = {
        {"시방C1", "350"},   {"시방S1", "783"},  {"시방G1", "975"},  {"시방AD1", "3.50"}, {"보정W1", "142"},
        {"보정C1", "350"},   {"보정S1", "806"},  {"보정G1", "985"},  {"보정AD1", "3.50"}, {"배치W1", "2.8"},
        {"배치C1", "7.0"},   {"배치S1", "16.1"}, {"배치G1", "19.7"}, {"배치AD1", "70.0"},
        {"시방C2", ""},      {"배치AD3", ""},  // batches with no W/C compute nothing
    };
    for (const auto &[box, text] : expected)
        EXPECT_EQ(shown(QString::fromUtf8(box)), QString::fromUtf8(text)) << box;
    EXPECT_EQ(pv().var(QStringLiteral("CCE")).number(), 350);
    EXPECT_EQ(pv().var(QStringLiteral("WA1")).number(), 142);
    EXPECT_EQ(pv().var(QStringLiteral("AD2")).number(), 70);
    EXPECT_EQ(pv().var(QStringLiteral("CCE1")).text(), QString());
    EXPECT_EQ(pv().var(QStringLiteral("GE")).numberAt(3), 350);  // batch 1, cement
    EXPECT_EQ(pv().var(QStringLiteral("GE")).numberAt(14), 70);  // batch 1, batch admixture

    // Batch 2 on its own leaves batch 1 as it was.
    type(QStringLiteral("su01"), QStringLiteral("955"));
    type(QStringLiteral("wc01"), QStringLiteral("55"));
    type(QStringLiteral("wa01"), QStringLiteral("175"));
    EXPECT_EQ(shown(QStringLiteral("시방C2")), QStringLiteral("318"));
    EXPECT_EQ(shown(QStringLiteral("시방C1")), QStringLiteral("350"));

    // A signed mass is refused and nothing is written.
    prompter.messages.clear();
    type(QStringLiteral("wa0"), QStringLiteral("-175"));
    EXPECT_FALSE(prompter.messages.isEmpty());
    EXPECT_EQ(shown(QStringLiteral("wa0")), QStringLiteral("175.0"));
    EXPECT_EQ(f.table().number(u"wa0"), 175);

    // The document is stored under its number, computed values not.
    auto db = store::Database::open(dir.path(), QStringLiteral("ZNQC_KDBF"));
    store::Cursor stored(db, QStringLiteral("satest"));
    ASSERT_TRUE(stored.last());
    EXPECT_EQ(stored.text(u"docuno").trimmed(), docuno);
    EXPECT_EQ(stored.number(u"wa0"), 175);

    // The sheet: the typed inputs and the fourteen figures of the batch, its admixture in grams.
    {
        PdfOutput output(dir.file(QStringLiteral("satest.pdf")));
        const QStringList texts = print(docuno, output);
        EXPECT_TRUE(densePdfText(output.path()).contains(QStringLiteral("최적물-시멘트비산출시험")));
        expectPrinted(texts, {"955.0", "20.0", "50.0", "45.0", "175", "350", "783", "975", "3.50", "142", "806",
                              "985", "2.8", "7.0", "16.1", "19.7", "70.0", "(g)", "3.15", "2.60", "2.65"});
        EXPECT_TRUE(texts.contains(docuno));
        EXPECT_EQ(shown(QStringLiteral("시방C1")), QStringLiteral("350"));  // the form shows its document again
    }
    // A number typed into "서류번호" is not committed yet when the next recompute looks for it.
    prompter.messages.clear();
    type(QStringLiteral("서류번호"), QStringLiteral("2026122805"));
    type(QStringLiteral("te0"), QStringLiteral("20"));
    EXPECT_EQ(prompter.messages, QStringList{kNoOwn});
    EXPECT_EQ(shown(QStringLiteral("시방C1")), QString());
    type(QStringLiteral("te0"), QStringLiteral("21"));
    EXPECT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(shown(QStringLiteral("시방C1")), QStringLiteral("350"));

    f.close();
    EXPECT_FALSE(pv().exists(QStringLiteral("CCE")));
    EXPECT_FALSE(pv().exists(QStringLiteral("GE")));
}

TEST_F(LabStudies, StrengthStepsFollowTheCommittedTrialDocument)
{
    const QString number = QStringLiteral("2026122801");
    {
        auto &f = open<mix::SttestForm>();
        EXPECT_TRUE(prompter.messages.isEmpty());
        for (const char *q : {"Qprint", "Qmenu"})
            EXPECT_FALSE(f.findChild<QWidget *>(QString::fromUtf8(q))) << q;
        ASSERT_TRUE(f.findChild<QPushButton *>(QStringLiteral("새로고침")));
        click("입력");
        ASSERT_EQ(f.table().text(u"docuno").trimmed(), number);
    }
    auto &f = *form;

    // A trial document not yet committed is not seen.
    store::Cursor pending(session().databasePtr(u"ZNQC_KDBF"), QStringLiteral("satest"), QString(),
                          store::Buffering::Table);
    pending.append();
    pending.setValue(u"docuno", number);
    pending.setValue(u"lsa", 45);
    prompter.messages.clear();
    type(QStringLiteral("wwcsa"), QStringLiteral("1"));
    EXPECT_EQ(prompter.messages, QStringList{kNoTrial});
    EXPECT_EQ(shown(QStringLiteral("SA1")), QString());
    // Nothing copied yet: the references show blank, in their boxes and in the document list.
    for (const char *box : {"sa", "wa", "psl"})
        EXPECT_EQ(shown(QString::fromUtf8(box)), QString()) << box;
    for (int column : {2, 3})
        EXPECT_EQ(f.grid()->model()->index(0, column).data().toString(), QString()) << column;
    pending.revert();

    store(QStringLiteral("satest"), {{"docuno", number}, {"lsa", 45}, {"lwa", 175}, {"tsl", 15}, {"wc0", 50},
                                     {"sjejo", "금강"}, {"cjejo", "한일"}});
    prompter.messages.clear();
    type(QStringLiteral("sa"), QStringLiteral("40"));  // a typed reference is replaced
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(f.table().number(u"sa"), 45);
    EXPECT_EQ(f.table().number(u"wa"), 175);
    EXPECT_EQ(f.table().number(u"psl"), 15);
    EXPECT_EQ(shown(QStringLiteral("sa")), QStringLiteral("45.0"));
    EXPECT_EQ(f.grid()->model()->index(0, 2).data().toString(), QStringLiteral("45.0"));
    EXPECT_EQ(pv().var(QStringLiteral("SSJEJO")).text().trimmed(), QStringLiteral("금강"));
    EXPECT_EQ(pv().var(QStringLiteral("CCJEJO")).text().trimmed(), QStringLiteral("한일"));

    for (const auto &[box, value] : std::initializer_list<std::pair<const char *, const char *>>{
             {"wc1", "40"}, {"wc2", "45"}, {"wc3", "50"}, {"wc4", "55"}, {"wc5", "60"}, {"wc6", "65"},
             {"gwc", "50"}, {"gsa1", "1"}, {"gwa1", "1.5"}, {"gsa2", "2"}, {"gwa2", "1.2"}, {"su", "955"},
             {"mmi", "20"}, {"cbij", "3.15"}, {"sbij", "2.60"}, {"gbij", "2.65"}, {"hon", "1"}, {"spy", "3"},
             {"gpy", "1"}})
        type(QString::fromUtf8(box), QString::fromUtf8(value));
    EXPECT_EQ(shown(QStringLiteral("gwc2")), QStringLiteral("50.0"));  // the rule's second sentence
    const std::pair<const char *, const char *> expected[] = {
        {"SA1", "43.0"}, {"SA6", "48.0"}, {"W1", "176"},    {"W5", "178"},    {"C5", "297"},   {"S5", "834"},
        {"G5", "959"},   {"AD5", "2.97"}, {"BW5", "3.560"}, {"BC5", "5.933"}, {"BS5", "16.680"},
        {"BG5", "19.180"}, {"BAD5", "59.400"},
    };
    for (const auto &[box, text] : expected)
        EXPECT_EQ(shown(QString::fromUtf8(box)), QString::fromUtf8(text)) << box;
    // The sheet prints the sand and gravel the screen shows, not their moisture-corrected
    // figures (859 and 968).
    EXPECT_EQ(pv().var(QStringLiteral("SD5")).text().trimmed(), QStringLiteral("834"));
    EXPECT_EQ(pv().var(QStringLiteral("GR5")).text().trimmed(), QStringLiteral("959"));
    {
        PdfOutput output(dir.file(QStringLiteral("sttest.pdf")));
        const QStringList texts = print(number, output);
        EXPECT_TRUE(densePdfText(output.path()).contains(QStringLiteral("최적물-시멘트비강도시험")));
        expectPrinted(texts, {"43.0", "48.0", "176", "178", "297", "834", "959", "2.97", "3.560", "5.933", "16.680",
                              "19.180", "59.400", "AD (g)", "금강", "한일", "45.0", "175.0", "15.0", "65.0"});
        EXPECT_FALSE(texts.contains(QStringLiteral("859")));
        EXPECT_FALSE(texts.contains(QStringLiteral("968")));
    }

    // A second document without its trial document: the grid moves between them.
    click("입력");
    ASSERT_EQ(f.table().text(u"docuno").trimmed(), QStringLiteral("2026122802"));
    EXPECT_EQ(prompter.messages.last(), kNoTrial);
    EXPECT_EQ(shown(QStringLiteral("C5")), QString());
    f.grid()->setFocus();
    f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
    EXPECT_EQ(pv().ddocuno.text(), number);
    EXPECT_EQ(shown(QStringLiteral("C5")), QStringLiteral("297"));

    // "새로고침" reads the table again and shows its last document.
    click("새로고침");
    EXPECT_EQ(f.table().text(u"docuno").trimmed(), QStringLiteral("2026122802"));
    EXPECT_EQ(shown(QStringLiteral("C5")), QString());
}

TEST_F(LabStudies, RegressionOfTheTypedStrengths)
{
    const QString number = QStringLiteral("2026122801");
    store(QStringLiteral("sttest"), {{"docuno", number}, {"ggm", 25}, {"psl", 15}, {"sbij", 2.6}, {"sa", 45}, {"wa", 175}});
    auto &f = open<mix::StipForm>();
    click("입력");
    ASSERT_EQ(f.table().text(u"docuno").trimmed(), number);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(pv().var(QStringLiteral("GGGM")).number(), 25);
    EXPECT_EQ(pv().var(QStringLiteral("WWA")).number(), 175);
    EXPECT_EQ(shown(QStringLiteral("B")), QString());  // no levels yet: nothing to fit

    const char *ratios[] = {"40", "45", "50", "55", "60"};
    const char *readings[5][3] = {{"42.1", "41.5", "42.8"}, {"37.0", "36.2", "0"}, {"33.0", "32.4", "33.6"},
                                  {"29.5", "30.1", "29.2"}, {"26.0", "25.4", "26.9"}};
    type(QStringLiteral("cek"), QStringLiteral("45"));
    for (int i = 0; i < 5; ++i) {
        type(QStringLiteral("wc%1").arg(i + 1), QString::fromUtf8(ratios[i]));
        for (int k = 0; k < 3; ++k)
            type(QStringLiteral("s8%1%2").arg(i + 1).arg(k + 1), QString::fromUtf8(readings[i][k]));
    }
    const std::pair<const char *, const char *> expected[] = {
        {"SXX", "0.434"}, {"SXY", " 8.2"}, {"SYY", "  154.4"}, {"B", " 18.8"}, {"RR", "0.999"}, {"YB", " 18.8"},
        {"YBBC", "  -5.0"}, {"FA", "0.419"}, {"FBJ", " 0.110"},
    };
    for (const auto &[box, text] : expected)
        EXPECT_EQ(boxText(f, QString::fromUtf8(box)), QString::fromUtf8(text)) << box;
    EXPECT_EQ(shown(QStringLiteral("R2Y")), QStringLiteral("36.600"));  // 37.0 and 36.2: the 0 is missing
    EXPECT_EQ(shown(QStringLiteral("R6X")), QString());  // level 6 is not counted: an empty row
    EXPECT_EQ(shown(QStringLiteral("R계X")), QStringLiteral("10.207"));
    EXPECT_EQ(pv().var(QStringLiteral("B")).number(), 18.833);
    EXPECT_EQ(pv().var(QStringLiteral("BJ")).number(), 0.110);
    {
        PdfOutput output(dir.file(QStringLiteral("stip.pdf")));
        const QStringList texts = print(number, output);
        EXPECT_TRUE(densePdfText(output.path()).contains(QStringLiteral("물-시멘트비공식산출")));
        expectPrinted(texts, {"0.434", "8.2", "154.4", "18.8", "0.999", "-5.0", "0.419", "0.110", "36.600", "2.222",
                              "10.207", "21.271", "25", "175.0", "2.60", "42.1", "26.9", "45.0"});
        // Every level's X * X, Y * Y and X * Y as the table shows them (level 1: 6.250,
        // 1775.218, 105.333), each in its row of the sheet.
        const QString sheet = pdfText(output.path());
        for (int level = 1; level <= 5; ++level) {
            QStringList row;
            for (const char *column : {"X", "Y", "XX", "YY", "XY"})
                row << shown(QStringLiteral("R%1%2").arg(level).arg(QString::fromUtf8(column)));
            const QRegularExpression line(QStringLiteral("^\\s*%1\\s+\\S+\\s+%2\\s*$")
                                              .arg(level)
                                              .arg(row.join(QStringLiteral("\\s+")).replace(u'.', QStringLiteral("\\."))),
                                          QRegularExpression::MultilineOption);
            EXPECT_TRUE(line.match(sheet).hasMatch()) << row.join(u' ').toStdString() << "\n" << sheet.toStdString();
        }
        EXPECT_EQ(shown(QStringLiteral("R1XX")), QStringLiteral("6.250"));
    }

    // A number typed into "서류번호" is looked up from the recompute after the next.
    prompter.messages.clear();
    type(QStringLiteral("서류번호"), QStringLiteral("2026122807"));
    type(QStringLiteral("sl1"), QStringLiteral("150"));
    EXPECT_TRUE(prompter.messages.isEmpty());
    type(QStringLiteral("sl1"), QStringLiteral("160"));
    EXPECT_EQ(prompter.messages, QStringList{QStringLiteral("WC근거에 같은서류번호없음")});
    EXPECT_EQ(pv().var(QStringLiteral("WWA")).number(), 0);
    EXPECT_EQ(boxText(f, QStringLiteral("FBJ")), QStringLiteral(" 0.110"));  // the regression goes on

    // Clicking a ratio box recomputes with what is stored; the missing study of that number
    // was told already and is not told again.
    f.grid()->setFocus();
    prompter.messages.clear();
    QTest::mouseClick(f.findChild<QLineEdit *>(QStringLiteral("wc1")), Qt::LeftButton);
    EXPECT_EQ(prompter.messages, QStringList());
    EXPECT_EQ(boxText(f, QStringLiteral("FBJ")), QStringLiteral(" 0.110"));
}

// A level without a strength (or without a ratio) enters nothing: its row of the result
// table but the ratio typed, the sums and the sheet stay blank, not 0.000; readings not typed
// print blank, and without the strength test its copied figures print nothing.
TEST_F(LabStudies, ALevelNotTestedShowsAndPrintsNoResult)
{
    const QString number = QStringLiteral("2026122801");
    auto &f = open<mix::StipForm>();
    click("입력");
    ASSERT_EQ(f.table().text(u"docuno").trimmed(), number);
    type(QStringLiteral("wc1"), QStringLiteral("40"));   // a ratio without a strength
    type(QStringLiteral("s821"), QStringLiteral("37"));  // a strength without a ratio
    for (const char *box : {"R1X", "R1Y", "R1XX", "R2WC", "R2Y", "R6WC", "R계X", "R계Y", "R계XY"})
        EXPECT_EQ(shown(QString::fromUtf8(box)), QString()) << box;
    EXPECT_EQ(shown(QStringLiteral("R1WC")), QStringLiteral("40.0"));  // the ratio typed, as the sheet has it
    for (const char *value : {"CW1", "S81", "X2_1", "CW", "CCW2", "GGGM", "WWA"})
        EXPECT_EQ(pv().var(QString::fromUtf8(value)).text().trimmed(), QString()) << value;
    PdfOutput output(dir.file(QStringLiteral("stip-empty.pdf")));
    const QStringList texts = print(number, output);
    for (const char *zero : {"0.000", "0.0", "0"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(zero))) << zero << " in " << texts.join(u'|').toStdString();

    // The level counts once it has both: its row fills, the sums follow.
    type(QStringLiteral("s811"), QStringLiteral("42"));
    EXPECT_EQ(shown(QStringLiteral("R1WC")), QStringLiteral("40.0"));
    EXPECT_EQ(shown(QStringLiteral("R1X")), QStringLiteral("2.500"));
    EXPECT_EQ(shown(QStringLiteral("R계Y")), QStringLiteral("42.000"));
    EXPECT_EQ(shown(QStringLiteral("R2Y")), QString());
}

// The chain as the laboratory reaches it: each study opened from its node of the side tree,
// at the work area's top, under one document number, each computing from the one before and
// printing its sheet.
TEST_F(LabStudies, TheSideTreeOpensTheChainUnderOneNumber)
{
    mix::installMixForms();
    const QString menu = program->path(QStringLiteral("kdbf"));
    QDir().mkpath(menu);
    {
        auto db = store::Database::open(menu, shell::kTreeMenuTable, store::OpenMode::CreateIfMissing);
        db->ensureTable(shell::treeMenuDef());
        store::Cursor c(db, shell::kTreeMenuTable, {}, store::Buffering::Table);
        const std::pair<const char *, const char *> nodes[] = {
            {"2_", ""}, {"21_", "satest"}, {"22_", "sttest"}, {"23_", "stip"}};
        for (int i = 0; i < 4; ++i) {
            shell::TreeMenuRow r;
            r.key = QString::fromUtf8(nodes[i].first);
            r.parent = i == 0 ? QStringLiteral("0_") : QStringLiteral("2_");
            r.menutitle = i == 0 ? QStringLiteral("배합연구") : QString::fromUtf8(nodes[i].second);
            r.mainnode = i == 0 ? 0 : 1;
            r.sub1no = i;
            r.subnode2 = 1;
            r.formname = QString::fromUtf8(nodes[i].second);
            shell::appendTreeMenuRow(c, r);
        }
        ASSERT_TRUE(c.commit().ok());
    }
    shell::scrollcontainer1 side(nullptr, menu);
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    };
    // The node's study, opened and current; null when it did not open.
    const auto openNode = [&](const char *key) -> documents::TestForm * {
        side.clickNode(side.node(QString::fromUtf8(key)));
        settle();
        auto *f = qobject_cast<documents::TestForm *>(pv().form_name.object());
        if (f) {
            f->setToday([] { return QDate(2026, 12, 28); });
            EXPECT_EQ(f->pos(), QPoint(pv().vleft.integer(), pv().vtop.integer())) << key;
            EXPECT_EQ(shell::openForms().size(), 1) << key;  // the study before has closed
        }
        return f;
    };
    const QString number = QStringLiteral("2026122801");
    const auto fill = [](documents::TestForm &f, std::initializer_list<std::pair<const char *, const char *>> values) {
        for (const auto &[box, value] : values)
            typeAndEnter(f, QString::fromUtf8(box), QString::fromUtf8(value));
    };

    documents::TestForm *f = openNode("21_");
    ASSERT_TRUE(qobject_cast<mix::SatestForm *>(f));
    f->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    ASSERT_EQ(f->table().text(u"docuno").trimmed(), number);
    fill(*f, {{"cbij", "3.15"}, {"sbij", "2.60"}, {"gbij", "2.65"}, {"hon", "1.0"}, {"spyo", "3"}, {"gpyo", "1"},
              {"su0", "955"}, {"mi0", "20"}, {"wc0", "50"}, {"sa0", "45"}, {"wa0", "175"}, {"tsl", "15"},
              {"lwa", "175"}, {"lsa", "45"}});
    EXPECT_EQ(boxText(*f, QStringLiteral("보정W1")).trimmed(), QStringLiteral("142"));
    {
        PdfOutput output(dir.file(QStringLiteral("walk-satest.pdf")));
        expectPrinted(print(*f, number, output), {"142", "70.0"});
    }

    f = openNode("22_");
    ASSERT_TRUE(qobject_cast<mix::SttestForm *>(f));
    f->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    ASSERT_EQ(f->table().text(u"docuno").trimmed(), number);
    fill(*f, {{"wc1", "40"}, {"wc2", "45"}, {"wc3", "50"}, {"wc4", "55"}, {"wc5", "60"}, {"wc6", "65"},
              {"wwcsa", "1"}, {"gwc", "50"}, {"gsa1", "1"}, {"gwa1", "1.5"}, {"gsa2", "2"}, {"gwa2", "1.2"},
              {"su", "955"}, {"mmi", "20"}, {"cbij", "3.15"}, {"sbij", "2.60"}, {"gbij", "2.65"}, {"hon", "1"},
              {"spy", "3"}, {"gpy", "1"}, {"ggm", "25"}});
    EXPECT_EQ(f->table().number(u"sa"), 45);  // the trial document's optimum S/A
    EXPECT_EQ(boxText(*f, QStringLiteral("C5")).trimmed(), QStringLiteral("297"));
    {
        PdfOutput output(dir.file(QStringLiteral("walk-sttest.pdf")));
        expectPrinted(print(*f, number, output), {"297", "59.400"});
    }

    f = openNode("23_");
    ASSERT_TRUE(qobject_cast<mix::StipForm *>(f));
    f->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    ASSERT_EQ(f->table().text(u"docuno").trimmed(), number);
    EXPECT_TRUE(prompter.messages.isEmpty()) << prompter.messages.join(u'|').toStdString();
    EXPECT_EQ(pv().var(QStringLiteral("GGGM")).number(), 25);  // from the strength test
    EXPECT_EQ(pv().var(QStringLiteral("SSA")).number(), 45);
    fill(*f, {{"cek", "45"}, {"wc1", "40"}, {"s811", "42.1"}, {"wc2", "50"}, {"s821", "33.0"}});
    EXPECT_EQ(boxText(*f, QStringLiteral("FA")), QStringLiteral("0.404"));  // b 18.2 over K 45, from two levels
    {
        PdfOutput output(dir.file(QStringLiteral("walk-stip.pdf")));
        expectPrinted(print(*f, number, output), {"0.404", "25"});
    }
    f->close();
    settle();
    EXPECT_TRUE(shell::openForms().isEmpty());
}

}  // namespace
}  // namespace vmz::test
