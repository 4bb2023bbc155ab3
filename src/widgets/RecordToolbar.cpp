/*
 * Builds a row of push buttons from one table for two kinds of toolbar and carries out their
 * commands on the form's documents. A row's caption picks the command its button is connected to.
 * add(), go() and save() first check that the work slot is open and select it, then move or write
 * through the form's cursor and end in finish(). They share two shell variables: finame tells
 * which host screen is running, and ddocuno carries the current document number from go() to the
 * analysis kind's save().
 */
#include "widgets/RecordToolbar.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/pictures.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"
#include "shell/status_notice.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

namespace vmz::widgets {
namespace {

using shell::pv;

// One button for both kinds of toolbar. The constructor branches on the caption, so changing a
// caption here also changes which command the button gets unless the branch is changed with it.
struct ButtonRow {
    const char *record;    // member of 작업버튼
    const char *analysis;  // member of 분석단추; "" none
    const char *caption;
    const char *picture;
    const char *tooltip;
    const char *mark = "";  // the stand-in's mark where the picture file is missing
};

// The table order is the order on screen. The four rows without a caption must stay in the order
// first, previous, next, last, because the constructor hands out their steps by counting them.
const ButtonRow kButtons[] = {
    {"작업", "Command4", "입력", "app1.ico", "이곳을 클릭 하면 신규 데이타가 입력 됩니다.!!!"},
    {"결제", "결제", "결제", "info.ico", "이곳을 클릭 하면 결제란및 양식번호을 변경 할 수 있습니다"},
    {"Command1", "Command6", "", "wztop.bmp", "맨 처음 데이타로 갑니다", "«"},
    {"Command2", "Command7", "", "wzback.bmp", "지금 바로 전 데이타로 갑니다", "‹"},
    {"Command3", "Command8", "", "wznext.bmp", "지금 데이타의 다음 으로  갑니다", "›"},
    {"Command4", "Command9", "", "wzend.bmp", "맨 마지막 데이타로 갑니다", "»"},
    {"종료", "Command10", "종료", "exit.ico", "이곳을 클릭 하면 작업을 종료 합니다"},
    {"인쇄", "", "인쇄", "wzprint.bmp", "이곳을 클릭 하면 인쇄를 시작 합니다"},
    {"정리", "Command11", "삭제", "del.bmp", "이곳을 클릭 하면 불필요한 데이타를 한꺼번에 여러개를 삭제 할수 있습니다"},
    {"Command5", "Command12", "저장", "save.bmp", ""},
    {"Command6", "Command13", "참고자료", "note14.ico", ""},
};

// The hosts that show the reference button.
bool showsReference(const QString &finame)
{
    // Compares beginnings without regard to case, so one entry covers longer names too: "NO200"
    // also accepts "no200a". Blanks around the host name are ignored.
    for (const char *n : {"NEWGR25", "NEWGR5", "GUNIT", "NO200", "PYO", "PYO1", "SAND", "YUNSUK", "AGG40", "XRSCHART",
                          "XRSCHART1", "ADREP", "ANJUNG", "ANJUNG2", "YUHAE", "CEREPORT", "LOS", "JUMTO", "YUM"})
        if (finame.trimmed().startsWith(QLatin1String(n), Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

RecordToolbar::RecordToolbar(Kind kind, documents::TestForm &form, QWidget *parent)
    : QFrame(parent ? parent : form.body()), kind_(kind), form_(form)
{
    setObjectName(kind == Kind::Record ? QStringLiteral("작업버튼1") : QStringLiteral("분석단추1"));
    setFrameShape(QFrame::Box);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // Consumed one by one by the rows without a caption: the first gets -2, the fourth 2. A fifth
    // such row would read past the end of the array.
    const int moves[] = {-2, -1, 1, 2};
    int move = 0;
    for (const ButtonRow &b : kButtons) {
        const QString member = QString::fromUtf8(kind == Kind::Record ? b.record : b.analysis);
        // An empty member name leaves the button out of this kind; that is how the analysis
        // toolbar goes without the print button.
        if (member.isEmpty())
            continue;
        const QString caption = QString::fromUtf8(b.caption);
        auto *button = new QPushButton(caption, this);
        // The object name is what button() searches for. The same name can mean different buttons:
        // Command4 is the move to the last document on the record toolbar and the entry button on
        // the analysis one.
        button->setObjectName(member);
        // Inside a dialog Qt makes push buttons auto-default, and the Enter key could then press
        // one of them.
        button->setAutoDefault(false);
        button->setToolTip(QString::fromUtf8(b.tooltip));
        button->setIcon(QIcon(ui::picture(QStringLiteral("bmpico/") + QString::fromUtf8(b.picture), 20,
                                          caption.isEmpty() ? QString::fromUtf8(b.mark) : caption)));
        row->addWidget(button);
        if (caption == u"입력") {
            connect(button, &QPushButton::clicked, this, &RecordToolbar::add);
        } else if (caption == u"결제") {
            connect(button, &QPushButton::clicked, this, [this] {
                form_.결재난대화상자();
                form_.refreshForm();
            });
        } else if (caption.isEmpty()) {
            // The step is copied into the handler, since move goes on counting after this button
            // is connected.
            const int step = moves[move++];
            connect(button, &QPushButton::clicked, this, [this, step] { go(step); });
        } else if (caption == u"종료") {
            connect(button, &QPushButton::clicked, &form_, &QWidget::close);
        } else if (caption == u"인쇄") {
            connect(button, &QPushButton::clicked, this, [this] {
                // Passes the click on to the form's own button, so printing has one path. On a
                // form without a button of that name nothing happens.
                if (auto *print = form_.findChild<QPushButton *>(QStringLiteral("출력")))
                    print->click();
            });
        } else if (caption == u"삭제") {
            connect(button, &QPushButton::clicked, this, [this] {
                form_.삭제대화상자();
                form_.refreshForm();
            });
        } else if (caption == u"저장") {
            connect(button, &QPushButton::clicked, this, &RecordToolbar::save);
        } else {
            // Decided once, while the toolbar is built, so finame must already name the host by
            // then.
            button->setVisible(showsReference(pv().finame.text()));
            connect(button, &QPushButton::clicked, this,
                    [] { shell::statusNotice(shell::notBuiltNotice(QStringLiteral("참고자료"))); });
        }
    }
}

QPushButton *RecordToolbar::button(const QString &member) const
{
    return findChild<QPushButton *>(member);
}

void RecordToolbar::finish()
{
    form_.refreshForm();
    form_.grid()->setFocus(Qt::OtherFocusReason);
}

void RecordToolbar::add()
{
    store::Session &s = form_.session();
    if (!s.isOpen(documents::kWorkSlot))
        return;
    s.select(documents::kWorkSlot);
    store::Cursor &c = form_.table();
    if (kind_ == Kind::Record) {
        form_.서류입력();  // a copy of the current document but its number
        finish();
        return;
    }
    // The analysis screens copy the last record; a chart keeps the period's date.
    const bool chart = pv().finame.text().startsWith(QLatin1String("XRSCHART"), Qt::CaseInsensitive);
    // The record number of the last document is the source of the copy; 0 is passed on when the
    // move to the last record fails.
    const qint64 last = c.last() ? c.recno() : 0;
    form_.서류입력(last, {});
    // gd1 is the chart form's own global: without it the copy keeps today's date.
    const shell::Var *gd1 = pv().exists(QStringLiteral("gd1")) ? &pv().var(QStringLiteral("gd1")) : nullptr;
    // The tests run from left to right: the date is written only with a valid gd1, a current row
    // and a tdate field, and the save follows only if the value really changed.
    if (chart && gd1 && gd1->date().isValid() && c.onRow() && c.hasField(u"tdate")
        && documents::setIfChanged(c, u"tdate", gd1->date()))
        form_.s_save();
    form_.initGrid();
    finish();
}

void RecordToolbar::go(int step)
{
    store::Session &s = form_.session();
    if (!s.isOpen(documents::kWorkSlot))
        return;
    s.select(documents::kWorkSlot);
    store::Cursor &c = form_.table();
    const int n = c.count();
    if (n > 0) {
        // Positions count from 0. A cursor on no row is taken as standing on the last one, so
        // "previous" then goes to n - 2. With five documents and the cursor at 2, "next" goes to
        // 3; at 4 it tells that this is the last.
        const int at = c.onRow() ? c.position() : n - 1;
        if (step == -2) {
            c.first();
        } else if (step == 2) {
            c.last();
        } else if (step == -1 && at == 0) {
            c.first();
            documents::documentPrompter().inform(this, QString(), QStringLiteral("보고 계신것이 이미 첫번째 입니다!"));
        } else if (step == 1 && at == n - 1) {
            documents::documentPrompter().inform(this, QString(), QStringLiteral("보고 계신것이 이미 마지막번째 입니다!"));
            c.last();
        } else {
            c.goPosition(at + step);
        }
        // Kept in step with the cursor after a move, also when the move stopped at an end. An
        // empty table skips this and leaves ddocuno as it was.
        pv().ddocuno = text::trimBoth(c.text(u"docuno"));
    }
    // These hosts draw a curve from the document, so it is redrawn and the results are recomputed
    // before finish() refreshes the form. The drawing method is called by its name.
    const QString name = pv().finame.text();
    if (name.startsWith(QLatin1String("GRADE"), Qt::CaseInsensitive) || name.startsWith(QLatin1String("NEWGR"), Qt::CaseInsensitive)) {
        ui::callFormMethod(&form_, QStringLiteral("골재그래프표시"));
        form_.화면계산표시();
    }
    finish();
}

void RecordToolbar::save()
{
    store::Session &s = form_.session();
    if (!s.isOpen(documents::kWorkSlot))
        return;
    // The chart rows are saved first, while the work slot is selected only afterwards, so the
    // steps below act on the document table.
    if (kind_ == Kind::Analysis && pv().finame.text().contains(QLatin1String("CHART"), Qt::CaseInsensitive)
        && s.isOpen(7))
        documents::saveTable(s.slot(7));
    s.select(documents::kWorkSlot);
    store::Cursor &c = form_.table();
    if (kind_ == Kind::Record) {
        // The mark is cleared before s_save(), so the cleared value goes out with the same save.
        // Tables without the field skip it.
        if (c.onRow() && c.hasField(u"USE_CHK"))
            documents::setIfChanged(c, u"USE_CHK", 0);
        form_.s_save();
        c.go(qint64(pv().현레코드위치.number()));
    } else {
        // ddocuno is the number go() stores after a move. The cursor is sent to that document
        // before the save, and the grid is set up again after it.
        const QString wanted = text::trimBoth(pv().ddocuno.text());
        c.locateWhere([&](const store::Cursor &r) { return text::trimBoth(r.text(u"docuno")) == wanted; });
        form_.s_save();
        form_.initGrid();
    }
    finish();
}

}  // namespace vmz::widgets
