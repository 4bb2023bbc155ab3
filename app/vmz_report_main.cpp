// vmz-report: renders one report layout with its data (a JSON file of rows, print variables
// and globals) to a PDF file, without a window. Exit status: 0 written, 1 wrong arguments,
// 2 layout or data unreadable, 3 PDF not written.
#include "platform/report/data_file.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/report/sinks.h"
#include "platform/report/values.h"
#include "platform/text/utf8_locale.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace vmz::report;

int main(int argc, char **argv)
{
    vmz::text::ensureUtf8Locale();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("vmz-report"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders a report layout with the data of a JSON file to a PDF file."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("layout"), QStringLiteral("layout file (.json)"));
    parser.addPositionalArgument(QStringLiteral("data"), QStringLiteral("data file (.json)"));
    parser.addPositionalArgument(QStringLiteral("pdf"), QStringLiteral("PDF file to write"));
    const QCommandLineOption blank(QStringLiteral("blank"),
                                   QStringLiteral("print as a blank form (only the header and "
                                                  "approval fields keep their values)"));
    const QCommandLineOption type(QStringLiteral("type"),
                                  QStringLiteral("document type, for the blank form"),
                                  QStringLiteral("name"));
    const QCommandLineOption top(QStringLiteral("top"),
                                 QStringLiteral("top margin shift, 1/2000 cm (2000 = 1 cm up)"),
                                 QStringLiteral("units"), QStringLiteral("0"));
    const QCommandLineOption left(QStringLiteral("left"),
                                  QStringLiteral("left margin shift, 1/2000 cm (2000 = 1 cm left)"),
                                  QStringLiteral("units"), QStringLiteral("0"));
    const QCommandLineOption pictures(QStringLiteral("pictures"),
                                      QStringLiteral("folder of pictures named by data"),
                                      QStringLiteral("folder"));
    parser.addOptions({blank, type, top, left, pictures});
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    bool topOk = false, leftOk = false;
    const int topMargin = parser.value(top).toInt(&topOk);
    const int leftMargin = parser.value(left).toInt(&leftOk);
    if (args.size() != 3 || !topOk || !leftOk) {
        err << parser.helpText();
        return 1;
    }

    QString error;
    auto layout = Layout::load(args[0], &error);
    if (!layout) {
        err << error << '\n';
        return 2;
    }
    auto data = DataFile::load(args[1], &error);
    if (!data) {
        err << error << '\n';
        return 2;
    }
    if (parser.isSet(blank))
        applyBlankFormPatch(*layout, parser.value(type));
    if (topMargin != 0 || leftMargin != 0)
        applyMarginShift(*layout, topMargin, leftMargin);

    ListRowSource rows(data->rows);
    const MapScope variables(data->variables);
    const MapScope globals(data->globals);
    ReportData reportData;
    reportData.rows = data->hasRows ? &rows : nullptr;
    reportData.variables = &variables;
    reportData.globals = &globals;
    RenderOptions options;
    options.pictureFolder = parser.value(pictures);

    const RenderedDocument document = renderReport(*layout, reportData, options);
    if (!writePdf(document, args[2], &error)) {
        err << error << '\n';
        return 3;
    }
    return 0;
}
