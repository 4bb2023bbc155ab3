#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// Pictures of the ribbon windows: icon and bitmap files of the program folder's bmpico
// folder where they exist, otherwise a drawn stand-in of the same size, so a missing file
// never leaves a hole in a window.
namespace vmz::ui {

// The picture in `file` (absolute, or relative to the settings' program folder), scaled to
// size x size on a transparent background; when the file is missing or unreadable, a
// rounded square in `colour` bearing `mark` (its first character).
QPixmap picture(const QString &file, int size, const QString &mark = {},
                const QColor &colour = QColor(0, 128, 192));

}  // namespace vmz::ui
