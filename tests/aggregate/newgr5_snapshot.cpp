// Shows the fine sieve analysis form on a sample data folder and prints its certificate, for
// looking at both: run under an X server (xvfb-run) with an output folder; writes
// newgr5_form.png (the screen, taken with ImageMagick's import) and newgr5_print.png (the
// certificate's first page) there. Not a test: it checks nothing.
#include "aggregate/GradingCurve.h"
#include "newgr5_fixture.h"
#include "platform/report/sinks.h"
#include "platform/text/utf8_locale.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace vmz;
using namespace vmz::aggregate;

namespace {

class PdfOutput : public printing::ReportOutput {
public:
    explicit PdfOutput(QString path) : path_(std::move(path)) { printing::setReportOutput(this); }
    ~PdfOutput() override { printing::setReportOutput(nullptr); }
    void show(const report::RenderedDocument &document, const printing::RunRequest &) override
    {
        report::writePdf(document, path_);
    }
    void pause(int) override {}
    void inform(const QString &, const QString &) override {}

private:
    QString path_;
};

void addPerson(const QString &code, const QString &name)
{
    store::Cursor &man = shell::session().slot(3);
    man.append();
    man.setValue(u"code", code);
    man.setValue(u"name", name);
    man.commit();
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char **argv)
{
    text::ensureUtf8Locale();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: newgr5_snapshot OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir folder;
    {
        aggregate::test::Newgr5Folder fx(folder.path());
        QDir().mkpath(folder.filePath(QStringLiteral("print")));
        QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/NEWGR5.json"),
                    folder.filePath(QStringLiteral("print/NEWGR5.json")));
        shell::pv().tform7 = QStringLiteral("   한빛레미콘(주) 품질관리실");
        shell::pv().tform8 = QStringLiteral("A4(210×297mm)");
        fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재(자연사)"), aggregate::test::kSandBand);
        addPerson(QStringLiteral("001"), QStringLiteral("김시험"));
        addPerson(QStringLiteral("002"), QStringLiteral("박확인"));
        addPerson(QStringLiteral("003"), QStringLiteral("이채취"));
        fx.addDocument(QStringLiteral("2026122401"), QStringLiteral("0001"), QStringLiteral("잔골재(자연사)"),
                       {0, 35, 120, 250, 230, 220, 105, 40});
        fx.addDocument(QStringLiteral("2026122501"), QStringLiteral("0001"), QStringLiteral("잔골재(자연사)"),
                       {0, 10, 90, 260, 260, 240, 100, 40});
        fx.addDocument(QStringLiteral("2026122601"), QStringLiteral("0001"), QStringLiteral("잔골재(자연사)"),
                       {0, 20, 130, 230, 240, 230, 110, 40});
        Newgr5Form &form = fx.openForm();
        form.move(0, 0);
        form.raise();
        form.activateWindow();
        settle(500);
        const CurveMapping &m = form.curve()->mapping();
        form.curve()->MouseDown(Qt::LeftButton, QPointF(m.sieveX(4), m.y(38)));
        settle(800);
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), out + QStringLiteral("/newgr5_form.png")});

        printing::installPrinting();
        const QString pdf = folder.filePath(QStringLiteral("certificate.pdf"));
        {
            PdfOutput output(pdf);
            form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        }
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                                       QStringLiteral("-singlefile"), pdf,
                                                       out + QStringLiteral("/newgr5_print")});
        form.close();
    }
    return 0;
}
