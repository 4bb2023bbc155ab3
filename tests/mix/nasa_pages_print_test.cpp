// The W/C estimation report's eleven pages printed from a worked document into a PDF file
// and read back, and the preview of all pages and of one.
#include "nasa_print_fixture.h"

#include "shell/group_forms.h"

#include <QWindow>

namespace vmz::test {
namespace {

TEST_F(NasaPrintTest, EveryPageOfAWorkedDocumentIntoOnePdf)
{
    // Each page's row has an approval box of its own caption.
    for (int page = 1; page <= mix::kNasaPages; ++page)
        settingsRow(mix::nasaPageKey(page), {{"no1", 1}, {"man1", QStringLiteral("검토%1쪽").arg(page)}});
    // Page 11's row shifts its working copy by its top and left margins.
    ASSERT_TRUE(printing::locateSettingsRowWay(seo(), mix::nasaPageKey(11), true));
    seo().setValue(u"prt_type", 1);
    seo().setValue(u"t1_margin", 1000);
    seo().setValue(u"prtmodel", QStringLiteral("  500"));
    ASSERT_TRUE(seo().commit().ok());
    workedDocument();
    const QString decided = pv().var(QStringLiteral("PRT503")).text();
    const QString fcr = pv().var(QStringLiteral("PRT103")).text();
    const QStringList worked = pv().var(QStringLiteral("nn")).text().split(u'\r');
    ASSERT_GT(worked.size(), 2);
    mix::NasaPrintChooser &c = chooser();
    const QString path = program->path(QStringLiteral("nasatest.pdf"));
    {
        printing::PdfPrinter pdf(path);
        c.findChild<QPushButton *>(QStringLiteral("모두인쇄"))->click();
        ASSERT_TRUE(pdf.finish());
        ASSERT_EQ(pdf.pageCount(), mix::kNasaPages);
    }
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST"));
    EXPECT_EQ(pv().인쇄양식.integer(), 3);
    const auto pageLabel = [](const QString &file) {
        const auto layout = report::Layout::load(file);
        for (const report::Record &r : layout ? layout->records : std::vector<report::Record>{})
            if (r.expr == u"- 11 / 11 -")
                return QPoint(r.hpos, r.vpos);
        return QPoint(-1, -1);
    };
    EXPECT_EQ(pageLabel(program->path(QStringLiteral("print/PRT_DOCU.json"))),
              pageLabel(program->path(QStringLiteral("print/NASATEST11.json"))) - QPoint(500, 1000));
    for (int page = 1; page <= mix::kNasaPages; ++page) {
        const QString text = pdfText(path, page);
        EXPECT_TRUE(text.contains(QStringLiteral("검토%1쪽").arg(page))) << page;
        EXPECT_FALSE(text.contains(QStringLiteral("검토%1쪽").arg(page % 11 + 1))) << page;
        EXPECT_TRUE(text.contains(kDoc)) << page;
        // Pages 4 to 6 carry the generated air, 7 to 9 drawn air, 10 no generated strength.
        EXPECT_EQ(text.contains(documents::kGeneratedNotice), page >= 4 && page <= 9) << page;
    }
    EXPECT_TRUE(withoutBlanks(pdfText(path, 1)).contains(withoutBlanks(fcr)));
    EXPECT_TRUE(withoutBlanks(pdfText(path, 11)).contains(withoutBlanks(decided)));
    // The worked regression breaks at its CRs: its lines stand on lines of their own.
    const QStringList lines = pdfText(path, 10).split(u'\n');
    const auto lineOf = [&lines](const QString &part) {
        for (int i = 0; i < lines.size(); ++i)
            if (withoutBlanks(lines[i]).contains(withoutBlanks(part)))
                return i;
        return -1;
    };
    const int first = lineOf(worked[0]), second = lineOf(worked[1]);
    ASSERT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_TRUE(withoutBlanks(pdfText(path, 10)).contains(QStringLiteral("9.강도와C/W의관계")));
}

TEST_F(NasaPrintTest, PreviewOfAllPagesAndOfOnePage)
{
    workedDocument();
    mix::NasaPrintChooser &c = chooser();
    PdfOutput output(program->path(QStringLiteral("preview.pdf")));
    c.findChild<QPushButton *>(QStringLiteral("모두보기"))->click();
    EXPECT_EQ(output.runs, mix::kNasaPages);
    EXPECT_TRUE(output.ok) << output.error.toStdString();
    // The last run was page 11: its decided quantities.
    EXPECT_TRUE(output.texts.contains(QStringLiteral("단위용적질량")));

    QPointer<mix::NasaPageDialog> d = &pageDialog(c, 7);
    d->findChild<QPushButton *>(QStringLiteral("미리보기"))->click();
    EXPECT_EQ(output.runs, mix::kNasaPages + 1);
    EXPECT_TRUE(output.texts.contains(documents::kGeneratedNotice));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);  // it closes after the preview; the chooser stays
    EXPECT_TRUE(shell::openFormNamed(QStringLiteral("인쇄_NASA")));
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST"));
}

// As the program opens it (from its group form, modal to it), the form's "출력" opens the page
// chooser owned by and modal to the form, over it; the chooser and each page's dialog take the
// user's clicks, every page previews into a PDF file of its own, and Escape ends the chooser.
TEST_F(NasaPrintTest, FromTheGroupFormEveryPageOfTheChooserTakesClicksAndPrints)
{
    addDocument(design());
    QPointer<shell::GroupForm> group = shell::openGroupForm(QStringLiteral("배합설계1"));
    ASSERT_TRUE(group);
    for (QPushButton *b : group->buttons())
        if (b->text() == QStringLiteral("W/B추정산출식"))
            b->click();
    QPointer<mix::NasatestForm> f = qobject_cast<mix::NasatestForm *>(pv().form_name.object());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowModality(), Qt::WindowModal);
    f->findChild<QPushButton *>(QStringLiteral("배치생성"))->click();
    f->화면계산표시();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // A click as the window system delivers it: a window a modal one blocks never gets it.
    const auto click = [](QWidget *widget) {
        ASSERT_TRUE(widget);
        QWidget *window = widget->window();
        ASSERT_TRUE(window->windowHandle());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
        QApplication::processEvents();
    };
    click(f->findChild<QPushButton *>(QStringLiteral("출력")));
    QPointer<QWidget> chooser = shell::openFormNamed(QStringLiteral("인쇄_NASA"));
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->parentWidget(), f.data());
    EXPECT_EQ(chooser->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(f->frameGeometry().contains(chooser->frameGeometry().center()));
    for (int page = 1; page <= mix::kNasaPages; ++page) {
        SCOPED_TRACE(page);
        PdfOutput output(program->path(QStringLiteral("page%1.pdf").arg(page)));
        click(chooser->findChild<QPushButton *>(QStringLiteral("페이지%1").arg(page)));
        QPointer<QWidget> d = shell::openFormNamed(QStringLiteral("nasa_set"));
        ASSERT_TRUE(d) << "the page's dialog did not open";
        EXPECT_EQ(d->parentWidget(), chooser.data());
        click(d->findChild<QPushButton *>(QStringLiteral("미리보기")));
        ASSERT_EQ(output.runs, 1);
        ASSERT_TRUE(output.ok) << output.error.toStdString();
        const QString text = pdfText(output.path());
        EXPECT_TRUE(text.contains(kDoc)) << text.toStdString();
        EXPECT_TRUE(withoutBlanks(text).contains(QStringLiteral("-%1/11-").arg(page))) << text.toStdString();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(d) << "the page's dialog stays after its print";
    }
    // The last page's dialog closed, the chooser has the keys again: Escape ends it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    QTest::keyClick(chooser->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!chooser || !chooser->isVisible()) << "Escape did not end the chooser";
    EXPECT_TRUE(f && f->isVisible());
    group->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace vmz::test
