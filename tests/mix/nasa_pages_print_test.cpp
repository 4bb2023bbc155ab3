// The W/C estimation report's eleven pages printed from a worked document into a PDF file
// and read back, and the preview of all pages and of one.
#include "nasa_print_fixture.h"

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

}  // namespace
}  // namespace vmz::test
