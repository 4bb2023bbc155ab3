#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>

namespace vmz::store {
class Cursor;
}

namespace vmz::documents {

// The rows of a table slot in its order, as a grid shows them: one column per field named.
// Cells are read on demand from the cursor (a grid reads only the rows it shows), so a
// table of any size opens at once: the cursor reads the rows asked for in windows around
// them, and the row count is counted once per re-read (without a filter from the table's
// row count less its deleted rows, a few milliseconds at a million rows). Rows with
// pending edits are painted pale yellow with the tooltip "저장 대기"; the highlighted
// record (grid highlight of 현레코드위치), when set, cyan. The text draws in the view's font.
// The model never writes.
class DocumentGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString header;
        QString field;
        bool blankZero = false;  // a number of 0 shows blank
    };

    explicit DocumentGridModel(QObject *parent = nullptr);

    // Rebinds the model (a reset): `cursor` may be nullptr for an empty grid.
    void bind(store::Cursor *cursor, const QList<Column> &columns);
    store::Cursor *cursor() const { return cursor_; }
    // After the cursor re-read its rows (rows added or deleted): a reset.
    void rowsReread();
    // After the values of one row changed.
    void rowChanged(int row);
    // 0 for none.
    void setHighlight(qint64 recno);
    qint64 highlight() const { return highlight_; }
    // The highlight's colour (cyan unless set).
    void setHighlightColour(const QColor &colour) { highlightColour_ = colour; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    const QList<Column> &columns() const { return columns_; }

private:
    store::Cursor *cursor_ = nullptr;
    QList<Column> columns_;
    qint64 highlight_ = 0;
    QColor highlightColour_{0, 255, 255};
};

}  // namespace vmz::documents
