/*
 * Builds and drives the three-batch water/cement trial document: entry boxes, grid and strength
 * chart on the left, result tabs on the right. compute() is the main path: it selects the series
 * with db_mix(), runs gaesan1() five times, copies each run's results into the document row, and
 * from that row and the named values in pv() derives the report texts, chart rows and regression.
 * The document row, the pv() names and a few one-purpose work tables are the shared state through
 * which the steps hand results to each other, so their order matters. The work tables must be open
 * before compute() runs, and they are closed again together with the chart arrays. Dragging a
 * chart point or generating data writes new values into the row and then has the display worked
 * out again.
 */
#include "mix/NasatestForm.h"

#include "documents/DateField.h"
#include "documents/FramedTestForm.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/document_prompts.h"
#include "documents/form_factory.h"
#include "documents/generated_values.h"
#include "mix/StrengthChartView.h"
#include "mix/mix_data.h"
#include "mix/nasatest_calc.h"
#include "mix/nasatest_report_calc.h"
#include "mix/page_rows.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"
#include "shell/calc_log_page.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"
#include "shell/scratch_tables.h"
#include "shell/status_notice.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace vmz::mix {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

namespace {

const QString kPrintForm = QStringLiteral("인쇄_NASA");

// The stem is read as UTF-8 because Korean stems such as 배치량 are passed too; num("wc", 2) gives
// "wc2".
QString num(const char *stem, int n)
{
    return QString::fromUtf8(stem) + QString::number(n);
}

// The page classes of the tabs, in order.
struct TabDef {
    // The name is the key that pages_->page() takes, while the page class is the text page()
    // searches by. Caption and class hold Korean, so they are read as UTF-8.
    const char *name, *caption, *pageClass;
};
// Row order is tab order. The refresh loops walk this table as well, so a tab added here is also
// refreshed by refresh() and clearResults().
const TabDef kTabs[] = {{"A", "A:시험결과", "nasa_page1"}, {"N", "N:기본자료", "nasa_page3"},
                        {"Q", "Q:S/a,W", "nasa_page4"},   {"R", "R:W/C,편차", "nasa_page5"},
                        {"U", "U:골재사용", "nasa_page6"}, {"E", "E:에러내용", "시방계산에러확인"}};

// The form's own names (declared at load, released at close), beside the report texts.
QStringList ownNames()
{
    QStringList names = {"GGU", "SSLMP", "TTOM", "GGUN", "BBMO", "BBJA", "PJPC1", "ttype", "TBUNJA", "TBUNMO",
                         "TWCP", "MMOWC", "BUNMO1", "BUNJA1", "CEM", "UTW", "FCEM", "WWATER1", "WWATER2", "INW1",
                         "INW2", "mm", "APR", "APR1", "APR2", "TWCPR1", "TWCPR2", "LWC1", "LWC2", "TITLE",
                         "TITLE1", "X_P", "PPYOWA", "nprt_view", "data_m", "목표_wc", "목표_강도", "기준설명", "nn",
                         "rw", "X축한눈금크기", "Y축한눈금크기", "X축길이", "HIGHT", "P1_X", "P1_Y", "P2_X", "P2_Y",
                         "X축조정값", "Y축조정값", "R_NUM", "MO_YY1", "YY1", "CW_FIRST", "NMM", "GGM", "HC", "sslmp1",
                         "그래프X최소", "그래프X최대", "그래프Y최소", "그래프Y최대"};
    // The numbered names are built in loops: this one gives CCBIJ1 to CCBIJ4 and its four sister
    // groups.
    for (int i = 1; i <= 4; ++i)
        names << num("CCBIJ", i) << num("HHSY", i) << num("SSBIJU", i) << num("INA", i) << num("ING", i);
    for (int i = 1; i <= 3; ++i)
        names << num("FLY", i) << num("INS", i);
    // One pass adds two names, so the loop yields PRT101 to PRT140 and PRT201 to PRT240.
    for (int n = 101; n <= 140; ++n)
        names << num("PRT", n) << num("PRT", n + 100);
    // Three names for each number from 301 to 340 and from 401 to 440; batchTextName() does the
    // spelling, so names stay in step with the texts it is used for.
    for (int n = 1; n <= 40; ++n)
        for (int k = 1; k <= 3; ++k)
            names << batchTextName(300 + n, k) << batchTextName(400 + n, k);
    for (int n = 501; n <= 520; ++n)
        names << num("PRT", n);
    for (const char *name : {"PRT1011", "PRT1012", "PRT1013", "PRT1014", "PRT1161", "PRT1162", "PRT1163", "PRT5061",
                             "PRT5091", "PRT5141", "PRT5142", "PRT3011"})
        names << QString::fromLatin1(name);
    // This comparison is case-sensitive; names that differ only in case both stay in the list.
    names.removeDuplicates();
    return names;
}

// Declared with five elements each, of which 그래프화면표시() fills 1 to 4.
const char *const kChartArrays[] = {"CH_D", "CH_T", "CH_R", "CH_W"};

// Columns of the one-row pnasatest table. compute() stores decided.printLines under these names,
// so a new print line needs its column here.
const char *const kReportLineFields[] = {"prt504", "prt505", "prt506", "prt5061", "prt507", "prt508",
                                         "prt509", "prt5091", "prt510", "prt511", "prt512", "prt513",
                                         "prt514", "prt5141", "prt5142", "prt515", "prt516", "prt517"};

// Settings handed to the TestForm base: names, grid columns, generated-value fields and the print
// action. The spec's name is the same text as the table name in nasatestTableDef() and the key in
// registerNasatestForm(), so the three have to change together.
documents::FormSpec nasatestSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("nasatest");
    spec.caption = QStringLiteral("W/C비추정");
    spec.title = QStringLiteral("물시멘트비 산출");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    spec.인쇄양식 = 3;
    spec.errorGuard = false;  // its errors reach the error trap
    spec.highlightRow = true;
    spec.quickPrint = false;
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("규격명"), QStringLiteral("type"), 80}};
    // Two field names travel in one comma-separated string; both are numeric columns of the
    // document table.
    spec.generatedField = kGeneratedStrengths + u',' + kGeneratedAir;
    spec.print = [](documents::TestForm &form) {
        const shell::FormInfo *info = shell::findForm(kPrintForm);
        // Owned by and modal to the form, which is modal itself: beside it, it would be blocked.
        if (info && info->factory)
            shell::openFormOver(kPrintForm, &form);
        else
            shell::statusNotice(shell::notBuiltNotice(kPrintForm));
    };
    return spec;
}

// Opens `def` of this copy's PDBF in `slot` under `alias`, made when missing.
store::Cursor &openWorkTable(store::Session &s, int slot, const store::TableDef &def, const QString &alias)
{
    // The alias may still be open from an earlier load. It is closed first so that the alias never
    // stands for two slots at once.
    if (const int open = s.slotOf(alias))
        s.close(open);
    const QString folder = shell::scratchFolder(QStringLiteral("PDBF"));
    QDir().mkpath(folder);
    // Each work table gets a database entry named after its alias, and ensureTable() runs before
    // the open so that the slot opens on a table that exists.
    store::Database &db = s.openDatabase(folder, alias, store::OpenMode::CreateIfMissing);
    documents::FramedTestForm::ensureTable(db, def);
    return s.open(slot, db, def.name, alias);
}

}  // namespace

// Layout of the document table. Fields ending in 1 to 3 belong to that batch, and the code that
// loops over batches builds the names from the number, so the pattern must hold for a new
// per-batch field.
store::TableDef nasatestTableDef()
{
    QList<FieldDef> f = {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::character("tno", 20),
                         FieldDef::character("type", 20),   FieldDef::character("msx", 3), FieldDef::numeric("sno", 4, 0),
                         FieldDef::character("man", 20),    FieldDef::character("m_code", 3),
                         FieldDef::character("hman", 20),   FieldDef::character("h_code", 3)};
    const auto n = [&f](const QString &name, int width, int decimals) { f << FieldDef::numeric(name, width, decimals); };
    // Width 4 with one decimal holds 99.9, the largest value the entry masks of these four fields
    // admit. A wider mask needs a wider column here.
    for (const char *name : {"giwc", "gisa", "chwc", "pyosa"})
        n(QString::fromLatin1(name), 4, 1);
    n("giwa", 5, 1);
    n("pyowa", 5, 1);
    n("pyar", 6, 2);
    n("moslmp", 5, 1);
    n("pjpc", 6, 2);
    n("mostr", 6, 2);
    // The first digit is the batch and the second the specimen: s23 is the third strength of batch
    // 2.
    for (int b = 1; b <= 3; ++b)
        for (int k = 1; k <= 3; ++k)
            n(QStringLiteral("s%1%2").arg(b).arg(k), 6, 2);
    n("tsl", 6, 2);
    n("number", 1, 0);
    for (const char *name : {"max_str", "min_str", "max_wc", "min_wc"})
        n(QString::fromLatin1(name), 6, 2);
    for (int b = 1; b <= 3; ++b) {
        n(num("wc", b), 6, 2);
        n(num("wa", b), 8, 2);
        n(num("sa", b), 6, 2);
        n(num("sl", b), 3, 0);
        n(num("ar", b), 6, 2);
        n(num("su", b), 8, 2);
        f << FieldDef::character(num("bi", b), 4);
        n(num("mi", b), 2, 0);
        for (const char *stem : {"sce", "ssd", "sgr", "sad", "swa", "bce", "bsd", "bgr", "bwa", "bad", "guce"})
            n(num(stem, b), 9, 2);
        n(num("guwc", b), 6, 2);
        n(num("gusa", b), 6, 2);
        n(num("guwa", b), 8, 2);
        n(num("gusl", b), 3, 0);
    }
    n("vvv", 6, 2);
    n("prsa", 9, 3);
    n("prwa", 9, 3);
    n("moar", 6, 2);
    n("moce", 7, 1);
    n("mowa", 6, 1);
    n("mowc", 6, 1);
    for (const char *name : {"ccbij", "ccbij2", "ccbij3", "ccbij4", "hhsy1", "hhsy2", "hhsy3", "wcsa", "mmult", "mmult2",
                             "mmult3", "mmult4", "aair"})
        n(QString::fromLatin1(name), 6, 2);
    n("kkgd", 6, 1);
    for (const char *name : {"shub", "ghub", "spyo", "gpyo"})
        n(QString::fromLatin1(name), 4, 1);
    f << FieldDef::character("gu", 10);
    // Bit mask of generated strengths, one bit for each of the nine specimens. With all bits set
    // it is 511, well within six digits.
    n(kGeneratedStrengths, 6, 0);
    n(kGeneratedAir, 1, 0);
    return documents::testTable(QStringLiteral("nasatest"), f);
}

NasatestForm::NasatestForm(store::Session &session, QWidget *parent) : documents::TestForm(nasatestSpec(), session, parent)
{
    // Registered before the tabs are built, since the E tab names its page class as text and
    // reloadLog() expects a CalcLogPage there.
    shell::registerCalcLogPage();
    buildControls();
}

NasatestForm::~NasatestForm() = default;

void NasatestForm::buildControls()
{
    QWidget *b = body();
    // 853 pixels at most: the space between the ribbon and the status bar.
    resize(1440, 852);
    // The buttons along the top, the grid under them.
    int x = 8;
    // These buttons come from the base form and are found by object name. The x position moves on
    // only when a button exists, so a missing one leaves no gap.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란"}) {
        if (QWidget *w = b->findChild<QWidget *>(QString::fromUtf8(name))) {
            w->setGeometry(x, 8, 72, 28);
            x += 76;
        }
    }
    grid()->setGeometry(8, 44, 410, 152);
    // Comparing with a string_view compares the characters; two plain char pointers would compare
    // addresses.
    for (const char *name : {"저장대기", "생성값표시"})
        if (QWidget *w = b->findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(name == std::string_view("저장대기") ? 8 : 112, 200);

    const auto label = [b](const QString &text, const QRect &at) { ui::caption(text, at, b, Qt::AlignLeft | Qt::AlignVCenter, false); };
    // Top of a 28-pixel row: row 0 is at 224, row 5 at 364. The place lambda below repeats the
    // formula, so both must change together.
    const auto y = [](int line) { return 224 + line * 28; };
    label(QStringLiteral("서류번호"), QRect(8, y(0), 70, 24));
    bind(BoxBinding::documentNumber().named(QStringLiteral("서류번호")))->setGeometry(82, y(0), 110, 24);
    label(QStringLiteral("시험일자"), QRect(204, y(0), 64, 24));
    (new documents::DateField(documents::DateClass::시험일자, *this, QStringLiteral("*"), QStringLiteral("Dpk1")))
        ->setGeometry(272, y(0), 120, 24);
    label(QStringLiteral("규 격 명"), QRect(8, y(1), 70, 24));
    (new documents::MixSelector(*this))->setGeometry(82, y(1), 336, 26);
    label(QStringLiteral("시 험 자"), QRect(8, y(2), 70, 24));
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(82, y(2), 336, 24);
    label(QStringLiteral("확 인 자"), QRect(8, y(3), 70, 24));
    (new documents::HeaderPicker(documents::PickerClass::확인자, *this))->setGeometry(82, y(3), 336, 24);

    // The design boxes in three columns, then the batches' volumes, slumps and moisture.
    label(QStringLiteral("목표값을 입력하면 자동생성 됩니다"), QRect(8, y(4), 300, 24));
    // Binds a box and puts it in a grid of 138-pixel columns, caption first and box 78 pixels
    // further. Column 2 starts at 284, so its box runs from 362 to 418, level with the right edge
    // of the document grid. The caption is made by bind() and is therefore looked up through
    // boundBoxes().
    const auto place = [this](BoxBinding binding, int col, int row, int boxWidth = 56) {
        const int left = 8 + col * 138;
        QWidget *box = bind(binding);
        box->setGeometry(left + 78, 224 + row * 28, boxWidth, 24);
        for (const BoundBox &bb : boundBoxes())
            if (bb.edit == box && bb.label)
                bb.label->setGeometry(left, 224 + row * 28, 76, 24);
        return box;
    };
    // Position in the list decides the place on the form: index 3 (chwc) lands in column 0, row 6.
    // The first three entries must stay the reference values, because the loop blanks zeros by
    // index.
    const struct {
        const char *field, *caption, *mask;
    } design[] = {{"giwc", "기준WC", "99.9"},   {"gisa", "기준SA", "99.9"},  {"giwa", "기준W", "999.9"},
                  {"chwc", "목표WC", "99.9"},   {"pyosa", "목표SA", "99.9"}, {"pyowa", "목표W", "999.9"},
                  {"pyar", "목표air", "99.99"}, {"moslmp", "목표slmp", "999.9"}, {"pjpc", "편      차", "99.99"}};
    for (int i = 0; i < 9; ++i) {
        const QString field = QString::fromLatin1(design[i].field);
        BoxBinding binding = field == u"pyar" ? BoxBinding::plain(field, QString::fromUtf8(design[i].caption)).selectingToEnd()
                                              : BoxBinding::input(field, QString::fromUtf8(design[i].caption));
        binding.withMask(QString::fromLatin1(design[i].mask)).withoutSign().named(field);
        // A reference not given shows blank: the trial needs all three and says which is missing.
        if (i < 3)
            binding.blankWhenZero();
        if (field == u"pjpc")
            binding.tip(QStringLiteral("토목공식이 입력 되어 있어야 합니다!!!"));
        place(binding, i % 3, 5 + i / 3);
    }
    // The unit belongs to the pjpc box: index 8 falls in column 2, row 7, whose box ends at 418,
    // and this label starts at 420.
    label(QStringLiteral("Mpa"), QRect(8 + 2 * 138 + 136, y(7), 30, 24));
    for (int n = 1; n <= 3; ++n)
        place(BoxBinding::input(num("mi", n), QStringLiteral("배치량%1(ℓ)").arg(n))
                  .named(num("배치량", n))
                  .withMask(QStringLiteral("99"))
                  .withoutSign(),
              n - 1, 8);
    for (int n = 1; n <= 3; ++n)
        place(BoxBinding::input(num("gusl", n), QStringLiteral("공시체 슬럼프%1").arg(n))
                  .named(num("공시체슬럼프", n))
                  .withMask(QStringLiteral("999"))
                  .withoutSign(),
              n - 1, 9);
    place(BoxBinding::input(QStringLiteral("number"), QStringLiteral("기준배치"))
              .named(QStringLiteral("기준배치"))
              .withMask(QStringLiteral("9"))
              .withoutSign()
              .checkedBy([](const QString &typed) {
                  // An empty string accepts the entry. A blank box passes, as do 1, 2 and 3; a
                  // typed 0 or 4 gets the message.
                  const double v = text::leadingNumber(typed);
                  return typed.trimmed().isEmpty() || (v >= 1 && v <= 3) ? QString()
                                                                         : QStringLiteral("기준배치는 1에서 3까지입니다.");
              }),
          0, 10);
    const struct {
        const char *field, *caption, *name;
    } moisture[] = {{"spyo", "표면수 S(%)", "표면수S"}, {"gpyo", "표면수 G(%)", "표면수G"},
                    {"shub", "흡수율 S(%)", "흡수율S"}, {"ghub", "흡수율 G(%)", "흡수율G"}};
    // The i + 1 skips the cell at column 0, row 10, which the reference batch box already takes.
    // The four boxes land in columns 1 and 2 of row 10, then columns 0 and 1 of row 11.
    for (int i = 0; i < 4; ++i)
        place(BoxBinding::input(QString::fromLatin1(moisture[i].field), QString::fromUtf8(moisture[i].caption))
                  .named(QString::fromUtf8(moisture[i].name))
                  .withMask(QStringLiteral("99.9"))
                  .withoutSign(),
              (i + 1) % 3, 10 + (i + 1) / 3);

    check1_ = new QCheckBox(QStringLiteral("강도초기값생성"), b);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setToolTip(QStringLiteral("여기를 클릭하면 설계조건에 입력된 W/C공식으로 강도가 초기화 됩니다!!!"));
    check1_->hide();
    // clicked is emitted for a user's click but not for setChecked(), so initialCheck() can untick
    // the box without calling itself again.
    connect(check1_, &QCheckBox::clicked, this, [this](bool ticked) { initialCheck(ticked); });

    chart_ = new StrengthChartView(b);
    // The chart runs from 564 to 800, and the page frame, 792 high from 8, ends at 800 too. Moving
    // one means adjusting the other.
    chart_->setGeometry(8, y(12) + 4, 410, 236);
    chart_->setEnabled(true);
    chart_->released = [this](int point, double strength) { dragged(point, strength); };

    pages_ = new ui::RibbonBar(b);
    pages_->setObjectName(QStringLiteral("_pageframeh1"));
    // The form's title bar carries its name: the frame's tabs take the whole width.
    if (QWidget *label = pages_->findChild<QWidget *>(QStringLiteral("applicationLabel")))
        label->hide();
    pages_->setPageHeight(0);
    for (const TabDef &t : kTabs)
        pages_->addTab({QString::fromLatin1(t.name), QString::fromUtf8(t.caption), {}, QString::fromUtf8(t.pageClass)});
    if (QToolButton *e = pages_->tabButton(QStringLiteral("E")))
        e->setToolTip(QStringLiteral("에러내용을 표시합니다"));
    pages_->setGeometry(456, 8, 976, y(12) + 240 - 8);
    pages_->activateTab(QStringLiteral("A"));

    // Registered under text names so that code holding just a QWidget can call them, the same way
    // this form calls refresh on its pages.
    ui::setFormMethod(this, QStringLiteral("refresh"), [this] { refresh(); });
    ui::setFormMethod(this, QStringLiteral("wc계산"), [this] { wc계산(); });
    ui::setFormMethod(this, QStringLiteral("db_open"), [this] { db_open(); });
    ui::setFormMethod(this, QStringLiteral("gaesan2"), [this] { gaesan2(); });
    ui::setFormMethod(this, QStringLiteral("배합설계인쇄"), [this] { 배합설계인쇄(); });
    ui::setFormMethod(this, QStringLiteral("엑셀"), [this] { 엑셀(); });
    ui::setFormMethod(this, QStringLiteral("pr_var"), [this] { pr_var(); });
}

// Finds a page by its class text and gives null for a class that is not in the tab table. Callers
// test the result before use.
QWidget *NasatestForm::page(const QString &className) const
{
    for (const TabDef &t : kTabs)
        if (className == QString::fromUtf8(t.pageClass))
            return pages_->page(QString::fromLatin1(t.name));
    return nullptr;
}

// --- load and release ------------------------------------------------------------------------

void NasatestForm::declareReportVariables()
{
    // Names that pv() already has as fixed members are not declared a second time. Case is ignored
    // because names are spelled both ways, as with GGUN declared here and ggun read in compute().
    const std::vector<QString> fixed = pv().fixedNames();
    for (const QString &name : ownNames())
        if (std::find_if(fixed.begin(), fixed.end(), [&](const QString &f) { return f.compare(name, Qt::CaseInsensitive) == 0; })
            == fixed.end())
            declareReportVariable(name);
    for (const char *array : kChartArrays)
        pv().declareArray(QString::fromLatin1(array), 5);
    // Starting values the report and chart code reads before a first computation has filled them.
    pv().var(QStringLiteral("rw")) = 0;
    pv().var(QStringLiteral("data_m")) = 0;
    pv().var(QStringLiteral("CW_FIRST")) = 0;
    pv().var(QStringLiteral("R_NUM")) = 0;
    pv().var(QStringLiteral("NMM")) = 1;
    // These numbers depend on each other: 880 - 647 is the axis length 233, and 545 - 375 is the
    // height 170. The two scales below divide those lengths by the spans they cover, 170 / 300 and
    // 233 / 1.5. Moving a corner means changing its length and scale as well.
    pv().var(QStringLiteral("P1_X")) = 647;
    pv().var(QStringLiteral("P1_Y")) = 375;
    pv().var(QStringLiteral("P2_X")) = 880;
    pv().var(QStringLiteral("P2_Y")) = 545;
    pv().var(QStringLiteral("HIGHT")) = 170;
    pv().var(QStringLiteral("X축길이")) = 233;
    pv().var(QStringLiteral("Y축한눈금크기")) = 170.0 / 300;
    pv().var(QStringLiteral("X축한눈금크기")) = 233.0 / 1.5;
}

void NasatestForm::openAuxiliaryTables()
{
    // Opens the four helper tables that compute() and the chart steps write to. Slots are fixed
    // constants, and later code reaches the tables by slot without testing whether they are open,
    // so this has to run before the first compute().
    store::Session &s = session();
    if (store::Database *db = s.database(spec().database))
        documents::FramedTestForm::ensureTable(*db, nasatestTableDef());

    store::Cursor &rows = openWorkTable(
        s, kChartRowsSlot,
        store::TableDef(QStringLiteral("GRAPHWC"), {FieldDef::numeric("wc", 6, 2), FieldDef::numeric("rr", 6, 2),
                                                     FieldDef::memo("gen1")}),
        QStringLiteral("GRAPHWC"));
    // Tops the table up to four rows, one for each chart point. Rows from an earlier session are
    // kept, and the chart steps then overwrite them in place.
    for (int have = rows.count(); have < 4; ++have)
        rows.append();
    rows.first();

    QList<FieldDef> copy = {FieldDef::character("docuno", 10)};
    for (int k = 1; k <= 3; ++k)
        copy << FieldDef::numeric(num("wc", k), 6, 2) << FieldDef::numeric(num("wa", k), 8, 2)
             << FieldDef::numeric(num("sa", k), 6, 2) << FieldDef::numeric(num("gusl", k), 3, 0);
    for (int b = 1; b <= 3; ++b)
        for (int k = 1; k <= 3; ++k)
            copy << FieldDef::numeric(QStringLiteral("s%1%2").arg(b).arg(k), 6, 2);
    // This table is also called nasatest, like the document table, but sits in the scratch
    // database and is told apart by its alias nasatest_p.
    store::Cursor &printCopy = openWorkTable(s, kPrintCopySlot, store::TableDef(QStringLiteral("nasatest"), copy),
                                             QStringLiteral("nasatest_p"));
    // first() fails on an empty table. The copy needs one row to exist because compute() sets
    // values in it and does not append.
    if (!printCopy.first())
        printCopy.append();

    QList<FieldDef> lines;
    for (const char *field : kReportLineFields)
        lines << FieldDef::character(QString::fromLatin1(field), 120);
    store::Cursor &report = openWorkTable(s, kReportLinesSlot, store::TableDef(QStringLiteral("pnasatest"), lines),
                                          QStringLiteral("pnasatest"));
    if (!report.first())
        report.append();

    // The formula constants stay with the workstation between sessions: the program
    // folder's own kdbf, not this copy's scratch folder.
    const QString kdbf = QDir::current().filePath(QStringLiteral("kdbf"));
    QDir().mkpath(kdbf);
    store::Database &constants = s.openDatabase(kdbf, QStringLiteral("nasate1"), store::OpenMode::CreateIfMissing);
    documents::FramedTestForm::ensureTable(
        constants, store::TableDef(QStringLiteral("nasate1"),
                                   {FieldDef::character("docuno", 10), FieldDef::numeric("분자", 8, 2),
                                    FieldDef::numeric("분모", 8, 2), FieldDef::numeric("토목A", 8, 1),
                                    FieldDef::numeric("토목b", 8, 1)}));
    // Same rule as in openWorkTable(): an older slot under this alias is closed before the table
    // is opened again.
    if (const int open = s.slotOf(QStringLiteral("nasate1")))
        s.close(open);
    s.open(kFormulaConstantsSlot, constants, QStringLiteral("nasate1"), QStringLiteral("nasate1"), store::Buffering::Table);
    // Ends with the document's slot selected, whichever slots the opens above used.
    s.select(documents::kWorkSlot);
}

void NasatestForm::releaseAuxiliaryTables()
{
    // slotOf() gives 0 for an alias that is not open, so tables that were never opened are passed
    // over.
    store::Session &s = session();
    for (const char *alias : {"GRAPHWC", "nasatest_p", "pnasatest", "nasate1"})
        if (const int slot = s.slotOf(QString::fromLatin1(alias)))
            s.close(slot);
    for (const char *array : kChartArrays)
        pv().release(QString::fromLatin1(array));
    // The engine's names live from the first recompute to the release.
    releaseMixNames();
}

// --- the recompute ---------------------------------------------------------------------------

double NasatestForm::engineValue(const QString &name) const
{
    // A name that does not exist reads as 0, so a caller cannot tell an absent value from a real
    // zero. compute() therefore takes bgado as a target only when it is above 0.
    const shell::Var *v = pv().find(name);
    return v ? v->number() : 0;
}

void NasatestForm::compute()
{
    store::Session &s = session();
    store::Cursor &doc = table();
    shell::PubVar &g = pv();
    // The document the form opens on: without a series it belongs to series 1.
    if (!openedOn_) {
        // Set on the first call whatever the row holds, so the default series is given just to the
        // document the form opens on. Later documents with a blank series stay blank.
        openedOn_ = true;
        if (text::trimBoth(doc.text(u"msx")).isEmpty())
            setField(u"msx", QStringLiteral("1"));
    }
    // The series text in mmsx is what db_mix(), gaesan1() and the page refresh at the end go by,
    // so it is set before them.
    g.mmsx = text::trimBoth(doc.text(u"msx"));
    db_mix(g.mmsx.text());
    s.select(documents::kWorkSlot);
    MixLog log(seriesLogPath());

    const QString type = text::trimBoth(doc.text(u"type"));
    g.var(QStringLiteral("ttype")) = type;
    // Seeds the target triple from the entered target values on each recompute; graph() completes
    // it later through 그래프화면표시().
    setField(u"mowa", doc.number(u"pyowa"));
    setField(u"mowc", doc.number(u"chwc"));
    const SpecParts parts = conType(type);
    const double hc = text::leadingNumber(parts.strength), slump = text::leadingNumber(parts.slump);
    g.var(QStringLiteral("GGM")) = parts.size;
    g.var(QStringLiteral("HC")) = hc;
    g.var(QStringLiteral("sslmp1")) = slump;
    g.var(QStringLiteral("SSLMP")) = slump;
    g.var(QStringLiteral("PJPC1")) = doc.number(u"pjpc");
    // A document without a specification has nothing to design: the engine would only add
    // size-0 rows to the series' shared rule tables and log them.
    if (parts.size.isEmpty()) {
        // The log is closed before the page reloads it, here and at the normal end, so that the
        // page reads a finished file.
        log.close();
        reloadLog();
        clearResults();
        shell::statusNotice(QStringLiteral("규격이 선택되지 않아 계산하지 않았습니다."));
        return;
    }

    // data_check: five runs, each followed by its copy, over the series' rule rows read once.
    const SeriesRulesScope rules(g.mmsx.text());
    for (int run = 1; run <= 5; ++run) {
        const MixResult result = gaesan1(g.mmsx.text(), 0, parts.size, hc, slump, 0, &log);
        // Selected again after each engine run, so that the copied fields are written with the
        // document's slot current.
        s.select(documents::kWorkSlot);
        for (const auto &[field, value] : designCopy(run, result))
            setField(field, value);
    }
    // Exactly 1 ticks the 건축공식 option; any other value, including a missing name, ticks 토목공식.
    showFormula(engineValue(QStringLiteral("ggun")) == 1);
    // The engine's required strength is the target; where it gives none the document keeps
    // the target it holds rather than one of 0 MPa.
    if (const double required = engineValue(QStringLiteral("bgado")); required > 0)
        setField(u"mostr", required);

    // Both lookups read at the moment of the call and do not hold a snapshot. decidedMix() sees
    // the row as it is now, while designTexts() further down also sees what graph() has stored in
    // between. A field the table lacks reads as 0.
    const NumberLookup document = [&doc](const QString &name) { return doc.hasField(name) ? doc.number(name) : 0.0; };
    const NumberLookup engine = [this](const QString &name) { return engineValue(name); };

    // Section 10 and the decided mix on the first tab.
    const DecidedMix decided = decidedMix(document, engine);
    for (auto it = decided.texts.begin(); it != decided.texts.end(); ++it)
        g.var(it.key()) = it.value();
    for (auto it = decided.quantities.begin(); it != decided.quantities.end(); ++it)
        g.var(it.key()) = it.value();
    store::Cursor &lines = s.slot(kReportLinesSlot);
    if (lines.first())
        for (auto it = decided.printLines.begin(); it != decided.printLines.end(); ++it)
            lines.setValue(it.key(), it.value());
    for (const auto &[box, quantity] : DecidedMix::boxes())
        showOnPage(box, text::plainNumber(decided.quantities.value(quantity)));

    // Needs mostr from the engine, so it comes after that assignment. It also fills the GRAPHWC
    // rows that wc분석() reads near the end.
    그래프화면표시();

    // Sections 1 to 7.
    DesignInput in;
    in.document = document;
    in.engine = engine;
    in.type = doc.text(u"type");
    in.tno = doc.text(u"tno");
    in.ggun = engineValue(QStringLiteral("ggun"));
    in.sslmp1 = slump;
    in.ft1 = g.ft1.number();
    in.ft2 = g.ft2.number();
    in.ft3 = g.ft3.number();
    // ssdate and ss_man are looked up first because they may not exist; then the date stays at its
    // default and the name is empty.
    if (const shell::Var *d = g.find(QStringLiteral("ssdate")))
        in.ssdate = d->value().toDate();
    in.ssMan = g.find(QStringLiteral("ss_man")) ? g.var(QStringLiteral("ss_man")).text().trimmed() : QString();
    store::Cursor &mixes = s.slot(50);
    const double sno = doc.number(u"sno");
    // Finds the mix whose code equals the document's sno. Without a match in.mix keeps its default
    // values and the texts are still built.
    if (mixes.locateWhere([sno](const store::Cursor &c) { return c.number(u"code") == sno; })) {
        in.mix.gmax = text::trimBoth(mixes.text(u"gmax"));
        in.mix.fck = mixes.number(u"hcgd");
        in.mix.slump = mixes.number(u"slmp");
        in.mix.water2 = mixes.number(u"water2");
        in.mix.adm = mixes.number(u"adm");
        in.mix.adm1 = mixes.number(u"adm1");
        in.mix.adm2 = mixes.number(u"adm2");
    }
    s.select(documents::kWorkSlot);
    const DesignTexts design = designTexts(in);
    for (auto it = design.texts.begin(); it != design.texts.end(); ++it)
        g.var(it.key()) = it.value();
    // From here on bgado holds the design's value. The engine's own figure was already taken for
    // mostr above, so this block must stay below that step; the engine lookup given to
    // batchTexts() reads the new value.
    g.var(QStringLiteral("bgado")) = design.bgado;
    g.var(QStringLiteral("hjs")) = design.hjs;
    g.var(QStringLiteral("GGU")) = doc.text(u"type");
    // Replaces the raw specification text stored under the same name at the start.
    g.var(QStringLiteral("ttype")) = design.ttype;
    g.var(QStringLiteral("sso")) = design.sso;
    g.var(QStringLiteral("WWATER2")) = design.wwater2;

    const std::array<QString, 3> remarks{text::trimBoth(doc.text(u"bi1")), text::trimBoth(doc.text(u"bi2")),
                                         text::trimBoth(doc.text(u"bi3"))};
    const BatchTexts batches =
        batchTexts(document, engine, g.ddocuno.text(), remarks, slump, documents::uniformSource());
    for (auto it = batches.texts.begin(); it != batches.texts.end(); ++it)
        g.var(it.key()) = it.value();
    // Stored before wc계산() runs, because the regression reads the batch ratios and strengths back
    // from the document.
    for (const auto &[field, value] : batches.series)
        setField(field, value);
    g.var(QStringLiteral("PPYOWA")) = doc.number(u"pyowa");
    store::Cursor &copy = s.slot(kPrintCopySlot);
    if (copy.first())
        for (auto it = batches.printCopy.begin(); it != batches.printCopy.end(); ++it)
            copy.setValue(it.key(), it.value());
    s.select(documents::kWorkSlot);
    // wc분석() draws from the GRAPHWC rows, while wc계산() works from the document row and fills the
    // three regression boxes.
    wc분석();
    wc계산();

    log.close();
    reloadLog();
    // The series' tables the other pages show change with the series only.
    const bool seriesChanged = shownSeries_ != g.mmsx.text();
    shownSeries_ = g.mmsx.text();
    for (const TabDef &t : kTabs)
        if (QWidget *p = pages_->page(QString::fromLatin1(t.name)))
            if (seriesChanged || p->objectName() == u"nasa_page1")
                ui::callFormMethod(p, QStringLiteral("refresh"));
}

// Used when a document has no specification: empties the chart, the regression boxes and the
// decided-mix boxes, so that figures from the document shown before do not stay on screen beside
// it.
void NasatestForm::clearResults()
{
    clearShownResults();
    chart_->clear();
    for (const char *box : {"Text28", "Text29", "wc"})
        showOnPage(QString::fromLatin1(box), QString());
    for (const auto &[box, quantity] : DecidedMix::boxes())
        showOnPage(box, QString());
    for (const TabDef &t : kTabs)
        if (QWidget *p = pages_->page(QString::fromLatin1(t.name)))
            ui::callFormMethod(p, QStringLiteral("refresh"));
}

// Writes to a line edit on page A by object name. A missing page or box is passed over without a
// message, so a misspelt name shows up as a box that stays unchanged.
void NasatestForm::showOnPage(const QString &name, const QString &text)
{
    if (QWidget *p = page(QStringLiteral("nasa_page1")))
        if (auto *box = p->findChild<QLineEdit *>(name))
            box->setText(text);
}

// Ticks one option and leaves the other alone, relying on radio buttons under one parent excluding
// each other.
void NasatestForm::showFormula(bool building)
{
    if (QWidget *p = page(QStringLiteral("nasa_page1")))
        if (auto *option = p->findChild<QRadioButton *>(building ? QStringLiteral("건축공식") : QStringLiteral("토목공식")))
            option->setChecked(true);
}

void NasatestForm::reloadLog()
{
    // qobject_cast gives null both for a missing page and for one of another class, and in either
    // case nothing is reloaded.
    if (auto *log = qobject_cast<shell::CalcLogPage *>(page(QStringLiteral("시방계산에러확인"))))
        log->reload();
}

void NasatestForm::refresh()
{
    // The form comes first so that the pages read its refreshed values. Unlike compute(), the loop
    // refreshes all tabs even when the series is unchanged.
    refreshForm();
    for (const TabDef &t : kTabs)
        if (QWidget *p = pages_->page(QString::fromLatin1(t.name)))
            ui::callFormMethod(p, QStringLiteral("refresh"));
}

// --- chart, target triple, regression --------------------------------------------------------

void NasatestForm::graph()
{
    store::Cursor &doc = table();
    // Hands the three target figures to completeTriple() as a set and stores all three back, so
    // that they stay consistent with one another.
    const TargetTriple t = completeTriple({doc.number(u"mowc"), doc.number(u"mowa"), doc.number(u"moce")});
    setField(u"mowc", t.mowc);
    setField(u"mowa", t.mowa);
    setField(u"moce", t.moce);
}

namespace {
std::array<double, 3> batchWc(const store::Cursor &doc)
{
    return {doc.number(u"wc1"), doc.number(u"wc2"), doc.number(u"wc3")};
}
std::array<std::array<double, 3>, 3> batchStrengths(const store::Cursor &doc)
{
    std::array<std::array<double, 3>, 3> s{};
    // Field numbers start at 1 and array indexes at 0: s23 goes to s[1][2].
    for (int b = 1; b <= 3; ++b)
        for (int k = 1; k <= 3; ++k)
            s[size_t(b - 1)][size_t(k - 1)] = doc.number(QStringLiteral("s%1%2").arg(b).arg(k));
    return s;
}
}  // namespace

void NasatestForm::그래프화면표시()
{
    store::Cursor &doc = table();
    shell::PubVar &g = pv();
    // With neither formula chosen the 건축 one is taken. This writes the shared name, so
    // designTexts() gets the same choice through in.ggun.
    if (engineValue(QStringLiteral("ggun")) == 0 && engineValue(QStringLiteral("ttom")) == 0)
        g.var(QStringLiteral("ggun")) = 1;
    graph();
    const ChartStep step = chartStep(batchWc(doc), batchStrengths(doc), doc.number(u"mostr"), doc.number(u"chwc"));
    // Taken by position, without comparing: wc1 is stored as the maximum ratio and wc3 as the
    // minimum, and the strengths use the first and third mean.
    setField(u"max_str", step.mean[0]);
    setField(u"min_str", step.mean[2]);
    setField(u"max_wc", doc.number(u"wc1"));
    setField(u"min_wc", doc.number(u"wc3"));
    g.var(QStringLiteral("Y축조정값")) = step.yAdjust.value_or(0);
    g.var(QStringLiteral("X축조정값")) = step.xAdjust.value_or(0);
    g.var(QStringLiteral("MO_YY1")) = doc.number(u"mostr");
    // The pv() arrays count from 1 and the step's arrays from 0, hence i - 1. A point that could
    // not be placed is stored as 0, 0.
    for (int i = 1; i <= 4; ++i) {
        const auto &point = step.formPoint[size_t(i - 1)];
        g.var(QStringLiteral("CH_R")).setAt(i, step.rows[size_t(i - 1)].second);
        g.var(QStringLiteral("CH_W")).setAt(i, step.rows[size_t(i - 1)].first);
        g.var(QStringLiteral("CH_T")).setAt(i, point ? point->y() : 0.0);
        g.var(QStringLiteral("CH_D")).setAt(i, point ? point->x() : 0.0);
    }
    store::Cursor &rows = session().slot(kChartRowsSlot);
    rows.first();
    // Stops after four rows or at the end of the table, whichever comes first, so a short table
    // drops the last points.
    for (int i = 0; i < 4 && rows.onRow(); ++i, rows.next()) {
        rows.setValue(u"wc", step.rows[size_t(i)].first);
        rows.setValue(u"rr", step.rows[size_t(i)].second);
    }
    session().select(documents::kWorkSlot);
}

void NasatestForm::wc분석()
{
    // Reads the points back from GRAPHWC and not from the document, so 그래프화면표시() must have filled
    // the rows first.
    store::Cursor &rows = session().slot(kChartRowsSlot);
    std::array<std::pair<double, double>, 4> values{};
    rows.first();
    for (int i = 0; i < 4 && rows.onRow(); ++i, rows.next())
        values[size_t(i)] = {rows.number(u"wc"), rows.number(u"rr")};
    const ChartPicture picture = chartPicture(values);
    // The picture data goes into gen1 of the first row; the other three rows carry just their
    // numbers.
    if (rows.first())
        rows.setValue(u"gen1", picture.data);
    chart_->show(picture, values);
    shell::PubVar &g = pv();
    g.var(QStringLiteral("목표_wc")) = picture.targetWc;
    g.var(QStringLiteral("목표_강도")) = picture.targetStrength;
    g.var(QStringLiteral("그래프X최소")) = picture.minX;
    g.var(QStringLiteral("그래프X최대")) = picture.maxX;
    g.var(QStringLiteral("그래프Y최소")) = picture.yLow();
    g.var(QStringLiteral("그래프Y최대")) = picture.yHigh();
    session().select(documents::kWorkSlot);
}

void NasatestForm::wc계산()
{
    store::Cursor &doc = table();
    // Also callable by name from outside, possibly with no document on screen, so the row is
    // checked here.
    if (!doc.onRow())
        return;
    const Regression r = regress(batchWc(doc), batchStrengths(doc), doc.number(u"mostr"), doc.number(u"tsl"));
    // A missing target only raises the notice. The texts are still filled from whatever regress()
    // returned.
    if (doc.number(u"mostr") <= 0)
        shell::statusNotice(QStringLiteral("목표강도가 없어 W/C(실제)를 계산하지 않았습니다."));
    showOnPage(QStringLiteral("Text28"), r.aText);
    showOnPage(QStringLiteral("Text29"), r.bText);
    showOnPage(QStringLiteral("wc"), r.wcText);
    pv().var(QStringLiteral("기준설명")) = r.explanation;
    pv().var(QStringLiteral("nn")) = r.worked;
}

void NasatestForm::dragged(int point, double strength)
{
    store::Cursor &doc = table();
    if (point < 1 || point > 3 || !doc.onRow())
        return;  // the target point stores nothing
    // Records which batch was moved before the display is worked out again.
    pv().var(QStringLiteral("R_NUM")) = point;
    // One dragged height becomes three specimen strengths, because the document stores specimens
    // and not a mean. The random source lets the three differ.
    const std::array<double, 3> three = dragStrengths(strength, documents::uniformSource());
    int mask = int(doc.number(kGeneratedStrengths));
    for (int k = 1; k <= 3; ++k) {
        setField(QStringLiteral("s%1%2").arg(point).arg(k), three[size_t(k - 1)]);
        // Marks the strength as generated, three bits to a batch. Point 2 sets bits 3, 4 and 5,
        // which adds 8 + 16 + 32 = 56. Bits of other batches are kept.
        mask |= 1 << (3 * (point - 1) + (k - 1));
    }
    setField(kGeneratedStrengths, mask);
    그래프화면표시();
    화면계산표시();
}

void NasatestForm::ctrla()
{
    store::Cursor &doc = table();
    // True only when the table has all the named fields and stands on a row. Steps whose fields
    // are absent are skipped; without Dswt1 no field is written and just the display call at the
    // end runs.
    const auto has = [&doc](std::initializer_list<const char *> fields) {
        for (const char *f : fields)
            if (!doc.hasField(QString::fromLatin1(f)))
                return false;
        return doc.onRow();
    };
    const double dry = has({"Dswt1"}) ? doc.number(u"Dswt1") : 0;
    for (int n = 1; n <= 2; ++n) {
        if (has({"Dswt1", "GCSW1", "wmil1", "BIJUNG1"}) && doc.hasField(num("CWT", n)) && doc.hasField(num("BIJUNG", n))) {
            const double density = doc.number(num("BIJUNG", n));
            // Adds GCSW to the dry weight and takes off dry * wmil / BIJUNG, to one decimal. With
            // dry 1000, GCSW 1100, wmil 2 and BIJUNG 2.5 that is 1000 + 1100 - 800 = 1300. A
            // BIJUNG of 0 drops the last term for the first set, which avoids dividing by zero,
            // and gives 0 for the second.
            setField(num("CWT", n), n == 2 && density == 0
                                        ? 0.0
                                        : text::roundHalfAway(dry + doc.number(num("GCSW", n)) -
                                                                  (density == 0 ? 0 : dry * doc.number(num("wmil", n)) / density),
                                                              1));
        }
        if (has({"Dswt1"}) && doc.hasField(num("GSWT", n)) && doc.hasField(num("HUBSU", n))) {
            const double absorption = doc.number(num("HUBSU", n));
            // Works back from the dry weight through the absorption in percent: dry 1010 with
            // absorption 1 gives 101000 / 101 = 1000. Zero absorption leaves the dry weight for
            // the first set and stores 0 for the second.
            setField(num("GSWT", n), n == 2 && absorption == 0 ? 0.0 : text::roundHalfAway(100 * dry / (absorption + 100), 1));
        }
    }
    화면계산표시();
}

void NasatestForm::initialCheck(bool ticked)
{
    // CW_FIRST is raised just for the 화면계산표시() call below and lowered afterwards, so a later
    // recompute does not start the strengths afresh.
    pv().var(QStringLiteral("CW_FIRST")) = ticked ? 1 : 0;
    if (table().onRow())
        graph();
    화면계산표시();
    check1_->setChecked(false);
    pv().var(QStringLiteral("CW_FIRST")) = 0;
    pv().var(QStringLiteral("data_m")) = 0;
}

// --- generator -------------------------------------------------------------------------------

void NasatestForm::데이타생성(const QString &size, double strength, double slump)
{
    // Fills the batches with generated data: one engine run on the given size, strength and slump,
    // whose named results go with the document's targets into generateBatches(). The result is
    // stored, saved and shown.
    store::Cursor &doc = table();
    if (!doc.onRow())
        return;
    shell::PubVar &g = pv();
    db_mix(g.mmsx.text());
    session().select(documents::kWorkSlot);
    // Logged to a separate file in the series log's folder, so this run does not write into the
    // log that compute() keeps.
    MixLog log(QFileInfo(seriesLogPath()).dir().filePath(QStringLiteral("GAESAN2.TXT")));
    const MixResult result = gaesan1(g.mmsx.text(), 0, size, strength, slump, 0, &log);
    session().select(documents::kWorkSlot);

    GeneratorInput in;
    // Each pair ties an engine name to the input member it fills. A name the engine did not set
    // arrives as 0.
    for (auto [field, value] : std::initializer_list<std::pair<const char *, double *>>{
             {"vvv", &in.vvv}, {"prsa", &in.prsa}, {"prwa", &in.prwa}, {"ccbij", &in.ccbij}, {"wcp", &in.wcp},
             {"jjan", &in.jjan}, {"sss", &in.sss}, {"aair", &in.aair}, {"ssbiju1", &in.ssbiju1},
             {"gbiju", &in.gbiju}, {"aadq", &in.aadq}})
        *value = engineValue(QString::fromLatin1(field));
    in.engineError = result.err_flag != 0;
    in.pyar = doc.number(u"pyar");
    in.pyosa = doc.number(u"pyosa");
    in.pyowa = doc.number(u"pyowa");
    in.chwc = doc.number(u"chwc");
    for (int n = 1; n <= 3; ++n)
        in.mi[size_t(n - 1)] = doc.number(num("mi", n));
    in.spyo = doc.number(u"spyo");
    in.gpyo = doc.number(u"gpyo");
    // The slump box on page A takes precedence over the stored field, so a figure shown there
    // counts even if the row holds another. The sl field is used when the page or the box does not
    // exist.
    const auto pageSlump = [this, &doc](int n) {
        QWidget *p = page(QStringLiteral("nasa_page1"));
        const auto *box = p ? p->findChild<QLineEdit *>(num("슬럼프", n)) : nullptr;
        return box ? text::leadingNumber(box->text()) : doc.number(num("sl", n));
    };
    in.slump1 = pageSlump(1);
    in.slump3 = pageSlump(3);
    in.sslmp = slump;
    // This is the water target as of the last compute(), whereas in.pyowa is read from the row
    // now; the two can differ after an edit.
    in.ppyowa = engineValue(QStringLiteral("PPYOWA"));
    log.append(moistureLogLine(doc.number(u"shub"), doc.number(u"ghub"), in.spyo, in.gpyo));
    const Generation generation = generateBatches(in, documents::uniformSource());
    log.close();
    // An engine error is reported but does not stop the method: the generator is told through
    // in.engineError, and the fields it returns are still stored.
    if (in.engineError)
        documents::documentPrompter().inform(this, spec().caption, QStringLiteral("에러내용 확인후 설계조건 확인헤요!"));
    for (const auto &[field, value] : generation.fields())
        setField(field, value);
    // The air mark is set only when batches were really written, so values that were typed in are
    // not marked as generated.
    if (generation.batchesWritten)
        setField(kGeneratedAir, 1);
    // Saved before the refresh, so that the refresh works from the generated values already
    // stored.
    s_save();
    refresh();
}

void registerNasatestForm()
{
    documents::registerTestForm<NasatestForm>(QStringLiteral("nasatest"));
}

}  // namespace vmz::mix
