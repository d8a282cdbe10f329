/*
 * Describes the product-class tree and two views over it as schema text. One view lists the whole
 * tree with the parent's name, the other just the rows marked as last level. Which rows count as
 * last level is a stored mark, so the code that writes the classes has to keep it in step with the
 * tree.
 */
#include "database/schema/SchemaText.h"

namespace orvia::schema::account {

// LastClsMark starts at 0, so a new class is missing from VAF067_1 until a writer sets the mark,
// even when it has no children. In the same way a marked class stays there after it gets a child,
// until the mark is cleared.
const char* TAF067()
{
    // NamePathEx repeats NamePath under a second name with its own label, so the two cannot
    // differ. The outer join keeps the top classes, with ParentClsName NULL. Neither view filters
    // on StopUseState, so a last-level class out of use is still in VAF067_1 and the reader must
    // leave it out.
    return R"(
table TAF067  product classes: a tree by ParentClsNo; the classes without children carry the products' categories
  writer 1526/203 the service-equipment marks of the leaf classes
  writer 1528 the list of last-level classes makes, edits and deletes them
  ClsNo               text(20) key
  ClsCd               text(20)
  ClsName             text(100)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  ListSn              int
  LastClsMark         bit default 0
  ServiceEquipmentMark bit default 0
  BChanceClsMark      bit default 0
  Price               float
  StopUseState        bit default 1
  index ParentClsNo
  index NoPath

view VAF067  the product classes with their parent's name
  ClsNo               text(20)
  ClsCd               text(20)
  ClsName             text(100)
  ParentClsNo         text(20)
  ParentClsName       text(100)
  NoPath              text(500)
  NamePath            text(1000)
  NamePathEx          text(1000)  "名称路径"
  ListSn              int
  LastClsMark         bit
  ServiceEquipmentMark bit
  BChanceClsMark      bit
  Price               float
  StopUseState        bit
  as
    SELECT C.ClsNo, C.ClsCd, C.ClsName, C.ParentClsNo, P.ClsName AS ParentClsName, C.NoPath, C.NamePath,
           C.NamePath AS NamePathEx, C.ListSn, C.LastClsMark, C.ServiceEquipmentMark, C.BChanceClsMark, C.Price,
           C.StopUseState
    FROM TAF067 C LEFT OUTER JOIN TAF067 P ON P.ClsNo = C.ParentClsNo

view VAF067_1  the last-level product classes
  ClsNo               text(20)
  ClsCd               text(20)
  ClsName             text(100)
  ParentClsNo         text(20)
  NoPath              text(500)
  NamePath            text(1000)
  ListSn              int
  LastClsMark         bit
  ServiceEquipmentMark bit
  BChanceClsMark      bit
  Price               float
  StopUseState        bit
  as
    SELECT ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, NamePath, ListSn, LastClsMark, ServiceEquipmentMark, BChanceClsMark,
           Price, StopUseState
    FROM TAF067 WHERE LastClsMark = 1
)";
}

} // namespace orvia::schema::account
