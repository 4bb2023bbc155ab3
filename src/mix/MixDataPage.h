#pragma once

#include <QHash>
#include <QWidget>

#include "mix/RuleTableBlock.h"

class QLineEdit;
class QTableView;

namespace vmz::documents {
class EditableGridModel;
}

// The sand-ratio and unit-water page of MIXDATA (table slot 55): page2 on the workspace,
// nasa_page4 on the estimation form. The series' rows in the editable grid _grid1, the current
// row in the detail boxes (m_ihgd ... m_par) and in the correction table of the thirteen rates
// (m_mfm ... m_KC); "저장", "삭제" (a right click: "일괄삭제"), "추가" and "일괄삭제" run the
// rule-table steps. Registers the form method "refresh" on itself.
namespace vmz::mix {

class MixDataPage : public QWidget {
    Q_OBJECT
public:
    MixDataPage(const QString &className, GridLook look, QWidget *parent = nullptr);

    void refresh();
    void save();
    void remove();
    void add();
    void removeAll();

    QTableView *grid() const { return grid_; }

    // The row "추가" gives an empty series, and every field it copies from the last row.
    static QVariantMap defaultRow();
    static QStringList copiedFields();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRow();
    void boxEdited(QLineEdit *box);

    GridLook look_;
    QTableView *grid_ = nullptr;
    documents::EditableGridModel *model_ = nullptr;
    QHash<QLineEdit *, QString> fieldOf_;
    QHash<QLineEdit *, QString> captionOf_;  // the box's caption, to name it by
    QWidget *deleteButton_ = nullptr;  // its right click runs "일괄삭제"
    ReadRows read_;
    bool filling_ = false;
};

// Registers page2 and nasa_page4 with the ribbon page registry.
void registerMixDataPages();

}  // namespace vmz::mix
