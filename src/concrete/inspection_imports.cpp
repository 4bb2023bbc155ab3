#include "concrete/inspection_imports.h"

#include "concrete/chart_rows.h"
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "documents/list_data.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"

namespace vmz::concrete {

store::Cursor *pickChartRow(documents::TestForm &form, const QString &title)
{
    store::Session &s = form.session();
    s.select(documents::kWorkSlot);
    if (!form.table().onRow())
        return nullptr;
    const QDate day = form.table().date(u"tdate");
    if (!s.isOpen(kChartSlot) || s.slot(kChartSlot).alias().compare(QLatin1String("XBAR"), Qt::CaseInsensitive) != 0) {
        store::Database *kdbf = s.database(form.spec().database);
        if (!kdbf)
            return nullptr;
        ensureXbarTable(*kdbf);
        s.open(kChartSlot, *kdbf, QStringLiteral("XBAR"), QStringLiteral("XBAR"), store::Buffering::None);
        s.select(documents::kWorkSlot);
    }
    store::Cursor &xbar = s.slot(kChartSlot);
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
    const QString p = QString::fromUtf8(prefix);
    return text::roundHalfAway((row.number(p + u'1') + row.number(p + u'2') + row.number(p + u'3')) / 3.0, 1);
}

void finishImport(documents::TestForm &form)
{
    if (form.s_save() == documents::SaveState::Saved)
        documents::documentPrompter().inform(&form, QStringLiteral("확인"), QStringLiteral("데이타 입력완료!"));
    form.refreshForm();
}

}  // namespace vmz::concrete
