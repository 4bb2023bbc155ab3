#include "binder/FlyasForm.h"

#include "binder/flyas_calc.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace vmz::binder {
namespace {

using documents::BoxBinding;
using store::FieldDef;

const QString kAlias = QStringLiteral("F기준치");

QString u8(const char *s) { return QString::fromUtf8(s); }

// The screen of each item: caption, the measured box's name, its field's width and decimals
// (and with them the entry format of the page boxes), the limit box's name.
struct ItemScreen {
    const char *caption;
    const char *box;
    int width, decimals;
    const char *limitBox;
};

const ItemScreen kScreens[19] = {
    {"  밀           도", "밀도", 6, 2, "밀도기준"},
    {"45㎛체 체잔분(망체방법)", "체잔분", 6, 1, "체잔분기준"},
    {"비표면적(브레인방법)", "비표면적", 6, 0, "비표면적기준"},
    {"플로값비  (%)", "플로값비", 6, 0, "플로값기준"},
    {"재령 28 일", "활성28", 6, 0, "활성28기준"},
    {"재령 91 일", "활성91", 6, 0, "활성91기준"},
    {"이산화규소 (%)", "이산화규소", 6, 1, "이산화규소기준"},
    {"수      분   (%)", "수분", 6, 2, "수분기준"},
    {"강 열 감 량 (%)", "강열감량", 6, 2, "강열감량기준"},
    {"유리 (CaO)", "유리측정", 3, 1, "유리기준"},
    {"반응성(CaO)", "반응성", 2, 0, "반응성기준"},
    {"삼산화황(So3)", "삼산화황", 3, 1, "삼산화황기준"},
    {"산화마그네슘(MgO)", "산화마그네슘", 3, 1, "MGO기준"},
    {"총 인산염(P2O5)(%)", "총인산염", 3, 1, "총인산염기준"},
    {"수용성 인산염(P2O5)(%)", "수용인산염", 3, 0, "수용인산염기준"},
    {"염화물(Cl)  %", "염화물", 4, 2, "염화물기준"},
    {"총알칼리 (%)", "총알칼리", 3, 1, "알카리기준"},
    {"오토클레이브 팽창도", "클레이브", 3, 1, "안정도기준"},
    {"르샤틀리에(Lechatelier)", "르샤들리", 6, 1, "르샤틀리에기준"},
};

// The pages and the items they hold (0-based), with their vertical captions.
const struct {
    const char *name, *tab, *side;
    int first, last;
    bool quiet;  // its limit boxes recompute nothing
} kPages[3] = {
    {"혼화재인수1", "&A:혼화제인수1", "화\n학\n성\n능", 9, 12, false},
    {"혼화재인수2", "&B:혼화제인수2", "화\n학\n성\n분", 13, 16, true},
    {"혼화재인수3", "&C:혼화제인수3", "안\n정\n도", 17, 18, false},
};

// The limits copied into the document, by item (0-based).
const struct {
    const char *field;
    int item;
} kCopies[6] = {{"기준유리", 9}, {"기준반응성", 10}, {"기준삼산화", 11}, {"기준MGO", 12}, {"기준클레이", 17}, {"기준르샤들", 18}};

// The limits the certificate prints that the print values above do not hold. The record's
// copies of items 10 to 13, 18 and 19 hold 0 for a blank limit: the certificate prints these,
// blank for a blank limit.
const struct {
    const char *variable, *column;
} kPrintedLimits[13] = {{"gi_bij", "밀도"},         {"gi_isan", "이산화규소"}, {"gi_sub", "수분"},
                        {"gi_총인산염", "총인산염"}, {"gi_수용인산염", "수용인산염"}, {"gi_염화물", "염화물"},
                        {"gi_알카리", "알카리"},     {"gi_유리", "유리"},         {"gi_반응성", "반응성"},
                        {"gi_삼산화", "SO3"},        {"gi_MGO", "MGO"},           {"gi_클레이", "안정도"},
                        {"gi_르샤들", "르샤틀리에"}};

QString maskOf(const ItemScreen &s)
{
    // "9.9", "99", "9.99": the page boxes' entry formats; the form's own boxes take any number.
    const int whole = s.width - (s.decimals ? s.decimals + 1 : 0);
    QString mask(whole, QLatin1Char('9'));
    if (s.decimals)
        mask += QLatin1Char('.') + QString(s.decimals, QLatin1Char('9'));
    return mask;
}

QStringList reportVariables()
{
    QStringList v{"p1", "p2", "p3", "JP", "gi_gan", "gi_man", "gi_bra", "gi_flo", "gi_28", "gi_91"};
    for (const auto &extra : kPrintedLimits)
        v << u8(extra.variable);
    for (int i = 1; i <= 19; ++i)
        v << QStringLiteral("PAN%1").arg(i);
    return v;
}

documents::FrameMember flyasMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("flyas");
    m.caption = QStringLiteral("혼화재인수");
    m.title = QStringLiteral("플라이애시 인수검사");
    m.table = flyasTableDef();
    m.reportVariables = reportVariables();
    m.gridWidth3 = 120;
    m.gridWidth4 = 140;
    useDeliveryHeader(m);
    m.dates = {QStringLiteral("ndate"), QStringLiteral("ndate1"), QStringLiteral("tdate")};
    m.limitEditor = QStringLiteral("혼화재기준치");
    m.limitTable = QStringLiteral("플라이애시기준치");
    m.인쇄양식 = 3;
    m.lotFromNumber = false;
    return m;
}

}  // namespace

store::TableDef flyasTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    f << FieldDef::character("lno", 20) << FieldDef::character(u8("종합판정"), 6);
    const QList<ItemDef> &items = flyasItems();
    for (int i = 0; i < 19; ++i)
        f << FieldDef::numeric(u8(items[i].field), kScreens[i].width + 2, kScreens[i].decimals);
    for (const auto &c : kCopies)
        f << FieldDef::numeric(u8(c.field), 8, 2);
    return documents::testTable(QStringLiteral("flyas"), f);
}

FlyasForm::FlyasForm(store::Session &session, QWidget *parent) : BinderForm(flyasMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + row * 26; };
    const QList<ItemDef> &items = flyasItems();

    // The kind list and the maker's lot stand in the header's free rows.
    kinds_ = addKindList(QStringLiteral("시료 종류"), QStringLiteral("시료종류"), kAlias, QStringLiteral("agg"));
    addLabel(QStringLiteral("제조회사로트"), QRect(460, 148, 70, 24));
    place(BoxBinding::input("lno").named(QStringLiteral("제조회사로트")), QRect(534, 148, 180, 24));

    addLabel(QStringLiteral("검 사 항 목"), QRect(x0 + 20, y(0), 180, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("기 준 치"), QRect(x0 + 204, y(0), 110, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("측 정 치"), QRect(x0 + 318, y(0), 90, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("판  정"), QRect(x0 + 412, y(0), 80, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("물\n리\n성\n능"), QRect(x0, y(1), 18, 26 * 6), Qt::AlignCenter);
    for (int i = 0; i < 9; ++i) {
        const ItemScreen &s = kScreens[i];
        const int r = y(i + 1);
        addLabel(u8(s.caption), QRect(x0 + 20, r, 180, 24));
        addLimitBox(u8(s.limitBox), kAlias, u8(items[i].limitColumn), QRect(x0 + 204, r, 70, 24));
        addLabel(items[i].rule.sense == Sense::AtLeast ? QStringLiteral("이상") : QStringLiteral("이하"), QRect(x0 + 276, r, 38, 24),
                 Qt::AlignCenter);
        // An item is measured only above 0: a 0 is a box nobody filled and shows blank, as
        // the certificate leaves it.
        place(BoxBinding::input(u8(items[i].field)).named(u8(s.box)).withoutSign().blankWhenZero(),
              QRect(x0 + 318, r, 90, 24));
        addValueLabel(QStringLiteral("판정%1").arg(i + 1), QRect(x0 + 412, r, 80, 24))->setAlignment(Qt::AlignCenter);
    }
    addLabel(QStringLiteral("분 말 도"), QRect(x0 + 500, y(2), 70, 24));
    addLabel(QStringLiteral("활성도 지수(%)"), QRect(x0 + 500, y(5), 110, 24));
    addLabel(QStringLiteral("종합판정"), QRect(x0 + 500, y(8), 70, 24));
    place(BoxBinding::result(u8("종합판정")).named(QStringLiteral("종합판정")), QRect(x0 + 574, y(8), 100, 24));

    addPages(QRect(x0, y(10) + 4, 700, 170), {u8(kPages[0].name), u8(kPages[1].name), u8(kPages[2].name)},
             {u8(kPages[0].tab), u8(kPages[1].tab), u8(kPages[2].tab)});
    for (const auto &pg : kPages) {
        QWidget *on = page(u8(pg.name));
        // The pages' rows hold a reading and a limit as the main block's do, under the same
        // headings, in the pages' own order.
        addLabel(QStringLiteral("검 사 항 목"), QRect(26, 4, 180, 22), Qt::AlignCenter, on);
        addLabel(QStringLiteral("측 정 치"), QRect(210, 4, 80, 22), Qt::AlignCenter, on);
        addLabel(QStringLiteral("기 준 치"), QRect(294, 4, 110, 22), Qt::AlignCenter, on);
        addLabel(QStringLiteral("판  정"), QRect(408, 4, 80, 22), Qt::AlignCenter, on);
        addLabel(u8(pg.side), QRect(4, 30, 18, 104), Qt::AlignCenter, on);
        for (int i = pg.first; i <= pg.last; ++i) {
            const ItemScreen &s = kScreens[i];
            const int r = 30 + (i - pg.first) * 26;
            addLabel(u8(s.caption), QRect(26, r, 180, 24), Qt::AlignLeft | Qt::AlignVCenter, on);
            place(BoxBinding::input(u8(items[i].field)).named(u8(s.box)).withMask(maskOf(s)).withoutSign().blankWhenZero(),
                  QRect(210, r, 80, 24), on);
            addLimitBox(u8(s.limitBox), kAlias, u8(items[i].limitColumn), QRect(294, r, 70, 24), on, pg.quiet);
            addLabel(QStringLiteral("이하"), QRect(366, r, 38, 24), Qt::AlignCenter, on);
            valueLabelOn(on, QStringLiteral("판정%1").arg(i + 1), QRect(408, r, 80, 24));
        }
    }
}

void FlyasForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    // No stale results: a failing step leaves the verdicts empty, never another document's.
    clearVerdicts(QStringLiteral("PAN"), 19);
    g.var(QStringLiteral("JP")) = QString();

    const QString kind = c.text(u"agg");
    kinds_->show(kind);
    const documents::LimitRow row(session(), kAlias, kind);
    const QList<ItemDef> &items = flyasItems();
    g.var(QStringLiteral("gi_gan")) = printedLimit(limitOf(row, u"강열감량"));
    g.var(QStringLiteral("gi_man")) = printedLimit(limitOf(row, u"체잔분45"));
    g.var(QStringLiteral("gi_bra")) = printedLimit(limitOf(row, u"비표면적"));
    g.var(QStringLiteral("gi_flo")) = printedLimit(limitOf(row, u"플로우값"));
    g.var(QStringLiteral("gi_28")) = printedLimit(limitOf(row, u"활성28"));
    g.var(QStringLiteral("gi_91")) = printedLimit(limitOf(row, u"활성91"));
    for (const auto &extra : kPrintedLimits)
        g.var(u8(extra.variable)) = printedLimit(limitOf(row, u8(extra.column)));
    for (const auto &copy : kCopies)
        setField(u8(copy.field), row.number(u8(items[copy.item].limitColumn)));
    g.var(QStringLiteral("p1")) = c.number(u"bij1");
    g.var(QStringLiteral("p2")) = c.number(u"bun1");
    g.var(QStringLiteral("p3")) = c.number(u"bun3");

    const ItemVerdicts r = judgeFlyas([&](const QString &f) { return c.number(f); },
                                      [&](const QString &col) { return limitOf(row, col); }, row.found());
    showVerdicts(QStringLiteral("PAN"), r.verdicts);
    g.var(QStringLiteral("JP")) = r.overall;
    setField(u"종합판정", r.overall);
}

}  // namespace vmz::binder
