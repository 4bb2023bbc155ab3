#include "documents/list_data.h"

#include "documents/document_life.h"
#include "platform/store/session.h"
#include "platform/text/compare_text.h"

#include <QDialog>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vmz::documents {
namespace {

using Source = PastResultsColumn::Source;

}  // namespace

PastResultsRows pastResultsRows(store::Session &session, const QString &title)
{
    PastResultsRows out;
    const PastResultsQuery *query = pastResultsQuery(title);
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
    const store::TableDef def = db->definition(table);
    QStringList select;
    for (const PastResultsColumn &c : query->columns) {
        if (c.source == Source::Zero || !def.field(c.field))
            select << QStringLiteral("NULL");
        else
            select << store::quoted(c.field);
    }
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
    }
    return out;
}

void list_data(store::Session &session, const QString &title, QWidget *parent)
{
    const int remembered = session.selected();
    const PastResultsRows rows = pastResultsRows(session, title);

    QDialog popup(parent);
    popup.setObjectName(QStringLiteral("list_data"));
    popup.setWindowTitle(title);
    popup.resize(600, 400);
    QStandardItemModel model(int(rows.rows.size()), int(rows.columns.size()));
    model.setHorizontalHeaderLabels(rows.columns);
    for (int r = 0; r < rows.rows.size(); ++r)
        for (int c = 0; c < rows.columns.size(); ++c) {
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
    grid->verticalHeader()->hide();
    if (model.rowCount() > 0)
        grid->setCurrentIndex(model.index(0, 0));
    auto *layout = new QVBoxLayout(&popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    popup.exec();

    session.select(remembered);
    store::Cursor &table = session.current();
    if (rows.rows.isEmpty()) {
        table.locate(QStringLiteral("0"));
        return;
    }
    const int at = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    const QString number = text::trimBoth(text::textOf(rows.rows[at][0]));
    table.locate(QStringLiteral("vmz_prefix(docuno, ?) = 1"), {number});
}

}  // namespace vmz::documents
