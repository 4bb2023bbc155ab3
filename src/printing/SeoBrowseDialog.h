#pragma once

#include <QAbstractTableModel>
#include <QDialog>

namespace vmz::store {
class Cursor;
}

class QTableView;

namespace vmz::printing {

// Every field of every visible row of an open cursor, editable: an edit goes into the
// cursor's buffer (or straight into the table when the cursor is not buffered). Rows in the
// cursor's order, columns in field order.
class CursorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CursorTableModel(store::Cursor &cursor, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    store::Cursor &cursor_;
    QStringList fields_;
};

// The browse window that the marker file brows.txt opens on the print-settings table: the
// whole table (object name "seoGrid"), positioned on the cursor's current row, edits into
// the same buffer. Modal; the cursor is put back on the row it stood on when it closes.
class SeoBrowseDialog : public QDialog {
    Q_OBJECT
public:
    SeoBrowseDialog(store::Cursor &cursor, QWidget *parent);

    QTableView *grid() const { return grid_; }

    // Shows the window over `cursor` and returns when the user closes it.
    static void browse(store::Cursor &cursor, QWidget *parent);

private:
    QTableView *grid_ = nullptr;
};

}  // namespace vmz::printing
