#include "aggregate/acceptance_gather.h"

#include "aggregate/acceptance_calc.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"

#include <functional>
#include <utility>

namespace vmz::aggregate {
namespace {

// Reads the found document (nullptr: none) and lists what it gives.
class Sink {
public:
    Sink(QList<GatheredField> &out, const store::Cursor *doc) : out_(out), doc_(doc) {}
    bool found() const { return doc_ != nullptr; }
    double num(const char *field) const
    {
        return doc_ && doc_->hasField(QString::fromUtf8(field)) ? doc_->number(QString::fromUtf8(field)) : 0.0;
    }
    QString text(const char *field) const
    {
        return doc_ && doc_->hasField(QString::fromUtf8(field)) ? doc_->text(QString::fromUtf8(field)) : QString();
    }
    void put(const QString &field, const QVariant &value) { out_ << GatheredField{field, value}; }
    void put(const char *field, const QVariant &value) { put(QString::fromUtf8(field), value); }
    // A value read from the document, 0 without one.
    void copy(const char *field, const char *source) { put(field, num(source)); }
    // A limit: copied from the document, left as it was without one.
    void limit(const char *field, const char *source)
    {
        if (found())
            put(field, num(source));
    }
    // (before - after) / before x 100, 0 when before is 0.
    void loss(const char *field, const char *before, const char *after, int decimals)
    {
        const double b = num(before);
        put(field, b == 0 ? 0.0 : text::roundHalfAway((b - num(after)) / b * 100, decimals));
    }

private:
    QList<GatheredField> &out_;
    const store::Cursor *doc_;
};

void densities(Sink &s)
{
    s.copy("PYOGUN1", "BIJUNG1");
    s.copy("PYOGUN2", "BIJUNG2");
    s.copy("JULGUN1", "BIJUNG11");
    s.copy("JULGUN2", "BIJUNG12");
    s.copy("HUBSU1", "HUBSU1");
    s.copy("HUBSU2", "HUBSU2");
}

void masses(Sink &s, int count)
{
    for (int i = 1; i <= count; ++i) {
        const QByteArray name = "JR" + QByteArray::number(i);
        s.copy(name.constData(), name.constData());
    }
}

void fine(const QString &table, Sink &s)
{
    if (table == u"SAND") {
        densities(s);
        s.limit("G_PGUN", "GIBIJU");
        s.limit("G_HUB", "GIHUB");
    } else if (table == u"YUHAE") {
        // Runs 3 and 4 are the clay-lump runs, 1 and 2 the 0.08 mm washings.
        s.loss("JUMTO1", "GSWT3", "GCSW3", 2);
        s.loss("JUMTO2", "GSWT4", "GCSW4", 2);
        s.loss("TONG1", "GSWT1", "GCSW1", 1);
        s.loss("TONG2", "GSWT2", "GCSW2", 1);
    } else if (table == u"ANJUNG2") {
        s.copy("ANJUNG1", "ANJUNG");
        s.put("ANJUNG2", 0.0);
        s.limit("G_AN", "HAPBU");
    } else if (table == u"YUM") {
        s.copy("YUM1", "ion1");
        s.copy("YUM2", "ion2");
        s.limit("G_YUM", "KIJUN");
    } else if (table == u"YUGI") {
        s.put("yupan", s.found() ? organicResultOf(s.text("YUGI1")) : kOrganicNotMeasured);
    } else if (table == u"IPTEST") {
        s.copy("ibpan1", "IPAN1");
        s.copy("ibpan2", "IPAN2");
    } else if (table == u"SUKTAN") {
        for (const char *run : {"1", "2"}) {
            const QByteArray dry = QByteArray("건조질량") + run, kept = QByteArray("남은시료") + run;
            const double retained = s.num(kept.constData());
            s.put(QString::fromUtf8(QByteArray("YUNSUK") + run),
                  retained == 0 ? 0.0 : text::roundHalfAway(s.num(dry.constData()) / retained * 100, 1));
        }
    } else if (table == u"NEWGR5") {
        masses(s, 8);
    }
}

// The fine summary's clay lumps and 0.08 mm of a lot without a YUHAE document: the
// clay-lump test JUMTO and the washing test NO200, which the fine group's buttons enter.
void fineFallback(const QString &table, Sink &s)
{
    if (table == u"JUMTO") {
        s.copy("JUMTO1", "JUMTO1");
        s.copy("JUMTO2", "JUMTO2");
    } else if (table == u"NO200") {
        // Rounded as the YUHAE washing gives them.
        s.put("TONG1", text::roundHalfAway(s.num("NO2001"), 1));
        s.put("TONG2", text::roundHalfAway(s.num("NO2002"), 1));
    }
}

void coarse(const QString &table, Sink &s)
{
    if (table == u"AGG40") {
        densities(s);
        s.limit("G_JGUN", "GIBIJU");
        s.limit("G_PGUN", "GIBIJU");
        s.limit("G_HUB", "GIHUB");
    } else if (table == u"GUNIT") {
        s.copy("DANWI1", "GUNIT1");
        s.copy("DANWI2", "GUNIT2");
        s.limit("G_DAN", "GIBIJU");
    } else if (table == u"JUMTO") {
        s.copy("JUMTO1", "JUMTO1");
        s.copy("JUMTO2", "JUMTO2");
        s.limit("G_JUM", "JBI");
    } else if (table == u"NO200") {
        s.copy("TONG1", "NO2001");
        s.copy("TONG2", "NO2002");
        s.limit("G_TONG", "GIBIJU");
    } else if (table == u"ANJUNG") {
        s.copy("ANJUNG1", "ANJUNG");
        s.put("ANJUNG2", 0.0);
        s.limit("G_AN", "HAPBU");
    } else if (table == u"LOS") {
        s.copy("MAMO1", "LOS1");
        s.put("MAMO2", 0.0);
        s.limit("G_MA", "GIBIJU");
    } else if (table == u"YUNSUK") {
        s.copy("YUNSUK1", "YUNSUK");
        s.put("YUNSUK2", 0.0);
        s.limit("G_YUN", "GIJUN");
    } else if (table == u"IPTEST") {
        s.copy("ibpan1", "IPAN1");
        s.copy("ibpan2", "IPAN2");
        s.limit("G_IP", "IP");
    } else if (table == u"NEWGR25") {
        masses(s, 10);
    }
}

}  // namespace

QString organicResultOf(QStringView yugi1)
{
    const QString code = text::trimBoth(yugi1);
    if (code == u"1")
        return kOrganicLighter;
    if (code == u"2")
        return kOrganicDarker + QLatin1Char(' ');
    return kOrganicNotMeasured;
}

qint64 firstDocumentOf(store::Cursor &table, QStringView summaryNumber)
{
    const QString number = text::trimBoth(summaryNumber);
    // A summary without a number gathers nothing: every test document begins with "".
    if (number.isEmpty())
        return 0;
    // The trimmed numbers that begin with it form one range of the index each test form
    // keeps on its trimmed number; the physical order decides among them.
    const bool found = table.locate(QStringLiteral("trim(\"docuno\") >= ? AND trim(\"docuno\") < ?"),
                                    {number, number + QStringLiteral("\U0010FFFF")});
    return found ? table.recno() : 0;
}

QString gatheredTestName(QStringView table)
{
    static const std::pair<const char16_t *, const char16_t *> names[] = {
        {u"NEWGR5", u"입도"},        {u"NEWGR25", u"입도"},     {u"SAND", u"밀도/흡수율"},
        {u"AGG40", u"밀도/흡수율"},  {u"YUHAE", u"점토덩어리/0.08mm체"}, {u"JUMTO", u"점토덩어리"},
        {u"NO200", u"0.08mm체 통과량"}, {u"ANJUNG", u"안정성"},  {u"ANJUNG2", u"안정성"},
        {u"YUM", u"염화물"},         {u"YUGI", u"유기불순물"},  {u"IPTEST", u"입자모양"},
        {u"SUKTAN", u"석탄/갈탄"},   {u"GUNIT", u"단위용적질량"}, {u"LOS", u"마모감량"},
        {u"YUNSUK", u"연석량"},
    };
    for (const auto &[name, caption] : names)
        if (table.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(caption);
    return table.toString();
}

QList<GatheredField> gatherAttachedTests(store::Session &session, store::Database &database, SummaryKind kind,
                                         QStringView summaryNumber, QStringList *missing)
{
    QList<GatheredField> out;
    const int selected = session.selected();
    // Whether `name` holds a document of the lot; `read` takes its values.
    const auto lookUp = [&](const QString &name, const std::function<void(Sink &)> &read) {
        if (!database.hasTable(name))
            return false;
        const int slot = session.freeSlot();
        store::Cursor &c = session.open(slot, database, name, QStringLiteral("인수_") + name);
        const bool found = c.hasField(u"docuno") && firstDocumentOf(c, summaryNumber) != 0;
        if (found) {
            Sink sink(out, &c);
            read(sink);
        }
        session.close(slot);
        return found;
    };
    for (const QString &name : gatheredTables(kind)) {
        const bool found = lookUp(name, [&](Sink &sink) {
            if (kind == SummaryKind::Fine)
                fine(name, sink);
            else
                coarse(name, sink);
        });
        if (found)
            continue;
        if (kind == SummaryKind::Fine && name == u"YUHAE") {
            QStringList notFound;
            for (const QString &fallback : fineFallbackTables())
                if (!lookUp(fallback, [&](Sink &sink) { fineFallback(fallback, sink); }))
                    notFound << fallback;
            // Neither test of the lot either: the one document that gives both is missing.
            if (notFound.size() == fineFallbackTables().size())
                notFound = QStringList{name};
            if (missing)
                *missing << notFound;
        } else if (missing) {
            *missing << name;
        }
    }
    session.select(selected);
    return out;
}

}  // namespace vmz::aggregate
