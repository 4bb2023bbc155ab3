#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The corporation's rows of the central mdesign over an open ODBC connection: the grid model
// of the central-server mix form and the replacement of this plant's rows by local mixes.
// Every statement is a fixed text with bound values; column names come only from the lists
// of central_mix.h. A row is written back by its own key as read — 법인코드, 공장코드, msx
// and code — so that no other corporation's or plant's row with the same series and code
// changes.
namespace vmz::mix {

struct CentralRow {
    QVariantList values;  // centralColumns() order
    bool chk = false;     // the tick of the panel transfer; never stored
    QVariant value(const QString &column) const;
    QVariantMap map() const;
};

// Reads the rows of `corporation` (every series, every plant) ordered by code. False on a
// failed read, `error` set.
bool readCentralRows(int handle, const QString &corporation, QList<CentralRow> *rows, QSqlError *error);

// The grid _grid1: column 0 the tick box (no caption), then centralGridFields() under
// centralGridCaptions(). A tick stays in the model; any other accepted cell is stored at once
// by the keyed UPDATE, and a failed UPDATE (or one that finds no row) keeps the old value
// and emits writeFailed.
class CentralGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CentralGridModel(int handle, QString corporation, QObject *parent = nullptr);

    // Reads the rows again (ticks cleared). False on a failed read, the rows kept.
    bool reload(QSqlError *error = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    const CentralRow &row(int row) const { return rows_.at(row); }
    QList<CentralRow> tickedRows() const;
    void setAllTicks(bool ticked);

    // "배합추가": a central row with msx `msx`, code 0 and this corporation and `plant`;
    // the rows are read again. Returns the new row's place, or -1 (`error` set).
    int addRow(const QString &msx, const QString &plant, QSqlError *error);
    // "배합삭제": deletes the central row of `row`'s key. False on failure (`error` set).
    bool deleteRow(int row, QSqlError *error);

signals:
    void writeFailed(const QSqlError &error);

private:
    bool update(int row, const QString &column, const QVariant &value, QSqlError *error);

    int handle_;
    QString corporation_;
    QList<CentralRow> rows_;
};

// "품질읽기": in one transaction deletes the rows of `corporation` and `plant` and inserts
// `rows` (each centralUploadValues' list). A failure rolls everything back, so the former
// rows stay; `error` then holds the failed statement's error. True when committed.
bool replaceCentralRows(int handle, const QString &corporation, const QString &plant,
                        const QList<QVariantList> &rows, QSqlError *error);

}  // namespace vmz::mix
