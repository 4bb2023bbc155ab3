#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

// The page nasa_page2 of the W/C estimation (beside nasa_page1, TrialBatchPage.h), placed by
// class name on an EstimationHost: the 28-day strengths of the three trial batches with a mean
// spinner each, the target strength, the formula in force for the document's series, the
// target, actual and adjusted W/C, and the constants of the building formula
// W/C = 분자 / (F / K + 분모) and the civil formula F = A + B x C/W with their back-calculation,
// kept per document in the table nasate1 of table slot 30.
//
// Boxes bound to the host's document: Text55-Text63 on s11-s33, 목표강도 on mostr, Text30 on
// chwc (picture "99.9"), Text32 on tsl; the page's own: 배합강도 (shows mostr, the F of the formulas),
// k강도 (K, typed), 분자, 분모, 목표_A, 목표_B (start 0), wc, Text28, Text29 (nothing fills
// them). Strengths and the target take no sign; a box refuses letters and more digits than it
// holds, naming itself, and writes nothing.
//
//   a strength typed: kept as typed, its generated bit cleared; the batch's spinner shows the
//       new mean (rw decimals); then 화면계산표시.
//   평균1-평균3: at creation the batch's mean at rw decimals, step 1; they do not follow the host
//       to another document. A typed mean and the up arrow (the value one step up) split the
//       batch upward, the down arrow (one step down) downward, in every batch (redrawBatch at
//       rw); the three strengths are marked generated (gen_mask, the mark ※ beside them) and
//       the spinner shows their mean; then 화면계산표시.
//   단위1-단위3 "1.0단위" (ticked at creation), "0.5단위", "0.05단위": exclusive; a click sets the
//       spinners' step 1, 0.5, 0.05 and rw 0, 1, 2.
//   공식 "건축공식" (chosen at creation), "토목공식" (공식1, 공식2): the formula flags of the
//       document's series through setFormula (none for a series of value 0), then 화면계산표시.
//   목표강도: 화면계산표시; Text32: the host's wc계산; Text30: stored only.
//   분자 -> 분모 = 분자 x C/W - F / K, 분모 -> 분자 = (F / K + 분모) / (C/W) (2 decimals);
//   목표_A -> 목표_B = (F - A) / (C/W), 목표_B -> 목표_A = F - B x C/W (1 decimal); C/W =
//       100 / the reference W/C: the host's box 기준wc when it holds one, else the engine's wcp.
//       The document's row of nasate1 (added when missing) takes 분자 and 분모 or 토목A and
//       토목b and is committed; then 화면계산표시. Without K above 0 (building) or a reference
//       W/C (both) nothing is computed or written and the user is told.
namespace vmz::mix {

class EstimationHost;
class MeanSpinner;

class StrengthFormulaPage : public QWidget {
    Q_OBJECT
public:
    explicit StrengthFormulaPage(QWidget *parent = nullptr);

    // The bound boxes and 배합강도 from the host's document, the marks (not the spinners).
    void refresh();

private:
    EstimationHost *host() const;
    QLineEdit *box(const QString &name, const QString &field = {});
    void boxLeft(QLineEdit *box);
    void strengthTyped(int batch, int k);
    void split(int batch, double mean, bool upward);
    double batchMean(int batch) const;
    void chooseUnit(int unit);
    void chooseFormula(bool building);
    void constantLeft(QLineEdit *box);
    // The reference W/C in percent; 0 when there is none.
    double referenceWc() const;
    void writeConstants(bool building);
    void showMarks();
    void tell(const QString &text);

    QHash<QLineEdit *, QString> fieldOf_;
    QHash<QLineEdit *, QString> shown_;
    MeanSpinner *means_[3] = {};
    QButtonGroup *units_ = nullptr;
    QRadioButton *building_ = nullptr;
    bool filling_ = false;
};

// Registers nasa_page2 with the ribbon page registry.
void registerStrengthFormulaPage();

}  // namespace vmz::mix
