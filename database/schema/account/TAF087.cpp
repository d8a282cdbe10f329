/*
 * Returns the declaration of the links between employees and purchase classes, and of a view that
 * names both.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF087()
{
    // The CASE names '-1' and '-2' itself, so they need no row in TAF086; '-2' shows as '未分类'.
    // Other numbers take their class name, or NULL when the class is not found.
    return R"(
table TAF087  the employees responsible for a purchase class ("-1" all classes, "-2" the unclassified products)
  owner 1519
  ID                  identity
  DutyManNo           text(20)
  StockClsNo          text(20)
  unique DutyManNo, StockClsNo

view VAF087  the purchase classes of the employees responsible for them
  ID                  int
  DutyManNo           text(20)
  EmpNm               text(50)
  StockClsNo          text(20)
  StockClsName        text(100)
  as
    SELECT D.ID, D.DutyManNo, E.EmpNm, D.StockClsNo,
           CASE D.StockClsNo WHEN '-1' THEN '全部' WHEN '-2' THEN '未分类' ELSE C.StockClsName END AS StockClsName
    FROM TAF087 D
    LEFT OUTER JOIN TAF074 E ON E.EmpNo = D.DutyManNo
    LEFT OUTER JOIN TAF086 C ON C.StockClsNo = D.StockClsNo
)";
}

} // namespace orvia::schema::account
