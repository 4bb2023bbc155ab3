#pragma once

#include "platform/report/layout.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace vmz::report {

// The drawing surface of the designer: the paper with its bands stacked in record order,
// every object drawn in place (fields show their name in braces). A click selects the
// topmost object under the mouse, or the band when there is none; dragging moves the
// object, dragging its bottom-right corner resizes it. Arrow keys move the selection by
// 0.5 mm (100 units), Delete removes it.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(QWidget *parent = nullptr);

    void setLayoutModel(Layout *layout);
    int selected() const { return selected_; }
    void select(int record);
    // Widget pixels per layout unit.
    double scale() const;
    void setZoom(double zoom);
    // Where a point of the design surface (layout units) is on the widget, and back.
    QPoint toWidget(int hpos, int vpos) const;
    QPoint toUnits(const QPoint &widgetPoint) const;
    // Top of a band record on the design surface (bands stacked by height), layout units.
    int bandTop(int record) const;
    void refresh();

signals:
    void selectionChanged(int record);
    void recordEdited(int record);
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int hitTest(const QPoint &units) const;
    QRect unitRect(const Record &r) const;

    Layout *layout_ = nullptr;
    int selected_ = -1;
    double zoom_ = 0.6;
    enum class Drag { None, Move, Resize } drag_ = Drag::None;
    QPoint dragStart_;     // layout units
    Record dragOrigin_;
    bool dragged_ = false;
};

// The layout designer: open a layout, select, move and resize its objects with the mouse,
// edit an object's text or name, font, size, alignment, position and format in the property
// panel, add and delete objects, save. Controls by object name: "openButton", "saveButton",
// "addLabelButton", "addFieldButton", "addLineButton", "addBoxButton", "addPictureButton",
// "addChartButton", "deleteButton", "closeButton", "exprEdit", "fontEdit", "fontSizeSpin",
// "boldCheck", "italicCheck", "alignCombo", "hposSpin", "vposSpin", "widthSpin", "heightSpin",
// "decimalsSpin", "dateFormEdit", "printWhenNameEdit", "printWhenValueEdit" (print only when
// that value reads so), "kindLabel", and the canvas "designCanvas".
class LayoutDesigner : public QDialog {
    Q_OBJECT
public:
    explicit LayoutDesigner(QWidget *parent = nullptr);

    // Opens the layout file; a file that does not exist starts a new layout that is saved
    // under that path. False, with a message box, when the file is not a layout.
    bool openLayout(const QString &path);
    // Saves to the path it was opened from; false when that fails (a message box tells why).
    bool saveLayout();
    bool saveLayoutAs(const QString &path);

    const Layout &layoutModel() const { return layout_; }
    QString path() const { return path_; }
    bool isModified() const { return modified_; }
    DesignCanvas *canvas() const { return canvas_; }

    int selectedRecord() const;
    void selectRecord(int record);
    // Adds an object of `objtype` in the middle of the visible paper and selects it; returns
    // its record index.
    int addObject(int objtype);
    void deleteSelected();

public slots:
    void reject() override;

private:
    void showRecord(int record);
    void applyPanel();
    void markModified();
    void updateTitle();
    void chooseAndOpen();
    // Asks whether to save unsaved edits; false when the user cancels or the save fails.
    bool confirmDiscard();

    Layout layout_;
    QString path_;
    bool modified_ = false;
    bool loading_ = false; // filling the panel from a record is not an edit

    DesignCanvas *canvas_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QLabel *kindLabel_ = nullptr;
    QLineEdit *exprEdit_ = nullptr;
    QLineEdit *fontEdit_ = nullptr;
    QDoubleSpinBox *fontSizeSpin_ = nullptr;
    QCheckBox *boldCheck_ = nullptr;
    QCheckBox *italicCheck_ = nullptr;
    QComboBox *alignCombo_ = nullptr;
    QSpinBox *hposSpin_ = nullptr;
    QSpinBox *vposSpin_ = nullptr;
    QSpinBox *widthSpin_ = nullptr;
    QSpinBox *heightSpin_ = nullptr;
    QSpinBox *decimalsSpin_ = nullptr;
    QLineEdit *dateFormEdit_ = nullptr;
    QLineEdit *printWhenNameEdit_ = nullptr;
    QLineEdit *printWhenValueEdit_ = nullptr;
};

// Opens the designer on a layout file, modal; returns when the user closes it.
void openLayoutDesigner(const QString &path, QWidget *parent = nullptr);

}  // namespace vmz::report
