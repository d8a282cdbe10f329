#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF313()
{
    return R"(
table TAF313  importance marks of records
  shared every operator marks the records that matter to him
  DataType            int
  ObjectKindNo        text(30)
  RegNo               text(50)
  RelevancyManNo      text(20)
  PutInManNo          text(20)
  ImportDegreeNo      text(20)
  index DataType, ObjectKindNo, RelevancyManNo
)";
}

} // namespace orvia::schema::account
