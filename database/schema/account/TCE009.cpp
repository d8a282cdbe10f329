#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The apportionment rows of the income registration bills.
const char* TCE009()
{
    return R"(
table TCE009  apportionment rows of the income registration bills
  detail of TCE001
  ID                  identity
  BlKindNo            text(30)  "单据类型"
  BlNo                text(30)  "单据编号"
  RowNo               int  "行号"
  RowMark             int
  DeptNo              text(20)  "分摊部门"
  EmpNo               text(20)  "分摊员工"
  ApportSum           money  "分摊金额"
  index BlNo
)";
}

} // namespace orvia::schema::account
