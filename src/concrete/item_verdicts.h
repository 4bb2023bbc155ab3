#pragma once

#include <QString>

#include <initializer_list>

// How the fresh-concrete and strength documents judge an item and a document: an item is
// judged only when it was measured and has a limit, and a document's overall verdict waits
// for every item that has a limit. Header only: the computations use it without the forms.
namespace vmz::concrete {

// What an item shows in place of a verdict when it was measured against a blank limit.
inline const QString kNoLimitWord = QStringLiteral("기준없음");

enum class ItemState {
    Blank,    // nothing measured and no limit: no verdict, and the overall does not wait for it
    Waiting,  // a limit but nothing measured yet: no verdict, and the overall waits for it
    NoLimit,  // measured against a blank limit: kNoLimitWord, not counted
    Passed,
    Failed,
};

inline ItemState itemState(bool measured, bool limited, bool meets)
{
    if (!limited)
        return measured ? ItemState::NoLimit : ItemState::Blank;
    if (!measured)
        return ItemState::Waiting;
    return meets ? ItemState::Passed : ItemState::Failed;
}

enum class Overall {
    None,    // an item with a limit is still to be measured (or none has one): no verdict yet
    Passed,  // every item with a limit was measured and passed
    Failed,  // an item failed: the document fails whatever is still to come
};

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

// The words of an item: `pass` or `fail` when judged, kNoLimitWord against a blank limit,
// `blank` otherwise.
inline QString verdictWord(ItemState state, const QString &pass, const QString &fail, const QString &blank = {})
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

}  // namespace vmz::concrete
