#pragma once

#include "binder/item_judgement.h"
#include "documents/FramedTestForm.h"
#include "documents/limit_boxes.h"

#include <QList>
#include <QVariant>

class QTabWidget;

namespace vmz::binder {

// The frame as the binder forms use it: tab pages holding bound boxes, and the limit boxes
// over the form's limit alias, which every recompute shows again.
// The header of a delivered material's inspection: the customer captioned "납 품 처" and the
// site, tester, confirmer, sampler and sampling-place pickers.
void useDeliveryHeader(documents::FrameMember &member);

// The limit `column` of the limit row: its number, none where the row leaves it blank.
Limit limitOf(const documents::LimitRow &row, QStringView column);
// A limit as a print value: its number, or "" for a blank limit (printed empty, never 0).
QVariant printedLimit(const Limit &limit);

class BinderForm : public documents::FramedTestForm {
    Q_OBJECT
public:
    BinderForm(const documents::FrameMember &member, store::Session &session, QWidget *parent = nullptr);

protected:
    // A tab frame on the body with pages made at once, each named after its page (reached
    // with findChild whether in view or not); the first page is in view.
    QTabWidget *addPages(const QRect &at, const QStringList &names, const QStringList &tabTexts);
    QWidget *page(const QString &name) const;
    // A value label with its text centred, on the body or on a page.
    QLabel *valueLabelOn(QWidget *page, const QString &objectName, const QRect &at);
    // A limit box on `column` of the alias (BoxBinding::onLimitRow), on the body or on a page;
    // the row it shows is the one the last recompute located (LimitRow). A `quiet` box writes
    // the limit and recomputes nothing (BoxKind::Plain), and takes no focus colour.
    QLineEdit *addLimitBox(const QString &objectName, const QString &alias, const QString &column, const QRect &at,
                           QWidget *onPage = nullptr, bool quiet = false);
    // The kind list of the document's kind, with its caption, in the header's free row (where
    // the frame's specification picker would stand).
    documents::KindList *addKindList(const QString &caption, const QString &objectName, const QString &alias,
                                     const QString &field, bool typed = false);
    // The item verdicts into the labels 판정1, 판정2, ... and the print values `variable`1,
    // `variable`2, ...; `count` empty verdicts first empty them (a failing step leaves no
    // stale verdict).
    void showVerdicts(const QString &variable, const QList<QString> &verdicts);
    void clearVerdicts(const QString &variable, int count);
    // Gives the frame's caption `frameText` on the body the form's own text.
    void recaption(const QString &frameText, const QString &text);
};

}  // namespace vmz::binder
