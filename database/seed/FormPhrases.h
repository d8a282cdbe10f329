#pragma once
// The phrases (TAS001) that the framework's forms and rules show by number.
// The account set may edit them; a phrase missing here would show its number.

#include "database/procedures/ProcedureSupport.h"

#include <QString>
#include <utility>
#include <vector>

namespace orvia::seed {

// (number, text) of every framework phrase.
const std::vector<std::pair<int, QString>>& formPhrases();
// Inserts those the account set lacks.
void seedFormPhrases(procedures::ProcSql& sql);

} // namespace orvia::seed
