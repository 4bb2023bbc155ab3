#pragma once

#include <QStatusBar>

class QLabel;

// The status bar of the ribbon windows: the "Ready" label at its left (its text is the
// language file's OTH006, "Ready" when none defines it), then panels that callers add. A
// message hides the label while it shows, also one given before the bar was first shown.
namespace vmz::ui {

class RibbonStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit RibbonStatusBar(QWidget *parent = nullptr);
    QLabel *readyLabel() const { return ready_; }
    void retranslate();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *ready_ = nullptr;
};

}  // namespace vmz::ui
