#pragma once

#include "binder/BinderForm.h"

namespace vmz::binder {

// The table `bunmal` of ZNQC_KDBF: the frame's common fields, the masses of the bed-volume runs
// (cell1-2, su1-2, cime1-2, scime1-2), the mercury density s_mil1, the mercury masses wei3-4,
// the densities pmil, smil and porosities pgigon, sgigon, the masses to weigh in wei1-2, the
// fall times pnak, snak, snak1, the specific surfaces ppyo, spyo, spyo1, the coefficient gesu
// and the air viscosities pjum, sjum.
store::TableDef bunmalTableDef();

// The form `bunmal` ("시멘트분말도"): the specific surface of a cement by air permeability,
// judged against `비표면적` of the kind's row in `C기준치`. Its dates and lot keep what was
// typed: the recompute does not derive them from the document number.
//
// Print values: pan, wwei1, wwei2, c_vol1, c_vol2, pyun, SI_WEI1, SI_WEI2, SSPYO, SSPYO1,
// v_평균 (p1, p2, p3, OCHA declared only), and for the certificate the limit v_기준치.
class BunmalForm : public BinderForm {
    Q_OBJECT
public:
    explicit BunmalForm(store::Session &session, QWidget *parent = nullptr);

protected:
    void compute() override;

private:
    documents::KindList *kinds_ = nullptr;
};

}  // namespace vmz::binder
