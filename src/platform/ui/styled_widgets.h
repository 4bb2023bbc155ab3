#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

class QVBoxLayout;

// The library's styled controls. They take their colours from the ribbon settings through
// the application style sheet (RibbonSettings::styleSheet), so a change of style repaints
// them all; otherwise they behave as the Qt controls they derive from.
namespace vmz::ui {

class StyledLabel : public QLabel {
    Q_OBJECT
public:
    explicit StyledLabel(const QString &text = {}, QWidget *parent = nullptr) : QLabel(text, parent) {}
    explicit StyledLabel(QWidget *parent) : QLabel(parent) {}
};

class StyledButton : public QPushButton {
    Q_OBJECT
public:
    explicit StyledButton(const QString &text = {}, QWidget *parent = nullptr) : QPushButton(text, parent) {}
    explicit StyledButton(QWidget *parent) : QPushButton(parent) {}
};

class StyledTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit StyledTextBox(QWidget *parent = nullptr) : QLineEdit(parent) {}
};

class StyledComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit StyledComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}
};

class StyledCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit StyledCheckBox(const QString &text = {}, QWidget *parent = nullptr) : QCheckBox(text, parent) {}
    explicit StyledCheckBox(QWidget *parent) : QCheckBox(parent) {}
};

// A text that looks like a link: hand pointer, underlined while the mouse is over it. It has
// no action of its own.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text = {}, QWidget *parent = nullptr);
    bool isHot() const { return hot_; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHot(bool hot);
    bool hot_ = false;
};

// A large button of the home screen: caption, a large and a small picture, and a list of
// link labels under the caption. A click anywhere on it, its links included, emits clicked().
class Tile : public QFrame {
    Q_OBJECT
public:
    explicit Tile(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return caption_; }
    void setPictures(const QPixmap &large, const QPixmap &small);
    void setLinks(const QStringList &links);
    QStringList links() const;
    // Emits clicked(), as a click on the tile does.
    void click();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    QLabel *large_ = nullptr;
    QLabel *small_ = nullptr;
    QLabel *title_ = nullptr;
    QVBoxLayout *linkBox_ = nullptr;
    QList<LinkLabel *> links_;
    bool hot_ = false;
};

}  // namespace vmz::ui
