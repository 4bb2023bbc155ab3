// Shows the admixture acceptance form (on each of its pages) and the strength form on a sample
// data folder and prints both certificates, for looking at them: run under an X server
// (xvfb-run) with an output folder; writes adrep_form1.png, adrep_form2.png, hept_form.png (the
// screen, taken with ImageMagick's import) and adrep_print.png, hept_print.png (the
// certificates' first pages) there. Not a test: it checks nothing.
#include "admixture_fixture.h"
#include "platform/report/sinks.h"
#include "platform/text/utf8_locale.h"
#include "printing/print_dispatch.h"
#include "printing/print_output.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace vmz;
using namespace vmz::admixture_water;

namespace {

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void screen(const QString &file)
{
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file});
}

void print(QWidget &form, const QString &pdf, const QString &png)
{
    {
        admixture_water::test::PdfOutput output(pdf);
        form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
    }
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                                   QStringLiteral("-singlefile"), pdf, png});
}

}  // namespace

int main(int argc, char **argv)
{
    text::ensureUtf8Locale();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: admixture_snapshot OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir folder;
    {
        admixture_water::test::AdmixtureFolder fx(folder.path());
        for (const char *style : {"print", "print_k"})
            QDir().mkpath(folder.filePath(QString::fromUtf8(style)));
        QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print_k/ADREP.json"),
                    folder.filePath(QStringLiteral("print_k/ADREP.json")));
        QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/HEPT.json"), folder.filePath(QStringLiteral("print/HEPT.json")));
        shell::pv().tform7 = QStringLiteral("   한빛레미콘(주) 품질관리실");
        shell::pv().tform8 = QStringLiteral("A4(210×297mm)");
        fx.setLimits(QStringLiteral("AE감수제 표준형"),
                     {{"감수율", "10"}, {"블리딩량비", "75"}, {"응결시간1", "-60"}, {"응결시간2", "+90"},
                      {"응결시간3", "-60"}, {"응결시간4", "+90"}, {"재령3일", "115"}, {"재령7일", "110"},
                      {"재령28일", "110"}, {"공기량1", "4.5"}, {"공기량2", "1.5"}, {"길이변화비", "120"},
                      {"저항성", "80"}, {"경시슬럼프", "60"}, {"경시공기량", "1.5"}});
        fx.addDocument(QStringLiteral("adrep"),
                       {{"docuno", "2026122601"}, {"com", "한빛화학"}, {"pm", "플로우 200"}, {"jong", "AE감수제 표준형"},
                        {"jong1", "표준형"}, {"jo", "5"}, {"jo1", "1"}, {"gb25", 1.05}, {"gb40", 5.2},
                        {"gs1", "12"}, {"bl1", 62.0}, {"ch1", "-70"}, {"jh1", "+75"}, {"as3", "128"},
                        {"as7", "121"}, {"as28", "118"}, {"bs28", "1"}, {"a1", 3.1}, {"a2", 4.6},
                        {"공기량값", 4.6}, {"길이변화값", 101.0}, {"동결융해값", 92.0}, {"슬럼프손실", 45.0},
                        {"공기량변화", 0.8}, {"ggm", "25"}, {"ggm1", "25"}, {"s1", 150.0}, {"s2", 150.0},
                        {"wat1", 158.0}, {"wat2", "178"}, {"c1", 330.0}, {"c2", 330.0}, {"m1", 790.0},
                        {"m2", "772"}, {"j1", 1010.0}, {"j2", "995"}, {"ad1", 1.65}, {"ss", 2.60}, {"gden", 2.65}});
        fx.addDocument(QStringLiteral("hept"),
                       {{"docuno", "2026122601"}, {"gu1", "10"}, {"gu2", "20"}, {"jong", "AE감수제 표준형"},
                        {"nap", "한빛건설"}, {"adate", QDate(2026, 11, 28)}, {"ondo", "20"}, {"yangsang1", "20"},
                        {"yangsang2", "2"}, {"ha1", 152000.0}, {"ha2", 149500.0}, {"ha3", 155800.0},
                        {"ha2_1", 201000.0}, {"ha2_2", 196400.0}, {"ha2_3", 204300.0}, {"ha3_1", 268000.0},
                        {"ha3_2", 262500.0}, {"ha3_3", 271900.0}, {"ah1", 141000.0}, {"ah2", 139800.0},
                        {"ah3", 144600.0}, {"ah2_1", 188700.0}, {"ah2_2", 192300.0}, {"ah2_3", 185000.0},
                        {"ah3_1", 251600.0}, {"ah3_2", 247900.0}});
        printing::installPrinting();

        AdrepForm &adrep = fx.openAdrep();
        adrep.move(0, 0);
        adrep.raise();
        settle(500);
        screen(out + QStringLiteral("/adrep_form1.png"));
        adrep.pages()->setCurrentIndex(1);
        settle(300);
        screen(out + QStringLiteral("/adrep_form2.png"));
        print(adrep, folder.filePath(QStringLiteral("adrep.pdf")), out + QStringLiteral("/adrep_print"));
        adrep.close();

        HeptForm &hept = fx.openHept();
        hept.move(0, 0);
        hept.raise();
        settle(500);
        screen(out + QStringLiteral("/hept_form.png"));
        print(hept, folder.filePath(QStringLiteral("hept.pdf")), out + QStringLiteral("/hept_print"));
        hept.close();
    }
    return 0;
}
