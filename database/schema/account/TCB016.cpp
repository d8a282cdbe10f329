#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The fund receipt and payment types (收付类型) a receipt or payment names.
const char* TCB016()
{
    return R"(
table TCB016  fund receipt and payment types
  TypeNo              text(20) key
  TypeCode            text(30)
  TypeName            text(50)
  StopUseState        bit default 1

view VCB016_Import  the fund receipt and payment types to take over
  TypeNo              text(20)
  TypeName            text(50)
  TypeCode            text(30)
  ParentNo            text(20)
  ParentName          text(50)
  NoPath              text(500)
  NamePath            text(500)
  as
    SELECT T.TypeNo, T.TypeName, T.TypeCode, CAST(NULL AS VARCHAR(20)) AS ParentNo, CAST(NULL AS VARCHAR(50)) AS ParentName,
           '/' + T.TypeNo + '/' AS NoPath, '/' + T.TypeName + '/' AS NamePath
    FROM TCB016 T
)";
}

} // namespace orvia::schema::account
