/*
 * Three laboratory study forms that build on each other through the document number: satest works
 * out trial batches, sttest takes its reference figures from the satest document of the same
 * number, and stip copies figures from the sttest document and fits a strength line. LabStudyForm
 * keeps the table a study reads from open in its own slot, and findSource() places that cursor on
 * the matching row. Each compute() looks up the source first, reads its own row, hands the figures
 * to the functions of lab_calc, then writes boxes and print values by name. Those names are joined
 * from stems in the tables below, which the constructors, declarations and recomputes share.
 */
#include "mix/LabStudyForms.h"

#include "documents/DateField.h"
#include "documents/FramedTestForm.h"
#include "documents/document_prompts.h"
#include "documents/form_factory.h"
#include "mix/lab_calc.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace vmz::mix {
namespace {

using documents::BoxBinding;
using shell::pv;
using store::FieldDef;

const QString kGridFont = QStringLiteral("맑은 고딕");

QString n(int i)
{
    return QString::number(i);
}

// A batch's field or print name: batch 1 the stem, batches 2 and 3 the stem with 1 and 2.
QString batchName(const char *stem, int batch)
{
    const QString s = QString::fromUtf8(stem);
    // The number is appended to whatever the stem ends with: su0 gives su0, su01 and su02, and CCE
    // gives CCE, CCE1 and CCE2.
    return batch == 0 ? s : s + n(batch);
}

// The settings the three studies share; name, caption, grid columns and row highlighting come from
// the caller. The caption also serves as the title.
documents::FormSpec studySpec(const char *name, const char *caption, QList<documents::GridColumn> columns,
                              bool highlight)
{
    documents::FormSpec spec;
    spec.name = QString::fromUtf8(name);
    spec.caption = QString::fromUtf8(caption);
    spec.title = spec.caption;
    spec.검사종류 = 2;
    spec.prt_jong = 1;
    spec.mde_use = 0;
    spec.quickPrint = false;
    spec.errorGuard = false;  // the studies' errors reach the error trap
    spec.gridFont = kGridFont;
    spec.gridColumns = std::move(columns);
    spec.highlightRow = highlight;
    spec.topOffset = 0;  // the studies open at the work area's top
    return spec;
}

// --- satest ---------------------------------------------------------------------------------

// The display boxes of a batch: row, column, decimals, and the place of mix::TrialFigures'
// print row it shows (the "시방" W is the typed unit water).
struct TrialCell {
    // Row word, column word and batch number joined make the box name, for example 시방C1. The row
    // word also decides the line of the batch table the box stands on, and the column word is
    // matched with the heading captions.
    const char *row;
    const char *column;
    int decimals;
    int printPlace;  // 0-based in TrialFigures::printRow()
};
// The places run by material, not by row: cement takes 2, 3 and 4 for its 시방, 보정 and 배치 figures,
// sand 5 to 7, gravel 8 to 10 and the admixture 11 to 13. Water has places 0 and 1 only.
constexpr TrialCell kTrialCells[] = {
    {"시방", "C", 0, 2},  {"시방", "S", 0, 5},  {"시방", "G", 0, 8},  {"시방", "AD", 2, 11},
    {"보정", "W", 0, 0},  {"보정", "C", 0, 3},  {"보정", "S", 0, 6},  {"보정", "G", 0, 9},  {"보정", "AD", 2, 12},
    {"배치", "W", 1, 1},  {"배치", "C", 1, 4},  {"배치", "S", 1, 7},  {"배치", "G", 1, 10}, {"배치", "AD", 1, 13},
};

// The named print values of a batch and the place of the print row each holds.
struct TrialValue {
    const char *stem;
    int printPlace;
};
// Places 3 and 12, the 보정 figures of cement and admixture, have no name here; a layout reaches
// them through the array GE, as columns 4 and 13 of the batch.
constexpr TrialValue kTrialValues[] = {
    {"CCE", 2}, {"SSD", 5}, {"GGR", 8}, {"AAD", 11}, {"SD1", 6},  {"GD1", 9},
    {"WA1", 0}, {"WA2", 1}, {"CE2", 4}, {"SD2", 7},  {"GD2", 10}, {"AD2", 13},
};

// satest's batch No. 2 appends 1 to SD1 ("SD11"), as to every other stem.
constexpr int kGeColumns = 15;

// --- sttest ---------------------------------------------------------------------------------

// The figures of a step: box stem on the screen, print stem (none for S and G before
// correction), and the text of mix::StrengthStep it shows.
struct StepCell {
    // The level number 1 to 6 is appended to both stems. Screen and print stems differ for most
    // figures: box W1 prints as WA1 and box BW1 as MWA1, so a change to one side does not carry
    // over to the other.
    const char *box;
    const char *print;
    // A pointer to a member, read with st.*(cell.text). The member is a finished text, so box and
    // print value receive the same characters without being formatted twice.
    QString StrengthStep::*text;
};
const StepCell kStepCells[] = {
    {"SA", "SA", &StrengthStep::sa},   {"W", "WA", &StrengthStep::wa},     {"C", "CE", &StrengthStep::ce},
    // The sand and gravel per cubic metre print as the screen shows them.
    {"S", "SD", &StrengthStep::sd}, {"G", "GR", &StrengthStep::gr}, {"AD", "AD", &StrengthStep::ad},
    {"BW", "MWA", &StrengthStep::mwa},
    {"BC", "MCE", &StrengthStep::mce}, {"BS", "MSD", &StrengthStep::msd}, {"BG", "MGR", &StrengthStep::mgr},
    {"BAD", "MAD", &StrengthStep::mad},
};

}  // namespace

// --- tables ---------------------------------------------------------------------------------

store::TableDef satestTableDef()
{
    // The order and names here define the table for two forms: satest edits it, and sttest reads
    // lsa, lwa, tsl, wc0 and the four source names from it. A renamed field has to be changed in
    // both.
    QList<FieldDef> f = {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::date("cdate"),
                         FieldDef::character("tno", 20)};
    for (const char *name : {"cjejo", "sjejo", "gjejo", "ajejo"})
        f << FieldDef::character(name, 30);
    for (const char *name : {"cbij", "sbij", "gbij", "hon", "spyo", "gpyo", "wcsa", "saw"})
        f << FieldDef::numeric(name, 6, 2);
    for (const char *name : {"tsl", "lwa", "lsa"})
        f << FieldDef::numeric(name, 6, 1);
    // Each batch has eight numbers and one remark. The names come from batchName(), as do the
    // boxes and the reads in compute(), so the unit water of the three batches is wa0, wa01 and
    // wa02.
    for (int b = 0; b < 3; ++b) {
        for (const char *stem : {"su0", "mi0", "wc0", "sa0", "wa0", "sl0", "ar0", "te0"})
            f << FieldDef::numeric(batchName(stem, b), 6, 1);
        f << FieldDef::character(batchName("bi0", b), 20);
    }
    return documents::testTable(QStringLiteral("satest"), f);
}

store::TableDef sttestTableDef()
{
    QList<FieldDef> f = {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::date("cdate"),
                         FieldDef::character("tno", 20)};
    // These three are overwritten from the satest document at each recompute that finds one: sa
    // from lsa, wa from lwa and psl from tsl.
    for (const char *name : {"sa", "wa", "psl"})
        f << FieldDef::numeric(name, 6, 1);
    for (int i = 1; i <= 6; ++i)
        f << FieldDef::numeric(QStringLiteral("wc") + n(i), 5, 1);
    for (const char *name : {"wwcsa", "gwc", "gsa1", "gwa1", "gsa2", "gwa2"})
        f << FieldDef::numeric(name, 5, 1);
    for (const char *name : {"su", "mmi"})
        f << FieldDef::numeric(name, 6, 1);
    // stip copies twelve of the fields in this table by name, besides sa and psl of the first
    // group, so they serve more than this form's own calculation.
    for (const char *name : {"cbij", "sbij", "gbij", "hon", "cek", "ggm", "sfm", "gfm", "shu", "ghu", "sym", "gym",
                             "spy", "gpy"})
        f << FieldDef::numeric(name, 6, 2);
    return documents::testTable(QStringLiteral("sttest"), f);
}

store::TableDef stipTableDef()
{
    QList<FieldDef> f = {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::character("tno", 20),
                         FieldDef::numeric("cek", 6, 1)};
    for (int i = 1; i <= 6; ++i)
        for (const char *stem : {"wc", "sl", "ar", "on"})
            f << FieldDef::numeric(QString::fromUtf8(stem) + n(i), 5, 1);
    // Two digits follow the age stem, first the level and then the specimen: s823 is the 28-day
    // strength of level 2, specimen 3. The regression reads the s8 fields; the s7 fields are
    // stored and shown but do not enter it.
    for (const char *age : {"s7", "s8"})
        for (int i = 1; i <= 6; ++i)
            for (int k = 1; k <= 3; ++k)
                f << FieldDef::numeric(QString::fromUtf8(age) + n(i) + n(k), 6, 1);
    return documents::testTable(QStringLiteral("stip"), f);
}

// --- the frame ------------------------------------------------------------------------------

LabStudyForm::LabStudyForm(documents::FormSpec spec, store::TableDef ownTable, store::TableDef sourceTable,
                           bool reload, store::Session &session, QWidget *parent)
    : TestForm(std::move(spec), session, parent), ownTable_(std::move(ownTable)), sourceTable_(std::move(sourceTable))
{
    // satest passes false here and so has no such button; sttest and stip, which depend on another
    // form's documents, have it.
    if (reload) {
        auto *b = new ui::StyledButton(QStringLiteral("새로고침"), body());
        b->setObjectName(QStringLiteral("새로고침"));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this] { 새로고침(); });
    }
}

// Makes both tables exist before the source is opened, so that a study can be started in a
// database where the study before it has not been used yet.
void LabStudyForm::openAuxiliaryTables()
{
    store::Session &s = session();
    store::Database *db = s.database(spec().database);
    // Without a database the source slot stays closed. findSource() then answers false, and the
    // forms behave as for a number that was not found.
    if (!db)
        return;
    documents::FramedTestForm::ensureTable(*db, ownTable_);
    documents::FramedTestForm::ensureTable(*db, sourceTable_);
    // Its own alias, so that it never takes the place of the form's table in slot 1 (satest
    // opens its own table here).
    const QString alias = sourceTable_.name.toUpper() + QStringLiteral("_REF");
    // The alias may still be open in some slot, for instance from another study form reading the
    // same table; it is closed first so that the name refers to one cursor.
    if (const int open = s.slotOf(alias))
        s.close(open);
    s.open(kSourceSlot, *db, sourceTable_.name, alias, store::Buffering::None);
}

void LabStudyForm::releaseAuxiliaryTables()
{
    // The slot may never have been opened, as openAuxiliaryTables() returns early without a
    // database.
    if (session().isOpen(kSourceSlot))
        session().close(kSourceSlot);
}

// Use it only after findSource() has answered true: the slot is then open and its cursor stands on
// the matching row.
store::Cursor &LabStudyForm::source()
{
    return session().slot(kSourceSlot);
}

// Searches the source table for a document number, with blanks trimmed from both sides of both
// texts. On success the source cursor is left on the row found, which is how the caller gets at
// its fields. The work slot is selected again either way, except when the source is not open and
// nothing was moved.
bool LabStudyForm::findSource(const QString &docuno)
{
    if (!session().isOpen(kSourceSlot))
        return false;
    store::Cursor &c = source();
    // Rows saved meanwhile through another form have to be seen, so the cursor is refreshed before
    // each search.
    c.refresh();
    const QString wanted = text::trimBoth(docuno);
    // A blank number is refused before the search; otherwise it would match a row whose own number
    // is blank.
    const bool found = !wanted.isEmpty() &&
                       c.locateWhere([&](const store::Cursor &row) { return text::trimBoth(row.text(u"docuno")) == wanted; });
    session().select(documents::kWorkSlot);
    return found;
}

// Rereads the table and moves to its last row, not back to the one shown before. The shared number
// and record position are set before the grid and the recompute, because the look-ups take the
// document number from ddocuno. An empty table gives a blank number and position 0.
void LabStudyForm::새로고침()
{
    store::Cursor &c = table();
    c.refresh();
    c.last();
    pv().ddocuno = c.onRow() ? text::trimBoth(c.text(u"docuno")) : QString();
    pv().현레코드위치 = c.onRow() ? double(c.recno()) : 0.0;
    initGrid();
    화면계산표시();
}

void LabStudyForm::label(const QString &text, int x, int y, int w, int h, Qt::Alignment align)
{
    ui::caption(text, QRect(x, y, w, h), body(), align | Qt::AlignVCenter, false);
}

// Lines the buttons up from x 8 in steps of 86. A button the form lacks leaves no gap, since x
// moves on only for one that was found. With five buttons the waiting notice stands at 458, with
// six at 544.
void LabStudyForm::placeButtons(int y)
{
    int x = 8;
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "새로고침"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name))) {
            w->setGeometry(x, y, 80, 28);
            x += 86;
        }
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(x + 20, y + 4);
}

// --- satest ---------------------------------------------------------------------------------

namespace {

// A bound box at (x, y) of width w with its caption label in the `labelWidth` before it.
QWidget *placeBox(documents::TestForm &form, QWidget *box, int x, int y, int w, int labelWidth)
{
    // x is the left edge of the caption, not of the box: with x 444 and labelWidth 90 the caption
    // covers 444 to 530 and the box starts at 534. A labelWidth of 0 suits a binding that has no
    // label of its own.
    box->setGeometry(x + labelWidth, y, w, 24);
    // bind() returns only the edit, so the label is found again by looking for the binding that
    // holds the same edit.
    for (const auto &b : form.boundBoxes())
        if (b.edit == box && b.label) {
            b.label->setGeometry(x, y, labelWidth - 4, 24);
            b.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    return box;
}

}  // namespace

// satest gives its own table as the source too. Its look-up therefore asks whether the current
// number is already stored in the table, and compute() stops with a message when it is not.
SatestForm::SatestForm(store::Session &session, QWidget *parent)
    : LabStudyForm(studySpec("satest", "최적 물-시멘트비산출 시험",
                             {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                              {QStringLiteral("시험일자"), QStringLiteral("tdate"), 100},
                              {QStringLiteral("시멘트제조사"), QStringLiteral("cjejo"), 100},
                              {QStringLiteral("모래산지"), QStringLiteral("sjejo"), 100}},
                             true),
                   satestTableDef(), satestTableDef(), false, session, parent)
{
    resize(1300, 780);
    grid()->setGeometry(8, 8, 420, 290);
    const int x0 = 444;
    placeBox(*this, bind(BoxBinding::documentNumber(QStringLiteral("서류번호"))), x0, 8, 110, 90);
    label(QStringLiteral("시험일자"), x0 + 220, 8, 86, 24, Qt::AlignRight);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x0 + 310, 8, 120, 24);

    // The material sources only store: the next recompute saves them.
    const struct {
        const char *field, *caption;
    } sources[] = {{"cjejo", "시멘트제조사"}, {"sjejo", "모래산지"}, {"gjejo", "골재산지"}, {"ajejo", "혼화제종류"}};
    // Two captions to a line: i % 2 chooses the half and i / 2 the line, so the fourth, ajejo,
    // stands at x0 + 330 and y 68.
    for (int i = 0; i < 4; ++i)
        placeBox(*this,
                 bind(BoxBinding::plain(QString::fromUtf8(sources[i].field), QString::fromUtf8(sources[i].caption))),
                 x0 + (i % 2) * 330, 40 + (i / 2) * 28, 200, 90);

    const struct {
        const char *field, *caption, *tip;
        bool sign;
    } materials[] = {
        {"cbij", "시멘트밀도", "", false},
        {"sbij", "잔골재밀도", "", false},
        {"gbij", "굵은골재밀도", "", false},
        {"hon", "혼화제사용량", "", false},
        {"spyo", "시료표면수(잔골재)%", "모래표면수를 입력 합니다!!!", true},
        {"gpyo", "시료표면수(골재)%", "자갈표면수를 입력 합니다!!!", true},
        {"wcsa", "잔골재 조 립 율", "", false},
        {"saw", "S/A 1% 증감에\n따른 물 보정량 Kg", "", true},
    };
    for (int i = 0; i < 8; ++i) {
        BoxBinding b = BoxBinding::input(QString::fromUtf8(materials[i].field), QString::fromUtf8(materials[i].caption))
                           .tip(QString::fromUtf8(materials[i].tip));
        // Surface moisture is below zero for aggregate drier than the saturated surface-dry state,
        // so spyo and gpyo keep their sign, as does the water change per 1% of S/A. The other five
        // take no sign.
        if (!materials[i].sign)
            b.withoutSign();
        placeBox(*this, bind(b), x0 + (i % 2) * 330, 110 + (i / 2) * 30, 80, 150);
    }

    label(QStringLiteral("시험결과"), x0, 240, 80, 24, Qt::AlignLeft);
    const struct {
        const char *field, *caption;
    } results[] = {{"tsl", "목표슬럼프"}, {"lwa", "최적단위수량"}, {"lsa", "최적 S/A"}};
    for (int i = 0; i < 3; ++i)
        placeBox(*this,
                 bind(BoxBinding::input(QString::fromUtf8(results[i].field), QString::fromUtf8(results[i].caption))
                          .withoutSign()),
                 x0 + i * 240, 268, 70, 100);

    // The batch table.
    const int top = 312;
    const struct {
        const char *caption;
        int width;
    } columns[] = {{"순 서", 64}, {"구분", 50}, {"용량", 64}, {"W/C", 60},  {"S/A", 60},   {"W", 70},   {"C", 70},
                   {"S", 70},    {"G", 70},   {"AD", 70},  {"SLUMP", 60}, {"공기", 60}, {"온도", 60}, {"작업성", 150}};
    // Left edges are summed from the widths, so a changed width moves all columns to its right:
    // the W heading starts at 306 and C at 376. The 14 is repeated in the loops and must match the
    // heading list.
    int colX[14];
    int x = 8;
    for (int c = 0; c < 14; ++c) {
        colX[c] = x;
        label(QString::fromUtf8(columns[c].caption), x, top, columns[c].width - 2);
        x += columns[c].width;
    }
    // Finds a column by its heading, comparing the text and not the pointers. A word that is not a
    // heading gives column 0, so the column words of kTrialCells must be spelled as the headings
    // are.
    const auto colOf = [&](const char *caption) {
        for (int c = 0; c < 14; ++c)
            if (qstrcmp(columns[c].caption, caption) == 0)
                return c;
        return 0;
    };
    const struct {
        const char *caption, *tip;
    } rows[] = {{"시방", "시방배합 재료량을 입력 합니다!!!"},
                {"보정", "현장배합 재료량 입니다!!!"},
                {"배치", "배치믹싱 재료량 입니다!!!"}};
    for (int batch = 0; batch < 3; ++batch) {
        // The batches start at y 342, 428 and 514. Three lines of 26 use 78 of the 86 pixels,
        // which leaves a gap of 8 between batches.
        const int y0 = top + 30 + batch * 86;
        label(QStringLiteral("No. %1\n배 치").arg(batch + 1), colX[0], y0, 60, 76);
        for (int r = 0; r < 3; ++r) {
            auto *cap = ui::caption(QString::fromUtf8(rows[r].caption), QRect(colX[1], y0 + r * 26, 46, 24), body(),
                                    Qt::AlignCenter, false);
            cap->setToolTip(QString::fromUtf8(rows[r].tip));
        }
        // Places one typed box of the current batch. The column is an index into the heading list,
        // so inserting a heading means renumbering the calls below. The last argument marks the
        // remark, which holds text and so keeps the sign setting untouched.
        const auto input = [&](const char *stem, int column, int row, bool text = false) {
            BoxBinding b = BoxBinding::input(batchName(stem, batch));
            if (!text)
                b.withoutSign();
            bind(b)->setGeometry(colX[column], y0 + row * 26, columns[column].width - 2, 24);
        };
        input("su0", 2, 0);
        // The two volumes share a column: su0 stands on the 시방 line and mi0 two lines lower on the
        // 배치 line, each beside the quantities made for it.
        input("mi0", 2, 2);
        input("wc0", 3, 0);
        input("sa0", 4, 0);
        // Typed unit water fills the one 시방 cell that kTrialCells leaves free, so no result box
        // lies over it.
        input("wa0", 5, 0);
        input("sl0", 10, 0);
        input("ar0", 11, 0);
        input("te0", 12, 0);
        input("bi0", 13, 0, true);
        for (const TrialCell &cell : kTrialCells) {
            // The view makes this a comparison of characters; two char pointers would compare
            // addresses.
            const int r = cell.row == std::string_view("시방") ? 0 : cell.row == std::string_view("보정") ? 1 : 2;
            const int c = colOf(cell.column);
            BoxBinding b = BoxBinding::result(QString())
                               .named(QString::fromUtf8(cell.row) + QString::fromUtf8(cell.column) + n(batch + 1))
                               .withDecimals(cell.decimals);
            bind(b)->setGeometry(colX[c], y0 + r * 26, columns[c].width - 2, 24);
        }
    }
    placeButtons(top + 30 + 3 * 86 + 12);
}

void SatestForm::declareReportVariables()
{
    for (int b = 0; b < 3; ++b)
        for (const TrialValue &v : kTrialValues)
            declareReportVariable(batchName(v.stem, b));
    // The name is declared first and then given its size, three batches of fifteen values, so it
    // ends as an array and not as a single value.
    declareReportVariable(QStringLiteral("GE"));
    pv().declareArray(QStringLiteral("GE"), 3 * kGeColumns);
}

void SatestForm::clearResults()
{
    clearShownResults();
    // clearShownResults leaves every print value a plain blank; GE stays an array.
    pv().declareArray(QStringLiteral("GE"), 3 * kGeColumns);
}

// Works the three batches out from one set of material figures. Without a stored row of the same
// number it clears the results, tells the user and leaves the typed fields alone. The results go
// first, so that no figures of another document stand behind the message.
void SatestForm::compute()
{
    if (!findSource(pv().ddocuno.text())) {
        clearResults();
        documents::documentPrompter().inform(this, spec().caption,
                                             QStringLiteral("W/b 비 강도시험에 동일한 서류번호가 없습니다!"));
        return;
    }
    store::Cursor &c = table();
    const TrialShared shared{.cbij = c.number(u"cbij"), .sbij = c.number(u"sbij"), .gbij = c.number(u"gbij"),
                             .hon = c.number(u"hon"), .spyo = c.number(u"spyo"), .gpyo = c.number(u"gpyo")};
    auto &g = pv();
    shell::Var &ge = g.var(QStringLiteral("GE"));
    // GE may have been turned into a single value, as clearShownResults() does; setAt() below
    // needs its 45 places.
    if (ge.size() != 3 * kGeColumns)
        g.declareArray(QStringLiteral("GE"), 3 * kGeColumns);
    // The batches do not depend on each other. One that gives no figures blanks its own boxes,
    // print names and part of GE, and the loop goes on with the next.
    for (int b = 0; b < 3; ++b) {
        const TrialInput in{.su = c.number(batchName("su0", b)), .mi = c.number(batchName("mi0", b)),
                            .wc = c.number(batchName("wc0", b)), .sa = c.number(batchName("sa0", b)),
                            .wa = c.number(batchName("wa0", b))};
        const std::optional<TrialFigures> f = trialBatch(shared, in);
        // The zeros only give row a value when there are no figures. Each use below tests f first,
        // so they are not shown or printed as results.
        const auto row = f ? f->printRow() : std::array<double, 14>{};
        for (const TrialCell &cell : kTrialCells) {
            const QString box = QString::fromUtf8(cell.row) + QString::fromUtf8(cell.column) + n(b + 1);
            if (f)
                showNumber(box, row[size_t(cell.printPlace)]);
            else
                showText(box, QString());
        }
        // A missing figure becomes an empty text, which prints as a blank and not as 0.
        for (const TrialValue &v : kTrialValues)
            g.var(batchName(v.stem, b)) = f ? QVariant(row[size_t(v.printPlace)]) : QVariant(QString());
        // GE counts from 1 and printRow() from 0, so batch 2 with column 3 writes GE(18) from
        // place 2, its 시방 cement. printRow() has fourteen values, which leaves the fifteenth
        // column of each batch blank.
        for (int col = 1; col <= kGeColumns; ++col)
            g.var(QStringLiteral("GE")).setAt(b * kGeColumns + col,
                                              f && col <= 14 ? QVariant(row[size_t(col - 1)]) : QVariant(QString()));
    }
    session().select(documents::kWorkSlot);
}

// --- sttest ---------------------------------------------------------------------------------

SttestForm::SttestForm(store::Session &session, QWidget *parent)
    : LabStudyForm(studySpec("sttest", "최적 물-시멘트비 강도시험",
                             {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                              {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                              {QStringLiteral("기준SA"), QStringLiteral("sa"), 60, 0, true},
                              {QStringLiteral("기준W"), QStringLiteral("wa"), 60, 0, true}},
                             true),
                   sttestTableDef(), satestTableDef(), true, session, parent)
{
    // The source passed above is the satest table; the reference boxes below are filled from it
    // and not meant to be kept by hand.
    resize(1320, 800);
    grid()->setGeometry(8, 8, 320, 330);
    const int x0 = 344;
    placeBox(*this, bind(BoxBinding::documentNumber(QStringLiteral("서류번호"))), x0, 8, 110, 80);
    label(QStringLiteral("시험일자"), x0 + 210, 8, 76, 24, Qt::AlignRight);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x0 + 290, 8, 120, 24);

    // Copied from the trial-batch document at every recompute; blank until there is one.
    placeBox(*this, bind(BoxBinding::input(QStringLiteral("sa"), QStringLiteral("기준S/A")).withoutSign().blankWhenZero()),
             x0, 40, 70, 80);
    placeBox(*this, bind(BoxBinding::input(QStringLiteral("wa"), QStringLiteral("기준단위수량")).withoutSign().blankWhenZero()),
             x0 + 160, 40, 70, 100);
    placeBox(*this, bind(BoxBinding::input(QStringLiteral("psl"), QStringLiteral("기준SL")).withoutSign().blankWhenZero()),
             x0 + 340, 40, 70, 70);
    label(QStringLiteral("cm"), x0 + 482, 40, 30, 24, Qt::AlignLeft);

    placeBox(*this, bind(BoxBinding::input(QStringLiteral("wwcsa"), QStringLiteral("S/A보정량")).tip(QStringLiteral("W/C ±5 %변동 당"))),
             x0, 72, 70, 80);
    label(QStringLiteral("W/C ±5 %변동 당"), x0 + 154, 72, 120, 24, Qt::AlignLeft);

    // The two sentences of the water rule.
    const auto rule = [&](int y, const char *gwcName, const char *than, const char *sa, const char *change, const char *wa) {
        // x runs along the sentence: each label or box is placed and x then moves past it, so a
        // changed width shifts what follows by itself only where its step is changed with it.
        int x = x0;
        label(QStringLiteral("W/C비가"), x, y, 56, 24, Qt::AlignLeft);
        x += 58;
        // Both sentences bind the one field gwc, since there is a single W/C limit with a rule
        // above it and a rule below it. The boxes need different names, gwc and gwc2, to be told
        // apart.
        bind(BoxBinding::input(QStringLiteral("gwc")).named(QString::fromUtf8(gwcName)).withMask(QStringLiteral("99.9")).withoutSign())
            ->setGeometry(x, y, 50, 24);
        x += 52;
        label(QString::fromUtf8(than), x, y, 110, 24, Qt::AlignLeft);
        x += 112;
        bind(BoxBinding::input(QString::fromUtf8(sa)).withoutSign())->setGeometry(x, y, 50, 24);
        x += 52;
        label(QString::fromUtf8(change), x, y, 120, 24, Qt::AlignLeft);
        x += 122;
        // The water change keeps its sign, unlike the S/A step before it, so a reduction can be
        // typed.
        bind(BoxBinding::input(QString::fromUtf8(wa)))->setGeometry(x, y, 50, 24);
        x += 52;
        label(QStringLiteral("Kg 증가"), x, y, 60, 24, Qt::AlignLeft);
    };
    rule(104, "gwc", "% 보다 클때 S/A", "gsa1", "% 증가시 단위수량", "gwa1");
    rule(132, "gwc2", "% 보다작을때S/A", "gsa2", "% 감소시 단위수량", "gwa2");

    label(QStringLiteral("용 적\n(리터)"), x0, 164, 60, 52);
    placeBox(*this, bind(BoxBinding::input(QStringLiteral("su")).named(QStringLiteral("su")).tip(QStringLiteral("시방배합용적을 입력 합니다!!!")).withoutSign().unmarked()),
             x0 + 60, 164, 70, 0);
    // su and mmi have no captions of their own and share the label 용적 to their left, hence the
    // label width of 0.
    placeBox(*this, bind(BoxBinding::input(QStringLiteral("mmi")).named(QStringLiteral("mmi")).tip(QStringLiteral("배치믹싱 용적을 입력 합니다!!!")).withoutSign().unmarked()),
             x0 + 60, 192, 70, 0);
    const struct {
        const char *field, *caption;
    } materials[] = {{"cbij", "시멘트밀도"}, {"sbij", "잔골재밀도"}, {"gbij", "골재밀도"}, {"hon", "혼화제 %"},
                     {"cek", "시멘트강도"}, {"ggm", "골재치수"}};
    for (int i = 0; i < 6; ++i)
        placeBox(*this, bind(BoxBinding::input(QString::fromUtf8(materials[i].field), QString::fromUtf8(materials[i].caption)).withoutSign()),
                 x0 + 150 + (i % 3) * 220, 164 + (i / 3) * 28, 60, 110);
    // The unit stands 172 pixels after the start of its entry: 110 for the caption, 60 for the box
    // and 2 between. cek is entry 4, the middle of the second line, and ggm entry 5, the right
    // one.
    label(QStringLiteral("MPa"), x0 + 150 + 220 + 172, 192, 40, 24, Qt::AlignLeft);
    label(QStringLiteral("mm"), x0 + 150 + 440 + 172, 192, 40, 24, Qt::AlignLeft);

    // The aggregate properties.
    const int py = 228;
    label(QStringLiteral("항목"), x0, py, 70);
    label(QStringLiteral("세골재"), x0 + 72, py, 70);
    label(QStringLiteral("조골재"), x0 + 144, py, 70);
    const struct {
        const char *caption, *fine, *coarse;
        bool sign;
    } props[] = {{"조립율", "sfm", "gfm", false}, {"흡수율", "shu", "ghu", false}, {"염화물", "sym", "gym", false},
                 {"표면수", "spy", "gpy", true}};
    for (int i = 0; i < 4; ++i) {
        const int y = py + 26 * (i + 1);
        label(QString::fromUtf8(props[i].caption), x0, y, 70);
        // One line holds the same property for sand and for gravel, so both boxes share the
        // caption and the sign setting; only 표면수 takes a sign.
        for (const auto &[field, px] : {std::pair{props[i].fine, x0 + 72}, std::pair{props[i].coarse, x0 + 144}}) {
            BoxBinding b = BoxBinding::input(QString::fromUtf8(field));
            if (!props[i].sign)
                b.withoutSign();
            bind(b)->setGeometry(px, y, 68, 24);
        }
    }
    const int nx = x0 + 240;
    label(QStringLiteral("골재는 공장에서 사용하는 골재에 대하여 구한 최적 S/A와"), nx, py + 26, 420, 24, Qt::AlignLeft);
    label(QStringLiteral("단위수량을 기준으로 하여 물-시멘트비를 달리한"), nx, py + 52, 420, 24, Qt::AlignLeft);
    label(QStringLiteral("시험배치로 공시체를 제작하여 압축강도를"), nx, py + 78, 420, 24, Qt::AlignLeft);
    label(QStringLiteral("시험한다."), nx, py + 104, 420, 24, Qt::AlignLeft);

    // The six steps.
    const int top = 372;
    const int cx = 150, cw = 90;
    // Step i starts at 150 + (i - 1) * 90, so step 6 covers 600 to 686. The result rows below use
    // the same formula, which keeps each figure under its W/C.
    for (int i = 1; i <= 6; ++i) {
        bind(BoxBinding::input(QStringLiteral("wc") + n(i)).withoutSign())->setGeometry(cx + (i - 1) * cw, top, cw - 4, 24);
    }
    label(QStringLiteral("1  루베 에\n대한재료량"), 8, top, 70, 24 * 7);
    label(QStringLiteral("W/C(%)"), 80, top, 66);
    const char *perM3[] = {"S/A(%)", "W", "C", "S", "G", "AD"};
    // Runs parallel to the captions above it. These are the box stems of kStepCells, by which
    // compute() finds the boxes, so a stem changed here has to be changed there.
    const char *perM3Box[] = {"SA", "W", "C", "S", "G", "AD"};
    for (int r = 0; r < 6; ++r) {
        label(QString::fromUtf8(perM3[r]), 80, top + 26 * (r + 1), 66);
        for (int i = 1; i <= 6; ++i)
            bind(BoxBinding::result(QString()).named(QString::fromUtf8(perM3Box[r]) + n(i)))
                ->setGeometry(cx + (i - 1) * cw, top + 26 * (r + 1), cw - 4, 24);
    }
    const int by = top + 26 * 7 + 10;
    label(QStringLiteral("시험배치에\n대한재료량"), 8, by, 70, 26 * 5);
    const char *batchRows[] = {"W", "C", "S", "G", "AD"};
    const char *batchBox[] = {"BW", "BC", "BS", "BG", "BAD"};
    for (int r = 0; r < 5; ++r) {
        label(QString::fromUtf8(batchRows[r]), 80, by + 26 * r, 66);
        for (int i = 1; i <= 6; ++i)
            bind(BoxBinding::result(QString()).named(QString::fromUtf8(batchBox[r]) + n(i)))
                ->setGeometry(cx + (i - 1) * cw, by + 26 * r, cw - 4, 24);
    }
    placeButtons(by + 26 * 5 + 12);
}

// The six steps of each print stem are declared, and four names for the material sources, which
// compute() takes from the trial document and does not store in this one.
void SttestForm::declareReportVariables()
{
    for (const StepCell &cell : kStepCells)
        if (cell.print)
            for (int i = 1; i <= 6; ++i)
                declareReportVariable(QString::fromUtf8(cell.print) + n(i));
    for (const char *name : {"SSJEJO", "GGJEJO", "CCJEJO", "AAJEJO"})
        declareReportVariable(QString::fromUtf8(name));
}

void SttestForm::clearResults()
{
    clearShownResults();
}

// Takes the reference figures from the satest document of the same number, then works out six
// mixes that differ in their W/C. If there is no such document it returns before setField(), so
// the reference values already in this document stay.
void SttestForm::compute()
{
    auto &g = pv();
    if (!findSource(g.ddocuno.text())) {
        clearResults();
        documents::documentPrompter().inform(this, spec().caption,
                                             QStringLiteral("W/b 공식산출시험에 동일한 서류번호가 없습니다!"));
        return;
    }
    store::Cursor &trial = source();
    g.var(QStringLiteral("SSJEJO")) = trial.text(u"sjejo");
    g.var(QStringLiteral("GGJEJO")) = trial.text(u"gjejo");
    g.var(QStringLiteral("CCJEJO")) = trial.text(u"cjejo");
    g.var(QStringLiteral("AAJEJO")) = trial.text(u"ajejo");
    // wc0 without a suffix belongs to batch 1, so the first trial batch sets the ratio from which
    // the six steps are measured.
    const double referenceWc = trial.number(u"wc0");
    // The row the grid shows is the document: the common step has just numbered it.
    setField(u"sa", trial.number(u"lsa"));
    setField(u"wa", trial.number(u"lwa"));
    setField(u"psl", trial.number(u"tsl"));

    store::Cursor &c = table();
    StrengthInput in;
    for (int i = 0; i < 6; ++i)
        in.wc[size_t(i)] = c.number(QStringLiteral("wc") + n(i + 1));
    in.referenceWc = referenceWc;
    // Read after the copying above, so the steps use lsa and lwa of the trial document even when
    // something else was typed into these two boxes.
    in.sa = c.number(u"sa");
    in.wa = c.number(u"wa");
    in.wwcsa = c.number(u"wwcsa");
    in.gwc = c.number(u"gwc");
    in.gsa1 = c.number(u"gsa1");
    in.gwa1 = c.number(u"gwa1");
    in.gsa2 = c.number(u"gsa2");
    in.gwa2 = c.number(u"gwa2");
    in.su = c.number(u"su");
    in.mmi = c.number(u"mmi");
    in.cbij = c.number(u"cbij");
    in.sbij = c.number(u"sbij");
    in.gbij = c.number(u"gbij");
    in.hon = c.number(u"hon");
    in.spy = c.number(u"spy");
    in.gpy = c.number(u"gpy");
    // The result is six sets of finished texts, in the order of wc1 to wc6. A step's index is one
    // less than the number in its box and print names.
    const auto steps = strengthSteps(in);
    for (int i = 0; i < 6; ++i) {
        const StrengthStep &st = steps[size_t(i)];
        for (const StepCell &cell : kStepCells) {
            const QString &shown = st.*(cell.text);
            if (cell.box)
                showText(QString::fromUtf8(cell.box) + n(i + 1), shown);
            if (cell.print)
                g.var(QString::fromUtf8(cell.print) + n(i + 1)) = shown;
        }
    }
    session().select(documents::kWorkSlot);
}

// --- stip -----------------------------------------------------------------------------------

namespace {

// The print values stip copies from the strength test, and their fields there.
constexpr std::pair<const char *, const char *> kStrengthCopies[] = {
    {"GGGM", "ggm"}, {"PPSL", "psl"}, {"SSFM", "sfm"},   {"SSHU", "shu"},   {"SSYM", "sym"},
    {"SSBIJ", "sbij"}, {"SSPY", "spy"}, {"GGFM", "gfm"}, {"GGHU", "ghu"},   {"GGYM", "gym"},
    {"GGBIJ", "gbij"}, {"GGPY", "gpy"}, {"SSA", "sa"},   {"WWA", "wa"},
};

// The columns of the result table: box suffix, caption, and the print value of a level's
// cell where the sheet prints the cell as the table shows it.
struct ResultColumn {
    // The suffix follows the level in the box name, and the level follows the print stem: the X *
    // X cell of level 3 is box R3XX and print value X2_3.
    const char *suffix;
    const char *caption;
    const char *print;
};
// compute() pairs these columns by position with its list of values and, from the second column
// on, with its sums, so the order has to change in all of them together. X and Y have no stem here
// because their print values CW and S8 are set separately as plain numbers.
constexpr ResultColumn kResultColumns[] = {{"WC", "W / C", nullptr},   {"X", "C/W(X)", nullptr},
                                           {"Y", "28강도(Y)", nullptr}, {"XX", "X * X", "X2_"},
                                           {"YY", "Y * Y", "Y2_"},     {"XY", "X * Y", "XY_"}};

// Row 0 stands for the totals: resultBox(3, "XY") gives R3XY and resultBox(0, "XY") gives R계XY.
QString resultBox(int row, const char *column)
{
    return QStringLiteral("R") + (row ? n(row) : QStringLiteral("계")) + QString::fromUtf8(column);
}

}  // namespace

// Sets up the readings, the regression table and the formula line. The source is the sttest table,
// which supplies printed figures only; the calculation needs nothing but the readings typed here.
StipForm::StipForm(store::Session &session, QWidget *parent)
    : LabStudyForm(studySpec("stip", "물-시멘트비 공식 산출",
                             {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                              {QStringLiteral("로트번호"), QStringLiteral("tno"), 100},
                              {QStringLiteral("시험일자"), QStringLiteral("tdate"), 100}},
                             true),
                   stipTableDef(), sttestTableDef(), true, session, parent)
{
    resize(1360, 800);
    grid()->setGeometry(8, 8, 300, 590);
    const int x0 = 324;
    label(QStringLiteral("공장에서 사용중인 골재에 대한  최적 W/C비 공식을 산출함"), x0, 8, 600, 24, Qt::AlignLeft);
    placeBox(*this, bind(BoxBinding::documentNumber(QStringLiteral("서류번호"))), x0, 40, 110, 80);
    placeBox(*this, bind(BoxBinding::input(QStringLiteral("cek"), QStringLiteral("K강도")).withoutSign()), x0 + 230, 40,
             70, 70);

    // The readings, one row a level.
    const int top = 76;
    const int cw = 56;
    const int cx = x0 + 64;
    label(QStringLiteral("물-시멘트비(%)"), cx, top, cw * 1 - 2, 48);
    label(QStringLiteral("측정치"), cx + cw, top, cw * 3 - 2);
    label(QStringLiteral("7 일 강 도"), cx + cw * 4, top, cw * 3 - 2);
    label(QStringLiteral("28 일 강 도"), cx + cw * 7, top, cw * 3 - 2);
    const char *heads[] = {"슬럼프", "공기량", "온  도", "No. 1", "No. 2", "No. 3", "No. 1", "No. 2", "No. 3"};
    // Column 0 is the W/C column, whose heading is two lines high, so the nine lower headings
    // begin at column 1.
    for (int c = 0; c < 9; ++c)
        label(QString::fromUtf8(heads[c]), cx + cw * (c + 1), top + 24, cw - 2);
    for (int i = 1; i <= 6; ++i) {
        const int y = top + 24 + 26 * i;
        label(n(i), x0, y, 60);
        // A click in a ratio box runs the recompute; the other reading boxes are bound without
        // such a step.
        bind(BoxBinding::input(QStringLiteral("wc") + n(i)).withoutSign().clicked([this] { 화면계산표시(); }))
            ->setGeometry(cx, y, cw - 2, 24);
        // c runs on through both loops: slump, air and temperature take columns 1 to 3, the 7-day
        // strengths 4 to 6 and the 28-day strengths 7 to 9. The stems must therefore keep the
        // order of the headings.
        int c = 1;
        for (const char *stem : {"sl", "ar", "on"})
            bind(BoxBinding::input(QString::fromUtf8(stem) + n(i)).withoutSign())->setGeometry(cx + cw * c++, y, cw - 2, 24);
        for (const char *age : {"s7", "s8"})
            for (int k = 1; k <= 3; ++k)
                bind(BoxBinding::input(QString::fromUtf8(age) + n(i) + n(k)).withoutSign())
                    ->setGeometry(cx + cw * c++, y, cw - 2, 24);
    }

    // The regression.
    const int ry = top + 24 + 26 * 7 + 12;
    const int rw = 86;
    for (int c = 0; c < 6; ++c)
        label(QString::fromUtf8(kResultColumns[c].caption), cx + rw * c, ry, rw - 2);
    for (int row = 1; row <= 7; ++row) {
        const int y = ry + 26 * row;
        label(row <= 6 ? n(row) : QStringLiteral("계"), x0, y, 60);
        // The total line, row 7, begins at the second column because ratios are not summed; there
        // is no box R계WC. Its boxes are named with row 0.
        for (int c = row <= 6 ? 0 : 1; c < 6; ++c)
            bind(BoxBinding::result(QString()).named(resultBox(row <= 6 ? row : 0, kResultColumns[c].suffix)))
                ->setGeometry(cx + rw * c, y, rw - 2, 24);
    }
    const int ly = ry + 26 * 8 + 8;
    const std::pair<const char *, const char *> lines[] = {
        {"SXX", "S(XX)="}, {"SXY", "S(XY)="}, {"SYY", "S(YY)="}, {"B", "b="}, {"RR", "r="}};
    // Three to a line, so B and RR stand on the second line under SXX and SXY.
    for (int i = 0; i < 5; ++i)
        placeBox(*this, bind(BoxBinding::result(QString(), QString::fromUtf8(lines[i].second)).named(QString::fromUtf8(lines[i].first))),
                 x0 + (i % 3) * 200, ly + (i / 3) * 28, 90, 60);
    const int fy = ly + 2 * 28 + 8;
    // The line is read as one sentence with boxes in it: the fitted strength Y from C/W on the
    // left, and on the right a ratio W/C from the strength F divided by K. YB repeats the slope
    // already shown in B.
    label(QStringLiteral("Y="), x0, fy, 24);
    bind(BoxBinding::result(QString()).named(QStringLiteral("YB")))->setGeometry(x0 + 26, fy, 60, 24);
    label(QStringLiteral("C/W +      "), x0 + 88, fy, 70);
    bind(BoxBinding::result(QString()).named(QStringLiteral("YBBC")))->setGeometry(x0 + 160, fy, 70, 24);
    label(QStringLiteral("W/C="), x0 + 280, fy, 40);
    bind(BoxBinding::result(QString()).named(QStringLiteral("FA")))->setGeometry(x0 + 322, fy, 60, 24);
    label(QStringLiteral("/(F/K+"), x0 + 384, fy, 50);
    bind(BoxBinding::result(QString()).named(QStringLiteral("FBJ")))->setGeometry(x0 + 436, fy, 70, 24);
    label(QStringLiteral(")"), x0 + 508, fy, 12);
    placeButtons(fy + 40);
}

void StipForm::declareReportVariables()
{
    // CW and S8 are used twice: with a digit for a level, CW1 to CW6, and without one for the sum
    // over the levels, which is declared with the single names below.
    for (const char *stem : {"CW", "S8"})
        for (int i = 1; i <= 6; ++i)
            declareReportVariable(QString::fromUtf8(stem) + n(i));
    for (const ResultColumn &column : kResultColumns)
        if (column.print)
            for (int i = 1; i <= 6; ++i)
                declareReportVariable(QString::fromUtf8(column.print) + n(i));
    for (const char *name : {"CW", "S8", "CCW2", "SS8", "CS2", "SXX", "SYY", "SXY", "B", "BBC", "R", "A", "BJ"})
        declareReportVariable(QString::fromUtf8(name));
    for (const auto &[name, field] : kStrengthCopies)
        declareReportVariable(QString::fromUtf8(name));
}

void StipForm::clearResults()
{
    clearShownResults();
}

// Fits the 28-day strength to C/W from the readings of this document. Unlike the other two studies
// it goes on when its source is missing, because the sttest figures are only printed beside the
// result.
void StipForm::compute()
{
    auto &g = pv();
    store::Cursor &c = table();
    // The number the document had when the recompute began: the common step has already
    // taken a number just typed, which the look-up sees from the next recompute on.
    const QString number = c.recno() == lastRecno_ ? lastNumber_ : g.ddocuno.text();
    // Stored after number has been chosen; the other way round the comparison above would be true
    // at each call and the old number lost.
    lastRecno_ = c.recno();
    lastNumber_ = g.ddocuno.text();
    const bool found = findSource(number);
    // Told once for a number, not at every recompute; no number, nothing to miss.
    if (!found && !number.trimmed().isEmpty() && number != toldMissing_) {
        // Holds only the last number reported, so going from one missing number to another and
        // back gives a message each time. It is set before the message appears, so a recompute
        // during it does not ask again.
        toldMissing_ = number;
        documents::documentPrompter().inform(this, QStringLiteral("확인하세요"), QStringLiteral("WC근거에 같은서류번호없음"));
    }
    // Without the strength test its figures print blank, not 0.
    for (const auto &[name, field] : kStrengthCopies)
        g.var(QString::fromUtf8(name)) = found ? QVariant(source().number(QString::fromUtf8(field))) : QVariant(QString());

    RegressionInput in;
    for (int i = 0; i < 6; ++i) {
        in.wc[size_t(i)] = c.number(QStringLiteral("wc") + n(i + 1));
        // The three specimens of a level are handed over separately; the mean the table shows
        // comes back from the regression as l.mean.
        for (int k = 0; k < 3; ++k)
            in.s28[size_t(i)][size_t(k)] = c.number(QStringLiteral("s8") + n(i + 1) + n(k + 1));
    }
    in.k = c.number(u"cek");
    const RegressionResult r = regressWcFormula(in);
    // A result the regression could not give becomes an empty text, so the sheet has a blank there
    // and not a 0.
    const auto value = [](const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(QString()); };
    // A level the regression does not count (no ratio or no strength) shows and prints no
    // result, only its ratio when typed (as the sheet prints it); the sums stay blank until a
    // level counts.
    for (int i = 1; i <= 6; ++i) {
        const RegressionLevel &l = r.levels[size_t(i - 1)];
        // In the order of kResultColumns, so that one index serves for the value, the box suffix
        // and the print stem.
        const double values[] = {in.wc[size_t(i - 1)], l.cw, l.mean, l.xx, l.yy, l.xy};
        for (int col = 0; col < 6; ++col) {
            // With a ratio of 50 and no strengths, the row shows 50.0 in its first column and
            // leaves the other five blank. A ratio of 0 counts as not typed.
            const bool given = col == 0 ? values[0] != 0 : l.made;
            // The ratio has one decimal and the other columns three, within a width of 9. The box
            // keeps the text as formatted, and the print value drops the blanks around it.
            const QString shown = given ? text::fixedNumber(values[col], 9, col == 0 ? 1 : 3) : QString();
            showText(resultBox(i, kResultColumns[col].suffix), shown);
            if (kResultColumns[col].print)
                g.var(QString::fromUtf8(kResultColumns[col].print) + n(i)) = shown.trimmed();
        }
        // Here the print value is the number itself, so the layout is not bound to the three
        // decimals of the box.
        g.var(QStringLiteral("CW") + n(i)) = l.made ? QVariant(l.cw) : QVariant(QString());
        g.var(QStringLiteral("S8") + n(i)) = l.made ? QVariant(l.mean) : QVariant(QString());
    }
    // sums[0] belongs to the second column, X, hence the col - 1 below; the names in the next list
    // follow the same order.
    const double sums[] = {r.cw, r.s8, r.ccw2, r.ss8, r.cs2};
    const char *const sumNames[] = {"CW", "S8", "CCW2", "SS8", "CS2"};
    for (int col = 1; col < 6; ++col) {
        // r.n is 0 when no level counts, and the total line is then blank in the boxes and in
        // print alike.
        showText(resultBox(0, kResultColumns[col].suffix), r.n ? text::fixedNumber(sums[col - 1], 9, 3) : QString());
        g.var(QString::fromLatin1(sumNames[col - 1])) = r.n ? QVariant(sums[col - 1]) : QVariant(QString());
    }
    // S(XX) and S(XY) print as their boxes show them: a value too wide for its places keeps
    // fewer decimals there (" 123" for 123.4), and the sheet says the same.
    g.var(QStringLiteral("SXX")) = r.sxxText().trimmed();
    g.var(QStringLiteral("SYY")) = value(r.syy);
    g.var(QStringLiteral("SXY")) = r.sxyText().trimmed();
    g.var(QStringLiteral("B")) = value(r.b);
    // Print names and box names differ here: BBC is shown in YBBC, R in RR, A in FA and BJ in FBJ.
    // The print values are unrounded numbers, the boxes take the texts made with the result.
    g.var(QStringLiteral("BBC")) = value(r.bbc);
    g.var(QStringLiteral("R")) = value(r.r);
    g.var(QStringLiteral("A")) = value(r.a);
    g.var(QStringLiteral("BJ")) = value(r.bj);
    showText(QStringLiteral("SXX"), r.sxxText());
    showText(QStringLiteral("SXY"), r.sxyText());
    showText(QStringLiteral("SYY"), r.syyText());
    showText(QStringLiteral("B"), r.bText());
    showText(QStringLiteral("RR"), r.rText());
    // The slope appears in two boxes, in the list of results and in the formula line, and both
    // take the same text.
    showText(QStringLiteral("YB"), r.bText());
    showText(QStringLiteral("YBBC"), r.interceptText());
    showText(QStringLiteral("FA"), r.aText());
    showText(QStringLiteral("FBJ"), r.bjText());
    session().select(documents::kWorkSlot);
}

// Each key equals the name its constructor passes to studySpec().
void registerLabStudyForms()
{
    documents::registerTestForm<SatestForm>(QStringLiteral("satest"));
    documents::registerTestForm<SttestForm>(QStringLiteral("sttest"));
    documents::registerTestForm<StipForm>(QStringLiteral("stip"));
}

}  // namespace vmz::mix
