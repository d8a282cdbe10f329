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
  writer 2420/204 a deleted transfer takes its serial numbers with it
  FactPrdNo           text(50)                      "厂商商品编码"
  FactPrdName         text(100)                     "厂商商品名称"
  FactContractNo      text(50)                      "厂商合同号"
  index BlKindNo, BlNo
  index ListNo
  index ListNo, PrdWithinNo
  index PrdWithinNo, ListNo
  index BlKindNo, BlNo, RowMark
  index OriginBlKindNo, OriginBlNo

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

view VBC025_02  serial-number movements with the depot each moved in or out of
  ID                  int
  BlKindNo            text(30)
  BlNo                text(30)
  RowMark             int
  OriginBlKindNo      text(30)
  OriginBlNo          text(30)
  OriginRowMark       int
  PrdWithinNo         text(30)
  ListNo              text(100)
  OutInMark           int
  FactPrdNo           text(50)
  FactPrdName         text(100)
  FactContractNo      text(50)
  DepotNo             text(30)
  as
    SELECT S.ID, S.BlKindNo, S.BlNo, S.RowMark, S.OriginBlKindNo, S.OriginBlNo, S.OriginRowMark, S.PrdWithinNo, S.ListNo, S.OutInMark,
           S.FactPrdNo, S.FactPrdName, S.FactContractNo,
           COALESCE(CASE WHEN S.OriginBlKindNo = 'TBC007' AND S.OutInMark = 1 THEN T.InDepotNo END,
                    NULLIF(SI.DepotNo, ''), NULLIF(SO.DepotNo, ''), NULLIF(OB.DepotNo, ''), NULLIF(R.DepotNo, ''),
                    NULLIF(D.DepotNo, ''), T.OutDepotNo) AS DepotNo
    FROM TBC025 S
    LEFT OUTER JOIN TBC013 SI ON S.BlKindNo = 'TBC013' AND SI.BlKindNo = S.BlKindNo AND SI.BlNo = S.BlNo
    LEFT OUTER JOIN TBC015 SO ON S.BlKindNo = 'TBC015' AND SO.BlKindNo = S.BlKindNo AND SO.BlNo = S.BlNo
    LEFT OUTER JOIN TBC023 OB ON S.BlKindNo = 'TBC023' AND OB.BlKindNo = S.BlKindNo AND OB.BlNo = S.BlNo
    LEFT OUTER JOIN TBC001 R ON S.OriginBlKindNo IN ('TBC001', 'TBC001_2') AND R.BlKindNo = S.OriginBlKindNo AND R.BlNo = S.OriginBlNo
    LEFT OUTER JOIN TBC003 D ON S.OriginBlKindNo IN ('TBC003', 'TBC003_2') AND D.BlKindNo = S.OriginBlKindNo AND D.BlNo = S.OriginBlNo
    LEFT OUTER JOIN TBC007 T ON S.OriginBlKindNo = 'TBC007' AND T.BlKindNo = 'TBC007' AND T.BlNo = S.OriginBlNo
    WHERE COALESCE(S.ListNo, '') <> ''

view VBC025_03  the serial-number register with products, depots and directions
  ID                  int                           "序号"
  BlKindNo            text(30)                      "单据类型"
  BlKindName          text(100)                     "单据种类"
  BlNo                text(30)                      "单据号"
  RowMark             int                           "行标志"
  OriginBlKindNo      text(30)                      "原始单据类型"
  OriginBlNo          text(30)                      "原始单据号"
  PrdWithinNo         text(30)                      "商品内部编码"
  PrdNm               text(500)                     "商品名称"
  ListNo              text(100)                     "序列号"
  OutInMark           int                           "出入标识"
  OutInMarkType       text(10)                      "出入类型"
  FactPrdNo           text(50)                      "厂商商品编号"
  FactPrdName         text(100)                     "厂商商品名称"
  FactContractNo      text(50)                      "合同号"
  DepotNo             text(30)                      "仓库"
  DepotName           text(100)                     "仓库名称"
  as
    SELECT S.ID, S.BlKindNo, K.BlKindName, S.BlNo, S.RowMark, S.OriginBlKindNo, S.OriginBlNo, S.PrdWithinNo, P.PrdNm, S.ListNo, S.OutInMark,
           CASE WHEN S.OutInMark > 0 THEN '入库' ELSE '出库' END AS OutInMarkType, S.FactPrdNo, S.FactPrdName, S.FactContractNo, S.DepotNo,
           D.DepotName
    FROM VBC025_02 S
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = S.PrdWithinNo
    LEFT OUTER JOIN TAF062 D ON D.DepotNo = S.DepotNo
    LEFT OUTER JOIN TAS030 K ON K.BlKindNo = COALESCE(S.BlKindNo, S.OriginBlKindNo)
)";
}

} // namespace orvia::schema::account
