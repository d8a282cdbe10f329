/*
 * Supplies the schema text for the rebate rows of purchase receipts and a view that shows them
 * with data from their bill. The rows hold no company or supplier of their own, so the view
 * fetches both from TBC001 by bill kind and number.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC021()
{
    // The join to TBC001 is an inner one, so a rebate row whose bill header is gone drops out of
    // VBC021. The brand class is joined loosely: an unknown class keeps its row and just has a
    // null BrdClsName.
    return R"(
table TBC021  rebate rows of the purchase receipts
  owner 2201
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BrdClsNo            text(20)
  TxSum               money
  Taxrate             decimal(18,4) default 0
  UnTxSum             money
  Tax                 money
  AddupUntreadSum     money
  ShiftToBlKindNo     text(30)
  ShiftToBlNo         text(30)
  ShiftToBlRowMark    int
  index BlKindNo, BlNo

view VBC021  the rebate rows of the receipts and returns with their bill's company and supplier
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  ComNo               text(20)
  CAUnitNo            text(20)
  OperationDt         datetime
  BrdClsNo            text(20)
  BrdClsName          text(200)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  AddupUntreadSum     money
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, M.ComNo, M.CAUnitNo, M.OperationDt, R.BrdClsNo, C.BrdClsName, R.TxSum, R.Taxrate,
           R.UnTxSum, R.Tax, R.AddupUntreadSum
    FROM TBC021 R INNER JOIN TBC001 M ON M.BlKindNo = R.BlKindNo AND M.BlNo = R.BlNo
    LEFT OUTER JOIN TAF075 C ON C.BrdClsNo = R.BrdClsNo
)";
}

} // namespace orvia::schema::account
