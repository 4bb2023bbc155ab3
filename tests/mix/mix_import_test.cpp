/*
 * Checks the functions that turn a customer, MISR or local mix row into the fields of another
 * table, without opening a database. Rows are built by hand as QVariantMap, passed to the mapping
 * and compared field by field. Several customer tests start from the row of customerRow(). The
 * central tests look values up through uploaded(), because an upload is a bare list in which a
 * value's position stands for its column.
 */
#include "mix/central_mix.h"
#include "mix/mix_import.h"

#include <gtest/gtest.h>

namespace vmz::test {
namespace {

using mix::CustomerImport;
using mix::CustomerMixKind;

TEST(MixImport, CustomerMixNumberByVariant)
{
    // The standard variant lies 10000 above the plain number, so 3 becomes 10003, while the simple
    // variant keeps 3.
    EXPECT_EQ(mix::customerMixNumber(3, CustomerMixKind::Standard), 10003);
    EXPECT_EQ(mix::customerMixNumber(3, CustomerMixKind::Simple), 3);
    EXPECT_EQ(mix::customerMixNumber(15, CustomerMixKind::Standard), 10015);
}

TEST(MixImport, QuestionsBeforeAReplacementSayHowManyRowsGo)
{
    EXPECT_EQ(mix::replacedRowsLine(3), "\n(지워지는 배합: 3개)");
}

TEST(MixImport, SeriesKeyIsThreeDigitsOfTheNumericValue)
{
    // The key follows the number, not the spelling: "4" and "004" meet in one key, a leading blank
    // is skipped, and empty text counts as 0.
    for (const auto &[in, out] : {std::pair{"4", "004"}, {"004", "004"}, {" 12", "012"}, {"", "000"}, {"120", "120"}})
        EXPECT_EQ(mix::seriesKey(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

QVariantMap customerRow()
{
    // g40 and g25 differ, so a crossing of the two shows. AD1 belongs to slot 2 and AD2 to slot 1.
    return {{"mix_no", 10003}, {"SCODE", 12},    {"spec_completed", "  25-24-150 "}, {"spec_size", 25},
            {"spec_fck", "24"}, {"spec_slump", 150}, {"Wb", 48.5},  {"sa", 47.2},   {"g40", 400},
            {"g25", 500},       {"g20", 300},        {"s1", 800},   {"s2", 100},    {"s3", 50},
            {"c1", 300},        {"c2", 40},          {"c3", 30},    {"c4", 20},     {"w1", 160},
            {"w2", 10},         {"w3", 5},           {"AD1", 1.5},  {"AD1NO", "2"}, {"AD2", 3.0},
            {"AD2NO", "1"}};
}

TEST(MixImport, CustomerRowMapsEveryField)
{
    const QVariantMap r = mix::customerMixRow(customerRow(), "4", 3, CustomerImport::OneMix);
    EXPECT_EQ(r["msx"].toString(), "004");
    EXPECT_EQ(r["code"].toDouble(), 12);
    EXPECT_EQ(r["type"].toString(), "25-24-150");
    EXPECT_EQ(r["gmax"].toString(), "25");
    EXPECT_EQ(r["hcgd"].toDouble(), 24);
    EXPECT_EQ(r["slmp"].toDouble(), 150);
    EXPECT_EQ(r["wc"].toDouble(), 48.5);
    EXPECT_EQ(r["sa"].toDouble(), 47.2);
    // The name comes from the mix number passed in, 3, and not from mix_no, which holds 10003.
    EXPECT_EQ(r["mname"].toString(), "3");
    // Slot n of an admixture lands in the n-th of adm, adm1, adm2 and so on, so AD1 with slot 2
    // fills adm1. Fields without a customer column, such as g13, read 0.
    const std::pair<const char *, double> values[] = {
        {"g19", 300},   {"g13", 0},    {"sand", 800},   {"sand2", 100},  {"sand3", 50}, {"cement", 300},
        {"cement2", 40}, {"cement3", 30}, {"cement4", 20}, {"cement5", 0}, {"water", 160}, {"water2", 10},
        {"water3", 5},  {"adm", 3.0},  {"adm1", 1.5},   {"adm2", 0},     {"adm3", 0},   {"adm4", 0},
        {"adm5", 0},    {"gol1", 0}};
    for (const auto &[field, value] : values)
        EXPECT_EQ(r[field].toDouble(), value) << field;
}

TEST(MixImport, OneMixCrossesTheTwoCoarseGravelsAllMixesDoesNot)
{
    // With g25 at 500 and g40 at 400 in the source, a single mix comes out as 400 and 500, while
    // importing all mixes leaves both in place.
    const QVariantMap one = mix::customerMixRow(customerRow(), "1", 3, CustomerImport::OneMix);
    EXPECT_EQ(one["g25"].toDouble(), 400);
    EXPECT_EQ(one["g40"].toDouble(), 500);
    const QVariantMap all = mix::customerMixRow(customerRow(), "1", 3, CustomerImport::AllMixes);
    EXPECT_EQ(all["g25"].toDouble(), 500);
    EXPECT_EQ(all["g40"].toDouble(), 400);
}

TEST(MixImport, AdmixtureSlotsOfTheCustomerRow)
{
    // A whole number from 1 to 5 names a slot; with 0, 6, a blank, a null or 2.5 the quantity is
    // dropped. Two quantities for one slot are not added: slot 3 gets 3.0, not 4.5.
    const struct {
        const char *name;
        QVariant ad1no, ad2no;
        double adm[5];
    } cases[] = {
        {"crossed slots", "2", "1", {3.0, 1.5, 0, 0, 0}},
        {"same slot: AD2 wins", "3", "3", {0, 0, 3.0, 0, 0}},
        {"slot 5 and an outside slot", "5", "6", {0, 0, 0, 0, 1.5}},
        {"slot 0 and a blank", "0", " ", {0, 0, 0, 0, 0}},
        {"null slots", QVariant(), QVariant(), {0, 0, 0, 0, 0}},
        {"a fraction names no slot", "2.5", " 4", {0, 0, 0, 3.0, 0}},
    };
    for (const auto &c : cases) {
        QVariantMap row = customerRow();
        row["AD1NO"] = c.ad1no;
        row["AD2NO"] = c.ad2no;
        const QVariantMap r = mix::customerMixRow(row, "1", 1, CustomerImport::AllMixes);
        const char *fields[] = {"adm", "adm1", "adm2", "adm3", "adm4"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(r[fields[i]].toDouble(), c.adm[i]) << c.name << " " << fields[i];
    }
}

TEST(MixImport, NullsOfTheCustomerRow)
{
    QVariantMap row;
    for (const char *c : {"SCODE", "spec_completed", "spec_size", "spec_fck", "spec_slump", "Wb", "sa", "g25", "g40",
                          "g20", "s1", "c1", "w1", "AD1", "AD1NO"})
        row[c] = QVariant();
    // Such a value is valid and has a type, and isNull() is what tells it from a real number; gmax
    // must come out empty and not as a zero.
    row["spec_size"] = QVariant(QMetaType::fromType<double>());  // a typed null as the driver gives it
    const QVariantMap r = mix::customerMixRow(row, "2", 7, CustomerImport::OneMix);
    EXPECT_EQ(r["gmax"].toString(), "");
    EXPECT_EQ(r["type"].toString(), "");
    for (const char *f : {"code", "hcgd", "slmp", "wc", "sa", "g25", "g40", "g19", "sand", "cement", "water", "adm"})
        EXPECT_EQ(r[f].toDouble(), 0) << f;
    // A size below ten stands right-aligned; the strength keeps one decimal.
    row["spec_size"] = 8;
    // 22.46 is rounded to 22.5, not cut to 22.4.
    row["spec_fck"] = "22.46";
    const QVariantMap small = mix::customerMixRow(row, "2", 7, CustomerImport::OneMix);
    EXPECT_EQ(small["gmax"].toString(), " 8");
    EXPECT_EQ(small["hcgd"].toDouble(), 22.5);
}

TEST(MixImport, NameOfTheImportedSeries)
{
    // The series text is used as given, without padding. When all mixes are imported, neither the
    // variant nor the series appears in the name.
    EXPECT_EQ(mix::importedSeriesName(CustomerImport::OneMix, CustomerMixKind::Simple, "4"), "간편배합 4");
    EXPECT_EQ(mix::importedSeriesName(CustomerImport::OneMix, CustomerMixKind::Standard, "004"), "표준배합 004");
    EXPECT_EQ(mix::importedSeriesName(CustomerImport::AllMixes, CustomerMixKind::Simple, "4"), "배합 종합");
}

TEST(MixImport, MisrDesignations)
{
    // The slump is multiplied by ten, 15 to 150, except with a strength of 0, where 15 stays 15.
    // type() writes the strength as a whole number, 13.5 as 14, while hcgd keeps the fraction.
    // With a single dash, as in "25-24", the strength is dropped too.
    const struct {
        const char *text;
        const char *gmax;
        double hcgd, slmp;
        const char *type;
    } cases[] = {
        {"25-24-15", "25", 24, 150, "25-24-150"},
        {"25-0-15", "25", 0, 15, "25-0-15"},
        {"25-13.5-12", "25", 13.5, 120, "25-14-120"},
        {"40-18-8", "40", 18, 80, "40-18-80"},
        {"25-24", "25", 0, 0, "25-0-0"},  // fewer than two "-": the missing parts 0
        {"몰탈", "", 0, 0, "-0-0"},
        {"", "", 0, 0, "-0-0"},
    };
    for (const auto &c : cases) {
        const mix::MisrDesignation d = mix::parseMisrDesignation(QString::fromUtf8(c.text));
        EXPECT_EQ(d.gmax, QString::fromUtf8(c.gmax)) << c.text;
        EXPECT_EQ(d.hcgd, c.hcgd) << c.text;
        EXPECT_EQ(d.slmp, c.slmp) << c.text;
        EXPECT_EQ(d.type(), QString::fromUtf8(c.type)) << c.text;
    }
}

TEST(MixImport, MisrRowMapsEveryField)
{
    // The waters do not follow their numbers: w2 goes to water and w1 to water3. The null s3 must
    // read 0.
    const QVariantMap source{{"코드", " 12"}, {"배합구분", 1}, {"규격", "25-13.5-15"}, {"g1", 500}, {"g2", 400},
                             {"g3", 300},    {"s1", 800},     {"s2", 100},         {"s3", QVariant()},
                             {"c1", 300},    {"hn1", 40},     {"hn2", 30},         {"w1", 20},
                             {"w2", 160},    {"ad1", 1.5},    {"ad2", 2.5},        {"ad3", 0.5}};
    const QVariantMap r = mix::misrMixRow(source, "3");
    EXPECT_EQ(r["msx"].toString(), "003");
    EXPECT_EQ(r["code"].toDouble(), 12);
    EXPECT_EQ(r["gmax"].toString(), "25");
    EXPECT_EQ(r["hcgd"].toDouble(), 13.5);
    EXPECT_EQ(r["slmp"].toDouble(), 150);
    EXPECT_EQ(r["type"].toString(), "25-14-150");
    EXPECT_EQ(r["mname"].toString(), "25-14-150");
    const std::pair<const char *, double> values[] = {
        {"g25", 500},     {"g40", 400},     {"g19", 300}, {"sand", 800},   {"sand2", 100}, {"sand3", 0},
        {"cement", 300},  {"cement2", 40},  {"cement3", 30}, {"cement4", 0}, {"water", 160}, {"water2", 0},
        {"water3", 20},   {"adm", 1.5},     {"adm1", 2.5}, {"adm2", 0.5},  {"adm3", 0},     {"adm7", 0}};
    for (const auto &[field, value] : values)
        EXPECT_EQ(r[field].toDouble(), value) << field;
    EXPECT_FALSE(r.contains("wc"));
    EXPECT_FALSE(r.contains("sa"));
}

// --- the central form ----------------------------------------------------------------------

QVariant uploaded(const QVariantList &values, const char *column)
{
    const qsizetype i = mix::centralUploadColumns().indexOf(QString::fromUtf8(column));
    EXPECT_GE(i, 0) << column;
    // EXPECT_GE records the failure but does not stop, so an unknown column has to be caught here
    // before it indexes at -1.
    return i < 0 ? QVariant() : values[i];
}

TEST(CentralMix, UploadRowOfALocalMix)
{
    // adm7, utw and mmult hold values here that must arrive as 0. type and mname both have text,
    // so the built text passed last goes unused.
    QVariantMap local{{"msx", "001"}, {"code", 12},      {"gmax", " 25"},  {"hcgd", 24},  {"slmp", 150},
                      {"wc", 48.5},   {"sa", 47.1},      {"type", " 25-24-150 "}, {"mname", "보통 "},
                      {"g25", 800},   {"g40", 100},      {"g19", 50},      {"g13", 30},   {"sand", 900},
                      {"sand4", 120}, {"cement5", 15},   {"adm6", 0.7},    {"adm7", 9},   {"gol4", 1},
                      {"ks_gu", " K "}, {"utw", 2300},   {"mmult", 4}};
    const QVariantList v = mix::centralUploadValues(local, "139", "002", "1", "unused");
    ASSERT_EQ(v.size(), mix::centralUploadColumns().size());
    EXPECT_EQ(uploaded(v, "법인코드").toString(), "139");
    EXPECT_EQ(uploaded(v, "공장코드").toString(), "002");
    EXPECT_EQ(uploaded(v, "msx").toString(), "1");  // mmsx as text, whatever the row's own msx
    EXPECT_EQ(uploaded(v, "gmax").toString(), "25");
    EXPECT_EQ(uploaded(v, "ks_gu").toString(), "K");
    EXPECT_EQ(uploaded(v, "type").toString(), "25-24-150");
    EXPECT_EQ(uploaded(v, "mname").toString(), "보통");
    const std::pair<const char *, double> values[] = {
        {"code", 12}, {"g13", 30},  {"cement5", 15}, {"adm6", 0.7}, {"gol4", 1}, {"adm7", 0},
        {"utw", 0},   {"mmult", 0}, {"mmult15", 0},  {"psa", 0},    {"g44", 0},  {"ad_sei", 0}};
    for (const auto &[column, value] : values)
        EXPECT_EQ(uploaded(v, column).toDouble(), value) << column;
    EXPECT_FALSE(mix::centralUploadColumns().contains("sand4"));
}

TEST(CentralMix, EitherTextEmptyGivesTheBuiltTextToBoth)
{
    // One empty text is enough: mname has its own value, yet both columns receive the built text.
    const QVariantMap local{{"gmax", "25"}, {"hcgd", 22.5}, {"slmp", 150}, {"type", ""}, {"mname", "보통"}};
    EXPECT_TRUE(mix::needsBuiltText(local));
    const QVariantList v = mix::centralUploadValues(local, "139", "001", "1", "25-22.5-150");
    EXPECT_EQ(uploaded(v, "type").toString(), "25-22.5-150");
    EXPECT_EQ(uploaded(v, "mname").toString(), "25-22.5-150");
    EXPECT_FALSE(mix::needsBuiltText({{"type", "a"}, {"mname", "b"}}));
}

TEST(CentralMix, QuestionsAndGrid)
{
    // The count is right-aligned: blanks and digits together take five characters, four blanks
    // before 3 and three before 12.
    EXPECT_EQ(mix::centralPanelQuestion(2, 3), "2번 판넬서버로    3개 배합을 전송합니다.");
    EXPECT_EQ(mix::centralDeleteQuestion(12), "판넬서버   12배합 삭제?");
    ASSERT_EQ(mix::centralGridFields().size(), 28);  // the tick column makes 29
    ASSERT_EQ(mix::centralGridCaptions().size(), 28);
    // Index 19 here is grid column 20, as the tick column comes first. The captions count from one
    // and plain adm precedes adm1, so adm6 is A7.
    EXPECT_EQ(mix::centralGridFields()[19], "water2");
    EXPECT_EQ(mix::centralGridCaptions()[19], "W2");
    EXPECT_EQ(mix::centralGridFields()[27], "adm6");
    EXPECT_EQ(mix::centralGridCaptions()[27], "A7");
}

}  // namespace
}  // namespace vmz::test
