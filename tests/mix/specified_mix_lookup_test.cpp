// The lookup form 원재료조회: its series in the grid, typed cells, ticks, captions, the line
// choice and the specification print.
#include "specified_mix_fixture.h"

namespace vmz::test {
namespace {

TEST_F(SpecifiedMixForms, LookupShowsItsSeriesWithTickColumnTitleAndOrders)
{
    rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 27}, {"slmp", 150}},
                     {{"msx", "1"}, {"code", 2}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}, {"gol4", 1}},
                     {{"msx", "001"}, {"code", 3}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 80}},
                     {{"msx", "002"}, {"code", 9}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 80}}});
    open();
    EXPECT_EQ(form->titleText(), "시방배합재료량 조회");
    EXPECT_EQ(form->windowTitle(), "시방배합조회");
    EXPECT_EQ(child<QLabel>("배합명")->text(), "배합종류:001번, 배합명:보통");
    EXPECT_EQ(model()->columnCount(), 32);
    EXPECT_EQ(model()->headerData(31, Qt::Horizontal, Qt::DisplayRole).toString(), "수/자동");
    EXPECT_EQ(model()->headerData(14, Qt::Horizontal, Qt::DisplayRole).toString(), "C1");
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(model()->flags(model()->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));  // manual row

    child<QCheckBox>("규격순")->click();
    EXPECT_FALSE(child<QCheckBox>("코드순")->isChecked());
    EXPECT_EQ(codes(), (QStringList{"3", "2", "1"}));  // 24 before 27, slump 80 before 150
    child<QCheckBox>("코드순")->click();
    EXPECT_FALSE(child<QCheckBox>("규격순")->isChecked());
    EXPECT_EQ(codes(), (QStringList{"1", "2", "3"}));

    auto *list = child<QComboBox>("배합종류선택");
    ASSERT_EQ(list->count(), 2);
    list->setCurrentIndex(1);
    emit list->activated(1);
    EXPECT_EQ(pv().mmsx.text(), "002");
    EXPECT_EQ(codes(), QStringList{"9"});
}

TEST_F(SpecifiedMixForms, AddTakesTheNextCodeOfTheSeriesAndDeleteIsImmediate)
{
    mixes("001", {3, 12, 7});
    mixes("002", {40});
    open();
    click("규격추가");
    EXPECT_EQ(prompts->asked.last(), "데이타를 추가 합니까?");
    EXPECT_EQ(prompts->titles.last(), "추가 확인");  // titled by the act it asks about, not by closing
    EXPECT_EQ(storedMixes("msx, code").last(), (QVariantList{"001", 13}));
    EXPECT_EQ(child<QLineEdit>("코드찾기")->text(), "13");

    prompts->answers = {false};
    click("규격추가");
    EXPECT_EQ(storedMixes("code").size(), 4);

    // Deleting the last row: no question, the new last row current.
    const int asked = int(prompts->asked.size());
    click("규격삭제");
    EXPECT_EQ(prompts->asked.size(), asked);
    EXPECT_EQ(storedMixes("code").size(), 3);
    EXPECT_EQ(child<QLineEdit>("코드찾기")->text(), "12");

    // An empty series starts at code 1 with its three digits.
    rows("MDATA", {{{"msx", "5"}, {"mname", "새"}}});
    pv().mmsx = "5";
    form.reset();
    open();
    click("규격추가");
    EXPECT_EQ(storedMixes("msx, code", 5), (QList<QVariantList>{{"005", 1}}));
}

TEST_F(SpecifiedMixForms, FindFlagAndUnitMass)
{
    mixes("001", {1, 2}, {{"g25", 800}, {"sand", 900}, {"cement", 300}, {"water", 170}, {"water3", 20}, {"adm", 3.0}});
    rows("MDESIGN", {{{"msx", "001"}, {"code", 3}, {"gol4", 1}}});
    open();
    auto *code = child<QLineEdit>("코드찾기");
    code->setText("3");
    leave(code);
    EXPECT_EQ(child<QLineEdit>("수동자동표시")->text(), "1");
    EXPECT_EQ(child<QComboBox>("수동자동")->currentText(), "1:수동입력");  // follows the row
    // Leaving the list unchanged writes the row's own flag: the manual row stays manual.
    leave(child<QComboBox>("수동자동"));
    EXPECT_EQ(storedMixes("gol4").last().first().toInt(), 1);
    child<QComboBox>("수동자동")->setCurrentIndex(0);
    leave(child<QComboBox>("수동자동"));
    EXPECT_EQ(storedMixes("gol4").last().first().toInt(), 0);

    click("중량계산");
    EXPECT_EQ(prompts->told.last(), "단위중량 재계산 완료");
    EXPECT_EQ(storedMixes("utw").first().first().toDouble(), 2170);  // water3 and adm left out
    click("중량계산_숨김");
    EXPECT_EQ(storedMixes("utw").first().first().toDouble(), 2173);

    // A sand by mass keeps its decimals, the sum is stored unrounded, the grid shows both
    // at one decimal, and a cell's editor left unchanged writes back what was stored.
    rows("MDESIGN", {{{"msx", "001"}, {"code", 4}, {"sand", 397.9625}, {"sand2", 265.043025}, {"g25", 1000},
                      {"cement", 330}, {"water", 170.74}, {"water2", 43}}});
    form.reset();
    open();
    click("중량계산");
    EXPECT_EQ(storedMixes("sand, utw").last(), (QVariantList{397.9625, 2206.745525}));
    const int row = int(codes().indexOf("4"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(row, "S1"), "398.0");
    EXPECT_EQ(cell(row, "S2"), "265.0");
    EXPECT_EQ(cell(row, "단위중량"), "2206.7");
    const QModelIndex sand = model()->index(row, column("S1"));
    EXPECT_TRUE(model()->setData(sand, sand.data(Qt::EditRole), Qt::EditRole));
    session().slot(50).commit();
    EXPECT_EQ(storedMixes("sand").last().first().toDouble(), 397.9625);

    pv().mmsx = "002";
    form.reset();
    open();
    click("중량계산");
    EXPECT_EQ(prompts->told.last(), "계산할 배합이 없습니다.");
}

// The user types into cells of the lookup grid and presses Enter: a sign, letters or a strength
// beyond the strength bands' 99.9 are refused with a message naming the column, nothing stored;
// after a save the columns stand where they stood, so the next cell typed is the one aimed at.
TEST_F(SpecifiedMixForms, TypedCellsAreCheckedAndTheColumnsStayAfterASave)
{
    mixes("001", {1, 2}, {{"g25", 1000}, {"sand", 800}, {"cement", 350}, {"water", 170}, {"adm", 1.75}});
    open();
    QTableView *grid = form->grid();
    const auto typeCell = [&](int row, const QString &header, const QString &text) {
        const QModelIndex at = model()->index(row, column(header));
        grid->setFocus();
        grid->setCurrentIndex(at);
        grid->edit(at);
        // The editor of an earlier cell waits for its deferred deletion.
        QWidget *editor = nullptr;
        for (QWidget *w : grid->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                editor = w;
        ASSERT_TRUE(editor) << header.toStdString();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto committed = [&](const QString &field) {
        session().slot(50).commit();
        return storedMixes(field).first().first().toDouble();
    };
    for (const auto &[header, field, typed] :
         {std::tuple{"G1", "g25", "-5"}, {"G1", "g25", "1o00"}, {"S1", "sand", "abc"}, {"강도", "hcgd", "1010"},
          {"강도", "hcgd", "100"}, {"WC", "wc", "-48"}}) {
        SCOPED_TRACE(typed);
        prompter.told.clear();
        const double before = committed(QString::fromUtf8(field));
        typeCell(0, QString::fromUtf8(header), QString::fromUtf8(typed));
        EXPECT_EQ(committed(QString::fromUtf8(field)), before);
        ASSERT_EQ(prompter.told.size(), 1);
        EXPECT_TRUE(prompter.told.first().startsWith(QStringLiteral("CODE 1 ") + QString::fromUtf8(header) + u':'))
            << prompter.told.first().toStdString();
    }
    prompter.told.clear();
    typeCell(0, "강도", "27");
    typeCell(0, "G1", "1010");
    EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(u'|').toStdString();
    EXPECT_EQ(committed("hcgd"), 27);
    EXPECT_EQ(committed("g25"), 1010);

    // The user has widened G1 and scrolled right; a save re-reads the grid.
    grid->setColumnWidth(column("G1"), 90);
    grid->horizontalScrollBar()->setValue(2);
    ASSERT_GE(grid->columnViewportPosition(column("G1")), 0) << "G1 in sight";
    const int g1At = grid->columnViewportPosition(column("G1"));
    const int scrolled = grid->horizontalScrollBar()->value();
    click("규격저장");
    EXPECT_EQ(grid->columnWidth(column("G1")), 90);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), scrolled);
    EXPECT_EQ(grid->columnViewportPosition(column("G1")), g1At);
    EXPECT_EQ(grid->currentIndex().column(), column("G1"));
}

TEST_F(SpecifiedMixForms, AnUnsavedCellWaitsForTheNextCommitAndOpeningAddsNoTickColumn)
{
    mixes("001", {1});
    ASSERT_FALSE(session().slot(50).hasField(u"chk"));
    open();
    EXPECT_FALSE(session().slot(50).hasField(u"chk"));
    ASSERT_TRUE(model()->setData(model()->index(0, column("G1")), 555, Qt::EditRole));
    prompts->answers = {false};
    click("규격저장");
    EXPECT_EQ(prompts->asked.last(), "데이타를 저장 합니까?");
    EXPECT_EQ(prompts->titles.last(), "저장 확인");
    EXPECT_EQ(storedMixes("g25").first().first().toDouble(), 0);
    form->close();
    EXPECT_EQ(storedMixes("g25").first().first().toDouble(), 555);
}

TEST_F(SpecifiedMixForms, TicksAreSharedAndEveryRebuildClearsThem)
{
    mixes("001", {1, 2, 3});
    open();
    tick(0);
    tick(2);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{1}, {0}, {1}}));  // committed at once
    // Another workstation ticks a row of the same series: one rebuild clears every tick.
    {
        store::Cursor other(session().databasePtr(tables::kMixDb), "MDESIGN");
        other.setFilter("code = 2");
        other.first();
        other.setValue(u"chk", true);
    }
    emit child<QComboBox>("배합종류선택")->activated(0);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));

    // The header of the tick column ticks the whole series, then clears it.
    model()->headerData(0, Qt::Horizontal);
    emit form->grid()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{1}, {1}, {1}}));
    emit form->grid()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}, {0}}));
}

// The buttons' captions and tooltips as the users know them, hidden buttons included.
TEST_F(SpecifiedMixForms, ButtonsCarryTheirCaptionsAndTooltips)
{
    struct Case {
        SpecifiedMixForm::Variant variant;
        const char *name;
        const char *caption;
        const char *tip;
    };
    using V = SpecifiedMixForm::Variant;
    const Case cases[] = {
        {V::Lookup, "일괄삭제_숨김", "일괄삭제", "현재 배합을 전체 삭제합니다."},
        {V::Lookup, "중량계산_숨김", "중량계산", "중량을 재계산합니다"},
        {V::Lookup, "출하전송_숨김", "출하전송", "현재 배합 전체를 판넬로 보냅니다"},
        {V::Lookup, "판넬전송_숨김", "판넬전송", "현재 배합 전체를 판넬로 보냅니다"},
        {V::Lookup, "배합복사_숨김", "배합복사", "중량을 재계산합니다"},
        {V::Lookup, "일괄저장", "일괄저장", "케스트린 배합 1~15를 현재 배햅으로 일괄저장합니다"},
        {V::Lookup, "P:규격인쇄_숨김", "P:규격인쇄", ""},
        {V::Lookup, "배합복사_버튼", "배합복사", ""},
        {V::Browser, "규격추가", "A:규격추가", "시방배합에 규격을 추가 합니다"},
        {V::Browser, "규격삭제", "D:규격삭제", "규격을 삭제 합니다"},
        {V::Browser, "규격저장", "S:규격저장", "재료량을 저장 합니다"},
        {V::Browser, "메인화면규격입력", "메인화면규격입력", "이화면을 띄운 작업화면에 규격코드,규격명을 입력 합니다"},
    };
    for (V variant : {V::Lookup, V::Browser}) {
        open(variant);
        for (const Case &c : cases) {
            if (c.variant != variant)
                continue;
            auto *b = form->findChild<QPushButton *>(QString::fromUtf8(c.name));
            ASSERT_TRUE(b) << c.name;
            EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip)) << c.name;
        }
        form->close();
    }
}

TEST_F(SpecifiedMixForms, MainTxtShowsTheLineChoiceAndClosingClearsTheTicks)
{
    mixes("001", {1, 2});
    mixes("002", {1});
    {
        QFile marker(folder.file("main.txt"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    const QString panelFile = panelOfLine(2);
    open();
    EXPECT_FALSE(child("op")->isHidden());
    EXPECT_TRUE(prompts->told.isEmpty());  // the note is for test mode only
    child<QRadioButton>("2호기")->click();
    tick(1);
    click("판넬전송_숨김");
    EXPECT_EQ(prompts->asked.last(), "2번 판넬로 001번 배합을 전송합니다.(   1개)");
    EXPECT_EQ(child<QLabel>("ribbonlabel5")->text(), "2호기 완료");
    EXPECT_EQ(pv().v_bp.integer(), 2);
    {
        OdbcPeer panel(panelFile);
        EXPECT_EQ(panel.rows("SELECT Na FROM B").value(0)["Na"].toString(), "25-24.0-150");
    }

    tick(0);
    // Another workstation ticks a mix of series 002 meanwhile; closing clears that tick too.
    {
        store::Cursor other(session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        other.setFilter(QStringLiteral("msx = '002'"));
        ASSERT_TRUE(other.first());
        other.setValue(u"chk", true);
    }
    ASSERT_EQ(storedMixes("chk", 2), (QList<QVariantList>{{1}}));
    form->close();
    EXPECT_EQ(storedMixes("chk"), (QList<QVariantList>{{0}, {0}}));
    EXPECT_EQ(storedMixes("chk", 2), (QList<QVariantList>{{0}}));
    EXPECT_TRUE(pv().finame.text().isEmpty());
}

TEST_F(SpecifiedMixForms, SpecificationPrintLoadsTheSeriesAndOpensTheMixPrintDialog)
{
    mixes("002", {1});
    printing::registerSpecialPrintDialogs();
    open();
    auto *list = child<QComboBox>("배합종류선택");
    list->setCurrentIndex(1);  // chosen in the list, not yet shown
    click("P:규격인쇄_숨김");
    EXPECT_EQ(pv().mmsx.text(), "002");
    EXPECT_EQ(pv().finame.text(), "원재료조회");
    QWidget *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "인쇄_시방")
            dialog = w;
    ASSERT_TRUE(dialog);
    dialog->close();
}

}  // namespace
}  // namespace vmz::test
