// The print dialog's page settings and source layout, and what the settings row keeps.
#include "print_dialog_fixture.h"

namespace print_dialog_tests {

// The steps build on one another inside one dialog: the ink-jet step sets the margin that the
// footer arithmetic later subtracts, so dropping or moving a step changes the numbers expected
// after it.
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
    // storedSeo reads the saved row by SQL while the dialog is still open, so the step must
    // already be written and not just buffered.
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
    EXPECT_EQ(seo().number(u"t1_margin"), 8000);
    EXPECT_EQ(dotBox->text(), QStringLiteral("8000"));
    EXPECT_EQ(pv().top_margin.integer(), 8000);
    // The difference of the two margins is added to the old height: 4000 + (8000 - 1000) = 11000,
    // the 1000 being the ink-jet margin stepped above.
    EXPECT_EQ(footer->text(), QStringLiteral("11000"));
    EXPECT_EQ(text::trimRight(seo().text(u"prtname")), QStringLiteral("11000"));
    dot->click();  // already dot matrix: no drift
    // A plain check box would untick on the second click. Here the two boxes act as a choice of
    // one, so the dot box stays ticked.
    EXPECT_TRUE(dot->isChecked());
    EXPECT_EQ(footer->text(), QStringLiteral("11000"));

    // The dot margin typed under "위여백조정" moves the print.
    typeInto(dotBox, QStringLiteral("7000"));
    // A typed margin changes t1_margin and top_margin but leaves the footer alone; the reopened
    // dialog below still shows 11000.
    EXPECT_EQ(seo().number(u"t1_margin"), 7000);
    EXPECT_EQ(pv().top_margin.integer(), 7000);

    // The left margin goes into prtmodel as five characters.
    typeInto(in<QLineEdit>(d, "좌우여백"), QStringLiteral("-300"));
    // "-300" has four characters, so one leading space fills the fifth.
    EXPECT_EQ(seo().text(u"prtmodel"), QStringLiteral(" -300"));
    EXPECT_EQ(pv().hor_margin.integer(), -300);
    // Values that do not fit five characters are refused.
    typeInto(footer, QStringLiteral("123456"));
    // The six-digit height is dropped and the box returns to the last accepted one.
    EXPECT_EQ(footer->text(), QStringLiteral("11000"));
    ASSERT_FALSE(prompter.told.isEmpty());
    EXPECT_TRUE(prompter.told.last().contains(QStringLiteral("99999")));

    d.close();
    // pressPrint deletes the closed dialog before it opens a new one, so d must not be used from
    // here on.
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
    // The bytes are read before the dialog opens, so a later comparison catches a rewrite of the
    // source by the dialog or by the print.
    const QByteArray before = source.readAll();
    source.close();

    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "PDF저장")->setChecked(false);
    in<QCheckBox>(d, "도트")->click();
    // The dot click has raised the footer from 4000 to 12000; two steps of 1000 bring it to 10000.
    step(d, "아래여백스핀", Qt::Key_Down);
    step(d, "아래여백스핀", Qt::Key_Down);
    // After the switch to dot matrix this box is no longer on the margin line, yet its value still
    // moves the records of the working layout by 2000.
    typeInto(in<QLineEdit>(d, "잉크젯여백"), QStringLiteral("2000"));
    output.printer = QStringLiteral("없는프린터");
    click(d, "프린터변경");
    click(d, "인쇄");
    ASSERT_EQ(output.runs.size(), 1u);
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
    // The printer name is held outside the fixture, so it is emptied again or later tests would
    // start with this one.
    report::setCurrentPrinterName(QString());
    QSettings ini(shell::installationFile(program.folder.path()), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("printer/name")).toString(), QStringLiteral("없는프린터"));
    EXPECT_EQ(QFile::permissions(shell::installationFile(program.folder.path()))
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions()) << "the settings file holds a password";
}


TEST_F(PrintDialogTest, AStyleWithoutTheLayoutIsRefusedAndBlocksBothButtons)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print_k"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "PDF저장")->setChecked(false);
    // The layout exists in print_k alone, so the dialog opens on style 3 by itself.
    EXPECT_TRUE(in<QRadioButton>(d, "인쇄양식3")->isChecked());
    EXPECT_EQ(pv().인쇄양식.integer(), 3);
    EXPECT_EQ(pv().foldername.text(), QStringLiteral("print_k"));

    click(d, "인쇄양식1");
    EXPECT_EQ(prompter.told.value(0), QStringLiteral("1번 양식에는 해당 인쇄양식이 없습니다!"));
    // A refused style leaves two states apart: the radio button shows 1 while the global style
    // stays 3. With print_ok at 0 neither button starts a run.
    EXPECT_EQ(pv().print_ok.integer(), 0);
    EXPECT_EQ(pv().인쇄양식.integer(), 3) << "the style stays";
    EXPECT_TRUE(in<QRadioButton>(d, "인쇄양식1")->isChecked());
    click(d, "인쇄");
    click(d, "미리보기");
    EXPECT_TRUE(output.runs.empty());

    click(d, "인쇄양식3");
    EXPECT_EQ(pv().print_ok.integer(), 1);
    click(d, "인쇄");
    click(d, "미리보기");
    ASSERT_EQ(output.runs.size(), 2u);
    EXPECT_EQ(output.runs[0].request.prtView, kPrinter);
    EXPECT_EQ(output.runs[1].request.prtView, kPreview);
}


TEST_F(PrintDialogTest, TheQuickPrintTakesTheFooterHeightTheDialogKeptForTheType)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    auto *quick = form->findChild<QPushButton *>(QStringLiteral("Qprint"));
    quick->click();
    ASSERT_EQ(output.runs.size(), 1u);
    // No dialog has been opened yet, so the quick print uses the layout's own height.
    EXPECT_EQ(report::Layout::load(workingLayoutPath())->pageFooterHeight(), 4000);

    PrintDialog &d = pressPrint();
    step(d, "아래여백스핀", Qt::Key_Up);
    d.close();
    quick->click();
    ASSERT_EQ(output.runs.size(), 2u);
    // One step up stored 4000 + 1000 = 5000, and the quick print reads it without a dialog. The
    // source layout keeps 4000.
    EXPECT_EQ(report::Layout::load(workingLayoutPath())->pageFooterHeight(), 5000);
    EXPECT_EQ(report::Layout::load(program.folder.file(QStringLiteral("print/WASH.json")))->pageFooterHeight(), 4000);
}


namespace {

// The program ending with the dialog open: the dialog goes with its form, keeps the settings
// and leaves no picker working on the form that is gone.
TEST_F(PrintDialogTest, ADialogDestroyedWithItsFormStillKeepsTheSettings)
{
    openForm(QStringLiteral("CMPT"), {QStringLiteral("2016010101")}, {C("nap_code", 4), C("nap", 40)});
    layout(QStringLiteral("print"), QStringLiteral("CMPT"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "도트")->click();
    // With the focus in the customer box, its picker is in use at the moment the form goes.
    in<QLineEdit>(d, "납품처")->setFocus();
    // Nothing calls close() here: the dialog is destroyed as a child of the form, so the settings
    // must be saved on that path too. d is dangling afterwards.
    form.reset();
    EXPECT_EQ(storedSeo(QStringLiteral("CMPT"), "prt_type").toInt(), 1);
    EXPECT_TRUE(prompter.told.isEmpty());
}

}  // namespace

}  // namespace print_dialog_tests
