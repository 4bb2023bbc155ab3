/*
 * Defines the table behind the mortar compression test and the form that edits it, with six
 * specimens: three broken at 7 days and three at 28. The constructor lays out the header, the
 * specimen data and a grid with a mean after each age's three specimens. A recompute passes the
 * loads, air contents, diameter and sampling date to mortarStrength() and shows what comes back.
 * Results are not stored in the row; they go to report variables and to labels found by object
 * name.
 */
#include "concrete/CpktForm.h"

#include "concrete/form_parts.h"
#include "concrete/log_check_parts.h"
#include "concrete/product_check_calc.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = kFittingButtonRow;

documents::FormSpec cpktSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("cpkt");
    spec.caption = QStringLiteral("몰탈압축강도");
    spec.title = QStringLiteral("몰탈압축강도시험");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    return spec;
}

// Joins a stem and a number: at("h", 3) gives "h3". The stem is read as UTF-8, so the Korean label
// names work as well.
QString at(const char *prefix, int n)
{
    return QString::fromUtf8(prefix) + QString::number(n);
}
// For stems put together at run time, such as "평균" + stem in the constructor.
QString at(const QString &prefix, int n)
{
    return prefix + QString::number(n);
}

}  // namespace

// Holds what is typed and no result: strengths and means have no column, so they must be computed
// again before they can be shown or printed. In the numbered fields 1 to 3 belong to 7 days and 4
// to 6 to 28 days.
store::TableDef cpktTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),          FieldDef::date("cdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("m_code", 3),  FieldDef::character("man", 20),
                      FieldDef::character("nap_code", 4), FieldDef::character("nap", 40),   FieldDef::character("hjang", 40),
                      FieldDef::character("msx", 3),     FieldDef::numeric("sno", 4),       FieldDef::character("type", 20)};
    for (int n = 1; n <= 6; ++n)
        f << FieldDef::numeric(at("h", n), 8, 0);
    f << FieldDef::numeric("gguy1", 5, 1) << FieldDef::numeric("gguy2", 5, 1);
    // The air contents are text, and compute() passes them on as text; the loads h and the
    // chloride b are numbers.
    for (int n = 1; n <= 6; ++n)
        f << FieldDef::character(at("k", n), 5);
    // Seven characters with five decimals, which is what the mask "9.99999" of the boxes produces.
    for (int n = 1; n <= 6; ++n)
        f << FieldDef::numeric(at("b", n), 7, 5);
    f << FieldDef::numeric("sul", 3) << FieldDef::numeric("tem", 4, 1) << FieldDef::numeric("stem", 4, 1)
      << FieldDef::numeric("gtem", 4, 1);
    return documents::testTable(QStringLiteral("CPKT"), f);
}

void ensureCpktTable(store::Database &database)
{
    database.ensureTable(cpktTableDef());
}

// These 21 names are the ones compute() assigns. A name added here without an assignment would be
// declared but not filled.
const QStringList &CpktForm::reportValueNames()
{
    static const QStringList names = {"kf1", "kf2", "kf3", "kf4", "kf5", "kf6", "ave1", "ave2", "h8",   "h9",   "k8",
                                      "k9",  "cal1", "cal2", "cal3", "cbl1", "cbl2", "cbl3", "ccl1", "ccl2", "ccl3"};
    return names;
}

CpktForm::CpktForm(store::Session &session, QWidget *parent) : documents::TestForm(cpktSpec(), session, parent)
{
    QWidget *b = body();
    const int x2 = kHeaderRight;
    const auto y = [](int line) { return 8 + line * kLine; };
    const auto place = [](QWidget *w, int x, int top, int width) {
        w->setGeometry(x, top, width, 24);
        return w;
    };
    // For quantities that cannot be negative. The three temperatures are bound without this helper
    // so that they keep their sign.
    const auto number = [this](const QString &field, const QString &name, const char *mask) {
        return bind(BoxBinding::input(field).named(name).withMask(QString::fromUtf8(mask)).withoutSign());
    };

    using C = HeaderControl;
    // An entry gives line, column, caption and kind of control, then where needed the field, the
    // box name and the width. The sampling date names its field cdate, the date compute() hands to
    // the calculation. Binding goes through the lambda because placeHeader() is not a member of
    // the form.
    placeHeader(*this, [this](const BoxBinding &binding) { return bind(binding); },
                {{0, 0, "서 류 번 호", C::DocumentNumber},
                 {0, 1, "채취일자", C::TestDate, "cdate", nullptr, 110},
                 {1, 0, "로 트 번 호", C::Plain, "tno", "로트번호", 180},
                 {1, 1, "시험일자", C::ShipDate, nullptr, nullptr, 110},
                 {2, 0, "규   격   명", C::Mix, nullptr, nullptr, 560},
                 {3, 0, "현   장   명", C::Customer, nullptr, nullptr, 320},
                 {4, 0, "시   험   자", C::Tester, nullptr, nullptr, 320}});

    // Specimen, slump and temperatures.
    caption(QStringLiteral("공시체  규격"), QRect(kHeaderLeft, y(5), 80, 24), b);
    caption(QStringLiteral("φ"), QRect(kHeaderLeft + 84, y(5), 16, 24), b, Qt::AlignCenter);
    // This first size is the diameter and enters the strength; the second, gguy2, is kept with the
    // document but not used by compute().
    place(number(QStringLiteral("gguy1"), QStringLiteral("공시체1"), "99.9"), kHeaderLeft + 100, y(5), 50);
    caption(QStringLiteral("×"), QRect(kHeaderLeft + 152, y(5), 16, 24), b, Qt::AlignCenter);
    place(number(QStringLiteral("gguy2"), QStringLiteral("공시체2"), "99.9"), kHeaderLeft + 170, y(5), 50);
    // The strength takes the diameter in centimetres: the size says so.
    caption(QStringLiteral("㎝"), QRect(kHeaderLeft + 224, y(5), 30, 24), b);
    caption(QStringLiteral("슬 럼 프"), QRect(x2, y(5), 80, 24), b);
    place(number(QStringLiteral("sul"), QStringLiteral("슬럼프규격"), "999"), x2 + 84, y(5), 60);
    caption(QStringLiteral("㎜"), QRect(x2 + 148, y(5), 30, 24), b);
    caption(QStringLiteral("콘크리트온도"), QRect(kHeaderLeft, y(6), 80, 24), b);
    place(bind(BoxBinding::input(QStringLiteral("tem")).named(QStringLiteral("콘크리트온도")).withMask(QStringLiteral("99.9"))),
          kHeaderLeft + 84, y(6), 60);
    caption(QStringLiteral("℃"), QRect(kHeaderLeft + 148, y(6), 30, 24), b);
    caption(QStringLiteral("양생표준온도"), QRect(x2, y(6), 80, 24), b);
    caption(QStringLiteral("수     온"), QRect(x2 + 84, y(6), 60, 24), b);
    place(bind(BoxBinding::input(QStringLiteral("stem")).named(QStringLiteral("양생표준")).withMask(QStringLiteral("99.9"))),
          x2 + 146, y(6), 56);
    caption(QStringLiteral("대     기"), QRect(x2 + 210, y(6), 60, 24), b);
    place(bind(BoxBinding::input(QStringLiteral("gtem")).named(QStringLiteral("대기")).withMask(QStringLiteral("99.9"))),
          x2 + 272, y(6), 56);
    caption(QStringLiteral("℃"), QRect(x2 + 332, y(6), 30, 24), b);

    // The results block: loads, strengths, air and chloride of the six specimens.
    int top = y(8);
    // Each age's three specimens, then their mean as the report prints it beside them.
    const int col0 = kHeaderLeft, colW = 72, firstCol = kHeaderLeft + 150;
    // The grid has eight slots, four to an age: three specimens and their mean. A slot is 76
    // pixels on from the one before, and the second age is set off by 12 more. Slot 5 therefore
    // starts 4 * 76 + 12 = 316 after firstCol.
    const auto slotX = [&](int slot) { return firstCol + (slot - 1) * (colW + 4) + (slot > 4 ? 12 : 0); };
    // Skips slot 4, the first mean: specimens 1 to 3 take slots 1 to 3, and 4 to 6 take slots 5 to
    // 7.
    const auto colX = [&](int n) { return slotX(n <= 3 ? n : n + 1); };
    // The means close their groups: age 1 is slot 4 and age 2 is slot 8.
    const auto meanX = [&](int age) { return slotX(4 * age); };
    // Makes the labels of one row's two means, such as 평균하중1 and 평균하중2. compute() finds them by
    // these names, so a stem changed here must change in its list too.
    const auto means = [&](const QString &stem, int top) {
        for (int age = 1; age <= 2; ++age)
            frameResult(bindLabel(at(QStringLiteral("평균") + stem, age)), QRect(meanX(age), top, colW, 24));
    };
    caption(QStringLiteral("구     분"), QRect(col0, top, 146, 48), b, Qt::AlignCenter);
    // An age's heading covers its four columns and the three gaps between them: 4 * 72 + 12 = 300.
    caption(QStringLiteral("7 일"), QRect(colX(1), top, 4 * colW + 12, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("28일"), QRect(colX(4), top, 4 * colW + 12, 24), b, Qt::AlignCenter);
    // Numbering restarts with the second age: specimen 5 gives (5 - 1) % 3 + 1 = 2 and is headed
    // X2.
    for (int n = 1; n <= 6; ++n)
        caption(QStringLiteral("X%1").arg((n - 1) % 3 + 1), QRect(colX(n), top + 24, colW, 24), b, Qt::AlignCenter);
    for (int age = 1; age <= 2; ++age)
        caption(QStringLiteral("평균"), QRect(meanX(age), top + 24, colW, 24), b, Qt::AlignCenter);
    // Two heading lines of 24 and a gap of 4.
    top += 52;
    caption(QStringLiteral("하 중 (N)"), QRect(col0, top, 146, 24), b);
    for (int n = 1; n <= 6; ++n)
        // A specimen not broken shows blank, as the report leaves it.
        place(bind(BoxBinding::input(at("h", n))
                       .named(at("하중", n))
                       .withMask(QStringLiteral("9999999"))
                       .withoutSign()
                       .blankWhenZero()),
              colX(n), top, colW);
    means(QStringLiteral("하중"), top);
    top += kLine;
    caption(QStringLiteral("강도(MPa)"), QRect(col0, top, 146, 24), b);
    // Strengths are labels, not boxes, since they are worked out from the loads and have no field
    // in the table.
    for (int n = 1; n <= 6; ++n)
        frameResult(bindLabel(at("강도", n)), QRect(colX(n), top, colW, 24));
    means(QStringLiteral("강도"), top);
    top += kLine;
    caption(QStringLiteral("공기량 (%)"), QRect(col0, top, 146, 24), b);
    for (int n = 1; n <= 6; ++n) {
        // The field holds text, so the number check is attached here; the box name also serves as
        // the name in its message.
        place(bind(BoxBinding::input(at("k", n)).named(at("공기량", n)).checkedBy(unsignedTextCheck(at("공기량", n), 2, 2))),
              colX(n), top, colW);
    }
    means(QStringLiteral("공기량"), top);
    top += kLine;
    caption(QStringLiteral("염화 물량 (kg/㎥)"), QRect(col0, top, 146, 24), b);
    // The chloride row ends the grid and has no means; its values do not enter compute().
    for (int n = 1; n <= 6; ++n)
        place(number(at("b", n), at("염화물량", n), "9.99999"), colX(n), top, colW);
    top += kLine + 12;

    placeBaseControls(*this, kButtonRow);
    placeShipmentPage(*this);
    recomputeAfterPrint(*this);
}

void CpktForm::declareReportVariables()
{
    for (const QString &name : reportValueNames())
        declareReportVariable(name);
}

void CpktForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureCpktTable);
}

void CpktForm::clearResults()
{
    clearShownResults();
}

// Reads the row and writes nothing back to it. The labels are used without a null test, so the
// constructor must have made each one under the name built here.
void CpktForm::compute()
{
    store::Cursor &c = table();
    MortarInput in;
    // Fields count from 1 and the arrays from 0: h1 goes to in.h[0].
    for (int n = 1; n <= 6; ++n) {
        in.h[n - 1] = c.number(at("h", n));
        in.k[n - 1] = c.text(at("k", n));
    }
    in.gguy1 = c.number(u"gguy1");
    in.cdate = c.date(u"cdate");
    const MortarResult r = mortarStrength(in);

    shell::PubVar &g = pv();
    for (int n = 1; n <= 6; ++n) {
        // The number goes to the report and the ready-made text to the screen.
        g.var(at("kf", n)) = r.kf[n - 1];
        findChild<QLabel *>(at("강도", n))->setText(r.kfText[n - 1]);
    }
    // ave1 and ave2 are the mean strengths as numbers. The means of load and air, h8, h9, k8 and
    // k9, come as texts and are shown unchanged below, whereas a mean strength is formatted first
    // and left blank when it is not above 0.
    g.var(QStringLiteral("ave1")) = r.ave1;
    g.var(QStringLiteral("ave2")) = r.ave2;
    g.var(QStringLiteral("h8")) = r.h8;
    g.var(QStringLiteral("h9")) = r.h9;
    g.var(QStringLiteral("k8")) = r.k8;
    g.var(QStringLiteral("k9")) = r.k9;
    // The means as the report prints them; none for an age without a specimen.
    const QString shown[3][2] = {{r.h8, r.h9},
                                 {r.ave1 > 0 ? text::fixedNumber(r.ave1, 6, 1) : QString(),
                                  r.ave2 > 0 ? text::fixedNumber(r.ave2, 6, 1) : QString()},
                                 {r.k8, r.k9}};
    // The order must match the rows of shown: loads, strengths, air. Row 1 with age 2 puts the
    // text of ave2 into 평균강도2.
    const char *const stems[3] = {"평균하중", "평균강도", "평균공기량"};
    for (int row = 0; row < 3; ++row)
        for (int age = 1; age <= 2; ++age)
            findChild<QLabel *>(at(stems[row], age))->setText(shown[row][age - 1]);
    for (int i = 0; i < 3; ++i) {
        g.var(at("cal", i + 1)) = r.cal[i];
        g.var(at("cbl", i + 1)) = r.cbl[i];
        g.var(at("ccl", i + 1)) = r.ccl[i];
    }
}

}  // namespace vmz::concrete
