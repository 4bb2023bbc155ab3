#pragma once

// Shared by the printing tests: a program folder with its layout folders, the run's session
// over databases in that folder, an output that keeps what the drivers print, layouts made
// in code, and PDF text read back.
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "platform/report/layout.h"
#include "platform/report/sinks.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "printing/print_output.h"
#include "shell/app_error.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"
#include "test_support.h"

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <functional>
#include <vector>

namespace vmz::printing::testing {

// One run of a report as the drivers sent it.
struct PrintRun {
    report::RenderedDocument document;
    RunRequest request;
    int workingCopyRows = -1;  // rows of table slot 7 at the run (-1: empty slot)
    QString p_docu;            // the document being printed at the run
    QString finame;            // the document type at the run
    QString pdfName;           // the file the preview's "PDF 저장" proposes ("" its title's)

    // Every text the run printed, page by page.
    QStringList texts(int page) const
    {
        QStringList out;
        for (const auto &item : document.pages.at(std::size_t(page)).items)
            if (item.kind == report::DrawItem::Text)
                out << item.text;
        return out;
    }
    QStringList allTexts() const
    {
        QStringList out;
        for (int p = 0; p < int(document.pages.size()); ++p)
            out << texts(p);
        return out;
    }
};

class CapturingOutput : public ReportOutput {
public:
    CapturingOutput() { setReportOutput(this); }
    ~CapturingOutput() override { setReportOutput(nullptr); }

    void show(const report::RenderedDocument &document, const RunRequest &request) override
    {
        PrintRun run;
        run.document = document;
        run.request = request;
        store::Session &s = shell::session();
        run.workingCopyRows = s.isOpen(7) ? s.slot(7).count() : -1;
        if (shell::Var *v = shell::pv().find(QStringLiteral("p_docu")))
            run.p_docu = v->text();
        run.finame = shell::pv().finame.text();
        run.pdfName = PreviewPdfName::current();
        runs.push_back(run);
    }
    void pause(int milliseconds) override { pauses.push_back(milliseconds); }
    void inform(const QString &, const QString &text) override { messages << text; }
    QString locateLayout(const QString &) override { return located; }

    // The document being printed at each run.
    QStringList printedNumbers() const
    {
        QStringList out;
        for (const PrintRun &r : runs)
            out << r.p_docu;
        return out;
    }

    std::vector<PrintRun> runs;
    std::vector<int> pauses;
    QStringList messages;
    QString located;
};

inline store::FieldDef C(const char *name, int width)
{
    return store::FieldDef::character(QString::fromUtf8(name), width);
}
inline store::FieldDef N(const char *name, int width, int decimals = 0)
{
    return store::FieldDef::numeric(QString::fromUtf8(name), width, decimals);
}

// A field record printing `expr` at (vpos, hpos).
inline report::Record field(const QString &expr, int vpos, int hpos = 1000, int width = 12000)
{
    report::Record r;
    r.objtype = report::kField;
    r.expr = expr;
    r.vpos = vpos;
    r.hpos = hpos;
    r.height = 700;
    r.width = width;
    return r;
}

inline report::Layout loadPiece(const QString &name)
{
    auto piece = report::Layout::load(QStringLiteral(VMZ_SOURCE_DIR "/data/print/parts/") + name);
    EXPECT_TRUE(piece.has_value()) << name.toStdString();
    return piece.value_or(report::Layout::blank());
}

// A layout as the documents have them: the shipped header block and approval boxes in
// the page header, `headerFields` below them, one detail row of `detailFields`.
inline report::Layout documentLayout(const QStringList &headerFields, const QStringList &detailFields)
{
    report::Layout l = report::Layout::blank();  // header 0-10000, detail 10000-12000
    l.insertPiece(loadPiece(QStringLiteral("header_block.json")), 0, 0);
    l.insertPiece(loadPiece(QStringLiteral("approval_boxes.json")), 0, 0);
    int v = 6000;
    for (const QString &f : headerFields) {
        l.records.push_back(field(f, v));
        v += 800;
    }
    int h = 1000;
    for (const QString &f : detailFields) {
        l.records.push_back(field(f, 10500, h, 5000));
        h += 5500;
    }
    return l;
}

// A document layout that prints the number being printed (p_docu), a fixed `label` and a
// detail row of `detailFields`.
inline report::Layout labelledLayout(const QString &label, const QStringList &detailFields = {})
{
    report::Layout l = documentLayout({QStringLiteral("p_docu")}, detailFields);
    report::Record r;
    r.objtype = report::kLabel;
    r.expr = label;
    r.vpos = 8000;
    r.height = 700;
    r.width = 8000;
    l.records.push_back(r);
    return l;
}

// The program folder of a test: the current folder during the test, with the layout
// folders print, print_j and print_k, and the run's session with ZNQC_KDBF and ZNQC_TDBF
// (SEO in table slot 40) in it.
class ProgramFolder {
public:
    ProgramFolder()
    {
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder.path());
        for (const char *d : {"print", "print_j", "print_k"})
            QDir(folder.path()).mkpath(QString::fromUtf8(d));
        shell::pv().reset();
        store::Session &s = shell::session();
        s.setLockSettings({.retries = 3, .retrySleepMs = 1});
        kdbf = &s.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        tdbf = &s.openDatabase(folder.path(), QStringLiteral("ZNQC_TDBF"), store::OpenMode::CreateIfMissing);
        tdbf->ensureTable(tables::tableSpec(u"SEO")->def);
        s.open(40, *tdbf, QStringLiteral("SEO"), QStringLiteral("seo"), store::Buffering::Table);
    }
    ~ProgramFolder()
    {
        shell::closeSession();
        shell::pv().reset();
        QDir::setCurrent(previous_);
    }

    // Writes `layout` as layout `name` of the style folder `style`.
    void writeLayout(const QString &style, const QString &name, const report::Layout &layout) const
    {
        QString error;
        EXPECT_TRUE(layout.save(folder.file(style + QLatin1Char('/') + name + QStringLiteral(".json")), &error))
            << error.toStdString();
    }

    // Creates table `def` in ZNQC_KDBF with `rows` and opens it in slot 1 as a test form
    // does: alias in capitals, table buffering, ordered on the trimmed document number.
    store::Cursor &workTable(const store::TableDef &def, const QList<QVariantMap> &rows)
    {
        kdbf->createTable(def);
        store::Session &s = shell::session();
        store::Cursor &c = s.open(1, *kdbf, def.name, def.name.toUpper(), store::Buffering::Table);
        for (const QVariantMap &row : rows) {
            c.append();
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                c.setValue(it.key(), it.value());
        }
        EXPECT_TRUE(c.commit().ok());
        c.setOrder(store::Order::byFields({QStringLiteral("docuno")}, true));
        c.last();
        s.select(1);
        return c;
    }

    test::TempFolder folder;
    store::Database *kdbf = nullptr;
    store::Database *tdbf = nullptr;

private:
    QString previous_;
};

// A test form of any document type over a table made in the test (the base's boxes alone).
class SmallForm : public documents::TestForm {
public:
    SmallForm(const QString &type, store::Session &session) : TestForm(spec(type), session) {}

private:
    static documents::FormSpec spec(const QString &type)
    {
        documents::FormSpec s;
        s.name = type;
        s.caption = type;
        s.datesFromNumber = false;
        s.lotFromNumber = false;
        return s;
    }
};

// A stand-in for an open test form: its recompute method is a callable the test gives.
class StandInForm : public QWidget {
public:
    explicit StandInForm(std::function<void()> recompute = {})
    {
        ui::setFormMethod(this, QStringLiteral("화면계산표시"), [this, recompute] {
            recomputed << shell::pv().ddocuno.text();
            if (recompute)
                recompute();
        });
        shell::pv().form_name = static_cast<QObject *>(this);
    }
    QStringList recomputed;  // ddocuno at each recompute
};

inline QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QStringList pdfPages(const QString &pdf)
{
    QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Writes the runs one after another into one PDF file.
inline QString writeRuns(const std::vector<PrintRun> &runs, const QString &path)
{
    report::PdfFile pdf(path);
    for (const PrintRun &r : runs)
        EXPECT_TRUE(pdf.add(r.document));
    QString error;
    EXPECT_TRUE(pdf.finish(&error)) << error.toStdString();
    return path;
}

// Answers the dialogs' questions from a script and keeps what they told.
class ScriptedPrompter final : public documents::DocumentPrompter {
public:
    QList<documents::Answer> answers;
    QStringList told;
    documents::Answer ask(QWidget *, const QString &, const QString &text, documents::Answer) override
    {
        told << text;
        return answers.isEmpty() ? documents::Answer::Cancel : answers.takeFirst();
    }
    void inform(QWidget *parent, const QString &title, const QString &text) override
    {
        told << text;
        titles << title;
        over << parent;
    }
    // The title and the window given with each notice.
    QStringList titles;
    QList<QPointer<QWidget>> over;
};

// Keeps what is previewed and lets printer runs go where the dialog sends them (a PDF file
// while "PDF 저장" is ticked).
class DialogOutput : public CapturingOutput {
public:
    void show(const report::RenderedDocument &document, const RunRequest &request) override
    {
        CapturingOutput::show(document, request);
        if (request.prtView != kPreview && PdfPrinter::active())
            ReportOutput::show(document, request);
    }
    QString choosePrinter(QWidget *) override { return printer; }
    QString choosePdfFile(QWidget *, const QString &suggested) override
    {
        suggestions << suggested;
        return pdfFile;
    }
    QString printer;
    QString pdfFile;
    QStringList suggestions;
};

}  // namespace vmz::printing::testing
