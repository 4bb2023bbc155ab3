#pragma once

#include "aggregate/BlendGrid.h"
#include "aggregate/SieveFamilyForm.h"
#include "aggregate/blend_calc.h"
#include "aggregate/sieve_sheet.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

class GradingCurve;

// The tables `HAPSUNG` (two sands: `JR1`-`JR8`, `JAN1`-`JAN8`, the names `s1_name`,
// `s2_name`) and `HAPSUN25` (two gravels: `JR1`-`JR10`, `JAN1`-`JAN10`) of ZNQC_KDBF, each
// with the lot header and the shares `BI`, `BI1` (percent of the first and the second).
store::TableDef hapsungTableDef();
store::TableDef hapsun25TableDef();

enum class BlendKind { Sand, Gravel };

// The blend forms `hapsung` ("잔골재 합성입도") and `hapsun25` ("굵은골재 합성입도"): two
// aggregates in their sieve panels (BlendGrid), combined in the shares into the blend block
// with its limits, FM and curve; verdict and values for the certificate.
//
// Methods by name (the panels and the print driver call them):
//   화면계산표시    the recompute: both aggregates, the blend, the curve, then the save
//   화면계산표시1   the second aggregate and the blend, then the save
//   골재그래프표시 / 골재그래프표시1   the first / second gravel's grading and the blend
//   골재그래프표시2  the blend alone
//   GA_HAP / GA_HAP1   back-calculation of the first / second aggregate from its sample mass
//                   and its typed passing percentages (whole grams); zeroed rising limits
//                   are committed with the specification table
//   data_load / data_load1   (sands) import of a fine sieve analysis from `NEWGR5`
//   그래프인쇄      the chart data of the three curve tables
// An aggregate whose masses add up to 0 shows nothing in its panel. The blend is made only
// when the shares `BI` : `BI1` add up to 100 and every aggregate with a share was weighed;
// otherwise its block stays empty and the status bar says what is missing ("시료량 또는
// 잔류량을 입력 하세요! ..." for an empty aggregate), once, without a message box. A share typed
// is refused (naming both boxes) when it lies outside 0 to 100 or the two would exceed 100;
// a share left typed recomputes the whole document.
// The limit boxes `상한`n, `하한`n of the blend block edit the specification row and commit it
// (sj_save). A blend whose passing has no range shows the curve's grid alone and prints no
// blend chart.
class BlendForm : public SieveFamilyForm {
    Q_OBJECT
public:
    BlendForm(BlendKind kind, store::Session &session, QWidget *parent = nullptr);
    ~BlendForm() override;

    BlendGrid *firstGrid() const { return grids_[0]; }
    BlendGrid *secondGrid() const { return grids_[1]; }
    GradingCurve *curve() const { return curve_; }
    const GradingResult &lastBlend() const { return blend_; }
    // A box of the blend block (`통과율`n, `잔류율`n, `상한`n, `하한`n).
    QLineEdit *blendBox(const QString &name) const;

    void 화면계산표시1();
    void 골재그래프표시2();
    void GA_HAP(int aggregate);  // 0 first, 1 second
    void data_load(int aggregate);
    void 그래프인쇄();

protected:
    void compute() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void clearResults() override;

private:
    class Sheet;
    bool gradeAggregate(int aggregate);
    QString aggregateName(int aggregate) const;  // "S1", "S2" / "G1", "G2"
    void showAggregate(int aggregate, const std::optional<GradingResult> &graded);
    void showBlend(const GradingResult &r);
    void clearBlend();
    void lookUpSpec();
    QList<double> masses(int aggregate) const;
    void buildBlendBlock();

    const BlendKind kind_;
    const int rows_;  // sieves without the pan
    BlendGrid *grids_[2] = {nullptr, nullptr};
    std::unique_ptr<Sheet> sheets_[2];
    GradingCurve *curve_ = nullptr;
    QLabel *blendFm_ = nullptr;
    QLabel *blendVerdict_ = nullptr;
    std::optional<GradingResult> graded_[2];
    GradingResult blend_;
    SpecLookup spec_;
    QString told_;  // the status-bar notice of the blend that could not be made
    double ratio_ = 1.0;
};

}  // namespace vmz::aggregate
