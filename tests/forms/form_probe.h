#pragma once

// What the forms' conformance suite needs around one form: a fresh program folder started by
// the program's own start-up, the stored state of every database file, the boxes of a test
// form sorted by what they hold, and the texts that are verdicts.
#include "documents/TestForm.h"
#include "form_steps.h"
#include "documents/document_prompts.h"
#include "shell/prompts.h"
#include "printing/print_output.h"

#include <QMap>
#include <QPointer>
#include <QPersistentModelIndex>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QLineEdit;
#include <memory>
#include <optional>

class QAbstractButton;
class QAbstractItemView;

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

    // The main window's work area: from the work forms' place to the main window's right edge,
    // ending above its status bar.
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

// The pages of the form's tab strips (tab widgets and ribbon bars), a page made by another
// window's page class included; a tab the user cannot see is left out.
QList<QWidget *> tabPages(QWidget &form);
// Runs `work` with each page of the form's tab strips shown in turn (once as the form stands
// when it has none), then shows the pages that were current before again.
void onEveryPage(QWidget &form, const std::function<void()> &work);
// The boxes of the form's pages that the form does not bind itself but that show a number
// field of its document, named by the field (the pages' own boxes over the document): enabled
// and editable ones, for the checks that the bound boxes get.
QList<QLineEdit *> pageReadingBoxes(documents::TestForm &form);

// The texts of visible labels and boxes of `form` that are verdicts, on every page of its tab
// strips.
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
    // The program's own modal windows the check opened (the form under test, modal to its
    // group form, and that group form): they stay.
    QList<QPointer<QWidget>> kept;

private:
    class QTimer *timer_;
};

// --- what a print carries, field by field (check (j)) -------------------------------------

// One field of a print as it came out: the name the layout prints it from and its text.
struct PrintedField {
    QString expr;
    QString text;
};

// Takes the preview's place while it lives: keeps the fields every run printed (the last run
// replaces the earlier ones) and writes the run to `path` as a PDF file.
class PrintedFields : public printing::ReportOutput {
public:
    explicit PrintedFields(QString path);
    ~PrintedFields() override;
    void show(const report::RenderedDocument &document, const printing::RunRequest &) override;
    void pause(int) override {}
    void inform(const QString &, const QString &text) override { messages << text; }

    QString path;
    int runs = 0;
    bool written = false;
    QList<PrintedField> fields;
    QStringList messages;
};

// What the print and the screen say as verdicts: the verdict words (isVerdict) and the word
// of an item without a limit ("기준없음"), each without blanks.
bool isVerdictOrNoLimit(const QString &text);
// The texts of the labels and boxes of `form` that are verdicts (isVerdictOrNoLimit), without
// blanks, sorted: those on every page of a tab strip count, hidden ones do not.
QStringList screenVerdictWords(QWidget &form);
// The verdict fields of a print, without blanks, sorted.
QStringList printedVerdictWords(const QList<PrintedField> &fields);
// The texts printed from `name` (letter case ignored; "alias.name" and "m.name" count as
// `name`).
QStringList printedTexts(const QList<PrintedField> &fields, const QString &name);
// Whether `text` reads as a number (blanks and thousands separators ignored); its value.
bool readsAsNumber(const QString &text, double *value = nullptr);
// Whether a printed number text is the number a box shows, to the places the coarser of
// the two has ("2.98" and "2.980" are; "0.0" and "" are not).
bool sameShownNumber(const QString &shown, const QString &printed);
// An editable cell of a grid the user sees on the form, named as a message names a cell: by
// its row heading (when the grid shows row headings) and its column heading.
struct GridCell {
    QAbstractItemView *view = nullptr;
    QPersistentModelIndex index;
    QString name;
    QString column;  // the column heading alone
    bool number = false;  // the cell shows a number
    bool limit = false;   // its column holds a limit (상한, 하한, 기준)
};
// The editable cells of the grids of `form` the user sees, the first `rows` rows of each.
QList<GridCell> editableGridCells(QWidget &form, int rows = 1);
// The user types `text` into the cell: the cell clicked, its editor opened, the text typed over
// what it shows, Enter. False when the cell opens no editor.
bool typeIntoCell(const GridCell &cell, const QString &text);
// The user passes through the cell: a click on it, its editor opened and left with Enter
// unchanged, the focus back to the grid.
void passThroughCell(const GridCell &cell);

// A window or dialog a button of a form opened, as the user met it while it was up.
struct OpenedWindow {
    QString name;           // its title, else its class
    QRect frame;            // where it lay
    bool blocked = false;   // another modal window kept it from taking input
    bool tookInput = false; // a key and a click sent as the window system sends them reached it
    bool closed = false;    // a click on 취소, or Escape, sent as the window system sends them, closed it
    QString closedBy;
};
// The buttons of `form` the user sees that may open a window: every enabled visible button
// but those that close the form, make, copy or delete documents or pop up a menu.
QList<QAbstractButton *> windowButtons(QWidget &form);
// Clicks `button` and, when a window or dialog comes up (modal or not), meets it as a user:
// a key and a click on it, then 취소 or Escape, each sent through the window system's path, so
// that a window a modal one blocks takes none of them. Nothing when none came up.
std::optional<OpenedWindow> clickAndMeetWindow(QAbstractButton *button);
// A click on `widget` as the window system delivers it, through its window: a window that a
// modal one blocks never gets it.
void clickAsTheUser(QWidget *widget);

}  // namespace vmz::test
