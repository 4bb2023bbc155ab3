#pragma once

// The steps a user takes on a form's boxes, found by object name.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace vmz::test {

// The user types into the box `box` of `form` and leaves it (Enter, as a focus change would).
inline void typeAndEnter(QWidget &form, const QString &box, const QString &text)
{
    auto *e = form.findChild<QLineEdit *>(box);
    ASSERT_NE(e, nullptr) << box.toStdString();
    e->setFocus();
    e->selectAll();
    // Hangul arrives through the input method as committed text, not as key codes.
    bool ascii = true;
    for (QChar ch : text)
        ascii = ascii && ch.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(e, text);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(e, &commit);
    }
    QTest::keyClick(e, Qt::Key_Return);
}

// What the box `box` of `form` shows.
inline QString boxText(QWidget &form, const QString &box)
{
    auto *e = form.findChild<QLineEdit *>(box);
    return e ? e->text() : QStringLiteral("<no box %1>").arg(box);
}

}  // namespace vmz::test
