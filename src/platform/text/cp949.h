#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The Korean code page of stored texts, files and fixed-width fields. Conversion goes
// through glibc's iconv: Qt's own "CP949" decoder maps to another code page and decodes
// Hangul wrongly. In CP949 an ASCII character takes one byte and a Hangul syllable two.
namespace vmz::text {

// CP949 bytes of a text; a character the code page lacks becomes '?'.
QByteArray toCp949(QStringView text);

// The text of CP949 bytes; an invalid byte sequence becomes '?' for each bad byte.
QString fromCp949(QByteArrayView bytes);

// Length of the text in CP949 bytes ("가a" -> 3).
int cp949Length(QStringView text);

// The longest start of `text` that fits in `maxBytes` CP949 bytes without splitting a
// Hangul character ("가나다", 5 -> "가나").
QString leftBytes(QStringView text, int maxBytes);

// `length` CP949 bytes from byte `start` (1-based); a character cut by either end is
// left out.
QString midBytes(QStringView text, int start, int length);

// Exactly `width` CP949 bytes: truncated as by leftBytes, then padded with blanks, so a
// Hangul character that would be cut becomes a blank ("가나다", 5 -> "가나 ").
QString padRightBytes(QStringView text, int width);

// Right-aligned in exactly `width` CP949 bytes, blanks in front; truncated at the right
// as by leftBytes when too long.
QString padLeftBytes(QStringView text, int width);

}  // namespace vmz::text
