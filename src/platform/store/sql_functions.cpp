#include "platform/store/sql_functions.h"

#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/text/utf8_number.h"

#include <QString>
#include <algorithm>
#include <string_view>
#include <sqlite3.h>

namespace vmz::store {
namespace {

QString argText(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    if (!p)
        return {};
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text64(ctx, u.constData(), static_cast<sqlite3_uint64>(u.size()), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

// The argument's UTF-8 bytes (none for NULL).
std::string_view argBytes(sqlite3_value *v)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? std::string_view(p, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void fnTrim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // An ASCII text (a document number) is trimmed as it is, without a round trip through
    // UTF-16: these functions run for every row a condition reads.
    std::string_view bytes = argBytes(argv[0]);
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL && isAscii(bytes)) {
        while (!bytes.empty() && bytes.back() == ' ')
            bytes.remove_suffix(1);
        while (!bytes.empty() && bytes.front() == ' ')
            bytes.remove_prefix(1);
        sqlite3_result_text64(ctx, bytes.data(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    resultText(ctx, text::trimBoth(argText(argv[0])));
}

void fnRtrim(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultText(ctx, text::trimRight(argText(argv[0])));
}

void fnPrefix(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_int(ctx, text::prefixEquals(argText(argv[0]), argText(argv[1])) ? 1 : 0);
}

void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    case SQLITE_NULL:
        sqlite3_result_double(ctx, 0);
        return;
    default:
        sqlite3_result_double(ctx, text::leadingNumberOfUtf8(argBytes(argv[0])));
    }
}

// State of vmz_last: the value of the row with the highest record number so far.
struct LastState {
    bool seen;
    sqlite3_int64 recno;
    sqlite3_value *value;
};

void lastStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *st = static_cast<LastState *>(sqlite3_aggregate_context(ctx, sizeof(LastState)));
    if (!st)
        return;
    const sqlite3_int64 recno = sqlite3_value_int64(argv[1]);
    if (st->seen && recno < st->recno)
        return;
    sqlite3_value_free(st->value);
    st->value = sqlite3_value_dup(argv[0]);
    st->recno = recno;
    st->seen = true;
}

void lastFinal(sqlite3_context *ctx)
{
    auto *st = static_cast<LastState *>(sqlite3_aggregate_context(ctx, 0));
    if (!st || !st->seen) {
        sqlite3_result_null(ctx);
        return;
    }
    if (st->value)
        sqlite3_result_value(ctx, st->value);
    else
        sqlite3_result_null(ctx);
    sqlite3_value_free(st->value);
    st->value = nullptr;
}

}  // namespace

bool registerSqlFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function_v2(db, "vmz_trim", 1, flags, nullptr, fnTrim, nullptr, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(db, "vmz_rtrim", 1, flags, nullptr, fnRtrim, nullptr, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(db, "vmz_prefix", 2, flags, nullptr, fnPrefix, nullptr, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(db, "vmz_val", 1, flags, nullptr, fnVal, nullptr, nullptr, nullptr) == SQLITE_OK
           && sqlite3_create_function_v2(db, "vmz_last", 2, SQLITE_UTF8, nullptr, nullptr, lastStep, lastFinal, nullptr) == SQLITE_OK;
}

}  // namespace vmz::store
