#include "documents/approval_key.h"
#include "documents/document_number.h"
#include "documents/past_results.h"
#include "test_support.h"

using namespace vmz::documents;

namespace {

// The numbering rule: serial of the highest number plus 1 on the same month and day,
// otherwise today's first number; the year of the highest number is not compared.
TEST(NextDocuno, EdgeTable)
{
    const struct {
        const char *name;
        const char *last;
        QDate today;
        const char *expected;  // nullptr: no number (the day is full)
    } cases[] = {
        {"empty table", "", QDate(2026, 12, 26), "2026122601"},
        {"today serial 07", "2026122607", QDate(2026, 12, 26), "2026122608"},
        {"serial 5 becomes 06", "2026122605", QDate(2026, 12, 26), "2026122606"},
        {"serial 9 becomes 10", "2026122609", QDate(2026, 12, 26), "2026122610"},
        {"yesterday serial 12", "2026122512", QDate(2026, 12, 26), "2026122601"},
        {"29 February then 1 March", "2024022914", QDate(2024, 3, 1), "2024030101"},
        {"same day a year before", "2025122607", QDate(2026, 12, 26), "2026122608"},
        {"number ending in -3", "20261226-3", QDate(2026, 12, 26), "2026122604"},
        {"unreadable serial", "20261226ab", QDate(2026, 12, 26), "2026122601"},
        {"serial 00", "2026122600", QDate(2026, 12, 26), "2026122601"},
        {"serial with a blank", "20261226 4", QDate(2026, 12, 26), "2026122605"},
        {"98th of the day", "2026122698", QDate(2026, 12, 26), "2026122699"},
        {"day already holds 99", "2026122699", QDate(2026, 12, 26), nullptr},
        {"99 of another day", "2026122599", QDate(2026, 12, 26), "2026122601"},
        {"later day, same month", "2026122703", QDate(2026, 12, 26), "2026122601"},
    };
    for (const auto &c : cases) {
        const auto got = nextDocuno(QString::fromLatin1(c.last), c.today);
        if (c.expected == nullptr)
            EXPECT_FALSE(got.has_value()) << c.name;
        else
            EXPECT_EQ(got.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(LotNumber, DateOfTheNumberAndTheSuffixFromTheFirstDash)
{
    const struct {
        const char *docuno;
        const char *oldLot;
        const char *expected;
    } cases[] = {
        {"2026122601", "20251201-A1", "20261226-A1"},  // stale date part follows the number
        {"2026122601", "  x-1-2  ", "20261226-1-2"},   // from the first dash, trimmed
        {"2026122601", "A1", "20261226"},              // a bare suffix is dropped
        {"2026122601", "", "20261226"},
        {"2026", "-9", "2026-9"},                      // a short number gives what it has
    };
    for (const auto &c : cases)
        EXPECT_EQ(lotNumber(QString::fromLatin1(c.docuno), QString::fromLatin1(c.oldLot)),
                  QString::fromLatin1(c.expected))
            << c.oldLot;
}

TEST(ApprovalKey, SizeCodeOfTheAggregateTypes)
{
    const struct {
        QString finame;
        QString agg;
        QString expected;
    } cases[] = {
        {"GRADE25", "25mm 부순", "GRADE25"},
        {"NEWGR25", "40mm", "NEWGR40"},
        {"AGG40", "19", "AGG19"},
        {"GRADE5", "잔골재", "GRADE505"},
        {"JUMTO", "부순모래", "JUMTO051"},
        {"LOS", "25mm", "LOS25"},
        {"jumto", "13", "jumto"},     // other letter case: not a sized type
        {"YUGI", "잔골재", "YUGI"},  // not a sized type
        {"TEST", "", "TEST"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(printSettingsKey(c.finame, c.agg), c.expected) << c.finame.toStdString();
    EXPECT_TRUE(settingsKeyMatches(QStringLiteral("test   "), QStringLiteral("TEST")));
    EXPECT_FALSE(settingsKeyMatches(QStringLiteral("TEST2"), QStringLiteral("TEST")));
}

TEST(PastResults, TitlesFoundInsideTheTitlePassed)
{
    const struct {
        QString title;
        QString table;
        QStringList headers;
    } cases[] = {
        {"골 재 밀 도 시 험 ", "",
         {"서류번호", "로트번호", "검사일자", "기준비중", "비중1", "비중2", "절건1", "절건2", "기준흡수", "흡수율1",
          "흡수율2", "납품처"}},
        {"골 재 안 정 성 시 험", "", {"서류번호", "로트번호", "검사일자", "기준값", "결과값1", "결과값2", "납품처"}},
        {"굵은골재입도시험", "", {"서류번호", "로트번호", "검사일자", "납품처"}},
        {"중간검사 성적서", "CUNIT", {"서류번호", "로트번호", "검사일자", "공기량", "슬럼프", "염화물량", "온도"}},
        {"관리도 압축강도 데이타", "XBAR", {"서류번호", "검사일자", "규격", "강도1", "강도2", "강도3"}},
    };
    for (const auto &c : cases) {
        const PastResultsQuery *q = pastResultsQuery(c.title);
        ASSERT_NE(q, nullptr) << c.title.toStdString();
        EXPECT_EQ(q->table, c.table);
        QStringList headers;
        for (const auto &col : q->columns)
            headers << col.header;
        EXPECT_EQ(headers, c.headers) << c.title.toStdString();
    }
    EXPECT_EQ(pastResultsQuery(QStringLiteral("모르는 시험")), nullptr);
    const auto *stability = pastResultsQuery(QStringLiteral("골 재 안 정 성 시 험"));
    EXPECT_EQ(stability->columns[5].source, PastResultsColumn::Source::Zero);
}

TEST(PastResults, CustomerRightAlignedInTwentyCharacters)
{
    EXPECT_EQ(customerColumnText(QStringLiteral("  한국건설  ")), QString(16, QLatin1Char(' ')) + QStringLiteral("한국건설"));
    EXPECT_EQ(customerColumnText(QStringLiteral("가나다라마바사아자차카타파하ABCDEFGHIJ")),
              QStringLiteral("마바사아자차카타파하ABCDEFGHIJ"));
    EXPECT_EQ(customerColumnText(QStringLiteral("0123456789012345678901")), QStringLiteral("23456789012345678901"));
}

}  // namespace
