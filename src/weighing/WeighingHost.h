#pragma once

#include "documents/FieldMixHost.h"

class QComboBox;

namespace vmz::weighing {

// The frame the weighing documents on the field-mix host share (wcon, dong, dongj): the
// header 서류번호, 규격명 (배합명1), 현장명1, 시험일자1, 시험자1, 확인자1, and the plant-line
// combo "B/P 호기" on bp ("1호기"/"2호기": a choice writes bp and recomputes; it shows the line
// of the document shown).
class WeighingHost : public documents::FieldMixHost {
    Q_OBJECT
public:
    ~WeighingHost() override;

    QComboBox *lineBox() const { return line_; }

protected:
    static constexpr int kLeft = 480;

    WeighingHost(documents::FieldMixHostSpec spec, store::Session &session, QWidget *parent);

    // The header's boxes with their captions on the body's rows 8, 36 and 64.
    void placeHeader();
    // The caption "B/P 호기" at (x, y) and beside it the combo, named `name`.
    void placeLine(const QString &name, int x, int y);
    // Moves the base's buttons onto the button row at height `y`.
    void placeButtonRow(int y);
    // The note on "연속입력" (`연속입력안내`) at `at` on the body.
    void placeContinuousInputNote(const QRect &at);
    // From now on, for as long as the form lives, a typed "계량" cell of the result grid
    // (txtColumn) is donggridvalid on this form: its text goes into its weighed field
    // (`weighedFields`, in the grid's order) and the form recomputes. A weighed quantity is a
    // mass: a sign, letters or a number wider than the cell are refused with a message under
    // `caption` naming the cell by its row and column headings, and the cell shows the stored
    // value again. The cell of `totalColumn` (its header), when given, shows a sum of other
    // weighed cells: typing into it is refused with a message naming the cells to type into,
    // as no single reading was weighed there.
    void takeWeighedCells(const QString &caption, const QStringList &weighedFields, const QString &totalColumn = {});
    // For clearResults(): the result grid shows no document's results.
    void clearResultGridShown();

private:
    void takeWeighedCell(const QString &caption, const QString &text, int column, const QStringList &weighedFields,
                         const QString &totalColumn);
    void lineChosen(int index);
    void showLine();

    QComboBox *line_ = nullptr;
    bool takesCells_ = false;
    bool refusing_ = false;
};

}  // namespace vmz::weighing
