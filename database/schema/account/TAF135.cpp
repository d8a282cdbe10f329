#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The types the subjects of the chart of accounts stand under.
const char* TAF135()
{
    return R"(
table TAF135  subject types
  ID                  text(20) key
  SubjectTypeCode     text(20)
  SubjectTypeName     text(50)
)";
}

} // namespace orvia::schema::account
