#pragma once

// What an aggregate form tells and prints, captured for its tests: the messages instead of
// boxes, the quick print's report as a PDF file.
#include "documents/document_prompts.h"
#include "newgr5_fixture.h"
#include "platform/report/sinks.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

namespace vmz::aggregate::test {

// What the quick print sends to the preview, kept as PDF text; `charts` counts the charts
// of the last run that carry data, `texts` holds the texts it prints as they are (blanks
// inside them kept, which the PDF text loses) and `ticks` the x-axis texts of its charts.
class PdfOutput : public printing::ReportOutput {
public:
    explicit PdfOutput(QString path) : path_(std::move(path)) { printing::setReportOutput(this); }
    ~PdfOutput() override { printing::setReportOutput(nullptr); }
    void show(const report::RenderedDocument &document, const printing::RunRequest &) override
    {
        ++runs;
        charts = 0;
        texts.clear();
        ticks.clear();
        for (const auto &page : document.pages)
            for (const auto &item : page.items) {
                charts += item.kind == report::DrawItem::Chart && !item.text.isEmpty() ? 1 : 0;
                if (item.kind == report::DrawItem::Text && !item.text.isEmpty())
                    texts << item.text;
                if (item.kind == report::DrawItem::Chart)
                    ticks << item.tickTexts;
            }
        ok = report::writePdf(document, path_, &error);
    }
    void pause(int) override {}
    void inform(const QString &, const QString &text) override { messages << text; }

    int runs = 0;
    int charts = 0;
    QStringList texts;
    QList<QStringList> ticks;
    bool ok = false;
    QString error;
    QStringList messages;

private:
    QString path_;
};

// Puts the delivered layout `layout` into the print folder of `programFolder`, presses the
// form's "Q/프린트" and returns the text of the PDF without any blanks (the extraction does
// not keep the blanks inside words); `output` keeps what the run did.
inline QString quickPrintDense(QWidget &form, const QString &programFolder, const QString &layout, PdfOutput &output,
                               const QString &pdf)
{
    const QDir folder(programFolder);
    folder.mkpath(QStringLiteral("print"));
    const QString target = folder.filePath(QStringLiteral("print/") + layout + QStringLiteral(".json"));
    if (!QFile::exists(target))
        QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/") + layout + QStringLiteral(".json"), target);
    printing::installPrinting();
    if (auto *quick = form.findChild<QPushButton *>(QStringLiteral("Qprint")))
        quick->click();
    if (output.runs == 0 || !output.ok)
        return QStringLiteral("<no print: %1 %2>").arg(output.error, output.messages.join(QLatin1Char(' ')));
    return pdfText(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
}

// An expected text as quickPrintDense compares it.
inline QString dense(const char *text)
{
    return QString::fromUtf8(text).remove(QLatin1Char(' '));
}

}  // namespace vmz::aggregate::test
