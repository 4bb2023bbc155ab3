#pragma once

// The steps a user takes on a form's boxes, found by object name.
#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace vmz::test {

// The user types `text` into `edit` over what it holds and presses Enter.
inline void typeInto(QWidget *edit, const QString &text)
{
    edit->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(edit))
        e->selectAll();
    // Hangul arrives through the input method as committed text, not as key codes.
    bool ascii = true;
    for (QChar ch : text)
        ascii = ascii && ch.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(edit, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

// The user types into the box `box` of `form` and leaves it (Enter, as a focus change would).
inline void typeAndEnter(QWidget &form, const QString &box, const QString &text)
{
    auto *e = form.findChild<QLineEdit *>(box);
    ASSERT_NE(e, nullptr) << box.toStdString();
    typeInto(e, text);
}

// What the box `box` of `form` shows.
inline QString boxText(QWidget &form, const QString &box)
{
    auto *e = form.findChild<QLineEdit *>(box);
    return e ? e->text() : QStringLiteral("<no box %1>").arg(box);
}

// The user types `text` into the cell `at` of `grid` over what it shows (an empty text clears
// it) and presses Enter.
inline void typeIntoCell(QAbstractItemView *grid, const QModelIndex &at, const QString &text)
{
    grid->setFocus();
    grid->setCurrentIndex(at);
    grid->edit(at);
    // The editor of an earlier cell waits for its deferred deletion.
    QLineEdit *editor = nullptr;
    for (auto *e : grid->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr) << "no editor on the cell";
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// A dialog `owner` opened is its own: a child of it, modal to it, centred over it and the
// window that takes the keys; Escape closes it. The dialog is deleted afterwards.
inline void expectOwnedAndClosedByEscape(QWidget &owner, QPointer<QWidget> dialog)
{
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->parentWidget(), &owner);
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(owner.frameGeometry().contains(dialog->frameGeometry().center()))
        << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
    EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!dialog || !dialog->isVisible()) << "Escape reached the dialog";
    delete dialog.data();
}

}  // namespace vmz::test
