#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Progress stages of an owner record (a project, a contract): named, dated
// periods of the work with their weights, in the owner's order. The key is
// the table's identity for every writer of the table.
const char* TAF315()
{
    return R"(
table TAF315  progress stages of projects and contracts
  owner 3426, 3408, 3409, 3410
  ID                  identity
  DataType            int  "数据类型"
  ObjectKindNo        text(30)  "对象种类"
  RegNo               text(50)
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  RateName            text(50)  "进度名称"
  Scale               float  "比重"
  CompleteRate        float default 0  "完成比例"
  StartDt             datetime
  EndDt               datetime
  ListSn              int
  unique DataType, ObjectKindNo, RegNo, RateName
  index ObjectKindNo, RegNo
)";
}

} // namespace orvia::schema::account
