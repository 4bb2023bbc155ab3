/*
 * Builds a configuration for the shared report driver and runs it. The configuration is a set of
 * switches plus two callbacks, one choosing the folder and layout for a type and one giving the
 * rows a page. The judgement texts are copied from the globals while it is built, so those must be
 * set before the print is called.
 */
#include "drafts/report_drafts.h"

#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "printing/print_settings.h"
#include "shell/pub_var.h"

namespace vmz::drafts {
namespace {

using shell::pv;

// The variant of a type whose layout shows one of two methods, by the current record.
QString methodLayout(const QString &base, const store::Cursor &current)
{
    // Without a current record, or in a table that has no use_chk, the second layout is taken.
    const bool first = current.onRow() && current.hasField(u"use_chk") && current.value(u"use_chk").toBool();
    return base + (first ? u'1' : u'2');
}

}  // namespace

int olderRowsPerPage(QStringView type, int)
{
    const QString name = type.toString().toUpper();
    struct Line {
        const char16_t *type;
        int rows;
    };
    static const Line lines[] = {{u"NHJBHAP", 5}, {u"NHJBHAP1", 17}, {u"STREP", 7},  {u"STREP2", 7},  {u"KANGDO", 7},
                                 {u"GCRE", 20},   {u"GCRE2", 20},    {u"WSACHK", 20}, {u"AIR", 25},    {u"RCHK", 8},
                                 {u"DONG", 5},    {u"WCON", 2},      {u"MTRUCK", 18}, {u"MWONGA", 6},  {u"SENGSAN", 7},
                                 {u"GANG", 14}};
    int rows = 0;
    // There is no early exit, so a longer name must stand after its own beginning in the table:
    // "NHJBHAP1" matches the first line (5) and then the second (17), and 17 is returned. Swapping
    // the two would give it 5.
    for (const Line &line : lines)
        if (text::prefixEquals(name, line.type))
            rows = line.rows;
    return rows;
}

printing::DriverVariant olderDriver()
{
    auto &g = pv();
    printing::DriverVariant v;
    v.layout = [](const QString &type, int style, const store::Cursor &current) {
        const QString upper = type.toUpper();
        const QString print = printing::styleFolder(1);
        if (text::prefixEquals(upper, u"YUM"))
            return printing::DriverVariant::LayoutChoice{print, methodLayout(QStringLiteral("YUM"), current)};
        if (text::prefixEquals(upper, u"CONJIL"))
            return printing::DriverVariant::LayoutChoice{print, methodLayout(QStringLiteral("CONJIL"), current)};
        // Matched by beginning, so STREP2 also prints on STREP3 in style 1; in other styles both
        // fall through to their own layout in the style's folder.
        if (style == 1 && text::prefixEquals(upper, u"STREP"))
            return printing::DriverVariant::LayoutChoice{print, QStringLiteral("STREP3")};
        return printing::DriverVariant::LayoutChoice{printing::styleFolder(style), type};
    };
    v.shiftMargins = false;
    v.rowsPerPage = olderRowsPerPage;
    v.gcreWholeTable = true;
    v.judgeEveryDong = true;
    // These are copies: a later change of the globals does not reach a variant already built.
    // prt_docu_org builds a new one for each run.
    v.rowPass = g.good2.text();
    v.rowFail = g.nogood2.text();
    v.documentPass = g.good.text();
    v.documentFail = g.nogood.text();
    v.keepPlantLine = true;
    v.fillersByPrefix = true;
    v.carryTruckRows = false;
    v.recomputeLotDocuments = false;
    v.pauseAfterPreview = true;
    v.zoomMultiRowPreview = false;
    return v;
}

void prt_docu_org(int prt_view)
{
    printing::runDriver(prt_view, olderDriver());
}

}  // namespace vmz::drafts
