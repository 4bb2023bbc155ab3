#pragma once

#include "documents/field_classes.h"
#include "documents/form_fields.h"

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QString>

class QLineEdit;
class QStandardItemModel;

namespace vmz::store {
class Cursor;
}

namespace vmz::documents {

class TestForm;

// The header field pickers of the test forms (PickerClass): each picks a code and a name from
// a master table held open in a fixed table slot and writes them into the current document
// (table slot 1 of its form).

struct PickerSpec {
    QString className;    // "시험자"; the instance on a form is named className + "1"
    int slot = 0;         // master table slot
    QString master;       // "MAN"
    QString codeBox;      // member names, reached by name: "시험자번호"
    QString codeField;    // "m_code"
    QString nameBox;      // "시험자"
    QString nameField;    // "man"
    int digits = 3;       // width of a new code
    QString nameTooltip;
    bool customer = false;  // GORAE: the name is goname
    bool site = false;      // 현장명1: the site box 현장명

    // --- how the picker behaves; each kind of picker is one row of these ------------------
    QString caption;      // a label before the code box; none when empty
    QString codeTooltip;
    // What the start does, in this order.
    enum class Step {
        Seed,            // an empty master gets the row 001 "성 함"
        FreeRow,         // a master without a row of blank name gets one with the next code
        Purge,           // rows of blank name go (see purge)
        List,            // the list is read in listOrder
        Show,            // the boxes show the document's values
        NameFromMaster,  // the document's code is looked up: the row found is the picker's
                         // row and its name goes into the name box and the document
    };
    QList<Step> start;
    enum class Purge {
        Buffered,           // the deletions wait for the master's next commit
        Committed,          // committed; a refused lock leaves them pending
        CommittedOrUndone,  // committed; a refused lock purges nothing
    };
    Purge purge = Purge::CommittedOrUndone;
    bool purgeBlankCode = false;  // a row without a code goes too
    // How a typed code finds its row: the first in the master's order whose code ...
    enum class Match {
        TrimmedPrefix,  // trimmed, begins with the trimmed code
        Prefix,         // begins with the code as typed
        TrimmedEqual,   // trimmed, equals the trimmed code
    };
    Match match = Match::TrimmedPrefix;
    bool listByName = false;  // the list is read again by name (else by code)
    int listColumns = 2;      // code, name (and site)
    // NameFromMaster with no row found: the name box and the document keep their name
    // (else both are emptied).
    bool keepNameWhenMissing = false;
    // A pick of a code no row holds writes nothing: the boxes show the document's values
    // again and the user is told that the code is unknown (else the code is kept as typed
    // with a blank name).
    bool unknownCodeWritesNothing = false;
    // The name box renames the row of the code shown (else the picker's own row).
    bool renameByShownCode = false;
    // What a typed name writes into the document besides the name.
    enum class NameWrites {
        Name,           // the name only
        NameAndRowCode, // the code of the picker's row too (blank without one)
        RowCodeAndName, // code and name of the renamed row (both blank without one)
    };
    NameWrites nameWrites = NameWrites::Name;
    // After a pick, after a typed name, after a typed site: commit the document, run the
    // form's recompute, refresh the form.
    bool commitOnPick = false, recomputeOnPick = true, refreshOnPick = false;
    bool commitOnName = false, recomputeOnName = true, refreshOnName = false;
    bool recomputeOnSite = false;
    // Where the site goes: hjang whenever the document has it, or only on field-mix
    // documents (finame containing HJBHAP).
    bool siteOnFieldMixOnly = false;
    // The site box shows the site of the picker's row (else the document's hjang).
    bool siteFromMaster = false;
    // A new code goes into the document with a blank name (else the code box keeps the
    // document's code until one is picked); the code box keeps the focus after it.
    bool newCodeToDocument = true;
    bool newCodeKeepsFocus = false;
    bool tellHighestCode = false;  // a new code first tells the highest code there is
    bool deleteAll = false;        // a right click on the name box offers to delete every row
    // Any key in the code box moves the focus to the name box; Insert adds a code first.
    bool keysToName = false;
    // The tint of the name and site boxes with the focus (they select their text then);
    // invalid: none.
    QColor focusColour;
};

const PickerSpec &pickerSpec(PickerClass kind);

// The code box: an editable list of the master's rows (code first) that reports its
// right-click, its double-click and the opening of its list.
class PickerCodeBox : public QComboBox {
    Q_OBJECT
public:
    explicit PickerCodeBox(QWidget *parent = nullptr);
    void showPopup() override;
    void hidePopup() override;
    // Whether the list is down (or was closed by the choice being reported).
    bool listOpen() const { return listOpen_; }
    // Whether the user typed into the box since the picker last filled it.
    bool typed() const;
    void setTyped(bool typed);

signals:
    void aboutToOpen();
    void rightClicked();
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    bool listOpen_ = false;
    bool typed_ = false;
};

// One picker placed on a test form. Its code box shows the document's code field and lists
// the master's rows; its name box (and site box) shows the document's name field. The steps
// below are the user's actions as the header pickers of the test forms (PickerClass) take
// them; a picker of another PickerSpec row takes them as its row says. Each writes only what
// it says:
//
//   init()        start: purge and seed the master (committed under the table lock), read the
//                 list, show the document's values. Runs by itself the first time the picker
//                 is shown; a caller may run it again (the customer pickers' init after
//                 documents added customer rows).
//   openList()    the list drops down: read again (person, specification and place pickers).
//   pick()        a list row chosen or the code box left after typing: the first row in the
//                 master's order whose code begins with the typed code becomes the picker's
//                 row; its code and name go into the document, then the form's recompute
//                 runs (customers: the document is committed instead). A code that no row
//                 holds is kept as typed with a blank name, in the boxes and the document,
//                 and recomputed the same way (unknownCodeWritesNothing: nothing is written
//                 and the user is told); a blank code clears code and name. The code
//                 box has no completion: a partial code stays as typed.
//   addCode()     right-click on the code box: a row with the next code is added under the
//                 table lock and becomes the picker's row and the document's code with a
//                 blank name; the code box shows it and the empty name box takes the focus
//                 (customers: the code box keeps it) for the name typed next.
//   toggleOrder() double-click on the code box: list by code, by name, in turn (R_마우스).
//   nameLeft()    the name box left: the picker's row is renamed under the table lock and the
//                 text goes into the document's name field, then the recompute.
//   siteLeft()    (현장명1) the site box left: the row's site name is set likewise.
//   deleteAll()   right-click on the tester's name box: after "전체삭제 합니까?" (which says how
//                 many persons go) answered Yes (the default is No), every MAN row is deleted.
//   refresh()     record -> boxes (the form's current document changed); writes nothing.
//
// A refused table lock is silent: nothing is added, renamed or purged.
class HeaderPicker : public QFrame, public FormField {
    Q_OBJECT
public:
    // Placed on `form`'s body unless `parent` is given; named className + "1".
    HeaderPicker(PickerClass kind, TestForm &form, QWidget *parent = nullptr);
    // A picker of any row of the table above.
    HeaderPicker(const PickerSpec &spec, TestForm &form, QWidget *parent = nullptr);

    const PickerSpec &spec() const { return spec_; }
    PickerCodeBox *codeBox() const { return codeBox_; }
    QLineEdit *nameBox() const { return nameBox_; }
    QLineEdit *siteBox() const { return siteBox_; }
    // Record number of the picker's row in the master (0: none).
    qint64 pickerRow() const { return pickerRow_; }
    // The list as shown: one entry per row, code first.
    QStringList listedCodes() const;

    void init();
    void openList();
    void pick();
    void pickListRow(int row);
    void addCode();
    void toggleOrder();
    void nameLeft();
    void siteLeft();
    void deleteAll();
    void refresh() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class ListOrder { Code, Name };
    store::Cursor &master();
    bool documentOpen() const;
    void readList(ListOrder order);
    bool lookUp(const QString &code);
    void writeDocument(const QString &code, const QString &name);
    void refreshForm();
    void purgeBlankRows();
    void finish(bool commit, bool recompute, bool refresh);
    void showSite();
    void nameFromMaster();
    void reloadList();
    qint64 renamedRow();
    bool writesSite() const;
    QString nameColumn() const;
    void renameRow(qint64 recno, const QString &field, const QString &text);

    PickerSpec spec_;
    TestForm &form_;
    PickerCodeBox *codeBox_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QLineEdit *nameBox_ = nullptr;
    QLineEdit *siteBox_ = nullptr;
    qint64 pickerRow_ = 0;
    bool started_ = false;
    bool filling_ = false;
};

}  // namespace vmz::documents
