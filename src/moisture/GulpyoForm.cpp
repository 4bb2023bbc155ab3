#include "moisture/GulpyoForm.h"

#include "documents/document_prompts.h"
#include "documents/reading_checks.h"
#include "moisture/oven_moisture_calc.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"

#include <QLineEdit>

namespace vmz::moisture {
namespace {

using documents::BoxBinding;
using store::FieldDef;

// Run 1's fields and values carry no run suffix; runs 2-4 carry 1-3.
QString suffix(int run)
{
    return run == 1 ? QString() : QString::number(run - 1);
}
QString massA(int run) { return QStringLiteral("gswt1") + suffix(run); }
QString massB(int run) { return QStringLiteral("gcsw1") + suffix(run); }
QString massC(int run) { return QStringLiteral("gswt2") + suffix(run); }
QString massD(int run) { return QStringLiteral("gcsw2") + suffix(run); }
QString absorptionBox(int run) { return run == 1 ? QStringLiteral("TEXT1") : QStringLiteral("text1") + suffix(run); }
QString moistureBox(int run) { return run == 1 ? QStringLiteral("TEXT2") : QStringLiteral("text2") + suffix(run); }
QString surfaceBox(int run) { return run == 1 ? QStringLiteral("TEXT3") : QStringLiteral("text3") + suffix(run); }
QString value(const char *stem, int run) { return QString::fromUtf8(stem) + suffix(run); }

QStringList reportValues()
{
    QStringList names;
    for (int run = 1; run <= kSurfaceWaterRuns; ++run)
        names << value("v_g1", run) << value("v_g3", run) << value("v_g4", run);
    return names;
}

documents::FrameMember gulpyoMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("gulpyo");
    m.caption = QStringLiteral("굵은골재표면");
    m.title = QStringLiteral("굵은 골재 표면수 시험");
    m.table = gulpyoTableDef();
    m.reportVariables = reportValues();
    m.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                     {QStringLiteral("시험일자"), QStringLiteral("tdate"), 100},
                     {QStringLiteral("납품처"), QStringLiteral("nap"), 150},
                     {QStringLiteral("규격명"), QStringLiteral("agg"), 100}};
    m.highlightRow = true;
    m.customerLabel = QStringLiteral("납 품 처");
    m.검사종류 = 2;
    return m;
}

}  // namespace

store::TableDef gulpyoTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    f << FieldDef::character("ti1", 5) << FieldDef::character("ti2", 5);
    for (int run = 1; run <= kSurfaceWaterRuns; ++run)
        for (const QString &name : {massA(run), massB(run), massC(run), massD(run)})
            f << FieldDef::numeric(name, 7, 1);
    return documents::testTable(QStringLiteral("GULPYO"), f);
}

GulpyoForm::GulpyoForm(store::Session &session, QWidget *parent) : FramedTestForm(gulpyoMember(), session, parent)
{
    resize(1300, 820);
    // Shown only: the sampler and the sampling date come with the sample.
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("채취자1")))
        w->setEnabled(false);
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("채취일자1")))
        w->setEnabled(false);

    const int x0 = measureLeft() + 10, top = measureTop(), itemWidth = 290, cellWidth = 96, rowHeight = 28;
    const auto item = [&](int row) { return QRect(x0, top + row * rowHeight, itemWidth, 24); };
    const auto cell = [&](int run, int row) {
        return QRect(x0 + itemWidth + 6 + (run - 1) * (cellWidth + 4), top + row * rowHeight, cellWidth, 24);
    };
    const auto span = [&](int first, int row) {
        QRect r = cell(first, row);
        r.setRight(cell(first + 1, row).right());
        return r;
    };

    addLabel(QStringLiteral("측  정  시  간"), item(0));
    place(BoxBinding::input(QStringLiteral("ti1")).named(QStringLiteral("ti1"))
              .checkedBy(documents::clockTextCheck(QStringLiteral("측정시간 1"))),
          span(1, 0));
    place(BoxBinding::input(QStringLiteral("ti2")).named(QStringLiteral("ti2"))
              .checkedBy(documents::clockTextCheck(QStringLiteral("측정시간 2"))),
          span(3, 0));
    for (int run = 1; run <= kSurfaceWaterRuns; ++run)
        addLabel(run % 2 ? QStringLiteral("1 회") : QStringLiteral("2 회"), cell(run, 1), Qt::AlignCenter);
    const QStringList rows = {QStringLiteral("(1) 표건상태의 시료 질량 (g)"), QStringLiteral("(2) 건조후의   시료 질량 (g)"),
                              QStringLiteral("(3) 흡수율:[(1)-(2)]/(2)x 100"), QStringLiteral("(4) 골재의  공기중  질량(g)"),
                              QStringLiteral("(5) 건조후의  시료 질량 (g)"),   QStringLiteral("(6) 함수율:[(4)-(5)]/(5)x 100%"),
                              QStringLiteral("(7) 표면수:[(6)-(3)]x 1/ [1+(3)/100]%")};
    for (int i = 0; i < rows.size(); ++i)
        addLabel(rows[i], item(i + 2));
    addLabel(QStringLiteral("측  정   결  과  치"), item(10));
    addLabel(QStringLiteral("흡     수     율(%)"), item(11));
    addLabel(QStringLiteral("표  면  수  율(%)"), item(12));

    QStringList order{QStringLiteral("ti1"), QStringLiteral("ti2")};
    for (int run = 1; run <= kSurfaceWaterRuns; ++run) {
        const QString n = QString::number(run);
        // A dry mass above the mass it was dried from is refused, naming both.
        const documents::OrderedPair first = documents::orderedPair(
            *this, {massB(run), QStringLiteral("건조후 시료 질량(2) %1회").arg(n), QStringLiteral("g")},
            {massA(run), QStringLiteral("표건상태 시료 질량(1) %1회").arg(n), QStringLiteral("g")});
        const documents::OrderedPair second = documents::orderedPair(
            *this, {massD(run), QStringLiteral("건조후 시료 질량(5) %1회").arg(n), QStringLiteral("g")},
            {massC(run), QStringLiteral("공기중 질량(4) %1회").arg(n), QStringLiteral("g")});
        const auto mass = [&](const QString &field, const QString &name, const documents::ReadingCheck &check) {
            BoxBinding b = BoxBinding::input(field).withMask(QStringLiteral("99999.9")).withoutSign().checkedBy(check);
            if (run == 1)
                b.named(name);
            return b;
        };
        place(mass(massA(run), QStringLiteral("표건시료중량"), first.high), cell(run, 2));
        place(mass(massB(run), QStringLiteral("건조시료중량"), first.low), cell(run, 3));
        place(mass(massC(run), QStringLiteral("골재중량"), second.high), cell(run, 5));
        place(mass(massD(run), QStringLiteral("건조후시료중량"), second.low), cell(run, 6));
        const auto back = [this, run] { ctrla(run); };
        place(BoxBinding::backCalc({}, back).named(absorptionBox(run)).withMask(QStringLiteral("999.99")).withoutSign(),
              cell(run, 4));
        // A typed moisture content is not kept: the next recompute shows the computed one.
        place(BoxBinding::input({}).named(moistureBox(run)).withMask(QStringLiteral("9999.9")).withoutSign().unmarked(),
              cell(run, 7));
        place(BoxBinding::backCalc({}, back).named(surfaceBox(run)).withMask(QStringLiteral("9999.9")), cell(run, 8));
        addValueLabel(QStringLiteral("흡수율") + n, cell(run, 11));
        addValueLabel(QStringLiteral("표면수율") + n, cell(run, 12));
        order << (run == 1 ? QStringLiteral("표건시료중량") : massA(run))
              << (run == 1 ? QStringLiteral("건조시료중량") : massB(run)) << absorptionBox(run)
              << (run == 1 ? QStringLiteral("골재중량") : massC(run))
              << (run == 1 ? QStringLiteral("건조후시료중량") : massD(run)) << moistureBox(run) << surfaceBox(run);
    }
    setEntryOrder(order);
    ui::setFormMethod(this, QStringLiteral("ctrla"), [this] { ctrla(1); });
}

void GulpyoForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    for (int run = 1; run <= kSurfaceWaterRuns; ++run) {
        const SurfaceWaterRun r{c.number(massA(run)), c.number(massB(run)), c.number(massC(run)), c.number(massD(run))};
        const SurfaceWaterResult res = surfaceWater(r);
        // A run not weighed shows and prints no result.
        const bool made = r.A != 0 || r.B != 0 || r.C != 0 || r.D != 0;
        const QString n = QString::number(run);
        const QString a = made ? QString::number(res.absorption, 'f', 2) : QString();
        const QString m = made ? QString::number(res.moisture, 'f', 1) : QString();
        const QString s = made ? res.surfaceText : QString();
        g.var(value("v_g1", run)) = made ? QVariant(res.absorption) : QVariant(QString());
        g.var(value("v_g3", run)) = made ? QVariant(res.moisture) : QVariant(QString());
        g.var(value("v_g4", run)) = s;
        showText(absorptionBox(run), a);
        showText(moistureBox(run), m);
        showText(surfaceBox(run), s.trimmed());
        setLabelText(QStringLiteral("흡수율") + n, a);
        setLabelText(QStringLiteral("표면수율") + n, s.trimmed());
    }
}

void GulpyoForm::ctrla(int run)
{
    store::Cursor &c = table();
    if (run < 1 || run > kSurfaceWaterRuns || !c.onRow())
        return;
    const auto shown = [this](const QString &box) {
        const QLineEdit *e = edit(box);
        return e ? text::leadingNumber(e->text()) : 0.0;
    };
    const std::optional<DryMasses> dry =
        dryMassesFor(c.number(massA(run)), c.number(massC(run)), shown(absorptionBox(run)), shown(surfaceBox(run)));
    if (dry) {
        setField(massB(run), dry->B);
        setField(massD(run), dry->D);
    } else {
        documents::documentPrompter().inform(
            this, QStringLiteral("역산"),
            QStringLiteral("%1회: 흡수율이나 함수율이 -100 % 이하라 건조후 질량을 바꾸지 않았습니다.").arg(run));
    }
    화면계산표시();
}

}  // namespace vmz::moisture
