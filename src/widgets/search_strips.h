#pragma once

#include "documents/past_results.h"

#include <QFrame>

class QLabel;
class QLineEdit;

namespace vmz::documents {
class TestForm;
}
namespace vmz::store {
class Cursor;
class Session;
}

// The search strips and the top title of the older library, above the host's document grid.
namespace vmz::widgets {

// The rows 서류찾기 lists for `typed` over the table of `table` (docuno, nap; see below).
documents::PastResultsRows documentSearchRows(store::Session &session, const store::Cursor &table, const QString &typed);

// 서류찾기 (placed as 서류찾기1): Enter in 서류날짜 lists the documents of the host's table
// whose number contains the typed text anywhere (a text beginning with a digit) or whose
// customer nap contains it (any other text, a leading blank included; letter case counts,
// "%" is a plain character), ordered by number, in the pick window " >   데이타 조회 < ";
// the number taken goes into the box (empty when nothing was taken), the document of that
// number becomes current and the grid has the focus. A table without nap lists that column
// empty.
class DocumentSearch : public QFrame {
    Q_OBJECT
public:
    explicit DocumentSearch(documents::TestForm &form, QWidget *parent = nullptr);
    QLineEdit *box() const { return box_; }
    void search();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    documents::TestForm &form_;
    QLineEdit *box_ = nullptr;
};

// 찾기입력 (찾기입력1): 서류번호 shows the last document's number at its start (which makes
// that document current); a click shows the current one's. What is typed there is a search
// key: leaving the box finds the document of that full number (or tells "해당 DATA가
// 없습니다!" and stays), then the grid has the focus. While the box has the focus the header's
// 서류번호 (title1) is detached from the document. 로트번호 edits tno; 배합종류 does nothing.
class NumberFinder : public QFrame {
    Q_OBJECT
public:
    explicit NumberFinder(documents::TestForm &form, QWidget *parent = nullptr);
    QLineEdit *numberBox() const { return number_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void numberLeft();
    void setHeaderAttached(bool attached);

    documents::TestForm &form_;
    QLineEdit *number_ = nullptr;
    bool searching_ = false;
};

// 서류상단제목 (서류상단제목1): the maker's logo Image1 (bmpico/maker_logo.gif, a stand-in
// without the file; no tooltip, a click opens nothing), "DATE :" and today's date.
class TopTitle : public QFrame {
    Q_OBJECT
public:
    explicit TopTitle(documents::TestForm &form, QWidget *parent = nullptr);
};

}  // namespace vmz::widgets
