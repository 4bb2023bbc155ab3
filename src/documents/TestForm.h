#pragma once

#include "documents/document_life.h"
#include "documents/field_box.h"
#include "platform/ui/ribbon_window.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace vmz::documents {

class DocumentGridModel;
class TestForm;

// A column of the document grid: header, field, width before v_gridratio.
struct GridColumn {
    QString header;
    QString field;
    int width = 80;
    int extra = 0;  // pixels added after v_gridratio
    bool blankZero = false;  // a number of 0 shows blank: a value not given yet
};

// The standard columns of `docu_disp`: "서류번호" docuno 80, "시험일자" tdate 80, "규격명"
// type 100, "납품처" nap 200.
QList<GridColumn> standardGridColumns();

// The document grid set up anew by a document list placed on the form (never a second grid):
// its columns, its model and what a move of its current cell does. initGrid() (and so
// docu_disp() and every step that sets the grid up again) uses it from then on.
struct GridSetup {
    QList<GridColumn> columns;  // a column may name no field (it shows what the model says)
    // The grid's model from then on (the form takes it); nullptr keeps the form's own.
    DocumentGridModel *model = nullptr;
    bool highlight = true;  // the row of 현레코드위치 in the model's highlight colour
    bool editable = false;  // cells take typing (double click, a key)
    // A move of the current cell (row or column) by the user, in place of the form's own
    // (ddocuno, 현레코드위치, 화면계산표시); previousRow -1 when there was none.
    std::function<void(int row, int previousRow)> moved;
    // A click on a column header.
    std::function<void(int section)> headerClicked;
};

// What a concrete test form declares about itself; the base does the rest.
struct FormSpec {
    QString name;          // form = table = report layout = print-settings key ("jumto")
    QString caption;       // window caption, the text of its work button ("점토함유량")
    QString title;         // title-bar text ("점토덩어리 함유량시험")
    QString database = QStringLiteral("ZNQC_KDBF");
    int 검사종류 = 1;       // 1 incoming-material inspection, 2 other documents
    int prt_jong = 1;      // 1 one row per document, 2 multi-row documents
    // A typed document number must be one no other row holds even where the form prints
    // its rows as a list (prt_jong 2): the specimen register, whose number names one row.
    bool oneRowPerNumber = false;
    int mde_use = 0;       // 1 when the document uses a specified mix; -1 leaves the global as it is
    int 인쇄양식 = 0;       // print style 1 to 3; 0 leaves the global alone
    bool datesFromNumber = true;  // the recompute sets the date fields below from docuno
    // The date fields that follow the date inside docuno (where the table has them).
    QStringList dateFields = {QStringLiteral("tdate"), QStringLiteral("cdate")};
    bool lotFromNumber = true;    // the recompute rebuilds tno from docuno
    bool errorGuard = true;    // the recompute's computation runs under the error guard
    QList<GridColumn> gridColumns;  // empty: the standard columns of docu_disp
    bool highlightRow = false;      // paint the row of the document shown (현레코드위치) cyan
    // A grid with a look of its own: this font family at the grid's own size and this row
    // height, in place of v_font, v_fontsize and v_rowheight; empty / 0: the globals.
    QString gridFont;
    int gridRowHeight = 0;
    QString limitEditor;   // the "기준치" button opens this editor; no button when empty
    bool multiRow = false; // the "연속입력" button (yun_input)
    // A numeric field that is not 0 while the document holds generated readings (see
    // generated_values.h), or several separated by commas ("gen_mask,gen_air": the document
    // holds generated values while any of them is not 0); empty on forms that generate
    // nothing.
    QString generatedField;
    // false: the form carries neither "Q/프린트" nor "Q/메 뉴" and its init does not run
    // FormInit (no quick-print controls); the init gives the document grid the focus and
    // recomputes the current document.
    bool quickPrint = true;
    // Tables of the same database whose rows belong to a document by its docuno (the sets of a
    // standard-deviation document): the delete dialog deletes their rows of the range too, so
    // that a number used again starts without them.
    QStringList documentRowTables;
    // The text of the new-document button (object name "입력" whatever it reads).
    QString newCaption = QStringLiteral("입력");
    // What "출력" does; empty: the print dialog (documentHooks().printDialog).
    std::function<void(TestForm &)> print;
    // How far below vtop the init places the form (most forms clear the ribbon by 80).
    int topOffset = 80;
};

// What the save step tells about the last commit of the work table.
enum class SaveState {
    Saved,    // nothing pending
    Waiting,  // the lock was refused (or the database failed): "저장 대기" shows on the form
};

// The base every test form stands on.
//
// Life (the shell's form switching, or a test, constructs the form and calls open(); the
// form is then shown):
//   open():  the load event, then the init event:
//     1. declareReportVariables()   hook: declareReportVariable() for each value the
//                                   form's report prints
//     2. 검사종류, prt_jong, mde_use and 인쇄양식 from the FormSpec
//     3. openAuxiliaryTables()      hook: limit tables under their alias, before step 4
//     4. form_load()                finame, the work button (shell::ButnMenuCreate),
//                                   form_name; the table in slot 1 (openFormTable: tno
//                                   widened, ordered on the trimmed docuno, table-buffered,
//                                   on the last document); ddocuno, 현레코드위치
//     5. init: placed at vleft, vtop + FormSpec::topOffset; last document; initGrid(); shell::FormInit
//        (quick-print controls), which ends with the first 화면계산표시 and so the first save
//        (FormSpec::quickPrint false: the grid takes the focus and 화면계산표시 runs).
//   화면계산표시():  on the current row of slot 1: ddocuno, v_date, then the date fields
//     (FormSpec::dateFields, by FormSpec::datesFromNumber) and tno (FormSpec::lotFromNumber) where the table has
//     them, then compute(), all under the error guard (guardedCompute: an error is logged in
//     edbf without a message); then s_save(), then the boxes and the grid row show the
//     record. A computation that fails, and a table without a current row, end in
//     clearResults(), so that no result of an earlier document stays beside this one; a
//     failure also shows the small notice "계산 실패" (object "계산실패") until a recompute
//     succeeds. An error the guard does not take (no guard, or a log that cannot be
//     written) is raised after the save.
//     With FormSpec::generatedField, the print value 생성값 and the label 생성값표시 then
//     tell whether the document holds generated readings.
//   s_save():  the attached-test list PMess on GRADE25/GRADE5, the quick-print range
//     (부터, 까지 by CHK; not on NASATEST, MDESIGN, 원재료조회, XRSCHART, nor on a form
//     without those controls), then one commit of slot 1 (saveTable). A refused lock
//     keeps the edits pending and shows the notice "저장 대기"; a document another
//     workstation changed is re-read, not overwritten, the document shown is recomputed
//     from what was re-read, and the user is told.
//   close:  a value typed into a box not yet left is written first (as leaving the box
//     does); a form with pending edits tries s_save() once more and, when that fails, asks
//     whether to close without saving (No keeps it open); then release():
//     releaseAuxiliaryTables(), the report variables released (on the specimen register
//     also start_date and end_date), finame and form_name emptied. The table stays in slot
//     1 until the next form replaces it.
//
// Hooks a concrete form overrides; none needs to call the base:
//   compute()                  its computation and judgement on the current row of slot 1:
//                              writes fields with setField() (verdict words included) and
//                              its report variables; may throw (the guard logs it).
//   clearResults()             shows no results: empties what compute() fills on the screen
//                              and in the report variables (boxes, drawings, print values);
//                              writes no field.
//   declareReportVariables()   declares its report variables (released on close).
//   openAuxiliaryTables() / releaseAuxiliaryTables()   its limit tables.
//   mayRecompute()             false stops a recompute of the current row before anything
//                              (no computation, no save, no refresh): the document lacks
//                              what its computation needs, and the form has told the user.
//   firstDocumentValues()      what the first document of an empty table starts with.
// A concrete form declares each box with one bind() in its constructor (created on body()
// at once; the form places it), each label it fills itself (results, verdicts) with
// bindLabel(), and never connects a box or a label itself.
//
// Two directions are kept apart:
//   user -> record:   boxLeft(), gridRowChosen() and the buttons. Only these write, and each
//                     ends in 화면계산표시 or in a step that commits.
//   record -> boxes:  refreshBoxes(), refreshGrid(), refreshFromDatabase(). Filling boxes or
//                     moving the grid from the record is not an edit: it runs under one
//                     "filling" guard and never writes the buffer or starts a save.
//
// Input boxes turn light cyan (128, 255, 255) with the focus and select their text; leaving
// one (focus out or Enter), changed or not, writes its field and recomputes. Result boxes,
// also those a typed value back-calculates from, take no focus colour. The form's text is
// drawn fully hinted, so that a decimal point stands on the line and never reads as a comma. A limit box
// (BoxBinding::onLimitRow) shows its field of the current row of the open limit alias instead
// of the document's, disabled without one; leaving it after typing writes the text into that
// shared row at once (after its limitCheck, which may refuse it; a box over a buffered limit
// row commits it, BoxBinding::commitsLimitRow), then recomputes (a Plain limit box only
// writes). A box with BoxBinding::onDoubleClick runs it on a left double click. Plain boxes
// (BoxKind::Plain, DocumentNumber) only write their field; the next recompute saves it. A
// number typed into the docuno box must be a valid document number (documentNumberProblem)
// and, where a document is one row (prt_jong 1, oneRowPerNumber), one no other row of the
// table holds (also a row a filter leaves out of the cursor); otherwise the
// user is told and the box shows the stored number again.
//
// "입력" copies the current document; the copy shows the note "이전 서류에서 복사" (object
// "복사표시") until its first edit or until another document is shown. Rows with
// pending edits are painted pale yellow in the grid with the tooltip "저장 대기".
//
// Names reached by other programs: the grid (named finame), the buttons "입력", "출력",
// "닫기", "삭제", "결제란", "Qprint", "Qmenu" (and "기준치", "연속입력" where declared), the
// bound boxes by their object names, the notice "저장대기", the title bar of ui::RibbonWindow,
// and the methods registered with ui::setFormMethod: 화면계산표시, s_save, 서류입력,
// 서류입력1, yun_input, 삭제대화상자, 결재난대화상자, docu_disp, initGrid, refreshForm. The
// registered refreshForm, which printing calls when a run ends, recomputes the document
// shown (화면계산표시), so that no result of the last printed document stays beside it; a
// form with more to show after a print registers its own.
class TestForm : public ui::RibbonWindow {
    Q_OBJECT
public:
    TestForm(FormSpec spec, store::Session &session, QWidget *parent = nullptr);
    ~TestForm() override;

    const FormSpec &spec() const { return spec_; }
    store::Session &session() { return session_; }
    // The cursor of table slot 1 (the form's table once form_load has run).
    store::Cursor &table();

    // Load and init events (see above). Throws StoreError when the table cannot be opened.
    void open();

    // --- the steps every test form has ------------------------------------------------
    // Step 4 of open(); run once.
    void form_load();
    // The recompute (see above); the grid, the pickers, FormInit and printing run it.
    void 화면계산표시();
    // The save (see above); also run by steps that write slot 1 outside a recompute.
    SaveState s_save();
    // "입력": a copy of the current document under the next number of today (addDocument),
    // which becomes the current row and is recomputed. Edits still waiting for the lock are
    // saved first by s_save(). A refused lock or a full day adds nothing and tells the user.
    void 서류입력();
    // The same copy of the row `sourceRecno` (0: the current row) with `overrides` (field ->
    // value) in place of its own values; `companion` (a second table of the form) takes its row
    // under the new number in the same locked insert.
    void 서류입력(qint64 sourceRecno, const QVariantMap &overrides, const CompanionRow &companion = {});
    QDate today() const { return today_ ? today_() : QDate::currentDate(); }
    // "입력" of the specimen register: a row with only docuno and cdate (addRegisterRow).
    void 서류입력1();
    // "연속입력": a copy of the current row of the selected table, same docuno (addRowCopy);
    // 현레코드위치 becomes the new row. A refused lock leaves it pending ("저장 대기").
    void yun_input();
    // "삭제": the delete dialog; the confirmed range goes under the table lock
    // (deleteTextRange), on XRSCHART with the chart rows of slot 7 (deleteNumericRange);
    // then back to the row of 현레코드위치 (the last document when it went) and the grid
    // gets the focus, and the document shown is recomputed. A refused lock
    // deletes nothing and tells the user.
    void 삭제대화상자();
    // "결제란": the approval-box dialog over the print-settings row of the document type
    // (slot 40; added with three boxes when missing). "E:완 료" writes and commits it;
    // "C:취 소" writes nothing. When the commit fails (lock refused, conflict) the edits are
    // taken back and the user is told. Slot 1 is selected afterwards.
    void 결재난대화상자();
    // The standard grid set-up: the four columns of standardGridColumns(), no highlight.
    void docu_disp();
    // The grid's init: binds it to slot 1, sets its columns and look (v_font, v_fontsize,
    // v_rowheight, widths times v_gridratio, regular weight, no delete-mark column), sets 현레코드위치
    // to the current record and puts the grid on it. With FormSpec::highlightRow the row of
    // the document shown is cyan from then on, following every move to another document.
    // Can run again at any time.
    void initGrid();
    // A document list's set-up of the grid (see GridSetup); then initGrid().
    void setGridSetup(GridSetup setup);
    const std::optional<GridSetup> &gridSetup() const { return gridSetup_; }
    DocumentGridModel *gridModel() const { return model_; }
    // Shows the current record of slot 1 in the boxes and the grid (record -> boxes; writes
    // nothing), for steps that changed the document without a recompute. (The method
    // registered under this name recomputes: see above.)
    void refreshForm();
    // The release event (see above); closing the form runs it.
    void release();

    SaveState saveState() const { return saveState_; }
    QTableView *grid() const { return grid_; }
    QWidget *box(const QString &objectName) const;
    // Every bound box in the order declared, with its caption label (nullptr without one) and
    // its declaration: what a check over every form looks through.
    struct BoundBox {
        QLineEdit *edit;
        QLabel *label;
        const BoxBinding *binding;
    };
    QList<BoundBox> boundBoxes() const;

    // A box bound to this form's table, created on `page` (a page placed on the form, see
    // page_host.h), as bind() declares the form's own.
    QWidget *bindOnPage(QWidget *page, const BoxBinding &binding) { return bind(binding, page); }
    // Shows `text` in a box a page declared with bindOnPage(), as the form's own filling
    // (showText): leaving the box with it unchanged is no edit.
    void showOnPage(const QWidget *box, const QString &text) { showText(box, text); }
    // A label on `page` that the form fills itself, as bindLabel() declares the form's own
    // (a click runs `onClick` after the box being typed in was written; the form's cleared
    // results empty it).
    QLabel *bindLabelOnPage(QWidget *page, const QString &objectName, std::function<void()> onClick = {})
    {
        return bindLabel(objectName, std::move(onClick), page);
    }

    // Today's date for numbering; tests set a fixed day. Default: the system date.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }

    // Changes made at other workstations: re-reads slot 1 when the database reports a
    // change (also run by a timer about once a second while the form is open) and then
    // recomputes the document shown, keeping what the user is typing into a box.
    void refreshFromDatabase();

signals:
    // A recompute or refreshForm() has shown the current record in the boxes and the grid:
    // pages that list data of the document shown (its day's log rows) follow it from here.
    void refreshed();

protected:
    // Hooks (see above).
    virtual void compute() {}
    virtual void declareReportVariables() {}
    virtual void openAuxiliaryTables() {}
    virtual void releaseAuxiliaryTables() {}
    virtual void clearResults() {}
    virtual bool mayRecompute() { return true; }
    // The values "입력" gives the first document of an empty table besides its number and
    // dates (a copy of the current document otherwise): none by default.
    virtual QVariantMap firstDocumentValues() const { return {}; }

    // Runs a computation of the form under the recompute's error guard; when it fails the
    // error is logged, clearResults() runs and the notice "계산 실패" shows. Returns whether
    // it ran to its end. For steps that grade without the whole recompute (a box's own
    // routine).
    bool guardedCompute(const std::function<void()> &calculation);

    // Declares the global `name` (holding false) for the life of the form.
    void declareReportVariable(const QString &name);

    // Declares a bound box on body(); returns the box so the form can place it.
    QWidget *bind(const BoxBinding &binding);
    // The same on `parent`, a page of the form (a tab page); its caption label goes there too.
    QWidget *bind(const BoxBinding &binding, QWidget *parent);
    // Declares a label on body() (or on `parent`, a page of the form) named `objectName` that
    // the form fills itself. A left click on it runs `onClick` (none: nothing happens), after
    // a box the user typed into and has not left yet was written as leaving it does, so the
    // click never drops the typing.
    QLabel *bindLabel(const QString &objectName, std::function<void()> onClick = {}, QWidget *parent = nullptr);
    // Writes a field of the current row of slot 1 when its value changes (setIfChanged).
    void setField(QStringView field, const QVariant &value);
    // Shows `text` in the bound box `objectName` as the form's own filling (record -> boxes,
    // for a box without a field that the form fills from its computation): leaving the box
    // with this text unchanged is no edit and runs no back-calculation. During the recompute
    // after another workstation's change a box the user is typing in keeps the typing.
    void showText(const QString &objectName, const QString &text);
    // The same for a box given by itself, for forms whose panels repeat box names.
    void showText(const QWidget *box, const QString &text);
    // Shows the number `value` in the bound box `objectName` as showText() does, at the box's
    // decimals (BoxBinding::decimals, else its picture's, else its field's; none known: as
    // few as the value needs), rounded half away from zero, with '.' for the point whatever
    // the locale and the thousands set apart where the picture sets them apart. A sign
    // never costs a decimal: -0.56 in a "999.99" box shows "-0.56". Not a finite number:
    // the box is emptied.
    void showNumber(const QString &objectName, double value);
    // Shows no results, for a form's clearResults(): empties every label declared with
    // bindLabel() and every bound box without a field (as showText() does, so leaving it is
    // no edit), and sets every report variable the form declared to "". Writes no field.
    void clearShownResults();
    // Shows or hides the mark "※" right of the box `objectName` (named "생성값" + the box's
    // name), for a reading the form generated.
    void markGenerated(const QString &objectName, bool generated);

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box;
    struct ClickLabel {
        QLabel *label;
        std::function<void()> onClick;
    };

    // user -> record
    void boxLeft(Box &box);
    void gridRowChosen(int row, int previousRow = -1);
    // record -> boxes
    // keepTyped: leaves alone a box whose text the user changed and has not left yet.
    void refreshBoxes(bool keepTyped = false);
    void refreshGrid();
    void showBox(Box &box);
    // A limit box (BoxBinding::limitAlias): the row it edits, nullptr without one.
    store::Cursor *limitRowOf(const BoxBinding &binding);
    // A box with a limit rule (BoxBinding::limitRule, or its column's on a limit alias)
    // checks it before the form's own limitCheck.
    void attachLimitRule(Box &box);
    QString limitRuleProblem(const BoxBinding &binding, const QString &typed);
    void writeLimitBox(Box &box, bool typed);
    // Writes the one box whose text the user changed and has not left (as leaving it does);
    // false when there is none.
    bool leaveTypedBox();
    void showGenerated();
    void recompute(bool keepTyped);
    void showFailure(const QString &message);
    void showCopyNote();
    // A number typed into the docuno box: a valid number and, for a single-row document
    // table, held by no other document; otherwise the user is told and false returned.
    bool acceptNumber(const QString &typed);
    // What the user typed into `box` and left, checked before anything is written: a time box
    // (BoxBinding::asTime) refuses what is no "HH:MM"; a number box refuses letters, a sign
    // where the reading cannot be negative and a number its picture cannot hold (the reason
    // told: too many digits, too many decimals, no decimals), then the box's own check
    // (BoxBinding::checkedBy) runs. A refusal is told
    // naming the box, which shows its stored value again; nothing is written or recomputed.
    std::optional<QString> typedProblem(const Box &box);
    bool refuseTyped(Box &box);
    QString boxName(const Box &box) const;
    void placeBelowRibbon();

    void buildFrame();
    void registerMethods();
    void runFormInit();
    void dateLotBlock();
    void moveQuickPrintRange();
    void showSaveState(const SaveResult &result);
    void placeGridOn(qint64 recno);
    // Widens the grid's columns that cannot show their heading, or a date of a date field of
    // `c`, whole; `fields` holds the field of each section ("" for none).
    void showColumnsWhole(const store::Cursor &c, const QStringList &fields);
    QString finame() const;
    bool tryCloseWithPending();

    FormSpec spec_;
    std::optional<GridSetup> gridSetup_;
    store::Session &session_;
    store::Session::Mark opened_;  // what the session held before the form took anything
    QVariant openedStyle_, openedStyleFolder_;  // the print style its open and prints change
    std::function<QDate()> today_;
    std::vector<std::unique_ptr<Box>> boxes_;
    std::vector<ClickLabel> labels_;
    QStringList reportVariables_;
    QTableView *grid_ = nullptr;
    DocumentGridModel *model_ = nullptr;
    QLabel *notice_ = nullptr;
    QLabel *generatedNotice_ = nullptr;
    QLabel *failure_ = nullptr;
    QLabel *copyNote_ = nullptr;
    qint64 copiedRecno_ = 0;       // the copy made by "입력", while it is unedited
    QVariantMap copiedValues_;
    bool releasesPeriod_ = false;  // start_date and end_date were set for the register
    bool keepingTyped_ = false;    // a recompute after a re-read: typing in boxes is kept
    bool highlighting_ = false;    // the grid paints the document shown cyan (set up by initGrid)
    bool recomputingReread_ = false;  // the recompute after a save met another's change
    QTimer *changeTimer_ = nullptr;
    SaveState saveState_ = SaveState::Saved;
    bool filling_ = false;
    bool loaded_ = false;
    bool released_ = false;
};

}  // namespace vmz::documents
