/*
 * Two dialogs edit the rows of a series straight in the session's cursors; neither keeps a copy of
 * its own beside the boxes. A value typed in a box passes edited(), which checks it, restores the
 * stored value if it is refused, and otherwise writes it to the cursor. The first dialog leaves
 * such writes pending until the basis list is left or the dialog closes, while the second commits
 * with each save. Both raise filling_ while code fills the boxes, so that these changes are not
 * taken for the user's. The series number travels through the shared variables msx, msx1 and mmsx.
 */
#include "mix/MixReferenceForms.h"

#include "mix/ReferenceBox.h"

#include "documents/document_life.h"
#include "documents/form_factory.h"
#include "mix/mix_reference_rows.h"
#include "mix/page_rows.h"
#include "platform/store/store.h"
#include "platform/text/date_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/classic_style.h"
#include "platform/ui/pictures.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vmz::mix {

using shell::pv;

namespace {

constexpr int kMdataSlot = 54;
constexpr int kMixdataSlot = 55;

// Takes only the non-blank strings of the shared list, so elements of another type or empty ones
// give no entry.
QStringList seriesEntries()
{
    QStringList out;
    for (const QVariant &v : pv().amsx.value().toList())
        if (v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty())
            out << v.toString();
    return out;
}

// The list is editable, but typed text is never added to it (NoInsert). The forms take the
// position of an entry as its series number, so an added entry would count as a series.
QComboBox *seriesCombo(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(3);
    box->addItems(seriesEntries());
    return box;
}

// Adds the help page to the tabs and returns its picture label, which belongs to the page. The
// file name is also kept as a property on the label, beside the pixmap loaded here.
QLabel *manualPage(QTabWidget *tabs, const QString &file)
{
    auto *page = new QWidget(tabs);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("사용법 설명"), page);
    auto *picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("manual"));
    picture->setProperty(ui::kPictureProperty, file);
    picture->setPixmap(ui::picture(file, 400, QStringLiteral("?")));
    layout->addWidget(label);
    layout->addWidget(picture, 1);
    tabs->addTab(page, QStringLiteral("사용법 도움말"));
    return picture;
}

}  // namespace

namespace {

// The stored value goes back into the box before the message appears, so the refused text is
// already gone while the user reads why.
void refuse(ReferenceBox *box, const QString &problem, const QVariant &stored)
{
    box->show(stored);
    shell::prompter().inform(QStringLiteral("입력 확인"), problem, shell::Prompter::Icon::Warning);
}

}  // namespace

// --- mda ----------------------------------------------------------------------------------------

MaterialDataForm::MaterialDataForm(QWidget *parent) : BaseForm(shell::session(), parent)
{
    setObjectName(QStringLiteral("mda"));
    setWindowTitle(QStringLiteral("배합설계자료 입력"));
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pageframe1"));
    layout->addWidget(tabs);
    auto *page = new QWidget(tabs);
    auto *grid = new QGridLayout(page);
    series_ = seriesCombo(QStringLiteral("mda_Cbo"), page);
    series_->lineEdit()->installEventFilter(this);
    connect(series_, &QComboBox::activated, this, &MaterialDataForm::chooseSeries);
    grid->addWidget(series_, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("번 배합 설계 데이타 입력"), page), 0, 1, 1, 3);

    int row = 1;
    // Puts a label at `col` and its box at `col + 1` of the current `row`, which is captured by
    // reference and advanced only by the caller. Two calls without an advance therefore share a
    // line, as the size and density of an aggregate do with columns 0 and 2.
    auto add = [&](int col, const QString &label, ReferenceBox *box) {
        if (!label.isEmpty())
            grid->addWidget(new QLabel(label, page), row, col);
        grid->addWidget(box, row, col + 1);
        box->installEventFilter(this);
        connect(box, &QLineEdit::editingFinished, this, [this, box] { edited(box); });
        boxes_ << box;
    };
    auto number = [&](const char *field, const char *caption, int intDigits, int decimals) {
        return new ReferenceBox(QString::fromLatin1(field), QString::fromUtf8(caption), intDigits, decimals, page);
    };
    add(0, QStringLiteral("설계년월일"), new ReferenceBox(QStringLiteral("sdate"), QStringLiteral("설계년월일"), 0, 0, page, true));
    ++row;
    auto *man = new ReferenceBox(QStringLiteral("s_man"), QStringLiteral("배합설계자"), -1, 0, page);
    // The input method has to be on in the two free text boxes, since Hangul is composed through
    // it.
    man->setAttribute(Qt::WA_InputMethodEnabled, true);
    add(0, QStringLiteral("배합설계자"), man);
    ++row;
    auto *name = new ReferenceBox(QStringLiteral("mname"), QStringLiteral("배합종류명"), -1, 0, page);
    name->setAttribute(Qt::WA_InputMethodEnabled, true);
    add(0, QStringLiteral("배합종류명"), name);
    ++row;
    for (int i = 1; i <= 4; ++i, ++row) {
        // This box has no label of its own in the grid; its caption still names it when a value is
        // refused.
        add(0, QString(), new ReferenceBox(QStringLiteral("gjong%1").arg(i), QStringLiteral("골재%1 크기").arg(i), 2, 0, page));
        add(2, QStringLiteral("mm골재밀도"),
            new ReferenceBox(QStringLiteral("gbiju%1").arg(i), QStringLiteral("골재%1 밀도").arg(i), 1, 2, page));
    }
    // Remembers the grid row below the aggregates, here 8 (three single rows from 1 to 3, then
    // four aggregates from 4 to 7), so that the admixture columns can start level with the first
    // sand box.
    const int left = row;
    for (int i = 1; i <= 3; ++i, ++row)
        add(0, QStringLiteral("S%1 사용량%").arg(i),
            new ReferenceBox(QStringLiteral("s%1pro").arg(i), QStringLiteral("S%1 사용량%").arg(i), 3, 0, page));
    for (int i = 1; i <= 3; ++i, ++row)
        add(0, QStringLiteral("S%1 밀도").arg(i),
            new ReferenceBox(QStringLiteral("sbiju%1").arg(i), QStringLiteral("S%1 밀도").arg(i), 1, 2, page));
    add(0, QStringLiteral("모래합성밀도"), number("sbiju", "모래합성밀도", 1, 2));
    ++row;
    for (int i = 1; i <= 3; ++i, ++row)
        add(0, QStringLiteral("S%1 조립율").arg(i),
            new ReferenceBox(QStringLiteral("s%1fm").arg(i), QStringLiteral("S%1 조립율").arg(i), 1, 2, page));
    add(0, QStringLiteral("모래합성조립율"), number("sfm", "모래합성조립율", 1, 2));
    ++row;
    // The first field has no digit, so the names cannot be built from the loop counter and are
    // listed instead.
    const char *binders[] = {"cbij", "cbij2", "cbij3", "cbij4"};
    for (int i = 0; i < 4; ++i, ++row)
        add(0, QStringLiteral("C%1  밀   도").arg(i + 1),
            new ReferenceBox(QString::fromLatin1(binders[i]), QStringLiteral("C%1 밀도").arg(i + 1), 1, 2, page));
    add(0, QStringLiteral("W2 사용량%"), number("water2", "W2 사용량%", 3, 1));
    ++row;
    add(0, QStringLiteral("설계공기량%"), number("vv", "설계공기량%", 1, 1));
    ++row;
    // The admixtures in two columns beside: dosage and dilution of admixtures 1 to 10.
    row = left;
    for (int i = 1; i <= 10; ++i, ++row) {
        const QString n = i < 10 ? QStringLiteral("혼화제%1 ").arg(i) : QStringLiteral("혼화제10");
        // Field names lag one behind the admixture number: admixture 1 is adq and mult, admixture
        // 2 is adq1 and mult1, admixture 10 is adq9 and mult9.
        const QString suffix = i == 1 ? QString() : QString::number(i - 1);
        add(4, n + QStringLiteral("사용량%"),
            new ReferenceBox(QStringLiteral("adq") + suffix, n.trimmed() + QStringLiteral(" 사용량%"), 1, 2, page));
        add(6, n + QStringLiteral("희석율%"),
            new ReferenceBox(QStringLiteral("mult") + suffix, n.trimmed() + QStringLiteral(" 희석율%"), 1, 1, page));
    }
    // After the loop `row` is 18 (8 + 10), the first free row under the admixtures.
    grid->addWidget(new QLabel(QStringLiteral("중량/체적(모래혼합비율)"), page), row, 4);
    basis_ = new QComboBox(page);
    basis_->setObjectName(QStringLiteral("vol_wtname"));
    basis_->setEditable(true);
    basis_->setInsertPolicy(QComboBox::NoInsert);
    basis_->installEventFilter(this);
    basis_->lineEdit()->installEventFilter(this);
    grid->addWidget(basis_, row, 5);
    tabs->addTab(page, QStringLiteral("데이타입력"));
    manualPage(tabs, QStringLiteral("bmpico/배합설계자료입력_메뉴얼.jpg"));
    resize(1000, 760);
}

store::Cursor &MaterialDataForm::table() const
{
    return shell::session().slot(kMdataSlot);
}

// Finds a box by its table field, not by its caption; an unknown field gives null.
QLineEdit *MaterialDataForm::box(const QString &field) const
{
    for (ReferenceBox *b : boxes_)
        if (b->field == field)
            return b;
    return nullptr;
}

// Meant to run once for each dialog, because it adds the two basis entries to the list. It sets no
// series filter and shows the first row the cursor offers as it stands. A series number of 1 or
// less, as from an empty msx, shows as "1".
void MaterialDataForm::open()
{
    filling_ = true;
    const QString msx = pv().msx.text();
    series_->setEditText(seriesNumber(msx) > 1 ? msx : QStringLiteral("1"));
    store::Cursor &t = table();
    shell::session().select(kMdataSlot);
    t.first();
    // The rows are taken before yj is changed below, as every later commit is given read_ along
    // with the cursor.
    read_.take(t);
    basis_->addItems({QStringLiteral("체적비율"), QStringLiteral("중량비율")});
    if (t.onRow() && t.number(u"yj") == 0)
        t.setValue(u"yj", 1);  // waits for the next commit
    // yj 1 selects the first entry and any other value the second. A stored 0 has just become 1
    // and so selects the first, while 2 selects the second; without a row the first is selected.
    basis_->setCurrentIndex(t.onRow() && t.number(u"yj") != 1 ? 1 : 0);
    showRow();
    filling_ = false;
    ui::text_backcol(this);
}

// Fills the boxes from the current row, or empties them when the cursor is on none. The former
// state of filling_ is put back rather than cleared, since open() and chooseSeries() call this
// while they are still filling themselves.
void MaterialDataForm::showRow()
{
    store::Cursor &t = table();
    const bool was = filling_;
    filling_ = true;
    // The row a series has just been given holds nothing yet: its boxes show empty until typed.
    const bool fresh = t.onRow() && t.recno() == appended_;
    for (ReferenceBox *b : boxes_) {
        const QVariant v = t.onRow() ? t.value(b->field) : QVariant();
        // In a new row a value counts as empty if it converts to 0 and nothing is left once its
        // zeros are removed. The number 0 becomes "" and shows empty, while a text such as "A10"
        // also converts to 0 but leaves "A1" and is shown.
        b->show(fresh && v.toDouble() == 0 && v.toString().trimmed().remove(u'0').isEmpty() ? QVariant() : v);
    }
    filling_ = was;
}

// Runs when a box finishes editing and again for each box on closing. The value goes into the
// cursor only; leaveBasis() or done() commits it.
void MaterialDataForm::edited(ReferenceBox *b)
{
    if (filling_ || !b->typed)
        return;
    // Cleared before anything else happens: a line edit can report the end of editing twice, on
    // Enter and on losing the focus, for instance to the message box of a refusal. The second
    // report then returns at once.
    b->typed = false;
    store::Cursor &t = table();
    if (!t.onRow())
        return;
    const QString problem = b->problem();
    if (!problem.isEmpty()) {
        refuse(b, problem, t.value(b->field));
        return;
    }
    t.setValue(b->field, b->value());
}

// The 0-based list index becomes the 1-based series number, so index 0 filters on series 1. A
// series without rows shows empty boxes here and gets its row only in leaveSeries().
void MaterialDataForm::chooseSeries(int index)
{
    if (filling_ || index < 0)
        return;
    filling_ = true;
    series_->setEditText(series_->itemText(index));
    series_->lineEdit()->setModified(false);
    pv().msx1 = listPositionText(index + 1);
    store::Cursor &t = table();
    setSeriesFilter(t, listPositionText(index + 1));
    t.first();
    showRow();
    filling_ = false;
    // filling_ must be down before the focus moves, because the event filter ignores a focus loss
    // while it is set. A loss by the series text at this point runs leaveSeries().
    box(QStringLiteral("sdate"))->setFocus();
}

// Looks at the rows the present filter lets through and appends one only if there are none. The
// new row is not committed here; it waits with the other edits.
void MaterialDataForm::leaveSeries()
{
    store::Cursor &t = table();
    if (t.count() == 0) {
        t.append();
        t.setValue(u"msx", series_->currentText());
        // Lets showRow() recognise this row and show its zeros as empty boxes.
        appended_ = t.recno();
    }
    showRow();
    box(QStringLiteral("sdate"))->setFocus();
}

// Text that matches neither entry is stored as typed with yj 0, and open() later turns that 0 into
// 1. This commit also stores the edits of the other boxes that were still pending.
void MaterialDataForm::leaveBasis()
{
    store::Cursor &t = table();
    if (!t.onRow())
        return;
    const QString shown = basis_->currentText();
    const int position = shown == basis_->itemText(0) ? 1 : shown == basis_->itemText(1) ? 2 : 0;
    t.setValue(u"yj", position);
    t.setValue(u"vol_wtname", shown);
    commitMixTable(t, this, &read_);
}

bool MaterialDataForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !filling_) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening the drop-down list also takes the focus, with the popup reason. That is not
        // leaving the box and must neither append a row nor commit.
        if (reason != Qt::PopupFocusReason) {
            if (watched == series_->lineEdit())
                leaveSeries();
            else if (watched == basis_->lineEdit())
                leaveBasis();
        }
    }
    return BaseForm::eventFilter(watched, event);
}

// The last edits are collected box by box, because closing can come before the focused box has
// reported the end of editing. A value refused here is told and put back, but the dialog still
// closes. closed_ keeps the final commit to one run if done() is called again.
void MaterialDataForm::done(int result)
{
    if (!closed_) {
        closed_ = true;
        for (ReferenceBox *b : boxes_)
            edited(b);
        commitMixTable(table(), this, &read_);
    }
    BaseForm::done(result);
}

// --- pmda ---------------------------------------------------------------------------------------

namespace {

struct LineBox {
    const char *prefix;
    const char *field;
    const char *caption;
    int intDigits, decimals;
};
// The order is the index within lineBoxes_, nine to a line. The two strength bounds must stay in
// places 0 and 1, because open() and edited() reach them by position.
const LineBox kLine[] = {
    {"이상", "ihgd", "강도 이상", 2, 1}, {"미만", "mhgd", "강도 미만", 2, 1}, {"골재", "size", "골재종류", 2, 0},
    {"wc", "pwc", "W/C 비", 2, 1},       {"fm", "pfm", "조립율", 1, 2},       {"sa", "psa", "잔골재율", 2, 1},
    {"wa", "pwa", "단위수량", 3, 1},     {"sl", "psl", "슬럼프", 3, 0},       {"ar", "par", "공기량", 2, 1},
};
// Between the boxes of a line, so that it reads as a sentence.
const char *const kJoin[] = {"", "", "mm 골재로", "W/C비를", "조립율을", "S/A를", "단위수량이", "", "이면"};

// Holds no count of decimals, as the constructor gives each correction box one decimal.
struct CorrectionBox {
    const char *name;
    const char *field;
    int intDigits;
};
// In correctionFields() order.
const CorrectionBox kCorrections[] = {
    {"fmsa", "mfm", 1}, {"slSa", "ssj", 2}, {"SLWA", "ss", 1},  {"arsa", "air1", 1}, {"arwa", "air", 1},
    {"wcsa", "mul", 1}, {"sawa", "jan", 1}, {"cgsa", "nc1", 1}, {"cgwa", "nc", 2},   {"cssa", "sc1", 1},
    {"cswa", "sc", 2},  {"wosa", "kc1", 1}, {"wowa", "kc", 2},
};

}  // namespace

BaseTableForm::BaseTableForm(QWidget *parent) : BaseForm(shell::session(), parent)
{
    setObjectName(QStringLiteral("pmda"));
    setWindowTitle(QStringLiteral("단위수량S/A입력"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pageframe1"));
    layout->addWidget(tabs);
    auto *page = new QWidget(tabs);
    auto *grid = new QGridLayout(page);
    series_ = seriesCombo(QStringLiteral("PMDA_CBO"), page);
    series_->lineEdit()->installEventFilter(this);
    connect(series_, &QComboBox::activated, this, &BaseTableForm::chooseSeries);
    grid->addWidget(series_, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("번 배합설계 기본 데이타 입력"), page), 0, 1, 1, 6);
    const char *heads[][2] = {{"강   도", "이상"}, {"강   도", "미만"}, {"골재종류", "(mm)"},
                              {"W/C 비", "( % )"}, {"조립율", "(FM)"},   {"잔골재율", "( % )"},
                              {"단위수량", "(kg/m3)"}, {"슬럼프", "(mm)"}, {"공기량", "(%)"}};
    // Box columns are odd and the joining words sit in the even columns before them: W/C is c = 3,
    // with its word in column 6 and its box in column 7.
    for (int c = 0; c < 9; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(heads[c][0]) + QLatin1Char('\n') + QString::fromUtf8(heads[c][1]), page),
                        1, c * 2 + 1);
    for (int n = 1; n <= 4; ++n) {
        for (int c = 0; c < 9; ++c) {
            const LineBox &d = kLine[c];
            if (*kJoin[c])
                grid->addWidget(new QLabel(QString::fromUtf8(kJoin[c]), page), n + 1, c * 2);
            auto *b = new ReferenceBox(QString::fromLatin1(d.field), QString::fromUtf8(d.caption) + QString::number(n),
                                       d.intDigits, d.decimals, page);
            b->setObjectName(QString::fromUtf8(d.prefix) + QString::number(n));
            // The 1-based line number also marks the box as one of a line. The correction boxes
            // lack the property, and edited() and eventFilter() tell the two kinds apart by it.
            b->setProperty("line", n);
            b->installEventFilter(this);
            connect(b, &QLineEdit::editingFinished, this, [this, b] { edited(b); });
            grid->addWidget(b, n + 1, c * 2 + 1);
            lineBoxes_ << b;
        }
        grid->addWidget(new QLabel(QStringLiteral("이 된다"), page), n + 1, 18);
    }
    const char *items[] = {"잔골재조립이 0.1만큼 클(작을)때 마다", "슬럼프값이 1cm 만큼 클(작을)때 마다",
                           "공기량이 1% 만큼 클(작을)때 마다",    "물시멘트비가 5% 만큼 클(작을)때 마다",
                           "S/a비가 1% 만큼 클(작을)때 마다",      "부순 골재 사용시",
                           "부순 잔골재 사용시",                   "작업성(Workability) 보정"};
    // The lines end in grid row 5, so the corrections start below them: headings in row 7, the
    // eight items in rows 8 to 15 and the note in row 16.
    const int top = 7;
    grid->addWidget(new QLabel(QStringLiteral("항 목"), page), top, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("잔골재율보정(S/A)"), page), top, 5, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("단위수량보정(물)"), page), top, 11, 1, 6);
    for (int i = 0; i < 8; ++i)
        grid->addWidget(new QLabel(QString::fromUtf8(items[i]), page), top + 1 + i, 0, 1, 4);
    // Item row, column (0 s/a, 1 water) of each correction box.
    const int place[][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 0}, {5, 1}, {6, 0}, {6, 1}, {7, 0}, {7, 1}};
    // `place` and kCorrections are read with the same index, so an entry added to or moved in one
    // must be matched in the other. The unit and wording below also depend on that index.
    for (int i = 0; i < 13; ++i) {
        const CorrectionBox &d = kCorrections[i];
        auto *b = new ReferenceBox(QString::fromLatin1(d.field), QString::fromLatin1(d.name), d.intDigits, 1, page);
        b->setObjectName(QString::fromLatin1(d.name));
        b->installEventFilter(this);
        connect(b, &QLineEdit::editingFinished, this, [this, b] { edited(b); });
        const int r = top + 1 + place[i][0];
        const int c = place[i][1] == 0 ? 5 : 11;
        grid->addWidget(b, r, c);
        const bool water = place[i][1] == 1;
        // The water corrections at 2 and 4 are percentages and those from 6 on are kilograms.
        // Index 8, for example, stands in row 13, column 11, with "kg" and the wording for an
        // increase only.
        const bool kg = water && i >= 6;
        const bool plain = i >= 7;
        grid->addWidget(new QLabel(kg ? QStringLiteral("kg") : QStringLiteral("%"), page), r, c + 1);
        grid->addWidget(new QLabel(plain ? QStringLiteral("만큼 크게 한다")
                                         : (i == 3 || i == 4) ? QStringLiteral("만큼 작게(크게) 한다")
                                                              : QStringLiteral("만큼 크게(작게) 한다"),
                                   page),
                        r, c + 2, 1, 3);
        correctionBoxes_ << b;
    }
    // The items without a correction of their own: fineness and W/C for the water, s/a for s/a.
    for (const auto [item, column] : {std::pair{0, 11}, {3, 11}, {4, 5}})
        grid->addWidget(new QLabel(QStringLiteral("보정하지 않음"), page), top + 1 + item, column, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("부순모래의 미립분이 특히 많을 경우에는 S/a를 1- 2%만큼 작게 한다. 여기서 "
                                              "미립분이란 0.15mm 체를 통과 하는것을\n말한다."),
                               page),
                    top + 9, 0, 1, 19);
    tabs->addTab(page, QStringLiteral("데이타입력"));
    manualPage(tabs, QStringLiteral("bmpico/배합설계자료입력1_메뉴얼.jpg"));
    resize(1400, 640);
}

store::Cursor &BaseTableForm::table() const
{
    return shell::session().slot(kMixdataSlot);
}

// Searches by object name, as the same field occurs once in each of the four lines.
QLineEdit *BaseTableForm::box(const QString &name) const
{
    for (ReferenceBox *b : lineBoxes_ + correctionBoxes_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

// Returns the rows in cursor order, so row n of the series is element n - 1. It leaves the series
// filter set and the cursor past the last row read, so a caller that needs a certain row must go
// to it afterwards.
QList<QVariantMap> BaseTableForm::seriesRows(const QString &series)
{
    store::Cursor &t = table();
    setSeriesFilter(t, series);
    QList<QVariantMap> out;
    for (bool on = t.first(); on && t.onRow(); on = t.next()) {
        QVariantMap row;
        for (const QString &f : baseLineFields() + correctionFields())
            row.insert(f, t.value(f));
        out << row;
    }
    return out;
}

// Shows the four lines of a series and leaves the cursor on its first row. Rows that baseLines()
// asks for are appended with this series number and committed first, so showing a series can write
// to the table.
void BaseTableForm::disp_value(const QString &series)
{
    shell::session().select(kMixdataSlot);
    store::Cursor &t = table();
    const BaseLines lines = baseLines(seriesRows(series));
    for (const QVariantMap &values : lines.appended) {
        t.append();
        t.setValue(u"msx", series);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            t.setValue(it.key(), it.value());
    }
    if (!lines.appended.isEmpty())
        commitMixTable(t, this, &read_);
    // Taken after the commit, so the rows just appended are among those read.
    read_.take(t);
    filling_ = true;
    for (int n = 0; n < 4; ++n)
        for (int c = 0; c < 9; ++c)
            lineBoxes_[n * 9 + c]->show(lines.lines[n].value(lineBoxes_[n * 9 + c]->field));
    filling_ = false;
    t.first();
}

// Goes to row n of the series, counted from 1. With fewer rows the cursor ends on no row, which
// the callers test before writing.
void BaseTableForm::goRow(const QString &series, int n)
{
    store::Cursor &t = table();
    setSeriesFilter(t, series);
    t.first();
    for (int i = 1; i < n && t.onRow(); ++i)
        t.next();
}

// Writes the nine boxes of line recPos_ into the row of the same position in `series`, changed or
// not. The boxes must therefore already show that series, and recPos_ must be 1 to 4.
void BaseTableForm::save_value(const QString &series)
{
    shell::session().select(kMixdataSlot);
    store::Cursor &t = table();
    // Asks the database as well as the cursor, and a first row is appended only if both have none.
    // An empty result counts as no rows.
    const QList<QVariantList> held = shell::session()
                                         .fetch(QStringLiteral("SELECT count(*) FROM MIXDATA WHERE _deleted = 0 AND ")
                                                    + seriesCondition(),
                                                {seriesNumber(series)})
                                         .rows;
    setSeriesFilter(t, series);
    if ((held.isEmpty() || held.first().first().toInt() == 0) && t.count() == 0) {
        t.append();
        t.setValue(u"msx", series);
    }
    // The series is extended to the current row by copies of its last row.
    while (t.count() < recPos_) {
        t.last();
        documents::yun_input1(t, [this](store::Cursor &c) { commitMixTable(c, this, &read_); });
    }
    // Appending and copying have moved the cursor, so the target row is sought again.
    goRow(series, recPos_);
    if (!t.onRow())
        return;
    t.setValue(u"msx", series);
    for (int c = 0; c < 9; ++c) {
        ReferenceBox *b = lineBoxes_[(recPos_ - 1) * 9 + c];
        t.setValue(b->field, b->value());
    }
    commitMixTable(t, this, &read_);
}

// Fills the single set of correction boxes with the rates for row n; a field without a rate shows
// empty.
void BaseTableForm::disp_보정값(const QString &series, int n)
{
    const QVariantMap rates = correctionRates(seriesRows(series), n);
    filling_ = true;
    for (ReferenceBox *b : correctionBoxes_)
        b->show(rates.value(b->field));
    filling_ = false;
}

// Writes the whole set into row n of the series in mmsx and commits. A series with no such row is
// left alone.
void BaseTableForm::save_보정값(int n)
{
    store::Cursor &t = table();
    goRow(pv().mmsx.text(), n);
    if (!t.onRow())
        return;
    for (ReferenceBox *b : correctionBoxes_)
        t.setValue(b->field, b->value());
    commitMixTable(t, this, &read_);
}

void BaseTableForm::open()
{
    shell::PubVar &g = pv();
    g.mmsx = QStringLiteral("1");
    disp_value(QStringLiteral("1"));
    // The last pass decides what stays: recPos_ is 4 and the correction boxes show the rates for
    // row 4.
    for (int n = 1; n <= 4; ++n) {
        recPos_ = n;
        disp_보정값(QStringLiteral("1"), n);
    }
    ui::text_backcol(this);
    goRow(QStringLiteral("1"), 4);
    const QString row4 = table().onRow() ? table().text(u"msx").trimmed() : QString();
    filling_ = true;
    series_->setEditText(row4.isEmpty() ? QStringLiteral("1") : row4);
    series_->lineEdit()->setModified(false);
    filling_ = false;
    // Bounds written in tenths, in the shown series only; stored by the next save, under the lock.
    store::Cursor &t = table();
    setSeriesFilter(t, QStringLiteral("1"));
    for (bool on = t.first(); on && t.onRow(); on = t.next())
        for (const char *f : {"mhgd", "ihgd"}) {
            const double v = t.number(QString::fromLatin1(f));
            // A bound is written only if the conversion changes it, so the other rows get no
            // pending change.
            if (openingBound(v) != v)
                t.setValue(QString::fromLatin1(f), openingBound(v));
        }
    // The lines show the converted bounds, so that a line saved before the series is shown again
    // stores them rather than the bounds as read.
    const BaseLines lines = baseLines(seriesRows(QStringLiteral("1")));
    filling_ = true;
    // Only columns 0 and 1, the two bounds, are shown again, as nothing else has changed since
    // disp_value().
    for (int n = 0; n < 4; ++n)
        for (int c = 0; c < 2; ++c)
            lineBoxes_[n * 9 + c]->show(lines.lines[n].value(lineBoxes_[n * 9 + c]->field));
    filling_ = false;
}

// Only msx1 is set here. The saves after an edit go to mmsx, which leaveSeries() sets once the
// focus leaves the series text.
void BaseTableForm::chooseSeries(int index)
{
    if (filling_ || index < 0)
        return;
    const QString series = listPositionText(index + 1);
    filling_ = true;
    series_->setEditText(series);
    series_->lineEdit()->setModified(false);
    filling_ = false;
    pv().msx1 = series;
    table().setOrder(store::Order::recordOrder());
    recPos_ = 1;
    // Has to come before the save: save_value() writes what the boxes show, and the line of the
    // former series would otherwise land in the new one.
    disp_value(series);
    save_value(series);
    disp_보정값(series, 1);
}

void BaseTableForm::leaveSeries()
{
    const QString series = series_->currentText();
    pv().mmsx = series;
    recPos_ = 1;
    disp_value(series);
    save_value(series);
    disp_보정값(series, 1);
}

// Makes line n the current one for later saves and shows its rates; numbers outside 1 to 4 change
// nothing.
void BaseTableForm::clickLine(int n)
{
    if (n < 1 || n > 4)
        return;
    recPos_ = n;
    disp_보정값(pv().mmsx.text(), n);
}

// A valid edit in a line saves the current line, and one in a correction box saves the whole
// correction set to the current row. Both go to the series in mmsx.
void BaseTableForm::edited(ReferenceBox *b)
{
    if (filling_ || !b->typed)
        return;
    b->typed = false;
    const bool line = b->property("line").isValid();
    QString problem = b->problem();
    if (problem.isEmpty() && line && (b->field == u"ihgd" || b->field == u"mhgd")) {
        const int n = b->property("line").toInt();
        const double lower = lineBoxes_[(n - 1) * 9]->value().toDouble();
        const double upper = lineBoxes_[(n - 1) * 9 + 1]->value().toDouble();
        // The bounds are compared only when the upper one is above 0, so a lower bound can be
        // entered first. 24 with 21 is refused, while 24 with 24 or with an empty upper bound
        // passes.
        if (upper > 0 && lower > upper)
            problem = b->caption + QStringLiteral(": 이상 값이 미만 값보다 클 수 없습니다.");
    }
    if (!problem.isEmpty()) {
        // A line box is restored from the row of its own line and a correction box from the
        // current row. If the series has no such row, `stored` stays null and the box is emptied.
        const int n = line ? b->property("line").toInt() : recPos_;
        const QList<QVariantMap> rows = seriesRows(pv().mmsx.text());
        QVariant stored;
        if (n >= 1 && n <= rows.size())
            stored = rows[n - 1].value(b->field);
        refuse(b, problem, stored);
        return;
    }
    if (line)
        save_value(pv().mmsx.text());
    else
        save_보정값(recPos_);
}

bool BaseTableForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // The series text is watched too and is no ReferenceBox, hence the checked cast; the line
        // property then leaves out the correction boxes.
        if (auto *b = dynamic_cast<ReferenceBox *>(watched); b && b->property("line").isValid())
            clickLine(b->property("line").toInt());
    }
    if (event->type() == QEvent::FocusOut && !filling_ && watched == series_->lineEdit()
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        leaveSeries();
    return BaseForm::eventFilter(watched, event);
}

// The current line is saved on closing even if no box was edited, and closed_ keeps that to a
// single run.
void BaseTableForm::done(int result)
{
    if (!closed_) {
        closed_ = true;
        save_value(pv().mmsx.text());
    }
    BaseForm::done(result);
}

// The factory names are the same as the object names the two constructors set.
void registerMixReferenceForms()
{
    documents::registerForm<MaterialDataForm>(QStringLiteral("mda"));
    documents::registerForm<BaseTableForm>(QStringLiteral("pmda"));
}

}  // namespace vmz::mix
