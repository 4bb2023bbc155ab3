#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QLineEdit;

namespace vmz::documents {

// The approval boxes and form number of one print-settings row (SEO fields no1, man1 to
// man5, seono).
struct ApprovalBoxes {
    int no1 = 0;                  // number of boxes printed, 0 to 5
    std::array<QString, 5> man;   // captions of boxes 1 to 5
    QString seono;                // form number

    bool operator==(const ApprovalBoxes &) const = default;
};

// The approval-box dialog "결재정보입력" (object name `결재난대화상자`): seven boxes "결재칸수"
// (`no1`, 0 to 5), "결재<1>" to "결재<5>" (`man1` to `man5`) and "양식번호" (`seono`),
// each box carrying the field's name as object name. A 결재칸수 that is no whole number from 0
// to 5 is refused as the box is left (and on "E:완 료") with the reason, and the box shows
// the count it had again. "E:완 료" accepts and boxes() gives
// the edited values; "C:취 소" (or closing) rejects, and the caller keeps what it had.
// The dialog writes no table.
class ApprovalDialog : public QDialog {
    Q_OBJECT
public:
    ApprovalDialog(const ApprovalBoxes &boxes, QWidget *parent);

    ApprovalBoxes boxes() const;

    // Runs the dialog modally; the edited values on "E:완 료", nothing otherwise.
    static std::optional<ApprovalBoxes> edit(const ApprovalBoxes &boxes, QWidget *parent);

    // Why `typed` is no count of approval boxes; "" when it is (an empty box counts 0).
    static QString countProblem(const QString &typed);

    void reject() override;

private:
    bool countLeft();

    QString shownCount_;
    bool refusing_ = false;
    bool cancelling_ = false;
    QLineEdit *count_ = nullptr;
    std::array<QLineEdit *, 5> captions_{};
    QLineEdit *formNumber_ = nullptr;
};

}  // namespace vmz::documents
