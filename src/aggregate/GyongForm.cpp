#include "aggregate/GyongForm.h"

#include "aggregate/lot_tests_calc.h"
#include "aggregate/reading_pairs.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLineEdit>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using documents::FramedTestForm;
using shell::pv;
using store::FieldDef;

documents::FrameMember gyongMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("gyong");
    m.caption = QStringLiteral("경량편시험");
    m.title = QStringLiteral("굵은골재 경량편시험 ");
    m.table = gyongTableDef();
    m.reportVariables = QStringList{"kk", "백분율1", "백분율2"};
    return m;
}

}  // namespace

store::TableDef gyongTableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    f << FieldDef::character("chae", 40) << FieldDef::numeric("gswt1", 6, 1) << FieldDef::numeric("gswt2", 6, 1)
      << FieldDef::numeric("dswt1", 5, 0) << FieldDef::numeric("dswt2", 5, 0) << FieldDef::numeric("gCsw1", 7, 2)
      << FieldDef::numeric("gCsw2", 14, 8) << FieldDef::numeric("gibiju", 4, 1);
    return documents::testTable(QStringLiteral("gyong"), f);
}

GyongForm::GyongForm(store::Session &session, QWidget *parent) : FramedTestForm(gyongMember(), session, parent)
{
    // The origin of the aggregate is a header field of this form only.
    addLabel(QStringLiteral("산  지"), QRect(measureLeft(), 8 + 5 * 28, 70, 24));
    place(BoxBinding::input("chae").named(QStringLiteral("생산공장")), QRect(measureLeft() + 74, 8 + 5 * 28, 250, 24));

    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + 30 + row * 30; };
    const QRect item(x0, 0, 290, 24);
    const auto cell = [&](int column, int row) { return QRect(x0 + 294 + column * 100, y(row), 96, 24); };

    addLabel(QStringLiteral("항          목"), item.translated(0, y(0)), Qt::AlignCenter);
    addLabel(QStringLiteral("측    정    치"), cell(0, 0).united(cell(1, 0)).translated(0, -26), Qt::AlignCenter);
    addLabel(QStringLiteral("X 1"), cell(0, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("X 2"), cell(1, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("평균"), cell(2, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("뜬골재의  건조 질량(g)        : W1"), item.translated(0, y(1)));
    addLabel(QStringLiteral("5mm체에 남은시료의 건조질량(g): W3"), item.translated(0, y(2)));
    addLabel(QStringLiteral("경량 골재편의 백분율(굵은골재) (%)"), item.translated(0, y(3)));

    // The floating pieces come out of the sample: their mass is never above the retained one.
    for (int run = 1; run <= 2; ++run) {
        const ReadingPair pair{QStringLiteral("dswt%1").arg(run), QStringLiteral("5mm체에 남은시료의 건조질량 X%1").arg(run),
                               QStringLiteral("gswt%1").arg(run), QStringLiteral("뜬골재의 건조 질량 X%1").arg(run)};
        place(BoxBinding::input(pair.lowerField).named(QStringLiteral("건조질량%1").arg(run))
                  .withMask(QStringLiteral("999.9")).withoutSign().checkedBy(lowerCheck(*this, pair)),
              cell(run - 1, 1));
        place(BoxBinding::input(pair.upperField).named(run == 1 ? QStringLiteral("남은시료1") : QStringLiteral("Embossedfield1"))
                  .withMask(QStringLiteral("9999")).withoutSign().checkedBy(upperCheck(*this, pair)),
              cell(run - 1, 2));
    }
    // The percentages accept typing, which the recompute replaces; a run without W3 shows
    // no percentage, so these boxes are filled by the form rather than from the field.
    place(BoxBinding::input({}).named(QStringLiteral("백분율1"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(0, 3));
    place(BoxBinding::input({}).named(QStringLiteral("백분율2"))
              .withMask(QStringLiteral("999.99")).withoutSign(), cell(1, 3));
    addValueLabel(QStringLiteral("평균"), cell(2, 3));

    addLabel(QStringLiteral("비고"), item.translated(0, y(5)));
    // A remark left blank shows and prints blank, not 0.0.
    place(BoxBinding::input("gibiju").named(QStringLiteral("비고"))
              .withMask(QStringLiteral("9.9")).withoutSign().blankWhenZero(), cell(0, 5));

    setEntryOrder({QStringLiteral("건조질량1"), QStringLiteral("건조질량2"), QStringLiteral("남은시료1"),
                   QStringLiteral("Embossedfield1"), QStringLiteral("백분율1"), QStringLiteral("백분율2"),
                   QStringLiteral("비고")});
}

void GyongForm::compute()
{
    store::Cursor &c = table();
    const LightweightResult r =
        computeLightweight(c.number(u"gswt1"), c.number(u"dswt1"), c.number(u"gswt2"), c.number(u"dswt2"));
    setField(u"gCsw1", r.L1);
    setField(u"gCsw2", r.L2);
    // The certificate prints the percentages as the boxes show them: nothing for a run not done.
    const QString percent1 = r.has1 ? text::fixedNumber(r.L1, 6, 2).trimmed() : QString();
    const QString percent2 = r.has2 ? text::fixedNumber(r.L2, 6, 2).trimmed() : QString();
    shell::PubVar &g = pv();
    g.var(QStringLiteral("kk")) = r.kk;
    g.var(QStringLiteral("백분율1")) = percent1;
    g.var(QStringLiteral("백분율2")) = percent2;
    showText(QStringLiteral("백분율1"), percent1);
    showText(QStringLiteral("백분율2"), percent2);
    setLabelText(QStringLiteral("평균"), r.kk);
}

}  // namespace vmz::aggregate
