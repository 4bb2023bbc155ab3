#include "platform/text/compare_text.h"
#include "test_support.h"

using namespace vmz::text;

namespace {

TEST(PrefixEquals, CaseTable)
{
    const struct {
        const char16_t *text;
        const char16_t *other;
        bool expected;
    } cases[] = {
        {u"GRADE5A", u"GRADE5", true},    // special cases chosen by the start of a name
        {u"GRADE5", u"GRADE5", true},
        {u"AB", u"ABC", false},           // the shorter text does not equal the longer
        {u"anything", u"", true},         // every text equals the empty text
        {u"", u"", true},
        {u"", u"A", false},
        {u"AB", u"AB  ", false},          // blanks of the other text count
        {u"AB  ", u"AB", true},
        {u"grade5", u"GRADE5", false},    // letter case counts
        {u"인수검사표", u"인수검사", true},
        {u"표면수", u"표면수관리", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(prefixEquals(c.text, c.other), c.expected)
            << QString::fromUtf16(c.text).toStdString() << " = " << QString::fromUtf16(c.other).toStdString();
}

TEST(ExactEquals, IgnoresTrailingBlanksOnly)
{
    EXPECT_TRUE(exactEquals(u"AB  ", u"AB"));
    EXPECT_TRUE(exactEquals(u"AB", u"AB "));
    EXPECT_FALSE(exactEquals(u"ABC", u"AB"));
    EXPECT_FALSE(exactEquals(u" AB", u"AB"));
    EXPECT_TRUE(exactEquals(u"", u"   "));
}

TEST(Trim, RightAndBoth)
{
    EXPECT_EQ(trimRight(u"  가나  "), QStringLiteral("  가나"));
    EXPECT_EQ(trimBoth(u"  가나  "), QStringLiteral("가나"));
    EXPECT_EQ(trimBoth(u"    "), QString());
    EXPECT_EQ(trimRight(u""), QString());
}

TEST(ContainsText, ListMembership)
{
    const QString groups = QStringLiteral("골재시험,시멘트시험,혼화제시험");
    EXPECT_TRUE(containsText(groups, u"시멘트"));
    EXPECT_FALSE(containsText(groups, u"콘크리트"));
    EXPECT_TRUE(containsText(groups, u""));
}

TEST(SameName, IgnoresLetterCase)
{
    EXPECT_TRUE(sameName(u"Grade5", u"GRADE5"));
    EXPECT_FALSE(sameName(u"Grade5", u"GRADE25"));
}

TEST(TextOf, NullIsEmpty)
{
    EXPECT_EQ(textOf(QVariant()), QString());
    EXPECT_EQ(textOf(QVariant(QMetaType::fromType<QString>())), QString());
    EXPECT_EQ(textOf(QVariant(QStringLiteral("가"))), QStringLiteral("가"));
    EXPECT_EQ(textOf(QVariant(12)), QStringLiteral("12"));
}

}  // namespace
