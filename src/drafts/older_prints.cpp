/*
 * Runs older forms of three print jobs by calling the live print code with other arguments, so the
 * pages themselves are laid out there. The back-page print works in two stages that share the
 * printing globals: first the pages of the flagged slots, each under the test name its slot and
 * summary give, then the settings of the summary's own print. It ends by placing the summary's
 * cursor on the lot and refreshing the open form from it. The other two prints only pass on a
 * switch or a filled variant.
 */
#include "drafts/older_prints.h"

#include "aggregate/attached_tests.h"
#include "aggregate/back_page_print.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "printing/print_globals.h"
#include "printing/special_drivers.h"
#include "shell/pub_var.h"
#include "shell/tables/start_tables.h"

namespace vmz::drafts {
namespace {

using shell::pv;

}  // namespace

QString olderSlotTest(const QString &o_finame, int slot)
{
    const std::optional<aggregate::SummaryKind> kind = aggregate::summaryKindOf(o_finame);
    if (!kind)
        return {};
    const bool fine = *kind == aggregate::SummaryKind::Fine;
    switch (slot) {
    case 1: return fine ? QStringLiteral("SAND") : QStringLiteral("AGG40");
    // The print settings are keyed with case: the clay-lump page is the older "jumto" one.
    case 2: return QStringLiteral("jumto");
    case 3: return QStringLiteral("yugi");
    case 4: return QStringLiteral("YUM");
    case 5: return fine ? QStringLiteral("ANJUNG2") : QStringLiteral("ANJUNG");
    case 6: return QStringLiteral("GUNIT");
    case 7: return QStringLiteral("IPTEST");
    default: return {};
    }
}

void insu_backprt_org(store::Session &session, const QString &o_finame, int prt_view)
{
    auto &g = pv();
    const std::optional<aggregate::SummaryKind> kind = aggregate::summaryKindOf(o_finame);
    if (!kind)
        return;
    using printing::global;
    const QString lot = text::trimBoth(global(QStringLiteral("o_docuno")).text());
    for (int slot = 1; slot <= 7; ++slot) {
        // The flags are a global the caller fills, so its shape is tested before it is read: with
        // an array of five flags, slots 6 and 7 are passed over.
        if (!g.인수.isArray() || slot > g.인수.size() || g.인수.numberAt(slot) != 1)
            continue;
        const QString test = olderSlotTest(o_finame, slot);
        // Without its extract the clay-lump page would fail and the fine summary's particle
        // shape page would show whatever lot the coarse search left.
        if (slot == 2 || (slot == 7 && *kind == aggregate::SummaryKind::Fine))
            aggregate::writeDocumentExtract(test, lot);
        aggregate::printAttachedTest(test, prt_view, false);
    }

    if (*kind == aggregate::SummaryKind::Fine) {
        // Set only after the loop, so the attached pages above print with whatever item flags the
        // caller left.
        for (const char *flag : {"조립사용", "밀도사용", "흡수사용", "안정사용", "N200사용", "유기사용", "염화사용"})
            global(QString::fromUtf8(flag)) = 1;
        for (const char *flag : {"입자사용", "알칼리사용"})
            global(QString::fromUtf8(flag)) = 0;
    }
    g.prt_jong = 1;
    global(QStringLiteral("체개수")) = 7;
    g.검사종류 = 1;

    store::Cursor &summary = documents::openFormTable(session, tables::kTestDb, o_finame);
    g.finame = summary.alias();
    summary.locateWhere([&](const store::Cursor &c) { return text::prefixEquals(text::trimBoth(c.text(u"docuno")), lot); });
    // When the search ends on no row, ddocuno and 현레코드위치 keep their earlier values, while finame
    // already names the reopened table.
    if (summary.onRow()) {
        g.ddocuno = text::trimBoth(summary.text(u"docuno"));
        g.현레코드위치 = double(summary.recno());
    }
    // The grid is rebuilt before 화면계산표시 runs, and both come after the cursor and globals are set.
    // A form of another class skips the rebuild but is still asked for the method.
    if (auto *form = qobject_cast<documents::TestForm *>(g.form_name.object()))
        form->initGrid();
    if (QObject *form = g.form_name.object())
        ui::callFormMethod(form, QStringLiteral("화면계산표시"));
    // Leaves slot 1 selected, whatever the form's methods selected.
    session.select(documents::kWorkSlot);
}

void prt_mdes_170522(int prt_view)
{
    printing::prt_mdes(prt_view, false);
}

mix::NasaPrintVariant ynasaVariant()
{
    mix::NasaPrintVariant v;
    v.folderByStyle = true;
    v.setsStyle3 = false;
    v.rowMargins = false;
    v.zoomPreview = false;
    v.pageWorkingCopies = true;
    v.eraseLastWorkingCopy = true;
    v.documentFromRow = true;
    v.layoutsCheckedFirst = true;
    v.allPagesBelowZero = true;
    return v;
}

void prt_ynasa(int prt_view, int page_no)
{
    mix::prt_nasatest(prt_view, page_no, ynasaVariant());
}

}  // namespace vmz::drafts
