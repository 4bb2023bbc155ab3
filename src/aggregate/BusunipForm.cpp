/*
 * Builds the busunip document from end to end: its table, the screen with two specimen columns, a
 * mean column and a remark column, and the recompute that fills them. The constructor ties the
 * entry boxes to fields of the record; compute() corrects the temperatures there, stores the water
 * unit masses found for them, reads the specimens back and passes them to computeBusunip().
 * showResult() then writes the outcome to the print variables and to the labels, blanking both
 * under the same conditions. The water rows must have been loaded by openAuxiliaryTables() first,
 * and the label names given in the constructor are the keys by which showResult() finds them.
 */
#include "aggregate/BusunipForm.h"
#include "aggregate/density_calc.h"

#include "aggregate/form_parts.h"
#include "aggregate/reading_pairs.h"
#include "documents/document_life.h"
#include "documents/test_header.h"
#include "aggregate/gunit_calc.h"
#include "aggregate/water_density_table.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLabel>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

QString n(int i)
{
    return QString::number(i);
}

documents::FormSpec busunipSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("busunip");
    spec.caption = QStringLiteral("입자모양판정");
    spec.title = QStringLiteral("부순모래입자모양실적율");
    spec.gridColumns = aggregateGridColumns();
    return spec;
}

// The names declared here are the ones showResult() assigns: v_G1 to v_G8 per specimen, p1 to p10
// for the means, and the two verdict words. A print value added there belongs in this list too.
QStringList printNames()
{
    QStringList names;
    for (int i = 1; i <= 8; ++i)
        names << "v_G" + n(i);
    for (int i = 1; i <= 10; ++i)
        names << "p" + n(i);
    return names << QStringLiteral("P_U") << QStringLiteral("P_S");
}

constexpr int kLeft = 490;
constexpr int kItemWidth = 300;
constexpr int kBlockWidth = 80;
constexpr int kCell = 90;
constexpr int kRowHeight = 28;
constexpr int kButtonRow = 768;

// Left edge of value column c. With the constants above, columns 0 to 3 start at 794, 888, 982 and
// 1076: specimen 1, specimen 2, mean and remark.
int column(int c)
{
    return kLeft + kItemWidth + 4 + c * (kCell + 4);
}

}  // namespace

store::TableDef busunipTableDef()
{
    QList<FieldDef> f = documents::testHeaderFields();
    f << FieldDef::character("chae", 40);
    // The three decimals of the masses match the entry mask 99.999, and the five of wunit match
    // the box that shows it. The limits ubi and sbi below are character fields, so a limit text
    // that is no number can be stored as typed.
    for (int i = 1; i <= 2; ++i)
        f << FieldDef::numeric("cwwt" + n(i), 7, 3) << FieldDef::numeric("cwt" + n(i), 7, 3)
          << FieldDef::numeric("w_on" + n(i), 5, 1) << FieldDef::numeric("wunit" + n(i), 8, 5)
          << FieldDef::numeric("gcsw" + n(i), 7, 3);
    f << FieldDef::numeric("aa2", 6, 3) << FieldDef::numeric("bb2", 6, 3) << FieldDef::character("fbi", 20)
      << FieldDef::character("ubi", 20) << FieldDef::character("sbi", 20);
    return documents::testTable(QStringLiteral("busunip"), f);
}

void ensureBusunipTable(store::Database &database)
{
    database.ensureTable(busunipTableDef());
}

// Specimen i lands in slot i - 1. The density does not follow the numbered naming of the other
// fields: specimen 1 reads aa2 and specimen 2 reads bb2. The temperature and the water unit mass
// are taken as stored, so compute() has to write them before it calls this.
std::array<BusunipSpecimen, 2> busunipReadings(const store::Cursor &record)
{
    std::array<BusunipSpecimen, 2> out{};
    for (int i = 1; i <= 2; ++i) {
        BusunipSpecimen &s = out[size_t(i - 1)];
        s.cwwt = record.number("cwwt" + n(i));
        s.cwt = record.number("cwt" + n(i));
        s.w_on = record.number("w_on" + n(i));
        s.wunit = record.number("wunit" + n(i));
        s.gcsw = record.number("gcsw" + n(i));
        s.density = record.number(i == 1 ? u"aa2" : u"bb2");
    }
    return out;
}

BusunipForm::BusunipForm(store::Session &session, QWidget *parent) : documents::TestForm(busunipSpec(), session, parent)
{
    resize(1310, 840);
    HeaderOptions header;
    header.plant = true;
    header.customerCaption = QStringLiteral("납 품 처");
    // The rows below are placed relative to this value, so the table moves with the header if the
    // header placement returns another height.
    const int top = placeAggregateHeader(*this, [this](const BoxBinding &b) { return bind(b); }, kLeft, 850, 8, header) + 12;
    QWidget *b = body();
    const QStringList columns = {QStringLiteral("1   회"), QStringLiteral("2   회"), QStringLiteral("평   균"),
                                 QStringLiteral("비  고")};
    placeCaption(QStringLiteral("항        목"), QRect(kLeft + kBlockWidth, top, kItemWidth - kBlockWidth, 24), b, Qt::AlignCenter);
    for (int c = 0; c < 4; ++c)
        placeCaption(columns[c], QRect(column(c), top, c == 3 ? 2 * kCell : kCell, 24), b, Qt::AlignCenter);
    // Row 0 lies one row height under the headings, and rows follow at 28 pixels. The boxes are 24
    // high, which leaves a gap of 4.
    const auto y = [top](int row) { return top + (row + 1) * kRowHeight; };
    const auto recompute = [this] { 화면계산표시(); };

    // A block title spans several rows less that gap: six rows give 6 * 28 - 4 = 164 pixels. The
    // three blocks cover rows 0 to 9 without overlap.
    const auto block = [&](int row, int rows, const QString &title) {
        placeCaption(title, QRect(kLeft, y(row), kBlockWidth, rows * kRowHeight - 4), b, Qt::AlignCenter);
    };
    block(0, 6, QStringLiteral("용\n기\n의\n검\n정"));
    block(6, 2, QStringLiteral("단위용적\n질   량"));
    block(8, 2, QStringLiteral("입자모양판정\n실 적 율"));

    const auto item = [&](int row, const QString &text) {
        placeCaption(text, QRect(kLeft + kBlockWidth + 4, y(row), kItemWidth - kBlockWidth - 4, 24), b);
    };
    // The container of a specimen is never heavier empty than filled with water or sand.
    const auto water = [](int i) {
        // The upper reading and its caption come first, the lower one second; swapping them would
        // turn the comparison round.
        return ReadingPair{"cwwt" + n(i), QStringLiteral("용기를 채운 물의질량 %1회").arg(i), "cwt" + n(i),
                           QStringLiteral("용기의 질량 %1회").arg(i), QStringLiteral("kg")};
    };
    const auto sand = [](int i) {
        return ReadingPair{"gcsw" + n(i), QStringLiteral("용기를 포함한 시료의 질량 %1회").arg(i), "cwt" + n(i),
                           QStringLiteral("용기의 질량 %1회").arg(i), QStringLiteral("kg")};
    };
    // The prefix of the field picks the check. The mass of the empty container takes part in both
    // pairs, so a new cwt1 is tested against cwwt1 and gcsw1 alike, while the two filled masses
    // are tested against cwt alone. The densities aa2 and bb2 match no prefix and get an empty
    // check.
    const auto check = [&](const QString &field, int i) -> ReadingCheck {
        if (field.startsWith(u"cwwt"))
            return upperCheck(*this, water(i));
        if (field.startsWith(u"gcsw"))
            return upperCheck(*this, sand(i));
        if (field.startsWith(u"cwt"))
            return documents::allChecks({lowerCheck(*this, water(i)), lowerCheck(*this, sand(i))});
        // A temperature the water density table does not hold is refused, never replaced.
        if (field.startsWith(u"w_on"))
            return [i](const QString &typed) {
                // The specimen number is captured by value because the box keeps this check after
                // the constructor, and the lambdas local to it, are gone.
                return temperatureProblem(DensityMethod::Coarse, text::leadingNumber(typed), QStringLiteral("물의 온도 %1회").arg(i));
            };
        return {};
    };
    // The box name gets the specimen digit appended, but the two field names are passed whole,
    // since aa2 and bb2 cannot be formed from one prefix.
    const auto entries = [&](int row, const char *name, const char *field1, const char *field2, const char *mask) {
        int c = 0;
        for (const char *field : {field1, field2}) {
            QWidget *w = bind(BoxBinding::input(QString::fromUtf8(field))
                                  .named(QString::fromUtf8(name) + n(c + 1))
                                  .withMask(QString::fromUtf8(mask))
                                  .withoutSign()
                                  .checkedBy(check(QString::fromUtf8(field), c + 1)));
            // The column is advanced here, after c + 1 has served as the specimen number for the
            // name and the check. An earlier increment would pair the box with the wrong specimen.
            w->setGeometry(column(c++), y(row), kCell, 24);
        }
    };
    // A null mean places the two specimen labels alone. Rows 2 and 5 use this because their mean
    // labels come from the loop at the end of the constructor.
    const auto results = [&](int row, const char *name, const char *mean) {
        for (int c = 0; c < 2; ++c)
            frameResult(bindLabel(QString::fromUtf8(name) + n(c + 1), recompute), QRect(column(c), y(row), kCell, 24));
        if (mean)
            frameResult(bindLabel(QString::fromUtf8(mean), recompute), QRect(column(2), y(row), kCell, 24));
    };
    // A lower limit with the verdict on it beside it, as the certificate prints them.
    // The two lower limits are numbers kept as texts (the solid volume's a percentage); the
    // container factor's remark is free text.
    const auto remark = [&](int row, const char *field, const char *name, const char *verdict) {
        // Without a verdict name the box stays a plain remark: it gets no limit rule, no "이상"
        // beside it and no verdict label.
        BoxBinding box = BoxBinding::input(QString::fromUtf8(field)).named(QString::fromUtf8(name));
        if (verdict)
            box.limitedBy(QString::fromUtf8(field) == u"sbi" ? documents::LimitRule::percentage() : documents::LimitRule{});
        bind(box)->setGeometry(column(3), y(row), kCell, 24);
        if (!verdict)
            return;
        placeCaption(QStringLiteral("이상"), QRect(column(3) + kCell + 4, y(row), 36, 24), b);
        frameResult(bindLabel(QString::fromUtf8(verdict)), QRect(column(3) + kCell + 44, y(row), 76, 24), true);
    };

    // The masses are weighed in kilograms (the boxes take up to 99.999): the unit stands in
    // each caption, so that grams are not typed.
    item(0, QStringLiteral("1.용기를 채운 물의질량 (kg)"));
    entries(0, "용기물무게", "cwwt1", "cwwt2", "99.999");
    item(1, QStringLiteral("2.용기의 질량 (kg)"));
    entries(1, "용기무게", "cwt1", "cwt2", "99.999");
    item(2, QStringLiteral("3.물의 질량 (kg)"));
    results(2, "물무게", nullptr);
    item(3, QStringLiteral("4.물의 온도 (℃)"));
    entries(3, "물온도", "w_on1", "w_on2", "99.9");
    item(4, QStringLiteral("5.물의 단위용적질량 (kg/L)"));
    // The water's unit mass is the table's for its temperature: shown, not typed.
    for (int c = 0; c < 2; ++c)
        bind(BoxBinding::result("wunit" + n(c + 1)).named("물단위" + n(c + 1)).withDecimals(5))
            ->setGeometry(column(c), y(4), kCell, 24);
    item(5, QStringLiteral("6.용기의 계수 (1/L)"));
    results(5, "용기계수", nullptr);
    remark(5, "fbi", "용기계수비고", nullptr);
    item(6, QStringLiteral("1.용기를 포함한 시료의 질량 (kg)"));
    entries(6, "시료무게", "gcsw1", "gcsw2", "99.999");
    item(7, QStringLiteral("2.단위용적질량 (kg/L)"));
    results(7, "단위중량", "단위중량평균");
    remark(7, "ubi", "단위중량비고", "단위중량판정");
    item(8, QStringLiteral("1.절대건조 밀도 (g/㎤)"));
    entries(8, "절건비중", "aa2", "bb2", "9.999");
    item(9, QStringLiteral("2.입자모양판정 실적율 (%)"));
    results(9, "실적율", "실적평균");
    remark(9, "sbi", "실적비고", "실적판정");

    // The means of the readings and of the water masses and factors, as the certificate
    // prints them beside the two specimens.
    for (const auto &[row, name] : {std::pair{0, "용기물무게평균"}, {1, "용기무게평균"}, {2, "물무게평균"}, {3, "물온도평균"},
                                    {4, "물단위평균"}, {5, "용기계수평균"}, {6, "시료무게평균"}, {8, "절건비중평균"}})
        frameResult(bindLabel(QString::fromUtf8(name), recompute), QRect(column(2), y(row), kCell, 24));

    // The last table row is 9, so y(11) leaves one row free above what is placed there.
    aggregate::placeBaseControls(*this, 690, kButtonRow, QPoint(kLeft, y(11)));
}

QLabel *BusunipForm::label(const QString &objectName) const
{
    // Gives null for a name no label carries. showResult() uses the pointer without testing it, so
    // a label renamed in the constructor must be renamed there as well.
    return findChild<QLabel *>(objectName);
}

void BusunipForm::declareReportVariables()
{
    for (const QString &name : printNames())
        declareReportVariable(name);
}

void BusunipForm::openAuxiliaryTables()
{
    if (store::Database *kdbf = session().database(spec().database))
        ensureBusunipTable(*kdbf);
    // The rows are kept in a member, so that compute() searches this list on each recompute
    // instead of reading the table again.
    water_ = openGuniMil(session());
}

void BusunipForm::releaseAuxiliaryTables()
{
    closeGuniMil(session());
}

void BusunipForm::compute()
{
    store::Cursor &c = table();
    // The corrected temperature goes into the record first, because the next loop reads it back
    // from there for the look-up. In the other order the stored unit mass would belong to the
    // uncorrected temperature.
    for (int i = 1; i <= 2; ++i)
        setField("w_on" + n(i), gunitFallbackTemperature(c.number("w_on" + n(i))));
    // Each specimen's water unit mass follows its temperature, as the screen shows both at
    // once; a temperature in no band keeps the stored water unit mass.
    for (int i = 1; i <= 2; ++i)
        if (const std::optional<double> water = lookUpWaterDensity(water_, c.number("w_on" + n(i))))
            setField("wunit" + n(i), *water);
    // The readings are taken from the record after both loops, so they include the new unit
    // masses. The limits are passed as texts and left for the calculation to interpret.
    const BusunipResult r = computeBusunip(busunipReadings(c), c.text(u"ubi"), c.text(u"sbi"));
    showResult(r);
}

void BusunipForm::showResult(const BusunipResult &r)
{
    // What was not measured shows and prints nothing; the verdicts show as they print.
    const auto when = [](bool measured, const QVariant &value) { return measured ? value : QVariant(QString()); };
    shell::PubVar &g = pv();
    for (int i = 0; i < 2; ++i) {
        const BusunipSpecimenResult &s = r.specimen[size_t(i)];
        const QString k = n(i + 1);
        // The print names run by quantity and then by specimen: v_G1 and v_G2 are the water
        // masses, v_G3 and v_G4 the factors, v_G5 and v_G6 the unit masses, v_G7 and v_G8 the
        // solid volumes. They receive the values themselves, while the labels below get text of
        // fixed width.
        g.var("v_G" + n(1 + i)) = when(s.calibrated, s.water);
        g.var("v_G" + n(3 + i)) = when(s.calibrated, s.factor);
        g.var("v_G" + n(5 + i)) = when(s.filled, s.unit);
        g.var("v_G" + n(7 + i)) = when(s.solidKnown, s.solid);
        label("물무게" + k)->setText(when(s.calibrated, text::fixedNumber(s.water, 6, 3)).toString());
        label("용기계수" + k)->setText(when(s.calibrated, text::fixedNumber(s.factor, 7, 4)).toString());
        label("단위중량" + k)->setText(when(s.filled, text::fixedNumber(s.unit, 6, 3)).toString());
        label("실적율" + k)->setText(when(s.solidKnown, text::fixedNumber(s.solid, 4, 1)).toString());
    }
    // A document with nothing weighed prints no means, as its screen shows none.
    const bool measured = r.specimen[0].calibrated || r.specimen[0].filled || r.specimen[1].calibrated;
    for (int i = 0; i < 10; ++i) {
        // Index 7 is the mean unit mass and index 9 the mean solid volume; each has its own
        // condition, and the other eight share one. The print names count from 1, so r.p[7] is
        // printed as p8.
        const bool computed = i == 7 ? r.unitJudged : i == 9 ? r.solidJudged : measured;
        g.var("p" + n(i + 1)) = when(computed, r.p[size_t(i)]);
    }
    // Width and decimals of each mean as the certificate prints it.
    const struct {
        // Index into r.p, counted from 0. Indexes 7 and 9 are absent from the list because their
        // labels follow the judged flags and are set after the loop.
        int p;
        const char *name;
        int width, decimals;
    } means[] = {{0, "용기물무게평균", 6, 3}, {1, "용기무게평균", 6, 3}, {2, "물무게평균", 6, 3}, {3, "물온도평균", 4, 1},
                 {4, "물단위평균", 7, 5},    {5, "용기계수평균", 7, 4}, {6, "시료무게평균", 6, 3}, {8, "절건비중평균", 5, 3}};
    for (const auto &m : means)
        label(QString::fromUtf8(m.name))
            ->setText(when(measured, text::fixedNumber(r.p[size_t(m.p)], m.width, m.decimals).trimmed()).toString());
    label(QStringLiteral("단위중량평균"))->setText(when(r.unitJudged, text::fixedNumber(r.p[7], 6, 3)).toString());
    label(QStringLiteral("실적평균"))->setText(when(r.solidJudged, text::fixedNumber(r.p[9], 4, 1)).toString());
    // The verdict words pass through without a condition here, so whether they are blank is
    // decided by the calculation alone.
    g.var(QStringLiteral("P_U")) = r.P_U;
    g.var(QStringLiteral("P_S")) = r.P_S;
    label(QStringLiteral("단위중량판정"))->setText(r.P_U);
    label(QStringLiteral("실적판정"))->setText(r.P_S);
}

}  // namespace vmz::aggregate
