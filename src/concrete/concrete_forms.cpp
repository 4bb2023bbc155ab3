#include "concrete/concrete_forms.h"

#include "concrete/AirForm.h"
#include "concrete/BltestForm.h"
#include "concrete/ConjilForm.h"
#include "concrete/CpktForm.h"
#include "concrete/CunitForm.h"
#include "concrete/GcreForm.h"
#include "concrete/GongjungForm.h"
#include "concrete/MisungForm.h"
#include "concrete/MtruckForm.h"
#include "concrete/PyunForm.h"
#include "concrete/Rchk2Form.h"
#include "concrete/RchkForm.h"
#include "concrete/ReconjuForm.h"
#include "concrete/StrepForm.h"
#include "concrete/WashForm.h"
#include "concrete/WsachkForm.h"
#include "concrete/XrschartForm.h"
#include "documents/form_factory.h"
#include "platform/store/store.h"
#include "platform/text/number_text.h"
#include "printing/report_driver.h"

namespace vmz::concrete {

void installConcreteForms()
{
    using documents::registerTestForm;
    // Unit weight, chloride, wash-out, bleeding.
    registerTestForm<CunitForm>(QStringLiteral("cunit"));
    registerTestForm<ConjilForm>(QStringLiteral("conjil"));
    registerTestForm<WashForm>(QStringLiteral("wash"));
    registerTestForm<BltestForm>(QStringLiteral("bltest"));
    // logs and equipment checks: truck mixer, air log, mixer uniformity, delivered volume
    registerTestForm<MtruckForm>(QStringLiteral("mtruck"));
    registerTestForm<AirForm>(QStringLiteral("air"));
    registerTestForm<MisungForm>(QStringLiteral("misung"));
    registerTestForm<ReconjuForm>(QStringLiteral("reconju"));
    // strength: the certificate and the specimen register
    registerTestForm<StrepForm>(QStringLiteral("strep"));
    registerTestForm<GcreForm>(QStringLiteral("gcre"));
    // product inspection, mortar strength, the two process logs (rchk2 by name only)
    registerTestForm<CpktForm>(QStringLiteral("cpkt"));
    registerTestForm<GongjungForm>(QStringLiteral("gongjung"));
    registerTestForm<Rchk2Form>(QStringLiteral("rchk2"));
    registerTestForm<RchkForm>(QStringLiteral("rchk"));
    // control charts
    registerTestForm<XrschartForm>(QStringLiteral("xrschart"));
    // the standard deviation and premium factor of strength sets
    registerTestForm<PyunForm>(QStringLiteral("pyun"));
    // the site water-cement analysis (by name only)
    registerTestForm<WsachkForm>(QStringLiteral("wsachk"));
    // Every printed row of a product inspection is judged, not only the one recomputed; its
    // columns hold each item word, "기준없음" included.
    printing::setRowJudgement(QStringLiteral("RCHK"), {kRchkPrintColumns, 8, judgeRchkPrintRow});
    // Each printed row of the air log shows its own verdicts.
    printing::setRowJudgement(QStringLiteral("AIR"), {kAirRowVerdicts + QStringList{kAirRowMark}, 10, judgeAirPrintRow});
    // The truck log prints each stored difference as its text, so that a difference of 0
    // shows while rows without slumps and the empty rows that fill the page stay blank.
    printing::setRowJudgement(QStringLiteral("MTRUCK"), {{QStringLiteral("och_t")}, 4, [](store::Cursor &row) {
                                  // A row without a verdict (no slumps) prints no difference.
                                  if (!row.text(u"pan").trimmed().isEmpty())
                                      row.setValue(u"och_t", text::fixedNumber(row.number(u"och"), 4, 0));
                              }});
}

}  // namespace vmz::concrete
