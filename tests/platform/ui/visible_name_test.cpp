// The name a message gives a box: what the screen shows beside it, not the name in the code.
#include "platform/ui/visible_name.h"
#include "platform/ui/title_bar.h"
#include "test_support.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

using vmz::ui::cellName;
using vmz::ui::namedAsShown;
using vmz::ui::setVisibleName;
using vmz::ui::visibleName;

QLabel *label(const QString &text, const QRect &at, QWidget *on)
{
    auto *l = new QLabel(text, on);
    l->setGeometry(at);
    return l;
}

QLineEdit *box(const char *name, const QRect &at, QWidget *on)
{
    auto *e = new QLineEdit(on);
    e->setObjectName(QString::fromUtf8(name));
    e->setGeometry(at);
    return e;
}

// A sheet as the tests lay it out: a column of runs under their headings, a row caption on the
// left, a unit after a box, a value label the form fills, a group and a tab page.
class VisibleNameTest : public ::testing::Test {
protected:
    VisibleNameTest()
    {
        form.resize(900, 700);
        label(QStringLiteral("측정치1"), QRect(300, 10, 100, 24), &form);
        label(QStringLiteral("측정치2"), QRect(410, 10, 100, 24), &form);
        label(QStringLiteral("1. 시험전 시료건조질량 (g)"), QRect(10, 40, 280, 24), &form);
        box("전무게1", QRect(300, 40, 100, 24), &form);
        box("전무게2", QRect(410, 40, 100, 24), &form);
        label(QStringLiteral("2. 시험후   시료건조질량 (g)"), QRect(10, 70, 280, 24), &form);
        box("gbx1", QRect(300, 70, 100, 24), &form);
        box("gbx2", QRect(410, 70, 100, 24), &form);
        // A single box in its row after a unit of the box before it.
        label(QStringLiteral("온도"), QRect(10, 110, 60, 24), &form);
        box("Text1", QRect(80, 110, 60, 24), &form);
        label(QStringLiteral("℃"), QRect(145, 110, 20, 24), &form);
        box("Text2", QRect(170, 110, 60, 24), &form);
        // A value the form shows is no caption.
        auto *value = label(QStringLiteral("12.5"), QRect(10, 150, 60, 24), &form);
        value->setObjectName(QStringLiteral("평균값"));
        value->setFrameShape(QFrame::StyledPanel);
        box("Text3", QRect(80, 150, 60, 24), &form);
        // A group whose boxes stand under their headings.
        auto *group = new QGroupBox(QStringLiteral("잔골재"), &form);
        group->setGeometry(10, 200, 300, 90);
        label(QStringLiteral("표면수"), QRect(10, 20, 80, 24), group);
        box("s2", QRect(10, 50, 80, 24), group);
        // A tab page: the captions of another page are not beside the box.
        auto *tabs = new QTabWidget(&form);
        tabs->setGeometry(10, 320, 500, 200);
        auto *one = new QWidget;
        label(QStringLiteral("첫 쪽 무게"), QRect(10, 10, 100, 24), one);
        box("p1", QRect(120, 10, 80, 24), one);
        auto *two = new QWidget;
        box("p2", QRect(120, 10, 80, 24), two);
        tabs->addTab(one, QStringLiteral("1"));
        tabs->addTab(two, QStringLiteral("2"));
        box("alone", QRect(700, 600, 60, 24), &form);
        // Numbered rows under two groups of columns of the same names.
        label(QStringLiteral("7 일 강 도"), QRect(600, 10, 190, 24), &form);
        label(QStringLiteral("No. 1"), QRect(600, 36, 90, 24), &form);
        label(QStringLiteral("No. 2"), QRect(700, 36, 90, 24), &form);
        label(QStringLiteral("1"), QRect(560, 62, 30, 24), &form);
        box("s711", QRect(600, 62, 90, 24), &form);
        box("s712", QRect(700, 62, 90, 24), &form);
    }
    QLineEdit *edit(const char *name) { return form.findChild<QLineEdit *>(QString::fromUtf8(name)); }
    QWidget form;
};

TEST_F(VisibleNameTest, ABoxIsNamedByTheCaptionsTheScreenShowsBesideIt)
{
    const struct {
        const char *box;
        const char *name;
    } cases[] = {
        {"전무게1", "1. 시험전 시료건조질량 (g) 측정치1"},  // a run: the row caption and the run's heading
        {"gbx2", "2. 시험후 시료건조질량 (g) 측정치2"},
        {"Text1", "온도"},                                   // one box in its row: its caption alone
        {"Text2", "온도"},                                   // the unit of the box before it is no caption
        {"Text3", ""},                                       // a value label beside it names nothing
        {"s2", "잔골재 표면수"},                             // its group's title and its heading
        {"p1", "첫 쪽 무게"},
        {"p2", ""},                                          // the other page's caption is not beside it
        {"alone", ""},
        {"s712", "1 7 일 강 도 No. 2"},                       // the row's number, the group and the column
    };
    for (const auto &c : cases)
        EXPECT_EQ(visibleName(edit(c.box)), QString::fromUtf8(c.name)) << c.box;
}

TEST_F(VisibleNameTest, AGivenCaptionComesFirstAndAMessageTakesTheVisibleName)
{
    setVisibleName(edit("Text3"), QStringLiteral("평균 밀도"));
    EXPECT_EQ(visibleName(edit("Text3")), QStringLiteral("평균 밀도"));
    const struct {
        const char *box;
        const char *message;
        const char *said;
    } cases[] = {
        {"gbx2", "gbx2: 음수는 입력할 수 없습니다 (입력한 값 -500).",
         "2. 시험후 시료건조질량 (g) 측정치2: 음수는 입력할 수 없습니다 (입력한 값 -500)."},
        {"Text1", "Text1: 숫자만 입력할 수 있습니다 (입력한 값 Text12).", "온도: 숫자만 입력할 수 있습니다 (입력한 값 Text12)."},
        {"alone", "alone: 숫자만 입력할 수 있습니다.", "alone: 숫자만 입력할 수 있습니다."},  // nothing names it
    };
    for (const auto &c : cases)
        EXPECT_EQ(namedAsShown(QString::fromUtf8(c.message), edit(c.box)), QString::fromUtf8(c.said)) << c.box;
}

// What stands above a box without heading it: the window's title over the column of boxes,
// a grid's column heading over a box whose row has another captioned box after it, a
// section's title that ends over the first column's heading.
TEST(VisibleNameHeadings, OnlyAColumnsOwnHeadingsNameItsBox)
{
    QWidget form;
    form.resize(700, 500);
    auto *title = new vmz::ui::TitleBar(&form);
    title->setTitle(QStringLiteral("재료계량공정관리일지"));
    title->setGeometry(0, 0, 700, 30);
    label(QStringLiteral("슬러지농도(%)"), QRect(10, 34, 100, 24), &form);
    box("slug", QRect(120, 34, 60, 24), &form);
    box("slug2", QRect(184, 34, 60, 24), &form);
    // A sieve grid's heading, its column of boxes, and under it a sample mass and its FM.
    label(QStringLiteral("잔 류 량(g)"), QRect(300, 34, 90, 24), &form);
    box("m1", QRect(300, 60, 90, 24), &form);
    box("m2", QRect(300, 86, 90, 24), &form);
    label(QStringLiteral("시료량"), QRect(230, 112, 60, 24), &form);
    box("sample", QRect(300, 112, 90, 24), &form);
    label(QStringLiteral("조립율"), QRect(400, 112, 60, 24), &form);
    box("fm", QRect(470, 112, 60, 24), &form);
    // A section's title over the item captions and the first column's heading.
    label(QStringLiteral("시 험 결 과 치"), QRect(10, 200, 300, 24), &form);
    label(QStringLiteral("증 류 수"), QRect(240, 228, 96, 24), &form);
    label(QStringLiteral("사 용 수"), QRect(340, 228, 96, 24), &form);
    label(QStringLiteral("초 결 (분)"), QRect(10, 256, 220, 24), &form);
    box("d1", QRect(240, 256, 90, 24), &form);
    box("t1", QRect(340, 256, 90, 24), &form);
    form.show();  // the bar lays its title out over its width
    const struct {
        const char *box;
        const char *name;
    } cases[] = {
        {"slug2", "슬러지농도(%)"},
        {"sample", "시료량"},
        {"m2", "잔 류 량(g)"},
        {"d1", "초 결 (분) 증 류 수"},
        {"t1", "초 결 (분) 사 용 수"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(visibleName(form.findChild<QLineEdit *>(QString::fromUtf8(c.box))), QString::fromUtf8(c.name)) << c.box;
}

// What a message never names a box by: the sense word beside it ("이하", "~ +"), the caption of a
// box or a section's title over the column's heading, the one sieve a row shares with the next.
TEST(VisibleNameHeadings, NoSenseWordNoOtherBoxsCaptionNoSharedRowCaption)
{
    QWidget form;
    form.resize(900, 500);
    // "item [limit] 이하 [reading]" under the headings of the item table and its section's title.
    label(QStringLiteral("시 험 결 과 치"), QRect(10, 0, 440, 10), &form);
    label(QStringLiteral("기준치"), QRect(214, 10, 124, 22), &form);
    label(QStringLiteral("측 정 치"), QRect(342, 10, 90, 22), &form);
    label(QStringLiteral("MgO        (%)"), QRect(10, 36, 200, 24), &form);
    box("limit", QRect(214, 36, 80, 24), &form);
    label(QStringLiteral("이하"), QRect(298, 36, 40, 24), &form);
    box("mgo", QRect(342, 36, 90, 24), &form);
    // A moisture box's caption over a heading of the item table below it.
    label(QStringLiteral("G3표면수"), QRect(500, 10, 90, 24), &form);
    box("g3", QRect(594, 10, 60, 24), &form);
    label(QStringLiteral("계량"), QRect(520, 36, 68, 21), &form);
    label(QStringLiteral("G1"), QRect(450, 59, 44, 21), &form);
    box("other", QRect(496, 59, 20, 21), &form);
    box("weighed", QRect(520, 59, 68, 21), &form);
    // Rows of two sieves each, the second sieve of one the first of the next.
    label(QStringLiteral("시험전 질량"), QRect(200, 120, 90, 24), &form);
    label(QStringLiteral("80"), QRect(10, 146, 56, 24), &form);
    label(QStringLiteral("65"), QRect(70, 146, 56, 24), &form);
    box("w1", QRect(130, 146, 64, 24), &form);
    box("m1", QRect(200, 146, 80, 24), &form);
    label(QStringLiteral("65"), QRect(10, 172, 56, 24), &form);
    label(QStringLiteral("50"), QRect(70, 172, 56, 24), &form);
    box("w2", QRect(130, 172, 64, 24), &form);
    box("m2", QRect(200, 172, 80, 24), &form);
    form.show();
    const struct {
        const char *box;
        const char *name;
    } cases[] = {
        {"mgo", "MgO (%) 측 정 치"},
        {"weighed", "G1 계량"},
        {"m1", "80 65 시험전 질량"},
        {"m2", "50 시험전 질량"},  // a sieve no other row shows names its row
    };
    for (const auto &c : cases)
        EXPECT_EQ(visibleName(form.findChild<QLineEdit *>(QString::fromUtf8(c.box))), QString::fromUtf8(c.name)) << c.box;
}

TEST(VisibleCellName, AGridCellIsNamedByItsRowAndColumnHeadings)
{
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("시멘트"), QStringLiteral("물")});
    model.setVerticalHeaderLabels({QStringLiteral("1 회"), QString()});
    EXPECT_EQ(cellName(model, model.index(0, 1)), QStringLiteral("1 회 물"));
    EXPECT_EQ(cellName(model, model.index(1, 0)), QStringLiteral("2행 시멘트"));
}

}  // namespace
