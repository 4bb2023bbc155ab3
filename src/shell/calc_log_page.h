#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

// The ribbon page class `시방계산에러확인`: the text of the mix calculation log
// tdbf/gaesan.txt (CP949) of the program folder in one editable box that is bound to
// nothing. The page reads the file when it is created (an empty file is created first when
// there is none) and again only when its host asks (reload), as the mix workspace does after
// a calculation; what is typed into the box is written nowhere.
namespace vmz::shell {

class CalcLogPage : public QWidget {
    Q_OBJECT
public:
    explicit CalcLogPage(QWidget *parent = nullptr);
    QPlainTextEdit *textBox() const { return text_; }
    // Reads the log again into the box. A log that can be neither found nor created throws
    // AppError (for the error trap).
    void reload();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPlainTextEdit *text_ = nullptr;
};

// The log file of the program folder (the ribbon settings' program folder).
QString calcLogFile();

// Registers the page class with the ribbon; hosts name it as the page of their tab
// "E:에러내용".
void registerCalcLogPage();

}  // namespace vmz::shell
