#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QTableWidget;

namespace vmz::store {
class Cursor;
}

namespace vmz::documents {

// The modal browse window over an open table: chosen columns with their widths (in
// characters) and headings, the rows in the cursor's order, the pointer on the cursor's
// current row. The row under the pointer when the window closes (by any way) is the choice:
// the cursor is left on it.
class RecordBrowser : public QDialog {
    Q_OBJECT
public:
    struct Column {
        QString field;
        int width = 10;  // characters
        QString heading;
    };
    RecordBrowser(store::Cursor &cursor, const QList<Column> &columns, const QString &title,
                  QWidget *parent = nullptr);

    // Shows the window modally; afterwards the cursor stands on the chosen row. Returns
    // false when the table has no rows.
    bool browse();
    QTableWidget *table() const { return table_; }

private:
    store::Cursor &cursor_;
    QTableWidget *table_ = nullptr;
    QList<qint64> recnos_;
};

}  // namespace vmz::documents
