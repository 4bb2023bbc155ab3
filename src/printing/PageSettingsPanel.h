#pragma once

#include <QAbstractSpinBox>
#include <QValidator>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vmz::store {
class Cursor;
}

// The page settings of a print dialog: the printer type of the document type (dot matrix or
// ink-jet) with a top margin for each, the page-footer height, the left margin, the printer
// choice, the print to PDF, the print style and the openings of the layout designer. The
// values live in the settings row of the type (SEO, the current row of table slot 40 as gul
// left it) and reach the drivers through top_margin, hor_margin, 인쇄양식, foldername,
// print_ok and the job's footer height. The source layouts are never written here: the
// footer height is kept in prtname and goes into the working layout of each print.
namespace vmz::printing {

// The spinner beside a margin box: no value of its own, each arrow (or Up/Down key) reports
// one step.
class MarginSpinner : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit MarginSpinner(QWidget *parent = nullptr);
    void stepBy(int steps) override;

signals:
    void stepped(int steps);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    // Nothing can be typed into it.
    QValidator::State validate(QString &input, int &) const override
    {
        return input.isEmpty() ? QValidator::Acceptable : QValidator::Invalid;
    }
};

// Footer height after a printer-type click: grows by d = t1_margin - t2_margin when the
// type changed to dot matrix (1), shrinks by d when it changed to ink-jet (0), unchanged
// when the type stayed.
int footerAfterTypeClick(int footer, int typeBefore, int typeAfter, int t1, int t2);

// Print style at the opening: the first of print_k (3), print (1), print_j (2) that holds
// the layout `name`; 0 when none does.
int styleAtOpening(const QString &name);

// The layout the right-click on the blank-form box opens in the designer, in the folder
// print: in style 1, HJBHAP with H_양식 2 "hjbhap1", 3 "hjbhap2"; NHJBHAP with H_양식 1, 2,
// 3 "nhjbhap", "nhjbhap1", "nhjbhap2"; "" for any other type or style.
QString fieldMixDesignerLayout(QStringView type, int style, int hForm);

// Opens the layout designer on a layout file (tests put their own in its place).
std::function<void(const QString &path, QWidget *parent)> &layoutDesignerOpener();

class PageSettingsPanel : public QWidget {
    Q_OBJECT
public:
    explicit PageSettingsPanel(QWidget *parent = nullptr);

    // At the opening, before anything reads a layout: the print style by the layouts
    // present (인쇄양식, foldername, print_ok 1; when none holds the type's layout they stay
    // and the option shows "인쇄양식2"), and the hidden printer list.
    void chooseStyleAtOpening();
    // After gul positioned table slot 40 on the type's row: the footer box (prtname, or the
    // height of the type's layout while prtname is empty), the left margin (hor_margin),
    // the printer type and the top margins (top_margin).
    void showSettingsRow();

    // The footer height the working layout takes: prtname, nothing while it is empty.
    std::optional<int> jobFooter() const;
    // Whether the print goes into a PDF file ("PDF 저장"; ticked from the start when the
    // workstation has no printer).
    bool printsToPdf() const;
    // Commits the settings row under the table lock. A refused lock keeps the edits
    // pending; with `tell` the user is told. Returns whether nothing is pending.
    bool commitSettings(bool tell);
    // The designer on the type's layout in foldername (right-click on the dialog).
    void openTypeLayout();

    // The document type the style choices may rename (HJBHAP types become hjbhap).
    QString typeName() const;

    // How the dialogs of the mix table and the control charts find the settings row: before
    // each use the panel asks `locate` to position table slot 40, exactly (the key equal to
    // the type) for the opening's printer type and top margins and for every typed value,
    // by prefix (the first key beginning with the type) for the footer and left margin
    // shown at opening and for the printer-type clicks. Without it the panel uses the row
    // gul positioned.
    void setRowLocator(std::function<void(bool exact)> locate);
    // The captions of those dialogs: "도 트", "윗여백", "하단여백", "좌측여백", their tooltips
    // (`topHint` for both top margins when given) and no hint lines.
    void useSmallDialogCaptions(const QString &topHint = {});
    // Those dialogs print from the folder print whatever the style, and have no spinners:
    // the printer list alone is filled at their opening, the print style and foldername
    // stay as they are, and the footer of the layout in `folder` is shown.
    void openOnFolder(const QString &folder);
    void hideStyleChoice();
    void hideSpinners();
    // Margins and footer from 0 to 99999 only: a typed value outside, or not a whole number,
    // is refused with a message naming the box, and a type click keeps the footer inside.
    void takeNonNegativeOnly();
    // Shows the printer list (with `caption` when not empty); choosing in it sets the
    // printer as "프린터변경" does.
    void showPrinterList(const QString &caption);
    // The captions "조  정" and "조    정" beside the top margin and the footer boxes, where
    // the hint lines stand in the full dialog.
    void showAdjustCaptions();
    // A dialog with a printer button of its own shows no "프린터변경".
    void hidePrinterButton();
    // The printer chosen (by the list or "프린터변경") becomes lq1551, the printer of the
    // run and the workstation's printer in the installation settings.
    void setPrinter(const QString &name);
    // Called after the printer changed.
    std::function<void()> printerChanged;

    // The user's steps, also reached by the controls.
    void clickDot();
    void clickInk();
    void chooseStyle(int style);
    void changePrinter();
    void editLayoutAsAdministrator();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Box { Dot, Ink, Footer, Left };
    store::Cursor &row() const;
    bool rowOpen() const;
    int shown(Box box) const;
    void show(Box box, int value);
    QLineEdit *edit(Box box) const;
    void boxLeft(Box box);
    void step(Box box, int steps);
    void apply(Box box, int value);
    void setTopMargin();
    void setTicks(bool dot, bool ink);
    // The top-margin box (and spinner) of the ticked printer type under "위여백조정".
    void showTypeBox();
    void setFooter(int value);
    void markStyle(int style);
    int layoutFooter() const;
    // The height of the type's layout's page-footer band; nothing without a layout or band.
    std::optional<int> layoutFooterBand() const;
    // The footer height after a printer-type click from `typeBefore` to `typeAfter`.
    int footerAfterClick(int typeBefore, int typeAfter);

    QCheckBox *dot_ = nullptr;
    QCheckBox *ink_ = nullptr;
    QLineEdit *dotBox_ = nullptr;
    QLineEdit *inkBox_ = nullptr;
    QLineEdit *footerBox_ = nullptr;
    QLineEdit *leftBox_ = nullptr;
    QPushButton *printer_ = nullptr;
    QCheckBox *pdf_ = nullptr;
    QButtonGroup *styles_ = nullptr;
    QComboBox *printers_ = nullptr;
    QPushButton *editLayout_ = nullptr;
    void locate(bool exact);
    std::function<void(bool)> locate_;
    void fillPrinterList();
    QString fixedFolder_;
    QLabel *printerCaption_ = nullptr;
    QLabel *labels_[4] = {};
    QList<QWidget *> hints_;
    QList<QWidget *> styleWidgets_;
    QList<QWidget *> spinners_;  // in the order of Box
    bool spinnersHidden_ = false;
    QHBoxLayout *topPair_ = nullptr;
    QString shownText_[4];
    int minValue_ = -9999;  // kFiveCharMin
    bool namesBoxes_ = false;
    int withinRange(int value) const;
    bool dotTicked_ = false;
    bool inkTicked_ = false;
};

}  // namespace vmz::printing
