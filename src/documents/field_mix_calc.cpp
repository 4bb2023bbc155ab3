/*
 * Turns one specified mix and its settings into corrected field quantities, plus the figures and
 * formula texts that explain them. compute fills the slots, clears the settings of absent
 * materials and then runs closedForm or linear. Both stages share one mutable Result and follow
 * the same path: correct sands and gravels for overlap, add surface moisture, then take that
 * moisture and the dilution water off the mixing water. They round at different steps, so their
 * figures can differ slightly for the same mix. namedValues flattens the finished Result into name
 * and value pairs. Intermediate rounding is part of the result, so moving or merging a rounding
 * step changes printed numbers.
 */
#include "documents/field_mix_calc.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::documents::fieldmix {
namespace {

// Half away from zero: 49.5 becomes 50. Used for quantities, while t below only formats for print.
double rnd(double x, int d)
{
    return text::roundHalfAway(x, d);
}

QString t(double x, int w, int d)
{
    return text::fixedNumber(x, w, d);
}

QString n(int i)
{
    return QString::number(i);
}

// A pair is corrected by the two-material formula while its fractions leave a denominator;
// a + b at 100 or more describes no real pair and corrects nothing.
struct Pair {
    // S is the sand and G the gravel after correction, both in whole kg.
    double S = 0, G = 0;
};
// Solves the two-material balance in closed form, where a percent of the sand counts as gravel and
// b percent of the gravel counts as sand. With Sr 800, Gq 1000, a 5 and b 3, N is 92, S is 74600 /
// 92 = 811 and G is 91000 / 92 = 989, so the total stays 1800. Before rounding the two quotients
// add up to Sr + Gq.
Pair correctPair(double Sr, double Gq, double a, double b, int quotientDecimals)
{
    const double N = 100 - (a + b);
    if (N <= 0)
        return {rnd(Sr, 0), rnd(Gq, 0)};
    // A non-negative quotientDecimals rounds twice, first to those decimals and then to whole kg.
    // The two ways can differ: 100.496 gives 100.50 and then 101 with two decimals, but 100 when
    // rounded once.
    const auto q = [&](double v) { return quotientDecimals >= 0 ? rnd(rnd(v, quotientDecimals), 0) : rnd(v, 0); };
    return {q((100 * Sr - b * (Sr + Gq)) / N), q((100 * Gq - a * (Sr + Gq)) / N)};
}

// Pair values and their texts (both stages).
void pairs(Result &r, const std::array<double, 4> &G, const std::array<double, 3> &S, int quotientDecimals)
{
    const Settings &u = r.used;
    for (int q = 0; q < 4; ++q)
        for (int s = 0; s < 3; ++s) {
            // Each pair starts from the uncorrected masses in G and S, so no pair builds on
            // another and the loop order does not matter. An absent material has a and b cleared
            // to 0, which leaves N at 100 and the other mass merely rounded.
            const double a = u.a[q][s], b = u.b[q][s];
            const Pair p = correctPair(S[s], G[q], a, b, quotientDecimals);
            r.S[q][s] = p.S;
            r.G[q][s] = p.G;
            r.S_BJ[q][s] = QStringLiteral("100 x ") + t(S[s], 4, 0) + QStringLiteral(" - ") + t(b, 4, 1) +
                           QStringLiteral(" x (") + t(S[s], 4, 0) + QStringLiteral(" + ") + t(G[q], 4, 0) + u')';
            // Sand and gravel share the denominator, so this text is reused for G_BM below and has
            // to be built first.
            r.S_BM[q][s] = QStringLiteral("100 - (") + t(a, 4, 1) + QStringLiteral(" + ") + t(b, 4, 1) + u')';
            r.G_BJ[q][s] = QStringLiteral("100 x ") + t(G[q], 4, 0) + QStringLiteral(" - ") + t(a, 4, 1) +
                           QStringLiteral(" x (") + t(S[s], 4, 0) + QStringLiteral(" + ") + t(G[q], 4, 0) + u')';
            r.G_BM[q][s] = r.S_BM[q][s];
        }
}

// Dilution factors (a 0 stands for 1), the dilution water and the admixture note positions.
void dilution(Result &r)
{
    // Written back into r.used so that the caller gets the repaired factors. Left at 0, a factor
    // would make the term below A x -1 and lower the dilution water by the whole admixture
    // quantity.
    for (double &m : r.used.hmult)
        if (m == 0)
            m = 1;
    double D = 0;
    int j = 0;
    r.pp_ad = {};
    r.pp_adm = {};
    for (int k = 0; k < 10; ++k) {
        const double A = r.o_sibang[13 + k];
        // The water already inside the diluted admixture: 2.5 kg at factor 4 brings 2.5 x 3 = 7.5
        // kg.
        D += A * (r.used.hmult[size_t(k)] - 1);
        // The note has room for four admixtures, so j packs the first four non-zero ones together.
        // Later ones still count in D, and unused positions stay 0.
        if (A != 0 && j < 4) {
            r.pp_ad[size_t(j)] = A;
            r.pp_adm[size_t(j)] = r.used.hmult[size_t(k)];
            ++j;
        }
    }
    r.boad = D;
}

void notePieces(Result &r, double J, double D)
{
    // Prints one admixture as quantity x (factor - 1), the same term that dilution sums. It reads
    // pp_ad and pp_adm, so dilution has to run first.
    const auto piece = [&](int j) {
        return QStringLiteral("(") + t(r.pp_ad[size_t(j)], 5, 2) + QStringLiteral("x(") + t(r.pp_adm[size_t(j)], 3, 1) +
               QStringLiteral("-1))");
    };
    // im1 and im2 are one bracketed expression cut in two: im1 opens the bracket and im2 closes it
    // and adds the result. Both stages then build note1 from im3 and im1, so this must run before
    // the water branches.
    r.im1 = QStringLiteral("-[ ") + piece(0) + u'+' + piece(1);
    r.im2 = u'+' + piece(2) + u'+' + piece(3) + QStringLiteral("]= ") + t(rnd(r.aw1 - J, 0) - D, 4, 1);
    r.im3 = QStringLiteral("※ 물량에서 혼화제 희석물량 뺌: 희석물량=");
}

QString ratioNote(double W1s, double Wt, int w1Decimals)
{
    // Wt is the divisor shown in the note; callers use this only when W1 is not 0.
    return QStringLiteral("※ W1,W2값은") + t(W1s, 5, w1Decimals) + u'/' + t(Wt, 5, 1) +
           QStringLiteral("x100% 비율로 각각 계산 함");
}

void closedForm(Result &r)
{
    const Settings &u = r.used;
    std::array<double, 4> G{};
    std::array<double, 3> S{};
    for (int q = 0; q < 4; ++q)
        G[size_t(q)] = r.o_sibang[1 + q];
    for (int s = 0; s < 3; ++s)
        S[size_t(s)] = r.o_sibang[5 + s];
    // -1 asks for a single rounding of each quotient to whole kg.
    pairs(r, G, S, -1);

    // Adds up what each gravel pairing changed in this sand. With S 800 and pair results of 811,
    // 805, 800 and 800, change is -16 and the corrected mass is 816.
    for (int s = 0; s < 3; ++s) {
        double change = 0;
        for (int q = 0; q < 4; ++q)
            change += S[size_t(s)] - r.S[q][s];
        const double corrected = rnd(S[size_t(s)] - change, 0);
        r.sujung_s[size_t(s)] = corrected;
        // Moisture is a percentage of the corrected mass here: 811 kg at 4 % becomes 843.44,
        // rounded to 843.
        r.p_sujung_s[size_t(s)] = rnd(corrected * (u.ps[size_t(s)] + 100) / 100, 0);
        r.s_fom_py[size_t(s)] = QStringLiteral("S") + n(s + 1) + u'=' + t(corrected, 6, 1) + QStringLiteral(" x ( ") +
                                t(u.ps[size_t(s)], 4, 1) + QStringLiteral("% + 100 ) / 100 ");
    }
    // The same summing for gravels, over the three sands. Here the pair results usually lie below
    // the specified mass, so a gravel of 1000 with a pair value of 989 loses 11.
    for (int q = 0; q < 4; ++q) {
        double change = 0;
        for (int s = 0; s < 3; ++s)
            change += G[size_t(q)] - r.G[q][s];
        const double corrected = rnd(G[size_t(q)] - change, 0);
        r.sujung_g[size_t(q)] = corrected;
        r.p_sujung_g[size_t(q)] = rnd(corrected * (u.pg[size_t(q)] + 100) / 100, 0);
        r.g_fom_py[size_t(q)] = QStringLiteral("G") + n(q + 1) + u'=' + t(corrected, 6, 0) + QStringLiteral(" x ( ") +
                                t(u.pg[size_t(q)], 4, 1) + QStringLiteral("% + 100 ) / 100 ");
        r.d[size_t(4 + q)] = t(corrected, 6, 0);
    }
    for (int q = 0; q < 4; ++q)
        r.h1_sibang[1 + q] = r.p_sujung_g[size_t(q)];
    for (int s = 0; s < 3; ++s)
        r.h1_sibang[5 + s] = r.p_sujung_s[size_t(s)];

    const double W1s = r.aw1, W2s = r.aw2, Wt = W1s + W2s;
    dilution(r);
    const double D = r.boad;
    // Each material's moisture water is rounded to whole kg before it is added, so 811 kg at 4 %
    // counts as 32, not 32.44. The linear stage sums first and rounds once.
    double J = 0;
    for (int q = 0; q < 4; ++q)
        J += rnd(r.sujung_g[size_t(q)] * u.pg[size_t(q)] / 100, 0);
    for (int s = 0; s < 3; ++s)
        J += rnd(r.sujung_s[size_t(s)] * u.ps[size_t(s)] / 100, 0);
    r.J = J;
    notePieces(r, J, D);

    // The branches depend on which waters the mix has. With neither, both field waters stay 0 and
    // both notes stay empty.
    double fW1 = 0, fW2 = 0;
    if (W1s != 0 && W2s == 0) {
        // The order of rounding matters: W1 165 less J 32 is 133.0, less D 7.5 is 125.5, which
        // rounds to 126.
        fW1 = rnd(rnd(W1s - J, 1) - D, 0);
        fW2 = W2s;
        r.note1 = r.im3 + t(W1s - J, 5, 1) + r.im1;
        r.note2 = ratioNote(W1s, Wt, 0);
    } else if (W1s != 0 && W2s != 0) {
        // With both waters the losses come off the total before it is split. For W1 120, W2 40, J
        // 32 and D 7.5, T is 120.5 rounded to 121, the W1 share 0.75 rounds to 0.8, W1 becomes 97
        // and W2 takes the remaining 24. Deriving W2 from the remainder keeps the two adding up to
        // T.
        const double T = rnd(rnd(Wt - J, 1) - D, 0);
        const double w1p = rnd(W1s / Wt, 1);
        fW1 = rnd(T * w1p, 0);
        fW2 = rnd(T - fW1, 0);
        r.note1 = r.im3 + t(rnd(Wt - J, 1), 5, 1) + r.im1;
        r.note2 = ratioNote(W1s, Wt, 0);
    } else if (W2s != 0) {
        // fW1 keeps its 0 and note2 stays empty, since there is no ratio between two waters to
        // explain.
        fW2 = rnd(rnd(W2s - J, 1) - D, 0);
        r.note1 = r.im3 + t(rnd(W2s - J, 1), 5, 0) + r.im1;
    }
    // The field waters sit at 8 and 9 in sano but at slots 11 and 12 in h1_sibang; both arrays
    // must be kept in step.
    r.sano[8] = r.h1_sibang[11] = fW1;
    r.sano[9] = r.h1_sibang[12] = fW2;

    // The moisture water of one aggregate, taken as wet mass less corrected mass. It therefore
    // needs p_sujung_* and sujung_* to be final.
    const auto e = [&](bool gravel, int i) {
        return gravel ? t(r.p_sujung_g[size_t(i)] - r.sujung_g[size_t(i)], 4, 1)
                      : t(r.p_sujung_s[size_t(i)] - r.sujung_s[size_t(i)], 4, 1);
    };
    const auto gravelsThenSands = [&] {
        QStringList terms;
        for (int q = 0; q < 4; ++q)
            terms << e(true, q);
        for (int s = 0; s < 3; ++s)
            terms << e(false, s);
        return terms.join(u'+');
    };
    if (W1s > 0 && W2s == 0) {
        r.w1_fom1 = QStringLiteral("W1=") + t(W1s, 5, 1) + QStringLiteral(" -(") + gravelsThenSands() +
                    QStringLiteral(") -") + t(D, 4, 1);
        r.w2_fom1 = QStringLiteral("W2=") + t(fW2, 6, 0);
    } else if (W1s == 0 && W2s > 0) {
        // With W2 alone the worked formula goes into w1_fom2, w1_fom1 shows the plain W1 value and
        // w2_fom1 stays empty.
        r.w1_fom2 = QStringLiteral("W2=") + t(W2s, 5, 1) + QStringLiteral(" -(") + gravelsThenSands() +
                    QStringLiteral(") -") + t(D, 4, 1);
        r.w1_fom1 = QStringLiteral("W1=") + t(fW1, 6, 0);
    } else if (W1s > 0 && W2s > 0) {
        // With both waters the terms run sands first and then gravels, the reverse of the
        // single-water texts.
        QStringList terms;
        for (int s = 0; s < 3; ++s)
            terms << e(false, s);
        for (int q = 0; q < 4; ++q)
            terms << e(true, q);
        r.w1_fom1 = QStringLiteral("W1=(") + t(Wt, 5, 1) + QStringLiteral("-(") + terms.join(u'+') + u')' + u'-' +
                    t(D, 4, 1) + QStringLiteral(")x") + t(W1s, 5, 0) + QStringLiteral("/ ") + t(Wt, 5, 0);
        r.w2_fom1 = QStringLiteral("W2=") + t(rnd(Wt - J, 1) - D, 6, 0) + u'-' + t(fW1, 5, 1);
    }
}

// Gauss-Jordan on the diagonal, no row exchange; false at a pivot too small to divide by.
bool solveOverlap(const Settings &u, const Slots &o, std::array<double, 7> &x)
{
    // Seven balances, one per row, in slot order G1-G4, S1-S3, with the specified mass in column
    // 7. Column j spreads material j over the classes it is counted in.
    double m[7][8]{};
    for (int q = 0; q < 4; ++q)
        for (int s = 0; s < 3; ++s) {
            m[q][4 + s] = u.a[q][s];
            m[4 + s][q] = u.b[q][s];
        }
    for (int i = 0; i < 7; ++i) {
        double others = 0;
        for (int k = 0; k < 7; ++k)
            if (k != i)
                others += m[k][i];
        // The diagonal is what a material keeps in its own class after its shares to others. Every
        // column then sums to 100, which preserves the total mass. Entries are percentages, so the
        // solution comes out as mass / 100 and the caller multiplies by 100.
        m[i][i] = 100 - others;
        m[i][7] = o[1 + i];
    }
    for (int p = 0; p < 7; ++p) {
        const double d = m[p][p];
        // x is left untouched on this path, so the caller must not use it after false. An absent
        // material does not lead here by itself: its cleared settings leave a diagonal of 100.
        if (std::fabs(d) < 1e-9)
            return false;
        for (int c = 0; c < 8; ++c)
            m[p][c] /= d;
        for (int i = 0; i < 7; ++i) {
            if (i == p)
                continue;
            // Copied before the inner loop because its first step overwrites m[i][p]. Starting at
            // column p is enough, as earlier pivots have already zeroed this pivot row to the
            // left.
            const double f = m[i][p];
            for (int c = p; c < 8; ++c)
                m[i][c] -= f * m[p][c];
        }
    }
    // The left part is now the identity, so column 7 holds the solution.
    for (int i = 0; i < 7; ++i)
        x[size_t(i)] = m[i][7];
    return true;
}

// The report's explanation of the solved system (after d1-d7 are set). Shares of a total of
// 0 (a mix without sand) read 0.
void explanationTexts(Result &r, const Variant &v)
{
    const Settings &u = r.used;
    const Slots &o = r.o_sibang;
    const auto S = [&](int s) { return o[size_t(5 + s)]; };
    const auto G = [&](int q) { return o[size_t(1 + q)]; };
    // Both return percentages as text, but the index order differs: IG takes gravel then sand, IS
    // takes sand then gravel.
    const auto IG = [&](int q, int s) { return t(u.a[q][s], 4, 1); };
    const auto IS = [&](int s, int q) { return t(u.b[q][s], 4, 1); };

    for (int s = 0; s < 3; ++s) {
        // Works the sand's balance backwards: its solved mass, less the shares counted as gravel,
        // plus what each gravel brings. For 811 and 989 with a 5 and b 3 that is 811 - 40.55 +
        // 29.67, about 800. The figure printed after the equals sign is the specified mass itself,
        // not this sum.
        const QString &D = r.d[size_t(1 + s)];
        QString own = QStringLiteral(" S") + n(s + 1) + QStringLiteral("검산: ") + D + QStringLiteral("-(");
        for (int q = 0; q < 4; ++q)
            own += (q ? QStringLiteral("% +") : QString()) + D + u'x' + IG(q, s);
        r.s_chk1[size_t(s)] = own + QStringLiteral("% )/100]");
        r.s_chk2[size_t(s)] = QStringLiteral(" + (") + r.d[4] + u'x' + IS(s, 0) + QStringLiteral("% + ") + r.d[5] +
                              u'x' + IS(s, 1) + QStringLiteral("% + ") + r.d[6] + u'x' + IS(s, 2) +
                              QStringLiteral("%+ ") + r.d[7] + u'x' + IS(s, 3) + QStringLiteral("% )/100   =  ") +
                              t(S(s), 6, 0) + QStringLiteral(" Kg/㎥");
    }
    for (int q = 0; q < 4; ++q) {
        // The same check for a gravel, with d4-d7 as its own mass and d1-d3 as the sands that
        // bring residue.
        const QString &D = r.d[size_t(4 + q)];
        QString own = QStringLiteral(" G") + n(q + 1) + QStringLiteral(" 검산:") + D + QStringLiteral("-(");
        for (int s = 0; s < 3; ++s)
            own += (s ? QStringLiteral("% +") : QString()) + D + u'x' + IS(s, q);
        r.g_chk1[size_t(q)] = own + QStringLiteral("% )/100 ");
        r.g_chk2[size_t(q)] = QString(14, u' ') + QStringLiteral("+ (") + r.d[1] + u'x' + IG(q, 0) +
                              QStringLiteral("% +") + r.d[2] + u'x' + IG(q, 1) + QStringLiteral("%+") + r.d[3] +
                              u'x' + IG(q, 2) + QStringLiteral("%)/100=") + t(G(q), 6, 1) + QStringLiteral(" Kg/㎥");
    }

    // G4 counts in no share; the paired gravel is G2 only in a mix with G2 and without G1.
    const double gravels = G(0) + G(1) + G(2);
    const double sands = S(0) + S(1) + S(2);
    const bool onlyG1 = G(0) > 0 && G(1) == 0, onlyG2 = G(0) == 0 && G(1) > 0;
    // Index of the gravel whose percentages appear in the grading texts; G1 is used in every case
    // except G2 without G1.
    const int k = onlyG2 ? 1 : 0;
    // Guards the division for a mix without sand.
    const auto share = [&](int s) { return sands != 0 ? S(s) / sands : 0.0; };
    // With a single one of G1 and G2 the gravel total is split by the sand shares.
    const auto gravelPart = [&](int s) {
        // For gravels of 1000 with sands of 600 and 200, S1 reads 1000x0.75 when just one of G1
        // and G2 is present, and plain 1000 otherwise.
        return t(gravels, 4, 0) + (onlyG1 || onlyG2 ? u'x' + t(share(s), 4, 2) : QString());
    };
    QStringList P, Q;
    for (int s = 0; s < 3; ++s) {
        // sandGradingWithoutRatio drops the share from the sand numerators only; the gravel
        // numerator below still uses gravelPart.
        r.s_grading_num[size_t(s)] = QStringLiteral("100x") + t(S(s), 4, 0) + u'-' + IS(s, k) + QStringLiteral("x (") +
                                     t(S(s), 4, 0) + u'+' +
                                     (v.sandGradingWithoutRatio ? t(gravels, 4, 0) : gravelPart(s)) + u')';
        r.s_grading_den[size_t(s)] = QStringLiteral("100 - (") + IG(k, s) + u'+' + IS(s, k) + u')';
        P << IG(k, s) + QStringLiteral("x(") + t(S(s), 4, 0) + u'+' + gravelPart(s) + u')';
        Q << u'(' + IG(k, s) + u'x' + t(share(s), 4, 2) + u')';
    }
    r.g_grading_num = QStringLiteral("100x") + t(gravels, 4, 0) + QStringLiteral("-{") + P.join(u'+') + u'}';
    r.g_grading_den = QStringLiteral("100- {") + Q.join(u'+') + u'}';
    // Cleared after being built, because the same loop fills the sand and the gravel texts.
    if (v.noGradingTextsWithoutShares && (sands == 0 || gravels == 0)) {
        r.s_grading_num = {};
        r.s_grading_den = {};
        r.g_grading_num.clear();
        r.g_grading_den.clear();
    }

    const auto balance = [&](int q) {
        // Sets the specified S1, S2 and one gravel against the corrected S1 and S2, which sano
        // must already hold at 5 and 6.
        return u'(' + t(S(0), 4, 0) + u'+' + t(S(1), 4, 0) + u'+' + t(G(q), 4, 0) + QStringLiteral(") - (") +
               t(r.sano[5], 6, 1) + u'+' + t(r.sano[6], 6, 1) + u')';
    };
    // This variant prints the G1 balance whichever gravels the mix has, and returns before the
    // per-gravel texts are set.
    if (v.balanceInGText) {
        r.g_balance = balance(0);
        r.g1_balance.clear();
        r.g2_balance.clear();
        return;
    }
    r.g_balance = QStringLiteral("0");
    r.g1_balance = onlyG1 ? balance(0) : QStringLiteral("0");
    r.g2_balance = onlyG2 ? balance(1) : QStringLiteral("0");
}

// Basis 2 (moisture per wet mass) divides by 1 − p/100: a moisture of 100 % or more has no
// wet mass and corrects nothing.
bool perWetMass(int basis)
{
    return basis != 1;
}
bool noWetMass(int basis, double moisture)
{
    return perWetMass(basis) && moisture >= 100;
}
// Divides by the dry share: 960 kg at 4 % gives 960 / 0.96 = 1000, where basis 1 would give 998.
// Call it only when perWetMass holds, because on basis 1 the guard does not catch a moisture of
// 100 % and the division would be by 0.
double wetMass(int basis, double corrected, double moisture, int decimals)
{
    if (noWetMass(basis, moisture))
        return rnd(corrected, decimals);
    return rnd(corrected / (1 - moisture / 100), decimals);
}
QString wetText(int basis, const QString &label, double corrected, int decimals, double moisture)
{
    if (noWetMass(basis, moisture))
        return QString();
    if (perWetMass(basis))
        return label + t(corrected, 6, decimals) + QStringLiteral(" / ( 1 - ") + t(moisture, 4, 1) +
               QStringLiteral("%/100 )");
    return label + t(corrected, 6, decimals) + QStringLiteral(" x ( ") + t(moisture, 4, 1) +
           QStringLiteral("% + 100 ) / 100 ");
}

void linear(Result &r, const Input &in)
{
    const Settings &u = r.used;
    const Variant &v = in.variant;
    const int basis = in.basis;
    std::array<double, 7> x{};
    // After a zero pivot the stage continues with the specified masses as if already corrected.
    // Moisture and water are still worked out; the trace and the explanation texts are left out.
    r.zeroPivot = !solveOverlap(u, r.o_sibang, x);
    for (int i = 0; i < 7; ++i) {
        const double raw = r.zeroPivot ? r.o_sibang[1 + i] : 100 * x[size_t(i)];
        // Solved masses are kept to 0.1 kg, and everything after this uses the rounded value, not
        // raw.
        r.sano[size_t(1 + i)] = rnd(raw, 1);
        if (r.zeroPivot)
            continue;
        if (v.labelledTrace)
            r.trace << QStringLiteral("전 ") + t(i + 1, 3, 0) + QStringLiteral(" : ") + t(raw, 15, 8) +
                           QStringLiteral(",  후 : ") + t(rnd(raw, 1), 15, 8);
        else
            r.trace << QStringLiteral("%1 %2 %3").arg(i + 1).arg(raw, 0, 'f', 6).arg(r.sano[size_t(1 + i)], 0, 'f', 1);
    }
    for (int q = 0; q < 4; ++q)
        r.sujung_g[size_t(q)] = r.sano[size_t(1 + q)];
    for (int s = 0; s < 3; ++s)
        r.sujung_s[size_t(s)] = r.sano[size_t(5 + s)];
    for (int q = 0; q < 4; ++q)
        r.h1_sibang[1 + q] = perWetMass(basis) ? wetMass(basis, r.sano[size_t(1 + q)], u.pg[size_t(q)], 0)
                                               : rnd(r.sano[size_t(1 + q)] * (1 + u.pg[size_t(q)] / 100), 0);
    for (int s = 0; s < 3; ++s)
        r.h1_sibang[5 + s] = perWetMass(basis) ? wetMass(basis, r.sano[size_t(5 + s)], u.ps[size_t(s)], 0)
                                               : rnd(r.sano[size_t(5 + s)] * (1 + u.ps[size_t(s)] / 100), 0);

    std::array<double, 4> G{};
    std::array<double, 3> S{};
    for (int q = 0; q < 4; ++q)
        G[size_t(q)] = r.o_sibang[1 + q];
    for (int s = 0; s < 3; ++s)
        S[size_t(s)] = r.o_sibang[5 + s];
    // These pair values start from the specified masses and serve the report only; this stage's
    // quantities come from the solved system. Quotients are rounded to two decimals and then to
    // whole kg.
    pairs(r, G, S, 2);

    for (int s = 0; s < 3; ++s) {
        const double c = r.sujung_s[size_t(s)], m = u.ps[size_t(s)];
        r.p_sujung_s[size_t(s)] = perWetMass(basis) ? wetMass(basis, c, m, 0) : rnd(c * (m + 100) / 100, 0);
        r.s_fom_py[size_t(s)] = wetText(basis, QStringLiteral("S") + n(s + 1) + u':', c, 0, m);
    }
    r.gr = 1;
    // p_sujung_g carries one decimal unless the variant asks for whole kg, while the gravel slots
    // of h1_sibang above are whole in either case.
    const int gravelDecimals = v.wholeWetGravels ? 0 : 1;
    for (int q = 0; q < 4; ++q) {
        const double c = r.sujung_g[size_t(q)], m = u.pg[size_t(q)];
        r.p_sujung_g[size_t(q)] =
            perWetMass(basis) ? wetMass(basis, c, m, gravelDecimals) : rnd(c * (m + 100) / 100, gravelDecimals);
        r.g_fom_py[size_t(q)] = wetText(basis, QStringLiteral("G") + n(q + 1) + u':', c, gravelDecimals, m);
    }

    const double W1s = r.aw1, W2s = r.aw2, Wt = W1s + W2s;
    dilution(r);
    // Rounded to whole kg and stored back, so the published boad matches the water sums below. The
    // closed form keeps it unrounded.
    const double D = rnd(r.boad, 0);
    r.boad = D;
    // Summed unrounded and rounded once to 0.1 below.
    double surface = 0;
    for (int q = 0; q < 4; ++q)
        if (r.o_sibang[1 + q] > 0)
            surface += r.sujung_g[size_t(q)] * u.pg[size_t(q)] / 100;
    for (int s = 0; s < 3; ++s)
        surface += r.sujung_s[size_t(s)] * u.ps[size_t(s)] / 100;
    const double J = rnd(surface, 1);
    r.J = J;
    notePieces(r, J, D);

    double fW1 = 0, fW2 = 0;
    if (W1s != 0 && W2s == 0) {
        fW1 = rnd(rnd(W1s - J, 1) - D, 1);
        fW2 = W2s;
        r.note1 = r.im3 + t(rnd(W1s - J, 1), 5, 1) + r.im1;
        r.note2 = ratioNote(W1s, Wt, 1);
    } else if (W1s != 0 && W2s != 0) {
        // Here W2 is the rounded share and W1 the remainder, the reverse of the closed form. For
        // W1 120, W2 40, J 30 and D 8, T is 122, W2 is 30.5 rounded to 31, and W1 is 91.
        const double T = rnd(Wt - J, 0) - D;
        fW2 = rnd(T * W2s / Wt, 0);
        fW1 = rnd(T - fW2, 1);
        r.note1 = r.im3 + t(rnd(Wt - J, 0), 5, 1) + r.im1;
        r.note2 = ratioNote(W1s, Wt, 1);
    } else if (W2s != 0) {
        fW2 = rnd(rnd(W2s - J, 1) - D, 1);
        r.note1 = r.im3 + t(rnd(W2s - J, 1), 5, 1) + r.im1;
    }
    // Replaces the field waters and note1 set above, so it has to come after those branches; J and
    // note2 keep their values.
    if (perWetMass(basis)) {
        // Per wet mass the mixing water loses what the wet aggregates carry over their
        // corrected masses.
        double carried = 0;
        for (int q = 0; q < 4; ++q)
            carried += r.p_sujung_g[size_t(q)] - r.sujung_g[size_t(q)];
        for (int s = 0; s < 3; ++s)
            carried += r.p_sujung_s[size_t(s)] - r.sujung_s[size_t(s)];
        const double bowat = rnd(carried, 1);
        if (W1s != 0 && W2s != 0) {
            const double base = rnd(Wt - bowat, 1);
            // For waters of 120 and 40 the share is 0.75 exact or 0.8 rounded, which shifts water
            // between W1 and W2 but not their total.
            const double w1p = v.exactW1Share ? W1s / Wt : rnd(W1s / Wt, 1);
            fW1 = rnd((base - D) * w1p, 1);
            fW2 = rnd(base - D - fW1, 1);
            r.note1 = r.im3 + t(base, 5, 1) + r.im1;
        } else if (W1s != 0) {
            fW1 = rnd(rnd(W1s - bowat, 1) - D, 1);
            r.note1 = r.im3 + t(rnd(W1s - bowat, 1), 5, 1) + r.im1;
        } else if (W2s != 0) {
            fW2 = rnd(rnd(W2s - bowat, 1) - D, 1);
            r.note1 = r.im3 + t(rnd(W2s - bowat, 1), 5, 1) + r.im1;
        }
    }
    r.sano[8] = r.h1_sibang[11] = fW1;
    r.sano[9] = r.h1_sibang[12] = fW2;

    // Products over S1-S3, G1 and G2.
    QStringList terms;
    for (int s = 0; s < 3; ++s)
        terms << t(r.sujung_s[size_t(s)], 4, 0) + u'x' + t(u.ps[size_t(s)], 4, 1);
    for (int q = 0; q < 2; ++q)
        terms << t(r.sujung_g[size_t(q)], 4, 0) + u'x' + t(u.pg[size_t(q)], 4, 1);
    // Ends with the closing bracket for the "-(" that each branch below opens.
    const QString list = terms.join(QStringLiteral(" % +")) + QStringLiteral(" %)");
    if (W1s != 0 && W2s == 0) {
        r.w1_fom1 = QStringLiteral("W1=") + t(W1s, 5, 1) + QStringLiteral(" -(") + list;
        r.w2_fom1 = QStringLiteral("W2=") + t(W2s, 5, 1);
    } else if (W1s == 0 && W2s != 0) {
        r.w1_fom1 = QStringLiteral("W1=") + t(W1s, 5, 1);
        r.w2_fom1 = QStringLiteral("W2=") + t(W2s, 5, 1) + QStringLiteral(" -(") + list;
    } else if (W1s != 0 && W2s != 0) {
        r.w1_fom1 = QStringLiteral("W1=(") + t(Wt, 5, 1) + QStringLiteral("-(") + list + QStringLiteral(")x") +
                    t(W1s, 5, 1) + QStringLiteral("/ ") + t(Wt, 5, 1);
        r.w2_fom1 = QStringLiteral("W2=") + t(Wt - J - D, 5, 1) + u'-' + t(fW1, 5, 1);
    }

    // d1-d7 and the texts built on them describe solved masses, so they stay empty when the system
    // had no solution.
    if (r.zeroPivot)
        return;
    // d counts sands first (1-3) and then gravels (4-7), while sano has the gravels first.
    for (int s = 0; s < 3; ++s)
        r.d[size_t(1 + s)] = t(r.sujung_s[size_t(s)], 6, 0);
    for (int q = 0; q < 4; ++q)
        r.d[size_t(4 + q)] = t(r.sujung_g[size_t(q)], 6, 0);
    const QString unit = QStringLiteral(" Kg/㎥ ");
    r.gol31_ip_disp = QStringLiteral(" S1 =") + r.d[1] + unit + QStringLiteral(",   S2 =") + r.d[2] + unit +
                      QStringLiteral(",   S3 =") + r.d[3] + unit;
    r.gol32_ip_disp = QStringLiteral(" G1 =") + r.d[4] + unit + QStringLiteral(",   G2 =") + r.d[5] + unit +
                      QStringLiteral(",   G3 =") + r.d[6] + unit + QStringLiteral(",   G4 =") + r.d[7] + unit;
    explanationTexts(r, v);
}

}  // namespace

Result compute(const Input &in)
{
    Result r;
    const SpecifiedMix &mix = in.mix;
    Slots &o = r.o_sibang;
    for (int q = 0; q < 4; ++q)
        o[1 + q] = mix.gravel[size_t(q)];
    for (int s = 0; s < 3; ++s)
        o[5 + s] = mix.sand[size_t(s)];
    const Variant &v = in.variant;
    // Done before the clearing below, so the cross fractions and moisture of S3 are cleared as
    // well.
    if (v.noS3WithG3 && mix.gravel[2] > 0)
        o[7] = 0;
    for (int b = 0; b < 3; ++b)
        o[8 + b] = mix.binder[size_t(b)];
    // water3 stands in for W1 only when the mix has no water of its own and waterAsStored is off.
    o[11] = !v.waterAsStored && mix.water == 0 && mix.water3 > 0 ? mix.water3 : mix.water;
    o[12] = mix.water2;
    for (int k = 0; k < 10; ++k)
        o[13 + k] = mix.admixture[size_t(k)];
    o[23] = mix.binder[3];
    o[24] = mix.binder[4];
    // Redistributes the total water and ignores the mix's own split. With 165 kg and hoysu 30, W2
    // is 49.5 rounded to 50 and W1 is 115.
    if (!v.waterAsStored && in.hoysu > 0) {
        const double w0 = o[11] + o[12];
        const double W2 = rnd(w0 * in.hoysu / 100, 0);
        o[12] = W2;
        o[11] = rnd(w0 - W2, 1);
    }
    // Slots 13-22, the admixtures, are left out of the unit mass. It is summed after the split, so
    // it uses the final W1 and W2.
    for (int i = 1; i <= 12; ++i)
        r.uutw += o[i];
    r.uutw += o[23] + o[24];
    r.wc = mix.wc;
    r.sa = mix.sa;

    // A copy, so the input stays as given and the result carries the cleared settings.
    r.used = in.settings;
    Settings &u = r.used;
    // Without this an absent gravel would still correct the sands: Sr 800 against Gq 0 with a 5
    // and b 3 would give a sand of 843 and a gravel of -43. The sands get the same treatment
    // below.
    for (int q = 0; q < 4; ++q)
        if (o[1 + q] == 0) {
            for (int s = 0; s < 3; ++s)
                u.a[q][s] = u.b[q][s] = 0;
            u.pg[size_t(q)] = 0;
        }
    for (int s = 0; s < 3; ++s)
        if (o[5 + s] == 0) {
            for (int q = 0; q < 4; ++q)
                u.a[q][s] = u.b[q][s] = 0;
            u.ps[size_t(s)] = 0;
        }
    for (int q = 0; q < 4; ++q)
        r.gol_no += o[1 + q] > 0 ? 1 : 0;

    r.aw1 = o[11];
    r.aw2 = o[12];
    if (in.layout == 1 || in.layout == 3) {
        // Layouts 1 and 3 report at most one gravel, whereas layout 2 keeps the full count.
        r.gol_no = std::min(r.gol_no, 1);
        r.특별양식 = 0;
    } else if (in.layout == 2) {
        r.특별양식 = 1;
    } else {
        // An unknown layout still returns the slots, unit mass and cleared settings, but stageRan
        // stays false, the dilution factors are not repaired and h1_sibang is all zeros.
        return r;
    }
    r.stageRan = true;
    if (in.stage == Stage::Linear)
        linear(r, in);
    else
        closedForm(r);
    return r;
}

double withSludge(double w1, double w2, double slug, double susu1)
{
    // susu1 only switches the step on; its size does not enter. W1 100, W2 40 and slug 5 give 100
    // + 2 = 102. When the step is off, w1 comes back unrounded.
    if (slug > 0 && susu1 > 0)
        return rnd(w1 + rnd(w2 * slug / 100, 1), 0);
    return w1;
}

std::array<AdmixturePrintSlot, 4> admixturePrintSlots(const Slots &o)
{
    std::array<AdmixturePrintSlot, 4> places;
    size_t j = 0;
    // Zero quantities are skipped but the label keeps the admixture's own number: if only the
    // second is used, the first place reads AD2.
    for (int k = 1; k <= 10 && j < places.size(); ++k)
        if (o[12 + k] != 0)
            places[j++] = {QStringLiteral("AD") + n(k), o[12 + k]};
    return places;
}

std::vector<std::pair<QString, QVariant>> namedValues(const Result &r)
{
    // The names and their order do not depend on what r holds, so a default Result yields the full
    // list of names.
    std::vector<std::pair<QString, QVariant>> v;
    const auto add = [&](const QString &name, const QVariant &value) { v.emplace_back(name, value); };
    for (int q = 0; q < 4; ++q)
        for (int s = 0; s < 3; ++s) {
            // Gravel digit first, also for the sand values: S12BO is sand 2 as corrected against
            // gravel 1.
            const QString pair = n(q + 1) + n(s + 1);
            add(u'S' + pair + QStringLiteral("BO"), r.S[q][s]);
            add(u'G' + pair + QStringLiteral("BO"), r.G[q][s]);
            add(u'S' + pair + QStringLiteral("_FOM_BJ"), r.S_BJ[q][s]);
            add(u'S' + pair + QStringLiteral("_FOM_BM"), r.S_BM[q][s]);
            add(u'G' + pair + QStringLiteral("_FOM_BJ"), r.G_BJ[q][s]);
            add(u'G' + pair + QStringLiteral("_FOM_BM"), r.G_BM[q][s]);
        }
    for (int s = 0; s < 3; ++s) {
        add(QStringLiteral("sujung_s") + n(s + 1), r.sujung_s[size_t(s)]);
        // The corrected mass goes out under two names; both must keep the same value.
        add(QStringLiteral("hs") + n(s + 1), r.sujung_s[size_t(s)]);
        add(QStringLiteral("fps") + n(s + 1), r.used.ps[size_t(s)]);
        add(QStringLiteral("p_sujung_s") + n(s + 1), r.p_sujung_s[size_t(s)]);
        add(u's' + n(s + 1) + QStringLiteral("_fom_py"), r.s_fom_py[size_t(s)]);
    }
    for (int q = 0; q < 4; ++q) {
        add(QStringLiteral("sujung_g") + n(q + 1), r.sujung_g[size_t(q)]);
        add(QStringLiteral("hg") + n(q + 1), r.sujung_g[size_t(q)]);
        add(QStringLiteral("fpg") + n(q + 1), r.used.pg[size_t(q)]);
        add(QStringLiteral("p_sujung_g") + n(q + 1), r.p_sujung_g[size_t(q)]);
        add(u'g' + n(q + 1) + QStringLiteral("_fom_py"), r.g_fom_py[size_t(q)]);
    }
    for (int i = 1; i <= 7; ++i)
        add(u'd' + n(i), r.d[size_t(i)]);
    for (int j = 0; j < 4; ++j) {
        add(QStringLiteral("pp_ad") + n(j + 1), r.pp_ad[size_t(j)]);
        // The digit is appended to pp_ad1, so the factors are pp_ad11 to pp_ad14 next to the
        // quantities pp_ad1 to pp_ad4.
        add(QStringLiteral("pp_ad1") + n(j + 1), r.pp_adm[size_t(j)]);
    }
    add(QStringLiteral("aw1"), r.aw1);
    add(QStringLiteral("aw2"), r.aw2);
    add(QStringLiteral("boad"), r.boad);
    add(QStringLiteral("IM_물_특기사항1"), r.im1);
    add(QStringLiteral("IM_물_특기사항2"), r.im2);
    add(QStringLiteral("IM_물_특기사항3"), r.im3);
    add(QStringLiteral("물_특기사항1"), r.note1);
    add(QStringLiteral("물_특기사항2"), r.note2);
    add(QStringLiteral("w1_fom1"), r.w1_fom1);
    add(QStringLiteral("w1_fom2"), r.w1_fom2);
    add(QStringLiteral("w1_fom3"), r.w1_fom3);
    add(QStringLiteral("w2_fom1"), r.w2_fom1);
    add(QStringLiteral("gol31_ip_disp"), r.gol31_ip_disp);
    add(QStringLiteral("gol32_ip_disp"), r.gol32_ip_disp);
    for (int s = 0; s < 3; ++s) {
        add(u'S' + n(s + 1) + QStringLiteral("_CHK_DISP1"), r.s_chk1[size_t(s)]);
        add(u'S' + n(s + 1) + QStringLiteral("_CHK_DISP2"), r.s_chk2[size_t(s)]);
    }
    for (int q = 0; q < 4; ++q) {
        add(u'G' + n(q + 1) + QStringLiteral("_CHK_DISP1"), r.g_chk1[size_t(q)]);
        add(u'G' + n(q + 1) + QStringLiteral("_CHK_DISP2"), r.g_chk2[size_t(q)]);
    }
    for (int s = 0; s < 3; ++s) {
        add(u'S' + n(s + 1) + QStringLiteral("_입도보정_분자"), r.s_grading_num[size_t(s)]);
        add(u'S' + n(s + 1) + QStringLiteral("_입도보정_분모"), r.s_grading_den[size_t(s)]);
    }
    add(QStringLiteral("G_입도보정_분자"), r.g_grading_num);
    add(QStringLiteral("G_입도보정_분모"), r.g_grading_den);
    add(QStringLiteral("G_골재보정식"), r.g_balance);
    add(QStringLiteral("G1_골재보정식"), r.g1_balance);
    add(QStringLiteral("G2_골재보정식"), r.g2_balance);
    add(QStringLiteral("uutw"), r.uutw);
    add(QStringLiteral("gol_no"), r.gol_no);
    add(QStringLiteral("sand_no"), r.sand_no);
    add(QStringLiteral("특별양식"), r.특별양식);
    add(QStringLiteral("gr"), r.gr);
    return v;
}

}  // namespace vmz::documents::fieldmix
