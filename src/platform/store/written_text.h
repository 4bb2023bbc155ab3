#pragma once

#include <QString>
#include <optional>

// The texts no field holds, refused alike by every road that writes (engine-internal):
// Cursor::setValue and the bind of every statement's value written into a field, on either
// backend. A server cuts a text at a NUL where a file keeps it, and none of them prints.
namespace vmz::store::detail {

// The first character of `text` that no field holds (below U+0020 other than tab, CR and
// LF), or -1.
qsizetype refusedCharacter(QStringView text);
// `text` without those characters.
QString withoutRefused(QStringView text);
// "<where>: <field>: control character U+0001 at 3 refused" (`at` counts from 0).
QString refusedMessage(const QString &where, const QString &field, QStringView text, qsizetype at);

// The table and field that the parameter `index` (1-based) of `sql` writes into: a value
// of an INSERT's VALUES or of the SET of an UPDATE or an upsert. Empty when the statement
// writes no field with it (a condition, another kind of statement).
struct WrittenField {
    QString table;
    QString field;
};
std::optional<WrittenField> writtenField(const QString &sql, int index);

// Throws StoreError (refusedMessage, `where` followed by the table) when `text` holds a
// character no field holds and the parameter `index` of `sql` writes it into a field (not
// into the engine's own tables and columns, whose names begin with "_").
void checkWrittenText(const QString &where, const QString &sql, int index, QStringView text);

}  // namespace vmz::store::detail
