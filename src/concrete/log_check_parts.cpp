/*
 * Builds the header of a form from a list of cells and places its result cells and base buttons.
 * placeHeader walks the cells, puts a caption at each cell's column and row, has headerControl
 * create the matching control beside it, and returns the height at which the content below can
 * start. Bound boxes come from the form's own `bind` function, while date fields and pickers are
 * created directly on the form.
 */
#include "concrete/log_check_parts.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/TestForm.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"

#include <QLabel>

#include <algorithm>

namespace vmz::concrete {

ui::StyledLabel *label(const QString &text, const QRect &at, QWidget *parent, Qt::Alignment align)
{
    return ui::caption(text, at, parent, align, false);
}

void resultCell(QWidget *widget, const QRect &at, Qt::Alignment align)
{
    widget->setGeometry(at);
    // A styled panel draws all four edges; a sunken one draws its right and bottom edges in
    // the light shade, which vanishes on the form's white ground and reads as a cut box.
    if (auto *l = qobject_cast<QLabel *>(widget)) {
        l->setAlignment(align);
        l->setFrameShape(QFrame::StyledPanel);
    }
}

namespace {

// Indexed by HeaderCell::column, which therefore must be 0 or 1.
constexpr int kHeaderX[] = {kHeaderLeft, kHeaderRight};
constexpr int kCaptionWidth = 90;
constexpr int kHeaderRow = 28;

QWidget *headerControl(documents::TestForm &form, const BindBox &bind, const HeaderCell &cell)
{
    using documents::BoxBinding;
    // Cells may leave `field` and `name` null; these become empty strings here so that the cases
    // below need no test of their own.
    const QString field = cell.field ? QString::fromUtf8(cell.field) : QString();
    const QString name = cell.name ? QString::fromUtf8(cell.name) : QString();
    switch (cell.control) {
    case HeaderControl::DocumentNumber:
        return bind(BoxBinding::documentNumber());
    case HeaderControl::TestDate:
        // Without a field of its own the test date passes "*" in place of a field name.
        return new documents::DateField(documents::DateClass::시험일자, form, cell.field ? field : QStringLiteral("*"));
    case HeaderControl::ShipDate:
        return new documents::DateField(documents::DateClass::출하일자, form);
    case HeaderControl::Mix:
        return new documents::MixSelector(form);
    case HeaderControl::Tester:
        return new documents::HeaderPicker(documents::PickerClass::시험자, form);
    case HeaderControl::Confirmer:
        return new documents::HeaderPicker(documents::PickerClass::확인자, form);
    case HeaderControl::Customer:
        return new documents::HeaderPicker(documents::PickerClass::현장명, form);
    case HeaderControl::Plain: {
        BoxBinding b = BoxBinding::plain(field).named(name);
        // A masked box also loses its sign; a plain one without a mask keeps the defaults of its
        // binding.
        if (cell.mask)
            b.withMask(QString::fromUtf8(cell.mask)).withoutSign();
        return bind(b);
    }
    case HeaderControl::Date:
        return new documents::DateField(field, name, form);
    }
    // placeHeader uses the result without a test, so a new HeaderControl value needs its own case
    // above.
    return nullptr;
}

}  // namespace

int headerRowTop(int row)
{
    // Row 0 starts at 8, row 1 at 36, row 2 at 64.
    return 8 + row * kHeaderRow;
}

int placeHeader(documents::TestForm &form, const BindBox &bind, std::initializer_list<HeaderCell> cells)
{
    int rows = 0;
    for (const HeaderCell &cell : cells) {
        const int x = kHeaderX[cell.column], y = headerRowTop(cell.row);
        label(QString::fromUtf8(cell.caption), QRect(x, y, kCaptionWidth, 24), form.body());
        // The mix selector is 2 pixels higher than the rest and still fits the row step of 28.
        const int height = cell.control == HeaderControl::Mix ? 26 : 24;
        headerControl(form, bind, cell)->setGeometry(x + kCaptionWidth + 4, y, cell.width, height);
        // The maximum is kept because cells may come in any order. With row 2 as the lowest, the
        // result is 92; an empty list gives 8.
        rows = std::max(rows, cell.row + 1);
    }
    return headerRowTop(rows);
}

void recomputeAfterPrint(documents::TestForm &form)
{
    // Whatever calls the form method by this name now recomputes the document through 화면계산표시. The
    // closure refers to the form, so it must not be run after the form is gone.
    ui::setFormMethod(&form, QStringLiteral("refreshForm"), [&form] { form.화면계산표시(); });
}

void placeBaseButtons(documents::TestForm &form, int y)
{
    // Unlike placeBaseControls, this leaves the size of the form and the grid alone; a control
    // that is not found is skipped.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "Qprint", "Qmenu"})
        if (auto *w = form.findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), y);
    if (auto *notice = form.findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, y - 30);
}

}  // namespace vmz::concrete
