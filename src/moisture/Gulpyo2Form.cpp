#include "moisture/Gulpyo2Form.h"

#include "documents/document_prompts.h"
#include "documents/reading_checks.h"
#include "moisture/oven_moisture_calc.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace vmz::moisture {
namespace {

using documents::BoxBinding;
using store::FieldDef;

QString n(int i)
{
    return QString::number(i);
}
QString pre(int a)
{
    return QString::fromUtf8(kOvenAggregates[a].prefix);
}
QString before(int a, int t, int r)
{
    return pre(a) + QStringLiteral("gswt") + n(t) + n(r);
}
QString after(int a, int t, int r)
{
    return pre(a) + QStringLiteral("gcsw") + n(t) + n(r);
}

// The ten result names of time t, without prefix, in the order of OvenResult.
QStringList resultNames(int t)
{
    return {QStringLiteral("함수") + n(t) + u'1',     QStringLiteral("함수") + n(t) + u'2',
            QStringLiteral("함수평균") + n(t),        QStringLiteral("함수정밀") + n(t) + u'1',
            QStringLiteral("함수정밀") + n(t) + u'2', QStringLiteral("표면") + n(t) + u'1',
            QStringLiteral("표면") + n(t) + u'2',     QStringLiteral("표면평균") + n(t),
            QStringLiteral("표면정밀") + n(t) + u'1', QStringLiteral("표면정밀") + n(t) + u'2'};
}

QStringList reportValues()
{
    QStringList names;
    for (int a = 0; a < 4; ++a)
        for (int t = 1; t <= 4; ++t)  // G1 and G2 declare a time 4 too
            for (const QString &r : resultNames(t))
                names << pre(a) + r;
    return names;
}

documents::FrameMember gulpyo2Member()
{
    documents::FrameMember m;
    m.name = QStringLiteral("gulpyo2");
    m.caption = QStringLiteral("골재표면수");
    m.title = QStringLiteral("골재 표면수 시험");
    m.table = gulpyo2TableDef();
    m.reportVariables = reportValues();
    m.gridWidth3 = 130;
    m.gridWidth4 = 140;
    m.customerLabel = QStringLiteral("납 품 처");
    m.검사종류 = 2;
    return m;
}

QLineEdit *onPage(QWidget *page, const QString &name)
{
    return page->findChild<QLineEdit *>(name);
}

}  // namespace

store::TableDef gulpyo2TableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    for (int a = 0; a < 4; ++a) {
        f << FieldDef::character(pre(a) + QStringLiteral("sanji"), 20) << FieldDef::numeric(pre(a) + QStringLiteral("hub"), 5, 2);
        for (int t = 1; t <= kOvenAggregates[a].times; ++t) {
            f << FieldDef::character(pre(a) + QStringLiteral("ti") + n(t), 5);
            for (int r = 1; r <= 2; ++r)
                f << FieldDef::numeric(before(a, t, r), 6, 1) << FieldDef::numeric(after(a, t, r), 6, 1);
        }
    }
    return documents::testTable(QStringLiteral("GULPYO2"), f);
}

Gulpyo2Form::Gulpyo2Form(store::Session &session, QWidget *parent) : FramedTestForm(gulpyo2Member(), session, parent)
{
    resize(1440, 820);
    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("Pf1"));
    // Above the quick-print row over the buttons.
    pages_->setGeometry(measureLeft(), measureTop(), 960, 454);
    for (int a = 0; a < 4; ++a) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Page") + n(a + 1));
        pages_->addTab(page, QString::fromUtf8(kOvenAggregates[a].caption));
        const QString name = QString::fromUtf8(kOvenAggregates[a].caption);
        const int itemWidth = 250, cell = 76, rowHeight = 27;
        const auto at = [&](int column, int row) { return QRect(10 + itemWidth + 4 + column * (cell + 4), 8 + row * rowHeight, cell, 23); };
        const auto item = [&](int row) { return QRect(10, 8 + row * rowHeight, itemWidth, 23); };
        const auto label = [&](const QString &text, const QRect &r, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
            addLabel(text, r, align, page);
        };
        const auto placeOn = [&](const BoxBinding &b, const QRect &r) { bindOnPage(page, b)->setGeometry(r); };
        label(QStringLiteral("산       지"), item(0));
        QRect origin = at(0, 0);
        origin.setRight(at(3, 0).right());
        placeOn(BoxBinding::input(pre(a) + QStringLiteral("sanji")).named(QStringLiteral("TEXT1")), origin);
        label(QStringLiteral("흡수율(%)    (Q)"), item(1));
        placeOn(BoxBinding::input(pre(a) + QStringLiteral("hub")).named(QStringLiteral("Embossedfield1")).withoutSign(),
                at(0, 1));
        const QStringList rows = {QStringLiteral("측  정  시  간"), QStringLiteral("(1) 건조전 시료의  질량(g) (m)"),
                                  QStringLiteral("(2) 건조후의  시료 질량 (g) (mD)"),
                                  QStringLiteral("(3) 함수율: Z=[m-mD]/mDx 100"), QStringLiteral("평  균"),
                                  QStringLiteral("정밀도"), QStringLiteral("(4) 표면수:[Z-Q]x {1/ [1+Q/100]}"),
                                  QStringLiteral("평  균"), QStringLiteral("정밀도")};
        for (int i = 0; i < rows.size(); ++i)
            label(rows[i], item(i + 2));
        for (int t = 1; t <= kOvenAggregates[a].times; ++t) {
            const int c0 = (t - 1) * 2;
            QRect time = at(c0, 2);
            time.setRight(at(c0 + 1, 2).right());
            placeOn(BoxBinding::input(pre(a) + QStringLiteral("ti") + n(t))
                        .checkedBy(documents::clockTextCheck(QStringLiteral("%1 측정시간 %2").arg(name).arg(t))),
                    time);
            const QStringList r = resultNames(t);
            const auto result = [&](const QString &box, const QString &mask, const QRect &place) {
                // Typing over a result keeps nothing: the recompute shows the computed one.
                placeOn(BoxBinding::input({}).named(box).withMask(mask).unmarked(), place);
            };
            const auto span = [&](int row) {
                QRect s = at(c0, row);
                s.setRight(at(c0 + 1, row).right());
                return s;
            };
            for (int rep = 1; rep <= 2; ++rep) {
                const documents::OrderedPair pair = documents::orderedPair(
                    *this,
                    {after(a, t, rep), QStringLiteral("%1 %2회 건조후 질량(%3)").arg(name).arg(t).arg(rep), QStringLiteral("g")},
                    {before(a, t, rep), QStringLiteral("%1 %2회 건조전 질량(%3)").arg(name).arg(t).arg(rep), QStringLiteral("g")});
                // A time not measured shows and prints its masses blank, not 0.0.
                placeOn(BoxBinding::input(before(a, t, rep)).withMask(QStringLiteral("9999.9")).withoutSign()
                            .blankWhenZero().checkedBy(pair.high),
                        at(c0 + rep - 1, 3));
                placeOn(BoxBinding::input(after(a, t, rep)).withMask(QStringLiteral("9999.9")).withoutSign()
                            .blankWhenZero().checkedBy(pair.low),
                        at(c0 + rep - 1, 4));
                result(r[rep - 1], QStringLiteral("9999.99"), at(c0 + rep - 1, 5));
                result(r[2 + rep], QStringLiteral("9999.99"), at(c0 + rep - 1, 7));
                result(r[4 + rep], QStringLiteral("9999.9"), at(c0 + rep - 1, 8));
                result(r[7 + rep], QStringLiteral("9999.9"), at(c0 + rep - 1, 10));
            }
            result(r[2], QStringLiteral("9999.99"), span(6));
            placeOn(BoxBinding::backCalc({}, [this, a, t] { ctrl(a, t); }).named(r[7]).withMask(QStringLiteral("9999.9")),
                    span(9));
        }
    }
}

void Gulpyo2Form::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    for (int a = 0; a < 4; ++a) {
        QWidget *page = pages_->widget(a);
        const double Q = c.number(pre(a) + QStringLiteral("hub"));
        for (int t = 1; t <= kOvenAggregates[a].times; ++t) {
            const OvenRepetitions reps = {{{c.number(before(a, t, 1)), c.number(after(a, t, 1))},
                                           {c.number(before(a, t, 2)), c.number(after(a, t, 2))}}};
            const OvenResult r = ovenMoisture(reps, Q);
            const bool one = counts(reps[0]), two = counts(reps[1]), any = one || two;
            // A repetition that does not count, and a time without one, show no result.
            const std::pair<double, bool> values[] = {{r.Z[0], one},    {r.Z[1], two},    {r.Zmean, any},
                                                      {r.Zdev[0], one}, {r.Zdev[1], two}, {r.S[0], one},
                                                      {r.S[1], two},    {r.Smean, any},   {r.Sdev[0], one},
                                                      {r.Sdev[1], two}};
            const QStringList names = resultNames(t);
            for (int i = 0; i < names.size(); ++i) {
                const int decimals = i < 5 ? 2 : 1;
                const QString text = values[i].second ? QString::number(values[i].first, 'f', decimals) : QString();
                g.var(pre(a) + names[i]) = values[i].second ? QVariant(values[i].first) : QVariant(QString());
                if (QLineEdit *box = onPage(page, names[i]))
                    showText(box, text);
            }
        }
    }
}

void Gulpyo2Form::ctrl(int aggregate, int time)
{
    store::Cursor &c = table();
    if (aggregate < 0 || aggregate > 3 || time < 1 || time > kOvenAggregates[aggregate].times || !c.onRow())
        return;
    QWidget *page = pages_->widget(aggregate);
    const auto shown = [page](const QString &box) {
        const QLineEdit *e = onPage(page, box);
        return e ? text::leadingNumber(e->text()) : 0.0;
    };
    const QStringList names = resultNames(time);
    const OvenRepetitions reps = {{{c.number(before(aggregate, time, 1)), c.number(after(aggregate, time, 1))},
                                   {c.number(before(aggregate, time, 2)), c.number(after(aggregate, time, 2))}}};
    const std::optional<OvenBackCalc> back = ovenDryMasses(reps, c.number(pre(aggregate) + QStringLiteral("hub")),
                                                           shown(names[7]), {shown(names[3]), shown(names[4])});
    if (!back) {
        documents::documentPrompter().inform(this, QStringLiteral("역산"),
                                             QStringLiteral("%1 %2회: 함수율이 -100 % 이하라 건조후 질량을 바꾸지 않았습니다.")
                                                 .arg(QString::fromUtf8(kOvenAggregates[aggregate].caption))
                                                 .arg(time));
    } else {
        for (int r = 1; r <= 2; ++r)
            if (back->mD[size_t(r - 1)])
                setField(after(aggregate, time, r), *back->mD[size_t(r - 1)]);
    }
    화면계산표시();
}

}  // namespace vmz::moisture
