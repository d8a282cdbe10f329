/*
 * Declares which formats a document kind uses. A row inserted without RelevancyType gets 1, and a
 * repeated pair is not forbidden.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAM012()
{
    return R"(
table TAM012  information formats of document kinds (RelevancyType 1)
  ID                  identity
  DocKindNo           text(30)
  DocFormatNo         text(30)
  RelevancyType       int default 1
)";
}

} // namespace orvia::schema::account
