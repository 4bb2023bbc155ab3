#include "platform/text/cp949.h"
#include "test_support.h"

using namespace vmz::text;

namespace {

TEST(Cp949, KnownBytes)
{
    // "가" is B0A1 and "똠" is 8C63 (an extension syllable outside EUC-KR) in CP949.
    EXPECT_EQ(toCp949(u"가"), QByteArray("\xB0\xA1"));
    EXPECT_EQ(toCp949(u"똠a"), QByteArray("\x8C\x63" "a"));
    EXPECT_EQ(fromCp949(QByteArray("\xB0\xA1\xB3\xAA")), QStringLiteral("가나"));
    EXPECT_EQ(fromCp949(QByteArray("abc")), QStringLiteral("abc"));
}

TEST(Cp949, RoundTripOfKoreanText)
{
    const QString text = QStringLiteral("잔골재 체가름 시험 (KS F 2502) ㎏/㎥ ①");
    EXPECT_EQ(fromCp949(toCp949(text)), text);
}

TEST(Cp949, UnrepresentableAndInvalidBecomeQuestionMarks)
{
    EXPECT_EQ(toCp949(u"a\u00E9b"), QByteArray("a?b"));   // é is not in CP949
    EXPECT_EQ(toCp949(QString::fromUtf8("\xF0\x9F\x98\x80")), QByteArray("??"));
    EXPECT_EQ(fromCp949(QByteArray("a\xB0")), QStringLiteral("a?"));   // cut lead byte
    EXPECT_EQ(fromCp949(QByteArray("\xFF" "b")), QStringLiteral("?b"));
}

TEST(Cp949, ByteLength)
{
    EXPECT_EQ(cp949Length(u""), 0);
    EXPECT_EQ(cp949Length(u"abc"), 3);
    EXPECT_EQ(cp949Length(u"가a"), 3);
    EXPECT_EQ(cp949Length(u"할벡레미콘"), 10);
}

TEST(Cp949, TruncationNeverSplitsHangul)
{
    const struct {
        const char16_t *text;
        int bytes;
        const char16_t *left;
        const char16_t *padded;
    } cases[] = {
        {u"가나다", 5, u"가나", u"가나 "},
        {u"가나다", 6, u"가나다", u"가나다"},
        {u"가나다", 8, u"가나다", u"가나다  "},
        {u"a가b", 2, u"a", u"a "},
        {u"a가b", 3, u"a가", u"a가"},
        {u"가", 1, u"", u" "},
        {u"abc", 0, u"", u""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(leftBytes(c.text, c.bytes), QString::fromUtf16(c.left)) << c.bytes;
        EXPECT_EQ(padRightBytes(c.text, c.bytes), QString::fromUtf16(c.padded)) << c.bytes;
    }
    EXPECT_EQ(padLeftBytes(u"가", 4), QStringLiteral("  가"));
    EXPECT_EQ(padLeftBytes(u"가나다", 5), QStringLiteral(" 가나"));
}

TEST(Cp949, MiddleBytes)
{
    EXPECT_EQ(midBytes(u"a가나b", 2, 4), QStringLiteral("가나"));
    EXPECT_EQ(midBytes(u"a가나b", 3, 4), QStringLiteral("나b"));   // starts inside 가
    EXPECT_EQ(midBytes(u"a가나b", 2, 3), QStringLiteral("가"));    // ends inside 나
    EXPECT_EQ(midBytes(u"abc", 0, 2), QString());
    EXPECT_EQ(midBytes(u"abc", 5, 2), QString());
}

}  // namespace
