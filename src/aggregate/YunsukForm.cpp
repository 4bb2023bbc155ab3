#include "aggregate/YunsukForm.h"

#include "aggregate/reading_pairs.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace vmz::aggregate {
namespace {

using documents::BoxBinding;
using documents::FramedTestForm;
using shell::pv;
using store::FieldDef;

// The numbers in the field names are fixed names, not the sieve sizes of fractions 3 to 5.
const char *const kSuffix[] = {"40", "25", "19", "10", "4"};
const char *const kPassing[] = {"65 ㎜", "40 ㎜", "25 ㎜", "20 ㎜", "15 ㎜"};
const char *const kRetained[] = {"40 ㎜", "25 ㎜", "20 ㎜", "15 ㎜", "10 ㎜"};

QString n(int i)
{
    return QString::number(i);
}

// Field prefixes of a run: before, tested, soft.
struct RunFields {
    const char *before, *tested, *soft, *result;
};
const RunFields kRuns[] = {{"n", "nn", "w", "YUNSUK"}, {"c", "cc", "l", "YUNSUK1"}};

QString field(const char *prefix, int fraction)
{
    return QString::fromUtf8(prefix) + QString::fromUtf8(kSuffix[fraction]);
}

// The print names of run 1 ("T1", "A1", ...) and run 2 ("T11", "A11", ...).
struct PrintNames {
    QString T, TOT_WT, F, PF, tt, verdictLabel, made;
    QString share(int k) const { return QStringLiteral("A") + n(base + k); }
    QString soft(int k) const { return QStringLiteral("B") + n(base + k); }
    QString ratio(int k) const { return QStringLiteral("v_G") + n(base + k); }
    QString contribution(int k) const { return QStringLiteral("h") + n(base + k); }
    int base;  // 1 or 11: the number of fraction 1
};
PrintNames printNames(int run)
{
    if (run == 0)
        return {QStringLiteral("T1"), QStringLiteral("TOT_WT"), QStringLiteral("F"), QStringLiteral("PF"),
                QStringLiteral("tt1"), QStringLiteral("판정"), QStringLiteral("시험실시"), 1};
    return {QStringLiteral("T11"), QStringLiteral("TOT_WT1"), QStringLiteral("F1"), QStringLiteral("PF1"),
            QStringLiteral("tt11"), QStringLiteral("판정1"), QStringLiteral("시험실시1"), 11};
}

QStringList reportVariables()
{
    QStringList names;
    for (int run = 0; run < 2; ++run) {
        const PrintNames p = printNames(run);
        names << p.T << p.TOT_WT << p.F << p.PF << p.tt << p.made;
        for (int k = 0; k < kSoftFractions; ++k)
            names << p.share(k) << p.soft(k) << p.ratio(k) << p.contribution(k);
    }
    return names;
}

documents::FrameMember yunsukMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("yunsuk");
    m.caption = QStringLiteral("골재연석량");
    m.title = QStringLiteral("골재 연석량 시험");
    m.gridWidth3 = 130;
    m.gridWidth4 = 140;
    m.table = yunsukTableDef();
    m.reportVariables = reportVariables();
    return m;
}

QString oneDecimal(double v)
{
    return text::fixedNumber(v, 7, 1).trimmed();
}

}  // namespace

store::TableDef yunsukTableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    for (const RunFields &run : kRuns)
        for (const char *prefix : {run.before, run.tested, run.soft})
            for (int k = 0; k < kSoftFractions; ++k)
                f << FieldDef::numeric(field(prefix, k), 6, 1);
    f << FieldDef::numeric("gijun", 6, 1) << FieldDef::numeric("YUNSUK", 5, 1) << FieldDef::numeric("YUNSUK1", 5, 1);
    return documents::testTable(QStringLiteral("YUNSUK"), f);
}

YunsukForm::YunsukForm(store::Session &session, QWidget *parent) : FramedTestForm(yunsukMember(), session, parent)
{
    const int x0 = measureLeft();
    const int captionWidth = 170;
    const auto col = [&](int c) { return x0 + captionWidth + 4 + c * 76; };  // 0-4 fractions, 5 sums, 6 results
    const auto cellAt = [&](int c, int y) { return QRect(col(c), y, 72, 24); };
    const QString backTip = kBackCalcTip;
    const QString ratio = QStringLiteral("99999.99");
    QStringList order;

    for (int run = 0; run < 2; ++run) {
        const int top = measureTop() + run * 234;
        const auto y = [top](int row) { return top + row * 26; };
        const PrintNames p = printNames(run);
        const RunFields &fields = kRuns[run];

        // Run 2 stands below run 1 under the same captions.
        addLabel(QStringLiteral("항       목"), QRect(x0, y(0), captionWidth - 54, 50), Qt::AlignCenter);
        addLabel(QStringLiteral("통과체"), QRect(col(0) - 50, y(0), 46, 24));
        addLabel(QStringLiteral("잔류체"), QRect(col(0) - 50, y(1), 46, 24));
        for (int k = 0; k < kSoftFractions; ++k) {
            addLabel(QString::fromUtf8(kPassing[k]), cellAt(k, y(0)), Qt::AlignCenter);
            addLabel(QString::fromUtf8(kRetained[k]), cellAt(k, y(1)), Qt::AlignCenter);
        }
        addLabel(QStringLiteral("합 계"), QRect(col(5), y(0), 72, 50), Qt::AlignCenter);
        const char *const rows[] = {"시험전 각무더기질량(g)", "각무더기질량 백분율(%)", "시험한 각무더기질량(g)",
                                    "시험후 연석질량    (g)", "각무더기의 연석률  (%)", "각골재에대한 연석률(%)"};
        for (int i = 0; i < 6; ++i)
            addLabel(QString::fromUtf8(rows[i]), QRect(x0, y(i + 2), captionWidth, 24));

        const char *const inputs[] = {fields.before, fields.tested, fields.soft};
        const int inputRows[] = {2, 4, 5};
        // A tested portion is never more than its fraction, its soft stones never more than
        // the portion: a value that would be is refused, naming both boxes.
        for (int k = 0; k < kSoftFractions; ++k) {
            const QString sieve = QString::fromUtf8(kPassing[k]).remove(QLatin1Char(' '));
            const ReadingPair portion{field(fields.before, k), QStringLiteral("시험전 각무더기질량 %1").arg(sieve),
                                      field(fields.tested, k), QStringLiteral("시험한 각무더기질량 %1").arg(sieve)};
            const ReadingPair stones{field(fields.tested, k), portion.lowerCaption, field(fields.soft, k),
                                     QStringLiteral("시험후 연석질량 %1").arg(sieve)};
            const ReadingCheck checks[] = {upperCheck(*this, portion),
                                           documents::allChecks({lowerCheck(*this, portion), upperCheck(*this, stones)}),
                                           lowerCheck(*this, stones)};
            for (int i = 0; i < 3; ++i)
                place(BoxBinding::input(field(inputs[i], k)).withMask(QStringLiteral("9999.9")).withoutSign()
                          .checkedBy(checks[i]),
                      cellAt(k, y(inputRows[i])));
        }
        // The shares, the contributions and the sums only show what the recompute found: typing
        // there rewrites no mass. A ratio typed rewrites its own fraction's soft-stone mass.
        for (int k = 0; k < kSoftFractions; ++k) {
            place(BoxBinding::result({}).named(p.share(k)), cellAt(k, y(3)));
            place(BoxBinding::backCalc({}, [this, run, k] { ctrla(run, k); }).named(p.ratio(k)).withMask(ratio)
                      .withoutSign().tip(backTip),
                  cellAt(k, y(6)));
            place(BoxBinding::result({}).named(p.contribution(k)), cellAt(k, y(7)));
        }
        place(BoxBinding::result({}).named(p.T), cellAt(5, y(2)));
        place(BoxBinding::result({}).named(p.TOT_WT), cellAt(5, y(3)));
        place(BoxBinding::result({}).named(p.tt), cellAt(5, y(4)));

        addLabel(QStringLiteral("결과%"), cellAt(6, y(2)), Qt::AlignCenter);
        place(BoxBinding::backCalc(QString::fromUtf8(fields.result), [this, run] { ctrla1(run); })
                  .named(QString::fromUtf8(fields.result))
                  .withMask(ratio)
                  .withoutSign()
                  .blankWhenZeroUnless([this, run] { return table().onRow() && computeSoftStone(storedRun(run), 0).made; }),
              cellAt(6, y(3)));
        addLabel(QStringLiteral("판 정"), cellAt(6, y(4)), Qt::AlignCenter);
        addValueLabel(p.verdictLabel, cellAt(6, y(5)), [this] { 화면계산표시(); })->setAlignment(Qt::AlignCenter);

        for (const char *prefix : inputs)
            for (int k = 0; k < kSoftFractions; ++k)
                order << field(prefix, k);
    }
    const int limitRow = measureTop() + 2 * 234 - 10;
    addLabel(QStringLiteral("기준%"), QRect(col(5) - 50, limitRow, 46, 24));
    place(BoxBinding::input("gijun").blankWhenZero().withMask(QStringLiteral("9999.9")).withoutSign()
              .limitedBy(documents::LimitRule::percentage()),
          cellAt(5, limitRow));
    order << QStringLiteral("gijun");

    setEntryOrder(order);
    ui::setFormMethod(this, QStringLiteral("ctrla"), [this] { ctrla(); });
    ui::setFormMethod(this, QStringLiteral("ctrla1"), [this] { ctrla1(); });
}

SoftStoneRun YunsukForm::storedRun(int run)
{
    store::Cursor &c = table();
    SoftStoneRun r;
    for (int k = 0; k < kSoftFractions; ++k) {
        r.before[size_t(k)] = c.number(field(kRuns[run].before, k));
        r.tested[size_t(k)] = c.number(field(kRuns[run].tested, k));
        r.soft[size_t(k)] = c.number(field(kRuns[run].soft, k));
    }
    return r;
}

void YunsukForm::compute()
{
    const double limit = table().number(u"gijun");
    shell::PubVar &g = pv();
    for (int run = 0; run < 2; ++run) {
        const SoftStoneResult r = computeSoftStone(storedRun(run), limit);
        const PrintNames p = printNames(run);
        setField(QString::fromUtf8(kRuns[run].result), r.F);
        // A run not made shows and prints no table: its sums are blank, not 0.0.
        const auto sum = [&r](double v) { return r.made ? QVariant(v) : QVariant(QString()); };
        g.var(p.T) = sum(r.T);
        g.var(p.TOT_WT) = sum(r.shareSum);
        g.var(p.tt) = sum(r.TT);
        g.var(p.F) = r.FText;
        g.var(p.PF) = r.verdict;
        g.var(p.made) = r.made ? QStringLiteral("1") : QString();
        showText(p.T, r.made ? oneDecimal(r.T) : QString());
        showText(p.TOT_WT, r.made ? oneDecimal(r.shareSum) : QString());
        showText(p.tt, r.made ? oneDecimal(r.TT) : QString());
        for (int k = 0; k < kSoftFractions; ++k) {
            const size_t i = size_t(k);
            g.var(p.share(k)) = r.shareText[i];
            g.var(p.soft(k)) = r.softText[i];
            g.var(p.ratio(k)) = r.ratioText[i];
            g.var(p.contribution(k)) = r.contribText[i];
            showText(p.share(k), r.shareText[i].trimmed());
            showText(p.ratio(k), r.ratioText[i].trimmed());
            showText(p.contribution(k), r.contribText[i].trimmed());
        }
        setLabelText(p.verdictLabel, r.verdict);
    }
}

void YunsukForm::ctrla(int run, int fraction)
{
    session().select(documents::kWorkSlot);
    if (table().onRow()) {
        std::array<SoftFive, 2> soft{storedRun(0).soft, storedRun(1).soft};
        for (int r = 0; r < 2; ++r) {
            if (run >= 0 && r != run)
                continue;
            SoftFive shown{};
            for (int k = 0; k < kSoftFractions; ++k) {
                const QLineEdit *e = edit(printNames(r).ratio(k));
                shown[size_t(k)] = e ? text::leadingNumber(e->text()) : 0.0;
            }
            const SoftFive derived = softFromRatios(storedRun(r), shown);
            // A typed ratio rewrites its own fraction: the others keep their weighed masses.
            for (int k = 0; k < kSoftFractions; ++k)
                if (fraction < 0 || k == fraction)
                    soft[size_t(r)][size_t(k)] = derived[size_t(k)];
        }
        writeSoft(soft);
    }
    화면계산표시();
}

void YunsukForm::ctrla1(int run)
{
    session().select(documents::kWorkSlot);
    if (table().onRow()) {
        std::array<SoftFive, 2> soft{storedRun(0).soft, storedRun(1).soft};
        for (int r = 0; r < 2; ++r)
            if (run < 0 || r == run)
                soft[size_t(r)] = softFromResult(storedRun(r), table().number(QString::fromUtf8(kRuns[r].result)));
        writeSoft(soft);
    }
    화면계산표시();
}

void YunsukForm::writeSoft(const std::array<SoftFive, 2> &soft)
{
    for (const SoftFive &run : soft)
        for (double mass : run)
            if (!std::isfinite(mass) || mass < 0) {
                documents::documentPrompter().inform(
                    this, QStringLiteral("역산"),
                    QStringLiteral("연석 질량이 0보다 작아지는 값이라 질량을 바꾸지 않았습니다."));
                return;
            }
    for (int run = 0; run < 2; ++run)
        for (int k = 0; k < kSoftFractions; ++k)
            setField(field(kRuns[run].soft, k), soft[size_t(run)][size_t(k)]);
}

}  // namespace vmz::aggregate
