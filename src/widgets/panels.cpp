/*
 * Builds the library's panels by class name and places them on a test form. Box panels and
 * material blocks are described as data in two tables made on first use; the remaining classes are
 * widgets with code of their own, chosen by name. For a box panel each member becomes a binding,
 * and the host makes the box from it, so that loading, writing and recomputing stay with the host.
 * The print style panel works without a host and shares its choice through the global pv() state.
 */
#include "widgets/panels.h"

#include "documents/MaterialBlockPage.h"
#include "documents/TestForm.h"
#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/field_box.h"
#include "platform/report/layout.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/form_methods.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "shell/pub_var.h"
#include "widgets/acceptance_panels.h"
#include "widgets/sieve_panels.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <map>

namespace vmz::widgets {
namespace {

using documents::BoxBinding;
using shell::pv;

// Called by name through callFormMethod, so the spelling must equal the name of the host's method.
const QString kRecompute = QStringLiteral("화면계산표시");

// Column 1 leaves column 0 free for the caption, which BoxPanel puts one column to the left of its
// box; a unit goes to column 2.
PanelMember box(const char *name, const char *field, const char *mask, const char *caption = "",
                PanelStep leave = PanelStep::None)
{
    PanelMember m;
    m.name = QString::fromUtf8(name);
    m.field = QString::fromUtf8(field);
    m.mask = QString::fromUtf8(mask);
    m.caption = QString::fromUtf8(caption);
    m.column = 1;
    m.onLeave = leave;
    return m;
}

// A labelled field container: a caption, one box, a unit after it.
PanelSpec container(const char *cls, PanelMember member, const char *unit = "")
{
    PanelSpec spec{QString::fromUtf8(cls), {member}, {}};
    if (*unit)
        spec.labels << PanelLabel{QString::fromUtf8(unit), 0, 2};
    return spec;
}

// Each container has a single box in row 0. 시험일자 and 출하일자 both name their box Dpk1 and bind it to
// tdate; they differ in the caption and in that leaving the second one saves.
QList<PanelSpec> containers()
{
    PanelMember number = box("서류번호", "docuno", "", "서류 번호", PanelStep::FindNumber);
    number.tooltip = QStringLiteral("신규 입력은 입력단추를 눌려야만 가능 합니다!!.");
    return {
        container("염화물량", box("염화물량", "yum", "9.9999", "염화 물량"), "㎏/㎥"),
        container("온도", box("온도", "ondo", "99.9", "온 도"), "℃"),
        container("용량", box("용량", "m3", "9.99", "용량", PanelStep::Recompute)),
        container("종류", box("종류", "jong", "", "종   류")),
        container("차량번호", box("차량번호", "cno", "9999", "차량 번호")),
        // The sampling time is the host's to keep: the box is bound to nothing.
        container("채취시간", box("채취시간", "", "XX:XX", "채취 시간")),
        container("후로우값", box("후로우값", "hu", "999", "후로우값")),
        container("로트크기", box("로트크기", "LOT", "", "로트 크기")),
        container("시험일자", box("Dpk1", "tdate", "", "시험 일자")),
        container("출하일자", box("Dpk1", "tdate", "", "", PanelStep::Save)),
        container("서류번호", number),
    };
}

// 입도율: the 5 mm residue of the sands (box SiGj, row "Si속", column "Gj"), the 5 mm passing
// of the gravels (box GjSi) and the surface moisture. A box names its place, row first; its
// field names the fraction first, so every cross box is bound to the reversed name.
PanelSpec crossFractions()
{
    // The rows of the grid are: 0 heading and 1 to 3 the sands for the residue, 4 heading and 5 to
    // 8 the gravels for the passing, 9 captions and 10 boxes for the surface moisture.
    PanelSpec spec{QStringLiteral("입도율"), {}, {}};
    auto name = [](const char *given) { return QString::fromUtf8(given); };
    // The member names as the panel's users spell them.
    const char *residue[3][4] = {{"s1g1", "s1g2", "s1g3", "S1G4"},
                                 {"s2g1", "s2g2", "s2g3", "S2G4"},
                                 {"S3G1", "S3G2", "S3G3", "S3G4"}};
    const char *passing[4][3] = {
        {"G1S1", "g1s2", "G1S3"}, {"G2S1", "G2S2", "G2S3"}, {"G3S1", "G3S2", "G3S3"}, {"G4S1", "G4S2", "G4S3"}};
    // The name keeps its given spelling, but the field is made from its capitals by swapping the
    // two halves: "s1g2" becomes S1G2 and is bound to G2S1, while "g1s2" is bound to S2G1. This
    // needs names of exactly four characters, two for each half.
    auto cross = [&](const QString &member, int row, int column) {
        PanelMember m;
        m.name = member;
        const QString upper = member.toUpper();
        m.field = upper.mid(2, 2) + upper.left(2);
        m.mask = QStringLiteral("9.9");
        m.row = row;
        m.column = column;
        m.onLeave = PanelStep::Recompute;
        spec.members << m;
    };
    spec.labels << PanelLabel{QStringLiteral("잔류율"), 0, 0};
    for (int g = 1; g <= 4; ++g)
        spec.labels << PanelLabel{QStringLiteral("G%1").arg(g), 0, g};
    for (int s = 1; s <= 3; ++s) {
        spec.labels << PanelLabel{QStringLiteral("S%1속").arg(s), s, 0};
        for (int g = 1; g <= 4; ++g)
            cross(name(residue[s - 1][g - 1]), s, g);
    }
    spec.labels << PanelLabel{QStringLiteral("통과율"), 4, 0};
    for (int s = 1; s <= 3; ++s)
        spec.labels << PanelLabel{QStringLiteral("S%1").arg(s), 4, s};
    for (int g = 1; g <= 4; ++g) {
        spec.labels << PanelLabel{QStringLiteral("G%1속").arg(g), 4 + g, 0};
        for (int s = 1; s <= 3; ++s)
            cross(name(passing[g - 1][s - 1]), 4 + g, s);
    }
    spec.labels << PanelLabel{QStringLiteral("표면수"), 10, 0};
    // Counts on through both kinds: G1 to G4 take columns 1 to 4 and S1 to S3 take 5 to 7. So S2
    // stands in column 6, is named S2표면수 and is bound to PS2.
    int column = 1;
    for (const char *kind : {"G", "S"}) {
        for (int n = 1; n <= (*kind == 'G' ? 4 : 3); ++n, ++column) {
            const QString aggregate = QString::fromUtf8(kind) + QString::number(n);
            spec.labels << PanelLabel{aggregate, 9, column};
            PanelMember m;
            m.name = aggregate + QStringLiteral("표면수");
            m.field = QStringLiteral("P") + aggregate;
            m.mask = QStringLiteral("9.9");
            m.row = 10;
            m.column = column;
            m.onLeave = PanelStep::Recompute;
            spec.members << m;
        }
    }
    return spec;
}

// 희석율: the dilution ratios of the admixtures AD1 (Hmult) to AD15 (Hmult14), as typed.
PanelSpec dilution()
{
    // Numbers run one behind the admixture, and the first has none. Five rows are filled before
    // the next pair of columns begins: AD7 is 혼화제6, bound to Hmult6, in row 6 % 5 = 1 and column 1
    // + 2 * (6 / 5) = 3, with its caption in column 2.
    PanelSpec spec{QStringLiteral("희석율"), {}, {}};
    for (int ad = 1; ad <= 15; ++ad) {
        PanelMember m;
        m.name = ad == 1 ? QStringLiteral("표준제") : QStringLiteral("혼화제%1").arg(ad - 1);
        m.field = ad == 1 ? QStringLiteral("Hmult") : QStringLiteral("Hmult%1").arg(ad - 1);
        m.caption = ad == 1 ? QStringLiteral("AD1") : QString::number(ad);
        m.row = (ad - 1) % 5;
        m.column = 1 + 2 * ((ad - 1) / 5);
        m.onLeave = PanelStep::Recompute;
        spec.members << m;
    }
    return spec;
}

// Keyed by class name. The map never changes after it is built, so pointers to its entries stay
// valid until the program ends. emplace keeps the first entry of a name, so a second panel with
// the same class name would be dropped without a message.
const std::map<QString, PanelSpec> &specs()
{
    static const std::map<QString, PanelSpec> all = [] {
        std::map<QString, PanelSpec> out;
        QList<PanelSpec> list = containers();
        list << crossFractions() << dilution();
        for (const PanelSpec &spec : list)
            out.emplace(spec.className, spec);
        return out;
    }();
    return all;
}

// The mix-material blocks: the seven rows every material has around its own middle rows.
documents::MaterialBlock material(const char *cls, const char *heading, const char *prefix, int materials,
                                  const char *makerMember, QList<documents::MaterialRow> middle,
                                  const char *remarks = "기   타")
{
    // Inside this function `middle` is the list of rows given, not the helper of that name below.
    const QString p = QString::fromUtf8(prefix);
    auto row = [&](const char *caption, const char *stem) {
        documents::MaterialRow r;
        r.caption = QString::fromUtf8(caption);
        r.stem = p + QString::fromUtf8(stem);
        return r;
    };
    documents::MaterialRow maker = row("제 품 명", "jep");
    maker.firstMember = QString::fromUtf8(makerMember);
    QList<documents::MaterialRow> rows = {maker, row("종    류", "jon"), row("제조국명", "na"), row("도시명", "ci"),
                                          row("생산공장명", "fac")};
    // Taken by value because the stem changes: the middle rows come without the material's prefix,
    // and "mil" with the prefix "c_" becomes "c_mil". They keep their order between the factory
    // and the chloride content.
    for (documents::MaterialRow r : middle) {
        r.stem = p + r.stem;
        rows << r;
    }
    rows << row("염화물량", "yum") << row(remarks, "bi");
    documents::MaterialBlock block{QString::fromUtf8(cls), QString::fromUtf8(heading), rows, materials};
    // Holds for the whole block, the middle rows included.
    block.recomputeOnLeave = true;
    return block;
}

// The stem is given without the prefix, which material() adds; a prefix written here would appear
// twice.
documents::MaterialRow middle(const char *caption, const char *stem, const char *mask = "", const char *member = "",
                              int decimals = -1)
{
    documents::MaterialRow r;
    r.caption = QString::fromUtf8(caption);
    r.stem = QString::fromUtf8(stem);
    r.mask = QString::fromUtf8(mask);
    r.firstMember = QString::fromUtf8(member);
    r.decimals = decimals;
    return r;
}

// Built once and keyed like specs(). The number after the prefix is how many materials stand side
// by side: three cements, five chemical admixtures, four mineral ones, three gravels and four
// sands.
const std::map<QString, documents::MaterialBlock> &blocks()
{
    static const std::map<QString, documents::MaterialBlock> all = [] {
        const QList<documents::MaterialBlock> list = {
            material("배합시멘", "시멘트", "c_", 3, "시멘트제조사명", {middle("밀  도", "mil", "", "비중")}, "기       타"),
            material("배합ad", "혼화제", "a_", 5, "혼화제제조사명",
                     {middle("표건", "pm", "", "혼화제비중"), middle("절건", "jm")}),
            material("배합혼화", "혼화재", "f_", 4, "혼화재제조사명", {middle("밀 도", "mil"), middle("혼화재특성", "rem")}),
            // The coarse panel shows its densities at two decimals and takes them unpictured.
            material("배합골재", "굵은골재", "g_", 3, "골재제조사명",
                     {middle("표건", "pm", "", "골재비중", 2), middle("절건", "jm", "", "", 2),
                      middle("실적", "sil", "", "", 2)}),
            material("배합잔골", "잔골재", "s_", 4, "잔골재제조사명",
                     {middle("표건", "pm", "9.99", "잔골재비중"), middle("절건", "jm", "9.99"), middle("조립", "fm", "9.99")}),
        };
        std::map<QString, documents::MaterialBlock> out;
        for (const documents::MaterialBlock &b : list)
            out.emplace(b.className, b);
        return out;
    }();
    return all;
}

// 서류번호, leaving: the first document (in the table's order) whose number begins with
// ddocuno becomes the current one; when none does (the number was changed), the renumbered
// document stays current and is saved under the lock. The focus goes to the grid.
void findNumber(documents::TestForm &host)
{
    store::Session &s = host.session();
    s.select(documents::kWorkSlot);
    store::Cursor &c = host.table();
    // Remembered before the search moves the cursor, since a search without a hit leaves it away
    // from the current document.
    const qint64 here = c.recno();
    const QString wanted = pv().ddocuno.text();
    bool found = c.first();
    // Stops at the first hit, so among several numbers with the same beginning the order of the
    // table decides, not the closest match.
    while (found && !text::prefixEquals(c.text(u"docuno"), wanted))
        found = c.next();
    if (!found) {
        // Going back must come before the save; s_save would otherwise run with the cursor where
        // the failed search left it. ddocuno then takes the number of this row, without blanks
        // around it.
        c.go(here);
        pv().ddocuno = text::trimBoth(c.text(u"docuno"));
        host.s_save();
    }
    // Both outcomes meet here: the position is stored from where the cursor now stands, on the
    // document found or the one returned to, before the form is refreshed.
    pv().현레코드위치 = double(c.recno());
    host.refreshForm();
    if (QTableView *grid = host.grid())
        grid->setFocus(Qt::OtherFocusReason);
}

// Turns a member's description into the binding the host makes a box from. The triggers hold a
// reference to the host, so the host must outlive the boxes.
BoxBinding bindingOf(const PanelMember &m, documents::TestForm &host)
{
    QString field = m.field;
    QString alias;
    // "dong1.ar" gives the alias "dong1" and the field "ar". A name without a point, or with one
    // in first place, is left whole and has no alias.
    if (const qsizetype dot = field.indexOf(QLatin1Char('.')); dot > 0) {
        alias = field.left(dot);
        field = field.mid(dot + 1);
    }
    BoxBinding b;
    // Each case assigns a fresh binding, so the name, mask, tip and other settings must be added
    // after the switch or they would be lost.
    switch (m.onLeave) {
    case PanelStep::Recompute:
        b = BoxBinding::input(field);
        break;
    case PanelStep::FindNumber:
        // The member's field is not used in this case; documentNumber() brings its own binding.
        b = BoxBinding::documentNumber();
        b.trigger = [&host] { findNumber(host); };
        break;
    case PanelStep::Save:
        b = BoxBinding::plain(field);
        b.trigger = [&host] { ui::callFormMethod(&host, QStringLiteral("s_save")); };
        break;
    case PanelStep::None:
        b = BoxBinding::plain(field);
        break;
    }
    // Independent of what leaving does: a box may recompute on a click and only write when left.
    // No other step has an effect as onClick.
    if (m.onClick == PanelStep::Recompute)
        b.clicked([&host] { ui::callFormMethod(&host, kRecompute); });
    b.named(m.name).withMask(m.mask).withDecimals(m.decimals);
    if (!m.tooltip.isEmpty())
        b.tip(m.tooltip);
    if (!m.sign)
        b.withoutSign();
    // An alias of whatever name sends the box to the current row of that table instead of the
    // host's document.
    if (!alias.isEmpty())
        b.onLimitRow(alias);
    return b;
}

QLabel *gridLabel(const QString &text, QWidget *on)
{
    auto *l = new QLabel(text, on);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

// Returns nullptr for a class that is not a box panel, which lets createPanel go on to the next
// kind.
const PanelSpec *panelSpec(const QString &className)
{
    const auto it = specs().find(className);
    return it == specs().end() ? nullptr : &it->second;
}

const documents::MaterialBlock *materialBlock(const QString &className)
{
    const auto it = blocks().find(className);
    return it == blocks().end() ? nullptr : &it->second;
}

// Both maps hand out their names sorted by key, not in the order of the lists above.
QStringList panelClasses()
{
    QStringList out;
    for (const auto &[name, spec] : specs())
        out << name;
    for (const auto &[name, block] : blocks())
        out << name;
    // These have no entry in either table; createPanel tests for them by name. A class added there
    // in that way must be added here too.
    out << QStringLiteral("양식종류") << QStringLiteral("nipdo25") << QStringLiteral("nipdo5") << QStringLiteral("ipdo1")
        << QStringLiteral("ipdo2");
    return out;
}

// The tables are asked first and the single names after them. An unknown name gives nullptr and
// leaves the host untouched.
QWidget *createPanel(const QString &className, documents::TestForm &host, QWidget *parent)
{
    QWidget *on = parent ? parent : host.body();
    QWidget *panel = nullptr;
    if (const PanelSpec *spec = panelSpec(className))
        panel = new BoxPanel(*spec, host, on);
    else if (const documents::MaterialBlock *block = materialBlock(className))
        panel = new documents::MaterialBlockPage(*block, on);
    else if (className == QStringLiteral("양식종류"))
        panel = new PrintStylePanel(on);
    else if (className == QStringLiteral("nipdo25") || className == QStringLiteral("nipdo5"))
        panel = new SieveTablePanel(className == QStringLiteral("nipdo25") ? aggregate::SieveSheet::Newgr25
                                                                           : aggregate::SieveSheet::Newgr5,
                                    host, on);
    else if (className == QStringLiteral("ipdo1") || className == QStringLiteral("ipdo2"))
        panel = new AcceptanceSheetPanel(className == QStringLiteral("ipdo1"), host, on);
    if (panel) {
        // Named before the refresh, and like the placed containers of the library: 입도율 becomes
        // 입도율1.
        panel->setObjectName(className + QStringLiteral("1"));
        // The new boxes show the document the host stands on (record -> boxes, no edit).
        host.refreshForm();
    }
    return panel;
}

// Labels and boxes share one grid, and their rows and columns come straight from the spec, so two
// items given the same cell would lie on top of each other.
BoxPanel::BoxPanel(const PanelSpec &spec, documents::TestForm &host, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    for (const PanelLabel &l : spec.labels) {
        QLabel *label = nullptr;
        // A label without a name is plain text. A named one is made by the host, so that it can be
        // reached by name, and may recompute on a click; without that step it gets an empty
        // function.
        if (l.name.isEmpty()) {
            label = gridLabel(l.text, this);
        } else {
            std::function<void()> click;
            if (l.onClick == PanelStep::Recompute)
                click = [&host] { ui::callFormMethod(&host, kRecompute); };
            label = host.bindLabelOnPage(this, l.name, click);
            label->setAlignment(Qt::AlignCenter);
        }
        label->setToolTip(l.tooltip);
        grid->addWidget(label, l.row, l.column);
        if (l.hidden)
            label->hide();
    }
    for (const PanelMember &m : spec.members) {
        QWidget *w = host.bindOnPage(this, bindingOf(m, host));
        // The mask "9.9" is three characters long, digit, point, digit, and the box accepts no
        // more. The cast gives nullptr for a widget that is not a line edit, which is then left as
        // it is.
        if (m.mask == QStringLiteral("9.9"))
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setMaxLength(3);
        grid->addWidget(w, m.row, m.column);
        // A member with a caption needs column 1 or higher, since its caption takes the column
        // before it.
        if (!m.caption.isEmpty())
            grid->addWidget(new QLabel(m.caption, this), m.row, m.column - 1);
        if (m.hidden)
            w->hide();
    }
}

// --- 양식종류 ------------------------------------------------------------------------------

namespace {

// Tells whether the open table has a layout in the folder of this style. Without a table name the
// answer is no, and no folder is searched.
bool layoutIn(int style)
{
    const QString name = text::trimBoth(pv().finame.text());
    return !name.isEmpty() && !report::findLayoutFile(printing::programPath(printing::styleFolder(style)), name).isEmpty();
}

}  // namespace

PrintStylePanel::PrintStylePanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Without this the frame would not paint the grey set in the palette below.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(230, 230, 230));
    setPalette(grey);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(2, 2, 2, 2);
    // A button group is exclusive unless told otherwise, so checking one style releases the
    // others.
    group_ = new QButtonGroup(this);
    group_->setObjectName(QStringLiteral("인쇄양식"));
    for (int n = 1; n <= 3; ++n) {
        auto *button = new QPushButton(QStringLiteral("인쇄양식%1").arg(n), this);
        button->setObjectName(QStringLiteral("인쇄양식%1").arg(n));
        button->setCheckable(true);
        // A style whose layout exists shows blue.
        if (n > 1 && layoutIn(n))
            button->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 255); color: white;"));
        // The id is the style number itself; idClicked hands it to chosen() without a conversion.
        group_->addButton(button, n);
        line->addWidget(button);
    }
    if (layoutIn(1)) {
        pv().인쇄양식 = 1;
        group_->button(1)->setChecked(true);
    } else {
        group_->button(2)->setChecked(true);
    }
    // idClicked comes from clicks, not from setChecked, so the choice made at the start does not
    // run chosen() and shows no message.
    connect(group_, &QButtonGroup::idClicked, this, &PrintStylePanel::chosen);
}

// Stores the style before looking for its layout, so a style without one stays chosen and only
// print_ok tells the difference: a click on 3 without a layout leaves 인쇄양식 at 3 and print_ok at 0.
void PrintStylePanel::chosen(int style)
{
    pv().인쇄양식 = style;
    pv().print_ok = 1;
    if (!layoutIn(style)) {
        documents::documentPrompter().inform(this, QStringLiteral("인쇄양식"),
                                             QStringLiteral("%1번 양식에는 해당 인쇄양식이 없습니다!").arg(style));
        // Set after the message has been shown; until then print_ok holds the 1 from above.
        pv().print_ok = 0;
    }
}

}  // namespace vmz::widgets
