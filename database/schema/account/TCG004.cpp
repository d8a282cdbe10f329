/*
 * Returns the schema text of the metering bill heads and of a view that puts names beside their
 * codes. BlNo alone is the key, and the lines in TCG005 find their head by it without the kind.
 * StartMark decides how a bill is used later: VCG005_2 offers only lines of bills with 0 for
 * invoicing.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The metering bills: readings of meters on a business day, or the opening
// readings of meters (StartMark 1) or of customers (2).
const char* TCG004()
{
    // StartMark defaults to 0 because a null would fail the StartMark = 0 test in VCG005_2. The
    // view names 1 and 2 and gives an empty text for other values. BlActStateName is '活动' only for
    // 'Active'; a null or other state reads '暂停'. The outer joins keep bills whose codes have no
    // match.
    return R"(
table TCG004  metering registration bills
  owner 20214
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(20) key  "单据号码"
  ComNo               text(20)  "公司"
  OperationDt         datetime  "业务日期"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  BlProcStateNo       text(20)  "单据状态"
  BlActStateNo        text(20)
  StartMark           int default 0  "期初标志"
  Memo                text(10)  "备注"
  index OperationDt

view VCG004  the metering bills with the names of their kind, company, maker, states and opening mark
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)  "单据号码"
  ComNo               text(20)  "公司"
  OperationDt         datetime  "业务日期"
  RecManNo            text(20)  "制单人"
  RecDt               datetime  "制单日期"
  BlProcStateNo       text(20)  "单据状态"
  BlActStateNo        text(20)
  StartMark           int       "期初标志"
  Memo                text(10)  "备注"
  BlKindName          text(50)  "单据类型"
  ComNm               text(500) "公司"
  RecManNm            text(50)  "制单人"
  BlProcStateName     text(50)  "单据状态"
  BlActStateName      text(50)  "活动状态"
  StartMarkNm         text(8)   "期初标志"
  as
    SELECT B.ID, B.BlKindNo, B.BlNo, B.ComNo, B.OperationDt, B.RecManNo, B.RecDt, B.BlProcStateNo, B.BlActStateNo, B.StartMark, B.Memo,
           K.BlKindName, C.ComNm, E.EmpNm AS RecManNm, P.BlProcStateName,
           CASE WHEN B.BlActStateNo = 'Active' THEN '活动' ELSE '暂停' END AS BlActStateName,
           CASE B.StartMark WHEN 1 THEN '设备期初' WHEN 2 THEN '客户期初' ELSE '' END AS StartMarkNm
    FROM TCG004 B
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = B.BlKindNo
    LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAS032 P ON P.BlProcStateNo = B.BlProcStateNo
)";
}

} // namespace orvia::schema::account
