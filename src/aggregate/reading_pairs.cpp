/*
 * Makes the closures a reading box runs on its typed text; each returns an empty string to accept
 * or a message to refuse. The pair checks look up the other reading in the form's table at the
 * moment of the call, so either box of a pair may be filled first. They hold the form by
 * reference, so it must outlive them, while the pair and caption are copied.
 */
#include "aggregate/reading_pairs.h"

#include "aggregate/reading_checks.h"
#include "documents/TestForm.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"

#include <QList>

#include <optional>

namespace vmz::aggregate {
namespace {

// The stored value of `field` in the document the form shows; nothing without one.
std::optional<double> stored(documents::TestForm &form, const QString &field)
{
    const store::Cursor &c = form.table();
    // With no current row or no such field there is nothing to compare, and the pair checks then
    // accept the typed value.
    if (!c.onRow() || !c.hasField(field))
        return std::nullopt;
    return c.number(field);
}

}  // namespace

double typedNumber(const QString &typed)
{
    // Commas are dropped before parsing, so "1,250.5" is read from "1250.5".
    return text::leadingNumber(QString(typed).remove(QLatin1Char(',')));
}

ReadingCheck upperCheck(documents::TestForm &form, const ReadingPair &pair)
{
    return [&form, pair](const QString &typed) -> QString {
        const double upper = typedNumber(typed);
        const std::optional<double> lower = stored(form, pair.lowerField);
        // With 995.5 stored below, a typed 990 is refused and 995.5 itself passes.
        if (!lower || !contradicts(upper, *lower))
            return {};
        return contradictionText(pair.lowerCaption, *lower, pair.upperCaption, upper, pair.decimals, pair.unit);
    };
}

ReadingCheck lowerCheck(documents::TestForm &form, const ReadingPair &pair)
{
    return [&form, pair](const QString &typed) -> QString {
        const double lower = typedNumber(typed);
        const std::optional<double> upper = stored(form, pair.upperField);
        if (!upper || !contradicts(*upper, lower))
            return {};
        return contradictionText(pair.lowerCaption, lower, pair.upperCaption, *upper, pair.decimals, pair.unit);
    };
}

ReadingCheck percentLimitCheck(const QString &caption)
{
    return [caption](const QString &typed) -> QString {
        const double limit = typedNumber(typed);
        if (limit <= 100)
            return {};
        return QStringLiteral("%1 %2 % 은(는) 100 % 를 넘을 수 없습니다.")
            .arg(caption.simplified(), text::plainNumber(limit));
    };
}

ReadingCheck allOf(std::initializer_list<ReadingCheck> checks)
{
    // The checks are copied into a list because the array behind an initializer_list does not
    // outlive the call.
    return [all = QList<ReadingCheck>(checks)](const QString &typed) -> QString {
        for (const ReadingCheck &check : all)
            if (QString refused = check(typed); !refused.isEmpty())
                return refused;
        return {};
    };
}

}  // namespace vmz::aggregate
