/*
 * Turns the description in a FrameMember into a working test form. The member is first translated
 * into the base's FormSpec, and the same member then decides which header lines are placed. The
 * overridden hooks use it again to declare report variables, to open the limit table and to bring
 * the form's own table up to its definition. The remaining helpers serve the measurement area of a
 * derived form; the note boxes they create are kept in a list that the event filter consults for
 * the focus colouring. The back-calculation goes from a percentage to the after-test mass and ends
 * in the base's recompute.
 */
#include "documents/FramedTestForm.h"

#include "documents/document_life.h"
#include "documents/document_prompts.h"
#include "documents/limit_tables.h"
#include "documents/test_header.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/styled_widgets.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace vmz::documents {
namespace {

using store::FieldDef;

// The grid placed in placeFrameControls ends at x = 8 + 440 = 448, so a header starting at 460
// leaves a gap of 12. measureLeft() returns the same 460 and has to move together with this value.
constexpr int kHeaderLeft = 460;
constexpr int kHeaderRight = 800;
constexpr int kButtonRow = 742;

// Runs in the constructor's initialiser list, before member_ is set, so it must work from its
// argument alone.
FormSpec specOf(const FrameMember &m)
{
    FormSpec spec;
    spec.name = m.name;
    spec.caption = m.caption;
    spec.title = m.title.isEmpty() ? m.caption : m.title;
    spec.mde_use = m.mde_use;
    spec.검사종류 = m.검사종류;
    spec.인쇄양식 = m.인쇄양식;
    spec.lotFromNumber = m.lotFromNumber;
    spec.datesFromNumber = m.datesFromNumber;
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("납품처"), QStringLiteral("nap"), m.gridWidth3},
                        {QStringLiteral("규격명"), QStringLiteral("agg"), m.gridWidth4}};
    // A member's own columns replace the four defaults as a whole; gridWidth3 and gridWidth4 then
    // have no effect.
    if (!m.gridColumns.isEmpty())
        spec.gridColumns = m.gridColumns;
    spec.highlightRow = m.highlightRow;
    spec.limitEditor = m.limitEditor;
    spec.generatedField = m.generatedField;
    spec.quickPrint = m.quickPrint;
    spec.gridFont = m.gridFont;
    spec.newCaption = m.newCaption;
    return spec;
}

}  // namespace

const QString FramedTestForm::kRunTwoTip = QStringLiteral("0을 입력 하면 1회 시험값만 계산 됩니다!!!");
const QString FramedTestForm::kBackCalcTip = QStringLiteral("이곳에 값을 넣으면 ctrl+A와 같이 계산됨");

FramedTestForm::FramedTestForm(const FrameMember &member, store::Session &session, QWidget *parent)
    : TestForm(specOf(member), session, parent), member_(member)
{
    resize(1180, 820);
    buildHeader();
    placeFrameControls();
}

QList<store::FieldDef> FramedTestForm::commonFields()
{
    return testHeaderFields();
}

// Brings the stored table up to the definition without touching one that already fits. Only names
// are compared: a field that keeps its name but changes its type does not trigger the update, and
// extra stored fields or orders are ignored.
void FramedTestForm::ensureTable(store::Database &database, const store::TableDef &given)
{
    // With the document order declared, so that its index is made with the structure and
    // not under the write lock at the first open of a large table.
    const store::TableDef def = testTable(given.name, given.fields, given.orders);
    if (!database.hasTable(def.name)) {
        database.createTable(def);
        return;
    }
    const store::TableDef stored = database.definition(def.name);
    const bool lacksField = std::any_of(def.fields.cbegin(), def.fields.cend(),
                                        [&](const FieldDef &f) { return !stored.field(f.name); });
    const bool lacksOrder = std::any_of(def.orders.cbegin(), def.orders.cend(),
                                        [&](const store::Order &o) { return !stored.order(o.name); });
    if (lacksField || lacksOrder)
        database.ensureTable(def);
}

void FramedTestForm::declareReportVariables()
{
    // as_const keeps the loop from detaching the shared list.
    for (const QString &name : std::as_const(member_.reportVariables))
        declareReportVariable(name);
}

void FramedTestForm::openAuxiliaryTables()
{
    if (!member_.limitTable.isEmpty())
        openLimitTable(session(), member_.limitTable, spec().database);
    // A member without a table name, or a session in which the form's database is not available,
    // skips the creation quietly.
    if (store::Database *db = session().database(spec().database); db && !member_.table.name.isEmpty())
        ensureTable(*db, member_.table);
}

void FramedTestForm::releaseAuxiliaryTables()
{
    if (member_.limitTable.isEmpty())
        return;
    // The member knows the limit table by its name but closing needs the alias, so the entry is
    // looked up first; a name without an entry closes nothing.
    if (const LimitTable *limits = limitTableNamed(member_.limitTable))
        closeLimitTable(session(), limits->alias);
}

void FramedTestForm::clearResults()
{
    clearShownResults();
}

// --- construction ------------------------------------------------------------------------

void FramedTestForm::buildHeader()
{
    // A line the member does not want is passed as Blank instead of being left out, so the entries
    // after it keep their place in the list. Without the lot size line, for example, Grade is
    // still the fourth entry on the left.
    const auto has = [this](PickerClass kind) { return member_.pickers.contains(kind); };
    const auto dated = [this](const char *field) { return member_.dates.contains(QString::fromUtf8(field)); };
    const auto when = [](bool shown, HeaderLine line) { return shown ? line : HeaderLine::Blank; };
    HeaderLayout layout;
    layout.left = kHeaderLeft;
    layout.right = kHeaderRight;
    layout.lotNumberBox = QStringLiteral("Ribbontextbox1");
    layout.lotSizeBox = QStringLiteral("Ribbontextbox50");
    layout.leftPickerWidth = 250;
    layout.customerCaption = member_.customerLabel;
    layout.dates = member_.dates;
    layout.leftLines = {HeaderLine::DocumentNumber, HeaderLine::LotNumber,
                        when(member_.lotSizeLine, HeaderLine::LotSize),
                        when(has(PickerClass::규격명), HeaderLine::Grade),
                        when(has(PickerClass::현장명), HeaderLine::Customer)};
    layout.rightLines = {when(has(PickerClass::채취장소), HeaderLine::SamplingPlace),
                         HeaderLine::Receiving,
                         when(dated("cdate"), HeaderLine::Sampling),
                         when(dated("tdate"), HeaderLine::TestDate),
                         when(has(PickerClass::시험자), HeaderLine::Tester),
                         when(has(PickerClass::채취자), HeaderLine::Sampler),
                         when(has(PickerClass::확인자), HeaderLine::Confirmer)};
    // The header function gets bind as a callable, so the boxes it places are bound to this form.
    placeTestHeader(*this, [this](const BoxBinding &b) { return bind(b); }, layout);
}

void FramedTestForm::placeFrameControls()
{
    grid()->setGeometry(8, 8, 440, 600);
    // The buttons are found by object name and those that do not exist are passed over. Only the
    // height changes, so they keep the horizontal order and spacing they already have.
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "기준치", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);
    // The grid ends at y = 8 + 600 = 608, so both notices stand 8 below it, side by side.
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, 616);
    if (auto *generated = findChild<QWidget *>(QStringLiteral("생성값표시")))
        generated->move(116, 616);
}

// --- helpers --------------------------------------------------------------------------------

QLabel *FramedTestForm::addLabel(const QString &text, const QRect &at, Qt::Alignment align, QWidget *on)
{
    return ui::caption(text, at, on ? on : body(), align, false);
}

QLabel *FramedTestForm::addValueLabel(const QString &objectName, const QRect &at, std::function<void()> click,
                                      QWidget *on)
{
    QLabel *label = bindLabel(objectName, std::move(click), on);
    label->setGeometry(at);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

void FramedTestForm::setLabelText(const QString &objectName, const QString &text)
{
    if (auto *label = body()->findChild<QLabel *>(objectName))
        label->setText(text);
}

// An empty result can mean either that the label does not exist or that it shows nothing.
QString FramedTestForm::labelText(const QString &objectName) const
{
    auto *label = findChild<QLabel *>(objectName);
    return label ? label->text() : QString();
}

QLineEdit *FramedTestForm::addNoteBox(const QString &objectName, const QRect &at)
{
    auto *note = new ui::StyledTextBox(body());
    note->setObjectName(objectName);
    note->setGeometry(at);
    ui::paintBox(note, ui::kBoxBackground);
    note->installEventFilter(this);
    // The event filter recognises note boxes by this list; a box left out of it would keep its
    // background when it gets the focus.
    noteBoxes_.push_back(note);
    return note;
}

QLineEdit *FramedTestForm::place(const BoxBinding &binding, const QRect &at, QWidget *on)
{
    QWidget *w = on ? bind(binding, on) : bind(binding);
    w->setGeometry(at);
    // The result is null when the binding produced a widget other than a line edit, although that
    // widget is placed all the same.
    return qobject_cast<QLineEdit *>(w);
}

QLineEdit *FramedTestForm::edit(const QString &objectName) const
{
    return qobject_cast<QLineEdit *>(box(objectName));
}

// Works in two passes, so that one unusable run leaves all runs untouched: the first computes
// every mass, the second writes. With an afterMass of before × (1 − percent / 100), a before mass
// of 500 and 2 percent give 490, while 120 percent gives −100 and the whole entry is refused.
void FramedTestForm::backCalculate(const QList<BackCalcRun> &runs, int typedRun,
                                   const std::function<double(double, double)> &afterMass)
{
    session().select(kWorkSlot);
    store::Cursor &c = table();
    if (c.onRow()) {
        QList<double> percents;
        QList<double> masses;
        bool sound = true;
        for (int i = 0; i < runs.size(); ++i) {
            const BackCalcRun &run = runs[i];
            double percent = 0;
            // typedRun counts from 1 and i from 0, so typedRun 2 selects runs[1] and 0 selects
            // none. The box is read for the typed run because its field may still hold the earlier
            // percentage.
            if (run.percentField.isEmpty() || typedRun == i + 1) {
                const QLineEdit *e = edit(run.percentBox);
                percent = e ? text::leadingNumber(e->text()) : 0.0;
            } else {
                percent = c.number(run.percentField);
            }
            percents << percent;
            masses << afterMass(c.number(run.before), percent);
            // The finite test is needed beside the sign test, because positive infinity would pass
            // the comparison with 0.
            sound = sound && std::isfinite(masses.back()) && masses.back() >= 0;
        }
        if (sound) {
            for (int i = 0; i < runs.size(); ++i) {
                // Stores the typed percentage along with the mass, so that the two agree when the
                // recompute reads them.
                if (!runs[i].percentField.isEmpty())
                    setField(runs[i].percentField, percents[i]);
                setField(runs[i].after, masses[i]);
            }
        } else {
            refuseBackCalc();
        }
    }
    // Runs in every case, also without a row and after a refusal.
    화면계산표시();
}

void FramedTestForm::refuseBackCalc()
{
    documentPrompter().inform(this, QStringLiteral("역산"),
                              QStringLiteral("시험 후 질량이 0보다 작아지는 값이라 질량을 바꾸지 않았습니다."));
}

// A name without a box is skipped and the chain continues across it: for A, an unknown name and C,
// Tab goes from A to C.
void FramedTestForm::setEntryOrder(const QStringList &objectNames)
{
    QWidget *before = nullptr;
    for (const QString &name : objectNames) {
        QWidget *w = box(name);
        if (before && w)
            setTabOrder(before, w);
        before = w ? w : before;
    }
}

bool FramedTestForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *note = qobject_cast<QLineEdit *>(watched);
    // The event is only observed here and still goes to the base's filter.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && note && noteBoxes_.contains(note)) {
        const bool focus = event->type() == QEvent::FocusIn;
        ui::paintBox(note, focus ? ui::kBoxFocusBackground : ui::kBoxBackground);
    }
    return TestForm::eventFilter(watched, event);
}

}  // namespace vmz::documents
