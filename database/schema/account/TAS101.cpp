/*
 * Holds the relations under each TAS100 registration, naming tables, views and columns as text, so
 * a renamed column must be changed in these rows too.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAS101()
{
    return R"(
table TAS101  bill relations of a registration
  ID                  identity
  RegMessageNo        text(20)
  BlKindNo            text(30)
  TableName           text(50)
  ViewName            text(50)
  ListField           memo
  BlKindFieldName     text(50)
  BlNoFieldName       text(50)
  SQLSentence         memo
  index RegMessageNo
)";
}

} // namespace orvia::schema::account
