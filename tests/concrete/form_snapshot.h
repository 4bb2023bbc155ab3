#pragma once

// Shows a form of the fresh-concrete folder and prints its current document, for the
// screenshot programs: <name>_form.png (the screen, taken with ImageMagick's import) and
// <name>_print-N.png (each printed page) in the output folder.
#include "log_check_fixture.h"
#include "printing/print_globals.h"
#include "printing/report_driver.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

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

}  // namespace vmz::concrete::test
