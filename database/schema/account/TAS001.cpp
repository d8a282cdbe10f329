/*
 * Declares numbered phrases. PhraseNo is a key but no identity, so the writer supplies it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS001()
{
    return R"(
table TAS001  phrases
  PhraseNo            int key
  PhraseName          memo
)";
}

} // namespace orvia::schema::account
