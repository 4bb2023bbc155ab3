#pragma once

// Where a drawing has ink: the font checks measure the decimal point against the digits.
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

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

// Under each hinting the desktop may ask for, given to `widget`'s font, the decimal point that
// `ink` (the first and last ink rows of the drawing of a text, as inkRows) draws stands on the
// line of the digits: a point below them reads as a comma ("2,50", "2026,12,28").
template <class Ink>
void expectPointOnTheLine(QWidget &widget, const Ink &ink)
{
    for (const QFont::HintingPreference hinting :
         {QFont::PreferDefaultHinting, QFont::PreferNoHinting, QFont::PreferVerticalHinting, QFont::PreferFullHinting}) {
        SCOPED_TRACE(int(hinting));
        QFont font = widget.font();
        font.setHintingPreference(hinting);
        widget.setFont(font);
        const auto [digitTop, digitBottom] = ink(QStringLiteral("0"));
        const auto [pointTop, pointBottom] = ink(QStringLiteral("."));
        ASSERT_GE(digitTop, 0);
        ASSERT_GE(pointTop, 0);
        EXPECT_LE(pointBottom, digitBottom) << "the point hangs below the digits";
        EXPECT_GT(pointTop, digitTop);
    }
}

}  // namespace vmz::test
