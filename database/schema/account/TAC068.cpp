/*
 * Supplies the schema text for the rows of an offset voucher; its view adds the names and splits
 * the amount into a debit and a credit column.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The rows of the offset vouchers: a statement item, its side and amount.
const char* TAC068()
{
    // A Sum of 250 with JDOrientation -1 gives DAISum 250 and JIESum NULL; with 1 it is the other
    // way round, and with another value both are NULL. An item is matched on its template as well
    // as its number, but a row whose ReportTemplateNo is NULL is matched on the number alone.
    return R"(
table TAC068  rows of offset vouchers
  detail of TAC069
  ID                  identity
  CounteractVoucherID text(20)  "抵消凭证号"
  RowMark             int
  RowNo               int
  ReportTemplateNo    text(20)  "报表模板"
  ReportProjNo        text(20)  "报表项目"
  JDOrientation       int
  Sum                 money  "金额"
  Brief               text(50)
  index CounteractVoucherID

view VAC068  the rows of the offset vouchers with their template's and item's names and the amount on its side
  ID                  int
  CounteractVoucherID text(20)  "抵消凭证号"
  RowMark             int
  RowNo               int
  ReportTemplateNo    text(20)  "报表模板"
  TemplateName        text(50)  "报表模板名称"
  ReportProjNo        text(20)  "报表项目"
  ReportProjName      text(100)  "报表项目名称"
  JDOrientation       int
  JIESum              money  "借方金额"
  DAISum              money  "贷方金额"
  Sum                 money  "金额"
  Brief               text(50)
  as
    SELECT R.ID, R.CounteractVoucherID, R.RowMark, R.RowNo, R.ReportTemplateNo, T.TemplateName, R.ReportProjNo, P.ReportProjName, R.JDOrientation,
           CASE WHEN R.JDOrientation = 1 THEN R.Sum END AS JIESum, CASE WHEN R.JDOrientation = -1 THEN R.Sum END AS DAISum, R.Sum, R.Brief
    FROM TAC068 R LEFT OUTER JOIN TAC061 T ON T.TemplateNo = R.ReportTemplateNo
    LEFT OUTER JOIN TAC028 P ON P.ReportProjNo = R.ReportProjNo AND (R.ReportTemplateNo IS NULL OR P.TemplateNo = R.ReportTemplateNo)
)";
}

} // namespace orvia::schema::account
