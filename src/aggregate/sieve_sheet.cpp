/*
 * Connects the back-calculation to the open form and its tables. An entry point finds a sheet of
 * its kind through form_name, runBackCalculation gathers the shown and stored values, and the pure
 * calculation answers with edits or a refusal. Writes go through the sheet's own boxes and depend
 * on the current rows of slot 1 and slot 4, so both are positioned before anything is written.
 */
#include "aggregate/sieve_sheet.h"

#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "shell/pub_var.h"

#include <QWidget>

namespace vmz::aggregate {
namespace {

// Reads by record number and leaves the cursor where it is; a position whose field the table lacks
// keeps the value SpecRow starts with.
SpecRow specAt(const store::Cursor &jong, qint64 recno)
{
    SpecRow row;
    row.code = jong.valueOf(recno, u"code").toString();
    row.name = jong.valueOf(recno, u"name").toString();
    for (int i = 0; i < kSpecPositions; ++i) {
        const QString n = QString::number(i + 1);
        if (jong.hasField(QStringLiteral("SA") + n))
            row.SA[size_t(i)] = jong.valueOf(recno, QStringLiteral("SA") + n).toDouble();
        if (jong.hasField(QStringLiteral("HA") + n))
            row.HA[size_t(i)] = jong.valueOf(recno, QStringLiteral("HA") + n).toDouble();
    }
    return row;
}

// True means a matching sheet was found and the calculation was run on it, even if that refused or
// met no document.
bool onOpenSheet(SieveSheet kind, const QString &docuno)
{
    QObject *form = shell::pv().form_name.object();
    auto *sheet = dynamic_cast<SieveSheetForm *>(form);
    if ((!sheet || sheet->sieveSheet() != kind) && form) {
        // A form that places a sieve panel hands the program that panel.
        sheet = nullptr;
        // The search covers nested children as well and stops at the first panel of the wanted
        // kind.
        for (QObject *child : form->findChildren<QObject *>())
            if (auto *panel = dynamic_cast<SieveSheetForm *>(child); panel && panel->sieveSheet() == kind) {
                sheet = panel;
                break;
            }
    }
    if (!sheet || sheet->sieveSheet() != kind)
        return false;
    runBackCalculation(*sheet, docuno);
    return true;
}

}  // namespace

SpecLookup lookUpSpec(const store::Cursor &jong, QStringView jCode)
{
    const int n = jong.count();
    for (int pos = 0; pos < n; ++pos) {
        const qint64 recno = jong.recnoAt(pos);
        SpecRow row = specAt(jong, recno);
        // One row at a time through the shared rule, so the first match wins.
        if (findSpecRow({row}, jCode))
            return {std::move(row), recno};
    }
    return {};
}

void runBackCalculation(SieveSheetForm &sheet, const QString &docuno)
{
    store::Session &session = sheet.sheetSession();
    store::Cursor &work = session.slot(documents::kWorkSlot);
    const QString number = text::trimBoth(docuno);
    // A match makes the document row current, which the stored masses and the later mass writes
    // rely on.
    if (!work.locateWhere([&](const store::Cursor &c) {
            return text::prefixEquals(text::trimBoth(c.text(u"docuno")), number);
        }))
        return;
    const QString jCode = work.text(u"j_code");
    const BackCalcMember member = backCalcMember(sheet.sieveSheet());

    BackCalcInput in;
    in.시료량 = sheet.shownSampleMass();
    for (int k = 1; k <= member.rows; ++k)
        in.통과율 << sheet.shownPassing(k);
    for (int box = 1; box <= member.rows + 1; ++box)
        in.남은량 << sheet.storedMass(box);
    if (session.isOpen(kSpecSlot)) {
        store::Cursor &jong = session.slot(kSpecSlot);
        const SpecLookup spec = lookUpSpec(jong, jCode);
        // writeLimit changes the current specification row, so the cursor must stand on the row
        // the limits were read from.
        if (spec.recno != 0)
            jong.go(spec.recno);
        // When the table is closed or has no matching row, the specification stays empty and
        // backCalculate refuses with its own message.
        in.spec = spec.row;
    }
    const BackCalcResult out = backCalculate(sheet.sieveSheet(), in);
    if (out.refusal) {
        // Nothing is written; the regrade shows the document's own percentages again.
        session.select(documents::kWorkSlot);
        documents::documentPrompter().inform(dynamic_cast<QWidget *>(&sheet), QStringLiteral("역산"), *out.refusal);
        sheet.regrade();
        return;
    }
    // Limits and masses are all written before the form methods and the regrade run, so those work
    // on the new values.
    for (const LimitEdit &edit : out.limitEdits)
        sheet.writeLimit(edit);
    for (int box = 1; box <= out.남은량.size(); ++box)
        sheet.writeMass(box, out.남은량[box - 1]);

    session.select(documents::kWorkSlot);
    QObject *form = sheet.sheetForm();
    if (member.refreshesForm)
        ui::callFormMethod(form, QStringLiteral("refreshForm"));
    if (member.commitsFirst)
        ui::callFormMethod(form, QStringLiteral("s_save"));
    sheet.regrade();
}

void ga_newgr5(const QString &docuno)
{
    onOpenSheet(SieveSheet::Newgr5, docuno);
}

void ga_grade5(const QString &docuno)
{
    onOpenSheet(SieveSheet::Grade5, docuno);
}

void ga_grade25(const QString &docuno)
{
    onOpenSheet(SieveSheet::Grade25, docuno);
}

void ga_newgr25(const QString &docuno)
{
    // The name is set only after a sheet of this kind was handled; otherwise finame keeps its
    // value.
    if (onOpenSheet(SieveSheet::Newgr25, docuno))
        shell::pv().finame = QStringLiteral("NEWGR25");
}

bool sj_save(store::Session &session)
{
    session.select(kSpecSlot);
    // A table that is not open has no buffered edits, hence true.
    if (!session.isOpen(kSpecSlot))
        return true;
    const documents::SaveResult result = documents::saveTable(session.slot(kSpecSlot));
    // Selected again so that slot 4 is current on return, whatever the commit selected.
    session.select(kSpecSlot);
    return !result.pendingLeft;
}

}  // namespace vmz::aggregate
