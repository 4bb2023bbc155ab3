// The print dialog's print and preview buttons.
#include "print_dialog_fixture.h"

namespace print_dialog_tests {

// Presses the print and preview buttons and checks what comes out: PDF pages, collected runs,
// driver calls, messages and proposed file names. Most tests write a layout first, since the print
// needs one for the type and style. Where a test needs to see a driver call, the designer or the
// real preview, it swaps a global hook or the report output and puts the old one back at the end.
// Any test added here must do the same, because those hooks outlive the fixture.
TEST_F(PrintDialogTest, ThePrintButtonSendsTheRangeToAPdfFile)
{
    openForm(QStringLiteral("WASH"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("WASH"), QStringLiteral("물씻기 성적서"));
    PrintDialog &d = pressPrint();
    auto *pdf = in<QCheckBox>(d, "PDF저장");
    // The box starts ticked exactly when no printer is installed. It is then set explicitly, so
    // the rest of the test does not depend on the machine.
    EXPECT_EQ(pdf->isChecked(), report::installedPrinters().isEmpty());
    pdf->setChecked(true);
    // The file the scripted chooser answers with; an empty name, as further down, counts as a
    // cancelled choice.
    output.pdfFile = program.folder.file(QStringLiteral("wash.pdf"));
    typeRange(d, QStringLiteral("2016010101"), QStringLiteral("2016010102"));
    click(d, "인쇄");
    ASSERT_EQ(output.suggestions.size(), 1);
    EXPECT_TRUE(output.suggestions.first().contains(QStringLiteral("PdbfFile")));
    const QStringList pages = pdfPages(output.pdfFile);
    // One page for each of the two documents, in ascending order of their numbers.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2016010101")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2016010102")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("물씻기 성적서")));

    // Cancelling the file choice prints nothing.
    output.pdfFile.clear();
    output.runs.clear();
    click(d, "인쇄");
    EXPECT_TRUE(output.runs.empty());

    // The chooser opened in PdbfFile, made for it on a new program folder: the file lands there.
    EXPECT_TRUE(QFileInfo(program.folder.file(QStringLiteral("PdbfFile"))).isDir());

    // A first number holding a path (as the form's current number may) names a plain file,
    // and no folder is made for it.
    in<QComboBox>(d, "몇번부터")->setEditText(QStringLiteral("../뒤/2016010101"));
    click(d, "인쇄");
    // Three proposals by now: the first print, the cancelled one and this one. A cancelled choice
    // has still been offered a name.
    ASSERT_EQ(output.suggestions.size(), 3);
    // The type, an underscore and the number with each slash turned into an underscore, so the
    // dots of the path stay but no longer lead anywhere.
    EXPECT_EQ(QFileInfo(output.suggestions.last()).fileName(), QStringLiteral("WASH_.._뒤_2016010101.pdf"));
    EXPECT_EQ(QFileInfo(output.suggestions.last()).dir().dirName(), QStringLiteral("PdbfFile"));
    // The slashes must not have been taken as folders, either below PdbfFile or one level up
    // beside it.
    EXPECT_FALSE(QFileInfo::exists(program.folder.file(QStringLiteral("PdbfFile/WASH_.."))));
    EXPECT_FALSE(QFileInfo::exists(program.folder.file(QStringLiteral("뒤"))));
}

// A range that holds no document prints nothing, and the status bar says so, to the printer
// and in the preview.
TEST_F(PrintDialogTest, ARangeWithoutDocumentsSaysSo)
{
    openForm(QStringLiteral("WASH"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("WASH"), QStringLiteral("물씻기 성적서"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "PDF저장")->setChecked(true);
    output.pdfFile = program.folder.file(QStringLiteral("none.pdf"));
    for (const char *button : {"인쇄", "미리보기"}) {
        SCOPED_TRACE(button);
        // Cleared on each pass, so that the preview has to post the notice itself and cannot pass
        // on the one left by the print.
        shell::statusNotice(QString());
        output.runs.clear();
        typeRange(d, QStringLiteral("2099010101"), QStringLiteral("2099010102"));
        click(d, button);
        EXPECT_TRUE(output.runs.empty());
        EXPECT_EQ(shell::lastStatusNotice(), QStringLiteral("인쇄할 서류가 없습니다 (서류번호 2099010101 ~ 2099010102)"));
    }
    // A range with documents says nothing of the kind.
    shell::statusNotice(QString());
    // The opposite case: a range that holds a document must produce a run and leave the notice
    // alone.
    typeRange(d, QStringLiteral("2016010101"), QStringLiteral("2016010101"));
    click(d, "미리보기");
    EXPECT_FALSE(output.runs.empty());
    EXPECT_FALSE(shell::lastStatusNotice().startsWith(QStringLiteral("인쇄할 서류가 없습니다")));
}


TEST_F(PrintDialogTest, PrintAndPreviewTakeTheSameFieldMixLayoutAndTheFormKeepsItsType)
{
    QStringList printedAs;
    PrintDrivers &drivers = printDrivers();
    // A copy of all the drivers; the reference above changes the shared set, which later tests use
    // too.
    const PrintDrivers saved = drivers;
    // Records the type name in force at the moment of printing, which the dialog changes for the
    // call and puts back afterwards. The view is 1 for the printer and 2 for the preview.
    drivers.prt_hjb = [&](int view) { printedAs << QStringLiteral("%1 %2").arg(pv().finame.text()).arg(view); };
    const struct {
        // In style 1 the value of h picks the layout: 1 gives HJBHAP3, 2 gives HJBHAP1 and 3 gives
        // HJBHAP2. In style 3 it has no say, and NHJBHAP prints under the name HJBHAP as well.
        const char *type;
        int style;
        int h;
        const char *layout;
    } cases[] = {{"HJBHAP", 1, 1, "HJBHAP3"}, {"HJBHAP", 1, 2, "HJBHAP1"}, {"HJBHAP", 1, 3, "HJBHAP2"},
                 {"HJBHAP", 3, 1, "HJBHAP"},  {"NHJBHAP", 3, 2, "HJBHAP"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.style) + " " + std::to_string(c.h));
        const QString type = QString::fromUtf8(c.type);
        openForm(type, {QStringLiteral("2016010101")});
        layout(styleFolder(c.style), type);
        // Written under this name too, because the NHJBHAP case prints as HJBHAP and not under its
        // own type.
        layout(styleFolder(c.style), QStringLiteral("hjbhap"));
        pv().H_양식 = c.h;
        printedAs.clear();
        PrintDialog &d = pressPrint();
        in<QCheckBox>(d, "PDF저장")->setChecked(false);
        // The dialog opens on style 1, so that case needs no click.
        if (c.style != 1)
            click(d, c.style == 2 ? "인쇄양식2" : "인쇄양식3");
        click(d, "인쇄");
        EXPECT_EQ(pv().finame.text(), type) << "the form's own type again";
        click(d, "미리보기");
        EXPECT_EQ(printedAs, QStringList({QStringLiteral("%1 1").arg(QString::fromUtf8(c.layout)),
                                          QStringLiteral("%1 2").arg(QString::fromUtf8(c.layout))}));
        d.close();
        EXPECT_EQ(pv().finame.text(), type);
        form.reset();
        // HJBHAP comes up in several cases and openForm creates its table anew each time, so the
        // old one is dropped first.
        program.kdbf->dropTable(type);
    }
    drivers = saved;
}

TEST_F(PrintDialogTest, AcceptanceSummariesSearchTheirTestsOnARowChangeAndPrintTheTickedOnes)
{
    QStringList calls;
    PrintDrivers &drivers = printDrivers();
    const PrintDrivers saved = drivers;
    // Stands in for the search: shows the boxes 1 to 3 and ticks 1 and 3, as if those tests had
    // been found. It also notes the document searched for and the origin it was called with.
    drivers.make_insudbf = [&](QWidget *dialog, int origin) {
        calls << QStringLiteral("search %1 %2").arg(pv().ddocuno.text()).arg(origin);
        for (int i : {1, 3}) {
            auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("인수%1").arg(i));
            box->show();
            box->setChecked(true);
        }
        dialog->findChild<QCheckBox *>(QStringLiteral("인수2"))->show();
    };
    drivers.prt_data5 = [&](const QString &from, const QString &to) { calls << QStringLiteral("data5 %1 %2").arg(from, to); };
    // Joins the eleven flags into one string, so the ticked boxes can be read off by position.
    drivers.insu_backprt = [&](const QString &type, int view) {
        QStringList flags;
        for (int i = 1; i <= 11; ++i)
            flags << QString::number(pv().인수.numberAt(i));
        calls << QStringLiteral("back %1 %2 %3").arg(type).arg(view).arg(flags.join(QString()));
    };
    // The array needs its eleven elements before the dialog and the stub above use them.
    pv().인수.dimension(11);
    openForm(QStringLiteral("GRADE5"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("GRADE5"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "PDF저장")->setChecked(false);
    EXPECT_EQ(calls.value(0), QStringLiteral("search 2016010103 1")) << "once at the first display";
    // The search ticked 1 and 3; the user now leaves 1 and 2 ticked. The print must follow the
    // boxes, so the flags read 11000000000.
    in<QCheckBox>(d, "인수3")->setChecked(false);
    in<QCheckBox>(d, "인수2")->setChecked(true);
    calls.clear();
    click(d, "인쇄");
    // The order counts: data5 gets the range first, then the summary is printed with view 1.
    EXPECT_EQ(calls, QStringList({QStringLiteral("data5 2016010103 2016010103"),
                                  QStringLiteral("back GRADE5 1 11000000000")}));
    drivers = saved;
}

TEST_F(PrintDialogTest, AHeldLockAtCloseIsToldAndTheEditsStayPending)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "도트")->click();

    // A second session on the same database plays another workstation. Its write transaction holds
    // the lock until the rollback below.
    store::Session other({.retries = 1, .retrySleepMs = 1});
    store::Database &tdbf = other.openDatabase(program.folder.path(), QStringLiteral("ZNQC_TDBF"));
    ASSERT_EQ(tdbf.backend().beginWrite(), store::LockResult::Granted);
    // A spinner's commit meets the lock: told, the step waits in the buffer.
    step(d, "좌우여백스핀", Qt::Key_Up);
    ASSERT_EQ(prompter.told.size(), 1);
    // The step is kept on screen and in the global even though its commit failed.
    EXPECT_EQ(in<QLineEdit>(d, "좌우여백")->text(), QStringLiteral("1000"));
    EXPECT_EQ(pv().hor_margin.integer(), 1000);
    // Emptied, so that the single message counted after closing is the one from closing.
    prompter.told.clear();
    d.close();
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("저장하지 못했습니다")));
    EXPECT_TRUE(seo().hasPending());
    // Frees the lock; without this the commit at the second closing would fail as well.
    tdbf.backend().rollback();

    // The next commit takes the waiting edit with it.
    PrintDialog &again = pressPrint();
    again.close();
    EXPECT_EQ(storedSeo(QStringLiteral("WASH"), "prt_type").toInt(), 1);
    // The stored text is padded on the left, a blank before 1000, and is compared untrimmed on
    // purpose.
    EXPECT_EQ(storedSeo(QStringLiteral("WASH"), "prtmodel").toString(), QStringLiteral(" 1000"));
}

TEST_F(PrintDialogTest, TheSurfaceMoistureSheetChoosesItsFineOrCoarsePage)
{
    for (const char *type : {"GULPYO2", "WASH"}) {
        SCOPED_TRACE(type);
        openForm(QString::fromUtf8(type), {QStringLiteral("2016010101")});
        // Planted so that the 0 checked below proves that opening goes back to the fine page, for
        // a type without the sheet too.
        pv().굵은골재인쇄 = 1;  // left by an earlier print
        PrintDialog &d = pressPrint();
        const bool sheet = QString::fromUtf8(type) == u"GULPYO2";
        EXPECT_EQ(in(d, "굵은골재표면수")->isVisible(), sheet);
        EXPECT_TRUE(in<QRadioButton>(d, "잔골재표면수")->isChecked());
        EXPECT_EQ(pv().잔골재인쇄.integer(), 1);
        EXPECT_EQ(pv().굵은골재인쇄.integer(), 0);
        if (sheet) {
            click(d, "굵은골재표면수");
            // The two flags change together, so exactly one of the pages is chosen.
            EXPECT_EQ(pv().잔골재인쇄.integer(), 0);
            EXPECT_EQ(pv().굵은골재인쇄.integer(), 1);
            EXPECT_TRUE(in<QRadioButton>(d, "결재용양식")->isChecked()) << "the page choice is a choice of its own";
        }
        d.close();
        form.reset();
    }
}

TEST_F(PrintDialogTest, RightClicksOpenTheLayoutDesigner)
{
    QStringList opened;
    // A copy of the opener, put back on the last line, since the replacement refers to a list
    // local to this test.
    auto saved = layoutDesignerOpener();
    layoutDesignerOpener() = [&](const QString &path, QWidget *) { opened << QFileInfo(path).fileName(); };
    openForm(QStringLiteral("HJBHAP"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("HJBHAP"));
    pv().H_양식 = 3;
    PrintDialog &d = pressPrint();
    // Near the lower right corner of the body, away from the controls. This opens the layout of
    // the type itself, while the right click on the blank form count opens the variant for h 3,
    // hjbhap2.
    QTest::mouseClick(d.body(), Qt::RightButton, {}, QPoint(d.body()->width() - 4, d.body()->height() - 4));
    QTest::mouseClick(in<QLineEdit>(d, "빈양식매수"), Qt::RightButton);
    EXPECT_EQ(opened, QStringList({QStringLiteral("HJBHAP.json"), QStringLiteral("hjbhap2.json")}));

    // The hidden "양식수정" asks first; only Yes opens the field-mix variant of the style.
    auto *edit = in<QPushButton>(d, "양식수정");
    EXPECT_FALSE(edit->isVisible());
    opened.clear();
    // Used up in order: the first click gets No and opens nothing, the second gets Yes, hence a
    // single entry in opened.
    prompter.answers = {documents::Answer::No, documents::Answer::Yes};
    edit->click();
    edit->click();
    EXPECT_EQ(prompter.told.value(0), QStringLiteral("본 작업은 관리자용 입니다! 게속 합니까?"));
    EXPECT_EQ(opened, QStringList({QStringLiteral("HJBHAP2.json")}));
    layoutDesignerOpener() = saved;
}


namespace {

// The preview opens in front of the print dialog the user works in, not behind it.
TEST_F(PrintDialogTest, ThePreviewComesUpOverThePrintDialog)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    d.activateWindow();
    // Offscreen activation is delivered through events, so the test waits for it before it depends
    // on the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));

    setReportOutput(nullptr);  // the real preview
    QWidget *over = nullptr;
    QTimer poll;
    // The click on the preview button does not return until the modal preview is closed, so a
    // timer has to look at the preview and close it from inside that wait.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The print dialog is modal itself and may be the active modal widget until the preview
        // appears, so it is passed over.
        if (QWidget *preview = QApplication::activeModalWidget(); preview && preview != &d) {
            over = preview->parentWidget();
            preview->close();
        }
    });
    poll.start(5);
    click(d, "미리보기");
    setReportOutput(&output);
    EXPECT_EQ(over, &d);
}

// The preview's "PDF 저장" proposes the file the print to PDF proposes for the same range
// (the type and the first number), not one named after the preview's title.
TEST_F(PrintDialogTest, ThePreviewProposesThePrintsPdfName)
{
    openForm(QStringLiteral("WASH"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("WASH"), QStringLiteral("물씻기 성적서"));
    PrintDialog &d = pressPrint();
    typeRange(d, QStringLiteral("2016010102"), QStringLiteral("2016010102"));
    in<QCheckBox>(d, "PDF저장")->setChecked(true);
    output.pdfFile.clear();  // the proposal only: the choice is cancelled
    click(d, "인쇄");
    ASSERT_EQ(output.suggestions.size(), 1);
    const QFileInfo proposed(output.suggestions.first());
    // The type, an underscore and the first number of the range.
    EXPECT_EQ(proposed.fileName(), QStringLiteral("WASH_2016010102.pdf"));

    setReportOutput(nullptr);  // the real preview
    QStringList asked;
    const QString file = program.folder.file(QStringLiteral("preview.pdf"));
    // The chooser is shared by all previews and this one refers to local variables, so it is taken
    // out again right after the preview has closed.
    report::PreviewDialog::setPdfPathChooser([&](QWidget *, const QString &suggested) {
        asked << suggested;
        return file;
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The cast gives null while there is no modal widget or it is still the print dialog; the
        // next tick then tries again.
        auto *preview = qobject_cast<report::PreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        // Stopped before the click, so that a tick arriving while the file is written cannot press
        // the button a second time.
        poll.stop();
        preview->findChild<QPushButton *>(QStringLiteral("pdfButton"))->click();
        preview->close();
    });
    poll.start(5);
    click(d, "미리보기");
    setReportOutput(&output);
    report::PreviewDialog::setPdfPathChooser(nullptr);

    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(QFileInfo(asked.first()).fileName(), proposed.fileName());
    EXPECT_EQ(QFileInfo(asked.first()).absolutePath(), proposed.absolutePath());
    // Read from the file the chooser returned, which shows that the preview wrote to the chosen
    // path and not to the one it proposed.
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("2016010102"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("물씻기 성적서"))) << text.toStdString();
}

}  // namespace

namespace {

// Programs that open the dialog by its name reach the same dialog over the open form.
TEST_F(PrintDialogTest, OpensByItsNameOverTheOpenForm)
{
    openForm(QStringLiteral("WASH"), {QStringLiteral("2016010101")});
    // Goes through the shell's lookup by name and not through the form's button, yet must give a
    // dialog with the same parent and the same current document.
    QWidget *opened = shell::openForm(QStringLiteral("인쇄대화상자"));
    auto *dialog = qobject_cast<PrintDialog *>(opened);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), form.get());
    EXPECT_EQ(in<QComboBox>(*dialog, "몇번부터")->currentText(), QStringLiteral("2016010101"));
    dialog->close();

    form.reset();
    EXPECT_EQ(shell::openForm(QStringLiteral("인쇄대화상자")), nullptr) << "no form, no dialog";
}

}  // namespace

// A day's documents 01 to 03 chosen as the user does: the first number picked from its
// list, the last one typed and left with Tab, then picked from its list; the print goes
// into one PDF file, one page per document, each page its own document.
TEST_F(PrintDialogTest, ARangeOfADaysDocumentsPrintsAsOnePdfOnePageEach)
{
    // The wanted day has the indexes 1 to 3, with one document of the day before and one of the
    // day after around it, so a range that reaches too far shows up.
    const QStringList numbers{"2026122701", "2026122801", "2026122802", "2026122803", "2026122901"};
    QList<QVariantMap> sites;
    for (int i = 0; i < numbers.size(); ++i)
        sites << QVariantMap{{"site", QStringLiteral("현장%1").arg(i)}};
    openForm(QStringLiteral("WASH"), numbers, {C("site", 20)}, sites);
    // Prints the site beside the number, so a page that carries the right number but the data of
    // another record is caught.
    program.writeLayout(QStringLiteral("print"), QStringLiteral("WASH"), labelledLayout(QStringLiteral("성적서"), {QStringLiteral("site")}));
    PrintDialog &d = pressPrint();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    auto *from = in<QComboBox>(d, "몇번부터");
    auto *to = in<QComboBox>(d, "몇번까지");
    // Clicks the row in the opened popup instead of setting the index, so the choice takes the
    // same path as the user's.
    const auto pick = [](QComboBox *box, int row) {
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    };

    pick(from, 1);
    EXPECT_EQ(from->currentText(), QStringLiteral("2026122801")) << "a number picked stands in the box";
    EXPECT_EQ(to->currentText(), QStringLiteral("2026122801")) << "and is copied into the last number";
    to->setFocus();
    to->lineEdit()->selectAll();
    QTest::keyClicks(to->lineEdit(), QStringLiteral("2026122802"));
    QTest::keyClick(to->lineEdit(), Qt::Key_Tab);
    EXPECT_FALSE(to->hasFocus());
    EXPECT_EQ(to->currentText(), QStringLiteral("2026122802")) << "a typed number stays when the box is left";
    // Row 3 is the fourth number, 2026122803; it replaces the typed one.
    pick(to, 3);
    EXPECT_EQ(to->currentText(), QStringLiteral("2026122803"));
    EXPECT_EQ(from->currentText(), QStringLiteral("2026122801")) << "the last number leaves the first alone";

    in<QCheckBox>(d, "PDF저장")->setChecked(true);
    output.pdfFile = program.folder.file(QStringLiteral("day.pdf"));
    click(d, "인쇄");
    const QStringList pages = pdfPages(output.pdfFile);
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page)
        for (int doc = 0; doc < numbers.size(); ++doc) {
            // Page 0 belongs to document 1, page 1 to document 2 and page 2 to document 3. Each
            // page is checked against all five, so a number or site of a neighbour fails too.
            const bool own = doc == page + 1;
            EXPECT_EQ(pages[page].contains(numbers[doc]), own) << page << " " << doc;
            EXPECT_EQ(pages[page].contains(QStringLiteral("현장%1").arg(doc)), own) << page << " " << doc;
        }
}

// A workstation without a printer and "PDF 저장" cleared: the user is told how to print and
// the dialog stays (the error trap, whose "아니오" would end the program, is not reached).
TEST_F(PrintDialogTest, NoPrinterWithoutPdfIsToldAndTheDialogStays)
{
    if (!report::installedPrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    // No printer name may be left from an earlier test, or the print would have a target to try.
    report::setCurrentPrinterName(QString());
    openForm(QStringLiteral("WASH"), kThree);
    layout(QStringLiteral("print"), QStringLiteral("WASH"));
    PrintDialog &d = pressPrint();
    in<QCheckBox>(d, "PDF저장")->setChecked(false);
    setReportOutput(nullptr);  // the program's own output: the real printer of the run
    // A guard and not a plain call at the end, because a failing ASSERT below returns early and
    // the output must be put back then too.
    const auto back = qScopeGuard([this] { setReportOutput(&output); });
    click(d, "인쇄");
    EXPECT_TRUE(d.isVisible());
    // Fatal, because last() on an empty list is not allowed.
    ASSERT_FALSE(prompter.told.isEmpty());
    EXPECT_TRUE(prompter.told.last().startsWith(QStringLiteral("프린터로 인쇄하지 못했습니다")));
    EXPECT_TRUE(prompter.told.last().contains(QStringLiteral("PDF 저장")));
    EXPECT_EQ(text::trimBoth(form->table().text(u"docuno")), QStringLiteral("2016010103")) << "the form stays on its document";
}

}  // namespace print_dialog_tests
