#pragma once

#include "documents/TestForm.h"
#include "documents/field_classes.h"
#include "platform/store/field.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;

namespace vmz::store {
class Database;
}  // namespace vmz::store

namespace vmz::documents {

// What one test form of the impurity and binder families tells the frame about itself.
struct FrameMember {
    QString name;     // form = table = layout = print-settings key ("jumto")
    QString caption;  // work-button text ("점토함유량")
    QString title;    // title-bar text; the caption when empty
    store::TableDef table;        // the form's table, created at load when missing
    QStringList reportVariables;  // declared at load, released at close
    int gridWidth3 = 150;  // widths of the grid's columns 3 (nap) and 4 (agg), before v_gridratio
    int gridWidth4 = 150;
    bool highlightRow = false;
    // Grid columns of a form whose grid departs from the four above; empty: those four.
    QList<GridColumn> gridColumns;
    // Header: the pickers placed (instances named class + "1"), the date boxes (fields), and
    // the caption of the customer's row ("수 신 처" or "납 품 처").
    QList<PickerClass> pickers = {PickerClass::현장명, PickerClass::규격명, PickerClass::시험자,
                                  PickerClass::확인자, PickerClass::채취자, PickerClass::채취장소};
    QStringList dates = {QStringLiteral("cdate"), QStringLiteral("ndate"), QStringLiteral("ndate1"),
                         QStringLiteral("tdate")};
    QString customerLabel = QStringLiteral("수 신 처");
    // Extra button "기준치": the editor it opens; none when empty.
    QString limitEditor;
    // A limit table opened under its alias at load and closed at release; none when empty.
    QString limitTable;
    int 인쇄양식 = 0;  // 0 leaves the print style alone
    bool lotFromNumber = true;    // see FormSpec::lotFromNumber
    bool datesFromNumber = true;  // see FormSpec::datesFromNumber
    int mde_use = 0;
    int 검사종류 = 1;         // see FormSpec::검사종류
    bool lotSizeLine = true;  // the header's line "로트크기" (Ribbontextbox50 on lot)
    QString generatedField;  // see FormSpec::generatedField
    bool quickPrint = true;   // see FormSpec::quickPrint
    QString gridFont;         // see FormSpec::gridFont
    QString newCaption = QStringLiteral("입력");  // see FormSpec::newCaption
};

// The frame of the impurity tests (and the binder tests after them): a thin layer on
// TestForm that turns a FrameMember into the FormSpec (grid columns 서류번호 docuno 80,
// 시험일자 tdate 80, 납품처 nap, 규격명 agg), builds the standard header (boxes 서류번호 on
// docuno, Ribbontextbox1 on tno, Ribbontextbox50 on lot; the member's pickers and date
// boxes), creates the form's table when it is missing, declares its report variables, opens
// and closes the member's limit table, and places the grid and the base's buttons. The
// recompute (also after a print run), the save, the quick print and everything else are the
// base's.
//
// A form adds its measurement area below the header (from measureTop(), between
// measureLeft() and the right edge) with bind() and the helpers below.
class FramedTestForm : public TestForm {
    Q_OBJECT
public:
    FramedTestForm(const FrameMember &member, store::Session &session, QWidget *parent = nullptr);

    const FrameMember &member() const { return member_; }
    QLineEdit *edit(const QString &objectName) const;
    // The text of a label the form fills (점토평 and the like); "" when there is none.
    QString labelText(const QString &objectName) const;

    // The header and common fields of the family's tables: docuno, dates, tno, lot, agg and
    // j_code, nap and nap_code, sanji and sa_code, man/m_code, hman/h_code, cman/c_code.
    static QList<store::FieldDef> commonFields();
    // Creates `def` in `database` with the document order declared (testTable), or adds the
    // fields and orders a stored table lacks.
    static void ensureTable(store::Database &database, const store::TableDef &def);

    // Tooltips of the family.
    static const QString kRunTwoTip;    // "0을 입력 하면 1회 시험값만 계산 됩니다!!!"
    static const QString kBackCalcTip;  // "이곳에 값을 넣으면 ctrl+A와 같이 계산됨"

protected:
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;
    // Without a document, or after a recompute that failed: the value labels, the boxes the
    // form fills itself and the member's print values are emptied (clearShownResults). A
    // member that shows more overrides it and calls this first.
    void clearResults() override;

    static int measureLeft() { return 460; }
    static int measureTop() { return 232; }

    // A caption on the body (or on `on`, a page of the form).
    QLabel *addLabel(const QString &text, const QRect &at, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                     QWidget *on = nullptr);
    // A named label the form fills with a value (bindLabel), on the body or on `on`; with
    // `click`, a click on it runs that.
    QLabel *addValueLabel(const QString &objectName, const QRect &at, std::function<void()> click = {},
                          QWidget *on = nullptr);
    void setLabelText(const QString &objectName, const QString &text);
    // A box bound to nothing that only takes notes: it has the focus colouring of the input
    // boxes and leaving it runs nothing.
    QLineEdit *addNoteBox(const QString &objectName, const QRect &at);
    // A bound box placed at `at` on the body (or on `on`, a page of the form).
    QLineEdit *place(const BoxBinding &binding, const QRect &at, QWidget *on = nullptr);
    // One run of a back-calculation: its before- and after-test mass fields, and where its
    // percentage stands (a field, or only a box when `percentField` is empty).
    struct BackCalcRun {
        QString before;
        QString after;
        QString percentField;
        QString percentBox;
    };
    // The back-calculation of the two-run tests: every run's after-test mass becomes
    // afterMass(before, percentage), then the recompute runs. When a mass would come out
    // negative or not finite, nothing is written and the user is told (refuseBackCalc). A run's percentage is its field;
    // for a run without one, or the run `typedRun` (1-based; 0 none) whose box the user
    // typed into, the number in its box (written into its field where it has one).
    void backCalculate(const QList<BackCalcRun> &runs, int typedRun,
                       const std::function<double(double before, double percent)> &afterMass);
    // Tells the user that a back-calculation wrote nothing because a reading would have come
    // out negative.
    void refuseBackCalc();
    // Tab runs through these boxes in this order.
    void setEntryOrder(const QStringList &objectNames);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void placeFrameControls();

    FrameMember member_;
    QList<QLineEdit *> noteBoxes_;
};

}  // namespace vmz::documents
