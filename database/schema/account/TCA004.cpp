#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// An expense claim: one row each, keyed by its number (ChargeExpenseNo, which
// BlNo repeats for the readers that know bills by BlNo). It names who spent
// the money (the settlement party), the expense subject, the budget or
// application it is charged to, and where it stands in its process.
const char* TCA004()
{
    return R"(
table TCA004  expense claims
  ID                  identity
  ChargeExpenseNo     text(30)  "报销单号"
  BlNo                text(30)
  ComNo               text(20)
  DeptNo              text(20)
  EmpNo               text(20)
  BudgetBlNo          text(30)  "源单号"
  ShiftToBlKindNo     text(30)  "源单类型"
  BudgetSubjectNo     text(20)  "费用科目"
  CalcSubjectNo       text(20)  "核算科目"
  RecDt               datetime
  pDt                 datetime  "发生日期"
  RenderAccountDt     datetime  "报账日期"
  ChangeDt            datetime
  Memo                text(500)
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  ExpenseSum          money  "报销金额"
  BillSum             money  "票据金额"
  StockTax            money  "进项税额"
  UnTxSum             money
  BlProcStateNo       text(20)
  BlActStateNo        text(20)
  RecManNo            text(20)
  PayoutType          bit  "支出类型"
  ContractNo          text(50)
  ProjNo              text(20)
  CustNo              text(20)
  ExpenseContlNo      int default 0  "预算控制"
  TravelNo            text(30)  "差旅行程"
  OverStandardExamineMark int default 0  "超标标记"
  BudgetTransactExamineMan text(20)  "预算处理人"
  BudgetTransactExamineTime datetime  "预算处理时间"
  OverStandardExamineMan text(20)  "超标审批人"
  OverStandardExamineTime datetime  "超标审批时间"
  unique ChargeExpenseNo
  index BudgetBlNo
  index BlNo
)";
}

} // namespace orvia::schema::account
