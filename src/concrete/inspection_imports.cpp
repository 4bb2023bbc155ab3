/*
 * Takes values from the unit-weight and chart tables into a form's current row. Each import makes
 * sure its source table is open in a fixed slot, finds or lets the user pick a row there, and goes
 * back to the form's own slot. importUnitWeight then writes the fields itself and ends with
 * finishImport, while pickChartRow only hands back the row, whose readings chartMean can average.
 */
#include "concrete/inspection_imports.h"

#include "concrete/CunitForm.h"
#include "concrete/chart_rows.h"
#include "concrete/measured_mean.h"
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "documents/list_data.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "shell/pub_var.h"

namespace vmz::concrete {

namespace {

// Table `table` of the form's database open shared in `slot` (opened there when it is not).
store::Cursor *sharedTable(documents::TestForm &form, int slot, const QString &table, void (*ensure)(store::Database &))
{
    store::Session &s = form.session();
    // An open slot is not enough: it may hold another table, so the alias is compared as well.
    // Only on a mismatch is the table ensured and opened again.
    if (!s.isOpen(slot) || s.slot(slot).alias().compare(table, Qt::CaseInsensitive) != 0) {
        store::Database *kdbf = s.database(form.spec().database);
        if (!kdbf)
            return nullptr;
        ensure(*kdbf);
        s.open(slot, *kdbf, table, table, store::Buffering::None);
    }
    // The source table is used through the returned pointer while the form's own slot stays the
    // selected one.
    s.select(documents::kWorkSlot);
    return &s.slot(slot);
}

}  // namespace

void importUnitWeight(documents::TestForm &form, bool prefix, const FieldWriter &write)
{
    store::Session &s = form.session();
    s.select(documents::kWorkSlot);
    store::Cursor *cunit = form.table().onRow() ? sharedTable(form, kUnitWeightSlot, QStringLiteral("CUNIT"), ensureCunitTable)
                                                : nullptr;
    if (!cunit)
        return;
    const QString number = text::trimBoth(shell::pv().ddocuno.text());
    // With `prefix`, a number of "12" also finds "12-3"; without it the two must be equal after
    // trimming.
    const bool same = cunit->locateWhere([&](const store::Cursor &r) {
        const QString own = text::trimBoth(r.text(u"docuno"));
        return prefix ? own.startsWith(number) : own == number;
    });
    if (!same) {
        // The list works on the selected slot, so the source slot is selected just for the call
        // and the form's slot right after it, before the result is tested. That way a cancelled
        // pick also leaves the form's slot selected.
        s.select(kUnitWeightSlot);
        const auto chosen = documents::list_data(s, QStringLiteral("중간검사 성적서"), &form);
        s.select(documents::kWorkSlot);
        if (!chosen || !cunit->onRow())
            return;
    }
    write(u"sl", text::leadingNumber(cunit->text(u"sl")));
    write(u"air", cunit->number(u"air"));
    write(u"yum", cunit->number(u"ave"));
    write(u"ondo", cunit->number(u"on"));
    finishImport(form);
}

store::Cursor *pickChartRow(documents::TestForm &form, const QString &title)
{
    store::Session &s = form.session();
    s.select(documents::kWorkSlot);
    if (!form.table().onRow())
        return nullptr;
    const QDate day = form.table().date(u"tdate");
    store::Cursor *chart = sharedTable(form, kChartSlot, QStringLiteral("XBAR"), ensureXbarTable);
    if (!chart)
        return nullptr;
    store::Cursor &xbar = *chart;
    // This search only tells whether the day has a row at all, so the user is not shown an empty
    // list. The validity test comes first because two null dates compare equal, and a row without
    // a date would otherwise match.
    if (!day.isValid() || !xbar.locateWhere([&](const store::Cursor &r) { return r.date(u"tdate") == day; })) {
        documents::documentPrompter().inform(&form, QStringLiteral("확인"), QStringLiteral("해당일자 데이타가 없습니다!"));
        return nullptr;
    }
    s.select(kChartSlot);
    const auto chosen = documents::list_data(s, title, &form);
    s.select(documents::kWorkSlot);
    return chosen && xbar.onRow() ? &xbar : nullptr;
}

double chartMean(const store::Cursor &row, const char *prefix)
{
    // The mean of the readings the chart row holds: a 0 is no reading.
    const QString p = QString::fromUtf8(prefix);
    // Readings of 12, 0 and 13 give 12.5, not 8.3; with no reading at all the result is 0.
    return measuredMean({row.number(p + u'1'), row.number(p + u'2'), row.number(p + u'3')}, 1).value_or(0);
}

void finishImport(documents::TestForm &form)
{
    // The boxes are refreshed whatever the save returns, since the row already holds the imported
    // values.
    if (form.s_save() == documents::SaveState::Saved)
        documents::documentPrompter().inform(&form, QStringLiteral("확인"), QStringLiteral("데이타 입력완료!"));
    form.refreshForm();
}

}  // namespace vmz::concrete
