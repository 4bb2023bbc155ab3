#include "admixture_water/RecycledWaterForm.h"

#include "admixture_water/form_parts.h"
#include "admixture_water/water_calc.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLineEdit>
#include <QTableView>

namespace vmz::admixture_water {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kRowHeight = 30;
constexpr int kItemsTop = 200;
constexpr int kButtonRow = 640;

const char *const kLimitColumns[] = {"고형분율H", "염소이온H", "초결H", "종결H", "강도비H"};

QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

documents::FormSpec recycledWaterSpec()
{
    documents::FormSpec spec = familySpec(QStringLiteral("회수수"), QStringLiteral("회수수시험"),
                                          QStringLiteral("회수수시험 성적서"), 2, 0);
    spec.인쇄양식 = 3;
    spec.limitEditor = QStringLiteral("사용수기준");
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("접수일자"), 80},
                        {QStringLiteral("발급일자"), QStringLiteral("발급일자"), 80},
                        {QStringLiteral("시험기관"), QStringLiteral("시험기관"), 160}};
    // The installed Nanum font stands in for the grid's own "맑은 고딕".
    spec.gridFont = QStringLiteral("NanumGothic");
    spec.gridRowHeight = 19;
    return spec;
}

// The six items: captions, unit, the reading box with its field and picture, the limit box and
// its column, the limit word, the verdict box (none for the chloride) and field.
struct Item {
    const char *caption, *subCaption, *unit;
    const char *readingBox, *readingField, *readingPicture;
    const char *limitBox, *limitField, *limitWord;
    const char *verdictBox, *verdictField;
    bool signedReading;
};

const Item kItems[] = {
    {"단위 슬러지 고형분율", "", "(%)", "단위슬러지고형분율", "고형분율", "9.9", "고형분율H", "고형분율H", "이하",
     "고형분율합부", "고형분율합", false},
    {"염소 이온의 양(CL―)", "", "(mg/L)", "염소이온량", "염소이온량", "999", "염소이온H", "염소이온H", "이하",
     "염소이온합부", "염소이온합", false},
    {"시멘트 응결 기간의 차", "초결", "(분)", "시멘트초결", "초결", "99", "초결H", "초결H", "이하", "시멘트초결합부",
     "초결합부", true},
    {"", "종결", "(분)", "시멘트종결", "종결", "99", "종결H", "종결H", "이하", "시멘트종결합부", "종결합부", true},
    {"모르타르의 압축강도 비", "7일", "(%)", "몰탈7일강도", "몰탈7일", "999", "강도비H", "강도비H", "이상",
     "몰탈7일합부", "몰탈7일합", false},
    {"", "28일", "(%)", "몰탈28일강도", "몰탈28일", "999", "강도비H2", "강도비H", "이상", "몰탈28일합부",
     "몰탈28일합", false},
};

const QStringList &familyValues()
{
    static const QStringList names = {"sam1", "sam2", "py",   "sam11", "sam22",   "py1",     "cal1",
                                      "cal2", "cal3", "GO1",  "GO2",   "GO11",    "GO22",    "GOP",
                                      "GOP1", "ss_qty1", "ss_qty2", "ss_qty3", "ss_qty4", "s_pan1", "s_pan2"};
    return names;
}

// The limits judged by, handed to the report under their columns' names.
QStringList limitValues()
{
    QStringList out;
    for (const char *limit : kLimitColumns)
        out << u8(limit);
    return out;
}

}  // namespace

store::TableDef recycledWaterTableDef()
{
    return documents::testTable(
        QStringLiteral("회수수"),
        {FieldDef::character("docuno", 10), FieldDef::character("시험기관", 40), FieldDef::character("접수번호", 20),
         FieldDef::date("접수일자"), FieldDef::date("발급일자"), FieldDef::numeric("고형분율", 4, 1),
         FieldDef::numeric("염소이온량", 4, 0), FieldDef::numeric("초결", 3, 0), FieldDef::numeric("종결", 3, 0),
         FieldDef::numeric("몰탈7일", 4, 0), FieldDef::numeric("몰탈28일", 4, 0), FieldDef::character("비고", 60),
         FieldDef::character("고형분율합", 6), FieldDef::character("염소이온합", 6), FieldDef::character("초결합부", 6),
         FieldDef::character("종결합부", 6), FieldDef::character("몰탈7일합", 6), FieldDef::character("몰탈28일합", 6),
         FieldDef::character("총합부", 6)});
}

void ensureRecycledWaterTable(store::Database &database)
{
    database.ensureTable(recycledWaterTableDef());
}

RecycledWaterForm::RecycledWaterForm(store::Session &session, QWidget *parent)
    : WaterFamilyForm(recycledWaterSpec(), recycledWaterTableDef, familyValues() + limitValues(), session, parent)
{
    holdLimitTable(kWaterLimitTable, kWaterLimitAlias);
    resize(1180, 720);
    buildHeader();
    buildItems();
    moveBaseButtons(*this, kButtonRow);
}

void RecycledWaterForm::buildHeader()
{
    grid()->setGeometry(8, 8, 470, 180);
    const HeaderRows h{body(), kRowHeight};
    const int x1 = h.kLeft, x2 = h.kRight;
    h.putBox(x1, 0, QStringLiteral("서류번호"),
             bind(BoxBinding::plain(QStringLiteral("docuno")).named(QStringLiteral("서류번호"))), 120);
    h.putBox(x2, 0, QStringLiteral("접수번호"), bind(BoxBinding::plain(QStringLiteral("접수번호"))), 160)->setMaxLength(20);
    h.putBox(x1, 1, QStringLiteral("시험기관"), bind(BoxBinding::plain(QStringLiteral("시험기관"))), 300)->setMaxLength(40);
    h.put(x1, 2, QStringLiteral("접수일자"),
          new documents::DateField(QStringLiteral("접수일자"), QStringLiteral("접수일자"), *this), 110);
    h.put(x2, 2, QStringLiteral("발급일자"),
          new documents::DateField(QStringLiteral("발급일자"), QStringLiteral("발급일자"), *this), 110);
}

void RecycledWaterForm::buildItems()
{
    QWidget *b = body();
    const int top = kItemsTop;
    caption(QStringLiteral("시 험   결 과 치"), QRect(8, top, 300, 24), b);
    const int itemX = 8, subX = 200, unitX = 260, limitX = 340, wordX = 420, readingX = 480, verdictX = 580;
    const int head = top + 28;
    caption(QStringLiteral("시험항목"), QRect(itemX, head, 320, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("기 준 치"), QRect(limitX, head, 130, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("측 정 치"), QRect(readingX, head, 90, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("판    정"), QRect(verdictX, head, 90, 24), b, Qt::AlignCenter);
    int i = 0;
    for (const Item &item : kItems) {
        const int y = head + 28 + i++ * kRowHeight;
        if (*item.caption)
            caption(u8(item.caption), QRect(itemX, y, 190, 24), b);
        caption(u8(item.subCaption), QRect(subX, y, 56, 24), b);
        caption(u8(item.unit), QRect(unitX, y, 76, 24), b);
        // The limit check of the column refuses a sign, letters and a percentage above 100.
        placeLimitBox(bind(BoxBinding::input(u8(item.limitField)).named(u8(item.limitBox)).onLimitRow(kWaterLimitAlias)),
                      limitX, y);
        caption(u8(item.limitWord), QRect(wordX, y, 50, 24), b);
        BoxBinding reading =
            BoxBinding::input(u8(item.readingField)).named(u8(item.readingBox)).withMask(u8(item.readingPicture));
        if (!item.signedReading)
            reading.withoutSign();
        auto *r = static_cast<QLineEdit *>(bind(reading));
        r->setGeometry(readingX, y, 90, 24);
        r->setAlignment(Qt::AlignRight);
        if (item.verdictBox) {
            // The verdicts are the recompute's: their boxes take no typing.
            auto *verdict =
                static_cast<QLineEdit *>(bind(BoxBinding::result(u8(item.verdictField)).named(u8(item.verdictBox))));
            verdict->setGeometry(verdictX, y, 90, 24);
            verdict->setAlignment(Qt::AlignCenter);
            verdict->setMaxLength(6);
        }
    }
    const int y = head + 28 + i * kRowHeight + 8;
    caption(QStringLiteral("종 합 판 정"), QRect(readingX - 100, y, 96, 24), b);
    auto *total = static_cast<QLineEdit *>(bind(BoxBinding::result(QStringLiteral("총합부"))));
    total->setGeometry(verdictX, y, 90, 24);
    total->setAlignment(Qt::AlignCenter);
    total->setMaxLength(6);
    caption(QStringLiteral("비  고"), QRect(itemX, y + 36, 80, 24), b);
    auto *remarks = static_cast<QLineEdit *>(bind(BoxBinding::input(QStringLiteral("비고"))));
    remarks->setGeometry(itemX + 84, y + 36, 586, 24);
    remarks->setMaxLength(60);
}

void RecycledWaterForm::compute()
{
    store::Cursor &c = table();
    RecycledWaterLimits limits;
    if (const store::Cursor *row = waterLimitRow(session())) {
        const store::Cursor &w = *row;
        limits = {givenLimit(w, u"고형분율H"), givenLimit(w, u"염소이온H"), givenLimit(w, u"초결H"),
                  givenLimit(w, u"종결H"), givenLimit(w, u"강도비H")};
        for (const char *name : kLimitColumns)
            reportLimitText(w, name);
    }
    const RecycledWaterReadings r{c.number(u"고형분율"), c.number(u"염소이온량"), c.number(u"초결"),
                                  c.number(u"종결"),     c.number(u"몰탈7일"),    c.number(u"몰탈28일")};
    const RecycledWaterVerdicts v = judgeRecycledWater(r, limits);
    for (size_t i = 0; i < 6; ++i)
        setField(u8(kItems[i].verdictField), v.items[i]);
    setField(u"총합부", v.total);
}

void RecycledWaterForm::clearResults()
{
    // The verdicts are the record's own: the boxes show what is stored; only the limits
    // handed to the report go.
    for (const char *name : kLimitColumns)
        pv().var(u8(name)) = QString();
}

}  // namespace vmz::admixture_water
