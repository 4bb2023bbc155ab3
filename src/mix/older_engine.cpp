/*
 * Works out a concrete mix step by step, from base water and sand ratio through W/C, binders and
 * admixtures to the sand and gravel masses. Both public functions go into run, where a null
 * settings pointer means gaesan11 and a set one gaesan2, so a change to a shared step reaches
 * both. Rule rows that a look-up adds go into a local copy of the tables and are listed in the
 * result for the caller to store. Results collect as name and value pairs. The steps must keep
 * their order, because later ones use figures already rounded by earlier ones.
 */
#include "mix/older_engine.h"

#include <QtMath>

#include <cmath>

namespace vmz::mix {

// The enum value is the index into the array, without a range check, so the names must stay in the
// order of SeriesTable. The same names tie an enum value to its slot when the copies are written
// back.
QString seriesTableName(SeriesTable table)
{
    static const char *const names[] = {"MIXDATA", "BDGS",   "FLY",     "DEWCIP",  "TEWCIP",
                                        "DESLW2",  "TESLW2", "DEAIRON", "TEAIRON", "WCSA"};
    return QString::fromLatin1(names[int(table)]);
}

namespace {

// Removes binary noise by writing the number with 15 significant digits and reading it back: 0.1 +
// 0.2 comes out as 0.3. A negative zero becomes plain 0, so no "-0" reaches a text or a stored
// value.
double clean(double v)
{
    const double c = QString::number(v, 'g', 15).toDouble();
    return c == 0.0 ? 0.0 : c;
}

// The zero result lets the calculation run on when a rule row or a density is blank; without it an
// infinity or NaN would spread into the later sums.
double quotient(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

OlderResult run(const OlderInput &in, const PromptedSettings *prompted)
{
    OlderResult out;
    MixResult &r = out.result;
    // A copy, because look appends fallback rows to it while the caller's input is const.
    std::map<SeriesTable, QList<QVariantMap>> tables = in.tables;
    const double size = seriesNumber(in.ggm);
    const double hc = in.hc, slump = in.sslmp;
    // Setting a name again overwrites its value in place, so a number appears once and keeps its
    // first position. The text helper below appends without that check, so its names must be used
    // once.
    auto num = [&r](const QString &name, double value) {
        for (auto &entry : r.values)
            if (entry.first == name) {
                entry.second = clean(value);
                return;
            }
        r.values.emplace_back(name, QVariant(clean(value)));
    };
    auto text = [&r](const QString &name, const QString &value) { r.values.emplace_back(name, QVariant(value)); };
    // Does nothing for gaesan11 or when the caller gave no callback, so steps may call it without
    // testing the mode.
    auto prompt = [&](const QString &line) {
        if (prompted && prompted->prompt)
            prompted->prompt(line);
    };
    auto missing = [&](const QString &words) {
        prompt(QStringLiteral(" ") + in.ggm + QStringLiteral("골재-강도") + numberText(hc, 3, 0) + QStringLiteral("의 ")
               + words + QStringLiteral("을 확인 하싶시요 "));
    };
    // A band look-up that keeps the fallback row in the table for the next look-up.
    auto look = [&](SeriesTable table) {
        QList<QVariantMap> &rows = tables[table];
        BandLookup found = bandLookup(rows, in.ggm, hc);
        if (found.added) {
            rows << *found.added;
            out.addedRows.emplace_back(table, *found.added);
        }
        return found;
    };
    // The formula flags gun and tom belong to the whole table and are read from its first record,
    // not from the band that fits the strength. An empty table reads as 0, meaning the formula is
    // off.
    auto firstRow = [&](SeriesTable table, const char *field) {
        const QList<QVariantMap> &rows = tables[table];
        return rows.isEmpty() ? 0.0 : rows.first().value(QString::fromLatin1(field)).toDouble();
    };

    // 1. Base values and rates.
    const BandLookup md = look(SeriesTable::Mixdata);
    if (md.missed)
        prompt(QStringLiteral(" [S/A,물]에서") + in.ggm + QStringLiteral("골재-강도") + numberText(hc, 3, 0)
               + QStringLiteral("의 DATA입력를 확인 하싶시요 "));
    const double ppwc = md["pwc"], ppfm = md["pfm"], ppsl = md["psl"], sssj = md["ssj"], sss = md["ss"],
                 mmfm = md["mfm"], aair1 = md["air1"], aair = md["air"], mmul = md["mul"], jjan = md["jan"],
                 nnc1 = md["nc1"], nnc = md["nc"], ssc1 = md["sc1"], ssc = md["sc"], kkc1 = md["kc1"], kkc = md["kc"];
    const double ppsa = md["psa"];
    // In gaesan2 the caller's figure is the base for the corrections, while ppsa still reports the
    // table's own value. For water, ppwa and pwa both report the base in use.
    const double psa = prompted ? prompted->baseSandRatio : md["psa"];
    const double pwa = prompted ? prompted->baseWater : md["pwa"];
    num("ppwc", ppwc);
    num("ppfm", ppfm);
    num("ppsl", ppsl);
    num("sssj", sssj);
    num("sss", sss);
    num("mmfm", mmfm);
    num("aair1", aair1);
    num("aair", aair);
    num("mmul", mmul);
    num("jjan", jjan);
    num("nnc1", nnc1);
    num("nnc", nnc);
    num("ssc1", ssc1);
    num("ssc", ssc);
    num("kkc1", kkc1);
    num("kkc", kkc);
    num("ppsa", ppsa);
    num("psa", psa);
    num("ppwa", pwa);
    num("pwa", pwa);

    // 2. The premium value, read as the standard deviation.
    const BandLookup bd = look(SeriesTable::Bdgs);
    if (bd.missed)
        missing(QStringLiteral("할증계수입력"));
    const double hjs = bd["hjgs"];
    num("hjs", hjs);

    // 3. Binder shares.
    const BandLookup fl = look(SeriesTable::Fly);
    if (fl.missed)
        missing(QStringLiteral("C2,C3사용량"));
    const double hhsy1 = fl["flyc2"], hhsy2 = fl["flyc3"], hhsy3 = fl["flyc4"];
    num("hhsy1", hhsy1);
    num("hhsy2", hhsy2);
    num("hhsy3", hhsy3);

    // 4, 5. Formulas.
    double ggun = firstRow(SeriesTable::Dewcip, "gun");
    double bbmo = 0, bbja = 0, kkgd1 = 0;
    if (ggun == 1) {
        const BandLookup dw = look(SeriesTable::Dewcip);
        bbmo = dw["aa"];
        bbja = dw["bb"];
        kkgd1 = dw["cc"];
    }
    const double ttom = firstRow(SeriesTable::Tewcip, "tom");
    double bunja = 0, bunmo = 0;
    if (ttom == 1) {
        const BandLookup tw = look(SeriesTable::Tewcip);
        bunja = tw["aa"];
        bunmo = tw["bb"];
    }
    // 6. Formula fallback.
    if ((ggun == 0 && ttom == 0) || (bunja == 0 && bunmo == 0 && bbmo == 0 && bbja == 0 && kkgd1 == 0)) {
        if (prompted)
            missing(QStringLiteral("W/C비 공식"));
        else
            out.formulaSwitched = true;
        ggun = 1;
        const BandLookup dw = look(SeriesTable::Dewcip);
        // Each coefficient is replaced on its own, so a non-zero one in the row survives. A row
        // with aa 0.4 and bb and cc 0 gives 0.4, 0.61 and 320.
        bbmo = dw["aa"] == 0 ? 0.34 : dw["aa"];
        bbja = dw["bb"] == 0 ? 0.61 : dw["bb"];
        kkgd1 = dw["cc"] == 0 ? 320 : dw["cc"];
    }
    num("ggun", ggun);
    num("bbmo", bbmo);
    num("bbja", bbja);
    num("kkgd1", kkgd1);
    num("ttom", ttom);
    num("bunja", bunja);
    num("bbjat", bunja);
    num("bunmo", bunmo);
    num("bbmot", bunmo);

    // 7. Slump addition.
    const BandLookup ds = look(SeriesTable::Deslw2);
    if (ds.missed)
        missing(QStringLiteral("SLUMP보정"));
    const double sso = ds["aa"];
    num("sso", sso);

    // 8. Gravel split.
    const BandLookup ts = look(SeriesTable::Teslw2);
    if (ts.missed)
        missing(QStringLiteral("G1,G2,G3,G4 사용량"));
    // The row holds percentages and the gravel step needs fractions, so 60 becomes 0.6.
    const std::array<double, 4> ccsy{clean(ts["aa"] / 100), clean(ts["bb"] / 100), clean(ts["cc"] / 100),
                                     clean(ts["dd"] / 100)};
    for (int k = 0; k < 4; ++k)
        num(QStringLiteral("ccsy%1").arg(k + 1), ccsy[size_t(k)]);

    // 9. Air.
    const BandLookup da = look(SeriesTable::Deairon);
    if (da.missed)
        missing(QStringLiteral("공기량 보정"));
    const double vvv = da["bb"];
    // The size ranges exclude each other, so at most one of the three values is non-zero. For size
    // 25, aair25 takes aa, the other two are 0 and band is aa.
    const double aair19 = size <= 20 ? da["aa"] : 0, aair25 = size > 20 && size < 40 ? da["aa"] : 0,
                 aair40 = size >= 40 ? da["aa"] : 0;
    const double band = size == 25 ? aair25 : size == 40 ? aair40 : aair19;
    num("vvv", vvv);
    num("aair19", aair19);
    num("aair25", aair25);
    num("aair40", aair40);

    // 10. Temperature.
    const BandLookup te = look(SeriesTable::Teairon);
    if (te.missed)
        missing(QStringLiteral("온도보정"));
    const double aaod = te["aa"];
    num("aaod", aaod);

    // 11. Required strength.
    const double str13 = round15(hc + 1.34 * hjs + aaod, 1), str14 = round15((hc - 3.5) + 2.33 * hjs + aaod, 1);
    const double bgado = std::max(str13, str14);
    num("str13", str13);
    num("str14", str14);
    num("bgado", bgado);

    // 12. W/C: with both formulas in use the civil one holds.
    double gwcp = 0, twcp = 0, wcp = 0;
    if (ggun == 1) {
        // W/C in percent is bb / (F / K + aa) × 100. With the fallback coefficients and a required
        // strength of 320 that is 0.61 / (1 + 0.34) × 100, rounded to 45.5.
        gwcp = round15(quotient(bbja, quotient(bgado, kkgd1) + bbmo) * 100, 1);
        wcp = gwcp;
    }
    if (ttom == 1) {
        twcp = round15(quotient(bunmo, bgado + bunja) * 100, 1);
        // Cleared so that the published gwcp and twcp do not both claim to be the ratio in use.
        gwcp = 0;
        wcp = twcp;
    }
    num("gwcp", gwcp);
    num("twcp", twcp);
    num("wcp", wcp);
    num("wc", wcp);

    // 13. W/C-dependent data.
    double wwc1 = 0, ssa1 = 0, wwa1 = 0, wwc2 = 0, ssa2 = 0, wwa2 = 0, slsa1 = 0, sslsa = 0;
    if (!prompted) {
        // Only the first WCSA record counts; there is no band look-up and no fallback row. An
        // empty table leaves the terms at 0, and the later quotients then add nothing.
        const QList<QVariantMap> &wcsa = tables[SeriesTable::Wcsa];
        if (!wcsa.isEmpty()) {
            const QVariantMap &w = wcsa.first();
            wwc1 = w.value(QStringLiteral("wc1")).toDouble();
            ssa1 = w.value(QStringLiteral("sa1")).toDouble();
            wwa1 = w.value(QStringLiteral("wa1")).toDouble();
            wwc2 = w.value(QStringLiteral("wc2")).toDouble();
            ssa2 = w.value(QStringLiteral("sa2")).toDouble();
            wwa2 = w.value(QStringLiteral("wa2")).toDouble();
            slsa1 = w.value(QStringLiteral("slsa")).toDouble();
        }
        sslsa = clean((slump + sso - ppsl) * slsa1);
        for (const auto &[name, value] : {std::pair{"wwc1", wwc1}, {"ssa1", ssa1}, {"wwa1", wwa1}, {"wwc2", wwc2},
                                          {"ssa2", ssa2}, {"wwa2", wwa2}, {"slsa1", slsa1}, {"sslsa", sslsa}})
            num(QString::fromLatin1(name), value);
    }

    // 14. Sand ratio.
    const double safm = round15((in.series.ssfm - ppfm) / 0.1 * mmfm, 1);
    // The distance in W/C is counted in steps of 5: 45 against a base of 55 with mmul 1 gives
    // -2.0.
    const double sawc = round15((wcp - ppwc) / 5 * mmul, 1);
    const double saar = round15(-aair1 * band, prompted ? 1 : 2);
    // Slump enters the sand ratio by one path in each mode: sasl here for gaesan2, sslsa for
    // gaesan11. The other is 0, so the sum below can hold both without counting slump twice.
    const double sasl = prompted ? round15((slump + sso - ppsl) * sssj, 1) : 0;
    const double sagi = clean(nnc1 + kkc1 + ssc1);
    const double pysa = round15(psa + sasl + sawc + safm + saar + sagi + sslsa, 1);
    num("safm", safm);
    num("sawc", sawc);
    num("prsair", band);
    num("saar", saar);
    num("sasl", sasl);
    num("sagi", sagi);
    text("smp", numberText(sasl, 6, 1));
    text("wpc", numberText(sawc, 6, 1));
    text("fmj", numberText(safm, 6, 1));
    text("sar", numberText(saar, 6, 1));
    text("dnnc1", numberText(nnc1, 5, 1));
    text("dssc1", numberText(ssc1, 5, 1));
    text("dkkc1", numberText(kkc1, 5, 1));
    num("pysa", pysa);
    num("dds1", pysa);

    // 15. Unit water.
    const double wasl = round15((slump + sso - ppsl) * sss / 100 * pwa, 1);
    const double waar = round15(-band * aair / 100 * pwa, 1);
    const double wagi = clean(nnc + kkc + ssc);
    // Turns the change in sand ratio into water at wwa per ssa points, with the pair of rates
    // chosen by the W/C. At or above wwc1, with wwa1 3 and ssa1 1, a sand ratio 2 points over the
    // base adds 6. The variant uses wasa below instead, so only one of the two terms can be
    // non-zero.
    const double wc_wa = prompted ? 0 : wcp >= wwc1 ? quotient(wwa1 * (pysa - psa), ssa1) : quotient(wwa2 * (psa - pysa), ssa2);
    const double wasa = prompted ? round15((pysa - psa) * jjan, 1) : 0;
    // Rounded to a whole number here; binders, aggregate volume and unit mass all start from this
    // rounded figure.
    const double pywa = round15(pwa + wasl + waar + wasa + wagi + wc_wa, 0);
    // ww2 is the percentage drawn from the second water. The first water is published as the
    // remainder, so the two always add up to pywa.
    const double pywa2 = round15(pywa * in.series.ww2 / 100, 0);
    num("wasl", wasl);
    num("prwair", band);
    num("waar", waar);
    num("wagi", wagi);
    if (!prompted)
        num("wc_wa", wc_wa);
    num("wasa", wasa);
    num("pywa", pywa);
    num("ddc1", pywa);
    num("pywa2", pywa2);
    num("pywa1", pywa - pywa2);
    text("wsa", numberText(wasa, 7, 1));
    text("war", numberText(waar, 7, 1));
    text("wsmp", numberText(wasl, 7, 1));
    text("dnnc", numberText(nnc, 5, 1));
    text("dssc", numberText(ssc, 5, 1));
    text("dkkc", numberText(kkc, 5, 1));
    num("prsa", psa + safm + sasl + sawc + saar + nnc1 + kkc1 + ssc1);
    num("prwa", pwa + wasl + waar + wasa + nnc + kkc + ssc + wc_wa);

    // 16. Binders.
    const double tcem = round15(quotient(pywa, wcp) * 100, 0);
    // For a total of 345 and a share of 15 percent, 51.75 becomes 52 in gaesan11 and 51 in
    // gaesan2. The product is cleaned before it is cut, because noise just below a whole number
    // would otherwise lose a full unit.
    const auto share = [&](double percent) {
        return prompted ? std::trunc(clean(tcem * percent / 100)) : round15(tcem * percent / 100, 0);
    };
    const double fly = share(hhsy1), fly2 = share(hhsy2), fly3 = share(hhsy3);
    // Cement is the remainder rather than a rounded share, so the four binders sum exactly to
    // tcem.
    const double cem = tcem - fly - fly2 - fly3;
    num("tcem", tcem);
    num("fly", fly);
    num("fly2", fly2);
    num("fly3", fly3);
    num("cem", cem);

    // 17, 18. Admixtures and batch water.
    static const char *const weighed[10] = {"admp", "admj", "aemc", "aemk", "aemk1", "aemk2", "aemk3", "aemk4", "aemk5", "aemk6"};
    static const char *const pure[10] = {"ap", "aj", "ac", "ak", "ak1", "ak2", "ak3", "ak4", "ak5", "ak6"};
    std::array<double, 10> quantities{};
    double deduction = 0;
    for (int i = 0; i < 10; ++i) {
        const double dose = in.series.aadq[size_t(i)], mult = in.series.mmult[size_t(i)];
        // The dose is a percentage of the total binder and mult scales it to the weighed quantity.
        // At 350, dose 1 and mult 2 the weighed amount is 7 and the pure one 3.5. A mult of 1
        // deducts no water, and a mult of 0 makes both the quantity and its deduction 0.
        quantities[size_t(i)] = round15(tcem * dose / 100 * mult, 2);
        deduction += quantities[size_t(i)] * (mult - 1);
        num(QString::fromLatin1(weighed[i]), quantities[size_t(i)]);
        num(QString::fromLatin1(pure[i]), round15(tcem * dose / 100, 2));
        num(QStringLiteral("amul%1").arg(i + 1), dose);
    }
    const double bowat = clean(pywa - deduction);
    const double bowat2 = round15(bowat * in.series.ww2 / 100, 0);
    num("bowat", bowat);
    num("bowat1", bowat - bowat2);
    num("bowat2", bowat2);

    // 19. Densities and binder volumes.
    double ssbiju = in.series.ssbiju;
    std::array<double, 4> ccbij = in.series.ccbij;
    // Defaults go into local copies, so the caller's conditions stay as they were. Only the sand
    // and the first binder get one; another binder with density 0 takes up no volume.
    if (ssbiju == 0) {
        ssbiju = 2.65;
        prompt(QStringLiteral(" 모래합성밀도이 없습니다. 확인하고 필요하면 계산을 다시 하십시오!!!"));
    }
    if (ccbij[0] == 0) {
        ccbij[0] = 3.15;
        prompt(QStringLiteral(" 시멘트밀도이 없습니다. 확인하고 필요하면 계산을 다시 하십시오!!!"));
    }
    num("ssbiju", ssbiju);
    num("ccbij", ccbij[0]);
    const std::array<double, 4> binders{cem, fly, fly2, fly3};
    std::array<double, 4> cv{};
    for (size_t k = 0; k < 4; ++k) {
        cv[k] = quotient(binders[k], ccbij[k]);
        num(QStringLiteral("cv%1").arg(k + 1), cv[k]);
        if (!prompted)
            text(QStringLiteral("ccv%1").arg(k + 1), ccbij[k] == 0 ? numberText(0, 9, 0)
                                                                   : numberText(binders[k], 4, 0) + QLatin1Char('/')
                                                                         + numberText(ccbij[k], 4, 2));
    }

    // 20, 21. Aggregate volume and sands.
    const double volume = clean(1000 - vvv * 10 - pywa - cv[0] - cv[1] - cv[2] - cv[3]);
    const double tsand = round15(volume * pysa * ssbiju / 100, 3);
    num(QStringLiteral("골재체적"), volume);
    num("ts", tsand);
    std::array<double, 3> sands{};
    for (size_t k = 0; k < 3; ++k) {
        sands[k] = clean(tsand * in.series.sspro[k] / 100);
        num(QStringLiteral("s%1").arg(k + 1), sands[k]);
    }

    // 22. Gravels, by the kind of the mix's size.
    const double tg = clean(volume * (100 - pysa));
    num("tg", tg);
    int kind = -1;
    // The loop stops at the first kind whose size equals the mix's, so with duplicate sizes the
    // lower kind supplies the density.
    for (int k = 0; k < 4 && kind < 0; ++k)
        if (in.ggjong[size_t(k)] == size)
            kind = k;
    if (kind < 0) {
        prompt(in.ggm + QStringLiteral(" mm 에 대한 밀도이 없습니다. 확인하고 필요하면 계산을 다시 하십시오!!!"));
        // The values set so far are still returned for publishing, but gravels, unit mass,
        // specification text and mix row are not. Callers must test gravelMatched before they use
        // those.
        return out;
    }
    out.gravelMatched = true;
    const double g = round15(tg * in.ggbiju[size_t(kind)] / 100, 0);
    num("g", g);
    num("gbiju", in.ggbiju[size_t(kind)]);
    for (size_t k = 0; k < 4; ++k) {
        // Each gravel is rounded by itself, so their sum can differ from g: 995 split 33.3, 33.3
        // and 33.4 percent gives 331, 331 and 332, together 994.
        r.gravels[k] = round15(g * ccsy[k], 0);
        num(QStringLiteral("g%1").arg(k + 1), r.gravels[k]);
    }

    // 23. Unit mass.
    const auto &gr = r.gravels;
    // Water enters as pywa, before the admixture deduction, and the admixture quantities are not
    // added.
    const double utw1 = clean(sands[0] + sands[1] + sands[2] + gr[0] + gr[1] + gr[2] + gr[3] + cem + fly + fly2 + fly3 + pywa);
    num("utw1", utw1);

    // 24. Specification text.
    QString ttype;
    // Size, strength and slump are joined by hyphens, the order in which conType splits them. The
    // variant writes two decimals when the series number is 0. Taking the right end of the padded
    // slump gives that part a fixed width.
    if (prompted && seriesNumber(in.msx) == 0)
        ttype = in.ggm + u'-' + numberText(hc, 4, 2) + u'-' + (QStringLiteral("00") + numberText(slump, 4, 2)).right(4);
    else
        ttype = in.ggm + u'-' + numberText(hc, 3, 0) + u'-' + (QStringLiteral("00") + numberText(slump, 2, 0)).right(2);
    text("ttype", ttype);

    // 25. The specified-mix row.
    if (!prompted) {
        // The names are column names of the mix table, and runGaesan11 skips those the table
        // lacks. The two waters add up to bowat.
        auto &row = r.mixRow;
        for (size_t k = 0; k < 4; ++k)
            row.emplace_back(QStringLiteral("gol%1").arg(k + 1), gr[k]);
        row.emplace_back("sand", sands[0]);
        row.emplace_back("sand2", sands[1]);
        row.emplace_back("sand3", sands[2]);
        row.emplace_back("cement", cem);
        row.emplace_back("cement2", fly);
        row.emplace_back("cement3", fly2);
        row.emplace_back("cement4", fly3);
        row.emplace_back("water", bowat - bowat2);
        row.emplace_back("water2", bowat2);
        static const char *const adm[10] = {"adm", "adm1", "adm2", "adm3", "adm4", "adm5", "adm6", "adm7", "adm8", "adm9"};
        for (size_t i = 0; i < 10; ++i)
            row.emplace_back(QString::fromLatin1(adm[i]), quantities[i]);
        row.emplace_back("utw", utw1);
        row.emplace_back("hhsy", hhsy1);
        row.emplace_back("sa", pysa);
        row.emplace_back("psa", ppsa);
        row.emplace_back("wc", wcp);
        row.emplace_back("bdgs", hjs);
        // The mmult columns receive the doses from aadq, as amul1 to amul10 do, not the
        // multipliers.
        row.emplace_back("mmult", in.series.aadq[0]);
        for (size_t i = 1; i < 10; ++i)
            row.emplace_back(QStringLiteral("mmult%1").arg(i), in.series.aadq[i]);
        row.emplace_back("type", ttype);
    }
    return out;
}

}  // namespace

OlderResult gaesan11(const OlderInput &in)
{
    return run(in, nullptr);
}

// The settings are passed by address and used only during the call, so the callback need not
// outlive it.
OlderResult gaesan2(const OlderInput &in, const PromptedSettings &settings)
{
    return run(in, &settings);
}

}  // namespace vmz::mix
