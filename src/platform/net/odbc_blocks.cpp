/*
 * Runs one prepared statement on a raw ODBC handle and delivers its rows in blocks. readOdbcBlocks
 * prepares, binds the parameters, executes, settles the block size, binds one buffer per result
 * column and then fetches in a loop. Each fetch overwrites those buffers, and the same
 * OdbcRowBlock, which only refers to them, goes to the callback each time. The driver keeps raw
 * pointers to parameters, buffers and the row count, so none of these may move between binding and
 * last use.
 */
#include "platform/net/odbc_blocks.h"

#include "platform/text/number_text.h"

#include <QDate>
#include <QSqlDriver>

#include <sql.h>
#include <sqlext.h>

#include <vector>

namespace vmz::net {

namespace {

constexpr SQLULEN kLongestText = 4000;

bool isNumberType(SQLSMALLINT type)
{
    switch (type) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    case SQL_BIT:
        return true;
    default:
        return false;
    }
}

QString fromWide(const SQLWCHAR *text, qsizetype units)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), units);
}

// Joins up to five diagnostic records and ends earlier when the driver has no more. The handle
// must be the one the failed call used, because ODBC keeps the records per handle.
QString diagnostics(SQLSMALLINT kind, SQLHANDLE handle)
{
    QStringList parts;
    SQLWCHAR state[6], message[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1; i <= 5; ++i) {
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(kind, handle, i, state, &native, message, SQLSMALLINT(std::size(message)),
                                         &length)))
            break;
        // For a message that did not fit, the driver reports the full length, so the count is
        // capped at the 1023 units the buffer can hold before its terminating 0.
        parts << fromWide(message, qMin<qsizetype>(length, qsizetype(std::size(message)) - 1));
    }
    return parts.isEmpty() ? QStringLiteral("ODBC call failed") : parts.join(u' ');
}

// A statement handle of its own, freed on every way out.
struct StatementHandle {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~StatementHandle()
    {
        if (h != SQL_NULL_HSTMT) {
            SQLFreeStmt(h, SQL_CLOSE);
            SQLFreeHandle(SQL_HANDLE_STMT, h);
        }
    }
};

// A bound parameter's value; kept until the statement has run.
struct Parameter {
    std::u16string text;
    DATE_STRUCT date{};
    SQLINTEGER integer = 0;
    SQLBIGINT big = 0;
    double real = 0;
    SQLLEN indicator = 0;
};

// Binds by address: the driver reads p only when SQLExecute runs, so p must stay where it is until
// then. The QVariant's type picks the SQL type, and whatever has no case of its own, an invalid
// QVariant included, goes as text.
bool bindParameter(SQLHSTMT st, SQLUSMALLINT index, const QVariant &v, Parameter &p)
{
    SQLRETURN r;
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        p.date = {SQLSMALLINT(d.year()), SQLUSMALLINT(d.month()), SQLUSMALLINT(d.day())};
        // An invalid QDate is sent as NULL.
        p.indicator = d.isValid() ? SQLLEN(sizeof p.date) : SQL_NULL_DATA;
        r = SQLBindParameter(st, index, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &p.date, 0,
                             &p.indicator);
        break;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        p.integer = v.toInt();
        r = SQLBindParameter(st, index, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &p.integer, 0, nullptr);
        break;
    case QMetaType::LongLong:
        p.big = v.toLongLong();
        r = SQLBindParameter(st, index, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &p.big, 0, nullptr);
        break;
    case QMetaType::Double:
        p.real = v.toDouble();
        r = SQLBindParameter(st, index, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &p.real, 0, nullptr);
        break;
    default: {
        p.text = v.toString().toStdU16String();
        const auto bytes = SQLLEN(p.text.size() * sizeof(SQLWCHAR));
        p.indicator = v.isNull() ? SQL_NULL_DATA : bytes;
        // The declared size is at least 1 even for an empty text, whose indicator still says 0
        // bytes.
        r = SQLBindParameter(st, index, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, qMax<SQLULEN>(1, p.text.size()), 0,
                             p.text.data(), bytes, &p.indicator);
        break;
    }
    }
    return SQL_SUCCEEDED(r);
}

}  // namespace

// Storage is by column: cell r of a text column starts at r * (chars + 1), so with 10 characters
// row 2 begins at unit 22. The indicators hold, per row, the byte length or SQL_NULL_DATA.
struct OdbcRowBlock::Buffers {
    struct Column {
        bool number = false;
        SQLULEN chars = 0;  // text: characters per cell, without the terminating 0
        std::vector<double> numbers;
        std::vector<SQLWCHAR> texts;
        std::vector<SQLLEN> indicators;
    };
    std::vector<Column> columns;
    SQLULEN fetched = 0;
};

int OdbcRowBlock::rowCount() const
{
    return int(b_.fetched);
}

int OdbcRowBlock::columnCount() const
{
    return int(b_.columns.size());
}

bool OdbcRowBlock::isNull(int row, int column) const
{
    return b_.columns[std::size_t(column)].indicators[std::size_t(row)] == SQL_NULL_DATA;
}

QString OdbcRowBlock::text(int row, int column) const
{
    const Buffers::Column &c = b_.columns[std::size_t(column)];
    // Lengths are in bytes: with chars at 10, a length of 8 gives 4 units, while 24 would be 12
    // and is held to 10.
    const SQLLEN n = c.indicators[std::size_t(row)];
    if (n == SQL_NULL_DATA)
        return {};
    // QString::number keeps six significant digits: 1234567 comes out as "1.23457e+06". Use
    // number() where the full value matters.
    if (c.number)
        return QString::number(c.numbers[std::size_t(row)]);
    // A cut value reports its whole length (or none): what the buffer holds is read.
    const qsizetype units = n == SQL_NO_TOTAL || SQLULEN(n) / sizeof(SQLWCHAR) > c.chars
                                ? qsizetype(c.chars)
                                : qsizetype(n / SQLLEN(sizeof(SQLWCHAR)));
    return fromWide(c.texts.data() + std::size_t(row) * (c.chars + 1), units);
}

double OdbcRowBlock::number(int row, int column) const
{
    const Buffers::Column &c = b_.columns[std::size_t(column)];
    if (c.indicators[std::size_t(row)] == SQL_NULL_DATA)
        return 0;
    if (c.number)
        return c.numbers[std::size_t(row)];
    return text::leadingNumber(text(row, column));
}

void *odbcHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    // Qt's ODBC driver gives its connection handle as a void* (SQLHANDLE).
    if (!handle.isValid() || db.driverName() != u"QODBC"
        || (handle.typeId() != QMetaType::VoidStar && qstrcmp(handle.typeName(), "SQLHANDLE") != 0))
        return nullptr;
    return *static_cast<void *const *>(handle.constData());
}

bool readOdbcBlocks(void *connection, const QString &sql, const QVariantList &params, int blockRows,
                    const std::function<bool(const OdbcRowBlock &)> &onBlock, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const auto hdbc = static_cast<SQLHDBC>(connection);
    if (hdbc == SQL_NULL_HDBC)
        return fail(QStringLiteral("no open ODBC connection"));

    StatementHandle st;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &st.h)))
        return fail(diagnostics(SQL_HANDLE_DBC, hdbc));
    const auto statementFailed = [&] { return fail(diagnostics(SQL_HANDLE_STMT, st.h)); };
    SQLSetStmtAttr(st.h, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), SQL_IS_UINTEGER);
    std::u16string text = sql.toStdU16String();
    if (!SQL_SUCCEEDED(SQLPrepareW(st.h, reinterpret_cast<SQLWCHAR *>(text.data()), SQLINTEGER(text.size()))))
        return statementFailed();
    // Sized once before the loop: growing the vector would move parameters the driver already
    // points to.
    std::vector<Parameter> bound(std::size_t(params.size()));
    for (qsizetype i = 0; i < params.size(); ++i) {
        if (!bindParameter(st.h, SQLUSMALLINT(i + 1), params[i], bound[std::size_t(i)]))
            return statementFailed();
    }
    const SQLRETURN ran = SQLExecute(st.h);
    // SQL_NO_DATA is what an UPDATE or DELETE that touched no row returns, which counts as success
    // here.
    if (!SQL_SUCCEEDED(ran) && ran != SQL_NO_DATA)
        return statementFailed();

    SQLSMALLINT columnCount = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(st.h, &columnCount)))
        return statementFailed();
    // A statement without a result set ends here, and onBlock is not called.
    if (columnCount <= 0)
        return true;

    // The block's size as the driver takes it (a driver may lower it, or refuse blocks).
    OdbcRowBlock::Buffers b;
    SQLULEN rows = SQLULEN(qMax(1, blockRows));
    const bool counted = SQL_SUCCEEDED(SQLSetStmtAttr(st.h, SQL_ATTR_ROWS_FETCHED_PTR, &b.fetched, 0));
    if (!counted
        || !SQL_SUCCEEDED(SQLSetStmtAttr(st.h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows), SQL_IS_UINTEGER))
        || !SQL_SUCCEEDED(SQLGetStmtAttr(st.h, SQL_ATTR_ROW_ARRAY_SIZE, &rows, SQL_IS_UINTEGER, nullptr)) || rows < 1) {
        // One row per fetch is the fallback, and rows must say the same, as the buffers below are
        // sized from it.
        SQLSetStmtAttr(st.h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), SQL_IS_UINTEGER);
        rows = 1;
    }

    b.columns.resize(std::size_t(columnCount));
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columnCount); ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(st.h, c, name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size,
                                           &decimals, &nullable)))
            return statementFailed();
        OdbcRowBlock::Buffers::Column &col = b.columns[c - 1];
        col.indicators.assign(rows, 0);
        col.number = isNumberType(type);
        SQLRETURN r;
        if (col.number) {
            col.numbers.assign(rows, 0);
            r = SQLBindCol(st.h, c, SQL_C_DOUBLE, col.numbers.data(), sizeof(double), col.indicators.data());
        } else {
            // A size of 0 means the driver gives none. At two bytes a unit such a column takes
            // 8002 bytes a row, about 8 MB for blocks of 1000.
            col.chars = size == 0 || size > kLongestText ? kLongestText : size;
            col.texts.assign(rows * (col.chars + 1), 0);
            r = SQLBindCol(st.h, c, SQL_C_WCHAR, col.texts.data(), SQLLEN((col.chars + 1) * sizeof(SQLWCHAR)),
                           col.indicators.data());
        }
        if (!SQL_SUCCEEDED(r))
            return statementFailed();
    }
    const OdbcRowBlock block(b);
    // With blocks of 1000, 2500 rows normally arrive as 1000, 1000 and 500, and the next fetch
    // ends the loop with SQL_NO_DATA.
    for (;;) {
        b.fetched = 0;
        const SQLRETURN r = SQLFetchScroll(st.h, SQL_FETCH_NEXT, 0);
        if (r == SQL_NO_DATA)
            return true;
        if (!SQL_SUCCEEDED(r))
            return statementFailed();
        // Without a row counter from the driver the block size was set to 1, so a successful fetch
        // means one row.
        if (!counted)
            b.fetched = 1;
        if (b.fetched == 0)
            return true;
        if (!onBlock(block))
            return true;
    }
}

}  // namespace vmz::net
