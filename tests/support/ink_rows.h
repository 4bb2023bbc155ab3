#pragma once

// Where a drawing has ink: the font checks measure the decimal point against the digits.
#include <QImage>
#include <utility>

namespace vmz::test {

// The first and last pixel row of `image` holding a pixel darker than `darkerThan` (grey
// level), `margin` pixels of every edge left out; -1, -1 for none.
inline std::pair<int, int> inkRows(const QImage &image, int darkerThan, int margin = 0)
{
    int top = -1;
    int bottom = -1;
    for (int y = margin; y < image.height() - margin; ++y)
        for (int x = margin; x < image.width() - margin; ++x)
            if (qGray(image.pixel(x, y)) < darkerThan) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    return {top, bottom};
}

}  // namespace vmz::test
