// The fine sieve analysis form on NEWGR5 tables of 100 and 1,000,000 documents: opening the
// form on its last document, moving through its grid (each move recomputes the document
// and shows it), and saving an edit (typed masses, the recompute and the commit). The goal
// is the same figures at both sizes.
#include "newgr5_fixture.h"
#include "qt_bench_main.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace vmz;
using namespace vmz::aggregate::test;

namespace {

// One program folder at a time (the form runs on the run's session); made again when a
// benchmark asks for another size.
struct Folder {
    QTemporaryDir dir;
    std::unique_ptr<Newgr5Folder> fx;
    qint64 documents = 0;
    double firstOpenMs = 0;
};

std::unique_ptr<Folder> g_folder;

Folder &folder(qint64 documents)
{
    if (g_folder && g_folder->documents == documents)
        return *g_folder;
    if (g_folder)
        g_folder->fx.reset();
    g_folder.reset();
    auto f = std::make_unique<Folder>();
    f->documents = documents;
    f->fx = std::make_unique<Newgr5Folder>(f->dir.path());
    f->fx->addSpec(QStringLiteral("0001"), QStringLiteral("잔골재"), kSandBand);
    store::Backend &b = f->fx->kdbf().backend();
    b.beginWrite();
    auto ins = b.prepare(QStringLiteral("INSERT INTO NEWGR5(docuno, j_code, agg, nap, man, jr1, jr2, jr3, jr4, jr5, jr6, "
                                        "jr7, jr8) VALUES(?, '0001', '잔골재', '한빛건설', '김시험', 0, 20, 130, 230, "
                                        "240, 230, 110, 40)"));
    const QDate first(2000, 1, 1);
    for (qint64 i = 0; i < documents; ++i) {
        ins->bind(1, first.addDays(int(i / 90)).toString(QStringLiteral("yyyyMMdd"))
                         + QStringLiteral("%1").arg(i % 90 + 1, 2, 10, QLatin1Char('0')));
        ins->run();
        ins->reset();
    }
    ins.reset();
    b.commit();
    // The first open makes the document order's index, which the table does not declare.
    const auto t0 = std::chrono::steady_clock::now();
    f->fx->openForm();
    f->firstOpenMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    f->fx->form.reset();
    g_folder = std::move(f);
    return *g_folder;
}

void BM_Newgr5Open(benchmark::State &state)
{
    Folder &f = folder(state.range(0));
    for (auto _ : state) {
        f.fx->openForm();
        QApplication::processEvents();
        state.PauseTiming();
        f.fx->form.reset();
        state.ResumeTiming();
    }
    state.counters["first_open_ms"] = f.firstOpenMs;
}

void BM_Newgr5MoveThroughGrid(benchmark::State &state)
{
    Folder &f = folder(state.range(0));
    aggregate::Newgr5Form &form = f.fx->openForm();
    auto *grid = form.findChild<QTableView *>(QStringLiteral("NEWGR5"));
    if (!grid) {
        state.SkipWithError("no grid");
        return;
    }
    const int last = grid->model()->rowCount() - 1;
    int row = last;
    for (auto _ : state) {
        row = row > last - 40 ? row - 1 : last;  // up the grid from the last document
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QApplication::processEvents();
    }
    f.fx->form.reset();
}

void BM_Newgr5SaveAnEdit(benchmark::State &state)
{
    Folder &f = folder(state.range(0));
    aggregate::Newgr5Form &form = f.fx->openForm();
    int mass = 20;
    for (auto _ : state) {
        mass = mass >= 40 ? 20 : mass + 1;
        f.fx->type(QStringLiteral("남은량2"), QString::number(mass));
        form.화면계산표시();
        if (form.table().hasPending())
            state.SkipWithError("the edit was not saved");
    }
    f.fx->form.reset();
}

// Each size in turn, so that its folder is made once.
BENCHMARK(BM_Newgr5Open)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Newgr5MoveThroughGrid)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Newgr5SaveAnEdit)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Newgr5Open)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Newgr5MoveThroughGrid)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Newgr5SaveAnEdit)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithApplication(argc, argv, [] { g_folder.reset(); });
}
