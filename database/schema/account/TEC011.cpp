/*
 * Supplies the schema text of the scrap line table TEC011 and of the view VEC011, which adds the
 * material's code, name and specification and the unit's name. The lines hang on the header TEC010
 * by BlNo, and the ShiftTo columns point on to the source line.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// The lines of the scrap bills, each naming the issue or return line it
// scraps (its bill's kind and number and the line's RowMark), valued at the
// company's latest stock unit cost.
const char* TEC011()
{
    // The second index finds the scrap lines of a given source line. It leaves out
    // ShiftToBlKindNo, so a query that must tell bill kinds apart has to compare that column too.
    // The view reads the unit from the line, so a later change of the product's main unit leaves
    // old lines as they were. It does not pass on AssistMeasUnitNo and AssistNum.
    return R"(
table TEC011  lines of the production scrap bills
  detail of TEC010
  ID                  identity
  BlKindNo            text(20) default 'TEC010'
  BlNo                text(20)
  RowNo               int                           "行号"
  RowMark             int
  PrdWithinNo         text(20)                      "材料"
  Num                 decimal(18,4)                 "报损数量"
  MaterialCost        decimal(19,4)                 "报损成本"
  MainMeasUnitNo      text(20)                      "单位"
  AssistMeasUnitNo    text(20)                      "辅助单位"
  AssistNum           decimal(18,4)                 "辅助数量"
  ShiftToBlKindNo     text(20)                      "源单类型"
  ShiftToBlNo         text(20)                      "源单号"
  ShiftToBlRowMark    int
  Memo                text(500)                     "备注"
  index BlNo
  index ShiftToBlNo, ShiftToBlRowMark

view VEC011  the scrap lines with their materials
  ID                  int
  BlKindNo            text(20)
  BlNo                text(20)
  RowNo               int
  RowMark             int
  PrdWithinNo         text(20)
  PrdCode             text(50)                      "材料编码"
  PrdNm               text(500)                     "材料名称"
  FactNo              text(50)                      "规格型号"
  Num                 decimal(18,4)
  MaterialCost        decimal(19,4)
  MainMeasUnitNo      text(20)
  MainMeasUnitName    text(50)                      "单位"
  ShiftToBlKindNo     text(20)
  ShiftToBlNo         text(20)
  ShiftToBlRowMark    int
  Memo                text(500)
  as
    SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, L.PrdWithinNo, P.PrdCode, P.PrdNm, P.FactNo, L.Num, L.MaterialCost,
           L.MainMeasUnitNo, U.MeasUnitName AS MainMeasUnitName, L.ShiftToBlKindNo, L.ShiftToBlNo, L.ShiftToBlRowMark, L.Memo
    FROM TEC011 L
    LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo
    LEFT OUTER JOIN TAF184 U ON U.MeasUnitNo = L.MainMeasUnitNo
)";
}

} // namespace orvia::schema::account
