// The moisture calibration's chart text: two rows, the moistures and the masses at their
// widths.
#include "moisture/calibration_calc.h"

#include <gtest/gtest.h>

using namespace vmz::moisture;

namespace {

TEST(Calibration, TheChartTextHoldsTheMoisturesAndTheMasses)
{
    const QString head = QStringLiteral("\t 3\t 6\t 9\t12\r\n");
    const struct {
        std::array<double, 4> masses;
        const char *row;
    } cases[] = {
        {{500, 510.5, 521.25, 532}, "\t 500.00\t 510.50\t 521.25\t 532.00\r\n"},
        {{0, 0, 0, 0}, "\t   0.00\t   0.00\t   0.00\t   0.00\r\n"},
        {{9999.99, 1.005, 12.3, 0}, "\t9999.99\t   1.01\t  12.30\t   0.00\r\n"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(calibrationChartText(c.masses), head + QString::fromUtf8(c.row)) << c.row;
    }
}

}  // namespace
