#pragma once

// Shows a form of the fresh-concrete folder and prints its current document, for the
// screenshot programs: <name>_form.png (the screen, taken with ImageMagick's import) and
// <name>_print-N.png (each printed page) in the output folder.
#include "concrete/concrete_forms.h"
#include "log_check_fixture.h"
#include "platform/text/utf8_locale.h"
#include "printing/print_globals.h"
#include "printing/report_driver.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace vmz::concrete::test {

inline void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Form>
void showAndPrint(ConcreteFolder &fx, const QString &name, const QString &out, const QString &work)
{
    Form &form = fx.open<Form>();
    form.move(0, 0);
    form.raise();
    settle(500);
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 out + u'/' + name + QStringLiteral("_form.png")});
    const QString pdf = work + u'/' + name + QStringLiteral(".pdf");
    {
        PdfOutput output(pdf);
        if (auto *quick = form.template findChild<QPushButton *>(QStringLiteral("Qprint"))) {
            quick->click();
        } else {
            // A form without quick print: the print dialog's range of the document shown.
            const QString number = shell::pv().ddocuno.text();
            printing::global(QStringLiteral("ss_docu")) = number;
            printing::global(QStringLiteral("ll_docu")) = number;
            printing::global(QStringLiteral("p_copy")) = 1;
            printing::prt_docu(2);
        }
    }
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), pdf,
                                                   out + u'/' + name + QStringLiteral("_print")});
    form.close();
}

// The frame of a screenshot program: the application, the output folder named by the first
// argument, a sample data folder `Folder` with the forms and printing installed and the
// report header's texts of a sample plant; `fill(fx, out, work)` adds the sample rows and
// shows the forms (work: the data folder, for the PDFs).
template <typename Folder, typename Fill>
int snapshotMain(int argc, char **argv, const char *program, Fill fill)
{
    text::ensureUtf8Locale();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", program);
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir folder;
    {
        Folder fx(folder.path());
        installConcreteForms();
        printing::installPrinting();
        shell::pv().tform7 = QStringLiteral("   한빛레미콘(주) 품질관리실");
        shell::pv().tform8 = QStringLiteral("A4(210×297mm)");
        fill(fx, out, folder.path());
    }
    return 0;
}

}  // namespace vmz::concrete::test
