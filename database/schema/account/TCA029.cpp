#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Employees' quotas on expense subjects under quota control: an amount a
// month, quarter or year (the subject's control period) from a start day on.
// A changed quota is a new row; the old one is stopped, so the history stays.
const char* TCA029()
{
    return R"(
table TCA029  employees' period quotas on expense subjects
  ID                  identity
  RationNo            text(20)  "定额编号"
  SubjectNo           text(20)  "定额科目"
  EmpNo               text(20)  "员工"
  StandardSum         money  "定额金额"
  StartDt             datetime  "开始日期"
  StopUseMark         bit default 1  "启用"
  RationLeveled       int default 0
  RationType          int default 0
  Memo                text(500)  "备注"
  unique RationNo
  index SubjectNo, EmpNo
)";
}

} // namespace orvia::schema::account
