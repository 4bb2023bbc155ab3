#pragma once

#include <QCheckBox>
#include <QColor>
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

// The colours of the forms' boxes and verdicts.
inline const QColor kBoxBackground(255, 255, 255);          // a box the user may type into
inline const QColor kBoxFocusBackground(128, 255, 255);     // light cyan: it holds the focus
inline const QColor kNumberFocusBackground(218, 251, 168);  // light green: the document number with the focus
inline const QColor kPassText(0, 0, 160);                   // a verdict that passes
inline const QColor kWarningText(200, 0, 0);                // a failing verdict, a generated value's mark

// Gives the box its background in its own style sheet, so that the application's style
// sheet cannot hide it.
void paintBox(QLineEdit *box, const QColor &background);
// Gives a label's (or a box's) text its colour, in its own style sheet.
void colourText(QWidget *widget, const QColor &colour);
// A caption: a styled label showing `text` at `at` on `parent`; with `wrap` a text too wide
// for it breaks at its blanks, without it the text stays on its lines.
StyledLabel *caption(const QString &text, const QRect &at, QWidget *parent,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = true);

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
