// The six grading forms (the sieve analyses `newgr5` and `newgr25`, the blends `hapsung` and
// `hapsun25`, the acceptance summaries `grade5` and `grade25`) on a fresh program folder, each
// checked for what every test form owes its user: a new document shows and prints no verdict
// and logs nothing; passing through the boxes stores nothing; a reading box refuses what it
// cannot hold, naming itself; a deletion leaves no result behind; opening and closing changes
// nothing shared; the form fits the main window and no box, label or chart lies over another.
#include "aggregate/AcceptanceForm.h"
#include "platform/ui/visible_name.h"
#include "aggregate/BlendForm.h"
#include "aggregate/GradingCurve.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/Newgr5Form.h"
#include "documents/DateField.h"
#include "documents/HeaderPicker.h"
#include "documents/limit_tables.h"
#include "form_capture.h"
#include "newgr5_fixture.h"
#include "platform/ui/ribbon_window.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vmz;
using namespace vmz::aggregate;
using namespace vmz::aggregate::test;
using shell::pv;

namespace {

const QString kDoc = QStringLiteral("2026122601");
// 1000 g of sand: passing 100, 98, 85, 62, 38, 15, 4.
const QList<double> kSand{0, 20, 130, 230, 240, 230, 110, 40};
const QList<double> kSand2{0, 10, 65, 100, 125, 110, 65, 25};
// 10000 g of gravel with masses on the rows without limits (20, 10 and 1.25 mm).
const QList<double> kGravel{0, 0, 300, 1500, 3700, 2300, 1500, 500, 50, 150};
constexpr CoarseLimits kGravelBand{
    {{0, 0}, {100, 100}, {100, 95}, {0, 0}, {60, 25}, {0, 0}, {10, 0}, {5, 0}, {0, 0}, {0, 0}}};

// One of the six forms: how it opens, its table and layout, and a weighed document of it.
struct SheetForm {
    const char *name;
    const char *table;
    bool coarse;
    std::function<documents::TestForm &(Newgr5Folder &)> open;
    QVariantMap document;  // the fields of a weighed document
};

QVariantMap masses(const char *prefix, const QList<double> &values)
{
    QVariantMap m;
    for (int i = 0; i < values.size(); ++i)
        m.insert(QString::fromUtf8(prefix) + QString::number(i + 1), values[i]);
    return m;
}

QVariantMap merged(std::initializer_list<QVariantMap> parts)
{
    QVariantMap m;
    for (const QVariantMap &p : parts)
        m.insert(p);
    return m;
}

const QList<SheetForm> &sheetForms()
{
    static const QList<SheetForm> forms = {
        {"newgr5", "NEWGR5", false, [](Newgr5Folder &fx) -> documents::TestForm & { return fx.openForm(); },
         masses("jr", kSand)},
        {"newgr25", "NEWGR25", true, [](Newgr5Folder &fx) -> documents::TestForm & { return fx.openCoarseForm(); },
         masses("JR", kGravel)},
        {"hapsung", "HAPSUNG", false,
         [](Newgr5Folder &fx) -> documents::TestForm & { return fx.open<BlendForm>(BlendKind::Sand); },
         merged({masses("JR", kSand), masses("JAN", kSand2), {{"BI", 60.0}, {"BI1", 40.0}}})},
        {"hapsun25", "HAPSUN25", true,
         [](Newgr5Folder &fx) -> documents::TestForm & { return fx.open<BlendForm>(BlendKind::Gravel); },
         merged({masses("JR", kGravel), masses("JAN", kGravel), {{"BI", 50.0}, {"BI1", 50.0}}})},
        {"grade5", "GRADE5", false,
         [](Newgr5Folder &fx) -> documents::TestForm & { return fx.open<AcceptanceForm>(SummaryKind::Fine); },
         merged({masses("JR", kSand), {{"HUBSU1", 1.2}, {"PYOGUN1", 2.6}, {"yupan", "연함"}}})},
        {"grade25", "GRADE25", true,
         [](Newgr5Folder &fx) -> documents::TestForm & { return fx.open<AcceptanceForm>(SummaryKind::Coarse); },
         merged({masses("JR", kGravel), {{"HUBSU1", 0.8}, {"MAMO1", 25.3}}})},
    };
    return forms;
}

// The texts of what a form shows: its boxes and labels, blanks dropped.
QStringList shownTexts(QWidget &form)
{
    QStringList texts;
    for (QLineEdit *e : form.findChildren<QLineEdit *>())
        if (e->isVisibleTo(&form))
            texts << e->text().remove(u' ');
    for (QLabel *l : form.findChildren<QLabel *>())
        if (l->isVisibleTo(&form))
            texts << l->text().remove(u' ');
    return texts;
}

// The widgets of a form a user sees as one thing each (a box, a label, a button, a list, a
// grid, a picker, a date box, a chart), in form pixels; what lies inside a picker, a date box,
// a list or a grid is part of it. The chart's own labels are listed apart in `chartLabels`.
struct Placed {
    QWidget *widget;
    QRect rect;
};
QList<Placed> placedWidgets(ui::RibbonWindow &form, QList<Placed> *chartLabels)
{
    const auto isPart = [](QWidget *w) {
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<documents::HeaderPicker *>(p) || dynamic_cast<documents::DateField *>(p) ||
                qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractScrollArea *>(p) ||
                qobject_cast<GradingCurve *>(p))
                return true;
        return false;
    };
    QList<Placed> out;
    for (QWidget *w : form.body()->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&form))
            continue;
        const bool one = qobject_cast<QLineEdit *>(w) || qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
                         qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractScrollArea *>(w) ||
                         qobject_cast<documents::HeaderPicker *>(w) || dynamic_cast<documents::DateField *>(w) ||
                         qobject_cast<GradingCurve *>(w);
        if (!one)
            continue;
        const Placed p{w, QRect(w->mapTo(&form, QPoint(0, 0)), w->size())};
        if (isPart(w)) {
            if (qobject_cast<QLabel *>(w) && qobject_cast<GradingCurve *>(w->parentWidget()) && chartLabels)
                chartLabels->append(p);
            continue;
        }
        out.append(p);
    }
    return out;
}

QString describe(const Placed &p)
{
    const auto *label = qobject_cast<QLabel *>(p.widget);
    return QStringLiteral("%1 '%2' (%3,%4 %5x%6)")
        .arg(p.widget->objectName(), label ? label->text() : QString())
        .arg(p.rect.x())
        .arg(p.rect.y())
        .arg(p.rect.width())
        .arg(p.rect.height());
}

QStringList overlaps(const QList<Placed> &widgets)
{
    QStringList found;
    for (int a = 0; a < widgets.size(); ++a)
        for (int b = a + 1; b < widgets.size(); ++b)
            if (widgets[a].rect.intersects(widgets[b].rect))
                found << describe(widgets[a]) + QStringLiteral(" over ") + describe(widgets[b]);
    return found;
}

class SieveFormsTest : public ::testing::Test {
protected:
    SieveFormsTest() : fx(folder.path())
    {
        documents::setLimitSeedFolder(QStringLiteral(VMZ_SOURCE_DIR "/data/seed"));
        ensureAcceptanceTable(fx.kdbf(), SummaryKind::Fine);
        ensureAcceptanceTable(fx.kdbf(), SummaryKind::Coarse);
        SieveFamilyForm::ensureTable(fx.kdbf(), hapsungTableDef());
        SieveFamilyForm::ensureTable(fx.kdbf(), hapsun25TableDef());
    }
    ~SieveFormsTest() override
    {
        fx.form.reset();
        documents::setLimitSeedFolder({});
    }

    void addSpecs()
    {
        fx.addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
        fx.addCoarseSpec(QStringLiteral("0002"), QStringLiteral("25mm 자갈"), kGravelBand);
    }
    // A weighed document of the form, on its specification.
    void addDocument(const SheetForm &f)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), QString::fromUtf8(f.table), QStringLiteral("fixture_sheet"));
        c.append();
        c.setValue(u"docuno", kDoc);
        c.setValue(u"j_code", f.coarse ? QStringLiteral("0002") : QStringLiteral("0001"));
        c.setValue(u"agg", f.coarse ? QStringLiteral("25mm 자갈") : QStringLiteral("잔골재"));
        for (auto it = f.document.cbegin(); it != f.document.cend(); ++it)
            c.setValue(it.key(), it.value());
        s.close(30);
    }
    qint64 revisions(const SheetForm &f) const
    {
        return shell::session()
            .fetch(QStringLiteral("SELECT sum(_rev) FROM %1").arg(QString::fromUtf8(f.table)))
            .rows.value(0)
            .value(0)
            .toLongLong();
    }
    // Every row of the shared tables another form reads, as text: the specifications and, once
    // a summary has made it from its seed, the kinds' limits.
    QStringList shared()
    {
        QStringList rows;
        for (const char *table : {"JONG", "골재기준치"}) {
            if (!fx.kdbf().hasTable(QString::fromUtf8(table)) && table != std::string_view("JONG"))
                continue;
            for (const QVariantList &row :
                 shell::session().fetch(QStringLiteral("SELECT * FROM %1 ORDER BY _recno").arg(QString::fromUtf8(table))).rows) {
                QStringList cells;
                for (const QVariant &v : row)
                    cells << v.toString();
                rows << QString::fromUtf8(table) + u':' + cells.join(u'|');
            }
        }
        return rows;
    }
    int errorLogs() const
    {
        return int(QDir(folder.file(QStringLiteral("edbf"))).entryList({QStringLiteral("*.err")}, QDir::Files).size());
    }
    QString printed(documents::TestForm &form, const SheetForm &f)
    {
        PdfOutput output(folder.file(QStringLiteral("sheet.pdf")));
        return quickPrintDense(form, folder.path(), QString::fromUtf8(f.table), output, folder.file(QStringLiteral("sheet.pdf")));
    }
    void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    vmz::test::TempFolder folder;
    Newgr5Folder fx;
    TellingPrompter prompter;
    documents::ScopedDocumentPrompter scoped{&prompter};
};

}  // namespace

// A first-run folder: no specification, no document. The first "입력" makes a document that
// shows and prints no sample mass, no FM and no verdict, and the error log stays empty.
TEST_F(SieveFormsTest, ANewDocumentShowsAndPrintsNoVerdictAndLogsNothing)
{
    for (const SheetForm &f : sheetForms()) {
        SCOPED_TRACE(f.name);
        documents::TestForm &form = f.open(fx);
        form.setToday([] { return QDate(2026, 12, 27); });
        form.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        ASSERT_EQ(form.table().count(), 1);
        form.화면계산표시();
        EXPECT_FALSE(form.findChild<QLabel *>(QStringLiteral("계산실패"))->isVisibleTo(&form));
        for (const QString &text : shownTexts(form)) {
            EXPECT_FALSE(text.contains(QStringLiteral("합격"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("무해"))) << text.toStdString();
            EXPECT_NE(text, QStringLiteral("10000.0"));
            EXPECT_NE(text, QStringLiteral("4.00"));
        }
        for (const char *value : {"ptot", "fm", "pan_fm", "pan_ipdo", "FM2", "시료량"})
            if (pv().exists(QString::fromUtf8(value))) {
                EXPECT_EQ(pv().var(QString::fromUtf8(value)).text(), QString()) << value;
            }
        const QString text = printed(form, f);
        EXPECT_TRUE(text.contains(QStringLiteral("2026122701"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("합격"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("무해"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("10000.0"))) << text.toStdString();
        EXPECT_EQ(errorLogs(), 0);
        fx.form.reset();
    }
}

// The mass boxes are readings: they take the input boxes' focus colour (a result box the user
// may type over takes none).
TEST_F(SieveFormsTest, TheMassBoxesTakeTheFocusColourOfReadings)
{
    for (const SheetForm &f : sheetForms()) {
        SCOPED_TRACE(f.name);
        documents::TestForm &form = f.open(fx);
        form.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        QLineEdit *mass = form.findChild<QLineEdit *>(QStringLiteral("남은량1"));
        ASSERT_NE(mass, nullptr);
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(mass, &in);
        EXPECT_TRUE(mass->styleSheet().contains(QStringLiteral("128, 255, 255"))) << mass->styleSheet().toStdString();
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(mass, &out);
        fx.form.reset();
    }
}

// Passing the focus through every box (Tab, Enter) and a click into each store nothing: no
// document row and no shared row is written, nothing is told.
TEST_F(SieveFormsTest, TabAndClicksThroughEveryBoxStoreNothing)
{
    addSpecs();
    for (const SheetForm &f : sheetForms())
        addDocument(f);
    for (const SheetForm &f : sheetForms()) {
        SCOPED_TRACE(f.name);
        documents::TestForm &form = f.open(fx);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        const qint64 rev = revisions(f);
        const QStringList rows = shared();
        prompter.told.clear();
        QList<QLineEdit *> boxes;
        for (const documents::TestForm::BoundBox &b : form.boundBoxes())
            if (b.edit->isVisibleTo(&form) && b.edit->isEnabled())
                boxes << b.edit;
        ASSERT_FALSE(boxes.isEmpty());
        for (QLineEdit *box : boxes) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Tab);
        }
        boxes.first()->setFocus();
        for (int step = 0; step < 3 * int(boxes.size()); ++step) {
            if (step % 7 == 3)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QLineEdit *box : boxes)
            QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(revisions(f), rev);
        EXPECT_EQ(shared(), rows);
        EXPECT_FALSE(form.table().hasPending());
        EXPECT_TRUE(prompter.told.isEmpty()) << prompter.told.join(u'|').toStdString();
        fx.form.reset();
    }
}

// Every number box the user types into holds a reading that cannot be negative (a mass, a
// percentage, a share, a limit): a sign, letters and a number wider than its picture are
// refused naming the box, which shows its value again; nothing is stored.
TEST_F(SieveFormsTest, EveryNumberBoxRefusesASignLettersAndAnOverWideNumber)
{
    addSpecs();
    for (const SheetForm &f : sheetForms())
        addDocument(f);
    for (const SheetForm &f : sheetForms()) {
        SCOPED_TRACE(f.name);
        documents::TestForm &form = f.open(fx);
        const qint64 rev = revisions(f);
        const QStringList rows = shared();
        int checked = 0;
        for (const documents::TestForm::BoundBox &b : form.boundBoxes()) {
            const documents::BoxBinding &binding = *b.binding;
            const store::FieldDef *field =
                binding.field.isEmpty() ? nullptr : form.table().definition().field(binding.field);
            const bool number = field ? field->type == store::FieldType::Numeric : !binding.mask.isEmpty();
            if (!number || binding.kind == documents::BoxKind::Result || !b.edit->isVisibleTo(&form))
                continue;
            ++checked;
            for (const char *typed : {"-5", "5a", "123456789"}) {
                SCOPED_TRACE(b.edit->objectName().toStdString() + " " + typed);
                prompter.told.clear();
                const QString was = b.edit->text();
                typeInto(b.edit, QString::fromUtf8(typed));
                ASSERT_EQ(prompter.told.size(), 1);
                // Named as the screen shows the box, by its row and column captions.
                const QString shown = ui::visibleName(b.edit);
                EXPECT_FALSE(shown.isEmpty()) << "nothing on the screen names the box";
                EXPECT_TRUE(prompter.told.first().startsWith(shown + u':')) << prompter.told.first().toStdString();
                EXPECT_EQ(b.edit->text(), was);
            }
        }
        EXPECT_GT(checked, 0);
        EXPECT_EQ(revisions(f), rev);
        EXPECT_EQ(shared(), rows);
        fx.form.reset();
    }
}

// The shown document deleted: none of its results stays in a box, a label or a print value.
TEST_F(SieveFormsTest, DeletingTheShownDocumentClearsEveryResult)
{
    addSpecs();
    for (const SheetForm &f : sheetForms())
        addDocument(f);
    for (const SheetForm &f : sheetForms()) {
        SCOPED_TRACE(f.name);
        documents::TestForm &form = f.open(fx);
        ASSERT_FALSE(pv().var(QStringLiteral("fm")).text().isEmpty());
        QTimer::singleShot(0, [] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click();
        });
        prompter.answer = documents::Answer::Yes;
        form.findChild<QPushButton *>(QStringLiteral("삭제"))->click();
        ASSERT_EQ(form.table().count(), 0);
        for (const documents::TestForm::BoundBox &b : form.boundBoxes())
            if (b.binding->field.isEmpty() && b.edit->objectName() != u"시료총량역산") {
                EXPECT_EQ(b.edit->text(), QString()) << b.edit->objectName().toStdString();
            }
        for (const QString &text : shownTexts(form))
            EXPECT_FALSE(text.contains(QStringLiteral("합격"))) << text.toStdString();
        for (const char *value : {"ptot", "fm", "FM2", "j2", "jJ2", "JT2"})
            if (pv().exists(QString::fromUtf8(value))) {
                EXPECT_EQ(pv().var(QString::fromUtf8(value)).text(), QString()) << value;
            }
        if (auto *curve = form.findChild<GradingCurve *>()) {
            EXPECT_FALSE(curve->hasDrawing());
        }
        prompter.answer = documents::Answer::No;
        fx.form.reset();
    }
}

// Opening a form, grading its document and closing it leave the shared rows and the globals
// other forms read as they were; the six forms open one after another in one run.
TEST_F(SieveFormsTest, OpeningAndClosingChangeNothingShared)
{
    addSpecs();
    for (const SheetForm &f : sheetForms())
        addDocument(f);
    // Globals that name the open form and its document are every form's own while it is open;
    // R_마우스 is the header pickers' list order, which every picker sets as it is made.
    const QStringList ownedWhileOpen = {"finame", "finame1", "form_name", "ddocuno", "현레코드위치", "v_date", "검사종류",
                                        "prt_jong", "mde_use", "workname", "aformname", "o_finame", "R_마우스"};
    for (const SheetForm &f : sheetForms()) {
        SCOPED_TRACE(f.name);
        const QStringList rows = shared();
        QVariantMap globals;
        for (const QString &name : pv().fixedNames())
            if (!ownedWhileOpen.contains(name))
                globals.insert(name, pv().var(name).value());
        const bool limitsBefore = fx.kdbf().hasTable(QStringLiteral("골재기준치"));
        documents::TestForm &form = f.open(fx);
        form.close();
        fx.form.reset();
        QStringList after = shared();
        if (!limitsBefore)  // made from its seed by the first summary: nothing of it was changed
            after.removeIf([](const QString &row) { return row.startsWith(QStringLiteral("골재기준치:")); });
        EXPECT_EQ(after, rows);
        // The print values the form declared are released with it; every other global is as it was.
        for (auto it = globals.cbegin(); it != globals.cend(); ++it)
            if (pv().var(it.key()).isSet()) {
                EXPECT_EQ(pv().var(it.key()).value(), it.value()) << it.key().toStdString();
            }
        // The session's queries still run (they attach every open database).
        EXPECT_GT(revisions(f), 0);
    }
}

// On a 1920x1080 screen the main window's work area runs from (230, 150) to (1682, 1030) and
// a work form opens at (230, 230): each form fits there, and no box, label, button, picker,
// grid or chart lies over another, nor any of the chart's own labels over another.
TEST_F(SieveFormsTest, EachFormFitsTheWorkAreaAndNothingOverlaps)
{
    addSpecs();
    for (const SheetForm &f : sheetForms())
        addDocument(f);
    for (const SheetForm &f : sheetForms()) {
        SCOPED_TRACE(f.name);
        documents::TestForm &form = f.open(fx);
        form.move(230, 230);
        const QRect frame = form.frameGeometry();
        EXPECT_TRUE(QRect(QPoint(230, 150), QPoint(1682, 1030)).contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        QList<Placed> chartLabels;
        const QList<Placed> widgets = placedWidgets(form, &chartLabels);
        EXPECT_GT(widgets.size(), 50);
        EXPECT_FALSE(chartLabels.isEmpty());
        EXPECT_EQ(overlaps(widgets), QStringList()) << overlaps(widgets).join(u'\n').toStdString();
        EXPECT_EQ(overlaps(chartLabels), QStringList()) << overlaps(chartLabels).join(u'\n').toStdString();
        fx.form.reset();
    }
}

// A weighed document printed: every number the certificate prints (masses, passing, retained,
// limits, sample mass, FM) is a text the screen shows for it, at the screen's decimals, and
// every verdict the certificate prints is the one the screen holds, its blanks kept.
TEST_F(SieveFormsTest, EveryPrintedNumberAndVerdictIsTheScreens)
{
    addSpecs();
    for (const SheetForm &f : sheetForms())
        addDocument(f);
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    for (const SheetForm &f : sheetForms()) {
        if (QString::fromUtf8(f.name).startsWith(u"grade"))
            continue;  // the summaries compare their own certificates
        SCOPED_TRACE(f.name);
        documents::TestForm &form = f.open(fx);
        QStringList shown = shownTexts(form);
        for (QLineEdit *e : form.findChildren<QLineEdit *>())
            shown << e->text().trimmed();
        PdfOutput output(folder.file(QStringLiteral("sheet.pdf")));
        quickPrintDense(form, folder.path(), QString::fromUtf8(f.table), output, folder.file(QStringLiteral("sheet.pdf")));
        ASSERT_EQ(output.runs, 1);
        int numbers = 0;
        for (const QString &printed : std::as_const(output.texts)) {
            const QString t = printed.trimmed();
            if (t == kDoc || t.startsWith(u"2026") || !number.match(t).hasMatch())
                continue;  // the document number and the dates are the header's
            ++numbers;
            EXPECT_TRUE(shown.contains(t)) << "printed " << t.toStdString() << " is on no box";
        }
        EXPECT_GT(numbers, 40);
        const QString verdict = pv().var(QStringLiteral("ptot")).text();
        ASSERT_FALSE(verdict.isEmpty());
        EXPECT_TRUE(output.texts.contains(verdict)) << verdict.toStdString();
        // The sieve family's verdict words: the fine sieve analysis passes with three blanks,
        // the coarse one and the blends with two.
        EXPECT_TRUE(verdict == kFail || verdict == (f.table == std::string_view("NEWGR5") ? kPass : kCoarseSievePass))
            << verdict.toStdString();
        fx.form.reset();
    }
}
