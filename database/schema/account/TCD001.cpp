/*
 * Holds the layout of the opening entry of assets as two text literals, one for the bill and one
 * for its rows, each with a table and a view that puts names to its codes. Rows belong to their
 * bill by BlNo, which is unique among the bills. Both views join their name tables from the left,
 * so a bill or row whose code has no match still shows, with a NULL name. The returned pointers
 * lead to string literals, which live as long as the program and are not to be freed.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The opening entry of the assets a company already owns. Every unit of a row
// gets its asset number in TCD005 from the row's code's series (TAC043); the
// rows carry their bill's kind so that the numbering finds them by kind and
// number like the other asset entry rows.
const char* TCD001()
{
    // VCD001 derives the approval state instead of storing it: MAK, STA and INS give 1 and 未审批,
    // while STO or another code outside the list would give 0 and 已审批. The list stands in two CASE
    // expressions, so a new state that comes before approval must go into both, or number and text
    // disagree. Only the exact code 'Active' reads as 激活. TAF074 is joined twice, as E for the
    // employee of the business and as R for the maker, since the two may differ.
    return R"(
table TCD001  asset opening entry bills
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  DeptNo              text(20)  "部门"
  OperationEmpNo      text(20)  "业务人"
  RegDt               datetime  "登记日期"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  BlProcStateNo       text(20)  "单据状态"
  BlActStateNo        text(20)  "激活状态"
  Memo                text(500) "备注"
  unique BlNo
  index ComNo, RegDt

view VCD001  opening entry bills with their names
  ID                  int
  BlKindNo            text(20)  "单据类型"
  BlKindName          text(50)  "单据类型"
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  ComNm               text(50)  "公司"
  DeptNo              text(20)  "部门"
  DeptNm              text(100) "部门"
  OperationEmpNo      text(20)  "业务人"
  OperationEmpNm      text(50)  "业务人"
  RegDt               datetime  "登记日期"
  RecManNo            text(20)  "制单人"
  RecManNm            text(50)  "制单人"
  RecDt               datetime  "制单日期"
  BlProcStateNo       text(20)  "单据状态"
  BlProcStateName     text(50)  "单据状态"
  BlActStateNo        text(20)  "激活状态"
  BlActStateName      text(10)  "激活状态"
  ExamineStateNo      int
  ExamineStateName    text(20)  "审批状态"
  Memo                text(500) "备注"
  as
    SELECT B.ID, B.BlKindNo, K.BlKindName, B.BlNo, B.ComNo, C.ComNm, B.DeptNo, D.DeptNm, B.OperationEmpNo,
           E.EmpNm AS OperationEmpNm, B.RegDt, B.RecManNo, R.EmpNm AS RecManNm, B.RecDt, B.BlProcStateNo,
           S.BlProcStateName, B.BlActStateNo, CASE WHEN B.BlActStateNo = 'Active' THEN '激活' ELSE '暂停' END AS BlActStateName,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN 1 ELSE 0 END AS ExamineStateNo,
           CASE WHEN B.BlProcStateNo IN ('MAK', 'STA', 'INS') THEN '未审批' ELSE '已审批' END AS ExamineStateName, B.Memo
    FROM TCD001 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF066 D ON D.DeptNo = B.DeptNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.OperationEmpNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAS032 S ON S.BlProcStateNo = B.BlProcStateNo

)";
}

// UsedYear is the life in years, RemainderRate the residual rate as a fraction,
// PrimalValue the value of one unit.
const char* TCD002()
{
    // Amounts here are for one unit, unlike TCD004, where they are row totals: three units at 1000
    // each are entered as PrimalValue 1000 here but 3000 there. VCD002 finds the asset name in
    // TAC041 and takes the type from that code, so an unknown code leaves the type NULL too.
    // Number series come from subqueries with MAX over the TAC043 rows with StopUseState 1; a
    // plain join would repeat an entry row for each series row of its code. A code without such a
    // series row gets NULL in the three columns.
    return R"(
table TCD002  asset opening entry rows
  ID                  identity
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int       "行标记"
  BankrollNo          text(20)  "资产"
  Num                 float     "数量"
  PrimalValue         money     "单价"
  KeptMonth           float     "已计提月份"
  StartAddupDepreci   money     "期初累计折旧"
  UsedMonth           datetime  "使用月份"
  UsedYear            float     "使用年限"
  RemainderRate       float     "残值率"
  DepreciMeansNo      text(20)  "折旧方法"
  Memo                text(500) "备注"
  detail of TCD001
  index BlNo

view VCD002  opening entry rows with their code, type and number series
  ID                  int
  BlKindNo            text(20)  "单据类型"
  BlNo                text(20)  "单据号码"
  RowNo               int       "行号"
  RowMark             int       "行标记"
  BankrollNo          text(20)  "资产"
  BankrollName        text(50)  "资产名称"
  Num                 float     "数量"
  PrimalValue         money     "单价"
  KeptMonth           float     "已计提月份"
  StartAddupDepreci   money     "期初累计折旧"
  UsedMonth           datetime  "使用月份"
  UsedYear            float     "使用年限"
  RemainderRate       float     "残值率"
  DepreciMeansNo      text(20)  "折旧方法"
  DepreciMeans        text(50)  "折旧方法"
  BankrollTypeNo      text(20)  "资产类型"
  BankrollTypeName    text(50)  "资产类型"
  BankrollNoPrefix    text(30)  "前缀"
  BankrollNoSnDigit   int       "序号位数"
  BankrollNoNowSn     int       "当前序号"
  Memo                text(500) "备注"
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, R.RowMark, R.BankrollNo, A.BankrollName, R.Num, R.PrimalValue, R.KeptMonth,
           R.StartAddupDepreci, R.UsedMonth, R.UsedYear, R.RemainderRate, R.DepreciMeansNo, M.DepreciMeans,
           A.BankrollTypeNo, T.BankrollTypeName,
           (SELECT MAX(N.BankrollNoPrefix) FROM TAC043 N WHERE N.BankrollNo = R.BankrollNo AND N.StopUseState = 1) AS BankrollNoPrefix,
           (SELECT MAX(N.BankrollNoSnDigit) FROM TAC043 N WHERE N.BankrollNo = R.BankrollNo AND N.StopUseState = 1) AS BankrollNoSnDigit,
           (SELECT MAX(N.BankrollNoNowSn) FROM TAC043 N WHERE N.BankrollNo = R.BankrollNo AND N.StopUseState = 1) AS BankrollNoNowSn,
           R.Memo
    FROM TCD002 R
    LEFT OUTER JOIN TAC041 A ON A.BankrollNo = R.BankrollNo
    LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo
    LEFT OUTER JOIN TAS043 M ON M.DepreciMeansNo = R.DepreciMeansNo
)";
}

} // namespace orvia::schema::account
