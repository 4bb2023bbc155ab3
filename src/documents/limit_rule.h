#pragma once

#include <QString>

// What a typed limit must be before it goes into a shared limit row. Every limit box runs
// this one check: the test forms' boxes on a limit alias (BoxBinding::onLimitRow) and the
// limit editors. A refused limit is not written; the box
// shows the stored one again and the user is told why.
namespace vmz::documents {

struct LimitRule {
    // Which bound of a pair of columns of the same row this limit is.
    enum class Bound { Single, Lower, Upper };

    bool number = true;         // false: free text ("무 해"), written as typed
    bool percent = false;       // a share in per cent: 0 to 100
    bool signedLimit = false;   // may lie below 0 (a difference of setting times)
    bool grouped = false;       // thousands set apart by commas, as its entry format does ("1,500")
    Bound bound = Bound::Single;
    QString partner;            // Lower / Upper: the column of the other bound

    static LimitRule text()
    {
        LimitRule r;
        r.number = false;
        return r;
    }
    static LimitRule percentage()
    {
        LimitRule r;
        r.percent = true;
        return r;
    }
    // This limit is the lower bound of a pair whose upper bound is `upperColumn`.
    LimitRule &lowerOf(const QString &upperColumn)
    {
        bound = Bound::Lower;
        partner = upperColumn;
        return *this;
    }
    LimitRule &upperOf(const QString &lowerColumn)
    {
        bound = Bound::Upper;
        partner = lowerColumn;
        return *this;
    }
    LimitRule &withSign()
    {
        signedLimit = true;
        return *this;
    }

    bool operator==(const LimitRule &) const = default;
};

// A limit's text as a number: blanks around it, an optional sign, digits with at most one
// point ("12", "-0.5", ".5", "3."); with `grouped` the whole part may also set its
// thousands apart by commas ("1,500"). Anything else (letters, a second point, a stray
// comma, an exponent) is no number and gives false.
bool readLimitNumber(const QString &text, double *value, bool grouped = false);

// Why `typed` may not be stored as the limit called `name` under `rule`; "" when it may.
// A blank text always may: a blank limit judges nothing. `partnerText` is the other bound
// as it stands in the row (blank, or no number: nothing to compare), `partnerName` its name
// for the message. The checks, in order: a number at all, no sign unless the rule allows
// one, at most 100 for a percentage, then the lower bound not above the upper one.
// Example: (lower of "비표면적2", "비표면적 하한", "6000", "5000", "비표면적 상한") ->
// "기준치 비표면적 하한 6000 이(가) 비표면적 상한 5000 보다 큽니다."
QString limitProblem(const LimitRule &rule, const QString &name, const QString &typed,
                     const QString &partnerText = {}, const QString &partnerName = {});

}  // namespace vmz::documents
