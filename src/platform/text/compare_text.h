#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

// Comparison and clean-up of texts the way stored character fields are compared.
namespace vmz::text {

// Prefix equality, the comparison every form uses: `text` equals `other` when it begins
// with it, so any text equals the empty text, "GRADE5A" equals "GRADE5", and "AB" does
// not equal "ABC". Trailing blanks of `other` count.
bool prefixEquals(QStringView text, QStringView other);

// Exact equality where a caller asks for it: equal after trailing blanks are removed
// from both ("AB  " equals "AB").
bool exactEquals(QStringView text, QStringView other);

// Removes trailing blanks only (stored character fields are blank-padded).
QString trimRight(QStringView text);
// Removes leading and trailing blanks.
QString trimBoth(QStringView text);

// Membership in a list text: whether `item` occurs anywhere inside `list`
// (an empty item is found in every list).
bool containsText(QStringView list, QStringView item);

// Case-blind equality, the way form names are matched.
bool sameName(QStringView a, QStringView b);

// The text of a stored value: a null or invalid value is the empty text.
QString textOf(const QVariant &value);

}  // namespace vmz::text
