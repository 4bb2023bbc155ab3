#pragma once

#include "documents/limit_tables.h"

#include <QComboBox>
#include <QString>

// The limit row and the kind list of the test forms over an open limit alias (limit_tables.h);
// a box on a column of the row is bound with BoxBinding::onLimitRow.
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

}  // namespace vmz::documents
