#pragma once

#include "documents/BaseForm.h"
#include "mix/mix_data.h"

#include <QHash>
#include <QList>
#include <QString>

class QComboBox;
class QLineEdit;

namespace vmz::store {
class Cursor;
}

// The two older plain editors of the mix series' data on the base form: mda ("배합설계자료 입력",
// modal), the material row of MDATA (table slot 54), and pmda ("단위수량S/A입력", modeless), the
// first four MIXDATA rows of a series (table slot 55) with the correction rates of the current
// one. Their boxes take only what fits their picture, without a sign; a refused value is told
// naming the box and nothing is written. Every commit goes through the mix layer's commit step.
namespace vmz::mix {

// A box of a number picture (intDigits.decimals) or of free text, selecting its whole text when
// it takes the focus; `typed` tells that the user changed it since it was filled.
class ReferenceBox;

class MaterialDataForm : public documents::BaseForm {
    Q_OBJECT
public:
    explicit MaterialDataForm(QWidget *parent = nullptr);
    void open();

    QComboBox *seriesBox() const { return series_; }
    QComboBox *basisBox() const { return basis_; }
    QLineEdit *box(const QString &field) const;

    // A choice from the series list (0-based index).
    void chooseSeries(int index);
    // Leaving the series box: a series without a material row gets one (msx the box's text).
    void leaveSeries();
    // Leaving the basis list: yj and vol_wtname written and the table committed.
    void leaveBasis();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    store::Cursor &table() const;
    void showRow();
    void edited(ReferenceBox *box);

    QComboBox *series_ = nullptr;
    QComboBox *basis_ = nullptr;
    QList<ReferenceBox *> boxes_;
    ReadRows read_;
    bool filling_ = false;
    qint64 appended_ = -1;  // the row leaving the series box gave a series without one
    bool closed_ = false;
};

class BaseTableForm : public documents::BaseForm {
    Q_OBJECT
public:
    explicit BaseTableForm(QWidget *parent = nullptr);
    void open();

    QComboBox *seriesBox() const { return series_; }
    // A box by its name: 이상1 ... ar4 of the lines, fmsa ... wowa of the corrections.
    QLineEdit *box(const QString &name) const;
    int currentRow() const { return recPos_; }

    void disp_value(const QString &series);
    void save_value(const QString &series);
    void disp_보정값(const QString &series, int n);
    void save_보정값(int n);

    void chooseSeries(int index);
    void leaveSeries();
    // A click on a box of line n.
    void clickLine(int n);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    store::Cursor &table() const;
    QList<QVariantMap> seriesRows(const QString &series);
    void goRow(const QString &series, int n);
    void edited(ReferenceBox *box);

    QComboBox *series_ = nullptr;
    QList<ReferenceBox *> lineBoxes_;        // 4 lines x 9, line by line
    QList<ReferenceBox *> correctionBoxes_;  // in correctionFields() order
    int recPos_ = 1;
    ReadRows read_;
    bool filling_ = false;
    bool closed_ = false;
};

void registerMixReferenceForms();

}  // namespace vmz::mix
