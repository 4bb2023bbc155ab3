/*
 * Builds the mix report (배합보고서) form: a document row with its header, a strip of mix quantities
 * and seven tabs of project, designation and material entries. A MixReportVariant fixed at
 * construction switches parts on or off, so one class serves both registered forms. compute()
 * takes the row's mix code, finds the specified mix, copies its figures into the pv() report
 * variables and the unbound boxes, and derives the designated items back into the row. The
 * variable 지정사항 is shared by the tick box, the entry pages and compute(), and at 1 stops that last
 * step. Tab pages come from a registry by class name, so registerMixReportPages() has to run
 * before a form is built.
 */
#include "mix/MixReportForm.h"

#include "documents/DateField.h"
#include "documents/FramedTestForm.h"
#include "documents/HeaderPicker.h"
#include "documents/MaterialBlockPage.h"
#include "documents/MixSelector.h"
#include "documents/ShipmentGrid.h"
#include "documents/document_prompts.h"
#include "documents/form_factory.h"
#include "documents/page_host.h"
#include "documents/shipment_input.h"
#include "documents/specified_mix.h"
#include "mix/mix_data.h"
#include "mix/mix_report_calc.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/visible_name.h"
#include "shell/pub_var.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace vmz::mix {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

// Left edge of everything right of the lists. The grids span x 8 to 448, so 460 leaves a gap of
// 12.
constexpr int kLeft = 460;

// Plain digits without padding, because the results become parts of field and variable names:
// "SIG" + n(1) has to give SIG1.
QString n(int i)
{
    return QString::number(i);
}

// The quantity block: caption and the mix column it shows ("" for W3, always 0).
struct Quantity {
    const char *caption;
    const char *column;
    int decimals;
};
// The order here is the left-to-right order of the boxes. Each caption is also the name of its
// box, by which compute() fills it, so a caption changed here changes both. The admixture columns
// run one behind their captions: A1 is adm, A2 is adm1.
constexpr Quantity kQuantities[] = {
    {"G1", "g25", 0},     {"G2", "g40", 0},     {"S1", "sand", 0},    {"S2", "sand2", 0},
    {"S3", "sand3", 0},   {"C1", "cement", 0},  {"C2", "cement2", 0}, {"C3", "cement3", 0},
    {"C4", "cement4", 0}, {"W1", "water", 0},   {"W2", "water2", 0},  {"W3", "", 0},
    {"A1", "adm", 2},     {"A2", "adm1", 2},    {"A3", "adm2", 2},    {"A4", "adm3", 2},
};

// Has to list the variables compute() assigns, since declareReportVariables() declares exactly
// these. The loops give SIG1 to SIG4, SIS1 to SIS3, SIC1 to SIC5 and SIAD1 to SIAD10.
QStringList reportNames()
{
    QStringList names{QStringLiteral("WWC"), QStringLiteral("SSA"), QStringLiteral("UUTW"), QStringLiteral("지정사항"),
                      QStringLiteral("SIW1"), QStringLiteral("SIW2")};
    for (int i = 1; i <= 4; ++i)
        names << QStringLiteral("SIG") + n(i);
    for (int i = 1; i <= 3; ++i)
        names << QStringLiteral("SIS") + n(i);
    for (int i = 1; i <= 5; ++i)
        names << QStringLiteral("SIC") + n(i);
    for (int i = 1; i <= 10; ++i)
        names << QStringLiteral("SIAD") + n(i);
    return names;
}

// Runs in the base class initialiser of the constructor, when variant_ does not exist yet, so the
// variant comes in as an argument.
documents::FormSpec reportSpec(const MixReportVariant &v)
{
    documents::FormSpec f;
    f.name = QStringLiteral("baehapsu");
    f.caption = QStringLiteral("배합보고서");
    f.title = QStringLiteral("배 합 보 고 서");
    f.검사종류 = 2;
    f.prt_jong = 1;
    // A variant that does not use the mix passes -1 here, not 0.
    f.mde_use = v.usesMix ? 1 : -1;
    f.dateFields = {QStringLiteral("tdate"), QStringLiteral("cdate"), QStringLiteral("jdate")};
    f.datesFromNumber = v.numberStep;
    f.lotFromNumber = v.numberStep;
    f.errorGuard = v.errorGuard;
    f.quickPrint = v.quickPrint;
    f.newCaption = v.newCaption;
    // The four column widths add up to 385, which fits the 440 wide grid the constructor gives
    // this variant.
    if (v.ownList) {
        f.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 90},
                         {QStringLiteral("시험일자"), QStringLiteral("tdate"), 70},
                         {QStringLiteral("규격명"), QStringLiteral("type"), 90},
                         {QStringLiteral("납품처"), QStringLiteral("nap"), 135}};
        f.gridFont = QStringLiteral("맑은 고딕");
        f.highlightRow = true;
        // The older form opens level with the work area's top, not below the ribbon's gap.
        f.topOffset = 0;
    }
    return f;
}

// The material blocks: prefix, heading, columns and the rows between the kind rows and 기타.
struct Block {
    const char *className, *heading, *prefix;
    int materials;
};

// Gives the five identity rows the material blocks share, with stems made from the prefix. With
// either flag a row also carries the third material's field: for "s_" the first row has stem s_jep
// and extra field s_jep3. If both flags are set, the extra field is hidden.
QList<documents::MaterialRow> namedRows(const QString &p, bool hiddenThird = false, bool visibleThird = false)
{
    QList<documents::MaterialRow> rows;
    const std::pair<const char *, const char *> named[] = {
        {"제 품 명", "jep"}, {"종    류", "jon"}, {"제조국명", "na"}, {"도 시 명", "ci"}, {"생산공장명", "fac"}};
    for (const auto &[caption, stem] : named) {
        documents::MaterialRow r{QString::fromUtf8(caption), p + QString::fromLatin1(stem), {}};
        if (hiddenThird || visibleThird) {
            r.extraField = r.stem + u'3';
            r.extraHidden = hiddenThird;
        }
        rows << r;
    }
    return rows;
}

// The mask 9.99 matches the numeric width 4 with 2 decimals that baehapsuTableDef() gives these
// fields; change both together.
documents::MaterialRow numberRow(const char *caption, const QString &stem, bool hidden = false)
{
    return {QString::fromUtf8(caption), stem, QStringLiteral("9.99"), hidden};
}

// Takes the row by value, so a row built in place can be extended and returned. The extra field is
// the stem with 3 added: s_jm gives s_jm3.
documents::MaterialRow thirdAgain(documents::MaterialRow row, bool hidden = false)
{
    row.extraField = row.stem + u'3';
    row.extraHidden = hidden;
    return row;
}

// The first text of each block is the page class name that buildPages() asks for, and the last
// number is how many materials it has. Stems and counts have to agree with baehapsuTableDef(),
// which creates the numbered fields: three for sand, gravel and mineral admixtures, five for
// chemical ones.
QList<documents::MaterialBlock> materialBlocks()
{
    using documents::MaterialRow;
    // Sands: a fourth column carries s_fm4 and the third sand's fields again.
    QList<MaterialRow> sand = namedRows(QStringLiteral("s_"), false, true);
    // Not passed through thirdAgain(), because the extra column here holds a field of its own,
    // s_fm4, and not s_fm3.
    MaterialRow fm = numberRow("조 립 율", QStringLiteral("s_fm"));
    fm.extraField = QStringLiteral("s_fm4");
    sand << fm << thirdAgain(numberRow("절    건", QStringLiteral("s_jm")))
         << thirdAgain(numberRow("표   건", QStringLiteral("s_pm")))
         << thirdAgain(MaterialRow{QStringLiteral("염화물량"), QStringLiteral("s_yum"), {}})
         << thirdAgain(MaterialRow{QStringLiteral("기   타"), QStringLiteral("s_bi"), {}});

    QList<MaterialRow> gravel = namedRows(QStringLiteral("g_"));
    gravel << numberRow("조   립", QStringLiteral("g_sil")) << numberRow("절   건", QStringLiteral("g_jm"))
           << numberRow("표   건", QStringLiteral("g_pm"))
           << MaterialRow{QStringLiteral("염화물량"), QStringLiteral("g_yum"), {}, true}
           << MaterialRow{QStringLiteral("기   타"), QStringLiteral("g_bi"), {}};

    // Mineral admixtures: a fourth column with f_mil4 and f_bi3 shown, the third's others hidden.
    QList<MaterialRow> mineral = namedRows(QStringLiteral("f_"), true);
    // As with the sands, this row's extra column is a separate field, f_mil4, so it is set by
    // hand.
    MaterialRow mil = numberRow("밀   도", QStringLiteral("f_mil"));
    mil.extraField = QStringLiteral("f_mil4");
    mineral << mil << MaterialRow{QStringLiteral("염 화 물 량"), QStringLiteral("f_yum"), {}, true, QStringLiteral("f_yum3"), true}
            << thirdAgain(MaterialRow{QStringLiteral("기   타"), QStringLiteral("f_bi"), {}});

    QList<MaterialRow> chemical = namedRows(QStringLiteral("a_"));
    chemical << numberRow("절   건", QStringLiteral("a_jm"), true) << numberRow("표   건", QStringLiteral("a_pm"), true)
             << MaterialRow{QStringLiteral("염 화 물 량"), QStringLiteral("a_yum"), {}, true}
             << MaterialRow{QStringLiteral("기   타"), QStringLiteral("a_bi"), {}};

    return {{QStringLiteral("배합잔골"), QStringLiteral("잔  골  재"), sand, 3},
            {QStringLiteral("배합골재"), QStringLiteral("굵은골재"), gravel, 3},
            {QStringLiteral("배합혼화"), QStringLiteral("혼  화  재"), mineral, 3},
            {QStringLiteral("배합ad"), QStringLiteral("혼  화  제"), chemical, 5}};
}

// A page of single entries of the report: rows of a caption, one or two boxes and a unit.
struct EntryBox {
    QString field;     // "" for a box the form fills (named `name`)
    QString name;
    // Setting a mask also takes the sign away from the box, so masked entries are unsigned.
    QString mask;
    // Left false, EntryPage turns a box with a field into a Plain one. It has no effect on a box
    // without a field.
    bool recompute = false;
    QString before;    // a word before the box ("최고", "±")
    // A hidden box is still created and bound. A row whose boxes are all hidden takes up no line
    // on the page.
    bool hidden = false;
};
struct EntryRow {
    QString caption;
    QList<EntryBox> boxes;
    QString unit;
};

// A lowest temperature above the highest is refused, naming the box.
QString temperatureProblem(const QWidget *page, bool lowest, const QString &typed)
{
    documents::TestForm *form = documents::hostForm(page);
    // Without a host form or a current row there is no other limit to compare with.
    if (!form || !form->table().onRow())
        return QString();
    const double value = text::leadingNumber(typed);
    const double other = form->table().number(lowest ? u"ON1" : u"ON2");
    // Zero on either side counts as not entered, so the two limits can be filled in in either
    // order.
    if (other == 0 || value == 0)
        return QString();
    if (lowest ? value > other : value < other)
        return lowest ? QStringLiteral("콘크리트 온도 최저는 최고보다 높을 수 없습니다.")
                      : QStringLiteral("콘크리트 온도 최고는 최저보다 낮을 수 없습니다.");
    return QString();
}

// The designated items are the recompute's figures from the mix; only while they are not
// printed ("지정사항인쇄안함" ticked) does the recompute leave them, and their boxes take typing.
bool isDesignatedItem(QStringView field)
{
    return field == u"sangwc1" || field == u"sangce" || field == u"sangce1";
}

// Called when a page is built and again at each click of the tick box, so both places give the
// boxes the same state. A widget that is not a line edit is left alone.
void designatedTyping(QWidget *box, bool ticked)
{
    auto *edit = qobject_cast<QLineEdit *>(box);
    if (!edit)
        return;
    edit->setReadOnly(!ticked);
    // While read-only, the box drops out of the Tab order but can still be clicked, for instance
    // to select its text.
    edit->setFocusPolicy(ticked ? Qt::StrongFocus : Qt::ClickFocus);
}

// Lays out a list of EntryRow from top to bottom and binds each box to the form that hosts the
// page. The rows are used only during construction; afterwards the boxes are reached through their
// names and bindings.
class EntryPage : public QWidget {
public:
    EntryPage(const QString &className, const QString &heading, const QList<EntryRow> &rows, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(className);
        if (!heading.isEmpty()) {
            // Each group title stands one letter a caption, down the left edge.
            int i = 0;
            for (const QString &part : heading.split(u'|')) {
                for (QChar letter : part) {
                    auto *l = new ui::StyledLabel(QString(letter), this);
                    l->setGeometry(4, 4 + i * 22, 20, 20);
                    l->setAlignment(Qt::AlignCenter);
                    ++i;
                }
                // Leaves one empty place between groups. For "호칭방법|지정사항" the first four letters
                // stand at y 4, 26, 48 and 70, and the second group starts at place 5, y 114.
                ++i;
            }
        }
        // A page with a heading moves its rows right to clear the letter column, which ends at x
        // 24.
        const int x0 = heading.isEmpty() ? 4 : 30;
        int line = 0;
        for (const EntryRow &row : rows) {
            const bool shown = std::any_of(row.boxes.begin(), row.boxes.end(), [](const EntryBox &b) { return !b.hidden; });
            const int y = 4 + line * 25;
            auto *caption = new ui::StyledLabel(row.caption, this);
            caption->setGeometry(x0, y, 270, 22);
            caption->setVisible(shown);
            int x = x0 + 274;
            for (const EntryBox &b : row.boxes) {
                if (!b.before.isEmpty()) {
                    auto *word = new QLabel(b.before, this);
                    word->setGeometry(x, y, 30, 22);
                    word->setVisible(!b.hidden);
                    x += 32;
                }
                // A box without a field is a result box, which compute() fills by name; one with a
                // field edits the report's row.
                BoxBinding binding = b.field.isEmpty() ? BoxBinding::result(QString()) : BoxBinding::input(b.field);
                if (!b.field.isEmpty() && !b.recompute)
                    binding.kind = documents::BoxKind::Plain;
                // The name falls back to the field. designatedTicked() recognises the designated
                // items by object name, so those boxes must not be given another name.
                binding.named(b.name.isEmpty() ? b.field : b.name);
                if (!b.mask.isEmpty())
                    binding.withMask(b.mask).withoutSign();
                // A designated item of 0 (no mix, or cleared by the tick) is no figure: the
                // box shows it blank, as the report leaves it.
                if (isDesignatedItem(b.field))
                    binding.blankWhenZero();
                if (b.field == u"ON1" || b.field == u"ON2") {
                    // Copied into the closure below, since the check runs long after this loop has
                    // ended.
                    const bool lowest = b.field == u"ON2";
                    binding.checkedBy([this, lowest](const QString &typed) { return temperatureProblem(this, lowest, typed); });
                }
                // The binding has to be complete before this call, as it is a local of this pass
                // of the loop.
                QWidget *box = documents::bindOnHost(this, binding);
                // A page may be built before 지정사항 is declared, so find() is tested first.
                // Undeclared or not 1 leaves the box read-only.
                if (isDesignatedItem(b.field))
                    designatedTyping(box, pv().find(QStringLiteral("지정사항")) && pv().find(QStringLiteral("지정사항"))->integer() == 1);
                // The word before a second box of a row tells it from the first ("최고", "최저"); a
                // "±" before a box makes it the row's tolerance.
                if (!b.before.isEmpty())
                    ui::setVisibleName(box, row.caption.simplified() + u' ' +
                                                (b.before == u"±" ? QStringLiteral("허용차") : b.before));
                box->setGeometry(x, y, row.boxes.size() > 1 ? 90 : 220, 22);
                box->setVisible(!b.hidden);
                // Two boxes of 90 share a row where a single one takes 220. On 배합1 the temperature
                // row starts at x 304: word, box at 336, second word at 430, box at 462, unit at
                // 556.
                x += (row.boxes.size() > 1 ? 90 : 220) + 4;
            }
            if (!row.unit.isEmpty()) {
                auto *unit = new QLabel(row.unit, this);
                unit->setGeometry(x, y, 60, 22);
                unit->setVisible(shown);
            }
            if (shown)
                ++line;
        }
    }
};

// Rows of page 배합0, none of which asks for a recompute. Masks follow the table definition: yum is
// numeric 5,2 and takes 99.99, hsusu is numeric 2 and takes 99.
QList<EntryRow> projectRows()
{
    return {
        {QStringLiteral("공 사 명 칭"), {{QStringLiteral("gmc")}}, {}},
        {QStringLiteral("소   재   지"), {{QStringLiteral("juso")}}, {}},
        {QStringLiteral("본배합의적용기간"), {{QStringLiteral("Ydate")}}, {}},
        {QStringLiteral("납품 예정시간"), {{QStringLiteral("nDATE"), {}, {}, false, {}, true}}, {}},
        {QStringLiteral("콘크리트 염화물 함유량"), {{QStringLiteral("yum"), {}, QStringLiteral("99.99")}}, QStringLiteral("kg/m³")},
        {QStringLiteral("사  용  수   종   류"), {{QStringLiteral("h2o")}}, {}},
        {QStringLiteral("사  용  수   p H"), {{QStringLiteral("ph")}}, {}},
        {QStringLiteral("콘크리트 타설부위"), {{QStringLiteral("cont")}}, {}},
        {QStringLiteral("회수수사용비율"), {{QStringLiteral("hsusu"), {}, QStringLiteral("99")}}, QStringLiteral("%")},
    };
}

// Rows of page 배합1. The four boxes without a field show figures of the mix, and their names have
// to stay the ones compute() writes under pageValues. The mask 99.9 matches the numeric 4,1
// fields.
QList<EntryRow> designationRows()
{
    const QString r1 = QStringLiteral("99.9");
    return {
        {QStringLiteral("콘크리트 종류에 의한구분"), {{QStringLiteral("gj"), {}, {}, true}}, {}},
        {QStringLiteral("굵은골재 최대치수에 의한 구분"), {{{}, QStringLiteral("골재치수")}}, QStringLiteral("mm")},
        {QStringLiteral("호 칭 강 도"), {{{}, QStringLiteral("호칭강도")}}, {}},
        {QStringLiteral("슬럼프 또는 슬럼프 플로우"), {{{}, QStringLiteral("슬럼프")}}, QStringLiteral("mm")},
        {QStringLiteral("단위용적질량"), {{{}, QStringLiteral("단위용적질량")}}, QStringLiteral("kg/m³")},
        {QStringLiteral("콘크리트 온도"),
         {{QStringLiteral("ON1"), {}, r1, true, QStringLiteral("최고")}, {QStringLiteral("ON2"), {}, r1, false, QStringLiteral("최저")}},
         QStringLiteral("℃")},
        {QStringLiteral("물-시멘트비 상한값"), {{QStringLiteral("wc1"), {}, {}, true}}, QStringLiteral("%")},
        {QStringLiteral("물-결합재비의 상한값"), {{QStringLiteral("sangwc1"), {}, {}, true}}, QStringLiteral("%")},
        {QStringLiteral("유동화 베이스 콘크리트의 슬럼프 증대량"), {{QStringLiteral("splus"), {}, {}, true}}, QStringLiteral("mm")},
        {QStringLiteral("공  기  량"),
         {{QStringLiteral("pyair"), {}, r1}, {QStringLiteral("PYAIR1"), {}, r1, false, QStringLiteral("±")}},
         QStringLiteral("%")},
        {QStringLiteral("호칭강도를 보증하는 재령"), {{QStringLiteral("jday"), {}, {}, true}}, {}},
        {QStringLiteral("단위 시멘트량의 하한값 또는 상한값"), {{QStringLiteral("sangce"), {}, {}, true}}, QStringLiteral("kg/m³")},
        {QStringLiteral("단위 결합재량의 하한값 또는 상한값"), {{QStringLiteral("sangce1"), {}, {}, true}}, QStringLiteral("kg/m³")},
    };
}

}  // namespace

// Starts from the default variant and changes what differs, so a flag added later keeps its
// default here until it is set. Without the shipment grid the constructor builds the 송장입력 list
// instead, and showEvent() reads no orders.
MixReportVariant MixReportVariant::older()
{
    MixReportVariant v;
    v.quickPrint = false;
    v.shipmentGrid = false;
    v.issueDateBound = false;
    v.fourthAdmixture = false;
    v.remarkRecomputes = false;
    v.numberStep = false;
    v.seriesShown = false;
    v.fillUnitMass = false;
    v.pageValues = false;
    v.errorGuard = false;
    v.usesMix = false;
    v.ownList = true;
    v.newCaption = QStringLiteral("추가");
    v.testDateCaption = QStringLiteral("작성일자");
    v.issueDateCaption = QStringLiteral("발급일자");
    return v;
}

// The one definition of the report's fields, which openAuxiliaryTables() uses to ensure the table.
// The entry rows, the material stems and setField() calls refer to these names as plain text, so
// renaming a field means changing them as well.
store::TableDef baehapsuTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),          FieldDef::date("cdate"),
                      FieldDef::date("jdate"),           FieldDef::character("tno", 20),    FieldDef::date("bdate"),
                      FieldDef::character("msx", 3),     FieldDef::numeric("sno", 4),       FieldDef::character("type", 20),
                      FieldDef::character("nap_code", 4), FieldDef::character("nap", 40),   FieldDef::character("hjang", 40),
                      FieldDef::character("m_code", 3),  FieldDef::character("man", 20),    FieldDef::character("h_code", 3),
                      FieldDef::character("hman", 20),   FieldDef::character("bigo", 60)};
    // compute() derives these and the ratios below from the mix. The masses keep one decimal, the
    // ratios two.
    for (const char *name : {"uwet", "sangce", "sangce1"})
        f << FieldDef::numeric(name, 7, 1);
    for (const char *name : {"sangwc", "sangwc_1", "sangwc1", "sangwc_2"})
        f << FieldDef::numeric(name, 6, 2);
    // Page 배합0.
    f << FieldDef::character("gmc", 60) << FieldDef::character("juso", 60) << FieldDef::character("Ydate", 40)
      << FieldDef::character("nDATE", 20) << FieldDef::numeric("yum", 5, 2) << FieldDef::character("h2o", 20)
      << FieldDef::character("ph", 10) << FieldDef::character("cont", 40) << FieldDef::numeric("hsusu", 2);
    // Page 배합1.
    f << FieldDef::character("gj", 30) << FieldDef::numeric("ON1", 4, 1) << FieldDef::numeric("ON2", 4, 1)
      << FieldDef::character("wc1", 10) << FieldDef::character("splus", 10) << FieldDef::numeric("pyair", 4, 1)
      << FieldDef::numeric("PYAIR1", 4, 1) << FieldDef::character("jday", 10);
    // The material blocks: texts, and numbers entered with 9.99.
    const auto texts = [&](const QString &prefix, const QStringList &stems, int materials) {
        for (const QString &stem : stems)
            for (int m = 1; m <= materials; ++m)
                f << FieldDef::character(prefix + stem + n(m), 30);
    };
    const auto numbers = [&](const QString &prefix, const QStringList &stems, int materials) {
        for (const QString &stem : stems)
            for (int m = 1; m <= materials; ++m)
                f << FieldDef::numeric(prefix + stem + n(m), 4, 2);
    };
    const QStringList named{QStringLiteral("jep"), QStringLiteral("jon"), QStringLiteral("na"), QStringLiteral("ci"),
                            QStringLiteral("fac")};
    texts(QStringLiteral("c_"), named + QStringList{QStringLiteral("big"), QStringLiteral("yum")}, 3);
    numbers(QStringLiteral("c_"), {QStringLiteral("mil")}, 3);
    texts(QStringLiteral("s_"), named + QStringList{QStringLiteral("yum"), QStringLiteral("bi")}, 3);
    numbers(QStringLiteral("s_"), {QStringLiteral("fm"), QStringLiteral("jm"), QStringLiteral("pm")}, 3);
    // A single field beyond the three per stem, bound as the extra column of the sand block.
    f << FieldDef::numeric("s_fm4", 4, 2);
    texts(QStringLiteral("g_"), named + QStringList{QStringLiteral("yum"), QStringLiteral("bi")}, 3);
    numbers(QStringLiteral("g_"), {QStringLiteral("sil"), QStringLiteral("jm"), QStringLiteral("pm")}, 3);
    texts(QStringLiteral("f_"), named + QStringList{QStringLiteral("yum"), QStringLiteral("bi")}, 3);
    numbers(QStringLiteral("f_"), {QStringLiteral("mil")}, 3);
    // The mineral admixtures' counterpart of s_fm4, bound as the extra column of their density
    // row.
    f << FieldDef::numeric("f_mil4", 4, 2);
    // Five materials here, matching the 5 given to the 배합ad block.
    texts(QStringLiteral("a_"), named + QStringList{QStringLiteral("yum"), QStringLiteral("bi")}, 5);
    numbers(QStringLiteral("a_"), {QStringLiteral("jm"), QStringLiteral("pm")}, 5);
    return store::TableDef(QStringLiteral("BAEHAPSU"), f);
}

MixReportForm::MixReportForm(store::Session &session, QWidget *parent)
    : MixReportForm(MixReportVariant::live(), session, parent)
{
}

// The base class is built from the spec first and supplies the body, the list and the buttons,
// which this constructor then places. Positions are fixed, so a control that is moved or resized
// has to be checked against its neighbours.
MixReportForm::MixReportForm(const MixReportVariant &variant, store::Session &session, QWidget *parent)
    : TestForm(reportSpec(variant), session, parent), variant_(variant)
{
    resize(1440, 852);
    QWidget *b = body();
    const auto caption = [&](const QString &text, int x, int y, int w = 70) {
        ui::caption(text, QRect(x, y, w, 24), b, Qt::AlignLeft | Qt::AlignVCenter, false);
    };
    if (variant_.ownList) {
        caption(QStringLiteral("서류 현황"), 8, 8, 120);
        grid()->setGeometry(8, 36, 440, 620);
    } else {
        // Ends at y 348, which leaves room for the shipment date at 356 and the shipment grid at
        // 388.
        grid()->setGeometry(8, 8, 440, 340);
    }

    if (variant_.shipmentGrid) {
        caption(QStringLiteral("출하일자"), 8, 356);
        (new documents::DateField(documents::DateClass::출하일자, *this))->setGeometry(82, 356, 120, 24);
        auto *input = new ui::StyledButton(QStringLiteral("현장명입력"), b);
        input->setObjectName(QStringLiteral("현장명입력"));
        // In a dialog, Enter presses an auto-default button; this one should run only when it is
        // chosen itself.
        input->setAutoDefault(false);
        input->setGeometry(210, 354, 100, 28);
        connect(input, &QPushButton::clicked, this, [this] { 현장명입력(); });
        auto *shipments = new documents::PlantGrid(QStringLiteral("_grid1"), b);
        shipments->setGeometry(8, 388, 440, 270);
        // Sets up the columns only. The orders are read in showEvent().
        shipments->showRows(documents::shipmentColumns(), {}, -1);
        // Grid rows count from 0 and records from 1, so row 0 goes to record 1. The record number
        // is kept in 현레코드위치4 before the row is marked.
        shipments->rowChosen = [shipments](int row) {
            documents::t1_chul().go(row + 1);
            pv().현레코드위치4 = double(documents::t1_chul().recno());
            shipments->rows()->setMarked(row);
        };
    } else {
        // A list with one entry that works like a button, standing at index -1 so that nothing
        // appears selected.
        auto *list = new QComboBox(b);
        list->setObjectName(QStringLiteral("송장입력"));
        list->addItem(QStringLiteral("송  장 입력"));
        list->setCurrentIndex(-1);
        list->setGeometry(8, 666, 160, 24);
        // activated is sent for a user's choice only, so setting the index back to -1 does not
        // start 송장입력() again.
        connect(list, &QComboBox::activated, this, [this, list] {
            송장입력();
            list->setCurrentIndex(-1);
        });
    }

    caption(QStringLiteral("서류번호"), kLeft, 8);
    bind(BoxBinding::documentNumber())->setGeometry(kLeft + 74, 8, 120, 24);
    caption(QStringLiteral("규  격  명"), kLeft, 36);
    mix_ = new documents::MixSelector(*this);
    mix_->setGeometry(kLeft + 74, 36, 420, 24);
    caption(QStringLiteral("현  장  명"), kLeft, 64);
    (new documents::HeaderPicker(documents::PickerClass::현장명1, *this))->setGeometry(kLeft + 74, 64, 420, 52);
    const int x2 = kLeft + 520;
    caption(variant_.testDateCaption, x2, 8);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x2 + 74, 8, 120, 24);
    // A variant that does not bind the issue date hands the field "*" in place of bdate.
    caption(variant_.issueDateCaption, x2, 36);
    (new documents::DateField(documents::DateClass::발급일자, *this,
                              variant_.issueDateBound ? QStringLiteral("bdate") : QStringLiteral("*")))
        ->setGeometry(x2 + 74, 36, 120, 24);
    caption(QStringLiteral("시 험 자"), x2, 64);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(x2 + 74, 64, 290, 24);
    caption(QStringLiteral("확 인 자"), x2, 92);
    (new documents::HeaderPicker(documents::PickerClass::확인자, *this))->setGeometry(x2 + 74, 92, 290, 24);

    caption(QStringLiteral("비    고"), kLeft, 124);
    BoxBinding remark = BoxBinding::input(QStringLiteral("bigo")).named(QStringLiteral("비고"));
    if (!variant_.remarkRecomputes)
        remark.kind = documents::BoxKind::Plain;
    bind(remark)->setGeometry(kLeft + 74, 124, 600, 24);
    tick_ = new QCheckBox(QStringLiteral("지정사항인쇄안함"), b);
    tick_->setObjectName(QStringLiteral("지정사항인쇄안함"));
    tick_->setGeometry(kLeft + 700, 124, 160, 24);
    // clicked, unlike toggled, is not sent when code changes the tick, so the designated items are
    // cleared only by the user's own click.
    connect(tick_, &QCheckBox::clicked, this, [this](bool on) { designatedTicked(on); });

    caption(QStringLiteral("설계조건및 사용재료량입력"), kLeft, 156, 300);
    int col = 0;
    for (const Quantity &q : kQuantities) {
        if (!variant_.fourthAdmixture && QLatin1String(q.caption) == QLatin1String("A4"))
            continue;
        // col advances only for boxes that are made, so leaving out A4 leaves no gap. With all
        // sixteen, the last box starts at 460 + 15 * 58 = 1330 and ends at 1386, inside the width
        // of 1440.
        const int x = kLeft + col++ * 58;
        ui::caption(QString::fromLatin1(q.caption), QRect(x, 182, 56, 22), b, Qt::AlignCenter, false);
        // Bound to no field: compute() finds these boxes by caption and writes them.
        BoxBinding box = BoxBinding::result(QString()).named(QString::fromLatin1(q.caption)).withDecimals(q.decimals);
        bind(box)->setGeometry(x, 206, 56, 24);
    }

    buildPages();
    // The save of the report shows its own state; a unit mass the mix table's lock refused
    // is still waiting.
    connect(this, &TestForm::refreshed, this, [this] {
        // Looked up at each refresh and skipped when there is no such label. mixWaiting_ holds the
        // outcome of the latest compute().
        if (auto *notice = findChild<QLabel *>(QStringLiteral("저장대기")); notice && mixWaiting_)
            notice->show();
    });

    // Moves the base form's buttons to one line below the tabs, keeping their x. A name with no
    // widget in this variant is skipped.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), 776);
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, 750);
}

// Creates the seven tabs in a fixed order from the page registry. The names here have to equal
// those used at registration.
void MixReportForm::buildPages()
{
    auto *tabs = new QTabWidget(body());
    tabs->setObjectName(QStringLiteral("배합탭"));
    const std::pair<const char *, const char *> pages[] = {
        {"A:공사", "배합0"}, {"B:배합", "배합1"}, {"C:시멘", "배합시멘"}, {"D:모래", "배합잔골"},
        {"E:골재", "배합골재"}, {"F:혼화", "배합혼화"}, {"G:AD", "배합ad"},
    };
    for (const auto &[caption, pageClass] : pages) {
        const QString name = QString::fromUtf8(pageClass);
        QWidget *p = ui::RibbonPageRegistry::has(name) ? ui::RibbonPageRegistry::create(name, tabs) : nullptr;
        // A class that is not registered gets an empty page with the same name, so the other tabs
        // keep their places.
        if (!p) {
            p = new QWidget(tabs);
            p->setObjectName(name);
        }
        // The ampersand makes the first letter the tab's shortcut: "A:공사" opens with Alt+A.
        tabs->addTab(p, u'&' + QString::fromUtf8(caption));
    }
    tabs->setCurrentIndex(0);
    // The pages end above the quick-print rows beside the buttons.
    tabs->setGeometry(kLeft, 240, 970, 474);
}

void MixReportForm::declareReportVariables()
{
    for (const QString &name : reportNames())
        declareReportVariable(name);
    // Set after the declarations, because 지정사항 is among them. Starting at 0, the first recompute
    // derives the designated items.
    pv().var(QStringLiteral("지정사항")) = 0;
}

void MixReportForm::openAuxiliaryTables()
{
    // Without an open database there is nothing to create the table in, and the step is passed
    // over.
    if (store::Database *db = session().database(spec().database))
        documents::FramedTestForm::ensureTable(*db, baehapsuTableDef());
}

void MixReportForm::showEvent(QShowEvent *event)
{
    documents::TestForm::showEvent(event);
    // Qt sends a show event each time the window appears again, so the flag limits the reading
    // below to the first one.
    if (listsRead_ || !variant_.shipmentGrid)
        return;
    // The day's orders: read when the form opens and whenever 출하일자1 takes the focus.
    listsRead_ = true;
    documents::출하현황(this, session());
    documents::watchShipmentDate(this, session());
    // Reading the orders works on other tables, so the work slot is made current again.
    session().select(documents::kWorkSlot);
}

// The order matters: the mix is looked up first, its figures go to the variables, the unit mass is
// settled, then the boxes are filled, and the designated items come last because they need the
// final unit mass.
void MixReportForm::compute()
{
    auto &g = pv();
    store::Cursor &c = table();
    // The trimmed code and the serial number go into pv() and together form the key for the mix
    // lookup below.
    g.mmsx = c.text(u"msx").trimmed();
    g.ssno = c.number(u"sno");
    if (variant_.seriesShown)
        mix_->refresh();

    const bool found = documents::findSpecifiedMix(session(), g.mmsx.text(), g.ssno.number());
    store::Cursor &m = documents::specifiedMixes(session());
    // Gives 0 for every column when no mix was found, so the figures of the previous document do
    // not stay on screen or in the report.
    const auto col = [&](const char *name) { return found ? m.number(QString::fromLatin1(name)) : 0.0; };
    // A document without a mix code has nothing to miss; a missing mix is told once for its
    // document, not at every recompute.
    const QString key = QStringList{c.text(u"docuno").trimmed(), g.mmsx.text(), QString::number(g.ssno.number())}.join(u'|');
    if (!found && g.ssno.number() != 0 && key != toldMissing_) {
        // Noted before the message opens, so a recompute that runs while it is up stays quiet.
        // Only the latest key is kept: returning to a document after another missing mix tells it
        // again.
        toldMissing_ = key;
        documents::documentPrompter().inform(this, QString(), QStringLiteral("해당 배합자료가 없습니다!"));
    }

    mixreport::MixQuantities q;
    // The position in each list decides the variable number: g25 becomes SIG1 and g13 SIG4. sand4
    // and water3 take part in the calculations below but go to no report variable.
    q.gravel = {col("g25"), col("g40"), col("g19"), col("g13")};
    q.sand = {col("sand"), col("sand2"), col("sand3"), col("sand4")};
    q.binder = {col("cement"), col("cement2"), col("cement3"), col("cement4"), col("cement5")};
    q.water = {col("water"), col("water2"), col("water3")};
    g.var(QStringLiteral("WWC")) = col("wc");
    g.var(QStringLiteral("SSA")) = col("sa");
    for (int i = 0; i < 4; ++i)
        g.var(QStringLiteral("SIG") + n(i + 1)) = q.gravel[size_t(i)];
    for (int i = 0; i < 3; ++i)
        g.var(QStringLiteral("SIS") + n(i + 1)) = q.sand[size_t(i)];
    for (int i = 0; i < 5; ++i)
        g.var(QStringLiteral("SIC") + n(i + 1)) = q.binder[size_t(i)];
    g.var(QStringLiteral("SIW1")) = q.water[0];
    g.var(QStringLiteral("SIW2")) = q.water[1];
    g.var(QStringLiteral("SIAD1")) = col("adm");
    // The first column, adm, has no number, so the rest are shifted by one: adm1 goes to SIAD2 and
    // adm9 to SIAD10.
    for (int k = 1; k <= 9; ++k)
        g.var(QStringLiteral("SIAD") + n(k + 1)) = col(QStringLiteral("adm%1").arg(k).toLatin1().constData());

    const mixreport::UnitMass unit = mixreport::unitMass(col("utw"), q);
    // The stored unit mass stands unless unitMass() asks for a fill, a mix was found and the
    // variant allows it. In that case the computed sum is also written to the mix table, not to
    // the report's row.
    double uutw = col("utw");
    if (found && unit.fill && variant_.fillUnitMass) {
        uutw = unit.uutw;
        m.setValue(u"utw", uutw);
    }
    // A sum a refused lock left waiting goes with the next recompute.
    mixWaiting_ = found && m.hasPending() && commitMixTable(m, this) == CommitOutcome::Waiting;
    // Takes the value settled above, so the report shows the computed sum even while its save is
    // still waiting.
    g.var(QStringLiteral("UUTW")) = uutw;

    for (const Quantity &qty : kQuantities) {
        // The same exclusion as in the constructor, as this variant has no A4 box to write to.
        if (!variant_.fourthAdmixture && QLatin1String(qty.caption) == QLatin1String("A4"))
            continue;
        showNumber(QString::fromLatin1(qty.caption), *qty.column ? col(qty.column) : 0.0);
    }
    // Fills the boxes without a field on page 배합1. With no mix the aggregate size is blank, while
    // the numbers are given as 0.
    if (variant_.pageValues) {
        showText(QStringLiteral("골재치수"), found ? m.text(u"gmax").trimmed() : QString());
        showNumber(QStringLiteral("호칭강도"), col("hcgd"));
        showNumber(QStringLiteral("슬럼프"), col("slmp"));
        showNumber(QStringLiteral("단위용적질량"), uutw);
    }
    // The mix lookup works on another table, so the work slot is made current before setField()
    // writes the report's row.
    session().select(documents::kWorkSlot);

    // With the items not printed, the row keeps what was typed, or the zeros designatedTicked()
    // put there.
    if (g.var(QStringLiteral("지정사항")).integer() == 1)
        return;
    const mixreport::DesignatedItems d = mixreport::designatedItems(q, uutw);
    setField(u"uwet", d.uwet);
    setField(u"sangwc", d.sangwc);
    // This item and sangwc_2 are optional results. When the calculation gives none, the field
    // keeps the value it has.
    if (d.sangwc_1)
        setField(u"sangwc_1", *d.sangwc_1);
    setField(u"sangwc1", d.sangwc1);
    if (d.sangwc_2)
        setField(u"sangwc_2", *d.sangwc_2);
    setField(u"sangce", d.sangce);
    setField(u"sangce1", d.sangce1);
}

void MixReportForm::clearResults()
{
    clearShownResults();
    // 지정사항 is the tick's state, not a result: cleared with the results (the first recompute
    // of an empty table) it would match neither 0 nor 1, and the print would leave out the
    // designated items of every report after it.
    pv().var(QStringLiteral("지정사항")) = tick_ && tick_->isChecked() ? 1 : 0;
}

// Clears the items, records the state, then switches the boxes between typing and read-only. The
// variable has to be set before the closing refresh, because compute() decides by it whether to
// derive the items again; after unticking, it fills them from the mix.
void MixReportForm::designatedTicked(bool ticked)
{
    store::Cursor &c = table();
    // Without a current row there is nothing to clear. Of the five fields, uwet and sangwc have no
    // box on the pages; the other three show blank at 0.
    if (ticked && c.onRow())
        for (const char *field : {"uwet", "sangwc", "sangce", "sangwc1", "sangce1"})
            setField(QString::fromLatin1(field), 0.0);
    pv().var(QStringLiteral("지정사항")) = ticked ? 1 : 0;
    // The search goes through all nested widgets, so it reaches the boxes inside the tab pages.
    for (QLineEdit *box : findChildren<QLineEdit *>())
        if (isDesignatedItem(box->objectName()))
            designatedTyping(box, ticked);
    화면계산표시();
}

// Handles the button beside the shipment date. It does nothing unless pv() holds a current form,
// and gives the focus to the document list when done.
void MixReportForm::현장명입력()
{
    if (!pv().form_name.object())
        return;
    session().select(documents::kWorkSlot);
    documents::data_입력1(session());
    if (grid())
        grid()->setFocus();
}

// Runs the input first, then brings the form up to date with it: the customer picker, the mix
// selector, the current record, the list and the shown figures, in that order.
void MixReportForm::송장입력()
{
    documents::data_입력(session(), 0, {}, QDir::currentPath());
    session().select(documents::kWorkSlot);
    documents::refreshCustomerPicker(this, QStringLiteral("현장명1"));
    mix_->lookUpCode();
    store::Cursor &c = table();
    // An empty table has no last record; the remembered position and document number then stay as
    // they were.
    if (c.last()) {
        pv().현레코드위치 = double(c.recno());
        pv().ddocuno = c.text(u"docuno").trimmed();
    }
    initGrid();
    화면계산표시();
}

// Registers six page classes: four material blocks and the two entry pages. The rows are put
// together when a page is created, so each form gets widgets of its own.
void registerMixReportPages()
{
    for (const documents::MaterialBlock &block : materialBlocks())
        documents::registerMaterialBlock(block);
    ui::RibbonPageRegistry::registerClass(QStringLiteral("배합0"), [](QWidget *parent) -> QWidget * {
        return new EntryPage(QStringLiteral("배합0"), {}, projectRows(), parent);
    });
    // The bar in the heading separates two groups, which EntryPage writes letter by letter down
    // the left edge.
    ui::RibbonPageRegistry::registerClass(QStringLiteral("배합1"), [](QWidget *parent) -> QWidget * {
        return new EntryPage(QStringLiteral("배합1"), QStringLiteral("호칭방법|지정사항"), designationRows(), parent);
    });
}

// Pages go first, so they are in the registry before either form can be opened. The first name
// uses the constructor without a variant, the live one; the second passes older() to the same
// class.
void registerMixReportForms()
{
    registerMixReportPages();
    documents::registerTestForm<MixReportForm>(QStringLiteral("baehapsu"));
    documents::registerTestForm<MixReportForm>(QStringLiteral("baehapsu_or"), MixReportVariant::older());
}

}  // namespace vmz::mix
