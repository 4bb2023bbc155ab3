#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>

class QWidget;

namespace vmz::ui {
class StyledLabel;
}

namespace vmz::documents {
class TestForm;
struct BoxBinding;
}

// Pieces the fresh-concrete forms build their windows from.
namespace vmz::concrete {

// A caption label at `at` on `parent`.
ui::StyledLabel *label(const QString &text, const QRect &at, QWidget *parent,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A result label of the form framed as a cell at `at`, right-aligned.
void resultCell(QWidget *label, const QRect &at, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
// The controls a header cell holds.
enum class HeaderControl {
    DocumentNumber,  // 서류번호 on docuno
    TestDate,        // 시험일자1 on tdate (on `field` when given)
    ShipDate,        // 출하일자1 on tdate
    Mix,             // 배합명1
    Tester,          // 시험자1
    Confirmer,       // 확인자1
    Customer,        // 현장명1
    Plain,           // a plain box on `field`, named `name`
    Date,            // a date box on `field`, named `name`
};

// The left edges of the header's two columns (their captions; the controls follow 94 to the right).
inline constexpr int kHeaderLeft = 496;
inline constexpr int kHeaderRight = 880;

// One captioned control of a form's header, in `column` 0 (left) or 1 (right) of `row`.
struct HeaderCell {
    int row, column;
    const char *caption;
    HeaderControl control;
    const char *field = nullptr;
    const char *name = nullptr;
    int width = 120;
    const char *mask = nullptr;  // number boxes: the picture, no sign
};

// The header of a fresh-concrete form right of its document grid; `bind` is the form's own
// bind(). Returns the top of the row below the last one.
using BindBox = std::function<QWidget *(const documents::BoxBinding &)>;
int placeHeader(documents::TestForm &form, const BindBox &bind, std::initializer_list<HeaderCell> cells);
// The top of header row `row`.
int headerRowTop(int row);

// After a print run the form recomputes the document it shows, so that no box or label keeps
// the values of the last document printed.
void recomputeAfterPrint(documents::TestForm &form);

// The base's buttons (and the "저장 대기" notice above them) on the row `y`.
void placeBaseButtons(documents::TestForm &form, int y);

}  // namespace vmz::concrete
