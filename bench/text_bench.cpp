// The text helpers run for every stored number and every shown box; they must stay cheap.
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"

#include <benchmark/benchmark.h>

static void BM_RoundHalfAway(benchmark::State &state)
{
    double v = 2.675;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vmz::text::roundHalfAway(v, 2));
        v += 0.001;
    }
}
BENCHMARK(BM_RoundHalfAway);

static void BM_FixedNumber(benchmark::State &state)
{
    double v = 1234.567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vmz::text::fixedNumber(v, 8, 2));
        v += 0.01;
    }
}
BENCHMARK(BM_FixedNumber);

static void BM_Cp949LengthHangul(benchmark::State &state)
{
    const QString text = QStringLiteral("잔골재 체가름 시험 성적서");
    for (auto _ : state)
        benchmark::DoNotOptimize(vmz::text::cp949Length(text));
}
BENCHMARK(BM_Cp949LengthHangul);
