/*
 * Runs the acceptance summary of an aggregate lot, for fine and coarse aggregate in one class that
 * branches on kind_. A full recompute copies the limits of the aggregate's kind into the record,
 * judges the test items, and then grades the sieve masses. The judging leaves its flags in the
 * form, and the grading takes them in for the overall verdict, so the judging has to come first.
 * Typing a mass repeats the grading alone, with the flags of the last recompute. Results go both
 * to the labels on the screen and to the public variables the certificate prints.
 */
#include "aggregate/AcceptanceForm.h"

#include "shell/status_notice.h"

#include "aggregate/GradingCurve.h"
#include "aggregate/acceptance_gather.h"
#include "documents/FieldChoice.h"
#include "documents/document_life.h"
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "shell/app_error.h"
#include "shell/error_trap.h"
#include "shell/pub_var.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace vmz::aggregate {
namespace {

using shell::pv;
using store::FieldDef;

// The coarse sheet uses all ten places, nine sieves and the pan; the fine sheet needs eight.
constexpr int kSeriesPlaces = 10;
constexpr int kLimitPlaces = 20;
constexpr int kLeft = 320;          // the body right of the document grid
constexpr int kTableTop = 176;
// The eleventh item row starts at 176 + 11 * 24 = 440 and ends at 463.
constexpr int kCell = 23;  // rows 24 apart: the eleven item rows end above the curve
constexpr int kButtonRow = 700;
const QString kLimitAlias = QStringLiteral("AG기준치");
const QString kLimitTable = QStringLiteral("골재기준치");
const QString kResultTip = QStringLiteral("여기를 클릭하면 계산및 합부 판정이 됩니다.!!!");
const QString kMassTip = QStringLiteral("여기를 마우스로 선택하면 계산결과와 그래프를 표시 합니다.!!.");
// The fine summary's particle-shape row (shown for crushed sand) and alkali row (never shown).
const QStringList kParticleRow = {QStringLiteral("입자모양"), QStringLiteral("기입자"), QStringLiteral("입자1"),
                                  QStringLiteral("입자2"),    QStringLiteral("입형평"), QStringLiteral("입형판")};
// Both lists hold object names, by which setRowVisible finds the widgets of a row. They must match
// the names buildItemTable gives that row, or part of it stays on the screen.
const QStringList kAlkaliRow = {QStringLiteral("알칼리반응"), QStringLiteral("기알칼리"), QStringLiteral("알칼리1"),
                                QStringLiteral("알칼리2"),    QStringLiteral("알칼리평"), QStringLiteral("알칼리판")};
// The print values of the curve and the drawing that are arrays of kSeriesPlaces.
constexpr const char *kCurveArrays[] = {"CH_D", "CH_T", "CH_U", "CH_L", "전체체의X축환산좌표", "시험결과X축환산좌표",
                                        "시험결과Y축환산좌표", "상한Y축환산좌표", "하한Y축환산좌표"};

// The suffix of the numbered names: "JR" + n(3) is JR3.
QString n(int i)
{
    return QString::number(i);
}

bool fine(SummaryKind kind)
{
    return kind == SummaryKind::Fine;
}

// `ayugi`: the organic results the list offers.
void fillOrganicList()
{
    // The array has six places and the entries take places 1 to 3, since setAt is given i + 1.
    // clearResults calls this again because emptying the report values takes the entries away.
    shell::Var &list = pv().var(QStringLiteral("ayugi"));
    list.dimension(6);
    const QStringList entries{kOrganicLighter, kOrganicDarker, kOrganicNotMeasured};
    for (int i = 0; i < entries.size(); ++i)
        list.setAt(i + 1, entries[i]);
}

documents::FormSpec acceptanceSpec(SummaryKind kind)
{
    // The kind decides the form's name, grade5 or grade25, in step with the record tables GRADE5
    // and GRADE25 of acceptanceTableDef.
    documents::FormSpec spec;
    spec.name = fine(kind) ? QStringLiteral("grade5") : QStringLiteral("grade25");
    spec.caption = fine(kind) ? QStringLiteral("잔골재인수") : QStringLiteral("골재인수검사");
    spec.title = fine(kind) ? QStringLiteral("잔골재 인수검사 시험") : QStringLiteral("굵은골재    인수검사");
    // The summaries follow the number with the test date only; the sampling date is the
    // tester's (set below in the recompute).
    spec.datesFromNumber = false;
    // The same table copyKindLimits reads, so a copied limit is changed there and reaches the
    // record at the next recompute.
    spec.limitEditor = kLimitTable;
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("납품처"), QStringLiteral("nap"), 100},
                        {QStringLiteral("규격명"), QStringLiteral("agg"), fine(kind) ? 100 : 120}};
    return spec;
}

}  // namespace

// --- table ----------------------------------------------------------------------------

store::TableDef acceptanceTableDef(SummaryKind kind)
{
    QList<FieldDef> f = SieveFamilyForm::lotHeaderFields();
    f << FieldDef::character("g_alkal", 40);
    // One mass field for each sieve and one for the pan: 7 + 1 fine, 9 + 1 coarse. The
    // constructor's rows_ has to stay one below this number, because the sieve table binds JR1 to
    // JR(rows_ + 1).
    const int masses = fine(kind) ? 8 : 10;
    for (int i = 1; i <= masses; ++i)
        f << FieldDef::numeric(QStringLiteral("JR") + n(i), 7, 1);
    // Two runs and their limit share one width and number of decimals: pair("TONG", "G_TONG", 5,
    // 1) adds TONG1, TONG2 and G_TONG, each 5 wide with 1 decimal.
    const auto pair = [&f](const char *run, const char *limit, int width, int decimals) {
        f << FieldDef::numeric(QString::fromUtf8(run) + u'1', width, decimals)
          << FieldDef::numeric(QString::fromUtf8(run) + u'2', width, decimals)
          << FieldDef::numeric(QString::fromUtf8(limit), width, decimals);
    };
    pair("JULGUN", "G_JGUN", 6, 2);
    pair("PYOGUN", "G_PGUN", 6, 2);
    pair("HUBSU", "G_HUB", 6, 2);
    pair("TONG", "G_TONG", 5, 1);
    pair("ANJUNG", "G_AN", 6, 2);
    pair("JUMTO", "G_JUM", 6, 2);
    pair("ibpan", "G_IP", 5, 1);
    pair("YUNSUK", "G_YUN", 6, 2);  // fine: coal and lignite (G_yun), coarse: soft stone
    if (fine(kind)) {
        pair("YUM", "G_YUM", 6, 3);
        f << FieldDef::character("yupan", 10);
    } else {
        pair("MAMO", "G_MA", 5, 1);
        pair("DANWI", "G_DAN", 7, 3);
    }
    // The alkali readings are text, like their limit g_alkal, so the item table gives them no
    // number rules and judgeItems passes them on as text.
    f << FieldDef::character("alkal1", 10) << FieldDef::character("alkal2", 10);
    return documents::testTable(fine(kind) ? QStringLiteral("GRADE5") : QStringLiteral("GRADE25"), f);
}

void ensureAcceptanceTable(store::Database &database, SummaryKind kind)
{
    SieveFamilyForm::ensureTable(database, acceptanceTableDef(kind));
}

// --- construction -----------------------------------------------------------------------

struct AcceptanceForm::ItemRow {
    // The members stand in the order of the initialisers in buildItemTable, which name none of
    // them; a member added or moved here shifts the columns of both lists there.
    const char *caption;
    const char *captionName;  // object name of the caption label; "" for none
    // An empty limitBox marks the organic row, which gets a fixed text and a result list in place
    // of limit and run boxes.
    const char *limitBox, *limitField;
    const char *run1Box, *run1Field, *run2Box, *run2Field;
    // Empty for a box without a picture; a numeric reading is still kept from taking a sign.
    const char *mask;
    const char *mean, *verdict;
    const char *limitTip;
    // Whether a click on the limit box recomputes, as a click on the run boxes does in any case.
    bool limitClicks;
    // A hidden row still gets its boxes, so its fields stay bound to the record.
    bool hidden;
};

// Builds the parts from top to bottom and then registers the methods that are reached by name. The
// sieve sizes given to the curve must be the same, in the same order, as those openAuxiliaryTables
// gives the curve table: seven for the fine sheet and nine for the coarse, equal to rows_.
AcceptanceForm::AcceptanceForm(SummaryKind kind, store::Session &session, QWidget *parent)
    : SieveSheetScreen(acceptanceSpec(kind), session, parent, QStringLiteral("JR")), kind_(kind),
      rows_(fine(kind) ? 7 : 9)
{
    resize(1340, 780);
    buildHeaderBlock();
    buildSieveTable();
    buildItemTable();
    const GradingSheet sheet = fine(kind_) ? GradingSheet::Grade5 : GradingSheet::Grade25;
    if (fine(kind_))
        curve_ = new GradingCurve(sheet, ratio_,
                                  {QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("2.5"), QStringLiteral("1.25"),
                                   QStringLiteral("0.6"), QStringLiteral("0.3"), QStringLiteral("0.15")},
                                  {10, 5, 2.5, 1.25, 0.6, 0.3, 0.15}, body());
    else
        curve_ = new GradingCurve(sheet, ratio_,
                                  {QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("25"), QStringLiteral("20"),
                                   QStringLiteral("15"), QStringLiteral("10"), QStringLiteral("5.0"), QStringLiteral("2.5"),
                                   QStringLiteral("1.25")},
                                  {50, 40, 25, 20, 13, 10, 5, 2.5, 1.25}, body());
    placeButtonRow(300, kButtonRow, 8 + 76 * 9 + 60);
    ui::setFormMethod(this, QStringLiteral("골재그래프표시"), [this] { 골재그래프표시(); });
    ui::setFormMethod(this, QStringLiteral("data_load"), [this] { data_load(); });
    // Printing refreshes the form on its document: the grading shown is redone with it.
    ui::setFormMethod(this, QStringLiteral("refreshForm"), [this] { regrade(); });
}

void AcceptanceForm::buildHeaderBlock()
{
    using H = documents::HeaderLine;
    // Starts from the lot header shared by the family and sets only which lines stand in which
    // column. The dates get a column of their own to the right.
    documents::HeaderLayout layout = lotHeaderLayout(kLeft, 330);
    layout.leftLines = {H::DocumentNumber, H::LotNumber, H::LotSize, H::Origin, H::Grade};
    layout.rightLines = {H::Customer, H::SamplingPlace, H::Tester, H::Sampler, H::Confirmer};
    layout.furtherColumns = {{H::Sampling, H::Receiving, H::TestDate}};
    placeLotHeader(layout);
}

void AcceptanceForm::buildSieveTable()
{
    using documents::BoxBinding;
    QWidget *b = body();
    const bool coarse = !fine(kind_);
    caption(QStringLiteral("입 도 시 험"), QRect(kLeft, kTableTop - 26, 300, 24), b, Qt::AlignCenter);
    // Index 0 is the sieve caption, 1 the mass left, 2 the percentage passing, 3 the upper and 4
    // the lower limit. The arrays x, w and heads have to keep this order together.
    const int x[] = {kLeft, kLeft + 62, kLeft + 146, kLeft + 220, kLeft + 280};
    const int w[] = {60, 82, 72, 58, 58};
    const char *heads[] = {"체크기", "잔류량 (g)", "통과율(%)", "상한(%)", "하한(%)"};
    for (int c = 0; c < 5; ++c)
        caption(QString::fromUtf8(heads[c]), QRect(x[c], kTableTop, w[c], kCell), b, Qt::AlignCenter);
    const QStringList captions =
        coarse ? QStringList{"50 ㎜", "40 ㎜", "25 ㎜", "20 ㎜", "15 ㎜", "10 ㎜", "5 ㎜", "2.5 ㎜", "1.25 ㎜", "PAN"}
               : QStringList{"10.0mm", "5.0mm", "2.5mm", "1.25mm", "0.60mm", "0.30mm", "0.15mm", "PAN"};
    // Runs one past the sieves for the pan: with 7 sieves, i = 8 is PAN. Field and object names
    // count from 1, while captions is indexed from 0.
    for (int i = 1; i <= rows_ + 1; ++i) {
        const int y = kTableTop + i * (kCell + 1);
        const bool pan = i == rows_ + 1;
        QLabel *label = caption(captions[i - 1], QRect(x[0], y, w[0], kCell), b, Qt::AlignRight | Qt::AlignVCenter);
        // Coarse rows 4 and 5 have names of their own because showRowCaptions finds them by name
        // and changes their text with the grade.
        label->setObjectName(coarse && i == 4 ? QStringLiteral("Label35")
                             : coarse && i == 5 ? QStringLiteral("Label36")
                                                : QStringLiteral("체크기") + n(i));
        // Every mass typed grades at once; coarse rows 5 and 6 also grade on a click.
        BoxBinding mass = BoxBinding::input(QStringLiteral("JR") + n(i)).whenTyped([this] { regrade(); });
        if (coarse && (i == 5 || i == 6))
            mass.clicked([this] { regrade(); });
        // The picture 99999.9 has 7 characters, the width of the JR fields; the coarse pan is held
        // to one digit less.
        mass.named(QStringLiteral("남은량") + n(i))
            .withMask(coarse && pan ? QStringLiteral("9999.9") : QStringLiteral("99999.9"))
            .withoutSign()
            .tip(kMassTip);
        bind(mass)->setGeometry(x[1], y, w[1], kCell);

        // The field name is empty, so no percentage is stored in the record. The grading writes
        // the text shown, and a percentage typed by the tester is handed on by passingLeft.
        BoxBinding passing = BoxBinding::backCalc(QString(), [this] { passingLeft(); })
                                 .named(QStringLiteral("통과율") + n(i))
                                 .tip(kMassTip)
                                 .unmarked()
                                 .withMask(QStringLiteral("999.9"))
                                 .withoutSign();
        // The index is captured by value, as the click comes long after the loop has ended.
        // passingClicked then lets through only a box whose text was typed.
        if (!coarse)
            passing.clicked([this, i] { passingClicked(i); });
        bind(passing)->setGeometry(x[2], y, w[2], kCell);
        // Handed over as a function, not as a number: specRecno_ is set by each grading and goes
        // back to 0 in clearResults, so a value taken here would be stale.
        const auto spec = [this] { return specRecno_; };
        for (const bool upper : {true, false})
            bind(limitBox(i, upper, spec, QStringLiteral("999")))->setGeometry(upper ? x[3] : x[4], y, w[3], kCell);
    }
    // The heading and the pan add two rows to the sieves, so this block starts at 176 + 9 * 24 + 4
    // = 396 on the fine sheet and at 176 + 11 * 24 + 4 = 444 on the coarse.
    const int top = kTableTop + (rows_ + 2) * (kCell + 1) + 4;
    caption(QStringLiteral("시료량"), QRect(kLeft, top, 60, kCell), b);
    // Leaving this box starts nothing, as its handler is empty. The next grading writes its text
    // again.
    bind(BoxBinding::backCalc(QString(), [] {})
             .named(QStringLiteral("시료량"))
             .withMask(QStringLiteral("99999.9"))
             .withoutSign())
        ->setGeometry(kLeft + 62, top, 82, kCell);
    caption(QStringLiteral("조립율"), QRect(kLeft + 150, top, 60, kCell), b);
    bind(BoxBinding::result(QString()).named(QStringLiteral("조립율")))->setGeometry(kLeft + 212, top, 70, kCell);
    // The coarse criterion is a constant and set here for good. The fine one comes with each
    // grading, so it starts empty, and clearResults empties it again for the fine sheet only.
    fmLabel_ = caption(coarse ? kCoarseFmCriterion : QString(),
                       QRect(kLeft, top + kCell + 4, 320, kCell), b);
    fmLabel_->setObjectName(QStringLiteral("Ribbonlabel36"));
    // The grading's verdicts and the lot's, as the certificate prints them.
    bindLabel(QStringLiteral("조립율판정"))->setGeometry(kLeft + 286, top, 60, kCell);
    // Leaves room for the check box below, which ends at top + 2 * 23 + 14 + 23 = top + 83, while
    // the verdicts start at top + 93.
    const int verdicts = top + 3 * kCell + 24;
    caption(QStringLiteral("입도 판정"), QRect(kLeft, verdicts, 60, kCell), b);
    bindLabel(QStringLiteral("입도판정"))->setGeometry(kLeft + 62, verdicts, 70, kCell);
    caption(QStringLiteral("종합 판정"), QRect(kLeft + 150, verdicts, 60, kCell), b);
    bindLabel(QStringLiteral("종합판정"))->setGeometry(kLeft + 212, verdicts, 70, kCell);

    auto *gather = new ui::StyledCheckBox(QStringLiteral("관리시험데이타 불러오기"), b);
    gather->setObjectName(QStringLiteral("Check1"));
    gather->setGeometry(kLeft, top + 2 * kCell + 14, 240, kCell);
    // Listens to clicked and not to toggled: Qt emits clicked for the user's click but not for
    // setChecked, so data_load can untick the box without setting anything off.
    connect(gather, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            data_load();
    });
}

void AcceptanceForm::buildItemTable()
{
    using documents::BoxBinding;
    QWidget *b = body();
    const bool coarse = !fine(kind_);
    const int left = kLeft + 350;
    caption(QStringLiteral("검 사 항 목 별  시 험 결 과"), QRect(left, kTableTop - 26, 520, 24), b, Qt::AlignCenter);
    // Columns: caption, then the fine order limit, run 1, run 2 or the coarse order run 1,
    // run 2, limit; then mean and verdict.
    const int cx[] = {left, left + 112, left + 184, left + 256, left + 328, left + 400};
    const int cw[] = {110, 70, 70, 70, 70, 70};
    // The row descriptions are the same for both sheets; only these indexes into cx and cw differ.
    // The limit stands in column 1 on the fine sheet and in column 3 on the coarse.
    const int limitColumn = coarse ? 3 : 1, run1Column = coarse ? 1 : 2, run2Column = coarse ? 2 : 3;
    const QStringList heads = coarse ? QStringList{"항   목", "1 회", "2 회", "기준치", "평균", "판정"}
                                     : QStringList{"항   목", "기준치", "1 회", "2 회", "평균", "판정"};
    for (int c = 0; c < 6; ++c)
        caption(heads[c], QRect(cx[c], kTableTop, cw[c], kCell), b, Qt::AlignCenter);

    const char *above = "합격조건 : 기준치 이상";
    const char *below = "합격조건 : 기준치 이하";
    const char *click = "여기를 클릭하면 계산및 합부 판정이 됩니다.!!!";
    // The rows appear in this order. The two that can be hidden, particle shape and alkali, come
    // last, so the rows above them close without a gap. Case may differ from the table definition,
    // as in G_yun for G_YUN, which is why field names are compared without regard to case.
    const QList<ItemRow> fineRows = {
        {"절대건조밀도", "", "기절건", "G_JGUN", "절건1", "JULGUN1", "절건2", "JULGUN2", "", "절건평", "절판", above, true, false},
        {"표면건조밀도", "", "기표건", "G_PGUN", "표건1", "PYOGUN1", "표건2", "PYOGUN2", "", "표건평", "표판", above, true, false},
        {"흡  수  율", "", "기흡수", "G_HUB", "흡수1", "HUBSU1", "흡수2", "HUBSU2", "", "흡평", "흡판", below, true, false},
        {"0.08mm통과율", "", "기통과", "G_TONG", "체통과1", "TONG1", "체통과2", "TONG2", "99.9", "통과평", "체판", below, true, false},
        {"안  정  성", "", "기안정", "G_AN", "안정1", "ANJUNG1", "안정2", "ANJUNG2", "", "안정평", "안정판", below, false, false},
        {"염 분 함유량", "", "기염분", "G_YUM", "염분1", "YUM1", "염분2", "YUM2", "9.999", "염분평", "염분판", below, false, false},
        {"점 토 함유량", "", "기점토", "G_JUM", "점토1", "JUMTO1", "점토2", "JUMTO2", "", "점토평", "점토판", below, true, false},
        {"유 기 불순물", "", "", "", "", "", "", "", "", "", "유기판", "", false, false},
        {"석탄 및 갈탄", "", "기연석", "G_yun", "연석1", "yunsuk1", "연석2", "yunsuk2", "", "연석평", "연석판", click, true, false},
        {"입자모양실적", "입자모양", "기입자", "G_IP", "입자1", "ibpan1", "입자2", "ibpan2", "99.9", "입형평", "입형판", click, true, false},
        {"알칼리반응", "알칼리반응", "기알칼리", "G_alkal", "알칼리1", "alkal1", "알칼리2", "alkal2", "", "알칼리평", "알칼리판", click, true, false},
    };
    // Each coarse row has a limit box, so none takes the organic branch below. The two hidden rows
    // stand at the end, where they leave no gap between the others.
    const QList<ItemRow> coarseRows = {
        {"절대건조밀도", "", "기절건", "G_JGUN", "절건1", "JULGUN1", "절건2", "JULGUN2", "", "절건평", "절판", click, true, false},
        {"표면건조밀도", "", "기표건", "G_PGUN", "표건1", "PYOGUN1", "표건2", "PYOGUN2", "", "표건평", "표판", click, true, false},
        {"흡  수  율", "", "기흡수", "G_HUB", "흡수1", "HUBSU1", "흡수2", "HUBSU2", "", "흡평", "흡판", click, true, false},
        {"0.08mm통과율", "", "기통과", "G_TONG", "체통과1", "TONG1", "체통과2", "TONG2", "99.9", "통과평", "체판", click, true, false},
        {"안  정  성", "", "기안정", "G_AN", "안정성1", "ANJUNG1", "안정성2", "ANJUNG2", "", "안정평", "안정판", click, true, false},
        {"마  모  율", "", "기마모", "G_MA", "마모1", "MAMO1", "마모2", "MAMO2", "99.9", "마모평", "마모판", click, true, false},
        {"연 한 석 편", "", "기연석", "G_YUN", "석편1", "YUNSUK1", "석편2", "YUNSUK2", "", "석편평", "석편판", click, true, false},
        {"입형판정실적", "", "기입형", "G_IP", "입형1", "ibpan1", "입형2", "ibpan2", "99.9", "입평", "입판", click, true, false},
        {"알칼리 반응", "", "기알칼리", "G_alkal", "알칼리1", "alkal1", "알칼리2", "alkal2", "", "알칼리평", "알칼리판", click, true, false},
        {"점 토 덩어리", "", "기점토", "G_JUM", "점토1", "JUMTO1", "점토2", "JUMTO2", "", "점평", "점토판", click, true, true},
        {"단 위 질 량", "", "기단위", "G_DAN", "단위1", "DANWI1", "단위2", "DANWI2", "", "단위평", "단위판", click, true, true},
    };
    const auto recompute = [this] { 화면계산표시(); };
    int row = 0;
    for (const ItemRow &r : coarse ? coarseRows : fineRows) {
        // The row is counted before it is used, so the first item stands at 176 + 24 = 200, level
        // with the first sieve of the table on the left.
        const int y = kTableTop + (++row) * (kCell + 1);
        // Collects the widgets of the row so that a hidden row can be hidden as one at the end of
        // the pass.
        QList<QWidget *> members;
        QLabel *label = caption(QString::fromUtf8(r.caption), QRect(cx[0], y, cw[0], kCell), b);
        if (*r.captionName)
            label->setObjectName(QString::fromUtf8(r.captionName));
        members << label;
        if (!*r.limitBox) {
            // The organic item: the fixed text in place of a limit, in its row, and the result list.
            QLabel *fixedText = caption(QStringLiteral("표준색보다\n연해야한다"), QRect(cx[1], y, cw[1], kCell), b,
                                        Qt::AlignCenter);
            // The text has two lines and the row is only 23 high, so it needs a smaller font.
            QFont small = fixedText->font();
            small.setPointSizeF(7);
            fixedText->setFont(small);
            documents::ListBinding list;
            list.field = QStringLiteral("yupan");
            list.objectName = QStringLiteral("유기불순물");
            list.items = {kOrganicLighter, kOrganicDarker, kOrganicNotMeasured};
            // A choice stores its position in yu_code1 straight away. compute derives the same
            // variable from the text in yupan, so the order of the items here and the count of
            // organicPosition must agree.
            list.chosen = [](int position, const QString &) { pv().var(QStringLiteral("yu_code1")) = position; };
            auto *box = new documents::FieldListBox(list, *this);
            // Covers both run columns and the gap between them: 70 + 70 + 2 = 142.
            box->setGeometry(cx[2], y, cw[2] + cw[3] + 2, kCell);
        } else {
            // The alkali limit is text. Its row therefore skips the sign rule and the
            // blank-for-zero rules of the numeric limits and readings.
            const bool text = QString::fromUtf8(r.limitField).startsWith(u"G_alkal");
            BoxBinding limit = BoxBinding::input(QString::fromUtf8(r.limitField))
                                   .named(QString::fromUtf8(r.limitBox))
                                   .tip(QString::fromUtf8(r.limitTip));
            if (!text) {
                // No sign, as its reading; a 0 shows only where the kind's row gives "0".
                const QString field = QString::fromUtf8(r.limitField);
                // The field name is captured by value, because the row lists are local to this
                // method and the box asks later, whenever it shows its number.
                limit.withoutSign().blankWhenZeroUnless([this, field] { return limitGiven(field); });
            }
            // A limit the recompute copies from the kind's row shows that row and takes no
            // typing (it would be put back unseen): it is changed in the limit editor.
            const QList<CopiedLimit> &copied = copiedLimits(kind_);
            if (std::any_of(copied.cbegin(), copied.cend(), [&](const CopiedLimit &l) {
                    return l.field.compare(QString::fromUtf8(r.limitField), Qt::CaseInsensitive) == 0;
                }))
                limit.kind = documents::BoxKind::Result;
            // The kind is changed after input() has built the binding and before bind() makes the
            // box from it.
            if (r.limitClicks)
                limit.clicked(recompute);
            QWidget *limitBox = bind(limit);
            limitBox->setGeometry(cx[limitColumn], y, cw[limitColumn], kCell);
            members << limitBox;
            for (const bool first : {true, false}) {
                BoxBinding run = BoxBinding::input(QString::fromUtf8(first ? r.run1Field : r.run2Field))
                                     .named(QString::fromUtf8(first ? r.run1Box : r.run2Box))
                                     .tip(kResultTip)
                                     .clicked(recompute);
                // A reading with a picture and a numeric one without it both refuse a sign. Only
                // the alkali readings, text and without a picture, take neither branch.
                if (*r.mask)
                    run.withMask(QString::fromUtf8(r.mask)).withoutSign();
                else if (!text)
                    run.withoutSign();
                // A reading of 0 is a run not made: blank, as the certificate prints it.
                if (!text)
                    run.blankWhenZero();
                QWidget *runBox = bind(run);
                const int column = first ? run1Column : run2Column;
                runBox->setGeometry(cx[column], y, cw[column], kCell);
                members << runBox;
            }
        }
        if (*r.mean) {
            QLabel *mean = bindLabel(QString::fromUtf8(r.mean), recompute);
            mean->setGeometry(cx[4], y, cw[4], kCell);
            mean->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            members << mean;
        }
        // The verdict label is bound for each row, the organic one too, while a mean exists only
        // where the row names one.
        QLabel *verdict = bindLabel(QString::fromUtf8(r.verdict), recompute);
        verdict->setGeometry(cx[5], y, cw[5], kCell);
        verdict->setAlignment(Qt::AlignCenter);
        members << verdict;
        if (r.hidden) {
            // Carried for the gathering only; the clay-lump labels stay visible but empty.
            for (QWidget *w : members)
                if (!(w->objectName() == u"점평" || w->objectName() == u"점토판"))
                    w->hide();
        }
    }
    // Both optional rows start hidden. compute shows the particle-shape row once the record's
    // grade is crushed sand.
    if (fine(kind_)) {
        setRowVisible(kParticleRow, false);
        setRowVisible(kAlkaliRow, false);
    }
}

void AcceptanceForm::setLabel(const QString &name, const QString &text)
{
    // A name without a label is passed over silently, so a misspelt name shows itself only as a
    // label that does not change.
    if (auto *label = findChild<QLabel *>(name))
        label->setText(text);
}

void AcceptanceForm::setRowVisible(const QStringList &names, bool visible)
{
    // Takes any widget, not just labels, since a row mixes a caption, boxes and result labels.
    // Names that are not found are skipped.
    for (const QString &name : names)
        if (auto *w = findChild<QWidget *>(name))
            w->setVisible(visible);
}

// --- load -----------------------------------------------------------------------------------

void AcceptanceForm::declareReportVariables()
{
    shell::PubVar &g = pv();
    const auto plain = [&](const QString &name) { declareReportVariable(name); };
    const auto array = [&](const QString &name, int places) {
        declareReportVariable(name);
        g.declareArray(name, places);
    };
    // Taken from the same item list judgeItems walks when it writes these values, so an item added
    // to the list is declared without a change here.
    for (const SummaryItem &item : summaryItems(kind_)) {
        plain(item.printValue);
        plain(item.verdictValue);
        plain(limitWordName(item));
        plain(item.limit);
        if (!item.secondPrint.isEmpty()) {
            plain(item.secondPrint);
            plain(item.secondVerdict);
        }
    }
    for (const char *v : {"PAN_alkal", "alkal_pun", "PTOT_PAN", "ptot", "PAN_GGUN", "gud_pun", "dan_pun", "fm", "pan_fm",
                          "pan_ipdo", "JJong", "P1_Y", "Y축한눈금크기", "Y축체한눈금크기", "XD", "YD", "nButton", "체개수",
                          "시료량", "gen1", "조립율기준", "G11", "G22", "G31", "G32", "G51", "G61", "Label35", "Label36"})
        plain(QString::fromUtf8(v));
    for (int f = 1; f <= 11; ++f)
        plain(QStringLiteral("PTOT%1_PAN").arg(f));
    for (int i = 1; i <= kSeriesPlaces; ++i)
        for (const char *v : {"t", "j", "p"})
            plain(QString::fromUtf8(v) + n(i));
    // The limits exist in two shapes: as the arrays UPP and LOW with 20 places, and as the single
    // values UPP1, LOW1 and so on up to the number of sieves.
    array(QStringLiteral("UPP"), kLimitPlaces);
    array(QStringLiteral("LOW"), kLimitPlaces);
    for (int i = 1; i <= rows_; ++i) {
        plain(QStringLiteral("UPP") + n(i));
        plain(QStringLiteral("LOW") + n(i));
    }
    for (const char *v : kCurveArrays)
        array(QString::fromUtf8(v), kSeriesPlaces);
    if (fine(kind_)) {
        for (const char *v : {"PAN_yugi", "PAN_dan", "odlg", "yu_code1", "조립사용", "밀도사용", "흡수사용", "안정사용",
                              "n200사용", "유기사용", "염화사용", "입자사용", "알칼리사용"})
            plain(QString::fromUtf8(v));
        declareReportVariable(QStringLiteral("ayugi"));
        fillOrganicList();
        for (const char *v : {"조립사용", "밀도사용", "흡수사용", "안정사용", "n200사용", "유기사용", "염화사용"})
            g.var(QString::fromUtf8(v)) = 1;
        // compute sets this to 1 for crushed sand and back to 0 for other sand; the alkali switch
        // below is set to 0 there as well.
        g.var(QStringLiteral("입자사용")) = 0;
        g.var(QStringLiteral("알칼리사용")) = 0;
        g.var(QStringLiteral("yu_code1")) = 0;
    } else {
        for (const char *v : {"AAGG", "PAN_DAN", "PAN_JUM", "jum_pun", "G4", "G5", "G6", "WATERKG1", "WATERKG2",
                              "POTFACTOR1", "POTFACTOR2", "WOUV1", "WOUV2", "DOGS1", "DOGS2"})
            plain(QString::fromUtf8(v));
    }
    // Counts the sieves without the pan, 7 or 9.
    g.var(QStringLiteral("체개수")) = rows_;
    g.var(QStringLiteral("XD")) = 0;
    g.var(QStringLiteral("YD")) = 0;
    g.var(QStringLiteral("nButton")) = 0;
}

void AcceptanceForm::openAuxiliaryTables()
{
    store::Session &s = session();
    // May be null. The record table and the limit table are then left alone, while the curve table
    // below is still opened.
    store::Database *kdbf = s.database(spec().database);
    if (kdbf)
        ensureAcceptanceTable(*kdbf, kind_);
    // A limit table already open under the alias is used as it is.
    if (kdbf && !s.find(kLimitAlias))
        documents::openLimitTable(s, kLimitTable, spec().database);
    // The sizes repeat those given to the curve in the constructor and must be changed together
    // with them.
    if (fine(kind_))
        openCurveTable(kCurveSlot, QStringLiteral("SA_CURVE"), {10, 5, 2.5, 1.25, 0.6, 0.3, 0.15});
    else
        openCurveTable(kCurveSlot, QStringLiteral("GR_CURVE"), {50, 40, 25, 20, 13, 10, 5, 2.5, 1.25});
}

void AcceptanceForm::releaseAuxiliaryTables()
{
    documents::closeLimitTable(session(), kLimitAlias);
}

// --- the recompute --------------------------------------------------------------------------

void AcceptanceForm::compute()
{
    // The order of the steps matters. copyKindLimits has to fill the limit fields before
    // judgeItems reads them, and judgeItems has to set itemFlags_ and items_ before the grading at
    // the end takes them into the overall verdict.
    store::Cursor &c = table();
    // Only the test date follows the document number.
    setField(u"tdate", text::dateFromText(pv().v_date.text()));
    const QString agg = c.text(u"agg");
    if (fine(kind_)) {
        // Crushed sand is told by the text 부순 somewhere in the grade. Row and print switch are set
        // on each recompute, so moving to a lot of natural sand hides the row again.
        const bool crushed = text::containsText(agg, u"부순");
        setRowVisible(kParticleRow, crushed);
        pv().var(QStringLiteral("입자사용")) = crushed ? 1 : 0;
        setRowVisible(kAlkaliRow, false);
        pv().var(QStringLiteral("알칼리사용")) = 0;
        // The list's position follows the document shown (0 when its result is no entry).
        pv().var(QStringLiteral("yu_code1")) = organicPosition(c.text(u"yupan"));
    } else {
        pv().var(QStringLiteral("AAGG")) = agg;
        showRowCaptions();
    }
    copyKindLimits();
    judgeItems();
    if (!fine(kind_)) {
        // The coarse recompute commits once before its grading; the save below tries again.
        documents::saveTable(c);
    }
    골재그래프표시();
}

void AcceptanceForm::showRowCaptions()
{
    // Without a record the usual captions are shown. A grade containing 40mm부순골재 turns the caption
    // of row 5 from 15 ㎜ into 13mm; row 4 changes only in its spelling.
    const bool crushed40 = table().onRow() && text::containsText(table().text(u"agg"), u"40mm부순골재");
    const QString row4 = crushed40 ? QStringLiteral("20mm") : QStringLiteral("20 ㎜");
    const QString row5 = crushed40 ? QStringLiteral("13mm") : QStringLiteral("15 ㎜");
    setLabel(QStringLiteral("Label35"), row4);
    setLabel(QStringLiteral("Label36"), row5);
    // The certificate captions the two rows as the screen does.
    pv().var(QStringLiteral("Label35")) = row4;
    pv().var(QStringLiteral("Label36")) = row5;
}

void AcceptanceForm::copyKindLimits()
{
    // Without a row for the kind, 0 goes into each copied limit field. Those zeros do not count as
    // limits, because locateKindRow has just emptied givenLimits_, which is what limitGiven asks
    // for the copied fields.
    const store::Cursor *limits = locateKindRow();
    for (const CopiedLimit &l : copiedLimits(kind_))
        setField(l.field, limits ? documents::limitNumber(*limits, l.limitField) : 0.0);
}

const store::Cursor *AcceptanceForm::locateKindRow()
{
    // Finds the limit row of the record's kind and, on the way, renews the record of which limits
    // it gives. The result is null when the form stands on no record, the limit table is not open
    // or not defined, or the kind has no row.
    store::Cursor &c = table();
    store::Cursor *limits = session().find(kLimitAlias);
    const documents::LimitTable *def = documents::limitTableNamed(kLimitTable);
    // The checks run from left to right, so the cursor and the definition are dereferenced only
    // once both are known to exist.
    const bool row = c.onRow() && limits && def && documents::locateLimitRow(*limits, *def, aggregateKind(c.text(u"agg")));
    // The number fields cannot tell a typed 0 from a blank: which limits the row gives is
    // kept beside them, for the judgement, the boxes and the print.
    givenLimits_.clear();
    // Remembers which record givenLimits_ belongs to, 0 for none. limitGiven compares it with the
    // current record to notice that the form has moved on.
    givenFor_ = c.onRow() ? c.recno() : 0;
    // The names are kept in lower case, and limitGiven lowers the name it asks for, so G_yun and
    // G_YUN are one limit.
    if (row)
        for (const CopiedLimit &l : copiedLimits(kind_))
            if (documents::limitGiven(limits->text(l.limitField)))
                givenLimits_.insert(l.field.toLower());
    return row ? limits : nullptr;
}

bool AcceptanceForm::limitGiven(const QString &field)
{
    // Two kinds of limit are answered differently. One copied from the kind's row counts as given
    // when that row holds it, even as 0; one kept in the record alone counts as given when its
    // number is not 0. Without a record no limit is given.
    store::Cursor &c = table();
    if (!c.onRow())
        return false;
    const QList<CopiedLimit> &copied = copiedLimits(kind_);
    // A limit the row does not give (gathered, or kept as typed) is given when it is not 0.
    if (std::none_of(copied.cbegin(), copied.cend(),
                     [&](const CopiedLimit &l) { return l.field.compare(field, Qt::CaseInsensitive) == 0; }))
        return c.hasField(field) && c.number(field) != 0;
    // A document shown without a recompute ("새로고침") takes the row of its own kind.
    if (givenFor_ != c.recno())
        locateKindRow();
    return givenLimits_.contains(field.toLower());
}

void AcceptanceForm::judgeItems()
{
    // Gathers the record into one input, lets judgeSummary decide, and spreads its answer over
    // labels, print values and the state kept for the grading. The record itself is not changed
    // here.
    store::Cursor &c = table();
    SummaryInput in;
    in.kind = kind_;
    in.agg = c.text(u"agg");
    // The fine table alone has the field yupan.
    if (fine(kind_))
        in.yupan = c.text(u"yupan");
    in.alkal1 = c.text(u"alkal1");
    in.alkal2 = c.text(u"alkal2");
    // A field the table lacks reads as 0. The fine table has no MAMO1, for example, and the coarse
    // one no YUM1.
    in.number = [&c](const QString &field) { return c.hasField(field) ? c.number(field) : 0.0; };
    in.given = [this](const QString &field) { return limitGiven(field); };
    const SummaryJudgement j = judgeSummary(in);
    shell::PubVar &g = pv();
    const QList<SummaryItem> &items = summaryItems(kind_);
    // The items of the list and of the judgement run in step: index i is the same test in both, so
    // their order must not be changed on one side alone.
    for (int i = 0; i < items.size(); ++i) {
        const SummaryItem &item = items[i];
        setLabel(item.meanLabel, j.items[i].mean);
        setLabel(item.verdictLabel, j.items[i].verdict);
        g.var(item.printValue) = j.items[i].mean;
        g.var(item.verdictValue) = j.items[i].verdict;
        g.var(limitWordName(item)) = limitWord(item, j.items[i].limitGiven);
        // The certificate prints the limit from here ("m.G_HUB"): the field's 0 cannot say
        // whether it was given.
        g.var(item.limit) = documents::limitValue(j.items[i].limitGiven, in.number(item.limit));
        // Some items print under a second pair of names too; both pairs carry the same texts.
        if (!item.secondPrint.isEmpty()) {
            g.var(item.secondPrint) = j.items[i].mean;
            g.var(item.secondVerdict) = j.items[i].verdict;
        }
    }
    if (fine(kind_)) {
        setLabel(QStringLiteral("유기판"), j.organicVerdict);
        g.var(QStringLiteral("PAN_yugi")) = j.organicVerdict;
    }
    // The alkali result comes apart from the item list. On the fine sheet it is written as well,
    // although its row is hidden there.
    setLabel(QStringLiteral("알칼리평"), j.alkaliMean);
    setLabel(QStringLiteral("알칼리판"), j.alkaliVerdict);
    g.var(QStringLiteral("alkal_pun")) = j.alkaliPrint;
    g.var(QStringLiteral("PAN_alkal")) = j.alkaliVerdict;
    // The flags are read from place 1 to 11, to match the numbers in the names PTOT1_PAN to
    // PTOT11_PAN; place 0 is not used here.
    for (int f = 1; f <= 11; ++f)
        g.var(QStringLiteral("PTOT%1_PAN").arg(f)) = j.flags[size_t(f)];
    g.var(QStringLiteral("PTOT_PAN")) = j.PTOT_PAN;
    g.var(QStringLiteral("ptot")) = j.ptot;
    // Kept for a grading that runs without a recompute, as after a typed mass.
    itemFlags_ = j.PTOT_PAN;
    items_ = j.itemsState;
}

// --- grading ----------------------------------------------------------------------------------

void AcceptanceForm::골재그래프표시()
{
    // Grades the masses of the record and renews all that depends on them: curve table, boxes,
    // verdicts, print values and drawing. It does not judge the items again.
    store::Session &s = session();
    std::optional<GradingRead> read =
        readGrading(fine(kind_) ? GradingSheet::Grade5 : GradingSheet::Grade25, QStringLiteral("JR"), rows_ + 1,
                    fine(kind_) ? fineCurveTemplate() : coarseCurveTemplate());
    // Without a reading nothing is touched, so the screen and the print values stay as they were.
    if (!read)
        return;
    GradingInput &in = read->in;
    const SpecLookup &spec = read->spec;
    in.itemFlags = itemFlags_;
    in.items = items_;
    // The limit boxes ask for their row through this number, so it is set before the results are
    // shown.
    specRecno_ = spec.recno;
    last_ = gradeSieves(in);
    writeCurveTable(kCurveSlot, last_.curve);
    // Selects the record's slot again after the curve table in its own slot has been written.
    s.select(documents::kWorkSlot);

    // A lot without masses shows no grading; the screen shows the passing of every sieve, as
    // the certificate prints it.
    showText(QStringLiteral("시료량"), last_.weighed ? one(last_.시료량) : QString());
    for (int i = 1; i <= rows_ + 1; ++i) {
        // The loop includes the pan, so it gets limit texts too. Box names count from 1 and the
        // limits from 0: 상한3 shows the limit at index 2.
        showText(QStringLiteral("상한") + n(i), sieveLimitText(spec.row, i - 1, true, -1));
        showText(QStringLiteral("하한") + n(i), sieveLimitText(spec.row, i - 1, false, -1));
        // The percentage passing is written for the sieves only; the pan's box is left as it is.
        if (i <= rows_)
            showText(QStringLiteral("통과율") + n(i), last_.weighed ? one(last_.통과율.value(i - 1)) : QString());
    }
    showText(QStringLiteral("조립율"), last_.fm);
    if (fine(kind_))
        fmLabel_->setText(last_.fmCriterion);
    writeGradingValues(last_, rows_, QStringLiteral("JJong"));
    shell::PubVar &g = pv();
    g.var(QStringLiteral("pan_fm")) = last_.pan_fm;
    g.var(QStringLiteral("pan_ipdo")) = last_.pan_ipdo;
    setLabel(QStringLiteral("조립율판정"), last_.pan_fm);
    setLabel(QStringLiteral("입도판정"), last_.pan_ipdo);
    setLabel(QStringLiteral("종합판정"), last_.ptot);
    // Overwrites the value judgeItems stored. itemFlags_ still holds the items' own result, so a
    // second grading starts from the items alone and does not count the first grading again.
    g.var(QStringLiteral("PTOT_PAN")) = last_.PTOT_PAN;
    if (!last_.scalable) {
        // A lot without masses, or a coarse lot without limits, has no curve to draw and
        // nothing to log.
        curve_->clear();
        if (!last_.weighed || (!fine(kind_) && !last_.bandJudged))
            return;
        // The verdicts and percentages have been written by now, so a lot whose curve has no scale
        // still shows and prints them.
        shell::catch_(std::make_exception_ptr(shell::AppError(
            shell::error_number::kOther,
            QStringLiteral("입도곡선을 그릴 수 없습니다: 통과율의 범위가 없습니다 (%1).").arg(one(last_.scaleMax)),
            pv().ddocuno.text())));
        return;
    }
    // The curve is drawn first, since writeCurveValues takes its print values from the curve
    // object, and the graph is printed from there last.
    curve_->draw(CurveMapping(in.sheet, last_, ratio_), last_.walked, last_.pointRows);
    writeCurveValues(*curve_);
    그래프인쇄();
}

void AcceptanceForm::clearResults()
{
    clearShownResults();
    // The emptied print values of the arrays stay arrays: the next grading fills their places.
    shell::PubVar &g = pv();
    for (const char *v : {"UPP", "LOW"})
        g.var(QString::fromUtf8(v)).dimension(kLimitPlaces);
    for (const char *v : kCurveArrays)
        g.var(QString::fromUtf8(v)).dimension(kSeriesPlaces);
    if (fine(kind_))
        fillOrganicList();
    last_ = GradingResult{};
    curve_->clear();
    // With the number back at 0 the limit boxes no longer point at the row of the lot shown
    // before.
    specRecno_ = 0;
    if (fine(kind_))
        fmLabel_->clear();
}

// --- user -> record ---------------------------------------------------------------------------

void AcceptanceForm::regrade()
{
    // A mass box grades alone: the items keep their verdicts (the last recompute's count).
    guardedCompute([this] { 골재그래프표시(); });
    // Only the fine sheet is saved here, and before the form is refreshed.
    if (fine(kind_))
        s_save();
    refreshForm();
}

void AcceptanceForm::passingLeft()
{
    // Runs when a percentage box is left and, on the fine sheet, also through passingClicked. The
    // document is named by its number, and each kind has its own routine.
    if (fine(kind_))
        ga_grade5(pv().ddocuno.text());
    else
        ga_grade25(pv().ddocuno.text());
}

void AcceptanceForm::passingClicked(int row)
{
    // Only a value the tester typed is handed over; the grading's own percentages would
    // rewrite the measured masses from rounded values.
    QLineEdit *e = edit(QStringLiteral("통과율") + n(row));
    // Qt sets the modified flag when the user edits the text and clears it on setText, so an
    // untouched percentage does not pass. The null check covers a row without such a box.
    if (e && e->isModified())
        passingLeft();
}

void AcceptanceForm::data_load()
{
    store::Session &s = session();
    store::Database *kdbf = s.database(spec().database);
    s.select(documents::kWorkSlot);
    store::Cursor &c = table();
    // Goes back to the record whose position the form remembers, in case the cursor has moved. A
    // position of 0 means none is remembered, and the cursor stays where it is.
    const auto at = qint64(pv().현레코드위치.number());
    if (at != 0 && c.recno() != at)
        c.go(at);
    // Without a database or a record nothing is gathered, and only the tick below is removed.
    if (kdbf && c.onRow()) {
        QStringList missing;
        const QList<GatheredField> fields = gatherAttachedTests(s, *kdbf, kind_, pv().ddocuno.text(), &missing);
        // The gathering is given the whole session, so the record's slot is selected again before
        // its fields are set.
        s.select(documents::kWorkSlot);
        for (const GatheredField &f : fields)
            if (c.hasField(f.field))
                setField(f.field, f.value);
        // The recompute comes first so that the item flags already reflect the gathered values
        // when regrade grades with them and, on the fine sheet, saves.
        화면계산표시();
        regrade();
        // A test not found leaves what the summary holds for it; the user is told which.
        if (!missing.isEmpty()) {
            // Several missing tables may carry the same test name; it is listed once, in the order
            // first met.
            QStringList names;
            for (const QString &table : std::as_const(missing))
                if (!names.contains(gatheredTestName(table)))
                    names << gatheredTestName(table);
            shell::statusNotice(QStringLiteral("관리시험 자료 없음: ") + names.join(QStringLiteral(", ")));
        }
    }
    // Reached whether or not anything was gathered. The box therefore works like a button: its
    // next click ticks it again, and only a tick starts the gathering.
    if (auto *tick = findChild<QCheckBox *>(QStringLiteral("Check1")))
        tick->setChecked(false);
}

}  // namespace vmz::aggregate
