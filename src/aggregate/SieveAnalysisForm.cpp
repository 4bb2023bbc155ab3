#include "aggregate/SieveAnalysisForm.h"

#include "aggregate/Newgr25Form.h"
#include "aggregate/Newgr5Form.h"

#include "aggregate/GradingCurve.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"
#include "shell/app_error.h"
#include "shell/error_trap.h"
#include "shell/pub_var.h"
#include "shell/scratch_tables.h"
#include "shell/tables/start_tables.h"

#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace vmz::aggregate {
namespace {

using shell::pv;
using store::FieldDef;

constexpr int kSeriesPlaces = 10;     // t1-t10, j1-j10, p1-p10, CH_*, coordinate arrays
constexpr int kLimitPlaces = 20;      // UPP, LOW


// Layout of the body, in pixels.
constexpr int kHeaderLeft = 460;
constexpr int kHeaderRight = 800;
constexpr int kLineHeight = 28;
constexpr int kTableTop = 210;
constexpr int kCellHeight = 26;
constexpr int kCellWidth = 90;
constexpr int kButtonRow = 700;

QString n(int i)
{
    return QString::number(i);
}

documents::FormSpec sieveSpec(const char *name, const char *caption, const char *title, int aggWidth)
{
    documents::FormSpec spec;
    spec.name = QString::fromUtf8(name);
    spec.caption = QString::fromUtf8(caption);
    spec.title = QString::fromUtf8(title);
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("로트크기"), QStringLiteral("lot"), 80},
                        {QStringLiteral("납품처"), QStringLiteral("nap"), 120},
                        {QStringLiteral("규격명"), QStringLiteral("agg"), aggWidth}};
    return spec;
}

// The lot header, the free text `g_alkal`, then the masses.
store::TableDef sieveTableDef(const QString &name, const QString &massPrefix, int masses)
{
    QList<FieldDef> f = SieveFamilyForm::lotHeaderFields();
    f << FieldDef::character("g_alkal", 40);
    for (int i = 1; i <= masses; ++i)
        f << FieldDef::numeric(massPrefix + n(i), 7, 1);
    return documents::testTable(name, f);
}

SieveAnalysisKind newgr5Kind()
{
    SieveAnalysisKind k;
    k.spec = sieveSpec("newgr5", "잔골재입도", "잔골재 입도시험", 130);
    k.grading = GradingSheet::Newgr5;
    k.sheet = SieveSheet::Newgr5;
    k.massPrefix = QStringLiteral("jr");
    k.curveAlias = QStringLiteral("SA_CURVE");
    k.rowCaptions = {QStringLiteral("10 mm"),   QStringLiteral(" 5 mm"),  QStringLiteral("2.5 mm"),
                     QStringLiteral("1.25 mm"), QStringLiteral("0.6 mm"), QStringLiteral("0.3 mm"),
                     QStringLiteral("0.15 mm"), QStringLiteral("PAN")};
    k.curveLabels = {QStringLiteral("10"),  QStringLiteral("5"),   QStringLiteral("2.5"), QStringLiteral("1.25"),
                     QStringLiteral("0.6"), QStringLiteral("0.3"), QStringLiteral("0.15")};
    k.curveSizes = {10, 5, 2.5, 1.25, 0.6, 0.3, 0.15};
    k.ensureTable = ensureNewgr5Table;
    return k;
}

SieveAnalysisKind newgr25Kind()
{
    SieveAnalysisKind k;
    k.spec = sieveSpec("newgr25", "골재조립율", "굵은골재 조립율시험", 100);
    k.grading = GradingSheet::Newgr25;
    k.sheet = SieveSheet::Newgr25;
    k.massPrefix = QStringLiteral("JR");
    k.curveAlias = QStringLiteral("GR_CURVE");
    k.rowCaptions = {QStringLiteral("50mm"), QStringLiteral("40mm"),  QStringLiteral("25mm"), QStringLiteral("20mm"),
                     QStringLiteral("13mm"), QStringLiteral("10mm"),  QStringLiteral("5mm"),  QStringLiteral("2.5mm"),
                     QStringLiteral("1.25mm"), QStringLiteral("PAN")};
    k.curveLabels = {QStringLiteral("50"), QStringLiteral("40"),  QStringLiteral("25"),  QStringLiteral("20"),
                     QStringLiteral("13"), QStringLiteral("10"),  QStringLiteral("5.0"), QStringLiteral("2.5"),
                     QStringLiteral("1.25")};
    k.curveSizes = {50, 40, 25, 20, 13, 10, 5, 2.5, 1.25};
    k.ensureTable = ensureNewgr25Table;
    return k;
}

}  // namespace

store::TableDef newgr5TableDef()
{
    return sieveTableDef(QStringLiteral("NEWGR5"), QStringLiteral("jr"), kNewgr5Sieves + 1);
}

void ensureNewgr5Table(store::Database &database)
{
    SieveFamilyForm::ensureTable(database, newgr5TableDef());
}

store::TableDef newgr25TableDef()
{
    return sieveTableDef(QStringLiteral("NEWGR25"), QStringLiteral("JR"), 10);
}

void ensureNewgr25Table(store::Database &database)
{
    SieveFamilyForm::ensureTable(database, newgr25TableDef());
}

Newgr5Form::Newgr5Form(store::Session &session, QWidget *parent)
    : SieveAnalysisForm(newgr5Kind(), session, parent)
{
}

Newgr25Form::Newgr25Form(store::Session &session, QWidget *parent)
    : SieveAnalysisForm(newgr25Kind(), session, parent)
{
}

SieveAnalysisForm::SieveAnalysisForm(SieveAnalysisKind kind, store::Session &session, QWidget *parent)
    : SieveSheetScreen(kind.spec, session, parent, kind.massPrefix), kind_(std::move(kind)),
      rows_(sieveCount(kind_.grading))
{
    // The coarse curve stands right of its ten-row table; the fine one below its eight rows.
    resize(kind_.coarse() ? 1422 : 1180, 780);
    buildHeader();
    buildSieveTable();
    buildResults();
    curve_ = new GradingCurve(kind_.grading, ratio_, kind_.curveLabels, kind_.curveSizes, body());
    if (kind_.coarse())
        for (QLabel *label : curve_->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("25"))
                label->setObjectName(QStringLiteral("label19"));  // recaptioned with row 3
    placeButtonRow(440, kButtonRow, 8 + 76 * 8 + 60);
    setEntryOrder();
    ui::setFormMethod(this, QStringLiteral("골재그래프표시"), [this] { 골재그래프표시(); });
    // Printing refreshes the form when it is back on its document; the results shown here
    // come from the grading, which the refresh of the bound boxes alone does not redo.
    ui::setFormMethod(this, QStringLiteral("refreshForm"), [this] { regrade(); });
}

// --- construction ------------------------------------------------------------------------

void SieveAnalysisForm::buildHeader()
{
    using H = documents::HeaderLine;
    documents::HeaderLayout layout = lotHeaderLayout(kHeaderLeft, kHeaderRight - kHeaderLeft);
    layout.leftLines = {H::DocumentNumber, H::LotNumber, H::LotSize, H::Grade, H::Customer, H::Origin};
    layout.rightLines = {H::SamplingPlace, H::Receiving, H::Sampling, H::TestDate, H::Tester, H::Sampler, H::Confirmer};
    placeLotHeader(layout);
}

void SieveAnalysisForm::buildSieveTable()
{
    using documents::BoxBinding;
    QWidget *b = body();
    const bool coarse = kind_.coarse();
    // Column of each box kind; the coarse sheet lists the retained percentage before the
    // passing mass, as its certificate does.
    const int cMass = 1, cThrough = coarse ? 3 : 2, cPassing = coarse ? 4 : 3, cRetained = coarse ? 2 : 4;
    const QStringList columns =
        coarse ? QStringList{QStringLiteral("체 크 기"),   QStringLiteral("잔 류 량(g)"),  QStringLiteral("잔 류 율(%)"),
                             QStringLiteral("통 과 량(g)"), QStringLiteral("통 과 율(%)"), QStringLiteral("상 한 값(%)"),
                             QStringLiteral("하 한 값(%)")}
               : QStringList{QStringLiteral("체 크 기"),   QStringLiteral("잔 류 량(g)"), QStringLiteral("통 과 량(g)"),
                             QStringLiteral("통 과 율(%)"), QStringLiteral("잔 류 율(%)"), QStringLiteral("상한값(%)"),
                             QStringLiteral("하한값(%)")};
    const auto x = [](int column) { return kHeaderLeft + (column == 0 ? 0 : 74 + (column - 1) * (kCellWidth + 4)); };
    for (int c = 0; c < columns.size(); ++c)
        caption(columns[c], QRect(x(c), kTableTop, c == 0 ? 70 : kCellWidth, 24), b, Qt::AlignCenter);

    const QString tip = QStringLiteral("여기를 마우스로 선택하면 계산결과와 그래프를 표시 합니다.!!.");
    const auto nothing = [] {};
    for (int i = 1; i <= rows_ + 1; ++i) {
        const int y = kTableTop + i * kCellHeight;
        const bool pan = i == rows_ + 1;
        caption(kind_.rowCaptions[i - 1], QRect(x(0), y, 70, 24), b, Qt::AlignRight | Qt::AlignVCenter)
            ->setObjectName(QStringLiteral("체크기") + n(i));

        // Every mass regrades (the coarse grading commits), the pan's too: a mass shown is stored.
        BoxBinding mass = BoxBinding::input(kind_.massPrefix + n(i)).whenTyped([this] { regrade(); })
                              .named(QStringLiteral("남은량") + n(i))
                              .withMask(coarse && pan ? QStringLiteral("9999.9") : QStringLiteral("99999.9"))
                              .withoutSign();
        if (coarse)
            mass.tip(tip);
        bind(mass)->setGeometry(x(cMass), y, kCellWidth, 24);
        bind(BoxBinding::result(QString()).named(QStringLiteral("통과량") + n(i)))
            ->setGeometry(x(cThrough), y, kCellWidth, 24);

        std::function<void()> passingAction = nothing;
        if (coarse || !pan)
            passingAction = [this, i] { passingLeft(i); };
        BoxBinding passingBox = BoxBinding::backCalc(QString(), passingAction)
                                    .named(QStringLiteral("통과율") + n(i))
                                    .withMask(QStringLiteral("999.9"))
                                    .withoutSign();
        if (coarse) {
            passingBox.tip(tip);
            if (i >= 3)
                passingBox.clicked([this, i] { passingClicked(i); });
        }
        bind(passingBox)->setGeometry(x(cPassing), y, kCellWidth, 24);

        QWidget *retained = coarse ? bind(BoxBinding::result(QString()).named(QStringLiteral("잔류율") + n(i)))
                                   : bind(BoxBinding::backCalc(QString(), [this, i] { retainedLeft(i); })
                                              .named(QStringLiteral("잔류율") + n(i))
                                              .withMask(QStringLiteral("999.9"))
                                              .withoutSign());
        retained->setGeometry(x(cRetained), y, kCellWidth, 24);
        const auto spec = [this] { return specRecno_; };
        bind(limitBox(i, true, spec, QStringLiteral("999.9")))->setGeometry(x(5), y, kCellWidth, 24);
        bind(limitBox(i, false, spec, QStringLiteral("999.9")))->setGeometry(x(6), y, kCellWidth, 24);
    }
}

void SieveAnalysisForm::buildResults()
{
    using documents::BoxBinding;
    QWidget *b = body();
    const int top = kTableTop + (rows_ + 2) * kCellHeight + 6;
    caption(QStringLiteral("시료량"), QRect(kHeaderLeft, top, 70, 24), b);
    bind(BoxBinding::backCalc(QString(), [] {})
             .named(QStringLiteral("시료량"))
             .withMask(QStringLiteral("99999.9"))
             .withoutSign())
        ->setGeometry(kHeaderLeft + 74, top, kCellWidth, 24);
    caption(QStringLiteral("조립율"), QRect(kHeaderLeft, top + kLineHeight, 70, 24), b);
    bind(BoxBinding::result(QString()).named(QStringLiteral("조립율")))
        ->setGeometry(kHeaderLeft + 74, top + kLineHeight, kCellWidth, 24);
    // The verdict and the FM range show as the certificate prints them, on both sheets.
    QWidget *verdict = bind(BoxBinding::result(QString()).named(QStringLiteral("판정")));
    verdict->setGeometry(kHeaderLeft, top + 2 * kLineHeight, 164, 28);
    QFont big = verdict->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    verdict->setFont(big);
    fmLabel_ = caption(QString(), QRect(kHeaderLeft, top + 3 * kLineHeight + 4, 340, 24), b);
    fmLabel_->setObjectName(QStringLiteral("조립율기준"));
    if (kind_.coarse())
        return;  // the back-calculation from a total is the fine sheet's

    const int left = kHeaderLeft + 180;
    caption(QStringLiteral("역산총량"), QRect(left, top, 70, 24), b);
    bind(BoxBinding::backCalc(QString(), [this] { 시료총량역산(); })
             .named(QStringLiteral("시료총량역산"))
             .tip(QStringLiteral("숫치 입력시 잔류율기준으로 역산하여 잔류량을 변경합니다."))
             .withMask(QStringLiteral("99999.9"))
             .withoutSign())
        ->setGeometry(left + 74, top, kCellWidth, 24);
    showText(QStringLiteral("시료총량역산"), QStringLiteral("0"));
    caption(QStringLiteral("잔류율 기준으로"), QRect(left, top + kLineHeight, 170, 22), b);
    caption(QStringLiteral("역산합니다"), QRect(left, top + kLineHeight + 22, 170, 22), b);
}

void SieveAnalysisForm::setEntryOrder()
{
    // The tester weighs sieve after sieve: Tab runs down the mass column first, then the
    // percentage columns and the limits; display-only boxes take the focus only by a click.
    QStringList order;
    for (const char *column : {"남은량", "통과율", "잔류율", "상한", "하한"})
        for (int i = 1; i <= rows_ + 1; ++i)
            order << QString::fromUtf8(column) + n(i);
    order << QStringLiteral("시료량") << QStringLiteral("시료총량역산");
    if (kind_.coarse())
        order.removeIf([](const QString &name) { return name.startsWith(QStringLiteral("잔류율")); });
    QWidget *before = nullptr;
    for (const QString &name : std::as_const(order)) {
        QWidget *w = box(name);
        if (before && w)
            setTabOrder(before, w);
        before = w ? w : before;
    }
    for (int i = 1; i <= rows_ + 1; ++i)
        for (const char *shown : {"통과량", "잔류율"})
            if (kind_.coarse() || shown == std::string_view("통과량"))
                box(QString::fromUtf8(shown) + n(i))->setFocusPolicy(Qt::ClickFocus);
    for (const char *shown : {"조립율", "판정"})
        if (QWidget *w = box(QString::fromUtf8(shown)))
            w->setFocusPolicy(Qt::ClickFocus);
}

void SieveAnalysisForm::setShown(const QString &objectName, const QString &text)
{
    showText(objectName, text);
}

// --- load ---------------------------------------------------------------------------------

void SieveAnalysisForm::declareReportVariables()
{
    shell::PubVar &g = pv();
    const auto plain = [&](const QString &name) { declareReportVariable(name); };
    const auto array = [&](const QString &name, int places) {
        declareReportVariable(name);
        g.declareArray(name, places);
    };
    plain(QStringLiteral("체개수"));
    for (int i = 1; i <= kSeriesPlaces; ++i)
        for (const char *v : {"t", "j", "p"})
            plain(QString::fromUtf8(v) + n(i));
    for (const char *v : {"시료량", "fm", "ptot", "P1_Y", "Y축한눈금크기", "Y축체한눈금크기", "XD", "YD", "nButton",
                          "gen1", "조립율기준"})
        plain(QString::fromUtf8(v));
    plain(headingName());
    if (kind_.coarse()) {
        plain(QStringLiteral("AAGG"));
        // The captions of the third row and of its curve line.
        plain(QStringLiteral("체크기3"));
        plain(QStringLiteral("label19"));
        g.var(QStringLiteral("체크기3")) = coarseRow3Caption(QString());
    }
    array(QStringLiteral("UPP"), kLimitPlaces);
    array(QStringLiteral("LOW"), kLimitPlaces);
    for (int i = 1; i <= rows_; ++i) {
        plain(QStringLiteral("UPP") + n(i));
        plain(QStringLiteral("LOW") + n(i));
    }
    for (const char *v : {"CH_D", "CH_T", "CH_U", "CH_L", "전체체의X축환산좌표", "시험결과X축환산좌표",
                          "시험결과Y축환산좌표", "상한Y축환산좌표", "하한Y축환산좌표"})
        array(QString::fromUtf8(v), kSeriesPlaces);
    // Declared for the report layouts this sheet shares with the acceptance summaries; this
    // form never sets them.
    for (const char *v : {"G11", "G22", "G31", "G32", "G51", "G61", "PAN_JGUN", "PAN_PGUN", "PAN_GGUN", "PAN_HUB",
                          "PAN_YUM", "PAN_yugi", "PAN_ANJ", "PAN_JUM", "PAN_dan", "pan_tong", "odlg", "PAN_SIL",
                          "PAN_MA", "PAN_YUN"})
        plain(QString::fromUtf8(v));
    array(QStringLiteral("ayugi"), 6);

    // Seven until the first grading counts the rows of the curve table, on both sheets.
    g.var(QStringLiteral("체개수")) = kNewgr5Sieves;
    g.var(QStringLiteral("XD")) = 0;
    g.var(QStringLiteral("YD")) = 0;
    g.var(QStringLiteral("nButton")) = 0;
}

void SieveAnalysisForm::openAuxiliaryTables()
{
    store::Session &s = session();
    if (store::Database *kdbf = s.database(spec().database))
        kind_.ensureTable(*kdbf);
    openCurveTable(kCurveSlot, kind_.curveAlias, kind_.curveSizes);
}

// --- grading ------------------------------------------------------------------------------

void SieveAnalysisForm::compute()
{
    if (kind_.coarse())
        captionRow3();
    골재그래프표시();
}

void SieveAnalysisForm::골재그래프표시()
{
    store::Session &s = session();
    // Cleared first: whatever a failure below leaves uncomputed shows nothing, never the
    // results of the document graded before this one.
    clearResults();
    std::optional<GradingRead> read = readGrading(kind_.grading, kind_.massPrefix, rows_ + 1,
                                                  kind_.coarse() ? coarseCurveTemplate() : fineCurveTemplate());
    if (!read)
        return;
    const GradingInput &in = read->in;
    const SpecLookup &spec = read->spec;
    if (kind_.coarse())
        pv().var(QStringLiteral("AAGG")) = in.agg;
    specRecno_ = spec.recno;
    GradingResult graded = gradeSieves(in);
    writeCurveTable(kCurveSlot, graded.curve);
    last_ = std::move(graded);
    showLimits(spec.row);
    showGrading(last_);
    writeGradingValues(last_, rows_, headingName());
    s.select(documents::kWorkSlot);
    // The coarse grading commits after the passing values and again at its end.
    const auto commit = [this] {
        if (kind_.coarse())
            s_save();
    };
    commit();

    if (!last_.weighed) {
        // Nothing weighed yet: no curve to draw, nothing to log.
        commit();
        return;
    }
    if (!last_.scalable && kind_.coarse() && !last_.bandJudged) {
        // A coarse sheet without limits whose passing values span no range has no curve to
        // draw; it logs nothing, as a sheet without limits never did.
        commit();
        return;
    }
    if (!last_.scalable) {
        // Logged as the recompute logs an error, without a message; the values computed stand
        // and neither the screen nor the certificate shows a curve.
        shell::catch_(std::make_exception_ptr(shell::AppError(
            shell::error_number::kOther,
            kind_.coarse() ? QStringLiteral("입도곡선을 그릴 수 없습니다: 통과율의 범위가 없습니다 (%1).")
                                 .arg(one(last_.scaleMax))
                           : QStringLiteral("입도곡선을 그릴 수 없습니다: 첫 체와 마지막 체의 통과율이 같습니다 (%1).")
                                 .arg(one(last_.scaleMax)),
            pv().ddocuno.text())));
        commit();
        return;
    }
    curve_->draw(CurveMapping(kind_.grading, last_, ratio_),
                 last_.walked, last_.pointRows);
    writeCurveValues(*curve_);
    그래프인쇄();
    commit();
}


void SieveAnalysisForm::showGrading(const GradingResult &r)
{
    // A document without masses shows no grading. Every sieve shows its passing values, as
    // the certificate prints them.
    const auto result = [&r](const QString &text) { return r.weighed ? text : QString(); };
    setShown(QStringLiteral("시료량"), result(one(r.시료량)));
    for (int i = 1; i <= rows_; ++i) {
        setShown(QStringLiteral("통과율") + n(i), result(one(r.통과율.value(i - 1))));
        setShown(QStringLiteral("통과량") + n(i), result(r.t.value(i - 1).trimmed()));
        setShown(QStringLiteral("잔류율") + n(i), result(one(r.p.value(i - 1))));
    }
    setShown(QStringLiteral("조립율"), r.fm);
    setShown(QStringLiteral("판정"), r.ptot);
    if (QLineEdit *verdict = edit(QStringLiteral("판정")))
        ui::colourText(verdict, r.ptot != kFail ? ui::kPassText : ui::kWarningText);
    if (fmLabel_)
        fmLabel_->setText(kind_.coarse() ? kCoarseFmCriterion : r.fmCriterion);
}

void SieveAnalysisForm::showLimits(const std::optional<SpecRow> &spec)
{
    for (int i = 1; i <= rows_ + 1; ++i) {
        setShown(QStringLiteral("상한") + n(i), sieveLimitText(spec, i - 1, true, 1));
        setShown(QStringLiteral("하한") + n(i), sieveLimitText(spec, i - 1, false, 1));
    }
}

void SieveAnalysisForm::clearGrading()
{
    for (const QString &prefix : {QStringLiteral("통과율"), QStringLiteral("통과량"), QStringLiteral("잔류율"),
                                  QStringLiteral("상한"), QStringLiteral("하한")})
        for (int i = 1; i <= rows_ + 1; ++i)
            setShown(prefix + n(i), QString());
    for (const QString &name : {QStringLiteral("시료량"), QStringLiteral("조립율"), QStringLiteral("판정")})
        setShown(name, QString());
    if (fmLabel_)
        fmLabel_->clear();
    specRecno_ = 0;
}

void SieveAnalysisForm::clearResults()
{
    clearGrading();
    last_ = GradingResult{};
    curve_->clear();
    shell::PubVar &g = pv();
    for (int i = 1; i <= rows_; ++i) {
        for (const char *v : {"t", "j", "p", "UPP", "LOW"})
            g.var(QString::fromUtf8(v) + n(i)) = QString();
        g.var(QStringLiteral("UPP")).setAt(i, QString());
        g.var(QStringLiteral("LOW")).setAt(i, QString());
    }
    for (const char *v : {"시료량", "fm", "ptot", "조립율기준", "gen1", "P1_Y", "Y축한눈금크기", "Y축체한눈금크기"})
        g.var(QString::fromUtf8(v)) = QString();
    g.var(headingName()) = QString();
    for (const char *v : {"CH_D", "CH_T", "CH_U", "CH_L", "전체체의X축환산좌표", "시험결과X축환산좌표",
                          "시험결과Y축환산좌표", "상한Y축환산좌표", "하한Y축환산좌표"})
        for (int k = 1; k <= kSeriesPlaces; ++k)
            g.var(QString::fromUtf8(v)).setAt(k, QString());
}

// --- user -> record -----------------------------------------------------------------------

void SieveAnalysisForm::regrade()
{
    // A box runs the grading alone, guarded as the recompute's computation: a failure is
    // logged without a message and clears what it could not compute.
    guardedCompute([this] { 골재그래프표시(); });
    refreshForm();
}

void SieveAnalysisForm::passingLeft(int row)
{
    if (!kind_.coarse()) {
        ga_newgr5(pv().ddocuno.text());
        return;
    }
    ga_newgr25(pv().ddocuno.text());
    if (row == rows_ + 1)
        regrade();  // the pan's passing box grades once more
}

void SieveAnalysisForm::passingClicked(int row)
{
    // A click hands over what the tester typed into the box, never the percentages the
    // grading put there: those would only rewrite the measured masses from rounded values.
    QLineEdit *e = edit(QStringLiteral("통과율") + n(row));
    if (e && e->isModified())
        passingLeft(row);
}

void SieveAnalysisForm::captionRow3()
{
    // The certificate captions the row and the curve's line as the screen does.
    const QString caption = coarseRow3Caption(table().onRow() ? table().text(u"agg") : QString());
    const QString axisLabel = QString(caption).remove(QStringLiteral("mm"));
    if (auto *row3 = findChild<QLabel *>(QStringLiteral("체크기3")))
        row3->setText(caption);
    if (auto *axis = curve_->findChild<QLabel *>(QStringLiteral("label19")))
        axis->setText(axisLabel);
    pv().var(QStringLiteral("체크기3")) = caption;
    pv().var(QStringLiteral("label19")) = axisLabel;
}

QString SieveAnalysisForm::headingName() const
{
    return kind_.coarse() ? QStringLiteral("JJong") : QStringLiteral("jjong");
}

void SieveAnalysisForm::retainedLeft(int row)
{
    // The pan has no passing percentage: its retained share rewrites nothing.
    if (row > rows_)
        return;
    const double value = text::leadingNumber(edit(QStringLiteral("잔류율") + n(row))->text());
    const std::optional<double> passing = passingForRetained(value);
    if (!passing)
        return;
    setShown(QStringLiteral("통과율") + n(row), one(*passing));
    passingLeft(row);
}

void SieveAnalysisForm::시료총량역산()
{
    const double total = text::leadingNumber(edit(QStringLiteral("시료총량역산"))->text());
    std::array<double, kNewgr5Sieves> retained{};
    for (int i = 1; i <= kNewgr5Sieves; ++i)
        retained[size_t(i - 1)] = text::leadingNumber(edit(QStringLiteral("잔류율") + n(i))->text());
    const auto masses = totalBackCalculation(total, retained);
    if (!masses)
        return;
    if (const std::optional<QString> refused = massRefusal(QList<double>(masses->begin(), masses->end()))) {
        documents::documentPrompter().inform(this, QStringLiteral("역산"), *refused);
        regrade();
        return;
    }
    for (int box = 1; box <= kNewgr5Sieves + 1; ++box)
        writeMass(box, (*masses)[size_t(box - 1)]);
    regrade();
    // The box keeps its value; passing through it again must not rescale a second time.
    setShown(QStringLiteral("시료총량역산"), edit(QStringLiteral("시료총량역산"))->text());
}

}  // namespace vmz::aggregate
