#pragma once

// A program folder for the fresh-concrete forms: the property-form folder (masters, print
// settings, ZNQC_KDBF, a recording prompter, the user's steps) with the specified mixes
// MDESIGN (table slot 50) and the series MDATA (slot 54) of ZNQC_MDBF.
#include "../aggregate/property_fixture.h"
#include "concrete/concrete_forms.h"
#include "shell/group_forms.h"
#include "shell/tables/start_tables.h"

#include <QPointer>
#include <QProcess>

namespace vmz::concrete::test {

class ConcreteFormTest : public aggregate::test::PropertyFormTest {
protected:
    ConcreteFormTest()
    {
        store::Session &s = shell::session();
        store::Database &mdbf = s.openDatabase(folder.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            if (spec.def.name == u"MDESIGN" || spec.def.name == u"MDATA")
                mdbf.createTable(spec.def);
        store::Cursor series(s.databasePtr(tables::kMixDb), QStringLiteral("MDATA"));
        for (const char *msx : {"1", "2"}) {
            series.append();
            series.setValue(u"msx", QString::fromUtf8(msx));
        }
        s.open(50, tables::kMixDb, QStringLiteral("MDESIGN"), QStringLiteral("mdesign"), store::Buffering::Row);
        s.open(54, tables::kMixDb, QStringLiteral("MDATA"), {}, store::Buffering::Table);
    }

    // A specified mix of series `msx` with its code and these quantities, committed.
    void addMix(const char *msx, double code, const QList<QPair<QString, QVariant>> &values)
    {
        store::Cursor mixes(shell::session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        mixes.append();
        mixes.setValue(u"msx", QString::fromUtf8(msx));
        mixes.setValue(u"code", code);
        for (const auto &[field, value] : values)
            mixes.setValue(field, value);
    }
    QVariant storedMix(const char *msx, double code, const QString &field) const
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT %1 FROM MDESIGN WHERE msx = ? AND code = ?").arg(field),
                                     {QString::fromUtf8(msx), code})
                              .rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }
    // The button `button` of the group form `group` opens a `Form` whose document type is
    // `finame`; `check` looks at it before it is closed again with the group form.
    template <typename Form>
    static void opensFromGroupForm(const char *group, const char *button, const char *finame,
                                   const std::function<void(Form &)> &check = {})
    {
        installConcreteForms();
        QPointer<shell::GroupForm> opener = shell::openGroupForm(QString::fromUtf8(group));
        ASSERT_TRUE(opener) << group;
        QPushButton *target = nullptr;
        for (QPushButton *b : opener->buttons())
            if (b->text() == QString::fromUtf8(button))
                target = b;
        ASSERT_NE(target, nullptr) << button;
        target->click();
        QPointer<Form> opened = qobject_cast<Form *>(shell::pv().form_name.object());
        ASSERT_TRUE(opened) << button;
        EXPECT_EQ(shell::pv().finame.text(), QString::fromUtf8(finame));
        if (check)
            check(*opened);
        opened->close();
        delete opened.data();
        delete opener.data();
    }
    // A second connection to the mix database, as another workstation has it.
    std::shared_ptr<store::Database> otherMixConnection() const
    {
        return store::Database::open(folder.path(), tables::kMixDb, store::OpenMode::Existing, {.retries = 1, .retrySleepMs = 1});
    }
};

// The screenshot programs over this folder (not tests): the report header's texts of a sample
// plant, and snap(), which writes <name>_form.png (the form) and <name>_print.png (its quick
// print on `layout`) into the folder named by VMZ_SNAPSHOT_DIR (the current folder without it).
class FormSnapshotTest : public ConcreteFormTest {
protected:
    FormSnapshotTest()
    {
        shell::pv().tform7 = QStringLiteral("   한빛레미콘(주) 품질관리실");
        shell::pv().tform8 = QStringLiteral("A4(210×297mm)");
    }
    static QString out(const QString &name)
    {
        return QDir(qEnvironmentVariable("VMZ_SNAPSHOT_DIR", QStringLiteral("."))).absoluteFilePath(name);
    }
    void snap(const QString &name, const QString &layout)
    {
        QCoreApplication::processEvents();
        form->grab().save(out(name + QStringLiteral("_form.png")));
        printedCertificate(layout);
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-singlefile"),
                           folder.file(QStringLiteral("certificate.pdf")), out(name + QStringLiteral("_print"))});
    }
};

}  // namespace vmz::concrete::test
