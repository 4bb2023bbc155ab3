#pragma once

#include "documents/BaseForm.h"
#include "mix/mix_data.h"

#include <QList>
#include <QMap>
#include <QPointer>

class QComboBox;
class QLineEdit;

namespace vmz::mix {

class NasatestForm;
class ReferenceBox;

// nasa_data ("설계과정 데이타 입력"), the design basis behind the W/C estimation of a series, in
// four sections: design conditions, the standard values, the materials' test results and the
// s/a and water corrections. It works beside the open W/C estimation form: its boxes edit the
// form's current record (slot 1) and the rows of the series' mix tables that findRuleRow
// finds for the record's size and strength (DEWCIP 51, TEWCIP 52, MIXDATA 55, FLY 56, DEAIRON
// 58) and the series' MDATA row (54). A box takes what fits its picture, quantities without a
// sign; a refused value is told naming the box and nothing is written. Opening writes
// nothing. The display boxes show the specification, the required strength, the size and
// slump read from the specification, the design air and the C1 share 100 − C2 − C3 of the
// last calculation; leaving the C2 share sets C1 to 100 − C2.
//
// A series choice restricts the mix tables of slots 50 to 53 and 55 to 69 to it (the
// restriction stays after the sheet closes) and shows that series' rows. Closing saves the
// record through the form's s_save, commits MDATA, MIXDATA, TEWCIP, DEWCIP, FLY and DEAIRON
// through commitMixTable ("저장 대기" in the status bar when a lock is refused; a conflict is told
// and re-read) and recomputes the form. Without the W/C estimation form it does not open.
class NasaDataForm : public documents::BaseForm {
    Q_OBJECT
public:
    explicit NasaDataForm(NasatestForm &form, QWidget *parent = nullptr);
    void open();

    QComboBox *seriesBox() const { return series_; }
    // A box by its object name: "<table>_<field>" (nasatest_sno, MDATA_vv, MIXDATA_pwc, ...),
    // the second design-air box 기준공기량 and the displays 규격명, 설계기준강도, 골재최대치수,
    // 골재최대치수2, 슬럼프, 설계공기량, C1사용량.
    QLineEdit *box(const QString &name) const;
    // A choice from the series list (0-based index).
    void chooseSeries(int index);

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Bound {
        int slot;
        ReferenceBox *box;
    };
    void build();
    void locateRows(const QString &series, bool chosen);  // chosen: by the series box
    void showRows();
    void edited(const Bound &b);
    void finish();

    QPointer<NasatestForm> form_;
    QComboBox *series_ = nullptr;
    QList<Bound> bound_;
    QMap<QString, QLineEdit *> displays_;
    QMap<int, ReadRows> read_;
    bool filling_ = false;
    bool finished_ = false;
};

// The message when the W/C estimation form is not open.
QString nasaDataNeedsFormMessage();  // "물시멘트비 산출 화면을 먼저 여십시오."

// Registers nasa_data with the form registry (opened by name only).
void registerNasaDataForm();

}  // namespace vmz::mix
