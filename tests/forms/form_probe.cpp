/*
 * Starts a private copy of the program for a test, works its forms through mouse and keys, and
 * reads back what changed on screen, in the databases, in the globals and in the print. A
 * FreshProgram lays out the folders in its constructor, and its run() calls the test's work while
 * the main window is open. Checks on stored data compare one snapshot with a later one; checks on
 * layout turn widgets into rectangles in the coordinates of their form or page and compare those.
 * Much of this touches state of the whole process, such as the current folder, the prompter, the
 * report output and the event loop, so the lifetimes of these objects matter.
 */
#include "form_probe.h"

#include "platform/report/sinks.h"
#include "platform/store/store.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/visible_name.h"
#include "shell/MainWindow.h"
#include "shell/pub_var.h"
#include "shell/startup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace vmz::test {

namespace {

// Copies folders as well as files, hidden ones included. A ".keep" file is left behind but its
// folder is still made, so a folder that holds nothing else arrives empty. QFile::copy does not
// overwrite, so a file already in the target stays as it is.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (it.fileName() != QLatin1String(".keep"))
            QFile::copy(path, target);
    }
}

// Opening with WriteOnly truncates, so a file that was there before ends up with just `content`,
// or empty when none is given. A failed open goes unreported.
void touch(const QString &path, const QByteArray &content = {})
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

// Takes out white space inside the text too, so a caption spread for looks ("합 격") or broken over
// two lines compares equal to "합격". Texts compared with a dense one must be made dense as well.
QString dense(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// The shell owns its prompter: this one hands every message to the suite's.
class ForwardingPrompter final : public shell::Prompter {
public:
    explicit ForwardingPrompter(SuitePrompter &to) : to_(to) {}
    bool askYesNo(const QString &title, const QString &text) override { return to_.askYesNo(title, text); }
    void inform(const QString &title, const QString &text, Icon icon) override { to_.inform(title, text, icon); }

private:
    // Held by reference, so the suite's prompter has to outlive the time the shell holds this
    // object.
    SuitePrompter &to_;
};

}  // namespace

// Has to run before the QApplication is made, because Qt reads QT_QPA_PLATFORM while constructing
// it. A platform set from outside other than plain "offscreen" is respected; otherwise the
// offscreen platform gets one screen of 1920 x 1080 at 96 dpi, so layout checks do not depend on
// the machine.
void useFullHdScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    // Static, because the file must still be there when Qt opens it, after this function has
    // returned.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(R"({"windowFrameMargins": false, "screens": [{"name": "main", "x": 0, "y": 0, "width": 1920,
                "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closing writes the buffered text out, so the file is complete before its path is handed to
    // Qt.
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
}

// Builds the folders the program expects, with prog() and data() side by side under one root.
// Nothing is started here; run() does that.
FreshProgram::FreshProgram()
{
    // Kept because run() moves the whole process into prog(), and the destructor has to lead it
    // back.
    previous_ = QDir::currentPath();
    copyTree(QStringLiteral(VMZ_SOURCE_DIR "/data"), prog());
    QDir().mkpath(data());
    QDir(prog()).mkpath(QStringLiteral("edbf"));
    touch(QDir(prog()).filePath(QStringLiteral("test.txt")));
    touch(QDir(prog()).filePath(QStringLiteral("config.Vmz")), QByteArray(40, ' '));
    // setPrompter hands back the prompter it replaces. It is kept so that the destructor can
    // return it to the shell.
    shellPrompter_ = shell::setPrompter(std::make_unique<ForwardingPrompter>(prompter));
}

// The shell gets its own prompter back in the body, before the members are destroyed: the
// forwarding one refers to `prompter` and must not be in use once that is gone. Then the process
// leaves prog().
FreshProgram::~FreshProgram()
{
    shell::setPrompter(std::move(shellPrompter_));
    QDir::setCurrent(previous_);
}

QString FreshProgram::prog() const
{
    return root_.filePath(QStringLiteral("prog"));
}

QString FreshProgram::data() const
{
    return root_.filePath(QStringLiteral("sever_data"));
}

// Lists the names of the files in "edbf", which the constructor made empty apart from what the
// copied data brings along.
QStringList FreshProgram::errorLogs() const
{
    return QDir(QDir(prog()).filePath(QStringLiteral("edbf"))).entryList(QDir::Files);
}

// Goes through the program's own startup with the main window step replaced by one that runs
// `work`. The result is false when startup ended before that step, in which case `work` has not
// run, so a test must check it.
bool FreshProgram::run(const std::function<void()> &work)
{
    QDir::setCurrent(prog());
    shell::StartupCalls calls = shell::defaultStartupCalls();
    // These two steps are emptied so that a test run neither looks for updates nor connects to
    // servers.
    calls.updateCheck = {};
    calls.serverConnections = {};
    bool reached = false;
    calls.mainWindow = [&] {
        reached = true;
        // The main window as the program opens it; the forms open over it.
        shell::MainWindow window;
        window.show();
        // Lets the window be shown and laid out first, since the frame and status bar positions
        // are read next.
        QApplication::processEvents();
        // The status bar stays in sight: the work area ends above it.
        workArea_ = QRect(QPoint(std::min(shell::pv().vleft.integer(), window.frameGeometry().left()),
                                 shell::pv().vtop.integer()),
                          QPoint(window.frameGeometry().right(),
                                 window.mapToGlobal(window.statusBar()->geometry().topLeft()).y() - 1));
        // The work runs while `window` is alive on this stack frame and after workArea_ is set, so
        // it may call workArea(). The rectangle includes both its corners, hence the - 1 above: a
        // status bar starting at y 1050 gives an area whose last row is 1049.
        work();
        window.close();
        QApplication::processEvents();
        return 0;
    };
    // Also routes the questions of the documents layer to the suite's prompter, for just as long
    // as the startup call below lasts.
    documents::ScopedDocumentPrompter scoped(&prompter);
    shell::menu(calls);
    return reached;
}

QRect FreshProgram::workArea() const
{
    return workArea_;
}

namespace {

// Every table of one database file with its rows: per row every column (record numbers and
// revisions included), a line a row. Nothing for a file that is no database.
QList<std::pair<QString, QByteArray>> tableRows(const QString &path)
{
    QList<std::pair<QString, QByteArray>> out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed all the
        // same. Closing a null handle does nothing.
        sqlite3_close(db);
        return out;
    }
    // Waits up to two seconds for a lock held by another connection, such as the program's own,
    // instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    QStringList tables;
    sqlite3_stmt *list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &list,
                       nullptr);
    // For a file that is no database the open above can still succeed, and it is the prepare that
    // fails. `list` is then null, the loop is skipped and the result stays empty.
    while (list && sqlite3_step(list) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const QString &table : tables) {
        QByteArray rowsText;
        sqlite3_stmt *rows = nullptr;
        // Reading the rowid along shows a row that was deleted and entered again with the same
        // values under another number, and ordering by it keeps two readings comparable line by
        // line.
        const QByteArray sql = "SELECT rowid, * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
        // A table made WITHOUT ROWID, or a virtual table without one, refuses the first query, so
        // it is read again with its own columns alone.
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr) != SQLITE_OK) {
            sqlite3_finalize(rows);
            sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table.toUtf8() + "\"").constData(), -1, &rows, nullptr);
        }
        while (rows && sqlite3_step(rows) == SQLITE_ROW) {
            for (int col = 0; col < sqlite3_column_count(rows); ++col) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(rows, col));
                // A NULL is written as "<null>" so that it differs from an empty text: a column
                // `a` gives "a=<null> " in one case and "a= " in the other.
                rowsText += QByteArray(sqlite3_column_name(rows, col)) + '=' + QByteArray(text ? text : "<null>") + ' ';
            }
            rowsText += '\n';
        }
        sqlite3_finalize(rows);
        out.append({table, rowsText});
    }
    sqlite3_close(db);
    return out;
}

// The bytes of a database file with no journal beside it (nothing half-committed in it), else
// nothing.
QByteArray settledBytes(const QString &path)
{
    if (QFile::exists(path + QStringLiteral("-journal")) || QFile::exists(path + QStringLiteral("-wal")))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Takes a snapshot for changedTables(). The key is the file's path relative to its folder plus the
// table, so table "t" in "sub/x.db" becomes "sub/x.db/t", and snapshots from two runs with
// different temporary roots still have matching keys.
QMap<QString, QByteArray> storedState(const QStringList &folders)
{
    // A settled file with the bytes it had at its last reading holds the rows read then:
    // reading every table of every file again around each typed value is most of what the
    // checks of a form with many boxes cost. A reading is kept only when the file stayed as
    // it was while it was read.
    struct Reading {
        QByteArray bytes;
        QList<std::pair<QString, QByteArray>> tables;
    };
    // Shared by later calls for the life of the process, keyed by full path. The bytes decide
    // whether an entry still holds, not the file time, which may not move between two quick
    // writes.
    static QHash<QString, Reading> lastReading;
    QMap<QString, QByteArray> state;
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.db")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray bytes = settledBytes(path);
            QList<std::pair<QString, QByteArray>> tables;
            // Empty bytes mean an unsettled, unreadable or empty file. Such a file is read afresh
            // each time, since its bytes say nothing about what its tables hold.
            if (const auto last = lastReading.constFind(path);
                !bytes.isEmpty() && last != lastReading.cend() && last->bytes == bytes) {
                tables = last->tables;
            } else {
                tables = tableRows(path);
                // The second reading of the bytes catches a write that came in during tableRows().
                // The rows might then belong to neither state, so the entry is dropped and the
                // next call reads again.
                if (!bytes.isEmpty() && settledBytes(path) == bytes)
                    lastReading.insert(path, {bytes, tables});
                else
                    lastReading.remove(path);
            }
            for (const auto &[table, rows] : tables)
                state.insert(QDir(folder).relativeFilePath(path) + u'/' + table, rows);
        }
    }
    return state;
}

// Gives one text for each table that differs, and an empty list when nothing was stored. A table
// missing from `after` is compared with an empty text, so its rows show as having been there and
// now being blank.
QStringList changedTables(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) == it.value())
            continue;
        // The rows that differ, as they were and as they are.
        const QList<QByteArray> was = it.value().split('\n');
        const QList<QByteArray> is = after.value(it.key()).split('\n');
        QStringList rows;
        // Rows are paired by position, and value() gives an empty row past the end of the shorter
        // list. When the first of three rows is deleted, the later ones move up and differ too,
        // which is one reason the message is cut to three pairs below.
        for (qsizetype i = 0; i < std::max(was.size(), is.size()); ++i)
            if (was.value(i) != is.value(i))
                rows << QStringLiteral("was %1\n      is  %2").arg(QString::fromUtf8(was.value(i)), QString::fromUtf8(is.value(i)));
        changed << it.key() + QStringLiteral(":\n      ") + rows.mid(0, 3).join(QStringLiteral("\n      "));
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changed << it.key() + QStringLiteral(" (new)");
    return changed;
}

// Turns each fixed global into text, so that a test can compare the maps from before and after an
// action. An unset variable gets a mark of its own, because an empty text is a value a variable
// can hold.
QMap<QString, QString> globalsState()
{
    QMap<QString, QString> state;
    shell::PubVar &g = shell::pv();
    for (const QString &name : g.fixedNames()) {
        shell::Var &v = g.var(name);
        if (!v.isSet()) {
            state.insert(name, QStringLiteral("<unset>"));
        } else if (v.isArray()) {
            QStringList places;
            // Places in these arrays count from 1, so the last one is size() itself.
            for (int p = 1; p <= v.size(); ++p)
                places << v.textAt(p);
            state.insert(name, places.join(u'|'));
        } else if (v.object() || v.value().metaType().id() == QMetaType::QObjectStar) {
            // The type test in the condition catches a variable made for an object but holding a
            // null pointer. It reports "<no object>" rather than falling through to the text
            // branch.
            state.insert(name, v.object() ? v.object()->objectName() : QStringLiteral("<no object>"));
        } else {
            state.insert(name, v.text());
        }
    }
    return state;
}

// A box bound to a field is judged by the field's type in the form's table, and its mask is
// ignored. Without a field the mask is the only sign: having one counts as a number box. A field
// the table lacks gives false, and the type is looked up only after that check.
bool isNumberBox(documents::TestForm &form, const documents::BoxBinding &binding)
{
    if (binding.field.isEmpty())
        return !binding.mask.isEmpty();
    store::Cursor &c = form.table();
    if (!c.hasField(binding.field))
        return false;
    const store::FieldType type = c.definition().field(binding.field)->type;
    return type == store::FieldType::Numeric || type == store::FieldType::Integer;
}

// Narrows the number boxes to those a value is typed into as a measurement: boxes bound to a
// limit, results and the document number drop out first, whatever their type.
bool isReadingBox(documents::TestForm &form, const documents::BoxBinding &binding)
{
    using documents::BoxKind;
    if (!binding.limitAlias.isEmpty() || binding.kind == BoxKind::Result || binding.kind == BoxKind::DocumentNumber)
        return false;
    return isNumberBox(form, binding);
}

QString boxName(const documents::TestForm::BoundBox &box)
{
    return box.binding->caption.isEmpty() ? box.edit->objectName() : box.binding->caption.simplified();
}

namespace {

// `root` must be an ancestor of `w` or `w` itself, as mapTo() requires. Rectangles can be compared
// only when they were taken against the same root.
QRect rectOn(const QWidget *w, const QWidget *root)
{
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

// The visible captions of the box's page (its tab page, else its window): labels with a text
// that is no number and no framed value label, units ("g", "(%)") left out.
QList<std::pair<QString, QRect>> captionsAround(const QWidget *box, const QWidget *&root)
{
    root = box->window();
    // Walks upwards, so the innermost page wins. A QTabWidget keeps its pages in an inner
    // QStackedWidget, which is why the test looks for that class in the parent. The page found is
    // handed back through `root`, and the caller must measure its own rectangles against it.
    for (const QWidget *p = box->parentWidget(); p; p = p->parentWidget())
        if (p->parentWidget() && p->parentWidget()->inherits("QStackedWidget")) {
            root = p;
            break;
        }
    static const QRegularExpression number(QStringLiteral("^[-+]?[\\d.,]*$"));
    QList<std::pair<QString, QRect>> out;
    for (const QLabel *l : root->findChildren<QLabel *>()) {
        const QString text = dense(l->text());
        // Only a label with an object name can be dropped as a value display. A nameless "65"
        // stays a caption, which the sieve rows handled further down rely on.
        if (!l->isVisibleTo(root) || text.isEmpty() ||
            (!l->objectName().isEmpty() && (l->frameShape() != QFrame::NoFrame || number.match(text).hasMatch())))
            continue;
        out.append({text, rectOn(l, root)});
    }
    return out;
}

}  // namespace

// Returns an empty text when the message names the box as the screen shows it, else the reason why
// not. The tests run in order: whether the name tells the box from its twins, whether it uses the
// box's captions, whether it is more than a unit, whether it borrows another row's caption, and
// whether it shows the object name. Texts are compared without white space.
QString notNamedAsShown(const QString &message, const QWidget *box)
{
    const QWidget *root = nullptr;
    const QList<std::pair<QString, QRect>> captions = captionsAround(box, root);
    const QRect at = rectOn(box, root);
    // A caption with a box right after it in its row is that box's, not a column heading.
    QList<QRect> boxes;
    for (const QLineEdit *e : root->findChildren<QLineEdit *>())
        if (e != box && e->isVisibleTo(root))
            boxes << rectOn(e, root);
    // A box counts as standing after a caption when its middle lies within the caption's height
    // and its left edge is near the caption's right edge. For a right edge at 100, left edges from
    // 96 to 124 pass; the 4 pixels allow a slight overlap.
    const auto boxAfter = [&boxes](const QRect &r) -> std::optional<QRect> {
        for (const QRect &b : boxes)
            if (r.top() <= b.center().y() && b.center().y() <= r.bottom() && b.left() >= r.right() - 4 &&
                b.left() - r.right() <= 24)
                return b;
        return std::nullopt;
    };
    const auto besideABox = [&boxAfter](const QRect &r) { return boxAfter(r).has_value(); };
    // A word that says how the value is judged or measured ("이하", "± ", "~ +", "-", "(%)",
    // "℃ 이상") tells the user what the value means, never which box it is.
    static const QRegularExpression senseWord(
        QStringLiteral("^(?:이상|이하|미만|초과|[±~+:%()\\-]|℃|㎜|mm|㎏|kg|g|㎥|m3|㎝|cm)+$"));
    const auto isSense = [](const QString &text) { return senseWord.match(text).hasMatch(); };
    // A unit ("g", "(%)") right after a box belongs to that box.
    static const QRegularExpression unit(QStringLiteral("^[^\\x{AC00}-\\x{D7A3}]{1,4}$"));
    // The reach is shorter here than for a caption before its box: after a box ending at 200, a
    // unit may start from 196 to 212. A short text further off is more likely the next box's
    // caption and stays eligible as one.
    const auto afterABox = [&boxes](const QRect &r) {
        for (const QRect &b : boxes)
            if (r.top() <= b.center().y() && b.center().y() <= r.bottom() && b.right() <= r.left() + 4 &&
                r.left() - b.right() <= 12)
                return true;
        return false;
    };
    const auto inRowOf = [](const QRect &r, const QRect &of) { return r.top() <= of.center().y() && of.center().y() <= r.bottom(); };
    // The caption nearest a box on its left in its row and the one nearest above it in its column.
    struct Beside {
        QString left, above;
        QRect leftAt;
    };
    // Goes through the captions once and keeps the closest on each side: the largest right edge to
    // the left of the box, and the largest bottom edge above it. Starting at -1 lets a caption
    // ending at 0 still win.
    const auto besideOf = [&](const QRect &of) {
        Beside b;
        int leftEdge = -1, aboveEdge = -1;
        for (const auto &[text, r] : captions) {
            // In a row "weight [box] g [box]" the "g" is nearest to the second box but belongs to
            // the first, so it is passed over and the search goes on to the left.
            const bool isUnit = unit.match(text).hasMatch() && afterABox(r);
            if (inRowOf(r, of) && !isUnit && !isSense(text) && r.right() <= of.left() + 4 && r.right() > leftEdge) {
                b.left = text;
                b.leftAt = r;
                leftEdge = r.right();
            }
            const bool inColumn = r.left() <= of.center().x() && of.center().x() <= r.right();
            // A heading must span the middle of the box, not merely touch its column. One with a
            // box right after it is the row caption of that box, so it is no heading for the boxes
            // below.
            if (inColumn && r.bottom() <= of.top() + 4 && r.bottom() > aboveEdge && !besideABox(r) && !isSense(text)) {
                b.above = text;
                aboveEdge = r.bottom();
            }
        }
        return b;
    };
    const Beside beside = besideOf(at);
    const QString left = beside.left, above = beside.above;
    const QRect leftAt = beside.leftAt;
    QString group;
    // Finds the nearest enclosing group box that has a title; untitled ones are passed over, and
    // the search ends at the page.
    for (const QWidget *p = box->parentWidget(); p && p != root; p = p->parentWidget())
        if (const auto *g = qobject_cast<const QGroupBox *>(p); g && !g->title().trimmed().isEmpty()) {
            group = dense(g->title());
            break;
        }
    const QString said = dense(message);
    // The caption the form gives the box itself (ui::setVisibleName), where the screen cannot tell.
    const QString own = dense(box->property("vmzVisibleName").toString());
    // A limit's own words in its tooltip ("콘크리트온도 상한(℃ 미만)") name it too.
    const QString tip = dense(box->toolTip());
    // A box of another block of the page (a frame of its own) with the same captions beside it and
    // the same name (the error-rate row and the "오차" heading of every scale's block) is told apart
    // only by a caption over this box's column that stands over none of those twins, else by the
    // box's own caption.
    const auto groupOf = [root](const QWidget *w) {
        for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
            if (const auto *g = qobject_cast<const QGroupBox *>(p); g && !g->title().trimmed().isEmpty())
                return dense(g->title());
        return QString();
    };
    const auto overColumn = [](const QRect &r, const QRect &of) {
        return r.left() <= of.center().x() && of.center().x() <= r.right() && r.bottom() <= of.top() + 4;
    };
    QList<QRect> twins;
    // Twins are looked for only when there is a caption on the left. For a box without one, the
    // naming rules further down decide alone.
    if (!left.isEmpty())
        for (const QLineEdit *e : root->findChildren<QLineEdit *>()) {
            // Twins lie under another parent but in a group with the same title. Boxes of the same
            // parent are left out, since they belong to one block and the rules on row and column
            // tell them apart.
            if (e == box || !e->isVisibleTo(root) || groupOf(e) != groupOf(box) || e->parentWidget() == box->parentWidget())
                continue;
            const QRect r = rectOn(e, root);
            if (const Beside other = besideOf(r); other.left == left && other.above == above && !inRowOf(r, at) &&
                                                  ui::visibleName(e) == ui::visibleName(box))
                twins << r;
        }
    // With no twins there is nothing to tell apart, and a name of the box's own in the message
    // settles it at once.
    bool toldApart = twins.isEmpty() || (!own.isEmpty() && said.contains(own));
    for (const auto &[text, r] : captions)
        if (!toldApart && text.size() >= 2 && !isSense(text) && overColumn(r, at) && said.contains(text) &&
            std::none_of(twins.cbegin(), twins.cend(), [&](const QRect &t) { return overColumn(r, t); }))
            toldApart = true;
    if (!toldApart)
        return QStringLiteral("%1 other boxes have its captions \"%2\" and \"%3\" beside them: it needs a name of its own")
            .arg(twins.size())
            .arg(left, above);
    // The caption on the left is another box's where that box stands between and a sense word
    // ("이하", "~ +") parts the two ("MgO (%) [기준치] 이하 [측정치]"): then it names this box only
    // with the heading above it.
    bool leftIsAnothers = false;
    // `boxes` leaves out the box being judged, so a box right after its own caption does not take
    // that caption from itself. In the MgO row, the measured box finds the limit box first with
    // "이하" in between, and the flag becomes true.
    if (const std::optional<QRect> first = left.isEmpty() ? std::nullopt : boxAfter(leftAt); first && first->right() < at.left())
        for (const auto &[text, r] : captions)
            leftIsAnothers = leftIsAnothers ||
                             (inRowOf(r, at) && isSense(text) && r.left() >= first->right() - 4 && r.right() <= at.left() + 4);
    // A row caption another row shows too (the sieve 65 of the rows 80-65 and 65-50) names the
    // row only with the caption before it.
    QString before;
    if (!left.isEmpty()) {
        bool elsewhere = false;
        for (const auto &[text, r] : captions)
            elsewhere = elsewhere || (text == left && !inRowOf(r, leftAt));
        // For the row 80-65 the caption nearest the box is "65". Row 65-50 shows it too, so "80"
        // becomes `before` and the message must contain both. The dash between them is a sense
        // word and is skipped, and the 24 pixels keep the search from reaching a caption far off.
        int beforeEdge = -1;
        for (const auto &[text, r] : captions)
            if (elsewhere && inRowOf(r, leftAt) && r.right() <= leftAt.left() + 4 && leftAt.left() - r.right() <= 24 &&
                !isSense(text) && !(unit.match(text).hasMatch() && afterABox(r)) && r.right() > beforeEdge) {
                before = text;
                beforeEdge = r.right();
            }
    }
    // The left caption names the box when it is in the message along with any caption needed
    // before it. If it belongs to the box in between, the heading above or the tooltip must be in
    // the message as well.
    const bool leftNames = !left.isEmpty() && said.contains(left) && (before.isEmpty() || said.contains(before)) &&
                           (!leftIsAnothers || (!above.isEmpty() && said.contains(above)) ||
                            (tip.size() >= 2 && said.contains(tip)));
    // Any one of these is enough: the box's own caption, the left caption by the rule above, the
    // heading alone as long as the left caption is not another box's, the group together with the
    // heading, or the group alone when there is no caption on either side.
    const bool named = (!own.isEmpty() && said.contains(own)) || leftNames ||
                       (!above.isEmpty() && said.contains(above) && (left.isEmpty() || leftNames || !leftIsAnothers)) ||
                       (!group.isEmpty() && !above.isEmpty() && said.contains(group) && said.contains(above)) ||
                       (!group.isEmpty() && left.isEmpty() && above.isEmpty() && said.contains(group));
    if (!named)
        return QStringLiteral("it names neither the caption on its left \"%1\"%2 nor the one above it \"%3\"%4%5")
            .arg(left, before.isEmpty() ? QString() : QStringLiteral(" (after \"%1\")").arg(before), above,
                 group.isEmpty() ? QString() : QStringLiteral(" (group \"%1\")").arg(group),
                 leftIsAnothers ? QStringLiteral(" (the caption on its left is the box's before it)") : QString());
    // The name before the reason ("<name>: …") is no sense or unit word alone ("이하: 숫자만 …").
    const qsizetype colon = message.indexOf(u':');
    // In "이하: 숫자만" the name is "이하", which the next test refuses. With no colon, or one at the
    // very start, the whole message is taken as the name.
    const QString name = colon > 0 ? dense(message.left(colon)) : said;
    static const QRegularExpression unitWord(
        QStringLiteral("^\\(?(?:g|kg|㎏|mm|㎜|cm|㎝|㎛|m|㎡|㎥|m3|ℓ|L|ml|㎖|℃|MPa|N|kN|%|분|초|시간|개|회)\\)?$"));
    if (isSense(name) || unitWord.match(name).hasMatch())
        return QStringLiteral("it names the box by the sense or unit word \"%1\"").arg(message.left(colon).trimmed());
    // Nor does its name carry the caption of a box of another row ("G1 G3표면수 계량").
    const QString ownNames = left + before + above + group + own + tip;
    // A caption that is also part of this box's own names is allowed, so rows whose captions
    // contain one another do not trip the test.
    for (const auto &[text, r] : captions)
        if (text.size() >= 2 && !isSense(text) && besideABox(r) && !inRowOf(r, at) && name.contains(text) &&
            !ownNames.contains(text))
            return QStringLiteral("it names the box by the caption \"%1\" of another row's box").arg(text);
    const QString object = box->objectName();
    // Whole words only: an object name "a1" is not found inside "a12". The name is escaped because
    // it goes into a pattern, and the Unicode option makes Hangul count as word characters, so a
    // name joined to a Korean ending is no match.
    const QRegularExpression word(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(object)),
                                  QRegularExpression::UseUnicodePropertiesOption);
    // An object name that also stands in a visible caption is known to the user, so using it is
    // fine.
    bool shownSo = false;
    for (const auto &caption : captions)
        shownSo = shownSo || caption.first.contains(dense(object));
    if (!object.isEmpty() && !shownSo && word.match(message).hasMatch())
        return QStringLiteral("it names the box by its object name %1").arg(object);
    return {};
}

namespace {
// Finds verdicts anywhere in a text. The negative forms are whole alternatives, so "불합격" is one
// match and the "합격" inside it is not counted again.
const QRegularExpression &verdictPattern()
{
    static const QRegularExpression re(QStringLiteral("불합격|합격|부적합|적합|무해|유해"));
    return re;
}
}  // namespace

// The whole text has to be a verdict, so a sentence that mentions "합격" is none. The list is wider
// than verdictPattern(), with "양호", "불량", "OK" and "NG" added.
bool isVerdict(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^(불합격|합격|부적합|적합|무해|유해|무해합격|양호|불량|OK|NG)$"));
    return whole.match(dense(text)).hasMatch();
}

// Counts places, not different words: "합격 / 불합격" gives 2.
int verdictWords(const QString &text)
{
    int n = 0;
    auto it = verdictPattern().globalMatch(dense(text));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// Adds up the verdict words in the record expressions of each layout file named after the form,
// and returns the largest sum among the print folders, so sums of 2 and 3 give 3. A missing,
// unreadable or malformed layout adds nothing.
int layoutVerdictWords(const QString &prog, const QString &form)
{
    int most = 0;
    for (const QString &style : QDir(prog).entryList({QStringLiteral("print*")}, QDir::Dirs)) {
        for (const QString &file : QDir(QDir(prog).filePath(style)).entryList({QStringLiteral("*.json")}, QDir::Files)) {
            if (QFileInfo(file).completeBaseName().compare(form, Qt::CaseInsensitive) != 0)
                continue;
            QFile f(QDir(QDir(prog).filePath(style)).filePath(file));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            int n = 0;
            for (const QJsonValue &record : QJsonDocument::fromJson(f.readAll()).object().value(u"records").toArray())
                n += verdictWords(record.toObject().value(u"expr").toString());
            most = std::max(most, n);
        }
    }
    return most;
}

// Collects the pages behind visible tabs, nested tab strips included, whether or not they are the
// current ones.
QList<QWidget *> tabPages(QWidget &form)
{
    QList<QWidget *> pages;
    for (QTabWidget *strip : form.findChildren<QTabWidget *>())
        for (int i = 0; i < strip->count(); ++i)
            if (strip->isTabVisible(i))
                pages << strip->widget(i);
    for (ui::RibbonBar *bar : form.findChildren<ui::RibbonBar *>())
        for (const QString &tab : bar->tabNames())
            if (QWidget *page = bar->page(tab); page && bar->tabButton(tab) && !bar->tabButton(tab)->isHidden())
                pages << page;
    return pages;
}

// Brings each page to the front, lets events settle and runs `work`, then puts the tabs back as
// they were. A form without pages gets one run. `work` must leave the form and its tab strips
// alive, because plain pointers to them are used again afterwards.
void onEveryPage(QWidget &form, const std::function<void()> &work)
{
    QList<std::pair<QTabWidget *, int>> strips;
    for (QTabWidget *strip : form.findChildren<QTabWidget *>())
        strips.append({strip, strip->currentIndex()});
    QList<std::pair<ui::RibbonBar *, QString>> bars;
    for (ui::RibbonBar *bar : form.findChildren<ui::RibbonBar *>())
        bars.append({bar, bar->activeTab()});
    bool ran = false;
    for (QWidget *page : tabPages(form)) {
        // The page may belong to either kind of strip, so both lists are searched; indexOf() gives
        // -1 for a strip that does not hold it.
        for (const auto &[strip, current] : strips)
            if (const int i = strip->indexOf(page); i >= 0)
                strip->setCurrentIndex(i);
        for (const auto &[bar, active] : bars)
            for (const QString &tab : bar->tabNames())
                if (bar->page(tab) == page)
                    bar->activateTab(tab);
        QApplication::processEvents();
        work();
        ran = true;
    }
    for (const auto &[strip, current] : strips)
        strip->setCurrentIndex(current);
    for (const auto &[bar, active] : bars)
        if (!active.isEmpty())
            bar->activateTab(active);
    QApplication::processEvents();
    if (!ran)
        work();
}

// Finds number boxes that sit on pages without a binding. What ties such a box to the table is its
// object name, which must be a numeric or integer field there. A box on a nested page is met once
// for each page around it, hence the check against `out`.
QList<QLineEdit *> pageReadingBoxes(documents::TestForm &form)
{
    QList<QLineEdit *> bound;
    for (const documents::TestForm::BoundBox &b : form.boundBoxes())
        bound << b.edit;
    store::Cursor &c = form.table();
    QList<QLineEdit *> out;
    for (QWidget *page : tabPages(form))
        for (QLineEdit *e : page->findChildren<QLineEdit *>()) {
            // Boxes inside spin boxes, lists and date boxes are theirs, not the page's.
            if (bound.contains(e) || out.contains(e) || !qobject_cast<QWidget *>(e->parent()) ||
                qobject_cast<QAbstractSpinBox *>(e->parent()) || qobject_cast<QComboBox *>(e->parent()))
                continue;
            if (!e->isEnabled() || e->isReadOnly() || !c.hasField(e->objectName()))
                continue;
            const store::FieldType type = c.definition().field(e->objectName())->type;
            if (type == store::FieldType::Numeric || type == store::FieldType::Integer)
                out << e;
        }
    return out;
}

// Gives "name=text" entries from the whole form. A label outside the tabs is seen again on each
// page, so repeats with the same name and text are dropped.
QStringList shownVerdicts(QWidget &form)
{
    QStringList found;
    onEveryPage(form, [&] {
        for (QLabel *l : form.findChildren<QLabel *>())
            if (l->isVisibleTo(&form) && isVerdict(l->text()) && !found.contains(l->objectName() + u'=' + l->text()))
                found << l->objectName() + u'=' + l->text();
        for (QLineEdit *e : form.findChildren<QLineEdit *>())
            if (e->isVisibleTo(&form) && isVerdict(e->text()) && !found.contains(e->objectName() + u'=' + e->text()))
                found << e->objectName() + u'=' + e->text();
    });
    return found;
}

QList<Control> visibleControls(QWidget &form)
{
    QList<Control> list;
    // Decides what counts as something the user sees or uses; plain containers do not. An empty
    // label without a frame or picture shows nothing and is left out.
    const auto counts = [](QWidget *w) {
        // A framed label the form fills shows its frame while it is empty.
        if (auto *l = qobject_cast<QLabel *>(w))
            return !l->text().trimmed().isEmpty() || !l->pixmap().isNull() || l->frameShape() != QFrame::NoFrame;
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
               qobject_cast<QAbstractItemView *>(w);
    };
    // The line edit in a combo box or the buttons in a table are parts of that control. Listing
    // them too would report the control as overlapping itself.
    const auto insideControl = [&form](QWidget *w) {
        for (QWidget *p = w->parentWidget(); p && p != &form; p = p->parentWidget())
            if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractItemView *>(p) || qobject_cast<QLineEdit *>(p))
                return true;
        return false;
    };
    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&form) || w->width() <= 0 || w->height() <= 0 || insideControl(w))
            continue;
        // A drawing (curve, chart) is a widget of its own with nothing inside.
        const bool drawing = w->children().isEmpty() && QByteArray(w->metaObject()->className()).contains("Curve");
        if (!counts(w) && !drawing)
            continue;
        // The visible part: what its parents let show.
        const QRect whole(w->mapTo(&form, QPoint(0, 0)), w->size());
        // `rect` is cut down by each parent while `whole` stays uncut. A control 50 wide at x 90
        // in a parent 100 wide keeps a `rect` 10 wide, so comparing the two shows how much is cut
        // off.
        QRect rect = whole & form.rect();
        for (QWidget *p = w->parentWidget(); p && p != &form; p = p->parentWidget())
            rect &= QRect(p->mapTo(&form, QPoint(0, 0)), p->size());
        // A control entirely outside what its parents show has no visible part and is not listed.
        if (rect.isEmpty())
            continue;
        QString name = w->objectName();
        if (auto *l = qobject_cast<QLabel *>(w))
            name += u'"' + l->text().left(20) + u'"';
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            name += u'"' + b->text() + u'"';
        list.append({QString::fromLatin1(w->metaObject()->className()) + u':' + name, rect, whole, w});
    }
    return list;
}

// Reports controls that the edge of a frame beside them runs across. Call it with the page in
// question in front, as only visible controls and frames take part.
QStringList cutBySiblingFrames(QWidget &form)
{
    const auto isFrame = [](const QWidget *w) {
        if (qobject_cast<const QGroupBox *>(w) || qobject_cast<const QTabWidget *>(w))
            return true;
        // QLabel is a QFrame as well, as are scroll areas and stacks. They are controls or plain
        // holders here, so only frames drawn as blocks remain.
        const auto *f = qobject_cast<const QFrame *>(w);
        return f && f->frameShape() != QFrame::NoFrame && !qobject_cast<const QLabel *>(w) &&
               !qobject_cast<const QAbstractScrollArea *>(w) && !w->inherits("QStackedWidget");
    };
    const auto visibleRect = [&form](const QWidget *w) {
        QRect rect = QRect(w->mapTo(&form, QPoint(0, 0)), w->size()) & form.rect();
        for (const QWidget *p = w->parentWidget(); p && p != &form; p = p->parentWidget())
            rect &= QRect(p->mapTo(&form, QPoint(0, 0)), p->size());
        return rect;
    };
    QList<const QWidget *> frames;
    for (const QWidget *w : form.findChildren<QWidget *>())
        if (isFrame(w) && w->isVisibleTo(&form) && !visibleRect(w).isEmpty())
            frames << w;
    QStringList out;
    for (const Control &c : visibleControls(form)) {
        const QWidget *w = c.widget;
        for (const QWidget *frame : frames) {
            // A frame around the control, or one inside it, overlaps it by design, so only
            // unrelated widgets are compared.
            if (frame == w || frame->isAncestorOf(w) || w->isAncestorOf(frame))
                continue;
            const QRect f = visibleRect(frame);
            const QRect common = f & c.rect;
            // An overlap 2 pixels wide or high passes as touching borders; from 3 by 3 it counts.
            // A control lying wholly within the frame is fine, since no edge of the frame crosses
            // it.
            if (common.width() > 2 && common.height() > 2 && !f.contains(c.rect))
                out << c.name + QStringLiteral(" at %1,%2 %3x%4 under the edge of ").arg(c.whole.x()).arg(c.whole.y())
                                    .arg(c.whole.width()).arg(c.whole.height()) +
                           QString::fromLatin1(frame->metaObject()->className()) + u':' + frame->objectName() +
                           QStringLiteral(" at %1,%2 %3x%4").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
        }
    }
    return out;
}

// A modal dialog's exec() runs an event loop of its own, in which this timer still fires. So
// dialogs that would block a test get closed within about 20 ms, and their names are collected in
// `swept`. Setting `allow`, or putting a window into `kept`, leaves dialogs open.
DialogSweeper::DialogSweeper() : timer_(new QTimer)
{
    timer_->setInterval(20);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        if (allow)
            return;
        if (QWidget *w = QApplication::activeModalWidget(); w && !kept.contains(w)) {
            // The name is noted before closing, because closing may delete the window.
            swept << (w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->windowTitle());
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        }
    });
    timer_->start();
}

DialogSweeper::~DialogSweeper()
{
    // Without the timer the lambda that holds `this` can no longer be called.
    delete timer_;
}


// --- what a print carries, field by field ---------------------------------------------------

PrintedFields::PrintedFields(QString file) : path(std::move(file))
{
    // From here on printing goes to this object instead of the usual output, so it has to live
    // until the print under test is done.
    printing::setReportOutput(this);
}

PrintedFields::~PrintedFields()
{
    // Clears the output rather than putting back an earlier one, so these objects must not be
    // nested.
    printing::setReportOutput(nullptr);
}

// Keeps the fields of the latest print only, while `runs` counts them all, so a test can tell one
// print from two.
void PrintedFields::show(const report::RenderedDocument &document, const printing::RunRequest &)
{
    ++runs;
    fields.clear();
    for (const report::RenderedPage &page : document.pages)
        for (const report::DrawItem &item : page.items) {
            // An item points to its record in the layout by index. Items that are not text, or
            // whose index lies outside the layout's records, cannot be traced to a field and are
            // skipped.
            if (item.kind != report::DrawItem::Text || !document.layout || item.record < 0 ||
                item.record >= int(document.layout->records.size()))
                continue;
            const report::Record &record = document.layout->records[size_t(item.record)];
            // Fixed texts of the layout are left out: just what a field printed is kept, with the
            // expression it came from.
            if (record.objtype == report::kField)
                fields.append({record.expr, item.text});
        }
    QString error;
    // The PDF is written to `path` too, and `written` tells whether that worked; the error text
    // itself is not kept.
    written = report::writePdf(document, path, &error);
}

bool isVerdictOrNoLimit(const QString &text)
{
    return isVerdict(text) || dense(text) == QStringLiteral("기준없음");
}

// Gives the verdicts on screen in the same form as printedVerdictWords(), dense and sorted with
// repeats kept. The two lists can then be compared directly, although screen and paper order them
// differently.
QStringList screenVerdictWords(QWidget &form)
{
    // Shown when no widget up to the form is hidden, a page that its tab strip does not show
    // counting as shown (another page of a stack, such as another method's, does not).
    const auto shown = [&form](QWidget *w) {
        for (QWidget *at = w; at && at != &form; at = at->parentWidget()) {
            // Pages that are not current are hidden by the stack that holds them. When that stack
            // sits in a QTabWidget the user can still reach the page by its tab, so such hiding is
            // forgiven.
            const auto *stack = qobject_cast<QStackedWidget *>(at->parentWidget());
            const bool tabPage = stack && qobject_cast<QTabWidget *>(stack->parentWidget());
            if (at->isHidden() && !tabPage)
                return false;
        }
        return true;
    };
    QStringList words;
    for (QLabel *l : form.findChildren<QLabel *>())
        if (shown(l) && isVerdictOrNoLimit(l->text()))
            words << dense(l->text());
    for (QLineEdit *e : form.findChildren<QLineEdit *>())
        if (shown(e) && isVerdictOrNoLimit(e->text()))
            words << dense(e->text());
    words.sort();
    return words;
}

QStringList printedVerdictWords(const QList<PrintedField> &fields)
{
    QStringList words;
    for (const PrintedField &f : fields)
        if (isVerdictOrNoLimit(f.text))
            words << dense(f.text);
    words.sort();
    return words;
}

// Compares the last part of the expression, without regard to case: "t.weight" and "Weight" both
// match the name "weight". With no dot, lastIndexOf() gives -1 and mid(0) keeps the whole
// expression.
QStringList printedTexts(const QList<PrintedField> &fields, const QString &name)
{
    QStringList texts;
    for (const PrintedField &f : fields) {
        const QString plain = f.expr.mid(f.expr.lastIndexOf(QLatin1Char('.')) + 1);
        if (plain.compare(name, Qt::CaseInsensitive) == 0)
            texts << f.text;
    }
    return texts;
}

// Accepts "1,234.5", "5." and ".5", and refuses an empty text or a lone sign. `value` may be null,
// and it is left untouched when the text is no number.
bool readsAsNumber(const QString &text, double *value)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString plain = dense(text).remove(QLatin1Char(','));
    if (!number.match(plain).hasMatch())
        return false;
    if (value)
        *value = plain.toDouble();
    return true;
}

// Compares at the precision of the text with fewer decimals, allowing half a unit of its last
// place. For 12.35 and 12.3 the limit is 0.05, so they agree, while 12.36 and 12.3 do not. Texts
// that are not numbers are never the same.
bool sameShownNumber(const QString &shown, const QString &printed)
{
    double a = 0, b = 0;
    if (!readsAsNumber(shown, &a) || !readsAsNumber(printed, &b))
        return false;
    const auto places = [](const QString &t) {
        const QString plain = dense(t);
        const qsizetype dot = plain.indexOf(QLatin1Char('.'));
        return dot < 0 ? 0 : int(plain.size() - dot - 1);
    };
    const int coarser = std::min(places(shown), places(printed));
    // The tiny addition keeps a difference of exactly half a unit from failing through binary
    // rounding.
    return std::abs(a - b) <= 0.5 * std::pow(10.0, -coarser) + 1e-9;
}

// --- grid cells ----------------------------------------------------------------------------

QList<GridCell> editableGridCells(QWidget &form, int rows)
{
    QList<GridCell> out;
    for (QAbstractItemView *view : form.findChildren<QAbstractItemView *>()) {
        QAbstractItemModel *model = view->model();
        if (!model || !view->isVisibleTo(&form) || !view->isEnabled()
            || view->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        auto *table = qobject_cast<QTableView *>(view);
        // `rows` limits the rows that hold at least one editable cell; rows without any are passed
        // over and do not use it up.
        int taken = 0;
        for (int r = 0; r < model->rowCount() && taken < rows; ++r) {
            if (table && table->isRowHidden(r))
                continue;
            bool any = false;
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex i = model->index(r, c);
                const Qt::ItemFlags flags = model->flags(i);
                if (!(flags & Qt::ItemIsEditable) || !(flags & Qt::ItemIsEnabled) || (table && table->isColumnHidden(c)))
                    continue;
                any = true;
                GridCell cell;
                cell.view = view;
                cell.index = i;
                cell.column = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
                // The row heading goes into the cell's name only when the user can see it, so a
                // message about the cell matches the screen.
                const QString row = table && table->verticalHeader()->isVisible()
                                        ? model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString().simplified()
                                        : QString();
                cell.name = row.isEmpty() ? cell.column : row + u' ' + cell.column;
                bool number = false;
                // The cell's present text decides: "1,200" makes it a number cell, while an empty
                // cell does not count as one.
                QString(i.data(Qt::DisplayRole).toString()).remove(u',').trimmed().toDouble(&number);
                cell.number = number;
                for (const char *word : {"상한", "하한", "기준"})
                    cell.limit = cell.limit || cell.column.contains(QString::fromUtf8(word));
                out << cell;
            }
            taken += any ? 1 : 0;
        }
    }
    return out;
}

namespace {

// The editor the view opened on `index`, or nullptr.
QWidget *openCellEditor(const GridCell &cell)
{
    QAbstractItemView *view = cell.view;
    if (!cell.index.isValid())
        return nullptr;
    // The cell must be scrolled into view first, or its rectangle would lie outside the viewport
    // and the click would miss it.
    view->scrollTo(cell.index);
    const QRect at = view->visualRect(cell.index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
    // Tested again, because the click may have run handlers that changed the model.
    if (!cell.index.isValid())
        return nullptr;
    if (view->currentIndex() != cell.index)
        view->setCurrentIndex(cell.index);
    // The click may or may not have opened the editor, depending on the view's edit triggers, so
    // it is asked for explicitly.
    view->edit(cell.index);
    QApplication::processEvents();
    // The editor is recognised by the focus: it is the focused widget inside the view. If the
    // focus stayed on the view or went elsewhere, no editor opened.
    QWidget *editor = QApplication::focusWidget();
    return editor && editor != view && view->isAncestorOf(editor) ? editor : nullptr;
}

}  // namespace

// Returns false when the cell opened no editor, in which case nothing was typed. Return commits
// the text, and the events that follow let the form react before the caller looks at it.
bool typeIntoCell(const GridCell &cell, const QString &text)
{
    QWidget *editor = openCellEditor(cell);
    if (!editor)
        return false;
    // Selecting the old text makes the first key replace it instead of adding to it.
    if (auto *e = qobject_cast<QLineEdit *>(editor))
        e->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

// Opens the cell and confirms it without typing, for checking that a mere visit stores nothing.
// Moving the focus back to the view then sets off whatever hangs on leaving the editor.
void passThroughCell(const GridCell &cell)
{
    if (QWidget *editor = openCellEditor(cell))
        QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    if (cell.view)
        cell.view->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// --- windows the buttons open --------------------------------------------------------------

QList<QAbstractButton *> windowButtons(QWidget &form)
{
    // Buttons that close the form, make, copy or delete documents or pop up a menu open no
    // window the user meets: a question the suite's prompter answers would act on its own.
    static const QStringList kept = {QStringLiteral("닫기"), QStringLiteral("종료"), QStringLiteral("입력"),
                                     QStringLiteral("삭제"), QStringLiteral("연속입력"), QStringLiteral("Qmenu"),
                                     QStringLiteral("복사")};
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : form.findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(&form) || !b->isEnabled() || b->isCheckable())
            continue;
        bool onTitleBar = false;
        for (QWidget *p = b->parentWidget(); p && p != &form; p = p->parentWidget())
            onTitleBar = onTitleBar || p->inherits("vmz::ui::TitleBar");
        // Matched by object name or by text. The text is compared without spaces and without the
        // "&" that marks a shortcut key.
        if (onTitleBar || kept.contains(b->objectName()) || kept.contains(dense(b->text()).remove(u'&')))
            continue;
        out << b;
    }
    return out;
}

namespace {

// Counts the keys and presses that reach `window` or a widget on it.
class InputSeen : public QObject {
public:
    // Installed on the application, the filter sees an event before the widget it is meant for,
    // whichever child that is. The destructor takes it off again.
    explicit InputSeen(QWidget *window) : window_(window) { qApp->installEventFilter(this); }
    ~InputSeen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == window_) {
            if (event->type() == QEvent::KeyPress)
                key = true;
            else if (event->type() == QEvent::MouseButtonPress)
                press = true;
        }
        // Returning false lets the event go on to its target, so watching changes nothing.
        return false;
    }
    bool key = false;
    bool press = false;

private:
    QPointer<QWidget> window_;
};

QAbstractButton *cancelButton(QWidget *window)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(window) && b->isEnabled() && dense(b->text()).remove(u'&') == QStringLiteral("취소"))
            return b;
    return nullptr;
}

}  // namespace

// Sends the click to the native window instead of the widget. Qt then finds the target itself, so
// a modal window in front or a widget lying on top stops the click just as it would for the user.
// Without a native window nothing is clicked.
void clickAsTheUser(QWidget *widget)
{
    QWidget *window = widget->window();
    if (QWindow *handle = window->windowHandle())
        QTest::mouseClick(handle, Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
}

// Clicks the button, tries out the window it opens and closes it again; the result is empty when
// none opened. click() may not return until a modal window is closed, so the meeting has to happen
// from a timer that runs in that window's own event loop.
std::optional<OpenedWindow> clickAndMeetWindow(QAbstractButton *button)
{
    QWidget *form = button->window();
    // Windows already open must not be taken for the new one. QPointer guards against one of them
    // being deleted meanwhile.
    QList<QPointer<QWidget>> shownBefore;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->isVisible())
            shownBefore << t;
    const auto newWindow = [&]() -> QWidget * {
        for (QWidget *t : QApplication::topLevelWidgets()) {
            if (!t->isVisible() || t == form || shownBefore.contains(t) || qobject_cast<QMenu *>(t)
                || t->windowType() == Qt::ToolTip || t->windowType() == Qt::Popup)
                continue;
            return t;
        }
        return nullptr;
    };
    std::optional<OpenedWindow> met;
    bool meeting = false;
    const auto meet = [&](QWidget *window) {
        // The events processed below let the timer fire again; this flag stops it from meeting the
        // same window a second time.
        meeting = true;
        OpenedWindow o;
        o.name = window->windowTitle().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                 : window->windowTitle();
        o.frame = window->frameGeometry();
        // The window may delete itself at any of the steps that process events, so `alive` is
        // checked again before each later use.
        QPointer<QWidget> alive(window);
        window->activateWindow();
        QApplication::processEvents();
        if (alive && alive->windowHandle()) {
            InputSeen seen(window);
            // Shift alone types nothing, and the corner at 1,1 is unlikely to hold a control, so
            // the trial shows whether input arrives without setting anything off. Both the key and
            // the press must get through, else the window counts as blocked.
            QTest::keyClick(alive->windowHandle(), Qt::Key_Shift);
            QTest::mouseClick(alive->windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
            QApplication::processEvents();
            o.tookInput = seen.key && seen.press;
            o.blocked = !o.tookInput;
        }
        if (alive && alive->windowHandle()) {
            if (QAbstractButton *cancel = cancelButton(window)) {
                o.closedBy = QStringLiteral("취소");
                clickAsTheUser(cancel);
            } else {
                o.closedBy = QStringLiteral("Escape");
                QTest::keyClick(alive->windowHandle(), Qt::Key_Escape);
            }
            QApplication::processEvents();
        }
        // Noted before the forced closing below, so it tells whether the user's own way out
        // worked.
        o.closed = !alive || !alive->isVisible();
        // Closes the window by force if it is still there; otherwise a modal one would keep
        // click() from returning.
        if (alive && alive->isVisible()) {
            if (auto *d = qobject_cast<QDialog *>(alive.data()))
                d->reject();
            else
                alive->close();
            QApplication::processEvents();
        }
        met = o;
        meeting = false;
    };
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (met || meeting)
            return;
        if (QWidget *w = newWindow())
            meet(w);
    });
    watch.start();
    button->click();
    QApplication::processEvents();
    watch.stop();
    // A window that does not block can appear and let click() return before the timer has fired
    // once, so it is looked for once more here.
    if (!met)
        if (QWidget *w = newWindow())
            meet(w);
    return met;
}

}  // namespace vmz::test
