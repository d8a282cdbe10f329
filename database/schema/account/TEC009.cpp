#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The counted materials of a stocktake: the stock at the month's start (the
// previous count's end), what the department drew in the month net of its
// returns, the counted end stock, and the actual consumption they give.
const char* TEC009()
{
    return R"(
table TEC009  lines of the auxiliary-material stocktakes
  detail of TEC008
  ID                  identity
  BlNo                text(20)
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "辅料"
  PreEndStock         decimal(18,4)                 "月初结存"
  LeadNum             decimal(18,4)                 "本月领用"
  EndStock            decimal(18,4)                 "期末结存"
  ActualNum           decimal(18,4)                 "实际消耗"
  Cost                money                         "成本"
  Memo                text(500)                     "备注"
  index BlNo

view VEC009  the stocktake lines with their materials
  ID                  int
  BlNo                text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "辅料编码"
  PrdNm               text(500)                     "辅料名称"
  FactNo              text(50)                      "规格型号"
  MainMeasUnitNo      text(20)
  MeasUnitName        text(50)                      "单位"
  PreEndStock         decimal(18,4)
  LeadNum             decimal(18,4)
  EndStock            decimal(18,4)
  ActualNum           decimal(18,4)
  Cost                money
  Memo                text(500)
  as
    SELECT L.ID, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, P.MainMeasUnitNo, U.MeasUnitName, L.PreEndStock,
           L.LeadNum, L.EndStock, L.ActualNum, L.Cost, L.Memo
    FROM TEC009 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = P.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
