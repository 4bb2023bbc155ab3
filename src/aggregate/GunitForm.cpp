#include "aggregate/GunitForm.h"

#include "aggregate/DensityForm.h"
#include "aggregate/form_parts.h"
#include "aggregate/reading_pairs.h"
#include "documents/test_header.h"
#include "aggregate/water_density_table.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/list_data.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

QString n(int i)
{
    return QString::number(i);
}

documents::FormSpec gunitSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("gunit");
    spec.caption = QStringLiteral("골재단위용적");
    spec.title = QStringLiteral("단위용적 질량시험");
    spec.gridColumns = aggregateGridColumns();
    return spec;
}

const QStringList kPrintNames = {"v_G1", "v_G2", "v_G3", "v_G4", "v_G5", "v_G6", "v_G7", "v_G8", "v_G9", "v_G10",
                                 "F1",   "F2",   "PAN",  "PAN1", "jjong", "P1",  "P2",  "P3",  "P4",  "P5",
                                 "P6",   "P7",   "P8",   "P9",   "P10",  "P11", "P12", "P13", "P14"};

// Layout of the body, in pixels.
constexpr int kLeft = 490;
constexpr int kRowHeight = 26;
constexpr int kSectionX = kLeft;
constexpr int kItemX = kLeft + 94;
constexpr int kRunX = kLeft + 318;
constexpr int kCell = 86;
constexpr int kButtonRow = 768;

int column(int c)
{
    return kRunX + c * (kCell + 4);
}

}  // namespace

// --- table ---------------------------------------------------------------------------------

store::TableDef gunitTableDef()
{
    QList<FieldDef> f = documents::testHeaderFields();
    for (int i = 1; i <= 2; ++i)
        f << FieldDef::numeric("cwwt" + n(i), 7, 3) << FieldDef::numeric("cwt" + n(i), 7, 3)
          << FieldDef::numeric("wat_on" + n(i), 5, 1) << FieldDef::numeric("wunit" + n(i), 8, 5)
          << FieldDef::numeric("wmil" + n(i), 8, 5) << FieldDef::numeric("gcsw" + n(i), 9, 4)
          << FieldDef::numeric("hubsu" + n(i), 6, 2) << FieldDef::numeric("biju" + n(i), 6, 2)
          << FieldDef::numeric("gunit" + n(i), 7, 3);
    f << FieldDef::numeric("gibiju", 7, 3) << FieldDef::numeric("gihub", 6, 1);
    return documents::testTable(QStringLiteral("GUNIT"), f);
}

void ensureGunitTable(store::Database &database)
{
    database.ensureTable(gunitTableDef());
}

std::array<GunitRun, 2> gunitReadings(const store::Cursor &record)
{
    std::array<GunitRun, 2> out{};
    for (int i = 1; i <= 2; ++i) {
        GunitRun &r = out[size_t(i - 1)];
        r.cwwt = record.number("cwwt" + n(i));
        r.cwt = record.number("cwt" + n(i));
        r.wat_on = record.number("wat_on" + n(i));
        r.wunit = record.number("wunit" + n(i));
        r.gcsw = record.number("gcsw" + n(i));
        r.hubsu = record.number("hubsu" + n(i));
        r.biju = record.number("biju" + n(i));
    }
    return out;
}

// --- construction ----------------------------------------------------------------------------

GunitForm::GunitForm(store::Session &session, QWidget *parent) : documents::TestForm(gunitSpec(), session, parent)
{
    resize(1310, 840);
    const int below = placeAggregateHeader(*this, [this](const BoxBinding &b) { return bind(b); }, kLeft, 850, 8);
    buildTestRows(below + 8);

    placeCaption(QStringLiteral("온도에 따른 물의 밀도(g/cm3)"), QRect(8, 394, 470, 24), body(), Qt::AlignCenter);
    waterGrid_ = new WaterDensityGrid(body());
    waterGrid_->setGeometry(8, 420, 472, 276);

    import_ = new ui::StyledCheckBox(body());
    import_->setObjectName(QStringLiteral("데이타불러오기"));
    import_->setText(QStringLiteral("관리시험데이타 불러오기"));
    import_->setGeometry(kLeft + 94, 640, 220, 24);  // below the test rows, clear of the quick print
    // Every click imports; the tick itself means nothing.
    connect(import_, &QCheckBox::clicked, this, [this] { data_load(); });

    aggregate::placeBaseControls(*this, 380, kButtonRow, QPoint(kLeft + 340, 640));
    ui::setFormMethod(this, QStringLiteral("ctrla"), [this] { ctrla(); });
    ui::setFormMethod(this, QStringLiteral("data_load"), [this] { data_load(); });
}

void GunitForm::buildTestRows(int top)
{
    QWidget *b = body();
    const QStringList headers = {QStringLiteral("구 분"), QStringLiteral("항        목"), QStringLiteral("1  회"),
                                 QStringLiteral("2  회"), QStringLiteral("평  균"), QStringLiteral("기준"),
                                 QStringLiteral("합부판정")};
    placeCaption(headers[0], QRect(kSectionX, top, 90, 24), b, Qt::AlignCenter);
    placeCaption(headers[1], QRect(kItemX, top, 220, 24), b, Qt::AlignCenter);
    for (int c = 0; c < 5; ++c)
        placeCaption(headers[c + 2], QRect(column(c), top, kCell, 24), b, Qt::AlignCenter);

    const auto recompute = [this] { 화면계산표시(); };
    const auto y = [top](int row) { return top + (row + 1) * kRowHeight; };
    const auto item = [&](int row, const char *text) {
        placeCaption(QString::fromUtf8(text), QRect(kItemX, y(row), 220, 24), b);
    };
    const auto section = [&](int row, int rows, const char *text) {
        placeCaption(QString::fromUtf8(text), QRect(kSectionX, y(row), 90, rows * kRowHeight - 2), b, Qt::AlignCenter)
            ->setWordWrap(true);
    };
    // The container of a run is never heavier empty than filled with water or aggregate.
    const auto water = [](int i) {
        return ReadingPair{"cwwt" + n(i), QStringLiteral("용기를 채운 물의 질량 %1회").arg(i), "cwt" + n(i),
                           QStringLiteral("용기의 질량 %1회").arg(i), QStringLiteral("kg")};
    };
    const auto sample = [](int i) {
        return ReadingPair{"gcsw" + n(i), QStringLiteral("용기를 포함한 시료질량 %1회").arg(i), "cwt" + n(i),
                           QStringLiteral("용기의 질량 %1회").arg(i), QStringLiteral("kg")};
    };
    const auto check = [&](const char *field, int i) -> ReadingCheck {
        const QString f = QString::fromUtf8(field);
        if (f == u"cwwt")
            return upperCheck(*this, water(i));
        if (f == u"gcsw")
            return upperCheck(*this, sample(i));
        if (f == u"cwt")
            return documents::allChecks({lowerCheck(*this, water(i)), lowerCheck(*this, sample(i))});
        if (f == u"wat_on")
            return [i](const QString &typed) {
                return temperatureProblem(DensityMethod::Coarse, text::leadingNumber(typed),
                                          QStringLiteral("물의 온도 %1").arg(i));
            };
        return {};
    };
    // An entry box per run, taking `mask` without a sign and showing `decimals`.
    const auto entries = [&](int row, const char *field, const char *mask, int decimals) {
        for (int i = 1; i <= 2; ++i) {
            QWidget *w = bind(BoxBinding::input(QString::fromUtf8(field) + n(i))
                                  .withMask(QString::fromUtf8(mask))
                                  .withoutSign()
                                  .withDecimals(decimals)
                                  .checkedBy(check(field, i)));
            w->setGeometry(column(i - 1), y(row), kCell, 24);
        }
    };
    const auto labels = [&](int row, const char *name, bool clickable) {
        for (int i = 1; i <= 2; ++i)
            frameResult(bindLabel(QString::fromUtf8(name) + n(i), clickable ? recompute : std::function<void()>{}),
                        QRect(column(i - 1), y(row), kCell, 24));
    };
    const auto mean = [&](int row, const char *name, bool clickable) {
        frameResult(bindLabel(QString::fromUtf8(name), clickable ? recompute : std::function<void()>{}),
                    QRect(column(2), y(row), kCell, 24));
    };

    section(0, 6, "용기의 검정");
    item(0, "1.용기를 채운 물의 질량(A) ");
    entries(0, "cwwt", "99.999", 3);
    box(QStringLiteral("cwwt2"))->setToolTip(QStringLiteral("0을 입력 하면 1회 시험값만 계산 됩니다!!!"));
    item(1, "2.용기의 질량(T)");
    entries(1, "cwt", "99.999", 3);
    item(2, "3.물의 질량(B)");
    labels(2, "물질량", true);
    item(3, "4.물의 온도");
    entries(3, "wat_on", "99.9", 1);
    item(4, "5.물의 단위용적질량(C) ");
    // The water's unit mass is the table's for its temperature: shown, not typed.
    for (int i = 1; i <= 2; ++i)
        bind(BoxBinding::result("wunit" + n(i)).withDecimals(5))->setGeometry(column(i - 1), y(4), kCell, 24);
    item(5, "6.용기의 계수(F)");
    labels(5, "용기계수", true);

    section(6, 2, "단위용적질량");
    item(6, "1.용기를 포함한 시료질량");
    entries(6, "gcsw", "99.999", 3);
    item(7, "2.습윤상태 단위용적질량(M)");
    for (int i = 1; i <= 2; ++i)  // bound to nothing: it only shows what the recompute found
        bind(BoxBinding::result(QString()).named("M" + n(i)))->setGeometry(column(i - 1), y(7), kCell, 24);
    mean(7, "P8", true);

    section(8, 2, "표건상태 단위용적질량");
    item(8, "1.골재의 흡수율(A)");
    entries(8, "hubsu", "99.99", 2);
    item(9, "2.표건상태 단위용적질량(Ms)");
    for (int i = 1; i <= 2; ++i) {
        QWidget *w = bind(BoxBinding::backCalc("gunit" + n(i), [this, i] { msTyped(i); })
                              .withMask(QStringLiteral("999.999"))
                              .withoutSign()
                              .withDecimals(3));
        w->setGeometry(column(i - 1), y(9), kCell, 24);
    }
    mean(9, "P10", true);

    section(10, 3, "실 적 율");
    item(10, "1.골재의 표면건조 밀도(S)");
    entries(10, "biju", "9.99", 2);
    item(11, "2.물의 밀도(W)");
    for (int i = 1; i <= 2; ++i)
        bind(BoxBinding::result("wmil" + n(i)).withDecimals(5))->setGeometry(column(i - 1), y(11), kCell, 24);
    item(12, "3.실  적  율");
    labels(12, "실적율", true);
    mean(12, "P13", true);

    section(13, 1, "공 극 율");
    item(13, "1. 공 극 율  계 산");
    labels(13, "공극율", false);
    mean(13, "P14", false);

    // The limits and the verdict boxes beside the two judged rows.
    const struct {
        int row;
        const char *limit;
        const char *mask;
        const char *verdict;
    } judged[] = {{9, "gibiju", "9.999", "판정1"}, {12, "gihub", "999.9", "판정2"}};
    for (const auto &j : judged) {
        BoxBinding limitBox = BoxBinding::input(QString::fromUtf8(j.limit)).withMask(QString::fromUtf8(j.mask)).withoutSign()
                                  .blankWhenZero().limitedBy(j.row == 12 ? documents::LimitRule::percentage() : documents::LimitRule{});
        QWidget *limit = bind(limitBox);
        limit->setGeometry(column(3), y(j.row), kCell, 24);
        QWidget *verdict = bind(BoxBinding::result(QString()).named(QString::fromUtf8(j.verdict)));
        verdict->setGeometry(column(4), y(j.row), kCell, 24);
        qobject_cast<QLineEdit *>(verdict)->setAlignment(Qt::AlignCenter);
    }
}

QLineEdit *GunitForm::edit(const QString &objectName) const
{
    return qobject_cast<QLineEdit *>(box(objectName));
}

QLabel *GunitForm::label(const QString &objectName) const
{
    return findChild<QLabel *>(objectName);
}

// --- load and release ----------------------------------------------------------------------------

void GunitForm::declareReportVariables()
{
    for (const QString &name : kPrintNames)
        declareReportVariable(name);
}

void GunitForm::openAuxiliaryTables()
{
    store::Session &s = session();
    if (store::Database *kdbf = s.database(spec().database))
        ensureGunitTable(*kdbf);
    water_ = openGuniMil(s);
    waterGrid_->fill(water_, guniMilRecnos(s), pv().v_gridratio.number() > 0 ? pv().v_gridratio.number() : 1.0);
}

void GunitForm::releaseAuxiliaryTables()
{
    closeGuniMil(session());
}

// --- recompute ---------------------------------------------------------------------------------

double GunitForm::waterUnitMass(int run)
{
    const store::Cursor &c = table();
    return lookUpWaterDensity(water_, c.number("wat_on" + n(run))).value_or(c.number("wunit" + n(run)));
}

void GunitForm::compute()
{
    store::Cursor &c = table();
    pv().var(QStringLiteral("jjong")) = c.text(u"agg").contains(QStringLiteral("잔")) ? 1 : 0;
    // Both temperatures fall back, also in a one-run document.
    for (int i = 1; i <= 2; ++i)
        setField("wat_on" + n(i), gunitFallbackTemperature(c.number("wat_on" + n(i))));
    // Each run's water density follows its temperature, as the screen shows both at once.
    for (int i = 1; i <= 2; ++i) {
        const double water = waterUnitMass(i);
        setField("wunit" + n(i), water);
        setField("wmil" + n(i), water);
    }
    const GunitResult r = computeGunit(gunitReadings(c), c.number(u"gibiju"), c.number(u"gihub"));
    setField(u"gunit1", r.run[0].Ms);
    setField(u"gunit2", r.run[1].Ms);
    showResult(r);
}

void GunitForm::showResult(const GunitResult &r)
{
    // What was not measured shows and prints nothing: a run without its water calibration has
    // no water mass or factor, one not filled no unit masses, one without its density no
    // solid volume or voids (never a voids of 100).
    const auto when = [](bool measured, const QVariant &value) { return measured ? value : QVariant(QString()); };
    shell::PubVar &g = pv();
    for (int i = 0; i < 2; ++i) {
        const GunitRunResult &x = r.run[size_t(i)];
        const QString k = n(i + 1);
        g.var("v_G" + n(1 + i)) = when(x.calibrated, x.B);
        g.var("F" + k) = when(x.calibrated, x.F);
        g.var("v_G" + n(3 + i)) = when(x.filled, x.M);
        g.var("v_G" + n(5 + i)) = when(x.filled, x.Ms);
        g.var("v_G" + n(7 + i)) = when(x.solidKnown, x.solid);
        g.var("v_G" + n(9 + i)) = when(x.solidKnown, x.voids);
        label("물질량" + k)->setText(when(x.calibrated, text::fixedNumber(x.B, 6, 3)).toString());
        label("용기계수" + k)->setText(when(x.calibrated, text::fixedNumber(x.F, 8, 4)).toString());
        label("실적율" + k)->setText(when(x.solidKnown, text::fixedNumber(x.solid, 4, 1)).toString());
        label("공극율" + k)->setText(when(x.solidKnown, text::fixedNumber(x.voids, 4, 1)).toString());
        showText("M" + k, when(x.filled, text::fixedNumber(x.M, 6, 3).trimmed()).toString());
    }
    // The means of computed values stand once every run of the document has them.
    const bool calibrated = r.run[0].calibrated && (!r.twoRuns || r.run[1].calibrated);
    for (int i = 0; i < 14; ++i) {
        const bool computed = i == 2 || i == 5 ? calibrated
                              : i == 7 || i == 9 ? r.massJudged
                              : i == 12 || i == 13 ? r.solidJudged
                                                   : true;
        g.var("P" + n(i + 1)) = when(computed, r.P[size_t(i)]);
    }
    for (const char *mean : {"P8", "P10", "P13", "P14"})
        label(QString::fromUtf8(mean))->setText(g.var(QString::fromUtf8(mean)).text());
    g.var(QStringLiteral("PAN")) = r.PAN;
    g.var(QStringLiteral("PAN1")) = r.PAN1;
    showText(QStringLiteral("판정1"), r.PAN);
    showText(QStringLiteral("판정2"), r.PAN1);
}

// --- user -> record --------------------------------------------------------------------------------

void GunitForm::msTyped(int run)
{
    // In a one-run document only run 1 has a sample mass to rewrite.
    session().select(documents::kWorkSlot);
    if (run == 1 || table().number(u"cwwt2") != 0)
        ctrla(run);
    else
        화면계산표시();
}

void GunitForm::ctrla(int run)
{
    session().select(documents::kWorkSlot);
    store::Cursor &c = table();
    if (c.onRow()) {
        const bool twoRuns = c.number(u"cwwt2") != 0;
        std::array<GunitRun, 2> runs = gunitReadings(c);
        bool refused = false;
        for (int i = 1; i <= (twoRuns ? 2 : 1); ++i) {
            // A typed Ms rewrites its own run's sample mass: the other run's weighed mass stays.
            if (run != 0 && i != run)
                continue;
            GunitRun &run = runs[size_t(i - 1)];
            run.wunit = waterUnitMass(i);
            setField("wunit" + n(i), run.wunit);
            setField("wmil" + n(i), run.wunit);
            if (const std::optional<double> gcsw = gunitSampleBackCalc(run, c.number("gunit" + n(i))))
                setField("gcsw" + n(i), *gcsw);
            else
                refused = true;
        }
        if (refused)
            documents::documentPrompter().inform(
                this, QStringLiteral("역산"),
                QStringLiteral("물의 질량이나 용기의 계수가 0이거나 질량이 음수가 되어 시료질량을 고치지 않았습니다."));
    }
    화면계산표시();
}

void GunitForm::data_load()
{
    store::Session &s = session();
    s.select(documents::kWorkSlot);
    if (!table().onRow())
        return;
    const QString agg = table().text(u"agg").trimmed();
    const DensityMethod method =
        agg.startsWith(QStringLiteral("잔")) || agg.startsWith(QStringLiteral("부")) ? DensityMethod::Fine : DensityMethod::Coarse;
    store::Database *kdbf = s.database(spec().database);
    if (!kdbf)
        return;
    ensureDensityTable(*kdbf, method);
    // Table slot 20 belongs to the day's surface-moisture log: the import takes a free one.
    const int slot = s.freeSlot();
    store::Cursor &density = s.open(slot, *kdbf, densityTableDef(method).name, QStringLiteral("gunit_density"));
    density.first();
    if (!density.locate(QStringLiteral("trim(docuno) = ?"), {pv().ddocuno.text().trimmed()})) {
        s.select(slot);
        documents::list_data(s, QStringLiteral("골 재 밀 도 시 험 "), this);
    }
    const double values[4] = {density.number(u"bijung1"), density.number(u"bijung2"), density.number(u"hubsu1"),
                              density.number(u"hubsu2")};
    s.close(slot);
    s.select(documents::kWorkSlot);
    const char *fields[4] = {"biju1", "biju2", "hubsu1", "hubsu2"};
    for (int i = 0; i < 4; ++i)
        setField(QString::fromUtf8(fields[i]), values[i]);
    documents::documentPrompter().inform(this, QString(), QStringLiteral("데이타 입력 완료!"));
    화면계산표시();
}

}  // namespace vmz::aggregate
