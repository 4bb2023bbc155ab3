/*
 * Finds a mix by series number and code in slot 50 or, when that is not open, in the table found
 * as MDESIGN.
 */
#include "documents/specified_mix_lookup.h"

#include "platform/store/store.h"
#include "platform/text/number_text.h"

namespace vmz::documents {

store::Cursor *lookUpSpecifiedMix(store::Session &session, const QString &series, double code)
{
    constexpr int kMixSlot = 50;
    store::Cursor *mixes = session.isOpen(kMixSlot) ? &session.slot(kMixSlot) : session.find(u"MDESIGN");
    if (!mixes)
        return nullptr;
    // The filter stays set even when the code is not found.
    mixes->setFilter(QStringLiteral("vmz_val(msx) = ?"), {text::leadingNumber(series)});
    return mixes->locate(QStringLiteral("code = ?"), {code}) ? mixes : nullptr;
}

}  // namespace vmz::documents
