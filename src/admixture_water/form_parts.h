#pragma once

#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

namespace vmz::ui {
class StyledLabel;
}

namespace vmz::documents {
class TestForm;
}

// Pieces the forms of this family build their windows from.
namespace vmz::admixture_water {

// A caption label at `at` on `parent`.
ui::StyledLabel *caption(const QString &text, const QRect &at, QWidget *parent,
                         Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// Moves the base's buttons (and the "저장 대기" notice above them) down to the row `y`.
void moveBaseButtons(documents::TestForm &form, int y);

// A number picture "999.9": digits before and after the point, no sign (the readings of
// these forms cannot be negative).
void setNumberPicture(QLineEdit *edit, const QString &picture);
// A text picture: "XXX" takes that many characters of any kind, "999" that many digits,
// "99.9" a number text of that form.
void setTextPicture(QLineEdit *edit, const QString &picture);

}  // namespace vmz::admixture_water
