/*
 * Lays out the RCHK2 process log and turns one stored row into verdicts, means and test dates. The
 * constructor binds each box to a table field by name, so the names built by sampleField and the
 * s7 and s28 patterns must agree between the table, the boxes and compute(). compute() copies the
 * row into a ProcessLogInput, lets judgeProcessLog decide, and shares the result out: verdicts go
 * to the report globals and to labels of the same name, the overall means go to the globals, and
 * the derived fields go back into the row through setField. The chart and unit-weight imports
 * write through setField too, after closing the slot they are about to read.
 */
#include "concrete/Rchk2Form.h"

#include "concrete/form_parts.h"
#include "concrete/log_check_parts.h"
#include "concrete/inspection_imports.h"
#include "concrete/product_check_calc.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

// Two things hang on this value: the base controls and the height of the grid. With its top at 8
// and a height of kButtonRow - 48, the grid ends 40 pixels above this position.
constexpr int kButtonRow = kFittingButtonRow;

documents::FormSpec rchk2Spec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("rchk2");
    spec.caption = QStringLiteral("공정관리일지");
    spec.title = QStringLiteral("공정관리일지");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    spec.quickPrint = false;
    return spec;
}

// A sample's field: "sl" for sample 1, "sl2" and "sl3" after it.
QString sampleField(const char *base, int k)
{
    // Sample 1 carries no number because its column is the plain base name: ("air", 1) gives "air"
    // and ("air", 3) gives "air3". The table, the boxes and compute() share this function, so a
    // different pattern would also rename stored columns.
    return QString::fromUtf8(base) + (k == 1 ? QString() : QString::number(k));
}

}  // namespace

store::TableDef rchk2TableDef()
{
    // The single fields are listed here; the repeated groups follow in loops that mirror the loops
    // of compute(). In numeric() the last figure is the number of decimals, so z3 keeps three and
    // z1, without one, is whole.
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("cdate"),           FieldDef::date("tdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("lot", 20),    FieldDef::character("nap_code", 4),
                      FieldDef::character("nap", 40),    FieldDef::character("hjang", 40),  FieldDef::character("m_code", 3),
                      FieldDef::character("man", 20),    FieldDef::character("msx", 3),     FieldDef::numeric("sno", 4),
                      FieldDef::character("type", 20),   FieldDef::character("g", 20),      FieldDef::numeric("bp", 1),
                      FieldDef::numeric("z1", 3),        FieldDef::numeric("sh1", 3),       FieldDef::numeric("z2", 4, 1),
                      FieldDef::numeric("sh2", 4, 1),    FieldDef::numeric("z3", 6, 3),     FieldDef::numeric("sh4", 4, 1),
                      FieldDef::numeric("z4", 4, 1)};
    // Four quantities by three samples make twelve columns, in the order sl, sl2, sl3, air and so
    // on. The base is compared with qstrcmp because == on two char pointers compares addresses,
    // not text.
    for (const char *base : {"sl", "air", "yum", "ondo"})
        for (int k = 1; k <= 3; ++k) {
            const QString name = sampleField(base, k);
            // A slump keeps what the chart import brings, a mean of three at one decimal.
            if (qstrcmp(base, "sl") == 0)
                f << FieldDef::numeric(name, 5, 1);
            else if (qstrcmp(base, "yum") == 0)
                f << FieldDef::numeric(name, 6, 3);
            else
                f << FieldDef::numeric(name, 4, 1);
        }
    for (int x = 1; x <= 3; ++x)
        f << FieldDef::numeric(QStringLiteral("s7%1").arg(x), 5, 1);
    // The first digit after s28 is the set and the second the value within it, so set 2, value 3
    // is s2823. compute() and buildStrengths() build the same names with the same two arguments in
    // the same order.
    for (int set = 1; set <= 3; ++set)
        for (int x = 1; x <= 3; ++x)
            f << FieldDef::numeric(QStringLiteral("s28%1%2").arg(set).arg(x), 5, 1);
    // The four means are character fields: they hold the text the recompute writes, so arithmetic
    // on them would need a conversion first.
    f << FieldDef::character("av7", 5) << FieldDef::character("av281", 5) << FieldDef::character("av282", 5)
      << FieldDef::character("av283", 5) << FieldDef::date("date7") << FieldDef::date("date28")
      << FieldDef::numeric("hon", 5, 1) << FieldDef::date("prd_date");
    return documents::testTable(QStringLiteral("RCHK2"), f);
}

void ensureRchk2Table(store::Database &database)
{
    database.ensureTable(rchk2TableDef());
}

// The names are declared as report variables by declareReportVariables(), and compute() fills them
// through the globals. A value added to compute() for the print needs its name here as well. The
// list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList &Rchk2Form::reportValueNames()
{
    // pan11 belongs to the shell's globals: it outlives the form.
    static const QStringList names = {"pan12", "pan13", "pan21", "pan22", "pan23", "pan3",     "pan41",     "pan42",
                                      "pan43", "pan51", "pan52", "pan53", "jpan",  "sl_pyung", "air_pyung", "yum_pyung",
                                      "av28_pyung"};
    return names;
}

Rchk2Form::Rchk2Form(store::Session &session, QWidget *parent) : documents::TestForm(rchk2Spec(), session, parent)
{
    QWidget *b = body();
    const auto y = [](int line) { return 8 + line * kLine; };

    using C = HeaderControl;
    placeHeader(*this, [this](const BoxBinding &binding) { return bind(binding); },
                {{0, 1, "채 취 일 자", C::TestDate, "cdate", nullptr, 110},
                 {1, 0, "로 트 번 호", C::Plain, "tno", "로트번호", 180},
                 {1, 1, "출 하 일 자", C::ShipDate, nullptr, nullptr, 110},
                 {2, 0, "로 트 크 기", C::Plain, "lot", "로트크기", 180},
                 {3, 0, "규  격  명", C::Mix, nullptr, nullptr, 560},
                 {4, 0, "현  장  명", C::Customer, nullptr, nullptr, 320},
                 {5, 0, "검  사  자", C::Tester, nullptr, nullptr, 320}});
    // The box is found by the object name given in the list above. findChild returns null for an
    // unknown name and the result is used unchecked, so both spellings have to change together.
    findChild<QWidget *>(QStringLiteral("로트번호"))->setToolTip(QStringLiteral("여기를 클릭 하면 로트번호에 대한 자료가 표시 됩니다.!!!"));
    // The number box renumbers the document: saved at once (renumbered()).
    caption(QStringLiteral("서 류 번 호"), QRect(kHeaderLeft, headerRowTop(0), 90, 24), b);
    BoxBinding number = BoxBinding::documentNumber();
    number.kind = documents::BoxKind::Action;
    number.trigger = [this] { renumbered(); };
    // Notes the number the row holds before it is typed over. renumbered() compares against this
    // note, so without it an unchanged number could not be told from a new one.
    number.onClick = [this] { pv().ddocuno = text::trimBoth(table().text(u"docuno")); };
    bind(number)->setGeometry(kHeaderLeft + 94, headerRowTop(0), 120, 24);

    // Criteria and samples get the same top because they stand side by side: the criteria block
    // takes 290 pixels and the samples begin at kHeaderLeft + 290. The strengths start seven lines
    // lower, plus a gap of 12.
    buildCriteria(y(6) + 8);
    buildSamples(y(6) + 8);
    // Samples: the tick boxes' row and two items of three samples each.
    buildStrengths(y(6) + 8 + 7 * kLine + 12);
    placeBaseControls(*this, kButtonRow);
    // Without the quick-print controls the left column reaches down to the buttons.
    grid()->setGeometry(8, 8, 450, kButtonRow - 48);
    placeShipmentPage(*this);
    recomputeAfterPrint(*this);
    ui::setFormMethod(this, QStringLiteral("data_load"), [this] { data_load(); });
}

void Rchk2Form::buildCriteria(int top)
{
    // limit makes the box for one field, and row places a line made of a nominal value, a
    // tolerance and a unit. The temperature is placed by hand at the end because it has a lower
    // and an upper bound instead.
    QWidget *b = body();
    const int x = kHeaderLeft;
    caption(QStringLiteral("기 준"), QRect(x, top, 290, 24), b, Qt::AlignCenter);
    // The limits the document keeps: none below 0, the temperature's lower bound not above
    // its upper one.
    const auto limit = [this](const char *field, const char *mask) {
        const QString f = QString::fromUtf8(field);
        // The nominal slump is the specification's: shown, never typed.
        if (f == u"z1")
            return bind(BoxBinding::result(f));
        // Each temperature box names the other as its partner, so their order is checked whichever
        // of the two is typed. The remaining fields use the rule as constructed.
        documents::LimitRule rule;
        if (f == u"sh4")
            rule.lowerOf(QStringLiteral("z4"));
        else if (f == u"z4")
            rule.upperOf(QStringLiteral("sh4"));
        // Looked up by field name; z1 has no entry because it has already returned as a result
        // box. A field missing from this list would get an empty tip.
        const QString tips[][2] = {{"sh1", "슬럼프 허용차"}, {"z2", "공기량 기준"},  {"sh2", "공기량 허용차"},
                                   {"z3", "염화물량 기준"},  {"sh4", "온도 하한"},  {"z4", "온도 상한"}};
        QString tip;
        for (const auto &t : tips)
            if (f == t[0])
                tip = t[1];
        return bind(BoxBinding::input(f)
                        .withMask(QString::fromUtf8(mask))
                        .withoutSign()
                        .blankWhenZero()
                        .tip(tip)
                        .limitedBy(rule)
                        .clicked([this] { 화면계산표시(); }));
    };
    const auto row = [&](int r, const char *name, const char *nominal, const char *nominalMask, const char *tolerance,
                         const char *toleranceMask, const char *unit) {
        const int at = top + (r + 1) * kLine;
        caption(QString::fromUtf8(name), QRect(x, at, 70, 24), b);
        limit(nominal, nominalMask)->setGeometry(x + 72, at, 56, 24);
        // A null tolerance marks a one-sided limit, as for chloride. The ± box is left out and the
        // unit moves from x + 208 to x + 130 to close the gap.
        if (tolerance) {
            caption(QStringLiteral("±"), QRect(x + 130, at, 16, 24), b, Qt::AlignCenter);
            limit(tolerance, toleranceMask)->setGeometry(x + 148, at, 56, 24);
        }
        caption(QString::fromUtf8(unit), QRect(x + (tolerance ? 208 : 130), at, 80, 24), b);
    };
    row(0, "슬 럼 프", "z1", "999", "sh1", "999", "mm이내");
    row(1, "공 기 량", "z2", "9.9", "sh2", "9.9", "%이내");
    row(2, "염 화 물 량", "z3", "9.999", nullptr, nullptr, "㎏/㎥이하");
    // The temperature bounds: a bound of 0 is none.
    const int at = top + 4 * kLine;
    caption(QStringLiteral("온     도"), QRect(x, at, 70, 24), b);
    limit("sh4", "99.9")->setGeometry(x + 72, at, 56, 24);
    caption(QStringLiteral("~"), QRect(x + 130, at, 16, 24), b, Qt::AlignCenter);
    limit("z4", "99.9")->setGeometry(x + 148, at, 56, 24);
    caption(QStringLiteral("℃"), QRect(x + 208, at, 40, 24), b);
}

void Rchk2Form::buildSamples(int top)
{
    QWidget *b = body();
    const int x = kHeaderLeft + 290;
    caption(QStringLiteral("합 부\n판 정"), QRect(x + 160, top - 6, 60, 32), b, Qt::AlignCenter);
    // verdict is a prefix: "pan1" with sample 2 names the label pan12, which compute() looks up by
    // that name. The temperature has no verdict label, though its readings are handed to
    // judgeProcessLog like the others.
    const struct {
        const char *caption, *field, *mask, *unit, *verdict;
    } items[] = {{"슬 럼 프 ", "sl", "999", "mm", "pan1"},
                 {"공 기 량 ", "air", "99.9", "%", "pan2"},
                 {"염화물량", "yum", "9.999", "㎏/㎥", "pan5"},
                 {"온도", "ondo", "99.9", "℃", nullptr}};
    // Items across, samples down: each item a column of its three samples.
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and the whole-number division i / 2 the upper or lower block of
        // three lines. For the temperature, i = 3, sample 2 stands at x + 240 and top + 5 * kLine.
        // The last sample line is top + 6 * kLine, which is why the strengths start seven lines
        // down.
        const int cx = x + (i % 2) * 240, cy = top + (i / 2) * 3 * kLine + kLine;
        for (int k = 1; k <= 3; ++k) {
            const int ry = cy + (k - 1) * kLine;
            caption(QString::fromUtf8(items[i].caption) + QString::number(k), QRect(cx, ry, 64, 24), b);
            // A sample not taken shows blank, as the print leaves it.
            BoxBinding box =
                BoxBinding::input(sampleField(items[i].field, k)).withMask(QString::fromUtf8(items[i].mask)).blankWhenZero();
            // The temperature keeps its sign because a reading may lie below zero. Its bounds sh4
            // and z4 are made by limit(), which allows none.
            if (qstrcmp(items[i].field, "ondo") != 0)
                box.withoutSign();
            if (qstrcmp(items[i].field, "sl") == 0)
                box.withDecimals(0);  // shown whole, as its picture
            // The object name is the caption without its spaces plus the sample number, so "슬 럼 프
            // " becomes 슬럼프1, 슬럼프2 and 슬럼프3.
            bind(box.named(QString::fromUtf8(items[i].caption).remove(u' ') + QString::number(k)))->setGeometry(cx + 64, ry, 56, 24);
            caption(QString::fromUtf8(items[i].unit), QRect(cx + 122, ry, 38, 24), b);
            if (items[i].verdict)
                frameResult(bindLabel(QString::fromUtf8(items[i].verdict) + QString::number(k)), QRect(cx + 160, ry, 60, 24), true);
        }
    }
    // The chart imports, beside the first samples' slump and air.
    auto *slump = new QCheckBox(QStringLiteral("관리도에서입력"), b);
    slump->setObjectName(QStringLiteral("관리도슬럼프"));
    slump->setToolTip(kChartImportTip);
    slump->setGeometry(x, top, 120, 22);
    // Qt emits clicked for a user's click and not for setChecked, so resetting the tick from code
    // starts no second import. The checked state is not passed on: ticking and unticking both run
    // the import.
    connect(slump, &QCheckBox::clicked, this, [this] { chartImport(QStringLiteral("관리도 슬럼프 데이타"), "s", u"sl"); });
    auto *air = new QCheckBox(QStringLiteral("관리도에서입력"), b);
    air->setObjectName(QStringLiteral("관리도공기량"));
    air->setToolTip(kChartImportTip);
    air->setGeometry(x + 240, top, 120, 22);
    connect(air, &QCheckBox::clicked, this, [this] { chartImport(QStringLiteral("관리도 공기량 데이타"), "a", u"air"); });
}

int Rchk2Form::buildStrengths(int top)
{
    QWidget *b = body();
    const int x = kHeaderLeft;
    caption(QStringLiteral("압축강도"), QRect(x, top, 90, 24), b);
    caption(QStringLiteral("MPa"), QRect(x, top + kLine, 90, 24), b);
    const int colX = x + 170;
    for (int i = 0; i < 3; ++i)
        caption(QStringLiteral("X %1").arg(i + 1), QRect(colX + i * 70, top, 66, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("평균"), QRect(colX + 210, top, 66, 24), b, Qt::AlignCenter);
    caption(QStringLiteral("판정"), QRect(colX + 280, top, 66, 24), b, Qt::AlignCenter);
    const auto strength = [this](const QString &field, int x0, int y0) {
        bind(BoxBinding::input(field).withMask(QStringLiteral("999.9")).withoutSign().blankWhenZero())->setGeometry(x0, y0, 66, 24);
    };
    // ry is the running line. The 7-day values stand at top + kLine, and the loop moves down
    // before it draws, so set 3 stands at top + 4 * kLine and the overall verdict one line below
    // that.
    int ry = top + kLine;
    caption(QStringLiteral("7  일"), QRect(x + 96, ry, 70, 24), b);
    for (int i = 1; i <= 3; ++i)
        strength(QStringLiteral("s7%1").arg(i), colX + (i - 1) * 70, ry);
    bind(BoxBinding::result(QStringLiteral("av7")).named(QStringLiteral("강도평균7")))->setGeometry(colX + 210, ry, 66, 24);
    frameResult(bindLabel(QStringLiteral("pan3")), QRect(colX + 280, ry, 66, 24), true);
    for (int set = 1; set <= 3; ++set) {
        ry += kLine;
        if (set == 1)
            caption(QStringLiteral("28 일"), QRect(x + 96, ry, 40, 24), b);
        caption(QStringLiteral("%1회").arg(set), QRect(x + 136, ry, 34, 24), b);
        for (int i = 1; i <= 3; ++i)
            strength(QStringLiteral("s28%1%2").arg(set).arg(i), colX + (i - 1) * 70, ry);
        bind(BoxBinding::result(QStringLiteral("av28%1").arg(set)).named(QStringLiteral("강도평균28%1").arg(set)))
            ->setGeometry(colX + 210, ry, 66, 24);
        frameResult(bindLabel(QStringLiteral("pan4%1").arg(set)), QRect(colX + 280, ry, 66, 24), true);
    }
    // Test dates, the replacement ratio and the date of manufacture; a click on any of them
    // puts the sampling date + 7 and + 28 days into the two test dates.
    const int dx = colX + 370;
    const auto dated = [this](BoxBinding binding) { return bind(binding.clicked([this] { setTestDates(); })); };
    const struct {
        const char *caption, *field, *name;
        bool plain;
    } rows[] = {{"7일강도 시험일", "date7", "시험7", true},
                {"28일강도 시험일", "date28", "시험28", true},
                {"혼화재치환율", "hon", "혼화재치환율", false},
                {"제조년월일", "prd_date", "제조년월일", false}};
    for (int i = 0; i < 4; ++i) {
        const int at = top + i * kLine;
        caption(QString::fromUtf8(rows[i].caption), QRect(dx, at, 100, 24), b);
        // The test dates are the recompute's (the sampling date + 7 and + 28 days).
        BoxBinding binding = rows[i].plain ? BoxBinding::result(QString::fromUtf8(rows[i].field))
                                           : BoxBinding::input(QString::fromUtf8(rows[i].field));
        if (qstrcmp(rows[i].field, "hon") == 0)
            binding.withMask(QStringLiteral("999.9")).withoutSign();
        dated(binding.named(QString::fromUtf8(rows[i].name)))->setGeometry(dx + 104, at, 100, 24);
    }
    ry += kLine;
    caption(QStringLiteral("종 합 판 정"), QRect(dx, ry, 100, 24), b);
    frameResult(bindLabel(QStringLiteral("jpan")), QRect(dx + 104, ry, 100, 24), true);
    return ry + kLine + 8;
}

void Rchk2Form::declareReportVariables()
{
    for (const QString &name : reportValueNames())
        declareReportVariable(name);
}

void Rchk2Form::openAuxiliaryTables()
{
    // Just the form's own table is prepared here. The chart and unit-weight slots are left to the
    // imports, which is why those first close a slot that is still open.
    ensureOwnTable(*this, ensureRchk2Table);
}

void Rchk2Form::clearResults()
{
    clearShownResults();
    // pan11 is missing from reportValueNames() and is emptied by hand; otherwise the verdict on
    // sample 1 of the previous document could stay in the global.
    pv().pan11 = QString();
}

void Rchk2Form::compute()
{
    store::Cursor &c = table();
    readDocumentMix(*this, [](store::Cursor &) {});
    // The input is filled completely before the first setField below, so the judgement rests on
    // one state of the row and not on values this same run has just written.
    ProcessLogInput in;
    in.type = c.text(u"type");
    in.sh1 = c.number(u"sh1");
    in.z2 = c.number(u"z2");
    in.sh2 = c.number(u"sh2");
    in.z3 = c.number(u"z3");
    in.sh4 = c.number(u"sh4");
    in.z4 = c.number(u"z4");
    for (int k = 1; k <= 3; ++k) {
        // Field names count from 1 and arrays from 0: sl2 goes to in.sl[1], and s2831 to
        // in.s28[2][0].
        in.sl[k - 1] = c.number(sampleField("sl", k));
        in.air[k - 1] = c.number(sampleField("air", k));
        in.yum[k - 1] = c.number(sampleField("yum", k));
        in.ondo[k - 1] = c.number(sampleField("ondo", k));
        in.s7[k - 1] = c.number(QStringLiteral("s7%1").arg(k));
        for (int x = 1; x <= 3; ++x)
            in.s28[k - 1][x - 1] = c.number(QStringLiteral("s28%1%2").arg(k).arg(x));
    }
    // The nominal slump is not among the inputs. It comes back as r.z1 and overwrites the row's z1
    // at each recompute, so a value put there by other means does not last.
    const ProcessLogResult r = judgeProcessLog(in);

    shell::PubVar &g = pv();
    // Writes the report global first and then the label of the same name, so print and screen show
    // one value. The label is checked because findChild returns null when the form has none of
    // that name.
    const auto show = [this, &g](const QString &name, const QVariant &value) {
        g.var(name) = value;
        if (auto *l = findChild<QLabel *>(name))
            l->setText(value.toString());
    };
    for (int k = 1; k <= 3; ++k) {
        show(QStringLiteral("pan1%1").arg(k), r.pan1[k - 1]);
        show(QStringLiteral("pan2%1").arg(k), r.pan2[k - 1]);
        show(QStringLiteral("pan4%1").arg(k), r.pan4[k - 1]);
        show(QStringLiteral("pan5%1").arg(k), r.pan5[k - 1]);
    }
    show(QStringLiteral("pan3"), r.pan3);
    show(QStringLiteral("jpan"), r.jpan);
    // These means have no label on the form, so they go straight to the globals for the print.
    g.var(QStringLiteral("sl_pyung")) = r.sl_pyung;
    g.var(QStringLiteral("air_pyung")) = r.air_pyung;
    g.var(QStringLiteral("yum_pyung")) = r.yum_pyung;
    g.var(QStringLiteral("av28_pyung")) = r.av28_pyung;

    const QDate cdate = c.date(u"cdate");
    setField(u"z1", r.z1);
    setField(u"av7", r.av7);
    for (int k = 1; k <= 3; ++k)
        setField(QStringLiteral("av28%1").arg(k), r.av28[k - 1]);
    // Counted from cdate: a sample of the 1st gives the 8th and the 29th of a month that long.
    // Without a valid cdate both fields are emptied, so dates of an earlier entry do not remain.
    setField(u"date7", cdate.isValid() ? cdate.addDays(7) : QDate());
    setField(u"date28", cdate.isValid() ? cdate.addDays(28) : QDate());
    setField(u"g", c.text(u"type").trimmed());
}

void Rchk2Form::renumbered()
{
    // A number typed over the document's own: saved at once, then the grid takes the focus.
    if (text::trimBoth(table().text(u"docuno")) == pv().ddocuno.text())
        return;
    // Reached when the row's number differs from the one noted at the click. That note was stored
    // trimmed, so trimming the row's side is enough for padding not to count as a change.
    s_save();
    grid()->setFocus();
}

void Rchk2Form::chartImport(const QString &title, const char *prefix, QStringView field)
{
    // The chart rows are read again on every click.
    if (session().isOpen(kChartSlot))
        session().close(kChartSlot);
    // Null means that no row was chosen: the document stays as it was and finishImport is not run.
    // Otherwise the mean of three chart columns, such as s1 to s3, goes into one field.
    if (store::Cursor *row = pickChartRow(*this, title)) {
        setField(field, chartMean(*row, prefix));
        finishImport(*this);
    }
}

void Rchk2Form::data_load()
{
    if (session().isOpen(kUnitWeightSlot))
        session().close(kUnitWeightSlot);  // opened again under its own name on every run
    // The helper finds the readings and hands them back as pairs of field and value. Writing them
    // through setField keeps the import on the same path as compute() and the chart import.
    importUnitWeight(*this, true, [this](QStringView field, const QVariant &value) { setField(field, value); });
}

void Rchk2Form::setTestDates()
{
    // Uses cdate, the same base as compute(), so a click and a later recompute give the same two
    // dates.
    putTestDates(*this, table().date(u"cdate"), [this](QStringView field, const QVariant &value) { setField(field, value); });
}

}  // namespace vmz::concrete
