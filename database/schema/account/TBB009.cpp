#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The product total rows of the sales orders entered by kits: each row a
// product or a kit (WholeMark 1, PrdWithinNo the kit's number); the goods
// lines of a kit row carry its RowMark as their WholeRowMark.
const char* TBB009()
{
    return R"(
table TBB009  product total rows of the sales orders
  detail of TBB001
  ID                  identity
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  WholeMark           int default 0
  PrdWithinNo         text(20)
  Num                 decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  Memo                text(500)
  index BlNo, RowMark

view VBB009  product total rows with the names of their products and kits
  ID                  int
  BlKindNo            text(20)
  BlNo                text(30)
  RowNo               int
  RowMark             int
  WholeMark           int
  PrdWithinNo         text(20)
  PrdNm               text(500)
  Num                 decimal(18,4)
  Price               money
  TxSum               money
  Taxrate             decimal(18,4)
  UnTxSum             money
  Tax                 money
  Memo                text(500)
  as
    SELECT T.ID, T.BlKindNo, T.BlNo, T.RowNo, T.RowMark, ISNULL(T.WholeMark, 0) AS WholeMark, T.PrdWithinNo,
           CASE WHEN T.WholeMark = 1 THEN K.WholePrdName ELSE P.PrdNm END AS PrdNm,
           T.Num, T.Price, T.TxSum, T.Taxrate, T.UnTxSum, T.Tax, T.Memo
    FROM TBB009 T
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = T.PrdWithinNo
    LEFT OUTER JOIN TAF078 K ON K.WholePrdNo = T.PrdWithinNo
)";
}

} // namespace orvia::schema::account
