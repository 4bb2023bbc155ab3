/*
 * Builds the entry form for fresh concrete checks and judges its current row. airRow turns a row
 * into the input of judgeAirRow, and both the screen (compute) and the print copy
 * (judgeAirPrintRow) go through it, so the two judge by the same rules. compute leaves its numbers
 * in the shared report variables, where takeNominalSlump later picks up BE_SLMP. Several lists are
 * matched by position alone: kNumbers with the array in compute, and the verdict words with
 * kVerdictLabels and kAirRowVerdicts.
 */
#include "concrete/AirForm.h"

#include "concrete/form_parts.h"
#include "concrete/log_check_parts.h"
#include "documents/document_life.h"
#include "documents/ShipmentPage.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = kFittingButtonRow;

documents::FormSpec airSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("air");
    spec.caption = QStringLiteral("공기량시험");
    spec.title = QStringLiteral("굳지않은콘크리트            공기량시험");
    spec.검사종류 = 1;
    spec.prt_jong = 2;
    spec.mde_use = 1;
    // A document may hold several rows with one docuno, which is why the judgement works on the
    // current row and not on the whole document.
    spec.multiRow = true;
    return spec;
}

// The loop in compute runs to the size of this list, so a name added here needs its value at the
// same place there, or the loop reads past the array.
const QStringList kNumbers = {"BE_SLMP", "BE_SLMP1", "BE_SLMP2", "BE_AIR1", "BE_AIR2", "BE_YUM", "BE_CON1",
                              "BE_CON2", "SL_PAN",   "AR_PAN",   "YM_PAN",  "ON_PAN",  "jo_pan"};
const char *const kVerdictLabels[] = {"SL_HAP", "AR_HAP", "YM_HAP", "ON_HAP", "JO_HAP"};

QStringList verdictWords(const AirJudgement &j)
{
    return {j.SL_HAP, j.AR_HAP, j.YM_HAP, j.ON_HAP, j.JO_HAP};
}

}  // namespace

store::TableDef airTableDef()
{
    return documents::testTable(
        QStringLiteral("AIR"),
        {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::date("cdate"),
         FieldDef::character("tno", 20), FieldDef::character("msx", 3), FieldDef::numeric("sno", 4),
         FieldDef::character("type", 40), FieldDef::character("nap_code", 4), FieldDef::character("nap", 40),
         FieldDef::character("m_code", 3), FieldDef::character("man", 20), FieldDef::character("h_code", 3),
         FieldDef::character("hman", 20), FieldDef::numeric("bp", 1), FieldDef::numeric("cno", 4),
         FieldDef::character("time", 5), FieldDef::numeric("slump", 3), FieldDef::numeric("slisa", 3),
         FieldDef::numeric("slmi", 2), FieldDef::numeric("air", 3, 1), FieldDef::numeric("airisa", 3, 1),
         FieldDef::numeric("airmi", 3, 1), FieldDef::numeric("yum", 8, 6), FieldDef::numeric("yumisa", 8, 6),
         FieldDef::numeric("ondo", 4, 1), FieldDef::numeric("conisa", 4, 1), FieldDef::numeric("conmi", 4, 1)});
}

void ensureAirTable(store::Database &database)
{
    database.ensureTable(airTableDef());
}

AirRow airRow(const store::Cursor &c)
{
    AirRow r;
    r.type = c.text(u"type");
    r.slump = c.number(u"slump"), r.slisa = c.number(u"slisa"), r.slmi = c.number(u"slmi");
    r.air = c.number(u"air"), r.airisa = c.number(u"airisa"), r.airmi = c.number(u"airmi");
    r.yum = c.number(u"yum"), r.yumisa = c.number(u"yumisa");
    r.ondo = c.number(u"ondo"), r.conisa = c.number(u"conisa"), r.conmi = c.number(u"conmi");
    return r;
}

// Judges the print row afresh, because the table stores no verdicts.
void judgeAirPrintRow(store::Cursor &row)
{
    const QStringList words = verdictWords(judgeAirRow(airRow(row)));
    // A column is written only if the cursor has it, and the mark below likewise, so a copy
    // without these extra columns passes through unchanged.
    for (qsizetype k = 0; k < kAirRowVerdicts.size(); ++k)
        if (row.hasField(kAirRowVerdicts[k]))
            row.setValue(kAirRowVerdicts[k], words[k]);
    if (row.hasField(kAirRowMark))
        row.setValue(kAirRowMark, QStringLiteral("1"));
}

AirForm::AirForm(store::Session &session, QWidget *parent) : documents::TestForm(airSpec(), session, parent)
{
    resize(1280, kButtonRow + 80);
    grid()->setGeometry(8, 8, 470, 300);
    buildHeader();
    buildJudgement();

    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("pages"));
    // The tab starts 8 below the grid, which ends at 8 + 300 = 308. Its height is worked out so
    // that it ends 40 above quickPrintTop, and it follows when kButtonRow moves.
    pages_->setGeometry(8, 316, 470, quickPrintTop(kButtonRow) - 40 - 316);
    shipments_ = new documents::ShipmentPage(session, pages_);
    pages_->addTab(shipments_, QStringLiteral("P:출하현황"));
    // Hot key P.
    auto *hotKey = new QShortcut(QKeySequence(QStringLiteral("Alt+P")), this);
    connect(hotKey, &QShortcut::activated, this, [this] {
        // Raises the page before focusing it, since a widget on a hidden page does not hold the
        // keyboard focus.
        pages_->setCurrentWidget(shipments_);
        shipments_->setFocus();
    });
    placeBaseButtons(*this, kButtonRow);
    recomputeAfterPrint(*this);
}

void AirForm::buildHeader()
{
    using C = HeaderControl;
    const auto bindBox = [this](const BoxBinding &b) { return bind(b); };
    placeHeader(*this, bindBox,
                {{0, 0, "서류  번호", C::DocumentNumber},
                 {0, 1, "시험 일자", C::TestDate, nullptr, nullptr, 110},
                 {1, 1, "출하 일자", C::ShipDate, nullptr, nullptr, 110},
                 {2, 0, "규  격  명", C::Mix, nullptr, nullptr, 560},
                 {3, 0, "현  장  명", C::Customer, nullptr, nullptr, 290},
                 {4, 0, "시  험  자", C::Tester, nullptr, nullptr, 280},
                 {4, 1, "확  인  자", C::Confirmer, nullptr, nullptr, 290},
                 {5, 0, "로트번호", C::Plain, "tno", "로트번호", 180},
                 {5, 1, "차량 번호", C::Plain, "cno", "차량번호", 70, "9999"},
                 {6, 0, "구  분", C::Plain, "bp", "구분", 40, "9"}});
    // "B/P:" stands before the plant line.
    QWidget *line = box(QStringLiteral("구분"));
    // Move first, then label, because the label is placed from the new x. A box at 100 goes to 140
    // and the label takes 100 to 136, leaving 4 between them.
    line->move(line->x() + 40, line->y());
    label(QStringLiteral("B/P:"), QRect(line->x() - 40, line->y(), 36, 24), body());
}

// Lays out one line per item: name, reading, window, verdict. The helpers below take a line index
// r, with 0 for slump, 1 air, 2 chloride, 3 temperature and 4 the overall; the same r picks the
// label name in kVerdictLabels.
void AirForm::buildJudgement()
{
    QWidget *b = body();
    const int top = headerRowTop(8), itemX = 496, valueX = 680, windowX = 790, verdictX = 1060;
    label(QStringLiteral("항          목"), QRect(itemX, top, 180, 24), b, Qt::AlignCenter);
    label(QStringLiteral("측 정 시 간"), QRect(valueX, top, 100, 24), b, Qt::AlignCenter);
    bind(BoxBinding::input(QStringLiteral("time")).named(QStringLiteral("측정시간")).asTime())
        ->setGeometry(windowX, top, 80, 24);
    const int head = top + kLine;
    label(QStringLiteral("결 과 치"), QRect(valueX, head, 100, 24), b, Qt::AlignCenter);
    label(QStringLiteral("판 정 기 준"), QRect(windowX, head, 260, 24), b, Qt::AlignCenter);
    label(QStringLiteral("결  과"), QRect(verdictX, head, 100, 24), b, Qt::AlignCenter);
    const auto y = [head](int r) { return head + (r + 1) * kLine; };
    const auto entry = [&](const char *field, const char *name, const char *mask, bool sign, const QRect &at) {
        BoxBinding binding = BoxBinding::input(QString::fromUtf8(field)).named(QString::fromUtf8(name)).withMask(QString::fromUtf8(mask));
        if (!sign)
            binding.withoutSign();
        QWidget *w = bind(binding);
        w->setGeometry(at);
        return w;
    };
    // A limit the row keeps: a number, none below 0; 0 is no limit (the judgement takes it so)
    // and shows blank.
    const auto limit = [&](const char *field, const char *name, const char *mask, const char *tip, const QRect &at) {
        bind(BoxBinding::input(QString::fromUtf8(field))
                 .named(QString::fromUtf8(name))
                 .tip(QString::fromUtf8(tip))
                 .withMask(QString::fromUtf8(mask))
                 .withoutSign()
                 .blankWhenZero()
                 .limitedBy(documents::LimitRule()))
            ->setGeometry(at);
    };
    // Binds the label under the name by which compute and clearResults later look it up.
    const auto verdict = [&](int r) {
        resultCell(bindLabel(QString::fromUtf8(kVerdictLabels[r])), QRect(verdictX, y(r), 100, 24), Qt::AlignCenter);
    };
    // k is 0 for the first bound and 1 for the second: boxes at 790 and 920, each 90 wide, which
    // leaves 880 to 920 for the sign or word between them.
    const auto window = [&](int r, int k) { return QRect(windowX + k * 130, y(r), 90, 24); };

    label(QStringLiteral("슬 럼 프(mm)"), QRect(itemX, y(0), 180, 24), b);
    entry("slump", "슬럼프결과", "999", false, QRect(valueX, y(0), 100, 24));
    // A double click takes the nominal slump of the last recompute (a click into the box
    // changes nothing); leaving the box judges with it.
    nominalSlumpBox_ = bind(BoxBinding::input(QStringLiteral("slisa"))
                                .named(QStringLiteral("슬럼프이상"))
                                .tip(QStringLiteral("슬럼프 기준"))
                                .withMask(QStringLiteral("999"))
                                .withoutSign()
                                .blankWhenZero()
                                .limitedBy(documents::LimitRule()));
    // This box is bound by hand and not through limit(), which returns nothing: eventFilter needs
    // the pointer to recognise it.
    nominalSlumpBox_->setGeometry(window(0, 0));
    label(QStringLiteral("±"), QRect(windowX + 94, y(0), 30, 24), b, Qt::AlignCenter);
    limit("slmi", "슬럼프미만", "99", "슬럼프 허용차", window(0, 1));
    verdict(0);

    label(QStringLiteral("공 기 량(% )"), QRect(itemX, y(1), 180, 24), b);
    entry("air", "공기량결과", "9.9", false, QRect(valueX, y(1), 100, 24));
    limit("airisa", "공기량이상", "9.9", "공기량 기준", window(1, 0));
    label(QStringLiteral("±"), QRect(windowX + 94, y(1), 30, 24), b, Qt::AlignCenter);
    limit("airmi", "공기량미만", "9.9", "공기량 허용차", window(1, 1));
    verdict(1);

    label(QStringLiteral("염 화 물(kg/㎥)"), QRect(itemX, y(2), 180, 24), b);
    entry("yum", "염화물결과", "9.999999", false, QRect(valueX, y(2), 100, 24));
    limit("yumisa", "염화물이상", "9.999999", "염화물 기준", window(2, 0));
    label(QStringLiteral("이하"), QRect(windowX + 94, y(2), 40, 24), b);
    verdict(2);

    label(QStringLiteral("콘크리트온도(℃)"), QRect(itemX, y(3), 180, 24), b);
    // The one reading that keeps its sign, because a temperature in ℃ can fall below 0.
    entry("ondo", "콘크리트온도", "99.9", true, QRect(valueX, y(3), 100, 24));
    // The temperature window: no bound below 0, the lower one not above the upper one.
    bind(BoxBinding::input(QStringLiteral("conisa"))
             .named(QStringLiteral("콘크리트온도이상"))
             .tip(QStringLiteral("콘크리트온도 하한(℃ 이상)"))
             .withMask(QStringLiteral("99.9"))
             .withoutSign()
             .blankWhenZero()
             .limitedBy(documents::LimitRule().lowerOf(QStringLiteral("conmi"))))
        ->setGeometry(window(3, 0));
    label(QStringLiteral("이상"), QRect(windowX + 94, y(3), 36, 24), b);
    bind(BoxBinding::input(QStringLiteral("conmi"))
             .named(QStringLiteral("콘크리트온도미만"))
             .tip(QStringLiteral("콘크리트온도 상한(℃ 미만)"))
             .withMask(QStringLiteral("99.9"))
             .withoutSign()
             .blankWhenZero()
             .limitedBy(documents::LimitRule().upperOf(QStringLiteral("conisa"))))
        ->setGeometry(window(3, 1));
    label(QStringLiteral("미만"), QRect(windowX + 224, y(3), 36, 24), b);
    verdict(3);

    label(QStringLiteral("종합 판정"), QRect(itemX, y(4), 180, 24), b);
    verdict(4);

    // The button is looked up, not made here; on a form without it the hint is left out as well.
    if (QWidget *more = findChild<QWidget *>(QStringLiteral("연속입력"))) {
        more->setGeometry(itemX, y(6), 120, 28);
        label(QStringLiteral("[연속입력]클릭시 동일 서류번호가 생성됩니다=>"), QRect(itemX + 128, y(6), 400, 28), b);
    }
}

void AirForm::takeNominalSlump()
{
    // Without a current row there is nothing to write to, and the double click changes nothing.
    store::Cursor &c = table();
    if (!c.onRow())
        return;
    // BE_SLMP holds what the last compute left. After clearResults it is 0, so a double click then
    // empties the box: 0 shows blank and counts as no limit.
    setField(u"slisa", pv().var(QStringLiteral("BE_SLMP")).number());
    refreshForm();
}

bool AirForm::eventFilter(QObject *watched, QEvent *event)
{
    // nominalSlumpBox_ is null until buildJudgement has set it, and so matches no object before
    // that. The event goes on to the base class either way, which decides whether the box still
    // receives it.
    if (watched == nominalSlumpBox_ && event->type() == QEvent::MouseButtonDblClick)
        takeNominalSlump();
    return documents::TestForm::eventFilter(watched, event);
}

void AirForm::declareReportVariables()
{
    for (const QString &name : kNumbers)
        declareReportVariable(name);
    // The variables start as numbers, so a report or a double click that comes before the first
    // compute reads 0.
    for (const QString &name : kNumbers)
        pv().var(name) = 0.0;
}

void AirForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureAirTable);
}

void AirForm::clearResults()
{
    // Has to cover the same names compute writes, or a number of the former row would stay behind
    // for the report and for takeNominalSlump.
    for (const QString &name : kNumbers)
        pv().var(name) = 0.0;
    for (const char *name : kVerdictLabels)
        if (auto *l = findChild<QLabel *>(QString::fromUtf8(name)))
            l->clear();
}

void AirForm::compute()
{
    const AirJudgement j = judgeAirRow(airRow(table()));
    // The order is that of kNumbers, entry for entry. The casts bring the _PAN values to double,
    // the type of the array.
    const double numbers[] = {j.BE_SLMP, j.BE_SLMP1, j.BE_SLMP2, j.BE_AIR1, j.BE_AIR2, j.BE_YUM, j.BE_CON1,
                              j.BE_CON2, double(j.SL_PAN), double(j.AR_PAN), double(j.YM_PAN), double(j.ON_PAN),
                              double(j.jo_pan)};
    for (qsizetype k = 0; k < kNumbers.size(); ++k)
        pv().var(kNumbers[k]) = numbers[k];
    const QStringList words = verdictWords(j);
    // Relies on the five labels buildJudgement made; a name added to kVerdictLabels needs its
    // verdict() call there and its word in verdictWords.
    for (int k = 0; k < 5; ++k)
        findChild<QLabel *>(QString::fromUtf8(kVerdictLabels[k]))->setText(words[k]);
}

}  // namespace vmz::concrete
