/*
 * Finds a mix in the table of slot 50 by series number and code, leaving filter and position there
 * for specifiedMixes to read.
 */
#include "documents/specified_mix.h"

#include "platform/store/store.h"
#include "platform/text/number_text.h"

namespace vmz::documents {

namespace {
constexpr int kMixSlot = 50;
}

bool findSpecifiedMix(store::Session &session, const QString &msx, double sno)
{
    session.select(kMixSlot);
    store::Cursor &mixes = session.slot(kMixSlot);
    // Set before locate, which then searches this series only.
    mixes.setFilter(QStringLiteral("vmz_val(msx) = ?"), {text::leadingNumber(QStringView(msx).trimmed())});
    return mixes.locate(QStringLiteral("code = ?"), {sno});
}

store::Cursor &specifiedMixes(store::Session &session)
{
    return session.slot(kMixSlot);
}

}  // namespace vmz::documents
