/*
 * Describes the table of month closings and the view that shows them with names. One row carries
 * seven areas side by side, each with its own state bit, closing date and employee, so closing
 * another area of the same month has to update the row already there. The early closing mark of
 * the general ledger is a bit alone, without date or employee. The view joins the employee table
 * TAF074 seven times, once per area, because each area can have a different closer. A new area
 * therefore needs its three columns in the table, its columns in the view and a join of its own.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// One row per company and month (and one per month for the whole account
// set), whatever area closed it first: two closings of one month meet on the
// unique keys instead of writing two rows.
const char* TCC004()
{
    // The uniqueness is split by filter because ComNo may be null: the first key covers the
    // company rows, the second the rows for the whole account set. Company A can have one row for
    // 2024/3 beside the one row with a null ComNo for 2024/3, but a second of either is refused.
    // The state bits default to 0, so a row inserted for one area leaves the others open. In
    // VCC004 the null ComNo matches no company, so ComNm is null there; an area without a closer
    // likewise shows a null name. The outer joins keep such rows in the list.
    return R"(
table TCC004  closed months per company (ComNo null: the whole account set)
  ID                       identity
  ComNo                    text(30)
  YearFen                  int
  MonthFen                 int
  OperationCheckoutState   bit default 0
  ProduceCheckoutState     bit default 0
  ChargeCheckoutState      bit default 0
  MoneyCheckoutState       bit default 0
  BankrollCheckoutState    bit default 0
  TotalCheckoutState       bit default 0
  PayCheckoutState         bit default 0
  TotalBeforehandCheckoutMark bit default 0
  OperationCheckoutDt      datetime
  OperationCheckoutEmpNo   text(20)
  MoneyCheckoutDt          datetime
  MoneyCheckoutEmpNo       text(20)
  TotalCheckoutDt          datetime
  TotalCheckoutEmpNo       text(20)
  ChargeCheckoutDt         datetime
  ChargeCheckoutEmpNo      text(20)
  ProduceCheckoutDt        datetime
  ProduceCheckoutEmpNo     text(20)
  BankrollCheckoutDt       datetime
  BankrollCheckoutEmpNo    text(20)
  PayCheckoutDt            datetime
  PayCheckoutEmpNo         text(20)
  unique ComNo, YearFen, MonthFen where ComNo IS NOT NULL
  unique YearFen, MonthFen where ComNo IS NULL

view VCC004  closed months per company with the names of the company and of each area's closer
  ID                              int           "序号"
  ComNo                           text(30)      "公司"
  ComNm                           text(100)     "公司名称"
  YearFen                         int           "年度"
  MonthFen                        int           "月份"
  OperationCheckoutState          bit           "业务结账"
  OperationCheckoutDt             datetime      "业务结账日期"
  OperationCheckoutEmpNo          text(20)      "业务结账人"
  OperationCheckoutEmpName        text(50)      "业务结账人名称"
  TotalCheckoutState              bit           "总账结账"
  TotalCheckoutDt                 datetime      "总账结账日期"
  TotalCheckoutEmpNo              text(20)      "总账结账人"
  TotalCheckoutEmpName            text(50)      "总账结账人名称"
  MoneyCheckoutState              bit           "资金结账"
  MoneyCheckoutDt                 datetime      "资金结账日期"
  MoneyCheckoutEmpNo              text(20)      "资金结账人"
  MoneyCheckoutEmpName            text(50)      "资金结账人名称"
  ChargeCheckoutState             bit           "费用结账"
  ChargeCheckoutDt                datetime      "费用结账日期"
  ChargeCheckoutEmpNo             text(20)      "费用结账人"
  ChargeCheckoutEmpName           text(50)      "费用结账人名称"
  BankrollCheckoutState           bit           "资产结账"
  BankrollCheckoutDt              datetime      "资产结账日期"
  BankrollCheckoutEmpNo           text(20)      "资产结账人"
  BankrollCheckoutEmpName         text(50)      "资产结账人名称"
  PayCheckoutState                bit           "工资结账"
  PayCheckoutDt                   datetime      "工资结账日期"
  PayCheckoutEmpNo                text(20)      "工资结账人"
  PayCheckoutEmpName              text(50)      "工资结账人名称"
  ProduceCheckoutState            bit           "生产结账"
  ProduceCheckoutDt               datetime      "生产结账日期"
  ProduceCheckoutEmpNo            text(20)      "生产结账人"
  ProduceCheckoutEmpName          text(50)      "生产结账人名称"
  TotalBeforehandCheckoutMark     bit           "总账预结账"
  TotalBeforehandCheckoutMarkName text(20)      "预结账"
  as
    SELECT M.ID, M.ComNo, C.ComNm, M.YearFen, M.MonthFen, M.OperationCheckoutState, M.OperationCheckoutDt, M.OperationCheckoutEmpNo,
           E0.EmpNm AS OperationCheckoutEmpName, M.TotalCheckoutState, M.TotalCheckoutDt, M.TotalCheckoutEmpNo,
           E1.EmpNm AS TotalCheckoutEmpName, M.MoneyCheckoutState, M.MoneyCheckoutDt, M.MoneyCheckoutEmpNo,
           E2.EmpNm AS MoneyCheckoutEmpName, M.ChargeCheckoutState, M.ChargeCheckoutDt, M.ChargeCheckoutEmpNo,
           E3.EmpNm AS ChargeCheckoutEmpName, M.BankrollCheckoutState, M.BankrollCheckoutDt, M.BankrollCheckoutEmpNo,
           E4.EmpNm AS BankrollCheckoutEmpName, M.PayCheckoutState, M.PayCheckoutDt, M.PayCheckoutEmpNo, E5.EmpNm AS PayCheckoutEmpName,
           M.ProduceCheckoutState, M.ProduceCheckoutDt, M.ProduceCheckoutEmpNo, E6.EmpNm AS ProduceCheckoutEmpName,
           M.TotalBeforehandCheckoutMark,
           CASE WHEN M.TotalBeforehandCheckoutMark = 1 THEN '已预结账' ELSE '' END AS TotalBeforehandCheckoutMarkName
    FROM TCC004 M
    LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo
    LEFT OUTER JOIN TAF074 E0 ON E0.EmpNo = M.OperationCheckoutEmpNo
    LEFT OUTER JOIN TAF074 E1 ON E1.EmpNo = M.TotalCheckoutEmpNo
    LEFT OUTER JOIN TAF074 E2 ON E2.EmpNo = M.MoneyCheckoutEmpNo
    LEFT OUTER JOIN TAF074 E3 ON E3.EmpNo = M.ChargeCheckoutEmpNo
    LEFT OUTER JOIN TAF074 E4 ON E4.EmpNo = M.BankrollCheckoutEmpNo
    LEFT OUTER JOIN TAF074 E5 ON E5.EmpNo = M.PayCheckoutEmpNo
    LEFT OUTER JOIN TAF074 E6 ON E6.EmpNo = M.ProduceCheckoutEmpNo
)";
}

} // namespace orvia::schema::account
