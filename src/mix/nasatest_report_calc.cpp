/*
 * Turns looked-up mix figures into fixed-width Korean report lines, together with the rounded
 * quantities behind them. The three builders, designTexts, decidedMix and batchTexts, do not call
 * each other; each reads its inputs and fills a result struct of its own. Within designTexts the
 * required strength has to be settled first, because the W/C lines print it. batchTexts works
 * through three trial batches and then a series of three whose water, S/A and air start from trial
 * batch 3. Many printed sums multiply factors already cut to their printed decimals, so
 * recalculating the line by hand gives the printed result.
 */
#include "mix/nasatest_report_calc.h"

#include "mix/nasatest_calc.h"
#include "platform/text/number_text.h"

#include <algorithm>
#include <optional>

namespace vmz::mix {

using text::roundHalfAway;

namespace {

QString F(double v, int w, int d = 0) { return text::fixedNumber(v, w, d); }
// F gives the text and S the number a reader would take from that text. Passing the same width and
// decimals to both keeps a printed formula and its result in agreement.
double S(double v, int w, int d = 0) { return shownNumber(v, w, d); }
QString sp(int n) { return QString(n, u' '); }
QString u8(const char *s) { return QString::fromUtf8(s); }
double R0(double v) { return roundHalfAway(v, 0); }
double R1(double v) { return roundHalfAway(v, 1); }
double R2(double v) { return roundHalfAway(v, 2); }
double R3(double v) { return roundHalfAway(v, 3); }
double R4(double v) { return roundHalfAway(v, 4); }

// (w.d) of an optional value, w blanks without one.
QString O(std::optional<double> v, int w, int d = 0) { return numberOrBlank(v, w, d); }

}  // namespace

// Stem and batch number are simply run together, so stem 302 of batch 1 is PRT3021. The same
// scheme covers the headings set directly, such as PRT3011.
QString batchTextName(int stem, int k)
{
    return QStringLiteral("PRT%1%2").arg(stem).arg(k);
}

// --- sections 1 to 5 -----------------------------------------------------------------------

DesignTexts designTexts(const DesignInput &in)
{
    DesignTexts out;
    QMap<QString, QString> &t = out.texts;
    // Both lookups take plain names; the two shorthands differ only in their source, so swapping e
    // for d reads another record without any compile error.
    const auto e = [&in](const char *name) { return in.engine(QString::fromLatin1(name)); };
    const auto d = [&in](const char *name) { return in.document(QString::fromLatin1(name)); };

    const double s = d("pjpc");
    const QString G = in.mix.gmax;
    const double fck = in.mix.fck, slump = in.mix.slump;
    out.ttype = G + "-" + F(fck, 4, 1) + "-" + F(slump, 3);
    out.wwater2 = in.mix.water2;
    // Added back to the mix slump in the correction lines of sections 4 and 5. With a mix slump of
    // 150 and a specification slump of 180 it is 30, and those lines read 150+30 less the table
    // slump.
    out.sso = in.sslmp1 - slump;

    // An admixture that is not used leaves a run of blanks instead of an empty text, so the line
    // keeps a width. The rate is a percentage of the cement mass.
    t["APR"] = in.mix.adm != 0 ? u8("AE 감수제 표준형(시멘트질량 x ") + F(e("aadq"), 4, 2) + " %)" : sp(50);
    t["APR1"] = in.mix.adm1 != 0 ? u8("고성능 AE 감수제(저발열,시멘트질량 x ") + F(e("aadq1"), 4, 2) + " %)" : sp(51);
    t["APR2"] = in.mix.adm2 != 0 ? u8("AE 감수제 지연형(시멘트질량 x ") + F(e("aadq2"), 4, 2) + " %)" : sp(51);
    const double wcp = e("wcp");
    t["LWC1"] = u8("W/C값은 위의 2가지를 모두 만족 해야");
    // Only the wording depends on wcp: from 55 % upwards the sentence argues from economy, below
    // that from the structure.
    t["LWC2"] = wcp >= 55 ? u8("하나 경제성을 고려하여 압축강도에 소요되는 ") : u8("하나 구조물을 고려하여 압축강도에 소요되는");
    t["TITLE"] = u8("  콘크리트 배합 산출자료");

    // Required strength.
    out.bgado = e("bgado");
    out.hjs = e("hjs");
    const double aaod = e("aaod");
    const QString P = F(s, 4, 2);
    QString F1, F2, M;
    // Without a deviation the strength is Fck times the engine's factor plus aaod, and bgado and
    // hjs keep the engine's values. With a deviation both are replaced below.
    if (s == 0) {
        F1 = F(R1(fck * out.hjs + aaod), 5, 1);
    } else {
        F1 = F(fck + s * in.ft1, 5, 1);
        F2 = F((fck - in.ft2) + s * in.ft3, 5, 1);
        // The larger strength is picked from the printed texts, so it carries one decimal. With
        // Fck 24, s 2 and the default coefficients: 24 + 2 x 1.34 = 26.7 and 20.5 + 2 x 2.33 =
        // 25.2, so fcr is 26.7 and hjs becomes 26.7 / 24 = 1.1125. The second formula wins once s
        // exceeds about 3.54.
        const double fcr = std::max(text::leadingNumber(F1), text::leadingNumber(F2));
        M = F(fcr, 5, 1);
        out.bgado = fcr;
        if (fck != 0)
            out.hjs = fcr / fck;
    }
    t["PRT1011"] = G + "-" + F(fck, 4, 1) + "-" + F(slump, 3);
    t["PRT1012"] = in.ssdate.isValid() ? in.ssdate.toString(QStringLiteral("yyyy.MM.dd")) : QString();
    t["PRT1013"] = in.ssMan;
    t["PRT1014"] = in.tno.trimmed();
    // The no-deviation case writes empty texts for the two further lines, so all three names exist
    // in either case.
    if (s == 0) {
        t["PRT103"] = u8("Fcr=Fck x ") + F(out.hjs, 4, 2) + "= " + F1 + u8("N/㎟ ");
        t["PRT104"] = QString();
        t["PRT105"] = QString();
    } else {
        t["PRT103"] = "Fcr=Fck+" + F(in.ft1, 4, 2) + "s : " + F(fck, 3) + "+" + F(in.ft1, 4, 2) + "x" + P + "=" + F1 +
                      u8("N/㎟ ");
        t["PRT104"] = "Fcr=(Fck-" + F(in.ft2, 4, 2) + ")+" + F(in.ft3, 4, 2) + "s : " + "(" + F(fck, 3) + "-" +
                      F(in.ft2, 4, 2) + ")+" + F(in.ft3, 4, 2) + " x" + P + "=" + F2 + u8("N/㎟ ");
        t["PRT105"] = u8("배합강도 결정   위 값중 큰 값 적용: Fcr =") + M + u8("N/㎟ ");
    }
    t["PRT106"] = G + " m/m ";
    t["PRT107"] = F(slump, 3) + " mm ";
    t["PRT108"] = F(e("v_vv"), 4, 1) + u8("± 1.5 % ");
    // Copies the text built above, so APR has to be set before this; reading a missing key with
    // operator[] would insert an empty text.
    t["PRT109"] = t["APR"];

    // Section 2.
    for (int i = 1; i <= 3; ++i)
        t[QStringLiteral("PRT11%1").arg(i)] = F(in.engine(QStringLiteral("ssbiju%1").arg(i)), 4, 2) +
                                               QStringLiteral(",  S%1사용량:").arg(i) +
                                               F(in.engine(QStringLiteral("ss%1pro").arg(i)), 4, 1) + "%";
    // A kind of 0 means the density prints as 0.00, whatever density the engine still holds.
    t["PRT114"] = F(e("ggjong1") == 0 ? 0 : e("ggbiju1"), 4, 2);
    t["PRT115"] = F(e("ggjong2") == 0 ? 0 : e("ggbiju2"), 4, 2);
    const double h1 = e("hhsy1"), h2 = e("hhsy2"), h3 = e("hhsy3");
    // A density of 0 marks the binder as absent: its share is then forced to 0 as well, and the
    // density prints with one decimal instead of two.
    const auto binderLine = [](double density, int n, double share) {
        const QString head = density == 0 ? F(0, 4, 1) : F(density, 4, 2);
        return head + QStringLiteral(",  C%1사용량:").arg(n) + F(density == 0 ? 0 : share, 4, 1) + "%";
    };
    // The first binder takes what the other three leave: shares of 15, 10 and 0 give it 75 %.
    t["PRT116"] = binderLine(e("ccbij"), 1, 100 - h1 - h2 - h3);
    t["PRT1161"] = binderLine(e("ccbij2"), 2, h1);
    t["PRT1162"] = binderLine(e("ccbij3"), 3, h2);
    t["PRT1163"] = binderLine(e("ccbij4"), 4, h3);
    t["PRT117"] = F(e("ssfm"), 4, 2);

    // Section 3.
    const QString H = F(out.hjs, 4, 2);
    // Read from the result and not from the engine, so that with a deviation the W/C formulas show
    // the strength chosen in section 1.
    const double B = out.bgado;
    // Selects between two formula families. With the flag at 0 strength is linear in C/W and needs
    // two lines, the equation and its solution for W/C; otherwise W/C comes from one line and
    // PRT124 stays empty. The W/C printed at the end is the engine's wcp in both cases, not a
    // value worked out here.
    const bool civil = in.ggun == 0;
    t["PRT120"] = sp(5) + u8("1) 압축강도에 소요되는 물-시멘트비(W/C)");
    t["PRT121"] = civil ? sp(7) + u8("28일강도= -") + F(e("bunja"), 4, 1) + "+" + F(e("bunmo"), 4, 1) +
                              u8("C/W  에서 구하고 할증계수는 ") + H + u8(" 으로 한다")
                        : sp(7) + "W/C= " + F(e("bbja"), 4, 2) + "/(F/K +" + F(e("bbmo"), 4, 2) + u8(")  에서 구하고 할증계수는 ") +
                              H + u8(" 으로 한다");
    t["PRT122"] = s == 0 ? sp(7) + u8("28일강도= ") + F(fck, 3) + " x " + H + "+" + F(aaod, 4, 1) + "=" + F(B, 5, 1) + u8("N/㎟")
                         : sp(7) + u8("28일강도= ") + F(fck, 3) + " x " + H + "=" + F(B, 5, 1) + u8("N/㎟");
    t["PRT123"] = civil ? sp(9) + F(R1(fck * out.hjs + aaod), 5, 1) + "= " + F(e("bunja"), 4, 1) + " + " +
                              F(e("bunmo"), 4, 1) + "C/W"
                        : sp(9) + "W/C = " + F(e("bbja"), 4, 2) + "/(" + F(B, 5, 1) + "/" + F(e("kkgd1"), 4, 1) + "+" +
                              F(e("bbmo"), 4, 2) + ") x100  =" + F(wcp, 5, 1) + "%";
    t["PRT124"] = civil ? sp(9) + "W/C = " + F(e("bunmo"), 4, 1) + "/(" + F(B, 5, 2) + "+" + F(e("bunja"), 4, 1) + ")=" +
                              F(wcp, 5, 1) + "%"
                        : QString();
    t["PRT125"] = sp(5) + u8("2) 내구성에 소요되는 물-시멘트비(W/C)");
    t["PRT126"] = sp(9) + u8("기상작용이 심한 경우 동결융해가 때때로 반복되는 경우로 단면이");
    t["PRT127"] = sp(9) + u8("얇은 경우 W/C = 55%");
    t["PRT128"] = sp(5) + u8("3) 수밀성에서 소요되는 W/C= 50 % 이하를 표준으로 한다");
    t["PRT129"] = sp(5) + u8("W/C값은 위의 2가지를 모두 만족 해야 하나 구조물을 고려하여");
    t["PRT130"] = sp(5) + u8("압축강도에 소요되는 ") + F(wcp, 5, 1) + u8(" %  로 결정한다");

    // Section 4.
    const double sso = out.sso;
    // The corrections and the total of this section are engine values; the formulas around them
    // are only spelled out. A change to a coefficient in a text therefore does not change the
    // result beside it.
    t["PRT201"] = sp(2) + u8("4. 잔골재 율(S/A)");
    t["PRT202"] = sp(5) + u8(" 굵은골재 최대치수: ") + G + u8("m/m 일때 S/A=") + F(e("ppsa"), 4, 1) + " %";
    t["PRT203"] = sp(5) + u8("1) 모래조립율에 대한 보정치= (") + F(e("ssfm"), 4, 2) + " - " + F(e("ppfm"), 4, 2) + ")/0.1 x" +
                  F(e("mmfm"), 3, 1) + "=" + F(e("safm"), 5, 2) + " %";
    t["PRT204"] = sp(5) + u8("2) SLUMP에 대한 보정 = (") + F(slump, 3) + "+" + F(sso, 3) + "-" + F(e("ppsl"), 3) + ")/10 x" +
                  F(e("sssj"), 4, 2) + "=" + F(e("sasl"), 5, 2) + " %";
    t["PRT205"] = sp(5) + u8("3) W/C에 대한 보정= (") + F(wcp, 5, 1) + "-" + F(e("ppwc"), 5, 1) + ")/5 x" + F(e("mmul"), 4, 1) +
                  "=" + F(e("sawc"), 4, 2) + " %";
    t["PRT206"] = sp(5) + u8("4) 공기량 보정= -") + F(e("aair1"), 4, 1) + " x " + F(e("prsair"), 4, 1) + "=" +
                  F(e("saar"), 5, 2) + " %";
    t["PRT207"] = sp(5) + u8("5) 부순돌 이므로 ") + F(e("nnc1"), 4, 2) + " %";
    t["PRT208"] = sp(5) + u8("6) 쇄  사 이므로 ") + F(e("ssc1"), 4, 2) + " %";
    t["PRT209"] = sp(5) + u8("7) 워커빌리티보정") + F(e("kkc1"), 4, 2) + " %";
    // One sum spread over three texts: PRT210 and PRT211 end with an open bracket that the next
    // text closes, so they only make sense printed one after the other.
    t["PRT210"] = sp(5) + "S/A = " + F(e("ppsa"), 5, 2) + "+(" + F(e("safm"), 5, 2) + ")+(";
    t["PRT211"] = F(e("sasl"), 5, 2) + ")+(" + F(e("sawc"), 5, 2) + ")+(" + F(e("saar"), 5, 2) + ")+(";
    t["PRT212"] = F(e("nnc1"), 5, 2) + ")+(" + F(e("ssc1"), 5, 2) + ")+(" + F(e("kkc1"), 5, 2) + ") =" + F(e("pysa"), 5, 1) +
                  " %";

    // Section 5.
    t["PRT213"] = sp(2) + u8("5. 단위수량 (W)");
    t["PRT214"] = sp(5) + u8("굵은골재 최대치수: ") + G + u8("m/m 일때 W=") + F(e("ppwa"), 4, 1) + " Kg";
    t["PRT215"] = sp(5) + u8("1) SLUMP에 대한 보정 = (") + F(slump, 3) + "+" + F(sso, 3) + "-" + F(e("ppsl"), 3) + ")/10 x" +
                  F(e("sss"), 4, 1) + "/100 x" + F(e("ppwa"), 4, 1) + " =" + F(e("wasl"), 5, 2) + "Kg";
    t["PRT216"] = sp(5) + u8("2) S/A에 대한 보정=(") + F(e("pysa"), 4, 1) + "-" + F(d("gisa"), 4, 1) + ")   x " +
                  F(e("jjan"), 4, 1) + "=" + F(e("wasa"), 5, 2) + " Kg";
    t["PRT217"] = sp(5) + u8("3) 공기량에 대한 보정= (-") + F(d("aair"), 4, 1) + "x" + F(e("prwair"), 4, 1) + "/100) x " +
                  F(e("ppwa"), 4, 1) + "= " + F(e("waar"), 5, 2) + u8(" ㎏");
    t["PRT218"] = sp(5) + u8("4) 부순돌 이므로 ") + F(e("nnc"), 5, 2) + " Kg";
    t["PRT219"] = sp(5) + u8("5) 쇄  사 이므로 ") + F(e("ssc"), 5, 2) + " Kg";
    t["PRT220"] = sp(5) + u8("6) 워커빌리티보정") + F(e("kkc"), 5, 2) + " Kg";
    // The closing figure is the document's prwa, read as stored. It is not added up from the seven
    // terms shown before it.
    t["PRT221"] = sp(5) + "W = " + F(e("ppwa"), 5, 2) + "+(" + F(e("wasl"), 5, 2) + ")+(" + F(e("wasa"), 5, 2) + ")+(" +
                  F(e("waar"), 5, 2) + ")+(" + F(e("nnc"), 5, 2) + ")+(" + F(e("ssc"), 5, 2) + ")+(" + F(e("kkc"), 5, 2) +
                  ")=" + F(d("prwa"), 3) + " Kg";
    return out;
}

// --- section 10 ------------------------------------------------------------------------------

const std::vector<std::pair<QString, QString>> &DecidedMix::boxes()
{
    // Built on the first call and shared by reference afterwards. Each pair is a box name and a
    // key of the quantities map; INA3, INA4 and UTW are computed too but have no box.
    static const std::vector<std::pair<QString, QString>> list = {
        {"w1", "INW1"}, {"w2", "INW2"}, {"c1", "FCEM"}, {"c2", "FLY1"}, {"c3", "FLY2"},
        {"c4", "FLY3"}, {"s1", "INS1"}, {"s2", "INS2"}, {"s3", "INS3"}, {"g1", "ING1"},
        {"g2", "ING2"}, {"g3", "ING3"}, {"g4", "ING4"}, {"a1", "INA1"}, {"a2", "INA2"}};
    return list;
}

DecidedMix decidedMix(const NumberLookup &document, const NumberLookup &engine)
{
    DecidedMix out;
    const auto d = [&document](const char *name) { return document(QString::fromLatin1(name)); };
    const auto e = [&engine](const char *name) { return engine(QString::fromLatin1(name)); };
    const double chwc = d("chwc"), pyosa = d("pyosa"), mowa = d("mowa"), vvv = d("vvv");
    out.texts["PRT501"] = sp(2) + u8("10. 시방배합의 결정");
    out.texts["PRT502"] = sp(4) + u8(" 위 시험결과 소요 콘크리트 배합은 다음과 같다");
    out.texts["PRT503"] = sp(7) + "W/C = " + F(chwc, 5, 1) + "% , S/A=" + F(pyosa, 4, 1) + "% , W=" + F(mowa, 5, 1) + "Kg/m3";

    const double C = d("moce");
    const double h[3] = {d("hhsy1"), d("hhsy2"), d("hhsy3")};
    // Each addition is rounded to whole kg and the first binder takes the remainder, so the four
    // masses always add up to C. With C 350 and shares 15, 10 and 0 the additions are 52.5 -> 53,
    // 35 and 0, leaving 262; rounding all of them separately would give 351 in total.
    const double fly[3] = {R0(C * h[0] / 100), R0(C * h[1] / 100), R0(C * h[2] / 100)};
    const double fcem = C - fly[0] - fly[1] - fly[2];
    const double dens[4] = {d("ccbij"), d("ccbij2"), d("ccbij3"), d("ccbij4")};
    const double mass[4] = {fcem, fly[0], fly[1], fly[2]};
    double V[4];
    // Mass in kg over density gives litres, for example 262 / 3.15 = 83.17. The zero test avoids
    // the division for a binder that is not used.
    for (int i = 0; i < 4; ++i)
        V[i] = dens[i] == 0 ? 0 : R2(mass[i] / dens[i]);
    const double Vc = V[0] + V[1] + V[2] + V[3];
    const double Va = 1000 * vvv / 100;
    // What remains of 1000 litres after water, binder and air belongs to the aggregates. With
    // water 175, binder volume 119.33 and 4.5 % air: 1000 - 175 - 119.33 - 45 = 660.67. S/A then
    // splits this by volume, not by mass. These volumes stay unrounded and only their texts are
    // cut to fixed decimals.
    const double Vg = 1000 - mowa - Vc - Va;
    const double Vs = Vg * pyosa / 100;
    const double Vr = Vg - Vs;
    const double Ms = R3(Vs * e("ssbiju"));
    const double Mr = R3(Vr * e("gbiju"));
    // Coarse sizes share the total mass, with ccsy applied directly as a factor. Sands share the
    // volume, each with its own density, and their shares are percentages, hence the division by
    // 100. Since each part is rounded to whole kg, the parts need not add up exactly to Mr or Ms.
    double ing[4], ins[3];
    for (int i = 0; i < 4; ++i)
        ing[i] = R0(Mr * engine(QStringLiteral("ccsy%1").arg(i + 1)));
    for (int i = 0; i < 3; ++i)
        ins[i] = R0(Vs * engine(QStringLiteral("ssbiju%1").arg(i + 1)) * engine(QStringLiteral("ss%1pro").arg(i + 1)) / 100);

    QMap<QString, QString> &p = out.printLines;
    // The W/C as a ratio with three decimals, 50 % giving 0.500. It serves the texts only: the
    // masses printed beside it come from moce, not from dividing by this ratio.
    const QString R = F(chwc / 100, 5, 3);
    p["prt504"] = sp(7) + u8("C1 질량=") + F(mowa, 4, 2) + "/" + R + "-" + F(fly[0], 4) + "-" + F(fly[1], 3) + "=" +
                  F(fcem, 4) + " Kg";
    const char *massNames[] = {"prt505", "prt506", "prt5061"};
    for (int i = 0; i < 3; ++i)
        p[QString::fromLatin1(massNames[i])] = sp(7) + QStringLiteral("C%1 질량=").arg(i + 2) + F(mowa, 4, 2) + "/" + R +
                                               "x" + F(h[i] / 100, 5, 2) + "=" + F(fly[i], 4) + " Kg";
    const char *volumeNames[] = {"prt507", "prt508", "prt509", "prt5091"};
    for (int i = 0; i < 4; ++i)
        p[QString::fromLatin1(volumeNames[i])] = sp(7) + QStringLiteral("C%1 절대용적=").arg(i + 1) + F(mass[i], 5) + "/" +
                                                 F(dens[i], 4, 2) + "=" + F(V[i], 4, 2) + u8(" ℓ");
    p["prt510"] = sp(7) + u8("갇힌공기량(") + F(vvv, 4, 1) + "%)= 1000 x" + F(vvv, 4, 1) + "/100=" + F(Va, 4, 2) + u8(" ℓ");
    p["prt511"] = sp(7) + u8("골재의절대용적=1000 -") + F(mowa, 5, 1) + "-" + F(Vc, 5, 2) + "-" + F(Va, 5, 2) + "=" +
                  F(Vg, 6, 1) + u8(" ℓ");
    p["prt512"] = sp(7) + u8("모래의절대용적=") + F(Vg, 6, 2) + "x" + F(pyosa, 4, 1) + "% /100 =" + F(Vs, 6, 2) + u8(" ℓ");
    p["prt513"] = sp(7) + u8("자갈의절대용적=") + F(Vg, 6, 2) + "-" + F(Vs, 6, 2) + "=" + F(Vr, 6, 2) + u8(" ℓ");
    // A first sand below 100 % means a blend, and each sand gets its own line. Otherwise one line
    // uses the common density, and the other two are filled with blanks so their names still
    // exist.
    if (e("ss1pro") < 100) {
        const char *sandNames[] = {"prt514", "prt5141", "prt5142"};
        for (int i = 0; i < 3; ++i)
            p[QString::fromLatin1(sandNames[i])] =
                sp(7) + QStringLiteral("모래%1의 질량=").arg(i + 1) + F(Vs, 6, 2) + "x" +
                F(engine(QStringLiteral("ss%1pro").arg(i + 1)) / 100, 4, 1) + "x" +
                F(engine(QStringLiteral("ssbiju%1").arg(i + 1)), 4, 2) + "=" + F(ins[i], 7) + " Kg";
    } else {
        p["prt514"] = sp(7) + u8("모래의 질량=") + F(Vs, 6, 2) + "x" + F(e("ssbiju"), 4, 2) + "=" + F(Ms, 7) + " Kg";
        p["prt5141"] = sp(7);
        p["prt5142"] = sp(7);
    }
    p["prt515"] = sp(7) + u8("자갈의 질량=") + F(Vr, 6, 2) + "x" + F(e("gbiju"), 4, 2) + "=" + F(Mr, 7) + " Kg";
    // The factors are multiplied as printed: 350 x 0.0080 = 2.80. INA1 and INA2 below use the
    // unrounded rate and a multiplier as well, so a box can show another figure than this line.
    p["prt516"] = sp(7) + u8("A1 질량=") + F(C, 3) + "x" + F(e("aadq") / 100, 6, 4) + "=" +
                  F(S(C, 3) * S(e("aadq") / 100, 6, 4), 6, 2) + " Kg";
    p["prt517"] = sp(7) + u8("A2 질량=") + F(C, 3) + "x" + F(e("aadq1") / 100, 6, 4) + "=" +
                  F(S(C, 3) * S(e("aadq1") / 100, 6, 4), 6, 2) + " Kg";

    QMap<QString, double> &q = out.quantities;
    // The second water is rounded and the first takes the rest, so both add up to mowa: 175 with a
    // 30 % share gives 52.5 -> 53 and 122.
    q["INW2"] = R0(mowa * e("ww2") / 100);
    q["INW1"] = mowa - q["INW2"];
    q["FCEM"] = R0(fcem);
    for (int i = 0; i < 3; ++i) {
        q[QStringLiteral("FLY%1").arg(i + 1)] = R0(fly[i]);
        q[QStringLiteral("INS%1").arg(i + 1)] = ins[i];
    }
    for (int i = 0; i < 4; ++i)
        q[QStringLiteral("ING%1").arg(i + 1)] = ing[i];
    // A multiplier of 0 counts as 1, so a field left unset keeps the plain dose instead of wiping
    // it out.
    const auto factor = [](double f) { return f == 0 ? 1.0 : f; };
    q["INA1"] = R2(C * e("aadq") / 100 * factor(d("mmult")));
    q["INA2"] = R2(C * e("aadq1") / 100 * factor(e("mmult1")));
    q["INA3"] = R2(C * e("aadq2") / 100 * factor(d("mmult2")));
    q["INA4"] = R2(C * e("aadq3") / 100 * factor(d("mmult3")));
    // The unit weight sums the rounded quantities, so it equals the sum of the figures shown for
    // them. It has to come after they are filled in. Admixtures are left out.
    double utw = q["INW1"] + q["INW2"] + q["FCEM"];
    for (const char *name : {"FLY1", "FLY2", "FLY3", "INS1", "INS2", "INS3", "ING1", "ING2", "ING3", "ING4"})
        utw += q[QString::fromLatin1(name)];
    q["UTW"] = utw;
    return out;
}

// --- sections 6 and 7 ------------------------------------------------------------------------

BatchTexts batchTexts(const NumberLookup &document, const NumberLookup &engine, const QString &docuno,
                      const std::array<QString, 3> &remarks, double sslmp, const std::function<double()> &draw)
{
    BatchTexts out;
    QMap<QString, QString> &t = out.texts;
    const auto d = [&document](const QString &name) { return document(name); };
    // Reads a numbered field: stem mi with k 2 is the document's mi2.
    const auto dk = [&document](const char *stem, int k) { return document(QString::fromLatin1(stem) + QString::number(k)); };
    const auto e = [&engine](const char *name) { return engine(QString::fromLatin1(name)); };
    const auto put = [&t](int stem, int k, const QString &text) { t[batchTextName(stem, k)] = text; };

    const double wcp = e("wcp"), ccbij = d("ccbij"), vvv = d("vvv"), moar = d("moar"), aair = d("aair");
    const double h1 = d("hhsy1"), h2 = d("hhsy2");
    const double ssbiju = e("ssbiju"), gbiju = e("gbiju"), aadq = e("aadq"), aadq1 = e("aadq1");
    const double sss = e("sss"), jjan = e("jjan"), aair1 = e("aair1");
    const double pro[3] = {e("ss1pro"), e("ss2pro"), e("ss3pro")};
    const double sandDensity[3] = {e("ssbiju1"), e("ssbiju2"), e("ssbiju3")};

    // Section 6.
    t["PRT3011"] = sp(2) + u8("6. 시방배합 산출 및 조정");
    for (int k = 1; k <= 3; ++k) {
        // Batch volume in litres, unit water, S/A, measured slump and measured air of trial batch
        // k.
        const double V = dk("mi", k), wa = dk("wa", k), sa = dk("sa", k), sl = dk("sl", k), ar = dk("ar", k);
        // From here to the admixtures, quantities are for the batch volume, built mostly from
        // values as printed. Water 175 and 40 litres give 7.00 kg; at W/C 50 % the binder is 7.00
        // / 0.500 = 14.00 kg, and at density 3.15 its volume is 4.44 litres.
        const double Wb = R2(S(wa, 3) * S(V, 3) / 1000);
        const double ratio = S(wcp / 100, 5, 3);
        // The zero test looks at the ratio after it is cut to three decimals, so a wcp of 0.04
        // counts as zero too. An empty value prints as blanks, while the later sums go on with cb
        // = 0.
        const std::optional<double> Cb = ratio == 0 ? std::nullopt : std::optional(R2(S(Wb, 4, 2) / ratio));
        const double cb = Cb.value_or(0);
        const double density = S(ccbij, 5, 2);
        const std::optional<double> Vc = Cb && density != 0 ? std::optional(R2(S(cb, 4, 2) / density)) : std::nullopt;
        const double Va = R2(S(V, 3) * S(vvv, 4, 1) / 100);
        // Continues the figures above with 4.5 % air: 40 - 7.00 - 4.44 - 1.80 = 26.76 litres of
        // aggregate. At S/A 45 % the sand is 12.04 and the coarse part 14.72 litres.
        const double Vg = R2(S(V, 2) - S(Wb, 4, 2) - S(Vc.value_or(0), 4, 2) - S(Va, 4, 2));
        const double Vs = R2(Vg * sa / 100);
        const double Ms = R3(Vs * ssbiju);
        const double Mg = R3((Vg - Vs) * gbiju);
        const double A1 = R4(S(cb, 4, 2) * S(aadq / 100, 6, 4));
        const double A2 = R4(S(cb, 4, 2) * S(aadq1 / 100, 6, 4));
        // The binder is split three ways here, the first part taking what h1 and h2 leave. These
        // parts are not rounded; only their texts are.
        const double C1 = cb * (100 - h1 - h2) / 100, C2 = cb * h1 / 100, C3 = cb * h2 / 100;
        double Sn[3];
        for (int i = 0; i < 3; ++i)
            Sn[i] = Ms * pro[i] / 100;
        const QString cbT = O(Cb, 4, 2);
        // Three decimals, and used only for the subtraction printed in stem 311. The coarse mass
        // Mg works with the two-decimal Vs.
        const double Vs3 = R3(Vg * sa / 100);

        put(302, k, sp(5) + QString::number(k) + u8(") 제") + QString::number(k) + u8(" 시험배치"));
        put(303, k, sp(18) + F(wcp, 5, 1) + "% " + sp(45) + F(sa, 4, 1) + "% " + sp(43) + F(wa, 3) + "Kg");
        put(305, k, F(wa, 3) + "x" + F(V, 3) + "/1000 =" + F(Wb, 4, 2) + "   Kg/m3 ");
        put(306, k, F(Wb, 4, 2) + " / " + F(wcp / 100, 5, 3) + "=" + cbT + "     Kg/m3 ");
        put(307, k, cbT + "/" + F(ccbij, 5, 2) + "=" + O(Vc, 4, 2) + "    L  ");
        put(308, k, F(V, 3) + "x" + F(vvv, 4, 1) + "/100 =" + F(Va, 4, 2) + "    % ");
        put(309, k, F(V, 2) + "-" + F(Wb, 4, 2) + "-" + O(Vc, 4, 2) + "-" + F(Va, 4, 2) + "=" + F(Vg, 5, 2) + "   L     ");
        put(310, k, F(Vg, 5, 2) + "x" + F(sa, 4, 1) + "% =" + F(Vs, 5, 2) + "   L   ");
        put(311, k, F(Vg, 5, 2) + "-" + F(Vs3, 5, 2) + "=" + F(Vg - Vs3, 5, 2) + "   L  ");
        put(312, k, F(Vs, 5, 2) + "x" + F(ssbiju, 4, 2) + "=" + F(Ms, 6, 2) + "  Kg/m3  ");
        put(313, k, F(Vg - Vs, 5, 2) + "x" + F(gbiju, 4, 2) + "=" + F(Mg, 6, 2) + "  Kg/m3   ");
        put(314, k, cbT + "x" + F(aadq / 100, 6, 4) + "=" + F(A1, 6, 4) + "  Kg/m3  ");
        put(315, k, sp(14) + F(sl, 4) + sp(47) + F(ar, 4, 1) + sp(43) + remarks[size_t(k - 1)]);
        put(318, k, "C1 :" + cbT + "x" + F(100 - h1 - h2, 4, 1) + "%=" + F(C1, 5, 2) + " kg," + "C2 :" + cbT + "x" +
                        F(h1, 4, 1) + "%=" + F(C2, 5, 2) + " kg," + "C3 :" + cbT + "x" + F(h2, 4, 1) + "%=" + F(C3, 5, 2) +
                        " kg");
        // The line is built for every batch but stored only for those that get a correction.
        QString sands;
        for (int i = 0; i < 3; ++i)
            sands += QStringLiteral("S%1 :").arg(i + 1) + F(Ms, 6, 2) + "x" + F(pro[i], 4, 1) + "%=" + F(Sn[i], 5, 2) + " kg,";
        // Batch 3 needs no correction: its stems 319 to 327 stay as declared.
        if (k < 3)
            put(322, k, sands);
        if (k < 3)
            put(325, k, "AD1 :" + cbT + "x" + F(aadq / 100, 6, 4) + "=" + F(A1, 6, 4) + " Kg/m3 ," + "AD2 :" + cbT + "x" +
                        F(aadq1 / 100, 6, 4) + "=" + F(A2, 6, 4) + " Kg/m3 ");
        // One table row in a single text: the widths and the blanks between them place each figure
        // under its column, so changing either shifts the rest of the row. Admixtures are in grams
        // here, 0.112 kg giving 112.
        put(304, k, F(wcp, 5, 1) + sp(5) + F(sa, 4, 1) + sp(6) + F(Wb, 4, 2) + sp(4) + F(C1, 5, 2) + sp(5) + F(C2, 5, 2) +
                        sp(3) + F(C3, 5, 2) + sp(4) + F(0, 5, 2) + sp(5) + F(Sn[0], 5, 2) + sp(4) + F(Sn[1], 5, 2) +
                        sp(4) + F(Sn[2], 5, 2) + sp(3) + F(Mg, 6, 2) + sp(5) + F(A1 * 1000, 5, 2) + sp(9) +
                        F(A2 * 1000, 5, 2));
        // The corrections lead from batch k to batch k + 1, so the last batch has no successor to
        // read. The next batch's S/A and water are taken from the document as stored and are not
        // derived from the corrections.
        if (k < 3) {
            const int n = k + 1;
            const double saN = dk("sa", n), waN = dk("wa", n);
            // Dividing by 1000 joins the /10 and /100 of the printed formula. Target 180, measured
            // 160, sss 1.2 and water 175 give 20 x 1.2 = 24, then 24 x 175 / 1000 = 4.2 kg.
            const double Wsl = R2(R2((sslmp - sl) * sss) * wa / 1000);
            const double Wair = R2((ar - moar) * aair * wa / 100);
            // Excess air times aair1, in points of S/A. Measured 5.5 against 4.5 with aair1 0.5
            // gives 0.5.
            const double Sair = R1((ar - moar) * aair1);
            const double Wsa = R1((saN - sa) * jjan);
            put(316, k, u8("위 시험 결과 슬럼프가 ") + F(sl, 4) + u8("mm로 물의 양과 공기량이 불량"));
            put(317, k, u8("하고 워커빌리티가 불량하므로 단위수량및 공기량에 따른 S/A 보정 함"));
            put(319, k, u8("①슬럼프에  의한 W보정=(") + F(sslmp, 5) + "-" + F(sl, 5) + ")/10 x" + F(sss, 4, 1) + "x" + F(wa, 5) +
                            "/100 =" + F(Wsl, 5, 1) + " Kg");
            put(320, k, u8("② 공기량에  의한 W 보정  :  (") + F(ar, 4, 1) + "-(" + F(moar, 4, 1) + "))/1 x" + F(aair, 4, 1) +
                            "x " + F(wa, 5) + "/100=" + F(Wair, 5, 1) + " Kg");
            put(321, k, u8("③ S/a 변동에 의한 W 보정  :  ( ") + F(saN, 5, 1) + " - " + F(sa, 5, 1) + " ) / 1 x " +
                            F(jjan, 4, 1) + " = " + F(Wsa, 5, 1) + " Kg ");
            put(323, k, u8("① 공 기 량  보정  :  (") + F(ar, 4, 1) + "-(" + F(moar, 4, 1) + "))/1 x" + F(aair1, 4, 1) + "=" +
                            F(Sair, 4, 1) + " % ");
            // Workability is credited with whatever part of the S/A change the air correction does
            // not explain: from 45 to 46 with 0.5 for air leaves 0.5.
            put(324, k, u8("②S/A변동 보정:워커빌리티가 거칠어서 S/A보정를 ") + F(saN - sa - Sair, 4, 1) + u8("%조정 함"));
            put(326, k, "(1)  S / A  :" + F(saN, 4, 1) + " % ");
            put(327, k, u8("(2) 단위수량:") + F(waN, 3) + " Kg ");
        } else {
            put(316, k, u8("위 시험 결과 슬럼프가 ") + F(sl, 3) + u8("mm로 물의 양과 공기량이 양호"));
            put(317, k, u8("하고 워커빌리티가 양호하므로 단위수량및 공기량에 따른 S/A 보정 하지 않음"));
        }
    }

    // Section 7.
    t["PRT4011"] = sp(4) + u8(" 위 시험결과 요구조건에 만족되므로 W/C값을 +/- 5%씩 증감");
    t["PRT4021"] = sp(4) + u8("하여,공시체를 제작하여 28일 강도와 W/C비와 관계식을 구함");
    t["PRT4031"] = sp(2) + u8("7. 공 시 체 제 작");
    // The position in the series that keeps trial batch 3's S/A and water; the others move away
    // from it by whole steps.
    const double P = d(QStringLiteral("number"));
    // Deliberately outside the loop: each series batch adds to the air of the one before.
    double air = dk("ar", 3);
    const double sa0 = dk("sa", 3), w0 = dk("wa", 3);
    std::array<double, 3> guwc{}, gusa{}, guwa{}, guce{};
    for (int k = 1; k <= 3; ++k) {
        const double V = dk("mi", k);
        const double w = dk("wc", k);
        // With P 2, base S/A 45, base water 175 and jjan 1.5, the three batches get S/A 44, 45 and
        // 46 and water 174, 175 and 177, since 173.5 and 176.5 round up.
        const double a = sa0 + (k - P);
        const double W = R0(w0 + jjan * (k - P));
        // One draw per batch, in batch order, so the same sequence of draws gives the same air
        // values. Starting at 4.5 with draws of 0.5, the batches get 4.65, 4.80 and 4.95.
        air += draw() * 0.3;
        out.air[size_t(k - 1)] = air;
        // Unlike section 6, this section works per m³ first, in whole kg, and scales down to the
        // batch afterwards. Water 174 at W/C 45 % gives 386.67 -> 387 kg.
        const std::optional<double> Ce = w == 0 ? std::nullopt : std::optional(R0(W / (w / 100)));
        const double ce = Ce.value_or(0);
        const std::optional<double> Vc = Ce && ccbij != 0 ? std::optional(R2(ce / ccbij)) : std::nullopt;
        const double Va = R2(1000 * vvv / 100);
        const double Vg = R2(1000 - W - Vc.value_or(0) - Va);
        double Vs[3];
        // Volume of each sand: the S/A share of the aggregate, then that sand's share, both in
        // percent. Every sand is weighed with its own density below.
        for (int i = 0; i < 3; ++i)
            Vs[i] = R2(Vg * a / 100 * pro[i] / 100);
        const double Vr = R2(Vg * (100 - a) / 100);
        // Each part is rounded on its own, unlike in decidedMix, so the sum can differ from ce:
        // 390 kg split 75/15/10 becomes 293, 59 and 39, which is 391.
        const double C1 = R0(ce * (100 - h1 - h2) / 100), C2 = R0(ce * h1 / 100), C3 = R0(ce * h2 / 100);
        const double G = R0(Vr * gbiju);
        double Sn[3];
        for (int i = 0; i < 3; ++i)
            Sn[i] = R0(Vs[i] * sandDensity[i]);
        const double A1 = R2(ce * aadq / 100), A2 = R2(ce * aadq1 / 100);
        const double Wb = R2(W * V / 1000);
        // The batch binder is worked out again from the rounded batch water instead of being
        // scaled from ce. It feeds only the two batch admixture amounts; the binder parts are
        // scaled from C1 to C3.
        const double Cb = w == 0 ? 0 : R2(Wb / (w / 100));
        const double perV = V / 1000;
        const double C1b = R2(C1 * perV), C2b = R2(C2 * perV), C3b = R2(C3 * perV), Gb = R2(G * perV);
        const double S1b = R2(Sn[0] * perV), S2b = R2(Sn[1] * perV);
        const double A1b = R4(S(Cb, 4, 2) * S(aadq / 100, 6, 4));
        const double A2b = R4(S(Cb, 4, 2) * S(aadq1 / 100, 6, 4));
        guwc[size_t(k - 1)] = w;
        gusa[size_t(k - 1)] = a;
        guwa[size_t(k - 1)] = W;
        guce[size_t(k - 1)] = R2(ce);

        const QString ceT = O(Ce, 4, 2);
        put(404, k, sp(5) + QString::number(k) + u8(") 제") + QString::number(k) + u8(" 시험배치"));
        put(405, k, sp(7) + F(w, 5, 1) + "%" + sp(24) + F(a, 4, 1) + "%" + sp(23) + F(W, 3) + "Kg" + sp(24) + F(moar, 4, 1) + "%");
        put(406, k, ": (" + F(V, 3) + u8(" L 재료량 )"));
        put(407, k, u8("단위수량 / 물결합재비  = ") + F(W, 4) + " / " + F(w / 100, 6, 3) + "=" + O(Ce, 4) + " Kg/m3");
        // A part with no mass keeps its label and is followed by blanks. The last part carries no
        // trailing comma.
        const auto binder = [&](int n, double share, double m, bool last) {
            const QString head = QStringLiteral("C%1 :").arg(n);
            if (m == 0)
                return head + sp(14) + (last ? QString() : QStringLiteral(", "));
            return head + ceT + "x" + F(share, 4, 1) + "%=" + F(m, 5, 2) + (last ? " kg" : " kg, ");
        };
        put(408, k, binder(1, 100 - h1 - h2, C1, false) + binder(2, h1, C2, false) + binder(3, h2, C3, true));
        put(409, k, u8("시멘트질량 / 시멘트 밀도 :") + ceT + "/" + F(ccbij, 5, 3) + "=" + O(Vc, 4, 2) + "    L  ");
        put(410, k, u8("1000- (물의 용적 + 시멘트 용적 + 공기량) = ") + F(Vg, 6, 2) + "   L    ");
        put(411, k, F(Vg, 6, 2) + " x " + F(100 - a, 4, 1) + "           = " + F(Vr, 6, 2) + "   L    ");
        put(412, k, F(Vg, 6, 2) + " x " + F(a, 4, 1) + " x " + F(pro[0], 4, 1) + " = " + F(Vs[0], 6, 2) + "   L   ");
        put(413, k, F(Vg, 6, 2) + " x " + F(a, 4, 1) + " x " + F(pro[1], 4, 1) + " = " + F(Vs[1], 6, 2) + "   L   ");
        put(414, k, F(Vr, 6, 2) + " x " + F(gbiju, 4, 2) + " = " + F(G, 6) + "  Kg/m3  ");
        put(415, k, F(Vs[0], 6, 2) + " x " + F(sandDensity[0], 4, 2) + " = " + F(Sn[0], 6) + "  Kg/m3  ");
        put(416, k, F(Vs[1], 6, 2) + " x " + F(sandDensity[1], 4, 2) + " = " + F(Sn[1], 6) + "  Kg/m3  ");
        put(417, k, ceT + " x " + F(aadq / 100, 6, 4) + " = " + F(A1, 6, 2) + "  Kg/m3  ");
        put(418, k, ceT + " x " + F(aadq1 / 100, 6, 4) + " = " + F(A2, 6, 2) + "  Kg/m3  ");
        put(420, k, sp(14) + F(dk("gusl", k), 4) + sp(40) + F(air, 4, 1) + sp(46) + u8("  양호 "));
        const QString perT = F(perV, 6, 4);
        put(431, k, F(W, 4) + " x " + perT + "=" + F(Wb, 6, 2) + "     Kg/m3");
        // Blanks out the whole line when the batch mass, already rounded to two decimals, is 0, so
        // a tiny amount disappears as well.
        const auto perBatch = [&](double m, double mb) {
            return mb == 0 ? sp(40) : F(m, 4) + " x " + perT + " = " + F(mb, 6, 2) + "     Kg";
        };
        put(432, k, perBatch(C1, C1b));
        put(433, k, perBatch(C2, C2b));
        put(434, k, perBatch(C3, C3b));
        // This line is blank for every batch; stem 435 is still written so that its text exists.
        put(435, k, sp(40));
        put(436, k, perBatch(G, Gb));
        put(437, k, perBatch(Sn[0], S1b));
        put(438, k, perBatch(Sn[1], S2b));
        const auto admixture = [&](double m, double mb) {
            return mb == 0 ? sp(40) : F(m, 4, 2) + " x " + perT + "= " + F(mb, 6, 4) + "     Kg";
        };
        put(439, k, admixture(A1, A1b));
        put(440, k, admixture(A2, A2b));
        // The row for the batch volume, with admixtures in grams and two sands. The next row gives
        // the same batch per m³, with admixtures in kg and all three sands.
        put(421, k, F(w, 5, 1) + sp(5) + F(a, 4, 1) + sp(6) + F(Wb, 4, 2) + sp(4) + F(C1b, 5, 2) + sp(5) + F(C2b, 5, 2) +
                        sp(3) + F(C3b, 5, 2) + sp(4) + F(0, 5, 2) + sp(5) + F(S1b, 5, 2) + sp(4) + F(S2b, 5, 2) + sp(3) +
                        F(Gb, 6, 2) + sp(5) + F(A1b * 1000, 5, 2) + sp(9) + F(A2b * 1000, 5, 2));
        put(422, k, F(w, 5, 1) + sp(5) + F(a, 4, 1) + sp(4) + F(W, 4) + sp(4) + F(C1, 5) + sp(4) + F(C2, 5) + sp(3) +
                        F(C3, 5) + sp(4) + F(0, 5, 2) + sp(3) + F(Sn[0], 5) + sp(4) + F(Sn[1], 5) + sp(4) + F(Sn[2], 5) +
                        sp(3) + F(G, 6) + sp(5) + F(A1, 5, 2) + sp(9) + F(A2, 5, 2));
    }
    // Entries are grouped by batch, not by field: guwc1, gusa1, guwa1, guce1, then the same four
    // for batch 2. A zero W/C leaves guce at 0.
    for (int k = 1; k <= 3; ++k) {
        const size_t i = size_t(k - 1);
        out.series.emplace_back(QStringLiteral("guwc%1").arg(k), guwc[i]);
        out.series.emplace_back(QStringLiteral("gusa%1").arg(k), gusa[i]);
        out.series.emplace_back(QStringLiteral("guwa%1").arg(k), guwa[i]);
        out.series.emplace_back(QStringLiteral("guce%1").arg(k), guce[i]);
    }
    // Takes W/C, S/A and water as used in the series, including the rounding and steps applied
    // above, while slumps and the nine s11 to s33 fields are passed on as the document gives them.
    QVariantMap &copy = out.printCopy;
    copy["docuno"] = docuno;
    for (int k = 1; k <= 3; ++k) {
        const size_t i = size_t(k - 1);
        copy[QStringLiteral("wc%1").arg(k)] = guwc[i];
        copy[QStringLiteral("wa%1").arg(k)] = guwa[i];
        copy[QStringLiteral("sa%1").arg(k)] = gusa[i];
        copy[QStringLiteral("gusl%1").arg(k)] = dk("gusl", k);
        for (int j = 1; j <= 3; ++j)
            copy[QStringLiteral("s%1%2").arg(k).arg(j)] = document(QStringLiteral("s%1%2").arg(k).arg(j));
    }
    return out;
}

}  // namespace vmz::mix
