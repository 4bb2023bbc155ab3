#include "admixture_water/entry_masks.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vmz::admixture_water {

void setNumberPicture(QLineEdit *edit, const QString &picture)
{
    const qsizetype point = picture.indexOf(QLatin1Char('.'));
    const qsizetype intDigits = point < 0 ? picture.size() : point;
    const qsizetype decimals = point < 0 ? 0 : picture.size() - point - 1;
    QString re = QStringLiteral("^\\s*\\d{0,%1}").arg(intDigits);
    if (decimals > 0)
        re += QStringLiteral("(\\.\\d{0,%1})?").arg(decimals);
    re += QStringLiteral("\\s*$");
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(re), edit));
}

void setTextPicture(QLineEdit *edit, const QString &picture)
{
    if (picture.contains(QLatin1Char('9')))
        setNumberPicture(edit, picture);
    edit->setMaxLength(int(picture.size()));
}

}  // namespace vmz::admixture_water
