#include "aggregate/LosForm.h"

#include "aggregate/reading_checks.h"
#include "aggregate/reading_pairs.h"
#include "documents/document_life.h"
#include "documents/generated_values.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QEvent>
#include <QLineEdit>

#include <cmath>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using documents::FramedTestForm;
using shell::pv;
using store::FieldDef;

QString n(int i)
{
    return QString::number(i);
}
QString massField(int k)
{
    return QStringLiteral("GSWT0") + n(k);
}

// The sieves a fraction passes and is retained on, fraction 1 the finest; the table shows
// the coarsest on top, as the standard lists the classes.
const char *const kPassing[] = {"5", "10", "13", "20", "25", "40", "50", "65", "80"};
const char *const kRetained[] = {"2.5", "5", "10", "13", "20", "25", "40", "50", "65"};
// The classes that use a fraction, as its standard-mass box tells.
const char *const kFractionTips[] = {"시료등급은 C또는 D 입니다!!!",   "시료등급은 C 입니다!!!",
                                     "시료등급은 A또는 B 입니다!!!",   "시료등급은 A또는 B 입니다!!!",
                                     "시료등급은 A또는 G 입니다!!!",   "시료등급은 A또는 F, G 입니다!!!",
                                     "시료등급은 E또는 F 입니다!!!",   "시료등급은 E 입니다!!!",
                                     "시료등급은 E 입니다!!!"};

// The print value of a fraction's share, as its label 손실k shows it (k = 10: the total).
QString shareName(int k)
{
    return QStringLiteral("손실") + n(k);
}

documents::FrameMember losMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("los");
    m.caption = QStringLiteral("마모감량시험");
    m.title = QStringLiteral("굵은골재             마모 감량 시험");
    m.generatedField = QStringLiteral("gen_mask");
    m.table = losTableDef();
    m.reportVariables = QStringList{"v_G1", "v_G6", "wea10", "ggswt1", "W_10", "PAN", "printdung", "printspin", "v_G2", "v_G3",
                         "v_G4", "v_G5", "G11", "G22", "G31", "G32", "G51", "G61"};
    for (int k = 1; k <= kLosFractions + 1; ++k)
        m.reportVariables << shareName(k);
    return m;
}

}  // namespace

store::TableDef losTableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    f << FieldDef::character("DUNG", 1);
    for (int k = 1; k <= kLosFractions; ++k)
        f << FieldDef::numeric(QStringLiteral("WEA") + n(k), 6, 0) << FieldDef::numeric(QStringLiteral("W_O") + n(k), 4, 0)
          << FieldDef::numeric(massField(k), 9, 2);
    f << FieldDef::numeric("GSWT1", 9, 2) << FieldDef::numeric("GCSW1", 9, 2) << FieldDef::numeric("LOS1", 5, 1)
      << FieldDef::numeric("GIBIJU", 5, 1) << FieldDef::numeric("gen_mask", 4, 0);
    return documents::testTable(QStringLiteral("LOS"), f);
}

LosForm::LosForm(store::Session &session, QWidget *parent) : FramedTestForm(losMember(), session, parent)
{
    const int x0 = measureLeft();
    const auto y = [](int row) { return measureTop() + 64 + row * 26; };
    // Fraction k stands on row 10 - k: the coarsest on top.
    const auto rowOf = [](int k) { return kLosFractions + 1 - k; };
    const int xs[] = {x0, x0 + 60, x0 + 130, x0 + 212, x0 + 286, x0 + 380};

    addLabel(QStringLiteral("구분"), QRect(x0, measureTop(), 40, 24));
    // A class typed fills the class and generates the masses; passing through the box keeps
    // the masses there are.
    const BoxBinding dung = BoxBinding::backCalc("DUNG", [this] { classFill(); })
                                .named(QStringLiteral("Text4"))
                                .tip(QStringLiteral("사용시료 등급을 입력 하십시오!!!"));
    QLineEdit *grade = place(dung, QRect(x0 + 44, measureTop(), 40, 24));
    grade->setMaxLength(1);
    grade->setAttribute(Qt::WA_InputMethodEnabled, false);
    grade->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);

    addLabel(QStringLiteral("체구분 (㎜)"), QRect(xs[0], y(0) - 26, 124, 24), Qt::AlignCenter);
    addLabel(QStringLiteral("통과체"), QRect(xs[0], y(0), 56, 24), Qt::AlignCenter);
    addLabel(QStringLiteral("남는체"), QRect(xs[1], y(0), 56, 24), Qt::AlignCenter);
    addLabel(QStringLiteral("시료의질량\n기준 (g)"), QRect(xs[2], y(0) - 26, 150, 50), Qt::AlignCenter);
    addLabel(QStringLiteral("각 군의\n질량비(%)"), QRect(xs[4], y(0) - 26, 90, 50), Qt::AlignCenter);
    addLabel(QStringLiteral("시험전\n질량"), QRect(xs[5], y(0) - 26, 90, 50), Qt::AlignCenter);
    for (int k = 1; k <= kLosFractions; ++k) {
        const int row = y(rowOf(k));
        addLabel(QString::fromUtf8(kPassing[k - 1]), QRect(xs[0], row, 56, 24), Qt::AlignCenter);
        addLabel(QString::fromUtf8(kRetained[k - 1]), QRect(xs[1], row, 56, 24), Qt::AlignCenter);
        place(BoxBinding::input(QStringLiteral("WEA") + n(k)).named(QStringLiteral("시료무게") + n(k))
                  .withMask(QStringLiteral("99999"))
                  .withoutSign()
                  .blankWhenZero()
                  .tip(QString::fromUtf8(kFractionTips[k - 1]))
                  .clicked([this, k] { boxFill(k); }),  // the click that puts the cursor there
              QRect(xs[2], row, 64, 24));
        addLabel(QStringLiteral("±"), QRect(xs[2] + 66, row, 14, 24), Qt::AlignCenter);
        place(BoxBinding::input(QStringLiteral("W_O") + n(k)).named(QStringLiteral("O") + n(k))
                  .withMask(QStringLiteral("999")).withoutSign().blankWhenZero(),
              QRect(xs[3], row, 60, 24));
        addValueLabel(shareName(k), QRect(xs[4], row, 80, 24));
        place(BoxBinding::input(massField(k)).whenTyped([this, k] { massTyped(k); })
                  .named(QStringLiteral("전무게") + n(k))
                  .withMask(QStringLiteral("999999.99"))
                  .withoutSign()
                  .checkedBy([this, k](const QString &typed) { return afterAboveBefore(k, text::leadingNumber(typed)); }),
              QRect(xs[5], row, 80, 24));
    }
    const int total = y(kLosFractions + 1);
    addLabel(QStringLiteral("합     계"), QRect(xs[0], total, 116, 24), Qt::AlignCenter);
    addValueLabel(QStringLiteral("시료무게"), QRect(xs[2], total, 64, 24));
    addValueLabel(QStringLiteral("Label50"), QRect(xs[3], total, 60, 24));
    addValueLabel(shareName(kLosFractions + 1), QRect(xs[4], total, 80, 24));
    addValueLabel(QStringLiteral("시험전무게"), QRect(xs[5], total, 80, 24));

    const int right = x0 + 500;
    addLabel(QStringLiteral("시험후1.7 ㎜\n 체 남은질량"), QRect(right, y(1), 110, 44));
    place(BoxBinding::input("GCSW1").named(QStringLiteral("후무게10"))
              .withMask(QStringLiteral("999999.99")).withoutSign().tip(kBackCalcTip)
              .checkedBy([this](const QString &typed) { return afterAboveBefore(0, text::leadingNumber(typed)); }),
          QRect(right + 114, y(1) + 10, 90, 24));
    addLabel(QStringLiteral("마모\n감량\n(%)"), QRect(right, y(3), 110, 66));
    // No loss without the mass after the test: blank, not 0.0.
    place(BoxBinding::backCalc("LOS1", [this] { ctrla(); }).named(QStringLiteral("Text1"))
              .withMask(QStringLiteral("999.9")).withoutSign().tip(kBackCalcTip).withDecimals(1)
              .blankWhenZeroUnless([this] { return table().onRow() && table().number(u"GCSW1") > 0; }),
          QRect(right + 114, y(3) + 20, 90, 24));
    addLabel(QStringLiteral("기 준"), QRect(right, y(6), 110, 24));
    place(BoxBinding::input("GIBIJU").named(QStringLiteral("Text2")).withMask(QStringLiteral("999.9")).withoutSign()
              .blankWhenZero().limitedBy(documents::LimitRule::percentage()),
          QRect(right + 114, y(6), 90, 24));
    addLabel(QStringLiteral("판정\n합부"), QRect(right, y(7) + 6, 110, 44));
    place(BoxBinding::result({}).named(QStringLiteral("Text3")), QRect(right + 114, y(7) + 16, 90, 24));

    QStringList order{QStringLiteral("Text4")};
    for (int k = kLosFractions; k >= 1; --k)
        order << QStringLiteral("전무게") + n(k);
    order << QStringLiteral("후무게10") << QStringLiteral("Text1") << QStringLiteral("Text2");
    setEntryOrder(order);
    ui::setFormMethod(this, QStringLiteral("ctrla"), [this] { ctrla(); });
}

LosFractions LosForm::storedFractions()
{
    store::Cursor &c = table();
    LosFractions f{};
    for (int k = 1; k <= kLosFractions; ++k)
        f[size_t(k - 1)] = {c.number(QStringLiteral("WEA") + n(k)), c.number(QStringLiteral("W_O") + n(k))};
    return f;
}

void LosForm::compute()
{
    store::Cursor &c = table();
    LosRecord record;
    record.dung = c.text(u"DUNG");
    record.fractions = storedFractions();
    for (int k = 1; k <= kLosFractions; ++k)
        record.before[size_t(k - 1)] = c.number(massField(k));
    record.after = c.number(u"GCSW1");
    record.limit = c.number(u"GIBIJU");
    record.agg = c.text(u"agg");
    const LosResult r = judgeLos(record);
    // A sample outside its class's masses is tested all the same; the user is told which.
    QStringList outside;
    for (const int k : r.outside)
        outside << QStringLiteral("%1~%2 ㎜ %3 g (%4 ± %5 g)")
                       .arg(QString::fromUtf8(kPassing[k]), QString::fromUtf8(kRetained[k]),
                            text::plainNumber(record.before[size_t(k)]),
                            text::plainNumber(record.fractions[size_t(k)].standard),
                            text::plainNumber(record.fractions[size_t(k)].tolerance));
    if (r.totalOutside)
        outside << QStringLiteral("합계 %1 g (%2 ± %3 g)")
                       .arg(text::plainNumber(r.ggswt1), text::plainNumber(r.wea10), text::plainNumber(r.W_10));
    if (!outside.isEmpty())
        shell::statusNotice(QStringLiteral("시험전 질량이 시료등급의 질량 범위 밖입니다: ") +
                            outside.join(QStringLiteral(", ")));

    // Totals of nothing (no class, no masses) and a loss not judged show and print blank.
    const auto given = [](double total, const QVariant &shown) { return total > 0 ? shown : QVariant(QString()); };
    shell::PubVar &g = pv();
    g.var(QStringLiteral("v_G1")) = r.judged ? QVariant(r.v_G1) : QVariant(QString());
    g.var(QStringLiteral("v_G6")) = r.v_G6;
    g.var(QStringLiteral("wea10")) = given(r.wea10, r.wea10);
    g.var(QStringLiteral("ggswt1")) = given(r.ggswt1, r.ggswt1);
    g.var(QStringLiteral("W_10")) = given(r.W_10, r.W_10);
    g.var(QStringLiteral("PAN")) = r.verdict;
    g.var(QStringLiteral("printdung")) = r.printdung;
    g.var(QStringLiteral("printspin")) = r.printspin;
    // A document without before-test masses has no loss: the summary must not read an
    // earlier one from the document it was copied from.
    setField(u"GSWT1", r.ggswt1 > 0 ? r.ggswt1 : 0.0);
    setField(u"LOS1", r.v_G1);

    showText(QStringLiteral("Text3"), r.verdict);
    for (int k = 1; k <= kLosFractions; ++k) {
        setLabelText(shareName(k), r.shares[size_t(k - 1)]);
        g.var(shareName(k)) = r.shares[size_t(k - 1)];
    }
    setLabelText(shareName(kLosFractions + 1), r.share10);
    g.var(shareName(kLosFractions + 1)) = r.share10;
    setLabelText(QStringLiteral("시료무게"), given(r.wea10, r.totalMassText).toString());
    setLabelText(QStringLiteral("Label50"), given(r.W_10, r.totalToleranceText).toString());
    setLabelText(QStringLiteral("시험전무게"), given(r.ggswt1, r.beforeText).toString());

    const int mask = int(c.number(u"gen_mask"));
    for (int k = 1; k <= kLosFractions; ++k)
        markGenerated(QStringLiteral("전무게") + n(k), (mask >> (k - 1)) & 1);
}

void LosForm::clearResults()
{
    FramedTestForm::clearResults();
    for (int k = 1; k <= kLosFractions; ++k)
        markGenerated(QStringLiteral("전무게") + n(k), false);
}

void LosForm::fillAndGenerate(const LosFractions &fractions)
{
    session().select(documents::kWorkSlot);
    if (table().onRow()) {
        const LosMasses masses = generateLosMasses(fractions, documents::uniformSource());
        int mask = 0;
        for (int k = 1; k <= kLosFractions; ++k) {
            const LosFraction &f = fractions[size_t(k - 1)];
            setField(QStringLiteral("WEA") + n(k), f.standard);
            setField(QStringLiteral("W_O") + n(k), f.tolerance);
            setField(massField(k), masses[size_t(k - 1)]);
            if (masses[size_t(k - 1)] != 0)
                mask |= 1 << (k - 1);
        }
        setField(u"gen_mask", mask);
    }
    화면계산표시();
}

void LosForm::classFill()
{
    fillAndGenerate(losClassFill(table().onRow() ? table().text(u"DUNG") : QString()));
}

void LosForm::boxFill(int box)
{
    if (!table().onRow())
        return;
    // A fraction that holds its class's standard mass and tolerance keeps its masses: a
    // click that only puts the cursor there regenerates nothing.
    const LosFractions stored = storedFractions();
    const LosFraction own = stored[size_t(box - 1)];
    const LosFraction classEntry = losClassFill(table().text(u"DUNG"))[size_t(box - 1)];
    if (own.standard == classEntry.standard && own.tolerance == classEntry.tolerance)
        return;
    fillAndGenerate(losBoxFill(table().text(u"DUNG"), box, stored));
}

QString LosForm::afterAboveBefore(int fraction, double typed)
{
    store::Cursor &c = table();
    if (!c.onRow())
        return {};
    double before = 0;
    for (int k = 1; k <= kLosFractions; ++k)
        before += k == fraction ? typed : c.number(massField(k));
    const double after = fraction == 0 ? typed : c.number(u"GCSW1");
    if (!contradicts(before, after))
        return {};
    return contradictionText(QStringLiteral("시험후 1.7 ㎜체 남은질량"), after, QStringLiteral("시험전 질량 합계"), before,
                             2, QStringLiteral("g"));
}

void LosForm::massTyped(int fraction)
{
    // A typed mass is measured: its fraction no longer counts as generated.
    store::Cursor &c = table();
    if (c.onRow())
        setField(u"gen_mask", int(c.number(u"gen_mask")) & ~(1 << (fraction - 1)));
    화면계산표시();
}

void LosForm::ctrla()
{
    session().select(documents::kWorkSlot);
    store::Cursor &c = table();
    if (c.onRow()) {
        LosMasses before{};
        for (int k = 1; k <= kLosFractions; ++k)
            before[size_t(k - 1)] = c.number(massField(k));
        const double after = losAfterMass(before, c.number(u"LOS1"));
        if (std::isfinite(after) && after >= 0)
            setField(u"GCSW1", after);
        else
            refuseBackCalc();
    }
    화면계산표시();
}

}  // namespace vmz::aggregate
