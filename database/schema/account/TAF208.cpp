#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF208()
{
    return R"(
table TAF208  remarks of bills
  shared the remarks of bills, written with the bill by whoever saves it
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  BlMemo              text(600)
  RecordManNo         text(20)
  RecordTime          datetime
  index BlKindNo, BlNo
)";
}

} // namespace orvia::schema::account
