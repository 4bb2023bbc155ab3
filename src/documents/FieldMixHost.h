#pragma once

#include "documents/TestForm.h"
#include "documents/field_mix.h"
#include "platform/store/field.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTabWidget;

namespace vmz::documents {

// The fields every field-mix host keeps on its document: msx, sno, type, the 24 cross
// fractions, ps1-ps3 and pg1-pg4 (N 5.1), m3, hmult and hmult1-hmult9 (N 4.1), susu1 and
// slug (N 4.1), ad, wc, sa (N 5.1) and utw (N 7.1).
QList<store::FieldDef> fieldMixFields();

// What a host adds to the frame.
struct FieldMixHostSpec {
    FormSpec form;
    store::TableDef table;           // created at load when missing, missing fields added
    QStringList reportVariables;     // the host's own, beside the correction's
    bool weighing = false;           // the plant frame carries "G:계량데이타" too
};

// The frame of the five forms that run the field-mix correction (the field mix tables and
// the weighing forms): a thin layer on TestForm.
//   load     declares the correction's report variables (fieldMixReportNames; o_sibang,
//            h1_sibang, sibang with 25 places, sano with 9) and the host's, creates the
//            host's table when missing, and opens PYO1 of the form's database shared in
//            table slot 20 (where the database has it) for the page 표면수; closed at release.
//   boxes    s1표면수 ... s3표면수 on ps1-ps3 and g1표면수 ... g3표면수 on pg1-pg3 (placeMoistureBoxes);
//            a moisture at -100 or below is refused in its box.
//   frames   `입도` with "A:모래 입도" (s1page) and "D:골재 입도" (g1page), "A:모래 입도"
//            open; `현장` with "P:출하현황" (출하현황), "Q:표 면 수" (표면수) and on weighing hosts
//            "G:계량데이타" (계량데이타), "P:출하현황" open. Pages are made by class name; a
//            class not registered leaves its tab empty.
//   runFieldMix()  the call of every host's recompute: hoysu := susu1, 입도계산안함 and the
//            work copies (noGradingCorrection: every copy 0, the document's fractions kept),
//            H_양식 := `layout`, then hsujung.
class FieldMixHost : public TestForm {
    Q_OBJECT
public:
    FieldMixHost(FieldMixHostSpec spec, store::Session &session, QWidget *parent = nullptr);

    QTabWidget *gradingFrame() const { return grading_; }
    QTabWidget *plantFrame() const { return plant_; }
    // The page of that class on either frame, or nullptr.
    QWidget *page(const QString &className) const;
    // "새로고침": the table read again, the last document current (ddocuno, 현레코드위치), the
    // grid set up again and the boxes showing it; no recompute.
    void 새로고침();

protected:
    void declareReportVariables() override;
    void openAuxiliaryTables() override;
    void releaseAuxiliaryTables() override;

    fieldmix::Result runFieldMix(int layout, bool noGradingCorrection = false,
                                 fieldmix::Stage stage = fieldmix::Stage::ClosedForm);
    // The six moisture boxes at `at`, `at` + (0, rowHeight) ..., S first then G, two columns
    // of three: S1 S2 S3 left, G1 G2 G3 right. onlyMaterialsOfTheMix: a host whose correction
    // writes its moistures back refuses one typed for a material the mix does not use.
    void placeMoistureBoxes(const QPoint &at, bool onlyMaterialsOfTheMix = false);
private:
    FieldMixHostSpec host_;
    QTabWidget *grading_ = nullptr;
    QTabWidget *plant_ = nullptr;
    bool holdsPyo1_ = false;
};

// A box refusal for what cannot be a surface moisture (-100 or below); "" when it may be.
QString moistureProblem(const QString &typed);

// A box refusal for what cannot be a cross fraction (outside 0-100); "" when it may be.
QString fractionProblem(const QString &typed);

// Registers the cross-fraction pages s1page, g1page and g2page by class name.
void registerCrossFractionPages();

}  // namespace vmz::documents
