#pragma once

#include "printing/report_driver.h"

#include <QString>
#include <QStringView>

// The older report driver and the older prints over it, kept beside prt_docu, insu_backprt
// and prt_mdes, which they run with their own configuration. Nothing calls them; a caller
// sets the globals the live programs read.
namespace vmz::drafts {

// Rows a page of the older driver, by the beginning of the type, the last matching line of
// its table winning: NHJBHAP 5, NHJBHAP1 17, STREP, STREP2, KANGDO 7, GCRE 20, WSACHK 20,
// AIR 25, RCHK 8, DONG 5 (DONGSIN too), WCON 2, MTRUCK 18, MWONGA 6, SENGSAN 7, GANG 14;
// 0 for any other type.
int olderRowsPerPage(QStringView type, int style);

// The older driver's configuration of the walk: the type's layout from its style folder, or,
// chosen once by the record current at the start, YUM1/YUM2 and CONJIL1/CONJIL2 by its
// use_chk and STREP3 in print style 1, all three from the folder print; no margin shift;
// olderRowsPerPage; GCRE's whole open table; every type beginning with DONG judged, its rows
// printed "합격"/"불합" (good2, nogood2) and the document "합  격"/"불합격" (good, nogood),
// each row keeping its bp; RCHK's fillers on every type beginning with RCHK; no carried truck
// rows; the lot pass without recompute; half a second after every multi-row run, previews
// too; no zoom.
printing::DriverVariant olderDriver();

// prt_docu_org: the walk of prt_docu with olderDriver().
void prt_docu_org(int prt_view);

}  // namespace vmz::drafts
