/*
 * Computes what a cubic metre of one specified mix costs in materials, one table row per mix. The
 * fifteen entries of kLines tie an MDESIGN quantity to its price field, and the table definition,
 * the boxes and the recompute all index that array. compute reads prices and unit masses from the
 * current row, fetches the quantities by series and code, lets mixCost do the arithmetic, then
 * writes texts and total to the row, the boxes and the print variables. The print arrays must be
 * dimensioned before compute fills their elements, so declaring and clearing both end in that
 * step.
 */
#include "mix/MwongaForm.h"

#include "documents/DateField.h"
#include "documents/FramedTestForm.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/form_factory.h"
#include "documents/specified_mix.h"
#include "mix/lab_calc.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QTableView>

namespace vmz::mix {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

QString n(int i)
{
    return QString::number(i);
}

// The MDESIGN field of each line, and the price field and its caption.
struct CostLine {
    // Names a field of MDESIGN, whereas price names a field of this form's own table.
    const char *quantity;
    const char *price;
    const char *caption;
};
// The position is the key: entry i feeds quantity[i] and price[i] of the cost input and owns the
// fields s(i+1) and san(i+1). The entry for adm has index 10, so its texts are stored in s11 and
// san11. Reordering entries would make stored rows show their texts beside the wrong material.
constexpr CostLine kLines[15] = {
    {"g25", "g1g", "골재1<원/㎥>"},      {"g40", "g2g", "골재2<원/㎥>"},      {"g19", "g3g", "골재3<원/㎥>"},
    {"sand", "s1g", "모래1<원/㎥>"},     {"sand2", "s2g", "모래2<원/㎥>"},    {"sand3", "s3g", "모래3<원/㎥>"},
    {"cement", "c1g", "시멘트1<원/Kg>"}, {"cement2", "c2g", "시멘트2<원/Kg>"}, {"cement3", "c3g", "시멘트3<원/Kg>"},
    {"cement4", "c4g", "시멘트4<원/Kg>"}, {"adm", "ag1", "혼화제1<원/Kg>"},    {"adm1", "ag2", "혼화제2<원/Kg>"},
    {"adm2", "ag3", "혼화제3<원/Kg>"},   {"adm3", "ag4", "혼화제4<원/Kg>"},   {"adm4", "ag5", "혼화제5<원/Kg>"},
};
// Same order as massCaptions in the constructor and as CostInput::unitMass. The table also has
// ug4, which the calculation does not read.
constexpr const char *kUnitMasses[6] = {"ug1", "ug2", "ug3", "us1", "us2", "us3"};
// Print rows of fifteen values each, so each array has 6 × 15 = 90 elements.
constexpr int kPrintRows = 6;
const char *const kArrays[] = {"sSI", "SAN", "dan"};

documents::FormSpec mwongaSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("mwonga");
    spec.caption = QStringLiteral("배합원가");
    spec.title = QStringLiteral("배합원가계산");
    spec.검사종류 = 2;
    spec.prt_jong = 2;
    spec.mde_use = 1;
    spec.multiRow = true;
    // The writing date is the only date of the document: it takes the date of the number.
    spec.dateFields = {QStringLiteral("jdate")};
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80, 50},
                        {QStringLiteral("작성일자"), QStringLiteral("jdate"), 80, 50},
                        {QStringLiteral("규격명"), QStringLiteral("type"), 80, 50},
                        {QStringLiteral("작성자"), QStringLiteral("man"), 80, 50}};
    return spec;
}

}  // namespace

// The widths go with the box masks: four digits for the unit masses under 9,999 and six for the
// prices under 999,999. The fields s and san are character fields because compute stores formatted
// text in them; the total is the one result kept as a number.
store::TableDef mwongaTableDef()
{
    QList<FieldDef> f = {FieldDef::character("docuno", 10), FieldDef::date("jdate"),     FieldDef::character("msx", 3),
                         FieldDef::numeric("sno", 4, 0),     FieldDef::character("type", 20), FieldDef::character("man", 20),
                         FieldDef::character("m_code", 3),   FieldDef::numeric("kkgd", 6, 1), FieldDef::character("kindg", 20)};
    for (const char *name : {"ug1", "ug2", "ug3", "ug4", "us1", "us2", "us3"})
        f << FieldDef::numeric(name, 4, 0);
    for (const CostLine &line : kLines)
        f << FieldDef::numeric(line.price, 6, 0);
    for (int i = 1; i <= 15; ++i)
        f << FieldDef::character(QStringLiteral("s") + n(i), 6) << FieldDef::character(QStringLiteral("san") + n(i), 7);
    f << FieldDef::numeric("t_wonga", 12, 2);
    return documents::testTable(QStringLiteral("mwonga"), f);
}

// Binds the boxes to the row's fields and places everything in fixed pixels, so a moved block has
// to be checked against its neighbours by hand.
MwongaForm::MwongaForm(store::Session &session, QWidget *parent) : TestForm(mwongaSpec(), session, parent)
{
    resize(1240, 852);
    QWidget *b = body();
    grid()->setGeometry(8, 8, 560, 620);
    const auto caption = [&](const QString &text, int x, int y, int w, Qt::Alignment align = Qt::AlignLeft) {
        ui::caption(text, QRect(x, y, w, 24), b, align | Qt::AlignVCenter, false);
    };
    const int x0 = 584;
    caption(QStringLiteral("서류번호"), x0, 8, 80);
    bind(BoxBinding::documentNumber())->setGeometry(x0 + 84, 8, 110, 24);
    caption(QStringLiteral("작성일자"), x0 + 220, 8, 70);
    (new documents::DateField(documents::DateClass::시험일자, *this, QStringLiteral("jdate"), QStringLiteral("작성일자1")))
        ->setGeometry(x0 + 294, 8, 120, 24);
    caption(QStringLiteral("규 격 명"), x0, 36, 80);
    (new documents::MixSelector(*this))->setGeometry(x0 + 84, 36, 540, 24);
    caption(QStringLiteral("작 성 자"), x0, 64, 80);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(x0 + 84, 64, 290, 24);
    caption(QStringLiteral("시멘트강도(K=MPa)"), x0, 92, 130);
    bind(BoxBinding::plain(QStringLiteral("kkgd")).withoutSign())->setGeometry(x0 + 134, 92, 70, 24);
    caption(QStringLiteral("골재종류(쇄석/자연석)"), x0 + 230, 92, 150);
    bind(BoxBinding::plain(QStringLiteral("kindg")))->setGeometry(x0 + 384, 92, 120, 24);

    caption(QStringLiteral("단 위 질 량"), x0, 124, 90);
    caption(QStringLiteral("<Kg/㎥>"), x0 + 94, 124, 70);
    const char *massCaptions[6] = {"골재 1", "골재 2", "골재 3", "모래 1", "모래 2", "모래 3"};
    // Two rows of three: i = 4 (모래 2) gives x = x0 + 150 and y = 152 + 28 = 180.
    for (int i = 0; i < 6; ++i) {
        const int x = x0 + (i % 3) * 150, y = 152 + (i / 3) * 28;
        caption(QString::fromUtf8(massCaptions[i]), x, y, 56);
        bind(BoxBinding::input(QString::fromUtf8(kUnitMasses[i]))
                 .named(QString::fromUtf8(massCaptions[i]).remove(u' '))
                 .withMask(QStringLiteral("9,999"))
                 .withoutSign())
            ->setGeometry(x + 60, y, 70, 24);
    }

    // The line table.
    const int top = 216;
    caption(QStringLiteral(" 배합 원가 "), x0 + 200, top, 120, Qt::AlignCenter);
    const int cx = x0 + 150;
    caption(QStringLiteral("항 목"), cx, top + 26, 50, Qt::AlignCenter);
    caption(QStringLiteral("재료량"), cx + 54, top + 26, 70, Qt::AlignCenter);
    caption(QStringLiteral("단가"), cx + 128, top + 26, 80, Qt::AlignCenter);
    caption(QStringLiteral("원/㎥"), cx + 212, top + 26, 80, Qt::AlignCenter);
    caption(QStringLiteral("Kg/㎥"), cx + 54, top + 50, 70, Qt::AlignCenter);
    // Lines are 26 pixels apart from y = 292, so the fifteenth stands at 292 + 14 × 26 = 656 and
    // the total below it at 688.
    for (int i = 0; i < 15; ++i) {
        const int y = top + 76 + i * 26;
        const CostLine &line = kLines[i];
        caption(QString::fromUtf8(line.caption), x0, y, 140, Qt::AlignRight);
        caption(costLineCaption(i), cx, y, 50, Qt::AlignCenter);
        bind(BoxBinding::result(QStringLiteral("s") + n(i + 1)))->setGeometry(cx + 54, y, 70, 24);
        bind(BoxBinding::input(QString::fromUtf8(line.price)).withMask(QStringLiteral("999,999")).withoutSign())
            ->setGeometry(cx + 128, y, 80, 24);
        bind(BoxBinding::result(QStringLiteral("san") + n(i + 1)))->setGeometry(cx + 212, y, 80, 24);
    }
    // One syllable beside every third line: at y = 292, 370, 448, 526 and 604.
    const char *groups[] = {"원", "재", "료", "단", "가"};
    for (int i = 0; i < 5; ++i)
        caption(QString::fromUtf8(groups[i]), cx + 300, top + 76 + i * 26 * 3, 20, Qt::AlignCenter);
    const int ty = top + 76 + 15 * 26 + 6;
    caption(QStringLiteral("원가/㎥"), cx + 128, ty, 80, Qt::AlignRight);
    // Bound to no field: compute fills it by its name through showText, while the number goes to
    // t_wonga.
    bind(BoxBinding::result(QString()).named(QStringLiteral("원가")))->setGeometry(cx + 212, ty, 80, 24);

    caption(QStringLiteral("[연속입력]클릭시 동일 서류번호가 생성됩니다 ▷"), 8, 700, 330);
    // The buttons under everything; the quick-print controls follow "Q/프린트" there.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "연속입력", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), 730);
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(350, 702);
}

// Leaves the table alone when the form's database is not open.
void MwongaForm::openAuxiliaryTables()
{
    if (store::Database *db = session().database(spec().database))
        documents::FramedTestForm::ensureTable(*db, mwongaTableDef());
}

// Gives sSI, SAN and dan their 90 elements together; compute relies on this when it checks the
// size of one of them for all three.
void MwongaForm::dimensionArrays()
{
    for (const char *name : kArrays)
        pv().declareArray(QString::fromUtf8(name), kPrintRows * 15);
}

// The array names are declared first and dimensioned afterwards; the two totals stay single
// values.
void MwongaForm::declareReportVariables()
{
    for (const char *name : kArrays)
        declareReportVariable(QString::fromUtf8(name));
    dimensionArrays();
    declareReportVariable(QStringLiteral("T_WONGA"));
    declareReportVariable(QStringLiteral("temp_won"));
}

void MwongaForm::clearResults()
{
    clearShownResults();
    dimensionArrays();  // the print values stay arrays
}

// Works on the current row from input to stored result. Input that yields no mix still runs
// through to the end, so the texts and the total of an earlier mix are overwritten and do not
// linger.
void MwongaForm::compute()
{
    auto &g = pv();
    store::Cursor &c = table();
    // The load's step: a last row without a series starts in series 1.
    if (!seriesStarted_) {
        // Set before the test, so the step is spent on the first recompute even when that row
        // already has a series. A row met later with an empty series keeps it empty.
        seriesStarted_ = true;
        if (text::trimBoth(c.text(u"msx")).isEmpty())
            setField(u"msx", QStringLiteral("1"));
    }
    CostInput in;
    for (int i = 0; i < 6; ++i)
        in.unitMass[size_t(i)] = c.number(QString::fromUtf8(kUnitMasses[i]));
    for (int i = 0; i < 15; ++i)
        in.price[size_t(i)] = c.number(QString::fromUtf8(kLines[i].price));
    const QString series = text::trimBoth(c.text(u"msx"));
    const double code = c.number(u"sno");
    // Published before the lookup, so both follow the row even when no mix is found.
    g.mmsx = series;
    g.ssno = code;
    // A mix the series does not hold costs nothing: its quantities read 0.
    if (session().find(u"MDESIGN") && documents::findSpecifiedMix(session(), series, code)) {
        // findSpecifiedMix has placed this cursor on the mix, so the quantities are read before
        // anything else can move it.
        store::Cursor &mix = documents::specifiedMixes(session());
        for (int i = 0; i < 15; ++i)
            in.quantity[size_t(i)] = mix.number(QString::fromUtf8(kLines[i].quantity));
    }
    // Runs whether or not a mix was found, so the writes below start from the form's work slot.
    session().select(documents::kWorkSlot);
    const CostSheet sheet = mixCost(in);
    // Testing sSI is enough because the three arrays get their size together.
    if (shell::Var &first = g.var(QString::fromUtf8(kArrays[0])); first.size() != kPrintRows * 15)
        dimensionArrays();
    // The index counts from 0, but field names and array elements count from 1. Elements 1 to 15
    // are the first print row; 16 to 90 are not written here.
    for (int i = 0; i < 15; ++i) {
        setField(QStringLiteral("s") + n(i + 1), sheet.quantityText[size_t(i)]);
        setField(QStringLiteral("san") + n(i + 1), sheet.costText[size_t(i)]);
        g.var(QStringLiteral("sSI")).setAt(i + 1, sheet.quantityText[size_t(i)]);
        g.var(QStringLiteral("SAN")).setAt(i + 1, sheet.costText[size_t(i)]);
        // The price goes in as a number, unlike the quantity and cost texts in the other two
        // arrays.
        g.var(QStringLiteral("dan")).setAt(i + 1, in.price[size_t(i)]);
    }
    // The unformatted total goes to the field and both print variables; just the box gets the
    // text.
    setField(u"t_wonga", sheet.total);
    g.var(QStringLiteral("T_WONGA")) = sheet.total;
    g.var(QStringLiteral("temp_won")) = sheet.total;
    showText(QStringLiteral("원가"), sheet.totalText);
}

void registerMwongaForm()
{
    documents::registerTestForm<MwongaForm>(QStringLiteral("mwonga"));
}

}  // namespace vmz::mix
