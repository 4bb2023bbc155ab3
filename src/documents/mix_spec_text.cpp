#include "documents/mix_spec_text.h"

#include "platform/text/number_text.h"

namespace vmz::documents {

QString mixSpecificationText(const QString &gmax, double strength, double slump)
{
    QString text = gmax;
    if (strength < 5)
        text += QStringLiteral("-h") + text::fixedNumber(strength, 3, 1);
    else if (strength == 13.5)
        text += QLatin1Char('-') + text::fixedNumber(strength, 4, 1);
    else
        text += QLatin1Char('-') + text::fixedNumber(strength, 4, 0);
    return text + QLatin1Char('-') + text::fixedNumber(slump, 3, 0);
}

}  // namespace vmz::documents
