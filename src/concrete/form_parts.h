#pragma once

#include "documents/TestForm.h"

#include <QRect>
#include <QString>

#include <functional>

class QDate;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace vmz::store {
class Cursor;
class Database;
}

// Pieces the fresh-concrete forms place alike.
namespace vmz::concrete {

// The left edge of a form's content, right of the document grid placeBaseControls sets, and
// the step from one line of boxes to the next.
inline constexpr int kBodyLeft = 470;
inline constexpr int kLine = 28;

// A fixed caption on `parent`.
QLabel *caption(const QString &text, const QRect &at, QWidget *parent,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A computed value's label, framed and right-aligned (centred for verdict words).
void frameResult(QLabel *label, const QRect &at, bool centred = false);
// A reading kept in a text field that cannot be negative, as the base checks a number box:
// what is wrong with `typed` for `box` (its caption) with up to `intDigits` digits before
// the point and `decimals` after it; "" when it may be written (an empty text too).
QString unsignedTextProblem(const QString &box, const QString &typed, int intDigits, int decimals);
// The check (BoxBinding::checkedBy) of such a box.
std::function<QString(const QString &)> unsignedTextCheck(const QString &box, int intDigits, int decimals);
// Both checks, the first one's refusal first.
std::function<QString(const QString &)> bothChecks(std::function<QString(const QString &)> first,
                                                   std::function<QString(const QString &)> second);
// The button row of a form 800 high: opened at (vleft, vtop + 80) it ends at the bottom of
// the main window's work area on a 1920 x 1080 screen. Content ends above its quick-print
// controls (quickPrintTop), the document grid at the left ends 40 above them.
inline constexpr int kFittingButtonRow = 720;
// The base's buttons on the row `y` (the quick-print controls take the 60 pixels above
// them), the save notice above the grid's end, the document grid beside the form's left
// edge down to there, and the form tall enough to show the buttons.
void placeBaseControls(documents::TestForm &form, int y);
// The top of the quick-print controls above the button row `y`: content ends above it.
inline int quickPrintTop(int y)
{
    return y - 60;
}
// Every recompute of these forms names the document's mix: mmsx and ssno take its msx and
// sno, the mix is looked up among the specified mixes (table slot 50, the series filter left
// set) and, when found, `read` gets its row. The form's own table is selected again after.
// Returns whether the mix was found.
bool readDocumentMix(documents::TestForm &form, const std::function<void(store::Cursor &mix)> &read);
// The form's own table made (or completed) in its database before form_load opens it.
void ensureOwnTable(documents::TestForm &form, void (*ensure)(store::Database &));
// The test dates of the current row, date7 and date28, put to `from` + 7 and + 28 days through
// `write` (the form's setField) and shown; nothing without a row or a date.
void putTestDates(documents::TestForm &form, const QDate &from,
                  const std::function<void(QStringView field, const QVariant &value)> &write);
// "새로고침": the table read again (rows other workstations wrote meanwhile included, edits
// still waiting for the lock kept), the last document current, the grid set up again and
// that document recomputed.
void reopenOnLastDocument(documents::TestForm &form);
// Two readings of one document where the first may not exceed the second: a container within
// the container with its sample, an empty truck within the loaded one, the retained part of a
// sample within the sample. `unit` and `decimals` say how the messages show the values.
struct OrderedReadings {
    QString smallField, smallCaption;
    QString largeField, largeCaption;
    QString unit;
    int decimals = 1;
};
// The checks (BoxBinding::checkedBy) of the two boxes of `pair`: a value typed into one is
// refused, with a message naming both boxes, when it crosses the other's stored value
// ("용기질량 12.5 ㎏ 이 용기+시료 10.0 ㎏ 보다 큽니다."). A reading of 0 (not measured, on
// either side) never contradicts.
std::function<QString(const QString &)> smallerReadingCheck(documents::TestForm &form, const OrderedReadings &pair);
std::function<QString(const QString &)> largerReadingCheck(documents::TestForm &form, const OrderedReadings &pair);

// The page frame with the single tab "P:출하현황" holding the shipment page of the day's
// shipments (ShipmentPage), in the left column below the document grid: the grid, placed over
// the whole column before (placeBaseControls does), keeps its upper part.
QTabWidget *placeShipmentPage(documents::TestForm &form);
// Places the caption label the base made for `box` (BoxBinding::caption) at `at`; the
// caption also names the box in the messages of its refusals.
void placeCaption(documents::TestForm &form, const QWidget *box, const QRect &at,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// Hides that label: a box of a table whose row and column headings stand apart keeps its
// caption only to be named by in the messages of its refusals.
void hideCaption(documents::TestForm &form, const QWidget *box);

}  // namespace vmz::concrete
