/*
 * Returns the declaration of the operation types, and of a view that takes the name of the bill
 * kind from TAS030.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF080()
{
    // OperationTypeNo is unique beside the identity, while BlKindNo may repeat, so one bill kind
    // can have several types. A type whose kind is not found stays in the view without a kind
    // name.
    return R"(
table TAF080  operation types of the bill kinds
  ID                  identity
  OperationTypeNo     text(20)  "业务类型编号"
  OperationTypeName   text(50)  "名称"
  OperationTypeCode   text(20)  "助记码"
  BlKindNo            text(20)
  StopUseState        bit default 1
  unique OperationTypeNo
  index BlKindNo

view VAF080  operation types with the names of their bill kinds
  ID                  int
  OperationTypeNo     text(20)
  OperationTypeName   text(50)
  OperationTypeCode   text(20)
  BlKindNo            text(20)
  BlKindName          text(50)
  StopUseState        bit
  as
    SELECT TAF080.ID, TAF080.OperationTypeNo, TAF080.OperationTypeName, TAF080.OperationTypeCode, TAF080.BlKindNo,
           TAS030.BlKindName, TAF080.StopUseState
    FROM TAF080
    LEFT OUTER JOIN TAS030 ON TAS030.BlKindNo = TAF080.BlKindNo
)";
}

} // namespace orvia::schema::account
