// The print dialog 인쇄대화상자 driven offscreen over a small test form: the list, the range
// and copies, the approval option, the lot filter, the customer section, the page settings
// and the print and preview buttons.
#include "documents/HeaderPicker.h"
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "printing/PageSettingsPanel.h"
#include "printing/PrintDialog.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_list.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "printing_test_util.h"
#include "shell/installation.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;
using shell::pv;

namespace {

TEST(PrintList, TheFirstRuleThatFitsGivesTheColumns)
{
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
        // No rule: the number and the date where the table has them.
        {"WASH", {"docuno", "tdate", "x"}, 0, {"서류번호:docuno", "시험일자:tdate"}, "", false},
        {"WASH", {"docuno"}, 0, {"서류번호:docuno"}, "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const ListRule r = listRuleFor(QString::fromUtf8(c.type), c.fields);
        EXPECT_EQ(r.rule, c.rule);
        QStringList columns;
        for (const ListColumn &col : r.columns)
            columns << col.header + QLatin1Char(':') + col.field;
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(r.source, QString::fromUtf8(c.source));
        EXPECT_EQ(r.mdeUseOff, c.mdeOff);
    }
}

TEST(PageSettings, FooterFollowsTheTypeOnlyWhenItChanges)
{
    const struct {
        int before, after, expected;
    } cases[] = {{0, 1, 12000 + 3000}, {1, 0, 12000 - 3000}, {1, 1, 12000}, {0, 0, 12000}};
    for (const auto &c : cases)
        EXPECT_EQ(footerAfterTypeClick(12000, c.before, c.after, 8000, 5000), c.expected) << c.before << c.after;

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

class ScriptedPrompter final : public documents::DocumentPrompter {
public:
    QList<documents::Answer> answers;
    QStringList told;
    documents::Answer ask(QWidget *, const QString &, const QString &text, documents::Answer) override
    {
        told << text;
        return answers.isEmpty() ? documents::Answer::Cancel : answers.takeFirst();
    }
    void inform(QWidget *, const QString &, const QString &text) override { told << text; }
};

// Keeps what is previewed and lets printer runs go where the dialog sends them (a PDF file
// while "PDF 저장" is ticked).
class DialogOutput : public CapturingOutput {
public:
    void show(const report::RenderedDocument &document, const RunRequest &request) override
    {
        CapturingOutput::show(document, request);
        if (request.prtView != kPreview && PdfPrinter::active())
            ReportOutput::show(document, request);
    }
    QString choosePrinter(QWidget *) override { return printer; }
    QString choosePdfFile(QWidget *, const QString &suggested) override
    {
        suggestions << suggested;
        return pdfFile;
    }
    QString printer;
    QString pdfFile;
    QStringList suggestions;
};

// A test form of any document type over a table made in the test.
class SmallForm : public documents::TestForm {
public:
    SmallForm(const QString &type, store::Session &session) : TestForm(spec(type), session) {}

private:
    static documents::FormSpec spec(const QString &type)
    {
        documents::FormSpec s;
        s.name = type;
        s.caption = type;
        s.datesFromNumber = false;
        s.lotFromNumber = false;
        return s;
    }
};

class PrintDialogTest : public ::testing::Test {
protected:
    PrintDialogTest() : prompterScope(&prompter)
    {
        program.kdbf->ensureTable(tables::tableSpec(u"GORAE")->def);
        shell::session().open(2, *program.kdbf, QStringLiteral("GORAE"), {}, store::Buffering::Table);
        installPrinting();
        pv().vleft = 100;
        pv().vtop = 200;
    }
    ~PrintDialogTest() override { form.reset(); }

    // The table of `type` with documents `numbers` (and `extra` fields per row), its form open.
    SmallForm &openForm(const QString &type, const QStringList &numbers, QList<store::FieldDef> fields = {},
                        const QList<QVariantMap> &extra = {})
    {
        fields.prepend(C("docuno", 10));
        program.kdbf->createTable(store::TableDef(type, fields));
        store::Cursor &c = shell::session().open(30, *program.kdbf, type, QStringLiteral("fixture"));
        for (int i = 0; i < numbers.size(); ++i) {
            c.append();
            c.setValue(u"docuno", numbers[i]);
            if (i < extra.size())
                for (auto it = extra[i].cbegin(); it != extra[i].cend(); ++it)
                    c.setValue(it.key(), it.value());
        }
        EXPECT_TRUE(c.commit().ok());
        shell::session().close(30);
        form = std::make_unique<SmallForm>(type, shell::session());
        form->open();
        form->show();
        return *form;
    }

    void layout(const QString &style, const QString &name, const QString &label = QStringLiteral("양식"))
    {
        report::Layout l = documentLayout({QStringLiteral("p_docu")}, {});
        report::Record r;
        r.objtype = report::kLabel;
        r.expr = label;
        r.vpos = 8000;
        r.height = 700;
        r.width = 8000;
        l.records.push_back(r);
        l.settings().expr = QStringLiteral("[printer]\nDEVICE=LQ-1550\n");
        program.writeLayout(style, name, l);
    }

    // "출력" on the form, as the user presses it.
    PrintDialog &pressPrint()
    {
        form->findChild<QPushButton *>(QStringLiteral("출력"))->click();
        auto *dialog = form->findChild<PrintDialog *>(QStringLiteral("인쇄대화상자"));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    template <typename T = QWidget>
    T *in(PrintDialog &d, const char *name)
    {
        T *w = d.findChild<T *>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void typeRange(PrintDialog &d, const QString &from, const QString &to)
    {
        QComboBox *a = in<QComboBox>(d, "몇번부터");
        a->lineEdit()->selectAll();
        QTest::keyClicks(a->lineEdit(), from);
        QComboBox *b = in<QComboBox>(d, "몇번까지");
        b->lineEdit()->selectAll();
        QTest::keyClicks(b->lineEdit(), to);
    }
    void click(PrintDialog &d, const char *button) { in<QAbstractButton>(d, button)->click(); }
    void step(PrintDialog &d, const char *spinner, Qt::Key key)
    {
        auto *s = in<QAbstractSpinBox>(d, spinner);
        s->setFocus();
        QTest::keyClick(s, key);
    }

    store::Cursor &seo() { return shell::session().slot(40); }
    QVariant storedSeo(const QString &key, const char *field)
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT %1 FROM SEO WHERE trim(seo) = ?").arg(QString::fromUtf8(field)),
                                     {key})
                              .rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    QStringList printed() const
    {
        QStringList out;
        for (const PrintRun &r : output.runs)
            out << r.p_docu;
        return out;
    }

    ProgramFolder program;
    DialogOutput output;
    ScriptedPrompter prompter;
    documents::ScopedDocumentPrompter prompterScope;
    std::unique_ptr<SmallForm> form;
};

const QStringList kThree{"2016010101", "2016010102", "2016010103"};

TEST_F(PrintDialogTest, OpensOverItsFormWithThePresets)
{
    SmallForm &f = openForm(QStringLiteral("WASH"), kThree, {store::FieldDef::date("tdate")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    pv().빈양식인쇄매수 = 2;  // left by the last print
    PrintDialog &d = pressPrint();

    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("인쇄정보"));
    EXPECT_EQ(d.titleText(), QStringLiteral("인쇄정보"));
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
    EXPECT_EQ(pv().인쇄작업.integer(), 1);

    // The list: the table's documents in number order, standing on the current one.
    auto *list = in<QTableView>(d, "_grid1");
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("서류번호"));
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("시험일자"));
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(in<QLabel>(d, "_panel2title")->text(), QStringLiteral("인쇄 List"));

    // A row chosen: ddocuno and the range follow, the record of slot 1 stays.
    list->setCurrentIndex(list->model()->index(0, 0));
    EXPECT_EQ(pv().ddocuno.text(), QStringLiteral("2016010101"));
    EXPECT_EQ(in<QComboBox>(d, "몇번부터")->currentText(), QStringLiteral("2016010101"));
    EXPECT_EQ(in<QComboBox>(d, "몇번까지")->currentText(), QStringLiteral("2016010101"));
    EXPECT_EQ(text::trimBoth(f.table().text(u"docuno")), QStringLiteral("2016010103"));

    click(d, "종료");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.findChild<PrintDialog *>(), nullptr);
    EXPECT_EQ(pv().인쇄작업.integer(), 0);
}

TEST_F(PrintDialogTest, TheListsOfTheTypesThatReadAnotherTableOrDate)
{
    // JAJE1 and JAJEM list the material table jaje, whatever their report.
    program.kdbf->createTable(store::TableDef(QStringLiteral("jaje"),
                                              {C("docuno", 10), store::FieldDef::date("tdate"), C("agg", 20), C("nap", 20)}));
    store::Cursor &j = shell::session().open(31, *program.kdbf, QStringLiteral("jaje"), QStringLiteral("j"));
    for (const char *n : {"2016020101", "2016020102"}) {
        j.append();
        j.setValue(u"docuno", QString::fromUtf8(n));
    }
    ASSERT_TRUE(j.commit().ok());
    openForm(QStringLiteral("JAJE1"), {QStringLiteral("2016010101")});
    pv().mde_use = 1;
    PrintDialog &d = pressPrint();
    auto *list = in<QTableView>(d, "_grid1");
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
    EXPECT_EQ(printed(), QStringList({"2016010101", "2016010102"}));
    EXPECT_EQ(global(QStringLiteral("ss_docu")).text(), QStringLiteral("2016010101"));
    for (const PrintRun &r : output.runs)
        EXPECT_EQ(r.request.prtView, kPrinter);

    // Copies: a typed count of 1 to 99 counts, anything else one.
    const struct {
        const char *typed;
        int copies;
    } counts[] = {{"3", 3}, {"12", 12}, {"0", 1}, {"", 1}};
    for (const auto &c : counts) {
        auto *copies = in<QComboBox>(d, "인쇄매수");
        copies->lineEdit()->selectAll();
        QTest::keyClick(copies->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(copies->lineEdit(), QString::fromUtf8(c.typed));
        EXPECT_EQ(d.copyCount(), c.copies) << c.typed;
    }

    // Two blank forms with five copies: two blank forms per document.
    auto *copies = in<QComboBox>(d, "인쇄매수");
    copies->setCurrentIndex(4);
    typeInto(in<QLineEdit>(d, "빈양식매수"), QStringLiteral("2"));
    EXPECT_EQ(pv().빈양식인쇄매수.integer(), 2);
    typeRange(d, QStringLiteral("2016010103"), QStringLiteral("2016010103"));
    output.runs.clear();
    click(d, "인쇄");
    EXPECT_EQ(printing::copies(), 2);
    EXPECT_EQ(printed(), QStringList({"2016010103", "2016010103"}));
    for (const PrintRun &r : output.runs)
        EXPECT_FALSE(r.allTexts().contains(QStringLiteral("2016010103"))) << "a blank form prints no number";
}

}  // namespace
