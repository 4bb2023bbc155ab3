#pragma once

#include "platform/report/layout.h"
#include "platform/report/renderer.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Shared by the report tests: fixtures, the shipped layout pieces, PDF text read back.
namespace vmz::report::testing {

inline QString fixture(const QString &name)
{
    return QStringLiteral(VMZ_FIXTURES "/report/") + name;
}

inline QString shippedPiece(const QString &name)
{
    return QStringLiteral(VMZ_SOURCE_DIR "/data/print/parts/") + name;
}

inline Layout loadLayout(const QString &path)
{
    QString error;
    auto layout = Layout::load(path, &error);
    EXPECT_TRUE(layout.has_value()) << error.toStdString();
    return layout.value_or(Layout::blank());
}

// The certificate fixture with the shipped header block and approval boxes put in.
inline Layout certificateLayout()
{
    Layout layout = loadLayout(fixture(QStringLiteral("certificate.json")));
    layout.insertPiece(loadLayout(shippedPiece(QStringLiteral("header_block.json"))), 0, 0);
    layout.insertPiece(loadLayout(shippedPiece(QStringLiteral("approval_boxes.json"))), 0, 0);
    return layout;
}

struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

inline ProcessResult run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    ProcessResult r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timed out");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The text of a PDF file as `pdftotext -layout` reads it; pages are separated by form feeds.
inline QString pdfText(const QString &pdf)
{
    const ProcessResult r = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return r.out;
}

inline QStringList pdfPages(const QString &pdf)
{
    QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Texts of the items drawn from records whose expr is `expr`, page by page, in drawing order.
inline QStringList textsOf(const RenderedDocument &doc, int page, const QString &expr)
{
    QStringList texts;
    for (const auto &item : doc.pages[page].items)
        if (doc.layout->records[item.record].expr == expr)
            texts << item.text;
    return texts;
}

}  // namespace vmz::report::testing
