#include "aggregate/YuhaeForm.h"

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

documents::FrameMember yuhaeMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("yuhae");
    m.caption = QStringLiteral("점토덩어리함유량/0.08mm통과량시험");
    m.customerLabel = QStringLiteral("납 품 처");
    m.table = yuhaeTableDef();
    m.reportVariables = QStringList{"v_gG1", "v_gG2", "v_gG3", "v_gG4", "PP1", "PP2", "PP3", "PP4", "PPAN",
                         "v_G1",  "v_G2",  "P1",    "P2",    "P3",  "PAN", "jum1", "jum2"};
    return m;
}


}  // namespace

store::TableDef yuhaeTableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    for (const char *name : {"gswt1", "gswt2", "gcsw1", "gcsw2", "gswt3", "gswt4", "gcsw3", "gcsw4"})
        f << FieldDef::numeric(QString::fromUtf8(name), 9, 2);
    f << FieldDef::numeric("nhub", 6, 2) << FieldDef::numeric("gihub", 6, 2);
    return documents::testTable(QStringLiteral("YUHAE"), f);
}

YuhaeForm::YuhaeForm(store::Session &session, QWidget *parent) : FramedTestForm(yuhaeMember(), session, parent)
{
    const int x0 = measureLeft();
    const auto y = [](int row) { return measureTop() + row * 28; };
    const auto cell = [&](int column, int row) { return QRect(x0 + 224 + column * 104, y(row), 100, 24); };
    const auto item = [&](int row) { return QRect(x0, y(row), 220, 24); };
    const auto headings = [&](int row) {
        addLabel(QStringLiteral("항        목"), item(row), Qt::AlignCenter);
        addLabel(QStringLiteral("측정치1"), cell(0, row), Qt::AlignCenter);
        addLabel(QStringLiteral("측정치2"), cell(1, row), Qt::AlignCenter);
        addLabel(QStringLiteral("평  균"), cell(2, row), Qt::AlignCenter);
    };
    const auto wash = [this](int run) { return [this, run] { ctrla(run); }; };
    const auto clay = [this](int run) { return [this, run] { ctrla1(run); }; };
    const auto recompute = [this] { 화면계산표시(); };
    // The masses of a run: an after-test mass above its before-test mass is refused, naming
    // both boxes.
    const auto masses = [&](int run, const char *beforeBox, const char *afterBox, const QString &beforeCaption,
                            const QString &afterCaption, const char *mask, int decimals, int row) {
        const ReadingPair pair{QStringLiteral("gswt%1").arg(run), beforeCaption, QStringLiteral("gcsw%1").arg(run),
                               afterCaption};
        const int column = (run - 1) % 2;
        BoxBinding before = BoxBinding::input(pair.upperField).named(QString::fromUtf8(beforeBox))
                                .withMask(QString::fromUtf8(mask)).withoutSign().checkedBy(upperCheck(*this, pair));
        BoxBinding after = BoxBinding::input(pair.lowerField).named(QString::fromUtf8(afterBox))
                               .withMask(QString::fromUtf8(mask)).withoutSign().checkedBy(lowerCheck(*this, pair));
        if (decimals == 1) {
            before.withDecimals(1);
            after.withDecimals(1);
        }
        if (column == 1)
            before.tip(kRunTwoTip);
        place(before, cell(column, row));
        place(after, cell(column, row + 1));
    };

    // The washing test through the 0.08 mm sieve, runs 1 and 2.
    headings(0);
    const QStringList washRows = {QStringLiteral("1.씻기전의 시료건조질량(g)"), QStringLiteral("2.씻은후의 시료건조질량(g)"),
                                  QStringLiteral("3.손실된 시료의 질량(g)"), QStringLiteral("4.0.08mm체통과잔입자율(%)")};
    for (int i = 0; i < washRows.size(); ++i)
        addLabel(washRows[i], item(i + 1));
    for (int run = 1; run <= 2; ++run)
        masses(run, run == 1 ? "Embossedfield4" : "Embossedfield2", run == 1 ? "Embossedfield1" : "Embossedfield3",
               QStringLiteral("씻기전의 시료건조질량 %1").arg(run), QStringLiteral("씻은후의 시료건조질량 %1").arg(run),
               "99999.9", 1, 1);
    // The mass lost, the limit and the verdict are no readings: typing there never rewrites
    // a mass.
    place(BoxBinding::result({}).named(QStringLiteral("Text11")), cell(0, 3));
    place(BoxBinding::result({}).named(QStringLiteral("Text12")), cell(1, 3));
    place(BoxBinding::backCalc({}, wash(1)).named(QStringLiteral("Text9"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(0, 4));
    place(BoxBinding::backCalc({}, wash(2)).named(QStringLiteral("Text7"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(1, 4));
    addValueLabel(QStringLiteral("통과평균"), cell(2, 4), recompute);
    addLabel(QStringLiteral("기 준"), QRect(x0, y(5), 100, 24));
    place(BoxBinding::input("nhub").blankWhenZero().named(QStringLiteral("Text10")).withMask(QStringLiteral("999.99")).withoutSign()
              .limitedBy(documents::LimitRule::percentage()),
          QRect(x0 + 104, y(5), 100, 24));
    addLabel(QStringLiteral("판 정"), QRect(x0 + 224, y(5), 100, 24));
    place(BoxBinding::result({}).named(QStringLiteral("Text8")), cell(1, 5));

    // The clay-lump test, runs 3 and 4 shown as its runs 1 and 2.
    addLabel(QStringLiteral("점토 덩어리시험"), QRect(x0, y(6), 220, 24));
    headings(7);
    const QStringList clayRows = {QStringLiteral("1. 시험전 시료건조질량 (g)"), QStringLiteral("2. 시험후 시료건조질량 (g)"),
                                  QStringLiteral("3. 시료중 점토질량 1-2 (g)"), QStringLiteral("4. 점토  덩어리        (%)")};
    for (int i = 0; i < clayRows.size(); ++i)
        addLabel(clayRows[i], item(i + 8));
    for (int run = 3; run <= 4; ++run)
        masses(run, run == 3 ? "전무게1" : "전무게2", run == 3 ? "후무게1" : "후무게2",
               QStringLiteral("시험전 시료건조질량 %1").arg(run - 2), QStringLiteral("시험후 시료건조질량 %1").arg(run - 2),
               "99999.99", 2, 8);
    place(BoxBinding::result({}).named(QStringLiteral("Text5")), cell(0, 10));
    place(BoxBinding::result({}).named(QStringLiteral("Text6")), cell(1, 10));
    place(BoxBinding::backCalc({}, clay(1)).named(QStringLiteral("Text1"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(0, 11));
    place(BoxBinding::backCalc({}, clay(2)).named(QStringLiteral("Text2"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(1, 11));
    addValueLabel(QStringLiteral("점토평"), cell(2, 11), recompute);
    addLabel(QStringLiteral("기 준"), QRect(x0, y(12), 100, 24));
    place(BoxBinding::input("gihub").blankWhenZero().named(QStringLiteral("Text3")).withMask(QStringLiteral("999.99")).withoutSign()
              .limitedBy(documents::LimitRule::percentage()),
          QRect(x0 + 104, y(12), 100, 24));
    addLabel(QStringLiteral("판 정"), QRect(x0 + 224, y(12), 100, 24));
    place(BoxBinding::result({}).named(QStringLiteral("Text4")), cell(1, 12));

    setEntryOrder({QStringLiteral("Embossedfield4"), QStringLiteral("Embossedfield2"), QStringLiteral("Embossedfield1"),
                   QStringLiteral("Embossedfield3"), QStringLiteral("Text11"), QStringLiteral("Text12"),
                   QStringLiteral("Text9"), QStringLiteral("Text7"), QStringLiteral("Text10"), QStringLiteral("Text8"),
                   QStringLiteral("전무게1"), QStringLiteral("전무게2"), QStringLiteral("후무게1"), QStringLiteral("후무게2"),
                   QStringLiteral("Text5"), QStringLiteral("Text6"), QStringLiteral("Text1"), QStringLiteral("Text2"),
                   QStringLiteral("Text3"), QStringLiteral("Text4")});
    ui::setFormMethod(this, QStringLiteral("ctrla"), [this] { ctrla(); });
    ui::setFormMethod(this, QStringLiteral("ctrla1"), [this] { ctrla1(); });
}

void YuhaeForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = pv();
    const WashResult w = judgeWashing({c.number(u"gswt1"), c.number(u"gcsw1"), c.number(u"gswt2"), c.number(u"gcsw2")},
                                      c.number(u"nhub"));
    g.var(QStringLiteral("v_gG1")) = w.L1;
    g.var(QStringLiteral("v_gG2")) = w.L2;
    g.var(QStringLiteral("v_gG3")) = w.R1;
    g.var(QStringLiteral("v_gG4")) = w.R2;
    g.var(QStringLiteral("PP1")) = w.P1;
    g.var(QStringLiteral("PP2")) = w.P2;
    g.var(QStringLiteral("PP3")) = w.P3;
    g.var(QStringLiteral("PP4")) = w.P4;
    g.var(QStringLiteral("PPAN")) = w.verdict;
    // A run that was not weighed shows and prints no result.
    const auto when = [](bool weighed, const QVariant &value) { return weighed ? value : QVariant(QString()); };
    g.var(QStringLiteral("v_gG1")) = when(w.weighed1, w.L1);
    g.var(QStringLiteral("v_gG2")) = when(w.weighed2, w.L2);
    g.var(QStringLiteral("v_gG3")) = when(w.weighed1, w.R1);
    g.var(QStringLiteral("v_gG4")) = when(w.weighed2, w.R2);
    // The mean masses stand once a run is weighed, as on the clay-lump form.
    g.var(QStringLiteral("PP1")) = when(w.weighed1 || w.weighed2, w.P1);
    g.var(QStringLiteral("PP2")) = when(w.weighed1 || w.weighed2, w.P2);
    g.var(QStringLiteral("PP3")) = when(w.complete, w.P3);
    g.var(QStringLiteral("PP4")) = when(w.complete, w.P4);
    showText(QStringLiteral("Text11"), w.weighed1 ? lossMassText(w.L1) : QString());
    showText(QStringLiteral("Text12"), w.weighed2 ? lossMassText(w.L2) : QString());
    showText(QStringLiteral("Text9"), w.weighed1 ? percentText(w.R1) : QString());
    showText(QStringLiteral("Text7"), w.weighed2 ? percentText(w.R2) : QString());
    setLabelText(QStringLiteral("통과평균"), w.complete ? w.P4 : QString());
    showText(QStringLiteral("Text8"), w.verdict);

    const ClayResult k = judgeClay({c.number(u"gswt3"), c.number(u"gcsw3"), c.number(u"gswt4"), c.number(u"gcsw4")},
                                   c.number(u"gihub"));
    g.var(QStringLiteral("v_G1")) = when(k.weighed1, k.K1);
    g.var(QStringLiteral("v_G2")) = when(k.weighed2, k.K2);
    g.var(QStringLiteral("P1")) = when(k.weighed1 || k.weighed2, k.meanBefore);
    g.var(QStringLiteral("P2")) = when(k.weighed1 || k.weighed2, k.meanAfter);
    g.var(QStringLiteral("P3")) = when(k.complete, k.meanK);
    g.var(QStringLiteral("PAN")) = k.verdict;
    g.var(QStringLiteral("jum1")) = when(k.weighed1, k.C1);
    g.var(QStringLiteral("jum2")) = when(k.weighed2, k.C2);
    showText(QStringLiteral("Text1"), k.weighed1 ? percentText(k.K1) : QString());
    showText(QStringLiteral("Text2"), k.weighed2 ? percentText(k.K2) : QString());
    showText(QStringLiteral("Text5"), k.weighed1 ? text::plainNumber(text::roundHalfAway(k.C1, 2)) : QString());
    showText(QStringLiteral("Text6"), k.weighed2 ? text::plainNumber(text::roundHalfAway(k.C2, 2)) : QString());
    setLabelText(QStringLiteral("점토평"), k.complete ? percentText(k.meanK) : QString());
    showText(QStringLiteral("Text4"), k.verdict);
}

void YuhaeForm::ctrla(int run)
{
    QList<BackCalcRun> runs = {{QStringLiteral("gswt1"), QStringLiteral("gcsw1"), {}, QStringLiteral("Text9")},
                               {QStringLiteral("gswt2"), QStringLiteral("gcsw2"), {}, QStringLiteral("Text7")}};
    // A typed percentage rewrites its own run only: the other run's measured mass stays.
    if (run == 1 || run == 2)
        runs = {runs[run - 1]};
    backCalculate(runs, 0, massAfter);
}

void YuhaeForm::ctrla1(int run)
{
    QList<BackCalcRun> runs = {{QStringLiteral("gswt3"), QStringLiteral("gcsw3"), {}, QStringLiteral("Text1")},
                               {QStringLiteral("gswt4"), QStringLiteral("gcsw4"), {}, QStringLiteral("Text2")}};
    if (run == 1 || run == 2)
        runs = {runs[run - 1]};
    backCalculate(runs, 0, massAfter);
}

}  // namespace vmz::aggregate
