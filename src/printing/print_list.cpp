#include "printing/print_list.h"

namespace vmz::printing {
namespace {

bool hasFieldStarting(const QStringList &fields, const char *prefix)
{
    for (const QString &f : fields)
        if (f.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    return false;
}

// The field of that name as the table spells it ("" when the table lacks it).
QString fieldNamed(const QStringList &fields, const QString &name)
{
    for (const QString &f : fields)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

ListColumn col(const char *header, const char *field)
{
    return {QString::fromUtf8(header), QString::fromUtf8(field)};
}

}  // namespace

ListRule listRuleFor(QStringView type, const QStringList &fields)
{
    const QString upper = type.toString().toUpper();
    const auto begins = [&](const char *p) { return upper.startsWith(QString::fromUtf8(p)); };
    const bool agg = hasFieldStarting(fields, "agg");
    const bool typ = hasFieldStarting(fields, "type");
    const bool tdate = hasFieldStarting(fields, "tdate");
    const bool nap = hasFieldStarting(fields, "nap");
    const ListColumn docuno = col("서류번호", "docuno");

    if (begins("MDESIGN"))
        return {1, {col("코드", "code"), col("규격", "type"), col("W/B%", "wc"), col("S/a%", "sa")}, {}, false};
    if (begins("NEWGR5") || begins("NEWGR25"))
        return {2, {docuno, col("로트크기", "lot")}, {}, false};
    const QList<ListColumn> aggColumns{docuno, col("시험일자", "tdate"), col("규격명", "agg"), col("납품처", "nap")};
    if (upper.contains(QLatin1String("JAJE")))
        return {3, aggColumns, QStringLiteral("jaje"), true};
    if (agg && tdate && nap)
        return {4, aggColumns, {}, true};
    if (begins("JUNG"))
        return {5, {docuno, col("시험일자", "tdate"), col("시험자", "man")}, {}, true};
    if (typ && tdate && nap)
        return {6, {docuno, col("시험일자", "tdate"), col("규격명", "type"), col("납품처", "nap")}, {}, false};
    for (const char *p : {"STTEST", "STIP", "MWONGA", "SATEST", "CONMIX", "CEMETIME", "SUKTAN"})
        if (begins(p)) {
            const QString date = fieldNamed(fields, QStringLiteral("tdate")).isEmpty() ? QStringLiteral("jdate")
                                                                                       : QStringLiteral("tdate");
            return {7, {docuno, {QStringLiteral("시험일자"), date}}, {}, true};
        }
    if (begins("GCRE"))
        return {8, {docuno, col("시험일자", "CDATE")}, {}, false};
    if (begins("회수수"))
        return {9, {docuno, col("시험일자", "접수일자"), col("발급일자", "발급일자"), col("시험기관", "시험기관")}, {}, false};
    if (begins("PYUN"))
        return {10, {docuno, col("시험일자", "tdate"), col("시험자", "man")}, {}, false};
    // The bleeding documents carry no customer: the list shows their own grid's columns.
    if (begins("BLTEST"))
        return {11, {docuno, col("시험일자", "tdate"), col("채취장소", "sanji"), col("시험자", "man")}, {}, false};
    // The mixing-water tests list the columns of their forms' grids.
    if (begins("WPT"))
        return {11, {docuno, col("시험일자", "tdate"), col("시험자", "man"), col("사용수구분", "sugu")}, {}, false};
    if (begins("UWAT"))
        return {11, {docuno, col("시험일자", "tdate"), col("채취장소", "sanji"), col("사용수구분", "sugu")}, {}, false};
    // The admixture report lists its maker and product, as its grid does.
    if (begins("ADREP"))
        return {11, {docuno, col("시험일자", "tdate"), col("제조회사", "com"), col("제품명", "pm")}, {}, false};
    if (begins("SUSU"))
        return {11, {docuno, col("시험일자", "tdate"), col("채취장소", "sanji"), col("시험자", "man")}, {}, false};

    ListRule none;
    if (!fieldNamed(fields, QStringLiteral("docuno")).isEmpty())
        none.columns << docuno;
    if (!fieldNamed(fields, QStringLiteral("tdate")).isEmpty())
        none.columns << col("시험일자", "tdate");
    return none;
}

}  // namespace vmz::printing
