#include "documents/field_mix.h"

#include "documents/document_life.h"
#include "documents/specified_mix.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"
#include "shell/scratch_tables.h"

#include <QDir>

#include <QFile>
#include <QTextStream>

namespace vmz::documents {
namespace {

using shell::pv;

QString n(int i)
{
    return QString::number(i);
}

QString residue(int q, int r)
{
    return u'g' + n(q) + u's' + n(r);
}

QString passing(int q, int r)
{
    return u's' + n(r) + u'g' + n(q);
}

void publish(const QString &name, const QVariant &value)
{
    if (pv().exists(name))
        pv().var(name) = value;
}

void publishArray(const QString &name, int places, const std::function<double(int)> &at)
{
    shell::Var *v = pv().find(name);
    if (!v || !v->isArray())
        return;
    for (int i = 1; i <= std::min(places, v->size()); ++i)
        v->setAt(i, at(i));
}

double numberOf(const store::Cursor &c, const QString &field)
{
    return c.hasField(field) ? c.number(field) : 0.0;
}

// The gravel column at position `chg` of MDESIGN (1-based), or the standard one.
QString gravelColumn(const store::Cursor &mixes, double chg, const char *standard)
{
    const int at = int(chg);
    const auto &fields = mixes.definition().fields;
    if (at >= 1 && at <= fields.size())
        return fields[at - 1].name;
    return QString::fromUtf8(standard);
}

}  // namespace

QStringList crossFractionFields()
{
    QStringList out;
    for (int q = 1; q <= 4; ++q)
        for (int r = 1; r <= 3; ++r)
            out << residue(q, r);
    for (int r = 1; r <= 3; ++r)
        for (int q = 1; q <= 4; ++q)
            out << passing(q, r);
    return out;
}

QStringList fieldMixReportNames()
{
    QStringList out;
    for (const auto &[name, value] : fieldmix::namedValues(fieldmix::Result{}))
        out << name;
    out << QStringLiteral("o_sibang") << QStringLiteral("h1_sibang") << QStringLiteral("sibang")
        << QStringLiteral("sano");
    return out;
}

fieldmix::Result hsujung(store::Session &session, fieldmix::Stage stage)
{
    return hsujung(session, stage, DriverVariant{});
}

void publishFieldMix(const fieldmix::Result &r)
{
    publishArray(QStringLiteral("o_sibang"), 24, [&](int i) { return r.o_sibang[size_t(i)]; });
    publishArray(QStringLiteral("sano"), 9, [&](int i) { return r.sano[size_t(i)]; });
    publishArray(QStringLiteral("h1_sibang"), 24, [&](int i) { return r.h1_sibang[size_t(i)]; });
    for (const auto &[name, value] : fieldmix::namedValues(r))
        publish(name, value);
}

void writeFieldMixTrace(const fieldmix::Result &r, const QString &folder)
{
    QDir().mkpath(folder);
    QFile trace(QDir(folder).filePath(QStringLiteral("REPORT1.txt")));
    if (trace.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream out(&trace);
        for (const QString &line : r.trace)
            out << line << '\n';
    }
}

fieldmix::Result hsujung(store::Session &session, fieldmix::Stage stage, const DriverVariant &variant)
{
    auto &g = pv();
    session.select(kWorkSlot);
    store::Cursor &doc = session.slot(kWorkSlot);

    QString series = text::trimBoth(doc.text(u"msx"));
    if (series.isEmpty() || text::leadingNumber(series) == 0) {
        setIfChanged(doc, u"msx", QStringLiteral("1"));
        series = QStringLiteral("1");
    }
    const double code = doc.number(u"sno");
    g.mmsx = series;
    g.ssno = code;

    fieldmix::Input in;
    in.hoysu = g.hoysu.number();
    in.layout = g.H_양식.integer();
    in.stage = stage;
    in.variant = variant.computation;
    if (variant.linearForLayouts1And3)
        in.stage = in.layout == 2 ? fieldmix::Stage::ClosedForm : fieldmix::Stage::Linear;
    if (variant.bbpFromDocument)
        g.bbp = numberOf(doc, QStringLiteral("bp"));
    const bool hostCopies = g.입도계산안함.integer() == 1;
    fieldmix::Settings &s = in.settings;
    for (int q = 1; q <= 4; ++q)
        for (int r = 1; r <= 3; ++r) {
            const QString a = residue(q, r), b = passing(q, r);
            s.a[q - 1][r - 1] = hostCopies ? g.var(u'g' + a).number() : numberOf(doc, a);
            s.b[q - 1][r - 1] = hostCopies ? g.var(u's' + b).number() : numberOf(doc, b);
        }
    for (int r = 1; r <= 3; ++r)
        s.ps[size_t(r - 1)] = numberOf(doc, QStringLiteral("ps") + n(r));
    for (int q = 1; q <= 4; ++q)
        s.pg[size_t(q - 1)] = numberOf(doc, QStringLiteral("pg") + n(q));
    s.hmult[0] = numberOf(doc, QStringLiteral("hmult"));
    for (int k = 1; k <= 9; ++k)
        s.hmult[size_t(k)] = numberOf(doc, QStringLiteral("hmult") + n(k));
    g.hhon = 1;
    publish(QStringLiteral("mm3"), numberOf(doc, QStringLiteral("m3")));

    bool onMix = findSpecifiedMix(session, series, code);
    store::Cursor &mixes = specifiedMixes(session);
    if (!onMix) {
        // The series' first mix in code order, whatever order the slot stands in.
        qint64 lowest = 0;
        double lowestCode = 0;
        for (bool on = mixes.first(); on; on = mixes.next())
            if (lowest == 0 || mixes.number(u"code") < lowestCode) {
                lowest = mixes.recno();
                lowestCode = mixes.number(u"code");
            }
        onMix = lowest != 0 && mixes.go(lowest);
        if (onMix)
            g.ssno = lowestCode;
    }
    const auto col = [&](const QString &name) { return onMix && mixes.hasField(name) ? mixes.number(name) : 0.0; };
    fieldmix::SpecifiedMix &m = in.mix;
    const QString gravel[4] = {gravelColumn(mixes, g.chg1.number(), "g25"), gravelColumn(mixes, g.chg2.number(), "g40"),
                               gravelColumn(mixes, g.chg3.number(), "g19"), gravelColumn(mixes, g.chg4.number(), "g13")};
    for (int q = 0; q < 4; ++q) {
        m.gravel[size_t(q)] = col(gravel[q]);
        publish(u'g' + n(q + 1), gravel[q]);
    }
    m.sand = {col(QStringLiteral("sand")), col(QStringLiteral("sand2")), col(QStringLiteral("sand3"))};
    m.binder = {col(QStringLiteral("cement")), col(QStringLiteral("cement2")), col(QStringLiteral("cement3")),
                col(QStringLiteral("cement4")), col(QStringLiteral("cement5"))};
    m.water = col(QStringLiteral("water"));
    m.water2 = col(QStringLiteral("water2"));
    m.water3 = col(QStringLiteral("water3"));
    m.admixture[0] = col(QStringLiteral("adm"));
    for (int k = 1; k <= 9; ++k)
        m.admixture[size_t(k)] = col(QStringLiteral("adm") + n(k));
    m.wc = col(QStringLiteral("wc"));
    m.sa = col(QStringLiteral("sa"));
    const QStringList columns = mixes.fieldNames();
    publishArray(QStringLiteral("sibang"), int(columns.size()),
                 [&](int i) { return onMix ? mixes.value(columns[i - 1]).toDouble() : 0.0; });

    fieldmix::Result r = fieldmix::compute(in);
    if (variant.linearForLayouts1And3 && in.stage == fieldmix::Stage::Linear && r.stageRan) {
        int sands = 0;
        for (int i = 5; i <= 7; ++i)
            sands += r.o_sibang[size_t(i)] > 0 ? 1 : 0;
        r.sand_no = sands > 1 ? 1 : 0;
    }

    if (r.stageRan) {
        publishFieldMix(r);
    } else {
        publishArray(QStringLiteral("o_sibang"), 24, [&](int i) { return r.o_sibang[size_t(i)]; });
        publishArray(QStringLiteral("sano"), 9, [&](int i) { return r.sano[size_t(i)]; });
        // No correction ran: the published layout and sand count stay as they were.
        g.uutw = r.uutw;
        g.gol_no = r.gol_no;
    }
    for (int q = 1; q <= 4; ++q)
        for (int rr = 1; rr <= 3; ++rr) {
            g.var(u'g' + residue(q, rr)) = r.used.a[q - 1][rr - 1];
            g.var(u's' + passing(q, rr)) = r.used.b[q - 1][rr - 1];
        }
    for (int i = 1; i <= 3; ++i)
        g.var(QStringLiteral("pps") + n(i)) = r.used.ps[size_t(i - 1)];
    for (int i = 1; i <= 4; ++i)
        g.var(QStringLiteral("ppg") + n(i)) = r.used.pg[size_t(i - 1)];

    if (in.stage == fieldmix::Stage::Linear && r.stageRan)
        writeFieldMixTrace(r, variant.traceInScratchFolder ? shell::scratchFolder(QStringLiteral("PDBF"))
                                                           : QDir::currentPath());

    session.select(kWorkSlot);
    const auto write = [&](const QString &field, double value) {
        if (doc.hasField(field))
            setIfChanged(doc, field, value);
    };
    write(QStringLiteral("wc"), r.wc);
    write(QStringLiteral("sa"), r.sa);
    write(QStringLiteral("utw"), r.uutw);
    if (r.stageRan) {
        write(QStringLiteral("hmult"), r.used.hmult[0]);
        for (int k = 1; k <= 9; ++k)
            write(QStringLiteral("hmult") + n(k), r.used.hmult[size_t(k)]);
    }
    if (!hostCopies || variant.writeHostCopiesBack) {
        for (int q = 1; q <= 4; ++q)
            for (int rr = 1; rr <= 3; ++rr) {
                write(residue(q, rr), r.used.a[q - 1][rr - 1]);
                write(passing(q, rr), r.used.b[q - 1][rr - 1]);
            }
        for (int i = 1; i <= 3; ++i)
            write(QStringLiteral("ps") + n(i), r.used.ps[size_t(i - 1)]);
        for (int i = 1; i <= 4; ++i)
            write(QStringLiteral("pg") + n(i), r.used.pg[size_t(i - 1)]);
    }
    g.입도계산안함 = 0;
    return r;
}

}  // namespace vmz::documents
