// The older report-page print beside the W/C estimation report's page printer, on one worked
// document: each way it differs from the live printer, run on the same fixture, a document
// number no row holds, and a page layout missing from its folder.
#include "../mix/nasatest_fixture.h"
#include "drafts/older_prints.h"
#include "mix/NasaPrintForms.h"
#include "platform/report/layout.h"
#include "printing/print_settings.h"
#include "report_capture.h"
#include "shell/error_trap.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <functional>

namespace vmz::test {
namespace {

// PdfOutput that also keeps each run's zoom request.
class ZoomOutput : public PdfOutput {
public:
    using PdfOutput::PdfOutput;
    void show(const report::RenderedDocument &document, const printing::RunRequest &request) override
    {
        zooms << request.zoom;
        PdfOutput::show(document, request);
    }
    QList<bool> zooms;
};

const char *const kFolders[] = {"print", "print_j", "print_k"};

class YnasaPrintTest : public NasatestFormTest {
protected:
    void SetUp() override
    {
        NasatestFormTest::SetUp();
        // Each style folder holds the pages, page 11 marked with its folder's letter.
        for (const char *folder : kFolders) {
            const QString name = QString::fromLatin1(folder);
            QDir().mkpath(program->path(name));
            for (int page = 1; page <= mix::kNasaPages; ++page)
                ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/NASATEST%1.json").arg(page),
                                        layoutFile(name, page)));
            auto eleven = report::Layout::load(layoutFile(name, 11));
            ASSERT_TRUE(eleven);
            for (report::Record &r : eleven->records)
                if (r.expr == u"- 11 / 11 -")
                    r.expr = QStringLiteral("- 11 / 11 %1 -").arg(mark(name));
            ASSERT_TRUE(eleven->save(layoutFile(name, 11)));
        }
        // Every page's row shifts its working copy by 1000 down and 500 left.
        store::Cursor &seo = session().slot(printing::kSettingsSlot);
        for (int page = 1; page <= mix::kNasaPages; ++page) {
            seo.append();
            seo.setValue(u"seo", mix::nasaPageKey(page));
            seo.setValue(u"prt_type", 1);
            seo.setValue(u"t1_margin", 1000);
            seo.setValue(u"prtmodel", QStringLiteral("  500"));
        }
        ASSERT_TRUE(seo.commit().ok());
        addDocument(design());
        open();
        child<QPushButton>(QStringLiteral("배치생성"))->click();
        form->화면계산표시();
    }

    static QString mark(const QString &folder)
    {
        return folder == u"print" ? QStringLiteral("P") : folder.right(1).toUpper();
    }
    QString layoutFile(const QString &folder, int page) const
    {
        return program->path(QStringLiteral("%1/NASATEST%2.json").arg(folder).arg(page));
    }
    QString workingCopy(const QString &folder, int page) const
    {
        return program->path(QStringLiteral("%1/PRT_DOCU%2.json").arg(folder).arg(page));
    }
    // Where the page label of page `page` stands in the layout `file`.
    static QPoint pageLabel(const QString &file, int page)
    {
        const auto layout = report::Layout::load(file);
        for (const report::Record &r : layout ? layout->records : std::vector<report::Record>{})
            if (r.expr.startsWith(QStringLiteral("- %1 / 11").arg(page)))
                return QPoint(r.hpos, r.vpos);
        return QPoint(-1, -1);
    }
    // The caller's globals: the print style, its own top_margin, the document by a prefix.
    void callerSets(int style)
    {
        pv().인쇄양식 = style;
        pv().top_margin = 300;
        pv().hor_margin = 0;
        pv().ddocuno = kDoc.left(8);
    }
};

TEST_F(YnasaPrintTest, EachDifferenceBesideTheLivePrinter)
{
    using Print = std::function<void(int prtView, int page)>;
    const struct Program {
        const char *name;
        Print print;
        bool older;
    } programs[] = {{"prt_nasatest", [](int v, int p) { mix::prt_nasatest(v, p); }, false},
                    {"prt_ynasa", [](int v, int p) { drafts::prt_ynasa(v, p); }, true}};
    for (int style = 1; style <= 3; ++style) {
        const QString styleFolder = QString::fromLatin1(kFolders[style - 1]);
        for (const Program &program : programs) {
            SCOPED_TRACE(std::string(program.name) + " style " + std::to_string(style));
            QFile::remove(this->program->path(QStringLiteral("print/PRT_DOCU.json")));
            callerSets(style);
            ZoomOutput output(this->program->path(QStringLiteral("page11.pdf")));
            program.print(printing::kPreview, 11);
            ASSERT_EQ(output.runs, 1);
            ASSERT_TRUE(output.ok) << output.error.toStdString();
            const QString text = densePdfText(output.path());
            EXPECT_TRUE(text.contains(kDoc));
            // The pages of the style's folder, or always of print.
            const QString folder = program.older ? styleFolder : QStringLiteral("print");
            EXPECT_TRUE(text.contains(QStringLiteral("-11/11%1-").arg(mark(folder))));
            // 인쇄양식 as the caller left it, or 3.
            EXPECT_EQ(pv().인쇄양식.integer(), program.older ? style : 3);
            // The preview not zoomed.
            EXPECT_EQ(output.zooms, QList<bool>{!program.older});
            // ddocuno becomes the printed document's number.
            EXPECT_EQ(pv().ddocuno.text(), program.older ? kDoc : kDoc.left(8));
            EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST"));
            // The live printer's shared working copy, shifted by the row's margins, stays;
            // the older one's page copy is erased as its last page.
            EXPECT_EQ(QFile::exists(this->program->path(QStringLiteral("print/PRT_DOCU.json"))), !program.older);
            EXPECT_FALSE(QFile::exists(workingCopy(styleFolder, 11)));
            if (!program.older)
                EXPECT_EQ(pageLabel(this->program->path(QStringLiteral("print/PRT_DOCU.json")), 11),
                          pageLabel(layoutFile(QStringLiteral("print"), 11), 11) - QPoint(500, 1000));
        }
    }
}

TEST_F(YnasaPrintTest, OneWorkingCopyAPageShiftedByTheCallersTopMargin)
{
    const QString folder = QStringLiteral("print_j");
    callerSets(2);
    ZoomOutput output(program->path(QStringLiteral("pages.pdf")));
    drafts::prt_ynasa(printing::kPreview, 0);
    EXPECT_EQ(output.runs, mix::kNasaPages);
    EXPECT_TRUE(densePdfText(output.path()).contains(QStringLiteral("-11/11J-")));
    // The copies of pages 1 to 10 stay in the style's folder, the last page's is erased.
    for (int page = 1; page <= mix::kNasaPages; ++page)
        EXPECT_EQ(QFile::exists(workingCopy(folder, page)), page < mix::kNasaPages) << page;
    EXPECT_FALSE(QFile::exists(program->path(QStringLiteral("print/PRT_DOCU.json"))));
    // top_margin as the caller set it moves every record up; no left shift, the row's margins unused.
    EXPECT_EQ(pageLabel(workingCopy(folder, 10), 10), pageLabel(layoutFile(folder, 10), 10) - QPoint(0, 300));
    EXPECT_DOUBLE_EQ(pv().top_margin.number(), 300);
    const auto header = [](const QString &file) {
        const auto layout = report::Layout::load(file);
        for (const report::Record &r : layout ? layout->records : std::vector<report::Record>{})
            if (r.objcode == report::kPageHeader)
                return r.height;
        return -1;
    };
    EXPECT_EQ(header(workingCopy(folder, 10)), header(layoutFile(folder, 10)) - 300);
    // The layouts themselves are never written.
    EXPECT_EQ(pageLabel(layoutFile(folder, 10), 10), pageLabel(layoutFile(QStringLiteral("print"), 10), 10));

    // Page 4 alone: only its own copy goes afterwards.
    drafts::prt_ynasa(printing::kPreview, 4);
    EXPECT_EQ(output.runs, mix::kNasaPages + 1);
    EXPECT_TRUE(densePdfText(output.path()).contains(QStringLiteral("-4/11-")));
    for (int page = 1; page <= mix::kNasaPages; ++page)
        EXPECT_EQ(QFile::exists(workingCopy(folder, page)), page != 4 && page < mix::kNasaPages) << page;
}

TEST_F(YnasaPrintTest, APageBelowZeroPrintsEveryPageAndTheLivePrinterNone)
{
    callerSets(2);
    ZoomOutput output(program->path(QStringLiteral("below.pdf")));
    drafts::prt_ynasa(printing::kPreview, -1);
    EXPECT_EQ(output.runs, mix::kNasaPages);
    EXPECT_TRUE(densePdfText(output.path()).contains(QStringLiteral("-11/11J-")));
    mix::prt_nasatest(printing::kPreview, -1);
    EXPECT_EQ(output.runs, mix::kNasaPages);
}

TEST_F(YnasaPrintTest, ADocumentNoRowHoldsPrintsNothingAndIsTold)
{
    for (const QString &number : {QStringLiteral("2099010101"), QString()}) {
        SCOPED_TRACE(number.toStdString());
        callerSets(1);
        pv().ddocuno = number;
        ZoomOutput output(program->path(QStringLiteral("none.pdf")));
        drafts::prt_ynasa(printing::kPreview, 0);
        EXPECT_EQ(output.runs, 0);
        ASSERT_EQ(output.messages.size(), 1);
        EXPECT_TRUE(output.messages.first().contains(number));
        EXPECT_FALSE(QFile::exists(output.path()));
        EXPECT_EQ(pv().ddocuno.text(), number);  // not blanked, so no later page takes every document
        EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST"));
        EXPECT_FALSE(QFile::exists(workingCopy(QStringLiteral("print"), 1)));
    }
}

TEST_F(YnasaPrintTest, AMissingLayoutStopsTheRunBeforeAnyPage)
{
    ASSERT_TRUE(QFile::remove(layoutFile(QStringLiteral("print_k"), 7)));
    ASSERT_TRUE(QFile::remove(layoutFile(QStringLiteral("print"), 7)));
    callerSets(3);
    ZoomOutput output(program->path(QStringLiteral("missing.pdf")));
    EXPECT_THROW(drafts::prt_ynasa(printing::kPreview, 0), shell::AppError);
    EXPECT_EQ(output.runs, 0);
    for (int page = 1; page <= mix::kNasaPages; ++page)
        EXPECT_FALSE(QFile::exists(workingCopy(QStringLiteral("print_k"), page))) << page;
    EXPECT_EQ(pv().finame.text(), QStringLiteral("NASATEST"));
    // The live printer gets as far as the page before it.
    EXPECT_THROW(mix::prt_nasatest(printing::kPreview, 0), shell::AppError);
    EXPECT_EQ(output.runs, 6);
}

}  // namespace
}  // namespace vmz::test
