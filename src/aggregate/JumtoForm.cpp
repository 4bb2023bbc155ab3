#include "aggregate/JumtoForm.h"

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

documents::FrameMember jumtoMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("jumto");
    m.caption = QStringLiteral("점토함유량");
    m.title = QStringLiteral("점토덩어리       함유량시험");
    m.highlightRow = true;
    m.table = jumtoTableDef();
    m.reportVariables = QStringList{"v_G1", "v_G2", "P1", "P2", "P3", "PAN", "jum1", "jum2"};
    return m;
}


}  // namespace

store::TableDef jumtoTableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    for (const char *name : {"gswt1", "gswt2", "gcsw1", "gcsw2"})
        f << FieldDef::numeric(QString::fromUtf8(name), 8, 2);
    f << FieldDef::numeric("JUMTO1", 6, 2) << FieldDef::numeric("JUMTO2", 6, 2) << FieldDef::numeric("jbi", 6, 2)
      << FieldDef::character("bigo", 10) << FieldDef::character("bigo1", 10) << FieldDef::character("bigo2", 10);
    return documents::testTable(QStringLiteral("JUMTO"), f);
}

JumtoForm::JumtoForm(store::Session &session, QWidget *parent) : FramedTestForm(jumtoMember(), session, parent)
{
    const int top = measureTop();
    const int x0 = measureLeft();
    const auto y = [top](int row) { return top + row * 30; };
    const QRect item(x0, 0, 220, 24);
    const auto cell = [&](int column, int row) { return QRect(x0 + 224 + column * 104, y(row), 100, 24); };

    addLabel(QStringLiteral("항        목"), QRect(x0, y(0), 220, 24), Qt::AlignCenter);
    addLabel(QStringLiteral("측정치1"), cell(0, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("측정치2"), cell(1, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("평  균"), cell(2, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("비  고"), cell(3, 0), Qt::AlignCenter);
    const QStringList rows = {QStringLiteral(" 1. 시험전 시료건조질량 (g)"), QStringLiteral(" 2. 시험후 시료건조질량 (g)"),
                              QStringLiteral(" 3. 시료중 점토질량 1-2 (g)"), QStringLiteral(" 4. 점토  덩어리        (%)")};
    for (int i = 0; i < rows.size(); ++i)
        addLabel(rows[i], item.translated(0, y(i + 1)));

    // An after-test mass above its before-test mass is refused, naming both boxes.
    for (int run = 1; run <= 2; ++run) {
        const ReadingPair pair{QStringLiteral("gswt%1").arg(run), QStringLiteral("시험전 시료건조질량 %1").arg(run),
                               QStringLiteral("gcsw%1").arg(run), QStringLiteral("시험후 시료건조질량 %1").arg(run),
                               QStringLiteral("g")};
        BoxBinding before = BoxBinding::input(pair.upperField).named(QStringLiteral("전무게%1").arg(run))
                                .withMask(QStringLiteral("99999.99")).withoutSign().checkedBy(upperCheck(*this, pair));
        if (run == 2)
            before.tip(kRunTwoTip);
        place(before, cell(run - 1, 1));
        place(BoxBinding::input(pair.lowerField).named(QStringLiteral("후무게%1").arg(run))
                  .withMask(QStringLiteral("99999.99")).withoutSign().checkedBy(lowerCheck(*this, pair)),
              cell(run - 1, 2));
    }
    const auto back = [this](int run) { return [this, run] { ctrla(run); }; };
    // The clay masses, the limit and the verdict are no readings: typing there never rewrites
    // a mass.
    place(BoxBinding::result({}).named(QStringLiteral("Text5")), cell(0, 3));
    place(BoxBinding::result({}).named(QStringLiteral("Text6")), cell(1, 3));
    place(BoxBinding::backCalc({}, back(1)).named(QStringLiteral("Text1"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(0, 4));
    place(BoxBinding::backCalc({}, back(2)).named(QStringLiteral("Text2"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(1, 4));
    addValueLabel(QStringLiteral("점토평"), cell(2, 4));
    // The means of the masses, as the certificate prints them.
    addValueLabel(QStringLiteral("전무게평균"), cell(2, 1));
    addValueLabel(QStringLiteral("후무게평균"), cell(2, 2));
    const char *const remarks[] = {"bigo", "bigo1", "bigo2"};
    for (int i = 0; i < 3; ++i)
        place(BoxBinding::input(QString::fromUtf8(remarks[i])).named(QStringLiteral("비고%1").arg(i + 1)),
              cell(3, i + 1))
            ->setMaxLength(10);

    addLabel(QStringLiteral("기 준"), QRect(x0, y(6), 100, 24));
    place(BoxBinding::input("jbi").named(QStringLiteral("Text3")).withMask(QStringLiteral("999.99")).withoutSign()
              .blankWhenZero().limitedBy(documents::LimitRule::percentage()),
          QRect(x0 + 104, y(6), 100, 24));
    addLabel(QStringLiteral("합부판정"), QRect(x0 + 224, y(6), 100, 24));
    place(BoxBinding::result({}).named(QStringLiteral("Text4")), cell(1, 6));

    setEntryOrder({QStringLiteral("전무게1"), QStringLiteral("전무게2"), QStringLiteral("후무게1"), QStringLiteral("후무게2"),
                   QStringLiteral("Text5"), QStringLiteral("Text6"), QStringLiteral("Text1"), QStringLiteral("Text2"),
                   QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("비고1"), QStringLiteral("비고2"),
                   QStringLiteral("비고3")});
    ui::setFormMethod(this, QStringLiteral("ctrla"), [this] { ctrla(); });
}

QVariantMap jumtoPrintValues(const ClayResult &r)
{
    // A run that was not weighed shows and prints no result; the summary still reads 0.
    const auto shown = [](bool weighed, const QVariant &value) { return weighed ? value : QVariant(QString()); };
    // Nothing weighed: no means, on the screen as on the certificate.
    const bool weighed = r.weighed1 || r.weighed2;
    return {{QStringLiteral("v_G1"), shown(r.weighed1, r.K1)}, {QStringLiteral("v_G2"), shown(r.weighed2, r.K2)},
            {QStringLiteral("P1"), shown(weighed, r.meanBefore)}, {QStringLiteral("P2"), shown(weighed, r.meanAfter)},
            {QStringLiteral("P3"), shown(r.complete, r.meanK)},    {QStringLiteral("PAN"), r.verdict},
            {QStringLiteral("jum1"), shown(r.weighed1, r.C1)},     {QStringLiteral("jum2"), shown(r.weighed2, r.C2)}};
}

void JumtoForm::compute()
{
    store::Cursor &c = table();
    const ClayRuns runs{c.number(u"gswt1"), c.number(u"gcsw1"), c.number(u"gswt2"), c.number(u"gcsw2")};
    const ClayResult r = judgeClay(runs, c.number(u"jbi"));
    shell::PubVar &g = pv();
    const QVariantMap values = jumtoPrintValues(r);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        g.var(it.key()) = it.value();
    const bool weighed = r.weighed1 || r.weighed2;
    const auto twoDecimals = [](double v) { return text::fixedNumber(v, 9, 2).trimmed(); };
    setLabelText(QStringLiteral("전무게평균"), weighed ? twoDecimals(r.meanBefore) : QString());
    setLabelText(QStringLiteral("후무게평균"), weighed ? twoDecimals(r.meanAfter) : QString());
    setField(u"JUMTO1", r.K1);
    setField(u"JUMTO2", r.K2);
    showText(QStringLiteral("Text1"), r.weighed1 ? percentText(r.K1) : QString());
    showText(QStringLiteral("Text2"), r.weighed2 ? percentText(r.K2) : QString());
    // The clay masses at the masses' two decimals, as the certificate prints them.
    showText(QStringLiteral("Text5"), r.weighed1 ? twoDecimals(r.C1) : QString());
    showText(QStringLiteral("Text6"), r.weighed2 ? twoDecimals(r.C2) : QString());
    showText(QStringLiteral("Text4"), r.verdict);
    setLabelText(QStringLiteral("점토평"), r.complete ? percentText(r.meanK) : QString());
}

void JumtoForm::ctrla(int run)
{
    const QList<BackCalcRun> runs = {
        {QStringLiteral("gswt1"), QStringLiteral("gcsw1"), QStringLiteral("JUMTO1"), QStringLiteral("Text1")},
        {QStringLiteral("gswt2"), QStringLiteral("gcsw2"), QStringLiteral("JUMTO2"), QStringLiteral("Text2")}};
    // A typed percentage rewrites its own run only: the other run's measured mass stays.
    if (run == 1 || run == 2)
        backCalculate({runs[run - 1]}, 1, massAfter);
    else
        backCalculate(runs, 0, massAfter);
}

}  // namespace vmz::aggregate
