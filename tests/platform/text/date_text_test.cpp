#include "platform/text/date_text.h"
#include "test_support.h"

using namespace vmz::text;

namespace {

TEST(DateText, FourDigitYearDotted)
{
    EXPECT_EQ(dateText(QDate(2016, 1, 1)), QStringLiteral("2016.01.01"));
    EXPECT_EQ(dateText(QDate(999, 12, 31)), QStringLiteral("0999.12.31"));
    EXPECT_EQ(dateText(QDate()), QString());
}

TEST(DateFromText, CaseTable)
{
    const struct {
        const char *text;
        QDate expected;
    } cases[] = {
        {"2016.01.01", QDate(2016, 1, 1)},
        {"2016.1.1", QDate(2016, 1, 1)},
        {" 2016.12.31 ", QDate(2016, 12, 31)},
        {"2016-02-29", QDate(2016, 2, 29)},
        {"2016/03/05", QDate(2016, 3, 5)},
        {"20160101", QDate(2016, 1, 1)},
        {"", QDate()},
        {"    .  .  ", QDate()},            // the look of an empty date box
        {"2015.02.29", QDate()},            // no such day
        {"16.01.01", QDate()},              // two-digit years are never taken
        {"2016.13.01", QDate()},
        {"2016.01", QDate()},
        {"2016.01.01.01", QDate()},
        {"abcd.ef.gh", QDate()},
        {"2016.01-01", QDate()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dateFromText(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(DateText, RoundTrip)
{
    for (const QDate d : {QDate(2016, 1, 1), QDate(2024, 2, 29), QDate(1999, 12, 31)})
        EXPECT_EQ(dateFromText(dateText(d)), d);
}

TEST(DateKey, CompactForm)
{
    EXPECT_EQ(dateKey(QDate(2016, 1, 1)), QStringLiteral("20160101"));
    EXPECT_EQ(dateKey(QDate()), QStringLiteral("        "));
    EXPECT_EQ(dateFromKey(u"20161231"), QDate(2016, 12, 31));
    EXPECT_EQ(dateFromKey(u"2016123"), QDate());
    EXPECT_EQ(dateFromKey(u"20161232"), QDate());
    EXPECT_EQ(dateFromKey(u"2016 231"), QDate());
}

TEST(Docuno, DateFromFirstEightCharacters)
{
    EXPECT_EQ(docunoDate(u"2016010102"), QDate(2016, 1, 1));
    EXPECT_EQ(docunoDate(u"20160101"), QDate(2016, 1, 1));
    EXPECT_EQ(docunoDate(u""), QDate());
    EXPECT_EQ(docunoDate(u"2016A10102"), QDate());
    EXPECT_EQ(docunoDateText(u"2016010102"), QStringLiteral("2016.01.01"));
    EXPECT_EQ(docunoDateText(u"201601"), QStringLiteral("2016.01."));
    EXPECT_EQ(docunoDateText(u""), QStringLiteral(".."));
    EXPECT_EQ(dateFromText(docunoDateText(u"2016022901")), QDate(2016, 2, 29));
}

}  // namespace
