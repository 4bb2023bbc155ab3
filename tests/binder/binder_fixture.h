#pragma once

// The binder forms' program folder: the impurity forms' folder (masters, print settings,
// ZNQC_KDBF) with the shipped limit seeds, and helpers to open a form through its group form.
#include "documents/limit_tables.h"
#include "impurity_fixture.h"
#include "shell/group_forms.h"

#include <QLabel>
#include <QPointer>

#include <vector>

namespace vmz::binder::test {

using aggregate::test::dense;
using aggregate::test::ImpurityPdf;
using aggregate::test::NoticeLog;

// A document's `values` with its kind `kind` in the field `field`.
inline QVariantMap withKind(const QString &field, const QString &kind, QVariantMap values = {})
{
    values.insert(field, kind);
    return values;
}

// Each of `rows` stands in the certificate's dense text `text` with no number right after it:
// a reading not made (or a blank limit) printed nothing, never a 0.
inline void expectNothingPrintedAfter(const QString &text, std::initializer_list<const char *> rows)
{
    for (const char *row : rows) {
        const qsizetype at = text.indexOf(dense(row));
        ASSERT_GE(at, 0) << row << "\n" << text.toStdString();
        const QString rest = text.mid(at + dense(row).size());
        EXPECT_FALSE(!rest.isEmpty() && rest.front().isDigit()) << row << " then " << rest.left(30).toStdString();
    }
}

template <class Form>
class BinderFormTest : public aggregate::test::ImpurityFormTest<Form> {
protected:
    BinderFormTest() { documents::setLimitSeedFolder(QStringLiteral(VMZ_SOURCE_DIR "/data/seed")); }
    ~BinderFormTest() override
    {
        // The form stands under the group form: it goes first.
        this->fx.form.reset();
        delete group_.data();
        documents::setLimitSeedFolder({});
    }

    // The user opens the group form `group` and clicks its button `caption`: the form opened,
    // which the folder then holds as the form under test (active, for Tab to move the focus).
    Form *openThroughGroup(const QString &group, const QString &caption)
    {
        group_ = shell::openGroupForm(group);
        if (!group_)
            return nullptr;
        for (QPushButton *b : group_->buttons())
            if (b->text() == caption)
                b->click();
        auto *form = qobject_cast<Form *>(shell::pv().form_name.object());
        if (form) {
            this->fx.form.reset(form);
            form->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        }
        return form;
    }

    QPointer<shell::GroupForm> group_;

    // The verdict label 판정N of item `item`.
    QString verdict(int item) const { return this->label(QStringLiteral("판정%1").arg(item)); }

    // One entry of the user: the box, what is typed, the item it judges, and the item's and
    // the overall verdict that follow at once ("" where the item is not judged).
    struct Entry {
        const char *box, *typed;
        int item;
        const char *verdict, *overall;
    };
    // Types each entry and checks the item's label 판정N and print value `variable`N, and
    // the overall verdict the form shows in `overallBox` (a label or a box) when given.
    void typeEntries(const std::vector<Entry> &entries, const QString &variable, const QString &overallBox = {})
    {
        for (const Entry &e : entries) {
            this->fx.type(QString::fromUtf8(e.box), QString::fromUtf8(e.typed));
            const QString at = QString::fromUtf8(e.box) + u' ' + QString::fromUtf8(e.typed);
            EXPECT_EQ(verdict(e.item), QString::fromUtf8(e.verdict)) << at.toStdString();
            EXPECT_EQ(shell::pv().var(variable + QString::number(e.item)).text(), QString::fromUtf8(e.verdict))
                << at.toStdString();
            if (overallBox.isEmpty())
                continue;
            auto *box = this->fx.edit(overallBox);
            const QString overall = box ? box->text() : this->label(overallBox);
            EXPECT_EQ(overall, QString::fromUtf8(e.overall)) << at.toStdString();
        }
    }

    // A limit as another workstation stores it (the form has created the table).
    void setLimit(const QString &table, const QString &kind, const QString &field, const QString &value)
    {
        const documents::LimitTable *t = documents::limitTableNamed(table);
        ASSERT_NE(t, nullptr);
        store::Session &s = shell::session();
        store::Cursor &c = s.open(31, *s.database(QStringLiteral("ZNQC_KDBF")), table, QStringLiteral("other_limits"));
        ASSERT_TRUE(c.locateWhere([&](const store::Cursor &r) { return r.text(t->kindField).trimmed() == kind; }));
        c.setValue(field, value);
        s.close(31);
    }
    // A limit as the store holds it now, read by a second connection of its own (another
    // workstation on the same program folder).
    QString storedLimit(const QString &table, const QString &kind, const QString &field)
    {
        const documents::LimitTable *t = documents::limitTableNamed(table);
        store::Session other;
        other.openDatabase(this->folder.path(), QStringLiteral("ZNQC_KDBF"));
        const auto rows = other
                              .fetch(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE trim(\"%3\") = ?")
                                         .arg(field, table, t->kindField),
                                     {kind})
                              .rows;
        return rows.isEmpty() ? QString() : rows.first().first().toString().trimmed();
    }
};

}  // namespace vmz::binder::test
