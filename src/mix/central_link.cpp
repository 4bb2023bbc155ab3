/*
 * Keeps one corporation's rows of the server table mdesign in an editable grid and writes changes
 * straight back over ODBC. reload() fills the model through readCentralRows(); a cell edit goes
 * through setData() to update(), and the new value enters memory after the server has taken it. A
 * row is identified by its first four columns with the values last read or written, so rows_ must
 * mirror the server. Ticks live in memory alone. replaceCentralRows() works apart from the model
 * and swaps a plant's rows in one transaction.
 */
#include "mix/central_link.h"

#include "documents/document_prompts.h"
#include "mix/central_mix.h"
#include "platform/net/odbc_link.h"
#include "platform/text/number_text.h"
#include "platform/ui/visible_name.h"
#include "shell/tables/start_tables.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QWidget>

#include <cmath>

namespace vmz::mix {

namespace {

constexpr int kKeyColumns = 4;  // 법인코드, 공장코드, msx, code: the first of centralColumns()

bool isTextColumn(const QString &column)
{
    static const QStringList texts{QStringLiteral("법인코드"), QStringLiteral("공장코드"), QStringLiteral("msx"),
                                   QStringLiteral("gmax"),     QStringLiteral("type"),     QStringLiteral("mname")};
    return texts.contains(column);
}

// Why `typed` cannot go into the number column `column`, the cell named `name` ("" when it may):
// W2 in its input format 9999, the strength as 99.9, the others as wide as the specified-mix
// table keeps them (the central rows are its rows); none of them takes a sign.
QString centralEntryProblem(const QString &column, const QString &typed, const QString &name)
{
    if (column == QLatin1String("water2"))
        return text::numberEntryProblem(typed, name, 4, 0, false);
    // A nominal strength as the strength bands of the rule tables take it.
    if (column == QLatin1String("hcgd"))
        return text::numberEntryProblem(typed, name, 2, 1, false);
    // The definition is looked up on the first call and kept. A column it lacks is held to nine
    // whole digits and no decimals below.
    static const store::TableDef mixes = [] {
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            if (spec.def.name.compare(QLatin1String("MDESIGN"), Qt::CaseInsensitive) == 0)
                return spec.def;
        return store::TableDef();
    }();
    const store::FieldDef *def = mixes.field(column);
    const int decimals = def ? def->decimals : 0;
    // The stored width counts the decimal point: width 6 with 2 decimals leaves 6 - 3 = 3 whole
    // digits.
    const int intDigits = def ? def->width - (decimals > 0 ? decimals + 1 : 0) : 9;
    return text::numberEntryProblem(typed, name, intDigits, decimals, false);
}

// The WHERE clause of a row's key as read: "col = ?" for a value, "col IS NULL" for a null
// (a null never equals a bound value). Appends the bound values to `params`.
QString keyCondition(const CentralRow &row, QVariantList *params)
{
    // Placeholders and parameters must stay in step. A row whose 공장코드 is null gives "법인코드 = ? AND
    // 공장코드 IS NULL AND msx = ? AND code = ?" and three bound values.
    QStringList terms;
    for (int i = 0; i < kKeyColumns; ++i) {
        const QString &column = centralColumns()[i];
        const QVariant &v = row.values[i];
        if (v.isNull()) {
            terms << column + QStringLiteral(" IS NULL");
        } else {
            terms << column + QStringLiteral(" = ?");
            *params << v;
        }
    }
    return terms.join(QStringLiteral(" AND "));
}

// Binds by position, so `params` must follow the order of the question marks in `sql`. `error` may
// be null and is left alone on success.
bool run(QSqlQuery &q, const QString &sql, const QVariantList &params, QSqlError *error)
{
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError();
        return false;
    }
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    return true;
}

QSqlError noRowError()
{
    return QSqlError(QStringLiteral("서버에 그 배합이 없습니다."), QString(), QSqlError::StatementError);
}

}  // namespace

QVariant CentralRow::value(const QString &column) const
{
    // `values` runs parallel to centralColumns(). An unknown column gives an invalid QVariant,
    // which tests as null.
    const qsizetype i = centralColumns().indexOf(column);
    return i < 0 ? QVariant() : values.value(i);
}

QVariantMap CentralRow::map() const
{
    QVariantMap m;
    for (qsizetype i = 0; i < centralColumns().size(); ++i)
        m.insert(centralColumns()[i], values.value(i));
    return m;
}

bool readCentralRows(int handle, const QString &corporation, QList<CentralRow> *rows, QSqlError *error)
{
    QSqlQuery q(net::odbcConnection(handle));
    q.setForwardOnly(true);
    // Selecting in centralColumns() order is what lets result value i be stored as column i.
    const QString sql = QStringLiteral("SELECT %1 FROM mdesign WHERE 법인코드 = ? ORDER BY code")
                            .arg(centralColumns().join(QStringLiteral(", ")));
    if (!run(q, sql, {corporation}, error))
        return false;
    // Rows are collected aside and handed over at the end, so a failed query leaves the caller's
    // list as it was.
    QList<CentralRow> read;
    while (q.next()) {
        CentralRow r;
        for (qsizetype i = 0; i < centralColumns().size(); ++i) {
            QVariant v = q.value(static_cast<int>(i));
            // Nulls stay null because keyCondition() must tell them from 0. Other number columns
            // become double, whatever numeric type the driver returns.
            if (!v.isNull() && !isTextColumn(centralColumns()[i]))
                v = v.toDouble();
            r.values << v;
        }
        read << r;
    }
    *rows = read;
    return true;
}

CentralGridModel::CentralGridModel(int handle, QString corporation, QObject *parent)
    : QAbstractTableModel(parent), handle_(handle), corporation_(std::move(corporation))
{
}

bool CentralGridModel::reload(QSqlError *error)
{
    // The read comes before the reset, so on failure the grid keeps its old rows. On success the
    // fresh rows replace them, and ticks set earlier are not carried over.
    QList<CentralRow> read;
    if (!readCentralRows(handle_, corporation_, &read, error))
        return false;
    beginResetModel();
    rows_ = read;
    endResetModel();
    return true;
}

int CentralGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CentralGridModel::columnCount(const QModelIndex &parent) const
{
    // Column 0 is the tick box, so grid column c shows centralGridFields()[c - 1]; data(),
    // headerData() and setData() rely on the same shift.
    return parent.isValid() ? 0 : 1 + static_cast<int>(centralGridFields().size());
}

QVariant CentralGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const CentralRow &r = rows_[index.row()];
    if (index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(r.chk ? Qt::Checked : Qt::Unchecked) : QVariant();
    const QString &field = centralGridFields()[index.column() - 1];
    const QVariant v = r.value(field);
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (v.isNull())
            return QString();
        return isTextColumn(field) ? v.toString() : text::plainNumber(v.toDouble());
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter);
    return {};
}

QVariant CentralGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == 0 ? QString() : centralGridCaptions().value(section - 1);
}

Qt::ItemFlags CentralGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? base | Qt::ItemIsUserCheckable : base | Qt::ItemIsEditable;
}

bool CentralGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rows_.size())
        return false;
    CentralRow &r = rows_[index.row()];
    if (index.column() == 0) {
        if (role != Qt::CheckStateRole)
            return false;
        r.chk = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    const QString &field = centralGridFields()[index.column() - 1];
    QVariant stored;
    if (isTextColumn(field)) {
        stored = value.toString();
    } else {
        const QString typed = value.toString().trimmed();
        // A refused cell is told as every grid tells one, and keeps its value.
        if (typed != data(index, Qt::EditRole).toString().trimmed()) {
            if (const QString problem = centralEntryProblem(field, typed, ui::cellName(*this, index)); !problem.isEmpty()) {
                // QObject::parent() is written in full because the table model's own parent(index)
                // hides it. A parent that is no widget leaves the message without a window or
                // title.
                auto *host = qobject_cast<QWidget *>(QObject::parent());
                QWidget *window = host ? host->window() : nullptr;
                documents::documentPrompter().inform(window, window ? window->windowTitle() : QString(), problem);
                return false;
            }
        }
        bool ok = true;
        const double n = typed.isEmpty() ? 0.0 : typed.toDouble(&ok);
        if (!ok || !std::isfinite(n))
            return false;
        stored = n;
    }
    if (stored == r.value(field))
        return true;
    QSqlError error;
    // The server is written before memory. If the edited field belongs to the key, the WHERE
    // clause still needs the old value from rows_, and the next edit needs the new one.
    if (!update(index.row(), field, stored, &error)) {
        emit writeFailed(error);
        return false;
    }
    r.values[centralColumns().indexOf(field)] = stored;
    emit dataChanged(index, index);
    return true;
}

bool CentralGridModel::update(int row, const QString &column, const QVariant &value, QSqlError *error)
{
    // The new value goes first because SET precedes WHERE; keyCondition() appends the key values
    // behind it.
    QVariantList params{value};
    const QString sql = QStringLiteral("UPDATE mdesign SET %1 = ? WHERE %2").arg(column, keyCondition(rows_[row], &params));
    QSqlQuery q(net::odbcConnection(handle_));
    if (!run(q, sql, params, error))
        return false;
    // No match means the row was deleted or its key changed on the server since it was read.
    // Reporting this as an error keeps the grid from showing a value that was not stored.
    if (q.numRowsAffected() == 0) {
        *error = noRowError();
        return false;
    }
    return true;
}

QList<CentralRow> CentralGridModel::tickedRows() const
{
    QList<CentralRow> ticked;
    for (const CentralRow &r : rows_) {
        if (r.chk)
            ticked << r;
    }
    return ticked;
}

void CentralGridModel::setAllTicks(bool ticked)
{
    for (CentralRow &r : rows_)
        r.chk = ticked;
    // One signal covers the whole tick column. An empty model has no valid index to name, so it
    // sends none.
    if (!rows_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

int CentralGridModel::addRow(const QString &msx, const QString &plant, QSqlError *error)
{
    QSqlQuery q(net::odbcConnection(handle_));
    if (!run(q, QStringLiteral("INSERT INTO mdesign (법인코드, 공장코드, msx, code) VALUES (?, ?, ?, 0)"),
             {corporation_, plant, msx}, error))
        return -1;
    // The re-read brings the new row in at its place in the code order and resets the model, so
    // row numbers held from before the call no longer apply.
    if (!reload(error))
        return -1;
    // The new row: code 0 of that series and plant, the last such row read.
    for (int i = static_cast<int>(rows_.size()) - 1; i >= 0; --i) {
        const CentralRow &r = rows_[i];
        if (r.value(QStringLiteral("code")).toDouble() == 0 && r.value(QStringLiteral("msx")).toString() == msx
            && r.value(QStringLiteral("공장코드")).toString() == plant)
            return i;
    }
    // If no row matches, the first row is returned so that the caller still has one to select; -1
    // means the list is empty.
    return rows_.isEmpty() ? -1 : 0;
}

bool CentralGridModel::deleteRow(int row, QSqlError *error)
{
    // A row number out of range returns false without setting `error`.
    if (row < 0 || row >= rows_.size())
        return false;
    QVariantList params;
    const QString sql = QStringLiteral("DELETE FROM mdesign WHERE %1").arg(keyCondition(rows_[row], &params));
    QSqlQuery q(net::odbcConnection(handle_));
    if (!run(q, sql, params, error))
        return false;
    // The row leaves the grid after the server has accepted the statement. Removing just this row,
    // instead of reloading, keeps the ticks on the others.
    beginRemoveRows({}, row, row);
    rows_.removeAt(row);
    endRemoveRows();
    return true;
}

bool replaceCentralRows(int handle, const QString &corporation, const QString &plant,
                        const QList<QVariantList> &rows, QSqlError *error)
{
    QSqlDatabase db = net::odbcConnection(handle);
    // The delete and the inserts succeed or fail together, so a failed upload leaves the plant's
    // old rows in place. An empty `rows` simply deletes them.
    if (!db.transaction()) {
        if (error)
            *error = db.lastError();
        return false;
    }
    // One placeholder per upload column, so each list in `rows` must hold its values in
    // centralUploadColumns() order and number.
    QStringList marks;
    for (qsizetype i = 0; i < centralUploadColumns().size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO mdesign (%1) VALUES (%2)")
                               .arg(centralUploadColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    bool ok = true;
    {
        // The query has its own block so that it is destroyed, and its statement released, before
        // the commit or rollback.
        QSqlQuery q(db);
        ok = run(q, QStringLiteral("DELETE FROM mdesign WHERE 법인코드 = ? AND 공장코드 = ?"), {corporation, plant}, error);
        for (qsizetype i = 0; ok && i < rows.size(); ++i)
            ok = run(q, insert, rows[i], error);
    }
    if (ok && db.commit())
        return true;
    // Reached with ok still true when the commit itself failed; otherwise run() has already stored
    // the error. It is read before rollback(), which could replace it.
    if (ok && error)
        *error = db.lastError();
    db.rollback();
    return false;
}

}  // namespace vmz::mix
