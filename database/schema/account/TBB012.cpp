/*
 * Describes the records kept under an opportunity, each function returning one table with the view
 * that adds names to it. The functions are independent of each other and can be called in any
 * order; what ties their tables together is SaleProjNo. The writer lines are part of the returned
 * text and show how the rows live: creating an opportunity fills products, progress and
 * description but no competitors, its delete clears all four tables, and the pages of 4002/271
 * edit all four. A further table keyed by SaleProjNo needs the same care on delete, or its rows
 * outlive the opportunity.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// What a customer needs in an opportunity, product class by class and cycle by
// cycle: each cycle is a new round of the same talks, numbered 1..n without a
// gap. The winning supplier of a row is set when the opportunity is closed.
const char* TBB012()
{
    // The index on SaleProjNo and CycNo is not unique, since a cycle holds several products; the
    // table therefore does not enforce the gap-free cycle numbers, and the writers have to keep
    // them. SUM is a stored column that the view passes on, so changing Num or Price alone leaves
    // it as it was. SplNo is looked up in both TAF022 and TAF071, and SplTypeNo decides which name
    // counts: with 'GS' the company's name is shown even if a unit has the same number, with
    // 'WLDW' the unit's, otherwise NULL. A product whose class is not found still appears, under a
    // fixed label.
    return R"(
table TBB012  product requirements of an opportunity, per cycle
  writer 4002/201 a new opportunity saves the products of its first cycle
  writer 4002/203 an opportunity's save keeps its products
  writer 4002/204 an opportunity's delete takes its products
  writer 4002/271 the opportunity's pages enter, change and delete products by cycle
  ID                  identity
  SaleProjNo          text(20)
  ListSn              int
  RowMark             int
  CycNo               int  "周期"
  EquipmentNo         text(20)  "产品类别"
  PrdBrdNo            text(20)  "品牌"
  CfgDescr            text(500) "产品说明"
  MeasUnitNo          text(20)  "单位"
  Num                 float
  Price               money
  SUM                 money  "金额"
  Memo                text(500)
  RegTime             datetime
  RegManNo            text(20)  "登记人"
  PrdType             text(20)
  PrdCatenaNo         text(20)
  BrdClsNo            text(20)
  AuditState          bit default 0  "审定"
  AuditManNo          text(20)  "审定人"
  AuditDt             datetime  "审定日期"
  SplTypeNo           text(20)  "供应商类型"
  SplNo               text(20)  "供应商"
  index SaleProjNo, CycNo

view VBB012  the product requirements with the names of their class, brand, unit, people and supplier
  ID                  int
  SaleProjNo          text(20)
  ListSn              int
  RowMark             int
  CycNo               int  "周期"
  EquipmentNo         text(20)  "产品类别"
  PrdBrdNo            text(20)  "品牌"
  CfgDescr            text(500) "产品说明"
  MeasUnitNo          text(20)  "单位"
  Num                 float  "数量"
  Price               money  "单价"
  SUM                 money  "金额"
  Memo                text(500)  "备注"
  RegTime             datetime
  RegManNo            text(20)  "登记人"
  PrdType             text(20)
  PrdCatenaNo         text(20)
  BrdClsNo            text(20)
  AuditState          bit  "审定"
  AuditManNo          text(20)  "审定人"
  AuditDt             datetime  "审定日期"
  SplTypeNo           text(20)  "供应商类型"
  SplNo               text(20)  "供应商"
  EquipmentNm         text(100) "产品类别"
  PrdBrdNm            text(100) "品牌"
  MeasUnitName        text(50)  "单位"
  RegManName          text(50)  "登记人"
  PrdCatenaName       text(50)  "系列"
  BrdClsName          text(50)  "品牌分类"
  AuditManNm          text(50)  "审定人"
  AuditStateName      text(6)   "审定状态"
  SplTypeNm           text(8)   "供应商类型"
  SplNm               text(500) "供应商"
  as
    SELECT B.ID, B.SaleProjNo, B.ListSn, B.RowMark, B.CycNo, B.EquipmentNo, B.PrdBrdNo, B.CfgDescr, B.MeasUnitNo, B.Num, B.Price,
           B.SUM, B.Memo, B.RegTime, B.RegManNo, B.PrdType, B.PrdCatenaNo, B.BrdClsNo, B.AuditState, B.AuditManNo, B.AuditDt,
           B.SplTypeNo, B.SplNo, COALESCE(C.ClsName, '未确定类别') AS EquipmentNm, BR.PrdBrdNm, U.MeasUnitName, R.EmpNm AS RegManName,
           CAST(NULL AS VARCHAR(50)) AS PrdCatenaName, CAST(NULL AS VARCHAR(50)) AS BrdClsName, A.EmpNm AS AuditManNm,
           CASE WHEN B.AuditState = 1 THEN '已审定' ELSE '未审定' END AS AuditStateName,
           CASE WHEN B.SplTypeNo = 'GS' THEN '本公司' WHEN B.SplTypeNo = 'WLDW' THEN '往来单位' ELSE CAST(NULL AS VARCHAR(8)) END AS SplTypeNm,
           CASE WHEN B.SplTypeNo = 'GS' THEN G.ComNm WHEN B.SplTypeNo = 'WLDW' THEN S.CAUnitNm ELSE CAST(NULL AS VARCHAR(500)) END AS SplNm
    FROM TBB012 B
    LEFT OUTER JOIN TAF067 C ON C.ClsNo = B.EquipmentNo
    LEFT OUTER JOIN TAF064 BR ON BR.PrdBrdNo = B.PrdBrdNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = B.MeasUnitNo
    LEFT OUTER JOIN TAF074 R ON R.EmpNo = B.RegManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = B.AuditManNo
    LEFT OUTER JOIN TAF022 G ON G.ComNo = B.SplNo
    LEFT OUTER JOIN TAF071 S ON S.CAUnitNo = B.SplNo
)";
}

// The progress an opportunity has made: each report its project and sales
// progress and how sure the deal is; the newest report is the opportunity's.
const char* TBB013()
{
    // The view returns every report and does not pick out the newest: if a project has reports
    // with ID 5 and 9, both come back, and the reader has to choose. ID is an identity and follows
    // SaleProjNo in the index, so the highest ID of a project can be found without scanning its
    // other reports. RateScale is read from TAF036 through HoldRateNo and is not stored in the
    // report, so a changed scale there also changes what old reports show. The grade joins are
    // outer joins, so a report with a grade left open stays visible with NULL names.
    return R"(
table TBB013  progress reports of an opportunity
  writer 4002/201 a new opportunity saves its first progress
  writer 4002/204 an opportunity's delete takes its progress
  writer 4002/271 the opportunity's pages enter, change and delete progress
  ID                  identity
  SaleProjNo          text(20)
  ListSn              int
  RowMark             int
  RegDt               datetime
  ProjRateNo          text(20)  "项目进度"
  SaleRateNo          text(20)  "销售进度"
  HoldRateNo          text(20)  "成交把握度"
  RegManNo            text(20)  "登记人"
  Memo                text(500)
  OperationDt         datetime
  AuditState          bit default 0  "审定"
  AuditManNo          text(20)  "审定人"
  AuditDt             datetime  "审定日期"
  index SaleProjNo, ID

view VBB013  the progress reports with the names of their grades and people
  ID                  int
  SaleProjNo          text(20)
  ListSn              int
  RowMark             int
  RegDt               datetime  "登记日期"
  ProjRateNo          text(20)  "项目进度"
  SaleRateNo          text(20)  "销售进度"
  HoldRateNo          text(20)  "成交把握度"
  RegManNo            text(20)  "登记人"
  Memo                text(500)  "备注"
  OperationDt         datetime  "操作日期"
  AuditState          bit  "审定"
  AuditManNo          text(20)  "审定人"
  AuditDt             datetime  "审定日期"
  ProjRateName        text(50)  "项目进度"
  SaleRateName        text(50)  "销售进度"
  RateName            text(50)  "成交把握度"
  RateScale           float     "把握度比例"
  RegManName          text(50)  "登记人"
  AuditManNm          text(50)  "审定人"
  AuditStateName      text(6)   "审定状态"
  as
    SELECT R.ID, R.SaleProjNo, R.ListSn, R.RowMark, R.RegDt, R.ProjRateNo, R.SaleRateNo, R.HoldRateNo, R.RegManNo, R.Memo,
           R.OperationDt, R.AuditState, R.AuditManNo, R.AuditDt, P.ProjRateName, S.SaleRateName, H.RateName, H.RateScale,
           E.EmpNm AS RegManName, A.EmpNm AS AuditManNm, CASE WHEN R.AuditState = 1 THEN '已审定' ELSE '未审定' END AS AuditStateName
    FROM TBB013 R
    LEFT OUTER JOIN TAF034 P ON P.ProjRateNo = R.ProjRateNo
    LEFT OUTER JOIN TAF035 S ON S.SaleRateNo = R.SaleRateNo
    LEFT OUTER JOIN TAF036 H ON H.HoldRateNo = R.HoldRateNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = R.RegManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = R.AuditManNo
)";
}

// What was said about an opportunity, report by report.
const char* TBB014()
{
    // Each description is a row of its own, so an opportunity gathers many, and nothing in the
    // table makes ListSn unique within a project. The view sets no order; a reader who needs the
    // descriptions in sequence must sort them. TAF074 is joined twice because the person who
    // registered a text and the one who audited it are separate employees. Before an audit
    // AuditManNo finds no employee, and the outer join keeps the row with AuditManNm NULL. Any
    // AuditState other than 1, NULL included, reads as not audited.
    return R"(
table TBB014  descriptions of an opportunity
  writer 4002/201 a new opportunity saves its first description
  writer 4002/204 an opportunity's delete takes its descriptions
  writer 4002/271 the opportunity's pages enter, change and delete descriptions
  ID                  identity
  SaleProjNo          text(20)
  ListSn              int
  RowMark             int
  RegDt               datetime
  RegManNo            text(20)  "登记人"
  DescrText           text(4000) "说明"
  AuditState          bit default 0  "审定"
  AuditManNo          text(20)  "审定人"
  AuditDt             datetime  "审定日期"
  index SaleProjNo

view VBB014  the descriptions with the names of their people
  ID                  int
  SaleProjNo          text(20)
  ListSn              int
  RowMark             int
  RegDt               datetime
  RegManNo            text(20)  "登记人"
  DescrText           text(4000) "说明"
  AuditState          bit  "审定"
  AuditManNo          text(20)  "审定人"
  AuditDt             datetime  "审定日期"
  RegManName          text(50)  "登记人"
  AuditManNm          text(50)  "审定人"
  AuditStateName      text(6)   "审定状态"
  as
    SELECT D.ID, D.SaleProjNo, D.ListSn, D.RowMark, D.RegDt, D.RegManNo, D.DescrText, D.AuditState, D.AuditManNo, D.AuditDt,
           E.EmpNm AS RegManName, A.EmpNm AS AuditManNm, CASE WHEN D.AuditState = 1 THEN '已审定' ELSE '未审定' END AS AuditStateName
    FROM TBB014 D
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = D.RegManNo
    LEFT OUTER JOIN TAF074 A ON A.EmpNo = D.AuditManNo
)";
}

// The enterprises that compete for an opportunity, each once, each ranking once.
const char* TDF007()
{
    // The second unique rule covers only rows with a Compositor, so several competitors may stay
    // unranked: ranks 1, 2, NULL and NULL can stand together in one opportunity, while another 1
    // is refused. Both rules begin with SaleProjNo, so the same enterprise or rank may occur again
    // under a different opportunity. Swapping ranks 1 and 2 with two separate updates fails at the
    // first one, because both rows would briefly hold the same rank; set one to NULL first. Unlike
    // the other tables here, this one has no audit columns.
    return R"(
table TDF007  competitors of an opportunity
  writer 4002/204 an opportunity's delete takes its competitors
  writer 4002/271 the opportunity's pages enter, change and delete competitors
  ID                  identity
  SaleProjNo          text(20)
  ExteriorUnitNo      text(20)  "参与企业"
  Compositor          int  "排位"
  RegTime             datetime
  RegManNo            text(20)  "登记人"
  Memo                text(500)
  HoldMark            bit default 0  "把握"
  ListSn              int
  unique SaleProjNo, ExteriorUnitNo
  unique SaleProjNo, Compositor where Compositor IS NOT NULL

view VDF007  the competitors with the names of the enterprises and people
  ID                  int
  SaleProjNo          text(20)
  ExteriorUnitNo      text(20)  "参与企业"
  Compositor          int  "排位"
  RegTime             datetime
  RegManNo            text(20)  "登记人"
  Memo                text(500)
  HoldMark            bit  "把握"
  ListSn              int
  ExteriorUnitNm      text(500) "参与企业"
  RegManNm            text(50)  "登记人"
  as
    SELECT C.ID, C.SaleProjNo, C.ExteriorUnitNo, C.Compositor, C.RegTime, C.RegManNo, C.Memo, C.HoldMark, C.ListSn,
           U.CAUnitNm AS ExteriorUnitNm, E.EmpNm AS RegManNm
    FROM TDF007 C
    LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = C.ExteriorUnitNo
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = C.RegManNo
)";
}

} // namespace orvia::schema::account
