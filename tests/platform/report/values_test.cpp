#include "platform/report/values.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace vmz::report;

namespace {

FieldFormat fmt(int decimals, int width = 0, const char *date = "", bool blankZero = false)
{
    FieldFormat f;
    f.decimals = decimals;
    f.width = width;
    f.dateForm = QString::fromUtf8(date);
    f.blankZero = blankZero;
    return f;
}

QStringList captured;
QtMessageHandler previousHandler = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category) == "vmz.report")
        captured << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

}  // namespace

static FieldFormat grouped(int decimals, int width = 0)
{
    FieldFormat f = fmt(decimals, width);
    f.grouped = true;
    return f;
}

// Decimals round half away from zero (the number helpers' rule); widths right-align.
TEST(ReportValues, FieldsFormatTheirValues)
{
    struct Case {
        QVariant value;
        FieldFormat format;
        const char *text;
    } cases[] = {
        {QVariant(), {}, ""},
        {QVariant(3.14159), {}, "3.14159"},
        {QVariant(3.14159), fmt(2), "3.14"},
        {QVariant(2.675), fmt(2), "2.68"},
        {QVariant(-2.5), fmt(0), "-3"},
        {QVariant(7), fmt(1, 6), "   7.0"},
        {QVariant(123456.0), fmt(0, 5), "*****"},
        // A width never costs decimals: the places asked for print, or asterisks.
        {QVariant(1234.567), fmt(2, 7), "1234.57"},
        {QVariant(1234.567), fmt(2, 6), "******"},
        {QVariant(99.95), fmt(1, 4), "****"},
        {QVariant(-2.45), fmt(1, 5), " -2.5"},
        {QVariant(QStringLiteral("97.35")), fmt(1, 3), "***"},
        {QVariant(12), fmt(-1, 4), "  12"},
        {QVariant(0.0), fmt(2, 0, "", true), ""},
        {QVariant(0.0), fmt(2), "0.00"},
        {QVariant(QStringLiteral("97.35")), fmt(1), "97.4"},
        {QVariant(QStringLiteral("합   격")), fmt(1), "합   격"},
        {QVariant(QStringLiteral(" 0 ")), fmt(-1, 0, "", true), ""},
        {QVariant(QDate(2016, 1, 5)), {}, "2016.01.05"},
        {QVariant(QDate(2016, 1, 5)), fmt(-1, 0, "yy년 M월 d일"), "16년 1월 5일"},
        {QVariant(QStringLiteral("2016.01.05")), fmt(-1, 0, "yyyy-MM-dd"), "2016-01-05"},
        {QVariant(QStringLiteral("20160105")), fmt(-1, 0, "yyyy/MM/dd"), "2016/01/05"},
        {QVariant(QStringLiteral("미정")), fmt(-1, 0, "yyyy-MM-dd"), "미정"},
        {QVariant(QDate()), {}, ""},
        // Thousands set apart, as a box showing the number does.
        {QVariant(49568.25), grouped(0), "49,568"},
        {QVariant(-1234567.5), grouped(1), "-1,234,567.5"},
        {QVariant(950.0), grouped(1), "950.0"},
        {QVariant(QStringLiteral("123456")), grouped(-1), "123,456"},
        {QVariant(123456.0), grouped(0, 6), "******"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), QString::fromUtf8(c.text)) << c.text;
}

TEST(ReportValues, PrintConditionsCompareNumbersByValueAndTextsTrimmed)
{
    EXPECT_TRUE(valueEquals(3, QStringLiteral("3")));
    EXPECT_TRUE(valueEquals(3.0, QStringLiteral("3")));
    EXPECT_TRUE(valueEquals(QStringLiteral(" 3"), QStringLiteral("3")));
    EXPECT_FALSE(valueEquals(0, QStringLiteral("3")));
    EXPECT_FALSE(valueEquals(QVariant(), QStringLiteral("3")));
    EXPECT_TRUE(valueEquals(QStringLiteral("합격  "), QStringLiteral("합격")));
    EXPECT_FALSE(valueEquals(QStringLiteral("불합격"), QStringLiteral("합격")));
}

// A row field wins over a print variable, a variable over a global; "m." skips the row;
// "alias.name" asks the row for "name"; letter case does not matter.
TEST(ReportValues, NamesResolveRowThenVariableThenGlobal)
{
    ListRowSource rows({{{QStringLiteral("Docuno"), QStringLiteral("row")}, {QStringLiteral("s1"), 1.5}}});
    ASSERT_TRUE(rows.first());
    MapScope variables({{QStringLiteral("docuno"), QStringLiteral("variable")},
                        {QStringLiteral("p_docu"), QStringLiteral("pv")}});
    MapScope globals({{QStringLiteral("P_DOCU"), QStringLiteral("pg")},
                      {QStringLiteral("yang1"), QStringLiteral("KS-1")}});
    ReportData data;
    data.rows = &rows;
    data.variables = &variables;
    data.globals = &globals;
    const NameResolver resolver(data);
    EXPECT_EQ(resolver.value(QStringLiteral("DOCUNO")).toString(), QStringLiteral("row"));
    EXPECT_EQ(resolver.value(QStringLiteral("grade5.docuno")).toString(), QStringLiteral("row"));
    EXPECT_EQ(resolver.value(QStringLiteral("m.docuno")).toString(), QStringLiteral("variable"));
    EXPECT_EQ(resolver.value(QStringLiteral("p_docu")).toString(), QStringLiteral("pv"));
    EXPECT_EQ(resolver.value(QStringLiteral("YANG1")).toString(), QStringLiteral("KS-1"));
    EXPECT_EQ(resolver.value(QStringLiteral(" s1 ")).toDouble(), 1.5);

    FunctionScope callback([](const QString &name) -> std::optional<QVariant> {
        if (name.compare(QStringLiteral("결재칸수")) == 0)
            return 3;
        return std::nullopt;
    });
    data.globals = &callback;
    EXPECT_EQ(resolver.value(QStringLiteral("결재칸수")).toInt(), 3);
}

// Two charts of one layout, "xrgraph.gen1" and "rgraph.gen1", each print their own table's chart,
// also while the row has a gen1 of its own; a qualified name the tables do not hold
// ("sa_curve.gen1" with no such table) falls back to the row and the plain name as before, and
// "m." names and plain names never reach the tables.
TEST(ReportValues, QualifiedChartNamesAskTheTablesBeforeTheRow)
{
    ListRowSource rows({{{QStringLiteral("docuno"), QStringLiteral("row")}, {QStringLiteral("gen1"), QStringLiteral("row chart")}}});
    ASSERT_TRUE(rows.first());
    MapScope tables({{QStringLiteral("xrgraph.gen1"), QStringLiteral("X")},
                     {QStringLiteral("rgraph.gen1"), QStringLiteral("R")},
                     {QStringLiteral("gen1"), QStringLiteral("never")}});
    MapScope globals({{QStringLiteral("gen1"), QStringLiteral("plain")}});
    ReportData data;
    data.rows = &rows;
    data.globals = &globals;
    data.tables = &tables;
    const NameResolver resolver(data);
    const struct {
        const char *expr;
        const char *printed;
    } cases[] = {{"xrgraph.gen1", "X"},           {"RGRAPH.GEN1", "R"}, {"sa_curve.gen1", "row chart"},
                 {"gen1", "row chart"},           {"m.gen1", "plain"},  {"t.docuno", "row"}};
    for (const auto &c : cases)
        EXPECT_EQ(resolver.value(QString::fromUtf8(c.expr)).toString(), QString::fromUtf8(c.printed)) << c.expr;
    data.rows = nullptr;
    EXPECT_EQ(resolver.value(QStringLiteral("sa_curve.gen1")).toString(), QStringLiteral("plain"));
}

// A name is looked up, never run: an expression prints empty like any unknown name, and each
// unknown name is logged once.
TEST(ReportValues, UnknownNamesPrintEmptyAndAreLoggedOnce)
{
    MapScope globals({{QStringLiteral("a"), 1}});
    ReportData data;
    data.globals = &globals;
    const NameResolver resolver(data);
    captured.clear();
    previousHandler = qInstallMessageHandler(capture);
    EXPECT_FALSE(resolver.value(QStringLiteral("no_such_name_in_test")).isValid());
    EXPECT_FALSE(resolver.value(QStringLiteral("NO_SUCH_NAME_IN_TEST")).isValid());
    EXPECT_FALSE(resolver.value(QStringLiteral("a+1")).isValid());
    EXPECT_FALSE(resolver.value(QStringLiteral("STR(a,5,1)")).isValid());
    qInstallMessageHandler(previousHandler);
    ASSERT_EQ(captured.size(), 3) << captured.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(captured[0].contains(QStringLiteral("no_such_name_in_test")));
}

TEST(ReportValues, ListRowsWalkToTheEnd)
{
    ListRowSource none({});
    EXPECT_FALSE(none.first());
    EXPECT_FALSE(none.field(QStringLiteral("x")));
    ListRowSource rows({{{QStringLiteral("n"), 1}}, {{QStringLiteral("n"), 2}}});
    ASSERT_TRUE(rows.first());
    EXPECT_EQ(rows.field(QStringLiteral("N"))->toInt(), 1);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.field(QStringLiteral("n"))->toInt(), 2);
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.next());
    EXPECT_FALSE(rows.field(QStringLiteral("n")));
}
