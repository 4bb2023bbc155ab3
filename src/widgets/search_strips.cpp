/*
 * Builds the strips above the document grid that move the host to another document, and the title
 * with logo and date. Both searches work alike: they read a key from a box, move the cursor of the
 * host's table in the work slot, refresh the form and give the grid the focus. DocumentSearch goes
 * through a pick list started by Enter, while NumberFinder looks for one full number when its box
 * loses the focus. The current number is shared with the rest of the program through pv().ddocuno,
 * so a search has to keep it in step with the cursor.
 */
#include "widgets/search_strips.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/list_data.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/pictures.h"
#include "shell/pub_var.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::widgets {
namespace {

using documents::BoxBinding;
using shell::pv;

QHBoxLayout *stripLayout(QWidget *w)
{
    auto *line = new QHBoxLayout(w);
    line->setContentsMargins(2, 2, 2, 2);
    line->setSpacing(4);
    return line;
}

}  // namespace

// --- 서류찾기 ------------------------------------------------------------------------------

DocumentSearch::DocumentSearch(documents::TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body()), form_(form)
{
    setObjectName(QStringLiteral("서류찾기1"));
    QHBoxLayout *line = stripLayout(this);
    line->addWidget(new QLabel(QStringLiteral("찾는 서류번호"), this));
    box_ = static_cast<QLineEdit *>(form.bindOnPage(this, BoxBinding::plain({}).named(QStringLiteral("서류날짜"))));
    // Enter is caught by a filter on the box, since the strip itself gets no key events while the
    // box takes them.
    box_->installEventFilter(this);
    line->addWidget(box_);
    line->addWidget(new QLabel(QStringLiteral("(예 : 20050418 )"), this));
}

bool DocumentSearch::eventFilter(QObject *watched, QEvent *event)
{
    // Both Enter keys, main and keypad, start the search and are swallowed here, so that the box
    // does not act on them too; other keys go on to it.
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

documents::PastResultsRows documentSearchRows(store::Session &session, const store::Cursor &table, const QString &typed)
{
    const QString wanted = typed.trimmed();
    // The first character is judged before trimming, while the search uses the trimmed text.
    // Typing "2005" looks in docuno, but " 2005" with a leading blank looks for "2005" in nap.
    const bool byNumber = !typed.isEmpty() && typed.at(0).isDigit();
    const bool hasNap = table.hasField(u"nap");
    documents::PastResultsRows rows;
    rows.columns = {QStringLiteral("서류번호"), QStringLiteral("납품처")};
    // A text that is not a number needs nap to search in; without that field the list comes back
    // with its columns and no rows, and no query is run.
    if (!byNumber && !hasNap)
        return rows;
    // The text is a bound value: instr() keeps the letter case and takes "%" as it is.
    // The blanks a stored text ends with go in the query: the rows are taken as they come.
    const QString sql =
        QStringLiteral("SELECT rtrim(docuno), %1 FROM %2 WHERE instr(%3, ?) > 0 ORDER BY docuno, _recno")
            .arg(hasNap ? QStringLiteral("rtrim(nap)") : QStringLiteral("''"), store::quoted(table.tableName()),
                 byNumber ? QStringLiteral("docuno") : QStringLiteral("nap"));
    store::QueryRows found = session.fetch(sql, {wanted});
    rows.rows = std::move(found.rows);
    return rows;
}

void DocumentSearch::search()
{
    store::Session &s = form_.session();
    if (!s.isOpen(documents::kWorkSlot))
        return;
    store::Cursor &c = form_.table();
    const documents::PastResultsRows rows = documentSearchRows(s, c, box_->text());
    // The pick window answers with an index into rows.rows, or nothing when no row was taken. In
    // that case the box is emptied and the cursor is not moved, but the form is still refreshed
    // and the grid still gets the focus.
    const std::optional<int> taken = documents::pickListedRow(QStringLiteral(" >   데이타 조회 < "), rows, &form_);
    const QString number = taken ? rows.rows[*taken].value(0).toString() : QString();
    box_->setText(number);
    s.select(documents::kWorkSlot);
    // The document whose number has the same numeric value.
    if (!number.isEmpty()) {
        const double value = text::leadingNumber(number);
        // ddocuno is taken from the row the cursor landed on, not from the list, and keeps its
        // former value when no row matches.
        if (c.locateWhere([&](const store::Cursor &r) { return text::leadingNumber(r.text(u"docuno")) == value; }))
            pv().ddocuno = text::trimBoth(c.text(u"docuno"));
    }
    form_.refreshForm();
    form_.grid()->setFocus(Qt::OtherFocusReason);
}

// --- 찾기입력 ------------------------------------------------------------------------------

NumberFinder::NumberFinder(documents::TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body()), form_(form)
{
    setObjectName(QStringLiteral("찾기입력1"));
    QHBoxLayout *line = stripLayout(this);
    line->addWidget(new QLabel(QStringLiteral("서류번호"), this));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("서류번호"));
    number_->setMaxLength(10);
    number_->installEventFilter(this);
    line->addWidget(number_);
    line->addWidget(new QLabel(QStringLiteral("배합명"), this));
    auto *mix = new QLineEdit(this);
    mix->setObjectName(QStringLiteral("배합종류"));
    line->addWidget(mix);
    line->addWidget(new QLabel(QStringLiteral("로트번호"), this));
    line->addWidget(form.bindOnPage(this, BoxBinding::plain(QStringLiteral("TNO"))
                                              .named(QStringLiteral("로트번호"))
                                              .tip(QStringLiteral("여기를 클릭 하면 로트번호에 대한 자료가 표시 됩니다.!!!"))
                                              .unmarked()));
    line->addWidget(new QLabel(QString(), this));
    store::Session &s = form.session();
    // Starts the strip on the last document. In an empty table last() fails, so ddocuno and the
    // box become empty. The refresh comes last because the cursor has moved and the host's boxes,
    // 로트번호 among them, must show the new row.
    if (s.isOpen(documents::kWorkSlot)) {
        s.select(documents::kWorkSlot);
        store::Cursor &c = form.table();
        pv().ddocuno = c.last() ? text::trimBoth(c.text(u"docuno")) : QString();
        number_->setText(pv().ddocuno.text());
        form.refreshForm();
    }
}

// Detaching is done by disabling the header's number box, which keeps its text but takes no input.
// The box is looked up by name at each call, so a host without title1 is simply passed over.
void NumberFinder::setHeaderAttached(bool attached)
{
    QWidget *title = form_.findChild<QWidget *>(QStringLiteral("title1"));
    if (auto *box = title ? title->findChild<QLineEdit *>(QStringLiteral("서류번호")) : nullptr)
        box->setEnabled(attached);
}

bool NumberFinder::eventFilter(QObject *watched, QEvent *event)
{
    // searching_ ties one search to one stay in the box: getting the focus sets it, and leaving
    // clears it before numberLeft() runs, so focus changes caused by the message or the grid
    // cannot start the same search again. A popup, such as the box's context menu, also takes the
    // focus but does not count as leaving.
    if (watched == number_) {
        if (event->type() == QEvent::FocusIn) {
            searching_ = true;
            setHeaderAttached(false);
            store::Session &s = form_.session();
            if (s.isOpen(documents::kWorkSlot) && form_.table().onRow())
                number_->setText(text::trimBoth(form_.table().text(u"docuno")));
            number_->setModified(false);
        } else if (event->type() == QEvent::FocusOut && searching_
                   && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            searching_ = false;
            numberLeft();
        }
    }
    return QFrame::eventFilter(watched, event);
}

void NumberFinder::numberLeft()
{
    // The header is attached again before anything can return early; otherwise a closed work slot
    // would leave its box disabled.
    setHeaderAttached(true);
    store::Session &s = form_.session();
    if (!s.isOpen(documents::kWorkSlot))
        return;
    const QString wanted = number_->text().left(10);
    pv().ddocuno = wanted;
    s.select(documents::kWorkSlot);
    store::Cursor &c = form_.table();
    // The record number is kept because an unsuccessful search may have moved the cursor; the old
    // document is then made current again before the user is told. Zero means there was no record
    // to go back to.
    const qint64 here = c.recno();
    // Only trailing blanks are ignored: a stored "20050418  " matches "20050418", but "2005" does
    // not, since the whole number has to agree.
    if (!c.locateWhere([&](const store::Cursor &r) { return text::trimRight(r.text(u"docuno")) == text::trimRight(wanted); })) {
        if (here)
            c.go(here);
        documents::documentPrompter().inform(this, QString(), QStringLiteral("해당 DATA가 없습니다!"));
    }
    form_.refreshForm();
    form_.grid()->setFocus(Qt::OtherFocusReason);
}

// --- 서류상단제목 ---------------------------------------------------------------------------

TopTitle::TopTitle(documents::TestForm &form, QWidget *parent) : QFrame(parent ? parent : form.body())
{
    setObjectName(QStringLiteral("서류상단제목1"));
    QHBoxLayout *line = stripLayout(this);
    // Three narrow box frames, 4 pixels wide, stand as bars left of the logo.
    for (int i = 1; i <= 3; ++i) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Shape%1").arg(i));
        frame->setFrameShape(QFrame::Box);
        frame->setFixedWidth(4);
        line->addWidget(frame);
    }
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(ui::picture(QStringLiteral("bmpico/maker_logo.gif"), 32, QStringLiteral("M")));
    line->addWidget(logo);
    line->addStretch(1);
    line->addWidget(new QLabel(QStringLiteral("DATE :"), this));
    // The date is read from the host once, when the title is built, and the label is not updated
    // later.
    auto *date = new QLabel(text::dateText(form.today()), this);
    date->setObjectName(QStringLiteral("날짜"));
    line->addWidget(date);
}

}  // namespace vmz::widgets
