#pragma once

// Shared by the tests that drive the print dialogs as a user does.
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vmz::printing::testing {

// The control of that object name in `dialog`; a test failure when there is none.
template <typename T = QWidget>
T *controlOf(QWidget &dialog, const char *name)
{
    T *w = dialog.findChild<T *>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Types `text` over the whole content of `box` and confirms it with Enter.
inline void typeAndConfirm(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace vmz::printing::testing
