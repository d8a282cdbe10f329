/*
 * Supplies the schema text of the rebate rows deducted on purchase orders and of a view that adds
 * the brand class name.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBA021()
{
    // Rows belong to an order by BlKindNo and BlNo together. The index is not unique, so an order
    // may hold several rows, even for one brand class, and its deduction is their sum. A row
    // without a known brand class stays in the view with a null BrdClsName.
    return R"(
table TBA021  the rebates a purchase order takes off its total, by brand class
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
  index BlKindNo, BlNo

view VBA021  the rebate rows of the orders with their brand class's name
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  BrdClsNo            text(20)
  BrdClsName          text(200)
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  as
    SELECT R.ID, R.BlKindNo, R.BlNo, R.RowNo, R.RowMark, R.BrdClsNo, B.BrdClsName, R.TxSum, R.Taxrate, R.UnTxSum, R.Tax
    FROM TBA021 R LEFT OUTER JOIN TAF075 B ON B.BrdClsNo = R.BrdClsNo
)";
}

} // namespace orvia::schema::account
