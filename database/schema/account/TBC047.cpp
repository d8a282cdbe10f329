/*
 * Returns a fixed schema text that declares the settings table and a view which turns its codes
 * and marks into readable names. The text is a string literal, so it lives as long as the program
 * and the caller must not free it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The cost-calculation settings of the companies, one row a company.
const char* TBC047()
{
    // Both joins are outer, so a settings row still shows, with a null name, when its company or
    // cost method has no match. A null mark falls to the ELSE branch and reads the same as 0.
    return R"(
table TBC047  cost settings per company
  owner 1901, 2964
  writer 1911 a cancelled business opening drops the cost settings
  writer 1956 the central opening form sets the cost method and drops it with a cancelled business date
  ID                  int  "编号"
  ComNo               text(30) key
  CostCalcMeans       text(50)  "成本计算方法"
  DepotCalcMark       bit default 0  "仓库核算标识"
  AdjCostCalcMark     bit default 0  "调价参与成本计算"

view VBC047  the cost settings of the companies, with their names
  ID                  int  "编号"
  ComNo               text(30)  "公司"
  ComNm               text(100)  "公司名称"
  CostCalcMeans       text(50)  "成本计算方法"
  CostCalcMeansName   text(50)
  DepotCalcMark       bit  "仓库核算标识"
  DepotCalcMarkName   text(6)  "仓库核算标识"
  AdjCostCalcMark     bit  "调价参与成本计算"
  AdjCostCalcMarkName text(6)  "调价参与成本计算"
  as
    SELECT S.ID, S.ComNo, C.ComNm, S.CostCalcMeans, M.CostCalcMeansName, S.DepotCalcMark,
           CASE WHEN S.DepotCalcMark = 1 THEN '分仓' ELSE '不分仓' END AS DepotCalcMarkName, S.AdjCostCalcMark,
           CASE WHEN S.AdjCostCalcMark = 1 THEN '参与' ELSE '不参与' END AS AdjCostCalcMarkName
    FROM TBC047 S
    LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo
    LEFT OUTER JOIN TAS040 M ON M.CostCalcMeansNo = S.CostCalcMeans
)";
}

} // namespace orvia::schema::account
