#pragma once

#include "mix/mix_data.h"
#include "mix/transfer_formats.h"
#include "platform/ui/ribbon_window.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace vmz::store {
class Cursor;
}

// The specified-mix forms over MDESIGN (table slot 50): the lookup form 원재료조회 (title
// "시방배합재료량 조회", the mixes of one series with ticks, the transfers to the plant servers
// and the batching panels, the series copy and the slump restore) and the small browser
// `browse` ("시방배합 조회", without ticks, copying a mix into the open work form). Both share
// one grid (`o_grid1`) and one action set: series choice, code or specification order, add,
// delete, save, find, manual flag, unit mass, row colours and commit modes.
//
// Controls carry their captions as object names; where the lookup form holds a visible
// button and a hidden twin of one caption, the twin's object name is the caption followed
// by "_숨김" (the visible "배합복사" is `배합복사_버튼`: the target box is `배합복사`). The hidden
// import buttons "배합저장_숨김" (its right click too) and "일괄저장" call the
// import hooks, which the import code sets.
namespace vmz::mix {

class MixGridModel;

class SpecifiedMixForm : public ui::RibbonWindow {
    Q_OBJECT
public:
    enum class Variant { Lookup, Browser, Picker };
    explicit SpecifiedMixForm(Variant variant, QWidget *parent = nullptr);
    ~SpecifiedMixForm() override;

    // The opening: chk made to exist, the series list, the first grid rebuild.
    void open();

    Variant variant() const { return variant_; }
    store::Cursor &table() const;
    QTableView *grid() const { return grid_; }
    // The series in view (mmsx).
    QString series() const;
    // The import choices the hidden import buttons read: the mix number 1..15 and whether
    // "표준" is chosen in 배합구분.
    int importMixNumber() const;
    bool importStandard() const;
    // The batching line chosen in `op` (1 when the group is hidden).
    int panelLine() const;

    // Grid rebuild: title, ticks cleared and committed, order, series filter, bind.
    void rebuildGrid();
    // The series list read anew from MDATA (an import renames the series), then the grid rebuild.
    void refreshSeries();
    // Commits MDESIGN through the mix layer's commit step (no message on a refused lock).
    void commit();

    void chooseSeries(int index);
    void chooseOrder(bool byCode);
    void 규격추가();
    void 규격삭제();
    void 규격저장();
    void findCode();
    void writeFlag();
    void 중량계산(bool withAdmixtures);
    void 출하전송();
    void 판넬전송();
    void 배합복사(bool thenTransfer);
    void restoreSlumps();
    void 규격인쇄();
    void 일괄삭제();
    void 메인화면규격입력();
    // Picker: "E:배합입력".
    void 배합입력();
    void tickAll();

    // Hooks of the hidden import buttons, set once by the import code (nullptr: nothing).
    enum class ImportAction { One, OneFromOtherVendor, All };
    using ImportHook = std::function<void(SpecifiedMixForm &form)>;
    static void setImportHook(ImportAction action, ImportHook hook);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadSeriesList();
    // Clears and stores every tick of MDESIGN, whatever its series; the form's cursor re-reads.
    void clearEveryTick();
    // The lookup's tick column chk, added to MDESIGN when missing (the grid re-read).
    void ensureTickColumn();
    void build();
    void currentRowChanged(int row);
    void goCode(double code);
    void setTicks(bool on);
    // The server transfer from its question on, with the rows already taken.
    void sendToServers(const QList<MixRow> &rows);
    void afterTransfer();
    int seriesNumberOf(int index) const;
    QPushButton *button(const QString &caption, const QString &name, bool visible);
    // After a button action: the lookup form and the browser commit each row as it is left
    // (row buffering); the picker stays table-buffered and commits on each row change.
    void backToRowMode();

    Variant variant_;
    MixGridModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
    QLabel *title_ = nullptr;
    QComboBox *seriesList_ = nullptr;
    QCheckBox *byCode_ = nullptr;
    QCheckBox *bySpec_ = nullptr;
    QLineEdit *codeBox_ = nullptr;
    QComboBox *flagList_ = nullptr;
    QLineEdit *flagBox_ = nullptr;
    QLineEdit *copyTarget_ = nullptr;
    QComboBox *mixNumber_ = nullptr;
    QRadioButton *standard_ = nullptr;
    QWidget *lineGroup_ = nullptr;
    QRadioButton *line2_ = nullptr;
    QLabel *status_ = nullptr;
    QPushButton *toWorkForm_ = nullptr;
    QPushButton *panelButton_ = nullptr;
    QPushButton *panelTwin_ = nullptr;
    QPushButton *importOne_ = nullptr;
    QList<QPair<QString, QString>> seriesRows_;  // msx, mname of t_mdata
    ReadRows read_;  // the rows of MDESIGN as the grid shows them
    bool filling_ = false;
    bool closed_ = false;
};

// Registers 원재료조회, browse and 원재료조회1 in the form registry and installs 원재료조회1 as the
// mix selector's browser.
void registerSpecifiedMixForms();

}  // namespace vmz::mix
