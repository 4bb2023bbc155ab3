/*
 * Lays out a batch check screen with one table row per weighed material and recomputes its
 * document. The static row list drives both halves: the constructor names the boxes by item
 * number, and the recompute addresses them by the same numbers. In a recompute the batch input and
 * the tolerances go through the per-m³ check, the result is stored, and the derived figures then
 * go to the unbound boxes and to the document's own fields. The total-water row, item 19, branches
 * off wherever boxes are bound or results are picked.
 */
#include "weighing/DongjForm.h"

#include "documents/form_factory.h"
#include "documents/limit_rule.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "shell/pub_var.h"
#include "weighing/weighing_tolerances.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableView>

namespace vmz::weighing {
namespace {

using documents::BoxBinding;
using documents::LimitRule;
using shell::pv;
using store::FieldDef;

QString n(int i)
{
    return QString::number(i);
}

documents::FieldMixHostSpec dongjSpec()
{
    // f is a reference into h, so the settings below land in the spec that is returned; a copy
    // would lose them.
    documents::FieldMixHostSpec h;
    documents::FormSpec &f = h.form;
    f.name = QStringLiteral("dongj");
    f.caption = QStringLiteral("제품생산검사");
    f.title = QStringLiteral("제품 배합 생산량 검사");
    f.검사종류 = 1;
    f.prt_jong = 1;
    f.mde_use = 1;
    f.multiRow = true;
    f.lotFromNumber = false;
    h.table = dongjTableDef();
    h.weighing = true;
    return h;
}

// The item rows on screen, in order: the item, its label and the batch box's picture.
struct Row {
    // Counts from 1. It is the suffix of the box and field names and, less one, the index into the
    // check's item results.
    int item;
    const char *label;
    // Empty means no input mask: the constructor tests the first character before setting one.
    const char *mask;
};
// Screen order, not numeric order: C4 has number 23 but follows C3, and the total W, 19, stands
// before AD1, 13. Moving an entry moves only its row, because names and fields hang on the number.
// Items 20 to 22 have no row.
constexpr Row kRows[] = {{1, "G1", "9999"},  {2, "G2", "9999"},   {3, "G3", "9999"},   {4, "G4", "9999"},
                         {5, "S1", "9999"},  {6, "S2", "9999"},   {7, "S3", "9999"},   {8, "C1", ""},
                         {9, "C2", ""},      {10, "C3", ""},      {23, "C4", ""},      {11, "W1", ""},
                         {12, "W2", ""},     {19, "W", ""},       {13, "AD1", "99.99"}, {14, "AD2", "99.99"},
                         {15, "AD3", "99.99"}, {16, "AD4", "99.99"}, {17, "AD5", "99.99"}, {18, "AD6", "99.99"}};

}  // namespace

// The column names are composed from a prefix and the item number, so item 8 gets si8, hm8, oc8
// and er8. The constructor and compute compose the same names, so a prefix changed here has to
// change there too.
store::TableDef dongjTableDef()
{
    QList<FieldDef> f = batchCheckFields();
    for (int i = 1; i <= kItemCount; ++i)
        f << FieldDef::character(QStringLiteral("si") + n(i), 6);
    for (int j = 1; j <= 4; ++j)
        f << FieldDef::character(QStringLiteral("p_si") + n(j), 6);
    // Each batch's own per-m³ quantities, errors and error rates, for the print of every row.
    for (int i = 1; i <= kItemCount; ++i)
        f << FieldDef::character(QStringLiteral("hm") + n(i), 9) << FieldDef::character(QStringLiteral("oc") + n(i), 6)
          << FieldDef::character(QStringLiteral("er") + n(i), 5);
    return store::TableDef(QStringLiteral("DONGJ"), f);
}

DongjForm::DongjForm(store::Session &session, QWidget *parent) : BatchCheckForm(dongjSpec(), session, parent)
{
    QWidget *b = body();
    ui::caption(QStringLiteral("배치번호"), QRect(kLeft + 220, 8, 64, 24), b, Qt::AlignLeft | Qt::AlignVCenter, false);
    bind(BoxBinding::input(QStringLiteral("tno")).named(QStringLiteral("배치번호")).withMask(QStringLiteral("9999")))
        ->setGeometry(kLeft + 288, 8, 60, 24);

    // The item table.
    const int top = loadRowsEnd() + 8, rowHeight = 23;
    const int widths[] = {44, 62, 62, 70, 62, 56, 56, 62, 50, 50};
    // Eleven edges for ten columns: xs[c] is the left edge of column c, running kLeft, kLeft + 44,
    // kLeft + 106 and so on, and xs[10] is the table's right edge, kLeft + 574.
    int xs[11] = {kLeft};
    for (int c = 0; c < 10; ++c)
        xs[c + 1] = xs[c] + widths[c];
    const char *headings[] = {"구분", "시방", "현장", "계량", "환산 1㎥", "오차", "오차율", "판정", "상한", "하한"};
    for (int c = 0; c < 10; ++c)
        ui::caption(QString::fromUtf8(headings[c]), QRect(xs[c], top, widths[c] - 2, rowHeight - 2), b, Qt::AlignCenter, true);
    int y = top + rowHeight;
    for (const Row &row : kRows) {
        const int i = row.item;
        const bool water = i == 19, hidden = i == 18;
        QList<QWidget *> made;
        // Places a widget in the current row and notes it in made, so that a hidden row can be
        // hidden as a whole. y is captured by reference and so follows the loop; the 2 pixels
        // taken off leave a gap between cells.
        const auto put = [&](QWidget *w, int column) {
            w->setGeometry(xs[column], y, widths[column] - 2, rowHeight - 2);
            made << w;
        };
        put(ui::caption(QString::fromLatin1(row.label), QRect(), b, Qt::AlignCenter, true), 0);
        // For the total water the box has no field behind it and compute fills it by name; in the
        // other rows it shows the si field.
        put(bind(water ? BoxBinding::result(QString()).named(QStringLiteral("시방19"))
                       : BoxBinding::result(QStringLiteral("si") + n(i)).named(QStringLiteral("시방") + n(i))),
            1);
        put(bind(water ? BoxBinding::result(QString()).named(QStringLiteral("설정19"))
                       : BoxBinding::result(QStringLiteral("su") + n(i)).named(QStringLiteral("설정") + n(i))),
            2);
        if (water) {
            put(bind(BoxBinding::result(QString()).named(QStringLiteral("배치계량19"))), 3);
        } else {
            // The weighed field's name comes from the weighing item's own entry, in lower case,
            // not from a prefix and the number as in the other columns.
            BoxBinding weighed = BoxBinding::input(weighingItem(i).vge.toLower()).named(QStringLiteral("배치계량") + n(i)).withoutSign();
            if (*row.mask)
                weighed.withMask(QString::fromLatin1(row.mask));
            put(bind(weighed), 3);
        }
        put(bind(BoxBinding::result(QString()).named(QStringLiteral("계량") + n(i))), 4);
        put(bind(BoxBinding::result(QString()).named(QStringLiteral("오차") + n(i))), 5);
        put(bind(BoxBinding::result(QString()).named(QStringLiteral("오차율") + n(i))), 6);
        put(bind(BoxBinding::result(QStringLiteral("pa") + n(i)).named(QStringLiteral("판정") + n(i))), 7);
        if (!water) {
            // The lower tolerance is the magnitude of the band's lower bound (-al): the band
            // -al ... +ar cannot cross, so each bound is a percentage of its own. A typed
            // tolerance re-judges the batch at once.
            const QString upper = QStringLiteral("ar") + n(i), lower = QStringLiteral("al") + n(i);
            // A bound of 0 shows as 0 in a band given, blank in a band left blank.
            const auto bandOf = [this, i] { return toleranceGiven(limits(), size_t(i - 1)); };
            put(bind(BoxBinding::input(upper)
                         .named(QStringLiteral("상한") + n(i))
                         .blankWhenZeroUnless(bandOf)
                         .onLimitRow(kToleranceAlias)
                         .committingLimitRow()
                         .limitedBy(LimitRule::percentage())),
                8);
            put(bind(BoxBinding::input(lower)
                         .named(QStringLiteral("하한") + n(i))
                         .blankWhenZeroUnless(bandOf)
                         .onLimitRow(kToleranceAlias)
                         .committingLimitRow()
                         .limitedBy(LimitRule::percentage())),
                9);
        }
        // The row's boxes exist although hidden, so compute can address them like the others.
        // Skipping the step of y means the row takes no space.
        if (hidden) {
            for (QWidget *w : made)
                w->hide();
            continue;
        }
        y += rowHeight;
    }

    // The frames are stacked by fixed numbers: this one ends at 486, the plant frame runs from 494
    // to 30 pixels above kQuickPrintTop, and the note below it from 26 to 4 pixels above.
    gradingFrame()->setGeometry(8, 316, 464, 170);
    gradingFrame()->setCurrentIndex(0);
    plantFrame()->setGeometry(8, 494, 464, kQuickPrintTop - 494 - 30);
    placeContinuousInputNote(QRect(8, kQuickPrintTop - 26, 400, 22));
    placeButtonRow(kButtonRow);
    // The notice is looked up by name and passed over when absent. At kLeft + 600 it clears the
    // item table, which ends at kLeft + 574.
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(kLeft + 600, top);
}

void DongjForm::compute()
{
    bool zeroVolume = false;
    const BatchInput in = batchInput(&zeroVolume);
    // Read once, so that the check and the storing work with the same tolerances.
    const Tolerances tolerances = limits();
    const BatchResult r = checkBatchPerM3(in, tolerances);
    storeBatch(r, tolerances);
    auto &g = pv();
    for (const Row &row : kRows) {
        const int i = row.item;
        // The total water is a result of its own; the others sit at their number less one, so C4,
        // item 23, is at index 22.
        const BatchItem &item = i == 19 ? r.water : r.items[size_t(i - 1)];
        if (i == 19) {
            showText(QStringLiteral("시방19"), item.si);
            showText(QStringLiteral("설정19"), item.su);
            showText(QStringLiteral("배치계량19"), item.ge);
        }
        showText(QStringLiteral("계량") + n(i), item.perM3);
        showText(QStringLiteral("오차") + n(i), item.oc);
        showText(QStringLiteral("오차율") + n(i), item.er);
        // The boxes hold one batch at a time, so the figures are also written to the row, where
        // they stay with their batch.
        setField(QStringLiteral("hm") + n(i), item.perM3);
        setField(QStringLiteral("oc") + n(i), item.oc);
        setField(QStringLiteral("er") + n(i), item.er);
    }
    g.var(QStringLiteral("j_pan")) = r.j_pan;
}

void registerDongjForm()
{
    documents::registerTestForm<DongjForm>(QStringLiteral("dongj"));
}

}  // namespace vmz::weighing
