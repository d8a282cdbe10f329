#pragma once
// The main of a benchmark program that runs on SQLite and, when ORVIA_PG_HOST
// (and ORVIA_PG_PORT, ORVIA_PG_USER) name a server as scripts/pg-cluster
// exports them, on PostgreSQL too: `registerBackend` registers the cases of one.

#include "platform/db/drivers/Driver.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace orvia::bench {

inline int runOnBackends(int argc, char** argv, void (*registerBackend)(db::Backend, const char*))
{
    registerBackend(db::Backend::SQLite, "SQLite");
    if (!qEnvironmentVariableIsEmpty("ORVIA_PG_HOST")) registerBackend(db::Backend::PostgreSQL, "PostgreSQL");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace orvia::bench
