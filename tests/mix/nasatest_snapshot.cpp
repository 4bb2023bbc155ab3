// Shows the W/C estimation form on a sample folder (series 001, one document with its trial
// batches and strengths) on tab "A:시험결과", for looking at it: run under an X server
// (xvfb-run) with an output folder; writes nasatest_form.png there. Not a test: it checks
// nothing.
#include "mix/MixDesignForm.h"
#include "nasatest_folder.h"
#include "program_folder.h"
#include "shell/application.h"

#include <QApplication>
#include <QDir>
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
        form.close();
    }
    return 0;
}
