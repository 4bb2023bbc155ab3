// The acceptance summary forms `grade5` and `grade25` driven offscreen: a lot judged as the
// form opens, results and limits typed, the organic list, the gathering tick, the coarse
// captions and mass rows, "새로고침", and both certificates printed.
#include "aggregate/AcceptanceForm.h"
#include "platform/ui/visible_name.h"
#include "aggregate/DensityForm.h"
#include "aggregate/GradingCurve.h"
#include "aggregate/GunitForm.h"
#include "aggregate/IptestForm.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/LosForm.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/YugiForm.h"
#include "aggregate/aggregate_forms.h"
#include "documents/FieldChoice.h"
#include "documents/limit_tables.h"
#include "form_capture.h"
#include "form_steps.h"
#include "newgr5_fixture.h"
#include "shell/form_registry.h"
#include "shell/group_forms.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"
#include "test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVariantMap>
#include <QPointer>


using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kLot = QStringLiteral("2026122701");
// 1000 g of sand inside the usual band: passing 100, 98, 85, 62, 38, 15, 4; FM 2.98.
constexpr std::array<double, 8> kSand{0, 20, 130, 230, 240, 230, 110, 40};
constexpr CoarseLimits kGravelBand{
    {{0, 0}, {100, 100}, {100, 95}, {0, 0}, {60, 25}, {0, 0}, {10, 0}, {5, 0}, {0, 0}, {0, 0}}};
constexpr CoarseMasses kGravel{0, 0, 300, 0, 5200, 0, 3800, 500, 0, 200};

class AcceptanceFormTest : public ::testing::Test {
protected:
    AcceptanceFormTest() : fx(folder.path())
    {
        documents::setLimitSeedFolder(QStringLiteral(VMZ_SOURCE_DIR "/data/seed"));
        ensureAcceptanceTable(fx.kdbf(), SummaryKind::Fine);
        ensureAcceptanceTable(fx.kdbf(), SummaryKind::Coarse);
    }
    ~AcceptanceFormTest() override
    {
        fx.form.reset();
        documents::setLimitSeedFolder({});
    }

    void addSummary(const QString &table, const QString &docuno, const QString &jCode, const QString &agg,
                    const QVariantMap &values)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), table, QStringLiteral("fixture_summary"));
        c.append();
        c.setValue(u"docuno", docuno);
        c.setValue(u"j_code", jCode);
        c.setValue(u"agg", agg);
        c.setValue(u"nap", QStringLiteral("한빛건설"));
        c.setValue(u"lot", QStringLiteral("500 m3"));
        c.setValue(u"man", QStringLiteral("김시험"));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            c.setValue(it.key(), it.value());
        s.close(30);
    }
    void addTest(const store::TableDef &def, const QString &docuno, const QVariantMap &values)
    {
        fx.kdbf().ensureTable(def);
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), def.name, QStringLiteral("fixture_test"));
        c.append();
        c.setValue(u"docuno", docuno);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            c.setValue(it.key(), it.value());
        s.close(30);
    }
    QVariantMap sandMasses() const
    {
        QVariantMap m;
        for (int i = 0; i < 8; ++i)
            m[QStringLiteral("JR%1").arg(i + 1)] = kSand[size_t(i)];
        return m;
    }
    QVariantMap gravelMasses() const
    {
        QVariantMap m;
        for (int i = 0; i < 10; ++i)
            m[QStringLiteral("JR%1").arg(i + 1)] = kGravel[size_t(i)];
        return m;
    }
    AcceptanceForm &openFine() { return fx.open<AcceptanceForm>(SummaryKind::Fine); }
    AcceptanceForm &openCoarse() { return fx.open<AcceptanceForm>(SummaryKind::Coarse); }
    QString label(const QString &name) const
    {
        auto *l = fx.form->findChild<QLabel *>(name);
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    bool visible(const QString &name) const
    {
        auto *w = fx.form->findChild<QWidget *>(name);
        return w && !w->isHidden();
    }
    void click(const QString &name) const
    {
        auto *w = fx.form->findChild<QWidget *>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
    }

    // The certificate's line of the row captioned `caption` (blanks apart), after the caption.
    static QString row(const QString &pdf, const char *caption)
    {
        for (const QString &line : vmz::test::pdfText(pdf).split(QLatin1Char('\n')))
            if (vmz::test::withoutBlanks(line).startsWith(dense(caption)))
                return vmz::test::withoutBlanks(line).mid(dense(caption).size());
        return QStringLiteral("<no row %1>").arg(QString::fromUtf8(caption));
    }

    vmz::test::TempFolder folder;
    Newgr5Folder fx;
    TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped{&prompter};
};

TEST_F(AcceptanceFormTest, FineSummaryJudgesItsItemsWithTheKindsLimits)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    QVariantMap v = sandMasses();
    // Every item the "잔골재" row gives a limit is measured (its 표건밀도 is blank: left out).
    v.insert({{"JULGUN1", 2.40}, {"JULGUN2", 0.0}, {"HUBSU1", 1.2}, {"HUBSU2", 1.4}, {"YUM1", 0.020}, {"YUM2", 0.030},
              {"yunsuk1", 0.3}, {"G_HUB", 9.0}, {"yupan", "연함"}, {"TONG1", 1.2}, {"ANJUNG1", 4.0}, {"JUMTO1", 0.4}});
    addSummary(QStringLiteral("GRADE5"), kLot, QStringLiteral("0001"), QStringLiteral("잔골재"), v);
    AcceptanceForm &form = openFine();
    // The "잔골재" row: oven-dry 2.50 (fails on its row only), absorption 3.00 (the stored 9
    // replaced), chloride 0.040.
    EXPECT_EQ(label(QStringLiteral("절건평")), QStringLiteral(" 2.40"));
    EXPECT_EQ(label(QStringLiteral("절판")), kFail);
    EXPECT_EQ(label(QStringLiteral("흡평")), QStringLiteral(" 1.30"));
    EXPECT_EQ(label(QStringLiteral("흡판")), kPass);
    EXPECT_EQ(label(QStringLiteral("염분평")), QStringLiteral(" 0.025"));
    EXPECT_EQ(label(QStringLiteral("연석평")), QStringLiteral("  0.30"));
    EXPECT_EQ(label(QStringLiteral("유기판")), kPass);
    EXPECT_EQ(fx.shown(QStringLiteral("기흡수")), QStringLiteral("3.00"));
    EXPECT_DOUBLE_EQ(fx.stored(kLot, QStringLiteral("G_HUB"), QStringLiteral("GRADE5")).toDouble(), 3.0);
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kPass);
    EXPECT_EQ(pv().var(QStringLiteral("PTOT_PAN")).number(), 0);
    EXPECT_EQ(label(QStringLiteral("표판")), QString());  // not measured: no verdict
    EXPECT_EQ(pv().var(QStringLiteral("alkal_pun")).text(), QString());  // no alkali reading
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));
    EXPECT_TRUE(form.curve()->hasDrawing());
    // Natural sand: no particle-shape row; the alkali row never.
    EXPECT_FALSE(visible(QStringLiteral("입자1")));
    EXPECT_FALSE(visible(QStringLiteral("알칼리1")));

    // A limit the kind's row gives shows that row and takes no typing it would put back
    // unseen: it is read-only and Tab passes it (the limit editor changes it).
    QLineEdit *limitBox = form.edit(QStringLiteral("기흡수"));
    ASSERT_NE(limitBox, nullptr);
    EXPECT_TRUE(limitBox->isReadOnly());
    EXPECT_EQ(limitBox->focusPolicy(), Qt::ClickFocus);
    fx.type(QStringLiteral("기흡수"), QStringLiteral("1.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("기흡수")), QStringLiteral("3.00"));
    EXPECT_DOUBLE_EQ(fx.stored(kLot, QStringLiteral("G_HUB"), QStringLiteral("GRADE5")).toDouble(), 3.0);
    // A result typed fails the item and the lot.
    fx.type(QStringLiteral("흡수2"), QStringLiteral("3.5"));
    EXPECT_EQ(label(QStringLiteral("흡판")), kFail);
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kFail);
    EXPECT_DOUBLE_EQ(fx.stored(kLot, QStringLiteral("HUBSU2"), QStringLiteral("GRADE5")).toDouble(), 3.5);
    fx.type(QStringLiteral("흡수2"), QStringLiteral("1.4"));

    // The organic list: "진함" fails; "측정 안함 " is not judged and leaves the item out of the
    // lot's verdict; the position is kept.
    auto *organic = form.findChild<documents::FieldListBox *>(QStringLiteral("유기불순물"));
    ASSERT_NE(organic, nullptr);
    organic->choose(1);
    EXPECT_EQ(label(QStringLiteral("유기판")), kFail);
    EXPECT_EQ(pv().var(QStringLiteral("yu_code1")).number(), 2);
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kFail);
    organic->choose(2);
    EXPECT_EQ(label(QStringLiteral("유기판")), QString());
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kPass);
    EXPECT_EQ(fx.stored(kLot, QStringLiteral("yupan"), QStringLiteral("GRADE5")).toString().trimmed(),
              QStringLiteral("측정 안함"));

    // A click on a verdict label recomputes: a grade named crushed shows the particle row.
    store::Cursor &c = form.table();
    c.setValue(u"agg", QStringLiteral("부순 잔골재"));
    click(QStringLiteral("흡판"));
    EXPECT_TRUE(visible(QStringLiteral("입자1")));
    EXPECT_EQ(pv().var(QStringLiteral("입자사용")).number(), 1);
}

TEST_F(AcceptanceFormTest, TheGatheringTickFillsTheLotAndUnticks)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    addSummary(QStringLiteral("GRADE5"), kLot, QStringLiteral("0001"), QStringLiteral("잔골재"), sandMasses());
    addTest(densityTableDef(DensityMethod::Fine), kLot,
            {{"bijung1", 2.61}, {"bijung2", 2.63}, {"bijung11", 2.55}, {"bijung12", 2.57}, {"hubsu1", 1.21},
             {"hubsu2", 1.25}});
    addTest(yugiTableDef(), kLot, {{"yugi1", "2"}});
    AcceptanceForm &form = openFine();
    EXPECT_TRUE(form.curve()->hasDrawing());
    auto *tick = form.findChild<QCheckBox *>(QStringLiteral("Check1"));
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->text(), QStringLiteral("관리시험데이타 불러오기"));
    tick->click();
    EXPECT_FALSE(tick->isChecked());
    EXPECT_EQ(fx.shown(QStringLiteral("표건1")), QStringLiteral("2.61"));
    EXPECT_EQ(fx.shown(QStringLiteral("절건2")), QStringLiteral("2.57"));
    EXPECT_EQ(label(QStringLiteral("유기판")), kFail);
    EXPECT_EQ(fx.stored(kLot, QStringLiteral("yupan"), QStringLiteral("GRADE5")).toString(), QStringLiteral("진함 "));  // with its blank
    // No grading document of the lot: the masses typed into the summary stay, and so does
    // its grading; the status bar names the tests not found. The darker organic result fails
    // the lot whatever is still to come.
    const QVariantMap typed = sandMasses();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        EXPECT_EQ(fx.stored(kLot, it.key(), QStringLiteral("GRADE5")).toDouble(), it.value().toDouble()) << it.key().toStdString();
    EXPECT_TRUE(form.curve()->hasDrawing());
    EXPECT_TRUE(shell::lastStatusNotice().startsWith(QStringLiteral("관리시험 자료 없음: ")) &&
                shell::lastStatusNotice().contains(QStringLiteral("입도")))
        << shell::lastStatusNotice().toStdString();
    EXPECT_EQ(pv().var(QStringLiteral("ptot")).text(), kFail);
    // Twice in a row: the same record.
    tick->click();
    EXPECT_EQ(fx.shown(QStringLiteral("표건1")), QStringLiteral("2.61"));
}

TEST_F(AcceptanceFormTest, CoarseSummaryCaptionsRowsAndMassBoxes)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    QVariantMap v = gravelMasses();
    v.insert({{"JUMTO1", 9.0}, {"DANWI1", 1.0}, {"G_DAN", 1600.0}, {"ibpan1", 50.0}});
    addSummary(QStringLiteral("GRADE25"), kLot, QStringLiteral("0001"), QStringLiteral("40mm부순골재"), v);
    addSummary(QStringLiteral("GRADE25"), QStringLiteral("2026122702"), QStringLiteral("0001"),
               QStringLiteral("25mm 자갈"), gravelMasses());
    AcceptanceForm &form = openCoarse();
    EXPECT_EQ(pv().finame.text(), QStringLiteral("GRADE25"));
    // The last document: its own captions; the alkali row shows its fixed words beside a
    // reading only.
    EXPECT_EQ(label(QStringLiteral("Label35")), QStringLiteral("20 ㎜"));
    EXPECT_EQ(label(QStringLiteral("Label36")), QStringLiteral("15 ㎜"));
    EXPECT_EQ(label(QStringLiteral("알칼리평")), QString());
    vmz::test::typeAndEnter(form, QStringLiteral("알칼리1"), QStringLiteral("무해"));
    EXPECT_EQ(label(QStringLiteral("알칼리평")), QStringLiteral("무   해"));
    EXPECT_EQ(label(QStringLiteral("알칼리판")), kPass);
    EXPECT_EQ(pv().var(QStringLiteral("alkal_pun")).text(), QStringLiteral("무  해"));
    EXPECT_FALSE(visible(QStringLiteral("점토1")));
    EXPECT_FALSE(visible(QStringLiteral("단위판")));
    EXPECT_TRUE(visible(QStringLiteral("점토판")));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("10000.0"));

    // The crushed 40 mm lot: "20mm" and "13mm"; particle shape fails on its row only, clay
    // and unit mass never count.
    store::Cursor &c = form.table();
    ASSERT_TRUE(c.locate(QStringLiteral("docuno = ?"), {kLot}));
    pv().현레코드위치 = double(c.recno());
    form.화면계산표시();
    EXPECT_EQ(label(QStringLiteral("Label35")), QStringLiteral("20mm"));
    EXPECT_EQ(label(QStringLiteral("Label36")), QStringLiteral("13mm"));
    EXPECT_EQ(label(QStringLiteral("입판")), kFail);
    EXPECT_EQ(pv().var(QStringLiteral("PAN_SIL")).text(), kFail);
    EXPECT_EQ(pv().var(QStringLiteral("PTOT9_PAN")).number(), 0);
    EXPECT_EQ(fx.shown(QStringLiteral("기입형")), QStringLiteral("55.0"));  // 부순굵은골재

    // Every mass typed grades on leaving, rows 5 and 6 too (which also grade on a click).
    fx.type(QStringLiteral("남은량5"), QStringLiteral("4200"));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("9000.0"));
    click(QStringLiteral("남은량5"));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("9000.0"));
    fx.type(QStringLiteral("남은량7"), QStringLiteral("4800"));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("10000.0"));

    // A limit box commits the specification.
    fx.type(QStringLiteral("상한5"), QStringLiteral("70"));
    EXPECT_DOUBLE_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("SA5")).toDouble(), 70.0);

    // A typed passing percentage rewrites the masses (and saves).
    fx.type(QStringLiteral("통과율5"), QStringLiteral("50.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("통과율5")), QStringLiteral("50.0"));

    // "새로고침": the last document again.
    auto *refresh = form.findChild<QPushButton *>(QStringLiteral("새로고침"));
    ASSERT_NE(refresh, nullptr);
    refresh->click();
    EXPECT_EQ(form.table().text(u"docuno").trimmed(), QStringLiteral("2026122702"));
}

TEST_F(AcceptanceFormTest, CoarseGatheringKeepsOnlyTheLimitsTheKindRowDoesNotGive)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    addSummary(QStringLiteral("GRADE25"), kLot, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), {});
    addTest(jumtoTableDef(), kLot, {{"JUMTO1", 0.1}, {"JUMTO2", 0.2}, {"JBI", 0.3}});
    addTest(gunitTableDef(), kLot, {{"gunit1", 1.55}, {"gunit2", 1.56}, {"gibiju", 1.5}});
    addTest(losTableDef(), kLot, {{"LOS1", 25.3}, {"GIBIJU", 50.0}});
    addTest(newgr25TableDef(), kLot, gravelMasses());
    AcceptanceForm &form = openCoarse();
    auto *tick = form.findChild<QCheckBox *>(QStringLiteral("Check1"));
    ASSERT_NE(tick, nullptr);
    tick->click();
    EXPECT_FALSE(tick->isChecked());
    // The gathered abrasion limit 50 gives way to the "굵은골재" row's 40; clay lumps and unit
    // mass keep theirs.
    EXPECT_DOUBLE_EQ(fx.stored(kLot, QStringLiteral("G_MA"), QStringLiteral("GRADE25")).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(fx.stored(kLot, QStringLiteral("G_JUM"), QStringLiteral("GRADE25")).toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(fx.stored(kLot, QStringLiteral("G_DAN"), QStringLiteral("GRADE25")).toDouble(), 1.5);
    EXPECT_EQ(fx.shown(QStringLiteral("마모1")), QStringLiteral("25.3"));
    EXPECT_EQ(fx.shown(QStringLiteral("단위1")), QStringLiteral("1.550"));
    EXPECT_EQ(label(QStringLiteral("마모평")), QStringLiteral(" 25.3"));
    // The grading document's masses, graded and drawn.
    EXPECT_EQ(fx.shown(QStringLiteral("남은량5")), QStringLiteral("5200.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("조립율")), form.lastGrading().fm);
    EXPECT_TRUE(form.curve()->hasDrawing());
}

TEST_F(AcceptanceFormTest, FinePassingAndLimitBoxesOfTheSieveTable)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    addSummary(QStringLiteral("GRADE5"), kLot, QStringLiteral("0001"), QStringLiteral("잔골재"), sandMasses());
    AcceptanceForm &form = openFine();
    EXPECT_EQ(fx.shown(QStringLiteral("통과율3")), QStringLiteral("85.0"));
    // A click into a passing box that holds the grading's own value rewrites nothing.
    click(QStringLiteral("통과율3"));
    EXPECT_DOUBLE_EQ(fx.stored(kLot, QStringLiteral("JR3"), QStringLiteral("GRADE5")).toDouble(), 130.0);
    // A typed percentage rewrites the masses of the 1000 g sample.
    fx.type(QStringLiteral("통과율3"), QStringLiteral("80.0"));
    EXPECT_DOUBLE_EQ(fx.stored(kLot, QStringLiteral("JR3"), QStringLiteral("GRADE5")).toDouble(), 180.0);
    EXPECT_EQ(fx.shown(QStringLiteral("통과율3")), QStringLiteral("80.0"));
    // A sieve limit left commits the specification; the band follows at the next grading.
    fx.type(QStringLiteral("하한4"), QStringLiteral("45"));
    EXPECT_DOUBLE_EQ(fx.storedSpec(QStringLiteral("0001"), QStringLiteral("HA4")).toDouble(), 45.0);
    // A mass typed regrades at once.
    fx.type(QStringLiteral("남은량8"), QStringLiteral("140"));
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), QStringLiteral("1100.0"));
    (void)form;
}

// Each box takes what its entry rule allows; letters, a sign where none is taken and a number
// wider than the box's picture are refused naming the box, and the box carries its tip.
TEST_F(AcceptanceFormTest, TheBoxesTakeTheirEntryRulesAndTips)
{
    const QString mass = QStringLiteral("여기를 마우스로 선택하면 계산결과와 그래프를 표시 합니다.!!.");
    const QString result = QStringLiteral("여기를 클릭하면 계산및 합부 판정이 됩니다.!!!");
    const QString above = QStringLiteral("합격조건 : 기준치 이상");
    const QString below = QStringLiteral("합격조건 : 기준치 이하");
    const struct {
        SummaryKind kind;
        const char *box, *typed;
        bool refused;
        const QString &tip;
        bool shownOnly = false;  // a limit copied from the kind's row
    } cases[] = {
        {SummaryKind::Fine, "남은량1", "1234567.8", true, mass},  // picture 99999.9
        {SummaryKind::Fine, "남은량8", "-40.2", true, mass},
        {SummaryKind::Fine, "남은량8", "40.25", true, mass},
        {SummaryKind::Fine, "통과율2", "1234.5", true, mass},     // 999.9
        {SummaryKind::Fine, "체통과1", "123.4", true, result},    // 99.9
        {SummaryKind::Fine, "염분2", "1.2345", true, result},     // 9.999
        {SummaryKind::Fine, "표건1", "2.61", false, result},
        {SummaryKind::Fine, "표건1", "2,61", true, result},
        // The limits the kind's row gives: shown, read-only, nothing typed reaches them.
        {SummaryKind::Fine, "기절건", "2.4", false, above, true},
        {SummaryKind::Fine, "기표건", "2.5", false, above, true},
        {SummaryKind::Fine, "기흡수", "3", false, below, true},
        {SummaryKind::Fine, "기안정", "10", false, below, true},
        {SummaryKind::Fine, "기염분", "0.04", false, below, true},
        {SummaryKind::Fine, "기점토", "1", false, below, true},
        {SummaryKind::Fine, "기연석", "0.5", false, result, true},
        {SummaryKind::Coarse, "남은량9", "123456.7", true, mass},
        {SummaryKind::Coarse, "남은량10", "12345.6", true, mass},  // the pan: 9999.9
        {SummaryKind::Coarse, "통과율10", "1234.5", true, mass},
        {SummaryKind::Coarse, "마모1", "123.4", true, result},
        {SummaryKind::Coarse, "입형2", "123.4", true, result},
        {SummaryKind::Coarse, "체통과2", "12.3", false, result},
        {SummaryKind::Coarse, "기절건", "2.4", false, result, true},
        {SummaryKind::Coarse, "기단위", "1.5", false, result},
        {SummaryKind::Coarse, "알칼리1", "-0.1 mm", false, result},  // a text reading
    };
    for (const SummaryKind kind : {SummaryKind::Fine, SummaryKind::Coarse}) {
        const bool coarse = kind == SummaryKind::Coarse;
        addSummary(coarse ? QStringLiteral("GRADE25") : QStringLiteral("GRADE5"), kLot, QStringLiteral("0001"),
                   coarse ? QStringLiteral("굵은골재") : QStringLiteral("잔골재"), {});
        AcceptanceForm &form = coarse ? openCoarse() : openFine();
        for (const auto &c : cases) {
            if (c.kind != kind)
                continue;
            SCOPED_TRACE(std::string(c.box) + " " + c.typed);
            QLineEdit *e = form.edit(QString::fromUtf8(c.box));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->toolTip(), c.tip);
            prompter.told.clear();
            const QString was = e->text();
            EXPECT_EQ(e->isReadOnly(), c.shownOnly);
            fx.type(QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
            EXPECT_EQ(prompter.told.size(), c.refused ? 1 : 0);
            if (c.shownOnly)
                EXPECT_EQ(e->text(), was);
            if (c.refused) {
                // Named as the screen shows the box, by its sieve and its column.
                const QString shown = ui::visibleName(e);
                EXPECT_FALSE(shown.isEmpty()) << "nothing on the screen names the box";
                EXPECT_TRUE(prompter.told.value(0).startsWith(shown + u':')) << prompter.told.value(0).toStdString();
                EXPECT_EQ(e->text(), was);
            }
        }
        // The sieve limits take whole numbers up to 999.
        for (int i = 1; i <= (coarse ? 10 : 8); ++i) {
            SCOPED_TRACE(i);
            prompter.told.clear();
            fx.type(QStringLiteral("상한%1").arg(i), QStringLiteral("12.5"));
            EXPECT_EQ(prompter.told.size(), 1);
        }
        fx.form.reset();
    }
}

TEST_F(AcceptanceFormTest, AnEmptyTableOpensWithEmptyBoxes)
{
    AcceptanceForm &form = openFine();
    EXPECT_FALSE(form.table().onRow());
    EXPECT_EQ(fx.shown(QStringLiteral("절건1")), QString());
    EXPECT_EQ(label(QStringLiteral("절판")), QString());
    auto *tick = form.findChild<QCheckBox *>(QStringLiteral("Check1"));
    tick->click();  // nothing to gather into
    EXPECT_FALSE(tick->isChecked());
}

TEST_F(AcceptanceFormTest, BothCertificatesPrintItemsMeansVerdictsAndCurve)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    QVariantMap v = sandMasses();
    v.insert({{"PYOGUN1", 2.60}, {"PYOGUN2", 2.62}, {"YUM1", 0.020}, {"YUM2", 0.030}, {"yupan", "진함"},
              {"HUBSU1", 1.2}, {"TONG1", 1.2}, {"ANJUNG1", 4.0}, {"JUMTO1", 0.4}, {"yunsuk1", 0.3}, {"alkal1", "무해"}});
    addSummary(QStringLiteral("GRADE5"), kLot, QStringLiteral("0001"), QStringLiteral("잔골재"), v);
    {
        AcceptanceForm &form = openFine();
        PdfOutput output(folder.file(QStringLiteral("fine.pdf")));
        const QString text =
            quickPrintDense(form, folder.path(), QStringLiteral("GRADE5"), output, folder.file(QStringLiteral("fine.pdf")));
        for (const char *expected :
             {"잔골재 인수검사 성적서", "2026122701", "한빛건설", "입 도 시 험", "조 립 율 2.98", "표면건조밀도",
              "2.60 2.62 2.61", "염화물", "0.040 이하 0.020 0.030 0.025 합 격", "유기불순물", "진함 불합격",
              "알칼리 골재반응 무 해 합 격", "종 합 판 정 불합격", "입 도 곡 선"})
            EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
        EXPECT_EQ(output.charts, 1);
        fx.form.reset();
    }
    fx.addCoarseSpec(QStringLiteral("0002"), QStringLiteral("25mm 자갈"), kGravelBand);
    QVariantMap c = gravelMasses();
    c.insert({{"MAMO1", 25.3}, {"ibpan1", 57.0}, {"ibpan2", 58.0}, {"HUBSU1", 0.8}, {"TONG1", 0.5}, {"ANJUNG1", 3.0},
              {"YUNSUK1", 1.0}});
    addSummary(QStringLiteral("GRADE25"), kLot, QStringLiteral("0002"), QStringLiteral("25mm 자갈"), c);
    AcceptanceForm &form = openCoarse();
    PdfOutput output(folder.file(QStringLiteral("coarse.pdf")));
    const QString text =
        quickPrintDense(form, folder.path(), QStringLiteral("GRADE25"), output, folder.file(QStringLiteral("coarse.pdf")));
    for (const char *expected : {"굵은골재 인수검사 성적서", "시 료 량(g) 10000.0", "마 모 율", "40.0 이하 25.3 25.3 합 격",
                                 // the "굵은골재" row gives particle shape no limit: not judged
                                 "57.0 58.0 57.5 기준없음", "종 합 판 정 합 격", "입 도 곡 선",
                                 // the class and the sieve rows captioned as the screen captions them
                                 "골재구분 굵은골재", "20 ㎜", "15 ㎜"})
        EXPECT_TRUE(text.contains(dense(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(dense("자갈굵은 골재"))) << text.toStdString();
    EXPECT_EQ(output.charts, 1);
    // The FM range in one wording on the screen and the certificate.
    EXPECT_TRUE(text.contains(dense("조립율 판정기준: 6.00 이상 8.00 이하"))) << text.toStdString();
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Ribbonlabel36"))->text(), QStringLiteral("조립율 판정기준: 6.00 이상 8.00 이하"));
}

// The retained masses of sieves 5 and 6 typed and left grade at once: the sample mass, the
// FM and the passing percentages shown are the recompute's and the certificate's.
TEST_F(AcceptanceFormTest, CoarseMassesOfRowsFiveAndSixGradeWhenTypedAsThePrintShows)
{
    fx.addCoarseSpec(QStringLiteral("0002"), QStringLiteral("25mm 자갈"), kGravelBand);
    addSummary(QStringLiteral("GRADE25"), kLot, QStringLiteral("0002"), QStringLiteral("25mm 자갈"), gravelMasses());
    AcceptanceForm &form = openCoarse();
    const QString before = fx.shown(QStringLiteral("시료량"));
    const double jr5 = form.table().number(u"JR5"), jr6 = form.table().number(u"JR6");
    for (const char *box : {"남은량5", "남은량6"}) {
        SCOPED_TRACE(box);
        const QString mass = QString::fromUtf8(box);
        fx.type(mass, QString::number(form.table().number(QStringLiteral("JR") + mass.right(1)) + 500));
        QStringList shown;
        for (const char *name : {"시료량", "조립율", "통과율1", "통과율5", "통과율6", "통과율7"})
            shown << fx.shown(QString::fromUtf8(name));
        form.화면계산표시();
        QStringList recomputed;
        for (const char *name : {"시료량", "조립율", "통과율1", "통과율5", "통과율6", "통과율7"})
            recomputed << fx.shown(QString::fromUtf8(name));
        EXPECT_EQ(shown, recomputed);
    }
    EXPECT_NE(fx.shown(QStringLiteral("시료량")), before);
    EXPECT_EQ(form.table().number(u"JR5"), jr5 + 500);
    EXPECT_EQ(form.table().number(u"JR6"), jr6 + 500);
    const QString sample = fx.shown(QStringLiteral("시료량")), fm = fx.shown(QStringLiteral("조립율"));
    PdfOutput output(folder.file(QStringLiteral("rows56.pdf")));
    const QString text =
        quickPrintDense(form, folder.path(), QStringLiteral("GRADE25"), output, folder.file(QStringLiteral("rows56.pdf")));
    EXPECT_TRUE(text.contains(dense("시 료 량(g) ") + sample)) << text.toStdString();
    EXPECT_TRUE(text.contains(fm)) << fm.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(fx.shown(QStringLiteral("시료량")), sample);
}

// A lot without a specification: its sieve limits show and print blank (never "0 0"), its
// curve carries no limit line, and neither its FM nor its grading is judged, on the screen
// or on the certificate. With the specification chosen, the verdicts the certificate prints
// are the ones the screen shows.
TEST_F(AcceptanceFormTest, WithoutASpecificationTheLimitsAreBlankAndTheGradingUnjudged)
{
    addSummary(QStringLiteral("GRADE5"), kLot, QString(), QStringLiteral("잔골재"), sandMasses());
    {
        AcceptanceForm &form = openFine();
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(fx.shown(QStringLiteral("상한%1").arg(i)), QString()) << i;
            EXPECT_EQ(fx.shown(QStringLiteral("하한%1").arg(i)), QString()) << i;
        }
        EXPECT_EQ(fx.shown(QStringLiteral("조립율")), QStringLiteral("2.98"));
        for (const char *verdict : {"조립율판정", "입도판정", "종합판정"})
            EXPECT_EQ(label(QString::fromUtf8(verdict)), QString()) << verdict;
        PdfOutput output(folder.file(QStringLiteral("nospec.pdf")));
        const QString text = quickPrintDense(form, folder.path(), QStringLiteral("GRADE5"), output,
                                             folder.file(QStringLiteral("nospec.pdf")));
        // The sieve rows end with their passing, the FM and both grading rows carry no verdict.
        for (const char *row : {"10mm 0.0 100.0 5mm", "0.15mm 110.0 4.0", "조 립 율 2.98", "입도 판정 조립율"})
            EXPECT_TRUE(text.contains(dense(row))) << row << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(dense("2.98 합 격"))) << text.toStdString();
        EXPECT_EQ(output.texts.count(QStringLiteral("0")), 0) << output.texts.join(u'|').toStdString();
        EXPECT_TRUE(text.contains(dense("종 합 판 정 각 항목은"))) << text.toStdString();
        fx.form.reset();
    }
    // The same lot with its specification.
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), QStringLiteral("GRADE5"), QStringLiteral("fixture_summary"));
        c.first();
        c.setValue(u"j_code", QStringLiteral("0001"));
        s.close(30);
    }
    AcceptanceForm &form = openFine();
    EXPECT_EQ(fx.shown(QStringLiteral("상한1")), QStringLiteral("100"));
    EXPECT_EQ(label(QStringLiteral("조립율판정")), kPass);
    EXPECT_EQ(label(QStringLiteral("입도판정")), kPass);
    PdfOutput output(folder.file(QStringLiteral("spec.pdf")));
    const QString text =
        quickPrintDense(form, folder.path(), QStringLiteral("GRADE5"), output, folder.file(QStringLiteral("spec.pdf")));
    EXPECT_TRUE(text.contains(dense("조 립 율 2.98 합 격"))) << text.toStdString();
    EXPECT_TRUE(text.contains(dense("입도 판정 합 격"))) << text.toStdString();
}

TEST_F(AcceptanceFormTest, TheLaunchersOpenBothSummaries)
{
    installAggregateForms();
    for (const char *name : {"grade5", "GRADE25"}) {
        const shell::FormInfo *info = shell::findForm(QString::fromUtf8(name));
        ASSERT_NE(info, nullptr) << name;
        ASSERT_TRUE(bool(info->factory)) << name;
        std::unique_ptr<QWidget> opened(info->factory(nullptr));
        ASSERT_NE(dynamic_cast<AcceptanceForm *>(opened.get()), nullptr) << name;
        EXPECT_EQ(pv().finame.text(), QString::fromUtf8(name).toUpper());
        opened->close();
    }
}

}  // namespace

namespace {

// The coarse summary opened and closed in turn with the density and the unit-mass forms,
// which look the water density up in table slot 7, where the summary keeps its curve table:
// the summary's limits (read through AG기준치) and verdicts stay.
TEST_F(AcceptanceFormTest, TheCoarseSummaryKeepsItsLimitsAfterTheDensityAndUnitMassForms)
{
    // Slot 6 holds the lot-control master as the program's start opens it, and the coarse
    // sieve analysis, opened and closed first, leaves its curve table in slot 7: the next
    // free slot after the masters is slot 7 once the density form has let go of it.
    store::Session &s = shell::session();
    store::Database &sdbf = *s.database(tables::kMasterDb);
    s.open(6, sdbf, QStringLiteral("L_CONTROL"), {}, store::Buffering::Table);
    fx.openCoarseForm();
    fx.form->close();
    fx.form.reset();
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    QVariantMap v = gravelMasses();
    v.insert({{"HUBSU1", 1.35}, {"ANJUNG1", 2.30}, {"MAMO1", 17.0}});
    addSummary(QStringLiteral("GRADE25"), kLot, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), v);
    const QStringList limits{"G_JGUN", "G_PGUN", "G_HUB", "G_TONG", "G_AN", "G_IP", "G_MA", "G_YUN"};
    const auto summary = [&] {
        openCoarse();
        QStringList seen;
        for (const QString &field : limits)
            seen << field + u'=' + fx.stored(kLot, field, QStringLiteral("GRADE25")).toString();
        for (const char *verdict : {"흡판", "안정판", "마모판"})
            seen << QString::fromUtf8(verdict) + u'=' + label(QString::fromUtf8(verdict));
        fx.form->close();
        fx.form.reset();
        return seen;
    };
    const QStringList first = summary();
    ASSERT_TRUE(first.contains(QStringLiteral("G_HUB=3")) && first.contains(QStringLiteral("마모판=") + kPass))
        << first.join(u' ').toStdString();
    const auto openAndClose = [&](std::unique_ptr<documents::TestForm> form) {
        form->open();
        form->show();
        form->close();
    };
    openAndClose(std::make_unique<DensityForm>(DensityMethod::Coarse, s));
    EXPECT_EQ(summary(), first) << "after the density form";
    openAndClose(std::make_unique<GunitForm>(s));
    EXPECT_EQ(summary(), first) << "after the unit-mass form";
}

}  // namespace

namespace {

// Every limit row of both certificates prints its limit and "이상"/"이하" when the kind's row
// gives one, and nothing (no 0, no word) when it is blank, first as the seeds give them and
// then with the kind's row emptied.
TEST_F(AcceptanceFormTest, EveryLimitRowPrintsItsLimitAndWordOnlyWhenItHasOne)
{
    struct Row {
        const char *caption;  // as the certificate prints it, blanks apart
        const char *limit;
        const char *word;
        int decimals;
    };
    const std::vector<Row> fineRows = {
        {"절대건조밀도(g/㎤)", "G_JGUN", "이상", 2}, {"표면건조밀도(g/㎤)", "G_PGUN", "이상", 2},
        {"흡수율(%)", "G_HUB", "이하", 2},         {"0.08mm체통과량(%)", "G_TONG", "이하", 1},
        {"안정성(%)", "G_AN", "이하", 2},          {"점토함유량(%)", "G_JUM", "이하", 2},
        {"염화물NaCl(%)", "G_YUM", "이하", 3},     {"석탄및갈탄(%)", "G_yun", "이하", 2},
        {"입자모양실적률(%)", "G_IP", "이상", 1}};
    const std::vector<Row> coarseRows = {
        {"절대건조밀도(g/㎤)", "G_JGUN", "이상", 2}, {"표면건조밀도(g/㎤)", "G_PGUN", "이상", 2},
        {"흡수율(%)", "G_HUB", "이하", 2},         {"0.08mm체통과량(%)", "G_TONG", "이하", 1},
        {"안정성(%)", "G_AN", "이하", 2},          {"마모율(%)", "G_MA", "이하", 1},
        {"연한석편(%)", "G_YUN", "이하", 2},       {"입형판정실적률(%)", "G_IP", "이상", 1}};
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("부순 잔골재"), kSandBand);
    fx.addCoarseSpec(QStringLiteral("0002"), QStringLiteral("25mm 자갈"), kGravelBand);
    // Every item measured at 7 in run 1: a row without a limit goes on with that run.
    QVariantMap fine = sandMasses(), coarse = gravelMasses();
    for (const char *run : {"JULGUN1", "PYOGUN1", "HUBSU1", "TONG1", "ANJUNG1", "ibpan1"}) {
        fine.insert(QString::fromUtf8(run), 7.0);
        coarse.insert(QString::fromUtf8(run), 7.0);
    }
    for (const char *run : {"JUMTO1", "YUM1", "yunsuk1"})
        fine.insert(QString::fromUtf8(run), 7.0);
    for (const char *run : {"MAMO1", "YUNSUK1"})
        coarse.insert(QString::fromUtf8(run), 7.0);
    addSummary(QStringLiteral("GRADE5"), kLot, QStringLiteral("0001"), QStringLiteral("부순 잔골재"), fine);
    addSummary(QStringLiteral("GRADE25"), kLot, QStringLiteral("0002"), QStringLiteral("25mm 자갈"), coarse);
    int pdfs = 0;
    for (const SummaryKind kind : {SummaryKind::Fine, SummaryKind::Coarse}) {
        const bool isFine = kind == SummaryKind::Fine;
        const QString table = isFine ? QStringLiteral("GRADE5") : QStringLiteral("GRADE25");
        AcceptanceForm &form = isFine ? openFine() : openCoarse();
        for (const bool emptied : {false, true}) {
            SCOPED_TRACE(table.toStdString() + (emptied ? " emptied" : " seeded"));
            if (emptied) {
                // The kind's row without a limit: every limit of the document becomes blank.
                store::Cursor *limits = shell::session().find(u"AG기준치");
                ASSERT_NE(limits, nullptr);
                const QString kindName = aggregateKind(form.table().text(u"agg"));
                for (bool on = limits->first(); on; on = limits->next())
                    if (limits->text(u"골재종류").trimmed().startsWith(kindName))
                        for (const CopiedLimit &l : copiedLimits(kind))
                            limits->setValue(l.limitField, QString());
                limits->commit();
                form.화면계산표시();
            }
            const QString path = folder.file(QStringLiteral("limits%1.pdf").arg(++pdfs));
            PdfOutput output(path);
            quickPrintDense(form, folder.path(), table, output, path);
            const QStringList lines = pdfText(path).split(QLatin1Char('\n'));
            int withLimit = 0;
            for (const Row &row : isFine ? fineRows : coarseRows) {
                SCOPED_TRACE(row.caption);
                QString line;
                for (const QString &l : lines)
                    if (vmz::test::withoutBlanks(l).startsWith(dense(row.caption)))
                        line = vmz::test::withoutBlanks(l).mid(dense(row.caption).size());
                ASSERT_FALSE(line.isEmpty());
                const double limit = fx.stored(kLot, QString::fromUtf8(row.limit), table).toDouble();
                if (limit != 0) {
                    ++withLimit;
                    EXPECT_TRUE(line.startsWith(QString::number(limit, 'f', row.decimals) + QString::fromUtf8(row.word)))
                        << line.toStdString();
                } else {
                    EXPECT_TRUE(line.startsWith(u'7') && !line.contains(u"이상") && !line.contains(u"이하"))
                        << line.toStdString();
                }
            }
            if (emptied)
                EXPECT_EQ(withLimit, 0);
            else
                EXPECT_GT(withLimit, 4) << "the seeded kind's row gives most limits";
        }
        fx.form->close();
        fx.form.reset();
    }
}

}  // namespace

namespace {

// What a user does for a lot, from the group forms: the sieve masses typed into the summary,
// the clay test (fine) and the density test entered through the group's buttons, the
// density form closed, the gathering ticked and the certificate printed. The program's start
// holds slot 6; a form leaves its curve table in slot 7.
class LotFromTheGroupForm : public AcceptanceFormTest {
protected:
    LotFromTheGroupForm()
    {
        store::Session &s = shell::session();
        s.open(6, *s.database(tables::kMasterDb), QStringLiteral("L_CONTROL"), {}, store::Buffering::Table);
        QDir().mkpath(folder.file(QStringLiteral("seed")));
        QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/seed/water_density.json"), folder.file(QStringLiteral("seed/water_density.json")));
        installAggregateForms();
    }
    ~LotFromTheGroupForm() override
    {
        if (QWidget *form = qobject_cast<QWidget *>(pv().form_name.object()))
            form->close();
        delete group.data();
    }

    // The work form a button of the group form opens (the one open before closes).
    documents::TestForm &press(const QString &groupName, const QString &caption)
    {
        if (!group || group->objectName() != groupName) {
            delete group.data();
            group = shell::openGroupForm(groupName);
        }
        EXPECT_TRUE(group);
        for (QPushButton *b : group->buttons())
            if (b->text() == caption)
                b->click();
        QApplication::processEvents();
        auto *form = qobject_cast<documents::TestForm *>(pv().form_name.object());
        EXPECT_NE(form, nullptr) << caption.toStdString();
        return *form;
    }
    // A new document of the form, numbered as the lot.
    static void newDocument(documents::TestForm &form)
    {
        form.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        vmz::test::typeAndEnter(form, QStringLiteral("서류번호"), kLot);
    }
    static void type(documents::TestForm &form, const QList<std::pair<const char *, const char *>> &boxes)
    {
        for (const auto &[box, text] : boxes)
            vmz::test::typeAndEnter(form, QString::fromUtf8(box), QString::fromUtf8(text));
    }
    QPointer<shell::GroupForm> group;
};

TEST_F(LotFromTheGroupForm, AFineLotsMassesClayAndDensityReachItsCertificate)
{
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    addSummary(QStringLiteral("GRADE5"), kLot, QStringLiteral("0001"), QStringLiteral("잔골재"), {});
    {
        documents::TestForm &summary = press(QStringLiteral("인수검사"), QStringLiteral("잔골재 인수"));
        for (int i = 0; i < 8; ++i)
            vmz::test::typeAndEnter(summary, QStringLiteral("남은량%1").arg(i + 1), QString::number(kSand[size_t(i)]));
    }
    {
        // The clay lumps: 200 g, 199.1 g after the test: 0.45 %.
        documents::TestForm &clay = press(QStringLiteral("인수검사"), QStringLiteral("점토함유량"));
        newDocument(clay);
        type(clay, {{"전무게1", "200"}, {"후무게1", "199.1"}, {"Text3", "1.0"}});
    }
    {
        // One specimen by the pycnometer: oven-dry 2.57, SSD 2.62, absorption 1.94.
        documents::TestForm &density = press(QStringLiteral("인수검사"), QStringLiteral("밀도/흡수율"));
        newDocument(density);
        type(density, {{"공기시료중량1", "490.5"}, {"Embossedfield1", "500"}, {"수중철망태1", "680.2"},
                       {"물속철망태1", "990"}, {"기준1", "2.5"}, {"기준3", "3"}});
        density.close();
    }
    documents::TestForm &summary = press(QStringLiteral("인수검사"), QStringLiteral("잔골재 인수"));
    auto *tick = summary.findChild<QCheckBox *>(QStringLiteral("Check1"));
    ASSERT_NE(tick, nullptr);
    tick->click();
    EXPECT_EQ(shell::lastStatusNotice(),
              QStringLiteral("관리시험 자료 없음: 0.08mm체 통과량, 안정성, 염화물, 유기불순물, 입자모양, 석탄/갈탄, 입도"));
    const QString pdf = folder.file(QStringLiteral("fine lot.pdf"));
    PdfOutput output(pdf);
    const QString text = quickPrintDense(summary, folder.path(), QStringLiteral("GRADE5"), output, pdf);
    // The masses as typed, graded.
    for (const char *sieve : {"5mm20.098.0", "2.5mm130.085.0", "0.15mm110.04.0", "PAN40.0", "시료량(g)1000.0조립율2.98"})
        EXPECT_TRUE(text.contains(dense(sieve))) << sieve << "\n" << text.toStdString();
    // Measured: judged against the kind's limits ("잔골재": no SSD density limit).
    EXPECT_EQ(row(pdf, "점토 함유량 (%)"), dense("1.00 이하 0.45 0.45 합 격"));
    EXPECT_EQ(row(pdf, "절대건조밀도 (g/㎤)"), dense("2.50 이상 2.57 2.57 합 격"));
    EXPECT_EQ(row(pdf, "표면건조밀도 (g/㎤)"), dense("2.62 2.62 기준없음"));
    EXPECT_EQ(row(pdf, "흡 수 율 (%)"), dense("3.00 이하 1.94 1.94 합 격"));
    // Not measured: the limit, no verdict.
    for (const char *caption : {"0.08mm체 통과량 (%)", "안 정 성 (%)", "염화물 NaCl (%)", "석탄 및 갈탄 (%)"}) {
        const QString line = row(pdf, caption);
        EXPECT_FALSE(line.contains(dense("합 격")) || line.contains(QStringLiteral("불합격")) || line.startsWith(u'<'))
            << caption << ": " << line.toStdString();
    }
    EXPECT_DOUBLE_EQ(fx.stored(kLot, QStringLiteral("JUMTO1"), QStringLiteral("GRADE5")).toDouble(), 0.45);
}

TEST_F(LotFromTheGroupForm, ACoarseLotKeepsItsLimitsAfterTheDensityFormAndPrintsThem)
{
    fx.addCoarseSpec(QStringLiteral("0001"), QStringLiteral("25mm 자갈"), kGravelBand);
    addSummary(QStringLiteral("GRADE25"), kLot, QStringLiteral("0001"), QStringLiteral("25mm 자갈"), {});
    {
        documents::TestForm &summary = press(QStringLiteral("인수검사1"), QStringLiteral("인수검사"));
        for (int i = 0; i < 10; ++i)
            vmz::test::typeAndEnter(summary, QStringLiteral("남은량%1").arg(i + 1), QString::number(kGravel[size_t(i)]));
        type(summary, {{"안정성1", "2.30"}, {"마모1", "17.0"}});
    }
    {
        // One specimen in the basket: absorption 1.52.
        documents::TestForm &density = press(QStringLiteral("인수검사1"), QStringLiteral("밀도/흡수율"));
        newDocument(density);
        type(density, {{"건조시료중량1", "1980"}, {"공기시료중량1", "2010"}, {"수중철망태1", "1762"},
                       {"물속철망태1", "500"}, {"기준1", "2.5"}, {"기준3", "3"}});
        density.close();
    }
    documents::TestForm &summary = press(QStringLiteral("인수검사1"), QStringLiteral("인수검사"));
    summary.findChild<QCheckBox *>(QStringLiteral("Check1"))->click();
    // The "굵은골재" row's limits, stored.
    for (const auto &[field, limit] : {std::pair{"G_JGUN", 2.5}, {"G_HUB", 3.0}, {"G_AN", 12.0}, {"G_MA", 40.0}})
        EXPECT_DOUBLE_EQ(fx.stored(kLot, QString::fromUtf8(field), QStringLiteral("GRADE25")).toDouble(), limit) << field;
    const QString pdf = folder.file(QStringLiteral("coarse lot.pdf"));
    PdfOutput output(pdf);
    const QString text = quickPrintDense(summary, folder.path(), QStringLiteral("GRADE25"), output, pdf);
    EXPECT_TRUE(text.contains(dense("시 료 량(g) 10000.0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(dense("5200.0"))) << text.toStdString();
    EXPECT_EQ(row(pdf, "흡 수 율 (%)"), dense("3.00 이하 1.52 1.52 합 격"));
    EXPECT_EQ(row(pdf, "안 정 성 (%)"), dense("12.00 이하 2.30 2.30 합 격"));
    EXPECT_EQ(row(pdf, "마 모 율 (%)"), dense("40.0 이하 17.0 17.0 합 격"));
    // The "굵은골재" row gives particle shape no limit: blank, and nothing measured.
    EXPECT_EQ(row(pdf, "입형판정 실적률 (%)"), QString());
}

}  // namespace

namespace {

// Each item row of both certificates prints what the item's row on the screen shows: the two
// run boxes, the mean and the verdict, with a run that was not made (a reading of 0) blank on
// both, and an item not measured at all printing its limit alone.
// The kind's row keeps its limits as text: a "0" there is a limit, shown, judged and printed,
// while a blank beside it stays blank and unjudged. The same holds when the form is opened
// again and when "새로고침" shows the document without a recompute after one of another kind.
TEST_F(AcceptanceFormTest, AZeroInTheKindsRowIsALimitAndABlankIsNone)
{
    const QString sand = QStringLiteral("2026122702"), crushed = QStringLiteral("2026122701");
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addSpec(QStringLiteral("0002"), QStringLiteral("부순 잔골재"), kSandBand);
    QVariantMap v = sandMasses();
    v.insert({{"TONG1", 0.5}, {"HUBSU1", 1.2}});
    addSummary(QStringLiteral("GRADE5"), crushed, QStringLiteral("0002"), QStringLiteral("부순 잔골재"), v);
    addSummary(QStringLiteral("GRADE5"), sand, QStringLiteral("0001"), QStringLiteral("잔골재"), v);
    const auto setLimits = [](const QString &kind, const QString &passing) {
        store::Cursor *limits = shell::session().find(u"AG기준치");
        ASSERT_NE(limits, nullptr);
        for (bool on = limits->first(); on; on = limits->next())
            if (limits->text(u"골재종류").trimmed() == kind) {
                limits->setValue(u"체008미리", passing);
                limits->setValue(u"흡수율", QString());
            }
        limits->commit();
    };
    const auto expectScreen = [this](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(fx.shown(QStringLiteral("기통과")), QStringLiteral("0.0"));
        EXPECT_EQ(label(QStringLiteral("체판")), kFail);  // 0.5 % above a limit of 0
        EXPECT_EQ(fx.shown(QStringLiteral("기흡수")), QString());
        EXPECT_EQ(label(QStringLiteral("흡판")), documents::kNoLimitWord);
    };
    {
        AcceptanceForm &form = openFine();
        setLimits(QStringLiteral("잔골재"), QStringLiteral("0"));
        setLimits(QStringLiteral("부순모래"), QString());
        form.화면계산표시();
        expectScreen("typed into the row");
        const QString pdf = folder.file(QStringLiteral("zero.pdf"));
        PdfOutput output(pdf);
        quickPrintDense(form, folder.path(), QStringLiteral("GRADE5"), output, pdf);
        EXPECT_TRUE(row(pdf, "0.08mm체통과량(%)").startsWith(QStringLiteral("0.0이하0.5"))) << row(pdf, "0.08mm체통과량(%)").toStdString();
        EXPECT_TRUE(row(pdf, "흡수율(%)").startsWith(QStringLiteral("1.20"))) << row(pdf, "흡수율(%)").toStdString();
        EXPECT_FALSE(row(pdf, "흡수율(%)").contains(u"이하")) << row(pdf, "흡수율(%)").toStdString();
        for (const char *limit : {"G_TONG", "G_HUB"})
            EXPECT_EQ(fx.stored(sand, QString::fromUtf8(limit), QStringLiteral("GRADE5")).toDouble(), 0.0) << limit;
        fx.form->close();
        fx.form.reset();
    }
    AcceptanceForm &form = openFine();
    store::Cursor *limits = shell::session().find(u"AG기준치");
    ASSERT_NE(limits, nullptr);
    QStringList kept;
    for (bool on = limits->first(); on; on = limits->next())
        if (limits->text(u"골재종류").trimmed() == u"잔골재")
            kept << limits->text(u"체008미리").trimmed() << limits->text(u"흡수율").trimmed();
    EXPECT_EQ(kept, QStringList({QStringLiteral("0"), QString()}));
    expectScreen("opened again");
    // The crushed sand's row gives no 0.08 mm limit: its document shows none, and the sand's
    // document shown again without a recompute shows its own row's 0 again.
    auto *grid = form.findChild<QTableView *>();
    ASSERT_NE(grid, nullptr);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    ASSERT_EQ(form.table().text(u"docuno").trimmed(), crushed);
    EXPECT_EQ(fx.shown(QStringLiteral("기통과")), QString());
    EXPECT_EQ(label(QStringLiteral("체판")), documents::kNoLimitWord);
    form.findChild<QPushButton *>(QStringLiteral("새로고침"))->click();
    ASSERT_EQ(form.table().text(u"docuno").trimmed(), sand);
    EXPECT_EQ(fx.shown(QStringLiteral("기통과")), QStringLiteral("0.0"));
    EXPECT_EQ(fx.shown(QStringLiteral("기흡수")), QString());
}

TEST_F(AcceptanceFormTest, EveryItemRowPrintsTheRunsMeanAndVerdictTheScreenShows)
{
    struct Case {
        const char *what;
        const char *caption;  // on the certificate, blanks apart
        const char *limitBox, *run1Box, *run2Box, *meanLabel, *verdictLabel;
        const char *run1Field, *run2Field;
        const char *run1, *run2;  // stored readings, "" for none
        const char *printed;      // the certificate's row after its caption
    };
    const std::vector<Case> fineCases = {
        {"run 1 only", "흡 수 율 (%)", "기흡수", "흡수1", "흡수2", "흡평", "흡판", "HUBSU1", "HUBSU2", "1.2", "", "3.00 이하 1.20 1.20 합 격"},
        {"both runs", "절대건조밀도 (g/㎤)", "기절건", "절건1", "절건2", "절건평", "절판", "JULGUN1", "JULGUN2", "2.55", "2.57",
         "2.50 이상 2.55 2.57 2.56 합 격"},
        {"both runs, three decimals", "염화물 NaCl (%)", "기염분", "염분1", "염분2", "염분평", "염분판", "YUM1", "YUM2", "0.020", "0.030",
         "0.040 이하 0.020 0.030 0.025 합 격"},
        {"run 2 only", "0.08mm체 통과량 (%)", "기통과", "체통과1", "체통과2", "통과평", "체판", "TONG1", "TONG2", "", "3.5", "3.0 이하 3.5 3.5 불합격"},
        {"run 1 alone, six wide", "석탄 및 갈탄 (%)", "기연석", "연석1", "연석2", "연석평", "연석판", "yunsuk1", "yunsuk2", "0.3", "", "0.50 이하 0.30 0.30 합 격"},
        {"both runs, no limit", "표면건조밀도 (g/㎤)", "기표건", "표건1", "표건2", "표건평", "표판", "PYOGUN1", "PYOGUN2", "2.60",
         "2.62", "2.60 2.62 2.61 기준없음"},
        {"not measured", "안 정 성 (%)", "기안정", "안정1", "안정2", "안정평", "안정판", "ANJUNG1", "ANJUNG2", "", "", "10.00 이하"},
        // A clay result of 0.00 cannot be told from a test not made: both show it as not made.
        {"zero readings", "점토 함유량 (%)", "기점토", "점토1", "점토2", "점토평", "점토판", "JUMTO1", "JUMTO2", "0", "0", "1.00 이하"},
    };
    const std::vector<Case> coarseCases = {
        {"run 1 only", "마 모 율 (%)", "기마모", "마모1", "마모2", "마모평", "마모판", "MAMO1", "MAMO2", "17.0", "", "40.0 이하 17.0 17.0 합 격"},
        {"both runs", "안 정 성 (%)", "기안정", "안정성1", "안정성2", "안정평", "안정판", "ANJUNG1", "ANJUNG2", "2.3", "2.5", "12.00 이하 2.30 2.50 2.40 합 격"},
        {"both runs, no limit", "입형판정 실적률 (%)", "기입형", "입형1", "입형2", "입평", "입판", "ibpan1", "ibpan2", "57.0", "58.0", "57.0 58.0 57.5 기준없음"},
        {"run 2 only", "연한석편 (%)", "기연석", "석편1", "석편2", "석편평", "석편판", "YUNSUK1", "YUNSUK2", "", "1.0", "5.00 이하 1.00 1.00 합 격"},
        {"not measured", "흡 수 율 (%)", "기흡수", "흡수1", "흡수2", "흡평", "흡판", "HUBSU1", "HUBSU2", "", "", "3.00 이하"},
        {"zero readings", "0.08mm체 통과량 (%)", "기통과", "체통과1", "체통과2", "통과평", "체판", "TONG1", "TONG2", "0", "0", "1.0 이하"},
    };
    fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    fx.addCoarseSpec(QStringLiteral("0002"), QStringLiteral("25mm 자갈"), kGravelBand);
    int pdfs = 0;
    for (const SummaryKind kind : {SummaryKind::Fine, SummaryKind::Coarse}) {
        const bool isFine = kind == SummaryKind::Fine;
        const QString table = isFine ? QStringLiteral("GRADE5") : QStringLiteral("GRADE25");
        const std::vector<Case> &cases = isFine ? fineCases : coarseCases;
        QVariantMap values = isFine ? sandMasses() : gravelMasses();
        for (const Case &c : cases)
            for (const auto &[field, run] : {std::pair{c.run1Field, c.run1}, {c.run2Field, c.run2}})
                if (*run)
                    values.insert(QString::fromUtf8(field), QString::fromUtf8(run).toDouble());
        addSummary(table, kLot, isFine ? QStringLiteral("0001") : QStringLiteral("0002"),
                   isFine ? QStringLiteral("잔골재") : QStringLiteral("25mm 자갈"), values);
        AcceptanceForm &form = isFine ? openFine() : openCoarse();
        const QString pdf = folder.file(QStringLiteral("items%1.pdf").arg(++pdfs));
        PdfOutput output(pdf);
        quickPrintDense(form, folder.path(), table, output, pdf);
        for (const Case &c : cases) {
            SCOPED_TRACE(table.toStdString() + ": " + c.what);
            const QString screen = fx.shown(QString::fromUtf8(c.limitBox)) + fx.shown(QString::fromUtf8(c.run1Box)) + fx.shown(QString::fromUtf8(c.run2Box)) +
                                   label(QString::fromUtf8(c.meanLabel)) + label(QString::fromUtf8(c.verdictLabel));
            const QString printed = row(pdf, c.caption);
            EXPECT_EQ(printed, dense(c.printed));
            // The screen's texts in their order, the word "이상"/"이하" after a limit apart.
            const QString words = QString(printed).remove(QStringLiteral("이상")).remove(QStringLiteral("이하"));
            EXPECT_EQ(words, vmz::test::withoutBlanks(screen)) << "screen: " << screen.toStdString();
            if (!*c.run1)
                EXPECT_EQ(fx.shown(QString::fromUtf8(c.run1Box)), QString());
            if (!*c.run2)
                EXPECT_EQ(fx.shown(QString::fromUtf8(c.run2Box)), QString());
        }
        fx.form->close();
        fx.form.reset();
    }
}

}  // namespace
