/*
 * Calculates a concrete mix from a specification text, the series' rule tables and its material
 * data. wcMixCalc runs once from top to bottom, each step using the numbers before it: size,
 * strength and slump select the rule rows, these give the required strength and W/C, then come the
 * sand ratio, water, binders, admixtures and finally the aggregates that fill the remaining
 * volume. Results are collected by name in WcMixResult, beside the messages and the rule rows
 * added on the way. Tables are changed only in a working copy, and a missing gravel share row ends
 * the run early with the values found so far.
 */
#include "mix/wc_mix_calc.h"

#include "mix/page_rows.h"

#include <algorithm>
#include <cmath>

namespace vmz::mix {

namespace {

// A zero divisor gives 0 instead of infinity or NaN, so missing data such as a W/C or density of 0
// flows on as a zero term.
double quotient(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

double num(const QVariantMap &row, const char *field)
{
    return row.value(QString::fromLatin1(field)).toDouble();
}

QString trimmedText(const QVariantMap &row, const char *field)
{
    return row.value(QString::fromLatin1(field)).toString().trimmed();
}

// A text that begins with a digit and whose leading number is above `above`.
bool concreteSpec(const QString &text, double above)
{
    const QString t = text.trimmed();
    // The empty test has to come first, since front() needs at least one character.
    return !t.isEmpty() && t.front().isDigit() && seriesNumber(t) > above;
}

}  // namespace

// Names match without regard to case, and an unknown name returns 0 just like a stored zero. After
// an early end, the later results therefore read as 0.
double WcMixResult::value(const QString &name) const
{
    for (const auto &[n, v] : values)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return 0;
}

QString mixSpecText(const QVariantMap &mix)
{
    const double hcgd = num(mix, "hcgd");
    // A strength above 100 is divided by 100 and cut to a whole number, so 2400 gives "  24"; one
    // below 10 keeps a decimal, so 4.5 gives " 4.5".
    const QString strength = hcgd > 100 ? numberText(std::trunc(hcgd / 100), 4, 0)
                             : hcgd < 10 ? numberText(hcgd, 4, 1)
                                         : numberText(hcgd, 4, 0);
    return trimmedText(mix, "gmax") + u'-' + strength + u'-' + numberText(num(mix, "slmp"), 3, 0);
}

// The input is left unchanged. The caller has to look at the ended flag before using the figures,
// and finds in addedRows the rule rows that were appended during the run.
WcMixResult wcMixCalc(const WcMixInput &in, const WcMixSettings &settings)
{
    WcMixResult out;
    const auto set = [&out](const QString &name, double value) {
        // A name set again keeps its place and takes the new value, so the list stays in order of
        // first setting without duplicates. This comparison is case-sensitive, unlike value().
        for (auto &entry : out.values)
            if (entry.first == name) {
                entry.second = value;
                return;
            }
        out.values.emplace_back(name, value);
    };
    // Each correction is rounded by itself before it is added, so the published terms are the very
    // numbers that went into the sand ratio and water sums.
    const auto term = [&settings](double v) { return round15(v, settings.termDecimals); };

    // 1. The spec text.
    QString type = in.type.trimmed();
    const QList<QVariantMap> &mixes = in.mixes.rows;
    if (type.isEmpty() && !mixes.isEmpty()) {
        auto it = std::find_if(mixes.begin(), mixes.end(), [&](const QVariantMap &m) { return num(m, "code") == in.sno; });
        // Without a mix of code sno, the first row of the series supplies the text.
        type = mixSpecText(it == mixes.end() ? mixes.first() : *it);
        out.typeChanged = true;
    }
    if (type.isEmpty() || !type.front().isDigit() || seriesNumber(type) < 10) {
        // A mortar: the first later mix (each of the series' rows once) that reads as concrete.
        for (int i = 0; i < mixes.size(); ++i) {
            // Starts at the pointer's own row and wraps round: with three rows and pointer 2 the
            // order is 2, 0, 1. max() keeps a negative pointer from producing a negative index.
            // When no row qualifies, the text stays as it was.
            const QVariantMap &m = mixes[(std::max(0, in.mixes.pointer) + i) % mixes.size()];
            const double hcgd = num(m, "hcgd");
            // Differs from mixSpecText: the decimal is kept only below 5 and large strengths are
            // not divided, so 7.5 reads as "   8" here.
            const QString text = trimmedText(m, "gmax") + u'-' + numberText(hcgd, 4, hcgd < 5 ? 1 : 0) + u'-'
                                 + numberText(num(m, "slmp"), 3, 0);
            if (concreteSpec(text, 10)) {
                type = text;
                out.typeChanged = true;
                break;
            }
        }
    }
    out.type = type;

    // 2. Size, strength and slump of the text, as the specification split reads them.
    const SpecParts parts = conType(type);
    const QString g = parts.size;
    // From here on the split numbers, not the stored mix, drive the calculation: "25-24-150" gives
    // size 25, h 24 and slump 150.
    const double size = seriesNumber(g);
    const double h = seriesNumber(parts.strength);
    const double slump = seriesNumber(parts.slump);
    out.moslmp = slump;
    out.wcsa = in.series.ssfm;
    const QString band = g + QStringLiteral("mm골재-강도") + numberText(h, 3, 0) + QStringLiteral("의 ");
    const auto tell = [&](const QString &words) { out.messages << band + words + QStringLiteral("을 확인 하십시오 "); };

    // 3. Rule rows, each table's fallback rows kept for its next look-up.
    std::map<SeriesTable, QList<QVariantMap>> tables = in.tables;
    const auto add = [&](SeriesTable t, QVariantMap row) {
        // The row is stamped with the series and goes both into the working table, where later
        // look-ups can find it, and into the result for the caller.
        row.insert(QStringLiteral("msx"), in.msx);
        tables[t] << row;
        out.addedRows.emplace_back(t, row);
    };
    // The band row of `t`; `copy` false appends a row carrying only the size when none fits.
    const auto look = [&](SeriesTable t, const QString &words, bool copy = true) {
        QList<QVariantMap> &rows = tables[t];
        // Must be read before add() puts a row into the table; otherwise an empty table would look
        // like a filled one and report a miss.
        const bool empty = rows.isEmpty();
        BandLookup found = bandLookup(rows, g, h);
        if (found.added) {
            QVariantMap row = *found.added;
            // With copy off, a filled table gets a row holding just the size and series, while an
            // empty one still gets the complete fallback row.
            if (!copy && !empty)
                row = {{QStringLiteral("size"), size}};
            add(t, row);
            if (!copy && !empty) {  // the values come from the first row holding the strength
                // The appended row has no coefficients, so the values come from the first row
                // whose strength range holds h, whatever its size. If there is none, the row stays
                // empty and its fields read as 0.
                found.row.clear();
                for (const QVariantMap &r : tables[t])
                    if (holdsStrength(r, h)) {
                        found.row = r;
                        break;
                    }
            }
        }
        // Only a miss in a table that had rows is reported; an empty table is filled silently.
        // Callers that pass no words stay silent too.
        if (found.missed && !empty && !words.isEmpty())
            out.messages << words;
        return std::pair{found, found.missed && !empty};
    };
    const auto [md, mdMissed] =
        look(SeriesTable::Mixdata, QStringLiteral("[S/A,물]에서") + band + QStringLiteral("DATA입력를 확인 하십시오 "));
    (void)mdMissed;
    const auto [bd, bdMissed] = look(SeriesTable::Bdgs, band + QStringLiteral("할증계수입력을 확인 하십시오 "));
    // A miss in a filled table gives 0 here, not the factor of the fallback row; an empty table
    // uses the fallback row's factor.
    const double hjs = bdMissed ? 0 : bd["hjgs"];
    const auto [fl, flMissed] = look(SeriesTable::Fly, band + QStringLiteral("C2,C3사용량을 확인 하십시오 "));
    (void)flMissed;
    // Percentages of the total binder, used in step 12 to work out the three replacement amounts.
    const std::array<double, 3> hhsy{fl["flyc2"], fl["flyc3"], fl["flyc4"]};
    set(QStringLiteral("HJS"), hjs);
    for (int k = 0; k < 3; ++k)
        set(QStringLiteral("HHSY%1").arg(k + 1), hhsy[size_t(k)]);

    // 4. The W/C formulas.
    const auto firstRow = [&](SeriesTable t) { return tables[t].isEmpty() ? QVariantMap() : tables[t].first(); };
    // The flags choosing the formulas come from each table's first row, even when another row
    // later supplies the coefficients.
    const double gun = num(firstRow(SeriesTable::Dewcip), "gun");
    const double tom = num(firstRow(SeriesTable::Tewcip), "tom");
    const auto formulaRow = [&](SeriesTable t, double flag) {
        // Only a flag of 1 searches by size and strength; otherwise the first row's coefficients
        // are taken and no row is added.
        return flag == 1 ? look(t, QString(), false).first.row : firstRow(t);
    };
    const QVariantMap dw = formulaRow(SeriesTable::Dewcip, gun), tw = formulaRow(SeriesTable::Tewcip, tom);
    double bA = num(dw, "aa"), bB = num(dw, "bb"), K = num(dw, "cc");
    double cA = num(tw, "aa"), cB = num(tw, "bb");
    bool building = gun == 1, civil = tom == 1;

    // 5. The formula check.
    if ((gun == 0 && tom == 0) || (cA == 0 && cB == 0) || (bA == 0 && bB == 0 && K == 0)) {
        tell(QStringLiteral("W/C비 공식"));
        out.gunStored = true;
        building = true;
        civil = false;
        // The building formula is now forced, so its row is searched again, this time with a full
        // fallback row. Each zero coefficient is replaced separately: a row with only aa filled
        // keeps aa and takes the defaults for bb and cc.
        const QVariantMap again = look(SeriesTable::Dewcip, QString()).first.row;
        bA = num(again, "aa") == 0 ? settings.defaultA : num(again, "aa");
        bB = num(again, "bb") == 0 ? settings.defaultB : num(again, "bb");
        K = num(again, "cc") == 0 ? settings.defaultK : num(again, "cc");
    }
    set(QStringLiteral("GGUN"), building ? 1 : 0);
    set(QStringLiteral("TTOM"), civil ? 1 : 0);

    // 6. The strength at the document's target W/C.
    const double mm = civil ? quotient(cB * 100, in.chwc) - cA : (quotient(bB, in.chwc) * 100 - bA) * K;
    set(QStringLiteral("MM"), mm);

    // DESLW2, TESLW2, DEAIRON, TEAIRON.
    const double sso = look(SeriesTable::Deslw2, band + QStringLiteral("SLUMP보정을 확인 하십시오 ")).first["aa"];
    set(QStringLiteral("SSO"), sso);
    QVariantMap shares;
    {
        QList<QVariantMap> &rows = tables[SeriesTable::Teslw2];
        // rows refers to the list inside tables, so the fallback row added here is among those
        // searched next.
        if (rows.isEmpty())
            add(SeriesTable::Teslw2, bandLookup(rows, g, h).added.value_or(QVariantMap()));
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const QVariantMap &r) { return inBand(r, size, h); });
        // Gravel cannot be divided without these shares, so the run stops without a message. HJS,
        // MM and SSO are already set; nothing from CCSY1 onwards is.
        if (it == rows.end()) {
            out.ended = true;
            return out;
        }
        shares = *it;
    }
    // Percentages become fractions, so a share of 60 is 0.6 when the gravel is divided in step 15.
    const std::array<double, 4> ccsy{num(shares, "aa") / 100, num(shares, "bb") / 100, num(shares, "cc") / 100,
                                     num(shares, "dd") / 100};
    for (int k = 0; k < 4; ++k)
        set(QStringLiteral("CCSY%1").arg(k + 1), ccsy[size_t(k)]);
    const BandLookup da = look(SeriesTable::Deairon, band + QStringLiteral("공기량 보정을 확인 하십시오 ")).first;
    const double vvv = da["bb"];
    // The same aa goes to one of three size classes and the other two stay 0: size 20 fills the
    // first, 25 the second and 40 the third.
    const double airSmall = size <= 20 ? da["aa"] : 0, air25 = size > 20 && size < 40 ? da["aa"] : 0,
                 air40 = size >= 40 ? da["aa"] : 0;
    set(QStringLiteral("VVV"), vvv);
    set(QStringLiteral("AAIR19"), airSmall);
    set(QStringLiteral("AAIR25"), air25);
    set(QStringLiteral("AAIR40"), air40);
    const double aaod = look(SeriesTable::Teairon, band + QStringLiteral("온도보정을 확인 하십시오 ")).first["aa"];
    set(QStringLiteral("AAOD"), aaod);

    // 7. Required strength.
    double fcr = 0;
    // Without a standard deviation in pjpc, the strength is raised by the factor hjs plus the
    // temperature term. With one, hjs plays no part.
    if (in.pjpc == 0) {
        fcr = round15(h * hjs + aaod, 1);
    } else {
        const double t = settings.temperatureWithDeviation ? aaod : 0;
        // The larger candidate governs. For h 24, pjpc 2.5 and no temperature term they are 27.35
        // and 26.325 before rounding; above a pjpc of about 3.54 the second one takes over.
        fcr = std::max(round15(h + 1.34 * in.pjpc + t, settings.candidateDecimals),
                       round15((h - 3.5) + 2.33 * in.pjpc + t, settings.candidateDecimals));
    }
    set(QStringLiteral("BGADO"), fcr);

    // 8, 9. The document's constants, then the W/C.
    const std::array<double, 4> c = in.constants.value_or(std::array<double, 4>{});
    // The document's constants replace the table coefficients only now, after MM was worked out
    // with the table's. K still comes from the table. If the document has no constants, the
    // replaced coefficients are 0 and the W/C becomes 0.
    if (civil) {
        cA = c[0];
        cB = c[1];
    } else {
        bB = c[2];
        bA = c[3];
    }
    double wc = 0;
    if (building)
        wc = round15(quotient(bB, quotient(fcr, K) + bA) * 100, 1);
    // Comes second so that the civil formula wins when both flags are set. With cB 20, cA 10 and
    // fcr 30 the W/C is 20 / (30 + 10) * 100 = 50.
    if (civil)
        wc = round15(quotient(cB, fcr + cA) * 100, 1);
    set(QStringLiteral("WCP"), wc);

    // 10. s/a.
    const double air = (size == 25 || ccsy[0] == 100) ? air25 : 0;
    double classAir = air;
    if (size == 40 && ccsy[0] < 100)
        classAir = air40;
    if (size != 25 && size != 40)
        classAir = airSmall;
    // mfm applies per 0.1 of fineness modulus: ssfm 2.9 against a reference pfm of 2.8 with mfm
    // 0.5 adds 0.5 to the sand ratio.
    const double safm = term((in.series.ssfm - md["pfm"]) / 0.1 * md["mfm"]);
    const double sasl = term((slump + sso - md["psl"]) / 10 * md["ssj"]);
    // mul applies per 5 points of W/C: 50 against a reference of 55 with mul 1 lowers the sand
    // ratio by 1.
    const double sawc = term((wc - md["pwc"]) / 5 * md["mul"]);
    const double saar = term(-md["air1"] * classAir);
    const double prsa = in.gisa + safm + sasl + sawc + saar + md["nc1"] + md["sc1"] + md["kc1"];
    // The rounded ratio is the one used from here on, for the water correction as well as for
    // dividing the aggregate volume.
    const double pysa = round15(prsa, 1);
    for (const auto &[name, v] : {std::pair{"SAFM", safm}, {"SASL", sasl}, {"SAWC", sawc}, {"SAAR", saar},
                                  {"PRSAIR", classAir}, {"PRSA", prsa}, {"PYSA", pysa}})
        set(QString::fromLatin1(name), v);

    // 11. Water.
    const double wasl = term((slump + sso - md["psl"]) * md["ss"] / 1000 * in.giwa);
    // The air correction is a percentage of the base water giwa: classAir 1, air 3 and giwa 180
    // give -5.4.
    const double waar = term((-classAir * md["air"] / 100) * in.giwa);
    // Needs the finished sand ratio, which is why water follows s/a: pysa 46 over a base of 45
    // with jan 1.5 adds 1.5.
    const double wasa = term((pysa - in.gisa) * md["jan"]);
    const double prwa = in.giwa + wasl + waar + wasa + md["nc"] + md["sc"] + md["kc"];
    const double water = round15(prwa, 0);
    // The second water is a rounded percentage and PYWA1 is the remainder, so the two add up to
    // the whole water.
    const double water2 = round15(water * in.series.ww2 / 100, 0);
    for (const auto &[name, v] : {std::pair{"WASL", wasl}, {"WAAR", waar}, {"WASA", wasa}, {"PRWA", prwa},
                                  {"PYWA", water}, {"PYWA2", water2}, {"PYWA1", water - water2}})
        set(QString::fromLatin1(name), v);

    // 12. Binders.
    const double total = round15(quotient(water, wc) * 100, 0);
    std::array<double, 3> repl{};
    for (size_t k = 0; k < 3; ++k)
        repl[k] = round15(total * hhsy[k] / 100, 0);
    // Cement takes what the replacements leave, so the parts add up to the total despite rounding:
    // 340 with shares of 10 and 20 gives 34, 68 and 238.
    const double cem = total - repl[0] - repl[1] - repl[2];
    set(QStringLiteral("TCEM"), total);
    set(QStringLiteral("CEM"), cem);
    for (size_t k = 0; k < 3; ++k)
        set(k == 0 ? QStringLiteral("FLY") : QStringLiteral("FLY%1").arg(k + 1), repl[k]);

    // 13. Admixtures and batch water.
    double deduction = 0;
    // The count from the settings is capped at ten. For a total of 340, dose 1 and dilution 2, ADM
    // is the diluted amount 6.8 and AP the undiluted 3.4. A dilution of 1 takes nothing off the
    // batch water.
    for (int i = 0; i < settings.admixtures && i < 10; ++i) {
        const double dose = in.series.aadq[size_t(i)], dilution = in.series.mmult[size_t(i)];
        const double amount = round15(total * dose / 100 * dilution, 2);
        deduction += amount * (dilution - 1);
        set(QStringLiteral("ADM%1").arg(i + 1), amount);
        set(QStringLiteral("AP%1").arg(i + 1), total * dose / 100);
    }
    // Only the batch water is reduced; the aggregate volume and the unit mass below still use the
    // full water.
    const double bowat = water - deduction;
    const double bowat2 = round15(bowat * in.series.ww2 / 100, 0);
    set(QStringLiteral("BOWAT1"), bowat - bowat2);
    set(QStringLiteral("BOWAT2"), bowat2);

    // 14. Densities.
    double sandDensity = in.series.ssbiju, cementDensity = in.series.ccbij[0];
    // A density of 0 would give no sand at all, so a usual value is put in and the user is told to
    // check it.
    if (sandDensity == 0) {
        out.messages << QStringLiteral(" 모래합성밀도가 없습니다. 확인하고 필요하면 계산을 다시 하십시오!!! ");
        sandDensity = 2.65;
    }
    // Without this, quotient() would give the cement no volume and the aggregates would take up
    // its space.
    if (cementDensity == 0) {
        out.messages << QStringLiteral(" 시멘트밀도가 없습니다. 확인하고 필요하면 계산을 다시 하십시오!!! ");
        cementDensity = 3.15;
    }

    // 15. Aggregates.
    double volume = 1000 - vvv * 10 - water - quotient(cem, cementDensity);
    // What remains of 1000 litres goes to the aggregates. Air of 4.5 percent takes 45, water 170
    // takes 170, and 340 of cement at 3.15 about 108, leaving some 677. A replacement binder with
    // density 0 takes no volume.
    for (size_t k = 0; k < 3; ++k)
        volume -= quotient(repl[k], in.series.ccbij[k + 1]);
    const double ts = round15(volume * pysa * sandDensity / 100, 3);
    std::array<double, 3> sands{};
    for (size_t k = 0; k < 3; ++k)
        sands[k] = ts * in.series.sspro[k] / 100;
    set(QStringLiteral("골재체적"), volume);
    set(QStringLiteral("TS"), ts);
    for (size_t k = 0; k < 3; ++k)
        set(QStringLiteral("S%1").arg(k + 1), sands[k]);
    int kind = -1;
    // The size has to match exactly, and the first of several equal kinds is used.
    for (int k = 0; k < 4 && kind < 0; ++k)
        if (in.ggjong[size_t(k)] == size)
            kind = k;
    // With no matching kind, both GBIJU and G keep this setting, so G is a mass from the volume
    // only when gravelMatched was set.
    double gravelDensity = settings.missingGravelDensity, gTotal = settings.missingGravelDensity;
    if (kind < 0) {
        out.messages << g + QStringLiteral("mm에 대한 밀도이 없습니다. 확인하고 필요하면 계산을 다시 하십시오!!! ");
    } else {
        out.gravelMatched = true;
        gravelDensity = in.ggbiju[size_t(kind)];
        gTotal = round15(volume * (100 - pysa) * gravelDensity / 100, 0);
    }
    set(QStringLiteral("GBIJU"), gravelDensity);
    set(QStringLiteral("G"), gTotal);
    double gravels = 0;
    for (size_t k = 0; k < 4; ++k) {
        // Each fraction is rounded by itself, so the parts can differ from G: 1001 split in halves
        // gives 501 twice. The unit mass uses the sum of these parts.
        const double gk = round15(gTotal * ccsy[k], 0);
        gravels += gk;
        set(QStringLiteral("G%1").arg(k + 1), gk);
    }

    // 16, 17. Unit mass, the spec text of the mix, the specified mix's water.
    set(QStringLiteral("UTW1"), sands[0] + sands[1] + sands[2] + gravels + cem + repl[0] + repl[1] + repl[2] + water);
    // Written from the split numbers with the strength in 3 characters, not the 4 of mixSpecText:
    // "25- 24-150".
    out.ttype = g + u'-' + numberText(h, 3, 0) + u'-' + (QStringLiteral("00") + numberText(slump, 3, 0)).right(3);
    // Here a missing code gives waters of 0; the first mix does not stand in as it does for the
    // spec text in step 1.
    const auto mix = std::find_if(mixes.begin(), mixes.end(), [&](const QVariantMap &m) { return num(m, "code") == in.sno; });
    set(QStringLiteral("WWATER1"), mix == mixes.end() ? 0 : num(*mix, "water"));
    set(QStringLiteral("WWATER2"), mix == mixes.end() ? 0 : num(*mix, "water2"));
    return out;
}

}  // namespace vmz::mix
