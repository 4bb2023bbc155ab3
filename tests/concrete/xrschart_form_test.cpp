// The control-chart document `xrschart` and its work window `ga_xrs` driven offscreen as a user
// would: a chart defined on an empty table, a barred choice, the import of a period's product
// inspections, a held lock on the chart rows, the chart drawn at its pixels, a generated set
// and a moved point marked, one store.
#include "concrete/GaXrsWindow.h"
#include "concrete/XrschartForm.h"
#include "documents/generated_values.h"
#include "platform/text/number_text.h"
#include "printing/SpecialPrintDialog.h"
#include "product_check_fixture.h"
#include "form_steps.h"
#include "report_capture.h"
#include "shell/form_switch.h"
#include "weighing/DongLoadForm.h"
#include "weighing/weighing_forms.h"

#include <QCheckBox>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTableView>
#include <QTest>

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

const QDate kFrom(2026, 11, 1);
const QDate kTo(2026, 11, 30);

QVariantMap inspection(const char *type, const QDate &date28, double s1, double s2, double s3)
{
    return {{"docuno", "2026102601"}, {"tdate", date28.addDays(-28)}, {"cdate", date28.addDays(-28)},
            {"date28", date28},       {"type", QString::fromUtf8(type)}, {"sl", 150},
            {"air", 4.5},             {"s281", s1},                     {"s282", s2},
            {"s283", s3}};
}

// Whether `colour` is painted within a pixel of `at`.
bool near(const QImage &image, QPointF at, const QColor &colour)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(at.toPoint() + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

// A chart by specification over November, its strengths of 25-24-150.
QVariantMap chartDocument(int kind, int grouping, const char *item)
{
    return {{"docuno", "2026122001"}, {"tdate", QDate(2026, 12, 20)}, {"nnum1", kind},   {"nnum2", grouping},
            {"pj", "압축강도"},        {"cj", "MPa"},
            {"gy", QString::fromUtf8(item)}, {"gg1", kFrom},           {"gg2", kTo},      {"gesu1", 2.66},
            {"gesu2", 3.27},          {"ul", 0},                       {"ll", 21}};
}

class XrschartFormTest : public ::testing::Test {
protected:
    XrschartFormTest() : fx(folder.path())
    {
        ensureXrschartTable(*shell::session().database(tables::kTestDb));
        documents::setUniformSource([this] { return draws.isEmpty() ? fallback : draws.takeFirst(); });
    }
    ~XrschartFormTest() override { documents::setUniformSource({}); }

    XrschartForm &open() { return fx.open<XrschartForm>(); }
    XrschartForm &form() { return static_cast<XrschartForm &>(*fx.form); }
    void click(QWidget &on, const char *name)
    {
        auto *b = on.findChild<QPushButton *>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // "Help": the work window over `f`, active.
    GaXrsWindow *openHelp(XrschartForm &f)
    {
        click(f, "Help");
        GaXrsWindow *w = f.workWindow();
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }
    QString label(const char *name) { return fx.labelText(QString::fromUtf8(name)); }
    QVariantList stored(const char *table, const char *field) { return fx.stored(QString::fromUtf8(table), QString::fromUtf8(field)); }
    QVariantList work(const char *field)
    {
        QVariantList out;
        store::Cursor &w = shell::session().slot(kWorkCopySlot);
        for (int pos = 0; pos < w.count(); ++pos)
            out << w.valueOf(w.recnoAt(pos), QString::fromUtf8(field));
        return out;
    }

    vmz::test::TempFolder folder;
    ProductCheckFolder fx;
    QList<double> draws;
    double fallback = 0.5;  // once the case's numbers are drawn
};

TEST_F(XrschartFormTest, ANewUserDefinesAChartOnAnEmptyTable)
{
    XrschartForm &f = open();
    EXPECT_EQ(f.chartState().kind, kStrengthChart);
    // The choice's numbered help stands between the choice and the data grid.
    const QWidget *data = f.findChild<QWidget *>(QStringLiteral("Grid1"));
    for (const char *help : {"1. 좌측의 관리도 종류를 선택합니다 (버튼 클릭)", "2. 관리특성에서 작성할 특성을 선택합니다 (버튼 클릭)",
                             "해당 관리특성의 O,X 표시는 작업가능/불가 여부를 의미합니다.",
                             "위의 단추를 누르면 관련작업에서 해당 데이타를 입력합니다"}) {
        QLabel *line = nullptr;
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->text() == QString::fromUtf8(help))
                line = l;
        ASSERT_NE(line, nullptr) << help;
        EXPECT_TRUE(line->isVisible()) << help;
        EXPECT_LE(line->geometry().bottom(), data->geometry().top()) << help;
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width()) << help;
    }
    EXPECT_FALSE(f.findChild<QPushButton *>(QStringLiteral("Qprint"))->isVisible());
    EXPECT_FALSE(f.findChild<QPushButton *>(QStringLiteral("중간검사"))->isVisible());
    click(f, "입력");
    EXPECT_EQ(fx.storedTexts(QStringLiteral("XRSCHART"), QStringLiteral("docuno")), QStringList{"2026122601"});
    // Without these the limits would lie on the mean.
    EXPECT_EQ(stored("XRSCHART", "gesu1"), QVariantList{2.66});
    EXPECT_EQ(stored("XRSCHART", "gesu2"), QVariantList{3.27});

    // A barred pair does nothing; an allowed one writes the kind, the grouping and its example.
    click(f, "선택1_1");
    EXPECT_EQ(stored("XRSCHART", "nnum1"), QVariantList{0});
    click(f, "선택4_2");
    EXPECT_EQ(fx.storedTexts(QStringLiteral("XRSCHART"), QStringLiteral("pj")), QStringList{"압축강도"});
    EXPECT_EQ(fx.storedTexts(QStringLiteral("XRSCHART"), QStringLiteral("gy")), QStringList{"25-21-120"});
    EXPECT_EQ(stored("XRSCHART", "nnum2"), QVariantList{2});
    EXPECT_EQ(label("Text1"), QStringLiteral("압축강도관리도"));
    EXPECT_EQ(label("Text2"), QStringLiteral("규격별"));
    // A copy keeps the coefficients of the chart it was made from.
    fx.type(f, QStringLiteral("계수1"), QStringLiteral("1.88"));
    click(f, "입력");
    EXPECT_EQ(stored("XRSCHART", "gesu1"), (QVariantList{1.88, 1.88}));
}

// A new chart's limits are not given: they show blank, not 0.00, until typed.
TEST_F(XrschartFormTest, ANewChartShowsItsLimitsBlankUntilTyped)
{
    XrschartForm &f = open();
    click(f, "입력");
    EXPECT_EQ(stored("XRSCHART", "ul"), QVariantList{0});
    for (const char *box : {"상한", "하한"})
        EXPECT_EQ(fx.shown(f, QString::fromUtf8(box)), QString()) << box;
    fx.type(f, QStringLiteral("상한"), QStringLiteral("27"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("상한")), QStringLiteral("27.00"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("하한")), QString());
}

TEST_F(XrschartFormTest, TheImportTakesThePeriodsInspectionsOfTheGrouping)
{
    fx.addRows(QStringLiteral("RCHK"), {inspection("25-24-150", QDate(2026, 11, 1), 25.5, 26.1, 0),
                                        inspection("25-24-150", QDate(2026, 11, 30), 24.0, 24.2, 24.4),
                                        inspection("25-24-150", QDate(2026, 12, 1), 30, 30, 30),   // after the period
                                        inspection("25-21-120", QDate(2026, 11, 15), 22, 22, 22),  // another mix
                                        inspection("25-24-15", QDate(2026, 11, 16), 23, 23, 23)}); // slump in cm
    fx.addRows(QStringLiteral("XRSCHART"), {chartDocument(kStrengthChart, 2, "25-24-150")});
    XrschartForm &f = open();
    click(f, "제품검사1");
    EXPECT_EQ(fx.storedTexts(QStringLiteral("XBAR"), QStringLiteral("g")),
              (QStringList{"25-  24-150", "25-  24-150", "25-  24-150"}));
    EXPECT_EQ(stored("XBAR", "xxave"), (QVariantList{25.8, 24.2, 23.0}));
    EXPECT_EQ(stored("XBAR", "xave"), (QVariantList{17.2, 24.2, 23.0}));
    EXPECT_EQ(work("no"), (QVariantList{1, 2, 3}));
    EXPECT_EQ(f.dataGrid()->model()->rowCount(), 3);

    // As a percentage of the nominal strength: 106.25 % survives in the work copy.
    click(f, "선택4_1");
    click(f, "제품검사1");
    EXPECT_EQ(stored("XBAR", "ss281").value(0), 106.25);
    EXPECT_EQ(work("ss281").value(0), 106.25);
    EXPECT_EQ(work("ss282").value(0), 108.75);
    EXPECT_EQ(work("xxave").value(0), 107.5);
    // A new import replaces the chart's rows: grouping 1 takes every first strength above 0.
    EXPECT_EQ(stored("XBAR", "docuno").size(), 4);
}

// The import leaves the chart's rows prepared; a row another workstation changes afterwards
// is prepared again by the next preparation (a click on the grid).
TEST_F(XrschartFormTest, ARowChangedAfterTheImportIsPreparedAgain)
{
    fx.addRows(QStringLiteral("RCHK"), {inspection("25-24-150", QDate(2026, 11, 30), 24.0, 24.2, 24.4)});
    fx.addRows(QStringLiteral("XRSCHART"), {chartDocument(kStrengthChart, 2, "25-24-150")});
    XrschartForm &f = open();
    click(f, "제품검사1");
    EXPECT_EQ(stored("XBAR", "xave"), (QVariantList{24.2}));
    {
        const auto other = fx.holdTestDatabase();
        other->backend().execute(QStringLiteral("UPDATE XBAR SET s281 = 30, s282 = 30, s283 = 30, _rev = _rev + 1"));
        ASSERT_EQ(other->backend().commit(), store::LockResult::Granted);
    }
    QTableView *grid = f.dataGrid();
    ASSERT_GT(grid->model()->rowCount(), 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    EXPECT_EQ(stored("XBAR", "xave"), (QVariantList{30.0}));
    EXPECT_EQ(work("xxave"), (QVariantList{30.0}));
}

TEST_F(XrschartFormTest, ABadPeriodIsRefusedNamingTheBox)
{
    QVariantMap doc = chartDocument(kStrengthChart, 2, "25-24-150");
    doc["gg2"] = QDate(2026, 10, 1);
    fx.addRows(QStringLiteral("RCHK"), {inspection("25-24-150", QDate(2026, 11, 1), 25, 25, 25)});
    fx.addRows(QStringLiteral("XRSCHART"), {doc});
    XrschartForm &f = open();
    click(f, "제품검사1");
    ASSERT_FALSE(fx.prompter.messages.isEmpty());
    EXPECT_TRUE(fx.prompter.messages.last().contains(QStringLiteral("까      지"))) << fx.prompter.messages.last().toStdString();
    EXPECT_TRUE(stored("XBAR", "docuno").isEmpty());
}

// The lot and sample sizes are counts: a sign is refused naming the box, and the text kept is
// the one stored before; a plain count or a count with its word is taken.
TEST_F(XrschartFormTest, ASizeRefusesASign)
{
    fx.addRows(QStringLiteral("XRSCHART"), {chartDocument(kStrengthChart, 2, "25-24-150")});
    XrschartForm &f = open();
    const struct {
        const char *box, *field, *typed, *told;
    } cases[] = {
        {"크기", "sk", "-5", "시료 크기: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"기준", "gi", "-100", "로트 크기: 음수는 입력할 수 없습니다 (입력한 값 -100)."},
        {"크기", "sk", "5", nullptr},
        {"기준", "gi", "100개", nullptr},
    };
    for (const auto &c : cases) {
        fx.prompter.messages.clear();
        const QVariantList before = stored("XRSCHART", c.field);
        vmz::test::typeAndEnter(f, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        if (c.told) {
            EXPECT_EQ(fx.prompter.messages, QStringList{QString::fromUtf8(c.told)}) << c.typed;
            EXPECT_EQ(stored("XRSCHART", c.field), before) << c.typed;
        } else {
            EXPECT_TRUE(fx.prompter.messages.isEmpty()) << fx.prompter.messages.join(u'\n').toStdString();
        }
    }
}

TEST_F(XrschartFormTest, AHeldLockOnTheChartRowsWaitsAndLosesNothing)
{
    fx.addRows(QStringLiteral("RCHK"), {inspection("25-24-150", QDate(2026, 11, 3), 25, 25, 25)});
    fx.addRows(QStringLiteral("XRSCHART"), {chartDocument(kStrengthChart, 2, "25-24-150")});
    XrschartForm &f = open();
    {
        const auto other = fx.holdTestDatabase();
        click(f, "제품검사1");
        EXPECT_TRUE(f.findChild<QLabel *>(QStringLiteral("관리도저장대기"))->isVisible());
        other->backend().rollback();
    }
    EXPECT_TRUE(stored("XBAR", "docuno").isEmpty());
    // The next commit of the chart rows writes what waited.
    click(f, "제품검사1");
    EXPECT_FALSE(f.findChild<QLabel *>(QStringLiteral("관리도저장대기"))->isVisible());
    EXPECT_EQ(fx.storedTexts(QStringLiteral("XBAR"), QStringLiteral("docuno")), QStringList{"2026122001"});
}

// "출력" on the chart form, modal as the program opens it: the chart print dialog is the form's
// own window, modal to it, over its middle, and takes the user's click.
TEST_F(XrschartFormTest, ThePrintDialogOpensOverTheModalChartFormAndTakesInput)
{
    fx.addRows(QStringLiteral("XRSCHART"), {chartDocument(kStrengthChart, 2, "25-24-150")});
    printing::installPrinting();
    printing::registerSpecialPrintDialogs();
    XrschartForm &f = open();
    f.hide();
    f.setWindowModality(Qt::ApplicationModal);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("출력")), Qt::LeftButton);
    QPointer<QWidget> dialog = shell::openFormNamed(QStringLiteral("인쇄_XGRA"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->parentWidget(), &f);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(f.frameGeometry().contains(dialog->frameGeometry().center()))
        << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
    EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
    QPushButton *close = dialog->findChild<QPushButton *>(QStringLiteral("종료"));
    if (!close)
        close = dialog->findChild<QPushButton *>(QStringLiteral("취소"));
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(!dialog || !dialog->isVisible()) << "the click reached the dialog";
}

class GaXrsTest : public XrschartFormTest {
protected:
    // A strength chart of five imported subgroups, its work window open with its parameters.
    GaXrsWindow &openWork()
    {
        QList<QVariantMap> rows;
        const double means[] = {23.5, 24.3, 23.7, 25.1, 23.6};
        for (int i = 0; i < 5; ++i)
            rows << inspection("25-24-150", QDate(2026, 11, 1 + i), means[i], means[i], means[i]);
        fx.addRows(QStringLiteral("RCHK"), rows);
        fx.addRows(QStringLiteral("XRSCHART"), {chartDocument(kStrengthChart, 2, "25-24-150")});
        XrschartForm &f = open();
        click(f, "제품검사1");
        GaXrsWindow *w = openHelp(f);
        EXPECT_NE(w, nullptr);
        for (const auto &[box, text] : {std::pair{"규격명", "25-24-150"}, {"평균값", "24"}, {"변동계수", "10"},
                                        {"데이타수", "5"}, {"시험번호", "2026122001"}, {"관리상한", "27"}, {"관리하한", "21"}})
            vmz::test::typeAndEnter(*w, QString::fromUtf8(box), QString::fromUtf8(text));
        return *w;
    }
    static QString box(GaXrsWindow &w, const char *name) { return vmz::test::boxText(w, QString::fromUtf8(name)); }
    // The mark beside the chart form's own grid of the work copy.
    QLabel *formGridMark()
    {
        return form().dataGrid()->parentWidget()->findChild<QLabel *>(QStringLiteral("생성값Grid1"), Qt::FindDirectChildrenOnly);
    }
};

TEST_F(GaXrsTest, TheChartIsDrawnAtItsPixels)
{
    GaXrsWindow &w = openWork();
    click(w, "그래프표시");
    // Mean 24.04, s 0.5987 (s1 0.6), R̄ 1.1: Cp (27 − 21)/3.6 = 1.67.
    EXPECT_EQ(box(w, "CL"), QStringLiteral("24.04"));
    EXPECT_EQ(box(w, "공정능력"), QStringLiteral("1.67"));
    EXPECT_EQ(box(w, "공정능력판정"), QStringLiteral("넘칠 정도로 충분하다"));
    EXPECT_EQ(box(w, "구간수"), QStringLiteral("2"));
    EXPECT_EQ(box(w, "할증계수"), QStringLiteral("1.0451"));  // V 2.49 %: 1/(1 − 1.732·V/100)

    QImage image(w.surface()->size(), QImage::Format_RGB32);
    w.surface()->render(&image);
    // The limits 24.04 ± 2.66·1.1 lie farther out than any mean (range 1.6): the half box of 70
    // pixels holds 1.1 times their distance, so both limits stand 70/1.1 = 63.6 pixels from the
    // centre line, inside the box. Points at x 10 + (k − 1)·195, y 80 − (mean − 24.04)·scale.
    const double scale = 70 / (1.1 * 2.66 * 1.1);
    const ChartPicture &p = w.picture();
    ASSERT_EQ(p.points.size(), 5u);
    EXPECT_EQ(p.points[1], QPointF(205, 80 - (24.3 - 24.04) * scale));
    EXPECT_EQ(p.points[4], QPointF(790, 80 - (23.6 - 24.04) * scale));
    EXPECT_EQ(image.pixelColor(500, 80), kCentreColour);
    EXPECT_TRUE(near(image, (p.points[2] + p.points[3]) / 2, kDataColour));
    for (const int line : {8, 9}) {
        const double y = p.lines[size_t(line)].line.y1();
        EXPECT_EQ(p.lines[size_t(line)].colour, kLimitColour);
        EXPECT_NEAR(std::abs(y - 80), 70 / 1.1, 1e-9);
        EXPECT_TRUE(near(image, QPointF(300, y), kLimitColour)) << y;
    }
    // A readable vertical scale: the values at the box's top, centre and bottom, and the limits'.
    QStringList texts;
    for (const ChartPicture::Text &t : p.texts)
        texts << t.text;
    for (const double v : {24.04 + 70 / scale, 24.04, 24.04 - 70 / scale})
        EXPECT_TRUE(texts.contains(QString::number(v, 'f', 2))) << v << " " << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("UCL ") + QString::number(24.04 + 2.66 * 1.1, 'f', 2)));
    EXPECT_TRUE(texts.contains(QStringLiteral("LCL ") + QString::number(24.04 - 2.66 * 1.1, 'f', 2)));
    // Two classes: (23.5 .. 24.3] and the rest; bars 700/4 · count + 5 long from x 600.
    ASSERT_EQ(p.bars.size(), 2u);
    EXPECT_EQ(p.bars[0], QRectF(600, 315, 175.0 * 4 + 5, 10));
    EXPECT_EQ(p.bars[1], QRectF(600, 330, 175.0 * 1 + 5, 10));
    EXPECT_EQ(image.pixelColor(1000, 320), kBarColour);
    EXPECT_EQ(image.pixelColor(700, 335), kBarColour);
    EXPECT_EQ(image.pixelColor(900, 335), QColor(Qt::white));
}

TEST_F(GaXrsTest, AFailedCheckWaitsForAKeyAndFocusesTheBox)
{
    GaXrsWindow &w = openWork();
    vmz::test::typeAndEnter(w, QStringLiteral("관리상한"), QStringLiteral("0"));
    vmz::test::typeAndEnter(w, QStringLiteral("관리하한"), QStringLiteral("0"));
    click(w, "그래프표시");
    ASSERT_EQ(w.picture().texts.size(), 2u);
    EXPECT_EQ(w.picture().texts[0].text, QStringLiteral("상한값이나 하한값을 입력 하세요!!"));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_TRUE(w.picture().empty());
    EXPECT_EQ(w.focusWidget(), w.findChild<QLineEdit *>(QStringLiteral("관리하한")));
}

TEST_F(GaXrsTest, AMovedPointAndAGeneratedSetAreMarkedAndStoredOnce)
{
    GaXrsWindow &w = openWork();
    click(w, "그래프표시");
    ASSERT_TRUE(formGridMark());
    EXPECT_FALSE(formGridMark()->isVisible()) << "measured rows";
    // A press over point 2 at y 61: (80 − 61)/21.75 + 24.04 = 24.9; r1 0, r2 5, c 4 give
    // 24.9 − 5 + 1, 24.9 + 5 + 1, 24.9 − 2, whole numbers for strength, and their mean.
    draws = {0.0, 0.5, 0.4};
    QTest::mouseClick(w.surface(), Qt::LeftButton, {}, QPoint(205, 61));
    EXPECT_EQ(work("ss281").value(1), 21.0);
    EXPECT_EQ(work("ss282").value(1), 31.0);
    EXPECT_EQ(work("ss283").value(1), 23.0);
    EXPECT_EQ(work("xxave").value(1), 25.0);
    EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("생성값Grid1"))->isVisible());
    EXPECT_TRUE(formGridMark()->isVisible()) << "the chart form's grid shows the moved rows";
    EXPECT_EQ(w.picture().circles.back().colour, kPressColour);

    // A generated set of 5 around 24; the store writes it as the chart's rows once.
    draws.clear();
    click(w, "데이타만듬");
    EXPECT_EQ(work("no").size(), 5);
    click(w, "데이타넘김");
    const QVariantList first = stored("XBAR", "s281");
    EXPECT_EQ(first, work("ss281"));
    EXPECT_EQ(stored("XRSCHART", "gen"), QVariantList{1});
    EXPECT_EQ(stored("XRSCHART", "ul"), QVariantList{27});
    fallback = 0.3;
    click(w, "데이타만듬");
    EXPECT_NE(work("ss281"), first);
    click(w, "데이타넘김");
    EXPECT_EQ(stored("XBAR", "s281"), first);

    // The document shows the mark and every print of it says so.
    form().화면계산표시();
    EXPECT_TRUE(form().findChild<QLabel *>(QStringLiteral("생성값제품검사"))->isVisible());
    EXPECT_TRUE(formGridMark()->isVisible()) << "the stored rows are generated ones";
    EXPECT_EQ(pv().var(documents::kGeneratedVariable).text(), documents::kGeneratedNotice);
}

// "출력" prints the chart page of the shown chart as a PDF: what the chart is, its limits and
// coefficients, and the notice of its generated points.
TEST_F(GaXrsTest, TheChartPrintsAsPdfWithItsGeneratedNotice)
{
    GaXrsWindow &w = openWork();
    click(w, "데이타만듬");
    w.close();
    printing::installPrinting();
    printing::registerSpecialPrintDialogs();
    weighing::installWeighingForms();  // the chart pages and their chart tables
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("XRS_GRAPH.json")));
    vmz::test::PdfOutput output(QDir(fx.path()).filePath(QStringLiteral("chart.pdf")));
    click(form(), "출력");
    auto *dialog = qobject_cast<printing::SpecialPrintDialog *>(shell::openFormNamed(QStringLiteral("인쇄_XGRA")));
    ASSERT_NE(dialog, nullptr);
    if (auto *pdf = dialog->findChild<QCheckBox *>(QStringLiteral("PDF저장")))
        pdf->setChecked(false);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("미리보기")), Qt::LeftButton);
    ASSERT_EQ(output.runs, 1) << output.messages.join(u'\n').toStdString();
    ASSERT_TRUE(output.ok) << output.error.toStdString();
    const QString text = vmz::test::withoutBlanks(vmz::test::pdfText(output.path()));
    for (const char *expected : {"X-R관리도그래프", "2026122001", "압축강도", "MPa", "25-24-150", "2026.11.01", "2026.11.30",
                                 "21.00", "2.66", "3.27", "※생성값포함"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    delete dialog;
}

// 자료인쇄, which no control calls: the work copy into the print buffer in whole pages of 31
// rows, and the print dialog of generated chart data.
TEST_F(GaXrsTest, TheDataPrintFillsThePrintBufferToWholePages)
{
    GaXrsWindow &w = openWork();
    printing::registerSpecialPrintDialogs();
    w.자료인쇄();
    store::Cursor &buffer = shell::session().slot(kChartPrintSlot);
    ASSERT_EQ(buffer.count(), 31);
    EXPECT_EQ(buffer.valueOf(buffer.recnoAt(0), u"ss281").toDouble(), 23.5);
    EXPECT_EQ(buffer.valueOf(buffer.recnoAt(4), u"no").toInt(), 5);
    EXPECT_EQ(buffer.valueOf(buffer.recnoAt(30), u"tdate").toDate(), kFrom);
    QWidget *dialog = shell::openFormNamed(QStringLiteral("인쇄_gxrs"));
    ASSERT_NE(dialog, nullptr);
    delete dialog;
}

// Strengths cannot be negative: a sign typed into a cell of either grid of the work copy is
// refused naming the cell, and the cell keeps its value.
TEST_F(GaXrsTest, TheGridsOfTheWorkCopyRefuseASign)
{
    GaXrsWindow &w = openWork();
    const struct {
        bool workWindow;
        int column;
        const char *typed;
        const char *told;
    } cases[] = {
        {false, 4, "-23", "1행 데이타1: 음수는 입력할 수 없습니다 (입력한 값 -23)."},
        {false, 6, "-24", "1행 데이타3: 음수는 입력할 수 없습니다 (입력한 값 -24)."},
        {true, 5, "-23", "1행 데이타2: 음수는 입력할 수 없습니다 (입력한 값 -23)."},
        {true, 0, "-1", "1행 번호: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QTableView *g = c.workWindow ? w.grid() : form().dataGrid();
        ASSERT_GT(g->model()->rowCount(), 0);
        const QModelIndex at = g->model()->index(0, c.column);
        const QString before = at.data().toString();
        fx.prompter.messages.clear();
        g->setFocus();
        g->setCurrentIndex(at);
        g->edit(at);
        auto *editor = g->viewport()->findChild<QLineEdit *>();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the next cell's editor is a new one
        EXPECT_EQ(fx.prompter.messages, QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(g->model()->index(0, c.column).data().toString(), before);
    }
}

// The data print's dialog is the work window's own: over it, modal to it, taking the user's
// key, and Escape closes it.
TEST_F(GaXrsTest, TheDataPrintDialogOpensOverTheWorkWindowAndClosesOnEscape)
{
    GaXrsWindow &w = openWork();
    printing::registerSpecialPrintDialogs();
    w.자료인쇄();
    vmz::test::expectOwnedAndClosedByEscape(w, shell::openFormNamed(QStringLiteral("인쇄_gxrs")));
}

// Every cell of `grid` as it shows it, row by row.
QStringList gridTexts(const QTableView &grid)
{
    QStringList out;
    const QAbstractItemModel &m = *grid.model();
    for (int row = 0; row < m.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m.columnCount(); ++column)
            cells << m.index(row, column).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

class ChartPrintTest : public GaXrsTest {
protected:
    ChartPrintTest()
    {
        printing::installPrinting();
        printing::registerSpecialPrintDialogs();
        weighing::installWeighingForms();  // the chart pages and their chart tables
        EXPECT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("XRS_GRAPH.json")));
    }
    // "출력", then "미리보기" in the chart print dialog: the PDF's text without blanks.
    QString printed()
    {
        vmz::test::PdfOutput output(QDir(fx.path()).filePath(QStringLiteral("chart%1.pdf").arg(++prints)));
        click(form(), "출력");
        auto *dialog = qobject_cast<printing::SpecialPrintDialog *>(shell::openFormNamed(QStringLiteral("인쇄_XGRA")));
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return {};
        if (auto *pdf = dialog->findChild<QCheckBox *>(QStringLiteral("PDF저장")))
            pdf->setChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("미리보기")), Qt::LeftButton);
        delete dialog;
        runs = output.runs;
        texts = output.texts;
        if (output.runs == 0 || !output.ok)
            return {};
        return vmz::test::withoutBlanks(vmz::test::pdfText(output.path()));
    }
    int prints = 0;
    int runs = 0;
    QStringList texts;
};

// The user's way: a new chart, its data made and stored in the work window, the form closed
// and opened again. The grid shows the stored readings and the print draws them, with the
// lower limit given and the upper one blank, as before the close.
TEST_F(ChartPrintTest, AStoredChartShowsAndPrintsItsReadingsWhenOpenedAgain)
{
    XrschartForm &f = open();
    click(f, "입력");
    GaXrsWindow *w = openHelp(f);
    ASSERT_NE(w, nullptr);
    for (const auto &[box, text] : {std::pair{"규격명", "25-24-150"}, {"평균값", "27"}, {"변동계수", "5"}, {"데이타수", "20"}})
        vmz::test::typeAndEnter(*w, QString::fromUtf8(box), QString::fromUtf8(text));
    // The chart number, never typed, is the chart's.
    EXPECT_EQ(box(*w, "시험번호"), QStringLiteral("2026122601"));
    click(*w, "데이타만듬");
    vmz::test::typeAndEnter(*w, QStringLiteral("관리하한"), QStringLiteral("24"));
    click(*w, "그래프표시");
    click(*w, "데이타넘김");
    click(*w, "종료");
    QApplication::processEvents();
    ASSERT_EQ(stored("XBAR", "s281").size(), 20);
    EXPECT_EQ(stored("XBAR", "ss281"), stored("XBAR", "s281"));
    EXPECT_EQ(fx.shown(f, QStringLiteral("하한")), QStringLiteral("24.00"));
    const QStringList grid = gridTexts(*f.dataGrid());
    ASSERT_EQ(grid.size(), 20);
    const QString before = printed();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(before.contains(QStringLiteral("상한하한24.00"))) << before.toStdString();
    const QStringList printedBefore = texts;

    fx.form->close();
    XrschartForm &again = open();
    EXPECT_EQ(gridTexts(*again.dataGrid()), grid);
    EXPECT_EQ(work("ss281"), stored("XBAR", "s281"));
    for (const QVariant &mean : work("xxave"))
        EXPECT_GT(mean.toDouble(), 20) << "the mean of a stored row";
    EXPECT_EQ(printed(), before);
    EXPECT_EQ(texts, printedBefore);
}

// Rows stored with their readings and without their charted values (the store of an earlier
// program) open showing what their readings give, and nothing is written by the opening.
TEST_F(XrschartFormTest, RowsStoredWithoutTheirChartedValuesOpenWithTheirReadings)
{
    fx.addRows(QStringLiteral("XRSCHART"), {chartDocument(kStrengthChart, 2, "25-24-150")});
    fx.addRows(QStringLiteral("XBAR"), {{{"docuno", "2026122001"}, {"g", "25-  24-150"}, {"s281", 25.5}, {"s282", 26.1}},
                                        {{"docuno", "2026122001"}, {"g", "25-  24-150"}, {"s281", 24.0}, {"s282", 24.2}, {"s283", 24.4}}});
    open();
    EXPECT_EQ(work("ss281"), (QVariantList{25.5, 24.0}));
    EXPECT_EQ(work("xxave"), (QVariantList{25.8, 24.2}));
    EXPECT_EQ(work("rr").value(1).toDouble(), 1.6);
    EXPECT_EQ(stored("XBAR", "ss281"), (QVariantList{0, 0}));
}

// The table under the charts: the number and date of every point of the page.
TEST_F(ChartPrintTest, ThePrintListsThePointsNumbersAndDates)
{
    openWork().close();
    const QString text = printed();
    ASSERT_EQ(runs, 1);
    for (int day = 1; day <= 5; ++day)
        EXPECT_TRUE(texts.contains(QStringLiteral("2026.11.%1").arg(day, 2, 10, QChar(u'0')))) << day;
    EXPECT_EQ(texts.count(QStringLiteral("2026122001")), 1 + 5) << texts.join(u'|').toStdString();
    // No upper limit given: blank, not 0.00.
    EXPECT_TRUE(text.contains(QStringLiteral("상한하한21.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("관리도자료가없습니다")));
}

// A chart without rows prints its page saying so where the charts would stand.
TEST_F(ChartPrintTest, AChartWithoutRowsSaysSo)
{
    XrschartForm &f = open();
    click(f, "입력");
    const QString text = printed();
    ASSERT_EQ(runs, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("관리도자료가없습니다"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026122601"))) << text.toStdString();
}

// A value typed into either grid of the work copy: its row's mean and the moving ranges beside
// it follow at once, in both grids; the mean itself is not typed.
TEST_F(GaXrsTest, AValueTypedMovesItsRowsMeanInBothGrids)
{
    GaXrsWindow &w = openWork();
    const struct {
        bool workWindow;
        int row, column;
        const char *typed;
        double mean;
    } cases[] = {
        {true, 1, 4, "30", 26.2},    // 30, 24.3, 24.3
        {true, 1, 4, "24.3", 24.3},  // typed back
        {false, 2, 5, "0", 23.7},    // 23.7, 0, 23.7: the mean of those measured
        {false, 3, 6, "26.3", 25.5}, // 25.1, 25.1, 26.3
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QTableView *typedInto = c.workWindow ? w.grid() : form().dataGrid();
        vmz::test::typeIntoCell(typedInto, typedInto->model()->index(c.row, c.column), QString::fromUtf8(c.typed));
        EXPECT_EQ(work("xxave").value(c.row).toDouble(), c.mean);
        const QVariantList means = work("xxave");
        EXPECT_NEAR(work("rr").value(c.row).toDouble(), std::abs(means.value(c.row).toDouble() - means.value(c.row - 1).toDouble()), 1e-9);
        EXPECT_NEAR(work("rr").value(c.row + 1).toDouble(),
                    std::abs(means.value(c.row + 1).toDouble() - means.value(c.row).toDouble()), 1e-9);
        for (QTableView *g : {w.grid(), form().dataGrid()})
            EXPECT_EQ(g->model()->index(c.row, 7).data().toString(), QString::number(c.mean, 'f', 2));
    }
    // The values typed stay over a click on the chart form's grid.
    QTableView *grid = form().dataGrid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    EXPECT_EQ(work("ss283").value(3).toDouble(), 26.3);
    for (QTableView *g : {w.grid(), form().dataGrid()})
        EXPECT_FALSE(g->model()->flags(g->model()->index(0, 7)) & Qt::ItemIsEditable);
}

// The number boxes of the work window take what their pictures hold; anything else is refused
// naming the box, which shows what it held, and nothing is taken.
TEST_F(GaXrsTest, TheWorkWindowsNumberBoxesRefuseWhatIsNoNumberOfThem)
{
    GaXrsWindow &w = openWork();
    click(w, "그래프표시");  // the class count shown: a refused count shows it again
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"수정할이상", "abc", "수정할 DATA(이상): 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"수정할이상", "-1", "수정할 DATA(이상): 음수는 입력할 수 없습니다 (입력한 값 -1)."},
        {"수정할미만", "1000", "수정할 DATA(미만): 1000 은(는) 입력할 수 있는 자리수(999.9)를 넘습니다."},
        {"목표표준편차", "abc", "표준편차: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"목표표준편차", "-1", "표준편차: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
        {"공정지수", "1.025", "공정지수: 소수점 아래는 2자리까지 입력할 수 있습니다 (입력한 값 1.025)."},
        {"평균값", "abc", "평 균 값: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"데이타수", "-5", "데이타수: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"관리하한", "30", "관리하한 30 이(가) 관리상한 27 보다 큽니다."},
        {"구간수", "40", "구간수: 1 부터 30 까지 입력할 수 있습니다 (입력한 값 40)."},
        {"수정할이상", "23.5", nullptr},
        {"목표표준편차", "1.35", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        fx.prompter.messages.clear();
        const QString before = box(w, c.box);
        const auto parameters = [] {
            const store::Cursor &grave = shell::session().slot(kParameterSlot);
            return QVariantList{grave.value(u"xave"), grave.value(u"G_LLL"), grave.value(u"xcnt")};
        };
        const QVariantList grave = parameters();
        vmz::test::typeAndEnter(w, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        if (c.told) {
            EXPECT_EQ(fx.prompter.messages, QStringList{QString::fromUtf8(c.told)});
            EXPECT_EQ(box(w, c.box), before);
        } else {
            EXPECT_TRUE(fx.prompter.messages.isEmpty()) << fx.prompter.messages.join(u'\n').toStdString();
            EXPECT_EQ(box(w, c.box), QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(parameters(), grave);
    }
    EXPECT_EQ(form().chartState().lower, 21);
}

}  // namespace
