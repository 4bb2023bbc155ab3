#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace vmz::ui {
class StyledLabel;
}

namespace vmz::documents {
class TestForm;
}

// Pieces the fresh-concrete forms build their windows from.
namespace vmz::concrete {

// A caption label at `at` on `parent`.
ui::StyledLabel *label(const QString &text, const QRect &at, QWidget *parent,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A result label of the form framed as a sunken cell at `at`, right-aligned.
void resultCell(QWidget *label, const QRect &at, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
// The base's buttons (and the "저장 대기" notice above them) on the row `y`.
void placeBaseButtons(documents::TestForm &form, int y);

}  // namespace vmz::concrete
