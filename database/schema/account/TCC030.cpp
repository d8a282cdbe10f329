#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// Adjustment vouchers of the consolidation: a company's adjusting entries for
// a month on the items of the statement templates, debits equal to credits.
// A voucher is known by its number, drawn at its first save; saving one
// changes no statement, ledger or current account.
const char* TCC030()
{
    return R"(
table TCC030  consolidation adjustment vouchers
  owner 2019
  ID                  identity
  AdjVoucherBN        text(50)  "调整凭证号"
  ComNo               text(20)  "公司"
  AdjDt               datetime  "调整月份"
  RecDt               datetime  "制单日期"
  RecManNo            text(20)  "制单人"
  unique AdjVoucherBN

view VCC030  the adjustment vouchers with the names of their company and maker
  ComNo               text(20)
  ID                  int
  AdjVoucherBN        text(50)  "调整凭证号"
  AdjDt               datetime  "调整月份"
  RecDt               datetime  "制单日期"
  ComNm               text(500) "公司"
  RecManNo            text(20)
  RecManName          text(50)  "制单人"
  as
    SELECT V.ComNo, V.ID, V.AdjVoucherBN, V.AdjDt, V.RecDt, C.ComNm, V.RecManNo, E.EmpNm AS RecManName
    FROM TCC030 V LEFT OUTER JOIN TAF022 C ON C.ComNo = V.ComNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = V.RecManNo
)";
}

// The rows of the adjustment vouchers: a statement item of a template, its side and amount.
const char* TCC031()
{
    return R"(
table TCC031  rows of the adjustment vouchers
  detail of TCC030
  owner 2019
  ID                  identity
  AdjVoucherBN        text(50)  "调整凭证号"
  RowNo               int       "行号"
  RowMark             int
  Brief               text(500) "摘要"
  ReportTemplateNo    text(20)  "报表模板"
  ReportProjNo        text(20)  "报表项目"
  JDOrientation       int       "借贷方向"
  Sum                 money     "金额"
  index AdjVoucherBN
  index ReportProjNo

view VCC031  the rows of the adjustment vouchers with their template's and item's names and the amount on its side
  RowNo               int       "行号"
  Brief               text(500) "摘要"
  TemplateName        text(50)  "报表模板"
  ReportProjName      text(50)  "报表项目"
  JIESum              money     "借方金额"
  DAISum              money     "贷方金额"
  ID                  int
  AdjVoucherBN        text(50)  "调整凭证号"
  RowMark             int
  ReportProjNo        text(20)
  ReportTemplateNo    text(20)
  JDOrientation       int       "借贷方向"
  Sum                 money     "金额"
  as
    SELECT R.RowNo, R.Brief, T.TemplateName, P.ReportProjName, CASE WHEN R.JDOrientation = 1 THEN R.Sum END AS JIESum,
           CASE WHEN R.JDOrientation = -1 THEN R.Sum END AS DAISum, R.ID, R.AdjVoucherBN, R.RowMark, R.ReportProjNo, R.ReportTemplateNo,
           R.JDOrientation, R.Sum
    FROM TCC031 R LEFT OUTER JOIN TAC061 T ON T.TemplateNo = R.ReportTemplateNo LEFT OUTER JOIN TAC028 P ON P.ReportProjNo = R.ReportProjNo
)";
}

} // namespace orvia::schema::account
