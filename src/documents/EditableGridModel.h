#pragma once

#include "documents/DocumentGridModel.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

namespace vmz::documents {

// A document grid whose cells are typed into: an accepted cell writes its field of that row
// into the table's buffer (pending until a commit of the table, painted as pending rows are).
// No new-row line: rows come and go only through the cursor. Every column centred.
// editedRow() tells the owner which row took a value.
//
// Optionally a delete-mark column: one more column after the fields, a check mark per row
// that the user toggles (Qt::CheckStateRole). A mark only marks: the owner deletes the marked
// rows (markedRows()) or reacts to the toggle (dataChanged on that column with the check-state
// role). Marks follow their record over re-reads and rebinds to the same cursor; binding another
// cursor drops them.
//
// A cell over a numeric field takes a number only, as wide as the field (digits before and
// after the point): letters, an exponent or a wider number are refused with a message naming
// the cell as the screen shows it (ui::cellName), told through the forms' prompter, and the
// cell keeps its value. A sign is taken unless its field is set to refuse one, and a share
// of a whole no more than 100 (setShareOfWhole). A grid with
// rules of its own beyond the picture says them in valueProblem, told the same way.
class EditableGridModel : public DocumentGridModel {
    Q_OBJECT
public:
    explicit EditableGridModel(QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows or hides the delete-mark column (a reset; marks are cleared).
    void setDeleteMarkColumn(bool on);
    bool hasDeleteMarkColumn() const { return markColumn_; }
    // Rows (places in the cursor's order) now marked, ascending. Reads every row's record
    // number: meant for the small tables such grids show.
    QList<int> markedRows() const;
    void clearMarks();

    // How a cell takes a number: digits before and after the point, and a minus or not.
    struct NumberEntry {
        int intDigits = 0;
        int decimals = 0;
        bool sign = true;
    };
    // Whether the cells of `field` take a minus (a mass, a count or a strength does not).
    void setSignAllowed(const QString &field, bool sign);
    // Whether the cells of `field` hold a share of a whole in per cent (a sand-aggregate
    // ratio, an aggregate's share): above 100 is refused (text::shareProblem).
    void setShareOfWhole(const QString &field, bool share);
    // The cells of the text field `field` hold a number taken as `entry` (a document number).
    void setNumberText(const QString &field, NumberEntry entry);
    // Why `typed` cannot go into `cell` ("" when it may): the refusal the grid tells. A cell
    // left as it shows passes. Public for a host that takes a cell's text itself.
    QString entryProblem(const QModelIndex &cell, const QString &typed) const;

signals:
    void editedRow(int row);

protected:
    // How `cell` takes a number; none for a cell that holds text. By default a numeric
    // field's width and decimals with its sign setting; a grid whose text fields hold
    // numbers, or whose rows differ, says so here.
    virtual std::optional<NumberEntry> numberEntry(const QModelIndex &cell) const;
    // A further refusal of a number the cell's picture takes (a share above 100, a bound past
    // its other bound), named by the cell's visible name `name`; "" when it may go in.
    virtual QString valueProblem(const QModelIndex &cell, double value, const QString &name) const;
    // The field under `cell`'s column; empty for none (the mark column).
    QString fieldOf(const QModelIndex &cell) const;

private:
    bool isMarkColumn(const QModelIndex &index) const;
    // The window the grid lies in, the parent of its messages.
    QWidget *window() const;

    QHash<QString, bool> signs_;  // field (lower case) -> a minus taken
    QHash<QString, NumberEntry> numberTexts_;  // field (lower case) -> its number
    QSet<QString> shares_;  // fields (lower case) holding a share of a whole

    bool markColumn_ = false;
    store::Cursor *markedCursor_ = nullptr;
    QSet<qint64> marks_;  // record numbers
};

}  // namespace vmz::documents
