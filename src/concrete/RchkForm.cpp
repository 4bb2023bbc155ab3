/*
 * Judges product inspection rows of RCHK, on the form and on a copy made for print.
 * inspectionRowOf reads a cursor into a plain InspectionRow, inspectProductRow judges it, and
 * storeJudgement writes the derived fields through a setter the caller supplies; compute() and
 * judgeRchkPrintRow share this path, so screen and print follow the same rules. Chart, unit-weight
 * and specimen-register imports fill the fields through setField, and the chart and register ones
 * end with finishImport. Label names, field names and box names tie the layout to compute() and
 * must be changed together. Code that has worked with other slots selects kWorkSlot again before
 * going on with the document.
 */
#include "concrete/RchkForm.h"

#include "concrete/CunitForm.h"
#include "concrete/chart_rows.h"
#include "concrete/form_parts.h"
#include "concrete/log_check_parts.h"
#include "concrete/inspection_imports.h"
#include "concrete/product_check_calc.h"
#include "documents/document_life.h"
#include "documents/HeaderPicker.h"
#include "documents/document_prompts.h"
#include "documents/list_data.h"
#include "shell/tables/start_tables.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "shell/pub_var.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = kFittingButtonRow;

documents::FormSpec rchkSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("rchk");
    spec.caption = QStringLiteral("제품검사성적");
    spec.title = QStringLiteral("제품검사 성적서");
    spec.검사종류 = 2;
    spec.prt_jong = 2;
    spec.mde_use = 0;
    spec.인쇄양식 = 3;
    // Several rows may stand under one document number; the 연속입력 button that buildReadings() moves
    // into the form makes further ones, as its caption tells the user.
    spec.multiRow = true;
    return spec;
}

QString numbered(const char *prefix, int n)
{
    // Used for field names and for box names such as 강도71, so the prefix is read as UTF-8. Here
    // ("s28", 2) gives s282, the second 28-day value; RCHK2 puts a set number before the value
    // number instead.
    return QString::fromUtf8(prefix) + QString::number(n);
}

InspectionRow inspectionRowOf(const store::Cursor &c)
{
    // Reads through a const cursor and needs no form, so it serves the work table and the print
    // copy alike. z1 is not read because the judgement returns it, and ondo is not read because
    // the temperature takes no part in the judgement.
    InspectionRow row;
    row.type = c.text(u"type");
    row.sl = c.number(u"sl");
    row.air = c.number(u"air");
    row.yum = c.number(u"yum");
    row.sh1 = c.number(u"sh1");
    row.z2 = c.number(u"z2");
    row.sh2 = c.number(u"sh2");
    row.z3 = c.number(u"z3");
    for (int i = 0; i < 3; ++i) {
        row.s7[i] = c.number(numbered("s7", i + 1));
        row.s28[i] = c.number(numbered("s28", i + 1));
    }
    return row;
}

// The fields a judged row stores, for `set` (the form's setField or the copy's setValue).
void storeJudgement(const store::Cursor &c, const InspectionResult &r,
                    const std::function<void(const QString &, const QVariant &)> &set)
{
    // The test dates count from tdate here, while the rchk2 log counts from cdate. Without a valid
    // tdate both are stored empty, so old dates do not stay behind. The two fields still read from
    // c, tdate and type, are not among those written, so it does no harm that set writes to the
    // same row.
    const QDate day = c.date(u"tdate");
    set(QStringLiteral("z1"), r.z1);
    set(QStringLiteral("av7"), r.av7);
    set(QStringLiteral("av28"), r.av28);
    set(QStringLiteral("g"), c.text(u"type").trimmed());
    set(QStringLiteral("date7"), day.isValid() ? day.addDays(7) : QDate());
    set(QStringLiteral("date28"), day.isValid() ? day.addDays(28) : QDate());
    set(QStringLiteral("pan"), r.pan);
}

// The register's columns as the pick window lists them, and the register field of each.
const QList<QPair<QString, QString>> &registerColumns()
{
    // The first name heads a column of the pick window, the second is the key in the fetched row.
    // cdate7 and cdate28 have no key because registerImport() works them out from the day.
    // Headings and values are both built by walking this list, so its order is the order on screen
    // and a new pair appears in both.
    static const QList<QPair<QString, QString>> columns = {
        {"llot", "lot"},     {"mmsx", "msx"},     {"ssno", "sno"},     {"ttype", "type"},   {"mman", "cman"},
        {"ccdate", "cdate"}, {"ccno", "cno"},     {"ttime", "time"},   {"slump", "slump"},  {"cair", "cair"},
        {"condo", "condo"},  {"yyum", "yum"},     {"cdate7", ""},      {"cdate28", ""},     {"str71", "str71"},
        {"str72", "str72"},  {"str73", "str73"},  {"str281", "str281"}, {"str282", "str282"}, {"str283", "str283"},
        {"saho", "saho"}};
    return columns;
}

}  // namespace

store::TableDef rchkTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::character("tno", 20),   FieldDef::date("tdate"),
                      FieldDef::date("cdate"),           FieldDef::character("lot", 20),   FieldDef::character("msx", 3),
                      FieldDef::numeric("sno", 4),       FieldDef::character("type", 20),  FieldDef::character("g", 20),
                      FieldDef::character("nap_code", 4), FieldDef::character("nap", 40),  FieldDef::character("hjang", 40),
                      FieldDef::character("m_code", 3),  FieldDef::character("man", 20),   FieldDef::character("h_code", 3),
                      FieldDef::character("hman", 20),   FieldDef::numeric("bp", 1),       FieldDef::character("cno", 10),
                      FieldDef::character("ctime", 4),   FieldDef::numeric("ondo", 4, 1),  FieldDef::numeric("sl", 5, 1),
                      FieldDef::numeric("air", 4, 1),    FieldDef::numeric("yum", 6, 3),   FieldDef::numeric("z1", 3),
                      FieldDef::numeric("sh1", 3),       FieldDef::numeric("z2", 4, 1),    FieldDef::numeric("sh2", 4, 1),
                      FieldDef::numeric("z3", 6, 3)};
    // The 7-day values keep one decimal, unlike the 28-day values below, which the chart import
    // fills with two.
    for (int i = 1; i <= 3; ++i)
        f << FieldDef::numeric(numbered("s7", i), 5, 1);
    // The slump and the 28-day strengths keep what the imports bring: a chart's slump mean
    // has one decimal, its strengths two.
    for (int i = 1; i <= 3; ++i)
        f << FieldDef::numeric(numbered("s28", i), 7, 2);
    // av7 and av28 are character fields like the verdict. Of the verdicts just the overall one,
    // pan, has a column in this list; those on slump, air, strength and chloride are shown by
    // compute() or set on the print row.
    f << FieldDef::character("av7", 5) << FieldDef::character("av28", 5) << FieldDef::date("date7")
      << FieldDef::date("date28") << FieldDef::character("pan", 10) << FieldDef::character("bigo", 60)
      << FieldDef::numeric("gumlot", 8, 1);
    return documents::testTable(QStringLiteral("RCHK"), f);
}

void ensureRchkTable(store::Database &database)
{
    database.ensureTable(rchkTableDef());
}

void judgeRchkPrintRow(store::Cursor &row)
{
    // The row is judged as a whole before the first value is written back, so the order of the
    // writes below does not affect the result.
    const InspectionResult r = inspectProductRow(inspectionRowOf(row));
    storeJudgement(row, r, [&row](const QString &field, const QVariant &value) { row.setValue(field, value); });
    // pan_sl, pan_air, pan_str, pan_yum and row_on are not in the field list of rchkTableDef().
    // The row passed in therefore has to be one that has these columns, not a plain row built from
    // that list.
    row.setValue(u"pan_sl", r.slump);
    row.setValue(u"pan_air", r.air);
    row.setValue(u"pan_str", r.strength);
    row.setValue(u"pan_yum", r.chloride);
    row.setValue(u"row_on", QStringLiteral("1"));
}

RchkForm::RchkForm(store::Session &session, QWidget *parent) : documents::TestForm(rchkSpec(), session, parent)
{
    buildHeader();
    buildReadings(8 + 7 * kLine + 8);
    placeBaseControls(*this, kButtonRow);
    placeShipmentPage(*this);
    recomputeAfterPrint(*this);
}

void RchkForm::buildHeader()
{
    QWidget *b = body();
    using C = HeaderControl;
    placeHeader(*this, [this](const BoxBinding &binding) { return bind(binding); },
                {{0, 0, "서 류 번 호", C::DocumentNumber},
                 {0, 1, "시 험 일 자", C::TestDate, nullptr, nullptr, 110},
                 {1, 0, "로 트 번 호", C::Plain, "tno", "로트번호", 180},
                 {1, 1, "출 하 일 자", C::ShipDate, nullptr, nullptr, 110},
                 {2, 0, "로 트 크 기", C::Plain, "lot", "로트크기", 180},
                 {3, 0, "규   격   명", C::Mix, nullptr, nullptr, 560},
                 {4, 0, "업   체   명", C::Customer, nullptr, nullptr, 320},
                 {5, 0, "시   험   자", C::Tester, nullptr, nullptr, 320},
                 {6, 0, "차 량 번 호", C::Plain, "cno", "Embossedfield5", 100}});
    // The time as four digits (hhmm): what does not fit is refused, not cut.
    label(QStringLiteral("시     간"), QRect(kHeaderRight, headerRowTop(6), 90, 24), b);
    bind(BoxBinding::plain(QStringLiteral("ctime"))
             .named(QStringLiteral("Embossedfield2"))
             .checkedBy(unsignedTextCheck(QStringLiteral("시간"), 4, 0)))
        ->setGeometry(kHeaderRight + 94, headerRowTop(6), 60, 24);
    // The confirmer has no caption of its own: beside the tester.
    (new documents::HeaderPicker(documents::PickerClass::확인자, *this))->setGeometry(kHeaderLeft + 430, headerRowTop(5), 320, 24);

    caption(QStringLiteral("BP"), QRect(kHeaderRight, headerRowTop(2), 90, 24), b);
    auto *bp = new QComboBox(b);
    bp->setObjectName(QStringLiteral("Combo4"));
    // The stored number is the item's data, not its position: the first entry has index 0 and
    // writes 1 into bp. Entries can be reordered as long as each keeps its data.
    bp->addItem(QStringLiteral("1호기"), 1);
    bp->addItem(QStringLiteral("2호기"), 2);
    bp->setGeometry(kHeaderRight + 94, headerRowTop(2), 110, 24);
    // The plant line is not shown from the row: a choice writes it, and the recompute saves it.
    connect(bp, &QComboBox::activated, this, [this, bp](int index) {
        // Without a current row there is nothing to write to, so the choice is dropped and no
        // recompute runs.
        if (!table().onRow())
            return;
        // Makes the document's slot the current one before the write and the recompute, since
        // another slot may have been selected last.
        session().select(documents::kWorkSlot);
        setField(u"bp", bp->itemData(index).toInt());
        화면계산표시();
    });
}

void RchkForm::buildReadings(int top)
{
    QWidget *b = body();
    const auto place = [](QWidget *w, int x, int y, int width) {
        w->setGeometry(x, y, width, 24);
        return w;
    };
    // A reading shows at its picture's decimals: the slump is kept as imported (a chart's
    // mean of three, 150.3) and shown whole.
    const auto input = [this](const char *field, const char *name, const char *mask) {
        const QString picture = QString::fromUtf8(mask);
        // Derives the decimals from the mask: "99.9" has 4 characters and its dot at index 2,
        // giving 4 - 2 - 1 = 1; "9.999" gives 3; "999" has no dot and gives 0. A changed mask thus
        // changes the display without a second setting.
        const qsizetype dot = picture.indexOf(u'.');
        return bind(BoxBinding::input(QString::fromUtf8(field))
                        .named(QString::fromUtf8(name))
                        .withMask(picture)
                        .withDecimals(dot < 0 ? 0 : int(picture.size() - dot - 1))
                        .withoutSign()
                        .blankWhenZero());  // not measured: blank, as the print leaves it
    };
    // A limit the row keeps: a number, none below 0.
    const auto limitBox = [this](const char *field, const char *name, const char *mask, const char *item) {
        // The tip is the caption without spaces plus a word chosen by the field's beginning: sh1
        // with "슬 럼 프" gives "슬럼프 허용차", while z3 gives "염화물량 기준". A tolerance field whose name
        // does not start with sh would be labelled as a nominal value.
        const QString what = QString::fromUtf8(item).remove(u' ') + (QString::fromUtf8(field).startsWith(u"sh") ? QStringLiteral(" 허용차") : QStringLiteral(" 기준"));
        return bind(BoxBinding::input(QString::fromUtf8(field))
                        .named(QString::fromUtf8(name))
                        .tip(what)
                        .withMask(QString::fromUtf8(mask))
                        .withoutSign()
                        .blankWhenZero()
                        .limitedBy(documents::LimitRule()));
    };
    const auto verdict = [this](const char *name, const QRect &at) {
        frameResult(bindLabel(QString::fromUtf8(name)), at, true);
    };
    const int x = kHeaderLeft, cx = kHeaderRight;

    // Readings with their verdicts, and the criteria block beside them.
    caption(QStringLiteral("콘 크 온 도"), QRect(x, top, 80, 24), b);
    // Built without the input helper because that one forbids a sign. The line has no verdict
    // label either, as the temperature is not judged.
    place(bind(BoxBinding::plain(QStringLiteral("ondo")).named(QStringLiteral("온도")).withMask(QStringLiteral("99.9")).blankWhenZero()), x + 84,
          top, 60);
    caption(QStringLiteral("℃"), QRect(x + 148, top, 40, 24), b);
    caption(QStringLiteral("판 정 기 준"), QRect(cx, top, 300, 24), b, Qt::AlignCenter);
    // One entry describes a reading and, to its right, its criterion. compute() finds the verdict
    // labels by these names and uses them unchecked, so a renamed label must be renamed there too.
    // The null tolerance of the chloride marks a limit with one side.
    const struct {
        const char *caption, *field, *name, *mask, *unit, *verdict, *limitCaption, *nominal, *nominalName, *nominalMask,
            *tolerance, *toleranceName, *limitUnit;
    } rows[] = {{"슬   럼   프", "sl", "슬럼", "999", "㎜", "Label15", "슬 럼 프", "z1", "슬럼프1", "999", "sh1", "슬럼프오차", "㎜이내"},
                {"공 기 량", "air", "공기량", "99.9", "%", "Label19", "공 기 량", "z2", "공기량1", "9.9", "sh2", "공기량오차", "%이내"},
                {"염 화 물 량", "yum", "염화물량", "9.999", "㎏/㎥", "Label22", "염 화 물 량", "z3", "Embossedfield1", "9.999",
                 nullptr, nullptr, "㎏/㎥이하"}};
    int y = top;
    for (const auto &r : rows) {
        // Moved on before drawing, so the first reading stands one line below the temperature,
        // which has taken the top line.
        y += kLine;
        caption(QString::fromUtf8(r.caption), QRect(x, y, 80, 24), b);
        place(input(r.field, r.name, r.mask), x + 84, y, 60);
        caption(QString::fromUtf8(r.unit), QRect(x + 148, y, 50, 24), b);
        verdict(r.verdict, QRect(x + 200, y, 70, 24));
        caption(QString::fromUtf8(r.limitCaption), QRect(cx, y, 80, 24), b);
        // The nominal slump is the specification's: shown, never typed.
        if (qstrcmp(r.nominal, "z1") == 0)
            place(bind(BoxBinding::result(QStringLiteral("z1")).named(QString::fromUtf8(r.nominalName)).blankWhenZero()),
                  cx + 84, y, 60);
        else
            place(limitBox(r.nominal, r.nominalName, r.nominalMask, r.limitCaption), cx + 84, y, 60);
        int ux = cx + 148;
        // With a tolerance, the ± sign and its box fill the space up to cx + 226 and the unit
        // moves to cx + 230; without one it stays at cx + 148. The tolerance takes the mask of the
        // nominal value, so both are typed with the same decimals.
        if (r.tolerance) {
            caption(QStringLiteral("±"), QRect(ux, y, 16, 24), b, Qt::AlignCenter);
            place(limitBox(r.tolerance, r.toleranceName, r.nominalMask, r.limitCaption), ux + 18, y, 60);
            ux += 82;
        }
        caption(QString::fromUtf8(r.limitUnit), QRect(ux, y, 80, 24), b);
    }

    // Strengths.
    y += kLine + 8;
    caption(QStringLiteral("압축강도"), QRect(x, y, 80, 24), b);
    caption(QStringLiteral("(MPa)"), QRect(x, y + kLine, 80, 24), b);
    const int sx = x + 130;
    for (int i = 0; i < 3; ++i)
        caption(QStringLiteral("X%1").arg(i + 1), QRect(sx + i * 70, y, 66, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("평균"), QRect(sx + 210, y, 66, 24), b, Qt::AlignCenter);
    // age 0 is the 7-day line and age 1 the 28-day line. Field and box names follow from it: on
    // the 28-day line, value 2 is s282 in the box 강도282. The boxes show one decimal even where the
    // 28-day column keeps two.
    for (int age = 0; age < 2; ++age) {
        const int ry = y + (age + 1) * kLine;
        caption(age == 0 ? QStringLiteral("7  일") : QStringLiteral("28 일"), QRect(x + 84, ry, 44, 24), b);
        for (int i = 1; i <= 3; ++i)
            place(bind(BoxBinding::input(numbered(age == 0 ? "s7" : "s28", i))
                           .named(numbered(age == 0 ? "강도7" : "강도28", i))
                           .withMask(QStringLiteral("999.9"))
                           .withDecimals(1)
                           .withoutSign()
                           .blankWhenZero()),
                  sx + (i - 1) * 70, ry, 66);
        // The two names are not built alike: the 7-day mean is 강도평균7, but the 28-day mean is plain
        // 강도평균, without a number.
        place(bind(BoxBinding::result(age == 0 ? QStringLiteral("av7") : QStringLiteral("av28"))
                       .named(age == 0 ? QStringLiteral("강도평균7") : QStringLiteral("강도평균"))),
              sx + 210, ry, 66);
    }
    // Stands on the 28-day line and shows the single strength verdict; the 7-day mean has no
    // verdict label on this form.
    verdict("Label13", QRect(sx + 280, y + 2 * kLine, 70, 24));
    // The test dates: a click on 시험7 puts the test date + 7 and + 28 days into both boxes, one
    // on 시험28 the sampling date + 7 and + 28 (the two differ after a date picker wrote tdate).
    const auto testDates = [this](const char16_t *from) {
        // The handler keeps the bare pointer and uses it at a later click. That holds because the
        // callers pass string literals, which live as long as the program; the data of a temporary
        // string would be gone by then.
        return [this, from] {
            putTestDates(*this, table().date(from), [this](QStringView field, const QVariant &value) { setField(field, value); });
        };
    };
    caption(QStringLiteral("7일강도 시험일"), QRect(cx + 110, y + kLine, 100, 24), b);
    // The recompute sets both from the test date: shown, never typed.
    place(bind(BoxBinding::result(QStringLiteral("date7")).named(QStringLiteral("시험7")).clicked(testDates(u"tdate"))),
          cx + 214, y + kLine, 100);
    caption(QStringLiteral("28일강도 시험일"), QRect(cx + 110, y + 2 * kLine, 100, 24), b);
    place(bind(BoxBinding::result(QStringLiteral("date28")).named(QStringLiteral("시험28")).clicked(testDates(u"cdate"))), cx + 214,
          y + 2 * kLine, 100);
    y += 3 * kLine + 4;
    caption(QStringLiteral("종 합 판 정"), QRect(x, y, 80, 24), b);
    verdict("Label23", QRect(x + 84, y, 100, 24));

    // The imports: tick boxes that act as buttons.
    y += kLine + 8;
    // Name, caption, chart tip and action of each import stand together, so a further import is
    // one more entry. The layout below allows two lines of three boxes, which leaves one place
    // free.
    const struct {
        const char *name, *caption;
        bool chartTip;
        std::function<void()> run;
    } checks[] = {{"Check8", "중간검사데이타에서 입력", false, [this] { data_load(); }},
                  {"Check7", "관리도에서 슬럼프입력", true, [this] { chartImport(ChartValue::Slump); }},
                  {"Check6", "관리도에서 공기량입력", true, [this] { chartImport(ChartValue::Air); }},
                  {"Check3", "관리도에서 28일강도입력", true, [this] { chartImport(ChartValue::Strengths); }},
                  {"Check1", "공시체대장에서 불러오기", false, [this] { registerImport(); }}};
    int n = 0;
    for (const auto &c : checks) {
        auto *box = new QCheckBox(QString::fromUtf8(c.caption), b);
        box->setObjectName(QString::fromUtf8(c.name));
        if (c.chartTip)
            box->setToolTip(kChartImportTip);
        // Three boxes to a line: n % 3 is the column and n / 3 the line. The fifth box, n = 4,
        // stands at x + 260 and one line down.
        box->setGeometry(x + (n % 3) * 260, y + (n / 3) * kLine, 250, 24);
        // connect keeps its own copy of the function, so the action still works after the local
        // array is gone.
        connect(box, &QCheckBox::clicked, this, c.run);
        ++n;
    }
    y += 2 * kLine + 4;
    // The button is not created here, so the caption and the move depend on finding it. setParent
    // hides a widget, and for that reason show() has to follow.
    if (QWidget *more = findChild<QWidget *>(QStringLiteral("연속입력"))) {
        caption(QStringLiteral("[연속입력]클릭시 동일 서류번호가 생성됩니다.=>"), QRect(x, y, 330, 28), b);
        more->setParent(b);
        more->setGeometry(x + 334, y, 90, 28);
        more->show();
    }
    auto *reload = new QPushButton(QStringLiteral("새로고침"), b);
    reload->setObjectName(QStringLiteral("새로고침"));
    // In a dialog, Qt lets the Enter key press an auto-default button. Switched off, Enter in a
    // box does not reload the document by accident.
    reload->setAutoDefault(false);
    reload->setGeometry(x + 440, y, 90, 28);
    connect(reload, &QPushButton::clicked, this, [this] { 새로고침(); });
    y += kLine + 12;

}

void RchkForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureRchkTable);
    // The form's own table has been ensured above. When the database cannot be had, the method
    // stops here and the import sources stay unopened.
    store::Database *kdbf = session().database(spec().database);
    if (!kdbf)
        return;
    // The sources of the imports, read shared.
    ensureXbarTable(*kdbf);
    // Both source tables are ensured before they are opened, so that the opens below also find
    // them in an installation where nothing has been entered in them yet.
    ensureCunitTable(*kdbf);
    session().open(kChartSlot, *kdbf, QStringLiteral("XBAR"), QStringLiteral("XBAR"), store::Buffering::None);
    session().open(kUnitWeightSlot, *kdbf, QStringLiteral("CUNIT"), QStringLiteral("CUNIT"), store::Buffering::None);
    // Opening the sources has dealt with other slots, so the document's slot is made the current
    // one again for the code that runs next.
    session().select(documents::kWorkSlot);
}

void RchkForm::clearResults()
{
    clearShownResults();
}

void RchkForm::compute()
{
    store::Cursor &c = table();
    pv().mmsx = c.text(u"msx").trimmed();
    pv().ssno = c.number(u"sno");
    const InspectionResult r = inspectProductRow(inspectionRowOf(c));
    // r is complete before this writes the first field. setField is passed here where the print
    // copy passes setValue; the rest of the path is the same for both.
    storeJudgement(c, r, [this](const QString &field, const QVariant &value) { setField(field, value); });
    const auto show = [this](const char *name, const QString &text) {
        findChild<QLabel *>(QString::fromUtf8(name))->setText(text);
    };
    show("Label15", r.slump);
    show("Label19", r.air);
    show("Label13", r.strength);
    show("Label22", r.chloride);
    show("Label23", r.pan);
}

void RchkForm::data_load()
{
    // Run by the Check8 box. The helper supplies pairs of field and value, and setField puts them
    // into the current row.
    importUnitWeight(*this, false, [this](QStringView field, const QVariant &value) { setField(field, value); });
}

void RchkForm::chartImport(ChartValue value)
{
    const QString title = value == ChartValue::Slump ? QStringLiteral("관리도 슬럼프 데이타")
                          : value == ChartValue::Air ? QStringLiteral("관리도 공기량 데이타")
                                                     : QStringLiteral("관리도 압축강도 데이타");
    // Null means that no chart row was chosen; returning here leaves the document untouched and
    // skips finishImport.
    store::Cursor *row = pickChartRow(*this, title);
    if (!row)
        return;
    // Slump and air have one field each, so the three chart values are reduced to their mean. The
    // strengths have three fields, s281 to s283, and are copied one by one; their mean is left to
    // the recompute.
    switch (value) {
    case ChartValue::Slump:
        setField(u"sl", chartMean(*row, "s"));
        break;
    case ChartValue::Air:
        setField(u"air", chartMean(*row, "a"));
        break;
    case ChartValue::Strengths:
        for (int i = 1; i <= 3; ++i)
            setField(numbered("s28", i), row->number(numbered("s28", i)));
        break;
    }
    finishImport(*this);
}

void RchkForm::registerImport()
{
    // Works in three stages: collect the day's register rows, let the user choose one, then write
    // it into the document. Nothing is written before the choice, so leaving early at an earlier
    // stage changes no field.
    store::Session &s = session();
    s.select(documents::kWorkSlot);
    if (!table().onRow())
        return;
    const QDate day = table().date(u"tdate");
    documents::PastResultsRows list;
    QList<QVariantMap> found;
    // Without a valid test date or the shipping database no query is run. found then stays empty,
    // and the user gets the same message as on a day without rows.
    if (day.isValid() && s.database(tables::kShippingDb)) {
        try {
            const store::QueryRows rows =
                // The phone application may write the sampling date with a time of day: its date part counts.
                s.fetch(QStringLiteral("SELECT * FROM 공시체대장 WHERE substr(cdate, 1, 10) = ? ORDER BY _recno"), {day});
            for (const QVariantList &r : rows.rows) {
                // Keys are lower-cased so that the lookups below do not depend on how the table
                // spells its columns. The second bound guards against a row with fewer values than
                // there are columns.
                QVariantMap row;
                for (int i = 0; i < rows.columns.size() && i < r.size(); ++i)
                    row.insert(rows.columns[i].toLower(), r[i]);
                found << row;
            }
        } catch (const store::StoreError &) {
            // No register in this installation: nothing to take.
        }
    }
    if (found.isEmpty()) {
        documents::documentPrompter().inform(this, QStringLiteral("확인"),
                                             text::dateText(day) + QStringLiteral("출하 일자 공시체 서류 없음"));
        return;
    }
    // The day's rows as the work list tempGcre names them; it lives only while the window is open.
    for (const auto &[column, field] : registerColumns())
        list.columns << column;
    // One list row is added for each fetched row, in the same order, because the index chosen in
    // the window is used on found afterwards. Sorting or filtering just one of the two would
    // import the wrong specimen.
    for (const QVariantMap &row : found) {
        QVariantList values;
        for (const auto &[column, field] : registerColumns()) {
            if (column == u"cdate7")
                values << day.addDays(7);
            else if (column == u"cdate28")
                values << day.addDays(28);
            else
                values << row.value(field);
        }
        list.rows << values;
    }
    const auto chosen = documents::pickListedRow(QStringLiteral("공시체대장 데이터 선택"), list, this,
                                                 documents::PickCancel::OnEscape);
    if (!chosen)
        return;
    // chosen is a position in the list, which is also the position in found. The full fetched row
    // is read from there, by register names and not by the window's headings.
    const QVariantMap &r = found.at(*chosen);
    const QString saho = r.value(QStringLiteral("saho")).toString().trimmed();
    // The register's own text goes in first and stands when no customer matches. A match below
    // replaces it with the full name from slot 2.
    setField(u"nap", saho);
    // The empty text has to be ruled out: each string starts with it, so the search would accept a
    // customer at random. The match is by beginning, so a register entry "AB" finds a customer
    // stored as "AB Works".
    if (!saho.isEmpty() && s.isOpen(2)) {
        store::Cursor &gorae = s.slot(2);
        if (gorae.locateWhere([&](const store::Cursor &g) { return text::trimBoth(g.text(u"goname")).startsWith(saho); })) {
            setField(u"nap", gorae.text(u"goname"));
            setField(u"nap_code", gorae.text(u"code"));
        }
    }
    // The search moved about in slot 2; the document's slot is made current again before the
    // remaining fields are written.
    s.select(documents::kWorkSlot);
    setField(u"man", r.value(QStringLiteral("cman")));
    setField(u"tdate", day);
    setField(u"msx", r.value(QStringLiteral("msx")));
    setField(u"sno", r.value(QStringLiteral("sno")));
    setField(u"type", r.value(QStringLiteral("type")));
    setField(u"cno", r.value(QStringLiteral("cno")));
    // The register keeps the time as "09:30"; the row keeps four digits.
    setField(u"ctime", r.value(QStringLiteral("time")).toString().remove(u':').trimmed().left(4));
    setField(u"ondo", r.value(QStringLiteral("condo")));
    setField(u"sl", r.value(QStringLiteral("slump")));
    setField(u"air", r.value(QStringLiteral("cair")));
    setField(u"yum", r.value(QStringLiteral("yum")));
    // The same tdate + 7 and + 28 that storeJudgement writes, so the import and a following
    // recompute agree.
    setField(u"date7", day.addDays(7));
    setField(u"date28", day.addDays(28));
    // The register's str71 to str73 and str281 to str283 match s71 to s73 and s281 to s283 by
    // number. The means are not taken from the register; they come from the judgement.
    for (int i = 1; i <= 3; ++i) {
        setField(numbered("s7", i), r.value(numbered("str7", i)));
        setField(numbered("s28", i), r.value(numbered("str28", i)));
    }
    // Called once after the last field, so the import is finished on a complete set of values and
    // not on a half-filled row.
    finishImport(*this);
}

void RchkForm::새로고침()
{
    reopenOnLastDocument(*this);
}

}  // namespace vmz::concrete
