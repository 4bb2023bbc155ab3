/*
 * Shows the rows of the MIXDATA table as an editable grid, with one set of boxes below it for the
 * current row: nine basic values and the correction rates for sand-aggregate ratio and unit water.
 * Grid, boxes and buttons share one table cursor, whose position is the grid's row number.
 * refresh() must run first, since it binds the model to the cursor; until then the boxes stay
 * blank and edits are ignored. A box edit is checked, written to the cursor and read back, while
 * the button actions also hand on read_, taken at the last refresh.
 */
#include "mix/MixDataPage.h"

#include "documents/EditableGridModel.h"
#include "documents/document_prompts.h"
#include "documents/share_rule.h"
#include "mix/mix_data.h"
#include "mix/page_rows.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/pub_var.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace vmz::mix {

namespace {

// Every action asks for its cursor with this same slot and table name, so a change here has to
// hold for all of them.
constexpr int kSlot = 55;
const QString kTable = QStringLiteral("MIXDATA");
// The sand-aggregate ratio s/a (per cent of the aggregate volume): a share of a whole.
const QString kSandShare = QStringLiteral("psa");

// One entry makes both a grid column and an edit box. Being listed here also bars a minus sign, in
// the grid as well as in the box.
struct Detail {
    const char *box;
    const char *field;
    const char *caption;
    int width;
    const char *named = nullptr;  // what a message calls the box where its caption says only how it bounds
};
// The grid's columns and the detail boxes, in one order.
const Detail kDetails[] = {
    {"m_ihgd", "ihgd", "이상", 45, "호칭강도 이상"}, {"m_mhgd", "mhgd", "미만", 45, "호칭강도 미만"}, {"m_size", "size", "골재", 45},
    {"m_pwc", "pwc", "WC비", 50},     {"m_pfm", "pfm", "조립율", 50},   {"m_psa", "psa", "잔골재율", 50},
    {"m_pwa", "pwa", "단위수량", 55}, {"M_Psl", "psl", "슬럼프", 55}, {"m_par", "par", "공기량", 55},
};

// The correction table: condition, then the s/a cell and the unit-water cell (caption before
// the box, box, unit after it; no box: "보정하지않음").
struct Cell {
    const char *before;
    const char *box;
    const char *field;
    const char *unit;
};
// One row of the correction table. An empty guide gets no label, and a cell whose box is null
// shows its `before` text alone.
struct Condition {
    const char *caption;
    Cell sa;
    Cell water;
    const char *guide;
};
// The field names here and in kDetails together are the 22 keys of defaultRow(); a box added to
// either table needs its field there too, or new rows get no default for it and it is not among
// the copied fields.
const Condition kConditions[] = {
    {"잔골재조립율  ± 0.1 변동시", {"(FM-2.8)/0.1x", "m_mfm", "mfm", "%"}, {"보정하지않음", nullptr, nullptr, ""}, ""},
    {"슬 럼 프  값  ± 1cm 변동시", {"(SL-80) /  x 1 x", "m_SSJ", "ssj", "%"}, {"(SL-80) / x  W x", "m_SS", "ss", "%"},
     "(0 ~ 3)%"},
    {"공 기 량  값  ± 1% 변동시", {"(공기량-4.5) x", "m_AIR1", "air1", "%"}, {"(공기량-4.5) x Wx", "m_AIR", "air", "%"},
     "(3 ~ 5)%"},
    {"물시멘트비 값 ± 5 % 변동시", {"(W/B -55 )/5 x", "m_MUL", "mul", "%"}, {"보정하지않음", nullptr, nullptr, ""}, ""},
    {"잔골재율(S/a) ± 1% 변동시", {"보정하지않음", nullptr, nullptr, ""}, {"(결정S/a- S/a) x", "m_JAN", "jan", "kg"},
     ""},
    {"부순 잔 골 재 사용시", {"", "m_SC1", "sc1", "%"}, {"", "m_SC", "sc", "kg"}, "(0 ~ 3)%"},
    {"부순굵은 골 재 사용시", {"", "m_NC1", "nc1", "%"}, {"", "m_NC", "nc", "kg"}, "(3 ~ 5)%"},
    {"작업성(워커빌리티)보정", {"", "m_KC1", "kc1", "%"}, {"", "m_KC", "kc", "kg"}, "(2 ~ 3)%"},
};

}  // namespace

// Values for a newly added row and for the row set that follows "일괄삭제". The keys matter as much as
// the values, because copiedFields() is derived from them.
QVariantMap MixDataPage::defaultRow()
{
    return {{"size", 25}, {"ihgd", 0},  {"mhgd", 50},  {"pwc", 55}, {"pfm", 2.80}, {"psa", 50},
            {"pwa", 155}, {"psl", 80},  {"par", 4.0},  {"ssj", 0},  {"ss", 1.2},   {"air1", 1},
            {"air", 3},   {"mfm", 6},   {"mul", 1},    {"jan", 1},  {"nc1", 5},    {"nc", 0},
            {"sc1", 5},   {"sc", 5},    {"kc1", 0},    {"kc", 0}};
}

QStringList MixDataPage::copiedFields()
{
    return defaultRow().keys();
}

// Builds the widgets only; no table is opened until refresh() runs, through the form method
// registered at the end.
MixDataPage::MixDataPage(const QString &className, GridLook look, QWidget *parent) : QWidget(parent), look_(look)
{
    setObjectName(className);
    auto *column = new QVBoxLayout(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("_grid1"));
    model_ = new documents::EditableGridModel(grid_);
    // Bands, sizes, ratios, water, slump and air of a mix are never negative.
    for (const Detail &d : kDetails)
        model_->setSignAllowed(QString::fromLatin1(d.field), false);
    model_->setShareOfWhole(kSandShare, true);
    // Setting the model gives the view a new selection model, so the currentRowChanged connection
    // below has to come after this.
    grid_->setModel(model_);
    grid_->verticalHeader()->hide();
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->setMinimumHeight(160);
    column->addWidget(grid_, 1);
    // Moving in the grid moves the cursor first and fills the boxes second; the other way round
    // they would show the row just left.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &now) {
        if (now.isValid() && model_->cursor())
            model_->cursor()->goPosition(now.row());
        showRow();
    });
    connect(model_, &documents::EditableGridModel::editedRow, this, [this] { showRow(); });

    // Makes an edit box and enters it in fieldOf_, which drives both filling and writing back, and
    // in captionOf_, which names it in messages.
    auto box = [this](const char *name, const char *field, const QString &caption) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaximumWidth(70);
        fieldOf_.insert(edit, QString::fromLatin1(field));
        captionOf_.insert(edit, caption.simplified());
        // textEdited fires for user input but not for setText(), so the mark separates a typed
        // value from one filled in by showRow(). Without it, merely leaving a box would write its
        // rounded or formatted text back.
        connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->setProperty("typed", true); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { boxEdited(edit); });
        return edit;
    };
    auto *details = new QGridLayout;
    column->addLayout(details);
    int i = 0;
    for (const Detail &d : kDetails) {
        details->addWidget(new QLabel(QString::fromUtf8(d.caption), this), 0, i);
        details->addWidget(box(d.box, d.field, QString::fromUtf8(d.named ? d.named : d.caption)), 1, i);
        ++i;
    }

    auto *rates = new QGridLayout;
    column->addLayout(rates);
    rates->addWidget(new QLabel(QStringLiteral("잔골재율(S/a:%)보정"), this), 0, 1, 1, 3);
    rates->addWidget(new QLabel(QStringLiteral("단위수량 보정"), this), 0, 4, 1, 3);
    // Row 0 holds the two headings. Column 0 is the condition, 1 to 3 the sand-aggregate cell, 4
    // to 6 the water cell and 7 the guide.
    int row = 1;
    for (const Condition &c : kConditions) {
        rates->addWidget(new QLabel(QString::fromUtf8(c.caption), this), row, 0);
        int col = 1;
        for (int k = 0; k < 2; ++k) {
            const Cell &cell = k == 0 ? c.sa : c.water;
            rates->addWidget(new QLabel(QString::fromUtf8(cell.before), this), row, col);
            if (cell.box) {
                const QString what = QString::fromUtf8(c.caption) + (k == 0 ? QStringLiteral(" 잔골재율 보정") : QStringLiteral(" 단위수량 보정"));
                rates->addWidget(box(cell.box, cell.field, what), row, col + 1);
                rates->addWidget(new QLabel(QString::fromUtf8(cell.unit), this), row, col + 2);
            }
            col += 3;
        }
        if (*c.guide)
            rates->addWidget(new QLabel(QString::fromUtf8(c.guide), this), row, 7);
        ++row;
    }

    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    const QList<QPushButton *> made =
        addBlockButtons(this, buttons, kTable, grid_,
                        {[this] { save(); }, [this] { remove(); }, [this] { add(); }, [this] { removeAll(); }});
    // The buttons come back in a list, and index 1 is taken as the delete button, matching the
    // second callback above. Reordering the callbacks means changing this index.
    deleteButton_ = made[1];
    deleteButton_->installEventFilter(this);
    buttons->addStretch(1);
    ui::setFormMethod(this, QStringLiteral("refresh"), [this] { refresh(); });
}

// A right click on "삭제" runs "일괄삭제".
bool MixDataPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == deleteButton_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        removeAll();
        scrollUp(grid_);
        // Consumes the release, so the button does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Takes the read state anew, rebinds the grid and goes to the first row. The look is applied after
// bind(), when the columns it sizes exist.
void MixDataPage::refresh()
{
    store::Cursor &c = seriesRuleTable(kSlot, kTable);
    read_.take(c);
    c.first();
    QList<documents::DocumentGridModel::Column> columns;
    QList<int> widths;
    for (const Detail &d : kDetails) {
        columns << documents::DocumentGridModel::Column{QString::fromUtf8(d.caption), QString::fromLatin1(d.field)};
        widths << d.width;
    }
    model_->bind(&c, columns);
    applyGridLook(grid_, look_, widths);
    if (c.onRow())
        grid_->setCurrentIndex(model_->index(c.position(), 0));
    // Needed even after setCurrentIndex(): with an empty table no row change is signalled, and the
    // boxes must still be cleared.
    showRow();
}

// Fills every box from the cursor's row, or blanks them when there is none, and drops the typed
// marks so that unsaved text is not taken for an edit.
void MixDataPage::showRow()
{
    store::Cursor *c = model_->cursor();
    filling_ = true;
    for (auto it = fieldOf_.begin(); it != fieldOf_.end(); ++it) {
        it.key()->setText(c && c->onRow() ? text::plainNumber(c->number(it.value())) : QString());
        it.key()->setProperty("typed", false);
    }
    filling_ = false;
}

// Writes one typed box to the current row. Whatever the outcome, the box is refilled from the
// cursor, so a refused entry disappears and the old value returns.
void MixDataPage::boxEdited(QLineEdit *box)
{
    if (filling_ || !box->property("typed").toBool())
        return;
    // Cleared before anything else, so that a second editingFinished, as when the message below
    // takes the focus, finds nothing to write.
    box->setProperty("typed", false);
    store::Cursor *c = model_->cursor();
    if (!c || !c->onRow())
        return;
    // A value the column cannot hold (no number, more digits than it keeps) is refused naming
    // the box, never cut or dropped unsaid; the box shows the row's value again.
    const QString field = fieldOf_.value(box);
    QString refused;
    // The grid's readings take no sign in their boxes either; the corrections do.
    const bool sign = std::none_of(std::begin(kDetails), std::end(kDetails),
                                   [&](const Detail &d) { return field == QLatin1String(d.field); });
    // The width counts the decimal point, so the whole digits are the width less the decimals less
    // one: width 6 with 2 decimals leaves 3. Without decimals the full width is available.
    if (const store::FieldDef *def = c->definition().field(field))
        refused = pageNumberProblem(captionOf_.value(box), box->text(),
                                    def->width - (def->decimals > 0 ? def->decimals + 1 : 0), def->decimals, sign);
    if (refused.isEmpty() && field == kSandShare && !box->text().trimmed().isEmpty())
        refused = documents::shareProblem(box->text().trimmed().toDouble(), captionOf_.value(box), box->text());
    if (refused.isEmpty()) {
        try {
            c->setValue(field, box->text());
        } catch (const store::StoreError &e) {
            refused = QStringLiteral("%1: %2").arg(captionOf_.value(box), e.message());
        }
    }
    model_->rowChanged(c->position());
    showRow();
    // The message comes last, when grid and boxes already show the row's real value.
    if (!refused.isEmpty())
        documents::documentPrompter().inform(window(), QStringLiteral("S/a,W"), refused);
}

void MixDataPage::save()
{
    commitMixTable(seriesRuleTable(kSlot, kTable), window(), &read_);
    model_->rowsReread();
    showRow();
}

// The grid's row is looked up after the question is answered, and the cursor is placed on it
// explicitly before the delete; with no current row nothing happens.
void MixDataPage::remove()
{
    if (documents::documentPrompter().ask(window(), QStringLiteral("삭제"), QStringLiteral("데이타를 삭제가 합니까?"),
                                          documents::Answer::Yes)
        != documents::Answer::Yes)
        return;
    store::Cursor &c = seriesRuleTable(kSlot, kTable);
    const QModelIndex at = grid_->currentIndex();
    if (!at.isValid() || !c.goPosition(at.row()))
        return;
    deleteCurrentRuleRow(c, window(), &read_);
    refresh();
}

void MixDataPage::add()
{
    appendRuleRow(seriesRuleTable(kSlot, kTable), defaultRow(), copiedFields(), window(), &read_);
    refreshHost(this);
}

// Rows are replaced rather than just removed: the defaults go along to build what follows. The
// confirmation is given the row count, and declining leaves the table alone.
void MixDataPage::removeAll()
{
    store::Cursor &c = seriesRuleTable(kSlot, kTable);
    if (!confirmDeleteAll(window(), QStringLiteral("잔골재율·단위수량 기준"), c.count()))
        return;
    replaceSeriesRows(c, defaultRow(), copiedFields(), window(), &read_);
    refreshHost(this);
}

// Registers the same page under two class names that differ in grid look; the name also becomes
// the widget's object name.
void registerMixDataPages()
{
    for (auto [name, look] : {std::pair{"page2", GridLook::Workspace}, {"nasa_page4", GridLook::Estimation}}) {
        const QString className = QString::fromLatin1(name);
        ui::RibbonPageRegistry::registerClass(className, [className, look](QWidget *parent) -> QWidget * {
            return new MixDataPage(className, look, parent);
        });
    }
}

}  // namespace vmz::mix
