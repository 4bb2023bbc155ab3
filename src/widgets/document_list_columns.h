#pragma once

#include "documents/TestForm.h"

#include <QList>
#include <QString>
#include <QStringList>

// The columns of the older library's document lists, chosen from the name of the open table
// (finame) and its fields in their stored order. A name matches a listed name when it begins
// with it (XRSCHART1 matches XRSCHART); a later rule replaces what an earlier one gave a
// column. No widgets: a table of cases tests it.
namespace vmz::widgets {

enum class ListKind {
    Busy,   // data_show2: "구분" (the busy mark USE_CHK), "서류번호", then four or five columns
    Plain,  // data_show: "서류번호", then two to four columns
};

// Each column's caption and field; a field "" shows nothing. In a Busy list the first column
// is USE_CHK.
QList<documents::GridColumn> documentListColumns(ListKind kind, const QString &finame, const QStringList &fields);

}  // namespace vmz::widgets
