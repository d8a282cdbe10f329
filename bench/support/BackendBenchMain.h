#pragma once
// The main of a benchmark program that runs on SQLite and, when ORVIA_PG_HOST
// (and ORVIA_PG_PORT, ORVIA_PG_USER) name a server as scripts/pg-cluster
// exports them, on PostgreSQL too: `registerBackend` registers the cases of one.

#include "platform/db/drivers/Driver.h"

#include <benchmark/benchmark.h>

#include <QUuid>
#include <QtGlobal>

namespace orvia::bench {

// A new database on the PostgreSQL server the environment names, called the prefix and a random
// part (its name in `name`); the settings open it.
inline db::ConnectionSettings newPgBenchDatabase(const QString& prefix, QString& name)
{
    db::ConnectionSettings settings;
    settings.backend = db::Backend::PostgreSQL;
    settings.host = qEnvironmentVariable("ORVIA_PG_HOST");
    settings.port = qEnvironmentVariableIntValue("ORVIA_PG_PORT");
    settings.user = qEnvironmentVariable("ORVIA_PG_USER", QStringLiteral("orvia"));
    settings.database = QStringLiteral("postgres");
    name = prefix + QUuid::createUuid().toString(QUuid::Id128).left(16);
    db::Connection::open(settings)->executeScript(QStringLiteral("CREATE DATABASE ") + name);
    settings.database = name;
    return settings;
}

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
