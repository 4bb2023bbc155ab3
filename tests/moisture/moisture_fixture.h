#pragma once

// A program folder for the moisture forms: the masters, the print settings and ZNQC_KDBF
// with the log PYO1, the family's page classes registered, a prompter that records what the
// forms tell, and a uniform source that hands out the numbers a test lines up.
#include "documents/FramedTestForm.h"
#include "documents/document_prompts.h"
#include "documents/generated_values.h"
#include "documents/ShipmentPage.h"
#include "moisture/MoisturePages.h"
#include "moisture/PanelPages.h"
#include "moisture/Pyo1Form.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "test_support.h"

#include <QLineEdit>
#include <QTest>

#include <deque>
#include <memory>

namespace vmz::moisture::test {

class MoistureFolder : public vmz::test::ProgramFolder {
public:
    explicit MoistureFolder(const QString &folder) : ProgramFolder(folder), prompts_(&prompter)
    {
        documents::FramedTestForm::ensureTable(*kdbf_, pyo1TableDef());
        registerMoisturePages();
        registerPanelPages();
        documents::registerPlantPages();
        documents::setUniformSource([this] {
            if (draws.empty())
                return 0.5;
            const double r = draws.front();
            draws.pop_front();
            return r;
        });
    }
    ~MoistureFolder()
    {
        form.reset();
        documents::setUniformSource({});
    }

    // A stored log document.
    void addDocument(const QVariantMap &fields)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, *kdbf_, QStringLiteral("PYO1"), QStringLiteral("fixture_pyo1"));
        c.append();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
        s.close(30);
    }
    // A field of the stored document `docuno`, read through a connection of its own.
    QVariant stored(const QString &docuno, const QString &field)
    {
        auto db = store::Database::open(path(), QStringLiteral("ZNQC_KDBF"));
        store::Cursor c(db, QStringLiteral("PYO1"));
        for (c.first(); c.onRow(); c.next())
            if (c.text(u"docuno").trimmed() == docuno)
                return c.value(field);
        return {};
    }

    Pyo1Form &openPyo1()
    {
        form = std::make_unique<Pyo1Form>(shell::session());
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }

    vmz::test::RecordingPrompter prompter;
    std::deque<double> draws;
    std::unique_ptr<Pyo1Form> form;

private:
    documents::ScopedDocumentPrompter prompts_;
};

}  // namespace vmz::moisture::test
