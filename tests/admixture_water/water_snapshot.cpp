// Shows the four mixing-water forms on a sample data folder and prints their certificates, for
// looking at them: run under an X server (xvfb-run) with an output folder; writes
// uwat_form.png, 회수수_form.png, susu_form.png, wpt_form.png (the screen, taken with
// ImageMagick's import) and the certificates' first pages uwat_print.png ... there. Not a
// test: it checks nothing.
#include "admixture_fixture.h"
#include "platform/text/utf8_locale.h"
#include "printing/print_dispatch.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace vmz;
using namespace vmz::admixture_water;

namespace {

// Waits by running a local event loop for ms milliseconds rather than sleeping, so the form's
// pending show and paint events are handled meanwhile. A plain sleep would leave the window
// unpainted when the picture is taken.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens one form, photographs the screen, prints the certificate to pdf and turns that into a
// picture. The fixture holds the open form, so each call closes and drops its own before the next
// one starts. The name is only the stem of the two picture files; pdf is a separate path.
template <class Form>
void snapshot(admixture_water::test::AdmixtureFolder &fx, const QString &out, const QString &name, const QString &pdf)
{
    Form &form = fx.openWater<Form>();
    // The picture is of the whole root window, not of the form alone, so the form is put at the
    // corner and on top, then given half a second to draw.
    form.move(0, 0);
    form.raise();
    settle(500);
    // execute blocks until the tool has ended, so the form is still up and unprinted while the
    // screen is taken.
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), out + u'/' + name + QStringLiteral("_form.png")});
    {
        // The output object lives only around the click, and the block ends it before pdftoppm
        // opens the same file.
        admixture_water::test::PdfOutput output(pdf);
        // The button is found by its object name. The word template is needed because the type of
        // form depends on the template parameter.
        form.template findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    }
    // With -singlefile pdftoppm writes one page and adds no page number to the name, so the result
    // is exactly name_print.png, here at 110 dots per inch.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                                   QStringLiteral("-singlefile"), pdf,
                                                   out + u'/' + name + QStringLiteral("_print")});
    form.close();
    // The reference form must not be used from here on.
    fx.water.reset();
}

}  // namespace

int main(int argc, char **argv)
{
    // Comes before QApplication and before the output folder is decoded from the local 8-bit
    // encoding below, as one of the file names is Korean.
    text::ensureUtf8Locale();
    QApplication app(argc, argv);
    // Counted after QApplication is built, because its constructor takes the options Qt knows out
    // of argc and argv; what is left is the program's own.
    if (argc < 2) {
        std::fprintf(stderr, "usage: water_snapshot OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir folder;
    {
        // The fixture works inside the temporary folder and ends with this block, before the
        // folder is deleted and before the application goes.
        admixture_water::test::AdmixtureFolder fx(folder.path());
        fx.installLayout(QStringLiteral("print"), QStringLiteral("UWAT.json"));
        fx.installLayout(QStringLiteral("print"), QStringLiteral("SUSU.json"));
        fx.installLayout(QStringLiteral("print"), QStringLiteral("WPT.json"));
        // This layout comes from print_k, unlike the other three, which are in print.
        fx.installLayout(QStringLiteral("print_k"), QStringLiteral("회수수.json"));
        shell::pv().tform7 = QStringLiteral("   한빛레미콘(주) 품질관리실");
        shell::pv().tform8 = QStringLiteral("A4(210×297mm)");
        fx.addDocument(QStringLiteral("uwat"),
                       {{"docuno", "2026122601"}, {"sugu", "지하.농업용수"}, {"sanji", "제1 관정"}, {"man", "김시험"},
                        {"lit", "20 L"}, {"c1", 125}, {"c2", 140}, {"c3", 250}, {"c4", 275}, {"k1", 32.4},
                        {"k2", 30.1}, {"k3", 45.2}, {"k4", 42.8}, {"pi", 0.8}, {"cl", 999}, {"yo", 0.4}});
        // The 28-day mortar result is 0 and the remark says it is awaited, so this sample shows a
        // certificate with one result still open.
        fx.addDocument(QStringLiteral("회수수"),
                       {{"docuno", "2026122601"}, {"시험기관", "한국건설시험원"}, {"접수번호", "R-2026-118"},
                        {"접수일자", QDate(2026, 12, 1)}, {"발급일자", QDate(2026, 12, 20)}, {"고형분율", 2.4},
                        {"염소이온량", 120}, {"초결", 15}, {"종결", -10}, {"몰탈7일", 96}, {"몰탈28일", 0},
                        {"비고", "28일 결과 대기"}});
        fx.addDocument(QStringLiteral("susu"),
                       {{"docuno", "2026122601"}, {"pot1", 100.0}, {"sl1", 600.0}, {"sl2", 130.0}, {"pot2", 102.3},
                        {"ssl1", 612.8}, {"ssl2", 133.9}, {"water1", 160.0}, {"water2", 160.0}, {"cem1", 350.0},
                        {"cem2", 350.0}, {"gijun", 3.0}, {"jong", "회 수 수"}, {"bp1", "1호기"}, {"time1", "10:30"},
                        {"man", "김시험"}, {"bigo1", "월간 정기 측정"}});
        // Cast on 28 November 2026, so the 28-day test falls on 26 December, the date that opens
        // the document number. h1 to h3 and ha1 to ha3 are the 7-day loads of the two waters, h4
        // to h6 and ha4 to ha6 the 28-day ones.
        fx.addDocument(QStringLiteral("wpt"),
                       {{"docuno", "2026122601"}, {"sugu", "지하.농업용수"}, {"kdate", QDate(2026, 11, 28)}, {"hu", 185},
                        {"man", "김시험"}, {"h1", 62500.0}, {"h2", 64100.0}, {"h3", 61800.0}, {"h4", 98000.0},
                        {"h5", 101500.0}, {"h6", 99300.0}, {"ha1", 63900.0}, {"ha2", 65200.0}, {"ha3", 64000.0},
                        {"ha4", 102700.0}, {"ha5", 104100.0}, {"ha6", 100900.0}});
        // Done once, before the first snapshot presses a print button.
        printing::installPrinting();
        snapshot<UwatForm>(fx, out, QStringLiteral("uwat"), folder.filePath(QStringLiteral("uwat.pdf")));
        snapshot<RecycledWaterForm>(fx, out, QStringLiteral("회수수"), folder.filePath(QStringLiteral("hoesu.pdf")));
        snapshot<SusuForm>(fx, out, QStringLiteral("susu"), folder.filePath(QStringLiteral("susu.pdf")));
        snapshot<WptForm>(fx, out, QStringLiteral("wpt"), folder.filePath(QStringLiteral("wpt.pdf")));
    }
    return 0;
}
