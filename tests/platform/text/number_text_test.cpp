#include "platform/text/number_text.h"
#include "platform/text/utf8_number.h"
#include "test_support.h"

#include <cmath>
#include <limits>

using namespace vmz::text;

namespace {

struct RoundCase {
    const char *name;
    double value;
    int decimals;
    double expected;
};

// Half away from zero on the value as written, the rule of every stored numeric field.
const RoundCase kRoundCases[] = {
    {"half up at two places", 1.275, 2, 1.28},
    {"binary 2.675 reads as written", 2.675, 2, 2.68},
    {"binary 1.005 reads as written", 1.005, 2, 1.01},
    {"binary 1.015", 1.015, 2, 1.02},
    {"negative half away", -2.5, 0, -3.0},
    {"positive half away", 2.5, 0, 3.0},
    {"below half stays", 2.4999, 0, 2.0},
    {"negative small to zero", -0.4, 0, 0.0},
    {"carry through nines", 9.995, 2, 10.0},
    {"fineness modulus style", 2.8449999, 2, 2.84},
    {"one place", 0.05, 1, 0.1},
    {"tens", 1250.0, -2, 1300.0},
    {"whole value unchanged", 12.0, 2, 12.0},
    {"fewer digits than places", 0.1, 5, 0.1},
    {"tiny value to zero", 1e-12, 2, 0.0},
    {"large value", 123456789.125, 2, 123456789.13},
    {"zero", 0.0, 2, 0.0},
    {"negative three places", -0.0005, 3, -0.001},
    {"already at its places", 24.83, 2, 24.83},
    {"negative already at its places", -0.07, 2, -0.07},
    {"fewer places of a large value", 1234567.8, 2, 1234567.8},
    {"binary sum just off its places", 0.1 + 0.2, 2, 0.3},
    {"one place more than kept", 24.835, 2, 24.84},
};

TEST(RoundHalfAway, CaseTable)
{
    for (const auto &c : kRoundCases) {
        const double got = roundHalfAway(c.value, c.decimals);
        EXPECT_EQ(got, c.expected) << c.name << ": " << c.value << " at " << c.decimals;
    }
}

TEST(MeanHalfAway, CaseTable)
{
    // The mean of readings as they are written, rounded once: the binary sums of these lie
    // just below the half (2.8 + 2.9 = 5.699999..., 1.1 + 1.2 = 2.3000000000000003).
    const struct {
        const char *name;
        std::initializer_list<double> values;
        int decimals;
        double expected;
    } cases[] = {
        {"2.8 and 2.9 give 2.85, up", {2.8, 2.9}, 1, 2.9},
        {"0.85 and 0.90 give 0.875, up", {0.85, 0.90}, 2, 0.88},
        {"0.05 and 0.05 stay 0.05", {0.05, 0.05}, 2, 0.05},
        {"negative half away from zero", {-2.8, -2.9}, 1, -2.9},
        {"one value", {12.25}, 1, 12.3},
        {"three values", {25.3, 26.1, 24.8}, 1, 25.4},
        {"a zero counts", {0.0, 2.7}, 1, 1.4},
        {"mixed places", {1.05, 2.1}, 2, 1.58},
        {"cancels to zero", {-1.5, 1.5}, 1, 0.0},
        {"no value", {}, 1, 0.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(meanHalfAway(c.values, c.decimals), c.expected) << c.name;
}

TEST(RoundHalfAway, NeverNegativeZeroAndNonFiniteUnchanged)
{
    EXPECT_FALSE(std::signbit(roundHalfAway(-0.4, 0)));
    EXPECT_TRUE(std::isnan(roundHalfAway(std::nan(""), 2)));
    EXPECT_EQ(roundHalfAway(std::numeric_limits<double>::infinity(), 2),
              std::numeric_limits<double>::infinity());
}

struct FixedCase {
    const char *name;
    double value;
    int width;
    int decimals;
    const char *expected;
};

const FixedCase kFixedCases[] = {
    {"default width, no decimals", 42.0, 10, 0, "        42"},
    {"rounded decimals", 3.14159, 6, 2, "  3.14"},
    {"half away at the cut", 2.675, 6, 2, "  2.68"},
    {"negative", -2.5, 5, 0, "   -3"},
    {"negative with decimals", -1.275, 7, 2, "  -1.28"},
    {"keeps the decimals that fit", 1234.567, 6, 2, "1234.6"},
    {"drops point when no decimal fits", 12345.6, 6, 2, " 12346"},
    {"exact fit", 99.99, 5, 2, "99.99"},
    {"integer part too wide", 123456.0, 5, 0, "*****"},
    {"rounding overflows the width", 99999.6, 5, 0, "*****"},
    {"minus sign needs room", -1234.0, 4, 0, "****"},
    {"pads decimals", 5.0, 6, 2, "  5.00"},
    {"zero", 0.0, 4, 1, " 0.0"},
    {"negative to zero drops sign", -0.004, 5, 2, " 0.00"},
    {"leading zero of a fraction", 0.5, 4, 2, "0.50"},
    {"fraction loses decimals", 0.567, 3, 2, "0.6"},
    {"width one", 7.0, 1, 0, "7"},
};

TEST(FixedNumber, CaseTable)
{
    for (const auto &c : kFixedCases)
        EXPECT_EQ(fixedNumber(c.value, c.width, c.decimals), QString::fromLatin1(c.expected)) << c.name;
}

TEST(FixedNumber, BadArgumentsGiveFallbacks)
{
    EXPECT_EQ(fixedNumber(5.0, 0, 0), QString());
    EXPECT_EQ(fixedNumber(5.0, 4, -2), QStringLiteral("   5"));
    EXPECT_EQ(fixedNumber(std::nan(""), 4, 0), QStringLiteral("****"));
    EXPECT_EQ(fixedNumber(1e300, 10, 2), QStringLiteral("**********"));
}

struct ParseCase {
    const char *text;
    double expected;
};

const ParseCase kParseCases[] = {
    {" 12.5kg", 12.5}, {"", 0.0},        {"-3", -3.0},      {"abc", 0.0},     {"+4.25", 4.25},
    {".5", 0.5},       {"-.5", -0.5},    {"1.2.3", 1.2},    {"  007", 7.0},   {"1.5E2", 150.0},
    {"2e", 2.0},       {"3E-1x", 0.3},   {"-", 0.0},        {".", 0.0},       {"- 3", 0.0},
    {"1,234", 1.0},    {"\t8", 8.0},     {"25-24-150", 25.0}, {"1e99999", 0.0}, {"0.000", 0.0},
};

TEST(LeadingNumber, CaseTable)
{
    for (const auto &c : kParseCases) {
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(leadingNumberOfUtf8(c.text), c.expected) << "UTF-8 \"" << c.text << '"';
    }
}

TEST(LeadingNumber, HangulAfterNumber)
{
    EXPECT_EQ(leadingNumber(u"35.2 ㎏/㎤"), 35.2);
    EXPECT_EQ(leadingNumber(u"가나 12"), 0.0);
    EXPECT_EQ(leadingNumberOfUtf8("35.2 ㎏/㎤"), 35.2);
    EXPECT_EQ(leadingNumberOfUtf8("가나 12"), 0.0);
    EXPECT_EQ(leadingNumberOfUtf8("7\xff"), 7.0);  // not UTF-8 after the number
}

TEST(PlainNumber, CaseTable)
{
    const struct {
        double value;
        const char *expected;
    } cases[] = {{2.5, "2.5"}, {-0.001, "-0.001"}, {120.0, "120"}, {0.0, "0"}, {1.275, "1.275"},
                 {1e21, "1000000000000000000000"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto &c : cases)
        EXPECT_EQ(plainNumber(c.value), QString::fromLatin1(c.expected)) << c.expected;
}

}  // namespace

TEST(NumberEntryProblem, CaseTable)
{
    const struct {
        const char *typed;
        int intDigits, decimals;
        bool sign, grouped;
        const char *says;  // a part of the message; "" when the entry is taken
    } cases[] = {
        {"", 3, 1, false, false, ""},
        {" 12.5 ", 3, 1, false, false, ""},
        {"012.50", 3, 1, false, false, ""},  // leading and trailing zeros are no digits
        {".5", 3, 1, false, false, ""},
        {"-12.5", 3, 1, true, false, ""},
        {"-12.5", 3, 1, false, false, "음수는"},
        {"1234", 3, 1, false, false, "자리수(999.9)"},
        {"12.55", 3, 1, false, false, "소수점 아래는 1자리까지"},
        {"1234.55", 3, 1, false, false, "자리수(999.9)"},  // the whole part is told first
        {"47.5", 4, 0, false, false, "소수 없이 정수로"},
        {"47.0", 4, 0, false, false, ""},                  // a trailing zero is no decimal
        {"110", 3, 0, false, false, ""},
        {"1100", 3, 0, false, false, "자리수(999)"},
        {"2.65", 1, 2, false, false, ""},
        {"0.02", 1, 2, false, false, ""},
        {"2.655", 1, 2, false, false, "소수점 아래는 2자리까지"},
        {"5", 0, 0, false, false, ""},  // a picture without digits still takes one
        {"12a", 3, 1, false, false, "숫자만"},
        {"1.2.3", 3, 1, false, false, "숫자만"},
        {"-", 3, 1, true, false, "숫자만"},
        {"1e3", 5, 0, false, false, "숫자만"},
        {"12,345.6", 5, 1, false, true, ""},
        {"12,345.6", 5, 1, false, false, "숫자만"},
    };
    for (const auto &c : cases) {
        const QString problem = numberEntryProblem(QString::fromUtf8(c.typed), QStringLiteral("시료1"), c.intDigits,
                                                   c.decimals, c.sign, c.grouped);
        if (*c.says == '\0') {
            EXPECT_EQ(problem, QString()) << c.typed;
        } else {
            EXPECT_TRUE(problem.startsWith(QStringLiteral("시료1: ")) && problem.contains(QString::fromUtf8(c.says)))
                << c.typed << " -> " << problem.toStdString();
        }
    }
}
