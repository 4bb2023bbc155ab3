/*
 * Keeps one set of past-result rows for the process, shows it in a modal window, re-sorts the
 * table in slot 1 and opens web addresses. A query replaces the held rows first, and the window
 * then copies them into its own model, so it has to be built after the query. Closing the window
 * by its button and re-sorting share one last step, which puts slot 1 back on the document named
 * by the global ddocuno. The address opener stands apart and shares none of this state.
 */
#include "drafts/past_results_drafts.h"

#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/list_data.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/ribbon_settings.h"
#include "shell/pub_var.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vmz::drafts {
namespace {

using shell::pv;

// Function-local static: built on first use and alive until the program ends, so the reference
// lisaData hands out stays valid while its contents change with the next query.
documents::PastResultsRows &heldRows()
{
    static documents::PastResultsRows rows;
    return rows;
}

// Moves slot 1 to the first record whose trimmed number begins with ddocuno.
void toCurrentDocument(store::Session &session)
{
    // The slot is selected even when no table is open in it; only the search is skipped then.
    session.select(documents::kWorkSlot);
    if (!session.isOpen(documents::kWorkSlot))
        return;
    const QString number = text::trimBoth(pv().ddocuno.text());
    // The match is on the beginning, so the order of the table decides between candidates: for
    // ddocuno "A-1", a row "A-12" standing before "A-1" is the one reached.
    session.slot(documents::kWorkSlot).locateWhere([&](const store::Cursor &c) {
        return text::prefixEquals(text::trimBoth(c.text(u"docuno")), number);
    });
}

}  // namespace

const documents::PastResultsRows &lisaData()
{
    return heldRows();
}

Browse2Window::Browse2Window(store::Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), session_(session)
{
    setObjectName(QStringLiteral("browse2"));
    setWindowTitle(QStringLiteral("W/b(건축)공식참고자료"));
    setModal(true);
    resize(640, 420);

    const documents::PastResultsRows &rows = lisaData();
    model_ = new QStandardItemModel(int(rows.rows.size()), int(rows.columns.size()), this);
    model_->setHorizontalHeaderLabels(rows.columns);
    // The inner loop also stops at the row's own length, so a row shorter than the column list
    // leaves its last cells empty instead of reading past its end.
    for (int r = 0; r < rows.rows.size(); ++r)
        for (int c = 0; c < rows.columns.size() && c < rows.rows[r].size(); ++c) {
            const QVariant &v = rows.rows[r][c];
            auto *item = new QStandardItem;
            // Dates become text here, 5 March 2024 showing as "2024.03.05"; other values go in as
            // they are and the view formats them.
            item->setData(v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(QStringLiteral("yyyy.MM.dd"))) : v,
                          Qt::DisplayRole);
            item->setEditable(false);
            model_->setItem(r, c, item);
        }
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("_grid1"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();

    auto *input = new QPushButton(QStringLiteral("자료입력"), this);
    input->setObjectName(QStringLiteral("Command1"));
    auto *close = new QPushButton(QStringLiteral("종  료"), this);
    close->setObjectName(QStringLiteral("Command2"));
    connect(close, &QPushButton::clicked, this, [this] { finish(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(input);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    takeFormColour();
}

void Browse2Window::changeEvent(QEvent *event)
{
    // Qt sends ActivationChange when a window loses activation too; the second test limits the
    // recolouring to gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        takeFormColour();
    QDialog::changeEvent(event);
}

void Browse2Window::takeFormColour()
{
    const ui::RibbonSettings *settings = ui::RibbonSettings::instance();
    if (!settings)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, settings->style().formBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    update();
}

void Browse2Window::finish()
{
    // The record is moved before accept(), so slot 1 is already in place when exec() returns to
    // the caller. Esc rejects the dialog without passing through here.
    toCurrentDocument(session_);
    accept();
}

void list_data1(store::Session &session, const QString &test_name, QWidget *parent)
{
    // The title is tested first because assigning the result of a query that does not run would
    // overwrite the rows kept from the last one.
    if (documents::pastResultsQuery(test_name, documents::PastResultsTitles::Older))
        heldRows() = documents::pastResultsRows(session, test_name, documents::PastResultsTitles::Older);
    Browse2Window window(session, parent);
    window.exec();
}

void sort_doc(store::Session &session, const QString &sort_name)
{
    if (text::prefixEquals(pv().finame.text().toUpper(), u"PYO1"))
        return;
    session.select(documents::kWorkSlot);
    store::Cursor &work = session.slot(documents::kWorkSlot);
    if (text::prefixEquals(sort_name, u"docuno"))
        work.setOrder(store::Order::byFields({QStringLiteral("docuno")}, true));
    else
        work.setOrder(store::Order::byFields({QStringLiteral("nap")}));
    // Runs after the new order is set, since the first matching record depends on that order.
    toCurrentDocument(session);
}

QString intnetAddress(const QString &i_juso)
{
    const QString address = text::trimBoth(i_juso);
    if (address.startsWith(QLatin1String("kr")))
        return QStringLiteral("http://") + address + u'/';
    return QStringLiteral("http://www.") + address + u'/';
}

std::function<bool(const QUrl &)> &urlOpener()
{
    // Returned by reference, so an opener assigned from outside stays in use until another is
    // assigned.
    static std::function<bool(const QUrl &)> opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return opener;
}

bool intnet(const QString &i_juso, QWidget *parent)
{
    const QString address = intnetAddress(i_juso);
    const QUrl url(address, QUrl::StrictMode);
    // Blanks are looked for in the text itself, apart from what QUrl makes of it. Since the
    // address is already trimmed, only blanks inside it count.
    const bool plain = !address.contains(QRegularExpression(QStringLiteral("\\s")));
    if (!plain || !url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty()) {
        documents::documentPrompter().inform(parent, QStringLiteral("인터넷"),
                                             QStringLiteral("인터넷 주소가 아닙니다: ") + text::trimBoth(i_juso));
        return false;
    }
    urlOpener()(url);
    return true;
}

}  // namespace vmz::drafts
