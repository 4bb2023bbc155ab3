// Shows the four fresh-concrete forms on a sample data folder and prints their reports, for
// looking at them: run under an X server (xvfb-run) with an output folder; writes
// <form>_form.png (the screen, taken with ImageMagick's import) and <form>_print-N.png (each
// printed page) there. Not a test: it checks nothing.
#include "form_snapshot.h"

using namespace vmz;
using namespace vmz::concrete;
using concrete::test::showAndPrint;
using concrete::test::snapshotMain;

// The lambda receives the fixture and two folder paths from snapshotMain. Layouts and rows go in
// before the first showAndPrint, so the four forms open on a filled data folder.
int main(int argc, char **argv)
{
    return snapshotMain<concrete::test::ConcreteFolder>(
        argc, argv, "log_check_snapshot", [](auto &fx, const QString &out, const QString &work) {
        // Three layouts come from the print folder and the MTRUCK one from print_k, so the folder
        // name matters as much as the file name.
        fx.installLayout(QStringLiteral("print"), QStringLiteral("MISUNG.json"));
        fx.installLayout(QStringLiteral("print"), QStringLiteral("RECONJU.json"));
        fx.installLayout(QStringLiteral("print"), QStringLiteral("AIR.json"));
        fx.installLayout(QStringLiteral("print_k"), QStringLiteral("MTRUCK.json"));
        // The truck and check rows carry this date, and the document number 2026122601 in the four
        // tables begins with the same day written as digits.
        const QDate day(2026, 12, 26);

        fx.addRows(QStringLiteral("misung"),
                   {{{"docuno", "2026122601"}, {"type", "25-24-150"}, {"man", "김시험"}, {"h", "3.0 m3"}, {"t", 60},
                     {"stt", 60}, {"st1", 10}, {"v1", 7.0}, {"a1", 4.5}, {"c1", 16.5}, {"b1", 6.2}, {"sl", 150},
                     {"v2", 7.0}, {"a2", 4.5}, {"c2", 16.55}, {"b2", 6.3}, {"sl2", 145}, {"s", 2.6}}});
        fx.addRows(QStringLiteral("reconju"),
                   {{{"docuno", "2026122601"}, {"type", "25-24-150"}, {"man", "김시험"}, {"nap", "한빛건설"},
                     {"yong", 2290.0}, {"ti", "10:20"}, {"bigo", "정기점검"}, {"cno", "7788"}, {"guk", 6.0},
                     {"juktot", 30000.0}, {"gong", 16200.0}, {"cno1", "1234"}, {"guk1", 5.0}, {"juktot1", 25000.0},
                     {"gong1", 14000.0}}});
        QList<QVariantMap> trucks, checks;
        // Nineteen trucks, 1001 to 1019. s2 cycles through 135, 130 and 140 while s1 stays at 150;
        // truck 19 drops to 110, which puts one clearly different reading in the last row.
        for (int n = 1; n <= 19; ++n)
            trucks << QVariantMap{{"docuno", "2026122601"}, {"cdate", day}, {"t", QStringLiteral("경기12가%1").arg(1000 + n)},
                                  {"s1", 150}, {"s2", n == 19 ? 110 : 140 - n % 3 * 5}, {"man", "김시험"},
                                  {"bigo", "정기점검"}, {"ndate", QDate(2026, 12, 1)}, {"ndate1", day},
                                  {"type", "25-24-150"}, {"nap", "한빛건설"}};
        // Twenty-six checks at quarter-hour steps: n = 1 gives 08:15, n = 4 gives 09:00 and n = 26
        // gives 14:30, zero-padded to two digits. Two rows stand out: n = 3 has air 7.5 against
        // 4.5 and 1.5, and n = 26 has slump 200 against 150 and 25.
        for (int n = 1; n <= 26; ++n)
            checks << QVariantMap{{"docuno", "2026122601"}, {"cdate", day}, {"type", "25-24-150"}, {"cno", 7000 + n},
                                  {"time", QStringLiteral("%1:%2").arg(8 + n / 4, 2, 10, QChar(u'0')).arg(n % 4 * 15, 2, 10, QChar(u'0'))},
                                  {"slump", n == 26 ? 200 : 150}, {"slisa", 150}, {"slmi", 25},
                                  {"air", n == 3 ? 7.5 : 4.5}, {"airisa", 4.5}, {"airmi", 1.5}, {"yum", 0.02},
                                  {"yumisa", 0.3}, {"ondo", 18.0}, {"conisa", 5.0}, {"conmi", 35.0},
                                  {"man", "김시험"}, {"nap", "한빛건설"}};
        fx.addRows(QStringLiteral("MTRUCK"), trucks);
        fx.addRows(QStringLiteral("AIR"), checks);

        // The second argument names the form in the output, so the four names must differ or one
        // form's pictures would replace another's.
        showAndPrint<MisungForm>(fx, QStringLiteral("misung"), out, work);
        showAndPrint<ReconjuForm>(fx, QStringLiteral("reconju"), out, work);
        showAndPrint<MtruckForm>(fx, QStringLiteral("mtruck"), out, work);
        showAndPrint<AirForm>(fx, QStringLiteral("air"), out, work);
    });
}
