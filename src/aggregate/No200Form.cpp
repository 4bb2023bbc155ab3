#include "aggregate/No200Form.h"

#include "aggregate/reading_pairs.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"

#include <QLineEdit>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using documents::FramedTestForm;
using shell::pv;
using store::FieldDef;

documents::FrameMember no200Member()
{
    documents::FrameMember m;
    m.name = QStringLiteral("no200");
    m.caption = QStringLiteral("0.08mm체");
    m.title = QStringLiteral("0.08㎜체 통과량 시험");
    m.table = no200TableDef();
    m.reportVariables = QStringList{"v_G1", "v_G2", "v_G3", "v_G4", "v_G5", "v_G6", "P1", "P2", "P3", "P4", "P5", "P6", "PAN"};
    return m;
}


}  // namespace

store::TableDef no200TableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    for (const char *name : {"GSWT1", "GSWT2", "GCSW1", "GCSW2"})
        f << FieldDef::numeric(QString::fromUtf8(name), 9, 2);
    f << FieldDef::numeric("JAN1", 5, 1) << FieldDef::numeric("JAN2", 5, 1) << FieldDef::numeric("NO2001", 14, 8)
      << FieldDef::numeric("NO2002", 14, 8) << FieldDef::numeric("GIBIJU", 6, 2);
    return documents::testTable(QStringLiteral("NO200"), f);
}

No200Form::No200Form(store::Session &session, QWidget *parent) : FramedTestForm(no200Member(), session, parent)
{
    const int top = measureTop();
    const int x0 = measureLeft() + 40;
    const auto y = [top](int row) { return top + row * 30; };
    const auto cell = [&](int column, int row) { return QRect(x0 + 224 + column * 104, y(row), 100, 24); };
    const auto item = [&](int row) { return QRect(x0, y(row), 220, 24); };

    addLabel(QStringLiteral("항        목"), item(0), Qt::AlignCenter);
    addLabel(QStringLiteral("측정치1"), cell(0, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("측정치2"), cell(1, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("평   균"), cell(2, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("시\n험"), QRect(x0 - 40, y(1), 36, 114), Qt::AlignCenter);
    addLabel(QStringLiteral("검\n산"), QRect(x0 - 40, y(5), 36, 54), Qt::AlignCenter);
    addLabel(QStringLiteral("결\n과"), QRect(x0 - 40, y(7), 36, 54), Qt::AlignCenter);
    const QStringList rows = {QStringLiteral(" 1.씻기전의 시료건조질량(g)"), QStringLiteral(" 2.씻은후의 시료건조질량(g)"),
                              QStringLiteral(" 3.손실된 시료의 질량(g)"),    QStringLiteral(" 4.0.08mm체통과잔입자율(%)"),
                              QStringLiteral("1.잔재의 질량(g)"),           QStringLiteral("2.검사한 잔입자 백분율(%)")};
    for (int i = 0; i < rows.size(); ++i)
        addLabel(rows[i], item(i + 1));

    // An after-washing mass above its before-washing mass is refused, naming both boxes.
    for (int run = 1; run <= 2; ++run) {
        const ReadingPair pair{QStringLiteral("GSWT%1").arg(run), QStringLiteral("씻기전의 시료건조질량 %1").arg(run),
                               QStringLiteral("GCSW%1").arg(run), QStringLiteral("씻은후의 시료건조질량 %1").arg(run)};
        place(BoxBinding::input(pair.upperField).named(QStringLiteral("전무게%1").arg(run))
                  .withMask(QStringLiteral("99999.9")).withoutSign().withDecimals(1)
                  .tip(run == 1 ? kBackCalcTip : kRunTwoTip).checkedBy(upperCheck(*this, pair)),
              cell(run - 1, 1));
        place(BoxBinding::input(pair.lowerField).named(QStringLiteral("후무게%1").arg(run))
                  .withMask(QStringLiteral("99999.9")).withoutSign().withDecimals(1).checkedBy(lowerCheck(*this, pair)),
              cell(run - 1, 2));
    }
    // The means of the masses and the losses, as the certificate prints them.
    addValueLabel(QStringLiteral("전무게평균"), cell(2, 1));
    addValueLabel(QStringLiteral("후무게평균"), cell(2, 2));
    addValueLabel(QStringLiteral("손실평균"), cell(2, 3));
    addValueLabel(QStringLiteral("잔재평균"), cell(2, 5));
    addValueLabel(QStringLiteral("손실1"), cell(0, 3));
    addValueLabel(QStringLiteral("손실2"), cell(1, 3));
    const auto back = [this](int run) { return [this, run] { ctrla(run); }; };
    place(BoxBinding::backCalc({}, back(1)).named(QStringLiteral("Text1"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(0, 4));
    place(BoxBinding::backCalc({}, back(2)).named(QStringLiteral("Text2"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(1, 4));
    const auto recompute = [this] { 화면계산표시(); };
    addValueLabel(QStringLiteral("통과평균"), cell(2, 4), recompute);
    // The residue is weighed only when the check is made: a blank one shows blank.
    place(BoxBinding::input("JAN1").named(QStringLiteral("잔재1"))
              .withMask(QStringLiteral("99.9")).withoutSign().blankWhenZero(), cell(0, 5));
    place(BoxBinding::input("JAN2").named(QStringLiteral("잔재2"))
              .withMask(QStringLiteral("99.9")).withoutSign().blankWhenZero(), cell(1, 5));
    addValueLabel(QStringLiteral("잔재백분1"), cell(0, 6));
    addValueLabel(QStringLiteral("잔재백분2"), cell(1, 6));
    addValueLabel(QStringLiteral("잔재백분평"), cell(2, 6), recompute);
    addLabel(QStringLiteral("비  고"), cell(3, 0), Qt::AlignCenter);
    for (int i = 1; i <= 6; ++i)
        addNoteBox(QStringLiteral("비고%1").arg(i), cell(3, i));

    // The limit and the verdict are no readings: typing there re-judges and rewrites no mass.
    addLabel(QStringLiteral("기 준"), item(7));
    place(BoxBinding::input("GIBIJU").named(QStringLiteral("Text3")).withMask(QStringLiteral("999.99")).withoutSign()
              .blankWhenZero().limitedBy(documents::LimitRule::percentage()),
          cell(0, 7));
    addLabel(QStringLiteral("합 부"), item(8));
    place(BoxBinding::result({}).named(QStringLiteral("Text4")), cell(0, 8));

    setEntryOrder({QStringLiteral("전무게1"), QStringLiteral("전무게2"), QStringLiteral("후무게1"), QStringLiteral("후무게2"),
                   QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("잔재1"), QStringLiteral("잔재2"),
                   QStringLiteral("Text3"), QStringLiteral("Text4")});
    ui::setFormMethod(this, QStringLiteral("ctrla"), [this] { ctrla(); });
}

void No200Form::compute()
{
    store::Cursor &c = table();
    const WashRuns runs{c.number(u"GSWT1"), c.number(u"GCSW1"), c.number(u"GSWT2"),
                        c.number(u"GCSW2"), c.number(u"JAN1"),  c.number(u"JAN2")};
    const WashResult r = judgeWashing(runs, c.number(u"GIBIJU"));
    // A run that was not weighed shows and prints no result; the summary still reads 0.
    // The check on the residue stands only for a run whose residue was weighed.
    const bool checked1 = r.weighed1 && runs.residue1 > 0, checked2 = r.weighed2 && runs.residue2 > 0;
    const bool checked = r.complete && checked1 && (runs.before2 == 0 || checked2);
    shell::PubVar &g = pv();
    const bool shownRun[] = {r.weighed1, r.weighed2, r.weighed1, r.weighed2, checked1, checked2};
    const double runValues[] = {r.L1, r.L2, r.R1, r.R2, r.S1, r.S2};
    for (int i = 0; i < 6; ++i)
        g.var(QStringLiteral("v_G%1").arg(i + 1)) = shownRun[i] ? QVariant(runValues[i]) : QVariant(QString());
    const QString texts[] = {r.P1, r.P2, r.P3, r.P4, r.P5, r.P6};
    // The mean masses stand once a run is weighed, as on the clay-lump form.
    const bool weighed = r.weighed1 || r.weighed2;
    const bool shownMean[] = {weighed, weighed, r.complete, r.complete, checked, checked};
    for (int i = 0; i < 6; ++i)
        g.var(QStringLiteral("P%1").arg(i + 1)) = shownMean[i] ? texts[i] : QString();
    g.var(QStringLiteral("PAN")) = r.verdict;
    setField(u"NO2001", r.R1);
    setField(u"NO2002", r.R2);
    const auto when = [](bool shown, const QString &text) { return shown ? text : QString(); };
    setLabelText(QStringLiteral("손실1"), when(r.weighed1, lossMassText(r.L1)));
    setLabelText(QStringLiteral("손실2"), when(r.weighed2, lossMassText(r.L2)));
    showText(QStringLiteral("Text1"), when(r.weighed1, percentText(r.R1)));
    showText(QStringLiteral("Text2"), when(r.weighed2, percentText(r.R2)));
    setLabelText(QStringLiteral("잔재백분1"), when(checked1, percentText(r.S1)));
    setLabelText(QStringLiteral("잔재백분2"), when(checked2, percentText(r.S2)));
    setLabelText(QStringLiteral("전무게평균"), when(weighed, r.P1.trimmed()));
    setLabelText(QStringLiteral("후무게평균"), when(weighed, r.P2.trimmed()));
    setLabelText(QStringLiteral("손실평균"), when(r.complete, r.P3.trimmed()));
    setLabelText(QStringLiteral("잔재평균"), when(checked, r.P5.trimmed()));
    setLabelText(QStringLiteral("통과평균"), when(r.complete, r.P4));
    setLabelText(QStringLiteral("잔재백분평"), when(checked, r.P6));
    showText(QStringLiteral("Text4"), r.verdict);
}

void No200Form::ctrla(int run)
{
    const QList<BackCalcRun> runs = {
        {QStringLiteral("GSWT1"), QStringLiteral("GCSW1"), QStringLiteral("NO2001"), QStringLiteral("Text1")},
        {QStringLiteral("GSWT2"), QStringLiteral("GCSW2"), QStringLiteral("NO2002"), QStringLiteral("Text2")}};
    // A typed percentage rewrites its own run only: the other run's measured mass stays.
    if (run == 1 || run == 2)
        backCalculate({runs[run - 1]}, 1, massAfter);
    else
        backCalculate(runs, 0, massAfter);
}

}  // namespace vmz::aggregate
