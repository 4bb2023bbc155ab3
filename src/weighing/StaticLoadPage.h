#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>

class QLineEdit;

namespace vmz::weighing {

// One block of a static-load entry page: the scale (its code in staticScales()) and the
// names of its result boxes, steps 1 to 6.
struct StaticLoadBlock {
    QString scale;
    QStringList errorBoxes;    // six names
    QStringList verdictBoxes;  // six names
};

// Blocks that number their result boxes: the error boxes Text<first> ... Text<first + 5>,
// the verdict boxes the next six.
StaticLoadBlock numberedBlock(const QString &scale, int first);

// What a page shows.
struct StaticLoadPageSpec {
    QString name;                 // the page's object name ("j_ha")
    QList<StaticLoadBlock> blocks;  // up to six, laid out in two columns of three, row by row
    int shownSteps = 5;           // the steps beyond are made (and bound) but hidden
    // A plain container of the older library: plain labels, blocks 1 to 3 in the first
    // column and the rest in the second, unframed inside one bordered frame per column,
    // and result boxes without focus colour or text selection.
    bool plain = false;
};

// The pages j_ha ("G:골재/잔골재"), j_ha1 ("C:시멘트/물") and j_ha2 ("H:혼화제") of the
// static-load test.
StaticLoadPageSpec j_haSpec();
StaticLoadPageSpec j_ha1Spec();
StaticLoadPageSpec j_ha2Spec();

// A static-load entry page on a test form. Each framed block shows the scale's caption, the
// heading "하   중", the rows "설 정" (set loads), "측 정" (readings), "오 차 율" (error
// boxes) and "판"/"정" (verdict boxes), and "기준"/"오차" over the permitted error. Set
// loads, readings and permitted errors are input boxes of the host form named by their
// fields, taking no sign: leaving one recomputes the host. Result boxes are plain boxes
// without a field that the host fills (showError, showVerdict); what a user types into one
// is read by nothing. A block is wide enough for the steps shown and the permitted error
// after them. Build it on a widget that already sits on its test form.
class StaticLoadPage : public QWidget {
    Q_OBJECT
public:
    StaticLoadPage(const StaticLoadPageSpec &spec, QWidget *parent);

    const StaticLoadPageSpec &spec() const { return spec_; }
    // The result boxes of `scale` at `step` (1 to 6); nullptr when the page has no such block.
    QLineEdit *errorBox(const QString &scale, int step) const;
    QLineEdit *verdictBox(const QString &scale, int step) const;

private:
    struct Boxes {
        std::array<QLineEdit *, 6> error{};
        std::array<QLineEdit *, 6> verdict{};
    };
    void buildBlock(const StaticLoadBlock &block, const QPoint &at);

    StaticLoadPageSpec spec_;
    QMap<QString, Boxes> boxes_;
};

}  // namespace vmz::weighing
