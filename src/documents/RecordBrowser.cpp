/*
 * Copies the rows of an open cursor into a read-only table and, after a modal run, moves the
 * cursor to the record under the table's pointer. The constructor takes the copy once; browse()
 * then uses the record numbers kept beside it to turn a table row back into a record.
 */
#include "documents/RecordBrowser.h"

#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"

#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vmz::documents {

RecordBrowser::RecordBrowser(store::Cursor &cursor, const QList<Column> &columns, const QString &title,
                             QWidget *parent)
    : QDialog(parent), cursor_(cursor)
{
    setObjectName(QStringLiteral("browse"));
    setWindowTitle(title);
    setModal(true);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("browseTable"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setColumnCount(int(columns.size()));
    const QFontMetrics metrics(font());
    int width = 40;
    for (int c = 0; c < columns.size(); ++c) {
        table_->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[c].heading));
        // With a "0" 7 pixels wide, a column of 10 characters gets 7 * 10 + 12 = 82 pixels.
        const int w = metrics.horizontalAdvance(QLatin1Char('0')) * columns[c].width + 12;
        table_->setColumnWidth(c, w);
        width += w;
    }
    const int count = cursor_.count();
    table_->setRowCount(count);
    for (int pos = 0; pos < count; ++pos) {
        const qint64 recno = cursor_.recnoAt(pos);
        // Entry pos belongs to table row pos; sorting or removing table rows alone would make
        // browse() land on the wrong record.
        recnos_ << recno;
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = cursor_.valueOf(recno, columns[c].field);
            const QString shown = v.typeId() == QMetaType::QDate ? text::dateText(v.toDate()) : text::trimRight(v.toString());
            table_->setItem(pos, c, new QTableWidgetItem(shown));
        }
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    resize(std::min(width, 900), 420);
    // A double-click or Enter on a row closes the window on it.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
}

bool RecordBrowser::browse()
{
    if (recnos_.isEmpty())
        return false;
    // indexOf gives -1 when the cursor's record is not listed, and the pointer then starts on the
    // first row.
    const int at = std::max(0, int(recnos_.indexOf(cursor_.recno())));
    table_->setCurrentCell(at, 0);
    exec();
    const int row = table_->currentRow();
    // The result of exec() is not asked for, so Escape moves the cursor as well; with no current
    // row the starting row counts.
    cursor_.go(recnos_.value(row < 0 ? at : row));
    return true;
}

}  // namespace vmz::documents
