// The standard-deviation document `pyun` driven offscreen: typed sets and their figures, sets
// generated to a target (or refused), printed to PDF with the generated notice, and a deleted
// document's sets gone with it.
#include "concrete/PyunForm.h"
#include "documents/generated_values.h"
#include "form_steps.h"
#include "modal_driver.h"
#include "product_check_fixture.h"
#include "report_capture.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTableView>

#include <random>

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

class PyunFormTest : public ::testing::Test {
protected:
    PyunFormTest() : fx(folder.path())
    {
        ensurePyunTables(*shell::session().database(tables::kTestDb));
        documents::setUniformSource([this] { return std::uniform_real_distribution<double>(0, 1)(engine); });
    }
    ~PyunFormTest() override { documents::setUniformSource({}); }

    PyunForm &open() { return fx.open<PyunForm>(); }
    void click(QWidget &on, const char *name)
    {
        auto *b = on.findChild<QPushButton *>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    QVariantList stored(const char *table, const char *field) { return fx.stored(QString::fromUtf8(table), QString::fromUtf8(field)); }
    // The user types a set's values into the set grid's cells of `row`.
    void typeSet(PyunForm &f, int row, std::initializer_list<double> values)
    {
        QAbstractItemModel *m = f.setGrid()->model();
        int column = 3;
        for (double v : values)
            m->setData(m->index(row, column++), QString::number(v));
    }

    vmz::test::TempFolder folder;
    ProductCheckFolder fx;
    std::mt19937 engine{11};
};

TEST_F(PyunFormTest, TypedSetsGiveTheFiguresOfTheDocument)
{
    fx.addRows(QStringLiteral("PYUN"), {{{"docuno", "2026122001"}, {"tdate", QDate(2026, 12, 20)}}});
    fx.addRows(QStringLiteral("IM_PYUN"), {{{"docuno", "2026122001"}, {"no", 1}, {"x1", 20}, {"x2", 21}, {"x3", 22}},
                                           {{"docuno", "2026122001"}, {"no", 2}, {"x1", 24}, {"x2", 25}, {"x3", 27}},
                                           {{"docuno", "2026121901"}, {"no", 1}, {"x1", 30}, {"x2", 30}, {"x3", 30}}});
    PyunForm &f = open();
    EXPECT_EQ(f.setGrid()->model()->rowCount(), 2);  // the document's own sets only
    // The second set corrected in the grid, then saved: 20 21 22 and 24 25 26.
    typeSet(f, 1, {24, 25, 26});
    click(f, "저장");
    EXPECT_EQ(stored("IM_PYUN", "xave"), (QVariantList{21.0, 25.0, 0}));
    EXPECT_EQ(stored("PYUN", "ave"), QVariantList{23.0});
    EXPECT_EQ(stored("PYUN", "p"), QVariantList{2.37});
    EXPECT_EQ(fx.shown(f, QStringLiteral("변동계수")), QStringLiteral("10.30"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("할증계수")), QStringLiteral("1.23"));
    EXPECT_EQ(pv().var(QStringLiteral("HJ2")).number(), 1.22);
}

// A new document has no strength: no mean and no deviation on screen or paper (not 0.00).
// A set with a blank specimen is the mean of the two tested, and the figures count two
// values: 21 and 23 give 22.0 and s = √2 = 1.41.
TEST_F(PyunFormTest, AnEmptyDocumentShowsNoFiguresAndABlankSpecimenIsNoValue)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("PYUN.json")));
    PyunForm &f = open();
    click(f, "입력");
    for (const char *box : {"평균", "표준편차", "변동계수", "할증계수"})
        EXPECT_EQ(fx.shown(f, QString::fromUtf8(box)), QString()) << box;
    {
        vmz::test::PdfOutput pdf(QDir(fx.path()).filePath(QStringLiteral("pyun-empty.pdf")));
        QString failure;
        ASSERT_TRUE(fx.quickPrint(f, pdf, &failure)) << failure.toStdString();
        const QString text = vmz::test::densePdfText(pdf.path());
        EXPECT_FALSE(text.contains(QStringLiteral("0.0"))) << text.toStdString();
    }
    typeSet(f, 0, {21, 23});
    click(f, "저장");
    EXPECT_EQ(stored("IM_PYUN", "xave"), QVariantList{22.0});
    EXPECT_EQ(fx.shown(f, QStringLiteral("평균")), QStringLiteral("22.00"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("표준편차")), QStringLiteral("1.41"));
    vmz::test::PdfOutput pdf(QDir(fx.path()).filePath(QStringLiteral("pyun-two.pdf")));
    QString failure;
    ASSERT_TRUE(fx.quickPrint(f, pdf, &failure)) << failure.toStdString();
    const QString text = vmz::test::densePdfText(pdf.path());
    EXPECT_TRUE(text.contains(QStringLiteral("1.41"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0.0"))) << text.toStdString();
}

// Strengths typed into the set grid are stored and counted as they are typed, without a
// press of "저   장": the form closed and opened again shows the set, its mean and the
// figures, and prints them.
TEST_F(PyunFormTest, ASetTypedIntoTheGridIsStoredAndShownAgainAfterTheFormIsOpenedAgain)
{
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("PYUN.json")));
    fx.addRows(QStringLiteral("PYUN"), {{{"docuno", "2026122001"}, {"tdate", QDate(2026, 12, 20)}}});
    const auto shownSet = [](PyunForm &f) {
        QStringList out;
        QAbstractItemModel *m = f.setGrid()->model();
        for (int column = 2; column <= 5; ++column)
            out << m->index(0, column).data().toString();
        return out;
    };
    QStringList before;
    {
        PyunForm &f = open();
        QTableView *grid = f.setGrid();
        ASSERT_EQ(grid->model()->rowCount(), 1);  // the blank set to type into
        int column = 3;
        for (const char *typed : {"20", "22", "24"})
            vmz::test::typeIntoCell(grid, grid->model()->index(0, column++), QString::fromUtf8(typed));
        QCoreApplication::processEvents();
        EXPECT_EQ(stored("IM_PYUN", "x3"), QVariantList{24.0});
        EXPECT_EQ(stored("IM_PYUN", "xave"), QVariantList{22.0});
        EXPECT_EQ(fx.shown(f, QStringLiteral("평균")), QStringLiteral("22.00"));
        EXPECT_EQ(fx.shown(f, QStringLiteral("표준편차")), QStringLiteral("2.00"));
        before = shownSet(f);
        EXPECT_EQ(before.mid(1), (QStringList{"20.0", "22.0", "24.0"}));
        f.close();
        fx.form.reset();
    }
    PyunForm &f = open();
    EXPECT_EQ(shownSet(f), before);
    EXPECT_EQ(fx.shown(f, QStringLiteral("평균")), QStringLiteral("22.00"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("표준편차")), QStringLiteral("2.00"));
    vmz::test::PdfOutput pdf(QDir(fx.path()).filePath(QStringLiteral("pyun-reopened.pdf")));
    QString failure;
    ASSERT_TRUE(fx.quickPrint(f, pdf, &failure)) << failure.toStdString();
    const QString text = vmz::test::densePdfText(pdf.path());
    EXPECT_TRUE(text.contains(QStringLiteral("120.022.024.022.0"))) << text.toStdString();  // set 1 and its mean
    EXPECT_TRUE(text.contains(QStringLiteral("22.02.00"))) << text.toStdString();             // mean, deviation
}

TEST_F(PyunFormTest, GeneratedSetsAreStoredMarkedAndPrinted)
{
    PyunForm &f = open();
    click(f, "입력");
    fx.type(f, QStringLiteral("목표평균"), QStringLiteral("24"));
    fx.type(f, QStringLiteral("목표표준편차"), QStringLiteral("1.5"));
    fx.type(f, QStringLiteral("데이타수"), QStringLiteral("10"));
    click(f, "계산");
    ASSERT_FALSE(fx.prompter.messages.isEmpty());
    EXPECT_EQ(fx.prompter.messages.last(), QStringLiteral("데이타생성1 완료"));
    EXPECT_EQ(stored("IM_PYUN", "no").size(), 10);
    EXPECT_EQ(stored("XPYUN", "x1"), stored("IM_PYUN", "x1"));
    EXPECT_EQ(stored("PYUN", "p"), QVariantList{1.5});
    EXPECT_EQ(stored("PYUN", "gen"), QVariantList{1});

    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("PYUN.json")));
    vmz::test::PdfOutput pdf(QDir(fx.path()).filePath(QStringLiteral("pyun.pdf")));
    f.findChild<QCheckBox *>(QStringLiteral("할증계수인쇄"))->setChecked(true);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(f, pdf, &failure)) << failure.toStdString();
    const QString text = vmz::test::densePdfText(pdf.path());
    EXPECT_TRUE(text.contains(QStringLiteral("※생성값포함"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("할증계수"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.50"))) << text.toStdString();

    // A target the tries cannot reach stores nothing.
    fx.type(f, QStringLiteral("목표표준편차"), QStringLiteral("9"));
    const QVariantList before = stored("IM_PYUN", "x1");
    click(f, "계산");
    EXPECT_EQ(fx.prompter.messages.last(), QStringLiteral("목표 표준편차의 데이타를 만들지 못했습니다!"));
    EXPECT_EQ(stored("IM_PYUN", "x1"), before);
    EXPECT_EQ(stored("PYUN", "cpyun"), QVariantList{1.5});
}

TEST_F(PyunFormTest, ADeletedDocumentTakesItsSetsWithIt)
{
    PyunForm &f = open();
    click(f, "입력");
    fx.type(f, QStringLiteral("목표평균"), QStringLiteral("24"));
    fx.type(f, QStringLiteral("목표표준편차"), QStringLiteral("1.5"));
    fx.type(f, QStringLiteral("데이타수"), QStringLiteral("10"));
    click(f, "계산");
    ASSERT_EQ(stored("IM_PYUN", "no").size(), 10);
    fx.prompter.answer = documents::Answer::Yes;
    vmz::test::whenModal([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click(); });
    click(f, "삭제");
    QCoreApplication::processEvents();
    EXPECT_TRUE(stored("PYUN", "docuno").isEmpty());
    EXPECT_TRUE(stored("IM_PYUN", "docuno").isEmpty());
    EXPECT_TRUE(stored("XPYUN", "docuno").isEmpty());
    // The number made again starts without sets of its own but the blank one.
    click(f, "입력");
    EXPECT_EQ(stored("IM_PYUN", "no"), QVariantList{1});
}

}  // namespace

// The user types into the set grid's cells and presses Enter: letters, an exponent, a sign or
// a number wider than the cell are refused with a message naming the cell by its row and
// column, and the set keeps its value; a number is stored; a cleared cell holds no value.
TEST_F(PyunFormTest, SetCellsRefuseWhatIsNoStrengthNamingTheCell)
{
    fx.addRows(QStringLiteral("PYUN"), {{{"docuno", "2026122001"}, {"tdate", QDate(2026, 12, 20)}}});
    fx.addRows(QStringLiteral("IM_PYUN"), {{{"docuno", "2026122001"}, {"no", 1}, {"x1", 20}, {"x2", 21}, {"x3", 22}}});
    PyunForm &f = open();
    QTableView *grid = f.setGrid();
    struct Case {
        int column;
        const char *typed;
        const char *field;
        QVariant stored;
        const char *said;  // "" for none
    } cases[] = {
        {3, "abc", "x1", 20.0, "1행 데이타1: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {3, "1e3", "x1", 20.0, "1행 데이타1: 숫자만 입력할 수 있습니다 (입력한 값 1e3)."},
        {4, "-5", "x2", 21.0, "1행 데이타2: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {5, "12345", "x3", 22.0, "1행 데이타3: 12345 은(는) 입력할 수 있는 자리수(9999.9)를 넘습니다."},
        {4, "23.5", "x2", 23.5, ""},
        {5, "", "x3", 0.0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        fx.prompter.messages.clear();
        vmz::test::typeIntoCell(grid, grid->model()->index(0, c.column), QString::fromUtf8(c.typed));
        click(f, "저장");
        EXPECT_EQ(stored("IM_PYUN", c.field), QVariantList{c.stored});
        EXPECT_EQ(fx.prompter.messages, *c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList());
    }
    // A set's document number and its mean take no typing: the one is the document's, the
    // other the recompute's.
    for (const int column : {1, 2})
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, column)) & Qt::ItemIsEditable) << column;
}
