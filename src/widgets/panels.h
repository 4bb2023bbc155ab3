#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QButtonGroup;

namespace vmz::documents {
class TestForm;
struct MaterialBlock;
}

// The older library's panels: containers a host test form places whole, made by name with
// createPanel() and named after their class with "1" appended (입도율1). A panel keeps no
// data: its boxes are bound to fields of the host's current document (table slot 1), or,
// written "alias.field", to the current row of the slot that holds that alias, and what a
// box does when it is left or clicked is a host method called by name. Each panel is a
// table of members; host code reaches a box by its member name.
namespace vmz::widgets {

// What a box runs. Leaving a box always writes a typed value into its field first.
enum class PanelStep {
    None,        // nothing more (the value waits in the buffer for the host's next save)
    Recompute,   // the host's 화면계산표시, changed or not
    Save,        // the host's s_save: the document is committed under the lock
    FindNumber,  // 서류번호: find the first document that begins with ddocuno; when none does,
                 // s_save; then the focus goes to the host's grid (named finame)
};

struct PanelMember {
    QString name;     // member (object) name of the box
    QString field;    // "" unbound; "field" of the document; "alias.field" of that slot's row
    QString mask;     // the picture of what may be typed ("9.9"); "" the field decides
    int row = 0;      // place on the panel's grid
    int column = 0;
    QString caption;  // a label left of the box on the same row, "" none
    QString tooltip;
    PanelStep onLeave = PanelStep::None;
    bool sign = false;  // whether a sign may be typed (readings take none)
    int decimals = -1;  // number boxes: decimals shown, -1 the field's
    PanelStep onClick = PanelStep::None;  // a left click (None or Recompute)
    bool hidden = false;                  // kept bound, never shown
};

// A label of the panel's grid: a fixed text (titles, captions, units), or, named, a label
// the host fills (a mean, a verdict), empty until it does and emptied with the host's results.
struct PanelLabel {
    QString text;
    int row = 0;
    int column = 0;
    QString name{};                       // "" a fixed text
    PanelStep onClick = PanelStep::None;  // named labels: a left click (None or Recompute)
    QString tooltip{};
    bool hidden = false;
};

struct PanelSpec {
    QString className;
    QList<PanelMember> members;
    QList<PanelLabel> labels;
};

// The box panels of the library (not the 19 classes with code of their own, see
// panelClasses()). nullptr for a name that has none.
const PanelSpec *panelSpec(const QString &className);
// The material blocks of the mix (배합시멘 ... 배합잔골) as the library places them: every
// box recomputes on leaving. nullptr for another name.
const documents::MaterialBlock *materialBlock(const QString &className);

// Every class createPanel() makes (also the sieve tables nipdo25 and nipdo5, sieve_panels.h,
// and the acceptance sheets ipdo1 and ipdo2, acceptance_panels.h).
QStringList panelClasses();

// Makes the panel `className` on the host's body (or `parent`), named className + "1", its
// boxes bound to the host's current document. nullptr for a class the library lacks.
QWidget *createPanel(const QString &className, documents::TestForm &host, QWidget *parent = nullptr);

// A panel built from its table.
class BoxPanel : public QFrame {
    Q_OBJECT
public:
    BoxPanel(const PanelSpec &spec, documents::TestForm &host, QWidget *parent);
};

// 양식종류1: the print style of the host's document type (finame), three buttons 인쇄양식1 to
// 3 in the option group 인쇄양식. Made: style 1 is chosen (인쇄양식 = 1) when the layout
// finame is in print; otherwise button 2 shows chosen and 인쇄양식 stays; buttons 2 and 3
// turn blue with white text when the layout is in print_j, print_k. A click on button n sets
// 인쇄양식 = n and print_ok = 1; when the layout is not in that style's folder the user is
// told "n번 양식에는 해당 인쇄양식이 없습니다!" and print_ok becomes 0.
class PrintStylePanel : public QFrame {
    Q_OBJECT
public:
    explicit PrintStylePanel(QWidget *parent);
    QButtonGroup *group() const { return group_; }

private:
    void chosen(int style);
    QButtonGroup *group_ = nullptr;
};

}  // namespace vmz::widgets
