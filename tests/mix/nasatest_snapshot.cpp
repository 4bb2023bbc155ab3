// Shows the W/C estimation form on a sample folder (series 001, one document with its trial
// batches and strengths) on tab "A:시험결과", for looking at it: run under an X server
// (xvfb-run) with an output folder; writes nasatest_form.png there, nasa_print.png and
// nasa_set.png of the report's page chooser and page 1's settings, and nasa_data.png of the
// design-basis sheet opened beside it. Not a test: it checks nothing.
#include "mix/MixDesignForm.h"
#include "nasatest_folder.h"
#include "program_folder.h"
#include "shell/application.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

using namespace vmz;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    shell::configureApplication(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: nasatest_snapshot OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir dir;
    {
        test::ProgramFolder program(dir.path());
        test::nasatestSeries(dir.path());
        test::nasatestDocuments(program.kdbf(), 1);
        mix::installMixForms();
        mix::NasatestForm form(shell::session());
        form.open();
        form.move(230, 230);
        form.show();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        form.grab().save(QDir(out).filePath(QStringLiteral("nasatest_form.png")));
        const auto grab = [&out](const QString &name, const QString &file) {
            if (QWidget *w = shell::openFormNamed(name)) {
                for (int i = 0; i < 20; ++i)
                    QApplication::processEvents();
                w->grab().save(QDir(out).filePath(file));
            }
        };
        if (auto *print = form.findChild<QPushButton *>(QStringLiteral("출력"))) {
            print->click();
            grab(QStringLiteral("인쇄_NASA"), QStringLiteral("nasa_print.png"));
            if (QWidget *chooser = shell::openFormNamed(QStringLiteral("인쇄_NASA")))
                if (auto *page = chooser->findChild<QPushButton *>(QStringLiteral("페이지1")))
                    page->click();
            grab(QStringLiteral("nasa_set"), QStringLiteral("nasa_set.png"));
            for (const char *name : {"nasa_set", "인쇄_NASA"})
                if (QWidget *w = shell::openFormNamed(QString::fromUtf8(name)))
                    w->close();
        }
        shell::pv().amsx.dimension(90);
        for (int i = 1; i <= 50; ++i)
            shell::pv().amsx.setAt(i, QString::number(i).rightJustified(3, QLatin1Char('0')));
        if (QWidget *sheet = shell::openForm(QStringLiteral("nasa_data"))) {
            sheet->move(230, 100);
            for (int i = 0; i < 20; ++i)
                QApplication::processEvents();
            sheet->grab().save(QDir(out).filePath(QStringLiteral("nasa_data.png")));
            sheet->close();
        }
        form.close();
    }
    return 0;
}
