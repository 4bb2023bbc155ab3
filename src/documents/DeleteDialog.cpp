#include "documents/DeleteDialog.h"

#include "documents/document_prompts.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace vmz::documents {

DocumentRange orderedRange(const QString &first, const QString &last)
{
    QString a = text::trimBoth(first);
    QString b = text::trimBoth(last);
    if (text::leadingNumber(a) > text::leadingNumber(b))
        std::swap(a, b);
    return {a, b};
}

DeleteDialog::DeleteDialog(const QStringList &numbers, const QString &current, QWidget *parent)
    : QDialog(parent), numbers_(numbers)
{
    setObjectName(QStringLiteral("삭제대화상자"));
    setWindowTitle(QStringLiteral("데이타 삭제"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *heading = new QLabel(QStringLiteral("삭제할 서류번호"), this);
    from_ = new QComboBox(this);
    from_->setObjectName(QStringLiteral("몇번부터"));
    to_ = new QComboBox(this);
    to_->setObjectName(QStringLiteral("몇번까지"));
    for (QComboBox *box : {from_, to_}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // A document number shows whole, with room for the list's arrow.
        box->setMinimumContentsLength(12);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->addItems(numbers);
        box->setEditText(current);
    }
    setTabOrder(from_, to_);

    auto *remove = new QPushButton(QStringLiteral("&D:삭 제"), this);
    remove->setObjectName(QStringLiteral("삭제"));
    remove->setAutoDefault(false);
    auto *quit = new QPushButton(QStringLiteral("&Q:종 료"), this);
    quit->setObjectName(QStringLiteral("종료"));
    quit->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("몇번부터"), this), 0, 0);
    grid->addWidget(from_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("몇번까지"), this), 1, 0);
    grid->addWidget(to_, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(remove);
    buttons->addWidget(quit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // textEdited/textActivated come only from the user, so filling the combos above
    // copies nothing.
    connect(from_->lineEdit(), &QLineEdit::textEdited, this, &DeleteDialog::firstEdited);
    connect(from_, &QComboBox::textActivated, this, &DeleteDialog::firstEdited);
    connect(remove, &QPushButton::clicked, this, &DeleteDialog::confirmDelete);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void DeleteDialog::firstEdited(const QString &text)
{
    to_->setEditText(text);
}

int documentsIn(const QStringList &numbers, const DocumentRange &range)
{
    QSet<QString> within;
    for (const QString &n : numbers)
        if (const QString number = text::trimBoth(n); range.lower <= number && number <= range.upper)
            within.insert(number);
    return int(within.size());
}

QString deleteQuestion(const DocumentRange &range, int documents)
{
    const QString which = range.lower == range.upper ? QStringLiteral("서류번호 %1").arg(range.lower)
                                                     : QStringLiteral("서류번호 %1 ~ %2").arg(range.lower, range.upper);
    return QStringLiteral("%1의 서류 %2건을 지웁니다.\n삭제 합니까?").arg(which).arg(documents);
}

void DeleteDialog::confirmDelete()
{
    const DocumentRange range = orderedRange(from_->currentText(), to_->currentText());
    const int documents = documentsIn(numbers_, range);
    if (documents == 0) {
        documentPrompter().inform(this, QStringLiteral("삭제"),
                                  range.lower == range.upper
                                      ? QStringLiteral("서류번호 %1 의 서류가 없습니다.").arg(range.lower)
                                      : QStringLiteral("서류번호 %1 ~ %2 에 해당하는 서류가 없습니다.").arg(range.lower, range.upper));
        return;
    }
    const Answer answer = documentPrompter().ask(this, QStringLiteral("삭제"), deleteQuestion(range, documents), Answer::No);
    if (answer != Answer::Yes)
        return;
    range_ = range;
    accept();
}

std::optional<DocumentRange> DeleteDialog::choose(const QStringList &numbers, const QString &current,
                                                  QWidget *parent)
{
    DeleteDialog dialog(numbers, current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.range();
}

}  // namespace vmz::documents
