#include "aggregate/YuhaeForm.h"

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
    return store::TableDef(QStringLiteral("YUHAE"), f);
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
    const auto wash = [this] { return [this] { ctrla(); }; };
    const auto clay = [this] { return [this] { ctrla1(); }; };
    const auto recompute = [this] { 화면계산표시(); };

    // The washing test through the 0.08 mm sieve, runs 1 and 2.
    headings(0);
    const QStringList washRows = {QStringLiteral("1.씻기전의 시료건조질량(g)"), QStringLiteral("2.씻은후의 시료건조질량(g)"),
                                  QStringLiteral("3.손실된 시료의 질량(g)"), QStringLiteral("4.0.08mm체통과잔입자율(%)")};
    for (int i = 0; i < washRows.size(); ++i)
        addLabel(washRows[i], item(i + 1));
    place(BoxBinding::input("gswt1").named(QStringLiteral("Embossedfield4"))
              .withMask(QStringLiteral("99999.9")).withoutSign().withDecimals(1).tip(kBackCalcTip), cell(0, 1));
    place(BoxBinding::input("gswt2").named(QStringLiteral("Embossedfield2"))
              .withMask(QStringLiteral("99999.9")).withoutSign().withDecimals(1).tip(kRunTwoTip), cell(1, 1));
    place(BoxBinding::input("gcsw1").named(QStringLiteral("Embossedfield1"))
              .withMask(QStringLiteral("99999.9")).withoutSign().withDecimals(1), cell(0, 2));
    place(BoxBinding::input("gcsw2").named(QStringLiteral("Embossedfield3"))
              .withMask(QStringLiteral("99999.9")).withoutSign().withDecimals(1), cell(1, 2));
    place(BoxBinding::backCalc({}, wash()).named(QStringLiteral("Text11")), cell(0, 3));
    place(BoxBinding::backCalc({}, wash()).named(QStringLiteral("Text12")), cell(1, 3));
    place(BoxBinding::backCalc({}, wash()).named(QStringLiteral("Text9"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(0, 4));
    place(BoxBinding::backCalc({}, wash()).named(QStringLiteral("Text7"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(1, 4));
    addValueLabel(QStringLiteral("통과평균"), cell(2, 4), recompute);
    addLabel(QStringLiteral("기 준"), QRect(x0, y(5), 100, 24));
    place(BoxBinding::backCalc("nhub", wash()).named(QStringLiteral("Text10"))
              .withMask(QStringLiteral("999.99")).withoutSign(), QRect(x0 + 104, y(5), 100, 24));
    addLabel(QStringLiteral("판 정"), QRect(x0 + 224, y(5), 100, 24));
    place(BoxBinding::backCalc({}, wash()).named(QStringLiteral("Text8")), cell(1, 5));

    // The clay-lump test, runs 3 and 4 shown as its runs 1 and 2.
    addLabel(QStringLiteral("점토 덩어리시험"), QRect(x0, y(6) + 6, 220, 24));
    headings(7);
    const QStringList clayRows = {QStringLiteral("1. 시험전 시료건조질량 (g)"), QStringLiteral("2. 시험후 시료건조질량 (g)"),
                                  QStringLiteral("3. 시료중 점토질량 1-2 (g)"), QStringLiteral("4. 점토  덩어리        (%)")};
    for (int i = 0; i < clayRows.size(); ++i)
        addLabel(clayRows[i], item(i + 8));
    place(BoxBinding::input("gswt3").named(QStringLiteral("전무게1"))
              .withMask(QStringLiteral("99999.99")).withoutSign(), cell(0, 8));
    place(BoxBinding::input("gswt4").named(QStringLiteral("전무게2"))
              .withMask(QStringLiteral("99999.99")).withoutSign().tip(kRunTwoTip), cell(1, 8));
    place(BoxBinding::input("gcsw3").named(QStringLiteral("후무게1"))
              .withMask(QStringLiteral("99999.99")).withoutSign(), cell(0, 9));
    place(BoxBinding::input("gcsw4").named(QStringLiteral("후무게2"))
              .withMask(QStringLiteral("99999.99")).withoutSign(), cell(1, 9));
    place(BoxBinding::backCalc({}, clay()).named(QStringLiteral("Text5")), cell(0, 10));
    place(BoxBinding::backCalc({}, clay()).named(QStringLiteral("Text6")), cell(1, 10));
    place(BoxBinding::backCalc({}, clay()).named(QStringLiteral("Text1"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(0, 11));
    place(BoxBinding::backCalc({}, clay()).named(QStringLiteral("Text2"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(1, 11));
    addValueLabel(QStringLiteral("점토평"), cell(2, 11), recompute);
    addLabel(QStringLiteral("기 준"), QRect(x0, y(12), 100, 24));
    place(BoxBinding::backCalc("gihub", clay()).named(QStringLiteral("Text3"))
              .withMask(QStringLiteral("999.99")).withoutSign().tip(kBackCalcTip),
          QRect(x0 + 104, y(12), 100, 24));
    addLabel(QStringLiteral("판 정"), QRect(x0 + 224, y(12), 100, 24));
    place(BoxBinding::backCalc({}, clay()).named(QStringLiteral("Text4")).tip(kBackCalcTip), cell(1, 12));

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
    showText(QStringLiteral("Text11"), text::fixedNumber(w.L1, 4, 1));
    showText(QStringLiteral("Text12"), text::fixedNumber(w.L2, 4, 1));
    showText(QStringLiteral("Text9"), percentText(w.R1));
    showText(QStringLiteral("Text7"), percentText(w.R2));
    setLabelText(QStringLiteral("통과평균"), w.P4);
    showText(QStringLiteral("Text8"), w.verdict);

    const ClayResult k = judgeClay({c.number(u"gswt3"), c.number(u"gcsw3"), c.number(u"gswt4"), c.number(u"gcsw4")},
                                   c.number(u"gihub"));
    g.var(QStringLiteral("v_G1")) = k.K1;
    g.var(QStringLiteral("v_G2")) = k.K2;
    g.var(QStringLiteral("P1")) = k.meanBefore;
    g.var(QStringLiteral("P2")) = k.meanAfter;
    g.var(QStringLiteral("P3")) = k.meanK;
    g.var(QStringLiteral("PAN")) = k.verdict;
    g.var(QStringLiteral("jum1")) = k.C1;
    g.var(QStringLiteral("jum2")) = k.C2;
    showText(QStringLiteral("Text1"), percentText(k.K1));
    showText(QStringLiteral("Text2"), percentText(k.K2));
    showText(QStringLiteral("Text5"), text::plainNumber(text::roundHalfAway(k.C1, 2)));
    showText(QStringLiteral("Text6"), text::plainNumber(text::roundHalfAway(k.C2, 2)));
    setLabelText(QStringLiteral("점토평"), percentText(k.meanK));
    showText(QStringLiteral("Text4"), k.verdict);
}

void YuhaeForm::ctrla()
{
    backCalculate({{QStringLiteral("gswt1"), QStringLiteral("gcsw1"), {}, QStringLiteral("Text9")},
                   {QStringLiteral("gswt2"), QStringLiteral("gcsw2"), {}, QStringLiteral("Text7")}},
                  0, massAfter);
}

void YuhaeForm::ctrla1()
{
    backCalculate({{QStringLiteral("gswt3"), QStringLiteral("gcsw3"), {}, QStringLiteral("Text1")},
                   {QStringLiteral("gswt4"), QStringLiteral("gcsw4"), {}, QStringLiteral("Text2")}},
                  0, massAfter);
}

}  // namespace vmz::aggregate
