#include "form_probe.h"

#include "platform/store/store.h"
#include "shell/MainWindow.h"
#include "shell/pub_var.h"
#include "shell/startup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

namespace vmz::test {

namespace {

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

void touch(const QString &path, const QByteArray &content = {})
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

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
    SuitePrompter &to_;
};

}  // namespace

void useFullHdScreen()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(R"({"windowFrameMargins": false, "screens": [{"name": "main", "x": 0, "y": 0, "width": 1920,
                "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
}

FreshProgram::FreshProgram()
{
    previous_ = QDir::currentPath();
    copyTree(QStringLiteral(VMZ_SOURCE_DIR "/data"), prog());
    QDir().mkpath(data());
    QDir(prog()).mkpath(QStringLiteral("edbf"));
    touch(QDir(prog()).filePath(QStringLiteral("test.txt")));
    touch(QDir(prog()).filePath(QStringLiteral("config.Vmz")), QByteArray(40, ' '));
    shellPrompter_ = shell::setPrompter(std::make_unique<ForwardingPrompter>(prompter));
}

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

QStringList FreshProgram::errorLogs() const
{
    return QDir(QDir(prog()).filePath(QStringLiteral("edbf"))).entryList(QDir::Files);
}

bool FreshProgram::run(const std::function<void()> &work)
{
    QDir::setCurrent(prog());
    shell::StartupCalls calls = shell::defaultStartupCalls();
    calls.updateCheck = {};
    calls.serverConnections = {};
    bool reached = false;
    calls.mainWindow = [&] {
        reached = true;
        // The main window as the program opens it; the forms open over it.
        shell::MainWindow window;
        window.show();
        QApplication::processEvents();
        // The status bar stays in sight: the work area ends above it.
        workArea_ = QRect(QPoint(std::min(shell::pv().vleft.integer(), window.frameGeometry().left()),
                                 shell::pv().vtop.integer()),
                          QPoint(window.frameGeometry().right(),
                                 window.mapToGlobal(window.statusBar()->geometry().topLeft()).y() - 1));
        work();
        window.close();
        QApplication::processEvents();
        return 0;
    };
    documents::ScopedDocumentPrompter scoped(&prompter);
    shell::menu(calls);
    return reached;
}

QRect FreshProgram::workArea() const
{
    return workArea_;
}

QMap<QString, QByteArray> storedState(const QStringList &folders)
{
    QMap<QString, QByteArray> state;
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.db")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            sqlite3 *db = nullptr;
            if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                sqlite3_close(db);
                continue;
            }
            sqlite3_busy_timeout(db, 2000);
            QStringList tables;
            sqlite3_stmt *list = nullptr;
            sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &list,
                               nullptr);
            while (list && sqlite3_step(list) == SQLITE_ROW)
                tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
            sqlite3_finalize(list);
            for (const QString &table : tables) {
                QByteArray rowsText;
                sqlite3_stmt *rows = nullptr;
                const QByteArray sql = "SELECT rowid, * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
                if (sqlite3_prepare_v2(db, sql.constData(), -1, &rows, nullptr) != SQLITE_OK) {
                    sqlite3_finalize(rows);
                    sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table.toUtf8() + "\"").constData(), -1, &rows, nullptr);
                }
                while (rows && sqlite3_step(rows) == SQLITE_ROW) {
                    for (int col = 0; col < sqlite3_column_count(rows); ++col) {
                        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(rows, col));
                        rowsText += QByteArray(sqlite3_column_name(rows, col)) + '=' + QByteArray(text ? text : "<null>") + ' ';
                    }
                    rowsText += '\n';
                }
                sqlite3_finalize(rows);
                state.insert(QDir(folder).relativeFilePath(path) + u'/' + table, rowsText);
            }
            sqlite3_close(db);
        }
    }
    return state;
}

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
            for (int p = 1; p <= v.size(); ++p)
                places << v.textAt(p);
            state.insert(name, places.join(u'|'));
        } else if (v.object() || v.value().metaType().id() == QMetaType::QObjectStar) {
            state.insert(name, v.object() ? v.object()->objectName() : QStringLiteral("<no object>"));
        } else {
            state.insert(name, v.text());
        }
    }
    return state;
}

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
const QRegularExpression &verdictPattern()
{
    static const QRegularExpression re(QStringLiteral("불합격|합격|부적합|적합|무해|유해"));
    return re;
}
}  // namespace

bool isVerdict(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^(불합격|합격|부적합|적합|무해|유해|무해합격|양호|불량|OK|NG)$"));
    return whole.match(dense(text)).hasMatch();
}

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

QStringList shownVerdicts(QWidget &form)
{
    QStringList found;
    for (QLabel *l : form.findChildren<QLabel *>())
        if (l->isVisibleTo(&form) && isVerdict(l->text()))
            found << l->objectName() + u'=' + l->text();
    for (QLineEdit *e : form.findChildren<QLineEdit *>())
        if (e->isVisibleTo(&form) && isVerdict(e->text()))
            found << e->objectName() + u'=' + e->text();
    return found;
}

QList<Control> visibleControls(QWidget &form)
{
    QList<Control> list;
    const auto counts = [](QWidget *w) {
        if (auto *l = qobject_cast<QLabel *>(w))
            return !l->text().trimmed().isEmpty() || !l->pixmap().isNull();
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
               qobject_cast<QAbstractItemView *>(w);
    };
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
        QRect rect = whole & form.rect();
        for (QWidget *p = w->parentWidget(); p && p != &form; p = p->parentWidget())
            rect &= QRect(p->mapTo(&form, QPoint(0, 0)), p->size());
        if (rect.isEmpty())
            continue;
        QString name = w->objectName();
        if (auto *l = qobject_cast<QLabel *>(w))
            name += u'"' + l->text().left(20) + u'"';
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            name += u'"' + b->text() + u'"';
        list.append({QString::fromLatin1(w->metaObject()->className()) + u':' + name, rect, whole});
    }
    return list;
}

DialogSweeper::DialogSweeper() : timer_(new QTimer)
{
    timer_->setInterval(20);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        if (allow)
            return;
        if (QWidget *w = QApplication::activeModalWidget()) {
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
    delete timer_;
}


}  // namespace vmz::test
