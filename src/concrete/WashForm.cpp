/*
 * Builds the form of the concrete wash test and turns its weighed readings into unit contents and
 * their deviations from the document's mix. compute() is the stored path: it takes the readings
 * from the table row, calls washOut() and puts each result into its field and a report variable.
 * preview() runs washOut() on the text in the boxes and shows the outcome without writing the row.
 * ctrla() goes backwards, from deviations to four readings. compute() leaves reference_ for
 * preview() to work against and unmeasured_ to decide whether a zero result is shown or left
 * blank.
 */
#include "concrete/WashForm.h"

#include "concrete/form_parts.h"
#include "documents/document_life.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

// Pitch of the rows in pixels. Boxes are 24 high, so 2 pixels stay free between lines.
constexpr int kRow = 26;
// The main results stand right of the comparison table (five columns of 124).
constexpr int kResultsLeft = kBodyLeft + 5 * 124 + 16;
constexpr int kButtonRow = kFittingButtonRow;

documents::FormSpec washSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("wash");
    spec.caption = QStringLiteral("물씻기시험");
    spec.title = QStringLiteral("콘크리트 물씻기시험");
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 1;
    return spec;
}

// The readings table, rows m3 to m16 with their captions, in two column pairs.
struct ReadingRow {
    // `field` is the table field and also the name under which box() finds the entry, so the other
    // boxes showing the same field need names of their own.
    const char *field, *caption;
    bool reading;  // typed (else computed)
};
// The order is the layout: buildReadings() puts the first seven rows (m3 to m9) in the left pair
// and the next seven (m10 to m16) in the right. Its loop counts to a fixed 14, so a row added here
// needs that loop and the divisor 7 changed too. captionOf() searches the same rows for the names
// used in messages.
const ReadingRow kReadingRows[] = {{"m3", "CONC단위용적질량시험용기내용적", true},
                                   {"m4", "단위용적 측정시료의 질량", true},
                                   {"m5", "CONC의 단위용적질량", false},
                                   {"m6", "굵은골재의 표면건조상태질량", true},
                                   {"m7", "단위굵은골재질량", false},
                                   {"m8", "단위 몰탈 질량", false},
                                   {"m9", "씻기분석용 콘크리트 시료질량", true},
                                   {"m10", "5mm체 잔류굵은골재표건질량", true},
                                   {"m11", "몰탈 시료의 공기중 질량", false},
                                   {"m12", "몰탈 시료의 수중질량", true},
                                   {"m13", "몰탈 시료중 잔골재수중질량", true},
                                   {"m14", "몰탈 시료중의 시멘트 질량", false},
                                   {"m15", "몰탈 시료중의 잔골재 질량", false},
                                   {"m16", "몰탈 시료중의 물 질량", false}};

// The four contents with their deviation fields and reference labels.
struct Content {
    // `reference` is the object name of the label that showReference() fills. `tolerance` is
    // caption text and takes no part in a calculation here.
    const char *field, *deviation, *reference, *row, *tolerance;
};
const Content kContents[] = {{"mc", "oc", "기준C", "Ｃ", "± 1"},
                             {"ms", "os", "기준S", "Ｓ", "± 3"},
                             {"mg", "og", "기준G", "Ｇ", "± 3"},
                             {"mw", "ow", "기준W", "Ｗ", "± 1"}};

// The tables above hold narrow literals with Korean text, so they must be decoded as UTF-8; a
// Latin-1 conversion would garble the captions and the label names used for lookup.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

store::TableDef washTableDef()
{
    // The decimals of m4 and m6 (3) and of m9, m10, m12 and m13 (1) are the ones readingCheck()
    // passes to its checks, and those of the results agree with the decimals showResult()
    // displays, such as 1 for m11, mwc and msa. Change them together.
    QList<FieldDef> f{FieldDef::character("docuno", 10), FieldDef::date("tdate"),    FieldDef::date("cdate"),
                      FieldDef::character("tno", 20),    FieldDef::character("lot", 20), FieldDef::character("chae", 40),
                      FieldDef::character("susin", 40),  FieldDef::numeric("bp", 1),  FieldDef::character("msx", 3),
                      FieldDef::numeric("sno", 4),       FieldDef::character("type", 20),
                      FieldDef::character("nap_code", 4), FieldDef::character("nap", 40),
                      FieldDef::character("hjang", 40),  FieldDef::character("m_code", 3),
                      FieldDef::character("man", 20),    FieldDef::character("h_code", 3),
                      FieldDef::character("hman", 20),   FieldDef::character("sa_code", 4),
                      FieldDef::character("sanji", 40),  FieldDef::numeric("m1", 5, 2),
                      FieldDef::numeric("m2", 5, 2),     FieldDef::numeric("m3", 6, 2),
                      FieldDef::numeric("m4", 8, 3),     FieldDef::numeric("m5", 6),
                      FieldDef::numeric("m6", 8, 3),     FieldDef::numeric("m7", 6),
                      FieldDef::numeric("m8", 6),        FieldDef::numeric("m9", 8, 1),
                      FieldDef::numeric("m10", 8, 1),    FieldDef::numeric("m11", 8, 1),
                      FieldDef::numeric("m12", 8, 1),    FieldDef::numeric("m13", 8, 1),
                      FieldDef::numeric("m14", 6),       FieldDef::numeric("m15", 6),
                      FieldDef::numeric("m16", 7),       FieldDef::numeric("ma", 4, 1),
                      FieldDef::numeric("mc", 6),        FieldDef::numeric("ms", 6),
                      FieldDef::numeric("mg", 6),        FieldDef::numeric("mw", 6),
                      FieldDef::numeric("mwc", 6, 1),    FieldDef::numeric("msa", 6, 1),
                      FieldDef::numeric("oc", 7, 2),     FieldDef::numeric("os", 7, 2),
                      FieldDef::numeric("og", 7, 2),     FieldDef::numeric("ow", 7, 2),
                      FieldDef::numeric("od", 6)};
    return documents::testTable(QStringLiteral("wash"), f);
}

void ensureWashTable(store::Database &database)
{
    database.ensureTable(washTableDef());
}

// The eighteen fields that compute() writes. declareReportVariables() and clearResults() walk this
// list with a `w` put before each name (mc becomes wmc), so a result added to compute() must be
// added here too, or its variable is neither declared nor blanked.
const QStringList &WashForm::resultNames()
{
    static const QStringList names = {"m5", "m7", "m8", "m11", "m14", "m15", "m16", "mc", "ms",
                                      "mg", "mw", "mwc", "msa", "oc", "os", "og", "ow", "od"};
    return names;
}

// The reference values, which showReference() sets under these names without a prefix. `wwc` is
// one of them, so a result field called wc would land on the same variable once prefixed.
const QStringList &WashForm::reportValueNames()
{
    static const QStringList names = {"UUTW", "SSA", "C1", "S1", "W1", "AAD", "wwc"};
    return names;
}

WashForm::WashForm(store::Session &session, QWidget *parent) : documents::TestForm(washSpec(), session, parent)
{
    buildHeader();
    // Six header lines with a margin of 8 above and below: 8 + 156 + 8 = 172.
    int top = 8 + 6 * kRow + 8;
    top = buildReadings(top);
    // The comparison and the main results get the same top because they stand side by side;
    // buildReadings() has moved it below its own rows, from 172 to 384.
    buildComparison(top);
    buildResults(top);
    placeBaseControls(*this, kButtonRow);
    placeShipmentPage(*this);
    // The main results are 260 wide, which leaves 10 at the right edge. The height is passed back
    // as it stands, so this changes the width alone.
    resize(kResultsLeft + 270, height());
}

void WashForm::buildHeader()
{
    QWidget *b = body();
    const int x2 = kBodyLeft + 410;
    const auto y = [](int line) { return 8 + line * kRow; };
    // A reading of the header with its caption at `captionAt`.
    const auto reading = [this](const char *field, const char *text, const QRect &captionAt) {
        // The text serves as the box's caption and as its name in messages. Leaving the box calls
        // preview(), so the results follow the typed value before the row is recomputed.
        QWidget *box = bind(BoxBinding::input(s(field), s(text)).withoutSign().clicked([this] { preview(); }));
        placeCaption(*this, box, captionAt);
        return box;
    };
    caption(QStringLiteral("서류  번호"), QRect(kBodyLeft, y(0), 80, 24), b);
    bind(BoxBinding::documentNumber())->setGeometry(kBodyLeft + 84, y(0), 120, 24);
    caption(QStringLiteral("시험 일자"), QRect(x2, y(0), 80, 24), b);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x2 + 84, y(0), 110, 24);
    caption(QStringLiteral("규  격  명"), QRect(kBodyLeft, y(1), 80, 24), b);
    (new documents::MixSelector(*this))->setGeometry(kBodyLeft + 84, y(1), 560, 26);
    caption(QStringLiteral("현  장  명"), QRect(kBodyLeft, y(2), 80, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::현장명, *this))->setGeometry(kBodyLeft + 84, y(2), 310, 24);
    caption(QStringLiteral("시  험  자"), QRect(x2, y(2), 80, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(x2 + 84, y(2), 300, 24);
    caption(QStringLiteral("채취 장소"), QRect(kBodyLeft, y(3), 80, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::채취장소, *this))->setGeometry(kBodyLeft + 84, y(3), 310, 24);
    caption(QStringLiteral("확  인  자"), QRect(x2, y(3), 80, 24), b);
    (new documents::HeaderPicker(documents::PickerClass::확인자, *this))->setGeometry(x2 + 84, y(3), 300, 24);
    caption(QStringLiteral("수      신"), QRect(kBodyLeft, y(4), 80, 24), b);
    bind(BoxBinding::plain(QStringLiteral("susin")).named(QStringLiteral("수신")))->setGeometry(kBodyLeft + 84, y(4), 150, 24);
    caption(QStringLiteral("생산 공장"), QRect(kBodyLeft + 240, y(4), 70, 24), b);
    bind(BoxBinding::plain(QStringLiteral("chae")).named(QStringLiteral("생산공장")))->setGeometry(kBodyLeft + 314, y(4), 150, 24);
    caption(QStringLiteral("로트번호"), QRect(kBodyLeft + 470, y(4), 60, 24), b);
    bind(BoxBinding::plain(QStringLiteral("tno")).named(QStringLiteral("로트번호")))->setGeometry(kBodyLeft + 534, y(4), 140, 24);
    caption(QStringLiteral("로트 크기"), QRect(kBodyLeft, y(5), 80, 24), b);
    bind(BoxBinding::plain(QStringLiteral("lot")).named(QStringLiteral("로트크기")))->setGeometry(kBodyLeft + 84, y(5), 100, 24);
    caption(QStringLiteral("B/P 구분"), QRect(kBodyLeft + 190, y(5), 60, 24), b);
    line_ = new ui::StyledComboBox(b);
    line_->setObjectName(QStringLiteral("BP구분"));
    // The order matters: the position in this list plus one is the number stored in bp.
    line_->addItems({QStringLiteral("1호기"), QStringLiteral("2호기")});
    line_->setGeometry(kBodyLeft + 254, y(5), 80, 24);
    // `activated` comes from a user's choice, not from setCurrentIndex(), so compute() can set the
    // box without coming back here. Choosing the second entry gives index 1 and stores bp = 2.
    // Without a current row there is nothing to write to, and the choice is dropped.
    connect(line_, &QComboBox::activated, this, [this](int index) {
        if (!table().onRow())
            return;
        setField(u"bp", index + 1);
        화면계산표시();
    });
    reading("m2", "모래 밀도", QRect(kBodyLeft + 345, y(5), 60, 24))->setGeometry(kBodyLeft + 405, y(5), 55, 24);
    reading("m1", "시멘트밀도", QRect(kBodyLeft + 465, y(5), 66, 24))->setGeometry(kBodyLeft + 531, y(5), 55, 24);
    reading("ma", "공 기 량%", QRect(kBodyLeft + 592, y(5), 60, 24))->setGeometry(kBodyLeft + 652, y(5), 55, 24);
}

// Lays out the readings and their derived values from `top` and returns the top of the next block.
int WashForm::buildReadings(int top)
{
    QWidget *b = body();
    // One pair is 230 + 90 + 14 = 334 wide, the 14 being the caption's gap of 4 and 10 before the
    // next pair.
    const int capW = 230, boxW = 90, pairW = capW + boxW + 14;
    for (int pair = 0; pair < 2; ++pair) {
        caption(QStringLiteral("항     목"), QRect(kBodyLeft + pair * pairW, top, capW, 22), b, Qt::AlignCenter);
        caption(QStringLiteral("측정치"), QRect(kBodyLeft + pair * pairW + capW + 4, top, boxW, 22), b, Qt::AlignCenter);
    }
    top += 24;
    for (int i = 0; i < 14; ++i) {
        const ReadingRow &r = kReadingRows[i];
        // Fills down, then across. For i = 9 (m12), 9 / 7 = 1 selects the right pair and 9 % 7 = 2
        // its third row, so the caption stands at kBodyLeft + 334, 52 below the first row.
        const int x = kBodyLeft + (i / 7) * pairW, y = top + (i % 7) * kRow;
        QWidget *box = nullptr;
        if (r.reading) {
            // Left, a reading recomputes what follows from it at once, as the print does.
            BoxBinding binding = BoxBinding::input(s(r.field), s(r.caption)).withoutSign().clicked([this] { preview(); });
            // readingCheck() returns an empty function for a reading that belongs to no pair, such
            // as m3, and then no check is bound.
            if (const auto check = readingCheck(s(r.field)))
                binding.checkedBy(check);
            box = bind(binding);
        } else {
            // Derived from the readings by every recompute: shown, never typed.
            box = bind(shownWhenMeasured(BoxBinding::result(s(r.field), s(r.caption))));
        }
        box->setGeometry(x + capW + 4, y, boxW, 24);
        placeCaption(*this, box, QRect(x, y, capW, 24));
    }
    // Seven rows of 26 and a gap of 6. With the heading's 24 already added, a start of 172 gives
    // 196 + 182 + 6 = 384.
    return top + 7 * kRow + 6;
}

std::function<QString(const QString &)> WashForm::readingCheck(const QString &field)
{
    // A part may not outweigh what it was taken from: the coarse aggregate of the container's
    // concrete, the retained coarse aggregate of the wash sample, the fine aggregate of the
    // mortar (both in water).
    static const struct {
        // `unit` and `decimals` go to the check along with the two captions. Each field stands in
        // one pair at most, so the first match below is the right one.
        const char *small, *large, *unit;
        int decimals;
    } pairs[] = {{"m6", "m4", "㎏", 3}, {"m10", "m9", "g", 1}, {"m13", "m12", "g", 1}};
    for (const auto &p : pairs) {
        // Both sides of a pair are guarded: entering m10 is checked as the smaller against m9, and
        // entering m9 as the larger against m10. Checking one side alone would let the other be
        // changed past it.
        const OrderedReadings pair{s(p.small), captionOf(s(p.small)), s(p.large), captionOf(s(p.large)), s(p.unit), p.decimals};
        if (field == pair.smallField)
            return smallerReadingCheck(*this, pair);
        if (field == pair.largeField)
            return largerReadingCheck(*this, pair);
    }
    // Empty for a field in no pair; the caller tests for this before binding.
    return {};
}

void WashForm::buildResults(int top)
{
    // The main results, beside the comparison table.
    QWidget *b = body();
    caption(QStringLiteral("시  험  결  과"), QRect(kResultsLeft, top, 260, 22), b, Qt::AlignCenter);
    // mc, ms, mg and mw already have boxes in the comparison under their own names, so these get
    // 결과 in front. mwc has no other box and keeps its plain name. showResult() relies on both
    // forms.
    const struct {
        const char *field, *name, *caption;
    } results[] = {{"mc", "결과mc", "단위 시멘트량 (㎏/㎥)"},
                   {"ms", "결과ms", "단위 잔골재량 (㎏/㎥)"},
                   {"mg", "결과mg", "단위 굵은골재량(㎏/㎥)"},
                   {"mw", "결과mw", "단위수량(㎏/㎥)"},
                   {"mwc", "mwc", "W/C%"}};
    for (int i = 0; i < 5; ++i) {
        const int y = top + 24 + i * kRow;
        QWidget *box =
            bind(shownWhenMeasured(BoxBinding::result(s(results[i].field), s(results[i].caption)).named(s(results[i].name))));
        box->setGeometry(kResultsLeft + 170, y, 90, 24);
        placeCaption(*this, box, QRect(kResultsLeft, y, 166, 24));
    }
}

void WashForm::buildComparison(int top)
{
    QWidget *b = body();
    const int w = 120;
    const QStringList heads = {QStringLiteral("항     목"), QStringLiteral("기준배합"), QStringLiteral("시험결과"),
                               QStringLiteral("계량오차"), QStringLiteral("허용오차")};
    for (int c = 0; c < 5; ++c)
        caption(heads[c], QRect(kBodyLeft + c * (w + 4), top, w, 22), b, Qt::AlignCenter);
    // Columns are 124 apart, matching the width reserved in kResultsLeft. Column 3, the
    // deviations, begins at kBodyLeft + 372.
    const auto x = [&](int c) { return kBodyLeft + c * (w + 4); };
    const auto rowY = [&](int r) { return top + 24 + r * kRow; };
    // The label's name is what showReference() and clearResults() look it up by; a name changed
    // here without changing it there leaves the cell empty, with no error.
    const auto reference = [&](const QString &name, int r) { frameResult(bindLabel(name), QRect(x(1), rowY(r), w, 24)); };
    const auto result = [&](const QString &field, const QString &name, int r) {
        bind(shownWhenMeasured(BoxBinding::result(field).named(name)))->setGeometry(x(2), rowY(r), w, 24);
    };
    // The row's caption stands in column 0; the deviation's own caption only names the box.
    const auto deviation = [&](const QString &field, const QString &row, int r) {
        // A deviation is a result that can also be typed: its box is bound to ctrla(), which
        // rebuilds readings from the deviations in the row.
        QWidget *box =
            bind(shownWhenMeasured(BoxBinding::backCalc(field, [this] { ctrla(); }, row + QStringLiteral(" 계량오차")).unmarked()));
        box->setGeometry(x(3), rowY(r), w, 24);
        hideCaption(*this, box);
    };
    for (int r = 0; r < 4; ++r) {
        const Content &c = kContents[r];
        caption(s(c.row), QRect(x(0), rowY(r), w, 24), b, Qt::AlignCenter);
        reference(s(c.reference), r);
        result(s(c.field), s(c.field), r);
        deviation(s(c.deviation), s(c.row), r);
        caption(s(c.tolerance), QRect(x(4), rowY(r), w, 24), b, Qt::AlignCenter);
    }
    caption(QStringLiteral("단위질량"), QRect(x(0), rowY(4), w, 24), b, Qt::AlignCenter);
    reference(QStringLiteral("기준단위질량"), 4);
    // m5 already has a box in the readings table, so this second one is named 비교m5 and
    // showResult() sets both.
    result(QStringLiteral("m5"), QStringLiteral("비교m5"), 4);
    deviation(QStringLiteral("od"), QStringLiteral("단위질량"), 4);
    caption(QStringLiteral("S / A"), QRect(x(0), rowY(5), w, 24), b, Qt::AlignCenter);
    reference(QStringLiteral("기준SA"), 5);
    result(QStringLiteral("msa"), QStringLiteral("msa"), 5);
    // The air content is a reading: this box and the header's show and take the same field.
    bind(BoxBinding::input(QStringLiteral("ma"), QStringLiteral("공기량")).named(QStringLiteral("비교ma")).withoutSign().unmarked())
        ->setGeometry(x(2), rowY(6), w, 24);
    placeCaption(*this, box(QStringLiteral("비교ma")), QRect(x(0), rowY(6), w, 24), Qt::AlignCenter);
    caption(QStringLiteral("혼화제"), QRect(x(0), rowY(7), w, 24), b, Qt::AlignCenter);
    reference(QStringLiteral("기준혼화제"), 7);
}

// Makes a zero visible when it was really measured and blank when the readings for it are lacking.
// The predicate looks at unmeasured_ each time it is called, so one binding made in the
// constructor follows every later compute().
documents::BoxBinding WashForm::shownWhenMeasured(BoxBinding binding)
{
    const QString field = binding.field;
    return binding.blankWhenZeroUnless([this, field] { return !unmeasured_.contains(field); });
}

void WashForm::declareReportVariables()
{
    for (const QString &name : reportValueNames())
        declareReportVariable(name);
    for (const QString &name : resultNames())
        declareReportVariable(u'w' + name);
}

void WashForm::openAuxiliaryTables()
{
    // Without an open database the step is skipped and no table is ensured.
    if (store::Database *kdbf = session().database(spec().database))
        ensureWashTable(*kdbf);
}

// Copies the document's mix into a WashMix. The result stays empty when readDocumentMix() hands
// over no row, which compute() and ctrla() treat differently: the first goes on with a default
// mix, the second refuses.
std::optional<WashMix> WashForm::documentMix()
{
    std::optional<WashMix> out;
    readDocumentMix(*this, [&out](const store::Cursor &m) {
        // A column that the mix table does not have counts as 0, so tables with fewer materials or
        // admixtures can still be read.
        const auto q = [&m](const QString &field) { return m.hasField(field) ? m.number(field) : 0.0; };
        WashMix mix;
        mix.cement = q(QStringLiteral("cement"));
        mix.cement2 = q(QStringLiteral("cement2"));
        mix.cement3 = q(QStringLiteral("cement3"));
        mix.sand = q(QStringLiteral("sand"));
        mix.sand2 = q(QStringLiteral("sand2"));
        mix.sand3 = q(QStringLiteral("sand3"));
        mix.g19 = q(QStringLiteral("g19"));
        mix.g25 = q(QStringLiteral("g25"));
        mix.g40 = q(QStringLiteral("g40"));
        mix.g13 = q(QStringLiteral("g13"));
        mix.water = q(QStringLiteral("water"));
        mix.water2 = q(QStringLiteral("water2"));
        // The first admixture's column has no number, so it is taken apart; the loop then maps
        // adm1 to adm9 onto places 1 to 9.
        mix.adm[0] = q(QStringLiteral("adm"));
        for (int i = 1; i < 10; ++i)
            mix.adm[size_t(i)] = q(QStringLiteral("adm%1").arg(i));
        mix.sa = q(QStringLiteral("sa"));
        mix.wc = q(QStringLiteral("wc"));
        mix.gmax = m.text(u"gmax");
        out = mix;
    });
    return out;
}

// The values are matched to WashReadings by position, not by name, and the order must stay the
// same as in preview(). The gaps (m5, m7, m8, m11) are computed fields, which do not belong to the
// input.
WashReadings WashForm::storedReadings()
{
    store::Cursor &c = table();
    return {c.number(u"m1"), c.number(u"m2"),  c.number(u"m3"),  c.number(u"m4"), c.number(u"m6"),
            c.number(u"m9"), c.number(u"m10"), c.number(u"m12"), c.number(u"m13")};
}

void WashForm::compute()
{
    store::Cursor &c = table();
    // Kept as a member because preview() compares against it without reading the mix again. A
    // document without a mix gets the reference of a default WashMix.
    reference_ = washReference(documentMix().value_or(WashMix{}));
    const WashResult r = washOut(storedReadings(), reference_, 2);
    const struct {
        const char *field;
        double value;
    } stored[] = {{"m5", r.m5},      {"m7", r.m7},      {"m8", r.m8},      {"m11", r.m11},    {"m14", r.m14},
                  {"m15", r.m15},    {"m16", r.m16},    {"mc", r.mc},      {"ms", r.ms},      {"mg", r.mg},
                  {"mw", r.mw},      {"oc", r.oc.value}, {"os", r.os.value}, {"og", r.og.value}, {"ow", r.ow.value},
                  {"od", r.od.value}, {"msa", r.msa},   {"mwc", r.mwc}};
    // Must be replaced before the loop, which asks it for each field whether the print gets a
    // value or a blank.
    unmeasured_ = r.unmeasured;
    for (const auto &f : stored) {
        // The field receives the number even for an unmeasured result; the difference between a
        // real 0 and no measurement is carried by unmeasured_ and by the blank report variable.
        setField(s(f.field), f.value);
        // The print takes a result from here: blank for one not measured.
        pv().var(u'w' + s(f.field)) = unmeasured_.contains(s(f.field)) ? QVariant(QString()) : QVariant(f.value);
    }
    showReference(reference_);
    // Setting the box from the row is not a user's choice, so its signals are held back until the
    // method ends. A bp other than 2, including an unset 0, shows the first entry.
    const QSignalBlocker quiet(line_);
    line_->setCurrentIndex(c.number(u"bp") == 2 ? 1 : 0);
}

void WashForm::showReference(const WashReference &ref)
{
    shell::PubVar &g = pv();
    g.var(QStringLiteral("UUTW")) = ref.UUTW;
    g.var(QStringLiteral("SSA")) = ref.SSA;
    g.var(QStringLiteral("C1")) = ref.C1;
    g.var(QStringLiteral("S1")) = ref.S1;
    g.var(QStringLiteral("W1")) = ref.W1;
    g.var(QStringLiteral("AAD")) = ref.AAD;
    g.var(QStringLiteral("wwc")) = ref.wwc;
    // These three are direct members of PubVar, not variables reached by name, so
    // reportValueNames() does not list them.
    g.g1 = ref.g1;
    g.t1 = ref.t1;
    g.t2 = ref.t2;
    const struct {
        const char *label;
        const QString &text;
    } cells[] = {{"기준C", ref.C1},          {"기준S", ref.S1},   {"기준G", ref.g1},        {"기준W", ref.W1},
                 {"기준단위질량", ref.UUTW}, {"기준SA", ref.SSA}, {"기준혼화제", ref.AAD}};
    // The texts are shown as the reference gives them, with no formatting here. A label that is
    // not found is passed over.
    for (const auto &cell : cells)
        if (auto *l = findChild<QLabel *>(s(cell.label)))
            l->setText(cell.text);
}

void WashForm::clearResults()
{
    // Sets the variables to empty text instead of removing them, so that a report naming them
    // still finds them.
    for (const QString &name : reportValueNames())
        pv().var(name) = QString();
    for (const QString &name : resultNames())
        pv().var(u'w' + name) = QString();
    for (const char *name : {"기준C", "기준S", "기준G", "기준W", "기준단위질량", "기준SA", "기준혼화제"})
        if (auto *l = findChild<QLabel *>(s(name)))
            l->clear();
}

void WashForm::preview()
{
    if (!table().onRow())
        return;
    // Reads what stands in the box now, which may differ from the stored row. A box that is
    // missing or is not a line edit counts as 0.
    const auto read = [this](const char *field) {
        auto *e = qobject_cast<QLineEdit *>(box(s(field)));
        return e ? text::leadingNumber(e->text()) : 0.0;
    };
    const WashReadings in{read("m1"), read("m2"), read("m3"), read("m4"), read("m6"),
                          read("m9"), read("m10"), read("m12"), read("m13")};
    // Shown, not stored: the row keeps its old results until compute() runs on the stored
    // readings.
    showResult(washOut(in, reference_, 1));
}

void WashForm::showResult(const WashResult &r)
{
    // Rounds first, then prints a fixed number of decimals, so 180 with one decimal appears as
    // 180.0.
    const auto number = [](double v, int decimals) {
        return QString::number(text::roundHalfAway(v, decimals), 'f', decimals);
    };
    const struct {
        const char *name;
        QString text;
    } shown[] = {{"m5", number(r.m5, 0)},     {"비교m5", number(r.m5, 0)}, {"m7", number(r.m7, 0)},
                 {"m8", number(r.m8, 0)},     {"m11", number(r.m11, 1)},  {"m14", number(r.m14, 0)},
                 {"m15", number(r.m15, 0)},   {"m16", number(r.m16, 0)},  {"mc", number(r.mc, 0)},
                 {"결과mc", number(r.mc, 0)}, {"ms", number(r.ms, 0)},    {"결과ms", number(r.ms, 0)},
                 {"mg", number(r.mg, 0)},     {"결과mg", number(r.mg, 0)}, {"mw", number(r.mw, 0)},
                 {"결과mw", number(r.mw, 0)}, {"mwc", number(r.mwc, 1)},  {"msa", number(r.msa, 1)},
                 {"oc", r.oc.text.trimmed()}, {"os", r.os.text.trimmed()}, {"og", r.og.text.trimmed()},
                 {"ow", r.ow.text.trimmed()}, {"od", r.od.text.trimmed()}};
    for (const auto &b : shown) {
        // A box named for its result ("결과mc", "비교m5") blanks as the result does.
        const QString name = s(b.name);
        // Strips the prefix to get the result's field: 결과mc gives mc and 비교m5 gives m5, while mwc
        // is unchanged. The lookup uses this call's own r.unmeasured, because unmeasured_ still
        // describes the last compute().
        QString field = name;
        field.remove(QStringLiteral("결과")).remove(QStringLiteral("비교"));
        showText(name, r.unmeasured.contains(field) ? QString() : b.text);
    }
}

void WashForm::ctrla()
{
    // What the back-calculation lacks is said, and it writes nothing: masses rebuilt from a
    // missing mix, volume, sample or density would come out 0.
    const std::optional<WashMix> mix = documentMix();
    // Everything lacking is collected before the message, so the user sees the whole list at once
    // and not one item per attempt.
    QStringList missing;
    if (!mix)
        missing << QStringLiteral("규격명(배합)");
    for (const QString &field : washBackCalcMissing(storedReadings()))
        missing << captionOf(field);
    if (!missing.isEmpty()) {
        documents::documentPrompter().inform(this, QStringLiteral("역산"),
                                             QStringLiteral("역산할 수 없어 측정치를 바꾸지 않았습니다. 없는 값: %1")
                                                 .arg(missing.join(QStringLiteral(", "))));
        화면계산표시();
        return;
    }
    // Declared outside the guarded block so that the row is written after the calculation has
    // finished: the four readings change together or not at all.
    std::optional<WashBackCalc> rebuilt;
    bool refused = false;
    guardedCompute([&] {
        const WashReference ref = washReference(*mix);
        store::Cursor &c = table();
        // The deviations come from the row and the contents from the reference, which holds them
        // as text, so their numbers are parsed back. The order follows WashTargets: four
        // deviations, then the four contents in the same C, S, G, W order.
        const WashTargets targets{c.number(u"oc"), c.number(u"os"), c.number(u"og"), c.number(u"ow"),
                                  text::leadingNumber(ref.C1), text::leadingNumber(ref.S1),
                                  text::leadingNumber(ref.g1), text::leadingNumber(ref.W1)};
        rebuilt = washBackCalc(targets, storedReadings());
        // Reached only when washBackCalc() has returned. If the block is left earlier, both
        // `rebuilt` and `refused` stay unset, and the message about negative values is not shown
        // for a different failure.
        refused = !rebuilt;
    });
    if (rebuilt) {
        // Four readings are replaced; m1, m2, m3, m9 and m10 went into the calculation and keep
        // their stored values.
        setField(u"m4", rebuilt->m4);
        setField(u"m6", rebuilt->m6);
        setField(u"m12", rebuilt->m12);
        setField(u"m13", rebuilt->m13);
    } else if (refused) {
        documents::documentPrompter().inform(this, QStringLiteral("역산"),
                                             QStringLiteral("역산하면 음수가 되는 값이 있어 측정치를 바꾸지 않았습니다."));
    }
    // Each way out of this method passes through this call, the early return above included, so
    // the boxes are brought up to date after a refusal as well.
    화면계산표시();
}

// Gives the name a user knows for a field in messages. m1 and m2 stand in the header and have no
// row in kReadingRows, so they are answered first.
QString WashForm::captionOf(const QString &field)
{
    if (field == u"m1")
        return QStringLiteral("시멘트밀도");
    if (field == u"m2")
        return QStringLiteral("모래 밀도");
    for (const ReadingRow &r : kReadingRows)
        if (field == QLatin1String(r.field))
            return s(r.caption);
    // An unknown field is named by itself, so a message never has a gap.
    return field;
}

}  // namespace vmz::concrete
