// Start-up from menu to the main window's event loop on a data folder whose test tables
// hold 100,000 documents, with and without a delivered test table to refresh.
#include "platform/store/store.h"
#include "shell/db_open.h"
#include "shell/main_window_hooks.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/startup.h"
#include "shell/tables/start_tables.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vmz;

namespace {

constexpr int kDocuments = 100000;

class Silent final : public shell::Prompter {
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
    void inform(const QString &, const QString &, Icon) override {}
};


const store::TableDef &documentTable(const QString &name)
{
    static QHash<QString, store::TableDef> defs;
    if (!defs.contains(name)) {
        using store::FieldDef;
        // As the test forms define their tables: with the document order declared.
        defs.insert(name, tables::withDocumentOrder(store::TableDef(
                              name, {FieldDef::character("docuno", 10), FieldDef::character("tno", 20),
                                     FieldDef::date("tdate"), FieldDef::character("nap", 40),
                                     FieldDef::character("man", 20), FieldDef::numeric("r1", 8, 2),
                                     FieldDef::numeric("r2", 8, 2), FieldDef::character("pan", 10)})));
    }
    return defs[name];
}

// A program folder beside a data folder whose eleven refreshed test tables share the
// documents, made once per run.
class Installation {
public:
    Installation()
    {
        const QDir root(dir_.path());
        root.mkpath(QStringLiteral("prog"));
        root.mkpath(QStringLiteral("sever_data"));
        prog_ = root.filePath(QStringLiteral("prog"));
        QDir::setCurrent(prog_);
        QFile(QStringLiteral("test.txt")).open(QIODevice::WriteOnly);
        QFile config(QStringLiteral("config.Vmz"));
        config.open(QIODevice::WriteOnly);
        config.write(QByteArray(40, ' '));
        config.close();
        shell::setPrompter(std::make_unique<Silent>());

        const auto kdbf = store::Database::open(root.filePath(QStringLiteral("sever_data")),
                                                QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        const QStringList names = shell::refreshedTestTables();
        const QDate day(2020, 1, 1);
        for (int t = 0; t < names.size(); ++t) {
            kdbf->createTable(documentTable(names[t]));
            store::Cursor c(kdbf, names[t], names[t], store::Buffering::Table);
            for (int i = t; i < kDocuments; i += static_cast<int>(names.size())) {
                c.append();
                const QDate d = day.addDays(i / 20);
                c.setValue(QStringLiteral("docuno"), d.toString(QStringLiteral("yyyyMMdd"))
                                                         + QString::number(i % 20 + 1).rightJustified(2, '0'));
                c.setValue(QStringLiteral("tdate"), d);
                c.setValue(QStringLiteral("nap"), QStringLiteral("할벡건설 제%1현장").arg(i % 37));
                c.setValue(QStringLiteral("man"), QStringLiteral("김시험"));
                c.setValue(QStringLiteral("r1"), i * 0.25);
                c.setValue(QStringLiteral("pan"), QStringLiteral("합  격"));
            }
            c.commit();
            if (names[t] == QLatin1String("strep"))
                strepRows_ = kdbf->count(names[t]);
        }
    }

    // Delivers kdbf/strep.db: the same structure with one more field.
    void deliverStrep() const
    {
        QDir(prog_).mkpath(QStringLiteral("kdbf"));
        store::TableDef def = documentTable(QStringLiteral("strep"));
        def.fields << store::FieldDef::character(QStringLiteral("remark"), 40);
        const auto file = store::Database::open(QDir(prog_).filePath(QStringLiteral("kdbf")), def.name,
                                                store::OpenMode::CreateIfMissing);
        file->createTable(def);
    }

    qint64 strepRows() const { return strepRows_; }

private:
    QTemporaryDir dir_;
    QString prog_;
    qint64 strepRows_ = 0;
};

// Made at the first benchmark, removed by main() while the application still exists.
std::unique_ptr<Installation> g_installation;

Installation &installation()
{
    if (!g_installation)
        g_installation = std::make_unique<Installation>();
    return *g_installation;
}

// The start-up of a run, up to the first turn of the main window's event loop.
void startOnce()
{
    shell::StartupCalls calls = shell::defaultStartupCalls();
    calls.mainWindow = [] {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return shell::openMainWindow();
    };
    shell::menu(calls);
}

void BM_StartupToEventLoop(benchmark::State &state)
{
    installation();
    for (auto _ : state)
        startOnce();
    state.counters["documents"] = kDocuments;
}
BENCHMARK(BM_StartupToEventLoop)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with a delivered strep, which the start-up refreshes keeping its rows.
void BM_StartupWithRefresh(benchmark::State &state)
{
    Installation &inst = installation();
    for (auto _ : state) {
        state.PauseTiming();
        inst.deliverStrep();
        state.ResumeTiming();
        startOnce();
    }
    state.counters["refreshed_rows"] = static_cast<double>(inst.strepRows());
}
BENCHMARK(BM_StartupWithRefresh)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithApplication(argc, argv, [] {
        shell::closeSession();
        g_installation.reset();
    });
}
