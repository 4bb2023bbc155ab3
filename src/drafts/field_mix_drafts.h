#pragma once

#include "documents/field_mix.h"

namespace vmz::store {
class Session;
}

// The older copies of the field-mix correction, kept beside hsujung and its linear stage,
// which they run with their own differences. Nothing calls them; a caller sets the globals
// the live programs read.
namespace vmz::drafts {

// hsujung_170623: hsujung with W1 and W2 as the mix stores them (no water3, no recycled-water
// split), no S3 in a mix with G3 (g19), bbp from the document's bp, a host's own work copies
// written into the document too, and layouts 1 and 3 on the linear stage in use (not the copy
// below; sand_no 1 for more than one sand, else 0), layout 2 on the closed form. The trace
// goes into this copy's scratch folder.
documents::DriverVariant hsujung170623Variant();
documents::fieldmix::Result hsujung_170623(store::Session &session);

// modisuip_170623: the linear stage over what a driver left: o_sibang 1-24, the work copies
// gg1s1 ... ss3g4, pps1-pps3, ppg1-ppg4, the basis hhon and the dilution factors of the
// document in table slot 1. Its differences: the labelled trace lines, wet gravels in whole
// kilograms, the aggregate balance in G_골재보정식, no sand ratio in the single-gravel sand
// grading texts, the exact W1 share on basis 2, no grading texts for a mix without sand or
// without G1-G3. WAT_BOJUNG is its water step, part of the same computation. Publishes the
// results by name as hsujung does (the driver's uutw, gol_no, sand_no and 특별양식 are left
// as they are; without water the water texts keep their earlier values), clears the work
// copies of absent aggregates, writes repaired dilution factors into the buffer of slot 1
// (committed by the host's save) and REPORT1.txt into this copy's scratch folder. Slot 1
// stays selected.
documents::fieldmix::Variant modisuip170623Variant();
documents::fieldmix::Result modisuip_170623(store::Session &session);

}  // namespace vmz::drafts
