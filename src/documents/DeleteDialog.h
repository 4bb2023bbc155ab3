#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;

namespace vmz::documents {

// A range of document numbers, both ends included, lower <= upper by numeric value.
struct DocumentRange {
    QString lower;
    QString upper;
};

// The range of the delete dialog: both texts trimmed and put in order by their numeric
// value (leading number), so ("2026122603", "2026122601") -> lower ...01, upper ...03.
DocumentRange orderedRange(const QString &first, const QString &last);
// How many distinct trimmed numbers of `numbers` lie in `range` (as text, both ends included).
int documentsIn(const QStringList &numbers, const DocumentRange &range);
// "서류번호 LOWER ~ UPPER의 서류 N건을 지웁니다.\n삭제 합니까?" ("서류번호 LOWER의 …" for one number).
QString deleteQuestion(const DocumentRange &range, int documents);

// The delete dialog "데이타 삭제" (object name `삭제대화상자`): two editable combos `몇번부터`
// and `몇번까지` over `numbers`, both starting on `current`; every change of the first by
// the user copies it into the second. "D:삭 제" asks, naming the range and how many of
// `numbers` (distinct trimmed numbers, compared as text as the deletion does) it holds,
// deleteQuestion() ending in "삭제 합니까?" (Yes/No/Cancel, No preselected) through
// documentPrompter(); on Yes the dialog is accepted and range() holds the chosen range, on
// any other answer it stays open. A range holding none of them is told and asks nothing.
// "Q:종 료" rejects it.
// The dialog deletes nothing itself: its caller deletes the range.
class DeleteDialog : public QDialog {
    Q_OBJECT
public:
    DeleteDialog(const QStringList &numbers, const QString &current, QWidget *parent);

    // The confirmed range; empty until "D:삭 제" was confirmed.
    std::optional<DocumentRange> range() const { return range_; }

    // Runs the dialog modally; the confirmed range, or nothing when it was closed.
    static std::optional<DocumentRange> choose(const QStringList &numbers, const QString &current,
                                               QWidget *parent);

private slots:
    void firstEdited(const QString &text);
    void confirmDelete();

private:
    QStringList numbers_;
    QComboBox *from_ = nullptr;
    QComboBox *to_ = nullptr;
    std::optional<DocumentRange> range_;
};

}  // namespace vmz::documents
