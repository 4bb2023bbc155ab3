#pragma once

// The site water-cement analysis `wsachk` driven offscreen: the fixture the cases share, a
// fresh-concrete folder with the form's table and a load of 2026-12-26.
#include "concrete/WsachkForm.h"
#include "documents/FieldMixHost.h"
#include "moisture/LibraryPages.h"
#include "../documents/shipment_fixtures.h"
#include "documents/DateField.h"
#include "documents/shipment_source.h"
#include "printing/print_globals.h"
#include "printing/report_driver.h"
#include "product_check_fixture.h"

#include <QChartView>
#include <QLineSeries>
#include <QRadioButton>
#include <QTableView>
#include <QValueAxis>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>

namespace vmz::concrete::test {

class WsachkFormTest : public ::testing::Test {
protected:
    WsachkFormTest() : fx(folder.path())
    {
        ensureWsachkTable(fx.kdbf());
        documents::registerCrossFractionPages();
        moisture::registerLibraryPages();
    }

    WsachkForm &open() { return fx.open<WsachkForm>(); }
    QVariantList stored(const char *field) { return fx.stored(QStringLiteral("WSACHK"), QString::fromUtf8(field)); }
    QString shown(WsachkForm &f, const char *box) { return fx.shown(f, QString::fromUtf8(box)); }

    // A load of 2026-12-26: type 25-24-150 at slump 180, binders set 300 + 100 and weighed
    // 296 + 100, sand 800 at 5 % applied moisture (6 % measured), water set 160, weighed 150.
    QVariantMap load(const char *docuno) const
    {
        return {{"docuno", docuno}, {"cdate", QDate(2026, 12, 26)}, {"type", "25-24-150"}, {"m3", 6},
                {"sl", 180},        {"pyo", 5},   {"ps1", 6},  {"su3", 800}, {"su6", 296}, {"su7", 100},
                {"su9", 150},       {"si3", 780}, {"si6", 300}, {"si7", 100}, {"si9", 160}};
    }

    // The print dialog's range of the one document `docuno` printed (the form has no quick
    // print) through the form's layout.
    void printDocument(const QString &docuno)
    {
        ASSERT_TRUE(fx.installLayout(QStringLiteral("print"), QStringLiteral("WSACHK.json")));
        printing::installPrinting();
        printing::global(QStringLiteral("ss_docu")) = docuno;
        printing::global(QStringLiteral("ll_docu")) = docuno;
        printing::global(QStringLiteral("p_copy")) = 1;
        printing::prt_docu(2);
    }

    vmz::test::TempFolder folder;
    ProductCheckFolder fx;
};

}  // namespace vmz::concrete::test
