#include "documents/FramedTestForm.h"

#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/document_prompts.h"
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/styled_widgets.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <cmath>

namespace vmz::documents {
namespace {

using store::FieldDef;

constexpr int kHeaderLeft = 460;
constexpr int kHeaderRight = 800;
constexpr int kLineHeight = 28;
constexpr int kButtonRow = 742;

FormSpec specOf(const FrameMember &m)
{
    FormSpec spec;
    spec.name = m.name;
    spec.caption = m.caption;
    spec.title = m.title.isEmpty() ? m.caption : m.title;
    spec.mde_use = m.mde_use;
    spec.인쇄양식 = m.인쇄양식;
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("시험일자"), QStringLiteral("tdate"), 80},
                        {QStringLiteral("납품처"), QStringLiteral("nap"), m.gridWidth3},
                        {QStringLiteral("규격명"), QStringLiteral("agg"), m.gridWidth4}};
    if (!m.gridColumns.isEmpty())
        spec.gridColumns = m.gridColumns;
    spec.highlightRow = m.highlightRow;
    spec.limitEditor = m.limitEditor;
    spec.generatedField = m.generatedField;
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
    // Printing refreshes the form when it is back on its own document: the labels, the
    // unbound boxes and the print values hold the last printed document's results until the
    // document shown is recomputed.
    ui::setFormMethod(this, QStringLiteral("refreshForm"), [this] { 화면계산표시(); });
}

QList<store::FieldDef> FramedTestForm::commonFields()
{
    return {FieldDef::character("docuno", 10), FieldDef::date("tdate"),          FieldDef::date("cdate"),
            FieldDef::date("ndate"),           FieldDef::date("ndate1"),         FieldDef::character("tno", 20),
            FieldDef::character("lot", 20),    FieldDef::character("agg", 40),   FieldDef::character("j_code", 4),
            FieldDef::character("nap", 40),    FieldDef::character("nap_code", 4), FieldDef::character("sanji", 40),
            FieldDef::character("sa_code", 4), FieldDef::character("man", 20),   FieldDef::character("m_code", 3),
            FieldDef::character("hman", 20),   FieldDef::character("h_code", 3), FieldDef::character("cman", 20),
            FieldDef::character("c_code", 3)};
}

void FramedTestForm::ensureTable(store::Database &database, const store::TableDef &def)
{
    if (!database.hasTable(def.name)) {
        database.createTable(def);
        return;
    }
    const store::TableDef stored = database.definition(def.name);
    for (const FieldDef &field : def.fields)
        if (!stored.field(field.name)) {
            database.ensureTable(def);
            return;
        }
}

void FramedTestForm::declareReportVariables()
{
    for (const QString &name : std::as_const(member_.reportVariables))
        declareReportVariable(name);
}

void FramedTestForm::openAuxiliaryTables()
{
    if (!member_.limitTable.isEmpty())
        openLimitTable(session(), member_.limitTable, spec().database);
    if (store::Database *db = session().database(spec().database); db && !member_.table.name.isEmpty())
        ensureTable(*db, member_.table);
}

void FramedTestForm::releaseAuxiliaryTables()
{
    if (member_.limitTable.isEmpty())
        return;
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
    const auto row = [](int i) { return 8 + i * kLineHeight; };
    const int boxA = kHeaderLeft + 74;
    const int boxB = kHeaderRight + 74;
    const auto has = [this](PickerClass kind) { return member_.pickers.contains(kind); };
    const auto picker = [&](PickerClass kind, const QString &caption, const QRect &at) {
        if (!has(kind))
            return;
        addLabel(caption, QRect(at.x() - 74, at.y(), 70, 24));
        (new HeaderPicker(kind, *this))->setGeometry(at);
    };
    const auto date = [&](const QString &field, const QString &instance, const QRect &at) {
        if (!member_.dates.contains(field))
            return false;
        (new DateField(field, instance, *this))->setGeometry(at);
        return true;
    };

    addLabel(QStringLiteral("서류번호"), QRect(kHeaderLeft, row(0), 70, 24));
    place(BoxBinding::input("docuno").named(QStringLiteral("서류번호")), QRect(boxA, row(0), 120, 24));
    addLabel(QStringLiteral("로트번호"), QRect(kHeaderLeft, row(1), 70, 24));
    place(BoxBinding::input("tno").named(QStringLiteral("Ribbontextbox1")), QRect(boxA, row(1), 180, 24));
    addLabel(QStringLiteral("로트크기"), QRect(kHeaderLeft, row(2), 70, 24));
    place(BoxBinding::input("lot").named(QStringLiteral("Ribbontextbox50")), QRect(boxA, row(2), 180, 24));
    picker(PickerClass::규격명, QStringLiteral("골재규격"), QRect(boxA, row(3), 250, 24));
    picker(PickerClass::현장명, member_.customerLabel, QRect(boxA, row(4), 250, 24));

    picker(PickerClass::채취장소, QStringLiteral("채취장소"), QRect(boxB, row(0), 290, 24));
    if (date(QStringLiteral("ndate"), QStringLiteral("입고일자1"), QRect(boxB, row(1), 100, 24))) {
        addLabel(QStringLiteral("입고일자"), QRect(kHeaderRight, row(1), 70, 24));
        addLabel(QStringLiteral("부터"), QRect(boxB + 102, row(1), 32, 24));
    }
    if (date(QStringLiteral("ndate1"), QStringLiteral("입고일자2"), QRect(boxB + 136, row(1), 100, 24)))
        addLabel(QStringLiteral("까지"), QRect(boxB + 238, row(1), 32, 24));
    if (date(QStringLiteral("cdate"), QStringLiteral("채취일자1"), QRect(boxB, row(2), 100, 24)))
        addLabel(QStringLiteral("채취일자"), QRect(kHeaderRight, row(2), 70, 24));
    if (member_.dates.contains(QStringLiteral("tdate"))) {
        addLabel(QStringLiteral("시험일자"), QRect(kHeaderRight, row(3), 70, 24));
        (new DateField(DateClass::시험일자, *this))->setGeometry(boxB, row(3), 100, 24);
    }
    picker(PickerClass::시험자, QStringLiteral("시 험 자"), QRect(boxB, row(4), 290, 24));
    picker(PickerClass::채취자, QStringLiteral("채 취 자"), QRect(boxB, row(5), 290, 24));
    picker(PickerClass::확인자, QStringLiteral("확 인 자"), QRect(boxB, row(6), 290, 24));
}

void FramedTestForm::placeFrameControls()
{
    grid()->setGeometry(8, 8, 440, 600);
    for (const char *name : {"입력", "출력", "닫기", "삭제", "결제란", "기준치", "Qprint", "Qmenu"})
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->move(w->x(), kButtonRow);
    if (auto *notice = findChild<QWidget *>(QStringLiteral("저장대기")))
        notice->move(8, 616);
    if (auto *generated = findChild<QWidget *>(QStringLiteral("생성값표시")))
        generated->move(116, 616);
}

// --- helpers --------------------------------------------------------------------------------

QLabel *FramedTestForm::addLabel(const QString &text, const QRect &at, Qt::Alignment align, QWidget *on)
{
    auto *label = new ui::StyledLabel(text, on ? on : body());
    label->setGeometry(at);
    label->setAlignment(align);
    return label;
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
    note->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 255); }"));
    note->installEventFilter(this);
    noteBoxes_.push_back(note);
    return note;
}

QLineEdit *FramedTestForm::place(const BoxBinding &binding, const QRect &at, QWidget *on)
{
    QWidget *w = on ? bind(binding, on) : bind(binding);
    w->setGeometry(at);
    return qobject_cast<QLineEdit *>(w);
}

QLineEdit *FramedTestForm::edit(const QString &objectName) const
{
    return qobject_cast<QLineEdit *>(box(objectName));
}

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
            if (run.percentField.isEmpty() || typedRun == i + 1) {
                const QLineEdit *e = edit(run.percentBox);
                percent = e ? text::leadingNumber(e->text()) : 0.0;
            } else {
                percent = c.number(run.percentField);
            }
            percents << percent;
            masses << afterMass(c.number(run.before), percent);
            sound = sound && std::isfinite(masses.back()) && masses.back() >= 0;
        }
        if (sound) {
            for (int i = 0; i < runs.size(); ++i) {
                if (!runs[i].percentField.isEmpty())
                    setField(runs[i].percentField, percents[i]);
                setField(runs[i].after, masses[i]);
            }
        } else {
            refuseBackCalc();
        }
    }
    화면계산표시();
}

void FramedTestForm::refuseBackCalc()
{
    documentPrompter().inform(this, QStringLiteral("역산"),
                              QStringLiteral("시험 후 질량이 0보다 작아지는 값이라 질량을 바꾸지 않았습니다."));
}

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
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && note && noteBoxes_.contains(note)) {
        const bool focus = event->type() == QEvent::FocusIn;
        note->setStyleSheet(
            focus ? QStringLiteral("QLineEdit { background-color: rgb(128, 255, 255); }")
                  : QStringLiteral("QLineEdit { background-color: rgb(255, 255, 255); }"));
    }
    return TestForm::eventFilter(watched, event);
}

}  // namespace vmz::documents
