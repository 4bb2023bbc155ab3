#pragma once

#include "documents/limit_tables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

// Controls of the test forms over an open limit alias (limit_tables.h).
namespace vmz::documents {

class TestForm;

// The limit row of a document's kind: the alias's cursor on the first row whose kind begins
// with the trimmed `kind` (locateLimitRow), and the row's texts and numbers, empty and 0
// when no row matched. Throws StoreError when the alias is not open.
class LimitRow {
public:
    LimitRow(store::Session &session, QStringView alias, const QString &kind);
    bool found() const { return found_; }
    // The column's text as stored, trailing blanks dropped; "" without a row.
    QString text(QStringView field) const;
    // limitNumber(): the column's leading number; 0 without a row.
    double number(QStringView field) const;

private:
    const LimitTable *table_ = nullptr;
    store::Cursor *limits_ = nullptr;
    bool found_ = false;
};

// The kind list of a test form: the kind column of every row of the open alias in table
// order, bound to a text field of the form's table. A choice (or, when `typed`, a text typed
// and confirmed with Enter or by leaving the box) writes the field and runs the recompute;
// the recompute shows the field again with show().
class KindList : public QComboBox {
    Q_OBJECT
public:
    KindList(TestForm &form, const QString &alias, const QString &field, bool typed = false);
    // Refills the list from the alias (its rows may have changed) and shows `kind`.
    void show(const QString &kind);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void choose(const QString &kind);
    void refill();

    TestForm &form_;
    QString alias_;
    QString field_;
    bool filling_ = false;
};

// A box on one column of the limit row that the form's last recompute located in an open
// alias: it shows the row's text whole (also when wider than the column's entry format) and
// is disabled while no row matches. Leaving it with a changed text checks it against the
// column's rule (LimitField::rule, the same check as every limit box): a refused limit is
// not written, the user is told (naming the limit) and the box shows the stored one again,
// and nothing is recomputed. A limit let through is written into the shared row at once
// (unbuffered: every workstation reads it from its next recompute); with OnLeave::Recompute
// the form's recompute then runs, as after an input box, and the box takes the input boxes'
// focus colouring.
class LimitBox : public QLineEdit {
    Q_OBJECT
public:
    enum class OnLeave { Recompute, Nothing };
    LimitBox(TestForm &form, const QString &alias, const QString &column, OnLeave onLeave, QWidget *parent);
    // Shows the alias's current row (record -> box; writes nothing).
    void showRow();

    const QString &alias() const { return alias_; }
    const QString &column() const { return column_; }
    // What a typed limit must be: the column's rule (the partner bound names its column).
    const LimitRule &rule() const { return rule_; }
    // How the messages name the limit ("비표면적 하한", "강 열 감 량(%)").
    QString limitName() const;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void leave();

    TestForm &form_;
    QString alias_;
    QString column_;
    OnLeave onLeave_;
    LimitRule rule_;
    QString shown_;
    bool leaving_ = false;
};

}  // namespace vmz::documents
