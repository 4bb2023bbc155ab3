#pragma once

#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "platform/ui/ribbon_settings.h"
#include "shell/db_open.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"
#include "test_support.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace vmz::test {

// The run's look and program folder (that of the calculation log) for this test's folder: the
// program creates them once at start-up, over its one folder; a test makes its own, so no
// later test writes into an earlier test's folder.
inline void useProgramFolder(const QString &folder)
{
    ui::RibbonSettings::Options look;
    look.programFolder = folder;
    ui::RibbonSettings::create(look);
}

// Answers every question with `answer`, or, with `enter`, with its preselected answer (what
// Enter on the box gives); keeps what was shown and each question's preselected answer.
class MixPrompter final : public documents::DocumentPrompter {
public:
    documents::Answer answer = documents::Answer::Yes;
    bool enter = false;
    QStringList asked;
    QList<documents::Answer> defaults;  // the preselected answer of each question in `asked`
    QStringList told;
    documents::Answer ask(QWidget *, const QString &, const QString &text, documents::Answer preselected) override
    {
        asked << text;
        defaults << preselected;
        return enter ? preselected : answer;
    }
    void inform(QWidget *, const QString &, const QString &text) override { told << text; }
};

// The mix tables of a new installation, empty, in the mix database of `folder`, open in table
// slots 50 to 69 of the run's session, the column positions of the gravels known (chg1-chg4).
inline void openMixTables(const QString &folder)
{
    store::Database &db = shell::session().openDatabase(folder, tables::kMixDb, store::OpenMode::CreateIfMissing);
    for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
        db.createTable(spec.def);
    shell::mdbf_open();
    const QStringList columns = shell::session().slot(50).definition().fieldNames();
    shell::pv().chg1 = int(columns.indexOf("g25")) + 1;
    shell::pv().chg2 = int(columns.indexOf("g40")) + 1;
    shell::pv().chg3 = int(columns.indexOf("g19")) + 1;
    shell::pv().chg4 = int(columns.indexOf("g13")) + 1;
}

// The mix tables of a new installation (without their start rows unless asked) in table
// slots 50 to 69 of the run's session, the program folder the current folder, the column
// positions of the gravels known, the document questions answered by `prompter`.
class MixTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        QDir(folder.path()).mkpath(QStringLiteral("tdbf"));  // shipped with the program folder
        useProgramFolder(folder.path());
        shell::pv().reset();
        shell::session().setLockSettings({.retries = 2, .retrySleepMs = 1});
        openMixTables(folder.path());
    }

    void TearDown() override
    {
        shell::closeSession();
        shell::pv().reset();
        ui::RibbonSettings::destroy();
        QDir::setCurrent(previous_);
    }

    // Appends committed rows to a mix table, past every slot's buffer.
    void rows(const QString &table, const QList<QVariantMap> &values)
    {
        store::Cursor c(shell::session().databasePtr(tables::kMixDb), table);
        for (const QVariantMap &row : values) {
            c.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                c.setValue(it.key(), it.value());
        }
        for (int slot = 50; slot <= 69; ++slot)
            if (shell::session().isOpen(slot))
                shell::session().slot(slot).refresh();
    }

    // Stored rows of a table as read by a query (column values in order).
    QList<QVariantList> stored(const QString &sql, const QVariantList &params = {})
    {
        return shell::session().fetch(sql, params).rows;
    }
    int countOf(const QString &table, const QString &series)
    {
        return stored(QStringLiteral("SELECT count(*) FROM %1 WHERE vmz_val(msx) = ?").arg(table),
                      {series.toDouble()})
            .first()
            .first()
            .toInt();
    }

    // A study's document record in table slot 1, the record the engine's mode 0 takes its base
    // W/C, s/a and unit water from (and writes aair into).
    store::Cursor &studyRecord(double giwc = 0, double gisa = 0, double giwa = 0)
    {
        store::Database &kdb = shell::session().openDatabase(folder.path(), "ZNQC_KDBF", store::OpenMode::CreateIfMissing);
        if (!kdb.hasTable(u"NASATEST"))
            kdb.createTable(store::TableDef("NASATEST", {store::FieldDef::numeric("giwc", 6, 1),
                                                         store::FieldDef::numeric("gisa", 6, 1),
                                                         store::FieldDef::numeric("giwa", 6, 1),
                                                         store::FieldDef::numeric("aair", 6, 2)}));
        store::Cursor &doc = shell::session().open(1, "ZNQC_KDBF", "NASATEST", {}, store::Buffering::Table);
        doc.append();
        doc.setValue("giwc", giwc);
        doc.setValue("gisa", gisa);
        doc.setValue("giwa", giwa);
        return doc;
    }

    // The worked example's design conditions and rule rows for series `msx`.
    void workedSeries(const QString &msx = QStringLiteral("001"))
    {
        rows("MDATA", {{{"msx", msx}, {"mname", "보통"}, {"sdate", QDate(2026, 3, 5)}, {"s_man", "김설계"},
                        {"gbiju1", 2.60}, {"sbiju", 2.58}, {"sbiju1", 2.58}, {"sbiju2", 2.60}, {"s1pro", 60},
                        {"s2pro", 40}, {"sfm", 2.90}, {"cbij", 3.15}, {"cbij2", 2.90}, {"adq", 0.8},
                        {"adq1", 0.5}, {"mult1", 2}, {"water2", 0}, {"vv", 4.5}, {"yj", 1}}});
        const QVariantMap band{{"msx", msx}, {"size", 25}, {"ihgd", 0}, {"mhgd", 50}};
        auto with = [&](QVariantMap values) {
            for (auto it = band.begin(); it != band.end(); ++it)
                values.insert(it.key(), it.value());
            return values;
        };
        rows("MIXDATA", {with({{"pwc", 55}, {"pfm", 2.80}, {"psa", 45}, {"pwa", 175}, {"psl", 80}, {"ssj", 0.2},
                               {"ss", 1.2}, {"mfm", 0.5}, {"air1", 0.75}, {"air", 3}, {"mul", 1}, {"jan", 1.5},
                               {"nc1", 3}, {"nc", 9}, {"sc1", 2}, {"sc", 6}})});
        rows("DEWCIP", {with({{"aa", 0.34}, {"bb", 0.61}, {"cc", 32}, {"gun", 1}})});
        rows("TEWCIP", {with({{"aa", -7.4}, {"bb", 16.2}, {"tom", 0}})});
        rows("BDGS", {with({{"hjgs", 1.15}, {"hvgs", 3.5}})});
        rows("FLY", {with({{"flyc2", 20}})});
        rows("TESLW2", {with({{"aa", 70}, {"bb", 0}, {"cc", 30}, {"dd", 0}})});
        rows("DEAIRON", {with({{"aa", 0.5}, {"bb", 4.5}})});
        rows("TEAIRON", {with({{"aa", 0}})});
        rows("DESLW2", {with({{"aa", 0}})});
    }

    TempFolder folder;
    MixPrompter prompter;
    documents::ScopedDocumentPrompter prompterGuard{&prompter};

private:
    QString previous_;
};

}  // namespace vmz::test
