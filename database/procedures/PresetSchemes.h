#pragma once
// Prepared data schemes: scripts shipped with the program, each with its bill
// kind (module code), number and version. Table TAS111 lists the schemes an
// account set offers and marks the one applied last; the scripts themselves
// are never read from a table, so only what the program ships can run.

#include "database/procedures/ProcedureRegistry.h"

#include <QStringList>

namespace orvia::procedures {

struct PresetScheme {
    QString billKind;
    QString number;
    int version = 1;
    QString name;
    QString tables;         // the tables it fills, comma separated
    QStringList statements; // run in order, in one transaction
};

const std::vector<PresetScheme>& shippedPresetSchemes();
// The TAS111 rows of the shipped schemes (a new account set's).
void seedPresetSchemes(db::Connection& connection);

std::vector<ProcedureDefinition> presetSchemeProcedures();

} // namespace orvia::procedures
