/*
 * Keeps one process-wide function that reports where windows may lie and fits top-level windows
 * into its answer; without a valid rectangle they stay as they are.
 */
#include "platform/ui/work_area.h"

#include <QWidget>

#include <algorithm>

namespace vmz::ui {
namespace {

std::function<QRect()> &provider()
{
    static std::function<QRect()> area;
    return area;
}

}  // namespace

void setWorkArea(std::function<QRect()> area)
{
    provider() = std::move(area);
}

std::optional<QRect> workArea()
{
    if (!provider())
        return std::nullopt;
    const QRect area = provider()();
    return area.isValid() ? std::optional<QRect>(area) : std::nullopt;
}

void keepInWorkArea(QWidget &window)
{
    const std::optional<QRect> area = workArea();
    if (!area)
        return;
    const QSize frameExtra = window.frameGeometry().size() - window.geometry().size();
    const QSize fits = window.size().boundedTo(area->size() - frameExtra);
    if (fits != window.size())
        window.resize(fits);
    const QRect frame = window.frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1: an area from 0 to 999 and a frame 300
    // wide allow x up to 700. std::max keeps the bounds ordered when the window cannot shrink
    // enough.
    const int x = std::clamp(frame.left(), area->left(), std::max(area->left(), area->right() - frame.width() + 1));
    const int y = std::clamp(frame.top(), area->top(), std::max(area->top(), area->bottom() - frame.height() + 1));
    window.move(x, y);
}

}  // namespace vmz::ui
