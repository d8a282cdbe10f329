/*
 * Pairs a PrepareName with its IndividuationName; no index or uniqueness is declared on either.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS186()
{
    return R"(
table TAS186  individuation names of terms
  ID                  identity
  PrepareName         text(100)
  IndividuationName   text(100)
)";
}

} // namespace orvia::schema::account
