#include "documents/ApprovalDialog.h"

#include "documents/document_prompts.h"
#include "platform/text/number_text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vmz::documents {

ApprovalDialog::ApprovalDialog(const ApprovalBoxes &boxes, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("결재난대화상자"));
    setWindowTitle(QStringLiteral("결재정보입력"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *form = new QFormLayout;
    count_ = new QLineEdit(QString::number(boxes.no1), this);
    shownCount_ = count_->text();
    count_->setObjectName(QStringLiteral("no1"));
    // The printed layouts hold at most five boxes: what is typed stays in the box until it is
    // left, and what is no count of them is refused with a word (countLeft).
    connect(count_, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box as the dialog closes on "C:취 소" takes nothing: nothing to refuse.
        if (isVisible() && !cancelling_)
            countLeft();
    });
    form->addRow(QStringLiteral("결재칸수"), count_);
    for (int i = 0; i < 5; ++i) {
        captions_[i] = new QLineEdit(boxes.man[i], this);
        captions_[i]->setObjectName(QStringLiteral("man%1").arg(i + 1));
        form->addRow(QStringLiteral("결재<%1>").arg(i + 1), captions_[i]);
    }
    formNumber_ = new QLineEdit(boxes.seono, this);
    formNumber_->setObjectName(QStringLiteral("seono"));
    form->addRow(QStringLiteral("양식번호"), formNumber_);

    auto *done = new QPushButton(QStringLiteral("&E:완 료"), this);
    done->setObjectName(QStringLiteral("완료"));
    auto *cancel = new QPushButton(QStringLiteral("&C:취 소"), this);
    cancel->setObjectName(QStringLiteral("취소"));
    cancel->setAutoDefault(false);
    cancel->setFocusPolicy(Qt::NoFocus);  // a click on it leaves the count box as the dialog closes
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(done);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("결재칸 및 양식번호 수정"), this));
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(done, &QPushButton::clicked, this, [this] {
        if (countLeft())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ApprovalDialog::reject()
{
    cancelling_ = true;
    QDialog::reject();
}

QString ApprovalDialog::countProblem(const QString &typed)
{
    const QString name = QStringLiteral("결재칸수");
    QString problem = text::numberEntryProblem(typed, name, 1, 0, false);
    if (problem.isEmpty() && text::leadingNumber(typed) > 5)
        problem = QStringLiteral("%1: 0에서 5 사이로 입력하십시오 (입력한 값 %2).").arg(name, typed.trimmed());
    return problem;
}

bool ApprovalDialog::countLeft()
{
    if (refusing_)
        return false;
    const QString problem = countProblem(count_->text());
    if (problem.isEmpty()) {
        shownCount_ = count_->text();
        return true;
    }
    // The message box takes the focus: the box is not left a second time meanwhile.
    refusing_ = true;
    documentPrompter().inform(this, windowTitle(), problem);
    count_->setText(shownCount_);
    count_->selectAll();
    count_->setFocus();
    refusing_ = false;
    return false;
}

ApprovalBoxes ApprovalDialog::boxes() const
{
    ApprovalBoxes b;
    b.no1 = int(text::leadingNumber(count_->text()));
    for (int i = 0; i < 5; ++i)
        b.man[i] = captions_[i]->text();
    b.seono = formNumber_->text();
    return b;
}

std::optional<ApprovalBoxes> ApprovalDialog::edit(const ApprovalBoxes &boxes, QWidget *parent)
{
    ApprovalDialog dialog(boxes, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.boxes();
}

}  // namespace vmz::documents
