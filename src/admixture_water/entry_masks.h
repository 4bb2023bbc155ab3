#pragma once

#include <QString>

class QLineEdit;

// The entry pictures of this family's boxes.
namespace vmz::admixture_water {

// A number picture "999.9": digits before and after the point, no sign (the readings of
// these forms cannot be negative).
void setNumberPicture(QLineEdit *edit, const QString &picture);
// A text picture: "XXX" takes that many characters of any kind, "999" that many digits,
// "99.9" a number text of that form.
void setTextPicture(QLineEdit *edit, const QString &picture);

}  // namespace vmz::admixture_water
