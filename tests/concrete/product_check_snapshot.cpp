// Shows the product inspection, the mortar strength and the two process logs on a sample
// data folder and prints their reports, for looking at them: run under an X server
// (xvfb-run -s '-screen 0 1920x1080x24' product_check_snapshot OUTPUT_FOLDER); writes
// <form>_form.png (the screen) and <form>_print-N.png (each printed page). Checks nothing.
#include "form_snapshot.h"
#include "product_check_fixture.h"

using namespace vmz;
using namespace vmz::concrete;
using concrete::test::showAndPrint;
using concrete::test::snapshotMain;

// Hands one lambda to snapshotMain, whose result becomes the exit code of the process. Inside the
// lambda the steps run in a fixed order: print layouts first, then sample rows for four tables,
// then one showAndPrint call per form. All four calls share the same fixture, so whatever a form
// needs must be in place before its call. The rows carry one document number and one fixed day,
// which keeps the output comparable between runs.
int main(int argc, char **argv)
{
    return snapshotMain<concrete::test::ProductCheckFolder>(
        argc, argv, "product_check_snapshot", [](auto &fx, const QString &out, const QString &work) {
        for (const char *layout : {"RCHK.json", "CPKT.json", "GONGJUNG.json", "RCHK2.json"})
            fx.installLayout(QStringLiteral("print"), QString::fromUtf8(layout));
        // A fixed day rather than today's; the document number used below, 2026122601, is this
        // date followed by 01.
        const QDate day(2026, 12, 26);

        QList<QVariantMap> rows;
        // Seven rows of one document, with cno running from 7001 to 7007. The time is padded with
        // zeros to four digits, so n = 1 gives 900 + 15 = 915, stored as "0915". Two rows stand
        // apart from the rest: n = 2 has sl 190 instead of 150, and n = 7 has air 7.0 instead of
        // 4.5.
        for (int n = 1; n <= 7; ++n)
            rows << QVariantMap{{"docuno", "2026122601"}, {"tdate", day}, {"cdate", day}, {"type", "25-24-150"},
                                {"nap", "한빛건설"}, {"hjang", "A현장"}, {"cno", QString::number(7000 + n)},
                                {"ctime", QStringLiteral("%1").arg(900 + n * 15, 4, 10, QChar(u'0'))},
                                {"sl", n == 2 ? 190 : 150}, {"air", n == 7 ? 7.0 : 4.5}, {"yum", 0.05}, {"ondo", 18.0},
                                {"sh1", 25}, {"z2", 4.5}, {"sh2", 1.5}, {"z3", 0.3}, {"s71", 18.2}, {"s72", 18.6},
                                {"s73", 19.0}, {"s281", 25.0 + n * 0.1}, {"s282", 26.0}, {"s283", 25.5},
                                {"man", "김시험"}, {"hman", "이확인"}, {"lot", "150"}};
        fx.addRows(QStringLiteral("RCHK"), rows);
        // The nested braces are the list of rows, then one row's map, then its key and value
        // pairs; a second row would be another map inside the outer pair.
        fx.addRows(QStringLiteral("CPKT"), {{{"docuno", "2026122601"}, {"gguy1", 5.0}, {"gguy2", 10.0}, {"h1", 40000},
                                             {"h2", 41000}, {"h3", 40500}, {"h4", 62000}, {"h5", 61500}, {"h6", 63000},
                                             {"k1", "4.2"}, {"k2", "4.5"}, {"k3", "4.8"}, {"k4", "4.4"}, {"k5", "4.6"},
                                             {"k6", "4.5"}, {"b1", 0.021}, {"b4", 0.019}, {"sul", 150}, {"tem", 18.5},
                                             {"stem", 20.0}, {"gtem", 15.0}, {"type", "25-24-150"}, {"nap", "한빛건설"},
                                             {"man", "김시험"}}});
        fx.addRows(QStringLiteral("GONGJUNG"), {{{"docuno", "2026122601"}, {"tdate", day}, {"tno", "20261226"},
                                                 {"lot", "450"}, {"nap", "한빛건설"}, {"type", "25-24-150"},
                                                 {"man", "김시험"}, {"hman", "이확인"}, {"susu1", 1250.5}, {"susu2", 830.0}}});
        // One row holds repeated readings side by side in numbered fields, such as sl, sl2 and sl3
        // with 150, 180 and 145; differing values make a swapped field visible in the pictures.
        fx.addRows(QStringLiteral("RCHK2"),
                   {{{"docuno", "2026122601"}, {"type", "25-24-150"}, {"sh1", 25}, {"z2", 4.5}, {"sh2", 1.5}, {"z3", 0.3},
                     {"sh4", 5.0}, {"z4", 35.0}, {"sl", 150}, {"sl2", 180}, {"sl3", 145}, {"air", 4.5}, {"air2", 4.8},
                     {"air3", 4.2}, {"yum", 0.02}, {"yum2", 0.03}, {"yum3", 0.02}, {"ondo", 18.0}, {"ondo2", 19.5},
                     {"ondo3", 20.0}, {"s71", 17.0}, {"s72", 17.5}, {"s73", 18.0}, {"s2811", 25.0}, {"s2812", 26.0},
                     {"s2813", 25.5}, {"s2821", 24.5}, {"s2822", 25.0}, {"s2823", 24.0}, {"nap", "한빛건설"},
                     {"man", "김시험"}, {"hon", 20.0}, {"prd_date", day}, {"lot", "150"}}});

        // The template argument picks the form class, while the string is the stem for its output
        // names, so each call needs its own to avoid overwriting another's pictures.
        showAndPrint<RchkForm>(fx, QStringLiteral("rchk"), out, work);
        showAndPrint<CpktForm>(fx, QStringLiteral("cpkt"), out, work);
        showAndPrint<GongjungForm>(fx, QStringLiteral("gongjung"), out, work);
        showAndPrint<Rchk2Form>(fx, QStringLiteral("rchk2"), out, work);
    });
}
