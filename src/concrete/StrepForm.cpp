/*
 * Builds, fills and judges a compressive strength certificate with three sets of readings per
 * document. Readings arrive by typing or by copying a chosen product inspection row into one of
 * the three sets; `compute()` then writes defaults and the specification's criteria into the row,
 * has `judgeCertificate()` judge it, and sends the outcome to the screen and the report variables.
 * Means and verdicts are not stored, so they have to be worked out again for each document. Two
 * side lists, of shipments and inspections, are read at the first show and hand their chosen row
 * to the import buttons through shared record positions in `pv()`. The imports select the work
 * slot before they write the certificate.
 */
#include "concrete/StrepForm.h"

#include "concrete/form_parts.h"
#include "concrete/strength_calc.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/ShipmentGrid.h"
#include "documents/document_prompts.h"
#include "documents/shipment_input.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/visible_name.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = kFittingButtonRow;
// The day's lists share the left column with the document grid, in a page frame below it.
constexpr int kGridHeight = 250;
// The session slot looked up for the customer table; `제품검사입력()` uses it only when it is open.
constexpr int kCustomerSlot = 2;

documents::FormSpec strepSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("strep");
    spec.caption = QStringLiteral("압축강도");
    spec.title = QStringLiteral("압축강도 성적서");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    spec.datesFromNumber = false;  // tdate is the shipping date the user picks
    return spec;
}

// Short because it is used to build numbered names throughout: "sl" + n(2) is the column sl2.
// Callers with a zero-based index add 1 first.
QString n(int i)
{
    return QString::number(i);
}

// The boxes of the specimens: [age 0 early, 1 28 days][set][specimen].
const QString kSpecimenBox[2][3][3] = {
    {{"강도171", "강도172", "강도173"}, {"강도271", "강도272", "강도273"}, {"강도1371", "강도1372", "강도3173"}},
    {{"강도1281", "강도1282", "강도1283"}, {"강도2281", "강도2282", "강도228"}, {"강도3281", "강도3282", "강도3283"}}};
// Object names of the mean boxes, by age and set. `buildJudgement()` gives the boxes these names
// and `compute()` writes to them by the same entries, so the order of the sets matters in both.
const QString kMeanBox[2][3] = {{"강도17_평균", "강도27_평균", "강도37_평균"}, {"강도21평균", "강도22평균", "강도23평균"}};

// Takes zero-based indexes and returns a column numbered from 1: (0, 0, 2) is s713, the third
// early specimen of set 1, and (1, 2, 0) is s231, the first 28-day specimen of set 3. The 28-day
// prefix is "s2", not "s28". `제품검사입력()` spells the same names by hand and must follow any change
// here.
QString specimenField(int age, int set, int specimen)
{
    return (age == 0 ? QStringLiteral("s7") : QStringLiteral("s2")) + n(set + 1) + n(specimen + 1);
}

// A mean of no specimen (0) shows blank, as the certificate prints it.
QString meanText(double v)
{
    return v == 0 ? QString() : QString::number(v, 'f', 1);
}

// The two criteria the specification text gives, by the captions of their boxes.
const QString kStrengthCriterion = QStringLiteral("강도 기준 (MPa 이상)");
// Both captions are also keys: `criterionProblem()` compares its argument with the strength
// caption to decide which criterion it checks.
const QString kSlumpCriterion = QStringLiteral("슬럼프 기준 (㎜)");

}  // namespace

store::TableDef strepTableDef()
{
    // The sizes, curing temperatures and the early age 강도37 are character columns, so a blank
    // stays distinct from 0. `showEarlyAge()` and the curing defaults in `compute()` depend on
    // that.
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::character("tno", 20), FieldDef::date("tdate"),
                      FieldDef::date("cdate"),           FieldDef::date("bdate"),         FieldDef::date("jdate"),
                      FieldDef::character("nap_code", 4), FieldDef::character("nap", 40),  FieldDef::character("hjang", 40),
                      FieldDef::character("siman", 40),  FieldDef::character("sanji", 40), FieldDef::character("place", 40),
                      FieldDef::character("port", 40),   FieldDef::character("m_code", 3), FieldDef::character("man", 20),
                      FieldDef::character("h_code", 3),  FieldDef::character("hman", 20), FieldDef::character("msx", 3),
                      FieldDef::numeric("sno", 4),       FieldDef::character("type", 20), FieldDef::character("agg", 10),
                      FieldDef::numeric("출하량", 8, 2), FieldDef::character("lot", 10),  FieldDef::character("bigo", 200),
                      FieldDef::character("kongsize0", 5), FieldDef::character("kongsize1", 5),
                      FieldDef::character("susi", 20),   FieldDef::character("yangsang1", 5),
                      FieldDef::character("yangsang2", 5), FieldDef::character("강도37", 3),
                      FieldDef::numeric("gi_k", 5, 1),   FieldDef::numeric("gi_sl", 4),   FieldDef::numeric("gi_sl1", 2),
                      FieldDef::numeric("gi_a", 4, 1),   FieldDef::numeric("gi_a1", 3, 1), FieldDef::numeric("gi_y", 4, 2)};
    // The slumps and 28-day strengths hold what the product inspection's rows bring (a
    // chart's slump mean at one decimal, its strengths at two).
    for (int i = 1; i <= 3; ++i)
        f << FieldDef::numeric("sl" + n(i), 5, 1);
    for (int i = 1; i <= 3; ++i)
        f << FieldDef::numeric("air" + n(i), 4, 1);
    for (int i = 1; i <= 3; ++i)
        f << FieldDef::numeric("yum" + n(i), 5, 3);
    // Adds the 18 specimen columns, s711 to s733 and then s211 to s233. Early strengths hold one
    // decimal; the 28-day ones hold two, so that a mean such as 27.35 copied from an inspection is
    // not cut.
    for (int age = 0; age < 2; ++age)
        for (int set = 0; set < 3; ++set)
            for (int s = 0; s < 3; ++s)
                f << FieldDef::numeric(specimenField(age, set, s), age == 0 ? 5 : 7, age == 0 ? 1 : 2);
    return documents::testTable(QStringLiteral("strep"), f);
}

void ensureStrepTable(store::Database &database)
{
    database.ensureTable(strepTableDef());
}

const QStringList &StrepForm::reportValueNames()
{
    // Each of these is written by `compute()`, partly under built names: "str7" + n(1) is str71
    // and "str28" + n(1) is str281. A name changed here must change there as well.
    static const QStringList names = {"str71",  "str72",  "str73",  "str281", "str282", "str283", "강도총평균",
                                      "slpan",  "airpan", "yumpan", "gang_pan", "jong_pan", "hu_sl1", "gi_air",
                                      "gi_air1", "gi_yum", "슬럼프기준"};
    return names;
}

// `buildLists()` has to come before the geometry is set, because it creates lists_. The sizes of
// grid and lists follow `placeBaseControls()` so that they have the last word. The width of 840
// beyond kBodyLeft covers the rightmost item, the strength verdict, which ends at 110 + 4 + 250 +
// 4 + 3 * 84 + 100 + 4 + 100 = 824.
StrepForm::StrepForm(store::Session &session, QWidget *parent) : documents::TestForm(strepSpec(), session, parent)
{
    buildHeader();
    buildJudgement();
    buildLists();
    placeBaseControls(*this, kButtonRow);
    grid()->setGeometry(8, 8, 450, kGridHeight);
    lists_->setGeometry(8, kGridHeight + 16, 450, quickPrintTop(kButtonRow) - 40 - (kGridHeight + 16));
    resize(kBodyLeft + 840, height());
}

void StrepForm::buildHeader()
{
    QWidget *b = body();
    const int x2 = kBodyLeft + 420;
    const auto y = [](int line) { return 8 + line * kLine; };
    // The first argument is the table column, the second the object name of the box; the two are
    // unrelated texts, and code that searches for the box needs the second.
    const auto plain = [this](const char *field, const char *name) {
        return bind(BoxBinding::plain(QString::fromUtf8(field)).named(QString::fromUtf8(name)));
    };
    caption(QStringLiteral("수 신 "), QRect(kBodyLeft, y(0), 80, 24), b);
    plain("nap", "수신")->setGeometry(kBodyLeft + 84, y(0), 300, 24);
    caption(QStringLiteral("참 조 "), QRect(x2, y(0), 80, 24), b);
    plain("siman", "참조")->setGeometry(x2 + 84, y(0), 300, 24);
    caption(QStringLiteral("현  장  명"), QRect(kBodyLeft, y(1), 80, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::현장명1, *this))->setGeometry(kBodyLeft + 84, y(1), 600, 24);
    caption(QStringLiteral("규  격  명"), QRect(kBodyLeft, y(2), 80, 24), b);
    (new documents::MixSelector(*this))->setGeometry(kBodyLeft + 84, y(2), 560, 26);
    caption(QStringLiteral("로 트 번 호"), QRect(kBodyLeft, y(3), 80, 24), b);
    plain("tno", "로트번호")->setGeometry(kBodyLeft + 84, y(3), 180, 24);
    caption(QStringLiteral("로 트 크 기"), QRect(x2, y(3), 80, 24), b);
    bind(BoxBinding::plain(QStringLiteral("출하량")).named(QStringLiteral("로트크기")).withoutSign())
        ->setGeometry(x2 + 84, y(3), 90, 24);
    caption(QStringLiteral("㎥"), QRect(x2 + 178, y(3), 30, 24), b);
    caption(QStringLiteral("채 취 장 소"), QRect(kBodyLeft, y(4), 80, 24), b);
    plain("sanji", "채취장소")->setGeometry(kBodyLeft + 84, y(4), 300, 24);
    caption(QStringLiteral("시 험 방 법"), QRect(x2, y(4), 80, 24), b);
    // Created without `bind()`, and the table has no column for it: the text belongs to the open
    // form and does not change with the current document.
    auto *method = new QLineEdit(QStringLiteral("KS F 2405 시험방법에 따름"), b);
    method->setObjectName(QStringLiteral("시험방법"));
    method->setGeometry(x2 + 84, y(4), 300, 24);
    caption(QStringLiteral("시 험 장 소"), QRect(kBodyLeft, y(5), 80, 24), b);
    plain("place", "시험장소")->setGeometry(kBodyLeft + 84, y(5), 300, 24);
    caption(QStringLiteral("공시체크기"), QRect(x2, y(5), 80, 24), b);
    caption(QStringLiteral("ø"), QRect(x2 + 84, y(5), 16, 24), b);
    // Sizes, temperatures and the age are kept as texts: numbers without a sign all the same.
    const auto size = [this](const char *field, const char *name, const char *caption, int intDigits, int decimals) {
        return bind(BoxBinding::plain(QString::fromUtf8(field))
                        .named(QString::fromUtf8(name))
                        .checkedBy(unsignedTextCheck(QString::fromUtf8(caption), intDigits, decimals)));
    };
    // The digits allowed fit the column: three, a point and one decimal, as in "100.5", fill the
    // five characters of kongsize0. Widening the check without widening the column would let in a
    // text that does not fit.
    size("kongsize0", "공시체크기1", "공시체 지름(㎜)", 3, 1)->setGeometry(x2 + 100, y(5), 50, 24);
    caption(QStringLiteral("x"), QRect(x2 + 154, y(5), 14, 24), b);
    size("kongsize1", "공시체크기2", "공시체 높이(㎜)", 3, 1)->setGeometry(x2 + 168, y(5), 50, 24);
    caption(QStringLiteral("㎜"), QRect(x2 + 222, y(5), 30, 24), b);
    caption(QStringLiteral("양 생 방 법"), QRect(kBodyLeft, y(6), 80, 24), b);
    plain("susi", "양생방법")->setGeometry(kBodyLeft + 84, y(6), 120, 24);
    size("yangsang1", "양생온도", "양생 온도(℃)", 2, 1)->setGeometry(kBodyLeft + 208, y(6), 40, 24);
    caption(QStringLiteral("±"), QRect(kBodyLeft + 250, y(6), 16, 24), b);
    size("yangsang2", "양생오차", "양생 온도 오차(℃)", 2, 1)->setGeometry(kBodyLeft + 266, y(6), 40, 24);
    caption(QStringLiteral("℃"), QRect(kBodyLeft + 308, y(6), 24, 24), b);
    caption(QStringLiteral("제 품 "), QRect(x2, y(6), 80, 24), b);
    plain("port", "제품명란")->setGeometry(x2 + 84, y(6), 300, 24);
    caption(QStringLiteral("시  험  자"), QRect(kBodyLeft, y(7), 80, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(kBodyLeft + 84, y(7), 300, 24);
    caption(QStringLiteral("품질관리실장"), QRect(x2, y(7), 84, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::확인자, *this))->setGeometry(x2 + 84, y(7), 300, 24);
    caption(QStringLiteral("발 급 일 자"), QRect(kBodyLeft, y(8), 80, 24), b);
    (new documents::DateField(documents::DateClass::발급일자, *this, QStringLiteral("bdate")))
        ->setGeometry(kBodyLeft + 84, y(8), 110, 24);
    caption(QStringLiteral("출 하 일 자"), QRect(x2, y(8), 80, 24), b);
    // Kept in a member because `eventFilter()` has to recognise it: leaving this box starts a
    // recompute, which copies the shipping date tdate into cdate. The other date field of this
    // class, on the shipment page, is not watched by that filter.
    shippingDate2_ = new documents::DateField(documents::DateClass::출하일자, *this, QStringLiteral("*"),
                                              QStringLiteral("출하일자2"));
    shippingDate2_->setGeometry(x2 + 84, y(8), 110, 24);
    shippingDate2_->installEventFilter(this);
    caption(QStringLiteral("비   고"), QRect(kBodyLeft, y(9), 80, 24), b);
    plain("bigo", "비고")->setGeometry(kBodyLeft + 84, y(9), 720, 24);
}

void StrepForm::buildJudgement()
{
    QWidget *b = body();
    // Ten header lines of kLine pixels above, with 8 pixels before them and 8 after.
    const int top = 8 + 10 * kLine + 8;
    const int itemW = 110, critW = 250, colW = 80, panW = 100;
    // Each column starts 4 pixels after the one before it, so a changed width moves all that
    // follows. With these widths the readings start at kBodyLeft + 368 and the verdicts at
    // kBodyLeft + 620.
    const int xCrit = kBodyLeft + itemW + 4, xCol = xCrit + critW + 4, xPan = xCol + 3 * (colW + 4);
    const auto col = [&](int c) { return xCol + c * (colW + 4); };
    const auto y = [&](int line) { return top + line * kLine; };
    const QStringList heads = {QStringLiteral("시험항목"), QStringLiteral("기준치"), QStringLiteral("측정치1"),
                               QStringLiteral("측정치2"), QStringLiteral("측정치3"), QStringLiteral("판   정")};
    const int xs[] = {kBodyLeft, xCrit, col(0), col(1), col(2), xPan};
    const int ws[] = {itemW, critW, colW, colW, colW, panW};
    for (int i = 0; i < 6; ++i)
        caption(heads[i], QRect(xs[i], y(0), ws[i], 24), b, Qt::AlignCenter);
    // A result box is bound to an empty field name: it has an object name for `showText()` to find
    // but no column behind it.
    const auto result = [this](const char *name) {
        QWidget *w = bind(BoxBinding::result(QString()).named(QString::fromUtf8(name)));
        return w;
    };
    // A reading shows at its picture's decimals; the slumps and 28-day strengths copied from
    // the product inspection keep their own.
    const auto reading = [this](const QString &field, const QString &name, const char *mask) {
        const QString picture = QString::fromUtf8(mask);
        const qsizetype dot = picture.indexOf(u'.');
        // The decimals are counted from the mask, so the two cannot disagree: "999" has no point
        // and gives 0, "99.9" gives 4 - 2 - 1 = 1, and "9.999" gives 5 - 1 - 1 = 3.
        return bind(BoxBinding::input(field)
                        .named(name)
                        .withMask(picture)
                        .withDecimals(dot < 0 ? 0 : int(picture.size() - dot - 1))
                        .withoutSign());
    };
    // A window typed on the certificate that judges its readings: a number, none below 0 (a
    // blank one takes its default at the recompute).
    const auto limit = [this](const QString &field, const QString &tip, const char *mask) {
        return bind(BoxBinding::input(field).tip(tip).withMask(QString::fromUtf8(mask)).withoutSign().limitedBy(documents::LimitRule()));
    };
    // Slump, air, chloride: criterion, three readings, verdict.
    caption(QStringLiteral("슬 럼 프"), QRect(kBodyLeft, y(1), itemW, 24), b);
    slumpCriterion_ = bindLabel(QStringLiteral("슬럼프기준"));
    slumpCriterion_->setGeometry(xCrit, y(1), 130, 24);
    // The nominal slump is checked against the specification, while the margin beside it is the
    // user's to set. `compute()` overwrites gi_sl from the specification each time but keeps a
    // margin that was typed.
    QWidget *slumpLimit = bind(BoxBinding::input(QStringLiteral("gi_sl"))
                                   .withMask(QStringLiteral("999"))
                                   .blankWhenZero()
                                   .withoutSign()
                                   .tip(kSlumpCriterion)
                                   .checkedBy([this](const QString &typed) { return criterionProblem(kSlumpCriterion, typed); }));
    slumpLimit->setGeometry(xCrit + 134, y(1), 50, 24);
    QWidget *slumpMargin = limit(QStringLiteral("gi_sl1"), QStringLiteral("슬럼프 허용차"), "99");
    slumpMargin->setGeometry(xCrit + 188, y(1), 40, 24);
    // The criterion the form shows ("0 ± 25 ㎜") stands left of both boxes: it names neither.
    for (QWidget *w : {slumpLimit, slumpMargin})
        ui::setVisibleName(w, QStringLiteral("슬 럼 프 기준치"));
    caption(QStringLiteral("공 기 량"), QRect(kBodyLeft, y(2), itemW, 24), b);
    limit(QStringLiteral("gi_a"), QStringLiteral("공기량 기준"), "9.9")->setGeometry(xCrit, y(2), 50, 24);
    caption(QStringLiteral("±"), QRect(xCrit + 54, y(2), 16, 24), b);
    limit(QStringLiteral("gi_a1"), QStringLiteral("공기량 허용차"), "9.9")->setGeometry(xCrit + 70, y(2), 50, 24);
    caption(QStringLiteral("%"), QRect(xCrit + 124, y(2), 20, 24), b);
    caption(QStringLiteral("염화물량"), QRect(kBodyLeft, y(3), itemW, 24), b);
    limit(QStringLiteral("gi_y"), QStringLiteral("염화물량 기준"), "9.99")->setGeometry(xCrit, y(3), 60, 24);
    caption(QStringLiteral("kg/㎥ 이하"), QRect(xCrit + 64, y(3), 90, 24), b);
    // Each entry drives one line of the table: the stem builds the columns, the box text the
    // object names, and the verdict names the result box that `compute()` fills.
    const struct {
        const char *stem, *box, *mask, *verdict;
    } items[] = {{"sl", "슬럼프", "999", "슬럼프판정"}, {"air", "공기량", "9.9", "공기량판정"}, {"yum", "염화물", "9.999", "염화물판정"}};
    // The criterion and its unit stand between an item and its readings: a refusal names the
    // item and the reading's column.
    const QString itemNames[] = {QStringLiteral("슬 럼 프"), QStringLiteral("공 기 량"), QStringLiteral("염화물량")};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            // For r = 1 and k = 2 this binds column air3 to the box 공기량3 and names it "공 기 량 측정치3"
            // in messages. The headings of the readings start at index 2, after the item and the
            // criterion, hence heads[k + 2].
            QWidget *w =
                reading(QString::fromUtf8(items[r].stem) + n(k + 1), QString::fromUtf8(items[r].box) + n(k + 1), items[r].mask);
            w->setGeometry(col(k), y(r + 1), colW, 24);
            ui::setVisibleName(w, itemNames[r] + u' ' + heads[k + 2]);
        }
        result(items[r].verdict)->setGeometry(xPan, y(r + 1), panW, 24);
    }
    // Strength: the criterion, the early-age row, three 28-day rows, total and verdicts.
    caption(QStringLiteral("압축강도"), QRect(kBodyLeft, y(4), itemW, 24), b);
    caption(QStringLiteral("(MPa)"), QRect(kBodyLeft, y(5), itemW, 24), b);
    caption(QStringLiteral("강도"), QRect(xCrit, y(4), 40, 24), b);
    bind(BoxBinding::input(QStringLiteral("gi_k"))
             .withMask(QStringLiteral("99.9"))
             .blankWhenZero()
             .withoutSign()
             .tip(kStrengthCriterion)
             .checkedBy([this](const QString &typed) { return criterionProblem(kStrengthCriterion, typed); }))
        ->setGeometry(xCrit + 44, y(4), 60, 24);
    caption(QStringLiteral("MPa"), QRect(xCrit + 108, y(4), 40, 24), b);
    caption(QStringLiteral("이상"), QRect(xCrit + 150, y(4), 40, 24), b);
    for (int k = 0; k < 3; ++k)
        caption(QStringLiteral("X") + n(k + 1), QRect(col(k), y(4), colW, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("평균"), QRect(xPan, y(4), panW, 24), b, Qt::AlignCenter);
    // The age is bound as text and may stay blank, which `showEarlyAge()` turns into a flag for
    // the print. Column and box have different names here: 강도37 is shown in 강도7.
    bind(BoxBinding::input(QStringLiteral("강도37"))
             .named(QStringLiteral("강도7"))
             .checkedBy(unsignedTextCheck(QStringLiteral("조기 강도 재령(일)"), 3, 0)))
        ->setGeometry(xCrit, y(5), 50, 24);
    caption(QStringLiteral("일"), QRect(xCrit + 54, y(5), 24, 24), b);
    for (int age = 0; age < 2; ++age)
        for (int set = 0; set < 3; ++set) {
            const int line = age == 0 ? 5 : 6 + set;
            const bool hidden = age == 0 && set > 0;  // early sets 2 and 3 are kept, not shown
            for (int s = 0; s < 3; ++s) {
                QWidget *w = reading(specimenField(age, set, s), kSpecimenBox[age][set][s], "99.9");
                w->setGeometry(col(s), y(line), colW, 24);
                // The age box and its "일" stand left of the early row, one caption over the
                // three 28-day rows.
                ui::setVisibleName(w, (age == 0 ? QStringLiteral("조기 강도") : QStringLiteral("28일강도 %1").arg(set + 1)) +
                                          QStringLiteral(" X") + n(s + 1));
                // The hidden boxes are bound like the others, and their columns still count:
                // `compute()` reads all three early sets and `제품검사입력()` fills the one of the
                // ticked measurement.
                w->setVisible(!hidden);
            }
            // The pointer comes from a temporary byte array that lives until the end of this
            // statement, long enough because `result()` copies the name into a QString at once.
            QWidget *mean = result(kMeanBox[age][set].toUtf8().constData());
            mean->setGeometry(xPan, y(line), panW, 24);
            mean->setVisible(!hidden);
        }
    caption(QStringLiteral("28일강도"), QRect(xCrit, y(6), 80, 24), b);
    caption(QStringLiteral("총평균"), QRect(col(2), y(9), colW, 24), b, Qt::AlignCenter);
    result("강도총평균")->setGeometry(xPan, y(9), panW, 24);
    // This verdict is a label and not a result box, so `compute()` sets it directly through the
    // member instead of in its loop over the named boxes.
    strengthVerdict_ = bindLabel(QStringLiteral("강도판정"));
    frameResult(strengthVerdict_, QRect(xPan + panW + 4, y(9), panW, 24), true);
    caption(QStringLiteral("종합판정"), QRect(col(2), y(10), colW, 24), b, Qt::AlignCenter);
    result("종합판정")->setGeometry(xPan, y(10), panW, 24);
}

// Builds both pages with empty grids; the rows are read at the first `showEvent()`. Choosing a row
// copies nothing yet: it only records the position that the page's import button works from.
void StrepForm::buildLists()
{
    lists_ = new QTabWidget(body());
    lists_->setObjectName(QStringLiteral("목록"));
    auto *shipping = new QWidget;
    lists_->addTab(shipping, QStringLiteral("출하현황"));
    caption(QStringLiteral("출하일자"), QRect(6, 6, 60, 24), shipping);
    (new documents::DateField(documents::DateClass::출하일자, *this, QStringLiteral("*"), {}, shipping))
        ->setGeometry(68, 6, 110, 24);
    auto *input = new QPushButton(QStringLiteral("현장명입력"), shipping);
    input->setObjectName(QStringLiteral("현장명입력"));
    input->setToolTip(QStringLiteral("여기를 누르면 현장명이 입력 됩니다"));
    input->setGeometry(184, 4, 100, 28);
    connect(input, &QPushButton::clicked, this, [this] { 현장명입력(); });
    auto *refresh = new QPushButton(QStringLiteral("새로고침"), shipping);
    refresh->setObjectName(QStringLiteral("새로고침"));
    refresh->setGeometry(290, 4, 90, 28);
    connect(refresh, &QPushButton::clicked, this, [this] { 새로고침(); });
    auto *shipments = new documents::PlantGrid(QStringLiteral("_grid1"), shipping);
    shipments->setGeometry(4, 38, 436, 270);
    // No rows and no marked row (-1) to begin with, only the columns.
    shipments->showRows(documents::shipmentColumns(), {}, -1);
    // Grid rows count from 0 and records from 1, so row 0 goes to record 1. The position kept
    // afterwards is the cursor's own `recno()`, read back after the move. The lambda may hold the
    // plain pointer because it is stored in the very grid it points to.
    shipments->rowChosen = [shipments](int row) {
        documents::t1_chul().go(row + 1);
        pv().현레코드위치4 = double(documents::t1_chul().recno());
        shipments->rows()->setMarked(row);
    };

    auto *inspecting = new QWidget;
    lists_->addTab(inspecting, QStringLiteral("제품검사"));
    measurements_ = new QButtonGroup(this);
    measurements_->setExclusive(true);  // exactly one measurement stays ticked
    // The number k is also given as the button's id, so `checkedId()` returns the measurement 1 to
    // 3 directly, with no lookup.
    for (int k = 1; k <= 3; ++k) {
        auto *tick = new QCheckBox(QStringLiteral("측정치") + n(k), inspecting);
        tick->setObjectName(QStringLiteral("측정치") + n(k));
        tick->setGeometry(6 + (k - 1) * 84, 6, 80, 24);
        measurements_->addButton(tick, k);
    }
    // An exclusive group starts with nothing ticked; it takes this first tick for the rule of
    // exactly one to hold.
    measurements_->button(1)->setChecked(true);
    auto *take = new QPushButton(QStringLiteral("제품검사입력"), inspecting);
    take->setObjectName(QStringLiteral("제품검사입력"));
    take->setToolTip(QStringLiteral("여기를 누르면 제품검사 데이타가 입력 됩니다"));
    take->setGeometry(262, 4, 110, 28);
    connect(take, &QPushButton::clicked, this, [this] { 제품검사입력(); });
    auto *inspections = new documents::PlantGrid(QStringLiteral("_grid2"), inspecting);
    inspections->setGeometry(4, 38, 436, 270);
    inspections->showRows(documents::inspectionColumns(), {}, -1);
    // Stores the row counted from 1, so that 0 can mean that none is chosen; `제품검사입력()` takes the
    // 1 off again. This grid shows a list in memory, so unlike the shipment grid it has no cursor
    // to move.
    inspections->rowChosen = [inspections](int row) {
        pv().현레코드위치5 = double(row + 1);
        inspections->rows()->setMarked(row);
    };
}

// Returns an empty text when the typed value may stand, otherwise the message that refuses it. The
// type comes from the current row, and without a row an empty type is looked up.
QString StrepForm::criterionProblem(const QString &criterion, const QString &typed)
{
    // The nominal strength and slump are read from the specification on every recompute: a
    // typed value that is not the specification's would be replaced unseen, so it is refused.
    const QString type = table().onRow() ? table().text(u"type").trimmed() : QString();
    const CertificateSpec spec = certificateSpec(type);
    const bool strength = criterion == kStrengthCriterion;
    const double given = strength ? spec.strength : spec.slump;
    const int decimals = strength ? 1 : 0;
    // Both sides are rounded to the decimals the box shows, one for strength and none for slump,
    // so that equal figures compare equal. With a specified strength of 24, a typed 24 or 24.0
    // passes and 27 is refused with "24.0" in the message.
    if (spec.judgeable && text::roundHalfAway(text::leadingNumber(typed), decimals) == text::roundHalfAway(given, decimals))
        return {};
    // Two refusals: here the specification gives no such criterion, so the user is told to choose
    // a mix; below it gives another value, which the message quotes. A typed 0 against a judgeable
    // specification with a criterion of 0 has already passed above.
    if (!spec.judgeable || given == 0)
        return QStringLiteral("%1 은(는) 규격명에서 정해집니다. 규격명 \"%2\" 에는 이 기준이 없습니다: 규격명을 고르세요.")
            .arg(criterion, type);
    return QStringLiteral("%1 은(는) 규격명 %2 에서 정해집니다: %3. 다른 기준은 규격명을 바꾸어 정하세요.")
        .arg(criterion, type, QString::number(given, 'f', decimals));
}

// `checkedId()` is -1 when no button is ticked; the fallback to 1 keeps the result within 1 to 3,
// as the column names built from it require.
int StrepForm::measurement() const
{
    return measurements_->checkedId() > 0 ? measurements_->checkedId() : 1;
}

// Runs at each show, but the flag lets only the first one read the lists. The flag is set before
// the reading starts, so a show event that arrives meanwhile does not start it again.
void StrepForm::showEvent(QShowEvent *event)
{
    documents::TestForm::showEvent(event);
    if (listsRead_)
        return;
    // The lists of the shipping date: read when the form opens and whenever 출하일자1 takes
    // the focus, never on a move in the document grid.
    listsRead_ = true;
    documents::출하현황(this, session());
    documents::제품검사현황(this, session());
    documents::watchShipmentDate(this, session());
    // Selected last, so that the form goes on with its own table whichever slot the list reading
    // left current.
    session().select(documents::kWorkSlot);
}

// A filter sees the event before the widget does, so a direct call here would recompute with the
// old date. The zero timer runs once control is back in the event loop, after the date field has
// handled its focus loss. The event is passed on and not consumed, and with `this` as context the
// call is dropped if the form is gone by then.
bool StrepForm::eventFilter(QObject *watched, QEvent *event)
{
    // 출하일자2 recomputes when it loses the focus, after its date was written.
    if (watched == shippingDate2_ && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] { 화면계산표시(); });
    return documents::TestForm::eventFilter(watched, event);
}

// Enters the chosen shipment through `data_입력1()`. Only a refused lock is reported here; after any
// outcome the focus returns to the document grid.
void StrepForm::현장명입력()
{
    session().select(documents::kWorkSlot);
    const documents::InputResult done = documents::data_입력1(session());
    // The certificate table's lock refused: nothing was written into it; say so.
    if (done.status == documents::InputResult::Status::LockRefused)
        shell::statusNotice(QStringLiteral("다른 작업자가 저장 중입니다. 현장명이 입력되지 않았습니다."));
    if (grid())
        grid()->setFocus();
}

// Copies the chosen inspection row into the current certificate, its readings into the set of the
// ticked measurement. The question names that set and defaults to No, because the header texts and
// the readings there are overwritten without regard to what they hold. The order matters: confirm,
// check both rows, settle the customer, select the work slot, write the fields, then recompute
// once at the end.
void StrepForm::제품검사입력()
{
    const int s = measurement();
    const documents::Answer answer = documents::documentPrompter().ask(
        this, QStringLiteral("입력"), QStringLiteral("측정치") + n(s) + QStringLiteral("에 입력 합니까?"), documents::Answer::No);
    if (answer != documents::Answer::Yes)
        return;
    const QList<QVariantMap> &rows = documents::t_rchk();
    // The stored position counts from 1, so 0 becomes -1 here and the range test below turns it
    // away. The same test catches a position left over from a longer list.
    const int at = int(pv().현레코드위치5.number()) - 1;
    store::Cursor &c = table();
    if (at < 0 || at >= rows.size() || !c.onRow())
        return;  // no inspection row chosen: nothing to copy
    // A copy, not a reference into the shared list, so the values stay the same through the
    // customer entry and the writes that follow.
    const QVariantMap row = rows[at];
    // A field the row does not have reads as an empty text here and as 0 through `number` below,
    // because QVariantMap returns an invalid value for an unknown key.
    const auto text = [&row](const char *field) { return row.value(QString::fromUtf8(field)).toString(); };
    const auto number = [&row](const char *field) { return row.value(QString::fromUtf8(field)).toDouble(); };

    // Starts from the code the certificate already has. It is replaced only if the customer lookup
    // by name returns one, so a closed customer table or an empty answer leaves it as it was.
    QString code = c.text(u"nap_code");
    if (session().isOpen(kCustomerSlot)) {
        const documents::CustomerResult customer = documents::거래처등록(
            session().slot(kCustomerSlot), text("nap").trimmed(), QString(), documents::CustomerRule::NameOnly);
        if (!customer.code.isEmpty())
            code = customer.code;
        documents::refreshCustomerPicker(this, QStringLiteral("현장명11"));
    }
    // The customer step works on another slot, so the work slot is selected again before the first
    // `setField()`.
    session().select(documents::kWorkSlot);
    setField(u"nap_code", code);
    for (const char *field : {"nap", "type", "bigo", "man", "hman", "m_code", "h_code"})
        setField(QString::fromUtf8(field), text(field));
    // Pads the mix code to three characters: "7" becomes "0007" and then "007", while "012"
    // becomes "000012" and comes back as "012". An empty code ends as "000".
    setField(u"msx", (QStringLiteral("000") + text("msx").trimmed()).right(3));
    // gumlot is written by no screen: an empty one keeps the certificate's lot size.
    if (number("gumlot") > 0)
        setField(u"출하량", number("gumlot"));
    // From here the target column carries the measurement number and the source does not: with
    // measurement 2 the row's sl goes to sl2. A reading missing in the row arrives as 0 and
    // replaces what stood there.
    setField("sl" + n(s), number("sl"));
    setField("air" + n(s), number("air"));
    setField("yum" + n(s), number("yum"));
    for (int k = 1; k <= 3; ++k) {
        // Source and target names look alike but count differently. For measurement 2 and specimen
        // 3, s73 goes to s723 and s283 goes to s223, the names `specimenField()` gives for set 2.
        setField("s7" + n(s) + n(k), number(("s7" + n(k)).toUtf8().constData()));
        setField("s2" + n(s) + n(k), number(("s28" + n(k)).toUtf8().constData()));
    }
    // The recompute saves through s_save (its outcome shows) and judges the new readings.
    화면계산표시();
    if (grid())
        grid()->setFocus();
}

void StrepForm::새로고침()
{
    reopenOnLastDocument(*this);
}

// Declares the values `compute()` fills and a further group of names, among them the early-age
// flag that `showEarlyAge()` sets. The total mean starts as the number 0, the same value
// `clearResults()` puts back.
void StrepForm::declareReportVariables()
{
    for (const QString &name : reportValueNames())
        declareReportVariable(name);
    for (const char *name : {"k1", "k2", "k3", "kk3", "kk4", "tp", "pan1", "pan2", "pan3", "pan4", "pan5", "p1", "p", "ppa",
                             "조기재령유무"})
        declareReportVariable(QString::fromUtf8(name));
    pv().var(QStringLiteral("강도총평균")) = 0.0;
}

void StrepForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureStrepTable);
}

// First completes the row, then judges it, then publishes the outcome. Some columns are inputs and
// outputs at once: blank curing data and limits are filled in, and the criteria from the
// specification are written over. A second run on an unchanged row therefore finds its own values
// and gives the same outcome.
void StrepForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = pv();
    g.ssno = c.number(u"sno");
    g.mmsx = c.text(u"msx");
    // cdate and jdate are copies of the shipping and issue dates; a different value in either
    // column is overwritten at each recompute.
    setField(u"cdate", c.value(u"tdate"));
    setField(u"jdate", c.value(u"bdate"));
    // Curing defaults.
    if (c.text(u"susi").trimmed().size() < 2)
        setField(u"susi", QStringLiteral("수중양생"));
    if (c.text(u"yangsang1").trimmed().isEmpty())
        setField(u"yangsang1", QStringLiteral("20"));
    if (c.text(u"yangsang2").trimmed().isEmpty())
        setField(u"yangsang2", QStringLiteral("3"));

    showEarlyAge();
    // The columns count from 1 and the arrays from 0, so k = 0 reads sl1, air1 and yum1.
    // `specimenField()` takes zero-based indexes and adds the 1 itself. All three sets go to the
    // judgement, the hidden early ones included.
    CertificateReadings r;
    for (int k = 0; k < 3; ++k) {
        r.sl[size_t(k)] = c.number("sl" + n(k + 1));
        r.air[size_t(k)] = c.number("air" + n(k + 1));
        r.yum[size_t(k)] = c.number("yum" + n(k + 1));
        for (int s = 0; s < 3; ++s) {
            r.s7[size_t(k)][size_t(s)] = c.number(specimenField(0, k, s));
            r.s28[size_t(k)][size_t(s)] = c.number(specimenField(1, k, s));
        }
    }
    // The windows typed on the certificate judge it; a box left blank takes its default, which
    // is written into it so that the screen and the print show the window judged by.
    const CertificateLimits limits =
        certificateLimits(c.number(u"gi_sl1"), c.number(u"gi_a"), c.number(u"gi_a1"), c.number(u"gi_y"));
    setField(u"gi_sl1", limits.slumpWindow);
    setField(u"gi_a", limits.air);
    setField(u"gi_a1", limits.airWindow);
    setField(u"gi_y", limits.chloride);
    // Judged with the completed limits, not the raw columns, so a blank box is judged by its
    // default. The type text supplies the nominal strength and slump, which come back in out.spec.
    const CertificateResult out = judgeCertificate(c.text(u"type"), r, limits);
    // These three always follow the type, whatever the row held before. That is why
    // `criterionProblem()` refuses other values in the strength and slump boxes.
    setField(u"agg", out.spec.agg);
    setField(u"gi_k", out.spec.strength);
    setField(u"gi_sl", out.spec.slump);
    slumpCriterion_->setText(out.slumpCriterion);
    // The print takes the criterion as the screen shows it, blank without a nominal slump.
    g.var(QStringLiteral("슬럼프기준")) = out.slumpCriterion.trimmed();

    // The report names differ from the columns: gi_sl1 prints as hu_sl1, gi_a as gi_air, gi_a1 as
    // gi_air1 and gi_y as gi_yum.
    g.var(QStringLiteral("hu_sl1")) = limits.slumpWindow;
    g.var(QStringLiteral("gi_air")) = limits.air;
    g.var(QStringLiteral("gi_air1")) = limits.airWindow;
    g.var(QStringLiteral("gi_yum")) = limits.chloride;
    // Each entry holds the result box, the report variable and the text, so that screen and print
    // get the same verdict. The strength verdict follows separately because it is shown in a
    // label.
    const QString verdicts[][3] = {{"슬럼프판정", "slpan", out.slpan},
                                   {"공기량판정", "airpan", out.airpan},
                                   {"염화물판정", "yumpan", out.yumpan},
                                   {"종합판정", "jong_pan", out.jong_pan}};
    for (const auto &v : verdicts) {
        showText(v[0], v[2]);
        g.var(v[1]) = v[2];
    }
    strengthVerdict_->setText(out.gang_pan);
    g.var(QStringLiteral("gang_pan")) = out.gang_pan;
    for (int k = 0; k < 3; ++k) {
        showText(kMeanBox[0][k], meanText(out.str7[size_t(k)]));
        showText(kMeanBox[1][k], meanText(out.str28[size_t(k)]));
        // The print gets the mean as a number, where the box beside it gets the text at one
        // decimal: a mean of 0 is blank on the screen but stays 0 in str71 to str73 and str281 to
        // str283.
        g.var("str7" + n(k + 1)) = out.str7[size_t(k)];
        g.var("str28" + n(k + 1)) = out.str28[size_t(k)];
    }
    showText(QStringLiteral("강도총평균"), meanText(out.total));
    // Unlike the means of the sets, a total of 0 is handed to the print as an empty value.
    g.var(QStringLiteral("강도총평균")) = out.total == 0 ? QVariant() : QVariant(out.total);
}

void StrepForm::clearResults()
{
    clearShownResults();
    pv().var(QStringLiteral("강도총평균")) = 0.0;
    // The flag depends on the age in the row and not on a judgement, so it is worked out again
    // here instead of being emptied.
    showEarlyAge();
}

void StrepForm::showEarlyAge()
{
    // The early-age rows are named by the age typed before "일"; without one the print names
    // them not at all ("일 강도" alone names no age).
    pv().var(QStringLiteral("조기재령유무")) = table().text(u"강도37").trimmed().isEmpty() ? 0 : 1;
}

}  // namespace vmz::concrete
