#include "documents/ApprovalDialog.h"
#include "documents/DeleteDialog.h"
#include "documents/document_prompts.h"
#include "test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vmz::documents;

namespace {

// Answers every question with the next scripted answer and records what was asked.
class ScriptedPrompter final : public DocumentPrompter {
public:
    QList<Answer> answers;
    QStringList asked;
    Answer ask(QWidget *, const QString &title, const QString &text, Answer) override
    {
        asked << title + QLatin1Char('|') + text;
        return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
    }
    void inform(QWidget *, const QString &, const QString &text) override { asked << text; }
};

QStringList fiveNumbers()
{
    return {"2026122601", "2026122602", "2026122603", "2026122604", "2026122605"};
}

TEST(DeleteDialog, StartsOnTheCurrentDocumentAndTheLastFollowsTheFirst)
{
    DeleteDialog dialog(fiveNumbers(), QStringLiteral("2026122603"), nullptr);
    auto *from = dialog.findChild<QComboBox *>(QStringLiteral("몇번부터"));
    auto *to = dialog.findChild<QComboBox *>(QStringLiteral("몇번까지"));
    ASSERT_TRUE(from && to);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("데이타 삭제"));
    EXPECT_EQ(from->currentText(), QStringLiteral("2026122603"));
    EXPECT_EQ(to->currentText(), QStringLiteral("2026122603"));
    EXPECT_EQ(from->count(), 5);

    from->setCurrentIndex(1);
    emit from->textActivated(from->currentText());  // the user's choice
    EXPECT_EQ(to->currentText(), QStringLiteral("2026122602"));

    from->lineEdit()->selectAll();
    QTest::keyClicks(from->lineEdit(), QStringLiteral("2026122605"));
    EXPECT_EQ(to->currentText(), QStringLiteral("2026122605"));
}

TEST(DeleteDialog, OnlyYesConfirmsAndTheRangeIsOrdered)
{
    ScriptedPrompter prompter;
    ScopedDocumentPrompter scoped(&prompter);
    DeleteDialog dialog(fiveNumbers(), QStringLiteral("2026122604"), nullptr);
    auto *to = dialog.findChild<QComboBox *>(QStringLiteral("몇번까지"));
    auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("삭제"));
    ASSERT_TRUE(to && remove);
    to->setEditText(QStringLiteral(" 2026122602 "));

    prompter.answers = {Answer::No, Answer::Cancel};
    remove->click();
    remove->click();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(dialog.range().has_value());
    // The question names the range and how many documents go.
    const QString question = QStringLiteral("삭제|서류번호 2026122602 ~ 2026122604의 서류 3건을 지웁니다.\n삭제 합니까?");
    EXPECT_EQ(prompter.asked, QStringList({question, question}));

    prompter.answers = {Answer::Yes};
    remove->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    ASSERT_TRUE(dialog.range().has_value());
    EXPECT_EQ(dialog.range()->lower, QStringLiteral("2026122602"));
    EXPECT_EQ(dialog.range()->upper, QStringLiteral("2026122604"));
}

// One document by itself is named alone; several rows of one document count once; a range
// that holds no document asks nothing.
TEST(DeleteDialog, TheQuestionNamesWhatAndHowMany)
{
    ScriptedPrompter prompter;
    ScopedDocumentPrompter scoped(&prompter);
    const QStringList numbers = {"2026122801", "2026122801", "2026122802 ", "2026122805"};
    const struct {
        const char *from, *to, *asked;
    } cases[] = {
        {"2026122801", "2026122801", "삭제|서류번호 2026122801의 서류 1건을 지웁니다.\n삭제 합니까?"},
        {"2026122802", "2026122801", "삭제|서류번호 2026122801 ~ 2026122802의 서류 2건을 지웁니다.\n삭제 합니까?"},
        {"2026122803", "2026122804", "서류번호 2026122803 ~ 2026122804 에 해당하는 서류가 없습니다."},
    };
    for (const auto &c : cases) {
        DeleteDialog dialog(numbers, QString::fromUtf8(c.from), nullptr);
        dialog.findChild<QComboBox *>(QStringLiteral("몇번까지"))->setEditText(QString::fromUtf8(c.to));
        prompter.asked.clear();
        prompter.answers = {Answer::No};
        dialog.findChild<QPushButton *>(QStringLiteral("삭제"))->click();
        EXPECT_EQ(prompter.asked, QStringList{QString::fromUtf8(c.asked)}) << c.from << " " << c.to;
        EXPECT_FALSE(dialog.range().has_value());
    }
}

TEST(DeleteDialog, QuitDeletesNothing)
{
    DeleteDialog dialog(fiveNumbers(), QStringLiteral("2026122601"), nullptr);
    dialog.findChild<QPushButton *>(QStringLiteral("종료"))->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_FALSE(dialog.range().has_value());
}

TEST(ApprovalDialog, GivesTheEditedValuesOnlyOnDone)
{
    ApprovalBoxes start;
    start.no1 = 3;
    start.man = {"작  성", "검  토", "승  인", "", ""};
    {
        ApprovalDialog dialog(start, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("결재정보입력"));
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("man2"))->text(), QStringLiteral("검  토"));
        EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("seono"))->text(), QString());
        auto *count = dialog.findChild<QLineEdit *>(QStringLiteral("no1"));
        count->selectAll();
        QTest::keyClicks(count, QStringLiteral("4"));
        dialog.findChild<QLineEdit *>(QStringLiteral("man4"))->setText(QStringLiteral("담  당"));
        dialog.findChild<QLineEdit *>(QStringLiteral("seono"))->setText(QStringLiteral("QP-7"));
        dialog.findChild<QPushButton *>(QStringLiteral("완료"))->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
        ApprovalBoxes expected = start;
        expected.no1 = 4;
        expected.man[3] = QStringLiteral("담  당");
        expected.seono = QStringLiteral("QP-7");
        EXPECT_EQ(dialog.boxes(), expected);
    }
    {
        ApprovalDialog dialog(start, nullptr);
        dialog.findChild<QLineEdit *>(QStringLiteral("man1"))->setText(QStringLiteral("바뀜"));
        dialog.findChild<QPushButton *>(QStringLiteral("취소"))->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    }
}

// 결재칸수 takes a count of boxes from 0 to 5; what is none is refused with the reason as the
// box is left or "E:완 료" is pressed, and the box shows the count it had again.
TEST(ApprovalDialog, RefusesACountThatIsNoneWithTheReason)
{
    ScriptedPrompter prompter;
    ScopedDocumentPrompter scoped(&prompter);
    ApprovalBoxes start;
    start.no1 = 3;
    const struct {
        const char *typed, *said;
    } cases[] = {
        {"9", "결재칸수: 0에서 5 사이로 입력하십시오 (입력한 값 9)."},
        {"ab", "결재칸수: 숫자만 입력할 수 있습니다 (입력한 값 ab)."},
        {"2.5", "결재칸수: 소수 없이 정수로 입력하십시오 (입력한 값 2.5)."},
        {"-1", "결재칸수: 음수는 입력할 수 없습니다 (입력한 값 -1)."},
        {"12", "결재칸수: 12 은(는) 입력할 수 있는 자리수(9)를 넘습니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        for (const bool done : {false, true}) {
            ApprovalDialog dialog(start, nullptr);
            dialog.show();
            auto *count = dialog.findChild<QLineEdit *>(QStringLiteral("no1"));
            count->setFocus();
            count->selectAll();
            QTest::keyClicks(count, QString::fromLatin1(c.typed));
            EXPECT_EQ(count->text(), QString::fromLatin1(c.typed)) << "typing is never dropped";
            prompter.asked.clear();
            if (done)
                dialog.findChild<QPushButton *>(QStringLiteral("완료"))->click();
            else
                QTest::keyClick(count, Qt::Key_Return);
            EXPECT_EQ(prompter.asked, QStringList{QString::fromUtf8(c.said)});
            EXPECT_EQ(count->text(), QStringLiteral("3"));
            if (done)
                EXPECT_NE(dialog.result(), int(QDialog::Accepted)) << "the dialog stays for the count";
            EXPECT_EQ(dialog.boxes().no1, 3);
        }
    }
    // "C:취 소" takes nothing, so it refuses nothing.
    ApprovalDialog dialog(start, nullptr);
    dialog.show();
    auto *count = dialog.findChild<QLineEdit *>(QStringLiteral("no1"));
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("ab"));
    prompter.asked.clear();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("취소")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(prompter.asked, QStringList());
}

}  // namespace
