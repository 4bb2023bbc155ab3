/*
 * Records the breaking loads of nine cement cubes, three for each of three ages, and derives their
 * strengths and means. The constructor lays out one input row per cube and one mean row per age.
 * compute() reads the loads h1 to h9 from the record, lets computeCmpt do the arithmetic, and
 * sends the results to the columns k1 to k9, the labels and the shared print variables. It also
 * derives the test dates for the print from the making date.
 */
#include "binder/CmptForm.h"

#include "documents/document_life.h"
#include "documents/field_box.h"
#include "binder/cmpt_calc.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>

namespace vmz::binder {
namespace {

using documents::BoxBinding;
using store::FieldDef;

QString u8(const char *s) { return QString::fromUtf8(s); }

// Age in days followed by the cube's number within that age: "281" is the first 28-day cube. The
// index plus 1 is the column number, so the box 하중281 is bound to h7.
const char *const kCubeNames[9] = {"31", "32", "33", "71", "72", "73", "281", "282", "283"};
// The first prefix belongs to the making date and the other three to the ages in turn.
const char *const kDatePrefixes[4] = {"ca", "cb", "cc", "cd"};

// Declares 27 names: nine strengths, three mean loads, three mean strengths and three parts for
// each of four dates. compute() builds the same names from patterns, so both sides have to change
// together.
QStringList reportVariables()
{
    QStringList v;
    for (int i = 1; i <= 9; ++i)
        v << QStringLiteral("kk%1").arg(i);
    v << "h10" << "h11" << "h12" << "ave1" << "ave2" << "ave3";
    for (const char *p : kDatePrefixes)
        for (int i = 1; i <= 3; ++i)
            v << QStringLiteral("%1l%2").arg(u8(p)).arg(i);
    return v;
}

documents::FrameMember cmptMember()
{
    documents::FrameMember m;
    m.name = QStringLiteral("cmpt");
    m.caption = QStringLiteral("시멘트압축");
    m.title = QStringLiteral("시멘트 압축강도 시험");
    m.table = cmptTableDef();
    m.reportVariables = reportVariables();
    m.gridWidth3 = 130;
    m.gridWidth4 = 140;
    m.pickers = {documents::PickerClass::시험자};
    m.dates = {QStringLiteral("tdate")};
    return m;
}

}  // namespace

// The h, k and b columns share one index per cube, counted through the ages: h4, k4 and b4 belong
// to the first 7-day cube.
store::TableDef cmptTableDef()
{
    QList<FieldDef> f = documents::FramedTestForm::commonFields();
    for (int i = 1; i <= 9; ++i)
        f << FieldDef::numeric(QStringLiteral("h%1").arg(i), 8, 0);
    for (int i = 1; i <= 9; ++i)
        f << FieldDef::numeric(QStringLiteral("k%1").arg(i), 8, 3);
    for (int i = 1; i <= 9; ++i)
        f << FieldDef::character(QStringLiteral("b%1").arg(i), 20);
    f << FieldDef::character("jong", 20) << FieldDef::numeric("hu", 3, 0);
    return documents::testTable(QStringLiteral("cmpt"), f);
}

CmptForm::CmptForm(store::Session &session, QWidget *parent) : BinderForm(cmptMember(), session, parent)
{
    const int x0 = measureLeft();
    const int top = measureTop();
    const auto y = [top](int row) { return top + row * 26; };
    const auto col = [x0](int c) { return x0 + c * 110; };

    recaption(QStringLiteral("서류번호"), QStringLiteral("서 류 번 호 "));
    recaption(QStringLiteral("로트번호"), QStringLiteral("로 트 번 호"));
    // On this form tdate holds the day the cubes were made, and compute() counts the ages from it.
    recaption(QStringLiteral("시험일자"), QStringLiteral("공시체제조일"));
    recaption(QStringLiteral("시 험 자"), QStringLiteral("시  험  자"));

    addLabel(QStringLiteral("종         류"), QRect(x0, y(0), 80, 24));
    // The length limit equals the width of the column jong; the remark boxes below do the same for
    // b1 to b9.
    place(BoxBinding::plain("jong").named(QStringLiteral("종류")), QRect(x0 + 84, y(0), 200, 24))->setMaxLength(20);
    addLabel(QStringLiteral("후 로 우 값"), QRect(x0 + 300, y(0), 80, 24));
    place(BoxBinding::plain("hu").named(QStringLiteral("후로우값")).withMask(QStringLiteral("999")).withoutSign(),
          QRect(x0 + 384, y(0), 60, 24));
    addLabel(QStringLiteral("양생수조온도"), QRect(x0, y(1), 80, 24));
    addLabel(QStringLiteral("20 ± 3 ℃"), QRect(x0 + 84, y(1), 120, 24));
    addLabel(QStringLiteral("공시체  규격"), QRect(x0 + 300, y(1), 80, 24));
    addLabel(QStringLiteral("50mm X 50mm X 50mm"), QRect(x0 + 384, y(1), 160, 24));

    addLabel(QStringLiteral("시 험 결 과 치"), QRect(x0, y(2), 560, 22), Qt::AlignCenter);
    const char *const heads[] = {"재    령", "구    분", "하 중 (N)", "강도( MPa )", "비      고"};
    for (int c = 0; c < 5; ++c)
        addLabel(u8(heads[c]), QRect(col(c), y(3), 106, 22), Qt::AlignCenter);
    const char *const ages[] = {"3  일", "7  일", "28  일"};
    // Cubes 0 to 2 take rows 4 to 6 and their mean row 7; cube 3 therefore starts at row 8, and
    // the last mean stands on row 15.
    for (int cube = 0; cube < 9; ++cube) {
        // Each age's three cubes, then their means as the certificate prints them.
        const int r = y(4 + cube + cube / 3);
        // The age label is 102 high, three row steps of 26 plus one box height of 24, so it spans
        // the cubes and their mean row.
        if (cube % 3 == 0)
            addLabel(u8(ages[cube / 3]), QRect(col(0), r, 106, 26 * 3 + 24), Qt::AlignCenter);
        if (cube % 3 == 2) {
            const int m = r + 26, age = cube / 3 + 1;
            addLabel(QStringLiteral("평 균"), QRect(col(1), m, 106, 24), Qt::AlignCenter);
            addValueLabel(QStringLiteral("평균하중%1").arg(age), QRect(col(2), m, 106, 24));
            addValueLabel(QStringLiteral("평균강도%1").arg(age), QRect(col(3), m, 106, 24));
        }
        addLabel(QStringLiteral("X %1").arg(cube % 3 + 1), QRect(col(1), r, 106, 24), Qt::AlignCenter);
        place(BoxBinding::input(QStringLiteral("h%1").arg(cube + 1))
                  .named(QStringLiteral("하중") + u8(kCubeNames[cube]))
                  .withoutSign()
                  .blankWhenZero(),  // a cube not broken: blank, as the certificate leaves it
              QRect(col(2), r, 106, 24));
        // The strength is a label because it is derived: compute() fills it from the load beside
        // it.
        addValueLabel(QStringLiteral("강도") + u8(kCubeNames[cube]), QRect(col(3), r, 106, 24));
        place(BoxBinding::input(QStringLiteral("b%1").arg(cube + 1)).named(QStringLiteral("비고%1").arg(cube + 1)),
              QRect(col(4), r, 106, 24))
            ->setMaxLength(20);
    }
}

// All results follow from the nine loads and tdate, so a rerun replaces every one of them, blanks
// included.
void CmptForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = shell::pv();
    std::array<double, 9> loads{};
    for (size_t i = 0; i < 9; ++i)
        loads[i] = c.number(QStringLiteral("h%1").arg(i + 1));
    const CmptResult r = computeCmpt(loads);
    // A cube not broken has no strength and an age without one no means: blank on the sheet
    // and the print.
    const auto printed = [](double v) { return v > 0 ? QVariant(v) : QVariant(QString()); };
    // The column k gets the number itself, even a 0, whereas the print variable gets an empty text
    // for it. The label asks for the load instead of the strength and shows one decimal.
    for (size_t i = 0; i < 9; ++i) {
        g.var(QStringLiteral("kk%1").arg(i + 1)) = printed(r.strengths[i]);
        setField(QStringLiteral("k%1").arg(i + 1), r.strengths[i]);
        setLabelText(QStringLiteral("강도") + u8(kCubeNames[i]),
                     loads[i] > 0 ? text::fixedNumber(r.strengths[i], 4, 1) : QString());
    }
    for (size_t age = 0; age < 3; ++age) {
        // The pattern puts the age index behind "h1", giving h10, h11 and h12. These are print
        // names for the mean loads and do not clash with the load columns h1 to h9.
        g.var(QStringLiteral("h1%1").arg(age)) = printed(r.meanLoads[age]);
        g.var(QStringLiteral("ave%1").arg(age + 1)) = printed(r.meanStrengths[age]);
        setLabelText(QStringLiteral("평균하중%1").arg(age + 1),
                     r.meanLoads[age] > 0 ? text::fixedNumber(r.meanLoads[age], 8, 0) : QString());
        setLabelText(QStringLiteral("평균강도%1").arg(age + 1),
                     r.meanStrengths[age] > 0 ? text::fixedNumber(r.meanStrengths[age], 4, 1) : QString());
    }
    const QDate made = c.date(u"tdate");
    for (int d = 0; d < 4; ++d) {
        // Index 0 is the making date itself; 1 to 3 add the matching entry of kCmptAges, so an
        // entry of 3 turns 1 March into 4 March. An invalid making date is passed on as it is for
        // all four, which replaces the date parts of an earlier record too.
        const QDate at = d == 0 || !made.isValid() ? made : made.addDays(kCmptAges[size_t(d - 1)]);
        const auto parts = cmptDateParts(at);
        for (int p = 0; p < 3; ++p)
            g.var(QStringLiteral("%1l%2").arg(u8(kDatePrefixes[d])).arg(p + 1)) = parts[size_t(p)];
    }
}

}  // namespace vmz::binder
