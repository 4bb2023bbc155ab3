#pragma once

#include "aggregate/reading_pairs.h"
#include "aggregate/soundness_calc.h"
#include "documents/TestForm.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;

namespace vmz::store {
class Database;
class TableDef;
}  // namespace vmz::store

namespace vmz::aggregate {

// The two soundness tests: `anjung` (coarse, five fractions, table ANJUNG) and `anjung2`
// (fine, seven fractions, table ANJUNG2).
enum class SoundKind { Coarse, Fine };

// The table of ZNQC_KDBF: one row per document: the header (docuno, dates, lot number `tno`
// and lot `lot`, specification `agg`/`j_code`, customer `nap`/`nap_code`, sampling place
// `sanji`/`sa_code`, tester `man`/`m_code`, confirmer `hman`/`h_code`, sampler
// `cman`/`c_code`, receipt period `ndate`/`ndate1`); per fraction k (fields k + 6: a7 is
// fraction 1) the fraction mass `a`, the test portion before `c` and after `d` the test
// (grams, one decimal); the total weighted loss `anjung` (percent, what the acceptance
// summaries read) and its limit `hapbu`; the reagent `siyak`; the damage counts `si`,
// `bu1`, `ha1`, `ba1`, `gu1`, `ki1` and `bu2` ... `ki2`; the rock sample `siro` and its
// split particles `naro` (two decimals, as the back-calculation writes them).
store::TableDef soundnessTableDef(SoundKind kind);
// Creates the table in `database` when it lacks it, or adds the fields it lacks.
void ensureSoundnessTable(store::Database &database, SoundKind kind);

// The soundness form on the test-form base (document grid, buttons, pickers, recompute,
// save, quick print). Coarse: caption "골재안정성", title "골재의 안정성 시험", the fractions
// as columns; fine: caption "잔골재안정", title "잔골재               안정성 시험" (wrapped), the
// fractions as rows.
//
// Boxes (object names), by what leaving them does:
//   중량k, 시험전중량k, 시험후중량k   bound to a, c, d of fraction k: recompute (an
//   after-test mass above its before-test mass is refused, naming both)
//   시약1 (hapbu), 시약 (siyak), 시험전개수 (si), 붕괴 할열 박리 균열 기타 (bu1 ... ki1),
//   붕괴1 ... 기타1 (bu2 ... ki2), 시험전중량 (siro), 낱알중량 (naro): recompute (naro above
//   siro is refused)
//   TEXT2k (shares), text3k / TEXT3k (losses, coarse / fine): ctrla
//   TEXT1 (total weighted loss): ctrla1;  손실량백분 (rock loss): ctrla2
//   TEXT41, 합계2, 판정 (verdict): recompute;  TEXT42 ..., 합계1 (a total typed here is read
//   by ctrla): nothing
// The boxes the form fills are bound boxes without a field; those with a picture refuse a
// number wider than it, naming the box.
// The verdict waits for a graded sample whose tested fractions are all weighed before and
// after the test; with a blank limit it says "기준없음". What was not measured shows nothing.
//   label 이상개수 (the damage total): a click recomputes
// A back-calculation runs only when the user changed the box's text; leaving it unchanged
// recomputes. A typed share rewrites that fraction's mass (the coarse fifth takes the rest of
// the total), a typed loss that fraction's after-test mass; other weighed masses stay, unless
// a total was typed into 합계1, which every fraction mass then follows. The back-calculations
// write masses into the record and show them, but neither recompute nor save: the shown
// results stay until the next recompute, whose save (or the form's close) commits the
// masses. A rewrite that would need a negative mass writes nothing and says so in the status
// bar.
//
// Print values (globals while the form is open): b7 ... b13 (shares), e7 ... e13 and f7 ...
// f13 (loss and weighted-loss texts), a14, b14, f14, pf, isang, son; on the coarse form the
// places 12 and 13 are declared and never set.
class SoundnessForm : public documents::TestForm {
    Q_OBJECT
public:
    SoundnessForm(SoundKind kind, store::Session &session, QWidget *parent = nullptr);

    SoundKind kind() const { return kind_; }
    int fractions() const;
    const SoundResult &lastResult() const { return last_; }
    QLineEdit *edit(const QString &objectName) const;

    // The back-calculations (see above). ctrla rewrites what the box `typedBox` (a share or
    // a loss box) holds for its own fraction only; without one, every fraction's masses.
    void ctrla(const QString &typedBox = {});
    void ctrla1();
    void ctrla2();

protected:
    void compute() override;
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    // No document to show, or a recompute that failed: no results on the screen or on paper.
    void clearResults() override;

private:
    // user -> record
    void writeMasses(const QList<std::optional<double>> &masses, const QList<std::optional<double>> &after);
    // record -> boxes
    SoundRecord readRecord();
    void showResult(const SoundResult &r);
    void writePrintValues(const SoundResult &r);
    void showCurrent();
    double shownNumber(const QString &objectName) const;

    void buildHeader();
    void buildFractionTable();
    void buildVerdict();
    void buildObservation();
    void buildRock();
    void placeBaseControls();
    void setEntryOrder();
    // A box the form fills from its computation (a bound box without a field), placed at `at`.
    QLineEdit *addShownBox(documents::BoxBinding binding, bool lit, const QRect &at);
    // A box the form fills whose typed value runs the back-calculation `run`.
    documents::BoxBinding backCalcBox(const QString &name, std::function<void()> run);
    QWidget *bindNumber(const QString &field, const QString &name, const QString &mask, int decimals = -1,
                        ReadingCheck check = {});

    QString lossBox(int k) const;

    SoundKind kind_;
    QStringList shownBoxes_;  // the boxes the form fills, by name
    QStringList sieves_;      // each fraction as its row reads ("0.30 ㎜~0.15 ㎜")
    QLabel *isangLabel_ = nullptr;
    SoundResult last_;
};

}  // namespace vmz::aggregate
