// Every form the program registers, opened on a fresh program folder as a new user meets it,
// against the rules that hold for all of them: readings the user typed stay theirs, nothing
// is judged that was not measured, shared data changes only on purpose, the form fits the
// screen and its controls lie apart. A form joins by being registered.
#include "form_probe.h"
#include "modal_driver.h"
#include "program_parts.h"
#include "report_capture.h"
#include "test_support.h"

#include "documents/EditableGridModel.h"
#include "documents/LimitEditor.h"
#include "documents/limit_boxes.h"
#include "documents/limit_rule.h"
#include "documents/limit_tables.h"
#include "platform/text/number_text.h"
#include "documents/HeaderPicker.h"
#include "platform/report/layout.h"
#include "platform/ui/visible_name.h"
#include "documents/item_verdict.h"
#include "shell/application.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/group_forms.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

using namespace vmz;
using documents::BoxKind;
using documents::TestForm;

namespace {

// The checks, by letter, for the list of forms that must differ.
enum class Check { Verdict, Passing, Limit, Reading, Deletion, Fit, OpenClose, LimitRefusal, Overlap, DocumentOrder, Windows };

// Forms that must differ from a check, with the reason.
const std::map<std::pair<QString, Check>, const char *> &differs()
{
    static const std::map<std::pair<QString, Check>, const char *> list = {};
    return list;
}

// The fixed slots and limit tables forms hold while they are open beyond what the program's
// start opens, with the forms that hold each: every two forms of a place are opened and
// closed in turn (SharingForms). A form found holding a place it is not listed for fails
// check (g), so a form that takes a shared place joins its list.
const std::map<QString, QStringList> &sharedPlaces()
{
    static const std::map<QString, QStringList> places = {
        // curve tables, the water-density look-up and the blends' curves
        {QStringLiteral("slot 7"),
         {"hapsung", "hapsun25", "grade5", "newgr5", "grade25", "newgr25", "sand", "busunip", "agg40", "gunit",
          "pyochk", "xrschart", "pyun"}},
        {QStringLiteral("slot 8"), {"hapsung", "hapsun25", "xrschart", "pyun", "wcon", "wsachk", "dong", "dongj"}},
        {QStringLiteral("slot 9"), {"hapsung", "hapsun25", "rchk", "rchk2", "xrschart"}},
        // the control chart's work copy and scratch tables, held while its document form is open
        {QStringLiteral("IM_XBAR"), {"xrschart"}},
        {QStringLiteral("RAVE"), {"xrschart"}},
        {QStringLiteral("GRAVE"), {"xrschart"}},
        {QStringLiteral("GUBSU"), {"xrschart"}},
        {QStringLiteral("XRGRAPH"), {"xrschart"}},
        {QStringLiteral("HISTO"), {"xrschart"}},
        {QStringLiteral("RGRAPH"), {"xrschart"}},
        {QStringLiteral("slot 19"), {"hapsun25"}},
        {QStringLiteral("slot 20"), {"rchk", "rchk2", "hjbhap", "wcon"}},
        // the weighing result grid
        {QStringLiteral("slot 21"), {"wcon"}},
        {QStringLiteral("AG기준치"), {"grade5", "grade25"}},
        {QStringLiteral("C기준치"), {"cereport", "bunmal"}},
        {QStringLiteral("F기준치"), {"flyas", "gang"}},
        {QStringLiteral("W기준치"), {"uwat", "회수수"}},
        {QStringLiteral("G기준치"), {"gorocmnt"}},
        {QStringLiteral("S기준치"), {"slag"}},
        {QStringLiteral("기준치"), {"adrep"}},
        // the W/C estimation's chart rows, print copy and report lines of this running copy
        {QStringLiteral("GRAPHWC"), {"nasatest"}},
        {QStringLiteral("nasatest_p"), {"nasatest"}},
        {QStringLiteral("pnasatest"), {"nasatest"}},
        // and its per-document formula constants, the workstation's own
        {QStringLiteral("nasate1"), {"nasatest"}},
        {QStringLiteral("Gong기초"), {"wcon", "dong"}},
        // the study a laboratory study builds on, read in slot 10 while the study is open
        {QStringLiteral("SATEST_REF"), {"satest", "sttest"}},
        {QStringLiteral("STTEST_REF"), {"stip"}},
    };
    return places;
}

// The forms that share a place with `form`, in the order of the places.
QStringList partnersOf(const QString &form)
{
    QStringList out;
    for (const auto &[place, forms] : sharedPlaces())
        if (forms.contains(form))
            for (const QString &other : forms)
                if (other != form && !out.contains(other))
                    out << other;
    return out;
}

std::vector<QString> checkedForms()
{
    app::installProgramParts();
    std::vector<QString> names;
    for (const shell::FormInfo &f : shell::registeredForms())
        if ((f.kind == shell::FormKind::Work || f.kind == shell::FormKind::MixDesign) && f.factory)
            names.push_back(f.name);
    return names;
}

std::vector<QString> sharingForms()
{
    std::vector<QString> out;
    for (const QString &name : checkedForms())
        if (!partnersOf(name).isEmpty())
            out.push_back(name);
    return out;
}

// The places (sharedPlaces) the open form holds that the program's start, `startUp` (slot ->
// alias), does not: fixed slots by number, other slots (limit tables) by alias.
QStringList heldPlaces(const QMap<int, QString> &startUp)
{
    store::Session &s = shell::session();
    QStringList out;
    for (const int slot : s.openSlots())
        if (slot != 1 && startUp.value(slot) != s.slot(slot).alias())
            out << (s.isFixedSlot(slot) ? QStringLiteral("slot %1").arg(slot) : s.slot(slot).alias());
    return out;
}

QMap<int, QString> openAliases()
{
    store::Session &s = shell::session();
    QMap<int, QString> out;
    for (const int slot : s.openSlots())
        out.insert(slot, s.slot(slot).alias());
    return out;
}

std::string caseName(const ::testing::TestParamInfo<QString> &info)
{
    QString name;
    for (QChar ch : info.param)
        name += ch.isLetterOrNumber() && ch.unicode() < 128 ? QString(ch) : QStringLiteral("_%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
    return name.toStdString();
}

QString join(const QStringList &list)
{
    return list.join(QStringLiteral("\n  "));
}

// The form opened as the program opens it: from the group form whose button opens it, under
// that group form and modal to it unless it is one of the modeless forms (shell::openForm, as
// the button's FormExec does); a form no group form opens, as the side tree opens it.
QPointer<QWidget> openedAsTheProgramOpensIt(const QString &name, QPointer<QWidget> *group)
{
    const auto launcher = [&]() -> const shell::GroupFormInfo * {
        for (const shell::GroupFormInfo &g : shell::groupForms())
            for (const shell::GroupButton &b : g.buttons)
                if (!b.form.isEmpty() && b.form.compare(name, Qt::CaseInsensitive) == 0)
                    return &g;
        return nullptr;
    }();
    if (launcher)
        *group = shell::openGroupForm(launcher->name);
    QApplication::processEvents();
    return shell::openForm(name);
}

class FormConformance : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite() { shell::configureApplication(*qApp); }

    // Runs `work` in a fresh program's main window, over the form opened as a launcher does.
    void withForm(Check check, const std::function<void(QWidget &, TestForm *)> &work)
    {
        check_ = check;
        if (const auto it = differs().find({GetParam(), check}); it != differs().end())
            GTEST_SKIP() << it->second;
        const bool started = program.run([&] {
            const shell::FormInfo *info = shell::findForm(GetParam());
            ASSERT_TRUE(info && info->factory);
            QPointer<QWidget> group;
            QPointer<QWidget> widget;
            try {
                widget = openedAsTheProgramOpensIt(GetParam(), &group);
            } catch (const std::exception &e) {
                FAIL() << "the form does not open: " << e.what();
            }
            ASSERT_NE(widget, nullptr) << "the form does not open";
            sweeper.kept = {widget, group};
            widget->activateWindow();
            QApplication::processEvents();
            work(*widget, dynamic_cast<TestForm *>(widget.data()));
            if (widget)
                widget->close();
            if (group)
                group->close();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        EXPECT_TRUE(started) << "the start-up did not reach the main window: " << join(program.prompter.messages).toStdString();
        EXPECT_TRUE(sweeper.swept.isEmpty()) << "dialogs came up: " << join(sweeper.swept).toStdString();
    }

    // The first document of a first-run folder, as "입력" makes it.
    static void firstDocument(TestForm &form)
    {
        auto *add = form.findChild<QPushButton *>(QStringLiteral("입력"));
        ASSERT_NE(add, nullptr);
        add->click();
        QApplication::processEvents();
    }

    // A reading in every box the user types readings into: one value throughout, so that no
    // two readings contradict each other.
    static void typeReadings(TestForm &form)
    {
        for (const TestForm::BoundBox &b : form.boundBoxes())
            if (b.binding->kind == BoxKind::Input && test::isReadingBox(form, *b.binding) && b.edit->isEnabled())
                test::typeInto(b.edit, QStringLiteral("10"));
    }

    // The values of the fields readings are typed into.
    static QMap<QString, QString> readings(TestForm &form)
    {
        QMap<QString, QString> values;
        store::Cursor &c = form.table();
        if (!c.onRow())
            return values;
        for (const TestForm::BoundBox &b : form.boundBoxes())
            if (test::isReadingBox(form, *b.binding) && !b.binding->field.isEmpty())
                values.insert(b.binding->field, c.value(b.binding->field).toString());
        return values;
    }

    static QStringList differences(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
    {
        QStringList list;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (after.value(it.key()) != it.value())
                list << QStringLiteral("%1: %2 -> %3").arg(it.key(), it.value(), after.value(it.key()));
        return list;
    }

    // Every field of the document shown, as stored.
    static QMap<QString, QString> documentFields(TestForm &form)
    {
        QMap<QString, QString> values;
        store::Cursor &c = form.table();
        if (c.onRow())
            for (const QString &field : c.definition().fieldNames())
                values.insert(field, c.value(field).toString());
        return values;
    }

    // Every limit box of the form, with the rule its limit keeps (a form's box without one: a
    // plain number).
    struct LimitBoxInfo {
        QLineEdit *edit;
        QString alias;
        QString column;
        documents::LimitRule rule;
    };
    static QList<LimitBoxInfo> limitBoxes(TestForm *form)
    {
        QList<LimitBoxInfo> list;
        if (form)
            for (const TestForm::BoundBox &b : form->boundBoxes())
                if (!b.binding->limitAlias.isEmpty())
                    list.append({b.edit, b.binding->limitAlias, b.binding->field,
                                 b.binding->limitRule.value_or(documents::LimitRule{})});
        return list;
    }
    // The box of the other bound of a pair, or nullptr.
    static QLineEdit *partnerOf(const QList<LimitBoxInfo> &boxes, const LimitBoxInfo &box)
    {
        for (const LimitBoxInfo &other : boxes)
            if (other.alias.compare(box.alias, Qt::CaseInsensitive) == 0 &&
                other.column.compare(box.rule.partner, Qt::CaseInsensitive) == 0)
                return other.edit;
        return nullptr;
    }

    QMap<QString, QByteArray> stored() const { return test::storedState({program.prog(), program.data()}); }

    // The grids' cells the checks reach beside the boxes, the first row of each grid.
    static QList<test::GridCell> gridCells(QWidget &w, bool limits)
    {
        QList<test::GridCell> out;
        for (const test::GridCell &cell : test::editableGridCells(w))
            if (cell.number && cell.limit == limits)
                out << cell;
        return out;
    }
    // (d) and (h) over grid cells: each text typed into each cell is refused with a message
    // naming the cell by its headings, and nothing is stored.
    void refusedInCells(TestForm &form, const QList<test::GridCell> &cells, const QStringList &typed)
    {
        for (const test::GridCell &cell : cells)
            for (const QString &text : typed) {
                const auto before = stored();
                program.prompter.messages.clear();
                if (!test::typeIntoCell(cell, text))
                    break;
                form.s_save();
                EXPECT_TRUE(program.prompter.messages.join(u'\n').contains(cell.name))
                    << "cell " << cell.name.toStdString() << " took \"" << text.toStdString()
                    << "\" without a message naming it: " << join(program.prompter.messages).toStdString();
                EXPECT_EQ(test::changedTables(before, stored()), QStringList())
                    << "cell " << cell.name.toStdString() << " stored \"" << text.toStdString() << "\"";
            }
    }

    test::DialogSweeper sweeper;
    test::FreshProgram program;
    Check check_ = Check::Verdict;
};

// (a) A new document shows and prints no verdict and writes nothing to the error log.
TEST_P(FormConformance, ANewDocumentShowsAndPrintsNoVerdict)
{
    withForm(Check::Verdict, [&](QWidget &w, TestForm *form) {
        if (form)
            firstDocument(*form);
        EXPECT_EQ(test::shownVerdicts(w), QStringList()) << "verdicts on a new document";
        if (form && form->findChild<QPushButton *>(QStringLiteral("Qprint"))) {
            test::PdfOutput pdf(QDir(program.prog()).filePath(QStringLiteral("new.pdf")));
            QString failure;
            ASSERT_TRUE(test::quickPrintInto(*form, pdf, &failure)) << failure.toStdString();
            const int printed = test::verdictWords(test::pdfText(pdf.path()));
            EXPECT_LE(printed, test::layoutVerdictWords(program.prog(), form->spec().name))
                << "the print of a new document carries a verdict:\n" << test::pdfText(pdf.path()).toStdString();
        }
        EXPECT_EQ(program.errorLogs(), QStringList()) << "the error log was written for an empty document";
    });
}

// (b) Passing the focus through every box, and a click into each, on every page of the form's
// tab strips, changes nothing stored.
TEST_P(FormConformance, PassingThroughTheBoxesChangesNothingStored)
{
    withForm(Check::Passing, [&](QWidget &w, TestForm *form) {
        if (!form)
            return;
        firstDocument(*form);
        typeReadings(*form);
        form->s_save();
        const auto before = stored();
        const auto fields = documentFields(*form);
        const QList<TestForm::BoundBox> boxes = form->boundBoxes();
        QWidget *start = nullptr;
        for (const TestForm::BoundBox &b : boxes)
            if (b.edit->isEnabled() && b.edit->isVisibleTo(&w) && b.binding->kind != BoxKind::Result) {
                start = b.edit;
                break;
            }
        if (!start)
            return;
        start->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 400; ++step) {
            QWidget *at = QApplication::focusWidget();
            if (!at || (step > 0 && at == start))
                break;
            // The grid keeps Tab for its cells: the focus goes on past it as Ctrl+Tab would.
            if (qobject_cast<QAbstractItemView *>(at))
                at->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            else
                QTest::keyClick(at, Qt::Key_Tab);
        }
        for (const TestForm::BoundBox &b : boxes)
            if (b.edit->isEnabled() && b.edit->isVisibleTo(&w) && b.binding->kind != BoxKind::Result &&
                !b.binding->onClick)
                QTest::mouseClick(b.edit, Qt::LeftButton);
        // The boxes of every page, the pages' own among them, each clicked and left by Tab.
        const QList<QLineEdit *> pageBoxes = test::pageReadingBoxes(*form);
        test::onEveryPage(w, [&] {
            for (const TestForm::BoundBox &b : boxes)
                if (b.edit->isEnabled() && b.edit->isVisibleTo(&w) && b.binding->kind != BoxKind::Result &&
                    !b.binding->onClick) {
                    QTest::mouseClick(b.edit, Qt::LeftButton);
                    QTest::keyClick(b.edit, Qt::Key_Tab);
                }
            for (QLineEdit *e : pageBoxes)
                if (e->isVisibleTo(&w)) {
                    QTest::mouseClick(e, Qt::LeftButton);
                    QTest::keyClick(e, Qt::Key_Tab);
                }
        });
        for (const test::GridCell &cell : test::editableGridCells(w))
            test::passThroughCell(cell);
        start->setFocus(Qt::TabFocusReason);
        form->s_save();
        EXPECT_EQ(differences(fields, documentFields(*form)), QStringList()) << "fields changed by passing through";
        EXPECT_EQ(test::changedTables(before, stored()), QStringList()) << "stored rows changed by passing through";
    });
}

// (c) Typing a limit re-judges; it never rewrites a reading.
TEST_P(FormConformance, ATypedLimitRewritesNoReading)
{
    withForm(Check::Limit, [&](QWidget &w, TestForm *form) {
        if (!form)
            return;
        firstDocument(*form);
        typeReadings(*form);
        const auto before = readings(*form);
        for (const LimitBoxInfo &info : limitBoxes(form)) {
            QLineEdit *box = info.edit;
            if (!box->isEnabled() || box->isReadOnly() || !info.rule.number)
                continue;
            bool number = false;
            const double shown = box->text().trimmed().toDouble(&number);
            if (!number && !box->text().trimmed().isEmpty())
                continue;  // a text limit ("무 해")
            // The same limit written differently: a typed change that moves no bound.
            test::typeInto(box, number ? QString::number(shown, 'f', 3) : QStringLiteral("10"));
        }
        for (const test::GridCell &cell : gridCells(w, true))
            test::typeIntoCell(cell, QString::number(cell.index.data().toString().remove(u',').toDouble(), 'f', 3));
        EXPECT_EQ(differences(before, readings(*form)), QStringList()) << "readings rewritten by a typed limit";
    });
}

// (d) A reading box refuses letters, a number wider than its picture and, where the reading
// cannot be negative, a sign, telling the user which box by the caption beside or above it;
// nothing is stored. The pages' own boxes over the document's numbers refuse letters and wide
// numbers too.
TEST_P(FormConformance, ReadingBoxesRefuseWhatIsNoReadingNamingTheBox)
{
    withForm(Check::Reading, [&](QWidget &w, TestForm *form) {
        if (!form)
            return;
        firstDocument(*form);
        typeReadings(*form);
        form->s_save();
        for (const TestForm::BoundBox &b : form->boundBoxes()) {
            if (!test::isReadingBox(*form, *b.binding) || !b.edit->isEnabled() || b.edit->isReadOnly())
                continue;
            QStringList bad{QStringLiteral("abc"), QStringLiteral("99999999999")};
            if (!b.binding->sign)
                bad << QStringLiteral("-5");
            for (const QString &typed : bad) {
                const auto before = stored();
                program.prompter.messages.clear();
                test::typeInto(b.edit, typed);
                form->s_save();
                const QString name = test::boxName(b);
                const QString said = program.prompter.messages.join(u'\n');
                EXPECT_FALSE(said.isEmpty()) << name.toStdString() << " took \"" << typed.toStdString() << "\" unsaid";
                // The user finds the box by what the screen shows beside it (a box the form
                // never shows has nothing beside it).
                if (!said.isEmpty() && !b.edit->isHidden())
                    EXPECT_EQ(test::notNamedAsShown(said, b.edit), QString())
                        << name.toStdString() << " refused \"" << typed.toStdString() << "\": " << join(program.prompter.messages).toStdString();
                EXPECT_EQ(test::changedTables(before, stored()), QStringList())
                    << name.toStdString() << " stored \"" << typed.toStdString() << "\"";
            }
        }
        // The pages' own boxes over the document's numbers: refused with a message, nothing
        // stored, the box showing no such text afterwards.
        for (QLineEdit *e : test::pageReadingBoxes(*form))
            for (const QString &typed : {QStringLiteral("abc"), QStringLiteral("99999999999")}) {
                const auto before = stored();
                program.prompter.messages.clear();
                test::typeInto(e, typed);
                form->s_save();
                EXPECT_FALSE(program.prompter.messages.isEmpty())
                    << e->objectName().toStdString() << " took \"" << typed.toStdString() << "\" without a message";
                EXPECT_NE(e->text().trimmed(), typed) << e->objectName().toStdString() << " kept \"" << typed.toStdString() << "\"";
                EXPECT_EQ(test::changedTables(before, stored()), QStringList())
                    << e->objectName().toStdString() << " stored \"" << typed.toStdString() << "\"";
            }
        refusedInCells(*form, gridCells(w, false), {QStringLiteral("abc"), QStringLiteral("-5")});
    });
}

// (e) Deleting the document shown clears every result.
TEST_P(FormConformance, DeletingTheShownDocumentClearsEveryResult)
{
    withForm(Check::Deletion, [&](QWidget &w, TestForm *form) {
        if (!form || !form->findChild<QPushButton *>(QStringLiteral("삭제")))
            return;
        firstDocument(*form);
        typeReadings(*form);
        form->s_save();
        sweeper.allow = true;
        test::whenModal([](QDialog *d) {
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text().contains(QStringLiteral("삭 제")))
                    b->click();
        });
        form->findChild<QPushButton *>(QStringLiteral("삭제"))->click();
        sweeper.allow = false;
        QApplication::processEvents();
        EXPECT_EQ(form->table().count(), 0) << "the document was not deleted";
        QStringList shown;
        for (const TestForm::BoundBox &b : form->boundBoxes())
            if (b.binding->kind == BoxKind::Result && !b.edit->text().trimmed().isEmpty())
                shown << b.edit->objectName() + u'=' + b.edit->text();
        EXPECT_EQ(shown, QStringList()) << "results shown after the deletion";
        EXPECT_EQ(test::shownVerdicts(w), QStringList()) << "verdicts shown after the deletion";
    });
}

// (f) The form fits the main window's work area on a 1920x1080 screen.
TEST_P(FormConformance, FitsTheMainWindowsWorkArea)
{
    withForm(Check::Fit, [&](QWidget &w, TestForm *) {
        const QRect area = program.workArea();
        EXPECT_TRUE(area.contains(w.frameGeometry()))
            << "the form lies at " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " size "
            << w.frameGeometry().width() << "x" << w.frameGeometry().height() << ", outside " << area.x() << ","
            << area.y() << " to " << area.right() << "," << area.bottom();
    });
}

// (g) Opening and closing the form changes nothing another form reads.
TEST_P(FormConformance, OpeningAndClosingChangesNothingShared)
{
    check_ = Check::OpenClose;
    if (const auto it = differs().find({GetParam(), check_}); it != differs().end())
        GTEST_SKIP() << it->second;
    const auto openAndClose = [&] {
        std::unique_ptr<QWidget> widget(shell::findForm(GetParam())->factory(nullptr));
        widget->show();
        QApplication::processEvents();
        widget->close();
        QApplication::processEvents();
    };
    // Globals that are the open form's own by design: the shell's record of the last work
    // form, what each form sets at its load from its own declaration, and the scratch names
    // each form sets before it reads them.
    const QStringList ownGlobals = {
        QStringLiteral("finame1"), QStringLiteral("workname"), QStringLiteral("R_마우스"), QStringLiteral("검사종류"),
        QStringLiteral("prt_jong"), QStringLiteral("mde_use"), QStringLiteral("인쇄양식"), QStringLiteral("p1"),
        QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p"), QStringLiteral("pan"), QStringLiteral("pan1"),
        QStringLiteral("pan11"), QStringLiteral("pan2"), QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("x"),
        QStringLiteral("jp"), QStringLiteral("gr"), QStringLiteral("g1"), QStringLiteral("g2"), QStringLiteral("g3"),
        QStringLiteral("g4"), QStringLiteral("c2"), QStringLiteral("start"), QStringLiteral("코드순"),
        QStringLiteral("aagg"), QStringLiteral("i_ja"), QStringLiteral("reccnt"), QStringLiteral("f_name")};
    const bool started = program.run([&] {
        // The first opening makes the form's own table; the check is of a form that has one.
        // The places it holds while open beyond the start's are listed as shared ones.
        const QMap<int, QString> startUp = openAliases();
        {
            std::unique_ptr<QWidget> widget(shell::findForm(GetParam())->factory(nullptr));
            widget->show();
            QApplication::processEvents();
            QStringList unlisted;
            for (const QString &place : heldPlaces(startUp))
                if (!sharedPlaces().count(place) || !sharedPlaces().at(place).contains(GetParam()))
                    unlisted << place;
            EXPECT_EQ(unlisted, QStringList()) << "places held while open that the list of shared places does not give it";
            widget->close();
            QApplication::processEvents();
        }
        const auto before = stored();
        const auto globals = test::globalsState();
        openAndClose();
        QStringList changedGlobals;
        const auto after = test::globalsState();
        for (auto it = globals.cbegin(); it != globals.cend(); ++it)
            if (after.value(it.key()) != it.value() && !ownGlobals.contains(it.key(), Qt::CaseInsensitive))
                changedGlobals << QStringLiteral("%1: %2 -> %3").arg(it.key(), it.value(), after.value(it.key()));
        EXPECT_EQ(changedGlobals, QStringList()) << "globals changed by opening and closing";
        EXPECT_EQ(test::changedTables(before, stored()), QStringList()) << "tables changed by opening and closing";
    });
    EXPECT_TRUE(started);
}

// (g) for two forms: the forms that share a fixed slot or a limit table with this one (its
// curve table's slot, the water-density look-up's, a limit table), each opened and closed
// between two openings of this one, leave its stored document and what it shows as they were.
class SharingForms : public FormConformance {
protected:
    // The stored fields of the document shown, the boxes and the named labels shown.
    static QStringList formState(QWidget &w)
    {
        QStringList out;
        if (auto *form = dynamic_cast<TestForm *>(&w)) {
            const QMap<QString, QString> fields = documentFields(*form);
            for (auto it = fields.cbegin(); it != fields.cend(); ++it)
                out << QStringLiteral("%1 = %2").arg(it.key(), it.value());
        }
        for (QLineEdit *e : w.findChildren<QLineEdit *>())
            if (!e->objectName().isEmpty() && e->isVisibleTo(&w))
                out << QStringLiteral("box %1: %2").arg(e->objectName(), e->text());
        for (QLabel *l : w.findChildren<QLabel *>())
            if (!l->objectName().isEmpty() && l->isVisibleTo(&w))
                out << QStringLiteral("label %1: %2").arg(l->objectName(), l->text());
        return out;
    }
};

TEST_P(SharingForms, TheFormsSharingItsPlacesLeaveItAsItWas)
{
    const QString name = GetParam();
    const auto opened = [](const QString &form) {
        std::unique_ptr<QWidget> widget(shell::findForm(form)->factory(nullptr));
        widget->show();
        QApplication::processEvents();
        return widget;
    };
    const auto close = [](std::unique_ptr<QWidget> widget) {
        widget->close();
        QApplication::processEvents();
    };
    const bool started = program.run([&] {
        {
            // A document of the form, its readings typed as a user types them.
            std::unique_ptr<QWidget> form = opened(name);
            if (auto *test = dynamic_cast<TestForm *>(form.get())) {
                firstDocument(*test);
                typeReadings(*test);
            }
            close(std::move(form));
        }
        std::unique_ptr<QWidget> form = opened(name);
        const QStringList before = formState(*form);
        close(std::move(form));
        for (const QString &other : partnersOf(name)) {
            close(opened(other));
            form = opened(name);
            const QStringList after = formState(*form);
            QStringList changed;
            for (const QString &line : before)
                if (!after.contains(line))
                    changed << line;
            EXPECT_EQ(changed, QStringList()) << "changed after " << other.toStdString() << " was opened and closed:\n  "
                                              << join(after).toStdString();
            close(std::move(form));
        }
    });
    EXPECT_TRUE(started);
    EXPECT_TRUE(sweeper.swept.isEmpty()) << "dialogs came up: " << join(sweeper.swept).toStdString();
}

// (h) A negative limit, and a lower bound above its upper one, are refused, and the shared
// limit row keeps its value.
TEST_P(FormConformance, LimitBoxesRefuseANegativeOrCrossingLimit)
{
    withForm(Check::LimitRefusal, [&](QWidget &w, TestForm *form) {
        if (form)
            firstDocument(*form);
        const QList<LimitBoxInfo> boxes = limitBoxes(form);
        for (const LimitBoxInfo &info : boxes) {
            QLineEdit *box = info.edit;
            if (!box->isEnabled() || box->isReadOnly() || !info.rule.number)
                continue;
            QStringList wrong;
            if (!info.rule.signedLimit)
                wrong << QStringLiteral("-1");
            // Past the other bound as it stands.
            bool partnerNumber = false;
            const QLineEdit *partner = partnerOf(boxes, info);
            const double other = partner ? partner->text().trimmed().toDouble(&partnerNumber) : 0;
            if (partnerNumber && info.rule.bound == documents::LimitRule::Bound::Lower)
                wrong << QString::number(other + 1);
            else if (partnerNumber && info.rule.bound == documents::LimitRule::Bound::Upper && other >= 1)
                wrong << QString::number(other - 1);
            for (const QString &typed : wrong) {
                const auto before = stored();
                program.prompter.messages.clear();
                test::typeInto(box, typed);
                EXPECT_EQ(test::changedTables(before, stored()), QStringList())
                    << box->objectName().toStdString() << " stored " << typed.toStdString();
                EXPECT_FALSE(program.prompter.messages.isEmpty())
                    << box->objectName().toStdString() << " took " << typed.toStdString() << " unsaid";
            }
        }
        if (form)
            refusedInCells(*form, gridCells(w, true), {QStringLiteral("-1")});
    });
}

// (i) On every page of its tab strips, no visible box, label or drawing lies over another,
// beyond the form's edge or its frame's, where the window would cut it off, or under the edge
// of a frame that does not hold it.
TEST_P(FormConformance, NoControlLiesOverAnother)
{
    withForm(Check::Overlap, [&](QWidget &w, TestForm *) {
        test::onEveryPage(w, [&] {
            const QList<test::Control> controls = test::visibleControls(w);
            QStringList cut;
            for (const test::Control &c : controls)
                if (c.rect != c.whole)
                    cut << c.name + QStringLiteral(" at %1,%2 %3x%4").arg(c.whole.x()).arg(c.whole.y()).arg(c.whole.width()).arg(c.whole.height());
            cut << test::cutBySiblingFrames(w);
            EXPECT_EQ(cut, QStringList()) << "controls cut off by the form's edge or their frame (form " << w.width() << "x"
                                          << w.height() << ")";
            QStringList overlaps;
            for (qsizetype i = 0; i < controls.size(); ++i)
                for (qsizetype j = i + 1; j < controls.size(); ++j) {
                    const QRect common = controls[i].rect & controls[j].rect;
                    if (common.width() > 2 && common.height() > 2)
                        overlaps << controls[i].name + QStringLiteral(" / ") + controls[j].name;
                }
            EXPECT_EQ(overlaps, QStringList()) << "controls over each other";
        });
    });
}

// The shared tables with document numbers that the form makes declare an order led by them,
// so that its index is made with the structure and not at a large table's first open. (This
// running copy's scratch tables in GRDBF and PDBF are its own and small.)
QStringList tablesWithoutDocumentOrder()
{
    store::Session &s = shell::session();
    QStringList out;
    for (const QString &name : s.databaseNames()) {
        store::Database *db = s.database(name);
        const QString path = QDir::fromNativeSeparators(db->filePath());
        if (path.contains(QStringLiteral("/GRDBF/"), Qt::CaseInsensitive) || path.contains(QStringLiteral("/PDBF/"), Qt::CaseInsensitive))
            continue;
        for (const QString &table : db->tableNames()) {
            const store::TableDef def = db->definition(table);
            if (def.field(u"docuno")
                && std::none_of(def.orders.cbegin(), def.orders.cend(), [](const store::Order &o) {
                       return !o.keys.isEmpty() && o.keys.first().contains(QStringLiteral("docuno"), Qt::CaseInsensitive);
                   }))
                out << name + u'.' + table;
        }
    }
    return out;
}

TEST_P(FormConformance, TheTablesItMakesDeclareTheDocumentOrder)
{
    check_ = Check::DocumentOrder;
    if (const auto it = differs().find({GetParam(), check_}); it != differs().end())
        GTEST_SKIP() << it->second;
    const bool started = program.run([&] {
        const QStringList before = tablesWithoutDocumentOrder();
        std::unique_ptr<QWidget> widget(shell::findForm(GetParam())->factory(nullptr));
        widget->show();
        QApplication::processEvents();
        QStringList made;
        for (const QString &table : tablesWithoutDocumentOrder())
            if (!before.contains(table))
                made << table;
        EXPECT_EQ(made, QStringList()) << "tables made without the document order";
        widget->close();
        QApplication::processEvents();
    });
    EXPECT_TRUE(started) << "the start-up did not reach the main window: " << join(program.prompter.messages).toStdString();
}

// (k) Every window or dialog a button of the form opens lies within the main window's work
// area over its form, takes input (no other modal window blocks it), and closes on 취소 or
// Escape with nothing stored.
TEST_P(FormConformance, WindowsItsButtonsOpenTakeInputOverItAndCloseWithNothingStored)
{
    withForm(Check::Windows, [&](QWidget &w, TestForm *form) {
        if (form) {
            firstDocument(*form);
            form->s_save();
        }
        const QRect area = program.workArea();
        const QPointer<QWidget> shown(&w);
        QStringList faults;
        sweeper.allow = true;
        for (const QPointer<QAbstractButton> button : test::windowButtons(w)) {
            if (!shown || !button || !button->isVisibleTo(&w) || !button->isEnabled())
                continue;
            const QString name = button->objectName().isEmpty() ? button->text().simplified() : button->objectName();
            const auto before = stored();
            const std::optional<test::OpenedWindow> opened = test::clickAndMeetWindow(button);
            if (!opened)
                continue;
            const QString what = name + QStringLiteral(" -> ") + opened->name;
            const QRect &f = opened->frame;
            if (!area.contains(f))
                faults << what + QStringLiteral(": lies at %1,%2 %3x%4, outside the work area").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
            else if (shown && !f.intersects(w.frameGeometry()))
                faults << what + QStringLiteral(": not over its form");
            if (opened->blocked)
                faults << what + QStringLiteral(": takes no input, another modal window blocks it");
            if (!opened->closed)
                faults << what + QStringLiteral(": does not close on ") + opened->closedBy;
            // The print dialog makes the type's print-settings row of the workstation at its
            // first opening, as it must; nothing else may change.
            QStringList changed = test::changedTables(before, stored());
            changed.removeIf([](const QString &t) {
                return t.startsWith(QLatin1String("ZNQC_TDBF.db/"))
                       && (t.startsWith(QLatin1String("ZNQC_TDBF.db/SEO:")) || t.contains(QLatin1String("name=SEO ")));
            });
            if (!changed.isEmpty())
                faults << what + QStringLiteral(": stored ") + changed.join(QStringLiteral("; "));
        }
        sweeper.allow = false;
        EXPECT_EQ(faults, QStringList());
    });
}

// Before main() builds the application: the screen the forms are measured on.
const bool fullHdScreen = [] {
    test::useFullHdScreen();
    return true;
}();

INSTANTIATE_TEST_SUITE_P(Registered, FormConformance, ::testing::ValuesIn(checkedForms()), caseName);
INSTANTIATE_TEST_SUITE_P(Registered, SharingForms, ::testing::ValuesIn(sharingForms()), caseName);

// --- (j) the print says what the screen says ------------------------------------------------

// Check (j) by its own value, beside the letters above.
constexpr Check kPrintAsScreen = static_cast<Check>(100);

// Forms whose print must differ from their screen under check (j), with the reason.
const std::map<QString, const char *> &printDiffers()
{
    static const std::map<QString, const char *> list = {
        {QStringLiteral("yum"), "the certificate prints one method, the one the tick box chose; the other method's page "
                                "keeps its own verdict on the screen"},
    };
    return list;
}

// Forms whose print still differs from their screen under check (j): open faults, each said,
// so that the suite stays green while they wait for their fix.
const std::map<QString, const char *> &printNotYet()
{
    static const std::map<QString, const char *> list = {
    };
    return list;
}

// The limit boxes of a form: on a limit row, or bound with a limit's rule.
QList<QLineEdit *> limitEntryBoxes(TestForm &form)
{
    QList<QLineEdit *> boxes;
    for (const TestForm::BoundBox &b : form.boundBoxes())
        if ((!b.binding->limitAlias.isEmpty() || b.binding->limitRule) && b.edit->isEnabled() && !b.edit->isReadOnly() &&
            b.binding->limitRule.value_or(documents::LimitRule{}).number)
            boxes << b.edit;
    return boxes;
}

// What the print of the document shown says against its screen: the verdict words, the
// limits the screen shows blank, and the numbers its result boxes show.
QStringList printAgainstScreen(QWidget &w, TestForm &form, const test::PrintedFields &print)
{
    QStringList faults;
    const QStringList shown = test::screenVerdictWords(w);
    const QStringList printed = test::printedVerdictWords(print.fields);
    if (shown != printed) {
        // Where each stands, to find the odd one.
        QStringList where;
        for (const test::PrintedField &f : print.fields)
            if (test::isVerdictOrNoLimit(f.text))
                where << f.expr + u'=' + f.text.simplified();
        faults << QStringLiteral("verdicts: screen [%1], print [%2]; screen at %3; printed from %4")
                      .arg(shown.join(u' '), printed.join(u' '), test::shownVerdicts(w).join(u' '), where.join(u' '));
    }
    for (const TestForm::BoundBox &b : form.boundBoxes()) {
        if (b.binding->field.isEmpty() || !b.edit->isVisibleTo(&w))
            continue;
        QStringList texts = test::printedTexts(print.fields, b.binding->field);
        // A limit column named as a field of the document: the name alone prints the
        // document's reading, only the limit table's own name (alias.column) its limit.
        if (!b.binding->limitAlias.isEmpty() && form.table().hasField(b.binding->field)) {
            texts.clear();
            for (const test::PrintedField &f : print.fields)
                if (f.expr.compare(b.binding->limitAlias + u'.' + b.binding->field, Qt::CaseInsensitive) == 0)
                    texts << f.text;
        }
        if (texts.isEmpty())
            continue;  // the layout does not print it
        const QString screen = b.edit->text().trimmed();
        const bool limit = !b.binding->limitAlias.isEmpty() || b.binding->limitRule;
        if (limit && screen.isEmpty()) {
            for (const QString &t : texts)
                if (test::readsAsNumber(t))
                    faults << QStringLiteral("%1: blank on screen, printed \"%2\"").arg(b.edit->objectName(), t);
        } else if ((b.binding->kind == BoxKind::Result || b.binding->kind == BoxKind::BackCalc) &&
                   test::readsAsNumber(screen)) {
            if (std::none_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return test::sameShownNumber(screen, t); }))
                faults << QStringLiteral("%1: screen \"%2\", printed \"%3\"").arg(b.edit->objectName(), screen, texts.join(u'|'));
        }
    }
    return faults;
}

// (j) The quick print of a document says what its screen says: with the readings typed and
// every limit left blank, then with limits typed, it carries exactly the verdict words the
// screen shows, prints no number for a limit the screen shows blank, and prints every number
// a result box shows where the layout prints that field.
TEST_P(FormConformance, ThePrintSaysWhatTheScreenSays)
{
    if (const auto it = printDiffers().find(GetParam()); it != printDiffers().end())
        GTEST_SKIP() << it->second;
    if (const auto it = printNotYet().find(GetParam()); it != printNotYet().end())
        GTEST_SKIP() << it->second;
    withForm(kPrintAsScreen, [&](QWidget &w, TestForm *form) {
        if (!form || !form->findChild<QPushButton *>(QStringLiteral("Qprint")))
            return;
        firstDocument(*form);
        typeReadings(*form);
        for (const bool typed : {false, true}) {
            for (QLineEdit *box : limitEntryBoxes(*form))
                test::typeInto(box, typed ? QStringLiteral("10") : QString());
            form->s_save();
            test::PrintedFields print(QDir(program.prog()).filePath(typed ? QStringLiteral("typed.pdf") : QStringLiteral("blank.pdf")));
            printing::installPrinting();
            form->findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
            QApplication::processEvents();
            ASSERT_EQ(print.runs, 1) << join(print.messages).toStdString();
            ASSERT_TRUE(print.written);
            EXPECT_EQ(printAgainstScreen(w, *form, print), QStringList())
                << (typed ? "with limits typed" : "with every limit blank") << "\n" << test::pdfText(print.path).toStdString();
        }
    });
}

// --- (o) a document saved and opened again; results that follow a typed reading at once ----

// The checks of this section by their own values, beside the letters above.
constexpr Check kReopened = static_cast<Check>(101);
constexpr Check kAtOnce = static_cast<Check>(102);

// Forms that still show or print otherwise after a reopening: open faults, each said, so that
// the suite stays green while they wait for their fix.
const std::map<QString, const char *> &reopenNotYet()
{
    static const std::map<QString, const char *> list = {};
    return list;
}

// Forms whose screen still lags behind a typed reading: open faults, each said.
const std::map<QString, const char *> &atOnceNotYet()
{
    static const std::map<QString, const char *> list = {};
    return list;
}

// The path of a widget by the names of the widgets that hold it, up to `root`.
QString placeOf(const QWidget *widget, const QWidget *root)
{
    QStringList names;
    for (const QWidget *p = widget; p && p != root; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            names.prepend(p->objectName());
    return names.join(u'/');
}

// What the form shows of its document: every named box, list and tick, the named labels not
// hidden, every cell of its grids and the drawing of its charts, on every page of its tab
// strips; a line each.
QStringList shownState(QWidget &w)
{
    QStringList out;
    for (QLineEdit *e : w.findChildren<QLineEdit *>())
        if (!e->objectName().isEmpty())
            out << QStringLiteral("box %1: %2").arg(placeOf(e, &w), e->text());
    for (QComboBox *c : w.findChildren<QComboBox *>())
        if (!c->objectName().isEmpty() && !c->isEditable())
            out << QStringLiteral("list %1: %2").arg(placeOf(c, &w), c->currentText());
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
        if (b->isCheckable() && !b->objectName().isEmpty())
            out << QStringLiteral("tick %1: %2").arg(placeOf(b, &w)).arg(b->isChecked());
    for (QLabel *l : w.findChildren<QLabel *>())
        if (!l->objectName().isEmpty() && !l->isHidden() && !l->text().isEmpty())
            out << QStringLiteral("label %1: %2").arg(placeOf(l, &w), l->text());
    for (QAbstractItemView *view : w.findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        if (!model || qobject_cast<QComboBox *>(view->parentWidget()) || !view->window() || view->window() != &w)
            continue;
        for (int r = 0; r < std::min(model->rowCount(), 100); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                row << model->index(r, c).data(Qt::DisplayRole).toString();
            out << QStringLiteral("grid %1 row %2: %3").arg(placeOf(view, &w)).arg(r + 1).arg(row.join(u'|'));
        }
    }
    // Charts drawn by the form's own widgets and by chart views: the picture they draw.
    for (QWidget *chart : w.findChildren<QWidget *>()) {
        const QString kind = QString::fromLatin1(chart->metaObject()->className());
        if (!kind.contains(QLatin1String("Curve")) && !kind.contains(QLatin1String("ChartView")))
            continue;
        const QImage picture = chart->grab().toImage();
        const QByteArray bytes(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
        out << QStringLiteral("chart %1 (%2): %3")
                   .arg(placeOf(chart, &w), kind, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
    }
    return out;
}

// The lines of `before` that `after` does not show, with what shows there instead.
QStringList changedLines(const QStringList &before, const QStringList &after)
{
    QStringList out;
    for (const QString &line : before)
        if (!after.contains(line)) {
            const QString key = line.section(QStringLiteral(": "), 0, 0);
            QString now = QStringLiteral("(gone)");
            for (const QString &other : after)
                if (other.section(QStringLiteral(": "), 0, 0) == key)
                    now = other;
            out << line + QStringLiteral("  ->  ") + now;
        }
    return out;
}

// The print of the document shown, field by field, as the user gets it: the quick print, else
// "출력" and the preview of the window it opens (미리보기, 모두보기), each clicked as the window
// system delivers a click. `printed` says whether a print was asked for.
QStringList printedByTheUser(TestForm &form, const QString &file, bool *asked, QStringList *faults)
{
    test::PrintedFields print(file);
    printing::installPrinting();
    *asked = false;
    if (auto *quick = form.findChild<QPushButton *>(QStringLiteral("Qprint")); quick && quick->isVisible()) {
        *asked = true;
        quick->click();
        QApplication::processEvents();
    } else if (auto *out = form.findChild<QPushButton *>(QStringLiteral("출력")); out && out->isVisible() && out->isEnabled()) {
        QList<QPointer<QWidget>> shownBefore;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible())
                shownBefore << t;
        const auto newWindows = [&] {
            QList<QPointer<QWidget>> found;
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->isVisible() && t != &form && !shownBefore.contains(t) && !qobject_cast<QMenu *>(t)
                    && t->windowType() != Qt::ToolTip && t->windowType() != Qt::Popup)
                    found << t;
            return found;
        };
        bool busy = false;
        const auto preview = [&] {
            if (busy || *asked)
                return;
            busy = true;
            QPointer<QAbstractButton> button;
            for (const QPointer<QWidget> &window : newWindows())
                for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
                    const QString caption = b->text().simplified().remove(u' ').remove(u'&');
                    if (!button && b->isVisible() && b->isEnabled()
                        && (caption == QStringLiteral("미리보기") || caption == QStringLiteral("모두보기")))
                        button = b;
                }
            if (button) {
                *asked = true;
                test::clickAsTheUser(button);  // the print runs here; the window may go with it
                QApplication::processEvents();
            }
            for (const QPointer<QWidget> &window : newWindows()) {
                if (auto *d = qobject_cast<QDialog *>(window.data()))
                    d->reject();
                else if (window)
                    window->close();
            }
            busy = false;
        };
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, preview);
        watch.start();
        test::clickAsTheUser(out);
        QApplication::processEvents();
        watch.stop();
        preview();
        QApplication::processEvents();
    }
    if (*asked && print.runs == 0)
        *faults << QStringLiteral("the print asked for did not come: ") + print.messages.join(u' ');
    QStringList out;
    for (const test::PrintedField &f : print.fields)
        out << f.expr + u'=' + f.text.simplified();
    return out;
}

// (o) A document with readings typed (in its boxes and in the first row of its grids) is saved,
// the form closed and opened again as the program opens it: every box, list, tick, label, grid
// cell and chart, and its print, show what they showed before the close.
TEST_P(FormConformance, ASavedDocumentOpenedAgainShowsAndPrintsWhatItShowed)
{
    check_ = kReopened;
    if (const auto it = reopenNotYet().find(GetParam()); it != reopenNotYet().end())
        GTEST_SKIP() << it->second;
    const bool started = program.run([&] {
        const auto shownAndPrinted = [&](const QString &file, QStringList *shown, QStringList *printed, QStringList *faults) {
            QPointer<QWidget> group;
            QPointer<QWidget> w = openedAsTheProgramOpensIt(GetParam(), &group);
            ASSERT_TRUE(w) << "the form does not open";
            sweeper.kept = {w, group};
            w->activateWindow();
            QApplication::processEvents();
            auto *form = dynamic_cast<TestForm *>(w.data());
            if (form && !form->table().onRow()) {
                firstDocument(*form);
                typeReadings(*form);
                for (const test::GridCell &cell : gridCells(*w, false))
                    if (cell.column != QStringLiteral("서류번호"))  // a reading, not a number of the list
                        test::typeIntoCell(cell, QStringLiteral("1"));
                form->s_save();
            }
            if (form && w) {
                *shown = shownState(*w);
                bool asked = false;
                sweeper.allow = true;  // the print's own windows are met by the print step
                *printed = printedByTheUser(*form, file, &asked, faults);
                sweeper.allow = false;
                // The print's own recompute shows the document again: what it shows then counts.
                if (w)
                    *shown = shownState(*w);
            }
            if (w)
                w->close();
            if (group)
                group->close();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        QStringList shownBefore, printedBefore, shownAfter, printedAfter, faults;
        shownAndPrinted(QDir(program.prog()).filePath(QStringLiteral("before.pdf")), &shownBefore, &printedBefore, &faults);
        if (shownBefore.isEmpty())
            return;  // no test form
        shownAndPrinted(QDir(program.prog()).filePath(QStringLiteral("after.pdf")), &shownAfter, &printedAfter, &faults);
        EXPECT_EQ(faults, QStringList());
        EXPECT_EQ(changedLines(shownBefore, shownAfter), QStringList()) << "shown otherwise after the reopening";
        EXPECT_EQ(changedLines(printedBefore, printedAfter), QStringList()) << "printed otherwise after the reopening";
    });
    EXPECT_TRUE(started) << "the start-up did not reach the main window: " << join(program.prompter.messages).toStdString();
    EXPECT_TRUE(sweeper.swept.isEmpty()) << "dialogs came up: " << join(sweeper.swept).toStdString();
}

// The boxes that show a result of the document (bound result boxes and the read-only boxes of
// its pages), by place, with their texts.
QMap<QString, QString> shownResults(QWidget &w, TestForm &form)
{
    QMap<QString, QString> out;
    // Result boxes, and the boxes the form fills itself (bound to no field).
    for (const TestForm::BoundBox &b : form.boundBoxes())
        if (b.binding->kind == BoxKind::Result || b.binding->kind == BoxKind::BackCalc || b.binding->field.isEmpty())
            out.insert(placeOf(b.edit, &w), b.edit->text().trimmed());
    for (QLineEdit *e : w.findChildren<QLineEdit *>())
        if (e->isReadOnly() && !e->objectName().isEmpty() && e->window() == &w)
            out.insert(placeOf(e, &w), e->text().trimmed());
    return out;
}

// Readings a form shows otherwise than its recompute would: the print recomputes first, so a
// lag shows as a print that differs from the screen.
QStringList lagging(const QMap<QString, QString> &shown, const QMap<QString, QString> &recomputed)
{
    QStringList out;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        if (recomputed.value(it.key()) != it.value())
            out << QStringLiteral("%1 shows \"%2\", the print's recompute \"%3\"").arg(it.key(), it.value(), recomputed.value(it.key()));
    return out;
}

// A reading typed and left recomputes what depends on it at once: after each reading typed
// (with Tab, as a user leaves a box), the results the screen shows are those the print carries,
// with no print in between; the print of the document, taken then, carries every number its
// result boxes showed before it.
TEST_P(FormConformance, AReadingTypedAndLeftShowsAtOnceWhatThePrintCarries)
{
    if (const auto it = atOnceNotYet().find(GetParam()); it != atOnceNotYet().end())
        GTEST_SKIP() << it->second;
    withForm(kAtOnce, [&](QWidget &w, TestForm *form) {
        if (!form)
            return;
        firstDocument(*form);
        QList<QLineEdit *> readingBoxes;
        for (const TestForm::BoundBox &b : form->boundBoxes())
            if (test::isReadingBox(*form, *b.binding) && b.edit->isEnabled() && !b.edit->isReadOnly())
                readingBoxes << b.edit;
        for (QLineEdit *e : test::pageReadingBoxes(*form))
            if (!readingBoxes.contains(e))
                readingBoxes << e;
        QStringList faults;
        for (const QPointer<QLineEdit> box : readingBoxes) {
            if (!box || !box->isEnabled())
                continue;
            // The page that holds the box is shown, as the user goes to it.
            for (QWidget *p = box; p && p != &w; p = p->parentWidget())
                if (auto *pages = qobject_cast<QStackedWidget *>(p->parentWidget()))
                    pages->setCurrentWidget(p);
            QApplication::processEvents();
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("1"));  // fits every reading's picture
            QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            // The box typed into keeps what the user typed, whatever it is.
            QMap<QString, QString> shown = shownResults(w, *form);
            shown.remove(placeOf(box, &w));
            form->화면계산표시();
            const QStringList lag = lagging(shown, shownResults(w, *form));
            if (!lag.isEmpty())
                faults << QStringLiteral("after %1 was typed: ").arg(placeOf(box, &w)) + lag.join(QStringLiteral("; "));
        }
        EXPECT_EQ(faults, QStringList());
        if (!form->findChild<QPushButton *>(QStringLiteral("Qprint")))
            return;
        form->s_save();
        QMap<QString, QString> shown;
        for (const TestForm::BoundBox &b : form->boundBoxes())
            if ((b.binding->kind == BoxKind::Result || b.binding->kind == BoxKind::BackCalc) && !b.binding->field.isEmpty()
                && test::readsAsNumber(b.edit->text().trimmed()))
                shown.insert(b.binding->field, b.edit->text().trimmed());
        test::PrintedFields print(QDir(program.prog()).filePath(QStringLiteral("atonce.pdf")));
        printing::installPrinting();
        form->findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        QApplication::processEvents();
        QStringList printedOtherwise;
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            const QStringList texts = test::printedTexts(print.fields, it.key());
            if (!texts.isEmpty()
                && std::none_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return test::sameShownNumber(it.value(), t); }))
                printedOtherwise << QStringLiteral("%1: screen \"%2\", printed \"%3\"").arg(it.key(), it.value(), texts.join(u'|'));
        }
        EXPECT_EQ(printedOtherwise, QStringList()) << "the screen showed otherwise than the print carries";
    });
}

// --- (n) every box holds what the user typed ------------------------------------------------

// Check (n) by its own value, beside the letters above.
constexpr Check kTypedAsWritten = static_cast<Check>(103);

// Forms whose boxes must differ from check (n), with the reason.
const std::map<QString, const char *> &typedDiffers()
{
    static const std::map<QString, const char *> list = {};
    return list;
}

// Boxes that still drop what they took under check (n): open faults of their forms, each said,
// so that the check runs over the rest of the form while they wait for their fix. By form, the
// boxes' object names (a pattern) and what the user meets.
struct TypedNotYet {
    const char *boxes;
    const char *reason;
};
const std::map<QString, TypedNotYet> &typedNotYet()
{
    static const std::map<QString, TypedNotYet> list = {
    };
    return list;
}

// The digits a number entry holds before and after the point.
struct Picture {
    int intDigits = 1;
    int decimals = 0;
};

std::optional<Picture> pictureOf(const QString &picture)
{
    const QString digits = QString(picture).remove(u',');
    static const QRegularExpression number(QStringLiteral("^[9X]*(\\.[9X]*)?$"));
    if (digits.isEmpty() || !number.match(digits).hasMatch())
        return std::nullopt;
    const qsizetype point = digits.indexOf(u'.');
    return Picture{std::max(1, int(point < 0 ? digits.size() : point)), int(point < 0 ? 0 : digits.size() - point - 1)};
}

std::optional<Picture> pictureOf(const store::FieldDef &def)
{
    if (def.type != store::FieldType::Numeric && def.type != store::FieldType::Integer)
        return std::nullopt;
    return Picture{std::max(1, def.width - (def.decimals > 0 ? def.decimals + 1 : 0)), def.decimals};
}

// The row a box writes into and the picture of what its field holds: a limit box's limit
// row (its column's entry format, else the number column's width), else the document's row
// (the box's number picture, else its field's width and decimals).
struct Target {
    store::Cursor *row = nullptr;
    QString field;
    std::optional<Picture> picture;
};

Target targetOf(TestForm &form, const documents::BoxBinding &b)
{
    Target t;
    t.field = b.field;
    if (b.field.isEmpty())
        return t;
    if (!b.limitAlias.isEmpty()) {
        t.row = form.session().find(b.limitAlias);
        if (!t.row || !t.row->hasField(b.field))
            return {};
        if (const documents::LimitTable *table = documents::limitTableByAlias(b.limitAlias))
            if (const documents::LimitField *f = table->field(b.field)) {
                if (f->rule.number)
                    t.picture = pictureOf(f->format);
                return t;
            }
        t.picture = pictureOf(*t.row->definition().field(b.field));
        return t;
    }
    store::Cursor &c = form.table();
    if (!c.hasField(b.field))
        return {};
    t.row = &c;
    const store::FieldDef &def = *c.definition().field(b.field);
    t.picture = pictureOf(def);
    if (t.picture && !b.mask.isEmpty())
        if (const std::optional<Picture> mask = pictureOf(b.mask))
            t.picture = Picture{std::min(mask->intDigits, t.picture->intDigits), std::min(mask->decimals, t.picture->decimals)};
    if (t.picture && b.decimals >= 0)
        t.picture->decimals = std::min(t.picture->decimals, b.decimals);  // no more than it shows
    return t;
}

// What is typed into a number entry of `p`: numbers it holds (its full precision and its full
// width, as they are written) and, refused, one digit and one decimal too many.
struct TypedNumber {
    QString text;
    bool holds;
};

QList<TypedNumber> numbersFor(const Picture &p)
{
    const int i = p.intDigits, d = p.decimals;
    QList<TypedNumber> out;
    if (d > 0) {
        out << TypedNumber{QStringLiteral("2.") + QString(d - 1, u'6') + u'5', true};  // 2.5, 2.65, 2.665
        out << TypedNumber{QStringLiteral("0.") + QString(d - 1, u'0') + u'2', true};  // 0.2, 0.02
        out << TypedNumber{QStringLiteral(".5"), true};
    }
    const QString wide = i >= 3 ? QStringLiteral("11") + QString(i - 2, u'0') : i == 2 ? QStringLiteral("47") : QStringLiteral("4");
    out << TypedNumber{d > 0 ? wide + QStringLiteral(".5") : wide, true};  // 110, 1100.5, 47.5
    out << TypedNumber{QStringLiteral("1") + QString(i, u'0'), false};     // a digit too many
    out << TypedNumber{QStringLiteral("2.") + QString(d, u'6') + u'5', false};  // a decimal too many
    return out;
}

// A field that holds a clock time: a text of five characters or more named as one.
bool isTimeField(TestForm &form, const documents::BoxBinding &b)
{
    if (b.time)
        return true;
    if (!b.limitAlias.isEmpty() || b.field.isEmpty() || !form.table().hasField(b.field))
        return false;
    const store::FieldDef &def = *form.table().definition().field(b.field);
    static const QRegularExpression named(QStringLiteral("^[a-z]{0,3}(time|ti)\\d*$"), QRegularExpression::CaseInsensitiveOption);
    return def.type == store::FieldType::Character && def.width >= 5 && named.match(b.field).hasMatch();
}

// Whether a message refuses a number for its form (letters, digits, decimals): the reasons a
// number its field holds never gets.
bool refusesTheNumbersForm(const QString &message)
{
    return message.contains(QStringLiteral("숫자만")) || message.contains(QStringLiteral("자리수")) ||
           message.contains(QStringLiteral("소수")) || message.contains(QStringLiteral("꼴로"));
}

class TypedAsWritten {
public:
    TypedAsWritten(test::SuitePrompter &prompter, const QString &form) : prompter_(prompter)
    {
        if (const auto it = typedNotYet().find(form); it != typedNotYet().end())
            notYet_ = QRegularExpression(QString::fromUtf8(it->second.boxes));
    }

    // Every box of `form` the user types into.
    void boxesOf(TestForm &form)
    {
        for (const TestForm::BoundBox &b : form.boundBoxes()) {
            const documents::BoxBinding &binding = *b.binding;
            // Each box once, on the page that shows it.
            if (!b.edit->isEnabled() || b.edit->isReadOnly() || !b.edit->isVisibleTo(&form) || done_.contains(b.edit) ||
                (binding.kind != BoxKind::Input && binding.kind != BoxKind::Plain) ||
                (notYet_.isValid() && !notYet_.pattern().isEmpty() && notYet_.match(b.edit->objectName()).hasMatch()))
                continue;
            done_.insert(b.edit);
            const Target target = targetOf(form, binding);
            if (!target.row || !target.row->onRow())
                continue;
            const QString name = form.spec().name + u' ' + b.edit->objectName();
            // A number as its shortest decimal text ("0.000002", never "2e-06").
            const auto read = [&]() -> QString {
                if (!target.row->onRow())
                    return {};
                const store::FieldType type = target.row->definition().field(target.field)->type;
                if (type == store::FieldType::Numeric || type == store::FieldType::Integer)
                    return text::plainNumber(target.row->number(target.field));
                return target.row->text(target.field).trimmed();
            };
            const auto typeAndRead = [&](const QString &text) {
                prompter_.messages.clear();
                test::typeInto(b.edit, text);
                form.s_save();
                return read();
            };
            if (isTimeField(form, binding)) {
                for (const char *bad : {"0900", "25:99", "ab"}) {
                    const QString before = read();
                    const QString after = typeAndRead(QString::fromLatin1(bad));
                    if (prompter_.messages.isEmpty() || after != before)
                        faults << QStringLiteral("%1: time \"%2\" stored \"%3\"%4").arg(name, QString::fromLatin1(bad), after,
                                                                                       prompter_.messages.isEmpty() ? QStringLiteral(" without a word") : QString());
                }
                continue;
            }
            if (!target.picture)
                continue;
            const bool limit = !binding.limitAlias.isEmpty();
            const store::FieldDef &def = *target.row->definition().field(target.field);
            const bool numberField = def.type == store::FieldType::Numeric || def.type == store::FieldType::Integer;
            // The box shows what its row holds: a limit's text whole, a number at its places.
            if (limit && !numberField && !sameNumber(b.edit->text(), target.row->text(target.field)))
                faults << QStringLiteral("%1: shows \"%2\" for the stored \"%3\"").arg(name, b.edit->text(), target.row->text(target.field).trimmed());
            if (const QString last = numbers(name, b.edit, *target.picture, typeAndRead, read); !last.isEmpty())
                taken_.append({b.edit, target.row, target.field, last, name});
        }
    }

    // The document read again from the store and shown anew: every box shows, and its row
    // holds, the last number it took.
    void afterReading(TestForm &form)
    {
        form.s_save();
        for (const Taken &t : std::as_const(taken_))
            if (t.row != &form.table())
                t.row->refresh();
        form.table().refresh();
        form.refreshForm();
        for (const Taken &t : std::as_const(taken_)) {
            if (!t.row->onRow())
                continue;
            const store::FieldType type = t.row->definition().field(t.field)->type;
            const QString stored = type == store::FieldType::Numeric || type == store::FieldType::Integer
                                       ? text::plainNumber(t.row->number(t.field))
                                       : t.row->text(t.field).trimmed();
            if (!sameNumber(stored, t.typed) || !sameNumber(t.box->text(), t.typed))
                faults << QStringLiteral("%1: \"%2\" read again as \"%3\", shown \"%4\"").arg(t.name, t.typed, stored, t.box->text());
        }
    }

    // Every box of a limit editor over its caller's alias.
    void boxesOf(documents::LimitEditor &editor, store::Session &session)
    {
        store::Cursor *row = session.find(editor.limitTable().alias);
        if (!row || !row->onRow())
            return;
        for (const documents::LimitField &f : editor.limitTable().editorFields()) {
            QLineEdit *box = editor.limitBox(f.name);
            if (!box || !box->isEnabled() || !f.rule.number)
                continue;
            const QString name = editor.objectName() + u' ' + f.name;
            const QString stored = row->text(f.name).trimmed();
            if (!sameNumber(box->text(), stored))
                faults << QStringLiteral("%1: shows \"%2\" for the stored \"%3\"").arg(name, box->text(), stored);
            const std::optional<Picture> picture = pictureOf(f.format);
            if (!picture)
                continue;
            numbers(name, box, *picture,
                    [&](const QString &text) {
                        prompter_.messages.clear();
                        test::typeInto(box, text);
                        return row->text(f.name).trimmed();
                    },
                    [&] { return row->text(f.name).trimmed(); });
        }
    }

    // The editable number cells of the grids of `window` (the first row of each): a number
    // the cell takes, of its full precision and width, shows as typed, also after the grid
    // read its rows again.
    void cellsOf(QWidget &window)
    {
        for (const test::GridCell &cell : test::editableGridCells(window)) {
            const auto *model = qobject_cast<const documents::EditableGridModel *>(cell.index.model());
            if (!cell.number || !model || !cell.index.isValid())
                continue;
            // The cell's picture as the grid takes numbers: the widest whole part and the most
            // decimals it lets in.
            Picture picture{0, 0};
            for (int k = 1; k <= 12 && model->entryProblem(cell.index, QStringLiteral("1") + QString(k - 1, u'0')).isEmpty(); ++k)
                picture.intDigits = k;
            for (int k = 1; k <= 6 && model->entryProblem(cell.index, QStringLiteral("0.") + QString(k - 1, u'0') + u'1').isEmpty(); ++k)
                picture.decimals = k;
            if (picture.intDigits == 0)
                continue;
            const QString name = window.objectName() + QStringLiteral(" cell ") + cell.name;
            QString last;
            // Its full precision and its full width: a grid's cells are many, each typing a
            // recompute.
            for (const TypedNumber &n : numbersFor(picture)) {
                if (!n.holds || n.text.startsWith(u'0') || n.text.startsWith(u'.'))
                    continue;
                prompter_.messages.clear();
                if (!test::typeIntoCell(cell, n.text))
                    break;
                const QString shown = cell.index.data().toString();
                if (!prompter_.messages.isEmpty()) {
                    if (refusesTheNumbersForm(prompter_.messages.join(u'\n')))
                        faults << QStringLiteral("%1: \"%2\" refused: %3").arg(name, n.text, prompter_.messages.join(u'\n'));
                } else if (!sameNumber(shown, n.text)) {
                    faults << QStringLiteral("%1: \"%2\" shown as \"%3\"").arg(name, n.text, shown);
                } else {
                    last = n.text;
                }
            }
            if (!last.isEmpty())
                cells_.append({cell, last, name});
        }
    }

    // After the document was read again: every cell shows the last number it took.
    void cellsAfterReading()
    {
        for (const TakenCell &t : std::as_const(cells_))
            if (t.cell.index.isValid() && !sameNumber(t.cell.index.data().toString(), t.typed))
                faults << QStringLiteral("%1: \"%2\" read again as \"%3\"").arg(t.name, t.typed, t.cell.index.data().toString());
    }

    QStringList faults;

private:
    struct TakenCell {
        test::GridCell cell;
        QString typed, name;
    };
    QList<TakenCell> cells_;

    static bool sameNumber(const QString &shown, const QString &stored)
    {
        double a = 0, b = 0;
        if (!test::readsAsNumber(shown, &a) || !test::readsAsNumber(stored, &b))
            return shown.trimmed() == stored.trimmed() || (shown.trimmed().isEmpty() && test::readsAsNumber(stored, &b) && b == 0);
        return std::fabs(a - b) < 1e-9;
    }

    // The numbers of `picture` typed into `box`: one it holds is stored as typed and shown so
    // (or refused for a reason of the form's own, never its digits), one it cannot hold is
    // refused with the reason that holds and nothing is stored.
    // Returns the last number taken ("" when none was).
    QString numbers(const QString &name, QLineEdit *box, const Picture &picture,
                    const std::function<QString(const QString &)> &typeAndRead, const std::function<QString()> &read)
    {
        QString accepted;
        for (const TypedNumber &n : numbersFor(picture)) {
            const QString before = read();
            const QString after = typeAndRead(n.text);
            const QString said = prompter_.messages.join(u'\n');
            const QString what = QStringLiteral("%1 (%2.%3): \"%4\"").arg(name).arg(QString(picture.intDigits, u'9')).arg(QString(picture.decimals, u'9')).arg(n.text);
            if (n.holds && sameNumber(after, n.text)) {
                // Taken (a notice of the form's own may come with it): shown as typed.
                if (!sameNumber(box->text(), n.text))
                    faults << what + QStringLiteral(" shown as \"%1\"").arg(box->text());
                else
                    accepted = n.text;
            } else if (n.holds) {
                if (after != before)
                    faults << what + QStringLiteral(" stored as \"%1\"").arg(after) + (said.isEmpty() ? QString() : QStringLiteral(": ") + said);
                else if (said.isEmpty())
                    faults << what + QStringLiteral(" dropped without a word, the row keeps \"%1\"").arg(after);
                else if (refusesTheNumbersForm(said))
                    faults << what + QStringLiteral(" refused: ") + said;
            } else if (said.isEmpty()) {
                faults << what + QStringLiteral(" taken without a word, stored \"%1\"").arg(after);
            } else {
                if (after != before)
                    faults << what + QStringLiteral(" refused, yet stored \"%1\"").arg(after);
                // A whole part that fits refuses the decimals, not the digits.
                if (n.text.startsWith(QStringLiteral("2.")) && said.contains(QStringLiteral("자리수")))
                    faults << what + QStringLiteral(" refused for a reason that does not hold: ") + said;
            }
        }
        return accepted;
    }

    struct Taken {
        QLineEdit *box;
        store::Cursor *row;
        QString field, typed, name;
    };
    test::SuitePrompter &prompter_;
    QSet<const QWidget *> done_;
    QList<Taken> taken_;
    QRegularExpression notYet_;
};

// (n) Every box and grid cell, and every box and cell of the limit editor its "기준치" button
// opens, takes a number its field holds as the user writes it ("2.65", "0.02", ".5", "110" in three digits) and stores and
// shows exactly that; one digit or one decimal too many is refused with the reason that holds
// and nothing is stored; an editor's box shows its stored limit whole. A box whose field
// holds a clock time refuses "0900", "25:99" and "ab".
TEST_P(FormConformance, EveryBoxHoldsWhatTheUserTyped)
{
    if (const auto it = typedDiffers().find(GetParam()); it != typedDiffers().end())
        GTEST_SKIP() << it->second;
    withForm(kTypedAsWritten, [&](QWidget &w, TestForm *form) {
        if (!form)
            return;
        firstDocument(*form);
        typeReadings(*form);
        form->s_save();
        TypedAsWritten typed(program.prompter, GetParam());
        test::onEveryPage(w, [&] { typed.boxesOf(*form); });
        typed.cellsOf(w);
        typed.afterReading(*form);
        typed.cellsAfterReading();
        if (auto *button = form->findChild<QPushButton *>(QStringLiteral("기준치")); button && button->isEnabled()) {
            const QList<QWidget *> before = QApplication::topLevelWidgets();
            sweeper.allow = true;
            button->click();
            QApplication::processEvents();
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (before.contains(top) || !top->isVisible())
                    continue;
                if (auto *editor = qobject_cast<documents::LimitEditor *>(top))
                    typed.boxesOf(*editor, form->session());
                else if (auto *own = qobject_cast<TestForm *>(top))
                    typed.boxesOf(*own);
                typed.cellsOf(*top);
                top->close();
            }
            sweeper.allow = false;
            QApplication::processEvents();
        }
        EXPECT_EQ(typed.faults, QStringList());
    });
}


// --- (l) a blank limit shows, prints and judges nothing; no result for a run not made -------
// --- and (j) with a specification chosen, its criterion texts as on the screen ------------

// Check (l) and (j)'s specification run by their own values.
constexpr Check kBlankLimits = static_cast<Check>(104);
constexpr Check kSpecificationPrint = static_cast<Check>(105);

// Forms that must differ from check (l), with the reason.
const std::map<QString, const char *> &blankLimitsDiffer()
{
    static const std::map<QString, const char *> list = {};
    return list;
}

// Forms whose items are judged against a limit that no box and no limit table holds, the
// standard's own: check (l) does not ask them to leave those items unjudged.
const std::map<QString, const char *> &fixedLimits()
{
    static const std::map<QString, const char *> list = {
        {QStringLiteral("suktan"), "coal and lignite are judged against the standard's 0.5 %, printed as a fixed text"},
        {QStringLiteral("mtruck"), "the slump difference is judged against the standard's 30 mm, shown as the fixed text "
                                   "\"30 이하\""},
        {QStringLiteral("reconju"), "each trial is judged against its standard mass, the load volume times the unit mass, "
                                    "both typed readings"},
    };
    return list;
}

// Limit boxes that a form fills, when left blank, with the standard's own window, shown in
// the box so that the screen and the print say what judged: check (l) does not ask them to
// show blank.
const std::map<QString, QStringList> &standardWindows()
{
    static const std::map<QString, QStringList> list = {
        {QStringLiteral("strep"), {QStringLiteral("gi_sl1"), QStringLiteral("gi_a"), QStringLiteral("gi_a1"), QStringLiteral("gi_y")}},
    };
    return list;
}

// Forms that still fail check (l) or (j)'s specification run: open faults, each said, so that
// the suite stays green while they wait for their fix.
const std::map<QString, const char *> &blankLimitsNotYet()
{
    static const std::map<QString, const char *> list = {
    };
    return list;
}
const std::map<QString, const char *> &specificationPrintNotYet()
{
    static const std::map<QString, const char *> list = {
    };
    return list;
}

// What a form shows, place by place: every visible label and box and the cells of every
// visible grid, on every page of its tab strips.
struct ShownPlace {
    QString name;
    QString text;
};
using Shown = std::map<QString, ShownPlace>;

Shown shownTexts(QWidget &w)
{
    Shown out;
    const auto key = [](const QObject *o, int row = -1, int column = -1) {
        return QStringLiteral("%1:%2:%3").arg(quintptr(o)).arg(row).arg(column);
    };
    const auto named = [&w](const QWidget *o) {
        QString name = o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
        for (const QWidget *at = o->parentWidget(); at && at != &w; at = at->parentWidget())
            if (!at->objectName().isEmpty() && !at->objectName().startsWith(QLatin1String("qt_")))
                return at->objectName() + u'/' + name;
        return name;
    };
    test::onEveryPage(w, [&] {
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->isVisibleTo(&w) && !l->text().isEmpty())
                out[key(l)] = {named(l), l->text()};
        for (QLineEdit *e : w.findChildren<QLineEdit *>())
            if (e->isVisibleTo(&w))
                out[key(e)] = {named(e), e->text()};
        for (QAbstractItemView *v : w.findChildren<QAbstractItemView *>()) {
            QAbstractItemModel *m = v->model();
            if (!m || !v->isVisibleTo(&w))
                continue;
            for (int r = 0; r < std::min(m->rowCount(), 40); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QString text = m->index(r, c).data().toString();
                    const QString heading = m->headerData(c, Qt::Horizontal).toString().simplified();
                    out[key(v, r, c)] = {QStringLiteral("%1[%2, %3]").arg(named(v)).arg(r + 1).arg(heading.isEmpty() ? QString::number(c + 1) : heading), text};
                }
        }
    });
    return out;
}

// What a print carries, field by field: the layout's expression and its occurrence.
using Printed = std::map<QString, test::PrintedField>;
Printed printedPlaces(const QList<test::PrintedField> &fields)
{
    Printed out;
    QMap<QString, int> seen;
    for (const test::PrintedField &f : fields)
        out[QStringLiteral("%1#%2").arg(f.expr).arg(seen[f.expr]++)] = f;
    return out;
}

bool hasDigit(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// The places whose text differs between `at` and any of `others` but that show a digit in
// `at`: what depends on what `at` lacks (a limit, a reading) and still shows a number.
template <class Map, class Text>
QStringList digitsWhereOthersDiffer(const Map &at, const QList<const Map *> &others, const Text &text,
                                    const std::function<bool(const QString &)> &skip = {})
{
    QStringList faults;
    for (const auto &[place, value] : at) {
        if (!hasDigit(text(value)) || (skip && skip(place)))
            continue;
        for (const Map *other : others) {
            const auto it = other->find(place);
            if (it == other->end() || text(it->second) != text(value)) {
                faults << QStringLiteral("%1 \"%2\"").arg(place, text(value).simplified());
                break;
            }
        }
    }
    return faults;
}

// The verdict words of `words` other than "기준없음".
QStringList judged(QStringList words)
{
    words.removeAll(documents::kNoLimitWord);
    return words;
}

// The texts that read as a criterion (blanks ignored): a number with the word of a bound
// after it (이상, 이하, 미만, 초과), a range of two numbers (~) or a tolerance (±).
bool isCriterion(const QString &dense)
{
    static const QRegularExpression bound(QStringLiteral("\\d(이상|이하|미만|초과)|\\d~\\d|±\\d"));
    return bound.match(dense).hasMatch();
}
QString denseText(const QString &text)
{
    QString out;
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// The fixed texts of the form's layout in the default print style (print/NAME.json).
QStringList layoutTexts(const QString &prog, const QString &form)
{
    QStringList out;
    const QDir style(QDir(prog).filePath(QStringLiteral("print")));
    for (const QString &file : style.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        if (QFileInfo(file).completeBaseName().compare(form, Qt::CaseInsensitive) != 0)
            continue;
        QFile f(style.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QJsonValue &record : QJsonDocument::fromJson(f.readAll()).object().value(u"records").toArray())
            if (record.toObject().value(u"objtype").toInt() == report::kLabel)
                out << record.toObject().value(u"expr").toString();
    }
    return out;
}

// The criterion texts a print carries (its fields and its layout's fixed texts) that the
// screen shows in no other wording: each must stand on the screen as printed, blanks ignored.
QStringList criteriaNotAsShown(QWidget &w, const QList<test::PrintedField> &fields, const QStringList &fixed)
{
    QStringList screen;
    for (const auto &[place, shown] : shownTexts(w))
        if (isCriterion(denseText(shown.text)))
            screen << denseText(shown.text);
    QStringList printed;
    for (const test::PrintedField &f : fields)
        printed << f.text;
    printed << fixed;
    QStringList faults;
    for (const QString &text : std::as_const(printed)) {
        const QString dense = denseText(text);
        if (isCriterion(dense) && std::none_of(screen.cbegin(), screen.cend(), [&](const QString &s) { return s.contains(dense); }))
            faults << QStringLiteral("printed \"%1\"").arg(text.simplified());
    }
    if (!faults.isEmpty())
        faults << QStringLiteral("(the screen's criteria: %1)").arg(screen.join(QStringLiteral(" | ")));
    return faults;
}

// A specification of the master with a grading band on each of its ten sieves, picked in the
// form's specification picker as a user picks one (the code typed, the box left). Its name
// names no kind of aggregate, so the limits that follow the kind stay as they were.
bool pickSpecification(TestForm &form)
{
    auto *picker = form.findChild<documents::HeaderPicker *>(QStringLiteral("규격명1"));
    if (!picker || !picker->isVisibleTo(&form))
        return false;
    store::Session &s = shell::session();
    store::Cursor &jong = s.slot(4);
    static const double upper[] = {100, 100, 100, 95, 80, 60, 40, 20, 10, 5};
    static const double lower[] = {100, 95, 80, 50, 30, 15, 5, 2, 0, 0};
    jong.append();
    jong.setValue(u"code", QStringLiteral("0901"));
    jong.setValue(u"name", QStringLiteral("시험규격"));
    for (int i = 0; i < 10; ++i) {
        jong.setValue(QStringLiteral("SA%1").arg(i + 1), upper[i]);
        jong.setValue(QStringLiteral("HA%1").arg(i + 1), lower[i]);
    }
    jong.commit();
    picker->codeBox()->setEditText(QStringLiteral("0901"));
    picker->pick();
    QApplication::processEvents();
    return true;
}

class BlankLimits : public FormConformance {
protected:
    // The quick print of the document shown, field by field; nothing when the form prints
    // nothing of it (a document without readings may print nothing).
    std::optional<QList<test::PrintedField>> quickPrint(TestForm &form, const QString &name)
    {
        form.s_save();
        test::PrintedFields print(QDir(program.prog()).filePath(name + QStringLiteral(".pdf")));
        printing::installPrinting();
        form.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        QApplication::processEvents();
        if (print.runs != 1)
            return std::nullopt;
        return print.fields;
    }
    // The boxes of the form that hold a limit: those on a limit row or with a limit's rule,
    // and the number boxes the screen names as a limit (기준) that the form keeps in the
    // document.
    static QList<QLineEdit *> limitsOf(TestForm &form)
    {
        QList<QLineEdit *> boxes = limitEntryBoxes(form);
        for (const TestForm::BoundBox &b : form.boundBoxes())
            if (!boxes.contains(b.edit) && b.binding->kind == BoxKind::Input && b.edit->isEnabled() &&
                !b.edit->isReadOnly() && test::isNumberBox(form, *b.binding) &&
                ui::visibleName(b.edit).contains(QStringLiteral("기준")))
                boxes << b.edit;
        return boxes;
    }
    // Every limit box typed into, or emptied as a user empties one (all of it selected and
    // deleted), and left.
    static void typeLimits(TestForm &form, const QString &text)
    {
        for (QLineEdit *box : limitsOf(form))
            if (text.isEmpty()) {
                box->setFocus();
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Delete);
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                test::typeInto(box, text);
            }
    }
    // Every row of every limit table the program holds open emptied, as the limit editor
    // empties a limit: no kind gives a limit.
    static void emptyLimitTables()
    {
        for (const documents::LimitTable &t : documents::limitTables()) {
            store::Cursor *c = shell::session().find(t.alias);
            if (!c)
                continue;
            const qint64 at = c->recno();
            for (bool on = c->first(); on; on = c->next())
                for (const documents::LimitField &f : t.fields)
                    if (f.name.compare(t.kindField, Qt::CaseInsensitive) != 0)
                        c->setValue(f.name, QString());
            if (c->hasPending())
                c->commit();
            if (at > 0)
                c->go(at);
        }
    }
    // A reading in every box the user types readings into, one value throughout: half of a
    // whole, so that two shares of a whole make it up.
    static void typeReadingsOf(TestForm &form)
    {
        const QList<QLineEdit *> limits = limitsOf(form);
        for (const TestForm::BoundBox &b : form.boundBoxes())
            if (b.binding->kind == BoxKind::Input && test::isReadingBox(form, *b.binding) && !limits.contains(b.edit) &&
                b.edit->isEnabled())
                test::typeInto(b.edit, QStringLiteral("50"));
    }
};

// (l) A document with readings typed and every limit blank shows and prints no number for a
// limit (a box, a criterion, a tab page's text: whatever typing limits or choosing a
// specification changes) and judges no item pass or fail; a document without readings shows
// and prints no result (whatever typing the readings changes, the readings aside).
TEST_P(BlankLimits, ABlankLimitShowsPrintsAndJudgesNothingAndNoRunNoResult)
{
    if (const auto it = blankLimitsDiffer().find(GetParam()); it != blankLimitsDiffer().end())
        GTEST_SKIP() << it->second;
    if (const auto it = blankLimitsNotYet().find(GetParam()); it != blankLimitsNotYet().end())
        GTEST_SKIP() << it->second;
    withForm(kBlankLimits, [&](QWidget &w, TestForm *form) {
        if (!form)
            return;
        const bool prints = form->findChild<QPushButton *>(QStringLiteral("Qprint")) != nullptr;
        const auto printed = [&](const QString &name) {
            return prints ? quickPrint(*form, name) : std::nullopt;
        };
        firstDocument(*form);
        emptyLimitTables();
        form->화면계산표시();
        typeLimits(*form, QString());
        const Shown empty = shownTexts(w);
        const auto emptyFields = printed(QStringLiteral("empty"));
        typeReadingsOf(*form);
        form->s_save();
        const Shown blank = shownTexts(w);
        const QStringList shownVerdicts = judged(test::screenVerdictWords(w));
        const auto blankFields = printed(QStringLiteral("blank"));
        typeLimits(*form, QStringLiteral("10"));
        const Shown typed = shownTexts(w);
        const auto typedFields = printed(QStringLiteral("typed"));
        Shown specified = typed;
        auto specifiedFields = typedFields;
        if (pickSpecification(*form)) {
            specified = shownTexts(w);
            specifiedFields = printed(QStringLiteral("specified"));
        }
        // A print the form made beside the prints it did not make compares with nothing.
        const auto places = [](const std::optional<QList<test::PrintedField>> &fields, const auto &other) {
            return fields && other ? printedPlaces(*fields) : Printed{};
        };
        const Printed blankPrint = places(blankFields, typedFields);
        const Printed typedPrint = places(typedFields, blankFields);
        const Printed specifiedPrint = specifiedFields ? printedPlaces(*specifiedFields) : typedPrint;
        const Printed emptyPrint = places(emptyFields, blankFields);
        const Printed readingsPrint = places(blankFields, emptyFields);

        const auto shownText = [](const ShownPlace &p) { return p.text; };
        const auto printedText = [](const test::PrintedField &f) { return f.text; };
        const auto named = [&](const Shown &at, QStringList faults) {
            for (QString &f : faults) {
                const QString key = f.section(u' ', 0, 0);
                if (const auto it = at.find(key); it != at.end())
                    f = it->second.name + f.mid(key.size());
            }
            return faults;
        };

        QSet<QString> windowPlaces;
        if (const auto it = standardWindows().find(GetParam()); it != standardWindows().end())
            for (const TestForm::BoundBox &b : form->boundBoxes())
                if (it->second.contains(b.binding->field, Qt::CaseInsensitive))
                    windowPlaces << QStringLiteral("%1:-1:-1").arg(quintptr(b.edit));
        const auto isWindow = [&](const QString &place) { return windowPlaces.contains(place); };
        EXPECT_EQ(named(blank, digitsWhereOthersDiffer<Shown>(blank, {&typed, &specified}, shownText, isWindow)),
                  QStringList())
            << "with every limit blank the screen shows a number where a limit goes (typing limits or choosing a "
               "specification changes it)";
        EXPECT_EQ(digitsWhereOthersDiffer(blankPrint, {&typedPrint, &specifiedPrint}, printedText), QStringList())
            << "with every limit blank the print carries a number where a limit goes";
        if (!fixedLimits().count(GetParam())) {
            EXPECT_EQ(shownVerdicts, QStringList()) << "items judged on the screen with every limit blank";
            EXPECT_EQ(judged(test::printedVerdictWords(blankFields.value_or(QList<test::PrintedField>{}))), QStringList())
                << "items judged on the print with every limit blank";
        }

        // The readings themselves aside: a box the user types a reading into, and the fields
        // such boxes hold where the print carries them.
        QSet<QString> readingPlaces, readingFields;
        const QList<QLineEdit *> limits = limitsOf(*form);
        for (const TestForm::BoundBox &b : form->boundBoxes())
            if (test::isReadingBox(*form, *b.binding) && !limits.contains(b.edit) &&
                (b.binding->kind == BoxKind::Input || b.binding->kind == BoxKind::Plain)) {
                readingPlaces << QStringLiteral("%1:-1:-1").arg(quintptr(b.edit));
                readingFields << b.binding->field.toLower();
            }
        for (QLineEdit *e : test::pageReadingBoxes(*form)) {
            readingPlaces << QStringLiteral("%1:-1:-1").arg(quintptr(e));
            readingFields << e->objectName().toLower();
        }
        // A criterion is a limit, not a result: a fixed one may show before anything is measured.
        const auto isReading = [&](const QString &place) {
            return readingPlaces.contains(place) || isCriterion(denseText(empty.at(place).text));
        };
        const auto printsReading = [&](const QString &place) {
            const QString expr = place.section(u'#', 0, 0);
            return readingFields.contains(expr.mid(expr.lastIndexOf(u'.') + 1).toLower()) ||
                   isCriterion(denseText(emptyPrint.at(place).text));
        };
        EXPECT_EQ(named(empty, digitsWhereOthersDiffer<Shown>(empty, {&blank}, shownText, isReading)), QStringList())
            << "without readings the screen shows a result (typing the readings changes it)";
        EXPECT_EQ(digitsWhereOthersDiffer(emptyPrint, {&readingsPrint}, printedText, printsReading), QStringList())
            << "without readings the print carries a result";
    });
}

// (j) with every limit emptied as a user empties a box, with limits typed and with a
// specification chosen (its grading bands on every sieve, picked as a user picks one): the
// quick print says what the screen says, and every criterion it prints stands on the screen
// in the same wording.
TEST_P(BlankLimits, ThePrintSaysWhatTheScreenSaysWithASpecificationChosen)
{
    if (const auto it = printDiffers().find(GetParam()); it != printDiffers().end())
        GTEST_SKIP() << it->second;
    if (const auto it = specificationPrintNotYet().find(GetParam()); it != specificationPrintNotYet().end())
        GTEST_SKIP() << it->second;
    withForm(kSpecificationPrint, [&](QWidget &w, TestForm *form) {
        if (!form || !form->findChild<QPushButton *>(QStringLiteral("Qprint")))
            return;
        firstDocument(*form);
        typeReadingsOf(*form);
        for (const char *run : {"blank", "typed", "specified"}) {
            const QString name = QString::fromLatin1(run);
            if (name == QLatin1String("blank")) {
                emptyLimitTables();
                form->화면계산표시();
                typeLimits(*form, QString());
            }
            else if (name == QLatin1String("typed"))
                typeLimits(*form, QStringLiteral("10"));
            else if (!pickSpecification(*form))
                break;
            form->s_save();
            test::PrintedFields print(QDir(program.prog()).filePath(name + QStringLiteral(".pdf")));
            printing::installPrinting();
            form->findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
            QApplication::processEvents();
            ASSERT_EQ(print.runs, 1) << join(print.messages).toStdString();
            EXPECT_EQ(printAgainstScreen(w, *form, print), QStringList())
                << "limits " << run << "\n" << test::pdfText(print.path).toStdString();
            EXPECT_EQ(criteriaNotAsShown(w, print.fields, layoutTexts(program.prog(), form->spec().name)), QStringList())
                << "limits " << run << ": criteria printed in another wording than the screen's";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Registered, BlankLimits, ::testing::ValuesIn(checkedForms()), caseName);

}  // namespace
