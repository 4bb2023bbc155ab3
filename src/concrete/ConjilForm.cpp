/*
 * Defines the table behind the chloride test and the form that edits it by two methods, silver
 * nitrate titration and ion electrode, one page for each. A tick box bound to the print method
 * decides which page is in front, while a recompute works out both methods from the current row
 * and the mix's water. The results go to fields of the row, to report variables and to labels. The
 * two verdict labels are found by object name, so the names used by the page builders and by
 * compute() must stay the same.
 */
#include "concrete/ConjilForm.h"

#include "concrete/chloride_calc.h"
#include "concrete/form_parts.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/FieldChoice.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = 700;
// The tick box's own text tells which method is printed; showMethod() swaps these two as the tick
// changes.
const QString kTitrationCaption = QStringLiteral("질산은시험인쇄");
const QString kIonCaption = QStringLiteral("이온전극측정시험인쇄");

documents::FormSpec conjilSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("conjil");
    spec.caption = QStringLiteral("conc염화");
    spec.title = QStringLiteral("콘크리트염화물시험");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    return spec;
}

QString n(int i)
{
    return QString::number(i);
}

}  // namespace

// The titration columns come in two runs of six, chk1 to chk6 and chk7 to chk12. The form finds a
// column of the second run by adding 6.
store::TableDef conjilTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),    FieldDef::character("tno", 20),
                      FieldDef::character("msx", 3),     FieldDef::numeric("sno", 4), FieldDef::character("type", 20),
                      FieldDef::character("m_code", 3),  FieldDef::character("man", 20),
                      FieldDef::character("nap", 40),    FieldDef::numeric("csl", 5, 1),
                      FieldDef::numeric("gicl", 6, 4)};
    // The sixth value of a run is its computed chloride content and keeps three decimals; the five
    // typed ones before it keep four.
    for (int i = 1; i <= 12; ++i)
        f << FieldDef::numeric("chk" + n(i), 9, (i == 6 || i == 12) ? 3 : 4);
    f << FieldDef::numeric("ave", 8, 3);
    // The percent readings are cl1 to cl5 and their kg/m³ values cl11 to cl15, so a value's
    // partner is ten higher. There is no cl6 to cl10.
    for (int i = 1; i <= 5; ++i)
        f << FieldDef::numeric("cl" + n(i), 7, 3);
    for (int i = 11; i <= 15; ++i)
        f << FieldDef::numeric("cl" + n(i), 8, 3);
    f << FieldDef::numeric("ave1", 8, 3);
    for (int i = 1; i <= 4; ++i)
        f << FieldDef::character("ti" + n(i), 5);
    f << FieldDef::character("gigi", 40) << FieldDef::logical("use_chk");
    return documents::testTable(QStringLiteral("conjil"), f);
}

void ensureConjilTable(store::Database &database)
{
    database.ensureTable(conjilTableDef());
}

// Names the values that compute() sets for the report; declareReportVariables() walks this list,
// so a new value belongs in both places.
const QStringList &ConjilForm::reportValueNames()
{
    static const QStringList names = {"wat", "yum1", "yum2", "pa1", "pa2"};
    return names;
}

// Order matters here: showMethod() uses both pages_ and method_, so it can run once both exist.
ConjilForm::ConjilForm(store::Session &session, QWidget *parent) : documents::TestForm(conjilSpec(), session, parent)
{
    buildHeader();
    pages_ = new QTabWidget(body());
    pages_->setObjectName(QStringLiteral("페이지"));
    // The order of the two addTab() calls fixes the indices showMethod() uses: 0 for titration, 1
    // for the ion electrode.
    pages_->addTab(buildTitrationPage(), QStringLiteral("질산은적정법시험"));
    pages_->addTab(buildIonPage(), QStringLiteral("이온전극법시험"));
    // The header uses four lines, y(0) to y(3); starting after five leaves one line free above the
    // frame.
    pages_->setGeometry(kBodyLeft, 8 + 5 * kLine + 8, 800, 330);
    method_ = new documents::FieldTickBox(QStringLiteral("use_chk"), QStringLiteral("인쇄방법"), kTitrationCaption, *this,
                                          body(), false);
    method_->setGeometry(kBodyLeft, pages_->geometry().bottom() + 10, 300, 24);
    // The tick follows the document shown; its page and caption follow the tick.
    connect(method_, &QCheckBox::toggled, this, &ConjilForm::showMethod);
    // toggled is emitted on a change, so a tick that already has its state would leave the page
    // and caption unset. This call brings them into step once.
    showMethod(method_->isChecked());
    placeBaseControls(*this, kButtonRow);
}

// Works in one direction, from tick to page. Turning a page by hand changes neither the tick nor
// use_chk, so the user can look at the other method without altering what is printed.
void ConjilForm::showMethod(bool titration)
{
    pages_->setCurrentIndex(titration ? 0 : 1);
    method_->setText(titration ? kTitrationCaption : kIonCaption);
}

// Two columns, as wide apart as 410 pixels. The label for the unit water is kept in water_,
// because compute() writes to it directly instead of looking it up.
void ConjilForm::buildHeader()
{
    QWidget *b = body();
    const int x2 = kBodyLeft + 410;
    const auto y = [](int line) { return 8 + line * kLine; };
    caption(QStringLiteral("서 류 번 호"), QRect(kBodyLeft, y(0), 80, 24), b);
    bind(BoxBinding::documentNumber())->setGeometry(kBodyLeft + 84, y(0), 120, 24);
    caption(QStringLiteral("시 험 일 자"), QRect(x2, y(0), 80, 24), b);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x2 + 84, y(0), 110, 24);
    caption(QStringLiteral("규   격   명"), QRect(kBodyLeft, y(1), 80, 24), b);
    (new documents::MixSelector(*this))->setGeometry(kBodyLeft + 84, y(1), 560, 26);
    caption(QStringLiteral("로 트 번 호"), QRect(kBodyLeft, y(2), 80, 24), b);
    bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("로트번호")))->setGeometry(kBodyLeft + 84, y(2), 180, 24);
    caption(QStringLiteral("시   험   자"), QRect(x2, y(2), 80, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(x2 + 84, y(2), 300, 24);
    caption(QStringLiteral("측정슬럼프"), QRect(kBodyLeft, y(3), 80, 24), b);
    // The field has one decimal, but the box takes and shows whole numbers of up to three digits.
    // Setting it to 0 makes the next recompute fill in the mix's slump.
    bind(BoxBinding::plain(QStringLiteral("csl")).named(QStringLiteral("슬럼프")).withMask(QStringLiteral("999")).withDecimals(0).withoutSign())
        ->setGeometry(kBodyLeft + 84, y(3), 60, 24);
    caption(QStringLiteral("Cℓ  기준치"), QRect(kBodyLeft + 200, y(3), 80, 24), b);
    // The mask fits the field gicl exactly: one digit, the point and four decimals are its six
    // characters, so 9.9999 is the largest limit that can be typed.
    bind(BoxBinding::input(QStringLiteral("gicl"))
             .named(QStringLiteral("CI기준치"))
             .tip(QStringLiteral("Cℓ 기준치(㎏/㎥)"))
             .withMask(QStringLiteral("9.9999"))
             .withoutSign()
             .limitedBy(documents::LimitRule()))
        ->setGeometry(kBodyLeft + 284, y(3), 70, 24);
    caption(QStringLiteral(" (㎏/㎥) "), QRect(kBodyLeft + 356, y(3), 50, 24), b);
    caption(QStringLiteral("단위수량"), QRect(x2, y(3), 80, 24), b);
    water_ = bindLabel(QStringLiteral("단위수량"));
    frameResult(water_, QRect(x2 + 84, y(3), 70, 24));
}

// Builds the page without a parent; addTab() in the constructor takes it over, and from then on
// findChild() on the form reaches its labels. The captions, boxes and verdict label are therefore
// given page as their parent.
QWidget *ConjilForm::buildTitrationPage()
{
    auto *page = new QWidget;
    const QStringList rows = {QStringLiteral(" A:적정에 소비된 0.0141N 질산은용액     (㎖)"),
                              QStringLiteral(" B:바탕시험에 소비된 0.0141N 질산은 적정량(㎖)"),
                              QStringLiteral(" F:0.0141N 질산은 용액의 농도계수"),
                              QStringLiteral(" V:시     료     량"),
                              QStringLiteral(" 0.5:0.0141N 질산은 용액 1㎖의 염화물 이온량"),
                              QStringLiteral(" C:염 화 물  이 온 량                (㎏/㎥) "),
                              QStringLiteral(" 평     균     치                    (㎏/㎥) ")};
    const int itemW = 380, colW = 120, x0 = 10;
    caption(QStringLiteral("항          목"), QRect(x0, 10, itemW, 24), page, Qt::AlignCenter);
    caption(QStringLiteral("측정치1"), QRect(x0 + itemW + 4, 10, colW, 24), page, Qt::AlignCenter);
    caption(QStringLiteral("측정치2"), QRect(x0 + itemW + 8 + colW, 10, colW, 24), page, Qt::AlignCenter);
    // Rows 0 to 4 are typed, row 5 is the computed content of a run, and row 6 is the mean of both
    // runs.
    for (int r = 0; r < 7; ++r) {
        const int y = 38 + r * kLine;
        caption(rows[r], QRect(x0, y, itemW, 24), page);
        // C and its mean are the recompute's: shown, never typed.
        if (r == 6) {
            // The mean has a single box that spans both run columns and the gap between them: 2 *
            // 120 + 4 = 244 pixels.
            bind(BoxBinding::result(QStringLiteral("ave")).withDecimals(3), page)->setGeometry(x0 + itemW + 4, y, 2 * colW + 4, 24);
            continue;
        }
        for (int run = 0; run < 2; ++run) {
            // Row 1 of run 0 is chk2 and of run 1 chk8; row 5 gives the results chk6 and chk12.
            const QString field = "chk" + n(r + 1 + run * 6);
            QWidget *box = nullptr;
            // A typed box takes its message name from the row text up to the first colon: "
            // B:바탕시험에..." is trimmed and cut to "B", which gives "B 측정치1". A row text without a
            // colon would put the whole line into the message.
            if (r == 5) {
                box = bind(BoxBinding::result(field).withDecimals(3), page);
            } else {
                // Volumes, factors, quantities; the blank test's volume B not above the titration's A.
                BoxBinding binding = BoxBinding::input(field, rows[r].trimmed().section(u':', 0, 0) + QStringLiteral(" 측정치%1").arg(run + 1))
                                         .withoutSign();
                // For run 1 the pair is chk8, which may not exceed chk7. The pair is built for
                // every typed row, but it matches just A and B; F, V and the 0.5 row get no check
                // of this kind.
                const OrderedReadings volumes{"chk" + n(2 + run * 6), QStringLiteral("B 바탕시험 적정량 측정치%1").arg(run + 1),
                                              "chk" + n(1 + run * 6), QStringLiteral("A 적정 소비량 측정치%1").arg(run + 1),
                                              QStringLiteral("㎖"), 4};
                if (field == volumes.smallField)
                    binding.checkedBy(smallerReadingCheck(*this, volumes));
                else if (field == volumes.largeField)
                    binding.checkedBy(largerReadingCheck(*this, volumes));
                box = bind(binding, page);
                hideCaption(*this, box);
            }
            box->setGeometry(x0 + itemW + 4 + run * (colW + 4), y, colW, 24);
        }
    }
    caption(QStringLiteral(" 판          정"), QRect(x0, 38 + 7 * kLine, itemW, 24), page);
    // compute() finds this label by its name to show the titration verdict.
    frameResult(bindLabel(QStringLiteral("적정판정"), {}, page), QRect(x0 + itemW + 4, 38 + 7 * kLine, 2 * colW + 4, 24), true);
    return page;
}

// Four measurements stand side by side with a fifth column for the mean. Like the other page, it
// has no parent until addTab() takes it.
QWidget *ConjilForm::buildIonPage()
{
    auto *page = new QWidget;
    caption(QStringLiteral("기준치 : 0.3 ㎏/㎥ 이하"), QRect(10, 10, 220, 24), page);
    caption(QStringLiteral("시험기기명"), QRect(250, 10, 80, 24), page);
    bind(BoxBinding::input(QStringLiteral("gigi")), page)->setGeometry(334, 10, 300, 24);
    const int itemW = 190, colW = 100, x0 = 10;
    // Left edge of column c: column 0 starts at 204 and column 4, the mean, at 620, so the last
    // one ends at 720 within the 800 pixel frame.
    const auto x = [&](int c) { return x0 + itemW + 4 + c * (colW + 4); };
    for (int c = 0; c < 4; ++c)
        caption(n(c + 1) + QStringLiteral("  회"), QRect(x(c), 44, colW, 24), page, Qt::AlignCenter);
    caption(QStringLiteral("평  균"), QRect(x(4), 44, colW, 24), page, Qt::AlignCenter);
    const QStringList rows = {QStringLiteral("측정시간"), QStringLiteral("염화물 이온량 (%)"),
                              QStringLiteral("염화물 이온량 (㎏/㎥) ")};
    for (int r = 0; r < 3; ++r) {
        const int y = 72 + r * kLine;
        caption(rows[r], QRect(x0, y, itemW, 24), page);
        for (int c = 0; c < 4; ++c) {
            // For the last column, c = 3, the three rows give ti4, cl4 and cl14.
            const QString field = r == 0 ? "ti" + n(c + 1) : r == 1 ? "cl" + n(c + 1) : "cl" + n(c + 11);
            // This binding stands for the time row; the other two rows replace it just below.
            BoxBinding binding = BoxBinding::input(field).asTime();
            if (r == 2)
                binding = BoxBinding::result(field).withDecimals(3);  // the recompute's
            else if (r == 1)
                binding = BoxBinding::input(field, QStringLiteral("염화물 이온량 %1회").arg(c + 1)).withoutSign();  // a share of the sample
            QWidget *w = bind(binding, page);
            if (r == 1)
                hideCaption(*this, w);
            w->setGeometry(x(c), y, colW, 24);
        }
    }
    // The mean is given for the kg/m³ row, the one the verdict under it belongs to; the percent
    // row has none.
    bind(BoxBinding::result(QStringLiteral("ave1")).withDecimals(3), page)->setGeometry(x(4), 72 + 2 * kLine, colW, 24);
    caption(QStringLiteral("판  정"), QRect(x0, 72 + 3 * kLine, itemW, 24), page);
    frameResult(bindLabel(QStringLiteral("이온판정"), {}, page), QRect(x(4), 72 + 3 * kLine, colW, 24), true);
    return page;
}

void ConjilForm::declareReportVariables()
{
    for (const QString &name : reportValueNames())
        declareReportVariable(name);
}

void ConjilForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureConjilTable);
}

// Settles the limit and the slump first, because the calculation reads the limit back from the
// row. Then both methods are computed, whichever of them the tick selects.
void ConjilForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = pv();
    // The document current when the form opens gets the usual limit when it has none.
    if (!limitChecked_) {
        // The flag is set whether or not the limit was missing, so this runs once in the life of
        // the form. A limit of 0 met at a later recompute stays 0.
        limitChecked_ = true;
        if (c.number(u"gicl") == 0)
            setField(u"gicl", 0.3);
    }
    // Both stay 0 when no mix is read, and the calculation then runs with a water of 0.
    double water = 0, slump = 0;
    readDocumentMix(*this, [&](const store::Cursor &mix) {
        // The unit water is the sum of the two water fields: 160 and 10 give 170.
        water = mix.number(u"water") + mix.number(u"water2");
        slump = mix.number(u"slmp");
    });
    // A measured slump the user typed stays; an empty one takes the mix's.
    if (c.number(u"csl") == 0)
        setField(u"csl", slump);

    ChlorideInput in;
    in.water = water;
    // Run 1 starts at offset 6 and so reads chk7 to chk11. The order inside the braces is A, B, F,
    // V and the 0.5 factor, as the rows stand on the page.
    for (int run = 0; run < 2; ++run) {
        const int o = run * 6;
        in.runs[size_t(run)] = {c.number("chk" + n(o + 1)), c.number("chk" + n(o + 2)), c.number("chk" + n(o + 3)),
                                c.number("chk" + n(o + 4)), c.number("chk" + n(o + 5))};
    }
    in.gicl = c.number(u"gicl");
    // Five percent values go in and five kg/m³ values come back, while the page has boxes for
    // four; cl5 and cl15 exist in the row alone.
    for (int i = 0; i < 5; ++i)
        in.cl[size_t(i)] = c.number("cl" + n(i + 1));
    const ChlorideResult r = chloride(in);
    setField(u"chk6", r.c[0]);
    setField(u"chk12", r.c[1]);
    setField(u"ave", r.ave);
    for (int i = 0; i < 5; ++i)
        setField("cl" + n(i + 11), r.clKg[size_t(i)]);
    setField(u"ave1", r.ave1);
    // The report gets the water as a number; the label takes the text the calculation prepared.
    g.var(QStringLiteral("wat")) = water;
    g.var(QStringLiteral("yum1")) = r.yum[0];
    g.var(QStringLiteral("yum2")) = r.yum[1];
    g.var(QStringLiteral("pa1")) = r.pa1;
    g.var(QStringLiteral("pa2")) = r.pa2;
    // The screen shows the verdicts the report prints.
    findChild<QLabel *>(QStringLiteral("적정판정"))->setText(r.pa1.trimmed());
    // The report variable keeps the verdict's spacing as calculated; the label shows it without
    // the outer blanks.
    findChild<QLabel *>(QStringLiteral("이온판정"))->setText(r.pa2.trimmed());
    water_->setText(r.waterText);
}

void ConjilForm::clearResults()
{
    clearShownResults();
}

}  // namespace vmz::concrete
