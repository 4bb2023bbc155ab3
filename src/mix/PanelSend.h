#pragma once

#include "mix/transfer_formats.h"

#include <QList>

class QRadioButton;
class QWidget;

// The four panel transfer programs over the one panel writer: the rows go into table B of
// the panel database named by the global cdb_name, through the driver of the line's
// installation settings; progress is written into the calling form's label ribbonlabel5 and
// every message is shown here (the error details box for a failed statement, followed by the
// panel's row list in a browse window `판넬배합목록` after a failed write).
//   bp1_mdeSend, bp2_mdeSend    the ticked rows of MDESIGN (the lookup form), lines 1 and 2;
//   bps1_mdeSend, bps2_mdeSend  the ticked rows of the central server's view, lines 1 and 2.
namespace vmz::mix {

// The option group `op` of the forms that send to a panel: "1호기" (chosen) and "2호기".
struct LineChoice {
    QWidget *group;
    QRadioButton *line2;
};
LineChoice makeLineChoice(QWidget *parent);

// Returns true when every row was written.
bool panelSend(QWidget *form, const QList<MixRow> &rows, int line);

inline bool bp1_mdeSend(QWidget *form, const QList<MixRow> &rows) { return panelSend(form, rows, 1); }
inline bool bp2_mdeSend(QWidget *form, const QList<MixRow> &rows) { return panelSend(form, rows, 2); }
inline bool bps1_mdeSend(QWidget *form, const QList<MixRow> &rows) { return panelSend(form, rows, 1); }
inline bool bps2_mdeSend(QWidget *form, const QList<MixRow> &rows) { return panelSend(form, rows, 2); }

}  // namespace vmz::mix
