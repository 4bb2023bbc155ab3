/*
 * Builds the entry form of the unit-weight document and turns its table row into results. The
 * constructor lays out the header boxes and three groups of readings bound to fields of that row.
 * On a recompute the readings and the unit mass of the document's mix go into one input for
 * unitWeight(), and its result is spread over three places: the two stored verdicts, the named
 * report values and the result labels. The labels are found again by object name, so the names
 * given while building must match those used when filling and clearing.
 */
#include "concrete/CunitForm.h"

#include "concrete/form_parts.h"
#include "concrete/unit_weight_calc.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = kFittingButtonRow;

documents::FormSpec cunitSpec()
{
    documents::FormSpec spec;
    // The same name is the table name in cunitTableDef(), so the two have to be changed together.
    spec.name = QStringLiteral("cunit");
    spec.caption = QStringLiteral("단위용적질량");
    spec.title = QStringLiteral("단위용적질량(중간검사)");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    return spec;
}

}  // namespace

// The container readings y and ys and the permitted error ee are character fields, so an empty box
// stays distinguishable from a typed 0. The other measured readings are numeric, and there a blank
// and a 0 are the same.
store::TableDef cunitTableDef()
{
    // The widths bound what the boxes may let through: yvol with 7,2 holds 9999.99 and guk with
    // 5,1 holds 999.9, just as their masks do, while chk1 and lno have 12 characters for 8 digits,
    // the point and 3 decimals. Widening a mask or a check needs the field widened as well.
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),
                      FieldDef::date("cdate"),           FieldDef::character("tno", 20),
                      FieldDef::character("lot", 20),    FieldDef::character("msx", 3),
                      FieldDef::numeric("sno", 4),       FieldDef::character("type", 20),
                      FieldDef::character("nap_code", 4), FieldDef::character("nap", 40),
                      FieldDef::character("hjang", 40),  FieldDef::character("m_code", 3),
                      FieldDef::character("man", 20),    FieldDef::character("h_code", 3),
                      FieldDef::character("hman", 20),   FieldDef::character("cno", 4),
                      FieldDef::character("sl", 3),      FieldDef::numeric("air", 4, 1),
                      FieldDef::numeric("ave", 6, 3),    FieldDef::character("y", 10),
                      FieldDef::character("ys", 10),     FieldDef::numeric("yvol", 7, 2),
                      FieldDef::character("ee", 6),      FieldDef::character("time1", 5),
                      FieldDef::numeric("on", 5, 1),     FieldDef::numeric("lowon", 5, 1),
                      FieldDef::numeric("highon", 5, 1), FieldDef::character("pana", 8),
                      FieldDef::character("time2", 5),   FieldDef::numeric("on2", 5, 1),
                      FieldDef::numeric("lowon2", 5, 1), FieldDef::numeric("highon2", 5, 1),
                      FieldDef::character("panb", 8),    FieldDef::numeric("guk", 5, 1),
                      FieldDef::numeric("juktot", 8, 1), FieldDef::numeric("gong", 8, 1),
                      FieldDef::character("chk1", 12),   FieldDef::character("lno", 12)};
    return documents::testTable(QStringLiteral("cunit"), f);
}

// A free function taking just the database, because openAuxiliaryTables() hands it to
// ensureOwnTable() as a callback.
void ensureCunitTable(store::Database &database)
{
    database.ensureTable(cunitTableDef());
}

// The single list behind both declareReportVariables() and clearResults(). A value newly assigned
// in compute() has to be added here too, or it is neither declared for the report nor emptied, and
// the figures of the previous document would stay in it.
const QStringList &CunitForm::reportValueNames()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList names = {"su", "k",  "o",   "e",  "wat", "p1", "p2", "p3",  "sil", "c_yong", "ocha",
                                      "p4", "pa1", "pa2", "gg", "gg1", "gg2", "gg3", "gg4", "gg5"};
    return names;
}

// The base class comes first because the build steps already place their widgets in its body().
// The readings start below the header lines, so a line added to buildHeader() must also be counted
// in the start position of buildReadings().
CunitForm::CunitForm(store::Session &session, QWidget *parent) : documents::TestForm(cunitSpec(), session, parent)
{
    buildHeader();
    buildReadings();
    placeBaseControls(*this, kButtonRow);
    placeShipmentPage(*this);
}

// Places the header in two columns, the right one 410 pixels from the left one, with each box 84
// pixels to the right of its caption. Lines are numbered 0 to 6.
void CunitForm::buildHeader()
{
    QWidget *b = body();
    const int x2 = kBodyLeft + 410;
    const auto y = [](int line) { return 8 + line * kLine; };
    const auto at = [](QWidget *w, int x, int top, int width) {
        w->setGeometry(x, top, width, 24);
        return w;
    };
    caption(QStringLiteral("서류  번호"), QRect(kBodyLeft, y(0), 80, 24), b);
    at(bind(BoxBinding::documentNumber()), kBodyLeft + 84, y(0), 120);
    caption(QStringLiteral("시험 일자"), QRect(x2, y(0), 80, 24), b);
    at(new documents::DateField(documents::DateClass::시험일자, *this), x2 + 84, y(0), 110);
    caption(QStringLiteral("로트 번호"), QRect(kBodyLeft, y(1), 80, 24), b);
    // The field tno carries the lot number on this form, while the field lot carries the lot size
    // bound below.
    at(bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("로트번호"))), kBodyLeft + 84, y(1), 180);
    caption(QStringLiteral("출하 일자"), QRect(x2, y(1), 80, 24), b);
    at(new documents::DateField(documents::DateClass::출하일자, *this), x2 + 84, y(1), 110);
    caption(QStringLiteral("로트 크기"), QRect(kBodyLeft, y(2), 80, 24), b);
    at(bind(BoxBinding::plain(QStringLiteral("lot")).named(QStringLiteral("로트크기"))), kBodyLeft + 84, y(2), 180);
    caption(QStringLiteral("차량 번호"), QRect(x2, y(2), 80, 24), b);
    // Four digits without decimals, which is just what the four characters of cno can hold. The
    // slump box does the same with three digits for sl.
    at(bind(BoxBinding::plain(QStringLiteral("cno"))
                .named(QStringLiteral("차량번호"))
                .checkedBy(unsignedTextCheck(QStringLiteral("차량 번호"), 4, 0))),
       x2 + 84, y(2), 70);
    caption(QStringLiteral("규  격  명"), QRect(kBodyLeft, y(3), 80, 24), b);
    (new documents::MixSelector(*this))->setGeometry(kBodyLeft + 84, y(3), 560, 26);
    caption(QStringLiteral("현  장  명"), QRect(kBodyLeft, y(4), 80, 24), b);
    at(new documents::HeaderPicker(documents::PickerClass::현장명, *this), kBodyLeft + 84, y(4), 320);
    caption(QStringLiteral("측정슬럼프"), QRect(x2, y(4), 80, 24), b);
    at(bind(BoxBinding::plain(QStringLiteral("sl"))
                .named(QStringLiteral("측정슬럼프"))
                .checkedBy(unsignedTextCheck(QStringLiteral("측정슬럼프"), 3, 0))),
       x2 + 84, y(4), 60);
    caption(QStringLiteral("㎜"), QRect(x2 + 148, y(4), 30, 24), b);
    caption(QStringLiteral("시  험  자"), QRect(kBodyLeft, y(5), 80, 24), b);
    at(new documents::HeaderPicker(documents::PickerClass::시험자, *this), kBodyLeft + 84, y(5), 320);
    caption(QStringLiteral("공 기 량"), QRect(x2, y(5), 80, 24), b);
    // The mask 99.9 fills the numeric field air completely: two digits, the point and one decimal
    // make its width of 4.
    at(bind(BoxBinding::plain(QStringLiteral("air")).named(QStringLiteral("공기량")).withMask(QStringLiteral("99.9")).withoutSign()),
       x2 + 84, y(5), 60);
    caption(QStringLiteral("%"), QRect(x2 + 148, y(5), 30, 24), b);
    caption(QStringLiteral("확  인  자"), QRect(kBodyLeft, y(6), 80, 24), b);
    at(new documents::HeaderPicker(documents::PickerClass::확인자, *this), kBodyLeft + 84, y(6), 320);
}

// Lays out the three groups of readings from top to bottom. The variable top is the running
// position: a section title and each finished line push it down, so the order of the blocks here
// is their order on the screen.
void CunitForm::buildReadings()
{
    QWidget *b = body();
    // Seven header lines, 0 to 6, lie above, with a gap of 4 pixels.
    int top = 8 + 7 * kLine + 4;
    // The name given here is the object name by which label() finds the box again in compute() and
    // clearResults().
    const auto result = [this](const char *name, int x, int y, int width, bool centred = false) {
        frameResult(bindLabel(QString::fromUtf8(name)), QRect(x, y, width, 24), centred);
    };
    const auto unit = [b](const char *text, int x, int y, int width = 40) {
        caption(QString::fromUtf8(text), QRect(x, y, width, 24), b);
    };
    // Captures top by reference because it also moves the position 24 pixels down, so the next
    // line starts below the title.
    const auto section = [&](const char *title) {
        caption(QString::fromUtf8(title), QRect(kBodyLeft, top, 300, 22), b);
        top += 24;
    };

    // Unit weight
    section("1. 단위용적질량");
    const int c1 = kBodyLeft + 10, c2 = kBodyLeft + 400;
    // One description of the pair serves both boxes, so the order is checked whichever of the two
    // is typed last: the empty container may not weigh more than the container with its sample.
    const OrderedReadings container{QStringLiteral("y"), QStringLiteral("용기질량"), QStringLiteral("ys"),
                                    QStringLiteral("용기+시료"), QStringLiteral("㎏"), 3};
    caption(QStringLiteral("용기+시료"), QRect(c1, top, 90, 24), b);
    // Two conditions in one check: the text must be a number of the permitted digits, and it must
    // fit the other reading of the pair.
    bind(BoxBinding::input(QStringLiteral("ys"))
             .named(QStringLiteral("용기시료"))
             .checkedBy(bothChecks(unsignedTextCheck(QStringLiteral("용기+시료"), 5, 3), largerReadingCheck(*this, container))))
        ->setGeometry(c1 + 94, top, 90, 24);
    unit("㎏", c1 + 188, top);
    caption(QStringLiteral("시료질량"), QRect(c2, top, 90, 24), b);
    result("시료중량", c2 + 94, top, 90);
    unit("㎏", c2 + 188, top);
    top += kLine;
    caption(QStringLiteral("용기질량"), QRect(c1, top, 90, 24), b);
    bind(BoxBinding::input(QStringLiteral("y"))
             .named(QStringLiteral("용기질량"))
             .checkedBy(bothChecks(unsignedTextCheck(QStringLiteral("용기질량"), 5, 3), smallerReadingCheck(*this, container))))
        ->setGeometry(c1 + 94, top, 90, 24);
    unit("㎏", c1 + 188, top);
    caption(QStringLiteral("단위용적질량"), QRect(c2, top, 90, 24), b);
    result("단위용적중량", c2 + 94, top, 90);
    unit("㎏/㎥", c2 + 188, top);
    top += kLine;
    caption(QStringLiteral("용기체적"), QRect(c1, top, 90, 24), b);
    bind(BoxBinding::input(QStringLiteral("yvol")).named(QStringLiteral("용기체적")).withMask(QStringLiteral("9999.99")).withoutSign())
        ->setGeometry(c1 + 94, top, 90, 24);
    unit("ℓ", c1 + 188, top);
    caption(QStringLiteral("시방 질량"), QRect(c2, top, 90, 24), b);
    result("시방중량", c2 + 94, top, 90);
    unit("㎏/㎥", c2 + 188, top);
    top += kLine;
    caption(QStringLiteral("기준치(%)"), QRect(c1, top, 90, 24), b);
    bind(BoxBinding::input(QStringLiteral("ee"))
             .named(QStringLiteral("기준치"))
             .tip(QStringLiteral("단위용적질량 오차율(%)"))
             .limitedBy(documents::LimitRule::percentage()))
        ->setGeometry(c1 + 94, top, 60, 24);
    caption(QStringLiteral("이하"), QRect(c1 + 158, top, 40, 24), b);
    caption(QStringLiteral("오차율"), QRect(c2, top, 90, 24), b);
    result("오차", c2 + 94, top, 90);
    unit("%", c2 + 188, top);
    top += kLine;
    caption(QStringLiteral("판  정"), QRect(c2, top, 90, 24), b);
    result("판정", c2 + 94, top, 90, true);
    top += kLine + 2;

    // Temperatures
    section("2. 콘크리트 온도");
    // The fields of the first reading carry no digit and those of the second end in 2: on, lowon,
    // highon, then on2, lowon2, highon2. The time fields are numbered in both, time1 and time2,
    // which is why they are formed from i and not from n.
    for (int i = 1; i <= 2; ++i) {
        const QString n = i == 1 ? QString() : QStringLiteral("2");
        int x = c1;
        caption(QStringLiteral("측정시간"), QRect(x, top, 60, 24), b);
        bind(BoxBinding::input(QStringLiteral("time%1").arg(i)).named(QStringLiteral("측정시간%1").arg(i)).asTime())
            ->setGeometry(x + 62, top, 56, 24);
        x += 126;
        caption(QStringLiteral("콘크리트 온도"), QRect(x, top, 90, 24), b);
        // Unlike the two bounds, the measured temperature is not set to withoutSign(), since
        // concrete or air in winter can bring readings below zero.
        bind(BoxBinding::input(QStringLiteral("on") + n).named(QStringLiteral("온도%1").arg(i)).withMask(QStringLiteral("99.9")))
            ->setGeometry(x + 92, top, 56, 24);
        unit("℃", x + 150, top, 26);
        x += 180;
        // The window's bounds: none below 0, the lower not above the upper.
        const QString low = QStringLiteral("lowon") + n, high = QStringLiteral("highon") + n;
        caption(QStringLiteral("기준치"), QRect(x, top, 46, 24), b);
        // A bound of 0 is shown as an empty box. Each bound names the other one in its limit rule,
        // so the order of the window is kept whichever bound is changed last.
        bind(BoxBinding::input(low)
                 .named(QStringLiteral("하한%1").arg(i))
                 .tip(QStringLiteral("콘크리트 온도%1 하한(℃ 이상)").arg(i))
                 .withMask(QStringLiteral("99.9"))
                 .withoutSign()
                 .blankWhenZero()
                 .limitedBy(documents::LimitRule().lowerOf(high)))
            ->setGeometry(x + 48, top, 50, 24);
        caption(QStringLiteral("℃ 이상"), QRect(x + 100, top, 50, 24), b);
        bind(BoxBinding::input(high)
                 .named(QStringLiteral("상한%1").arg(i))
                 .tip(QStringLiteral("콘크리트 온도%1 상한(℃ 이하)").arg(i))
                 .withMask(QStringLiteral("99.9"))
                 .withoutSign()
                 .blankWhenZero()
                 .limitedBy(documents::LimitRule().upperOf(low)))
            ->setGeometry(x + 152, top, 50, 24);
        caption(QStringLiteral("℃ 이하"), QRect(x + 204, top, 50, 24), b);
        x += 262;
        caption(QStringLiteral("판 정"), QRect(x, top, 40, 24), b);
        // The stored verdict: only the recompute writes it.
        bind(BoxBinding::result(i == 1 ? QStringLiteral("pana") : QStringLiteral("panb")).named(QStringLiteral("판정%1").arg(i)))
            ->setGeometry(x + 42, top, 70, 24);
        top += kLine;
    }
    top += 2;

    // Truck weighing
    section("3. 차량계근에 의한 용적");
    // The same kind of pair for the truck: the empty weight may not exceed the loaded weight.
    const OrderedReadings truck{QStringLiteral("gong"), QStringLiteral("공차질량"), QStringLiteral("juktot"),
                                QStringLiteral("적재총질량"), QStringLiteral("㎏"), 1};
    // Each row puts an input on the left and a result on the right of one line; they share the
    // line for layout, not because the result comes from that input alone. The position in the
    // array matters, since the units of the results and the choice of the check go by index.
    const struct {
        const char *caption, *field, *name, *mask, *unit, *resultCaption, *result;
    } rows[] = {{"적    재    량", "guk", "적재량", "999.9", "㎥", "실   질   량", "실중량"},
                {"적 재 총질량", "juktot", "적재총질량", "99999.9", "㎏", "차량계근에의한 용적", "용적"},
                {"공  차  질  량", "gong", "공차질량", "99999.9", "㎏", "오   차   율", "과부족율"}};
    const char *resultUnits[] = {"㎏", "㎥", "%"};
    for (int i = 0; i < 3; ++i) {
        const auto &r = rows[i];
        caption(QString::fromUtf8(r.caption), QRect(c1, top, 90, 24), b);
        BoxBinding binding = BoxBinding::input(QString::fromUtf8(r.field))
                                 .named(QString::fromUtf8(r.name))
                                 .withMask(QString::fromUtf8(r.mask))
                                 .withoutSign();
        // Row 1 is the loaded truck and row 2 the empty one. The volume in row 0 has no partner to
        // be compared with, so its mask is enough.
        if (i == 1)
            binding.checkedBy(largerReadingCheck(*this, truck));
        else if (i == 2)
            binding.checkedBy(smallerReadingCheck(*this, truck));
        bind(binding)->setGeometry(c1 + 94, top, 90, 24);
        unit(r.unit, c1 + 188, top);
        caption(QString::fromUtf8(r.resultCaption), QRect(c2 - 40, top, 130, 24), b);
        result(r.result, c2 + 94, top, 90);
        unit(resultUnits[i], c2 + 188, top);
        top += kLine;
    }
    const struct {
        const char *caption, *field, *name;
    } records[] = {{"재료계량 기록지 총질량", "chk1", "재료계량총질량"}, {"재료계량 기록지에의한 용적", "lno", "재료계량용적"}};
    for (const auto &r : records) {
        caption(QString::fromUtf8(r.caption), QRect(c1, top, 150, 24), b);
        // These two values are stored as typed and do not enter the calculation: compute() does
        // not read them. The check keeps them numeric although their fields are texts.
        bind(BoxBinding::input(QString::fromUtf8(r.field))
                 .named(QString::fromUtf8(r.name))
                 .checkedBy(unsignedTextCheck(QString::fromUtf8(r.caption), 8, 3)))
            ->setGeometry(c1 + 154, top, 90, 24);
        top += kLine;
    }
    // The loop above has moved top down by two lines, so going back two lines puts the verdict
    // beside the first of the weighing-record boxes.
    caption(QStringLiteral("판  정"), QRect(c2, top - 2 * kLine, 90, 24), b);
    result("판정_1", c2 + 94, top - 2 * kLine, 90, true);
}

// Gives null when no label has that name. compute() uses the answer directly, so a label filled
// there must have been created in buildReadings().
QLabel *CunitForm::label(const QString &name) const
{
    return findChild<QLabel *>(name);
}

void CunitForm::declareReportVariables()
{
    for (const QString &name : reportValueNames())
        declareReportVariable(name);
}

void CunitForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureCunitTable);
}

// Returns the unit mass and hands the mix's water back through the parameter. Both are set to 0
// first and keep that value when the callback is not run, so a document without a mix does not
// carry over figures from the one before.
double CunitForm::unitMassOfMix(double &water)
{
    water = 0;
    double utw = 0;
    // A mix without a unit mass is compared by the sum of its quantities. The form writes
    // nothing into the mix: opening it, moving in the grid or printing changes no table
    // another form reads.
    readDocumentMix(*this, [&](store::Cursor &mix) {
        const auto q = [&mix](const char *field) { return mix.number(QString::fromUtf8(field)); };
        // The water is the sum of both water fields: 150 and 15 give 165. It goes to the report as
        // wat and is not part of the input of unitWeight().
        water = q("water") + q("water2");
        utw = q("utw");
        if (utw == 0)
            utw = specifiedUnitMass({q("g25"), q("g40"), q("g19"), q("g13"), q("sand"), q("sand2"), q("sand3"), q("water"),
                                     q("water2"), q("cement"), q("cement2"), q("cement3")});
    });
    return utw;
}

// Reads the current row, calculates once and distributes the result. Nothing is kept between
// calls, so it can be repeated after any change of a reading.
void CunitForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = pv();
    double water = 0;
    const double utw = unitMassOfMix(water);

    UnitWeightInput in;
    in.utw = utw;
    // ys, y and ee are passed on as texts, so that unitWeight() still sees whether something was
    // typed at all.
    in.ys = c.text(u"ys");
    in.y = c.text(u"y");
    in.yvol = c.number(u"yvol");
    in.ee = c.text(u"ee");
    in.on = c.number(u"on");
    in.lowon = c.number(u"lowon");
    in.highon = c.number(u"highon");
    in.on2 = c.number(u"on2");
    in.lowon2 = c.number(u"lowon2");
    in.highon2 = c.number(u"highon2");
    in.guk = c.number(u"guk");
    in.juktot = c.number(u"juktot");
    in.gong = c.number(u"gong");
    const UnitWeightResult r = unitWeight(in);

    // The two temperature verdicts are stored in the row as well as given to the report. The
    // verdicts p1 and p4 go to the report values and labels and are worked out anew on each
    // recompute.
    setField(u"pana", r.p2);
    setField(u"panb", r.p3);
    // The return type must be a reference: with a plain auto the assignments below would change a
    // copy and the report would see nothing.
    const auto var = [&g](const char *name) -> auto & { return g.var(QString::fromUtf8(name)); };
    var("su") = r.su;
    var("k") = r.k;
    var("o") = r.o;
    var("e") = r.e;
    var("wat") = water;
    var("p1") = r.p1;
    var("p2") = r.p2;
    var("p3") = r.p3;
    var("sil") = r.sil;
    // A volume or error rate that could not be worked out becomes an empty text and not 0, so that
    // the report does not show a figure nobody measured.
    var("c_yong") = r.c_yong ? QVariant(*r.c_yong) : QVariant(QString());
    var("ocha") = r.ocha ? QVariant(*r.ocha) : QVariant(QString());
    var("p4") = r.p4;
    label(QStringLiteral("시방중량"))->setText(r.su);
    label(QStringLiteral("시료중량"))->setText(r.k);
    label(QStringLiteral("단위용적중량"))->setText(r.o);
    label(QStringLiteral("오차"))->setText(r.e);
    label(QStringLiteral("판정"))->setText(r.p1);
    // The three truck results have a separate text for the screen, while the report values above
    // take the unformatted numbers.
    label(QStringLiteral("실중량"))->setText(r.silText);
    label(QStringLiteral("용적"))->setText(r.c_yongText);
    label(QStringLiteral("과부족율"))->setText(r.ochaText);
    label(QStringLiteral("판정_1"))->setText(r.p4);
}

// Empties the report values and the labels but does not touch the row, so the stored verdicts pana
// and panb stay. A label that does not exist is skipped.
void CunitForm::clearResults()
{
    for (const QString &name : reportValueNames())
        pv().var(name) = QString();
    for (const char *name : {"시방중량", "시료중량", "단위용적중량", "오차", "판정", "실중량", "용적", "과부족율", "판정_1"})
        if (QLabel *l = label(QString::fromUtf8(name)))
            l->clear();
}

}  // namespace vmz::concrete
