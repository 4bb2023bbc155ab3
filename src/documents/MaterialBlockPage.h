#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// A block of the mix proportion report that identifies up to three materials of the mix
// (cements, sands, gravels, admixtures): a heading and rows of boxes, one box per material,
// each bound to a field of the host form's current document (documents/page_host.h) as a
// plain box: a typed value waits in the buffered table for the host's next save, and the
// page runs nothing. One page class serves every block; each block is data.
namespace vmz::documents {

// One row: its caption, the stem of its fields (stem + 1 ... stem + n, also the boxes'
// names), the picture of a number row ("9.99": what may be typed, no sign; empty: the field's
// type decides) and whether the row stands on the page hidden (its fields then keep what
// the document holds).
struct MaterialRow {
    QString caption;
    QString stem;
    QString mask;
    bool hidden = false;
    // A box after the last material's, named stem + (materials + 1), on this field (the fourth
    // sand's fineness modulus s_fm4, or the third material's field again); empty: none.
    QString extraField = {};
    bool extraHidden = false;
    QString firstMember{};  // the object name of slot 1's box, when not its field's name
    int decimals = -1;    // a number row shown at these decimals without a picture (no sign)
};

struct MaterialBlock {
    QString className;  // the page class name (and the page's object name)
    QString heading;
    QList<MaterialRow> rows;
    int materials = 3;  // boxes per row
    // Leaving a box, changed or not, runs the host's 화면계산표시 (the older library's
    // blocks); otherwise the page runs nothing.
    bool recomputeOnLeave = false;
};

class MaterialBlockPage : public QWidget {
    Q_OBJECT
public:
    MaterialBlockPage(const MaterialBlock &block, QWidget *parent);
};

// Registers the block's page class with the ribbon's page registry.
void registerMaterialBlock(const MaterialBlock &block);

}  // namespace vmz::documents
