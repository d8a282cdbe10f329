#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Progress stages of an owner record (a project, a contract): named, dated
// periods of the work with their weights, in the owner's order. The key is
// the table's identity for every writer of the table.
const char* TAF315()
{
    return R"(
table TAF315  progress stages of projects and contracts
  owner 3426, 3408, 3409, 3410
  ID                  identity
  DataType            int  "数据类型"
  ObjectKindNo        text(30)  "对象种类"
  RegNo               text(50)
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  RateName            text(50)  "进度名称"
  Scale               float  "比重"
  CompleteRate        float default 0  "完成比例"
  StartDt             datetime
  EndDt               datetime
  ListSn              int
  RowNo               int
  RateSum             money  "金额"
  RegManNo            text(20)  "登记人"
  RegTime             datetime  "登记日期"
  AffirmManNo         text(20)  "确认人"
  AffirmTime          datetime  "确认日期"
  PayCondRowMark      int  "收付款条件行号"
  unique DataType, ObjectKindNo, RegNo, RateName
  index ObjectKindNo, RegNo

view VAF315  progress stages of the contracts with who registered and confirmed them
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int  "序号"
  RowMark             int
  RateName            text(50)  "进度名称"
  RateType            text(8)  "进度类型"
  Scale               float  "比重"
  RateSum             money  "金额"
  CompleteRate        float  "完成比例"
  StartDt             datetime  "开始日期"
  EndDt               datetime  "结束日期"
  RegManNo            text(20)
  RegManNm            text(50)  "登记人"
  RegTime             datetime  "登记日期"
  AffirmManNo         text(20)
  AffirmManNm         text(50)  "确认人"
  AffirmTime          datetime  "确认日期"
  AffirmState         text(6)  "确认状态"
  PayCondRowMark      int
  as
    SELECT P.ID, P.BlKindNo, P.BlNo, P.RowNo, P.RowMark, P.RateName,
           CASE WHEN P.PayCondRowMark IS NULL THEN '自由进度' ELSE '条件进度' END AS RateType, P.Scale, P.RateSum, P.CompleteRate,
           P.StartDt, P.EndDt, P.RegManNo, R.EmpNm AS RegManNm, P.RegTime, P.AffirmManNo, A.EmpNm AS AffirmManNm, P.AffirmTime,
           CASE WHEN P.AffirmManNo IS NULL THEN '未确认' ELSE '已确认' END AS AffirmState, P.PayCondRowMark
    FROM TAF315 P
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = P.RegManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = P.AffirmManNo
    WHERE P.BlNo IS NOT NULL
)";
}

} // namespace orvia::schema::account
