#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vmz::store {
class Cursor;
}

// The trial-batch results page nasa_page1 (tab "A:시험결과" of the W/C estimation form) and the
// host it works on.
namespace vmz::mix {

// What the page needs of its host form (the page's window): the current document, the
// recompute, the regression, the batch generator and the refresh. The host declares the global
// rw (the decimals of re-drawn strengths) and reaches the page's controls by object name:
// 공식 (건축공식, 토목공식), 목표강도, Text28, Text29, wc and the panel w1, w2, c1..c4, s1..s3,
// g1..g4, a1, a2.
class EstimationHost {
public:
    virtual ~EstimationHost() = default;
    // The current document (table slot 1), on its row.
    virtual store::Cursor &document() = 0;
    virtual void 화면계산표시() = 0;
    virtual void wc계산() = 0;
    // 데이타생성 with the size text, the strength and the slump of the document's specification.
    virtual void 데이타생성(const QString &size, double strength, double slump) = 0;
    virtual void refresh() = 0;
};

// The field of the document that records its generated strengths: bit 3 × (n − 1) + (k − 1)
// for strength sn<k> of batch n, set by a re-draw and cleared by a typed strength.
inline const QString kGeneratedStrengths = QStringLiteral("gen_mask");
inline int generatedStrengthBit(int batch, int k)
{
    return 1 << (3 * (batch - 1) + (k - 1));
}

// The global rw: the decimals re-drawn strengths and their means round to (0 while it is not
// declared); the unit ticks of the strength pages set it, declaring it when needed.
int strengthDecimals();
// The text a strength page shows for a field of the document: a number in its plain form,
// any other value trimmed; empty off a row or for a field the table lacks.
QString documentFieldText(store::Cursor &document, const QString &field);
void setStrengthDecimals(int decimals);
// The field that is not 0 once the batch generator drew the airs of batches 1 and 2; their
// boxes 공기1 and 공기2 are marked then (생성값공기1, 생성값공기2).
inline const QString kGeneratedAir = QStringLiteral("gen_air");

// What every print of the document carries: kGeneratedNotice while it holds generated
// strengths, otherwise "" (the host sets its print value kGeneratedVariable from it).
QString generatedNotice(const store::Cursor &document);

class TrialBatchPage : public QWidget {
    Q_OBJECT
public:
    explicit TrialBatchPage(QWidget *parent = nullptr);

    // Every box from the host's document, the spinners at the batch means, the marks.
    void refresh();
    // The re-draw of batch n around v (the spinner's arrows and a confirmed spinner entry).
    void redraw(int batch, double v, bool firstAbove);
    void chooseUnit(int unit, bool ticked);
    void chooseFormula(bool building);
    void generate();  // "배치별 슬럼프,공기량생성"

    int unit() const { return unit_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EstimationHost *host() const;
    QLineEdit *bound(const QString &name, const QString &field);
    void confirmed(QLineEdit *box);
    void showMeans();
    double mean(int batch) const;
    void showMarks();

    QHash<QLineEdit *, QString> fieldOf_;
    QDoubleSpinBox *means_[3] = {};
    QCheckBox *units_[3] = {};
    QRadioButton *building_ = nullptr;
    QRadioButton *civil_ = nullptr;
    int unit_ = 1;
    bool filling_ = false;
};

// Registers nasa_page1 with the ribbon page registry.
void registerTrialBatchPage();

}  // namespace vmz::mix
