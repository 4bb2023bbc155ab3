#pragma once

// The steps a user takes on a form's boxes, found by object name.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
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

}  // namespace vmz::test
