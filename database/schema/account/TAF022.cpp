/*
 * Returns the schema text of the company table and of two views on it. Many forms write the same
 * company row, each with its own opening date or setting, so a save should touch its own columns
 * alone or it would undo what another form set. VAF022 adds the names of the cost methods, and
 * VAF022_Import gives the few columns needed to take companies over.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The companies of the account set, each with one opening date per business
// area (null: the area is not opened for the company).
const char* TAF022()
{
    // TAS040 is joined twice: CostCalcMeansName is the method on the company row, CostCalcFX the
    // one in the company's TBC047 row, and the two may differ. TBC047 must hold at most one row
    // per company, or VAF022 would list that company more than once; without a row the company
    // stays and CostCalcFX is null. DataOriginSuiteNmName is a constant null, cast so that the
    // column has a text type. VAF022_Import doesn't filter, so companies at either StopUseState
    // come through and the reader must decide.
    return R"(
table TAF022  companies
  writer 1903/201 the employee import adds the companies its rows name
  writer 1911 the business opening date and its cost settings are set in the company form of the area
  writer 1912 the funds opening date
  writer 1913 the current-account opening date
  writer 1914 the ledger opening date
  writer 1915 the expense opening date
  writer 1916 the production opening date
  writer 1917 the assets opening date
  writer 1918 the companies' sales tax rate
  writer 1956 the central opening form sets every area's date, the tax rate and the cost method
  ComNo               text(20) key
  ComCode             text(20)
  ComNm               text(50)
  ChsCode             text(20)
  StopUseState        bit default 1
  AutoVerifyMark      bit default 0
  AutoVoucherMark     bit default 0
  CostCalcMeansNo     text(20)
  Taxrate             float
  BookMoneyNo         text(20)
  StartAccountDt      datetime
  MoneyStartAccountDt datetime
  CAStartAccountDt    datetime
  TotalStartAccountDt datetime
  PayoutStartAccountDt datetime
  ProduceStartAccountDt datetime
  BankrollStartAccountDt datetime
  PayStartAccountDt   datetime
  ListSn              int
  unique ComCode
  unique ChsCode

view VAF022  companies with their cost-calculation settings
  ComNo               text(20)
  ComCode             text(20)
  ComNm               text(50)
  ChsCode             text(20)
  StopUseState        bit
  AutoVerifyMark      bit
  AutoVoucherMark     bit
  CostCalcMeansNo     text(20)
  Taxrate             float
  BookMoneyNo         text(20)
  StartAccountDt      datetime
  MoneyStartAccountDt datetime
  CAStartAccountDt    datetime
  TotalStartAccountDt datetime
  PayoutStartAccountDt datetime
  ProduceStartAccountDt datetime
  BankrollStartAccountDt datetime
  PayStartAccountDt   datetime
  ListSn              int
  CostCalcMeansName   text(50)
  CostCalcFX          text(50)  "成本计算方式"
  DataOriginSuiteNmName text(100)
  as
    SELECT C.ComNo, C.ComCode, C.ComNm, C.ChsCode, C.StopUseState, C.AutoVerifyMark, C.AutoVoucherMark,
           C.CostCalcMeansNo, C.Taxrate, C.BookMoneyNo, C.StartAccountDt, C.MoneyStartAccountDt, C.CAStartAccountDt,
           C.TotalStartAccountDt, C.PayoutStartAccountDt, C.ProduceStartAccountDt, C.BankrollStartAccountDt,
           C.PayStartAccountDt, C.ListSn, M.CostCalcMeansName, F.CostCalcMeansName AS CostCalcFX,
           CAST(NULL AS VARCHAR(100)) AS DataOriginSuiteNmName
    FROM TAF022 C
    LEFT OUTER JOIN TAS040 M ON M.CostCalcMeansNo = C.CostCalcMeansNo
    LEFT OUTER JOIN TBC047 S ON S.ComNo = C.ComNo
    LEFT OUTER JOIN TAS040 F ON F.CostCalcMeansNo = S.CostCalcMeans

view VAF022_Import  the companies to take over
  ComNo               text(20)
  ComNm               text(100)
  ComCode             text(20)
  ChsCode             text(20)
  StopUseState        bit
  as
    SELECT ComNo, ComNm, ComCode, ChsCode, StopUseState FROM TAF022
)";
}

} // namespace orvia::schema::account
