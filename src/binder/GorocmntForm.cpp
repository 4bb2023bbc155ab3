#include "binder/GorocmntForm.h"

#include "binder/gorocmnt_calc.h"
#include "documents/FieldChoice.h"
#include "documents/document_life.h"
#include "documents/reading_checks.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::binder {
namespace {

using documents::BoxBinding;
using store::FieldDef;

const QString kAlias = QStringLiteral("G기준치");

QString u8(const char *s) { return QString::fromUtf8(s); }

// The items on the sheet: caption, measured field and box ("" for the freshness list; the
// strengths have three), the limit column and box, the sense word, and the picture of the
// reading (kept in a text field where `text`; "" for the final set, a time "hh:mm").
const struct {
    const char *caption, *field, *box, *column, *limitBox, *sense, *picture;
    bool text;
} kItems[15] = {
    {"응결시간 초결 (분)", "cho", "응결시간초결", "초결", "초결기준", "이상", "99999", true},
    {"응결시간 종결(시간)", "jong", "응결시간종결", "종결", "종결기준", "이하", "", true},
    {"압축강도 (MPa) 3 일", "str3", "압축강도3", "강도3일", "강도3일기준", "이상", "999.99", true},
    {"압축강도 (MPa) 7 일", "str7", "압축강도7", "강도7일", "강도7일기준", "이상", "999.99", true},
    {"압축강도 (MPa) 28 일", "str28", "압축강도28", "강도28일", "강도28일기준", "이상", "999.99", true},
    {"분 말 도  (㎠/g) 비표면적", "bipyo", "분말도", "비표면적", "비표면적기준", "이상", "999999", true},
    {"안  정  도   (%) 오토클레브", "ot", "안정도", "안정도", "안정도기준", "이하", "9.9999", true},
    {"수 화 열 (cal/g) 7 일", "suwa7", "수화열7", "수화열7일", "수화열7일기준", "이하", "9999.9", false},
    {"수 화 열 (cal/g) 28 일", "suwa28", "수화열28", "수화열28일", "수화열28일기준", "이하", "9999.9", false},
    {"몰 탈 공 기 량 (%)", "mortal", "몰탈공기량", "몰탈공기량", "몰탈공기량기준", "이하", "999.9", false},
    {"MgO        (%)", "m", "mgo", "MGO", "Mgo기준", "이하", "999.99", false},
    {"SO₃           (%)", "c", "so31", "So3", "So3기준", "이하", "999.99", false},
    {"강 열 감 량    (%)", "k", "감열감량", "강열감량", "강열감량기준", "이하", "999.99", false},
    {"신 선 도 <1=한도견본>", "", "", "", "신선도기준", "", "", false},
    {"고로슬래그 총 함유량(%)", "wt", "무게", "총함유량1", "총함유량기준1", "초과", "999.9", true},
};

// The reading box of item `i` (its field and box given), checked by the item's picture: no
// reading of the report is negative, and one that does not fit is refused, never cut.
BoxBinding readingBox(int i, const QString &field, const QString &box)
{
    const auto &it = kItems[i];
    BoxBinding b = BoxBinding::input(field).named(box);
    // The heat of hydration, the mortar air, MgO and SO3 keep their colour with the focus and
    // select from the caret to the end.
    if (field == u"suwa7" || field == u"suwa28" || field == u"mortal" || field == u"m" || field == u"c")
        b.selectingToEnd();
    const QString name = u8(it.caption).simplified();
    // A numeric reading of 0 was not made: it shows blank, as the print leaves it.
    if (!it.text)
        return b.withMask(u8(it.picture)).withoutSign().blankWhenZero();
    if (!*it.picture)
        return b.checkedBy(documents::durationTextCheck(name));
    return b.checkedBy(documents::numberTextCheck(name, u8(it.picture)));
}

QStringList reportVariables()
{
    QStringList v{"str3", "str7", "str28", "jp", "h", "p16", QStringLiteral("기준15상한")};
    for (int i = 1; i <= 15; ++i)
        v << QStringLiteral("p%1").arg(i) << QStringLiteral("기준%1").arg(i);
    return v;
}

documents::FrameMember gorocmntMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("gorocmnt");
    m.caption = QStringLiteral("고로시멘트");
    m.title = QStringLiteral("고로시멘트 시험 성적서");
    m.table = gorocmntTableDef();
    m.reportVariables = reportVariables();
    m.gridWidth3 = 120;
    m.gridWidth4 = 140;
    useDeliveryHeader(m);
    m.limitEditor = QStringLiteral("고로슬래그기준치");
    m.limitTable = QStringLiteral("고로슬래그기준치");
    return m;
}

}  // namespace

store::TableDef gorocmntTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    f << FieldDef::character("cy", 40) << FieldDef::character("cho", 5) << FieldDef::character("jong", 5);
    for (const char *age : {"3", "7", "28"})
        for (int i = 1; i <= 3; ++i)
            f << FieldDef::character(QStringLiteral("str%1%2").arg(u8(age)).arg(i), 6);
    f << FieldDef::character("bipyo", 6) << FieldDef::character("ot", 6) << FieldDef::numeric("suwa7", 6, 1)
      << FieldDef::numeric("suwa28", 6, 1) << FieldDef::numeric("mortal", 5, 1) << FieldDef::numeric("m", 6, 2)
      << FieldDef::numeric("c", 6, 2) << FieldDef::numeric("k", 6, 2) << FieldDef::numeric("hn", 1, 0)
      << FieldDef::character("wt", 6);
    return documents::testTable(QStringLiteral("gorocmnt"), f);
}

GorocmntForm::GorocmntForm(store::Session &session, QWidget *parent) : BinderForm(gorocmntMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + row * 26; };
    const int xLimit = x0 + 174, xSense = x0 + 236, xValue = x0 + 270, xMean = x0 + 444, xVerdict = x0 + 502;

    kinds_ = addKindList(QStringLiteral("시멘트종류"), QStringLiteral("고로시멘트규격"), kAlias, QStringLiteral("cy"));

    addLabel(QStringLiteral("검 사 항 목"), QRect(x0, y(0), 170, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("기준치"), QRect(xLimit, y(0), 92, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("측 정 치"), QRect(xValue, y(0), 170, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("평 균"), QRect(xMean, y(0), 54, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("판  정"), QRect(xVerdict, y(0), 70, 22), Qt::AlignCenter);
    for (int i = 0; i < 15; ++i) {
        const auto &it = kItems[i];
        const int r = y(i + 1);
        addLabel(u8(it.caption), QRect(x0, r, 170, 24));
        // The limit boxes show the row's texts and take no typing: limits are changed in the
        // limit editor ("기준치"), never silently put back.
        QLineEdit *limit = place(BoxBinding::result({}).named(u8(it.limitBox)), QRect(xLimit, r, 60, 24));
        if (i == 14) {
            limit->setGeometry(xLimit - 2, r, 30, 24);
            place(BoxBinding::result({}).named(QStringLiteral("총함유량기준2")), QRect(xLimit + 30, r, 30, 24));
        }
        addLabel(u8(it.sense), QRect(xSense, r, 32, 24), Qt::AlignCenter);
        if (i >= 2 && i <= 4) {
            for (int s = 1; s <= 3; ++s)
                place(readingBox(i, u8(it.field) + QString::number(s), u8(it.box) + QString::number(s)),
                      QRect(xValue + (s - 1) * 58, r, 54, 24));
            addValueLabel(QStringLiteral("평균%1").arg(i - 1), QRect(xMean, r, 54, 24));
        } else if (i == 13) {
            documents::ListBinding freshness;
            freshness.field = QStringLiteral("hn");
            freshness.objectName = QStringLiteral("신선도");
            freshness.items = {QStringLiteral("한도견본이상"), QStringLiteral("한도견본이하")};
            freshness_ = new documents::FieldListBox(freshness, *this);
            freshness_->setGeometry(xValue, r, 170, 24);
        } else {
            place(readingBox(i, u8(it.field), u8(it.box)), QRect(xValue, r, 110, 24));
        }
        addValueLabel(QStringLiteral("판정%1").arg(i + 1), QRect(xVerdict, r, 70, 24))->setAlignment(Qt::AlignCenter);
    }
    addLabel(QStringLiteral("종 합 판 정"), QRect(xVerdict + 80, y(15), 80, 24));
    addValueLabel(QStringLiteral("종합판정"), QRect(xVerdict + 80, y(14), 80, 24))->setAlignment(Qt::AlignCenter);
}

void GorocmntForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    // No stale results: a failing step leaves the verdicts empty, never another document's.
    clearVerdicts(QStringLiteral("p"), 15);
    g.var(QStringLiteral("jp")) = QString();
    g.var(QStringLiteral("h")) = QString();
    setLabelText(QStringLiteral("종합판정"), QString());
    // No choice yet (0) shows none. The list follows the document also after another
    // workstation's change, whose re-read refreshes no list.
    freshness_->refresh();

    const QString kind = c.text(u"cy");
    kinds_->show(kind);
    const documents::LimitRow row(session(), kAlias, kind);
    for (int i = 0; i < 15; ++i) {
        const QString shown = i == 13 ? QStringLiteral("한도견본이상") : row.text(u8(kItems[i].column));
        showText(u8(kItems[i].limitBox), shown);
        g.var(QStringLiteral("기준%1").arg(i + 1)) = shown;
    }
    showText(QStringLiteral("총함유량기준2"), row.text(u"총함유량2"));
    g.var(QStringLiteral("기준15상한")) = row.text(u"총함유량2");

    GorocmntLimits l;
    l.found = row.found();
    l.초결 = limitOf(row, u"초결");
    l.종결 = limitOf(row, u"종결");
    l.강도3일 = limitOf(row, u"강도3일");
    l.강도7일 = limitOf(row, u"강도7일");
    l.강도28일 = limitOf(row, u"강도28일");
    l.비표면적 = limitOf(row, u"비표면적");
    l.안정도 = limitOf(row, u"안정도");
    l.수화열7일 = limitOf(row, u"수화열7일");
    l.수화열28일 = limitOf(row, u"수화열28일");
    l.몰탈공기량 = limitOf(row, u"몰탈공기량");
    l.MGO = limitOf(row, u"MGO");
    l.So3 = limitOf(row, u"So3");
    l.강열감량 = limitOf(row, u"강열감량");
    l.총함유량1 = limitOf(row, u"총함유량1");
    l.총함유량2 = limitOf(row, u"총함유량2");

    GorocmntReadings r;
    r.cho = c.text(u"cho");
    r.jong = c.text(u"jong");
    int n = 0;
    for (const char *age : {"3", "7", "28"})
        for (int s = 1; s <= 3; ++s)
            r.strengths[size_t(n++)] = c.text(QStringLiteral("str%1%2").arg(u8(age)).arg(s));
    r.bipyo = c.text(u"bipyo");
    r.ot = c.text(u"ot");
    r.suwa7 = c.number(u"suwa7");
    r.suwa28 = c.number(u"suwa28");
    r.mortal = c.number(u"mortal");
    r.m = c.number(u"m");
    r.c = c.number(u"c");
    r.k = c.number(u"k");
    r.hn = c.number(u"hn");
    r.wt = c.text(u"wt");
    const GorocmntResult res = judgeGorocmnt(r, l);
    g.var(QStringLiteral("str3")) = res.str3;
    g.var(QStringLiteral("str7")) = res.str7;
    g.var(QStringLiteral("str28")) = res.str28;
    setLabelText(QStringLiteral("평균1"), res.str3);
    setLabelText(QStringLiteral("평균2"), res.str7);
    setLabelText(QStringLiteral("평균3"), res.str28);
    showVerdicts(QStringLiteral("p"), QList<QString>(res.verdicts.begin(), res.verdicts.end()));
    g.var(QStringLiteral("jp")) = res.overall;
    g.var(QStringLiteral("h")) = res.freshness;
    setLabelText(QStringLiteral("종합판정"), res.overall);
}

}  // namespace vmz::binder
