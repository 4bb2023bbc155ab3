/*
 * Opens the forms named in the PROBE environment variable one after another and prints what it
 * observes to standard output; the test body makes no assertions itself, so its result has to be
 * read. A form is opened on a fixed day, given a new record, walked through box by box, measured
 * for input width and overlapping widgets, and finally printed. Writes are noticed by comparing
 * the sum of _rev before and after a step. The prompter's messages are emptied between stages so
 * that they are listed under the stage that caused them, and the edbf folder is cleared before the
 * next form.
 */
#include "concrete_fixture.h"
#include "concrete/concrete_forms.h"
#include "shell/form_registry.h"
#include <QComboBox>
#include <QCheckBox>
#include <QAbstractButton>
#include <QTableView>
#include <QTabWidget>
#include <cstdio>

using namespace vmz;

namespace {
class Probe : public concrete::test::ConcreteFormTest {};

// Condenses a table's revision counters into one number, so a write that moves a row's _rev shows
// as a changed sum. The coalesce turns the NULL sum of an empty table into 0, and an aggregate
// query returns one row even then, so rows[0][0] exists.
qint64 revs(const QString &table)
{
    return shell::session().fetch(QStringLiteral("SELECT coalesce(sum(_rev),0) FROM %1").arg(table)).rows[0][0].toLongLong();
}
// Writes the table as text, one line per row, with a bar after each trimmed value, so that two
// states can be compared by eye.
QString dump(const QString &table)
{
    auto r = shell::session().fetch(QStringLiteral("SELECT * FROM %1").arg(table));
    QString out;
    for (auto &row : r.rows) { for (auto &v : row) out += v.toString().trimmed() + u'|'; out += u'\n'; }
    return out;
}

TEST_F(Probe, All)
{
    // The forms must be registered before findForm can look them up in the loop below.
    concrete::installConcreteForms();
    { store::Database &sh = shell::session().openDatabase(folder.path(), tables::kShippingDb, store::OpenMode::CreateIfMissing);
      sh.ensureTable(tables::tableSpec(u"공시체대장")->def); shell::pv().최초사용일자 = QDate(2020, 1, 1); }
    // The same 230 and 150 return as the left and top bounds of the geometry check further down;
    // change them together.
    shell::pv().vleft = 230; shell::pv().vtop = 150;
    // Names are separated by commas without trimming. If PROBE is unset, split still yields one
    // empty name, so the loop runs once instead of not at all.
    QStringList names = qEnvironmentVariable("PROBE").split(u',');
    for (const QString &name : names) {
        printf("===== %s\n", qPrintable(name));
        const shell::FormInfo *info = shell::findForm(name);
        if (!info || !info->factory) { printf("no factory\n"); continue; }
        QWidget *w = nullptr;
        // A form that throws while being built is reported and skipped, so the remaining names
        // still get their turn.
        try { w = info->factory(nullptr); } catch (std::exception &e) { printf("open failed %s\n", e.what()); continue; }
        auto *tf = qobject_cast<documents::TestForm *>(w);
        form.reset(tf);
        // The day is pinned before show, so that whatever the form derives from today while
        // opening is repeatable. Setting REALDAY leaves the form's own clock in place.
        if (!getenv("REALDAY")) tf->setToday([] { return QDate(2026, 12, 26); });
        tf->show();
        QCoreApplication::processEvents();
        // The target folder has to exist already, because QPixmap::save creates no directories.
        if (getenv("SHOT")) { QCoreApplication::processEvents(); tf->grab().save(QStringLiteral("/tmp/conmix/%1.png").arg(name)); }
        QRect fg = tf->frameGeometry();
        // QRect::right() and bottom() are the last pixel inside, not one past it: from left 230 a
        // frame may be 1453 wide (230 + 1453 - 1 = 1682), and from top 150 it may be 881 high.
        printf("geometry %d,%d %dx%d  fits=%d\n", fg.x(), fg.y(), fg.width(), fg.height(),
               fg.left() >= 230 && fg.right() <= 1682 && fg.top() >= 150 && fg.bottom() <= 1030);
        printf("errs before new: %d prompts %d\n", errorLogs(), int(prompter.told.size()));
        tf->findChild<QPushButton *>(QStringLiteral("입력"))->click();
        QCoreApplication::processEvents();
        const QString table = tf->table().definition().name; const QString layout = tf->spec().name;
        printf("errs after new: %d rows %s\n", errorLogs(), qPrintable(dump(table).left(600)));
        // The \s* parts let a verdict match when it is spaced out for display, such as 합   격.
        QRegularExpression verdict(QStringLiteral("합\\s*격|적\\s*합|양\\s*호|불\\s*량|O\\.?K|N\\.?G|판정"));
        for (QWidget *c : tf->findChildren<QWidget *>()) {
            if (!c->isVisibleTo(tf)) continue;
            QString t;
            if (auto *e = qobject_cast<QLineEdit *>(c)) t = e->text();
            else if (auto *l = qobject_cast<QLabel *>(c)) t = l->text();
            // A label is listed when it holds a verdict word. A line edit is also listed when it
            // holds something other than a plain zero: 0 and 0.00 are dropped, 0.10 is kept.
            if (t.contains(verdict) || (qobject_cast<QLineEdit*>(c) && !t.trimmed().isEmpty() && t.trimmed() != "0" && !QRegularExpression("^0\\.0*$").match(t.trimmed()).hasMatch()))
                printf("  shows %s [%s]: %s\n", c->metaObject()->className(), qPrintable(c->objectName()), qPrintable(t));
        }
        for (auto &m : prompter.told) printf("  told: %s\n", qPrintable(m));
        prompter.told.clear();
        // Tab through and click into each box
        qint64 before = revs(table);
        QString dbefore = dump(table);
        QList<QLineEdit *> edits;
        // Keeps the boxes a user could type into. isVisibleTo also drops boxes on a tab page that
        // is not in front.
        for (QLineEdit *e : tf->findChildren<QLineEdit *>())
            if (e->isVisibleTo(tf) && e->isEnabled() && !e->isReadOnly()) edits << e;
        for (QLineEdit *e : edits) {
            // The sum is taken again per box, so a write is pinned to the box that caused it.
            // Nothing is typed here, so a moved revision means that merely entering and leaving
            // the box wrote to the table.
            qint64 r0 = revs(table);
            QTest::mouseClick(e, Qt::LeftButton);
            QCoreApplication::processEvents();
            QTest::keyClick(e, Qt::Key_Tab);
            QCoreApplication::processEvents();
            if (revs(table) != r0) printf("  rev moved at box %s (parent %s %s)\n", qPrintable(e->objectName()), e->parentWidget()->metaObject()->className(), qPrintable(e->parentWidget()->objectName()));
        }
        // A second walk moves the focus by program, without mouse or Tab. Ending on the grid makes
        // the last box lose its focus too, so its leaving code also runs before the final sum is
        // read.
        for (QLineEdit *e : edits) { e->setFocus(); QCoreApplication::processEvents(); }
        tf->grid()->setFocus();
        QCoreApplication::processEvents();
        qint64 after = revs(table);
        printf("tab: %d boxes rev %lld -> %lld\n", int(edits.size()), before, after);
        if (before != after) printf("BEFORE\n%s\nAFTER\n%s\n", qPrintable(dbefore.left(1500)), qPrintable(dump(table).left(1500)));
        for (auto &m : prompter.told) printf("  told: %s\n", qPrintable(m));
        prompter.told.clear();
        printf("errs after tab: %d\n", errorLogs());
        // unsigned check
        for (QLineEdit *e : edits) {
            auto *v = e->validator();
            int pos = 0; QString minus = "-1";
            // Intermediate counts as accepting the minus; just Invalid refuses it. A box without a
            // validator also gives 0, so read sign together with the validator value in the
            // output.
            bool signOk = v && v->validate(minus, pos) != QValidator::Invalid;
            if (getenv("BOXES")) printf("  box %s sign=%d validator=%d text=[%s] tip=[%s]\n", qPrintable(e->objectName()), signOk, v != nullptr, qPrintable(e->text()), qPrintable(e->toolTip()));
        }
        for (const auto &bb : tf->boundBoxes()) {
            const auto *b = bb.binding;
            // Boxes bound to no field of this table have no column width to compare with.
            if (b->field.isEmpty() || !tf->table().hasField(b->field)) continue;
            const auto *def = tf->table().definition().field(b->field);
            const bool num = def->type == store::FieldType::Numeric || def->type == store::FieldType::Integer;
            if (!num) { printf("  TEXT %s field %s kind %d check=%d\n", qPrintable(bb.edit->objectName()), qPrintable(b->field), int(b->kind), bool(b->limitCheck)); continue; }
            // The column width includes the decimal point: width 5 with 1 decimal leaves 5 - 2 = 3
            // integer digits.
            int fi = def->width - (def->decimals > 0 ? def->decimals + 1 : 0), fd = def->decimals;
            int mi = fi, md = fd;
            // Thousands commas take no digit: a mask 9,999.9 becomes 9999.9, giving 4 integer
            // digits and 1 decimal. Without a mask the field's own digits are used, so such a box
            // is not marked WIDER.
            if (!b->mask.isEmpty()) { QString m = QString(b->mask).remove(','); int p = m.indexOf('.'); mi = p < 0 ? m.size() : p; md = p < 0 ? 0 : m.size() - p - 1; }
            if (b->kind != documents::BoxKind::Result)
                printf("  NUM %s field %s(%d,%d) mask '%s' (%d,%d) sign=%d kind=%d%s\n", qPrintable(bb.edit->objectName()), qPrintable(b->field), def->width, def->decimals, qPrintable(b->mask), mi, md, b->sign, int(b->kind), (mi > fi || md > fd) ? "  <<< WIDER" : "");
        }
        // overlaps
        QList<QWidget *> leaves;
        for (QWidget *c : tf->findChildren<QWidget *>()) {
            if (!c->isVisibleTo(tf) || c->isWindow()) continue;
            // Gathers the widgets that show something themselves; plain containers would overlap
            // their own contents. Charts are recognised by class name, which needs no chart header
            // here.
            if (qobject_cast<QLineEdit *>(c) || qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c) || qobject_cast<QComboBox *>(c) || qobject_cast<QTableView *>(c) || QString(c->metaObject()->className()).contains("Chart")) {
                // skip line edits inside combos / spin
                if (qobject_cast<QLineEdit*>(c) && qobject_cast<QComboBox*>(c->parentWidget())) continue;
                // Widgets inside a table sit on its viewport, so the table is the grandparent;
                // they lie over the table by design.
                if (c->parentWidget() && (qobject_cast<QTableView*>(c->parentWidget()->parentWidget()) )) continue;
                leaves << c;
            }
        }
        for (int i = 0; i < leaves.size(); ++i)
            for (int j = i + 1; j < leaves.size(); ++j) {
                QWidget *a = leaves[i], *b = leaves[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
                // Positions are relative to each widget's own parent, so both rectangles are
                // mapped to the form before they are intersected.
                QRect ra(a->mapTo(tf, QPoint(0,0)), a->size()), rb(b->mapTo(tf, QPoint(0,0)), b->size());
                QRect x = ra.intersected(rb);
                // A shared strip one pixel wide or high is tolerated, so frames that just touch
                // are not reported.
                if (x.width() > 1 && x.height() > 1) {
                    auto txt = [](QWidget *w){ if (auto*l=qobject_cast<QLabel*>(w)) return l->text(); if (auto*b=qobject_cast<QAbstractButton*>(w)) return b->text(); return QString(); };
                    printf("  OVERLAP %s[%s '%s'] %d,%d %dx%d  x  %s[%s '%s'] %d,%d %dx%d\n", a->metaObject()->className(), qPrintable(a->objectName()), qPrintable(txt(a)), ra.x(), ra.y(), ra.width(), ra.height(),
                           b->metaObject()->className(), qPrintable(b->objectName()), qPrintable(txt(b)), rb.x(), rb.y(), rb.width(), rb.height());
                }
            }
        // print
        for (const char *st : {"print", "print_j", "print_k"}) for (const QString &f : QDir(QStringLiteral(VMZ_SOURCE_DIR "/data/") + st).entryList(QDir::Files)) { QDir().mkpath(folder.file(st)); QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/") + st + "/" + f, folder.file(QString(st) + "/" + f)); }
        // An extra print run for debugging: the capture object lives until the end of this block,
        // so it is gone before the regular print below.
        if (getenv("PRINTDBG")) { printing::installPrinting(); printing::testing::CapturingOutput o; tf->findChild<QPushButton *>(QStringLiteral("Qprint"))->click(); printf("runs %d msgs %s prompts %s 부터=%s 까지=%s\n", int(o.runs.size()), qPrintable(o.messages.join("|")), qPrintable(prompter.told.join("|")), qPrintable(qobject_cast<QLineEdit*>(tf->findChild<QWidget*>("부터"))->text()), qPrintable(qobject_cast<QLineEdit*>(tf->findChild<QWidget*>("까지"))->text())); }
        // The layout file is looked up by the form's layout name in capitals. If printing throws,
        // printed stays empty and the search below finds no words.
        QString printed; if (!tf->findChild<QPushButton *>(QStringLiteral("Qprint"))) { printf("no quick print\n"); } else try { printed = printedCertificate(layout.toUpper() + ".json"); } catch (std::exception &e) { printf("print failed %s\n", e.what()); }
        QRegularExpression pv2(QStringLiteral("합격|불합격|적합|양호|불량|판정"));
        auto it = pv2.globalMatch(printed);
        // Shows 30 characters of context starting 15 before the match. The start is held at 0, so
        // a match at position 4 still gets text from the beginning.
        QStringList hits; while (it.hasNext()) { auto m = it.next(); hits << printed.mid(std::max<qsizetype>(0, m.capturedStart()-15), 30); }
        printf("print verdict words: %s\n", qPrintable(hits.join(" || ")));
        printf("errs after print: %d\n", errorLogs());
        for (auto &m : prompter.told) printf("  told: %s\n", qPrintable(m));
        prompter.told.clear();
        tf->close();
        form.reset();
        // Cleared after the form is closed and released, then made again empty, so the files this
        // form left in edbf do not reach the next one.
        QDir(folder.file("edbf")).removeRecursively(); QDir().mkpath(folder.file("edbf"));
    }
}
}
