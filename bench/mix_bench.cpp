// The series recompute: db_mix and gaesan over 300 specified mixes whose rule rows all exist,
// ending in one commit of MDESIGN. Expected well under a second per run.
#include "documents/document_prompts.h"
#include "mix/mix_data.h"
#include "platform/store/store.h"
#include "shell/db_open.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vmz;

namespace {

constexpr int kMixes = 300;

class Silent final : public documents::DocumentPrompter {
public:
    documents::Answer ask(QWidget *, const QString &, const QString &, documents::Answer) override
    {
        return documents::Answer::Yes;
    }
    void inform(QWidget *, const QString &, const QString &) override {}
};

void append(store::Cursor &c, const QVariantMap &row)
{
    c.append();
    for (auto it = row.begin(); it != row.end(); ++it)
        c.setValue(it.key(), it.value());
}

struct Series {
    QTemporaryDir dir;
    Silent silent;
    documents::ScopedDocumentPrompter guard{&silent};

    Series()
    {
        QDir::setCurrent(dir.path());
        shell::pv().reset();
        store::Database &db =
            shell::session().openDatabase(dir.path(), tables::kMixDb, store::OpenMode::CreateIfMissing);
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kMixDb))
            db.createTable(spec.def);
        shell::mdbf_open();
        const QStringList columns = shell::session().slot(50).definition().fieldNames();
        shell::pv().chg1 = int(columns.indexOf("g25")) + 1;
        shell::pv().chg3 = int(columns.indexOf("g19")) + 1;

        auto &s = shell::session();
        append(s.slot(54), {{"msx", "001"}, {"gbiju1", 2.6}, {"sbiju", 2.58}, {"sbiju1", 2.58}, {"sbiju2", 2.6},
                            {"s1pro", 60}, {"s2pro", 40}, {"sfm", 2.9}, {"cbij", 3.15}, {"cbij2", 2.9},
                            {"adq", 0.8}, {"yj", 1}});
        for (double size : {19.0, 25.0, 40.0}) {
            const QVariantMap band{{"msx", "001"}, {"size", size}, {"ihgd", 0}, {"mhgd", 100}};
            auto with = [&](QVariantMap v) {
                v.insert(band);
                return v;
            };
            append(s.slot(55), with({{"pwc", 55}, {"pfm", 2.8}, {"psa", 45}, {"pwa", 175}, {"psl", 80},
                                     {"ssj", 0.2}, {"ss", 1.2}, {"mfm", 0.5}, {"air1", 0.75}, {"air", 3}}));
            append(s.slot(51), with({{"aa", 0.34}, {"bb", 0.61}, {"cc", 32}, {"gun", 1}}));
            append(s.slot(52), with({{"aa", -7.4}, {"bb", 16.2}}));
            append(s.slot(53), with({{"hjgs", 1.15}, {"hvgs", 3.5}}));
            append(s.slot(56), with({{"flyc2", 20}}));
            append(s.slot(57), with({{"aa", 70}, {"cc", 30}}));
            append(s.slot(58), with({{"aa", 0.5}, {"bb", 4.5}}));
            append(s.slot(59), with({}));
            append(s.slot(60), with({}));
        }
        for (int slot = 51; slot <= 60; ++slot)
            s.slot(slot).commit();
        store::Cursor &mixes = s.slot(50);
        mixes.setBuffering(store::Buffering::Table);
        const char *sizes[] = {"19", "25", "40"};
        for (int code = 1; code <= kMixes; ++code)
            append(mixes, {{"msx", "001"}, {"code", code}, {"gmax", sizes[code % 3]},
                           {"hcgd", 18 + code % 30}, {"slmp", 80 + 10 * (code % 12)}});
        mixes.commit();
        mixes.setBuffering(store::Buffering::Row);
    }
    ~Series() { shell::closeSession(); }
};

void BM_SeriesRecompute(benchmark::State &state)
{
    Series series;
    for (auto _ : state) {
        mix::db_mix("001");
        const mix::RunResult r = mix::gaesan(nullptr, {}, "001", 1);
        if (r.outcome != mix::RunOutcome::Clean || r.commit != mix::CommitOutcome::Done)
            state.SkipWithError("the run did not come out clean");
    }
}
BENCHMARK(BM_SeriesRecompute)->Unit(benchmark::kMillisecond);

}  // namespace
