// The daily dynamic-load rates of a year's batch rows of one line (about 250,000 rows: a set
// and a weighed row per batch); the screen asks for well under 0.2 s.
#include "weighing/dong_load_calc.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<vmz::weighing::BatchRow> yearOfBatches()
{
    std::vector<vmz::weighing::BatchRow> rows;
    rows.reserve(250000);
    const QDate start(2026, 1, 1);
    for (int day = 0; day < 365; ++day) {
        for (int batch = 0; batch < 342; ++batch) {
            const QString truck = QString::number(batch % 40);
            const QString mix = QString::number(batch % 12);
            rows.push_back({start.addDays(day), 2, truck, mix, 160, 20, 300, 40, 20});
            rows.push_back({start.addDays(day), 1, truck, mix, 158.5 + batch % 5, 20, 297 + batch % 7, 40, 20});
        }
    }
    return rows;
}

void BM_DongCalOfAYear(benchmark::State &state)
{
    const auto rows = yearOfBatches();
    for (auto _ : state)
        benchmark::DoNotOptimize(vmz::weighing::dong1_cal(rows));
    state.SetItemsProcessed(state.iterations() * int64_t(rows.size()));
}
BENCHMARK(BM_DongCalOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
