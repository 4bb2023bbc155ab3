#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The title bar the ribbon windows draw instead of the system's: a logo picture (`logo`),
// the title text (`title`), optional quick buttons with pictures only (`defaultStyle`, `open`,
// `save`, `saveAs`, `properties`) and the window buttons (`minimise`, `maximise`, `close`).
// Dragging it moves its window; a double click toggles maximised. The close button only emits closeClicked(): the window decides.
namespace vmz::ui {

class TitleBar : public QWidget {
    Q_OBJECT
public:
    enum QuickButton { NoQuickButtons = 0, PropertiesButton = 1, SaveButtons = 2, StyleFileButtons = 4 };

    explicit TitleBar(QWidget *parent = nullptr, int quickButtons = NoQuickButtons);

    void setTitle(const QString &title);
    QString title() const;
    // The title's font: family and point size.
    void setTitleFont(const QString &family, int pointSize);
    void setLogo(const QPixmap &picture);

    QLabel *logo() const { return logo_; }
    QLabel *titleLabel() const { return title_; }
    QToolButton *button(const QString &name) const;
    // A window's own control (a save button) placed after the title, before the window buttons.
    void addTrailingWidget(QWidget *widget);

signals:
    void closeClicked();
    void propertiesClicked();
    void defaultStyleClicked();
    void openClicked();
    void saveClicked();
    void saveAsClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *addButton(const QString &name, const QString &text, const QString &tip);
    QToolButton *addPictureButton(const QString &name, const QString &mark, const QString &tip);

    QLabel *logo_ = nullptr;
    QLabel *title_ = nullptr;
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace vmz::ui
