/*
 * Turns a mix result into the texts that explain it, formulas with their numbers filled in, plus
 * the plain values the report needs. basisCalc() goes through its sections in order, and later
 * ones reuse earlier results: the strength from section 2 enters the W/C line, and the rounded
 * binder volumes enter the aggregate lines. Binder and aggregate masses are copied from the engine
 * result, not worked out again. reportValues() then pairs the stored pieces with report names, and
 * basisNames() gets its list by running both on empty input.
 */
#include "mix/basis_calc.h"

#include <algorithm>

namespace vmz::mix {

namespace {

QString n(double value, int width, int decimals = 0)
{
    return numberText(value, width, decimals);
}

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// A quotient whose divisor is 0 counts as 0 (a missing density is no volume).
double quotient(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

}  // namespace

// Sizes are compared as exact numbers and the first match wins, so with two kinds of size 25 the
// lower-numbered one gives the density.
double gravelDensity(const QString &ggm, const std::array<double, 4> &ggjong, const std::array<double, 4> &ggbiju)
{
    const double size = seriesNumber(ggm);
    for (size_t k = 0; k < 4; ++k)
        if (ggjong[k] == size)
            return ggbiju[k];
    return ggbiju[0];
}

QString MixBasis::result(const QString &name) const
{
    for (const auto &entry : results)
        if (entry.first == name)
            return entry.second;
    return {};
}

MixBasis basisCalc(const MixResult &r, const BasisInput &in)
{
    MixBasis b;
    const SeriesConditions &sc = in.series;
    const double hc = in.hc, slump = in.sslmp;
    const double size = seriesNumber(in.ggm);
    const double vvv = r.num("vvv"), kkgd1 = r.num("kkgd1"), aaod = r.num("aaod"), hhvgs = r.num("hhvgs"),
                 hjs = r.num("hjs");
    // The result's own cement and sand densities win over those of the series conditions. The
    // choice made here runs through the conditions, the binder volumes and the sand lines.
    const double ccbij = r.has("ccbij") ? r.num("ccbij") : sc.ccbij[0];
    const double ssbiju = r.has("ssbiju") ? r.num("ssbiju") : sc.ssbiju;

    // 1. Design conditions.
    b.ggbiju = gravelDensity(in.ggm, in.ggjong, in.ggbiju);
    b.conditions = {n(vvv, 3, 1), n(hc, 3), n(kkgd1, 5, 1), n(ccbij, 4, 2), n(ssbiju, 4, 2), n(b.ggbiju, 4, 2),
                    n(sc.ssfm, 4, 2)};

    // 2. Required strength.
    const QString fck = n(hc, 4, 1), s = n(hhvgs, 4, 2), od = n(aaod, 4, 1);
    if (hhvgs > 0) {
        // With hc 24, hhvgs 2, aaod 0 and the default factors, ss1 is 24 + 2.68 = 26.68, written
        // 26.7, and ss2 is 20.5 + 4.66 = 25.16, written 25.2.
        b.ss1 = n(hc + hhvgs * in.ft1 + aaod, 5, 1);
        b.ss2 = n((hc - in.ft2) + hhvgs * in.ft3 + aaod, 5, 1);
        // The maximum is taken from the rounded texts, not the raw sums, so bgado equals the
        // printed figure, 26.7 in that example. A text that overflowed to asterisks reads as 0.
        b.bgado = std::max(b.ss1.trimmed().toDouble(), b.ss2.trimmed().toDouble());
        b.ms = n(b.bgado, 5, 1);
        b.strengthLines = {
            QStringLiteral("배합강도 Fcr=Fck+1.34s+온도보정 =") + fck + QStringLiteral("+1.34x") + s + "+" + od + "="
                + b.ss1 + QStringLiteral("MPa"),
            QStringLiteral("         Fcr=(Fck-3.5)+2.33s+온도보정 = (") + fck + QStringLiteral("-3.5)+2.33x") + s
                + "+" + od + "=" + b.ss2 + QStringLiteral("MPa"),
            QStringLiteral("         배합강도결정 위 값중 큰값 적용:Fcr =") + b.ms + QStringLiteral("MPa ")};
        const QString f1 = n(in.ft1, 4, 2), f2 = n(in.ft2, 3, 1), f3 = n(in.ft3, 4, 2);
        b.kk = QStringLiteral("배합강도 Fcr=Fck+") + f1 + QStringLiteral("s+온도보정=") + fck + "+" + f1 + "x" + s + "+"
               + od + "=" + b.ss1 + QStringLiteral("MPa ");
        b.kk1 = QStringLiteral("Fcr=(Fck-") + f2 + ")+" + f3 + QStringLiteral("s+온도보정=(") + fck + "-" + f2 + ")+"
                + f3 + "x" + s + "+" + od + "=" + b.ss2 + QStringLiteral("MPa 배합강도:위값중 큰값적용 Fcr =")
                + b.ms + QStringLiteral("MPa ");
    } else {
        // Without a standard deviation the nominal strength is multiplied by a factor and
        // corrected: 24 x 1.15 + 0 = 27.6. ss1, ss2 and ms stay empty, and kk1 becomes three
        // blanks.
        b.bgado = round15(hjs * hc + aaod, 1);
        const QString tail = fck + QStringLiteral(" x") + n(hjs, 4, 2) + "+" + od + "=" + n(b.bgado, 5, 1)
                             + QStringLiteral("MPa ");
        b.strengthLines = {QStringLiteral("배합강도 Fcr=Fck x 할증계수+온도보정= ") + tail, QString(), QString()};
        b.kk = QStringLiteral("배합강도: Fcr=Fck x 할증계수+온도보정 = ") + tail;
        b.kk1 = blanks(3);
    }

    // 3. W/C; the bracket spells Fcr out as the required strength itself.
    const double wcp = r.num("wcp");
    // ggun picks the form of the W/C equation. Non-zero means bb / (Fcr/k + aa), where bbja is a
    // fraction printed as a percentage, so 0.61 shows as 61. Zero means a straight line in C/W
    // with the coefficients bbjat and bbmot.
    if (r.num("ggun") != 0) {
        const QString bb = n(r.num("bbja") * 100, 2), aa = n(r.num("bbmo"), 4, 2), fcr = n(b.bgado, 5, 1);
        b.wcLine = QStringLiteral("W/C=") + bb + QStringLiteral("/[Fcr/k+") + aa + "]=" + bb + "/[(" + fcr + ")/"
                   + n(kkgd1, 3) + "+" + aa + "]=" + n(wcp, 4, 1) + QStringLiteral(" %");
        b.kkk = QStringLiteral("W / C = ") + bb + QStringLiteral(" / [ Fcr/k + ") + aa + QStringLiteral(" ] = ") + bb
                + QStringLiteral(" / [ ( ") + fcr + QStringLiteral(" ) / ") + n(kkgd1, 5, 1) + QStringLiteral(" + ")
                + aa + QStringLiteral(" ] = ") + n(wcp, 4, 1) + QStringLiteral(" %");
    } else {
        const QString head = QStringLiteral("W/C= -") + n(r.num("bbjat"), 5, 1) + "+" + n(r.num("bbmot"), 5, 1);
        b.wcLine = head + QStringLiteral("x C/W  에서  W/C=");
        b.kkk = head + QStringLiteral("x C/W에서 W/C=") + n(wcp, 4, 1) + QStringLiteral(" %");
    }

    // 4. Slump.
    const double sso = r.num("sso"), ppsl = r.num("ppsl");
    // The allowance sso is added to the requested slump, 120 + 20 = 140 for example, and the slump
    // corrections of sand and water below print the same sum.
    b.slumpLine = QStringLiteral("S=So+s=") + n(slump, 4) + "+" + n(sso, 4) + "=" + n(slump + sso, 4)
                  + QStringLiteral(" mm");

    // 5. Sand ratio.
    const double airsa = size == 25 ? r.num("aair25") : size == 40 ? r.num("aair40") : r.num("aair19");
    // airsa, chosen just above, takes the aair19 value for sizes other than 25 and 40, so size 20
    // uses it too.
    const double prwair = r.num("prwair"), psa = r.num("psa"), pwa = r.num("pwa"), dds1 = r.num("dds1");
    const double saar = r.num("saar"), aair1 = r.num("aair1");
    const QString smp = r.text("smp"), wpc = r.text("wpc"), fmj = r.text("fmj");
    const QString wcpText = n(wcp, 4, 1), ppwc = n(r.num("ppwc"), 4, 1), mmul = n(r.num("mmul"), 4, 1);
    const QString fm = n(sc.ssfm, 4, 2), ppfm = n(r.num("ppfm"), 4, 2), mmfm = n(r.num("mmfm"), 5, 1);
    const QString sTotal = n(slump + sso, 4, 1), psl = n(ppsl, 4, 1), sssj = n(r.num("sssj"), 4, 1);
    // Row positions matter: reportValues() picks rows 1, 2, 3 and 7 by index for KKK1 to KKK4, so
    // a row inserted in the middle would shift the printed lines. smp, wpc and fmj arrive from the
    // engine as finished text and are not formatted again.
    b.sandRows = {
        BasisRow{QStringLiteral("굵은골재최대치수") + in.ggm + QStringLiteral("㎜ 일때의  S / A: %"), n(psa, 5, 1), {}},
        BasisRow{QStringLiteral("슬럼프(S)에 대한보정    (") + sTotal + " - " + psl + ") /10 x " + sssj + "%  ", smp,
                 "( " + sTotal + " - " + psl + ") /10 x " + sssj + "       %" + blanks(36) + smp + "   % "},
        BasisRow{QStringLiteral("W / C   에 대한 보정    (") + wcpText + " - " + ppwc + ") / 5 x " + mmul + " % ", wpc,
                 "( " + wcpText + " - " + ppwc + ") / 5 x " + mmul + "   %" + blanks(34) + wpc + "   % "},
        BasisRow{QStringLiteral("조립율(FM)에대한 보정   (") + fm + " - " + ppfm + ") /0.1x" + mmfm + " %", fmj,
                 "( " + fm + " - " + ppfm + ") / 0.1 x " + mmfm + "   %" + blanks(30) + fmj + "   % "},
        BasisRow{QStringLiteral("쇄석사용에 대한 보정    ( 3  ∼  5 ) % "), r.text("dnnc1"), {}},
        BasisRow{QStringLiteral("부순모래에 대한 보정    ( 2  ∼  3 ) % "), r.text("dssc1"), {}},
        BasisRow{QStringLiteral("WORKABILITY대한 보정    ( -  3 )     % "), r.text("dkkc1"), {}},
        BasisRow{QStringLiteral("공기량  1% 에 대한보정   ") + n(aair1, 4, 1) + " x " + n(airsa, 5, 2) + " % "
                     + blanks(18) + n(saar, 5, 1) + " % ",
                 n(saar, 5, 1),
                 "- " + n(aair1, 4, 2) + " x " + n(prwair, 5, 2) + "   %" + blanks(49) + n(saar, 5, 1) + "   %"}};

    // 6. Unit water.
    const double wasa = r.num("wasa"), waar = r.num("waar"), aair = r.num("aair");
    const QString wsmp = r.text("wsmp"), pwaText = n(pwa, 5, 1), sss = n(r.num("sss"), 4, 1);
    const QString jjan = n(r.num("jjan"), 4, 1), psaText = n(psa, 4, 1), ddsText = n(dds1, 4, 1);
    b.wc_wa = wasa;
    // The index is again the link to the report: rows 1, 3 and 5 become KKK5, KKK6 and KKK7.
    b.waterRows = {
        BasisRow{QStringLiteral("굵은 골재 최대치수에 따른  단위수량(Ww): ㎏/㎥"), pwaText, {}},
        BasisRow{QStringLiteral("슬럼프(S)에 대한보정    (") + n(slump + sso, 4) + "-" + n(ppsl, 4) + ")/10 x" + sss
                     + "% x" + pwaText + QStringLiteral(" ㎏ "),
                 wsmp,
                 "( " + n(slump + sso, 4) + " - " + n(ppsl, 4) + " )/10 x " + sss + " % x " + pwaText
                     + QStringLiteral(" ㎏") + blanks(24) + wsmp + QStringLiteral("  ㎏") + blanks(3)},
        BasisRow{QStringLiteral("쇄석 사용에   대한보정  ( 9  ∼  15 )  ㎏  "), r.text("dnnc"), {}},
        BasisRow{QStringLiteral("잔골재율 1%에 대한보정  (") + psaText + "-" + ddsText + ") x " + jjan
                     + QStringLiteral(" ㎏ "),
                 n(wasa, 5, 1),
                 "+/- ( " + psaText + " - " + ddsText + " ) x " + jjan + blanks(4) + QStringLiteral("㎏") + blanks(30)
                     + n(wasa, 5, 1) + QStringLiteral("  ㎏") + blanks(3)},
        BasisRow{QStringLiteral("부순 모래에  대한 보정  ( 6  ∼  9 )   ㎏  "), r.text("dssc"), {}},
        BasisRow{QStringLiteral("공기량  1% 에 대한보정  ") + n(airsa, 4, 1) + " x " + pwaText + "x" + n(aair, 4, 1)
                     + QStringLiteral("/100  ㎏ "),
                 n(waar, 5, 1),
                 "- " + n(prwair, 4, 1) + " x " + pwaText + " x " + n(aair, 4, 1) + " / 100" + blanks(6)
                     + QStringLiteral("㎏") + blanks(28) + n(waar, 5, 1) + QStringLiteral("  ㎏ ")}};

    // 7. Binders and aggregates.
    const double ddc1 = r.num("ddc1");
    const std::array<double, 4> binders{r.num("cem"), r.num("fly"), r.num("fly2"), r.num("fly3")};
    const std::array<double, 4> densities{ccbij, sc.ccbij[1], sc.ccbij[2], sc.ccbij[3]};
    // Mass in kg over density gives litres, rounded to whole ones: 300 / 3.15 = 95.2 is written as
    // 95. These rounded texts are what the volume sum below shows.
    for (size_t k = 0; k < 4; ++k)
        b.ccv[k] = n(quotient(binders[k], densities[k]), 3);
    const QString water = n(ddc1, 6);
    // wcp is a percentage, hence the factor 100: 175 / 50 x 100 = 350. With wcp 0, quotient()
    // makes the total 0 instead of infinity.
    b.kkk8 = QStringLiteral(" 단위시멘트량 ( Cw = W / ( W / C )  = ") + water + " / " + wcpText + "   x 100 ="
             + n(quotient(ddc1, wcp) * 100, 5) + QStringLiteral("  ㎏/㎥");
    // The first binder's share is what the other three leave of 100: shares of 10, 20 and 0 leave
    // it 70 %.
    const std::array<double, 4> shares{100 - r.num("hhsy1") - r.num("hhsy2") - r.num("hhsy3"), r.num("hhsy1"),
                                       r.num("hhsy2"), r.num("hhsy3")};
    for (size_t k = 0; k < 4; ++k)
        b.binderLines[k] = water + " / " + wcpText + " x " + n(shares[k], 5, 1) + "%   x 100 =" + n(binders[k], 5)
                           + QStringLiteral("  ㎏/㎥");
    // The part of the 1000 litres taken up by binders, water and air. Air is a percentage of the
    // cubic metre, so 4.5 % becomes 45.0 litres. Gravel and sand lines share this text.
    const QString volumes = b.ccv[0] + "+" + b.ccv[1] + "+" + b.ccv[2] + "+" + b.ccv[3] + "+" + water + " + "
                            + n(vvv * 10, 4, 1);
    for (size_t k = 0; k < 4; ++k) {
        const double g = r.num(QStringLiteral("g%1").arg(k + 1));
        // 100 - dds1 is the gravel's part of the aggregate, so a sand ratio of 45 leaves 55.0. The
        // ccsy shares are fractions and need the factor 100, while sspro below is printed as it
        // stands.
        if (g != 0)
            b.gravelLines[k] = " { 1000 - ( " + volumes + ")} " + " x " + n(100 - dds1, 4, 1) + "% x "
                               + n(in.ggbiju[k], 4, 2) + " x " + n(r.num(QStringLiteral("ccsy%1").arg(k + 1)) * 100, 5, 1)
                               + "% = " + n(g, 5) + QStringLiteral("  ㎏/㎥ ");
    }
    for (size_t k = 0; k < 3; ++k)
        b.sandLines[k] = " {1000-( " + volumes + " } " + " x " + ddsText + "% x " + n(ssbiju, 4, 2) + " x "
                         + n(sc.sspro[k], 5, 1) + "% = " + n(r.num(QStringLiteral("s%1").arg(k + 1)), 5)
                         + QStringLiteral("  ㎏/㎥ ");

    // 8. Result row.
    auto add = [&](const char *name, double value, int decimals = 0) {
        // The width is four characters, so a two-decimal quantity such as 12.34 loses a decimal to
        // fit, and a mass above 9999 prints as asterisks.
        b.results.emplace_back(QString::fromLatin1(name), n(value, 4, decimals));
    };
    add("CTW", wcp, 1);
    add("CTS", r.num("pysa"), 1);
    add("D2", r.num("g1"));
    add("D3", r.num("g2"));
    add("D4", r.num("g3"));
    add("D5", r.num("g4"));
    add("DN", r.num("s1"));
    add("DC", r.num("s2"));
    add("DC1", r.num("s3"));
    add("CT", binders[0]);
    add("TH", binders[1]);
    add("TN", binders[2]);
    add("TN1", binders[3]);
    add("WT", r.num("bowat1"));
    add("WT1", r.num("bowat2"));
    add("WAD", r.num("admp"), 2);
    add("WAD1", r.num("admj"), 2);
    add("WAD2", r.num("aemc"), 2);
    add("WAD3", r.num("aemk"), 2);

    // 9. Admixture slots: the first four admixtures that carry a multiplier.
    const double tcem = r.num("tcem");
    size_t slot = 0;
    // Slot numbers and admixture numbers differ: if just admixtures 2 and 5 carry a multiplier,
    // slots 1 and 2 are named AD2 and AD5. Slots left over keep the name AD and quantity 0.
    for (int i = 0; i < 10 && slot < 4; ++i) {
        const double mult = sc.mmult[size_t(i)];
        if (mult == 0)
            continue;
        b.slotNames[slot] = QStringLiteral("AD%1").arg(i + 1);
        // aadq is a percentage of tcem: 350 x 0.5 / 100 x 1 = 1.75.
        b.slotQuantities[slot] = round15(tcem * sc.aadq[size_t(i)] / 100 * mult, 2);
        ++slot;
    }
    return b;
}

// The names and their order are the same whatever the mix, because unused lines go in as empty
// texts; basisNames() depends on that. The numbering has a jump: the third sand line is KKK18, and
// 15 to 171 belong to the binders in lower case.
std::vector<std::pair<QString, QVariant>> MixBasis::reportValues() const
{
    std::vector<std::pair<QString, QVariant>> v;
    auto text = [&](const QString &name, const QString &value) { v.emplace_back(name, QVariant(value)); };
    text("kk", kk);
    text("kk1", kk1);
    text("KKK", kkk);
    for (size_t k = 1; k <= 3; ++k)
        text(QStringLiteral("KKK%1").arg(k), sandRows[k].report);
    text("KKK4", sandRows[7].report);
    text("KKK5", waterRows[1].report);
    text("KKK6", waterRows[3].report);
    text("KKK7", waterRows[5].report);
    text("KKK8", kkk8);
    for (size_t k = 0; k < 4; ++k)
        text(QStringLiteral("KKK%1").arg(9 + k), gravelLines[k]);
    text("KKK13", sandLines[0]);
    text("KKK14", sandLines[1]);
    text("KKK18", sandLines[2]);
    text("kkk15", binderLines[0]);
    text("kkk16", binderLines[1]);
    text("kkk17", binderLines[2]);
    text("kkk171", binderLines[3]);
    text("SS1", ss1);
    text("SS2", ss2);
    text("MS", ms);
    for (size_t k = 0; k < 4; ++k)
        text(QStringLiteral("CCV%1").arg(k + 1), ccv[k]);
    for (const auto &entry : results)
        text(entry.first, entry.second);
    for (size_t k = 0; k < 4; ++k)
        text(QStringLiteral("P_AT%1").arg(k + 1), slotNames[k]);
    for (size_t k = 0; k < 4; ++k)
        v.emplace_back(QStringLiteral("P_AD%1").arg(k + 1), QVariant(slotQuantities[k]));
    v.emplace_back("GGBIJU", QVariant(ggbiju));
    v.emplace_back("BGADO", QVariant(bgado));
    v.emplace_back("wc_wa", QVariant(wc_wa));
    return v;
}

const QStringList &basisNames()
{
    // Built once, on the first call. An empty result is enough because basisCalc() reads missing
    // values as 0 or empty; a name added under a condition on the data could be absent from this
    // list.
    static const QStringList names = [] {
        QStringList list;
        for (const auto &entry : basisCalc(MixResult{}, BasisInput{}).reportValues())
            list << entry.first;
        return list;
    }();
    return names;
}

}  // namespace vmz::mix
