#include "moisture/Jno4Form.h"

#include "documents/document_prompts.h"
#include "moisture/sieve5_calc.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLineEdit>

namespace vmz::moisture {
namespace {

using documents::BoxBinding;
using store::FieldDef;

// The boxes of one sample, as the form names them.
struct SampleBoxes {
    const char *mass, *retained, *share;
};
const SampleBoxes kSamples[kSieveSamples] = {
    {"잔중량1", "잔류량1", "Text3"}, {"잔중량2", "잔류량2", "Text4"}, {"Text1", "Text6", "Text2"},
    {"Text9", "Text8", "Text7"},     {"Text11", "Text13", "Text12"},  {"Text16", "Text15", "Text14"},
    {"Text18", "Text20", "Text19"},  {"Text23", "Text22", "Text21"}};
const char *const kMeanBoxes[kSieveAggregates] = {"Text5", "Text10", "Text17", "Text24"};
const char *const kAggregates[kSieveAggregates] = {"S1", "S2", "G1", "G2"};

QString n(int i)
{
    return QString::number(i);
}
QString massField(int k)
{
    return QStringLiteral("gswt") + n(k);
}
QString retainedField(int k)
{
    return QStringLiteral("gcsw") + n(k);
}
// "S2 측정치 1" for sample 3.
QString sampleName(int k)
{
    return QStringLiteral("%1 측정치 %2").arg(QString::fromUtf8(kAggregates[(k - 1) / 2])).arg(2 - k % 2);
}

QStringList reportValues()
{
    QStringList names;
    for (int k = 1; k <= kSieveSamples; ++k)
        names << QStringLiteral("v_g") + n(k);
    for (int a = 1; a <= kSieveAggregates; ++a)
        names << QStringLiteral("kk") + n(a) << QStringLiteral("GG") + n(a);
    return names;
}

documents::FrameMember jno4Member()
{
    documents::FrameMember m;
    m.name = QStringLiteral("jno4");
    m.caption = QStringLiteral("5㎜체잔/통");
    m.title = QStringLiteral("5㎜체 잔류량 및 통과량 시험");
    m.table = jno4TableDef();
    m.reportVariables = reportValues();
    m.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                     {QStringLiteral("시험일자"), QStringLiteral("tdate"), 100},
                     {QStringLiteral("납품처"), QStringLiteral("nap"), 150},
                     {QStringLiteral("규격명"), QStringLiteral("agg"), 100}};
    m.customerLabel = QStringLiteral("납 품 처");
    m.검사종류 = 2;
    return m;
}

}  // namespace

store::TableDef jno4TableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    for (int k = 1; k <= kSieveSamples; ++k)
        f << FieldDef::numeric(massField(k), 7, 1) << FieldDef::numeric(retainedField(k), 7, 2);
    return documents::testTable(QStringLiteral("JNO4"), f);
}

Jno4Form::Jno4Form(store::Session &session, QWidget *parent) : FramedTestForm(jno4Member(), session, parent)
{
    resize(1330, 820);
    // Shown only: the sampler and the sampling date come with the sample.
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("채취자1")))
        w->setEnabled(false);
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("채취일자1")))
        w->setEnabled(false);

    const int itemWidth = 190, cellWidth = 92, rowHeight = 28;
    const int blockWidth = 40 + itemWidth + 2 * (cellWidth + 4) + 10;
    QStringList order;
    for (int a = 0; a < kSieveAggregates; ++a) {
        const int x0 = measureLeft() + (a % 2) * blockWidth;
        const int y0 = measureTop() + (a / 2) * (6 * rowHeight);
        const auto cell = [&](int column, int row) {
            return QRect(x0 + 40 + itemWidth + 4 + column * (cellWidth + 4), y0 + row * rowHeight, cellWidth, 24);
        };
        const auto item = [&](int row) { return QRect(x0 + 40, y0 + row * rowHeight, itemWidth, 24); };
        addLabel(QString::fromUtf8(kAggregates[a]), QRect(x0, y0 + rowHeight, 36, 4 * rowHeight - 4), Qt::AlignCenter);
        addLabel(QStringLiteral("항               목"), item(0), Qt::AlignCenter);
        addLabel(QStringLiteral("측   정   치 1"), cell(0, 0), Qt::AlignCenter);
        addLabel(QStringLiteral("측  정  치  2"), cell(1, 0), Qt::AlignCenter);
        addLabel(a < 2 ? QStringLiteral("잔 골 재  질  량    (g)") : QStringLiteral("굵은 골재  질  량   (g)"), item(1));
        addLabel(QStringLiteral("5mm 체   잔류량    (g)"), item(2));
        addLabel(QStringLiteral("5mm 체   잔류율    (%)"), item(3));
        addLabel(QStringLiteral("평     균     치  (%)"), item(4));
        for (int s = 0; s < 2; ++s) {
            const int k = 2 * a + s + 1;
            const SampleBoxes &b = kSamples[k - 1];
            place(BoxBinding::input(massField(k)).named(QString::fromUtf8(b.mass)).withoutSign(), cell(s, 1));
            place(BoxBinding::input(retainedField(k)).named(QString::fromUtf8(b.retained)).withoutSign(), cell(s, 2));
            const QString name = sampleName(k);
            place(BoxBinding::backCalc({}, [this, k] { ctrla(k); })
                      .named(QString::fromUtf8(b.share))
                      .withMask(QStringLiteral("999.9"))
                      .withoutSign()
                      .checkedBy([name](const QString &typed) {
                          const double v = text::leadingNumber(typed);
                          return v <= 100 ? QString() : name + QStringLiteral(" 잔류율은 0에서 100 사이입니다.");
                      }),
                  cell(s, 3));
            order << QString::fromUtf8(b.mass) << QString::fromUtf8(b.retained);
        }
        // Typing over a mean only shows the computed one again.
        QRect mean = cell(0, 4);
        mean.setRight(cell(1, 4).right());
        place(BoxBinding::input({}).named(QString::fromUtf8(kMeanBoxes[a])).withMask(QStringLiteral("99999.9"))
                  .withoutSign().unmarked(),
              mean);
        for (int s = 0; s < 2; ++s)
            order << QString::fromUtf8(kSamples[2 * a + s].share);
        order << QString::fromUtf8(kMeanBoxes[a]);
    }
    setEntryOrder(order);
}

void Jno4Form::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    SieveSample samples[kSieveSamples];
    for (int k = 1; k <= kSieveSamples; ++k) {
        samples[k - 1] = {c.number(massField(k)), c.number(retainedField(k))};
        // A sample not weighed has no share.
        if (samples[k - 1].mass == 0) {
            g.var(QStringLiteral("v_g") + n(k)) = QString();
            showText(QString::fromUtf8(kSamples[k - 1].share), QString());
            continue;
        }
        const double share = retainedShare(samples[k - 1]);
        g.var(QStringLiteral("v_g") + n(k)) = share;
        showNumber(QString::fromUtf8(kSamples[k - 1].share), share);
    }
    for (int a = 1; a <= kSieveAggregates; ++a) {
        const QString mean = meanText(samples[2 * a - 2], samples[2 * a - 1]);
        g.var(QStringLiteral("kk") + n(a)) = mean;
        showText(QString::fromUtf8(kMeanBoxes[a - 1]), mean.trimmed());
    }
}

void Jno4Form::ctrla(int sample)
{
    if (sample < 1 || sample > kSieveSamples)
        return;
    store::Cursor &c = table();
    if (!c.onRow())
        return;
    // The shares of samples 1-4 this back-calculation stands on, for the print.
    for (int k = 1; k <= 4; ++k)
        if (const QLineEdit *e = edit(QString::fromUtf8(kSamples[k - 1].share)))
            shell::pv().var(QStringLiteral("GG") + n(k)) = text::leadingNumber(e->text());
    if (c.number(massField(sample)) == 0) {
        documents::documentPrompter().inform(
            this, QStringLiteral("역산"),
            sampleName(sample) + QStringLiteral(": 시료 질량이 없어 잔류량을 계산하지 않았습니다."));
        화면계산표시();
        return;
    }
    // Only the typed sample moves: the others keep their weighed retained masses.
    backCalculate({{massField(sample), retainedField(sample), {}, QString::fromUtf8(kSamples[sample - 1].share)}}, 1,
                  retainedFor);
}

}  // namespace vmz::moisture
