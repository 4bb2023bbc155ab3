#include "shell/pub_var.h"
#include "shell/std_resizer.h"
#include "test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using namespace vmz;
using shell::pv;
using shell::stdResizer;

class StdResizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::pub_var();
        pv().vleft = 230;
        pv().vtop = 150;
        host.resize(1445, 980);
    }
    QWidget host;
};

TEST_F(StdResizerTest, FitsTheWindowRightOfVleftAndBelowVtopAndScalesItsControls)
{
    auto *label = new QLabel(QStringLiteral("시료"), &host);
    label->setGeometry(100, 200, 200, 20);
    QFont f = label->font();
    f.setPointSize(9);
    label->setFont(f);
    stdResizer resizer(&host, QSize(1920, 1080));
    EXPECT_EQ(pv().var(QStringLiteral("v_wt")).integer(), 1920);
    EXPECT_EQ(pv().var(QStringLiteral("v_ht")).integer(), 1080);
    EXPECT_EQ(host.minimumSize(), QSize(722, 490));  // half its size: none was set
    resizer.adjustcontrols();
    EXPECT_EQ(host.geometry(), QRect(230, 150, 1690, 890));
    EXPECT_EQ(label->geometry(), QRect(117, 182, 234, 18));
    EXPECT_EQ(label->font().pointSize(), 10);  // 9 x 1.1696, cut
    // Every fit starts from the records.
    resizer.adjustcontrols();
    EXPECT_EQ(label->geometry(), QRect(117, 182, 234, 18));
}

TEST_F(StdResizerTest, AMinimumSizeAlreadySetIsKept)
{
    host.setMinimumSize(300, 200);
    stdResizer resizer(&host, QSize(1920, 1080));
    EXPECT_EQ(host.minimumSize(), QSize(300, 200));
}

TEST_F(StdResizerTest, FontsFollowTheWidthRatioCutToAWholeSizeOfAtLeastOne)
{
    struct Case {
        int screenWidth;  // with vleft 0: the width ratio is screenWidth / 1000
        int font;
    } cases[] = {{900, 8}, {50, 1}, {1500, 13}, {1000, 9}};
    for (const Case &c : cases) {
        QWidget window;
        window.resize(1000, 500);
        auto *label = new QLabel(&window);
        QFont f = label->font();
        f.setPointSize(9);
        label->setFont(f);
        auto *grid = new QTableWidget(&window);
        grid->setFont(f);
        auto *edit = new QPlainTextEdit(&window);
        edit->setFont(f);
        auto *list = new QListWidget(&window);
        list->setFont(f);
        pv().vleft = 0;
        pv().vtop = 0;
        stdResizer resizer(&window, QSize(c.screenWidth, 540));
        resizer.adjustcontrols();
        EXPECT_EQ(label->font().pointSize(), c.font) << c.screenWidth;
        for (QWidget *kept : {static_cast<QWidget *>(grid), static_cast<QWidget *>(edit), static_cast<QWidget *>(list)})
            EXPECT_EQ(kept->font().pointSize(), 9) << c.screenWidth;
    }
}

TEST_F(StdResizerTest, ControlsInsidePagesAndContainersAndColumnWidthsScaleToo)
{
    pv().vleft = 0;
    pv().vtop = 0;
    host.resize(1000, 500);
    auto *frame = new QTabWidget(&host);
    frame->setGeometry(10, 10, 400, 300);
    auto *page = new QWidget;
    frame->addTab(page, QStringLiteral("1"));
    auto *inner = new QLabel(page);
    inner->setGeometry(20, 40, 100, 20);
    auto *combo = new QComboBox(&host);
    combo->setGeometry(500, 10, 130, 20);
    combo->setProperty("ColumnWidths", QStringLiteral("50,80"));
    combo->setProperty("ColumnCount", 2);
    auto *single = new QComboBox(&host);
    single->setGeometry(500, 40, 101, 20);
    single->setProperty("ColumnWidths", QStringLiteral("101"));
    single->setProperty("ColumnCount", 1);
    stdResizer resizer(&host, QSize(1500, 1040));  // ratios 1.5 and (1040 - 40) / 500 = 2
    resizer.adjustcontrols();
    EXPECT_EQ(frame->geometry(), QRect(15, 20, 600, 600));
    EXPECT_EQ(inner->geometry(), QRect(30, 80, 150, 40));
    EXPECT_EQ(combo->property("ColumnWidths").toString(), QStringLiteral("75,120"));
    EXPECT_EQ(single->property("ColumnWidths").toString(), QStringLiteral("152"));

    // With an object given, only its controls scale, by the host's ratios.
    inner->setGeometry(1, 1, 1, 1);
    combo->setGeometry(1, 1, 1, 1);
    resizer.adjustcontrols(page);
    EXPECT_EQ(inner->geometry(), QRect(30, 80, 150, 40));
    EXPECT_EQ(combo->geometry(), QRect(1, 1, 1, 1));
}

TEST(StdResizerColumns, WidthTextsScaleEachNumberAndJoinWithCommas)
{
    struct Case {
        const char *widths;
        double ratio;
        const char *scaled;
    } cases[] = {{"50,80", 1.5, "75,120"}, {"10, 20,30", 0.5, "5,10,15"}, {"33", 1.5, "50"}, {"", 2.0, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(stdResizer::scaledColumnWidths(QString::fromLatin1(c.widths), c.ratio), QString::fromLatin1(c.scaled))
            << c.widths;
}

TEST_F(StdResizerTest, WithoutRecordedDimensionsAFitDoesNothing)
{
    stdResizer resizer(&host, QSize(1920, 1080));
    host.setProperty("nOriginalWidth", QVariant());
    host.move(5, 5);
    resizer.adjustcontrols();
    EXPECT_EQ(host.geometry(), QRect(5, 5, 1445, 980));
}

}  // namespace
