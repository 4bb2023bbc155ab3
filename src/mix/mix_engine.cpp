#include "mix/mix_engine.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::mix {
namespace {

double clean(double value)
{
    if (!std::isfinite(value))
        return value;
    const double cleaned = QString::number(value, 'g', 15).toDouble();
    return cleaned == 0.0 ? 0.0 : cleaned;
}

QString t51(double value)
{
    return numberText(value, 5, 1);
}

// Collects the results in step order; a name set twice keeps its first place.
class Results {
public:
    explicit Results(MixResult &r) : r_(r) {}
    void set(const QString &name, const QVariant &value)
    {
        for (auto &entry : r_.values) {
            if (entry.first == name) {
                entry.second = value;
                return;
            }
        }
        r_.values.emplace_back(name, value);
    }
    void num(const QString &name, double value) { set(name, QVariant(clean(value))); }
    void text(const QString &name, const QString &value) { set(name, QVariant(value)); }

private:
    MixResult &r_;
};

}  // namespace

double seriesNumber(QStringView msx)
{
    return text::leadingNumber(msx.trimmed());
}

QString seriesText(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString seriesCondition()
{
    return QStringLiteral("vmz_val(msx) = ?");
}

double round15(double value, int decimals)
{
    return text::roundHalfAway(clean(value), decimals);
}

QString numberText(double value, int width, int decimals)
{
    return text::fixedNumber(clean(value), width, decimals);
}

QString engineSpecText(const QString &ggm, double hc, double slump)
{
    return ggm + QLatin1Char('-') + numberText(hc, 4, 2) + QLatin1Char('-') + numberText(slump, 3, 0);
}

QString logBracket(const QString &ggm, double hc, double slump)
{
    return QLatin1Char('(') + ggm + QLatin1Char('-') + t51(hc) + QLatin1Char('-') + numberText(slump, 3, 0)
           + QLatin1Char(')');
}

QString ruleTableName(RuleTable table)
{
    switch (table) {
    case RuleTable::Mixdata: return QStringLiteral("MIXDATA");
    case RuleTable::Bdgs: return QStringLiteral("BDGS");
    case RuleTable::Fly: return QStringLiteral("FLY");
    case RuleTable::Dewcip: return QStringLiteral("DEWCIP");
    case RuleTable::Tewcip: return QStringLiteral("TEWCIP");
    case RuleTable::Deslw2: return QStringLiteral("DESLW2");
    case RuleTable::Teslw2: return QStringLiteral("TESLW2");
    case RuleTable::Deairon: return QStringLiteral("DEAIRON");
    case RuleTable::Teairon: return QStringLiteral("TEAIRON");
    }
    return {};
}

int ruleTableSlot(RuleTable table)
{
    switch (table) {
    case RuleTable::Mixdata: return 55;
    case RuleTable::Bdgs: return 53;
    case RuleTable::Fly: return 56;
    case RuleTable::Dewcip: return 51;
    case RuleTable::Tewcip: return 52;
    case RuleTable::Deslw2: return 60;
    case RuleTable::Teslw2: return 57;
    case RuleTable::Deairon: return 58;
    case RuleTable::Teairon: return 59;
    }
    return 0;
}

const std::vector<RuleTable> &ruleTablesInOrder()
{
    static const std::vector<RuleTable> order{RuleTable::Mixdata, RuleTable::Bdgs,    RuleTable::Fly,
                                              RuleTable::Dewcip,  RuleTable::Tewcip,  RuleTable::Deslw2,
                                              RuleTable::Teslw2,  RuleTable::Deairon, RuleTable::Teairon};
    return order;
}

QStringList ruleValueFields(RuleTable table)
{
    switch (table) {
    case RuleTable::Mixdata:
        return {"pwc", "pfm", "psa", "pwa", "psl", "par", "mfm", "ssj", "ss", "air1",
                "air", "mul", "jan", "nc1", "nc", "sc1", "sc", "kc1", "kc"};
    case RuleTable::Bdgs: return {"hjgs", "hvgs"};
    case RuleTable::Fly: return {"flyc2", "flyc3", "flyc4"};
    case RuleTable::Dewcip: return {"aa", "bb", "cc", "gun"};
    case RuleTable::Tewcip: return {"aa", "bb", "tom"};
    case RuleTable::Teslw2: return {"aa", "bb", "cc", "dd"};
    case RuleTable::Deairon: return {"aa", "bb"};
    case RuleTable::Deslw2:
    case RuleTable::Teairon: return {"aa"};
    }
    return {};
}

QList<QVariantMap> fallbackRows(RuleTable table, const QString &msx1, const QString &ggm)
{
    QVariantMap row{{"msx", msx1}, {"size", seriesNumber(ggm)}, {"ihgd", 0.0}, {"mhgd", 50.0}};
    if (table == RuleTable::Dewcip) {
        row.insert("aa", 0.34);
        row.insert("bb", 0.61);
        row.insert("cc", 32.0);
    } else if (table == RuleTable::Tewcip) {
        row.insert("aa", -10.0);
        row.insert("bb", 10.0);
    }
    if (table == RuleTable::Mixdata)
        return {row, row, row, row};
    return {row};
}

RuleValues RuleValues::fromRow(bool found, bool hasRow, const QVariantMap &row)
{
    RuleValues v;
    v.found = found;
    v.hasRow = hasRow;
    for (auto it = row.begin(); it != row.end(); ++it)
        v.values.insert(it.key(), it.value().toDouble());
    return v;
}

bool MixResult::has(const QString &name) const
{
    for (const auto &entry : values)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant MixResult::value(const QString &name) const
{
    for (const auto &entry : values)
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    return {};
}

MixResult proportion(const MixInput &in)
{
    MixResult result;
    Results out(result);
    SeriesConditions sc = in.series;
    const bool mode1 = in.gubun == 1;
    const double size = seriesNumber(in.ggm);
    const QString S = in.msx1;
    const QString Z = in.ggm;
    const QString F = t51(in.hc);
    const QString T = logBracket(in.ggm, in.hc, in.sslmp);
    auto log = [&](const QString &line) { result.log << line; };
    auto miss = [&](const QString &words) {
        log(S + QStringLiteral("번 ") + words + QStringLiteral("에") + Z + QStringLiteral("mm 강도") + F
            + QStringLiteral("에 해당하는 데이타 없음") + T);
    };
    auto valueMessage = [&](const QString &words) {
        log(S + QStringLiteral("번 ") + Z + QStringLiteral("mm 강도") + F + QStringLiteral("에 해당하는  ") + words
            + T);
    };
    // A refusal: the log's line, the error flag, and nothing to write back.
    auto refuse = [&](const QString &words) {
        result.refusal = S + QStringLiteral("번 ") + Z + QStringLiteral("mm 강도") + F + QStringLiteral("에 해당하는  ")
                         + words + T;
        log(result.refusal);
        result.err_flag = 1;
        result.teslw2Full = false;
        result.gravels = {};
        result.mixRow.clear();
        result.documentAair.reset();
        return result;
    };
    auto one = [](double v) { return QString::number(round15(v, 1), 'f', 1); };
    auto rule = [&](RuleTable t) -> RuleValues {
        const auto it = in.rules.find(t);
        return it == in.rules.end() ? RuleValues{} : it->second;
    };

    // Mode 0 computes from the caller's base values: without them there is nothing to
    // compute from (zeros would pass for a mix).
    if (!mode1) {
        QStringList missing;
        if (!in.giwc)
            missing << QStringLiteral("기준 W/C(giwc)");
        if (!in.gisa)
            missing << QStringLiteral("기준 S/a(gisa)");
        if (!in.giwa)
            missing << QStringLiteral("기준 단위수량(giwa)");
        if (!missing.isEmpty())
            return refuse(QStringLiteral("기준값 없음: ") + missing.join(QStringLiteral(", "))
                          + QStringLiteral(" - 계산하지 않음!"));
    }

    // 0.
    out.num("ggjong1", size);

    // 1. Base values and rates.
    const RuleValues md = rule(RuleTable::Mixdata);
    if (!md.found)
        miss(QStringLiteral("설계기본데이타(S/A,물 입력)"));
    double ppwc, ppsa, ppwa, psa, pwa;
    if (mode1) {
        ppwc = md["pwc"];
        ppsa = psa = md["psa"];
        ppwa = pwa = md["pwa"];
    } else {
        ppwc = *in.giwc;
        ppsa = psa = *in.gisa;
        ppwa = pwa = *in.giwa;
    }
    const double ppfm = md["pfm"], ppsl = md["psl"], sssj = md["ssj"], sss = md["ss"], mmfm = md["mfm"],
                 aair1 = md["air1"], aair = md["air"], mmul = md["mul"], jjan = md["jan"], nnc1 = md["nc1"],
                 nnc = md["nc"], ssc1 = md["sc1"], ssc = md["sc"], kkc1 = md["kc1"], kkc = md["kc"];
    out.num("ppwc", ppwc);
    out.num("ppsa", ppsa);
    out.num("ppwa", ppwa);
    out.num("psa", psa);
    out.num("pwa", pwa);
    out.num("ppfm", ppfm);
    out.num("ppsl", ppsl);
    out.num("sssj", sssj);
    out.num("sss", sss);
    out.num("mmfm", mmfm);
    out.num("aair1", aair1);
    out.num("aair", aair);
    out.num("mmul", mmul);
    out.num("jjan", jjan);
    out.num("nnc1", nnc1);
    out.num("nnc", nnc);
    out.num("ssc1", ssc1);
    out.num("ssc", ssc);
    out.num("kkc1", kkc1);
    out.num("kkc", kkc);

    // 2.
    if (!mode1)
        result.documentAair = aair;

    // 3. Premium and deviation.
    const RuleValues bd = rule(RuleTable::Bdgs);
    if (!bd.found)
        miss(QStringLiteral("변동계수 데이타"));
    const double hjs = bd["hjgs"];
    const double hhvgs = mode1 ? bd["hvgs"] : in.pjpc1;
    out.num("hjs", hjs);
    out.num("hhvgs", hhvgs);

    // 4. Binder shares.
    const RuleValues fl = rule(RuleTable::Fly);
    if (!fl.found)
        log(S + QStringLiteral("번 혼화재(FLYASH)데이타에") + Z + QStringLiteral("mm") + t51(0) + QStringLiteral("~")
            + t51(0) + QStringLiteral("사이 데이타 없음") + T);
    const double hhsy1 = fl["flyc2"], hhsy2 = fl["flyc3"], hhsy3 = fl["flyc4"];
    out.num("hhsy1", hhsy1);
    out.num("hhsy2", hhsy2);
    out.num("hhsy3", hhsy3);

    // 5. Building formula.
    const double ggun = in.gun;
    double bbmo = 0, bbja = 0, kkgd1 = 0;
    if (ggun == 1) {
        const RuleValues dw = rule(RuleTable::Dewcip);
        if (!dw.found)
            miss(QStringLiteral("건축공식 데이타"));
        bbmo = dw["aa"];
        bbja = dw["bb"];
        kkgd1 = dw["cc"];
    }
    out.num("ggun", ggun);
    out.num("bbmo", bbmo);
    out.num("bbja", bbja);
    out.num("kkgd1", kkgd1);

    // 6. Civil formula.
    const double ttom = in.tom;
    double bunja = 0, bunmo = 0;
    out.num("ttom", ttom);
    if (ttom == 1) {
        const RuleValues tw = rule(RuleTable::Tewcip);
        if (!tw.found)
            miss(QStringLiteral("토목공식 데이타"));
        bunja = tw["aa"];
        bunmo = tw["bb"];
        out.num("bunja", bunja);
        out.num("bbjat", bunja);
        out.num("bunmo", bunmo);
        out.num("bbmot", bunmo);
    }

    // 7. Slump correction.
    const RuleValues ds = rule(RuleTable::Deslw2);
    if (!ds.found)
        miss(QStringLiteral("슬럼프보정 데이타"));
    const double sso = ds["aa"];
    out.num("sso", sso);

    // 8. Gravel split.
    const RuleValues ts = rule(RuleTable::Teslw2);
    if (!ts.found)
        miss(QStringLiteral("G1,G2,G3 사용량 데이타"));
    double gaa = ts["aa"];
    if (ts.hasRow && clean(ts["aa"] + ts["bb"] + ts["cc"] + ts["dd"]) == 0) {
        gaa = 100;
        result.teslw2Full = true;
    }
    const std::array<double, 4> ccsy{clean(gaa / 100), clean(ts["bb"] / 100), clean(ts["cc"] / 100),
                                     clean(ts["dd"] / 100)};
    for (int i = 0; i < 4; ++i)
        out.num(QStringLiteral("ccsy%1").arg(i + 1), ccsy[size_t(i)]);

    // 9. Air.
    const RuleValues da = rule(RuleTable::Deairon);
    if (!da.found)
        miss(QStringLiteral("공기량데이타"));
    const double vvv = da["bb"];
    const double aair19 = size <= 20 ? da["aa"] : 0;
    const double aair25 = size > 20 && size < 40 ? da["aa"] : 0;
    const double aair40 = size >= 40 ? da["aa"] : 0;
    out.num("vvv", vvv);
    out.num("aair19", aair19);
    out.num("aair25", aair25);
    out.num("aair40", aair40);

    // 10. Temperature.
    const RuleValues te = rule(RuleTable::Teairon);
    if (!te.found)
        miss(QStringLiteral("온도보정 데이타"));
    const double aaod = te["aa"];
    out.num("aaod", aaod);

    // 11. Required strength.
    double bgado = round15(in.hc * hjs + aaod, 1);
    if (hhvgs > 0) {
        const QString ss1 = t51(in.hc + hhvgs * in.ft1 + aaod);
        const QString ss2 = t51((in.hc - in.ft2) + hhvgs * in.ft3 + aaod);
        bgado = std::max(text::leadingNumber(ss1), text::leadingNumber(ss2));
        out.text("ss1", ss1);
        out.text("ss2", ss2);
        out.text("ms", t51(bgado));
    }
    out.num("bgado", bgado);

    // 12. W/C.
    double wcp = 0, twcp = 0;
    if (ggun == 1) {
        if (kkgd1 == 0 || bbmo == 0) {
            log(S + QStringLiteral("번 건축공식") + Z + QStringLiteral("mm 강도") + F
                + QStringLiteral("에 해당하는  시멘트강도 또는 분모값 없음") + T);
        } else {
            const double bgakk = clean(bgado / kkgd1);
            const double gwcp = round15(bbja / (bgakk + bbmo) * 100, 1);
            out.num("bgakk", bgakk);
            out.num("gwcp", gwcp);
            out.num("wc", gwcp);
            wcp = gwcp;
        }
    }
    if (ttom == 1) {
        if (bgado == 0 || bunja == 0) {
            log(S + QStringLiteral("번 토목공식") + Z + QStringLiteral("mm 강도") + F
                + QStringLiteral("에 해당하는  할증계수 또는 A/B값 없음") + T);
        } else {
            twcp = round15(bunmo / (bgado + bunja) * 100, 1);
            out.num("gwcp", 0);
            out.num("wc", twcp);
            wcp = twcp;
        }
    }
    out.num("twcp", twcp);
    if (wcp == 0) {
        valueMessage(QStringLiteral("WC비가 0임(WC비 60%로 임의설정함)!"));
        wcp = 60;
    }

    // 13. Slump term source.
    const double slsa = in.slsa;

    // 14. s/a terms.
    const double slumpDiff = in.sslmp + sso - ppsl;
    const double safm = round15((sc.ssfm - ppfm) / 0.1 * mmfm, 1);
    const double sasl = round15(slumpDiff / 10 * sssj, 1);
    const double sawc = round15((wcp - ppwc) / 5 * mmul, 1);
    const double sslsa = round15(slumpDiff * slsa, 1);
    const double airOfSize = size == 25 ? aair25 : size == 40 ? aair40 : aair19;
    const double prsair = round15(airOfSize, 2);
    const double saar = round15(-aair1 * airOfSize, 2);
    const double sagi = clean(nnc1 + kkc1 + ssc1);
    out.num("safm", safm);
    out.num("sasl", sasl);
    out.num("sawc", sawc);
    out.num("sslsa", sslsa);
    out.num("prsair", prsair);
    out.num("saar", saar);
    out.num("sagi", sagi);
    out.text("smp", numberText(sasl, 6, 1));
    out.text("wpc", numberText(sawc, 6, 1));
    out.text("fmj", numberText(safm, 6, 1));
    out.text("sar", numberText(saar, 6, 1));
    out.text("dnnc1", t51(nnc1));
    out.text("dssc1", t51(ssc1));
    out.text("dkkc1", t51(kkc1));

    // 15. s/a.
    if (psa == 0) {
        psa = 49;
        valueMessage(QStringLiteral("S/A 기준값없슴!"));
    }
    out.num("psa", psa);
    double pysa = round15(psa + sasl + sawc + safm + saar + sagi + sslsa, 1);
    out.num("dds1", pysa);
    if (pysa <= 0)
        return refuse(QStringLiteral("S/a가 0 이하임(%1%: 기준 %2, 조립율 %3, 슬럼프 %4, W/C %5, 공기량 %6, "
                                     "부순골재·작업성 %7, 슬럼프(mm) %8)%9 - 저장하지 않음!")
                          .arg(one(pysa), one(psa), one(safm), one(sasl), one(sawc), one(saar), one(sagi),
                               one(sslsa),
                               sc.ssfm == 0 ? QStringLiteral(", 모래합성조립율 없음") : QString()));

    // 16. Unit-water terms.
    const double wasl = round15(slumpDiff / 10 * sss / 100 * pwa, 1);
    const double waar = round15((-airOfSize * aair / 100) * pwa, 1);
    const double wasa = round15((pysa - psa) * jjan, 1);
    const double wagi = clean(nnc + kkc + ssc);
    const double wc_wa = 0;
    out.num("wasl", wasl);
    out.num("waar", waar);
    out.num("prwair", airOfSize);
    out.num("wasa", wasa);
    out.num("wagi", wagi);
    out.num("wc_wa", wc_wa);

    // 17. Unit water.
    if (pwa == 0) {
        pwa = 188;
        valueMessage(QStringLiteral("물 기준값없슴!"));
    }
    out.num("pwa", pwa);
    const double pywa = round15(pwa + wasl + waar + wasa + wagi + wc_wa, 0);
    if (pywa <= 0)
        return refuse(QStringLiteral("단위수량이 0 이하임(%1: 기준 %2, 슬럼프 %3, 공기량 %4, S/a %5, "
                                     "부순골재·작업성 %6) - 저장하지 않음!")
                          .arg(one(pywa), one(pwa), one(wasl), one(waar), one(wasa), one(wagi)));
    const double pywa2 = round15(pywa * sc.ww2 / 100, 0);
    out.num("pywa", pywa);
    out.num("ddc1", pywa);
    out.num("pywa2", pywa2);
    out.num("pywa1", pywa - pywa2);
    out.text("wsa", numberText(wasa, 7, 1));
    out.text("war", numberText(waar, 7, 1));
    out.text("wsmp", numberText(wasl, 7, 1));
    out.text("dnnc", t51(nnc));
    out.text("dssc", t51(ssc));
    out.text("dkkc", t51(kkc));

    // 18. Unrounded sums.
    out.num("prsa", psa + safm + sasl + sawc + saar + nnc1 + kkc1 + ssc1 + sslsa);
    out.num("prwa", pwa + wasl + waar + wasa + nnc + kkc + ssc + wc_wa);

    // 19.
    if (wcp <= 0)
        wcp = 50;
    out.num("wcp", wcp);

    // 20. Binder.
    const double tcem = round15(pywa / wcp * 100, 0);
    const double fly = round15(tcem * hhsy1 / 100, 0);
    const double fly2 = round15(tcem * hhsy2 / 100, 0);
    const double fly3 = round15(tcem * hhsy3 / 100, 0);
    const double cem = tcem - fly - fly2 - fly3;
    if (cem < 0)
        return refuse(QStringLiteral("시멘트(C1)가 0보다 작음(%1: 결합재 %2, C2 %3%, C3 %4%, C4 %5%) - 저장하지 않음!")
                          .arg(one(cem), one(tcem), one(hhsy1), one(hhsy2), one(hhsy3)));
    out.num("tcem", tcem);
    out.num("fly", fly);
    out.num("fly2", fly2);
    out.num("fly3", fly3);
    out.num("cem", cem);

    // 21. Admixtures.
    static const char *const weighedNames[10] = {"admp", "admj", "aemc", "aemk", "aemk1",
                                                 "aemk2", "aemk3", "aemk4", "aemk5", "aemk6"};
    static const char *const pureNames[10] = {"ap", "aj", "ac", "ak", "ak1", "ak2", "ak3", "ak4", "ak5", "ak6"};
    std::array<double, 10> weighed{};
    double deduction = 0;
    for (int i = 0; i < 10; ++i) {
        const double dose = sc.aadq[size_t(i)];
        const double dilution = sc.mmult[size_t(i)] == 0 ? 1 : sc.mmult[size_t(i)];
        weighed[size_t(i)] = round15(tcem * dose / 100 * dilution, 2);
        deduction += weighed[size_t(i)] * (dilution - 1);
        out.num(QString::fromLatin1(weighedNames[i]), weighed[size_t(i)]);
        out.num(QString::fromLatin1(pureNames[i]), round15(tcem * dose / 100, 2));
        out.num(QStringLiteral("amul%1").arg(i + 1), dose);
    }

    // 22. Batch water.
    const double bowat = clean(pywa - deduction);
    const double bowat2 = round15(bowat * sc.ww2 / 100, 0);
    const double bowat1 = clean(bowat - bowat2);
    out.num("bowat", bowat);
    out.num("bowat1", bowat1);
    out.num("bowat2", bowat2);

    // 23. Density defaults.
    if (sc.ssbiju == 0)
        sc.ssbiju = 2.65;
    if (sc.ccbij[0] == 0)
        sc.ccbij[0] = 3.15;
    out.num("ssbiju", sc.ssbiju);
    out.num("ccbij", sc.ccbij[0]);

    // 24. Binder volumes.
    const std::array<double, 4> binders{cem, fly, fly2, fly3};
    std::array<double, 4> cv{};
    for (int i = 0; i < 4; ++i) {
        cv[size_t(i)] = sc.ccbij[size_t(i)] == 0 ? 0 : binders[size_t(i)] / sc.ccbij[size_t(i)];
        out.num(QStringLiteral("cv%1").arg(i + 1), cv[size_t(i)]);
    }

    // 25. Aggregate volume.
    double volume = clean(1000 - vvv * 10 - pywa - cv[0] - cv[1] - cv[2] - cv[3]);
    if (volume < 0) {
        volume = 650;
        valueMessage(QStringLiteral("골재체적이 0보다 작음!"));
    }
    out.num(QStringLiteral("골재체적"), volume);

    // 26. Sands.
    std::array<double, 3> sands{};
    if (sc.yyj == 2) {
        const double tsand = round15(volume * pysa * sc.ssbiju / 100, 3);
        out.num("ts", tsand);
        for (int i = 0; i < 3; ++i)
            sands[size_t(i)] = clean(tsand * sc.sspro[size_t(i)] / 100);
    } else {
        for (int i = 0; i < 3; ++i)
            sands[size_t(i)] =
                round15(volume * pysa / 100 * sc.sspro[size_t(i)] / 100 * sc.ssbijuN[size_t(i)], 3);
    }
    static const char *const sandWords[3] = {"S1이 0보다 작음!", "S2이 0보다 작음!", "S3이 0보다 작음!"};
    for (int i = 0; i < 3; ++i) {
        if (sands[size_t(i)] < 0) {
            sands[size_t(i)] = 0;
            valueMessage(QString::fromUtf8(sandWords[i]));
        }
        out.num(QStringLiteral("s%1").arg(i + 1), sands[size_t(i)]);
    }

    // 27.
    if (pysa > 100) {
        pysa = 50;
        valueMessage(QStringLiteral("표준Sa가 100보다 큼!"));
    }
    out.num("pysa", pysa);

    // 28. Gravel.
    const double tg = clean(volume * (100 - pysa));
    const double g = round15(tg * sc.ggbiju1 / 100, 0);
    out.num("tg", tg);
    out.num("gbiju", sc.ggbiju1);
    out.num("g", g);

    // 29. Gravel split.
    static const char *const gravelWords[4] = {"G1이 0보다 작음!", "G2이 0보다 작음!", "G3이 0보다 작음!",
                                               "G4이 0보다 작음!"};
    for (int i = 0; i < 4; ++i) {
        double gi = round15(g * ccsy[size_t(i)], 0);
        if (gi < 0) {
            gi = 0;
            valueMessage(QString::fromUtf8(gravelWords[i]));
        }
        result.gravels[size_t(i)] = gi;
        out.num(QStringLiteral("g%1").arg(i + 1), gi);
    }

    // 30. Unit mass.
    const auto &gr = result.gravels;
    const double utw1 = clean(sands[0] + sands[1] + sands[2] + gr[0] + gr[1] + gr[2] + gr[3] + cem + fly + fly2
                              + fly3 + pywa);
    out.num("utw1", utw1);

    // 31.
    const QString ttype = engineSpecText(in.ggm, in.hc, in.sslmp);
    out.text("ttype", ttype);

    // 32. Mode 1: the specified-mix row.
    if (mode1) {
        auto &row = result.mixRow;
        row.emplace_back("sand", sands[0]);
        row.emplace_back("sand2", sands[1]);
        row.emplace_back("sand3", sands[2]);
        row.emplace_back("cement", cem);
        row.emplace_back("cement2", fly);
        row.emplace_back("cement3", fly2);
        row.emplace_back("cement4", fly3);
        row.emplace_back("water", bowat1);
        row.emplace_back("water2", bowat2);
        static const char *const admColumns[10] = {"adm",  "adm1", "adm2", "adm3", "adm4",
                                                   "adm5", "adm6", "adm7", "adm8", "adm9"};
        for (int i = 0; i < 10; ++i)
            row.emplace_back(QString::fromLatin1(admColumns[i]), weighed[size_t(i)]);
        row.emplace_back("utw", utw1);
        row.emplace_back("hhsy", hhsy1);
        row.emplace_back("sa", pysa);
        row.emplace_back("psa", ppsa);
        row.emplace_back("wc", wcp);
        row.emplace_back("bdgs", hjs);
        row.emplace_back("mmult", sc.aadq[0]);
        for (int i = 1; i < 10; ++i)
            row.emplace_back(QStringLiteral("mmult%1").arg(i), sc.aadq[size_t(i)]);
        row.emplace_back("type", ttype);
    }

    // 33.
    result.err_flag = result.log.isEmpty() ? 0 : 1;
    return result;
}

const QStringList &resultNames()
{
    static const QStringList names = [] {
        QStringList n{"ggjong1", "ppwc", "ppsa", "ppwa", "psa", "pwa", "ppfm", "ppsl", "sssj", "sss", "mmfm",
                      "aair1", "aair", "mmul", "jjan", "nnc1", "nnc", "ssc1", "ssc", "kkc1", "kkc", "hjs",
                      "hhvgs", "hhsy1", "hhsy2", "hhsy3", "ggun", "bbmo", "bbja", "kkgd1", "ttom", "bunja",
                      "bbjat", "bunmo", "bbmot", "sso", "ccsy1", "ccsy2", "ccsy3", "ccsy4", "vvv", "aair19",
                      "aair25", "aair40", "aaod", "ss1", "ss2", "ms", "bgado", "bgakk", "gwcp", "wc", "twcp",
                      "safm", "sasl", "sawc", "sslsa", "prsair", "saar", "sagi", "pysa", "smp", "wpc", "fmj", "sar",
                      "dnnc1", "dssc1", "dkkc1", "dds1", "wasl", "waar", "prwair", "wasa", "wagi", "wc_wa",
                      "pywa", "ddc1", "pywa2", "pywa1", "wsa", "war", "wsmp", "dnnc", "dssc", "dkkc", "prsa",
                      "prwa", "wcp", "tcem", "fly", "fly2", "fly3", "cem"};
        n << QStringList{"admp", "admj", "aemc", "aemk", "aemk1", "aemk2", "aemk3", "aemk4", "aemk5", "aemk6"};
        n << QStringList{"ap", "aj", "ac", "ak", "ak1", "ak2", "ak3", "ak4", "ak5", "ak6"};
        for (int i = 1; i <= 10; ++i)
            n << QStringLiteral("amul%1").arg(i);
        n << QStringList{"bowat", "bowat1", "bowat2", "ssbiju", "ccbij", "cv1", "cv2", "cv3", "cv4",
                         QStringLiteral("골재체적"), "ts", "s1", "s2", "s3", "tg", "g", "gbiju", "g1", "g2",
                         "g3", "g4", "utw1", "ttype"};
        return n;
    }();
    return names;
}

}  // namespace vmz::mix
