/*
 * Returns the declaration of the lines of the purchase kits, and of a view that works out the
 * source of a line instead of storing it.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TAF092()
{
    // The material test comes first and looks for the line's product in any row of TEA012,
    // whatever the kit's own product. The second test needs one sales kit that holds both the
    // head's product and the line's. If a sales kit holds A and B, line B under a head for A gives
    // 1, or 0 when B is also in TEA012. SourceKindNm repeats the same tests, so a change to one
    // CASE has to be made in both.
    return R"(
table TAF092  the lines of the purchase kits: a bought product and how many of it one set needs
  detail of TAF091
  ID                  identity
  StockMatchNo        text(30) not null
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  RationNum           float
  Memo                text(500)
  index StockMatchNo, RowMark

view VAF092  the purchase kit lines with their source: 0 material of a bill of materials, 1 a sales kit's line, 2 other
  ID                  int
  StockMatchNo        text(30)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)
  PrdNm               text(500)
  RationNum           float
  SourceKindNo        int
  SourceKindNm        text(20)
  Memo                text(500)
  as
    SELECT L.ID, L.StockMatchNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, L.RationNum,
           CASE WHEN EXISTS (SELECT 1 FROM TEA012 B WHERE B.InclusivePrdNo = L.PrdWithinNo) THEN 0
                WHEN EXISTS (SELECT 1 FROM TAF079 W JOIN TAF079 C ON C.WholePrdNo = W.WholePrdNo
                             WHERE W.PrdWithinNo = H.PrdWithinNo AND C.PrdWithinNo = L.PrdWithinNo) THEN 1
                ELSE 2 END AS SourceKindNo,
           CASE WHEN EXISTS (SELECT 1 FROM TEA012 B WHERE B.InclusivePrdNo = L.PrdWithinNo) THEN '材料'
                WHEN EXISTS (SELECT 1 FROM TAF079 W JOIN TAF079 C ON C.WholePrdNo = W.WholePrdNo
                             WHERE W.PrdWithinNo = H.PrdWithinNo AND C.PrdWithinNo = L.PrdWithinNo) THEN '销售配套'
                ELSE '其它' END AS SourceKindNm,
           L.Memo
    FROM TAF092 L
    LEFT OUTER JOIN TAF091 H ON H.StockMatchNo = L.StockMatchNo
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
)";
}

} // namespace orvia::schema::account
