#pragma once

// What the family's form tests share: a program folder with its fixture, the readers of
// labels and report values, and the check of a printed text.
#include "admixture_fixture.h"
#include "test_support.h"

#include <QLabel>

#include <initializer_list>

namespace vmz::admixture_water::test {

// `doc` with `fields` written over it.
inline QVariantMap overlaid(QVariantMap doc, const QVariantMap &fields)
{
    for (auto it = fields.begin(); it != fields.end(); ++it)
        doc[it.key()] = it.value();
    return doc;
}

// Every text of `expected`, its spaces removed, stands in the printed `text`.
inline void expectPrinted(const QString &text, std::initializer_list<const char *> expected)
{
    for (const char *e : expected) {
        QString want = QString::fromUtf8(e);
        want.remove(QLatin1Char(' '));
        EXPECT_TRUE(text.contains(want)) << e << "\n" << text.toStdString();
    }
}

// A form test over its own program folder and fixture.
class FamilyFormTest : public ::testing::Test {
protected:
    FamilyFormTest() : fx(folder.path()) {}

    // The text of the label `name` on `form`, or a marker naming the missing label.
    static QString labelText(const QWidget *form, const QString &name)
    {
        auto *l = form ? form->findChild<QLabel *>(name) : nullptr;
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    static double value(const char *name) { return shell::pv().var(QString::fromUtf8(name)).number(); }
    static QString text(const char *name) { return shell::pv().var(QString::fromUtf8(name)).text(); }

    vmz::test::TempFolder folder;
    AdmixtureFolder fx;
};

}  // namespace vmz::admixture_water::test
