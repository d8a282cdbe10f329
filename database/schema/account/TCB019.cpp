#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The receipts, payments and payment applications made for a row of a
// contract's plan (RowTableName 'TBF001') or for one of its payment stages
// ('TBF002'): the row mark alone does not tell the two apart.
const char* TCB019()
{
    return R"(
table TCB019  the receipts and payments settling a contract's plan row
  writer 2980 a cash receipt for a contract's plan row is linked to it
  writer 2981 a bank receipt for a contract's plan row is linked to it
  writer 3408 a deleted purchase contract takes the links of its plan rows and stages
  writer 3409 a deleted expense contract takes the links of its plan rows and stages
  writer 3410 a deleted sales contract takes the links of its plan rows and stages
  writer 3800 a payment application for a contract stage is linked to it
  writer 2983 a bank payment of an application for a contract stage counts on that stage
  writer 2984 a cash payment of an application for a contract stage counts on that stage
  ID                  identity
  PayBN               text(30)
  ContractNo          text(50)
  RowMark             int
  PayBlKind           text(30)
  PayApplyNo          text(30)
  RowTableName        text(30) default 'TBF001'  "所在表"
  index PayBN
  index ContractNo, RowMark
)";
}

} // namespace orvia::schema::account
