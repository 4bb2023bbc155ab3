#pragma once

// A moisture test form opened by its button on the group form "표면수관리", as a user opens
// it, over one stored document of its table; its boxes typed into and read by object name.
#include "moisture/moisture_forms.h"
#include "moisture_fixture.h"

#include "form_steps.h"
#include "shell/group_forms.h"
#include "shell/pub_var.h"

#include <QPointer>
#include <QPushButton>

namespace vmz::moisture::test {

inline const QString kDocument = QStringLiteral("2026122801");

template <class Form>
class MoistureFormTest : public ::testing::Test {
protected:
    MoistureFormTest(store::TableDef table, QString button)
        : fx(folder.path()), table_(std::move(table)), button_(std::move(button))
    {
        documents::FramedTestForm::ensureTable(fx.kdbf(), table_);
    }
    ~MoistureFormTest() override
    {
        if (form) {
            form->close();
            delete form.data();
        }
        delete group.data();
    }

    // The document kDocument with these fields.
    void addDocument(const QVariantMap &fields)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), table_.name, QStringLiteral("fixture_doc"));
        c.append();
        c.setValue(u"docuno", kDocument);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
        s.close(30);
    }
    Form &open()
    {
        installMoistureForms();
        // The form stands under the group form, which lives as long as the test.
        group = shell::openGroupForm(QStringLiteral("표면수관리"));
        EXPECT_TRUE(group);
        for (QPushButton *b : group->buttons())
            if (b->text() == button_)
                b->click();
        form = qobject_cast<Form *>(shell::pv().form_name.object());
        EXPECT_TRUE(form);
        return *form;
    }
    void type(const char *box, const char *text)
    {
        vmz::test::typeAndEnter(*form, QString::fromUtf8(box), QString::fromUtf8(text));
    }
    QString shown(const char *box) { return vmz::test::boxText(*form, QString::fromUtf8(box)); }
    double field(const QString &name) { return form->table().number(name); }
    // A field of the stored document, read through a connection of its own.
    double stored(const QString &name)
    {
        auto db = store::Database::open(folder.path(), QStringLiteral("ZNQC_KDBF"));
        store::Cursor c(db, table_.name);
        c.first();
        return c.number(name);
    }

    vmz::test::TempFolder folder;
    MoistureFolder fx;
    QPointer<shell::GroupForm> group;
    QPointer<Form> form;

private:
    store::TableDef table_;
    QString button_;
};

}  // namespace vmz::moisture::test
