/*
 * Pins down how one mix row is turned into the texts, column lists and sums that the transfers and
 * the browser use. Rows are built in place as maps of field to value, so no database is needed,
 * and a field left out counts as zero or blank. Most cases are tables of input and expected text
 * run through a loop, with the expected value or field name as the failure message. The same row
 * is written differently for each receiver: sales, quality, the panel and the browser each have
 * their own padding, rounding and choice of materials.
 */
#include "mix/transfer_formats.h"

#include <gtest/gtest.h>

namespace vmz::test {
namespace {

using mix::MixRow;

// Returns the first column of that name. A missing one is reported as a failure, because the empty
// value returned would otherwise read as 0 and pass the zero checks.
QVariant column(const mix::ColumnValues &columns, const QString &name)
{
    for (const auto &c : columns)
        if (c.first == name)
            return c.second;
    ADD_FAILURE() << "no column " << name.toStdString();
    return {};
}

TEST(TransferFormats, DesignationTextOfMortarsWholeAndFractionalStrengths)
{
    // A blank size, a size of numeric value 1 or a strength of 1 makes the text a mortar with only
    // the slump. Otherwise the original strength decides on the decimal before rounding: 24 gives
    // "24", but 23.96 gives "24.0".
    const struct {
        QVariant gmax;
        double hcgd;
        double slmp;
        const char *text;
    } cases[] = {
        {"25", 24, 150, "25-24-150"},
        {"25", 13.5, 150, "25-13.5-150"},
        {" 25", 24, 80, "25-24-80"},     // blanks of gmax dropped
        {"", 24, 150, "몰탈1:150"},      // blank size: a mortar
        {"1", 24, 150, "몰탈1:150"},
        {"01", 24, 150, "몰탈1:150"},    // numeric value 1
        {"25", 1, 150, "몰탈1:150"},     // strength 1
        {"25", 24, 149.5, "25-24-150"},  // slump rounded half away
        {"25", 22.45, 150, "25-22.5-150"},
        {"40", 100, 210, "40-100-210"},
        // A fractional strength keeps one decimal even where it rounds to a whole number.
        {"25", 24.0, 150, "25-24-150"},
        {"25", 23.96, 150, "25-24.0-150"},
        {"25", 24.04, 150, "25-24.0-150"},
        {"25", 24.5, 150, "25-24.5-150"},
        {"25", 18, 150, "25-18-150"},
        {"25", 0, 150, "25-0-150"},
    };
    for (const auto &c : cases) {
        const MixRow row{{"gmax", c.gmax}, {"hcgd", c.hcgd}, {"slmp", c.slmp}};
        EXPECT_EQ(mix::designationText(row), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(TransferFormats, SalesRowHasSixtyColumnsCodeOfFourDigitsAndNameOfFourteen)
{
    // Only five fields are set; the remaining columns must still be present, filled with zeros or
    // blanks.
    const MixRow row{{"code", 12}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}, {"g25", 800}};
    const QDate day(2026, 12, 27);
    const mix::ColumnValues c = mix::salesRow(row, day);
    EXPECT_EQ(c.size(), 60);
    EXPECT_EQ(column(c, "d14_code"), QVariant("0012"));
    EXPECT_EQ(column(c, "d14_name"), QVariant("25-24-150"));
    EXPECT_EQ(column(c, "s_date"), QVariant(day));
    EXPECT_EQ(column(c, "e_date"), QVariant(day));
    // This column is text, so its unset value is an empty string and not 0.
    EXPECT_EQ(column(c, "시멘트종류"), QVariant(QString()));
    for (const char *zero : {"d14_minsu0", "d14_goan3", "ks구분", "g1", "g4", "ad8", "d14_bunno", "저열"})
        EXPECT_EQ(column(c, QString::fromUtf8(zero)).toInt(), 0) << zero;
    EXPECT_EQ(mix::salesCode(MixRow{{"code", 7}}), "0007");
    // A long mortar text is cut to 14 characters for the sales list only.
    const MixRow longName{{"gmax", "25"}, {"hcgd", 123.5}, {"slmp", 12345678}};
    EXPECT_EQ(mix::designationText(longName), "25-123.5-12345678");
    EXPECT_EQ(mix::salesName(longName), "25-123.5-12345");
}

TEST(TransferFormats, QualityRowSendsSand4AsG13AndZeroesWhatIsNotSent)
{
    // Fields that must not be sent hold nonzero values here, so a zero in the result proves that
    // they were dropped and not just missing.
    MixRow row{{"msx", "1"}, {"code", 12}, {"gmax", " 025"}, {"hcgd", 24}, {"slmp", 150}, {"wc", 45.5}, {"sa", 48},
               {"g25", 800}, {"g40", 10}, {"g19", 20}, {"g13", 300}, {"sand", 900}, {"sand2", 30}, {"sand3", 40},
               {"sand4", 120}, {"cement", 300}, {"cement2", 50}, {"cement3", 5}, {"cement4", 6}, {"cement5", 7},
               {"water", 170}, {"water2", 8}, {"water3", 20}, {"utw", 2300}, {"psa", 1}, {"hhsy", 2}, {"bdgs", 3},
               {"mmult", 4}, {"mmult9", 5}, {"gol1", 11}, {"gol2", 12}, {"gol3", 13}, {"gol4", 1},
               {"ks_gu", " K S "}, {"type", " 25-24.0-150 "}, {"mname", " 보통 "}};
    // Fills adm to adm9 with 1.5 to 10.5. adm5 arrives as 6.5, whereas adm6, holding 7.5, must
    // arrive as 0.
    for (int i = 0; i <= 9; ++i)
        row.insert(i == 0 ? QStringLiteral("adm") : QStringLiteral("adm%1").arg(i), 1.5 + i);
    const mix::ColumnValues c = mix::qualityRow(row, {"139", "001", "001"});
    ASSERT_EQ(c.size(), 77);
    // The g13 column carries sand4's 120, not the row's own g13 of 300. The size " 025" is reduced
    // to "25", and cement5 is sent as 0.
    const struct {
        const char *column;
        QVariant value;
    } expected[] = {
        {"법인코드", "139"}, {"공장코드", "001"}, {"msx", "001"},     {"code", 12},       {"gmax", "25"},
        {"hcgd", 24},       {"slmp", 150},     {"wc", 45.5},        {"sa", 48},         {"g25", 800},
        {"g40", 10},        {"g19", 20},       {"g13", 120},        {"sand", 900},      {"sand2", 30},
        {"sand3", 40},      {"cement", 300},   {"cement2", 50},     {"cement3", 5},     {"cement4", 6},
        {"cement5", 0},     {"water", 170},    {"water2", 8},       {"water3", 20},     {"adm", 1.5},
        {"adm5", 6.5},      {"adm6", 0},       {"adm9", 0},         {"adm15", 0},       {"mname", "보통"},
        {"type", "25-24.0-150"}, {"gol1", 11}, {"gol4", 1},         {"ks_gu", "S"},     {"utw", 0},
        {"psa", 0},         {"hhsy", 0},       {"bdgs", 0},         {"mmult", 0},       {"mmult9", 0},
        {"mmult15", 0},     {"ad_sei", 0},
    };
    // Compared as text, so that a whole number matches whether the column holds an int or a
    // double.
    for (const auto &e : expected)
        EXPECT_EQ(column(c, QString::fromUtf8(e.column)).toString(), e.value.toString()) << e.column;

    // An empty type (or name) gives both the built designation, uncut.
    row["type"] = "  ";
    row["gmax"] = "25";
    row["slmp"] = 12345678;
    const mix::ColumnValues built = mix::qualityRow(row, {"139", "001", "001"});
    EXPECT_EQ(column(built, "type"), QVariant("25-24-12345678"));
    EXPECT_EQ(column(built, "mname"), QVariant("25-24-12345678"));
}

TEST(TransferFormats, PanelSnAndSpecificationTextPerLine)
{
    // The number is right-aligned in ten characters, so 12 is preceded by eight blanks and 5 by
    // nine.
    EXPECT_EQ(mix::panelSn(12), "        12");
    EXPECT_EQ(mix::panelSn(5), "         5");
    const struct {
        double hcgd;
        double slmp;
        int line;
        const char *text;
    } cases[] = {
        {24, 150, 1, "25-24.0-150"}, {24, 150, 2, "25-24.0-150"}, {24, 80, 1, "25-24.0- 80"},
        {24, 80, 2, "25-24.0-80"},   {9, 150, 1, "25- 9.0-150"},  {13.5, 79.5, 1, "25-13.5- 80"},
    };
    for (const auto &c : cases) {
        const MixRow row{{"gmax", "25"}, {"hcgd", c.hcgd}, {"slmp", c.slmp}};
        EXPECT_EQ(mix::panelSpecText(row, c.line), QString::fromUtf8(c.text)) << c.text;
    }
}

// The browser's own rule beside the selector's "h4.5": flexural strengths keep their decimal.
TEST(TransferFormats, BrowserSpecificationText)
{
    // Strengths below 5 keep one decimal, so 4.96 gives " 5.0" while 5 itself gives "   5". 13.5
    // keeps its decimal too, but 13.4 becomes 13 and 22.5 becomes 23. The size is taken as it
    // stands, trailing blank included.
    const struct {
        const char *gmax;
        double hcgd;
        double slmp;
        const char *text;
    } cases[] = {
        {"25", 24, 150, "25-  24-150"},  {"25", 22.5, 80, "25-  23- 80"}, {"25", 4.5, 150, "25- 4.5-150"},
        {"19", 13.5, 120, "19-13.5-120"}, {"25", 4.96, 80, "25- 5.0- 80"}, {"25", 5, 79.5, "25-   5- 80"},
        {"40 ", 13.4, 8, "40 -  13-  8"}, {"", 0, 0, "- 0.0-  0"},
    };
    for (const auto &c : cases) {
        const MixRow row{{"gmax", QString::fromUtf8(c.gmax)}, {"hcgd", c.hcgd}, {"slmp", c.slmp}};
        EXPECT_EQ(mix::browserSpecText(row), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(TransferFormats, SojaSlotsOfWholeAmountsAdmixturesAndZeros)
{
    // Holds values at the edges of what a slot can take: 99999.4 still rounds to five digits and
    // 99.994 to 99.99. sand4, cement4 and cement5 are filled to show that they leave no trace.
    MixRow row{{"g25", 912.6}, {"g40", 0}, {"g19", 1}, {"g13", 99999.4}, {"sand", 0.5}, {"sand4", 555},
               {"cement4", 666}, {"cement5", 777}, {"water3", 20}, {"adm", 4.84}, {"adm1", 12.5}, {"adm2", 0},
               {"adm3", 99.994}, {"adm4", 0.005}, {"adm5", 9}, {"adm9", 9}};
    const QString soja = mix::panelQuantities(row);
    // 35 slots of five characters each. The length is asserted first because the later checks cut
    // the string by position.
    ASSERT_EQ(soja.size(), 175);
    // Slots count from 1: slot 1 starts at offset 0 and slot 21, the first admixture, at offset
    // 100.
    auto slot = [&soja](int n) { return soja.mid(5 * n - 5, 5); };
    EXPECT_EQ(slot(1), "00913");
    EXPECT_EQ(slot(2), "00000");
    EXPECT_EQ(slot(3), "00001");
    EXPECT_EQ(slot(4), "99999");
    EXPECT_EQ(slot(6), "00001");  // 0.5 rounds half away
    EXPECT_EQ(slot(18), "00020");
    EXPECT_EQ(slot(21), "04.84");
    EXPECT_EQ(slot(22), "12.50");
    EXPECT_EQ(slot(23), "00.00");
    EXPECT_EQ(slot(24), "99.99");
    EXPECT_EQ(slot(25), "00.01");
    for (int n : {5, 9, 10, 14, 15, 19, 20, 26, 27, 30, 35})
        EXPECT_EQ(slot(n), "00000") << n;  // whatever sand4, cement4, cement5, adm5..adm9 hold
    EXPECT_FALSE(mix::panelMisfit(row).has_value());

    // Each value cannot be written in its slot: 99999.5 would round to six digits and 99.995 to
    // 100.00. Negative amounts are refused as well, even -0.1, which would round to zero.
    const struct {
        const char *field;
        double value;
    } misfits[] = {{"g25", 99999.5}, {"water", -1}, {"adm", 99.995}, {"adm4", 100}, {"cement3", -0.1}};
    for (const auto &m : misfits) {
        // Each case changes one field of a fitting row, so the name reported can only be that
        // field.
        MixRow bad = row;
        bad[QString::fromLatin1(m.field)] = m.value;
        EXPECT_EQ(mix::panelMisfit(bad).value_or(QString()), QString::fromLatin1(m.field)) << m.field;
    }
    // Materials the panel is not sent do not stop it.
    MixRow unsent = row;
    unsent["cement5"] = -5;
    unsent["adm5"] = 1000;
    EXPECT_FALSE(mix::panelMisfit(unsent).has_value());
}

TEST(TransferFormats, MomentAndTheThreeUnitMassSums)
{
    // Single-digit months, days, hours, minutes and seconds must be padded, giving 14 digits.
    EXPECT_EQ(mix::panelMoment(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))), "20260102030405");

    // 800 + 900 + 300 + 170 = 2170. water3 (20) is left out of all three sums, and the admixture's
    // 3 enters only the second, giving 2173.
    const MixRow edge{{"g25", 800}, {"sand", 900}, {"cement", 300}, {"water", 170}, {"water3", 20}, {"adm", 3.0}};
    EXPECT_DOUBLE_EQ(mix::lookupUnitMass(edge), 2170);
    EXPECT_DOUBLE_EQ(mix::lookupUnitMassWithAdmixtures(edge), 2173);
    EXPECT_DOUBLE_EQ(mix::browserUnitMass(edge), 2170);

    // Amounts that identify the terms of a sum. The lookup takes 1.25 + 2 + 4 + 8 + 16 = 31.25;
    // adding adm5 (32) but not adm6 (64) gives 63.25. The browser's sum omits 2 and 8, leaving
    // 21.25.
    const MixRow parts{{"g13", 1.25}, {"sand4", 2}, {"cement4", 4}, {"cement5", 8}, {"water2", 16},
                       {"adm5", 32}, {"adm6", 64}};
    EXPECT_DOUBLE_EQ(mix::lookupUnitMass(parts), 31.25);  // unrounded
    EXPECT_DOUBLE_EQ(mix::lookupUnitMassWithAdmixtures(parts), 63.25);
    EXPECT_DOUBLE_EQ(mix::browserUnitMass(parts), 21.25);  // no sand4, no cement5
}

}  // namespace
}  // namespace vmz::test
