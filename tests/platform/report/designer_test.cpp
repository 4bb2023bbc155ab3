#include "platform/report/LayoutDesigner.h"
#include "report_test_util.h"
#include "test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace vmz::report;
using namespace vmz::report::testing;

namespace {

int recordWithExpr(const Layout &layout, const QString &expr)
{
    for (int i = 0; i < static_cast<int>(layout.records.size()); ++i)
        if (layout.records[i].expr == expr)
            return i;
    return -1;
}

void mouse(QWidget *w, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void drag(QWidget *w, const QPoint &from, const QPoint &to)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

class DesignerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.file(QStringLiteral("GRADE5.json"));
        ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("certificate.json")), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(designer.openLayout(path));
        designer.resize(1200, 900);
        designer.show();
        canvas = designer.canvas();
    }

    template <typename T>
    T *child(const char *name)
    {
        auto *w = designer.findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // The widget point at the middle of a record.
    QPoint middleOf(int index) const
    {
        const Record &r = designer.layoutModel().records[index];
        return canvas->toWidget(r.hpos + r.width / 2, r.vpos + r.height / 2);
    }

    vmz::test::TempFolder dir;
    QString path;
    LayoutDesigner designer;
    DesignCanvas *canvas = nullptr;
};

}  // namespace

// Select an object with the mouse, edit it in the panel, drag it, save, reload.
TEST_F(DesignerTest, EditsMadeWithMouseAndPanelAreSaved)
{
    const Layout original = designer.layoutModel();
    const int index = recordWithExpr(original, QStringLiteral("p_docu"));
    ASSERT_GE(index, 0);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, middleOf(index));
    ASSERT_EQ(designer.selectedRecord(), index);
    EXPECT_EQ(child<QLabel>("kindLabel")->text(), QStringLiteral("필드"));
    auto *expr = child<QLineEdit>("exprEdit");
    EXPECT_EQ(expr->text(), QStringLiteral("p_docu"));
    EXPECT_FALSE(designer.isModified()); // selecting and filling the panel is not an edit

    expr->setText(QStringLiteral("ddocuno"));
    emit expr->editingFinished();
    child<QLineEdit>("fontEdit")->setText(QStringLiteral("NanumMyeongjo"));
    emit child<QLineEdit>("fontEdit")->editingFinished();
    child<QDoubleSpinBox>("fontSizeSpin")->setValue(12);
    child<QCheckBox>("boldCheck")->setChecked(true);
    child<QSpinBox>("decimalsSpin")->setValue(2);
    child<QLineEdit>("printWhenNameEdit")->setText(QStringLiteral("결재칸수"));
    child<QLineEdit>("printWhenValueEdit")->setText(QStringLiteral("3"));
    emit child<QLineEdit>("printWhenValueEdit")->editingFinished();
    EXPECT_TRUE(designer.isModified());

    // Drag by 1000 units right and 500 down (rounded to what a pixel holds).
    const QPoint from = middleOf(index);
    const QPoint to = from + canvas->toWidget(1000, 500);
    drag(canvas, from, to);
    const Record moved = designer.layoutModel().records[index];
    const QPoint delta = canvas->toUnits(to) - canvas->toUnits(from);
    EXPECT_EQ(moved.hpos, original.records[index].hpos + delta.x());
    EXPECT_EQ(moved.vpos, original.records[index].vpos + delta.y());
    EXPECT_EQ(child<QSpinBox>("hposSpin")->value(), moved.hpos); // the panel follows the mouse

    // Resize from the bottom-right corner.
    const QPoint corner = canvas->toWidget(moved.hpos + moved.width, moved.vpos + moved.height);
    drag(canvas, corner, corner + canvas->toWidget(2000, 400));
    const Record resized = designer.layoutModel().records[index];
    EXPECT_GT(resized.width, moved.width + 1500);
    EXPECT_GT(resized.height, moved.height + 200);
    EXPECT_EQ(resized.hpos, moved.hpos);

    QTest::mouseClick(child<QPushButton>("saveButton"), Qt::LeftButton);
    EXPECT_FALSE(designer.isModified());

    const Layout saved = loadLayout(path);
    ASSERT_EQ(saved.records.size(), original.records.size());
    for (int i = 0; i < static_cast<int>(saved.records.size()); ++i) {
        if (i != index) {
            EXPECT_TRUE(saved.records[i] == original.records[i]) << "record " << i;
            continue;
        }
        const Record &r = saved.records[i];
        EXPECT_EQ(r.expr, QStringLiteral("ddocuno"));
        EXPECT_EQ(r.font, QStringLiteral("NanumMyeongjo"));
        EXPECT_EQ(r.fontSize, 12);
        EXPECT_TRUE(r.bold);
        EXPECT_EQ(r.format.decimals, 2);
        EXPECT_EQ(r.printWhen, (PrintWhen{QStringLiteral("결재칸수"), QStringLiteral("3")}));
        EXPECT_TRUE(r == resized);
    }

    LayoutDesigner again;
    ASSERT_TRUE(again.openLayout(path));
    again.selectRecord(index);
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("exprEdit"))->text(), QStringLiteral("ddocuno"));
}

TEST_F(DesignerTest, ObjectsAreAddedAndDeleted)
{
    const std::size_t before = designer.layoutModel().records.size();
    QTest::mouseClick(child<QPushButton>("addFieldButton"), Qt::LeftButton);
    ASSERT_EQ(designer.layoutModel().records.size(), before + 1);
    const int added = designer.selectedRecord();
    EXPECT_EQ(added, static_cast<int>(before));
    EXPECT_EQ(designer.layoutModel().records[added].objtype, kField);
    auto *expr = child<QLineEdit>("exprEdit");
    expr->setText(QStringLiteral("ptot"));
    emit expr->editingFinished();

    // Delete the title label, chosen with the mouse, by the Delete key.
    const int title = recordWithExpr(designer.layoutModel(), QStringLiteral("잔골재 체가름 시험 성적서"));
    ASSERT_GE(title, 0);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, middleOf(title));
    ASSERT_EQ(designer.selectedRecord(), title);
    QTest::keyClick(canvas, Qt::Key_Delete);
    ASSERT_EQ(designer.layoutModel().records.size(), before);

    ASSERT_TRUE(designer.saveLayout());
    const Layout saved = loadLayout(path);
    EXPECT_EQ(recordWithExpr(saved, QStringLiteral("잔골재 체가름 시험 성적서")), -1);
    EXPECT_EQ(saved.records.back().expr, QStringLiteral("ptot"));
    EXPECT_EQ(saved.records.back().objtype, kField);
}

// A click where there is no object selects the band; its height is edited in the panel, and the
// settings record is never deleted.
TEST_F(DesignerTest, BandsAreSelectedWhereNoObjectIs)
{
    const Layout &l = designer.layoutModel();
    int detail = -1;
    for (int i = 0; i < static_cast<int>(l.records.size()); ++i)
        if (l.records[i].isBand() && l.records[i].objcode == kDetail)
            detail = i;
    ASSERT_GE(detail, 0);
    // Detail band spans 13400..14400; its fields start at hpos 2000, so x = 500 is empty.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, canvas->toWidget(500, 14300));
    ASSERT_EQ(designer.selectedRecord(), detail);
    EXPECT_EQ(child<QLabel>("kindLabel")->text(), QStringLiteral("본문"));
    EXPECT_FALSE(child<QSpinBox>("hposSpin")->isEnabled());
    child<QSpinBox>("heightSpin")->setValue(1200);
    EXPECT_EQ(designer.layoutModel().records[detail].height, 1200);

    designer.selectRecord(0);
    designer.deleteSelected();
    EXPECT_EQ(designer.layoutModel().records[0].objtype, kSettings);
}

TEST(LayoutDesignerOpen, MissingLayoutStartsANewOneSavedUnderItsName)
{
    vmz::test::TempFolder dir;
    LayoutDesigner designer;
    const QString path = dir.file(QStringLiteral("NEWTYPE.json"));
    ASSERT_TRUE(designer.openLayout(path));
    designer.addObject(kLabel);
    ASSERT_TRUE(designer.saveLayout());
    const Layout saved = loadLayout(path);
    EXPECT_EQ(saved.records.size(), Layout::blank().records.size() + 1);
}
