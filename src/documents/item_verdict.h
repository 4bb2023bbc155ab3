#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <initializer_list>

// How the test forms judge an item of a document and the document as a whole: an item is
// judged only when it was measured and its limit is given, and a document's overall verdict
// waits for every item that has a limit. Header only: the families' computations use it
// without the forms' library.
namespace vmz::documents {

// What an item shows instead of a verdict when it was measured but its limit is blank: it
// is not judged, and the screen and the print say why.
inline const QString kNoLimitWord = QStringLiteral("기준없음");

enum class ItemState {
    Blank,    // nothing measured and no limit: no verdict, and the overall does not wait for it
    Waiting,  // a limit but nothing measured yet: no verdict, and the overall waits for it
    NoLimit,  // measured against a blank limit: kNoLimitWord, not counted
    Passed,
    Failed,
};

// The state of an item from whether it was measured, whether its limit is given and, when
// both, whether the reading meets the limit.
inline ItemState itemState(bool measured, bool limited, bool meets)
{
    if (!limited)
        return measured ? ItemState::NoLimit : ItemState::Blank;
    if (!measured)
        return ItemState::Waiting;
    return meets ? ItemState::Passed : ItemState::Failed;
}

enum class Overall {
    None,    // not every item with a limit was measured (or none has one): no verdict yet
    Passed,  // every item with a limit was measured and passed
    Failed,  // an item failed: the document fails whatever is still to come
};

// The limit row of a document's kind taken as an item of its own: a kind the limit table has
// no row for leaves the document waiting (it can fail on a fixed limit, never pass).
inline ItemState limitRowState(bool found)
{
    return found ? ItemState::Blank : ItemState::Waiting;
}

template <class States>
Overall overallOf(const States &states)
{
    bool waiting = false, passed = false;
    for (const ItemState s : states) {
        if (s == ItemState::Failed)
            return Overall::Failed;
        waiting = waiting || s == ItemState::Waiting;
        passed = passed || s == ItemState::Passed;
    }
    return passed && !waiting ? Overall::Passed : Overall::None;
}

inline Overall overallOf(std::initializer_list<ItemState> states)
{
    return overallOf<std::initializer_list<ItemState>>(states);
}

// The overall verdict of a certificate named for one item (the strength on a strength
// certificate, the grading on a sieve certificate): failed as soon as any item failed, the
// subject judged or not; a pass only once the subject is judged and overallOf() passes.
inline Overall certificateOverall(ItemState subject, std::initializer_list<ItemState> states)
{
    const Overall overall = overallOf(states);
    if (overall == Overall::Failed || subject == ItemState::Failed)
        return Overall::Failed;
    return subject == ItemState::Passed ? overall : Overall::None;
}

// The words of a verdict: `pass` and `fail` for a judged item or document, kNoLimitWord for
// an item measured against a blank limit, `blank` otherwise.
inline QString verdictWord(ItemState state, const QString &pass, const QString &fail, const QString &blank)
{
    switch (state) {
    case ItemState::Passed:
        return pass;
    case ItemState::Failed:
        return fail;
    case ItemState::NoLimit:
        return kNoLimitWord;
    default:
        return blank;
    }
}
inline QString verdictWord(Overall overall, const QString &pass, const QString &fail, const QString &blank = {})
{
    return overall == Overall::Passed ? pass : overall == Overall::Failed ? fail : blank;
}

// Whether a limit stored as text is given: it begins, after blanks, with a number ("3.0",
// "+60", ".5", "-1"); an empty text or one without a number ("없음") is a blank limit.
inline bool limitGiven(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i < text.size() && text[i] == u'.')
        ++i;
    return i < text.size() && text[i].isDigit();
}

// The one rule for a blank limit: it shows and prints nothing (kNoLimitWord where its verdict
// goes) and draws no limit line, while a limit of 0 the user typed is a limit. A limit kept
// as text is given when it begins with a number (limitGiven); a passing band kept as two
// numbers, where a blank bound is stored as 0, is given unless both bounds are 0 (a band
// from 0 to 0 admits nothing and is what a row of blank bounds reads).
inline bool bandGiven(double upper, double lower)
{
    return upper + lower > 0;
}

// What a limit prints and shows: the number when it is given, else null (prints nothing).
inline QVariant limitValue(bool given, double value)
{
    return given ? QVariant(value) : QVariant();
}
inline QVariant limitValue(QStringView text, double value)
{
    return limitValue(limitGiven(text), value);
}

}  // namespace vmz::documents
