#pragma once

#include "documents/limit_rule.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

// Declarations of boxes bound to fields of a test form's table (table slot 1).
namespace vmz::documents {

enum class BoxKind {
    Input,     // the user types a reading: leaving the box writes the field and recomputes;
               // with a `trigger` (whenTyped) a typed change runs that instead, which ends in
               // a recompute. Light cyan with the focus.
    Result,    // shows a computed value; read-only
    BackCalc,  // a result box the user may type over: leaving it after typing writes the
               // field and runs the form's back-calculation (`trigger`), which ends in a
               // recompute; leaving it unchanged only recomputes. A result box takes no
               // focus colouring (its text is still selected, so that typing replaces it).
    Action,    // leaving it, changed or not, writes the field when typed and runs `trigger`
               // (which ends in a recompute) instead of the recompute
    Plain,     // a plain text, number or date box: leaving it writes the field and runs
               // nothing but its `trigger` (which writes nothing but what it says); the
               // value waits in the buffered table for the next save
    DocumentNumber,  // the document-number box `서류번호` on docuno: a plain box tinted light
                     // green (218, 251, 168) with the focus; a click copies its text into
                     // ddocuno
};

// One bound box. The field's catalog gives type (text, number or date box), width and
// decimals; the declaration adds what the catalog cannot say. A text box shows the value
// without trailing blanks, a number box at its decimals, a date box as "2016.01.01"; what
// the user types is read back the same way (a number by its leading number, a date from
// "2016.01.01" or "20160101", an unreadable date as the empty date).
struct BoxBinding {
    QString field;       // field of the form's table; "" for a box the form fills itself
    QString objectName;  // the box's name on the form (findChild); the field's name when empty
    QString caption;     // text of the label beside the box; no label when empty
    QString tooltip;
    BoxKind kind = BoxKind::Input;
    // Number boxes: the picture of what may be typed, '9' (or 'X') per digit and one '.'
    // ("999.9": up to three digits before the point, one after, an optional sign; "99,999.9"
    // shows the thousands apart and takes them typed with or without commas). Empty:
    // the field's width and decimals. A box without a field takes numbers only by its
    // picture; without one it takes any text. Leaving a number box after typing letters, a
    // sign it takes none of, or more digits than its picture refuses the text with a message
    // naming the box (its caption, else its object name): nothing is cut or written.
    // Text pictures: a picture with a position other than '9', '.' and ',' on a box that is
    // not a number box ("XXXXXXXXXX": ten characters of any kind; "99-999-99": digits with
    // the '-' where they stand). A typed text longer than the picture, or one with a
    // non-digit where it has '9' or another character where it has a fixed one, is refused
    // the same way.
    QString mask;
    // Number boxes: decimals shown; -1 the field's decimals. Shown values are rounded half
    // away from zero; a box takes no more decimals typed than it shows.
    int decimals = -1;
    // Number boxes: whether a sign may be typed. Readings that cannot be negative (masses,
    // volumes, counts, times, percentages of a sample) take none.
    bool sign = true;
    // Number boxes: a stored 0 shows as an empty box, for readings where 0 stands for a run
    // not made (the prints leave it blank too).
    bool blankZero = false;
    // With blankZero: a stored 0 still shows as "0" while this says the 0 was given (a limit
    // whose source text holds "0", where the number field alone cannot tell it from blank).
    std::function<bool()> zeroGiven;
    // BackCalc, Action and Input boxes: what the form runs after the field was written.
    std::function<void()> trigger;
    // A left click on the box runs this (any kind), after the click gave it the focus and
    // so after the box left before was written.
    std::function<void()> onClick;
    // A left double-click on the box runs this (any kind) in place of the box's own handling
    // of it, after the box the user typed into and has not left yet was written.
    std::function<void()> onDoubleClick;
    // false: taking the focus neither tints the box nor selects its text.
    bool focusMark = true;
    // true: taking the focus tints nothing (the box keeps its colour) and selects the text
    // from the caret to its end: all of it when the focus came by key, from where the click
    // fell when it came by the mouse.
    bool selectToEnd = false;
    // Whether the focus tints a marked box; unset, by its kind (result and back-calculation
    // boxes are not tinted, all others are).
    std::optional<bool> focusColour;
    // The tint a tinted box takes with the focus; unset, light cyan (the document number
    // light green).
    std::optional<QColor> focusBackground;
    // A limit box: the box shows and edits `field` of the current row of the limit table
    // open under this alias (never the document), the text whole (also when wider than the
    // column's entry format). Leaving it after typing writes the text, as typed, into that
    // shared row at once (the alias is unbuffered; every workstation reads it from its next
    // recompute), then the recompute runs (a Plain limit box runs nothing). Without the alias
    // open or on a row the box is empty and disabled.
    QString limitAlias;
    // Checks a typed text before it is written (any box: a limit before the shared row takes
    // it, a reading against the readings it must agree with); a text it returns refuses the
    // value (the user is told, the box shows the stored value again, nothing recomputes).
    std::function<QString(const QString &typed)> limitCheck;
    // What a typed limit must be (limit_rule.h), checked before `limitCheck` against the
    // row the box writes: the limit row for a box on a limit alias, the document's row
    // otherwise (a limit the document keeps; the partner bound is a field of it). A box on
    // a limit alias that declares none takes the rule of its column (LimitField::rule) when
    // it is bound, so every bound limit box carries one.
    std::optional<LimitRule> limitRule;
    // A box whose field holds a clock time: it takes "HH:MM" (00:00 to 23:59) or nothing
    // (timeEntryProblem, reading_checks.h); anything else is refused naming the box.
    bool time = false;
    // A limit box over a buffered limit row (the workstation's own table, not unbuffered
    // shared limits): the row is committed under its table lock right after the write; a
    // refused lock leaves the limit pending for the next commit.
    bool commitsLimitRow = false;

    // Shorthands: BoxBinding::input("a", "시료1").withMask("999.99").named("질량1").
    static BoxBinding input(const QString &field, const QString &caption = {});
    static BoxBinding result(const QString &field, const QString &caption = {});
    static BoxBinding backCalc(const QString &field, std::function<void()> trigger, const QString &caption = {});
    static BoxBinding plain(const QString &field, const QString &caption = {});
    // `서류번호` on docuno, with its tooltip.
    static BoxBinding documentNumber(const QString &caption = {});
    BoxBinding &named(const QString &name) { objectName = name; return *this; }
    BoxBinding &tip(const QString &text) { tooltip = text; return *this; }
    BoxBinding &withMask(const QString &picture) { mask = picture; return *this; }
    BoxBinding &withDecimals(int shown) { decimals = shown; return *this; }
    BoxBinding &clicked(std::function<void()> action) { onClick = std::move(action); return *this; }
    BoxBinding &doubleClicked(std::function<void()> action)
    {
        onDoubleClick = std::move(action);
        return *this;
    }
    // An input box whose typed change runs `action` (ending in a recompute) in place of the
    // recompute: a reading that regrades or rewrites what follows from it.
    BoxBinding &whenTyped(std::function<void()> action) { trigger = std::move(action); return *this; }
    BoxBinding &withoutSign() { sign = false; return *this; }
    BoxBinding &asTime() { time = true; return *this; }
    BoxBinding &blankWhenZero() { blankZero = true; return *this; }
    BoxBinding &blankWhenZeroUnless(std::function<bool()> given)
    {
        blankZero = true;
        zeroGiven = std::move(given);
        return *this;
    }
    BoxBinding &unmarked() { focusMark = false; return *this; }
    BoxBinding &selectingToEnd() { selectToEnd = true; return *this; }
    BoxBinding &tinted(bool on) { focusColour = on; return *this; }
    BoxBinding &tintedWith(const QColor &background)
    {
        focusBackground = background;
        return *this;
    }
    BoxBinding &onLimitRow(const QString &alias) { limitAlias = alias; return *this; }
    BoxBinding &committingLimitRow()
    {
        commitsLimitRow = true;
        return *this;
    }
    BoxBinding &limitedBy(const LimitRule &rule)
    {
        limitRule = rule;
        return *this;
    }
    BoxBinding &checkedBy(std::function<QString(const QString &typed)> check)
    {
        limitCheck = std::move(check);
        return *this;
    }
};

inline BoxBinding BoxBinding::input(const QString &field, const QString &caption)
{
    BoxBinding b;
    b.field = field;
    b.caption = caption;
    return b;
}

inline BoxBinding BoxBinding::result(const QString &field, const QString &caption)
{
    BoxBinding b = input(field, caption);
    b.kind = BoxKind::Result;
    return b;
}

inline BoxBinding BoxBinding::backCalc(const QString &field, std::function<void()> trigger, const QString &caption)
{
    BoxBinding b = input(field, caption);
    b.kind = BoxKind::BackCalc;
    b.trigger = std::move(trigger);
    return b;
}

inline BoxBinding BoxBinding::plain(const QString &field, const QString &caption)
{
    BoxBinding b = input(field, caption);
    b.kind = BoxKind::Plain;
    return b;
}

inline BoxBinding BoxBinding::documentNumber(const QString &caption)
{
    BoxBinding b = input(QStringLiteral("docuno"), caption);
    b.objectName = QStringLiteral("서류번호");
    b.tooltip = QStringLiteral("신규 입력은 입력단추를 눌려야만 가능 합니다!!.");
    b.kind = BoxKind::DocumentNumber;
    return b;
}

}  // namespace vmz::documents
