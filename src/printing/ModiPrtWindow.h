#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;

// The stand-alone layout editor modi_prt ("프린트양식수정"): the administrator names a layout
// and its layout folder and edits it in the layout designer without starting the
// application. It works in the program folder it is started in (the current folder, as the
// application does) and edits only the layouts of its folders print, print_j and print_k.
namespace vmz::printing {

// The layout file that the boxes name: `folder` must be print, print_j or print_k (compared
// without regard to letter case); `name` is reduced to a plain file name, without a trailing
// ".json". An existing layout is found without regard to letter case; a missing one is the
// file under that name, which the designer starts empty and saves there. Empty, with the
// reason in `refusal`, when the folder or the name is refused.
QString modiPrtLayoutPath(const QString &programFolder, const QString &folder, const QString &name,
                          QString *refusal = nullptr);

// Opens the layout designer, 1200 x 1000, on a layout file, modal (tests put their own in its
// place).
std::function<void(const QString &path, QWidget *parent)> &modiPrtDesigner();

class ModiPrtWindow : public QWidget {
    Q_OBJECT
public:
    explicit ModiPrtWindow(QWidget *parent = nullptr);

    // "양식수정": the designer on the named layout, or a message why not.
    void editLayout();

private:
    QLineEdit *file_ = nullptr;
    QLineEdit *folder_ = nullptr;
};

}  // namespace vmz::printing
