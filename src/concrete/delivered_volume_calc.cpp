/*
 * Turns the two weighings of a truck into its actual mass, the deviation from the standard mass
 * and a verdict, together with the texts a form shows. The values build on one another: the two
 * masses come first, the deviation needs both, and its texts stay empty where it was not computed.
 * dateParts splits a date into pieces of fixed width.
 */
#include "concrete/delivered_volume_calc.h"

#include "documents/item_verdict.h"
#include "concrete/log_check_verdicts.h"
#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::concrete {

using documents::itemState;
using documents::ItemState;
using documents::Overall;
using documents::overallOf;
using documents::verdictWord;

QString thousandsPicture(double value)
{
    const double whole = text::roundHalfAway(value, 0);
    QString digits = QString::number(std::abs(whole), 'f', 0);
    if (digits.size() > 3)
        digits.insert(digits.size() - 3, u',');
    if (whole < 0)
        digits.prepend(u'-');
    // 99999 gives "99,999", while 100000 and -12345 need seven characters and turn into asterisks.
    if (digits.size() > 6)
        return QString(6, u'*');
    return digits.rightJustified(6, u' ');
}

DeliveryResult deliveredVolume(const DeliveryTrial &trial, double yong)
{
    DeliveryResult r;
    r.gijun = trial.guk * yong;
    // No load volume or no unit mass: no standard mass to show.
    if (r.gijun != 0)
        r.gijunText = thousandsPicture(r.gijun);
    // The actual mass only from both weighings: a truck not weighed is not measured.
    const bool weighed = trial.juktot > 0 && trial.gong > 0;
    if (weighed) {
        r.sil = trial.juktot - trial.gong;
        r.silText = thousandsPicture(r.sil);
    }
    if (weighed && r.gijun != 0) {
        r.bu = r.sil - r.gijun;
        // With 6 m³ at 2300 the standard mass is 13800; weighings of 25000 and 11000 give 14000,
        // so 200 over and 1.4 percent.
        r.buul = text::roundHalfAway(r.bu / r.gijun * 100, 1);
        r.buText = text::fixedNumber(text::roundHalfAway(r.bu, 0), 5, 0);
        r.buulText = text::fixedNumber(r.buul, 4, 1);
    }
    // The unrounded masses are compared, and an actual mass equal to the standard one fails.
    r.verdict = verdictWord(itemState(weighed, r.gijun != 0, r.sil > r.gijun), kGood, kNoGood, QString());
    return r;
}

DateParts dateParts(const QDate &date)
{
    if (!date.isValid())
        return {QString(5, u' '), QString(2, u' '), QString(2, u' ')};
    return {QString::number(date.year()).rightJustified(5, u' '), QString::number(date.month()).rightJustified(2, u' '),
            QString::number(date.day()).rightJustified(2, u' ')};
}

}  // namespace vmz::concrete
