#include "drafts/GradingSheet.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/page_host.h"
#include "drafts/slot_grid.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/pub_var.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

namespace vmz::drafts {
namespace {

using shell::pv;

constexpr int kLine = 26;
constexpr int kCell = 72;
constexpr int kSheetLeft = 455;

const char *const kCaptions[31] = {
    "로트번호",   "로트크기",   "산    지",   "입고일자",  "채취장소",   "채취일자",      "시험일자",  "시 험 자",
    "조 립 율",   "점토덩어리", "0.08미리체통과량", "염 화 물", "밀   도", "흡 수 율",   "유기불순물", "안 정 성",
    "잔 류 량(g)", "잔 류 율(%)", "통 과 량(g)", "통 과 율(%)", "상한값(%)", "하한값(%)", "체 크 기",
    "10 mm",      " 5 mm",      "2.5 mm",     "1.25 mm",   "0.6 mm",     "0.3 mm",         "0.15 mm",   "PAN"};

QLineEdit *entry(int n, const QRect &at, QWidget *on)
{
    auto *box = new QLineEdit(on);
    box->setObjectName(QStringLiteral("Ribbontextbox%1").arg(n));
    box->setGeometry(at);
    return box;
}

QFrame *separator(const char *name, const QRect &at, bool vertical, QWidget *on)
{
    auto *line = new QFrame(on);
    line->setObjectName(QString::fromUtf8(name));
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(at);
    return line;
}

// The globals of the live sieve-analysis form's load that the page releases.
QStringList releasedGlobals()
{
    QStringList names = {"G11",      "G22",      "G31",     "G32",     "G51",     "G61",     "JJong",    "PAN_JGUN",
                         "PAN_PGUN", "PAN_GGUN", "PAN_HUB", "PAN_YUM", "PAN_yugi", "PAN_ANJ", "PAN_JUM", "PAN_dan",
                         "ptot",     "pan_tong", "fm",      "체개수",   "UPP",     "LOW",     "ayugi",    "odlg",
                         "CH_D",     "CH_T",     "CH_U",    "CH_L",    "전체체의X축환산좌표", "시험결과X축환산좌표",
                         "시험결과Y축환산좌표", "상한Y축환산좌표", "하한Y축환산좌표"};
    for (int i = 1; i <= 10; ++i)
        for (const char *v : {"t", "j", "p"})
            names << QString::fromUtf8(v) + QString::number(i);
    return names;
}

// The current record of slot 1 becomes the row `row` of the list: ddocuno and 현레코드위치.
bool takeRow(store::Session &session, int row)
{
    session.select(documents::kWorkSlot);
    store::Cursor &c = session.slot(documents::kWorkSlot);
    if (!c.goPosition(row))
        return false;
    pv().ddocuno = text::trimBoth(c.text(u"docuno"));
    pv().현레코드위치 = double(c.recno());
    return true;
}

}  // namespace

SlotGrid *buildGradingSheet(store::Session &session, QWidget *on)
{
    const int width = kSheetLeft + 80 + 6 * kCell + 10;
    const int height = 10 + 17 * kLine;
    auto *background = new QFrame(on);
    background->setObjectName(QStringLiteral("_gradient1"));
    background->setGeometry(0, 0, width, height);
    background->setStyleSheet(QStringLiteral(
        "QFrame#_gradient1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c8dcf0); }"));

    // The sieve table: eight rows of six value cells under their captions.
    const auto cellAt = [](int row, int column) {
        return QRect(kSheetLeft + 80 + (column - 1) * kCell, 10 + row * kLine, kCell - 2, kLine - 3);
    };
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 6; ++c)
            entry(6 * (r - 1) + c, cellAt(r, c), on);
    for (int i = 1; i <= 31; ++i) {
        QRect at;
        if (i <= 16)  // lot data left, lot results beside them
            at = i <= 8 ? QRect(10, 10 + (i - 1) * kLine, 80, kLine - 3) : QRect(226, 10 + (i - 9) * kLine, 110, kLine - 3);
        else if (i <= 22)
            at = cellAt(0, i - 16);
        else if (i == 23)
            at = QRect(kSheetLeft, 10, 78, kLine - 3);
        else
            at = QRect(kSheetLeft, 10 + (i - 23) * kLine, 78, kLine - 3);
        auto *label = new QLabel(QString::fromUtf8(kCaptions[i - 1]), on);
        label->setObjectName(QStringLiteral("Ribbonlabel%1").arg(i));
        label->setGeometry(at);
        label->setAlignment(i >= 17 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int i = 1; i <= 8; ++i)
        entry(48 + i, QRect(92, 10 + (i - 1) * kLine, 124, kLine - 3), on);
    for (int i = 1; i <= 8; ++i)
        entry(56 + i, QRect(338, 10 + (i - 1) * kLine, 104, kLine - 3), on);
    separator("Ribbonmenuseparator7", QRect(218, 8, 6, 8 * kLine), true, on);
    separator("Ribbonmenuseparator13", QRect(446, 8, 6, 9 * kLine), true, on);
    separator("Ribbonmenuseparator1", QRect(kSheetLeft, 6, width - kSheetLeft - 6, 4), false, on);
    separator("Ribbonmenuseparator2", QRect(kSheetLeft, 8 + kLine, width - kSheetLeft - 6, 4), false, on);
    separator("Ribbonmenuseparator3", QRect(kSheetLeft, 8 + 9 * kLine, width - kSheetLeft - 6, 4), false, on);
    auto *grid = new SlotGrid(session, on);
    grid->setGeometry(10, 16 + 9 * kLine, 432, 7 * kLine);
    separator("Ribbonmenuseparator4", QRect(10, 10 + 9 * kLine, 432, 4), false, on);
    separator("Ribbonmenuseparator5", QRect(10, 18 + 16 * kLine, 432, 4), false, on);
    on->resize(width, height);
    return grid;
}

Newgr5Page::Newgr5Page(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("newgr5"));
    host_ = documents::hostForm(parent);
    if (!host_)
        throw std::logic_error("newgr5: the page sits on no test form");
    store::Session &s = host_->session();
    grid_ = buildGradingSheet(s, this);
    s.select(documents::kWorkSlot);
    grid_->setColumns(documents::standardGridColumns());
    grid_->highlightCurrent(true);
    if (s.isOpen(documents::kWorkSlot))
        pv().현레코드위치 = double(s.slot(documents::kWorkSlot).recno());
    grid_->moved = [this](int row, bool rowChanged) {
        if (!rowChanged || !takeRow(host_->session(), row))
            return;
        // The boxes show the document the table now stands on, so that an edit goes to the
        // document shown; nothing is recomputed.
        host_->refreshForm();
        grid_->viewport()->update();
    };
    // The cyan row follows the document the host shows.
    connect(host_, &documents::TestForm::refreshed, grid_->viewport(), qOverload<>(&QWidget::update));
}

Newgr5Page::~Newgr5Page()
{
    for (const QString &name : releasedGlobals())
        pv().release(name);
    pv().work = 0;
}

Newgr51Popup::Newgr51Popup(store::Session &session, QWidget *parent) : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("newgr51"));
    grid_ = buildGradingSheet(session, this);
    grid_->setColumns({});
    grid_->moved = [this, &session](int row, bool rowChanged) {
        if (rowChanged && takeRow(session, row))
            ui::callFormMethod(this, QStringLiteral("화면계산표시"));
    };
}

void Newgr51Popup::popUpAt(const QPoint &point)
{
    move(parentWidget() ? parentWidget()->mapToGlobal(point) : point);
    show();
    activateWindow();
}

bool Newgr51Popup::event(QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        close();
    return QWidget::event(event);
}

void registerGradingSheetPage()
{
    ui::RibbonPageRegistry::registerClass(QStringLiteral("newgr5"),
                                          [](QWidget *parent) -> QWidget * { return new Newgr5Page(parent); });
}

}  // namespace vmz::drafts
