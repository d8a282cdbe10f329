/*
 * Supplies the schema text for the rebate rows of sales bills, two views that list them with their
 * brand class, and two that work out rebate balances. VBC022_CustBalance sums VBC022_Balance, so a
 * change to the balance rule reaches both. The views from OtherProgramViews are joined to the end
 * of the text, which is why it is built at run time instead of being returned as a plain literal.
 */
#include "database/schema/SchemaText.h"
#include "database/schema/account/OtherProgramViews.h"

namespace orvia::schema::account {

// The balance adds the rebates of TBB008 and the TBC003_2 rows and subtracts the TBC003 rows: 100
// granted, 30 spent on a delivery and 10 given back by a return leave 80. UNION ALL matters here,
// because a plain UNION would merge rows with equal values and lose money. Both halves use inner
// joins, so a row without its bill header does not count.
const char* TBC022()
{
    // Static, so the text is put together once, on the first call, and later calls reuse it.
    static const std::string text = R"(
table TBC022  rebate rows of the sales bills
  detail of TBC003
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  BrdClsNo            text(20)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  SaleCost            money
  Memo                text(500)
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  AddupUntreadSum     money default 0
  index BlKindNo, BlNo
  index ShiftToBlKindNo, ShiftToBlNo

view VBC022  rebate rows of the sales bills with their brand class
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  RtnKindNo           text(20)
  BrdClsNo            text(20)
  BrdClsName          text(200)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupUntreadSum     money
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, R.RowMark, R.RtnKindNo, R.BrdClsNo, C.BrdClsName, R.TxSum, R.Taxrate, R.UnTxSum,
           R.Tax, ISNULL(R.AddupUntreadSum, 0) AS AddupUntreadSum, R.ShiftToBlKindNo, R.ShiftToBlNo, R.ShiftToBlRowMark, R.Memo
    FROM TBC022 R
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo

view VBC022_01  rebate rows of the listed sales bill, as its list shows them
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BrdClsNo            text(20)
  BrdClsName          text(200)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupUntreadSum     money
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, R.RowMark, R.BrdClsNo, C.BrdClsName, R.TxSum, R.Taxrate, R.UnTxSum, R.Tax,
           ISNULL(R.AddupUntreadSum, 0) AS AddupUntreadSum, R.ShiftToBlKindNo, R.ShiftToBlNo, R.ShiftToBlRowMark
    FROM TBC022 R
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo

view VBC022_Balance  the rebate balance of each company, customer and brand class: rebates granted and given back by sales returns, less those deliveries spent
  ComNo               text(20)
  CAUnitNo            text(20)
  BrdClsNo            text(20)
  RtnSum              money
  as
    SELECT ComNo, CAUnitNo, BrdClsNo, SUM(RtnSum) AS RtnSum
    FROM (SELECT M.ComNo, M.CAUnitNo, R.BrdClsNo, R.RtnSum
          FROM TBB008 R INNER JOIN TBB007 M ON M.BlNo = R.BlNo
          UNION ALL
          SELECT M.ComNo, M.CAUnitNo, R.BrdClsNo,
                 CASE WHEN R.BlKindNo = 'TBC003_2' THEN R.TxSum ELSE 0 - R.TxSum END AS RtnSum
          FROM TBC022 R INNER JOIN TBC003 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo
          WHERE R.BlKindNo IN ('TBC003', 'TBC003_2')) B
    GROUP BY ComNo, CAUnitNo, BrdClsNo

view VBC022_CustBalance  the rebate balance of each company and customer over all brand classes
  ComNo               text(20)
  CAUnitNo            text(20)
  RtnSum              money
  as
    SELECT ComNo, CAUnitNo, SUM(RtnSum) AS RtnSum FROM VBC022_Balance GROUP BY ComNo, CAUnitNo
)" + OtherProgramViews("TBC022");
    // The pointer belongs to the static string and stays valid after the return; with an ordinary
    // local string it would dangle. Callers must not free it.
    return text.c_str();
}

} // namespace orvia::schema::account
