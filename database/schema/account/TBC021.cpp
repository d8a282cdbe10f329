#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC021()
{
    return R"(
table TBC021  rebate rows of the purchase receipts
  owner 2201
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BrdClsNo            text(20)
  TxSum               money
  Taxrate             decimal(18,4) default 0
  UnTxSum             money
  Tax                 money
  AddupUntreadSum     money
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  index BlKindNo, BlNo

view VBC021  the rebate rows of the receipts and returns with their bill's company and supplier
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  ComNo               text(20)
  CAUnitNo            text(20)
  OperationDt         datetime
  BrdClsNo            text(20)
  BrdClsName          text(200)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupUntreadSum     money
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, M.ComNo, M.CAUnitNo, M.OperationDt, R.BrdClsNo, C.BrdClsName, R.TxSum, R.Taxrate,
           R.UnTxSum, R.Tax, R.AddupUntreadSum
    FROM TBC021 R INNER JOIN TBC001 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo

view VBC001_07  the rebate rows of the receipts and purchase returns with their bills, as the purchase rebate statistics count them: what a receipt took of the supplier's rebates, a return giving it back negative
  ID                  int           "序号"
  BlKindNo            text(30)      "单据种类"
  BlKindName          text(50)      "单据种类"
  BlNo                text(30)      "单据号码"
  RowNo               int           "行号"
  OperationDt         datetime      "业务日期"
  SquareStartDt       datetime      "结算起始日期"
  ComNo               text(20)      "公司"
  ComNm               text(50)      "公司"
  DeptNo              text(20)      "部门"
  DeptNm              text(100)     "部门"
  EmpNo               text(20)      "业务员"
  EmpNm               text(50)      "业务员"
  SquareManTypeNo     text(10)      "结算人类型"
  CAUnitNo            text(20)      "供应商"
  CAUnitNm            text(500)     "供应商"
  RecManNo            text(20)      "制单人"
  RecManName          text(50)      "制单人"
  ContractNo          text(50)      "合同号"
  Batch               text(50)      "项目"
  OperationTypeNo     text(20)      "业务类型"
  OperationTypeName   text(50)      "业务类型"
  BlProcStateNo       text(10)      "单据状态"
  BrdClsNo            text(20)      "品牌类别"
  BrdClsName          text(100)     "品牌类别"
  TaxRate             float         "税率"
  TxSum               float         "含税金额"
  UnTxSum             float         "未税金额"
  Tax                 float         "税额"
  Memo                text(500)     "备注"
  as
    SELECT R.ID, M.BlKindNo, K.BlKindName, M.BlNo, R.RowNo, M.OperationDt, M.SquareStartDt, M.ComNo, M.ComNm, M.DeptNo, M.DeptNm,
           M.EmpNo, M.EmpNm, M.SquareManTypeNo, M.CAUnitNo, M.CAUnitNm, M.RecManNo, M.RecManName, M.ContractNo, M.Batch,
           M.OperationTypeNo, M.OperationTypeName, M.BlProcStateNo, R.BrdClsNo, C.BrdClsName, CAST(R.Taxrate AS FLOAT) AS TaxRate,
           CAST(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -(R.TxSum) ELSE R.TxSum END AS FLOAT) AS TxSum, CAST(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -(R.UnTxSum) ELSE R.UnTxSum END AS FLOAT) AS UnTxSum, CAST(CASE WHEN M.BlKindNo = 'TBC001_2' THEN -(R.Tax) ELSE R.Tax END AS FLOAT) AS Tax, M.Memo
    FROM TBC021 R
    INNER JOIN VBC001 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = M.BlKindNo
)";
}

} // namespace orvia::schema::account
