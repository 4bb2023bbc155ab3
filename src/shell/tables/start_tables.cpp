#include "shell/tables/start_tables.h"

#include <QDate>
#include <QHash>

namespace vmz::tables {

using store::FieldDef;
using store::Order;
using store::TableDef;

namespace {

FieldDef C(const QString &name, int width) { return FieldDef::character(name, width); }
FieldDef N(const QString &name, int width, int decimals = 0) { return FieldDef::numeric(name, width, decimals); }
FieldDef D(const QString &name) { return FieldDef::date(name); }
FieldDef M(const QString &name) { return FieldDef::memo(name); }

// "adm", "adm1" ... "adm9" and the like.
QList<FieldDef> series(const QString &stem, int first, int last, int width, int decimals, bool bareFirst = false)
{
    QList<FieldDef> out;
    if (bareFirst)
        out << N(stem, width, decimals);
    for (int i = first; i <= last; ++i)
        out << N(stem + QString::number(i), width, decimals);
    return out;
}

Order byCode() { return Order::byFields({QStringLiteral("code")}, false, QStringLiteral("코드별")); }
Order byName() { return Order::byFields({QStringLiteral("name")}, false, QStringLiteral("이름별")); }

TableSpec gorae()
{
    // A blank customer name marks the free row the next new customer fills.
    return {TableDef(QStringLiteral("GORAE"), {C("code", 4), C("goname", 40), C("hyname", 40)},
                     {Order::byFields({QStringLiteral("goname")}, false, QStringLiteral("거래처별")), byCode()}),
            {QVariantMap{{"code", "0001"}, {"goname", ""}, {"hyname", ""}}}};
}

TableSpec man()
{
    // The persons' pickers put this row into an empty table; a new installation has it.
    return {TableDef(QStringLiteral("MAN"), {C("code", 3), C("name", 20)}, {byName(), byCode()}),
            {QVariantMap{{"code", "001"}, {"name", "성 함"}}}};
}

TableSpec jong()
{
    QList<FieldDef> f{C("code", 4), C("name", 40)};
    f << series(QStringLiteral("SA"), 1, 10, 5, 1) << series(QStringLiteral("HA"), 1, 10, 5, 1);
    return {TableDef(QStringLiteral("JONG"), f, {byName(), byCode()}), {}};
}

TableSpec sanji()
{
    return {TableDef(QStringLiteral("SANJI"), {C("code", 4), C("name", 40)}, {byName(), byCode()}), {}};
}

TableSpec lControl()
{
    QList<FieldDef> f{N("RNO", 6),      C("tno", 20),     C("j_code", 4), C("agg", 40),   C("nap_code", 4),
                      C("nap", 40),     D("ndate"),       D("ndate1"),    C("lot", 10),   D("cdate"),
                      D("tdate"),       C("c_code", 3),   C("cman", 20),  C("m_code", 3), C("man", 20),
                      C("h_code", 3),   C("hman", 20),    C("sa_code", 4), C("sanji", 40), C("msx", 3),
                      N("sno", 4),      C("type", 20),    N("sl", 5, 1),  N("yum", 6, 3), N("air", 4, 1)};
    f << series(QStringLiteral("s7"), 1, 3, 6, 1) << series(QStringLiteral("s2"), 1, 3, 6, 1);
    f << N("ondo", 5, 1) << C("GONGNO", 10) << C("cno", 10) << C("ctime", 5);
    return {TableDef(QStringLiteral("L_CONTROL"), f,
                     {Order::byFields({QStringLiteral("RNO")}, false, QStringLiteral("코드별"))}),
            {}};
}

QList<TableSpec> plainMixTables();

// Width and decimals of MDESIGN's material masses and unit mass: they hold what the engine
// and the unit-mass recompute write, unrounded. A sand by mass is a 3-decimal total times a
// 1-decimal share / 100 (6 decimals), a water less the admixtures' dilution water has 4,
// and the unit mass sums them; screens and prints round them where they show them.
constexpr int kMassWidth = 12;
constexpr int kMassDecimals = 6;

// Material columns of MDESIGN, in the order the column map counts them.
QList<FieldDef> mixQuantities()
{
    QList<FieldDef> f;
    for (const char *name : {"g25", "g40", "g19", "g13", "sand", "sand2", "sand3", "sand4"})
        f << N(QString::fromLatin1(name), kMassWidth, kMassDecimals);
    f << series(QStringLiteral("cement"), 2, 5, kMassWidth, kMassDecimals, true);
    f << series(QStringLiteral("water"), 2, 3, kMassWidth, kMassDecimals, true);
    f << series(QStringLiteral("adm"), 1, 9, 7, 2, true);
    return f;
}

TableSpec pp()
{
    QList<FieldDef> f{N("g1", 3), N("g2", 3), N("g3", 3), N("g4", 3)};
    for (const FieldDef &q : mixQuantities()) {
        if (!columnMapField(q.name).isEmpty() && !q.name.startsWith(QLatin1Char('g')))
            f << N(q.name, 3);
    }
    return {TableDef(QStringLiteral("PP"), f), {QVariantMap{}}};
}

TableSpec seo()
{
    QList<FieldDef> f{C("seo", 20), N("no1", 2)};
    for (int i = 1; i <= 5; ++i)
        f << C(QStringLiteral("man%1").arg(i), 10);
    f << C("seono", 20) << N("prt_type", 1) << N("t1_margin", 6) << N("t2_margin", 6) << N("t_margin", 6)
      << C("prtname", 5) << C("prtmodel", 40);
    return {TableDef(QStringLiteral("SEO"), f), {}};
}

TableSpec mdesign()
{
    // The tick column chk is not part of the definition: the marker file testx.txt adds it.
    QList<FieldDef> f{C("msx", 3),   N("code", 4),   C("gmax", 3),   N("hcgd", 5, 1), N("slmp", 5, 1),
                      C("type", 20), C("mname", 30), N("wc", 5, 1),  N("sa", 5, 1),   N("psa", 7, 2)};
    f << mixQuantities();
    f << series(QStringLiteral("mmult"), 1, 9, 6, 3, true);
    // psa is the base s/a of MIXDATA, kept at its decimals.
    f << N("utw", kMassWidth, kMassDecimals) << N("hhsy", 5, 1) << N("bdgs", 6, 3) << N("gol1", 5, 1) << N("gol2", 7, 2)
      << N("gol3", 7, 2) << N("gol4", 1) << C("ks_gu", 3);
    return {TableDef(QStringLiteral("MDESIGN"), f,
                     {Order::byFields({QStringLiteral("code")}, false, QStringLiteral("코드순")),
                      Order::byFields({QStringLiteral("type")}, false, QStringLiteral("규격순"))}),
            {}};
}

TableSpec mdata()
{
    QList<FieldDef> f{C("msx", 3), C("mname", 30), D("sdate"), C("s_man", 20)};
    f << series(QStringLiteral("gjong"), 1, 4, 3, 0) << series(QStringLiteral("gbiju"), 1, 4, 6, 3);
    f << N("sbiju", 6, 3) << series(QStringLiteral("sbiju"), 1, 3, 6, 3);
    f << N("s1pro", 5, 1) << N("s2pro", 5, 1) << N("s3pro", 5, 1);
    f << N("sfm", 5, 2) << N("s1fm", 5, 2) << N("s2fm", 5, 2) << N("s3fm", 5, 2);
    f << N("water2", 5, 1) << N("vv", 5, 2);
    f << N("cbij", 6, 3) << series(QStringLiteral("cbij"), 2, 4, 6, 3);
    f << series(QStringLiteral("adq"), 1, 9, 6, 3, true) << series(QStringLiteral("mult"), 1, 9, 7, 2, true);
    f << N("yj", 1) << C("vol_wtname", 10) << N("sv", 7, 2);
    return {TableDef(QStringLiteral("MDATA"), f), {}};
}

// A rule table: series, maximum aggregate size and the strength band, then its values.
TableSpec rule(const QString &name, QList<FieldDef> values)
{
    QList<FieldDef> f{C("msx", 3), N("size", 3), N("ihgd", 5, 1), N("mhgd", 5, 1)};
    f << values;
    return {TableDef(name, f), {}};
}

// The tables of slots 63 to 69 that no step of this system reads: their columns beyond
// the series come with the delivered data and are kept as they are.
TableSpec seriesOnly(const QString &name)
{
    return {TableDef(name, {C("msx", 3)}), {}};
}

// A new installation starts with series 001: its design conditions (volume mode, the plant's
// own values left empty) and one row per rule table with the editors' start values.
QVariantMap startRule(QVariantMap values)
{
    values.insert("msx", "001");
    values.insert("size", 25);
    values.insert("ihgd", 0);
    values.insert("mhgd", 50);
    return values;
}

TableSpec seeded(TableSpec spec, const QVariantMap &row)
{
    spec.seedRows << row;
    return spec;
}

QList<TableSpec> mixTables()
{
    QList<TableSpec> list = plainMixTables();
    const QHash<QString, QVariantMap> start{
        {"MDATA", {{"msx", "001"}, {"yj", 1}, {"vol_wtname", "체적비율"}}},
        {"MIXDATA", startRule({{"pwc", 55}, {"pfm", 2.80}, {"psa", 50}, {"pwa", 155}, {"psl", 80}, {"par", 4.0},
                               {"ssj", 0}, {"ss", 1.2}, {"air1", 1}, {"air", 3}, {"mfm", 6}, {"mul", 1},
                               {"jan", 1}, {"nc1", 5}, {"nc", 0}, {"sc1", 5}, {"sc", 5}})},
        {"DEWCIP", startRule({{"aa", 0.34}, {"bb", 0.61}, {"cc", 32}})},
        {"TEWCIP", startRule({{"aa", -7.4}, {"bb", 16.2}})},
        {"BDGS", startRule({{"hjgs", 1.15}, {"hvgs", 3}})},
        {"DEAIRON", startRule({{"aa", 4.5}, {"bb", 4}})},
        {"FLY", startRule({})},
        {"DESLW2", startRule({})},
        {"TESLW2", startRule({})},
        {"TEAIRON", startRule({})},
    };
    for (TableSpec &spec : list) {
        const auto it = start.find(spec.def.name);
        if (it != start.end())
            spec = seeded(spec, *it);
    }
    return list;
}

QList<TableSpec> plainMixTables()
{
    return {
        mdesign(),
        rule(QStringLiteral("DEWCIP"), {N("aa", 7, 3), N("bb", 7, 3), N("cc", 6, 1), N("gun", 1)}),
        rule(QStringLiteral("TEWCIP"), {N("aa", 8, 3), N("bb", 8, 3), N("tom", 1)}),
        rule(QStringLiteral("BDGS"), {N("hjgs", 6, 3), N("hvgs", 6, 2)}),
        mdata(),
        rule(QStringLiteral("MIXDATA"),
             {N("pwc", 7, 2), N("pfm", 7, 2), N("psa", 7, 2), N("pwa", 7, 2), N("psl", 7, 2), N("par", 7, 2),
              N("mfm", 7, 2), N("ssj", 7, 2), N("ss", 7, 2), N("air1", 7, 2), N("air", 7, 2), N("mul", 7, 2),
              N("jan", 7, 2), N("nc1", 7, 2), N("nc", 7, 2), N("sc1", 7, 2), N("sc", 7, 2), N("kc1", 7, 2),
              N("kc", 7, 2)}),
        rule(QStringLiteral("FLY"), {N("flyc2", 5, 1), N("flyc3", 5, 1), N("flyc4", 5, 1)}),
        rule(QStringLiteral("TESLW2"), {N("aa", 5, 1), N("bb", 5, 1), N("cc", 5, 1), N("dd", 5, 1)}),
        rule(QStringLiteral("DEAIRON"), {N("aa", 5, 2), N("bb", 5, 2)}),
        rule(QStringLiteral("TEAIRON"), {N("aa", 5, 1)}),
        rule(QStringLiteral("DESLW2"), {N("aa", 5, 1)}),
        {TableDef(QStringLiteral("WCSA"), {C("msx", 3), N("slsa", 7, 3), N("wc1", 7, 2), N("sa1", 7, 2),
                                           N("wa1", 7, 2), N("wc2", 7, 2), N("sa2", 7, 2), N("wa2", 7, 2)}),
         {}},
        rule(QStringLiteral("WCWA"), {N("aa", 7, 2)}),
        seriesOnly(QStringLiteral("MDAT")),
        seriesOnly(QStringLiteral("BCH")),
        seriesOnly(QStringLiteral("GSA")),
        seriesOnly(QStringLiteral("GW")),
        seriesOnly(QStringLiteral("FLY_M1")),
        seriesOnly(QStringLiteral("HGESU")),
        seriesOnly(QStringLiteral("MDES")),
    };
}

TableSpec specimenRegister()
{
    QList<FieldDef> f{C("docuno", 10), D("cdate"), D("tdate"), D("cdate7"), D("cdate28"), C("saho", 40),
                      C("hyun", 40), C("msx", 3), N("sno", 4), C("type", 20), C("lot", 10), N("clube", 7, 2),
                      N("lube", 6, 2), C("cno", 10), C("name", 20), C("time", 5), N("slump", 5, 1),
                      N("cair", 4, 1), N("yum", 6, 3), N("condo", 5, 1), N("aondo", 5, 1), N("sinum", 3),
                      C("cman", 20), C("posi1", 40), C("remk", 60)};
    f << series(QStringLiteral("str7"), 1, 3, 6, 1) << series(QStringLiteral("str28"), 1, 3, 6, 1);
    f << N("str28", 6, 1) << C("posi", 60) << C("법인코드", 10);
    return {TableDef(QStringLiteral("공시체대장"), f), {}};
}

// A grading-curve table starts with one row per sieve, largest first, sizes in mm.
TableSpec curve(const QString &name, const QList<double> &sieves)
{
    TableSpec spec{TableDef(name, {N("체크기", 6, 2), N("상한", 5, 1), N("하한", 5, 1), N("통과율", 5, 1), M("gen1")}),
                   {}};
    for (double size : sieves)
        spec.seedRows << QVariantMap{{"체크기", size}};
    return spec;
}

// A chart table holds its chart's data in gen1 of its first row.
TableSpec chart(const QString &name)
{
    return {TableDef(name, {M("gen1")}), {QVariantMap{}}};
}

}  // namespace

QList<TableSpec> databaseTables(const QString &database)
{
    if (database.compare(kMasterDb, Qt::CaseInsensitive) == 0)
        return {gorae(), man(), jong(), sanji(), lControl(), pp()};
    if (database.compare(kPrintDb, Qt::CaseInsensitive) == 0)
        return {seo()};
    if (database.compare(kMixDb, Qt::CaseInsensitive) == 0)
        return mixTables();
    if (database.compare(kShippingDb, Qt::CaseInsensitive) == 0)
        return {specimenRegister()};
    return {};
}

store::Order documentOrder(const QString &table)
{
    return store::Order::byFields({QStringLiteral("docuno")}, true, QStringLiteral("idx_") + table);
}

store::TableDef withDocumentOrder(store::TableDef def)
{
    const store::Order order = documentOrder(def.name);
    if (!def.field(u"docuno") || def.order(order.name))
        return def;
    for (const store::Order &o : def.orders) {
        if (o.keys == order.keys)
            return def;
    }
    def.orders << order;
    return def;
}

QList<TableSpec> chartTemplates()
{
    return {
        curve(QStringLiteral("GR_CURVE"), {50, 40, 25, 20, 13, 10, 5, 2.5, 1.25}),
        curve(QStringLiteral("SA_CURVE"), {10, 5, 2.5, 1.25, 0.6, 0.3, 0.15}),
        chart(QStringLiteral("XRGRAPH")),
        chart(QStringLiteral("xrgraph1")),
        chart(QStringLiteral("RGRAPH")),
        chart(QStringLiteral("slGRAPH")),
        // the moisture calibration's chart of the document last recomputed
        {TableDef(QStringLiteral("PYOCHK1"), {C("docuno", 10), M("gen1"), M("gen2")}), {QVariantMap{}}},
        // the control chart's work copy: g is the specification text of the chart rows, and
        // the charted values keep their 2 decimals (106.25 % of the nominal strength)
        {TableDef(QStringLiteral("im_xbar"), {N("no", 4), C("docuno", 10), D("tdate"), C("g", 20),
                                               N("ss281", 8, 2), N("ss282", 8, 2), N("ss283", 8, 2),
                                               N("xxave", 8, 2), N("rr", 8, 2)}),
         {}},
    };
}

const TableSpec *tableSpec(QStringView table)
{
    static const QList<TableSpec> all = [] {
        QList<TableSpec> list;
        for (const QString &db : {kMasterDb, kPrintDb, kMixDb, kShippingDb})
            list << databaseTables(db);
        list << chartTemplates();
        return list;
    }();
    for (const TableSpec &spec : all) {
        if (spec.def.name.compare(table, Qt::CaseInsensitive) == 0)
            return &spec;
    }
    return nullptr;
}

QStringList mixSlotTables()
{
    QStringList names;
    for (const TableSpec &spec : mixTables())
        names << spec.def.name;
    return names;
}

QString columnMapField(QStringView column)
{
    const QString upper = column.toString().toUpper();
    if (upper == QLatin1String("SAND") || upper == QLatin1String("SAND2") || upper == QLatin1String("SAND3")
        || upper.contains(QLatin1String("ADM")) || upper.contains(QLatin1String("CEMENT"))
        || upper.contains(QLatin1String("WATER")))
        return upper;
    static const char *const gravels[4] = {"G25", "G40", "G19", "G13"};
    for (int i = 0; i < 4; ++i) {
        if (upper == QLatin1String(gravels[i]))
            return QStringLiteral("g%1").arg(i + 1);
    }
    return {};
}

}  // namespace vmz::tables
