// The certificate form `strep` driven offscreen: a certificate made with "입력", filled from
// the day's shipment and from a product-inspection row into measurement 2, judged, and
// printed; the measurement ticks; the recompute's defaults and verdicts.
#include "../documents/shipment_fixtures.h"
#include "concrete/StrepForm.h"
#include "concrete/strength_calc.h"
#include "concrete_fixture.h"
#include "documents/DateField.h"
#include "documents/ShipmentGrid.h"

#include "shell/tables/start_tables.h"

#include <QCheckBox>
#include <QFocusEvent>

using namespace vmz;
using namespace vmz::concrete;
using shell::pv;
using store::FieldDef;

namespace {

const QDate kDay = vmz::test::kShipDay;  // 2026-12-26

class StrepFormTest : public concrete::test::ConcreteFormTest {
protected:
    StrepFormTest()
    {
        ensureStrepTable(fx.kdbf());
        // The product-inspection rows the certificate lists (the inspection form owns RCHK).
        QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),   FieldDef::character("nap", 40),
                          FieldDef::character("type", 20),   FieldDef::character("msx", 3), FieldDef::numeric("gumlot", 7, 2),
                          FieldDef::character("bigo", 60),   FieldDef::numeric("sl", 5, 1), FieldDef::numeric("air", 4, 1),
                          FieldDef::numeric("yum", 6, 3),    FieldDef::character("man", 20), FieldDef::character("hman", 20),
                          FieldDef::character("m_code", 3),  FieldDef::character("h_code", 3)};
        for (const char *s : {"s71", "s72", "s73", "s281", "s282", "s283"})
            f << FieldDef::numeric(QString::fromUtf8(s), 5, 1);
        fx.kdbf().ensureTable(store::TableDef(QStringLiteral("RCHK"), f));
    }

    void addCertificate(const char *docuno, const QDate &tdate, QList<QPair<QString, QVariant>> more = {})
    {
        QList<QPair<QString, QVariant>> v{{"docuno", QString::fromUtf8(docuno)}, {"tdate", tdate},
                                          {"type", QStringLiteral("25-24-150")}, {"nap", QStringLiteral("옛건설")}};
        addRow(QStringLiteral("strep"), v + more);
    }
    QVariant stored(const QString &docuno, const char *field) const
    {
        return PropertyFormTest::stored(QStringLiteral("strep"), QString::fromUtf8(field), docuno);
    }
    QString var(const char *name) const { return pv().var(QString::fromUtf8(name)).text(); }
    QCheckBox *tick(int k) const { return form->findChild<QCheckBox *>(QStringLiteral("측정치") + QString::number(k)); }
    void enterShippingDate() const
    {
        QWidget *box = form->findChild<QWidget *>(QStringLiteral("출하일자1"));
        ASSERT_NE(box, nullptr);
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(box, &in);
    }
    void chooseRow(const char *grid, int row) const
    {
        auto *g = form->findChild<documents::PlantGrid *>(QString::fromUtf8(grid));
        ASSERT_NE(g, nullptr);
        ASSERT_GT(g->model()->rowCount(), row);
        g->setCurrentIndex(g->model()->index(row, 0));
    }
};

TEST_F(StrepFormTest, ACertificateFromInputThroughShipmentAndInspectionIntoMeasurementTwo)
{
    vmz::test::PlantServer server{folder.file(QStringLiteral("plant.db"))};
    server.order("139", kDay, "01", "가건설", "A현장", "12", "25-24-150", 100, 400);
    server.order("139", kDay, "02", "나건설", "B현장", "9", "25-30-150", 50, 45.5);
    pv().nhnd = server.handle();
    pv().V_법인코드 = "139";
    addCertificate("2026122601", kDay);
    addCertificate("2026122602", kDay, {{"sl1", 150.0}, {"s211", 33.0}, {"s212", 33.0}, {"s213", 33.0}});
    addRow(QStringLiteral("RCHK"), {{"docuno", QStringLiteral("2026122601")}, {"tdate", kDay}, {"nap", QStringLiteral("다건설")}});
    addRow(QStringLiteral("RCHK"), {{"docuno", QStringLiteral("2026122602")}, {"tdate", kDay}, {"nap", QStringLiteral("나건설")},
                                    {"type", QStringLiteral("25-24-150")}, {"msx", QStringLiteral("1")}, {"gumlot", 0.0},
                                    {"bigo", QStringLiteral("둘째 차")}, {"sl", 140.0}, {"air", 4.4}, {"yum", 0.02},
                                    {"man", QStringLiteral("김시험")}, {"hman", QStringLiteral("이확인")},
                                    {"m_code", QStringLiteral("001")}, {"h_code", QStringLiteral("002")}, {"s71", 20.0},
                                    {"s72", 21.0}, {"s73", 22.0}, {"s281", 30.0}, {"s282", 31.0}, {"s283", 32.0}});
    StrepForm &f = openForm<StrepForm>();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("압축강도"));
    EXPECT_EQ(f.titleText(), QStringLiteral("압축강도 성적서"));
    f.setToday([] { return QDate(2026, 12, 27); });
    EXPECT_EQ(form->findChild<documents::PlantGrid *>(QStringLiteral("_grid1"))->model()->rowCount(), 2);
    EXPECT_EQ(form->findChild<documents::PlantGrid *>(QStringLiteral("_grid2"))->model()->rowCount(), 2);

    // "입력": a copy of the last certificate, readings included, numbered today.
    form->findChild<QPushButton *>(QStringLiteral("입력"))->click();
    const QString copy = QStringLiteral("2026122701");
    EXPECT_EQ(stored(copy, "sl1").toDouble(), 150.0);
    EXPECT_EQ(stored(copy, "nap").toString().trimmed(), QStringLiteral("옛건설"));

    // The shipping date picked, then the box entered: it commits and reads both lists again.
    auto *date = form->findChild<documents::DateField *>(QStringLiteral("출하일자1"));
    date->setDateValue(kDay);
    date->dateLeft();
    enterShippingDate();
    EXPECT_EQ(stored(copy, "tdate").toDate(), kDay);
    chooseRow("_grid1", 1);
    form->findChild<QPushButton *>(QStringLiteral("현장명입력"))->click();
    const QString renumbered = QStringLiteral("2026122603");  // the third certificate of 26 December
    EXPECT_FALSE(stored(copy, "docuno").isValid());
    EXPECT_EQ(stored(renumbered, "nap").toString().trimmed(), QStringLiteral("나건설"));
    EXPECT_EQ(stored(renumbered, "hjang").toString().trimmed(), QStringLiteral("B현장"));
    EXPECT_EQ(stored(renumbered, "sno").toDouble(), 9.0);
    EXPECT_EQ(stored(renumbered, "type").toString().trimmed(), QStringLiteral("25-30-150"));
    EXPECT_EQ(stored(renumbered, "출하량").toDouble(), 45.5);
    const QString code = stored(renumbered, "nap_code").toString().trimmed();
    EXPECT_FALSE(code.isEmpty());

    // Measurement 2 from the second inspection row, after a Yes.
    tick(2)->click();
    EXPECT_FALSE(tick(1)->isChecked());
    chooseRow("_grid2", 1);
    prompter.answer = documents::Answer::No;
    form->findChild<QPushButton *>(QStringLiteral("제품검사입력"))->click();
    EXPECT_EQ(prompter.told.last(), QStringLiteral("측정치2에 입력 합니까?"));
    EXPECT_EQ(stored(renumbered, "sl2").toDouble(), 0.0) << "No changes nothing";
    prompter.answer = documents::Answer::Yes;
    form->findChild<QPushButton *>(QStringLiteral("제품검사입력"))->click();
    EXPECT_EQ(stored(renumbered, "sl2").toDouble(), 140.0);
    EXPECT_EQ(stored(renumbered, "air2").toDouble(), 4.4);
    EXPECT_EQ(stored(renumbered, "yum2").toDouble(), 0.02);
    const QList<double> want{20, 21, 22, 30, 31, 32};
    QList<double> got;
    for (const char *s : {"s721", "s722", "s723", "s221", "s222", "s223"})
        got << stored(renumbered, s).toDouble();
    EXPECT_EQ(got, want);
    EXPECT_EQ(stored(renumbered, "sl1").toDouble(), 150.0) << "the other measurements stay";
    EXPECT_EQ(stored(renumbered, "msx").toString(), QStringLiteral("001"));
    EXPECT_EQ(stored(renumbered, "type").toString().trimmed(), QStringLiteral("25-24-150"));
    EXPECT_EQ(stored(renumbered, "hjang").toString().trimmed(), QStringLiteral("B현장"));
    EXPECT_EQ(stored(renumbered, "출하량").toDouble(), 45.5) << "an empty gumlot keeps the lot size";
    EXPECT_EQ(stored(renumbered, "man").toString().trimmed(), QStringLiteral("김시험"));
    EXPECT_EQ(stored(renumbered, "bigo").toString().trimmed(), QStringLiteral("둘째 차"));
    EXPECT_EQ(stored(renumbered, "nap_code").toString().trimmed(), code) << "the customer found by name";
    // Judged at once: set 1 (33) and set 2 (31) give 32.0 against 24.
    EXPECT_EQ(shown(QStringLiteral("강도22평균")), QStringLiteral("31.0"));
    EXPECT_EQ(shown(QStringLiteral("강도총평균")), QStringLiteral("32.0"));
    EXPECT_EQ(var("gang_pan"), kCertificatePass);
    EXPECT_EQ(shown(QStringLiteral("종합판정")), kCertificatePass);
    EXPECT_EQ(var("str72"), QStringLiteral("21"));

    // A lot volume on the inspection row replaces the lot size.
    {
        store::Cursor rchk(shell::session().databasePtr(QStringLiteral("ZNQC_KDBF")), QStringLiteral("RCHK"));
        ASSERT_TRUE(rchk.locate(QStringLiteral("docuno = ?"), {QStringLiteral("2026122602")}));
        rchk.setValue(u"gumlot", 30.0);
    }
    enterShippingDate();
    tick(3)->click();
    chooseRow("_grid2", 1);
    form->findChild<QPushButton *>(QStringLiteral("제품검사입력"))->click();
    EXPECT_EQ(stored(renumbered, "출하량").toDouble(), 30.0);
    EXPECT_EQ(stored(renumbered, "sl3").toDouble(), 140.0);
}

TEST_F(StrepFormTest, LeavingTheShippingDateOfTheHeaderRecomputesAndSaves)
{
    addCertificate("2026122601", kDay);
    openForm<StrepForm>();
    auto *date = form->findChild<documents::DateField *>(QStringLiteral("출하일자2"));
    ASSERT_NE(date, nullptr);
    date->setDateValue(kDay.addDays(1));
    date->dateLeft();
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "tdate").toDate(), kDay) << "picking alone saves nothing";
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(date, &out);
    QCoreApplication::processEvents();
    // The recompute set cdate to the shipping date and saved both.
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "tdate").toDate(), kDay.addDays(1));
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "cdate").toDate(), kDay.addDays(1));
}

TEST_F(StrepFormTest, RefreshKeepsEditsThatWaitForTheLock)
{
    addCertificate("2026122601", kDay);
    StrepForm &f = openForm<StrepForm>();
    auto other = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::Existing,
                                       {.retries = 1, .retrySleepMs = 1});
    ASSERT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
    type(QStringLiteral("슬럼프1"), QStringLiteral("140"));
    EXPECT_EQ(f.saveState(), documents::SaveState::Waiting);
    form->findChild<QPushButton *>(QStringLiteral("새로고침"))->click();
    other->backend().rollback();
    f.화면계산표시();
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "sl1").toDouble(), 140.0) << "the waiting edit is not dropped";
}

TEST_F(StrepFormTest, ExactlyOneMeasurementStaysTicked)
{
    addCertificate("2026122601", kDay);
    openForm<StrepForm>();
    EXPECT_TRUE(tick(1)->isChecked());
    tick(3)->click();
    EXPECT_FALSE(tick(1)->isChecked());
    EXPECT_FALSE(tick(2)->isChecked());
    tick(3)->click();  // clicking the ticked one keeps it
    EXPECT_TRUE(tick(3)->isChecked());
    EXPECT_EQ(static_cast<StrepForm &>(*form).measurement(), 3);
}

TEST_F(StrepFormTest, TheRecomputeFillsDefaultsAndJudgesWhatIsMeasured)
{
    addCertificate("2026122601", kDay, {{"susi", QStringLiteral("수")}, {"bdate", QDate(2026, 12, 28)}, {"gi_k", 99.0}});
    openForm<StrepForm>();
    const QString doc = QStringLiteral("2026122601");
    EXPECT_EQ(stored(doc, "susi").toString().trimmed(), QStringLiteral("수중양생"));
    EXPECT_EQ(stored(doc, "yangsang1").toString().trimmed(), QStringLiteral("20"));
    EXPECT_EQ(stored(doc, "yangsang2").toString().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(stored(doc, "cdate").toDate(), kDay);
    EXPECT_EQ(stored(doc, "jdate").toDate(), QDate(2026, 12, 28));
    EXPECT_EQ(stored(doc, "gi_k").toDouble(), 24.0) << "the nominal strength comes from the specification";
    EXPECT_EQ(stored(doc, "agg").toString().trimmed(), QStringLiteral("25"));
    EXPECT_EQ(labelText(QStringLiteral("슬럼프기준")), QStringLiteral("       150± 25 ㎜"));
    // Nothing measured: nothing judged, and no pass for an untested strength.
    EXPECT_EQ(shown(QStringLiteral("슬럼프판정")), QString());
    EXPECT_EQ(labelText(QStringLiteral("강도판정")), QString());
    EXPECT_EQ(shown(QStringLiteral("종합판정")), QString());

    type(QStringLiteral("슬럼프1"), QStringLiteral("176"));
    EXPECT_EQ(shown(QStringLiteral("슬럼프판정")), kCertificateFail);
    // A failed item fails the certificate, its strength judged or not.
    EXPECT_EQ(shown(QStringLiteral("종합판정")), kCertificateFail);
    type(QStringLiteral("슬럼프1"), QStringLiteral("175"));
    type(QStringLiteral("강도1281"), QStringLiteral("24"));
    EXPECT_EQ(shown(QStringLiteral("슬럼프판정")), kCertificatePass);
    EXPECT_EQ(labelText(QStringLiteral("강도판정")), kCertificatePass);
    // The overall verdict waits for the air and the chloride.
    EXPECT_EQ(shown(QStringLiteral("종합판정")), QString());
    EXPECT_EQ(shown(QStringLiteral("공기량판정")), QString());
    EXPECT_EQ(var("airpan"), QString());
    EXPECT_EQ(var("jong_pan"), QString());
    EXPECT_EQ(stored(doc, "s211").toDouble(), 24.0);

    // Blank windows take their defaults, written where the screen shows them.
    EXPECT_EQ(shown(QStringLiteral("gi_a")), QStringLiteral("4.5"));
    EXPECT_EQ(shown(QStringLiteral("gi_a1")), QStringLiteral("1.5"));
    EXPECT_EQ(shown(QStringLiteral("gi_y")), QStringLiteral("0.30"));
    EXPECT_EQ(stored(doc, "gi_sl1").toDouble(), 25.0);
    // A typed air judges: 6.0 lies outside 9.0 ± 1.5, inside 4.5 ± 1.5.
    type(QStringLiteral("gi_a"), QStringLiteral("9.0"));
    type(QStringLiteral("공기량1"), QStringLiteral("6.0"));
    EXPECT_EQ(shown(QStringLiteral("공기량판정")), kCertificateFail);
    EXPECT_EQ(stored(doc, "gi_a").toDouble(), 9.0);
    EXPECT_EQ(shown(QStringLiteral("종합판정")), kCertificateFail);
    type(QStringLiteral("gi_a"), QStringLiteral("4.5"));
    EXPECT_EQ(shown(QStringLiteral("공기량판정")), kCertificatePass);
    EXPECT_EQ(shown(QStringLiteral("종합판정")), QString());
    type(QStringLiteral("염화물1"), QStringLiteral("0.02"));
    EXPECT_EQ(shown(QStringLiteral("종합판정")), kCertificatePass);
}

// The nominal strength and slump come from the specification: a criterion typed into their
// boxes is taken only when it is the specification's own, else refused with a message naming
// the box, the stored criterion shown again and nothing written.
TEST_F(StrepFormTest, ATypedCriterionThatIsNotTheSpecificationsIsRefusedNamingItsBox)
{
    const struct {
        const char *type, *box, *typed;
        double stored;     // gi_k or gi_sl afterwards
        const char *told;  // the start of the message; nullptr: none
    } cases[] = {
        {"", "gi_k", "24", 0, "강도 기준 (MPa 이상) 은(는) 규격명에서 정해집니다."},
        {"25-24-150", "gi_k", "27", 24, "강도 기준 (MPa 이상) 은(는) 규격명 25-24-150 에서 정해집니다: 24.0."},
        {"25-24-150", "gi_k", "24", 24, nullptr},
        {"25-24-150", "gi_sl", "180", 150, "슬럼프 기준 (㎜) 은(는) 규격명 25-24-150 에서 정해집니다: 150."},
        {"25-24", "gi_sl", "150", 0, "슬럼프 기준 (㎜) 은(는) 규격명에서 정해집니다."},
    };
    for (const auto &c : cases) {
        clearTable(QStringLiteral("strep"));
        addCertificate("2026122601", kDay, {{"type", QString::fromUtf8(c.type)}});
        openForm<StrepForm>();
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        const QString doc = QStringLiteral("2026122601");
        EXPECT_EQ(stored(doc, c.box).toDouble(), c.stored) << c.type << " " << c.box;
        // A criterion of 0 (none) shows blank.
        const bool strength = QString::fromUtf8(c.box) == u"gi_k";
        EXPECT_EQ(shown(QString::fromUtf8(c.box)),
                  c.stored == 0 ? QString() : QString::number(c.stored, 'f', strength ? 1 : 0))
            << c.type << " " << c.box;
        if (c.told) {
            ASSERT_EQ(prompter.told.size(), 1) << c.type << " " << c.box;
            EXPECT_TRUE(prompter.told.first().startsWith(QString::fromUtf8(c.told))) << prompter.told.first().toStdString();
        } else {
            EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(u'\n').toStdString();
        }
        closeForm();
    }
}

// The criterion and the age box stand between an item and its readings: a refused reading is
// named by its item and its column, never by the criterion's text or the age's "일".
TEST_F(StrepFormTest, ARefusedReadingIsNamedByItsItemAndColumn)
{
    addCertificate("2026122601", kDay, {{"gi_sl", 150}, {"gi_sl1", 25}});
    openForm<StrepForm>();
    const struct {
        const char *box, *typed, *told;
    } cases[] = {
        {"슬럼프1", "-5", "슬 럼 프 측정치1: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"공기량3", "abc", "공 기 량 측정치3: 숫자만 입력할 수 있습니다 (입력한 값 abc)."},
        {"염화물2", "-1", "염화물량 측정치2: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
        {"강도171", "-5", "조기 강도 X1: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"강도2282", "-5", "28일강도 2 X2: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
        {"gi_sl1", "-5", "슬 럼 프 기준치 슬럼프 허용차: 음수는 입력할 수 없습니다 (입력한 값 -5)."},
    };
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
    }
}

// The sizes, curing temperatures and the early age are kept as texts but are numbers all the
// same: a sign, letters or more digits than they hold are refused naming the box.
TEST_F(StrepFormTest, ANumberKeptAsTextIsRefusedWhenItIsNone)
{
    addCertificate("2026122601", kDay, {{"kongsize0", QStringLiteral("100")}, {"강도37", QStringLiteral("7")}});
    openForm<StrepForm>();
    const struct {
        const char *box, *typed, *field, *stored, *told;
    } cases[] = {
        {"양생온도", "-20", "yangsang1", "20", "양생 온도(℃): 음수는 입력할 수 없습니다 (입력한 값 -20)."},
        {"공시체크기1", "1000", "kongsize0", "100", "공시체 지름(㎜): 1000 은(는) 입력할 수 있는 자리수(999.9)를 넘습니다."},
        {"강도7", "7a", "강도37", "7", "조기 강도 재령(일): 숫자만 입력할 수 있습니다 (입력한 값 7a)."},
    };
    for (const auto &c : cases) {
        prompter.told.clear();
        type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter.told, QStringList{QString::fromUtf8(c.told)}) << c.box;
        EXPECT_EQ(stored(QStringLiteral("2026122601"), c.field).toString().trimmed(), QString::fromUtf8(c.stored)) << c.box;
    }
    prompter.told.clear();
    type(QStringLiteral("강도7"), QStringLiteral("3"));
    EXPECT_TRUE(prompter.told.isEmpty());
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "강도37").toString().trimmed(), QStringLiteral("3"));
}

// Print style 1 prints the certificate on STREP3, with the document's means and verdicts.
TEST_F(StrepFormTest, StyleOnePrintsTheFullLayoutWithMeansAndVerdicts)
{
    addCertificate("2026122601", kDay,
                   {{"nap", QStringLiteral("한빛건설")}, {"sl1", 150.0}, {"air1", 4.5}, {"yum1", 0.05}, {"s711", 21.0},
                    {"s211", 24.0}, {"s212", 25.0}, {"s213", 25.0}, {"s231", 26.0}, {"s232", 26.2}, {"강도37", QStringLiteral("7")}});
    openForm<StrepForm>();
    QDir().mkpath(folder.file(QStringLiteral("print")));
    QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/STREP.json"), folder.file(QStringLiteral("print/STREP.json")));
    const QString text = printedCertificate(QStringLiteral("STREP3.json"));
    for (const char *want : {"압축강도시험성적서", "2026122601", "한빛건설", "25-24-150", "150", "4.5", "0.050", "21.0",
                             "24.7", "26.1", "25.4", "합격", "KSF2405시험방법에따름"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(dense("불합격"))) << text.toStdString();
}

// Without a strength criterion (a specification without one) and without a 28-day specimen,
// the certificate shows and prints no criterion, no total and no overall verdict: its air and
// chloride items passing do not pass it.
TEST_F(StrepFormTest, WithoutTheStrengthJudgedNoTotalNoCriterionAndNoOverallVerdict)
{
    addCertificate("2026122601", kDay, {{"type", QStringLiteral("25")}, {"sl1", 150.0}, {"air1", 4.5}, {"yum1", 0.05}});
    openForm<StrepForm>();
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "gi_k").toDouble(), 0.0);
    EXPECT_EQ(shown(QStringLiteral("gi_k")), QString());
    EXPECT_EQ(shown(QStringLiteral("공기량판정")), kCertificatePass);
    EXPECT_EQ(shown(QStringLiteral("염화물판정")), kCertificatePass);
    EXPECT_EQ(shown(QStringLiteral("강도총평균")), QString());
    EXPECT_EQ(shown(QStringLiteral("종합판정")), QString());
    QDir().mkpath(folder.file(QStringLiteral("print")));
    QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/STREP.json"), folder.file(QStringLiteral("print/STREP.json")));
    const QString text = printedCertificate(QStringLiteral("STREP3.json"));
    EXPECT_TRUE(text.contains(dense("압축강도(MPa)강도MPa이상"))) << text.toStdString();
    EXPECT_TRUE(text.contains(dense("총평균종합판정"))) << text.toStdString();
    EXPECT_FALSE(text.contains(dense("0.0MPa"))) << text.toStdString();
}

// A certificate without 28-day readings whose slump failed fails, on screen and on paper: the strength still to come cannot pass it.
TEST_F(StrepFormTest, AFailedSlumpFailsTheCertificateBeforeItsStrength)
{
    addCertificate("2026122601", kDay, {{"sl1", 190.0}, {"air1", 4.5}, {"yum1", 0.05}});
    openForm<StrepForm>();
    EXPECT_EQ(shown(QStringLiteral("슬럼프판정")), kCertificateFail);
    EXPECT_EQ(labelText(QStringLiteral("강도판정")), QString());
    EXPECT_EQ(shown(QStringLiteral("종합판정")), kCertificateFail);
    QDir().mkpath(folder.file(QStringLiteral("print")));
    QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/STREP.json"), folder.file(QStringLiteral("print/STREP.json")));
    const QString text = printedCertificate(QStringLiteral("STREP3.json"));
    // The slump's verdict and the overall one.
    EXPECT_EQ(text.count(dense("불합격")), 2) << text.toStdString();
}

// Without a specification there is no nominal slump: the slump criterion shows and prints
// blank as a whole, not "0± 25 ㎜", while the tolerance box keeps its default.
TEST_F(StrepFormTest, WithoutANominalSlumpTheSlumpCriterionIsBlank)
{
    addCertificate("2026122601", kDay, {{"type", QString()}, {"sl1", 150.0}, {"air1", 4.4}});
    openForm<StrepForm>();
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "gi_sl").toDouble(), 0.0);
    EXPECT_EQ(labelText(QStringLiteral("슬럼프기준")), QString());
    EXPECT_EQ(shown(QStringLiteral("gi_sl")), QString());
    EXPECT_EQ(shown(QStringLiteral("gi_sl1")), QStringLiteral("25"));
    QDir().mkpath(folder.file(QStringLiteral("print")));
    QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/STREP.json"), folder.file(QStringLiteral("print/STREP.json")));
    const QString text = printedCertificate(QStringLiteral("STREP3.json"));
    EXPECT_TRUE(text.contains(dense("슬럼프(㎜)150"))) << text.toStdString();
    EXPECT_FALSE(text.contains(dense("±25"))) << text.toStdString();
}

// The early-age row is named by the age typed before "일" on the screen: "7일 강도" on the
// print once 7 is typed, and no name at all while the age is blank (not "일 강도"). The print
// carries the one early-age row the screen shows: sets 2 and 3, kept as readings but not
// shown, are not printed either.
TEST_F(StrepFormTest, TheEarlyAgeRowsPrintTheAgeTheScreenShowsOrNoName)
{
    addCertificate("2026122601", kDay,
                   {{"s711", 21.0}, {"s712", 22.0}, {"s713", 20.0}, {"s721", 31.1}, {"s722", 31.2}, {"s723", 31.3}});
    openForm<StrepForm>();
    EXPECT_EQ(shown(QStringLiteral("강도7")), QString());
    EXPECT_EQ(shown(QStringLiteral("강도17_평균")), QStringLiteral("21.0"));
    for (const char *hidden : {"강도271", "강도27_평균", "강도1371", "강도37_평균"}) {
        auto *box = form->findChild<QWidget *>(QString::fromUtf8(hidden));
        ASSERT_NE(box, nullptr) << hidden;
        EXPECT_FALSE(box->isVisibleTo(form.get())) << hidden;
    }
    EXPECT_EQ(var("str72"), QStringLiteral("31.2"));  // still a report value
    QDir().mkpath(folder.file(QStringLiteral("print")));
    QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/STREP.json"), folder.file(QStringLiteral("print/STREP.json")));
    QString text = printedCertificate(QStringLiteral("STREP3.json"));
    // The early row stands between the heading and the 28-day rows, unnamed.
    EXPECT_TRUE(text.contains(dense("X1 X2 X3 평균 21.0 22.0 20.0 21.0 28일 강도 (1)"))) << text.toStdString();

    type(QStringLiteral("강도7"), QStringLiteral("7"));
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "강도37").toString().trimmed(), QStringLiteral("7"));
    text = printedCertificate(QStringLiteral("STREP3.json"));
    EXPECT_TRUE(text.contains(dense("평균 7일 강도 21.0 22.0 20.0 21.0 28일 강도 (1)"))) << text.toStdString();
    for (const char *unshown : {"31.1", "31.2", "31.3", "7일 강도 (2)", "7일 강도 (1)"})
        EXPECT_FALSE(text.contains(dense(unshown))) << unshown << "\n" << text.toStdString();
}

// The windows typed on the screen judge the certificate and are the ones it prints; its total
// is the mean over the sets measured, one set alone included.
TEST_F(StrepFormTest, TheTypedWindowsJudgeAndPrintAndOneSetGivesTheTotal)
{
    addCertificate("2026122601", kDay, {{"sl1", 150.0}, {"air1", 4.5}, {"yum1", 0.05}});
    openForm<StrepForm>();
    const QString doc = QStringLiteral("2026122601");
    EXPECT_EQ(shown(QStringLiteral("공기량판정")), kCertificatePass);  // 4.5 ± 1.5 while blank
    const char *const typed[][2] = {{"gi_a", "2.0"},     {"gi_a1", "0.5"},    {"gi_y", "0.02"},
                                    {"강도1281", "25.3"}, {"강도1282", "26.1"}, {"강도1283", "24.8"}};
    for (const auto &[box, value] : typed)
        type(QString::fromUtf8(box), QString::fromUtf8(value));
    EXPECT_EQ(stored(doc, "gi_a").toDouble(), 2.0);
    EXPECT_EQ(stored(doc, "gi_a1").toDouble(), 0.5);
    EXPECT_EQ(stored(doc, "gi_y").toDouble(), 0.02);
    EXPECT_EQ(shown(QStringLiteral("공기량판정")), kCertificateFail);
    EXPECT_EQ(shown(QStringLiteral("염화물판정")), kCertificateFail);
    EXPECT_EQ(shown(QStringLiteral("종합판정")), kCertificateFail);
    EXPECT_EQ(shown(QStringLiteral("강도총평균")), QStringLiteral("25.4"));
    EXPECT_EQ(var("강도총평균"), QStringLiteral("25.4"));

    QDir().mkpath(folder.file(QStringLiteral("print")));
    QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/STREP.json"), folder.file(QStringLiteral("print/STREP.json")));
    const QString text = printedCertificate(QStringLiteral("STREP3.json"));
    for (const char *want : {"슬럼프(㎜)150±25㎜", "공기량(%)2.0±0.5%4.5불합격", "염화물량(kg/㎥)0.02kg/㎥이하0.050불합격",
                             "28일강도(1)25.326.124.825.4", "총평균25.4합격", "종합판정불합격"})
        EXPECT_TRUE(text.contains(dense(want))) << want << "\n" << text.toStdString();
    for (const char *unwanted : {"4.5±1.5", "0.3kg"})
        EXPECT_FALSE(text.contains(dense(unwanted))) << unwanted;
}

// The inspection import matches the customer on the name alone: an inspection row's customer
// that begins a stored name takes that row's code, whatever its site.
TEST_F(StrepFormTest, TheInspectionImportFindsTheCustomerByNameAlone)
{
    {
        store::Cursor gorae(shell::session().databasePtr(tables::kMasterDb), QStringLiteral("GORAE"));
        gorae.append();
        gorae.setValue(u"code", QStringLiteral("0041"));
        gorae.setValue(u"goname", QStringLiteral("나건설산업"));
        gorae.setValue(u"hyname", QStringLiteral("다른현장"));
    }
    addCertificate("2026122601", kDay, {{"nap_code", QStringLiteral("0007")}});
    addRow(QStringLiteral("RCHK"), {{"docuno", QStringLiteral("2026122601")}, {"tdate", kDay}, {"nap", QStringLiteral("나건설")},
                                    {"sl", 150.0}});
    openForm<StrepForm>();
    shell::session().slot(2).refresh();
    prompter.answer = documents::Answer::Yes;
    form->findChild<QPushButton *>(QStringLiteral("제품검사입력"))->click();
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "nap_code").toString().trimmed(), QStringLiteral("0041"));
    EXPECT_EQ(stored(QStringLiteral("2026122601"), "sl1").toDouble(), 150.0);
}

// The group form's button opens the certificate; "새로고침" reopens the table on its last
// document, showing a certificate another workstation added.
TEST_F(StrepFormTest, TheGroupFormOpensItAndRefreshReopensOnTheLastDocument)
{
    addCertificate("2026122601", kDay);
    opensFromGroupForm<StrepForm>("대외서류1", "압축강도성적서", "STREP");

    openForm<StrepForm>();
    addCertificate("2026122602", kDay, {{"nap", QStringLiteral("새건설")}});
    form->findChild<QPushButton *>(QStringLiteral("새로고침"))->click();
    EXPECT_EQ(form->table().text(u"docuno").trimmed(), QStringLiteral("2026122602"));
    EXPECT_EQ(shown(QStringLiteral("수신")), QStringLiteral("새건설"));
}

}  // namespace
