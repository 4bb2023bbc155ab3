/*
 * Edits the 28 day strengths of three batches, the target strength, the W/C values and the
 * constants of the two strength formulas. A box or spinner acts only when the user has typed in it
 * or stepped it: the entry is checked, stored through a store cursor, and the window, as
 * EstimationHost, is asked to recalculate. Typed strengths are stored as they are, while a changed
 * mean makes split() draw three new ones and mark them as generated. filling_ is set while code
 * writes to the controls, and shown_ keeps the last accepted text of a box so that a refused entry
 * can be put back.
 */
#include "mix/StrengthFormulaPage.h"

#include "documents/document_prompts.h"
#include "documents/generated_values.h"
#include "mix/MeanSpinner.h"
#include "mix/TrialBatchPage.h"
#include "mix/mix_data.h"
#include "mix/mix_engine.h"
#include "mix/nasatest_calc.h"
#include "mix/page_rows.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vmz::mix {

using shell::pv;

namespace {

// The slot whose rows, found by docuno, take the formula constants in writeConstants.
constexpr int kConstantsSlot = 30;

// Batch 2, strength 3 gives "s23". boxLeft reads the batch and the strength back from the second
// and third characters, so both must stay single digits.
QString strengthField(int batch, int k)
{
    return QStringLiteral("s%1%2").arg(batch).arg(k);
}

// Batch 1 has Text55 to Text57, batch 2 Text58 to Text60 and batch 3 Text61 to Text63: for batch
// 3, strength 3, 54 + 6 + 3 = 63.
QString strengthBox(int batch, int k)
{
    return QStringLiteral("Text%1").arg(54 + 3 * (batch - 1) + k);
}

QLabel *label(const QString &text, QWidget *parent, const QString &name = {})
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// What may be typed into a box: digits before and after the point, and a sign.
struct Picture {
    int intDigits;
    int decimals;
    bool sign;
};

}  // namespace

StrengthFormulaPage::StrengthFormulaPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nasa_page2"));
    auto *column = new QVBoxLayout(this);

    // The strengths, three per batch, and the batch's mean spinner.
    auto *strengths = new QGridLayout;
    column->addLayout(strengths);
    strengths->addWidget(label(QStringLiteral("평균"), this), 0, 7);
    for (int n = 1; n <= 3; ++n) {
        strengths->addWidget(label(QStringLiteral("%1 배치 28일 강도").arg(n), this, QStringLiteral("Label%1").arg(65 + n)),
                             n, 0);
        for (int k = 1; k <= 3; ++k) {
            // Column 0 has the caption; the boxes take columns 1, 3 and 5 and their marks 2, 4 and
            // 6, which leaves 7 for the spinner under its heading.
            strengths->addWidget(box(strengthBox(n, k), strengthField(n, k)), n, 2 * k - 1);
            // showMarks finds the mark by this prefix and the box name, so the two places must
            // agree.
            auto *mark = label(QStringLiteral("※"), this, QStringLiteral("생성값") + strengthBox(n, k));
            mark->setToolTip(QStringLiteral("생성값: 측정값이 아닙니다"));
            mark->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
            mark->hide();
            strengths->addWidget(mark, n, 2 * k);
        }
        auto *spin = new MeanSpinner(this);
        spin->setObjectName(QStringLiteral("평균%1").arg(n));
        spin->setToolTip(QStringLiteral("역삼각형을 아래위로 클릭하면 그만큼씩 평균값이 변한다"));
        // Range and decimals go before setValue, because the spin box clamps and rounds a value to
        // those in force, and Qt's default range ends at 99.99.
        spin->setRange(-100000, 100000);
        spin->setDecimals(strengthDecimals());
        spin->setSingleStep(1);
        spin->setKeyboardTracking(false);
        spin->setValue(batchMean(n));
        means_[n - 1] = spin;
        strengths->addWidget(spin, n, 7);
        // A step asks for a whole new mean: from 24 with a single step of 1, steps of -1 gives
        // split() a mean of 23 with upward false.
        spin->stepped = [this, spin, n](int steps) { split(n, spin->value() + steps * spin->singleStep(), steps > 0); };
        // editingFinished also comes when the spinner is merely left. Without this flag, passing
        // through it would replace the batch's three strengths with new random ones.
        connect(spin->edit(), &QLineEdit::textEdited, spin, [spin] { spin->setProperty("typed", true); });
        connect(spin, &QDoubleSpinBox::editingFinished, this, [this, spin, n] {
            if (filling_ || !spin->property("typed").toBool())
                return;
            // Cleared before the split, so that Enter followed by leaving the spinner redraws the
            // batch once and not twice.
            spin->setProperty("typed", false);
            spin->interpretText();
            split(n, spin->value(), true);
        });
    }

    // The unit of the spinners and the formula in force.
    auto *options = new QHBoxLayout;
    column->addLayout(options);
    units_ = new QButtonGroup(this);
    units_->setExclusive(true);
    const char *unitCaptions[] = {"1.0단위", "0.5단위", "0.05단위"};
    for (int u = 1; u <= 3; ++u) {
        auto *tick = new QCheckBox(QString::fromUtf8(unitCaptions[u - 1]), this);
        tick->setObjectName(QStringLiteral("단위%1").arg(u));
        tick->setToolTip(QStringLiteral("강도가 1.0 위로 변한다"));
        units_->addButton(tick, u);
        options->addWidget(tick);
    }
    units_->button(1)->setChecked(true);
    // The button ids 1 to 3 are the unit numbers chooseUnit expects. idClicked comes from user
    // clicks only, so the preselection above changes no setting.
    connect(units_, &QButtonGroup::idClicked, this, &StrengthFormulaPage::chooseUnit);
    auto *formula = new QGroupBox(this);
    formula->setObjectName(QStringLiteral("공식"));
    auto *formulaRow = new QHBoxLayout(formula);
    building_ = new QRadioButton(QStringLiteral("건축공식"), formula);
    building_->setObjectName(QStringLiteral("공식1"));
    auto *civil = new QRadioButton(QStringLiteral("토목공식"), formula);
    civil->setObjectName(QStringLiteral("공식2"));
    building_->setChecked(true);
    formulaRow->addWidget(building_);
    formulaRow->addWidget(civil);
    // clicked is not raised by setChecked, so building the page writes no formula to the rule
    // tables.
    connect(building_, &QRadioButton::clicked, this, [this] { chooseFormula(true); });
    connect(civil, &QRadioButton::clicked, this, [this] { chooseFormula(false); });
    options->addWidget(formula);
    options->addStretch(1);

    // Target strength and the three W/C.
    auto *targets = new QGridLayout;
    column->addLayout(targets);
    targets->addWidget(label(QStringLiteral("목표강도"), this, QStringLiteral("Label2")), 0, 0);
    QLineEdit *target = box(QStringLiteral("목표강도"), QStringLiteral("mostr"));
    target->setToolTip(QStringLiteral("배합강도가 자동으로 입력 된다"));
    targets->addWidget(target, 0, 1);
    targets->addWidget(label(QStringLiteral("W/C(목표)="), this, QStringLiteral("Label83")), 1, 0);
    // "99.9": the picture refuses a wider number when the box is left (boxLeft).
    targets->addWidget(box(QStringLiteral("Text30"), QStringLiteral("chwc")), 1, 1);
    targets->addWidget(label(QStringLiteral("W/C(실제)="), this, QStringLiteral("Label82")), 2, 0);
    targets->addWidget(box(QStringLiteral("wc")), 2, 1);
    targets->addWidget(label(QStringLiteral("W/C(조정)="), this, QStringLiteral("Label65")), 3, 0);
    targets->addWidget(box(QStringLiteral("Text32"), QStringLiteral("tsl")), 3, 1);
    int line = 0;
    for (const char *note : {"W/C(목표)값과 W/C(실제)값이 같아", "지도록 강도값을 조정하고 만일 소",
                             "수점값을 맞추기 어려울 때는 조정", "값에다 목표값을 입력한다"}) {
        targets->addWidget(label(QString::fromUtf8(note), this, QStringLiteral("Label%1").arg(87 + line)), line, 3, 1, 4);
        ++line;
    }

    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Ribbonmenuseparator1"));
    separator->setFrameShape(QFrame::HLine);
    column->addWidget(separator);

    // The regression line the host works out, and the two formulas' constants.
    auto *lines = new QGridLayout;
    column->addLayout(lines);
    // Lays out one formula line from left to right: a pair with a caption becomes a label of that
    // name, a pair with nullptr becomes an entry box of that name.
    const auto row = [&](int r, const std::initializer_list<std::pair<const char *, const char *>> &parts) {
        int c = 0;
        for (const auto &[text, name] : parts) {
            if (text)
                lines->addWidget(label(QString::fromUtf8(text), this, QString::fromUtf8(name)), r, c++);
            else
                lines->addWidget(box(QString::fromUtf8(name)), r, c++);
        }
    };
    row(0, {{"F(실 제 값)=", "Label63"}, {nullptr, "Text28"}, {"+", "Label64"}, {nullptr, "Text29"}});
    row(1, {{"[토목: F]=", "Label55"}, {nullptr, "목표_A"}, {"+", "Label56"}, {nullptr, "목표_B"}, {"C/W", "Label91"}});
    row(2, {{"[건축:]W/C=", "Label58"},
            {nullptr, "분자"},
            {"/(", "Label61"},
            {nullptr, "배합강도"},
            {"/", "Label62"},
            {nullptr, "k강도"},
            {"+", "Label59"},
            {nullptr, "분모"},
            {")", "Label60"}});
    // findChild returns null for a box that does not exist yet, so this loop and the next must
    // follow the rows above.
    for (const char *name : {"wc", "Text28", "Text29", "배합강도"})
        findChild<QLineEdit *>(QString::fromUtf8(name))->setReadOnly(true);
    // The constants have no document field and refresh() does not fill them; the entry in shown_
    // gives a refused first input a text to return to.
    for (const char *name : {"목표_A", "목표_B", "분자", "분모"}) {
        auto *constant = findChild<QLineEdit *>(QString::fromUtf8(name));
        constant->setText(QStringLiteral("0"));
        shown_.insert(constant, constant->text());
    }
    column->addStretch(1);

    ui::setFormMethod(this, QStringLiteral("refresh"), [this] { refresh(); });
    refresh();
}

// Looked up anew at each call, and null when the window is not an EstimationHost. strengthTyped
// and writeConstants use it unchecked because their callers have already tested it.
EstimationHost *StrengthFormulaPage::host() const
{
    return dynamic_cast<EstimationHost *>(window());
}

// Makes an entry box and, when a field is given, binds it to that document field for refresh() and
// boxLeft. The typed flag separates user input from setText, which does not raise textEdited.
QLineEdit *StrengthFormulaPage::box(const QString &name, const QString &field)
{
    auto *b = new QLineEdit(this);
    b->setObjectName(name);
    if (!field.isEmpty())
        fieldOf_.insert(b, field);
    connect(b, &QLineEdit::textEdited, b, [b] { b->setProperty("typed", true); });
    connect(b, &QLineEdit::editingFinished, this, [this, b] {
        if (filling_ || !b->property("typed").toBool())
            return;
        // Cleared first because a message shown by boxLeft can take the focus and raise
        // editingFinished again for the same entry.
        b->setProperty("typed", false);
        boxLeft(b);
    });
    return b;
}

// Loads the bound boxes from the document. Typing not yet taken over is dropped, and the loaded
// text becomes the one a refused entry returns to.
void StrengthFormulaPage::refresh()
{
    EstimationHost *h = host();
    if (!h)
        return;
    store::Cursor &doc = h->document();
    filling_ = true;
    for (auto it = fieldOf_.begin(); it != fieldOf_.end(); ++it) {
        it.key()->setText(documentFieldText(doc, it.value()));
        it.key()->setProperty("typed", false);
        shown_.insert(it.key(), it.key()->text());
    }
    // F of the formulas is the document's target strength.
    findChild<QLineEdit *>(QStringLiteral("배합강도"))
        ->setText(doc.onRow() && doc.hasField(u"mostr") ? text::plainNumber(doc.number(u"mostr")) : QString());
    filling_ = false;
    showMarks();
}

// Reads the stored strengths and not the boxes, so a new strength must be in the document before
// the mean is asked for. Gives 0 when there is no host or no current row.
double StrengthFormulaPage::batchMean(int batch) const
{
    EstimationHost *h = host();
    if (!h || !h->document().onRow())
        return 0;
    std::array<double, 3> strengths{};
    for (int k = 1; k <= 3; ++k)
        strengths[size_t(k - 1)] = h->document().number(strengthField(batch, k));
    return batchStrengthMean(strengths, strengthDecimals());
}

// The field holds one bit per strength. Without a host, a current row or the field itself the mask
// is 0 and the nine marks are hidden.
void StrengthFormulaPage::showMarks()
{
    EstimationHost *h = host();
    const int mask = h && h->document().onRow() && h->document().hasField(kGeneratedStrengths)
                         ? int(h->document().number(kGeneratedStrengths))
                         : 0;
    for (int n = 1; n <= 3; ++n)
        for (int k = 1; k <= 3; ++k)
            findChild<QLabel *>(QStringLiteral("생성값") + strengthBox(n, k))->setVisible(mask & generatedStrengthBit(n, k));
}

void StrengthFormulaPage::tell(const QString &text)
{
    documents::documentPrompter().inform(window(), window()->windowTitle(), text);
}

// Takes over one typed box: check, store, then recalculate as the field requires. The constants
// branch off first, since they belong to another table and have their own number limits.
void StrengthFormulaPage::boxLeft(QLineEdit *b)
{
    const QString name = b->objectName();
    if (name == u"목표_A" || name == u"목표_B" || name == u"분자" || name == u"분모") {
        constantLeft(b);
        return;
    }
    EstimationHost *h = host();
    if (!h || !h->document().onRow() || !fieldOf_.contains(b))
        return;
    const QString field = fieldOf_.value(b);
    // True for the names strengthField makes; "tsl" also has three characters but fails on its
    // first letter.
    const bool strength = field.size() == 3 && field.startsWith(u's') && field[1].isDigit();
    // A strength, the target strength and a W/C are never negative.
    const Picture picture = field == u"chwc" ? Picture{2, 1, false} : Picture{4, 2, false};
    const QString caption = strength ? QStringLiteral("%1 배치 28일 강도 %2").arg(field[1]).arg(field[2]) : name;
    if (const QString problem =
            pageNumberProblem(caption, b->text(), picture.intDigits, picture.decimals, picture.sign);
        !problem.isEmpty()) {
        // A refused entry leaves the document untouched and starts no calculation; the box goes
        // back to its last accepted text.
        tell(problem);
        filling_ = true;
        b->setText(shown_.value(b));
        filling_ = false;
        return;
    }
    store::Cursor &doc = h->document();
    // Stored before the branches below, because the mean and the host's calculation read the
    // document. A W/C in chwc is stored without starting a calculation.
    doc.setValue(field, text::leadingNumber(b->text()));
    shown_.insert(b, b->text());
    if (strength)
        strengthTyped(field[1].digitValue(), field[2].digitValue());
    else if (field == u"mostr")
        h->화면계산표시();
    else if (field == u"tsl")
        h->wc계산();
}

// Expects boxLeft to have stored the strength and checked host and row. Just this strength's bit
// is cleared, so the other two of the batch keep their marks if they were generated.
void StrengthFormulaPage::strengthTyped(int batch, int k)
{
    store::Cursor &doc = host()->document();
    // A measured strength stays as typed and unmarked; only the spinner follows it.
    if (doc.hasField(kGeneratedStrengths))
        doc.setValue(kGeneratedStrengths, int(doc.number(kGeneratedStrengths)) & ~generatedStrengthBit(batch, k));
    filling_ = true;
    means_[batch - 1]->setValue(batchMean(batch));
    filling_ = false;
    showMarks();
    host()->화면계산표시();
}

// Replaces the batch's three strengths with values redrawBatch derives from the wanted mean and
// two random numbers, and sets their generated bits. Values typed earlier in this batch are
// overwritten.
void StrengthFormulaPage::split(int batch, double mean, bool upward)
{
    EstimationHost *h = host();
    if (!h || !h->document().onRow())
        return;
    store::Cursor &doc = h->document();
    // Two separate statements fix which draw is r1 and which is r2; as call arguments their order
    // of evaluation would be unspecified.
    const double r1 = documents::uniformRandom();
    const double r2 = documents::uniformRandom();
    const Redraw r = redrawBatch(mean, strengthDecimals(), r1, r2, upward);
    const double values[3] = {r.first, r.second, r.third};
    int mask = doc.hasField(kGeneratedStrengths) ? int(doc.number(kGeneratedStrengths)) : 0;
    for (int k = 1; k <= 3; ++k) {
        doc.setValue(strengthField(batch, k), values[k - 1]);
        mask |= generatedStrengthBit(batch, k);
    }
    if (doc.hasField(kGeneratedStrengths))
        doc.setValue(kGeneratedStrengths, mask);
    filling_ = true;
    for (int k = 1; k <= 3; ++k) {
        auto *b = findChild<QLineEdit *>(strengthBox(batch, k));
        // Read back from the document, so the box shows what the field holds.
        b->setText(text::plainNumber(doc.number(strengthField(batch, k))));
        shown_.insert(b, b->text());
    }
    // The spinner takes the mean redrawBatch returns, not the one that was asked for.
    means_[batch - 1]->setValue(r.mean);
    filling_ = false;
    showMarks();
    h->화면계산표시();
}

// The decimals are kept outside the page, where batchMean and split read them through
// strengthDecimals(). The stored strengths do not change; fewer decimals can only round the mean a
// spinner shows.
void StrengthFormulaPage::chooseUnit(int unit)
{
    setStrengthDecimals(unitDecimals(unit));
    filling_ = true;
    for (MeanSpinner *spin : means_) {
        spin->setDecimals(unitDecimals(unit));
        spin->setSingleStep(unitStep(unit));
    }
    filling_ = false;
}

// Writes the chosen formula for the document's series, then recalculates. The write must come
// first, since the calculation reads the rule tables; it also runs when no series is set.
void StrengthFormulaPage::chooseFormula(bool building)
{
    EstimationHost *h = host();
    if (!h)
        return;
    const QString msx = h->document().onRow() ? h->document().text(QStringLiteral("msx")).trimmed() : QString();
    pv().mmsx = msx;
    // A document without a series has no rule row: nothing is written.
    if (seriesNumber(msx) != 0) {
        setFormula(msx, building ? Formula::Building : Formula::Civil, window());
        // The engine reads the rule tables whole: no series filter stays behind.
        for (RuleTable table : {RuleTable::Dewcip, RuleTable::Tewcip})
            shell::session().slot(ruleTableSlot(table)).setFilter(QString());
        shell::session().select(1);
    }
    h->화면계산표시();
}

// Takes the first positive 기준wc box of the window that lies outside this page, then the variable
// wcp. A result of 0 means no reference, which constantLeft refuses.
double StrengthFormulaPage::referenceWc() const
{
    for (QLineEdit *b : window()->findChildren<QLineEdit *>(QStringLiteral("기준wc")))
        if (!isAncestorOf(b) && text::leadingNumber(b->text()) > 0)
            return text::leadingNumber(b->text());
    const shell::Var *wcp = pv().find(QStringLiteral("wcp"));
    return wcp ? wcp->number() : 0.0;
}

// Solves for the partner of the typed constant so that the formula meets the target strength F at
// the reference W/C. Civil is F = A + B * C/W, building is W/C = 분자 / (F/K + 분모). With F = 30 and
// W = 50, C/W is 2: typing -10 for A gives B = (30 + 10) / 2 = 20.0. With K = 40 as well, typing
// 0.60 for 분자 gives 분모 = 1.20 - 0.75 = 0.45.
void StrengthFormulaPage::constantLeft(QLineEdit *b)
{
    const QString name = b->objectName();
    const bool building = name == u"분자" || name == u"분모";
    const auto restore = [this, b] {
        filling_ = true;
        b->setText(shown_.value(b));
        filling_ = false;
    };
    // Unlike the document's numbers, a constant may carry a minus sign; the building pair has two
    // decimals, the civil pair one.
    if (const QString problem = pageNumberProblem(name, b->text(), 5, building ? 2 : 1, true); !problem.isEmpty()) {
        tell(problem);
        restore();
        return;
    }
    EstimationHost *h = host();
    if (!h || !h->document().onRow())
        return;
    const double F = h->document().number(u"mostr");
    const double K = text::leadingNumber(findChild<QLineEdit *>(QStringLiteral("k강도"))->text());
    const double W = referenceWc();
    // Only the building formula divides by K, so a civil constant is accepted with k강도 empty.
    if (building && !(K > 0)) {
        tell(QStringLiteral("k강도는 0보다 커야 합니다."));
        restore();
        return;
    }
    if (!(W > 0)) {
        tell(QStringLiteral("기준 W/C가 없어 계산할 수 없습니다."));
        restore();
        return;
    }
    // W is a percentage, hence 100 / W: 50 % gives a C/W of 2.
    const double c = 100 / W;
    const double typed = text::leadingNumber(b->text());
    const auto show = [this](const char *box, double value, int decimals) {
        auto *other = findChild<QLineEdit *>(QString::fromUtf8(box));
        filling_ = true;
        // writeConstants reads the box texts, so the partner is stored as rounded here.
        other->setText(QString::number(text::roundHalfAway(value, decimals), 'f', decimals));
        filling_ = false;
        shown_.insert(other, other->text());
    };
    if (name == u"목표_A")
        show("목표_B", (F - typed) / c, 1);
    else if (name == u"목표_B")
        show("목표_A", F - typed * c, 1);
    else if (name == u"분자")
        show("분모", typed * c - F / K, 2);
    else
        show("분자", (F / K + typed) / c, 2);
    // Accepted only now, after the checks that could still restore the old text.
    shown_.insert(b, b->text());
    writeConstants(building);
    h->화면계산표시();
}

// Stores the pair of the formula being edited in the document's row and leaves the other pair as
// it is. The row is added when the docuno has none; when the slot is not open nothing is stored.
void StrengthFormulaPage::writeConstants(bool building)
{
    store::Session &s = shell::session();
    if (!s.isOpen(kConstantsSlot))
        return;
    const QString docuno = host()->document().text(QStringLiteral("docuno")).trimmed();
    store::Cursor &rows = s.slot(kConstantsSlot);
    // Both sides are trimmed, so padding blanks around a docuno cannot lead to a second row for
    // the same document.
    if (!rows.locateWhere([&docuno](const store::Cursor &c) { return c.text(u"docuno").trimmed() == docuno; })) {
        rows.append();
        rows.setValue(QStringLiteral("docuno"), docuno);
    }
    const auto number = [this](const char *box) {
        return text::leadingNumber(findChild<QLineEdit *>(QString::fromUtf8(box))->text());
    };
    if (building) {
        rows.setValue(QStringLiteral("분모"), number("분모"));
        rows.setValue(QStringLiteral("분자"), number("분자"));
    } else {
        rows.setValue(QStringLiteral("토목A"), number("목표_A"));
        rows.setValue(QStringLiteral("토목b"), number("목표_B"));
    }
    // Stored at once; a refused lock leaves the row pending for the next commit.
    if (rows.hasPending())
        rows.commit();
    s.select(1);
}

// Must run before a form asks the registry for "nasa_page2"; the page is created with the parent
// it is given, which then owns it as Qt parents do.
void registerStrengthFormulaPage()
{
    ui::RibbonPageRegistry::registerClass(QStringLiteral("nasa_page2"),
                                          [](QWidget *parent) -> QWidget * { return new StrengthFormulaPage(parent); });
}

}  // namespace vmz::mix
