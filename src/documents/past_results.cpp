#include "documents/past_results.h"

#include "platform/text/compare_text.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vmz::documents {
namespace {

using Source = PastResultsColumn::Source;

PastResultsColumn col(const char *header, const char *field)
{
    return {QString::fromUtf8(header), QString::fromUtf8(field), Source::Field};
}

PastResultsColumn zero(const char *header)
{
    return {QString::fromUtf8(header), QString(), Source::Zero};
}

PastResultsColumn customer()
{
    return {QStringLiteral("납품처"), QStringLiteral("nap"), Source::Customer};
}

// Document, lot and test date, then the test's own columns, then the customer.
PastResultsQuery aggregate(QList<PastResultsColumn> own)
{
    PastResultsQuery q;
    q.columns = {col("서류번호", "docuno"), col("로트번호", "tno"), col("검사일자", "tdate")};
    q.columns += own;
    q.columns += customer();
    return q;
}

PastResultsQuery chart(QList<PastResultsColumn> own)
{
    PastResultsQuery q;
    q.table = QStringLiteral("XBAR");
    q.columns = {col("서류번호", "docuno"), col("검사일자", "tdate"), col("규격", "g")};
    q.columns += own;
    return q;
}

struct Entry {
    QStringList titles;
    PastResultsQuery query;
};

const std::vector<Entry> &entries()
{
    static const std::vector<Entry> all = [] {
        std::vector<Entry> e;
        e.push_back({{QStringLiteral("골 재 밀 도 시 험"), QStringLiteral("모 래 밀 도 시 험")},
                     aggregate({col("기준비중", "gibiju"), col("비중1", "bijung1"), col("비중2", "bijung2"),
                                col("절건1", "bijung11"), col("절건2", "bijung12"), col("기준흡수", "gihub"),
                                col("흡수율1", "hubsu1"), col("흡수율2", "hubsu2")})});
        e.push_back({{QStringLiteral("골 재 단 위 질 량")},
                     aggregate({col("기준값", "gibiju"), col("단위1", "gunit1"), col("단위2", "gunit2")})});
        e.push_back({{QStringLiteral("점 토 함 유 량 시 험")},
                     aggregate({col("기준값", "jbi"), col("함유량1", "jumto1"), col("함유량2", "jumto2")})});
        e.push_back({{QStringLiteral("0.08mm 체 시 험")},
                     aggregate({col("기준값", "gibiju"), col("함유량1", "no2001"), col("함유량2", "no2002")})});
        e.push_back({{QStringLiteral("골 재 안 정 성 시 험")},
                     aggregate({col("기준값", "hapbu"), col("결과값1", "anjung"), zero("결과값2")})});
        e.push_back({{QStringLiteral("골 재 마 모 시 험")},
                     aggregate({col("기준값", "gibiju"), col("결과값1", "los1"), col("결과값2", "los2")})});
        e.push_back({{QStringLiteral("골 재 연 석 량")},
                     aggregate({col("기준값", "gijun"), col("결과값1", "yunsuk"), zero("결과값2")})});
        e.push_back({{QStringLiteral("입형판정실적율")},
                     aggregate({col("기준값", "ip"), col("결과값1", "ipan1"), col("결과값2", "ipan2")})});
        e.push_back({{QStringLiteral("굵은골재입도시험"), QStringLiteral("잔 골 재 입 도 시 험 ")}, aggregate({})});
        PastResultsQuery cunit;
        cunit.table = QStringLiteral("CUNIT");
        cunit.columns = {col("서류번호", "docuno"), col("로트번호", "tno"), col("검사일자", "tdate"),
                         col("공기량", "air"),      col("슬럼프", "sl"),    col("염화물량", "ave"),
                         col("온도", "on")};
        e.push_back({{QStringLiteral("중간검사 성적서")}, cunit});
        e.push_back({{QStringLiteral("관리도 슬럼프 데이타")},
                     chart({col("슬럼프1", "s1"), col("슬럼프2", "s2"), col("슬럼프3", "s3")})});
        e.push_back({{QStringLiteral("관리도 공기량 데이타")},
                     chart({col("공기량1", "a1"), col("공기량2", "a2"), col("공기량3", "a3")})});
        e.push_back({{QStringLiteral("관리도 압축강도 데이타")},
                     chart({col("강도1", "s281"), col("강도2", "s282"), col("강도3", "s283")})});
        return e;
    }();
    return all;
}

// The older list: the popup's titles with the sand chloride test before the fresh-concrete
// and chart rows, the customer by bytes.
const std::vector<Entry> &olderEntries()
{
    static const std::vector<Entry> all = [] {
        std::vector<Entry> e = entries();
        const auto firstOfDatabase =
            std::find_if(e.begin(), e.end(), [](const Entry &x) { return !x.query.table.isEmpty(); });
        e.insert(firstOfDatabase, Entry{{QStringLiteral("모 래 염 화 물 시 험")},
                                        aggregate({col("결과값1", "yumave1"), zero("결과값2")})});
        for (Entry &entry : e)
            for (PastResultsColumn &c : entry.query.columns)
                if (c.source == Source::Customer)
                    c.source = Source::CustomerBytes;
        return e;
    }();
    return all;
}

}  // namespace

const PastResultsQuery *pastResultsQuery(QStringView title, PastResultsTitles titles)
{
    for (const Entry &e : titles == PastResultsTitles::Older ? olderEntries() : entries())
        for (const QString &t : e.titles)
            if (text::containsText(title, t))
                return &e.query;
    return nullptr;
}

QString customerSourceText(QStringView nap)
{
    QString name = nap.toString();
    name.remove(u' ');
    constexpr int width = 20;
    const int bytes = text::cp949Length(name);
    if (bytes > width)
        name = text::midBytes(name, bytes - width + 1, width);
    return text::padLeftBytes(name, width);
}

QString customerColumnText(QStringView nap)
{
    const QString name = text::trimBoth(nap);
    constexpr int width = 20;
    if (name.size() >= width)
        return name.right(width);
    return QString(width - name.size(), QLatin1Char(' ')) + name;
}

}  // namespace vmz::documents
