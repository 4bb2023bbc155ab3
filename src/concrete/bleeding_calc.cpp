/*
 * Computes the figures of a bleeding test and formats them as fixed-width texts. The mix texts and
 * the test result are independent calls that keep no state. In the result the numbers are filled
 * first, and a text is added only where its inputs were given, so an empty text marks a missing
 * figure while the number stays 0.
 */
#include "concrete/bleeding_calc.h"

#include "platform/text/number_text.h"

namespace vmz::concrete {

using text::fixedNumber;

const std::array<int, 16> &bleedingMinutes()
{
    static const std::array<int, 16> minutes = {10, 20, 30, 40, 50, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360};
    return minutes;
}

std::array<QString, 12> bleedingMixTexts(const QString &type, const BleedingMix &m)
{
    // Trimmed first, so that blanks around "25-21-120" do not displace the "25" and "120" cut from
    // its ends.
    const QString spec = type.trimmed();
    double binder = 0;
    for (double c : m.cement)
        binder += c;
    return {spec.left(2),
            spec.right(3),
            fixedNumber(4.5, 4, 1),
            fixedNumber(m.wc, 4, 1),
            fixedNumber(m.sa, 4, 1),
            fixedNumber(m.water + m.water2, 4, 0),
            fixedNumber(binder, 4, 0),
            fixedNumber(m.sand + m.sand2 + m.sand3, 4, 0),
            fixedNumber(m.g25, 4, 0),
            fixedNumber(m.g40, 4, 0),
            fixedNumber(m.adm, 4, 2),
            fixedNumber(m.adm1, 4, 2)};
}

BleedingResult bleeding(const BleedingInput &in)
{
    BleedingResult r;
    bool read = false;
    for (const QString &reading : in.readings) {
        r.v1 += text::leadingNumber(reading);
        // A typed "0" counts as a reading and shows 0.000; only blank fields leave the text empty.
        read = read || !reading.trimmed().isEmpty();
    }
    // Guards both divisions: readings summing to 45 over an area of 500 give 0.090.
    if (in.area != 0) {
        r.l7 = r.v1 / in.area;
        r.l71 = in.gi_o / in.area;
        // No reading typed, no reference given: no figure for them.
        if (read)
            r.l7Text = fixedNumber(r.l7, 6, 3);
        if (in.gi_o != 0)
            r.l71Text = fixedNumber(r.l71, 6, 3);
    }
    r.l3 = in.l1 - in.l2;
    r.l31 = in.l11 - in.l21;
    // A trial whose masses were not weighed has no sample mass.
    if (in.l1 != 0 || in.l2 != 0)
        r.l3Text = fixedNumber(r.l3, 5, 2);
    if (in.l11 != 0 || in.l21 != 0)
        r.l31Text = fixedNumber(r.l31, 5, 2);
    return r;
}

}  // namespace vmz::concrete
