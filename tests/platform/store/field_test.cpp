// What a field stores for a value: rounding half away from zero at the field's decimals,
// character widths in CP949 bytes, dates and flags; and which names may reach SQL.
#include "store_fixture.h"

namespace vmz::store::test {
namespace {

struct NormalizeCase {
    const char *what;
    FieldDef field;
    QVariant in;
    QVariant out;
};

TEST(FieldNormalize, StoresValuesAsTheFieldHoldsThem)
{
    const NormalizeCase cases[] = {
        // Half away from zero at the field's decimals; 2.675 and 1.005 read as written.
        {"2.675 at 2 decimals", FieldDef::numeric("a", 8, 2), 2.675, 2.68},
        {"1.005 at 2 decimals", FieldDef::numeric("a", 8, 2), 1.005, 1.01},
        {"-2.5 at 0 decimals", FieldDef::numeric("a", 8, 0), -2.5, -3.0},
        {"0.125 at 2 decimals", FieldDef::numeric("a", 8, 2), 0.125, 0.13},
        {"-0.004 gives zero", FieldDef::numeric("a", 8, 2), -0.004, 0.0},
        {"text reads its leading number", FieldDef::numeric("a", 8, 1), QStringLiteral(" 12.46kg"), 12.5},
        {"text without number", FieldDef::numeric("a", 8, 1), QStringLiteral("abc"), 0.0},
        {"null number", FieldDef::numeric("a", 8, 1), QVariant(), 0.0},
        {"integer rounds half away", FieldDef::integer("i"), 2.5, qlonglong(3)},
        {"integer from text", FieldDef::integer("i"), QStringLiteral("-7.5"), qlonglong(-8)},
        // Character widths count CP949 bytes: Hangul 2, ASCII 1; a Hangul is never split.
        {"ASCII cut to width", FieldDef::character("c", 4), QStringLiteral("ABCDEF"), QStringLiteral("ABCD")},
        {"Hangul cut to width", FieldDef::character("c", 5), QStringLiteral("가나다"), QStringLiteral("가나")},
        {"mixed cut to width", FieldDef::character("c", 4), QStringLiteral("a가나"), QStringLiteral("a가")},
        {"short text kept unpadded", FieldDef::character("c", 6), QStringLiteral("가 "), QStringLiteral("가 ")},
        {"number into character", FieldDef::character("c", 6), 2.5, QStringLiteral("2.5")},
        {"date into character", FieldDef::character("c", 10), QDate(2016, 1, 2), QStringLiteral("2016.01.02")},
        {"memo keeps any length", FieldDef::memo("m"), QString(300, u'x'), QString(300, u'x')},
        {"date from dotted text", FieldDef::date("d"), QStringLiteral("2016.01.01"), QDate(2016, 1, 1)},
        {"date from key", FieldDef::date("d"), QStringLiteral("20160229"), QDate(2016, 2, 29)},
        {"impossible date is empty", FieldDef::date("d"), QStringLiteral("2015.02.29"), QDate()},
        {"blank date is empty", FieldDef::date("d"), QStringLiteral("    .  .  "), QDate()},
        {"null date is empty", FieldDef::date("d"), QVariant(), QDate()},
        {"logical T", FieldDef::logical("l"), QStringLiteral(".T."), true},
        {"logical F", FieldDef::logical("l"), QStringLiteral("F"), false},
        {"logical number", FieldDef::logical("l"), 1, true},
    };
    for (const auto &c : cases) {
        const QVariant got = c.field.normalize(c.in);
        EXPECT_EQ(got, c.out) << c.what << ": got " << got.toString().toStdString();
        EXPECT_EQ(got.typeId(), c.out.typeId()) << c.what;
    }
}

TEST(FieldNames, OnlyPlainNamesReachSql)
{
    struct Case {
        QString name;
        bool valid;
    };
    const Case cases[] = {
        {"GORAE", true},
        {"nap_code", true},
        {"회수수", true},
        {"AG기준치", true},
        {"SA10", true},
        {"", false},
        {"_recno", false},
        {"1abc", false},
        {"a b", false},
        {"a\"b", false},
        {"code;drop", false},
        {"naïve", false},
        {QString(65, u'a'), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidName(c.name), c.valid) << c.name.toStdString();
    EXPECT_THROW(quoted(u"x\" OR 1=1 --"), StoreError);
    EXPECT_THROW(Order::byFields({"docuno\"); DROP TABLE DOCS; --"}), StoreError);
}

TEST(TableDefinition, ReportsWhatMakesItUnusable)
{
    EXPECT_TRUE(docsTable().problem().isEmpty());
    EXPECT_EQ(docsTable().version(), 1);

    TableDef dup = docsTable();
    dup.fields << FieldDef::numeric("DOCUNO", 4);
    EXPECT_FALSE(dup.problem().isEmpty());

    TableDef narrow = docsTable();
    narrow.fields[0].width = 0;
    EXPECT_FALSE(narrow.problem().isEmpty());

    TableDef later = docsTable();
    later.fields << FieldDef::character("tno", 20, 3);
    EXPECT_EQ(later.version(), 3);
    EXPECT_EQ(later.field(u"TNO")->width, 20);
    EXPECT_EQ(later.indexOf(u"Qty"), 2);
}

}  // namespace
}  // namespace vmz::store::test
