#pragma once

// What a print sends to the preview, kept as a PDF file, the quick print into it, and the text of a PDF file read back
// with pdftotext.
#include "platform/report/sinks.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

namespace vmz::test {

// Takes the preview's place while it lives: every run is written to `path` (a later run
// overwrites the earlier one), its page count, outcome and notices kept, and the texts it
// prints as they are (the PDF text loses the blanks inside them).
class PdfOutput : public printing::ReportOutput {
public:
    explicit PdfOutput(QString path) : path_(std::move(path)) { printing::setReportOutput(this); }
    ~PdfOutput() override { printing::setReportOutput(nullptr); }
    void show(const report::RenderedDocument &document, const printing::RunRequest &) override
    {
        ++runs;
        pages = int(document.pages.size());
        texts.clear();
        for (const auto &page : document.pages)
            for (const auto &item : page.items)
                if (item.kind == report::DrawItem::Text && !item.text.isEmpty())
                    texts << item.text;
        ok = report::writePdf(document, path_, &error);
    }
    void pause(int) override {}
    void inform(const QString &, const QString &text) override { messages << text; }

    const QString &path() const { return path_; }

    int runs = 0;
    int pages = 0;
    QStringList texts;
    bool ok = false;
    QString error;
    QStringList messages;

private:
    QString path_;
};

// Clicks the quick print (`Qprint`) of `form` into `output`: true after one written run, else
// false with the reason in `failure`.
inline bool quickPrintInto(QWidget &form, PdfOutput &output, QString *failure)
{
    printing::installPrinting();
    form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    if (output.runs != 1 || !output.ok) {
        *failure = QStringLiteral("%1 runs: %2 %3").arg(output.runs).arg(output.error, output.messages.join(u'\n'));
        return false;
    }
    return true;
}

// The text of a PDF file as pdftotext reads it (layout kept, pages apart by form feeds);
// page `page` only when above 0.
inline QString pdfText(const QString &path, int page = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// `text` without any blank.
inline QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// pdfText() without any blank: the extraction does not keep the blanks inside words
// ("합   격"), so texts are looked for without theirs.
inline QString densePdfText(const QString &path, int page = 0)
{
    return withoutBlanks(pdfText(path, page));
}

}  // namespace vmz::test
