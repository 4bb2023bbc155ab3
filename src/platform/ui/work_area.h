#pragma once

#include <QRect>

#include <functional>
#include <optional>

class QWidget;

// The main window's work area: where the windows and dialogs a form opens must lie, so that
// they stand over their form and above the status bar. The program's main window tells it;
// without one (a test of a single dialog) nothing is moved.
namespace vmz::ui {

// `area` is asked each time a window is placed; an empty function forgets it.
void setWorkArea(std::function<QRect()> area);
std::optional<QRect> workArea();

// Moves the top-level `window`, its frame included, into the work area, made smaller first
// where it is larger than the area.
void keepInWorkArea(QWidget &window);

}  // namespace vmz::ui
