/*
 * Puts together the acceptance sheet for coarse or fine aggregate: a grading table on the left and
 * a block of test items on the right. The items are described by two constant tables, which
 * itemSpec() turns into panel specs of labels and bound boxes. itemSpecs() keeps the two specs by
 * class name, and acceptanceItems() looks one up for the constructor, which hands it to a
 * BoxPanel. Nothing is calculated here: boxes and result labels merely carry the recompute step.
 * The fine sheet gets one more widget, the organic picker, placed in cells the spec leaves free.
 */
#include "widgets/acceptance_panels.h"

#include "widgets/panels.h"
#include "widgets/sieve_panels.h"
#include "widgets/value_fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <iterator>
#include <map>

namespace vmz::widgets {
namespace {

const QString kJudgeTip = QStringLiteral("여기를 클릭하면 계산및 합부 판정이 됩니다.!!!");

// One property row of the item block: its limit and two test boxes on document fields, its
// mean and verdict labels. No limit box: the organic row of the fine sheet.
struct ItemRow {
    // The names come in pairs of box and document field: the box name becomes the member, the
    // field is what it is bound to. Empty strings stand for parts a row does not have.
    const char *caption;
    const char *limitBox, *limitField;
    const char *run1Box, *run1Field, *run2Box, *run2Field;
    const char *mean, *verdict;
    // A hidden row still gets its boxes and labels, so its fields stay bound and its members can
    // still be found by name; it merely does not show.
    bool shown = true;
};

// The members carry the acceptance forms' names; the solid-volume limit, which those forms
// do not have, is 기실적 (기입형 is the particle-shape limit there).
const ItemRow kCoarseItems[] = {
    {"절대건조밀도", "기절건", "G_JGUN", "절건1", "JULGUN1", "절건2", "JULGUN2", "절건평", "절판"},
    {"표면건조밀도", "기표건", "G_PGUN", "표건1", "PYOGUN1", "표건2", "PYOGUN2", "표건평", "표판"},
    {"진   밀   도", "기겉보", "G_GGUN", "겉보기1", "GUDBOGI1", "겉보기2", "GUDBOGI2", "겉평", "겉판", false},
    {"흡   수   율", "기흡수", "G_HUB", "흡수1", "HUBSU1", "흡수2", "HUBSU2", "흡평", "흡판"},
    {"단 위  질 량", "기단위", "G_DAN", "단위1", "DANWI1", "단위2", "DANWI2", "단위평", "단위판"},
    {"0.08mm통과율", "기통과", "G_TONG", "체통과1", "TONG1", "체통과2", "TONG2", "통과평", "체판"},
    {"마   모   율", "기마모", "G_MA", "마모1", "MAMO1", "마모2", "MAMO2", "마모평", "마모판"},
    {"실   적   률", "기실적", "G_sil", "실적율1", "SILJUK1", "실적율2", "SILJUK2", "실평", "실적판", false},
    {"입형판정실적률", "기입형", "G_IP", "입형1", "ibpan1", "입형2", "ibpan2", "입평", "입판"},
    {"점 토 덩어리", "기점토", "G_JUM", "점토1", "JUMTO1", "점토2", "JUMTO2", "점평", "점토판", false},
    {"안   정   성", "기안정", "G_AN", "안정성1", "ANJUNG1", "안정성2", "ANJUNG2", "안정평", "안정판"},
    {"연 한  석 편", "기연석", "G_YUN", "석편1", "YUNSUK1", "석편2", "YUNSUK2", "석편평", "석편판"},
};

// The organic row must stay last, because its grid row is taken from the size of this table. Its
// empty names make itemSpec() leave out the boxes and the mean.
const ItemRow kFineItems[] = {
    {"절대건조밀도", "기절건", "G_JGUN", "절건1", "JULGUN1", "절건2", "JULGUN2", "절건평", "절판"},
    {"표면건조밀도", "기표건", "G_PGUN", "표건1", "PYOGUN1", "표건2", "PYOGUN2", "표건평", "표판"},
    {"진   밀   도", "기겉보", "G_GGUN", "겉보기1", "GUDBOGI1", "겉보기2", "GUDBOGI2", "겉평", "겉판"},
    {"흡   수   율", "기흡수", "G_HUB", "흡수1", "HUBSU1", "흡수2", "HUBSU2", "흡평", "흡판"},
    {"단 위  질 량", "기단위", "G_DAN", "단위1", "DANWI1", "단위2", "DANWI2", "단위평", "단위판"},
    {"0.08mm통과율", "기통과", "G_TONG", "체통과1", "TONG1", "체통과2", "TONG2", "통과평", "체판"},
    {"안   정   성", "기안정", "G_AN", "안정1", "anjung1", "안정2", "anjung2", "안정평", "안정판"},
    {"점 토 함유량", "기점토", "G_Jum", "점토1", "jumto1", "점토2", "jumto2", "점토평", "점토판"},
    {"염 분 함유량", "기염분", "G_yUM", "염분1", "yum1", "염분2", "yum2", "염분평", "염분판"},
    {"유 기 불순물", "", "", "", "", "", "", "", "유기판"},
};

// The grid row of the organic row (the picker goes into its columns 3 and 4).
constexpr int kOrganicRow = int(std::size(kFineItems));

// Turns the rows into a panel of six columns: caption, limit, first test, second test, mean and
// verdict.
PanelSpec itemSpec(const char *cls, const ItemRow *rows, int count)
{
    PanelSpec spec{QString::fromUtf8(cls), {}, {}};
    int column = 0;
    for (const char *head : {"항   목", "기준치", "1 회", "2 회", "평 균", "판 정"})
        spec.labels << PanelLabel{QString::fromUtf8(head), 0, column++};
    for (int i = 0; i < count; ++i) {
        const ItemRow &r = rows[i];
        // Grid row 0 holds the headings, so item 0 goes to row 1. The organic item has index 9 and
        // goes to row 10, the same value kOrganicRow takes from the ten fine items.
        const int at = i + 1;
        spec.labels << PanelLabel{QString::fromUtf8(r.caption), at, 0, {}, PanelStep::None, {}, !r.shown};
        // The organic row gets two fixed texts in columns 1 and 2 instead of boxes. Columns 3 and
        // 4 stay empty for the picker the constructor adds.
        if (!*r.limitBox) {
            spec.labels << PanelLabel{QStringLiteral("표준색보다\n연해야한다"), at, 1}
                        << PanelLabel{QStringLiteral("표준보다"), at, 2};
        } else {
            const std::pair<const char *, const char *> boxes[] = {
                {r.limitBox, r.limitField}, {r.run1Box, r.run1Field}, {r.run2Box, r.run2Field}};
            // The position in the array gives the column: the limit goes to column 1, the two
            // tests to 2 and 3.
            for (int c = 0; c < 3; ++c) {
                PanelMember m;
                m.name = QString::fromUtf8(boxes[c].first);
                m.field = QString::fromUtf8(boxes[c].second);
                m.row = at;
                m.column = 1 + c;
                m.tooltip = kJudgeTip;
                // Leaving and clicking both recompute, so a verdict follows a changed value
                // without a separate command.
                m.onLeave = PanelStep::Recompute;
                m.onClick = PanelStep::Recompute;
                m.hidden = !r.shown;
                spec.members << m;
            }
        }
        // Mean and verdict start as empty labels that are reached by name. An empty name creates
        // no label, which keeps column 4 of the organic row clear for the picker.
        for (const auto &[name, column] : {std::pair{r.mean, 4}, std::pair{r.verdict, 5}})
            if (*name)
                spec.labels << PanelLabel{{}, at, column, QString::fromUtf8(name), PanelStep::Recompute, kJudgeTip, !r.shown};
    }
    return spec;
}

const std::map<QString, PanelSpec> &itemSpecs()
{
    // Built at the first call and not changed afterwards, so the pointers acceptanceItems()
    // returns stay valid while the program runs.
    static const std::map<QString, PanelSpec> all = {
        {QStringLiteral("ipdo1"), itemSpec("ipdo1", kCoarseItems, int(std::size(kCoarseItems)))},
        {QStringLiteral("ipdo2"), itemSpec("ipdo2", kFineItems, int(std::size(kFineItems)))},
    };
    return all;
}

}  // namespace

const PanelSpec *acceptanceItems(const QString &className)
{
    const auto it = itemSpecs().find(className);
    return it == itemSpecs().end() ? nullptr : &it->second;
}

AcceptanceSheetPanel::AcceptanceSheetPanel(bool coarse, documents::TestForm &host, QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);

    grading_ = new SieveTablePanel(coarse ? aggregate::SieveSheet::Grade25 : aggregate::SieveSheet::Grade5, host, this);
    grading_->setFrameShape(QFrame::Box);
    // Pins the size the table has at this moment, so the layout neither stretches nor squeezes it.
    // It comes after the frame is set.
    grading_->setFixedSize(grading_->size());
    // The limits stay pending while the focus moves on to the item block.
    grading_->setFocusScope(this);
    line->addWidget(grading_, 0, Qt::AlignTop);

    auto *right = new QFrame(this);
    right->setFrameShape(QFrame::Box);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(4, 2, 4, 4);
    auto *title = new QLabel(QStringLiteral("검 사 항 목 별  시 험 결 과"), right);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    // The lookup result is used without a test, so both names must remain keys in itemSpecs().
    items_ = new BoxPanel(*acceptanceItems(coarse ? QStringLiteral("ipdo1") : QStringLiteral("ipdo2")), host, right);
    items_->setObjectName(QStringLiteral("검사항목"));
    // The cast is unchecked and relies on BoxPanel using a grid layout. The same grid receives the
    // organic picker below.
    auto *grid = static_cast<QGridLayout *>(items_->layout());
    grid->setColumnMinimumWidth(0, 104);  // the longest caption, "0.08mm통과율"
    // Runs before the picker is created, so the fixed width reaches the limit and test boxes only.
    for (QLineEdit *box : items_->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        box->setFixedWidth(70);
    column->addWidget(items_);
    if (!coarse) {
        // Spans columns 3 and 4 of the organic row, between the fixed texts and the verdict. On
        // the coarse sheet organic_ stays nullptr, and callers of organic() must expect that.
        organic_ = new OrganicImpurityField(host, items_);
        grid->addWidget(organic_, kOrganicRow, 3, 1, 2);
    }
    column->addStretch();
    line->addWidget(right, 0, Qt::AlignTop);
    line->addStretch();
}

}  // namespace vmz::widgets
