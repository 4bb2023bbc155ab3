#pragma once

#include "documents/form_fields.h"

#include <QFrame>
#include <QList>

class QLineEdit;

namespace vmz::documents {
class DateField;
class HeaderPicker;
class TestForm;
}

namespace vmz::widgets {

// The incoming-inspection document header `title`, placed as `title1`: on the current
// document of the host (table slot 1) the lot number, six code-and-name pairs over the
// masters (customer, tester, sampler, confirmer, sampling place, specification), the test,
// receiving (from, to) and sampling dates, the document number, lot size and plant.
//
// The pairs are header pickers: their start purges the master's rows of blank name and
// commits (MAN three times), reads the list by code and shows the document's code, the
// customer and the specification also the name of the master row of that code (empty when
// none); the header's start ends with table slot 4 selected. A code chosen writes code and
// name (a code nobody holds: the code and an empty name; the customer's is committed), then
// the host recomputes. Any key in a code list moves to its name box (Insert first adds the
// next four-digit code, which the document takes only when it is chosen); a typed name
// renames the pair's row (the sampling place: the row of the code shown) and goes into the
// document.
//
// 서류번호 (docuno) renumbers the document when the number typed is a valid one no other
// document holds (else it is refused and the stored number shows again); leaving it finds
// the document of the number it was clicked on (ddocuno), or, when that number went, saves
// the renumbered document; the host's document grid then has the focus.
class IncomingHeader : public QFrame, public documents::FormField {
    Q_OBJECT
public:
    explicit IncomingHeader(documents::TestForm &form, QWidget *parent = nullptr);

    // The pickers in their order of creation.
    const QList<documents::HeaderPicker *> &pairs() const { return pairs_; }
    documents::HeaderPicker *pair(const QString &codeList) const;
    QLineEdit *numberBox() const { return number_; }
    void refresh() override;

private:
    void numberLeft();

    documents::TestForm &form_;
    QList<documents::HeaderPicker *> pairs_;
    QList<documents::DateField *> dates_;
    QLineEdit *number_ = nullptr;
};

}  // namespace vmz::widgets
