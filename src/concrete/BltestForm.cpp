/*
 * Defines the table behind the bleeding test and the entry form that edits one row of it. The
 * constructor stacks the blocks downwards: a builder takes the y where it may start and returns
 * the y where the next one begins. On a recompute the form reads the current row and the
 * document's mix, passes them to the functions of bleeding_calc, and spreads the answers over
 * fields of the row, report variables and four labels. Boxes and labels are tied together by
 * object name, so a name given while building must match the one used later to find the widget.
 */
#include "concrete/BltestForm.h"

#include "concrete/bleeding_calc.h"
#include "concrete/form_parts.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

constexpr int kButtonRow = kFittingButtonRow;

// Numbers the field and box names: "o" + n(3) gives "o3". The loops count from 0, so they pass i +
// 1.
QString n(int i)
{
    return QString::number(i);
}

documents::FormSpec bltestSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("bltest");
    spec.caption = QStringLiteral("블리딩시험");
    spec.title = QStringLiteral("콘크리트 블리딩시험");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    // The second item of an entry is a field name, so it has to exist in bltestTableDef().
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("채취장소"), QStringLiteral("sanji"), 100},
                        {QStringLiteral("시험자"), QStringLiteral("man"), 80}};
    return spec;
}

// The mix block's boxes g1 to g12 by object name, with their captions.
struct MixBox {
    const char *name, *caption;
};
// Position decides the field: entry i is bound to g(i + 1), so index 3, "WB", is g4. compute()
// fills g1 to g12 by position too, so reordering this list alone would put values under the wrong
// captions. The name differs from the caption where the caption has a slash, as in W/B.
const MixBox kMixBoxes[12] = {{"치수", "치수"}, {"슬럼프", "슬럼프"}, {"공기량", "공기량"}, {"WB", "W/B"},
                              {"Sa", "S/a"},   {"W", "W"},         {"C", "C"},         {"s", "S"},
                              {"g1", "G1"},    {"g2", "G2"},       {"ad1", "혼화제1"}, {"ad2", "혼화제2"}};

}  // namespace

store::TableDef bltestTableDef()
{
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),
                      FieldDef::date("cdate"),           FieldDef::character("tno", 20),
                      FieldDef::character("lot", 20),    FieldDef::character("msx", 3),
                      FieldDef::numeric("sno", 4),       FieldDef::character("type", 20),
                      FieldDef::character("m_code", 3),  FieldDef::character("man", 20),
                      FieldDef::character("sa_code", 4), FieldDef::character("sanji", 40),
                      FieldDef::character("si", 40),     FieldDef::character("so", 40),
                      FieldDef::character("g1", 2),      FieldDef::character("g2", 3)};
    // g1 and g2 stand in the list above because their widths differ; g13 follows as a number,
    // since it is typed as minutes and is not part of the mix's texts.
    for (int i = 3; i <= 12; ++i)
        f << FieldDef::character("g" + n(i), 4);
    f << FieldDef::numeric("g13", 2);
    // The sixteen readings are character fields, and compute() hands them to the calculation as
    // text without converting them.
    for (int i = 1; i <= 16; ++i)
        f << FieldDef::character("o" + n(i), 8);
    f << FieldDef::numeric("gi_o", 8, 2);
    // l3 and l31 are results that compute() writes; the other four are typed.
    for (const char *mass : {"l1", "l11", "l2", "l21", "l3", "l31"})
        f << FieldDef::numeric(QString::fromUtf8(mass), 7, 2);
    f << FieldDef::numeric("l4", 8, 2);
    for (const char *mass : {"l5", "l51", "l6", "l61"})
        f << FieldDef::numeric(QString::fromUtf8(mass), 8, 2);
    // l7 and l71 receive the computed bleeding per area with four decimals. l8 and l81 are typed
    // in buildMasses(), and compute() does not write them.
    f << FieldDef::numeric("l7", 9, 4) << FieldDef::numeric("l71", 9, 4) << FieldDef::numeric("l8", 6, 2)
      << FieldDef::numeric("l81", 6, 2);
    for (int i = 1; i <= 4; ++i)
        f << FieldDef::numeric("t" + n(i), 2);
    f << FieldDef::numeric("t5", 4, 1);
    return documents::testTable(QStringLiteral("bltest"), f);
}

void ensureBltestTable(store::Database &database)
{
    database.ensureTable(bltestTableDef());
}

// One list serves both declaring and clearing, so a new report value needs its name here and an
// assignment in compute(). Without the name it would be neither declared nor emptied.
const QStringList &BltestForm::reportValueNames()
{
    static const QStringList names = {"ll3", "ll7", "v1"};
    return names;
}

BltestForm::BltestForm(store::Session &session, QWidget *parent) : documents::TestForm(bltestSpec(), session, parent)
{
    buildHeader();
    // The header fills five lines, y(0) to y(4), with 8 pixels above and 8 below. A sixth header
    // line would need the 5 raised here, or the mix block would cover it.
    int top = 8 + 5 * kLine + 8;
    top = buildMixBlock(top);
    top = buildReadings(top);
    top = buildMasses(top);
    placeBaseControls(*this, kButtonRow);
    placeShipmentPage(*this);
}

// Lays the header out in two columns, the right one starting 410 pixels after the left; captions
// are 80 wide and the boxes start 84 in. The date, picker and mix controls are given the form
// itself instead of a BoxBinding, and no member keeps a pointer to them.
void BltestForm::buildHeader()
{
    QWidget *b = body();
    const int x2 = kBodyLeft + 410;
    const auto y = [](int line) { return 8 + line * kLine; };
    caption(QStringLiteral("서류  번호"), QRect(kBodyLeft, y(0), 80, 24), b);
    bind(BoxBinding::documentNumber())->setGeometry(kBodyLeft + 84, y(0), 120, 24);
    caption(QStringLiteral("시험 일자"), QRect(x2, y(0), 80, 24), b);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x2 + 84, y(0), 110, 24);
    caption(QStringLiteral("로트 번호"), QRect(kBodyLeft, y(1), 80, 24), b);
    // The field is "tno", but the box goes by the name passed to named(); the two are independent,
    // and box() looks up the latter.
    bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("로트번호")))->setGeometry(kBodyLeft + 84, y(1), 180, 24);
    caption(QStringLiteral("출하 일자"), QRect(x2, y(1), 80, 24), b);
    (new documents::DateField(documents::DateClass::출하일자, *this))->setGeometry(x2 + 84, y(1), 110, 24);
    caption(QStringLiteral("로트 크기"), QRect(kBodyLeft, y(2), 80, 24), b);
    bind(BoxBinding::plain(QStringLiteral("lot")).named(QStringLiteral("로트크기")))->setGeometry(kBodyLeft + 84, y(2), 180, 24);
    caption(QStringLiteral("시  험  자"), QRect(x2, y(2), 80, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(x2 + 84, y(2), 300, 24);
    caption(QStringLiteral("규  격  명"), QRect(kBodyLeft, y(3), 80, 24), b);
    (new documents::MixSelector(*this))->setGeometry(kBodyLeft + 84, y(3), 560, 26);
    caption(QStringLiteral("채취 장소"), QRect(kBodyLeft, y(4), 80, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::채취장소, *this))->setGeometry(kBodyLeft + 84, y(4), 300, 24);
    caption(QStringLiteral("소      속"), QRect(x2, y(4), 80, 24), b);
    bind(BoxBinding::plain(QStringLiteral("so")).named(QStringLiteral("소속")))->setGeometry(x2 + 84, y(4), 200, 24);
}

// Places the sample and the levelling time on one line, then a row of twelve columns 64 pixels
// apart: 60 of box and 4 of gap. The returned y lies below that row.
int BltestForm::buildMixBlock(int top)
{
    QWidget *b = body();
    caption(QStringLiteral("시      료"), QRect(kBodyLeft, top, 80, 24), b);
    bind(BoxBinding::plain(QStringLiteral("si")).named(QStringLiteral("시료")))->setGeometry(kBodyLeft + 84, top, 300, 24);
    const int x2 = kBodyLeft + 410;
    caption(QStringLiteral("흙손으로 고르게 한 시간"), QRect(x2, top, 160, 24), b);
    // The mask holds two digits, which is as much as the field g13, numeric of width 2, can take.
    bind(BoxBinding::input(QStringLiteral("g13"), QStringLiteral("흙손으로 고르게 한 시간")).named(QStringLiteral("시간")).withMask(QStringLiteral("99")).withoutSign())
        ->setGeometry(x2 + 164, top, 40, 24);
    // The box is looked up by the name given just above, so this has to come after bind().
    hideCaption(*this, box(QStringLiteral("시간")));
    caption(QStringLiteral("분"), QRect(x2 + 208, top, 30, 24), b);
    top += kLine;
    const int w = 60;
    // The key data: size, slump, air, W/B, S/a; then the unit quantities. The mix's own:
    // shown, never typed.
    caption(QStringLiteral("골재"), QRect(kBodyLeft, top, w, 20), b, Qt::AlignCenter);
    // The unit marks use the same step as the boxes: columns 3 and 4 are W/B and S/a. The heading
    // after them starts at column 5 and spans seven columns, W to the second admixture, which is 7
    // * 64 = 448 pixels.
    caption(QStringLiteral("(%)"), QRect(kBodyLeft + 3 * (w + 4), top, w, 20), b, Qt::AlignCenter);
    caption(QStringLiteral("(%)"), QRect(kBodyLeft + 4 * (w + 4), top, w, 20), b, Qt::AlignCenter);
    caption(QStringLiteral("단  위  량  (㎏/㎥)"), QRect(kBodyLeft + 5 * (w + 4), top, 7 * (w + 4), 20), b, Qt::AlignCenter);
    top += 22;
    for (int i = 0; i < 12; ++i) {
        // For i = 3, x is kBodyLeft + 192, the field is g4 and the box is named WB. The boxes are
        // bound as results because compute() rewrites them from the mix.
        const int x = kBodyLeft + i * (w + 4);
        caption(QString::fromUtf8(kMixBoxes[i].caption), QRect(x, top, w, 20), b, Qt::AlignCenter);
        bind(BoxBinding::result("g" + n(i + 1)).named(QString::fromUtf8(kMixBoxes[i].name)))->setGeometry(x, top + 22, w, 24);
    }
    return top + 22 + kLine + 2;
}

// Spreads the sixteen readings over two rows of eight, a time above its box, and puts the
// reference volume below them.
int BltestForm::buildReadings(int top)
{
    QWidget *b = body();
    const int capW = 80, w = 78;
    for (int row = 0; row < 2; ++row) {
        caption(QStringLiteral("시간(분)"), QRect(kBodyLeft, top, capW, 22), b);
        caption(QStringLiteral("누가량:V1"), QRect(kBodyLeft, top + 22, capW, 24), b);
        for (int c = 0; c < 8; ++c) {
            // The running index over both rows: row 1, column 2 gives 10, so the box edits o11 and
            // shows the time bleedingMinutes()[10].
            const int i = row * 8 + c;
            const int x = kBodyLeft + capW + 4 + c * (w + 4);
            caption(n(bleedingMinutes()[size_t(i)]), QRect(x, top, w, 22), b, Qt::AlignCenter);
            // The check gets a name with the minutes, so that a message can point at the time the
            // user sees, while the object name carries the running number. The fields hold text,
            // so this check is what keeps the entries numeric.
            const QString name = QStringLiteral("누가량 %1분").arg(bleedingMinutes()[size_t(i)]);
            bind(BoxBinding::input("o" + n(i + 1)).named("누가량" + n(i + 1)).checkedBy(unsignedTextCheck(name, 5, 2)))
                ->setGeometry(x, top + 22, w, 24);
        }
        top += 22 + kLine;
    }
    caption(QStringLiteral("누계한 블리이딩 물의용적(기준)"), QRect(kBodyLeft, top, 220, 24), b);
    // A reference never given shows blank, not 0.00.
    bind(BoxBinding::input(QStringLiteral("gi_o")).named(QStringLiteral("기준누가량")).withoutSign().blankWhenZero())
        ->setGeometry(kBodyLeft + 224, top, 90, 24);
    return top + kLine + 6;
}

// Builds the two-trial table from a list of rows, then goes back up to set the day's conditions to
// its right.
int BltestForm::buildMasses(int top)
{
    QWidget *b = body();
    const int capW = 200, w = 80;
    const int c1 = kBodyLeft + capW + 4, c2 = c1 + w + 4;
    caption(QStringLiteral("1 회 시 험"), QRect(c1, top, w, 20), b, Qt::AlignCenter);
    caption(QStringLiteral("2 회 기 준"), QRect(c2, top, w, 20), b, Qt::AlignCenter);
    top += 22;
    // When labels is true, first and second are object names of labels that compute() fills, and
    // name is null because it is not read. Otherwise they are field names that get input boxes. A
    // null second means one value serves both trials, as with the area l4.
    const struct {
        const char *caption, *first, *second, *name;
        bool labels;
    } rows[] = {{"시료와 용기의 질량   (㎏)", "l1", "l11", "시료와 용기의 질량", false},
                {"용기의  질량       (㎏)", "l2", "l21", "용기의 질량", false},
                {"시료의  질량  S    (㎏)", "시료중량", "시료중량1", nullptr, true},
                {"용기상면면적 A    (㎠)", "l4", nullptr, "용기상면면적", false},
                {"재료의 총질량 W(㎏)", "l5", "l51", "재료의 총질량", false},
                {"물의   총질량 W(㎏)", "l6", "l61", "물의 총질량", false},
                {"블리이딩량(㏄/㎠)", "블리딩양", "블리딩양1", nullptr, true},
                {"블리이딩 율    (％)", "l8", "l81", "블리이딩 율", false}};
    for (const auto &r : rows) {
        caption(QString::fromUtf8(r.caption), QRect(kBodyLeft, top, capW, 24), b);
        if (r.labels) {
            frameResult(bindLabel(QString::fromUtf8(r.first)), QRect(c1, top, w, 24));
            frameResult(bindLabel(QString::fromUtf8(r.second)), QRect(c2, top, w, 24));
        } else {
            const char *fields[] = {r.first, r.second};
            // Stops at a null field: for l4 just the first column gets a box, and the second stays
            // empty.
            for (int k = 0; k < 2 && fields[k]; ++k) {
                const QString field = QString::fromUtf8(fields[k]);
                BoxBinding binding = BoxBinding::input(field, QString::fromUtf8(r.name) + (k == 0 ? QStringLiteral(" 1회") : QStringLiteral(" 2회")))
                                         .withoutSign();
                // massCheck() returns an empty function for fields without a partner, such as l5.
                // An empty std::function tests false, so no check is attached.
                if (const auto check = massCheck(field))
                    binding.checkedBy(check);
                QWidget *box = bind(binding);
                box->setGeometry(k == 0 ? c1 : c2, top, w, 24);
                hideCaption(*this, box);
            }
        }
        top += kLine;
    }
    // The day's conditions beside the masses.
    const int x = c2 + w + 40;
    // Steps back over the eight mass rows and the 22 pixels of the trial headings, so the
    // conditions begin level with those headings. The 8 must follow the number of entries in rows.
    int y = top - 8 * kLine - 22;
    caption(QStringLiteral("시험일상태"), QRect(x, y, 200, 20), b);
    y += 22;
    const struct {
        const char *caption, *field, *name, *mask, *unit;
    } conditions[] = {{"기 온", "t1", "기온", "99", " ℃"},
                      {"실 온", "t2", "실온", "99", " ℃"},
                      {"습 도", "t3", "습도", "99", "%"},
                      {"수 온", "t4", "수온", "99", " ℃"},
                      {"시료의 온도", "t5", "시료온도", "99.9", " ℃"}};
    for (const auto &c : conditions) {
        caption(QString::fromUtf8(c.caption), QRect(x, y, 80, 24), b);
        BoxBinding binding = BoxBinding::input(QString::fromUtf8(c.field)).named(QString::fromUtf8(c.name)).withMask(QString::fromUtf8(c.mask));
        // Humidity cannot be below zero, so it loses the sign; the four temperatures keep theirs.
        if (QString::fromUtf8(c.field) == u"t3")
            binding.withoutSign();
        bind(binding)->setGeometry(x + 84, y, 50, 24);
        caption(QString::fromUtf8(c.unit), QRect(x + 138, y, 30, 24), b);
        y += kLine;
    }
    // Returns the bottom of the masses, not y: five condition rows end higher than eight mass
    // rows.
    return top + 6;
}

// Finds the field in one of two pairs, l2 with l1 or l21 with l11. Both boxes of a pair get a
// check, so the order is tested whichever of them is typed last.
std::function<QString(const QString &)> BltestForm::massCheck(const QString &field)
{
    // The container may not outweigh the container with its sample, in either trial.
    for (const QString &trial : {QString(), QStringLiteral("1")}) {
        const QString which = trial.isEmpty() ? QStringLiteral(" 1회") : QStringLiteral(" 2회");
        // For the field "l21" the first pass builds the pair l2 and l1 and finds no match; the
        // second appends "1", gets l21 and l11, and returns the check for the smaller side.
        const OrderedReadings pair{QStringLiteral("l2") + trial, QStringLiteral("용기의 질량") + which,
                                   QStringLiteral("l1") + trial, QStringLiteral("시료와 용기의 질량") + which,
                                   QStringLiteral("㎏"), 2};
        if (field == pair.smallField)
            return smallerReadingCheck(*this, pair);
        if (field == pair.largeField)
            return largerReadingCheck(*this, pair);
    }
    // Reached for any other field; the caller takes the empty function as "no check".
    return {};
}

// Returns null when no child label has the name. compute() uses the result directly and so depends
// on buildMasses() having made the four labels.
QLabel *BltestForm::label(const QString &name) const
{
    return findChild<QLabel *>(name);
}

void BltestForm::declareReportVariables()
{
    for (const QString &name : reportValueNames())
        declareReportVariable(name);
}

void BltestForm::openAuxiliaryTables()
{
    ensureOwnTable(*this, ensureBltestTable);
}

// First refreshes the mix block, then works out the results from the row. The mix texts are
// written even when no mix was found, so those of an earlier mix do not stay on the screen.
void BltestForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = pv();
    BleedingMix mix;
    // The callback fills the local mix by reference, field by field; with no mix found, mix keeps
    // the values it was constructed with.
    const bool found = readDocumentMix(*this, [&mix](const store::Cursor &m) {
        const auto q = [&m](const char *field) { return m.number(QString::fromUtf8(field)); };
        mix.wc = q("wc");
        mix.sa = q("sa");
        mix.water = q("water");
        mix.water2 = q("water2");
        mix.cement = {q("cement"), q("cement2"), q("cement3"), q("cement4"), q("cement5")};
        mix.sand = q("sand");
        mix.sand2 = q("sand2");
        mix.sand3 = q("sand3");
        mix.g25 = q("g25");
        mix.g40 = q("g40");
        mix.adm = q("adm");
        mix.adm1 = q("adm1");
    });
    // Said in the status bar, not in a box: a box at every recompute would stop each Tab.
    if (!found)
        shell::statusNotice(QStringLiteral("해당 배합자료가 없습니다!"));
    const std::array<QString, 12> texts = bleedingMixTexts(c.text(u"type"), mix);
    for (int i = 0; i < 12; ++i)
        setField("g" + n(i + 1), texts[size_t(i)]);

    // in.readings[i] is field o(i + 1), the same order as the times of bleedingMinutes() shown
    // above the boxes.
    BleedingInput in;
    for (int i = 0; i < 16; ++i)
        in.readings[size_t(i)] = c.text("o" + n(i + 1));
    // Together with the readings these are the inputs of the calculation. The total masses l5 and
    // l6 and the day's conditions are stored with the document but do not enter it.
    in.gi_o = c.number(u"gi_o");
    in.area = c.number(u"l4");
    in.l1 = c.number(u"l1");
    in.l2 = c.number(u"l2");
    in.l11 = c.number(u"l11");
    in.l21 = c.number(u"l21");
    const BleedingResult r = bleeding(in);
    // The row gets the numbers, while the labels and the report get the texts made from them.
    setField(u"l7", r.l7);
    setField(u"l71", r.l71);
    setField(u"l3", r.l3);
    setField(u"l31", r.l31);
    // The report variables carry the first trial's texts; those of the second, l71Text and
    // l31Text, go to labels alone.
    g.var(QStringLiteral("v1")) = r.v1;
    g.var(QStringLiteral("ll7")) = r.l7Text;
    g.var(QStringLiteral("ll3")) = r.l3Text;
    label(QStringLiteral("블리딩양"))->setText(r.l7Text);
    label(QStringLiteral("블리딩양1"))->setText(r.l71Text);
    label(QStringLiteral("시료중량"))->setText(r.l3Text);
    label(QStringLiteral("시료중량1"))->setText(r.l31Text);
}

// Empties the report values and the four labels. The results stored in the row, such as l3 and l7,
// are left as they are.
void BltestForm::clearResults()
{
    for (const QString &name : reportValueNames())
        pv().var(name) = QString();
    // A label that is not found is passed over, so the name list may be walked without every label
    // being there.
    for (const char *name : {"블리딩양", "블리딩양1", "시료중량", "시료중량1"})
        if (QLabel *l = label(QString::fromUtf8(name)))
            l->clear();
}

}  // namespace vmz::concrete
