/*
 * Describes the rows into which an adjustment is divided, and a view that puts names to their
 * codes. Rows belong to the TCB005 header with the same AdjustBlNo and mean little without it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Returns constant text held for the life of the program; the caller does not own it.
const char* TCB006()
{
    // AdjustBlNo is indexed but not unique, as one adjustment has several parts: an entry of 1000
    // divided into 600 and 400 is two rows with the same number. The view joins VAF120 by type and
    // number of the part itself, so a part shows its own party, not the header's.
    return R"(
table TCB006  parts of current-account adjustments
  detail of TCB005
  ID                  identity
  BlKindNo            text(30)
  AdjustBlNo          text(30)  "调账单号"
  RowNo               int
  SquareManTypeNo     text(10)
  SquareManNo         text(20)
  OperationDeptNo     text(20)  "业务部门"
  OperationEmpNo      text(20)  "业务员工"
  SquareSum           decimal(19,4)  "金额"
  GathPayTypeNo       text(20)
  OtherGathPayClsNo   text(20)
  index AdjustBlNo
view VCB006  parts of current-account adjustments with the names of their parties and types
  ID                  int
  BlKindNo            text(30)
  AdjustBlNo          text(30)  "调账单号"
  RowNo               int
  SquareManTypeNo     text(10)
  SquareManTypeName   text(50)  "结算人类型"
  SquareManNo         text(20)
  SquareManName       text(500)
  GathPayTypeNo       text(20)
  GathPayTypeName     text(100)
  OtherGathPayClsNo   text(20)
  OperationDeptNo     text(20)  "业务部门"
  OperationDeptNm     text(100)  "业务部门"
  OperationEmpNo      text(20)  "业务员工"
  OperationEmpNm      text(50)  "业务员工"
  SquareSum           decimal(19,4)  "金额"
  as
    SELECT L.ID, L.BlKindNo, L.AdjustBlNo, L.RowNo, L.SquareManTypeNo, MT.SQUAREMANTYPENAME AS SquareManTypeName, L.SquareManNo,
           P.SquareManName, L.GathPayTypeNo, T.GathPayKindName AS GathPayTypeName, L.OtherGathPayClsNo, L.OperationDeptNo,
           D.DeptNm AS OperationDeptNm, L.OperationEmpNo, E.EmpNm AS OperationEmpNm, L.SquareSum
    FROM TCB006 L
    LEFT OUTER JOIN TAS021 MT ON MT.SQUAREMANTYPENO = L.SquareManTypeNo
    LEFT OUTER JOIN VAF120 P ON P.SquareManTypeNo = L.SquareManTypeNo AND P.SquareManNo = L.SquareManNo
    LEFT OUTER JOIN TAS025 T ON T.GathPayKindNo = L.GathPayTypeNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = L.OperationDeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = L.OperationEmpNo
)";
}

} // namespace orvia::schema::account
