#pragma once

#include <QFrame>
#include <QString>

namespace vmz::documents {
class TestForm;
}

// The acceptance sheets of the older library, ipdo1 (one lot of coarse aggregate, document
// GRADE25) and ipdo2 (fine aggregate, GRADE5). Two blocks beside each other:
//   the grading block "입도시험": the grading table of the lot (SieveTablePanel, kinds
//     Grade25 and Grade5: masses, passing percentages, limits on JONG, the sample mass and
//     조립율); the limits are committed when the focus leaves the whole sheet;
//   the item block "검 사 항 목 별  시 험 결 과": per property its limit, its two test values
//     (boxes on the document's fields), its mean and its verdict (labels the host's recompute
//     fills). Leaving or clicking a box and clicking a label run the host's 화면계산표시.
//     ipdo1 keeps three rows hidden and bound (apparent density, solid volume, clay lumps);
//     ipdo2 ends with the organic row: the fixed limit text and the picker 유기불순물1
//     (OrganicImpurityField) before the verdict 유기판.
// The panel computes nothing: the host's 화면계산표시 judges the items and 골재그래프표시
// grades, and ga_grade25 / ga_grade5 back-calculate through the grading block.
namespace vmz::widgets {

struct PanelSpec;
class BoxPanel;
class OrganicImpurityField;
class SieveTablePanel;

// The item block of ipdo1 or ipdo2 as a panel table (members and labels); nullptr for
// another class.
const PanelSpec *acceptanceItems(const QString &className);

class AcceptanceSheetPanel : public QFrame {
    Q_OBJECT
public:
    // `coarse`: ipdo1; otherwise ipdo2.
    AcceptanceSheetPanel(bool coarse, documents::TestForm &host, QWidget *parent);

    SieveTablePanel *grading() const { return grading_; }
    BoxPanel *items() const { return items_; }
    OrganicImpurityField *organic() const { return organic_; }

private:
    SieveTablePanel *grading_ = nullptr;
    BoxPanel *items_ = nullptr;
    OrganicImpurityField *organic_ = nullptr;
};

}  // namespace vmz::widgets
