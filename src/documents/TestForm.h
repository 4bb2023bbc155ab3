#pragma once

#include "documents/document_life.h"
#include "documents/field_box.h"
#include "platform/ui/ribbon_window.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace vmz::documents {

class DocumentGridModel;

// A column of the document grid: header, field, width before v_gridratio.
struct GridColumn {
    QString header;
    QString field;
    int width = 80;
};

// The standard columns of `docu_disp`: "서류번호" docuno 80, "시험일자" tdate 80, "규격명"
// type 100, "납품처" nap 200.
QList<GridColumn> standardGridColumns();

// What a concrete test form declares about itself; the base does the rest.
struct FormSpec {
    QString name;          // form = table = report layout = print-settings key ("jumto")
    QString caption;       // window caption, the text of its work button ("점토함유량")
    QString title;         // title-bar text ("점토덩어리 함유량시험")
    QString database = QStringLiteral("ZNQC_KDBF");
    int 검사종류 = 1;       // 1 incoming-material inspection, 2 other documents
    int prt_jong = 1;      // 1 one row per document, 2 multi-row documents
    int mde_use = 0;       // 1 when the document uses a specified mix
    int 인쇄양식 = 0;       // print style 1 to 3; 0 leaves the global alone
    bool datesFromNumber = true;  // the recompute sets tdate and cdate from docuno
    bool lotFromNumber = true;    // the recompute rebuilds tno from docuno
    bool errorGuard = true;    // the recompute's computation runs under the error guard
    QList<GridColumn> gridColumns;  // empty: the standard columns of docu_disp
    bool highlightRow = false;      // paint the row of 현레코드위치 cyan
    QString limitEditor;   // the "기준치" button opens this editor; no button when empty
    bool multiRow = false; // the "연속입력" button (yun_input)
};

// What the save step tells about the last commit of the work table.
enum class SaveState {
    Saved,    // nothing pending
    Waiting,  // the lock was refused (or the database failed): "저장 대기" shows on the form
};

// The base every test form stands on.
//
// Life (the caller, normally the shell's form switching, constructs the form and calls
// open(); the form is then shown):
//   open():  load event, then init event:
//     1. declareReportVariables()        hook: the globals the form's report prints
//     2. 검사종류, prt_jong, mde_use and 인쇄양식 from the FormSpec
//     3. openAuxiliaryTables()           hook: limit tables under their alias, before 4
//     4. form_load()                     opens the table in slot 1, sets finame, form_name,
//                                        ddocuno, 현레코드위치; builds grid and buttons;
//                                        creates the declared boxes
//     5. init: placement at vleft, vtop + 80; last document; FormInit (quick-print
//        controls), which ends with the first 화면계산표시 and so the first save.
//   화면계산표시():  on the current row of slot 1, under the error guard:
//     ddocuno, v_date, then tdate and cdate (FormSpec::datesFromNumber) and tno
//     (FormSpec::lotFromNumber) where the table has them, then compute();
//     an error there is logged without a message; then s_save(), then refreshBoxes().
//   release():  called on close; tries once more to save pending edits and asks when that
//     fails; releaseAuxiliaryTables() and releaseReportVariables() hooks; finame and
//     form_name become empty. The table stays in slot 1.
//
// Hooks a concrete form overrides; none of them needs to call the base:
//   compute()                  its computation and judgement on the current row of slot 1,
//                              writing fields (setField) and verdict words; may throw.
//   declareReportVariables()   / releaseReportVariables()
//   openAuxiliaryTables()      / releaseAuxiliaryTables()
// A concrete form declares its boxes with bind() in its constructor (they are created on
// `body()` at once and placed by the form) and never connects them itself.
//
// Two directions are kept apart:
//   user -> record:   boxLeft(), gridRowChosen(), the buttons. Only these write, and each
//                     ends in 화면계산표시 or in a step that commits.
//   record -> boxes:  refreshBoxes(), refreshGrid(). Filling boxes or moving the grid from
//                     the record is not an edit: it runs under one "filling" guard and never
//                     writes the buffer or starts a save.
//
// Names reached by other programs: the grid (named finame), the buttons "입력", "출력",
// "닫기", "삭제", "결제란", "Qprint", "Qmenu" (and "기준치", "연속입력" where declared), the
// bound boxes by their object names, the notice "저장대기", and the methods registered
// with ui::setFormMethod: 화면계산표시, s_save, 서류입력, yun_input, 삭제대화상자,
// 결재난대화상자, docu_disp, grid init (the grid's name).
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
    void form_load();
    void 화면계산표시();
    SaveState s_save();
    void 서류입력();
    void 서류입력1();
    void yun_input();
    void 삭제대화상자();
    void 결재난대화상자();
    void docu_disp();
    // The grid's init: binds it to slot 1, sets its columns and look, sets 현레코드위치 to
    // the current record and puts the grid on it. Can run again at any time.
    void initGrid();
    void release();

    SaveState saveState() const { return saveState_; }
    QTableView *grid() const { return grid_; }
    QWidget *box(const QString &objectName) const;

    // Today's date for numbering; tests set a fixed day. Default: the system date.
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }

    // Changes made at other workstations: re-reads slot 1 when the database reports a
    // change (also run by a timer about once a second while the form is open).
    void refreshFromDatabase();

protected:
    virtual void compute() {}
    virtual void declareReportVariables() {}
    virtual void releaseReportVariables() {}
    virtual void openAuxiliaryTables() {}
    virtual void releaseAuxiliaryTables() {}

    // Declares a bound box on body(); returns the box so the form can place it.
    QWidget *bind(const BoxBinding &binding);
    // Writes a field of the current row of slot 1 when its value changes (setIfChanged).
    void setField(QStringView field, const QVariant &value);

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box;

    // user -> record
    void boxLeft(Box &box);
    void gridRowChosen(int row);
    // record -> boxes
    void refreshBoxes();
    void refreshGrid();
    void showBox(Box &box);

    void buildFrame();
    void registerMethods();
    void runFormInit();
    void dateLotBlock();
    void moveQuickPrintRange();
    void showSaveState(const SaveResult &result);
    void placeGridOn(qint64 recno);
    QString finame() const;
    bool tryCloseWithPending();

    FormSpec spec_;
    store::Session &session_;
    std::function<QDate()> today_;
    std::vector<std::unique_ptr<Box>> boxes_;
    QTableView *grid_ = nullptr;
    DocumentGridModel *model_ = nullptr;
    QLabel *notice_ = nullptr;
    QTimer *changeTimer_ = nullptr;
    SaveState saveState_ = SaveState::Saved;
    bool filling_ = false;
    bool loaded_ = false;
    bool released_ = false;
};

}  // namespace vmz::documents
