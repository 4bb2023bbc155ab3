#pragma once

#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>

#include "mix/mix_data.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The basic-data page page1 (tab "N:기본DATA" of the mix design workspace): the boxes of the
// current series' MDATA row (table slot 54, table buffering), the buttons "저장", "삭제" and
// "추가" and the sand-mode combo 용적구분. It works on the current series mmsx; every box is
// named as its column's box (설계일, 배합설계자, 골재25밀도 ...). It registers the form method
// "refresh" on itself: the workspace runs it whenever its series changes.
namespace vmz::mix {

class BasicDataPage : public QWidget {
    Q_OBJECT
public:
    // The workspace's page1, or the estimation form's nasa_page3: no box of the combined sand
    // density, no series list ("삭제" and "추가" refresh the host, which goes on showing the
    // document's series).
    enum class Variant { Workspace, Estimation };
    explicit BasicDataPage(QWidget *parent = nullptr, Variant variant = Variant::Workspace);

    // Rebuild the host's series list and go to the series of that numeric value (a value that
    // no series has leaves no row current). Set by the workspace.
    std::function<void(double series)> seriesListChanged;

    // Showing the page: MDATA filtered to mmsx, table buffering, the series' first row, the
    // boxes filled from it, the combo started.
    void refresh();
    void save();     // "저장"
    void remove();   // "삭제"
    void add();      // "추가"; refused with a message when the series has no stored design conditions
    void chooseMode(int index);  // 용적구분

    QLineEdit *box(const QString &name) const { return boxes_.value(name); }
    QComboBox *modeBox() const { return mode_; }

private:
    void edited(const QString &box);
    void notifyList(double series);

    QHash<QString, QLineEdit *> boxes_;
    QHash<QString, QString> columnOf_;
    QHash<QString, QString> captionOf_;  // the box's caption, to name it by
    QSet<QString> shares_;               // boxes holding a share of a whole (S1 사용량, ...)
    QComboBox *mode_ = nullptr;
    ReadRows read_;  // the MDATA rows as the boxes show them
    Variant variant_ = Variant::Workspace;
    bool filling_ = false;
};

// Registers page1 and nasa_page3 with the ribbon page registry.
void registerBasicDataPage();

}  // namespace vmz::mix
