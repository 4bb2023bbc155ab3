// The plain forms' common look: button and image pictures by their rules, and which controls
// of a form take the look (those placed on it, grids and labels on pages 1 to 9).
#include "platform/ui/classic_style.h"
#include "platform/ui/ribbon_settings.h"
#include "test_support.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

namespace {

using vmz::ui::classicButtonPicture;
using vmz::ui::classicImagePicture;

TEST(ClassicStyle, ButtonPicturesTakeTheFirstRuleThatHolds)
{
    struct Case {
        const char *caption;
        const char *present;
        const char *expected;
    };
    const Case cases[] = {
        {"입력 확인", "", "bmpico/app1.ico"},            // a longer caption beginning with 입력
        {"인 쇄", "", ""},                                // a blank inside: no rule holds
        {"인쇄", "", "bmpico/wzprint.bmp"},
        {"참고자료2", "", "bmpico/note14.ico"},
        {"저장", "any/wznext.bmp", "bmpico/save.bmp"},    // the caption's rule comes first
        {"종 료", "", ""},
        {"종료", "", "bmpico/exit.ico"},
        {"결제", "", "bmpico/info.ico"},
        {"삭제하기", "", "bmpico/del.bmp"},
        {"", "c:/old/pictures/wznext.bmp", "bmpico/wznext.bmp"},  // a path in any folder
        {"", "c:/old/pictures/WZNEXT.BMP", ""},           // capitals: kept
        {"", "wzback.bmp", "bmpico/wzback.bmp"},
        {"", "x/wztop.bmp", "bmpico/wztop.bmp"},
        {"", "x/wzend.bmp", "bmpico/wzend.bmp"},
        {"다음", "x/next.bmp", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.caption);
        SCOPED_TRACE(k.present);
        EXPECT_EQ(classicButtonPicture(QString::fromUtf8(k.caption), QString::fromUtf8(k.present)),
                  QString::fromUtf8(k.expected));
    }
    EXPECT_EQ(classicImagePicture(QStringLiteral("old/maker_logo.bmp")), QStringLiteral("bmpico/maker_logo.gif"));
    EXPECT_EQ(classicImagePicture(QStringLiteral("x/배합설계자료입력1.jpg")),
              QStringLiteral("bmpico/배합설계자료입력1_메뉴얼.jpg"));
    EXPECT_EQ(classicImagePicture(QStringLiteral("x/배합설계자료입력.jpg")), QString());
}

class ClassicForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        vmz::ui::RibbonSettings::Options o;
        o.programFolder = prog.path();
        vmz::ui::RibbonSettings::create(o);
    }
    void TearDown() override { vmz::ui::RibbonSettings::destroy(); }
    vmz::test::TempFolder prog;
};

bool isArial(const QWidget *w)
{
    return w->font().family() == QStringLiteral("Arial");
}

TEST_F(ClassicForm, TheFormsOwnControlsTakeTheLookAndThoseOnPagesOnlyGridsAndLabels)
{
    QWidget form;
    auto *enter = new QPushButton(QStringLiteral("입력 확인"), &form);
    auto *print = new QPushButton(QStringLiteral("인 쇄"), &form);
    print->setProperty(vmz::ui::kPictureProperty, QStringLiteral("own/print.bmp"));
    auto *offPage = new QLineEdit(&form);
    auto *note = new QTextEdit(&form);  // an edit box keeps its look
    auto *logo = new QLabel(&form);
    logo->setProperty(vmz::ui::kPictureProperty, QStringLiteral("c:/x/maker_logo.bmp"));
    auto *tabs = new QTabWidget(&form);
    QList<QLabel *> pageLabels;
    QLineEdit *onPage = nullptr;
    QPushButton *pageButton = nullptr;
    QTableView *pageGrid = nullptr;
    QStandardItemModel model(2, 2);
    for (int i = 1; i <= 10; ++i) {
        auto *page = new QWidget;
        pageLabels << new QLabel(QStringLiteral("설명"), page);
        if (i == 1) {
            onPage = new QLineEdit(page);
            pageButton = new QPushButton(QStringLiteral("저장"), page);
            pageGrid = new QTableView(page);
            pageGrid->setModel(&model);
        }
        tabs->addTab(page, QStringLiteral("Page%1").arg(i));
    }
    // A label nested in a container other than a page keeps its font.
    auto *box = new QWidget(&form);
    auto *nested = new QLabel(QStringLiteral("안쪽"), box);
    const QString formFamily = form.font().family();
    ASSERT_NE(formFamily, QStringLiteral("Arial"));
    const int pointSize = enter->font().pointSize();

    vmz::ui::text_backcol(&form);

    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_TRUE(isArial(enter));
    EXPECT_EQ(enter->font().pointSize(), pointSize);
    EXPECT_EQ(enter->property(vmz::ui::kPictureProperty).toString(), QStringLiteral("bmpico/app1.ico"));
    EXPECT_FALSE(enter->icon().isNull());  // a stand-in: the file is missing
    EXPECT_TRUE(isArial(print));
    EXPECT_EQ(print->property(vmz::ui::kPictureProperty).toString(), QStringLiteral("own/print.bmp"));
    EXPECT_TRUE(print->icon().isNull());
    EXPECT_EQ(logo->property(vmz::ui::kPictureProperty).toString(), QStringLiteral("bmpico/maker_logo.gif"));
    EXPECT_FALSE(logo->pixmap().isNull());

    EXPECT_TRUE(isArial(offPage));
    EXPECT_TRUE(offPage->styleSheet().contains(QStringLiteral("rgb(255, 255, 255)")));
    EXPECT_TRUE(offPage->styleSheet().contains(QStringLiteral("rgb(64, 128, 128)")));
    EXPECT_EQ(note->font().family(), formFamily);
    EXPECT_TRUE(note->styleSheet().isEmpty());

    EXPECT_TRUE(isArial(tabs->tabBar()));
    EXPECT_TRUE(isArial(pageGrid));
    EXPECT_TRUE(isArial(pageGrid->horizontalHeader()));
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(isArial(pageLabels[i])) << "page " << i + 1;
    EXPECT_EQ(pageLabels[9]->font().family(), formFamily);  // page 10 lies beyond the styling
    EXPECT_TRUE(onPage->styleSheet().isEmpty());
    EXPECT_EQ(onPage->font().family(), formFamily);
    EXPECT_EQ(pageButton->font().family(), formFamily);
    EXPECT_TRUE(pageButton->icon().isNull());
    EXPECT_EQ(nested->font().family(), formFamily);
}

}  // namespace
