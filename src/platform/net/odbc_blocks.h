#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

// Reading many rows from an ODBC connection in blocks: the statement's columns are bound to
// buffers and the driver fills a block of rows per call, where Qt's driver asks for each
// value of each row on its own (a year of batch records is millions of such calls).
namespace vmz::net {

// One block of fetched rows. Its values stay valid only during the call it is given to.
class OdbcRowBlock {
public:
    struct Buffers;
    explicit OdbcRowBlock(const Buffers &b) : b_(b) {}

    int rowCount() const;
    int columnCount() const;
    bool isNull(int row, int column) const;
    // The text of a text column as the server gives it (a NULL gives an empty text); a
    // number column's value as QString::number writes it.
    QString text(int row, int column) const;
    // A number column's value; for a text column its leading number, as text::leadingNumber
    // reads it ("12.5kg" gives 12.5). A NULL gives 0.
    double number(int row, int column) const;

private:
    const Buffers &b_;
};

// The ODBC connection handle (an SQLHDBC) of `db` when it is an open connection of Qt's ODBC
// driver; nullptr otherwise. Call it on the thread of the connection.
void *odbcHandle(const QSqlDatabase &db);

// Runs `sql` with the bound `params` (QString, QDate, int, qlonglong, double; an invalid
// QVariant binds NULL) forward-only on the ODBC connection handle `connection` (odbcHandle),
// and hands its rows to `onBlock` in blocks of up to `blockRows` rows, in the order the
// server sends them, until the rows end or `onBlock` returns false. Columns the server
// declares numeric are fetched as doubles, every other column as text of at most its
// declared size (up to 4000 characters; longer values are cut there): cast an unbounded text
// column to a sized type in `sql`. A driver that takes no blocks gives one row per block.
//
// Works on the driver's handle without Qt, so it may run on a thread other than the
// connection's while nothing else uses the connection. Returns false with `error` set (the
// driver's text, which may echo what the connection was given) when `connection` is null,
// or the driver refuses the statement or a fetch; blocks handed over before a failed fetch
// stay handed over.
bool readOdbcBlocks(void *connection, const QString &sql, const QVariantList &params, int blockRows,
                    const std::function<bool(const OdbcRowBlock &)> &onBlock, QString *error = nullptr);

}  // namespace vmz::net
