/*
 * Builds the frame the weighing forms share and turns what is typed or chosen there into field
 * writes. A derived form calls the place functions to lay out header, line combo and buttons, and
 * takeWeighedCells to receive typed grid cells. A typed cell passes through takeWeighedCell, which
 * either refuses it or writes its weighed field; a line choice passes through lineChosen. Both
 * write with setField first and then call 화면계산표시, so the recomputation sees the new value.
 */
#include "weighing/WeighingHost.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/MixSelector.h"
#include "documents/document_prompts.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/visible_name.h"
#include "shell/form_switch.h"
#include "weighing/ResultGrid.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace vmz::weighing {

using documents::BoxBinding;

namespace {

// The default width of 80 ends 4 short of the boxes, which start 84 to the right of their caption.
void caption(const QString &text, int x, int y, QWidget *parent, int w = 80)
{
    ui::caption(text, QRect(x, y, w, 24), parent, Qt::AlignLeft | Qt::AlignVCenter, false);
}

}  // namespace

WeighingHost::WeighingHost(documents::FieldMixHostSpec spec, store::Session &session, QWidget *parent)
    : FieldMixHost(std::move(spec), session, parent)
{
}

// The installed handler captures this form's pointer, so it must not outlive the form.
WeighingHost::~WeighingHost()
{
    // The cell handler is one for the whole program: only the form that set it clears it.
    if (takesCells_)
        shell::txtColumn::setValidHandler(nullptr);
}

void WeighingHost::placeHeader()
{
    QWidget *b = body();
    // The left boxes run from 564 to 974 (480 + 84 + 410), so the right column at 990 clears them
    // by 16.
    const int x2 = kLeft + 510;
    caption(QStringLiteral("서류번호"), kLeft, 8, b);
    bind(BoxBinding::documentNumber())->setGeometry(kLeft + 84, 8, 120, 24);
    caption(QStringLiteral("규  격  명"), kLeft, 36, b);
    (new documents::MixSelector(*this))->setGeometry(kLeft + 84, 36, 410, 24);
    caption(QStringLiteral("현  장  명"), kLeft, 64, b);
    (new documents::HeaderPicker(documents::PickerClass::현장명, *this))->setGeometry(kLeft + 84, 64, 410, 24);
    caption(QStringLiteral("시험일자"), x2, 8, b);
    (new documents::DateField(documents::DateClass::시험일자, *this))->setGeometry(x2 + 84, 8, 120, 24);
    caption(QStringLiteral("시  험  자"), x2, 36, b);
    (new documents::HeaderPicker(documents::PickerClass::시험자, *this))->setGeometry(x2 + 84, 36, 290, 24);
    caption(QStringLiteral("확  인  자"), x2, 64, b);
    (new documents::HeaderPicker(documents::PickerClass::확인자, *this))->setGeometry(x2 + 84, 64, 290, 24);
}

// Creates line_, which lineChosen and showLine use unchecked; both are connected only here, after
// it exists. The item data 1 and 2 is what goes into bp, while showLine selects by position, so
// the two items must keep their order.
void WeighingHost::placeLine(const QString &name, int x, int y)
{
    caption(QStringLiteral("B/P 호기"), x, y, body());
    line_ = new QComboBox(body());
    line_->setObjectName(name);
    line_->addItem(QStringLiteral("1호기"), 1);
    line_->addItem(QStringLiteral("2호기"), 2);
    line_->setGeometry(x + 84, y, 80, 24);
    // activated fires on a user's choice only, so showLine moving the combo does not write bp
    // back.
    connect(line_, &QComboBox::activated, this, [this](int index) { lineChosen(index); });
    connect(this, &documents::TestForm::refreshed, this, [this] { showLine(); });
}

void WeighingHost::placeButtonRow(int y)
{
    for (const char *name : {"입력", "연속입력", "출력", "닫기", "삭제", "결제란", "기준치", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), y);
}

void WeighingHost::placeContinuousInputNote(const QRect &at)
{
    auto *note = ui::caption(QStringLiteral("[연속입력]클릭시 동일 서류번호가 생성됩니다.=>"), at, body(),
                               Qt::AlignLeft | Qt::AlignVCenter, false);
    note->setObjectName(QStringLiteral("연속입력안내"));
}

void WeighingHost::takeWeighedCells(const QString &caption, const QStringList &weighedFields, const QString &totalColumn)
{
    takesCells_ = true;
    // The caption, field list and total column are captured by value, so the caller's own may go
    // out of scope.
    shell::txtColumn::setValidHandler([this, caption, weighedFields, totalColumn](const QString &text, int column) {
        takeWeighedCell(caption, text, column, weighedFields, totalColumn);
    });
}

void WeighingHost::takeWeighedCell(const QString &caption, const QString &text, int column,
                                   const QStringList &weighedFields, const QString &totalColumn)
{
    // The message box takes the focus: the cell it comes from is not left a second time.
    if (refusing_ || !table().onRow())
        return;
    // refusing_ stays true through the message and the redraw and is restored on return; the
    // redraw puts the stored value back over the refused text.
    const auto refuse = [&](const QString &problem) {
        const QScopedValueRollback refusing(refusing_, true);
        documents::documentPrompter().inform(this, caption, problem);
        화면계산표시();
    };
    // Looks for the first row whose heading contains "계량". Columns arrive counted from 1 and the
    // model counts from 0, hence column - 1. With no grid or no such row the cell stays invalid
    // and entryProblem is not asked.
    auto *grid = findChild<ResultGrid *>();
    QModelIndex cell;
    if (grid)
        for (int r = 0; r < grid->model()->rowCount() && !cell.isValid(); ++r)
            if (grid->model()->index(r, 0).data().toString().contains(QStringLiteral("계량")))
                cell = grid->model()->index(r, column - 1);
    // Checked before entryProblem, so that even a well-formed number is refused in the total
    // column. With wa1 120 and the mapped field 30 the cell shows 150: "150" or a blank passes
    // silently, "151" is refused.
    if (!totalColumn.isEmpty() && gridHeaders().value(column - 1) == totalColumn) {
        // The total as the cell shows it, passed through again (the cell left after Enter), is
        // nothing typed.
        const WeighedEdit w2 = donggridvalid(text, column, weighedFields);
        const double shown = table().number(u"wa1") + table().number(w2.field.toLower());
        if (text.trimmed().isEmpty() || text::leadingNumber(text) == shown)
            return;
        refuse(QStringLiteral("%1: 합계 칸이라 입력할 수 없습니다. W1, W2 칸에 입력하십시오.")
                   .arg(cell.isValid() ? ui::cellName(*grid->model(), cell) : QStringLiteral("계량 ") + totalColumn));
        return;
    }
    if (cell.isValid())
        if (const QString problem = grid->model()->entryProblem(cell, text); !problem.isEmpty()) {
            refuse(problem);
            return;
        }
    const WeighedEdit edit = donggridvalid(text, column, weighedFields);
    // An empty field name means the column belongs to no weighed field, so nothing is written or
    // recomputed.
    if (edit.field.isEmpty())
        return;
    setField(edit.field.toLower(), edit.value);
    화면계산표시();
}

// The work slot is selected again even when no result cursor is found, so callers can rely on it
// being current afterwards.
void WeighingHost::clearResultGridShown()
{
    if (store::Cursor *rows = session().find(kResultAlias)) {
        clearResultGrid(*rows);
        if (auto *grid = findChild<ResultGrid *>())
            grid->refresh();
    }
    session().select(documents::kWorkSlot);
}

void WeighingHost::lineChosen(int index)
{
    // Without a current row there is no document to take the line.
    if (!table().onRow())
        return;
    setField(u"bp", line_->itemData(index).toInt());
    화면계산표시();
}

// A bp other than 2, or no current row, shows the first item.
void WeighingHost::showLine()
{
    const QSignalBlocker quiet(line_);
    line_->setCurrentIndex(table().onRow() && table().number(u"bp") == 2 ? 1 : 0);
}

}  // namespace vmz::weighing
