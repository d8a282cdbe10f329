/*
 * Declares a plain code table in which each settlement-party type number occurs once.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS021()
{
    return R"(
table TAS021  settlement-party types
  SQUAREMANTYPENO     text(20) key
  SQUAREMANTYPENAME   text(50)
)";
}

} // namespace orvia::schema::account
