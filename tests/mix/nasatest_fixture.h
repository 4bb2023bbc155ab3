/*
 * Puts a form under test on a seeded program folder: SetUp fills the tables, a test adds a
 * document with addDocument, and open() shows the form over it. Input then goes through the form's
 * boxes or mouse(), and saved() reads the result back from the table, so a value still waiting in
 * the form's buffer does not count as stored. The shared session and the random source outlive a
 * test, so TearDown has to undo both.
 */
#pragma once

// The W/C estimation form nasatest over the mix tables' worked series 001 (mix 25-24-150), in a
// program folder of its own, with the random source replaced by `draws` (0.5 when empty).
#include "mix/MixDesignForm.h"
#include "mix/NasatestForm.h"
#include "mix/StrengthChartView.h"

#include "documents/generated_values.h"
#include "mix_fixture.h"
#include "program_folder.h"
#include "shell/pub_var.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <deque>
#include <memory>

namespace vmz::test {

using shell::pv;
using shell::session;

inline const QString kDoc = QStringLiteral("2026122801");

class NasatestFormTest : public MixTables {
protected:
    void SetUp() override
    {
        program = std::make_unique<ProgramFolder>(folder.path());
        MixTables::SetUp();
        mix::installMixForms();
        store::Database &kdb = *session().database(tables::kTestDb);
        kdb.createTable(mix::nasatestTableDef());
        workedSeries();
        rows("MDESIGN", {{{"msx", "001"}, {"code", 1}, {"gmax", "25"}, {"hcgd", 24}, {"slmp", 150}, {"adm", 1}}});
        // The lambda captures this fixture, so TearDown must replace the source before the fixture
        // is gone.
        documents::setUniformSource([this] {
            if (draws.empty())
                return 0.5;
            const double r = draws.front();
            draws.pop_front();
            return r;
        });
    }
    void TearDown() override
    {
        // The form was built on the session, so it goes before MixTables::TearDown; the program
        // folder, made first, goes last.
        form.reset();
        documents::setUniformSource({});
        MixTables::TearDown();
        program.reset();
    }

    void addDocument(const QVariantMap &fields)
    {
        store::Cursor c(session().databasePtr(tables::kTestDb), QStringLiteral("nasatest"));
        c.append();
        c.setValue(u"docuno", kDoc);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            c.setValue(it.key(), it.value());
        c.commit();
    }
    // The stored field of the document, past the form's buffer.
    QVariant saved(const QString &field)
    {
        store::Cursor c(session().databasePtr(tables::kTestDb), QStringLiteral("nasatest"));
        for (c.first(); c.onRow(); c.next())
            if (c.text(u"docuno").trimmed() == kDoc)
                return c.value(field);
        return {};
    }
    int ruleRows()
    {
        // Counts whole tables, whatever the series or size, so a single fallback row written by
        // the engine changes the sum.
        int n = 0;
        for (const char *table : {"MIXDATA", "DEWCIP", "TEWCIP", "BDGS", "FLY", "TESLW2", "DEAIRON", "TEAIRON", "DESLW2"})
            n += MixTables::stored(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))).first().first().toInt();
        return n;
    }
    mix::NasatestForm &open()
    {
        form = std::make_unique<mix::NasatestForm>(session());
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    template <typename T>
    T *child(const QString &name)
    {
        T *w = form->findChild<T *>(name);
        // EXPECT, since ASSERT needs a void function; a missing child therefore still returns null
        // to the caller.
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    void mouse(QEvent::Type type, const QPointF &at)
    {
        QWidget *chart = form->chart();
        // Qt reports the buttons still down after the event, hence none on a release.
        QMouseEvent event(type, at, chart->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &event);
    }
    QVariantMap design()
    {
        // Holds no batch W/C and no strengths; tests that need a chart without the generator add
        // them.
        return {{"type", "25-24-150"}, {"msx", "001"}, {"sno", 1},   {"giwc", 55},  {"gisa", 45},
                {"giwa", 175},         {"chwc", 50},   {"pyosa", 44}, {"pyowa", 175}, {"pyar", 4.5},
                {"mi1", 30},           {"mi2", 30},    {"mi3", 30},  {"sl1", 183},  {"sl3", 150}};
    }

    std::unique_ptr<ProgramFolder> program;
    std::unique_ptr<mix::NasatestForm> form;
    std::deque<double> draws;
};

}  // namespace vmz::test
