/*
 * Builds the sieve tables, where masses are entered and passing percentages stand beside upper and
 * lower limits. sieveInfo() turns a sheet kind into the design of the underlying blend grid: rows,
 * masks, captions and the callbacks its boxes run. Masses (JR fields) belong to the host's current
 * document, limits (SA and HA fields) to the current JONG row in slot 4. A limit goes into that
 * row first and is saved by commitLimits(), at once or when the focus leaves the panel. The limit
 * callbacks select the work slot again before they end, because the host works on the document
 * table.
 */
#include "widgets/sieve_panels.h"

#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/limit_rule.h"
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "shell/config.h"
#include "shell/pub_var.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace vmz::widgets {
namespace {

using aggregate::kSpecSlot;
using documents::BoxBinding;
using shell::pv;

const QString kRegrade = QStringLiteral("골재그래프표시");

QString limitName(int row, bool upper)
{
    return (upper ? QStringLiteral("상한") : QStringLiteral("하한")) + QString::number(row);
}
// Box and field share the row number: the upper limit of row 3 is box 상한3 over field SA3, the
// lower one 하한3 over HA3.
QString limitField(int row, bool upper)
{
    return (upper ? QStringLiteral("SA") : QStringLiteral("HA")) + QString::number(row);
}

bool inside(const QWidget *w, const QWidget *panel)
{
    // The walk starts at the widget itself, so the panel counts as inside itself, and a null
    // widget is outside. It also crosses window borders: a dialog whose parent lies in the panel
    // is still inside.
    for (; w; w = w->parentWidget())
        if (w == panel)
            return true;
    return false;
}

// The current row of JONG in slot 4; nullptr without one.
store::Cursor *currentSpec(documents::TestForm &host)
{
    store::Session &s = host.session();
    if (!s.isOpen(kSpecSlot) || !s.slot(kSpecSlot).onRow())
        return nullptr;
    return &s.slot(kSpecSlot);
}

bool isCoarse(aggregate::SieveSheet kind)
{
    return kind == aggregate::SieveSheet::Newgr25 || kind == aggregate::SieveSheet::Grade25;
}
bool isAcceptance(aggregate::SieveSheet kind)
{
    return kind == aggregate::SieveSheet::Grade25 || kind == aggregate::SieveSheet::Grade5;
}

// The design every row shares; the limit boxes and the back-calculation reach the panel
// only when a box is used, after it is built.
aggregate::BlendGridInfo sieveInfo(aggregate::SieveSheet kind, documents::TestForm &host, SieveTablePanel *panel)
{
    using aggregate::SieveSheet;
    const bool coarse = isCoarse(kind);
    const bool acceptance = isAcceptance(kind);
    aggregate::BlendGridInfo info;
    info.member = acceptance ? QStringLiteral("입도시험") : coarse ? QStringLiteral("nipdo251") : QStringLiteral("nipdo51");
    info.rows = coarse ? 10 : 8;
    info.captions = true;
    info.massPrefix = QStringLiteral("JR");
    info.mask = QStringLiteral("99999.9");
    info.panMask = coarse ? QStringLiteral("9999.9") : QString();
    info.massMethod = kRegrade;
    // The last passing box is numbered by the row count, 통과율10 on the coarse sheets and 통과율8 on
    // the fine ones, so rows has to be set before this.
    info.lastPassing = QStringLiteral("통과율") + QString::number(info.rows);
    info.boxTip = QStringLiteral("여기를 마우스로 선택하면 계산결과와 그래프를 표시 합니다.!!.");
    info.title = acceptance ? QStringLiteral("입도시험") : QStringLiteral(" < 체 가 름 통 과 율 표 > ");
    info.computedColumns = !acceptance;
    if (kind == SieveSheet::Grade5)
        info.sizes = {QStringLiteral("10.0mm"), QStringLiteral("5.0mm"),  QStringLiteral("2.5mm"),  QStringLiteral("1.20mm"),
                      QStringLiteral("0.60mm"), QStringLiteral("0.30mm"), QStringLiteral("0.15mm"), QStringLiteral("PAN")};
    // The coarse acceptance sheet's passing boxes act on leaving only.
    info.passingClicks = kind != SieveSheet::Grade25;
    const auto regrade = [&host] { ui::callFormMethod(&host, kRegrade); };
    // Adjusts a mass box by sheet and row. A box not named here keeps the grid's ordinary action
    // on leaving; all of Grade5 and rows 1 and 5 of Newgr25 also grade on a click.
    info.massBox = [kind, regrade](int row, BoxBinding &mass) {
        if (kind == SieveSheet::Grade25 && (row == 5 || row == 6)) {
            // These two grade on a click only; leaving them keeps the mass for the next save.
            mass.kind = documents::BoxKind::Plain;
            mass.trigger = {};
            mass.clicked(regrade);
        } else if (kind == SieveSheet::Grade5 || (kind == SieveSheet::Newgr25 && (row == 1 || row == 5))) {
            mass.clicked(regrade);
        }
    };
    info.passingRun = [kind, &host](int row) {
        // The number is read when the box is used, not when the panel is built, so the program
        // runs for the document that is current by then.
        const QString number = pv().ddocuno.text();
        switch (kind) {
        case SieveSheet::Newgr25:
            aggregate::ga_newgr25(number);
            // The coarse pan row grades once more after its program.
            if (row == 10)
                ui::callFormMethod(&host, kRegrade);
            break;
        case SieveSheet::Newgr5:
            aggregate::ga_newgr5(number);
            break;
        case SieveSheet::Grade25:
            aggregate::ga_grade25(number);
            break;
        default:
            aggregate::ga_grade5(number);
            break;
        }
    };
    info.limitBox = [&host, panel, acceptance](int row, bool upper) {
        const QString field = limitField(row, upper);
        const QString name = limitName(row, upper);
        // Each limit is checked against its partner in the same row: SA3 is held as the upper of
        // HA3, and HA3 as the lower of SA3, so a pair cannot be entered crossed over.
        documents::LimitRule rule = documents::LimitRule::percentage();
        if (upper)
            rule.upperOf(limitField(row, false));
        else
            rule.lowerOf(limitField(row, true));
        // The answer is the text of the problem. Without a current JONG row there is nowhere to
        // keep a limit, so the entry is answered with a request to choose a specification first.
        const auto check = [&host, field, name, rule, row, upper](const QString &typed) {
            store::Cursor *jong = currentSpec(host);
            const QString problem =
                jong ? documents::limitEntryProblem(*jong, field, rule, name, typed, limitName(row, !upper))
                     : QStringLiteral("골재규격이 없어 기준값을 넣을 수 없습니다. 골재규격을 먼저 고르세요.");
            host.session().select(documents::kWorkSlot);
            return problem;
        };
        // The box is found by name at the time of use, because this callback is made before the
        // box exists. The number typed goes into the JONG row, then the box is rewritten in the
        // panel's format, so 47.25 reads 47.3 on a sheet with one decimal. The work slot is
        // selected before 화면계산표시 runs, since that method belongs to the document.
        const auto write = [&host, panel, field, name, acceptance] {
            if (store::Cursor *jong = currentSpec(host)) {
                const auto *box = panel->findChild<QLineEdit *>(name, Qt::FindDirectChildrenOnly);
                const double typed = box ? text::leadingNumber(box->text()) : 0.0;
                documents::setIfChanged(*jong, field, typed);
                if (box)
                    host.showOnPage(box, panel->limitText(typed));
                // Where the shared data lie on this machine the limits wait for the focus to
                // leave the panel; the acceptance sheets always wait.
                if (!acceptance && !shell::onDriveC(pv().sha_d.text()))
                    panel->commitLimits();
            }
            host.session().select(documents::kWorkSlot);
            if (!acceptance)
                ui::callFormMethod(&host, QStringLiteral("화면계산표시"));
        };
        // A plain box: leaving an acceptance sheet's limit runs nothing more, also unchanged.
        BoxBinding b = acceptance ? BoxBinding::plain(QString()) : BoxBinding::backCalc(QString(), {});
        b.trigger = write;
        return b.named(name)
            .withMask(acceptance ? QStringLiteral("999") : QStringLiteral("999.9"))
            .withoutSign()
            .tinted(true)
            .checkedBy(check);
    };
    return info;
}

}  // namespace

SieveTablePanel::SieveTablePanel(aggregate::SieveSheet kind, documents::TestForm &host, QWidget *parent)
    : aggregate::BlendGrid(
          sieveInfo(kind, host, this), &host,
          [&host, parent](const BoxBinding &b) { return host.bindOnPage(parent ? parent : host.body(), b); }, parent),
      kind_(kind),
      host_(host)
{
    waiting_ = new QLabel(QStringLiteral("저장 대기"), this);
    waiting_->setObjectName(QStringLiteral("기준저장대기"));
    waiting_->setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 255, 192); color: rgb(128, 64, 0); padding: 1px 4px; }"));
    // The panel grows by 22 pixels for a strip below the grid. If the grid is 300 high, the panel
    // becomes 322 and the label covers 301 to 320, clear of both the last row and the edge.
    resize(width(), height() + 22);
    waiting_->setGeometry(0, height() - 21, 100, 20);
    waiting_->hide();
    // The limit boxes are bound to no field of the document, so the host's refresh does not fill
    // them; the panel does it after each one.
    connect(&host, &documents::TestForm::refreshed, this, [this] { showLimits(); });
    // Listens to focus changes of the whole application and saves when the focus goes from inside
    // scope_ to outside. Moving between two boxes of the panel saves nothing, while losing the
    // focus to another application, where `now` is null, counts as leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (inside(old, scope_) && !inside(now, scope_))
            commitLimits();
    });
    showLimits();
}

aggregate::SieveSheet SieveTablePanel::sieveSheet() const
{
    return kind_;
}

store::Session &SieveTablePanel::sheetSession()
{
    return host_.session();
}

double SieveTablePanel::shownSampleMass() const
{
    return text::leadingNumber(sample()->text());
}

// A missing or blank box gives no value rather than 0, so callers can tell "nothing shown" from a
// passing of zero percent.
std::optional<double> SieveTablePanel::shownPassing(int row) const
{
    const QLineEdit *e = passing(row);
    if (!e || e->text().trimmed().isEmpty())
        return std::nullopt;
    return text::leadingNumber(e->text());
}

// Reads the mass kept in the document, not the text on the screen; without a current row or the JR
// field it is 0.
double SieveTablePanel::storedMass(int box) const
{
    store::Cursor &c = host_.table();
    const QString field = QStringLiteral("JR") + QString::number(box);
    return c.onRow() && c.hasField(field) ? c.number(field) : 0.0;
}

// The row gets the value unrounded and only the box shows it rounded. Nothing is saved here: that
// is left to commitLimits().
void SieveTablePanel::writeLimit(const aggregate::LimitEdit &edit)
{
    if (store::Cursor *jong = currentSpec(host_); jong && jong->hasField(edit.field()))
        documents::setIfChanged(*jong, edit.field(), edit.value);
    if (QLineEdit *box = limit(edit.position, edit.upper))
        host_.showOnPage(box, limitText(edit.value));
}

void SieveTablePanel::writeMass(int box, double grams)
{
    store::Cursor &c = host_.table();
    const QString field = QStringLiteral("JR") + QString::number(box);
    if (c.onRow() && c.hasField(field))
        documents::setIfChanged(c, field, grams);
}

// The order matters: masses set by writeMass() are in the table only, so the form is refreshed to
// bring them into the boxes before the host grades.
void SieveTablePanel::regrade()
{
    host_.session().select(documents::kWorkSlot);
    host_.refreshForm();
    ui::callFormMethod(&host_, kRegrade);
}

QObject *SieveTablePanel::sheetForm()
{
    return &host_;
}

// When sj_save() does not succeed, the label 저장 대기 appears and stays until a later call succeeds,
// for instance the next time the focus leaves the panel. The work slot is selected again either
// way.
bool SieveTablePanel::commitLimits()
{
    const bool done = aggregate::sj_save(host_.session());
    host_.session().select(documents::kWorkSlot);
    waiting_->setVisible(!done);
    waiting_->raise();
    return done;
}

// Fills the limit boxes from the current JONG row. Without such a row, or for a field the table
// lacks, a box is emptied, so limits of a former specification do not stay on the screen.
void SieveTablePanel::showLimits()
{
    store::Cursor *jong = currentSpec(host_);
    for (int row = 1; row <= info().rows; ++row)
        for (bool upper : {true, false})
            if (QLineEdit *box = limit(row, upper)) {
                const QString field = limitField(row, upper);
                host_.showOnPage(box, jong && jong->hasField(field) ? limitText(jong->number(field)) : QString());
            }
}

}  // namespace vmz::widgets

namespace vmz::widgets {

// Rounds halves away from zero before formatting: 47.5 becomes "48" on the acceptance sheets,
// which show whole percents, and 12.25 becomes "12.3" on the others.
QString SieveTablePanel::limitText(double percent) const
{
    const int decimals = isAcceptance(kind_) ? 0 : 1;
    return QString::number(text::roundHalfAway(percent, decimals), 'f', decimals);
}

}  // namespace vmz::widgets
