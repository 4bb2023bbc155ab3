/*
 * Sets up the dong inspection form on the batch check frame and adds the result grid. compute()
 * carries a batch through: the row becomes input, the limits are read, inspectBatch() judges,
 * storeBatch() saves, and the grid's table is refilled last. That table sits in slot 10; it is
 * bound to the grid after the frame's tables are open and unbound before it is closed.
 * Registration also sets how printed rows get their water texts.
 */
#include "weighing/DongForm.h"

#include "documents/document_prompts.h"
#include "documents/form_factory.h"
#include "platform/store/store.h"
#include "platform/ui/styled_widgets.h"
#include "printing/report_driver.h"
#include "shell/pub_var.h"

#include <QDir>
#include <QTabWidget>
#include <QTableView>

namespace vmz::weighing {
namespace {

using store::FieldDef;

constexpr int kGridSlot = 10;
const QString kCaption = QStringLiteral("동하중검사");

documents::FieldMixHostSpec dongSpec()
{
    documents::FieldMixHostSpec h;
    documents::FormSpec &f = h.form;
    f.name = QStringLiteral("dong");
    f.caption = kCaption;
    f.title = QStringLiteral("동하중 검사 성적서");
    f.검사종류 = 2;
    f.prt_jong = 2;
    f.mde_use = 1;
    f.multiRow = true;
    f.limitEditor = QStringLiteral("GiDong");
    f.dateFields = {QStringLiteral("tdate"), QStringLiteral("cdate"), QStringLiteral("jdate")};
    h.table = dongTableDef();
    h.weighing = true;
    return h;
}

}  // namespace

store::TableDef dongTableDef()
{
    QList<FieldDef> f = batchCheckFields();
    // jdate must be among the columns, because dongSpec() lists it as a date field.
    f << FieldDef::date("jdate") << FieldDef::character("s_pa", 8) << FieldDef::numeric("cntnum", 3);
    return store::TableDef(QStringLiteral("DONG"), f);
}

DongForm::DongForm(store::Session &session, QWidget *parent) : BatchCheckForm(dongSpec(), session, parent)
{
    QWidget *b = body();
    // loadRowsEnd() is 242, so the grid starts at 250 and the plant frame at 250 + 154 + 36 = 440,
    // which leaves the frame 280 down to kQuickPrintTop.
    int y = loadRowsEnd() + 8;
    grid_ = new ResultGrid(GridHost::Dong, b);
    grid_->setGeometry(kLeft, y, 20 * 40 + 4, 7 * ResultGrid::kRowHeight + ResultGrid::kHeaderHeight);
    y += 7 * 22 + 36;
    gradingFrame()->setGeometry(8, 316, 464, 170);
    plantFrame()->setGeometry(kLeft, y, 20 * 40 + 4, kQuickPrintTop - y);
    gradingFrame()->setCurrentIndex(0);
    placeButtonRow(kButtonRow);
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, 494);
    placeContinuousInputNote(QRect(8, 520, 400, 24));
    // The W column holds the total water W1 + W2 (item 19's slot).
    takeWeighedCells(kCaption, dongWeighedFields(), QStringLiteral("W"));
}

void DongForm::openAuxiliaryTables()
{
    BatchCheckForm::openAuxiliaryTables();
    grid_->bind(&openResultTable(session(), QDir::currentPath(), kGridSlot, true));
    // Done after bind(), so the plant frame matches the width the grid has then.
    plantFrame()->resize(grid_->width(), plantFrame()->height());
    session().select(documents::kWorkSlot);
}

void DongForm::releaseAuxiliaryTables()
{
    // The grid lets go first, so it does not point at a table that is closed below.
    grid_->bind(nullptr);
    if (session().slotOf(kResultAlias) == kGridSlot)
        session().close(kGridSlot);
    BatchCheckForm::releaseAuxiliaryTables();
}

void DongForm::compute()
{
    bool zeroVolume = false;
    const BatchInput in = batchInput(&zeroVolume);
    // The row already holds the replacement volume when this notice appears.
    if (zeroVolume)
        documents::documentPrompter().inform(this, kCaption, QStringLiteral("m3값이 0입니다!"));
    // limits() throws when dong1 is not open; storeBatch() is then not reached, so no targets or
    // verdicts are written by it.
    const Tolerances tolerances = limits();
    const BatchResult r = inspectBatch(in, tolerances);
    storeBatch(r, tolerances);

    std::array<ItemTexts, kItemCount> texts;
    for (int i = 1; i <= kItemCount; ++i) {
        const BatchItem &item = r.items[size_t(i - 1)];
        texts[size_t(i - 1)] = {item.su, item.er, item.oc, item.ge, item.pa};
    }
    // The column W shows the total water, judged against the W1 tolerances.
    texts[18] = {r.water.su, r.water.er, r.water.oc, r.water.ge, r.water.pa};
    // The grid gets a copy because one place differs: item 19 (index 18) is shown with the limits
    // of item 11 (index 10).
    Tolerances shown = tolerances;
    shown.upper[18] = tolerances.upper[10];
    shown.lower[18] = tolerances.lower[10];
    // Without the result table the batch is still computed and stored; just the grid goes
    // unfilled.
    if (store::Cursor *rows = session().find(kResultAlias)) {
        fillResultGrid(*rows, texts, shown, GridHost::Dong);
        grid_->refresh();
    }
    session().select(documents::kWorkSlot);
}

void DongForm::clearResults()
{
    BatchCheckForm::clearResults();
    clearResultGridShown();
}

void registerDongForm()
{
    documents::registerTestForm<DongForm>(QStringLiteral("dong"));
    // Each printed batch carries the W column's target and weighed total beside its verdict
    // pa19, as the grid shows them; the filler rows stay blank.
    printing::setRowJudgement(QStringLiteral("DONG"), {{QStringLiteral("w_su"), QStringLiteral("w_ge")}, 8, [](store::Cursor &row) {
                                  if (row.text(u"docuno").trimmed().isEmpty())
                                      return;
                                  const auto [su, ge] = totalWaterTexts(row.text(u"su11"), row.text(u"su12"),
                                                                        row.number(u"wa1"), row.number(u"wa2"));
                                  row.setValue(u"w_su", su);
                                  row.setValue(u"w_ge", ge);
                              }});
}

}  // namespace vmz::weighing
