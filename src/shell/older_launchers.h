#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QToolButton;

// The older launcher windows 공정관리, 배합설계 and 대외서류: a strip of ribbon-style tabs, each
// opening one work form directly (not through FormExec, so nothing closes first), and the
// tab "X종 료 " that closes the window. A tab does nothing while a work form or a group form is
// open. A tab that opened its form shows bmpico/app.bmp until the window closes. The windows
// are not group forms to the shell (their window names occur nowhere in the group-form
// list) and nothing in the program opens them.
namespace vmz::shell {

struct LauncherTab {
    QString caption;
    bool shown = true;
    QString form;  // "" for "X종 료 "
};

class OlderLauncher : public QWidget {
    Q_OBJECT
public:
    // `name` is the window's file name: 공정관리, 배합설계 or 대외서류.
    OlderLauncher(const QString &name, const std::vector<LauncherTab> &tabs, QWidget *parent = nullptr);
    QString fileName() const { return fileName_; }
    // The tab buttons in table order (hidden ones included), named tab1, tab2 ...
    QList<QToolButton *> tabs() const { return tabs_; }
    QToolButton *tab(const QString &caption) const;
    // The picture file a tab shows (bmpico/postl.ico, bmpico/image11.bmp, bmpico/app.bmp).
    static QString pictureOf(const QToolButton *tab);
    // What a click on the tab does (also for a hidden tab, which the user cannot click).
    void activate(QToolButton *tab);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString fileName_;
    QList<QToolButton *> tabs_;
};

// The tab table of a launcher window; empty for another name.
std::vector<LauncherTab> olderLauncherTabs(const QString &name);

// Opens the launcher window of that file name (any letter case) at (vleft, vtop), modeless;
// nullptr for another name. One that is open already comes to the front.
OlderLauncher *openOlderLauncher(const QString &name);

}  // namespace vmz::shell
