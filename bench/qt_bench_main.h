#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

// main() of a benchmark that needs widgets: the application lives on main's stack
// (offscreen), and `cleanup` closes what the runs opened while it still exists, so that
// nothing of Qt's is destroyed after Qt's own globals at exit.
inline int runBenchmarksWithApplication(int argc, char **argv, const std::function<void()> &cleanup)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanup)
        cleanup();
    return 0;
}
