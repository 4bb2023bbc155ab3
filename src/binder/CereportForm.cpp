/*
 * Judges an incoming cement lot against the limits for its kind and shows the verdicts beside the
 * readings. kItems ties each of the eleven test items to its column, reading box, limit box and
 * input picture, and its order also fixes the numbering of the verdicts. The constructor builds
 * the page from that table. compute() then reads the current record and the limit row, passes both
 * to judgeCereport, and spreads the outcome over labels and the shared print variables.
 */
#include "binder/CereportForm.h"

#include "documents/field_box.h"
#include "binder/cereport_calc.h"
#include "documents/DateField.h"
#include "documents/document_life.h"
#include "documents/limit_boxes.h"
#include "documents/reading_checks.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::binder {
namespace {

using documents::BoxBinding;
using documents::FramedTestForm;
using store::FieldDef;

// Both the kind list and the limit lookup in compute() use this alias, so a kind picked in the
// list is searched for in the same table it came from.
const QString kAlias = QStringLiteral("C기준치");

// One row of the item table on the form.
struct Item {
    // The caption is also the source of the name given to the input checks, once its runs of
    // spaces are collapsed.
    const char *caption;
    const char *field;
    const char *box;
    const char *limitColumn;  // "" for the fixed setting-time limits' shown texts below
    const char *shownColumn;  // the column the limit box shows
    const char *limitBox;
    const char *sense;
    // The picture of the reading: of the number kept in a text field for items 1 to 7
    // ("" for the final set, a time "hh:mm"), of the number box for the others.
    const char *picture;
};

// The position of an entry matters, not only its content. The constructor treats index 1 as a
// duration, the other indexes below 7 as numbers kept in text, and indexes 7 to 10 as numeric
// columns; the verdict label of index i is 판정 followed by i + 1. Inserting or moving an entry
// means adapting those tests, the table definition and the verdict order of judgeCereport.
const Item kItems[11] = {
    {"응결시간 초결 (분)", "cho", "응결시간초결", "", "초결", "초결기준치", "이상", "99999"},
    {"응결시간 종결(시간)", "jong", "응결시간종결", "", "종결", "종결기준치", "이하", ""},
    {"압축강도 (MPa) 3  일", "str31", "압축강도31", "강도3일", "강도3일", "강도3일기준치", "이상", "999.99"},
    {"압축강도 (MPa) 7  일", "str71", "압축강도71", "강도7일", "강도7일", "강도7일기준치", "이상", "999.99"},
    {"압축강도 (MPa) 28  일", "str281", "압축강도281", "강도28일", "강도28일", "강도28일기준치", "이상", "999.99"},
    {"분 말 도  (㎠/g) 비표면적", "bipyo", "분말도", "비표면적", "비표면적", "비표면적기준치", "이상", "999999"},
    {"안  정  도   (%) 오토클레브", "ot", "안정도", "안정도", "안정도", "안정도기준치", "이하", "9.9999"},
    {"MgO        (%)", "m", "mgo", "MGO", "MGO", "Mgo기준치", "이하", "999.99"},
    {"삼산화황(%) SO₃", "c", "so31", "So3", "So3", "So3기준치", "이하", "999.99"},
    {"르샤틀리에   (mm)", "a", "so32", "르샤틀리에", "르샤틀리에", "르샤들리기준치", "이하", "999.99"},
    {"강 열 감 량   (%)", "k", "감열감량", "강열감량", "강열감량", "강열감량기준치", "이하", "999.99"},
};

QString u8(const char *s) { return QString::fromUtf8(s); }

// Declares 26 print names: three strengths, p1 to p11, jp, nine limits, and p12 and h. Except for
// the last two, compute() fills them under the same spelling, so a name has to be changed in both
// places.
QStringList reportVariables()
{
    QStringList v{"str3", "str7", "str28"};
    for (int i = 1; i <= 11; ++i)
        v << QStringLiteral("p%1").arg(i);
    v << "jp" << "v_str3" << "v_str7" << "v_str28" << u8("v_비표면적") << u8("v_오토클래브") << u8("v_엠지오")
      << u8("v_무수황산") << u8("v_르샤틀리에") << u8("v_강열감량") << "p12" << "h";
    return v;
}

// The frame gets this description through the base class initializer, before the form's own
// members are set up.
documents::FrameMember cereportMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("cereport");
    m.caption = QStringLiteral("시멘트인수");
    m.title = QStringLiteral("시멘트 인수검사 성적서");
    m.table = cereportTableDef();
    m.reportVariables = reportVariables();
    m.gridWidth3 = 130;
    m.gridWidth4 = 140;
    m.pickers = {documents::PickerClass::현장명, documents::PickerClass::시험자, documents::PickerClass::확인자};
    m.customerLabel = QStringLiteral("납 품 처");
    m.limitEditor = QStringLiteral("시멘트기준치");
    m.limitTable = QStringLiteral("시멘트기준치");
    m.인쇄양식 = 3;
    return m;
}

}  // namespace

// The text columns for readings are as wide as their pictures in kItems: str31 holds 6 characters
// for "999.99" and cho holds 5 for "99999". A longer picture needs a wider column, or an accepted
// reading would no longer fit.
store::TableDef cereportTableDef()
{
    QList<FieldDef> f = FramedTestForm::commonFields();
    f << FieldDef::character("cy", 40) << FieldDef::character("lno", 20) << FieldDef::numeric(u8("고로첨가량"), 4, 1)
      << FieldDef::character(u8("슬래그종류"), 20) << FieldDef::numeric(u8("탄산칼슘함"), 4, 1)
      << FieldDef::numeric(u8("탄산첨가량"), 4, 1) << FieldDef::numeric("wt", 4, 2)
      << FieldDef::character(u8("겉모양"), 20) << FieldDef::character("bijung", 10);
    f << FieldDef::character("cho", 5) << FieldDef::character("jong", 5) << FieldDef::character("str31", 6)
      << FieldDef::character("str71", 6) << FieldDef::character("str281", 6) << FieldDef::character("bipyo", 6)
      << FieldDef::character("ot", 6);
    // These four are the numeric readings, in the order of entries 7 to 10 of kItems.
    for (const char *name : {"m", "c", "a", "k"})
        f << FieldDef::numeric(u8(name), 6, 2);
    return documents::testTable(QStringLiteral("cereport"), f);
}

CereportForm::CereportForm(store::Session &session, QWidget *parent)
    : BinderForm(cereportMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + row * 26; };

    recaption(QStringLiteral("채취일자"), QStringLiteral("발급일자"));
    // Leaving the first receiving date gives the second the same date, which can then be
    // changed by itself.
    auto *first = findChild<documents::DateField *>(QStringLiteral("입고일자1"));
    // Either lookup gives null when the frame has no date box of that name; the dates are then
    // simply not linked.
    auto *second = findChild<documents::DateField *>(QStringLiteral("입고일자2"));
    if (first && second)
        connect(first, &QDateEdit::editingFinished, this, [this, second] {
            // Without a current row there is nothing to copy into. The second box is redrawn only
            // when ndate1 really changed.
            store::Cursor &c = table();
            if (c.onRow() && documents::setIfChanged(c, u"ndate1", c.date(u"ndate")))
                second->refresh();
        });

    addLabel(QStringLiteral("시 험  결 과 치"), QRect(x0, y(0), 500, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("검 사 항 목"), QRect(x0, y(1), 200, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("기준치"), QRect(x0 + 204, y(1), 124, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("측 정 치"), QRect(x0 + 332, y(1), 90, 22), Qt::AlignCenter);
    addLabel(QStringLiteral("판  정"), QRect(x0 + 426, y(1), 80, 22), Qt::AlignCenter);
    for (int i = 0; i < 11; ++i) {
        const Item &it = kItems[i];
        // Rows 0 and 1 hold the headings, so the items take rows 2 to 12.
        const int r = y(i + 2);
        addLabel(u8(it.caption), QRect(x0, r, 200, 24));
        // The limit boxes show the row's texts and take no typing: limits are changed in the
        // limit editor ("기준치"), never silently put back.
        place(BoxBinding::result({}).named(u8(it.limitBox)), QRect(x0 + 204, r, 80, 24));
        addLabel(u8(it.sense), QRect(x0 + 288, r, 40, 24), Qt::AlignCenter);
        // No reading of the report is negative; one that does not fit is refused, never cut.
        BoxBinding measured = BoxBinding::input(u8(it.field)).named(u8(it.box));
        // For the third item "압축강도 (MPa) 3  일" becomes "압축강도 (MPa) 3 일", without the padding that
        // only serves the label.
        const QString name = u8(it.caption).simplified();
        // A numeric reading of 0 was not made: it shows blank, as the print leaves it.
        if (i >= 7)
            measured.withMask(u8(it.picture)).withoutSign().blankWhenZero();
        else if (i == 1)
            measured.checkedBy(documents::durationTextCheck(name));
        else
            measured.checkedBy(documents::numberTextCheck(name, u8(it.picture)));
        place(measured, QRect(x0 + 332, r, 90, 24));
        addValueLabel(QStringLiteral("판정%1").arg(i + 1), QRect(x0 + 426, r, 80, 24))->setAlignment(Qt::AlignCenter);
    }

    // The lot block and the maker's certificate data: plain boxes, saved with the next save.
    const int xr = x0 + 520;
    // Adds the caption and hands the box rectangle back unchanged, so that one place() call can
    // set up both. The row number is given twice, here and inside the rectangle, and the two have
    // to agree.
    const auto rightRow = [&](int row, const QString &caption, const QRect &box) {
        addLabel(caption, QRect(xr, y(row), 90, 24));
        return box;
    };
    // compute() uses kinds_ without a null check, so the list has to exist before the first
    // recompute.
    kinds_ = new documents::KindList(*this, kAlias, QStringLiteral("cy"));
    kinds_->setObjectName(QStringLiteral("시멘트규격"));
    kinds_->setGeometry(rightRow(0, QStringLiteral("시멘트종류"), QRect(xr + 92, y(0), 150, 24)));
    place(BoxBinding::plain("lno").named(QStringLiteral("Ribbontextbox6")), rightRow(1, QStringLiteral("로트번호"), QRect(xr + 92, y(1), 150, 24)));
    addLabel(QStringLiteral("< 제조회사 성적서 >"), QRect(xr, y(2), 240, 24), Qt::AlignCenter);
    place(BoxBinding::plain(u8("슬래그종류")).named(QStringLiteral("Ribbontextbox2")),
          rightRow(3, QStringLiteral("슬래그종류"), QRect(xr + 92, y(3), 150, 24)));
    place(BoxBinding::plain(u8("고로첨가량")).named(QStringLiteral("Ribbontextbox3")).withMask(QStringLiteral("99.9")).withoutSign(),
          rightRow(4, QStringLiteral("슬래그첨가량"), QRect(xr + 92, y(4), 80, 24)));
    place(BoxBinding::plain(u8("탄산칼슘함")).named(QStringLiteral("Ribbontextbox4")).withMask(QStringLiteral("99.9")).withoutSign(),
          rightRow(5, QStringLiteral("탄산칼슘함량"), QRect(xr + 92, y(5), 80, 24)));
    place(BoxBinding::plain(u8("탄산첨가량")).named(QStringLiteral("Ribbontextbox5")).withMask(QStringLiteral("99.9")).withoutSign(),
          rightRow(6, QStringLiteral("탄산첨가량"), QRect(xr + 92, y(6), 80, 24)));
    // Kept in the record for the report; no screen shows them.
    place(BoxBinding::plain("wt").named(QStringLiteral("무게")).withMask(QStringLiteral("9.99")).withoutSign(),
          QRect(xr, y(7), 10, 10))
        ->hide();
    place(BoxBinding::plain(u8("겉모양")).named(QStringLiteral("Embossedfield2")), QRect(xr, y(7), 10, 10))->hide();
    place(BoxBinding::plain("bijung").named(QStringLiteral("Embossedfield3")), QRect(xr, y(7), 10, 10))->hide();

    // Row 12 is the row of the last item, which puts the overall verdict level with the end of the
    // item table.
    addLabel(QStringLiteral("종합판정"), QRect(xr, y(12), 90, 24));
    addValueLabel(QStringLiteral("종합판정"), QRect(xr + 92, y(12), 100, 24))->setAlignment(Qt::AlignCenter);
}

// Works from the record, not from the boxes, in a fixed order: clear the old outcome, fetch the
// limit row, publish the limits, collect the readings, judge, then show. It sets no column of the
// record itself; the outcome lives in labels and print variables and is rebuilt on each run.
void CereportForm::compute()
{
    store::Cursor &c = table();
    // The print variables are shared through shell::pv(), so a value left there by an earlier run
    // stays until it is overwritten. That is why jp is emptied below, before any lookup.
    shell::PubVar &g = shell::pv();
    g.현레코드위치 = double(c.recno());
    // No stale results: a failing step leaves the verdicts empty, never another document's.
    clearVerdicts(QStringLiteral("p"), 11);
    setLabelText(QStringLiteral("종합판정"), QString());
    g.var(QStringLiteral("jp")) = QString();

    const QString kind = c.text(u"cy");
    kinds_->show(kind);
    const documents::LimitRow row(session(), kAlias, kind);
    for (const Item &it : kItems)
        showText(u8(it.limitBox), row.text(u8(it.shownColumn)));
    // Only the found flag and nine limits are passed on. The two setting-time texts, 초결 and 종결,
    // are shown in their limit boxes but do not travel in this structure.
    CereportLimits l;
    l.found = row.found();
    l.str3 = limitOf(row, u"강도3일");
    l.str7 = limitOf(row, u"강도7일");
    l.str28 = limitOf(row, u"강도28일");
    l.비표면적 = limitOf(row, u"비표면적");
    l.안정도 = limitOf(row, u"안정도");
    l.MGO = limitOf(row, u"MGO");
    l.So3 = limitOf(row, u"So3");
    l.르샤틀리에 = limitOf(row, u"르샤틀리에");
    l.강열감량 = limitOf(row, u"강열감량");
    // The print names differ from the column names in places: v_오토클래브 carries 안정도, v_엠지오 carries
    // MGO and v_무수황산 carries So3.
    g.var(QStringLiteral("v_str3")) = printedLimit(l.str3);
    g.var(QStringLiteral("v_str7")) = printedLimit(l.str7);
    g.var(QStringLiteral("v_str28")) = printedLimit(l.str28);
    g.var(u8("v_비표면적")) = printedLimit(l.비표면적);
    g.var(u8("v_오토클래브")) = printedLimit(l.안정도);
    g.var(u8("v_엠지오")) = printedLimit(l.MGO);
    g.var(u8("v_무수황산")) = printedLimit(l.So3);
    g.var(u8("v_르샤틀리에")) = printedLimit(l.르샤틀리에);
    g.var(u8("v_강열감량")) = printedLimit(l.강열감량);

    // Seven readings go over as text, so a blank one stays distinct from a zero. The four numeric
    // ones have no such blank: there 0 stands for a reading not made.
    CereportReadings r;
    r.cho = c.text(u"cho");
    r.jong = c.text(u"jong");
    r.str31 = c.text(u"str31");
    r.str71 = c.text(u"str71");
    r.str281 = c.text(u"str281");
    r.bipyo = c.text(u"bipyo");
    r.ot = c.text(u"ot");
    r.m = c.number(u"m");
    r.c = c.number(u"c");
    r.a = c.number(u"a");
    r.k = c.number(u"k");
    const CereportResult res = judgeCereport(r, l);
    g.var(QStringLiteral("str3")) = res.str3;
    g.var(QStringLiteral("str7")) = res.str7;
    g.var(QStringLiteral("str28")) = res.str28;
    // The verdicts are numbered by position, so the first one belongs to the first entry of kItems
    // and the eleventh to the last.
    showVerdicts(QStringLiteral("p"), QList<QString>(res.verdicts.begin(), res.verdicts.end()));
    g.var(QStringLiteral("jp")) = res.overall;
    setLabelText(QStringLiteral("종합판정"), res.overall);
}

}  // namespace vmz::binder
