#pragma once

#include <QWidget>

class QVBoxLayout;

// A top-level window of the ribbon style: no system title bar, its own TitleBar at the top
// (title text, logo, window buttons; drag to move), and a body below it for the window's
// controls. The window caption (windowTitle) shows on the task bar. Each time the window is
// activated it repaints in the current style (its background is the style's form
// background). The title bar's close button closes the window through close(), so a
// subclass's closeEvent runs as for any other close.
namespace vmz::ui {

class TitleBar;

class RibbonWindow : public QWidget {
    Q_OBJECT
public:
    explicit RibbonWindow(QWidget *parent = nullptr);

    TitleBar *titleBar() const { return titleBar_; }
    // The area under the title bar; children placed here with absolute positions keep them.
    QWidget *body() const { return body_; }

    void setTitleText(const QString &text);
    QString titleText() const;
    // A window a form opens over itself (a dialog, an editor, a look-up) closes on Escape,
    // through close(), as on its close button.
    void setClosedByEscape(bool on) { closedByEscape_ = on; }

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Repaints the window and its controls in the colours of the current style.
    virtual void refreshStyle();

private:
    TitleBar *titleBar_ = nullptr;
    QWidget *body_ = nullptr;
    bool closedByEscape_ = false;
};

}  // namespace vmz::ui
