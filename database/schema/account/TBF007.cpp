#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The standard clauses of a contract class, in their order within the class.
const char* TBF007()
{
    return R"(
table TBF007  standard clauses of contract classes
  ID                  identity
  ContractItemNo      text(20) key
  ContractItemName    text(50)  "合同条款名称"
  ContractClsNo       text(20)
  StopUseState        bit default 1
  ListSn              int
  StandardProj        text(500)  "标准项"
  MainTableList       bit default 0  "主表列出"
  unique ContractClsNo, ContractItemName
)";
}

} // namespace orvia::schema::account
