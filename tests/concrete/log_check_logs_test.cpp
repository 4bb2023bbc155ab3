// The truck mixer log `mtruck` and the air, slump and temperature log `air` driven offscreen
// as a user would: readings typed into the current row, "연속입력" adding a row of the same
// document, the nominal slump taken by a click, a shipment taken into the current row, and
// both logs printed page by page into PDF files read back.
#include "../documents/shipment_fixtures.h"
#include "concrete/concrete_forms.h"
#include "concrete/truck_mixer_calc.h"
#include "log_check_fixture.h"
#include "documents/ShipmentGrid.h"
#include "documents/ShipmentPage.h"
#include "documents/item_verdict.h"
#include "shell/form_registry.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace vmz;
using namespace vmz::concrete;
using namespace vmz::concrete::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");

// A stored truck row as its last recompute left it.
QVariantMap truckRow(int n, int s2 = 140)
{
    const TruckMixerResult r = truckMixerRow(150, s2);
    return {{"docuno", kDoc}, {"cdate", QDate(2026, 12, 26)}, {"t", QStringLiteral("경기12가%1").arg(1000 + n)},
            {"s1", 150},      {"s2", s2}, {"och", r.och.trimmed().toInt()}, {"pan", r.pan},
            {"man", "김시험"}, {"bigo", "정기점검"}, {"ndate", QDate(2026, 12, 1)}, {"ndate1", QDate(2026, 12, 26)},
            {"type", "25-24-150"}};
}

QVariantMap airRowOf(int n)
{
    return {{"docuno", kDoc}, {"cdate", QDate(2026, 12, 26)}, {"type", "25-24-150"}, {"cno", 7000 + n},
            {"time", "09:30"}, {"slump", 150}, {"slisa", 150}, {"slmi", 25}, {"air", 4.5}, {"airisa", 4.5},
            {"airmi", 1.5}, {"yum", 0.02}, {"yumisa", 0.3}, {"ondo", 18.0}, {"conisa", 5.0}, {"conmi", 35.0},
            {"man", "김시험"}};
}

class LogFormsTest : public ::testing::Test {
protected:
    LogFormsTest() : fx(folder.path()) {}

    QString label(const QString &name)
    {
        auto *l = fx.form->findChild<QLabel *>(name);
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    QStringList storedTexts(const QString &table, const QString &field)
    {
        QStringList out;
        for (const QVariant &v : fx.stored(table, field))
            out << v.toString().trimmed();
        return out;
    }
    void click(const char *button)
    {
        auto *b = fx.form->findChild<QPushButton *>(QString::fromUtf8(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    vmz::test::TempFolder folder;
    ConcreteFolder fx;
};

// The group forms' buttons and the shortcut menu open the four forms by name.
TEST_F(LogFormsTest, TheLaunchersOpenTheFormsByName)
{
    installConcreteForms();
    const struct {
        const char *name, *finame, *caption;
        bool (*isForm)(QWidget *);
    } forms[] = {
        {"mtruck", "MTRUCK", "운반차성능", [](QWidget *w) { return dynamic_cast<MtruckForm *>(w) != nullptr; }},
        {"air", "AIR", "공기량시험", [](QWidget *w) { return dynamic_cast<AirForm *>(w) != nullptr; }},
        {"misung", "MISUNG", "믹서혼합성능", [](QWidget *w) { return dynamic_cast<MisungForm *>(w) != nullptr; }},
        {"reconju", "RECONJU", "conc단위용적", [](QWidget *w) { return dynamic_cast<ReconjuForm *>(w) != nullptr; }},
    };
    for (const auto &f : forms) {
        const shell::FormInfo *info = shell::findForm(QString::fromUtf8(f.name));
        ASSERT_NE(info, nullptr) << f.name;
        ASSERT_TRUE(bool(info->factory)) << f.name;
        std::unique_ptr<QWidget> opened(info->factory(nullptr));
        ASSERT_TRUE(f.isForm(opened.get())) << f.name;
        EXPECT_EQ(pv().finame.text(), QString::fromUtf8(f.finame)) << f.name;
        EXPECT_EQ(opened->windowTitle(), QString::fromUtf8(f.caption)) << f.name;
        opened->close();
    }
}

// --- truck mixer log ---------------------------------------------------------------------------

TEST_F(LogFormsTest, TruckSlumpsGiveTheDifferenceAndTheFormsOwnVerdict)
{
    fx.addRows(QStringLiteral("MTRUCK"), {truckRow(1)});
    MtruckForm &form = fx.open<MtruckForm>();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("운반차성능"));
    EXPECT_EQ(pv().prt_jong.integer(), 2);
    EXPECT_EQ(pv().인쇄양식.integer(), 3);
    EXPECT_EQ(fx.shown(form, QStringLiteral("측정오차")), QStringLiteral("10"));

    const struct {
        const char *box, *value;
        double och;
        const QString &pan;
    } steps[] = {{"슬럼프2", "120", 30, kTruckPass}, {"슬럼프2", "119", 31, kTruckFail}, {"슬럼프1", "89", 30, kTruckPass}};
    for (const auto &s : steps) {
        fx.type(form, QString::fromUtf8(s.box), QString::fromUtf8(s.value));
        EXPECT_EQ(fx.stored(QStringLiteral("MTRUCK"), QStringLiteral("och")).first().toDouble(), s.och) << s.value;
        EXPECT_EQ(fx.stored(QStringLiteral("MTRUCK"), QStringLiteral("pan")).first().toString(), s.pan) << s.value;
        EXPECT_EQ(fx.shown(form, QStringLiteral("판정")), s.pan.trimmed()) << s.value;
        EXPECT_EQ(pv().var(QStringLiteral("Z")).text(), s.pan) << s.value;
    }
    EXPECT_EQ(pv().var(QStringLiteral("O1")).text(), QStringLiteral("  30"));
    // A verdict typed by hand does not survive leaving its box.
    fx.type(form, QStringLiteral("판정"), QStringLiteral("불합격"));
    EXPECT_EQ(fx.stored(QStringLiteral("MTRUCK"), QStringLiteral("pan")).first().toString(), kTruckPass);
    fx.type(form, QStringLiteral("측정오차"), QStringLiteral("99"));
    EXPECT_EQ(fx.stored(QStringLiteral("MTRUCK"), QStringLiteral("och")).first().toDouble(), 30);
}

TEST_F(LogFormsTest, MoreRowsKeepTheCopiedDifferenceUntilASlumpIsEdited)
{
    QVariantMap row = truckRow(1);
    row[QStringLiteral("s2")] = 100;  // 50 mm: fails
    fx.addRows(QStringLiteral("MTRUCK"), {row});
    MtruckForm &form = fx.open<MtruckForm>();
    ASSERT_EQ(fx.stored(QStringLiteral("MTRUCK"), QStringLiteral("och")).first().toDouble(), 50);

    click("연속입력");
    EXPECT_EQ(storedTexts(QStringLiteral("MTRUCK"), QStringLiteral("docuno")), QStringList({kDoc, kDoc}));
    EXPECT_EQ(storedTexts(QStringLiteral("MTRUCK"), QStringLiteral("och")), QStringList({"50", "50"}));
    EXPECT_EQ(form.grid()->model()->rowCount(), 2);
    EXPECT_EQ(fx.shown(form, QStringLiteral("슬럼프2")), QStringLiteral("100"));

    // The new row is current; editing it leaves the first row as it was.
    fx.type(form, QStringLiteral("차량번호"), QStringLiteral("경기34나5678"));
    fx.type(form, QStringLiteral("슬럼프2"), QStringLiteral("125"));
    EXPECT_EQ(storedTexts(QStringLiteral("MTRUCK"), QStringLiteral("och")), QStringList({"50", "25"}));
    EXPECT_EQ(storedTexts(QStringLiteral("MTRUCK"), QStringLiteral("pan")),
              QStringList({kTruckFail.trimmed(), kTruckPass.trimmed()}));
    EXPECT_EQ(storedTexts(QStringLiteral("MTRUCK"), QStringLiteral("t")), QStringList({"경기12가1001", "경기34나5678"}));

    // A number typed into 서류번호 renumbers the current row only, though another document
    // row holds it.
    fx.type(form, QStringLiteral("서류번호"), QStringLiteral("2026122602"));
    fx.type(form, QStringLiteral("슬럼프1"), QStringLiteral("150"));
    EXPECT_EQ(storedTexts(QStringLiteral("MTRUCK"), QStringLiteral("docuno")), QStringList({kDoc, "2026122602"}));
}

TEST_F(LogFormsTest, TruckLogOfNineteenRowsPrintsOnTwoPagesWithTheCarriedRemarks)
{
    installConcreteForms();
    QList<QVariantMap> rows;
    for (int n = 1; n <= 19; ++n)
        rows << truckRow(n, n == 2 ? 150 : n == 19 ? 110 : 140);  // truck 2 no difference, truck 19 fails
    fx.addRows(QStringLiteral("MTRUCK"), rows);
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print_k"), QStringLiteral("MTRUCK.json")));
    MtruckForm &form = fx.open<MtruckForm>();
    const QString pdf = QDir(fx.path()).filePath(QStringLiteral("mtruck.pdf"));
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    EXPECT_EQ(output.pages, 2);
    const QString one = pdfText(pdf, 1), two = pdfText(pdf, 2);
    EXPECT_TRUE(one.contains(QStringLiteral("운반차성능검사")));
    EXPECT_TRUE(one.contains(QStringLiteral("경기12가1001")));
    EXPECT_TRUE(one.contains(QStringLiteral("경기12가1018")));
    EXPECT_FALSE(one.contains(QStringLiteral("경기12가1019")));
    EXPECT_FALSE(one.contains(QStringLiteral("불합격")));
    // Each row its own difference and verdict; a difference of 0 prints.
    EXPECT_TRUE(one.contains(QStringLiteral("경기12가100115014010합격"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("경기12가10021501500합격")));
    EXPECT_TRUE(two.contains(QStringLiteral("경기12가101915011040불합격")));
    EXPECT_TRUE(two.contains(QStringLiteral("경기12가1019")));
    EXPECT_TRUE(two.contains(QStringLiteral("불합격")));
    // The second page's empty rows carry the remarks, tester and period of the first row.
    for (const char *carried : {"정기점검", "김시험", "2026.12.01", "2026.12.26", "2026122601"})
        EXPECT_TRUE(two.contains(QString::fromUtf8(carried))) << carried << "\n" << two.toStdString();
}

// --- air log ------------------------------------------------------------------------------------

TEST_F(LogFormsTest, AirLogJudgesTheCurrentRow)
{
    fx.addRows(QStringLiteral("AIR"), {airRowOf(1)});
    AirForm &form = fx.open<AirForm>();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("공기량시험"));
    for (const char *name : {"SL_HAP", "AR_HAP", "YM_HAP", "ON_HAP", "JO_HAP"})
        EXPECT_EQ(label(QString::fromUtf8(name)), QStringLiteral("합  격")) << name;

    const struct {
        const char *box, *value, *sl, *ar, *ym, *on, *jo;
    } steps[] = {
        {"슬럼프결과", "176", "불합격", "합  격", "합  격", "합  격", "불합격"},
        {"슬럼프결과", "175", "합  격", "합  격", "합  격", "합  격", "합  격"},
        {"공기량결과", "6.1", "합  격", "불합격", "합  격", "합  격", "불합격"},
        {"공기량결과", "3.0", "합  격", "합  격", "합  격", "합  격", "합  격"},
        {"염화물결과", "0.3", "합  격", "합  격", "합  격", "합  격", "합  격"},
        {"콘크리트온도", "35", "합  격", "합  격", "합  격", "불합격", "불합격"},
        {"콘크리트온도미만", "35.1", "합  격", "합  격", "합  격", "합  격", "합  격"},
    };
    for (const auto &s : steps) {
        fx.type(form, QString::fromUtf8(s.box), QString::fromUtf8(s.value));
        EXPECT_EQ(label(QStringLiteral("SL_HAP")), QString::fromUtf8(s.sl)) << s.box << s.value;
        EXPECT_EQ(label(QStringLiteral("AR_HAP")), QString::fromUtf8(s.ar)) << s.box << s.value;
        EXPECT_EQ(label(QStringLiteral("YM_HAP")), QString::fromUtf8(s.ym)) << s.box << s.value;
        EXPECT_EQ(label(QStringLiteral("ON_HAP")), QString::fromUtf8(s.on)) << s.box << s.value;
        EXPECT_EQ(label(QStringLiteral("JO_HAP")), QString::fromUtf8(s.jo)) << s.box << s.value;
    }
    EXPECT_EQ(pv().var(QStringLiteral("BE_SLMP2")).number(), 175);
    EXPECT_EQ(pv().var(QStringLiteral("jo_pan")).number(), 0);
    // The table stores no verdict.
    EXPECT_FALSE(form.table().hasField(u"SL_HAP"));
}

// A row without readings shows no verdict, on either log.
TEST_F(LogFormsTest, RowsWithoutReadingsShowNoVerdict)
{
    QVariantMap empty = airRowOf(1);
    for (const char *reading : {"slump", "air", "yum", "ondo"})
        empty[QString::fromUtf8(reading)] = 0;
    fx.addRows(QStringLiteral("AIR"), {empty});
    fx.open<AirForm>();
    for (const char *name : {"SL_HAP", "AR_HAP", "YM_HAP", "ON_HAP", "JO_HAP"})
        EXPECT_EQ(label(QString::fromUtf8(name)), QString()) << name;
    EXPECT_EQ(pv().var(QStringLiteral("ON_PAN")).number(), 0);
    fx.type(*fx.form, QStringLiteral("콘크리트온도"), QStringLiteral("18"));
    EXPECT_EQ(label(QStringLiteral("ON_HAP")), QStringLiteral("합  격"));
    // The slump, air and chloride not measured are not judged, and the overall verdict waits.
    EXPECT_EQ(label(QStringLiteral("AR_HAP")), QString());
    EXPECT_EQ(label(QStringLiteral("JO_HAP")), QString());
    fx.type(*fx.form, QStringLiteral("공기량결과"), QStringLiteral("7.0"));
    EXPECT_EQ(label(QStringLiteral("JO_HAP")), QStringLiteral("불합격")) << "a failed item fails the row at once";

    fx.form.reset();
    QVariantMap truck = truckRow(1);
    truck[QStringLiteral("s1")] = 0;
    truck[QStringLiteral("s2")] = 0;
    fx.addRows(QStringLiteral("MTRUCK"), {truck});
    MtruckForm &form = fx.open<MtruckForm>();
    EXPECT_EQ(fx.shown(form, QStringLiteral("판정")), QString());
    EXPECT_EQ(fx.stored(QStringLiteral("MTRUCK"), QStringLiteral("pan")).first().toString().trimmed(), QString());
    // One slump is no difference: still no verdict, until the other portion is measured.
    fx.type(form, QStringLiteral("슬럼프1"), QStringLiteral("20"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("판정")), QString());
    EXPECT_EQ(fx.shown(form, QStringLiteral("측정오차")), QString());
    fx.type(form, QStringLiteral("슬럼프2"), QStringLiteral("45"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("측정오차")), QStringLiteral("25"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("판정")), kTruckPass.trimmed());
}

// A click into the target slump changes nothing; a double click takes the nominal slump.
TEST_F(LogFormsTest, ADoubleClickOnTheTargetSlumpTakesTheNominalSlump)
{
    QVariantMap row = airRowOf(1);
    row[QStringLiteral("slisa")] = 0;
    row[QStringLiteral("slmi")] = 20;
    fx.addRows(QStringLiteral("AIR"), {row});
    AirForm &form = fx.open<AirForm>();
    EXPECT_EQ(label(QStringLiteral("SL_HAP")), QStringLiteral("기준없음")) << "no target slump: no window";
    auto *target = form.findChild<QLineEdit *>(QStringLiteral("슬럼프이상"));
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_Tab);
    EXPECT_EQ(form.table().number(u"slisa"), 0);
    EXPECT_EQ(fx.stored(QStringLiteral("AIR"), QStringLiteral("slisa")).first().toDouble(), 0);
    QTest::mouseDClick(target, Qt::LeftButton);
    EXPECT_EQ(target->text(), QStringLiteral("150"));
    EXPECT_EQ(form.table().number(u"slisa"), 150);
    QTest::keyClick(target, Qt::Key_Tab);
    EXPECT_EQ(label(QStringLiteral("SL_HAP")), QStringLiteral("합  격"));
    EXPECT_EQ(fx.stored(QStringLiteral("AIR"), QStringLiteral("slisa")).first().toDouble(), 150);

    // A further row of a specification whose slump is not judged: no slump verdict.
    click("연속입력");
    fx.type(form, QStringLiteral("슬럼프결과"), QStringLiteral("600"));
    EXPECT_EQ(label(QStringLiteral("SL_HAP")), QStringLiteral("불합격"));
    form.table().setValue(u"type", QStringLiteral("25-24-500"));
    fx.type(form, QStringLiteral("슬럼프결과"), QStringLiteral("600"));
    EXPECT_EQ(label(QStringLiteral("SL_HAP")), QString());
    EXPECT_EQ(label(QStringLiteral("JO_HAP")), QStringLiteral("합  격"));
    EXPECT_EQ(fx.stored(QStringLiteral("AIR"), QStringLiteral("docuno")).size(), 2);
}

TEST_F(LogFormsTest, AShipmentRenumbersTheCurrentRowOnly)
{
    vmz::test::PlantServer server(folder.file(QStringLiteral("plant.db")));
    server.order("139", vmz::test::kShipDay, "01", "가건설", "A현장", "12", "25-30-180", 100, 400);
    pv().nhnd = server.handle();
    pv().V_법인코드 = "139";
    fx.addRows(QStringLiteral("AIR"), {airRowOf(1), airRowOf(2)});
    AirForm &form = fx.open<AirForm>();
    ASSERT_EQ(form.pages()->tabText(0), QStringLiteral("P:출하현황"));
    auto *input = form.shipmentPage()->findChild<QPushButton *>(QStringLiteral("입력"));
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(form.shipmentPage()->grid()->model()->rowCount(), 1);
    form.shipmentPage()->grid()->selectRow(0);
    input->click();

    const QStringList numbers = storedTexts(QStringLiteral("AIR"), QStringLiteral("docuno"));
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[0], kDoc);
    EXPECT_NE(numbers[1], kDoc);
    EXPECT_TRUE(numbers[1].startsWith(QStringLiteral("20261226"))) << numbers[1].toStdString();
    EXPECT_EQ(storedTexts(QStringLiteral("AIR"), QStringLiteral("nap")), QStringList({"", "가건설"}));
    EXPECT_EQ(storedTexts(QStringLiteral("AIR"), QStringLiteral("type")), QStringList({"25-24-150", "25-30-180"}));
    EXPECT_EQ(storedTexts(QStringLiteral("AIR"), QStringLiteral("sno")), QStringList({"0", "12"}));
}

// The windows the row keeps are limits: a negative one and a temperature window whose lower
// bound lies above its upper one are refused naming the box; nothing refused is written.
// The measuring time is hours and minutes or nothing: what is no time is refused with a word
// and the row keeps the time it had.
TEST_F(LogFormsTest, TheAirMeasuringTimeTakesHoursAndMinutesOnly)
{
    fx.addRows(QStringLiteral("AIR"), {airRowOf(1)});
    AirForm &form = fx.open<AirForm>();
    const struct {
        const char *typed, *stored;
        bool told;
    } cases[] = {
        {"09:30", "09:30", false}, {"0900", "09:30", true}, {"25:99", "09:30", true},
        {"ab", "09:30", true},     {"9:05", "9:05", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        fx.prompter.messages.clear();
        fx.type(form, QStringLiteral("측정시간"), QString::fromLatin1(c.typed));
        form.s_save();
        EXPECT_EQ(fx.stored(QStringLiteral("AIR"), QStringLiteral("time")).first().toString().trimmed(),
                  QString::fromLatin1(c.stored));
        if (c.told)
            EXPECT_EQ(fx.prompter.messages,
                      QStringList{QStringLiteral("측 정 시 간: 시간은 시:분(예 05:30)으로 입력하세요 (입력한 값 %1).").arg(c.typed)});
        else
            EXPECT_EQ(fx.prompter.messages, QStringList());
    }
}

TEST_F(LogFormsTest, AWindowThatIsNoWindowIsRefused)
{
    fx.addRows(QStringLiteral("AIR"), {airRowOf(1)});
    AirForm &form = fx.open<AirForm>();
    const struct {
        const char *box, *typed, *field;
        double stored;
        const char *told;
    } cases[] = {
        {"콘크리트온도이상", "40", "conisa", 5, "기준치 콘크리트온도 하한(℃ 이상) 40 이(가) 콘크리트온도 상한(℃ 미만) 35 보다 큽니다."},
        {"콘크리트온도미만", "4", "conmi", 35, "기준치 콘크리트온도 상한(℃ 미만) 4 이(가) 콘크리트온도 하한(℃ 이상) 5 보다 작습니다."},
        {"공기량미만", "-1.5", "airmi", 1.5, "공 기 량(% ) 판 정 기 준 공기량 허용차: 음수는 입력할 수 없습니다 (입력한 값 -1.5)."},
        {"염화물이상", "0.3a", "yumisa", 0.3, "염 화 물(kg/㎥) 판 정 기 준 염화물 기준: 숫자만 입력할 수 있습니다 (입력한 값 0.3a)."},
    };
    for (const auto &c : cases) {
        fx.prompter.messages.clear();
        fx.type(form, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(fx.prompter.messages, QStringList{QString::fromUtf8(c.told)}) << c.box;
        EXPECT_EQ(fx.stored(QStringLiteral("AIR"), QString::fromUtf8(c.field)).first().toDouble(), c.stored) << c.box;
    }
    EXPECT_EQ(label(QStringLiteral("ON_HAP")), QStringLiteral("합  격"));
    // A window within itself is taken.
    fx.prompter.messages.clear();
    fx.type(form, QStringLiteral("콘크리트온도미만"), QStringLiteral("17"));
    EXPECT_TRUE(fx.prompter.messages.isEmpty());
    EXPECT_EQ(label(QStringLiteral("ON_HAP")), QStringLiteral("불합격"));
}

TEST_F(LogFormsTest, AirLogOfTwentySixRowsPrintsEachRowsOwnVerdicts)
{
    installConcreteForms();
    QList<QVariantMap> rows;
    for (int n = 1; n <= 26; ++n)
        rows << airRowOf(n);
    rows[2][QStringLiteral("air")] = 7.5;      // row 3: air fails
    rows[25][QStringLiteral("slump")] = 200;   // row 26, alone on page 2: slump fails
    fx.addRows(QStringLiteral("AIR"), rows);
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("AIR.json")));
    AirForm &form = fx.open<AirForm>();
    const QString pdf = QDir(fx.path()).filePath(QStringLiteral("air.pdf"));
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    EXPECT_EQ(output.pages, 2);
    const QString one = pdfText(pdf, 1), two = pdfText(pdf, 2);
    EXPECT_TRUE(one.contains(QStringLiteral("7001"))) << one.toStdString();
    EXPECT_TRUE(one.contains(QStringLiteral("7025")));
    EXPECT_FALSE(one.contains(QStringLiteral("7026")));
    EXPECT_TRUE(two.contains(QStringLiteral("7026")));
    // Row 3 fails on air (and overall); row 26 on slump (and overall); the first row, which
    // the print variables describe, passes.
    EXPECT_EQ(one.count(QStringLiteral("불합격")), 2) << one.toStdString();
    EXPECT_EQ(two.count(QStringLiteral("불합격")), 2) << two.toStdString();
    EXPECT_EQ(two.count(QStringLiteral("합격")) - two.count(QStringLiteral("불합격")), 3);
    // Afterwards the form judges the row it shows again (the last, whose slump fails).
    EXPECT_EQ(label(QStringLiteral("SL_HAP")), QStringLiteral("불합격"));
    EXPECT_EQ(pv().var(QStringLiteral("jo_pan")).number(), 1);
}

// A new row's windows are blank until typed (its stored 0 is no window): the screen shows
// them blank beside "기준없음", and the print carries the row's window signs on its own line
// only, none on the empty lines that fill the day sheet.
TEST_F(LogFormsTest, ANewAirRowShowsAndPrintsItsBlankWindowsBlank)
{
    installConcreteForms();
    ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("AIR.json")));
    AirForm &form = fx.open<AirForm>();
    click("입력");
    for (const char *reading : {"슬럼프결과", "공기량결과", "염화물결과", "콘크리트온도"})
        fx.type(form, QString::fromUtf8(reading), QStringLiteral("1"));
    const struct {
        const char *box, *field, *verdict;
    } windows[] = {{"슬럼프이상", "slisa", "SL_HAP"},         {"슬럼프미만", "slmi", "SL_HAP"},
                   {"공기량이상", "airisa", "AR_HAP"},        {"공기량미만", "airmi", "AR_HAP"},
                   {"염화물이상", "yumisa", "YM_HAP"},        {"콘크리트온도이상", "conisa", "ON_HAP"},
                   {"콘크리트온도미만", "conmi", "ON_HAP"}};
    for (const auto &w : windows) {
        EXPECT_EQ(fx.stored(QStringLiteral("AIR"), QString::fromUtf8(w.field)).value(0).toDouble(), 0) << w.field;
        EXPECT_EQ(fx.shown(form, QString::fromUtf8(w.box)), QString()) << w.box;
        EXPECT_EQ(label(QString::fromUtf8(w.verdict)), documents::kNoLimitWord) << w.box;
    }
    // A window typed shows as typed and judges.
    fx.type(form, QStringLiteral("공기량이상"), QStringLiteral("4.5"));
    fx.type(form, QStringLiteral("공기량미만"), QStringLiteral("1.5"));
    EXPECT_EQ(fx.shown(form, QStringLiteral("공기량이상")), QStringLiteral("4.5"));
    EXPECT_EQ(label(QStringLiteral("AR_HAP")), QStringLiteral("불합격"));

    const QString pdf = QDir(fx.path()).filePath(QStringLiteral("air_new.pdf"));
    PdfOutput output(pdf);
    QString failure;
    ASSERT_TRUE(fx.quickPrint(form, output, &failure)) << failure.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_EQ(text.count(QStringLiteral("±")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("~")), 2) << "the heading's and the row's\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("4.5±1.5불합격"))) << text.toStdString();
    EXPECT_EQ(text.count(documents::kNoLimitWord), 3) << text.toStdString();
}

// The tester's box keeps clear of the confirmer's caption on the same line.
TEST_F(LogFormsTest, TheAirHeaderBoxesStandApart)
{
    AirForm &form = fx.open<AirForm>();
    const QWidget *tester = form.findChild<QWidget *>(QStringLiteral("시험자1"));
    ASSERT_NE(tester, nullptr);
    const QLabel *confirmer = nullptr;
    for (const QLabel *l : form.findChildren<QLabel *>())
        if (l->text() == QStringLiteral("확  인  자"))
            confirmer = l;
    ASSERT_NE(confirmer, nullptr);
    EXPECT_GE(confirmer->x() - (tester->x() + tester->width()), 4);
}

}  // namespace
