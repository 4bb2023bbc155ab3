#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;

// The chooser yesno: the user picks one of a few options shown side by side. Nothing in the
// running program calls it.
namespace vmz::shell {

// The options of an option list: the number of options, a comma, the width w of one option
// in CP949 bytes, a comma, then the options, each exactly w bytes ("2,6,▶ 예  ▶아니오").
// The first two bytes of each option are its marker. Options missing at the end of the text
// are left out.
QStringList parseOptionList(const QString &list);

class YesNoDialog : public QDialog {
    Q_OBJECT
public:
    // `message` is shown without its first and last character; the choice starts at
    // `first` (1-based) when that names an option, else at the first.
    YesNoDialog(const QString &message, const QStringList &options, int first, QWidget *parent = nullptr);
    // The option chosen now (1-based); after exec(), 0 when cancelled.
    int choice() const { return choice_; }
    // How an option shows: the chosen one whole, the others a blank, the option without
    // its two-byte marker, and a blank.
    QString shownOption(int number) const;

protected:
    // Left and Right move the choice (wrapping), Enter takes it, Esc cancels; other keys
    // are ignored. A right click cancels, a left click on an option takes it.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int choice);
    QStringList options_;
    QList<QLabel *> labels_;
    int choice_ = 1;
};

// yesno(message, option list, first choice, row): the number of the option chosen, 0 when
// the user cancels. The row is accepted and has no effect. An option list without options
// gives 0 without asking.
int yesno(const QString &message, const QString &optionList, int first, int row, QWidget *parent = nullptr);

}  // namespace vmz::shell
