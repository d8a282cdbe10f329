#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF302()
{
    return R"(
table TAF302  phrase dictionary of the help texts
  owner 4510
  ID                  identity
  PhraseNo            text(20)
  PhraseName          text(100)
  PhraseText          memo
  SysName             text(50)
  unique PhraseNo
)";
}

} // namespace orvia::schema::account
