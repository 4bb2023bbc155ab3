#pragma once

#include "documents/TestForm.h"

#include <QString>

namespace vmz::mix {

// The tables of the laboratory studies in ZNQC_KDBF, created (or completed) when a study form
// opens: satest (the trial batches), sttest (the six W/C steps).
store::TableDef satestTableDef();
store::TableDef sttestTableDef();
store::TableDef stipTableDef();

// The frame of the chained laboratory studies: no quick print, no FormInit and no error
// guard (an error of the recompute reaches the error trap); the grid in "맑은 고딕"; placed at
// (vleft, vtop), however it is opened (FormSpec::topOffset 0). The study the form builds on
// is its `source` table, opened a second time in table slot 10, unbuffered, so that it sees
// committed rows only; findSource() places it on the first document whose trimmed number is
// the current one. With `reload` the form carries "새로고침".
class LabStudyForm : public documents::TestForm {
    Q_OBJECT
public:
    static constexpr int kSourceSlot = 10;

    LabStudyForm(documents::FormSpec spec, store::TableDef ownTable, store::TableDef sourceTable, bool reload,
                 store::Session &session, QWidget *parent);

    // "새로고침": the table read again, the last document current, the grid set up again and
    // the document recomputed.
    void 새로고침();

protected:
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;
    // Slot 10 on the first committed document numbered `docuno` (trimmed); false when none.
    bool findSource(const QString &docuno);
    store::Cursor &source();
    // A caption label on the form's body.
    void label(const QString &text, int x, int y, int w, int h = 24, Qt::Alignment align = Qt::AlignCenter);
    // The bottom row of buttons at `y`.
    void placeButtons(int y);

private:
    store::TableDef ownTable_;
    store::TableDef sourceTable_;
};

// 최적 물-시멘트비산출 시험 (satest): three trial batches; per batch the 14 figures of
// mix::trialBatch in display boxes named row + column + batch ("시방C1", "보정W2",
// "배치AD3"); print values CCE SSD GGR AAD SD1 GD1 WA1 WA2 CE2 SD2 GD2 AD2 (batch No. 2
// and 3 append 1 and 2) and the array GE (3 × 15, row-major). Its own table again in slot
// 10: a document not yet committed shows "W/b 비 강도시험에 동일한 서류번호가 없습니다!" and
// computes nothing.
class SatestForm : public LabStudyForm {
    Q_OBJECT
public:
    explicit SatestForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
};

// 최적 물-시멘트비 강도시험 (sttest): six W/C steps from the trial-batch document of the same
// number (slot 10): its optimum S/A, unit water and slump copied into sa, wa and psl, its
// batch No. 1's W/C the reference; the 66 figures of mix::strengthSteps in display boxes
// named row + step ("SA1", "W3", "BW6", "BAD2"); print values SA WA CE SD GR AD MWA MCE MSD
// MGR MAD 1 to 6, SSJEJO GGJEJO CCJEJO AAJEJO. Without that document: "W/b 공식산출시험에
// 동일한 서류번호가 없습니다!" and nothing computed or copied.
class SttestForm : public LabStudyForm {
    Q_OBJECT
public:
    explicit SttestForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;
};

// 물-시멘트비 공식 산출 (stip): up to six W/C levels with three 28-day strengths each, the
// regression of mix::regressWcFormula in fieldless boxes (the result table "R" + row + column,
// "SXX", "SXY", "SYY", "B", "RR", the line "YB" and "YBBC", the formula "FA" and "FBJ") and its
// print values CW1-6 S81-6 X2_1-6 Y2_1-6 XY_1-6 (X * X, Y * Y, X * Y of a level) CW S8 CCW2 SS8
// CS2 SXX SYY SXY B BBC R A BJ, with fourteen values of
// the strength test of the same number (slot 10) copied into GGGM ... WWA. Without that
// document "WC근거에 같은서류번호없음" and the regression goes on with them empty. The look-up
// takes the number the document had before the recompute (a number just typed counts from the
// recompute after). Clicking a ratio box recomputes.
class StipForm : public LabStudyForm {
    Q_OBJECT
public:
    explicit StipForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;
    void clearResults() override;
    void declareReportVariables() override;

private:
    qint64 lastRecno_ = 0;   // the document of the last recompute
    QString lastNumber_;     // and its number then
    QString toldMissing_;    // the number last told without a strength test
};

// The factories of satest, sttest and stip.
void registerLabStudyForms();

}  // namespace vmz::mix
