/*
 * Lays out the shared batch check window and turns a batch row into calculation input and stored
 * results. A derived form calls batchInput() and limits(), runs its own calculation and hands the
 * result to storeBatch(). The report variables must be declared before that, because
 * clearResults() and storeBatch() fill arrays dimensioned in declareReportVariables(). Items count
 * from 1 in the field names and from 0 in the batch arrays.
 */
#include "weighing/BatchCheckForm.h"

#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"
#include "weighing/GiDongForm.h"
#include "weighing/surface_moisture.h"
#include "weighing/weighing_tolerances.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTableView>

namespace vmz::weighing {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kPyoSlot = 21;

QString n(int i)
{
    return QString::number(i);
}

}  // namespace

QList<FieldDef> batchCheckFields()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),         FieldDef::date("cdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("nap", 40),   FieldDef::character("nap_code", 4),
                      FieldDef::character("hjang", 40),  FieldDef::character("man", 20),   FieldDef::character("m_code", 3),
                      FieldDef::character("hman", 20),   FieldDef::character("h_code", 3), FieldDef::numeric("bp", 1),
                      FieldDef::character("cno", 10),    FieldDef::character("ti", 5),     FieldDef::numeric("hon", 1)};
    f << documents::fieldMixFields();
    // The weighed columns take the item's vge name in lower case, the same spelling batchInput()
    // uses to read them back.
    for (const WeighingItem &item : weighingItems())
        f << FieldDef::numeric(item.vge.toLower(), 9, 2);
    for (int i = 1; i <= kItemCount; ++i)
        f << FieldDef::character(QStringLiteral("su") + n(i), 6) << FieldDef::character(QStringLiteral("pa") + n(i), 8);
    for (int j = 1; j <= 4; ++j)
        f << FieldDef::character(QStringLiteral("ad_chk") + n(j), 2) << FieldDef::character(QStringLiteral("p_su") + n(j), 6)
          << FieldDef::numeric(QStringLiteral("p_ge") + n(j), 9, 2) << FieldDef::character(QStringLiteral("p_pa") + n(j), 8)
          << FieldDef::numeric(QStringLiteral("p_ar") + n(j), 5, 1);
    return f;
}

BatchCheckForm::BatchCheckForm(documents::FieldMixHostSpec spec, store::Session &session, QWidget *parent)
    : WeighingHost(std::move(spec), session, parent)
{
    resize(1440, 852);
    grid()->setGeometry(8, 8, 464, 300);
    QWidget *b = body();
    const auto caption = [&](const QString &text, int x, int y, int w = 80) {
        ui::caption(text, QRect(x, y, w, 24), b, Qt::AlignLeft | Qt::AlignVCenter, false);
    };
    placeHeader();

    int y = 100;
    caption(QStringLiteral("혼합시각"), kLeft, y);
    bind(BoxBinding::plain(QStringLiteral("ti")).named(QStringLiteral("혼합시각")).withMask(QStringLiteral("XX:XX")).asTime())
        ->setGeometry(kLeft + 84, y, 60, 24);
    caption(QStringLiteral("용      량"), kLeft + 160, y);
    bind(BoxBinding::input(QStringLiteral("m3")).named(QStringLiteral("용량")).withMask(QStringLiteral("9.99")).withoutSign())
        ->setGeometry(kLeft + 244, y, 60, 24);
    placeLine(QStringLiteral("bp호기"), kLeft + 320, y);
    caption(QStringLiteral("슬러지농도(%)"), kLeft + 500, y, 100);
    bind(BoxBinding::plain(QStringLiteral("slug")).named(QStringLiteral("슬러지농도")).withMask(QStringLiteral("99.9")).withoutSign())
        ->setGeometry(kLeft + 604, y, 60, 24);
    caption(QStringLiteral("회수수사용비율(%)"), kLeft + 680, y, 120);
    bind(BoxBinding::input(QStringLiteral("susu1")).named(QStringLiteral("회수수사용비율")).withMask(QStringLiteral("99.9")).withoutSign())
        ->setGeometry(kLeft + 804, y, 60, 24);
    QWidget *truck = bind(BoxBinding::plain(QStringLiteral("cno")).named(QStringLiteral("차번호")));
    truck->setGeometry(kLeft + 880, y, 60, 24);
    truck->hide();

    y += 32;
    caption(QStringLiteral("<<표면수 입력>>"), kLeft, y, 160);
    placeMoistureBoxes(QPoint(kLeft, y + 26));
    caption(QStringLiteral("<<혼화제 희석율>>"), kLeft + 360, y, 160);
    // The field numbers run one behind the labels: k 0 is hmult under AD1, k 5 is hmult5 under
    // AD6. Four boxes fit in a row, so k 5 stands in the second row, 110 right of the first box
    // and 28 down.
    for (int k = 0; k <= 6; ++k) {
        const QString field = k == 0 ? QStringLiteral("hmult") : QStringLiteral("hmult") + n(k);
        const int x = kLeft + 360 + (k % 4) * 110, row = y + 26 + (k / 4) * 28;
        caption(QStringLiteral("AD") + n(k + 1), x, row, 34);
        bind(BoxBinding::input(field).named(QStringLiteral("AD") + n(k + 1)).withMask(QStringLiteral("9.99")).withoutSign())
            ->setGeometry(x + 36, row, 60, 24);
    }
    // y is 132 here, which gives 132 + 26 + 84 = 242. Derived forms place their next control below
    // this height.
    loadEnd_ = y + 26 + 3 * 28;

    auto *reload = new ui::StyledButton(QStringLiteral("새로고침"), b);
    reload->setObjectName(QStringLiteral("새로고침"));
    reload->setAutoDefault(false);
    reload->setGeometry(kLeft + 872, 8, 80, 24);
    connect(reload, &QPushButton::clicked, this, [this] { 새로고침(); });
}

void BatchCheckForm::표면수()
{
    pressSurfaceMoisture(*this);
}

void BatchCheckForm::declareReportVariables()
{
    FieldMixHost::declareReportVariables();
    for (int i = 1; i <= 12; ++i)
        declareReportVariable(QStringLiteral("AAR") + n(i));
    for (int j = 1; j <= 4; ++j) {
        declareReportVariable(QStringLiteral("P_ADCHK") + n(j));
        declareReportVariable(QStringLiteral("P_AAR") + n(j));
    }
    declareReportVariable(QStringLiteral("j_pan"));
    for (const char *name : {"su", "ge", "oc", "er"}) {
        declareReportVariable(QString::fromUtf8(name));
        // The arrays need at least kItemCount places, since clearResults() and storeBatch() write
        // places 1 to kItemCount with setAt().
        pv().var(QString::fromUtf8(name)).dimension(kItemCount + 2);
    }
}

void BatchCheckForm::openAuxiliaryTables()
{
    FieldMixHost::openAuxiliaryTables();
    openTolerances(session(), QDir::currentPath(), documents::limitSeedFolder());
    // PYO is optional: without the database or the table the form still loads, and holdsPyo_ stays
    // false, so the release leaves slot 21 alone.
    if (store::Database *db = session().database(spec().database); db && db->hasTable(QStringLiteral("PYO"))) {
        session().open(kPyoSlot, *db, QStringLiteral("PYO"), QStringLiteral("PYO"));
        holdsPyo_ = true;
    }
    // Ends on the work slot whatever was opened above, so the document table is the selected one
    // afterwards.
    session().select(documents::kWorkSlot);
}

void BatchCheckForm::releaseAuxiliaryTables()
{
    if (holdsPyo_ && session().isOpen(kPyoSlot))
        session().close(kPyoSlot);
    holdsPyo_ = false;
    // The editors over dong1 go first: the limits are this form's while it is open.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *editor = qobject_cast<GiDongForm *>(w))
            editor->close();
    // The slot is closed only while dong1 really sits in it; the alias may be open elsewhere or
    // not at all.
    if (session().slotOf(kToleranceAlias) == kToleranceSlot)
        session().close(kToleranceSlot);
    FieldMixHost::releaseAuxiliaryTables();
}

// Blanks the four item arrays and sets the admixture slots back to the bare label "AD" with 0.0,
// so these variables do not carry the last batch into a report. The loops here write report
// variables, not fields of the row.
void BatchCheckForm::clearResults()
{
    clearShownResults();
    for (const char *name : {"su", "ge", "oc", "er"})
        for (int i = 1; i <= kItemCount; ++i)
            pv().var(QString::fromUtf8(name)).setAt(i, QString());
    for (int j = 1; j <= 4; ++j) {
        pv().var(QStringLiteral("P_ADCHK") + n(j)) = QStringLiteral("AD");
        pv().var(QStringLiteral("P_AAR") + n(j)) = 0.0;
    }
}

QVariantMap BatchCheckForm::firstDocumentValues() const
{
    return {{QStringLiteral("m3"), batchVolume(0)}};
}

Tolerances BatchCheckForm::limits()
{
    // The table is looked up at each call, so a recompute uses the limits as they stand in dong1
    // at that moment.
    store::Cursor *dong1 = session().find(kToleranceAlias);
    if (!dong1)
        throw store::StoreError(QStringLiteral("dong1: 오차율 기준치 테이블이 열려 있지 않습니다"));
    return readTolerances(*dong1);
}

// Settles the volume first, then publishes the mix series and code, and last collects the
// quantities. runFieldMix() gets neither series nor code as an argument, so mmsx and ssno are set
// before the call.
BatchInput BatchCheckForm::batchInput(bool *volumeWasZero)
{
    auto &g = pv();
    store::Cursor &c = table();
    *volumeWasZero = c.number(u"m3") == 0;
    // The replacement goes into the row at once, so the read of m3 further down and the stored
    // document agree on the volume.
    if (*volumeWasZero)
        setField(u"m3", batchVolume(0));
    g.mmsx = c.text(u"msx").trimmed();
    g.ssno = c.number(u"sno");
    const bool withoutGrading = c.number(u"ad") == 1;
    // A new document names no mix yet: it has no targets until one is picked.
    const documents::fieldmix::Result mix = g.ssno.number() == 0 ? documents::fieldmix::Result{}
                                                                 : runFieldMix(1, withoutGrading);
    session().select(documents::kWorkSlot);

    BatchInput in;
    // The mix result counts from 1 and the batch arrays from 0: item 11 is taken from
    // h1_sibang[11] and goes to field[10].
    for (int i = 1; i <= kItemCount; ++i) {
        in.specified[size_t(i - 1)] = mix.o_sibang[size_t(i)];
        in.field[size_t(i - 1)] = mix.h1_sibang[size_t(i)];
        in.weighed[size_t(i - 1)] = c.number(weighingItem(i).vge.toLower());
    }
    in.m3 = batchVolume(c.number(u"m3"));
    in.slug = c.number(u"slug");
    in.withoutGrading = withoutGrading;
    // Ten factors are read although seven have boxes: k 0 is hmult and k 9 is hmult9.
    for (int k = 0; k < 10; ++k)
        in.dilution[size_t(k)] = c.number(k == 0 ? QStringLiteral("hmult") : QStringLiteral("hmult") + n(k));
    return in;
}

// Writes a finished calculation twice, into the row for the document and into the report variables
// for the print. Item 19 is the slot of the total water: pa19 and the places 19 of ge, oc and er
// come from r.water, while su19 and su(19) keep the item's own text.
void BatchCheckForm::storeBatch(const BatchResult &r, const Tolerances &limits)
{
    auto &g = pv();
    // si1 stands for the whole group: a table without it gets neither the si nor the p_si writes.
    const bool specified = table().hasField(u"si1");
    for (int i = 1; i <= kItemCount; ++i) {
        const BatchItem &item = r.items[size_t(i - 1)];
        setField(QStringLiteral("su") + n(i), item.su);
        setField(QStringLiteral("pa") + n(i), i == 19 ? r.water.pa : item.pa);
        if (specified)
            setField(QStringLiteral("si") + n(i), item.si);
        const BatchItem &shown = i == 19 ? r.water : item;
        g.var(QStringLiteral("su")).setAt(i, i == 19 ? item.su : shown.su);
        g.var(QStringLiteral("ge")).setAt(i, shown.ge);
        g.var(QStringLiteral("oc")).setAt(i, shown.oc);
        g.var(QStringLiteral("er")).setAt(i, shown.er);
    }
    // AAR1 to AAR12 are upper[0] to upper[11]; the limits of later items get no variable here.
    for (int i = 1; i <= 12; ++i)
        g.var(QStringLiteral("AAR") + n(i)) = limits.upper[size_t(i - 1)];
    for (int j = 1; j <= 4; ++j) {
        const BatchPrintSlot &p = r.print[size_t(j - 1)];
        setField(QStringLiteral("ad_chk") + n(j), p.ad_chk);
        setField(QStringLiteral("p_su") + n(j), p.p_su);
        setField(QStringLiteral("p_ge") + n(j), p.p_ge);
        setField(QStringLiteral("p_pa") + n(j), p.p_pa);
        setField(QStringLiteral("p_ar") + n(j), p.p_ar);
        if (specified)
            setField(QStringLiteral("p_si") + n(j), p.p_si);
        // The report's label is a value of its own, separate from the ad_chk stored in the row,
        // whereas P_AAR repeats the stored p_ar.
        g.var(QStringLiteral("P_ADCHK") + n(j)) = p.P_ADCHK;
        g.var(QStringLiteral("P_AAR") + n(j)) = p.p_ar;
    }
}

}  // namespace vmz::weighing
