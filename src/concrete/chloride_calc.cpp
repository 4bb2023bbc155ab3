#include "concrete/chloride_calc.h"

#include "documents/item_verdict.h"
#include "platform/text/number_text.h"

namespace vmz::concrete {

using documents::itemState;
using documents::ItemState;
using documents::Overall;
using documents::overallOf;
using documents::verdictWord;
namespace {

using text::roundHalfAway;

const QString kPass = QStringLiteral("합  격");
const QString kFail = QStringLiteral("불합격");
const QString kNoVerdict = QString(6, QLatin1Char(' '));

double r3(double v)
{
    return roundHalfAway(v, 3);
}

}  // namespace

ChlorideResult chloride(const ChlorideInput &in)
{
    ChlorideResult r;
    const double w = in.water;
    r.waterText = text::fixedNumber(w, 5, 1);

    double sum = 0;
    int complete = 0;
    for (size_t i = 0; i < 2; ++i) {
        const TitrationRun &run = in.runs[i];
        if (!run.complete())
            continue;
        const double q = (run.a - run.b) * run.f * 1000 / run.v * run.perMl;
        r.yum[i] = r3(q);
        r.c[i] = r3(q * w / 1000000);  // from Q itself, not from its rounded value
        sum += r.c[i];
        ++complete;
    }
    // Only complete runs count: an incomplete second run does not halve the first.
    // Sums of 3-decimal values are taken at 3 decimals, so binary noise cannot move a half.
    r.ave = complete == 2 ? r3(r3(sum) / 2) : sum;
    // Measured when a complete run could be turned into kg/m³ (a mix with its unit water);
    // judged against a limit that is given.
    r.pa1 = verdictWord(itemState(w != 0 && complete > 0, in.gicl > 0, r.ave <= in.gicl), kPass, kFail, kNoVerdict);

    double ionSum = 0;
    int readings = 0;
    for (size_t i = 0; i < 5; ++i) {
        r.clKg[i] = in.cl[i] != 0 ? r3(in.cl[i] * w / 100) : 0;
        if (i < 4 && in.cl[i] > 0) {
            ionSum += r.clKg[i];
            ++readings;
        }
    }
    r.ave1 = readings > 0 ? r3(r3(ionSum) / readings) : 0;
    r.pa2 = verdictWord(itemState(w != 0 && readings > 0, true, r.ave1 <= kIonLimit), kPass, kFail, kNoVerdict);
    return r;
}

}  // namespace vmz::concrete
