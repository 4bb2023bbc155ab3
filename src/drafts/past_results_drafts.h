#pragma once

#include "documents/past_results.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vmz::store {
class Session;
}

// The older past-results list and its window, the re-sort of the open test table and the
// web-address opener. Nothing calls them; a caller sets the globals the live programs read.
namespace vmz::drafts {

// lisa_data: the rows of the last query of list_data1, kept until the next query that runs
// (empty before the first).
const documents::PastResultsRows &lisaData();

// browse2: a modal window without a title bar, on top of the others, caption
// "W/b(건축)공식참고자료", in the ribbon's form colour (taken again whenever it is activated).
// The grid _grid1 shows lisa_data under its column names; picking a row does nothing.
// Command1 "자료입력" does nothing; Command2 "종  료" selects table slot 1, moves it to the
// first record whose number begins with ddocuno and closes the window. It closes no table.
class Browse2Window : public QDialog {
public:
    explicit Browse2Window(store::Session &session, QWidget *parent = nullptr);
    QTableView *grid() const { return grid_; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void takeFormColour();
    void finish();

    store::Session &session_;
    QTableView *grid_ = nullptr;
    QStandardItemModel *model_ = nullptr;
};

// list_data1: the older title table's query of `test_name` (PastResultsTitles::Older; a name
// no title occurs in runs none and keeps the last rows) into lisa_data, then browse2, modal;
// returns when it closes. The selected table stays selected while the query runs.
void list_data1(store::Session &session, const QString &test_name, QWidget *parent = nullptr);

// sort_doc: unless the open work form finame begins with "PYO1" (any case), table slot 1 is
// ordered on its trimmed document number (`sort_name` beginning with "docuno") or on the
// customer nap (any other name) and moved to the first record whose number begins with
// ddocuno. The engine's order, no index file.
void sort_doc(store::Session &session, const QString &sort_name);

// The address intnet opens for `i_juso`: trimmed, "http://" + it + "/" when it begins with
// lower-case "kr", else "http://www." + it + "/" (an empty address gives "http://www./").
QString intnetAddress(const QString &i_juso);

// intnet: opens intnetAddress(i_juso) through the opener (QDesktopServices::openUrl, never a
// shell command) when it is an http address without blanks; anything else is refused with a
// message and nothing opens. Returns whether it was handed to the opener.
bool intnet(const QString &i_juso, QWidget *parent = nullptr);

// The opener intnet uses; tests put their own in its place.
std::function<bool(const QUrl &)> &urlOpener();

}  // namespace vmz::drafts
