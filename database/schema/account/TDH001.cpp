#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The information fields an account set adds to its external units and the
// persons of external units, and their values: one row per owner and field.
const char* TDH001()
{
    return R"(
table TDH001  information fields of the external units
  ID                  identity
  MessageFieldNo      text(20) key
  MessageFieldName    text(20)
  MessageFieldType    text(20)
  FieldType           text(100)
  ListNo              int
  unique MessageFieldName

view VDH001  the information fields with the name of their kind
  ID                  int
  MessageFieldNo      text(20)
  MessageFieldName    text(20)
  MessageFieldType    text(20)
  MessageFieldTypeNm  text(50)  "信息类型"
  FieldType           text(100)
  ListNo              int
  as
    SELECT F.ID, F.MessageFieldNo, F.MessageFieldName, F.MessageFieldType, K.MessageTypeName AS MessageFieldTypeNm, F.FieldType, F.ListNo
    FROM TDH001 F LEFT OUTER JOIN TAF206 K ON K.MessageTypeNo = F.MessageFieldType
)";
}

} // namespace orvia::schema::account
