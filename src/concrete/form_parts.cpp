/*
 * Lays out and drives what several forms have in common: the button row and grid, captions and
 * result labels, the lookup of the document's mix, the test dates and the checks of typed
 * readings. The check builders return closures that run later on the typed text, where an empty
 * string means accepted. placeShipmentPage divides the area the grid has at that moment, so the
 * grid must have its full height before the call.
 */
#include "concrete/form_parts.h"

#include "documents/ShipmentPage.h"
#include "documents/specified_mix.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"
#include "platform/ui/styled_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>

namespace vmz::concrete {

QLabel *caption(const QString &text, const QRect &at, QWidget *parent, Qt::Alignment align)
{
    return ui::caption(text, at, parent, align, false);
}

void frameResult(QLabel *label, const QRect &at, bool centred)
{
    label->setGeometry(at);
    // A sunken panel loses its lower and right edges on the white body and reads as cut
    // off; the styled frame of the other result boxes shows all four.
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(centred ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
}

void placeBaseControls(documents::TestForm &form, int y)
{
    // With y = 720 the form is 800 high, the grid spans 8 to 628 and the notice sits at 634, just
    // above the quick-print controls at 660.
    form.resize(1290, y + 80);
    form.grid()->setGeometry(8, 8, 450, quickPrintTop(y) - 40);
    // The controls are found by object name, and one that a form lacks is skipped. Only the height
    // changes; each keeps its own x.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = form.findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), y);
    if (auto *notice = form.findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, quickPrintTop(y) - 26);
}

bool readDocumentMix(documents::TestForm &form, const std::function<void(store::Cursor &mix)> &read)
{
    store::Session &session = form.session();
    store::Cursor &document = form.table();
    shell::PubVar &g = shell::pv();
    // Both globals are set before the lookup and stay set when no mix is found, so they name the
    // current document either way.
    g.mmsx = document.text(u"msx").trimmed();
    g.ssno = document.number(u"sno");
    // Slot 50 is tested first so that no search runs on a closed table. `read` runs before the
    // form's own slot is selected again, so it should work through the cursor it is handed and not
    // through the selected slot.
    const bool found = session.isOpen(50) && documents::findSpecifiedMix(session, g.mmsx.text(), g.ssno.number());
    if (found)
        read(documents::specifiedMixes(session));
    session.select(documents::kWorkSlot);  // the form's own table again
    return found;
}

void ensureOwnTable(documents::TestForm &form, void (*ensure)(store::Database &))
{
    if (store::Database *database = form.session().database(form.spec().database))
        ensure(*database);
}

void putTestDates(documents::TestForm &form, const QDate &from,
                  const std::function<void(QStringView field, const QVariant &value)> &write)
{
    // An invalid date returns before any write, so the dates already stored stay as they are. From
    // 1 March the row gets 8 March and 29 March.
    if (!form.table().onRow() || !from.isValid())
        return;
    write(u"date7", from.addDays(7));
    write(u"date28", from.addDays(28));
    form.refreshForm();
}

void reopenOnLastDocument(documents::TestForm &form)
{
    // The order matters: the refreshed rows decide which document is last, and the recompute at
    // the end works on the row made current here.
    form.session().select(documents::kWorkSlot);
    store::Cursor &c = form.table();
    c.refresh();  // pending edits stay
    c.last();
    form.initGrid();
    form.화면계산표시();
}

namespace {

// The stored reading of `field` of the form's current document: its number, read from the
// leading number of a text field; 0 without a row.
double storedReading(documents::TestForm &form, const QString &field)
{
    const store::Cursor &c = form.table();
    // A table without the field counts as not measured too, and the ordering checks then let the
    // typed value pass.
    if (!c.onRow() || !c.hasField(field))
        return 0;
    return text::leadingNumber(c.value(field).toString());
}

QString shownReading(double value, const OrderedReadings &pair)
{
    // Rounded before formatting so that halves go away from zero; 12.5 with one decimal and the
    // unit ㎏ reads "12.5 ㎏", and without a unit no trailing blank is left.
    const QString number = QString::number(text::roundHalfAway(value, pair.decimals), 'f', pair.decimals);
    return pair.unit.isEmpty() ? number : number + u' ' + pair.unit;
}

}  // namespace

QString unsignedTextProblem(const QString &box, const QString &typed, int intDigits, int decimals)
{
    return text::numberEntryProblem(typed, box, intDigits, decimals, false);
}

std::function<QString(const QString &)> unsignedTextCheck(const QString &box, int intDigits, int decimals)
{
    return [box, intDigits, decimals](const QString &typed) { return unsignedTextProblem(box, typed, intDigits, decimals); };
}

std::function<QString(const QString &)> bothChecks(std::function<QString(const QString &)> first,
                                                   std::function<QString(const QString &)> second)
{
    return [first = std::move(first), second = std::move(second)](const QString &typed) {
        // The second check runs only on text the first one accepts, so the user gets one message
        // at a time.
        const QString refused = first(typed);
        return refused.isEmpty() ? second(typed) : refused;
    };
}

std::function<QString(const QString &)> smallerReadingCheck(documents::TestForm &form, const OrderedReadings &pair)
{
    // The form is held by reference and must outlive the check, while the pair is copied. The
    // other reading is fetched at each call, so the check follows whichever document is current.
    return [&form, pair](const QString &typed) {
        const double small = text::leadingNumber(typed), large = storedReading(form, pair.largeField);
        // Equal readings pass: against a stored 10.0, typing 10.0 is accepted and 12.5 is refused.
        if (small <= 0 || large <= 0 || small <= large)
            return QString();
        return QStringLiteral("%1 %2 이 %3 %4 보다 큽니다.")
            .arg(pair.smallCaption, shownReading(small, pair), pair.largeCaption, shownReading(large, pair));
    };
}

std::function<QString(const QString &)> largerReadingCheck(documents::TestForm &form, const OrderedReadings &pair)
{
    // The mirror of smallerReadingCheck: here the typed value is the larger reading and the stored
    // one the smaller, so typing 10.0 against a stored 12.5 is refused.
    return [&form, pair](const QString &typed) {
        const double large = text::leadingNumber(typed), small = storedReading(form, pair.smallField);
        if (small <= 0 || large <= 0 || small <= large)
            return QString();
        return QStringLiteral("%1 %2 이 %3 %4 보다 작습니다.")
            .arg(pair.largeCaption, shownReading(large, pair), pair.smallCaption, shownReading(small, pair));
    };
}

QTabWidget *placeShipmentPage(documents::TestForm &form)
{
    auto *frame = new QTabWidget(form.body());
    frame->setObjectName(QStringLiteral("PageFrame"));
    frame->addTab(new documents::ShipmentPage(form.session(), frame), QStringLiteral("&P:출하현황"));
    // The grid keeps the upper part of the column; the day's shipments take the rest.
    const QRect column = form.grid()->geometry();
    const int gridHeight = 250;
    form.grid()->setGeometry(column.x(), column.y(), column.width(), gridHeight);
    // QRect::bottom() is y + height - 1, hence the + 1. In a column that starts at 8 and is 620
    // high, the frame starts at 266 and is 362 high, ending at 628 where the column ended.
    frame->setGeometry(column.x(), column.y() + gridHeight + 8, column.width(), column.bottom() + 1 - (column.y() + gridHeight + 8));
    return frame;
}

void hideCaption(documents::TestForm &form, const QWidget *box)
{
    // A bound box may have no label, so the pointer is tested before use.
    for (const documents::TestForm::BoundBox &b : form.boundBoxes())
        if (b.edit == box && b.label)
            b.label->hide();
}

void placeCaption(documents::TestForm &form, const QWidget *box, const QRect &at, Qt::Alignment align)
{
    for (const documents::TestForm::BoundBox &b : form.boundBoxes())
        if (b.edit == box && b.label) {
            b.label->setGeometry(at);
            b.label->setAlignment(align);
        }
}

}  // namespace vmz::concrete
