/*
 * Gathers the ticked batch records into one new row of the open weighing document and tells the
 * user how it ended. 동하중데이타입력 copies the ticked rows, clears the ticks, lays the fields from
 * importedBatchFields over a copy of the current document and passes the result to
 * addImportedDocument, whose status goes to tellBatchInput. installBatchImport must run before the
 * batch page's hook can reach this input.
 */
#include "weighing/batch_import.h"

#include "documents/BatchPage.h"
#include "documents/document_life.h"
#include "documents/shipment_input.h"
#include "platform/store/store.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "weighing/scale_check_calc.h"

namespace vmz::weighing {

using shell::pv;

void 동하중데이타입력(store::Session &session, const QDate &)
{
    if (!session.isOpen(documents::kBatchWorkSlot) || !session.isOpen(documents::kWorkSlot))
        return;
    store::Cursor &batches = session.slot(documents::kBatchWorkSlot);
    store::Cursor &work = session.slot(documents::kWorkSlot);
    // Whole rows are copied out because the cursor moves on and the ticks are cleared before the
    // values are used.
    QList<QVariantMap> ticked;
    for (bool on = batches.first(); on; on = batches.next())
        if (batches.value(u"chk").toBool()) {
            QVariantMap row;
            for (const store::FieldDef &f : batches.definition().fields)
                row.insert(f.name, batches.value(f.name));
            ticked << row;
        }
    // The ticks are the user's choice for this one input.
    for (bool on = batches.first(); on; on = batches.next())
        documents::setIfChanged(batches, u"chk", false);
    documents::saveTable(batches);
    // The passes above leave the cursor at the end, so it goes back to the remembered record,
    // before the return for no ticks.
    batches.go(qint64(pv().현레코드위치3.number()));
    session.select(documents::kWorkSlot);
    if (ticked.isEmpty())
        return;

    // The current document is copied first and the imported fields inserted second, so an imported
    // value wins wherever both have one. Without a current row only the imported fields are
    // filled.
    QVariantMap values;
    if (work.onRow())
        for (const store::FieldDef &f : work.definition().fields)
            values.insert(f.name, work.value(f.name));
    const bool monitors = pv().finame.text().startsWith(QLatin1String("DONGSIN"), Qt::CaseInsensitive);
    const QVariantMap imported = importedBatchFields(ticked, work.hasField(u"slug"), monitors);
    // Fields the open table does not have are dropped here, so one import serves tables of
    // different layouts.
    for (auto it = imported.cbegin(); it != imported.cend(); ++it)
        if (work.hasField(it.key()))
            values.insert(it.key(), it.value());
    const documents::InputResult result =
        documents::addImportedDocument(work, imported.value(QStringLiteral("tdate")).toDate(), values);

    if (result.status == documents::InputResult::Status::Done && work.hasField(u"slug"))
        pv().sslug = work.number(u"slug");
    tellBatchInput(result.status);
}

void tellBatchInput(documents::InputResult::Status status)
{
    const QString title = QStringLiteral("계량값입력");
    switch (status) {
    case documents::InputResult::Status::Done:
        shell::prompter().inform(title, QStringLiteral(" 데이타 입력 완료!"), shell::Prompter::Icon::Information);
        break;
    case documents::InputResult::Status::DayFull:
        shell::prompter().inform(title, QStringLiteral("이 날짜의 서류번호가 모두 사용되었습니다 (99건)."),
                                 shell::Prompter::Icon::Warning);
        break;
    // Every status other than Done and DayFull is told as a table in use, to be tried again.
    default:
        shell::prompter().inform(title, QStringLiteral("저장 대기: 다른 작업장이 테이블을 사용 중입니다. 다시 입력 하십시오."),
                                 shell::Prompter::Icon::Warning);
    }
}

void installBatchImport()
{
    // The session is fetched when the hook is called, not when it is installed.
    documents::batchInputHooks().동하중데이타입력 = [](const QDate &tdate) { 동하중데이타입력(shell::session(), tdate); };
}

}  // namespace vmz::weighing
