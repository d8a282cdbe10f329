#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Named expressions of the statements' formulas: a basic one reads one get-data
// function over its subjects, an extended one combines other expressions.
const char* TAF223()
{
    return R"(
table TAF223  named expressions of the statement formulas
  ID                  identity
  ExpressionsNo       text(30) key
  ExpressionsName     text(50)
  ExpressionsType     int default 0
  GetDataProcNo       text(30)
  RelevancySubjectList text(500)
  PrimalExpressions   text(4000)
)";
}

} // namespace orvia::schema::account
