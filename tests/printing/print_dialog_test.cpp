// The print dialog 인쇄대화상자 driven offscreen over a small test form: the list, the range
// and copies, the approval option, the lot filter, the customer section, the page settings
// and the print and preview buttons.
#include "documents/HeaderPicker.h"
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "platform/report/PreviewDialog.h"
#include "printing/PageSettingsPanel.h"
#include "printing/PrintDialog.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_list.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "dialog_test_util.h"
#include "printing_test_util.h"
#include "shell/form_switch.h"
#include "shell/installation.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;

namespace {

// Each case gives a type and the field names of its table, and expects the number of the matching
// rule, the columns, another source table if the rule has one, and whether mde_use is switched
// off. Rule 0 means that no rule matched.
TEST(PrintList, TheFirstRuleThatFitsGivesTheColumns)
{
    // The field is spelled AGG here while the SAND case expects the column agg, and the type names
    // also come in mixed case, so the cases cover differences of case as well.
    const QStringList aggTable{"docuno", "tdate", "AGG", "nap", "lot"};
    const QStringList typeTable{"docuno", "tdate", "type", "nap"};
    const struct {
        const char *type;
        QStringList fields;
        int rule;
        QStringList columns;  // header:field
        const char *source;
        bool mdeOff;
    } cases[] = {
        {"MDESIGN", {"code"}, 1, {"코드:code", "규격:type", "W/B%:wc", "S/a%:sa"}, "", false},
        {"newgr5", aggTable, 2, {"서류번호:docuno", "로트크기:lot"}, "", false},
        {"NEWGR25", aggTable, 2, {"서류번호:docuno", "로트크기:lot"}, "", false},
        {"JAJE1", {"docuno"}, 3, {"서류번호:docuno", "시험일자:tdate", "규격명:agg", "납품처:nap"}, "jaje", true},
        {"JAJEM", {"docuno"}, 3, {"서류번호:docuno", "시험일자:tdate", "규격명:agg", "납품처:nap"}, "jaje", true},
        {"SAND", aggTable, 4, {"서류번호:docuno", "시험일자:tdate", "규격명:agg", "납품처:nap"}, "", true},
        {"JUNG", {"docuno", "tdate", "man"}, 5, {"서류번호:docuno", "시험일자:tdate", "시험자:man"}, "", true},
        {"CMPT", typeTable, 6, {"서류번호:docuno", "시험일자:tdate", "규격명:type", "납품처:nap"}, "", false},
        {"STTEST", {"docuno", "jdate"}, 7, {"서류번호:docuno", "시험일자:jdate"}, "", true},
        {"SUKTAN", {"docuno", "tdate"}, 7, {"서류번호:docuno", "시험일자:tdate"}, "", true},
        {"GCRE", {"docuno", "CDATE"}, 8, {"서류번호:docuno", "시험일자:CDATE"}, "", false},
        {"회수수", {"docuno"}, 9, {"서류번호:docuno", "시험일자:접수일자", "발급일자:발급일자", "시험기관:시험기관"}, "", false},
        {"PYUN", {"docuno", "tdate", "man"}, 10, {"서류번호:docuno", "시험일자:tdate", "시험자:man"}, "", false},
        {"BLTEST", {"docuno", "tdate", "type", "sanji", "man"}, 11,
         {"서류번호:docuno", "시험일자:tdate", "채취장소:sanji", "시험자:man"}, "", false},
        {"wpt", {"docuno", "tdate", "man", "sugu"}, 11, {"서류번호:docuno", "시험일자:tdate", "시험자:man", "사용수구분:sugu"}, "", false},
        {"UWAT", {"docuno", "tdate", "sanji", "sugu"}, 11,
         {"서류번호:docuno", "시험일자:tdate", "채취장소:sanji", "사용수구분:sugu"}, "", false},
        {"susu", {"docuno", "tdate", "sanji", "man"}, 11, {"서류번호:docuno", "시험일자:tdate", "채취장소:sanji", "시험자:man"}, "", false},
        {"ADREP", {"docuno", "tdate", "com", "pm", "type", "msx"}, 11,
         {"서류번호:docuno", "시험일자:tdate", "제조회사:com", "제품명:pm"}, "", false},
        // No rule: the number and the date where the table has them.
        {"WASH", {"docuno", "tdate", "x"}, 0, {"서류번호:docuno", "시험일자:tdate"}, "", false},
        {"WASH", {"docuno"}, 0, {"서류번호:docuno"}, "", false},
    };
    // The type goes into the trace because a failing comparison would otherwise not tell which row
    // of the table it belongs to.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const ListRule r = listRuleFor(QString::fromUtf8(c.type), c.fields);
        EXPECT_EQ(r.rule, c.rule);
        // Header and field are joined as "header:field", so one list comparison checks the
        // headers, the fields and their order together. For rule 11 the order matters: ADREP has
        // com, pm, type and msx, and the first two become the extra columns.
        QStringList columns;
        for (const ListColumn &col : r.columns)
            columns << col.header + QLatin1Char(':') + col.field;
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(r.source, QString::fromUtf8(c.source));
        EXPECT_EQ(r.mdeUseOff, c.mdeOff);
    }
}

// The footer moves by the difference of the two margins, here 8000 - 5000 = 3000. Turning to dot
// matrix (0 to 1) gives 15000, turning back gives 9000, and a click that keeps the type leaves
// 12000, so repeated clicks cannot add up.
TEST(PageSettings, FooterFollowsTheTypeOnlyWhenItChanges)
{
    const struct {
        int before, after, expected;
    } cases[] = {{0, 1, 12000 + 3000}, {1, 0, 12000 - 3000}, {1, 1, 12000}, {0, 0, 12000}};
    for (const auto &c : cases)
        EXPECT_EQ(footerAfterTypeClick(12000, c.before, c.after, 8000, 5000), c.expected) << c.before << c.after;

    // The number in the layout name is one less than h: h 2 gives hjbhap1 and h 3 gives hjbhap2.
    // With h 1, NHJBHAP gives its plain name while HJBHAP gives an empty one. The cases with style
    // 2 or another type also expect an empty name.
    const struct {
        const char *type;
        int style, h;
        const char *layout;
    } designer[] = {{"HJBHAP", 1, 2, "hjbhap1"}, {"hjbhap", 1, 3, "hjbhap2"}, {"HJBHAP", 1, 1, ""},
                    {"NHJBHAP", 1, 1, "nhjbhap"}, {"NHJBHAP", 1, 3, "nhjbhap2"}, {"NHJBHAP", 2, 1, ""},
                    {"NEWGR5", 1, 2, ""}};
    for (const auto &c : designer)
        EXPECT_EQ(fieldMixDesignerLayout(QString::fromUtf8(c.type), c.style, c.h), QString::fromUtf8(c.layout))
            << c.type << c.style << c.h;
}

// The tests share a temporary program folder with real tables, an output that records print runs
// instead of printing, and a prompter that logs messages and supplies answers. A test usually
// calls openForm, then layout, then pressPrint, and compares three places: the dialog's controls,
// the globals in pv() and the stored rows.
class PrintDialogTest : public ::testing::Test {
protected:
    PrintDialogTest() : prompterScope(&prompter)
    {
        program.kdbf->ensureTable(tables::tableSpec(u"GORAE")->def);
        // The customer table stays open in slot 2 with table buffering, so rows that a test
        // appends through slot(2) need a commit() before they count as stored.
        shell::session().open(2, *program.kdbf, QStringLiteral("GORAE"), {}, store::Buffering::Table);
        installPrinting();
        pv().vleft = 100;
        pv().vtop = 200;
    }
    // The form goes first, in the destructor body, while the tables, the output and the prompter
    // still exist. The dialog is a child of the form and saves its settings when it is destroyed,
    // so it needs all of them.
    ~PrintDialogTest() override { form.reset(); }

    // The table of `type` with documents `numbers` (and `extra` fields per row), its form open.
    SmallForm &openForm(const QString &type, const QStringList &numbers, QList<store::FieldDef> fields = {},
                        const QList<QVariantMap> &extra = {})
    {
        // The document number is put in front of whatever fields the test names, so each table has
        // it as its first column.
        fields.prepend(C("docuno", 10));
        program.kdbf->createTable(store::TableDef(type, fields));
        // Slot 30 serves just to fill the table and is closed again before the form opens it.
        store::Cursor &c = shell::session().open(30, *program.kdbf, type, QStringLiteral("fixture"));
        for (int i = 0; i < numbers.size(); ++i) {
            // extra may be shorter than numbers. Rows past its end get their number alone and
            // leave the other fields unset, which is how some tests make a document without a
            // customer code.
            c.append();
            c.setValue(u"docuno", numbers[i]);
            if (i < extra.size())
                for (auto it = extra[i].cbegin(); it != extra[i].cend(); ++it)
                    c.setValue(it.key(), it.value());
        }
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a reference.
        EXPECT_TRUE(c.commit().ok());
        shell::session().close(30);
        // The new form is built before the assignment destroys the old one, so both exist for a
        // moment. Tests that open a second type call form.reset() first to avoid that.
        form = std::make_unique<SmallForm>(type, shell::session());
        form->open();
        form->show();
        return *form;
    }

    // Writes a layout into the folder of a print style. The style is a folder name such as print
    // or print_k, and a style whose folder lacks the type's layout is refused by the dialog. The
    // printer line with LQ-1550 is there so that a test can see whether a print replaced it.
    void layout(const QString &style, const QString &name, const QString &label = QStringLiteral("양식"))
    {
        report::Layout l = labelledLayout(label);
        l.settings().expr = QStringLiteral("[printer]\nDEVICE=LQ-1550\n");
        program.writeLayout(style, name, l);
    }

    // "출력" on the form, as the user presses it.
    PrintDialog &pressPrint()
    {
        // Closing a dialog only schedules its deletion. Without this flush the search by name
        // below could return the closed dialog instead of the new one. References to an earlier
        // dialog are dangling after this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a closed dialog
        form->findChild<QPushButton *>(QStringLiteral("출력"))->click();
        auto *dialog = form->findChild<PrintDialog *>(QStringLiteral("인쇄대화상자"));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    // The default type QWidget is enough for calls that ask whether a control is visible or
    // enabled; a test names the type when it needs the control's own methods.
    template <typename T = QWidget>
    T *in(PrintDialog &d, const char *name)
    {
        return controlOf<T>(d, name);
    }

    void typeInto(QLineEdit *box, const QString &text) { typeAndConfirm(box, text); }
    // The first number must be typed before the last, because each change of the first is copied
    // into the last. Typed the other way round, a range 2016010101 to 2016010102 would end as
    // 2016010101 to 2016010101.
    void typeRange(PrintDialog &d, const QString &from, const QString &to)
    {
        QComboBox *a = in<QComboBox>(d, "몇번부터");
        a->lineEdit()->selectAll();
        QTest::keyClicks(a->lineEdit(), from);
        QComboBox *b = in<QComboBox>(d, "몇번까지");
        b->lineEdit()->selectAll();
        QTest::keyClicks(b->lineEdit(), to);
    }
    // QAbstractButton is the common base of push buttons, radio buttons and check boxes, so one
    // helper presses all three kinds.
    void click(PrintDialog &d, const char *button) { in<QAbstractButton>(d, button)->click(); }
    // Sends one arrow key to the spinner after giving it the focus. In the margin and footer boxes
    // tested here, one step changes the value by 1000.
    void step(PrintDialog &d, const char *spinner, Qt::Key key)
    {
        auto *s = in<QAbstractSpinBox>(d, spinner);
        s->setFocus();
        QTest::keyClick(s, key);
    }

    // The settings row as the dialog edits it, including changes that are not saved yet. Compare
    // it with storedSeo, which sees saved rows.
    store::Cursor &seo() { return shell::session().slot(40); }
    // Reads one field of the saved settings row by SQL. If the type has no saved row the result is
    // an invalid QVariant, which tests use to tell "not saved" from "saved as 0". The field name
    // goes into the statement as text, so it must be a column name from the test itself.
    QVariant storedSeo(const QString &key, const char *field)
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT %1 FROM SEO WHERE trim(seo) = ?").arg(QString::fromUtf8(field)),
                                     {key})
                              .rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    QStringList printed() const { return output.printedNumbers(); }

    // The order of these members matters. prompterScope takes the address of prompter and so comes
    // after it, and members are destroyed from the last to the first, which keeps the folder alive
    // longest.
    ProgramFolder program;
    DialogOutput output;
    ScriptedPrompter prompter;
    documents::ScopedDocumentPrompter prompterScope;
    std::unique_ptr<SmallForm> form;
};

// The numbers are in ascending order, and a form opened on them stands on the last one. That is
// why tests expect 2016010103 as the preset range.
const QStringList kThree{"2016010101", "2016010102", "2016010103"};

TEST_F(PrintDialogTest, OpensOverItsFormWithThePresets)
{
    SmallForm &f = openForm(QStringLiteral("WASH"), kThree, {store::FieldDef::date("tdate")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    // A value other than the usual default shows that the box takes the count from the global
    // instead of starting empty.
    pv().빈양식인쇄매수 = 2;  // left by the last print
    PrintDialog &d = pressPrint();

    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("인쇄정보"));
    EXPECT_EQ(d.titleText(), QStringLiteral("인쇄정보"));
    // Window modality blocks the form behind the dialog, but the click that opened it has already
    // returned, so the test can go on driving the dialog directly.
    EXPECT_EQ(d.windowModality(), Qt::WindowModal);
    EXPECT_EQ(d.pos(), QPoint(350, 150));
    EXPECT_EQ(d.parentWidget(), &f);
    EXPECT_EQ(in<QComboBox>(d, "인쇄매수")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(in<QComboBox>(d, "인쇄매수")->count(), 10);
    EXPECT_EQ(in<QLineEdit>(d, "빈양식매수")->text(), QStringLiteral("2"));
    EXPECT_EQ(in<QComboBox>(d, "몇번부터")->currentText(), QStringLiteral("2016010103"));
    EXPECT_EQ(in<QComboBox>(d, "몇번까지")->currentText(), QStringLiteral("2016010103"));
    EXPECT_FALSE(in(d, "엑셀출력")->isVisible());
    EXPECT_EQ(in<QAbstractButton>(d, "인쇄")->text(), QStringLiteral("P:인 쇄"));
    EXPECT_EQ(in<QAbstractButton>(d, "미리보기")->text(), QStringLiteral("B:미리보기"));
    EXPECT_EQ(in<QAbstractButton>(d, "종료")->text(), QStringLiteral("X:종 료"));
    // No nap and no hjang: the customer section stays disabled.
    EXPECT_FALSE(in(d, "납품처번호")->isEnabled());
    // This global is 1 while the dialog is open and must be back at 0 once it has closed, as
    // checked at the end.
    EXPECT_EQ(pv().인쇄작업.integer(), 1);

    // The list: the table's documents in number order, standing on the current one.
    auto *list = in<QTableView>(d, "_grid1");
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("서류번호"));
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("시험일자"));
    // Row 2 is the third document, the one the form stands on, so list and range agree from the
    // start.
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(in<QLabel>(d, "_panel2title")->text(), QStringLiteral("인쇄 List"));

    // A row chosen: ddocuno and the range follow, the record of slot 1 stays.
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2016010101"));
    EXPECT_EQ(in<QComboBox>(d, "몇번부터")->currentText(), QStringLiteral("2016010101"));
    EXPECT_EQ(in<QComboBox>(d, "몇번까지")->currentText(), QStringLiteral("2016010101"));
    EXPECT_EQ(text::trimBoth(f.table().text(u"docuno")), QStringLiteral("2016010103"));

    click(d, "종료");
    // The dialog is deleted later, not inside close(), so the pending deletion has to run before
    // the form can be asked whether it still has one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.findChild<PrintDialog *>(), nullptr);
    EXPECT_EQ(pv().인쇄작업.integer(), 0);
}

TEST_F(PrintDialogTest, TheListsOfTheTypesThatReadAnotherTableOrDate)
{
    // JAJE1 and JAJEM list the material table jaje, whatever their report.
    program.kdbf->createTable(store::TableDef(QStringLiteral("jaje"),
                                              {C("docuno", 10), store::FieldDef::date("tdate"), C("agg", 20), C("nap", 20)}));
    // Slot 31 keeps this cursor apart from slot 30, which openForm opens and closes for its own
    // table.
    store::Cursor &j = shell::session().open(31, *program.kdbf, QStringLiteral("jaje"), QStringLiteral("j"));
    for (const char *n : {"2016020101", "2016020102"}) {
        j.append();
        j.setValue(u"docuno", QString::fromUtf8(n));
    }
    ASSERT_TRUE(j.commit().ok());
    openForm(QStringLiteral("JAJE1"), {QStringLiteral("2016010101")});
    // Set to 1 beforehand, so that the 0 expected below can only come from opening the dialog.
    pv().mde_use = 1;
    PrintDialog &d = pressPrint();
    auto *list = in<QTableView>(d, "_grid1");
    // Two rows prove that the list reads jaje: the table JAJE1 itself holds a single document.
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("2016020102"));
    EXPECT_EQ(list->model()->columnCount(), 4);
    EXPECT_EQ(pv().mde_use.integer(), 0);
    d.close();
    form.reset();

    // STTEST without tdate dates its documents by jdate.
    openForm(QStringLiteral("STTEST"), {QStringLiteral("2016030101")}, {store::FieldDef::date("jdate")},
             {{{"jdate", QDate(2016, 3, 1)}}});
    PrintDialog &s = pressPrint();
    auto *dated = in<QTableView>(s, "_grid1");
    EXPECT_EQ(dated->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("시험일자"));
    // The test looks for the year alone, so the way the list formats a date can change without
    // breaking it.
    EXPECT_TRUE(dated->model()->index(0, 1).data().toString().contains(QStringLiteral("2016")));
}

TEST_F(PrintDialogTest, RangeCopiesAndBlankFormsAsThePrintTakesThem)
{
    openForm(QStringLiteral("WASH"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "PDF저장")->setChecked(false);  // to the printer of the run
    auto *from = in<QComboBox>(d, "몇번부터");
    auto *to = in<QComboBox>(d, "몇번까지");

    // Each change of the first number reaches the second; not the other way.
    from->lineEdit()->selectAll();
    QTest::keyClicks(from->lineEdit(), QStringLiteral("2016010102"));
    EXPECT_EQ(to->currentText(), QStringLiteral("2016010102"));
    to->lineEdit()->selectAll();
    QTest::keyClicks(to->lineEdit(), QStringLiteral("2016010101"));
    EXPECT_EQ(from->currentText(), QStringLiteral("2016010102"));

    // Typed in reverse, printed ascending, each once.
    click(d, "인쇄");
    // The boxes hold 2016010102 as the first number and 2016010101 as the last. The print swaps
    // them, and ss_docu ends up with the lower one.
    EXPECT_EQ(printed(), QStringList({"2016010101", "2016010102"}));
    EXPECT_EQ(global(QStringLiteral("ss_docu")).text(), QStringLiteral("2016010101"));
    for (const PrintRun &r : output.runs)
        EXPECT_EQ(r.request.prtView, kPrinter);

    // Copies: a typed count of 1 to 99 counts, anything else one.
    const struct {
        const char *typed;
        int copies;
    } counts[] = {{"3", 3}, {"12", 12}, {"0", 1}, {"", 1}};
    // The list offers ten entries, yet a typed 12 counts as 12, so the limit is the 1 to 99 check
    // and not the list. A 0 or an empty box falls back to one copy.
    for (const auto &c : counts) {
        auto *copies = in<QComboBox>(d, "인쇄매수");
        copies->lineEdit()->selectAll();
        // Delete empties the box before typing. For the empty case no key follows, and without
        // this the former count would still be in the box.
        QTest::keyClick(copies->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(copies->lineEdit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(d.copyCount(), c.copies) << c.typed;
    }

    // Two blank forms with five copies: two blank forms per document.
    auto *copies = in<QComboBox>(d, "인쇄매수");
    // Index 4 is the fifth entry, five copies. The blank form count of 2 then takes the place of
    // the 5, so copies() returns 2 and the one document is printed twice.
    copies->setCurrentIndex(4);
    typeInto(in<QLineEdit>(d, "빈양식매수"), QStringLiteral("2"));
    EXPECT_EQ(pv().빈양식인쇄매수.integer(), 2);
    typeRange(d, QStringLiteral("2016010103"), QStringLiteral("2016010103"));
    // The runs of the first print are still recorded and would be counted along with the blank
    // forms.
    output.runs.clear();
    click(d, "인쇄");
    EXPECT_EQ(printing::copies(), 2);
    EXPECT_EQ(printed(), QStringList({"2016010103", "2016010103"}));
    for (const PrintRun &r : output.runs)
        EXPECT_FALSE(r.allTexts().contains(QStringLiteral("2016010103"))) << "a blank form prints no number";
}

// The approval copy goes with three signature boxes and the sending copy with none. HJBHAP starts
// with 0 boxes, and choosing the approval copy raises them to 3; the other two types start with 3
// and drop to 0. The two global flags follow the radio buttons.
TEST_F(PrintDialogTest, FieldMixTableOpensOnTheSendingCopyEveryOtherTypeOnTheApprovalCopy)
{
    const struct {
        const char *type;
        bool approval;
        int boxes;
    } cases[] = {{"HJBHAP", false, 0}, {"NHJBHAP", true, 3}, {"WASH", true, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        openForm(QString::fromUtf8(c.type), {QStringLiteral("2016010101")});
        PrintDialog &d = pressPrint();
        EXPECT_EQ(in<QRadioButton>(d, "결재용양식")->isChecked(), c.approval);
        EXPECT_EQ(in<QRadioButton>(d, "발송용양식")->isChecked(), !c.approval);
        EXPECT_EQ(pv().결재용.integer(), c.approval ? 1 : 0);
        EXPECT_EQ(pv().결재칸수.integer(), c.boxes);
        // The other copy, chosen by the user.
        click(d, c.approval ? "발송용양식" : "결재용양식");
        EXPECT_EQ(pv().결재칸수.integer(), c.approval ? 0 : 3);
        EXPECT_EQ(pv().발송용.integer(), c.approval ? 1 : 0);
        d.close();
        // The form is destroyed before the loop opens the next type, so the dialog's saving on
        // close is done before the new form appears.
        form.reset();
    }
}

TEST_F(PrintDialogTest, ANewTypeGetsItsSettingsRowWithThreeBoxesKeptWhenTheDialogCloses)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    PrintDialog &d = pressPrint();
    // No settings row was written for WASH in advance, so being on a row here means that the
    // dialog appended one itself.
    ASSERT_TRUE(seo().onRow());
    EXPECT_EQ(text::trimBoth(seo().text(u"seo")), QStringLiteral("WASH"));
    EXPECT_EQ(seo().number(u"no1"), 3);
    EXPECT_EQ(pv().결재33.text(), QStringLiteral("작  성"));
    EXPECT_EQ(pv().결재31.text(), QStringLiteral("승  인"));
    EXPECT_EQ(in<QLineEdit>(d, "도트여백")->text(), QStringLiteral("0"));
    EXPECT_EQ(in<QLineEdit>(d, "잉크젯여백")->text(), QStringLiteral("0"));
    EXPECT_TRUE(in<QCheckBox>(d, "잉크젯")->isChecked());
    // The cursor already shows the new row while SQL finds none, which gives an invalid QVariant.
    // After close() the same query returns 3.
    EXPECT_FALSE(storedSeo(QStringLiteral("WASH"), "no1").isValid()) << "only in the buffer while open";
    d.close();
    EXPECT_EQ(storedSeo(QStringLiteral("WASH"), "no1").toInt(), 3);
}

TEST_F(PrintDialogTest, TheLotTextIsEmptyAtEveryOpeningAndStaysInLotprintAfterClosing)
{
    openForm(QStringLiteral("NEWGR25"), kThree, {C("lot", 20)});
    PrintDialog &d = pressPrint();
    auto *lot = in<QLineEdit>(d, "로트규격");
    EXPECT_TRUE(lot->isVisible());
    EXPECT_EQ(lot->toolTip(), QStringLiteral("인쇄할 로트구분을 적어주세요 (예 : S3)"));
    // The blanks around the text are cut before it reaches lotprint: " S3 " becomes "S3".
    typeInto(lot, QStringLiteral(" S3 "));
    EXPECT_EQ(pv().lotprint.text(), QStringLiteral("S3"));
    d.close();
    EXPECT_EQ(pv().lotprint.text(), QStringLiteral("S3"));

    PrintDialog &again = pressPrint();
    EXPECT_TRUE(in<QLineEdit>(again, "로트규격")->text().isEmpty());
    // Clearing belongs to the opening and not to the closing, so lotprint still holds S3 between
    // the two dialogs and is emptied when the second one appears.
    EXPECT_TRUE(pv().lotprint.text().isEmpty());
    again.close();
    form.reset();

    openForm(QStringLiteral("WASH"), kThree);
    PrintDialog &other = pressPrint();
    EXPECT_FALSE(in<QLineEdit>(other, "로트규격")->isVisible()) << "only the sieve analyses filter by lot";
}

TEST_F(PrintDialogTest, TheCustomerOfTheDocumentsCodeIsWrittenAndARightClickAddsACustomer)
{
    // Customer 0002 has no names but does take a code, so the next free code that the right click
    // should give is 0003.
    store::Cursor &gorae = shell::session().slot(2);
    const struct {
        const char *code, *name, *site;
    } customers[] = {{"0001", "한빛건설", "세종현장"}, {"0002", "", ""}};
    for (const auto &c : customers) {
        gorae.append();
        gorae.setValue(u"code", QString::fromUtf8(c.code));
        gorae.setValue(u"goname", QString::fromUtf8(c.name));
        gorae.setValue(u"hyname", QString::fromUtf8(c.site));
    }
    ASSERT_TRUE(gorae.commit().ok());
    openForm(QStringLiteral("CMPT"), {QStringLiteral("2016010101"), QStringLiteral("2016010102")},
             {C("nap_code", 4), C("nap", 40), C("hjang", 40)},
             {{{"nap_code", "0001"}, {"nap", "옛이름"}, {"hjang", "옛현장"}}, {{"nap", "코드없음"}}});
    // The first document carries the customer code 0001. A form opens on its last document, whose
    // code is empty, so the row has to be chosen before the dialog opens.
    form->grid()->setCurrentIndex(form->grid()->model()->index(0, 0));
    PrintDialog &d = pressPrint();
    EXPECT_TRUE(in(d, "납품처번호")->isEnabled());
    EXPECT_EQ(in<QLineEdit>(d, "납품처")->text(), QStringLiteral("한빛건설"));
    EXPECT_EQ(in<QLineEdit>(d, "현장명")->text(), QStringLiteral("세종현장"));
    // Reads the document from the table by SQL, so a name that sits only in the form's buffer does
    // not pass for a stored one.
    const auto stored = [](const char *field, const char *docuno) {
        return text::trimBoth(
            shell::session()
                .fetch(QStringLiteral("SELECT %1 FROM CMPT WHERE docuno = ?").arg(QString::fromUtf8(field)),
                       {QString::fromUtf8(docuno)})
                .rows.first()
                .first()
                .toString());
    };
    // No button has been pressed yet: opening the dialog alone replaced the old names with those
    // of customer 0001 and saved them.
    EXPECT_EQ(stored("nap", "2016010101"), QStringLiteral("한빛건설"));
    EXPECT_EQ(stored("hjang", "2016010101"), QStringLiteral("세종현장"));
    d.close();
    form.reset();

    // A document without a customer code keeps its names.
    openForm(QStringLiteral("CMPT2"), {QStringLiteral("2016010101")}, {C("nap_code", 4), C("nap", 40)},
             {{{"nap", "코드없음"}}});
    PrintDialog &e = pressPrint();
    EXPECT_EQ(text::trimBoth(form->table().text(u"nap")), QStringLiteral("코드없음"));
    const int before = gorae.count();
    auto *code = in<QComboBox>(e, "납품처번호");
    QTest::mouseClick(code->lineEdit(), Qt::RightButton);
    // The count is compared after a refresh, so that the cursor in slot 2 takes in the row that
    // the right click added.
    gorae.refresh();
    EXPECT_EQ(gorae.count(), before + 1);
    const auto codes = shell::session().fetch(QStringLiteral("SELECT max(code) FROM GORAE")).rows;
    EXPECT_EQ(codes.first().first().toString(), QStringLiteral("0003"));
    e.close();

    // A document another workstation holds locked: the customer waits in the buffer, told.
    form.reset();
    openForm(QStringLiteral("CMPT3"), {QStringLiteral("2016010101")}, {C("nap_code", 4), C("nap", 40)},
             {{{"nap_code", "0001"}, {"nap", "옛이름"}}});
    // A second session plays the other workstation. One retry and a 1 ms pause are set for it, so
    // its own attempt to lock does not slow the test.
    store::Session other({.retries = 1, .retrySleepMs = 1});
    store::Database &kdbf = other.openDatabase(program.folder.path(), QStringLiteral("ZNQC_KDBF"));
    // The lock must really be granted. Otherwise the saves below would succeed and the test would
    // say nothing about a held table.
    ASSERT_EQ(kdbf.backend().beginWrite(), store::LockResult::Granted);
    prompter.told.clear();
    PrintDialog &held = pressPrint();
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("서류를 저장하지 못했습니다")));
    // The customer's name is in the form's buffer and visible there, but not saved. The edit has
    // to survive the failed save so that a later commit can write it.
    EXPECT_TRUE(form->table().hasPending());
    EXPECT_EQ(text::trimBoth(form->table().text(u"nap")), QStringLiteral("한빛건설"));

    // A rename of the customer is not kept while the customer table is held: told too.
    prompter.told.clear();
    // Hangul reaches a box committed by the input method, not as key presses.
    auto *name = in<QLineEdit>(held, "납품처");
    name->setFocus();
    name->selectAll();
    // The commit event delivers the whole name at once, and Return then confirms it. The pending
    // events are processed before the check, since the dialog may react after the key press has
    // returned.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("새이름"));
    QCoreApplication::sendEvent(name, &commit);
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter.told.join(QLatin1Char('\n')).contains(QStringLiteral("거래처를 고치지 못했습니다")))
        << prompter.told.join(QLatin1Char('\n')).toStdString();
    // The lock is released while the form still has a pending edit, before the fixture takes the
    // form down.
    kdbf.backend().rollback();
}

// A document whose customer code is no longer in the customer list: opening the dialog, and
// a typed code no customer has, change nothing stored and tell the user the code is unknown.
TEST_F(PrintDialogTest, AnUnknownCustomerCodeChangesNothingStoredAndIsTold)
{
    // The customer list holds 0001 alone, so neither 0042 in the document nor 0077 typed later can
    // be found.
    store::Cursor &gorae = shell::session().slot(2);
    gorae.append();
    gorae.setValue(u"code", QStringLiteral("0001"));
    gorae.setValue(u"goname", QStringLiteral("한빛건설"));
    gorae.setValue(u"hyname", QStringLiteral("세종현장"));
    ASSERT_TRUE(gorae.commit().ok());
    openForm(QStringLiteral("CMPT"), {QStringLiteral("2016010101")}, {C("nap_code", 4), C("nap", 40), C("hjang", 40)},
             {{{"nap_code", "0042"}, {"nap", "옛이름"}, {"hjang", "옛현장"}}});
    // Code and both names are read as one list, so a single comparison shows a change in any of
    // them.
    const auto storedRow = [] {
        const auto rows = shell::session().fetch(QStringLiteral("SELECT nap_code, nap, hjang FROM CMPT")).rows;
        QStringList out;
        for (const QVariant &v : rows.first())
            out << text::trimBoth(v.toString());
        return out;
    };
    const QStringList before = storedRow();
    prompter.told.clear();
    PrintDialog &d = pressPrint();
    EXPECT_EQ(storedRow(), before);
    // An unchanged table is not enough: an edit left in the buffer would be written by the next
    // commit, so nothing may be pending either.
    EXPECT_FALSE(form->table().hasPending());
    EXPECT_EQ(in<QLineEdit>(d, "납품처")->text(), QStringLiteral("옛이름"));
    EXPECT_EQ(in<QLineEdit>(d, "현장명")->text(), QStringLiteral("옛현장"));
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("0042"))) << prompter.told.first().toStdString();
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("목록에 없습니다"))) << prompter.told.first().toStdString();

    // A code typed into the list that no customer has.
    prompter.told.clear();
    auto *code = in<QComboBox>(d, "납품처번호");
    code->lineEdit()->setFocus();
    code->lineEdit()->selectAll();
    QTest::keyClicks(code->lineEdit(), QStringLiteral("0077"));
    QTest::keyClick(code->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(storedRow(), before);
    // After the refused 0077 the box goes back to the document's own code, although 0042 is not in
    // the customer list itself.
    EXPECT_EQ(code->currentText().trimmed(), QStringLiteral("0042"));
    EXPECT_TRUE(prompter.told.join(u'\n').contains(QStringLiteral("0077"))) << prompter.told.join(u'\n').toStdString();
}

// All values come from one dialog used in sequence, and some rest on earlier ones: the 11000 of
// the footer needs both the 1000 stepped into the ink-jet margin and the single change of type.
TEST_F(PrintDialogTest, PrinterTypeAndMarginsGoIntoTheSettingsRow)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    auto *dot = in<QCheckBox>(d, "도트");
    auto *ink = in<QCheckBox>(d, "잉크젯");
    auto *dotBox = in<QLineEdit>(d, "도트여백");
    auto *inkBox = in<QLineEdit>(d, "잉크젯여백");
    auto *footer = in<QLineEdit>(d, "아래여백");
    EXPECT_EQ(footer->text(), QStringLiteral("4000")) << "the layout's own height while prtname is empty";
    EXPECT_EQ(dotBox->toolTip(), QStringLiteral("2000씩 증가 하면 1Cm씩 윗여백이 줄어듭니다!!!"));

    // Under ink-jet the line "위여백조정" holds the ink-jet box, the one that moves the print:
    // its spinner steps t2_margin and top_margin, committed at once; the dot box is hidden.
    EXPECT_EQ(in<QLabel>(d, "도트여백라벨")->text(), QStringLiteral("위여백조정"));
    EXPECT_TRUE(inkBox->isVisible());
    EXPECT_FALSE(dotBox->isVisible());
    EXPECT_TRUE(in(d, "잉크젯여백스핀")->isVisible());
    EXPECT_FALSE(in(d, "도트여백스핀")->isVisible());
    step(d, "잉크젯여백스핀", Qt::Key_Up);
    EXPECT_EQ(inkBox->text(), QStringLiteral("1000"));
    // The spinner saves at once, so the value is found by SQL while the dialog is still open. The
    // dot margin below is checked in the buffer instead.
    EXPECT_EQ(storedSeo(QStringLiteral("WASH"), "t2_margin").toInt(), 1000);
    EXPECT_EQ(pv().top_margin.integer(), 1000);

    // The first "도트": the type turns dot matrix, its box takes the line, the footer grows
    // by t1 - t2 once.
    dot->click();
    EXPECT_TRUE(dot->isChecked());
    EXPECT_FALSE(ink->isChecked());
    EXPECT_TRUE(dotBox->isVisible());
    EXPECT_FALSE(inkBox->isVisible());
    EXPECT_EQ(seo().number(u"prt_type"), 1);
    // The dot margin starts at 8000 when the type first turns to dot matrix, although nothing was
    // typed into its box.
    EXPECT_EQ(seo().number(u"t1_margin"), 8000);
    EXPECT_EQ(dotBox->text(), QStringLiteral("8000"));
    EXPECT_EQ(pv().top_margin.integer(), 8000);
    // 4000 + (8000 - 1000) = 11000. The height goes as text into prtname, and from then on it
    // replaces the layout's own height.
    EXPECT_EQ(footer->text(), QStringLiteral("11000"));
    EXPECT_EQ(text::trimRight(seo().text(u"prtname")), QStringLiteral("11000"));
    dot->click();  // already dot matrix: no drift
    // A click on a ticked check box normally unticks it. Here the type must stay dot matrix, and a
    // second addition of 7000 would show as 18000.
    EXPECT_TRUE(dot->isChecked());
    EXPECT_EQ(footer->text(), QStringLiteral("11000"));

    // The dot margin typed under "위여백조정" moves the print.
    typeInto(dotBox, QStringLiteral("7000"));
    EXPECT_EQ(seo().number(u"t1_margin"), 7000);
    EXPECT_EQ(pv().top_margin.integer(), 7000);

    // The left margin goes into prtmodel as five characters.
    typeInto(in<QLineEdit>(d, "좌우여백"), QStringLiteral("-300"));
    // The field has a fixed width of five, filled from the left: "-300" gets one blank, while the
    // global keeps the plain number.
    EXPECT_EQ(seo().text(u"prtmodel"), QStringLiteral(" -300"));
    EXPECT_EQ(pv().hor_margin.integer(), -300);
    // Values that do not fit five characters are refused.
    typeInto(footer, QStringLiteral("123456"));
    // 123456 has six digits, so the box shows the last accepted height again and the message names
    // 99999 as the limit.
    EXPECT_EQ(footer->text(), QStringLiteral("11000"));
    ASSERT_FALSE(prompter.told.isEmpty());
    EXPECT_TRUE(prompter.told.last().contains(QStringLiteral("99999")));

    d.close();
    // The new dialog must rebuild its state from the saved row: type, visible margin box, footer
    // and left margin. The reference d is dangling after this call.
    PrintDialog &again = pressPrint();
    EXPECT_TRUE(in<QCheckBox>(again, "도트")->isChecked());
    EXPECT_EQ(in<QLineEdit>(again, "도트여백")->text(), QStringLiteral("7000"));
    EXPECT_TRUE(in(again, "도트여백")->isVisible());
    EXPECT_FALSE(in(again, "잉크젯여백")->isVisible());
    EXPECT_EQ(in<QLineEdit>(again, "아래여백")->text(), QStringLiteral("11000"));
    EXPECT_EQ(in<QLineEdit>(again, "좌우여백")->text(), QStringLiteral("-300"));
}

TEST_F(PrintDialogTest, TheSourceLayoutStaysAsItWasAndThePrintTakesTheSettings)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    QFile source(program.folder.file(QStringLiteral("print/WASH.json")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The file is read as raw bytes before the dialog opens. Comparing bytes also catches a
    // rewrite that would load as the same layout.
    const QByteArray before = source.readAll();
    source.close();

    PrintDialog &d = pressPrint();
    // With the PDF box cleared, the print becomes a run of the recording output, so output.runs
    // can be counted.
    in<QCheckBox>(d, "PDF저장")->setChecked(false);
    in<QCheckBox>(d, "도트")->click();
    step(d, "아래여백스핀", Qt::Key_Down);
    step(d, "아래여백스핀", Qt::Key_Down);
    // The ink-jet margin is typed while the type is dot matrix. It does not touch the footer, but
    // in the working layout each record compared with the original sits 2000 higher.
    typeInto(in<QLineEdit>(d, "잉크젯여백"), QStringLiteral("2000"));
    output.printer = QStringLiteral("없는프린터");
    click(d, "프린터변경");
    click(d, "인쇄");
    ASSERT_EQ(output.runs.size(), 1u);
    // Closing makes sure the settings are saved before the stored height is read.
    d.close();

    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.readAll(), before) << "the layouts are the layout designer's";
    const auto working = report::Layout::load(workingLayoutPath());
    ASSERT_TRUE(working.has_value());
    // 4000 + (8000 - 0) - 2000 = 10000, shifted up by the ink-jet margin.
    EXPECT_EQ(working->pageFooterHeight(), 10000);
    EXPECT_EQ(storedSeo(QStringLiteral("WASH"), "prtname").toString(), QStringLiteral("10000"));
    const auto original = report::Layout::load(program.folder.file(QStringLiteral("print/WASH.json")));
    EXPECT_EQ(working->records.back().vpos, original->records.back().vpos - 2000);
    // A printer that is not installed leaves the printer line alone.
    EXPECT_EQ(working->deviceName(), QStringLiteral("LQ-1550"));
    EXPECT_EQ(pv().lq1551.text(), QStringLiteral("없는프린터"));
    EXPECT_EQ(report::currentPrinterName(), QStringLiteral("없는프린터"));
    // The name is set for the whole process, so it is emptied here and does not reach the next
    // test.
    report::setCurrentPrinterName(QString());
    QSettings ini(shell::installationFile(program.folder.path()), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("printer/name")).toString(), QStringLiteral("없는프린터"));
    // The mask keeps the read bits of group and others; an empty result means that neither may
    // read the file.
    EXPECT_EQ(QFile::permissions(shell::installationFile(program.folder.path()))
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions()) << "the settings file holds a password";
}

TEST_F(PrintDialogTest, ThePrintButtonSendsTheRangeToAPdfFile)
{
    openForm(QStringLiteral("WASH"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("WASH"), QStringLiteral("물씻기 성적서"));
    PrintDialog &d = pressPrint();
    auto *pdf = in<QCheckBox>(d, "PDF저장");
    // The box is ticked at opening exactly when no printer is installed. That depends on the
    // machine, so the test ticks it itself before going on.
    EXPECT_EQ(pdf->isChecked(), report::installedPrinters().isEmpty());
    pdf->setChecked(true);
    // output.pdfFile is the answer to the question for a file name. An empty name stands for a
    // cancelled choice, as used further down.
    output.pdfFile = program.folder.file(QStringLiteral("wash.pdf"));
    typeRange(d, QStringLiteral("2016010101"), QStringLiteral("2016010102"));
    click(d, "인쇄");
    // The dialog asks once for the whole range, and both documents become pages of that one file.
    ASSERT_EQ(output.suggestions.size(), 1);
    EXPECT_TRUE(output.suggestions.first().contains(QStringLiteral("PdbfFile")));
    const QStringList pages = pdfPages(output.pdfFile);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2016010101")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2016010102")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("물씻기 성적서")));

    // Cancelling the file choice prints nothing.
    output.pdfFile.clear();
    output.runs.clear();
    click(d, "인쇄");
    EXPECT_TRUE(output.runs.empty());

    // A first number holding a path (as the form's current number may) names a plain file,
    // and no folder is made for it.
    const bool hadFolder = QFileInfo::exists(program.folder.file(QStringLiteral("PdbfFile")));
    in<QComboBox>(d, "몇번부터")->setEditText(QStringLiteral("../뒤/2016010101"));
    click(d, "인쇄");
    // The cancelled print also made a suggestion, so this is the third. pdfFile is still empty,
    // and the choice is therefore cancelled again.
    ASSERT_EQ(output.suggestions.size(), 3);
    // The type comes first, and each slash of the number turns into an underscore:
    // "../뒤/2016010101" gives WASH_.._뒤_2016010101.pdf, a name inside PdbfFile.
    EXPECT_EQ(QFileInfo(output.suggestions.last()).fileName(), QStringLiteral("WASH_.._뒤_2016010101.pdf"));
    EXPECT_EQ(QFileInfo(output.suggestions.last()).dir().dirName(), QStringLiteral("PdbfFile"));
    EXPECT_FALSE(QFileInfo::exists(program.folder.file(QStringLiteral("PdbfFile/WASH_.."))));
    // Whether the folder already exists depends on the earlier print, so its state is compared
    // with the one noted before and not with a fixed value.
    EXPECT_EQ(QFileInfo::exists(program.folder.file(QStringLiteral("PdbfFile"))), hadFolder);
}

TEST_F(PrintDialogTest, AStyleWithoutTheLayoutIsRefusedAndBlocksBothButtons)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print_k"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "PDF저장")->setChecked(false);
    // Only print_k holds the layout, and the dialog chooses style 3 on its own.
    EXPECT_TRUE(in<QRadioButton>(d, "인쇄양식3")->isChecked());
    EXPECT_EQ(pv().인쇄양식.integer(), 3);
    EXPECT_EQ(pv().foldername.text(), QStringLiteral("print_k"));

    click(d, "인쇄양식1");
    EXPECT_EQ(prompter.told.value(0), QStringLiteral("1번 양식에는 해당 인쇄양식이 없습니다!"));
    // print_ok is what holds back both buttons. It drops to 0 with the refused choice even though
    // the global style is still the usable 3.
    EXPECT_EQ(pv().print_ok.integer(), 0);
    EXPECT_EQ(pv().인쇄양식.integer(), 3) << "the style stays";
    EXPECT_TRUE(in<QRadioButton>(d, "인쇄양식1")->isChecked());
    click(d, "인쇄");
    click(d, "미리보기");
    EXPECT_TRUE(output.runs.empty());

    click(d, "인쇄양식3");
    // Choosing a style that has the layout sets print_ok again; the user has to click style 3,
    // although the global never left it.
    EXPECT_EQ(pv().print_ok.integer(), 1);
    click(d, "인쇄");
    click(d, "미리보기");
    ASSERT_EQ(output.runs.size(), 2u);
    EXPECT_EQ(output.runs[0].request.prtView, kPrinter);
    EXPECT_EQ(output.runs[1].request.prtView, kPreview);
}

TEST_F(PrintDialogTest, PrintAndPreviewTakeTheSameFieldMixLayoutAndTheFormKeepsItsType)
{
    QStringList printedAs;
    PrintDrivers &drivers = printDrivers();
    // The drivers are shared by the whole process. The copy is put back at the end because the
    // replacement refers to printedAs, a local of this test.
    const PrintDrivers saved = drivers;
    drivers.prt_hjb = [&](int view) { printedAs << QStringLiteral("%1 %2").arg(pv().finame.text()).arg(view); };
    // With style 1 the suffix follows h: 1 gives HJBHAP3, 2 gives HJBHAP1 and 3 gives HJBHAP2. In
    // the two cases with style 3 the plain HJBHAP is used, also for the type NHJBHAP.
    const struct {
        const char *type;
        int style;
        int h;
        const char *layout;
    } cases[] = {{"HJBHAP", 1, 1, "HJBHAP3"}, {"HJBHAP", 1, 2, "HJBHAP1"}, {"HJBHAP", 1, 3, "HJBHAP2"},
                 {"HJBHAP", 3, 1, "HJBHAP"},  {"NHJBHAP", 3, 2, "HJBHAP"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.style) + " " + std::to_string(c.h));
        const QString type = QString::fromUtf8(c.type);
        openForm(type, {QStringLiteral("2016010101")});
        layout(styleFolder(c.style), type);
        // The layout is written under the type's own name and under hjbhap, so the chosen style is
        // not refused for lack of a file.
        layout(styleFolder(c.style), QStringLiteral("hjbhap"));
        pv().H_양식 = c.h;
        printedAs.clear();
        PrintDialog &d = pressPrint();
        in<QCheckBox>(d, "PDF저장")->setChecked(false);
        if (c.style != 1)
            click(d, c.style == 2 ? "인쇄양식2" : "인쇄양식3");
        click(d, "인쇄");
        // The driver saw the variant's name in finame, so the dialog changes it for the call
        // alone. Left changed, the form would go on under a different type.
        EXPECT_EQ(pv().finame.text(), type) << "the form's own type again";
        click(d, "미리보기");
        EXPECT_EQ(printedAs, QStringList({QStringLiteral("%1 1").arg(QString::fromUtf8(c.layout)),
                                          QStringLiteral("%1 2").arg(QString::fromUtf8(c.layout))}));
        d.close();
        EXPECT_EQ(pv().finame.text(), type);
        form.reset();
        // HJBHAP occurs several times in the cases, and openForm creates its table anew each time,
        // so the table is dropped after the form is gone.
        program.kdbf->dropTable(type);
    }
    drivers = saved;
}

TEST_F(PrintDialogTest, AcceptanceSummariesSearchTheirTestsOnARowChangeAndPrintTheTickedOnes)
{
    QStringList calls;
    PrintDrivers &drivers = printDrivers();
    const PrintDrivers saved = drivers;
    drivers.make_insudbf = [&](QWidget *dialog, int origin) {
        calls << QStringLiteral("search %1 %2").arg(pv().ddocuno.text()).arg(origin);
        for (int i : {1, 3}) {
            auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("인수%1").arg(i));
            box->show();
            box->setChecked(true);
        }
        dialog->findChild<QCheckBox *>(QStringLiteral("인수2"))->show();
    };
    drivers.prt_data5 = [&](const QString &from, const QString &to) { calls << QStringLiteral("data5 %1 %2").arg(from, to); };
    drivers.insu_backprt = [&](const QString &type, int view) {
        QStringList flags;
        for (int i = 1; i <= 11; ++i)
            flags << QString::number(pv().인수.numberAt(i));
        calls << QStringLiteral("back %1 %2 %3").arg(type).arg(view).arg(flags.join(QString()));
    };
    // The array gets its eleven elements before the driver reads flags 1 to 11 from it.
    pv().인수.dimension(11);
    openForm(QStringLiteral("GRADE5"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("GRADE5"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "PDF저장")->setChecked(false);
    EXPECT_EQ(calls.value(0), QStringLiteral("search 2016010103 1")) << "once at the first display";
    // The search left 1 and 3 ticked. After this 1 and 2 are ticked, which gives the flags
    // 11000000000, so the print must read the boxes as the user left them.
    in<QCheckBox>(d, "인수3")->setChecked(false);
    in<QCheckBox>(d, "인수2")->setChecked(true);
    calls.clear();
    click(d, "인쇄");
    // The order is part of the check: the data for the range is prepared first, then the report is
    // printed with view 1, the printer.
    EXPECT_EQ(calls, QStringList({QStringLiteral("data5 2016010103 2016010103"),
                                  QStringLiteral("back GRADE5 1 11000000000")}));
    drivers = saved;
}

TEST_F(PrintDialogTest, AHeldLockAtCloseIsToldAndTheEditsStayPending)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    // The change of type waits in the buffer, because no commit has followed it when the lock is
    // taken.
    in<QCheckBox>(d, "도트")->click();

    // The settings live in another database than the documents, so it is ZNQC_TDBF that the second
    // session locks here.
    store::Session other({.retries = 1, .retrySleepMs = 1});
    store::Database &tdbf = other.openDatabase(program.folder.path(), QStringLiteral("ZNQC_TDBF"));
    ASSERT_EQ(tdbf.backend().beginWrite(), store::LockResult::Granted);
    // A spinner's commit meets the lock: told, the step waits in the buffer.
    step(d, "좌우여백스핀", Qt::Key_Up);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(in<QLineEdit>(d, "좌우여백")->text(), QStringLiteral("1000"));
    EXPECT_EQ(pv().hor_margin.integer(), 1000);
    prompter.told.clear();
    d.close();
    // Closing tries to save once more and reports once more. The messages were cleared before, so
    // this one belongs to the close.
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("저장하지 못했습니다")));
    EXPECT_TRUE(seo().hasPending());
    tdbf.backend().rollback();

    // The next commit takes the waiting edit with it.
    PrintDialog &again = pressPrint();
    // Nothing is edited in this dialog. Its close alone writes both waiting values: the type 1 and
    // the margin 1000, padded to " 1000".
    again.close();
    EXPECT_EQ(storedSeo(QStringLiteral("WASH"), "prt_type").toInt(), 1);
    EXPECT_EQ(storedSeo(QStringLiteral("WASH"), "prtmodel").toString(), QStringLiteral(" 1000"));
}

TEST_F(PrintDialogTest, TheSurfaceMoistureSheetChoosesItsFineOrCoarsePage)
{
    // WASH is the counterpart without such a page: the choice stays hidden there, but both globals
    // are still reset to the fine page when the dialog opens.
    for (const char *type : {"GULPYO2", "WASH"}) {
        SCOPED_TRACE(type);
        openForm(QString::fromUtf8(type), {QStringLiteral("2016010101")});
        pv().굵은골재인쇄 = 1;  // left by an earlier print
        PrintDialog &d = pressPrint();
        const bool sheet = QString::fromUtf8(type) == u"GULPYO2";
        EXPECT_EQ(in(d, "굵은골재표면수")->isVisible(), sheet);
        EXPECT_TRUE(in<QRadioButton>(d, "잔골재표면수")->isChecked());
        EXPECT_EQ(pv().잔골재인쇄.integer(), 1);
        EXPECT_EQ(pv().굵은골재인쇄.integer(), 0);
        if (sheet) {
            click(d, "굵은골재표면수");
            EXPECT_EQ(pv().잔골재인쇄.integer(), 0);
            EXPECT_EQ(pv().굵은골재인쇄.integer(), 1);
            // Radio buttons with the same parent exclude one another in Qt unless they are
            // grouped, so the page choice must not clear the choice of the approval copy.
            EXPECT_TRUE(in<QRadioButton>(d, "결재용양식")->isChecked()) << "the page choice is a choice of its own";
        }
        d.close();
        form.reset();
    }
}

TEST_F(PrintDialogTest, RightClicksOpenTheLayoutDesigner)
{
    QStringList opened;
    auto saved = layoutDesignerOpener();
    // The opener is replaced by one that notes the file name, so no designer window appears. It
    // refers to a local list and is therefore restored at the end.
    layoutDesignerOpener() = [&](const QString &path, QWidget *) { opened << QFileInfo(path).fileName(); };
    openForm(QStringLiteral("HJBHAP"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("HJBHAP"));
    pv().H_양식 = 3;
    PrintDialog &d = pressPrint();
    // Two right clicks lead to two layouts: the body opens the type's own, the blank form box
    // opens the field-mix variant, hjbhap2 for h 3.
    QTest::mouseClick(d.body(), Qt::RightButton, {}, QPoint(d.body()->width() - 4, d.body()->height() - 4));
    QTest::mouseClick(in<QLineEdit>(d, "빈양식매수"), Qt::RightButton);
    EXPECT_EQ(opened, QStringList({QStringLiteral("HJBHAP.json"), QStringLiteral("hjbhap2.json")}));

    // The hidden "양식수정" asks first; only Yes opens the field-mix variant of the style.
    auto *edit = in<QPushButton>(d, "양식수정");
    EXPECT_FALSE(edit->isVisible());
    opened.clear();
    // The answers are used in order: the first click gets No and opens nothing, the second gets
    // Yes. click() works on a hidden button as long as it is enabled.
    prompter.answers = {documents::Answer::No, documents::Answer::Yes};
    edit->click();
    edit->click();
    EXPECT_EQ(prompter.told.value(0), QStringLiteral("본 작업은 관리자용 입니다! 게속 합니까?"));
    EXPECT_EQ(opened, QStringList({QStringLiteral("HJBHAP2.json")}));
    layoutDesignerOpener() = saved;
}

TEST_F(PrintDialogTest, TheQuickPrintTakesTheFooterHeightTheDialogKeptForTheType)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    auto *quick = form->findChild<QPushButton *>(QStringLiteral("Qprint"));
    quick->click();
    ASSERT_EQ(output.runs.size(), 1u);
    // Without a dialog before it, the quick print finds no kept height and uses the 4000 of the
    // layout.
    EXPECT_EQ(report::Layout::load(workingLayoutPath())->pageFooterHeight(), 4000);

    PrintDialog &d = pressPrint();
    step(d, "아래여백스핀", Qt::Key_Up);
    d.close();
    quick->click();
    ASSERT_EQ(output.runs.size(), 2u);
    // The step stored 4000 + 1000 = 5000. The height reaches the working copy that is printed,
    // while the source file stays at 4000.
    EXPECT_EQ(report::Layout::load(workingLayoutPath())->pageFooterHeight(), 5000);
    EXPECT_EQ(report::Layout::load(program.folder.file(QStringLiteral("print/WASH.json")))->pageFooterHeight(), 4000);
}

}  // namespace

namespace {

// The program ending with the dialog open: the dialog goes with its form, keeps the settings
// and leaves no picker working on the form that is gone.
TEST_F(PrintDialogTest, ADialogDestroyedWithItsFormStillKeepsTheSettings)
{
    openForm(QStringLiteral("CMPT"), {QStringLiteral("2016010101")}, {C("nap_code", 4), C("nap", 40)});
    layout(QStringLiteral("print"), QStringLiteral("CMPT"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "도트")->click();
    // The focus puts the customer picker to work, so the test also covers a picker that is active
    // when its form disappears.
    in<QLineEdit>(d, "납품처")->setFocus();
    // The form destroys the dialog as its child and close() is never called. The saving therefore
    // has to happen during destruction, and without a message.
    form.reset();
    EXPECT_EQ(storedSeo(QStringLiteral("CMPT"), "prt_type").toInt(), 1);
    EXPECT_TRUE(prompter.told.isEmpty());
}

}  // namespace

namespace {

// The preview opens in front of the print dialog the user works in, not behind it.
TEST_F(PrintDialogTest, ThePreviewComesUpOverThePrintDialog)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    d.activateWindow();
    // The window must be active before the preview is asked for; otherwise the parent found below
    // could depend on the window system's timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));

    setReportOutput(nullptr);  // the real preview
    QWidget *over = nullptr;
    QTimer poll;
    // The click on the preview button does not return while the preview is open, so the timer
    // looks for it from inside the preview's event loop. The print dialog is modal too and has to
    // be excluded.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *preview = QApplication::activeModalWidget(); preview && preview != &d) {
            over = preview->parentWidget();
            preview->close();
        }
    });
    poll.start(5);
    click(d, "미리보기");
    // The recording output is put back before the check. If no preview ever appeared, over is
    // still null and the comparison fails.
    setReportOutput(&output);
    EXPECT_EQ(over, &d);
}

// The preview's "PDF 저장" proposes the file the print to PDF proposes for the same range
// (the type and the first number), not one named after the preview's title.
TEST_F(PrintDialogTest, ThePreviewProposesThePrintsPdfName)
{
    openForm(QStringLiteral("WASH"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("WASH"), QStringLiteral("물씻기 성적서"));
    PrintDialog &d = pressPrint();
    typeRange(d, QStringLiteral("2016010102"), QStringLiteral("2016010102"));
    in<QCheckBox>(d, "PDF저장")->setChecked(true);
    output.pdfFile.clear();  // the proposal only: the choice is cancelled
    click(d, "인쇄");
    ASSERT_EQ(output.suggestions.size(), 1);
    const QFileInfo proposed(output.suggestions.first());
    // This name, type and first number, is the reference for the preview's proposal; the folder is
    // compared as well further down.
    EXPECT_EQ(proposed.fileName(), QStringLiteral("WASH_2016010102.pdf"));

    setReportOutput(nullptr);  // the real preview
    QStringList asked;
    const QString file = program.folder.file(QStringLiteral("preview.pdf"));
    // The preview asks for its file through this function, which notes the proposal and then
    // answers with another file, so the PDF is really written and can be read back.
    report::PreviewDialog::setPdfPathChooser([&](QWidget *, const QString &suggested) {
        asked << suggested;
        return file;
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *preview = qobject_cast<report::PreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        // The timer stops before the button is pressed. Saving may run events of its own, and
        // another tick would then press the button a second time.
        poll.stop();
        preview->findChild<QPushButton *>(QStringLiteral("pdfButton"))->click();
        preview->close();
    });
    poll.start(5);
    click(d, "미리보기");
    setReportOutput(&output);
    // The chooser refers to locals of this test, so it is removed before they go out of scope.
    report::PreviewDialog::setPdfPathChooser(nullptr);

    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(QFileInfo(asked.first()).fileName(), proposed.fileName());
    EXPECT_EQ(QFileInfo(asked.first()).absolutePath(), proposed.absolutePath());
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("2016010102"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("물씻기 성적서"))) << text.toStdString();
}

}  // namespace

namespace {

// Programs that open the dialog by its name reach the same dialog over the open form.
TEST_F(PrintDialogTest, OpensByItsNameOverTheOpenForm)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    // The name is resolved by the shell without pressing the form's button, so pressPrint is
    // bypassed here, yet parent and preset range must be the same.
    QWidget *opened = shell::openForm(QStringLiteral("인쇄대화상자"));
    auto *dialog = qobject_cast<PrintDialog *>(opened);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), form.get());
    EXPECT_EQ(in<QComboBox>(*dialog, "몇번부터")->currentText(), QStringLiteral("2016010101"));
    dialog->close();

    form.reset();
    // With the form gone there is nothing to print from, and the result is a null pointer instead
    // of a dialog without a parent.
    EXPECT_EQ(shell::openForm(QStringLiteral("인쇄대화상자")), nullptr) << "no form, no dialog";
}

}  // namespace

// A day's documents 01 to 03 chosen as the user does: the first number picked from its
// list, the last one typed and left with Tab, then picked from its list; the print goes
// into one PDF file, one page per document, each page its own document.
TEST_F(PrintDialogTest, ARangeOfADaysDocumentsPrintsAsOnePdfOnePageEach)
{
    // The three documents of the day have a neighbour on each side, 2026122701 and 2026122901, so
    // a range that reaches one too far shows up as an extra page.
    const QStringList numbers{"2026122701", "2026122801", "2026122802", "2026122803", "2026122901"};
    QList<QVariantMap> sites;
    // Each document gets its own site name, 현장0 to 현장4, which tells whether a page shows the
    // record that belongs to its number.
    for (int i = 0; i < numbers.size(); ++i)
        sites << QVariantMap{{"site", QStringLiteral("현장%1").arg(i)}};
    openForm(QStringLiteral("WASH"), numbers, {C("site", 20)}, sites);
    program.writeLayout(QStringLiteral("print"), QStringLiteral("WASH"), labelledLayout(QStringLiteral("성적서"), {QStringLiteral("site")}));
    PrintDialog &d = pressPrint();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto *from = in<QComboBox>(d, "몇번부터");
    auto *to = in<QComboBox>(d, "몇번까지");
    // Opens the list and clicks the row with the mouse, the way a user does. Setting the index in
    // code would skip the signals and the closing of the popup that this test is about.
    const auto pick = [](QComboBox *box, int row) {
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    };

    // Row 1 is the second number, 2026122801, since the list starts at row 0.
    pick(from, 1);
    EXPECT_EQ(from->currentText(), QStringLiteral("2026122801")) << "a number picked stands in the box";
    EXPECT_EQ(to->currentText(), QStringLiteral("2026122801")) << "and is copied into the last number";
    to->setFocus();
    to->lineEdit()->selectAll();
    QTest::keyClicks(to->lineEdit(), QStringLiteral("2026122802"));
    QTest::keyClick(to->lineEdit(), Qt::Key_Tab);
    // The box must have lost the focus before its text is checked, because leaving it is the
    // moment when a typed number could be lost.
    EXPECT_FALSE(to->hasFocus());
    EXPECT_EQ(to->currentText(), QStringLiteral("2026122802")) << "a typed number stays when the box is left";
    pick(to, 3);
    EXPECT_EQ(to->currentText(), QStringLiteral("2026122803"));
    EXPECT_EQ(from->currentText(), QStringLiteral("2026122801")) << "the last number leaves the first alone";

    in<QCheckBox>(d, "PDF저장")->setChecked(true);
    output.pdfFile = program.folder.file(QStringLiteral("day.pdf"));
    click(d, "인쇄");
    const QStringList pages = pdfPages(output.pdfFile);
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page)
        for (int doc = 0; doc < numbers.size(); ++doc) {
            // Page 0 belongs to index 1, page 1 to index 2 and page 2 to index 3. Each page must
            // show its own number and site and none of the other four.
            const bool own = doc == page + 1;
            EXPECT_EQ(pages[page].contains(numbers[doc]), own) << page << " " << doc;
            EXPECT_EQ(pages[page].contains(QStringLiteral("현장%1").arg(doc)), own) << page << " " << doc;
        }
}

// A workstation without a printer and "PDF 저장" cleared: the user is told how to print and
// the dialog stays (the error trap, whose "아니오" would end the program, is not reached).
TEST_F(PrintDialogTest, NoPrinterWithoutPdfIsToldAndTheDialogStays)
{
    if (!report::installedPrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    // A printer name left behind would give the print something to aim at, so it is emptied first.
    report::setCurrentPrinterName(QString());
    openForm(QStringLiteral("WASH"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "PDF저장")->setChecked(false);
    setReportOutput(nullptr);  // the program's own output: the real printer of the run
    // The guard puts the recording output back even if the ASSERT below leaves the test early.
    const auto back = qScopeGuard([this] { setReportOutput(&output); });
    click(d, "인쇄");
    EXPECT_TRUE(d.isVisible());
    // ASSERT and not EXPECT, because last() must not be called on an empty list.
    ASSERT_FALSE(prompter.told.isEmpty());
    EXPECT_TRUE(prompter.told.last().startsWith(QStringLiteral("프린터로 인쇄하지 못했습니다")));
    EXPECT_TRUE(prompter.told.last().contains(QStringLiteral("PDF 저장")));
    EXPECT_EQ(text::trimBoth(form->table().text(u"docuno")), QStringLiteral("2016010103")) << "the form stays on its document";
}
