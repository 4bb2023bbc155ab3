/*
 * Builds the header strip of one document and lays its boxes, pickers and date fields on a
 * four-column grid. The six pickers start from one template, pairSpec(), and pairSpecs() then
 * adjusts the customer, sampling place and specification pairs. The constructor creates all
 * widgets first and only then runs init() on the pickers in list order. After that the one piece
 * of logic here is numberLeft(), which decides on which record the form stands once the document
 * number has been typed. It works on the form's session and table and on the shared variable
 * ddocuno.
 */
#include "widgets/IncomingHeader.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "shell/pub_var.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace vmz::widgets {
namespace {

using documents::BoxBinding;
using documents::PickerSpec;
using Step = PickerSpec::Step;

const QString kCodeTip = QStringLiteral("좌측더블클릭: 코드순 /가나다순 ,우측클릭/Ins=삽입,현장명공란/Del=삭제!!");
const QString kLotTip = QStringLiteral("여기를 클릭 하면 로트번호에 대한 자료가 표시 됩니다.!!!");
const QColor kPale(188, 255, 255);

// Fills in what the six pairs have in common. pairSpecs() overrides single fields afterwards, so a
// default changed here reaches the pairs that do not set that field themselves. The class name is
// derived from the name box: "시험자" gives "시험자쌍".
PickerSpec pairSpec(const char *caption, int slot, const char *master, const char *codeList, const char *codeField,
                    const char *nameBox, const char *nameField)
{
    PickerSpec s;
    s.className = QString::fromUtf8(nameBox) + QStringLiteral("쌍");
    s.caption = QString::fromUtf8(caption);
    s.slot = slot;
    s.master = QString::fromUtf8(master);
    s.codeBox = QString::fromUtf8(codeList);
    s.codeField = QString::fromUtf8(codeField);
    s.nameBox = QString::fromUtf8(nameBox);
    s.nameField = QString::fromUtf8(nameField);
    s.digits = 4;
    s.codeTooltip = kCodeTip;
    s.start = {Step::Purge, Step::List, Step::Show};
    s.purge = PickerSpec::Purge::Committed;
    s.match = PickerSpec::Match::TrimmedEqual;
    s.refreshOnPick = true;
    s.commitOnName = true;
    s.refreshOnName = true;
    s.newCodeToDocument = false;
    s.keysToName = true;
    s.focusColour = QColor(128, 255, 255);
    return s;
}

// The six pairs in the header's order of creation.
QList<PickerSpec> pairSpecs()
{
    PickerSpec customer = pairSpec("납  품  처", 2, "GORAE", "납품처번호", "NAP_CODE", "납품처", "nap");
    customer.customer = true;
    // The start list is replaced as a whole, here and for the specification, so a step added to
    // the template's list does not reach these two pairs. The customer shows its code before the
    // purge, the template after it.
    customer.start = {Step::Show, Step::Purge, Step::NameFromMaster, Step::List};
    customer.commitOnPick = true;
    customer.focusColour = kPale;
    PickerSpec place = pairSpec("채취  장소", 5, "SANJI", "채취장소번호", "SA_CODE", "채취장소", "SANJI");
    place.renameByShownCode = true;
    place.nameWrites = PickerSpec::NameWrites::RowCodeAndName;
    PickerSpec spec = pairSpec("규      격", 4, "JONG", "규격번호", "j_CODE", "규격", "agg");
    spec.start = {Step::Purge, Step::List, Step::Show, Step::NameFromMaster};
    // This order is also the order on the grid and the order in which init() runs. The three MAN
    // pairs work on the same slot 3 and differ in caption, boxes and document field.
    return {customer,
            pairSpec("시  험  자", 3, "MAN", "시험자번호", "M_CODE", "시험자", "man"),
            pairSpec("채  취  자", 3, "MAN", "채취자번호", "C_CODE", "채취자", "cMAN"),
            pairSpec("확  인  자", 3, "MAN", "확인자번호", "H_CODE", "확인자", "hman"),
            place,
            spec};
}

}  // namespace

IncomingHeader::IncomingHeader(documents::TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body()), form_(form)
{
    setObjectName(QStringLiteral("title1"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // The caption goes into the given column and the widget into the next one: column 0 fills 0
    // and 1, column 2 fills 2 and 3.
    auto labelled = [&](int row, int column, const QString &caption, QWidget *w) {
        grid->addWidget(new QLabel(caption, this), row, column);
        grid->addWidget(w, row, column + 1);
    };

    auto *lot = form.bindOnPage(this, BoxBinding::plain(QStringLiteral("TNO")).named(QStringLiteral("로트번호")).tip(kLotTip));
    labelled(0, 0, QStringLiteral("로트 번호"), lot);
    int row = 1;
    // Row 0 holds the lot number, so the six pickers take rows 1 to 6, each across columns 0 and
    // 1. The header owns them as their Qt parent; pairs_ only points to them.
    for (const PickerSpec &spec : pairSpecs()) {
        auto *p = new documents::HeaderPicker(spec, form, this);
        pairs_ << p;
        grid->addWidget(p, row++, 0, 1, 2);
    }

    auto date = [&](const char *field, const char *name) {
        auto *d = new documents::DateField(QString::fromUtf8(field), QString::fromUtf8(name), form, this);
        dates_ << d;
        return d;
    };
    labelled(0, 2, QStringLiteral("서류  번호"),
             number_ = static_cast<QLineEdit *>(form.bindOnPage(
                 this, BoxBinding::documentNumber().whenTyped([this] { numberLeft(); }))));
    labelled(1, 2, QStringLiteral("시험  일자"), date("tdate", "Dpk1"));
    // Both receiving dates share one grid cell. date() creates its field as a child of the header,
    // and adding it to this layout moves it under the inner widget.
    auto *received = new QWidget(this);
    auto *from = new QHBoxLayout(received);
    from->setContentsMargins(0, 0, 0, 0);
    from->addWidget(date("ndate", "Dpk2"));
    from->addWidget(new QLabel(QStringLiteral("부터"), received));
    from->addWidget(date("ndate1", "Dpk3"));
    from->addWidget(new QLabel(QStringLiteral("까지"), received));
    labelled(2, 2, QStringLiteral("입고  일자"), received);
    labelled(3, 2, QStringLiteral("채취 일자"), date("cdate", "Dpk4"));
    labelled(4, 2, QStringLiteral("로트  크기"),
             form.bindOnPage(this, BoxBinding::plain(QStringLiteral("LOT")).named(QStringLiteral("로트크기")).tintedWith(kPale)));
    labelled(5, 2, QStringLiteral("생산공장"),
             form.bindOnPage(this, BoxBinding::plain(QStringLiteral("chae")).named(QStringLiteral("생산공장")).tintedWith(kPale)));

    // The header's start: each pair in its order, then the specification's slot stays selected.
    for (documents::HeaderPicker *p : pairs_)
        p->init();
    form.session().select(4);
}

documents::HeaderPicker *IncomingHeader::pair(const QString &codeList) const
{
    // Matches the code list's name, not the name box: "납품처번호" finds the customer pair. An unknown
    // name gives nullptr, which the caller must test.
    for (documents::HeaderPicker *p : pairs_)
        if (p->spec().codeBox == codeList)
            return p;
    return nullptr;
}

void IncomingHeader::refresh()
{
    // The pickers and date fields are fields of the form of their own; the bound boxes are
    // the form's.
}

void IncomingHeader::numberLeft()
{
    store::Session &s = form_.session();
    if (!s.isOpen(documents::kWorkSlot))
        return;
    s.select(documents::kWorkSlot);
    store::Cursor &c = form_.table();
    const QString clicked = text::trimBoth(shell::pv().ddocuno.text());
    // The search moves the cursor, so the record number is noted before it starts and a failed
    // search can go back to it.
    const qint64 here = c.recno();
    // An empty ddocuno skips the search and counts as not found. Both numbers are trimmed, so
    // padding blanks in the field do not prevent a match.
    const bool found = !clicked.isEmpty() && c.locateWhere([&](const store::Cursor &r) {
        return text::trimBoth(r.text(u"docuno")) == clicked;
    });
    if (!found) {
        if (here)
            c.go(here);
        form_.s_save();  // the renumbered document
    }
    // Runs after both outcomes, when the cursor has its final place, so the form shows the record
    // found or the one just saved.
    form_.refreshForm();
    form_.grid()->setFocus(Qt::OtherFocusReason);
}

}  // namespace vmz::widgets
