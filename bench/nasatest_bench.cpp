// The W/C estimation form on a table of 10,000 documents of one worked series: a typed batch
// volume, the recompute that follows (series load, five engine runs, the report texts, the
// chart) and its save. Goal: under 50 ms.
#include "mix/MixDesignForm.h"
#include "mix/NasatestForm.h"
#include "nasatest_folder.h"
#include "program_folder.h"
#include "qt_bench_main.h"


#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vmz;

namespace {

struct Folder {
    QTemporaryDir dir;
    std::unique_ptr<test::ProgramFolder> program;
    std::unique_ptr<mix::NasatestForm> form;
};
std::unique_ptr<Folder> g_folder;

Folder &folder()
{
    if (g_folder)
        return *g_folder;
    g_folder = std::make_unique<Folder>();
    Folder &f = *g_folder;
    f.program = std::make_unique<test::ProgramFolder>(f.dir.path());
    test::nasatestSeries(f.dir.path());
    test::nasatestDocuments(f.program->kdbf(), 10000);
    mix::installMixForms();
    f.form = std::make_unique<mix::NasatestForm>(shell::session());
    f.form->open();
    return f;
}

void BM_NasatestRecomputeAndSave(benchmark::State &state)
{
    Folder &f = folder();
    int volume = 20;
    for (auto _ : state) {
        f.form->table().setValue(u"mi1", volume);
        volume = volume == 20 ? 21 : 20;
        f.form->화면계산표시();
    }
}
BENCHMARK(BM_NasatestRecomputeAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithApplication(argc, argv, [] { g_folder.reset(); });
}
