/*
 * Edits the design basis behind an open NasatestForm: the current record, the MDATA row of the
 * series and the rule rows that fit the record's size and strength. Each box is bound to a session
 * slot and a field, and the sheet works on the same cursors as the rest of the session. open or
 * chooseSeries leads to locateRows, which places the cursors, and then to showRows, which fills
 * the boxes. A typed value goes through edited into its cursor, and finish saves, commits and has
 * the form recompute. The flag filling_ keeps the sheet's own updates from being taken for edits.
 */
#include "mix/NasaDataForm.h"

#include "documents/document_prompts.h"
#include "mix/NasatestForm.h"
#include "mix/ReferenceBox.h"
#include "mix/page_rows.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/classic_style.h"
#include "shell/form_registry.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vmz::mix {

using shell::pv;

namespace {

// Slot numbers of the session, shared with the code that opens the tables. The mix tables sit
// within 50 to 69, the range chooseSeries filters.
constexpr int kRecord = 1;
constexpr int kDewcip = 51, kTewcip = 52, kMdata = 54, kMixdata = 55, kFly = 56, kDeairon = 58;
// The rows of the rule tables the sheet edits, found for the record's size and strength.
constexpr int kRuleSlots[] = {kDewcip, kTewcip, kMixdata, kFly, kDeairon};
// The order of the commits at closing.
constexpr int kCommitOrder[] = {kMdata, kMixdata, kTewcip, kDewcip, kFly, kDeairon};

// Supplies the first half of a bound box's object name, such as MIXDATA_pfm; box() searches by
// these names.
QString tableName(int slot)
{
    switch (slot) {
    case kRecord: return QStringLiteral("nasatest");
    case kDewcip: return QStringLiteral("DEWCIP");
    case kTewcip: return QStringLiteral("TEWCIP");
    case kMdata: return QStringLiteral("MDATA");
    case kMixdata: return QStringLiteral("MIXDATA");
    case kFly: return QStringLiteral("FLY");
    case kDeairon: return QStringLiteral("DEAIRON");
    default: return {};
    }
}

// Returns null for a slot that is not open. Callers test for that, so the sheet can also be shown
// with some of its tables absent.
store::Cursor *slotCursor(int slot)
{
    store::Session &s = shell::session();
    return s.isOpen(slot) ? &s.slot(slot) : nullptr;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

}  // namespace

QString nasaDataNeedsFormMessage()
{
    return QStringLiteral("물시멘트비 산출 화면을 먼저 여십시오.");
}

NasaDataForm::NasaDataForm(NasatestForm &form, QWidget *parent) : BaseForm(shell::session(), parent), form_(&form)
{
    setObjectName(QStringLiteral("nasa_data"));
    setWindowTitle(QStringLiteral("설계과정 데이타 입력"));
    setModal(false);
    build();
    // It works on the form's record and closes with it.
    connect(&form, &QObject::destroyed, this, &QWidget::close);
}

// Creates the boxes empty; they get their values and their enabled state in showRows, once the
// cursors are placed.
void NasaDataForm::build()
{
    auto *column = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    series_ = new QComboBox(this);
    series_->setObjectName(QStringLiteral("nasa_Cbo"));
    series_->setEditable(true);
    series_->setInsertPolicy(QComboBox::NoInsert);
    series_->lineEdit()->setMaxLength(3);
    series_->lineEdit()->setReadOnly(true);  // chosen from the list
    for (const QVariant &v : pv().amsx.value().toList())
        if (v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty())
            series_->addItem(v.toString());
    // Qt sends activated for a choice by the user and not for setEditText, so showing the series
    // in open does not start a new search.
    connect(series_, &QComboBox::activated, this, &NasaDataForm::chooseSeries);
    head->addWidget(series_);
    head->addWidget(caption(QStringLiteral("번 배합 설계 데이타 입력"), this));
    head->addStretch();
    column->addLayout(head);

    const auto bind = [this](QGridLayout *grid, int row, int col, int slot, const char *field, const QString &label,
                             int intDigits, int decimals, const QString &name = {}) {
        // The digit counts also choose the kind of box: 0 with negative decimals makes a date box
        // (sdate), and a negative first count the wide text box of s_man.
        auto *b = new ReferenceBox(QString::fromLatin1(field), label, intDigits, decimals, this,
                                   intDigits == 0 && decimals < 0);
        b->setObjectName(name.isEmpty() ? tableName(slot) + u'_' + b->field : name);
        b->setFixedWidth(intDigits < 0 ? 120 : b->date ? 96 : 64);
        // Leaving a box reaches edited twice, through this filter and through editingFinished. The
        // first call clears typed, so the second does nothing.
        b->installEventFilter(this);
        // The position is captured and not a reference, since appending later boxes may move the
        // list's elements. Entries must therefore not be removed or reordered.
        const int at = int(bound_.size());
        connect(b, &QLineEdit::editingFinished, this, [this, at] { edited(bound_[at]); });
        bound_.append({slot, b});
        grid->addWidget(b, row, col);
        return b;
    };
    // Makes a box that is shown but cannot be typed in or focused. showRows and edited fetch it by
    // this name and use it directly, so a name has to change in both places.
    const auto display = [this](QGridLayout *grid, int row, int col, const QString &name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFixedWidth(110);
        displays_.insert(name, e);
        grid->addWidget(e, row, col);
        return e;
    };
    const auto section = [this, column](const QString &title) {
        auto *g = new QGroupBox(title, this);
        auto *grid = new QGridLayout(g);
        grid->setVerticalSpacing(2);
        column->addWidget(g);
        return grid;
    };

    // 1.설계조건
    QGridLayout *g1 = section(QStringLiteral("1.설계조건"));
    g1->addWidget(caption(QStringLiteral("배합번호"), this), 0, 0);
    bind(g1, 0, 1, kRecord, "sno", QStringLiteral("배합번호"), 4, 0);
    g1->addWidget(caption(QStringLiteral("규 격 명"), this), 0, 2);
    display(g1, 0, 3, QStringLiteral("규격명"));
    g1->addWidget(caption(QStringLiteral("설계기준강도"), this), 0, 4);
    display(g1, 0, 5, QStringLiteral("설계기준강도"));
    g1->addWidget(caption(QStringLiteral("골재최대치수"), this), 1, 0);
    display(g1, 1, 1, QStringLiteral("골재최대치수"));
    g1->addWidget(caption(QStringLiteral("슬럼프"), this), 1, 2);
    display(g1, 1, 3, QStringLiteral("슬럼프"));
    g1->addWidget(caption(QStringLiteral("공기량"), this), 1, 4);
    bind(g1, 1, 5, kMdata, "vv", QStringLiteral("공기량"), 2, 1);
    g1->addWidget(caption(QStringLiteral("설계일자"), this), 2, 0);
    bind(g1, 2, 1, kMdata, "sdate", QStringLiteral("설계일자"), 0, -1);
    g1->addWidget(caption(QStringLiteral("설 계 자"), this), 2, 2);
    bind(g1, 2, 3, kMdata, "s_man", QStringLiteral("설 계 자"), -1, 0)->setAttribute(Qt::WA_InputMethodEnabled, true);

    // 2.적용시방기준
    QGridLayout *g2 = section(QStringLiteral("2.적용시방기준"));
    g2->addWidget(caption(QStringLiteral("골재최대치수"), this), 0, 0);
    display(g2, 0, 1, QStringLiteral("골재최대치수2"));
    // The field vv already has a box in the first section, so this one gets a name of its own; by
    // the default rule both would be called MDATA_vv. The sign flag is set for the two
    // coefficients aa and bb alone.
    const struct {
        int slot;
        const char *field, *label;
        int intDigits, decimals;
        const char *name;
        bool sign;
    } standards[] = {{kRecord, "gisa", "기준S/a(%)", 2, 1, nullptr, false},
                     {kMixdata, "pfm", "기준잔골재 F.M", 1, 2, nullptr, false},
                     {kMdata, "vv", "기준공기량(%)", 2, 1, "기준공기량", false},
                     {kMixdata, "psl", "기준슬럼프", 3, 0, nullptr, false},
                     {kDewcip, "cc", "시멘트K강도", 3, 1, nullptr, false},
                     {kMixdata, "pwc", "기준W/C(%)", 2, 1, nullptr, false},
                     {kRecord, "giwa", "기준단위수량", 3, 1, nullptr, false},
                     {kDeairon, "bb", "용적기준공기량(%)", 2, 1, nullptr, false},
                     {kTewcip, "aa", "관계식 A값", 3, 2, nullptr, true},
                     {kTewcip, "bb", "관계식 B값", 3, 2, nullptr, true}};
    // Counts cells, three pairs of caption and box to a row; cell 0 is taken by the aggregate size
    // above. The eighth entry lands at i = 8, row 2, column 4. Cell 9 then goes to the design air,
    // and the last two entries continue at 10 and 11 in row 3.
    int i = 1;
    for (const auto &d : standards) {
        const int row = i / 3, col = (i % 3) * 2;
        g2->addWidget(caption(QString::fromUtf8(d.label), this), row, col);
        ReferenceBox *b = bind(g2, row, col + 1, d.slot, d.field, QString::fromUtf8(d.label), d.intDigits, d.decimals,
                               d.name ? QString::fromUtf8(d.name) : QString());
        b->sign = d.sign;
        ++i;
        if (i == 9) {  // the design air beside, shown only
            g2->addWidget(caption(QStringLiteral("설계공기량(%)"), this), 3, 0);
            display(g2, 3, 1, QStringLiteral("설계공기량"));
            i = 10;
        }
    }

    // 3.사용자재 시험결과
    QGridLayout *g3 = section(QStringLiteral("3.사용자재 시험결과"));
    const char *heads[] = {"자 재 명", "밀 도", "조립율", "사용량(%)", "희석비"};
    for (int c = 0; c < 5; ++c)
        g3->addWidget(caption(QString::fromUtf8(heads[c]), this), 0, c);
    g3->addWidget(caption(QStringLiteral("시멘트(C1)"), this), 1, 0);
    bind(g3, 1, 1, kMdata, "cbij", QStringLiteral("시멘트(C1) 밀도"), 1, 2);
    display(g3, 1, 3, QStringLiteral("C1사용량"));
    g3->addWidget(caption(QStringLiteral("시멘트(C2)"), this), 2, 0);
    bind(g3, 2, 1, kMdata, "cbij2", QStringLiteral("시멘트(C2) 밀도"), 1, 2);
    // Three integer digits leave room for 100.0. The share of C1 above has no box to type in; it
    // is shown as the remainder.
    bind(g3, 2, 3, kFly, "flyc2", QStringLiteral("시멘트(C2) 사용량"), 3, 1)->share = true;
    for (int s = 1; s <= 2; ++s) {
        const QString name = QStringLiteral("잔골재(S%1)").arg(s);
        g3->addWidget(caption(name, this), 2 + s, 0);
        bind(g3, 2 + s, 1, kMdata, s == 1 ? "sbiju1" : "sbiju2", name + QStringLiteral(" 밀도"), 1, 2);
        bind(g3, 2 + s, 2, kMdata, s == 1 ? "s1fm" : "s2fm", name + QStringLiteral(" 조립율"), 1, 2);
        bind(g3, 2 + s, 3, kMdata, s == 1 ? "s1pro" : "s2pro", name + QStringLiteral(" 사용량"), 3, 1)->share = true;
    }
    g3->addWidget(caption(QStringLiteral("합성조립율"), this), 5, 0);
    bind(g3, 5, 1, kMdata, "sbiju", QStringLiteral("합성 밀도"), 1, 2);
    bind(g3, 5, 2, kMdata, "sfm", QStringLiteral("합성조립율"), 1, 2);

    // The corrections of the s/a and the unit water.
    QGridLayout *g4 = section(QString());
    g4->addWidget(caption(QStringLiteral("항 목"), this), 0, 0);
    g4->addWidget(caption(QStringLiteral("잔골재율보정(S/A)"), this), 0, 1, 1, 2);
    g4->addWidget(caption(QStringLiteral("단위수량보정(물)"), this), 0, 3, 1, 2);
    // A null field means that this side has no correction, and its digits and text are then
    // unused. The entry for mfm corrects the s/a alone, the one for jan the water alone.
    const struct {
        const char *item, *sa;
        int saDigits;
        const char *saText, *water;
        int waterDigits;
        const char *waterText;
    } corrections[] = {
        {"잔골재조립이 0.1만큼 클(작을)때 마다", "mfm", 1, "만큼 크게(작게) 한다", nullptr, 0, nullptr},
        {"슬럼프값이 1cm 만큼 클(작을)때 마다", "ssj", 2, "만큼 크게(작게) 한다", "ss", 1, "만큼 크게(작게) 한다"},
        {"공기량이 1% 만큼 클(작을)때 마다", "air1", 1, "만큼 작게(크작게) 한다", "air", 1, "만큼 작게(크게) 한다"},
        {"물시멘트비가 5% 만큼 클(작을)때 마다", "mul", 1, "만큼 크게(작게) 한다", nullptr, 0, nullptr},
        {"S/a비가 1% 만큼 클(작을)때 마다", nullptr, 0, nullptr, "jan", 1, "만큼 크게(작게) 한다"},
        {"부순 잔골재 사용시", "sc1", 1, "만큼 크게 한다", "sc", 2, "만큼 크게 한다"},
        {"부순 골재 사용시", "nc1", 1, "만큼 크게 한다", "nc", 2, "만큼 크게 한다"},
        {"작업성(Workability) 보정", "kc1", 1, "만큼 크게 한다", "kc", 2, "만큼 크게 한다"},
    };
    int row = 1;
    for (const auto &c : corrections) {
        const QString item = QString::fromUtf8(c.item);
        g4->addWidget(caption(item, this), row, 0);
        // Fills two grid columns, either with a box and its wording or with one caption across
        // both. The box label joins the side and the item, which tells the two boxes of one line
        // apart.
        const auto cell = [&](int col, const char *field, int digits, const char *text, const QString &what) {
            if (!field) {
                g4->addWidget(caption(QStringLiteral("보정하지 않음"), this), row, col, 1, 2);
                return;
            }
            bind(g4, row, col, kMixdata, field, what + QStringLiteral(" ") + item, digits, 1);
            g4->addWidget(caption(QString::fromUtf8(text), this), row, col + 1);
        };
        cell(1, c.sa, c.saDigits, c.saText, QStringLiteral("S/A 보정:"));
        cell(3, c.water, c.waterDigits, c.waterText, QStringLiteral("물 보정:"));
        ++row;
    }
    column->addStretch();
    // 880 pixels with its frame at most (the main window's work area).
    resize(760, 820);
}

// Looks among the shown boxes first, then among the bound ones by object name; null when neither
// has it.
QLineEdit *NasaDataForm::box(const QString &name) const
{
    if (QLineEdit *d = displays_.value(name))
        return d;
    for (const Bound &b : bound_)
        if (b.box->objectName() == name)
            return b.box;
    return nullptr;
}

// Has to follow the constructor, as the boxes are still empty until then. An empty msx is set to 1
// for the whole session, not just for this sheet.
void NasaDataForm::open()
{
    auto &g = pv();
    if (text::trimBoth(g.msx.text()).isEmpty())
        g.msx = QStringLiteral("1");
    // A number of 1 or less, or a text without a leading number, is treated as series 1; "3" stays
    // "3".
    const QString series = text::leadingNumber(g.msx.text()) > 1 ? g.msx.text() : QStringLiteral("1");
    filling_ = true;
    series_->setEditText(series);
    filling_ = false;
    locateRows(series, false);
    ui::text_backcol(this);
}

// Puts each cursor on the row the boxes will edit. The rule rows are searched by series plus the
// size and strength taken apart from the record's type; without a record the type is empty. MDATA
// is searched by series alone.
void NasaDataForm::locateRows(const QString &series, bool chosen)
{
    store::Cursor *record = slotCursor(kRecord);
    const SpecParts parts = conType(record && record->onRow() ? text::trimBoth(record->text(u"type")) : QString());
    const double strength = text::leadingNumber(parts.strength);
    for (int slot : kRuleSlots)
        if (store::Cursor *t = slotCursor(slot)) {
            // Taken before the cursor moves; finish hands the same entry to commitMixTable along
            // with the table.
            read_[slot].take(*t);
            findRuleRow(*t, series, parts.size, strength);
        }
    if (store::Cursor *mdata = slotCursor(kMdata)) {
        read_[kMdata].take(*mdata);
        // A chosen series shows its own row, past the filter the series load left on the slot;
        // one without a row leaves the boxes empty, so no edit lands in another series' row.
        if (chosen)
            setSeriesFilter(*mdata, series);
        // With chosen false this is the first row under the filter already on the slot.
        mdata->first();
    }
    // The searches ran in other slots; the record's slot is made current again.
    shell::session().select(kRecord);
    showRows();
}

void NasaDataForm::showRows()
{
    // Disabling a box that has the focus sends it a FocusOut, and without this flag the event
    // filter would treat that as the end of an edit.
    filling_ = true;
    for (const Bound &b : bound_) {
        store::Cursor *t = slotCursor(b.slot);
        const bool onRow = t && t->onRow() && t->hasField(b.box->field);
        if (onRow)
            b.box->show(t->value(b.box->field));
        else
            b.box->clear();  // no row of the series' band: nothing to edit
        // The text now equals the row, so nothing is left to store until the user types again.
        b.box->typed = false;
        b.box->setEnabled(onRow);
    }
    store::Cursor *record = slotCursor(kRecord);
    const QString type = record && record->onRow() ? text::trimBoth(record->text(u"type")) : QString();
    displays_[QStringLiteral("규격명")]->setText(type);
    // Stays empty when the variable does not exist, so a missing strength is not shown as 0.
    const shell::Var *bgado = pv().find(QStringLiteral("bgado"));
    displays_[QStringLiteral("설계기준강도")]->setText(bgado ? text::plainNumber(bgado->number()) : QString());
    // Size and slump are cut from the ends of the type: 25-24-150 gives 25mm from its first two
    // characters and 150mm from its last three.
    const QString size = type.isEmpty() ? QString() : type.left(2) + QStringLiteral("mm");
    displays_[QStringLiteral("골재최대치수")]->setText(size);
    displays_[QStringLiteral("골재최대치수2")]->setText(size);
    displays_[QStringLiteral("슬럼프")]->setText(type.isEmpty() ? QString() : type.right(3) + QStringLiteral("mm"));
    store::Cursor *mdata = slotCursor(kMdata);
    displays_[QStringLiteral("설계공기량")]->setText(mdata && mdata->onRow() ? text::plainNumber(mdata->number(u"vv")) : QString());
    // A variable that does not exist counts as 0.
    const auto engine = [](const char *name) {
        const shell::Var *v = pv().find(QString::fromLatin1(name));
        return v ? v->number() : 0.0;
    };
    // C1 is what the two other shares leave: 10 and 5 give 85, and with neither variable present
    // it shows 100.
    displays_[QStringLiteral("C1사용량")]->setText(text::plainNumber(100 - engine("hhsy1") - engine("hhsy2")));
    filling_ = false;
}

// Moves one typed value from its box to its cursor. Calls for boxes the user has not typed in
// return at once, which lets finish and the event filter call it freely.
void NasaDataForm::edited(const Bound &b)
{
    if (filling_ || !b.box->typed)
        return;
    // Cleared before the message can appear: the message takes the focus, and a second call for
    // the same text would otherwise ask again.
    b.box->typed = false;
    store::Cursor *t = slotCursor(b.slot);
    if (!t || !t->onRow())
        return;
    const QString problem = b.box->problem();
    if (!problem.isEmpty()) {
        // A refused text is replaced by the row's value, and the field is not written.
        b.box->show(t->value(b.box->field));
        documents::documentPrompter().inform(this, windowTitle(), problem);
        return;
    }
    // Changes the cursor's row; the commit of the mix tables waits for finish.
    t->setValue(b.box->field, b.box->value());
    // Keeps the remainder in step while the sheet is open: 30 typed for C2 shows 70 for C1.
    if (b.slot == kFly && b.box->field == u"flyc2")
        displays_[QStringLiteral("C1사용량")]->setText(text::plainNumber(100 - text::leadingNumber(b.box->text())));
}

// Moves the sheet to another series: first the filters, then the search, which depends on them.
// The series number comes from the position in the list, not from the item's text.
void NasaDataForm::chooseSeries(int index)
{
    if (filling_ || index < 0)
        return;
    const QString n = listPositionText(index + 1);
    filling_ = true;
    series_->setEditText(series_->itemText(index));
    filling_ = false;
    // The third item has index 2 and gives "3". The variable msx, which open reads, is left
    // unchanged.
    pv().msx1 = QString::number(index + 1);
    store::Session &s = shell::session();
    // Covers the open tables of the whole range, including those this sheet has no box for. MDATA
    // is left out because locateRows takes its state first and then sets the filter itself.
    for (int slot = 50; slot <= 69; ++slot)
        if (slot != kMdata && s.isOpen(slot))
            setSeriesFilter(s.slot(slot), n);
    locateRows(n, true);
}

// Ends the editing in a fixed order: boxes to cursors, the form's save, the commits, then the
// recompute. Both ways of closing call it and one may lead to the other, so finished_ lets it run
// once.
void NasaDataForm::finish()
{
    if (finished_)
        return;
    finished_ = true;
    // Catches a value typed in a box that has not lost the focus yet; it has to be in the cursor
    // before the save and the commits.
    for (const Bound &b : bound_)
        edited(b);
    // Tested here and again below, since the sheet also closes when its form is destroyed and
    // there is then nothing to save or recompute.
    if (form_)
        form_->s_save();
    // A table that is not open is passed over, and the others are still committed.
    for (int slot : kCommitOrder)
        if (store::Cursor *t = slotCursor(slot))
            commitMixTable(*t, this, &read_[slot]);  // "저장 대기" in the status bar
    shell::session().select(kRecord);
    // The report goes on from the basis as edited.
    if (form_)
        form_->화면계산표시();
}

// finish comes first, while the sheet is still up and its boxes can be read.
void NasaDataForm::done(int result)
{
    finish();
    BaseForm::done(result);
}

// Covers closing by the window frame; if done follows from it, the second finish returns at once.
void NasaDataForm::closeEvent(QCloseEvent *event)
{
    finish();
    BaseForm::closeEvent(event);
}

// Stores the edit as the focus leaves, then passes the event on, so the box still handles its own
// focus change.
bool NasaDataForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !filling_)
        for (const Bound &b : bound_)
            if (watched == b.box)
                edited(b);
    return BaseForm::eventFilter(watched, event);
}

// The sheet cannot stand alone: it takes its form from the session variable form_name. When that
// holds no NasatestForm, the user is told to open one first and the caller gets null.
void registerNasaDataForm()
{
    shell::setFormFactory(QStringLiteral("nasa_data"), [](QWidget *parent) -> QWidget * {
        auto *form = qobject_cast<NasatestForm *>(pv().form_name.object());
        if (!form) {
            documents::documentPrompter().inform(parent, QStringLiteral("설계과정 데이타 입력"), nasaDataNeedsFormMessage());
            return nullptr;
        }
        auto *sheet = new NasaDataForm(*form, parent);
        // Fills the sheet before it is handed over, so the caller receives it with its rows
        // located.
        sheet->open();
        return sheet;
    });
}

}  // namespace vmz::mix
