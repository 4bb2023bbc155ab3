#pragma once

// What the forms' conformance suite needs around one form: a fresh program folder started by
// the program's own start-up, the stored state of every database file, the boxes of a test
// form sorted by what they hold, and the texts that are verdicts.
#include "documents/TestForm.h"
#include "form_steps.h"
#include "documents/document_prompts.h"
#include "shell/prompts.h"

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace vmz::test {

// The offscreen platform with one 1920x1080 screen, set before the application starts.
void useFullHdScreen();

// Keeps every message of the shell and of the forms; questions are answered Yes.
class SuitePrompter final : public shell::Prompter, public documents::DocumentPrompter {
public:
    bool askYesNo(const QString &, const QString &text) override
    {
        messages << text;
        return true;
    }
    void inform(const QString &, const QString &text, Icon) override { messages << text; }
    documents::Answer ask(QWidget *, const QString &, const QString &text, documents::Answer) override
    {
        messages << text;
        return documents::Answer::Yes;
    }
    void inform(QWidget *, const QString &, const QString &text) override { messages << text; }

    QStringList messages;
};

// A program folder as an installation has it (the shipped data, the configuration record,
// test mode, so the shared data folder is ../sever_data beside it), the program's start-up
// run in it up to the main window, and `work` run in the main window's place with the
// globals a 1920x1080 screen gives (forms open at 230, 230).
class FreshProgram {
public:
    FreshProgram();
    ~FreshProgram();
    // Runs the start-up and then `work`; false when the start-up did not reach the main window.
    bool run(const std::function<void()> &work);

    // The main window's work area: from the work forms' place to the main window's bottom right.
    QRect workArea() const;
    QString prog() const;
    QString data() const;
    // Every file of the error log folder.
    QStringList errorLogs() const;

    SuitePrompter prompter;

private:
    QTemporaryDir root_;
    QString previous_;
    QRect workArea_;
    std::unique_ptr<shell::Prompter> shellPrompter_;
};

// The stored rows of every table of every database file under `folders`: per "file/table",
// every row with every column (record numbers and revisions included), a line a row.
QMap<QString, QByteArray> storedState(const QStringList &folders);
// The tables that differ between two states, each with its first rows that differ (added
// tables included).
QStringList changedTables(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after);

// The program's globals (the fixed list) as texts, arrays place by place.
QMap<QString, QString> globalsState();

// A bound box's kind of content.
bool isNumberBox(documents::TestForm &form, const documents::BoxBinding &binding);
// A box the user types a reading into (not a result, limit, document number or text box).
bool isReadingBox(documents::TestForm &form, const documents::BoxBinding &binding);
// What a message about a box must name: its caption, else its object name.
QString boxName(const documents::TestForm::BoundBox &box);
// Why `message` does not name `box` as the screen shows it ("" when it does): it must hold
// the visible caption nearest the box, on its left in its row or above it in its column, or
// its group's title and the heading above it (blanks ignored), and never the box's object
// name where no caption on the screen reads so.
QString notNamedAsShown(const QString &message, const QWidget *box);

// Whether `text` (blanks ignored) is a verdict word: 합격, 불합격, 적합, 무해 and the like.
bool isVerdict(const QString &text);
// The number of verdict words in `text` (blanks ignored).
int verdictWords(const QString &text);
// The verdict words among the static texts of the form's layouts in `prog` (print*/NAME.json).
int layoutVerdictWords(const QString &prog, const QString &form);

// The texts of visible labels and boxes of `form` that are verdicts.
QStringList shownVerdicts(QWidget &form);

// The controls of `form` the user sees, for the overlap check: boxes, labels with a text, a
// picture or a frame, buttons, lists, grids and drawings, each in form coordinates.
struct Control {
    QString name;
    QRect rect;   // the part that shows: less than `whole` where the form or a frame cuts it off
    QRect whole;
    const QWidget *widget = nullptr;
};
QList<Control> visibleControls(QWidget &form);
// The visible controls a frame, group or tab strip that does not hold them lies across: its
// edge runs over them (a tab pane over a tick, a group's edge through a box).
QStringList cutBySiblingFrames(QWidget &form);

// Closes every modal dialog that comes up while it lives, keeping the titles; `allow` lets
// a step drive the dialog it opens itself.
class DialogSweeper {
public:
    DialogSweeper();
    ~DialogSweeper();
    QStringList swept;
    bool allow = false;

private:
    class QTimer *timer_;
};

}  // namespace vmz::test
