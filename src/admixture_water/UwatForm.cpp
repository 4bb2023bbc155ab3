/*
 * Builds the mixing-water report form and turns its readings into results and verdicts. The
 * constructor lays out a header and one row per entry of kItems, each box bound to a field of the
 * table or of the shared limit row. compute() reads those fields back, hands readings and limits
 * to judgeMixingWater(), and writes the answers both to the report values and to labels. Those
 * labels are found by object name, so the names made in buildItems() must stay the same as the
 * ones compute() and clearResults() look up.
 */
#include "admixture_water/UwatForm.h"

#include "admixture_water/form_parts.h"
#include "admixture_water/specimen_calc.h"
#include "admixture_water/water_calc.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/FieldChoice.h"
#include "documents/HeaderPicker.h"
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::admixture_water {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

// The item rows and the buttons share one column of space. The seven rows start at 330 + 28 + 28 =
// 386, the overall verdict sits at 582 and ends at 606, so another row or a larger pitch has to be
// checked against kButtonRow.
constexpr int kRowHeight = 28;
constexpr int kItemsTop = 330;
constexpr int kButtonRow = 640;

documents::FormSpec uwatSpec()
{
    documents::FormSpec spec = familySpec(QStringLiteral("uwat"), QStringLiteral("사용수시험"),
                                          QStringLiteral("사용수시험 성적서"), 1, 0);
    spec.limitEditor = QStringLiteral("사용수기준");
    // The second entry of each column must be a field of uwatTableDef(). The widths add up to 430,
    // within the 470 that buildHeader() gives the grid.
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("채취장소"), QStringLiteral("sanji"), 130},
                        {QStringLiteral("사용수구분"), QStringLiteral("sugu"), 140}};
    return spec;
}

// The seven items: caption, the distilled-water and the test-water box with their fields and
// pictures, the result label, the limit box and its field, the limit words.
struct Item {
    const char *caption;
    // Both are null for an item without a distilled-water comparison. buildItems() tests the box
    // name alone, so a box name must come with its field.
    const char *distilledBox, *distilledField;
    const char *testBox, *testField;
    const char *picture;  // of the reading boxes
    // Null where the item has a verdict but no computed result to show.
    const char *result;
    // The field may repeat but the box name may not: both strength rows edit the one column 강도비N
    // through two differently named boxes.
    const char *limitBox, *limitField, *limitWords;
};

// The order is part of the logic. Row i gets the label 판정(i + 1), which compute() fills from
// j.p[i], so moving a row here without the same change in the judgement would put a verdict beside
// the wrong item.
const Item kItems[] = {
    {"  초       결      (분)", "증류수초결", "c1", "사용초결", "c2", "999", "결과1", "초결N", "초결N", "분이내"},
    {"  종       결      (분)", "증류수종결", "c3", "사용종결", "c4", "999", "결과2", "종결N", "종결N", "분이내"},
    {"  7   일        (MPa)", "증류수7", "k1", "사용7", "k2", "999.9", "결과3", "강도비N", "강도비N", "% 이상"},
    {"  28  일        (MPa)", "증류수28", "k3", "사용28", "k4", "999.9", "결과4", "강도비N2", "강도비N",
     "% 이상"},
    {"  현탁물질의 양", nullptr, nullptr, "현탁물질", "pi", "99.9", nullptr, "현탁물질N", "현탁물질N",
     "ｇ / ℓ 이하"},
    {"C  I   값", nullptr, nullptr, "CI", "cl", "9999", nullptr, "염소이온N", "염소이온N", "이하"},
    {"용해성증발 잔유물의 양", nullptr, nullptr, "용해성잔유", "yo", "99.9", nullptr, "잔유물량N", "잔유물량N",
     "ｇ / ℓ 이하"},
};

// The Korean texts of kItems are plain char strings. They must be decoded as UTF-8, or the object
// names made from them would not match those that compute() searches for.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

}  // namespace

// The numeric widths agree with the pictures in kItems: "999.9" fills numeric(5, 1) and "9999"
// fills numeric(4, 0). Change a field and its picture together.
store::TableDef uwatTableDef()
{
    return documents::testTable(
        QStringLiteral("uwat"),
        {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::date("cdate"),
         FieldDef::character("tno", 20), FieldDef::character("m_code", 3), FieldDef::character("man", 20),
         FieldDef::character("sa_code", 4), FieldDef::character("sanji", 40), FieldDef::character("sugu", 20),
         FieldDef::character("lit", 20), FieldDef::numeric("c1", 3, 0), FieldDef::numeric("c2", 3, 0),
         FieldDef::numeric("c3", 3, 0), FieldDef::numeric("c4", 3, 0), FieldDef::numeric("k1", 5, 1),
         FieldDef::numeric("k2", 5, 1), FieldDef::numeric("k3", 5, 1), FieldDef::numeric("k4", 5, 1),
         FieldDef::numeric("pi", 4, 1), FieldDef::numeric("cl", 4, 0), FieldDef::numeric("yo", 4, 1)});
}

void ensureUwatTable(store::Database &database)
{
    database.ensureTable(uwatTableDef());
}

// Static, because the constructor passes the list to the base class before this form is built. A
// report value newly set in compute() needs its name here too.
const QStringList &UwatForm::reportValueNames()
{
    // The limits judged by, for the report, under their columns' names.
    static const QStringList names = {"v_G1", "v_G2", "v_G3", "v_G4", "p1",   "p2",     "p3",     "p4",
                                      "p5",   "p6",   "p7",   "jp",   "cal1", "cal2",   "cal3",   "초결N",
                                      "종결N", "강도비N", "현탁물질N", "염소이온N", "잔유물량N"};
    return names;
}

UwatForm::UwatForm(store::Session &session, QWidget *parent)
    : WaterFamilyForm(uwatSpec(), uwatTableDef, reportValueNames(), session, parent)
{
    // The limit boxes made in buildItems() are bound to the row open under this alias.
    holdLimitTable(kWaterLimitTable, kWaterLimitAlias);
    resize(1180, 720);
    buildHeader();
    buildItems();
    moveBaseButtons(*this, kButtonRow);
}

void UwatForm::buildHeader()
{
    grid()->setGeometry(8, 8, 470, 300);
    const HeaderRows h{body()};
    const int x1 = h.kLeft, x2 = h.kRight;

    h.putBox(x1, 0, QStringLiteral("서류 번호"), bind(BoxBinding::documentNumber()), 120);
    h.putBox(x2, 0, QStringLiteral("로트 번호"), bind(lotNumberBox()), 160);

    h.put(x1, 1, QStringLiteral("시험 일자"), new documents::DateField(documents::DateClass::시험일자, *this), 110);
    h.put(x2, 1, QStringLiteral("채취 일자"),
          new documents::DateField(QStringLiteral("cdate"), QStringLiteral("채취일자"), *this), 110);

    h.put(x1, 2, QStringLiteral("시 험  자"), new documents::HeaderPicker(documents::PickerClass::시험자, *this), 260);
    h.put(x2, 2, QStringLiteral("채취 장소"), new documents::HeaderPicker(documents::PickerClass::채취장소, *this), 220);

    h.put(x1, 3, QStringLiteral("사용수구분"), new documents::FieldListBox(waterKindList(), *this), 160);
    // The length limit equals the 20 characters of the field `lit`.
    h.putBox(x2, 3, QStringLiteral("시료채취량"),
             bind(BoxBinding::plain(QStringLiteral("lit")).named(QStringLiteral("채취량"))), 120)
        ->setMaxLength(20);
}

void UwatForm::buildItems()
{
    QWidget *b = body();
    const int top = kItemsTop;
    caption(QStringLiteral("시 험  결 과 치"), QRect(8, top, 300, 24), b);
    const int captionX = 8, distilledX = 240, testX = 340, resultX = 440, limitX = 540, wordsX = 620, verdictX = 720;
    const int head = top + 28;
    caption(QStringLiteral("항              목"), QRect(captionX, head, 228, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("증 류 수"), QRect(distilledX, head, 96, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("사 용 수"), QRect(testX, head, 96, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("결   과"), QRect(resultX, head, 96, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("기  준  치"), QRect(limitX, head, 176, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("판   정"), QRect(verdictX, head, 96, 24), b, Qt::AlignCenter);
    int i = 0;
    for (const Item &item : kItems) {
        // With head at 358 the first row lies at 386 and the seventh at 386 + 6 * 28 = 554. After
        // the loop i is 7, which puts the overall verdict one row lower, at 582.
        const int y = head + 28 + i * kRowHeight;
        caption(u8(item.caption), QRect(captionX, y, 228, 24), b);
        // The cast is not checked at run time, so an input binding has to yield a line edit. The
        // lambda refers to this turn's item and y and must not outlive it.
        const auto reading = [&](const char *name, const char *field, int x) {
            auto *e = static_cast<QLineEdit *>(
                bind(BoxBinding::input(u8(field)).named(u8(name)).withMask(u8(item.picture)).withoutSign()));
            e->setGeometry(x, y, 90, 24);
            e->setAlignment(Qt::AlignRight);
        };
        if (item.distilledBox)
            reading(item.distilledBox, item.distilledField, distilledX);
        reading(item.testBox, item.testField, testX);
        if (item.result) {
            placeResult(bindLabel(u8(item.result)), QRect(resultX, y, 90, 24));
        }
        // Unlike the readings, this box writes to the limit row and not to the report's own
        // record, so a typed limit holds for other reports as well.
        placeLimitBox(bind(BoxBinding::input(u8(item.limitField)).named(u8(item.limitBox)).onLimitRow(kWaterLimitAlias)),
                      limitX, y);
        caption(u8(item.limitWords), QRect(wordsX, y, 96, 24), b);
        // Each item has a verdict label, numbered from 1, even those without a result label.
        placeResult(bindLabel(QStringLiteral("판정%1").arg(i + 1)), QRect(verdictX, y, 90, 24), Qt::AlignCenter);
        ++i;
    }
    // The overall verdict, as the certificate prints it.
    const int overall = head + 28 + i * kRowHeight;
    caption(QStringLiteral("종 합 판 정"), QRect(captionX, overall, 228, 24), b);
    placeResult(bindLabel(QStringLiteral("종합판정")), QRect(verdictX, overall, 90, 24), Qt::AlignCenter);
}

void UwatForm::compute()
{
    store::Cursor &c = table();
    MixingWaterReadings r;
    r.c1 = c.number(u"c1"), r.c2 = c.number(u"c2"), r.c3 = c.number(u"c3"), r.c4 = c.number(u"c4");
    r.k1 = c.number(u"k1"), r.k2 = c.number(u"k2"), r.k3 = c.number(u"k3"), r.k4 = c.number(u"k4");
    r.pi = c.number(u"pi"), r.cl = c.number(u"cl"), r.yo = c.number(u"yo");
    MixingWaterLimits limits;
    // Without a limit row the judgement still runs, on the limits as MixingWaterLimits sets them
    // up itself, and no limit texts are reported from here.
    if (const store::Cursor *row = waterLimitRow(session())) {
        const store::Cursor &w = *row;
        // The values go in by position, so their order must follow the members of
        // MixingWaterLimits. There are six for seven items because 7 and 28 days share 강도비N.
        limits = {givenLimit(w, u"초결N"),     givenLimit(w, u"종결N"),     givenLimit(w, u"강도비N"),
                  givenLimit(w, u"현탁물질N"), givenLimit(w, u"염소이온N"), givenLimit(w, u"잔유물량N")};
        for (const char *name : {"초결N", "종결N", "강도비N", "현탁물질N", "염소이온N", "잔유물량N"})
            reportLimitText(w, name);
    }
    const MixingWaterJudgement j = judgeMixingWater(r, limits);
    const QString results[] = {j.v_G1, j.v_G2, j.v_G3, j.v_G4};
    // The index counts from 0 and the names from 1: j.v_G1 is results[0] and goes to the report
    // value v_G1 and the label 결과1.
    for (int i = 0; i < 4; ++i) {
        pv().var(QStringLiteral("v_G%1").arg(i + 1)) = results[i];
        if (auto *label = findChild<QLabel *>(QStringLiteral("결과%1").arg(i + 1)))
            label->setText(results[i]);
    }
    // Fills cal1 to cal3 from the test date, not from the sampling date cdate.
    setDateTexts(QStringLiteral("cal"), c.date(u"tdate"));
    for (int i = 0; i < 7; ++i) {
        pv().var(QStringLiteral("p%1").arg(i + 1)) = j.p[size_t(i)];
        if (auto *label = findChild<QLabel *>(QStringLiteral("판정%1").arg(i + 1)))
            label->setText(j.p[size_t(i)]);
    }
    pv().var(QStringLiteral("jp")) = j.jp;
    if (auto *label = findChild<QLabel *>(QStringLiteral("종합판정")))
        label->setText(j.jp);
}

// Empties what compute() has filled and leaves the reading and limit boxes alone.
void UwatForm::clearResults()
{
    clearReportValues();
    if (auto *label = findChild<QLabel *>(QStringLiteral("종합판정")))
        label->clear();
    for (int i = 1; i <= 7; ++i) {
        if (auto *label = findChild<QLabel *>(QStringLiteral("판정%1").arg(i)))
            label->clear();
        // Labels exist for 1 to 4 only. For 5 to 7 findChild() returns null and the test skips
        // them, which lets one loop serve both kinds of label.
        if (auto *label = findChild<QLabel *>(QStringLiteral("결과%1").arg(i)))
            label->clear();
    }
}

}  // namespace vmz::admixture_water
