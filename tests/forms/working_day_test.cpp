// A whole working day in one program: every registered form opened the way a user reaches
// it, a new document, a reading, the save, a quick print and the close, round after round.
// What a form takes while it is open its close gives back: the program's databases, their
// attachments for queries, the table slots, file handles and windows are back where the
// start left them once the form has closed, and memory stays within a small bound.
#include "form_probe.h"
#include "program_parts.h"
#include "report_capture.h"
#include "test_support.h"

#include "shell/MainWindow.h"
#include "shell/application.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/group_forms.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/shortcut_menu.h"
#include "platform/store/store.h"
#include "platform/text/compare_text.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/styled_widgets.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <iostream>
#include <random>

using namespace vmz;
using documents::BoxKind;
using documents::TestForm;

namespace {

// Forms the day cannot drive yet, with the reason.
const std::map<QString, const char *> &notDriven()
{
    static const std::map<QString, const char *> list = {};
    return list;
}

// The boxes a form shows on a first-run folder as its own notice, once an opening (what the
// reading typed lacks), and the error logs a document with one reading writes by design.
struct Expected {
    QStringList boxes;
    bool errorLog = false;
    const char *reason;
};
const std::map<QString, Expected> &expected()
{
    static const std::map<QString, Expected> list = {
        {QStringLiteral("strep"),
         {{QStringLiteral("슬럼프 기준 (㎜) 은(는) 규격명에서 정해집니다. 규격명 \"\" 에는 이 기준이 없습니다: "
                          "규격명을 고르세요.")},
          false, "its first reading box takes a limit of the specification, and none is chosen"}},
        {QStringLiteral("stip"),
         {{QStringLiteral("WC근거에 같은서류번호없음")}, false, "no W/C study of that number on a first-run folder"}},
        {QStringLiteral("dong"), {{QStringLiteral("m3값이 0입니다!")}, false, "one reading, no batch volume"}},
        {QStringLiteral("wsachk"), {{QStringLiteral("루베량이 없습니다!")}, false, "one reading, no batch volume"}},
        {QStringLiteral("grade5"), {{}, true, "one mass gives a grading curve without a range, which the recompute logs"}},
        {QStringLiteral("newgr5"), {{}, true, "one mass gives a grading curve without a range, which the recompute logs"}},
    };
    return list;
}

// What the program holds: compared after every close with what it held before the form opened.
struct Resources {
    QStringList databases;
    QStringList attached;
    QStringList tableSlots;  // "slot:alias"
    QStringList files;  // what the open file descriptors lead to
    int windows = 0;    // top-level widgets
    QStringList appObjects;  // objects under the application: handlers and timers a form left there

    QStringList differencesFrom(const Resources &before) const
    {
        QStringList out;
        auto list = [&](const char *what, const QStringList &was, const QStringList &is) {
            if (was != is)
                out << QStringLiteral("%1: %2 -> %3").arg(QLatin1String(what), was.join(u' '), is.join(u' '));
        };
        list("databases", before.databases, databases);
        list("attachments", before.attached, attached);
        list("table slots", before.tableSlots, tableSlots);
        if (files.size() != before.files.size()) {
            QStringList gone = before.files, added = files;
            for (const QString &f : files)
                gone.removeOne(f);
            for (const QString &f : before.files)
                added.removeOne(f);
            out << QStringLiteral("open files: %1 -> %2 (opened %3; closed %4)")
                       .arg(before.files.size())
                       .arg(files.size())
                       .arg(added.join(u' '), gone.join(u' '));
        }
        list("objects under the application", before.appObjects, appObjects);
        if (windows != before.windows)
            out << QStringLiteral("top-level widgets: %1 -> %2").arg(before.windows).arg(windows);
        return out;
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

Resources measure()
{
    settle();
    // The toolkit's worker threads (image scaling, conversions) idle in its pool for a while,
    // each with a handle of its own: they are let go before the handles are counted.
    QThreadPool::globalInstance()->waitForDone();
    store::Session &s = shell::session();
    Resources r;
    r.databases = s.databaseNames();
    r.attached = s.attachedDatabases();
    r.attached.sort();
    for (const int slot : s.openSlots())
        r.tableSlots << QStringLiteral("%1:%2").arg(slot).arg(s.slot(slot).alias());
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        r.files << fd.symLinkTarget();
    r.files.removeOne(QString());  // the listing's own
    r.windows = int(QApplication::topLevelWidgets().size());
    // The toolkit's own: the gestures of deleted widgets, kept a while, and the input devices
    // it makes at the first key or click.
    for (const QObject *o : qApp->findChildren<QObject *>())
        if (!o->inherits("QGesture") && !o->inherits("QInputDevice"))
            r.appObjects << QStringLiteral("%1(%2)").arg(QLatin1String(o->metaObject()->className()), o->objectName());
    r.appObjects.sort();
    return r;
}

// Resident memory in bytes.
qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

shell::MainWindow *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<shell::MainWindow *>(w))
            return m;
    return nullptr;
}

bool isFormName(const QString &name)
{
    return shell::findForm(name) || shell::findGroupForm(name);
}

// Closes a modal box that comes up, keeping its title: a work form or group form modal to the
// window it opened from is the program's own and stays.
class BoxSweeper {
public:
    BoxSweeper()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || isFormName(w->objectName()))
                return;
            swept << (w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->windowTitle());
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        });
        timer_.start();
    }
    QStringList swept;

private:
    QTimer timer_;
};

// How a user reaches a form, and the step that opens it.
struct Way {
    QString how;
    std::function<void()> open;
};

class WorkingDay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shell::configureApplication(*qApp); }

    // The group forms each ribbon tab and tile opens, found by clicking them.
    void findGroupRoutes(shell::MainWindow &window)
    {
        for (char letter = 'B'; letter <= 'N'; ++letter) {
            const QString tab(QChar::fromLatin1(letter));
            window.ribbon()->clickTab(tab);
            settle();
            const QString group = shell::pv().main_form_name.text().trimmed();
            if (!group.isEmpty() && !groupRoutes_.contains(group.toUpper()))
                groupRoutes_.insert(group.toUpper(), {QStringLiteral("tab %1").arg(tab), [&window, tab] {
                                                          window.ribbon()->clickTab(tab);
                                                      }});
            shell::ActiveFormCheck(1);
            settle();
        }
        for (ui::Tile *tile : window.tiles()) {
            tile->click();
            settle();
            const QString group = shell::pv().main_form_name.text().trimmed();
            if (!group.isEmpty() && !groupRoutes_.contains(group.toUpper()))
                groupRoutes_.insert(group.toUpper(),
                                    {QStringLiteral("tile %1").arg(tile->caption()), [tile] { tile->click(); }});
            // A tile that opens a work form directly.
            const QObject *work = shell::pv().form_name.object();
            if (group.isEmpty() && work)
                directTiles_.insert(work->objectName().toUpper(), tile);
            shell::ActiveFormCheck(2);
            shell::ActiveFormCheck(1);
            settle();
        }
    }

    Way wayTo(const QString &form)
    {
        for (const shell::GroupFormInfo &g : shell::groupForms()) {
            const auto route = groupRoutes_.constFind(g.name.toUpper());
            if (route == groupRoutes_.cend())
                continue;
            for (const shell::GroupButton &b : g.buttons)
                if (!b.form.isEmpty() && text::sameName(b.form, form)) {
                    const QString groupName = g.name;
                    const auto openGroup = route->open;
                    return {QStringLiteral("%1, %2").arg(route->how, b.caption), [groupName, openGroup, form] {
                                openGroup();
                                settle();
                                QWidget *group = shell::openFormNamed(groupName);
                                if (!group)
                                    return;
                                for (auto *button : group->findChildren<QPushButton *>())
                                    if (text::sameName(shell::GroupForm::buttonForm(button), form)) {
                                        button->click();
                                        return;
                                    }
                            }};
                }
        }
        if (const auto tile = directTiles_.constFind(form.toUpper()); tile != directTiles_.cend()) {
            ui::Tile *t = *tile;
            return {QStringLiteral("tile %1").arg(t->caption()), [t] { t->click(); }};
        }
        for (const shell::ShortcutGroup &g : shell::shortcutGroups())
            for (const shell::ShortcutEntry &e : g.entries)
                if (text::sameName(e.form, form))
                    return {QStringLiteral("shortcut menu %1").arg(e.caption), [form] {
                                std::unique_ptr<QMenu> menu(shell::buildShortcutMenu(mainWindow()));
                                for (QAction *a : menu->findChildren<QAction *>())
                                    if (text::sameName(a->data().toString(), form)) {
                                        a->trigger();
                                        break;
                                    }
                                settle();
                            }};
        // As the side tree's node opens it.
        return {QStringLiteral("side tree"), [form] {
                    shell::ActiveFormCheck(1);
                    shell::ActiveFormCheck(2);
                    shell::openForm(form);
                }};
    }

    // One form's turn: open, new document, a reading, save, quick print, close.
    void workWith(const QString &name)
    {
        const Way way = wayTo(name);
        const QString where = QStringLiteral("%1 (%2)").arg(name, way.how);
        const Resources before = measure();
        const qsizetype messages = program.prompter.messages.size();
        QStatusBar *bar = mainWindow()->statusBar();
        const QString shown = bar->currentMessage();
        way.open();
        settle();
        // The form that opened: by its name, else the work form its load registered (a variant
        // of a form may carry the name of the form it varies). None was open before.
        QWidget *form = shell::openFormNamed(name);
        if (!form)
            form = qobject_cast<QWidget *>(shell::pv().form_name.object());
        if (!form) {
            ADD_FAILURE() << where.toStdString() << ": the form did not open";
        } else {
            // The status bar stays in sight.
            const int barTop = bar->mapToGlobal(QPoint(0, 0)).y();
            EXPECT_TRUE(form->frameGeometry().bottom() < barTop)
                << where.toStdString() << " covers the status bar: it lies from " << form->frameGeometry().top() << " to "
                << form->frameGeometry().bottom() << ", the bar from " << barTop;
            if (auto *t = dynamic_cast<TestForm *>(form)) {
                if (auto *add = t->findChild<QPushButton *>(QStringLiteral("입력"))) {
                    add->click();
                    settle();
                }
                for (const TestForm::BoundBox &b : t->boundBoxes())
                    if (b.binding->kind == BoxKind::Input && test::isReadingBox(*t, *b.binding) && b.edit->isEnabled() &&
                        b.edit->isVisibleTo(t)) {
                        test::typeInto(b.edit, QStringLiteral("1"));  // fits every reading's picture
                        break;
                    }
                t->s_save();
                if (auto *quick = t->findChild<QPushButton *>(QStringLiteral("Qprint"))) {
                    // A certificate prints the attached tests of its number behind it: as the
                    // day goes on, one quick print can be several runs.
                    test::PdfOutput pdf(QDir(program.prog()).filePath(QStringLiteral("day.pdf")));
                    printing::installPrinting();
                    quick->click();
                    EXPECT_TRUE(pdf.runs >= 1 && pdf.ok) << where.toStdString() << ": " << pdf.runs << " runs, "
                                                         << pdf.error.toStdString() << pdf.messages.join(u' ').toStdString();
                }
            }
            form->close();
            settle();
        }
        // Back where the form was opened from: the group form closes too.
        shell::ActiveFormCheck(2);
        shell::ActiveFormCheck(1);
        const Resources after = measure();
        // What the form wrote in the status bar goes with it; what was there before stays.
        if (bar->currentMessage() != shown)
            EXPECT_EQ(bar->currentMessage(), QString()) << where.toStdString() << " left its status-bar message";
        const QStringList leaks = after.differencesFrom(before);
        EXPECT_TRUE(leaks.isEmpty()) << where.toStdString() << " did not give back:\n  "
                                     << leaks.join(QStringLiteral("\n  ")).toStdString();
        const auto known = expected().find(name);
        QStringList boxes = program.prompter.messages.mid(messages);
        // A form's own notice comes once an opening, never at every recompute.
        if (known != expected().end())
            for (const QString &box : known->second.boxes)
                boxes.removeOne(box);
        EXPECT_EQ(boxes, QStringList()) << where.toStdString() << ": boxes came up";
        EXPECT_EQ(sweeper.swept, QStringList()) << where.toStdString() << ": modal boxes came up";
        sweeper.swept.clear();
        for (const QString &log : program.errorLogs()) {
            if (known != expected().end() && known->second.errorLog) {
                QFile::remove(QDir(program.prog()).filePath(QStringLiteral("edbf/") + log));
                continue;
            }
            QFile f(QDir(program.prog()).filePath(QStringLiteral("edbf/") + log));
            f.open(QIODevice::ReadOnly);
            ADD_FAILURE() << where.toStdString() << " wrote the error log " << log.toStdString() << ":\n"
                          << f.readAll().left(2000).toStdString();
            f.remove();
        }
    }

    BoxSweeper sweeper;
    test::FreshProgram program;
    QHash<QString, Way> groupRoutes_;
    QHash<QString, ui::Tile *> directTiles_;
};

std::vector<QString> dayForms()
{
    app::installProgramParts();
    std::vector<QString> names;
    for (const shell::FormInfo &f : shell::registeredForms())
        if ((f.kind == shell::FormKind::Work || f.kind == shell::FormKind::MixDesign) && f.factory &&
            !notDriven().count(f.name))
            names.push_back(f.name);
    return names;
}

TEST_F(WorkingDay, EveryFormThreeRoundsGivesBackWhatItTook)
{
    const std::vector<QString> forms = dayForms();
    ASSERT_FALSE(forms.empty());
    qint64 afterFirst = 0, afterThird = 0;
    const bool started = program.run([&] {
        shell::MainWindow *window = mainWindow();
        ASSERT_NE(window, nullptr);
        findGroupRoutes(*window);
        for (const QString &name : forms)
            std::cout << "route: " << name.toStdString() << " - " << wayTo(name).how.toStdString() << "\n";
        const Resources startUp = measure();
        std::vector<QString> order = forms;
        for (int round = 1; round <= 3; ++round) {
            if (round == 3)
                std::shuffle(order.begin(), order.end(), std::mt19937(72));
            for (const QString &name : order)
                workWith(name);
            const QStringList leaks = measure().differencesFrom(startUp);
            EXPECT_TRUE(leaks.isEmpty()) << "after round " << round << ", not back at the start's level:\n  "
                                         << leaks.join(QStringLiteral("\n  ")).toStdString();
            if (round == 1)
                afterFirst = residentBytes();
        }
        afterThird = residentBytes();
    });
    ASSERT_TRUE(started) << "the start-up did not reach the main window: "
                         << program.prompter.messages.join(u'\n').toStdString();
    EXPECT_LE(afterThird - afterFirst, 50 * 1024 * 1024)
        << "resident memory grew from " << afterFirst / 1048576 << " MB to " << afterThird / 1048576 << " MB";
    std::cout << "resident memory: " << afterFirst / 1048576 << " MB after round 1, " << afterThird / 1048576
              << " MB after round 3\n";
}

// Before main() builds the application: the screen of the working day.
const bool fullHdScreen = [] {
    test::useFullHdScreen();
    return true;
}();

}  // namespace
