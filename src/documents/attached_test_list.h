#pragma once

class QComboBox;

namespace vmz::documents {

// The save step's list of attached tests on the acceptance summaries (`PMess`): for each of
// the eleven slots marked found in the global 인수, an item "<count>.<title from 인쇄명>",
// then the item "인쇄매수:<count>", which becomes the shown value ("인쇄매수:0" alone when
// none was found).
void fillAttachedTestList(QComboBox &list);

}  // namespace vmz::documents
