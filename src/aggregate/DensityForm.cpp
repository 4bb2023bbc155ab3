/*
 * Runs the density and absorption test of coarse aggregate (agg40) and of fine aggregate (sand) in
 * one form class. A row list per method ties captions, box names and fields to a RowKind, and the
 * layout, the recompute and the back-calculations work from it. compute() corrects the
 * temperatures, stores the water densities, reads the record back and lets showResult() fill
 * labels and print values. A typed density or absorption runs the other way: ssdTyped(),
 * absorptionTyped() and ctrla() rewrite masses in the record and then recompute, so masses remain
 * the source of the results. The water rows must be loaded by openAuxiliaryTables() before any of
 * this finds a density.
 */
#include "aggregate/DensityForm.h"

#include "aggregate/form_parts.h"
#include "aggregate/reading_pairs.h"
#include "aggregate/water_density_table.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/test_header.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "shell/app_error.h"
#include "shell/pub_var.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace vmz::aggregate {
namespace {

using shell::pv;
using store::FieldDef;

constexpr auto Coarse = DensityMethod::Coarse;

// What a row of the specimen table holds.
enum class RowKind { Mass, Temperature, Water, Ssd, OvenDry, Apparent, Absorption };

// The texts are UTF-8 literals and are converted with fromUtf8 where they are used. One row
// describes both specimens: two box names, but a single field prefix.
struct RowDef {
    const char *caption;
    const char *box1;  // object names of the specimen boxes
    const char *box2;
    const char *field;  // field prefix; the specimen's digit follows
    RowKind kind;
};

// The order of a list is the order of the rows on screen and, for the readings, of the Tab key.
// The lists are static, so the references handed out stay valid.
const QList<RowDef> &rowDefs(DensityMethod method)
{
    static const QList<RowDef> coarse = {
        {"절대건조상태 시료의 질량(g)", "건조시료중량1", "건조시료중량2", "gswt", RowKind::Mass},
        {"표면건조포화상태 시료의질량(g)", "공기시료중량1", "공기시료중량2", "gcsw", RowKind::Mass},
        {"수중철망태+시료질량 (g)", "수중철망태1", "수중철망태2", "dswt", RowKind::Mass},
        {"물속철망태 질량     (g)", "물속철망태1", "물속철망태2", "cwt", RowKind::Mass},
        {"물  의  온  도     (℃)", "물온도1", "물온도2", "won", RowKind::Temperature},
        {"물  의  밀  도     (g/㎤)", "Text9", "Text10", "wmil", RowKind::Water},
        {"시료의 표건상태밀도(g/㎤)", "Text3", "Text4", "bijung", RowKind::Ssd},
        {"시료의 절건상태밀도(g/㎤)", "Text1", "Text2", "bijung1", RowKind::OvenDry},
        {"시 료 의  진 밀 도 (g/㎤)", "Text5", "Text6", "bijung2", RowKind::Apparent},
        {"*흡   수   율       (%)", "Text7", "Text8", "hubsu", RowKind::Absorption},
    };
    // The same prefix or box name can mean something else than in the coarse list. Here dswt is
    // the saturated mass and gcsw the flask with water, where the coarse test has the basket with
    // the specimen in water and the saturated mass. Text1 and Text2 show the saturated density
    // here and the oven-dry density there. Code shared by both methods therefore has to go through
    // the row or the method, not through a bare name.
    static const QList<RowDef> fine = {
        {"절대건조상태 시료의 질량(g)", "공기시료중량1", "공기시료중량2", "gswt", RowKind::Mass},
        {"표면건조포화상태 시료의질량(g)", "Embossedfield1", "Embossedfield2", "dswt", RowKind::Mass},
        {"프라스크+물질량     (g)", "수중철망태1", "수중철망태2", "gcsw", RowKind::Mass},
        {"프라스크+물+시료질량(g)", "물속철망태1", "물속철망태2", "cwt", RowKind::Mass},
        {"물  의  온  도     (℃)", "물온도1", "물온도2", "won", RowKind::Temperature},
        {"물  의  밀  도     (g/cm3)", "Text9", "Text10", "wmil", RowKind::Water},
        {"*시료의 표건상태밀도(g/㎤)", "Text1", "Text2", "bijung", RowKind::Ssd},
        {"시료의 절건상태밀도(g/㎤)", "Text3", "Text4", "bijung1", RowKind::OvenDry},
        {"시 료 의  진 밀 도 (g/㎤)", "Text5", "Text6", "bijung2", RowKind::Apparent},
        {"*흡   수   율       (%)", "Text7", "Text8", "hubsu", RowKind::Absorption},
    };
    return method == Coarse ? coarse : fine;
}

// The limit boxes 기준1-기준4 on gibiju, hubiju, gihub, huhub.
QStringList limitCaptions(DensityMethod method)
{
    // The captions are matched by position with kLimitFields, so both lists must keep the same
    // order.
    if (method == Coarse)
        return {QStringLiteral("절건밀도 기준"), QStringLiteral("밀도시험 오차 허용기준"), QStringLiteral("흡수율 기준"),
                QStringLiteral("흡수율시험오차")};
    return {QStringLiteral("표건밀도 기준"), QStringLiteral("시험허용 오차"), QStringLiteral("흡수율 기준"),
            QStringLiteral("시험허용 오차")};
}
// Position i belongs to the box 기준(i + 1): gihub at index 2 is edited in 기준3. densityLimits()
// reads the four fields in this same order.
const QStringList kLimitFields = {QStringLiteral("gibiju"), QStringLiteral("hubiju"), QStringLiteral("gihub"),
                                  QStringLiteral("huhub")};

// The result labels of a result row: mean, difference, verdict.
struct ResultLabels {
    QString mean, difference, verdict;
};
// Reading rows and the water density fall to the default and get empty names. buildSpecimenTable()
// takes an empty mean name as the sign that the row has no result labels.
ResultLabels resultLabels(RowKind kind)
{
    switch (kind) {
    case RowKind::Ssd: return {QStringLiteral("표건평균"), QStringLiteral("표건오차"), QStringLiteral("표건판정")};
    case RowKind::OvenDry: return {QStringLiteral("절건평균"), QStringLiteral("절건오차"), QStringLiteral("절건판정")};
    case RowKind::Apparent:
        return {QStringLiteral("겉보기평균"), QStringLiteral("겉보기오차"), QStringLiteral("겉보기판정")};
    case RowKind::Absorption: return {QStringLiteral("흡수평균"), QStringLiteral("흡수오차"), QStringLiteral("흡수판정")};
    default: return {};
    }
}

// Names of the print values; an empty name is no print value of that form.
struct PrintNames {
    // The arrays are indexed by specimen, 0 and 1.
    QString ovenDry[2], ssd[2], apparent[2], absorption[2];
    QString diffOvenDry, diffAbsorption, diffSsd, diffApparent;
    QString meanSsd, meanOvenDry, meanApparent, meanAbsorption;
    // In this order the verdicts on the apparent density, the oven-dry density, the saturated
    // density and the absorption, as showResult() assigns them.
    QString pan2, pan, pan11, pan1;
    QString overall;  // jong_pan (a global of the shell) or jong_pan1
};

// The initialisers go by position, so a new member of PrintNames needs its name at the same place
// in both lists. The two methods differ in the case of some names, such as v_G2 and v_g2 or P1 and
// p1, and in the name of the overall verdict.
const PrintNames &printNames(DensityMethod method)
{
    static const PrintNames coarse{{"v_G1", "v_G2"}, {"G11", "G22"}, {"G31", "G32"}, {"v_G3", "v_G4"},
                                   "v_G5",           "v_G6",         "G51",          "G61",
                                   "P1",             "P2",           "P3",           "P4",
                                   "pan2",           "pan",          "pan11",        "pan1",
                                   "jong_pan"};
    static const PrintNames fine{{"v_G1", "v_g2"}, {"G11", "G22"}, {"G31", "G32"}, {"v_G3", "v_g4"},
                                 "v_G5",           "v_G6",         "G51",          "G61",
                                 "p1",             "p2",           "p3",           "p4",
                                 "pan2",           "pan",          "pan11",        "pan1",
                                 "jong_pan1"};
    return method == Coarse ? coarse : fine;
}

// Serves both the declaration of the print values and their clearing, so a name added to
// PrintNames must be added here to take part in either. Empty names are dropped, because they
// stand for no print value.
QStringList allPrintNames(DensityMethod method)
{
    const PrintNames &p = printNames(method);
    QStringList names;
    for (int i = 0; i < 2; ++i)
        names << p.ovenDry[i] << p.ssd[i] << p.apparent[i] << p.absorption[i];
    names << p.diffOvenDry << p.diffAbsorption << p.diffSsd << p.diffApparent << p.meanSsd << p.meanOvenDry
          << p.meanApparent << p.meanAbsorption << p.pan2 << p.pan << p.pan11 << p.pan1 << p.overall;
    names.removeAll(QString());
    return names;
}

documents::FormSpec densitySpec(DensityMethod method)
{
    documents::FormSpec spec;
    const bool coarse = method == Coarse;
    spec.name = coarse ? QStringLiteral("agg40") : QStringLiteral("sand");
    spec.caption = coarse ? QStringLiteral("골재밀도흡수") : QStringLiteral("잔골재밀도");
    spec.title = coarse ? QStringLiteral("굵은골재                밀도/흡수율시험") : QStringLiteral("잔골재 밀도/흡수율");
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("납품처"), QStringLiteral("nap"), 150},
                        {QStringLiteral("규격명"), QStringLiteral("agg"), 150}};
    return spec;
}

QString n(int i)
{
    return QString::number(i);
}

// The digit is appended even to a prefix that already ends in one. The saturated densities are
// therefore bijung1 and bijung2, the oven-dry ones bijung11 and bijung12, and the apparent ones
// bijung21 and bijung22. The name bijung1 is thus the prefix of the oven-dry row and also the
// complete field of the saturated density of specimen 1.
QString fieldOf(const RowDef &row, int specimen)
{
    return QString::fromUtf8(row.field) + n(specimen);
}

// Returns the first row of the kind. That is unambiguous for the result kinds, which occur once
// per list, but not for Mass, which has four rows.
const RowDef &rowOf(DensityMethod method, RowKind kind)
{
    for (const RowDef &row : rowDefs(method))
        if (row.kind == kind)
            return row;
    return rowDefs(method).first();
}

// The field a back-calculation from the SSD density rewrites: the in-water mass.
QString inWaterField(DensityMethod method, int specimen)
{
    // The mass meant is the one weighed with the specimen in the water: basket and specimen for
    // the coarse test, flask, water and specimen for the fine one.
    return (method == Coarse ? QStringLiteral("dswt") : QStringLiteral("cwt")) + n(specimen);
}

// Two decimals, as the specimen results are stored and shown; the padding to width 5 is trimmed
// off.
QString two(double v)
{
    return text::fixedNumber(v, 5, 2).trimmed();
}

const QString kOverallLabel = QStringLiteral("종합판정");

// Layout of the body, in pixels.
constexpr int kHeaderLeft = 490;
constexpr int kHeaderRight = 850;
constexpr int kLineHeight = 28;
// Headings stand at this height, and table row k starts k * 27 pixels below it.
constexpr int kTableTop = 214;
constexpr int kCellHeight = 27;
constexpr int kCaptionWidth = 230;
constexpr int kCellWidth = 92;
constexpr int kButtonRow = 768;

}  // namespace

// --- table ---------------------------------------------------------------------------------

store::TableDef densityTableDef(DensityMethod method)
{
    QList<FieldDef> f = documents::testHeaderFields();
    for (int i = 1; i <= 2; ++i) {
        for (const char *mass : {"gswt", "gcsw", "dswt", "cwt"})
            f << FieldDef::numeric(QString::fromUtf8(mass) + n(i), 7, 1);  // entry mask 9999.9
        f << FieldDef::numeric(QStringLiteral("won") + n(i), 5, 1) << FieldDef::numeric(QStringLiteral("wmil") + n(i), 7, 5);
        // With the specimen digit these prefixes give eight different names, although bijung1 and
        // bijung2 look like numbered fields already. The results keep two decimals, so a
        // back-calculation that reads them from the record starts from rounded figures.
        for (const char *result : {"bijung", "bijung1", "bijung2", "hubsu"})
            f << FieldDef::numeric(QString::fromUtf8(result) + n(i), 7, 2);
    }
    for (const QString &limit : kLimitFields)
        f << FieldDef::numeric(limit, 6, 3);  // entry mask 9.999
    return documents::testTable(method == Coarse ? QStringLiteral("AGG40") : QStringLiteral("SAND"), f);
}

void ensureDensityTable(store::Database &database, DensityMethod method)
{
    database.ensureTable(densityTableDef(method));
}

// Fields are copied by name without regard to the method, so what gswt, gcsw, dswt and cwt mean is
// left to the calculation that receives them. The temperature is not part of a reading; its effect
// comes in through wmil, which must be up to date.
std::array<DensitySpecimen, 2> densityReadings(const store::Cursor &record)
{
    std::array<DensitySpecimen, 2> out{};
    for (int i = 1; i <= 2; ++i) {
        DensitySpecimen &s = out[size_t(i - 1)];
        s.gswt = record.number(QStringLiteral("gswt") + n(i));
        s.gcsw = record.number(QStringLiteral("gcsw") + n(i));
        s.dswt = record.number(QStringLiteral("dswt") + n(i));
        s.cwt = record.number(QStringLiteral("cwt") + n(i));
        s.wmil = record.number(QStringLiteral("wmil") + n(i));
    }
    return out;
}

DensityLimits densityLimits(const store::Cursor &record)
{
    // Filled by position: the density limit and its tolerance, then the absorption limit and its
    // tolerance.
    return {record.number(u"gibiju"), record.number(u"hubiju"), record.number(u"gihub"), record.number(u"huhub")};
}

// --- construction ----------------------------------------------------------------------------

DensityForm::DensityForm(DensityMethod method, store::Session &session, QWidget *parent)
    : documents::TestForm(densitySpec(method), session, parent), method_(method)
{
    // The base class gets its description from the parameter, because method_ is not yet set while
    // the base is being built. From here on the member is valid, and the build steps rely on it.
    resize(1310, 840);
    buildHeader();
    buildSpecimenTable();
    buildLimits();
    buildWaterGrid();
    placeBaseControls();
    // Looks the boxes up by name, so the specimen table and the limits have to be built before it.
    setEntryOrder();
    ui::setFormMethod(this, QStringLiteral("ctrla"), [this] { ctrla(); });
}

void DensityForm::buildHeader()
{
    placeAggregateHeader(*this, [this](const documents::BoxBinding &b) { return bind(b); }, kHeaderLeft, kHeaderRight, 8);
}

void DensityForm::buildSpecimenTable()
{
    using documents::BoxBinding;
    QWidget *b = body();
    // With the constants above, the five value columns start at 724, 820, 916, 1012 and 1108.
    const auto x = [](int column) { return kHeaderLeft + kCaptionWidth + 4 + column * (kCellWidth + 4); };
    const QStringList columns = {QStringLiteral("측정치1"), QStringLiteral("측정치2"), QStringLiteral("평 균"),
                                 QStringLiteral("오 차"), QStringLiteral("판 정")};
    for (int c = 0; c < columns.size(); ++c)
        placeCaption(columns[c], QRect(x(c), kTableTop, kCellWidth, 24), b, Qt::AlignCenter);

    const auto recompute = [this] { 화면계산표시(); };
    // Counts the rows placed. It is raised before use, so the first row lands one line under the
    // headings, and the overall verdict after the loop takes the line after the last row.
    int r = 0;
    for (const RowDef &row : rowDefs(method_)) {
        const int y = kTableTop + (++r) * kCellHeight;
        placeCaption(QString::fromUtf8(row.caption), QRect(kHeaderLeft, y, kCaptionWidth, 24), b);
        for (int i = 1; i <= 2; ++i) {
            const QString field = fieldOf(row, i);
            BoxBinding binding;
            switch (row.kind) {
            case RowKind::Mass:
                binding = BoxBinding::input(field).withMask(QStringLiteral("9999.9")).withoutSign()
                              .checkedBy(massCheck(QString::fromUtf8(row.field), i));
                break;
            case RowKind::Temperature: {
                const QString name = QStringLiteral("물온도%1").arg(i);
                // The check holds a copy of the box name, since the loop variable is gone by the
                // time something is typed.
                binding = BoxBinding::input(field).withMask(QStringLiteral("99.9")).withoutSign().checkedBy(
                    [this, name](const QString &typed) {
                        return temperatureProblem(method_, text::leadingNumber(typed), name);
                    });
                break;
            }
            // The water density follows from the temperature and is stored by compute(), so its
            // box displays and takes no entry.
            case RowKind::Water:
                binding = BoxBinding::result(field);
                break;
            case RowKind::Ssd:
                // This result can be typed. Doing so runs ssdTyped(), which changes a mass to fit
                // the density; the absorption row below does the same through absorptionTyped().
                binding = BoxBinding::backCalc(field, [this, i] { ssdTyped(i); }).withDecimals(2).withoutSign();
                break;
            case RowKind::Absorption:
                binding = BoxBinding::backCalc(field, [this, i] { absorptionTyped(i); }).withDecimals(2).withoutSign();
                break;
            case RowKind::OvenDry:
            case RowKind::Apparent:
                binding = BoxBinding::result(field).withDecimals(2);
                break;
            }
            // A specimen not weighed shows no result (its results are stored as 0).
            if (row.kind == RowKind::Ssd || row.kind == RowKind::OvenDry || row.kind == RowKind::Apparent ||
                row.kind == RowKind::Absorption)
                binding.blankWhenZeroUnless([this, i] {
                    // Evaluated against the current record whenever the box asks, so a true zero
                    // of a weighed specimen stays visible. The row test comes first, so that no
                    // readings are taken when there is no current record.
                    return table().onRow() && specimenWeighed(densityReadings(table())[size_t(i - 1)]);
                });
            QWidget *w = bind(binding.named(QString::fromUtf8(i == 1 ? row.box1 : row.box2)));
            w->setGeometry(x(i - 1), y, kCellWidth, 24);
        }
        const ResultLabels labels = resultLabels(row.kind);
        // Reading rows and the water density end here. The remaining four rows get three labels in
        // columns 2 to 4, to the right of the two specimens.
        if (labels.mean.isEmpty())
            continue;
        int column = 2;
        for (const QString &name : {labels.mean, labels.difference, labels.verdict}) {
            QLabel *l = bindLabel(name, recompute);
            l->setGeometry(x(column++), y, kCellWidth, 24);
            l->setAlignment(name == labels.verdict ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
        }
    }
    // The overall verdict the certificate prints, below the verdicts it sums up.
    const int y = kTableTop + (++r) * kCellHeight;
    placeCaption(QStringLiteral("종합판정"), QRect(x(3), y, kCellWidth, 24), b, Qt::AlignCenter);
    QLabel *overall = bindLabel(kOverallLabel, recompute);
    overall->setGeometry(x(4), y, kCellWidth, 24);
    overall->setAlignment(Qt::AlignCenter);
    overall->setFrameShape(QFrame::Panel);
    overall->setFrameShadow(QFrame::Sunken);
}

// Returns the check for one mass box by finding the pair its field belongs to and the side it is
// on. As the upper mass it is compared with the lower one, and the other way round, so the
// contradiction is caught whichever of the two is typed last.
ReadingCheck DensityForm::massCheck(const QString &prefix, int specimen)
{
    // The pairs of masses of a specimen that cannot contradict each other: the saturated mass
    // is never below the oven-dry one, and what carries the specimen never below what is
    // weighed without it.
    const bool coarse = method_ == Coarse;
    const auto caption = [&](const char *field) {
        // The caption for the message comes from the row itself, without the unit and the padding
        // blanks: "수중철망태+시료질량 (g)" for specimen 1 becomes "수중철망태+시료질량 1".
        for (const RowDef &row : rowDefs(method_))
            if (QString::fromUtf8(row.field) == QString::fromUtf8(field))
                return QString::fromUtf8(row.caption).remove(QStringLiteral("(g)")).simplified() + QStringLiteral(" %1").arg(specimen);
        return QString();
    };
    const auto pair = [&](const char *upper, const char *lower) {
        return ReadingPair{QString::fromUtf8(upper) + n(specimen), caption(upper), QString::fromUtf8(lower) + n(specimen),
                           caption(lower)};
    };
    // The two pairs cover the four mass fields of a specimen once each. The coarse pairs are gcsw
    // over gswt and dswt over cwt; the fine ones are dswt over gswt and cwt over gcsw, because the
    // prefixes change their meaning between the tests.
    const ReadingPair dried = coarse ? pair("gcsw", "gswt") : pair("dswt", "gswt");
    const ReadingPair held = coarse ? pair("dswt", "cwt") : pair("cwt", "gcsw");
    for (const ReadingPair &p : {dried, held}) {
        if (p.upperField == prefix + n(specimen))
            return upperCheck(*this, p);
        if (p.lowerField == prefix + n(specimen))
            return lowerCheck(*this, p);
    }
    return {};
}

void DensityForm::buildLimits()
{
    using documents::BoxBinding;
    const QStringList captions = limitCaptions(method_);
    const int top = kTableTop + 12 * kCellHeight;
    for (int i = 0; i < 4; ++i) {
        // Two by two: limits 1 and 2 share the first line and 3 and 4 the second, so a value and
        // its tolerance stand side by side.
        const int x = kHeaderLeft + (i % 2) * 400;
        const int y = top + (i / 2) * kLineHeight;
        placeCaption(captions[i], QRect(x, y, 170, 24), body());
        // The absorption limit is a percentage; the densities and tolerances plain numbers.
        QWidget *w = bind(
            BoxBinding::input(kLimitFields[i]).named(QStringLiteral("기준") + n(i + 1))
                .withMask(QStringLiteral("9.999")).withoutSign().blankWhenZero()
                .limitedBy(i == 2 ? documents::LimitRule::percentage() : documents::LimitRule{}));
        w->setGeometry(x + 174, y, 80, 24);
    }
}

void DensityForm::buildWaterGrid()
{
    placeCaption(QStringLiteral("온도에 따른 물의 밀도(g/cm3)"), QRect(8, 394, 470, 24), body(), Qt::AlignCenter);
    // Owned by the body widget. It stays empty until openAuxiliaryTables() fills it.
    waterGrid_ = new WaterDensityGrid(body());
    // Clear of the quick-print controls the common init puts above the buttons.
    waterGrid_->setGeometry(8, 420, 472, 276);
}

void DensityForm::placeBaseControls()
{
    // The save notice below the limits.
    aggregate::placeBaseControls(*this, 380, kButtonRow, QPoint(kHeaderLeft, kTableTop + 15 * kCellHeight));
}

void DensityForm::setEntryOrder()
{
    // The tester weighs one specimen after the other: Tab runs down the first column of
    // readings, then the second, then the limits; display-only boxes take the focus only
    // by a click.
    QStringList order;
    for (int i = 1; i <= 2; ++i)
        for (const RowDef &row : rowDefs(method_))
            if (row.kind == RowKind::Mass || row.kind == RowKind::Temperature)
                order << QString::fromUtf8(i == 1 ? row.box1 : row.box2);
    for (int i = 1; i <= 4; ++i)
        order << QStringLiteral("기준") + n(i);
    // Links each box to the last one found. A name without a box is skipped and before keeps its
    // value, so the chain runs on to the next box instead of breaking.
    QWidget *before = nullptr;
    for (const QString &name : std::as_const(order)) {
        QWidget *w = box(name);
        if (before && w)
            setTabOrder(before, w);
        before = w ? w : before;
    }
    // The saturated density and the absorption are left out of this loop because typing into them
    // starts a back-calculation.
    for (const RowDef &row : rowDefs(method_))
        if (row.kind == RowKind::Water || row.kind == RowKind::OvenDry || row.kind == RowKind::Apparent)
            for (const char *name : {row.box1, row.box2})
                box(QString::fromUtf8(name))->setFocusPolicy(Qt::ClickFocus);
}

// Null when the box of that name is not a line edit.
QLineEdit *DensityForm::edit(const QString &objectName) const
{
    return qobject_cast<QLineEdit *>(box(objectName));
}

QLabel *DensityForm::label(const QString &objectName) const
{
    return findChild<QLabel *>(objectName);
}

// --- load and release ----------------------------------------------------------------------------

void DensityForm::declareReportVariables()
{
    for (const QString &name : allPrintNames(method_))
        if (name != QLatin1String("jong_pan"))  // a global of the shell, not this form's
            declareReportVariable(name);
}

void DensityForm::openAuxiliaryTables()
{
    store::Session &s = session();
    // The table is created or brought into shape before the document is used; without the database
    // this step is skipped, and the water table is opened all the same.
    if (store::Database *kdbf = s.database(spec().database))
        ensureDensityTable(*kdbf, method_);
    water_ = openGuniMil(s);
    waterRecnos_ = guniMilRecnos(s);

    // The grid shows the rows read now, whatever later happens to the table.
    const double ratio = method_ == Coarse && pv().v_gridratio.number() > 0 ? pv().v_gridratio.number() : 1.0;
    waterGrid_->fill(water_, waterRecnos_, ratio);
    QFont font = waterGrid_->font();
    font.setFamily(QStringLiteral("맑은 고딕"));
    // The font size and the row height from the shell apply to the coarse form when they are
    // positive. Zero leaves the grid's own values, just as a ratio that is not positive falls back
    // to 1.
    if (method_ == Coarse && pv().v_fontsize.number() > 0)
        font.setPointSizeF(pv().v_fontsize.number());
    waterGrid_->setFont(font);
    if (method_ == Coarse && pv().v_rowheight.integer() > 0)
        waterGrid_->verticalHeader()->setDefaultSectionSize(pv().v_rowheight.integer());
}

void DensityForm::releaseAuxiliaryTables()
{
    closeGuniMil(session());
}

// --- recompute ---------------------------------------------------------------------------------

std::optional<double> DensityForm::waterDensity(double temperature) const
{
    // Empty when the loaded rows hold no density for the temperature. compute() then stops with an
    // error, and the coarse back-calculations refuse to change a mass.
    return lookUpWaterDensity(water_, temperature);
}

void DensityForm::compute()
{
    store::Cursor &c = table();
    // The fall-back replaces the stored temperature, so that the look-up, the record and a
    // later back page all read the same one.
    std::array<double, 2> won{};
    for (int i = 1; i <= 2; ++i) {
        const QString field = QStringLiteral("won") + n(i);
        won[size_t(i - 1)] = fallbackTemperature(method_, c.number(field));
        setField(field, won[size_t(i - 1)]);
    }
    // Both look-ups are made before either density is stored, so a failure leaves the two stored
    // densities as they were.
    const std::optional<double> rho1 = waterDensity(won[0]);
    const std::optional<double> rho2 = waterDensity(won[1]);
    if (!rho1 || !rho2) {
        // Cleared before the throw, so that the labels and print values of an earlier recompute do
        // not stand beside the error. The message names the first temperature that failed: that of
        // specimen 1 if it has no density, otherwise that of specimen 2.
        clearResults();
        throw shell::AppError(shell::error_number::kOther,
                              QStringLiteral("물의 온도 %1 ℃에 맞는 물의 밀도가 물의 밀도표에 없습니다.")
                                  .arg(text::plainNumber(rho1 ? won[1] : won[0])),
                              pv().ddocuno.text());
    }
    // Stored before the readings are taken below, because densityReadings() fetches wmil from the
    // record.
    setField(u"wmil1", *rho1);
    setField(u"wmil2", *rho2);

    const std::optional<DensityResult> result = computeDensity(method_, densityReadings(c), densityLimits(c));
    if (!result) {
        // A specimen being entered (a zero denominator): the stored results stay, nothing of
        // them is shown as this document's means or verdicts.
        clearResults();
        return;
    }
    // Both specimens are written, weighed or not; the boxes decide through their own condition
    // whether a zero is shown. The field names go through rowOf() because of the digits inside the
    // prefixes.
    for (int i = 1; i <= 2; ++i) {
        const SpecimenDensity &d = result->specimen[size_t(i - 1)];
        setField(fieldOf(rowOf(method_, RowKind::Ssd), i), d.ssd);
        setField(fieldOf(rowOf(method_, RowKind::OvenDry), i), d.ovenDry);
        setField(fieldOf(rowOf(method_, RowKind::Apparent), i), d.apparent);
        setField(fieldOf(rowOf(method_, RowKind::Absorption), i), d.absorption);
    }
    showResult(*result);
}

void DensityForm::showResult(const DensityResult &r)
{
    shell::PubVar &g = pv();
    const PrintNames &p = printNames(method_);
    // Skips an empty name, which means that the form has no such print value.
    const auto put = [&](const QString &name, const QVariant &value) {
        if (!name.isEmpty())
            g.var(name) = value;
    };
    // A specimen not weighed prints no result, and a difference needs both.
    const auto when = [](bool weighed, double value) { return weighed ? QVariant(value) : QVariant(QString()); };
    for (int i = 0; i < 2; ++i) {
        const SpecimenDensity &d = r.specimen[size_t(i)];
        const bool weighed = r.weighed[size_t(i)];
        put(p.ovenDry[i], when(weighed, d.ovenDry));
        put(p.ssd[i], when(weighed, d.ssd));
        put(p.apparent[i], when(weighed, d.apparent));
        put(p.absorption[i], when(weighed, d.absorption));
    }
    // A difference with one specimen missing would be measured against zero, so it is blank in
    // print and on screen until both are weighed.
    const bool both = r.weighed[0] && r.weighed[1];
    put(p.diffOvenDry, when(both, r.diffOvenDry));
    put(p.diffAbsorption, when(both, r.diffAbsorption));
    put(p.diffSsd, when(both, r.diffSsd));
    put(p.diffApparent, when(both, r.diffApparent));
    put(p.meanSsd, r.meanSsd);
    put(p.meanOvenDry, r.meanOvenDry);
    put(p.meanApparent, r.meanApparent);
    put(p.meanAbsorption, r.meanAbsorption);
    // Readings not complete or contradicting each other show and print no verdict; the
    // overall verdict waits for all four.
    put(p.pan2, r.panApparent);
    put(p.pan, r.panOvenDry);
    put(p.pan11, r.panSsd);
    put(p.pan1, r.panAbsorption);
    // The coarse verdict goes to the global of the shell, the fine one to this form's own
    // variable, which stays blank until the overall verdict stands.
    if (method_ == Coarse)
        g.jong_pan = r.jong_pan;
    else
        g.var(p.overall) = r.overall ? QVariant(r.jong_pan1) : QVariant(QString());

    const struct {
        RowKind kind;
        QString mean;
        double difference;
        QString verdict;
    } shown[] = {
        {RowKind::Ssd, r.meanSsd, r.diffSsd, r.panSsd},
        {RowKind::OvenDry, r.meanOvenDry, r.diffOvenDry, r.panOvenDry},
        {RowKind::Apparent, r.meanApparent, r.diffApparent, r.panApparent},
        {RowKind::Absorption, r.meanAbsorption, r.diffAbsorption, r.panAbsorption},
    };
    // The means and verdicts arrive as finished texts and are shown unchanged; the difference is a
    // number and is formatted here.
    for (const auto &s : shown) {
        const ResultLabels names = resultLabels(s.kind);
        label(names.mean)->setText(s.mean);
        label(names.difference)->setText(both ? two(s.difference) : QString());
        QLabel *v = label(names.verdict);
        v->setText(s.verdict);
        // The pass colour depends on an exact match with the good word. Any other text, including
        // an empty one, gets the warning colour.
        ui::colourText(v, s.verdict == kDensityGood ? ui::kPassText : ui::kWarningText);
    }
    QLabel *overall = label(kOverallLabel);
    // The label takes r.jong_pan for both methods, although the fine form prints r.jong_pan1.
    overall->setText(r.overall ? r.jong_pan : QString());
    ui::colourText(overall, r.jong_pan == kDensityOverallGood ? ui::kPassText : ui::kWarningText);
}

// Empties print values and labels and leaves the record alone, so the stored results survive a
// recompute that could not finish.
void DensityForm::clearResults()
{
    // For the coarse form the list includes jong_pan, which this form writes but does not declare.
    for (const QString &name : allPrintNames(method_))
        pv().var(name) = QString();
    for (RowKind kind : {RowKind::Ssd, RowKind::OvenDry, RowKind::Apparent, RowKind::Absorption}) {
        const ResultLabels names = resultLabels(kind);
        for (const QString &name : {names.mean, names.difference, names.verdict})
            label(name)->clear();
    }
    label(kOverallLabel)->clear();
}

// --- user -> record --------------------------------------------------------------------------------

void DensityForm::tellRefused(const QString &why)
{
    documents::documentPrompter().inform(this, QStringLiteral("역산"), why);
}

// Runs after a saturated density has been typed, which by then is in the record. The density is
// turned into the in-water mass that would produce it, that mass is stored, and the recompute
// derives the density again from the masses. Since masses are stored with one decimal, the figure
// shown at the end can differ slightly from the typed one.
void DensityForm::ssdTyped(int specimen)
{
    session().select(documents::kWorkSlot);
    store::Cursor &c = table();
    if (c.onRow()) {
        DensitySpecimen readings = densityReadings(c)[size_t(specimen - 1)];
        // The coarse test takes the water density of the stored temperature, the fine one
        // the density stored by the last recompute.
        std::optional<double> rho = readings.wmil;
        if (method_ == Coarse)
            rho = waterDensity(c.number(QStringLiteral("won") + n(specimen)));
        const double bijung = c.number(fieldOf(rowOf(method_, RowKind::Ssd), specimen));
        std::optional<double> mass;
        if (rho) {
            // Makes the calculation use the density chosen above. For the fine test this is the
            // value already in the readings.
            readings.wmil = *rho;
            mass = ssdBackCalc(method_, readings, bijung);
        }
        // A missing water density is reported first, because mass is empty in that case too and
        // would otherwise bring up the message about a negative mass.
        if (!rho)
            tellRefused(QStringLiteral("물의 온도에 맞는 물의 밀도가 없어 질량을 역산하지 않았습니다."));
        else if (!mass)
            tellRefused(QStringLiteral("이 밀도로는 질량이 음수가 되어 역산하지 않았습니다."));
        else
            setField(inWaterField(method_, specimen), *mass);
    }
    // Runs after a refusal as well: the masses are unchanged then, so a recompute that succeeds
    // replaces the typed density by the one that follows from them.
    화면계산표시();
}

void DensityForm::absorptionTyped(int specimen)
{
    session().select(documents::kWorkSlot);
    store::Cursor &c = table();
    if (c.onRow()) {
        const double hubsu = c.number(fieldOf(rowOf(method_, RowKind::Absorption), specimen));
        // The oven-dry mass is the one adjusted; the other masses stay. The calculation also
        // receives the specimen number, not just that specimen's readings.
        const std::optional<double> gswt =
            absorptionBackCalc(method_, specimen, densityReadings(c)[size_t(specimen - 1)], hubsu);
        if (gswt)
            setField(QStringLiteral("gswt") + n(specimen), *gswt);
        else
            tellRefused(QStringLiteral("이 흡수율로는 질량이 음수가 되어 역산하지 않았습니다."));
    }
    // Brings the densities into line with the new oven-dry mass, or, after a refusal, puts the
    // absorption back to what the stored masses give.
    화면계산표시();
}

// Back-calculates both specimens at once from the stored saturated densities and absorptions. It
// changes four masses or none: results are collected first and written when no step has failed, so
// the record cannot end up with one specimen adjusted and the other not.
void DensityForm::ctrla()
{
    session().select(documents::kWorkSlot);
    store::Cursor &c = table();
    if (!c.onRow())
        return;
    // Read once before anything is written, so that the calculations for both specimens start from
    // the same state of the record.
    const std::array<DensitySpecimen, 2> readings = densityReadings(c);
    QList<QPair<QString, double>> writes;
    bool refused = false;
    for (int i = 1; i <= 2; ++i) {
        DensitySpecimen r = readings[size_t(i - 1)];
        if (method_ == Coarse) {
            const std::optional<double> rho = waterDensity(c.number(QStringLiteral("won") + n(i)));
            // The coarse test looks the density up again from the stored temperature, while the
            // fine one keeps the wmil already in the readings. The zero used for a missing density
            // does no harm to the record, because refused is set on the next line.
            r.wmil = rho.value_or(0);
            refused = refused || !rho;
        }
        // Both calculations start from the same readings r; the new in-water mass is not fed into
        // the one for the oven-dry mass.
        const auto inWater = ssdBackCalc(method_, r, c.number(fieldOf(rowOf(method_, RowKind::Ssd), i)));
        const auto gswt = absorptionBackCalc(method_, i, r, c.number(fieldOf(rowOf(method_, RowKind::Absorption), i)));
        refused = refused || !inWater || !gswt;
        // The zero for an empty result is a filler that is not stored, since an empty result also
        // sets refused. For the coarse test the list ends as dswt1, gswt1, dswt2, gswt2; for the
        // fine test cwt takes the place of dswt.
        writes.push_back({inWaterField(method_, i), inWater.value_or(0)});
        writes.push_back({QStringLiteral("gswt") + n(i), gswt.value_or(0)});
    }
    if (refused)
        tellRefused(QStringLiteral("역산한 질량이 음수가 되거나 물의 밀도가 없어 질량을 고치지 않았습니다."));
    else
        for (const auto &[field, value] : std::as_const(writes))
            setField(field, value);
    // Needed in both cases: after the writes to bring the results into line with the new masses,
    // after a refusal to show again what the old ones give.
    화면계산표시();
}

}  // namespace vmz::aggregate
