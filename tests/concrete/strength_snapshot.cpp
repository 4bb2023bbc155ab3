// Not a test: shows the certificate and the specimen register on sample rows and prints
// them, for looking at them. Writes strep_form.png, strep_print.png, gcre_form.png and
// gcre_print.png into the folder named by VMZ_SNAPSHOT_DIR (the current folder without it):
//   xvfb-run -s '-screen 0 1920x1080x24' strength_snapshot
#include "concrete/GcreForm.h"
#include "concrete/StrepForm.h"
#include "concrete_fixture.h"
#include "shell/tables/start_tables.h"

#include <QImage>

using namespace vmz;
using namespace vmz::concrete;

namespace {

// Puts sample rows into the tables, opens a form on them and passes a picture name and a print
// layout to snap. The constructor makes sure the certificate table exists, since the first test
// adds its row there, while the second sets up the shipping table itself. In both tests the rows
// go in before the form is opened, so that it has them to show.
class Snapshot : public concrete::test::FormSnapshotTest {
protected:
    Snapshot() { ensureStrepTable(fx.kdbf()); }
};

TEST_F(Snapshot, Strep)
{
    // The zero in s223 is a specimen not tested, so set 2 averages 26.1 over two values. With 24.7
    // for set 1 the total is 25.4, a pass against the nominal 24.
    addRow(QStringLiteral("strep"),
           {{"docuno", QStringLiteral("2026122601")}, {"tdate", QDate(2026, 12, 26)}, {"bdate", QDate(2026, 12, 30)},
            {"nap", QStringLiteral("한빛건설")}, {"hjang", QStringLiteral("한빛현장")}, {"type", QStringLiteral("25-24-150")},
            {"출하량", 45.5}, {"sanji", QStringLiteral("현장 입구")}, {"place", QStringLiteral("품질관리실")},
            {"port", QStringLiteral("레디믹스트 콘크리트")}, {"kongsize0", QStringLiteral("100")},
            {"kongsize1", QStringLiteral("200")}, {"강도37", QStringLiteral("7")}, {"man", QStringLiteral("김시험")},
            {"hman", QStringLiteral("이실장")}, {"sl1", 150.0}, {"sl2", 140.0}, {"air1", 4.5}, {"air2", 4.4},
            {"yum1", 0.05}, {"yum2", 0.04}, {"s711", 21.0}, {"s712", 20.5}, {"s713", 21.4}, {"s211", 24.0},
            {"s212", 25.0}, {"s213", 25.0}, {"s221", 26.0}, {"s222", 26.2}, {"s223", 0.0},
            {"bigo", QStringLiteral("시료 2개 채취")}});
    openForm<StrepForm>();
    // QFile::copy creates no directories, so the target folder has to exist first.
    QDir().mkpath(folder.file(QStringLiteral("print")));
    QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/STREP.json"), folder.file(QStringLiteral("print/STREP.json")));
    snap(QStringLiteral("strep"), QStringLiteral("STREP3.json"));
}

TEST_F(Snapshot, Gcre)
{
    store::Session &s = shell::session();
    store::Database &shipping = s.openDatabase(folder.path(), tables::kShippingDb, store::OpenMode::CreateIfMissing);
    shipping.ensureTable(tables::tableSpec(u"공시체대장")->def);
    // This path is relative to the current directory, unlike the print folder above. The file name
    // without its extension is the text stored in remk below.
    QDir().mkpath(QStringLiteral("img"));
    QImage photo(320, 240, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    photo.fill(QColor(120, 160, 200));
    photo.save(QStringLiteral("img/139_A1.jpg"), "JPG");
    store::Cursor c(s.databasePtr(tables::kShippingDb), QStringLiteral("공시체대장"));
    for (int i = 1; i <= 3; ++i) {
        c.append();
        // The fixed zero before %1 keeps the number at ten digits only while i has a single digit.
        c.setValue(u"docuno", QStringLiteral("202612260%1").arg(i));
        // The date follows the day of the run, so the pictures can differ from one day to the next
        // although the document numbers stay the same.
        c.setValue(u"cdate", QDate::currentDate());
        c.setValue(u"saho", QStringLiteral("한빛건설"));
        c.setValue(u"hyun", QStringLiteral("한빛현장"));
        c.setValue(u"type", QStringLiteral("25-24-150"));
        c.setValue(u"cno", QStringLiteral("1234"));
        c.setValue(u"slump", 150.0);
        c.setValue(u"cair", 4.5);
        c.setValue(u"str281", 24.0 + i);
        c.setValue(u"remk", QStringLiteral("139_A1"));
    }
    openForm<GcreForm>();
    snap(QStringLiteral("gcre"), QStringLiteral("GCRE.json"));
}

}  // namespace
