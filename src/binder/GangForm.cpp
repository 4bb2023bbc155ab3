#include "binder/GangForm.h"

#include "documents/field_box.h"
#include "binder/gang_calc.h"
#include "documents/document_life.h"
#include "documents/reading_checks.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::binder {
namespace {

using documents::BoxBinding;
using store::FieldDef;

const QString kAlias = QStringLiteral("F기준치");

QString u8(const char *s) { return QString::fromUtf8(s); }

documents::FrameMember gangMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("gang");
    m.caption = QStringLiteral("강열감량시험");
    m.title = QStringLiteral("플라이애시 수분 및 강열감량 시험");
    m.table = gangTableDef();
    m.reportVariables = {"GGI1", "GGI2", "GGHWEI1", "GGHWEI2", "GGHWEI3", "ggang1", "v_pan2", u8("v_기준2")};
    m.gridWidth3 = 120;
    m.gridWidth4 = 100;
    useDeliveryHeader(m);
    m.limitEditor = QStringLiteral("혼화재기준치");
    m.limitTable = QStringLiteral("플라이애시기준치");
    return m;
}

BoxBinding display(const QString &name)
{
    BoxBinding b;
    b.objectName = name;
    b.kind = documents::BoxKind::Result;
    return b;
}

// The masses as the user knows their boxes: row and ignition.
documents::OrderedReading before(int n)
{
    return {QStringLiteral("GWEI%1").arg(n), QStringLiteral("강열 전 시료의 질량 (E) %1회").arg(n), {}};
}
documents::OrderedReading after(int n)
{
    return {QStringLiteral("BWEI%1").arg(n), QStringLiteral("강열 후 시료의 질량 (F) %1회").arg(n), {}};
}

}  // namespace

store::TableDef gangTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    for (const char *name : {"GWEI1", "GWEI2", "GWEI3", "BWEI1", "BWEI2", "BWEI3", "WEI1", "CWEI1", "HWEI1"})
        f << FieldDef::numeric(u8(name), 10, 4);
    f << FieldDef::numeric("GHWEI1", 10, 4) << FieldDef::numeric("GANG1", 6, 1) << FieldDef::character("pan2", 6)
      << FieldDef::numeric("SUB1", 6, 2) << FieldDef::numeric("GI1", 10, 2) << FieldDef::numeric("GI2", 10, 2);
    return documents::testTable(QStringLiteral("gang"), f);
}

GangForm::GangForm(store::Session &session, QWidget *parent) : BinderForm(gangMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + row * 28; };
    const auto cell = [&](int column, int row) { return QRect(x0 + 224 + column * 94, y(row), 90, 24); };

    kinds_ = addKindList(QStringLiteral("시료종류"), QStringLiteral("시료종류"), kAlias, QStringLiteral("agg"));

    addLabel(QStringLiteral("시 험 결 과 치"), QRect(x0, y(0), 700, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("1. 강 열 감 량 시 험"), QRect(x0, y(1), 300, 22));
    addLabel(QStringLiteral("항           목"), QRect(x0, y(2), 220, 22), Qt::AlignCenter);
    const char *const heads[] = {"측정치1", "측정치2", "측정치3", "기준치", "판  정"};
    for (int i = 0; i < 5; ++i)
        addLabel(u8(heads[i]), cell(i, 2), Qt::AlignCenter);
    const char *const rows[] = {"  강열 전 시료의 질량 (E)", "  강열 후 시료의 질량 (F)", "  강열 후 질량 차 (G) (E-F)",
                                "  강 열 감 량 (H) ( G/E X 100 )"};
    for (int i = 0; i < 4; ++i)
        addLabel(u8(rows[i]), QRect(x0, y(3 + i), 220, 24));
    for (int n = 1; n <= 3; ++n) {
        // An ignition only loses mass; the mass carried into the next ignition starts it, so
        // it may not lie below what that ignition left either.
        const documents::OrderedPair pair = documents::orderedPair(*this, after(n), before(n));
        place(BoxBinding::input(before(n).field)
                  .named(QStringLiteral("강열무게%1").arg(n))
                  .tip(before(n).name)
                  .withoutSign()
                  .blankWhenZero()  // a mass of 0 was not weighed: blank, as the print leaves it
                  .checkedBy(pair.high),
              cell(n - 1, 3));
        BoxBinding afterBox = BoxBinding::input(after(n).field)
                                  .named(QStringLiteral("방랭무게%1").arg(n))
                                  .tip(after(n).name)
                                  .withoutSign()
                                  .blankWhenZero()
                                  .checkedBy(pair.low);
        if (n < 3) {
            // An input box runs its own step only when typed into.
            afterBox.trigger = [this, n] { carryOver(n); };
            afterBox.checkedBy(documents::allChecks(
                {pair.low, documents::orderCheck(*this, after(n), after(n + 1), false)}));
        }
        place(afterBox, cell(n - 1, 4));
        place(display(QStringLiteral("질량차%1").arg(n)), cell(n - 1, 5));
    }
    place(display(QStringLiteral("강열감량")), cell(0, 6));
    addLimitBox(QStringLiteral("기준2"), kAlias, QStringLiteral("강열감량"), cell(3, 6).adjusted(0, 0, -40, 0));
    addLabel(QStringLiteral("이하"), QRect(cell(3, 6).x() + 52, y(6), 38, 24), Qt::AlignCenter);
    addValueLabel(QStringLiteral("판정2"), cell(4, 6))->setAlignment(Qt::AlignCenter);
}

void GangForm::carryOver(int n)
{
    store::Cursor &c = table();
    if (c.onRow())
        documents::setIfChanged(c, before(n + 1).field, c.number(after(n).field));
    화면계산표시();
}

void GangForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    // No stale results: a failing step leaves the verdict empty, never another document's.
    g.var(QStringLiteral("v_pan2")) = QString();
    setLabelText(QStringLiteral("판정2"), QString());

    g.var(QStringLiteral("GGI1")) = c.number(u"GI1");
    g.var(QStringLiteral("GGI2")) = c.number(u"GI2");
    GangMasses m;
    for (int i = 0; i < 3; ++i) {
        m.before[size_t(i)] = c.number(before(i + 1).field);
        m.after[size_t(i)] = c.number(after(i + 1).field);
    }
    m.wei = c.number(u"WEI1");
    m.cwei = c.number(u"CWEI1");
    const QString kind = c.text(u"agg");
    kinds_->show(kind);
    const documents::LimitRow row(session(), kAlias, kind);
    const Limit limit = limitOf(row, u"강열감량");
    g.var(u8("v_기준2")) = printedLimit(limit);
    const GangResult r = judgeGang(m, limit);

    setField(u"HWEI1", r.moistureLost);
    setField(u"SUB1", r.moisture);
    setField(u"GHWEI1", r.lost[0]);
    setField(u"GANG1", r.loss);
    setField(u"pan2", r.verdict);
    for (int i = 0; i < 3; ++i) {
        g.var(QStringLiteral("GGHWEI%1").arg(i + 1)) =
            r.weighed[size_t(i)] ? QVariant(r.lost[size_t(i)]) : QVariant(QString());
        showText(QStringLiteral("질량차%1").arg(i + 1),
                 r.weighed[size_t(i)] ? text::fixedNumber(r.lost[size_t(i)], 5, 1).trimmed() : QString());
    }
    showText(QStringLiteral("강열감량"), r.lossMeasured ? text::fixedNumber(r.loss, 5, 1).trimmed() : QString());
    g.var(QStringLiteral("ggang1")) = r.lossMeasured ? QVariant(r.loss) : QVariant(QString());
    g.var(QStringLiteral("v_pan2")) = r.verdict;
    setLabelText(QStringLiteral("판정2"), r.verdict);
}

}  // namespace vmz::binder
