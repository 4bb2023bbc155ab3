#include "documents/list_data.h"

#include "documents/document_life.h"
#include "platform/store/session.h"
#include "platform/text/compare_text.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vmz::documents {
namespace {

using Source = PastResultsColumn::Source;

}  // namespace

PastResultsRows pastResultsRows(store::Session &session, const QString &title, PastResultsTitles titles)
{
    PastResultsRows out;
    const PastResultsQuery *query = pastResultsQuery(title, titles);
    if (!query)
        return out;
    for (const PastResultsColumn &c : query->columns)
        out.columns << c.header;

    store::Database *db = nullptr;
    QString table;
    QString condition;
    QVariantList params;
    if (query->table.isEmpty()) {
        store::Cursor &selected = session.current();
        db = &selected.database();
        table = selected.tableName();
    } else {
        db = session.database(u"ZNQC_KDBF");
        table = query->table;
        if (!db || !db->hasTable(table))
            return out;
        store::Cursor &work = session.slot(kWorkSlot);
        condition = QStringLiteral(" AND tdate IS ?");
        params << (work.hasField(u"tdate") ? work.value(u"tdate") : QVariant());
    }
    out.table = table;
    const store::TableDef def = db->definition(table);
    QStringList select;
    for (const PastResultsColumn &c : query->columns) {
        if (c.source == Source::Zero || !def.field(c.field))
            select << QStringLiteral("NULL");
        else
            select << store::quoted(c.field);
    }
    select << QStringLiteral("_recno");
    auto st = db->backend().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _deleted = 0%3 ORDER BY _recno")
                                        .arg(select.join(u','), store::quoted(table), condition));
    st->bindAll(params);
    while (st->step()) {
        QVariantList row;
        for (int i = 0; i < query->columns.size(); ++i) {
            const PastResultsColumn &c = query->columns[i];
            switch (c.source) {
            case Source::Zero:
                row << 0;
                break;
            case Source::Customer:
                row << customerColumnText(text::textOf(st->column(i)));
                break;
            case Source::CustomerBytes:
                row << customerSourceText(text::textOf(st->column(i)));
                break;
            case Source::Field: {
                const store::FieldDef *f = def.field(c.field);
                QVariant v = st->column(i);
                if (f && f->type == store::FieldType::Date)
                    v = v.isValid() ? QVariant(QDate::fromString(v.toString(), Qt::ISODate)) : QVariant(QDate());
                row << v;
                break;
            }
            }
        }
        out.rows << row;
        out.recnos << st->column(int(query->columns.size())).toLongLong();
    }
    return out;
}

QVariant ListedRow::value(const QString &column) const
{
    const int at = int(columns.indexOf(column));
    return at >= 0 && at < values.size() ? values[at] : QVariant();
}

namespace {

// Esc cancels only when asked; any other way of closing takes the row stood on.
class PickWindow : public QDialog {
public:
    PickWindow(PickCancel cancel, QWidget *parent) : QDialog(parent), cancel_(cancel) {}
    bool cancelled() const { return cancelled_; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && cancel_ == PickCancel::OnEscape)
            cancelled_ = true;
        if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            done(cancelled_ ? Rejected : Accepted);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    PickCancel cancel_;
    bool cancelled_ = false;
};

}  // namespace

std::optional<int> pickListedRow(const QString &title, const PastResultsRows &rows, QWidget *parent, PickCancel cancel)
{
    PickWindow popup(cancel, parent);
    popup.setObjectName(QStringLiteral("list_data"));
    popup.setWindowTitle(title);
    popup.resize(600, 400);
    QStandardItemModel model(int(rows.rows.size()), int(rows.columns.size()));
    model.setHorizontalHeaderLabels(rows.columns);
    for (int r = 0; r < rows.rows.size(); ++r)
        for (int c = 0; c < rows.columns.size() && c < rows.rows[r].size(); ++c) {
            const QVariant &v = rows.rows[r][c];
            auto *item = new QStandardItem;
            item->setData(v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(QStringLiteral("yyyy.MM.dd"))) : v,
                          Qt::DisplayRole);
            item->setEditable(false);
            model.setItem(r, c, item);
        }
    auto *grid = new QTableView(&popup);
    grid->setObjectName(QStringLiteral("결과"));
    grid->setModel(&model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    if (model.rowCount() > 0)
        grid->setCurrentIndex(model.index(0, 0));
    QObject::connect(grid, &QTableView::doubleClicked, &popup, &QDialog::accept);
    auto *layout = new QVBoxLayout(&popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    popup.exec();
    if (rows.rows.isEmpty() || popup.cancelled())
        return std::nullopt;
    return grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
}

std::optional<ListedRow> list_data(store::Session &session, const QString &title, QWidget *parent)
{
    const int remembered = session.selected();
    const PastResultsRows rows = pastResultsRows(session, title);
    const std::optional<int> at = pickListedRow(title, rows, parent);

    session.select(remembered);
    store::Cursor &table = session.current();
    if (!at) {
        table.locate(QStringLiteral("0"));
        return std::nullopt;
    }
    ListedRow chosen{rows.columns, rows.rows[*at], rows.recnos.value(*at)};
    const PastResultsQuery *query = pastResultsQuery(title);
    const bool sameTable = query->table.isEmpty()
                           || (text::sameName(table.tableName(), rows.table)
                               && &table.database() == session.database(u"ZNQC_KDBF"));
    if (sameTable && table.go(chosen.recno))
        return chosen;
    const QString number = text::trimBoth(text::textOf(chosen.values.value(0)));
    table.locate(QStringLiteral("vmz_prefix(docuno, ?) = 1"), {number});
    return chosen;
}

}  // namespace vmz::documents
