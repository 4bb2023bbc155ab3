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
    QComboBox *lineBox() const { return line_; }

protected:
    static constexpr int kLeft = 480;

    WeighingHost(documents::FieldMixHostSpec spec, store::Session &session, QWidget *parent);

    // The header's boxes with their captions on the body's rows 8, 36 and 64.
    void placeHeader();
    // The caption "B/P 호기" at (x, y) and beside it the combo, named `name`.
    void placeLine(const QString &name, int x, int y);
    // donggridvalid on this form: the typed text of the "계량" cell at visible column `column`
    // goes into its weighed field (`weighedFields`, in the grid's order) and the form
    // recomputes. A weighed quantity is a mass: a sign is refused with a message under
    // `caption` and the cell shows the stored value again.
    void takeWeighedCell(const QString &caption, const QString &text, int column, const QStringList &weighedFields);

private:
    void lineChosen(int index);
    void showLine();

    QComboBox *line_ = nullptr;
};

}  // namespace vmz::weighing
