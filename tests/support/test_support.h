#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Lets GoogleTest print Qt texts in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace vmz::test {

// A fresh folder that is removed with the fixture; path() ends without a slash.
class TempFolder {
public:
    TempFolder() { EXPECT_TRUE(dir_.isValid()); }
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace vmz::test
