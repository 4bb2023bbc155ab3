#pragma once

#include "aggregate/grading_calc.h"
#include "aggregate/sieve_backcalc_calc.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace vmz::store {
class Cursor;
class Session;
}  // namespace vmz::store

// The sieve sheets as the shared programs see them: the back-calculations `ga_newgr5`,
// `ga_grade5`, `ga_grade25` and `ga_newgr25`, which work on the open work form (form_name)
// through the members every sieve sheet has under the same names, and `sj_save`, the
// commit of the specification table `JONG` (table slot 4) that the limit boxes run.
namespace vmz::aggregate {

inline constexpr int kSpecSlot = 4;    // JONG
inline constexpr int kCurveSlot = 7;   // SA_CURVE / GR_CURVE of the open sieve form

// What a sieve sheet offers the back-calculation. A sheet implements it beside its form
// class; the programs reach it through form_name.
class SieveSheetForm {
public:
    virtual ~SieveSheetForm() = default;
    virtual SieveSheet sieveSheet() const = 0;
    virtual store::Session &sheetSession() = 0;
    // `시료량` as shown (the last grading's sample mass or what the tester typed over it).
    virtual double shownSampleMass() const = 0;
    // `통과율`row as shown, row 1-based; none when the box is empty.
    virtual std::optional<double> shownPassing(int row) const = 0;
    // The mass of box `남은량`box (1-based, the last the pan) in the current document.
    virtual double storedMass(int box) const = 0;
    // Writes a limit through its box `상한`/`하한`position: the box shows it and the field
    // of the current `JONG` row in slot 4 takes it (buffered until `JONG` is committed).
    virtual void writeLimit(const LimitEdit &edit) = 0;
    // Writes a mass through its box `남은량`box (1-based, the last the pan): the box shows it
    // and the mass field of the current document in slot 1 takes it (buffered).
    virtual void writeMass(int box, double grams) = 0;
    // The sheet's grading routine `골재그래프표시`, as a box runs it.
    virtual void regrade() = 0;
    // The form whose methods (refreshForm, s_save) the back-calculation runs: the sheet
    // itself, or the form a sheet panel is placed on.
    virtual QObject *sheetForm() { return dynamic_cast<QObject *>(this); }
};

// The specification row of a code in `JONG` (the cursor's order, from the top; findSpecRow's
// rule) with its record number, read without moving the cursor. `recno` 0 when none.
struct SpecLookup {
    std::optional<SpecRow> row;
    qint64 recno = 0;
};
SpecLookup lookUpSpec(const store::Cursor &jong, QStringView jCode);

// The back-calculation on `sheet` for the document whose trimmed number begins with
// `docuno` (the first such in slot 1, which becomes current): takes `시료량`, the passing
// boxes and the document's masses, makes the document's `JONG` row current in slot 4,
// zeroes rising limits through the limit boxes (buffered), writes the masses through the
// mass boxes, selects slot 1, commits the document first where the member does (`s_save`),
// refreshes the form where it does, and regrades. No document of that number: nothing
// happens. A calculation that lacks what it needs (sample mass, specification, limits) or
// would give a negative mass is refused: nothing is written, the tester is told why in one
// message and the sheet regrades from the document as it stands.
void runBackCalculation(SieveSheetForm &sheet, const QString &docuno);

// The family under its names, on the open work form (form_name) when it is a sieve sheet of
// that kind or holds one of that kind among its children (a placed panel); any other open
// form: nothing happens.
void ga_newgr5(const QString &docuno);
void ga_grade5(const QString &docuno);
void ga_grade25(const QString &docuno);
void ga_newgr25(const QString &docuno);

// `sj_save`: selects slot 4 and, under the lock of the whole `JONG` table, commits every
// buffered change of it, never over a row another workstation committed since it was
// read (that row is re-read, without a message). A refused lock commits nothing and shows
// nothing (the edits stay buffered). Slot 4 stays selected. Returns whether nothing is
// pending afterwards.
bool sj_save(store::Session &session);

}  // namespace vmz::aggregate
