/*
 * Builds the static-load test form around the list staticScales(), which supplies the field
 * prefixes, the limit fields, the report array names and the row each scale takes in them. The
 * table definition, the recompute and the clearing walk that same list. On a recompute the loads
 * of the document's row go through judgeStaticLoad, and each step's error and verdict come back to
 * the report globals and to the boxes on the tabbed pages. kArrays sizes and declares those
 * globals apart from the scale list, so a change to one has to be matched in the other.
 */
#include "weighing/JungForm.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/document_life.h"
#include "documents/form_factory.h"
#include "platform/store/store.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"
#include "weighing/StaticLoadPage.h"
#include "weighing/scale_check_calc.h"
#include "weighing/surface_moisture.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace vmz::weighing {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kPagesLeft = 494;
constexpr int kButtonRow = 600;

QString n(int i)
{
    return QString::number(i);
}

documents::FormSpec jungSpec()
{
    documents::FormSpec f;
    f.name = QStringLiteral("jung");
    f.caption = QStringLiteral("정하중검사");
    f.title = QStringLiteral("정하중 검사 성적서");
    f.검사종류 = 1;
    f.prt_jong = 1;
    f.mde_use = 0;
    f.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 90},
                     {QStringLiteral("시험일자"), QStringLiteral("tdate"), 140},
                     {QStringLiteral("시험자"), QStringLiteral("man"), 240}};
    return f;
}

// The report arrays, each with its rows (six steps a row).
struct ReportArray {
    const char *name;
    int rows;
};
// Error and verdict arrays stand in pairs of equal size. The five error arrays have 4 + 3 + 3 + 2
// + 6 = 18 rows, one for each scale.
constexpr ReportArray kArrays[] = {{"og", 4}, {"pg", 4}, {"om", 3}, {"ps", 3}, {"oc", 3},
                                   {"pc", 3}, {"ow", 2}, {"pw", 2}, {"oa", 6}, {"pa", 6}};

// Row and step are joined without a separator, so row 2, step 3 of og is og23. The names stay
// unambiguous only while both are single digits.
QString element(const QString &array, int row, int step)
{
    return array + n(row) + n(step);
}

}  // namespace

store::TableDef jungTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),         FieldDef::date("cdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("m_code", 3), FieldDef::character("man", 20),
                      FieldDef::character("gumman", 20)};
    // Set load and reading alternate step by step, two fields for each of the six steps of a
    // scale. compute looks fields up by name, so these names must stay those the scale list gives.
    for (const StaticScale &s : staticScales())
        for (int k = 1; k <= kStaticSteps; ++k)
            f << FieldDef::numeric(s.setPrefix + n(k), 8, 2) << FieldDef::numeric(s.readPrefix + n(k), 8, 2);
    for (const StaticScale &s : staticScales())
        f << FieldDef::numeric(s.limitField, 5, 2);
    return documents::testTable(QStringLiteral("JUNG"), f);
}

JungForm::JungForm(store::Session &session, QWidget *parent) : TestForm(jungSpec(), session, parent)
{
    resize(1450, 700);
    QWidget *b = body();
    // The grid is 478 pixels wide, just enough for its three columns of 90 + 140 + 240 = 470.
    grid()->setGeometry(8, 8, kPagesLeft - 16, 530);  // the quick-print controls stand above the buttons
    const auto caption = [b](const QString &text, int x, int y) {
        ui::caption(text, QRect(x, y, 80, 24), b, Qt::AlignLeft | Qt::AlignVCenter, false);
    };
    caption(QStringLiteral("시험일자"), kPagesLeft, 8);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(kPagesLeft + 84, 8, 120, 24);
    caption(QStringLiteral("시 험 자"), kPagesLeft, 36);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(kPagesLeft + 84, 36, 290, 24);
    caption(QStringLiteral("확 인 자"), kPagesLeft + 400, 36);
    bind(BoxBinding::plain(QStringLiteral("gumman")).named(QStringLiteral("확인자")).withMask(QStringLiteral("XXXXXXXXXX")))
        ->setGeometry(kPagesLeft + 484, 36, 120, 24);

    pages_ = new QTabWidget(b);
    pages_->setObjectName(QStringLiteral("pf1"));
    pages_->setGeometry(kPagesLeft, 70, 2 * 468 + 12, 2 + 3 * 138 + 40);  // two columns of three blocks
    const std::pair<QString, StaticLoadPageSpec> tabs[] = {{QStringLiteral("&G:골재/잔골재"), j_haSpec()},
                                                           {QStringLiteral("&C:시멘트/물"), j_ha1Spec()},
                                                           {QStringLiteral("&H:혼화제"), j_ha2Spec()}};
    // Each pair is taken by value because the table is const and the copy of spec is changed
    // below.
    for (auto [text, spec] : tabs) {
        // Every step the certificate prints and judges stands on its page, the sixth too.
        spec.shownSteps = kStaticSteps;
        // Parented first, so that its boxes find this form.
        auto *holder = new QWidget(pages_);
        pages_->addTab(holder, text);
        // Pages are appended in tab order, so page(index) and the tab at that index belong
        // together.
        pageList_ << new StaticLoadPage(spec, holder);
    }
    pages_->setCurrentIndex(0);

    // Only the height changes, each control keeps its x. A name not found on this form is passed
    // over.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);
}

void JungForm::declareReportVariables()
{
    auto &g = pv();
    for (const ReportArray &a : kArrays) {
        const QString name = QString::fromLatin1(a.name);
        declareReportVariable(name);
        // One flat array holds the rows end to end: og gets 4 x 6 = 24 places. The loop below
        // declares the same values once more as single names, og11 to og46.
        g.declareArray(name, a.rows * kStaticSteps);
        for (int row = 1; row <= a.rows; ++row)
            for (int k = 1; k <= kStaticSteps; ++k)
                declareReportVariable(element(name, row, k));
    }
}

void JungForm::openAuxiliaryTables()
{
    // Without an open database the table is simply not made here.
    if (store::Database *kdbf = session().database(spec().database))
        kdbf->ensureTable(jungTableDef());
}

void JungForm::compute()
{
    store::Cursor &c = table();
    // The judge asks for values by field name through this reader. Its result is indexed like
    // staticScales(), scale first, then step counted from 0.
    const StaticSteps steps = judgeStaticLoad([&c](const QString &field) { return c.number(field); });
    auto &g = pv();
    for (size_t i = 0; i < staticScales().size(); ++i) {
        const StaticScale &s = staticScales()[i];
        for (int k = 1; k <= kStaticSteps; ++k) {
            const StaticStep &step = steps[i][size_t(k - 1)];
            // Places count from 1: row 4, step 6 gives 3 x 6 + 6 = 24, the last place of a
            // four-row array. A scale's row may therefore not exceed the rows kArrays gives its
            // array.
            const int place = (s.row - 1) * kStaticSteps + k;
            g.var(s.errorArray).setAt(place, step.error);
            g.var(s.verdictArray).setAt(place, step.verdict);
            g.var(element(s.errorArray, s.row, k)) = step.error;
            g.var(element(s.verdictArray, s.row, k)) = step.verdict;
            // Every page is asked for the box of this scale and step, and a null answer is
            // skipped, so the form need not know which page shows which scale.
            for (StaticLoadPage *page : std::as_const(pageList_)) {
                if (QLineEdit *box = page->errorBox(s.code, k))
                    showOnPage(box, step.error);
                if (QLineEdit *box = page->verdictBox(s.code, k))
                    showOnPage(box, step.verdict);
            }
        }
    }
}

void JungForm::clearResults()
{
    clearShownResults();
    // The pages' error and verdict boxes are the form's results too.
    for (const StaticScale &s : staticScales())
        for (int k = 1; k <= kStaticSteps; ++k)
            for (StaticLoadPage *page : std::as_const(pageList_)) {
                if (QLineEdit *box = page->errorBox(s.code, k))
                    showOnPage(box, QString());
                if (QLineEdit *box = page->verdictBox(s.code, k))
                    showOnPage(box, QString());
            }
    // The arrays keep their size and only their places are emptied, walked flat from 1 since rows
    // do not matter here.
    for (const ReportArray &a : kArrays)
        for (int place = 1; place <= a.rows * kStaticSteps; ++place)
            pv().var(QString::fromLatin1(a.name)).setAt(place, QString());
}

// Ties the name jung, which jungSpec also gives the form, to this class. It has to run before the
// factory can make the form by that name.
void registerJungForm()
{
    documents::registerTestForm<JungForm>(QStringLiteral("jung"));
}

void JungForm::표면수()
{
    pressSurfaceMoisture(*this);
}

}  // namespace vmz::weighing
