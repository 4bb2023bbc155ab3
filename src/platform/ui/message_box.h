#pragma once

#include <QString>

class QWidget;

// The library's message boxes: the button texts come from the settings' text lookup (keys
// OTH007 "예", OTH008 "아니오", OTH005 "취소", OTH009 "확인"), so they read in Korean. Every
// box is modal to its parent and returns what the user chose.
namespace vmz::ui {

enum class Answer { Ok, Yes, No, Cancel };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Information, Question, Warning, Critical };

struct MessageSpec {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::Information;
    // The button preselected (Enter chooses it); Ok, Yes, No or Cancel among those shown.
    Answer defaultButton = Answer::Ok;
};

// Shows the box and waits for the answer. Closing the box without a choice gives Cancel
// for YesNoCancel, No for YesNo and Ok for Ok.
Answer messageBox(QWidget *parent, const MessageSpec &spec);

// Shorthands.
void inform(QWidget *parent, const QString &text, const QString &title);
void warn(QWidget *parent, const QString &text, const QString &title);

}  // namespace vmz::ui
