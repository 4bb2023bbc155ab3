#pragma once

// A program folder with the databases the admixture forms open on (masters in slots 2 to 5,
// the print settings in slot 40, the test database with `adrep`, `hept` and the admixture
// limit table seeded from data/seed), over the run's session. Shared by the form tests and
// the screenshot program.
#include "admixture_water/AdrepForm.h"
#include "admixture_water/admixture_water_forms.h"
#include "admixture_water/HeptForm.h"
#include "admixture_water/RecycledWaterForm.h"
#include "admixture_water/SusuForm.h"
#include "admixture_water/UwatForm.h"
#include "admixture_water/WptForm.h"
#include "documents/document_prompts.h"
#include "documents/limit_tables.h"
#include "printing/print_dispatch.h"
#include "shell/form_registry.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "form_steps.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"
#include "test_support.h"

#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace vmz::admixture_water::test {

using vmz::test::PdfOutput;
using vmz::test::RecordingPrompter;

// The admixture reports are read back without any blank (see densePdfText()).
inline QString pdfText(const QString &path) { return vmz::test::densePdfText(path); }

class AdmixtureFolder : public vmz::test::ProgramFolder {
public:
    explicit AdmixtureFolder(const QString &folder) : ProgramFolder(folder), prompts_(&prompter)
    {
        documents::setLimitSeedFolder(QStringLiteral(VMZ_SOURCE_DIR "/data/seed"));
        ensureAdrepTable(*kdbf_);
        ensureHeptTable(*kdbf_);
        documents::ensureLimitTable(*kdbf_, *documents::limitTableNamed(u"기준치"), documents::limitSeedFolder());
        ensureUwatTable(*kdbf_);
        ensureRecycledWaterTable(*kdbf_);
        ensureSusuTable(*kdbf_);
        ensureWptTable(*kdbf_);
        documents::ensureLimitTable(*kdbf_, *documents::limitTableNamed(u"사용수기준치"), documents::limitSeedFolder());
    }

    ~AdmixtureFolder()
    {
        adrep.reset();
        hept.reset();
        water.reset();
        documents::setLimitSeedFolder({});
    }

    AdmixtureFolder(const AdmixtureFolder &) = delete;
    AdmixtureFolder &operator=(const AdmixtureFolder &) = delete;

    // Writes limits into the row of `kind` of the limit table, committed.
    void setLimits(const QString &kind, const QVariantMap &limits)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(31, *kdbf_, QStringLiteral("기준치"), QStringLiteral("fixture_limits"));
        ASSERT_TRUE(c.locateWhere([&](const store::Cursor &r) { return r.text(u"ad종류").trimmed() == kind; }))
            << kind.toStdString();
        for (auto it = limits.begin(); it != limits.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
        s.close(31);
    }

    // A stored document of `table`.
    void addDocument(const QString &table, const QVariantMap &fields)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, *kdbf_, table, QStringLiteral("fixture_") + table);
        c.append();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
        s.close(30);
    }

    AdrepForm &openAdrep()
    {
        adrep = std::make_unique<AdrepForm>(shell::session());
        adrep->open();
        adrep->show();
        // Focus moves only in the active window.
        adrep->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(adrep.get()));
        return *adrep;
    }
    HeptForm &openHept()
    {
        hept = std::make_unique<HeptForm>(shell::session());
        hept->open();
        hept->show();
        // Focus moves only in the active window.
        hept->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(hept.get()));
        return *hept;
    }

    // A water form, shown and active, kept in `water`.
    template <class Form>
    Form &openWater()
    {
        auto *form = new Form(shell::session());
        water.reset(form);
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return *form;
    }

    // The launchers' way in: the registry's factory for `name` builds and opens a `Form` (with
    // finame `finame`; a water-limit form holds W기준치 open until it closes).
    template <class Form>
    static void expectOpensByName(const QString &name, const QString &finame, bool holdsLimits)
    {
        installAdmixtureWaterForms();
        const shell::FormInfo *info = shell::findForm(name);
        ASSERT_NE(info, nullptr);
        ASSERT_TRUE(bool(info->factory));
        std::unique_ptr<QWidget> opened(info->factory(nullptr));
        ASSERT_NE(dynamic_cast<Form *>(opened.get()), nullptr);
        EXPECT_EQ(opened->objectName(), name);
        EXPECT_EQ(shell::pv().finame.text(), finame);
        EXPECT_EQ(shell::session().slotOf(u"W기준치") > 1, holdsLimits);
        opened->close();
        EXPECT_LE(shell::session().slotOf(u"W기준치"), 0);
    }

    // The water limit row as another workstation reads it, through a connection of its own.
    QString storedWaterLimit(const QString &field) const
    {
        store::Session other({.retries = 3, .retrySleepMs = 1});
        other.openDatabase(folder_, tables::kTestDb);
        const auto rows = other.fetch(QStringLiteral("SELECT \"%1\" FROM 사용수기준치").arg(field)).rows;
        return rows.isEmpty() ? QString() : rows.first().first().toString().trimmed();
    }
    // Writes limits into the water limit row, committed.
    void setWaterLimits(const QVariantMap &limits)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(31, *kdbf_, QStringLiteral("사용수기준치"), QStringLiteral("fixture_water"));
        c.first();
        for (auto it = limits.begin(); it != limits.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
        s.close(31);
    }

    // The user types into a box of `form` and leaves it (Enter, as a focus change would).
    static void type(QWidget &form, const QString &box, const QString &text) { vmz::test::typeAndEnter(form, box, text); }
    static QString shown(QWidget &form, const QString &box) { return vmz::test::boxText(form, box); }

    // A stored value, as another workstation reads it.
    QVariant stored(const QString &table, const QString &docuno, const QString &field) const
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT \"%1\" FROM %2 WHERE docuno = ?").arg(field, table), {docuno})
                              .rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    // A limit of `kind`'s row of the admixture limit table, as another workstation reads it.
    QString storedLimit(const QString &kind, const QString &column) const
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT \"%1\", \"ad종류\" FROM 기준치").arg(column), {})
                              .rows;
        for (const auto &row : rows)
            if (row.value(1).toString().trimmed() == kind)
                return row.first().toString();
        return QString();
    }

    // Clicks the form's quick print into the PDF file `pdf` and returns the file's text; without
    // a print, empty and the reason in `failure`.
    static QString quickPrint(QWidget &form, const QString &pdf, QString *failure)
    {
        PdfOutput output(pdf);
        return vmz::test::quickPrintInto(form, output, failure) ? pdfText(pdf) : QString();
    }

    RecordingPrompter prompter;
    std::unique_ptr<AdrepForm> adrep;
    std::unique_ptr<HeptForm> hept;
    std::unique_ptr<documents::TestForm> water;

private:
    documents::ScopedDocumentPrompter prompts_;
};

}  // namespace vmz::admixture_water::test
