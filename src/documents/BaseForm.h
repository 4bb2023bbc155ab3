#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QTableView>

class QStandardItemModel;

namespace vmz::store {
class Session;
}

namespace vmz::documents {

class TestForm;
class DateField;

// The base form 기초폼 of the pick lists and input pages: a modal dialog inside the
// application's frame window (its parent) that works in the run's shared set of open tables,
// so it sees the table slots and the open work form's table in slot 1. Its caption is "Form1"
// until the deriving form sets its own. exec() waits until it is closed.
class BaseForm : public QDialog {
    Q_OBJECT
public:
    explicit BaseForm(store::Session &session, QWidget *parent = nullptr);
    store::Session &session() { return session_; }

private:
    store::Session &session_;
};

// --- classes of the same library that no form places ---------------------------------------

// mixbrow: a grid of 20 columns.
class MixBrowGrid : public QTableView {
    Q_OBJECT
public:
    explicit MixBrowGrid(QWidget *parent = nullptr);
};

// sengsan: a grid of two columns "서류번호" (DOCUNO) and "작성일자" (TDATE).
class SengsanGrid : public QTableView {
    Q_OBJECT
public:
    explicit SengsanGrid(QWidget *parent = nullptr);
    // Lists docuno and tdate of every row of `session`'s table slot 1.
    void fill(store::Session &session);

private:
    QStandardItemModel *model_ = nullptr;
};

// 골재입도그래프: the frame of a grading graph, title "입도그래프", vertical scale "통과율%" 0
// to 100 by 10, horizontal scale "체크기(mm)" with the sieve marks 50 ... 2.5.
class GradingGraphFrame : public QFrame {
    Q_OBJECT
public:
    explicit GradingGraphFrame(QWidget *parent = nullptr);
    static QStringList sieveMarks();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// 찾기: 14 buttons 가 ... 하; a click orders the work form's table (slot 1) on nap and moves
// to the first document whose customer name begins with the button's syllable (none: the
// table stands at its end), then puts the focus on the document grid.
class InitialFinder : public QFrame {
    Q_OBJECT
public:
    InitialFinder(TestForm &form, QWidget *parent = nullptr);
    static QStringList syllables();
    // The click of button `index` (0-based). Returns whether a document was found.
    bool find(int index);

private:
    TestForm &form_;
};

// label1: a plain label "Label1".
class Label1 : public QLabel {
    Q_OBJECT
public:
    explicit Label1(QWidget *parent = nullptr) : QLabel(QStringLiteral("Label1"), parent) {}
};

// The labelled date containers of the library: 공시체제조일 (tdate), 제작일 (cdate, no label),
// 작성일자 (jdate), 채취일자 (cdate), 발급일자 (bdate), 입고일자 (ndate and ndate1). Their
// date boxes write the bound field as any DateField does; they validate nothing.
class LibraryDateFields : public QFrame {
    Q_OBJECT
public:
    // `className` one of the names above; the container is named className + "1". Throws
    // std::invalid_argument for another name.
    LibraryDateFields(const QString &className, TestForm &form, QWidget *parent = nullptr);
    QList<DateField *> dateBoxes() const { return boxes_; }

private:
    QList<DateField *> boxes_;
};

}  // namespace vmz::documents
