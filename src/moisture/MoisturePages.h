#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

namespace vmz::documents {
class TestForm;
}

// The entry pages of the daily surface-moisture log, placed by class name on a test form
// whose table in slot 1 is the log `PYO1` (documents/page_host.h). A page keeps no data: its
// boxes are bound to the runs' fields of the form's current document, and an edit runs the
// form's 화면계산표시, which fills the result boxes below by name and saves.
//
// Each surface-moisture or 5 mm percentage box the user types into runs the run's
// back-calculation (drawn readings for the typed value, marked as generated), registered on
// the form under entryMethod(page, box) so that the panel pages run it after a copy.
// Refused with a message naming the box, nothing drawn: a 5 mm percentage outside 0-100, a
// fine moisture of -100 on the saturated-surface-dry basis (hon 1), a coarse moisture of -100
// or less, or one on a run without density; a sign in a mass, time or 5 mm percentage. Run by
// name on such a value (a panel copy), the back-calculation draws nothing and tells so.
namespace vmz::moisture {

// One page of the fine family: S1 runs 1-4, S2 5-8, S3 9-12.
struct FinePageMember {
    const char *className;
    const char *title;
    int firstRun;
    int firstDisplacedBox;  // Text<n> of the displaced water D of the page's first run
    int firstMoistureBox;   // Text<n> of its surface moisture (bound to p)
};
inline constexpr std::array<FinePageMember, 3> kFinePages = {{
    {"표면수s1", "S1 표면수 측정값 입력", 1, 1, 5},
    {"표면수s2", "S2 표면수 측정값 입력", 5, 25, 37},
    {"표면수s3", "S3 표면수 측정값 입력", 9, 45, 49},
}};

// One page of the coarse family: G1 runs 1-4, G2 5-8.
struct CoarsePageMember {
    const char *className;
    const char *title;
    int firstRun;
    int firstMoistureBox;  // Text<n> of the surface moisture of its first run (bound to gp)
};
inline constexpr std::array<CoarsePageMember, 2> kCoarsePages = {{
    {"표면수g1", "G1 표면수 측정값 입력", 1, 9},
    {"표면수g2", "G2 표면수 측정값 입력", 5, 13},
}};

inline const QString kFiveMmPage = QStringLiteral("잔류통과율");

// Box names of the results, by run or item (1-based).
QString fineDisplacedBox(int run);
QString fineMoistureBox(int run);
QString coarseMoistureBox(int run);
QString fiveMmPassingBox(int item);
QString fiveMmResidueBox(int item);
// The 5 mm box bound to jp: the residue of a sand item, the passing of a gravel item.
QString fiveMmPercentBox(int item);
// The page a fine or coarse run is entered on.
QString finePageOf(int run);
QString coarsePageOf(int run);

// The name under which a page registers the back-calculation of its box `box` on its form.
QString entryMethod(const QString &page, const QString &box);

// The generated-readings mask `gen_mask` of PYO1: bit run - 1 for a fine run (B, C, W drawn),
// 11 + run for a coarse run (gbx, gcx), 19 + item for a 5 mm item (jax, jbx).
inline const QString kGeneratedMask = QStringLiteral("gen_mask");
int fineBit(int run);
int coarseBit(int run);
int fiveMmBit(int item);

// The three page families.
class FineMoisturePage : public QWidget {
    Q_OBJECT
public:
    FineMoisturePage(const FinePageMember &member, QWidget *parent);
    void backCalculate(int run);

private:
    QString check(int run, const QString &typed) const;
    QPointer<documents::TestForm> host_;
};

class CoarseMoisturePage : public QWidget {
    Q_OBJECT
public:
    CoarseMoisturePage(const CoarsePageMember &member, QWidget *parent);
    void backCalculate(int run);

private:
    QString check(int run, const QString &typed) const;
    QPointer<documents::TestForm> host_;
};

// The 5 mm page: per item its time, passing and retained masses (input boxes, coloured and
// selected with the focus, all but the time of item 9, which takes neither) and its two
// percentages, the one bound to jp back-calculating the masses.
class FiveMmPage : public QWidget {
    Q_OBJECT
public:
    explicit FiveMmPage(QWidget *parent);
    void backCalculate(int item);

private:
    QPointer<documents::TestForm> host_;
};

// Registers the page classes above with the ribbon's page registry.
void registerMoisturePages();

}  // namespace vmz::moisture
