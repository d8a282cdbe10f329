#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

const char* TBC025()
{
    return R"(
table TBC025  serial numbers moved by the lines of stock bills (OutInMark 1 in, -1 out)
  writer 3211/204 a deleted stock-in takes its serial numbers with it
  writer 2842/204 a deleted opening-stock bill takes its serial numbers with it
  writer 3211/201 a new stock-in of a finished-goods stock-in takes over its serial numbers
  writer 3211/203 a stock-in takes over or overwrites the serial numbers of its finished-goods stock-in
  ID                  identity
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  PrdWithinNo         text(30)
  ListNo              text(100)
  OutInMark           int default 1
  writer 3211/203 the serial numbers of a purchase contract are matched to its stock-ins
  StockContractNo     text(50)
  OutInDepotTime      datetime
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  OriginRowMark       int
  writer 3212/204 a deleted stock-out takes its serial numbers with it
  index BlKindNo, BlNo
  index ListNo

view VBC025  serial numbers with their products
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  PrdWithinNo         text(30)
  PrdNm               text(500)
  ListNo              text(100)
  OutInMark           int
  as
    SELECT S.ID, S.BlKindNo, S.BlNo, S.RowMark, S.PrdWithinNo, P.PrdNm, S.ListNo, S.OutInMark
    FROM TBC025 S
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.PrdWithinNo

view VBC025_01  serial numbers of stock-in lines with the line's number and product
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  RowNo               int
  PrdWithinNo         text(30)
  PrdNm               text(500)
  ListNo              text(100)
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  OutInMark           int
  as
    SELECT S.ID, S.BlKindNo, S.BlNo, S.RowMark, L.RowNo, S.PrdWithinNo, P.PrdNm, S.ListNo, S.OriginBlKindNo, S.OriginBlNo, S.OutInMark
    FROM TBC025 S
    LEFT OUTER JOIN TBC014 L ON L.BlKindNo = S.BlKindNo AND L.BlNo = S.BlNo AND L.RowMark = S.RowMark
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.PrdWithinNo
)";
}

} // namespace orvia::schema::account
