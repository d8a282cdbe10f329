/*
 * Two macros that each expand to a whole main(), so a benchmark source uses one of them once, at
 * file scope and outside a namespace. The first suits cases registered with BENCHMARK, which are
 * in place before main() starts. The second hands over to runOnBackends, which calls the given
 * function for SQLite and perhaps PostgreSQL before the run; the argument must convert to a
 * pointer to a function taking a db::Backend and a const char*.
 */
#pragma once
// The main of a benchmark program that needs widgets: an offscreen
// application around Google Benchmark's run.
//
//     ORVIA_WIDGET_BENCH_MAIN()

#include <benchmark/benchmark.h>

#include "bench/support/BackendBenchMain.h"

#include <QApplication>

// The platform variable is set first because QApplication picks its platform plugin while it is
// constructed; set later, it would have no effect and a machine without a display could not run
// the program. The application is a local of main(), so it outlives the widgets the cases create.
#define ORVIA_WIDGET_BENCH_MAIN()                                                                                      \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        QApplication app(argc, argv);                                                                                  \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }

// The same for a benchmark that registers its cases per backend (see BackendBenchMain.h).
#define ORVIA_WIDGET_BACKEND_BENCH_MAIN(registerBackend)                                                               \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                                       \
        QApplication app(argc, argv);                                                                                  \
        return orvia::bench::runOnBackends(argc, argv, registerBackend);                                               \
    }
