#pragma once

#include "documents/field_mix_calc.h"

#include <QString>
#include <QStringList>

namespace vmz::store {
class Cursor;
class Session;
}  // namespace vmz::store

// The field-mix correction hsujung over the session: the document current in table slot 1,
// its specified mix among MDESIGN of table slot 50, the shared field-mix globals in and out.
namespace vmz::documents {

// The 24 cross-fraction fields in the order of the work copies: g1s1 ... g4s3, s1g1 ... s3g4.
QStringList crossFractionFields();

// Every name hsujung publishes (fieldmix::namedValues) plus the arrays o_sibang, h1_sibang,
// sibang (25 places) and sano (9): what a host declares as report variables at its load.
QStringList fieldMixReportNames();

// hsujung. Inputs: the current row of slot 1 (msx, sno, the 24 cross fractions, ps1-ps3,
// pg1-pg4, m3, hmult, hmult1-hmult9), the globals hoysu, H_양식 and 입도계산안함 (1: the host set
// the work copies gg1s1 ... ss3g4 itself), chg1-chg4 (positions of the gravel columns in
// MDESIGN; 0 reads g25, g40, g19, g13).
//   - msx blank or 0: "1" is written into the document and series 1 used;
//   - the mix: findSpecifiedMix; a code the series lacks takes the series' lowest code
//     (ssno names it; the document's sno stays); a series without rows reads all zeros;
//   - fieldmix::compute with `stage`; the linear stage writes its trace REPORT1.txt into the
//     working folder;
//   - published: every name of fieldMixReportNames() that the run's globals hold (the host
//     declared it, or it is one of the fixed globals: gol_no, uutw, d1-d7, the work copies
//     ...), o_sibang/sano/sibang and, when the formula stage ran, h1_sibang; mmsx, ssno, hhon
//     (1), mm3, the copies gg*, ss*, pps*, ppg* after the clearing of absent materials;
//   - written into the buffer of slot 1, never committed here (the host's save is the one
//     commit): msx (when blank), wc, sa, utw, the repaired dilution factors and, when
//     입도계산안함 was 0, the cleared fractions and moisture.
// 입도계산안함 is 0 afterwards. Slot 50 stays filtered to the series on the mix used; slot 1 is
// selected again. Returns the computation's result.
fieldmix::Result hsujung(store::Session &session, fieldmix::Stage stage = fieldmix::Stage::ClosedForm);

// How a run of the driver differs from hsujung in use (the default is hsujung as above); the
// older copy of the driver kept in the drafts passes its differences here.
struct DriverVariant {
    fieldmix::Variant computation;
    bool bbpFromDocument = false;  // the global bbp takes the document's bp
    // The work copies a host set itself (입도계산안함 1) are written into the document too.
    bool writeHostCopiesBack = false;
    // Layouts 1 and 3 run the linear stage, with sand_no 1 for a mix of more than one sand
    // (else 0); layout 2 the closed form. Otherwise every layout runs `stage`.
    bool linearForLayouts1And3 = false;
    // REPORT1.txt goes into this copy's own scratch folder PDBF (shell::scratchFolder), not
    // the working folder.
    bool traceInScratchFolder = false;
};
fieldmix::Result hsujung(store::Session &session, fieldmix::Stage stage, const DriverVariant &variant);

// What hsujung publishes of a run whose formula stage ran: every name of namedValues() that
// the run's globals hold and the arrays o_sibang, sano and h1_sibang.
void publishFieldMix(const fieldmix::Result &r);

// The linear stage's trace REPORT1.txt in `folder` (created when missing): the result's
// trace lines, replacing an earlier file.
void writeFieldMixTrace(const fieldmix::Result &r, const QString &folder);

}  // namespace vmz::documents
