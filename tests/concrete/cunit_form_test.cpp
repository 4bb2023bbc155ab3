// The unit-weight form `cunit` driven offscreen over the specified mixes: results and
// verdicts against the mix, a mix without a unit mass compared by its quantities (never
// written), refusals of what a box cannot hold and of contradicting readings, the truck
// weighing without a divisor, a document
// filled from the day's shipments, the group form's button and the certificate.
#include "../documents/shipment_fixtures.h"
#include "concrete/CunitForm.h"
#include "concrete_fixture.h"
#include "documents/ShipmentGrid.h"
#include "documents/ShipmentPage.h"

#include <QTabWidget>

using namespace vmz;
using namespace vmz::concrete;
using shell::pv;

namespace {

// Follows the weighings of one `cunit` row through the form's recompute: sample mass and container
// volume give the unit weight, which is judged against the mix and then divides the truck's net
// load into a volume. Results are read from labels, `pv()` variables and stored fields. The mix
// comes through session slot 50, so a mix changed outside the form counts only after that slot is
// refreshed. Some boxes recompute and save at once, others wait for the next save, and several
// tests depend on that difference.
const QString kDoc = QStringLiteral("2026122601");
// Labels are compared untrimmed, so the two spaces inside the word are part of the expected text.
const char *const kPass = "합  격";
const char *const kFail = "불합격";
// Stands for a value that is there with nothing to judge it by. No value at all gives a blank
// verdict instead, and the tests keep the two apart.
const char *const kNoLimit = "기준없음";

// Offers two mixes, 9 with a unit mass of its own and 7 without one, and a default row whose
// weighings come out near 2400. A test picks the mix through `sno`.
class CunitFormTest : public concrete::test::ConcreteFormTest {
protected:
    // Mix 7 has no `utw`, so its quantities have to be summed; counting sand4 and the admixture
    // too would give 2421.4 instead of 2320. Mix 9 needs no sum, as its 2400 is used directly.
    CunitFormTest()
    {
        ensureCunitTable(fx.kdbf());
        // U = 480 + 520 + 800 + 30 + 160 + 10 + 300 + 20 = 2320 (sand4 and the admixture are not part of it)
        addMix("1", 7, {{"g25", 480.0}, {"g19", 520.0}, {"sand", 800.0}, {"sand3", 30.0}, {"water", 160.0},
                        {"water2", 10.0}, {"cement", 300.0}, {"cement3", 20.0}, {"sand4", 99.0}, {"adm", 2.4}});
        addMix("1", 9, {{"utw", 2400.0}, {"water", 175.0}});
    }

    // The defaults make every verdict but the second temperature's come out: 21.54 - 4.5 = 17.04
    // kg in 7 l, 26700 - 12000 = 14700 kg on the truck, and 25 degrees inside 10 to 30. `ys`, `y`
    // and `ee` are given as text, the other weighings as numbers.
    void addCunit(QList<QPair<QString, QVariant>> more = {})
    {
        QList<QPair<QString, QVariant>> v = {{"docuno", kDoc},        {"nap", QStringLiteral("한빛건설")},
                                             {"msx", QStringLiteral("001")}, {"sno", 9.0},
                                             {"type", QStringLiteral("25-  24-150")},
                                             {"ys", QStringLiteral("21.54")}, {"y", QStringLiteral("4.5")},
                                             {"yvol", 7.0},           {"ee", QStringLiteral("2")},
                                             {"on", 25.0},            {"lowon", 10.0},
                                             {"highon", 30.0},        {"guk", 6.0},
                                             {"juktot", 26700.0},     {"gong", 12000.0}};
        // Appended after the defaults, so a pair such as `sno` 7 replaces the default 9 by being
        // written later.
        v += more;
        addRow(QStringLiteral("cunit"), v);
    }
    // Always reads `kDoc` from the database, so a test that renumbers the document has to query
    // the table itself.
    QVariant stored(const QString &field) const { return PropertyFormTest::stored(QStringLiteral("cunit"), field, kDoc); }
    QString var(const char *name) const { return pv().var(QString::fromUtf8(name)).text(); }
};

TEST_F(CunitFormTest, ResultsAndVerdictsAgainstTheMix)
{
    addCunit();
    CunitForm &f = openForm<CunitForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("단위용적질량"));
    EXPECT_EQ(f.titleText(), QStringLiteral("단위용적질량(중간검사)"));
    EXPECT_EQ(pv().mde_use.number(), 1.0);
    EXPECT_EQ(pv().검사종류.number(), 2.0);
    EXPECT_EQ(pv().mmsx.text(), QStringLiteral("001"));
    EXPECT_EQ(pv().ssno.number(), 9.0);

    // 17.04 kg in 7 l: 2434 against 2400, 1.4 %
    EXPECT_EQ(labelText(QStringLiteral("시방중량")), QStringLiteral("2400"));
    EXPECT_EQ(labelText(QStringLiteral("시료중량")), QStringLiteral("17.040"));
    EXPECT_EQ(labelText(QStringLiteral("단위용적중량")), QStringLiteral(" 2434"));
    // (2434 - 2400) / 2400 = 1.42 %, shown as 1.4 and inside the default tolerance of 2. The
    // leading blanks belong to the label's fixed width.
    EXPECT_EQ(labelText(QStringLiteral("오차")), QStringLiteral("  1.4"));
    EXPECT_EQ(labelText(QStringLiteral("판정")), QString::fromUtf8(kPass));
    // 14700 kg / 2434 = 6.04 -> 6.0 m³ against 6.0
    EXPECT_EQ(labelText(QStringLiteral("실중량")), QStringLiteral("14700"));
    EXPECT_EQ(labelText(QStringLiteral("용적")), QStringLiteral(" 6.0"));
    EXPECT_EQ(labelText(QStringLiteral("과부족율")), QStringLiteral("  0.0"));
    EXPECT_EQ(labelText(QStringLiteral("판정_1")), QString::fromUtf8(kPass));
    // The temperature verdicts are stored in the row, unlike the unit weight's, which is read here
    // from its label and from `p1`.
    EXPECT_EQ(stored("pana").toString(), QString::fromUtf8(kPass));
    EXPECT_EQ(stored("panb").toString().trimmed(), QString()) << "the second window is 0: no verdict";
    EXPECT_EQ(pv().var(QStringLiteral("wat")).number(), 175.0);
    EXPECT_EQ(var("su"), QStringLiteral("2400"));
    EXPECT_EQ(var("p1"), QString::fromUtf8(kPass));
    EXPECT_EQ(pv().var(QStringLiteral("c_yong")).number(), 6.0);
    // What opening computes is saved at once and leaves nothing waiting on the row.
    EXPECT_FALSE(f.table().hasPending());
    EXPECT_EQ(errorLogs(), 0);

    // The steps add up, each typed on top of the last. The first makes (21.9 - 4.5) / 7 = 2486,
    // 3.6 % over 2400, and 14700 / 2486 = 5.9 against a load of 6, which is -1.7 %.
    const struct {
        const char *box, *typed;
        // Expected unit weight, its error and verdict, volume, its deviation and verdict, and the
        // temperature verdict. The volume's -1.7 % fails while the tolerance box holds 2 and then
        // 4, so that box does not govern it. A temperature of 0 counts as not measured and blanks
        // its verdict, even with the window incomplete.
        const char *o, *e, *p1, *yong, *ocha, *p4, *pana;
    } steps[] = {
        {"용기시료", "21.9", " 2486", "  3.6", kFail, " 5.9", " -1.7", kFail, kPass},
        {"기준치", "4", " 2486", "  3.6", kPass, " 5.9", " -1.7", kFail, kPass},
        {"적재량", "5.9", " 2486", "  3.6", kPass, " 5.9", "  0.0", kPass, kPass},
        {"온도1", "30.1", " 2486", "  3.6", kPass, " 5.9", "  0.0", kPass, kFail},
        // a window with a bound of 0 is no window: the reading is not judged, and says so
        {"상한1", "", " 2486", "  3.6", kPass, " 5.9", "  0.0", kPass, kNoLimit},
        // no container volume: no unit weight, no error, nothing by weighing, no verdict and
        // no error log
        {"용기체적", "0", "", "", "      ", "", "", "", kNoLimit},
        {"용기체적", "7", " 2486", "  3.6", kPass, " 5.9", "  0.0", kPass, kNoLimit},
        {"적재량", "0", " 2486", "  3.6", kPass, " 5.9", "", kNoLimit, kNoLimit},
        {"온도1", "0", " 2486", "  3.6", kPass, " 5.9", "", kNoLimit, "      "},
    };
    for (const auto &s : steps) {
        type(QString::fromUtf8(s.box), QString::fromUtf8(s.typed));
        const std::string at = std::string(s.box) + " " + s.typed;
        // Compared with its padding; an empty text here means that there was no container volume
        // to divide by.
        EXPECT_EQ(labelText(QStringLiteral("단위용적중량")), QString::fromUtf8(s.o)) << at;
        EXPECT_EQ(labelText(QStringLiteral("오차")), QString::fromUtf8(s.e)) << at;
        EXPECT_EQ(labelText(QStringLiteral("판정")), QString::fromUtf8(s.p1)) << at;
        EXPECT_EQ(labelText(QStringLiteral("용적")), QString::fromUtf8(s.yong)) << at;
        EXPECT_EQ(labelText(QStringLiteral("과부족율")), QString::fromUtf8(s.ocha)) << at;
        EXPECT_EQ(labelText(QStringLiteral("판정_1")), QString::fromUtf8(s.p4)) << at;
        EXPECT_EQ(var("p4"), QString::fromUtf8(s.p4)) << at;
        // Trimmed on both sides, because the blank verdict is written as spaces in the table of
        // steps.
        EXPECT_EQ(stored("pana").toString().trimmed(), QString::fromUtf8(s.pana).trimmed()) << at;
    }
    EXPECT_EQ(errorLogs(), 0);

    // The verdict boxes are the recompute's: they take no typing.
    EXPECT_TRUE(edit(QStringLiteral("판정1"))->isReadOnly());
    EXPECT_TRUE(edit(QStringLiteral("판정2"))->isReadOnly());
}

// Covers the boxes whose text is only kept: a time that has to be well formed, and values that
// stay in the buffer until another box causes a save.
TEST_F(CunitFormTest, BoxesThatRunNoRecomputeAndTheirPictures)
{
    addCunit();
    CunitForm &f = openForm<CunitForm>();
    // A time that is none is refused with a word, never cut to what fits.
    prompter.told.clear();
    type(QStringLiteral("측정시간1"), QStringLiteral("14:3x05"));
    EXPECT_EQ(prompter.told, QStringList{QStringLiteral("측정시간: 시간은 시:분(예 05:30)으로 입력하세요 (입력한 값 14:3x05).")});
    // Digits without a colon and an hour and minute out of range are both refused, each with
    // exactly one message.
    for (const char *none : {"0900", "25:99"}) {
        prompter.told.clear();
        type(QStringLiteral("측정시간1"), QString::fromLatin1(none));
        EXPECT_EQ(prompter.told.size(), 1) << none;
    }
    // None of the three refused times may have left even a part of itself in the row.
    EXPECT_EQ(stored("time1").toString().trimmed(), QString());
    type(QStringLiteral("측정시간1"), QStringLiteral("14:30"));
    type(QStringLiteral("재료계량총질량"), QStringLiteral("14650"));
    EXPECT_EQ(stored("time1").toString().trimmed(), QStringLiteral("14:30"));
    EXPECT_EQ(stored("chk1").toString().trimmed(), QStringLiteral("14650"));
    // The slump and vehicle boxes wait for the next save.
    type(QStringLiteral("측정슬럼프"), QStringLiteral("150"));
    type(QStringLiteral("차량번호"), QStringLiteral("1234"));
    // Slump and vehicle number are in the form's buffer only, which is why the stored slump is
    // still empty on the next line.
    EXPECT_TRUE(f.table().hasPending());
    EXPECT_EQ(stored("sl").toString().trimmed(), QString());
    // The volume stays 7; typing it runs the recompute, whose save takes the two waiting boxes
    // along.
    type(QStringLiteral("용기체적"), QStringLiteral("7"));
    EXPECT_EQ(stored("sl").toString().trimmed(), QStringLiteral("150"));
    EXPECT_EQ(stored("cno").toString().trimmed(), QStringLiteral("1234"));
}

// What a box cannot hold is refused with a message naming it, never cut or stripped of its
// sign; readings that contradict each other and a window whose bounds cross are refused naming
// both boxes. Nothing refused reaches the document.
TEST_F(CunitFormTest, WhatABoxCannotHoldAndReadingsThatContradictAreRefused)
{
    // The default weighings are the other half of each contradiction: 30 is above the 21.54 of
    // container and sample, 4 is below the container's 4.5, and 30000 is above the loaded 26700.
    addCunit();
    openForm<CunitForm>();
    // Each pair of readings is tried from both ends, since the check has to work whichever box is
    // typed last. The message starts with the typed box and names the other one after it.
    const struct {
        const char *box, *typed, *field, *told;
    } cases[] = {
        {"측정슬럼프", "1805", "sl", "측정슬럼프: 1805 은(는) 입력할 수 있는 자리수(999)를 넘습니다."},
        {"차량번호", "12a3", "cno", "차량 번호: 숫자만 입력할 수 있습니다 (입력한 값 12a3)."},
        {"공차질량", "-12000", "gong", "공 차 질 량: 음수는 입력할 수 없습니다 (입력한 값 -12000)."},
        {"용기질량", "-4.6", "y", "용기질량: 음수는 입력할 수 없습니다 (입력한 값 -4.6)."},
        {"기준치", "-1.5", "ee", "기준치 단위용적질량 오차율(%): 음수는 입력할 수 없습니다 (입력한 값 -1.5)."},
        {"기준치", "150", "ee", "기준치 단위용적질량 오차율(%): 0에서 100 사이의 백분율만 입력할 수 있습니다 (입력한 값 150)."},
        {"용기질량", "30", "y", "용기질량 30.000 ㎏ 이 용기+시료 21.540 ㎏ 보다 큽니다."},
        {"용기시료", "4", "ys", "용기+시료 4.000 ㎏ 이 용기질량 4.500 ㎏ 보다 작습니다."},
        {"공차질량", "30000", "gong", "공 차 질 량 30000.0 ㎏ 이 적재총질량 26700.0 ㎏ 보다 큽니다."},
        {"적재총질량", "11000", "juktot", "적 재 총질량 11000.0 ㎏ 이 공차질량 12000.0 ㎏ 보다 작습니다."},
        {"하한1", "40", "lowon", "기준치 콘크리트 온도1 하한(℃ 이상) 40 이(가) 콘크리트 온도1 상한(℃ 이하) 30 보다 큽니다."},
        {"상한1", "5", "highon", "기준치 콘크리트 온도1 상한(℃ 이하) 5 이(가) 콘크리트 온도1 하한(℃ 이상) 10 보다 작습니다."},
    };
    for (const auto &c : cases) {
        // Taken anew for each case, so the comparison holds for text and number fields alike
        // without listing the values.
        const QVariant before = stored(QString::fromUtf8(c.field));
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)}) << c.box << " " << c.typed;
        EXPECT_EQ(stored(QString::fromUtf8(c.field)), before) << c.box << " " << c.typed;
        // A refused value must not wait in the buffer either, or the next save would carry it into
        // the row.
        EXPECT_FALSE(form->table().isPending(form->table().recno())) << c.box << " " << c.typed;
    }
    // After twelve refusals the results are still those of the default row, on the screen and on
    // the certificate.
    EXPECT_EQ(labelText(QStringLiteral("판정")), QString::fromUtf8(kPass));
    const QString text = printedCertificate(QStringLiteral("CUNIT.json"));
    for (const char *want : {"21.54", "4.5", "26700", "12000", "2434"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(dense("30000"))) << text.toStdString();
}

// A mix without a unit mass is compared by the sum of its quantities; the form never writes
// it into the mix, which other forms read.
TEST_F(CunitFormTest, AMixWithoutUnitMassIsComparedByItsQuantitiesAndNeverWritten)
{
    addCunit({{"sno", 7.0}});
    openForm<CunitForm>();
    EXPECT_EQ(labelText(QStringLiteral("시방중량")), QStringLiteral("2320"));
    EXPECT_EQ(labelText(QStringLiteral("오차")), QStringLiteral("  4.9"));  // 2434 / 2320
    // The error of 4.9 % is over the default tolerance of 2, so it passes only once the box says
    // 5.
    type(QStringLiteral("기준치"), QStringLiteral("5"));
    EXPECT_EQ(labelText(QStringLiteral("판정")), QString::fromUtf8(kPass));
    // The sum of 2320 is used for comparing only; the mix's own field stays 0.
    EXPECT_EQ(storedMix("1", 7, QStringLiteral("utw")).toDouble(), 0.0);

    // The quantities as they stand: 500 more coarse aggregate, 2820.
    {
        // Changes the mix through a cursor of its own, apart from the slot the form reads. The
        // block ends the cursor's life before the slot is refreshed.
        store::Cursor mixes(shell::session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        mixes.setFilter(QStringLiteral("code = 7"));
        mixes.first();
        mixes.setValue(u"g25", 980.0);
    }
    // Without this the form would go on with the quantities it read earlier and show 2320.
    shell::session().slot(50).refresh();
    // Runs the recompute, which has to sum the quantities again: 980 in place of 480 makes 2820.
    type(QStringLiteral("기준치"), QStringLiteral("4"));
    EXPECT_EQ(labelText(QStringLiteral("시방중량")), QStringLiteral("2820"));
    EXPECT_EQ(storedMix("1", 7, QStringLiteral("utw")).toDouble(), 0.0);
    EXPECT_EQ(errorLogs(), 0);
}

// With the mix table locked at another workstation the form works as ever: it takes no lock
// on it and leaves nothing waiting there.
TEST_F(CunitFormTest, AMixTableLockedElsewhereChangesNothing)
{
    // Mix 7 is the case where a form might be tempted to write, as it has no unit mass of its own.
    addCunit({{"sno", 7.0}});
    auto other = otherMixConnection();
    // If the lock were not granted, the rest would pass without proving anything, so the test
    // stops here.
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    CunitForm &f = openForm<CunitForm>();
    type(QStringLiteral("기준치"), QStringLiteral("5"));
    EXPECT_EQ(labelText(QStringLiteral("시방중량")), QStringLiteral("2320"));
    EXPECT_EQ(labelText(QStringLiteral("판정")), QString::fromUtf8(kPass));
    // Slot 50 is the form's view of the mixes; a value waiting there would mean that it had tried
    // to write to the locked table.
    EXPECT_FALSE(shell::session().slot(50).hasPending());
    EXPECT_FALSE(f.table().hasPending());
    // Ends the other connection's lock before the mix is read back.
    other->backend().rollback();
    EXPECT_EQ(storedMix("1", 7, QStringLiteral("utw")).toDouble(), 0.0);
    EXPECT_EQ(errorLogs(), 0);
}

TEST_F(CunitFormTest, AMixNotFoundLeavesNoVerdict)
{
    // The fixture adds mixes 7 and 9 only, so number 8 finds none.
    addCunit({{"sno", 8.0}});
    openForm<CunitForm>();
    // A mix that is not found counts as 0, and the error stays blank because there is nothing to
    // divide by.
    EXPECT_EQ(labelText(QStringLiteral("시방중량")), QStringLiteral("   0"));
    EXPECT_EQ(labelText(QStringLiteral("오차")), QString());
    EXPECT_EQ(labelText(QStringLiteral("판정")), QStringLiteral("기준없음")) << "a weighed sample with nothing to judge it by";
    EXPECT_EQ(pv().var(QStringLiteral("wat")).number(), 0.0);
    EXPECT_EQ(labelText(QStringLiteral("단위용적중량")), QStringLiteral(" 2434")) << "the sample needs no mix";
}

// Two orders of one day are offered and the second is taken. Its values must replace those of the
// open document, which also gets a new number.
TEST_F(CunitFormTest, TheShipmentPageFillsAndRenumbersADocument)
{
    vmz::test::PlantServer server{folder.file(QStringLiteral("plant.db"))};
    server.order("139", vmz::test::kShipDay, "01", "가건설", "A현장", "12", "25-24-150", 100, 400);
    server.order("139", vmz::test::kShipDay, "02", "나건설", "B현장", "9", "25-24-150", 50, 50);
    // Server handle and company code are set before the form opens; the code is the one the orders
    // were entered under.
    pv().nhnd = server.handle();
    pv().V_법인코드 = "139";
    addCunit({{"docuno", QStringLiteral("2026122605")}, {"cdate", vmz::test::kShipDay}});
    CunitForm &f = openForm<CunitForm>();
    auto *frame = f.findChild<QTabWidget *>(QStringLiteral("PageFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->count(), 1);
    EXPECT_EQ(frame->tabText(0), QStringLiteral("&P:출하현황"));
    auto *page = f.findChild<documents::ShipmentPage *>();
    ASSERT_NE(page, nullptr);
    QAbstractItemModel *m = page->grid()->model();
    // Row 1 is chosen below, so both orders have to be listed first.
    ASSERT_EQ(m->rowCount(), 2);
    page->grid()->setCurrentIndex(m->index(1, 0));
    page->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    // Queried directly, because `stored` looks for `kDoc` and the row began as 2026122605. One row
    // in the result shows that the document was filled in place and no second one was added.
    const auto rows = shell::session().fetch(QStringLiteral("SELECT docuno, nap, hjang, sno, type, msx FROM cunit")).rows;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString().trimmed(), QStringLiteral("2026122601"));
    EXPECT_EQ(rows[0][1].toString().trimmed(), QStringLiteral("나건설"));
    EXPECT_EQ(rows[0][2].toString().trimmed(), QStringLiteral("B현장"));
    EXPECT_EQ(rows[0][3].toDouble(), 9.0);
    // The order's type replaces the default one, which has blanks inside.
    EXPECT_EQ(rows[0][4].toString().trimmed(), QStringLiteral("25-24-150"));
    EXPECT_EQ(rows[0][5].toString().trimmed(), QStringLiteral("001")) << "the series is never written";
}

TEST_F(CunitFormTest, TheGroupFormOpensItAndTheCertificatePrints)
{
    // Adds the texts and the air content that the defaults lack, so that the certificate's other
    // boxes have something to print.
    addCunit({{"man", QStringLiteral("김시험")}, {"time1", QStringLiteral("10:30")}, {"cno", QStringLiteral("1234")},
              {"sl", QStringLiteral("150")}, {"air", 4.5}});
    opensFromGroupForm<CunitForm>("혼합운반", "혼합량 공정관리", "CUNIT");

    openForm<CunitForm>();
    const QString text = printedCertificate(QStringLiteral("CUNIT.json"));
    // Inputs such as 21.54 stand beside results such as 2434 and 14700, so the print is checked
    // against the same figures as the screen.
    for (const char *want : {"단위용적질량 시험성적서", "2026122601", "한빛건설", "25-24-150", "김시험", "1234", "150", "4.5",
                             "21.54", "4.5", "7.00", "17.040", "2434", "2400", "1.4", "합 격", "10:30", "25.0",
                             "10.0", "30.0", "14700", "6.0", "0.0"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
}

}  // namespace
