/*
 * Shows and edits the margins, printer type, layout style and printer of a print job. Margins and
 * type live in a row of the settings table, held in a session slot; style, folder, printer and the
 * margins in force are shared through pv(). An edit has the row located, writes it, then refreshes
 * the boxes and shared margins. Typed values and type clicks only leave the row changed;
 * commitSettings saves it, and a spinner step calls that itself. Without a row these edits store
 * nothing.
 */
#include "printing/PageSettingsPanel.h"

#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "platform/report/LayoutDesigner.h"
#include "platform/report/layout.h"
#include "platform/report/sinks.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "shell/installation.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/status_notice.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vmz::printing {
namespace {

using shell::pv;

// What one spinner step adds or takes away in each box; by the tip below, two steps are 1 cm of
// top margin.
constexpr int kStep = 1000;
constexpr int kFresh = 8000;  // the dot-matrix margin a type gets the first time
const QString kTitle = QStringLiteral("인쇄정보");
const QString kTopTip = QStringLiteral("2000씩 증가 하면 1Cm씩 윗여백이 줄어듭니다!!!");

// A field the table lacks reads as 0, the same as a stored 0, so callers cannot tell the two
// apart. Fractions are rounded, not cut: 7999.6 gives 8000.
int numberOf(const store::Cursor &c, const char *field)
{
    return c.hasField(QLatin1String(field)) ? int(std::lround(c.number(QLatin1String(field)))) : 0;
}

// Takes a double so that a value can be tested before it is turned into an int, where a huge one
// would not fit. NaN fails both comparisons and is refused as well.
bool inFiveChars(double value)
{
    return value >= kFiveCharMin && value <= kFiveCharMax;
}

// A layout that does not exist yet still gets a path, folder/name.json, so the designer has a file
// name to work with.
QString layoutPath(const QString &folder, const QString &name)
{
    const QString found = report::findLayoutFile(programPath(folder), name);
    return found.isEmpty() ? programPath(folder + QLatin1Char('/') + name + QStringLiteral(".json")) : found;
}

}  // namespace

MarginSpinner::MarginSpinner(QWidget *parent) : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setFixedWidth(20);
}

// The spinner keeps no value of its own. It passes on the signed number of steps, and the panel
// works out the new margin from the text box beside it.
void MarginSpinner::stepBy(int steps)
{
    emit stepped(steps);
}

// Moves the footer by the difference of the two top margins. With footer 500, t1 8000 and t2 6000,
// a change to type 1 gives 500 + 2000 = 2500, and the change back gives 500 again. Clicking the
// type already in force must not move it, hence the early return.
int footerAfterTypeClick(int footer, int typeBefore, int typeAfter, int t1, int t2)
{
    if (typeBefore == typeAfter)
        return footer;
    const int d = t1 - t2;
    return typeAfter == 1 ? footer + d : footer - d;
}

int styleAtOpening(const QString &name)
{
    // The order is the priority: a type that has a layout in the folders of styles 3 and 1 opens
    // with style 3. 0 means that none of the three folders has one.
    for (int style : {3, 1, 2})
        if (!report::findLayoutFile(programPath(styleFolder(style)), name).isEmpty())
            return style;
    return 0;
}

// An empty result means that no special layout applies. For style 1 and form 3, HJBHAP gives
// "hjbhap2" and NHJBHAP gives "nhjbhap2"; form 1 has a name only for NHJBHAP.
QString fieldMixDesignerLayout(QStringView type, int style, int hForm)
{
    if (style != 1)
        return {};
    if (text::sameName(type, u"HJBHAP")) {
        if (hForm == 2)
            return QStringLiteral("hjbhap1");
        if (hForm == 3)
            return QStringLiteral("hjbhap2");
        return {};
    }
    if (text::sameName(type, u"NHJBHAP")) {
        switch (hForm) {
        case 1: return QStringLiteral("nhjbhap");
        case 2: return QStringLiteral("nhjbhap1");
        case 3: return QStringLiteral("nhjbhap2");
        default: return {};
        }
    }
    return {};
}

// Both layout commands of the panel call the designer through this one static function, so
// assigning to the reference changes what the two of them open.
std::function<void(const QString &, QWidget *)> &layoutDesignerOpener()
{
    static std::function<void(const QString &, QWidget *)> opener = [](const QString &path, QWidget *parent) {
        report::openLayoutDesigner(path, parent);
    };
    return opener;
}

PageSettingsPanel::PageSettingsPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("페이지설정"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    grid->addWidget(new ui::StyledLabel(QStringLiteral("프린터종류선택"), this), 0, 0);
    dot_ = new ui::StyledCheckBox(QStringLiteral("도트"), this);
    dot_->setObjectName(QStringLiteral("도트"));
    ink_ = new ui::StyledCheckBox(QStringLiteral("잉크젯"), this);
    ink_->setObjectName(QStringLiteral("잉크젯"));
    // The ticks follow the clicks below, not the boxes' own toggling.
    for (QCheckBox *b : {dot_, ink_})
        b->setCheckable(true);
    connect(dot_, &QCheckBox::clicked, this, [this] { clickDot(); });
    connect(ink_, &QCheckBox::clicked, this, [this] { clickInk(); });
    auto *types = new QHBoxLayout;
    types->addWidget(dot_);
    types->addWidget(ink_);
    types->addStretch();
    grid->addLayout(types, 0, 1, 1, 3);

    struct BoxDef {
        Box box;
        const char *name;
        const char *label;
        QString tip;
        QString hint;
    };
    // The order of this table is binding. Spinners are appended in it and later looked up by
    // int(Box), so it must follow the values of Box; and Dot must come before Ink, because the Ink
    // pass inserts into the row that the Dot pass leaves in topPair_.
    const BoxDef defs[] = {
        {Box::Dot, "도트여백", "위여백조정", kTopTip,
         QStringLiteral("+2000씩중가시=상측1Cm 이동 ,-2000씩증가시=하측1Cm 이동 ")},
        {Box::Ink, "잉크젯여백", "", kTopTip, {}},
        {Box::Footer, "아래여백", "아래여백조정", QStringLiteral("20씩 증가 하면 1 미리씩 하단여백이 줄어듭니다!!!"),
         QStringLiteral("+20씩변동시=하단여백 1mm 축소,-20씩변동시=하단여백 1mm씩 확대")},
        {Box::Left, "좌우여백", "좌우여백조정", QStringLiteral("2000씩 증가 하면 1Cm 씩 좌측여백이 줄어듭니다!!!"),
         QStringLiteral("+2000씩증가시=우측1Cm 이동 ,-2000씩증가시=좌측1Cm 이동 ")},
    };
    int line = 1;
    for (const BoxDef &d : defs) {
        auto *box = new ui::StyledTextBox(this);
        box->setObjectName(QString::fromUtf8(d.name));
        box->setToolTip(d.tip);
        box->setMaxLength(6);  // five digits and a sign
        box->setFixedWidth(64);
        // Sends the box's focus and key events through eventFilter, which is how a typed value
        // gets taken.
        box->installEventFilter(this);
        auto *spinner = new MarginSpinner(this);
        spinners_ << spinner;
        spinner->setObjectName(QString::fromUtf8(d.name) + QStringLiteral("스핀"));
        // Copied so that each spinner's handler keeps its own box after the loop has moved on.
        const Box which = d.box;
        connect(spinner, &MarginSpinner::stepped, this, [this, which](int steps) { step(which, steps); });
        switch (d.box) {
        case Box::Dot: dotBox_ = box; break;
        case Box::Ink: inkBox_ = box; break;
        case Box::Footer: footerBox_ = box; break;
        case Box::Left: leftBox_ = box; break;
        }
        // The two top margins share the line "위여백조정": the box of the printer type in
        // force stands there (showTypeBox), the other one is hidden.
        if (d.box == Box::Ink) {
            // Places 0 and 1 hold the dot box and its spinner, so 2 and 3 put this pair right
            // behind them and before the stretch. The continue leaves out the label, the hint and
            // the step to the next grid line.
            topPair_->insertWidget(2, box);
            topPair_->insertWidget(3, spinner);
            continue;
        }
        auto *label = new ui::StyledLabel(QString::fromUtf8(d.label), this);
        label->setObjectName(QString::fromUtf8(d.name) + QStringLiteral("라벨"));
        labels_[int(d.box)] = label;
        grid->addWidget(label, line, 0);
        auto *pair = new QHBoxLayout;
        pair->setSpacing(0);
        pair->addWidget(box);
        pair->addWidget(spinner);
        pair->addStretch();
        grid->addLayout(pair, line, 1);
        if (d.box == Box::Dot)
            topPair_ = pair;
        if (!d.hint.isEmpty()) {
            auto *hint = new ui::StyledLabel(d.hint, this);
            hint->setStyleSheet(QStringLiteral("font-size: 8pt;"));
            hints_ << hint;
            grid->addWidget(hint, line, 2, 1, 2);
        }
        ++line;
    }

    printer_ = new ui::StyledButton(QStringLiteral("프린터변경"), this);
    printer_->setObjectName(QStringLiteral("프린터변경"));
    // In a dialog, Enter presses an auto-default button, but in the margin boxes Enter means that
    // the value is to be taken.
    printer_->setAutoDefault(false);
    connect(printer_, &QPushButton::clicked, this, [this] { changePrinter(); });
    pdf_ = new ui::StyledCheckBox(QStringLiteral("PDF 저장"), this);
    pdf_->setObjectName(QStringLiteral("PDF저장"));
    pdf_->setToolTip(QStringLiteral("인쇄할 내용을 프린터 대신 PDF 파일로 저장합니다"));
    // A workstation without a printer prints into a file.
    pdf_->setChecked(report::installedPrinters().isEmpty());
    auto *out = new QHBoxLayout;
    out->addWidget(printer_);
    out->addWidget(pdf_);
    out->addStretch();
    grid->addLayout(out, line++, 0, 1, 4);

    auto *styleLabel = new ui::StyledLabel(QStringLiteral("출력양식선택"), this);
    styleWidgets_ << styleLabel;
    grid->addWidget(styleLabel, line, 0);
    styles_ = new QButtonGroup(this);
    auto *styleRow = new QHBoxLayout;
    for (int s = 1; s <= 3; ++s) {
        auto *option = new QRadioButton(QStringLiteral("인쇄양식%1").arg(s), this);
        option->setObjectName(QStringLiteral("인쇄양식%1").arg(s));
        // The button's id is the style number itself; markStyle and chooseStyle rely on that.
        styles_->addButton(option, s);
        styleWidgets_ << option;
        styleRow->addWidget(option);
    }
    // idClicked comes from the user's click and not from setChecked, so markStyle can tick a
    // button without starting chooseStyle again.
    connect(styles_, &QButtonGroup::idClicked, this, [this](int s) { chooseStyle(s); });
    grid->addLayout(styleRow, line++, 1, 1, 3);

    printerCaption_ = new ui::StyledLabel(QString(), this);
    printerCaption_->hide();
    printers_ = new ui::StyledComboBox(this);
    printers_->setObjectName(QStringLiteral("프린터목록"));
    printers_->hide();
    // activated is sent only for a choice by the user; the setCurrentText calls in setPrinter and
    // fillPrinterList therefore do not come back here.
    connect(printers_, &QComboBox::activated, this, [this](int index) { setPrinter(printers_->itemText(index)); });
    auto *printerRow = new QHBoxLayout;
    printerRow->addWidget(printerCaption_);
    printerRow->addWidget(printers_, 1);
    grid->addLayout(printerRow, line++, 0, 1, 4);
    editLayout_ = new ui::StyledButton(QStringLiteral("양식수정"), this);
    editLayout_->setObjectName(QStringLiteral("양식수정"));
    editLayout_->hide();
    connect(editLayout_, &QPushButton::clicked, this, [this] { editLayoutAsAdministrator(); });
    showTypeBox();
}

// The dot box is the fallback: the ink box shows only when ink alone is ticked. Must run after
// each change of the ticks, which is why setTicks calls it.
void PageSettingsPanel::showTypeBox()
{
    const bool ink = inkTicked_ && !dotTicked_;
    dotBox_->setVisible(!ink);
    inkBox_->setVisible(ink);
    spinners_[int(Box::Dot)]->setVisible(!ink && !spinnersHidden_);
    spinners_[int(Box::Ink)]->setVisible(ink && !spinnersHidden_);
}

void PageSettingsPanel::setRowLocator(std::function<void(bool exact)> locate)
{
    locate_ = std::move(locate);
}

// Does nothing while the settings table is closed, so the locator may count on an open slot. It
// may move the row or leave the table on none, so callers test rowOpen() after this call, not
// before.
void PageSettingsPanel::locate(bool exact)
{
    if (locate_ && shell::session().isOpen(kSettingsSlot))
        locate_(exact);
}

void PageSettingsPanel::useSmallDialogCaptions(const QString &topHint)
{
    dot_->setText(QStringLiteral("도 트"));
    labels_[int(Box::Dot)]->setText(QStringLiteral("윗여백"));
    labels_[int(Box::Footer)]->setText(QStringLiteral("하단여백"));
    labels_[int(Box::Left)]->setText(QStringLiteral("좌측여백"));
    dotBox_->setToolTip(topHint.isEmpty() ? QStringLiteral("2000씩 증가 하면 1Cm씩 윗여백이 줄어듭니다!!!") : topHint);
    inkBox_->setToolTip(topHint.isEmpty() ? QStringLiteral("2000씩 증가 하면 1Cm 씩 윗여백이 줄어듭니다!!!") : topHint);
    for (QWidget *w : hints_)
        w->hide();
}

void PageSettingsPanel::hideStyleChoice()
{
    for (QWidget *w : styleWidgets_)
        w->hide();
}

// The lower limit set here holds for typed values, spinner steps and the footer worked out on a
// type click. The second flag makes the refusal message begin with the name of the box.
void PageSettingsPanel::takeNonNegativeOnly()
{
    minValue_ = 0;
    namesBoxes_ = true;
}

int PageSettingsPanel::withinRange(int value) const
{
    return std::clamp(value, minValue_, kFiveCharMax);
}

// The flag is needed besides hide(): showTypeBox sets the visibility of the two top spinners again
// on each type change and would bring one back.
void PageSettingsPanel::hideSpinners()
{
    spinnersHidden_ = true;
    for (QWidget *w : spinners_)
        w->hide();
}

void PageSettingsPanel::showPrinterList(const QString &caption)
{
    printerCaption_->setText(caption);
    printerCaption_->setVisible(!caption.isEmpty());
    printers_->show();
}

// Asks the grid for the line each label stands on, so the captions follow the rows if the
// constructor's layout changes. They go into column 2, where the hints also start.
void PageSettingsPanel::showAdjustCaptions()
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    const std::pair<Box, const char *> captions[] = {{Box::Dot, "조  정"}, {Box::Footer, "조    정"}};
    for (const auto &[box, caption] : captions) {
        int line = 0, column = 0, lines = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(labels_[int(box)]), &line, &column, &lines, &columns);
        auto *label = new ui::StyledLabel(QString::fromUtf8(caption), this);
        label->setObjectName(labels_[int(box)]->objectName() + QStringLiteral("조정"));
        grid->addWidget(label, line, 2);
    }
}

void PageSettingsPanel::hidePrinterButton()
{
    printer_->hide();
}

// Needs an open slot; where that is not certain, rowOpen() has to be asked first.
store::Cursor &PageSettingsPanel::row() const
{
    return shell::session().slot(kSettingsSlot);
}

bool PageSettingsPanel::rowOpen() const
{
    store::Session &s = shell::session();
    return s.isOpen(kSettingsSlot) && s.slot(kSettingsSlot).onRow();
}

QLineEdit *PageSettingsPanel::edit(Box box) const
{
    switch (box) {
    case Box::Dot: return dotBox_;
    case Box::Ink: return inkBox_;
    case Box::Footer: return footerBox_;
    case Box::Left: return leftBox_;
    }
    return nullptr;
}

int PageSettingsPanel::shown(Box box) const
{
    return int(std::lround(text::leadingNumber(edit(box)->text())));
}

// The one way to put a stored value into a box. It also records the text in shownText_, against
// which boxLeft decides whether the user has changed anything; setting the text directly would
// make the program's own value look like an edit.
void PageSettingsPanel::show(Box box, int value)
{
    edit(box)->setText(QString::number(value));
    edit(box)->setModified(false);
    shownText_[int(box)] = edit(box)->text();
}

QString PageSettingsPanel::typeName() const
{
    return pv().finame.text();
}

void PageSettingsPanel::markStyle(int style)
{
    // There is no button for an id outside 1 to 3; button() then gives null and the current choice
    // stays.
    if (QAbstractButton *b = styles_->button(style))
        b->setChecked(true);
}

// Only a style whose layout exists is written to the shared variables. Otherwise button 2 is
// ticked and the style and folder in pv() stay as they were.
void PageSettingsPanel::chooseStyleAtOpening()
{
    auto &g = pv();
    if (const int style = styleAtOpening(typeName())) {
        g.인쇄양식 = style;
        g.foldername = styleFolder(style);
        g.print_ok = 1;
        markStyle(style);
    } else {
        markStyle(2);
    }
    fillPrinterList();
}

void PageSettingsPanel::openOnFolder(const QString &folder)
{
    fixedFolder_ = folder;
    fillPrinterList();
}

void PageSettingsPanel::fillPrinterList()
{
    auto &g = pv();
    printers_->clear();
    QStringList installed = report::installedPrinters();
    installed = installed.mid(0, 10);  // gaprinters has ten places
    if (!g.gaprinters.isArray())
        g.gaprinters.dimension(10);
    // The array counts from 1: the first printer of the list goes to place 1, the tenth to place
    // 10.
    for (int i = 0; i < installed.size(); ++i)
        g.gaprinters.setAt(i + 1, installed[i]);
    printers_->addItems(installed);
    printers_->setCurrentText(text::trimBoth(g.lq1551.text()));
}

// Gives no value when the layout file is not found, cannot be loaded or has no page footer. A
// folder set by openOnFolder takes precedence over the shared one.
std::optional<int> PageSettingsPanel::layoutFooterBand() const
{
    const QString folder = fixedFolder_.isEmpty() ? pv().foldername.text() : fixedFolder_;
    const QString path = report::findLayoutFile(programPath(folder), typeName());
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<report::Layout> layout = report::Layout::load(path);
    return layout ? layout->pageFooterHeight() : std::nullopt;
}

int PageSettingsPanel::layoutFooter() const
{
    return layoutFooterBand().value_or(0);
}

// Starts from the footer the box shows, not from the stored one, but takes both top margins from
// the row. The click handlers must therefore give t1_margin its first value before they call this,
// and typeBefore must have been read before prt_type was overwritten.
int PageSettingsPanel::footerAfterClick(int typeBefore, int typeAfter)
{
    // A layout without a page footer has no height to move: the row keeps 0.
    if (!layoutFooterBand())
        return 0;
    const store::Cursor &r = row();
    return withinRange(
        footerAfterTypeClick(shown(Box::Footer), typeBefore, typeAfter, numberOf(r, "t1_margin"), numberOf(r, "t2_margin")));
}

// Reads in two passes, since the locator is asked twice and may answer with different rows: footer
// and left margin come from the row of the first search, type and top margins from that of the
// second. A footer missing in the row is taken from the layout, or is 0.
void PageSettingsPanel::showSettingsRow()
{
    locate(false);
    bool open = rowOpen();
    const std::optional<int> kept = open ? footerHeightOf(row()) : std::nullopt;
    show(Box::Footer, kept.value_or(layoutFooter()));
    const int left = open ? int(std::lround(text::leadingNumber(row().text(u"prtmodel")))) : 0;
    show(Box::Left, left);
    pv().hor_margin = left;

    locate(true);
    // The second search may have moved or lost the row, so the earlier answer no longer counts.
    open = rowOpen();
    const int type = open ? numberOf(row(), "prt_type") : 0;
    const int t1 = open ? numberOf(row(), "t1_margin") : 0;
    const int t2 = open ? numberOf(row(), "t2_margin") : 0;
    setTicks(type != 0, type == 0);
    // The box of the type not in force shows 0 here, whatever the row holds. With type 0, t1 8000
    // and t2 6000, the dot box gets 0 and the ink box 6000; a click on the other type fills in the
    // real value.
    show(Box::Dot, type == 0 ? 0 : t1);
    show(Box::Ink, type == 0 ? t2 : 0);
    setTopMargin();
}

// Sets the fields and the check boxes together. A click has already toggled the box by itself, so
// the handlers also call this with unchanged values to put the ticks back.
void PageSettingsPanel::setTicks(bool dot, bool ink)
{
    dotTicked_ = dot;
    inkTicked_ = ink;
    dot_->setChecked(dot);
    ink_->setChecked(ink);
    showTypeBox();
}

// Hands the top offset worked out from the current row to the shared variables; to be called after
// the type or a margin has been written, or the old offset stays in force.
void PageSettingsPanel::setTopMargin()
{
    if (!rowOpen())
        return;
    pv().top_margin = double(printerOffsets(row()).top);
}

void PageSettingsPanel::setFooter(int value)
{
    show(Box::Footer, value);
    if (rowOpen())
        row().setValue(u"prtname", fiveCharNumber(value));
}

std::optional<int> PageSettingsPanel::jobFooter() const
{
    return rowOpen() ? footerHeightOf(row()) : std::nullopt;
}

bool PageSettingsPanel::printsToPdf() const
{
    return pdf_->isChecked();
}

void PageSettingsPanel::clickDot()
{
    locate(false);
    if (!rowOpen()) {
        setTicks(dotTicked_, inkTicked_);
        return;
    }
    // The order counts from here on: the old type is read before it is overwritten, and the margin
    // gets its first value before the footer is worked out. From type 0 with t1 0 and t2 6000, t1
    // becomes 8000 and the footer moves by 8000 - 6000 = 2000, before it is limited to the allowed
    // range.
    store::Cursor &r = row();
    const int before = numberOf(r, "prt_type");
    const bool dotWasClear = !dotTicked_;
    r.setValue(u"prt_type", 1);
    if (numberOf(r, "t1_margin") == 0)
        r.setValue(u"t1_margin", kFresh);
    show(Box::Dot, numberOf(r, "t1_margin"));
    if (dotWasClear)
        show(Box::Ink, numberOf(r, "t2_margin"));
    setTicks(true, false);
    setTopMargin();
    setFooter(footerAfterClick(before, 1));
}

void PageSettingsPanel::clickInk()
{
    locate(false);
    if (!rowOpen()) {
        setTicks(dotTicked_, inkTicked_);
        return;
    }
    store::Cursor &r = row();
    const int before = numberOf(r, "prt_type");
    // Read before setTicks changes it. Only a real switch to ink-jet refreshes the dot box and
    // gives an empty t1_margin its first value; t2_margin is taken as it is, even when it is 0.
    const bool inkWasClear = !inkTicked_;
    r.setValue(u"prt_type", 0);
    show(Box::Ink, numberOf(r, "t2_margin"));
    if (inkWasClear) {
        if (numberOf(r, "t1_margin") == 0)
            r.setValue(u"t1_margin", kFresh);
        show(Box::Dot, numberOf(r, "t1_margin"));
    }
    setTicks(false, true);
    setTopMargin();
    setFooter(footerAfterClick(before, 0));
}

// Writes one checked value to the row and shows it. The range is not tested here, so callers must
// have done that, as boxLeft and step do.
void PageSettingsPanel::apply(Box box, int value)
{
    locate(true);
    if (!rowOpen())
        return;
    store::Cursor &r = row();
    switch (box) {
    case Box::Dot:
        r.setValue(u"t1_margin", value);
        break;
    case Box::Ink:
        r.setValue(u"t2_margin", value);
        break;
    case Box::Footer:
        r.setValue(u"prtname", fiveCharNumber(value));
        break;
    case Box::Left:
        r.setValue(u"prtmodel", fiveCharNumber(value));
        // The left margin is read back from the field, so the box and the shared margin show what
        // was really stored rather than what was asked for.
        value = int(std::lround(text::leadingNumber(r.text(u"prtmodel"))));
        pv().hor_margin = value;
        break;
    }
    show(box, value);
    setTopMargin();
}

void PageSettingsPanel::boxLeft(Box box)
{
    QLineEdit *e = edit(box);
    // Only a value the user changed is taken: passing through a box changes no setting
    // (and the ink-jet box would otherwise turn the type to ink-jet).
    if (e->text() == shownText_[int(box)])
        return;
    bool ok = false;
    const double value = e->text().trimmed().toDouble(&ok);
    // Refuses text that is no number, values outside the limits and fractions: "1.5" fails because
    // its floor is 1. These tests come before int(value) below, which needs a whole number in
    // range.
    if (!ok || !inFiveChars(value) || value < minValue_ || value != std::floor(value)) {
        // Restored before the message appears. If the message takes the focus from the box, the
        // filter calls boxLeft again, which now finds the text unchanged and returns instead of
        // refusing a second time.
        e->setText(shownText_[int(box)]);
        QString message = QStringLiteral("%1에서 %2 사이의 정수를 입력하십시오.").arg(minValue_).arg(kFiveCharMax);
        if (namesBoxes_) {
            const char *names[] = {"윗여백(도트)", "윗여백(잉크젯)", "하단여백", "좌측여백"};
            message = QString::fromUtf8(names[int(box)]) + QStringLiteral(": ") + message;
        }
        documents::documentPrompter().inform(this, kTitle, message);
        return;
    }
    locate(true);
    if (box == Box::Ink && rowOpen())
        row().setValue(u"prt_type", 0);  // the ticks stay until the next opening
    apply(box, int(value));
}

// Counts from the number in the box: 8000 and one step down give 7000. A result outside the limits
// is dropped without a message. Unlike a typed value, the new one is saved at once.
void PageSettingsPanel::step(Box box, int steps)
{
    const double result = double(shown(box)) + double(steps) * kStep;
    if (!inFiveChars(result) || result < minValue_ || !rowOpen())
        return;
    apply(box, int(result));
    commitSettings(true);
}

// True means that nothing is left to save, which includes a closed table and one without changes.
// On failure the result is false, and `tell` decides whether the user is told.
bool PageSettingsPanel::commitSettings(bool tell)
{
    store::Session &s = shell::session();
    if (!s.isOpen(kSettingsSlot))
        return true;
    store::Cursor &seo = s.slot(kSettingsSlot);
    if (!seo.hasPending())
        return true;
    // The save may move the record pointer, so the panel goes back to its row whether the save
    // worked or not. A record number of 0 means there is no row to return to.
    const qint64 here = seo.recno();
    const documents::SaveResult saved = documents::saveTable(seo);
    if (here)
        seo.go(here);
    if (saved.saved())
        return true;
    if (tell)
        documents::documentPrompter().inform(
            this, kTitle,
            QStringLiteral("다른 작업자가 인쇄설정을 쓰고 있어 저장하지 못했습니다.\n"
                           "바뀐 설정은 다음 저장 때 함께 저장됩니다."));
    return false;
}

void PageSettingsPanel::chooseStyle(int style)
{
    auto &g = pv();
    // Set ahead of the search and taken back below when the folder has no layout for the type. In
    // that case the style and folder in pv() keep their old values, although the new button is
    // ticked.
    g.print_ok = 1;
    markStyle(style);
    if (style != 1 && typeName().contains(QLatin1String("HJBHAP"), Qt::CaseInsensitive)) {
        // Both field-mix types share the customer folders' layout.
        g.finame = QStringLiteral("hjbhap");
    }
    // typeName() reads the shared name again, so the change made just above decides which layout
    // is looked for.
    if (report::findLayoutFile(programPath(styleFolder(style)), typeName()).isEmpty()) {
        documents::documentPrompter().inform(this, kTitle,
                                             QStringLiteral("%1번 양식에는 해당 인쇄양식이 없습니다!").arg(style));
        g.print_ok = 0;
        return;
    }
    g.인쇄양식 = style;
    g.foldername = styleFolder(style);
}

void PageSettingsPanel::changePrinter()
{
    const QString chosen = reportOutput().choosePrinter(window());
    if (chosen.isEmpty())
        return;
    setPrinter(chosen);
}

// Takes a choice from either the dialog or the list. The printer is in force for this run even
// when saving it for the workstation fails; the user then gets only a status notice. An empty name
// changes nothing.
void PageSettingsPanel::setPrinter(const QString &name)
{
    if (name.isEmpty())
        return;
    report::setCurrentPrinterName(name);
    pv().lq1551 = name;
    printers_->setCurrentText(name);
    if (!shell::saveWorkstationPrinter(QDir::currentPath(), name))
        shell::statusNotice(QStringLiteral("프린터 설정을 저장하지 못했습니다."));
    if (printerChanged)
        printerChanged();
}

void PageSettingsPanel::openTypeLayout()
{
    layoutDesignerOpener()(layoutPath(pv().foldername.text(), typeName()), window());
}

// Goes on only after an explicit Yes; No is the preset answer. For HJBHAP the form number picks
// the layout, so form 3 opens HJBHAP2 while form 1 keeps the type's own name.
void PageSettingsPanel::editLayoutAsAdministrator()
{
    if (documents::documentPrompter().ask(this, QStringLiteral("확인"),
                                          QStringLiteral("본 작업은 관리자용 입니다! 게속 합니까?"),
                                          documents::Answer::No)
        != documents::Answer::Yes)
        return;
    QString name = typeName();
    const int h = pv().H_양식.integer();
    if (text::sameName(name, u"HJBHAP") && h == 2)
        name = QStringLiteral("HJBHAP1");
    else if (text::sameName(name, u"HJBHAP") && h == 3)
        name = QStringLiteral("HJBHAP2");
    layoutDesignerOpener()(layoutPath(pv().foldername.text(), name), window());
}

// Takes a margin when its box loses the focus or Enter is pressed. When both happen in turn, the
// value is taken once, because show() has by then recorded it as unchanged. The event is passed
// on, so the box still handles it itself.
bool PageSettingsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        for (Box b : {Box::Dot, Box::Ink, Box::Footer, Box::Left})
            if (watched == edit(b))
                boxLeft(b);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (Box b : {Box::Dot, Box::Ink, Box::Footer, Box::Left})
                if (watched == edit(b))
                    boxLeft(b);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vmz::printing
