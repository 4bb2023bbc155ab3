#include "binder/SlagForm.h"

#include "documents/document_life.h"
#include "documents/field_box.h"
#include "binder/slag_calc.h"
#include "documents/DateField.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::binder {
namespace {

using documents::BoxBinding;
using store::FieldDef;

const QString kAlias = QStringLiteral("S기준치");

QString u8(const char *s) { return QString::fromUtf8(s); }

// The screen of each item: caption, box name, field width and decimals, limit box name.
const struct {
    const char *caption, *box;
    int width, decimals;
    const char *limitBox;
} kScreens[11] = {
    {"밀          도", "비중1", 6, 2, "밀도기준"},
    {"비표면적  (㎠/g)", "표면1", 6, 0, "비표면적1기준"},
    {"활성도 지수 재 령 7 일(%)", "재령71", 6, 0, "활성7일기준"},
    {"활성도 지수 재 령 28 일(%)", "재령281", 6, 0, "활성28일기준"},
    {"활성도 지수 재 령 91 일(%)", "재령911", 6, 0, "활성91일기준"},
    {"플로우값 비 (%)", "플로우1", 6, 0, "플로우값기준"},
    {"산화마그네슘(Mgo)(%)", "마그1", 6, 2, "mgo기준"},
    {"삼산화황(So3)(%)", "삼산화1", 6, 2, "so3기준"},
    {"강 열 감 량 (%)", "감열감량1", 6, 2, "강열감량기준"},
    {"염 화 물 이 온 ", "염화물1", 6, 3, "염화물기준"},
    {"고로 수쇄 슬래그의 염기도 시험값", "염기도", 6, 2, "염기도기준"},
};

QStringList reportVariables()
{
    QStringList v{"JP", u8("기준2상한")};
    for (int i = 1; i <= 11; ++i)
        v << QStringLiteral("P%1").arg(i) << QStringLiteral("PAN%1").arg(i) << QStringLiteral("기준%1").arg(i);
    return v;
}

documents::FrameMember slagMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("slag");
    m.caption = QStringLiteral("슬래그미분말");
    m.title = QStringLiteral("고로슬래그 미분말 인수검사");
    m.table = slagTableDef();
    m.reportVariables = reportVariables();
    m.gridWidth3 = 120;
    m.gridWidth4 = 140;
    useDeliveryHeader(m);
    m.limitEditor = QStringLiteral("고로미분말기준치");
    m.limitTable = QStringLiteral("고로미분말");
    m.인쇄양식 = 3;
    return m;
}

}  // namespace

store::TableDef slagTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    f << FieldDef::date("idate") << FieldDef::character("lno", 20);
    for (int i = 0; i < 11; ++i)
        f << FieldDef::numeric(u8(slagItems()[i].field), kScreens[i].width + 2, kScreens[i].decimals);
    return documents::testTable(QStringLiteral("slag"), f);
}

SlagForm::SlagForm(store::Session &session, QWidget *parent) : BinderForm(slagMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + row * 26; };
    const QList<ItemDef> &items = slagItems();

    kinds_ = addKindList(QStringLiteral("시료종류"), QStringLiteral("시료종류"), kAlias, QStringLiteral("agg"));
    // The maker's certificate in the header's free rows, right of the grid.
    addLabel(QStringLiteral("제조회사 성적서 로트번호"), QRect(460, 148, 150, 24));
    place(BoxBinding::plain("lno").named(QStringLiteral("제조회사로트")), QRect(614, 148, 180, 24));
    addLabel(QStringLiteral("제조회사 성적서 발급일자"), QRect(460, 176, 150, 24));
    (new documents::DateField(QStringLiteral("idate"), QStringLiteral("발급일자1"), *this))->setGeometry(614, 176, 100, 24);
    addLabel(QStringLiteral("시험방법 : KS F 2563"), QRect(x0 + 560, y(0), 160, 24));

    addLabel(QStringLiteral("시 험 결 과 치"), QRect(x0, y(0), 540, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("검 사 항 목"), QRect(x0, y(1), 180, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("기준치"), QRect(x0 + 184, y(1), 176, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("측 정 치"), QRect(x0 + 364, y(1), 90, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("판  정"), QRect(x0 + 458, y(1), 80, 22), Qt::AlignCenter);
    for (int i = 0; i < 11; ++i) {
        const auto &s = kScreens[i];
        const int r = y(i + 2);
        addLabel(u8(s.caption), QRect(x0, r, 180, 24));
        addLimitBox(u8(s.limitBox), kAlias, u8(items[i].limitColumn), QRect(x0 + 184, r, 60, 24));
        if (items[i].upperColumn) {
            addLabel(QStringLiteral("~"), QRect(x0 + 246, r, 14, 24), Qt::AlignCenter);
            addLimitBox(QStringLiteral("비표면적2기준"), kAlias, u8(items[i].upperColumn), QRect(x0 + 262, r, 60, 24));
        } else {
            addLabel(items[i].rule.sense == Sense::AtLeast ? QStringLiteral("이상") : QStringLiteral("이하"),
                     QRect(x0 + 324, r, 36, 24), Qt::AlignCenter);
        }
        // An item is measured only above 0: a 0 is a box nobody filled and shows blank, as
        // the certificate leaves it.
        place(BoxBinding::input(u8(items[i].field)).named(u8(s.box)).withoutSign().blankWhenZero(),
              QRect(x0 + 364, r, 90, 24));
        addValueLabel(QStringLiteral("판정%1").arg(i + 1), QRect(x0 + 458, r, 80, 24))->setAlignment(Qt::AlignCenter);
    }
    addLabel(QStringLiteral("종 합 판 정"), QRect(x0 + 560, y(12), 80, 24));
    addValueLabel(QStringLiteral("종합판정"), QRect(x0 + 560, y(13), 100, 24))->setAlignment(Qt::AlignCenter);
}

void SlagForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    // No stale results: a failing step leaves the verdicts empty, never another document's.
    clearVerdicts(QStringLiteral("PAN"), 11);
    g.var(QStringLiteral("JP")) = QString();
    setLabelText(QStringLiteral("종합판정"), QString());

    const QList<ItemDef> &items = slagItems();
    for (int i = 0; i < 11; ++i)
        g.var(QStringLiteral("P%1").arg(i + 1)) = c.number(u8(items[i].field));
    const QString kind = c.text(u"agg");
    kinds_->show(kind);
    const documents::LimitRow row(session(), kAlias, kind);
    for (int i = 0; i < 11; ++i)
        g.var(QStringLiteral("기준%1").arg(i + 1)) = printedLimit(limitOf(row, u8(items[i].limitColumn)));
    g.var(u8("기준2상한")) = printedLimit(limitOf(row, u"비표면적2"));
    const ItemVerdicts r = judgeSlag([&](const QString &f) { return c.number(f); },
                                     [&](const QString &col) { return limitOf(row, col); }, row.found());
    showVerdicts(QStringLiteral("PAN"), r.verdicts);
    g.var(QStringLiteral("JP")) = r.overall;
    setLabelText(QStringLiteral("종합판정"), r.overall);
}

}  // namespace vmz::binder
