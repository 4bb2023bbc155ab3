#include "binder/BunmalForm.h"

#include "documents/document_life.h"
#include "documents/field_box.h"
#include "documents/reading_checks.h"
#include "binder/bunmal_calc.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::binder {
namespace {

using documents::BoxBinding;
using store::FieldDef;
using text::plainNumber;

const QString kAlias = QStringLiteral("C기준치");

QString u8(const char *s) { return QString::fromUtf8(s); }

documents::FrameMember bunmalMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("bunmal");
    m.caption = QStringLiteral("시멘트분말도");
    m.title = QStringLiteral("시멘트 분말도 검사성적서");
    m.table = bunmalTableDef();
    m.reportVariables = {"pan",     "wwei1",   "wwei2", "c_vol1",   "c_vol2", "pyun", "SI_WEI1", "SI_WEI2",
                         "SSPYO",   "SSPYO1",  u8("v_평균"), "p1", "p2", "p3", "OCHA", u8("v_기준치")};
    m.gridWidth3 = 130;
    m.gridWidth4 = 140;
    useDeliveryHeader(m);
    m.limitEditor = QStringLiteral("시멘트기준치");
    m.limitTable = QStringLiteral("시멘트기준치");
    m.lotFromNumber = false;
    m.datesFromNumber = false;
    return m;
}

// A box the recompute fills (bound to `field`, or to nothing): it takes no typing, so no
// value typed over a result is put back unsaid.
BoxBinding shownBox(const QString &name, const QString &field = {})
{
    return BoxBinding::result(field).named(name).blankWhenZero();
}

// A result of a run not made is 0: it shows and prints blank.
QVariant printed(double value)
{
    return value != 0 ? QVariant(value) : QVariant(QString());
}

}  // namespace

store::TableDef bunmalTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    for (const char *name : {"cell1", "cell2", "su1", "su2", "cime1", "cime2", "scime1", "scime2", "wei3", "wei4"})
        f << FieldDef::numeric(u8(name), 10, 4);
    f << FieldDef::numeric("s_mil1", 8, 4) << FieldDef::numeric("pmil", 6, 3) << FieldDef::numeric("smil", 6, 3)
      << FieldDef::numeric("pgigon", 6, 3) << FieldDef::numeric("sgigon", 6, 3) << FieldDef::numeric("wei1", 8, 4)
      << FieldDef::numeric("wei2", 8, 4) << FieldDef::numeric("pnak", 8, 2) << FieldDef::numeric("snak", 8, 2)
      << FieldDef::numeric("snak1", 8, 2) << FieldDef::numeric("ppyo", 6, 0) << FieldDef::numeric("spyo", 6, 0)
      << FieldDef::numeric("spyo1", 6, 0) << FieldDef::numeric("gesu", 8, 4) << FieldDef::numeric("pjum", 8, 4)
      << FieldDef::numeric("sjum", 8, 4);
    return documents::testTable(QStringLiteral("bunmal"), f);
}

BunmalForm::BunmalForm(store::Session &session, QWidget *parent) : BinderForm(bunmalMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + row * 26; };
    const auto run = [&](int r, int row) { return QRect(x0 + 194 + r * 78, y(row), 74, 24); };

    kinds_ = addKindList(QStringLiteral("시료종류"), QStringLiteral("시멘트규격"), kAlias, QStringLiteral("agg"), true);

    addLabel(QStringLiteral("시 험  결 과 치"), QRect(x0, y(0), 700, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("1회"), run(0, 1), Qt::AlignCenter);
    addLabel(QStringLiteral("2회"), run(1, 1), Qt::AlignCenter);
    const struct {
        const char *caption, *field, *box;
    } steps[] = {
        {"① 셀의 질량", "cell", "셀"},
        {"② 셀과 수은의 질량", "su", "수은"},
        {"③ 셀안을 전부채운 수은의 질량 (Wa)", "", "수은무게"},
        {"④ (셀 + 시료)의 질량", "cime", "시멘"},
        {"⑤", "scime", "시멘수은"},
        {"⑥ 공간을 채운 수은의질량 (Wb) ⑤-④", "wei", "수은무게"},
        {"⑦ 시멘트베드의 부피 (V) (③-⑥)/D", "", "베드부피"},
    };
    // The weighings of a run keep their order: the cell weighs least, the cell with mercury or
    // with the bed more, the bed with the mercury around it more than the bed alone.
    const auto weighing = [](const char *field, int r, const char *step) {
        return documents::OrderedReading{u8(field) + QString::number(r + 1),
                                         QStringLiteral("%1 (%2회)").arg(u8(step)).arg(r + 1), QStringLiteral("g")};
    };
    for (int s = 0; s < 7; ++s) {
        addLabel(u8(steps[s].caption), QRect(x0, y(2 + s), 190, 24));
        for (int r = 0; r < 2; ++r) {
            const QString field = u8(steps[s].field);
            // ⑥ is stored in wei3 and wei4 and shown in 수은무게3 and 수은무게4.
            const int number = s == 5 ? r + 3 : r + 1;
            const QString name = u8(steps[s].box) + QString::number(number);
            if (field.isEmpty() || s == 5) {
                place(shownBox(name, field.isEmpty() ? QString() : field + QString::number(number)), run(r, 2 + s));
                continue;
            }
            const documents::OrderedReading cell = weighing("cell", r, "① 셀의 질량");
            const documents::OrderedReading mercury = weighing("su", r, "② 셀과 수은의 질량");
            const documents::OrderedReading bed = weighing("cime", r, "④ (셀 + 시료)의 질량");
            const documents::OrderedReading bedMercury = weighing("scime", r, "⑤ (셀 + 시료 + 수은)의 질량");
            const documents::OrderedPair filled = documents::orderedPair(*this, cell, mercury);
            const documents::OrderedPair packed = documents::orderedPair(*this, cell, bed);
            const documents::OrderedPair topped = documents::orderedPair(*this, bed, bedMercury);
            // A reading of a run not made is 0: it shows blank, as the print leaves it.
            BoxBinding box = BoxBinding::input(field + QString::number(number)).named(name).withoutSign().blankWhenZero();
            switch (s) {
            case 0:
                box.checkedBy(documents::allChecks({filled.low, packed.low}));
                break;
            case 1:
                box.checkedBy(filled.high);
                break;
            case 3:
                box.checkedBy(documents::allChecks({packed.high, topped.low}));
                break;
            case 4:
                box.checkedBy(topped.high);
                break;
            default:
                break;
            }
            place(box, run(r, 2 + s));
        }
    }
    addLabel(QStringLiteral("평균"), QRect(x0 + 350, y(8), 40, 24), Qt::AlignCenter);
    addValueLabel(QStringLiteral("평균0"), QRect(x0 + 392, y(8), 70, 24));
    addLabel(QStringLiteral("수은의 밀도 (D)"), QRect(x0, y(9), 190, 24));
    place(BoxBinding::input("s_mil1").named(QStringLiteral("수은밀도")).withoutSign().blankWhenZero(), run(0, 9));

    // The standard and the test sample.
    const int x1 = x0 + 480;
    const auto sample = [&](int c, int row) { return QRect(x1 + 100 + c * 72, y(row), 68, 24); };
    addLabel(QStringLiteral("표준시료"), sample(0, 1), Qt::AlignCenter);
    addLabel(QStringLiteral("시험시료"), sample(1, 1), Qt::AlignCenter);
    const struct {
        const char *caption, *standardField, *standardBox, *testField, *testBox;
    } rows[] = {
        {"밀도 (Pa)", "pmil", "표준밀도", "smil", "시험밀도"},
        {"기공률 (e)", "pgigon", "표준기공", "sgigon", "시험기공"},
        {"시료질량 (W)", "wei1", "표준시료", "wei2", "시험시료"},
        {"낙하시간 (t)", "pnak", "표준낙하", "snak", "시험낙하"},
        {"비표면적", "ppyo", "표준비표면", "spyo", "시험비표면"},
    };
    for (int i = 0; i < 5; ++i) {
        addLabel(u8(rows[i].caption), QRect(x1, y(2 + i), 96, 24));
        BoxBinding standard =
            BoxBinding::input(u8(rows[i].standardField)).named(u8(rows[i].standardBox)).withoutSign().blankWhenZero();
        BoxBinding test = BoxBinding::input(u8(rows[i].testField)).named(u8(rows[i].testBox)).withoutSign().blankWhenZero();
        // The sample masses and the test sample's surface are computed.
        if (i == 2) {
            standard = shownBox(u8(rows[i].standardBox), u8(rows[i].standardField)).withMask(QStringLiteral("99.9999"));
            test = shownBox(u8(rows[i].testBox), u8(rows[i].testField)).withMask(QStringLiteral("99.9999"));
        } else if (i == 4) {
            test = shownBox(u8(rows[i].testBox), u8(rows[i].testField));
        }
        place(standard, sample(0, 2 + i));
        place(test, sample(1, 2 + i));
    }
    addLabel(QStringLiteral("2회"), QRect(x1 + 100 + 144, y(1), 68, 24), Qt::AlignCenter);
    place(BoxBinding::input("snak1").named(QStringLiteral("시험낙하1")).withoutSign().blankWhenZero(), sample(2, 5));
    place(shownBox(QStringLiteral("시험비표면1"), QStringLiteral("spyo1")), sample(2, 6));
    addLabel(QStringLiteral("평균"), QRect(x1, y(7), 96, 24));
    addValueLabel(QStringLiteral("평균"), sample(1, 7));
    addLabel(QStringLiteral("계수"), QRect(x1, y(8), 96, 24));
    place(BoxBinding::input("gesu").named(QStringLiteral("계수")).withoutSign(), sample(0, 8));

    addLabel(QStringLiteral("비  표  면  적    기  준  치"), QRect(x0, y(11), 190, 24));
    addLimitBox(QStringLiteral("기준치"), kAlias, QStringLiteral("비표면적"), run(0, 11));
    addLabel(QStringLiteral("이상"), QRect(x0 + 272, y(11), 40, 24), Qt::AlignCenter);
    addLabel(QStringLiteral("종       합        판       정"), QRect(x0, y(12), 190, 24));
    // The verdict is the computation's: the box takes no typing, so the screen shows what the
    // print prints.
    place(BoxBinding::result({}).named(QStringLiteral("종합판정")), run(0, 12));
}

void BunmalForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    // No stale results: a failing step leaves the verdict and the print values empty.
    g.var(QStringLiteral("pan")) = QString();
    showText(QStringLiteral("종합판정"), QString());
    for (const char *name : {"wwei1", "wwei2", "c_vol1", "c_vol2", "pyun", "SI_WEI1", "SI_WEI2", "SSPYO", "SSPYO1"})
        g.var(u8(name)) = 0.0;
    g.var(u8("v_평균")) = 0.0;

    BunmalReadings in;
    for (size_t r = 0; r < 2; ++r) {
        const QString n = QString::number(r + 1);
        in.cell[r] = c.number(QStringLiteral("cell") + n);
        in.mercury[r] = c.number(QStringLiteral("su") + n);
        in.bed[r] = c.number(QStringLiteral("cime") + n);
        in.bedMercury[r] = c.number(QStringLiteral("scime") + n);
    }
    in.mercuryDensity = c.number(u"s_mil1");
    in.standardDensity = c.number(u"pmil");
    in.testDensity = c.number(u"smil");
    in.standardPorosity = c.number(u"pgigon");
    in.testPorosity = c.number(u"sgigon");
    in.standardTime = c.number(u"pnak");
    in.testTime = {c.number(u"snak"), c.number(u"snak1")};
    in.standardSurface = c.number(u"ppyo");
    in.kind = c.text(u"agg");
    kinds_->show(in.kind);
    const documents::LimitRow row(session(), kAlias, in.kind);
    const Limit limit = limitOf(row, u"비표면적");
    const BunmalResult r = judgeBunmal(in, limit);

    g.var(QStringLiteral("wwei1")) = printed(r.fullMercury[0]);
    g.var(QStringLiteral("wwei2")) = printed(r.fullMercury[1]);
    g.var(QStringLiteral("c_vol1")) = printed(r.volume[0]);
    g.var(QStringLiteral("c_vol2")) = printed(r.volume[1]);
    g.var(QStringLiteral("pyun")) = printed(r.meanVolume);
    g.var(QStringLiteral("SI_WEI1")) = printed(r.standardMass);
    g.var(QStringLiteral("SI_WEI2")) = printed(r.testMass);
    g.var(QStringLiteral("SSPYO")) = printed(r.surface[0]);
    g.var(QStringLiteral("SSPYO1")) = printed(r.surface[1]);
    g.var(u8("v_평균")) = printed(r.meanSurface);
    g.var(u8("v_기준치")) = printedLimit(limit);
    setLabelText(QStringLiteral("평균0"), r.meanVolume > 0 ? text::fixedNumber(r.meanVolume, 5, 3) : QString());
    setLabelText(QStringLiteral("평균"), r.meanSurface > 0 ? text::fixedNumber(r.meanSurface, 4, 0) : QString());
    g.var(QStringLiteral("pan")) = r.verdict;
    showText(QStringLiteral("종합판정"), r.verdict);

    for (int i = 0; i < 2; ++i) {
        const double full = text::roundHalfAway(r.fullMercury[size_t(i)], 4), volume = r.volume[size_t(i)];
        showText(QStringLiteral("수은무게%1").arg(i + 1), full != 0 ? plainNumber(full) : QString());
        showText(QStringLiteral("베드부피%1").arg(i + 1), volume != 0 ? plainNumber(volume) : QString());
    }
    setField(u"wei3", r.spaceMercury[0]);
    setField(u"wei4", r.spaceMercury[1]);
    setField(u"wei1", r.standardMass);
    setField(u"wei2", r.testMass);
    setField(u"spyo", r.surface[0]);
    setField(u"spyo1", r.surface[1]);
}

}  // namespace vmz::binder
