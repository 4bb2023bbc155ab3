#include "drafts/field_mix_drafts.h"

#include "documents/document_life.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"
#include "shell/scratch_tables.h"

namespace vmz::drafts {
namespace {

using namespace documents;
using shell::pv;

QString n(int i)
{
    return QString::number(i);
}

double slotOf(const char *array, int place)
{
    const shell::Var *v = pv().find(QString::fromUtf8(array));
    return v && v->isArray() && place <= v->size() ? v->numberAt(place) : 0.0;
}

}  // namespace

DriverVariant hsujung170623Variant()
{
    DriverVariant v;
    v.computation.waterAsStored = true;
    v.computation.noS3WithG3 = true;
    v.bbpFromDocument = true;
    v.writeHostCopiesBack = true;
    v.linearForLayouts1And3 = true;
    v.traceInScratchFolder = true;
    return v;
}

fieldmix::Result hsujung_170623(store::Session &session)
{
    return hsujung(session, fieldmix::Stage::ClosedForm, hsujung170623Variant());
}

fieldmix::Variant modisuip170623Variant()
{
    fieldmix::Variant v;
    v.labelledTrace = true;
    v.wholeWetGravels = true;
    v.balanceInGText = true;
    v.sandGradingWithoutRatio = true;
    v.exactW1Share = true;
    v.noGradingTextsWithoutShares = true;
    return v;
}

fieldmix::Result modisuip_170623(store::Session &session)
{
    auto &g = pv();
    session.select(kWorkSlot);
    store::Cursor &doc = session.slot(kWorkSlot);
    const auto number = [&](const QString &field) { return doc.hasField(field) ? doc.number(field) : 0.0; };

    // The specified slots as the driver left them, read back into a mix.
    fieldmix::Input in;
    fieldmix::SpecifiedMix &m = in.mix;
    for (int q = 0; q < 4; ++q)
        m.gravel[size_t(q)] = slotOf("o_sibang", 1 + q);
    for (int s = 0; s < 3; ++s)
        m.sand[size_t(s)] = slotOf("o_sibang", 5 + s);
    m.binder = {slotOf("o_sibang", 8), slotOf("o_sibang", 9), slotOf("o_sibang", 10), slotOf("o_sibang", 23),
                slotOf("o_sibang", 24)};
    m.water = slotOf("o_sibang", 11);
    m.water2 = slotOf("o_sibang", 12);
    for (int k = 0; k < 10; ++k)
        m.admixture[size_t(k)] = slotOf("o_sibang", 13 + k);
    fieldmix::Settings &s = in.settings;
    for (int q = 1; q <= 4; ++q)
        for (int r = 1; r <= 3; ++r) {
            s.a[q - 1][r - 1] = g.var(QStringLiteral("gg%1s%2").arg(q).arg(r)).number();
            s.b[q - 1][r - 1] = g.var(QStringLiteral("ss%1g%2").arg(r).arg(q)).number();
        }
    for (int r = 1; r <= 3; ++r)
        s.ps[size_t(r - 1)] = g.var(QStringLiteral("pps") + n(r)).number();
    for (int q = 1; q <= 4; ++q)
        s.pg[size_t(q - 1)] = g.var(QStringLiteral("ppg") + n(q)).number();
    s.hmult[0] = number(QStringLiteral("hmult"));
    for (int k = 1; k <= 9; ++k)
        s.hmult[size_t(k)] = number(QStringLiteral("hmult") + n(k));
    in.layout = 1;
    in.stage = fieldmix::Stage::Linear;
    in.basis = g.hhon.integer();
    in.variant = modisuip170623Variant();

    fieldmix::Result r = fieldmix::compute(in);
    // Without any water the water texts keep what an earlier run left.
    if (r.aw1 == 0 && r.aw2 == 0) {
        r.w1_fom1 = g.exists(QStringLiteral("w1_fom1")) ? g.var(QStringLiteral("w1_fom1")).text() : QString();
        r.w2_fom1 = g.exists(QStringLiteral("w2_fom1")) ? g.var(QStringLiteral("w2_fom1")).text() : QString();
    }
    // The driver's own results stay as the driver left them.
    r.uutw = g.uutw.number();
    r.gol_no = g.gol_no.integer();
    r.sand_no = g.sand_no.integer();
    r.특별양식 = g.특별양식.integer();
    publishFieldMix(r);
    for (int q = 1; q <= 4; ++q)
        for (int rr = 1; rr <= 3; ++rr) {
            g.var(QStringLiteral("gg%1s%2").arg(q).arg(rr)) = r.used.a[q - 1][rr - 1];
            g.var(QStringLiteral("ss%1g%2").arg(rr).arg(q)) = r.used.b[q - 1][rr - 1];
        }
    for (int i = 1; i <= 3; ++i)
        g.var(QStringLiteral("pps") + n(i)) = r.used.ps[size_t(i - 1)];
    for (int i = 1; i <= 4; ++i)
        g.var(QStringLiteral("ppg") + n(i)) = r.used.pg[size_t(i - 1)];
    writeFieldMixTrace(r, shell::scratchFolder(QStringLiteral("PDBF")));

    session.select(kWorkSlot);
    const auto write = [&](const QString &field, double value) {
        if (doc.hasField(field))
            setIfChanged(doc, field, value);
    };
    write(QStringLiteral("hmult"), r.used.hmult[0]);
    for (int k = 1; k <= 9; ++k)
        write(QStringLiteral("hmult") + n(k), r.used.hmult[size_t(k)]);
    return r;
}

}  // namespace vmz::drafts
