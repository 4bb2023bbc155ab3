#include "weighing/ResultGrid.h"

#include "documents/document_life.h"
#include "platform/text/number_text.h"
#include "shell/form_switch.h"
#include "shell/scratch_tables.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace vmz::weighing {
namespace {

// The grid's rows are headed by their labels (계량, 오차 ...), its text cells hold numbers:
// the errors take a sign, the set and weighed quantities do not; the verdicts are words.
class ResultGridModel : public documents::EditableGridModel {
public:
    using EditableGridModel::EditableGridModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return label(section);
        return EditableGridModel::headerData(section, orientation, role);
    }
    // The cells are centred: the blanks a host's text is right-aligned with ("  99999") would
    // only widen it past its column.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The cells draw in the grid's own font, not bold: the bold face under full hinting
        // puts the decimal point below the digits, where "2.50" reads as "2,50".
        if (role == Qt::FontRole)
            return {};
        const QVariant value = EditableGridModel::data(index, role);
        if (role == Qt::DisplayRole && value.typeId() == QMetaType::QString)
            return value.toString().trimmed();
        return value;
    }

protected:
    std::optional<NumberEntry> numberEntry(const QModelIndex &cell) const override
    {
        const QString row = label(cell.row());
        if (cell.column() == 0 || row.startsWith(QStringLiteral("판정")) || row.startsWith(QStringLiteral("보정")))
            return std::nullopt;
        const bool sign = row.startsWith(QStringLiteral("오차")) || row.startsWith(QLatin1String("ER"));
        // The admixture columns (A1 ...) hold the admixtures' picture 99.99: a typed number is
        // checked against it as people write it ("2.5", ".5"), not through digit slots.
        if (cell.column() + 1 >= 17)
            return NumberEntry{2, 2, sign};
        // A weighed cell holds what its item's weighed text shows (G1 four places, C1 five): a
        // wider number would come back as asterisks, read as 0. A text with a decimal holds a
        // whole number up to its full width, the decimal dropped (W1 1598 in "999.9").
        if (const WeighingItem *item = weighedItem(cell))
            return NumberEntry{item->weighedDecimals == 0 ? item->weighedWidth : item->weighedWidth - 1,
                               item->weighedDecimals, false};
        return NumberEntry{5, 2, sign};  // the widest figure of an 8-character cell
    }
    // A whole part that leaves the text no room for the typed decimal would be shown rounded
    // (1598.5 as 1599 in W1's five places).
    QString valueProblem(const QModelIndex &cell, double value, const QString &name) const override
    {
        const WeighingItem *item = weighedItem(cell);
        if (!item || item->weighedDecimals == 0 ||
            text::leadingNumber(text::fixedNumber(value, item->weighedWidth, item->weighedDecimals)) == value)
            return {};
        const int whole = item->weighedWidth - item->weighedDecimals - 1;
        return QStringLiteral("%1: %2 은(는) 입력할 수 있는 자리수(%3.%4)를 넘습니다. %5 이상은 소수 없이 입력하십시오.")
            .arg(name, text::plainNumber(value), QString(whole, u'9'), QString(item->weighedDecimals, u'9'),
                 QStringLiteral("1") + QString(whole, u'0'));
    }

private:
    QString label(int row) const { return index(row, 0).data().toString().trimmed(); }
    // The item whose weighed field a "계량" cell writes (the admixture columns aside).
    const WeighingItem *weighedItem(const QModelIndex &cell) const
    {
        const int item = itemOfGridColumn(cell.column() + 1);
        if (cell.column() == 0 || item == 0 || cell.column() + 1 >= 17 ||
            !label(cell.row()).startsWith(QStringLiteral("계량")))
            return nullptr;
        return &weighingItem(item);
    }
};

// The cell control of every column: a txtColumn that knows its row's label.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // The labels address the rows: they are the installation's, not typed.
        if (index.column() == 0)
            return nullptr;
        const QAbstractItemModel *model = index.model();
        const int row = index.row();
        auto *cell = new shell::txtColumn(index.column() + 1, [model, row] {
            return model->index(row, 0).data().toString().trimmed();
        }, parent);
        // No input mask: digit slots would leave "2.50" unfinished under 99.99 and make "1000"
        // into 10.00; the model holds the typed text against the column's picture instead.
        cell->setAlignment(Qt::AlignCenter);
        return cell;
    }
    // Enter ends the cell as leaving it does: a weighed cell goes to the document (Valid),
    // any other into the grid table only.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *cell = static_cast<shell::txtColumn *>(editor);
        if (model->index(index.row(), 0).data().toString().contains(QStringLiteral("계량"))) {
            if (cell->isModified()) {
                cell->setModified(false);
                cell->valid();
                // The cell closes on what the recompute shows (a refused text is not left for
                // the close to hand over again).
                cell->setText(index.data(Qt::EditRole).toString());
            }
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

}  // namespace

store::TableDef resultTableDef()
{
    QList<store::FieldDef> f{store::FieldDef::character("항목", 10)};
    for (const QString &h : gridHeaders().mid(1))
        f << store::FieldDef::character(h, 8);
    f << store::FieldDef::character("비고", 10);
    return store::TableDef(kResultTable, f);
}

QList<std::pair<QString, QString>> resultSeedRows()
{
    const QString dong = QStringLiteral("dong");
    return {{QStringLiteral("설정"), dong}, {QStringLiteral("계량"), dong}, {QStringLiteral("오차"), dong},
            {QStringLiteral("ER(%)"), dong}, {QStringLiteral("판정"), dong}, {QStringLiteral("보정"), QString()},
            {QStringLiteral("상한"), dong},  {QStringLiteral("하한"), dong}};
}

store::Cursor &openResultTable(store::Session &session, const QString &programFolder, int slot, bool dongOnly)
{
    // The results shown are this running copy's: a second copy keeps its own table.
    const QString folder = shell::scratchFolder(QStringLiteral("kdbf"), programFolder);
    QDir().mkpath(folder);
    store::Database &db = session.openDatabase(folder, kResultTable, store::OpenMode::CreateIfMissing);
    const bool made = !db.hasTable(kResultTable);
    db.ensureTable(resultTableDef());
    if (made) {
        store::Cursor fill(session.databasePtr(kResultTable), kResultTable, {}, store::Buffering::Table);
        for (const auto &[label, tag] : resultSeedRows()) {
            fill.append();
            fill.setValue(u"항목", label);
            fill.setValue(u"비고", tag);
        }
        if (!fill.commit().ok())
            throw store::StoreError(QStringLiteral("%1: lock refused").arg(kResultTable));
    }
    const int selected = session.selected();
    store::Cursor &c = session.open(slot, db, kResultTable, kResultAlias, store::Buffering::Table);
    if (dongOnly)
        c.setFilter(QStringLiteral("ltrim(\"비고\") LIKE 'dong%'"));
    c.first();
    session.select(selected);
    return c;
}

void calculate(store::Cursor &grid, int position, int item, const ItemTexts &texts, const Tolerances &limits,
               GridHost host)
{
    const QString field = gridHeaders().at(position - 1);
    const size_t i = size_t(item - 1);
    // A blank band shows blank, never "0.0".
    const bool given = toleranceGiven(limits, i);
    const QString upper = given ? text::fixedNumber(limits.upper[i], 5, 1) : QString();
    const QString lower = given ? text::fixedNumber(limits.lower[i], 5, 1) : QString();
    const qint64 keep = grid.recno();
    for (bool on = grid.first(); on; on = grid.next()) {
        const QString label = grid.text(u"항목").trimmed();
        const auto put = [&](const QString &value) { documents::setIfChanged(grid, field, value); };
        if (label.startsWith(QStringLiteral("설정")))
            put(texts.su);
        else if (label.startsWith(QLatin1String("ER(%)")))
            put(texts.er);
        else if (label.startsWith(QStringLiteral("오차")))
            put(texts.oc);
        else if (label.startsWith(QStringLiteral("계량")))
            put(texts.ge);
        else if (label.startsWith(QStringLiteral("판정")))
            put(texts.pa);
        else if (label.startsWith(QStringLiteral("보정")) && host == GridHost::Wcon)
            put(texts.pa.trimmed().isEmpty() ? QString() : QStringLiteral("양호"));  // only for a judged item
        else if (label.startsWith(QStringLiteral("상한")))
            put(upper);
        else if (label.startsWith(QStringLiteral("하한")))
            put(lower);
    }
    if (keep)
        grid.go(keep);
}

void calcusuoc(store::Cursor &grid, int item, const ItemTexts &texts, const Tolerances &limits, GridHost host)
{
    for (int position : gridColumnsOf(item))
        calculate(grid, position, item, texts, limits, host);
}

void fillResultGrid(store::Cursor &grid, const std::array<ItemTexts, kItemCount> &texts, const Tolerances &limits,
                    GridHost host)
{
    for (int item = 1; item <= kItemCount; ++item)
        calcusuoc(grid, item, texts[size_t(item - 1)], limits, host);
    documents::saveTable(grid);
}

void clearResultGrid(store::Cursor &grid)
{
    const QStringList fields = gridHeaders().mid(1);
    const qint64 keep = grid.recno();
    for (bool on = grid.first(); on; on = grid.next())
        for (const QString &field : fields)
            documents::setIfChanged(grid, field, QString());
    if (keep)
        grid.go(keep);
    documents::saveTable(grid);
}

WeighedEdit donggridvalid(const QString &text, int column, const QStringList &weighedFields)
{
    const int item = itemOfGridColumn(column);
    if (column < 2 || item == 0 || item > weighedFields.size())
        return {};
    return {weighedFields.at(item - 1), text::leadingNumber(text)};
}

ResultGrid::ResultGrid(GridHost host, QWidget *parent) : QTableView(parent), host_(host)
{
    setObjectName(QStringLiteral("_grid1"));
    model_ = new ResultGridModel(this);
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    verticalHeader()->hide();
    setAlternatingRowColors(true);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    // The hosts give the grid 22 pixels a row and 28 for the header and the frame: rows of the
    // style's own height (taller) left the last rows behind a scroll bar.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kHeaderHeight - 2 * frameWidth());
}

void ResultGrid::bind(store::Cursor *grid)
{
    const int shown = host_ == GridHost::Wcon ? kGridColumns : kGridColumns - 1;
    QList<documents::DocumentGridModel::Column> columns;
    for (const QString &h : gridHeaders().mid(0, shown))
        columns << documents::DocumentGridModel::Column{h.toUpper(), h};
    model_->bind(grid, columns);
    // Every column as wide as the widest text its rows can hold, so no figure is cut.
    for (int c = 0; c < shown; ++c)
        setColumnWidth(c, std::max(c == 0 ? 40 : 0, cellWidthFor(widestText(c))));
    resize(columnsWidth() + verticalScrollBar()->sizeHint().width(), height());
}

int ResultGrid::cellWidthFor(const QString &text) const
{
    // The item view draws a cell's text inside a margin on each side (the focus frame's and
    // one pixel), and the grid line takes the cell's last pixel.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return fontMetrics().horizontalAdvance(text) + 2 * margin + (showGrid() ? 1 : 0);
}

QString ResultGrid::widestText(int column) const
{
    const QString h = gridHeaders().value(column);
    if (column == 0)
        return QStringLiteral("ER(%)");
    QStringList texts;
    if (host_ == GridHost::Wcon) {
        // The log's figures: masses to five places (a load's target and weighed mass in
        // kilograms, the error amounts five wide with their sign), the admixtures (AD7 under
        // W) the same width with their two decimals.
        texts << kItemPassed << kItemFailed << QStringLiteral("양호") << QStringLiteral("99999")
              << QStringLiteral("-9999");
    } else {
        // dong's figures by item (a batch of up to 9.99 m³, a sign on the errors): whole
        // kilograms of aggregates, C1 to five places, the other binders and the waters to one
        // decimal, the admixtures to two.
        texts << kDongPassed << kDongFailed.trimmed();
        if (h.startsWith(u'G') || h.startsWith(u'S'))
            texts << QStringLiteral("-9999");
        else if (h == u"C1")
            texts << QStringLiteral("-99999");
        else if (h.startsWith(u'A'))
            texts << QStringLiteral("-99.99");
        else
            texts << QStringLiteral("-9999.9");
    }
    const QFontMetrics metrics = fontMetrics();
    return *std::max_element(texts.cbegin(), texts.cend(), [&](const QString &a, const QString &b) {
        return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    });
}

int ResultGrid::columnsWidth() const
{
    int width = 2 * frameWidth();
    for (int c = 0; c < model_->columnCount(); ++c)
        width += columnWidth(c);
    return width;
}

void ResultGrid::refresh()
{
    // Values only: a cell being typed in keeps its editor.
    for (int r = 0; r < model_->rowCount(); ++r)
        model_->rowChanged(r);
}

}  // namespace vmz::weighing
