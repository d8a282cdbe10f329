#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// A product's bill of materials: one head per product, its components in TEA012.
const char* TEA011()
{
    return R"(
table TEA011  bills of materials: the finished product of each
  BOMNo               text(20) key                  "BOM编号"
  PrdWithinNo         text(20)                      "商品"
  BOMLayerNum         int default 0                 "BOM层数"
  RecManNo            text(20)                      "创建人"
  RecDt               datetime                      "创建时间"
  AuditManNo          text(20)                      "审核人"
  AuditDt             datetime                      "审核时间"
  Memo                text(500)                     "备注"
  unique PrdWithinNo

view VEA011  the bills of materials with their products and makers
  BOMNo               text(20)
  PrdWithinNo         text(20)
  PrdNm               text(500)                     "商品名称"
  PrdCode             text(50)                      "商品编码"
  ReManNm             text(50)                      "创建人"
  RecManNo            text(20)
  RecDt               datetime
  AuditManNm          text(50)                      "审核人"
  AuditManNo          text(20)
  AuditDt             datetime
  Memo                text(500)
  BOMLayerNum         int
  ListSn              int
  FinishedProductMark bit                           "产成品"
  PartsMark           bit                           "部件"
  as
    SELECT B.BOMNo, B.PrdWithinNo, P.PrdNm, P.PrdCode, R.EmpNm AS ReManNm, B.RecManNo, B.RecDt, A.EmpNm AS AuditManNm,
           B.AuditManNo, B.AuditDt, B.Memo, B.BOMLayerNum, B.BOMLayerNum AS ListSn, P.FinishedProductMark, P.PartsMark
    FROM TEA011 B
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = B.PrdWithinNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RecManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = B.AuditManNo

view VAF068_4  the finished products with their production flags, bill of materials, routing and serial rule in use
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "产品编码"
  PrdNm               text(500)                     "产品名称"
  BOMNo               text(20)
  BOMLayerNum         int                           "BOM层次"
  TechnicsNo          text(20)
  TechnicsName        text(50)                      "工艺名称"
  SumStandardWorkTime decimal(18,4)                 "总工时"
  ListPrefix          text(20)
  PrdSnDigit          int
  NowMostSn           text(50)
  FinishedProductMark bit
  FinishedProductMarkNm text(4)                     "产成品"
  PartsMark           bit
  PartsMarkNm         text(4)                       "部件标识"
  HomemadeMark        bit
  HomemadeMarkNm      text(4)                       "自制标识"
  OutsourcingMark     bit
  OutsourcingMarkNm   text(4)                       "外购标识"
  ConsignMachiningMark bit
  ConsignMachiningMarkNm text(4)                    "委外标识"
  SingleBatchMark     bit
  SingleBatchMarkNm   text(4)                       "批量随工"
  PrdCompleteCheckMark bit
  PrdCompleteCheckMarkNm text(4)                    "完工检验"
  Memo                text(500)                     "备注"
  as
    SELECT P.PrdWithinNo, P.PrdCode, P.PrdNm, B.BOMNo, B.BOMLayerNum, T.TechnicsNo, T.TechnicsName,
           (SELECT SUM(S.StandardWorkTime) FROM TEA003 S WHERE S.TechnicsNo = T.TechnicsNo) AS SumStandardWorkTime,
           R.ListPrefix, R.PrdSnDigit, R.NowMostSn,
           P.FinishedProductMark, CASE WHEN P.FinishedProductMark = 1 THEN '是' ELSE '否' END AS FinishedProductMarkNm,
           P.PartsMark, CASE WHEN P.PartsMark = 1 THEN '是' ELSE '否' END AS PartsMarkNm,
           P.HomemadeMark, CASE WHEN P.HomemadeMark = 1 THEN '是' ELSE '否' END AS HomemadeMarkNm,
           P.OutsourcingMark, CASE WHEN P.OutsourcingMark = 1 THEN '是' ELSE '否' END AS OutsourcingMarkNm,
           P.ConsignMachiningMark, CASE WHEN P.ConsignMachiningMark = 1 THEN '是' ELSE '否' END AS ConsignMachiningMarkNm,
           P.SingleBatchMark, CASE WHEN P.SingleBatchMark = 1 THEN '是' ELSE '否' END AS SingleBatchMarkNm,
           P.PrdCompleteCheckMark, CASE WHEN P.PrdCompleteCheckMark = 1 THEN '是' ELSE '否' END AS PrdCompleteCheckMarkNm,
           B.Memo
    FROM TAF068 P
    LEFT OUTER JOIN TEA011 B ON B.PrdWithinNo = P.PrdWithinNo
    LEFT OUTER JOIN TEA002 T ON T.PrdWithinNo = P.PrdWithinNo
    LEFT OUTER JOIN TEA013 R ON R.PrdWithinNo = P.PrdWithinNo AND R.StopUseState = 1
    WHERE P.FinishedProductMark = 1
)";
}

} // namespace orvia::schema::account
