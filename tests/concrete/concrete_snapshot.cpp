// Not a test: shows each fresh-concrete form on a sample document and prints its
// certificate, for looking at them (the site water-cement analysis: its two pages). Writes cunit_form.png, cunit_print.png, ... into the
// folder named by VMZ_SNAPSHOT_DIR (the current folder without it):
//   QT_QPA_PLATFORM=offscreen concrete_snapshot
// It checks nothing beyond what the fixture asserts on its way.
#include "concrete/BltestForm.h"
#include "concrete/ConjilForm.h"
#include "concrete/CunitForm.h"
#include "concrete/WashForm.h"
#include "concrete/WsachkForm.h"
#include "documents/FieldMixHost.h"
#include "moisture/LibraryPages.h"
#include "concrete_fixture.h"

#include <QCheckBox>
#include <QTabWidget>

using namespace vmz;
using namespace vmz::concrete;

namespace {

// Each test makes its form's table, stores its sample rows and only then opens the form, so that
// there is a document to show. snap() works on the fixture's current form, so it has to follow
// openForm.
class Snapshot : public concrete::test::FormSnapshotTest {
protected:
    Snapshot()
    {
        // The base fixture's constructor has already created MDESIGN, which addMix needs. The code
        // 7 is the number the sample documents carry in sno; the series is written "1" here and
        // "001" in the documents.
        addMix("1", 7, {{"g25", 950.0}, {"sand", 800.0}, {"water", 170.0}, {"cement", 300.0}, {"sa", 45.7},
                        {"wc", 56.7}, {"slmp", 150.0}, {"adm", 2.4}, {"adm1", 0.3}, {"gmax", QStringLiteral("25")}});
    }
    // Fields shared by the sample documents. The tests append their own with +, which builds a new
    // list and leaves this one unchanged. The order matters: the bleeding test removes the
    // customer by its position, so a field inserted before nap would make it drop the wrong one.
    const QList<QPair<QString, QVariant>> header{{"docuno", QStringLiteral("2026122601")},
                                                 {"nap", QStringLiteral("한빛건설")},
                                                 {"man", QStringLiteral("김시험")},
                                                 {"msx", QStringLiteral("001")},
                                                 {"sno", 7.0},
                                                 {"type", QStringLiteral("25-  24-150")}};
};

TEST_F(Snapshot, Cunit)
{
    ensureCunitTable(fx.kdbf());
    addRow(QStringLiteral("cunit"), header + QList<QPair<QString, QVariant>>{
                                                {"ys", QStringLiteral("21.54")}, {"y", QStringLiteral("4.5")}, {"yvol", 7.0},
                                                {"ee", QStringLiteral("2")},     {"on", 25.0},  {"lowon", 10.0},
                                                {"highon", 30.0},                {"time1", QStringLiteral("10:30")},
                                                {"guk", 6.0},                    {"juktot", 26700.0}, {"gong", 12000.0},
                                                {"cno", QStringLiteral("1234")}, {"sl", QStringLiteral("150")}, {"air", 4.5}});
    openForm<CunitForm>();
    // Writes cunit_form.png and cunit_print.png. The print picture shows the first page only,
    // because snap() runs pdftoppm with -singlefile.
    snap(QStringLiteral("cunit"), QStringLiteral("CUNIT.json"));
}

// One document holds the readings of both methods, so a single form can be pictured twice. The
// values chk1 to chk5 and chk7 to chk11 are those of the two runs in the titration calculation
// test, where they give 250 and 300.
TEST_F(Snapshot, Conjil)
{
    ensureConjilTable(fx.kdbf());
    addRow(QStringLiteral("conjil"), header + QList<QPair<QString, QVariant>>{
                                                 {"chk1", 5.2}, {"chk2", 0.2}, {"chk3", 1.0}, {"chk4", 10.0}, {"chk5", 0.5},
                                                 {"chk7", 6.2}, {"chk8", 0.2}, {"chk9", 1.0}, {"chk10", 10.0}, {"chk11", 0.5},
                                                 {"cl1", 0.1}, {"cl2", 0.12}, {"ti1", QStringLiteral("10:05")},
                                                 {"ti2", QStringLiteral("10:20")}, {"gigi", QStringLiteral("CL-200")},
                                                 {"use_chk", true}});
    openForm<ConjilForm>();
    snap(QStringLiteral("conjil_titration"), QStringLiteral("CONJIL.json"));
    // The click switches the form from titration to ion electrode, so the titration pictures must
    // be taken before it. The layout stays the same, and the second name keeps the first pair of
    // pictures from being overwritten.
    form->findChild<QCheckBox *>(QStringLiteral("인쇄방법"))->click();
    snap(QStringLiteral("conjil_ion"), QStringLiteral("CONJIL.json"));
}

TEST_F(Snapshot, Bltest)
{
    ensureBltestTable(fx.kdbf());
    // A copy, since header is const; index 1 in it is nap.
    QList<QPair<QString, QVariant>> withoutCustomer = header;
    withoutCustomer.removeAt(1);  // the bleeding documents carry no customer
    addRow(QStringLiteral("bltest"), withoutCustomer + QList<QPair<QString, QVariant>>{
                                                 {"o1", QStringLiteral("12.0")}, {"o2", QStringLiteral("15.5")},
                                                 {"o3", QStringLiteral("20.0")}, {"l4", 490.9}, {"l1", 35.60}, {"l2", 9.25},
                                                 {"l11", 35.2}, {"l21", 9.25}, {"gi_o", 40.0}, {"g13", 15.0},
                                                 {"sanji", QStringLiteral("출하장")}, {"t1", 21.0}, {"t5", 22.5}});
    openForm<BltestForm>();
    snap(QStringLiteral("bltest"), QStringLiteral("BLTEST.json"));
}

TEST_F(Snapshot, Wash)
{
    ensureWashTable(fx.kdbf());
    // Of the numbered m fields, m5, m7, m8 and m11 are not given, so the pictures show the form
    // with just these readings entered.
    addRow(QStringLiteral("wash"), header + QList<QPair<QString, QVariant>>{
                                               {"m1", 3.15}, {"m2", 2.60}, {"m3", 7.0}, {"m4", 15.834}, {"m6", 7.035},
                                               {"m9", 5000.0}, {"m10", 2200.0}, {"m12", 1535.0}, {"m13", 1080.0},
                                               {"ma", 4.5}, {"susin", QStringLiteral("한빛건설 귀중")}});
    openForm<WashForm>();
    snap(QStringLiteral("wash"), QStringLiteral("WASH.json"));
}

TEST_F(Snapshot, Wsachk)
{
    ensureWsachkTable(fx.kdbf());
    // Both sets of pages are registered before openForm, so that they are already there if the
    // form looks them up while it is being built.
    documents::registerCrossFractionPages();
    moisture::registerLibraryPages();
    // The real current date, unlike the fixed number in header, so these pictures change with the
    // day they are made.
    const QDate day = QDate::currentDate();
    for (int i = 1; i <= 4; ++i)
        addRow(QStringLiteral("WSACHK"),
               header + QList<QPair<QString, QVariant>>{
                            {"docuno", day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0%1").arg(i)},
                            {"cdate", day}, {"m3", 6.0}, {"sl", 160.0 + 5 * i}, {"pyo", 5.0}, {"ipa", 3.0},
                            {"su1", 2900.0}, {"su2", 1600.0}, {"su3", 4800.0}, {"su6", 1780.0 + 10 * i}, {"su9", 1010.0},
                            {"si1", 2870.0}, {"si2", 1600.0}, {"si3", 4780.0}, {"si6", 1800.0}, {"si9", 1020.0},
                            {"su11", 14.4}, {"si11", 14.3}, {"wc1", 52.0 + 2 * i}, {"s281", 30.0 - i},
                            {"s282", 31.0 - i}, {"s283", 29.0 - i}, {"xave", 30.0 - i}});
    WsachkForm &f = openForm<WsachkForm>();
    // The two tab pages are grabbed directly instead of through snap(), which would take one
    // picture of the form and also print it. Events are processed before each grab so that pending
    // layout and painting are done.
    QCoreApplication::processEvents();
    f.grab().save(out(QStringLiteral("wsachk_page1.png")));
    // Index 1 is the second tab. The tab widget is found by its object name, so renaming it in the
    // form breaks this line.
    f.findChild<QTabWidget *>(QStringLiteral("페이지"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    f.grab().save(out(QStringLiteral("wsachk_page2.png")));
}

}  // namespace
