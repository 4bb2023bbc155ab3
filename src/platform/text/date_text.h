#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Dates as the system writes them: year.month.day with a four-digit year ("2016.01.01"),
// compact keys (YYYYMMDD) and the date inside a document number. An empty date is a null
// QDate, never a sentinel day.
namespace vmz::text {

// "2016.01.01" for 1 January 2016; the empty text for an empty date.
QString dateText(const QDate &date);

// The date a text names: year, month and day as numbers separated by '.', '-' or '/'
// ("2016.01.01", "2016.1.1", "2016-01-01"), or eight digits ("20160101"). Blank text, an
// impossible day or any other form gives the empty date.
QDate dateFromText(QStringView text);

// "20160101"; eight blanks for an empty date, so keys of empty dates sort first.
QString dateKey(const QDate &date);

// The date of a compact key (first eight characters YYYYMMDD); the empty date when they
// are not a valid day.
QDate dateFromKey(QStringView key);

// The date of a document number: its first eight characters as YYYYMMDD.
QDate docunoDate(QStringView docuno);

// The year.month.day text a form builds from a document number ("2016010102" ->
// "2016.01.01"), taken character by character, so a malformed number gives a malformed
// text rather than a failure. Shorter numbers give what their characters allow.
QString docunoDateText(QStringView docuno);

}  // namespace vmz::text
