#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

const char* TBC022()
{
    static const std::string text = R"(
table TBC022  rebate rows of the sales bills
  detail of TBC003
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  BrdClsNo            text(20)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  SaleCost            money
  Memo                text(500)
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  AddupUntreadSum     money default 0
  index BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBlNo

view VBC022  rebate rows of the sales bills with their brand class
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  BrdClsNo            text(20)
  BrdClsName          text(200)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupUntreadSum     money
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, R.RowMark, R.RtnKindNo, R.BrdClsNo, C.BrdClsName, R.TxSum, R.Taxrate, R.UnTxSum,
           R.Tax, ISNULL(R.AddupUntreadSum, 0) AS AddupUntreadSum, R.ShiftToBlKindNo, R.ShiftToBlNo, R.ShiftToBlRowMark, R.Memo
    FROM TBC022 R
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo

view VBC022_01  rebate rows of the listed sales bill, as its list shows them
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BrdClsNo            text(20)
  BrdClsName          text(200)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupUntreadSum     money
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, R.RowMark, R.BrdClsNo, C.BrdClsName, R.TxSum, R.Taxrate, R.UnTxSum, R.Tax,
           ISNULL(R.AddupUntreadSum, 0) AS AddupUntreadSum, R.ShiftToBlKindNo, R.ShiftToBlNo, R.ShiftToBlRowMark
    FROM TBC022 R
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo

view VBC022_Balance  the rebate balance of each company, customer and brand class: rebates granted and given back by sales returns, less those deliveries spent
  ComNo               text(20)
  CAUnitNo            text(20)
  BrdClsNo            text(20)
  RtnSum              money
  as
    SELECT ComNo, CAUnitNo, BrdClsNo, SUM(RtnSum) AS RtnSum
    FROM (SELECT M.ComNo, M.CAUnitNo, R.BrdClsNo, R.RtnSum
          FROM TBB008 R INNER JOIN TBB007 M ON M.BlNo = R.BlNo
          UNION ALL
          SELECT M.ComNo, M.CAUnitNo, R.BrdClsNo,
                 CASE WHEN R.BlKindNo = 'TBC003_2' THEN R.TxSum ELSE 0 - R.TxSum END AS RtnSum
          FROM TBC022 R INNER JOIN TBC003 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo
          WHERE R.BlKindNo IN ('TBC003', 'TBC003_2')) B
    GROUP BY ComNo, CAUnitNo, BrdClsNo

view VBC022_CustBalance  the rebate balance of each company and customer over all brand classes
  ComNo               text(20)
  CAUnitNo            text(20)
  RtnSum              money
  as
    SELECT ComNo, CAUnitNo, SUM(RtnSum) AS RtnSum FROM VBC022_Balance GROUP BY ComNo, CAUnitNo

view VBC003_08  the rebate rows of the sales and sales returns with their bills, as the sales rebate statistics count them: what a sale took of the customer's rebates, a return giving it back negative
  ID                  int           "序号"
  BlKindNo            text(20)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  OperationDt         datetime      "业务日期"
  ComNo               text(20)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(20)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(20)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "结算人类型"
  CAUnitNo            text(20)      "客户"
  CAUnitNm            text(500)     "客户"
  RecManNo            text(20)      "制单人"
  RecManName          text(50)      "制单人"
  ContractNo          text(50)      "合同号"
  BlProcStateNo       text(10)      "单据状态"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  TaxRate             float         "税率"
  TxSum               float         "含税金额"
  UnTxSum             float         "未税金额"
  Tax                 float         "税额"
  Memo                text(500)     "备注"
  as
    SELECT R.ID, M.BlKindNo, M.BlKindName, M.BlNo, R.RowNo, M.OperationDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm, M.EmpNo, M.EmpNm,
           M.SquareManTypeNo, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName, M.ContractNo, M.BlProcStateNo, R.BrdClsNo,
           C.BrdClsName, CAST(R.Taxrate AS FLOAT) AS TaxRate, CAST(CASE WHEN M.BlKindNo = 'TBC003_2' THEN -(R.TxSum) ELSE R.TxSum END AS FLOAT) AS TxSum, CAST(CASE WHEN M.BlKindNo = 'TBC003_2' THEN -(R.UnTxSum) ELSE R.UnTxSum END AS FLOAT) AS UnTxSum, CAST(CASE WHEN M.BlKindNo = 'TBC003_2' THEN -(R.Tax) ELSE R.Tax END AS FLOAT) AS Tax, M.Memo
    FROM TBC022 R
    INNER JOIN VBC003 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo
)" + OtherProgramViews("TBC022");
    return text.c_str();
}

} // namespace orvia::schema::account
