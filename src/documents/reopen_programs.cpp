#include "documents/reopen_programs.h"

#include "documents/document_hooks.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "shell/db_open.h"
#include "shell/pub_var.h"

namespace vmz::documents {

using shell::pv;

namespace {

QList<InvoiceRow> &invoices()
{
    static QList<InvoiceRow> rows;
    return rows;
}

}  // namespace

void form1_load(store::Session &session)
{
    const QString name = pv().finame.text();
    store::Cursor &c = session.open(kWorkSlot, QStringLiteral("ZNQC_KDBF"), name, name, store::Buffering::Table);
    session.select(kWorkSlot);
    if (documentHooks().printSettings)
        documentHooks().printSettings();
    session.select(kWorkSlot);
    c.last();
    pv().ddocuno = c.onRow() ? text::trimBoth(c.text(u"docuno")) : QString();
    pv().현레코드위치 = double(c.recno());
    shell::sdbf_open();
    session.select(kWorkSlot);
}

PlantRead form_출하현황(store::Session &session)
{
    QDate day;
    if (session.isOpen(kWorkSlot)) {
        store::Cursor &c = session.slot(kWorkSlot);
        if (c.onRow())
            day = c.date(u"tdate");
    }
    QList<InvoiceRow> rows;
    const PlantRead read = readInvoices(pv().nhnd.integer(), pv().V_법인코드.text(), day, &rows);
    invoices() = rows;
    return read;
}

const QList<InvoiceRow> &invoiceCursor()
{
    return invoices();
}

}  // namespace vmz::documents
