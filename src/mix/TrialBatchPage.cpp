/*
 * Builds a form for three trial batches whose boxes are tied to fields of the document that the
 * host window holds. refresh() copies the document into the boxes. A typed box goes through
 * confirmed(), which checks and stores it, while a spinner arrow or a typed mean goes through
 * redraw(), which replaces the batch's three strengths. The document is the single source for the
 * means and the generated marks, so both are read back from it after a write. filling_ and the
 * "typed" property keep the page's own updates from being taken for user input, and rw, a shared
 * variable, holds the decimals used for means and redraws.
 */
#include "mix/TrialBatchPage.h"

#include "documents/document_prompts.h"
#include "documents/generated_values.h"
#include "documents/share_rule.h"
#include "mix/MeanSpinner.h"
#include "mix/mix_data.h"
#include "mix/nasatest_calc.h"
#include "mix/page_rows.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/pub_var.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vmz::mix {

using shell::pv;

namespace {


// The batch and the specimen are one digit each, so batch 2, specimen 3 is "s23". The same text
// serves as field name and box name, and confirmed() and boxCaption() take it apart again by
// character position.
QString strengthField(int batch, int k)
{
    return QStringLiteral("s%1%2").arg(batch).arg(k);
}

// The box as the page shows it: the row's caption and the batch column, a strength by its
// batch and specimen, a target by the caption beside it.
QString boxCaption(const QLineEdit *box)
{
    // Works from the object name, not the field name, because the two differ for most rows: the
    // box 설계1 is stored in su1.
    const QString name = box->objectName();
    static const QHash<QString, QString> targets = {
        {QStringLiteral("목표강도"), QStringLiteral("목표강도")},
        {QStringLiteral("chwc"), QStringLiteral("W/C(목표)")},
        {QStringLiteral("tsl"), QStringLiteral("W/C(조정)")}};
    if (targets.contains(name))
        return targets.value(name);
    // The digit test separates "s12" from "sa1", which has the same length and first letter but is
    // an S/a box and must reach the row table below.
    if (name.size() == 3 && name.startsWith(u's') && name[1].isDigit())
        return QStringLiteral("%1 배치 28일 강도 %2").arg(name[1]).arg(name[2]);
    static const QHash<QString, QString> rows = {
        {QStringLiteral("설계"), QStringLiteral("용량")}, {QStringLiteral("wc"), QStringLiteral("W/b")},
        {QStringLiteral("sa"), QStringLiteral("S/a")},   {QStringLiteral("슬럼프"), QStringLiteral("슬럼프")},
        {QStringLiteral("공기"), QStringLiteral("공기")}};
    // Dropping the last character leaves the row and keeps the batch: "sa2" becomes stem "sa" and
    // batch 2, shown as "S/a 2배치". A stem outside the table, such as that of the remarks, falls
    // back to the object name.
    const QString stem = name.chopped(1);
    return rows.contains(stem) ? QStringLiteral("%1 %2배치").arg(rows.value(stem), name.right(1)) : name;
}

}  // namespace

TrialBatchPage::TrialBatchPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nasa_page1"));
    auto *column = new QVBoxLayout(this);

    // The three batches: one column each, the rows of the table of results.
    auto *batches = new QGridLayout;
    column->addLayout(batches);
    // Caption and field stem of each row; boxStem runs parallel to it with the object-name stems,
    // so a row added or moved in one must change in the other. The tests on r below also depend on
    // this order.
    const std::pair<const char *, const char *> rowsOf[] = {
        {"용량", "su"}, {"W/b", "wc"}, {"S/a", "sa"}, {"슬럼프", "sl"}, {"공기", "ar"}, {"작업성", "bi"}};
    const char *boxStem[] = {"설계", "wc", "sa", "슬럼프", "공기", "작업성"};
    batches->addWidget(new QLabel(QStringLiteral("구분"), this), 0, 0);
    for (int n = 1; n <= 3; ++n)
        batches->addWidget(new QLabel(QStringLiteral("%1배치").arg(n), this), 0, n);
    for (int r = 0; r < 6; ++r) {
        batches->addWidget(new QLabel(QString::fromUtf8(rowsOf[r].first), this), r + 1, 0);
        for (int n = 1; n <= 3; ++n) {
            QLineEdit *box = bound(QString::fromUtf8(boxStem[r]) + QString::number(n),
                                   QString::fromLatin1(rowsOf[r].second) + QString::number(n));
            if (r == 3)
                box->setInputMask(QStringLiteral("999"));
            // The volumes, slumps and airs and the later batches' W/b and S/a select their text
            // on focus; batch 1's W/b and S/a and the remarks do not.
            if (r == 0 || r == 3 || r == 4 || ((r == 1 || r == 2) && n > 1))
                box->installEventFilter(this);
            if (r == 4 && n < 3) {
                // Batches 1 and 2 get a random part of their air from the generator.
                auto *cell = new QHBoxLayout;
                cell->addWidget(box);
                auto *mark = new QLabel(QStringLiteral("※"), this);
                // showMarks() finds the mark by this name, so the two spellings must stay equal.
                // It starts hidden and appears when the document says the air was generated.
                mark->setObjectName(QStringLiteral("생성값공기%1").arg(n));
                mark->setToolTip(QStringLiteral("생성값: 측정값이 아닙니다"));
                mark->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
                mark->hide();
                cell->addWidget(mark);
                batches->addLayout(cell, r + 1, n);
                // The box already sits in the cell layout together with its mark; falling through
                // would add it to the grid a second time.
                continue;
            }
            batches->addWidget(box, r + 1, n);
        }
    }

    // The strengths, three per batch, and the batch's spinner.
    auto *strengths = new QGridLayout;
    column->addLayout(strengths);
    for (int k = 1; k <= 3; ++k)
        strengths->addWidget(new QLabel(QStringLiteral("결과%1").arg(k), this), 0, 2 * k - 1);
    strengths->addWidget(new QLabel(QStringLiteral("평균"), this), 0, 7);
    for (int n = 1; n <= 3; ++n) {
        strengths->addWidget(new QLabel(QStringLiteral("%1 배치 28일 강도").arg(n), this), n, 0);
        for (int k = 1; k <= 3; ++k) {
            // Box name and field name are the same here, which lets redraw() find the boxes with
            // strengthField() alone.
            QLineEdit *box = bound(strengthField(n, k), strengthField(n, k));
            // Boxes take the odd columns 1, 3, 5 and their marks the even columns 2, 4, 6, which
            // leaves column 7 for the spinner.
            strengths->addWidget(box, n, 2 * k - 1);
            auto *mark = new QLabel(QStringLiteral("※"), this);
            mark->setObjectName(QStringLiteral("생성값") + strengthField(n, k));
            mark->setToolTip(QStringLiteral("생성값: 측정값이 아닙니다"));
            mark->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
            mark->hide();
            strengths->addWidget(mark, n, 2 * k);
        }
        auto *spin = new MeanSpinner(this);
        spin->setObjectName(QStringLiteral("평균%1").arg(n));
        spin->setToolTip(QStringLiteral("역삼각형을 아래위로 클릭하면 그만큼씩 평균값이 변한다"));
        // A QDoubleSpinBox starts with the range 0 to 99.99 and clamps what it is given, so
        // without a wider range a larger mean would be shown wrongly.
        spin->setRange(-100000, 100000);
        spin->setDecimals(0);
        spin->setSingleStep(1);
        spin->setKeyboardTracking(false);
        means_[n - 1] = spin;
        strengths->addWidget(spin, n, 7);
        // An arrow does not simply move the number: the target mean is worked out here and handed
        // to redraw(), which sets the spinner itself. At 24 with step 0.5, one step down asks for
        // 23.5.
        spin->stepped = [this, spin, n](int steps) {
            const double v = spin->value() + steps * spin->singleStep();
            redraw(n, v, firstAbove(steps > 0 ? RedrawTrigger::UpArrow : RedrawTrigger::DownArrow, n));
        };
        // textEdited comes from the user's typing and not from setValue(), so the flag tells a
        // real entry from a change made by the page.
        connect(spin->edit(), &QLineEdit::textEdited, spin, [spin] { spin->setProperty("typed", true); });
        connect(spin, &QDoubleSpinBox::editingFinished, this, [this, spin, n] {
            // editingFinished also comes when the focus merely leaves the spinner. Without this
            // test, tabbing through would replace the batch's strengths with new random ones.
            if (filling_ || !spin->property("typed").toBool())
                return;
            // Cleared before the redraw, so that Return followed by loss of focus, which signals
            // twice, draws the strengths once.
            spin->setProperty("typed", false);
            spin->interpretText();
            redraw(n, spin->value(), firstAbove(RedrawTrigger::Entry, n));
        });
    }

    // Target, adjusted W/C and the host's regression.
    auto *targets = new QGridLayout;
    column->addLayout(targets);
    targets->addWidget(new QLabel(QStringLiteral("목표강도"), this), 0, 0);
    QLineEdit *target = bound(QStringLiteral("목표강도"), QStringLiteral("mostr"));
    target->setToolTip(QStringLiteral("배합강도가 자동으로 입력 된다"));
    targets->addWidget(target, 0, 1);
    targets->addWidget(new QLabel(QStringLiteral("W/C(목표)="), this), 1, 0);
    // The field's picture 99.9 is checked when the box is left (an input mask showed "0 ."
    // for an empty W/C).
    targets->addWidget(bound(QStringLiteral("chwc"), QStringLiteral("chwc")), 1, 1);
    targets->addWidget(new QLabel(QStringLiteral("W/C(조정)="), this), 2, 0);
    targets->addWidget(bound(QStringLiteral("tsl"), QStringLiteral("tsl")), 2, 1);
    // These boxes are read-only and stay out of fieldOf_, so refresh() does not fill them and
    // nothing in them is stored by confirmed().
    auto shown = [this](const QString &name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setReadOnly(true);
        return box;
    };
    targets->addWidget(new QLabel(QStringLiteral("F(실 제 값)="), this), 3, 0);
    targets->addWidget(shown(QStringLiteral("Text28")), 3, 1);
    targets->addWidget(new QLabel(QStringLiteral("+"), this), 3, 2);
    targets->addWidget(shown(QStringLiteral("Text29")), 3, 3);
    targets->addWidget(new QLabel(QStringLiteral("W/C(실제)="), this), 4, 0);
    targets->addWidget(shown(QStringLiteral("wc")), 4, 1);
    int line = 5;
    for (const char *caption : {"W/C(목표)값과 W/C(실제)값이 같아", "지도록 강도값을 조정하고 만일 소",
                                "수점값을 맞추기 어려울 때는 조정", "값에 목표값을 입력한다"})
        targets->addWidget(new QLabel(QString::fromUtf8(caption), this), line++, 0, 1, 4);

    // The rounding unit, the formula option and the generator.
    auto *options = new QHBoxLayout;
    column->addLayout(options);
    auto *unitBox = new QGroupBox(QStringLiteral("조정소수점단위"), this);
    auto *unitRow = new QHBoxLayout(unitBox);
    const char *unitCaptions[] = {"1.0단위", "0.5단위", "0.05단위"};
    for (int u = 1; u <= 3; ++u) {
        auto *tick = new QCheckBox(QString::fromUtf8(unitCaptions[u - 1]), unitBox);
        tick->setObjectName(QStringLiteral("단위%1").arg(u));
        units_[u - 1] = tick;
        unitRow->addWidget(tick);
        // clicked is emitted for a user's click but not for setChecked(), so the first tick below
        // and the unticking in chooseUnit() do not call chooseUnit() again.
        connect(tick, &QCheckBox::clicked, this, [this, u](bool ticked) { chooseUnit(u, ticked); });
    }
    units_[0]->setChecked(true);
    options->addWidget(unitBox);

    auto *formula = new QGroupBox(this);
    formula->setObjectName(QStringLiteral("공식"));
    auto *formulaRow = new QHBoxLayout(formula);
    building_ = new QRadioButton(QStringLiteral("건축공식"), formula);
    building_->setObjectName(QStringLiteral("건축공식"));
    civil_ = new QRadioButton(QStringLiteral("토목공식"), formula);
    civil_->setObjectName(QStringLiteral("토목공식"));
    // This sets the starting look and writes no formula, since setChecked() does not emit clicked.
    // A click on the option already chosen does emit it and applies the formula again.
    civil_->setChecked(true);
    formulaRow->addWidget(building_);
    formulaRow->addWidget(civil_);
    connect(building_, &QRadioButton::clicked, this, [this] { chooseFormula(true); });
    connect(civil_, &QRadioButton::clicked, this, [this] { chooseFormula(false); });
    options->addWidget(formula);

    auto *generator = new QPushButton(QStringLiteral("배치별 슬럼프,공기량생성"), this);
    generator->setObjectName(QStringLiteral("배치생성"));
    connect(generator, &QPushButton::clicked, this, &TrialBatchPage::generate);
    options->addWidget(generator);

    // The decided mix the host fills.
    auto *panel = new QGroupBox(QStringLiteral("기 초 설 계 정 보"), this);
    auto *panelGrid = new QGridLayout(panel);
    int at = 0;
    // The object names are the handles for filling these boxes; the page itself does not bind them
    // to fields. The column counter moves on after the box, so caption and box share a column.
    for (const char *name : {"w1", "w2", "c1", "c2", "c3", "c4", "s1", "s2", "s3", "g1", "g2", "g3", "g4", "a1", "a2"}) {
        const QString n = QString::fromLatin1(name);
        panelGrid->addWidget(new QLabel(n.toUpper(), panel), 0, at);
        auto *box = new QLineEdit(panel);
        box->setObjectName(n);
        box->setReadOnly(true);
        panelGrid->addWidget(box, 1, at++);
    }
    column->addWidget(panel);
    column->addStretch(1);

    // Makes refresh() callable by its name, without knowledge of this class.
    ui::setFormMethod(this, QStringLiteral("refresh"), [this] { refresh(); });
}

// Serves the boxes that had the filter installed in the constructor. The event is passed on to the
// base class, so normal focus handling still takes place, and the timer is tied to the box, so it
// lapses if the box is destroyed first.
bool TrialBatchPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);  // after the click has placed the cursor
    return QWidget::eventFilter(watched, event);
}

// Gives an empty text when the cursor is on no row or the table lacks the field, so callers need
// not test first. Doubles go through plainNumber() and other values are shown trimmed.
QString documentFieldText(store::Cursor &document, const QString &field)
{
    if (!document.onRow() || !document.hasField(field))
        return {};
    const QVariant v = document.value(field);
    return v.typeId() == QMetaType::Double ? text::plainNumber(v.toDouble()) : v.toString().trimmed();
}

// Without the variable rw the answer is 0, which means whole numbers.
int strengthDecimals()
{
    shell::Var *rw = pv().find(QStringLiteral("rw"));
    return rw ? int(rw->number()) : 0;
}

// Creates rw on first use. mean() and redraw() read it through strengthDecimals(), so a change
// takes effect at their next call.
void setStrengthDecimals(int decimals)
{
    shell::Var *rw = pv().find(QStringLiteral("rw"));
    if (!rw)
        rw = &pv().declare(QStringLiteral("rw"));
    *rw = decimals;
}

// The mask is non-zero as soon as one strength of any batch is generated, and that is enough for
// the notice. Generated air is not considered here.
QString generatedNotice(const store::Cursor &document)
{
    return document.onRow() && document.hasField(kGeneratedStrengths) && document.number(kGeneratedStrengths) != 0
               ? documents::kGeneratedNotice
               : QString();
}

// Looked up at each call because the window depends on where the page is placed. The result is
// null when that window is not an EstimationHost, and callers must test for it.
EstimationHost *TrialBatchPage::host() const
{
    return dynamic_cast<EstimationHost *>(window());
}

// Creates a box and records its field in fieldOf_, which makes it part of refresh() and
// confirmed(). The box stays empty until the first refresh(), and the caller has to place it in a
// layout.
QLineEdit *TrialBatchPage::bound(const QString &name, const QString &field)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    fieldOf_.insert(box, field);
    connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty("typed", true); });
    connect(box, &QLineEdit::editingFinished, this, [this, box] { confirmed(box); });
    return box;
}

void TrialBatchPage::refresh()
{
    EstimationHost *h = host();
    if (!h)
        return;
    store::Cursor &doc = h->document();
    filling_ = true;
    for (auto it = fieldOf_.begin(); it != fieldOf_.end(); ++it) {
        it.key()->setText(documentFieldText(doc, it.value()));
        // Drops the flag along with the replaced text, so an entry begun before the refresh is not
        // stored later, perhaps into another row.
        it.key()->setProperty("typed", false);
    }
    filling_ = false;
    showMeans();
    showMarks();
}

// Reads the stored strengths rather than the boxes, so a text not yet confirmed has no influence.
// Without a host or a current row the mean is 0.
double TrialBatchPage::mean(int batch) const
{
    EstimationHost *h = host();
    if (!h || !h->document().onRow())
        return 0;
    store::Cursor &doc = h->document();
    std::array<double, 3> strengths{};
    for (int k = 1; k <= 3; ++k)
        strengths[size_t(k - 1)] = doc.number(strengthField(batch, k));
    return batchStrengthMean(strengths, strengthDecimals());
}

void TrialBatchPage::showMeans()
{
    filling_ = true;
    for (int n = 1; n <= 3; ++n) {
        // Decimals go before the value because the spin box rounds what it is given to its current
        // decimals: 24.35 set at 0 decimals would be kept as 24.
        means_[n - 1]->setDecimals(unitDecimals(unit_));
        means_[n - 1]->setSingleStep(unitStep(unit_));
        means_[n - 1]->setValue(mean(n));
        means_[n - 1]->setProperty("typed", false);
    }
    filling_ = false;
}

void TrialBatchPage::showMarks()
{
    EstimationHost *h = host();
    // Without a host, a row or the field the mask is 0, which hides every strength mark instead of
    // leaving those of the previous document.
    const int mask = h && h->document().onRow() && h->document().hasField(kGeneratedStrengths)
                         ? int(h->document().number(kGeneratedStrengths))
                         : 0;
    for (int n = 1; n <= 3; ++n)
        for (int k = 1; k <= 3; ++k)
            if (auto *mark = findChild<QLabel *>(QStringLiteral("생성값") + strengthField(n, k)))
                mark->setVisible(mask & generatedStrengthBit(n, k));
    // One flag covers the generated air as a whole, so the marks of batches 1 and 2 appear and
    // disappear together.
    const bool air = h && h->document().onRow() && h->document().hasField(kGeneratedAir)
                     && h->document().number(kGeneratedAir) != 0;
    for (int n = 1; n <= 2; ++n)
        if (auto *mark = findChild<QLabel *>(QStringLiteral("생성값공기%1").arg(n)))
            mark->setVisible(air);
}

// Takes one entry from box to document: checks it if the field is numeric, stores it, then starts
// the recalculation that depends on it. Fields other than the strengths, 목표강도 and tsl are stored
// without one.
void TrialBatchPage::confirmed(QLineEdit *box)
{
    if (filling_ || !box->property("typed").toBool())
        return;
    box->setProperty("typed", false);
    EstimationHost *h = host();
    if (!h || !h->document().onRow())
        return;
    store::Cursor &doc = h->document();
    const QString field = fieldOf_.value(box);
    // Every number of the page is a reading or a target that is never negative; a text, a sign
    // or a number wider than its field is refused and the box shows the stored value again.
    if (const store::FieldDef *def = doc.definition().field(field); def && def->type == store::FieldType::Numeric) {
        // The field width includes the decimal point and the decimals. Width 5 with 1 decimal
        // leaves 5 - 1 - 1 = 3 digits before the point; width 3 without decimals leaves all 3.
        const int intDigits = def->width - def->decimals - (def->decimals > 0 ? 1 : 0);
        QString problem = pageNumberProblem(boxCaption(box), box->text(), intDigits, def->decimals, false);
        // A batch's S/a is a share of its aggregate.
        static const QRegularExpression share(QStringLiteral("^sa\\d$"));
        if (problem.isEmpty() && share.match(field).hasMatch() && !box->text().trimmed().isEmpty())
            problem = documents::shareProblem(box->text().trimmed().toDouble(), boxCaption(box), box->text());
        if (!problem.isEmpty()) {
            documents::documentPrompter().inform(window(), window()->windowTitle(), problem);
            // The refused text is replaced by the stored value and the function returns before
            // setValue(), so the document stays as it was.
            filling_ = true;
            box->setText(documentFieldText(doc, field));
            filling_ = false;
            return;
        }
    }
    doc.setValue(field, box->text());
    const QString name = box->objectName();
    if (name.size() == 3 && name.startsWith(u's') && name[1].isDigit()) {
        // A measured strength stays as typed and unmarked; the spinner shows the new mean.
        if (doc.hasField(kGeneratedStrengths)) {
            // Clears the bit of this specimen alone; the other two strengths of a generated batch
            // keep their marks.
            const int bit = generatedStrengthBit(name[1].digitValue(), name[2].digitValue());
            doc.setValue(kGeneratedStrengths, int(doc.number(kGeneratedStrengths)) & ~bit);
        }
        // Must follow both writes above, since the means and the marks are read from the document.
        showMeans();
        showMarks();
        h->화면계산표시();
    } else if (name == u"목표강도") {
        h->화면계산표시();
    } else if (name == u"tsl") {
        h->wc계산();
    }
}

// Replaces all three strengths of a batch by values that redrawBatch() derives from the wanted
// mean v, the decimals in rw and two random numbers; above is passed on to it. The former
// strengths are overwritten, measured or not, and without a current row nothing happens.
void TrialBatchPage::redraw(int batch, double v, bool above)
{
    EstimationHost *h = host();
    if (!h || !h->document().onRow())
        return;
    store::Cursor &doc = h->document();
    // Drawn in separate statements because C++ does not fix the order in which function arguments
    // are evaluated; this way the first draw is r1 on every platform.
    const double r1 = documents::uniformRandom();
    const double r2 = documents::uniformRandom();
    const Redraw r = redrawBatch(v, strengthDecimals(), r1, r2, above);
    doc.setValue(strengthField(batch, 1), r.first);
    doc.setValue(strengthField(batch, 2), r.second);
    doc.setValue(strengthField(batch, 3), r.third);
    // The three bits are added with OR, so the marks of the other batches survive.
    if (doc.hasField(kGeneratedStrengths))
        doc.setValue(kGeneratedStrengths, int(doc.number(kGeneratedStrengths)) | generatedStrengthBit(batch, 1) | generatedStrengthBit(batch, 2)
                                              | generatedStrengthBit(batch, 3));
    filling_ = true;
    // The texts are read back from the document, so the boxes show what the fields really hold.
    for (int k = 1; k <= 3; ++k)
        if (auto *box = findChild<QLineEdit *>(strengthField(batch, k)))
            box->setText(text::plainNumber(doc.number(strengthField(batch, k))));
    // Shows the mean that belongs to the new strengths, which need not equal the requested v.
    means_[batch - 1]->setValue(r.mean);
    filling_ = false;
    showMarks();
    // Comes last, when strengths, marks and spinner already agree with the document.
    h->화면계산표시();
}

// Makes the three tick boxes exclusive and changes the precision of the means. The stored
// strengths are not touched; they change at the next redraw.
void TrialBatchPage::chooseUnit(int unit, bool ticked)
{
    if (!ticked)
        return;  // the unit stays in force until another box is clicked
    for (int u = 1; u <= 3; ++u)
        if (u != unit)
            units_[u - 1]->setChecked(false);
    unit_ = unit;
    // rw has to be set before showMeans(), because mean() passes it on as its decimals.
    setStrengthDecimals(unitDecimals(unit));
    showMeans();
}

// Applies to the series named in the document's msx and leaves that series in the shared mmsx. The
// recalculation runs even when no formula was written.
void TrialBatchPage::chooseFormula(bool building)
{
    EstimationHost *h = host();
    if (!h)
        return;
    const QString msx = h->document().onRow() ? h->document().text(QStringLiteral("msx")).trimmed() : QString();
    pv().mmsx = msx;
    // A document without a series has no rule row: nothing is written (no fall-back to series 1).
    if (seriesNumber(msx) != 0)
        setFormula(msx, building ? Formula::Building : Formula::Civil, window());
    h->화면계산표시();
}

void TrialBatchPage::generate()
{
    EstimationHost *h = host();
    if (!h)
        return;
    store::Cursor &doc = h->document();
    const QString spec = doc.onRow() ? doc.text(QStringLiteral("type")).trimmed() : QString();
    // The shared series is set before the host is called, and emptied when there is no current
    // row, so that no earlier document's series stays in it.
    pv().mmsx = doc.onRow() ? doc.text(QStringLiteral("msx")).trimmed() : QString();
    // Splits the text of the type field into size, strength and slump. The size is passed on as it
    // is, while strength and slump are reduced to their leading numbers.
    const SpecParts parts = con_type(spec);
    h->데이타생성(parts.size, text::leadingNumber(parts.strength), text::leadingNumber(parts.slump));
    h->화면계산표시();
}

// Has to run before a page is requested under this name. The lambda states its return type because
// it would otherwise return a TrialBatchPage pointer, and the new page belongs to the parent it is
// given.
void registerTrialBatchPage()
{
    ui::RibbonPageRegistry::registerClass(QStringLiteral("nasa_page1"),
                                          [](QWidget *parent) -> QWidget * { return new TrialBatchPage(parent); });
}

}  // namespace vmz::mix
