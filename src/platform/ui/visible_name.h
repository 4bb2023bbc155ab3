#pragma once

#include <QString>

class QAbstractItemModel;
class QModelIndex;
class QWidget;

// What a message calls a box: the name the user reads on the screen, never the object or
// field name a developer gave it. A technician who is told "gbx2: 음수는 …" cannot find the
// box; told "2. 시험후 시료건조질량 (g) 측정치1: 음수는 …" he can.
namespace vmz::ui {

// Gives `box` the caption a message names it by; a form sets it where the label beside the
// box does not say enough (a box whose label stands elsewhere). Empty clears it.
void setVisibleName(QWidget *box, const QString &name);

// The box's visible name: its caption (setVisibleName), else the visible caption on its left
// in its row, with the heading above its column where the row holds several boxes (a run of
// a test) or there is no caption on its left; the title of its group comes first where the
// row caption alone does not tell groups apart. Empty when nothing on the screen names it.
QString visibleName(const QWidget *box);

// The visible name of a grid cell: its row heading and its column heading.
QString cellName(const QAbstractItemModel &model, const QModelIndex &cell);

// `message` with every mention of `box`'s object name (a whole word) replaced by its
// visible name; unchanged when the box has none or the message holds it already.
QString namedAsShown(const QString &message, const QWidget *box);
// The same with the name given: `objectName` replaced by `name`.
QString namedAsShown(const QString &message, const QString &objectName, const QString &name);

}  // namespace vmz::ui
