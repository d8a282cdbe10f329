#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The departments of a responsibility centre from a month (its first day) to
// a month, the end open when empty. A department may join the same centre
// again in a later period: the index is not unique.
const char* TCB027()
{
    return R"(
table TCB027  the departments of the responsibility centres by period
  owner 3002
  ID                  identity
  DutyCenterNo        text(20)       "责任中心"
  DeptNo              text(20)       "部门"
  StartYearMonth      datetime       "开始年月"
  EndYearMonth        datetime       "结束年月"
  index DutyCenterNo, DeptNo

view VCB027  the departments of the responsibility centres with their names
  ID                  int
  DutyCenterNo        text(20)
  DeptNo              text(20)
  DeptNm              text(100)      "关联部门"
  StartYearMonth      datetime       "开始年月"
  EndYearMonth        datetime       "结束年月"
  as
    SELECT L.ID, L.DutyCenterNo, L.DeptNo, D.DeptNm, L.StartYearMonth, L.EndYearMonth FROM TCB027 L
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.DeptNo
)";
}

} // namespace orvia::schema::account
