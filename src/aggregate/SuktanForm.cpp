#include "aggregate/SuktanForm.h"

#include "aggregate/lot_tests_calc.h"
#include "aggregate/reading_pairs.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using documents::FramedTestForm;
using shell::pv;
using store::FieldDef;

documents::FrameMember suktanMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("suktan");
    m.caption = QStringLiteral("석탄/갈탄");
    m.title = QStringLiteral("석탄 및 갈탄 시험");
    m.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 200},
                     {QStringLiteral("시험일자"), QStringLiteral("tdate"), 220}};
    m.table = suktanTableDef();
    m.reportVariables = QStringList{"kk", "pan1"};
    return m;
}

}  // namespace

store::TableDef suktanTableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    f << FieldDef::numeric("건조질량1", 8, 2) << FieldDef::numeric("건조질량2", 8, 2)
      << FieldDef::numeric("남은시료1", 6, 1) << FieldDef::numeric("남은시료2", 6, 1)
      << FieldDef::numeric("백분율1", 5, 1) << FieldDef::numeric("백분율2", 5, 1);
    return documents::testTable(QStringLiteral("suktan"), f);
}

SuktanForm::SuktanForm(store::Session &session, QWidget *parent) : FramedTestForm(suktanMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + 40 + row * 32; };
    const QRect item(x0, 0, 300, 28);
    const auto cell = [&](int column, int row) { return QRect(x0 + 304 + column * 124, y(row), 120, 28); };

    addLabel(QStringLiteral("석탄및 갈탄시험(골재에 포함된 경량편 시험)"), QRect(x0, top, 560, 28), Qt::AlignCenter);
    addLabel(QStringLiteral("측 정 내 용"), item.translated(0, y(0)), Qt::AlignCenter);
    addLabel(QStringLiteral("X1"), cell(0, 0), Qt::AlignCenter);
    addLabel(QStringLiteral("X2"), cell(1, 0), Qt::AlignCenter);
    const char *const rows[] = {"ⓐ뜬 골재의 건조중량     (g)", "ⓑ0.3mm 체에 남은 시료의 건조 중량 (g)",
                                "ⓒ경량 골재편의 백분율 (%)",  "ⓓ평  균  치",
                                "ⓔ기  준  치",                "ⓕ판      정"};
    for (int i = 0; i < 6; ++i)
        addLabel(QString::fromUtf8(rows[i]), item.translated(0, y(i + 1)));

    // The floating pieces come out of the sample: their mass is never above the retained one.
    for (int run = 1; run <= 2; ++run) {
        const ReadingPair pair{QStringLiteral("남은시료%1").arg(run), QStringLiteral("0.3mm 체에 남은 시료의 건조 중량 X%1").arg(run),
                               QStringLiteral("건조질량%1").arg(run), QStringLiteral("뜬 골재의 건조중량 X%1").arg(run)};
        place(BoxBinding::input(pair.lowerField).withMask(QStringLiteral("99999.99")).withoutSign().unmarked()
                  .checkedBy(lowerCheck(*this, pair)),
              cell(run - 1, 1));
        place(BoxBinding::input(pair.upperField).withMask(QStringLiteral("999.9")).withoutSign().unmarked()
                  .checkedBy(upperCheck(*this, pair)),
              cell(run - 1, 2));
    }
    addValueLabel(QStringLiteral("백분율1"), cell(0, 3));
    addValueLabel(QStringLiteral("백분율2"), cell(1, 3));
    const QRect wide = cell(0, 4).united(cell(1, 4));
    addValueLabel(QStringLiteral("평균치"), wide);
    addLabel(kCoalLimitText, wide.translated(0, y(5) - y(4)), Qt::AlignCenter);
    addValueLabel(QStringLiteral("판정"), wide.translated(0, y(6) - y(4)))->setAlignment(Qt::AlignCenter);

    // The reference table of sample masses takes part in no computation.
    const int refTop = y(8);
    addLabel(QStringLiteral("골재의 최대치수(㎜)"), QRect(x0, refTop, 160, 26), Qt::AlignCenter);
    addLabel(QStringLiteral("시료의최소질량(g)"), QRect(x0 + 164, refTop, 160, 26), Qt::AlignCenter);
    const char *const sizes[][2] = {{"5", "200"}, {"20", "3000"}, {"40", "5000"}, {"75", "1000"}};
    for (int i = 0; i < 4; ++i) {
        addLabel(QString::fromUtf8(sizes[i][0]), QRect(x0, refTop + 28 * (i + 1), 160, 26), Qt::AlignCenter);
        addLabel(QString::fromUtf8(sizes[i][1]), QRect(x0 + 164, refTop + 28 * (i + 1), 160, 26), Qt::AlignCenter);
    }

    // Notes beside "비     고" are bound to no field: they are not stored.
    addLabel(QStringLiteral("비     고"), QRect(x0 + 340, refTop, 80, 26));
    auto *notes = new QPlainTextEdit(body());
    notes->setObjectName(QStringLiteral("비고"));
    notes->setGeometry(x0 + 340, refTop + 28, 300, 112);

    setEntryOrder({QStringLiteral("건조질량1"), QStringLiteral("남은시료1"), QStringLiteral("건조질량2"),
                   QStringLiteral("남은시료2")});
}

void SuktanForm::compute()
{
    store::Cursor &c = table();
    const CoalResult r =
        judgeCoal(c.number(u"건조질량1"), c.number(u"남은시료1"), c.number(u"건조질량2"), c.number(u"남은시료2"));
    // Without both retained masses nothing is computed: the stored percentages are cleared
    // (0, which shows and prints blank) rather than kept from earlier masses.
    setField(u"백분율1", r.computed ? r.pct1 : 0.0);
    setField(u"백분율2", r.computed ? r.pct2 : 0.0);
    shell::PubVar &g = pv();
    g.var(QStringLiteral("kk")) = r.kk;
    g.var(QStringLiteral("pan1")) = r.verdict;
    setLabelText(QStringLiteral("백분율1"), r.pct1Text);
    setLabelText(QStringLiteral("백분율2"), r.pct2Text);
    setLabelText(QStringLiteral("평균치"), r.kk);
    setLabelText(QStringLiteral("판정"), r.verdict);
}

}  // namespace vmz::aggregate
