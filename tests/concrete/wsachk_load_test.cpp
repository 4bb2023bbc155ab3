// The site water-cement analysis `wsachk`: a load's set, weighed, actual and error boxes and
// its stored errors and W/C, the load without volume, the strength boxes' save, a renumbered
// document, the document grid's tick and a click on the form's surface.
#include "wsachk_fixture.h"

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

TEST_F(WsachkFormTest, ALoadShowsItsQuantitiesErrorsAndWaterCementRatio)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    // By slump: q = 3 × 0.012 × 150/1.05 = 5.143 moves from the sand to the water.
    EXPECT_EQ(shown(f, "si6"), "400");
    EXPECT_EQ(shown(f, "ge6"), "396");
    EXPECT_EQ(shown(f, "at6"), "396");
    EXPECT_EQ(shown(f, "er6"), "4");
    EXPECT_EQ(shown(f, "ep6"), "1.00");
    EXPECT_EQ(shown(f, "ge7"), "0");  // merged into C1
    EXPECT_EQ(shown(f, "at3"), "795");
    EXPECT_EQ(shown(f, "at9"), "155.1");
    EXPECT_EQ(shown(f, "er9"), "5");
    EXPECT_EQ(shown(f, "siwc"), "40.0");
    EXPECT_EQ(shown(f, "슬럼프"), "180");
    EXPECT_EQ(stored("PA6"), QVariantList{1.0});
    EXPECT_EQ(stored("wc1"), QVariantList{39.2});  // 155.143 / 396

    // By surface moisture: q = 800 × (6 − 5) / 100 = 8.
    f.findChild<QRadioButton *>(QStringLiteral("op2"))->click();
    EXPECT_EQ(shown(f, "at3"), "792");
    EXPECT_EQ(stored("wc1"), QVariantList{39.9});  // 158 / 396

    // A weighed box is the plant's: a value typed over it shows the weighed value again; a
    // negative one is refused in its box.
    fx.type(f, QStringLiteral("ge6"), QStringLiteral("500"));
    EXPECT_EQ(shown(f, "ge6"), "396");
    fx.prompter.messages.clear();
    fx.type(f, QStringLiteral("ge6"), QStringLiteral("-5"));
    EXPECT_EQ(fx.prompter.messages.size(), 1);
    EXPECT_EQ(stored("su6"), QVariantList{296.0});
}

TEST_F(WsachkFormTest, ALoadWithoutMeasuredSlumpKeepsItsWater)
{
    QVariantMap unmeasured = load("2026122601");
    unmeasured["sl"] = 0;
    fx.addRows(QStringLiteral("WSACHK"), {unmeasured});
    WsachkForm &f = open();
    f.findChild<QRadioButton *>(QStringLiteral("op2"))->click();
    f.findChild<QRadioButton *>(QStringLiteral("op1"))->click();
    EXPECT_EQ(shown(f, "at3"), "800");
    EXPECT_EQ(shown(f, "at9"), "150.0");
    EXPECT_EQ(stored("PA3"), QVariantList{-2.56});  // (780 − 800) / 780
    EXPECT_EQ(stored("PA9"), QVariantList{6.25});   // (160 − 150) / 160
    EXPECT_EQ(stored("wc1"), QVariantList{37.9});   // 150 / 396
}

TEST_F(WsachkFormTest, ALoadWithoutVolumeIsNeitherComputedNorSaved)
{
    QVariantMap empty = load("2026122601");
    empty["m3"] = 0;
    fx.addRows(QStringLiteral("WSACHK"), {empty});
    WsachkForm &f = open();
    EXPECT_TRUE(fx.prompter.messages.contains(QStringLiteral("루베량이 없습니다!")));
    EXPECT_EQ(shown(f, "si6"), "");
    fx.type(f, QStringLiteral("Ribbontextbox49"), QStringLiteral("L-7"));
    fx.prompter.messages.clear();
    f.findChild<QRadioButton *>(QStringLiteral("op2"))->click();
    EXPECT_EQ(fx.prompter.messages, QStringList{QStringLiteral("루베량이 없습니다!")});
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("tno")), QStringList{QString()});
    EXPECT_EQ(stored("PA6"), QVariantList{0.0});
    // The volume typed, the load is computed and the pending lot saved with it.
    fx.type(f, QStringLiteral("M3"), QStringLiteral("6"));
    EXPECT_EQ(shown(f, "er6"), "4");
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("tno")), QStringList{QStringLiteral("L-7")});
}

// A load without volume computes nothing: a weighed quantity typed over its box is not kept
// on the screen (the form never stores it), neither before the form is closed nor after it
// is opened again, and the print carries none of it; with the volume typed the load shows,
// and shows again the same when the form is opened again.
TEST_F(WsachkFormTest, ALoadShowsAgainWhatItShowedWhenTheFormIsOpenedAgain)
{
    QVariantMap empty = load("2026122601");
    empty["m3"] = 0;
    fx.addRows(QStringLiteral("WSACHK"), {empty});
    const char *boxes[] = {"M3", "si6", "ge6", "at6", "er6", "ep6", "ge3", "at9", "siwc", "atwc"};
    const auto shownBoxes = [&](WsachkForm &f) {
        QStringList out;
        for (const char *box : boxes)
            out << shown(f, box);
        return out;
    };
    QStringList before;
    {
        WsachkForm &f = open();
        fx.type(f, QStringLiteral("ge6"), QStringLiteral("555"));
        EXPECT_EQ(shown(f, "ge6"), QString());
        EXPECT_EQ(stored("su6"), QVariantList{296.0});
        before = shownBoxes(f);
        f.close();
        fx.form.reset();
    }
    {
        WsachkForm &f = open();
        EXPECT_EQ(shownBoxes(f), before);
        const QString pdf = folder.file(QStringLiteral("wsachk-empty.pdf"));
        PdfOutput output(pdf);
        printDocument(QStringLiteral("2026122601"));
        ASSERT_EQ(output.runs, 1) << output.messages.join(u'\n').toStdString();
        EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("555"))) << pdfText(pdf).toStdString();
        // The volume typed, the load is computed and stored.
        fx.type(f, QStringLiteral("M3"), QStringLiteral("6"));
        EXPECT_EQ(shown(f, "ge6"), QStringLiteral("396"));
        EXPECT_EQ(stored("m3"), QVariantList{6.0});
        before = shownBoxes(f);
        f.close();
        fx.form.reset();
    }
    WsachkForm &f = open();
    EXPECT_EQ(shownBoxes(f), before);
}

// The volume's caption is its unit alone ("㎥"): a refusal names what the box holds.
TEST_F(WsachkFormTest, TheVolumeIsNamedByWhatItHolds)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    const QVariantList before = stored("m3");
    for (const auto &[typed, said] : {std::pair{"-6", "용량(㎥): 음수는 입력할 수 없습니다 (입력한 값 -6)."},
                                      std::pair{"abc", "용량(㎥): 숫자만 입력할 수 있습니다 (입력한 값 abc)."}}) {
        SCOPED_TRACE(typed);
        fx.prompter.messages.clear();
        fx.type(f, QStringLiteral("M3"), QString::fromUtf8(typed));
        EXPECT_EQ(fx.prompter.messages, QStringList{QString::fromUtf8(said)});
        f.s_save();
        EXPECT_EQ(stored("m3"), before);
    }
}

TEST_F(WsachkFormTest, StrengthBoxesStoreTheMeanThroughTheLockedSave)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    // The mean of the specimens typed: 24, then (24 + 30) / 2.
    fx.type(f, QStringLiteral("X1"), QStringLiteral("24"));
    EXPECT_EQ(stored("xave"), QVariantList{24.0});
    fx.type(f, QStringLiteral("X2"), QStringLiteral("30"));
    EXPECT_EQ(stored("xave"), QVariantList{27.0});
    {
        const auto held = fx.holdTestDatabase();
        fx.type(f, QStringLiteral("X3"), QStringLiteral("33"));
        EXPECT_EQ(f.saveState(), documents::SaveState::Waiting);
        EXPECT_EQ(stored("xave"), QVariantList{27.0});
    }
    fx.type(f, QStringLiteral("X1"), QStringLiteral("24"));
    EXPECT_EQ(stored("xave"), QVariantList{29.0});
    EXPECT_EQ(f.saveState(), documents::SaveState::Saved);
}

TEST_F(WsachkFormTest, ARenumberedDocumentIsSavedAtOnceAndThePanelFollowsIt)
{
    QVariantMap a = load("2026122601"), b = load("2026122602");
    b["cdate"] = QDate(2026, 11, 14);
    b["cno"] = "4321";
    fx.addRows(QStringLiteral("WSACHK"), {a, b});
    WsachkForm &f = open();
    auto *dpk1 = f.findChild<documents::DateBox *>(QStringLiteral("Dpk1"));
    // Today at opening (the fixture's 2026-12-26), not the shown document's sampling date; a
    // document chosen in the grid gives it its own.
    EXPECT_EQ(dpk1->dateValue(), f.today());
    f.grid()->selectRow(0);
    EXPECT_EQ(dpk1->dateValue(), QDate(2026, 12, 26));
    f.grid()->selectRow(1);
    EXPECT_EQ(dpk1->dateValue(), QDate(2026, 11, 14));
    EXPECT_EQ(fx.shown(f, QStringLiteral("차번호")), QStringLiteral("4321"));
    // A number another document holds is refused; a free one is saved at once.
    fx.type(f, QStringLiteral("서류번호"), QStringLiteral("2026122601"));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")),
              (QStringList{"2026122601", "2026122602"}));
    fx.type(f, QStringLiteral("서류번호"), QStringLiteral("2026111401"));
    EXPECT_EQ(fx.storedTexts(QStringLiteral("WSACHK"), QStringLiteral("docuno")),
              (QStringList{"2026122601", "2026111401"}));
    EXPECT_TRUE(f.grid()->hasFocus());
}

// The user clicks the tick box of the document grid's row `row`.
void clickTick(QTableView *grid, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.rect = grid->visualRect(grid->model()->index(row, 0));
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect tick = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, tick.center());
}

TEST_F(WsachkFormTest, TheDocumentGridsTickIsStoredThroughTheLockedSave)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601"), load("2026122602")});
    WsachkForm &f = open();
    QTableView *grid = f.grid();
    const auto ticks = [this] {
        QList<bool> out;
        for (const QVariant &v : stored("chk"))
            out << v.toBool();
        return out;
    };
    const auto shownTick = [grid](int row) { return grid->model()->index(row, 0).data(Qt::CheckStateRole).toInt(); };
    auto *notice = f.findChild<QLabel *>(QStringLiteral("저장대기"));
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(grid->model()->columnCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("2026122601"));
    EXPECT_EQ(shownTick(0), Qt::Unchecked);

    clickTick(grid, 1);  // the document shown
    EXPECT_EQ(ticks(), (QList<bool>{false, true}));
    EXPECT_EQ(shownTick(1), Qt::Checked);
    // The tick of another row ticks that document, which is then the one shown.
    clickTick(grid, 0);
    EXPECT_EQ(ticks(), (QList<bool>{true, true}));
    EXPECT_EQ(shown(f, "서류번호"), QStringLiteral("2026122601"));
    EXPECT_TRUE(notice->isHidden());

    // Another workstation holds the lock: the tick waits, told, and goes with the next save.
    {
        const auto held = fx.holdTestDatabase();
        clickTick(grid, 0);
        EXPECT_EQ(f.saveState(), documents::SaveState::Waiting);
        EXPECT_FALSE(notice->isHidden());
        EXPECT_EQ(shownTick(0), Qt::Unchecked);
        EXPECT_EQ(ticks(), (QList<bool>{true, true}));
    }
    f.findChild<QRadioButton *>(QStringLiteral("op1"))->click();
    EXPECT_EQ(f.saveState(), documents::SaveState::Saved);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(ticks(), (QList<bool>{false, true}));
}

// A click on the form's surface marks nothing and opens nothing.
TEST_F(WsachkFormTest, AClickOnTheSurfaceDoesNothing)
{
    fx.addRows(QStringLiteral("WSACHK"), {load("2026122601")});
    WsachkForm &f = open();
    const int children = int(f.findChildren<QWidget *>().size());
    const int windows = int(QApplication::topLevelWidgets().size());
    QWidget *page = f.findChild<QWidget *>(QStringLiteral("Page1"));
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(650, 700));
    EXPECT_EQ(int(f.findChildren<QWidget *>().size()), children);
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windows);
    EXPECT_TRUE(fx.prompter.messages.isEmpty());
}

}  // namespace
